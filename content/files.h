// Writing the generator's output files: whole files from bytes, and the folders they live in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool MakeDir(const std::string& path);  // creates one level; true when it exists afterwards
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);
void PutLe16(std::vector<uint8_t>& out, uint32_t v);
void PutLe32(std::vector<uint8_t>& out, uint32_t v);
void PutBe16(std::vector<uint8_t>& out, uint32_t v);
void PutBe32(std::vector<uint8_t>& out, uint32_t v);
void PutText(std::vector<uint8_t>& out, const char* text);  // without the terminating zero

// Small deterministic generator for the content: the same numbers on every machine.
struct ContentRng {
  uint64_t state;
  explicit ContentRng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint32_t Next();
  int Below(int n);         // 0 … n − 1; 0 when n <= 0
  double Unit();            // [0, 1)
  double Signed() { return Unit() * 2.0 - 1.0; }
};
