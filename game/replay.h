// Replays: the seed, the player record and the key events of one run, enough to play that run
// again exactly, frame for frame, without a window. A debug build of the game records every
// run it plays (VORMAN_RECORD); tests build replays by hand or from a bot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"

struct ReplayEvent {
  int64_t frame = 0;  // frames run since the run started when the event came
  char type = 'D';    // 'D' key down, 'U' key up, 'M' a message box closed
  int32_t key = 0;
  bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
  uint64_t seed = 0;
  uint8_t extra = 0;  // the extra stage
  tmy player;         // the player record as the run started
  std::vector<ReplayEvent> events;
};

// A 64-bit hash of everything that decides how the game goes on: the player record, every
// table, the effects, the background, the capsules, the counters and the generator.
uint64_t StateHash(const GameState& s);

// Puts the game into the state a run starts from: a fresh game with the given player record
// and seed, the background laid out as at start-up, then the run started as START or EXTRA
// start it. Both the recorder and the player go through here, so they start alike.
void BeginReplayRun(Game& g, const Replay& r);

// Plays a replay to its last event and then `tailFrames` more frames. Message boxes close at the
// frames the replay recorded. Returns the frames run.
int64_t PlayReplay(Game& g, const Replay& r, int64_t tailFrames = 0);

// Text form: one header line, the player record's fields, then one line per event.
std::string FormatReplay(const Replay& r);
bool ParseReplay(const std::string& text, Replay& out);
bool SaveReplay(const std::string& path, const Replay& r);
bool LoadReplay(const std::string& path, Replay& out);

// Records the runs played in the window: every run start (START, EXTRA, Enter in the shop)
// begins from a fresh known state with a new seed, and its key events, frames and message
// boxes are noted; the replay is written to dir/replays/ when the run returns to the title or
// the window closes. Built into the game only with the VORMAN_RECORD option.
class ReplayRecorder {
 public:
  explicit ReplayRecorder(Game& g) : g_(g) {}
  // Routes the form's run-start labels through the recorder; call after BuildForm.
  void Install();
  // Use in place of FormKeyDown / FormKeyUp.
  void KeyDown(int key);
  void KeyUp(int key);
  // Call after every timer tick or pacing call: counts the frames that ran.
  void AfterTick();
  void MessageClosed();
  // Writes the run being recorded, if any; returns the file written ("" when none).
  std::string Finish();

  bool Recording() const { return recording_; }
  int64_t Frames() const { return frames_; }
  const Replay& Current() const { return run_; }

 private:
  void BeginRun(uint8_t extra);

  Game& g_;
  Replay run_;
  bool recording_ = false;
  int64_t frames_ = 0;
  int32_t lastFrameCounter_ = 0;
  int serial_ = 0;
};

// The seam as the recorder sees it: message boxes are noted when they close.
class RecorderServices : public Services {
 public:
  RecorderServices(Services& inner, ReplayRecorder& rec) : inner_(inner), rec_(rec) {}
  void PlaySound(int ch, std::string_view name) override { inner_.PlaySound(ch, name); }
  void PlayMusic(std::string_view name) override { inner_.PlayMusic(name); }
  void Repaint() override { inner_.Repaint(); }
  void Delay(int ms) override { inner_.Delay(ms); }
  bool Confirm(std::string_view text) override { return inner_.Confirm(text); }
  double NowMs() override { return inner_.NowMs(); }
  void ShowMessage(std::string_view text) override {
    inner_.ShowMessage(text);
    rec_.MessageClosed();
  }

 private:
  Services& inner_;
  ReplayRecorder& rec_;
};
