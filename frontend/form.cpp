// The main form: builds the components from the window design, binds their events, and runs
// the start-up, close and destroy sequences.
#include "frontend/form.h"

#include <array>
#include <chrono>
#include <string>

#include "frontend/force_devices.h"
#include "frontend/form_design.h"
#include "frontend/run_flow.h"
#include "frontend/save.h"
#include "frontend/shop.h"
#include "frontend/story.h"
#include "frontend/title.h"
#include "platform/image_io.h"
#include "player/controls.h"

namespace {

enum class Event : uint8_t { Click, MouseDown };

struct Binding {
  C::Id id;
  Event event;
  void (*handler)(Game&);
};

// A component has one handler for each event, so a second row with the same id and event would
// replace the first. Labels may share a handler: mes_l acts as Label4 does, and Label23 closes the
// device panel through Label7MouseDown.
constexpr Binding kBindings[] = {
    // Title menu.
    {C::Label3, Event::Click, Button2Click},
    {C::extra_b, Event::Click, extra_bClick},
    {C::Label12, Event::MouseDown, Label12MouseDown},
    {C::Label4, Event::MouseDown, Label4MouseDown},
    {C::mes_l, Event::MouseDown, Label4MouseDown},
    {C::Label10, Event::Click, Label10Click},
    {C::Label19, Event::Click, Label19Click},
    {C::score_l, Event::MouseDown, score_lMouseDown},
    // Shop.
    {C::custom_l1, Event::MouseDown, custom_l1MouseDown},
    {C::custom_l2, Event::MouseDown, custom_l2MouseDown},
    {C::custom_l3, Event::MouseDown, custom_l3MouseDown},
    {C::custom_l4, Event::MouseDown, custom_l4MouseDown},
    {C::custom_l5, Event::MouseDown, custom_l5MouseDown},
    {C::custom_l12, Event::MouseDown, custom_l12MouseDown},
    {C::custom_l6, Event::MouseDown, custom_l6MouseDown},
    {C::custom_l7, Event::MouseDown, custom_l7MouseDown},
    {C::custom_l10, Event::MouseDown, custom_l10MouseDown},
    {C::custom_l8, Event::MouseDown, custom_l8MouseDown},
    {C::ex_b, Event::MouseDown, ex_bMouseDown},
    {C::ex_b2, Event::MouseDown, ex_b2MouseDown},
    {C::Label13, Event::MouseDown, Label13MouseDown},
    // Force types.
    {C::Label14, Event::MouseDown, Label14MouseDown},
    {C::Label15, Event::MouseDown, Label15MouseDown},
    {C::Label16, Event::MouseDown, Label16MouseDown},
    {C::Label18, Event::MouseDown, Label18MouseDown},
    {C::Label20, Event::MouseDown, Label20MouseDown},
    {C::Label17, Event::MouseDown, Label17MouseDown},
    {C::Label7, Event::MouseDown, Label7MouseDown},
    // Devices.
    {C::Label21, Event::MouseDown, Label21MouseDown},
    {C::Label22, Event::MouseDown, Label22MouseDown},
    {C::Label24, Event::MouseDown, Label24MouseDown},
    {C::Label25, Event::MouseDown, Label25MouseDown},
    {C::Label23, Event::MouseDown, Label7MouseDown},
};

// Both sets need four names: LoadTitlePictures gives one to each of title_bak1 to title_bak4.
constexpr std::array<const char*, 4> kTitlePictures = {"t1.jpg", "t2.jpg", "t3.jpg", "t4.jpg"};
constexpr std::array<const char*, 4> kDarkTitlePictures = {"r1.jpg", "r2.jpg", "r3.jpg", "r4.jpg"};

// Loads cg/<file> into a component's picture; adds the file to `missing` when it fails.
void LoadInto(Game& g, C::Id id, const std::string& file, std::string& missing) {
  // Reading into a local canvas keeps the component's own picture untouched when the file fails.
  Canvas picture;
  if (LoadPicture(g.dataDir + "cg/" + file, picture)) {
    g[id].picture = std::move(picture);
    return;
  }
  missing += "\r" + g.dataDir + "cg/" + file;
}

void LoadTitlePictures(Game& g) {
  // One draw picks the whole set, so the two never mix: 0 gives the dark pictures, any other
  // result the usual ones.
  const auto& set = Random(g, 4) != 0 ? kTitlePictures : kDarkTitlePictures;
  std::string missing;
  // Steps through the ids by number, so title_bak1 to title_bak4 must stay next to each other in
  // C::Id.
  for (int i = 0; i < 4; ++i) LoadInto(g, static_cast<C::Id>(C::title_bak1 + i), set[i], missing);
  LoadInto(g, C::title_cg2, "emblem.jpg", missing);
  LoadInto(g, C::cat1, "cat.bmp", missing);
  // Failures are gathered into one message; without g.io they go unreported and start-up carries
  // on.
  if (!missing.empty() && g.io) g.io->ShowMessage("画像ファイルを読み込めませんでした:" + missing);
}

void InitBackgroundRects(Game& g) {
  GameState& s = g.s;
  for (int i = 0; i < kBgRects; ++i) {
    s.BgState[i] = 1;
    s.BgY[i] = -100;
    s.BgSize[i] = 50 + Random(g, 100);
    s.BgX[i] = Random(g, 300);
  }
}

void CreateSprites(Game& g) {
  for (int i = 0; i < kSpriteSlots; ++i) {
    g.s.SpriteBitmaps[i] = Bitmap{};
    // Slot 50 gets an empty bitmap like the rest but is not marked as created.
    g.s.SpriteCreated[i] = i != 50;
  }
}

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// X after the run has ended: not while paused, and in the ending roll only from its 100th frame.
bool MayLeaveRun(const GameState& s) {
  // EndStage sets StageDistance to 0 as the ending roll begins, so at 99 X is still refused and at
  // 100 it works. An extra-stage clear leaves AllCleared at 0, so the wait does not apply there.
  return s.GameOver == 1 && s.Paused == 0 && !(s.AllCleared == 1 && s.Player.StageDistance < 100);
}

}  // namespace

void FormKeyDown(Game& g, int key) {
  GameState& s = g.s;
  if (g.log) g.log->Key(true, key);
  // Tested before the title panel, which stays visible while the shop is open: the other way
  // round, Enter in the shop would open it again instead of starting the run.
  if (key == VK_RETURN && g[C::start_box2].visible) {
    Button2Click(g);  // Enter in the shop starts a run as START does
    return;
  }
  // There is no return in this branch: after opening the shop, Enter still goes on to ShipKeyDown.
  if (key == VK_RETURN && g[C::start_box].visible) {
    PlaySound(g, 0, "1.wav");
    s.ExtraStageMode = 0;
    g[C::start_box2].visible = true;
    PlayMusic(g, "cats.mid");
  }
  if (key == VK_X && MayLeaveRun(s)) {
    ReturnToTitle(g);
    return;
  }
  ShipKeyDown(g, key);
}

// Must run before FormCreate, which writes to components by id and needs their slots to exist.
void BuildForm(Game& g) {
  g.ui.Resize(C::kCount);
  for (const DesignRow& r : WindowDesign()) {
    Component c;
    c.name = r.name;
    c.kind = r.kind;
    c.parent = r.parent;
    c.x = r.x;
    c.y = r.y;
    c.w = r.w;
    c.h = r.h;
    c.visible = r.visible;
    c.caption = r.caption;
    ApplyLook(c, r.look);
    g[r.id] = std::move(c);
  }
  // The views point at canvases inside g, so g must stay at one address for as long as the form is
  // used.
  g[C::cg].view = &g.cg;
  g[C::bak].view = &g.bak;
  g[C::bak2].view = &g.bak2;
  g[C::title_cg].picture.SetSize(189, 453);
  // Bound after the rows are in place, since moving a new Component into a slot would replace any
  // handler set there.
  for (const Binding& b : kBindings) {
    auto call = [&g, h = b.handler] { h(g); };
    (b.event == Event::Click ? g[b.id].onClick : g[b.id].onMouseDown) = call;
  }
}

void FormCreate(Game& g) {
  // Seeded first, because the background rectangles and the choice of title pictures below both
  // draw random numbers.
  g.s.rng.Seed(ClockSeed());
  LoadProgress(g);
  g[C::start_box].x = 0;
  g[C::start_box].y = 0;
  g[C::start_box2].x = 12;
  g[C::start_box2].y = 11;
  CreateSprites(g);
  PlayMusic(g, "ruin.mid");
  InitBackgroundRects(g);
  LoadTitlePictures(g);
  // The same 300 by 400 as the play field's image in the design.
  g.bak.SetSize(300, 400);
  g.bak2.SetSize(300, 400);
}

void FormClose(Game& g) { SaveProgress(g); }

void FormDestroy(Game& g) {
  for (int i = 0; i < kSpriteSlots; ++i) {
    g.s.SpriteBitmaps[i] = Bitmap{};
    g.s.SpriteCreated[i] = false;
  }
}
