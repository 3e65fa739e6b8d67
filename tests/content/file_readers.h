// Small independent readers for the generated files: Standard MIDI Files and WAV headers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> ReadAll(const std::string& path);

struct MidiSummary {
  bool ok = false;
  std::string error;
  int format = -1, tracks = 0;
  double seconds = 0;              // up to the latest end of track
  std::vector<int64_t> trackEnds;  // tick of each end-of-track event
  int64_t lastNoteOff = 0;
  int notesPerChannel[16] = {};
  int stuckNotes = 0;              // note-ons never released, or released twice
  int programs[16];                // last program change per channel, −1 when none
};
MidiSummary ReadMidi(const std::vector<uint8_t>& bytes);

struct WavSummary {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  double seconds = 0;
  int peak = 0;  // largest absolute sample
};
WavSummary ReadWav(const std::vector<uint8_t>& bytes);
