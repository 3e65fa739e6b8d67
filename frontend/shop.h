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

void Timer2Timer(Game& g);
