// The larger pictures: the title strip in two moods, the story's two speakers, the title
// emblem and the shop's cat.
#pragma once
#include <string>
#include <vector>

#include "content/sprites.h"

Canvas TitlePicture(int frame, bool rain);  // frame 0 … 3; 189 × 453
Canvas SpeakerPicture(bool rain);           // red.jpg, rain.jpg; 200 × 150
Canvas EmblemPicture();                     // 150 × 200
Canvas ShopCatPicture();                    // 30 × 30 pixel art
bool WritePictures(const std::string& cgDir, std::vector<SheetPicture>& sheet);
