// The sharp scale in one pass: the picture as if drawn nearest neighbour at its whole
// prescale and then smoothed bilinearly down (or up) to the view, so each client pixel stays
// a flat square and only the seams between pixels are blended.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/client_view.h"

// One output column or row: the two source pixels it blends, and the second's weight (0..256).
// b is a or the next pixel, a + 1; w is 0 exactly when b is a.
struct SharpTap {
  int a = 0, b = 0;
  int w = 0;
};
// The taps of `outLen` output pixels over `srcLen` source pixels at whole prescale `k`.
void SharpTaps(int outLen, int srcLen, int k, std::vector<SharpTap>& taps);

// Scales by rows: each source row scaled across once (kept in one of two slots), then each
// output row a copy of one such row or a blend of two neighbours.
class SharpScaler {
 public:
  // Draws `src` into a 32-bit output at view `v` (a Sharp one), the rest black. `swapRB` and
  // `alpha` as for BlitScaled. The taps are kept while the view stays the same.
  void Draw(const Canvas& src, const ClientView& v, uint32_t* out, int outW, int outH,
            int pitchPixels, bool swapRB, uint32_t alpha);
  // Draws again only the output pixels that blend a pixel of the client box r (the box
  // widened by the smoothing's reach), as Draw would; returns them as an output box (empty
  // when none shows). The rest of the output is kept.
  Rect DrawBox(const Canvas& src, const ClientView& v, const Rect& r, uint32_t* out, int outW,
               int outH, int pitchPixels, bool swapRB, uint32_t alpha);

 private:
  void Prepare(const Canvas& src, const ClientView& v);  // the taps of the view
  // The output pixels of box p, in pixels of the view.
  void Part(const Canvas& src, const ClientView& v, const Rect& p, uint32_t* out, int pitch,
            bool swapRB, uint32_t alpha);
  // Columns [c1, c2) of source row `sy` scaled across the view, converted, alpha set.
  const uint32_t* Across(const Canvas& src, int sy, int c1, int c2, bool swapRB, uint32_t alpha);
  template <bool kSwap>
  void AcrossRow(const Color* in, int c1, int c2, uint32_t alpha, uint32_t* out) const;

  struct ScaledRow {
    int row = -1;
    std::vector<uint32_t> pixels;
  };
  ClientView view_;
  int srcW_ = 0, srcH_ = 0;
  std::vector<SharpTap> xs_, ys_;
  std::vector<uint16_t> xKeep_, xTake_;  // 256 − w and w of each column, four times
  ScaledRow across_[2];
};
