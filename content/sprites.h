// Sprite pictures: every enemy kind, the capsules, the ship and its afterimage colours.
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
bool WriteSprites(const std::string& cgDir, std::vector<SheetPicture>& sheet);
