#pragma once
// The one player panel of the station's style, made by the GUI module.
class TPanelBase;
class TStyleContainer;

// The panel of the flavour as a child of parent, at (0, 0) and screen
// size; null when it cannot be made.
TPanelBase* CreatePlayerPanel(int flavour, TStyleContainer* parent, int w, int h);
