// The force-type and device panels of the shop: their openers, the purchases, the speed down
// and the BACK labels that close both.
#include "frontend/force_devices.h"

#include <algorithm>

namespace {

// One price for the three devices and for the speed-down in Label25MouseDown.
constexpr int32_t kDevicePrice = 10000;
constexpr int32_t kSlowest = 5;

// The position is set again on every opening, so both panels cover the same strip at the foot of
// the shop.
void OpenPanel(Game& g, C::Id panel) {
  PlaySound(g, 0, "1.wav");
  g[panel].x = 0;
  g[panel].y = 280;
  g[panel].visible = true;
}

}  // namespace

void ex_bMouseDown(Game& g) { OpenPanel(g, C::start_box3); }
void ex_b2MouseDown(Game& g) { OpenPanel(g, C::start_box4); }

// BACK of either panel comes here; hiding both saves asking which one is open.
void Label7MouseDown(Game& g) {
  PlaySound(g, 0, "no.wav");
  g[C::start_box3].visible = false;
  g[C::start_box4].visible = false;
}

// Ark equal to the price is enough: 500 Ark buys a 500 Ark type and leaves 0. Choosing the type
// already held is refused before anything is paid.
void BuyForceType(Game& g, int32_t forceType, int32_t price) {
  tmy& p = g.P();
  if (p.ForceType == forceType || p.Ark < price) {
    PlaySound(g, 0, "no.wav");
    return;
  }
  PlaySound(g, 0, "custom.wav");
  p.Ark -= price;
  p.ForceType = forceType;
}

void BuyDevice(Game& g, int32_t device) {
  tmy& p = g.P();
  if (p.Ark < kDevicePrice) {
    PlaySound(g, 0, "no.wav");
    return;
  }
  p.Ark -= kDevicePrice;
  p.Device = device;
}

void Label14MouseDown(Game& g) { BuyForceType(g, 4, 500); }
void Label15MouseDown(Game& g) { BuyForceType(g, 8, 500); }
void Label16MouseDown(Game& g) { BuyForceType(g, 2, 500); }
void Label18MouseDown(Game& g) { BuyForceType(g, 3, 500); }
void Label20MouseDown(Game& g) { BuyForceType(g, 5, 500); }
void Label17MouseDown(Game& g) { BuyForceType(g, 0, 100); }

void Label21MouseDown(Game& g) { BuyDevice(g, 1); }
void Label22MouseDown(Game& g) { BuyDevice(g, 2); }
void Label24MouseDown(Game& g) { BuyDevice(g, 3); }

void Label25MouseDown(Game& g) {
  tmy& p = g.P();
  if (p.Ark < kDevicePrice) {
    PlaySound(g, 0, "no.wav");
    return;
  }
  p.Ark -= kDevicePrice;
  // Raising the value to at least 6 before taking 1 gives the floor: 8 becomes 7, while 5 goes up
  // to 6 and back to 5.
  p.Speed = std::max(p.Speed, kSlowest + 1) - 1;  // one slower, never below 5
  p.ShotSpeed = std::max(p.ShotSpeed, kSlowest + 1) - 1;
}
