// Sound effects: each event of the game gets its own short synthesised wave.
#include "content/sounds.h"

#include <cmath>

namespace {

Tone Beep(Osc osc, double at, double len, double f0, double f1 = 0, double gain = 1) {
  Tone t;
  t.osc = osc;
  t.at = at;
  t.len = len;
  t.f0 = f0;
  t.f1 = f1;
  t.gain = gain;
  return t;
}

Tone Noise(double at, double len, Filter filter, double cut0, double cut1, double gain, uint64_t seed) {
  Tone t;
  t.osc = Osc::Noise;
  t.at = at;
  t.len = len;
  t.filter = filter;
  t.cut0 = cut0;
  t.cut1 = cut1;
  t.gain = gain;
  t.seed = seed;
  return t;
}

// Menu click: a short two-step square blip.
Wave Click() {
  Wave w;
  Tone a = Beep(Osc::Square, 0, 0.035, 1320, 0, 0.6);
  a.duty = 0.25;
  AddTone(w, a);
  Tone b = Beep(Osc::Square, 0.035, 0.05, 1760, 0, 0.5);
  b.duty = 0.25;
  b.decay = 30;
  AddTone(w, b);
  return w;
}

// Story page turned: a soft paper swish of band-passed noise.
Wave PageTurn() {
  Wave w;
  Tone s = Noise(0, 0.22, Filter::Band, 900, 4200, 1, 21);
  s.attack = 0.06;
  s.release = 0.12;
  s.damping = 1.2;
  AddTone(w, s);
  Tone flick = Noise(0.15, 0.05, Filter::High, 3000, 0, 0.4, 22);
  flick.decay = 40;
  AddTone(w, flick);
  return w;
}

// Records text clicked, reset done: a bright little chime.
Wave Chime() {
  Wave w;
  for (int i = 0; i < 2; ++i) {
    Tone t = Beep(Osc::Sine, i * 0.07, 0.45, MidiHz(84 + i * 7), 0, 0.8);
    t.decay = 7;
    AddTone(w, t);
    Tone o = Beep(Osc::Sine, i * 0.07, 0.3, MidiHz(84 + i * 7) * 2.76, 0, 0.15);
    o.decay = 14;
    AddTone(w, o);
  }
  return w;
}

// Purchase made: a coin-like rising pair.
Wave Purchase() {
  Wave w;
  const int notes[] = {83, 88, 95};
  for (int i = 0; i < 3; ++i) {
    Tone t = Beep(Osc::Square, i * 0.06, i == 2 ? 0.3 : 0.07, MidiHz(notes[i]), 0, 0.5);
    t.duty = 0.5;
    t.decay = i == 2 ? 9 : 0;
    AddTone(w, t);
  }
  return w;
}

// Refusal, and the pause toggle: a low buzzing step down.
Wave Refusal() {
  Wave w;
  for (int i = 0; i < 2; ++i) {
    Tone t = Beep(Osc::Saw, i * 0.11, 0.1, i == 0 ? 196 : 147, 0, 0.7);
    t.filter = Filter::Low;
    t.cut0 = 1400;
    t.release = 0.02;
    AddTone(w, t);
  }
  return w;
}

// A shot glancing off a boss barrier: a metallic ring.
Wave BarrierPing() {
  Wave w;
  const double partials[] = {1.0, 2.32, 3.71, 5.13};
  for (int i = 0; i < 4; ++i) {
    Tone t = Beep(Osc::Sine, 0, 0.22, 1900 * partials[i], 1700 * partials[i], 0.6 / (i + 1));
    t.decay = 18 + 6 * i;
    t.attack = 0.001;
    AddTone(w, t);
  }
  Tone hit = Noise(0, 0.02, Filter::High, 5000, 0, 0.3, 31);
  AddTone(w, hit);
  return w;
}

// The ship is hurt: a crunchy burst over a falling square.
Wave Damage() {
  Wave w;
  Tone n = Noise(0, 0.2, Filter::Low, 6000, 800, 1, 41);
  n.decay = 14;
  AddTone(w, n);
  Tone s = Beep(Osc::Square, 0, 0.22, 420, 90, 0.6);
  s.decay = 8;
  AddTone(w, s);
  Crush(w, 3, 12);
  return w;
}

// A boss answers a hit with its counter-attack: a two-tone alarm, three times.
Wave Alarm() {
  Wave w;
  for (int i = 0; i < 6; ++i) {
    Tone t = Beep(Osc::Saw, i * 0.09, 0.09, i % 2 ? 660 : 990, 0, 0.6);
    t.filter = Filter::Low;
    t.cut0 = 3000;
    AddTone(w, t);
  }
  return w;
}

// Explosions of the level-up, heavier with each step of the LV BONUS.
Wave Explosion(int weight) {
  Wave w;
  const double len = 0.35 + 0.2 * weight;
  Tone body = Noise(0, len, Filter::Low, 2600 + 500 * weight, 160, 1, 50u + weight);
  body.decay = 9.0 - weight;
  body.release = 0.1;
  AddTone(w, body);
  Tone thump = Beep(Osc::Sine, 0, 0.18 + 0.08 * weight, 120, 32, 0.7 + 0.1 * weight);
  thump.decay = 10.0 - weight;
  AddTone(w, thump);
  for (int i = 0; i < weight; ++i) {  // later blasts rolling in behind the first
    Tone b = Noise(0.08 + 0.13 * i, len * 0.6, Filter::Low, 1800, 120, 0.55, 60u + i * 3 + weight);
    b.decay = 7;
    b.release = 0.08;
    AddTone(w, b);
  }
  if (weight >= 4) Distort(w, 1.0 + 0.4 * (weight - 3));
  return w;
}

Wave Bom() { return Explosion(0); }
Wave Bom4() { return Explosion(1); }
Wave Bom3() { return Explosion(2); }
Wave Bom2() { return Explosion(3); }
Wave Bom5() { return Explosion(4); }
Wave Bom6() { return Explosion(5); }
Wave Bom7() { return Explosion(6); }

// A run or a stage begins: a rising sweep into a bright chord.
Wave RunStart() {
  Wave w;
  Tone sweep = Beep(Osc::Saw, 0, 0.35, 110, 880, 0.5);
  sweep.filter = Filter::Low;
  sweep.cut0 = 400;
  sweep.cut1 = 5000;
  AddTone(w, sweep);
  const int chord[] = {69, 73, 76, 81};
  for (int n : chord) {
    Tone t = Beep(Osc::Square, 0.33, 0.45, MidiHz(n), 0, 0.25);
    t.decay = 4;
    t.release = 0.1;
    t.vibHz = 6;
    t.vibSemis = 0.1;
    AddTone(w, t);
  }
  return w;
}

// Energy capsule: a sparkling rising arpeggio.
Wave EnergyPickup() {
  Wave w;
  for (int i = 0; i < 5; ++i) {
    Tone t = Beep(Osc::Triangle, i * 0.045, 0.16, MidiHz(76 + i * 4), 0, 0.7);
    t.decay = 18;
    AddTone(w, t);
  }
  return w;
}

// Shot-up capsule: a power-up sweep with vibrato.
Wave ShotUp() {
  Wave w;
  Tone t = Beep(Osc::Square, 0, 0.45, 330, 1320, 0.6);
  t.vibHz = 14;
  t.vibSemis = 0.6;
  t.release = 0.1;
  t.duty = 0.3;
  t.filter = Filter::Low;
  t.cut0 = 1500;
  t.cut1 = 6000;
  AddTone(w, t);
  return w;
}

// HP capsule: a warm major third, gently swelling.
Wave HpPickup() {
  Wave w;
  const int notes[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    Tone t = Beep(Osc::Sine, i * 0.08, 0.5 - i * 0.08, MidiHz(notes[i]), 0, 0.6);
    t.attack = 0.02;
    t.decay = 4;
    t.release = 0.12;
    AddTone(w, t);
    Tone o = t;
    o.f0 = MidiHz(notes[i] + 12);
    o.gain = 0.15;
    AddTone(w, o);
  }
  return w;
}

// LV BONUS capsule and energy spent on a barrier: a quick whoop upward.
Wave Whoop() {
  Wave w;
  Tone t = Beep(Osc::Triangle, 0, 0.28, 440, 1760, 0.8);
  t.release = 0.06;
  AddTone(w, t);
  Tone o = Beep(Osc::Square, 0.02, 0.26, 880, 3520, 0.2);
  o.duty = 0.125;
  o.release = 0.06;
  AddTone(w, o);
  return w;
}

// A rescued cat: a meow, a sawtooth gliding through two vowel-like formants.
Wave Meow() {
  Wave w;
  const double formants[][2] = {{900, 1500}, {1900, 2400}};
  for (int i = 0; i < 2; ++i) {
    Tone t = Beep(Osc::Saw, 0, 0.55, 520, 0, i == 0 ? 1.0 : 0.6);
    t.f1 = 430;
    t.vibHz = 5;
    t.vibSemis = 0.5;
    t.attack = 0.06;
    t.release = 0.2;
    t.filter = Filter::Band;
    t.cut0 = formants[i][0];
    t.cut1 = formants[i][1] * 0.6;
    t.damping = 0.35;
    AddTone(w, t);
  }
  return w;
}

// Blue bomb: a deep rising whoosh over a rumble.
Wave BlueBomb() {
  Wave w;
  Tone whoosh = Noise(0, 1.1, Filter::Band, 200, 3500, 1, 71);
  whoosh.attack = 0.25;
  whoosh.release = 0.5;
  whoosh.damping = 0.5;
  AddTone(w, whoosh);
  Tone sub = Beep(Osc::Sine, 0, 1.1, 55, 40, 0.8);
  sub.attack = 0.05;
  sub.decay = 2.5;
  AddTone(w, sub);
  Tone ring = Beep(Osc::Sine, 0.05, 0.9, 220, 880, 0.3);
  ring.vibHz = 9;
  ring.vibSemis = 0.3;
  ring.release = 0.4;
  AddTone(w, ring);
  return w;
}

// Self-destruct: a broken, crushed blast.
Wave SelfDestruct() {
  Wave w = Explosion(4);
  Tone warble = Beep(Osc::Square, 0, 0.4, 800, 60, 0.5);
  warble.vibHz = 25;
  warble.vibSemis = 2;
  AddTone(w, warble);
  Crush(w, 6, 8);
  return w;
}

// Game over: a slow falling minor line.
Wave GameOver() {
  Wave w;
  const int notes[] = {72, 67, 63, 60, 55};
  for (int i = 0; i < 5; ++i) {
    Tone t = Beep(Osc::Triangle, i * 0.22, i == 4 ? 0.9 : 0.3, MidiHz(notes[i]), 0, 0.7);
    t.decay = i == 4 ? 2.5 : 5;
    t.release = 0.1;
    if (i == 4) {
      t.vibHz = 5;
      t.vibSemis = 0.2;
    }
    AddTone(w, t);
  }
  return w;
}

// Star item: a sparkling glissando with a shimmer on top.
Wave StarPickup() {
  Wave w;
  for (int i = 0; i < 10; ++i) {
    Tone t = Beep(Osc::Sine, i * 0.05, 0.25, MidiHz(79 + (i * 12) / 5 + (i % 2) * 2), 0, 0.5);
    t.decay = 10;
    AddTone(w, t);
  }
  Tone shimmer = Noise(0, 0.7, Filter::High, 7000, 0, 0.12, 81);
  shimmer.decay = 4;
  AddTone(w, shimmer);
  Echo(w, 0.11, 0.35, 2);
  return w;
}

// Boss destroyed: a rolled piano chord resolving upward.
Wave PianoBoss() {
  Wave w;
  const int notes[] = {48, 55, 60, 64, 67, 72, 76};
  for (int i = 0; i < 7; ++i) AddPiano(w, i * 0.055, notes[i], 0.5, 2.2 - i * 0.05);
  return w;
}

constexpr SoundDef kSounds[] = {
    {"1.wav", Click},          {"2.wav", PageTurn},       {"3.wav", Chime},
    {"custom.wav", Purchase},  {"no.wav", Refusal},       {"boss_baria.wav", BarrierPing},
    {"damage.wav", Damage},    {"boss_bom.wav", Alarm},   {"bom.wav", Bom},
    {"bom2.wav", Bom2},        {"bom3.wav", Bom3},        {"bom4.wav", Bom4},
    {"bom5.wav", Bom5},        {"bom6.wav", Bom6},        {"bom7.wav", Bom7},
    {"start.wav", RunStart},   {"energy.wav", EnergyPickup}, {"str.wav", ShotUp},
    {"hp.wav", HpPickup},      {"up.wav", Whoop},         {"ycat.wav", Meow},
    {"bluebom.wav", BlueBomb}, {"baku.wav", SelfDestruct}, {"over.wav", GameOver},
    {"star.wav", StarPickup},  {"piano.wav", PianoBoss},
};

}  // namespace

const SoundDef* SoundTable(int* count) {
  *count = static_cast<int>(sizeof kSounds / sizeof kSounds[0]);
  return kSounds;
}

bool WriteSounds(const std::string& datDir) {
  bool ok = true;
  for (const SoundDef& s : kSounds) ok = WriteWav(datDir + s.name, s.make()) && ok;
  return ok;
}
