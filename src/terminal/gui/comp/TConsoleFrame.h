#pragma once
// A read-only text console shown in a container's place: lines written to
// it scroll up, the newest at the bottom, the last 100 kept. Lines are
// written and drawn on the logic and draw threads under the draw mutex.
// Its pictures are made when it is first opened, written to or drawn: a
// page never opened costs nothing at the start.
#include <string>

#include "terminal/gui/comp/TStyleContainer.h"

struct ConsoleInformation;
struct SDL_Surface;

class TConsoleFrame : public TStyleContainer {
public:
    static constexpr int LINES = 100;

    // Without its font file (or a surface) the frame shows nothing and
    // takes lines without keeping them.
    TConsoleFrame(gcn::Container* parent, int x, int y, int w, int h);
    ~TConsoleFrame() override;
    TConsoleFrame(const TConsoleFrame&) = delete;
    TConsoleFrame& operator=(const TConsoleFrame&) = delete;

    void draw(gcn::Graphics* graphics) override;

    // Plain text: a '%' in it is shown as it comes.
    void Write(const std::string& text);
    void Open();
    void Close();
    // Null before the first Open, Write or draw.
    const ConsoleInformation* Console() const { return pConsole; }

private:
    // Makes the console once; false without it.
    bool Made();

    bool mTried = false;
    ConsoleInformation* pConsole = nullptr;
    SDL_Surface* pOutputSurface = nullptr;
};
