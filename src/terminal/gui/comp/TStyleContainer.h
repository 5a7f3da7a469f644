#pragma once
// The skinned container every panel and most composite widgets derive from:
// it draws an optional background image or colour behind its children, and
// it turns a hardware button press (a key whose value is X * 65536 + Y) into
// the button's action id, handed at once to its own action handler. A
// touched button sends its own name as action id, so a panel handles both in
// one `action`.
#include <typeinfo>

#include "guisan.hpp"
#include "SDLTrueTypeFont.h"

#include "TActionElement.h"
#include "TKeyPositions.h"

class TStyleContainer : public gcn::Container, public gcn::ActionListener, public gcn::KeyListener {
public:
    // Adds itself to the parent at (x, y) when one is given; a null font
    // means the toolkit's global font.
    TStyleContainer(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* font = nullptr);
    ~TStyleContainer() override;

    void SetBackgroundImage(gcn::Image* image);
    void SetBackgroundImage(gcn::Image* image, const gcn::Rectangle& source);
    void SetBackgroundImage(gcn::Image* image, int offsetX, int offsetY);
    void SetBackgroundImageSourceRect(const gcn::Rectangle& rect) { BackgroundImageSrc = rect; }
    void SetBackgroundImageDestRect(const gcn::Rectangle& rect) { BackgroundImageDest = rect; }
    void SetBackgroundImageOffset(int x, int y);
    void SetBackgroundImageResize(bool resize) { bBackgroundImageResize = resize; }
    bool IsBackgroundImageResizable() const { return bBackgroundImageResize; }
    const gcn::Rectangle& BackgroundImageSourceRect() const { return BackgroundImageSrc; }
    gcn::Image* getBackGroundImage() const { return BackgroundImage; }

    // The plain toolkit setters on every direct child, in child order.
    void SetChildrenEnabled(bool enabled);
    void SetChildrenFocusable(bool focusable);
    void SetChildrenTabInEnabled(bool enabled);
    void SetChildrenVisible(bool visible);

    void SetTag(int tag) { Tag = tag; }
    int GetTag() const { return Tag; }

    void draw(gcn::Graphics* graphics) override;
    void drawBorder(gcn::Graphics*) override {}
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleContainer); }
    // Receives touched-button and hardware-button ids alike.
    void action(const gcn::ActionEvent&) override {}
    // Translates hardware buttons; never consumes the key, so each styled
    // container on the way to the top translates the same press again.
    void keyPressed(gcn::KeyEvent& keyEvent) override;

    // 0xFF00FF: no background colour is filled.
    static const gcn::Color NoBackground;

protected:
    bool bBackgroundImageResize;
    gcn::Rectangle BackgroundImageSrc;
    gcn::Rectangle BackgroundImageDest;
    gcn::Image* BackgroundImage;
    int Tag;
};
