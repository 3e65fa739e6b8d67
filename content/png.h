// PNG files for the desktop's icons: 8-bit RGBA, the pixel data stored uncompressed in the
// zlib stream (icons are small; no compressor needed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

// Black pixels become transparent, every other pixel opaque.
std::vector<uint8_t> PngBytes(const Canvas& picture);
bool SavePng(const std::string& path, const Canvas& picture);
