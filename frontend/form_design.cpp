// The window design table: every component of the form, the title panel, the shop panel and
// its force-type and device panels, with its bounds, look and design-time caption.
#include "frontend/form_design.h"

#include <array>

namespace {

using K = CompKind;
using L = Look;
// Component ids count up from 0, so -1 cannot be mistaken for a panel.
constexpr int kForm = -1;
// The parents nest: the title panel sits on the form, the shop on the title, and the force-type
// and device panels on the shop. A row's x and y count from its parent's corner.
constexpr int kTitle = C::start_box, kShop = C::start_box2, kForce = C::start_box3,
              kDevice = C::start_box4;

// The array takes its size from the rows, which lets the checks below catch one left out. Rows of
// size 0 by 0, Label1 and Label11, rely on a look that sets autoSize. Panels and labels with
// visible false wait for other code to show them, as OpenPanel does for start_box3 and start_box4.
// Those two share the bounds 0, 280, 465, 149 and end exactly at the shop's foot: 280 + 149 = 429.
constexpr std::array kDesign = {
    // The form: play field, bottom strip and the two status boxes.
    DesignRow{C::cg, "cg", K::Image, kForm, 0, 0, 300, 400, L::Plain, true, ""},
    DesignRow{C::Shape2, "Shape2", K::Shape, kForm, 0, 401, 301, 45, L::Frame, true, ""},
    DesignRow{C::moji_l, "moji_l", K::Label, kForm, 4, 405, 293, 37, L::Moji, true, ""},
    DesignRow{C::Label9, "Label9", K::Label, kForm, 12, 416, 277, 17, L::Decor, true,
              "**==-**=:-::-/-::;:()+*)(*-:]:]0::0]:-:0-]::--:--:/"},
    DesignRow{C::Shape6, "Shape6", K::Shape, kForm, 304, 4, 173, 289, L::Frame, true, ""},
    DesignRow{C::state_l, "state_l", K::Label, kForm, 312, 12, 157, 185, L::Status, true, ""},
    DesignRow{C::lv_l2, "lv_l2", K::Label, kForm, 312, 204, 157, 25, L::Status, true, ""},
    DesignRow{C::lv_l, "lv_l", K::Gauge, kForm, 316, 232, 149, 9, L::GaugeRed, true, ""},
    DesignRow{C::combo_l2, "combo_l2", K::Label, kForm, 312, 244, 149, 25, L::Status, true, ""},
    DesignRow{C::combo_l, "combo_l", K::Gauge, kForm, 316, 272, 149, 9, L::GaugeRed, true, ""},
    DesignRow{C::Shape1, "Shape1", K::Shape, kForm, 304, 296, 173, 149, L::Frame, true, ""},
    DesignRow{C::lv_bonus_l, "lv_bonus_l", K::Label, kForm, 312, 312, 149, 25, L::Status, true,
              ""},
    DesignRow{C::lv_bonus_l2, "lv_bonus_l2", K::Gauge, kForm, 316, 340, 149, 9, L::GaugeFuchsia,
              true, ""},
    DesignRow{C::Label6, "Label6", K::Label, kForm, 316, 376, 145, 17, L::Decor, true,
              "/:/:-/:-:/-:/-::/-/::/:-/"},
    DesignRow{C::Label8, "Label8", K::Label, kForm, 316, 396, 145, 17, L::Decor, true,
              "**==-**=:-::-/-:/-/;;;;;;;:0"},
    DesignRow{C::state_l2, "state_l2", K::Label, kForm, 316, 416, 145, 17, L::Status, true, ""},
    DesignRow{C::bak, "bak", K::Image, kForm, 0, 0, 300, 400, L::Plain, false, ""},
    DesignRow{C::bak2, "bak2", K::Image, kForm, 0, 0, 300, 400, L::Plain, false, ""},
    DesignRow{C::title_bak1, "title_bak1", K::Image, kForm, 0, 0, 189, 453, L::Plain, false, ""},
    DesignRow{C::title_bak2, "title_bak2", K::Image, kForm, 0, 0, 189, 453, L::Plain, false, ""},
    DesignRow{C::title_bak3, "title_bak3", K::Image, kForm, 0, 0, 189, 453, L::Plain, false, ""},
    DesignRow{C::title_bak4, "title_bak4", K::Image, kForm, 0, 0, 189, 453, L::Plain, false, ""},

    // The title panel.
    DesignRow{C::start_box, "start_box", K::Panel, kForm, 0, 0, 481, 453, L::BlackPanel, true,
              ""},
    DesignRow{C::title_cg, "title_cg", K::Image, kTitle, -20, 0, 189, 453, L::Plain, true, ""},
    DesignRow{C::title_cg2, "title_cg2", K::Image, kTitle, 160, 84, 150, 200, L::Plain, true, ""},
    DesignRow{C::Label1, "Label1", K::Label, kTitle, 192, 16, 0, 0, L::TitleSmall, true,
              "Quorvane"},
    DesignRow{C::Label2, "Label2", K::Label, kTitle, 140, 32, 277, 33, L::TitleBig, true,
              "ヴォルマンⅡ"},
    DesignRow{C::Label3, "Label3", K::Label, kTitle, 96, 316, 93, 33, L::Menu, true, "START"},
    DesignRow{C::Label12, "Label12", K::Label, kTitle, 192, 316, 97, 33, L::Menu, true, "CUSTOM"},
    DesignRow{C::extra_b, "extra_b", K::Label, kTitle, 292, 316, 89, 33, L::Menu, false, "EXTRA"},
    DesignRow{C::Label4, "Label4", K::Label, kTitle, 96, 352, 93, 33, L::MenuWrap, true,
              "MESSAGE"},
    DesignRow{C::Label10, "Label10", K::Label, kTitle, 192, 352, 97, 33, L::Menu, true,
              "ｽｺｱ初期化"},
    DesignRow{C::Label19, "Label19", K::Label, kTitle, 292, 352, 89, 33, L::Menu, true,
              "全初期化"},
    DesignRow{C::mes_l, "mes_l", K::Label, kTitle, 44, 256, 389, 53, L::StoryText, true, ""},
    DesignRow{C::title_cg3, "title_cg3", K::Image, kTitle, 132, 108, 200, 150, L::Plain, false,
              ""},
    DesignRow{C::score_l, "score_l", K::Label, kTitle, 0, 396, 481, 53, L::StoryText, true, ""},

    // The shop panel.
    DesignRow{C::start_box2, "start_box2", K::Panel, kTitle, 12, 11, 465, 429, L::ShopPanel,
              false, ""},
    DesignRow{C::Label11, "Label11", K::Label, kShop, 4, 4, 0, 0, L::ShopTitle, true,
              "VORMANT CUSTOM EQUIP"},
    DesignRow{C::cat_l, "cat_l", K::Label, kShop, 24, 24, 421, 217, L::CatStatus, true, ""},
    DesignRow{C::cat1, "cat1", K::Image, kShop, 388, 208, 64, 64, L::Stretch, true, ""},
    DesignRow{C::cat_l2, "cat_l2", K::Label, kShop, 24, 244, 257, 29, L::CatArk, true, ""},
    DesignRow{C::custom_l1, "custom_l1", K::Label, kShop, 7, 280, 150, 25, L::Item, true,
              "弾スピードUP(1000ark)"},
    DesignRow{C::custom_l2, "custom_l2", K::Label, kShop, 7, 308, 150, 25, L::Item, true,
              "スピードUP(1000ark)"},
    DesignRow{C::custom_l7, "custom_l7", K::Label, kShop, 7, 336, 150, 25, L::Item, true,
              "コンボ猶予UP(1000ark)"},
    DesignRow{C::custom_l8, "custom_l8", K::Label, kShop, 7, 364, 150, 25, L::Item, true,
              "安定性UP(1000ark)"},
    DesignRow{C::ex_b2, "ex_b2", K::Label, kShop, 7, 392, 150, 25, L::Item, false, "オプション"},
    DesignRow{C::custom_l3, "custom_l3", K::Label, kShop, 159, 280, 150, 25, L::Item, true,
              "最大HPUP(1000ark)"},
    DesignRow{C::custom_l4, "custom_l4", K::Label, kShop, 159, 308, 150, 25, L::Item, true,
              "最大MPUP(1000ark)"},
    DesignRow{C::custom_l6, "custom_l6", K::Label, kShop, 159, 336, 150, 25, L::Item, true,
              "LVUP速度UP(1000ark)"},
    DesignRow{C::custom_l10, "custom_l10", K::Label, kShop, 159, 364, 150, 25, L::Item, true,
              "倍率UP(1000ark)"},
    DesignRow{C::custom_l5, "custom_l5", K::Label, kShop, 311, 280, 150, 25, L::Item, true,
              "ボムUP(1000ark)"},
    DesignRow{C::custom_l12, "custom_l12", K::Label, kShop, 311, 308, 150, 25, L::Item, true,
              "バリア時間UP(1000ark)"},
    DesignRow{C::ex_b, "ex_b", K::Label, kShop, 311, 336, 150, 25, L::Item, false, "Ｅ Ｘ"},
    DesignRow{C::Label13, "Label13", K::Label, kShop, 320, 384, 138, 33, L::ItemBack, true,
              "BACK"},

    // The force-type panel.
    DesignRow{C::start_box3, "start_box3", K::Panel, kShop, 0, 280, 465, 149, L::SubPanel, false,
              ""},
    DesignRow{C::Label14, "Label14", K::Label, kForce, 3, 4, 458, 21, L::Item, true,
              "VICTORY FORCE(敵破壊不可,倍率x5up) 500Ark"},
    DesignRow{C::Label15, "Label15", K::Label, kForce, 3, 28, 458, 21, L::Item, true,
              "ZORBEL FORCE(敵炸裂,HP+3,ｺﾝﾎﾞ猶予+50) 500Ark"},
    DesignRow{C::Label16, "Label16", K::Label, kForce, 3, 52, 458, 21, L::Item, true,
              "D.MOSK FORCE(ボム使用不可,分身) 500Ark"},
    DesignRow{C::Label18, "Label18", K::Label, kForce, 3, 76, 458, 21, L::Item, true,
              "HELP FORCE(バリア不可,弾吸収,LVUP速度+1,HP+1) 500Ark"},
    DesignRow{C::Label20, "Label20", K::Label, kForce, 3, 100, 458, 21, L::Item, true,
              "SEACRET BUTY FORCE(倍率可変 HP+2 ボム+2) 500Ark"},
    DesignRow{C::Label17, "Label17", K::Label, kForce, 3, 124, 350, 21, L::Item, true,
              "NOMAL 100 Ark"},
    DesignRow{C::Label7, "Label7", K::Label, kForce, 356, 124, 105, 21, L::ItemBack, true,
              "BACK"},

    // The device panel.
    DesignRow{C::start_box4, "start_box4", K::Panel, kShop, 0, 280, 465, 149, L::SubPanel, false,
              ""},
    DesignRow{C::Label21, "Label21", K::Label, kDevice, 3, 4, 298, 25, L::Item, true,
              "吸着装置(スピリット吸着)10000ark"},
    DesignRow{C::Label22, "Label22", K::Label, kDevice, 3, 32, 298, 25, L::Item, true,
              "LB装置(LB猶予+30)10000ark"},
    DesignRow{C::Label24, "Label24", K::Label, kDevice, 3, 60, 298, 25, L::Item, true,
              "対金光線ﾊﾞﾘｱ装置 10000ark"},
    DesignRow{C::Label25, "Label25", K::Label, kDevice, 3, 120, 298, 25, L::Item, true,
              "自機＆弾ｽﾋﾟｰﾄﾞ減(10000ark)"},
    DesignRow{C::Label23, "Label23", K::Label, kDevice, 356, 124, 105, 21, L::ItemBack, true,
              "BACK"},
};
// Together with the order check this proves that every id has exactly one row, so BuildForm leaves
// no slot of the form unfilled.
static_assert(kDesign.size() == C::kCount, "one design row per component");

// Runs at compile time and compares each row's id with its index: the first row must hold id 0,
// the next id 1, and so on. Two rows swapped by mistake fail at the earlier of them.
constexpr bool InIdOrder() {
  for (size_t i = 0; i < kDesign.size(); ++i)
    if (kDesign[i].id != static_cast<C::Id>(i)) return false;
  return true;
}
// To move a component in the z-order, change its place in C::Id and in the table together;
// changing one alone stops the build.
static_assert(InIdOrder(), "design rows follow the z-order of C::Id");

// Colours keep red in the lowest byte and blue in the highest, the Windows order, so 0x0000FF is
// red and not blue. The dark fills below, such as 0x000020, are therefore dark reds.
constexpr Color kRed = 0x0000FF, kWhite = 0xFFFFFF;
// The face name uses full-width letters, as the Japanese font is named in Windows, and has to
// match exactly. The font is fixed-pitch, so columns of text line up.
constexpr const char* kGothic = "ＭＳ ゴシック";

// Leaves the face alone, so a look may set kGothic before or after this call; looks that set no
// face keep the component's default.
void Text(Component& c, int px, uint8_t style, Color color) {
  c.font.height = px;
  c.font.style = style;
  c.font.color = color;
}

}  // namespace

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep it without copying the rows.
std::span<const DesignRow> WindowDesign() { return kDesign; }

// Sets just the properties a look needs and resets nothing, so it expects a fresh Component, as
// BuildForm gives it. Applied over an earlier look, it would leave the old settings mixed in:
// Plain after Menu would change nothing. Bounds, caption and visibility belong to the row and are
// not touched here. The switch has no default, so a compiler that checks enum switches can point
// out a new look without a case.
void ApplyLook(Component& c, Look look) {
  // The style is a set of bits, so joining the two gives text that is bold and italic at once.
  constexpr uint8_t kBI = fsBold | fsItalic;
  switch (look) {
    case L::Plain:
      break;
    case L::Frame:
      c.color = 0x000020;
      c.penColor = 0x0000B5;
      c.penWidth = 3;
      c.rounded = true;
      break;
    // Word wrap lets a long message run on inside moji_l: three lines of 12 px take 36 of its 37
    // px of height.
    case L::Moji:
      c.transparent = true;
      c.font.face = kGothic;
      Text(c, 12, fsBold, kWhite);
      c.wordWrap = true;
      break;
    case L::Decor:
      c.color = 0x000020;
      Text(c, 12, fsBold, kRed);
      break;
    case L::Status:
      c.color = 0x000020;
      Text(c, 12, fsBold, kWhite);
      break;
    // No maxValue is set here, because the range can depend on the run: StartRun gives combo_l its
    // own from ComboGraceValue.
    case L::GaugeRed:
      c.foreColor = kRed;
      c.backColor = 0x000066;
      break;
    case L::GaugeFuchsia:  // the LV BONUS gauge: full at 150 from the start
      c.foreColor = 0xFF00FF;
      c.backColor = 0x000066;
      c.maxValue = 150;
      break;
    case L::BlackPanel:
      c.color = 0x000000;
      break;
    // The size comes from the caption: Label1's row gives 0 by 0, and without autoSize the text
    // would have no room.
    case L::TitleSmall:
      c.transparent = true;
      c.autoSize = true;
      Text(c, 12, fsNone, kRed);
      break;
    case L::TitleBig:
      c.transparent = true;
      Text(c, 33, kBI, kRed);
      break;
    // The two menu looks differ only in word wrap, which the comparison below turns on for
    // MenuWrap and off for Menu.
    case L::Menu:
    case L::MenuWrap:
      c.color = 0x00001C;
      Text(c, 16, kBI, kRed);
      c.align = Align::Center;
      c.vcenter = true;
      c.wordWrap = look == L::MenuWrap;
      break;
    case L::StoryText:
      c.transparent = true;
      Text(c, 15, fsItalic, kRed);
      c.align = Align::Center;
      c.wordWrap = true;
      break;
    // Fits the picture to the row's bounds, so cat1 fills its 64 by 64 box whatever size the
    // loaded file has.
    case L::Stretch:
      c.stretch = true;
      break;
    // The fills get brighter towards the front: the red byte is 77 here and 151 in SubPanel, so an
    // opened sub-panel stands out from the shop, while the items on both stay dark at 28.
    case L::ShopPanel:
      c.color = 0x00004D;
      break;
    // Needs autoSize for the same reason as TitleSmall: Label11's row is 0 by 0 too.
    case L::ShopTitle:
      c.transparent = true;
      c.autoSize = true;
      Text(c, 16, kBI, kRed);
      break;
    // One case serves both cat labels; only the text height differs, 13 px for the long status
    // block and 16 px for the single Ark line.
    case L::CatStatus:
    case L::CatArk:
      c.color = 0x00006C;
      c.font.face = kGothic;
      Text(c, look == L::CatStatus ? 13 : 16, kBI, kRed);
      break;
    // Shared so that BACK labels match the items around them in fill and centring and differ only
    // in height, 16 px against 13.
    case L::Item:
    case L::ItemBack:
      c.color = 0x00001C;
      Text(c, look == L::Item ? 13 : 16, kBI, kRed);
      c.align = Align::Center;
      c.vcenter = true;
      break;
    case L::SubPanel:
      c.color = 0x000097;
      break;
  }
}
