// Rendering a MIDI piece as SDL_mixer's live FluidSynth player plays it (its settings: the
// sample rate alone; its blocks; its gain at full music volume) from its start to its end, the
// loop point, each block encoded as Ogg Vorbis as it comes. The live player rings on after the end, its voices'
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

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Ogg Vorbis of interleaved stereo at the mixer's rate, encoded as the blocks come.
class VorbisWriter {
 public:
  explicit VorbisWriter(int serial) {
    vorbis_info_init(&info_);
    ok_ = vorbis_encode_init_vbr(&info_, 2, kMixerRate, kVorbisQuality) == 0;
    if (!ok_) return;
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, serial);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp_, &comment_, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& h : headers) ogg_stream_packetin(&stream_, &h);
    Flush();
  }
  ~VorbisWriter() {
    if (ok_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
      vorbis_comment_clear(&comment_);
    }
    vorbis_info_clear(&info_);
  }
  VorbisWriter(const VorbisWriter&) = delete;
  VorbisWriter& operator=(const VorbisWriter&) = delete;

  bool Ok() const { return ok_; }
  void Write(const float* pcm, int frames) {
    float** planes = vorbis_analysis_buffer(&dsp_, frames);
    for (int i = 0; i < frames; ++i) {
      planes[0][i] = pcm[2 * i];
      planes[1][i] = pcm[2 * i + 1];
    }
    vorbis_analysis_wrote(&dsp_, frames);
    Drain();
  }
  // The whole stream, its end marked.
  std::vector<uint8_t> Finish() {
    vorbis_analysis_wrote(&dsp_, 0);
    Drain();
    Flush();
    return std::move(out_);
  }

 private:
  void Drain() {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page_)) AppendPage(out_, page_);
      }
    }
  }
  void Flush() {
    while (ogg_stream_flush(&stream_, &page_)) AppendPage(out_, page_);
  }

  bool ok_ = false;
  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  ogg_page page_;
  std::vector<uint8_t> out_;
};

// Fades the block of frames [at, at + n) of a piece `frames` long into its last frame.
void FadeEnd(float* block, size_t at, int n, size_t frames) {
  const size_t fade = std::min<size_t>(kFadeFrames, frames);
  for (int i = 0; i < n; ++i) {
    const size_t left = frames - 1 - (at + i);  // 0 on the last frame
    if (left >= fade) continue;
    const float g = static_cast<float>(left) / fade;
    block[2 * i] *= g;
    block[2 * i + 1] *= g;
  }
}

// The piece `frames` long rendered and encoded block by block; empty when FluidSynth or the
// encoder fails or the piece ends early.
std::vector<uint8_t> RenderVorbis(const std::string& midiPath, size_t frames, const std::string& soundFont,
                                  int serial) {
  Synth s;
  VorbisWriter writer(serial);
  if (!Open(s, midiPath, soundFont) || !writer.Ok()) return {};
  fluid_synth_set_gain(s.synth, static_cast<float>(kRenderGain));
  fluid_player_play(s.player);
  float block[2 * kMixerChunk];
  for (size_t at = 0; at < frames; at += kMixerChunk) {
    if (fluid_player_get_status(s.player) != FLUID_PLAYER_PLAYING ||
        fluid_synth_write_float(s.synth, kMixerChunk, block, 0, 2, block, 1, 2) != FLUID_OK)
      return {};
    const int n = static_cast<int>(std::min<size_t>(kMixerChunk, frames - at));
    FadeEnd(block, at, n, frames);
    writer.Write(block, n);
  }
  return writer.Finish();
}

bool RenderOne(const std::string& datDir, const MusicPiece& piece, const std::string& soundFont,
               int serial) {
  const std::string& name = piece.midiName;
  const std::vector<uint8_t> ogg =
      RenderVorbis(datDir + name, static_cast<size_t>(piece.frames), soundFont, serial);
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
