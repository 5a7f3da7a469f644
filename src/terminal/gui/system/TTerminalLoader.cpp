/*
 * Shows a centred logo with one status label in the bottom quarter; each logic pass can refill
 * that label from the log, or throw to break off the build drawing it.
 */
#include "terminal/gui/system/TTerminalLoader.h"

#include "MyUtilsImages.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "components/Tlabel.h"

TTerminalLoader::TTerminalLoader(SDL_Renderer* renderer, int x, int y, int width, int height,
                                 const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name)
{
    mLogoTexture = MyUtils::GetTexture(renderer, "Loading.png");
    mBehaviorMode = FIXED;
    // The font stays open while the loader lives: the label renders from it at any frame.
    mFont = TTF_WasInit() ? TTF_OpenFont((MyUtils::ImageDir() + "/AppFont.ttf").c_str(), 34) : nullptr;
    // With a height of 1080 the label starts at y 810 and is 270 high.
    mStatusLabel = new Tlabel(renderer, 0, height - height / 4, width, height / 4, std::string(), mFont,
                              SDL_Color{255, 255, 255, 255}, "statusLabelRZPLoader");
    mStatusLabel->SetAlignment(CENTER_CENTER);
    AddComponent(mStatusLabel);
}

TTerminalLoader::~TTerminalLoader()
{
    // The label goes with the component after this, but draws no more.
    if (mFont != nullptr && TTF_WasInit())
        TTF_CloseFont(mFont);
}

// Under TAKE_LAST_LOG the next drawLogic overwrites this text.
void TTerminalLoader::SetDisplayMessage(const std::string& text)
{
    mStatusLabel->SetText(text);
}

std::string TTerminalLoader::DisplayMessage() const
{
    return mStatusLabel->GetText();
}

void TTerminalLoader::drawLogic()
{
    if (mStopsTheBuild && tavik_sdl2::pApp != nullptr && tavik_sdl2::pApp->EndRequested()) {
        // Cleared before the throw, so later frames of this loader do not throw again.
        mStopsTheBuild = false;
        mStatusLabel->SetText("Stopping...");
        throw TStartAbandoned();
    }
    if (mBehaviorMode == TAKE_LAST_LOG)
        mStatusLabel->SetText(tavik_sdl2::logman::GetLastLog());
    TGuiComponent::drawLogic();
}

void TTerminalLoader::draw()
{
    if (mLogoTexture != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(mLogoTexture, nullptr, nullptr, &w, &h);
        // A 400 wide logo in a 1920 wide loader lands at x 760; a wider logo than the loader gets
        // a negative x and overhangs both sides equally.
        SDL_Rect where{(getWidth() - w) / 2, (getHeight() - h) / 2, w, h};
        SDL_RenderCopy(GetRenderer(), mLogoTexture, nullptr, &where);
    }
    TGuiComponent::draw();
}
