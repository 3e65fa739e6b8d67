// File calls that refuse one kind of call, with an errno, on the paths that end in a given
// text: what a read-only folder, an immutable file, a full disk or another user's file does,
// made to happen to root too.
#pragma once
#include <cerrno>
#include <string>

#include "frontend/text_file.h"

struct RefusingFiles : FileCalls {
  enum class Call { None, OpenToRead, Create, Write, Rename };
  Call call = Call::None;
  std::string pathEnd;  // the refused paths end in this
  int error = 0;

  RefusingFiles() = default;
  RefusingFiles(Call c, std::string end, int err) : call(c), pathEnd(std::move(end)), error(err) {}

  int OpenToRead(const std::string& path) override {
    return Refuses(Call::OpenToRead, path) ? Fail(-1) : FileCalls::OpenToRead(path);
  }
  int Create(const std::string& path) override {
    if (Refuses(Call::Create, path)) return Fail(-1);
    const int fd = FileCalls::Create(path);
    if (Refuses(Call::Write, path)) refusedFd_ = fd;
    return fd;
  }
  bool Write(int fd, std::string_view bytes) override {
    if (fd != refusedFd_) return FileCalls::Write(fd, bytes);
    FileCalls::Write(fd, bytes.substr(0, bytes.size() / 2));  // the disk fills half-way
    return Fail(false);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Refuses(Call::Rename, to) ? Fail(-1) : FileCalls::Rename(from, to);
  }

 private:
  bool Refuses(Call c, const std::string& path) const {
    return c == call && path.size() >= pathEnd.size() &&
           path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0;
  }
  template <class T>
  T Fail(T result) {
    errno = error;
    return result;
  }
  int refusedFd_ = -1;
};
