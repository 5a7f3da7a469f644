#include "TBoardGraphics.h"

#include "TApplication.h"
#include "terminal/TBets.h"

int TBoardGraphics::pbX = 0;
int TBoardGraphics::pbY = 0;
int TBoardGraphics::pbW = 0;
int TBoardGraphics::pbH = 0;

void TBoardChip::MoveChip(int x, int y, bool /*redraw*/)
{
    mX = x;
    mY = y;
}

TBoardGraphics::TBoardGraphics() = default;

TBoardGraphics::~TBoardGraphics()
{
    for (auto& column : mSpots)
        for (THotSpot*& spot : column) {
            delete spot;
            spot = nullptr;
        }
}

int TBoardGraphics::Load(void* /*initData*/)
{
    return 0;
}

void TBoardGraphics::setBet(int x, int y, int credits)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (x >= 0 && x < W && y >= 0 && y < H)
        mChipValues[x][y] = credits;
}

void TBoardGraphics::clrBet(int x, int y)
{
    setBet(x, y, 0);
}

void TBoardGraphics::clearChips()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& column : mChipValues)
        for (int& value : column)
            value = 0;
}

void TBoardGraphics::setCurrent(int x, int y)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCurrentX = x;
    mCurrentY = y;
}

void TBoardGraphics::setEraser(int x, int y)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEraserX = x;
    mEraserY = y;
}

void TBoardGraphics::setChipsOpaque()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mChipsTransparentMs = 0;
}

void TBoardGraphics::setChipsTransparent(uint32_t ms)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mChipsTransparentMs = ms;
}

void TBoardGraphics::clearButtonsMarkedAll()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (int& state : mButtonStates)
        state = 0;
}

void TBoardGraphics::setButtonState(EBoardButtons button, int state)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (button >= 0 && button < BUTTON_COUNT)
        mButtonStates[button] = state;
}

int TBoardGraphics::ButtonState(EBoardButtons button) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return (button >= 0 && button < BUTTON_COUNT) ? mButtonStates[button] : -1;
}

uint32_t TBoardGraphics::ChipsTransparentMs() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mChipsTransparentMs;
}

int TBoardGraphics::getCurrentX() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCurrentX;
}

int TBoardGraphics::getCurrentY() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCurrentY;
}

void TBoardGraphics::setEraserEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEraserEnabled = enabled;
}

bool TBoardGraphics::IsEraserEnabled() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEraserEnabled;
}

bool TBoardGraphics::IsTrackMode() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mTrackMode;
}

void TBoardGraphics::SetTrackMode(bool track)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTrackMode = track;
}

THotSpot* TBoardGraphics::getHotSpotGuiXY(int screenX, int screenY)
{
    if (screenX < pbX || screenY < pbY || screenX >= pbX + pbW || screenY >= pbY + pbH)
        return nullptr;
    const int rx = screenX - pbX, ry = screenY - pbY;
    THotSpot* found = nullptr;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            THotSpot* spot = mSpots[x][y];
            if (spot && spot->GetBounds().Contains(rx, ry)) {
                found = spot;   // a higher column wins over a lower one
                break;
            }
        }
    if (!found)
        return nullptr;
    TBets* bets = pApplication ? dynamic_cast<TBets*>(pApplication->GetModuleByName("Bets1")) : nullptr;
    if (bets && bets->getBetType(found->HotSpotBetX, found->HotSpotBetY) < 0)
        return nullptr;
    return found;
}

THotSpot* TBoardGraphics::getHotSpotXY(int x, int y)
{
    if (x < 0 || x >= W || y < 0 || y > 8)
        return nullptr;
    return mSpots[x][y];
}

void TBoardGraphics::SetHotSpot(int x, int y, const TBoardRect& bounds)
{
    if (x < 0 || x >= W || y < 0 || y >= H)
        return;
    delete mSpots[x][y];
    mSpots[x][y] = new THotSpot(x, y, bounds);
}

TBoardChip* TBoardGraphics::Chip(int x, int y)
{
    return (x >= 0 && x < W && y >= 0 && y < H) ? &mChips[x][y] : nullptr;
}

int TBoardGraphics::ChipValue(int x, int y) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return (x >= 0 && x < W && y >= 0 && y < H) ? mChipValues[x][y] : 0;
}

int TBoardGraphics::EraserX() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEraserX;
}

int TBoardGraphics::EraserY() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEraserY;
}
