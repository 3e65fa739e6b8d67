// The music as the game plays it: each MIDI piece rendered once through FluidSynth with the
// game's soundfont and encoded as Ogg Vorbis, so playing it costs a decoder, not a synthesiser.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MusicPiece {
  std::string midiName;  // under dat/
  int64_t frames;        // the piece's length at the mixer's rate: its loop
};

// Renders each dat/<stem>.mid into dat/<stem>.ogg, several at once. Without the soundfont it
// renders nothing and says so: the game then plays the MIDI files.
bool RenderMusic(const std::string& datDir, const std::vector<MusicPiece>& pieces,
                 const std::string& soundFont);
