#pragma once
// A small library of drop-down text consoles drawn into SDL surfaces: an
// output history with scrollback, an editable command line with a command
// history, a blinking cursor, keyboard handling and fixed-width bitmap-font
// text. The caller gives each console an output surface, draws the console
// into it once per frame and makes a texture of it. At most one console is
// the top-most: it alone takes the keyboard and draws its command line.
// No locks: every call comes from one thread at a time.
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

constexpr int CON_CHARS_PER_LINE = 128;

enum ConsoleState { CON_CLOSED = 0, CON_CLOSING = 1, CON_OPENING = 2, CON_OPEN = 3 };

struct ConsoleInformation;
using ConsoleExecuteFunction = std::function<void(ConsoleInformation*, const std::string&)>;
// Returns the completed text, or false for none.
using ConsoleTabFunction = std::function<bool(const std::string&, std::string&)>;

struct ConsoleInformation {
    int Visible = CON_CLOSED;
    int RaiseOffset = 0;
    int HideKey = SDLK_ESCAPE;
    std::vector<std::string> ConsoleLines; // index 0 the newest
    std::vector<std::string> CommandLines; // index 0 the newest
    int TotalConsoleLines = 0;
    int ConsoleScrollBack = 0;
    int TotalCommands = 0;
    int FontNumber = -1;
    int LineBuffer = 0;
    int VChars = 0;
    std::string Prompt = "]";
    std::string Command;
    std::string RCommand;
    std::string LCommand;
    std::string VCommand;
    int CursorPos = 0;
    int Offset = 0;
    int InsMode = 1;
    SDL_Surface* ConsoleSurface = nullptr;
    SDL_Surface* OutputScreen = nullptr;
    SDL_Surface* InputBackground = nullptr;
    int DispX = 0;
    int DispY = 0;
    int Width = 0;
    int Height = 0;
    Uint8 ConsoleAlpha = 255;
    int CommandScrollBack = 0;
    ConsoleExecuteFunction CmdFunction;
    ConsoleTabFunction TabFunction;
    int FontHeight = 0;
    int FontWidth = 0;
};

// ---- consoles
ConsoleInformation* CON_Init(const std::string& fontFile, SDL_Surface* outputScreen, int lines, SDL_Rect rect);
void CON_Destroy(ConsoleInformation* console);
// Null when the event was used, else the event.
SDL_Event* CON_Events(SDL_Event* event);
void CON_DrawConsole(ConsoleInformation* console);
void CON_UpdateConsole(ConsoleInformation* console);
// The text as it stands (no format directives), cut to 126 characters and
// broken into lines of the console's width.
void CON_Out(ConsoleInformation* console, const std::string& text);
void CON_Show(ConsoleInformation* console);
void CON_Hide(ConsoleInformation* console);
int CON_isVisible(const ConsoleInformation* console);
void CON_Topmost(ConsoleInformation* console);
ConsoleInformation* CON_GetTopmost();
void CON_SetPrompt(ConsoleInformation* console, const std::string& prompt);
void CON_Alpha(ConsoleInformation* console, unsigned char alpha);
void CON_SetExecuteFunction(ConsoleInformation* console, ConsoleExecuteFunction function);
void CON_SetTabCompletion(ConsoleInformation* console, ConsoleTabFunction function);
void CON_Execute(ConsoleInformation* console, const std::string& command);
void CON_TabCompletion(ConsoleInformation* console);

// ---- bitmap-font text
constexpr int TRANS_FONT = 1;
int DT_LoadFont(const std::string& fileName, int flags);
void DT_DrawText(const std::string& text, SDL_Surface* surface, int fontNumber, int x, int y);
int DT_FontHeight(int fontNumber);
int DT_FontWidth(int fontNumber);
// The font's glyph strip, or null.
SDL_Surface* DT_FontSurface(int fontNumber);
// Frees a font; its number is not given again.
void DT_DestroyFont(int fontNumber);
