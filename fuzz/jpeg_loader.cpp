// libFuzzer target: the JPEG reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "platform/image_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Canvas c;
  if (DecodeJpeg(data, size, c) && (c.Width() <= 0 || c.Height() <= 0)) __builtin_trap();
  return 0;
}
