#include "TKeyboard.h"

#include <SDL2/SDL_ttf.h>
#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TGuiComponent.h"
#include "Ticks.h"
#include "terminal/gui/comp/TKeyboardButton.h"
#include "terminal/gui/comp/TWidgetSupport.h"

using tavik_sdl2::pApp;

namespace {

constexpr double kSlideSeconds = 0.7;
constexpr uint32_t kShiftBits = 0x0003;
constexpr uint32_t kCapsLock = 0x2000;
constexpr uint32_t kPassedBits = 0x0c00 | 0x00c0 | 0x0300 | 0x4000 | 0x2000;

const std::map<int32_t, uint32_t>& ModifierKeys()
{
    static const std::map<int32_t, uint32_t> table = {
        {0x400000e1, 0x0001}, {0x400000e5, 0x0002}, {0x400000e0, 0x0040}, {0x400000e4, 0x0080}, {0x400000e2, 0x0100},
        {0x400000e6, 0x0200}, {0x400000e3, 0x0400}, {0x40000039, 0x2000}, {0x40000101, 0x4000},
    };
    return table;
}

const std::map<std::string, int32_t>& PlainCodes()
{
    static const std::map<std::string, int32_t> table = [] {
        std::map<std::string, int32_t> t = {
            {"Escape", 27},          {"Return", 13},          {"RightShift", 0x400000e5}, {"PrintScreen", 0x40000046},
            {"PageUp", 0x4000004b},  {"UpArrow", 0x40000052}, {"Delete", 127},            {"CapsLock", 0x40000039},
            {"End", 0x4000004d},     {"Insert", 0x40000049},  {"Colon", 59},              {"LeftCtrl", 0x400000e0},
            {"BackQuote", 96},       {"Apostrophe", 39},      {"Windows", 0x400000e3},    {"Hyphen", 45},
            {"Hash", 35},            {"Alt", 0x400000e2},     {"Plus", 43},               {"PageDown", 0x4000004e},
            {"Space", 32},           {"Backspace", 8},        {"LeftShift", 0x400000e1},  {"AltGr", 0x400000e6},
            {"Home", 0x4000004a},    {"BackSlash", 92},       {"Fn", 0x40000101},         {"Tab", 9},
            {"Comma", 44},           {"RightCtrl", 0x400000e4}, {"BracketLeft", 91},      {"Period", 46},
            {"LeftArrow", 0x40000050}, {"BracketRight", 93},  {"Slash", 47},              {"DownArrow", 0x40000051},
            {"RightArrow", 0x4000004f},
        };
        for (int d = 0; d <= 9; ++d)
            t["Digit" + std::to_string(d)] = '0' + d;
        for (char c = 'A'; c <= 'Z'; ++c)
            t[std::string(1, c)] = c - 'A' + 'a';
        for (int f = 1; f <= 12; ++f)
            t["F" + std::to_string(f)] = 0x4000003a + f - 1;
        return t;
    }();
    return table;
}

const std::map<std::string, int32_t>& ShiftCodes()
{
    static const std::map<std::string, int32_t> table = {
        {"Digit1", 33},    {"Digit2", 34},     {"Digit3", 248}, {"Digit4", 36},      {"Digit5", 37},
        {"Digit6", 94},    {"Digit7", 38},     {"Digit8", 42},  {"Digit9", 40},      {"Digit0", 41},
        {"Hyphen", 95},    {"Plus", 61},       {"Colon", 58},   {"Apostrophe", 64},  {"Hash", 126},
        {"BackSlash", 0x4000009f}, {"Comma", 60}, {"Period", 62}, {"Slash", 63},
    };
    return table;
}

int IntParam(const char* name)
{
    if (pApp == nullptr)
        return 0;
    tavik_sdl2::TAppParam* param = pApp->GetParam(name, 15);
    return (param != nullptr && !param->IsNull()) ? static_cast<int>(param->AsInteger(0)) : 0;
}

// A number attribute; a text that is no number reads as 0.
int IntOf(rapidxml::xml_attribute<>* attr)
{
    if (attr == nullptr)
        return 0;
    try {
        return std::stoi(attr->value());
    } catch (...) {
        return 0;
    }
}

void ReplaceFont(TTF_Font*& slot, const std::string& file, int size)
{
    if (slot != nullptr)
        TTF_CloseFont(slot);
    slot = TTF_OpenFont((MyUtils::ImageDir() + file).c_str(), size);
}

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

SDL_Texture* TKeyboard::mArrowTexture = nullptr;
SDL_Texture* TKeyboard::mArrowDisabledTexture = nullptr;
SDL_Texture* TKeyboard::mPenguinTexture = nullptr;
SDL_Texture* TKeyboard::mPenguinDisabledTexture = nullptr;

TKeyboard::TKeyboard(gcn::Container* parent, int x, int y, int width, int height)
    : TStyleContainer(parent, x, y, width, height, nullptr), gcn::MouseListener()
{
    setFocusable(false);
    // Hidden until shown: a shown keyboard takes every touch of the screen,
    // also when its layout never loaded.
    gcn::Widget::setVisible(false);
}

TKeyboard::~TKeyboard()
{
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    for (TKeyboardButton* key : KeyList)
        delete key;
    for (TKeyboardButton* key : mUnloadedKeys)
        delete key;
    delete moveButton;
    delete closeButton;
    delete consoleButton;
}

double TKeyboard::SlideProgress(double seconds)
{
    if (seconds >= kSlideSeconds)
        return 1.0;
    if (seconds <= 0)
        return 0.0;
    return std::log(1 + 10 * seconds) / std::log(8.0);
}

int TKeyboard::ScreenHeight() const
{
    return IntParam("ScreenH");
}

int32_t TKeyboard::keycodeFromKeyName(const std::string& name, uint32_t modifierBits)
{
    if (modifierBits == 0) {
        auto it = PlainCodes().find(name);
        return it == PlainCodes().end() ? 0 : it->second;
    }
    if ((modifierBits & ~kShiftBits) != 0)
        return 0;
    auto it = ShiftCodes().find(name);
    return it == ShiftCodes().end() ? 0 : it->second;
}

int TKeyboard::Load(void*)
{
    SDL_Renderer* renderer =
        (pApp != nullptr && pApp->GUI() != nullptr) ? pApp->GUI()->GetRenderer() : nullptr;
    if (renderer == nullptr) {
        std::printf("WARNING: Keyboard could not get renderer!\n");
        return 1;
    }
    // Taken from the image cache at every load, never kept from an earlier
    // one: the cache and the renderer go at a station's end, and a station
    // started after it in the same process has a renderer of its own.
    TKeyboardButton::pKeyBackground = MyUtils::GetTexture(renderer, "KeyboardKey.png");
    TKeyboardButton::pKeyPressedBackground = MyUtils::GetTexture(renderer, "KeyboardKeyPressed.png");
    mArrowTexture = MyUtils::GetTexture(renderer, "KeyboardDownArrow.png");
    mPenguinTexture = MyUtils::GetTexture(renderer, "LinuxPenguin.png");
    TKeyboardButton::pKeyBackgroundDisabled = MyUtils::GetDimmedTexture(renderer, "KeyboardKey.png");
    mArrowDisabledTexture = MyUtils::GetDimmedTexture(renderer, "KeyboardDownArrow.png");
    mPenguinDisabledTexture = MyUtils::GetDimmedTexture(renderer, "LinuxPenguin.png");
    TKeyboardButton::pKeyBackgroundSize = {0, 0, 0, 0};
    if (TKeyboardButton::pKeyBackground != nullptr)
        SDL_QueryTexture(TKeyboardButton::pKeyBackground, nullptr, nullptr, &TKeyboardButton::pKeyBackgroundSize.w,
                         &TKeyboardButton::pKeyBackgroundSize.h);

    std::ifstream file(MyUtils::ImageDir() + "KeyboardLayout.xml", std::ios::binary);
    if (!file)
        return 1;
    std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    text.push_back('\0');
    rapidxml::xml_document<> doc;
    rapidxml::xml_node<>* root = nullptr;
    try {
        doc.parse<0>(text.data());
        root = doc.first_node("keyboard");
    } catch (const rapidxml::parse_error&) {
        root = nullptr;
    }
    if (root == nullptr) {
        std::printf("WARNING: Could not find keyboard layout XML!\n");
        return 1;
    }
    // A layout without its sizes, with a nameless key or with more rows
    // than the keyboard holds is refused whole.
    for (const char* required : {"buttonWidth", "buttonHeight", "verticalSpacing", "horizontalSpacing", "fontLarge",
                                 "fontSmall", "margin"})
        if (root->first_attribute(required) == nullptr) {
            std::printf("WARNING: Keyboard layout lacks \"%s\"!\n", required);
            return 1;
        }
    int rows = 0;
    for (auto* row = root->first_node("row"); row != nullptr; row = row->next_sibling("row")) {
        if (++rows > MAX_ROWS) {
            std::printf("WARNING: Keyboard layout has more than %d rows!\n", MAX_ROWS);
            return 1;
        }
        for (auto* btn = row->first_node("btn"); btn != nullptr; btn = btn->next_sibling("btn"))
            if (btn->first_attribute("name") == nullptr || btn->first_attribute("symbol") == nullptr) {
                std::printf("WARNING: Keyboard layout has a key without name or symbol!\n");
                return 1;
            }
    }

    const int buttonWidth = IntOf(root->first_attribute("buttonWidth"));
    const int buttonHeight = IntOf(root->first_attribute("buttonHeight"));
    spacingV = IntOf(root->first_attribute("verticalSpacing"));
    spacingH = IntOf(root->first_attribute("horizontalSpacing"));
    mMargin = IntOf(root->first_attribute("margin"));
    ReplaceFont(TKeyboardButton::pBoldKeyFont, "AppFontBold.ttf", IntOf(root->first_attribute("fontLarge")));
    ReplaceFont(TKeyboardButton::pRegularKeyFont, "AppFont.ttf", IntOf(root->first_attribute("fontSmall")));

    for (TKeyboardButton* key : KeyList)
        delete key;
    KeyList.clear();
    int y = mMargin;
    rowCount = 0;
    mWidestRow = 0;
    for (auto* row = root->first_node("row"); row != nullptr; row = row->next_sibling("row")) {
        auto* heightAttr = row->first_attribute("height");
        const int rowHeight = heightAttr ? IntOf(heightAttr) : buttonHeight;
        int x = 2 * mMargin;
        int count = 0;
        for (auto* btn = row->first_node("btn"); btn != nullptr; btn = btn->next_sibling("btn")) {
            const std::string name = btn->first_attribute("name")->value();
            auto* widthAttr = btn->first_attribute("width");
            const int width = widthAttr ? IntOf(widthAttr) : buttonWidth;
            auto* key = new TKeyboardButton(this, renderer, btn->first_attribute("symbol")->value(), x, y, width,
                                            rowHeight, btn->first_attribute("disabled") != nullptr,
                                            "KeyboardBtn" + name);
            key->Keycode = keycodeFromKeyName(name, 0);
            if (auto* shift = btn->first_attribute("shiftSymbol")) {
                key->setShiftSymbol(shift->value());
                key->ShiftKeycode = keycodeFromKeyName(name, kShiftBits);
            }
            if (auto* alt = btn->first_attribute("altSymbol")) {
                key->setAltSymbol(alt->value());
                key->AltKeycode = keycodeFromKeyName(name, 0x0300);
            }
            if (auto* align = btn->first_attribute("align"))
                key->setAlignment(std::string(align->value()) == "right" ? 1 : -1);
            else
                key->setAlignment(0);
            if (auto* font = btn->first_attribute("font"); font && std::string(font->value()) == "small")
                key->setOverrideFont(TKeyboardButton::pRegularKeyFont);
            if (auto* colour = btn->first_attribute("color")) {
                int r = 0, g = 0, b = 0;
                char comma = 0;
                std::istringstream in(colour->value());
                in >> r >> comma >> g >> comma >> b;
                key->setOverrideFontColor(SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g),
                                                   static_cast<Uint8>(b), 255});
            }
            key->_setVisible(true);
            key->setModifier(&modifiers);
            auto* letter = btn->first_attribute("letter");
            key->setIsLetter(letter != nullptr && std::string(letter->value()) == "true");
            if (name == "DownArrow")
                key->setOverrideImage(mArrowTexture, 0.2f, 0, mArrowDisabledTexture);
            else if (name == "UpArrow")
                key->setOverrideImage(mArrowTexture, 0.2f, 180, mArrowDisabledTexture);
            else if (name == "LeftArrow")
                key->setOverrideImage(mArrowTexture, 0.2f, 90, mArrowDisabledTexture);
            else if (name == "RightArrow")
                key->setOverrideImage(mArrowTexture, 0.2f, -90, mArrowDisabledTexture);
            else if (name == "Windows")
                key->setOverrideImage(mPenguinTexture, 0.8f, 0, mPenguinDisabledTexture);
            KeyList.push_back(key);
            ++count;
            x += width + spacingH;
        }
        rowStart[rowCount] = y;
        rowSizes[rowCount] = rowHeight;
        rowButtons[rowCount] = count;
        ++rowCount;
        y += rowHeight + spacingV;
        mWidestRow = std::max(mWidestRow, x);
    }

    const int screenH = ScreenHeight();
    gcn::Widget::setVisible(false);
    setBackgroundColor(gcn::Color(55, 55, 55, 255));
    setX(0);
    setY(screenH);
    int height = mMargin + y - spacingV;
    if (tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR)
        height += buttonHeight;
    setHeight(height);
    mLowerBounds = y - spacingV;
    setWidth(IntParam("ScreenW"));

    const int bw = Round(1.4 * buttonWidth), bh = Round(1.4 * buttonHeight);
    delete moveButton;
    delete closeButton;
    delete consoleButton;
    moveButton = new TKeyboardButton(this, renderer, "DARROWD", getWidth() - bw - mMargin, mMargin, bw, bh, false,
                                     "KeyboardMoveBtn");
    moveButton->Keycode = -1;
    moveButton->_setVisible(true);
    moveButton->setOverrideImage(MyUtils::GetTexture(renderer, "DoubleArrowDown.png"), 0.75f, 0, nullptr);
    moveButton->setOverrideImageFlip(SDL_FLIP_VERTICAL);
    moveButton->setRenderScale(0.6f);
    closeButton = new TKeyboardButton(this, renderer, "EXIT", getWidth() - bw - mMargin, mLowerBounds - bh, bw, bh,
                                      false, "KeyboardCloseBtn");
    closeButton->Keycode = -2;
    closeButton->_setVisible(true);
    closeButton->setOverrideImage(MyUtils::GetTexture(renderer, "CrossExitIcon.png"), 0.75f, 0, nullptr);
    closeButton->setRenderScale(0.6f);
    const int closeX = closeButton->mOrigPosX;
    const int consoleW = std::min(200, closeX - mWidestRow);
    const int consoleX = static_cast<int>(mWidestRow + (closeX - mWidestRow) / 2.0 - consoleW / 2.0);
    consoleButton = new TKeyboardButton(this, renderer, "Console", consoleX, mLowerBounds - buttonHeight, consoleW,
                                        buttonHeight, false, "KeyboardConsoleBtn");
    consoleButton->Keycode = -3;
    consoleButton->_setVisible(true);
    consoleButton->setOverrideFont(TKeyboardButton::pRegularKeyFont);

    isAnimating = false;
    animStart = 0;
    addMouseListener(this);
    lastPressedButton = nullptr;
    mMouseDown = false;
    animRanges = {getY(), getY() - getHeight()};
    isBottom = true;
    isAnimatingMoveButton = false;
    mModsBeforeHEX = 0;

    if (pApp != nullptr && !mLoaded)
        pApp->AddActionListener("ToggleKeyboard",
                                new tavik_sdl2::TahMemberLarge<TKeyboard>(
                                    this, &TKeyboard::handleToggleAction, nullptr,
                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    mLoaded = true;
    return 0;
}

int TKeyboard::Unload()
{
    for (TTF_Font** font : {&TKeyboardButton::pBoldKeyFont, &TKeyboardButton::pRegularKeyFont}) {
        if (*font != nullptr)
            TTF_CloseFont(*font);
        *font = nullptr;
    }
    // The keys stay owned by the keyboard until it goes.
    mUnloadedKeys.insert(mUnloadedKeys.end(), KeyList.begin(), KeyList.end());
    KeyList.clear();
    rowCount = 0;
    return 0;
}

TKeyboardState TKeyboard::getState() const
{
    if (!gcn::Widget::isVisible())
        return KEYBOARD_HIDDEN;
    if (!isAnimating)
        return KEYBOARD_SHOWN;
    const int H = ScreenHeight(), h = getHeight();
    const int from = animRanges.x, to = animRanges.y;
    if (to < from) {
        if (to == 0)
            return from == H - h ? KEYBOARD_MOVING_TO_OPPOSITE_SIDE : KEYBOARD_MOVING_INTO_PLACE;
        if (to == -h)
            return KEYBOARD_MOVING_OFF_SCREEN;
        if (to == H - h)
            return KEYBOARD_MOVING_INTO_PLACE;
        return KEYBOARD_UNDEFINED_STATE;
    }
    if (to == H)
        return KEYBOARD_MOVING_OFF_SCREEN;
    if (to == H - h)
        return from == 0 ? KEYBOARD_MOVING_TO_OPPOSITE_SIDE : KEYBOARD_MOVING_INTO_PLACE;
    if (to == 0)
        return KEYBOARD_MOVING_INTO_PLACE;
    return KEYBOARD_UNDEFINED_STATE;
}

void TKeyboard::StartSlide(int from, int to, uint32_t now)
{
    animRanges = {from, to};
    animStart = now;
    isAnimating = true;
}

double TKeyboard::timeOfAnimAtCurrentPosition(const SDL_Point& newRange) const
{
    if (newRange.x == newRange.y)
        return 0;
    const double t = (tavik_sdl2::GetTicks() - animStart) / 1000.0;
    const double from = animRanges.x, to = animRanges.y;
    const double x = newRange.x, y = newRange.y;
    // Where the running slide stands, as a share of the new one: exact for
    // any new range, and the same as running the old one backwards when
    // the new range is the old one reversed.
    const double a = std::log(1 + 10 * std::min(t, kSlideSeconds)) / std::log(8.0);
    const double position = to * a + (1 - a) * from;
    const double share = (position - x) / (y - x);
    const double seconds = (std::pow(8.0, share) - 1) / 10;
    return std::clamp(seconds, 0.0, kSlideSeconds);
}

void TKeyboard::TurnSlide(int from, int to, uint32_t now)
{
    const SDL_Point range = {from, to};
    const double seconds = timeOfAnimAtCurrentPosition(range);
    animStart = now - static_cast<uint32_t>(Round(1000 * seconds));
    animRanges = range;
    isAnimating = true;
}

void TKeyboard::ToggleShown()
{
    const uint32_t now = tavik_sdl2::GetTicks();
    const int H = ScreenHeight(), h = getHeight();
    if (!gcn::Widget::isVisible()) {
        gcn::Widget::setVisible(true);
        requestMoveToTop();
        if (isBottom)
            StartSlide(H, H - h, now);
        else
            StartSlide(-h, 0, now);
        return;
    }
    if (!isAnimating) {
        StartSlide(getY(), isBottom ? H : -h, now);
        return;
    }
    const int from = animRanges.x, to = animRanges.y;
    if (isBottom) {
        if (to < from)
            TurnSlide(H - h, H, now);
        else if (to == H)
            TurnSlide(H, H - h, now);
        else
            TurnSlide(0, H, now);
    } else {
        if (to < from)
            TurnSlide(to == 0 ? H - h : -h, to == 0 ? -h : 0, now);
        else
            TurnSlide(0, -h, now);
    }
}

void TKeyboard::drawLogic(gcn::Graphics* graphics)
{
    if (isAnimating) {
        gcn::Widget::setVisible(true);
        const double t = (tavik_sdl2::GetTicks() - animStart) / 1000.0;
        const double a = SlideProgress(t);
        setY(Round(animRanges.y * a + (1 - a) * animRanges.x));
        if (t >= kSlideSeconds) {
            isAnimating = false;
            gcn::Widget::setVisible(getY() < ScreenHeight() && getY() > -getHeight());
        }
    }
    TStyleContainer::drawLogic(graphics);
}

int TKeyboard::foldLook(uint64_t& hash) const
{
    int report = TStyleContainer::foldLook(hash);
    for (const TKeyboardButton* key : KeyList)
        report = std::max(report, widgets::FoldComponentLook(*key, false, hash));
    for (const TKeyboardButton* button : {moveButton, closeButton, consoleButton})
        if (button != nullptr)
            report = std::max(report, widgets::FoldComponentLook(*button, false, hash));
    return isAnimating || isAnimatingMoveButton ? static_cast<int>(LOOK_MOVING) : report;
}

void TKeyboard::draw(gcn::Graphics* graphics)
{
    if (isAnimatingMoveButton && moveButton != nullptr && closeButton != nullptr) {
        const double t = (tavik_sdl2::GetTicks() - moveAnimStart) / 1000.0;
        double a = SlideProgress(t);
        if (isBottom)
            a = 1 - a;
        const int moveH = moveButton->mDestRect.h;
        const int closeW = closeButton->mDestRect.w;
        moveButton->setY(Round((1 - a) * mMargin + a * (mLowerBounds - moveH)));
        closeButton->setY(Round(a * mMargin + (1 - a) * (mLowerBounds - moveH)));
        const int step = Round((closeW + mMargin) * 4 * (0.25 - (a - 0.5) * (a - 0.5)));
        closeButton->setX(getWidth() - closeW - mMargin - step);
        if (t >= kSlideSeconds)
            isAnimatingMoveButton = false;
    }
    TStyleContainer::draw(graphics);
    for (TKeyboardButton* key : KeyList)
        if (key->isVisible())
            key->draw();
    for (TKeyboardButton* button : {moveButton, closeButton, consoleButton})
        if (button != nullptr)
            button->draw();
}

TKeyboardButton* TKeyboard::findButtonByName(const std::string& name) const
{
    for (TKeyboardButton* key : KeyList)
        if (key->getName() == name)
            return key;
    for (TKeyboardButton* button : {moveButton, closeButton, consoleButton})
        if (button != nullptr && button->getName() == name)
            return button;
    return nullptr;
}

TKeyboardButton* TKeyboard::getKeyAt(int x, int y)
{
    size_t first = 0;
    for (int row = 0; row < rowCount; ++row) {
        const size_t end = first + static_cast<size_t>(rowButtons[row]);
        if (y >= rowStart[row] && y < rowStart[row] + rowSizes[row]) {
            for (size_t i = first; i < end && i < KeyList.size(); ++i) {
                TKeyboardButton* key = KeyList[i];
                if (key->getIsEnabled() && x >= key->mOrigPosX && x < key->mOrigPosX + key->mDestRect.w)
                    return key;
            }
            break;
        }
        first = end;
    }
    for (TKeyboardButton* button : {moveButton, closeButton, consoleButton}) {
        if (button == nullptr || !button->isVisible())
            continue;
        if (x >= button->mOrigPosX && x < button->mOrigPosX + button->mDestRect.w && y >= button->mOrigPosY &&
            y < button->mOrigPosY + button->mDestRect.h)
            return button;
    }
    return nullptr;
}

void TKeyboard::performKeyClick(TKeyboardButton* key, bool pressed)
{
    if (key == nullptr)
        return;
    const int32_t code = key->Keycode;
    auto modifier = ModifierKeys().find(code);
    if (modifier != ModifierKeys().end()) {
        wasSwitchKeyPressed = true;
        if (pressed) {
            modifiers ^= modifier->second;
            key->setPressed((modifiers & modifier->second) != 0);
        }
        return;
    }
    wasSwitchKeyPressed = false;
    key->setPressed(pressed);
    if (code > 0) {
        uint32_t bits = modifiers & kPassedBits;
        if (key->ShiftKeycode == 0)
            bits |= modifiers & kShiftBits;
        int32_t sent = code;
        if (key->getIsLetter() && (((modifiers & kCapsLock) != 0) != ((modifiers & kShiftBits) != 0)))
            sent = code - 32;
        if ((modifiers & kShiftBits) != 0 && key->ShiftKeycode != 0)
            sent = key->ShiftKeycode;
        if (pApp != nullptr) {
            pApp->GenerateAction(pressed ? "screenKeyboardKeyPressed" : "screenKeyboardKeyReleased",
                                 reinterpret_cast<void*>(static_cast<intptr_t>(sent)), tavik_sdl2::ACTION_ANY);
            pApp->PostSDLKeyboardEvent(pressed, sent, static_cast<SDL_Keymod>(bits));
        }
        return;
    }
    if (!pressed)
        return;
    if (code == -1) {
        const uint32_t now = tavik_sdl2::GetTicks();
        const int H = ScreenHeight(), h = getHeight();
        isBottom = !isBottom;
        moveButton->setOverrideImageFlip(isBottom ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        if (!gcn::Widget::isVisible())
            setY(isBottom ? H : -h);
        else if (isAnimating)
            TurnSlide(isBottom ? 0 : H - h, isBottom ? H - h : 0, now);
        else
            StartSlide(getY(), isBottom ? H - h : 0, now);
        isAnimatingMoveButton = true;
        moveAnimStart = now;
    } else if (code == -2) {
        ToggleShown();
    } else if (code == -3 && pApp != nullptr) {
        if (auto* console = dynamic_cast<tavik_sdl2::TGuiComponent*>(pApp->GetModuleByName("GUIConsole1"))) {
            if (console->isVisible())
                console->Hide();
            else
                console->Show();
        }
    }
}

void TKeyboard::releaseKey()
{
    if (lastPressedButton == nullptr)
        return;
    if (!wasSwitchKeyPressed)
        lastPressedButton->setPressed(false);
    if (lastPressedButton->Keycode > 0)
        performKeyClick(lastPressedButton, false);
}

void TKeyboard::mousePressed(gcn::MouseEvent& mouseEvent)
{
    mouseEvent.consume();
    if (mouseEvent.getButton() != gcn::MouseEvent::LEFT || mouseEvent.getType() != gcn::MouseEvent::PRESSED ||
        mMouseDown)
        return;
    TKeyboardButton* key = getKeyAt(mouseEvent.getX(), mouseEvent.getY());
    if (key != nullptr)
        performKeyClick(key, true);
    lastPressedButton = key;
    mMouseDown = true;
}

void TKeyboard::mouseDragged(gcn::MouseEvent& mouseEvent)
{
    mouseEvent.consume();
    if (mouseEvent.getButton() != gcn::MouseEvent::LEFT || mouseEvent.getType() != gcn::MouseEvent::DRAGGED)
        return;
    TKeyboardButton* key = getKeyAt(mouseEvent.getX(), mouseEvent.getY());
    if (key == lastPressedButton)
        return;
    releaseKey();
    if (key != nullptr)
        performKeyClick(key, true);
    lastPressedButton = key;
}

void TKeyboard::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    mouseEvent.consume();
    if (mouseEvent.getButton() != gcn::MouseEvent::LEFT || mouseEvent.getType() != gcn::MouseEvent::RELEASED)
        return;
    releaseKey();
    lastPressedButton = nullptr;
    mMouseDown = false;
}

void TKeyboard::keyPressed(gcn::KeyEvent& keyEvent)
{
    keyEvent.consume();
}

void TKeyboard::keyReleased(gcn::KeyEvent& keyEvent)
{
    keyEvent.consume();
}

void TKeyboard::handleToggleAction(std::string, void* data, void*)
{
    const intptr_t value = reinterpret_cast<intptr_t>(data);
    const TKeyboardState state = getState();
    const bool away = state == KEYBOARD_HIDDEN || state == KEYBOARD_MOVING_OFF_SCREEN;
    switch (value) {
    case 0: ToggleShown(); break;
    case 1:
        if (away)
            ToggleShown();
        break;
    case -1:
        if (!away)
            ToggleShown();
        break;
    case 2: StartHexMode(); break;
    case -2: EndHexMode(); break;
    default: break;
    }
}

namespace {
const char* const kModifierKeyNames[] = {"KeyboardBtnCapsLock",  "KeyboardBtnLeftShift", "KeyboardBtnRightShift",
                                         "KeyboardBtnAlt",       "KeyboardBtnAltGr",     "KeyboardBtnLeftCtrl",
                                         "KeyboardBtnRightCtrl", "KeyboardBtnWindows",   "KeyboardBtnFn"};
const uint32_t kModifierKeyBits[] = {0x2000, 0x0001, 0x0002, 0x0100, 0x0200, 0x0040, 0x0080, 0x0400, 0x4000};
} // namespace

void TKeyboard::ShowModifierKeys()
{
    for (size_t i = 0; i < std::size(kModifierKeyNames); ++i)
        if (TKeyboardButton* key = findButtonByName(kModifierKeyNames[i]))
            key->setPressed((modifiers & kModifierKeyBits[i]) != 0);
}

void TKeyboard::StartHexMode()
{
    mModsBeforeHEX = modifiers;
    static const char* const kept[] = {"KeyboardBtnLeftArrow", "KeyboardBtnRightArrow", "KeyboardBtnBackspace",
                                       "KeyboardBtnTab", "KeyboardBtnReturn"};
    for (TKeyboardButton* key : KeyList) {
        const int32_t code = key->Keycode;
        const bool hex = (code >= '0' && code <= '9') || (code >= 'a' && code <= 'f');
        const bool editing = std::find(std::begin(kept), std::end(kept), key->getName()) != std::end(kept);
        if (!hex && !editing)
            key->setIsEnabled(false);
    }
    modifiers = kCapsLock;
    ShowModifierKeys();
}

void TKeyboard::EndHexMode()
{
    for (TKeyboardButton* key : KeyList)
        if (!key->getIsEnabled())
            key->setIsEnabled(true);
    modifiers = mModsBeforeHEX;
    ShowModifierKeys();
}
