#include "terminal/gui/system/TScreenSaver.h"

#include "terminal/gui/system/InputEvents.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TDBApplication.h"
#include "TLogManager.h"
#include "components/TScrollingComponent.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

using namespace tavik_sdl2;

namespace {

// The component behind a module, when the module is one.
TGuiComponent* ComponentOf(const char* module)
{
    return pApp != nullptr ? dynamic_cast<TGuiComponent*>(pApp->GetModuleByName(module)) : nullptr;
}

} // namespace

TScreenSaver::TScreenSaver(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name)
    : TGuiComponent(renderer, x, y, w, h, name)
{
    _setVisible(false);
}

int TScreenSaver::Load(void*)
{
    pClient = pApp != nullptr ? dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1")) : nullptr;
    if (pClient == nullptr) {
        std::printf("****ERROR LOADING SCREEENSAVER!!\n");
        return -1;
    }
    pMoneyAcceptor = nullptr;
    pAdminKeySystem = nullptr;
    mpHelp = nullptr;
    mpCalibration = nullptr;
    if (auto* db = dynamic_cast<TDBApplication*>(pApp))
        mStationNumber = db->RegisteredInstance().Number;
    TAppParam* delay = pApp->GetOrSetParam("SCREEN_SAVER", "100", "Screen Saver Start Delay",
                                           "Value in seconds. If 0, screensaver will remain disabled. Use STR value!",
                                           PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
    const int64_t seconds = delay != nullptr ? delay->AsInteger(100) : 100;
    ScreenSaverMS = seconds > 0 ? static_cast<uint32_t>(seconds * 1000) : 0;

    SDL_Rect area = getDestRect();
    pCurrentLangImage = new TScrollingImage(GetRenderer(), area.x, area.y, area.w, area.h, "ScreenSaverImage");
    AddComponent(pCurrentLangImage);
    // Its picture is decoded when the saver first shows, not at the start.
    mImagePending = true;
    pCurrentLangImage->SetFromBegin(true);
    FrameTimeMs = 3000;
    _setVisible(false);
    pCurrentLangImage->_setVisible(false);
    LastInputTime = GetTicks();
    mPollTask = new TtthMember<TScreenSaver, int>(this, &TScreenSaver::Poll, kHiddenPollMs, TTimedTaskHandler::ENDLESS,
                                                  "TScreenSaver::Poll, 100");
    pApp->AddTimedTask(mPollTask, TASK_NORMAL);
    return 0;
}

int TScreenSaver::Unload()
{
    if (pApp != nullptr && pApp->GUI() != nullptr)
        pApp->GUI()->RemoveComponent(this, false);
    return 0;
}

int TScreenSaver::Ioctl(unsigned int id, unsigned long param)
{
    if (id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    const SDL_Event& event = *reinterpret_cast<const SDL_Event*>(param);
    // The display server's own events only lend their times to SDL's.
    if (event.type == SDL_SYSWMEVENT)
        return 0;
    LastInputTime = GetTicks();
    if (!IsPointerOrButtonEvent(event))
        return 0;
    if (isVisible()) {
        // The whole touch that wakes it is its own: the screen saver may be
        // gone before the finger lifts, and the release would bet.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            mWakingTouch = true;
            mWakingMoveAt = 0;
        } else if (event.type == SDL_MOUSEMOTION && !mWakingTouch && mWakingMoveAt == 0)
            mWakingMoveAt = std::max<uint32_t>(LastInputTime, 1);
        return 1;
    }
    if (mWakingMoveAt != 0 && event.type == SDL_MOUSEBUTTONDOWN) {
        const bool waking = LastInputTime - mWakingMoveAt <= kWakingPressMs;
        mWakingMoveAt = 0;
        if (waking) {
            mWakingTouch = true;
            return 1;
        }
    }
    if (!mWakingTouch || !IsPointerEvent(event) || event.type == SDL_MOUSEBUTTONDOWN) {
        mWakingTouch = false;
        return 0;
    }
    if (event.type == SDL_MOUSEBUTTONUP)
        mWakingTouch = false;
    return 1;
}

void TScreenSaver::FindModules()
{
    if (pMoneyAcceptor == nullptr)
        pMoneyAcceptor = dynamic_cast<TMoneyAcceptor*>(pApp->GetModuleByName("MoneyAcceptor1"));
    if (pAdminKeySystem == nullptr)
        pAdminKeySystem = dynamic_cast<TAdminKeySystem*>(pApp->GetModuleByName("AdminKeySystem1"));
    if (mpHelp == nullptr)
        mpHelp = ComponentOf("Help1");
    if (mpCalibration == nullptr)
        mpCalibration = ComponentOf("HID1");
}

bool TScreenSaver::IdleNow(int localMinute)
{
    FindModules();
    if (pClient->IsPlayerPresent())
        return false;
    TBalanceManager* balance = pClient->BalanceManager();
    if (balance != nullptr && (!balance->GetBettableCredit().IsEmpty() || !balance->GetBalance().IsEmpty()))
        return false;
    // The operator menu: there is always one once the GUI is built.
    if (TPanelMenu::Instance() == nullptr || TPanelMenu::IsAttendantMenuOpened())
        return false;
    // A payout through the hoppers or the recycler holds its lock until done.
    if (pMoneyAcceptor == nullptr || pClient->Lock.IsIDLocked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT))
        return false;
    if (pAdminKeySystem == nullptr || pAdminKeySystem->GetCurrentKeyNumber() != -1)
        return false;
    if (mpHelp == nullptr || mpHelp->isVisible())
        return false;
    if (mpCalibration != nullptr && mpCalibration->isVisible())
        return false;
    if (ScreenSaverMS == 0 || !MyUtils::IsTime(LastInputTime, ScreenSaverMS, false))
        return false;
    const int own = ((mStationNumber % 4) + 4) % 4;
    return localMinute % 4 != own;
}

int TScreenSaver::Poll()
{
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    if (IdleNow(local.tm_min)) {
        Show();
        const uint32_t ticks = GetTicks();
        if (static_cast<uint32_t>(ticks - LastFrameTime) > static_cast<uint32_t>(FrameTimeMs)) {
            if (pCurrentLangImage != nullptr)
                pCurrentLangImage->ShowNext();
            LastFrameTime = ticks;
        }
    } else {
        Hide();
    }
    // Hidden, it only waits for its delay to pass: a look a second shows it
    // that late at most. Shown, any input or credit takes it away at once.
    if (mPollTask != nullptr)
        mPollTask->SetInterval(isVisible() ? kShownPollMs : kHiddenPollMs);
    return 0;
}

void TScreenSaver::onShow()
{
    if (pApp != nullptr) {
        pApp->Mute();
        pApp->GenerateAction("OnScreenSaverShow", nullptr, ACTION_ANY);
    }
    LastFrameTime = GetTicks();
    pCurrentLangImage = dynamic_cast<TScrollingImage*>(FindComponentByName("ScreenSaverImage"));
    // The slides of the language shown: its own strip where the style has
    // one, else the plain strip.
    TLangMessages* catalogue = widgets::FindLangMessages();
    const int language = widgets::CurrentLanguage(catalogue);
    if (pCurrentLangImage != nullptr && (mImagePending || (mImageLanguage >= 0 && language != mImageLanguage))) {
        // Its first slide is made on the draw thread before the frame that
        // shows the saver.
        const std::string ext = TerminalFlavour == UDN_FLAVOUR ? ".png" : ".jpg";
        const std::string own = MyUtils::ImageDir() + "ScreenSaver_" + std::to_string(language) + ext;
        std::error_code missing;
        pCurrentLangImage->LoadImage(std::filesystem::exists(own, missing) ? own
                                                                           : MyUtils::ImageDir() + "ScreenSaver" + ext);
        pCurrentLangImage->setOrientation(true);
        mImagePending = false;
        mImageLanguage = language;
    }
    if (pCurrentLangImage != nullptr)
        pCurrentLangImage->Show();
    logman::WriteLog(0x200, 0, "Showing ScreenSaver");
}

void TScreenSaver::onHide()
{
    if (pApp != nullptr)
        pApp->GenerateAction("OnScreenSaverHide", nullptr, ACTION_ANY);
    if (pCurrentLangImage != nullptr)
        pCurrentLangImage->Hide();
    LastInputTime = GetTicks();
}
