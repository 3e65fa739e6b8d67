// Text files at the game's boundary: Shift-JIS (CP932) on disk, UTF-8 inside, and whole-file
// writes that never leave a half-written file in place of the old one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// Converts between UTF-8 and CP932; nullopt when a character has no counterpart.
std::optional<std::string> Utf8ToShiftJis(std::string_view utf8);
std::optional<std::string> ShiftJisToUtf8(std::string_view sjis);

// The system calls of the reads and writes below. Tests derive one that refuses a call with an
// errno, as a read-only folder, an immutable file or a full disk would: root is never refused.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int OpenToRead(const std::string& path);  // fd, or -1 with errno set
  virtual int Create(const std::string& path);      // fd of a new, empty file, or -1 with errno
  virtual bool Write(int fd, std::string_view bytes);  // all of them, or false with errno
  virtual int Rename(const std::string& from, const std::string& to);  // 0, or -1 with errno
};
FileCalls& SystemFiles();

// The whole file, or nullopt with the errno that stopped it in `error` (ENOENT: no such file).
std::optional<std::string> ReadWholeFile(const std::string& path, int& error,
                                         FileCalls& files = SystemFiles());

// Writes bytes to path + ".tmp", flushes them to disk and renames the file over path. On
// failure the temporary file is removed, path is untouched, and the reason (with the path) is
// returned. Empty string on success.
std::string WriteFileAtomic(const std::string& path, std::string_view bytes,
                            FileCalls& files = SystemFiles());
