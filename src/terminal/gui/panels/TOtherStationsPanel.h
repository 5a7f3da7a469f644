#pragma once
// The operator menu's overview of the stations of the group: a key for every
// online instance that takes remote control, and for the selected station
// its credit, the counters of the operator key's set and the buttons that
// send it a one-word command through a file in its command folder. A
// command reaches the folder of the station it names; each command is a
// new file, written whole under a name of its own and then moved in.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TGameDBSrv.h"
#include "terminal/gui/TSetupBase.h"

class TStyleLabel;
class TStyleRadioButton;
class TStyleConfirmButton2;
namespace gcn {
class SDLTrueTypeFont;
}

class TOtherStationsPanel : public TSetupBase {
public:
    static constexpr int SLOTS = 20;
    static constexpr int MAX_SHOWN = 19;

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
    };

    TOtherStationsPanel(gcn::Container* parent, int x, int y, int width, int height);
    ~TOtherStationsPanel() override;

    void SetCounterID(int id) { MyCounterID = id; }
    int OnShow() override;
    int OnHide() override { return 0; }
    int AfterHide() override;
    void drawLogic(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent& actionEvent) override;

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

private:
    void BuildStation(int slot, const TGameDBSrv::Instance& instance);
    void BuildOther(int slot, const TGameDBSrv::Instance& instance);
    void AddCommands(int slot, bool standalone);
    void SendCommand(int command);
    void UpdateVisibility();
    TStyleLabel* Label(ButtonData& data, const std::string& text, int x, int y, int w, unsigned int alignment);

    int MyCounterID = 0;
    int mSelectedButton = 0;
    ButtonData mButtonData[SLOTS];
    std::vector<SDL_Rect> mButtonsPositions;
    TStyleLabel* lCurrentDateTime = nullptr;
    uint32_t LastCreditPollTime = 0;
    gcn::SDLTrueTypeFont* mFont = nullptr;
};
