/*
 * Carries the behaviour that several styles' player panels share, with the TStyleHooks record
 * switching single steps on or off. Build methods create widgets and store them in member
 * pointers; a style need not build all of them, which is why pointers are tested before use. Round
 * events run from bets open through bets closed to the calculated win, presses go through
 * TakesAction before a style acts on them, and FrameStart tells whether a frame is to be drawn.
 * Fonts have to exist before the builders that hand them to widgets. Widgets placed in the parent
 * are listed in mOnLayer and freed by the destructor.
 */
#include "terminal/gui/styles/TStylePanel.h"
#include "terminal/gui/styles/TScreenVeil.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <tuple>
#include <utility>

#include "MyUtils.h"
#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "PicturePlaces.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TDBApplication.h"
#include "TRNGManager.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/TKioskTicketsPanel.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TTimedTaskHandler;

namespace {

// Events carry a small integer inside the pointer value itself, so it is converted and not
// dereferenced. The table and track handlers use this for their view number too.
int WinNumberOf(void* data)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// 37 stands for the double zero, which OnCalculateWins captions as "00"; anything outside 0 to 37,
// such as -1, is refused.
bool IsWinNumber(int number)
{
    return number >= 0 && number <= 37;
}

// A null pointer means the style has no such widget and is passed over; ShowAll leans on this for
// its lists.
void SetShown(gcn::Widget* widget, bool visible)
{
    if (widget != nullptr)
        widget->setVisible(visible);
}

void ShowAll(const std::vector<gcn::Widget*>& widgets, bool visible)
{
    for (gcn::Widget* widget : widgets)
        SetShown(widget, visible);
}

void ShowLights(TStyleLights2* lights, bool visible)
{
    if (lights == nullptr)
        return;
    lights->setEnabled(visible);
    lights->setVisible(visible);
}

} // namespace

// Without a parent the constructor stops before it sets the global pointer or starts a task. The
// newest panel with a parent becomes pPanelBottomGlobal. The blink task runs only with an
// application and a style that asks for it; the destructor removes it again.
TStylePanel::TStylePanel(gcn::Container* parent, int x, int y, int w, int h, const TStyleHooks& hooks)
    : TBottomPanel(parent, x, y, w, h), mHooks(hooks)
{
    if (parent == nullptr) {
        std::printf("I need a parent!\n");
        return;
    }
    pPanelBottomGlobal = this;
    pStat = nullptr;
    pHotCold = nullptr;
    pJackpotWinPanel = nullptr;
    BetValueToDisplayCredits = 0;
    WinValueToDisplayCredits = 0;
    if (pApp == nullptr || !mHooks.blinkStart)
        return;
    auto* blink = new tavik_sdl2::TtthMemberLarge<TStylePanel, void>(this, &TStylePanel::BtnStartBlink, 500,
                                                                     TTimedTaskHandler::ENDLESS, nullptr,
                                                                     std::string(mHooks.name) + "::BtnStartBlink, 500");
    pApp->AddTimedTask(blink, tavik_sdl2::TASK_NORMAL);
}

// The order matters: handlers and timed tasks go first, so nothing calls into a panel half torn
// down. Then the layer's widgets are deleted while mFonts still lives, since members are destroyed
// after this body. Last, the base's pointers to those widgets are cleared.
TStylePanel::~TStylePanel()
{
    if (pApp != nullptr) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    // What the panel placed in its parent draws with the panel's fonts.
    for (gcn::Widget* widget : mOnLayer) {
        // Detached before the delete, so the holder is not left with a dangling child; a widget
        // without a parent is just deleted.
        if (auto* holder = dynamic_cast<gcn::Container*>(widget->getParent()))
            holder->remove(widget);
        delete widget;
    }
    // The base's pointers to them are stale now.
    const auto forget = [this](auto*& member) {
        // Looks the address up in mOnLayer, so it has to run before the list is cleared. A member
        // pointing to a widget outside the list keeps its value.
        if (std::find(mOnLayer.begin(), mOnLayer.end(), static_cast<gcn::Widget*>(member)) != mOnLayer.end())
            member = nullptr;
    };
    forget(pMessageBox);
    forget(pLockOverlay);
    forget(pPnlPlayerPayout);
    forget(pPayoutVeil);
    forget(pCreditInfo);
    forget(plMalfunction);
    forget(pPlayboardNum);
    forget(plCommunicationStatus);
    forget(plBillInfo);
    mOnLayer.clear();
}

// Each call loads a new font, also for a file and size asked for before, and mFonts keeps it. The
// returned pointer is borrowed: it holds as long as the panel does, and the caller must not delete
// it.
gcn::SDLTrueTypeFont* TStylePanel::Font(const char* file, int size)
{
    mFonts.emplace_back(new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + file, size));
    return mFonts.back().get();
}

void TStylePanel::Fonts(std::initializer_list<FontOf> fonts)
{
    for (const FontOf& font : fonts)
        *font.member = Font(font.file, font.size);
}

// Takes the style's hooks as defaults for the size settings. It has to run before BalanceValue,
// which hands pCreditStatusFont to its label; a label built earlier would get whatever the pointer
// held then.
void TStylePanel::SettingFonts()
{
    const TStyleHooks::FontSizes& sizes = mHooks.fontSizes;
    const auto size = [&](const char* key, const char* def, const char* caption) {
        return static_cast<int>(Setting(key, def, caption, sizes.description));
    };
    pMessageBoxFont = Font("AppFont.ttf", static_cast<int>(MessageBoxFontSetting()));
    pGameStatusFont = Font(sizes.gameMessageFile, size("FONT_SZ_GAME_MESSAGE", sizes.gameMessage, "GameMessage FontSize"));
    // The balance's size has the game message's caption in the menu.
    mBalanceFontSize = size("FONT_SZ_BALANCE", sizes.balance, "GameMessage FontSize");
    pCreditStatusFont = Font(sizes.balanceFile, mBalanceFontSize);
}

// Plain "btnChip" steps to the next chip and wraps to index 0 after the last, while "btnChip1" to
// "btnChip6" pick one directly: "btnChip3" touches index 2. "btnChip7" fails the digit test and
// "btnChip12" the length test; both return false, which leaves the press to the caller.
bool TStylePanel::ChipAction(const std::string& id)
{
    if (id == "btnChip") {
        const uint64_t* chips = StakeChipValues();
        CurrentChipIndex = (CurrentChipIndex + 1) % CHIP_COUNT;
        if (pRoulette != nullptr)
            pRoulette->SetBettingChipValue(chips != nullptr ? static_cast<int>(chips[CurrentChipIndex]) : 0);
        return true;
    }
    if (id.size() == 8 && id.compare(0, 7, "btnChip") == 0 && id[7] >= '1' && id[7] <= '6') {
        ChipTouched(id[7] - '1');
        return true;
    }
    return false;
}

// Records the picture in mOwnedPictures and hands the same pointer back, so the call can wrap an
// argument or assignment. Null is passed through without being recorded.
gcn::Image* TStylePanel::Owned(gcn::Image* image)
{
    if (image != nullptr)
        mOwnedPictures.emplace_back(image);
    return image;
}

// Gives back the reference this fetch added when the picture was already held, so asking
// repeatedly does not pile up references. A first fetch, with a count of 1, keeps its reference; a
// missing picture comes back as null.
gcn::Image* TStylePanel::Cached(const std::string& file)
{
    gcn::Image* picture = gcn::Image::GetImage(file, true, 1);
    if (picture != nullptr && picture->ReferenceCount > 1)
        gcn::Image::decRef(picture);
    return picture;
}

// Splits at the first blank at or after from, which lets a caller keep several words on line one:
// "Place your bets" gives "Place" and "your bets" from 0, but "Place your" and "bets" from 6.
// Without a blank the second line is emptied, so no old text stays there.
void TStylePanel::SplitCaption(TStyleButton2* button, const std::string& text, bool showsLine2, size_t from)
{
    if (button == nullptr)
        return;
    const size_t blank = text.find(' ', from);
    button->setCaption(blank == std::string::npos ? text : text.substr(0, blank), 0);
    button->setCaption2(blank == std::string::npos ? std::string() : text.substr(blank + 1));
    if (showsLine2)
        button->Line2Visible = true;
}

// A face's file name has three meanings: null leaves the button's present picture alone, an empty
// string removes it, and any other text is the picture to set. A table of faces can therefore
// change single states.
void TStylePanel::SetFaces(TStyleButton2* button, const styleplaces::Faces& faces, int blend)
{
    const std::pair<void (TStyleButton2::*)(gcn::Image*), const char*> sides[] = {
        {&TStyleButton2::setNormalImage, faces.normal},
        {&TStyleButton2::setHighImage, faces.high},
        {&TStyleButton2::setDownImage, faces.down},
        {&TStyleButton2::setDisabledImage, faces.disabled},
    };
    for (const auto& [set, file] : sides) {
        if (file == nullptr)
            continue;
        if (*file == '\0')
            (button->*set)(nullptr);
        else
            (button->*set)(gcn::Image::Lend(file, true, blend));
    }
}

void TStylePanel::ReadLockSetting()
{
    LockButtonDisabled = Setting("LOCK_BUTTON_DISABLED", "0", "Is Lock Button(inPlayerGUI) Disabled",
                                 "Can the player lock the playstation.");
}

void TStylePanel::ReadPaySetting()
{
    PayoutButtonDisabled = Setting("PAYOUT_BUTTON_DISABLED", "0", "Is Payout(inPlayerGUI) Disabled",
                                   "Is the payout button disabled. 0-ON with confirmation, 1-OFF, 2-ON without "
                                   "confirmation.");
}

void TStylePanel::ReadStartSetting()
{
    StartButtonDisabled =
        Setting("START_BUTTON_DISABLED", "0", "Is Start(inPlayerGUI) Disabled", "Is the start button disabled. 0-ON, 1-OFF");
}

void TStylePanel::ReadLateralSetting()
{
    LateralMaxWidth = Setting("LATERAL_BET_MAX_WIDTH", mHooks.lateralMaxWidth, "LateralBetMaxWidth",
                              "What is the maximum width allowed when pressing the Lateral key. Max = 10!");
}

// A finished kiosk ticket runs the same reset as the screen saver; that handler does nothing
// unless the style's screensaverReset is set.
void TStylePanel::ListenToKioskTickets()
{
    if (pApp != nullptr)
        pApp->AddActionListener("OnKioskTicketDone",
                                new tavik_sdl2::TahMember<TStylePanel, void>(this, &TStylePanel::OnScreensaverShow,
                                                                             tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
}

void TStylePanel::BuildSubPanels(gcn::Container* parent, const chooser::Place& selector)
{
    // Read first, because the selector's constructor below takes DenomiHotChange.
    ReadDenominationSetting();
    // The pay key and button follow the pay setting on every style.
    ReadPaySetting();
    pVirtualCreditSelectPanel = new TVirtualCreditSelect(this, selector.x, selector.y, selector.w, selector.h,
                                                         DenomiHotChange != 0);
    if (pMsgPanelImg != nullptr)
        pVirtualCreditSelectPanel->SetBackgroundImage(pMsgPanelImg);
    // Names the TPanelBase version, so an override in the selector's class does not run for this
    // first hide.
    pVirtualCreditSelectPanel->TPanelBase::setVisible(false);
    pVirtualCreditSelectPanel->setFocusable(false);
    // Goes into the parent ahead of the payout panel, as children draw in the order they were
    // added and the panel has to appear over its veil.
    BuildPayoutVeil(parent);
    pPnlPlayerPayout = OnLayer(new TPayoutPanel(parent, 362, 100, 300, 500));
    if (pPayPanelImg != nullptr)
        pPnlPlayerPayout->SetBackgroundImage(pPayPanelImg);
    pPnlPlayerPayout->setVisible(false);
}

void TStylePanel::BuildPayoutVeil(gcn::Container* parent)
{
    // The cash-out question stands on a veil over the whole screen: what it
    // would cover in part (a bar, a box, a line of words) dims whole.
    pPayoutVeil = OnLayer(new TScreenVeil(parent, parent->getWidth(), parent->getHeight()));
    pPayoutVeil->setVisible(false);
}

// Names are a colour stem plus type: with ".png" the black ball is "BlkNum.png" and its large form
// "BlkNumL.png". Without large the bar's large pictures are left as they were.
void TStylePanel::SetBallPictures(TStyleNumberBar* bar, bool large, const std::string& type)
{
    bar->SetBlkImage(Cached("BlkNum" + type));
    bar->SetRedImage(Cached("RedNum" + type));
    bar->SetGrnImage(Cached("GrnNum" + type));
    bar->SetEmptyImage(Cached("EmptyNum" + type));
    if (!large)
        return;
    bar->SetBlkImageL(Cached("BlkNumL" + type));
    bar->SetRedImageL(Cached("RedNumL" + type));
    bar->SetGrnImageL(Cached("GrnNumL" + type));
}

void TStylePanel::BuildLockAndMessage(gcn::Container* parent, int lockX, int lockY, int lockW, int lockH,
                                      int messageY, gcn::Font* font, int messageW, int messageH, int messageTop)
{
    pLockOverlay = OnLayer(new TStyleContainer(parent, lockX, lockY, lockW, lockH));
    pLockOverlay->setVisible(false);
    pLockOverlay->SetBackgroundImage(gcn::Image::Lend("ClientLock.png"));
    pLockOverlay->setFocusable(false);
    // Centred on the panel's width with the box's half rounded up: a panel of 1280 and a box of
    // 501 give 640 - 251, so it starts at 389.
    pMessageBox = OnLayer(new TMessageBox(parent, getWidth() / 2 - (messageW + 1) / 2, messageY, messageW, messageH,
                                          1, 5, pMsgPanelImg, font, messageTop, 5));
    // The player's box: a device's or the system's long message goes on
    // over its free line.
    pMessageBox->SetBreaksLongLines(true);
    pMessageBox->setVisible(false);
}

// Tries the video first and returns true just when it loads. Otherwise it returns false after one
// of three outcomes: a dark veil with the words, a still picture with the amount, or nothing when
// the style has neither a veil nor a width for the amount. pJackpotWinPanel is set for the video
// alone, and isReadyForNewGame looks at that pointer.
bool TStylePanel::BuildJackpotWin(const styleplaces::Place& video, const styleplaces::JackpotWin& look,
                                  gcn::Font* font, gcn::Font* pictureFont)
{
    const gcn::Color white(255, 255, 255);
    const gcn::Color shadow(64, 64, 64, 255);
    const auto newVeil = [&] {
        auto* over = new TPanelBase(this, 0, 0, getWidth(), getHeight());
        over->setBackgroundColor(gcn::Color(8, 8, 16, 235));
        return over;
    };
    auto text = [&](TStyleLabel* label, gcn::Font* in, bool shadowed) {
        label->setAlignment(gcn::Graphics::CENTER);
        label->setFont(in);
        if (shadowed)
            label->setShadow(true, 5, shadow);
        return label;
    };
    // The video's caption and amount on `on`, whose place is (dx, dy).
    auto words = [&](TPanelBase* on, int dx, int dy) {
        // The places are given on the whole panel; taking off the holder's corner turns them into
        // places inside it. A holder that fills the panel passes 0, 0.
        const styleplaces::Place& c = look.caption;
        const styleplaces::Place& a = look.amount;
        pJackpotWinPanelLabel = text(on->AddLabel("JACKPOT WIN", c.x - dx, c.y - dy, c.w, c.h, white), font, true);
        pJackpotWinPanelWinValue = text(on->AddLabel("INIT", a.x - dx, a.y - dy, a.w, a.h, white), font, true);
    };
    auto* panel = new TVideoPanel(this, 0, 0, getWidth(), getHeight(), widgets::GuiRenderer(), "pJackpotVideo");
    if (look.muted)
        panel->DisableAudio();
    if (panel->LoadVideo(MyUtils::ImageDir() + "JackpotWin.mp4", video.x, video.y, video.w, video.h, false, 30) == 0) {
        pJackpotWinPanel = panel;
        panel->LoopVideo();
        panel->EnableAutoZoom(0);
        panel->setVisible(false);
        // A video short of the panel plays on a veil over the rest of it.
        if (video.x > 0 || video.y > 0 || video.x + video.w < getWidth() || video.y + video.h < getHeight()) {
            pJackpotWinVeil = newVeil();
            pJackpotWinVeil->setVisible(false);
        }
        if (look.wordsOnBand) {
            const styleplaces::Place& c = look.caption;
            const styleplaces::Place& a = look.amount;
            // The band is the smallest rectangle round both words: a caption at {100, 50, 400, 60}
            // and an amount at {200, 120, 500, 80} give {100, 50, 600, 150}, and the amount then
            // sits at 100, 70 inside it.
            const int x = std::min(c.x, a.x), y = std::min(c.y, a.y);
            const int w = std::max(c.x + c.w, a.x + a.w) - x, h = std::max(c.y + c.h, a.y + a.h) - y;
            pJackpotWinWords = new TPanelBase(this, x, y, w, h);
            pJackpotWinWords->setBackgroundColor(gcn::Color(8, 8, 16, 220));
            pJackpotWinWords->setVisible(false);
            words(pJackpotWinWords, x, y);
        } else {
            words(this, 0, 0);
        }
        pJackpotWinPanelLabel->setVisible(false);
        pJackpotWinPanelWinValue->setVisible(false);
        return true;
    }
    // Taken out of the container before the delete, so no freed child stays in its list.
    remove(panel);
    delete panel;
    const styleplaces::Place& at = look.pictureAmount;
    if (!look.veilWithoutVideo && at.w <= 0)
        return false;
    if (look.veilWithoutVideo) {
        // No still picture either: a dark veil over the screen carries the
        // video's words, so the win the show holds the screen for is seen.
        pJackpotWinPanelImage = newVeil();
        words(pJackpotWinPanelImage, 0, 0);
    } else {
        pJackpotWinPanelImage = new TPanelBase(this, 0, 0, getWidth(), getHeight());
        pJackpotWinPanelImage->SetBackgroundImage(gcn::Image::Lend("JackpotWin.png"));
        pJackpotWinPanelWinValue = text(pJackpotWinPanelImage->AddLabel("INIT", at.x, at.y, at.w, at.h, white),
                                        pictureFont, look.pictureShadow);
    }
    pJackpotWinPanelImage->setVisible(false);
    return false;
}

void TStylePanel::BuildLockAndMessage(gcn::Container* parent, const styleplaces::Place& lock,
                                      const styleplaces::Place& message, gcn::Font* font, int messageTop)
{
    BuildLockAndMessage(parent, lock.x, lock.y, lock.w, lock.h, message.y, font, message.w, message.h, messageTop);
}

TStyleOdoValueLabel* TStylePanel::BalanceValue(gcn::Container* on, const styleplaces::Place& at,
                                               const gcn::Color& ink, unsigned alignment, bool countsFalls)
{
    auto* value = new TStyleOdoValueLabel("", at.x, at.y, at.w, at.h, ink);
    on->add(value, at.x, at.y);
    value->setOdoConfig(1, 0, false, countsFalls);
    value->setAlignment(alignment);
    value->setFont(pCreditStatusFont);
    return value;
}

// The list's order becomes the stacking order: each widget is raised over the one before, so the
// last one named ends on top.
void TStylePanel::RaiseAll(std::initializer_list<gcn::Widget*> widgets)
{
    for (gcn::Widget* widget : widgets)
        if (widget != nullptr)
            widget->requestMoveToTop();
}

// The label lives in the parent but belongs to this panel through mOnLayer. A null font leaves the
// label with the one it has.
TStyleLabel* TStylePanel::LayerLabel(gcn::Container* parent, const std::string& text, int x, int y, int w, int h,
                                     unsigned int alignment, gcn::Font* font)
{
    auto* label = OnLayer(new TStyleLabel(text, gcn::Color(255, 255, 255)));
    // As AddLabel makes them: one pixel higher than asked.
    label->setSize(w, h + 1);
    label->setAlignment(alignment);
    if (font != nullptr)
        label->setFont(font);
    parent->add(label, x, y);
    return label;
}

void TStylePanel::LayerDeviceLines(gcn::Container* parent, const styleplaces::Place (&at)[3], const gcn::Color& ink,
                                   gcn::Font* font)
{
    // The order bill, ticket, coin is fixed, and at[k] is the place of line k. Keeping the
    // members' addresses lets one loop fill all three.
    const std::pair<TStyleLabel**, const char*> lines[3] = {
        {&plBillInfo, "Bill: Not ready"}, {&plTicketInfo, "Ticket: Not ready"}, {&plCoinInfo, "Coins: Not ready"}};
    for (size_t k = 0; k < 3; ++k) {
        const styleplaces::Place& p = at[k];
        TStyleLabel* line = LayerLabel(parent, lines[k].second, p.x, p.y, p.w, p.h, gcn::Graphics::LEFT, font);
        line->setForegroundColor(ink);
        *lines[k].first = line;
    }
}

// ---- the round

bool TStylePanel::isReadyForNewGame()
{
    // Styles of this kind go by the show's own flag; the others wait while a jackpot video panel
    // is visible, and having no such panel counts as ready.
    if (mHooks.ready == TStyleHooks::READY_NO_JACKPOT_SHOW)
        return !JackpotWinIsShowing;
    return pJackpotWinPanel == nullptr || !pJackpotWinPanel->isVisible();
}

// Clears what the last round left, then enables start. The automatic repeat comes last, so its
// simulated press finds the round already reset.
void TStylePanel::OnBetsOpen()
{
    if (pMiniTrackLights != nullptr)
        pMiniTrackLights->clear();
    if (pMiniTableLights != nullptr)
        pMiniTableLights->clear();
    if (pbLuckyNumber != nullptr) {
        pbLuckyNumber->setCaption("", 0);
        pbLuckyNumber->setDisabledImage(nullptr);
    }
    for (TStyleButton2* selector : pbJackpotSelector)
        SetShown(selector, false);
    if (pStyleLights != nullptr) {
        pStyleLights->Run = false;
        // Outside 0 to 37, so no winner is marked until OnCalculateWins sets one.
        pStyleLights->winNum = -1;
    }
    if (mHooks.reloadShortHistory && pWinNumbers != nullptr && pWinNumbers->IsEmpty())
        RefreshWinNumberHistory(true, true);
    if (pBtnStart != nullptr) {
        pBtnStart->setEnabled(true);
        if (mHooks.clearStartCaption || mHooks.startShowsWinNumber)
            pBtnStart->setCaption("", 0);
    }
    const std::string name = mHooks.name;
    if (mHooks.clearValuesLater)
        ClearLastRoundLater(LATER_MS, name + "::OnClearBetValueToDisplay, 3000");
    // The delayed call takes a pointer to a TBottomPanel member, hence the cast; it holds because
    // the object it is called on is a TStylePanel.
    if (mHooks.zoomVideoOnWin)
        After(LATER_MS, static_cast<void (TBottomPanel::*)()>(&TStylePanel::HideLastWinLater),
              name + "::OnHideLastWinNumberInfo, 3000");
    // The repeat button's high picture doubles as the latch of the automatic repeat: while the
    // flag is set, each opening of bets repeats the last bets and presses start.
    if (mHooks.autoRepeat && pBtnRepeat != nullptr && pBtnRepeat->DrawHighInseadOfNormal) {
        // No round without credit: an empty balance releases the latch.
        if (BalanceTotal() == 0) {
            pBtnRepeat->DrawHighInseadOfNormal = false;
            return;
        }
        if (pMessageBox != nullptr)
            pMessageBox->ShowMessage("", Text(1531, "Repeating Bets..."), "", 3500, 0, 0, 0, 0);
        if (pRoulette != nullptr)
            pRoulette->RepeatBets();
        // Sent through action() like a press on the button itself. The bets have to be on the
        // table before it, hence the order.
        gcn::ActionEvent start(this, "btnStart");
        action(start);
    }
}

// Takes back what OnCalculateWins put up: the logo replaces the number, the last win's label goes
// and the video zooms out.
void TStylePanel::HideLastWinLater()
{
    if (pilLastWinNumber != nullptr)
        pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    SetShown(plLastWin, false);
    Raise("VideoZoomOut");
}

void TStylePanel::OnBetsClosed()
{
    if (pilLastWinNumber != nullptr)
        pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
    OnUnlockClearButton();
    if (pStyleLights != nullptr)
        pStyleLights->Run = true;
    if (pBtnStart != nullptr) {
        pBtnStart->setEnabled(false);
        if (mHooks.clearStartCaption)
            pBtnStart->setCaption("", 0);
    }
    // Adds an empty ball, number -1, which OnCalculateWins later fills with the winning number.
    if (mHooks.historyPlaceholder && pWinNumbers != nullptr)
        pWinNumbers->AddNumber(-1, 0);
    const uint64_t* chips = StakeChipValues();
    // A first chip worth 0 is the eraser. Unless the style keeps it, the panel presses the second
    // chip when bets close, so the next round does not start with erasing.
    if (!mHooks.keepsEraser && CurrentChipIndex == 0 && chips != nullptr && chips[0] == 0) {
        gcn::ActionEvent second(this, "btnChip2");
        action(second);
    }
    TBottomPanel::OnBetsClosed();
}

void TStylePanel::OnCalculateWins(std::string name, void* data, void* user)
{
    // A value outside the wheel's range is dropped before anything changes, so history, lights and
    // captions move together or not at all.
    const int number = WinNumberOf(data);
    if (!IsWinNumber(number))
        return;
    if (mHooks.historyPlaceholder && pWinNumbers != nullptr) {
        // The empty ball of bets closed takes the number; without one (the
        // station came up after bets closed) the number is added.
        if (pWinNumbers->numbers[0].Number == -1)
            pWinNumbers->SetLastNumber(number, 0);
        else
            pWinNumbers->AddNumber(number, 0);
    } else {
        AddNewWinNumberToHistory(name, data, user);
    }
    for (TStyleLights2* lights : {pMiniTrackLights, pMiniTableLights})
        if (lights != nullptr)
            lights->setNumberState(static_cast<unsigned>(number), TLight2::LS_WIN);
    if (pStyleLights != nullptr)
        pStyleLights->winNum = number;
    if (pilLastWinNumber != nullptr)
        pilLastWinNumber->ChangeImage(number);
    // 37 becomes "00", while a number such as 7 is shown as "7".
    if (mHooks.startShowsWinNumber && pBtnStart != nullptr)
        pBtnStart->setCaption(number == 37 ? std::string("00") : std::to_string(number), 0);
    if (mHooks.zoomVideoOnWin)
        Raise("VideoZoomIn");
}

void TStylePanel::OnCalculateWinsDone(std::string, void*, void*)
{
    if (!mHooks.winValueAtCalculationDone)
        return;
    // Without a client the win counts as 0, yet the label is still shown.
    WinValueToDisplayCredits = pClient != nullptr ? pClient->GetWinCredit() : 0;
    SetShown(plLastWin, true);
}

void TStylePanel::OnRequestCreditPollPause()
{
    if (pClient != nullptr)
        pClient->DisableCreditsPoll();
    if (polCurrentWinValue != nullptr)
        polCurrentWinValue->setOdoConfigWithExpireEnable(2500, 0);
}

void TStylePanel::OnRequestCreditPollResume()
{
    if (pClient != nullptr)
        pClient->EnableCreditsPoll();
    if (polCurrentCreditValue != nullptr)
        polCurrentCreditValue->setOdoConfigWithExpireEnable(2500, 0);
}

// ---- lock and screen saver

void TStylePanel::OnClientLock()
{
    TBottomPanel::OnClientLock();
    // Touch is cut off on all three panels, as the board and the video are separate widgets that
    // this panel's own flag does not reach.
    if (mHooks.lockDisablesInput) {
        setEnabled(false);
        if (pBoardPanel != nullptr)
            pBoardPanel->setEnabled(false);
        if (pVideoPanel != nullptr)
            pVideoPanel->setEnabled(false);
    }
    // Some styles hide their values only for the general lock. For those, another lock leaves the
    // widgets of mLockHidden on screen; the rest hide them for whatever lock comes.
    const bool general = pClient != nullptr && pClient->Lock.IsIDLocked(GENERAL_LOCK_ID);
    if (!mHooks.valuesHideOnGeneralLockOnly || general)
        ShowAll(mLockHidden, false);
    if (mHooks.lockHidesPanel)
        Hide();
}

void TStylePanel::OnClientUnlock()
{
    TBottomPanel::OnClientUnlock();
    // Mirrors OnClientLock, except that the video panel is enabled only when a video is loaded.
    if (mHooks.lockDisablesInput) {
        setEnabled(true);
        if (pBoardPanel != nullptr)
            pBoardPanel->setEnabled(true);
        if (pVideoPanel != nullptr && pVideoPanel->IsVideoLoaded())
            pVideoPanel->setEnabled(true);
    }
    // At once, no fade: the player sees the station is free again.
    if (mHooks.lockHidesPanel)
        ShowWhole();
    // The lock's message goes with the last lock, not a poll later.
    if (pGUI != nullptr && pGUI->MessageBox() != nullptr && pClient != nullptr && !pClient->Lock.IsLocked())
        pGUI->MessageBox()->HideMessageNow();
    // Has to come before the top win is hidden again: were plMaxWinValue in this list, the reverse
    // order would bring it back.
    ShowAll(mLockHidden, true);
    // The top win gives way to the jackpot display where there is one.
    if (mHooks.maxWinYieldsToJackpot && plMaxWinValue != nullptr && pJackpotOverlay != nullptr)
        plMaxWinValue->setVisible(false);
}

// Drops a running fade and both of its flags along with setting full opacity; left in place, they
// could carry on changing the panel. The qualified setVisible goes past overrides in classes below
// TPanelBase.
void TStylePanel::ShowWhole()
{
    mFadeAnimation.reset();
    mFadingOut = false;
    mFadingIn = false;
    Alpha = 255;
    TPanelBase::setVisible(true);
}

// An index out of range changes nothing. With no stake known the chip counts as 0, and caption and
// betting value both get that 0. The radio button is not touched, so callers select it themselves.
void TStylePanel::SelectChip(int index)
{
    const uint64_t* chips = StakeChipValues();
    if (index < 0 || index >= CHIP_COUNT)
        return;
    CurrentChipIndex = index;
    const uint64_t value = chips != nullptr ? chips[index] : 0;
    if (plChipValue != nullptr)
        plChipValue->setCaption(MyUtils::int2str(static_cast<int64_t>(value)), 0);
    if (pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(value));
}

// Puts the station back to a fresh player's state: no wide bet, view 2, the second chip. In kiosk
// mode an open ticket panel is closed and the bets are cleared as well.
void TStylePanel::OnScreensaverShow()
{
    if (!mHooks.screensaverReset)
        return;
    if (pRoulette != nullptr)
        pRoulette->SetWideBet(0);
    if (pBtnWideBet0 != nullptr)
        pBtnWideBet0->setSelected(true);
    // The view number travels as the pointer's value, the form WinNumberOf reads back; 2 means the
    // track.
    Raise("ToggleTrackMode", reinterpret_cast<void*>(intptr_t(2)));
    SelectChip(1);
    if (pBtnChip[1] != nullptr)
        pBtnChip[1]->setSelected(true);
    if (KioskMode()) {
        if (pPnlKioskTickets != nullptr && pPnlKioskTickets->isVisible())
            pPnlKioskTickets->Hide();
        if (pRoulette != nullptr)
            pRoulette->ClearBets();
    }
}

// ---- view, stake, blink

bool TStylePanel::OnStraightUp() const
{
    return pRoulette != nullptr && TPanelBase::pBets != nullptr &&
           TPanelBase::pBets->getBetType(pRoulette->GetCurrentBetX(), pRoulette->GetCurrentBetY()) == 1;
}

// Returns the width of the first selected radio, or -1 when none is selected or built; 0 is a real
// choice and must not be taken for none.
int TStylePanel::SelectedWideBet() const
{
    const std::pair<TStyleRadioButton*, int> radios[] = {
        {pBtnWideBet0, 0}, {pBtnWideBet1, 1}, {pBtnWideBet2, 2}, {pBtnWideBet4, 4}, {pBtnWideBet6, 6}};
    for (const auto& [radio, width] : radios)
        if (radio != nullptr && radio->isSelected())
            return width;
    return -1;
}

// Runs once per change of view, or twice for styles that cross-fade. The first call, with finished
// false, shows the coming view's buttons and keeps both view buttons visible during the fade; the
// second hides what belongs to the leaving view. Going to the table sets the wide bet to 0 but
// leaves the radios as they are, so that returning to the track can restore the player's choice.
void TStylePanel::ShowView(bool track, bool finished)
{
    TStyleRadioButton* radios[] = {pBtnWideBet0, pBtnWideBet1, pBtnWideBet2, pBtnWideBet4, pBtnWideBet6};
    const bool both = mHooks.viewCrossFade && !finished;
    if (!track && pRoulette != nullptr)
        pRoulette->SetWideBet(0);
    if (finished) {
        // The leaving view's buttons go once the cross-fade is over.
        if (track) {
            SetShown(pBtnTrack, false);
            ShowAll(mTableButtons, false);
        } else {
            SetShown(pBtnBoard, false);
            ShowAll(mTrackButtons, false);
            for (TStyleRadioButton* radio : radios)
                SetShown(radio, false);
        }
        if (plLastWin != nullptr)
            plLastWin->setY(track ? 0 : 173);
        return;
    }
    SetShown(pBtnTrack, !track || both);
    SetShown(pBtnBoard, track || both);
    // The board takes touches on the coming view at once: the leaving
    // view's bet buttons go now, also while the views cross-fade.
    ShowAll(mTableButtons, !track);
    ShowAll(mTrackButtons, track);
    for (TStyleRadioButton* radio : radios)
        SetShown(radio, track);
    // With no radio selected the width is -1, and the bet's present width is left alone.
    if (track && pRoulette != nullptr) {
        const int width = SelectedWideBet();
        if (width >= 0)
            pRoulette->SetWideBet(width);
    }
    // The small picture shows the view that is not on the board.
    ShowLights(pMiniTrackLights, !track);
    ShowLights(pMiniTableLights, track);
    if (mHooks.lastWinWithMiniTrack && pMiniTrackLights != nullptr && pilLastWinNumber != nullptr)
        pilLastWinNumber->setVisible(pMiniTrackLights->isVisible());
    // A table position of 0 means the style does not move its main text; its visibility is then
    // left alone here too.
    if (pMainText != nullptr && mHooks.mainTextTableY != 0) {
        pMainText->setY(track ? mHooks.mainTextTrackY : mHooks.mainTextTableY);
        auto* game = dynamic_cast<TGameSA*>(TPanelBase::pGameSA);
        pMainText->setVisible(game == nullptr || !game->IsRecoveringBets());
    }
}

void TStylePanel::OnTableTrackToggle(std::string, void* data, void*)
{
    if (mHooks.viewCrossFade)
        for (gcn::Widget* widget : {static_cast<gcn::Widget*>(pBtnTrack), static_cast<gcn::Widget*>(pBtnRepeat),
                                    static_cast<gcn::Widget*>(pBtnBoard)})
            SetShown(widget, true);
    // 1 is the table and 2 the track; other values change nothing.
    const int view = WinNumberOf(data);
    if (view == 1 || view == 2)
        ShowView(view == 2, false);
}

void TStylePanel::OnTableTrackFinish(std::string, void* data, void*)
{
    const int view = WinNumberOf(data);
    // Without a cross-fade the toggle has already done everything, so the second step is left out.
    if (mHooks.viewCrossFade && (view == 1 || view == 2))
        ShowView(view == 2, true);
}

void TStylePanel::OnStakeChange(std::string, void* data, void*)
{
    auto* stake = static_cast<TBetStake*>(data);
    if (!mHooks.stakeCaptions || stake == nullptr)
        return;
    // The selected chip keeps its index but may have another worth in the new stake, so the round
    // is given the new value. The range test guards the array access.
    if (pRoulette != nullptr && CurrentChipIndex >= 0 && CurrentChipIndex < CHIP_COUNT)
        pRoulette->SetBettingChipValue(static_cast<int>(stake->ChipValues[CurrentChipIndex]));
    LimitCaptions(*stake);
    refreshChipsValues(stake->ChipValues);
}

void TStylePanel::LimitCaptions(const TBetStake& stake)
{
    const auto minimum = static_cast<int64_t>(stake.GetMinBet(BET_PLAIN));
    const std::string minText = LimitText(styleplaces::kMinBetWords, minimum);
    const std::string maxText = LimitText(styleplaces::kMaxBetWords, static_cast<int64_t>(stake.GetMaxBet(BET_PLAIN)));
    // Styles with both limits on one button use its two caption lines; the others have separate
    // labels, and their denomination button shows the minimum as money with the currency.
    if (mHooks.limitsOnDenomiPlus && pBtnDenomiPlus != nullptr) {
        pBtnDenomiPlus->setCaption(minText, 0);
        pBtnDenomiPlus->setCaption2(maxText);
    } else {
        if (plMinBet != nullptr)
            plMinBet->setCaption(minText, 0);
        if (plMaxBet != nullptr)
            plMaxBet->setCaption(maxText, 0);
        if (pBtnDenomi != nullptr)
            pBtnDenomi->setCaption(MyUtils::ToLowercase(VirtualCreditMoney(minimum)) + " " + Currency, 0);
    }
}

// Each run first puts the light out, so it does not stay lit once the condition ends. It then
// lights on even runs only, while another client has pressed start and this player has a bet on
// the table or credit to bet with.
void TStylePanel::BtnStartBlink(TTimedTaskHandler* task, void*)
{
    if (pBtnStart == nullptr)
        return;
    pBtnStart->bLinkParameter = false;
    if ((BetOnTable() > 0 || BettableTotal() > 0) && calclientdrv::WasStartButtonPressedByOtherClient(CurrentRPC()) >= 1)
        pBtnStart->bLinkParameter = task != nullptr && task->GetExecutionCounter() % 2 == 0;
}

// ---- per-frame steps the styles share

bool TStylePanel::TakesAction(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    // Set ahead of the first return, so the flag fits the style also for a press that is refused.
    mWarnAfterPress = mHooks.warnsAfterPress;
    if (ClientLocked())
        return false;
    if (mHooks.dropsBlankPresses && (id.empty() || id == TStyleButton2::DisabledId))
        return false;
    // An open sub-panel gets the press first, and what it takes must not also reach the buttons
    // behind it.
    if (RouteToOpenPanel(actionEvent))
        return false;
    if (!mHooks.warnsAfterPress)
        ShowNoCreditWarning();
    if (pRoulette == nullptr || !mComplete)
        return false;
    // Kept behind the other tests, because asking has an effect: an accepted press moves the
    // gate's anchor. A press refused earlier thus cannot block the next one, and asking twice for
    // one press would refuse it.
    if (!PressCounts(id)) {
        if (mHooks.warnsAfterPress && mHooks.droppedPressWarns)
            ShowNoCreditWarning();
        return false;
    }
    SetEraserByPress(id);
    return true;
}

// An id counts when its radio is built or the style allows wide bet keys without radios. False
// means the press is no wide bet and is still open for other handlers.
bool TStylePanel::WideBetAction(const std::string& id)
{
    const std::tuple<const char*, TStyleRadioButton*, int> radios[] = {{"btnWideBet0", pBtnWideBet0, 0},
                                                                       {"btnWideBet1", pBtnWideBet1, 1},
                                                                       {"btnWideBet2", pBtnWideBet2, 2},
                                                                       {"btnWideBet4", pBtnWideBet4, 4},
                                                                       {"btnWideBet6", pBtnWideBet6, 6}};
    for (const auto& [name, radio, width] : radios)
        if ((radio != nullptr || mHooks.wideBetKeys) && id == name) {
            SelectWideBet(width);
            return true;
        }
    return false;
}

// Holds back double presses of the buttons that place whole sets of bets. Repeat and double up
// share one anchor, so one blocks the other for the gate's time; each series id has an anchor of
// its own, so "btnOrphans" does not block "btnBigSeries". Other ids pass at once.
bool TStylePanel::PressCounts(const std::string& id)
{
    constexpr uint32_t kSetPressGateMs = 200;
    // Every style's ids of the series and announced bets, table and racetrack.
    static const char* const kSeries[] = {"btnZerroGame",      "btnZerroGameTrack", "btnBigSeries",
                                          "btnBigSeries1",     "btnBigSeriesTrack", "btnOrphans",
                                          "btnOrphans1",       "btnOrphansTrack",   "btnSeries58",
                                          "btnSeries58Track"};
    if (id == "btnRepeat" || id == "btnDoubleUp")
        return PressGateOpen(mLastRepeatBtn_anchor, kSetPressGateMs);
    for (const char* series : kSeries)
        if (id == series)
            return PressGateOpen(mSeriesPressAnchors[id], kSetPressGateMs);
    return true;
}

// Accepts a press and moves the anchor to its time, or refuses it and leaves the anchor. With an
// anchor of 1000 and a gate of 200, presses at 1150, 1200 and 900 are refused and 1201 passes. The
// unsigned difference read as signed also works across the counter's wrap: anchor 4294967200 and
// time 100 are 196 apart. An anchor of 0 means no press was accepted yet.
bool TStylePanel::PressGateOpen(uint32_t& anchor, uint32_t ms) const
{
    const gcn::Gui* gui = pGUI != nullptr ? pGUI->Toolkit() : nullptr;
    // The input's own time is preferred to the present one, so a delay in handling does not
    // stretch the gap between two presses; 0 means there is none.
    const int made = gui != nullptr ? gui->getInputTimeStamp() : 0;
    const uint32_t at = made != 0 ? static_cast<uint32_t>(made) : tavik_sdl2::GetTicks();
    // Either side: a press made just before the accepted one but taken after it is inside too.
    const int64_t since = static_cast<int32_t>(at - anchor);
    if (anchor != 0 && since <= static_cast<int64_t>(ms) && since >= -static_cast<int64_t>(ms))
        return false;
    anchor = at;
    return true;
}

bool TStylePanel::FrameStart(gcn::Graphics* graphics)
{
    // True tells the style to go on with its own drawing. A hidden panel does nothing; one not yet
    // complete leaves the frame to the base's drawLogic.
    if (!isVisible())
        return false;
    FramePayoutVeil();
    // Raised after the veil's step in every frame, so a visible lock stays above whatever came to
    // the top since.
    if (pLockOverlay != nullptr && pLockOverlay->isVisible())
        pLockOverlay->requestMoveToTop();
    if (mComplete)
        return true;
    TBottomPanel::drawLogic(graphics);
    return false;
}

bool TStylePanel::LinkOk() const
{
    return calclientdrv::IsServerCommunicationOK(CurrentRPC());
}

void TStylePanel::FrameGameMessage(bool covered)
{
    auto* game = dynamic_cast<TGameSA*>(TPanelBase::pGameSA);
    if (pMainText == nullptr)
        return;
    // A message number of 0 means the style has no kiosk text. Where there is one, it replaces the
    // game phase, and the visibility rule at the end is skipped.
    if (mHooks.kioskMessage != 0 && KioskMode()) {
        pMainText->setCaption(Text(mHooks.kioskMessage, mHooks.kioskMessageText), 0);
        return;
    }
    if (game != nullptr)
        pMainText->setCaption(game->GetGamePhaseDescription(calclientdrv::GamePhase(CurrentRPC())), 0);
    if (mHooks.gameMessageHides)
        pMainText->setVisible(!covered && (game == nullptr || !game->IsRecoveringBets()));
}

std::string TStylePanel::AmountText(int64_t credits) const
{
    if (pClient == nullptr)
        return MyUtils::int2str(credits);
    if (!ShowPlayerBalanceInCredit)
        return MyUtils::currency2string(pClient->CreditToMoney(credits));
    // A remainder below one virtual credit is not shown as a credit.
    const int64_t unit = pClient->VirtualCreditToCredit(1);
    // Whole division drops the remainder: 250 credits at 100 to a virtual credit read "2". A unit
    // of 0 or less would break the division, so the plain credits are shown then.
    return MyUtils::int2str(unit > 0 ? credits / unit : credits);
}

std::string TStylePanel::GameNumberText(bool upperCase) const
{
    // Between two rounds the station is in no game (0, or -1 before its
    // first): the player still reads the last round's game, or no number.
    long game = 0;
    // Falls back to the last valid game while no game is registered; if that is not above 0
    // either, the text ends at the colon, "Game:" instead of "Game: 123".
    if (pRoulette != nullptr)
        game = pRoulette->RegisteredGameID > 0 ? pRoulette->RegisteredGameID : pRoulette->mLastValidGameID;
    const std::string title = upperCase ? MyUtils::ToUppercase(Text(768, "Game")) : Text(768, "Game");
    return title + ":" + (game > 0 ? " " + std::to_string(game) : "");
}

int TStylePanel::StationNumber()
{
    // An application of another class, or none at all, gives station 0.
    auto* db = dynamic_cast<TDBApplication*>(pApp);
    return db != nullptr ? static_cast<int>(db->RegisteredInstance().Number) : 0;
}

// ---- the full-screen panels' sub-panels

void TStylePanel::BuildScreenSubPanels(gcn::Container* parent)
{
    ReadDenominationSetting();
    pVirtualCreditSelectPanel =
        new TVirtualCreditSelect(this, getX(), getY(), getWidth(), getHeight(), DenomiHotChange != 0);
    pVirtualCreditSelectPanel->TPanelBase::setVisible(false);
    pVirtualCreditSelectPanel->setFocusable(false);
    // Known only once the selector is built: with one denomination or none there is nothing to
    // change between, so the change is switched off.
    if (pVirtualCreditSelectPanel->mNoOfDenomiesAvailable <= 1)
        DenomiHotChange = 0;
    BuildPayoutVeil(parent);
    pPnlPlayerPayout = OnLayer(new TPayoutPanel(parent, getWidth() / 2 - TPayoutPanel::kWidth / 2,
                                                getHeight() / 2 - TPayoutPanel::kHeight / 2, TPayoutPanel::kWidth,
                                                TPayoutPanel::kHeight));
    if (pPayPanelImg != nullptr)
        pPnlPlayerPayout->SetBackgroundImage(pPayPanelImg);
    pPnlPlayerPayout->setVisible(false);
}

// ---- settings more than one panel reads alike

void TStylePanel::CropVideoBySettings()
{
    // The rows stand in the order of CropVideo's arguments, top, bottom, left, right, and crop[k]
    // belongs to row k. The settings are read even when there is no video panel to crop.
    static const char* const kCrops[4][3] = {
        {"VIDEO_CROP_TOP", "Video crop top", "Za koliko pikslov odrezemo video zgoraj."},
        {"VIDEO_CROP_BOTTOM", "Video crop bottom", "Za koliko pikslov odrezemo video spodaj."},
        {"VIDEO_CROP_LEFT", "Video crop left", "Za koliko pikslov odrezemo video levo."},
        {"VIDEO_CROP_RIGHT", "Video crop right", "Za koliko pikslov odrezemo video desno."}};
    int crop[4];
    for (int k = 0; k < 4; ++k)
        crop[k] = static_cast<int>(Setting(kCrops[k][0], "0", kCrops[k][1], kCrops[k][2]));
    if (pVideoPanel != nullptr)
        pVideoPanel->CropVideo(crop[0], crop[1], crop[2], crop[3]);
}

void TStylePanel::ReadGameIdSetting()
{
    ShowGameIdOnPlayerScreen =
        Setting("SHOW_GAME_ID_ON_PLAYER_SCREEN", "1", "Show Game Id", "Show game id on the player screen?");
}

void TStylePanel::ReadQuestionMarkSetting()
{
    ShowQuestionMarkWhenLuckyHidden =
        Setting("JACKPOT_QUESTIONMARK_WHEN_HIDEN", "0", "Show questionmark when Lucky hidden",
                "Ali prikazujemo ? ko je skrt Lucky number - npr. ce je J_GOLD_LUCKY_WHILE_BETS_OPEN=false") != 0;
}

bool TStylePanel::PaintsBetsBySetting()
{
    return Setting("TOUCH_BET_MODE", "1", "Touch Bet Mode",
                   "Beting mode with touch screen. This is default state of the button. 0-dragdrop, 1-paint",
                   tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL) != 0;
}

int64_t TStylePanel::ReadJackpotEnableSetting()
{
    return Setting("JACKPOT_ENABLE", "0", "Jackpot Enable", "If <> 0 the client will participate in jackpot.",
                   tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL);
}

int64_t TStylePanel::StartSetting(const char* key)
{
    // No application, no such parameter and a value that cannot be had all end in 0, so a caller
    // cannot tell them from a stored 0.
    if (pApp == nullptr)
        return 0;
    tavik_sdl2::TAppParam* p = pApp->GetParam(key, 15);
    return p ? p->AsInteger(0) : 0;
}

// ---- the wheel's window of the full-screen panels

int TStylePanel::BuildLiveVideo(const styleplaces::Place& at)
{
    // With no current source the address is empty and the load's result decides. A negative result
    // is passed on; the panel then stays in pVideoPanel, but it is neither cropped nor given to
    // the game history.
    RNGDataPtr current = TRNGManager::GetCurrent();
    pVideoPanel = new TVideoPanel(this, 0, 0, getWidth(), getHeight(), nullptr, "pVideoControl");
    const int loaded = pVideoPanel->LoadVideo(current ? current->Instance.VideoURL : std::string(), at.x, at.y, at.w,
                                              at.h, true, 1);
    pVideoPanel->SetExtendedSize(at.x, at.y, at.w, at.h);
    pVideoPanel->EnableAutoZoom(0);
    pVideoPanel->DisableAudio();
    if (loaded < 0)
        return loaded;
    CropVideoBySettings();
    // The game-history pictures take the wheel's frame from this video.
    if (TLastGames* history = LastGames())
        history->SetCamera(pVideoPanel->GetVideoControl());
    return loaded;
}

std::vector<std::string> TStylePanel::MiniLightFiles(const std::string& folder) const
{
    // Two files per number, normal before win: 5 gives "Normal/05.png" at index 10 and
    // "Win/05.png" at 11. That makes 74 files, or 76 with the double zero as number 37.
    // BuildMiniLights counts on this order.
    std::vector<std::string> files;
    const int numbers = doubleZero ? 38 : 37;
    for (int i = 0; i < numbers; ++i) {
        const std::string name = (i <= 9 ? "0" : "") + std::to_string(i) + ".png";
        files.push_back(MyUtils::ImageDir() + folder + "Normal/" + name);
        files.push_back(MyUtils::ImageDir() + folder + "Win/" + name);
    }
    return files;
}

TStyleLights2* TStylePanel::BuildMiniLights(const std::string& folder, gcn::Image* background,
                                            const styleplaces::Place& at, MyUtils::SurfaceBatch& pictures, size_t first)
{
    auto* lights = new TStyleLights2(background, this, at.x, at.y, at.w, at.h);
    const MyUtils::PicturePlaces places(MyUtils::ImageDir() + folder);
    const int numbers = doubleZero ? 38 : 37;
    for (int i = 0; i < numbers; ++i) {
        // first is where this set begins in a batch that may hold others before it: with first 76,
        // number 5 takes pictures 86 and 87.
        const size_t picture = first + 2 * static_cast<size_t>(i);
        SDL_Point cutAt{0, 0};
        // A picture without an entry in the places passes null, to keep it apart from one whose
        // place is 0, 0.
        const bool cut = places.Find("Normal/" + std::string(i <= 9 ? "0" : "") + std::to_string(i) + ".png", cutAt);
        lights->addLightPictures(0, 0, static_cast<unsigned>(i), pictures.Take(picture), pictures.Take(picture + 1),
                                 styleplaces::kMiniLightsUnlit, cut ? &cutAt : nullptr);
    }
    return lights;
}

// ---- the chips of the full-screen panels

std::string TStylePanel::ChipCaption(int index, uint64_t value)
{
    // The highest value is a mark and not an amount, so it becomes "max", which ChipTraits
    // completes with a second line, "bet". A worth of 0 is blank on the first chip and "X" on the
    // others; 25 reads "25".
    if (value == MAX_CHIP_VALUE)
        return "max";
    if (value == 0)
        return index == 0 ? "" : "X";
    return MyUtils::int2str(static_cast<int64_t>(value));
}

void TStylePanel::ChipTraits(TStyleRadioButton* chip, uint64_t value)
{
    if (value == MAX_CHIP_VALUE) {
        chip->line2 = "bet";
        chip->drawTxtYOfset = -2;
    }
    chip->SensibleToMouseDown = false;
}

// Unlike SelectChip(1) it selects the radio but leaves plChipValue alone, and with no stake known
// the round keeps its betting value instead of getting 0.
void TStylePanel::SelectSecondChip()
{
    const uint64_t* chips = StakeChipValues();
    CurrentChipIndex = 1;
    if (pBtnChip[1] != nullptr)
        pBtnChip[1]->setSelected(true);
    if (chips != nullptr && pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[1]));
}

TStyleRadioButton* TStylePanel::AddChip(int index, const styleplaces::Place& at, gcn::Font* font, gcn::Font* maxFont,
                                        const gcn::Color& ink, const styleplaces::Place& glow)
{
    const uint64_t* chips = StakeChipValues();
    const uint64_t value = chips != nullptr ? chips[index] : 0;
    // Pictures count from 0 and ids from 1: index 2 uses "chip2_D.png" and "chip2_N.png" but
    // answers to "btnChip3", while index 0 has "chipX" pictures.
    const std::string stem = index == 0 ? std::string("chipX") : "chip" + std::to_string(index);
    TPanelButtonImages images(gcn::Image::Lend(stem + "_D.png"), nullptr, gcn::Image::Lend(stem + "_N.png"), nullptr);
    TStyleRadioButton* chip =
        AddRadioButtonCustom("btnChip" + std::to_string(index + 1), ChipCaption(index, value), "grpCHIPS", at.x, at.y,
                             at.w, at.h, &images, value == MAX_CHIP_VALUE ? maxFont : font, 0, 0, ink);
    // Stored ahead of the null test, so a button that could not be made leaves null here and not
    // an old pointer.
    pBtnChip[index] = chip;
    if (chip == nullptr)
        return nullptr;
    ChipTraits(chip, value);
    // The glow is optional: without the file the chip works the same, just with no animation.
    if (std::filesystem::exists(MyUtils::ImageDir() + "glow.png"))
        chip->setGlowAnimation(new TStyleSprite(this, widgets::GuiRenderer(), glow.x, glow.y, glow.w, glow.h,
                                                MyUtils::ImageDir() + "glow.png", TStyleSprite::ONCE,
                                                "pBtnChip[" + std::to_string(index) + "]::GlowAnimation"));
    return chip;
}

// The button selected means drag and drop, the reverse of the setting, where 1 is paint. The event
// is raised as well, so the betting mode agrees with the button from the start.
void TStylePanel::BetModeBySetting(TStyleRadioButton* mode)
{
    mode->ToggleMarkedOnClick = true;
    mode->SensibleToMouseDown = false;
    const bool paint = PaintsBetsBySetting();
    mode->setSelected(!paint);
    Raise(paint ? "SetBetModePaint" : "SetBetModeDragDrop");
}

TStyleButton2* TStylePanel::SourceKey(const styleplaces::Place& at, bool drawsHigh)
{
    TStyleButton2* key = AddButton("btnSetRNG", "", at.x, at.y, at.w, at.h, "", nullptr, 0, 0, gcn::Color(0xFFFFFF), 1);
    SetFaces(key, styleplaces::kNoFaces);
    key->setEnabled(true);
    // With a single source there is nothing to choose, so the key is built but hidden.
    key->setVisible(pRNGManager != nullptr && pRNGManager->GetNumRNGs() > 1);
    key->DrawHighInseadOfNormal = drawsHigh;
    return key;
}

void TStylePanel::BuildSourceMenu()
{
    pRNGPanel = new TRNGMenuPanel(this, 0, 0, getWidth(), getHeight());
    pRNGPanel->SetBackgroundImage(gcn::Image::Lend("SemiTransBackground.png"));
}

void TStylePanel::PlaceCreditToggle(const styleplaces::Place& at)
{
    if (pbCreditDisplayToggle != nullptr) {
        pbCreditDisplayToggle->setPosition(at.x, at.y);
        pbCreditDisplayToggle->setSize(at.w, at.h);
    }
    // Runs also without a toggle, since the chips' captions do not depend on it.
    refreshChipsValues(StakeChipValues());
    if (pbCreditDisplayToggle != nullptr)
        pbCreditDisplayToggle->requestMoveToTop();
}
