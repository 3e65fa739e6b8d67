// Sprite pictures: every enemy kind, the capsules, the ship and its afterimage colours, the icon.
#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"

struct SheetPicture {
  std::string name;
  Canvas picture;
};

int SpritePixels(int slot);  // width and height of cg/e<slot>.bmp
Canvas EnemySprite(int slot);
Canvas ExtraPopcornSprite();  // cg/ea.bmp
Canvas ShipSprite(bool fast);  // cg/my.bmp, cg/my2.bmp
// The game's icon, size × size: the ship on a round night sky; black outside is transparent.
Canvas IconPicture(int size);
bool WriteSprites(const std::string& cgDir, std::vector<SheetPicture>& sheet);
// cg/icon.bmp for the window, and icons/hicolor/<n>x<n>/apps/vorman2.png for the desktop.
bool WriteIcons(const std::string& root, const std::string& cgDir);
