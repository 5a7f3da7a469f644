#include "PanelStatics.h"

#include <memory>

#include "terminal/gui/operator/TMenuPanelBase.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleStateButton.h"

void ResetPanelStatics()
{
    // The button sets are kept for the run, and a test is a run; they go
    // while the harness still holds their images.
    for (TPanelButtonImages* set : {TPanelBase::pPanelButtons, TPanelBase::pPanelBigButtons,
                                    TPanelBase::pPanelLongButtons, TPanelBase::pPlayerSelectButtons})
        delete set;
    TPanelBase::pPlayerSelectButtons = nullptr;
    // The harness destroys the images themselves; only the pointers go.
    TPanelBase::InstanceCount = 0;
    TPanelBase::MenuLanguage = -1;
    TPanelBase::Currency.clear();
    TPanelBase::pLangMessages = nullptr;
    // The widgets keep the catalogue class-wide; it goes with the station.
    TStyleStateButton::pLangMessages = nullptr;
    TStyleButton2::pLangMessages = nullptr;
    TStyleLabel::pLangMessages = nullptr;
    TStyleGlyphLabel::pLangMessages = nullptr;
    TPanelBase::pAdminKeySystem = nullptr;
    TPanelBase::pCounterSys = nullptr;
    TPanelBase::pSystemDevices = nullptr;
    TPanelBase::pMoneyAcceptor = nullptr;
    TPanelBase::pJackpotClient = nullptr;
    TPanelBase::pDBMngr = nullptr;
    TPanelBase::pGameSA = nullptr;
    TPanelBase::pBets = nullptr;
    TPanelBase::pClient = nullptr;
    TPanelBase::pHID = nullptr;
    TPanelBase::pRNGManager = nullptr;
    for (gcn::SDLTexture** screen : {&TPanelBase::pimgNormal, &TPanelBase::pimgHover, &TPanelBase::pimgDisable,
                                     &TPanelBase::pimgNormalTrack, &TPanelBase::pimgHoverTrack,
                                     &TPanelBase::pimgDisableTrack})
        *screen = nullptr;
    for (TPanelButtonImages** set : {&TPanelBase::pPanelButtons, &TPanelBase::pPanelBigButtons,
                                     &TPanelBase::pPanelLongButtons, &TPanelBase::pPlayerSelectButtons})
        *set = nullptr;
    for (gcn::Image** image : {&TPanelBase::pAdminPanelImg, &TPanelBase::pCountersPanelImg,
                               &TPanelBase::pKeyProgrammPanelImg, &TPanelBase::pOtherStationsPanelImg,
                               &TPanelBase::pPowerPanelImg, &TPanelBase::pSetupPanelImg, &TPanelBase::pPayPanelImg,
                               &TPanelBase::pLogPanelImg, &TPanelBase::pMsgPanelImg})
        *image = nullptr;
    TPanelBase::pMenuKeyboard = nullptr;
    // The message boxes still show the font until their harness goes, after
    // this test: it is freed at the next reset (or at the end of the run).
    static std::unique_ptr<gcn::SDLTrueTypeFont> previousFont;
    previousFont.reset(TMenuPanelBase::pFont);
    TMenuPanelBase::pFont = nullptr;
}
