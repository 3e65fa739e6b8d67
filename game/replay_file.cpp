// The replay's text form and the state hash. One list of the state's fields serves three
// readers: the writer, the strict parser (every line in its place, a message naming the first
// wrong one) and the hash.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "frontend/form.h"
#include "game/replay.h"

namespace {

// A field added to these records must be added to VisitState below, or replays lose it. The
// sizes are those of the development machine's library (elsewhere they differ).
#if defined(__GLIBCXX__) && defined(__x86_64__)
static_assert(sizeof(tmy) == 256 && sizeof(te) == 96 && sizeof(GameState) == 418616,
              "the game state changed: bring VisitState up to date, then these sizes");
#endif

constexpr std::string_view kMagic = "vorman2-replay";
// Counted in decoded bytes by Quoted, so an escape such as \x0A counts as one.
constexpr size_t kMaxText = 4096;
// 64 << 20 is 67108864 bytes. ParseReplay compares the whole text with it before it reads a line.
constexpr size_t kMaxFile = size_t{64} << 20;

// The running value carries over from call to call, so bytes fed in pieces give the same result as
// the same bytes fed at once. FormatReplay hashes the finished text in one call and Lines hashes
// it line by line, and the two must agree.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Widened to 64 bits, so each integer feeds eight bytes whatever its own width, in the machine's
  // byte order.
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Text(std::string_view s) {
    // The length goes in first, so that "ab" followed by "c" hashes differently from "a" followed
    // by "bc".
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
};

// Every field a replay keeps, in the file's order. Rows(name, storage, row) walks a table whose
// row i the function `row(i, visitor)` visits column by column.
template <class V>
void VisitEntity(V& v, te& e) {
  // This is the column order of a table row both in the file and in the hash; moving an entry
  // changes both.
  for (int32_t* f : {&e.Elite, &e.Boss, &e.Kind, &e.Bonus, &e.X, &e.Y, &e.Vx, &e.Vy, &e.X0,
                     &e.Y0, &e.Size, &e.Hp, &e.Age, &e.Angle, &e.Speed, &e.BombProof})
    v.Int(*f);
  v.Text(e.Text);
}

// V supplies Int, Byte, Text, U64, Capsule and Rows, each taking the field's name and its storage.
// The state is not const because Reader assigns through the same references that Writer and Hasher
// read. Reader expects the lines in exactly this order, so a file written with another order or
// another set of fields is refused.
template <class V>
void VisitState(V& v, GameState& s) {
  tmy& p = s.Player;
// The file's name for a field is made from its name in the code, so renaming a member of tmy also
// renames its line and files with the old name no longer parse.
#define PLAYER(f) v.Int("Player." #f, p.f)
  v.Text("Player.PilotName", p.PilotName);
  PLAYER(BlueBombs); PLAYER(ScoreRate); PLAYER(CatType); PLAYER(BestStage); PLAYER(PlayCount);
  PLAYER(BestCombo); PLAYER(Misses); PLAYER(ShotsFired); PLAYER(Exp); PLAYER(Ark);
  PLAYER(MaxHp); PLAYER(MaxEnergy); PLAYER(ShipHp); PLAYER(Energy); PLAYER(ShotLevel);
  PLAYER(Spare1); PLAYER(Spare2); PLAYER(Spare3); PLAYER(Spare4); PLAYER(Spare5);
  PLAYER(Spare6); PLAYER(Spare7); PLAYER(ExHiScore); PLAYER(HiScore); PLAYER(BombStock);
  PLAYER(MaxBarrier); PLAYER(BestLevelBonus); PLAYER(Barrier); PLAYER(ComboGrace);
  PLAYER(Speed); PLAYER(ShotSpeed); PLAYER(LevelUpStep); PLAYER(Level); PLAYER(StageDistance);
  PLAYER(ShipInvincibleTimer); PLAYER(Spare8); PLAYER(Spare9); PLAYER(Spare10);
  PLAYER(Spare11); PLAYER(Score); PLAYER(StageIndex); PLAYER(ShipX); PLAYER(ShipY);
  PLAYER(ShipVx); PLAYER(ShipVy); PLAYER(Device); PLAYER(TrailX1); PLAYER(TrailY1);
  PLAYER(TrailX2); PLAYER(TrailY2); PLAYER(TrailX3); PLAYER(TrailY3); PLAYER(ForceType);
  PLAYER(Spare12); PLAYER(Spare13); PLAYER(Spare14);
#undef PLAYER
  const std::pair<const char*, EntityTable*> tables[] = {
      {"EnemyTable", &s.EnemyTable}, {"EnemyBulletTable", &s.EnemyBulletTable},
      {"SpiritTable", &s.SpiritTable}, {"ShotTable", &s.ShotTable},
      {"SubShotTable", &s.SubShotTable}};
  // The tables are walked over their whole storage and a row keeps its index, so an entry comes
  // back in the slot it had.
  for (auto [name, table] : tables)
    v.Rows(name, kTableStorage, [t = table](int i, auto& r) { VisitEntity(r, (*t)[i]); });
  // The effects are held as parallel arrays; the function gathers the values at one index into a
  // single row of seven columns.
  v.Rows("Effects", kEffectStorage, [&s](int i, auto& r) {
    r.Int(s.EffectAge[i]);
    r.Int(s.EffectX[i]);
    r.Int(s.EffectY[i]);
    r.Int(s.EffectKind[i]);
    r.Int(s.EffectAuxX[i]);
    r.Int(s.EffectAuxY[i]);
    r.Text(s.EffectText[i]);
  });
  v.Rows("Background", kBgStorage, [&s](int i, auto& r) {
    r.Int(s.BgState[i]);
    r.Int(s.BgX[i]);
    r.Int(s.BgY[i]);
    r.Int(s.BgSize[i]);
  });
  const std::pair<const char*, Capsule*> capsules[] = {
      {"CapsuleEnergy", &s.CapsuleEnergy},   {"CapsuleEnergy3", &s.CapsuleEnergy3},
      {"CapsuleShotUp", &s.CapsuleShotUp},   {"CapsuleHp", &s.CapsuleHp},
      {"CapsuleLevelBonus", &s.CapsuleLevelBonus}, {"CapsuleCat", &s.CapsuleCat}};
  for (auto [name, c] : capsules) v.Capsule(name, *c);
#define INT(f) v.Int(#f, s.f)
#define BYTE(f) v.Byte(#f, s.f)
  INT(FrameCounter); INT(TitleFrame); BYTE(Paused); BYTE(ExtraStageMode); BYTE(GameOver);
  BYTE(AllCleared); BYTE(KeyUp); BYTE(KeyDown); BYTE(KeyLeft); BYTE(KeyRight);
  INT(MainFireState); INT(SubFireState); BYTE(StarFlag); BYTE(WidePickup); INT(Combo);
  INT(ComboTimer); INT(StageMaxCombo); INT(LevelBonus); INT(LevelBonusTimer); INT(LevelBase);
  INT(BossTime); v.Text("StageMusic", s.StageMusic); INT(StoryPage); INT(SpiritNext);
  INT(EffectNext); INT(SubShotNext); INT(ShotNext); INT(EnemyNext); INT(BulletNext);
  INT(BarrierHitCount); INT(BarrierBurstTimer); BYTE(BulletSearchInStep); BYTE(BulletTableFull);
#undef INT
#undef BYTE
  // The generator's state needs the full unsigned 64-bit range, which Int, limited to 32 bits,
  // cannot carry.
  v.U64("Rng", s.rng.state);
}

// Whether a row holds only zeros and empty texts (such rows are left out of the file).
struct IsDefault {
  // Offers the same Int and Text as the Row types, so the row functions can be run on it first as
  // a test. One value that is not zero or empty turns it false for good.
  bool all = true;
  void Int(int32_t v) { all = all && v == 0; }
  void Text(const std::string& t) { all = all && t.empty(); }
};

// The names are ignored here: the hash depends on the values and their order, so renaming a field
// leaves it unchanged.
struct Hasher {
  Fnv f;
  void Int(const char*, int32_t v) { f.Int(v); }
  void Byte(const char*, uint8_t v) { f.Int(v); }
  void Text(const char*, const std::string& t) { f.Text(t); }
  void U64(const char*, uint64_t v) { f.Bytes(&v, sizeof v); }
  void Capsule(const char*, const ::Capsule& c) {
    f.Int(c.live);
    f.Int(c.x);
    f.Int(c.y);
  }
  struct Row {
    Fnv& f;
    void Int(int32_t v) { f.Int(v); }
    void Text(const std::string& t) { f.Text(t); }
  };
  template <class F>
  void Rows(const char*, int storage, F&& row) {
    for (int i = 0; i < storage; ++i) {
      IsDefault d;
      row(i, d);
      if (d.all) continue;
      // Empty rows are skipped, so the index has to be hashed too; otherwise the same entry in
      // slot 3 and in slot 5 would give one hash.
      f.Int(i);
      Row r{f};
      row(i, r);
    }
  }
};

// Text in double quotes: backslash, quote and control bytes escaped, the rest as it is.
void AppendQuoted(std::string& out, std::string_view t) {
  // Escaping the control bytes keeps a value on its own line, and keeps Lines from taking a
  // trailing CR for part of a line end. A text of A, a quote and a line feed is written as
  // "A\"\x0A".
  out += '"';
  for (const char c : t) {
    // Plain char may be signed; without the cast the bytes from 0x80 up, as in UTF-8 texts, could
    // count as below 0x20 and be escaped.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7F) {
      // Room for the backslash, the x, two digits and the closing null.
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02X", b);
      out += esc;
    } else {
      out += c;
    }
  }
  out += '"';
}

struct Writer {
  std::string& out;
  void Name(const char* n) {
    out += n;
    out += ' ';
  }
  void Int(const char* n, int32_t v) {
    Name(n);
    out += std::to_string(v);
    out += '\n';
  }
  void Byte(const char* n, uint8_t v) { Int(n, v); }
  void Text(const char* n, const std::string& t) {
    Name(n);
    AppendQuoted(out, t);
    out += '\n';
  }
  void U64(const char* n, uint64_t v) {
    Name(n);
    out += std::to_string(v);
    out += '\n';
  }
  void Capsule(const char* n, const ::Capsule& c) {
    Name(n);
    // A live capsule at x 120, y -40 gives the words "1 120 -40" after its name; Reader takes only
    // 0 or 1 for the first.
    out += std::to_string(int{c.live}) + ' ' + std::to_string(c.x) + ' ' + std::to_string(c.y);
    out += '\n';
  }
  struct Row {
    std::string& out;
    void Int(int32_t v) {
      // The space goes before the value because the row's index already stands on the line.
      out += ' ';
      out += std::to_string(v);
    }
    void Text(const std::string& t) {
      out += ' ';
      AppendQuoted(out, t);
    }
  };
  template <class F>
  void Rows(const char* n, int storage, F&& row) {
    // The rows are walked twice because their count must come before them: it tells Reader how
    // many of the following lines belong to the table. A table with only empty rows is written as
    // its name and 0.
    int count = 0;
    for (int i = 0; i < storage; ++i) {
      IsDefault d;
      row(i, d);
      count += d.all ? 0 : 1;
    }
    Name(n);
    out += std::to_string(count);
    out += '\n';
    for (int i = 0; i < storage; ++i) {
      IsDefault d;
      row(i, d);
      if (d.all) continue;
      out += std::to_string(i);
      Row r{out};
      row(i, r);
      out += '\n';
    }
  }
};

// A refusal: what is wrong; the line it is on comes from the reader.
struct Refused {
  // Thrown from any depth of the reading code and caught in ParseReplay, which puts the line
  // number in front.
  std::string why;
};

// The lines of the text, numbered from 1, each without its end (LF, or CR LF), with a running
// check over the lines handed out.
class Lines {
 public:
  // Only a view is kept, and the lines handed out point into the same text, so the text must
  // outlive this object and every Words made from it.
  explicit Lines(std::string_view text) : rest_(text) {}
  std::string_view Next() {
    if (rest_.empty()) {
      ++number_;
      throw Refused{"the file ends here: it was cut short"};
    }
    const size_t lf = rest_.find('\n');
    if (lf == std::string_view::npos) {
      ++number_;
      throw Refused{"the last line has no end: the file was cut short"};
    }
    std::string_view line = rest_.substr(0, lf);
    rest_.remove_prefix(lf + 1);
    // The CR is dropped before hashing and a bare LF is added after each line, so a file whose
    // line ends became CR LF still gives the check that was written.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    check_.Bytes(line.data(), line.size());
    check_.Bytes("\n", 1);
    return line;
  }
  bool AtEnd() const { return rest_.empty(); }
  int Number() const { return number_; }
  uint64_t Check() const { return check_.h; }

 private:
  std::string_view rest_;
  int number_ = 0;
  Fnv check_;
};

// The words of one line, separated by single spaces; a text word is quoted.
class Words {
 public:
  explicit Words(std::string_view line) : line_(line) {}
  std::string_view Word() {
    Separator();
    // Without a further space, find gives npos and min turns it into the end of the line. Two
    // spaces in a row give an empty word, which is refused.
    const size_t end = std::min(line_.find(' ', pos_), line_.size());
    const std::string_view w = line_.substr(pos_, end - pos_);
    if (w.empty()) throw Refused{"a value is missing"};
    pos_ = end;
    return w;
  }
  int64_t Integer(int64_t lo, int64_t hi) {
    const std::string_view w = Word();
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // Both tests are needed: ec catches words with no number or one beyond 64 bits, and the end
    // test catches a number with something after it, such as "12x".
    if (ec != std::errc() || end != w.data() + w.size())
      throw Refused{"\"" + std::string(w) + "\" is not a whole number"};
    if (v < lo || v > hi) throw Refused{std::to_string(v) + " is out of range"};
    return v;
  }
  uint64_t Unsigned(int base) {
    const std::string_view w = Word();
    uint64_t v = 0;
    // For an unsigned type from_chars accepts no minus sign, so "-1" is refused instead of
    // wrapping round.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, base);
    if (ec != std::errc() || end != w.data() + w.size())
      throw Refused{"\"" + std::string(w) + "\" is not a number"};
    return v;
  }
  std::string Quoted() {
    // A text may hold spaces, so it is read here up to its closing quote and not through Word.
    Separator();
    if (pos_ >= line_.size() || line_[pos_] != '"') throw Refused{"a quoted text is missing"};
    std::string t;
    for (++pos_; pos_ < line_.size() && line_[pos_] != '"'; ++pos_) {
      char c = line_[pos_];
      if (c == '\\') {
        // A backslash as the last character leaves the loop with pos_ at the end of the line, and
        // the test below reports the missing quote.
        if (++pos_ >= line_.size()) break;
        c = line_[pos_];
        if (c == 'x') {
          unsigned v = 0;
          const char* hex = line_.data() + pos_ + 1;
          // The min keeps the conversion inside the line, and the end test then demands exactly
          // two digits: \x0A is a line feed, while \x4 before the closing quote is refused.
          const auto [end, ec] = std::from_chars(hex, hex + std::min<size_t>(2, line_.size() - pos_ - 1), v, 16);
          if (ec != std::errc() || end != hex + 2) throw Refused{"a bad \\x escape in a text"};
          c = static_cast<char>(v);
          // Moves to the second digit; the loop's own step then goes past it.
          pos_ += 2;
        } else if (c != '"' && c != '\\') {
          throw Refused{"a bad escape in a text"};
        }
      } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        throw Refused{"a control character in a text"};
      }
      t += c;
      if (t.size() > kMaxText) throw Refused{"a text is too long"};
    }
    if (pos_ >= line_.size()) throw Refused{"a text has no closing quote"};
    // Steps over the closing quote, so that the next Separator or End looks at the character right
    // after it.
    ++pos_;
    return t;
  }
  void End() {
    if (pos_ != line_.size()) throw Refused{"more on the line than it should hold"};
  }

 private:
  void Separator() {
    // The first word has no space before it; each later one must be preceded by a space.
    if (!started_) {
      started_ = true;
      return;
    }
    if (pos_ >= line_.size() || line_[pos_] != ' ') throw Refused{"a value is missing"};
    ++pos_;
  }
  std::string_view line_;
  size_t pos_ = 0;
  bool started_ = false;
};

struct Reader {
  Lines& in;
  // The next line, which must begin with the field's name; its words after the name.
  Words Field(const char* n) {
    // The returned Words outlives this local view, but the characters it points to belong to the
    // file's text.
    const std::string_view line = in.Next();
    Words w(line);
    if (w.Word() != n) throw Refused{"expected the field " + std::string(n)};
    return w;
  }
  void Int(const char* n, int32_t& v) {
    Words w = Field(n);
    v = static_cast<int32_t>(w.Integer(INT32_MIN, INT32_MAX));
    w.End();
  }
  void Byte(const char* n, uint8_t& v) {
    Words w = Field(n);
    v = static_cast<uint8_t>(w.Integer(0, 255));
    w.End();
  }
  void Text(const char* n, std::string& t) {
    Words w = Field(n);
    t = w.Quoted();
    w.End();
  }
  void U64(const char* n, uint64_t& v) {
    Words w = Field(n);
    v = w.Unsigned(10);
    w.End();
  }
  void Capsule(const char* n, ::Capsule& c) {
    Words w = Field(n);
    c.live = w.Integer(0, 1) == 1;
    c.x = static_cast<int32_t>(w.Integer(INT32_MIN, INT32_MAX));
    c.y = static_cast<int32_t>(w.Integer(INT32_MIN, INT32_MAX));
    w.End();
  }
  struct Row {
    Words& w;
    void Int(int32_t& v) { v = static_cast<int32_t>(w.Integer(INT32_MIN, INT32_MAX)); }
    void Text(std::string& t) { t = w.Quoted(); }
  };
  template <class F>
  void Rows(const char* n, int storage, F&& row) {
    Words head = Field(n);
    // Bounded by the storage, so a larger count is refused before a row is read. Rows not listed
    // are left as they are, which is why ParseReplay passes in a newly made state.
    const int64_t count = head.Integer(0, storage);
    head.End();
    int64_t last = -1;
    for (int64_t k = 0; k < count; ++k) {
      Words w(in.Next());
      const int64_t i = w.Integer(0, storage - 1);
      // This also refuses a row given twice; starting last at -1 lets row 0 come first.
      if (i <= last) throw Refused{"rows must come in rising order"};
      last = i;
      Row r{w};
      row(static_cast<int>(i), r);
      w.End();
    }
  }
};

// Padded with zeros to 16 digits, the length ReadHex insists on; the 17th byte is the closing
// null.
std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

uint64_t ReadHex(Words& w) {
  const std::string_view t = w.Word();
  if (t.size() != 16) throw Refused{"a hash has 16 hex digits"};
  // Unsigned takes its number from a Words, so the 16 characters get one of their own. They hold
  // no space, so the whole word is converted.
  Words again(t);
  return again.Unsigned(16);
}

struct Header {
  std::string date;
  bool extra = false;
};

void ReadHeader(Lines& in, Header& r) {
  Words first(in.Next());
  if (first.Word() != kMagic) throw Refused{"this is not a replay of the game"};
  const int64_t format = first.Integer(0, INT32_MAX);
  // Tested before the rest of the header, since the lines after it can only be relied on for this
  // format.
  if (format != kReplayFormat)
    throw Refused{"replay format " + std::to_string(format) + "; this game reads format " +
                  std::to_string(kReplayFormat)};
  first.End();
  Words game(in.Next());
  if (game.Word() != "game") throw Refused{"expected the game's version"};
  const std::string_view version = game.Word();
  game.End();
  // The version must match exactly: the file holds a start state and key events rather than the
  // course of the run, so playing it depends on the game behaving the same.
  if (version != kGameVersion)
    throw Refused{"recorded by version " + std::string(version) + " of the game; this is version " +
                  std::string(kGameVersion)};
  // The temporary Reader refers to the same Lines, so the line it takes is also consumed for the
  // code below.
  Reader{in}.Text("date", r.date);
  Words entry(in.Next());
  if (entry.Word() != "entry") throw Refused{"expected the field entry"};
  const std::string_view e = entry.Word();
  entry.End();
  if (e != "START" && e != "EXTRA") throw Refused{"the entry is START or EXTRA"};
  r.extra = e == "EXTRA";
}

void ReadEvents(Lines& in, Replay& r) {
  Words head(in.Next());
  if (head.Word() != "events") throw Refused{"expected the field events"};
  const int64_t count = head.Integer(0, INT32_MAX);
  head.End();
  // The count is only what the file claims and may be as high as 2147483647, so at most 65536
  // entries are reserved ahead. A longer list grows as its lines are really read.
  r.events.reserve(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
  for (int64_t k = 0; k < count; ++k) {
    Words w(in.Next());
    ReplayEvent e;
    e.frame = w.Integer(0, INT64_MAX);
    const std::string_view type = w.Word();
    if (type != "D" && type != "U" && type != "M") throw Refused{"an event is D, U or M"};
    e.type = type[0];
    // A message box event carries no key, so its value must be 0.
    e.key = static_cast<int32_t>(w.Integer(0, e.type == 'M' ? 0 : 255));
    w.End();
    // Equal frames are allowed, since several events can come between two frames.
    if (!r.events.empty() && e.frame < r.events.back().frame)
      throw Refused{"events must come in the order of their frames"};
    r.events.push_back(e);
  }
}

void ReadEnd(Lines& in, Replay& r) {
  Words w(in.Next());
  if (w.Word() != "end") throw Refused{"expected the field end"};
  r.end.frames = w.Integer(0, INT64_MAX);
  r.end.score = static_cast<int32_t>(w.Integer(INT32_MIN, INT32_MAX));
  r.end.stage = static_cast<int32_t>(w.Integer(INT32_MIN, INT32_MAX));
  r.end.hash = ReadHex(w);
  w.End();
  if (!r.events.empty() && r.end.frames < r.events.back().frame)
    throw Refused{"the run ends before its last event"};
}

}  // namespace

uint64_t StateHash(const GameState& s) {
  Hasher h;
  VisitState(h, const_cast<GameState&>(s));  // the hasher only reads
  return h.f.h;
}

std::string StageName(const Replay& r, int32_t stage) {
  // An extra run has this one name, whatever its stage index.
  if (r.extra) return "extra";
  // The index counts from 0: 0 gives "stage 1", 6 gives "stage 7", and from 7 on it is "ending".
  return stage >= 7 ? "ending" : "stage " + std::to_string(int64_t{stage} + 1);
}

std::string FormatReplay(const Replay& r) {
  std::string out;
  out.reserve(1 << 16);
  out += std::string(kMagic) + ' ' + std::to_string(kReplayFormat) + '\n';
  out += "game " + std::string(kGameVersion) + '\n';
  Writer w{out};
  w.Text("date", r.date);
  out += r.extra ? "entry EXTRA\n" : "entry START\n";
  VisitState(w, const_cast<GameState&>(r.start));  // the writer only reads
  out += "events " + std::to_string(r.events.size()) + '\n';
  for (const ReplayEvent& e : r.events)
    out += std::to_string(e.frame) + ' ' + e.type + ' ' + std::to_string(e.key) + '\n';
  out += "end " + std::to_string(r.end.frames) + ' ' + std::to_string(r.end.score) + ' ' +
         std::to_string(r.end.stage) + ' ' + Hex(r.end.hash) + '\n';
  // Covers all text so far, including the line end of the "end" line, but not the check line
  // itself.
  Fnv check;
  check.Bytes(out.data(), out.size());
  out += "check " + Hex(check.h) + '\n';
  return out;
}

// Everything is read into a Replay of its own and moved to out only after the last test, so a
// refused text leaves out untouched.
std::string ParseReplay(std::string_view text, Replay& out) {
  Lines in(text);
  try {
    if (text.size() > kMaxFile) throw Refused{"the file is too large to be a replay"};
    Header header;
    ReadHeader(in, header);
    auto r = std::make_unique<Replay>();  // large: made once the header is read
    r->date = std::move(header.date);
    r->extra = header.extra;
    Reader reader{in};
    VisitState(reader, r->start);
    ReadEvents(in, *r);
    ReadEnd(in, *r);
    // Must be taken before the next line is read, because Next would add the check line to the
    // running value.
    const uint64_t expected = in.Check();
    Words w(in.Next());
    if (w.Word() != "check") throw Refused{"expected the check line"};
    if (ReadHex(w) != expected)
      throw Refused{"the check does not match the lines above: the file was changed"};
    w.End();
    if (!in.AtEnd()) {
      // Called to move the number on to the surplus line, so the message names that one. If that
      // line has no end, Next's own refusal is reported instead.
      in.Next();
      throw Refused{"nothing may follow the check line"};
    }
    out = std::move(*r);
    return {};
  } catch (const Refused& e) {
    return "line " + std::to_string(std::max(in.Number(), 1)) + ": " + e.why;
  }
}

std::string LoadReplay(const std::string& path, Replay& out) {
  // Binary, so the bytes reach Lines unchanged and it alone deals with CR LF.
  std::ifstream f(path, std::ios::binary);
  if (!f) return path + ": cannot be read";
  std::ostringstream s;
  s << f.rdbuf();
  // The string made by str() lives until this statement ends, which covers the views ParseReplay
  // takes into it. A refusal then reads as the path, the line and the reason.
  const std::string why = ParseReplay(s.str(), out);
  return why.empty() ? why : path + ": " + why;
}
