// Keyboard controls and the ship's movement.
#pragma once
#include <string_view>

#include "core/game.h"

// Virtual-key codes.
constexpr int VK_RETURN = 13, VK_SPACE = 32, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
              VK_DOWN = 40, VK_C = 67, VK_X = 88, VK_Y = 89, VK_Z = 90;
// The keys of play, from the form's key-down (keyboard auto-repeat included) once the keys of
// the menus have had their turn.
void ShipKeyDown(Game& g, int key);
// Every key-up event of the form.
void FormKeyUp(Game& g, int key);
void MoveShip(Game& g);  // block 8

// The play field and the message label take mouse events but ignore them.
void cgMouseDown(Game& g);
void cgMouseMove(Game& g);
void cgMouseUp(Game& g);
void Label9MouseMove(Game& g);
