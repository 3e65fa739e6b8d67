// Replays at run time: the recorder every run goes through, the keep rules of replays/, the
// player that hands a recording's events back to the game, headless or in the window, and
// the `--replay` and `--verify` sessions.
#include "game/replay.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "frontend/form.h"
#include "frontend/run_flow.h"
#include "frontend/text_file.h"
#include "game/frame.h"
#include "game/pause_notice.h"
#include "player/controls.h"

namespace {

// Records a run as its starting state plus key and message-box events stamped with the count of
// finished frames, and plays it back by feeding the keys in at the same counts. Recorder and
// player both hook in by replacing g.io and g.log: the log's Frame call moves their counter, and
// the io's ShowMessage ties each box to the event that marks its closing. RunStarting opens a
// recording and Finish writes it through KeepReplay. ReplayWatch sets the game's own state aside
// while a player runs and gives it back in End.
constexpr int VK_ESCAPE = 27;

// Copies the state without the sprite pictures, which stay where they are.
void CopyWithoutPictures(GameState& from, GameState& to) {
  // Taken out first so that the assignment has no bitmaps to copy, then handed back; this is why
  // from is not const.
  auto pictures = std::move(from.SpriteBitmaps);
  to = from;
  from.SpriteBitmaps = std::move(pictures);
  to.SpriteBitmaps = {};
}

// Puts `start` into the game, keeping what a replay does not hold: the pictures, the name list
// and the host's clock.
void RestoreState(Game& g, const GameState& start) {
  GameState& s = g.s;
  auto pictures = std::move(s.SpriteBitmaps);
  // Kept together with the pictures, so that it goes on describing the bitmaps this game holds.
  const auto created = s.SpriteCreated;
  auto names = std::move(s.NameLines);
  const double next = s.NextFrameTime;
  s = start;
  s.SpriteBitmaps = std::move(pictures);
  s.SpriteCreated = created;
  s.NameLines = std::move(names);
  s.NextFrameTime = next;
}

ReplayEnd EndOf(const Game& g, int64_t frames) {
  return {frames, g.s.Player.Score, g.s.Player.StageIndex, StateHash(g.s)};
}

std::string LocalDate(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

// Names the keep rules look at: those ReplayFileName makes, "YYYY-MM-DD_hh-mm-ss_…".
bool IsRunName(const std::string& name) {
  // 27 is the 19 characters of date and time, an underscore and the 7 of .replay; it also keeps
  // name[i] below within the string.
  if (name.size() < 27 || !name.ends_with(".replay")) return false;
  for (int i = 0; i < 19; ++i) {
    const char c = name[i];
    const bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
    if (sep ? (c != (i == 10 ? '_' : '-')) : (c < '0' || c > '9')) return false;
  }
  return true;
}

void PruneReplays(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = f.path().filename().string();
    if (f.is_regular_file(ec) && IsRunName(name)) names.push_back(name);
  }
  std::sort(names.rbegin(), names.rend());  // newest first
  // The newest kKeptRuns stay whatever they are; of the older ones only those with _hi do. The
  // mark is searched for anywhere, as a second record run in one second ends in _hi-2.replay.
  for (size_t i = kKeptRuns; i < names.size(); ++i)
    if (names[i].find("_hi") == std::string::npos) std::filesystem::remove(folder / names[i], ec);
}

}  // namespace

Replay FreshReplay(const tmy& player, uint64_t seed, bool extra) {
  Replay r;
  r.extra = extra;
  GameState& s = r.start;
  s.Player = player;
  // Seeded before the draws below, whose order counts too: size, then X, for each rectangle.
  // Another order would give other values from the same seed.
  s.rng.Seed(seed);
  for (int i = 0; i < kBgRects; ++i) {  // as at start-up
    s.BgState[i] = 1;
    s.BgY[i] = -100;
    s.BgSize[i] = 50 + s.rng.Next(100);
    s.BgX[i] = s.rng.Next(300);
  }
  return r;
}

void BeginReplayRun(Game& g, const Replay& r) {
  RestoreState(g, r.start);
  g[C::start_box].visible = true;
  g[C::start_box2].visible = false;
  if (r.extra) {
    extra_bClick(g);
  } else {
    Button2Click(g);
  }
}

// Also ends when RunOneFrame refuses, so a run that strays to the title or into a pause does not
// loop for ever.
ReplayEnd PlayReplay(Game& g, const Replay& r) {
  ReplayPlayer player(g, r);
  player.Begin();
  while (!player.Done() && player.RunOneFrame()) player.Pump();
  return EndOf(g, player.Frames());
}

int VerifyReplay(const std::string& path, const std::string& dataDir) {
  auto r = std::make_unique<Replay>();
  const std::string why = LoadReplay(path, *r);
  if (!why.empty()) {
    std::cerr << "vorman2: " << why << '\n';
    return 2;
  }
  auto game = std::make_unique<Game>();
  game->dataDir = dataDir;
  game->userDir = dataDir;  // nothing of the player's is read or written
  BuildForm(*game);
  const ReplayEnd got = PlayReplay(*game, *r);
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(got.hash));
  std::cout << "score: " << got.score << "\nstage reached: " << StageName(*r, got.stage)
            << "\nframes: " << got.frames << "\nstate hash: " << hash << '\n';
  if (got == r->end) {
    std::cout << "matches the recorded end\n";
    return 0;
  }
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r->end.hash));
  std::cout << "differs from the recorded end: score " << r->end.score << ", "
            << StageName(*r, r->end.stage) << ", frames " << r->end.frames << ", state hash "
            << hash << '\n';
  return 1;
}

std::string ReplayFolder(const Game& g) { return g.userDir + "replays/"; }

// The result must keep the shape IsRunName checks, or PruneReplays would pass over it. A record
// run with a score of 1200 ends in _1200_hi.replay.
std::string ReplayFileName(const Replay& r, bool newRecord) {
  std::string date = r.date.substr(0, 19);
  std::replace(date.begin(), date.end(), ' ', '_');
  std::replace(date.begin(), date.end(), ':', '-');
  std::string stage = StageName(r, r.end.stage);
  stage.erase(std::remove(stage.begin(), stage.end(), ' '), stage.end());
  return date + "_" + stage + "_" + std::to_string(r.end.score) + (newRecord ? "_hi" : "") +
         ".replay";
}

std::string KeepReplay(const std::string& folder, const Replay& r, bool newRecord,
                       std::string* written) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return folder + ": cannot create the folder (" + ec.message() + ")";
  const std::string name = ReplayFileName(r, newRecord);
  std::string path = folder + name;
  for (int n = 2; std::filesystem::exists(path, ec); ++n)  // two runs in one second
    path = folder + name.substr(0, name.size() - 7) + "-" + std::to_string(n) + ".replay";
  const std::string failure = WriteFileAtomic(path, FormatReplay(r));
  if (!failure.empty()) return failure;
  if (written) *written = path;
  // Comes only after the write succeeded, so a failed one costs no older run.
  PruneReplays(folder);
  return {};
}

// ---- the recorder

ReplayRecorder::ReplayRecorder(Game& g) : g_(g), seam_(g.io, *this), outerLog_(g.log) {
  g.io = &seam_;
  g.log = this;
  run_->events.reserve(4096);
}

ReplayRecorder::~ReplayRecorder() {
  if (g_.io == &seam_) g_.io = seam_.inner_;
  if (g_.log == this) g_.log = outerLog_;
}

void ReplayRecorder::RunStarting(bool extra) {
  // Saves a run still being recorded before its start and events are overwritten below.
  Finish();
  CopyWithoutPictures(g_.s, run_->start);
  run_->extra = extra;
  run_->events.clear();  // keeps its room
  run_->end = {};
  frames_ = 0;
  recording_ = true;
}

// Stamped with the frames finished so far: a key pressed after 10 frames gets 10, and the player
// feeds it in before the 11th.
void ReplayRecorder::Key(bool down, int key) {
  // Only the virtual-key codes there are; no other key does anything in the game.
  if (recording_ && key >= 0 && key < 256) run_->events.push_back({frames_, down ? 'D' : 'U', key});
}

void ReplayRecorder::Frame() {
  if (recording_) ++frames_;
}

std::string ReplayRecorder::Finish() {
  if (!recording_) return {};
  // Cleared before anything is written, so a second call, or a key or frame arriving while a
  // failure is reported, adds nothing.
  recording_ = false;
  run_->end = EndOf(g_, frames_);
  run_->date = LocalDate("%Y-%m-%d %H:%M:%S");
  const tmy& before = run_->start.Player;
  const tmy& p = g_.P();
  const bool newRecord = p.HiScore > before.HiScore || p.ExHiScore > before.ExHiScore;
  std::string path;
  const std::string failure = KeepReplay(ReplayFolder(g_), *run_, newRecord, &path);
  if (!failure.empty()) Report(failure);
  return path;
}

void ReplayRecorder::Report(const std::string& failure) {
  if (reported_) return;  // once a session: play goes on
  reported_ = true;
  std::cerr << "vorman2: the replay could not be kept: " << failure << '\n';
  if (seam_.inner_) seam_.inner_->ShowMessage("リプレイを保存できませんでした。\r" + failure);
}

void ReplayRecorder::Seam::ShowMessage(std::string_view text) {
  // The box returns first, so the event marks its closing: if 20 frames ran behind it, the stamp
  // is 20 later than at its opening.
  if (inner_) inner_->ShowMessage(text);
  if (rec_.recording_) rec_.run_->events.push_back({rec_.frames_, 'M', 0});
}

// ---- the player

ReplayPlayer::ReplayPlayer(Game& g, const Replay& r, HostLoop* window)
    : PassOnServices(g.io), g_(g), r_(r), window_(window), outerLog_(g.log) {
  g.io = this;
  g.log = this;
}

ReplayPlayer::~ReplayPlayer() {
  if (g_.io == this) g_.io = inner_;
  if (g_.log == this) g_.log = outerLog_;
}

void ReplayPlayer::Begin() {
  BeginReplayRun(g_, r_);
  Pump();
}

void ReplayPlayer::Pump() {
  if (open_ > 0) return;  // the message box closes first
  while (next_ < r_.events.size() && r_.events[next_].frame <= frames_) {
    // next_ moves on before the handler runs, so that a box opened by the key looks at the event
    // after it.
    const ReplayEvent& e = r_.events[next_++];
    if (e.type == 'D') FormKeyDown(g_, e.key);
    if (e.type == 'U') FormKeyUp(g_, e.key);
    // A message box the game did not open here: the game went another way; nothing to close.
  }
}

bool ReplayPlayer::Done() const {
  return next_ == r_.events.size() && frames_ >= r_.end.frames;
}

bool ReplayPlayer::RunOneFrame() {
  // A recorded pause costs no frames, so its pause and resume keys share a stamp and both pass in
  // one Pump before this test.
  if (TitleShown(g_) || g_.s.Paused) return false;
  UpdateHud(g_);
  return true;
}

bool ReplayPlayer::MessageDue() const {
  return next_ < r_.events.size() && r_.events[next_].type == 'M' &&
         r_.events[next_].frame <= frames_;
}

void ReplayPlayer::Frame() {
  ++frames_;
  // The box waits inside the host's own loop, so it has to be told from here that its recorded end
  // has come.
  if (window_ && open_ > 0 && (MessageDue() || Done())) window_->CloseDialogs();
}

void ReplayPlayer::ShowMessage(std::string_view text) {
  ++open_;
  if (window_) {
    // The host's box runs the frames behind it; a watcher's key that closes it early
    // opens it again, so the run goes on as recorded.
    do {
      if (inner_) inner_->ShowMessage(text);
    } while (!MessageDue() && !Done() && !window_->Closing());
  } else {
    if (inner_) inner_->ShowMessage(text);
    // RunOneFrame comes last so that no frame runs once the close is due: at frame 100, with the M
    // event at 120, it runs 20 frames.
    while (!MessageDue() && !Done() && RunOneFrame()) {
    }
  }
  if (MessageDue()) ++next_;
  --open_;
}

// ---- watching in the window

ReplayWatch::ReplayWatch(Game& g, HostLoop& loop, Replay r)
    : g_(g), loop_(loop), r_(std::move(r)) {}

ReplayWatch::~ReplayWatch() = default;

void ReplayWatch::Begin() {
  own_ = std::make_unique<GameState>();
  CopyWithoutPictures(g_.s, *own_);
  int x = 0, y = 0;
  g_.ui.ClientPos(C::cg, x, y);
  loop_.ShowOverlay(OverlaySlot::Replay, "REPLAY", x + g_[C::cg].w / 2, y + 14);
  player_ = std::make_unique<ReplayPlayer>(g_, r_, &loop_);
  player_->Begin();
}

void ReplayWatch::Timer1() {
  if (!paused_ && !player_->Done()) Timer1Timer(g_);
  AfterTick();
}

double ReplayWatch::FramePacing() {
  if (!paused_ && !player_->Done()) ::FramePacing(g_);
  const double next = g_.s.NextFrameTime;
  AfterTick();
  return next;
}

void ReplayWatch::AfterTick() {
  // A tick can arrive from inside a box's loop; ending then would destroy the player whose
  // ShowMessage has not returned.
  if (!player_ || player_->InMessage()) return;
  player_->Pump();
  if (player_->Done()) End();
}

void ReplayWatch::KeyDown(int key) {
  if (key == VK_ESCAPE) {
    End();
  } else if (key == VK_SPACE) {
    // A flag of its own instead of s.Paused, so the watched state and its hash stay as recorded.
    paused_ = !paused_;
    ShowPauseNotice(g_, loop_, paused_);
  }
}

void ReplayWatch::End() {
  if (!player_) return;
  // Read before the next steps drop the player and overwrite the state.
  reached_ = EndOf(g_, player_->Frames());
  // The destructor puts g.io and g.log back, so ReturnToTitle below no longer goes through the
  // player.
  player_.reset();
  RestoreState(g_, *own_);
  own_.reset();
  paused_ = false;
  loop_.HideOverlay(OverlaySlot::Replay);
  loop_.HideOverlay(OverlaySlot::Pause);
  g_[C::start_box2].visible = false;
  ReturnToTitle(g_);
}
