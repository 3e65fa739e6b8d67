// Picture files: 24-bit BMP read and write, JPEG decode and encode. Every loader returns false
// on a missing, truncated or corrupt file and never reads outside its buffer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

bool LoadBmp(const std::string& path, Canvas& out);
bool DecodeBmp(const uint8_t* data, size_t size, Canvas& out);
bool SaveBmp(const std::string& path, const Canvas& c);  // 24-bit, bottom-up
bool LoadJpeg(const std::string& path, Canvas& out);
bool DecodeJpeg(const uint8_t* data, size_t size, Canvas& out);
bool SaveJpeg(const std::string& path, const Canvas& c, int quality = 90);
// BMP or JPEG by content.
bool LoadPicture(const std::string& path, Canvas& out);
