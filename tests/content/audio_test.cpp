// Every sound and piece of music the game plays is present under dat/ and well formed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "file_readers.h"

namespace {

const std::string kDat = VORMAN_BUILD_DIR "/dat/";

constexpr const char* kSoundNames[] = {
    "1.wav",      "2.wav",      "3.wav",      "custom.wav",  "no.wav",     "boss_baria.wav",
    "damage.wav", "boss_bom.wav", "bom.wav",  "bom2.wav",    "bom3.wav",   "bom4.wav",
    "bom5.wav",   "bom6.wav",   "bom7.wav",   "start.wav",   "energy.wav", "str.wav",
    "hp.wav",     "up.wav",     "ycat.wav",   "bluebom.wav", "baku.wav",   "over.wav",
    "star.wav",   "piano.wav",
};

constexpr const char* kMusicNames[] = {
    "ruin.mid", "cats.mid", "vormant.mid", "redstar.mid", "victory.mid", "help.mid", "2.mid", "1.mid",
    "newpower.mid", "trueearth.mid", "hito.mid", "hosi.mid", "vice.mid", "starstarstar.mid", "end.mid",
};

TEST(Sounds, EveryWaveIsSixteenBitPcmNearMinusThreeDecibels) {
  for (const char* name : kSoundNames) {
    SCOPED_TRACE(name);
    const WavSummary w = ReadWav(ReadAll(kDat + name));
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.channels, 1);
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
    for (int64_t e : m.trackEnds) EXPECT_EQ(e, m.trackEnds[0]) << "every track ends on the loop point";
    EXPECT_LE(m.lastNoteOff, m.trackEnds[0]);
    EXPECT_EQ(m.trackEnds[0] % (4 * 480), 0) << "the loop point is a bar line";
    EXPECT_GT(m.notesPerChannel[9], 0) << "drums";
    for (int ch = 0; ch < 3; ++ch) EXPECT_GT(m.notesPerChannel[ch], 0) << "melody, harmony, bass on " << ch;
  }
}

TEST(Music, PiecesDifferInInstruments) {
  std::set<std::array<int, 3>> seen;
  for (const char* name : kMusicNames) {
    const MidiSummary m = ReadMidi(ReadAll(kDat + name));
    EXPECT_TRUE(seen.insert({m.programs[0], m.programs[1], m.programs[2]}).second) << name;
  }
}

TEST(MidiReader, RejectsBrokenFiles) {
  const std::vector<uint8_t> good = ReadAll(kDat + "ruin.mid");
  ASSERT_TRUE(ReadMidi(good).ok);
  const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  EXPECT_FALSE(ReadMidi(truncated).ok);
  EXPECT_FALSE(ReadMidi({}).ok);
  // A note-on with no note-off is counted.
  const std::vector<uint8_t> hanging = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0, 'M', 'T', 'r', 'k',
                                        0, 0, 0, 8, 0, 0x90, 60, 100, 0, 0xFF, 0x2F, 0};
  const MidiSummary h = ReadMidi(hanging);
  ASSERT_TRUE(h.ok) << h.error;
  EXPECT_EQ(h.stuckNotes, 1);
}

}  // namespace
