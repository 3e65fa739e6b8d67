// Placeholder until the platform layer is built.
#include "platform/components.h"

int ComponentTable::Find(const std::string& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == name) return static_cast<int>(i);
  return -1;
}
bool ComponentTable::Shown(int i) const {
  while (i >= 0) {
    if (!items_[i].visible) return false;
    i = items_[i].parent;
  }
  return true;
}
void ComponentTable::ClientPos(int i, int& cx, int& cy) const {
  cx = cy = 0;
  while (i >= 0) {
    cx += items_[i].x;
    cy += items_[i].y;
    i = items_[i].parent;
  }
}
void ComponentTable::Render(Canvas&) const {}
int ComponentTable::HitTest(int, int) const { return -1; }
