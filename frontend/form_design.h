// The window design: every component's name, kind, parent, bounds, look and caption, held as
// one table the way a form resource holds it.
#pragma once
#include <span>

#include "core/form_ids.h"
#include "platform/components.h"

// The named looks of the design; each row of the design table takes one.
enum class Look : uint8_t {
  Plain,         // images, hidden layers
  Frame,         // rounded frame: fill 0x000020, outline 0x0000B5, pen 3
  Moji,          // transparent, white bold "ＭＳ ゴシック" 12 px, word wrap
  Decor,         // background 0x000020, red bold 12 px
  Status,        // background 0x000020, white bold 12 px
  GaugeRed,      // red bar on 0x000066
  GaugeFuchsia,  // fuchsia bar on 0x000066
  BlackPanel,    // black, no bevel
  TitleSmall,    // transparent red 12 px
  TitleBig,      // transparent red 33 px bold italic
  Menu,          // 0x00001C, red 16 px bold italic, centred
  MenuWrap,      // the same, word wrap
  StoryText,     // transparent red 15 px italic, centred, word wrap
  Stretch,       // image stretched to its bounds
  ShopPanel,     // 0x00004D
  ShopTitle,     // transparent red 16 px bold italic
  CatStatus,     // 0x00006C, red 13 px bold italic "ＭＳ ゴシック"
  CatArk,        // 0x00006C, red 16 px bold italic "ＭＳ ゴシック"
  Item,          // 0x00001C, red 13 px bold italic, centred
  ItemBack,      // the same at 16 px
  SubPanel,      // 0x000097, no bevel
};

struct DesignRow {
  C::Id id;
  const char* name;
  CompKind kind;
  int parent;  // a panel's id, or -1 for the form
  int x, y, w, h;
  Look look;
  bool visible;
  const char* caption;
};

// The rows in z-order (the order of C::Id).
std::span<const DesignRow> WindowDesign();
// Gives a component the look of its row.
void ApplyLook(Component& c, Look look);
