// Replays: the whole state a run started from, its key events and message boxes by frame, and
// how it ended; enough to play that run again exactly, frame for frame. Every run played in the
// window is recorded and kept in replays/ beside the player's files; `--replay` watches one in
// the window, `--verify` plays one headless and checks its final state.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "platform/host_loop.h"

constexpr int kReplayFormat = 2;
constexpr int kKeptRuns = 20;  // the last runs kept besides those that set a new hi-score

struct ReplayEvent {
  int64_t frame = 0;  // frames run since the run started when the event came
  char type = 'D';    // 'D' key down, 'U' key up, 'M' a message box closed
  int32_t key = 0;
  bool operator==(const ReplayEvent&) const = default;
};

// How a run ended (or how a replay of it ended): frames run, the score, the stage index and
// the state hash.
struct ReplayEnd {
  int64_t frames = 0;
  int32_t score = 0;
  int32_t stage = 0;
  uint64_t hash = 0;
  bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
  std::string date;  // when the run ended, "2026-12-18 19:30:12"
  bool extra = false;  // started by EXTRA; else by START or Enter in the shop
  // The whole state just before the run's entry ran, leftovers of earlier runs and the
  // generator included; the sprite pictures, the name list and the host's clock are not kept.
  GameState start;
  std::vector<ReplayEvent> events;
  ReplayEnd end;
};

// A 64-bit hash of everything a replay keeps of the state.
uint64_t StateHash(const GameState& s);
// The stage reached as players count it: "stage 3", "ending" (the roll after the last
// stage) or "extra".
std::string StageName(const Replay& r, int32_t stage);

// A replay of a fresh game (tests, bots, benchmarks): the given player record and seed, the
// background laid out as at start-up, no events yet.
Replay FreshReplay(const tmy& player, uint64_t seed, bool extra);
// Puts the game into the replay's start state (keeping the game's pictures) and runs the entry.
void BeginReplayRun(Game& g, const Replay& r);
// Plays a replay headless as fast as it can, to its recorded end; returns how it ended.
ReplayEnd PlayReplay(Game& g, const Replay& r);
// `--verify`: loads the file, plays it headless in a game whose files are in `dir`, prints the
// score, stage and hash; 0 when they match the recorded end, 1 when not, 2 when refused.
int VerifyReplay(const std::string& path, const std::string& dataDir);

// The text form: a header (format and game version, date, entry), the start state field by
// field, the events, the end and a check over all lines before it.
std::string FormatReplay(const Replay& r);
// "" when the text is a replay this game plays, else "line N: what is wrong".
std::string ParseReplay(std::string_view text, Replay& out);
// As ParseReplay, the message led by the path.
std::string LoadReplay(const std::string& path, Replay& out);

// Where the game keeps its replays, ending in '/'.
std::string ReplayFolder(const Game& g);
// "2026-12-18_19-30-12_stage3_1234567.replay", "_hi" before the extension for a new hi-score.
std::string ReplayFileName(const Replay& r, bool newRecord);
// Writes the replay into `folder` (a temporary file renamed into place), then removes the runs
// older than the last kKeptRuns that set no hi-score. "" when written (its path in `written`),
// else the reason.
std::string KeepReplay(const std::string& folder, const Replay& r, bool newRecord,
                       std::string* written = nullptr);

// A seam that passes every call on to another one (silence without one); the recorder's and
// the player's seams change only the message box.
class PassOnServices : public Services {
 public:
  explicit PassOnServices(Services* inner) : inner_(inner) {}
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
  void ShowMessage(std::string_view text) override {
    if (inner_) inner_->ShowMessage(text);
  }
  bool Confirm(std::string_view text) override { return inner_ && inner_->Confirm(text); }
  void ShowNativeError(std::string_view text) override {
    if (inner_) inner_->ShowNativeError(text);
  }
  double NowMs() override { return inner_ ? inner_->NowMs() : 0; }

  Services* inner_;
};

// Records every run the game plays: listens to it (g.log) and notes its message boxes (wraps
// g.io) while it lives. At a run's start it copies the whole state; then it notes key events,
// frames and message boxes, and when the run returns to the title (or Finish is called) it
// writes the replay. A failure to write is reported once; play goes on.
class ReplayRecorder : public RunLog {
 public:
  explicit ReplayRecorder(Game& g);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void RunStarting(bool extra) override;
  void Key(bool down, int key) override;
  void Frame() override;
  void RunEnded() override { Finish(); }
  // Writes the run being recorded, if any; returns the file written ("" when none).
  std::string Finish();

  bool Recording() const { return recording_; }
  int64_t Frames() const { return frames_; }
  const Replay& Current() const { return *run_; }

 private:
  class Seam : public PassOnServices {
   public:
    Seam(Services* inner, ReplayRecorder& rec) : PassOnServices(inner), rec_(rec) {}
    void ShowMessage(std::string_view text) override;

   private:
    ReplayRecorder& rec_;
  };
  void Report(const std::string& failure);

  Game& g_;
  Seam seam_;
  RunLog* outerLog_;
  std::unique_ptr<Replay> run_ = std::make_unique<Replay>();
  bool recording_ = false;
  bool reported_ = false;
  int64_t frames_ = 0;
};

// Plays a replay on a game: restores its start, runs its entry and hands the game its key
// events at their frames, between frames. Message boxes stay open until the frame the
// recording closed them at. Without a window the frames behind a message box are run here; in
// a window the host's timers run them and the box is closed through the loop. While it lives
// it stands in for the game's log and seam.
class ReplayPlayer : public RunLog, public PassOnServices {
 public:
  ReplayPlayer(Game& g, const Replay& r, HostLoop* window = nullptr);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  void Begin();
  // Hands over the key events due after the frames run so far.
  void Pump();
  // Every event played and the recorded frames run.
  bool Done() const;
  bool InMessage() const { return open_ > 0; }
  int64_t Frames() const { return frames_; }
  // One frame as the timer would run it; false when none can run (title shown or paused).
  bool RunOneFrame();

  void RunStarting(bool) override {}
  void Key(bool, int) override {}
  void Frame() override;
  void RunEnded() override {}

  void ShowMessage(std::string_view text) override;

 private:
  bool MessageDue() const;

  Game& g_;
  const Replay& r_;
  HostLoop* window_;
  RunLog* outerLog_;
  size_t next_ = 0;
  int64_t frames_ = 0;
  int open_ = 0;  // message boxes open
};

// `--replay` in the window: the player's own state is put aside, the run plays at the game's
// pace under a "REPLAY" notice, space pauses it, Esc stops it; at its end the player's own
// state comes back and the title shows.
class ReplayWatch {
 public:
  ReplayWatch(Game& g, HostLoop& loop, Replay r);
  ~ReplayWatch();
  void Begin();
  bool Active() const { return player_ != nullptr; }
  bool Paused() const { return paused_; }
  // Stand-ins for the form's timer, frame pacing and key handler while the replay plays.
  void Timer1();
  double FramePacing();
  void KeyDown(int key);
  // Puts the player's own state back and shows the title.
  void End();
  // How the last replay watched ended, before the player's state came back.
  const ReplayEnd& Reached() const { return reached_; }

 private:
  void AfterTick();

  Game& g_;
  HostLoop& loop_;
  Replay r_;
  std::unique_ptr<GameState> own_;
  std::unique_ptr<ReplayPlayer> player_;
  ReplayEnd reached_;
  bool paused_ = false;
};
