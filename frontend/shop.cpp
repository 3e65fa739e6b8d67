// The custom-equipment shop: ten items, four pairs sharing a budget, the prices and "MAX"
// texts of the labels, and Timer2's refresh with the level-up pair's corrections.
#include "frontend/shop.h"

#include <array>
#include <limits>

namespace {

// One upgradeable value: its field, the step of a purchase (negative: the value falls as it
// improves), where purchases end, and the least it may be lowered to by its partner.
struct Stat {
  int32_t tmy::*field;
  int32_t step;
  int32_t end;
  int32_t floor;
  int32_t pairDiv;  // its share of the pair's budget: value / pairDiv, or 20 - value
};

struct ItemRow {
  ShopItem item;
  C::Id label;
  Stat stat;
  const char* name;   // label text before the price
  int64_t priceMul;   // price = priceMul * (value, or 20 - value) + priceAdd
  int64_t priceAdd;
  int partner;        // index into kItems, -1 for none
  int32_t pairLimit;  // the pair is full when the two shares reach it
  const char* question;
};

constexpr int kNone = -1;
constexpr int kMaxHp = 2, kMaxEnergy = 3, kBombs = 4, kBarrier = 5, kLevelUp = 6, kGrace = 7,
              kRate = 8, kStability = 9;

constexpr std::array<ItemRow, 10> kItems = {{
    {ShopItem::ShotSpeed, C::custom_l1, {&tmy::ShotSpeed, 1, 25, 5, 1}, "弾スピード(", 100, 0,
     kNone, 0, ""},
    {ShopItem::Speed, C::custom_l2, {&tmy::Speed, 1, 20, 5, 1}, "スピード(", 1000, -4000, kNone,
     0, ""},
    {ShopItem::MaxHp, C::custom_l3, {&tmy::MaxHp, 1, 9, 1, 1}, "最大HP(", 100, 0, kMaxEnergy, 9,
     "最大MPが 1減少します、よろしいですか?"},
    {ShopItem::MaxEnergy, C::custom_l4, {&tmy::MaxEnergy, 1, 9, 0, 1}, "最大MP(", 120, 0, kMaxHp,
     9, "最大HPが 1減少します、よろしいですか?"},
    {ShopItem::Bombs, C::custom_l5, {&tmy::BombStock, 1, 9, 0, 1}, "ボム(", 200, 200, kBarrier,
     10, "バリア時間が 4減少します、よろしいですか?"},
    {ShopItem::Barrier, C::custom_l12, {&tmy::MaxBarrier, 4, 40, 0, 4}, "バリア時間(", 200, 100,
     kBombs, 10, "ボムが 1減少します、よろしいですか?"},
    {ShopItem::LevelUp, C::custom_l6, {&tmy::LevelUpStep, -1, 1, 20, 0}, "LVUP速度(", 200, 200,
     kGrace, 40, "コンボ猶予時間が 10減少します、よろしいですか?"},
    {ShopItem::ComboGrace, C::custom_l7, {&tmy::ComboGrace, 10, 300, 90, 10}, "コンボ猶予(", 10,
     0, kLevelUp, 40, "LVUP速度が 1減少します、よろしいですか?"},
    {ShopItem::Rate, C::custom_l10, {&tmy::ScoreRate, 1, 10, 1, 1}, "倍率(", 800, 800,
     kStability, 5, "安定性が 1Rank減少します、よろしいですか?"},
    {ShopItem::Stability, C::custom_l8, {&tmy::CatType, 1, 4, 0, 1}, "安定性(", 500, 500, kRate,
     5, "倍率が 1減少します、よろしいですか?"},
}};

constexpr bool InItemOrder() {
  for (size_t i = 0; i < kItems.size(); ++i)
    if (static_cast<size_t>(kItems[i].item) != i) return false;
  return true;
}
static_assert(InItemOrder(), "kItems follows ShopItem");

const ItemRow& Row(ShopItem item) { return kItems[static_cast<size_t>(item)]; }

int32_t Value(const tmy& p, const Stat& s) { return p.*s.field; }

// The value measured the way it improves: rank 20 - L for the level-up step.
int64_t Level(const tmy& p, const Stat& s) {
  const int64_t v = Value(p, s);
  return s.step > 0 ? v : 20 - v;
}

int64_t Share(const tmy& p, const Stat& s) {
  return s.pairDiv > 0 ? Value(p, s) / s.pairDiv : 20 - static_cast<int64_t>(Value(p, s));
}

bool AtEnd(const tmy& p, const Stat& s) {
  return s.step > 0 ? Value(p, s) >= s.end : Value(p, s) <= s.end;
}

bool AtFloor(const tmy& p, const Stat& s) {
  return s.step > 0 ? Value(p, s) <= s.floor : Value(p, s) >= s.floor;
}

bool PairFull(const tmy& p, const ItemRow& r) {
  if (r.partner == kNone) return false;
  return Share(p, r.stat) + Share(p, kItems[r.partner].stat) >= r.pairLimit;
}

bool IsMax(const tmy& p, const ItemRow& r) {
  return AtEnd(p, r.stat) || (PairFull(p, r) && AtFloor(p, kItems[r.partner].stat));
}

int64_t Price(const tmy& p, const ItemRow& r) { return r.priceMul * Level(p, r.stat) + r.priceAdd; }

int32_t Clamp32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

std::string ShopItemText(Game& g, ShopItem item) {
  const ItemRow& r = Row(item);
  if (IsMax(g.P(), r)) return "MAX";
  return r.name + std::to_string(Price(g.P(), r)) + "ark)";
}

void BuyShopItem(Game& g, ShopItem item) {
  tmy& p = g.P();
  const ItemRow& r = Row(item);
  const int64_t price = Price(p, r);
  if (IsMax(p, r) || p.Ark < price) {
    PlaySound(g, 0, "no.wav");
    return;
  }
  if (PairFull(p, r)) {
    if (!g.io || !g.io->Confirm(r.question)) return;
    const Stat& partner = kItems[r.partner].stat;
    p.*partner.field -= partner.step;
  }
  PlaySound(g, 0, "custom.wav");
  p.Ark = Clamp32(p.Ark - price);
  p.*r.stat.field += r.stat.step;
}

void custom_l1MouseDown(Game& g) { BuyShopItem(g, ShopItem::ShotSpeed); }
void custom_l2MouseDown(Game& g) { BuyShopItem(g, ShopItem::Speed); }
void custom_l3MouseDown(Game& g) { BuyShopItem(g, ShopItem::MaxHp); }
void custom_l4MouseDown(Game& g) { BuyShopItem(g, ShopItem::MaxEnergy); }
void custom_l5MouseDown(Game& g) { BuyShopItem(g, ShopItem::Bombs); }
void custom_l12MouseDown(Game& g) { BuyShopItem(g, ShopItem::Barrier); }
void custom_l6MouseDown(Game& g) { BuyShopItem(g, ShopItem::LevelUp); }
void custom_l7MouseDown(Game& g) { BuyShopItem(g, ShopItem::ComboGrace); }
void custom_l10MouseDown(Game& g) { BuyShopItem(g, ShopItem::Rate); }
void custom_l8MouseDown(Game& g) { BuyShopItem(g, ShopItem::Stability); }

void Timer2Timer(Game& g) {
  if (!g[C::start_box2].visible) return;
  tmy& p = g.P();
  for (const ItemRow& r : kItems) g[r.label].caption = ShopItemText(g, r.item);
  g[C::ex_b].visible = p.LevelUpStep <= 10;
  g[C::ex_b2].visible = p.HiScore >= 10000000;
  if (p.LevelUpStep <= 1) {
    p.LevelUpStep = 1;
    p.ComboGrace = 210;
  }
  if (p.ComboGrace >= 300) {
    p.ComboGrace = 300;
    p.LevelUpStep = 10;
  }
  const int64_t e = p.ComboGrace / 10 + 20 - static_cast<int64_t>(p.LevelUpStep);
  if (e > 40) p.ComboGrace = Clamp32(p.ComboGrace - (e - 40) * 10);
}
