// Shift-JIS conversion through glibc iconv, whole-file reads, and writes that go to a new file
// first and replace the old one only once everything is on disk.
#include "frontend/text_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// All or nothing: a byte sequence that is invalid, cut short at the end or missing from the target
// encoding yields nullopt, never the part converted so far.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // A first guess that may be too small: 20 half-width katakana bytes need 60 bytes of UTF-8 but
  // get 56, so the loop doubles to 112. The 16 keeps the size above zero for empty input.
  std::string out(in.size() * 2 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  size_t done = 0;
  bool ok = true;
  while (srcLeft > 0) {
    // Worked out anew on each pass, since resize may move the buffer; src and srcLeft carry on
    // from where iconv stopped.
    char* dst = out.data() + done;
    size_t dstLeft = out.size() - done;
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    done = out.size() - dstLeft;
    if (r != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) {
      ok = false;
      break;
    }
    out.resize(out.size() * 2);
  }
  if (ok) {  // a stateless encoding, but flush anyway
    char* dst = out.data() + done;
    size_t dstLeft = out.size() - done;
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) ok = false;
    done = out.size() - dstLeft;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(done);
  return out;
}

std::string Reason(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

}  // namespace

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8);
}
std::optional<std::string> ShiftJisToUtf8(std::string_view sjis) {
  return Convert("UTF-8", "CP932", sjis);
}

int FileCalls::OpenToRead(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}
int FileCalls::Create(const std::string& path) {
  // O_TRUNC lets a temporary file left by an interrupted write be reused.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
// write may take only part of the bytes, so the rest is offered again until none remain.
bool FileCalls::Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
int FileCalls::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}

FileCalls& SystemFiles() {
  static FileCalls calls;
  return calls;
}

std::optional<std::string> ReadWholeFile(const std::string& path, int& error, FileCalls& files) {
  const int fd = files.OpenToRead(path);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  // Zero after the loop means the end was reached; an empty file therefore gives an empty string,
  // not nullopt.
  error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;  // a folder, or the disk failing
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (error != 0) return std::nullopt;
  return out;
}

// Returns an empty string on success. The order matters: the data is flushed before the rename, so
// path names either the old contents or the complete new ones.
std::string WriteFileAtomic(const std::string& path, std::string_view bytes, FileCalls& files) {
  const std::string tmp = path + ".tmp";
  const int fd = files.Create(tmp);
  if (fd < 0) return Reason("cannot create", tmp, errno);
  std::string failure;
  // Cleared so that a Write failing without an errno is reported as EIO, not with a stale code.
  errno = 0;
  if (!files.Write(fd, bytes)) failure = Reason("cannot write", tmp, errno ? errno : EIO);
  if (failure.empty() && ::fsync(fd) != 0) failure = Reason("cannot flush", tmp, errno);
  // Closes even after a failure, but keeps the first reason.
  if (::close(fd) != 0 && failure.empty()) failure = Reason("cannot close", tmp, errno);
  if (failure.empty() && files.Rename(tmp, path) != 0)
    failure = Reason("cannot replace", path, errno);
  if (!failure.empty()) ::unlink(tmp.c_str());
  return failure;
}
