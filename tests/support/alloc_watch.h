// An allocation watch for tests: replaces the global operator new of the test program, so
// include it in exactly one file of a program. While AllocWatch::on is set, every
// allocation is counted in AllocWatch::count.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

struct AllocWatch {
  static inline std::atomic<bool> on{false};
  static inline std::atomic<int> count{0};
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // new and delete below are a pair
#endif
void* operator new(std::size_t n) {
  if (AllocWatch::on) ++AllocWatch::count;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort's buffer), or its block would come from another
// allocator than the free below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (AllocWatch::on) ++AllocWatch::count;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
