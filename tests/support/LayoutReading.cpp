#include "support/LayoutReading.h"

#include <SDL2/SDL_ttf.h>
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>

#include "TGuiComponent.h"
#include "guisan.hpp"
#include "guisan/sdl/sdltexturegraphics.hpp"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TConfirmationBox.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/TJackpotFrame.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "components/TVideoControl2.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/widgets/TDBGrid.h"

namespace layout {

namespace {

// Whether a widget takes touches: the toolkit's own flag is not virtual, and
// a style button keeps its own (greyed, its action renamed).
bool Enabled(const gcn::Widget* widget)
{
    if (auto* style = dynamic_cast<const TStyleButton2*>(widget))
        return style->isEnabled();
    return widget->isEnabled();
}

SDL_Rect Cut(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect out{a.x, a.y, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out))
        out = SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

// A text the frame drew straight through the graphics, or a caption
// picture a button put in its box.
struct Drawn {
    std::string text;
    SDL_Rect at{0, 0, 0, 0};
    int naturalW = 0, naturalH = 0;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_Point origin{0, 0};
    gcn::Color colour;
    void* ttf = nullptr;
    bool image = false;
    int order = 0;
};

// The station's graphics for one frame, noting each text as it is drawn.
class RecordingGraphics : public gcn::SDLTextureGraphics {
public:
    std::vector<Drawn> drawn;
    int order = 0;

    void drawText(const std::string& text, int x, int y, unsigned int alignment) override
    {
        if (!text.empty() && mFont != nullptr && !mClipStack.empty()) {
            const gcn::ClipRectangle& top = mClipStack.top();
            Drawn d;
            d.text = text;
            const int w = mFont->getWidth(text);
            auto* ttf = dynamic_cast<gcn::SDLTrueTypeFont*>(mFont);
            const int h = ttf != nullptr ? TTF_FontHeight(ttf->getTTFFont()) : mFont->getHeight();
            const int left = alignment == CENTER ? x - w / 2 : alignment == RIGHT ? x - w : x;
            d.at = SDL_Rect{left + top.xOffset, y + (ttf != nullptr ? ttf->getRowSpacing() / 2 : 0) + top.yOffset, w, h};
            d.naturalW = w;
            d.naturalH = h;
            // Shrunk into the widget's box as the graphics does it.
            if (mResize && w > 0 && h > 0) {
                const double scale = std::min(static_cast<double>(top.width - mPadding) / w,
                                              static_cast<double>(top.height - mPadding) / h);
                if (scale < 1.0) {
                    const int sw = static_cast<int>(std::lround(w * scale)), sh = static_cast<int>(std::lround(h * scale));
                    if (alignment == RIGHT) {
                        d.at.x += w - sw;
                        d.at.y += (h - sh) / 2;
                    } else if (alignment != LEFT) {
                        d.at.x += (w - sw) / 2;
                        d.at.y += (h - sh) / 2;
                    }
                    d.at.w = sw;
                    d.at.h = sh;
                }
            }
            d.clip = SDL_Rect{top.x, top.y, std::max(top.width, 0), std::max(top.height, 0)};
            d.origin = SDL_Point{top.xOffset, top.yOffset};
            d.colour = getColor();
            d.ttf = ttf != nullptr ? ttf->getTTFFont() : nullptr;
            d.order = ++order;
            drawn.push_back(d);
        }
        gcn::SDLTextureGraphics::drawText(text, x, y, alignment);
    }

    void drawImageText(const gcn::Image* image, int dstX, int dstY, int dstW, int dstH, int alignment,
                       bool resize) override
    {
        if (image != nullptr && !mClipStack.empty()) {
            const gcn::ClipRectangle& top = mClipStack.top();
            Drawn d;
            d.image = true;
            const int w = image->getWidth(), h = image->getHeight();
            SDL_Rect at{top.xOffset + dstX, top.yOffset + dstY, w, h};
            if (resize && w > 0 && h > 0) {
                const double scale = std::min(static_cast<double>(dstW - mPadding) / w,
                                              static_cast<double>(dstH - mPadding) / h);
                if (scale < 1.0) {
                    at.w = static_cast<int>(std::lround(w * scale));
                    at.h = static_cast<int>(std::lround(h * scale));
                }
            }
            if (alignment == RIGHT)
                at.x -= at.w;
            else if (alignment != LEFT)
                at.x -= at.w / 2;
            d.at = at;
            d.naturalW = w;
            d.naturalH = h;
            d.clip = SDL_Rect{top.x, top.y, std::max(top.width, 0), std::max(top.height, 0)};
            d.origin = SDL_Point{top.xOffset, top.yOffset};
            d.order = ++order;
            drawn.push_back(d);
        }
        gcn::SDLTextureGraphics::drawImageText(image, dstX, dstY, dstW, dstH, alignment, resize);
    }
};

std::string ClassName(const void* object, const std::type_info& type)
{
    (void)object;
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

SDL_Color Colour(const gcn::Color& c)
{
    return SDL_Color{static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255};
}

// The words of a caption as a label lays them out, each with where it
// starts in the caption's line.
std::string LineOfLabel(const TStyleLabel* label, int sourceX, int sourceW)
{
    const std::string& caption = label->getCaption();
    gcn::Font* font = label->getFont();
    if (font == nullptr || label->DrawMap().size() <= 1)
        return caption;
    std::string line;
    size_t p = 0;
    while (p <= caption.size()) {
        size_t space = caption.find(' ', p);
        const std::string word = caption.substr(p, space == std::string::npos ? std::string::npos : space - p);
        const int start = p == 0 ? 0 : font->getWidth(caption.substr(0, p));
        if (start >= sourceX - 1 && start < sourceX + sourceW)
            line += (line.empty() ? "" : " ") + word;
        if (space == std::string::npos)
            break;
        p = space + 1;
    }
    return line;
}

// What a glyph label shows: its text where the last draw put it, in the
// box it was given.
Text GlyphText(TStyleGlyphLabel* glyphs, const SDL_Rect& box, const std::string& owner)
{
    Text t;
    t.text = glyphs->GetText();
    t.owner = owner;
    t.widget = glyphs;
    t.ink = glyphs->LastDrawRect();
    t.box = box;
    t.naturalW = glyphs->TextureWidth();
    t.naturalH = glyphs->TextureHeight();
    t.drawnH = t.ink.h;
    // Turned about its middle: a quarter turn stands it upright.
    const double angle = std::fmod(std::fabs(glyphs->getAngle()), 180.0);
    if (angle > 45 && angle < 135) {
        const auto turn = [](const SDL_Rect& r) {
            return SDL_Rect{r.x + r.w / 2 - r.h / 2, r.y + r.h / 2 - r.w / 2, r.h, r.w};
        };
        t.ink = turn(t.ink);
        t.box = turn(box);
    }
    t.picture = true;
    return t;
}

// The alpha the board's panel draws a control of its with; -1 for a child
// it does not draw.
int BoardControlAlpha(const gcn::Widget* child, int track)
{
    if (auto* radio = dynamic_cast<const TStyleRadioButton*>(child))
        return radio->Tag == 0 ? 255 - track : radio->Tag == 1 ? track : 255;
    if (auto* button = dynamic_cast<const TStyleButton2*>(child))
        return button->Tag == 0 ? 255 - track : button->Tag == 1 ? track : 255;
    if (dynamic_cast<const TStyleTimeBar*>(child) != nullptr)
        return 255;
    return -1;
}

// A panel drawn with a ground of its own (a picture or a colour) over what
// lies under it: a page, a message box, the board, a table of rows. A
// small composite widget's picture (a slider's track) covers nothing.
bool HasGround(const gcn::Widget* widget)
{
    // The board and a table of rows fill their box; the jackpot win's show
    // draws its veil over the whole of its box.
    if (dynamic_cast<const TBoardPanel*>(widget) != nullptr || dynamic_cast<const TDBGrid*>(widget) != nullptr ||
        dynamic_cast<const TJackpotFrame*>(widget) != nullptr)
        return true;
    const bool panel = dynamic_cast<const TPanelBase*>(widget) != nullptr ||
                       dynamic_cast<const TMessageBox*>(widget) != nullptr ||
                       dynamic_cast<const TConfirmationBox*>(widget) != nullptr;
    auto* container = dynamic_cast<const TStyleContainer*>(widget);
    if (!panel || container == nullptr || !container->isOpaque())
        return false;
    return container->getBackGroundImage() != nullptr || container->getBackgroundColor() != TStyleContainer::NoBackground;
}

class Walker {
public:
    Walker(Reading& reading, std::vector<Drawn>& drawn) : mReading(reading), mDrawn(drawn) {}

    void Walk(const gcn::Widget* widget, int x, int y, const SDL_Rect& clip, const void* layer, bool faded)
    {
        const SDL_Rect whole{x, y, widget->getWidth(), widget->getHeight()};
        const SDL_Rect shown = Cut(whole, clip);
        const int order = ++mOrder;
        mOrigins[{x, y}].push_back(widget);
        mShown[widget] = shown;
        mLayerOf[widget] = layer;
        mOrderOf[widget] = order;
        mFaded[widget] = faded;
        mChain.push_back(widget);
        mChainOf[widget] = mChain;
        struct Pop {
            std::vector<const void*>& chain;
            ~Pop() { chain.pop_back(); }
        } pop{mChain};
        if (dynamic_cast<const TPanelBase*>(widget) != nullptr || dynamic_cast<const TMessageBox*>(widget) != nullptr ||
            dynamic_cast<const TConfirmationBox*>(widget) != nullptr)
            layer = widget;
        if (HasGround(widget) && shown.w > 0 && shown.h > 0 && !faded)
            mReading.covers.push_back(Cover{WidgetName(widget), shown, widget, layer, order,
                                            dynamic_cast<const TMessageBox*>(widget) != nullptr});
        // A video playing hides what lies under its picture.
        if (auto* video = dynamic_cast<const TVideoPanel*>(widget);
            video != nullptr && !faded && video->IsVideoLoaded() && video->GetVideoControl() != nullptr &&
            video->GetVideoControl()->isVisible()) {
            const SDL_Rect picture = Cut(video->GetVideoControl()->getDestRect(), clip);
            if (picture.w > 0 && picture.h > 0)
                mReading.covers.push_back(Cover{"video " + WidgetName(widget), picture, widget, layer, order, false});
        }
        if (auto* box = dynamic_cast<const TMessageBox*>(widget))
            ReadBox(box, whole, shown, order);
        // The lock's sign is a box of its own: a picture that says locked.
        if (mSigns.count(widget) != 0 && !faded)
            mReading.boxes.push_back(Box{"lock sign", "[lock sign]", shown, widget, order, mChain, false, whole});
        if (auto* board = dynamic_cast<const TBoardPanel*>(widget); board != nullptr && !faded)
            ReadCells(board, shown, layer, order);
        ReadOwnTexts(widget, whole, shown, layer, order, faded);
        ReadFace(widget, whole, shown, layer, order, faded);

        auto* container = dynamic_cast<const gcn::BasicContainer*>(widget);
        if (container == nullptr)
            return;
        const gcn::Rectangle inside = const_cast<gcn::BasicContainer*>(container)->getChildrenArea();
        const SDL_Rect children{x + inside.x, y + inside.y, inside.width, inside.height};
        const SDL_Rect childClip = Cut(children, clip);
        const auto* board = dynamic_cast<const TBoardPanel*>(widget);
        const int track = board != nullptr && board->pBoardGraphics != nullptr ? board->pBoardGraphics->getTrackAlpha() : 0;
        for (const gcn::Widget* child : container->getChildren()) {
            if (!child->isVisible())
                continue;
            bool childFaded = faded;
            if (board != nullptr) {
                const int alpha = BoardControlAlpha(child, track);
                if (alpha < 0)
                    continue;
                childFaded = childFaded || alpha < 64;
            }
            Walk(child, children.x + child->getX(), children.y + child->getY(), childClip, layer, childFaded);
        }
    }

    // The texts the frame drew straight, each given to the widget that drew
    // it (the deepest one placed at the origin it drew from).
    void ReadDrawn()
    {
        std::map<const gcn::Widget*, int> lines;
        for (const Drawn& d : mDrawn) {
            const gcn::Widget* owner = nullptr;
            const auto it = mOrigins.find({d.origin.x, d.origin.y});
            if (it != mOrigins.end())
                for (const gcn::Widget* w : it->second)
                    if (SameRect(mShown[w], d.clip) || owner == nullptr)
                        owner = w;
            if (d.image) {
                // A button's caption picture: its caption, line by line.
                auto* button = dynamic_cast<const TStyleButton2*>(owner);
                if (button == nullptr)
                    continue;
                const int line = lines[owner]++;
                Text t;
                t.text = line == 0 ? button->getCaption() : button->getCaption2();
                t.owner = WidgetName(owner);
                t.widget = owner;
                t.ink = d.at;
                t.box = d.clip;
                t.naturalW = d.naturalW;
                t.naturalH = d.naturalH;
                t.drawnH = d.at.h;
                t.colour = Colour(button->isEnabled() ? button->TextColor : button->DisabledTextColor());
                t.colourKnown = true;
                t.inactive = !button->isEnabled();
                t.layer = mLayerOf[owner];
                t.order = mOrderOf[owner];
                t.faded = mFaded[owner];
                t.chain = mChainOf[owner];
                if (!t.text.empty())
                    mReading.texts.push_back(t);
                continue;
            }
            Text t;
            t.text = d.text;
            t.owner = owner != nullptr ? WidgetName(owner) : "?";
            t.widget = owner;
            t.ink = d.ttf != nullptr ? InkOf(d.ttf, d.text, d.at.x, d.at.y, d.at.w, d.at.h) : d.at;
            t.box = d.clip;
            t.naturalW = d.naturalW;
            t.naturalH = d.naturalH;
            t.drawnH = d.at.h;
            t.colour = Colour(d.colour);
            t.colourKnown = true;
            t.layer = owner != nullptr ? mLayerOf[owner] : nullptr;
            t.order = owner != nullptr ? mOrderOf[owner] : 0;
            t.faded = owner != nullptr && mFaded[owner];
            t.inactive = dynamic_cast<const gcn::Button*>(owner) != nullptr && !Enabled(owner);
            if (owner != nullptr)
                t.chain = mChainOf[owner];
            // A grid's row: its cell is its box.
            if (auto* rows = dynamic_cast<const TDBGridListBox*>(owner))
                t.box = Cut(CellOf(rows, d), d.clip);
            mReading.texts.push_back(t);
        }
    }

private:
    static bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
    {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }

    // The column of a grid's row a text was drawn in (by where it is
    // anchored), one row high.
    static SDL_Rect CellOf(const TDBGridListBox* rows, const Drawn& d)
    {
        SDL_Rect cell = d.clip;
        if (rows->pDBGrid == nullptr)
            return cell;
        int x = d.origin.x;
        const int middle = d.at.x + d.at.w / 2;
        for (const TCell* column : rows->pDBGrid->HeaderCells) {
            const int width = column->widget != nullptr ? column->widget->getWidth() : column->cw;
            const SDL_Rect c{x, d.at.y, width, d.at.h};
            const bool anchored = column->Allignment == 2 ? (d.at.x + d.at.w > x && d.at.x + d.at.w <= x + width)
                                  : column->Allignment == 1 ? (middle >= x && middle < x + width)
                                                            : (d.at.x >= x && d.at.x < x + width);
            if (anchored)
                return c;
            x += column->cw;
        }
        return cell;
    }

    void ReadBox(const TMessageBox* box, const SDL_Rect& whole, const SDL_Rect& shown, int order)
    {
        std::string text;
        const auto add = [&](const std::string& line) {
            if (!line.empty())
                text += (text.empty() ? "" : "|") + line;
        };
        for (TStyleGlyphLabel* glyphs : box->GlyphLines())
            if (glyphs->tavik_sdl2::TGuiComponent::isVisible())
                add(glyphs->GetText());
        for (const gcn::Widget* child : box->getChildren())
            if (auto* cell = dynamic_cast<const TLBCell*>(child); cell != nullptr && cell->isVisible())
                add(cell->getCaption());
        mReading.boxes.push_back(Box{WidgetName(box), text, shown, box, order, mChain,
                                      dynamic_cast<const TPopupMessageBox*>(box) != nullptr, whole});
    }

    // The cells of the view the board shows (the racetrack's once it has
    // faded in more than half), on the screen where the board stands.
    void ReadCells(const TBoardPanel* board, const SDL_Rect& shown, const void* layer, int order)
    {
        const TBoardGraphics* graphics = board->pBoardGraphics;
        if (graphics == nullptr || shown.w <= 0 || shown.h <= 0)
            return;
        const bool track = graphics->getTrackAlpha() >= 128;
        for (int id = 0; id < TBoardGraphics::CELLS; ++id) {
            const TBoardButton* cell = graphics->Cell(track, id);
            if (cell == nullptr || cell->EdgeCount() < 3)
                continue;
            Cell c;
            c.name = std::string(track ? "track" : "table") + " cell " + std::to_string(id);
            if (!cell->GetButtonCaption().empty())
                c.name += " \"" + cell->GetButtonCaption() + "\"";
            const SDL_Rect box = cell->GetBoundingBox();
            c.area = Cut(SDL_Rect{box.x + TBoardGraphics::pbX, box.y + TBoardGraphics::pbY, box.w, box.h}, shown);
            for (int i = 0; i <= cell->EdgeCount(); ++i)
                c.outline.push_back(
                    SDL_Point{cell->Edges()[i].x + TBoardGraphics::pbX, cell->Edges()[i].y + TBoardGraphics::pbY});
            c.layer = layer;
            c.order = order;
            c.chain = mChain;
            if (c.area.w > 0 && c.area.h > 0)
                mReading.cells.push_back(c);
        }
    }

    void ReadOwnTexts(const gcn::Widget* widget, const SDL_Rect& whole, const SDL_Rect& shown, const void* layer,
                      int order, bool faded)
    {
        const std::string owner = WidgetName(widget);
        const auto keep = [&](Text t) {
            t.chain = mChain;
            t.layer = layer;
            t.order = order;
            t.faded = faded;
            mReading.texts.push_back(t);
        };
        if (auto* label = dynamic_cast<const TStyleLabel*>(widget)) {
            const bool image = label->ImageInsteadOfText != nullptr;
            if (!image && label->getCaption().empty())
                return;
            auto* ttf = dynamic_cast<gcn::SDLTrueTypeFont*>(label->getFont());
            for (const auto& [source, destination] : label->DrawMap()) {
                Text t;
                t.owner = owner;
                t.widget = widget;
                t.label = true;
                const SDL_Rect at{whole.x + destination.x, whole.y + destination.y, destination.width,
                                  destination.height};
                t.box = shown;
                t.drawnH = at.h;
                if (image) {
                    t.text = "[caption picture " + std::to_string(label->MessageId()) + "]";
                    t.picture = true;
                    t.ink = at;
                    t.naturalW = label->TextWidth();
                    t.naturalH = label->TextHeight();
                } else {
                    t.text = LineOfLabel(label, source.x, source.width);
                    t.naturalW = source.width;
                    t.naturalH = label->TextHeight();
                    t.ink = ttf != nullptr ? InkOf(ttf->getTTFFont(), t.text, at.x, at.y, at.w, at.h) : at;
                    t.colour = Colour(label->getForegroundColor());
                    t.colourKnown = true;
                }
                keep(t);
            }
            return;
        }
        if (auto* button = dynamic_cast<const TStyleButton2*>(widget)) {
            for (TStyleGlyphLabel* glyphs : {button->GlyphLabel(), button->GlyphLabelLine2()})
                if (glyphs != nullptr && !glyphs->GetText().empty()) {
                    Text t = GlyphText(glyphs, shown, owner);
                    t.inactive = !button->isEnabled();
                    keep(t);
                }
            return;
        }
        if (auto* glyphs = dynamic_cast<const TStyleGlyphLabel*>(widget)) {
            auto* readable = const_cast<TStyleGlyphLabel*>(glyphs);
            if (!readable->tavik_sdl2::TGuiComponent::isVisible() || readable->GetText().empty())
                return;
            // Drawn on the renderer at its own place, cut by nothing.
            const SDL_Rect screen{0, 0, mReading.width, mReading.height};
            Text t = GlyphText(readable, readable->getDestRect(), owner);
            t.box = Cut(t.box, screen);
            keep(t);
        }
    }

    void ReadFace(const gcn::Widget* widget, const SDL_Rect& whole, const SDL_Rect& shown, const void* layer,
                  int order, bool faded)
    {
        const bool button = dynamic_cast<const gcn::Button*>(widget) != nullptr ||
                            dynamic_cast<const gcn::RadioButton*>(widget) != nullptr;
        if (!button || dynamic_cast<const THeaderButton*>(widget) != nullptr)
            return;
        Face f;
        f.name = WidgetName(widget);
        f.widget = widget;
        f.face = whole;
        f.shown = shown;
        f.enabled = Enabled(widget);
        f.faded = faded;
        f.layer = layer;
        f.order = order;
        f.drawsItself = true;
        f.delegates = widget->mouseInput() == gcn::Widget::NONE;
        f.chain = mChain;
        if (auto* style = dynamic_cast<const TStyleButton2*>(widget)) {
            const bool glyphs = style->GlyphLabel() != nullptr && !style->GlyphLabel()->GetText().empty();
            const bool picture = f.enabled ? style->getNormalImage() != nullptr || style->getHighImage() != nullptr
                                           : style->getDisabledImage() != nullptr ||
                                                 (style->DrawNormalIfDisalbedNULL && style->getNormalImage() != nullptr);
            const bool glyphs2 = style->GlyphLabelLine2() != nullptr && !style->GlyphLabelLine2()->GetText().empty();
            const bool caption = glyphs || glyphs2 || !style->getCaption().empty() || !style->getCaption2().empty() ||
                                 style->ImageInsteadOfText != nullptr || style->ImageInsteadOfTextNormal != nullptr ||
                                 style->ImageInsteadOfTextDisabled != nullptr || style->IsStateImageCaption();
            f.drawsItself = picture || caption;
            f.picture = picture;
            f.frame = !f.enabled && picture && !caption;
        }
        mReading.faces.push_back(f);
    }

public:
    // The lock's signs of the player panels under the widget.
    void FindSigns(const gcn::Widget* widget)
    {
        if (auto* panel = dynamic_cast<const TBottomPanel*>(widget); panel != nullptr && panel->pLockOverlay != nullptr)
            mSigns.insert(panel->pLockOverlay);
        if (auto* container = dynamic_cast<const gcn::BasicContainer*>(widget))
            for (const gcn::Widget* child : container->getChildren())
                FindSigns(child);
    }

private:
    std::set<const gcn::Widget*> mSigns;
    Reading& mReading;
    std::vector<Drawn>& mDrawn;
    int mOrder = 0;
    std::map<std::pair<int, int>, std::vector<const gcn::Widget*>> mOrigins;
    std::map<const gcn::Widget*, SDL_Rect> mShown;
    std::map<const gcn::Widget*, const void*> mLayerOf;
    std::map<const gcn::Widget*, int> mOrderOf;
    std::map<const gcn::Widget*, bool> mFaded;
    std::vector<const void*> mChain;
    std::map<const gcn::Widget*, std::vector<const void*>> mChainOf;
};

// One UTF-8 character of the text from `at`, which moves past it.
Uint32 NextCodePoint(const std::string& text, size_t& at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    Uint32 code = extra == 3 ? first & 0x07 : extra == 2 ? first & 0x0F : extra == 1 ? first & 0x1F : first;
    ++at;
    while (extra-- > 0 && at < text.size())
        code = (code << 6) | (byte(at++) & 0x3F);
    return code;
}

} // namespace

std::string WidgetName(const gcn::Widget* widget)
{
    if (widget == nullptr)
        return "nothing";
    std::string name = ClassName(widget, typeid(*widget));
    std::string what = widget->getActionEventId();
    if (auto* button = dynamic_cast<const TStyleButton2*>(widget); button != nullptr && what.empty())
        what = button->getCaption();
    if (auto* label = dynamic_cast<const TStyleLabel*>(widget); label != nullptr && what.empty())
        what = label->getCaption();
    if (what.size() > 40)
        what = what.substr(0, 37) + "...";
    return what.empty() ? name : name + " " + what;
}

SDL_Rect InkOf(void* ttfFont, const std::string& text, int x, int y, int width, int lineHeight)
{
    auto* font = static_cast<TTF_Font*>(ttfFont);
    if (font == nullptr || text.empty())
        return SDL_Rect{x, y, width, lineHeight};
    const int ascent = TTF_FontAscent(font), height = std::max(TTF_FontHeight(font), 1);
    int top = ascent, bottom = ascent;
    bool any = false;
    for (size_t at = 0; at < text.size();) {
        const Uint32 code = NextCodePoint(text, at);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (code == ' ' || TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0)
            continue;
        if (maxy <= miny)
            continue;
        top = any ? std::min(top, ascent - maxy) : ascent - maxy;
        bottom = any ? std::max(bottom, ascent - miny) : ascent - miny;
        any = true;
    }
    if (!any)
        return SDL_Rect{x, y + lineHeight / 2, width, 0};
    // The line may be drawn taller or shorter than the font's own.
    const double scale = static_cast<double>(lineHeight) / height;
    const int inkTop = static_cast<int>(std::floor(std::max(top, 0) * scale));
    const int inkBottom = static_cast<int>(std::ceil(bottom * scale));
    return SDL_Rect{x, y + inkTop, width, std::max(inkBottom - inkTop, 1)};
}

ScreenPicture ReadScreen(gcn::Gui* gui, SDL_Renderer* renderer,
                         const std::vector<tavik_sdl2::TGuiComponent*>& overlays, Reading& reading)
{
    ScreenPicture none(nullptr, SDL_FreeSurface);
    if (gui == nullptr || renderer == nullptr || gui->getTop() == nullptr)
        return none;
    const gcn::Widget* top = gui->getTop();
    const int w = top->getWidth(), h = top->getHeight();
    reading = Reading{};
    reading.width = w;
    reading.height = h;

    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_Rect savedClip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &savedClip);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr)
        return none;
    TStyleOdoValueLabel::drawOdoLabelsWithFinalValuesOnNextDraw();
    TStyleOdoValueGlyphLabel::drawOdoLabelsWithFinalValuesOnNextDraw();
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    RecordingGraphics recording;
    recording.setRenderer(renderer, w, h);
    gcn::Graphics* own = gui->getGraphics();
    recording.setFont(own != nullptr ? own->getFont() : nullptr);
    gui->setGraphics(&recording);
    try {
        gui->draw();
    } catch (const gcn::Exception&) {
    }
    gui->setGraphics(own);
    std::vector<tavik_sdl2::TGuiComponent*> shownOverlays;
    for (tavik_sdl2::TGuiComponent* overlay : overlays)
        if (overlay != nullptr && overlay->isVisible()) {
            SDL_RenderSetClipRect(renderer, nullptr);
            overlay->draw();
            shownOverlays.push_back(overlay);
        }

    ScreenPicture picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (picture != nullptr &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) != 0)
        picture.reset();
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetClipRect(renderer, clipped ? &savedClip : nullptr);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_DestroyTexture(target);

    Walker walker(reading, recording.drawn);
    const SDL_Rect screen{0, 0, w, h};
    walker.FindSigns(top);
    walker.Walk(top, top->getX(), top->getY(), screen, top, false);
    walker.ReadDrawn();
    // The overlays over all of it.
    int order = 1 << 28;
    for (tavik_sdl2::TGuiComponent* overlay : shownOverlays) {
        const SDL_Rect area = Cut(overlay->getDestRect(), screen);
        reading.covers.push_back(Cover{overlay->getName(), area, overlay, overlay, ++order, false});
    }
    return picture;
}

} // namespace layout
