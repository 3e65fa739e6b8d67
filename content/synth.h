// A small offline synthesiser for the sound effects: oscillators with pitch glides, noise,
// envelopes, a state-variable filter per voice, a few whole-sound effects, and the WAV file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kSampleRate = 44100;
using Wave = std::vector<double>;

enum class Osc { Sine, Square, Saw, Triangle, Noise };
enum class Filter { None, Low, Band, High };

// One voice: a waveform gliding from f0 to f1 (exponentially) under an attack / exponential
// decay / release envelope, optionally through a filter whose cutoff glides too.
struct Tone {
  Osc osc = Osc::Sine;
  double at = 0, len = 0.1;        // seconds
  double f0 = 440, f1 = 0;         // Hz; f1 0 keeps f0
  double gain = 1;
  double attack = 0.004;           // seconds
  double decay = 0;                // exponential rate per second, 0 holds the level
  double release = 0.01;           // fade before the end, seconds
  double vibHz = 0, vibSemis = 0;  // vibrato
  double duty = 0.5;               // square only
  Filter filter = Filter::None;
  double cut0 = 1000, cut1 = 0;    // Hz; cut1 0 keeps cut0
  double damping = 0.7;            // filter: lower rings more
  uint64_t seed = 1;               // noise
};

Wave Blank(double seconds);
void AddTone(Wave& w, const Tone& t);
// A struck piano string: inharmonic partials, brighter and shorter when higher.
void AddPiano(Wave& w, double at, int midiNote, double gain, double len);
void Distort(Wave& w, double drive);             // soft clipping
void Crush(Wave& w, int holdSamples, int levels);  // sample-and-hold and quantisation
void Echo(Wave& w, double delay, double feedback, int repeats);
void FadeOut(Wave& w, double seconds);

// 16-bit mono PCM, scaled so the peak sits at −3 dBFS. False when the sound is silent or the
// file cannot be written.
std::vector<uint8_t> EncodeWav(const Wave& w);
bool WriteWav(const std::string& path, const Wave& w);
double MidiHz(double note);
