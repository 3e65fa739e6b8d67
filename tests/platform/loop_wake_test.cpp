// The loop's sleep that the mixer's thread can end.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/loop_wake.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// A wake from another thread ends a long sleep; one given before the sleep ends it at once;
// without a wake the sleep lasts its time.
TEST(LoopWake, AWakeEndsTheSleepEvenOneGivenBefore) {
  auto start = std::chrono::steady_clock::now();
  std::thread mixer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WakeLoop();
  });
  SleepUnlessWoken(10000);
  mixer.join();
  EXPECT_LT(MsSince(start), 5000);

  WakeLoop();
  start = std::chrono::steady_clock::now();
  SleepUnlessWoken(10000);
  EXPECT_LT(MsSince(start), 5000);

  start = std::chrono::steady_clock::now();
  SleepUnlessWoken(30);
  EXPECT_GE(MsSince(start), 30);
}
