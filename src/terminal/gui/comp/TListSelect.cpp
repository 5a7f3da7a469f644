/*
 * Shows a vertical picker wheel whose items are pictures, either given or rendered from text, with
 * the chosen one in the middle band. mSelectionPosition is a fractional index that places the
 * items, while mSelectedIndex is the whole number reported to the callbacks. Buttons and actions
 * jump by one item; swipes drag the position and, on release, start a scroll animation towards a
 * whole item. draw() also drives that animation: it ends the scroll, reports completion and plays
 * the sound as items pass.
 */
#include "TListSelect.h"

#include <algorithm>
#include <cmath>

#include "TApplication.h"
#include "TBitmapFont.h"
#include "TStyleTraits.h"
#include "Ticks.h"
#include "TWidgetSupport.h"
#include "TSwipeData.h"

using tavik_sdl2::pApp;

// Makes the wheel click from item to item while it slows down. The sine power covers distance
// early: at t = 0.1 about 0.54 of the way is done.
float scroll_function(const tavik_sdl2::TAnimation& animation, float t)
{
    float a = static_cast<float>(std::pow(std::sin(t * 0.5 * M_PI), 0.33));
    float from = animation.from();
    float diff = animation.to() - from;
    float p = from + diff * a;
    if (diff == 0)
        return p;
    // Bends the raw position so that it lingers near whole items and rushes through the halfway
    // points. For p = 2.75 the midpoint e is 2.5 and r is 0.25, which gives f of about 0.37 and a
    // position of about 2.87. Whole positions stay where they are.
    float e = std::floor(p) + 0.5f;
    float r = p - e;
    float f = static_cast<float>(std::pow(1.0 - std::cos(M_PI * r), 0.25)) / 2.0f;
    if (r < 0)
        f = -f;
    // The result is a fraction of the way from start to end, not a position, hence the early
    // return above when both are equal and the division would be by zero.
    return (e + f - from) / diff;
}

// Falls from 1 at t = 0 through 0.5 at the half to 0 at t = 1.
float switch_function(const tavik_sdl2::TAnimation& /*animation*/, float t)
{
    float c = static_cast<float>(std::cos(0.5 * t * M_PI));
    return c * c;
}

TListSelect::ListDisplayValue::~ListDisplayValue()
{
    setImage(nullptr);
}

void TListSelect::ListDisplayValue::setImage(gcn::Image* image)
{
    // The new reference is taken before the old one is dropped, so setting the same picture again
    // cannot free it in between.
    gcn::Image::incRef(image);
    gcn::Image::decRef(Image);
    Image = image;
}

TListSelect::TListSelect(gcn::Container* parent, int x, int y, int width, int height, int itemHeight,
                         const std::string& changeSound)
    : mSwitchAnimation(0, 1, 400, tavik_sdl2::AT_CUSTOM), mScrollAnimation(0, 1, 4000, tavik_sdl2::AT_CUSTOM)
{
    mSwitchAnimation.setCustomFunction(switch_function);
    mScrollAnimation.setCustomFunction(scroll_function);
    mItemHeight = itemHeight;
    // Without a GUI the object keeps its item height and curves but gets no parent, size or
    // listeners.
    if (!widgets::HasGui())
        return;
    setBorderSize(4);
    setFocusable(true);
    setTabInEnabled(false);
    if (parent != nullptr)
        parent->add(this);
    setPosition(x, y);
    setSize(width, height);
    SelectChangeSound = changeSound;
    actionType = "slider";
    addActionListener(this);
    addKeyListener(this);
    addMouseListener(this);
}

TListSelect::~TListSelect()
{
    for (ListDisplayValue* value : mValues)
        delete value;
    mValues.clear();
}

// The caller owns the returned item until it is stored in mValues. A given picture fixes the
// item's size here; a text item is sized by RenderName() and rendered again on each font change.
TListSelect::ListDisplayValue* TListSelect::createItem(const std::string& name, gcn::Image* picture,
                                                       const gcn::Color& color)
{
    auto* value = new ListDisplayValue();
    value->Name = name;
    value->Color = color;
    if (picture != nullptr) {
        value->setImage(picture);
        value->IsTextual = false;
        value->Width = picture->getWidth();
        value->Height = picture->getHeight();
    } else {
        value->IsTextual = true;
        RenderName(value);
    }
    return value;
}

// Starts by dropping the old picture and size, so an empty name, a missing font or renderer, or a
// failed rendering leaves a blank item that draw() skips. A TTF font takes precedence over a
// bitmap font.
void TListSelect::RenderName(ListDisplayValue* value)
{
    value->setImage(nullptr);
    value->Width = value->Height = 0;
    SDL_Renderer* renderer = widgets::GuiRenderer();
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    if (pFont != nullptr && renderer != nullptr && !value->Name.empty()) {
        SDL_Color color = {static_cast<Uint8>(value->Color.r), static_cast<Uint8>(value->Color.g),
                           static_cast<Uint8>(value->Color.b), static_cast<Uint8>(value->Color.a)};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(pFont, value->Name.c_str(), color);
        if (surface != nullptr) {
            texture = SDL_CreateTextureFromSurface(renderer, surface);
            w = surface->w;
            h = surface->h;
            SDL_FreeSurface(surface);
        }
    } else if (pFontBM != nullptr && renderer != nullptr && !value->Name.empty()) {
        texture = pFontBM->RenderText(renderer, value->Name, &w, &h, CENTER_CENTER);
    }
    if (texture == nullptr)
        return;
    auto* image = new gcn::SDLTexture(texture, true);
    value->setImage(image);
    // setImage() took its own reference; giving back the one from creation leaves the item as the
    // holder, so the picture goes when the item lets go of it.
    gcn::Image::decRef(image);
    value->Width = w;
    value->Height = h;
}

void TListSelect::redrawTextualItems()
{
    for (ListDisplayValue* value : mValues)
        if (value->IsTextual)
            RenderName(value);
}

void TListSelect::addItem(const std::string& name, gcn::Image* picture, const gcn::Color& color)
{
    mValues.push_back(createItem(name, picture, color));
}

void TListSelect::insertItem(int index, const std::string& name, gcn::Image* picture, const gcn::Color& color)
{
    // Out-of-range positions go to the nearest end: with three items, 9 appends and -1 inserts at
    // the front.
    index = std::clamp(index, 0, numItems());
    mValues.insert(mValues.begin() + index, createItem(name, picture, color));
}

void TListSelect::removeItem(int index)
{
    if (index < 0 || index >= numItems())
        return;
    delete mValues[index];
    mValues.erase(mValues.begin() + index);
}

void TListSelect::removeAllItems()
{
    for (ListDisplayValue* value : mValues)
        delete value;
    mValues.clear();
    mSelectionPosition = 0;
    mTimeAtChange = 0;
    // With -1 nothing is selected, so choosing item 0 afterwards counts as a change and reaches
    // the callbacks.
    mSelectedIndex = -1;
}

const TListSelect::ListDisplayValue* TListSelect::item(int index) const
{
    return index >= 0 && index < numItems() ? mValues[index] : nullptr;
}

// Jumps without a scroll, so the completion callback follows the change callback directly.
// Selecting the current index again calls neither.
void TListSelect::setSelectedIndex(int index)
{
    int previous = mSelectedIndex;
    mSelectedIndex = index;
    mSelectionPosition = static_cast<float>(index);
    if (index != previous) {
        if (mCallbackChanged)
            mCallbackChanged(index);
        if (mCallbackAnimComplete)
            mCallbackAnimComplete(index);
    }
    // Marks the item as already sounded, which stops draw() from playing the change sound for this
    // jump.
    mLastSound = index;
}

void TListSelect::NextValue()
{
    setSelectedIndex(std::min(mSelectedIndex + 1, numItems() - 1));
}

void TListSelect::PrevValue()
{
    setSelectedIndex(std::max(mSelectedIndex - 1, 0));
}

void TListSelect::OnNextPageButton(int direction)
{
    if (direction <= 0)
        PrevValue();
    else
        NextValue();
}

void TListSelect::setFont(TTF_Font* font)
{
    pFontBM = nullptr;
    pFont = font;
    redrawTextualItems();
}

// With closePrevious the old TTF font is closed here, so pass it only when nothing else still uses
// that font. The other overload closes neither font.
void TListSelect::setFont(TBitmapFont* font, bool closePrevious)
{
    if (closePrevious && pFont != nullptr)
        TTF_CloseFont(pFont);
    pFont = nullptr;
    pFontBM = font;
    redrawTextualItems();
}

// Mode 0 means automatic: the key is lit unless the action id is "buttonDISABLED". The mode is
// stored even when there is no application to tell.
void TListSelect::setLightBlinkDelay(TLightBlinkID mode)
{
    if (mode == LightBlinkDelay)
        return;
    LightBlinkDelay = mode;
    if (pApp == nullptr)
        return;
    uintptr_t word = mode != 0 ? KeyLightWord(UniversalKeyID, mode)
                               : KeyLightWord(UniversalKeyID, getActionEventId() != "buttonDISABLED" ? LIGHT_ON : 0);
    // The word itself travels in the pointer argument and must not be dereferenced. Key 5 with
    // mode 2 is sent as 0x20005.
    pApp->GenerateAction("KeyLightSet", reinterpret_cast<void*>(word), tavik_sdl2::ACTION_ANY);
}

bool TListSelect::IsScrolling() const
{
    return mScrollAnimation.state() == tavik_sdl2::ASTATE_RUNNING;
}

// Dragging down moves towards lower indexes: 30 pixels at an item height of 60 take 0.5 off the
// position.
void TListSelect::doSwipeUpdate(int distance)
{
    if (mItemHeight <= 0)
        return;
    mSelectionPosition -= static_cast<float>(distance) / mItemHeight;
    // The inner maximum keeps the upper limit from dropping below 0, since std::clamp needs
    // ordered limits.
    mSelectionPosition = std::clamp(mSelectionPosition, 0.0f, std::max(0.0f, LastIndex()));
}

// Swipes arrive as key events with the swipe data attached. Those that start outside the column
// between the two buttons are left unconsumed for other widgets.
void TListSelect::keyReleased(gcn::KeyEvent& keyEvent)
{
    if (keyEvent.getKey().getValue() != gcn::Key::SWIPE)
        return;
    const TSwipeData* swipe = static_cast<const TSwipeData*>(keyEvent.getKey().getUserData());
    if (swipe == nullptr)
        return;
    int ax = 0, ay = 0;
    getAbsolutePosition(ax, ay);
    gcn::Rectangle column(ax, ay + mButtonHeight + 10, getWidth(), getHeight() - 2 * (mButtonHeight + 10) - 10);
    if (!column.isPointInRect(swipe->StartPos.x, swipe->StartPos.y))
        return;
    keyEvent.consume();
    long now = static_cast<long>(tavik_sdl2::GetTicks());
    switch (swipe->Direction) {
    case TSwipeData::START:
        // Touching a rolling wheel catches it: the position takes over the animated value before
        // the animation is reset, so the wheel does not jump.
        if (mScrollAnimation.state(now) == tavik_sdl2::ASTATE_RUNNING) {
            mSelectionPosition = std::clamp(mScrollAnimation.value(now), 0.0f, std::max(0.0f, LastIndex()));
            mScrollAnimation.stop();
            mScrollAnimation.reset();
        }
        mPressed = true;
        break;
    case TSwipeData::STOP: {
        if (!mPressed)
            break;
        doSwipeUpdate(swipe->RelativeDiff.y);
        float items = static_cast<float>(numItems());
        // Coasting distance in items. At a height of 300, a velocity of -300 gives 300 * 4 / 600 =
        // 2 items, so a wheel released at 1.2 heads for 3.2, rounded to 3.
        float moveBy = static_cast<float>(-swipe->Velocity.y * 4000.0 * 0.001 / (2.0 * getHeight()));
        moveBy = std::clamp(moveBy, -mSelectionPosition, items - mSelectionPosition);
        float target = std::round(mSelectionPosition + moveBy);
        // The time grows with the share of the list travelled: 2 of 10 items take 800 ms. A result
        // of 0 keeps the animation's present duration.
        long duration = items > 0 ? static_cast<long>(std::fabs(moveBy) * 4000.0f / items) : 0;
        // Must come before mSelectionPosition is overwritten below, because the scroll starts from
        // the old position. The end point may lie one past the last item; draw() ends the scroll
        // on reaching the last one.
        mScrollAnimation.updateAnimationPoints(mSelectionPosition, target,
                                               duration > 0 ? duration : mScrollAnimation.duration(), 0);
        target = std::clamp(target, 0.0f, std::max(0.0f, LastIndex()));
        mSelectionPosition = target;
        int index = static_cast<int>(target);
        // The choice is final and reported now, while the wheel is still rolling; completion is
        // reported later by draw().
        if (numItems() > 0 && index != mSelectedIndex) {
            mSelectedIndex = index;
            if (mCallbackChanged)
                mCallbackChanged(index);
        }
        mScrollAnimation.start(now);
        mPressed = false;
        break;
    }
    default:
        if (mPressed)
            doSwipeUpdate(swipe->RelativeDiff.y);
        break;
    }
}

void TListSelect::mousePressed(gcn::MouseEvent& /*mouseEvent*/)
{
    mMouseDown = true;
}

void TListSelect::mouseReleased(gcn::MouseEvent& /*mouseEvent*/)
{
    mMouseDown = false;
}

void TListSelect::mouseClicked(gcn::MouseEvent& mouseEvent)
{
    // A click counts only after mouseReleased() has cleared the flag.
    if (mMouseDown)
        return;
    // The toolkit gives positions relative to the widget already.
    int x = mouseEvent.getX();
    int y = mouseEvent.getY();
    if (x < 0 || y < 0 || x >= getWidth() || y >= getHeight())
        return;
    // Between the buttons a click does nothing and stays unconsumed. With a height of 300 and
    // buttons of 40, y from 0 to 39 steps back and 260 to 299 steps forward.
    if (y >= mButtonHeight && y < getHeight() - mButtonHeight)
        return;
    OnNextPageButton(y < mButtonHeight ? -1 : 1);
    mouseEvent.consume();
}

void TListSelect::action(const gcn::ActionEvent& actionEvent)
{
    if (!isEnabled())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnBlack" || id == "btnRed")
        OnNextPageButton(StepOfActionId(id));
    else
        widgets::PlaySound(SelectChangeSound);
}

int TListSelect::foldLook(uint64_t& hash) const
{
    const int report = gcn::Widget::foldLook(hash);
    const int layout[4] = {mSelectedIndex, mItemHeight, mButtonHeight, DrawHighInseadOfNormal};
    foldValue(hash, layout);
    foldValue(hash, mSelectionPosition);
    for (const ListDisplayValue* value : mValues) {
        const int size[2] = {value->Width, value->Height};
        foldValue(hash, size);
        foldValue(hash, value->getImage());
    }
    const long now = static_cast<long>(tavik_sdl2::GetTicks());
    const tavik_sdl2::EAnimationState state = mScrollAnimation.state(now);
    // A completed scroll still counts as moving, because draw() has to run once more to reset it
    // and call the completion callback.
    if (state == tavik_sdl2::ASTATE_RUNNING || state == tavik_sdl2::ASTATE_COMPLETED)
        return LOOK_MOVING;
    return report;
}

// Has side effects beyond painting: callbacks and sounds come from here, so a hidden list does not
// report the end of its scroll.
void TListSelect::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    long now = static_cast<long>(tavik_sdl2::GetTicks());
    float last = std::max(0.0f, LastIndex());
    float position = mSelectionPosition;
    tavik_sdl2::EAnimationState state = mScrollAnimation.state(now);
    if (state == tavik_sdl2::ASTATE_RUNNING) {
        float value = mScrollAnimation.value(now);
        if (value < 0.0002f)
            value = 0;
        if (value > last - 0.0002f)
            value = last;
        // Reaching either end stops the scroll early. The small margins above snap to the end, so
        // with last = 4 a value of 3.9999 counts as 4.
        if (!(value > 0 && value < last)) {
            mScrollAnimation.stop();
            mScrollAnimation.reset();
            if (mCallbackAnimComplete)
                mCallbackAnimComplete(mSelectedIndex);
        }
        position = std::clamp(value, 0.0f, last);
    } else if (state == tavik_sdl2::ASTATE_COMPLETED) {
        mScrollAnimation.reset();
        if (mCallbackAnimComplete)
            mCallbackAnimComplete(mSelectedIndex);
    }
    // The sound follows the item nearest the middle, so a scroll sounds as it passes items.
    // Several items passed between two draws give one sound.
    int rounded = static_cast<int>(std::lround(position));
    if (rounded != mLastSound && !SelectChangeSound.empty()) {
        widgets::PlaySound(SelectChangeSound);
        mLastSound = rounded;
    }

    int width = getWidth();
    int height = getHeight();
    graphics->setColor(gcn::Color(0, 0, 0));
    graphics->fillRectangle(gcn::Rectangle(0, 0, width, height));
    graphics->setColor(gcn::Color(64, 64, 64));
    graphics->fillRectangle(gcn::Rectangle(1, (height - mItemHeight) / 2, width - 2, mItemHeight));

    for (int i = 0; i < numItems(); ++i) {
        ListDisplayValue* value = mValues[i];
        // Puts the item at the current position into the middle band. With height 300, item height
        // 60 and position 2, item 2 starts at 120, exactly where the grey band does, and item 3 at
        // 180.
        int y = static_cast<int>(std::lround(mItemHeight * (i - position - 0.5) + height * 0.5));
        if (y < -mItemHeight || y > height)
            continue;
        gcn::Image* image = value->getImage();
        if (image == nullptr || value->Width <= 0 || value->Height <= 0)
            continue;
        int d = (mItemHeight - value->Height) / 2;
        int x = (width - value->Width) / 2;
        // Rows of the picture cut off above the top edge. With y = -30, an item height of 60 and a
        // picture 40 high, d is 10 and k is 20, so the lower 20 rows are drawn from the top edge
        // down.
        int k = std::max(0, -(y + d));
        int visible = std::min(value->Height - k, height - y - d);
        if (visible <= 0)
            continue;
        graphics->drawImage2(image, gcn::Rectangle(0, k, value->Width, visible),
                             gcn::Rectangle(x, y + d + k, value->Width, visible), 0);
    }

    // The button areas are painted after the items to cover those that slide beneath them.
    graphics->setColor(gcn::Color(0, 0, 0));
    graphics->fillRectangle(gcn::Rectangle(1, 1, width - 2, mButtonHeight));
    graphics->fillRectangle(gcn::Rectangle(1, height - mButtonHeight - 1, width - 2, mButtonHeight));
    graphics->setColor(gcn::Color(255, 255, 255));
    int o = (mButtonHeight - 15) / 2;
    // Four passes, each shifted by one pixel, thicken the lines of both arrows.
    for (int shift = -2; shift <= 1; ++shift) {
        graphics->drawLine((width - 15) / 2 + shift, o + 15, width / 2 + shift, o);
        graphics->drawLine((width + 15) / 2 + shift, o + 15, width / 2 + shift, o);
        graphics->drawLine((width - 15) / 2 + shift, height - 15 - o, width / 2 + shift, height - o);
        graphics->drawLine((width + 15) / 2 + shift, height - 15 - o, width / 2 + shift, height - o);
    }
    graphics->setColor(gcn::Color(164, 164, 164));
    graphics->drawLine(1, mButtonHeight, width - 1, mButtonHeight);
    graphics->drawLine(1, height - mButtonHeight - 1, width - 1, height - mButtonHeight - 1);
    graphics->setColor(DrawHighInseadOfNormal ? gcn::Color(255, 0, 0) : gcn::Color(255, 255, 255));
    graphics->drawRectangle(gcn::Rectangle(0, 0, width, height));
}
