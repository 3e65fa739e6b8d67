// Standard MIDI File writing: a song of parts (one channel each) with notes on a tick grid.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kTicksPerQuarter = 480;

struct MidiNote {
  int32_t start = 0, len = 0;  // ticks
  uint8_t pitch = 60, velocity = 90;
};

struct MidiPart {
  const char* name = "";
  uint8_t channel = 0, program = 0, volume = 100, pan = 64, reverb = 40;
  std::vector<MidiNote> notes;
};

struct MidiSong {
  const char* title = "";
  int bpm = 120;
  int32_t endTick = 0;  // every track ends here: the loop point
  std::vector<MidiPart> parts;
};

// Format 1: a tempo track, then one track per part. Notes of one pitch that overlap on a channel
// are shortened so every note-on has its own note-off; nothing sounds past endTick.
std::vector<uint8_t> EncodeMidi(const MidiSong& song);
// Frames at `rate` from the song's start to its end tick, at the tempo its file gives.
int64_t SongFrames(const MidiSong& song, int rate);
