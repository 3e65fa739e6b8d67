// Every sound and piece of music the game plays is present under dat/ and well formed, and the
// music's renderings play as the live synthesiser would.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "file_readers.h"
#include "platform/audio.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks the generated audio in three steps: the WAV and MIDI files are parsed by the independent
// readers, each Ogg rendering is decoded and measured against its MIDI file, and a real SdlAudio
// plays from a temporary folder while the tests watch SDL_mixer. The name tables drive the first
// two steps. Playback tests must keep calling Pump, because a decoded rendering is handed over
// there. The SDL driver settings are environment variables shared by the whole process, so they
// have to be set before an SdlAudio is built, and the fixture puts them back afterwards.
const std::string kDat = VORMAN_BUILD_DIR "/dat/";

// The tests walk this table and not the folder, so a new sound goes unchecked until its name is
// added here.
constexpr const char* kSoundNames[] = {
    "1.wav",      "2.wav",      "3.wav",      "custom.wav",  "no.wav",     "boss_baria.wav",
    "damage.wav", "boss_bom.wav", "bom.wav",  "bom2.wav",    "bom3.wav",   "bom4.wav",
    "bom5.wav",   "bom6.wav",   "bom7.wav",   "start.wav",   "energy.wav", "str.wav",
    "hp.wav",     "up.wav",     "ycat.wav",   "bluebom.wav", "baku.wav",   "over.wav",
    "star.wav",   "piano.wav",
};

// Each name needs a four-character extension, since the rendering's path and the test's name both
// drop the last four characters. What remains must be unique and fit for a GoogleTest name.
constexpr const char* kMusicNames[] = {
    "ruin.mid", "cats.mid", "vormant.mid", "redstar.mid", "victory.mid", "help.mid", "2.mid", "1.mid",
    "newpower.mid", "trueearth.mid", "hito.mid", "hosi.mid", "vice.mid", "starstarstar.mid", "end.mid",
};

TEST(Sounds, EveryWaveIsSixteenBitPcmNearMinusThreeDecibels) {
  for (const char* name : kSoundNames) {
    SCOPED_TRACE(name);
    const WavSummary w = ReadWav(ReadAll(kDat + name));
    // A wave of another bit depth already fails here, because ReadWav measures 16-bit data only.
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.channels, 1);
    // Full scale is 32768, so a peak of about 23198 gives −3 dB and the tolerance admits roughly
    // 22410 to 24013. A silent wave gives minus infinity and fails.
    const double peakDb = 20 * std::log10(w.peak / 32768.0);
    EXPECT_NEAR(peakDb, -3.0, 0.3);
    EXPECT_GT(w.seconds, 0.05);
    EXPECT_LT(w.seconds, 2.5);
  }
}

TEST(Sounds, LevelUpBlastsGrowLongerWithTheLevelBonus) {
  // In the order the rising LV BONUS plays them.
  constexpr const char* kByLevel[] = {"bom.wav", "bom4.wav", "bom3.wav", "bom2.wav", "bom5.wav", "bom6.wav",
                                      "bom7.wav"};
  // Starting from zero makes a missing or unreadable first file fail too, as its length is
  // reported as 0.
  double previous = 0;
  for (const char* name : kByLevel) {
    SCOPED_TRACE(name);
    const double s = ReadWav(ReadAll(kDat + name)).seconds;
    EXPECT_GT(s, previous);
    previous = s;
  }
}

TEST(Music, EveryPieceIsALoopOfFortySecondsWithAllPartsAndNoHangingNotes) {
  for (const char* name : kMusicNames) {
    SCOPED_TRACE(name);
    const MidiSummary m = ReadMidi(ReadAll(kDat + name));
    ASSERT_TRUE(m.ok) << m.error;
    EXPECT_EQ(m.format, 1);
    EXPECT_GE(m.seconds, 40.0);
    EXPECT_EQ(m.stuckNotes, 0);
    ASSERT_FALSE(m.trackEnds.empty());
    // ReadMidi counts every track from tick 0, so the ends compare directly.
    for (int64_t e : m.trackEnds) EXPECT_EQ(e, m.trackEnds[0]) << "every track ends on the loop point";
    EXPECT_LE(m.lastNoteOff, m.trackEnds[0]);
    // A bar is four quarters of 480 ticks, 1920 in all; an end at tick 38400 would be bar 20
    // exactly. The summary does not carry the file's own division, so a piece written with another
    // one needs this number changed.
    EXPECT_EQ(m.trackEnds[0] % (4 * 480), 0) << "the loop point is a bar line";
    // Channels count from 0 here, so 9 is General MIDI's percussion channel 10.
    EXPECT_GT(m.notesPerChannel[9], 0) << "drums";
    for (int ch = 0; ch < 3; ++ch) EXPECT_GT(m.notesPerChannel[ch], 0) << "melody, harmony, bass on " << ch;
  }
}

TEST(Music, PiecesDifferInInstruments) {
  std::set<std::array<int, 3>> seen;
  for (const char* name : kMusicNames) {
    const MidiSummary m = ReadMidi(ReadAll(kDat + name));
    // The programs of channels 0 to 2 form the key, and insert reports false when an earlier piece
    // had the same three.
    EXPECT_TRUE(seen.insert({m.programs[0], m.programs[1], m.programs[2]}).second) << name;
  }
}

TEST(MidiReader, RejectsBrokenFiles) {
  const std::vector<uint8_t> good = ReadAll(kDat + "ruin.mid");
  ASSERT_TRUE(ReadMidi(good).ok);
  // Half a file ends inside a track or before the next one, and either stops the reader.
  const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  EXPECT_FALSE(ReadMidi(truncated).ok);
  EXPECT_FALSE(ReadMidi({}).ok);
  // A note-on with no note-off is counted.
  const std::vector<uint8_t> hanging = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0, 'M', 'T', 'r', 'k',
                                        0, 0, 0, 8, 0, 0x90, 60, 100, 0, 0xFF, 0x2F, 0};
  // The eight track bytes start note 60 on channel 0 at velocity 100 and end the track at the same
  // tick. The file is well formed, so ok holds while the one unreleased note is counted.
  const MidiSummary h = ReadMidi(hanging);
  ASSERT_TRUE(h.ok) << h.error;
  EXPECT_EQ(h.stuckNotes, 1);
}

}  // namespace

// --- the renderings of the music ---

namespace {

// The result stays not ok when the file cannot be opened or a read fails midway; in the second
// case pcm holds what came before the failure. Its size counts samples, so a stereo frame takes
// two.
struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<int16_t> pcm;  // interleaved, as the game's mixer decodes it
};

Decoded DecodeOgg(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  const vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  // The total is in frames, hence the factor of the channel count. It only saves reallocations;
  // the loop below decides the real length.
  d.pcm.reserve(static_cast<size_t>(ov_pcm_total(&vf, -1)) * d.channels);
  char buf[16384];
  int section = 0;
  long n;
  // The arguments ask for little-endian, two-byte, signed samples. The return value is in bytes,
  // so 4096 appends 2048 samples, or 1024 stereo frames.
  while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
    const auto* s = reinterpret_cast<const int16_t*>(buf);
    d.pcm.insert(d.pcm.end(), s, s + n / 2);
  }
  // Zero means the end of the stream, while a negative value is a decoding error that also left
  // the loop.
  d.ok = n == 0;
  ov_clear(&vf);
  return d;
}

// Takes ten times the logarithm of the mean square, which equals twenty times that of the RMS: a
// steady 3277 gives about −20 dB. The tiny addend turns silence into −300 dB instead of minus
// infinity. The count must not be zero, or the result is NaN.
double RmsDb(const int16_t* s, size_t n) {
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
  return 10 * std::log10(sum / static_cast<double>(n) / (32768.0 * 32768.0) + 1e-30);
}

bool HaveSoundFont() { return fs::exists(kSoundFont); }

class Rendering : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(Rendering, DecodesToStereoHeardUnclippedAndAsLongAsItsMidiFile) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no soundfont: the music stays MIDI only";
  const std::string mid = kDat + GetParam();
  const std::string ogg = mid.substr(0, mid.size() - 4) + ".ogg";
  ASSERT_TRUE(fs::exists(ogg));
  // Equal times pass, in line with the player, which also accepts a rendering as new as its MIDI
  // file.
  EXPECT_GE(fs::last_write_time(ogg), fs::last_write_time(mid)) << "rendered after its MIDI file";
  const Decoded d = DecodeOgg(ogg);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.rate, 44100);
  const double frames = static_cast<double>(d.pcm.size()) / 2;
  // The length may be off by one mixer chunk at most. Forty seconds would be 1,764,000 frames.
  EXPECT_NEAR(frames, ReadMidi(ReadAll(mid)).seconds * 44100, kMixerChunk);
  const auto [lo, hi] = std::minmax_element(d.pcm.begin(), d.pcm.end());
  // A sample at either end of the 16-bit range counts as clipped, even a single one.
  EXPECT_GT(*lo, -32768);
  EXPECT_LT(*hi, 32767);
  EXPECT_GT(RmsDb(d.pcm.data(), d.pcm.size()), -30.0);
  // The end fades out, so the loop's restart does not click: its last millisecond peaks below
  // -30 dBFS (the pieces play at -10 dBFS there; the codec smears the fade a little).
  const auto last = std::minmax_element(d.pcm.end() - 88, d.pcm.end());
  // The limit is 32768 × 10^(−1.5), about 1036, and 88 samples are 44 stereo frames, one
  // millisecond at 44100 Hz. The unary plus promotes the sample to int, so both arguments of max
  // have one type, and negating −32768 cannot overflow for the same reason.
  EXPECT_LT(std::max(-*last.first, +*last.second), 1036);
}

INSTANTIATE_TEST_SUITE_P(Music, Rendering, testing::ValuesIn(kMusicNames), [](const auto& info) {
  std::string name = info.param;
  name.resize(name.size() - 4);
  // "vice.mid" becomes "vice" and "2.mid" becomes "piece2".
  return std::isdigit(static_cast<unsigned char>(name[0])) ? "piece" + name : name;
});

namespace {

// A game folder holding two pieces, and the audio playing from it.
class PieceFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveSoundFont()) GTEST_SKIP() << "no soundfont: the music stays MIDI only";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Tests age, break and delete these files, so they work on copies. Each MIDI file is copied
    // before its rendering; hosi's pair relies on that order to count as fresh.
    for (const char* file : {"vice.mid", "vice.ogg", "hosi.mid", "hosi.ogg"})
      fs::copy_file(kDat + file, dir_ / file);
    // Sets vice's times explicitly, so that copying speed and clock resolution do not decide which
    // file is newer.
    AgeRendering(1);
  }
  // Undoes FastMixer for whatever test comes next in this process.
  void TearDown() override { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // Makes vice's rendering that many seconds newer than its MIDI file, or removes it.
  void AgeRendering(std::optional<int> newer) {
    // No value deletes the rendering, and a negative one makes it older than its MIDI file.
    if (!newer) fs::remove(dir_ / "vice.ogg");
    else
      fs::last_write_time(dir_ / "vice.ogg",
                          fs::last_write_time(dir_ / "vice.mid") + std::chrono::seconds(*newer));
  }

  TempFolder dir_;
};

constexpr int kMusicChannel = SdlAudio::kMusicChannel;

// A rendering plays as a chunk on its own channel and a MIDI file through the mixer's music
// player, so both must be asked.
bool MusicSounds() { return Mix_Playing(kMusicChannel) || Mix_PlayingMusic(); }

// Pumps the audio until `done` holds (a rendering's decoding arrives through Pump), at most
// about four seconds.
template <typename Done>
bool PumpUntil(SdlAudio& audio, Done done) {
  for (int i = 0; i < 2000; ++i) {
    audio.Pump();
    if (done()) return true;
    SDL_Delay(2);
  }
  return false;
}

// The bytes of a decoded rendering as the mixer plays them.
std::vector<int16_t> PlayedPcm() {
  // The samples are copied out, so a result can still be compared after another piece has started.
  // The chunk's length is in bytes, two for each sample.
  const Mix_Chunk* c = Mix_GetChunk(kMusicChannel);
  if (!c) return {};
  const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
  return {s, s + c->alen / 2};
}

// What leaves the mixer, from its first sound on (the mixer runs ahead while a piece loads).
struct Capture {
  // Must have its full size before the hook is installed: the size is the capture's limit, and
  // Take never grows it.
  std::vector<int16_t> pcm;
  // Atomic because the audio thread writes it while the test polls it.
  std::atomic<size_t> filled{0};
  static void SDLCALL Take(void* self, Uint8* stream, int len) {
    auto& c = *static_cast<Capture*>(self);
    const auto* in = reinterpret_cast<const int16_t*>(stream);
    const int16_t* end = in + len / 2;
    // Nothing counts as filled until a non-zero sample arrives, so each silent buffer is searched
    // anew and dropped.
    if (c.filled == 0) in = std::find_if(in, end, [](int16_t v) { return v != 0; });
    const size_t at = c.filled, n = std::min(c.pcm.size() - at, static_cast<size_t>(end - in));
    std::copy_n(in, n, c.pcm.begin() + static_cast<long>(at));
    // Published after the copy, so a test that sees the full count also sees all the samples.
    c.filled = at + n;
  }
};

// The mixer from now on mixing as fast as the machine goes (SDL's disk driver into /dev/null).
void FastMixer() {
  // SDL reads these when the device is opened, so an SdlAudio that already exists is not affected.
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
}

// RMS of the first `seconds` of vice.mid as the game plays it from `dat`.
double PlayedRmsDb(const std::string& dat, double seconds) {
  FastMixer();
  SdlAudio audio(dat);
  if (!audio.Ready()) return NAN;
  Capture c;
  // Two samples a frame: 12 seconds take 1,058,400.
  c.pcm.resize(static_cast<size_t>(seconds * 44100) * 2);
  // Hooked in before the piece is requested, so its first samples are not missed.
  Mix_SetPostMix(Capture::Take, &c);
  audio.PlayMusic("vice.mid");
  PumpUntil(audio, [&] { return c.filled == c.pcm.size(); });
  // The audio object was declared before the capture and outlives it, so the hook has to go before
  // the buffer does.
  Mix_SetPostMix(nullptr, nullptr);
  return c.filled == c.pcm.size() ? RmsDb(c.pcm.data(), c.pcm.size()) : NAN;
}

}  // namespace

TEST_F(PieceFolder, ThePlayerPicksTheRenderingOnlyWhenItIsFreshAndDecodes) {
  const struct {
    const char* what;
    std::optional<int> newer;  // seconds the rendering is newer than the MIDI file
    bool broken;               // the rendering's bytes are not Ogg Vorbis
    bool rendered;             // else the MIDI file plays live
  } cases[] = {
      {"newer", 1, false, true},
      {"as new", 0, false, true},
      {"older", -10, false, false},
      {"missing", std::nullopt, false, false},
      {"broken", 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before this one deleted the file, so it must be written again before AgeRendering
    // can set its time. The fresh time makes the bad bytes the sole reason to fall back to MIDI.
    if (c.broken) dir_.Write("vice.ogg", "OggS but nothing more");
    AgeRendering(c.newer);
    // A new player for each case starts with nothing decoded or playing from the last.
    SdlAudio audio(dir_.path);
    ASSERT_TRUE(audio.Ready()) << SDL_GetError();
    audio.PlayMusic("vice.mid");
    ASSERT_TRUE(PumpUntil(audio, MusicSounds));
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_EQ(Mix_Playing(kMusicChannel) != 0, c.rendered);
    if (!c.rendered) {
      EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MID);
    }
  }
}

TEST_F(PieceFolder, TheDecodedPieceIsItsRenderingSampleForSample) {
  SdlAudio audio(dir_.path);
  ASSERT_TRUE(audio.Ready()) << SDL_GetError();
  audio.PlayMusic("vice.mid");
  ASSERT_TRUE(PumpUntil(audio, [] { return Mix_Playing(kMusicChannel); }));
  const Decoded d = DecodeOgg(dir_ / "vice.ogg");
  ASSERT_TRUE(d.ok);
  // Compared as a plain truth value so that a failure prints two sizes and not millions of
  // samples.
  EXPECT_TRUE(PlayedPcm() == d.pcm) << PlayedPcm().size() << " samples played, " << d.pcm.size()
                                    << " in the rendering";
}

TEST_F(PieceFolder, TheNewestRequestWinsOverADecodingUnderWay) {
  const std::vector<int16_t> hosi = DecodeOgg(dir_ / "hosi.ogg").pcm;
  // The sizes must differ, because below a piece is recognised by its sample count alone.
  ASSERT_NE(hosi.size(), DecodeOgg(dir_ / "vice.ogg").pcm.size());
  const struct {
    const char* what;
    std::vector<const char*> names;  // played one after the other, a moment apart
    bool hosiPlays;                  // else nothing
  } cases[] = {
      {"another piece", {"vice.mid", "hosi.mid"}, true},
      {"stopped, then another", {"vice.mid", "not", "hosi.mid"}, true},
      {"stopped", {"vice.mid", "not"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SdlAudio audio(dir_.path);
    ASSERT_TRUE(audio.Ready()) << SDL_GetError();
    for (const char* name : c.names) {
      audio.PlayMusic(name);
      SDL_Delay(10);  // the decoding gets under way
    }
    // Whatever plays, at any moment, is the newest piece; a late decoding never replaces it.
    std::set<size_t> played;
    const auto note = [&] {
      if (Mix_Playing(kMusicChannel)) played.insert(PlayedPcm().size());
      return MusicSounds();
    };
    // In the stopped case nothing may start, so there is no start to wait for.
    if (c.hosiPlays) {
      ASSERT_TRUE(PumpUntil(audio, note));
    }
    // At least another 0.4 seconds of pumping, which gives an outdated decoding time to arrive and
    // be noticed.
    for (int i = 0; i < 200; ++i, SDL_Delay(2)) {
      audio.Pump();
      note();
    }
    EXPECT_EQ(audio.MusicPlaying(), c.hosiPlays);
    EXPECT_EQ(MusicSounds(), c.hosiPlays);
    // The set holds each size seen at any poll, so even a brief start of vice would add a second
    // entry and fail.
    EXPECT_EQ(played, c.hosiPlays ? std::set<size_t>{hosi.size()} : std::set<size_t>{});
    if (c.hosiPlays) {
      EXPECT_TRUE(PlayedPcm() == hosi);
    }
    EXPECT_EQ(audio.MusicReplays(), 0);
  }
}

TEST_F(PieceFolder, VolumesAndMuteReachTheMusicsOwnChannel) {
  SdlAudio audio(dir_.path);
  ASSERT_TRUE(audio.Ready()) << SDL_GetError();
  audio.PlayMusic("vice.mid");
  ASSERT_TRUE(PumpUntil(audio, [] { return Mix_Playing(kMusicChannel); }));
  const struct {
    int sound, music;
    bool mute;
  } settings[] = {{100, 100, false}, {100, 50, false}, {30, 0, false}, {100, 100, true}};
  for (const auto& v : settings) {
    SCOPED_TRACE(testing::Message() << v.sound << " " << v.music << " " << v.mute);
    audio.SetVolumes(v.sound, v.music, v.mute);
    // A volume of −1 only queries. The expected value comes from the same MixerVolume, so this
    // checks that settings reach the right channels, not the curve itself.
    EXPECT_EQ(Mix_Volume(kMusicChannel, -1), MixerVolume(v.music, v.mute, kRenderedMusicFullGain));
    for (int ch = 0; ch < SdlAudio::kChannels; ++ch)
      EXPECT_EQ(Mix_Volume(ch, -1), MixerVolume(v.sound, v.mute, kSoundFullGain));
  }
  EXPECT_EQ(MixerVolume(100, false, kRenderedMusicFullGain), MIX_MAX_VOLUME) << "as rendered";
  // No wave takes the music's channel from it.
  EXPECT_EQ(Mix_PlayChannel(-1, Mix_GetChunk(kMusicChannel), 0), -1);
}

TEST_F(PieceFolder, TheRenderingSoundsAsLoudAsTheLiveSynthesiser) {
  constexpr double kSeconds = 12;
  const double rendered = PlayedRmsDb(dir_.path, kSeconds);
  // With the rendering gone, the second run falls back to the synthesiser, so the rendered run
  // must come first.
  AgeRendering(std::nullopt);
  const double live = PlayedRmsDb(dir_.path, kSeconds);
  ASSERT_FALSE(std::isnan(rendered) || std::isnan(live)) << "no disk audio driver here";
  // Without this floor, two nearly silent runs would agree and pass.
  EXPECT_GT(live, -30.0);
  // Half a decibel is about 6% in amplitude.
  EXPECT_NEAR(rendered, live, 0.5);
}

TEST_F(PieceFolder, TheRenderingLoopsUntilStoppedWithoutAnEnd) {
  FastMixer();
  SdlAudio audio(dir_.path);
  ASSERT_TRUE(audio.Ready()) << SDL_GetError();
  audio.PlayMusic("vice.mid");
  // The fast mixer gets through the long piece in moments, so two restarts fit within PumpUntil's
  // limit.
  EXPECT_TRUE(PumpUntil(audio, [&] { return audio.MusicReplays() == 2; }));
  EXPECT_TRUE(Mix_Playing(kMusicChannel));
  const std::vector<int16_t> played = PlayedPcm();
  EXPECT_TRUE(played == DecodeOgg(dir_ / "vice.ogg").pcm) << "the same piece each time";
  audio.PlayMusic("not");
  for (int i = 0; i < 50; ++i, SDL_Delay(2)) audio.Pump();
  EXPECT_FALSE(MusicSounds());
  EXPECT_FALSE(audio.MusicPlaying());
  // Stopping neither clears the count nor adds a restart.
  EXPECT_EQ(audio.MusicReplays(), 2);
}
