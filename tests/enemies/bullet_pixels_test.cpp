// Every bullet kind drawn alone on clean surfaces at a chosen place and age, read back pixel
// by pixel: for the streaks each segment's surface, colour, pen width and reach along the ray;
// for the balls each ellipse's place, radius, pen width and outline and fill colours.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fixture.h"
#include "support/pixel_audit.h"

namespace {

struct BulletPixels : EnemyTest {
  BulletPixels() { ClearBullets(); }
  // A bullet of kind spawned at (x, y), given its age and speed, stepped once on clean surfaces.
  te& StepAlone(int32_t kind, int32_t x, int32_t y, int32_t angle, int32_t speed, int32_t age) {
    for (Canvas* c : {&g.cg, &g.bak, &g.bak2}) {
      c->Fill(0);
      c->pen.width = 1;
      c->brush.style = BrushStyle::Solid;
    }
    const int slot = SpawnEnemyBullet(g, x, y, angle, speed, kind);
    EXPECT_GE(slot, 0);
    te& b = s.EnemyBulletTable[slot];
    b.Age = age;
    StepBullet(g, slot);
    return b;
  }
};

// ---- Streaks ----

enum Surface { kLayer, kField };  // bak2, or straight onto cg

// One segment of the rules, [d + lo.h H + lo.c, d + hi.h H + hi.c] with the kind's H.
struct Reach {
  int h, c;
};
struct Segment {
  Surface on;
  int width;
  Reach lo, hi;
  Colours colours;  // one of them, chosen per frame; empty: by height (kind 12)
  bool jitter = false;  // random(7) - 3 added to the x of each end
};
struct StreakRule {
  int size;         // S, as the spawn sets it
  int hOfS, hPlus;  // H = hOfS S + hPlus
  std::vector<Segment> segments;
};

const Colours kDarkBlue{0x801000, 0x804000};
const Colours kPaleGreen{0x80ff80, 0x00ff00};
const Segment kBeamOuter{kLayer, 6, {-1, -1}, {1, 1}, {0x7af30c, 0xffff00}, true};
const Segment kBeamInner{kLayer, 4, {-1, -1}, {1, 1}, {0xa6fe01, 0xffffff}};

// The streak rows of the bullet table, transcribed with H written out.
StreakRule RuleOf(int kind) {
  switch (kind) {
    case 5:
      return {3, 1, 0, {{kLayer, 2, {-2, -1}, {-1, -1}, {0x16652c, 0x1e8a3c}},
                     {kLayer, 2, {-1, -1}, {1, 1}, {0x00ff00, 0x40d500}}}};
    case 6:
      return {4, 1, 3, {{kLayer, 2, {-3, -1}, {-1, -1}, {0x16652c, 0x697b00}},
                     {kLayer, 3, {-1, -1}, {1, 1}, {0xa6fe01, 0x79ba01}}}};
    case 7:
    case 16:
      return {kind == 7 ? 6 : 3, 10, 0, {kBeamOuter, kBeamInner}};
    case 10:
      return {2, 1, 0, {{kLayer, 3, {-1, -1}, {1, 1}, {0xa6fe01, 0xeeffb3}}}};
    case 11:
      return {3, 2, 0, {{kLayer, 4, {-1, -4}, {1, 4}, kDarkBlue},
                     {kField, 2, {-1, -2}, {1, 2}, kPaleGreen}}};
    case 12:
      return {3, 1, 0, {{kLayer, 4, {-1, -3}, {1, 3}, kDarkBlue}, {kField, 2, {-1, -2}, {1, 2}, {}}}};
    case 13:
      return {3, 1, 0, {{kLayer, 2, {-2, -1}, {2, 1}, {0x000a80, 0x0000c6}},
                     {kField, 2, {-1, -1}, {1, 1}, {0x71c6ff, 0x72b5fe}}}};
    case 15:
      return {1, 1, 0, {{kLayer, 4, {-1, -4}, {1, 4}, kDarkBlue},
                     {kField, 3, {-1, -2}, {1, 2}, kPaleGreen}}};
    case 17:
      return {2, 1, 0, {{kLayer, 2, {-2, -1}, {2, 1}, {0x800080, 0x570057}},
                     {kField, 2, {-1, 0}, {1, 0}, {0x00ffff, 0x00ccdd}}}};
    case 19:
      return {2, 2, 0, {{kLayer, 3, {-1, -3}, {1, 3}, kDarkBlue},
                     {kField, 2, {-1, -1}, {1, 1}, kPaleGreen}}};
    case 20:
      return {3, 10, 0, {{kLayer, 6, {-1, -4}, {1, 4}, {0x000080}},
                      {kField, 4, {-1, -2}, {1, 2}, {0x0000ff}}}};
    case 21:
      return {3, 1, 0, {{kLayer, 2, {-2, -1}, {-1, -1}, {0x000080}},
                     {kLayer, 2, {-1, -1}, {1, 1}, {0x0000ff, 0x2f2fff}}}};
    case 22:
      return {3, 2, 0, {{kLayer, 3, {-1, -3}, {1, 3}, {0x00506a, 0x006384}},
                     {kField, 2, {-1, -1}, {1, 1}, {0x02d1fd, 0x00ffff}}}};
    default:
      return {};
  }
}

struct StreakCase {
  const char* what;
  int32_t kind, x, y, angle, speed, age;
  Color heightColour = 0;  // kind 12's field colour at this height
};

const StreakCase kStreakCases[] = {
    {"first frame", 5, 150, 100, 90, 10, 1},
    {"along a row", 5, 20, 200, 0, 8, 5},
    {"last frame, past the bottom", 5, 150, 100, 90, 10, 30},
    {"first frame", 6, 150, 100, 90, 8, 1},
    {"last frame", 6, 150, 100, 90, 8, 37},
    {"first frame", 7, 150, 100, 90, 6, 1},
    {"leaving the field", 7, 150, 40, 90, 6, 60},
    {"first frame", 10, 150, 50, 90, 5, 1},
    {"late", 10, 150, 50, 90, 5, 60},
    {"first frame", 11, 150, 100, 90, 7, 1},
    {"crossing the left wall", 11, 20, 200, 179, 5, 5},
    {"high: orange", 12, 150, 30, 90, 4, 1, 0xff8000},
    {"lower: green", 12, 150, 120, 90, 4, 1, 0x00ff00},
    {"along a row at 265", 12, 40, 265, 0, 4, 1, 0x021cfd},
    {"first frame", 13, 150, 100, 90, 9, 1},
    {"late", 13, 150, 100, 90, 9, 30},
    {"first frame", 15, 150, 100, 90, 30, 1},
    {"slowed down", 15, 150, 100, 90, 2, 120},
    {"first frame", 16, 150, 60, 90, 5, 1},
    {"along a row", 16, 30, 200, 0, 5, 1},
    {"first frame", 17, 150, 100, 90, 6, 1},
    {"late", 17, 150, 100, 90, 6, 45},
    {"first frame", 19, 150, 100, 90, 5, 1},
    {"the frame of the zigzag turn", 19, 150, 100, 90, 5, 19},
    {"after the turn, diagonal", 19, 150, 100, 45, 5, 1},
    {"first frame", 20, 150, 60, 90, 6, 1},
    {"late", 20, 150, 60, 90, 6, 45},
    {"first frame", 21, 150, 100, 90, 7, 1},
    {"last frame", 21, 150, 100, 90, 7, 42},
    {"first frame", 22, 150, 100, 90, 5, 1},
    {"the frame of the zigzag turn", 22, 150, 100, 90, 5, 19},
};

std::string Name(const char* what, int kind) {
  std::ostringstream os;
  os << "kind " << kind << ", " << what;
  return os.str();
}

TEST_F(BulletPixels, StreakSegmentsByKind) {
  for (const StreakCase& c : kStreakCases) {
    SCOPED_TRACE(Name(c.what, c.kind));
    const StreakRule rule = RuleOf(c.kind);
    ASSERT_FALSE(rule.segments.empty());
    const te& b = StepAlone(c.kind, c.x, c.y, c.angle, c.speed, c.age);
    const int H = rule.hOfS * rule.size + rule.hPlus;
    const int64_t d = c.kind == 15 ? c.age : int64_t{c.age} * c.speed;
    auto at = [&](int64_t r) {
      return std::pair(c.x + OffX(c.angle, static_cast<double>(r)),
                       c.y + OffY(c.angle, static_cast<double>(r)));
    };
    const bool straight = c.angle % 90 == 0;
    const bool alongRow = c.angle % 180 == 0;

    // What each surface must show: the union of its segments' reach.
    Box expected[2], jitterSlack[2];
    struct Drawn {
      int64_t lo, hi;
    };
    std::vector<Drawn> drawn;
    for (const Segment& seg : rule.segments) {
      const int64_t lo = d + seg.lo.h * H + seg.lo.c, hi = d + seg.hi.h * H + seg.hi.c;
      drawn.push_back({lo, hi});
      const auto [x0, y0] = at(lo);
      const auto [x1, y1] = at(hi);
      const Box reach = LineReach(x0, y0, x1, y1, seg.width);
      expected[seg.on].Add(reach);
      if (seg.jitter) jitterSlack[seg.on].Add(reach);
    }
    const Canvas* surfaces[2] = {&g.bak2, &g.cg};
    for (int on : {kLayer, kField}) {
      const Box lit = LitBox(*surfaces[on]);
      const Box want = expected[on].On(300, 400);
      if (jitterSlack[on].Empty()) {
        EXPECT_EQ(lit, want) << (on == kLayer ? "bak2" : "cg");
      } else {  // the ends move up to 3 pixels sideways
        EXPECT_EQ(std::pair(lit.y1, lit.y2), std::pair(want.y1, want.y2));
        EXPECT_NEAR(lit.x1, want.x1, 3);
        EXPECT_NEAR(lit.x2, want.x2, 3);
      }
    }
    EXPECT_EQ(LitCount(g.bak), 0);

    // Each segment's own stretch: one colour of its row, the pen's width across it.
    for (size_t i = 0; i < rule.segments.size(); ++i) {
      const Segment& seg = rule.segments[i];
      SCOPED_TRACE("segment " + std::to_string(i + 1));
      const Canvas& on = *surfaces[seg.on];
      Colours colours = seg.colours.empty() ? Colours{c.heightColour} : seg.colours;
      if (seg.jitter) {  // drawn off the ray: seen, but not sampled along it
        EXPECT_GT(LitCount(on, colours), 0);
        continue;
      }
      std::vector<Color> seen;
      for (int64_t r = drawn[i].lo; r <= drawn[i].hi; ++r) {
        bool covered = false;  // by a later segment on the same surface
        for (size_t j = i + 1; j < rule.segments.size(); ++j) {
          const int reach = rule.segments[j].width / 2 + 1;
          covered |= rule.segments[j].on == seg.on && r >= drawn[j].lo - reach &&
                     r <= drawn[j].hi + reach;
        }
        const bool end = r == drawn[i].hi && seg.width <= 1;
        const auto [px, py] = at(r);
        if (covered || end || px < 0 || py < 0 || px >= 300 || py >= 400) continue;
        const Color p = on.Pixel(px, py);
        seen.push_back(p);
        ASSERT_TRUE(OneOf(p, colours)) << std::hex << p << " at " << std::dec << px << "," << py;
        if (straight && r > drawn[i].lo && r < drawn[i].hi) {
          const int dx = alongRow ? 0 : 1, dy = alongRow ? 1 : 0;
          const int across = RunOf(on, px, py, dx, dy, colours) + RunOf(on, px, py, -dx, -dy, colours) - 1;
          ASSERT_EQ(across, seg.width) << "at " << px << "," << py;
        }
      }
      if (!seen.empty()) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), seen[0]), static_cast<long>(seen.size()))
            << "one colour per frame";
      }
      const bool inField = !expected[seg.on].On(300, 400).Empty();
      EXPECT_TRUE(!seen.empty() || !inField);
    }

    // The position is the far end of the last segment; the pens are back to 1.
    EXPECT_EQ(std::pair(b.X, b.Y), at(drawn.back().hi));
    EXPECT_EQ(g.bak2.pen.width, 1);
    EXPECT_EQ(g.cg.pen.width, 1);
  }
}

// ---- Balls ----

struct Pair {
  Color pen, fill;
};
struct Ellipse {
  int dy;  // the box sits dy rows off the centre (kind 0's glow: one up)
  std::vector<int> radii;
  std::vector<Pair> pairs;  // outline and fill, chosen together
};
struct BallCase {
  const char* what;
  int32_t kind, x, y, angle, speed, age;
  int32_t cx, cy;  // the centre after the step
  std::vector<int> widths;
  std::vector<Ellipse> ellipses;  // outer first
  int32_t frameCounter = 0;
};

const std::vector<Pair> kGreenCore{{0x00ff00, 0xf0fcdc}, {0x40d500, 0x5cff17}};
const std::vector<Pair> kGlow{{0x00390d, 0x006416}, {0x004810, 0x007b1c}};

const BallCase kBallCases[] = {
    {"falls 5", 0, 100, 100, 0, 0, 1, 100, 105, {1},
     {{-1, {2, 3}, {{0x214800, 0xae5700}}}, {0, {2}, {{0x00ff00, 0xf0fcdc}, {0x01fe99, 0x5cff17}}}}},
    {"falls 7 toward the ship", 1, 100, 100, 0, 0, 1, 103, 107, {1},
     {{0, {3, 4, 5}, kGlow}, {0, {1, 2, 3}, kGreenCore}}},
    {"falls 5 aside", 2, 100, 100, 0, 0, 1, 98, 105, {1},
     {{0, {6, 7, 8}, kGlow}, {0, {3, 4, 5}, kGreenCore}}},
    {"falls 12", 3, 100, 100, 0, 0, 1, 100, 112, {1}, {{0, {2}, kGreenCore}}},
    {"square wave, falling", 8, 100, 100, 0, 0, 4, 100, 110, {1}, {{0, {4, 5, 6, 7, 8}, kGreenCore}}},
    {"square wave, sideways", 8, 100, 100, 0, 0, 14, 110, 100, {1}, {{0, {4, 5, 6, 7, 8}, kGreenCore}}},
    {"square wave, last step", 8, 200, 100, 0, 0, 80, 190, 100, {1}, {{0, {4, 5, 6, 7, 8}, kGreenCore}}},
    {"first frame", 9, 150, 100, 90, 6, 1, 150, 105, {2, 3, 4, 5},
     {{0, {4}, {{0x6060ff, 0x8484ff}, {0x8150dc, 0x6060ff}}}}},
    {"late", 9, 150, 100, 90, 6, 40, 150, 339, {2, 3, 4, 5},
     {{0, {4}, {{0x6060ff, 0x8484ff}, {0x8150dc, 0x6060ff}}}}},
    {"first frame", 14, 150, 100, 90, 3, 1, 150, 102, {2, 3},
     {{0, {6}, {{0x600030, 0xff97cb}, {0xff0080, 0xffbbdd}}}}},
    {"speeding up", 14, 150, 100, 0, 12, 10, 270, 100, {2, 3},
     {{0, {6}, {{0x600030, 0xff97cb}, {0xff0080, 0xffbbdd}}}}},
    {"odd age, frame 0", 18, 150, 100, 90, 5, 1, 150, 104, {1},
     {{0, {2}, {{0x00cfcb, 0xffffff}}}}, 0},
    {"even age, frame 1", 18, 150, 100, 90, 5, 2, 150, 109, {2},
     {{0, {2}, {{0x005f66, 0x00ffff}}}}, 1},
    {"odd age, frame 2", 18, 150, 100, 90, 5, 3, 150, 114, {3},
     {{0, {2}, {{0x00cfcb, 0xffffff}}}}, 2},
    {"first frame", 23, 150, 100, 90, 4, 1, 150, 103, {2, 3, 4},
     {{0, {4}, {{0x006384, 0x00ffff}, {0x00506a, 0x02d1fd}}}}},
    {"near the bottom", 23, 150, 100, 90, 4, 74, 150, 395, {2, 3, 4},
     {{0, {4}, {{0x006384, 0x00ffff}, {0x00506a, 0x02d1fd}}}}},
};

struct Probe {
  int x, y;
  Color colour;
};
struct Look {
  Box box;
  std::vector<Probe> probes;
};

// What one choice of radii, pairs and pen width must look like around (cx, cy).
Look LookOf(const BallCase& c, const std::vector<int>& r, const std::vector<Pair>& p, int w) {
  Look look;
  const int out = (w - 1) / 2;
  const size_t n = c.ellipses.size();
  for (size_t i = 0; i < n; ++i) {
    const int cy = c.cy + c.ellipses[i].dy;
    look.box.Add(EllipseReach(c.cx - r[i], cy - r[i], c.cx + r[i], cy + r[i], w));
    // The left end of its middle row, unless an inner ellipse covers it.
    const int left = c.cx - r[i] - out;
    bool covered = false;
    for (size_t j = i + 1; j < n; ++j) {
      const int jy = c.cy + c.ellipses[j].dy;
      covered |= left >= c.cx - r[j] - out && cy - 1 >= jy - r[j] && cy - 1 < jy + r[j];
    }
    const bool filled = 2 * r[i] + 2 * out - 2 * w > 0;
    if (!covered) {
      for (int k = 0; k < w; ++k) look.probes.push_back({left + k, cy - 1, p[i].pen});
      if (filled) look.probes.push_back({left + w, cy - 1, p[i].fill});
    }
    if (i == n - 1) look.probes.push_back({c.cx, c.cy, filled ? p[i].fill : p[i].pen});
  }
  return look;
}

bool Matches(const Canvas& c, const Look& look, const Box& lit) {
  if (!(lit == look.box.On(300, 400))) return false;
  for (const Probe& q : look.probes)
    if (q.y >= 0 && q.y < 400 && c.Pixel(q.x, q.y) != q.colour) return false;
  return true;
}

// Whether some choice of the random radii, colours and pen width gives what bak2 shows.
bool AnyChoiceMatches(const BallCase& c, const Canvas& layer) {
  const Box lit = LitBox(layer);
  std::vector<int> r(c.ellipses.size());
  std::vector<Pair> p(c.ellipses.size());
  bool found = false;
  auto choose = [&](auto& self, size_t i) -> void {
    if (found) return;
    if (i == c.ellipses.size()) {
      for (int w : c.widths) found |= Matches(layer, LookOf(c, r, p, w), lit);
      return;
    }
    for (int radius : c.ellipses[i].radii)
      for (const Pair& pair : c.ellipses[i].pairs) {
        r[i] = radius, p[i] = pair;
        self(self, i + 1);
      }
  };
  choose(choose, 0);
  return found;
}

TEST_F(BulletPixels, BallsByKind) {
  t.P().ShipX = 200;  // kind 1 steps toward the ship, to the right
  for (const BallCase& c : kBallCases) {
    SCOPED_TRACE(Name(c.what, c.kind));
    s.FrameCounter = c.frameCounter;
    for (int tries = 0; tries < 3; ++tries) {  // the random choices differ from try to try
      for (Canvas* cv : {&g.cg, &g.bak, &g.bak2}) cv->Fill(0), cv->pen.width = 1;
      ClearBullets();
      s.BulletNext = 5;  // slot 6: kind 2 steps left
      const int slot = SpawnEnemyBullet(g, c.x, c.y, c.angle, c.speed, c.kind);
      ASSERT_EQ(slot, 6);
      te& b = s.EnemyBulletTable[slot];
      b.X = c.x, b.Y = c.y;  // no spawn jitter
      b.Age = c.age;
      StepBullet(g, slot);
      EXPECT_EQ(std::pair(b.X, b.Y), std::pair(c.cx, c.cy));
      EXPECT_TRUE(AnyChoiceMatches(c, g.bak2)) << "bak2 shows " << LitBox(g.bak2);
      EXPECT_EQ(LitCount(g.cg) + LitCount(g.bak), 0);
      EXPECT_EQ(g.bak2.pen.width, 1);
    }
  }
}

TEST_F(BulletPixels, SquareWaveStartsItsCycleAgainAfterItsLastStep) {
  te& b = StepAlone(8, 200, 100, 0, 0, 80);
  EXPECT_EQ(b.Age, 1);
}

TEST_F(BulletPixels, KindFourShowsNothing) {
  StepAlone(4, 150, 100, 90, 10, 1);
  EXPECT_EQ(LitCount(g.cg) + LitCount(g.bak) + LitCount(g.bak2), 0);
}

}  // namespace
