// The seam without a window or an audio device: a clock the caller advances, dialogs answered
// from a queue, and every sound, music, repaint and dialog call recorded.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/services.h"

class RecordingServices : public Services {
 public:
  struct Sound {
    int channel;
    std::string name;
    bool operator==(const Sound&) const = default;
  };
  std::vector<Sound> sounds;
  std::vector<std::string> music;
  std::vector<std::string> messages;   // message boxes shown
  std::vector<std::string> questions;  // confirmations asked
  std::deque<bool> answers;            // next confirmation answers; empty answers No
  int repaints = 0;
  double now = 0;  // milliseconds
  double delayed = 0;

  void PlaySound(int channel, std::string_view name) override {
    sounds.push_back({channel, std::string(name)});
  }
  void PlayMusic(std::string_view name) override { music.emplace_back(name); }
  void Repaint() override { ++repaints; }
  void Delay(int ms) override {
    now += ms;
    delayed += ms;
  }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  bool Confirm(std::string_view text) override {
    questions.emplace_back(text);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  double NowMs() override { return now; }
  void Clear() {
    sounds.clear();
    music.clear();
    messages.clear();
    questions.clear();
    repaints = 0;
  }
};
