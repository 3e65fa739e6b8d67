// The contact sheet: every generated sprite and picture on one page, for looking at.
#pragma once
#include <string>
#include <vector>

#include "content/sprites.h"

Canvas ContactSheet(const std::vector<SheetPicture>& pictures);
