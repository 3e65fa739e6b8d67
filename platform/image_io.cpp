// Placeholder until the platform layer is built.
#include "platform/image_io.h"

bool LoadBmp(const std::string&, Canvas&) { return false; }
bool DecodeBmp(const uint8_t*, size_t, Canvas&) { return false; }
bool SaveBmp(const std::string&, const Canvas&) { return false; }
bool LoadJpeg(const std::string&, Canvas&) { return false; }
bool DecodeJpeg(const uint8_t*, size_t, Canvas&) { return false; }
bool SaveJpeg(const std::string&, const Canvas&, int) { return false; }
bool LoadPicture(const std::string&, Canvas&) { return false; }
