// Fuzzes play from an edited save: any bytes as dat/my.dat, loaded as at start-up (read, held,
// reported), then the shop, START and 200 frames with the keys of play, and the save and the
// record text made again. Under ASan and UBSan this takes every value a save can hold to the
// code that uses it. Run it with TMPDIR on a memory file system: each input is a folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/save.h"
#include "support/form_driver.h"

namespace {

constexpr int kFrames = 200;
constexpr int kKeys[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_X, VK_C, VK_Z};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FormDriver d(FormDriver::Deferred{});
  d.folder.Write("dat/my.dat", std::string(reinterpret_cast<const char*>(data), size));
  d.Create();
  d.Tick();
  d.Press(VK_RETURN);  // the shop, its labels and corrections
  d.Tick();
  d.Press(VK_RETURN);  // START
  if (d.Shown(C::start_box)) std::abort();
  FormKeyDown(d.g, VK_Z);
  for (int frames = 0, turn = 0; frames < kFrames && turn < 4 * kFrames; ++turn) {
    const int32_t before = d.g.s.FrameCounter;
    const int key = kKeys[turn % 7];
    if (key != VK_X || !d.g.s.GameOver) FormKeyDown(d.g, key);  // X after the run: the title
    d.Run(60);
    FormKeyUp(d.g, key);
    frames += (d.g.s.FrameCounter - before + 1000) % 1000;
    d.io.Clear();
  }
  tmy p = d.P();
  if (!HoldSaveToRanges(p).empty()) std::abort();  // play keeps every value usable
  (void)FormatProgress(p);
  (void)RecordText(p);
  return 0;
}
