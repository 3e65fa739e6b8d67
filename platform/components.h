// The window's components (label, panel, image, shape, gauge, button) as plain records in one
// table, drawn in z-order into the client picture and hit-tested for the mouse.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

enum class CompKind : uint8_t { Label, Panel, Image, Shape, Gauge, Button, Hidden /* timers, players */ };
enum class Align : uint8_t { Left, Center, Right };

struct Component {
  std::string name;
  CompKind kind = CompKind::Hidden;
  int parent = -1;  // index of the parent panel, -1 for the form
  int x = 0, y = 0, w = 0, h = 0;  // bounds inside the parent
  bool visible = true;

  // Look.
  Color color = 0x000000;     // background (label, panel), fill (shape)
  bool transparent = false;   // label without background
  FontState font;             // face, height, style, colour
  Align align = Align::Left;
  bool vcenter = false;
  bool wordWrap = false;
  bool autoSize = false;      // label sized to its caption
  Color penColor = 0x000000;  // shape outline
  int penWidth = 1;
  bool rounded = false;       // shape: rounded rectangle
  bool bevel = false;         // panel

  std::string caption;  // label, button; a carriage return breaks the line

  // Image: shows *view when set (the game's own surfaces), else picture.
  Canvas picture;
  const Canvas* view = nullptr;
  bool stretch = false;

  // Gauge.
  int maxValue = 100;
  int progress = 0;
  Color foreColor = 0x0000FF;
  Color backColor = 0x000066;

  std::function<void()> onClick;
  std::function<void()> onMouseDown;
};

// The lines a word-wrapped caption breaks into at `width` in the canvas's current font: at
// spaces between Latin words, between Japanese characters by the usual line-breaking rules.
std::vector<std::string_view> WrappedLines(const Canvas& c, std::string_view caption, int width);

class ComponentTable {
 public:
  explicit ComponentTable(size_t count = 0) : items_(count) {}
  Component& operator[](size_t i) { return items_[i]; }
  const Component& operator[](size_t i) const { return items_[i]; }
  size_t size() const { return items_.size(); }
  void Resize(size_t n) { items_.resize(n); }
  int Find(const std::string& name) const;  // -1 when absent

  // Visible on screen: itself and every parent visible.
  bool Shown(int i) const;
  // Client position of a component's top-left corner.
  void ClientPos(int i, int& cx, int& cy) const;
  // Size on screen: the bounds, or for an auto-sized label the size of its caption.
  void Size(int i, int& w, int& h) const;
  // Client rectangle of a component and the part of it its parent panels let show;
  // false when nothing shows.
  bool ClientBox(int i, Rect& box, Rect& clip) const;
  // For a label of unwrapped lines whose caption was `before` and whose look is otherwise the
  // same: appends to `out` the client rows of each line that differs (inside `clip`, widened by
  // half a line for ink past the line's own rows). False, with nothing appended, when the lines
  // cannot be told apart so: wrapped or vertically centred captions, or another count of lines.
  bool ChangedLines(int i, std::string_view before, const Rect& box, const Rect& clip,
                    std::vector<Rect>& out) const;
  // Draws every shown component from index `from` on, in table order (later covers earlier),
  // into `out`.
  void Render(Canvas& out, size_t from = 0) const;
  // The last shown component that paints every pixel of the client box `box` (a panel, or an
  // opaque image whose picture fills its bounds), or -1: what lies under it does not show.
  int Covering(const Rect& box) const;
  // The mouse goes to the topmost shown component under the client point, as on the original
  // toolkit: its index when it has a mouse handler, else -1 (a panel or a picture above keeps
  // the click from what lies beneath it).
  int HitTest(int cx, int cy) const;

 private:
  Canvas& Probe() const;  // a surface to measure captions with

  std::vector<Component> items_;
  mutable Canvas probe_;
};
