// The game: opens the form's window, runs its timers and events until the window is closed,
// then saves (FormClose) and frees (FormDestroy). Every run is recorded into replays/.
// `--replay FILE` watches a recorded run in the window; `--verify FILE` plays one headless
// and checks that it ends as recorded.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "frontend/form.h"
#include "frontend/save.h"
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

struct Options {
  std::string replay;  // --replay FILE
  std::string verify;  // --verify FILE
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* target = arg == "--replay" ? &o.replay : arg == "--verify" ? &o.verify : nullptr;
    if (!target || i + 1 >= argc) {
      std::fprintf(stderr, "usage: vorman2 [--replay FILE | --verify FILE]\n");
      return false;
    }
    *target = argv[++i];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (!options.verify.empty()) return VerifyReplay(options.verify, ExeDir());

  auto game = std::make_unique<Game>();
  Game& g = *game;
  g.dir = ExeDir();
  auto watched = std::make_unique<Replay>();
  const bool watching = !options.replay.empty();
  if (watching) {
    const std::string why = LoadReplay(options.replay, *watched);
    if (!why.empty()) {
      std::fprintf(stderr, "vorman2: %s\n", why.c_str());
      return 2;
    }
  }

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
  ReplayRecorder recorder(g);
  ReplayWatch watch(g, loop, std::move(*watched));
  watched.reset();

  loop.on.timer1 = [&] {
    if (watch.Active()) return watch.Timer1();
    Timer1Timer(g);
  };
  loop.on.framePacing = [&] {
    if (watch.Active()) return watch.FramePacing();
    FramePacing(g);
    return g.s.NextFrameTime;
  };
  loop.on.keyDown = [&](int key) {
    if (watch.Active()) return watch.KeyDown(key);
    FormKeyDown(g, key);
  };
  loop.on.keyUp = [&](int key) {
    if (!watch.Active()) FormKeyUp(g, key);
  };
  loop.on.timer2 = [&] { Timer2Timer(g); };
  loop.on.audio = [&] { audio.Pump(); };

  BuildForm(g);
  FormCreate(g);
  const std::string progress = FormatProgress(g.P());
  if (watching) watch.Begin();
  loop.Run();
  watch.End();
  recorder.Finish();
  // Watching never writes the player's save; what was played after it is saved.
  if (!watching || FormatProgress(g.P()) != progress) FormClose(g);
  FormDestroy(g);
  g.io = nullptr;
  return 0;
}
