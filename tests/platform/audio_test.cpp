// Sound and music: the wave queues on the real mixer (SDL's dummy audio driver) and the music
// loop's rules over a fake player.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace fs = std::filesystem;

namespace {

// A 16-bit mono PCM wave of `ms` milliseconds of a square tone.
void WriteWave(const fs::path& path, int ms) {
  constexpr int kRate = 22050;
  // 40 ms gives 22050 * 40 / 1000 = 882 samples, which take 1764 bytes of data.
  const uint32_t samples = static_cast<uint32_t>(kRate) * ms / 1000;
  std::vector<int16_t> pcm(samples);
  // The sign flips every 25 samples, so a full period is 50 samples, or 441 Hz. A square wave's
  // RMS equals its amplitude, which the volume test relies on.
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = (i / 25) % 2 ? 6000 : -6000;
  const uint32_t data = samples * 2;
  std::ofstream f(path, std::ios::binary);
  // The numbers are written in the host's byte order. RIFF fields are little-endian, so the header
  // is right on a little-endian machine.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second, then bytes per sample frame, then bits per sample. With one 16-bit channel a
  // frame is 2 bytes.
  u32(kRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data);
  f.write(reinterpret_cast<const char*>(pcm.data()), data);
}

// Gives each test its own SdlAudio over a temporary folder with three waves of different lengths.
// The lengths matter, because the tests tell waves apart by their size in bytes.
class WaveQueue : public testing::Test {
 protected:
  void SetUp() override {
    // Must be set before SDL opens its audio device, so it comes ahead of the SdlAudio
    // constructor. The process id in the folder name keeps test processes running side by side
    // apart.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() / ("vorman_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    WriteWave(dir_ / "1.wav", 40);
    WriteWave(dir_ / "short.wav", 80);
    WriteWave(dir_ / "long.wav", 160);
    audio_ = std::make_unique<SdlAudio>(dir_.string() + "/");
    // Skipping inside SetUp also skips the test body, so the tests can assume a working mixer.
    // TearDown still runs and removes the folder.
    if (!audio_->Ready()) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
  }
  void TearDown() override {
    // The audio object goes first, so it never outlives the files it plays from.
    audio_.reset();
    fs::remove_all(dir_);
  }
  // Length in bytes of the wave the channel plays now, 0 when idle.
  static uint32_t Playing(int ch) {
    // Mix_GetChunk can still return the last chunk after it has finished, so the channel has to be
    // asked first whether it is playing.
    if (!Mix_Playing(ch)) return 0;
    const Mix_Chunk* c = Mix_GetChunk(ch);
    return c ? c->alen : 0;
  }
  // Pumps until every channel is idle, noting each change of what a channel plays.
  std::vector<std::vector<uint32_t>> PlayOut() {
    std::vector<std::vector<uint32_t>> seen(SdlAudio::kChannels);
    // The limit of 400 rounds at 5 ms is about two seconds, ample for the 240 ms of waves queued
    // here, and it keeps a stuck queue from hanging the test.
    for (int i = 0; i < 400; ++i) {
      audio_->Pump();
      bool busy = false;
      for (int ch = 0; ch < SdlAudio::kChannels; ++ch) {
        const uint32_t now = Playing(ch);
        // Only changes are noted, so a wave seen on many rounds is listed once. Two waves of equal
        // length in a row would also merge into one entry.
        if (now && (seen[ch].empty() || seen[ch].back() != now)) seen[ch].push_back(now);
        // Pending counts the playing wave as well as the waiting ones, so the loop does not stop
        // in a short gap between two waves.
        busy |= audio_->Pending(ch) > 0;
      }
      if (!busy) break;
      SDL_Delay(5);
    }
    return seen;
  }

  fs::path dir_;
  std::unique_ptr<SdlAudio> audio_;
};

}  // namespace

TEST_F(WaveQueue, TwoWavesOnOneChannelPlayOneAfterTheOther) {
  audio_->PlaySound(0, "long.wav");
  // Read before the second wave is queued, so the later check can tell whether the first one is
  // still playing.
  const uint32_t longLen = Playing(0);
  audio_->PlaySound(0, "short.wav");
  ASSERT_NE(longLen, 0u);
  EXPECT_EQ(Playing(0), longLen) << "the second wave must not cut off the first";
  // One playing and one waiting.
  EXPECT_EQ(audio_->Pending(0), 2);
  const auto seen = PlayOut();
  ASSERT_EQ(seen[0].size(), 2u);
  EXPECT_EQ(seen[0][0], longLen);
  EXPECT_LT(seen[0][1], longLen);
  EXPECT_EQ(audio_->Pending(0), 0);
}

TEST_F(WaveQueue, WavesOnDifferentChannelsPlayTogether) {
  audio_->PlaySound(0, "long.wav");
  audio_->PlaySound(1, "short.wav");
  audio_->PlaySound(3, "short.wav");
  EXPECT_NE(Playing(0), 0u);
  EXPECT_NE(Playing(1), 0u);
  EXPECT_NE(Playing(3), 0u);
  EXPECT_EQ(Playing(2), 0u);
  for (int ch : {0, 1, 3}) EXPECT_EQ(audio_->Pending(ch), 1);
}

TEST_F(WaveQueue, MissingFilesAndBadChannelsAreSilent) {
  audio_->PlaySound(0, "absent.wav");
  // -1 and 4 lie just outside the channels 0 to 3. Neither they nor the absent files may leave
  // anything pending.
  audio_->PlaySound(-1, "short.wav");
  audio_->PlaySound(4, "short.wav");
  audio_->PlayMusic("absent.mid");
  audio_->PlayMusic("not");
  audio_->PlayMusic("");
  for (int ch = 0; ch < SdlAudio::kChannels; ++ch) EXPECT_EQ(audio_->Pending(ch), 0);
  EXPECT_FALSE(audio_->MusicPlaying());
  audio_->PlaySound(0, "short.wav");  // the channel still works afterwards
  EXPECT_EQ(audio_->Pending(0), 1);
}

TEST_F(WaveQueue, VolumesReachTheMixerAndLoudWavesAreCapped) {
  audio_->SetVolumes(50, 100, false);
  // A volume of -1 asks the mixer for its current setting without changing it.
  EXPECT_EQ(Mix_Volume(0, -1), MixerVolume(50, false, kSoundFullGain));
  EXPECT_EQ(Mix_Volume(3, -1), MixerVolume(50, false, kSoundFullGain));
  EXPECT_EQ(Mix_VolumeMusic(-1), MixerVolume(100, false, kMusicFullGain));
  audio_->SetVolumes(50, 100, true);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  // The test's square wave of amplitude 6000 has an RMS of 0.18, above the cap.
  audio_->PlaySound(0, "short.wav");
  ASSERT_NE(Mix_GetChunk(0), nullptr);
  EXPECT_EQ(Mix_GetChunk(0)->volume, std::lround(128 * kWaveRmsCap * 32768 / 6000));
}

TEST(Audio, LevelsOfWavesAndVolumeSettings) {
  const auto square = [](int16_t amplitude) {
    std::vector<int16_t> w(1000);
    for (size_t i = 0; i < w.size(); ++i) w[i] = i % 2 ? amplitude : static_cast<int16_t>(-amplitude);
    return w;
  };
  const struct {
    int16_t amplitude;
    int volume;
  } waves[] = {{0, 128}, {3277, 128}, {1000, 128}, {6554, 64}, {32767, 13}};
  // Loud waves are scaled down to the cap and quiet ones are never raised. 6554 is an RMS of 0.2,
  // twice the cap, so 128 becomes 64; 32767 is close to 1.0 and gives 12.8, rounded to 13; 1000
  // stays at 128.
  for (const auto& c : waves) {
    const auto w = square(c.amplitude);
    EXPECT_EQ(WaveVolume(w.data(), w.size()), c.volume) << c.amplitude;
  }
  // An empty wave has no level to divide by and keeps the full volume.
  EXPECT_EQ(WaveVolume(nullptr, 0), 128);
  // The percentage does not act in a straight line: 50 gives 32, a quarter of 128, which fits 0.5
  // squared. The full gain does scale directly, and percentages outside 0 to 100 are held at the
  // nearest end.
  const struct {
    int percent;
    bool mute;
    double full;
    int volume;
  } settings[] = {{100, false, 1.0, 128}, {100, false, 0.5, 64}, {50, false, 1.0, 32},
                  {0, false, 1.0, 0},     {100, true, 1.0, 0},   {150, false, 1.0, 128},
                  {-5, false, 1.0, 0}};
  for (const auto& c : settings)
    EXPECT_EQ(MixerVolume(c.percent, c.mute, c.full), c.volume) << c.percent << " " << c.mute;
}

TEST(Audio, WithoutAnyFilesEverythingIsSilent) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio("/nonexistent/dat/");
  audio.PlaySound(0, "1.wav");
  audio.PlayMusic("ruin.mid");
  audio.Pump();
  EXPECT_EQ(audio.Pending(0), 0);
  EXPECT_FALSE(audio.MusicPlaying());
}

// --- the music loop ---

namespace {

// Records the calls of the loop in order instead of playing anything. Open is noted even when it
// fails, so a missing file shows up as an open with no play after it.
struct FakePlayer : MusicPlayer {
  std::vector<std::string> calls;
  bool openWorks = true;
  bool Open(const std::string& path) override {
    calls.push_back("open " + path);
    return openWorks;
  }
  bool Play() override {
    calls.push_back("play");
    return true;
  }
  void Stop() override { calls.push_back("stop"); }
};

struct MusicCase {
  const char* name;
  // The step "<missing>" makes every later Open of the fake player fail.
  std::vector<std::string> steps;  // names for PlayMusic, or "<end>" / "<abort>" notifications
  std::vector<std::string> calls;
  bool playing;
};

class MusicLoopRules : public testing::TestWithParam<MusicCase> {};

}  // namespace

TEST_P(MusicLoopRules, PlaysStopsAndLoops) {
  const MusicCase& c = GetParam();
  FakePlayer p;
  MusicLoop loop(p, "d/");
  for (const auto& s : c.steps) {
    // Feeds the loop the notification a real player would send. A step that is not one of the
    // three markers goes to PlayMusic, including "not", which stops the music.
    if (s == "<end>") loop.mid_pNotify(MusicEnd::Completed);
    else if (s == "<abort>") loop.mid_pNotify(MusicEnd::Aborted);
    else if (s == "<missing>") p.openWorks = false;
    else loop.PlayMusic(s);
  }
  EXPECT_EQ(p.calls, c.calls);
  EXPECT_EQ(loop.Playing(), c.playing);
}

// A finished piece is played again without a new open. In ReplacedPieceDoesNotComeBack the abort
// of the first piece adds no call, and the later end restarts cats.mid, hence the third play.
// After a stop or a failed open an end is ignored. The case names become test names, so they hold
// only letters.
INSTANTIATE_TEST_SUITE_P(
    Steps, MusicLoopRules,
    testing::Values(
        MusicCase{"OpensAndPlays", {"ruin.mid"}, {"open d/ruin.mid", "play"}, true},
        MusicCase{"EndedPieceStartsAgain",
                  {"ruin.mid", "<end>", "<end>"},
                  {"open d/ruin.mid", "play", "play", "play"},
                  true},
        MusicCase{"StoppedPieceDoesNotComeBack",
                  {"ruin.mid", "not", "<end>"},
                  {"open d/ruin.mid", "play", "stop"},
                  false},
        MusicCase{"ReplacedPieceDoesNotComeBack",
                  {"ruin.mid", "cats.mid", "<abort>", "<end>"},
                  {"open d/ruin.mid", "play", "open d/cats.mid", "play", "play"},
                  true},
        MusicCase{"SameNameRestartsFromTheStart",
                  {"vice.mid", "vice.mid"},
                  {"open d/vice.mid", "play", "open d/vice.mid", "play"},
                  true},
        MusicCase{"EmptyNameDoesNothing", {"ruin.mid", ""}, {"open d/ruin.mid", "play"}, true},
        MusicCase{"StopWithNothingPlaying", {"not"}, {"stop"}, false},
        MusicCase{"MissingFileIsSilentAndNeverLoops",
                  {"ruin.mid", "<missing>", "nope.mid", "<end>"},
                  {"open d/ruin.mid", "play", "open d/nope.mid"},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the music loop on the real mixer ---

namespace {

// A Standard MIDI File with one short note.
void WriteMidi(const fs::path& path) {
  const unsigned char bytes[] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // format 0, one track, 96 ticks/beat
      'M', 'T', 'r', 'k', 0, 0, 0, 20,
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 120 beats a minute
      0x00, 0x90, 60, 100,                       // note on
      0x18, 0x80, 60, 0,                         // off a quarter beat later
      0x00, 0xFF, 0x2F, 0x00,                    // end of track
      0, 0, 0, 0, 0,
  };
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), 43);
}

}  // namespace

TEST_F(WaveQueue, MusicThatEndsStartsAgainAndStoppedMusicStaysStopped) {
  // Written after SdlAudio was built, so the piece has to be found when it is played and not from
  // a list made at the start.
  WriteMidi(dir_ / "t.mid");
  audio_->PlayMusic("t.mid");
  if (!Mix_PlayingMusic()) GTEST_SKIP() << "no MIDI through the mixer here";
  // Pump until the piece has ended and begun again (the synthesiser lets the note ring out,
  // so this takes a few seconds).
  for (int i = 0; i < 600 && audio_->MusicReplays() < 1; ++i) {
    audio_->Pump();
    SDL_Delay(10);
  }
  EXPECT_EQ(audio_->MusicReplays(), 1);
  EXPECT_TRUE(audio_->MusicPlaying());
  EXPECT_TRUE(Mix_PlayingMusic());

  const int replays = audio_->MusicReplays();
  audio_->PlayMusic("not");
  // Half a second of pumping gives the notification from the stop time to arrive. Checking on
  // every round also catches a piece that starts again only briefly.
  for (int i = 0; i < 50; ++i) {
    audio_->Pump();
    ASSERT_FALSE(Mix_PlayingMusic());
    SDL_Delay(10);
  }
  EXPECT_FALSE(audio_->MusicPlaying());
  EXPECT_EQ(audio_->MusicReplays(), replays);
}
