// The ordinary enemy kinds: each kind's script by age, with its movement table and the
// bullet patterns it fires. Bosses have their own scripts.
#include "enemies/kinds.h"

#include "enemies/aiming.h"
#include "enemies/moves.h"

namespace {

// Moves one enemy slot for one frame and fires its bullets, with Kind choosing the script. A
// typical script advances Age, hands the new value to ApplyMove with its table, then tests it
// against firing windows, so shots leave from the moved position. Several tables leave gaps in
// which the enemy hovers, and volleys are timed to those gaps, so a table and its script must
// change together. Looping scripts set Age back to 1, since 0 marks a free slot. Bullet angle 90
// points straight down.
constexpr int16_t kFirst = INT16_MIN;  // "up to" rows start here

// --- movement tables ---------------------------------------------------------------------

constexpr Move kKind1[] = {{kFirst, 40, 5, 0, 0}, {41, 70, -2, 1, 0}, {71, 999, 5, 0, 0}};
constexpr Move kKind7[] = {{kFirst, 20, 4, 0, 0}, {21, 80, 0, 1, 0},   {81, 100, 2, 0, 0},
                           {101, 130, 0, -1, 0},  {131, 999, 4, 0, 0}};
constexpr Move kKind11[] = {{kFirst, 40, 2, 0, 0}, {41, 70, -1, 1, 0}, {71, 999, 4, -1, 0}};
// Ages 21 to 40 and 101 to 130 have no row, so the enemy hangs still there.
constexpr Move kKind12[] = {{kFirst, 20, 3, 0, 0}, {41, 70, 0, 1, 0},    {71, 100, 0, -1, 0},
                            {131, 160, 1, 1, 0},   {161, 190, 1, -1, 0}, {191, 999, 8, 0, 0}};
constexpr Move kKind15[] = {{kFirst, 15, 4, 0, 1}, {16, 30, 3, 1, 0},  {31, 40, 2, 1, 0},
                            {41, 50, 1, 0, 1},     {51, 60, 1, 0, 0},  {61, 70, 2, 0, -1},
                            {71, 80, 4, -1, 0},    {81, 90, 6, -1, 0}, {91, 999, 8, 0, -1}};
// The gaps 31 to 60 and 81 to 110 are the hovers in which Kind16 lays its rings.
constexpr Move kKind16[] = {
    {kFirst, 15, 3, 1, 0}, {16, 30, 1, 0, 1}, {61, 70, 1, 0, -1}, {71, 80, 3, -1, 0}};
// A repeat runs ages 2 to 80 and does not return to its starting X: 39 steps of Vx out, 39 of h
// back, one h out. With Vx 4 and h 2 that is 156 - 78 + 2 = 80 sideways.
constexpr Move kKind17[] = {{kFirst, 40, 3, 1, 0}, {41, 79, 2, 0, -1}, {80, 80, 3, 0, 1}};
constexpr Move kKind18[] = {
    {kFirst, 15, 3, 0, 0}, {16, 30, 1, 0, 0}, {61, 70, 1, 0, 1}, {71, 80, 3, 1, 0}};
// Together with the extra Y += 1 in Kind27Move, one repeat (ages 2 to 201) nets 39 + 40 - 205 +
// 200 = 74 downward, so the enemy still sinks despite the climb at the end.
constexpr Move kKind27[] = {{kFirst, 40, 1, 2, 0}, {80, 119, 1, -2, 0}, {160, 200, -5, 1, 0}};
// The sideways columns and age ranges equal those of kind 15; just the fall is faster.
constexpr Move kKind38[] = {{kFirst, 15, 8, 0, 1}, {16, 30, 6, 1, 0},   {31, 40, 4, 1, 0},
                            {41, 50, 6, 0, 1},     {51, 60, 7, 0, 0},   {61, 70, 8, 0, -1},
                            {71, 80, 10, -1, 0},   {81, 90, 12, -1, 0}, {91, 999, 16, 0, -1}};

// The dives: D19 and D21 differ only in their first rows.
#define DIVE_TAIL                                                                        \
  {61, 65, 1, 0, -1}, {66, 70, 0, -1, 0}, {71, 75, -1, -1, 0}, {76, 79, -2, -2, 0},      \
      {80, 84, -3, -1, 0}, {85, 90, -2, 0, -1}, {121, 125, 1, 0, 1}, {126, 130, 0, 1, 0}, \
      {131, 135, -1, 1, 0}, {136, 139, -3, 2, 0}, {140, 144, -5, 1, 0},                   \
      {145, 150, -3, 0, 1}, {151, 155, -1, 0, 1}
// The hovers are ages 31 to 60, 91 to 120 and everything past 155. Kind19 fires in exactly these,
// its last one ending at 190.
constexpr Move kDiveD19[] = {{1, 5, 15, 0, 0},   {6, 9, 9, 0, 1},   {10, 15, 6, 1, 0},
                             {16, 20, 3, 1, 0},  {21, 25, 2, 1, 0}, {26, 30, 1, 0, 1},
                             DIVE_TAIL};
constexpr Move kDiveD21[] = {{1, 5, 13, 0, 0},  {6, 9, 9, 2, 0},   {10, 15, 4, 1, 0},
                             {16, 20, 3, 0, 1}, {21, 25, 2, 0, 0}, {26, 30, 1, 0, 0},
                             DIVE_TAIL};
#undef DIVE_TAIL

constexpr Move kKind34[] = {
    {1, 5, 15, 3, 0},     {6, 9, 9, 2, 0},      {10, 15, 6, 1, 0},    {16, 20, 3, 0, 1},
    {21, 25, 2, 0, 0},    {26, 30, 1, 0, 0},    {91, 95, 1, 0, -1},   {96, 100, 0, -1, 0},
    {101, 105, -1, -1, 0}, {106, 109, -2, -2, 0}, {110, 114, -3, -1, 0}, {115, 120, -2, 0, -1},
    {151, 155, 1, 0, 1},  {156, 160, 0, 1, 0},  {161, 163, -1, 1, 0}, {164, 166, -3, 2, 0},
    {167, 169, -5, 1, 0}, {170, 172, -3, 0, 1}, {173, 175, -1, 0, 1}};

// --- helpers ----------------------------------------------------------------------------

bool In(int32_t a, int32_t from, int32_t to) { return a >= from && a <= to; }
// Reads the shared frame counter, not Age, so enemies of different ages fire on the same frames.
bool EvenFrame(const Game& g) { return g.s.FrameCounter % 2 == 0; }

// Adds 1 to Age, up to the largest value.
int32_t Grow(te& e) {
  // Stopping at the largest value avoids signed overflow. Tables whose last row ends at 999 cover
  // nothing beyond it, so such an enemy then stands still but can go on firing.
  if (e.Age < INT32_MAX) ++e.Age;
  return e.Age;
}
// Kinds whose clock loops back to 1 after 999.
int32_t GrowLooping(te& e) {
  return e.Age >= 999 ? (e.Age = 1) : ++e.Age;
}
// Kinds that free their slot when their clock would pass 999; false then.
bool GrowOrExpire(te& e) {
  // On false the caller must return before firing, because the slot has just been given up.
  if (e.Age >= 999) {
    e.Age = 0;
    return false;
  }
  ++e.Age;
  return true;
}

// The fan of kind 15 in stage index 2, kind 34's cross fans: J = -4 .. 4 both ways.
void TwinFans(Game& g, const te& e) {
  for (int32_t j = -4; j <= 4; ++j) {
    Fire(g, e, 16, 30, 10 * j);
    Fire(g, e, 16, 30, 10 * j + 180);
  }
}

// The ring closes when count times step is 360. A turn that is a multiple of step gives the same
// directions as 0, as with 9 bullets, step 40, turn 40. Angles are passed on unreduced and may
// exceed 360.
void Ring(Game& g, int32_t x, int32_t y, int32_t kind, int32_t speed, int count, int32_t step,
          int32_t turn) {
  for (int32_t j = 0; j < count; ++j) FireAt(g, x, y, kind, speed, step * j + turn);
}

// Looks at position alone, so it relies on one step of Vx leading back inside. At X 282 with Vx 4
// it flips to -4, and the next frame's 278 leaves the sign alone.
void Reverse(te& e) {
  if (e.X > 280 || e.X < 20) e.Vx = -e.Vx;
}

// --- the kinds ----------------------------------------------------------------------------

void Popcorn(Game& g, te& e) {  // kind 0
  e.Y += 5 + Random(g, 5);
  e.X += 3 - Random(g, 7);
  // Angle and speed are 0 because bullet kind 0 falls by its own fixed step and reads neither.
  if (Random(g, 30) == 0) Fire(g, e, 0, 0, 0);
}

void Kind1(Game& g, te& e) {
  ApplyMove(e, kKind1, Grow(e));
  if (Random(g, 40) == 0) Fire(g, e, 0, 0, 0);
}

void Kind2(Game& g, te& e) {
  const int32_t a = GrowLooping(e);
  e.Y += 1;
  e.X += e.Vx;
  // Fires during ages 31 to 59, 91 to 119 and so on, on about one frame in five.
  if (a % 60 > 30 && a > 30 && Random(g, 5) == 0) {
    const int32_t angle = AimA6(g, e);
    // Drawn in its own statement, since two draws inside one call's arguments would have no fixed
    // order.
    const int32_t x = e.X - 10 + Random(g, 21);
    FireAt(g, x, e.Y + Random(g, 10), 10, 6, angle);
  }
}

void Kind6(Game& g, te& e) {
  const int32_t a = GrowLooping(e);
  e.Y += 4;
  e.X += 1 - Random(g, 3);
  if (a % 50 < 15 && a % 4 == 0) Fire(g, e, 1, 0, 0);
}

void Kind11(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kKind11, a);
  // k runs 0 to 9 within each ten frames. The pair opens from 90 to 72 and 108, closes again from
  // 70 and 110, then rests for 40 frames. Between Y 150 and 160 nothing is fired.
  const int32_t m = a % 60, k = a % 10;
  if (e.Y < 150) {
    if (m < 10) {
      Fire(g, e, 5, 30, 90 - 2 * k);
      Fire(g, e, 5, 30, 90 + 2 * k);
    } else if (m < 20) {
      Fire(g, e, 5, 30, 70 + 2 * k);
      Fire(g, e, 5, 30, 110 - 2 * k);
    }
  } else if (e.Y > 160) {
    if (m < 10) {
      Fire(g, e, 5, 30, 180 - 2 * k);
      Fire(g, e, 5, 30, 2 * k);
    } else if (m < 20) {
      Fire(g, e, 5, 30, 160 + 2 * k);
      Fire(g, e, 5, 30, 20 - 2 * k);
    }
  }
}

void Kind12(Game& g, te& e) {
  ApplyMove(e, kKind12, Grow(e));
  if (g.s.FrameCounter % 3 == 0) {
    for (int32_t dx : {-10, 10, -20, 20}) FireAt(g, e.X + dx, e.Y, 3, 0, 0);
  }
}

void Kind15(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kKind15, a);
  if (Random(g, 10) == 0) {
    const tmy& p = g.P();
    // Bullet kind 23 is marked bomb-proof in the spawn table; kind 5 is not.
    const int32_t kind = p.StageIndex >= 4 || g.s.ExtraStageMode == 1 ? 23 : 5;
    Fire(g, e, kind, 10, AimA6(g, e));
  }
  if (g.P().StageIndex == 2 && In(a, 40, 70)) TwinFans(g, e);
}

void Kind16(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kKind16, a);
  if ((In(a, 31, 60) || In(a, 81, 110)) && EvenFrame(g)) Ring(g, e.X, e.Y, 5, 20, 10, 36, 0);
  // The next Grow makes this 2, so a repeat lasts 110 frames.
  if (a == 111) e.Age = 1;
}

// A seven-bullet fan aimed by A90, stepping 5 degrees.
void Fan7(Game& g, const te& e, int32_t kind, int32_t speed) {
  // Aimed once for all seven, so the fan keeps its shape; it runs from this angle down to 30
  // degrees less.
  const int32_t angle = AimA90(g, e);
  for (int32_t i = 0; i <= 6; ++i) Fire(g, e, kind, speed, angle - 5 * i);
}

void Kind17(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kKind17, a);
  if (a == 80) e.Age = 1;
  // Tests e.Age rather than a, so it sees the reset value.
  if (e.Age == 39 || e.Age == 79) Fan7(g, e, 5, 5);
}

// Kinds 18 and 41: the same dance, their own bullets.
void Kind18Or41(Game& g, te& e, int32_t kind, int32_t speed) {
  const int32_t a = Grow(e);
  ApplyMove(e, kKind18, a);
  // For kind 41 the bullets are 19 or 22, which zigzag: a shot at 90 turns to 45 when its age
  // reaches 20.
  if (In(a, 31, 60) && EvenFrame(g)) Fire(g, e, kind, speed, 90);
  if (In(a, 81, 110) && EvenFrame(g)) Ring(g, e.X, e.Y, kind, speed, 4, 90, 45);
  if (a == 111) e.Age = 1;
}

void Kind19(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kDiveD19, a);
  // A beam of kind 7 is drawn from 61 behind to 61 ahead of its point, and successive shots lie 60
  // apart, so firing on each frame of the hover makes one unbroken line.
  if (In(a, 31, 60)) Fire(g, e, 7, 60, 90);
  if (In(a, 91, 120)) Ring(g, e.X, e.Y, 7, 60, 6, 60, 20);
  if (In(a, 156, 190)) Ring(g, e.X, e.Y, 7, 60, 9, 40, 40);
  if (a == 191) e.Age = 1;
}

void Kind20(Game& g, te& e) {
  e.Y += 2 + Random(g, 2);
  RandomWalk(g, e);
  if (Random(g, 10) == 0) {
    int32_t angle = AimA90(g, e);  // the aim's own draw comes first
    angle += Random(g, 10);
    for (int n = 0; n < 3; ++n) {
      const int32_t x = e.X - 10 + Random(g, 21);
      FireAt(g, x, e.Y + Random(g, 10), 6, 15, angle);
    }
  }
}

void Kind21(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kDiveD21, a);
  if (In(a, 31, 60)) Ring(g, e.X, e.Y, 5, 60, 37, 10, 2 * a);
  // Against a step of 40, a turn of 50 per frame shifts the ring by 10 degrees, so the pattern
  // repeats after four frames.
  if (In(a, 91, 120)) Ring(g, e.X, e.Y, 6, 80, 9, 40, 50 * a);
  if (In(a, 156, 190)) Ring(g, e.X, e.Y, 7, 60, 9, 40, a);
  if (a == 191) e.Age = 1;
}

void Kind22(Game& g, te& e) {
  if (!GrowOrExpire(e)) return;
  const int32_t a = e.Age;
  e.Y += 1 + Random(g, 2);
  RandomWalk(g, e);
  // The a > 30 test removes the first burst, so firing starts at age 60 and runs to 89, then 120
  // to 149.
  if (a % 60 < 30 && a > 30) Fire(g, e, 8, 0, 0);
}

void Kind25(Game& g, te& e) {
  if (!GrowOrExpire(e)) return;
  const int32_t a = e.Age;
  e.Y += 1 + Random(g, 2);
  e.X += e.Vx;
  Reverse(e);
  // Volleys fall on ages 40, 45, 50 and 55, then 80 and on; a > 20 drops those at 5, 10 and 15.
  if (a % 40 < 20 && a % 5 == 0 && a > 20) {
    for (int32_t j = 2; j <= 10; ++j) Fire(g, e, 9, 6, 15 * j);
  }
}

void Kind26(Game& g, te& e) {
  const int32_t a = Grow(e);
  e.Y += a < 10 ? 3 : 1;
  // Nine rings at ages 56 to 64, each 2 degrees on from the last, sweep most of the 20-degree
  // gaps.
  if (a % 65 > 55 && a > 30) Ring(g, e.X, e.Y, 10, 8, 18, 20, 2 * a);
}

// Kinds 27 and 28 move alike; Y += 1 every frame on top of the script.
int32_t Kind27Move(te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kKind27, a);
  if (a == 201) e.Age = 1;
  e.Y += 1;
  // Returns Age after the reset, so callers see 1 where the script reached 201.
  return e.Age;
}

void Kind27(Game& g, te& e) {
  const int32_t a = Kind27Move(e);
  if (In(a, 41, 79)) {
    Fire(g, e, 11, 23, 45);
    Fire(g, e, 11, 23, 135);
  }
  if (In(a, 120, 159)) Ring(g, e.X, e.Y, 11, 46, 18, 20, 0);
}

void Kind28(Game& g, te& e) {
  const int32_t a = Kind27Move(e);
  if (In(a, 41, 69)) {
    // Kind 12 bullets keep turning toward the ship position stored at their spawn, so 45 and 135
    // are just starting directions.
    Fire(g, e, 12, 7, 45);
    Fire(g, e, 12, 7, 135);
  }
  if (In(a, 120, 149)) Ring(g, e.X, e.Y, 12, 7, 12, 30, 0);
}

void Kind29(Game& g, te& e) {
  if (!GrowOrExpire(e)) return;
  const int32_t a = e.Age;
  e.Y += 2 + Random(g, 2);
  RandomWalk(g, e);
  if (a % 60 > 40) FireAt(g, e.X - 10, e.Y, 13, 7, AimA90(g, e, false));
}

void Kind30(Game& g, te& e) {
  if (!GrowOrExpire(e)) return;
  const int32_t a = e.Age;
  e.Y += 1 + Random(g, 2);
  e.X += e.Vx;
  Reverse(e);
  if (a % 50 < 3 && a > 20) {
    // Kind 14 gains 1 speed per step and its distance is age times speed, so starting at 1 it
    // travels 1, 4, 9: the square of its age.
    for (int n = 0; n < 3; ++n) FireAt(g, e.X - 11 + Random(g, 5), e.Y, 14, 1, 90);
  }
}

void Kind31(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kDiveD21, a);
  if (In(a, 31, 60)) {
    const int32_t turn = a - 31;
    for (int32_t off : {-135, -45, 45, 135}) Fire(g, e, 11, 40, turn + off);
  }
  if (In(a, 91, 120)) {
    const int32_t turn = a - 91;
    // Nine parallel shots 2 apart, from X + 8 to X - 8, sweep together from 30 to 146 degrees.
    for (int32_t j = 0; j <= 8; ++j) FireAt(g, e.X - 2 * j + 8, e.Y, 5, 5, 4 * turn + 30);
  }
  if (In(a, 156, 190)) {
    for (int32_t j = 0; j <= 8; ++j) FireAt(g, e.X - j + 4, e.Y, 7, 60, 90);
  }
  if (a == 191) e.Age = 1;
}

// Kind 33's five rings: one from the centre at speed 40, four around it at speed 50. They
// are laid one direction at a time, the five bullets of a direction together.
void FiveRings(Game& g, const te& e, int32_t turn) {
  for (int32_t j = 0; j <= 8; ++j) {
    const int32_t angle = 40 * j + turn;
    Fire(g, e, 5, 40, angle);
    FireAt(g, e.X, e.Y - 10, 5, 50, angle);
    FireAt(g, e.X, e.Y + 10, 5, 50, angle);
    FireAt(g, e.X - 10, e.Y, 5, 50, angle);
    FireAt(g, e.X + 10, e.Y, 5, 50, angle);
  }
}

void Kind33(Game& g, te& e) {
  int32_t a = Grow(e);
  ApplyMove(e, kDiveD19, a);
  // Restarts right after the table's last row, skipping the final hover that Kind19 uses. Both a
  // and Age are set so the windows below agree with the clock.
  if (a == 156) a = e.Age = 1;
  if (In(a, 31, 60)) {
    // The two streams part from 107 and 68 degrees at age 31 to 165 and 10 at age 60.
    Fire(g, e, 5, 10, 2 * a + 45);
    Fire(g, e, 5, 10, 130 - 2 * a);
  }
  if (In(a, 61, 100)) Ring(g, e.X, e.Y, 5, 60, 9, 40, 40);
  if (In(a, 101, 125)) FiveRings(g, e, 0);
  if (In(a, 126, 150)) FiveRings(g, e, a - 101);
}

void Kind34(Game& g, te& e) {
  const int32_t a = Grow(e);
  ApplyMove(e, kKind34, a);
  if (In(a, 31, 90) && a % 10 <= 5) {
    for (int32_t j = 1; j <= 5; ++j) {
      // This angle and the next add up to -180, which makes them left-right mirror images: j = 1
      // at age 31 gives -69 and -111.
      Fire(g, e, 5, 5, 36 * j + 2 * a - 167);
      Fire(g, e, 5, 5, -36 * j - 2 * a - 13);
    }
  }
  if (In(a, 121, 150)) {
    // Kind 15 bullets brake: launched at 50, the first step adds 50 to the distance and cuts the
    // speed to 39, down to a floor of 2.
    for (int32_t j = 0; j <= 8; ++j) FireAt(g, e.X + 10 * j - 40, e.Y, 15, 50, 90);
  }
  if (In(a, 176, 230)) TwinFans(g, e);
  if (a == 231) e.Age = 1;
}

// Three dashes in a row: the later two start one and two steps along the ray.
void Dashes(Game& g, int32_t x, int32_t y, int32_t angle) {
  for (int32_t age = 1; age <= 3; ++age) {
    const int slot = FireAt(g, x, y, 17, 8, angle);
    // Distance is age times speed, so the dashes start 8, 16 and 24 out. The slot is -1 when no
    // bullet was placed and must not be used as an index.
    if (slot >= 0) g.s.EnemyBulletTable[slot].Age = age;
  }
}

void Kind37(Game& g, te& e) {
  e.Y += 5 + Random(g, 3);
  e.X += 3 - Random(g, 7);
  if (Grow(e) % 15 == 0) {
    // One aim serves both columns, keeping them parallel and 16 apart.
    const int32_t angle = AimA6(g, e);
    Dashes(g, e.X + 8, e.Y, angle);
    Dashes(g, e.X - 8, e.Y, angle);
  }
}

void StarItem(Game& g, te& e) {  // kind 38
  const int32_t a = Grow(e);
  ApplyMove(e, kKind38, a);
  // At speed 1 the balls crawl while the star drops 4 to 8 per frame, so they string out behind
  // it.
  if (In(a, 10, 60)) Fire(g, e, 18, 1, 90);
}

void Kind39(Game& g, te& e) {
  if (!GrowOrExpire(e)) return;
  const int32_t a = e.Age;
  e.Y += a < 10 ? 4 : 2;
  const int32_t kind = g.s.ExtraStageMode == 1 ? 22 : 17;
  // The beat comes from the shared counter, so enemies of this kind fire in unison: downward on
  // beats 0 to 14, sideways on 30 to 44.
  const int32_t beat = g.s.FrameCounter % 60;
  if (a > 16 && beat < 15) {
    FireAt(g, e.X - 40, e.Y, kind, 30, 90);
    FireAt(g, e.X + 40, e.Y, kind, 30, 90);
    Fire(g, e, kind, 30, 90);
  }
  if (a > 16 && In(beat, 30, 44)) {
    FireAt(g, e.X, e.Y - 20, kind, 30, 0);
    FireAt(g, e.X, e.Y + 20, kind, 30, 0);
    FireAt(g, e.X, e.Y - 20, kind, 30, 180);
    FireAt(g, e.X, e.Y + 20, kind, 30, 180);
  }
}

void Kind40(Game& g, te& e) {
  const int32_t b = e.Age;
  // Moves by the age before growth, while firing uses the age after it. The reset at 80 therefore
  // reaches the firing test as 2.
  ApplyMove(e, kKind17, b);
  if (b == 80) e.Age = 1;
  if (!GrowOrExpire(e)) return;
  const int32_t a = e.Age;
  if (e.Y < 200 && (In(a, 20, 30) || In(a, 60, 80))) Fan7(g, e, 15, 45);
}

}  // namespace

// Age is not tested here, and Grow would turn a free slot's 0 into 1, so call this for live slots.
void StepEnemyKind(Game& g, int i) {
  te& e = g.s.EnemyTable[i];
  switch (e.Kind) {
    case 0: Popcorn(g, e); break;
    case 1: Kind1(g, e); break;
    case 2: Kind2(g, e); break;
    case 6: Kind6(g, e); break;
    case 7: ApplyMove(e, kKind7, Grow(e)); break;
    case 11: Kind11(g, e); break;
    case 12: Kind12(g, e); break;
    case 15: Kind15(g, e); break;
    case 16: Kind16(g, e); break;
    case 17: Kind17(g, e); break;
    case 18: Kind18Or41(g, e, 6, 60); break;
    case 19: Kind19(g, e); break;
    case 20: Kind20(g, e); break;
    case 21: Kind21(g, e); break;
    case 22: Kind22(g, e); break;
    case 25: Kind25(g, e); break;
    case 26: Kind26(g, e); break;
    case 27: Kind27(g, e); break;
    case 28: Kind28(g, e); break;
    case 29: Kind29(g, e); break;
    case 30: Kind30(g, e); break;
    case 31: Kind31(g, e); break;
    case 33: Kind33(g, e); break;
    case 34: Kind34(g, e); break;
    case 37: Kind37(g, e); break;
    case 38: StarItem(g, e); break;
    case 39: Kind39(g, e); break;
    case 40: Kind40(g, e); break;
    case 41: Kind18Or41(g, e, g.s.ExtraStageMode == 1 ? 22 : 19, 9); break;
    default: break;  // bosses run their own scripts; other numbers have none
  }
}
