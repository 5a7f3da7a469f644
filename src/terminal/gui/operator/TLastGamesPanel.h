#pragma once
// The recall of past games: each station keeps a ring of pictures of its
// player screen, one per game, named by ring index, with the game's
// counters as PNG text. The panel shows one picture over its whole area,
// steps back and forth through the ring, lists the picture's counters and,
// with its Log toggle on, the log rows written during that game. The
// operator opens it for any station of the group; the player, for the last
// game of this station only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "terminal/gui/widgets/TDBDataSet.h"
#include "terminal/gui/operator/TMenuPanelBase.h"

class TStyleLabel;
class TStyleListBox;
class TStyleButton2;
class TStyleRadioButton;
class TDBGrid;
namespace gcn {
class SDLTrueTypeFont;
}

class TLastGamesPanel : public TMenuPanelBase {
public:
    static constexpr int SUMMARY_LINES = 31;
    // The writer's ring size where the station has none stored.
    static constexpr int DEFAULT_RING = 4000;

    TLastGamesPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TLastGamesPanel() override;

    // Only stores the station; Show reads its ring.
    void SetTerminal(int stationNumber, const std::string& clientID);
    int Show() override;
    int Hide() override;
    // The player's use: the newest game of this station, Exit alone.
    void ShowOnlyLast();
    void action(const gcn::ActionEvent& actionEvent) override;
    void logic() override;
    void HideOnlyIfBets();

    // The picture of the ring index and its counters; the log in log mode.
    int ReloadDisplay();
    // Writes the log statement of a game into the log's data set.
    void RefreshLogs(int64_t gameId);

    // The games folder of a station, beside this station's own.
    static std::string StationFolder(int stationNumber);
    // The counters a picture carries: at most SUMMARY_LINES texts, each cut
    // to its buffer; empty when the file has none or cannot be read.
    static std::vector<std::pair<std::string, std::string>> ReadSummary(const std::string& file);

    int RingIndex() const { return cGameIx; }
    int Position() const { return mIX; }
    int RingSize() const { return NumOfGames; }
    int64_t GameId() const { return mGameId; }
    const std::string& Folder() const { return msOldGamesDir; }
    const std::string& ShownClientID() const { return mShownClientID; }
    bool PictureShown() const { return mPicturePath.size() > 0; }
    TStyleListBox* Summary() const { return mpListBoxSummary; }
    TDBGrid* LogGrid() const { return mpGrid; }
    TDBDataSet* LogData() { return &mpDataSet; }
    TStyleRadioButton* LogToggle() const { return mpBtnShowingMode; }
    TStyleButton2* Control(const char* id) const;
    TStyleLabel* StatusLabel() const { return pStatusLabel; }

private:
    void Older();
    void Newer();
    void SetPicture(const std::string& path);
    void GridRefresh();
    int ReadRingSetting(const std::string& clientID, const char* name, int fallback);

    TPanelBase* pNavigationPanel = nullptr;
    TStyleLabel* pStatusLabel = nullptr;
    TStyleLabel* pNewerLabel = nullptr;
    TStyleLabel* pOlderLabel = nullptr;
    TStyleButton2* mpBtnNext10 = nullptr;
    TStyleButton2* mpBtnNext = nullptr;
    TStyleButton2* mpBtnBack = nullptr;
    TStyleButton2* mpBtnBack10 = nullptr;
    TStyleButton2* mpBtnExit = nullptr;
    TStyleRadioButton* mpBtnShowingMode = nullptr;
    TStyleLabel* pSelectedTerminalLabel = nullptr;
    // Made and freed on the draw thread.
    gcn::Image* pCurrentGame = nullptr;
    gcn::Image* NoGame = nullptr;
    std::string mPicturePath;
    std::string msOldGamesDir;
    int cGameIx = 0;
    int NumOfGames = DEFAULT_RING;
    int mIX = DEFAULT_RING;
    int64_t mGameId = 0;
    bool mShowOnlyLast = false;
    int mSelectedTerminalNumber = 1;
    std::string mSelectedClientID;
    std::string mShownClientID;
    int mOwnNumber = 1;
    std::string mOwnClientID;
    TDBDataSet mpDataSet;
    TDBGrid* mpGrid = nullptr;
    TStyleListBox* mpListBoxSummary = nullptr;
    std::unique_ptr<gcn::SDLTrueTypeFont> mGridFont;
};
