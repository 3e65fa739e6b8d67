// A fresh folder for a test, removed with everything in it when the test ends.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

struct TempFolder {
  std::string path;  // ends in '/'
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vorman-XXXXXX").string();
    // mkdtemp fills in the X's inside tmpl's own buffer, so tmpl is the real folder name
    // afterwards. If it fails, path stays empty, and the destructor takes that as nothing to
    // remove.
    if (mkdtemp(tmpl.data())) path = tmpl + "/";
  }
  ~TempFolder() {
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  // A copy would remove the same folder a second time, while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string operator/(std::string_view rel) const { return path + std::string(rel); }
  void Write(std::string_view rel, std::string_view bytes) const {
    const std::filesystem::path p = path + std::string(rel);
    // An ofstream creates no folders, so "dat/my.dat" needs dat/ made first.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string; Exists tells a missing file from an
  // empty one.
  std::string Read(std::string_view rel) const {
    std::ifstream in(path + std::string(rel), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(std::string_view rel) const {
    return std::filesystem::exists(path + std::string(rel));
  }
};
