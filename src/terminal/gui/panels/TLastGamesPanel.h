#pragma once
// The last-games viewer of the operator menu: the game-history pictures a
// station saved in its games folder (newest game first), one at a time,
// with that game's log lines of the station beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/gui/TMenuPanelBase.h"

class TStyleLabel;
class TStyleListBox;
class TStyleButton2;

class TLastGamesPanel : public TMenuPanelBase {
public:
    static constexpr int LOG_LINES = 14;

    struct Picture {
        int64_t gameId = 0;
        int slide = 0;
        std::string path;
    };

    TLastGamesPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TLastGamesPanel() override;

    // Only stores the station; Show reads its folder.
    void SetTerminal(int stationNumber, const std::string& clientID);
    int Show() override;
    // Only the newest game, the exit button in the middle.
    void ShowOnlyLast();
    void action(const gcn::ActionEvent& actionEvent) override;
    void draw(gcn::Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override
    {
        const int report = TMenuPanelBase::foldLook(hash);
        foldValue(hash, mImage);
        return report;
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(TLastGamesPanel); }

    // The games folder of a station: this station's own, else its
    // neighbour named by the network prefix and its number.
    static std::string StationFolder(int stationNumber, const std::string& clientID);
    // The pictures linked by game id in a games folder, newest game first.
    static std::vector<Picture> ListPictures(const std::string& gamesFolder);

    const std::vector<Picture>& Pictures() const { return mPictures; }
    int Current() const { return mCurrent; }
    TStyleLabel* Caption() const { return pLblCaption; }
    TStyleListBox* Log() const { return pLog; }
    // Where the picture is drawn, in page coordinates.
    gcn::Rectangle PictureArea() const;

private:
    void ShowPicture(int index);
    void FillLog(int64_t gameId);

    int mStationNumber = 0;
    std::string mClientID;
    bool mOnlyLast = false;
    std::vector<Picture> mPictures;
    int mCurrent = -1;
    gcn::Image* mImage = nullptr;
    TStyleLabel* pLblCaption = nullptr;
    TStyleListBox* pLog = nullptr;
    TStyleButton2* pBtnPrev = nullptr;
    TStyleButton2* pBtnNext = nullptr;
    TStyleButton2* pBtnExit = nullptr;
};
