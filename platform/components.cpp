// The window's components drawn into the client picture in table order, each clipped to its
// parent panels, and the mouse routed to the topmost component under the pointer.
#include "platform/components.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/fonts.h"

namespace {

// Lines::Add drops lines past this limit without a sign, so a count equal to it may mean that more
// followed; ChangedLines declines such captions.
constexpr int kMaxLines = 128;  // further lines of a caption are not drawn

// A caption laid out into lines: views into the caption, no copies.
struct Lines {
  std::array<std::string_view, kMaxLines> line;
  int count = 0;
  int lineHeight = 0;
  void Add(std::string_view s) {
    if (count < kMaxLines) line[count++] = s;
  }
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Length in bytes of the UTF-8 character starting at s[i].
size_t CharLen(std::string_view s, size_t i) {
  // NextCodepoint moves j past the character, so the distance moved is its length; i must lie
  // inside s.
  size_t j = i;
  NextCodepoint(s, j);
  return j - i;
}

// The next token: a run of ASCII non-spaces, one space, or one non-ASCII character (Japanese
// text may break between any two characters, but for the rules below).
size_t TokenEnd(std::string_view s, size_t i) {
  // Needs i < s.size(). In "ab cd" the token at 0 ends at 2 and the one at 2, a single space, ends
  // at 3.
  if (IsSpace(s[i]) || static_cast<uint8_t>(s[i]) >= 0x80) return i + CharLen(s, i);
  while (i < s.size() && !IsSpace(s[i]) && static_cast<uint8_t>(s[i]) < 0x80) ++i;
  return i;
}

// Japanese line breaking: no line starts with closing punctuation, a small kana or the
// prolonged-sound mark, and none ends with an opening bracket.
bool NoLineStart(char32_t c) {
  constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー）」』】〕〉》］｝〙〗”’ヽヾゝゞ々"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ)]},.!?:;";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool NoLineEnd(char32_t c) {
  constexpr std::u32string_view kOpening = U"（「『【〔〈《［｛〘〖“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Dashes and leaders are not split from their own kind.
bool InRun(char32_t c, char32_t before) {
  // Only equal neighbours hold together: "……" stays whole, while "…—" may break in the middle.
  return c == before && (c == U'―' || c == U'—' || c == U'…' || c == U'‥');
}

char32_t LastChar(std::string_view s, size_t begin, size_t end) {
  // Needs end > begin. UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them
  // finds the character's first byte, two steps for a three-byte kana.
  size_t i = end - 1;
  while (i > begin && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) --i;
  return NextCodepoint(s, i);
}

// The next piece that may not be split: a token, with what may not start a line after it and
// what follows an opening bracket.
size_t PieceEnd(std::string_view s, size_t i) {
  size_t end = TokenEnd(s, i);
  char32_t last = LastChar(s, i, end);
  // For "（あ」い" the piece is "（あ」": the bracket pulls in あ, 」 may not start a line and joins, and い
  // ends the piece. A space ends it whatever came before, even an opening bracket.
  while (end < s.size() && !IsSpace(s[end])) {
    size_t next = end;
    const char32_t c = NextCodepoint(s, next);
    if (NoLineEnd(last)) next = TokenEnd(s, end);
    else if (!NoLineStart(c) && !InRun(c, last)) break;
    last = LastChar(s, end, next);
    end = next;
  }
  return end;
}

// Breaks one paragraph into lines no wider than `width` where it can.
void WrapParagraph(const Canvas& c, std::string_view p, int width, Lines& out) {
  size_t start = 0;
  while (start < p.size()) {
    while (start < p.size() && IsSpace(p[start])) ++start;  // a wrapped line starts on a word
    // Only spaces were left, so no line is added; a paragraph of nothing but spaces therefore
    // yields none when wrapped.
    if (start >= p.size()) break;
    size_t end = start, i = start;
    int used = 0;
    while (i < p.size()) {
      const size_t t = PieceEnd(p, i);
      const int tw = c.TextWidth(p.substr(i, t - i));
      // The piece does not fit and the line already holds something: leave it for the next line,
      // with `end` still at the last piece that fitted.
      if (used + tw > width && end > start) break;
      if (used + tw > width && !IsSpace(p[i])) {
        // A word wider than the line alone: split it between characters.
        size_t k = i;
        // With characters 4 wide and a width of 10, two go on this line (8) and the third (12)
        // starts the next. The k > i test takes at least one character even when none fits, or the
        // outer loop would never advance. The line-start rules do not apply inside such a split.
        while (k < t) {
          const size_t n = CharLen(p, k);
          const int cw = c.TextWidth(p.substr(k, n));
          if (used + cw > width && k > i) break;
          used += cw;
          k += n;
        }
        end = i = k;
        break;
      }
      used += tw;
      i = end = t;
    }
    // Spaces at the line's end are cut from what is shown, so they don't shift centred or
    // right-aligned text, but `start` still moves on to `end`.
    size_t shown = end;
    while (shown > start && IsSpace(p[shown - 1])) --shown;
    out.Add(p.substr(start, shown - start));
    start = end;
  }
}

// Lines of a caption in the canvas's current font: a carriage return breaks the line.
void LayOut(const Canvas& c, std::string_view caption, bool wrap, int width, Lines& out) {
  out.count = 0;
  // Measured in the font the canvas holds now, so callers set the font first; the one height
  // serves for all lines of the caption.
  out.lineHeight = c.TextHeight(caption);
  size_t i = 0;
  // The body runs at least once, so an empty caption gives one empty line. "a\r\rb" gives three
  // lines, the middle one empty, "a\r" gives two, and "\r\n" counts as a single break.
  while (true) {
    size_t j = i;
    while (j < caption.size() && caption[j] != '\r' && caption[j] != '\n') ++j;
    const std::string_view p = caption.substr(i, j - i);
    if (wrap && !p.empty()) WrapParagraph(c, p, width, out);
    else out.Add(p);
    if (j >= caption.size()) break;
    i = j + ((caption[j] == '\r' && j + 1 < caption.size() && caption[j + 1] == '\n') ? 2 : 1);
  }
}

int WidestLine(const Canvas& c, const Lines& l) {
  int w = 0;
  for (int k = 0; k < l.count; ++k) w = std::max(w, c.TextWidth(l.line[k]));
  return w;
}

Rect Intersect(const Rect& a, const Rect& b) {
  // Boxes that don't meet give an inverted result, such as x1 = 20 and x2 = 10 for spans 0..10 and
  // 20..30, so callers test x1 < x2 and y1 < y2 before using it.
  return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

bool Inside(const Rect& r, int x, int y) { return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2; }

// The drawing state a component draws with; restored afterwards.
struct SavedState {
  Canvas& c;
  Canvas::Pen pen;
  Canvas::Brush brush;
  int fontHeight, fontSize;
  uint8_t fontStyle;
  Color fontColor;
  Rect clip;
  explicit SavedState(Canvas& canvas)
      : c(canvas), pen(canvas.pen), brush(canvas.brush), fontHeight(canvas.font.height),
        fontSize(canvas.font.size), fontStyle(canvas.font.style), fontColor(canvas.font.color),
        clip(canvas.Clip()) {}
  // Runs at the end of the scope that holds it, so Render hands the canvas back with its caller's
  // clip, pen and brush after narrowing and recolouring them per component.
  ~SavedState() {
    c.pen = pen;
    c.brush = brush;
    c.font.height = fontHeight;
    c.font.size = fontSize;
    c.font.style = fontStyle;
    c.font.color = fontColor;
    c.SetClip(clip);
  }
};

void UseFont(Canvas& c, const FontState& f) {
  if (c.font.face != f.face) c.font.face = f.face;
  c.font.size = f.size;
  c.font.height = f.height;
  c.font.style = f.style;
  c.font.color = f.color;
}

void DrawLines(Canvas& out, Align align, const Rect& box, const Lines& l, bool vcenter) {
  int y = box.y1;
  const int block = l.count * l.lineHeight;
  // A block taller than the box gets a negative offset: three lines of 10 in a box 20 high start 5
  // above it, and the clip cuts both ends evenly.
  if (vcenter) y += (box.y2 - box.y1 - block) / 2;
  // A clear brush lets the text go over what is already drawn without filling the cells behind the
  // letters.
  out.brush.style = BrushStyle::Clear;
  for (int n = 0; n < l.count; ++n, y += l.lineHeight) {
    int x = box.x1;
    if (align != Align::Left) {
      // Negative for a line wider than the box: centred text then runs over both sides,
      // right-aligned text over the left one.
      const int room = box.x2 - box.x1 - out.TextWidth(l.line[n]);
      x += align == Align::Center ? room / 2 : room;
    }
    out.TextOut(x, y, l.line[n]);
  }
}

void DrawLabel(Canvas& out, const Component& k, const Rect& box) {
  if (!k.transparent) {
    out.brush.style = BrushStyle::Solid;
    out.brush.color = k.color;
    out.FillRect(box);
  }
  if (k.caption.empty()) return;
  UseFont(out, k.font);
  Lines l;
  LayOut(out, k.caption, k.wordWrap, box.x2 - box.x1, l);
  DrawLines(out, k.align, box, l, k.vcenter);
}

// A raised edge: light above and left, shadow below and right.
void Raised(Canvas& out, const Rect& box, Color shadow) {
  out.pen.width = 1;
  out.pen.color = 0xFFFFFF;
  // Boxes exclude x2 and y2, so the last column and row are at x2 - 1 and y2 - 1.
  out.MoveTo(box.x1, box.y2 - 1);
  out.LineTo(box.x1, box.y1);
  out.LineTo(box.x2 - 1, box.y1);
  out.pen.color = shadow;
  out.LineTo(box.x2 - 1, box.y2 - 1);
  out.LineTo(box.x1 - 1, box.y2 - 1);
}

void DrawPanel(Canvas& out, const Component& k, const Rect& box) {
  out.brush.style = BrushStyle::Solid;
  out.brush.color = k.color;
  out.FillRect(box);
  if (k.bevel) Raised(out, box, 0x808080);
}

void DrawImage(Canvas& out, const Component& k, const Rect& box) {
  const Canvas& pic = k.view ? *k.view : k.picture;
  if (pic.Empty()) return;
  if (k.stretch) out.StretchCopy(box, pic, {0, 0, pic.Width(), pic.Height()});
  else out.Draw(box.x1, box.y1, pic);
}

// A shape's outline sits inside its bounds: the toolkit insets the box by half the pen.
void DrawShape(Canvas& out, const Component& k, const Rect& box) {
  const int pw = std::max(0, k.penWidth);
  const int x = box.x1 + pw / 2, y = box.y1 + pw / 2;
  // For a box from 0 to 10, a pen of 1 gives a rectangle from 0 to 10 and a pen of 3 one from 1 to
  // 9. A pen of 0 is brought back by one below, to the same 0 to 10.
  int w = box.x2 - box.x1 - pw + 1, h = box.y2 - box.y1 - pw + 1;
  if (pw == 0) {
    --w;
    --h;
  }
  out.pen.color = k.penColor;
  out.pen.width = pw;
  out.brush.style = BrushStyle::Solid;
  out.brush.color = k.color;
  if (k.rounded) {
    // The corners follow the shorter side: a shape 40 by 20 gets corners of 5.
    const int s = std::min(w, h) / 4;
    out.RoundRect(x, y, x + w, y + h, s, s);
  } else {
    out.Rectangle(x, y, x + w, y + h);
  }
}

void DrawGauge(Canvas& out, const Component& k, const Rect& box) {
  out.brush.style = BrushStyle::Solid;
  out.brush.color = k.backColor;
  out.FillRect(box);
  // Leaves just the background, and keeps a zero out of the division and a negative upper bound
  // out of the clamp.
  if (k.maxValue <= 0) return;
  const int64_t p = std::clamp<int64_t>(k.progress, 0, k.maxValue);
  // Multiplied in 64 bits, since width times progress may not fit an int. The division rounds
  // down: 50 of 150 in a width of 200 gives 66, so the bar is full only at maxValue.
  const int bar = static_cast<int>(int64_t{box.x2 - box.x1} * p / k.maxValue);
  out.brush.color = k.foreColor;
  out.FillRect({box.x1, box.y1, box.x1 + bar, box.y2});
}

void DrawButton(Canvas& out, const Component& k, const Rect& box) {
  out.brush.style = BrushStyle::Solid;
  out.brush.color = 0xC8D0D4;
  out.FillRect(box);
  Raised(out, box, 0x404040);
  UseFont(out, k.font);
  Lines l;
  LayOut(out, k.caption, false, box.x2 - box.x1, l);
  DrawLines(out, Align::Center, box, l, true);
}

}  // namespace

// The result points into the caller's caption, which must outlive it unchanged; the canvas's font
// must be set beforehand.
std::vector<std::string_view> WrappedLines(const Canvas& c, std::string_view caption, int width) {
  Lines l;
  LayOut(c, caption, true, width, l);
  return {l.line.begin(), l.line.begin() + l.count};
}

int ComponentTable::Find(const std::string& name) const {
  // With duplicate names the lowest index wins.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool ComponentTable::Shown(int i) const {
  // Walks up the parents until an index outside the table, which stands for the form. The depth
  // limit ends the walk should the parents form a loop.
  for (int depth = 0; i >= 0 && i < static_cast<int>(items_.size()) && depth <= static_cast<int>(items_.size()); ++depth) {
    if (!items_[i].visible) return false;
    i = items_[i].parent;
  }
  return true;
}

void ComponentTable::ClientPos(int i, int& cx, int& cy) const {
  cx = cy = 0;
  for (int depth = 0; i >= 0 && i < static_cast<int>(items_.size()) && depth <= static_cast<int>(items_.size()); ++depth) {
    // Positions are relative to the parent, so they add up: a label at 5,5 in a panel at 10,20
    // lands at 15,25.
    cx += items_[i].x;
    cy += items_[i].y;
    i = items_[i].parent;
  }
}

void ComponentTable::Size(int i, int& w, int& h) const {
  const Component& k = items_[i];
  w = k.w;
  h = k.h;
  if (k.kind != CompKind::Label || !k.autoSize) return;
  // Sized to the caption: the width too unless the caption wraps.
  Canvas& probe = Probe();
  // The probe is shared and changed even by const methods, so each user sets its font anew before
  // measuring, and two threads must not measure at once.
  UseFont(probe, k.font);
  Lines l;
  LayOut(probe, k.caption, k.wordWrap, k.w, l);
  if (!k.wordWrap) w = WidestLine(probe, l);
  h = l.count * l.lineHeight;
}

bool ComponentTable::ChangedLines(int i, std::string_view before, const Rect& box,
                                  const Rect& clip, std::vector<Rect>& out) const {
  const Component& k = items_[i];
  // In these layouts one changed line can move others or resize the box, so comparing line by line
  // would miss rows.
  if (k.kind != CompKind::Label || k.wordWrap || k.vcenter || k.autoSize) return false;
  Canvas& probe = Probe();
  UseFont(probe, k.font);
  Lines was, now;
  LayOut(probe, before, false, 0, was);
  LayOut(probe, k.caption, false, 0, now);
  if (was.count != now.count || now.count >= kMaxLines) return false;
  const int h = now.lineHeight, reach = h / 2 + 1;
  for (int n = 0; n < now.count; ++n) {
    if (was.line[n] == now.line[n]) continue;
    const int y = box.y1 + n * h;
    // Spans the clip's whole width, so the tail of a longer old line is redrawn too.
    const Rect r = Intersect(clip, {clip.x1, y - reach, clip.x2, y + h + reach});
    // A changed line outside the clip adds nothing, yet the result stays true: nothing visible
    // needs drawing.
    if (r.y1 < r.y2) out.push_back(r);
  }
  return true;
}

Canvas& ComponentTable::Probe() const {
  if (probe_.Empty()) probe_.SetSize(1, 1);
  return probe_;
}

bool ComponentTable::ClientBox(int i, Rect& box, Rect& clip) const {
  int cx, cy, w, h;
  ClientPos(i, cx, cy);
  Size(i, w, h);
  // The box stays uncut because text and pictures are laid out by it; only `clip` shrinks with
  // each parent. A label spanning 140 to 170 in a panel ending at 150 keeps that box but shows 140
  // to 150. Visibility is not checked here; callers ask Shown.
  box = {cx, cy, cx + w, cy + h};
  clip = box;
  for (int p = items_[i].parent, depth = 0; p >= 0 && p < static_cast<int>(items_.size()) &&
                                            depth <= static_cast<int>(items_.size());
       p = items_[p].parent, ++depth) {
    int px, py;
    ClientPos(p, px, py);
    clip = Intersect(clip, {px, py, px + items_[p].w, py + items_[p].h});
  }
  return clip.x1 < clip.x2 && clip.y1 < clip.y2;
}

void ComponentTable::Render(Canvas& out, size_t from) const {
  SavedState saved(out);
  for (size_t i = from; i < items_.size(); ++i) {
    const Component& k = items_[i];
    if (k.kind == CompKind::Hidden || !Shown(static_cast<int>(i))) continue;
    Rect box, clip;
    if (!ClientBox(static_cast<int>(i), box, clip)) continue;
    // Cut against the clip found on entry, not the canvas's current one, which still belongs to
    // the component drawn before.
    const Rect shows = Intersect(clip, saved.clip);
    if (shows.x1 >= shows.x2 || shows.y1 >= shows.y2) continue;  // wholly outside the drawing's clip
    out.SetClip(shows);
    switch (k.kind) {
      case CompKind::Label: DrawLabel(out, k, box); break;
      case CompKind::Panel: DrawPanel(out, k, box); break;
      case CompKind::Image: DrawImage(out, k, box); break;
      case CompKind::Shape: DrawShape(out, k, box); break;
      case CompKind::Gauge: DrawGauge(out, k, box); break;
      case CompKind::Button: DrawButton(out, k, box); break;
      case CompKind::Hidden: break;
    }
  }
}

int ComponentTable::Covering(const Rect& r) const {
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    const Component& k = items_[i];
    const Canvas& pic = k.view ? *k.view : k.picture;
    const bool opaque = k.kind == CompKind::Panel || (k.kind == CompKind::Image && !pic.Empty());
    if (!opaque || !Shown(i)) continue;
    Rect box, clip;
    if (!ClientBox(i, box, clip)) continue;
    // One component must hold the whole of r; two that cover it only together do not count.
    if (r.x1 < clip.x1 || r.y1 < clip.y1 || r.x2 > clip.x2 || r.y2 > clip.y2) continue;
    if (k.kind == CompKind::Panel || k.stretch) return i;
    // Unstretched, a picture smaller than its bounds leaves part of them unpainted: 100 by 60 in a
    // box of 100 by 80 does not cover.
    if (pic.Width() >= box.x2 - box.x1 && pic.Height() >= box.y2 - box.y1) return i;
  }
  return -1;
}

int ComponentTable::HitTest(int cx, int cy) const {
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    const Component& k = items_[i];
    if (k.kind == CompKind::Hidden || !Shown(i)) continue;
    Rect box, clip;
    if (!ClientBox(i, box, clip) || !Inside(clip, cx, cy)) continue;
    // The search ends at the first component hit, handler or not, so a label without one blocks a
    // button under it, and the click does not pass to its parent.
    return (k.onClick || k.onMouseDown) ? i : -1;
  }
  return -1;
}
