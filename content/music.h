// The game's music: each piece composed by rules from a short description of its character.
#pragma once
#include <cstdint>
#include <string>

#include "content/midi.h"

enum class Mode : uint8_t { Major, Minor, Dorian, Mixolydian, HarmonicMinor };
enum class DrumStyle : uint8_t { Calm, Ballad, Rock, Driving, Disco, Fierce, March, Funk, HalfTime, Pop };
enum class HarmonyStyle : uint8_t { Pad, Stabs, Arpeggio, Power };
enum class BassStyle : uint8_t { Long, Eighths, Octaves, Walking, Syncopated, Gallop };

struct PieceStyle {
  const char* file;
  int tonic;  // MIDI note of the key's tonic in the melody's octave
  Mode mode;
  int bpm;
  uint8_t melodyProgram, harmonyProgram, bassProgram, extraProgram;  // General MIDI programs
  DrumStyle drums;
  HarmonyStyle harmony;
  BassStyle bass;
  uint8_t progA, progB;      // chord progressions of the A and B sections
  uint8_t rhythmA, rhythmB;  // melody rhythms of the A and B sections
  const char* form;          // sections, 8 bars each, e.g. "AABA"; repeated until long enough
  uint32_t seed;
};

const PieceStyle* PieceTable(int* count);
MidiSong Compose(const PieceStyle& style);
// Writes dat/<piece>.mid for every piece, then renders each into dat/<stem>.ogg.
bool WriteMusic(const std::string& datDir);
