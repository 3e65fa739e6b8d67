// Shared test fixtures live in headers; this keeps the support library non-empty.
#include "support/test_game.h"
