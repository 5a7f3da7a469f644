/*
 * Shows a short message in a box, either for a given time or until a touch is released on it, and
 * lets the popup variant find its own place. The constructor used decides how text is held, in
 * list box cells or in glyph labels; mGlyphs records that choice, and text setting and drawing
 * branch on it. ShowMessage first fills the lines, then starts the display and asks to be moved to
 * the top. The popup works out a position in its parent's coordinates before passing the message
 * on, and its next logic() pass works it out once more.
 */
#include "TMessageBox.h"

#include <algorithm>
#include <functional>

#include "TApplication.h"
#include "TParamMan.h"
#include "TStyleGlyphLabel.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

namespace {
// The note line under the text: the least height it takes, and the space
// under it that keeps its letters clear of the box's rim.
constexpr int kNoteHeight = 13;
constexpr int kNoteFoot = 5;
constexpr int kScreenParam =
    tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL | tavik_sdl2::PARAM_GROUP | tavik_sdl2::PARAM_MINE;

// Gives null without an application object. Callers keep the result and ask again while it is
// null.
tavik_sdl2::TAppModule* FindHID()
{
    return pApp ? pApp->GetModuleByName("HID1") : nullptr;
}

// An id above zero marks a catalogue text, which is never broken or dropped; other texts may be.
struct CellLine {
    std::string text;
    int messageId;
};

// Where `text` breaks so that its first part is at most `width` wide: after
// the last sentence that fits, else before the last word that fits; npos
// when not even the first word fits.
size_t BreakAt(const std::string& text, int width, const gcn::Font& font)
{
    // Only spaces are tried as break points, so a text without any leaves this at npos even if it
    // would fit.
    size_t word = std::string::npos;
    for (size_t space = text.find(' '); space != std::string::npos; space = text.find(' ', space + 1)) {
        if (font.getWidth(text.substr(0, space)) > width)
            break;
        word = space;
    }
    if (word == std::string::npos)
        return word;
    // With "Card read. Please wait" and room up to "Please", word is 17 and the full stop is at 9,
    // so 10 is returned: the first part keeps its full stop and the rest starts with the space,
    // which the caller trims.
    const size_t sentence = text.rfind(". ", word);
    return sentence != std::string::npos ? sentence + 1 : word;
}
} // namespace

TMessageBox::TMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                         gcn::Image* background, gcn::Font* font, int topOffset, int borderWidth)
    : TStyleListBox(parent, x, y, width, height, columns, lines, topOffset, borderWidth)
{
    SetBackgroundImage(background);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < lines; ++j) {
            SetCellAligment(i, j, gcn::Graphics::CENTER);
            if (font != nullptr)
                SetCellFont(i, j, font);
        }
    // The unshifted line positions. ShowCellLines adds its shift to these and not to the current
    // ones, so repeated messages do not creep downwards.
    for (int j = 0; j < lines; ++j)
        mCellY.push_back(GetCellY(0, j));
    setFocusable(false);
    setTabInEnabled(false);
    setVisible(false);
    addMouseListener(this);
    createNoteLabel();
    mGlyphs = false;
}

// The glyph form: one label per line, with the text area split evenly in whole pixels, so a height
// of 100 over three lines gives 33 each.
TMessageBox::TMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                         int textX, int textY, int textWidth, int textHeight, gcn::Image* background,
                         const std::string& bitmapFont, int topOffset, int borderWidth)
    : TStyleListBox(parent, x, y, width, height, columns, lines, topOffset, borderWidth)
{
    SetBackgroundImage(background);
    // The tests keep a box without lines or columns from dividing by zero.
    int lineHeight = lines > 0 ? textHeight / lines : 0;
    int lineWidth = columns > 0 ? textWidth / columns : 0;
    for (int j = 0; j < lines; ++j) {
        auto* label = new TStyleGlyphLabel(this, widgets::GuiRenderer(), textX, textY + j * lineHeight, lineWidth,
                                           lineHeight, "", bitmapFont,
                                           "TMessageBox::label[" + std::to_string(j) + "]");
        label->SetAlignment(CENTER_CENTER);
        label->SetResizeOnlyDown(true);
        // The labels take neither mouse nor focus; presses are handled by the box's own listener.
        label->setMouseInput(gcn::Widget::NONE);
        label->setFocusable(false);
        mpLabels.push_back(label);
    }
    setFocusable(false);
    setTabInEnabled(false);
    setVisible(false);
    addMouseListener(this);
    createNoteLabel();
    mGlyphs = true;
}

// The box made its labels and deletes them. Each is removed from the container first, so the
// container is not left with a pointer to a deleted child.
TMessageBox::~TMessageBox()
{
    for (TStyleGlyphLabel* label : mpLabels) {
        remove(label);
        delete label;
    }
    mpLabels.clear();
    if (mpNoteLabel != nullptr) {
        remove(mpNoteLabel);
        delete mpNoteLabel;
        mpNoteLabel = nullptr;
    }
}

void TMessageBox::createNoteLabel()
{
    mpNoteLabel = new TStyleLabel("", gcn::Color(0xFFFFFF));
    mpNoteLabel->setWidth(getWidth());
    // As tall as its font: a taller font would only be shrunk into it.
    const int height = std::max(kNoteHeight, mpNoteLabel->getFont()->getHeight());
    mpNoteLabel->setHeight(height);
    mpNoteLabel->setAlignment(gcn::Graphics::CENTER);
    mpNoteLabel->setVisible(false);
    mpNoteLabel->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    mpNoteLabel->setShadow(true, 2, gcn::Color(0, 0, 0, 255));
    // Placed once from the current height: a box 200 high with a note of 13 puts it at 182, ending
    // 5 above the bottom edge.
    add(mpNoteLabel, 0, getHeight() - kNoteFoot - height);
}

// Changes the text only; whether the note is seen is decided by each ShowMessage.
void TMessageBox::setNoteCaption(const std::string& text)
{
    mpNoteLabel->setCaption(text, 0);
}

// In glyph mode a line out of range is ignored; in cell mode the text goes to column 0 and the
// index is passed on unchecked.
void TMessageBox::SetLineText(int line, const std::string& text, int messageId)
{
    if (mGlyphs) {
        if (line >= 0 && line < static_cast<int>(mpLabels.size()))
            mpLabels[line]->SetText(text, messageId);
    } else {
        SetCellCaption(0, line, text, messageId);
    }
}

// Glyph mode has one label per line, so the column plays no part there.
void TMessageBox::SetCaption(int column, int line, const std::string& text, int messageId)
{
    if (mGlyphs)
        SetLineText(line, text, messageId);
    else
        SetCellCaption(column, line, text, messageId);
}

void TMessageBox::ShowCellLines(const std::string& top, const std::string& centre, const std::string& bottom,
                                int topId, int centreId, int bottomId)
{
    std::vector<CellLine> lines{{top, topId}, {centre, centreId}, {bottom, bottomId}};
    TLBCell* cell = GetCell(0, 0);
    const gcn::Font* font = cell != nullptr ? cell->getFont() : nullptr;
    const int pitch = mLines > 0 ? getHeight() / mLines : 0;
    // A line is free where a line's letters (some three quarters of the
    // font's height) keep clear of the next one's and of the box's rim.
    const bool roomy = font != nullptr && 4 * pitch >= 3 * font->getHeight();
    // A catalogue's text is shown as the catalogue has it.
    const auto tooWide = [&](const CellLine& line) {
        return line.messageId <= 0 && font->getWidth(line.text) > cell->getWidth();
    };
    // An empty line only spaces the others: a text too wide takes its room.
    if (roomy && std::any_of(lines.begin(), lines.end(), tooWide))
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const CellLine& line) { return line.messageId <= 0 && line.text.empty(); }),
                    lines.end());
    // The size is read anew on each pass, so the rest inserted at i + 1 is looked at next and may
    // break again. A five-line box stops at four lines.
    for (size_t i = 0; roomy && i < lines.size() && static_cast<int>(lines.size()) < mLines - 1; ++i) {
        if (!tooWide(lines[i]))
            continue;
        const size_t at = BreakAt(lines[i].text, cell->getWidth(), *font);
        // A text that cannot be broken stays whole in its line.
        if (at == std::string::npos)
            continue;
        // The rest must be copied before the resize below cuts it off.
        std::string rest = lines[i].text.substr(at);
        trim(rest);
        lines[i].text.resize(at);
        // The id 0 marks the rest as plain text, so it may be broken further.
        lines.insert(lines.begin() + static_cast<long>(i) + 1, CellLine{rest, 0});
    }
    // The lines stand centred: three take lines 1 to 3 of a five-line box,
    // which frames them with an empty first and last line; four take lines
    // 0 to 3 moved down half a line.
    const int count = static_cast<int>(lines.size());
    const bool reshaped = count != 3;
    const int first = (mLines - count) / 2;
    const int shift = (mLines - count) % 2 != 0 ? pitch / 2 : 0;
    for (int j = 0; j < mLines && j < static_cast<int>(mCellY.size()); ++j) {
        const int k = j - first;
        SetCellY(0, j, mCellY[static_cast<size_t>(j)] + shift);
        if (k >= 0 && k < count)
            SetCellCaption(0, j, lines[static_cast<size_t>(k)].text, lines[static_cast<size_t>(k)].messageId);
        else if (mSpread || reshaped)
            SetCellCaption(0, j, "", 0);
    }
    // Kept for the next message, which must clean up after this one.
    mSpread = reshaped;
}

// Breaking applies to cell mode alone, and only when mBreaksLongLines is set; otherwise the three
// texts go to fixed lines. A time below 1 means no time limit here, and only then is the note
// shown.
int TMessageBox::ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom,
                             int timeMs, int topId, int centreId, int bottomId, int blinkInterval)
{
    if (mBreaksLongLines && !mGlyphs) {
        ShowCellLines(top, centre, bottom, topId, centreId, bottomId);
    } else {
        // Text cells take lines 1 to 3 (a five-line box frames them with an
        // empty first and last line); bitmap-font lines take 0 to 2, each
        // shrunk into its line.
        const int first = mGlyphs ? 0 : 1;
        SetLineText(first, top, topId);
        SetLineText(first + 1, centre, centreId);
        SetLineText(first + 2, bottom, bottomId);
    }
    ShowForTime(timeMs, blinkInterval);
    mpNoteLabel->setVisible(timeMs < 1);
    requestMoveToTop();
    return 0;
}

// Shows the box again with whatever captions it already holds, without blinking.
int TMessageBox::ShowMessage(int timeMs)
{
    ShowForTime(timeMs, 0);
    mpNoteLabel->setVisible(timeMs < 1);
    requestMoveToTop();
    return 0;
}

int TMessageBox::HideMessage()
{
    Hide();
    return 0;
}

int TMessageBox::HideMessageNow()
{
    HideNow();
    return 0;
}

void TMessageBox::mousePressed(gcn::MouseEvent& mouseEvent)
{
    // Consumed even when nothing else happens, so the press counts as handled by the box.
    mouseEvent.consume();
}

void TMessageBox::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    // Only a message without an end time goes away on a touch; a timed one stays until its time is
    // over.
    if (isVisible() && mShownUntil == 0)
        Hide();
    mouseEvent.consume();
}

// Cell mode leaves everything to the list box. Glyph mode goes past it to the container's drawing,
// and so checks visibility and applies Alpha itself.
void TMessageBox::draw(gcn::Graphics* graphics)
{
    if (!mGlyphs) {
        TStyleListBox::draw(graphics);
        return;
    }
    if (!isVisible())
        return;
    graphics->setAlpha(Alpha);
    for (TStyleGlyphLabel* label : mpLabels)
        label->tavik_sdl2::TGuiComponent::setAlpha(Alpha);
    TStyleContainer::draw(graphics);
    // The graphics object is shared with widgets drawn later, which would otherwise inherit this
    // box's alpha.
    graphics->setAlpha(255);
}

TPopupMessageBox::TPopupMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns,
                                   int lines, gcn::Image* background, gcn::Font* font, int topOffset, int borderWidth)
    : TMessageBox(parent, x, y, width, height, columns, lines, background, font, topOffset, borderWidth),
      pHID(FindHID()),
      mOrigRect{x, y, width, height}
{
}

TPopupMessageBox::TPopupMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns,
                                   int lines, gcn::Image* background, const std::string& bitmapFont, int topOffset,
                                   int borderWidth)
    : TMessageBox(parent, x, y, width, height, columns, lines, x, y, width, height, background, bitmapFont,
                  topOffset, borderWidth),
      pHID(FindHID()),
      mOrigRect{x, y, width, height}
{
}

// Turns the last touch into a position for ShowMessageAt. Both coordinates start at -1, the value
// that stands for no touch.
int TPopupMessageBox::ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom,
                                  int timeMs, int topId, int centreId, int bottomId, int blinkInterval)
{
    if (pHID == nullptr)
        pHID = FindHID();
    // Without the input module there is no touch point: the box keeps its own place.
    int x = -1, y = -1;
    widgets::TouchPoint(x, y);
    return ShowMessageAt(x, y, top, centre, bottom, timeMs, topId, centreId, bottomId, blinkInterval);
}

int TPopupMessageBox::ShowMessageAt(int x, int y, const std::string& top, const std::string& centre,
                                    const std::string& bottom, int timeMs, int topId, int centreId, int bottomId,
                                    int blinkInterval)
{
    const SDL_Rect screen = Screen();
    const int w = mOrigRect.w;
    const int h = mOrigRect.h;
    // Used unchanged when either coordinate is -1.
    SDL_Rect wanted = mOrigRect;
    if (x != -1 && y != -1) {
        // Above the finger, centred; at an edge of the screen to its side.
        if (x - w / 2 < screen.x)
            wanted.x = x;
        else if (screen.x + screen.w < x + w / 2)
            wanted.x = x - w;
        else
            wanted.x = x - w / 2;
        // Above means 30 clear of the touch, and only if the top stays on the screen. With a
        // height of 200 and a screen top of 0, a touch at 240 gives 10, while one at 220 has no
        // room and gives 220, from the touch downwards.
        wanted.y = (y - h > screen.y + 29) ? y - h - 30 : y;
    }
    // The button next to the finger and the panel's own box stay in sight.
    const SDL_Rect place = ClearPlace(wanted, screen, KeepClear(), kGap);
    setPosition(place.x, place.y);
    // The wish is stored before avoidance, so logic() can start from it again and not from an
    // already displaced box.
    mWanted = wanted;
    mPlacePending = true;
    mPrevX = x;
    mPrevY = y;
    return TMessageBox::ShowMessage(top, centre, bottom, timeMs, topId, centreId, bottomId, blinkInterval);
}

// Places the box a second time, since widgets shown or moved after ShowMessageAt change what has
// to be kept clear. The flag is dropped even when the box is hidden, so this happens at most once
// per message.
void TPopupMessageBox::logic()
{
    if (mPlacePending && isVisible()) {
        const SDL_Rect place = ClearPlace(mWanted, Screen(), KeepClear(), kGap);
        setPosition(place.x, place.y);
    }
    mPlacePending = false;
    TMessageBox::logic();
}

// Returns the clear position nearest to the wanted one inside the screen. If there is none, the
// wanted position comes back, merely clamped to the screen.
SDL_Rect TPopupMessageBox::ClearPlace(SDL_Rect wanted, const SDL_Rect& screen, const std::vector<SDL_Rect>& keepClear,
                                      int gap)
{
    const int lastX = screen.x + screen.w - wanted.w;
    const int lastY = screen.y + screen.h - wanted.h;
    // The lower bound is applied last, so a box wider than the screen starts at its left edge.
    wanted.x = std::max(screen.x, std::min(wanted.x, lastX));
    wanted.y = std::max(screen.y, std::min(wanted.y, lastY));
    const auto clear = [&](int x, int y) {
        // The box is grown by the gap on all sides. Rectangles that only touch do not intersect,
        // so a distance of exactly the gap counts as clear.
        const SDL_Rect box{x - gap, y - gap, wanted.w + 2 * gap, wanted.h + 2 * gap};
        for (const SDL_Rect& area : keepClear)
            if (SDL_HasIntersection(&box, &area))
                return false;
        return true;
    };
    if (clear(wanted.x, wanted.y))
        return wanted;
    // The nearest clear place lies where the box stays as wanted in one
    // direction, or against an area's or the screen's edge.
    std::vector<int> xs{wanted.x, screen.x, lastX};
    std::vector<int> ys{wanted.y, screen.y, lastY};
    for (const SDL_Rect& area : keepClear) {
        // With an area at x 300, 100 wide, a gap of 10 and a box 200 wide, the candidates are 90,
        // where the box ends at 290, and 410.
        xs.push_back(area.x - gap - wanted.w);
        xs.push_back(area.x + area.w + gap);
        ys.push_back(area.y - gap - wanted.h);
        ys.push_back(area.y + area.h + gap);
    }
    SDL_Rect best = wanted;
    long bestDistance = -1;
    for (int x : xs) {
        // A candidate may lie beyond the screen when an area is near its edge; those are skipped.
        if (x < screen.x || x > lastX)
            continue;
        for (int y : ys) {
            if (y < screen.y || y > lastY)
                continue;
            const long dx = x - wanted.x, dy = y - wanted.y;
            // Squared distance is enough for comparing, so no root is taken.
            const long distance = dx * dx + dy * dy;
            // The cheap comparison runs before the search through all areas. Being strict, it
            // keeps the first of equal distances, and as wanted.x heads its list, a purely
            // vertical move wins a tie.
            if ((bestDistance < 0 || distance < bestDistance) && clear(x, y)) {
                best.x = x;
                best.y = y;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Collects the visible parts of buttons, radio buttons and other message boxes in the whole widget
// tree, in the parent's coordinates, the same that setPosition uses.
std::vector<SDL_Rect> TPopupMessageBox::KeepClear() const
{
    std::vector<SDL_Rect> areas;
    const gcn::Widget* root = this;
    while (root->getParent() != nullptr)
        root = root->getParent();
    int originX = 0, originY = 0;
    if (getParent() != nullptr)
        getParent()->getAbsolutePosition(originX, originY);
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const gcn::Widget*, int, int, const SDL_Rect&)> walk = [&](const gcn::Widget* w, int x, int y,
                                                                                   const SDL_Rect& clip) {
        // The box must not avoid itself, and a hidden widget hides its whole subtree.
        if (w == this || !w->isVisible())
            return;
        const SDL_Rect whole{x, y, w->getWidth(), w->getHeight()};
        SDL_Rect shown{};
        // Clipped to what the ancestors show, so a button scrolled out of its container does not
        // push the box away.
        if (!SDL_IntersectRect(&whole, &clip, &shown))
            return;
        if (dynamic_cast<const gcn::Button*>(w) != nullptr || dynamic_cast<const gcn::RadioButton*>(w) != nullptr ||
            dynamic_cast<const TMessageBox*>(w) != nullptr) {
            areas.push_back(SDL_Rect{shown.x - originX, shown.y - originY, shown.w, shown.h});
            // The whole widget is already covered, so its children need no visit.
            return;
        }
        if (auto* container = dynamic_cast<const gcn::BasicContainer*>(w))
            for (const gcn::Widget* child : container->getChildren())
                walk(child, x + child->getX(), y + child->getY(), shown);
    };
    walk(root, root->getX(), root->getY(), SDL_Rect{root->getX(), root->getY(), root->getWidth(), root->getHeight()});
    return areas;
}

// Gives the screen in the parent's coordinates: with the parent at 100, 50, the screen starts at
// -100, -50.
SDL_Rect TPopupMessageBox::Screen() const
{
    const gcn::Widget* root = this;
    while (root->getParent() != nullptr)
        root = root->getParent();
    const auto param = [](const char* name) {
        tavik_sdl2::TAppParam* p = pApp != nullptr ? pApp->GetParam(name, kScreenParam) : nullptr;
        // A missing application, parameter or value gives 0, which makes the return below fall
        // back to the root widget's size.
        return p != nullptr && !p->IsNull() ? static_cast<int>(p->AsInteger(0)) : 0;
    };
    const int w = param("ScreenW"), h = param("ScreenH");
    int originX = 0, originY = 0;
    if (getParent() != nullptr)
        getParent()->getAbsolutePosition(originX, originY);
    return SDL_Rect{-originX, -originY, w > 0 ? w : root->getWidth(), h > 0 ? h : root->getHeight()};
}

int TPopupMessageBox::HideMessage()
{
    if (pHID == nullptr)
        pHID = FindHID();
    // Forgets the touch that placed this message, so it is not reused for a later one; the stored
    // pair goes back to -1 too.
    widgets::ForgetTouchPoint();
    mPrevX = mPrevY = -1;
    return TMessageBox::HideMessage();
}

// Takes actionData as zero-terminated text and shows it in the centre line for 3.5 seconds. A null
// or empty text does nothing and leaves a message already on show untouched.
void TPopupMessageBox::PopupMessage(std::string /*actionName*/, void* actionData, void* /*userData*/)
{
    const char* text = static_cast<const char*>(actionData);
    if (text == nullptr || *text == '\0')
        return;
    // The ids of 0 mark plain text, so a long one may be broken into lines.
    ShowMessage("", text, "", 3500, 0, 0, 0, 0);
}
