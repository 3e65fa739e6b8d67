// Sprites: enemies drawn from a few body plans, each kind with its own plan, colours and
// details; elites carry a gold rim; the bosses each have their own picture. Black is empty.
#include "content/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/det_math.h"
#include "content/draw.h"
#include "content/files.h"
#include "content/png.h"
#include "platform/image_io.h"

namespace {

// Paints every picture in code and saves the results as image files. A slot number picks a row of
// kSprites; Paint makes a blank square image, wraps it in a Pen, lets the row's plan choose a
// drawing function, then adds the outline and returns a Canvas. The drawing functions work back to
// front: a later shape covers an earlier one, so the order of calls is part of the picture. The
// ship has its own painter, shared by slots 42 to 45 (recoloured), the player's pictures and the
// icon. WriteSprites and WriteIcons run the painters and write the files.
constexpr float kDeg = 3.14159265f / 180.0f;

// A plan is a body shape shared by several slots, which differ in size and colours. Boss and
// ShipPart are not shapes themselves: with them the slot number decides what gets drawn.
enum class Plan : uint8_t {
  Orb, Dart, Saucer, CatFace, Crab, Beetle, Wheel, Jelly, Diamond, Mine, Eye, Bomb, Sprout, Robot, Bit,
  Fighter, Star, Capsule, ShipPart, Boss
};

// One row of the table below. ShipPart rows leave both colours at 0 because TintedShip brings its
// own, and only Capsule rows use the label.
struct SpriteLook {
  Plan plan;
  int pixels;      // 2 × Size
  unsigned main;   // 0xRRGGBB
  unsigned accent;
  bool elite;
  const char* label;  // capsule letters
};

// Slot by slot, e0 … e46.
constexpr SpriteLook kSprites[47] = {
    {Plan::Orb, 20, 0x30D0FF, 0xFFFFFF, false, ""},        // 0 popcorn
    {Plan::Dart, 20, 0xFFD030, 0xFF6020, false, ""},       // 1
    {Plan::Saucer, 20, 0x80FF40, 0x40C0FF, false, ""},     // 2
    {Plan::Boss, 60, 0xE03030, 0xFFB040, false, ""},       // 3 crimson crawler
    {Plan::Boss, 60, 0xE040C0, 0x60FFA0, false, ""},       // 4 iris bloom
    {Plan::Boss, 60, 0x5080E0, 0xFF9030, false, ""},       // 5 twin gunship
    {Plan::CatFace, 20, 0x7050B0, 0xFFFF40, false, ""},    // 6 black cat
    {Plan::Crab, 20, 0xFF8020, 0xFFE0A0, false, ""},       // 7
    {Plan::Boss, 60, 0x20C0B0, 0xFFFF80, false, ""},       // 8 urchin
    {Plan::Capsule, 20, 0x3070FF, 0xFFFFFF, false, "E"},   // 9 energy
    {Plan::Capsule, 20, 0x9040FF, 0xFFFFFF, false, "E3"},  // 10 energy +3
    {Plan::Beetle, 30, 0xD02020, 0xFFC030, true, ""},      // 11
    {Plan::Wheel, 40, 0x7090C0, 0xE0F0FF, false, ""},      // 12
    {Plan::Boss, 60, 0xA0A8B0, 0x40FF60, false, ""},       // 13 mother computer
    {Plan::Boss, 60, 0x9040D0, 0xFFE040, false, ""},       // 14 moth
    {Plan::Jelly, 20, 0xD09040, 0xFFE0B0, false, ""},      // 15 misozuke
    {Plan::Diamond, 20, 0xFF60A0, 0xFFD0E0, false, ""},    // 16
    {Plan::Jelly, 20, 0x30D0C0, 0xC0FFF0, false, ""},      // 17
    {Plan::Mine, 20, 0xFF3030, 0xFFB0B0, false, ""},       // 18
    {Plan::Fighter, 30, 0xE02050, 0xFFD040, true, ""},     // 19
    {Plan::Eye, 20, 0xE0E8FF, 0x3080FF, false, ""},        // 20
    {Plan::Saucer, 30, 0xB050FF, 0xFF80FF, false, ""},     // 21
    {Plan::Wheel, 20, 0xA0FF40, 0xFFFFA0, false, ""},      // 22
    {Plan::Capsule, 20, 0xFF8020, 0xFFFFFF, false, "S"},   // 23 shot up
    {Plan::Capsule, 20, 0x20C040, 0xFFFFFF, false, "HP"},  // 24 HP
    {Plan::Bomb, 30, 0xFF5020, 0xFFE040, true, ""},        // 25 bokan yulius
    {Plan::Sprout, 30, 0x40E040, 0xC0FF60, false, ""},     // 26 green child
    {Plan::Crab, 30, 0x4080FF, 0xFFD040, true, ""},        // 27
    {Plan::Diamond, 20, 0x40FFFF, 0xFFD040, true, ""},     // 28
    {Plan::Beetle, 20, 0xFF40C0, 0xFFC0F0, false, ""},     // 29
    {Plan::Bit, 20, 0x90FF90, 0xFFFFFF, false, ""},        // 30
    {Plan::Wheel, 30, 0xE03020, 0xFFD040, true, ""},       // 31
    {Plan::Boss, 60, 0x3070FF, 0x40E060, false, ""},       // 32 last earth
    {Plan::Robot, 30, 0xB0B8C8, 0xFF8020, true, ""},       // 33 mass-produced robot
    {Plan::Jelly, 30, 0xA040FF, 0xFFD040, true, ""},       // 34
    {Plan::Capsule, 20, 0xFF30E0, 0xFFFFFF, false, "LV"},  // 35 LV BONUS
    {Plan::CatFace, 20, 0xFF3030, 0xFFFFFF, false, ""},    // 36 cat to rescue
    {Plan::Mine, 20, 0xFFE030, 0xFFFFFF, false, ""},       // 37
    {Plan::Star, 20, 0xFFD020, 0xFFFFC0, false, ""},       // 38 star item
    {Plan::Fighter, 20, 0xF0F0F0, 0xFF3030, true, ""},     // 39
    {Plan::Eye, 20, 0x60FF60, 0xFFD040, true, ""},         // 40
    {Plan::Robot, 20, 0x40E0FF, 0xFFFFFF, true, ""},       // 41
    {Plan::ShipPart, 30, 0, 0, false, ""},                 // 42 afterimage, clone
    {Plan::ShipPart, 30, 0, 0, false, ""},                 // 43 afterimage, clone
    {Plan::ShipPart, 30, 0, 0, false, ""},                 // 44 invincible
    {Plan::ShipPart, 30, 0, 0, false, ""},                 // 45 invincible
    {Plan::Boss, 60, 0xFF30C0, 0xFFD040, false, ""},       // 46 dark star
};

// Drawing in unit coordinates: (0, 0) the centre, ±1 the sprite's half width.
struct Pen {
  // The pen draws into the caller's image through this reference, so the image must outlive the
  // pen. The methods are const although they change pixels.
  Image& im;
  // One centre value serves both axes, so a pen fits square images only. With c = 10 and r = 9, u
  // = -1 lands on x = 1 and u = 1 on x = 19. Negative v is towards the top.
  float c, r;
  float X(float u) const { return c + u * r; }
  float Y(float v) const { return c + v * r; }
  void Circle(float u, float v, float rad, Rgb col) const { FillCircle(im, X(u), Y(v), rad * r, col); }
  void Ellipse(float u, float v, float ru, float rv, Rgb col) const { FillEllipse(im, X(u), Y(v), ru * r, rv * r, col); }
  void Ball(float u, float v, float rad, Rgb col) const { Sphere(im, X(u), Y(v), rad * r, col); }
  void Poly(std::initializer_list<Pt> unit, Rgb col) const {
    std::vector<Pt> pts;
    for (Pt p : unit) pts.push_back({X(p.x), Y(p.y)});
    FillPolygon(im, pts, col);
  }
  // Draws the shape as given and again with u negated. Give one half only; points on u = 0 make
  // the halves meet at the centre line.
  void Mirrored(std::initializer_list<Pt> unit, Rgb col) const {
    Poly(unit, col);
    std::vector<Pt> pts;
    for (Pt p : unit) pts.push_back({X(-p.x), Y(p.y)});
    FillPolygon(im, pts, col);
  }
  // The width is a share of the radius but never falls below one pixel, so thin details survive on
  // small sprites: 0.05 at r = 9 would be 0.45 and becomes 1.
  void Stroke(float u0, float v0, float u1, float v1, float w, Rgb col) const {
    Line(im, X(u0), Y(v0), X(u1), Y(v1), std::max(1.0f, w * r), col);
  }
  // Sets a single pixel, cutting the position down to whole numbers: u = -0.15 with c = 10 and r =
  // 9 gives 8.65, so column 8.
  void Dot(float u, float v, Rgb col) const { im.Set(static_cast<int>(X(u)), static_cast<int>(Y(v)), col); }
};

// Pupils and other dark parts use kDark instead of pure black, because black counts as empty and
// would leave holes in the sprite.
const Rgb kWhite = Hex(0xFFFFFF), kGold = Hex(0xFFD040), kDark = Hex(0x202030);

void Orb(const Pen& p, Rgb m, Rgb a) {
  p.Ball(0, 0, 0.8f, m);
  p.Circle(0, 0.15f, 0.28f, a);
  p.Circle(0, 0.2f, 0.12f, kDark);
}

// The ten points run once around the edge, starting from the nose at v = 1, the lower end. Enemies
// such as this one point down, while the ship's ears point up.
void Dart(const Pen& p, Rgb m, Rgb a) {
  p.Poly({{0, 1}, {0.35f, -0.2f}, {1, -0.6f}, {0.9f, -0.95f}, {0.25f, -0.6f}, {0, -0.8f}, {-0.25f, -0.6f},
          {-0.9f, -0.95f}, {-1, -0.6f}, {-0.35f, -0.2f}}, m);
  p.Ellipse(0, 0.05f, 0.18f, 0.32f, a);
}

void Saucer(const Pen& p, Rgb m, Rgb a) {
  p.Ellipse(0, 0.15f, 0.98f, 0.42f, m);
  p.Ellipse(0, 0.28f, 0.7f, 0.18f, Scale(m, 0.6f));
  p.Ball(0, -0.2f, 0.45f, a);
  for (float u : {-0.6f, 0.0f, 0.6f}) p.Circle(u, 0.3f, 0.1f, kWhite);
}

// The outer ears go under the head, which hides their bases. The inner ears come after it, since
// their lower corners lie within the head and would otherwise be covered.
void CatFace(const Pen& p, Rgb m, Rgb a) {
  p.Mirrored({{-0.85f, -0.1f}, {-0.7f, -0.95f}, {-0.2f, -0.55f}}, m);
  p.Ellipse(0, 0.15f, 0.85f, 0.72f, m);
  p.Mirrored({{-0.65f, -0.2f}, {-0.6f, -0.7f}, {-0.35f, -0.45f}}, Mix(m, kWhite, 0.4f));
  for (float u : {-0.38f, 0.38f}) {
    p.Ellipse(u, 0.05f, 0.2f, 0.22f, a);
    p.Ellipse(u, 0.05f, 0.06f, 0.2f, kDark);
  }
  p.Poly({{-0.1f, 0.35f}, {0.1f, 0.35f}, {0, 0.47f}}, Hex(0xFF80A0));
  for (float s : {-1.0f, 1.0f}) {
    p.Stroke(s * 0.35f, 0.5f, s * 0.95f, 0.4f, 0.05f, kWhite);
    p.Stroke(s * 0.35f, 0.58f, s * 0.95f, 0.66f, 0.05f, kWhite);
  }
}

void Crab(const Pen& p, Rgb m, Rgb a) {
  for (float s : {-1.0f, 1.0f}) {
    // The legs fan out: their inner ends are 0.2 apart, their outer ends 0.3. The inner ends sit
    // inside the body's radius of 0.58, so the ball drawn later hides them.
    for (int leg = 0; leg < 3; ++leg) p.Stroke(s * 0.4f, -0.1f + leg * 0.2f, s * 0.95f, -0.3f + leg * 0.3f, 0.09f, Scale(m, 0.8f));
    p.Circle(s * 0.72f, 0.62f, 0.27f, m);
    // Painting with black erases. This wedge, from the claw's centre down past its rim, cuts the
    // gap between the pincers, so it has to follow the claw circle.
    p.Poly({{s * 0.72f, 0.62f}, {s * 0.5f, 1.0f}, {s * 0.9f, 1.0f}}, Rgb{});
  }
  p.Ball(0, 0, 0.58f, m);
  p.Ellipse(0, -0.05f, 0.35f, 0.2f, a);
  for (float u : {-0.2f, 0.2f}) p.Circle(u, 0.35f, 0.1f, kWhite);
}

// Legs and head come first so that the shell overlaps their inner parts; the seam and the spots
// then go on top of the shell.
void Beetle(const Pen& p, Rgb m, Rgb a) {
  for (float s : {-1.0f, 1.0f})
    for (int leg = 0; leg < 3; ++leg) p.Stroke(s * 0.3f, -0.4f + leg * 0.4f, s * 0.98f, -0.55f + leg * 0.45f, 0.08f, a);
  p.Ball(0, 0.75f, 0.28f, a);
  p.Ellipse(0, -0.05f, 0.68f, 0.85f, m);
  p.Stroke(0, -0.85f, 0, 0.75f, 0.06f, Scale(m, 0.45f));
  for (float s : {-1.0f, 1.0f}) {
    p.Circle(s * 0.32f, -0.3f, 0.13f, a);
    p.Circle(s * 0.35f, 0.25f, 0.1f, a);
  }
}

// The spokes end at 0.8, inside the ring that spans 0.6 to 0.96, so no gap shows. The white studs
// sit 22 degrees further round, about midway between two spokes 45 degrees apart.
void Wheel(const Pen& p, Rgb m, Rgb a) {
  FillRing(p.im, p.c, p.c, p.r * 0.6f, p.r * 0.96f, m);
  for (int i = 0; i < 8; ++i) {
    const float ang = i * 45 * kDeg;
    p.Stroke(0, 0, DetCos(ang) * 0.8f, DetSin(ang) * 0.8f, 0.12f, a);
    p.Circle(DetCos(ang + 22 * kDeg) * 0.78f, DetSin(ang + 22 * kDeg) * 0.78f, 0.07f, kWhite);
  }
  p.Ball(0, 0, 0.35f, a);
}

void Jelly(const Pen& p, Rgb m, Rgb a) {
  p.Ball(0, -0.05f, 0.85f, m);
  // Erases the lower part of the ball to leave a dome. The strip covers the full image width, so
  // it must come after the ball and before the tentacles, or it would wipe them too.
  FillRect(p.im, 0, p.Y(0.2f), static_cast<float>(p.im.w), p.Y(0.9f) + 0.5f, Rgb{});
  for (int i = 0; i < 5; ++i) {
    // Five tentacles at u = -0.64 to 0.64. Each starts at 0.15, just above the cut at 0.2, to join
    // the dome, then bends sideways by 0.12 and back. Odd ones bend right and even ones left: the
    // first runs from -0.64 to -0.76 and back to -0.64.
    const float u = -0.64f + i * 0.32f;
    p.Stroke(u, 0.15f, u + (i % 2 ? 0.12f : -0.12f), 0.6f, 0.12f, a);
    p.Stroke(u + (i % 2 ? 0.12f : -0.12f), 0.6f, u, 0.98f, 0.1f, a);
  }
  for (float u : {-0.3f, 0.3f}) p.Circle(u, -0.15f, 0.12f, kWhite);
}

void Diamond(const Pen& p, Rgb m, Rgb a) {
  p.Poly({{0, -1}, {0.75f, 0}, {0, 1}, {-0.75f, 0}}, m);
  p.Poly({{0, -0.55f}, {0.4f, 0}, {0, 0.55f}, {-0.4f, 0}}, a);
  // Lightens the upper left quarter of the inner diamond, which reads as a lit facet.
  p.Poly({{0, -0.55f}, {-0.4f, 0}, {0, 0}}, Mix(a, kWhite, 0.6f));
}

// Each spike is a triangle with its base at radius 0.5, hidden under the ball of radius 0.6, and
// its tip at 0.98. ExtraPopcornSprite reuses this shape with its own colours.
void Mine(const Pen& p, Rgb m, Rgb a) {
  for (int i = 0; i < 8; ++i) {
    const float ang = i * 45 * kDeg;
    p.Poly({{DetCos(ang - 0.3f) * 0.5f, DetSin(ang - 0.3f) * 0.5f},
            {DetCos(ang) * 0.98f, DetSin(ang) * 0.98f},
            {DetCos(ang + 0.3f) * 0.5f, DetSin(ang + 0.3f) * 0.5f}}, a);
  }
  p.Ball(0, 0, 0.6f, m);
  p.Circle(0, 0, 0.15f, kWhite);
}

// Iris and pupil sit a little below the centre, so the eye looks down the screen; the small white
// glint is drawn last to stay on top of the pupil.
void Eye(const Pen& p, Rgb m, Rgb a) {
  p.Ball(0, 0, 0.88f, m);
  p.Circle(0, 0.18f, 0.42f, a);
  p.Circle(0, 0.2f, 0.2f, kDark);
  p.Circle(-0.12f, 0.08f, 0.08f, kWhite);
}

// The fuse is drawn before the ball, which covers its lower end so that it seems to come out of
// the bomb.
void Bomb(const Pen& p, Rgb m, Rgb a) {
  p.Stroke(0.2f, -0.5f, 0.55f, -0.85f, 0.1f, Hex(0xC0A080));
  FillStar(p.im, p.X(0.62f), p.Y(-0.85f), p.r * 0.3f, p.r * 0.12f, 5, 10, a);
  p.Ball(0, 0.18f, 0.75f, m);
  p.Poly({{-0.45f, 0.0f}, {-0.1f, 0.15f}, {-0.45f, 0.2f}}, kWhite);
  p.Poly({{0.45f, 0.0f}, {0.1f, 0.15f}, {0.45f, 0.2f}}, kWhite);
  p.Ellipse(0, 0.55f, 0.3f, 0.1f, a);
}

void Sprout(const Pen& p, Rgb m, Rgb a) {
  p.Stroke(0, -0.4f, 0, -0.75f, 0.08f, a);
  p.Ellipse(-0.25f, -0.8f, 0.25f, 0.12f, a);
  p.Ellipse(0.25f, -0.8f, 0.25f, 0.12f, a);
  p.Ball(0, 0.2f, 0.7f, m);
  for (float u : {-0.28f, 0.28f}) {
    p.Circle(u, 0.12f, 0.2f, kWhite);
    p.Circle(u, 0.16f, 0.1f, kDark);
  }
  p.Ellipse(0, 0.5f, 0.15f, 0.06f, Hex(0xFF8080));
}

// The wide dimmer bar behind the torso leaves just its ends showing as arms. Visor, lens and vents
// then go on top of the torso.
void Robot(const Pen& p, Rgb m, Rgb a) {
  p.Stroke(0, -0.6f, 0, -0.95f, 0.07f, a);
  p.Circle(0, -0.95f, 0.08f, a);
  FillRect(p.im, p.X(-0.95f), p.Y(-0.1f), p.X(0.95f), p.Y(0.5f), Scale(m, 0.75f));
  FillRect(p.im, p.X(-0.55f), p.Y(-0.6f), p.X(0.55f), p.Y(0.75f), m);
  FillRect(p.im, p.X(-0.45f), p.Y(-0.35f), p.X(0.45f), p.Y(-0.1f), kDark);
  p.Circle(0, -0.23f, 0.12f, a);
  for (float u : {-0.3f, 0.0f, 0.3f}) p.Stroke(u, 0.25f, u, 0.6f, 0.08f, Scale(m, 0.5f));
  for (float u : {-0.8f, 0.8f}) p.Circle(u, 0.2f, 0.1f, a);
}

void Bit(const Pen& p, Rgb m, Rgb a) {
  p.Stroke(-0.85f, 0, 0.85f, 0, 0.35f, m);
  p.Stroke(0, -0.85f, 0, 0.85f, 0.35f, m);
  p.Ball(0, 0, 0.35f, a);
}

void Fighter(const Pen& p, Rgb m, Rgb a) {
  p.Mirrored({{0, 1}, {-0.2f, 0.3f}, {-0.98f, 0.55f}, {-0.98f, 0.2f}, {-0.3f, -0.4f}, {-0.25f, -0.9f}, {0, -0.7f}}, m);
  for (float s : {-1.0f, 1.0f}) {
    p.Stroke(s * 0.7f, 0.1f, s * 0.7f, 0.8f, 0.1f, a);
    p.Circle(s * 0.2f, -0.85f, 0.13f, Hex(0xFFB040));
  }
  p.Ellipse(0, 0.2f, 0.15f, 0.3f, a);
}

void StarItem(const Pen& p, Rgb m, Rgb a) {
  FillStar(p.im, p.c, p.c + 0.05f * p.r, p.r * 1.0f, p.r * 0.45f, 5, 0, m);
  FillStar(p.im, p.c, p.c + 0.05f * p.r, p.r * 0.55f, p.r * 0.25f, 5, 0, a);
  p.Dot(-0.15f, -0.2f, kWhite);
}

// The lettering is placed in whole pixels, not in units, so it does not grow with the capsule.
void Capsule(const Pen& p, Rgb m, const char* label) {
  p.Ellipse(0, 0, 0.95f, 0.7f, Scale(m, 0.7f));
  p.Ellipse(0, -0.08f, 0.85f, 0.55f, m);
  p.Ellipse(-0.35f, -0.4f, 0.35f, 0.12f, Mix(m, kWhite, 0.7f));
  const int len = static_cast<int>(std::strlen(label));
  // Centres the label, counting 4 pixels per letter less the last gap. "E3" is 2 * 4 - 1 = 7 wide,
  // so with the centre at 10 it starts at x = 7 and ends at 13.
  const int x = static_cast<int>(p.c) - (len * 4 - 1) / 2, y = static_cast<int>(p.c) - 2;
  // The dark copy, one pixel right and down, must come first so that the white letters lie over
  // their own shadow.
  PixelText(p.im, x + 1, y + 1, label, Scale(m, 0.35f));
  PixelText(p.im, x, y, label, kWhite);
}

// --- the ship ------------------------------------------------------------------------

void Ship(const Pen& p, bool fast) {
  const Rgb body = fast ? Hex(0xE02040) : Hex(0xFF4040), trim = fast ? Hex(0x40E0FF) : kWhite;
  if (fast) {
    p.Mirrored({{-0.1f, -0.1f}, {-0.98f, 0.75f}, {-0.9f, 0.9f}, {-0.15f, 0.55f}}, trim);
    p.Mirrored({{-0.15f, 0.05f}, {-0.8f, 0.68f}, {-0.2f, 0.45f}}, body);
    for (float u : {-0.2f, 0.2f}) p.Stroke(u, 0.75f, u, 0.98f, 0.12f, Hex(0x60C0FF));
  } else {
    p.Mirrored({{-0.2f, 0.0f}, {-0.98f, 0.55f}, {-0.95f, 0.8f}, {-0.25f, 0.55f}}, trim);
    p.Mirrored({{-0.25f, 0.1f}, {-0.8f, 0.5f}, {-0.28f, 0.4f}}, body);
    for (float u : {-0.2f, 0.2f}) p.Stroke(u, 0.75f, u, 0.92f, 0.14f, Hex(0xFFA030));
  }
  p.Ellipse(0, 0.15f, fast ? 0.32f : 0.4f, 0.72f, body);
  p.Mirrored({{-0.4f, -0.2f}, {-0.36f, -0.98f}, {-0.05f, -0.5f}}, body);           // ears
  p.Mirrored({{-0.3f, -0.35f}, {-0.3f, -0.78f}, {-0.13f, -0.5f}}, Hex(0xFFA0B0));  // inner ears
  for (float u : {-0.17f, 0.17f}) p.Ellipse(u, -0.12f, 0.08f, 0.12f, Hex(0xFFF040));
  p.Ellipse(0, 0.35f, 0.12f, 0.3f, trim);
  Outline(p.im, Hex(0x401018));
}

enum class Tint { Ghost, Faint, Gold, Cyan };

// Paints the normal ship and replaces each pixel's colour by a tint that depends on its
// brightness, so the shape and shading stay. Ghost and Faint darken towards black; Gold and Cyan
// start from the full tint and lighten towards white.
Canvas TintedShip(Tint t) {
  Image im(30, 30);
  Ship(Pen{im, 15, 14}, false);
  for (Rgb& c : im.px) {
    // The weights add up to 1, so the brightness stays within the range of the colour parts
    // themselves.
    const float l = 0.3f * c.r + 0.5f * c.g + 0.2f * c.b;
    switch (t) {
      case Tint::Ghost: c = Scale(Hex(0x8080FF), l * 0.8f); break;
      case Tint::Faint: c = Scale(Hex(0x6060C0), l * 0.55f); break;
      case Tint::Gold: c = Mix(Hex(0xFFC000), kWhite, l * 0.6f); break;
      case Tint::Cyan: c = Mix(Hex(0x00E0FF), kWhite, l * 0.6f); break;
    }
    // Puts empty pixels back to black. Without this, Gold and Cyan would fill the whole
    // background, as their mix at brightness 0 is the plain tint.
    if (l <= 0.0f) c = Rgb{};
  }
  return im.ToCanvas();
}

// --- bosses -----------------------------------------------------------------------------

void CrimsonCrawler(const Pen& p, Rgb m, Rgb a) {
  for (float s : {-1.0f, 1.0f}) {
    // The corners are chosen per side so that the left edge stays smaller than the right one: 0.62
    // to 0.98 on the right, -0.98 to -0.62 on the left.
    FillRect(p.im, p.X(s > 0 ? 0.62f : -0.98f), p.Y(-0.8f), p.X(s > 0 ? 0.98f : -0.62f), p.Y(0.8f), Hex(0x606070));
    for (int i = 0; i < 8; ++i) p.Stroke(s * 0.8f - 0.18f, -0.75f + i * 0.2f, s * 0.8f + 0.18f, -0.75f + i * 0.2f, 0.04f, Hex(0xA0A0B0));
    p.Stroke(s * 0.3f, 0.2f, s * 0.3f, 0.98f, 0.12f, Hex(0xC0C0D0));
  }
  p.Ball(0, -0.05f, 0.65f, m);
  p.Poly({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.35f, -0.2f}, {-0.35f, -0.2f}}, Scale(m, 0.6f));
  p.Ellipse(0, 0.2f, 0.3f, 0.18f, a);
  p.Circle(0, 0.2f, 0.1f, kWhite);
  for (float s : {-1.0f, 1.0f}) p.Circle(s * 0.42f, 0.15f, 0.07f, a);
}

// Ten overlapping petals, 36 degrees apart in two alternating shades, with thin rays turned by 18
// degrees so that they fall between petals. The eye in the middle covers the inner ends of both.
void IrisBloom(const Pen& p, Rgb m, Rgb a) {
  for (int i = 0; i < 10; ++i) {
    const float ang = i * 36 * kDeg;
    p.Ellipse(DetCos(ang) * 0.62f, DetSin(ang) * 0.62f, 0.3f, 0.3f, i % 2 ? m : Mix(m, kWhite, 0.35f));
  }
  for (int i = 0; i < 10; ++i) {
    const float ang = (i * 36 + 18) * kDeg;
    p.Stroke(DetCos(ang) * 0.5f, DetSin(ang) * 0.5f, DetCos(ang) * 0.95f, DetSin(ang) * 0.95f, 0.06f, a);
  }
  p.Ball(0, 0, 0.5f, Hex(0xF0F0FF));
  p.Circle(0, 0.08f, 0.28f, a);
  p.Circle(0, 0.1f, 0.13f, kDark);
  p.Circle(-0.1f, 0.0f, 0.06f, kWhite);
}

// The hull outline begins and ends on u = 0, so the mirrored half closes it without a seam. Pods,
// guns and cockpit follow on top.
void TwinGunship(const Pen& p, Rgb m, Rgb a) {
  p.Mirrored({{0, 0.95f}, {-0.2f, 0.2f}, {-0.98f, 0.35f}, {-0.98f, 0.0f}, {-0.25f, -0.55f}, {-0.15f, -0.95f}, {0, -0.9f}}, m);
  p.Mirrored({{-0.3f, -0.1f}, {-0.9f, 0.15f}, {-0.9f, 0.25f}, {-0.3f, 0.15f}}, Mix(m, kWhite, 0.4f));
  for (float s : {-1.0f, 1.0f}) {
    p.Ball(s * 0.55f, -0.35f, 0.2f, Scale(m, 0.9f));
    p.Circle(s * 0.55f, -0.62f, 0.1f, a);
    p.Stroke(s * 0.8f, 0.1f, s * 0.8f, 0.7f, 0.07f, a);
  }
  p.Ellipse(0, 0.3f, 0.12f, 0.3f, Hex(0x80F0FF));
  for (int i = 0; i < 4; ++i) p.Circle(0, -0.5f + i * 0.2f, 0.05f, a);
}

// Sixteen spikes, alternately long and light (0.98) or short and dark (0.8). Their bases at radius
// 0.5 disappear under the ball of radius 0.58.
void Urchin(const Pen& p, Rgb m, Rgb a) {
  for (int i = 0; i < 16; ++i) {
    const float ang = i * 22.5f * kDeg;
    const float len = i % 2 ? 0.8f : 0.98f;
    p.Poly({{DetCos(ang - 0.15f) * 0.5f, DetSin(ang - 0.15f) * 0.5f}, {DetCos(ang) * len, DetSin(ang) * len},
            {DetCos(ang + 0.15f) * 0.5f, DetSin(ang + 0.15f) * 0.5f}}, i % 2 ? Scale(m, 0.8f) : Mix(m, kWhite, 0.5f));
  }
  p.Ball(0, 0, 0.58f, m);
  for (int i = 0; i < 6; ++i) {
    const float ang = (i * 60 + 30) * kDeg;
    p.Circle(DetCos(ang) * 0.33f, DetSin(ang) * 0.33f, 0.07f, a);
  }
  p.Ball(0, 0, 0.18f, a);
}

void MotherComputer(const Pen& p, Rgb m, Rgb a) {
  // The cables start at v = 0.6, behind the cabinet whose lower edge is 0.65, and spread towards
  // the bottom. Drawn later, they would run across its front.
  for (int i = 0; i < 5; ++i) p.Stroke(-0.6f + i * 0.3f, 0.6f, -0.7f + i * 0.35f, 0.98f, 0.05f, Hex(0x8090A0));
  FillRect(p.im, p.X(-0.95f), p.Y(-0.8f), p.X(0.95f), p.Y(0.65f), m);
  FillRect(p.im, p.X(-0.95f), p.Y(-0.8f), p.X(0.95f), p.Y(-0.72f), Mix(m, kWhite, 0.5f));
  for (float u : {-0.85f, 0.15f}) {
    FillRect(p.im, p.X(u), p.Y(-0.62f), p.X(u + 0.7f), p.Y(-0.12f), Hex(0x103018));
    // Rows of text as bars of uneven length, in steps of 0.15. The left screen gets 1, 4, 3 and 2
    // steps, the right one 2, 1, 4 and 3. The longest bar ends at 0.08 + 4 * 0.15 = 0.68, still
    // inside the screen's width of 0.7.
    for (int row = 0; row < 4; ++row)
      p.Stroke(u + 0.08f, -0.55f + row * 0.12f, u + 0.08f + 0.15f * (1 + (row * 3 + (u > 0)) % 4), -0.55f + row * 0.12f, 0.05f, a);
  }
  // The fixed seed gives the lamps the same colours on every run.
  ContentRng rng(13);
  constexpr unsigned kLeds[] = {0xFF3030, 0x30FF30, 0xFFD030, 0x30A0FF};
  // Two rows of six lamps: lamp 7 is column 1 of row 1, at u = -0.48 and v = 0.5.
  for (int i = 0; i < 12; ++i)
    p.Circle(-0.8f + (i % 6) * 0.32f, 0.32f + (i / 6) * 0.18f, 0.05f, Hex(kLeds[rng.Below(4)]));
  p.Ball(0, 0.05f, 0.16f, Hex(0xFF2020));
}

void Moth(const Pen& p, Rgb m, Rgb a) {
  p.Mirrored({{-0.1f, -0.2f}, {-0.98f, -0.9f}, {-0.98f, 0.1f}, {-0.15f, 0.1f}}, m);
  p.Mirrored({{-0.1f, 0.05f}, {-0.85f, 0.25f}, {-0.6f, 0.9f}, {-0.1f, 0.4f}}, Scale(m, 0.75f));
  for (float s : {-1.0f, 1.0f}) {
    p.Circle(s * 0.6f, -0.35f, 0.22f, a);
    p.Circle(s * 0.6f, -0.35f, 0.1f, kDark);
    p.Circle(s * 0.48f, 0.45f, 0.1f, a);
    p.Stroke(s * 0.05f, -0.55f, s * 0.3f, -0.95f, 0.04f, a);
  }
  // The body is drawn last to cover the wing roots. Its four balls shrink from 0.16 to 0.10
  // towards the tail.
  for (int i = 0; i < 4; ++i) p.Ball(0, -0.4f + i * 0.3f, 0.16f - i * 0.02f, Mix(m, kWhite, 0.3f));
}

void LastEarth(const Pen& p, Rgb m, Rgb a) {
  FillRing(p.im, p.c, p.c, p.r * 0.8f, p.r * 0.92f, Hex(0x60C0FF));
  p.Ball(0, 0, 0.78f, m);
  // Continents: lumpy blobs kept inside the globe, then shaded with the globe.
  const struct { float u, v, r; } kLand[] = {{-0.3f, -0.3f, 0.25f}, {-0.1f, -0.4f, 0.2f}, {0.35f, 0.1f, 0.22f},
                                            {0.25f, 0.35f, 0.18f}, {-0.4f, 0.3f, 0.15f}, {0.1f, -0.1f, 0.1f}};
  // Land and ice caps go on a separate image first, so the globe's shading can still be read pixel
  // by pixel when they are merged. The second pen has the same centre and radius, which keeps both
  // pictures aligned.
  Image land(p.im.w, p.im.h);
  const Pen lp{land, p.c, p.r};
  for (auto l : kLand) lp.Ellipse(l.u, l.v, l.r, l.r * 0.8f, a);
  lp.Ellipse(0.1f, -0.65f, 0.35f, 0.08f, kWhite);
  lp.Ellipse(-0.2f, 0.55f, 0.3f, 0.07f, kWhite);
  for (int y = 0; y < land.h; ++y)
    for (int x = 0; x < land.w; ++x) {
      if (!land.Lit(x, y) || !p.im.Lit(x, y)) continue;
      // Distance from the pixel's middle to the centre, as a share of the globe's radius. Above 1
      // the pixel belongs to the ring or the space outside, and land there is dropped.
      const float d = DetHypot(x + 0.5f - p.c, y + 0.5f - p.c) / (0.78f * p.r);
      if (d > 1.0f) continue;
      // How bright the globe is here, judged by its blue part against the unshaded blue of m; the
      // lower limit of 0.01 avoids a division by zero. Where the globe has half its blue, land is
      // halved too; at a quarter, the clamp below lifts it to 0.35 so that it stays visible.
      const float shade = p.im.Get(x, y).b / std::max(0.01f, m.b);
      p.im.Set(x, y, Scale(land.Get(x, y), std::clamp(shade, 0.35f, 1.1f)));
    }
}

void DarkStar(const Pen& p, Rgb m, Rgb a) {
  FillStar(p.im, p.c, p.c, p.r * 0.98f, p.r * 0.55f, 8, 0, a);
  FillRing(p.im, p.c, p.c, p.r * 0.62f, p.r * 0.7f, Mix(m, kWhite, 0.5f));
  p.Ball(0, 0, 0.55f, m);
  for (int i = 0; i < 4; ++i) {
    const float ang = (i * 90 + 45) * kDeg;
    p.Ball(DetCos(ang) * 0.78f, DetSin(ang) * 0.78f, 0.16f, Hex(0x8040FF));
  }
  p.Circle(0, 0, 0.2f, kDark);
  p.Circle(0, 0, 0.1f, a);
}

// The numbers are slots of kSprites. Slot 46 gets its picture from the default case, so a new boss
// row without a case here would look like the dark star.
void Boss(const Pen& p, int slot, Rgb m, Rgb a) {
  switch (slot) {
    case 3: CrimsonCrawler(p, m, a); break;
    case 4: IrisBloom(p, m, a); break;
    case 5: TwinGunship(p, m, a); break;
    case 8: Urchin(p, m, a); break;
    case 13: MotherComputer(p, m, a); break;
    case 14: Moth(p, m, a); break;
    case 32: LastEarth(p, m, a); break;
    default: DarkStar(p, m, a); break;
  }
}

Canvas Paint(const SpriteLook& s, int slot) {
  // Handled before the general path because TintedShip makes its own 30 pixel image, already
  // outlined. The index works only while ShipPart rows stay in slots 42 to 45.
  if (s.plan == Plan::ShipPart) {
    constexpr Tint kTints[] = {Tint::Ghost, Tint::Faint, Tint::Gold, Tint::Cyan};
    return TintedShip(kTints[slot - 42]);
  }
  Image im(s.pixels, s.pixels);
  const float half = s.pixels / 2.0f;
  // The radius leaves a border for the outline: one pixel normally, two for elites, which get two
  // outlines. A 20 pixel sprite has radius 9, or 8 when elite.
  const Pen p{im, half, half - (s.elite ? 2.0f : 1.0f)};
  const Rgb m = Hex(s.main), a = Hex(s.accent);
  switch (s.plan) {
    case Plan::Orb: Orb(p, m, a); break;
    case Plan::Dart: Dart(p, m, a); break;
    case Plan::Saucer: Saucer(p, m, a); break;
    case Plan::CatFace: CatFace(p, m, a); break;
    case Plan::Crab: Crab(p, m, a); break;
    case Plan::Beetle: Beetle(p, m, a); break;
    case Plan::Wheel: Wheel(p, m, a); break;
    case Plan::Jelly: Jelly(p, m, a); break;
    case Plan::Diamond: Diamond(p, m, a); break;
    case Plan::Mine: Mine(p, m, a); break;
    case Plan::Eye: Eye(p, m, a); break;
    case Plan::Bomb: Bomb(p, m, a); break;
    case Plan::Sprout: Sprout(p, m, a); break;
    case Plan::Robot: Robot(p, m, a); break;
    case Plan::Bit: Bit(p, m, a); break;
    case Plan::Fighter: Fighter(p, m, a); break;
    case Plan::Star: StarItem(p, m, a); break;
    case Plan::Capsule: Capsule(p, m, s.label); break;
    case Plan::Boss: Boss(p, slot, m, a); break;
    case Plan::ShipPart: break;
  }
  if (s.elite) {
    // Gold goes first and the brown then wraps around it; swapped, the gold would end up
    // outermost.
    Outline(im, kGold);
    Outline(im, Hex(0x604010));
  } else {
    Outline(im, Scale(m, 0.3f));
  }
  return im.ToCanvas();
}

}  // namespace

// Valid slots are 0 to 46. For others this returns 0, and EnemySprite an empty Canvas. The count
// 47 also appears in the table and in WriteSprites, and has to change in all of these together.
int SpritePixels(int slot) { return slot >= 0 && slot < 47 ? kSprites[slot].pixels : 0; }

Canvas EnemySprite(int slot) { return slot >= 0 && slot < 47 ? Paint(kSprites[slot], slot) : Canvas(); }

Canvas ExtraPopcornSprite() {
  Image im(20, 20);
  const Pen p{im, 10, 9};
  Mine(p, Hex(0xFF2080), Hex(0xFF8020));
  // Covers the mine's smaller white core, radius 0.15, with a larger yellow one.
  p.Circle(0, 0, 0.22f, Hex(0xFFFF60));
  Outline(im, Hex(0x400818));
  return im.ToCanvas();
}

Canvas ShipSprite(bool fast) {
  Image im(30, 30);
  Ship(Pen{im, 15, 14}, fast);
  return im.ToCanvas();
}

Canvas IconPicture(int size) {
  const float c = size / 2.0f;
  // The ship gets its own image because Ship outlines whatever is in the image; painted straight
  // onto the disc, the outline would not follow the ship.
  Image ship(size, size);
  Ship(Pen{ship, c, size * 0.36f}, false);
  Image im(size, size);
  FillCircle(im, c, c, size * 0.49f, kGold);
  FillCircle(im, c, c, size * 0.45f, Hex(0x141838));
  // Seeding with the size makes each icon size come out the same on every run, with its own star
  // pattern.
  ContentRng rng(size);
  for (int i = 0; i < size / 4; ++i) {
    // The square root spreads the stars evenly over the disc; a plain random distance would crowd
    // them at the centre. At most 0.42 of the size, they stay within the sky's radius of 0.45.
    const float a = rng.Unit() * 6.2832f, d = std::sqrt(rng.Unit()) * size * 0.42f;
    im.Set(static_cast<int>(c + d * DetCos(a)), static_cast<int>(c + d * DetSin(a)), Hex(0xA0B0FF));
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (ship.Lit(x, y)) im.Set(x, y, ship.Get(x, y));
  return im.ToCanvas();
}

// Appends to the sheet without clearing it: slots in order, then ea, my and my2, 50 pictures in
// all. cgDir is joined directly to the file name, so it must end with a slash.
bool WriteSprites(const std::string& cgDir, std::vector<SheetPicture>& sheet) {
  bool ok = true;
  const auto save = [&](const std::string& name, Canvas c) {
    // The save stands left of && so that it runs even after an earlier failure; one bad file
    // lowers the result but does not stop the rest. The picture is moved into the sheet only after
    // it has been written.
    ok = SaveBmp(cgDir + name, c) && ok;
    sheet.push_back({name, std::move(c)});
  };
  for (int slot = 0; slot < 47; ++slot) save(std::string("e").append(std::to_string(slot)).append(".bmp"), EnemySprite(slot));
  save("ea.bmp", ExtraPopcornSprite());
  save("my.bmp", ShipSprite(false));
  save("my2.bmp", ShipSprite(true));
  return ok;
}

// Folders are made one level at a time, parents before children. As root is joined directly to the
// folder name, it needs a closing slash unless it is empty.
bool WriteIcons(const std::string& root, const std::string& cgDir) {
  const std::string hicolor = root + "icons/hicolor/";
  bool ok = SaveBmp(cgDir + "icon.bmp", IconPicture(64)) && MakeDir(root + "icons") && MakeDir(hicolor);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string n = std::to_string(size);
    const std::string sized = hicolor + n + "x" + n;
    ok = MakeDir(sized) && MakeDir(sized + "/apps") && ok;
    // Written with && ok at the end, so a size that fails does not keep the later sizes from being
    // tried.
    ok = SavePng(sized + "/apps/vorman2.png", IconPicture(size)) && ok;
  }
  return ok;
}
