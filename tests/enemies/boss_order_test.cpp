// One boss step, all of it: every bullet in the order it takes its slot, and the random numbers
// drawn for it, in their order, replayed on a copy of the generator.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "boss_fixture.h"

namespace {

// Checks one boss step as a whole: each case runs the step under a known seed, while a lambda
// mirroring the script predicts both the bullets and the random draws. The prediction works on a
// copy of the generator taken before the step, so both start level and must end in the same state.
// StepAll collects the real bullets in slot order, and the loop compares them with the predicted
// list before comparing the generators. A lambda therefore has to draw in the script's order, even
// for numbers whose value it throws away.
struct Fired {
  int32_t kind, x, y, angle, speed;
  bool operator==(const Fired&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Fired& f) {
  return os << "kind " << f.kind << " (" << f.x << ", " << f.y << ") at " << f.angle
            << " speed " << f.speed;
}

// Every bullet the step created, in slot order from where the ring stood.
std::vector<Fired> StepAll(BossFixture& f) {
  // Read before the step, because firing moves BulletNext on.
  const int32_t from = f.t.s().BulletNext;
  StepBoss(f.t.g, 0);
  std::vector<Fired> out;
  // The first new bullet lands in the slot after BulletNext, so the walk starts at n = 1; at n =
  // kBullets it wraps round to the starting slot itself.
  for (int n = 1; n <= kBullets; ++n) {
    te& b = f.t.s().EnemyBulletTable[(from + n) % kBullets];
    if (b.Age == 0) continue;
    // Picks the fields that hold the start point: kind 11 goes by Vx, Vy, kinds 2 and 3 by X0, Y0.
    const bool ray = (b.Kind >= 5 && b.Kind <= 7) || b.Kind >= 9;
    out.push_back({b.Kind, ray ? b.Vx : b.X0, ray ? b.Vy : b.Y0, b.Angle, b.Speed});
    b.Age = 0;
  }
  return out;
}

// What the step should fire, given the generator as it stands before the step and the boss
// after its move; draws from r what the step draws, in order.
using Expect = std::function<std::vector<Fired>(Rng& r, const te& boss)>;

// Bullet kinds 0 and 3 shake their start point by two draws each.
void Shaken(Rng& r, std::vector<Fired>& out, Fired f) {
  // The values are dropped because the comparison reads X0, Y0, which the cases list without the
  // shake. Only the generator has to move on by two.
  r.Next(11);
  r.Next(11);
  out.push_back(f);
}

struct OrderCase {
  const char* what;
  // age is what the step itself sees, since Place stores one less; fc is the FrameCounter it runs
  // under, for shots tied to every n-th frame.
  int32_t kind, age, fc;
  int32_t x, y;        // the boss before the step; the ship stands at (150, 300)
  Expect expect;
  bool rare = false;   // fires only on some seeds: two seeds must show it
};

TEST(BossStep, BulletsInSlotOrderAndDrawsInTheirOrder) {
  const std::vector<OrderCase> cases = {
      {"kind 5: two fans, the turning-left one first", 5, 110, 1, 150, 100,
       [](Rng& r, const te& e) {
         // The scatter's one-in-ten chance is drawn ahead of the fans, though no scatter is due at
         // this age.
         r.Next(10);
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 8; ++j) v.push_back({11, e.X, e.Y, 40 * j + 110, 60});
         for (int32_t j = 0; j <= 8; ++j) v.push_back({11, e.X, e.Y, 40 * j - 110, 60});
         return v;
       }},
      {"kind 5: scatter aims, then one point per bullet, four ways three times", 5, 60, 1, 145,
       95,
       [](Rng& r, const te& e) {
         std::vector<Fired> v;
         if (r.Next(10) != 0) return v;
         // One angle serves all twelve bullets. Draws of 3 and then 6 give 85 + 3 + 6 = 94, so the
         // four directions are 94, 184, 274 and 364.
         int32_t th = 85 + r.Next(11);  // the boss is straight above the ship
         th += r.Next(10);
         for (int32_t gq = 0; gq <= 3; ++gq) {
           for (int n = 0; n < 3; ++n) {
             // Each bullet draws its own point, x before y: up to 10 pixels to either side of the
             // boss and 0 to 9 below it.
             const int32_t x = e.X - 10 + r.Next(21);
             const int32_t y = e.Y + r.Next(10);
             v.push_back({6, x, y, 90 * gq + th, 15});
           }
         }
         return v;
       },
       true},
      {"kind 5: no scatter past its ages, yet the chance is drawn", 5, 130, 1, 150, 100,
       [](Rng& r, const te& e) {
         r.Next(10);
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 8; ++j) v.push_back({11, e.X, e.Y, 40 * j + 130, 60});
         for (int32_t j = 0; j <= 8; ++j) v.push_back({11, e.X, e.Y, 40 * j - 130, 60});
         return v;
       }},
      {"kind 4: the rare fan aims after the move", 4, 200, 1, 145, 95,
       [](Rng& r, const te& e) {
         std::vector<Fired> v;
         // About 49 seeds in 50 stop here; their empty list is still compared with the step.
         if (r.Next(50) != 0) return v;
         const int32_t th = 85 + r.Next(11);
         // The fan opens to one side of the aim: th = 90 gives 90, 85 and so on down to 60.
         for (int32_t i = 0; i <= 6; ++i) v.push_back({10, e.X, e.Y, th - 5 * i, 7});
         return v;
       },
       true},
      {"kind 4: the rare fan's chance is drawn outside its ages too", 4, 150, 1, 150, 100,
       [](Rng& r, const te&) {
         r.Next(50);
         return std::vector<Fired>{};
       }},
      {"kind 4: the restarting frame keeps its own age for the fans", 4, 351, 30, 150, 100,
       [](Rng& r, const te&) {
         // This step leaves Age at 31, as the path test checks, but its firing still goes by 351,
         // so the chance is drawn and no bullet comes.
         r.Next(50);
         return std::vector<Fired>{};
       }},
      {"kind 4: the ring walks down from the boss", 4, 160, 1, 150, 100,
       [](Rng& r, const te& e) {
         r.Next(50);
         std::vector<Fired> v;
         // 72 bullets 5 degrees apart close the circle. Angles are compared unreduced: 8000 is 22
         // full turns plus 80, so the first one points at 80.
         for (int32_t j = 0; j <= 71; ++j) v.push_back({6, e.X, e.Y + 9, 5 * j + 8000, 80});
         return v;
       }},
      {"kind 3: streaks from the left corner, then from the right", 3, 320, 1, 150, 100,
       [](Rng&, const te&) {
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 8; ++j) v.push_back({15, 0, -9, 10 * j + 9, 90});
         // Mirror image of the left corner's fan: 9 to 89 there becomes 91 to 171 here.
         for (int32_t j = 10; j <= 18; ++j) v.push_back({15, 300, -9, 10 * j - 9, 90});
         return v;
       }},
      {"kind 3: two aimed, then the slow one", 3, 240, 20, 150, 100,
       [](Rng&, const te& e) {
         return std::vector<Fired>{{2, e.X, e.Y, 0, 0}, {2, e.X, e.Y, 0, 0},
                                   {1, e.X, e.Y, 0, 0}};
       }},
      {"kind 8: two fans turning apart", 8, 240, 1, 150, 100,
       [](Rng&, const te& e) {
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 9; ++j) v.push_back({11, e.X, e.Y, 10 * j + 9, 50});
         // The fans overlap around straight down: the first covers 9 to 99, this one 81 to 171.
         for (int32_t j = 9; j <= 18; ++j) v.push_back({11, e.X, e.Y, 10 * j - 9, 50});
         return v;
       }},
      {"kind 8: the slow one, then the ring", 8, 60, 70, 150, 100,
       [](Rng&, const te& e) {
         std::vector<Fired> v{{1, e.X, e.Y, 0, 0}};
         // 37 bullets, not 36: the last, at 480, points the same way as the first, at 120.
         for (int32_t j = 0; j <= 36; ++j) v.push_back({5, e.X, e.Y, 10 * j + 120, 22});
         return v;
       }},
      {"kind 13: four streaks on an even frame", 13, 100, 2, 150, 100,
       [](Rng&, const te& e) {
         return std::vector<Fired>{{5, e.X, e.Y, 70, 20}, {5, e.X, e.Y, 110, 20},
                                   {6, e.X, e.Y, 50, 30}, {6, e.X, e.Y, 130, 30}};
       }},
      {"kind 13: four more every sixth frame", 13, 300, 6, 150, 100,
       [](Rng&, const te& e) {
         return std::vector<Fired>{{10, e.X, e.Y, 70, 10}, {10, e.X, e.Y, 110, 10},
                                   {2, e.X, e.Y, 50, 30}, {2, e.X, e.Y, 130, 30}};
       }},
      {"kind 13: the second fans, one of each per J", 13, 420, 5, 150, 100,
       [](Rng&, const te& e) {
         std::vector<Fired> v;
         for (int32_t j = 1; j <= 5; ++j) {
           // 840 is twice the age, so the pair turns 2 degrees a frame. For j = 1 the angles are
           // -31 and -149; each pair adds up to -180, which makes it a mirror image about the
           // vertical.
           v.push_back({9, e.X, e.Y, 36 * j + 840 - 907, 10});
           v.push_back({9, e.X, e.Y, 727 - 36 * j - 840, 10});
         }
         return v;
       }},
      {"kind 14: streaks from the top, then from the left", 14, 400, 1, 150, 100,
       [](Rng&, const te&) {
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 9; ++j) v.push_back({22, 30 * j, 0, 110, 10});
         for (int32_t j = 0; j <= 9; ++j) v.push_back({22, 0, 40 * j, -20, 10});
         return v;
       }},
      {"kind 14: wings right then left, two aimed, and the slow one", 14, 20, 10, 150, 100,
       [](Rng& r, const te& e) {
         std::vector<Fired> v;
         // The wings take four draws in all, the right one's two first; the bullets after them
         // take none.
         Shaken(r, v, {3, e.X + 20, e.Y, 0, 0});
         Shaken(r, v, {3, e.X - 20, e.Y, 0, 0});
         v.push_back({2, e.X, e.Y, 0, 0});
         v.push_back({2, e.X, e.Y, 0, 0});
         v.push_back({1, e.X, e.Y, 0, 0});
         return v;
       }},
      {"kind 14: the restarting frame keeps its own age", 14, 541, 10, 150, 100,
       [](Rng&, const te&) { return std::vector<Fired>{}; }},
      {"kind 14: from the left edge, then from the right", 14, 520, 1, 150, 100,
       [](Rng&, const te&) {
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 9; ++j) v.push_back({13, 0, 40 * j, 45, 30});
         for (int32_t j = 0; j <= 9; ++j) v.push_back({13, 300, 40 * j, 135, 30});
         return v;
       }},
      {"kind 32: left and right of the boss by turns", 32, 310, 1, 150, 100,
       [](Rng&, const te& e) {
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 9; ++j) {
           // Both bullets of a pair share an angle, 81 up to 99, so they fly parallel, 20 pixels
           // apart.
           v.push_back({10, e.X - 10, e.Y, 2 * j + 81, 20});
           v.push_back({10, e.X + 10, e.Y, 2 * j + 81, 20});
         }
         return v;
       }},
      {"kind 32: walls from the top, then from the bottom", 32, 410, 1, 150, 100,
       [](Rng&, const te&) {
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 9; ++j) v.push_back({16, 30 * j, 0, 90, 1});
         for (int32_t j = 0; j <= 9; ++j) v.push_back({16, 30 * j, 400, 270, 1});
         return v;
       }},
      {"kind 32: a shaken start point per bullet", 32, 530, 4, 150, 100,
       [](Rng& r, const te& e) {
         std::vector<Fired> v;
         for (int32_t j = 2; j <= 16; ++j) {
           // One draw per bullet, in firing order, puts each start within 9 pixels of the boss's
           // x.
           v.push_back({15, e.X - 9 + r.Next(19), e.Y, 10 * j, 60});
         }
         return v;
       }},
      {"kind 32: the even-frame streak's angle first, then the every-frame one", 32, 60, 2, 150,
       100,
       [](Rng& r, const te& e) {
         // The draw order decides which streak gets which angle; swapping the two lines would hand
         // each the other's.
         const int32_t first = r.Next(360);
         const int32_t second = r.Next(360);
         return std::vector<Fired>{{5, e.X, e.Y, first, 10}, {14, e.X, e.Y, second, 1}};
       }},
      {"kind 32: odd frames, only the every-frame one", 32, 250, 3, 150, 100,
       [](Rng& r, const te& e) { return std::vector<Fired>{{14, e.X, e.Y, r.Next(360), 1}}; }},
      {"kind 46: walls from the left, then from the right", 46, 370, 1, 150, 100,
       [](Rng&, const te&) {
         std::vector<Fired> v;
         for (int32_t j = 0; j <= 9; ++j) v.push_back({16, 0, 40 * j, 0, 1});
         for (int32_t j = 0; j <= 9; ++j) v.push_back({16, 300, 40 * j, 180, 1});
         return v;
       }},
      {"kind 46: one of each per J in the second fans", 46, 153, 1, 150, 100,
       [](Rng&, const te& e) {
         std::vector<Fired> v;
         for (int32_t j = 1; j <= 5; ++j) {
           // Here 306 is twice the age of 153: j = 1 gives -65 and -115, again a pair adding up to
           // -180.
           v.push_back({23, e.X, e.Y, 36 * j + 306 - 407, 5});
           v.push_back({23, e.X, e.Y, 227 - 36 * j - 306, 5});
         }
         return v;
       }},
  };
  for (const OrderCase& c : cases) {
    int shown = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      BossFixture f;
      f.Place(c.kind, c.age, c.x, c.y);
      f.t.s().FrameCounter = c.fc;
      f.t.s().rng.Seed(seed);
      // A copy, so that predicting the draws leaves the fixture's own generator where the step
      // will need it.
      Rng r = f.t.s().rng;
      // The boss after its move, from a copy stepped without any of its firing mattering.
      BossFixture moved;
      // Expected start points are relative to the boss after its move, but f must not be stepped
      // yet. The same placement, frame and seed make this second boss move exactly as f's will.
      moved.Place(c.kind, c.age, c.x, c.y);
      moved.t.s().FrameCounter = c.fc;
      moved.t.s().rng.Seed(seed);
      StepBoss(moved.t.g, 0);
      const std::vector<Fired> want = c.expect(r, moved.boss());
      // The barrier chance is the step's last draw, so it is taken here for each seed, after the
      // script's draws. Without it the generator states below could not agree.
      if (r.Next(150) == 0) continue;  // a barrier ring: its effect draws numbers of its own
      if (!want.empty()) ++shown;
      EXPECT_EQ(StepAll(f), want) << c.what << ", seed " << seed;
      // Catches a draw too many or too few that leaves the bullets themselves unchanged.
      EXPECT_EQ(f.t.s().rng.state, r.state) << c.what << ", seed " << seed;
      // An ordinary case ends at the first seed compared. A rare one goes on until two seeds have
      // fired, checking the silent seeds on the way.
      if (!c.rare || shown == 2) break;
    }
    if (c.rare) {
      // A chance of one in 50 comes up about eight times in 400 seeds, which leaves room for the
      // two required.
      EXPECT_EQ(shown, 2) << c.what;
    }
  }
}

}  // namespace
