#include "TMessageBox.h"

#include "TApplication.h"
#include "TParamMan.h"
#include "TStyleGlyphLabel.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

namespace {
tavik_sdl2::TAppModule* FindHID()
{
    return pApp ? pApp->GetModuleByName("HID1") : nullptr;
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
    setFocusable(false);
    setTabInEnabled(false);
    setVisible(false);
    addMouseListener(this);
    createNoteLabel();
    mGlyphs = false;
}

TMessageBox::TMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                         int textX, int textY, int textWidth, int textHeight, gcn::Image* background,
                         const std::string& bitmapFont, int topOffset, int borderWidth)
    : TStyleListBox(parent, x, y, width, height, columns, lines, topOffset, borderWidth)
{
    SetBackgroundImage(background);
    int lineHeight = lines > 0 ? textHeight / lines : 0;
    int lineWidth = columns > 0 ? textWidth / columns : 0;
    for (int j = 0; j < lines; ++j) {
        auto* label = new TStyleGlyphLabel(this, widgets::GuiRenderer(), textX, textY + j * lineHeight, lineWidth,
                                           lineHeight, "", bitmapFont,
                                           "TMessageBox::label[" + std::to_string(j) + "]");
        label->SetAlignment(CENTER_CENTER);
        label->SetResizeOnlyDown(true);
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
    mpNoteLabel->setHeight(13);
    mpNoteLabel->setAlignment(gcn::Graphics::CENTER);
    mpNoteLabel->setVisible(false);
    mpNoteLabel->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    mpNoteLabel->setShadow(true, 2, gcn::Color(0, 0, 0, 255));
    add(mpNoteLabel, 0, getHeight() - 20);
}

void TMessageBox::setNoteCaption(const std::string& text)
{
    mpNoteLabel->setCaption(text, 0);
}

void TMessageBox::SetLineText(int line, const std::string& text, int messageId)
{
    if (mGlyphs) {
        if (line >= 0 && line < static_cast<int>(mpLabels.size()))
            mpLabels[line]->SetText(text, messageId);
    } else {
        SetCellCaption(0, line, text, messageId);
    }
}

void TMessageBox::SetCaption(int column, int line, const std::string& text, int messageId)
{
    if (mGlyphs)
        SetLineText(line, text, messageId);
    else
        SetCellCaption(column, line, text, messageId);
}

int TMessageBox::ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom,
                             int timeMs, int topId, int centreId, int bottomId, int blinkInterval)
{
    // Text cells take lines 1 to 3 (a five-line box frames them with an
    // empty first and last line); bitmap-font lines take 0 to 2.
    int first = mGlyphs ? 0 : 1;
    SetLineText(first, top, topId);
    SetLineText(first + 1, centre, centreId);
    SetLineText(first + 2, bottom, bottomId);
    ShowForTime(timeMs, blinkInterval);
    mpNoteLabel->setVisible(timeMs < 1);
    requestMoveToTop();
    return 0;
}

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
    mouseEvent.consume();
}

void TMessageBox::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    if (isVisible() && mShownUntil == 0)
        Hide();
    mouseEvent.consume();
}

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
    int w = mOrigRect.w;
    int h = mOrigRect.h;
    if (x == -1 || y == -1) {
        setPosition(mOrigRect.x, mOrigRect.y);
    } else {
        int screenWidth = pApp ? static_cast<int>(pApp->GetParam("ScreenW", tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL | tavik_sdl2::PARAM_GROUP | tavik_sdl2::PARAM_MINE)->AsInteger(0)) : 0;
        int boxX;
        if (x - w / 2 < 0)
            boxX = x;
        else if (screenWidth < x + w / 2)
            boxX = x - w;
        else
            boxX = x - w / 2;
        int boxY = (y - h > 29) ? y - h - 30 : y;
        setPosition(boxX, boxY);
    }
    mPrevX = x;
    mPrevY = y;
    return TMessageBox::ShowMessage(top, centre, bottom, timeMs, topId, centreId, bottomId, blinkInterval);
}

int TPopupMessageBox::HideMessage()
{
    if (pHID == nullptr)
        pHID = FindHID();
    widgets::ForgetTouchPoint();
    mPrevX = mPrevY = -1;
    return TMessageBox::HideMessage();
}

void TPopupMessageBox::PopupMessage(std::string /*actionName*/, void* actionData, void* /*userData*/)
{
    const char* text = static_cast<const char*>(actionData);
    if (text == nullptr || *text == '\0')
        return;
    ShowMessage("", text, "", 3500, 0, 0, 0, 0);
}
