// The save file, the record text and the two resets.
#pragma once
#include <string>
#include <string_view>

#include "core/game.h"

// Reads dat/my.dat and dat/name.dat. An unreadable my.dat is reported with its line, kept
// aside as dat/my.dat.bad, and replaced in memory by the full-reset values; false then.
bool LoadProgress(Game& g);
// Writes dat/my.dat (new file, flushed, renamed over the old) and the record file; a failure
// is reported and leaves the previous files whole; false then.
bool SaveProgress(Game& g);

// my.dat's 37 lines, UTF-8 with CR LF.
std::string FormatProgress(const tmy& p);
// Reads the 37 lines into p; returns 0, or the 1-based number of the first unreadable line.
int ParseProgress(std::string_view utf8, tmy& p);
// The values of a fresh save: the full reset, 0 elsewhere, an empty name.
tmy FreshProgress();
// The record file's text, UTF-8 with CR LF.
std::string RecordText(const tmy& p);

void Label10Click(Game& g);  // score reset
void Label19Click(Game& g);  // full reset
