// The composer: each piece is a form of 8-bar sections over a chord progression, with a melody
// built from a one-bar motif (repeated, inverted, varied, cadenced), a harmony part, a bass
// line and a drum groove on channel 10, every part ending exactly on the last bar line.
#include "content/music.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "content/files.h"
#include "content/render.h"
#include "platform/audio.h"

namespace {

// Turns each row of kPieces into a MIDI file and a frame count, then hands the names and counts to
// RenderMusic. Run works out the number of sections and calls Section for each, which feeds the
// bar writers; these append notes in ticks to the member parts that Run gathers into a song. The
// melody position cur_ and the generator rng_ carry over from bar to bar. Each velocity takes a
// draw from rng_, so adding, removing or reordering notes changes the velocities that follow,
// while motifs have seeds of their own.
constexpr int32_t kBar = 4 * kTicksPerQuarter;
constexpr double kMinSeconds = 44.0;

constexpr std::array<std::array<int, 7>, 5> kScales = {{
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
}};

// Chord roots as scale degrees, one chord per bar; most end on the dominant to lead back.
constexpr int kProgressions[][8] = {
    {0, 5, 2, 6, 0, 5, 3, 4},  // 0: i VI III VII | i VI iv V
    {0, 3, 6, 2, 5, 3, 4, 4},  // 1: i iv VII III | VI iv V V
    {0, 6, 5, 6, 0, 6, 5, 4},  // 2: i VII VI VII | i VII VI V
    {3, 4, 0, 0, 3, 4, 5, 4},  // 3: iv v i i | iv v VI V
    {5, 6, 0, 0, 5, 6, 4, 4},  // 4: VI VII i i | VI VII V V
    {0, 4, 5, 3, 0, 4, 3, 4},  // 5: I V vi IV | I V IV V
    {0, 5, 3, 4, 0, 5, 1, 4},  // 6: I vi IV V | I vi ii V
    {3, 4, 2, 5, 1, 4, 0, 4},  // 7: IV V iii vi | ii V I V
    {0, 3, 0, 4, 5, 3, 1, 4},  // 8: I IV I V | vi IV ii V
    {5, 3, 0, 4, 5, 3, 4, 4},  // 9: vi IV I V | vi IV V V
    {0, 3, 0, 3, 0, 3, 6, 4},  // 10: i IV i IV | i IV VII V
};

// Melody rhythms: 'x' a new note, '.' holds it, '-' a rest. 8 slots are eighths, 16 sixteenths.
constexpr const char* kRhythms[] = {
    "x.x.xxx.",          "x..x..x.",         "x.xxx.x.",         "xx.x.xx.",
    "x...x.x.",          "x.x.x...",         "-xx.x.x.",         "x.xxx.x.x.xxx.x.",
    "x..x..x.x.x.x...",  "x.x.xx.xx.x.x.x.", "x...x.xxx...x.x.",
};

struct DrumLine {
  uint8_t note;
  const char* steps;  // 16 sixteenths
  uint8_t velocity;
};
struct Groove {
  DrumLine lines[4];
  bool gentle;
};
constexpr Groove kGrooves[] = {
    // Calm
    {{{36, "x.......x.......", 70}, {37, "....x.......x...", 45}, {51, "x...x...x...x...", 40},
      {44, "..x...x...x...x.", 30}}, true},
    // Ballad
    {{{36, "x.......x.x.....", 85}, {38, "....x.......x...", 72}, {42, "x.x.x.x.x.x.x.x.", 50},
      {0, "", 0}}, true},
    // Rock
    {{{36, "x.....x.x.......", 105}, {38, "....x.......x...", 105}, {42, "x.x.x.x.x.x.x.x.", 72},
      {46, "..............x.", 60}}, false},
    // Driving
    {{{36, "x.x...x.x.x...x.", 105}, {38, "....x.......x...", 105}, {42, "xxxxxxxxxxxxxxxx", 58},
      {0, "", 0}}, false},
    // Disco
    {{{36, "x...x...x...x...", 100}, {38, "....x.......x...", 95}, {46, "..x...x...x...x.", 68},
      {42, "x...x...x...x...", 52}}, false},
    // Fierce
    {{{36, "x.xxx.xxx.xxx.xx", 100}, {38, "....x.......x...", 112}, {51, "x.x.x.x.x.x.x.x.", 72},
      {0, "", 0}}, false},
    // March
    {{{36, "x...x...x...x...", 95}, {38, "x.xxx.x.x.xxx.x.", 70}, {42, "..x...x...x...x.", 50},
      {0, "", 0}}, false},
    // Funk
    {{{36, "x..x..x...x..x..", 100}, {38, "....x..x.x..x...", 90}, {42, "xxxxxxxxxxxxxxxx", 55},
      {0, "", 0}}, false},
    // HalfTime
    {{{36, "x.....x...x.....", 100}, {38, "........x.......", 110}, {42, "x.x.x.x.x.x.x.x.", 64},
      {0, "", 0}}, false},
    // Pop
    {{{36, "x...x...x...x...", 100}, {38, "....x.......x...", 100}, {54, "..x...x...x...x.", 70},
      {42, "xxxxxxxxxxxxxxxx", 48}}, false},
};

// steps holds one move in scale degrees per 'x' of the rhythm, not per slot, so 16 entries cover
// the densest bar and surplus ones go unread.
struct Motif {
  const char* rhythm;
  int steps[16];
};

class Composer {
 public:
  explicit Composer(const PieceStyle& s) : s_(s), rng_(s.seed) {}
  MidiSong Run();

 private:
  const PieceStyle& s_;
  ContentRng rng_;
  MidiPart melody_, harmony_, bass_, extra_, drums_;
  int cur_ = 2;  // melody position in scale degrees above the tonic

  int Pitch(int degree, int chord) const;
  int ChordPc(int chord, int tone) const;
  // The lowest pitch at or above low with pitch class pc. The remainder is made positive first: pc
  // 2 over low 53 gives -51, then -3, then 9, so the result is 62.
  static int Place(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }
  Motif MakeMotif(const char* rhythm);
  void MelodyBar(int32_t at, const Motif& m, int sign, int chord, int lift, bool endOnRoot);
  void Section(int index, char letter, int variation, int32_t at);
  void HarmonyBar(MidiPart& part, HarmonyStyle style, int32_t at, int chord, int low, int vel);
  void BassBar(int32_t at, int chord, int nextChord);
  void DrumBar(int32_t at, bool first, bool fill, bool bSection);
  uint8_t Vel(int base) { return static_cast<uint8_t>(std::clamp(base + rng_.Below(9) - 4, 1, 127)); }
};

int Composer::Pitch(int degree, int chord) const {
  // Rounds down for negative degrees so that step stays within 0 to 6: degree -1 gives octave -1
  // and step 6, degree -7 gives octave -1 and step 0.
  const int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int step = degree - oct * 7;
  int p = s_.tonic + 12 * oct + kScales[static_cast<int>(s_.mode)][step];
  const bool raise = s_.mode == Mode::Minor || s_.mode == Mode::Dorian;
  // Minor and dorian place degree 6 ten semitones up; on chord 4 it rises to eleven, which makes
  // that chord's third major. ChordPc goes through here too, so melody, harmony and bass agree on
  // the note. Harmonic minor already has eleven in its scale.
  if (raise && step == 6 && chord == 4) p += 1;  // leading tone under the dominant
  return p;
}

// Pitch class of a chord tone (0 root, 1 third, 2 fifth).
int Composer::ChordPc(int chord, int tone) const { return Pitch(chord + 2 * tone, chord) % 12; }

Motif Composer::MakeMotif(const char* rhythm) {
  Motif m{rhythm, {}};
  int dir = rng_.Below(2) ? 1 : -1;
  // Moves are mostly small: about half are one degree, a third two and a sixth three, and the
  // direction turns about once in three. All 16 are drawn whatever the rhythm, so a changed rhythm
  // for the first motif does not alter the steps of the second.
  constexpr int kSizes[] = {1, 1, 1, 2, 2, 3};
  for (int j = 0; j < 16; ++j) {
    if (rng_.Below(3) == 0) dir = -dir;
    m.steps[j] = dir * kSizes[rng_.Below(6)];
  }
  m.steps[0] = rng_.Below(3) - 1;
  return m;
}

void Composer::MelodyBar(int32_t at, const Motif& m, int sign, int chord, int lift, bool endOnRoot) {
  const int len = static_cast<int>(std::strlen(m.rhythm));
  const int32_t slot = kBar / len;
  const int lo = -2, hi = 10;
  int lastOnset = -1;
  for (int i = 0; i < len; ++i)
    if (m.rhythm[i] == 'x') lastOnset = i;
  int j = 0;
  for (int i = 0; i < len; ++i) {
    if (m.rhythm[i] != 'x') continue;
    int d = cur_ + sign * m.steps[j];
    // A move that would leave the range is turned back instead; the chord fitting below can still
    // push a note a little past the limits.
    if (d < lo || d > hi) d = cur_ - sign * m.steps[j];
    const bool strong = i % (len / 2) == 0;
    const auto isChordTone = [chord](int x) {
      const int off = ((x - chord) % 7 + 7) % 7;
      return off == 0 || off == 2 || off == 4;
    };
    // The bar's first and middle slots must carry a chord tone. One step along the move is enough
    // from 1 or 3 degrees above the chord root; 5 moving up reaches 6, still outside, and the next
    // line goes back two to 4.
    if (strong && !isChordTone(d)) d += (sign * m.steps[j] >= 0) ? 1 : -1;
    if (strong && !isChordTone(d)) d -= 2 * ((sign * m.steps[j] >= 0) ? 1 : -1);
    // The last note walks toward degree 4 until it meets the chord's root. This relies on the
    // bar's chord being 4, as it is in the last column of kProgressions: 6 steps down to 4 and 1
    // climbs to it. With chord 0 the walk could swing between 4 and 5 without ending.
    if (i == lastOnset && endOnRoot) {
      while (((d - chord) % 7 + 7) % 7 != 0) d += (d > 4) ? -1 : 1;
    }
    int end = i + 1;
    while (end < len && m.rhythm[end] == '.') ++end;
    MidiNote n;
    n.start = at + i * slot;
    // The sixth of a slot left silent separates repeated notes: a note over two eighth slots lasts
    // 480 - 40 = 440 ticks.
    n.len = (end - i) * slot - slot / 6;
    n.pitch = static_cast<uint8_t>(Pitch(d + lift, chord));
    n.velocity = Vel(strong ? 100 : 88);
    melody_.notes.push_back(n);
    // Stored without lift, so a phrase moved by an octave does not shift the starting point of the
    // bars that follow.
    cur_ = d;
    ++j;
  }
}

void Composer::HarmonyBar(MidiPart& part, HarmonyStyle style, int32_t at, int chord, int low, int vel) {
  int tones[3];
  // All three tones fall within low to low + 11, so neighbouring chords sit close together
  // whatever their roots. The sort then lets the arpeggio start on the lowest tone and climb.
  for (int t = 0; t < 3; ++t) tones[t] = Place(ChordPc(chord, t), low);
  std::sort(tones, tones + 3);
  const auto add = [&](int32_t start, int32_t len, int pitch, int v) {
    part.notes.push_back({start, len, static_cast<uint8_t>(pitch), Vel(v)});
  };
  switch (style) {
    case HarmonyStyle::Pad:
      for (int p : tones) add(at, kBar - 20, p, vel);
      break;
    case HarmonyStyle::Stabs: {
      constexpr const char* kStab = "x..x..x.";
      for (int i = 0; i < 8; ++i)
        if (kStab[i] == 'x')
          for (int p : tones) add(at + i * kBar / 8, kBar / 12, p, vel + (i == 0 ? 10 : 0));
      break;
    }
    case HarmonyStyle::Arpeggio: {
      const int seq[8] = {tones[0], tones[1], tones[2], tones[0] + 12, tones[1] + 12, tones[0] + 12, tones[2], tones[1]};
      for (int i = 0; i < 8; ++i) add(at + i * kBar / 8, kBar / 8 - 10, seq[i], vel + (i % 4 == 0 ? 8 : 0));
      break;
    }
    case HarmonyStyle::Power: {
      const int root = Place(ChordPc(chord, 0), low - 12);
      for (int i = 0; i < 8; ++i)
        for (int p : {root, root + 7, root + 12})
          add(at + i * kBar / 8, kBar / 8 - 30, p, vel + (i % 2 == 0 ? 10 : 0));
      break;
    }
  }
}

void Composer::BassBar(int32_t at, int chord, int nextChord) {
  const int root = Place(ChordPc(chord, 0), 33);
  const int third = root + (ChordPc(chord, 1) - ChordPc(chord, 0) + 12) % 12;
  const int fifth = root + 7;
  const auto add = [&](int slot, int slots16, int pitch, int v) {
    bass_.notes.push_back({at + slot * kBar / 16, slots16 * kBar / 16 - 15, static_cast<uint8_t>(pitch), Vel(v)});
  };
  switch (s_.bass) {
    case BassStyle::Long:
      add(0, 8, root, 92);
      add(8, 8, rng_.Below(2) ? fifth : root, 84);
      break;
    case BassStyle::Eighths:
      for (int i = 0; i < 8; ++i) add(2 * i, 2, i == 7 ? fifth : root, i % 2 ? 84 : 96);
      break;
    case BassStyle::Octaves:
      for (int i = 0; i < 8; ++i) add(2 * i, 2, i % 2 ? root + 12 : root, i % 2 ? 84 : 98);
      break;
    case BassStyle::Walking: {
      const int next = Place(ChordPc(nextChord, 0), 33);
      add(0, 4, root, 96);
      add(4, 4, third, 86);
      add(8, 4, fifth, 90);
      // The fourth beat leads by a semitone into the next bar's root, from below when that root is
      // higher: root 38 and next 43 give 42.
      add(12, 4, next > root ? next - 1 : next + 1, 84);
      break;
    }
    case BassStyle::Syncopated: {
      constexpr const char* kPat = "x..x..x...x.x...";
      // Indexed by step, so each 'x' in kPat needs its pitch at the same place; the zeros sit on
      // rests and are not played.
      const int pitches[16] = {root, 0, 0, root, 0, 0, fifth, 0, 0, 0, root + 12, 0, root, 0, 0, 0};
      for (int i = 0; i < 16; ++i)
        if (kPat[i] == 'x') add(i, 2, pitches[i], i == 0 ? 100 : 88);
      break;
    }
    case BassStyle::Gallop: {
      constexpr const char* kPat = "x.xxx.xxx.xxx.xx";
      for (int i = 0; i < 16; ++i)
        if (kPat[i] == 'x') add(i, 1, i >= 12 ? fifth : root, i % 4 == 0 ? 104 : 86);
      break;
    }
  }
}

void Composer::DrumBar(int32_t at, bool first, bool fill, bool bSection) {
  const Groove& g = kGrooves[static_cast<int>(s_.drums)];
  const auto hit = [&](int step, int note, int v) {
    drums_.notes.push_back({at + step * kBar / 16, kBar / 32, static_cast<uint8_t>(note), Vel(v)});
  };
  for (const DrumLine& line : g.lines) {
    if (line.note == 0) continue;
    const bool hat = line.note == 42;
    const int note = hat && bSection && !g.gentle ? 51 : line.note;
    for (int i = 0; i < 16; ++i) {
      if (line.steps[i] != 'x') continue;
      // In a fill the second half of the bar keeps just the kick (36) under the toms added below.
      if (fill && i >= 8 && note != 36) continue;
      // The crash added below takes the place of hat and ride on a section's first step.
      if (first && i == 0 && (hat || note == 51)) continue;
      hit(i, note, line.velocity + (i % 4 == 0 ? 10 : 0));
    }
  }
  if (first) hit(0, 49, g.gentle ? 55 : 96);  // crash cymbal on every section's downbeat
  if (fill) {
    constexpr int kToms[8] = {50, 50, 48, 48, 47, 45, 38, 38};
    for (int i = 0; i < 8; ++i) {
      if (g.gentle && i % 2) continue;
      hit(8 + i, kToms[i], g.gentle ? 60 : 92 + i * 3);
    }
  }
}

void Composer::Section(int index, char letter, int variation, int32_t at) {
  const bool b = letter == 'B';
  const int* prog = kProgressions[b ? s_.progB : s_.progA];
  // The motifs of a letter are the same every time it comes back; variations change their use.
  ContentRng saved = rng_;
  // The motif seed depends on the style and letter alone. The running generator is put back
  // afterwards; otherwise each return of a letter would also start from the same velocity draws.
  rng_ = ContentRng(s_.seed * 31u + (b ? 7u : 3u));
  const Motif m1 = MakeMotif(kRhythms[b ? s_.rhythmB : s_.rhythmA]);
  const Motif m2 = MakeMotif(kRhythms[b ? s_.rhythmA : s_.rhythmB]);
  rng_ = saved;
  const bool sixteen = std::strlen(m1.rhythm) == 16;
  const Motif cadence{sixteen ? "x.x.x...x......." : "x...x...", {1, -1, -1, 0}};
  const Motif closing{sixteen ? "x.x.x.......----" : "x.x.x...", {-1, -1, -1, 0}};
  // Odd returns of A move the second phrase an octave, up for low keys and down for high ones.
  const int lift = (variation % 2 == 1 && !b) ? (s_.tonic <= 65 ? 7 : -7) : 0;
  for (int bar = 0; bar < 8; ++bar) {
    const int32_t t = at + bar * kBar;
    const int chord = prog[bar];
    // The last bar wraps to this section's own first chord, even when the next section has the
    // other letter.
    const int next = prog[(bar + 1) % 8];
    // Bars 0 to 3 state the motif, repeat it, invert it and rest on the cadence. Bars 4 to 7
    // answer, with an inverted m2 in place of m1 at bar 5 on a return, and close on the chord's
    // root. lift applies to this second half alone.
    switch (bar) {
      case 0: case 1: case 4: MelodyBar(t, m1, 1, chord, bar >= 4 ? lift : 0, false); break;
      case 2: MelodyBar(t, m1, -1, chord, 0, false); break;
      case 3: MelodyBar(t, cadence, 1, chord, 0, false); break;
      case 5: MelodyBar(t, variation ? m2 : m1, variation ? -1 : 1, chord, lift, false); break;
      case 6: MelodyBar(t, m2, 1, chord, lift, false); break;
      case 7: MelodyBar(t, closing, 1, chord, lift, true); break;
    }
    HarmonyBar(harmony_, s_.harmony, t, chord, 53, s_.harmony == HarmonyStyle::Pad ? 58 : 70);
    // The extra part stays out of the opening section and joins on returns and in B. It plays an
    // arpeggio unless the harmony already does, and then a pad.
    if (index > 0 && (variation > 0 || b)) {
      const bool arp = s_.harmony != HarmonyStyle::Arpeggio;
      HarmonyBar(extra_, arp ? HarmonyStyle::Arpeggio : HarmonyStyle::Pad, t, chord, arp ? 65 : 57,
                 arp ? 52 : 50);
    }
    BassBar(t, chord, next);
    DrumBar(t, bar == 0, bar == 7, b);
  }
}

MidiSong Composer::Run() {
  melody_ = {"melody", 0, s_.melodyProgram, 110, 64, 50, {}};
  harmony_ = {"harmony", 1, s_.harmonyProgram, 78, 40, 60, {}};
  bass_ = {"bass", 2, s_.bassProgram, 104, 64, 30, {}};
  extra_ = {"counter", 3, s_.extraProgram, 70, 88, 70, {}};
  drums_ = {"drums", 9, 0, 100, 64, 40, {}};
  const double barSeconds = 4 * 60.0 / s_.bpm;
  // The form must have at least one letter, since the loop below grows by its length; a letter
  // other than 'B' is treated as an A.
  const int formLen = static_cast<int>(std::strlen(s_.form));
  int sections = formLen;
  while (sections * 8 * barSeconds < kMinSeconds) sections += formLen;
  int seen[2] = {0, 0};
  for (int i = 0; i < sections; ++i) {
    const char letter = s_.form[i % formLen];
    // seen counts the earlier sections with this letter: in AABA the A sections get 0, 1 and 2, so
    // only the second is lifted, and B gets 0.
    Section(i, letter, seen[letter == 'B']++, i * 8 * kBar);
  }
  MidiSong song;
  song.title = s_.file;
  song.bpm = s_.bpm;
  song.endTick = sections * 8 * kBar;
  song.parts = {melody_, harmony_, bass_, extra_, drums_};
  return song;
}

using M = Mode;
using D = DrumStyle;
using H = HarmonyStyle;
using B = BassStyle;

// Title dark and calm, shop light, story solemn, stages driving, star jubilant, extra fierce,
// ending warm.
constexpr PieceStyle kPieces[] = {
    {"ruin.mid", 62, M::Minor, 70, 68, 89, 32, 46, D::Calm, H::Pad, B::Long, 0, 3, 5, 4, "AB", 11},
    {"cats.mid", 65, M::Major, 112, 12, 4, 33, 11, D::Ballad, H::Stabs, B::Walking, 6, 7, 3, 2, "AABA", 12},
    {"vormant.mid", 64, M::Minor, 84, 40, 48, 43, 46, D::Ballad, H::Pad, B::Long, 1, 4, 4, 1, "AB", 13},
    {"redstar.mid", 69, M::Minor, 150, 30, 29, 34, 90, D::Rock, H::Power, B::Eighths, 2, 3, 7, 8, "AABA", 14},
    {"victory.mid", 70, M::Major, 140, 56, 61, 38, 48, D::March, H::Stabs, B::Octaves, 8, 7, 2, 9, "AABA", 15},
    {"help.mid", 67, M::Dorian, 132, 81, 50, 39, 5, D::Driving, H::Pad, B::Syncopated, 10, 4, 9, 0, "AABB", 16},
    {"2.mid", 61, M::Minor, 160, 80, 18, 34, 81, D::Driving, H::Stabs, B::Eighths, 0, 4, 10, 8, "ABAB", 17},
    {"1.mid", 71, M::Minor, 144, 29, 90, 33, 48, D::Rock, H::Arpeggio, B::Octaves, 1, 3, 7, 2, "AABA", 18},
    {"newpower.mid", 66, M::Minor, 154, 84, 5, 38, 89, D::Driving, H::Arpeggio, B::Syncopated, 2, 4, 8, 9, "ABAB", 19},
    {"trueearth.mid", 62, M::Major, 126, 65, 1, 36, 61, D::Funk, H::Stabs, B::Syncopated, 5, 9, 9, 3, "AABA", 20},
    {"hito.mid", 65, M::Minor, 136, 87, 49, 33, 7, D::HalfTime, H::Pad, B::Eighths, 1, 3, 8, 2, "ABAB", 21},
    {"hosi.mid", 68, M::Major, 148, 86, 88, 38, 9, D::Disco, H::Pad, B::Octaves, 6, 9, 7, 3, "AABA", 22},
    {"vice.mid", 60, M::HarmonicMinor, 174, 81, 30, 34, 62, D::Fierce, H::Power, B::Gallop, 2, 4, 10, 7, "ABAB", 23},
    {"starstarstar.mid", 64, M::Major, 168, 80, 62, 38, 9, D::Pop, H::Stabs, B::Octaves, 5, 8, 9, 2, "AABA", 24},
    {"end.mid", 67, M::Major, 96, 73, 0, 32, 48, D::Ballad, H::Arpeggio, B::Walking, 6, 7, 4, 5, "AABA", 25},
};

}  // namespace

const PieceStyle* PieceTable(int* count) {
  *count = static_cast<int>(sizeof kPieces / sizeof kPieces[0]);
  return kPieces;
}

MidiSong Compose(const PieceStyle& style) { return Composer(style).Run(); }

bool WriteMusic(const std::string& datDir) {
  bool ok = true;
  std::vector<MusicPiece> pieces;
  for (const PieceStyle& p : kPieces) {
    const MidiSong song = Compose(p);
    // The write stands before && ok so that one failed file does not stop the others; RenderMusic
    // below is called on the same terms.
    ok = WriteBytes(datDir + p.file, EncodeMidi(song)) && ok;
    pieces.push_back({p.file, SongFrames(song, kMixerRate)});
  }
  return RenderMusic(datDir, pieces, kSoundFont) && ok;
}
