// PNG: signature, IHDR, one IDAT holding a zlib stream of stored deflate blocks, IEND.
#include "content/png.h"

#include <algorithm>
#include <array>

#include "content/files.h"

namespace {

// Builds a whole PNG file in memory and writes it out in one go. Scanlines flattens the canvas to
// bytes, StoredZlib wraps them without compressing, and PutChunk frames each part with its length
// and checksum. Two checksums are at work: Crc32 guards a chunk's type and data, Adler32 the bytes
// before wrapping.
uint32_t Crc32(const uint8_t* p, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t v : data) {
    // Reducing by 65521 keeps both sums within 16 bits, so they pack into one word; a single byte
    // 1 gives 0x00020002.
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  // The checksum starts at the type, leaving out the length just written.
  const size_t start = out.size();
  PutText(out, type);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// Rows of RGBA, each after its filter byte 0 (none).
std::vector<uint8_t> Scanlines(const Canvas& pic) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(pic.Height()) * (pic.Width() * 4 + 1));
  for (int y = 0; y < pic.Height(); ++y) {
    raw.push_back(0);
    for (int x = 0; x < pic.Width(); ++x) {
      const Color c = pic.Pixel(x, y);  // 0x00BBGGRR
      // Red goes first: 0x000080FF becomes FF 80 00 FF.
      raw.insert(raw.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                             static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c ? 255 : 0)});
    }
  }
  return raw;
}

std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t at = 0;
  // The body runs at least once, so empty input still gets its final block.
  do {
    // A stored block's length has 16 bits: 120150 bytes split into 65535 and 54615.
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);  // the last block says so; type 0, stored
    PutLe16(z, static_cast<uint32_t>(n));
    // The length is repeated with its bits inverted: 0x1020 is followed by 0xEFDF.
    PutLe16(z, static_cast<uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  PutBe32(z, Adler32(raw));
  return z;
}

}  // namespace

std::vector<uint8_t> PngBytes(const Canvas& pic) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(pic.Width()));
  PutBe32(header, static_cast<uint32_t>(pic.Height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", StoredZlib(Scanlines(pic)));
  PutChunk(out, "IEND", {});
  return out;
}

bool SavePng(const std::string& path, const Canvas& picture) {
  return WriteBytes(path, PngBytes(picture));
}
