// The sound-effect synthesiser: every voice is computed sample by sample into a Wave.
#include "content/synth.h"

#include <algorithm>
#include <cmath>

#include "content/det_math.h"
#include "content/files.h"

namespace {

// Builds sounds by adding voices into a buffer of doubles and turns the result into WAV bytes.
// Blank gives a silent buffer, AddTone mixes one oscillator with its glide, filter and envelope
// into it, and AddPiano stacks several such tones. Distort, Crush, Echo and FadeOut rework the
// whole buffer in place, so their order changes the sound. Levels may pass 1 on the way, because
// EncodeWav scales by the peak at the end.
constexpr double kTwoPi = 6.283185307179586;

// Phase runs from 0 up to 1 for one cycle. Noise ignores it and draws a new random value per
// sample, so pitch has no effect there.
double Waveform(Osc osc, double phase, double duty, ContentRng& rng) {
  switch (osc) {
    case Osc::Sine: return DetSin(kTwoPi * phase);
    case Osc::Square: return phase < duty ? 1.0 : -1.0;
    case Osc::Saw: return 2.0 * phase - 1.0;
    case Osc::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Osc::Noise: return rng.Signed();
  }
  return 0;
}

// Moves by equal ratios, as pitch is heard: from 400 to 100, halfway gives 200. If either end is
// zero or negative, the value stays at a.
double Glide(double a, double b, double x) {
  if (b <= 0 || a <= 0) return a;
  return a * DetPow(b / a, x);
}

// Chamberlin state-variable filter.
struct Svf {
  // The filter's memory between samples, so each tone needs a fresh Svf.
  double low = 0, band = 0;
  double Step(double in, double cutoff, double damping, Filter f) {
    // The cap keeps k at or below 2 * sin(30 degrees) = 1.
    const double c = std::min(cutoff, kSampleRate / 6.0);
    const double k = 2.0 * DetSin(3.141592653589793 * c / kSampleRate);
    low += k * band;
    const double high = in - low - damping * band;
    band += k * high;
    switch (f) {
      case Filter::Low: return low;
      case Filter::Band: return band;
      case Filter::High: return high;
      case Filter::None: break;
    }
    return in;
  }
};

}  // namespace

double MidiHz(double note) { return 440.0 * DetPow(2.0, (note - 69.0) / 12.0); }

Wave Blank(double seconds) { return Wave(static_cast<size_t>(seconds * kSampleRate), 0.0); }

void AddTone(Wave& w, const Tone& t) {
  const size_t start = static_cast<size_t>(std::max(0.0, t.at) * kSampleRate);
  const size_t n = static_cast<size_t>(t.len * kSampleRate);
  // Grows the buffer when the tone runs past its end; existing sound is kept and added to.
  if (w.size() < start + n) w.resize(start + n, 0.0);
  ContentRng rng(t.seed);
  Svf svf;
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double x = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    double f = Glide(t.f0, t.f1, x);
    if (t.vibSemis > 0) f *= DetPow(2.0, t.vibSemis / 12.0 * DetSin(kTwoPi * t.vibHz * time));
    double s = Waveform(t.osc, phase, t.duty, rng);
    // Phase is summed step by step, not computed from time, so a gliding or wavering pitch causes
    // no jumps in the wave.
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    if (t.filter != Filter::None) s = svf.Step(s, Glide(t.cut0, t.cut1, x), t.damping, t.filter);
    double env = t.decay > 0 ? DetExp(-t.decay * time) : 1.0;
    if (time < t.attack) env *= time / t.attack;
    const double left = t.len - time;
    // A release of 0 never reaches the division, since left stays above 0 inside the loop.
    if (left < t.release) env *= std::max(0.0, left / t.release);
    w[start + i] += s * env * t.gain;
  }
}

void AddPiano(Wave& w, double at, int midiNote, double gain, double len) {
  const double f = MidiHz(midiNote);
  // 0 up to note 40 and 1 from note 90; higher values strengthen the upper partials.
  const double bright = std::clamp((midiNote - 40) / 50.0, 0.0, 1.0);
  for (int k = 1; k <= 10; ++k) {
    // Partials are stretched slightly, as on stiff strings: the tenth lies at about 10.2 times the
    // base pitch.
    const double fk = f * k * std::sqrt(1.0 + 0.0004 * k * k);
    if (fk > 9000) break;
    Tone p;
    p.f0 = fk;
    p.at = at;
    p.len = len;
    p.attack = 0.002;
    p.decay = 1.6 + 0.9 * k + 2.0 * bright;
    p.release = 0.08;
    p.gain = gain / DetPow(k, 1.3 - 0.4 * bright);
    AddTone(w, p);
  }
  Tone hammer{.osc = Osc::Noise, .at = at, .len = 0.03, .gain = gain * 0.15, .attack = 0.001,
              .decay = 120, .release = 0.005, .filter = Filter::Band, .cut0 = f * 4, .seed = 7u + midiNote};
  AddTone(w, hammer);
}

void Distort(Wave& w, double drive) {
  for (double& s : w) s = DetTanh(s * drive);
}

void Crush(Wave& w, int holdSamples, int levels) {
  double held = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i % static_cast<size_t>(std::max(1, holdSamples)) == 0) held = w[i];
    // Rounds to steps of 1 / levels, so levels must not be 0. With 4 levels, 0.3 becomes 0.25.
    w[i] = std::round(held * levels) / levels;
  }
}

void Echo(Wave& w, double delay, double feedback, int repeats) {
  const size_t d = static_cast<size_t>(delay * kSampleRate);
  const size_t base = w.size();
  w.resize(base + d * repeats, 0.0);
  // Running forwards, this reads samples that already hold echoes, so each repeat feeds the next:
  // feedback 0.5 gives 0.5, 0.25, 0.125.
  for (size_t i = d; i < w.size(); ++i) w[i] += w[i - d] * feedback;
}

void FadeOut(Wave& w, double seconds) {
  const size_t n = std::min(w.size(), static_cast<size_t>(seconds * kSampleRate));
  // Counts back from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < n; ++i) w[w.size() - 1 - i] *= static_cast<double>(i) / n;
}

std::vector<uint8_t> EncodeWav(const Wave& w) {
  double peak = 0;
  for (double s : w) peak = std::max(peak, std::fabs(s));
  // A silent or empty wave has no peak to scale by; the empty result makes WriteWav return false
  // without writing.
  if (peak <= 1e-9) return {};
  const double scale = 32767.0 * 0.7079 / peak;  // −3 dBFS
  std::vector<uint8_t> out;
  const uint32_t dataBytes = static_cast<uint32_t>(w.size() * 2);
  PutText(out, "RIFF");
  PutLe32(out, 36 + dataBytes);
  PutText(out, "WAVEfmt ");
  PutLe32(out, 16);
  PutLe16(out, 1);  // PCM
  PutLe16(out, 1);  // mono
  PutLe32(out, kSampleRate);
  PutLe32(out, kSampleRate * 2);
  PutLe16(out, 2);
  PutLe16(out, 16);
  PutText(out, "data");
  PutLe32(out, dataBytes);
  for (double s : w) {
    const long v = std::lround(s * scale);
    PutLe16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768L, 32767L))));
  }
  return out;
}

bool WriteWav(const std::string& path, const Wave& w) {
  const std::vector<uint8_t> bytes = EncodeWav(w);
  return !bytes.empty() && WriteBytes(path, bytes);
}
