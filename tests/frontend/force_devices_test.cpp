// The force-type and device panels: openers, purchases, refusals, speed down and BACK.
#include <gtest/gtest.h>

#include "frontend/force_devices.h"
#include "frontend/run_flow.h"
#include "support/form_driver.h"

namespace {

using Sound = RecordingServices::Sound;

// A driver with the shop and both panels' openers showing.
struct PanelDriver : FormDriver {
  // The values must be in place before the tick, after which the openers can be clicked. Clearing
  // comes last, so tests do not see what opening the shop recorded.
  PanelDriver() {
    P().LevelUpStep = 10;
    P().HiScore = 10000000;
    Click(C::Label12);
    Tick();
    io.Clear();
  }
};

TEST(ForcePanel, PurchasesAndRefusals) {
  struct Case {
    C::Id label;
    int32_t held, ark;
    const char* sound;
    int32_t forceAfter, arkAfter;
  };
  // A type costs 500, except type 0 at 100, and the rest of the Ark is kept: 600 leaves 100. A
  // purchase is refused when the Ark is one short, and also when the type is already held, however
  // much Ark there is (type 4 with 5000).
  const Case cases[] = {
      {C::Label14, 0, 500, "custom.wav", 4, 0},    {C::Label15, 0, 600, "custom.wav", 8, 100},
      {C::Label16, 4, 500, "custom.wav", 2, 0},    {C::Label18, 0, 500, "custom.wav", 3, 0},
      {C::Label20, 0, 501, "custom.wav", 5, 1},    {C::Label17, 4, 100, "custom.wav", 0, 0},
      {C::Label14, 0, 499, "no.wav", 0, 499},      {C::Label17, 0, 499, "no.wav", 0, 499},
      {C::Label14, 4, 5000, "no.wav", 4, 5000},    {C::Label17, 3, 99, "no.wav", 3, 99},
  };
  for (const Case& c : cases) {
    PanelDriver f;
    ASSERT_TRUE(f.Click(C::ex_b));
    f.P().ForceType = c.held;
    f.P().Ark = c.ark;
    // The opener made a sound of its own, which has to go before the exact sound list is compared.
    f.io.Clear();
    ASSERT_TRUE(f.Click(c.label)) << f[c.label].name;
    EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{0, c.sound}})) << f[c.label].name;
    EXPECT_EQ(f.P().ForceType, c.forceAfter) << f[c.label].name;
    EXPECT_EQ(f.P().Ark, c.arkAfter) << f[c.label].name;
  }
}

TEST(ForcePanel, With499ArkOnlyNomalIsBought) {
  PanelDriver f;
  ASSERT_TRUE(f.Click(C::ex_b));
  f.P().ForceType = 4;
  f.P().Ark = 499;
  // None of the five clicks may change the type or take Ark. Label14 would be refused even with
  // enough Ark, since type 4 is held.
  for (C::Id id : {C::Label14, C::Label15, C::Label16, C::Label18, C::Label20}) f.Click(id);
  EXPECT_EQ(f.P().ForceType, 4);
  f.Click(C::Label17);
  EXPECT_EQ(f.P().ForceType, 0);
  EXPECT_EQ(f.P().Ark, 399);
}

// Each purchase label's own mouse-down handler buys its type at its price, whatever the panel.
TEST(ForcePanel, EachLabelsHandlerBuysItsTypeAtItsPrice) {
  struct Case {
    // The handlers are called directly, without a click, so neither an open panel nor a visible
    // label is needed.
    void (*handler)(Game&);
    int32_t type, price;
  };
  const Case forces[] = {{Label14MouseDown, 4, 500}, {Label15MouseDown, 8, 500},
                         {Label16MouseDown, 2, 500}, {Label18MouseDown, 3, 500},
                         {Label20MouseDown, 5, 500}, {Label17MouseDown, 0, 100}};
  for (const Case& c : forces) {
    PanelDriver f;
    // Buying the held type is refused, so each row starts from another one: type 4 from 8 and the
    // rest from 4.
    f.P().ForceType = c.type == 4 ? 8 : 4;
    f.P().Ark = c.price;
    c.handler(f.g);
    EXPECT_EQ(f.P().ForceType, c.type) << c.type;
    EXPECT_EQ(f.P().Ark, 0) << c.type;
    EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{0, "custom.wav"}})) << c.type;
  }
  const Case devices[] = {
      {Label21MouseDown, 1, 10000}, {Label22MouseDown, 2, 10000}, {Label24MouseDown, 3, 10000}};
  for (const Case& c : devices) {
    PanelDriver f;
    // The 7 left over shows that the price is subtracted and the Ark not simply set to 0. Devices
    // are bought without a sound, unlike force types.
    f.P().Ark = c.price + 7;
    c.handler(f.g);
    EXPECT_EQ(f.P().Device, c.type) << c.type;
    EXPECT_EQ(f.P().Ark, 7) << c.type;
    EXPECT_TRUE(f.io.sounds.empty()) << c.type;
  }
}

TEST(DevicePanel, DevicesAndSpeedDown) {
  struct Case {
    C::Id label;
    int32_t ark, speed, shotSpeed;
    bool refused;
    int32_t device, speedAfter, shotAfter;
  };
  // Everything here costs 10000. Label25 takes one off Speed and ShotSpeed, neither going below 5:
  // 5 and 7 become 5 and 6. At 5 and 5 the price is still paid. A device already held can be
  // bought again, as the Label22 row does with device 2.
  const Case cases[] = {
      {C::Label21, 10000, 8, 8, false, 1, 8, 8},  {C::Label22, 20000, 8, 8, false, 2, 8, 8},
      {C::Label24, 10000, 8, 8, false, 3, 8, 8},  {C::Label21, 9999, 8, 8, true, 2, 8, 8},
      {C::Label25, 10000, 5, 7, false, 2, 5, 6},  {C::Label25, 10000, 5, 5, false, 2, 5, 5},
      {C::Label25, 10000, 20, 25, false, 2, 19, 24}, {C::Label25, 9999, 9, 9, true, 2, 9, 9},
  };
  for (const Case& c : cases) {
    PanelDriver f;
    ASSERT_TRUE(f.Click(C::ex_b2));
    f.P().Device = 2;
    f.P().Ark = c.ark;
    f.P().Speed = c.speed;
    f.P().ShotSpeed = c.shotSpeed;
    f.io.Clear();
    ASSERT_TRUE(f.Click(c.label)) << f[c.label].name;
    // An accepted purchase is silent here, so the expected list is empty; a refusal gives exactly
    // one no.wav.
    EXPECT_EQ(f.io.sounds,
              (c.refused ? std::vector<Sound>{{0, "no.wav"}} : std::vector<Sound>{}))
        << f[c.label].name;
    EXPECT_EQ(f.P().Ark, c.refused ? c.ark : c.ark - 10000) << f[c.label].name;
    EXPECT_EQ(f.P().Device, c.device) << f[c.label].name;
    EXPECT_EQ(f.P().Speed, c.speedAfter) << f[c.label].name;
    EXPECT_EQ(f.P().ShotSpeed, c.shotAfter) << f[c.label].name;
  }
}

TEST(Panels, OpenersBackAndVisibilityWithTheShop) {
  PanelDriver f;
  f[C::start_box3].y = 0;  // the opener puts it back in place
  ASSERT_TRUE(f.Click(C::ex_b));
  EXPECT_TRUE(f.Shown(C::start_box3));
  EXPECT_EQ((std::array{f[C::start_box3].x, f[C::start_box3].y}), (std::array{0, 280}));
  // The open panel covers the other opener, the item labels and the shop's BACK.
  for (C::Id id : {C::ex_b2, C::custom_l1, C::custom_l8, C::Label13})
    EXPECT_FALSE(f.Click(id)) << f[id].name;
  ASSERT_TRUE(f.Click(C::Label7));
  EXPECT_FALSE(f.Shown(C::start_box3));
  // The opener gives 1.wav and BACK gives no.wav, the same file as a refusal. The four covered
  // clicks added nothing.
  EXPECT_EQ(f.io.sounds, (std::vector<Sound>{{0, "1.wav"}, {0, "no.wav"}}));
  // The run start hides the shop with a panel open; the panel shows again with the shop.
  ASSERT_TRUE(f.Click(C::ex_b2));
  f.Press(VK_RETURN);
  // Shown also depends on the panels around a component, while visible is its own flag. Hiding the
  // shop therefore hides the panel without closing it.
  EXPECT_FALSE(f.Shown(C::start_box4));
  EXPECT_TRUE(f[C::start_box4].visible);
  ReturnToTitle(f.g);
  ASSERT_TRUE(f.Click(C::Label12));
  EXPECT_TRUE(f.Shown(C::start_box4));
  ASSERT_TRUE(f.Click(C::Label23));
  EXPECT_FALSE(f.Shown(C::start_box4));
}

TEST(Panels, BothOpenShowTheDevicesOverTheForceTypesAndOneBackClosesBoth) {
  PanelDriver f;
  // An open panel covers the other opener, so clicks could not open both; the handlers are called
  // directly instead.
  ex_bMouseDown(f.g);
  ex_b2MouseDown(f.g);
  int cx = 0, cy = 0;
  // ClientPos gives the label's corner in the window, and the 5 added each way puts the click
  // inside the label.
  f.g.ui.ClientPos(C::Label21, cx, cy);
  EXPECT_EQ(f.ClickAt(cx + 5, cy + 5), C::Label21);  // where Label14 lies too
  f.g.ui.ClientPos(C::Label23, cx, cy);
  EXPECT_EQ(f.ClickAt(cx + 5, cy + 5), C::Label23);
  EXPECT_FALSE(f.Shown(C::start_box3));
  EXPECT_FALSE(f.Shown(C::start_box4));
}

}  // namespace
