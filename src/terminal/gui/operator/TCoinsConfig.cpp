/*
 * Builds the coin setup panel: sliders tied to application parameters for the coin channels, the
 * selector ways and two hoppers, with two status lines. logic() shows or hides them by the rights
 * of the admin key and refreshes the status. On saving, BeforeSaveData() checks the channel values
 * and AfterSaveData() rewrites the conversion rows. The same rewrite runs when the application
 * announces a denomination change, through a handler that lives as long as the panel.
 */
#include "terminal/gui/operator/TCoinsConfig.h"

#include <utility>

#include "TApplication.h"
#include "TLogManager.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);
// Rights asked of the admin key in logic(): the first covers the channels, ways and hoppers, the
// second the hopper empty action alone.
constexpr int kRightCoins = 37;
constexpr int kRightHopperEmpty = 42;

// Caption first, then the value in cents.
const std::pair<const char*, int> kCoinValues[] = {
    {"5c ", 5},      {"10c ", 10},     {"20c ", 20},     {"50c ", 50},     {"1 ", 100},
    {"2 ", 200},     {"5 ", 500},      {"10 ", 1000},    {"20 ", 2000},    {"50 ", 5000},
    {"100 ", 10000}, {"200 ", 20000}, {"500 ", 50000}, {"1000 ", 100000},
};

// Caption and value as in the coin table, but 0 and 255 are choices here and not amounts in cents.
const std::pair<const char*, int> kWayValues[] = {{"NONE", 0},     {"ALL COINS", 255}, {"5 cent", 5},
                                                  {"10 cent", 10}, {"20 cent", 20},    {"50 cent", 50},
                                                  {"1 EUR", 100},  {"2 EUR", 200}};

} // namespace

TCoinsConfig::TCoinsConfig(gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height)
{
    SetCaption(MenuText(934, "Coins Setup"));
    mplAcceptorSelectorTitle = AddLabel("Acceptor/Selector", 145, 62, 179, 24, kWhite);
    // With the euro only coins up to 2 exist.
    const size_t coinCount = Currency == "EUR" ? 6 : sizeof(kCoinValues) / sizeof(kCoinValues[0]);
    // Channels count from 1 and the array from 0. Each entry must be filled, as logic() and
    // BeforeSaveData() use them all without a null check. Rows lie 38 pixels apart: channel 1 at y
    // 100, channel 2 at 138.
    for (int n = 1; n <= TMoneyConversions::COIN_CHANNELS; ++n) {
        TStyleSlider* channel = Slider(TMoneyConversions::ChannelKey(TMoneyConversions::Set::COINS, n),
                                       "Channel " + std::to_string(n), 0, 100 + 38 * (n - 1));
        channel->AddValue("REJECT", "0", 0);
        // The currency is joined to the caption, so the first entry reads "5c EUR" and stores "5".
        // The euro limit counts entries from the start of the table, so its first six must stay
        // the coins from 5 cents to 2.
        for (size_t i = 0; i < coinCount; ++i)
            channel->AddValue(kCoinValues[i].first + Currency, std::to_string(kCoinValues[i].second),
                              kCoinValues[i].second);
        pvsCoinChannel[n - 1] = channel;
    }
    // Way 1 lies at y 404 and way 5 at 404 + 38 * 4 = 556.
    for (int w = 1; w <= 5; ++w) {
        TStyleSlider* way = Slider("COIN_WAY_" + std::to_string(w), "Way " + std::to_string(w), 0, 404 + 38 * (w - 1));
        for (const auto& value : kWayValues)
            way->AddValue(value.first, std::to_string(value.second), value.second);
        pSelectorWay[w - 1] = way;
    }
    // Each hopper's own "off" value, as its driver reads it (1: 0, 2: 100).
    const auto hopper = [this](int h, int y, int off, TStyleSlider*& capacity, TStyleSlider*& way) {
        // Builds one hopper's group from its title's y: for hopper 1 at 62 the capacity lies at
        // 100 and the way at 138. The two sliders come back through the reference parameters, the
        // title as the result.
        const std::string prefix = "HOPER_" + std::to_string(h);
        capacity = Slider(prefix + "_CAPACITY", "Capacity", 390, y + 38);
        for (int c : {500, 750, 1000, 1250, 1500, 1750, 2000, 2250, 2500, 2750, 3000, 3500, 4000})
            capacity->AddValue(std::to_string(c), std::to_string(c), c);
        way = Slider(prefix + "_WAY", "Attached Way", 390, y + 76);
        // The off value must stay outside 1 to 5, which are the way numbers added next.
        way->AddValue("NONE", std::to_string(off), off);
        for (int w = 1; w <= 5; ++w)
            way->AddValue("WAY " + std::to_string(w), std::to_string(w), w);
        return AddLabel("Hopper " + std::to_string(h) + " ", 535, y, 179, 24, kWhite);
    };
    mplHopper1Title = hopper(1, 62, 0, pHoper1Capacity, pHoper1Way);
    mplHopper2Title = hopper(2, 252, 100, pHoper2Capacity, pHoper2Way);
    pHoperEmptyAction = Slider("HOPER_EMPTY_DO_HANDPAY", "Hopper Empty Action", 390, 556);
    pHoperEmptyAction->AddValue("REFILL", "0", 0);
    pHoperEmptyAction->AddValue("HANDPAY", "1", 1);
    mplCoinsStatus = AddLabel("", 390, 620, 400, 20, kWhite);
    mplCoinsStatus->setAlignment(gcn::Graphics::RIGHT);
    mplHoppersStatus = AddLabel("", 390, 645, 400, 20, kWhite);
    mplHoppersStatus->setAlignment(gcn::Graphics::RIGHT);
    // Needs the widgets to be in place; it also gives the exit button its caption in the menu
    // language.
    OnMenuLanguageChange();
    // The coin board takes its channels, ways and hoppers only when it loads.
    PanelDemandRestart();
    // The handler stays registered after each call and holds a plain pointer to this panel, so the
    // destructor has to take it out.
    if (pApp != nullptr)
        pApp->AddActionListener("UpdateMCIDConfigurationAfterDenomiChange",
                                new tavik_sdl2::TahMember<TCoinsConfig, void>(
                                    this, &TCoinsConfig::OnUpdateMCIDConfigurationRequest,
                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
}

TCoinsConfig::~TCoinsConfig()
{
    // Otherwise a later denomination change would call into a destroyed panel.
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
}

TStyleSlider* TCoinsConfig::Slider(const std::string& key, const std::string& caption, int x, int y)
{
    // Without an application there is no parameter, and the slider is built with null in its
    // place.
    tavik_sdl2::TAppParam* param =
        pApp != nullptr ? pApp->GetParam(key, tavik_sdl2::PARAM_CACHE | tavik_sdl2::PARAM_GLOBAL) : nullptr;
    return AddValueSelect(caption, param, x, y, 214, 30, 150, false, false);
}

void TCoinsConfig::logic()
{
    // A hidden panel skips the base class's logic as well.
    if (!isVisible())
        return;
    const auto hasRight = [](int right) {
        // Asked again in each pass, so a change of key shows while the panel is open. Without a
        // key system no right is held and these controls stay hidden.
        return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(static_cast<int16_t>(right), 0);
    };
    pHoperEmptyAction->setVisible(hasRight(kRightHopperEmpty));
    const bool coins = hasRight(kRightCoins);
    for (TStyleLabel* title : {mplAcceptorSelectorTitle, mplHopper1Title, mplHopper2Title})
        title->setVisible(coins);
    for (TStyleSlider* slider : pvsCoinChannel)
        slider->setVisible(coins);
    for (TStyleSlider* slider : pSelectorWay)
        slider->setVisible(coins);
    for (TStyleSlider* slider : {pHoper1Capacity, pHoper1Way, pHoper2Capacity, pHoper2Way})
        slider->setVisible(coins);
    // The status lines do not depend on a right. Without an acceptor they keep their last text.
    if (pMoneyAcceptor != nullptr) {
        mplCoinsStatus->setCaption("Coin: " + pMoneyAcceptor->getCoinStatus(), 0);
        mplHoppersStatus->setCaption("Hopper: " + pMoneyAcceptor->getHoppersStatus(), 0);
    }
    TSetupBase::logic();
}

int TCoinsConfig::OnShow()
{
    // Paired with "ShowIPs" in OnHide(); a new way of closing the panel must send that one too.
    if (pApp != nullptr)
        pApp->GenerateAction("HideIPs", nullptr, tavik_sdl2::ACTION_ANY);
    return 0;
}

int TCoinsConfig::OnHide()
{
    if (pApp != nullptr)
        pApp->GenerateAction("ShowIPs", nullptr, tavik_sdl2::ACTION_ANY);
    return TSetupBase::OnHide();
}

void TCoinsConfig::OnMenuLanguageChange()
{
    // The base class goes first, so the captions set below are the ones that remain.
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(934, "Coins Setup"));
    pBtnExit->setCaption(MenuText(1816, "Back"), 0);
}

std::string TCoinsConfig::BeforeSaveData(const std::string&)
{
    std::vector<int64_t> channels;
    // Reads the values now on the sliders, hidden ones included, in channel order: index 0 is
    // channel 1.
    for (TStyleSlider* channel : pvsCoinChannel)
        channels.push_back(channel->GetintValue());
    return TMoneyConversions::Refusal(TMoneyConversions::Set::COINS, pDBMngr,
                                      pApp != nullptr ? pApp->ClientID() : std::string(), channels, Currency);
}

bool TCoinsConfig::RewriteConversions()
{
    const std::string clientID = pApp != nullptr ? pApp->ClientID() : std::string();
    // Only WRITTEN counts as success; each other outcome gives false. Unlike the check before
    // saving, the rewrite is not handed the slider values.
    return TMoneyConversions::Rewrite(pDBMngr, TMoneyConversions::Set::COINS, clientID, Currency) ==
           TMoneyConversions::Outcome::WRITTEN;
}

void TCoinsConfig::AfterSaveData(const std::string&)
{
    // The parameters have been saved by now, so a failed rewrite does not undo them; it is added
    // to the list of failures under this name.
    if (!RewriteConversions())
        mAfterSaveFailures.push_back("MONETARY_CONVERSION");
}

void TCoinsConfig::OnUpdateMCIDConfigurationRequest()
{
    // No save is running here that could report the failure, so it goes to the log.
    if (!RewriteConversions())
        tavik_sdl2::logman::WriteLog(0x206, 0,
                                     "Coin conversions not rewritten after the denomination change: old rows kept");
}
