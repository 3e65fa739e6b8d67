// A contact sheet of every bullet kind and every effect kind the game places, each drawn alone
// on clean surfaces and shown surface by surface beside the field they make together, written
// to contact_sheet.bmp in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "effects/effects.h"
#include "enemies/bullets.h"
#include "platform/image_io.h"
#include "support/test_game.h"

namespace {

constexpr Color kGap = 0x303030;
constexpr Color kLabel = 0xFFFFFF;

struct Sheet {
  Canvas c;
  Sheet(int w, int h) : c(w, h) { c.Fill(kGap); }
  // The part `from` of a surface, at (x, y).
  void Tile(int x, int y, const Canvas& surface, const Rect& from) {
    c.StretchCopy({x, y, x + from.x2 - from.x1, y + from.y2 - from.y1}, surface, from);
  }
  void Label(int x, int y, const std::string& text) {
    c.brush.style = BrushStyle::Clear;
    c.font.size = 9;
    c.font.color = kLabel;
    c.TextOut(x, y, text);
  }
};

void Clear(Game& g) {
  for (Canvas* c : {&g.cg, &g.bak, &g.bak2}) c->Fill(0);
}

// The field as the frame makes it: cg, then bak and bak2 ORed onto it.
Canvas Together(const Game& g) {
  Canvas field = g.cg;
  field.SrcPaint(0, 0, 300, 400, g.bak, 0, 0);
  field.SrcPaint(0, 0, 300, 400, g.bak2, 0, 0);
  return field;
}

bool Lit(const Canvas& c, const Rect& r) {
  for (int y = r.y1; y < r.y2; ++y)
    for (int x = r.x1; x < r.x2; ++x)
      if (c.Pixel(x, y) != 0) return true;
  return false;
}

const int kEffectKinds[] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                            17, 18, 19, 20, 27, 28, 29, 33, 34, 35};

TEST(ContactSheet, EveryBulletAndEffectKindAloneOnItsSurfaces) {
  // Bullets: 6 to a row, each as bak2 | cg | together, cut to 64 x 160 around its path.
  const Rect bulletPart{118, 20, 182, 180};
  const int bw = 64, bh = 160, bulletTile = 3 * bw + 4 * 4, bulletRow = bh + 20;
  // Effects: 2 to a row, each as cg | bak | bak2 | together, cut to 200 x 200 round its anchor.
  const Rect effectPart{50, 100, 250, 300};
  const int ew = 200, eh = 200, effectTile = 4 * ew + 5 * 4, effectRow = eh + 20;
  const int bulletsHeight = 4 * bulletRow;
  Sheet sheet(std::max(6 * bulletTile, 2 * effectTile), bulletsHeight + 12 * effectRow);

  for (int kind = 0; kind < 24; ++kind) {
    TestGame t(7);
    t.P().ShipX = 150;
    t.P().ShipY = 1000;  // out of reach: nothing is hit
    Clear(t.g);
    const int slot = SpawnEnemyBullet(t.g, 150, 40, 90, 10, kind);
    ASSERT_GE(slot, 0);
    te& b = t.s().EnemyBulletTable[static_cast<size_t>(slot)];
    if (kind <= 3 || kind == 8) b.X = 150, b.Y = 90;  // the falling kinds start lower
    b.Age = kind == 15 ? 60 : (kind == 8 ? 1 : 6);
    StepBullet(t.g, slot);
    const int x = (kind % 6) * bulletTile + 4, y = (kind / 6) * bulletRow + 16;
    sheet.Label(x, y - 14, "bullet " + std::to_string(kind) + ": bak2 | cg | field");
    const Canvas field = Together(t.g);
    sheet.Tile(x, y, t.g.bak2, bulletPart);
    sheet.Tile(x + bw + 4, y, t.g.cg, bulletPart);
    sheet.Tile(x + 2 * (bw + 4), y, field, bulletPart);
    EXPECT_EQ(Lit(field, bulletPart), kind != 4) << "bullet " << kind;
  }

  for (size_t i = 0; i < std::size(kEffectKinds); ++i) {
    const int kind = kEffectKinds[i];
    TestGame t(7);
    t.P().ShipX = 200;
    t.P().ShipY = 280;
    const bool text = kind == 4 || kind == 5;
    SpawnEffect(t.g, text ? 80 : 150, 200, kind, "12300p.");
    for (int age = 2; age <= 6; ++age) {  // shown at t = 6
      Clear(t.g);
      if (kind == 12) {  // the zoom needs a picture on cg: a grey grid
        t.g.cg.brush.color = 0x808080;
        for (int gy = 0; gy < 400; gy += 20) t.g.cg.FillRect({0, gy, 300, gy + 2});
      }
      RunEffects(t.g, {});
    }
    const int x = static_cast<int>(i % 2) * effectTile + 4;
    const int y = bulletsHeight + static_cast<int>(i / 2) * effectRow + 16;
    sheet.Label(x, y - 14, "effect " + std::to_string(kind) + " at t = 6: cg | bak | bak2 | field");
    const Canvas field = Together(t.g);
    sheet.Tile(x, y, t.g.cg, effectPart);
    sheet.Tile(x + ew + 4, y, t.g.bak, effectPart);
    sheet.Tile(x + 2 * (ew + 4), y, t.g.bak2, effectPart);
    sheet.Tile(x + 3 * (ew + 4), y, field, effectPart);
    // Every kind the game places shows something at t = 6.
    EXPECT_TRUE(Lit(field, {0, 0, 300, 400})) << "effect " << kind;
  }
  EXPECT_TRUE(SaveBmp(VORMAN_BUILD_DIR "/contact_sheet.bmp", sheet.c));
}

}  // namespace
