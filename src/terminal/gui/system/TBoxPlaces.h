#pragma once
// Where the system GUI's message box and hopper status box stand in a style,
// for the GUI and for the art tool that paints their pictures to fit.

struct BoxPlace {
    int x, y, w, h, topOffset;
    bool hopperPicture; // the hopper box on "HopperPanel.png" in an 18-point font
    int hx, hy, hw, hh;
};

BoxPlace BoxPlaceOf(int flavour, int screenW);
