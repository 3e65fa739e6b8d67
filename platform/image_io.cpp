// Picture files: Windows BMP (read 1/4/8/24/32 bits uncompressed, write 24 bits) and JPEG
// through libjpeg. Every reader checks each length against its buffer before reading.
#include "platform/image_io.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace {

// Larger pictures are refused rather than allocated (the game's largest is 481 x 453).
constexpr int64_t kMaxSide = 8192;
// 2^22 is 4194304 pixels, so 2048 x 2048 just passes while 8192 x 8192 fails, although each of its
// sides is allowed.
constexpr int64_t kMaxPixels = int64_t{1} << 22;
// The sides are tested before the product, so w * h is computed only for values up to 8192 and
// cannot overflow.
bool SizeOk(int64_t w, int64_t h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels; }

// An empty file still returns true with an empty `out`; the decoders refuse it by its length.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

// BMP numbers are little-endian: the bytes 34 12 (hex) give 0x1234. The caller must have checked
// that the bytes exist.
uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  // The top byte is made unsigned before the shift, because as a plain int a value of 0x80 or more
  // would be shifted into the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Red sits in the lowest byte: Rgb(0x12, 0x34, 0x56) is 0x563412. BMP stores blue first, so its
// readers pass the bytes in reverse.
Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (b << 16); }

// The fields of a BMP's headers that decoding needs.
struct BmpHeader {
  uint32_t pixOffset = 0, hdr = 0;  // where the pixels start; the info header's length
  // Held in 64 bits so that negating the lowest 32-bit height, and multiplying the sides, cannot
  // overflow.
  int64_t w = 0, h = 0;
  bool topDown = false;
  uint32_t bpp = 0, paletteCount = 0;
};

// Reads and checks the headers of an uncompressed picture of a depth the game reads.
bool ReadBmpHeader(const uint8_t* data, size_t size, BmpHeader& b) {
  // 26 bytes are the 14-byte file header plus the shortest info header (12), so the fixed reads
  // below stay inside the buffer.
  if (!data || size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  b.pixOffset = U32(data + 10);
  b.hdr = U32(data + 14);
  // Added in 64 bits: a header length near 2^32 would wrap in 32 bits and pass the test.
  if (b.hdr < 12 || 14 + static_cast<uint64_t>(b.hdr) > size) return false;
  uint32_t compression = 0;
  const uint8_t* ih = data + 14;
  if (b.hdr == 12) {  // OS/2 core header
    b.w = U16(ih + 4);
    // Taken as signed, so that a negative height means top-down rows here as it does in the longer
    // header.
    b.h = static_cast<int16_t>(U16(ih + 6));
    b.bpp = U16(ih + 10);
  } else {
    // The fields below reach byte 36 of the info header, so lengths from 13 to 39 are refused.
    if (b.hdr < 40) return false;
    b.w = static_cast<int32_t>(U32(ih + 4));
    b.h = static_cast<int32_t>(U32(ih + 8));
    b.bpp = U16(ih + 14);
    compression = U32(ih + 16);
    b.paletteCount = U32(ih + 32);
  }
  if (compression != 0 && !(compression == 3 && (b.bpp == 32))) return false;
  b.topDown = b.h < 0;
  if (b.topDown) b.h = -b.h;
  if (!SizeOk(b.w, b.h)) return false;
  return b.bpp == 1 || b.bpp == 4 || b.bpp == 8 || b.bpp == 24 || b.bpp == 32;
}

// The palette of an indexed picture, after its info header.
bool ReadPalette(const uint8_t* data, size_t size, const BmpHeader& b, Color (&palette)[256]) {
  const uint32_t maxColors = 1u << b.bpp;
  // A count of zero, or one too large for the depth, means the full table: at 4 bits, 0 and 300
  // both give 16, while 10 stays 10. This also keeps n within the 256 entries of `palette`.
  const uint32_t n = b.paletteCount == 0 || b.paletteCount > maxColors ? maxColors : b.paletteCount;
  const uint32_t entry = b.hdr == 12 ? 3 : 4;
  const uint64_t start = 14 + static_cast<uint64_t>(b.hdr);
  if (start + static_cast<uint64_t>(n) * entry > size) return false;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* p = data + start + i * entry;
    palette[i] = Rgb(p[2], p[1], p[0]);
  }
  return true;
}

// Reads one row of w pixels; the caller guarantees that `src` holds the whole row. Indexed depths
// cannot leave the palette, since an index is at most 255.
void DecodeBmpRow(const uint8_t* src, uint32_t bpp, const Color (&palette)[256], int64_t w,
                  Color* dst) {
  for (int64_t x = 0; x < w; ++x) {
    switch (bpp) {
      case 24: dst[x] = Rgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]); break;
      case 32: dst[x] = Rgb(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]); break;
      case 8: dst[x] = palette[src[x]]; break;
      // The left pixel of a pair is in the high four bits: x = 2 takes the high half of src[1], x
      // = 3 its low half.
      case 4: dst[x] = palette[(src[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
      // One bit per pixel, leftmost in the highest bit: x = 10 reads src[1] shifted right by 5.
      default: dst[x] = palette[(src[x / 8] >> (7 - (x & 7))) & 1]; break;
    }
  }
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Canvas& out) {
  BmpHeader b;
  if (!ReadBmpHeader(data, size, b)) return false;
  // Zeroed first, so an index beyond a short palette gives colour 0 rather than an undefined
  // value.
  Color palette[256] = {};
  if (b.bpp <= 8 && !ReadPalette(data, size, b, palette)) return false;
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 words, so 16 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(b.w) * b.bpp + 31) / 32) * 4;
  // The offset is tested first; otherwise size - pixOffset could wrap to a huge number and let any
  // picture through.
  if (b.pixOffset > size || stride * static_cast<uint64_t>(b.h) > size - b.pixOffset) return false;
  // `out` is touched only after every check has passed, so a refused picture leaves the caller's
  // canvas as it was.
  out.SetSize(static_cast<int>(b.w), static_cast<int>(b.h));
  for (int64_t row = 0; row < b.h; ++row) {
    // Bottom-up files store the last row first: with a height of 3, file row 0 goes to canvas row
    // 2.
    Color* dst = out.Row(static_cast<int>(b.topDown ? row : b.h - 1 - row));
    DecodeBmpRow(data + b.pixOffset + row * stride, b.bpp, palette, b.w, dst);
  }
  return true;
}

bool LoadBmp(const std::string& path, Canvas& out) {
  std::vector<uint8_t> buf;
  return ReadFile(path, buf) && DecodeBmp(buf.data(), buf.size(), out);
}

bool SaveBmp(const std::string& path, const Canvas& c) {
  if (c.Empty()) return false;
  // Rounds up to a multiple of 4: a width of 5 gives 15 bytes of pixels and a stride of 16.
  const uint32_t stride = (static_cast<uint32_t>(c.Width()) * 3 + 3) & ~3u;
  const uint32_t pixBytes = stride * static_cast<uint32_t>(c.Height());
  std::vector<uint8_t> b;
  b.reserve(54 + pixBytes);
  b.push_back('B');
  b.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header. The Put calls write the fields in
  // file order, so their sequence and widths must not change.
  Put32(b, 54 + pixBytes);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(c.Width()));
  // A positive height declares bottom-up rows, which the loop below must match by starting at the
  // last row.
  Put32(b, static_cast<uint32_t>(c.Height()));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, pixBytes);
  Put32(b, 3780);  // 96 dpi in pixels per metre
  Put32(b, 3780);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = c.Height() - 1; y >= 0; --y) {
    const Color* row = c.Row(y);
    for (int x = 0; x < c.Width(); ++x) {
      b.push_back((row[x] >> 16) & 0xFF);
      b.push_back((row[x] >> 8) & 0xFF);
      b.push_back(row[x] & 0xFF);
    }
    for (uint32_t pad = static_cast<uint32_t>(c.Width()) * 3; pad < stride; ++pad) b.push_back(0);
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

namespace {

// libjpeg reports errors by calling error_exit; ours jumps back instead of ending the process.
void JpegFail(j_common_ptr info);
// Messages stay quiet; warnings are counted so a stream cut short can be refused.
void JpegQuiet(j_common_ptr info, int level) {
  // libjpeg passes a negative level for a warning; other levels are trace messages and are
  // dropped.
  if (level < 0) ++info->err->num_warnings;
}
struct JpegError {
  jpeg_error_mgr mgr;  // first, so the library's pointer to it is a pointer to this
  jmp_buf jump;
  // The two handlers are set after jpeg_std_error, which fills in the whole table and would
  // overwrite them.
  jpeg_error_mgr* Install() {
    jpeg_std_error(&mgr);
    mgr.error_exit = JpegFail;
    mgr.emit_message = JpegQuiet;
    return &mgr;
  }
};
void JpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Kept apart from DecodeJpeg so that no object with a destructor lives across setjmp.
bool DecodeJpegInto(jpeg_decompress_struct& info, JpegError& err, const uint8_t* data,
                    size_t size, std::vector<uint8_t>& rgb, int& w, int& h) {
  // Installed before the decompressor is created, because creation itself can report an error.
  info.err = err.Install();
  // setjmp returns 0 at first; any later libjpeg error comes back here with 1, and the
  // decompressor is released. The jump is valid only while this function is running.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Set between reading the header, which picks a default, and starting, which fixes the
  // conversion.
  info.out_color_space = JCS_RGB;
  // Checked on the header's size alone, before decoding starts and `rgb` is allocated.
  if (!SizeOk(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  w = static_cast<int>(info.output_width);
  h = static_cast<int>(info.output_height);
  if (info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  rgb.resize(static_cast<size_t>(w) * h * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * w * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  // A stream cut short is padded by libjpeg with a warning; treat it as corrupt.
  const bool whole = err.mgr.num_warnings == 0;
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return whole;
}

// Writes w x h pixels of packed RGB to `f`, which stays open: closing it is the caller's job, on
// failure too.
bool EncodeJpegTo(jpeg_compress_struct& info, JpegError& err, FILE* f, const uint8_t* rgb, int w,
                  int h, int quality) {
  info.err = err.Install();
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before them; the quality comes after, or
  // the defaults would replace it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but compression only reads the pixels.
    JSAMPROW row = const_cast<uint8_t*>(rgb + static_cast<size_t>(info.next_scanline) * w * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Canvas& out) {
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  jpeg_decompress_struct info;
  JpegError err;
  // Owned here, outside the function that calls setjmp, so it is freed normally even after an
  // error jump.
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  if (!DecodeJpegInto(info, err, data, size, rgb, w, h)) return false;
  // Reached only after a complete decode, so a failed one leaves `out` unchanged.
  out.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = rgb.data() + static_cast<size_t>(y) * w * 3;
    Color* dst = out.Row(y);
    for (int x = 0; x < w; ++x) dst[x] = Rgb(src[x * 3], src[x * 3 + 1], src[x * 3 + 2]);
  }
  return true;
}

bool LoadJpeg(const std::string& path, Canvas& out) {
  std::vector<uint8_t> buf;
  return ReadFile(path, buf) && DecodeJpeg(buf.data(), buf.size(), out);
}

bool SaveJpeg(const std::string& path, const Canvas& c, int quality) {
  if (c.Empty()) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(c.Width()) * c.Height() * 3);
  for (int y = 0; y < c.Height(); ++y) {
    const Color* row = c.Row(y);
    uint8_t* dst = rgb.data() + static_cast<size_t>(y) * c.Width() * 3;
    for (int x = 0; x < c.Width(); ++x) {
      dst[x * 3] = row[x] & 0xFF;
      dst[x * 3 + 1] = (row[x] >> 8) & 0xFF;
      dst[x * 3 + 2] = (row[x] >> 16) & 0xFF;
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct info;
  JpegError err;
  const bool ok = EncodeJpegTo(info, err, f, rgb.data(), c.Width(), c.Height(),
                               quality < 1 ? 1 : (quality > 100 ? 100 : quality));
  // Closed whether or not encoding worked. The result counts, since buffered data may only reach
  // the disk here and a full disk would show up now.
  const bool closed = std::fclose(f) == 0;
  return ok && closed;
}

bool LoadPicture(const std::string& path, Canvas& out) {
  std::vector<uint8_t> buf;
  if (!ReadFile(path, buf)) return false;
  // The first two bytes decide, not the file's extension. Everything else goes to DecodeJpeg,
  // which refuses data that does not start with FF D8.
  if (buf.size() >= 2 && buf[0] == 'B' && buf[1] == 'M') return DecodeBmp(buf.data(), buf.size(), out);
  return DecodeJpeg(buf.data(), buf.size(), out);
}
