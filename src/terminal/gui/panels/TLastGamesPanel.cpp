/*
 * Browses saved game pictures of one station and shows the log rows of the game on display.
 * SetTerminal must come before Show, which reads the folder afresh, sorts the pictures and opens
 * the first one. ShowPicture is the one place that changes the position: it sets the caption,
 * refills the log at once and leaves the image swap to the draw thread. draw and PictureArea then
 * work from mImage, which is null when there is nothing to show.
 */
#include "TLastGamesPanel.h"

#include <algorithm>
#include <filesystem>

#include "TApplication.h"
#include "TFrameChange.h"
#include "terminal/gui/TDBDataSet.h"
#include "terminal/gui/TDBField.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"

using tavik_sdl2::pApp;
namespace fs = std::filesystem;

namespace {

const gcn::Color kWhite(255, 255, 255);
// Used for the log box and in PictureArea, so the two stay side by side. On a page 1024 wide the
// picture area ends at 584 and the log starts at 594.
constexpr int kLogWidth = 420;

// Gives an empty string when there is no application, no such parameter or a null value.
std::string Param(const char* name)
{
    tavik_sdl2::TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    return p != nullptr && !p->IsNull() ? p->AsString() : std::string();
}

// "G<game>_<slide>.png"; false for any other name.
bool ParseName(const std::string& name, int64_t& game, int& slide)
{
    // Seven characters is "G", one digit, "_" and ".png"; such a name passes here but fails below
    // on its empty slide number.
    if (name.size() < 7 || name[0] != 'G' || name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    const size_t bar = name.find('_');
    if (bar == std::string::npos || bar < 2)
        return false;
    try {
        size_t used = 0;
        game = std::stoll(name.substr(1, bar - 1), &used);
        // The whole text between "G" and "_" must be digits read by stoll. For "G12_3.png" the bar
        // is at 3, so two characters are read as game 12, and the rest, one character long, is
        // slide 3.
        if (used != bar - 1)
            return false;
        const std::string rest = name.substr(bar + 1, name.size() - 4 - bar - 1);
        slide = std::stoi(rest, &used);
        return used == rest.size() && !rest.empty();
    } catch (const std::exception&) {
        // stoll and stoi throw on text without a number and on values out of range; both just mean
        // the name is not a picture's. game may already be written by then, so callers use the
        // outputs only on true.
        return false;
    }
}

} // namespace

TLastGamesPanel::TLastGamesPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TMenuPanelBase(parent, x, y, w, h)
{
    pLblCaption = AddLabel("", 20, 10, w - 40, 23, kWhite);
    pLblCaption->setAlignment(gcn::Graphics::CENTER);
    pLog = new TStyleListBox(this, w - kLogWidth - 10, 45, kLogWidth, h - 130, 1, LOG_LINES, 1, 5);
    pLog->ShowNow();
    pBtnPrev = AddButton("btnRed", "<-", 20, h - 70, 140, 54, pPanelBigButtons, "[ RED ]", kWhite);
    pBtnNext = AddButton("btnBlack", "->", 170, h - 70, 140, 54, pPanelBigButtons, "[ BLK ]", kWhite);
    pBtnExit = AddButton("btnClear", MenuText(608, "Exit"), w - 160, h - 70, 140, 54, pPanelBigButtons, "[ CLR ]",
                         kWhite);
    if (pBtnExit != nullptr)
        pBtnExit->ClickSound = "menu_back.wav";
    setVisible(false);
}

TLastGamesPanel::~TLastGamesPanel()
{
    // The panel owns the image that the swap in ShowPicture loaded.
    delete mImage;
}

std::string TLastGamesPanel::StationFolder(int stationNumber, const std::string& clientID)
{
    const std::string games = Param("OldGamesDir");
    if (pApp != nullptr && clientID == pApp->ClientID())
        return games;
    // A neighbour's folder lies beside this station's own: with games "a/T1", prefix "T" and
    // number 3 the result is "a/T1/../T3".
    return games + "/../" + Param("NETWORK_ADDR_WITHOUT_NUMBER") + std::to_string(stationNumber);
}

std::vector<TLastGamesPanel::Picture> TLastGamesPanel::ListPictures(const std::string& gamesFolder)
{
    std::vector<Picture> pictures;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; the list is then
    // empty or ends early. increment sets error anew before the loop tests it, so a failed file
    // check below does not stop the scan.
    for (fs::directory_iterator it(fs::path(gamesFolder) / "byGID", error), end; !error && it != end;
         it.increment(error)) {
        Picture picture;
        if (ParseName(it->path().filename().string(), picture.gameId, picture.slide) &&
            fs::is_regular_file(it->path(), error)) {
            picture.path = it->path().string();
            pictures.push_back(picture);
        }
    }
    // Within a game the highest slide comes first: G7_1, G9_0 and G9_2 are listed as G9_2, G9_0,
    // G7_1. Show relies on this order to find the newest game at the front.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.gameId != b.gameId ? a.gameId > b.gameId : a.slide > b.slide;
    });
    return pictures;
}

void TLastGamesPanel::SetTerminal(int stationNumber, const std::string& clientID)
{
    mStationNumber = stationNumber;
    mClientID = clientID;
}

int TLastGamesPanel::Show()
{
    if (pApp != nullptr)
        pApp->GenerateAction("HideLadyWindow", nullptr, tavik_sdl2::ACTION_ANY);
    mPictures = ListPictures(StationFolder(mStationNumber, mClientID));
    if (mOnlyLast && !mPictures.empty()) {
        const int64_t last = mPictures.front().gameId;
        // All slides of the newest game stay, not just one picture.
        mPictures.erase(std::remove_if(mPictures.begin(), mPictures.end(),
                                       [last](const Picture& p) { return p.gameId != last; }),
                        mPictures.end());
    }
    ShowPicture(0);
    requestMoveToTop();
    return TMenuPanelBase::Show();
}

void TLastGamesPanel::ShowOnlyLast()
{
    // Nothing here resets this flag, and Show reads it when it builds the list, so it has to be
    // set before Show.
    mOnlyLast = true;
    pBtnPrev->setVisible(false);
    pBtnNext->setVisible(false);
    pBtnExit->setX((getWidth() - pBtnExit->getWidth()) / 2);
}

void TLastGamesPanel::ShowPicture(int index)
{
    // The empty list is handled first, because clamp needs an upper bound not below 0. The clamp
    // also stops the arrows at both ends: with 5 pictures, index 5 becomes 4 and index -1 becomes
    // 0.
    mCurrent = mPictures.empty() ? -1 : std::clamp(index, 0, static_cast<int>(mPictures.size()) - 1);
    const std::string path = mCurrent >= 0 ? mPictures[size_t(mCurrent)].path : std::string();
    const std::string station = "Station " + std::to_string(mStationNumber);
    if (mCurrent < 0) {
        pLblCaption->setCaption(station + ": no saved games");
        FillLog(-1);
    } else {
        const Picture& picture = mPictures[size_t(mCurrent)];
        pLblCaption->setCaption(station + ", game " + std::to_string(picture.gameId) + " (" +
                                std::to_string(mCurrent + 1) + "/" + std::to_string(mPictures.size()) + ")");
        FillLog(picture.gameId);
    }
    // Textures are made on the draw thread.
    auto swap = [this, path]() {
        // The pointer is cleared right after the delete, so a failed load leaves no picture
        // instead of a dangling pointer. path is captured by value, since mPictures may have
        // changed by the time this runs.
        delete mImage;
        mImage = nullptr;
        if (!path.empty()) {
            try {
                mImage = gcn::Image::load(path, true, gcn::BLEND_NONE);
            } catch (const gcn::Exception&) {
                mImage = nullptr;
            }
        }
        tavik_sdl2::MarkFrameChanged();
    };
    if (pApp == nullptr) {
        swap();
        return;
    }
    pApp->DeferToDraw(mLife.Guard(swap));
}

void TLastGamesPanel::FillLog(int64_t gameId)
{
    // Cleared first, so a shorter log leaves no rows of the previous game behind. A gameId of -1
    // stops after this step.
    for (int line = 0; line < LOG_LINES; ++line)
        pLog->SetCellCaption(0, line, "", 0);
    if (gameId < 0 || pDBMngr == nullptr)
        return;
    TDBDataSet log;
    log.pDBMngr = pDBMngr;
    // The parameters below fill the question marks in order. With the sort by LOG_ID, a longer log
    // shows its first LOG_LINES rows.
    log.DBSQL = "SELECT FIRST " + std::to_string(LOG_LINES) +
                " LOG_TIME, LOG_MESSAGE FROM LOG WHERE CLIENT_IP = ? AND GAME_ID = ? ORDER BY LOG_ID";
    log.AddParam(mClientID);
    log.AddParam(gameId);
    if (log.Open() != 0)
        return;
    int line = 0;
    for (log.First(); log.RowCursor < log.Rows.size() && line < LOG_LINES; log.Next(), ++line) {
        TDBField* time = log.GetFieldByName("LOG_TIME");
        TDBField* text = log.GetFieldByName("LOG_MESSAGE");
        std::string when = time != nullptr ? time->asString() : std::string();
        // A full "YYYY-MM-DD HH:MM:SS.ffff" text is cut to "HH:MM:SS", the 8 characters from
        // position 11; shorter texts stay whole.
        if (when.size() > 19)
            when = when.substr(11, 8);
        pLog->SetCellCaption(0, line, when + "  " + (text != nullptr ? text->asString() : std::string()), 0);
    }
}

gcn::Rectangle TLastGamesPanel::PictureArea() const
{
    gcn::Rectangle area(10, 45, getWidth() - kLogWidth - 30, getHeight() - 130);
    // Also keeps a picture without a size out of the divisions below.
    if (mImage == nullptr || mImage->getWidth() <= 0 || mImage->getHeight() <= 0)
        return area;
    // Fitted, the same shape as the picture.
    const double scale = std::min(double(area.width) / mImage->getWidth(), double(area.height) / mImage->getHeight());
    // On a 1024 by 768 page the area is 574 by 638. A picture of 1148 by 638 gets scale 0.5, so it
    // is drawn 574 by 319 at x 10, y 204.
    const int w = int(mImage->getWidth() * scale), h = int(mImage->getHeight() * scale);
    return gcn::Rectangle(area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h);
}

void TLastGamesPanel::draw(gcn::Graphics* graphics)
{
    TMenuPanelBase::draw(graphics);
    if (mImage != nullptr)
        graphics->drawImage2(mImage, gcn::Rectangle(0, 0, mImage->getWidth(), mImage->getHeight()), PictureArea(),
                             0);
}

void TLastGamesPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnClear")
        Hide();
    else if (id == "btnRed" && !mOnlyLast)
        ShowPicture(mCurrent - 1);
    else if (id == "btnBlack" && !mOnlyLast)
        ShowPicture(mCurrent + 1);
    else
        TMenuPanelBase::action(actionEvent);
}
