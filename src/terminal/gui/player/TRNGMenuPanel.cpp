/*
 * Shows the RNG sources as tiles and switches the game to the one touched. Each opening rebuilds
 * the tiles over a closing button that fills the panel. A tile's touch button reports to the
 * chooser, not to the tile, and carries the source's ID in its own id, from which action finds the
 * tile. While the chooser is visible, logic keeps the tiles' time bars moving.
 */
#include "terminal/gui/player/TRNGMenuPanel.h"

#include <algorithm>

#include "TApplication.h"
#include "TRNGManager.h"
#include "calclient/calclient_drv.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "MyUtils.h"
#include "TDBManager.h"
#include "TRouletteBaseDBSrv.h"

using tavik_sdl2::pApp;

namespace {

// Upper limits for a tile, so that a few sources on a large screen do not fill it.
constexpr int kMaxButtonW = 600;
constexpr int kMaxButtonH = 400;

// Leaves a button without any picture, as a bare touch area or ready for a single image. The
// button must not be null.
void RemovePictures(TStyleButton2* button)
{
    button->setNormalImage(nullptr);
    button->setDownImage(nullptr);
    button->setHighImage(nullptr);
    button->setDisabledImage(nullptr);
}

} // namespace

TRNGMenuPanel::TRNGMenuPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TMenuPanelBase(parent, x, y, w, h)
{
    // The chooser shows no messages.
    if (pMessageBox != nullptr) {
        // Taken out of its parent before the delete, so the parent keeps no dead child; the
        // pointer is then cleared for later null checks.
        if (auto* holder = dynamic_cast<gcn::Container*>(pMessageBox->getParent()))
            holder->remove(pMessageBox);
        delete pMessageBox;
        pMessageBox = nullptr;
    }
}

TRNGMenuPanel::~TRNGMenuPanel() = default;

int TRNGMenuPanel::Hide()
{
    // Calls the panel base directly, past any hiding of TMenuPanelBase.
    return TPanelBase::Hide();
}

int TRNGMenuPanel::OnShow()
{
    clear();
    // The list holds plain pointers, so it is emptied with the container; otherwise action and
    // logic would still walk the previous tiles.
    pRNGButtons.clear();
    if (TRNGManager* manager = pRNGManager)
        manager->RefreshRNGs(true);
    // Added before the tiles, so it lies beneath them and gets the touches that miss them.
    TStyleButton2* background =
        TPanelBase::AddButton("btnClear", "", 0, 0, getWidth(), getHeight(), pPanelButtons, "[ CLR ]",
                              gcn::Color(255, 255, 255));
    if (background != nullptr) {
        background->ClickSound = "menu_back.wav";
        RemovePictures(background);
    }
    const std::vector<RNGDataPtr> sources = TRNGManager::GetAllRNGs();
    const int n = static_cast<int>(sources.size());
    // No source: only the closing area.
    if (n == 0)
        return TPanelBase::OnShow();
    // Up to three sources share the middle one of three rows; more fill two rows, the upper one
    // first. Five sources give 3 columns: three tiles above, two below.
    const int rows = n > 3 ? 2 : 3;
    const int columns = n > 3 ? n / 2 + n % 2 : n;
    // Example for 1280 x 1024 and five sources: ew is (1280 - 80) / 3 = 400, eh is 467 cut to 400,
    // pitch is 426. The columns start at x 13, 439 and 865, the rows at y 10 and 420.
    const int ew = std::min((getWidth() - 20 * (columns + 1)) / columns, kMaxButtonW);
    const int eh = std::min((getHeight() - 30 * (rows + 1)) / rows, kMaxButtonH);
    const int pitch = getWidth() / columns;
    size_t next = 0;
    for (int i = (n <= 3 ? 1 : 0); i < rows && next < sources.size(); ++i)
        for (int j = 0; j < columns && next < sources.size(); ++j) {
            const RNGDataPtr& source = sources[next++];
            // A null source leaves its place in the grid empty.
            if (!source)
                continue;
            auto* button = new TRNGButton(source, this, (pitch - ew) / 2 + pitch * j, 10 * (i + 1) + eh * i, ew, eh);
            button->TPanelBase::Show();
            pRNGButtons.push_back(button);
        }
    return TPanelBase::OnShow();
}

void TRNGMenuPanel::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    if (!isVisible() || id == "buttonDISABLED")
        return;
    if (id != "btnClear") {
        // Cuts off the four characters of "btn_": "btn_7" gives "7". A shorter id gives an empty
        // string.
        const std::string chosen = id.size() > 4 ? id.substr(4) : std::string();
        const std::string current = TRNGManager::GetCurrentID();
        for (TRNGButton* button : pRNGButtons) {
            button->SetSelected(false);
            // Touching the source already in use switches nothing and only closes the chooser. The
            // mark it loses here is set again when the next opening builds new tiles.
            if (button->RNG_ID == chosen && chosen != current) {
                button->SetSelected(true);
                // Must come before ChangeRNG, which is handed whatever GetCurrent returns by then.
                if (pRNGManager != nullptr)
                    pRNGManager->SetCurrent(button->RNG_ID);
                if (auto* sa = dynamic_cast<TGameSA*>(pGameSA))
                    sa->ChangeRNG(TRNGManager::GetCurrent().get());
            }
        }
    }
    Hide();
}

void TRNGMenuPanel::logic()
{
    if (!isVisible())
        return;
    // Tiles built without a time bar are passed over; they can get one only at the next opening.
    for (TRNGButton* button : pRNGButtons)
        if (button->pRNG && button->pRNG->pRPC != nullptr && button->pTimebar != nullptr)
            button->pTimebar->SetPosition(calclientdrv::TimeLeftPercent(button->pRNG->pRPC), true);
    logicChildren();
}

TRNGButton::TRNGButton(const std::shared_ptr<RNGData>& source, TStyleContainer* parent, int x, int y, int w, int h)
    : TPanelBase(parent, x, y, w, h), pRNG(source)
{
    mpParent = dynamic_cast<TPanelBase*>(parent);
    RNG_ID = pRNG ? pRNG->Instance.ID : std::string();
    SetSelected(false);
    const gcn::Color white(255, 255, 255);
    // A disabled button serves as the tile's picture, so of its four images only the disabled one
    // is set.
    TStyleButton2* picture = AddButton("buttonDISABLED", "", 5, 5, w - 10, h - 10, nullptr, "[ pBackground ]", white);
    if (picture != nullptr) {
        picture->setEnabled(false);
        RemovePictures(picture);
        picture->setDisabledImage(gcn::Image::Lend("RNG_" + (pRNG ? pRNG->Instance.Type : std::string()) + ".png"));
        picture->enableScale(true);
    }
    // The phase bar only while the source's master answers.
    if (pRNG && pRNG->pRPC != nullptr && calclientdrv::IsServerCommunicationOK(pRNG->pRPC)) {
        pTimebar = new TStyleTimeBar();
        pTimebar->setSize(w - 10, 19);
        // The two pictures crosswise, as the style draws them.
        pTimebar->SetEmptyImage(Keep(gcn::Image::GetImage("RNG_Timebar_FULL.png")));
        pTimebar->SetFullImage(Keep(gcn::Image::GetImage("RNG_Timebar_EMPTY.png")));
        pTimebar->SetRunToLeft();
        pTimebar->EnableScale(true);
        pTimebar->SetPosition(calclientdrv::TimeLeftPercent(pRNG->pRPC), false);
        add(pTimebar, 5, h - 24);
    }
    AddLastNumbers(w, h);
    // Added last and over the whole tile, so it lies above the picture, the time bar and the
    // numbers and takes the touch.
    pBtnRNG = AddButton("btn_" + RNG_ID, "", 0, 0, w, h, nullptr, "[ btn_" + RNG_ID + " ]", white);
    if (pBtnRNG != nullptr) {
        RemovePictures(pBtnRNG);
        pBtnRNG->enableScale(true);
        // A source with any other status is still shown but cannot be chosen.
        pBtnRNG->setEnabled(pRNG && pRNG->Instance.Status == "ONLINE");
        // The chooser replaces the tile as listener, since only its action handles the "btn_" ids.
        pBtnRNG->removeActionListener(this);
        if (mpParent != nullptr)
            pBtnRNG->addActionListener(mpParent);
    }
    SetSelected(RNG_ID == TRNGManager::GetCurrentID());
}

TRNGButton::~TRNGButton()
{
    // The bars go with the container; the pictures they show are ours.
    for (gcn::Image* image : mPictures)
        gcn::Image::decRef(image);
}

// Records one reference for the destructor to release, so each fetched image passes through here
// once, even if two slots show it. Null is passed on unrecorded.
gcn::Image* TRNGButton::Keep(gcn::Image* image)
{
    if (image != nullptr)
        mPictures.push_back(image);
    return image;
}

void TRNGButton::AddLastNumbers(int w, int h)
{
    // The black ball's width sizes the bar; without it there is no bar.
    gcn::Image* black = Keep(gcn::Image::GetImage("BlkNum.png"));
    if (black == nullptr || black->getWidth() <= 0 || !pRNG)
        return;
    // With w 400 and a ball 40 wide, 390 / 44 gives 8 balls and a bar of 40 * 8 + 4 * 7 = 348,
    // centred at x 26. A very narrow tile still gets one ball.
    const int ball = black->getWidth();
    const int count = std::max(1, (w - 10) / (ball + 4));
    const int width = ball * count + 4 * (count - 1);
    if (pDBMngr != nullptr) {
        // The lambda holds its own shared pointer to the source it fills. The loop at the end
        // needs the numbers loaded by then; without a database it shows those the source already
        // had.
        std::shared_ptr<RNGData> source = pRNG;
        pDBMngr->ExecuteSync<TRouletteBaseDBSrv, void>(
            [source, count](TRouletteBaseDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                std::vector<int> numbers;
                std::vector<int> ids;
                srv->LoadWinNums(count, source->Instance.ID, numbers, ids);
                source->WinNumbers.assign(numbers.begin(), numbers.end());
            },
            false, true, false);
    }
    const bool korva = tavik_sdl2::TerminalFlavour == tavik_sdl2::KORVA_FLAVOUR ||
                       tavik_sdl2::TerminalFlavour == tavik_sdl2::MORVELT_FLAVOUR;
    // The tile owns the font; the bar gets only a plain pointer to it.
    mNumbersFont = std::make_unique<gcn::SDLTrueTypeFont>(
        MyUtils::ImageDir() + (korva ? "NumbersHistoryFont.ttf" : "AppFont.ttf"), 28);
    pWinNumbers = new TStyleNumberBar(this, (w - width) / 2, h - 65, width, 45, mNumbersFont.get());
    pWinNumbers->NumbersToDraw = std::min(count, static_cast<int>(TStyleNumberBar::kSlots));
    pWinNumbers->NormalGapWidth = 4;
    pWinNumbers->FirstGapWidth = 4;
    gcn::Image* red = Keep(gcn::Image::GetImage("RedNum.png"));
    gcn::Image* green = Keep(gcn::Image::GetImage("GrnNum.png"));
    pWinNumbers->SetRedImage(red);
    pWinNumbers->SetRedImageL(red);
    pWinNumbers->SetGrnImage(green);
    pWinNumbers->SetGrnImageL(green);
    pWinNumbers->SetBlkImage(black);
    pWinNumbers->SetBlkImageL(black);
    for (int number : pRNG->WinNumbers)
        pWinNumbers->AddNumber(number, 0);
}

void TRNGButton::SetSelected(bool selected)
{
    mSelected = selected;
    // The picture is inset by 5 pixels, so the background colour shows as a frame around it: red
    // when selected, black otherwise.
    setBackgroundColor(selected ? gcn::Color(0xFF0000) : gcn::Color(0x000000));
}

int TRNGButton::foldLook(uint64_t& hash) const
{
    const int report = TPanelBase::foldLook(hash);
    // draw takes its Alpha from the chooser, so that value belongs in the hash; without it a fade
    // of the chooser would not show up as a change of this tile.
    if (mpParent != nullptr)
        foldValue(hash, mpParent->Alpha);
    return report;
}

void TRNGButton::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    // Copied before the base draws, so the tile fades together with the chooser.
    if (mpParent != nullptr)
        Alpha = mpParent->Alpha;
    TPanelBase::draw(graphics);
}
