#pragma once
// A digit-image number display in the widget tree: a digit display that is
// also a skinned container. It draws itself straight with the renderer.
#include <SDL2/SDL.h>

#include <string>

#include "TStyleContainer.h"
#include "components/TControlCyphers2.h"

class TStyleCyphers2 : public TControlCyphers2, public TStyleContainer {
public:
    TStyleCyphers2(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int width, int height, int positions,
                   const std::string& digitFile, const std::string& dotFile, const std::string& commaFile,
                   const std::string& name);
    ~TStyleCyphers2() override = default;

    void drawLogic(gcn::Graphics* graphics) override;
    void draw(gcn::Graphics* graphics) override;
    using TControlCyphers2::draw;
    using TControlCyphers2::drawLogic;
    // The digits move in drawLogic, which runs before the look is folded.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleCyphers2); }
    // The display shows numbers only: no caption.
    void setCaption(const std::string&) {}
    std::string getCaption() const { return std::string(); }
};
