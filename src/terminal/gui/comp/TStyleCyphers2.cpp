/*
 * Joins a digit display and a skinned container in one widget: the tree's drawLogic and draw calls
 * go on to the digit display, and the toolkit's graphics object is not used.
 */
#include "TStyleCyphers2.h"

#include <algorithm>

#include "TWidgetSupport.h"

TStyleCyphers2::TStyleCyphers2(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int width, int height,
                               int positions, const std::string& digitFile, const std::string& dotFile,
                               const std::string& commaFile, const std::string& name)
    : TControlCyphers2(renderer, x, y, width, height, positions, digitFile, dotFile, commaFile, name),
      TStyleContainer(parent, x, y, width, height, nullptr)
{
}

void TStyleCyphers2::drawLogic(gcn::Graphics*)
{
    TControlCyphers2::drawLogic();
}

int TStyleCyphers2::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    // Both halves add to the hash, and the higher of their two reports is returned.
    return std::max(report, widgets::FoldComponentLook(*this, false, hash));
}

void TStyleCyphers2::draw(gcn::Graphics*)
{
    // The container's draw is not called, so its background and children are not painted.
    TControlCyphers2::draw();
}
