// Layout, input and drawing of the in-window message and confirmation boxes.
#include "platform/dialogs.h"

#include <algorithm>

namespace {

constexpr int kEsc = 27, kEnter = 13, kSpace = 32;

// The form's look: a dark red panel framed in red, white text, red-on-black buttons.
constexpr Color kPanel = 0x00004D;
// Red sits in the low byte of a Color, so 0x0000B5 is a red and not a blue.
constexpr Color kFrame = 0x0000B5;
constexpr Color kText = 0xFFFFFF;
constexpr Color kButton = 0x00001C;
constexpr Color kButtonPressed = 0x000060;
constexpr Color kButtonText = 0x0000FF;
constexpr int kFrameWidth = 3;
constexpr int kPad = 16;
constexpr int kLineGap = 4;
constexpr int kButtonW = 72, kButtonH = 24, kButtonGap = 16;
constexpr int kMinWidth = 180;
constexpr int kMargin = 8;  // between the box and the client's edge
// The row follows the dialog kind and the column the button index. Column 0 must stay the
// affirmative caption, because MouseUp answers true for button 0.
constexpr std::string_view kCaptions[2][2] = {{"OK", ""}, {"はい", "いいえ"}};

FontState DialogFont() {
  FontState f;
  f.face = "ＭＳ Ｐゴシック";
  f.height = 12;
  f.style = fsBold;
  f.color = kText;
  return f;
}

// Splits on carriage returns and line feeds (a CR LF pair is one break).
std::vector<std::string> SplitLines(std::string_view text) {
  // Starting with one empty line means empty text still gives one line, and "a\r\n" gives "a" and
  // an empty line. The constructor's height sum relies on there being at least one.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

// Length of the UTF-8 sequence starting with byte `b`.
size_t CharLen(unsigned char b) { return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4; }

// Breaks lines wider than `maxW`: after the last space that fits, else between characters.
std::vector<std::string> Wrap(const std::vector<std::string>& lines, const Canvas& m, int maxW) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string_view rest = line;
    while (m.TextWidth(rest) > maxW) {
      size_t fit = 0, space = 0;
      for (size_t i = 0; i < rest.size();) {
        // The min keeps a sequence cut off at the end of the text from reaching past it.
        const size_t next = std::min(rest.size(), i + CharLen(static_cast<unsigned char>(rest[i])));
        if (m.TextWidth(rest.substr(0, next)) > maxW) break;
        if (rest[i] == ' ') space = i;
        fit = i = next;
      }
      // Not even one character fits, so it goes out alone and too wide. A cut of zero would leave
      // `rest` unchanged and the loop would never end.
      if (fit == 0) fit = std::min(rest.size(), CharLen(static_cast<unsigned char>(rest[0])));
      const size_t cut = space > 0 ? space : fit;
      out.emplace_back(rest.substr(0, cut));
      // The space at the break is dropped: if "ab c" fits but "ab cd" does not, the lines are "ab"
      // and "cd". A space at index 0 counts as none, so no empty line comes out.
      rest.remove_prefix(space > 0 ? cut + 1 : cut);
    }
    out.emplace_back(rest);
  }
  return out;
}

bool Inside(const Rect& r, int x, int y) { return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2; }

}  // namespace

Dialog::Dialog(DialogKind kind, std::string_view text, int clientW, int clientH)
    : kind_(kind), lines_(SplitLines(text)), font_(DialogFont()) {
  Canvas measure;
  measure.font = font_;
  // Leaves room for the padding and the outer margins: a 640 wide client wraps at 592, which with
  // padding makes a box of at most 624.
  lines_ = Wrap(lines_, measure, clientW - 2 * kPad - 2 * kMargin);
  int textW = 0;
  for (const auto& l : lines_) textW = std::max(textW, measure.TextWidth(l));
  const int lineH = std::max(measure.TextHeight("Ag"), font_.height);
  const int n = ButtonCount();
  const int buttonsW = n * kButtonW + (n - 1) * kButtonGap;
  // The client limit comes last and so beats the minimum. Two buttons need 160 + 32 = 192, already
  // above kMinWidth; one needs 104 and is widened to 180.
  const int w = std::min(std::max({textW + 2 * kPad, buttonsW + 2 * kPad, kMinWidth}),
                         clientW - 2 * kMargin);
  // No gap follows the last line: three lines of height 12 take 3 * 16 - 4 = 44.
  const int textH = static_cast<int>(lines_.size()) * (lineH + kLineGap) - kLineGap;
  const int h = std::min(kPad + textH + kPad + kButtonH + kPad, clientH);
  box_.x1 = (clientW - w) / 2;
  box_.y1 = (clientH - h) / 2;
  box_.x2 = box_.x1 + w;
  box_.y2 = box_.y1 + h;
  const int bx = box_.x1 + (w - buttonsW) / 2;
  const int by = box_.y2 - kPad - kButtonH;
  for (int i = 0; i < n; ++i) {
    const int x = bx + i * (kButtonW + kButtonGap);
    buttons_[i] = {x, by, x + kButtonW, by + kButtonH};
  }
}

void Dialog::Finish(bool answer) {
  // The first answer stands; later keys, clicks or Cancel cannot change it.
  if (done_) return;
  done_ = true;
  answer_ = answer;
}

void Dialog::KeyDown(int vk, bool repeat) {
  if (repeat) return;
  if (vk == kEnter || vk == kSpace) Finish(true);
  // A message box has only OK to give, so Esc answers true there and false for a confirmation.
  if (vk == kEsc) Finish(kind_ == DialogKind::Message);
}

int Dialog::ButtonAt(int x, int y) const {
  for (int i = 0; i < ButtonCount(); ++i)
    if (Inside(buttons_[i], x, y)) return i;
  return -1;
}

void Dialog::MouseDown(int x, int y) { pressed_ = ButtonAt(x, y); }

void Dialog::MouseUp(int x, int y) {
  const int b = ButtonAt(x, y);
  // Pressing one button and releasing on another, or outside, answers nothing.
  if (b >= 0 && b == pressed_) Finish(b == 0);
  pressed_ = -1;
}

// Unlike Esc, this answers false for a message box too.
void Dialog::Cancel() { Finish(false); }

// Leaves the canvas's pen, brush and font changed for whoever draws next.
void Dialog::Draw(Canvas& c) const {
  c.pen.color = kFrame;
  c.pen.width = kFrameWidth;
  c.brush.style = BrushStyle::Solid;
  c.brush.color = kPanel;
  // A wide pen straddles the outline: inset it so the frame stays inside the box.
  const int in = kFrameWidth / 2;
  c.Rectangle(box_.x1 + in, box_.y1 + in, box_.x2 - in, box_.y2 - in);

  c.font = font_;
  c.brush.style = BrushStyle::Clear;
  // Must match the line height in the constructor, which sized the box with it.
  const int lineH = std::max(c.TextHeight("Ag"), font_.height);
  int y = box_.y1 + kPad;
  for (const auto& l : lines_) {
    c.TextOut(box_.x1 + (box_.x2 - box_.x1 - c.TextWidth(l)) / 2, y, l);
    y += lineH + kLineGap;
  }

  const auto& captions = kCaptions[kind_ == DialogKind::Message ? 0 : 1];
  for (int i = 0; i < ButtonCount(); ++i) {
    const Rect& b = buttons_[i];
    c.pen.width = 1;
    c.brush.style = BrushStyle::Solid;
    c.brush.color = i == pressed_ ? kButtonPressed : kButton;
    c.Rectangle(b.x1, b.y1, b.x2, b.y2);
    c.brush.style = BrushStyle::Clear;
    c.font.color = kButtonText;
    const int tw = c.TextWidth(captions[i]);
    const int th = c.TextHeight(captions[i]);
    c.TextOut(b.x1 + (b.x2 - b.x1 - tw) / 2, b.y1 + (b.y2 - b.y1 - th) / 2, captions[i]);
  }
}
