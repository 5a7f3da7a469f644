#include "PanelStatics.h"

#include "terminal/gui/TMenuPanelBase.h"

void ResetPanelStatics()
{
    // The harness destroys the images themselves; only the pointers go.
    TPanelBase::InstanceCount = 0;
    TPanelBase::MenuLanguage = -1;
    TPanelBase::Currency.clear();
    TPanelBase::pLangMessages = nullptr;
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
    // Its boxes are gone with the harness; the font is left to the process.
    TMenuPanelBase::pFont = nullptr;
}
