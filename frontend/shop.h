// The custom-equipment shop: the ten items, their prices and pairs, and Timer2's refresh.
#pragma once
#include <string>
#include <string_view>

#include "core/game.h"

// The shop's items, one label each.
enum class ShopItem : uint8_t {
  ShotSpeed, Speed, MaxHp, MaxEnergy, Bombs, Barrier, LevelUp, ComboGrace, Rate, Stability
};

// The item's label text: its next price, or "MAX".
std::string ShopItemText(Game& g, ShopItem item);
// A mouse down on the item's label.
void BuyShopItem(Game& g, ShopItem item);

// One mouse-down handler for each item label.
void custom_l1MouseDown(Game& g);   // shot speed
void custom_l2MouseDown(Game& g);   // speed
void custom_l3MouseDown(Game& g);   // max HP
void custom_l4MouseDown(Game& g);   // max MP
void custom_l5MouseDown(Game& g);   // bombs
void custom_l12MouseDown(Game& g);  // barrier time
void custom_l6MouseDown(Game& g);   // level-up speed
void custom_l7MouseDown(Game& g);   // combo grace
void custom_l10MouseDown(Game& g);  // score multiplier
void custom_l8MouseDown(Game& g);   // stability

void Timer2Timer(Game& g);
