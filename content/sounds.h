// The game's sound effects: one synthesised wave per file name the game plays.
#pragma once
#include <string>

#include "content/synth.h"

struct SoundDef {
  const char* name;  // file name under dat/
  Wave (*make)();
};

const SoundDef* SoundTable(int* count);
bool WriteSounds(const std::string& datDir);
