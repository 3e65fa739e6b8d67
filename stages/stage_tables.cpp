// The stage scripts as data: the seven stages, the extra stage and the ending roll, row by row.
#include "stages/stage_tables.h"

namespace stage {
namespace {

// Constant rows that RunStageScript tests against the current distance, acting on those that fire.
// Rows may overlap; they act in table order, which is also the order of their random draws. An
// Every row follows FrameCounter, not the distance, so where it acts depends on how the two
// counters stand to each other; the examples here take them as equal. Outside the roll's held end,
// distances below 1000 pass one per frame, so a Once or Boss row acts a single time.
constexpr Row kStage0[] = {
    Every(1, 50, 10, {Rnd(0)}),
    Chance(101, 170, 10, {Rnd(6)}),
    Every(201, 300, 15, {X(30, 15)}),
    Every(301, 400, 10, {Rnd(37)}),
    Every(401, 500, 50, {Rnd(25)}),
    Every(501, 600, 20, {X(270, 15)}),
    Every(611, 700, 3, {X(30, 1), X(270, 1)}),
    Once(750, {X(100, 33), X(200, 33)}),
    Every(701, 800, 50, {Rnd(25)}),
    Every(801, 900, 50, {X(30, 22), X(270, 22)}),
    Boss(4),
};

// From 51 to 100 two rows run side by side. The one with period 60 acts once, at distance 60; the
// chance row makes 50 draws at 1 in 10, about five spawns.
constexpr Row kStage1[] = {
    Every(1, 25, 10, {X(30, 38), X(262, 38)}),
    Every(26, 50, 10, {Rnd(38)}),
    Every(51, 100, 60, {X(150, 26)}),
    Chance(51, 100, 10, {Rnd(0)}),
    Every(111, 200, 50, {Rnd(26)}),
    Chance(111, 200, 10, {Rnd(6)}),
    Every(211, 300, 30, {X(50, 39), X(250, 39)}),
    Chance(301, 400, 20, {Rnd(20)}),
    Every(401, 500, 40, {X(30, 16)}),
    Every(501, 600, 40, {X(270, 16)}),
    Every(601, 800, 10, {X(150, 2)}),
    Once(700, {X(50, 34), X(250, 34)}),
    Every(801, 930, 40, {X(30, 22), X(270, 22)}),
    Boss(5),
};

// D and MirrorD place a pair at x = distance and x = 300 - distance. The two meet at 150 and then
// spread: 180 and 120 at distance 180, 240 and 60 at distance 240.
constexpr Row kStage2[] = {
    Every(1, 99, 5, {Rnd(0)}),
    Every(100, 150, 50, {D(27), MirrorD(27)}),
    Every(151, 250, 30, {D(39), MirrorD(39)}),
    Every(251, 399, 50, {Rnd(25)}),
    Every(401, 500, 50, {X(100, 18), X(200, 18), X(150, 33)}),
    Every(501, 600, 20, {X(50, 15), X(250, 15)}),
    Every(601, 700, 20, {X(50, 2), X(100, 2), X(150, 2), X(200, 2), X(250, 2)}),
    Every(701, 800, 10, {X(50, 40), X(250, 40)}),
    Every(801, 900, 10, {X(50, 17), X(250, 17)}),
    Chance(801, 900, 10, {Rnd(30)}),
    Boss(3),
};

// From 451 to 600 the period-30 row also acts whenever the period-60 row does, as at 480. Between
// 601 and 650 nothing spawns.
constexpr Row kStage3[] = {
    Chance(1, 50, 10, {Rnd(15)}),
    Every(51, 150, 20, {X(30, 20), X(270, 20)}),
    Every(151, 220, 5, {Rnd(16)}),
    Every(221, 300, 5, {Rnd(38)}),
    Every(301, 450, 30, {Rnd(26)}),
    Every(301, 450, 70, {Rnd(34)}),
    Every(451, 600, 60, {X(30, 19)}),
    Every(451, 600, 30, {X(250, 15)}),
    Every(651, 720, 40, {Rnd(22)}),
    Every(721, 800, 40, {Rnd(41)}),
    Every(801, 930, 10, {Rnd(6)}),
    Boss(8),
};

// The row from 501 to 600 acts 20 times with five spawns, 100 in all. Five is what Spawns can
// hold; a sixth would index past its array and the constexpr table would not compile.
constexpr Row kStage4[] = {
    Every(1, 100, 10, {Rnd(29)}),
    Every(101, 150, 10, {X(50, 39), X(250, 39)}),
    Every(151, 300, 50, {Rnd(19)}),
    Every(301, 400, 20, {X(100, 40), X(200, 40)}),
    Every(401, 500, 10, {X(50, 27), X(250, 27)}),
    Every(501, 600, 5, {X(50, 6), X(100, 20), X(150, 20), X(200, 20), X(250, 6)}),
    Every(601, 700, 20, {X(50, 38), X(250, 38)}),
    EveryAt(701, 760, 50, 2, {Rnd200(21)}),
    Every(761, 840, 20, {X(100, 37), X(200, 37)}),
    Every(841, 920, 30, {Rnd200(28)}),
    Boss(13),
};

// EveryAt shifts the beat by its remainder: period 50 with 11, from 211 to 280, acts at 211 and
// 261, where Every would act at 250.
constexpr Row kStage5[] = {
    Every(10, 110, 5, {X(50, 1), X(100, 1), X(150, 1), X(200, 1), X(250, 1)}),
    Every(111, 200, 30, {X(50, 6), X(100, 6), X(150, 6), X(200, 6), X(250, 6)}),
    EveryAt(211, 280, 50, 11, {X(150, 28)}),
    Every(291, 380, 10, {X(50, 40), X(250, 40)}),
    Every(381, 400, 20, {X(50, 41), X(250, 41)}),
    EveryAt(401, 460, 50, 1, {X(50, 25), X(100, 25), X(150, 25), X(200, 25), X(250, 25)}),
    Every(501, 560, 20, {X(50, 11), X(100, 11), X(150, 11), X(200, 11), X(250, 11)}),
    Every(601, 750, 40, {X(50, 12), X(100, 12), X(150, 12), X(200, 12), X(250, 12)}),
    EveryAt(751, 850, 50, 1, {X(50, 27), X(250, 27)}),
    Every(751, 850, 10, {Rnd(15)}),
    Every(851, 920, 10, {X(50, 29), X(100, 29), X(150, 29), X(200, 29), X(250, 29)}),
    Boss(14),
};

// The row from 450 to 460 is shorter than its period of 50: it acts at 451 with equal counters and
// may not act at all with others. The sweep at 950 clears leftover enemies before the boss arrives
// at 999.
constexpr Row kStage6[] = {
    Every(10, 50, 10, {X(50, 41), X(250, 41)}),
    Every(51, 110, 10, {Rnd(30)}),
    Every(151, 200, 30, {X(50, 21), X(250, 21)}),
    EveryAt(211, 270, 60, 11, {X(200, 31)}),
    Every(211, 270, 20, {Rnd(15)}),
    EveryAt(351, 380, 50, 1, {X(50, 28), X(100, 33), X(150, 34), X(250, 28)}),
    EveryAt(450, 460, 50, 1, {X(100, 31), X(200, 31)}),
    Every(461, 600, 20, {X(50, 38), X(250, 38)}),
    Every(461, 600, 10, {Rnd(15)}),
    Every(601, 750, 10, {X(50, 30), X(100, 30), X(150, 30), X(200, 30), X(250, 30)}),
    EveryAt(751, 800, 50, 1, {X(50, 34), X(250, 34), X(100, 34), X(200, 34)}),
    Every(851, 900, 40, {X(50, 28), X(100, 30), X(150, 30), X(200, 30), X(250, 28)}),
    Sweep(950),
    Boss(32),
};

// The credit lines of the ending roll.
constexpr std::string_view kPlanner = "企画　　　　　　赤猫みそ太郎";
constexpr std::string_view kProgramAndGraphics = "プログラム・グラフィック　三毛野ヴォル";
constexpr std::string_view kPlayer = "テストプレイ　　たま号乗組員一同";
constexpr std::string_view kSpecialThanks = "スペシャルサンクス　月見だんご";
// The full-width spaces take the place of a heading, so this line reads as a continuation of the
// one before.
constexpr std::string_view kSecondThanks = "　　　　　　　　　　かつおぶし工房";
constexpr std::string_view kAllPlayers = "　　　　　　　　　　遊んでくれたあなた";
constexpr std::string_view kProducer = "プロデュース　　ねこ船団赤星組";

// Cast names share a distance with their enemies, and a sweep stands at an earlier distance than
// the group that follows, so it cannot remove the newcomers. The closing Hold sets 998, the next
// frame counts 999 and Hold sets 998 again, so the distance stays short of the wait at 1000 and
// the tally at 1010.
constexpr Row kEndingRoll[] = {
    Every(10, 99, 50, {X(10, 1)}),
    Text(11, "STAFF"),
    Text(51, kPlanner),
    Sweep(100),
    Every(101, 150, 50, {X(50, 2), X(250, 2)}),
    Text(101, kProgramAndGraphics),
    Text(150, kPlayer),
    EveryAt(151, 200, 50, 11, {X(50, 34), X(250, 34)}),
    Text(200, kSpecialThanks),
    Sweep(201),
    EveryAt(202, 250, 50, 2, {X(100, 33), X(200, 33)}),
    Text(250, kSecondThanks),
    EveryAt(251, 300, 50, 1, {X(100, 31), X(200, 31)}),
    Text(300, kAllPlayers),
    Sweep(301),
    Once(302, {X(50, 28), X(250, 28)}),
    Sweep(450),
    Text(451, "cast"),
    Once(500, {X(50, 15), X(250, 15)}),
    Text(500, "misozuke"),
    Once(550, {X(100, 26), X(200, 26)}),
    Text(550, "green child"),
    Sweep(599),
    Once(600, {X(50, 33), X(250, 33)}),
    Text(600, "ryousangata hajimerobo kai"),
    Once(650, {X(130, 25), X(180, 25)}),
    Text(650, "bokan yulius"),
    Sweep(699),
    Once(700, {X(150, 13)}),
    Text(700, "mother computer"),
    Once(750, {X(50, 6), X(250, 6)}),
    Text(750, "black cats"),
    Sweep(799),
    Once(800, {X(150, 32)}),
    Text(800, "last earth"),
    Text(900, kProducer),
    Hold(998, 999),
};

// The TwoD pair closes in by two pixels per distance on each side: x is 40 and 260 at distance 20,
// 80 and 220 at 40.
constexpr Row kExtra[] = {
    Every(10, 50, 20, {TwoD(41), MirrorTwoD(41)}),
    Every(51, 110, 10, {Rnd(30)}),
    Every(151, 200, 10, {X(50, 37), X(250, 37)}),
    EveryAt(211, 270, 60, 11, {X(200, 31)}),
    Every(211, 270, 20, {Rnd(15)}),
    EveryAt(351, 380, 15, 1, {X(90, 39), X(210, 39)}),
    EveryAt(450, 460, 50, 1, {X(100, 25), X(200, 25)}),
    Every(461, 550, 50, {X(50, 27), X(250, 27)}),
    Every(461, 550, 10, {Rnd(15)}),
    Every(551, 600, 20, {X(100, 26), X(200, 26)}),
    Once(701, {X(50, 38), X(250, 38)}),
    Every(802, 900, 10, {X(50, 1), X(250, 1), X(100, 1), X(200, 1)}),
    Sweep(950),
    Boss(46),
};

// The position is the StageIndex, so reordering or inserting a script changes which stage plays
// it.
constexpr std::span<const Row> kNormal[] = {kStage0, kStage1, kStage2, kStage3,
                                            kStage4, kStage5, kStage6, kEndingRoll};

}  // namespace

// An index outside the table gives an empty span, and the script then runs no rows.
std::span<const Row> NormalStage(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(std::size(kNormal))) return {};
  return kNormal[index];
}

std::span<const Row> ExtraStage() { return kExtra; }

}  // namespace stage
