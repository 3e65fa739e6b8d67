// Fuzzes the save loader: any bytes as dat/my.dat, through the Shift-JIS conversion, the
// 37-line reader and the ranges it is held to; whatever is read must be written back and read
// again the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/save.h"
#include "frontend/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const auto text = ShiftJisToUtf8(raw);
  if (!text) return 0;
  tmy p = FreshProgress();
  const int bad = ParseProgress(*text, p);
  if (bad < 0 || bad > 37) std::abort();
  if (bad != 0) return 0;
  HoldSaveToRanges(p);
  if (!HoldSaveToRanges(p).empty()) std::abort();  // held once is held
  (void)RecordText(p);
  tmy again = FreshProgress();
  if (ParseProgress(FormatProgress(p), again) != 0) {
    // A name line holding a line break cannot come from a file read line by line.
    std::abort();
  }
  if (FormatProgress(again) != FormatProgress(p)) std::abort();
  return 0;
}
