// The game's texts in the real fonts fit the places the window gives them: the HUD labels at
// the largest values a long game reaches, the tally lines in the field from x 10, and the
// decorations and shop captions in their labels.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/form_design.h"
#include "scoring/hud.h"
#include "stages/tally.h"
#include "support/form_driver.h"

namespace {

// The widest line of a caption (lines break at a carriage return) in a font.
int WidestLine(Canvas& c, std::string_view caption) {
  int widest = 0;
  for (size_t i = 0; i <= caption.size();) {
    size_t j = caption.find('\r', i);
    if (j == std::string_view::npos) j = caption.size();
    widest = std::max(widest, c.TextWidth(caption.substr(i, j - i)));
    i = j + 1;
  }
  return widest;
}

int Lines(std::string_view caption) {
  return 1 + static_cast<int>(std::count(caption.begin(), caption.end(), '\r'));
}

// Every line of a label's caption fits its width, and all its lines its height.
void ExpectFits(const Component& k) {
  Canvas probe(1, 1);
  probe.font = k.font;
  ASSERT_GT(probe.TextHeight("A"), 0) << "no font";
  EXPECT_LE(WidestLine(probe, k.caption), k.w) << k.name << ": \"" << k.caption << "\"";
  EXPECT_LE(Lines(k.caption) * probe.TextHeight(k.caption), k.h) << k.name << ": \"" << k.caption << "\"";
}

struct Hud {
  const char* what;
  bool extra;
};

TEST(TextFit, HudLabelsAtTheLargestValuesOfALongGame) {
  for (const Hud& c : {Hud{"normal stages", false}, Hud{"extra stage", true}}) {
    SCOPED_TRACE(c.what);
    FormDriver d;
    tmy& p = d.P();
    p.Score = p.HiScore = p.ExHiScore = 99999999;
    p.Ark = 999999;
    p.ShotsFired = 999;
    p.MaxHp = p.ShipHp = 9;
    p.StageIndex = 6;
    p.StageDistance = 1079;
    p.ScoreRate = 25;
    p.Level = 99;
    p.Exp = 99999;
    p.LevelUpStep = 1000;
    d.s().ExtraStageMode = c.extra;
    d.s().Combo = d.s().StageMaxCombo = 9999;
    d.s().LevelBonus = 99;
    d.s().ComboTimer = d.s().LevelBonusTimer = 100;
    RefreshHud(d.g);
    for (C::Id id : {C::state_l, C::state_l2, C::combo_l2, C::lv_l2, C::lv_bonus_l}) ExpectFits(d[id]);
  }
}

TEST(TextFit, TallyLinesFitTheFieldFromX10) {
  for (bool extra : {false, true}) {
    SCOPED_TRACE(extra ? "extra stage" : "normal stages");
    TestGame t;
    t.s().ExtraStageMode = extra;
    t.P().StageDistance = 1079;
    t.P().ShotsFired = 999;
    t.P().ShipHp = 9;
    t.P().Misses = 0;
    t.s().StageMaxCombo = 9999;
    TallyLines lines;
    CollectTallyLines(t.g, lines);
    ASSERT_EQ(lines.count, 6);
    // The text layer's style of the frame: size 12, bold italic.
    Canvas bak(300, 400);
    bak.font.size = 12;
    bak.font.style = fsBold | fsItalic;
    for (int i = 0; i < lines.count; ++i)
      EXPECT_LE(10 + bak.TextWidth(lines.line[i].text.view()), 300) << lines.line[i].text.view();
  }
}

TEST(TextFit, DecorationsAndShopCaptionsFitTheirLabels) {
  const std::string_view kDecorations[] = {"Label9", "Label8", "Label6"};
  for (const DesignRow& row : WindowDesign()) {
    if (row.kind != CompKind::Label || row.w == 0 || !*row.caption) continue;
    Component k;
    k.name = row.name;
    k.w = row.w;
    k.h = row.h;
    k.caption = row.caption;
    ApplyLook(k, row.look);
    if (k.wordWrap) continue;  // wrapped captions break to fit
    ExpectFits(k);
  }
  // The decorations fill their labels: no more than a few characters' room is left.
  for (const DesignRow& row : WindowDesign())
    for (std::string_view name : kDecorations)
      if (name == row.name) {
        Component k;
        ApplyLook(k, row.look);
        Canvas probe(1, 1);
        probe.font = k.font;
        EXPECT_GE(probe.TextWidth(row.caption), row.w * 3 / 4) << row.name;
      }
}

TEST(TextFit, ShopCaptionsWithPricesFitTheirLabels) {
  FormDriver d;
  d.P().Ark = 999999;
  ASSERT_TRUE(d.Click(C::Label12));  // CUSTOM opens the shop
  d.Run(100);                        // Timer2 writes the prices
  for (C::Id id : {C::cat_l, C::cat_l2, C::custom_l1, C::custom_l2, C::custom_l7, C::custom_l8,
                   C::custom_l3, C::custom_l4, C::custom_l6, C::custom_l10, C::custom_l5,
                   C::custom_l12})
    ExpectFits(d[id]);
}

}  // namespace
