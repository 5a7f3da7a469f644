#pragma once
// A veil over the whole screen under a question that holds the player (the
// cash-out question): what lies under it shows dimmed whole, not cut in
// parts by the question's edge.
#include "terminal/gui/panel/TPanelBase.h"

class TScreenVeil : public TPanelBase {
public:
    TScreenVeil(gcn::Container* parent, int width, int height);

    void draw(gcn::Graphics* graphics) override;

    // How much of the screen's light it takes away (of 255).
    static constexpr int kDim = 170;
};
