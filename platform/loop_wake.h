// Ends the main loop's sleep from another thread: the mixer's, when a piece has ended or has
// been decoded, so the music goes on without waiting for the next tick.
#pragma once

// From any thread. A wake given while the loop is not asleep ends its next sleep at once.
void WakeLoop();
// Sleeps `ms` milliseconds, or until WakeLoop, whichever is first.
void SleepUnlessWoken(double ms);
