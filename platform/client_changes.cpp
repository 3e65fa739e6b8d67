// The boxes of the client picture to draw again: components whose look changed since the last
// paint, compared field by field; a shown image by its picture's stamp.
#include "platform/client_changes.h"

#include <algorithm>

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Adds r to boxes, merging it with every box it overlaps, so no pixel is drawn twice.
void AddBox(std::vector<Rect>& boxes, Rect r) {
  for (size_t i = 0; i < boxes.size();) {
    if (!Overlap(boxes[i], r)) {
      ++i;
      continue;
    }
    r = {std::min(r.x1, boxes[i].x1), std::min(r.y1, boxes[i].y1), std::max(r.x2, boxes[i].x2),
         std::max(r.y2, boxes[i].y2)};
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;  // the grown box may overlap one passed already
  }
  boxes.push_back(r);
}

const Canvas* PictureOf(const Component& k) {
  if (k.kind != CompKind::Image) return nullptr;
  return k.view ? k.view : &k.picture;
}

}  // namespace

void ClientChanges::Take(const ComponentTable& ui, int i, Look& out) const {
  const Component& k = ui[i];
  out.kind = k.kind;
  out.shown = k.kind != CompKind::Hidden && ui.Shown(i) && ui.ClientBox(i, out.box, out.clip);
  if (!out.shown) out.box = out.clip = {};
  out.color = k.color;
  out.penColor = k.penColor;
  out.foreColor = k.foreColor;
  out.backColor = k.backColor;
  out.transparent = k.transparent;
  out.vcenter = k.vcenter;
  out.wordWrap = k.wordWrap;
  out.rounded = k.rounded;
  out.bevel = k.bevel;
  out.stretch = k.stretch;
  out.align = k.align;
  out.penWidth = k.penWidth;
  out.maxValue = k.maxValue;
  out.progress = k.progress;
  out.picture = out.shown ? PictureOf(k) : nullptr;
  out.stamp = out.picture ? out.picture->Stamp() : 0;
  out.font = k.font;
  out.caption = k.caption;
}

void ClientChanges::Collect(const ComponentTable& ui, std::vector<Rect>& boxes) {
  kept_.resize(ui.size());
  for (size_t i = 0; i < ui.size(); ++i) {
    Look& was = kept_[i];
    Take(ui, static_cast<int>(i), now_);
    if (now_ == was) continue;
    if (was.shown) AddBox(boxes, was.clip);
    if (now_.shown) AddBox(boxes, now_.clip);
    std::swap(was, now_);
  }
}
