// The seam without a window or an audio device: a clock the caller advances, dialogs answered
// from a queue, and every sound, music, repaint and dialog call recorded; and a scripted event
// source on which the real host loop runs without a window.
#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/host_events.h"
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
  std::vector<std::string> nativeErrors;  // desktop error boxes shown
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
  void ShowNativeError(std::string_view text) override { nativeErrors.emplace_back(text); }
  double NowMs() override { return now; }
  void Clear() {
    sounds.clear();
    music.clear();
    messages.clear();
    questions.clear();
    nativeErrors.clear();
    repaints = 0;
  }
};

// A window without a window: events scheduled at given times on a clock that only moves when
// the loop waits, and a count of the pictures shown.
class ScriptedEvents : public EventSource {
 public:
  double now = 0;  // milliseconds
  int presents = 0;
  const Canvas* lastPicture = nullptr;  // the loop's client picture, as last shown
  std::vector<Rect> lastChanged;        // the boxes the last present changed
  std::vector<double> presentTimes;     // the clock at each present
  std::vector<double> wakes;            // the clock each wait ended at

  // Queues `e` to arrive once the clock reaches `atMs` (events keep their order).
  void At(double atMs, HostEvent e) {
    auto it = pending_.begin();
    while (it != pending_.end() && it->first <= atMs) ++it;
    pending_.insert(it, {atMs, e});
  }
  void Key(double atMs, int vk, bool down = true, bool repeat = false) {
    HostEvent e;
    e.kind = down ? HostEventKind::KeyDown : HostEventKind::KeyUp;
    e.key = vk;
    e.repeat = repeat;
    At(atMs, e);
  }
  void Mouse(double atMs, int x, int y, bool down) {
    HostEvent e;
    e.kind = down ? HostEventKind::MouseDown : HostEventKind::MouseUp;
    e.x = x;
    e.y = y;
    At(atMs, e);
  }
  void Click(double atMs, int x, int y) {
    Mouse(atMs, x, y, true);
    Mouse(atMs, x, y, false);
  }
  void CloseAt(double atMs) { At(atMs, HostEvent{}); }

  bool Poll(HostEvent& e) override {
    if (pending_.empty() || pending_.front().first > now) return false;
    e = pending_.front().second;
    pending_.pop_front();
    return true;
  }
  void WaitUntil(double ms) override {
    double next = ms;
    if (!pending_.empty()) next = std::min(next, pending_.front().first);
    now = std::max(now, next);
    wakes.push_back(now);
  }
  void SleepUntil(double ms) override {
    now = std::max(now, ms);
    wakes.push_back(now);
  }
  double NowMs() override { return now; }
  void Present(const Canvas& client, const std::vector<Rect>& changed) override {
    ++presents;
    lastPicture = &client;
    lastChanged = changed;
    presentTimes.push_back(now);
  }

 private:
  std::deque<std::pair<double, HostEvent>> pending_;
};
