// The story screen: 26 pages turned by clicks on MESSAGE or the story text.
#pragma once
#include <string_view>

#include "core/game.h"

constexpr int kStoryPages = 26;
std::string_view StoryLine(int page);  // 1 .. 26; empty otherwise
void Label4MouseDown(Game& g);
