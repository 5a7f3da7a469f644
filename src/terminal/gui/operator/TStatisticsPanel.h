#pragma once
// The operator's "WIN NUMBER PERCENTAGE" page: for the current wheel or RNG
// source, the frequency circle over a picture of the wheel and one share in
// percent per number, over 1000 results per wheel number. It reloads every
// 15 s while open and at once on the operator's refresh; the read runs on
// the database thread and the page is filled on the draw thread.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/gui/operator/TSetupBase.h"

class TStyleCircleBar;
class TStyleListBox;
struct TResultHistory;

class TStatisticsPanel : public TSetupBase {
public:
    TStatisticsPanel(gcn::Container* parent, int x, int y, int width, int height);
    ~TStatisticsPanel() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    void action(const gcn::ActionEvent& actionEvent) override;
    void OnMenuLanguageChange() override;

    // Asks the database for the results; the page fills itself when they come.
    void updateCircleBar();
    // The share of each number in the table, from the results read.
    void calculateNumbersStats(const std::vector<int>& results);
    // The id of the last database read asked for (0 none).
    uint64_t LastRequest() const { return mLastRequest; }

    uint32_t lastRefresh = 0;
    TStyleCircleBar* pInnerCircleBar = nullptr;
    TStyleListBox* pListBoxNumberStats = nullptr;

private:
    void Apply(const TResultHistory& history);

    uint64_t mLastRequest = 0;
    bool mReading = false;
};
