#pragma once
// The operator menu's overview of the stations of the group: a key for every
// online instance that takes remote control, and for the selected station
// its credit, the counters of the operator key's set and the buttons that
// send it a one-word command through a file in its command folder. A
// command reaches the folder of the station it names; each command is a
// new file, written whole under a name of its own and then moved in. A
// column of log keys opens the log pages for the selected station, and the
// image-log button its saved game pictures.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TGameDBSrv.h"
#include "terminal/gui/operator/TSetupBase.h"

class TStyleLabel;
class TStyleRadioButton;
class TStyleConfirmButton2;
class TStyleButton2;
class TStyleListBox;
class TLogBase;
class TLastGamesPanel;
namespace gcn {
class SDLTrueTypeFont;
}

class TOtherStationsPanel : public TSetupBase {
public:
    static constexpr int SLOTS = 20;
    static constexpr int MAX_SHOWN = 19;
    static constexpr int LOG_KEYS = 13;
    static constexpr int STATUS_LINES = 16;

    struct ButtonData {
        bool bValid = false;
        std::string type;
        int num = -1;
        bool mFolderExist = false;
        std::string ClientID;
        // Where this entry's commands go: the folder that was tested.
        std::string mCommandFolder;
        bool mOwnStation = false;
        TStyleRadioButton* btnStation = nullptr;
        std::vector<TStyleLabel*> labels;
        TStyleLabel* lCreditStatus = nullptr;
        TStyleLabel* lCashCreditStatus = nullptr;
        TStyleLabel* lNonRestrictedCreditStatus = nullptr;
        TStyleLabel* lRestrictedCreditStatus = nullptr;
        TStyleLabel* lProfitStatus = nullptr;
        TStyleLabel* lInStatus = nullptr;
        TStyleLabel* lOutStatus = nullptr;
        TStyleLabel* lBetStatus = nullptr;
        TStyleLabel* lWinStatus = nullptr;
        TStyleLabel* lLastResetStatus = nullptr;
        // Payout, calibrate, restart, lock, forget, out-of-order, unlock.
        TStyleConfirmButton2* commands[7] = {};
        TStyleButton2* btnGameHistory = nullptr;
        TStyleListBox* pStatusTable = nullptr;
        TStyleLabel* plCoinsVersion = nullptr;
        TStyleLabel* plCountersVersion = nullptr;
        TStyleLabel* plBillVersion = nullptr;
    };

    TOtherStationsPanel(gcn::Container* parent, int x, int y, int width, int height);
    ~TOtherStationsPanel() override;

    void SetCounterID(int id) { MyCounterID = id; }
    int OnShow() override;
    int OnHide() override { return 0; }
    int AfterHide() override;
    void draw(gcn::Graphics* graphics) override;
    // Its drawing only lends the page's opacity to a folded table.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TOtherStationsPanel); }
    void drawLogic(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent& actionEvent) override;
    void OnMenuLanguageChange() override;

    // Every log page hidden, the log keys drawn plain.
    void HidePanels();
    bool isPanelShown() const;
    void DrawNormalLogsButtons();
    // The selected station's device status table from its status files.
    void UpdateStatusTable();

    // Writes the command word into the folder; true when it is in place.
    static bool WriteCommandFile(const std::string& commandFolder, const std::string& word);
    // The command folder of an entry (a standalone station or another kind).
    static std::string CommandFolder(const std::string& type, int number, bool standalone);
    // Builds the slots from the online instances and the station count.
    void BuildSlots(const std::vector<TGameDBSrv::Instance>& instances, int terminalsCount);
    void ClearWidgets();
    // The periodic refresh of the selected station, at once.
    void PollSelected();

    const ButtonData& Slot(int index) const { return mButtonData[index]; }
    int Selected() const { return mSelectedButton; }
    TStyleButton2* LogKey(int k) const { return mLogKeys[k]; }
    // The page a log key opens; null for the keys without one.
    TLogBase* LogPage(int k) const { return mLogPages[k]; }
    TLogBase* RouletteLog() const { return RouletteLogPanel; }
    TLastGamesPanel* LastGamesViewer() const { return mpPnlLastGames; }

    // How long the page looks for a station's answer to a PAYOUT it sent
    // (the station reads its command folder every 3 s).
    static constexpr uint32_t PAYOUT_ANSWER_WAIT_MS = 15000;
    static constexpr uint32_t PAYOUT_ANSWER_POLL_MS = 1000;
    // A PAYOUT sent and its answer not yet read.
    bool WaitsForPayoutAnswer() const { return mPayoutAnswer.waiting; }

private:
    struct PayoutAnswer {
        bool waiting = false;
        std::string clientID;
        int station = 0;
        int64_t afterRow = -1;
        uint32_t sentAt = 0;
        uint32_t lastPoll = 0;
    };
    // Reads the answer of the station a PAYOUT went to, and says what it did.
    void LookForPayoutAnswer();
    void BuildStation(int slot, const TGameDBSrv::Instance& instance);
    void BuildOther(int slot, const TGameDBSrv::Instance& instance);
    void AddCommands(int slot, bool standalone);
    void SendCommand(int command);
    void UpdateVisibility();
    void UpdateLogKeys();
    // Whether the key in may open log key k.
    static bool LogAllowed(int k);
    // True when the id was a log key that counts.
    bool OpenLog(const std::string& id);
    TStyleLabel* Label(ButtonData& data, const std::string& text, int x, int y, int w, unsigned int alignment);

    int MyCounterID = 0;
    int mSelectedButton = 0;
    ButtonData mButtonData[SLOTS];
    std::vector<SDL_Rect> mButtonsPositions;
    TStyleLabel* lCurrentDateTime = nullptr;
    uint32_t LastCreditPollTime = 0;
    gcn::SDLTrueTypeFont* mFont = nullptr;
    TStyleLabel* plEventsLog = nullptr;
    TStyleButton2* mLogKeys[LOG_KEYS] = {};
    // Children of the page, made once with it.
    TLogBase* mLogPages[LOG_KEYS] = {};
    TLogBase* RouletteLogPanel = nullptr;
    // In the page's parent, as large as it.
    TLastGamesPanel* mpPnlLastGames = nullptr;
    PayoutAnswer mPayoutAnswer;
};
