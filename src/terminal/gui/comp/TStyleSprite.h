#pragma once
// Bridges that put graphic components into the widget tree, so that a panel
// holds them like any other widget and draws them in its order: a sprite
// animation that is also a styled container, and a ticker that is also a
// plain widget. Neither takes input. Each has two positions and two visible
// flags, the widget's (layout, clipping) and the component's (where it draws).
#include <SDL2/SDL.h>

#include <string>

#include "TStyleContainer.h"
#include "components/TScrollingComponent.h"
#include "components/TSpriteAnimation.h"

class TStyleSprite : public TSpriteAnimation, public TStyleContainer {
public:
    TStyleSprite(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int width, int height,
                 const std::string& spriteFile, TAnimationMode mode, const std::string& name);
    ~TStyleSprite() override = default;

    // Both draw the animation only while the component is visible.
    void draw() override;
    void draw(gcn::Graphics* graphics) override;
    // The component's position only.
    void setX(int x) override { tavik_sdl2::TGuiComponent::setX(x); }
    void setY(int y) override { tavik_sdl2::TGuiComponent::setY(y); }
    virtual int16_t getX() { return tavik_sdl2::TGuiComponent::getX(); }
    virtual int16_t getY() { return tavik_sdl2::TGuiComponent::getY(); }
    using tavik_sdl2::TGuiComponent::isVisible;
    // The component's drawn state; moving while the shown animation moves.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleSprite); }
};

class TStyleScrollingComponent : public TScrollingComponent, public gcn::Widget {
public:
    // The parent is required: the widget is added to it at (x, y).
    TStyleScrollingComponent(gcn::Container* parent, SDL_Renderer* renderer, int x, int y, int width, int height,
                             const std::string& name);
    ~TStyleScrollingComponent() override = default;

    // Fades with the widget tree: the component's alpha times the drawing alpha.
    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    using TScrollingComponent::draw;
    using TScrollingComponent::drawLogic;
    bool IsVisible() const { return tavik_sdl2::TGuiComponent::isVisible(); }
    // The component's drawn state; moving while the shown row moves.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleScrollingComponent); }
};
