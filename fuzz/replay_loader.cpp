// Fuzzes the replay parser: any bytes as a replay file. A refusal must name a line; whatever is
// accepted must be written back and read again the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static Replay r, again;  // large: kept out of the stack and made once
  const std::string why = ParseReplay(text, r);
  if (!why.empty()) {
    if (!why.starts_with("line ")) std::abort();
    return 0;
  }
  const std::string back = FormatReplay(r);
  if (!ParseReplay(back, again).empty()) std::abort();
  if (FormatReplay(again) != back || StateHash(again.start) != StateHash(r.start)) std::abort();
  return 0;
}
