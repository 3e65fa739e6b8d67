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
  Look::Form& f = out.form;
  f.kind = k.kind;
  f.shown = k.kind != CompKind::Hidden && ui.Shown(i) && ui.ClientBox(i, f.box, f.clip);
  if (!f.shown) f.box = f.clip = {};
  f.color = k.color;
  f.penColor = k.penColor;
  f.foreColor = k.foreColor;
  f.backColor = k.backColor;
  f.transparent = k.transparent;
  f.vcenter = k.vcenter;
  f.wordWrap = k.wordWrap;
  f.rounded = k.rounded;
  f.bevel = k.bevel;
  f.stretch = k.stretch;
  f.align = k.align;
  f.penWidth = k.penWidth;
  f.maxValue = k.maxValue;
  f.progress = k.progress;
  f.picture = f.shown ? PictureOf(k) : nullptr;
  f.stamp = f.picture ? f.picture->Stamp() : 0;
  f.font = k.font;
  out.caption = k.caption;
}

void ClientChanges::AddChanged(const ComponentTable& ui, int i, const Look& was, bool sameForm,
                               std::vector<Rect>& boxes) {
  const Look::Form& f = now_.form;
  // A multi-line label, the score panel, mostly changes a line or two.
  if (sameForm) {
    lines_.clear();
    if (f.shown && ui.ChangedLines(i, was.caption, f.box, f.clip, lines_)) {
      for (const Rect& r : lines_) AddBox(boxes, r);
      return;
    }
  }
  if (was.form.shown) AddBox(boxes, was.form.clip);
  if (f.shown) AddBox(boxes, f.clip);
}

void ClientChanges::Collect(const ComponentTable& ui, std::vector<Rect>& boxes) {
  kept_.resize(ui.size());
  for (size_t i = 0; i < ui.size(); ++i) {
    Look& was = kept_[i];
    Take(ui, static_cast<int>(i), now_);
    const bool sameForm = now_.form == was.form;
    if (sameForm && now_.caption == was.caption) continue;
    AddChanged(ui, static_cast<int>(i), was, sameForm, boxes);
    std::swap(was, now_);
  }
}
