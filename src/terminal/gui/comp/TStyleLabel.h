#pragma once
// The text label of every screen: a caption given by message id and default
// text, drawn as text in the widget's font (trimmed, optionally upper-cased,
// shadowed and word-wrapped) or as the caption image of the message. The
// caption is rendered once into a texture when something changed; every
// frame only copies scaled parts of it into the lines' places.
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "guisan.hpp"
#include "SDLTrueTypeFont.h"

class TLangMessages;

void ltrim(std::string& text);
void rtrim(std::string& text);
void trim(std::string& text);

class TStyleLabel : public gcn::Label {
public:
    enum ResizeMode {
        NONE = 0,
        RESIZE_UP = 1,
        RESIZE_DOWN = 2,
        RESIZE_ANY = 3,
        RESIZE_UP_UNIFORM = 4,
        RESIZE_DOWN_UNIFORM = 5,
        RESIZE_ANY_UNIFORM = 6,
        AUTOSIZE = 7
    };

    TStyleLabel(const std::string& caption, const gcn::Color& textColor);
    ~TStyleLabel() override;

    void draw(gcn::Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleLabel); }
    // Message id below 1: the text itself; otherwise the catalogue's text
    // with the given one as default.
    virtual void setCaption(const std::string& text, int messageId);
    virtual void setCaption(gcn::Image* image);
    virtual void setVerticalAlignment(unsigned int alignment) { mVerticalAlignment = alignment; }
    virtual unsigned int getVerticalAlignment() const { return mVerticalAlignment; }
    using gcn::Label::setCaption;

    void setResizeMode(ResizeMode mode) { mResizeMode[0] = mResizeMode[1] = mode; }
    void setResizeMode(ResizeMode horizontal, ResizeMode vertical)
    {
        mResizeMode[0] = horizontal;
        mResizeMode[1] = vertical;
    }
    void setWrap(bool wrap) { bWrapAround = wrap; }
    void setForegroundColor(const gcn::Color& color);
    void setShadow(bool enable, int offset, const gcn::Color& color);
    void setForceUpperCase(bool upper);
    void useFullLineHeight(bool full);
    void forceRedraw() { mForceRedraw = true; }
    void setRotation(double degrees) { mRotationDeg = degrees; }
    // The destination of one line; last word -1 means the caption's last word.
    void getTextBounds(gcn::Rectangle& out, int line, int lines, int firstWord, int lastWord);

    int TextWidth() const { return textW; }
    int TextHeight() const { return textH; }
    int MessageId() const { return LocalMessageId; }
    const std::vector<std::pair<gcn::Rectangle, gcn::Rectangle>>& DrawMap() const { return CachedDrawMap; }

    gcn::Image* ImageInsteadOfText = nullptr;
    int drawImgXOfset = 0;
    int drawImgYOfset = 0;
    int LanguageID = -1;
    int Tag = 0;

    static TLangMessages* pLangMessages;

protected:
    void Redraw(gcn::Graphics* graphics);
    void ReleaseCache();

    std::vector<gcn::Rectangle> CachedWordBounds;
    std::vector<std::pair<gcn::Rectangle, gcn::Rectangle>> CachedDrawMap;
    gcn::Image* CachedText = nullptr;
    gcn::Image* CachedShadow = nullptr;
    unsigned int mVerticalAlignment = 4;
    bool bForceUpperCase = false;
    bool bUseFullLineHeight = true;
    int textW = 0;
    int textH = 0;
    double mRotationDeg = 0;
    ResizeMode mResizeMode[2] = {NONE, NONE};
    bool mForceRedraw = false;
    bool mEnableShadow = false;
    int mShadowOffset = 0;
    gcn::Color mShadowColor = gcn::Color(0, 0, 0, 255);
    bool bWrapAround = false;
    int LocalMessageId = 0;
    bool mDirectImage = false;
    // The caption the cached text was rendered from.
    std::string mRenderedCaption;
};
