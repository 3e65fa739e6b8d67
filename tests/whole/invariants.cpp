/*
 * Inspects a game between frames and returns a text for the first broken rule, or an empty string.
 * The cheap checks on ring indexes and single counters come first, then the entity tables, and
 * last the captions of the HUD. The ship's position and the status text are judged only while the
 * title panel is hidden. Nothing in the game is changed, so a test can call it after each step and
 * go on playing.
 */
#include "whole/invariants.h"

#include <cstdint>
#include <string_view>

namespace {

bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    // The lead byte's high bits give the length: 0xE8 shifted right by 4 is 14, so three bytes. A
    // continuation byte such as 0x9A fits no pattern and gives 0, which is refused.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Checking the length first keeps the loop below inside the text, and catches a caption cut in
    // the middle of a character.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<uint8_t>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

bool Near(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Looks at the first `used` slots only, since a table can have storage past them. With a reach of
// 2000, X may run from -2000 to 2300 and Y from -2000 to 2400, both ends included.
std::string CheckTable(const EntityTable& t, int used, const char* name, int32_t reach) {
  for (int i = 0; i < used; ++i) {
    const te& e = t[i];
    // Age 0 marks a slot with no live entity, so whatever position is left in it does not count.
    if (e.Age == 0) continue;
    if (!Near(e.X, -reach, 300 + reach) || !Near(e.Y, -reach, 400 + reach))
      return std::string(name) + " slot " + std::to_string(i) + " at " + std::to_string(e.X) +
             "," + std::to_string(e.Y);
  }
  return {};
}

}  // namespace

std::string CheckInvariants(Game& g) {
  const GameState& s = g.s;
  // Each index must name a slot in use, so a value equal to `used` is already a fault.
  const struct {
    int32_t index;
    int used;
    const char* name;
  } rings[] = {{s.SpiritNext, kSpirits, "SpiritNext"}, {s.EffectNext, kEffects, "EffectNext"},
               {s.SubShotNext, kSubShots, "SubShotNext"}, {s.ShotNext, kShots, "ShotNext"},
               {s.EnemyNext, kEnemies, "EnemyNext"}, {s.BulletNext, kBullets, "BulletNext"}};
  for (const auto& r : rings)
    if (r.index < 0 || r.index >= r.used) return std::string(r.name) + " out of its table";
  if (!Near(s.FrameCounter, 0, 999)) return "FrameCounter out of range";
  const tmy& p = s.Player;
  const bool playing = !g[C::start_box].visible;
  if (playing && (!Near(p.ShipX, 15, 285) || !Near(p.ShipY, 15, 390)))
    return "ship outside the field";
  // The extra stage starts with 10, and a pickup or the tally can add one; the next HUD update
  // brings it back under the cap.
  if (p.ShipHp > 10) return "ShipHp above 10";
  if (!Near(p.StageIndex, 0, 7)) return "StageIndex out of range";
  for (int i = 0; i < kEffects; ++i)
    if (s.EffectAge[i] < 0) return "negative effect age";
  // Entities leave the field and are removed; a generous margin catches runaway values.
  for (auto fault : {CheckTable(s.EnemyTable, kEnemies, "enemy", 2000),
                     CheckTable(s.EnemyBulletTable, kBullets, "bullet", 2000),
                     CheckTable(s.SpiritTable, kSpirits, "spirit", 2000),
                     CheckTable(s.ShotTable, kShots, "shot", 2000),
                     CheckTable(s.SubShotTable, kSubShots, "sub shot", 2000)})
    if (!fault.empty()) return fault;
  for (C::Id id : {C::state_l, C::state_l2, C::combo_l2, C::lv_bonus_l, C::lv_l2}) {
    const std::string& t = g[id].caption;
    if (!ValidUtf8(t)) return "HUD text is not UTF-8";
  }
  // An empty status text passes; once it has content during a run, it must show the HP.
  const std::string& status = g[C::state_l].caption;
  if (playing && !status.empty() && status.find("HP:") == std::string::npos)
    return "status text without HP";
  return {};
}
