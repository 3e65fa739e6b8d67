// What each component shows, kept from one paint of the client picture to the next, so a paint
// draws again only the boxes where a component's look changed: its place, visibility, colours,
// caption, font, progress, or its picture (another one, or a write to it).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/components.h"

class ClientChanges {
 public:
  // Appends to `boxes` the client boxes that changed since the last call, without overlaps:
  // where a changed component showed before and where it shows now. The first call finds every
  // shown component changed.
  void Collect(const ComponentTable& ui, std::vector<Rect>& boxes);

 private:
  // Everything a component's drawing depends on: its caption, and all the rest.
  struct Look {
    struct Form {
      bool shown = false;
      Rect box, clip;
      CompKind kind = CompKind::Hidden;
      Color color = 0, penColor = 0, foreColor = 0, backColor = 0;
      bool transparent = false, vcenter = false, wordWrap = false, rounded = false;
      bool bevel = false, stretch = false;
      Align align = Align::Left;
      int penWidth = 0, maxValue = 0, progress = 0;
      const Canvas* picture = nullptr;  // a shown image's, with its stamp
      uint64_t stamp = 0;
      FontState font;
      bool operator==(const Form&) const = default;
    } form;
    std::string caption;
  };
  void Take(const ComponentTable& ui, int i, Look& out) const;
  // Adds the boxes a changed component draws again: where it showed and where it shows, or
  // only the changed lines of a label whose caption alone changed (`sameForm`).
  void AddChanged(const ComponentTable& ui, int i, const Look& was, bool sameForm,
                  std::vector<Rect>& boxes);

  std::vector<Look> kept_;
  Look now_;                 // scratch, so its caption keeps its room between calls
  std::vector<Rect> lines_;  // scratch: a label's changed lines
};
