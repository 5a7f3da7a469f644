#include "TStyleCyphers2.h"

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

void TStyleCyphers2::draw(gcn::Graphics*)
{
    TControlCyphers2::draw();
}
