// Standard MIDI File encoding with clean note pairing and a common end of track.
#include "content/midi.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/files.h"

namespace {

// Each part's notes become timed events, which are sorted and then written as track bytes with the
// gap since the previous event. PartTrack has CleanNotes trim the notes first, because the gaps
// are written as unsigned numbers and no event may lie past the end tick. EncodeMidi puts the
// tempo track ahead of the parts and closes every track at the same tick. SongFrames uses the same
// rounded-down tempo as the file, so its length agrees with what a player reads.
struct Event {
  int32_t tick;
  int order;  // at one tick: note-offs (0) before controls (1) before note-ons (2)
  std::array<uint8_t, 3> bytes;
};

// Seven bits go in each byte, lowest group first into buf and then out in reverse, with the top
// bit set on all but the last byte: 480 becomes 0x83 0x60. Five bytes hold any 32-bit value.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = 0x80 | (v & 0x7F);
  while (n) out.push_back(buf[--n]);
}

void PutMeta(std::vector<uint8_t>& trk, uint32_t delta, uint8_t type, const std::vector<uint8_t>& data) {
  PutVarLen(trk, delta);
  trk.push_back(0xFF);
  trk.push_back(type);
  PutVarLen(trk, static_cast<uint32_t>(data.size()));
  trk.insert(trk.end(), data.begin(), data.end());
}

std::vector<uint8_t> TextBytes(const char* s) {
  std::vector<uint8_t> v;
  PutText(v, s);
  return v;
}

void PutChunk(std::vector<uint8_t>& out, const std::vector<uint8_t>& trk) {
  PutText(out, "MTrk");
  PutBe32(out, static_cast<uint32_t>(trk.size()));
  out.insert(out.end(), trk.begin(), trk.end());
}

// Sorted notes with overlaps of one pitch cut back and everything clipped to the end.
std::vector<MidiNote> CleanNotes(std::vector<MidiNote> notes, int32_t end) {
  std::stable_sort(notes.begin(), notes.end(),
                   [](const MidiNote& a, const MidiNote& b) { return a.start < b.start; });
  std::array<int, 128> lastIndex;
  lastIndex.fill(-1);
  for (size_t i = 0; i < notes.size(); ++i) {
    MidiNote& n = notes[i];
    n.pitch &= 0x7F;
    if (n.start + n.len > end) n.len = end - n.start;
    const int prev = lastIndex[n.pitch];
    // A later start of the same pitch ends the earlier note there; with equal starts the earlier
    // one drops to length 0 and is erased below. Erasing waits until after the loop because
    // lastIndex holds positions in notes.
    if (prev >= 0 && notes[prev].start + notes[prev].len > n.start)
      notes[prev].len = n.start - notes[prev].start;
    lastIndex[n.pitch] = static_cast<int>(i);
  }
  std::erase_if(notes, [end](const MidiNote& n) { return n.len <= 0 || n.start < 0 || n.start >= end; });
  return notes;
}

std::vector<uint8_t> PartTrack(const MidiPart& p, int32_t end) {
  const uint8_t ch = p.channel & 0x0F;
  std::vector<Event> ev;
  ev.push_back({0, 1, {static_cast<uint8_t>(0xC0 | ch), p.program, 0}});
  ev.push_back({0, 1, {static_cast<uint8_t>(0xB0 | ch), 7, p.volume}});
  ev.push_back({0, 1, {static_cast<uint8_t>(0xB0 | ch), 10, p.pan}});
  ev.push_back({0, 1, {static_cast<uint8_t>(0xB0 | ch), 91, p.reverb}});
  for (const MidiNote& n : CleanNotes(p.notes, end)) {
    const uint8_t vel = std::clamp<uint8_t>(n.velocity, 1, 127);
    ev.push_back({n.start, 2, {static_cast<uint8_t>(0x90 | ch), n.pitch, vel}});
    ev.push_back({n.start + n.len, 0, {static_cast<uint8_t>(0x80 | ch), n.pitch, 0}});
  }
  // At one tick a note-off must come before the next note-on of that pitch, or it would silence
  // the new note.
  std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> trk;
  PutMeta(trk, 0, 0x03, TextBytes(p.name));
  int32_t now = 0;
  for (const Event& e : ev) {
    PutVarLen(trk, static_cast<uint32_t>(e.tick - now));
    now = e.tick;
    // A program change has one data byte, so the padding zero must be left out.
    const bool twoBytes = (e.bytes[0] & 0xF0) == 0xC0;
    trk.insert(trk.end(), e.bytes.begin(), e.bytes.begin() + (twoBytes ? 2 : 3));
  }
  PutMeta(trk, static_cast<uint32_t>(end - now), 0x2F, {});
  return trk;
}

uint32_t UsPerQuarter(const MidiSong& song) { return 60000000u / static_cast<uint32_t>(song.bpm); }

}  // namespace

std::vector<uint8_t> EncodeMidi(const MidiSong& song) {
  std::vector<uint8_t> out;
  PutText(out, "MThd");
  PutBe32(out, 6);
  PutBe16(out, 1);
  PutBe16(out, static_cast<uint32_t>(song.parts.size() + 1));
  PutBe16(out, kTicksPerQuarter);

  std::vector<uint8_t> tempo;
  PutMeta(tempo, 0, 0x03, TextBytes(song.title));
  const uint32_t usPerQuarter = UsPerQuarter(song);
  // The tempo field has three bytes, so bpm must be at least 4: a bpm of 3 would need 20000000,
  // above 16777215.
  PutMeta(tempo, 0, 0x51, {static_cast<uint8_t>(usPerQuarter >> 16), static_cast<uint8_t>(usPerQuarter >> 8),
                           static_cast<uint8_t>(usPerQuarter)});
  PutMeta(tempo, 0, 0x58, {4, 2, 24, 8});
  PutMeta(tempo, static_cast<uint32_t>(song.endTick), 0x2F, {});
  PutChunk(out, tempo);
  for (const MidiPart& p : song.parts) PutChunk(out, PartTrack(p, song.endTick));
  return out;
}

int64_t SongFrames(const MidiSong& song, int rate) {
  const double us = static_cast<double>(song.endTick) * UsPerQuarter(song) / kTicksPerQuarter;
  return std::llround(us * rate / 1e6);
}
