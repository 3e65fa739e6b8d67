// The names of the window's components, in the z-order of the window design (later covers
// earlier). The design table in form_design.cpp gives each its kind, parent, bounds and look.
#pragma once

namespace C {
enum Id : int {
  // The form itself.
  cg, Shape2, moji_l, Label9, Shape6, state_l, lv_l2, lv_l, combo_l2, combo_l, Shape1,
  lv_bonus_l, lv_bonus_l2, Label6, Label8, state_l2, bak, bak2, title_bak1, title_bak2,
  title_bak3, title_bak4,
  // The title panel and its children.
  start_box, title_cg, title_cg2, Label1, Label2, Label3, Label12, extra_b, Label4, Label10,
  Label19, mes_l, title_cg3, score_l,
  // The shop panel and its children.
  start_box2, Label11, cat_l, cat1, cat_l2, custom_l1, custom_l2, custom_l7, custom_l8, ex_b2,
  custom_l3, custom_l4, custom_l6, custom_l10, custom_l5, custom_l12, ex_b, Label13,
  // The force-type panel.
  start_box3, Label14, Label15, Label16, Label18, Label20, Label17, Label7,
  // The device panel.
  start_box4, Label21, Label22, Label24, Label25, Label23,
  kCount
};
}  // namespace C
