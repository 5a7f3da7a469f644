#pragma once
// The game-history pictures "LastGames1": in every round the player screen
// is photographed when the bets close (a round with bets) and when the wins
// are calculated, shrunk into a frame with the round's captions and game
// events, and saved with the round's counters as PNG text chunks in a ring
// of numbered files in the games folder, with links by game id. The round
// waits for its round-end picture to be taken (not written). F6 saves a
// plain screenshot. Folders and links are made with filesystem calls.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "TAppModule.h"
#include "TGuiComponent.h"
#include "TLifeToken.h"

class TSystemGUI;
class TRouletteClient;
class TCounterSystem;
class TVideoControl2;

class TLastGames : public tavik_sdl2::TGuiComponent, public tavik_sdl2::TAppModule {
public:
    TLastGames(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name);
    ~TLastGames() override;

    int Load(void* initData) override;
    int Unload() override;
    // It draws nothing of its own on screen: what the base draws, the base folds.
    bool MarksItsChanges() const override { return true; }
    int Ioctl(unsigned int id, unsigned long param) override;
    void OnShow();
    void OnHide();

    bool IsScreenSnapshotCompleted() const { return mScreenshotCompeted; }
    void SetCamera(TVideoControl2* camera) { mpCamera = camera; }
    TVideoControl2* Camera() const { return mpCamera; }

    // Handlers.
    void OnHistoryImageForce();
    void OnBetsClose();
    void AfterCalculateWins();
    void OnKioskTicketScreenshot(std::string name, void* data, void* user);

    void PrintScreen();
    int SavePlayerScreenToTmp();
    int AddGameEventsToTmp(bool dropOldEvents);
    int SaveTmpToGameHistory(bool incrementSaveIndex);
    void SaveGameHistory(bool incrementSaveIndex);
    void DelayedSaveScreen();
    void DelayedSaveScreenIncremented();
    // The F6 key asks for a screenshot; the draw thread takes it, one at a
    // time (a key held down or pressed again meanwhile asks for nothing more).
    void RequestScreenshot();
    bool ScreenshotPending() const { return mScreenshotPending; }
    // The F6 screenshot, on the draw thread; its file name, written by a
    // writer thread of its own.
    std::string SaveScreenshot();

    // Waits until every writer has finished (tests, unload).
    void WaitForWriters();
    // The path of the last picture written, empty after a failed write.
    static std::string LastSavedFile();
    const std::vector<std::pair<std::string, std::string>>& TextChunks() const { return mChunks; }
    SDL_Surface* Composed() const { return mpsfcTmp; }
    // The lines of the events column last written into the picture, and
    // where (the picture's pixels).
    struct EventText {
        std::string text;
        SDL_Rect at;
    };
    std::vector<EventText> EventLines();
    int IdleCounter() const { return tmpPlayerIdleCounter; }

private:
    struct WorkerData;
    // An event of the round as its line reads (the field's words and value
    // in the player's language, indented under its phase); `phase` the
    // phase's heading, empty for an event of no known phase.
    static std::string EventLine(const std::string& description, std::string& phase);

    static void WorkerSaveScreenshot(WorkerData* job);
    void UpdateIds();
    bool Idle() const { return tmpPlayerIdleCounter > GamesCountWhenPlayerIdle; }
    void ScheduleSave(bool incremented, const char* name, uint32_t maxDelay);
    int CaptureScreen(SDL_Surface* target, bool scaled, bool hideAll);
    void BlitText(TTF_Font* font, const std::string& text, int bandTop);
    std::string Money(int64_t credits) const;

    bool ForceGameHistoryImageInCurrentGame = false;
    SDL_Surface* mpsfcTmp = nullptr;
    // The picture in mpsfcTmp is not saved yet; it is the round's final one.
    // A save runs after a random delay, so the round's earlier save can come
    // after its final picture was taken: that one is left to the final save.
    bool mTmpTaken = false;
    bool mTmpFinal = false;
    // The size of the pictures taken: the screen's.
    int mPictureW = 0;
    int mPictureH = 0;
    std::mutex ScreenshotMutex;
    TSystemGUI* pGUI = nullptr;
    TRouletteClient* pClient = nullptr;
    TVideoControl2* mpCamera = nullptr;
    TCounterSystem* pCounterSystem = nullptr;
    SDL_Texture* mpScreenTexture = nullptr;
    TTF_Font* mDataFont = nullptr;
    TTF_Font* mLabelFont2 = nullptr;
    TTF_Font* mGameEventsFont = nullptr;
    std::string OldGamesDir;
    int NumOfGames = 4000;
    std::string TitleCaption1, TitleCaption2, DataCaption;
    std::atomic<bool> mScreenshotCompeted{false};
    int GamesCountWhenPlayerIdle = 2;
    int tmpPlayerIdleCounter = 4;
    std::vector<std::pair<std::string, std::string>> mChunks;
    std::vector<EventText> mEventLines;
    int tmpIndex = 0;
    uint64_t LastGameID = ~0ull;
    int16_t InGameSlideCounter = 0;
    int64_t mLastIn = 0;
    int64_t mLastOut = 0;
    std::atomic<int> mWriters{0};
    std::atomic<bool> mScreenshotPending{false};
    tavik_sdl2::TLifeToken mLife;
};
