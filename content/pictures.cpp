// Pictures: the title strip (four frames, in a red night or in the rain), the story's two
// speakers, the glowing title emblem and the shop's pixel-art cat.
#include "content/pictures.h"

#include <cmath>

#include "content/det_math.h"
#include "content/draw.h"
#include "content/files.h"
#include "platform/image_io.h"

namespace {

// Paints layered shapes from back to front into an Image and turns the result into a Canvas.
// TitlePicture picks a Mood from the rain flag, then lays down gradient, stars, the frame's
// subject and, in the wet mood, rain, so the order of calls decides what covers what. Shapes that
// shed light go onto a separate layer, which is merged into the picture together with a blurred
// copy. Random details come from ContentRng with fixed seeds, and an added or removed draw shifts
// whatever is drawn later from the same generator. WritePictures runs the builders, saves their
// results and adds them to the sheet.
struct Mood {
  Rgb skyTop, skyBottom, glow, subject;
};
constexpr float kDeg = 3.14159265f / 180.0f;

Mood MoodOf(bool rain) {
  if (rain) return {Hex(0x05080F), Hex(0x1A2638), Hex(0x6A9AD0), Hex(0x0A1018)};
  return {Hex(0x000000), Hex(0x3A0008), Hex(0xFF3020), Hex(0x120004)};
}

void Stars(Image& im, ContentRng& rng, int count, Rgb c) {
  for (int i = 0; i < count; ++i) {
    // Stars keep to the upper two thirds: with 453 rows, y runs from 0 to 301.
    const int x = rng.Below(im.w), y = rng.Below(im.h * 2 / 3);
    im.Add(x, y, c, 0.3f + 0.7f * static_cast<float>(rng.Unit()));
  }
}

void RainStreaks(Image& im, ContentRng& rng, int count) {
  for (int i = 0; i < count; ++i) {
    // Starts reach 30 pixels beyond either side so that slanted streaks also cross the edges. Add
    // is therefore called with coordinates outside the image, below its last row too.
    const float x = static_cast<float>(rng.Below(im.w + 60)) - 30, y = static_cast<float>(rng.Below(im.h));
    const float len = 8 + rng.Below(18);
    for (int k = 0; k < len; ++k) im.Add(static_cast<int>(x + k * 0.3f), static_cast<int>(y + k), Hex(0x9AB8E0), 0.25f);
  }
}

// A crisp layer plus its blurred copy: light that spills around the shapes.
void Glowing(Image& dst, Image layer, int radius, float strength) {
  // Blur works in place, so the halo is a copy and the crisp layer survives for the loop below.
  Image halo = layer;
  Blur(halo, radius, 3);
  AddImage(dst, halo, strength);
  // One index serves both images, so layer and dst must have the same size.
  for (size_t i = 0; i < layer.px.size(); ++i) {
    const Rgb c = layer.px[i];
    // Near-black counts as empty: such pixels keep dst with its halo, so a black shape painted on
    // the layer shows as a hole, not as black.
    if (c.r + c.g + c.b > 0.004f) dst.px[i] = c;
  }
}

// Heights are measured up from baseY and scaled by s. The body dips 2 * s below baseY, which the
// ground drawn afterwards in TitleSubject covers.
void SittingCat(Image& im, float cx, float baseY, float s, Rgb c) {
  FillEllipse(im, cx, baseY - 38 * s, 26 * s, 40 * s, c);
  FillCircle(im, cx, baseY - 88 * s, 20 * s, c);
  FillPolygon(im, {{cx - 19 * s, baseY - 92 * s}, {cx - 15 * s, baseY - 122 * s}, {cx - 3 * s, baseY - 104 * s}}, c);
  FillPolygon(im, {{cx + 19 * s, baseY - 92 * s}, {cx + 15 * s, baseY - 122 * s}, {cx + 3 * s, baseY - 104 * s}}, c);
  // The tail is a chain of overlapping discs. The sine's angle ends at 2.6, past its peak, so the
  // tail swings out to about 52 * s from cx and curls back to about 37 * s at the tip.
  for (int i = 0; i < 24; ++i) {
    const float t = i / 23.0f;
    const float x = cx + 22 * s + 30 * s * DetSin(t * 2.6f), y = baseY - 6 * s - 60 * s * t;
    FillCircle(im, x, y, 5 * s, c);
  }
}

void Skyline(Image& im, ContentRng& rng, float top, Rgb c, Rgb windows) {
  int x = 0;
  while (x < im.w) {
    // The width is at least 12, so x always advances and the loop ends; the last building may run
    // past the right edge.
    const int w = 12 + rng.Below(22), h = 30 + rng.Below(110);
    const float y0 = im.h - top - h;
    FillRect(im, static_cast<float>(x), y0, static_cast<float>(x + w - 2), static_cast<float>(im.h), c);
    if (rng.Below(3) == 0) FillRect(im, x + w / 2.0f - 1, y0 - 14, x + w / 2.0f + 1, y0, c);  // a broken spire
    for (int wy = static_cast<int>(y0) + 6; wy < im.h - 10; wy += 7)
      for (int wx = x + 3; wx < x + w - 4; wx += 5)
        if (rng.Below(5) == 0) FillRect(im, static_cast<float>(wx), static_cast<float>(wy), wx + 2.0f, wy + 3.0f, windows);
    x += w;
  }
}

void TitleSubject(Image& im, int frame, const Mood& m, bool rain) {
  // The seed leaves out the mood, so a frame's subject has the same layout dry and in the rain.
  ContentRng rng(100 + frame);
  Image layer(im.w, im.h);
  switch (frame) {
    case 0: {  // a cat watching a huge moon
      SoftDisk(im, 95, 150, 120, m.glow, 0.6f);
      FillCircle(layer, 95, 150, 70, Mix(m.glow, Hex(0xFFFFFF), 0.35f));
      Glowing(im, layer, 8, 0.9f);
      SittingCat(im, 95, 330, 1.6f, m.subject);
      FillRect(im, 0, 330, 189, 453, m.subject);
      break;
    }
    case 1: {  // the ship rising through streaks of light
      const Canvas ship = ShipSprite(false);
      for (int i = 0; i < 40; ++i) {
        const float x = 20.0f + rng.Below(150), y0 = 180.0f + rng.Below(200);
        Line(layer, x, y0, x, y0 + 30 + rng.Below(60), 1.5f, Scale(m.glow, 0.5f + 0.5f * static_cast<float>(rng.Unit())));
      }
      // Each of the 30 by 30 sprite pixels becomes a 5 by 5 block, 150 pixels square in all. The
      // streaks are already on the layer, so the ship covers them.
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
          const Color c = ship.Pixel(x, y);
          // Colour 0 is the sprite's empty ground; skipping it lets the streaks show around the
          // ship.
          if (!c) continue;
          const Rgb rgb = {(c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f};
          FillRect(layer, 20.0f + x * 5, 110.0f + y * 5, 25.0f + x * 5, 115.0f + y * 5, rain ? Mix(rgb, m.glow, 0.4f) : rgb);
        }
      Glowing(im, layer, 6, 0.7f);
      break;
    }
    case 2: {  // a ruined city under a rising planet
      Image planet(im.w, im.h);
      Sphere(planet, 120, 140, 85, rain ? Hex(0x5070A0) : Hex(0xC03020));
      Glowing(im, planet, 10, 0.5f);
      // Drawn straight onto the picture after the glow, so the dark buildings stay crisp and shed
      // no light.
      Skyline(im, rng, 0, m.subject, Scale(m.glow, 0.8f));
      break;
    }
    default: {  // rings and marks of the old legend
      for (int i = 0; i < 5; ++i) FillRing(layer, 95, 120 + i * 55, 20.0f + i * 3, 23.0f + i * 3, m.glow);
      for (int i = 0; i < 22; ++i) {
        const float y = 40.0f + i * 18;
        const int kind = rng.Below(4);
        const Rgb c = Scale(m.glow, 0.7f);
        if (kind == 0) FillRect(layer, 20, y, 40, y + 3, c);
        if (kind == 1) FillStar(layer, 30, y + 2, 6, 2.5f, 4, 45, c);
        if (kind == 2) FillCircle(layer, 30, y + 2, 4, c);
        if (kind == 3) Line(layer, 22, y, 38, y + 6, 2, c);
        FillRect(layer, 160, y + 4, 172, y + 6, c);
      }
      FillStar(layer, 95, 230, 40, 16, 5, 0, Mix(m.glow, Hex(0xFFFFFF), 0.3f));
      Glowing(im, layer, 7, 1.0f);
      break;
    }
  }
}

Canvas Finish(Image& im) { return im.ToCanvas(); }

// A stylised portrait: shoulders, neck, face, eyes and hair, cat ears for the first speaker.
void Portrait(Image& im, bool rain) {
  const Rgb skin = rain ? Hex(0xE8E0F0) : Hex(0xF8D0B0);
  const Rgb hair = rain ? Hex(0x3050A0) : Hex(0xD02020);
  const Rgb eyes = rain ? Hex(0x60C0FF) : Hex(0xFFB020);
  const Rgb cloth = rain ? Hex(0x202838) : Hex(0x501018);
  FillEllipse(im, 100, 160, 70, 45, cloth);
  FillRect(im, 90, 95, 110, 125, Scale(skin, 0.85f));
  if (rain) {
    FillEllipse(im, 100, 70, 46, 58, hair);  // long hair behind the face
    FillRect(im, 54, 70, 146, 140, hair);
    FillPolygon(im, {{45, 150}, {100, 20}, {155, 150}}, Scale(cloth, 1.4f));  // hood
    // The hood has just covered the hair, so the part around the head is painted again on top of
    // it.
    FillEllipse(im, 100, 70, 46, 58, hair);
  } else {
    FillPolygon(im, {{62, 52}, {70, 6}, {92, 36}}, hair);  // cat ears
    FillPolygon(im, {{138, 52}, {130, 6}, {108, 36}}, hair);
    FillPolygon(im, {{70, 42}, {73, 18}, {86, 36}}, Hex(0xFF90A0));
    FillPolygon(im, {{130, 42}, {127, 18}, {114, 36}}, Hex(0xFF90A0));
  }
  // The face is 34 by 40 inside hair of 46 by 58 in the rain, which leaves a rim of 12 pixels at
  // the sides.
  FillEllipse(im, 100, 72, 34, 40, skin);
  for (int i = 0; i < 7; ++i) {  // fringe
    // Locks are 14 wide but only 10.5 apart, so they overlap without gaps; their tips lean
    // alternately left and right.
    const float x = 68 + i * 10.5f;
    FillPolygon(im, {{x - 6, 30}, {x + 8, 30}, {x + (i % 2 ? 4.0f : -2.0f), rain ? 62.0f : 55.0f}}, hair);
  }
  FillEllipse(im, 100, 38, 38, 14, hair);
  for (float s : {-1.0f, 1.0f}) {
    const float ex = 100 + s * 14;
    FillEllipse(im, ex, 74, 8, rain ? 3 : 7, Hex(0xFFFFFF));
    if (!rain) {
      FillEllipse(im, ex, 74, 5, 7, eyes);
      FillEllipse(im, ex, 74, 2, 6, Hex(0x200808));
      im.Set(static_cast<int>(ex) - 2, 71, Hex(0xFFFFFF));
    } else {
      Line(im, ex - 8, 73, ex + 8, 73, 2, Scale(hair, 0.6f));  // eyes closed
    }
    Line(im, ex - 8, 63, ex + 6, 62 + (rain ? 1.0f : -2.0f), 2, Scale(hair, 0.7f));
    SoftDisk(im, ex + s * 4, 88, 8, Hex(0xFF6070), 0.25f);
  }
  Line(im, 96, 98, 104, 98, 1.5f, Hex(0xA04040));
  if (!rain) FillPolygon(im, {{60, 118}, {140, 118}, {150, 132}, {50, 132}}, Hex(0xFF3030));  // scarf
}

// ShopCatPicture reads 15 characters from each of the 15 rows, so a shorter row would be read past
// its end.
constexpr const char* kShopCat[15] = {
    "...............", ".RR.........RR.", ".RPR.......RPR.", ".RPPR.....RPPR.", ".RRRRRRRRRRRRR.",
    "RRHHRRRRRRRRRRR", "RRYYRRRRRRRYYRR", "RRYKRRRRRRRYKRR", "RRRRRRRRRRRRRRR", "WDRRRRRPRRRRRDW",
    "RWDRRRKRKRRRDWR", "RRRRRRRRRRRRRRR", ".RRRRRRRRRRRRR.", "..DRRRRRRRRRD..", "....DDDDDDD....",
};

Rgb ShopCatColour(char ch) {
  switch (ch) {
    case 'R': return Hex(0xE02020);
    case 'D': return Hex(0x901010);
    case 'H': return Hex(0xFF7060);
    case 'P': return Hex(0xFF90B0);
    case 'Y': return Hex(0xFFE040);
    case 'K': return Hex(0x301010);
    case 'W': return Hex(0xFFFFFF);
    default: return Rgb{};
  }
}

}  // namespace

Canvas TitlePicture(int frame, bool rain) {
  Image im(189, 453);
  const Mood m = MoodOf(rain);
  VerticalGradient(im, m.skyTop, m.skyBottom);
  // Adding 10 keeps the seeds of the two moods apart: 40 to 43 dry, 50 to 53 in the rain.
  ContentRng rng(40 + frame + (rain ? 10 : 0));
  Stars(im, rng, rain ? 25 : 90, rain ? Hex(0x8090B0) : Hex(0xFFE0E0));
  TitleSubject(im, frame, m, rain);
  // Rain comes last, to fall in front of the subject. It goes on with the generator the stars
  // used, so a new star count also moves the streaks.
  if (rain) RainStreaks(im, rng, 260);
  return Finish(im);
}

Canvas SpeakerPicture(bool rain) {
  Image im(200, 150);
  VerticalGradient(im, rain ? Hex(0x101828) : Hex(0x300408), rain ? Hex(0x304060) : Hex(0x801010));
  SoftDisk(im, 100, 70, 110, rain ? Hex(0x406090) : Hex(0xFF4020), 0.5f);
  Portrait(im, rain);
  if (rain) {
    ContentRng rng(77);
    RainStreaks(im, rng, 140);
  }
  return Finish(im);
}

// Rows from `from` fade to black at `to`, and stay black below.
void FadeOutBelow(Image& im, int from, int to) {
  for (int y = from; y < im.h; ++y) {
    // From 163 to 170, row 163 keeps its full light, row 166 gets 4/7 and row 170 none. Testing y
    // >= to first also avoids a division by zero when from equals to.
    const float k = y >= to ? 0.0f : static_cast<float>(to - y) / static_cast<float>(to - from);
    for (int x = 0; x < im.w; ++x) im.Set(x, y, Scale(im.Get(x, y), k));
  }
}

// The story's label lies over the emblem's rows from 172 down: they stay dark, so its red
// text reads.
Canvas EmblemPicture() {
  Image im(150, 200);
  Image layer(150, 200);
  const Rgb red = Hex(0xFF2010), bright = Hex(0xFF8060);
  FillRing(layer, 75, 78, 58, 64, red);
  for (int i = 0; i < 12; ++i) {
    const float a = i * 30 * kDeg;
    Line(layer, 75 + 66 * DetCos(a), 78 + 66 * DetSin(a), 75 + 76 * DetCos(a), 78 + 76 * DetSin(a), 3, red);
  }
  // A cat's head with a star on its brow.
  FillCircle(layer, 75, 82, 34, red);
  FillPolygon(layer, {{44, 72}, {48, 30}, {70, 56}}, red);
  FillPolygon(layer, {{106, 72}, {102, 30}, {80, 56}}, red);
  for (float s : {-1.0f, 1.0f}) {
    // The dark ellipse removes the red from the layer, so only the halo lights the eye around its
    // bright slit.
    FillEllipse(layer, 75 + s * 14, 84, 6, 8, Rgb{});
    FillEllipse(layer, 75 + s * 14, 84, 2, 7, bright);
  }
  FillStar(layer, 75, 60, 9, 4, 5, 0, bright);
  FillPolygon(layer, {{71, 98}, {79, 98}, {75, 103}}, Rgb{});
  FillRect(layer, 40, 158, 110, 161, red);
  Image halo = layer;
  Blur(halo, 6, 3);
  AddImage(im, halo, 1.6f);
  // This blurs the already blurred halo again, giving a wider, fainter glow on top of the tight
  // one.
  Blur(halo, 12, 2);
  AddImage(im, halo, 0.8f);
  AddImage(im, layer, 1.0f);
  // The fade starts just under the bar, which ends at 161, and cuts off the halo that spills below
  // it.
  FadeOutBelow(im, 163, 170);
  return Finish(im);
}

Canvas ShopCatPicture() {
  Image im(30, 30);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x) FillRect(im, x * 2.0f, y * 2.0f, x * 2.0f + 2, y * 2.0f + 2, ShopCatColour(kShopCat[y][x]));
  return Finish(im);
}

bool WritePictures(const std::string& cgDir, std::vector<SheetPicture>& sheet) {
  bool ok = true;
  const auto jpeg = [&](const std::string& name, Canvas c) {
    // The save stands before && ok so that it still runs after an earlier failure; one failure
    // makes the final result false. The name is appended directly, so cgDir must end with a
    // separator.
    ok = SaveJpeg(cgDir + name, c, 92) && ok;
    // The canvas is moved away here, so it has to be saved first. It joins the sheet even when
    // saving failed.
    sheet.push_back({name, std::move(c)});
  };
  // File numbers start at 1 and frames at 0: t1.jpg is frame 0.
  for (int i = 0; i < 4; ++i) jpeg(std::string("t").append(std::to_string(i + 1)).append(".jpg"), TitlePicture(i, false));
  for (int i = 0; i < 4; ++i) jpeg(std::string("r").append(std::to_string(i + 1)).append(".jpg"), TitlePicture(i, true));
  jpeg("red.jpg", SpeakerPicture(false));
  jpeg("rain.jpg", SpeakerPicture(true));
  jpeg("emblem.jpg", EmblemPicture());
  Canvas cat = ShopCatPicture();
  ok = SaveBmp(cgDir + "cat.bmp", cat) && ok;
  sheet.push_back({"cat.bmp", std::move(cat)});
  return ok;
}
