// The start of the I/O board that IOBOARD_TYPE selects.
#include "TActionAdapters.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "TRGBAnimations.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/money/TBillValidatorModels.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TDovUvUzaBoard.h"
#include "terminal/drv/system/TRZBoard.h"
#include "terminal/drv/system/TSystemDevices.h"

using namespace tavik_sdl2;

void TSystemDevices::StartIOBoard()
{
    mBoard.reset();
    const char* port = IOBoardPort.c_str();
    // Both model bits name no board: starting either would leave the other's
    // owner waiting for a board that is not there.
    if ((IOBoardType & TIOBoard::MODEL_BITS) == TIOBoard::MODEL_BITS) {
        logman::WriteLog(0xD05, 0, "I/O BOARD REFUSED: type %lld names two boards", static_cast<long long>(IOBoardType));
        return;
    }
    if ((IOBoardType & BOARD_DOVUVUZA) == BOARD_DOVUVUZA) {
        StatusFile("counters.type", "DovUvUza");
        StatusFile("counters.port", IOBoardPort);
        StatusFile("switches.type", "DovUvUza");
        StatusFile("switches.port", IOBoardPort);
        StatusFile("buttons.type", "DovUvUza");
        StatusFile("buttons.port", IOBoardPort);
        logman::WriteLog(0xD00, 0, "Loading I/O BOARD DovUvUza driver on \"%s\"", port);
        if (mcntToggleTime < 20)
            mcntToggleTime = 20;
        dovuvuzadrv::TDovUvUza handle = dovuvuzadrv::Init(
            IOBoardPort, mcntSenseConnect != 0, static_cast<int>(mcntToggleTime / 2), EV_DOVUVUZA_SWITCH,
            EV_DOVUVUZA_COUNTERS_BUSY, EV_DOVUVUZA_COUNTERS_DONE, EV_DOVUVUZA_COMM_OK, EV_DOVUVUZA_COMM_ERROR,
            EV_DOVUVUZA_COUNTERS_OK, EV_DOVUVUZA_COUNTERS_ERROR);
        if (handle != nullptr) {
            mBoard.reset(new TDovUvUzaBoard(handle));
            logman::WriteLog(0xD00, 0, "DovUvUza driver loaded.");
        } else {
            PostSDLEvnt(EV_DOVUVUZA_COMM_ERROR, nullptr, nullptr);
            logman::WriteLog(0xD00, 0, "DovUvUza driver LOAD FAILED on \"%s\"", port);
        }
        return;
    }
    if ((IOBoardType & BOARD_VIRIDARARIZ6) == BOARD_VIRIDARARIZ6) {
        StartRZBoard(App()->GetModuleByName("MoneyAcceptor1"));
        return;
    }
    logman::WriteLog(0xD00, 0, "NOT LOADING I/O BOARD. Type=%d, Port=%s", static_cast<int>(IOBoardType), port);
}

void TSystemDevices::StartRZBoard(TAppModule* moneyModule)
{
    TApplication* app = App();
    logman::WriteLog(0xD00, 0, "Loading VIRidarariZ6 Communication driver on \"%s\"", IOBoardPort.c_str());
    const int mode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
    auto value = [&](const std::string& name, const char* def, const std::string& caption,
                     const std::string& description) {
        TAppParam* p = app->GetOrSetParam(name, def, caption, description, mode);
        return p ? p->AsInteger(0) : 0;
    };
    auto* manager = dynamic_cast<TMoneyAcceptor*>(moneyModule);
    if (manager != nullptr)
        manager->_setBillAcceptorStatus("ccTalk Offline");
    RZPboard::TDrvConfig config;
    TAppParam* games = app->GetParam("OldGamesDir", 15);
    config.OldGamesDir = games ? games->AsString() : std::string();
    RZPboard::TRZPConfig& dev = config.DevConfig;
    dev.MCNT_PulseTimeMS = static_cast<uint8_t>(mcntToggleTime);
    dev.MCNT_SenseConnect = static_cast<uint8_t>(mcntSenseConnect);
    auto pwmText = [](const std::string& channel) {
        return "Maximum voltage, parameter in range of 0-255, defines maximum value to be applied to PWM " + channel +
               " channel. PWM values in range 0-*255 will be normalized to this maximum value.";
    };
    dev.IlluminationMaxPWM =
        static_cast<uint8_t>(value("RZPV6_ILLUMINATION_MAX_PWM", "100", "Illumination MAX PWM", pwmText("RGB")));
    dev.SemaphoreMaxPWM =
        static_cast<uint8_t>(value("RZPV6_SEMAPHORE_MAX_PWM", "100", "Semaphore MAX PWM", pwmText("semaphore")));
    dev.ButtonLightsMaxPWM =
        static_cast<uint8_t>(value("RZPV6_BUTTON_LIGHTS_MAX_PWM", "75", "ButtonLights MAX PWM", pwmText("button")));

    // The ccTalk validator's events: the bill class, the board's model bits
    // and the offset; the admin lock keys' as a key reader's on this board.
    const int bills = BILL_EVENT_CLASS | TRZBoard::MODEL;
    config.SDLEventCode_OnBillAccepted = bills | BILL_EVENT_ACCEPTED;
    config.SDLEventCode_OnBillStacked = bills | BILL_EVENT_STACKED;
    config.SDLEventCode_OnStackerOpen = bills | BILL_EVENT_STACKER_OPEN;
    config.SDLEventCode_OnStackerFull = bills | BILL_EVENT_STACKER_FULL;
    config.SDLEventCode_OnJamInAcceptor = bills | BILL_EVENT_JAM_ACCEPTOR;
    config.SDLEventCode_OnJamInStacker = bills | BILL_EVENT_JAM_STACKER;
    config.SDLEventCode_OnTimeoutBillReturned = bills | BILL_EVENT_RETURNED;
    config.SDLEventCode_OnPowerOnWithBillInAcceptor = bills | BILL_EVENT_POWER_BILL_ACCEPTOR;
    config.SDLEventCode_OnPowerOnWithBillInStacker = bills | BILL_EVENT_POWER_BILL_STACKER;
    config.SDLEventCode_OnStackerClose = bills | BILL_EVENT_STACKER_CLOSE;
    config.SDLEventCode_OnTicketAccepted = bills | BILL_EVENT_TICKET_ACCEPTED;
    config.SDLEventCode_OnTicketStacked = bills | BILL_EVENT_TICKET_STACKED;
    config.SDLEventCode_OnTimeoutTicketReturned = bills | BILL_EVENT_TICKET_RETURNED;
    const int keys = THumanInputDevices::READER_CLASS | TRZBoard::MODEL;
    config.SDLEventCode_OnKeyInserUserCode = keys | THumanInputDevices::KEY_IN_BIT;
    config.SDLEventCode_OnKeyEjectUserCode = keys | THumanInputDevices::KEY_OUT_BIT;

    TBoardMoneySetup& money = mMoneySetup;
    money = TBoardMoneySetup();
    for (int n = 1; n <= 14; ++n)
        money.BillValue[n - 1] = static_cast<int>(
            value("BILL_" + std::to_string(n) + "_VALUE", "0", "Bill" + std::to_string(n) + "Value",
                  "Money value for bill programmed in bill acceptor channel " + std::to_string(n) +
                      ". Apply value to both, string and integer!!"));
    for (int n = 1; n <= 9; ++n)
        money.BillAccept[n] = dev.BillAccept[n - 1] = money.BillValue[n - 1] > 0;
    for (int n = 1; n <= 14; ++n)
        config.SDLEventData_BILL_Denomi[n - 1] = 2000 + 2 * (n - 1);
    dev.BillRecyclerChannel = static_cast<uint16_t>(mBillRecycleChannel);
    if (mBillRecycleChannel >= 1 && mBillRecycleChannel <= 9) {
        money.Recycler1BillValueCents = money.BillValue[mBillRecycleChannel - 1] * 100;
        money.Recycler1MCID = static_cast<int>(2000 + 2 * (mBillRecycleChannel - 1));
    }
    const bool playerConfirms = manager != nullptr && manager->WaitPlayerESCROWConfirmation != 0;
    const int64_t fast = playerConfirms ? 1 : value("BILL_CCTALK_ALLOW_FAST_ACCEPTANCE", "1", "Bill on ccTalk, allow fast acceptance",
                               "Do we allow quick receipt of banknotes for the ccTalk billacceptor. 1 true, 0 false. "
                               "Use STR value.");
    dev.EscrowEnable = playerConfirms || fast == 0 ? 1 : 0;
    static const char* kWayDefaults[5] = {"255", "100", "0", "0", "0"};
    for (int w = 1; w <= 5; ++w)
        dev.CoinWay[w - 1] = static_cast<uint8_t>(
            value("COIN_WAY_" + std::to_string(w), kWayDefaults[w - 1], "Selector way " + std::to_string(w) + " coin",
                  "Which coins go on way " + std::to_string(w) +
                      ". A value of 255 means all other coins, the value 0 way off."));
    auto wayValue = [&](int64_t way) {
        const uint8_t v = way >= 1 && way <= 5 ? dev.CoinWay[way - 1] : 0;
        return v != 0 && v != 255 ? static_cast<int>(v) : 0;
    };
    dev.Hoper1Capacity = static_cast<uint16_t>(
        value("HOPER_1_CAPACITY", "1000", "Hoper1Capacity",
              "What is the capacity of Hopper 1. When the number of coins reaches this value, these coins are sorted "
              "into a container."));
    dev.Hoper1Way = static_cast<uint8_t>(
        value("HOPER_1_WAY", "2", "Hoper1Way", "Way number (1-5, 0-disable) from hoper 1 selector."));
    money.Hoper1CoinsValueCents = wayValue(dev.Hoper1Way);
    dev.Hoper2Capacity = static_cast<uint16_t>(
        value("HOPER_2_CAPACITY", "1000", "Hoper2Capacity",
              "What is the capacity of Hopper 2. When the number of coins reaches this value, these coins are sorted "
              "into a container."));
    dev.Hoper2Way = static_cast<uint8_t>(
        value("HOPER_2_WAY", "100", "Hoper2Way", "Way number (1-5, 100-disable) from hoper 1 selector."));
    money.Hoper2CoinsValueCents = wayValue(dev.Hoper2Way);
    static const char* kCoinDefaults[8] = {"0", "0", "20", "0", "100", "200", "0", "0"};
    for (int n = 1; n <= 8; ++n) {
        const int cents = static_cast<int>(
            value("COIN_" + std::to_string(n) + "_VALUE", kCoinDefaults[n - 1], "Coin " + std::to_string(n) + " value",
                  "Value of the coin on channel " + std::to_string(n) +
                      ". This is the only configuration parameter, the real concern is MONETARY_CONVERSION."));
        money.CoinValueCents[n - 1] = cents;
        money.CoinAccept[n - 1] = dev.CoinAccept[n - 1] = cents != 0;
        if (money.Hoper1CoinsValueCents != 0 && money.Hoper1CoinsValueCents == cents)
            money.Hoper1MCID = 3000 + 2 * (n - 1);
        if (money.Hoper2CoinsValueCents != 0 && money.Hoper2CoinsValueCents == cents)
            money.Hoper2MCID = 3000 + 2 * (n - 1);
    }
    dev.KeysAutoRepeatTime_ms = 100;
    dev.KeysAutoRepeatMask = 0xD0;
    config.SDLEventCode_OnSwitchEvent = EV_RZ_SWITCH;
    config.SDLEventCode_OnCommunicationOK = EV_RZ_COMM_OK;
    config.SDLEventCode_OnCommunicationError = EV_RZ_COMM_ERROR;
    TRZBoard::SetCoinSystemEvents(config);
    config.SDLEventCode_OnExternalEEPROM_Disconnect = TRZBoard::COIN_EVENTS | COIN_EVENT_EEPROM_DISCONNECTED;
    config.SDLEventCode_OnExternalEEPROM_DataReadComplete = TRZBoard::COIN_EVENTS | COIN_EVENT_EEPROM_DATA_READY;
    config.SDLEventCode_OnDevicePowerReset = TRZBoard::COIN_EVENTS | COIN_EVENT_POWER_RESET;
    config.SDLEventCode_OnExternalEEPROM_DataReadWriteError = TRZBoard::COIN_EVENTS | COIN_EVENT_EEPROM_READ_ERROR;
    config.pSerialFileName = IOBoardPort;
    config.pFirmwareFileName = config.OldGamesDir + "/FIRMWARE/VIRidarariZ6.0.hex";

    RZPboard::TRZPboard handle = RZPboard::Init(&config);
    if (handle != nullptr)
        mBoard.reset(new TRZBoard(handle));
    if (moneyModule != nullptr)
        moneyModule->Load(nullptr);
    if (handle != nullptr) {
        money.CoinsStatus = "Driver loaded";
        money.CoinsType = static_cast<int>(BOARD_VIRIDARARIZ6);
        money.hCoinsDriver = handle;
        app->SetParam("UID_TYPE", static_cast<int>(BOARD_VIRIDARARIZ6), PARAM_CACHE);
        for (const char* device : {"uid", "counters", "switches", "buttons", "coin", "hopper"}) {
            const std::string name = device;
            const bool coinSystem = name == "coin" || name == "hopper";
            StatusFile(name + ".type", coinSystem ? "CCTalk@RZPv6" : "VIRidarariZ6");
            StatusFile(name + ".port", IOBoardPort);
        }
    } else {
        money.CoinsStatus = "RiRodod COM Error";
    }
    if (manager != nullptr)
        HandMoneySetupTo(manager);
    // The board's lights follow the light actions, through the money device
    // manager that holds the board as its coin system.
    if (manager != nullptr) {
        const std::pair<const char*, void (TMoneyAcceptor::*)(std::string, void*, void*)> lights[] = {
            {"KeyLightSet", &TMoneyAcceptor::OnKeyLightSet},
            {"SetRGBIllumination", &TMoneyAcceptor::OnRGBIlluminationSet},
            {"SetRGBSemaphore", &TMoneyAcceptor::OnRGBSemaphoreSet},
            {"SetButtonsPWM", &TMoneyAcceptor::OnButtonsPWMSet}};
        for (const auto& light : lights)
            app->AddActionListener(light.first,
                                   new TahMemberLarge<TMoneyAcceptor>(manager, light.second, handle,
                                                                      TActionHandler::ahtExecuteEndless),
                                   ACTION_NORMAL);
    }
    app->GenerateAction("SetRGBIllumination", rgbanimation::DefaultIllumination, ACTION_ANY);
    app->GenerateAction("SetButtonsPWM", const_cast<rgbanimation::TRGBSlide*>(rgbanimation::ButtonsOn), ACTION_ANY);
}

void TSystemDevices::HandMoneySetupTo(TMoneyAcceptor* manager) const
{
    const TBoardMoneySetup& m = mMoneySetup;
    for (int n = 1; n <= 14; ++n) {
        manager->BillValue[n - 1] = m.BillValue[n - 1];
        manager->BillAccept[n - 1] = n <= 9 && m.BillAccept[n];
    }
    manager->Recycler1BillValueCents = m.Recycler1BillValueCents;
    manager->Recycler1MCID = m.Recycler1MCID;
    manager->Hoper1CoinsValueCents = m.Hoper1CoinsValueCents;
    manager->Hoper2CoinsValueCents = m.Hoper2CoinsValueCents;
    manager->Hoper1MCID = m.Hoper1MCID;
    manager->Hoper2MCID = m.Hoper2MCID;
    for (int n = 0; n < 8; ++n) {
        manager->CoinValueCents[n] = m.CoinValueCents[n];
        manager->CoinAccept[n] = m.CoinAccept[n];
    }
    manager->CoinsStatus = m.hCoinsDriver != nullptr ? "Driver loaded" : "RiRodod COM Error";
    if (m.hCoinsDriver != nullptr) {
        manager->CoinsType = static_cast<int>(BOARD_VIRIDARARIZ6);
        manager->hCoinsDriver = m.hCoinsDriver;
    }
}
