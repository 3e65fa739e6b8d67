// Placeholder until this wing is built: links, does nothing.
#include "frontend/shop.h"

void Timer2Timer(Game&) {}
