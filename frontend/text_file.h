// Text files at the game's boundary: Shift-JIS (CP932) on disk, UTF-8 inside, and whole-file
// writes that never leave a half-written file in place of the old one.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Converts between UTF-8 and CP932; nullopt when a character has no counterpart.
std::optional<std::string> Utf8ToShiftJis(std::string_view utf8);
std::optional<std::string> ShiftJisToUtf8(std::string_view sjis);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes bytes to path + ".tmp", flushes them to disk and renames the file over path.
// `write` does the writing (tests inject a failing one); on failure the temporary file is
// removed, path is untouched, and the reason is returned. Empty string on success.
using ChunkWriter = std::function<bool(int fd, std::string_view bytes)>;
std::string WriteFileAtomic(const std::string& path, std::string_view bytes);
std::string WriteFileAtomic(const std::string& path, std::string_view bytes,
                            const ChunkWriter& write);
