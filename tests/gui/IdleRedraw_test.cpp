// The system GUI draws a frame only when the toolkit's widgets look
// different: an idle screen of the common widgets and the player screen's
// own (time bar, lights, picture list, win numbers, odometer, ticker,
// sprite, data grid) draws nothing over a second of hand-driven time, every
// kind of change (text, value, visibility, position, focus, a press, a
// fade, a countdown) draws, and whatever moves draws every turn while it
// moves and then rests.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TDBManager.h"
#include "TFrameChange.h"
#include "TTaskAdapters.h"
#include "guisan/keyevent.hpp"
#include "support/CachedImage.h"
#include "support/PanelStatics.h"
#include "support/TempDatabase.h"
#include "support/TestImages.h"
#include "support/WidgetHarness.h"
#include "TSwipeData.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/operator/TMenuPanelBase.h"
#include "terminal/gui/system/TToolkitLook.h"
#include "terminal/gui/comp/TConfirmationBox.h"
#include "terminal/gui/comp/TListSelect.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TScrollArea.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/comp/TStyleStateButton.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TStyleTimeBar.h"

using namespace tavik_sdl2;

namespace {

// Text is drawn in white so that a pixel count can tell it from the dark page by its red part.
const gcn::Color kWhite(255, 255, 255);

// A label that draws from something it does not fold.
class UnfoldedLabel : public gcn::Label {
public:
    explicit UnfoldedLabel(const std::string& caption) : gcn::Label(caption) {}
    // The override draws just what the base class draws. The type makes no claim of its own to
    // fold its look, and that is what HasUnknown has to notice.
    void draw(gcn::Graphics* graphics) override { gcn::Label::draw(graphics); }
};

// Counts the walks that reach it and paints itself in one colour.
class WalkProbe : public gcn::Widget {
public:
    explicit WalkProbe(const gcn::Color& colour) { setBaseColor(colour); }
    void logic() override { ++logics; }
    void drawLogic(gcn::Graphics*) override { ++drawLogics; }
    // Counts the call and leaves the hash to the base class, so the probe takes part in the
    // comparison like a normal widget.
    int foldLook(uint64_t& hash) const override
    {
        ++folds;
        return gcn::Widget::foldLook(hash);
    }
    bool foldsItsLook() const override { return true; }
    void draw(gcn::Graphics* graphics) override
    {
        // The rectangle starts at 0, 0 because drawing is relative to the widget, not to the
        // screen.
        graphics->setColor(getBaseColor());
        graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    }
    int walks() const { return logics + drawLogics + folds; }
    int logics = 0, drawLogics = 0;
    // Mutable because foldLook is const and still has to count.
    mutable int folds = 0;
};

class IdleRedrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The panels keep static state. It is reset here and again in TearDown, so that no test
        // sees what another one left.
        ResetPanelStatics();
        // The draw logic must also run on turns without a frame: WalkProbe expects 60 calls of it
        // in a second that may draw far fewer frames.
        h.gui.setDrawLogicInDraw(false);
        page = new TMenuPanelBase(h.top, 0, 0, 640, 480);
        TPanelButtonImages* noImages = nullptr;
        page->setBackgroundColor(gcn::Color(20, 20, 60));
        styled = page->AddLabel("Credit 100", 20, 20, 300, 30, kWhite);
        button = page->AddButton("btnPay", "Pay", 20, 80, 140, 54, noImages, "[ PAY ]", kWhite);
        confirm = page->AddConfirmButton("btnReset", "Reset", 180, 80, 140, 54, noImages, "[ RPT ]", kWhite);
        // The press test looks for this caption after the first tap and for "Reset" again once the
        // countdown is over.
        confirm->mAfterFistPressCaption = "Confirm?";
        radio = page->AddRadioButton("btnOne", "One", "grp", 340, 80, 120, 54, noImages, kWhite);
        plain = new gcn::Label("plain");
        page->add(plain, 20, 150);
        field = new gcn::TextField("text");
        page->add(field, 200, 150);
        table = new TStyleListBox(page, 20, 200, 400, 120, 2, 3, 1, 5);
        table->ShowNow();
        table->SetCellCaption(0, 0, "Coins", 0);
        AddPlayerScreenWidgets();
        // The widgets are on the page before it is shown, so the fade-in and their first frames
        // fall into the 30 turns below, half a second of test time.
        page->Show();
        // Fade-in and first frames.
        for (int i = 0; i < 30; ++i)
            Turn();
        // From here on the tests count from a screen at rest; the frames of the fade-in would
        // spoil an exact count.
        frames = 0;
    }
    void TearDown() override
    {
        // Taken off the page before it is deleted, so the page keeps no pointer to it.
        page->remove(sprite);
        delete sprite;
        std::remove(strip.c_str());
        // The texture was made by this test and is destroyed while the harness, and with it the
        // renderer, still exists.
        SDL_DestroyTexture(tickerTexture);
        ResetPanelStatics();
    }

    // The player screen's widgets, each at rest.
    void AddPlayerScreenWidgets()
    {
        h.WritePng("full.png", 200, 10, 0xFF0000);
        h.WritePng("empty.png", 200, 10, 0x0000FF);
        h.WritePng("back.png", 100, 20, 0x101010);
        h.WritePng("covered.png", 10, 10, 0x00C0C0);
        h.WritePng("red.png", 30, 30, 0xC00000);
        h.WritePng("black.png", 30, 30, 0x202020);
        h.WritePng("green.png", 30, 30, 0x00A000);
        timeBar = new TStyleTimeBar();
        timeBar->setSize(200, 10);
        page->add(timeBar, 420, 20);
        timeBar->SetFullImage(CachedImage("full.png"));
        timeBar->SetEmptyImage(CachedImage("empty.png"));
        timeBar->SetRunToLeft();
        // The false sets the position at once. With true the bar would glide and the idle tests
        // would start on a moving screen.
        timeBar->SetPosition(100, false);
        lights = new TStyleLights2(CachedImage("back.png"), page, 420, 40, 100, 20);
        // Ten lights stand 10 pixels apart and fill the 100 pixel background.
        for (unsigned n = 0; n < 10; ++n)
            lights->addLight(static_cast<int>(n) * 10, 0, n, nullptr, CachedImage("covered.png"), nullptr, nullptr, 0);
        pictures = new TStyleImageList(page, 540, 40, 40, 40);
        pictures->AddImage(CachedImage("red.png"));
        pictures->AddImage(CachedImage("green.png"));
        pictures->ChangeImage(0);
        winNumbers = new TStyleNumberBar2(5, 4, 6, 30, 30, 0, 0, false, kWhite, page, 20, 340, 200, 40,
                                          h.font.get());
        plainNumbers = new TStyleNumberBar(page, 240, 340, 200, 40, h.font.get());
        // Both bars take their pictures through the common base TNumberTiles, so one loop serves
        // the two types.
        for (TNumberTiles* tiles : {static_cast<TNumberTiles*>(winNumbers), static_cast<TNumberTiles*>(plainNumbers)}) {
            tiles->SetRedImage(CachedImage("red.png"));
            tiles->SetBlkImage(CachedImage("black.png"));
            tiles->SetGrnImage(CachedImage("green.png"));
        }
        odometer = new TStyleOdoValueLabel("", 20, 400, 200, 30, kWhite);
        page->add(odometer);
        // Counting is switched off for the start value; the test of moving widgets switches it on
        // when it needs it.
        odometer->setOdoConfig(50, 100, false, false);
        odometer->setValue(100, 1, false);
        ticker = new TStyleScrollingComponent(page, h.canvas.renderer, 240, 400, 100, 30, "ticker");
        auto* block = new tavik_sdl2::TGuiComponent(h.canvas.renderer, 0, 0, 40, 20, "block");
        block->mpTargetTexture = MakeTexture(h.canvas.renderer, 40, 20, 255, 0, 0);
        tickerTexture = block->mpTargetTexture;
        ticker->SetSpacingFixed(10);
        ticker->SetScrollSpeedFixed(120);
        ticker->AddContent(block, -1, TScrollingComponent::CENTER);
        // A visible ticker scrolls and would draw every turn, so it stays hidden until a test
        // starts it. The looping sprite is hidden below for the same reason.
        ticker->SetVisible(false);
        ASSERT_TRUE(WriteStripPng(strip, 10, 10, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}));
        sprite = new TStyleSprite(page, h.canvas.renderer, 460, 400, 10, 10, strip, TSpriteAnimation::LOOP, "glow");
        sprite->SetRefreshRate(10);
        sprite->Hide();
    }

    // One draw turn of 1000/60 ms as the system GUI runs it: deferred calls,
    // tasks, the logic pass, the poll every 100 ms, then a frame only when
    // the toolkit's look changed or the frame was marked.
    void Turn()
    {
        // A sixtieth of a second is no whole number of milliseconds. Steps of 16, 17 and 17 add up
        // to 50 ms for three turns, so 60 turns are exactly 1000 ms.
        h.Advance(clock % 3 == 0 ? 16 : 17);
        ++clock;
        // Deferred calls, tasks, actions and logic come before the look is compared, so what they
        // change is drawn in the same turn and not one turn late.
        app().ExecuteDeferredDrawMethods(h.canvas.renderer);
        h.RunTasks();
        h.RunActions();
        h.Logic();
        // Six turns in a row last exactly 100 ms, whichever of them comes first, so there are ten
        // polls in a second.
        if (GetTicks() - lastPoll >= 100) {
            lastPoll = GetTicks();
            look.Poll();
        }
        // Both questions are asked before the if. Joined directly by || the second would be
        // skipped when the first is true, and the mark left standing would draw an extra frame
        // next turn.
        const bool toolkit = look.Changed(&h.gui);
        const bool marked = TakeFrameChanged();
        if (toolkit || marked) {
            h.Draw();
            // Tells the comparison what is on screen now; the next turn is judged against this
            // look.
            look.Drawn(&h.gui);
            ++frames;
        }
    }
    // Frames drawn over one second.
    int Second()
    {
        // Starts the count anew, so a test that counts across turns of its own must not call this
        // in between. The count stays in frames afterwards.
        frames = 0;
        for (int i = 0; i < 60; ++i)
            Turn();
        return frames;
    }
    TApplication& app() { return h.app; }

    // Declared first and so destroyed last, after the look that is compared against its GUI.
    WidgetHarness h{640, 480};
    TToolkitLook look;
    TMenuPanelBase* page = nullptr;
    TStyleLabel* styled = nullptr;
    TStyleButton2* button = nullptr;
    TStyleConfirmButton2* confirm = nullptr;
    TStyleRadioButton* radio = nullptr;
    gcn::Label* plain = nullptr;
    gcn::TextField* field = nullptr;
    TStyleListBox* table = nullptr;
    TStyleTimeBar* timeBar = nullptr;
    TStyleLights2* lights = nullptr;
    TStyleImageList* pictures = nullptr;
    TStyleNumberBar2* winNumbers = nullptr;
    TStyleNumberBar* plainNumbers = nullptr;
    TStyleOdoValueLabel* odometer = nullptr;
    TStyleScrollingComponent* ticker = nullptr;
    SDL_Texture* tickerTexture = nullptr;
    TStyleSprite* sprite = nullptr;
    const std::string strip = TestImagePath("idle_strip.png");
    int frames = 0;
    int clock = 0;
    uint32_t lastPoll = 0;
};

TEST_F(IdleRedrawTest, AnIdleScreenDrawsNoFrame)
{
    // Checked first because one widget of unknown look would bring a redraw at every poll, and the
    // zero counts below could not hold.
    EXPECT_FALSE(look.HasUnknown());
    EXPECT_EQ(Second(), 0);
    EXPECT_EQ(Second(), 0);
}

TEST_F(IdleRedrawTest, EveryChangeOfLookDrawsAndThenTheScreenRestsAgain)
{
    // The entries run in this order on the same widgets, each on what the one before left behind:
    // "shown", for instance, is a change only because "hidden" came first. Fields set directly,
    // without a setter, have to be found by comparing the look.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"label text", [&] { styled->setCaption("Credit 200"); }},
        {"toolkit label text", [&] { plain->setCaption("changed"); }},
        {"button caption", [&] { button->setCaption("Cash out", 0); }},
        {"button second line", [&] { button->setCaption2("[ OUT ]"); }},
        {"button highlight field", [&] { button->DrawHighInseadOfNormal = true; }},
        {"button disabled", [&] { button->setEnabled(false); }},
        {"radio selected", [&] { radio->setSelected(!radio->isSelected()); }},
        {"radio second line field", [&] { radio->Line2Visible = !radio->Line2Visible; }},
        {"table cell", [&] { table->SetCellCaption(1, 0, "OK", 0); }},
        {"text colour", [&] { styled->setForegroundColor(gcn::Color(255, 0, 0)); }},
        {"hidden", [&] { plain->setVisible(false); }},
        {"shown", [&] { plain->setVisible(true); }},
        {"moved", [&] { styled->setX(40); }},
        {"resized", [&] { table->setWidth(380); }},
        {"focus", [&] { field->requestFocus(); }},
        {"text typed", [&] { field->setText("typed"); }},
        {"background", [&] { page->setBackgroundColor(gcn::Color(60, 20, 20)); }},
        {"to the top", [&] { styled->requestMoveToTop(); }},
        {"time bar set at once", [&] { timeBar->SetPosition(40, false); }},
        {"light covered", [&] { lights->setNumberState(3, TLight2::LS_COVERED); }},
        {"light cleared", [&] { lights->clear(); }},
        {"other picture of a list", [&] { pictures->ChangeImage(1); }},
        {"logo of a list", [&] { pictures->ChangeImage(TStyleImageList::IMAGE_LOGO); }},
        {"win number pushed", [&] { winNumbers->AddNumber(17, 1); }},
        {"win number without bets", [&] { winNumbers->AddNumber(32, 0); }},
        {"plain win number pushed", [&] { plainNumbers->AddNumber(0, 0); }},
        {"odometer value at once", [&] { odometer->setValue(250, 1, false); }},
        {"odometer shows its final value", [&] {
             // The value is set first, then the request is made. It is a static call and names no
             // label.
             odometer->setValue(900, 1, false);
             TStyleOdoValueLabel::drawOdoLabelsWithFinalValuesOnNextDraw();
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // At least one frame, not exactly one, since a change may take several frames to finish. A
        // whole second must be enough for that, because the next one has to be empty.
        EXPECT_GE(Second(), 1) << name;
        EXPECT_EQ(Second(), 0) << name << ": rests again";
    }
}

TEST_F(IdleRedrawTest, WhatMovesDrawsEveryTurnWhileItMovesThenRests)
{
    struct Mover {
        const char* name;
        std::function<void()> start;
        // While true, every turn draws a frame.
        std::function<bool()> moving;
        // The limit carries a second meaning: above 60 the movement must end by itself within it,
        // at 60 or below it may go on until stop is called.
        int maxTurns;
        std::function<void()> stop;
    };
    const std::vector<Mover> movers = {
        {"odometer counting", [&] {
             // The two flags that SetUp left off are switched on, so the value counts up from 100
             // to 1200 instead of jumping.
             odometer->setOdoConfig(50, 100, true, true);
             odometer->setValue(1200, 1, true);
         },
         [&] { return odometer->Counting(); }, 120, [] {}},
        {"ticker scrolling", [&] { ticker->SetVisible(true); }, [] { return true; }, 60,
         [&] { ticker->SetVisible(false); }},
        {"sprite looping", [&] { sprite->Show(); }, [] { return true; }, 60, [&] { sprite->Hide(); }},
        {"picture list fading in", [&] { pictures->Show(); }, [&] { return pictures->CurrentAlpha() < 255; }, 30,
         [] {}},
    };
    for (const Mover& mover : movers) {
        mover.start();
        int turns = 0;
        while (mover.moving() && turns < mover.maxTurns) {
            const int before = frames;
            Turn();
            // Exactly one frame per turn: a missing one would make the movement stutter. The
            // assertion leaves the test at the first such turn, so the message names it.
            ASSERT_EQ(frames, before + 1) << mover.name << ": turn " << turns;
            ++turns;
        }
        // A mover that stood still from the start would pass the loop without a single check; the
        // minimum rules that out.
        EXPECT_GE(turns, 5) << mover.name;
        EXPECT_FALSE(mover.moving() && mover.maxTurns > 60) << mover.name << ": never came to rest";
        mover.stop();
        // The result is dropped on purpose: stopping may itself draw a few frames, and the next
        // second is the one that must be empty.
        Second();
        EXPECT_EQ(Second(), 0) << mover.name << ": rests again";
    }
    // The qualified call skips any override and reads the caption stored in the base class, which
    // must have arrived at the final value too.
    EXPECT_EQ(odometer->gcn::Label::getCaption(), odometer->ValueText(1200));
}

TEST_F(IdleRedrawTest, TheTimeBarDrawsOnlyTheStepsItMovesAndLandsOnItsTarget)
{
    // 100 to 0 on a 200 px bar: every step of the glide moves it, each is
    // one frame however many turns it lasts, and then the bar stands.
    constexpr int kSteps = TStyleTimeBar::kGlideMs / TStyleTimeBar::kStepMs;
    // The number of steps is the glide time divided by the time of one step. The 600 turns below,
    // ten seconds, just keep a bar that never arrives from hanging the test.
    timeBar->SetPosition(0, true);
    int turns = 0;
    while (timeBar->Moving() && turns < 600) {
        Turn();
        ++turns;
    }
    EXPECT_FALSE(timeBar->Moving());
    EXPECT_EQ(timeBar->mCurrentPos, 0);
    // More turns than steps, yet as many frames as steps: the turns between two steps draw
    // nothing.
    EXPECT_GT(turns, kSteps);
    EXPECT_EQ(frames, kSteps);
    EXPECT_EQ(Second(), 0);
    // The full picture over the whole width.
    h.Draw();
    // The bar covers x 420 to 619 and y 20 to 29, so these two points lie just inside its ends.
    EXPECT_EQ(h.Pixel(421, 25), 0xFF0000u);
    EXPECT_EQ(h.Pixel(618, 25), 0xFF0000u);

    // The betting time's count-down, one percent (2 px) a second: a frame
    // for each pixel the bar moves, not one per turn.
    for (int percent = 1; percent <= 10; ++percent) {
        // Each call moves the target by one percent, 2 of the 200 pixels, and the glide has to be
        // over before the next second begins.
        timeBar->SetPosition(percent, true);
        const int drawn = Second();
        EXPECT_GE(drawn, 1) << percent;
        EXPECT_LE(drawn, 2) << percent;
        EXPECT_FALSE(timeBar->Moving()) << percent;
    }
    h.Draw();
    // At 10 percent, 20 pixels on the right are empty and 180 remain: x 599 is the last pixel of
    // the full picture, x 600 the first of the empty one.
    EXPECT_EQ(h.Pixel(420 + 179, 25), 0xFF0000u);
    EXPECT_EQ(h.Pixel(420 + 180, 25), 0x0000FFu);
}

TEST_F(IdleRedrawTest, ABlinkingTimeBarDrawsEachBlinkOnly)
{
    // Position 5 lies under the threshold of 10, so the bar blinks; moving it to 50 further down
    // ends that.
    timeBar->blinkTreshold = 10;
    timeBar->SetPosition(5, false);
    // The first second also holds the frame of the new position and is not counted.
    Second();
    const int drawn = Second();
    // One blink more or less is allowed, because the second may begin anywhere within a blink.
    EXPECT_GE(drawn, 1000 / static_cast<int>(TStyleTimeBar::kBlinkMs) - 1);
    EXPECT_LE(drawn, 1000 / static_cast<int>(TStyleTimeBar::kBlinkMs) + 1);
    timeBar->SetPosition(50, false);
    Second();
    EXPECT_EQ(Second(), 0);
}

TEST_F(IdleRedrawTest, ALogGridDrawsWhenItsRowsChangeAndWhileItGlides)
{
    TempDatabase tdb;
    tdb.Exec("CREATE TABLE T_LOG (ID INTEGER, TXT VARCHAR(20))");
    // One statement fills in 200 rows, ids 0 to 199, so the list is long enough for a glide that
    // ends before its top.
    tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200) DO BEGIN "
             "INSERT INTO T_LOG VALUES (:I, 'event ' || :I); I = I + 1; END END");
    TDBManager mgr;
    mgr.DatabaseName = tdb.Path();
    mgr.ConnectionTimeout = 20000;
    ASSERT_EQ(mgr.Load(nullptr), 0);
    TDBDataSet ds;
    ds.pDBMngr = &mgr;
    ds.DBSQL = "SELECT ID, TXT FROM T_LOG ORDER BY ID";
    ds.KEY_FIELD = "ID";
    // The fixture's page is hidden so that the frames counted here come from the grid's page.
    page->setVisible(false);
    auto* logPage = new TMenuPanelBase(h.top, 0, 0, 640, 480);
    auto* grid = new TDBGrid(&ds, 20, 20, logPage, 20, 20, 380, 300, h.font.get());
    grid->AddTitleColumn("Id", "ID", 60, 2, false);
    grid->AddTitleColumn("Text", "TXT", -1, 0, false);
    ASSERT_EQ(grid->Open(), 0);
    logPage->Show();
    for (int i = 0; i < 30; ++i)
        Turn();
    EXPECT_FALSE(look.HasUnknown());
    EXPECT_EQ(Second(), 0);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"row selected", [&] { grid->DBListBox->setSelected(3); }},
        {"a shown row changed", [&] {
             // The row changes in the database behind the grid's back, so the data set has to be
             // closed and opened again to read it. Row 2 is on screen, since the list is still
             // near its start.
             tdb.Exec("UPDATE T_LOG SET TXT = 'changed' WHERE ID = 2");
             ds.Close();
             ds.Open();
         }},
        {"paged down", [&] { grid->PageDown(); }},
        {"column caption", [&] { grid->SetTitleColumnCaption(1, "Event"); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_GE(Second(), 1) << name;
        EXPECT_EQ(Second(), 0) << name << ": rests again";
    }

    // A fast swipe glides for 1.2 s and stops within the list: every turn
    // of the glide draws, then the list rests where it stopped.
    grid->DBListBox->setSelected(150);
    // Lets the jump to row 150 settle, so that the glide starts from rest with plenty of rows
    // above it.
    Second();
    auto swipe = [&](int direction, int startDiffY, double velocityY) {
        // The key event carries just a pointer to this local object, which is enough because
        // keyReleased is called directly and returns before the object is gone.
        TSwipeData data(direction, {10, 100}, {10, 100 + startDiffY}, {0, 0}, {0, startDiffY}, 0, 0, velocityY);
        gcn::Key key(gcn::Key::SWIPE);
        key.setUserData(&data);
        gcn::KeyEvent event(grid->DBListBox, false, false, false, false, gcn::KeyEvent::RELEASED, false, key);
        grid->DBListBox->keyReleased(event);
    };
    // No press comes before this swipe, so its starting height is set by hand to the y of 100 that
    // the swipe data uses.
    grid->DBListBox->MouseStartY = 100;
    swipe(TSwipeData::START, 0, 0);
    swipe(TSwipeData::STOP, 60, 150);
    // Read after the swipe has ended and before the first turn, as the starting point for the
    // distance check.
    const int64_t from = grid->DBListBox->drawStart;
    int turns = 0;
    while (grid->DBListBox->mScrollStartTS != 0 && turns < 200) {
        const int before = frames;
        Turn();
        ASSERT_EQ(frames, before + 1) << "glide turn " << turns;
        ++turns;
    }
    // 60 turns are one second, a little less than the glide's 1.2 s, which is about 72 turns.
    EXPECT_GE(turns, 60);
    // Dragging down moves the list back towards its first row, by more than 20 rows here. Staying
    // above 0 shows that the glide ran out by itself and did not stop at the top.
    EXPECT_LT(grid->DBListBox->drawStart, from - 20);
    EXPECT_GT(grid->DBListBox->drawStart, 0);
    EXPECT_EQ(Second(), 0);
    // The page goes while the data set and its manager still exist, and the connection is closed
    // last.
    h.top->remove(logPage);
    delete logPage;
    mgr.Close();
}

TEST_F(IdleRedrawTest, StatisticsAndSetupWidgetsRestAndDrawTheirChanges)
{
    page->setVisible(false);
    auto* other = new TMenuPanelBase(h.top, 0, 0, 640, 480);
    // The font files must exist before the widgets below are made, as these name the font in their
    // constructors.
    h.WriteBitmapFont("glyphs");
    const std::string digits = TestImagePath("idle_digits.png");
    // The eleven cells look alike: the test counts frames and does not read digits, so a changed
    // value has to show in the look and not in the pixels.
    ASSERT_TRUE(WriteStripPng(digits, 20, 30, std::vector<SDL_Color>(11, SDL_Color{255, 0, 0, 255}), true));
    // The state button below is made with 415, the number in these file names; the state change
    // later switches it to 2.
    h.WritePng("TextImages/11/415_1.png", 40, 40, 0xFF0000);
    h.WritePng("TextImages/11/415_2.png", 40, 40, 0x00FF00);
    h.WritePng("item.png", 40, 20, 0x00FF00);
    auto* glyphs = new TStyleGlyphLabel(other, h.canvas.renderer, 10, 10, 100, 20, "AB", "glyphs", "title");
    auto* pot = new TStyleCyphers2(other, h.canvas.renderer, 120, 10, 64, 40, 3, digits, "", "", "pot");
    pot->SetDecimalPlaces(0);
    auto* win = new TStyleOdoValueGlyphLabel(other, h.canvas.renderer, "", 200, 10, 100, 20, "glyphs", "win");
    auto* sound = new TStyleStateButton("Sound", 415, "");
    sound->setSize(40, 40);
    other->add(sound, 320, 10);
    auto* circle = new TStyleCircleBar(other, 0, 0, 640, 480, 0);
    circle->addNumber(17);
    auto* block = new TStyleNumberBlock(other, 10, 60, 300, 60, 1, h.font.get());
    block->SetRedImage(CachedImage("red.png"));
    block->SetBlkImage(CachedImage("black.png"));
    block->SetGrnImage(CachedImage("green.png"));
    auto* area = new TScrollArea(other, 330, 60, 100, 100);
    auto* inside = new gcn::Label("inside");
    area->AddContentAt(inside, 0, 0);
    // The content is 400 high in a window of 100, which leaves room to scroll to 100.
    area->setContentHeight(400);
    auto* drum = new TListSelect(other, 450, 60, 100, 200, 30, "");
    for (int i = 0; i < 6; ++i)
        drum->addItem("item" + std::to_string(i), CachedImage("item.png"), kWhite);
    drum->setSelectedIndex(0);
    auto* slider = new TStyleSlider(other, 10, 300, 300, 30, nullptr, false, false);
    slider->AddValue("Low", "1", 1);
    slider->AddValue("High", "2", 2);
    auto* confirm = new TConfirmationBox(other, 10, 340, 400, 120, "Sure?", "SureConfirmed");
    other->Show();
    for (int i = 0; i < 30; ++i)
        Turn();
    // Each widget type on this page has to fold its look; a single one that does not would be
    // reported here.
    EXPECT_FALSE(look.HasUnknown());
    EXPECT_EQ(Second(), 0);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"glyph text", [&] { glyphs->SetText("BA", 0); }},
        {"digit display", [&] { pot->SetValue(7, false); }},
        {"glyph odometer at once", [&] {
             win->setOdoConfig(50, 100, false, false);
             win->setValue(300, 1, false);
         }},
        {"state picture", [&] { sound->setCurrentState(2); }},
        {"circle chart redrawn", [&] {
             // The number is added first, then the chart is refreshed to take it in.
             circle->addNumber(5);
             circle->refreshCircleBar();
         }},
        {"circle chart opacity", [&] { circle->setAlpha(128); }},
        {"number block", [&] { block->AddNumber(23); }},
        {"scrolled", [&] { area->scrollTo(100, TScrollArea::CONTENT_COORDINATES); }},
        {"slider value", [&] { slider->setValue(1, true, false); }},
        {"confirmation background", [&] { confirm->setBackgroundColor(gcn::Color(40, 40, 40)); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_GE(Second(), 1) << name;
        EXPECT_EQ(Second(), 0) << name << ": rests again";
    }

    // A fling turns the drum: every turn of it draws, then it rests.
    drum->requestFocus();
    // Taking the focus may draw a frame of its own. This second uses it up, so the drum is at rest
    // before the fling.
    Second();
    // Both points lie on the drum, which covers x 450 to 550 and y 60 to 260. The second call lets
    // go 10 pixels higher with a high upward speed, and that keeps the drum turning.
    h.Swipe(TSwipeData::START, 500, 160, 0, 0);
    h.Swipe(TSwipeData::STOP, 500, 160, 0, -10, -3000.0);
    ASSERT_TRUE(drum->IsScrolling());
    int turns = 0;
    while (drum->IsScrolling() && turns < 600) {
        const int before = frames;
        Turn();
        ASSERT_EQ(frames, before + 1) << "drum turn " << turns;
        ++turns;
    }
    EXPECT_GE(turns, 5);
    Second();
    EXPECT_EQ(Second(), 0);
    h.top->remove(other);
    delete other;
    std::remove(digits.c_str());
}

TEST_F(IdleRedrawTest, AChoiceMadeAgainEveryTurnIsNoChange)
{
    // The player panel selects its current chip again on every pass.
    radio->setSelected(true);
    Second();
    // Second leaves its own count behind, so it is cleared before the turns counted here.
    frames = 0;
    for (int i = 0; i < 60; ++i) {
        // The same value is set again each turn. A setter that marked the frame without comparing
        // would draw 60 frames.
        radio->setSelected(true);
        Turn();
    }
    EXPECT_EQ(frames, 0);
}

TEST_F(IdleRedrawTest, AChangedValueIsOnScreen)
{
    // Draws once by hand so that the pixels read below belong to the present text.
    h.Draw();
    // Counts pixels with a red part above 128 in the label's area, x 20 to 319 and y 20 to 49. The
    // page's red is 20 and the text's 255, so just the letters count.
    const auto lit = [&] {
        int count = 0;
        for (int y = 20; y < 50; ++y)
            for (int x = 20; x < 320; ++x)
                count += ((h.Pixel(x, y) >> 16) & 0xFF) > 128;
        return count;
    };
    const int before = lit();
    styled->setCaption("Credit 100 000 000");
    // A plain label has no animation, so a new text costs exactly one frame.
    EXPECT_EQ(Second(), 1);
    // The frame drawn by the change shows the longer text.
    EXPECT_GT(lit(), before);
}

TEST_F(IdleRedrawTest, TouchesFadesAndCountdownsDrawWhileTheyLast)
{
    // A real touch on the button: pressed, released, then at rest.
    h.Tap(90, 107);
    // The tap at 90, 107 hits the middle of the Pay button, which starts at 20, 80 and measures
    // 140 by 54.
    EXPECT_GE(Second(), 1);
    EXPECT_EQ(Second(), 0);

    // The confirm button's countdown draws each second of it.
    h.Tap(250, 107);
    // The caption has changed with the tap itself, before any turn has run.
    EXPECT_EQ(confirm->getCaption(), "Confirm?");
    int countdown = 0;
    // Counts the seconds in which something was drawn, not the frames. Six seconds cover the
    // countdown and the return to the old caption.
    for (int s = 0; s < 6; ++s)
        countdown += Second() > 0;
    EXPECT_GE(countdown, 4);
    EXPECT_EQ(confirm->getCaption(), "Reset");
    EXPECT_EQ(Second(), 0);

    // A message box fades in, stays, fades out by itself: frames during the
    // fades only.
    auto* box = new TMessageBox(h.top, 100, 100, 300, 150, 1, 5, nullptr, h.font.get(), 0, 5);
    // The message stays for 1000 ms, so the fade-in falls into the first second counted and the
    // fade-out into the second.
    box->ShowMessage("", "Please wait...", "", 1000, 0, 0, 0, 0);
    int shown = Second();
    EXPECT_GE(shown, 5) << "the fade-in is drawn frame by frame";
    shown = Second();
    EXPECT_GE(shown, 5) << "the fade-out too";
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(Second(), 0);
}

TEST_F(IdleRedrawTest, AClosedPageIsNotWalkedUntilItOpens)
{
    // A closed page of a menu, two levels deep, beside a shown probe.
    auto* closed = new gcn::Container();
    closed->setDimension(gcn::Rectangle(500, 300, 100, 100));
    auto* inner = new gcn::Container();
    inner->setDimension(gcn::Rectangle(0, 0, 100, 100));
    auto* hidden = new WalkProbe(gcn::Color(0, 200, 0));
    hidden->setDimension(gcn::Rectangle(10, 10, 40, 40));
    inner->add(hidden);
    closed->add(inner);
    closed->setVisible(false);
    page->add(closed);
    auto* shown = new WalkProbe(gcn::Color(200, 0, 200));
    shown->setDimension(gcn::Rectangle(600, 440, 20, 20));
    page->add(shown);
    // Adding the widgets may cause a walk of its own, so one turn passes before the counters are
    // cleared.
    Turn();
    hidden->logics = hidden->drawLogics = hidden->folds = 0;
    EXPECT_EQ(Second(), 0);
    EXPECT_EQ(hidden->walks(), 0) << hidden->logics << " logic, " << hidden->drawLogics << " drawLogic, "
                                  << hidden->folds << " fold calls";
    // The visible probe went through the same 60 turns. Its counts show that the walks did run and
    // that the zero above comes from the closed page.
    EXPECT_GE(shown->logics, 60);
    EXPECT_GE(shown->folds, 60);

    closed->setVisible(true);
    EXPECT_GE(Second(), 1);
    EXPECT_GE(hidden->logics, 60);
    // Draw logic runs on each turn once the page is open, not just on those that draw a frame.
    EXPECT_GE(hidden->drawLogics, 60);
    // The probe lies at 500 + 10 and 300 + 10 with a side of 40, so 530, 330 is its middle; its
    // green of 200 is C8.
    EXPECT_EQ(h.Pixel(530, 330) & 0xFFFFFF, 0x00C800u) << "the opened page is on screen";
}

TEST_F(IdleRedrawTest, AWidgetThatDoesNotFoldItsLookKeepsThePollsRedraw)
{
    auto* unfolded = new UnfoldedLabel("?");
    page->add(unfolded, 400, 20);
    Turn();
    // One visible widget of unknown look is enough to redraw at each poll: one second has ten
    // polls of 100 ms and so ten frames.
    EXPECT_TRUE(look.HasUnknown());
    // As every screen was drawn before: at every poll.
    EXPECT_EQ(Second(), 10);
    // A hidden widget cannot change the picture, so it no longer counts as unknown and the screen
    // comes to rest.
    unfolded->setVisible(false);
    Turn();
    EXPECT_FALSE(look.HasUnknown());
    EXPECT_EQ(Second(), 0);
}

TEST(DrawTasks, ATaskThatMarksItsOwnChangesDoesNotMarkEveryRun)
{
    WidgetHarness h;
    int runs = 0;
    // The task holds a reference to runs, which is destroyed before the harness declared above it.
    // It therefore has to be ended before the test returns.
    auto* quiet = new TtthLambda([&runs] { ++runs; }, 10, TTimedTaskHandler::ENDLESS,
                                 "quiet");
    quiet->SetMarksItsChanges(true);
    h.app.AddTimedTask(quiet, TASK_DRAW);
    // Reading the mark also clears it, so what earlier steps have marked does not count as the
    // task's doing.
    TakeFrameChanged();
    // 20 ms are more than the period of 10, so the task is due, and the pass runs it once, not
    // twice.
    h.Advance(20);
    h.app.ProcessTasks(TASK_DRAW);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(TakeFrameChanged());
    quiet->SetMarksItsChanges(false);
    h.Advance(20);
    h.app.ProcessTasks(TASK_DRAW);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(TakeFrameChanged()) << "any other draw task marks each run";
    h.app.RemoveTimedTasksOf(nullptr);
    // An endless task does not stop by itself: it is made invalid first, and the pass below lets
    // the task list deal with it while runs still exists.
    quiet->Invalidate(true);
    h.app.ProcessTasks(TASK_DRAW);
}

} // namespace
