#pragma once
// The service console "GUIConsole1": a text console that drops down over
// the top of the screen, echoes the log while it is open, reads and sets
// parameters and switches the SAS traffic log. It opens only for an
// operator key with the service right, and closes when that key goes.
// Settings that carry shell lines, paths or credentials cannot be set from
// it, and credentials and long ticket or validation numbers are never shown
// in clear.
#include <SDL2/SDL.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "TAppModule.h"
#include "TGuiComponent.h"
#include "ConsoleText.h"

class TSASModuleIF;

class TConsole : public tavik_sdl2::TGuiComponent, public tavik_sdl2::TAppModule {
public:
    // The operator right the console asks for (the service right).
    static constexpr int16_t CONSOLE_RIGHT = 23;

    // What the console needs of the station, handed in by the application.
    struct TStationPorts {
        // Whether an operator key with the right is in now.
        std::function<bool(int16_t right)> KeyGrants;
        // The casino link whose traffic log the console switches; null
        // while there is none.
        std::function<TSASModuleIF*()> CasinoLink;
    } Station;

    TConsole(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name);
    ~TConsole() override;

    int Load(void* initData) override;
    int Unload() override;
    int Poll() override { return 0; }
    int Ioctl(unsigned int id, unsigned long param) override;
    void draw() override;
    bool MarksItsChanges() const override { return false; }
    void onShow() override;
    void onHide() override;

    // Shows the console when an operator key with the right is in; false
    // (and a log line) otherwise.
    bool OpenConsole();
    // Opens a hidden console, hides a shown one.
    bool ToggleVisible();
    void WriteToConsole(const std::string& text);
    // Whether the log is echoed: the console is shown. Read from any thread.
    bool Echoing() const { return mEchoing.load(); }
    void ExecuteCommand(const std::string& command);
    void ConsoleCommandHandler(ConsoleInformation* console, const std::string& command);
    // Name and value of "word NAME=VALUE"; 0 when a field was collected.
    static int ParseMessage(const std::string& text, std::string& name, std::string& value);
    // Whether the console may not set the setting, or may not show its value.
    static bool IsProtectedSetting(const std::string& name);
    static bool IsSecretSetting(const std::string& name);
    // The text with long ticket and validation numbers and key codes masked.
    static std::string MaskSecrets(const std::string& text);
    // Whether an operator key with the console's right is in.
    bool OperatorAllowed() const;

    // The console "GUIConsole1" of the application, when there is one.
    static TConsole* Instance();
    static bool Toggle();
    static void HideIfVisible();

    ConsoleInformation* Console() const { return pConsole.load(); }

private:
    // Makes the console's pictures and lines once, whichever thread asks
    // first; false when it cannot.
    bool Build();
    void ClearOutput();

    // Set once by Build, read by the draw thread without the build's lock.
    std::atomic<ConsoleInformation*> pConsole{nullptr};
    std::mutex mBuildLock;
    bool bIsResizing = false;
    int ResizeStartOffset = 0;
    int mWidth;
    int mHeight;
    SDL_Surface* pOutputSurface = nullptr;
    SDL_Texture* pResizeTexture = nullptr;
    bool bResizeLoaded = false;
    SDL_Rect pConsoleRect = {0, 0, 0, 435};
    std::atomic<bool> mEchoing{false};
};
