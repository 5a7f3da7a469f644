#include "TStyleLights2.h"

#include "TApplication.h"
#include "terminal/TBets.h"

TStyleLights2::TStyleLights2(gcn::Image* background, gcn::Container* parent, int x, int y, int width, int height)
    : TStyleContainer(parent, x, y, width, height, nullptr),
      mBackground(background),
      SrcRect{0, 0, width, height},
      DstRect{0, 0, width, height}
{
    gcn::Image::incRef(mBackground);
    setFocusable(false);
    setTabInEnabled(false);
    if (tavik_sdl2::pApp != nullptr)
        Bets = dynamic_cast<TBets*>(tavik_sdl2::pApp->GetModuleByName("Bets1"));
}

TStyleLights2::~TStyleLights2()
{
    for (TLight2*& light : mLights) {
        delete light;
        light = nullptr;
    }
    gcn::Image::decRef(mBackground);
}

bool TStyleLights2::addLight(int x, int y, unsigned int number, gcn::Image* empty, gcn::Image* covered,
                             gcn::Image* win, gcn::Image* animate, int hideFlags)
{
    if (number > 37)
        return false;
    delete mLights[number];
    mLights[number] = new TLight2(x, y, Bets, hideFlags, number, empty, covered, win, animate);
    return true;
}

bool TStyleLights2::setNumberState(unsigned int number, TLight2::TLightState state)
{
    if (number >= 38 || mLights[number] == nullptr)
        return false;
    if (mLights[number]->mState != state)
        mNeedRedraw = true;
    mLights[number]->setState(state);
    return true;
}

void TStyleLights2::clear()
{
    for (TLight2* light : mLights)
        if (light != nullptr)
            light->setState(TLight2::LS_EMPTY);
    mNeedRedraw = true;
}

int TStyleLights2::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    foldValue(hash, mBackground);
    for (const TLight2* light : mLights) {
        if (light == nullptr)
            continue;
        const int place[2] = {light->draw_x, light->draw_y};
        foldValue(hash, place);
        foldValue(hash, light->ImageToDraw());
    }
    return report;
}

void TStyleLights2::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    for (i = 0; i < 38; ++i)
        if (mLights[i] != nullptr && mLights[i]->refresh())
            mNeedRedraw = true;
    if (mBackground != nullptr)
        graphics->drawImage(mBackground, 0, 0);
    for (i = 0; i < 38; ++i) {
        TLight2* light = mLights[i];
        if (light == nullptr)
            continue;
        gcn::Image* image = light->getImage();
        if (image != nullptr)
            graphics->drawImage(image, light->draw_x, light->draw_y);
    }
}
