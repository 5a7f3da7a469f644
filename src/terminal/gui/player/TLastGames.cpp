/*
 * Composes a picture of each played round in memory and hands it to a detached thread that writes
 * the PNG. OnBetsClose and AfterCalculateWins set the captions first, then capture the screen, add
 * the event column and fill the text chunks, and leave the file to a timed task that ends in
 * SaveGameHistory. mTmpTaken and mTmpFinal carry the state between capture and save,
 * ScreenshotMutex guards the shared surface, and mWriters counts running writers so that teardown
 * can wait for them. An idle counter stops pictures some captures after the player has gone.
 */
#include "terminal/gui/player/TLastGames.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "TActionAdapters.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLogManager.h"
#include "TLangMessages.h"
#include "MyUtils.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "TTaskAdapters.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/round/TRouletteClient.h"

using namespace tavik_sdl2;
namespace fs = std::filesystem;

namespace {

// Margins kept free in the composed picture: the event column on the right and the caption bands
// below. At 1024 x 768 the shrunk player screen gets 724 x 542.
constexpr int kEventsWidth = 300;
constexpr int kCaptionsHeight = 226;

// Guards SaveFilename, which the drawing side clears and writer threads set. Both stand at file
// level because the writer function is static and has no object to reach them through.
std::mutex gSavedMutex;
std::string SaveFilename;

// The fallback covers three cases alike: no application, no such parameter, and a parameter that
// is null.
int ParamInt(const char* name, int fallback)
{
    TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    return p != nullptr && !p->IsNull() ? static_cast<int>(p->AsInteger(fallback)) : fallback;
}

std::string ParamText(const char* name)
{
    TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    return p != nullptr && !p->IsNull() ? p->AsString() : std::string();
}

// SDL_ttf must not be asked for a font before its own initialisation, so the result is null then
// as well as when the file cannot be opened.
TTF_Font* OpenFont(const std::string& file, int size)
{
    return TTF_WasInit() ? TTF_OpenFont(file.c_str(), size) : nullptr;
}

// Replaces whatever stands at link with a link to target.
void Link(const fs::path& target, const fs::path& link)
{
    // The old entry is removed first because create_symlink fails on a path that exists. Errors go
    // into a local code and are dropped, so a link that cannot be made neither throws nor stops
    // the writer.
    std::error_code error;
    fs::remove(link, error);
    fs::create_symlink(target, link, error);
}

// What a player reads of the round's events, which the round writes as
// "Phase:Field: value": each phase's words once as the heading of its lines,
// each field by its words, in the player's language (the catalogue's text,
// else the words here). An event the table does not know stays as written.
struct EventWords {
    // The key as it stands in the event text, the catalogue's message number, and the words used
    // when there is no catalogue.
    const char* name;
    int message;
    const char* text;
};
// Keys are matched exactly, so both spellings of the jackpot phase need an entry; they share one
// message and therefore one heading.
constexpr EventWords kEventPhases[] = {
    {"StationPowerUP", 809, "Started"}, {"BetsOpen", 21, "PLACE YOUR BETS"}, {"BetsClose", 30, "NO MORE BETS"},
    {"GameFinish", 40, "GAME FINISHED"}, {"Recover", 1530, "Restart"},      {"Game", 768, "Game"},
    {"Jackpot", 944, "Jackpot"},        {"Jackpopt", 944, "Jackpot"},      {"BonusSpin", 675, "Bonus"},
};
// The first entry also supplies the word before the game number in the captions, and the second
// the word before the time stamp: AddGameEventsToTmp is not their sole user, so their positions
// must stay.
constexpr EventWords kEventFields[] = {
    {"GameID", 768, "Game"},      {"Time", 801, "Time"},       {"Balance", 1015, "Balance"},
    {"PlayerBET", 1957, "Bet"},   {"PlayerWIN", 812, "Win"},   {"WIN Amount", 812, "Win"},
    {"WIN amount", 812, "Win"},   {"ERROR", 1956, "Error"},
};
constexpr EventWords kEventsTitle{"", 1951, "Game events"};
constexpr EventWords kAfterBetsClose{"", 1954, "After bets close"};
constexpr EventWords kAtGameFinish{"", 1955, "At game finish"};

// Exact, case-sensitive search, which is why two spellings of the win amount are listed. The
// result points into the constant table and is null when nothing matches.
const EventWords* Named(const EventWords* table, size_t count, const std::string& name)
{
    for (size_t k = 0; k < count; ++k)
        if (name == table[k].name)
            return &table[k];
    return nullptr;
}

std::string Said(const EventWords& words)
{
    TLangMessages* catalogue = widgets::FindLangMessages();
    return catalogue != nullptr ? catalogue->GetMessage2(words.message, words.text) : std::string(words.text);
}

// A field's words as a line starts them: the first letter capital, the rest
// small ("SATZ" as "Satz").
std::string FieldWords(const EventWords& words)
{
    std::string text = MyUtils::ToLowercase(Said(words));
    // Only an ASCII first byte is raised. In UTF-8 a byte of 0x80 or more is part of a longer
    // character, and changing it alone would break the text.
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80)
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The level is the event's UserID; a value outside 1 to 4 gives yellow.
SDL_Color EventColour(int level)
{
    switch (level) {
    case 1: return {255, 255, 255, 255};
    case 2: return {0, 255, 0, 255};
    case 3: return {255, 0, 0, 255};
    case 4: return {102, 178, 255, 255};
    default: return {255, 255, 0, 255};
    }
}

} // namespace

// All that one writer needs, copied so that the thread does not read the component's changing
// fields. The writer frees the picture and deletes the job; writers points at the component's own
// counter, which therefore has to outlive the thread.
struct TLastGames::WorkerData {
    std::string filename;
    uint64_t lastGameID = 0;
    int numOfGames = 0;
    std::string oldGames;
    int saveidx = 0;
    int16_t ingameslidecnt = 0;
    bool sendEvent = false;
    SDL_Surface* picture = nullptr;
    std::vector<std::pair<std::string, std::string>> chunks;
    std::atomic<int>* writers = nullptr;
};

TLastGames::TLastGames(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name)
    : TGuiComponent(renderer, x, y, w, h, name)
{
}

TLastGames::~TLastGames()
{
    // The life token ends before anything is freed, since the deferred screenshot call is guarded
    // by it. Then the writers are awaited, because each still decrements a counter inside this
    // object.
    mLife.End();
    WaitForWriters();
    if (mpsfcTmp != nullptr)
        SDL_FreeSurface(mpsfcTmp);
    if (mpScreenTexture != nullptr)
        SDL_DestroyTexture(mpScreenTexture);
    // Fonts are closed only while SDL_ttf is still initialised; after its shutdown the handles may
    // no longer be passed to it.
    for (TTF_Font* font : {mDataFont, mLabelFont2, mGameEventsFont})
        if (font != nullptr && TTF_WasInit())
            TTF_CloseFont(font);
}

std::string TLastGames::LastSavedFile()
{
    std::lock_guard<std::mutex> lock(gSavedMutex);
    return SaveFilename;
}

// Finds the modules, reads the settings, opens the fonts and then registers the handlers. Each
// failure returns -1 before the first listener is added, so a failed load leaves no handler
// behind.
int TLastGames::Load(void*)
{
    if (pApp == nullptr)
        return -1;
    pGUI = dynamic_cast<TSystemGUI*>(pApp->GUI());
    pClient = dynamic_cast<TRouletteClient*>(pApp->GetModuleByName("GameClient1"));
    if (pApp->GetModuleByName("DBManager1") == nullptr || pClient == nullptr || pGUI == nullptr)
        return -1;
    pCounterSystem = dynamic_cast<TCounterSystem*>(pApp->GetModuleByName("CounterSystem1"));
    if (pCounterSystem == nullptr)
        return -1;
    mScreenshotCompeted = false;
    mChunks.clear();
    OldGamesDir = ParamText("OldGamesDir");
    TAppParam* ring = pApp->GetOrSetParam("NUMBER_OF_LAST_GAMES", "4000", "Number of screenshots",
                                          "Maximum number of saved screenshots. Screenshot index is GameID % thisNumber",
                                          PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
    NumOfGames = ring != nullptr ? static_cast<int>(ring->AsInteger(4000)) : 4000;
    // A ring of no pictures cannot be indexed: one picture at least.
    if (NumOfGames < 1)
        NumOfGames = 1;
    TAppParam* idle = pApp->GetOrSetParam("AFTER_PLAYER_IDLE_HISTORY_SAVE", "2", "After player idle history save",
                                          "How many screenshots will do after player is idle or gone",
                                          PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
    GamesCountWhenPlayerIdle = idle != nullptr ? static_cast<int>(idle->AsInteger(2)) : 2;
    // Starts beyond the idle limit, so nothing is saved until a player is seen. With a limit of 2
    // the counter starts at 4, and the next absent capture makes it 5, which also misses the value
    // that raises OnPlayerGone.
    tmpPlayerIdleCounter = GamesCountWhenPlayerIdle + 2;

    const std::string folder = MyUtils::ImageDir();
    mLabelFont2 = OpenFont(folder + "/AppFont.ttf", 20);
    mDataFont = OpenFont(folder + "/AppFont.ttf", 38);
    mGameEventsFont = OpenFont(folder + "AppFontSlim.ttf", 12);
    // A style without a slim font writes the events in its own.
    if (mGameEventsFont == nullptr)
        mGameEventsFont = OpenFont(folder + "/AppFont.ttf", 12);
    // The large data font is not required: BlitText skips a null font, so only the data caption
    // would be absent.
    if (mLabelFont2 == nullptr || mGameEventsFont == nullptr) {
        std::printf("***********TTF Open Error:%s\n", SDL_GetError());
        return -1;
    }
    TitleCaption1.clear();
    TitleCaption2.clear();
    DataCaption.clear();
    // The pictures of a game and of a screenshot are made when first taken.
    mPictureW = ParamInt("ScreenW", 1024);
    mPictureH = ParamInt("ScreenH", 768);

    // This handler merely sets a flag and runs as a normal action. The handlers below that capture
    // the screen use the renderer and are registered with ACTION_DRAW.
    pApp->AddActionListener("ForceHistoryImageInCurrentGame",
                            new TahMember<TLastGames, void>(this, &TLastGames::OnHistoryImageForce,
                                                            TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    pApp->AddActionListener("ClientAfterBet",
                            new TahMember<TLastGames, void>(this, &TLastGames::OnBetsClose,
                                                            TActionHandler::ahtExecuteEndless),
                            ACTION_DRAW);
    pApp->AddActionListener("SACalculateWins2Execute",
                            new TahMember<TLastGames, void>(this, &TLastGames::AfterCalculateWins,
                                                            TActionHandler::ahtExecuteEndless),
                            ACTION_DRAW);
    tmpIndex = 0;
    std::error_code error;
    fs::create_directories(fs::path(OldGamesDir) / "byGID", error);
    // No round is expected to have this id, so the first UpdateIds sees a new round and starts its
    // slides at 0.
    LastGameID = ~0ull;
    InGameSlideCounter = 0;
    // Baselines for the pay-in and pay-out differences: the first round counts from the load, not
    // from the counters' whole history.
    mLastIn = pCounterSystem->GetCounter(51);
    mLastOut = pCounterSystem->GetCounter(52);
    if (pClient->mKioskMode)
        pApp->AddActionListener("OnKioskTicketScreenshot",
                                new TahMemberLarge<TLastGames>(this, &TLastGames::OnKioskTicketScreenshot, nullptr,
                                                               TActionHandler::ahtExecuteEndless),
                                ACTION_DRAW);
    return 0;
}

int TLastGames::Unload()
{
    // Component, handlers and timed tasks are taken away before the wait, so that they do not
    // start further writers while it runs.
    if (pApp != nullptr && pApp->GUI() != nullptr)
        pApp->GUI()->RemoveComponent(this, false);
    if (pApp != nullptr) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    WaitForWriters();
    return 0;
}

void TLastGames::WaitForWriters()
{
    // Polls once a millisecond. The counter is raised before a thread starts and lowered as its
    // last step, so zero means that no writer still uses this object.
    while (mWriters.load() > 0)
        SDL_Delay(1);
}

void TLastGames::OnShow()
{
    if (pApp != nullptr)
        pApp->GenerateAction("GameHistoryShow", nullptr, ACTION_ANY);
}

void TLastGames::OnHide()
{
    if (pApp != nullptr)
        pApp->GenerateAction("GameHistoryHide", nullptr, ACTION_ANY);
}

void TLastGames::OnHistoryImageForce()
{
    ForceGameHistoryImageInCurrentGame = true;
}

void TLastGames::UpdateIds()
{
    // Numbers the pictures within a round. For round 123 with bets the first capture gets slide 0
    // and the final one slide 1, giving the links G123_0.png and G123_1.png; a new id starts again
    // at 0.
    const uint64_t game = static_cast<uint64_t>(pClient->RegisteredGameID);
    if (game == LastGameID) {
        ++InGameSlideCounter;
    } else {
        LastGameID = game;
        InGameSlideCounter = 0;
    }
}

void TLastGames::ScheduleSave(bool incremented, const char* name, uint32_t maxDelay)
{
    // The delay runs from 0 to maxDelay - 1 milliseconds, and a maxDelay of 0 means none, which
    // also avoids a division by zero.
    const uint32_t delay = maxDelay > 0 ? static_cast<uint32_t>(random() % maxDelay) : 0;
    auto member = incremented ? &TLastGames::DelayedSaveScreenIncremented : &TLastGames::DelayedSaveScreen;
    pApp->AddTimedTask(new TtthMember<TLastGames, void>(this, member, delay, TTimedTaskHandler::EXECUTE_ONCE, name),
                       TASK_NORMAL);
}

void TLastGames::OnBetsClose()
{
    if (pClient == nullptr || pClient->mKioskMode)
        return;
    UpdateIds();
    // The captions must be set before the capture, because SavePlayerScreenToTmp draws them into
    // the picture.
    DataCaption.clear();
    TitleCaption1 = FieldWords(kEventFields[0]) + ": " + std::to_string(LastGameID);
    TitleCaption2 = Said(kAfterBetsClose);
    mScreenshotCompeted = false;
    SavePlayerScreenToTmp();
    // The events stay queued here, so the picture at the end of the round can show the round's
    // events from the start; PrintScreen then drops them.
    AddGameEventsToTmp(false);
    SaveTmpToGameHistory(false);
    ScheduleSave(false, "TLastGames::DelayedSaveScreen, random()%4000", 4000);
}

void TLastGames::AfterCalculateWins()
{
    if (pClient == nullptr || pClient->mKioskMode)
        return;
    // When the bets-close handler has already run for this round, the id is unchanged and only the
    // slide number rises.
    UpdateIds();
    DataCaption.clear();
    TitleCaption1 = FieldWords(kEventFields[0]) + ": " + std::to_string(LastGameID);
    TitleCaption2 = Said(kAtGameFinish);
    PrintScreen();
    ScheduleSave(true, "TLastGames::DelayedSaveScreenIncremented, (random()%1000)", 1000);
}

void TLastGames::PrintScreen()
{
    SavePlayerScreenToTmp();
    // Set right after the capture, before the delayed saves can run on it. It follows mTmpTaken
    // because an idle capture returns early without taking a picture, and then there may be
    // nothing to mark as final.
    mTmpFinal = mTmpTaken;
    AddGameEventsToTmp(true);
    SaveTmpToGameHistory(true);
    mScreenshotCompeted = true;
}

void TLastGames::OnKioskTicketScreenshot(std::string, void* data, void*)
{
    if (data == nullptr)
        return;
    // The text has the form data;ticket;title. "50.00;1234;Paid" gives the data caption "50.00",
    // then "TicketID: 1234" and "Paid". Missing parts become empty, and further semicolons stay in
    // the last part.
    const std::string text = static_cast<const char*>(data);
    const size_t first = text.find(';');
    DataCaption = text.substr(0, first);
    const std::string rest = first == std::string::npos ? std::string() : text.substr(first + 1);
    const size_t second = rest.find(';');
    TitleCaption1 = "TicketID: " + rest.substr(0, second);
    TitleCaption2 = second == std::string::npos ? std::string() : rest.substr(second + 1);
    SavePlayerScreenToTmp();
    mTmpFinal = mTmpTaken;
    // A ticket picture carries no round counters, so chunks left from earlier are not written into
    // its PNG.
    mChunks.clear();
    ScheduleSave(true, "TLastGames::DelayedSaveScreenIncremented, (random()%500)", 500);
    mScreenshotCompeted = true;
}

// Draws the player screen into one texture, copies it into a second, full-size or shrunk to the
// upper left, and reads that into target. With hideAll false the help, screen saver and HID
// modules are drawn on top if visible. The caller must not hold ScreenshotMutex, which is taken
// here and is not recursive.
int TLastGames::CaptureScreen(SDL_Surface* target, bool scaled, bool hideAll)
{
    SDL_Renderer* renderer = pGUI != nullptr ? pGUI->GetRenderer() : nullptr;
    if (renderer == nullptr || target == nullptr)
        return -1;
    const int w = target->w, h = target->h;
    // The renderer is shared with normal drawing, so its target and draw colour are remembered
    // here and put back at the end.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    // The player screen is drawn into a layer of its own and read back from
    // it: the same way up on every SDL version, whatever the window shows.
    SDL_Texture* screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Created once with the size of the first target and then reused. This works because both
    // callers pass surfaces of mPictureW by mPictureH.
    if (mpScreenTexture == nullptr)
        mpScreenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (screen == nullptr || mpScreenTexture == nullptr) {
        if (screen != nullptr)
            SDL_DestroyTexture(screen);
        return -1;
    }
    // Asked for before the draw, since the request applies to the next one: the picture should
    // hold final values and not digits still rolling.
    TStyleOdoValueLabel::drawOdoLabelsWithFinalValuesOnNextDraw();
    TStyleOdoValueGlyphLabel::drawOdoLabelsWithFinalValuesOnNextDraw();
    SDL_SetRenderTarget(renderer, screen);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    pGUI->DrawPlayerScreen(hideAll);
    if (!hideAll) {
        for (const char* module : {"Help1", "ScreenSaver1", "HID1"}) {
            auto* component = dynamic_cast<TGuiComponent*>(pApp->GetModuleByName(module));
            if (component != nullptr && component->isVisible())
                component->draw();
        }
    }
    SDL_SetRenderTarget(renderer, mpScreenTexture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect destination = {0, 0, w, h};
    if (scaled)
        destination = {0, 0, w - kEventsWidth, h - kCaptionsHeight};
    SDL_RenderCopy(renderer, screen, nullptr, &destination);
    int result = -1;
    // SDL reads from the current render target, so this has to come before the old target is
    // restored. A failed read is repeated up to 11 times, 10 ms apart, with the lock released
    // during the pause.
    for (int attempt = 0; attempt < 11 && result != 0; ++attempt) {
        {
            std::lock_guard<std::mutex> lock(ScreenshotMutex);
            result = SDL_RenderReadPixels(renderer, nullptr, target->format->format, target->pixels, target->pitch);
        }
        if (result != 0) {
            std::printf("Error read pixel while saving player screent to last games photo!\n");
            SDL_Delay(10);
        }
    }
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_DestroyTexture(screen);
    return 0;
}

void TLastGames::BlitText(TTF_Font* font, const std::string& text, int bandTop)
{
    if (font == nullptr || text.empty() || mpsfcTmp == nullptr)
        return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr)
        return;
    const int area = mpsfcTmp->w - kEventsWidth;
    SDL_Rect at = {area / 2 - rendered->w / 2, bandTop + 14 - rendered->h / 2, rendered->w, rendered->h};
    std::lock_guard<std::mutex> lock(ScreenshotMutex);
    SDL_BlitSurface(rendered, nullptr, mpsfcTmp, &at);
    SDL_FreeSurface(rendered);
}

// Starts a new picture: updates the idle counter, captures the screen and draws the captions. A
// return of 0 does not prove that a picture was taken, as the idle path returns it too; mTmpTaken
// tells.
int TLastGames::SavePlayerScreenToTmp()
{
    if (!TTF_WasInit()) {
        logman::WriteLog(4, 0, "LastGames: TTF was not init.");
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(ScreenshotMutex);
        if (mpsfcTmp != nullptr)
            SDL_FillRect(mpsfcTmp, nullptr, SDL_MapRGBA(mpsfcTmp->format, 0, 0, 0, 255));
    }
    // Credit or balance left on the machine counts as a player even if nobody is reported present.
    bool present = pClient->mKioskMode || pClient->IsPlayerPresent();
    TBalanceManager* balance = pClient->BalanceManager();
    if (!present && balance != nullptr)
        present = balance->GetBettableCredit().Total() > 0 || balance->GetBalance().Total() > 0;
    if (present)
        tmpPlayerIdleCounter = 0;
    else
        ++tmpPlayerIdleCounter;
    if (!ForceGameHistoryImageInCurrentGame && Idle()) {
        // Raised once per departure. With a limit of 2, absent captures 1 and 2 are still taken;
        // the third makes the counter 3, and 3 - 1 equals the limit. The counter is then set to 4,
        // so later captures move it to 5 and do not match.
        if (tmpPlayerIdleCounter - 1 == GamesCountWhenPlayerIdle)
            pApp->GenerateAction("OnPlayerGone", nullptr, ACTION_ANY);
        tmpPlayerIdleCounter = GamesCountWhenPlayerIdle + 2;
        // Events of unplayed rounds are thrown away, so they neither pile up nor appear in the
        // next player's picture.
        while (pClient->PopGameEvent()) {
        }
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(ScreenshotMutex);
        if (mpsfcTmp == nullptr) {
            mpsfcTmp = SDL_CreateRGBSurfaceWithFormat(0, mPictureW, mPictureH, 32, SDL_PIXELFORMAT_ARGB8888);
            if (mpsfcTmp == nullptr)
                return -1;
            SDL_FillRect(mpsfcTmp, nullptr, SDL_MapRGBA(mpsfcTmp->format, 0, 0, 0, 255));
        }
    }
    CaptureScreen(mpsfcTmp, true, true);
    mTmpTaken = true;
    mTmpFinal = false;
    const int h = mpsfcTmp->h;
    BlitText(mDataFont, DataCaption, h - 180);
    BlitText(mLabelFont2,
             TitleCaption1 + "        " + FieldWords(kEventFields[1]) + ": " + MyUtils::GetCurrentTimeStampString() +
                 "        " + TitleCaption2,
             h - kCaptionsHeight);
    return 0;
}

// Turns one event into its display line and reports its phase. With the built-in words
// "BetsOpen:Balance: 100" gives the phase "PLACE YOUR BETS" and the line "  Balance: 100".
std::string TLastGames::EventLine(const std::string& description, std::string& phase)
{
    const size_t colon = description.find(':');
    const EventWords* heading =
        colon == std::string::npos ? nullptr : Named(kEventPhases, std::size(kEventPhases), description.substr(0, colon));
    if (heading == nullptr) {
        phase.clear();
        return description;
    }
    phase = Said(*heading);
    std::string rest = description.substr(colon + 1);
    while (!rest.empty() && rest[0] == ' ')
        rest.erase(0, 1);
    // "Field: value", or "ERROR:text".
    const size_t end = rest.find(':');
    const EventWords* field =
        end == std::string::npos ? nullptr : Named(kEventFields, std::size(kEventFields), rest.substr(0, end));
    // An unknown field, or text with no second colon, keeps its own words and is just indented
    // under the phase.
    if (field == nullptr)
        return "  " + rest;
    std::string value = rest.substr(end + 1);
    while (!value.empty() && value[0] == ' ')
        value.erase(0, 1);
    return "  " + FieldWords(*field) + ": " + value;
}

// Writes the event column into the composed picture and records each line in mEventLines. It has
// to follow SavePlayerScreenToTmp, which updates the idle state and creates the surface tested
// here.
int TLastGames::AddGameEventsToTmp(bool dropOldEvents)
{
    if (Idle() || mpsfcTmp == nullptr || mGameEventsFont == nullptr)
        return -1;
    const int w = mpsfcTmp->w, h = mpsfcTmp->h;
    const size_t queued = pClient->CountGameEvents();
    // Rows are 13 pixels high. At a height of 768, 59 events need 767 pixels and keep their blank
    // rows; 60 need 780, so blank events are skipped to leave room for text.
    const bool skipEmpty = static_cast<int>(queued) * 13 > h;
    int line = 1;
    {
        std::lock_guard<std::mutex> lock(ScreenshotMutex);
        mEventLines.clear();
    }
    auto drawLine = [&](const std::string& text, SDL_Color colour) {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(mGameEventsFont, text.c_str(), colour);
        if (rendered == nullptr)
            return;
        // Five pixels inside the column, which begins at w - 300. The lambda reads line by
        // reference, so the callers move the row on themselves.
        SDL_Rect at = {w - 295, 13 * line + 3, rendered->w, rendered->h};
        std::lock_guard<std::mutex> lock(ScreenshotMutex);
        SDL_BlitSurface(rendered, nullptr, mpsfcTmp, &at);
        SDL_FreeSurface(rendered);
        // SDL_BlitSurface stores the clipped rectangle back into at, so the recorded place is what
        // was really drawn, not the full size of the text.
        mEventLines.push_back({text, at});
    };
    drawLine(MyUtils::ToUppercase(Said(kEventsTitle)) + ":", SDL_Color{255, 255, 255, 255});
    // Row 2 stays empty between the title and the first event.
    line = 3;
    std::string shownPhase;
    for (size_t i = 0; i < queued && 13 * line < h; ++i) {
        auto event = pClient->GetGameEvent(i);
        if (!event)
            break;
        if (event->Description.empty()) {
            // A blank event ends the group: the next event gets its heading again even if its
            // phase is the same.
            shownPhase.clear();
            if (skipEmpty)
                continue;
        } else {
            std::string phase;
            const std::string text = EventLine(event->Description, phase);
            // A phase's heading once over its lines.
            if (!phase.empty() && phase != shownPhase) {
                drawLine(phase, SDL_Color{255, 255, 255, 255});
                ++line;
            }
            // Also stored when empty, so after an event of unknown phase the heading is shown
            // anew.
            shownPhase = phase;
            drawLine(text, EventColour(event->UserID));
        }
        ++line;
    }
    if (dropOldEvents)
        while (pClient->PopGameEvent()) {
        }
    return 0;
}

std::vector<TLastGames::EventText> TLastGames::EventLines()
{
    // Returns a copy made under the lock, so the caller can read it while a later capture rebuilds
    // the list.
    std::lock_guard<std::mutex> lock(ScreenshotMutex);
    return mEventLines;
}

std::string TLastGames::Money(int64_t credits) const
{
    return MyUtils::currency2string(pClient->CreditToMoney(credits)) + ParamText("BILL_CURRENCY");
}

// Fills the text chunks for the PNG and writes no file itself; SaveGameHistory copies them into
// the job. The sums are differences from the last final picture: with a counter of 1000 and a
// baseline of 800, the pay-in shown is that of 200 credits.
int TLastGames::SaveTmpToGameHistory(bool incrementSaveIndex)
{
    if (Idle())
        return 0;
    std::lock_guard<std::mutex> lock(ScreenshotMutex);
    mChunks.clear();
    const int64_t in = pCounterSystem->GetCounter(51);
    const int64_t out = pCounterSystem->GetCounter(52);
    // A negative balance stands for one that is not available.
    auto orNA = [&](int64_t credits) { return credits < 0 ? std::string("N/A") : Money(credits); };
    mChunks.emplace_back("GAME COUNTERS:", "");
    mChunks.emplace_back("Game ID", std::to_string(LastGameID));
    mChunks.emplace_back("Payin Total", Money(in - mLastIn));
    mChunks.emplace_back("Payout Total", Money(out - mLastOut));
    mChunks.emplace_back("Bets Open Balance", orNA(pClient->mlLastBetsOpenBalanceCredits));
    mChunks.emplace_back("Table Bet Value", Money(pClient->mlLastGameBetValueCredits));
    mChunks.emplace_back("Bets Close Balance", orNA(pClient->mlLastBetsCloseBalanceCredits));
    mChunks.emplace_back("Table Win Value", Money(pClient->mlLastGameWinValueCredits));
    mChunks.emplace_back("Finished Balance", orNA(pClient->mlLastGameFinishedBalanceCredits));
    // The baselines move only with the final picture, so the picture at bets close does not take
    // amounts away from the round's total.
    if (incrementSaveIndex) {
        mLastIn = in;
        mLastOut = out;
    }
    return 0;
}

void TLastGames::DelayedSaveScreen()
{
    SaveGameHistory(false);
}

void TLastGames::DelayedSaveScreenIncremented()
{
    SaveGameHistory(true);
}

void TLastGames::SaveGameHistory(bool incrementSaveIndex)
{
    if (ParamInt("DEMO", 0) != 0 || Idle() || mpsfcTmp == nullptr)
        return;
    // Nothing new to save (the picture went with an earlier save), or the
    // round's final picture, which only the final save may write.
    if (!mTmpTaken || (mTmpFinal && !incrementSaveIndex))
        return;
    // The stored index moves only on a final save, so both saves of a round use the same slot and
    // the final picture replaces the earlier one. With 4000 slots, 3999 is followed by 4000 % 4000
    // = 0. A stored -5 would give -4, which is raised to 0.
    const int64_t last = ParamInt("LAST_G_SAVE_IX", 0);
    int n = static_cast<int>((last + 1) % NumOfGames);
    if (n < 0)
        n = 0;
    if (incrementSaveIndex) {
        pApp->SetParam("LAST_G_SAVE_IX", std::to_string(n), PARAM_MINE, "", "", true);
        ForceGameHistoryImageInCurrentGame = false;
    }
    {
        // Cleared before the writer starts, so LastSavedFile does not return the previous
        // picture's path while this one is being written.
        std::lock_guard<std::mutex> lock(gSavedMutex);
        SaveFilename.clear();
    }
    auto* job = new WorkerData();
    job->filename = OldGamesDir + "/" + std::to_string(n) + ".png";
    job->lastGameID = LastGameID;
    job->numOfGames = NumOfGames;
    job->oldGames = OldGamesDir;
    job->saveidx = n;
    job->ingameslidecnt = InGameSlideCounter;
    job->sendEvent = incrementSaveIndex;
    {
        // The writer keeps its own copy: the next capture never races it.
        std::lock_guard<std::mutex> lock(ScreenshotMutex);
        job->picture = SDL_DuplicateSurface(mpsfcTmp);
        job->chunks = mChunks;
        // The surface is blackened under the same lock as the copy. Clearing mTmpTaken below then
        // keeps a later timer from saving this empty picture.
        SDL_FillRect(mpsfcTmp, nullptr, SDL_MapRGBA(mpsfcTmp->format, 0, 0, 0, 255));
    }
    mTmpTaken = false;
    mTmpFinal = false;
    job->writers = &mWriters;
    logman::WriteLog(0, 0, "Saving image to file %s", job->filename.c_str());
    // Counted before the thread exists; otherwise WaitForWriters could see zero while a writer is
    // about to start.
    ++mWriters;
    std::thread(&TLastGames::WorkerSaveScreenshot, job).detach();
}

// Runs on the detached thread with the job as its data: writes the PNG, renews the links, removes
// outdated ones and reports a final picture.
void TLastGames::WorkerSaveScreenshot(WorkerData* job)
{
    std::vector<png_text> texts(job->chunks.size());
    for (size_t i = 0; i < job->chunks.size(); ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        // The PNG entries borrow their pointers from the job's strings, so the chunks must stay
        // unchanged until SavePNG returns.
        texts[i].key = const_cast<char*>(job->chunks[i].first.c_str());
        texts[i].text = const_cast<char*>(job->chunks[i].second.c_str());
    }
    const int result = TAppGuiModule::SavePNG(job->picture, job->filename.c_str(), texts.empty() ? nullptr : texts.data(),
                                              static_cast<int>(texts.size()));
    if (result != 0) {
        logman::WriteLog(5, 0, "Error saving history image(%s)(result=%d)!", job->filename.c_str(), result);
    } else {
        std::lock_guard<std::mutex> lock(gSavedMutex);
        SaveFilename = job->filename;
    }
    const fs::path games(job->oldGames);
    const std::string n = std::to_string(job->saveidx);
    const std::string game = std::to_string(job->lastGameID);
    // Link targets are resolved from the folder that holds the link, hence the step up in both.
    // For round 5000 in slot 12, byGID/G5000_1.png points to ./../12.png.
    Link(fs::path("./../cylinder_shoots") / ("game_" + game + "_1.png"), games / ("cyl_shoot_" + n + ".png"));
    Link(fs::path("./..") / (n + ".png"), games / "byGID" / ("G" + game + "_" + std::to_string(job->ingameslidecnt) + ".png"));
    // The test keeps the unsigned subtraction from wrapping. With 4000 slots, round 5000 removes
    // the links starting with "G1000_"; the underscore keeps those of round 10001 out of the
    // match.
    if (job->lastGameID > static_cast<uint64_t>(job->numOfGames)) {
        // The links of the round that many games back.
        const std::string old = "G" + std::to_string(job->lastGameID - job->numOfGames) + "_";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(games / "byGID", error)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, old.size(), old) == 0 && entry.path().extension() == ".png")
                fs::remove(entry.path(), error);
        }
    }
    // Sent for the final picture alone. The static text is replaced only under textMutex, which is
    // held until GenerateAction returns; LastSavedFile takes gSavedMutex inside it, so code
    // holding gSavedMutex must not wait for textMutex.
    if (job->sendEvent && pApp != nullptr) {
        // The action's data is the raiser's to keep: a copy that lives on.
        static std::mutex textMutex;
        static std::string lastText;
        std::lock_guard<std::mutex> lock(textMutex);
        lastText = LastSavedFile();
        pApp->GenerateAction("OnScreenshotGame", const_cast<char*>(lastText.c_str()), ACTION_ANY);
    }
    SDL_FreeSurface(job->picture);
    // The counter's address is taken out before the job is deleted. The decrement must remain the
    // last step, because the component may be destroyed as soon as the count reaches zero.
    std::atomic<int>* writers = job->writers;
    delete job;
    --*writers;
}

void TLastGames::RequestScreenshot()
{
    // exchange returns the previous value, so one request passes and the others return until the
    // deferred call has run. The flag is cleared once the picture is taken and its writer started,
    // not when the file is finished.
    if (pApp == nullptr || mScreenshotPending.exchange(true))
        return;
    // Drawing belongs to the draw thread: a picture drawn from the event
    // loop met the draw thread inside the graphics driver.
    pApp->DeferToDraw(mLife.Guard([this]() {
        SaveScreenshot();
        mScreenshotPending = false;
    }));
}

std::string TLastGames::SaveScreenshot()
{
    // Taken into its own picture, which the writer then owns.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, mPictureW, mPictureH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr)
        return std::string();
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 255));
    if (pGUI != nullptr)
        pGUI->Poll();
    CaptureScreen(picture, false, false);
    // The number restarts at 0 with each Load, so names from an earlier run are used again.
    const std::string file = OldGamesDir + "/screenshoot" + std::to_string(tmpIndex) + ".png";
    ++tmpIndex;
    logman::WriteLog(0, 0, "Saving screenshot to file %s", file.c_str());
    // The file is written beside the draw thread, which goes on drawing.
    ++mWriters;
    // The thread gets the surface, the name and the counter's address, not the component itself.
    // The returned name can therefore reach the caller before the file is complete.
    std::thread([picture, file, writers = &mWriters]() {
        if (TAppGuiModule::SavePNG(picture, file.c_str(), nullptr, 0) != 0)
            logman::WriteLog(5, 0, "Error saving history image(%s)!", file.c_str());
        SDL_FreeSurface(picture);
        --*writers;
    }).detach();
    return file;
}

int TLastGames::Ioctl(unsigned int id, unsigned long param)
{
    // param carries the address of an SDL_Event. The result is 1 for an F6 key press, even if a
    // screenshot is already pending, and 0 for anything else.
    if (id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    const SDL_Event& event = *reinterpret_cast<const SDL_Event*>(param);
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F6)
        return 0;
    RequestScreenshot();
    return 1;
}
