// The game: opens the form's window, runs its timers and events until the window is closed,
// then saves (FormClose) and frees (FormDestroy).
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "frontend/form.h"
#include "frontend/shop.h"
#include "game/frame.h"
#include "game/replay.h"
#include "platform/audio.h"
#include "platform/host_loop.h"
#include "platform/sdl_host.h"
#include "player/controls.h"

namespace {

// The folder of the running executable, ending in '/'; cg/ and dat/ sit beside it.
std::string ExeDir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace

int main() {
  auto game = std::make_unique<Game>();
  Game& g = *game;
  g.dir = ExeDir();

  std::string error;
  auto window = SdlWindow::Open(std::string(kFormCaption), HostLoop::kClientW, HostLoop::kClientH, error);
  if (!window) {
    std::fprintf(stderr, "vorman2: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  SdlAudio audio(g.dir + "dat/");
  HostLoop loop(*window, g.ui);
  HostServices services(loop, audio);
  g.io = &services;

#ifdef VORMAN_RECORD
  // Debug builds record every run into replays/ beside the game, to be played back headless.
  ReplayRecorder recorder(g);
  RecorderServices recorded(services, recorder);
  g.io = &recorded;
  loop.on.timer1 = [&] {
    Timer1Timer(g);
    recorder.AfterTick();
  };
  loop.on.framePacing = [&] {
    FramePacing(g);
    recorder.AfterTick();
    return g.s.NextFrameTime;
  };
  loop.on.keyDown = [&](int key) { recorder.KeyDown(key); };
  loop.on.keyUp = [&](int key) { recorder.KeyUp(key); };
#else
  loop.on.timer1 = [&] { Timer1Timer(g); };
  loop.on.framePacing = [&] {
    FramePacing(g);
    return g.s.NextFrameTime;
  };
  loop.on.keyDown = [&](int key) { FormKeyDown(g, key); };
  loop.on.keyUp = [&](int key) { FormKeyUp(g, key); };
#endif
  loop.on.timer2 = [&] { Timer2Timer(g); };
  loop.on.audio = [&] { audio.Pump(); };

  BuildForm(g);
#ifdef VORMAN_RECORD
  recorder.Install();
#endif
  FormCreate(g);
  loop.Run();
#ifdef VORMAN_RECORD
  recorder.Finish();
#endif
  FormClose(g);
  FormDestroy(g);
  g.io = nullptr;
  return 0;
}
