// The enemy table: the initial values of every kind, SpawnEnemy, and the enemy phase (kind
// step, drawing, shot hits, body contact with the ship, removal off the field).
#include "enemies/enemies.h"

#include "effects/effects.h"
#include "enemies/bosses.h"
#include "enemies/kinds.h"
#include "enemies/shot_hits.h"
#include "player/damage.h"
#include "scoring/score.h"

namespace {

// How a kind's Vx is set from the spawn x.
enum class VxRule : uint8_t {
  Unused,      // the slot keeps its old Vx
  TowardLine,  // +n when x < 150, else -n
  TowardShip,  // +n when x < ShipX, else -n
  ThreeWay,    // +n when x < 150, 0 at 150, -n beyond
};

// SpawnEnemy copies these into the slot, but vx passes through SpawnVx first to get its sign, and
// hp has an override for kind 39.
struct KindRow {
  bool exists;
  int32_t hp;
  int32_t size;
  VxRule vxRule;
  int32_t vx;
  int32_t elite;
  int32_t boss;
};

// Holds the place of an unused number so that later rows keep their index.
constexpr KindRow kNone{false, 0, 0, VxRule::Unused, 0, 0, 0};
constexpr KindRow Row(int32_t hp, int32_t size, VxRule rule, int32_t vx, int32_t elite,
                      int32_t boss) {
  return {true, hp, size, rule, vx, elite, boss};
}
constexpr VxRule U = VxRule::Unused, L = VxRule::TowardLine;

// The array index is the kind number, so inserting a row in the middle would renumber every kind
// after it. A new kind replaces a kNone or goes at the end.
constexpr KindRow kKinds[] = {
    Row(2, 10, U, 0, 0, 0),                    // 0
    Row(2, 10, L, 4, 0, 0),                    // 1
    Row(2, 10, VxRule::TowardShip, 2, 0, 0),   // 2
    Row(350, 30, U, 0, 0, 1),                  // 3
    Row(100, 30, U, 0, 0, 1),                  // 4
    Row(300, 30, U, 0, 0, 1),                  // 5
    Row(3, 10, U, 0, 0, 0),                    // 6
    Row(10, 10, L, 4, 0, 0),                   // 7
    Row(600, 30, U, 0, 0, 1),                  // 8
    kNone,                                     // 9
    kNone,                                     // 10
    Row(18, 15, VxRule::ThreeWay, 2, 1, 0),    // 11
    Row(20, 20, L, 2, 0, 0),                   // 12
    Row(700, 30, U, 0, 0, 1),                  // 13
    Row(800, 30, U, 0, 0, 1),                  // 14
    Row(2, 10, L, 4, 0, 0),                    // 15
    Row(6, 10, L, 4, 0, 0),                    // 16
    Row(4, 10, L, 4, 0, 0),                    // 17
    Row(5, 10, L, 4, 0, 0),                    // 18
    Row(10, 15, L, 2, 1, 0),                   // 19
    Row(2, 10, L, 2, 0, 0),                    // 20
    Row(10, 15, L, 2, 0, 0),                   // 21
    Row(6, 10, L, 2, 0, 0),                    // 22
    kNone,                                     // 23
    kNone,                                     // 24
    Row(16, 15, L, 1, 1, 0),                   // 25
    Row(6, 15, L, 1, 0, 0),                    // 26
    Row(9, 15, L, 1, 1, 0),                    // 27
    Row(11, 10, L, 1, 1, 0),                   // 28
    Row(10, 10, L, 2, 0, 0),                   // 29
    Row(1, 10, L, 1, 0, 0),                    // 30
    Row(30, 15, L, 2, 1, 0),                   // 31
    Row(1000, 30, U, 0, 0, 1),                 // 32
    Row(21, 15, L, 1, 1, 0),                   // 33
    Row(21, 15, L, 2, 1, 0),                   // 34
    kNone,                                     // 35
    kNone,                                     // 36
    Row(3, 10, U, 0, 0, 0),                    // 37
    Row(2, 10, L, 5, 0, 0),                    // 38, the star item
    Row(8, 10, L, 3, 1, 0),                    // 39 (80 hit points in the extra stage)
    Row(7, 10, L, 2, 1, 0),                    // 40
    Row(15, 10, L, 4, 1, 0),                   // 41
    kNone, kNone, kNone, kNone,                // 42 .. 45
    Row(1000, 30, U, 0, 0, 1),                 // 46
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
// Guards the row count only; two swapped rows would still pass.
static_assert(kKindCount == 47);

// Picks the sign of the row's speed from the side the enemy appears on. Kind 11 has vx 2, so x =
// 100 gives 2, x = 150 gives 0 and x = 200 gives -2. With the two-way rules, equality falls on the
// negative side.
int32_t SpawnVx(const KindRow& row, int32_t x, int32_t shipX, int32_t old) {
  switch (row.vxRule) {
    case VxRule::Unused:
      return old;
    case VxRule::TowardLine:
      return x < 150 ? row.vx : -row.vx;
    case VxRule::TowardShip:
      return x < shipX ? row.vx : -row.vx;
    case VxRule::ThreeWay:
      return x < 150 ? row.vx : x == 150 ? 0 : -row.vx;
  }
  return old;
}

// X and Y are the middle of the body, so the sprite's corner lies Size up and left of them. A kind
// without a loaded sprite is still live, just not drawn.
void DrawEnemy(Game& g, const te& e) {
  if (e.Kind < 0 || e.Kind >= kSpriteSlots) return;
  const Bitmap& sprite = g.s.SpriteBitmaps[e.Kind];
  if (!sprite.Loaded()) return;
  const int32_t left = e.X - e.Size, top = e.Y - e.Size;
  // A fresh enemy takes this branch: Y = -30 and Size = 10 give top = -40.
  if (left < 0 || top < 0) {
    sprite.DrawOn(g.cg, left, top);
  } else {
    g.cg.SrcPaint(left, top, sprite.canvas.Width(), sprite.canvas.Height(), sprite.canvas, 0, 0);
  }
}

}  // namespace

bool EnemyKindExists(int32_t kind) {
  return kind >= 0 && kind < kKindCount && kKinds[kind].exists;
}

void SpawnEnemy(Game& g, int32_t x, int32_t kind) {
  if (!EnemyKindExists(kind)) return;
  // The ring moves on before the slot is tested, so a spawn dropped on a live slot still uses up
  // its turn. An unknown kind returns earlier and leaves EnemyNext alone.
  te& e = g.s.EnemyTable[AdvanceRing(g.s.EnemyNext, kEnemies)];
  if (e.Age != 0) return;

  const KindRow& row = kKinds[kind];
  // Age doubles as the live flag: 0 is a free slot, so a new enemy starts at 1.
  e.Age = 1;
  e.X = x;
  e.Y = -30;
  e.Kind = kind;
  e.Elite = row.elite;
  e.Boss = row.boss;
  e.Hp = row.hp;
  if (kind == 39 && g.s.ExtraStageMode == 1) e.Hp = 80;
  e.Size = row.size;
  e.Vx = SpawnVx(row, x, g.P().ShipX, e.Vx);
  // A boss restarts the shared boss clock. StageIndex 3 gives 1600, or 2100 in the extra stage.
  if (e.Boss == 1) g.s.BossTime = 1000 + 200 * g.P().StageIndex + (g.s.ExtraStageMode == 1 ? 500 : 0);
}

// Compares two boxes, the ship's reaching 10 each way. The tests are strict, so edges that just
// meet do not count: Size 10 at ShipX + 20 misses. A ShipInvincibleTimer of 1 is the vulnerable
// state.
bool TouchesShip(const te& e, const tmy& p) {
  return e.X - e.Size < p.ShipX + 10 && e.X + e.Size > p.ShipX - 10 &&
         e.Y - e.Size < p.ShipY + 10 && e.Y + e.Size > p.ShipY - 10 &&
         p.ShipInvincibleTimer == 1 && e.Age != 0;
}

void BodyContact(Game& g, int i) {
  te& e = g.s.EnemyTable[i];
  tmy& p = g.P();
  if (!TouchesShip(e, p)) return;
  // Leaves before any damage, but only after TouchesShip, so the star too can be taken only while
  // the timer is 1.
  if (e.Kind == 38) {
    TakeStarItem(g, i);
    return;
  }
  // Ramming costs an ordinary enemy one hit point and a boss none.
  if (e.Boss == 0) e.Hp -= 1;
  SpawnEffect(g, e.X, e.Y, 3);
  // Any value but 1 makes TouchesShip fail, so contact stays blocked until the timer is back at 1.
  p.ShipInvincibleTimer = 15;
  if (e.Hp <= 0) {
    e.Hp = 0;
    e.Age = 0;
    SpawnEffect(g, e.X, e.Y, 2);
    AwardScore(g, e.X, e.Y, 1);
  }
  DamageShip(g, 0);
}

void UpdateEnemies(Game& g) {
  for (int i = 0; i < kEnemies; ++i) {
    te& e = g.s.EnemyTable[i];
    if (e.Age == 0) continue;
    // Raised for this enemy's step only. Both bullet flags are cleared after it, so neither
    // carries over into the next slot's step.
    g.s.BulletSearchInStep = 1;
    if (IsBossKind(e.Kind)) {
      StepBoss(g, i);
    } else {
      StepEnemyKind(g, i);
    }
    g.s.BulletSearchInStep = g.s.BulletTableFull = 0;
    // Runs before contact, so an enemy this far down cannot touch the ship. The tighter limits
    // below come last, which lets one at Y = 440 still be hit or touched in this frame.
    if (e.Y > 450) e.Age = 0;
    DrawEnemy(g, e);
    ShotHits(g, i);
    BodyContact(g, i);
    if (e.Y > 430 || e.Y < -150 || e.X > 330 || e.X < -30) e.Age = 0;
  }
}
