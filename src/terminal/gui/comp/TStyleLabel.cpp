/*
 * Shows a caption as a cached picture of its text, with optional shadow, word wrap, scaling,
 * alignment and rotation, or shows an image in place of the text. Setters only change fields and
 * mark the label for redrawing; the next draw calls Redraw, which renders the text once, measures
 * its words, splits them into lines and stores a source and destination rectangle for each line.
 * Later frames just copy those rectangles. getTextBounds does the placing and relies on the word
 * bounds and text height that Redraw has set.
 */
#include "TStyleLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MyUtilsUTF8.h"
#include "TLangMessages.h"
#include "TWidgetSupport.h"

namespace {
const char* const kBlanks = " \t\n\v\f\r";

bool IsNoBackground(const gcn::Color& color)
{
    return color == gcn::Color(0xFF00FF);
}
} // namespace

void ltrim(std::string& text)
{
    // A text of blanks only has no first other character and is erased whole.
    text.erase(0, text.find_first_not_of(kBlanks) == std::string::npos ? text.size() : text.find_first_not_of(kBlanks));
}

void rtrim(std::string& text)
{
    size_t last = text.find_last_not_of(kBlanks);
    // The character at last is kept: "ab  " has last 1 and is cut from position 2. With only
    // blanks everything goes.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void trim(std::string& text)
{
    ltrim(text);
    rtrim(text);
}

TLangMessages* TStyleLabel::pLangMessages = nullptr;

TStyleLabel::TStyleLabel(const std::string& caption, const gcn::Color& textColor) : gcn::Label(caption)
{
    // Without a toolkit GUI the rest of the setup is skipped, and the caption stays as given,
    // untrimmed.
    if (!widgets::HasGui())
        return;
    std::string trimmed = caption;
    trim(trimmed);
    gcn::Label::setCaption(trimmed);
    gcn::Label::setForegroundColor(textColor);
    // This colour is the marker for no background; draw compares against it and fills nothing.
    setBackgroundColor(gcn::Color(0xFF00FF));
    setFocusable(false);
    setTabInEnabled(false);
    setMouseInput(gcn::Widget::NONE);
    if (pLangMessages == nullptr)
        pLangMessages = widgets::FindLangMessages();
    mForceRedraw = true;
}

TStyleLabel::~TStyleLabel()
{
    ReleaseCache();
}

void TStyleLabel::ReleaseCache()
{
    // The text and shadow images belong to the label and are deleted here; ImageInsteadOfText is
    // not, so it is left alone.
    widgets::DeleteImage(CachedText);
    widgets::DeleteImage(CachedShadow);
    CachedWordBounds.clear();
    CachedDrawMap.clear();
}

void TStyleLabel::setCaption(const std::string& text, int messageId)
{
    std::string caption = text;
    if (messageId >= 1) {
        if (pLangMessages == nullptr)
            pLangMessages = widgets::FindLangMessages();
        caption = widgets::Message(pLangMessages, messageId, text, LanguageID);
    }
    if (bForceUpperCase)
        caption = MyUtils::ToUppercase(caption);
    trim(caption);
    // Compared after translation, capitals and trimming, so setting the same visible text again
    // costs no new rendering.
    if (caption == getCaption())
        return;
    LocalMessageId = messageId;
    gcn::Label::setCaption(caption);
    mForceRedraw = true;
}

void TStyleLabel::setCaption(gcn::Image* image)
{
    if (image == nullptr)
        return;
    // Shown while the caption stays empty with message id 0.
    ImageInsteadOfText = image;
    mDirectImage = true;
    setCaption("", 0);
    // Needed although setCaption marks the label too: with a caption that is already empty it
    // returns before doing so.
    mForceRedraw = true;
}

void TStyleLabel::setForegroundColor(const gcn::Color& color)
{
    if (color == getForegroundColor())
        return;
    // The colour is baked into the cached text picture, so a new one needs a new rendering.
    mForceRedraw = true;
    gcn::Label::setForegroundColor(color);
}

void TStyleLabel::setShadow(bool enable, int offset, const gcn::Color& color)
{
    mEnableShadow = enable;
    mShadowOffset = offset;
    mShadowColor = color;
    mForceRedraw = true;
}

void TStyleLabel::setForceUpperCase(bool upper)
{
    bForceUpperCase = upper;
    mForceRedraw = true;
    // The stored caption itself is changed, so switching the option off later does not bring small
    // letters back.
    if (upper)
        gcn::Label::setCaption(MyUtils::ToUppercase(getCaption()));
}

void TStyleLabel::useFullLineHeight(bool full)
{
    bUseFullLineHeight = full;
    mForceRedraw = true;
}

// Rebuilds everything draw uses: picture or text, word bounds, line rectangles and, with AUTOSIZE,
// the label's own size. It needs a graphics object because the text is rendered through it.
void TStyleLabel::Redraw(gcn::Graphics* graphics)
{
    ReleaseCache();
    if (LocalMessageId >= 1) {
        ImageInsteadOfText = widgets::CaptionImage(pLangMessages, LocalMessageId, -1);
        mDirectImage = false;
    } else {
        // A caption image set directly stays while the message id is 0 and
        // the caption empty; any other caption drops it.
        if (!mDirectImage || LocalMessageId < 0 || !getCaption().empty()) {
            ImageInsteadOfText = nullptr;
            mDirectImage = false;
        }
        // A negative message id blanks the label, whatever text came with it.
        if (LocalMessageId < 0)
            gcn::Label::setCaption("");
    }

    if (ImageInsteadOfText != nullptr) {
        textW = ImageInsteadOfText->getWidth();
        textH = ImageInsteadOfText->getHeight();
        // An image counts as a single word, so it is never wrapped.
        CachedWordBounds.push_back(gcn::Rectangle(0, 0, textW, textH));
    } else {
        gcn::Font* font = getFont();
        if (font != nullptr)
            graphics->setFont(font);
        graphics->setColor(getForegroundColor());
        const std::string& caption = getCaption();
        SDL_Surface* surface = caption.empty() ? nullptr : graphics->drawText2(caption, 0, 0, gcn::Graphics::LEFT);
        if (surface == nullptr) {
            textW = 0;
            textH = 0;
        } else {
            textW = surface->w;
            textH = surface->h;
            // The text picture may be lower than the font's line; this gives lines an even height
            // whatever letters they hold.
            if (bUseFullLineHeight && font != nullptr)
                textH = std::max(textH, font->getHeight());
            CachedText = widgets::ImageFromSurface(surface);
            if (CachedText != nullptr && static_cast<gcn::SDLTexture*>(CachedText)->getSurface() == nullptr)
                widgets::DeleteImage(CachedText);
            if (CachedText != nullptr && font != nullptr) {
                size_t p = 0;
                while (true) {
                    // Word edges are widths of the caption up to that point, so they match the
                    // text rendered in one piece. With 10 pixels per character, "ab cd" gives
                    // words at 0 to 20 and 30 to 50. Two spaces in a row produce a word of width
                    // 0.
                    int start = p == 0 ? 0 : font->getWidth(caption.substr(0, p));
                    size_t space = caption.find(' ', p);
                    int end = space == std::string::npos ? font->getWidth(caption)
                                                         : font->getWidth(caption.substr(0, space));
                    CachedWordBounds.push_back(gcn::Rectangle(start, 0, end - start, textH));
                    if (space == std::string::npos)
                        break;
                    p = space + 1;
                }
            }
            // The shadow is the same text rendered again in its own colour, so both pictures share
            // the source rectangles.
            if (mEnableShadow) {
                graphics->setColor(mShadowColor);
                CachedShadow = widgets::ImageFromSurface(graphics->drawText2(caption, 0, 0, gcn::Graphics::LEFT));
                graphics->setColor(getForegroundColor());
            }
        }
    }

    // Lines: the first word of each.
    std::vector<int> firstWords;
    if (!CachedWordBounds.empty())
        firstWords.push_back(0);
    // Wrapping is left out for RESIZE_UP, where the text may grow past the label's width instead.
    if (bWrapAround && mResizeMode[0] != RESIZE_UP && textW > getWidth()) {
        int edge = 0;
        // Starts at the second word, so the first is always on the first line, even if it is too
        // wide. In a label 100 wide, words ending at 40, 90 and 140 break before the third, since
        // 140 - 0 exceeds 100; the edge then moves to that word's left end.
        for (size_t i = 1; i < CachedWordBounds.size(); ++i) {
            int right = CachedWordBounds[i].x + CachedWordBounds[i].width;
            // A new line starts at the word that does not fit: it is
            // measured from that word's left end.
            if (right - edge > getWidth()) {
                firstWords.push_back(static_cast<int>(i));
                edge = CachedWordBounds[i].x;
            }
        }
    }
    int lines = static_cast<int>(firstWords.size());
    int unionX1 = 0, unionY1 = 0, unionX2 = 0, unionY2 = 0;
    for (int k = 0; k < lines; ++k) {
        int first = firstWords[k];
        int last = k + 1 < lines ? firstWords[k + 1] - 1 : static_cast<int>(CachedWordBounds.size()) - 1;
        last = std::max(last, first);
        const gcn::Rectangle& a = CachedWordBounds[first];
        const gcn::Rectangle& b = CachedWordBounds[last];
        // The source runs from the line's first word to the end of its last, so the space at a
        // line break is not copied.
        gcn::Rectangle source(a.x, 0, b.x + b.width - a.x, textH);
        gcn::Rectangle destination;
        getTextBounds(destination, k, lines, first, last);
        CachedDrawMap.emplace_back(source, destination);
        // The union starts from the point (0, 0), so an autosized label also covers any gap
        // between its origin and the text.
        unionX1 = std::min(unionX1, destination.x);
        unionY1 = std::min(unionY1, destination.y);
        unionX2 = std::max(unionX2, destination.x + destination.width);
        unionY2 = std::max(unionY2, destination.y + destination.height);
    }
    int extra = mEnableShadow ? std::abs(mShadowOffset) : 0;
    if (mResizeMode[0] == AUTOSIZE)
        setWidth(unionX2 - unionX1 + extra);
    if (mResizeMode[1] == AUTOSIZE)
        setHeight(unionY2 - unionY1 + extra);
    mForceRedraw = false;
    // Taken at the end, since the caption may have been blanked above. draw compares it to notice
    // captions changed past this class.
    mRenderedCaption = getCaption();
}

void TStyleLabel::getTextBounds(gcn::Rectangle& out, int line, int lines, int firstWord, int lastWord)
{
    out = gcn::Rectangle(0, 0, 0, 0);
    if (CachedWordBounds.empty() || lines <= 0)
        return;
    int count = static_cast<int>(CachedWordBounds.size());
    // A last word of -1 stands for the last one there is; draw passes it for an image.
    if (lastWord < 0 || lastWord >= count)
        lastWord = count - 1;
    firstWord = std::clamp(firstWord, 0, count - 1);
    const gcn::Rectangle& a = CachedWordBounds[firstWord];
    const gcn::Rectangle& b = CachedWordBounds[lastWord];
    int tw = b.x + b.width - a.x;
    int th = textH;
    int W = getWidth();
    int H = getHeight();

    // A zero size gives the neutral scale 1.0 instead of a division by zero.
    auto ratio = [](double num, int den) { return den > 0 ? num / den : 1.0; };
    double s0 = std::min(ratio(W, tw), ratio(H, th * lines));
    // The height reserved for each line. With a label height of 60, two lines and text 20 high,
    // RESIZE_UP gives max(30, 20) = 30 and RESIZE_DOWN gives min(30, 20) = 20.
    int lh = th;
    switch (mResizeMode[1]) {
    case RESIZE_UP:
        lh = std::max(H / lines, th);
        break;
    case RESIZE_DOWN:
        lh = std::min(H / lines, th);
        break;
    case RESIZE_ANY:
    case RESIZE_ANY_UNIFORM:
        lh = H / lines;
        break;
    case RESIZE_UP_UNIFORM:
        lh = widgets::Round(th * std::max(1.0, s0));
        break;
    case RESIZE_DOWN_UNIFORM:
        lh = widgets::Round(th * std::min(1.0, s0));
        break;
    default:
        break;
    }

    int areaY = line * lh;
    int areaW = W;
    // The height left for one line after reserving the others, so that alignment moves the lines
    // as a block. In a label 100 high, two lines of 20 leave 80; centred, they start at 30 and 50.
    int areaH = mResizeMode[1] == AUTOSIZE ? lh : H - (lines - 1) * lh;
    // One scale serves both directions, so the uniform modes keep the proportions when width and
    // height both use them. Text 200x20 in an area of 100x20 gets 0.5 and becomes 100x10.
    double s = std::min(ratio(areaW, tw), ratio(areaH, th));

    auto sizeFor = [&](ResizeMode mode, int t, int area) {
        switch (mode) {
        case RESIZE_UP:
            return std::max(area, t);
        case RESIZE_DOWN:
            return std::min(area, t);
        case RESIZE_ANY:
            return area;
        case RESIZE_UP_UNIFORM:
            return widgets::Round(t * std::max(1.0, s));
        case RESIZE_DOWN_UNIFORM:
            return widgets::Round(t * std::min(1.0, s));
        case RESIZE_ANY_UNIFORM:
            return widgets::Round(t * s);
        default:
            return t;
        }
    };
    int w = sizeFor(mResizeMode[0], tw, areaW);
    int h = sizeFor(mResizeMode[1], th, areaH);

    auto place = [&](unsigned int alignment, int area, int size) {
        switch (alignment) {
        case 0:
            // A negative shadow offset would put the shadow outside the label: with -2 the text
            // moves to 2 and the shadow lands on 0.
            return (mEnableShadow && mShadowOffset < 0) ? -mShadowOffset : 0;
        case 1:
            return (area - size) / 2;
        default:
            return area - size;
        }
    };
    unsigned int horizontal = getAlignment();
    // Only left, centre and right can be placed; the vertical value is instead brought into 0 to 2
    // by the remainder below.
    if (horizontal > 2)
        throw gcn::Exception("Uknown alignment.", "getTextBounds", __FILE__, __LINE__);
    out.x = place(horizontal, areaW, w);
    out.y = place(mVerticalAlignment % 3, areaH, h) + areaY;
    out.width = w;
    out.height = h;
}

int TStyleLabel::foldLook(uint64_t& hash) const
{
    const int report = gcn::Label::foldLook(hash);
    foldValue(hash, ImageInsteadOfText);
    const int offsets[4] = {drawImgXOfset, drawImgYOfset, LanguageID, LocalMessageId};
    foldValue(hash, offsets);
    foldValue(hash, CachedText);
    foldValue(hash, CachedShadow);
    // Only the number of lines is folded, not their rectangles.
    foldValue(hash, CachedDrawMap.size());
    foldValue(hash, mVerticalAlignment);
    const bool flags[6] = {bForceUpperCase, bUseFullLineHeight, mForceRedraw, mEnableShadow, bWrapAround,
                           mDirectImage};
    foldValue(hash, flags);
    foldValue(hash, mRotationDeg);
    foldValue(hash, mResizeMode);
    foldValue(hash, mShadowOffset);
    foldColor(hash, mShadowColor);
    return report;
}

void TStyleLabel::draw(gcn::Graphics* graphics)
{
    // A caption set through the toolkit's own setter is rendered too.
    if (mForceRedraw || getCaption() != mRenderedCaption)
        Redraw(graphics);
    // An empty caption draws nothing, not even a background, unless an image was set directly.
    if (getCaption().empty() && !(mDirectImage && ImageInsteadOfText != nullptr))
        return;
    if (mRotationDeg > 0)
        graphics->setRotation(mRotationDeg);
    if (ImageInsteadOfText != nullptr) {
        gcn::Rectangle destination;
        getTextBounds(destination, 0, 1, 0, -1);
        // The offsets cut the image at its left and top: an offset of 10 in an image 100 wide
        // leaves a source 90 wide.
        gcn::Rectangle source(drawImgXOfset, drawImgYOfset, ImageInsteadOfText->getWidth() - drawImgXOfset,
                              ImageInsteadOfText->getHeight() - drawImgYOfset);
        graphics->drawImage2(ImageInsteadOfText, source, destination, 0);
    } else {
        if (!IsNoBackground(getBackgroundColor())) {
            graphics->setColor(getBackgroundColor());
            graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
        }
        for (const auto& line : CachedDrawMap) {
            // The shadow goes first, so the text of the same line lies over it.
            if (CachedShadow != nullptr) {
                gcn::Rectangle shadow = line.second;
                shadow.x += mShadowOffset;
                shadow.y += mShadowOffset;
                graphics->drawImage2(CachedShadow, line.first, shadow, 0);
            }
            if (CachedText != nullptr)
                graphics->drawImage2(CachedText, line.first, line.second, 0);
        }
    }
    if (mRotationDeg > 0)
        graphics->setRotation(0);
}
