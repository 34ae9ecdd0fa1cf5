#pragma once

#include "LayoutSettings.h"

class QWidget;

namespace tpconf {

// Moves the window to the position held in the layout settings at these indices. A saved
// position is used as it is, partly off screen included; only a window that would lie
// wholly outside every screen, where the user could never reach it, is brought back onto
// the primary screen.
void PlaceWindow(QWidget* window, const LayoutSettings& settings, int leftIndex, int topIndex);

// Brings a window that lies wholly outside every screen back onto the primary screen.
void KeepReachable(QWidget* window);

} // namespace tpconf
