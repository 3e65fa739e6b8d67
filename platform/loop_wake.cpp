// The loop's sleep as a wait on a condition variable, so the mixer's thread can end it.
#include "platform/loop_wake.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex mutex;
std::condition_variable woken;
bool given = false;

}  // namespace

void WakeLoop() {
  {
    const std::lock_guard<std::mutex> lock(mutex);
    given = true;
  }
  woken.notify_one();
}

void SleepUnlessWoken(double ms) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(ms));
  std::unique_lock<std::mutex> lock(mutex);
  woken.wait_until(lock, until, [] { return given; });
  given = false;
}
