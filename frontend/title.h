// The title screen: animation strip, menu texts and the title's menu entries.
#pragma once
#include <string>
#include <string_view>

#include "core/game.h"

void TitleTick(Game& g);  // title part of Timer1
void MenuTexts(Game& g);  // menu texts part of Timer1

// The texts of the status lines, shared with the record file.
std::string_view ForceTypeText(int32_t forceType);
std::string_view CatTypeText(int32_t catType);
std::string_view DeviceText(int32_t device);
void AppendLevelRank(std::string& t, int32_t levelUpStep);  // "SSS (Rank19)"
void ScoreText(Game& g, std::string& t);      // score_l, into t
void CatStatusText(Game& g, std::string& t);  // cat_l, into t

// Menu entries of the title and the shop's BACK.
void Label12MouseDown(Game& g);  // CUSTOM: opens the shop
void Label13MouseDown(Game& g);  // BACK of the shop
void score_lMouseDown(Game& g);
