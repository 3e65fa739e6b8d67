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

// Answers the command lines that need no game: a fault, --help, --version. The exit status,
// or -1 to go on.
int AnswerAtOnce(const CommandLine& command) {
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
  return -1;
}

// VORMAN_DATA_DIR (the installed data folder, from the executable's folder) comes from the build.
void SettleFolders(Game& g) {
  const GameFolders folders = ResolveFolders(RunningFolderFacts(VORMAN_DATA_DIR));
  if (!folders.problem.empty())
    std::fprintf(stderr, "vorman2: %s\n", folders.problem.c_str());
  g.dataDir = folders.data;
  g.userDir = folders.user;
}

// The window as the player last left it; the command line wins over the settings for this run.
void SetUpWindow(SdlWindow& window, const LaunchOptions& options, const Settings& settings,
                 const std::string& dataDir) {
  WindowChoice choice = options.window;
  if (!options.screenGiven) choice.fullscreen = settings.fullscreen;
  if (choice.scale == 0) choice.scale = settings.scale;
  window.Apply(choice);
  window.BindKeys(settings);
  Canvas icon;
  if (LoadBmp(dataDir + "cg/icon.bmp", icon)) window.SetIcon(icon);
}

// The form's timers and keys, or the watched replay's while one plays.
void WireLoop(HostLoop& loop, Game& g, ReplayWatch& watch, SdlAudio& audio) {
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
}

// The volume notice shows low in the play field: clear of the status boxes, of PAUSE in the
// field's centre and of REPLAY at its top.
VolumeKeys MakeVolumeKeys(Game& g, Settings& settings, SdlAudio& audio, HostLoop& loop) {
  int fieldX = 0, fieldY = 0;
  g.ui.ClientPos(C::cg, fieldX, fieldY);
  return VolumeKeys(settings, audio, loop, fieldX + g[C::cg].w / 2, fieldY + g[C::cg].h - 24);
}

// Opens the window and plays until it is closed (watching `watched` when it holds a run), then
// saves what was played and the player's settings.
int Play(const LaunchOptions& options, std::unique_ptr<Replay> watched) {
  auto game = std::make_unique<Game>();
  Game& g = *game;
  std::string error;
  auto window = SdlWindow::Open(std::string(kFormCaption), HostLoop::kClientW, HostLoop::kClientH,
                                options.window, error);
  if (!window) {
    std::fprintf(stderr, "vorman2: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  SettleFolders(g);  // after the window, so a start without a display makes no folder
  // The player's options live beside the save.
  const std::string settingsPath = g.userDir + "dat/settings.txt";
  std::string settingsText;
  Settings settings = LoadSettings(settingsPath, settingsText);
  SetUpWindow(*window, options, settings, g.dataDir);
  SdlAudio audio(g.dataDir + "dat/");
  HostLoop loop(*window, g.ui);
  HostServices services(loop, audio);
  g.io = &services;

  const bool watching = watched != nullptr;
  ReplayRecorder recorder(g);
  ReplayWatch watch(g, loop, watching ? std::move(*watched) : Replay{});
  watched.reset();
  WireLoop(loop, g, watch, audio);
  BuildForm(g);
  VolumeKeys volumeKeys = MakeVolumeKeys(g, settings, audio, loop);
  loop.on.option = [&](int binding) { volumeKeys.Press(binding); };
  FormCreate(g);
  const std::string progress = FormatProgress(g.P());
  // The save and the settings, at the close or when the display is lost.
  auto keep = [&] {
    // Watching never writes the player's save; what was played after it is saved.
    if (!watching || FormatProgress(g.P()) != progress) FormClose(g);
    settings.fullscreen = window->Fullscreen();
    if (!SaveSettings(settingsPath, settingsText, settings))
      std::fprintf(stderr, "vorman2: could not write %s\n", settingsPath.c_str());
  };
  // The process ends right after: no window is left to show a sound or an error box on, and
  // the replay, whose failure would be shown in one, is not kept.
  SdlWindow::OnDisplayLost([&] {
    g.io = nullptr;
    keep();
  });
  if (watching) watch.Begin();
  loop.Run();
  SdlWindow::OnDisplayLost(nullptr);
  watch.End();
  recorder.Finish();
  keep();
  FormDestroy(g);
  g.io = nullptr;
  return 0;
}

}  // namespace

// VORMAN_VERSION comes from the build.
int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(argc, argv);
  if (const int code = AnswerAtOnce(command); code >= 0) return code;
  QuietOpenMp(argv);
  if (!command.options.verify.empty()) {
    return VerifyReplay(command.options.verify,
                        ResolveFolders(RunningFolderFacts(VORMAN_DATA_DIR)).data);
  }
  std::unique_ptr<Replay> watched;
  if (!command.options.replay.empty()) {
    watched = std::make_unique<Replay>();
    const std::string why = LoadReplay(command.options.replay, *watched);
    if (!why.empty()) {
      std::fprintf(stderr, "vorman2: %s\n", why.c_str());
      return 2;
    }
  }
  return Play(command.options, std::move(watched));
}
