#pragma once
// "Game configuration": one tab per game source the station knows. A
// wheel's tab sets the wheel master's timing, blower, motor speeds and
// audio and loads its presets; a random-number server's tab offers
// "Pure Random" only and the server's volume. The settings are stored
// under the source's own id for its master; volumes are applied on the
// masters, and a save asks the current master to continue.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/gui/operator/TSetupBase.h"

class TStyleConfirmButton2;

class TGameConfig : public TSetupBase {
public:
    static constexpr int SLOTS = 10;
    static constexpr int PRESETS = 6;
    static constexpr int RIGHT_PRESETS = 24;
    static constexpr int RIGHT_ADVANCED = 44;
    static constexpr int RIGHT_CONTINUE_CONFIRM = 45;
    // The level a wheel's volume script gets for each option index.
    static constexpr int WHEEL_VOLUME_LEVELS[16] = {0, 30, 47, 59, 69, 75, 78, 81, 84, 88, 89, 92, 94, 97, 98, 100};

    struct Slot {
        std::string type, id;
        TStyleButton2* tab = nullptr;
        std::vector<TStyleSlider*> selectors;  // in build order
        std::vector<gcn::Widget*> widgets;     // everything else of the tab
        TStyleSlider* volume = nullptr;
        TStyleSlider* demoTime = nullptr;
        std::vector<TStyleSlider*> timing;     // need the advanced right to change
        std::vector<TStyleSlider*> blower;     // shown with the presets right
        TStyleConfirmButton2* presets[PRESETS] = {};
        TStyleConfirmButton2* pureRandom = nullptr;
        TStyleLabel* lastPreset = nullptr;
    };

    TGameConfig(gcn::Container* parent, int x, int y, int w, int h);
    ~TGameConfig() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    std::string BeforeSaveData(const std::string& clientID) override;
    void AfterSaveData(const std::string& clientID) override;

    void Init();
    void OnVolumeTask();
    void UpdateCbVersionLabel();
    // The level a wheel's volume script gets for a selector index: the
    // table's entry, or for an extra entry its own value kept to 0..100.
    static int WheelVolumeLevel(int index, int value);

    int mSelectedRNG = 0;
    int mCurrentLadyPreset = 0;
    Slot mSlots[SLOTS];
    TStyleLabel* plCbVersion = nullptr;
    // When the volume just tried goes to the master (0: nothing pending);
    // each further change within the second moves it on.
    uint32_t mVolumeDue = 0;
    // Sources beyond the ten tabs at the last build.
    int mSourcesLeftOut = 0;

private:
    void InitWheel(int slot, const std::string& id);
    void InitLady(int slot, const std::string& id);
    void ClearSlot(Slot& slot);
    void SelectTab(int slot);
    void ApplyVolume(int slot, void* handle);
    std::string VolumeCommand(int slot) const;
    bool HasRight(int right) const;
    void Remember(Slot& slot, gcn::Widget* widget) { slot.widgets.push_back(widget); }
};
