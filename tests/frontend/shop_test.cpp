// The shop through its labels: price texts and "MAX", refusals, the pair questions with their
// Yes and No outcomes, the sounds, and Timer2's refresh and corrections.
#include <gtest/gtest.h>

#include <initializer_list>

#include "frontend/shop.h"
#include "support/form_driver.h"

namespace {

using Sound = RecordingServices::Sound;
using Values = std::vector<std::pair<int32_t tmy::*, int32_t>>;

// None queues no answer for the click, so a row with None also expects no question. Yes is queued
// as true and No as false.
enum Answer { None, Yes, No };

// One row is one click on one label. The fields are named by pointers to members, so a row can set
// and check whichever int32_t fields of tmy it needs.
struct ShopCase {
  const char* what;
  Values before;  // on top of the full-reset values; Ark included
  C::Id label;
  Answer answer;
  const char* text;      // the label before the click
  const char* question;  // asked, or nullptr
  const char* sound;     // played, or nullptr
  // Only the fields listed here are compared after the click. One that is left out may change
  // unnoticed, such as Ark in "speed at its end".
  Values after;
  const char* textAfter;  // the label at the next tick, or nullptr
};

// The paired items share a limit, and the rows sit on it or next to it. Max HP + max MP fill up at
// 9, bombs + barrier / 4 at 10 (8 + 8 / 4, or 2 + 32 / 4), and multiplier + stability at 5. For
// level-up the rank is 20 - LevelUpStep, and rank + grace / 10 fill up at 40 (step 10, grace 300:
// 10 + 30). Buying into a full pair asks first and then takes one step off the partner; below the
// limit, as with max HP 3 + MP 0, nothing is asked.
const ShopCase kCases[] = {
    {"fresh save: shot speed for all 500 Ark", {{&tmy::Ark, 500}}, C::custom_l1, None,
     "弾スピード(500ark)", nullptr, "custom.wav", {{&tmy::ShotSpeed, 6}, {&tmy::Ark, 0}},
     "弾スピード(600ark)"},
    {"one Ark short", {{&tmy::Ark, 999}}, C::custom_l2, None, "スピード(1000ark)", nullptr,
     "no.wav", {{&tmy::Speed, 5}, {&tmy::Ark, 999}}, nullptr},
    {"shot speed at its end", {{&tmy::ShotSpeed, 25}, {&tmy::Ark, 99999}}, C::custom_l1, None,
     "MAX", nullptr, "no.wav", {{&tmy::ShotSpeed, 25}, {&tmy::Ark, 99999}}, "MAX"},
    {"speed at its end", {{&tmy::Speed, 20}, {&tmy::Ark, 99999}}, C::custom_l2, None, "MAX",
     nullptr, "no.wav", {{&tmy::Speed, 20}}, nullptr},
    {"max HP 8 + MP 1, Yes", {{&tmy::MaxHp, 8}, {&tmy::MaxEnergy, 1}, {&tmy::Ark, 800}},
     C::custom_l3, Yes, "最大HP(800ark)", "最大MPが 1減少します、よろしいですか?", "custom.wav",
     {{&tmy::MaxHp, 9}, {&tmy::MaxEnergy, 0}, {&tmy::Ark, 0}}, "MAX"},
    {"max HP 8 + MP 1, No", {{&tmy::MaxHp, 8}, {&tmy::MaxEnergy, 1}, {&tmy::Ark, 800}},
     C::custom_l3, No, "最大HP(800ark)", "最大MPが 1減少します、よろしいですか?", nullptr,
     {{&tmy::MaxHp, 8}, {&tmy::MaxEnergy, 1}, {&tmy::Ark, 800}}, "最大HP(800ark)"},
    {"max HP 1 + MP 8: MP is MAX", {{&tmy::MaxHp, 1}, {&tmy::MaxEnergy, 8}, {&tmy::Ark, 9999}},
     C::custom_l4, None, "MAX", nullptr, "no.wav", {{&tmy::MaxEnergy, 8}, {&tmy::Ark, 9999}},
     nullptr},
    {"max HP 3 + MP 0: no question", {{&tmy::MaxHp, 3}, {&tmy::MaxEnergy, 0}, {&tmy::Ark, 300}},
     C::custom_l3, None, "最大HP(300ark)", nullptr, "custom.wav",
     {{&tmy::MaxHp, 4}, {&tmy::MaxEnergy, 0}, {&tmy::Ark, 0}}, nullptr},
    {"max MP 7 + HP 2, Yes", {{&tmy::MaxHp, 2}, {&tmy::MaxEnergy, 7}, {&tmy::Ark, 1000}},
     C::custom_l4, Yes, "最大MP(840ark)", "最大HPが 1減少します、よろしいですか?", "custom.wav",
     {{&tmy::MaxHp, 1}, {&tmy::MaxEnergy, 8}, {&tmy::Ark, 160}}, "MAX"},
    {"max MP at 9", {{&tmy::MaxHp, 0}, {&tmy::MaxEnergy, 9}, {&tmy::Ark, 9999}}, C::custom_l4,
     None, "MAX", nullptr, "no.wav", {{&tmy::MaxEnergy, 9}}, nullptr},
    {"bombs 8 + barrier 8, Yes", {{&tmy::BombStock, 8}, {&tmy::MaxBarrier, 8}, {&tmy::Ark, 2000}},
     C::custom_l5, Yes, "ボム(1800ark)", "バリア時間が 4減少します、よろしいですか?", "custom.wav",
     {{&tmy::BombStock, 9}, {&tmy::MaxBarrier, 4}, {&tmy::Ark, 200}}, "MAX"},
    {"bombs 9", {{&tmy::BombStock, 9}, {&tmy::Ark, 9999}}, C::custom_l5, None, "MAX", nullptr,
     "no.wav", {{&tmy::BombStock, 9}}, nullptr},
    {"barrier 32 + bombs 2, Yes", {{&tmy::BombStock, 2}, {&tmy::MaxBarrier, 32}, {&tmy::Ark, 7000}},
     C::custom_l12, Yes, "バリア時間(6500ark)", "ボムが 1減少します、よろしいですか?",
     "custom.wav", {{&tmy::BombStock, 1}, {&tmy::MaxBarrier, 36}, {&tmy::Ark, 500}},
     "バリア時間(7300ark)"},
    {"barrier 36 + bombs 1 full, bombs 1 left", {{&tmy::BombStock, 1}, {&tmy::MaxBarrier, 36},
     {&tmy::Ark, 0}}, C::custom_l12, None, "バリア時間(7300ark)", nullptr, "no.wav",
     {{&tmy::MaxBarrier, 36}}, nullptr},
    {"barrier 36 + bombs 0: room left", {{&tmy::BombStock, 0}, {&tmy::MaxBarrier, 36},
     {&tmy::Ark, 7300}}, C::custom_l12, None, "バリア時間(7300ark)", nullptr, "custom.wav",
     {{&tmy::MaxBarrier, 40}, {&tmy::Ark, 0}}, "MAX"},
    {"level-up from rank 0", {{&tmy::Ark, 200}}, C::custom_l6, None, "LVUP速度(200ark)", nullptr,
     "custom.wav", {{&tmy::LevelUpStep, 19}, {&tmy::Ark, 0}}, "LVUP速度(400ark)"},
    {"level-up rank 10 + grace 300, Yes",
     {{&tmy::LevelUpStep, 10}, {&tmy::ComboGrace, 300}, {&tmy::Ark, 2200}}, C::custom_l6, Yes,
     "LVUP速度(2200ark)", "コンボ猶予時間が 10減少します、よろしいですか?", "custom.wav",
     {{&tmy::LevelUpStep, 9}, {&tmy::ComboGrace, 290}, {&tmy::Ark, 0}}, nullptr},
    {"level-up rank 19 is the end", {{&tmy::LevelUpStep, 1}, {&tmy::ComboGrace, 90},
     {&tmy::Ark, 99999}}, C::custom_l6, None, "MAX", nullptr, "no.wav",
     {{&tmy::LevelUpStep, 1}}, nullptr},
    {"level-up to rank 19, pair full", {{&tmy::LevelUpStep, 2}, {&tmy::ComboGrace, 220},
     {&tmy::Ark, 99999}}, C::custom_l6, Yes, "LVUP速度(3800ark)",
     "コンボ猶予時間が 10減少します、よろしいですか?", "custom.wav",
     {{&tmy::LevelUpStep, 1}, {&tmy::ComboGrace, 210}}, nullptr},
    {"grace 250 + rank 15, No", {{&tmy::LevelUpStep, 5}, {&tmy::ComboGrace, 250},
     {&tmy::Ark, 9999}}, C::custom_l7, No, "コンボ猶予(2500ark)",
     "LVUP速度が 1減少します、よろしいですか?", nullptr,
     {{&tmy::LevelUpStep, 5}, {&tmy::ComboGrace, 250}, {&tmy::Ark, 9999}}, nullptr},
    {"grace 250 + rank 15, Yes", {{&tmy::LevelUpStep, 5}, {&tmy::ComboGrace, 250},
     {&tmy::Ark, 9999}}, C::custom_l7, Yes, "コンボ猶予(2500ark)",
     "LVUP速度が 1減少します、よろしいですか?", "custom.wav",
     {{&tmy::LevelUpStep, 6}, {&tmy::ComboGrace, 260}, {&tmy::Ark, 7499}}, nullptr},
    {"grace at 300", {{&tmy::LevelUpStep, 10}, {&tmy::ComboGrace, 300}, {&tmy::Ark, 99999}},
     C::custom_l7, None, "MAX", nullptr, "no.wav", {{&tmy::ComboGrace, 300}}, nullptr},
    {"multiplier 4 + stability 1, Yes", {{&tmy::ScoreRate, 4}, {&tmy::CatType, 1},
     {&tmy::Ark, 4000}}, C::custom_l10, Yes, "倍率(4000ark)",
     "安定性が 1Rank減少します、よろしいですか?", "custom.wav",
     {{&tmy::ScoreRate, 5}, {&tmy::CatType, 0}, {&tmy::Ark, 0}}, "MAX"},
    {"multiplier 5 + stability 0", {{&tmy::ScoreRate, 5}, {&tmy::CatType, 0}, {&tmy::Ark, 99999}},
     C::custom_l10, None, "MAX", nullptr, "no.wav", {{&tmy::ScoreRate, 5}}, nullptr},
    {"stability 3 + multiplier 2, Yes", {{&tmy::ScoreRate, 2}, {&tmy::CatType, 3},
     {&tmy::Ark, 2000}}, C::custom_l8, Yes, "安定性(2000ark)",
     "倍率が 1減少します、よろしいですか?", "custom.wav",
     {{&tmy::ScoreRate, 1}, {&tmy::CatType, 4}, {&tmy::Ark, 0}}, "MAX"},
    {"stability 3 + multiplier 1: no question", {{&tmy::ScoreRate, 1}, {&tmy::CatType, 3},
     {&tmy::Ark, 2000}}, C::custom_l8, None, "安定性(2000ark)", nullptr, "custom.wav",
     {{&tmy::CatType, 4}, {&tmy::Ark, 0}}, "MAX"},
    {"stability 0 after a fresh save", {{&tmy::CatType, 0}, {&tmy::ScoreRate, 1}, {&tmy::Ark, 500}},
     C::custom_l8, None, "安定性(500ark)", nullptr, "custom.wav", {{&tmy::CatType, 1}}, nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShopCase. A failure then prints the row's description instead of the raw bytes of the struct.
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.what; }

class ShopCases : public ::testing::TestWithParam<ShopCase> {};

// The order matters: open the shop, set the values, tick to write the label, clear the recorder,
// queue the answer, click. Each row gets its own FormDriver, so nothing carries over from one row
// to the next.
TEST_P(ShopCases, LabelQuestionOutcomeAndSound) {
  const ShopCase& c = GetParam();
  FormDriver f;
  // The labels are refreshed only while the shop is open, so this click has to come before the
  // tick that writes the price.
  ASSERT_TRUE(f.Click(C::Label12));
  for (auto [field, v] : c.before) f.P().*field = v;
  // This tick also applies the corrections to the level-up pair, so a row off its limit changes
  // before the click. With step 1 and grace 90 the grace is already 210 when custom_l6 is clicked.
  f.Tick();
  EXPECT_EQ(f[c.label].caption, c.text);
  // Opening the shop plays a sound of its own, which would otherwise show up in the list compared
  // below.
  f.io.Clear();
  // The question is asked and answered inside Click, so the answer must be waiting before it.
  if (c.answer != None) f.io.answers.push_back(c.answer == Yes);
  ASSERT_TRUE(f.Click(c.label));
  // A null question becomes an empty list, so a question that was not expected fails the row too.
  EXPECT_EQ(f.io.questions,
            c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
  // The whole list is compared: a second sound fails, and so does any sound after No, where the
  // row has nullptr.
  EXPECT_EQ(f.io.sounds, (c.sound ? std::vector<Sound>{{0, c.sound}} : std::vector<Sound>{}));
  for (auto [field, v] : c.after) EXPECT_EQ(f.P().*field, v);
  if (c.textAfter) {
    f.Tick();
    EXPECT_EQ(f[c.label].caption, c.textAfter);
  }
}

// Test names may hold only letters, digits and underscores, which rules out the descriptions in
// the rows. The index is used instead, counted from 0: case4 is the fifth row, and a row inserted
// above it shifts the number.
INSTANTIATE_TEST_SUITE_P(Shop, ShopCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ShopTimer, ReplacesTheDesignCaptionsAtTheFirstTick) {
  FormDriver f;
  EXPECT_EQ(f[C::custom_l1].caption, "弾スピードUP(1000ark)");
  f.Tick();
  EXPECT_EQ(f[C::custom_l1].caption, "弾スピードUP(1000ark)");  // shop closed: nothing
  ASSERT_TRUE(f.Click(C::Label12));
  f.Tick();
  const std::pair<C::Id, const char*> fresh[] = {
      {C::custom_l1, "弾スピード(500ark)"}, {C::custom_l2, "スピード(1000ark)"},
      {C::custom_l3, "最大HP(100ark)"},      {C::custom_l4, "最大MP(120ark)"},
      {C::custom_l5, "ボム(200ark)"},        {C::custom_l12, "バリア時間(100ark)"},
      {C::custom_l6, "LVUP速度(200ark)"},    {C::custom_l7, "コンボ猶予(1500ark)"},
      {C::custom_l10, "倍率(1600ark)"},      {C::custom_l8, "安定性(1000ark)"}};
  for (auto [id, text] : fresh) EXPECT_EQ(f[id].caption, text) << f[id].name;
}

// The limit is (20 - step) + grace / 10 = 40. Step 3 with grace 250 gives 17 + 25 = 42, and grace
// 230 brings it back to 40. The ends also pull the partner up: step 1 with grace 150 is only 19 +
// 15 = 34, yet grace becomes 210, since 19 + 21 = 40.
TEST(ShopTimer, CorrectionsKeepTheLevelUpPairOnItsLimit) {
  struct Case {
    int32_t step, grace, stepAfter, graceAfter;
  };
  const Case cases[] = {
      {1, 150, 1, 210},   // rank 19 takes grace 210
      {0, 90, 1, 210},    // below 1 too
      {20, 300, 10, 300}, // grace 300 takes rank 10
      {15, 310, 10, 300},
      {3, 250, 3, 230},   // 25 + 17 = 42: two steps of grace off
      {10, 290, 10, 290}, // 29 + 10 = 39: left alone
  };
  for (const Case& c : cases) {
    // A new form for each row keeps one correction from feeding the next.
    FormDriver f;
    ASSERT_TRUE(f.Click(C::Label12));
    f.P().LevelUpStep = c.step;
    f.P().ComboGrace = c.grace;
    f.Tick();
    EXPECT_EQ(f.P().LevelUpStep, c.stepAfter) << c.step << "/" << c.grace;
    EXPECT_EQ(f.P().ComboGrace, c.graceAfter) << c.step << "/" << c.grace;
  }
}

// Both purchases start with room in the pair, so no answer is queued: step 2 with grace 90 is 18 +
// 9 = 27, and step 20 with grace 290 is 0 + 29. The purchase moves the bought item to its end, and
// the tick after it brings the partner to the matching value.
TEST(ShopTimer, BuyingToTheEndsSnapsThePartner) {
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label12));
  // Must cover both purchases, as Ark is not set again: 3800 for the last level-up step, then 2900
  // for the grace.
  f.P().Ark = 100000;
  f.P().LevelUpStep = 2;
  f.P().ComboGrace = 90;
  ASSERT_TRUE(f.Click(C::custom_l6));
  f.Tick();
  EXPECT_EQ(f.P().LevelUpStep, 1);
  EXPECT_EQ(f.P().ComboGrace, 210);

  f.P().LevelUpStep = 20;
  f.P().ComboGrace = 290;
  ASSERT_TRUE(f.Click(C::custom_l7));
  f.Tick();
  EXPECT_EQ(f.P().ComboGrace, 300);
  EXPECT_EQ(f.P().LevelUpStep, 10);
}

// Rows two and three differ only in the step, and only ex_b changes. Rows one and three differ
// only in the hi-score, and only ex_b2 changes. One form serves all the rows, so the last one also
// shows ex_b being hidden again after it was visible.
TEST(ShopTimer, OpenersFollowRankAndHiScore) {
  FormDriver f;
  ASSERT_TRUE(f.Click(C::Label12));
  struct Case {
    int32_t step, hi;
    bool ex, ex2;
  };
  const Case cases[] = {{11, 9999999, false, false}, {10, 10000000, true, true},
                        {11, 10000000, false, true}};
  for (const Case& c : cases) {
    f.P().LevelUpStep = c.step;
    f.P().HiScore = c.hi;
    f.Tick();
    EXPECT_EQ(f.Shown(C::ex_b), c.ex) << c.step;
    EXPECT_EQ(f.Shown(C::ex_b2), c.ex2) << c.hi;
  }
}

// Each item label's own handler buys that label's item, and only it.
TEST(ShopHandlers, EachBuysItsLabelsItem) {
  // The handlers are called directly, without a click on a label and without opening the shop.
  struct Case {
    void (*handler)(Game&);
    int32_t tmy::*field;
  };
  const Case cases[] = {
      {custom_l1MouseDown, &tmy::ShotSpeed},  {custom_l2MouseDown, &tmy::Speed},
      {custom_l3MouseDown, &tmy::MaxHp},      {custom_l4MouseDown, &tmy::MaxEnergy},
      {custom_l5MouseDown, &tmy::BombStock},  {custom_l12MouseDown, &tmy::MaxBarrier},
      {custom_l6MouseDown, &tmy::LevelUpStep}, {custom_l7MouseDown, &tmy::ComboGrace},
      {custom_l10MouseDown, &tmy::ScoreRate}, {custom_l8MouseDown, &tmy::CatType},
  };
  for (const Case& c : cases) {
    FormDriver f;
    tmy& p = f.P();
    p.MaxHp = p.MaxEnergy = p.BombStock = 1;  // no pair is full: no question asked
    p.MaxBarrier = 0;
    p.Ark = 99999;
    // This has to be a copy: p refers to the live state, which the handler is about to change.
    const tmy before = p;
    c.handler(f.g);
    // Exactly one purchase sound, so neither a refusal nor a second purchase gets through.
    EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{0, "custom.wav"}}));
    // All ten fields are checked for each handler, so one that buys a neighbour's item, or takes
    // from its partner, fails. The bought field is tested for being different, not larger, because
    // LevelUpStep goes down when it is bought.
    for (const Case& other : cases)
      if (other.field == c.field) EXPECT_NE(p.*other.field, before.*other.field);
      else EXPECT_EQ(p.*other.field, before.*other.field);
    // Only that something was paid; the exact prices are covered by the rows of kCases.
    EXPECT_LT(p.Ark, before.Ark);
  }
}

}  // namespace
