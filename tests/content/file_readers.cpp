// The readers of file_readers.h, written from the file formats alone.
#include "file_readers.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

// Parses MIDI and WAV bytes into small summaries that the content tests compare with their
// expectations. A file is first read whole, and one that cannot be opened gives an empty vector,
// which both parsers then reject. ReadMidi walks the tracks with a bounded Cursor, collecting
// tempo changes and sounding notes, and works out the length in seconds only after all tracks are
// read. ReadWav walks the chunks until it has measured the sample data. In both, ok is set last,
// so an early return leaves it false.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

namespace {

// Reads big-endian values up to a fixed end. Reading past it yields zeros and sets bad, which
// stays set, so callers may read several values and check once.
struct Cursor {
  const std::vector<uint8_t>& d;
  size_t p, end;
  bool bad = false;
  uint32_t Byte() {
    if (p >= end) {
      bad = true;
      return 0;
    }
    return d[p++];
  }
  uint32_t Be(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | Byte();
    return v;
  }
  // Seven bits a byte, with the top bit meaning that more follow: 0x83 0x60 gives 3 × 128 + 96 =
  // 480. A fourth byte that still asks for more is an error.
  uint32_t VarLen() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint32_t b = Byte();
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    bad = true;
    return v;
  }
};

}  // namespace

MidiSummary ReadMidi(const std::vector<uint8_t>& bytes) {
  MidiSummary s;
  for (int& p : s.programs) p = -1;
  Cursor c{bytes, 0, bytes.size()};
  if (c.Be(4) != 0x4D546864 || c.Be(4) != 6) {
    s.error = "no MThd";
    return s;
  }
  s.format = static_cast<int>(c.Be(2));
  s.tracks = static_cast<int>(c.Be(2));
  const uint32_t division = c.Be(2);
  // A set top bit means SMPTE time instead of ticks per quarter, which the sum below cannot use;
  // zero would be divided by.
  if (c.bad || division == 0 || (division & 0x8000)) {
    s.error = "bad header";
    return s;
  }
  std::map<int64_t, uint32_t> tempo;  // tick -> microseconds per quarter
  std::map<std::pair<int, int>, int> sounding;
  for (int t = 0; t < s.tracks; ++t) {
    if (c.Be(4) != 0x4D54726B) {
      s.error = "no MTrk";
      return s;
    }
    const uint32_t len = c.Be(4);
    if (c.bad || c.p + len > bytes.size()) {
      s.error = "track past the end";
      return s;
    }
    // The track gets its own cursor, so a damaged event cannot read into the next track.
    Cursor tc{bytes, c.p, c.p + len};
    c.p += len;
    int64_t now = 0;
    uint32_t status = 0;
    bool ended = false;
    while (!tc.bad && tc.p < tc.end && !ended) {
      now += tc.VarLen();
      uint32_t b = tc.Byte();
      if (b == 0xFF) {
        const uint32_t type = tc.Byte(), l = tc.VarLen();
        // All tracks share one tempo map, and a later event at the same tick replaces the earlier
        // one.
        if (type == 0x51 && l == 3) tempo[now] = tc.Be(3);
        else tc.p += l;
        if (type == 0x2F) {
          ended = true;
          s.trackEnds.push_back(now);
        }
        continue;
      }
      if (b == 0xF0 || b == 0xF7) {
        // The right side is evaluated first in C++17, so the skip starts after the length bytes.
        tc.p += tc.VarLen();
        continue;
      }
      // A data byte here means running status: the last status applies and this byte is already
      // its first data byte.
      if (b & 0x80) {
        status = b;
        b = tc.Byte();
      } else if (!status) {
        s.error = "running status without status";
        return s;
      }
      const int ch = static_cast<int>(status & 0x0F);
      switch (status & 0xF0) {
        case 0xC0: s.programs[ch] = static_cast<int>(b); break;
        // Channel pressure has one data byte, already read; the default case reads a second.
        case 0xD0: break;
        default: {
          const uint32_t v = tc.Byte();
          const auto key = std::make_pair(ch, static_cast<int>(b));
          // A note-on with velocity 0 is a release and falls to the next branch.
          if ((status & 0xF0) == 0x90 && v > 0) {
            // Starting a note that still sounds counts as stuck.
            if (sounding[key]++ > 0) ++s.stuckNotes;
            ++s.notesPerChannel[ch];
          } else if ((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) {
            if (sounding[key]-- <= 0) ++s.stuckNotes;
            s.lastNoteOff = std::max(s.lastNoteOff, now);
          }
        }
      }
    }
    if (tc.bad || !ended) {
      s.error = "track without end";
      return s;
    }
  }
  for (const auto& [key, n] : sounding) s.stuckNotes += n > 0 ? n : 0;
  int64_t end = 0;
  for (int64_t e : s.trackEnds) end = std::max(end, e);
  double seconds = 0;
  int64_t at = 0;
  uint32_t us = 500000;
  for (const auto& [tick, value] : tempo) {
    // Tempo changes at or after the end add no time.
    if (tick >= end) break;
    // At 480 ticks a quarter and the default 500000 microseconds, 960 ticks make one second.
    seconds += static_cast<double>(tick - at) * us / division / 1e6;
    at = tick;
    us = value;
  }
  s.seconds = seconds + static_cast<double>(end - at) * us / division / 1e6;
  s.ok = true;
  return s;
}

WavSummary ReadWav(const std::vector<uint8_t>& d) {
  WavSummary w;
  const auto le = [&d](size_t p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | d[p + i];
    return v;
  };
  if (d.size() < 12 || le(0, 4) != 0x46464952 || le(8, 4) != 0x45564157) return w;
  size_t p = 12;
  bool haveFormat = false;
  while (p + 8 <= d.size()) {
    const uint32_t id = le(p, 4), len = le(p + 4, 4);
    const size_t body = p + 8;
    if (body + len > d.size()) return w;
    if (id == 0x20746D66 && len >= 16) {  // "fmt "
      w.format = static_cast<int>(le(body, 2));
      w.channels = static_cast<int>(le(body + 2, 2));
      w.rate = static_cast<int>(le(body + 4, 4));
      w.bits = static_cast<int>(le(body + 14, 2));
      haveFormat = true;
    } else if (id == 0x61746164 && haveFormat && w.bits == 16 && w.channels > 0 && w.rate > 0) {  // "data"
      for (size_t i = body; i + 1 < body + len; i += 2) {
        const int v = static_cast<int16_t>(le(i, 2));
        w.peak = std::max(w.peak, std::abs(v));
      }
      w.seconds = static_cast<double>(len) / (2.0 * w.channels * w.rate);
      w.ok = true;
      return w;
    }
    // Chunks are padded to even length: one of 5 bytes moves on by 6.
    p = body + len + (len & 1);
  }
  return w;
}
