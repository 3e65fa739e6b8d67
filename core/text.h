// Building short texts without allocating: numbers in decimal appended to a std::string
// (whose capacity is kept between frames) or to a fixed buffer on the stack.
#pragma once
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

inline void AppendInt(std::string& s, int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

// No text field is wider than 300 pixels and no glyph narrower than one: more repeats than
// that could never be seen, and an edited count must not build a text of millions.
constexpr int32_t kMostRepeats = 300;

inline void AppendRepeat(std::string& s, std::string_view piece, int32_t count) {
  if (count > kMostRepeats) count = kMostRepeats;
  for (int32_t i = 0; i < count; ++i) s += piece;
}

// A text of at most 255 bytes; longer input is cut off.
class ShortText {
 public:
  ShortText& operator<<(std::string_view t) {
    const size_t room = sizeof buf_ - 1 - n_;
    const size_t k = t.size() < room ? t.size() : room;
    t.copy(buf_ + n_, k);
    n_ += k;
    return *this;
  }
  ShortText& operator<<(int64_t v) {
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    return *this << std::string_view(tmp, static_cast<size_t>(r.ptr - tmp));
  }
  ShortText& operator<<(int32_t v) { return *this << int64_t{v}; }
  std::string_view view() const { return {buf_, n_}; }

 private:
  char buf_[256];
  size_t n_ = 0;
};
