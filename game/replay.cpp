// Replays: starting a run from a known state, playing recorded key events frame by frame, the
// state hash, and the replay file's text form.
#include "game/replay.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "frontend/form.h"
#include "frontend/run_flow.h"
#include "game/frame.h"
#include "player/controls.h"

namespace {

// Every int32 field of the player record, in declaration order, for hashing and the file.
template <typename Record, typename F>
void ForEachPlayerField(Record& p, F&& f) {
  decltype(&p.BlueBombs) fields[] = {
      &p.BlueBombs, &p.ScoreRate, &p.CatType, &p.BestStage, &p.PlayCount, &p.BestCombo,
      &p.Misses, &p.ShotsFired, &p.Exp, &p.Ark, &p.MaxHp, &p.MaxEnergy, &p.ShipHp, &p.Energy,
      &p.ShotLevel, &p.Spare1, &p.Spare2, &p.Spare3, &p.Spare4, &p.Spare5, &p.Spare6, &p.Spare7,
      &p.ExHiScore, &p.HiScore, &p.BombStock, &p.MaxBarrier, &p.BestLevelBonus, &p.Barrier,
      &p.ComboGrace, &p.Speed, &p.ShotSpeed, &p.LevelUpStep, &p.Level, &p.StageDistance,
      &p.ShipInvincibleTimer, &p.Spare8, &p.Spare9, &p.Spare10, &p.Spare11, &p.Score,
      &p.StageIndex, &p.ShipX, &p.ShipY, &p.ShipVx, &p.ShipVy, &p.Device, &p.TrailX1,
      &p.TrailY1, &p.TrailX2, &p.TrailY2, &p.TrailX3, &p.TrailY3, &p.ForceType, &p.Spare12,
      &p.Spare13, &p.Spare14};
  for (auto* v : fields) f(*v);
}

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
};

void HashEntity(Fnv& f, const te& e) {
  const int32_t v[] = {e.Elite, e.Boss, e.Kind, e.Bonus, e.X,   e.Y,     e.Vx,    e.Vy,
                       e.X0,    e.Y0,   e.Size, e.Hp,    e.Age, e.Angle, e.Speed, e.BombProof};
  f.Bytes(v, sizeof v);
}

void HashTable(Fnv& f, const EntityTable& t, int used) {
  for (int i = 0; i < used; ++i) HashEntity(f, t[i]);
}

// The seam during a replay: message boxes stay open until the frame the recording says they
// were closed, with frames running behind them as in the window; the rest goes to `inner`.
class ReplayServices : public Services {
 public:
  ReplayServices(Game& g, const Replay& r, Services* inner) : g_(g), r_(r), inner_(inner) {}

  void PlaySound(int ch, std::string_view name) override {
    if (inner_) inner_->PlaySound(ch, name);
  }
  void PlayMusic(std::string_view name) override {
    if (inner_) inner_->PlayMusic(name);
  }
  void Repaint() override {
    if (inner_) inner_->Repaint();
  }
  void Delay(int ms) override {
    if (inner_) inner_->Delay(ms);
  }
  bool Confirm(std::string_view text) override { return inner_ && inner_->Confirm(text); }
  double NowMs() override { return inner_ ? inner_->NowMs() : 0; }
  void ShowMessage(std::string_view text) override {
    if (inner_) inner_->ShowMessage(text);
    while (next_ < r_.events.size() && r_.events[next_].type != 'M') ++next_;
    if (next_ == r_.events.size()) return;  // never closed in the recording: close at once
    const int64_t until = r_.events[next_++].frame;
    while (frames < until && Frame()) {
    }
  }

  // Runs one frame as the timer would; false when none can run (title shown or paused).
  bool Frame() {
    if (g_[C::start_box].visible || g_.s.Paused) return false;
    UpdateHud(g_);
    ++frames;
    return true;
  }

  int64_t frames = 0;

 private:
  Game& g_;
  const Replay& r_;
  Services* inner_;
  size_t next_ = 0;  // next message-box event
};

bool ParseInt(std::string_view t, int64_t& v) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

}  // namespace

uint64_t StateHash(const GameState& s) {
  Fnv f;
  f.Text(s.Player.PilotName);
  ForEachPlayerField(s.Player, [&](int32_t v) { f.Int(v); });
  HashTable(f, s.EnemyTable, kEnemies);
  HashTable(f, s.EnemyBulletTable, kBullets);
  HashTable(f, s.SpiritTable, kSpirits);
  HashTable(f, s.ShotTable, kShots);
  HashTable(f, s.SubShotTable, kSubShots);
  for (int i = 0; i < kEffects; ++i) {
    const int32_t v[] = {s.EffectAge[i], s.EffectX[i], s.EffectY[i], s.EffectKind[i],
                         s.EffectAuxX[i], s.EffectAuxY[i]};
    f.Bytes(v, sizeof v);
    f.Text(s.EffectText[i]);
  }
  for (int i = 0; i < kBgRects; ++i) {
    const int32_t v[] = {s.BgState[i], s.BgX[i], s.BgY[i], s.BgSize[i]};
    f.Bytes(v, sizeof v);
  }
  for (const Capsule* c : {&s.CapsuleEnergy, &s.CapsuleEnergy3, &s.CapsuleShotUp, &s.CapsuleHp,
                           &s.CapsuleLevelBonus, &s.CapsuleCat}) {
    f.Int(c->live);
    f.Int(c->x);
    f.Int(c->y);
  }
  const int64_t loose[] = {s.FrameCounter, s.TitleFrame, s.Paused, s.ExtraStageMode, s.GameOver,
                           s.AllCleared, s.KeyUp, s.KeyDown, s.KeyLeft, s.KeyRight,
                           s.MainFireState, s.SubFireState, s.StarFlag, s.WidePickup, s.Combo,
                           s.ComboTimer, s.StageMaxCombo, s.LevelBonus, s.LevelBonusTimer,
                           s.LevelBase, s.BossTime, s.StoryPage, s.SpiritNext, s.EffectNext,
                           s.SubShotNext, s.ShotNext, s.EnemyNext, s.BulletNext,
                           s.BarrierHitCount, s.BarrierBurstTimer};
  f.Bytes(loose, sizeof loose);
  f.Text(s.StageMusic);
  f.Int(static_cast<int64_t>(s.rng.state));
  return f.h;
}

void BeginReplayRun(Game& g, const Replay& r) {
  auto fresh = std::make_unique<GameState>();
  fresh->SpriteBitmaps = std::move(g.s.SpriteBitmaps);
  fresh->SpriteCreated = g.s.SpriteCreated;
  fresh->NameLines = g.s.NameLines;
  fresh->Player = r.player;
  fresh->rng.Seed(r.seed);
  for (int i = 0; i < kBgRects; ++i) {  // as at start-up
    fresh->BgState[i] = 1;
    fresh->BgY[i] = -100;
    fresh->BgSize[i] = 50 + fresh->rng.Next(100);
    fresh->BgX[i] = fresh->rng.Next(300);
  }
  g.s = std::move(*fresh);
  for (Canvas* c : {&g.cg, &g.bak, &g.bak2}) *c = Canvas(300, 400);
  g[C::start_box].visible = true;
  g.s.ExtraStageMode = r.extra;
  SelectCat(g, 0);
}

int64_t PlayReplay(Game& g, const Replay& r, int64_t tailFrames) {
  Services* outer = g.io;
  ReplayServices rs(g, r, outer);
  g.io = &rs;
  BeginReplayRun(g, r);
  for (const ReplayEvent& e : r.events) {
    if (e.type == 'M') continue;  // consumed by the message box when it opens
    while (rs.frames < e.frame && rs.Frame()) {
    }
    if (e.type == 'D') FormKeyDown(g, e.key);
    if (e.type == 'U') FormKeyUp(g, e.key);
  }
  for (int64_t i = 0; i < tailFrames && rs.Frame(); ++i) {
  }
  g.io = outer;
  return rs.frames;
}

std::string FormatReplay(const Replay& r) {
  std::ostringstream o;
  const tmy& p = r.player;
  o << "vorman2-replay 1 " << r.seed << ' ' << int(r.extra) << '\n';
  o << p.PilotName << '\n';
  ForEachPlayerField(p, [&](int32_t v) { o << v << ' '; });
  o << '\n';
  for (const ReplayEvent& e : r.events) o << e.frame << ' ' << e.type << ' ' << e.key << '\n';
  return o.str();
}

bool ParseReplay(const std::string& text, Replay& out) {
  std::istringstream in(text);
  std::string magic, line;
  int version = 0, extra = 0;
  Replay r;
  if (!(in >> magic >> version >> r.seed >> extra) || magic != "vorman2-replay" || version != 1)
    return false;
  r.extra = extra ? 1 : 0;
  std::getline(in, line);
  if (!std::getline(in, r.player.PilotName)) return false;
  if (r.player.PilotName.size() > 256) return false;
  if (!std::getline(in, line)) return false;
  std::istringstream fields(line);
  bool ok = true;
  ForEachPlayerField(r.player, [&](int32_t& v) {
    std::string w;
    int64_t n = 0;
    if (!(fields >> w) || !ParseInt(w, n) || n < INT32_MIN || n > INT32_MAX) ok = false;
    else v = static_cast<int32_t>(n);
  });
  if (!ok) return false;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream ev(line);
    std::string fw, tw, kw;
    int64_t frame = 0, key = 0;
    if (!(ev >> fw >> tw >> kw) || tw.size() != 1 || !ParseInt(fw, frame) || !ParseInt(kw, key) ||
        frame < 0 || key < 0 || key > 255 || std::strchr("DUM", tw[0]) == nullptr)
      return false;
    if (!r.events.empty() && frame < r.events.back().frame) return false;
    r.events.push_back({frame, tw[0], static_cast<int32_t>(key)});
  }
  out = std::move(r);
  return true;
}

bool SaveReplay(const std::string& path, const Replay& r) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << FormatReplay(r);
  return static_cast<bool>(f.flush());
}

bool LoadReplay(const std::string& path, Replay& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  return ParseReplay(s.str(), out);
}

void ReplayRecorder::Install() {
  g_[C::Label3].onClick = [this] { BeginRun(0); };
  g_[C::extra_b].onClick = [this] { BeginRun(1); };
}

void ReplayRecorder::BeginRun(uint8_t extra) {
  Finish();
  run_ = Replay{};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  run_.seed = static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(++serial_) << 48);
  run_.extra = extra;
  run_.player = g_.P();
  BeginReplayRun(g_, run_);
  recording_ = true;
  frames_ = 0;
  lastFrameCounter_ = g_.s.FrameCounter;
}

void ReplayRecorder::KeyDown(int key) {
  if (key == VK_RETURN && g_[C::start_box2].visible) {
    BeginRun(0);  // Enter in the shop starts a normal run
    return;
  }
  if (recording_) run_.events.push_back({frames_, 'D', key});
  FormKeyDown(g_, key);
  if (recording_ && g_[C::start_box].visible) Finish();  // X led back to the title
}

void ReplayRecorder::KeyUp(int key) {
  if (recording_) run_.events.push_back({frames_, 'U', key});
  FormKeyUp(g_, key);
}

void ReplayRecorder::AfterTick() {
  if (!recording_ || g_.s.FrameCounter == lastFrameCounter_) return;
  lastFrameCounter_ = g_.s.FrameCounter;
  ++frames_;  // at most one frame runs per tick
}

void ReplayRecorder::MessageClosed() {
  AfterTick();
  if (recording_) run_.events.push_back({frames_, 'M', 0});
}

std::string ReplayRecorder::Finish() {
  if (!recording_) return {};
  recording_ = false;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(g_.userDir) / "replays";
  std::filesystem::create_directories(folder, ec);
  char name[64];
  std::snprintf(name, sizeof name, "run-%lld-%d.txt",
                static_cast<long long>(std::time(nullptr)), serial_);
  const std::string path = (folder / name).string();
  return SaveReplay(path, run_) ? path : std::string();
}
