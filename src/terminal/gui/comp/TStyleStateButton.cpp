/*
 * Keeps a list of counted pictures and a state number from 1 that selects the one drawn.
 * setImageCaption() fills the list from the image folder and falls back to a text caption when it
 * finds none. A press reaches action() because the button is its own action listener; that plays
 * the sound and moves the state on. draw() and foldLook() use the same bounds on the state, so
 * what is compared matches what is shown.
 */
#include "TStyleStateButton.h"

#include <cstdio>

#include "MyUtilsFiles.h"
#include "MyUtilsImages.h"
#include "TLangMessages.h"
#include "TWidgetSupport.h"

TLangMessages* TStyleStateButton::pLangMessages = nullptr;

TStyleStateButton::TStyleStateButton(const std::string& caption, int messageId, const std::string& clickSound)
    : gcn::Button(caption)
{
    setBorderSize(4);
    setAlignment(gcn::Graphics::CENTER);
    setFocusable(false);
    setTabInEnabled(false);
    // The catalogue is shared by all buttons of this class; while it is still null, each new
    // button looks it up again.
    if (pLangMessages == nullptr)
        pLangMessages = widgets::FindLangMessages();
    ClickSound = clickSound;
    setImageCaption(caption, messageId);
    addActionListener(this);
    CurrentState = 1;
}

TStyleStateButton::~TStyleStateButton()
{
    ReleaseImages();
}

void TStyleStateButton::ReleaseImages()
{
    for (gcn::Image* image : ImageStates)
        gcn::Image::decRef(image);
    ImageStates.clear();
}

void TStyleStateButton::setImageCaption(const std::string& text, int messageId)
{
    // The old pictures go first, so a second call, for example after a language change, replaces
    // the row. CurrentState stays as it was.
    ReleaseImages();
    if (messageId < 1) {
        gcn::Button::setCaption(text);
        return;
    }
    int language = LanguageID == -1 ? widgets::CurrentLanguage(pLangMessages) : LanguageID;
    // The first missing number ends the row: with _1, _2 and _4 present only two states are
    // loaded.
    for (int n = 1;; ++n) {
        std::string name = "TextImages/" + std::to_string(language) + "/" + std::to_string(messageId) + "_" +
                           std::to_string(n) + ".png";
        if (!MyUtils::FileExists(MyUtils::ImageDir() + "/" + name))
            break;
        gcn::Image* image = nullptr;
        try {
            image = gcn::Image::GetImage(name, true, 1);
        } catch (const gcn::Exception& e) {
            std::printf("Can not load: %s (%s)\n", name.c_str(), e.getMessage().c_str());
            // A picture that fails to load also ends the row, keeping those before it.
            break;
        }
        if (image == nullptr)
            break;
        ImageStates.push_back(image);
    }
    if (ImageStates.empty())
        gcn::Button::setCaption(widgets::Message(pLangMessages, messageId, text, LanguageID));
    if (gcn::Button::getCaption().empty())
        gcn::Button::setCaption(text);
}

void TStyleStateButton::addImage(gcn::Image* image)
{
    // Takes a reference of its own, which ReleaseImages() gives back.
    gcn::Image::incRef(image);
    ImageStates.push_back(image);
}

void TStyleStateButton::mousePressed(gcn::MouseEvent& mouseEvent)
{
    if (!mActionsEnabled)
        return;
    // Set before the toolkit handles the press and cleared only after it handles the release, so
    // both run with the mouse counted as on the button.
    mHasMouse = true;
    gcn::Button::mousePressed(mouseEvent);
}

void TStyleStateButton::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    if (!mActionsEnabled)
        return;
    gcn::Button::mouseReleased(mouseEvent);
    mHasMouse = false;
}

void TStyleStateButton::action(const gcn::ActionEvent& /*actionEvent*/)
{
    if (!mActionsEnabled || !gcn::Widget::isEnabled())
        return;
    widgets::PlaySound(ClickSound);
    // Pictures decide the number of states; mTextStates counts only without them. With neither,
    // the press just plays the sound.
    const int states = ImageStates.empty() ? mTextStates : static_cast<int>(ImageStates.size());
    if (states > 0) {
        ++CurrentState;
        // With three pictures the state runs 1, 2, 3, 1. A state of 7 set from outside also comes
        // back to 1.
        if (CurrentState > states)
            CurrentState = 1;
    }
}

int TStyleStateButton::foldLook(uint64_t& hash) const
{
    const int report = gcn::Button::foldLook(hash);
    const int state[5] = {CurrentState, drawImgXOfset, drawImgYOfset, mPadding, mScale};
    foldValue(hash, state);
    foldValue(hash, ImageStates.size());
    // The picture's address is folded too, so replacing a picture changes the look even when state
    // and count stay equal.
    if (CurrentState >= 1 && CurrentState <= static_cast<int>(ImageStates.size()))
        foldValue(hash, ImageStates[CurrentState - 1]);
    return report;
}

void TStyleStateButton::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    graphics->setResize(true);
    graphics->setPadding(mPadding);
    if (ImageStates.empty()) {
        gcn::Font* font = getFont();
        graphics->setFont(font);
        graphics->setColor(getForegroundColor());
        int fontHeight = font != nullptr ? font->getHeight() : 0;
        graphics->drawText(gcn::Button::getCaption(), getWidth() / 2, getHeight() / 2 - fontHeight / 2, getAlignment());
    } else if (CurrentState >= 1 && CurrentState <= static_cast<int>(ImageStates.size())) {
        gcn::Image* image = ImageStates[CurrentState - 1];
        if (mScale)
            graphics->drawImage(image, 0, 0, drawImgXOfset, drawImgYOfset, getWidth(), getHeight(), 0, true);
        else
            graphics->drawImage(image, drawImgXOfset, drawImgYOfset);
    }
    // The graphics object goes on to other widgets, so both settings are put back.
    graphics->setResize(false);
    graphics->setPadding(0);
}
