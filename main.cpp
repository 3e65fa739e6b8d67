// The game: opens the form's window, runs its timers and events until the window is closed,
// then saves (FormClose) and frees (FormDestroy). Every run is recorded into replays/.
// `--replay FILE` watches a recorded run in the window; `--verify FILE` plays one headless
// and checks that it ends as recorded.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/form.h"
#include "frontend/save.h"
#include "frontend/shop.h"
#include "game/command_line.h"
#include "game/frame.h"
#include "game/pause_notice.h"
#include "game/replay.h"
#include "platform/audio.h"
#include "platform/host_loop.h"
#include "platform/image_io.h"
#include "platform/paths.h"
#include "platform/sdl_host.h"
#include "platform/settings.h"
#include "platform/volume_keys.h"
#include "player/controls.h"

namespace {

// FluidSynth renders the music in OpenMP teams whose threads spin between audio blocks by
// default. The OpenMP runtime reads its settings once, before main, so the game starts itself
// again once with one thread that never spins (unless the player set them).
void QuietOpenMp(char** argv) {
  if (std::getenv("OMP_WAIT_POLICY") || std::getenv("OMP_NUM_THREADS")) return;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  exe[n] = '\0';
  setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
  setenv("OMP_NUM_THREADS", "1", 1);
  execv(exe, argv);  // on failure the game goes on as it is
}

}  // namespace

// VORMAN_VERSION and VORMAN_DATA_DIR (the installed data folder, from the executable's folder)
// come from the build.
int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(argc, argv);
  if (!command.error.empty()) {
    std::fprintf(stderr, "vorman2: %s\nTry 'vorman2 --help' for the options.\n",
                 command.error.c_str());
    return 2;
  }
  if (command.options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (command.options.version) {
    std::printf("vorman2 %s\n", VORMAN_VERSION);
    return 0;
  }
  QuietOpenMp(argv);

  if (!command.options.verify.empty()) {
    return VerifyReplay(command.options.verify,
                        ResolveFolders(RunningFolderFacts(VORMAN_DATA_DIR)).data);
  }
  auto watched = std::make_unique<Replay>();
  const bool watching = !command.options.replay.empty();
  if (watching) {
    const std::string why = LoadReplay(command.options.replay, *watched);
    if (!why.empty()) {
      std::fprintf(stderr, "vorman2: %s\n", why.c_str());
      return 2;
    }
  }

  auto game = std::make_unique<Game>();
  Game& g = *game;
  std::string error;
  auto window = SdlWindow::Open(std::string(kFormCaption), HostLoop::kClientW, HostLoop::kClientH,
                                command.options.window, error);
  if (!window) {
    std::fprintf(stderr, "vorman2: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  // After the window, so a start without a display makes no folder.
  const GameFolders folders = ResolveFolders(RunningFolderFacts(VORMAN_DATA_DIR));
  if (!folders.problem.empty())
    std::fprintf(stderr, "vorman2: %s\n", folders.problem.c_str());
  g.dataDir = folders.data;
  g.userDir = folders.user;
  // The player's options live beside the save; the command line wins over them for this run.
  const std::string settingsPath = g.userDir + "dat/settings.txt";
  std::string settingsText;
  Settings settings = LoadSettings(settingsPath, settingsText);
  WindowChoice choice = command.options.window;
  if (!command.options.screenGiven) choice.fullscreen = settings.fullscreen;
  if (choice.scale == 0) choice.scale = settings.scale;
  window->Apply(choice);
  window->BindKeys(settings);
  Canvas icon;
  if (LoadBmp(g.dataDir + "cg/icon.bmp", icon)) window->SetIcon(icon);
  SdlAudio audio(g.dataDir + "dat/");
  HostLoop loop(*window, g.ui);
  HostServices services(loop, audio);
  g.io = &services;

  ReplayRecorder recorder(g);
  ReplayWatch watch(g, loop, std::move(*watched));
  watched.reset();

  loop.on.timer1 = [&] {
    if (watch.Active()) return watch.Timer1();
    Timer1Timer(g);
    UpdatePauseNotice(g, loop);
  };
  loop.on.framePacing = [&] {
    const int32_t frames = g.s.FrameCounter;
    double next = 0;
    if (watch.Active()) {
      next = watch.FramePacing();
    } else {
      FramePacing(g);
      // At the title a due frame does nothing (UpdateHud returns there), so its deadline need
      // not wake the loop: the timer's ticks keep the pacing check going.
      next = TitleShown(g) ? 0 : g.s.NextFrameTime;
    }
    // A frame that ran changed the picture; a moved deadline alone does not (the title).
    if (g.s.FrameCounter != frames) loop.Changed();
    return next;
  };
  loop.on.keyDown = [&](int key) {
    if (watch.Active()) return watch.KeyDown(key);
    FormKeyDown(g, key);
    UpdatePauseNotice(g, loop);
  };
  loop.on.keyUp = [&](int key) {
    if (!watch.Active()) FormKeyUp(g, key);
  };
  loop.on.timer2 = [&] { Timer2Timer(g); };
  loop.on.audio = [&] { audio.Pump(); };

  BuildForm(g);
  // The volume notice shows low in the play field: clear of the status boxes, of PAUSE in the
  // field's centre and of REPLAY at its top.
  int fieldX = 0, fieldY = 0;
  g.ui.ClientPos(C::cg, fieldX, fieldY);
  VolumeKeys volumeKeys(settings, audio, loop, fieldX + g[C::cg].w / 2, fieldY + g[C::cg].h - 24);
  loop.on.option = [&](int binding) { volumeKeys.Press(binding); };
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
  settings.fullscreen = window->Fullscreen();
  if (!SaveSettings(settingsPath, settingsText, settings))
    std::fprintf(stderr, "vorman2: could not write %s\n", settingsPath.c_str());
  return 0;
}
