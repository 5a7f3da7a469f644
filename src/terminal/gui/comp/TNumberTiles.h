#pragma once
// The ball pictures of the win-number widgets: red, green and black in a
// normal and a large size, and the picture of an empty place. They belong
// to the image cache; the widgets never free them.
#include <string>

#include "guisan.hpp"

class TNumberTiles {
public:
    // Colour codes of a number.
    enum { COLOR_NONE = 0, COLOR_GREEN = 1, COLOR_BLACK = 2, COLOR_RED = 3 };

    // The colour code of a number: none outside 0..37 (37 is "00").
    static int ColorCode(int number);
    // "00" for 37, else the decimal number.
    static std::string NumberText(int number);

    void SetEmptyImage(gcn::Image* image) { EmptyImage = image; }
    void SetRedImage(gcn::Image* image) { RedImage = image; }
    void SetGrnImage(gcn::Image* image) { GrnImage = image; }
    void SetBlkImage(gcn::Image* image) { BlkImage = image; }
    void SetRedImageL(gcn::Image* image) { RedImageL = image; }
    void SetGrnImageL(gcn::Image* image) { GrnImageL = image; }
    void SetBlkImageL(gcn::Image* image) { BlkImageL = image; }

    // The picture of a number by its colour code (the empty picture for none
    // or a negative number), or null.
    gcn::Image* TileOf(int color, int number, bool large) const
    {
        if (color == COLOR_NONE || number < 0)
            return EmptyImage;
        switch (color) {
        case COLOR_GREEN: return large ? GrnImageL : GrnImage;
        case COLOR_BLACK: return large ? BlkImageL : BlkImage;
        default: return large ? RedImageL : RedImage;
        }
    }
    bool HasLargeTiles() const { return RedImageL != nullptr && GrnImageL != nullptr && BlkImageL != nullptr; }

    gcn::Image* EmptyImage = nullptr;
    gcn::Image* RedImage = nullptr;
    gcn::Image* GrnImage = nullptr;
    gcn::Image* BlkImage = nullptr;
    gcn::Image* RedImageL = nullptr;
    gcn::Image* GrnImageL = nullptr;
    gcn::Image* BlkImageL = nullptr;
};
