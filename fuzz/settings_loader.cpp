// Fuzzes the settings reader: any bytes as dat/settings.txt. What is read must lie within the
// settings' ranges, the file written back from it must read the same, and writing that file
// back once more must change nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace {
bool InRange(const Settings& s) {
  auto volume = [](int v) { return v >= 0 && v <= Settings::kMaxVolume; };
  return volume(s.soundVolume) && volume(s.musicVolume) && s.scale >= 0 &&
         s.scale <= Settings::kMaxScale;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const Settings s = ParseSettings(text, problems);
  if (!InRange(s)) std::abort();
  const std::string written = WriteSettings(text, s);
  problems.clear();
  if (!(ParseSettings(written, problems) == s)) std::abort();
  if (WriteSettings(written, s) != written) std::abort();
  return 0;
}
