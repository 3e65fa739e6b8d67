// Rendering a MIDI piece as SDL_mixer's live FluidSynth player plays it (its settings: the
// sample rate alone; its blocks; its gain at full music volume) from its start to its end, the
// loop point, then Ogg Vorbis encoding. The live player rings on after the end, its voices'
// release and then 2 s more, before it reports the end; the rendering loops at the bar line.
#include "content/render.h"

#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

#include "content/files.h"
#include "platform/audio.h"

namespace {

constexpr float kVorbisQuality = 0.4f;
constexpr int kFadeFrames = kMixerRate / 200;  // 5 ms at the very end, against a click
constexpr int kMaxThreads = 8;

struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Synth() {
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

bool Open(Synth& s, const std::string& midiPath, const std::string& soundFont) {
  // FluidSynth fills its shared tables when the first synth is made: one at a time.
  static std::mutex setup;
  const std::lock_guard<std::mutex> lock(setup);
  s.settings = new_fluid_settings();
  if (!s.settings) return false;
  fluid_settings_setnum(s.settings, "synth.sample-rate", kMixerRate);
  s.synth = new_fluid_synth(s.settings);
  if (!s.synth || fluid_synth_sfload(s.synth, soundFont.c_str(), 1) == FLUID_FAILED) return false;
  s.player = new_fluid_player(s.synth);
  return s.player && fluid_player_add(s.player, midiPath.c_str()) == FLUID_OK;
}

// Interleaved stereo, `frames` long; empty when FluidSynth fails.
std::vector<float> RenderMidi(const std::string& midiPath, size_t frames, const std::string& soundFont) {
  Synth s;
  if (!Open(s, midiPath, soundFont)) return {};
  fluid_synth_set_gain(s.synth, static_cast<float>(kRenderGain));
  fluid_player_play(s.player);
  std::vector<float> pcm;
  pcm.reserve(2 * (frames + kMixerChunk));
  while (pcm.size() < 2 * frames && fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING) {
    const size_t at = pcm.size();
    pcm.resize(at + 2 * kMixerChunk);
    float* out = pcm.data() + at;
    if (fluid_synth_write_float(s.synth, kMixerChunk, out, 0, 2, out, 1, 2) != FLUID_OK) return {};
  }
  if (pcm.size() < 2 * frames) return {};
  pcm.resize(2 * frames);
  const size_t fade = std::min<size_t>(kFadeFrames, frames);
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / fade;  // 0 on the last frame
    pcm[2 * (frames - 1 - i)] *= g;
    pcm[2 * (frames - 1 - i) + 1] *= g;
  }
  return pcm;
}

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Ogg Vorbis of interleaved stereo at the mixer's rate; empty on failure.
std::vector<uint8_t> EncodeVorbis(const std::vector<float>& pcm, int serial) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kMixerRate, kVorbisQuality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  ogg_packet headers[3];
  ogg_page page;
  vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
  for (ogg_packet& h : headers) ogg_stream_packetin(&stream, &h);
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  const auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
      }
    }
  };
  const size_t frames = pcm.size() / 2;
  for (size_t at = 0; at < frames; at += kMixerChunk) {
    const int n = static_cast<int>(std::min<size_t>(kMixerChunk, frames - at));
    float** planes = vorbis_analysis_buffer(&dsp, n);
    for (int i = 0; i < n; ++i) {
      planes[0][i] = pcm[2 * (at + i)];
      planes[1][i] = pcm[2 * (at + i) + 1];
    }
    vorbis_analysis_wrote(&dsp, n);
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

bool RenderOne(const std::string& datDir, const MusicPiece& piece, const std::string& soundFont,
               int serial) {
  const std::string& name = piece.midiName;
  const std::vector<float> pcm = RenderMidi(datDir + name, static_cast<size_t>(piece.frames), soundFont);
  const std::vector<uint8_t> ogg = pcm.empty() ? std::vector<uint8_t>() : EncodeVorbis(pcm, serial);
  const bool ok = !ogg.empty() && WriteBytes(datDir + name.substr(0, name.rfind('.')) + ".ogg", ogg);
  if (!ok) std::fprintf(stderr, "vorman2_content: rendering %s failed\n", name.c_str());
  return ok;
}

}  // namespace

bool RenderMusic(const std::string& datDir, const std::vector<MusicPiece>& pieces,
                 const std::string& soundFont) {
  if (!FileExists(soundFont)) {
    std::fprintf(stderr, "vorman2_content: no soundfont %s: the music is left as MIDI only\n",
                 soundFont.c_str());
    return true;
  }
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  const auto work = [&] {
    for (size_t i; (i = next++) < pieces.size();)
      if (!RenderOne(datDir, pieces[i], soundFont, static_cast<int>(i) + 1)) ok = false;
  };
  const size_t threads = std::max<size_t>(
      1, std::min<size_t>({std::thread::hardware_concurrency(), kMaxThreads, pieces.size()}));
  std::vector<std::thread> team;
  for (size_t t = 1; t < threads; ++t) team.emplace_back(work);
  work();
  for (std::thread& t : team) t.join();
  return ok;
}
