#include "ConsoleText.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>

#include "Ticks.h"

namespace {

constexpr size_t kMaxCommand = 127;
constexpr size_t kMaxOutput = 126;

struct BitFont {
    SDL_Surface* FontSurface = nullptr;
    int CharWidth = 0;
    int CharHeight = 0;
    int FontNumber = 0;
};

std::vector<BitFont> BitFonts;
ConsoleInformation* Topmost = nullptr;
// The cursor's blink state, shared by all consoles.
uint32_t NextBlinkTime = 0;
int LastCursorPos = 0;
bool Blink = false;

void Error(const char* function, const char* text)
{
    std::fprintf(stderr, "ERROR in %s:%s(): %s\n", "ConsoleText.cpp", function, text);
}

BitFont* FindFont(int number)
{
    for (BitFont& font : BitFonts)
        if (font.FontNumber == number && font.FontSurface != nullptr)
            return &font;
    return nullptr;
}

// On a deep output screen the font's background colour is its first pixel.
void SetFontTransparency(ConsoleInformation* console)
{
    BitFont* font = FindFont(console->FontNumber);
    if (font == nullptr || console->OutputScreen == nullptr || console->OutputScreen->format->BytesPerPixel <= 2)
        return;
    SDL_Surface* s = font->FontSurface;
    if (SDL_LockSurface(s) != 0)
        return;
    Uint32 first = 0;
    std::memcpy(&first, s->pixels, s->format->BytesPerPixel < 4 ? s->format->BytesPerPixel : 4);
    SDL_UnlockSurface(s);
    SDL_SetColorKey(s, SDL_TRUE, first);
}

void FillBlack(SDL_Surface* surface, Uint8 alpha)
{
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, alpha));
}

void Rebuild(ConsoleInformation* c)
{
    c->Command = (c->LCommand + c->RCommand).substr(0, kMaxCommand);
}

void NewLine(std::vector<std::string>& lines, int& total, int buffer)
{
    if (lines.empty())
        return;
    std::rotate(lines.rbegin(), lines.rbegin() + 1, lines.rend());
    lines[0].clear();
    if (total < buffer - 1)
        ++total;
}

void NewLineConsole(ConsoleInformation* c)
{
    NewLine(c->ConsoleLines, c->TotalConsoleLines, c->LineBuffer);
    if (c->ConsoleScrollBack > 0 && c->ConsoleScrollBack < c->LineBuffer - 1)
        ++c->ConsoleScrollBack;
}

void Clear(ConsoleInformation* c)
{
    c->CursorPos = 0;
    c->Offset = 0;
    c->Command.clear();
    c->LCommand.clear();
    c->RCommand.clear();
    c->VCommand.clear();
}

void CursorLeft(ConsoleInformation* c)
{
    if (c->CursorPos <= 0 || c->LCommand.empty())
        return;
    c->RCommand.insert(c->RCommand.begin(), c->LCommand.back());
    c->LCommand.pop_back();
    --c->CursorPos;
    if (c->Offset > 0)
        --c->Offset;
}

void CursorRight(ConsoleInformation* c)
{
    if (c->RCommand.empty())
        return;
    c->LCommand.push_back(c->RCommand.front());
    c->RCommand.erase(c->RCommand.begin());
    ++c->CursorPos;
}

void CursorHome(ConsoleInformation* c)
{
    c->RCommand = c->LCommand + c->RCommand;
    c->LCommand.clear();
    c->CursorPos = 0;
}

void CursorEnd(ConsoleInformation* c)
{
    c->LCommand += c->RCommand;
    c->RCommand.clear();
    c->CursorPos = static_cast<int>(c->LCommand.size());
}

void CursorDel(ConsoleInformation* c)
{
    if (!c->RCommand.empty())
        c->RCommand.erase(c->RCommand.begin());
    Rebuild(c);
}

void CursorBackspace(ConsoleInformation* c)
{
    if (c->CursorPos <= 0 || c->LCommand.empty())
        return;
    c->LCommand.pop_back();
    --c->CursorPos;
    if (c->Offset > 0)
        --c->Offset;
    Rebuild(c);
}

// The character a key gives with its modifiers; 0 for none.
char KeyCharacter(SDL_Keycode key, Uint16 mod)
{
    if (key < 32 || key > 127)
        return 0;
    int code = key;
    if ((mod & (KMOD_SHIFT | KMOD_CAPS)) != 0) {
        if (code >= 'a' && code <= 'z')
            code -= 32;
        else if (code >= '1' && code <= '9')
            code -= 16;
        else {
            switch (code) {
            case '0': code = '='; break;
            case '\'': code = '?'; break;
            case '+': code = '*'; break;
            case '<': code = '>'; break;
            case ',': code = ';'; break;
            case '.': code = ':'; break;
            case '-': code = '_'; break;
            default: break;
            }
        }
    }
    if ((mod & KMOD_ALT) != 0) {
        switch (code) {
        case 'q': code = '\\'; break;
        case 'w': code = '|'; break;
        case 'f': code = '['; break;
        case 'g': code = ']'; break;
        case 'v': code = '@'; break;
        case 'b': code = '{'; break;
        case 'n': code = '}'; break;
        case '<': code = '|'; break;
        default: break;
        }
    }
    return static_cast<char>(code);
}

bool AddCharacter(ConsoleInformation* c, char character)
{
    if (character == 0 || c->Command.size() >= kMaxOutput)
        return false;
    c->LCommand.push_back(character);
    ++c->CursorPos;
    Rebuild(c);
    return true;
}

void CommandUp(ConsoleInformation* c)
{
    if (c->CommandScrollBack >= c->TotalCommands - 1)
        return;
    ++c->CommandScrollBack;
    c->LCommand = c->CommandLines[c->CommandScrollBack];
    c->RCommand.clear();
    c->CursorPos = static_cast<int>(c->LCommand.size());
    c->Offset = 0;
    Rebuild(c);
}

void CommandDown(ConsoleInformation* c)
{
    if (c->CommandScrollBack < 0)
        return;
    --c->CommandScrollBack;
    if (c->CommandScrollBack >= 0)
        c->LCommand = c->CommandLines[c->CommandScrollBack];
    c->RCommand.clear();
    c->CursorPos = static_cast<int>(c->LCommand.size());
    c->Offset = 0;
    Rebuild(c);
}

void DrawCommandLine(ConsoleInformation* c, bool withCursor)
{
    const int promptLength = static_cast<int>(c->Prompt.size());
    const int commandBuffer = c->VChars - promptLength - 1;
    if (c->Offset < c->CursorPos - commandBuffer)
        c->Offset = c->CursorPos - commandBuffer;
    if (c->CursorPos < c->Offset)
        c->Offset = c->CursorPos;
    const std::string shown = c->Offset < static_cast<int>(c->Command.size()) ? c->Command.substr(c->Offset) : "";
    c->VCommand = (c->Prompt + shown).substr(0, kMaxCommand);
    SetFontTransparency(c);
    SDL_Rect line = {0, c->Height - c->FontHeight, c->Width, c->FontHeight};
    SDL_BlitSurface(c->InputBackground, nullptr, c->ConsoleSurface, &line);
    DT_DrawText(c->VCommand, c->ConsoleSurface, c->FontNumber, 4, c->Height - c->FontHeight);
    if (!withCursor)
        return;
    const uint32_t now = tavik_sdl2::GetTicks();
    if (static_cast<int32_t>(now - NextBlinkTime) > 0) {
        NextBlinkTime = now + 500;
        Blink = !Blink;
    }
    if (LastCursorPos != c->CursorPos) {
        LastCursorPos = c->CursorPos;
        NextBlinkTime = now + 500;
        Blink = true;
    }
    if (Blink)
        DT_DrawText(c->InsMode ? "_" : "|", c->ConsoleSurface, c->FontNumber,
                    4 + c->FontWidth * (c->CursorPos + promptLength - c->Offset), c->Height - c->FontHeight);
}

} // namespace

// ---------------------------------------------------------------- consoles

ConsoleInformation* CON_Init(const std::string& fontFile, SDL_Surface* outputScreen, int lines, SDL_Rect rect)
{
    if (outputScreen == nullptr || lines < 2)
        return nullptr;
    auto c = std::make_unique<ConsoleInformation>();
    c->OutputScreen = outputScreen;
    c->CmdFunction = [](ConsoleInformation* console, const std::string& command) {
        CON_Out(console, "     No CommandFunction registered");
        CON_Out(console, "     use 'CON_SetExecuteFunction' to register one");
        CON_Out(console, " ");
        CON_Out(console, "Unknown Command \"" + command + "\"");
    };
    c->TabFunction = [](const std::string&, std::string&) {
        CON_Out(Topmost, "     No TabFunction registered");
        CON_Out(Topmost, "     use 'CON_SetTabCompletion' to register one");
        CON_Out(Topmost, " ");
        return false;
    };
    c->FontNumber = DT_LoadFont(fontFile, TRANS_FONT);
    if (c->FontNumber == -1) {
        std::fprintf(stderr, "ERROR in %s:%s(): Could not load the font \"%s\" for the console!\n",
                     "ConsoleText.cpp", "CON_Init", fontFile.c_str());
        return nullptr;
    }
    c->FontHeight = DT_FontHeight(c->FontNumber);
    c->FontWidth = DT_FontWidth(c->FontNumber);
    if (rect.w > outputScreen->w || rect.w < c->FontWidth * 32)
        rect.w = outputScreen->w;
    if (rect.h > outputScreen->h || rect.h < c->FontHeight)
        rect.h = outputScreen->h;
    if (rect.x < 0 || rect.x > outputScreen->w - rect.w)
        rect.x = 0;
    if (rect.y < 0 || rect.y > outputScreen->h - rect.h)
        rect.y = 0;
    c->DispX = rect.x;
    c->DispY = rect.y;
    c->Width = rect.w;
    c->Height = rect.h;
    c->ConsoleSurface = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, outputScreen->format->BitsPerPixel,
                                                       outputScreen->format->format);
    if (c->ConsoleSurface == nullptr) {
        Error("CON_Init", "Couldn't create the ConsoleSurface\n");
        return nullptr;
    }
    FillBlack(c->ConsoleSurface, c->ConsoleAlpha);
    c->InputBackground = SDL_CreateRGBSurfaceWithFormat(0, rect.w, c->FontHeight, outputScreen->format->BitsPerPixel,
                                                        outputScreen->format->format);
    if (c->InputBackground == nullptr) {
        SDL_FreeSurface(c->ConsoleSurface);
        Error("CON_Init", "Couldn't create the InputBackground\n");
        return nullptr;
    }
    FillBlack(c->InputBackground, 255);
    c->VChars = std::min((rect.w - 4) / std::max(c->FontWidth, 1), 127);
    c->LineBuffer = lines;
    c->ConsoleLines.assign(lines, std::string());
    c->CommandLines.assign(lines, std::string());
    CON_Out(c.get(), "Console initialised.");
    NewLineConsole(c.get());
    return c.release();
}

void CON_Destroy(ConsoleInformation* console)
{
    if (console == nullptr)
        return;
    // Only its own font: another console may still write with its own.
    DT_DestroyFont(console->FontNumber);
    if (Topmost == console)
        Topmost = nullptr;
    SDL_FreeSurface(console->ConsoleSurface);
    SDL_FreeSurface(console->InputBackground);
    delete console;
}

SDL_Event* CON_Events(SDL_Event* event)
{
    ConsoleInformation* c = Topmost;
    if (event == nullptr || c == nullptr || event->type != SDL_KEYDOWN || !CON_isVisible(c))
        return event;
    const SDL_Keycode key = event->key.keysym.sym;
    const Uint16 mod = event->key.keysym.mod;
    if ((mod & KMOD_CTRL) != 0) {
        switch (key) {
        case SDLK_a: CursorHome(c); break;
        case SDLK_c: Clear(c); break;
        case SDLK_e: CursorEnd(c); break;
        case SDLK_l:
            for (std::string& line : c->ConsoleLines)
                line.clear();
            CON_UpdateConsole(c);
            break;
        default: return event;
        }
        return nullptr;
    }
    if (key == c->HideKey) {
        CON_Hide(c);
        return nullptr;
    }
    switch (key) {
    case SDLK_BACKSPACE: CursorBackspace(c); break;
    case SDLK_TAB: CON_TabCompletion(c); break;
    case SDLK_RETURN:
        if (!c->Command.empty()) {
            NewLine(c->CommandLines, c->TotalCommands, c->LineBuffer);
            c->CommandLines[0] = c->Command;
            const std::string command = c->Command;
            CON_Out(c, c->Prompt + command);
            CON_Execute(c, command);
            Clear(c);
            c->CommandScrollBack = -1;
        }
        break;
    case SDLK_DELETE: CursorDel(c); break;
    case SDLK_INSERT: c->InsMode = 1 - c->InsMode; break;
    case SDLK_HOME:
        if ((mod & KMOD_SHIFT) != 0) {
            c->ConsoleScrollBack = c->LineBuffer - 1;
            CON_UpdateConsole(c);
        } else {
            CursorHome(c);
        }
        break;
    case SDLK_PAGEUP:
        c->ConsoleScrollBack = std::min(c->ConsoleScrollBack + 2, c->LineBuffer - 1);
        CON_UpdateConsole(c);
        break;
    case SDLK_END:
        if ((mod & KMOD_SHIFT) != 0) {
            c->ConsoleScrollBack = 0;
            CON_UpdateConsole(c);
        } else {
            CursorEnd(c);
        }
        break;
    case SDLK_PAGEDOWN:
        c->ConsoleScrollBack = std::max(c->ConsoleScrollBack - 2, 0);
        CON_UpdateConsole(c);
        break;
    case SDLK_RIGHT: CursorRight(c); break;
    case SDLK_LEFT: CursorLeft(c); break;
    case SDLK_UP: CommandUp(c); break;
    case SDLK_DOWN: CommandDown(c); break;
    default: {
        const char character = KeyCharacter(key, mod);
        if (c->InsMode) {
            AddCharacter(c, character);
        } else if (AddCharacter(c, character)) {
            CursorDel(c);
        }
        break;
    }
    }
    return nullptr;
}

void CON_UpdateConsole(ConsoleInformation* c)
{
    if (c == nullptr || !CON_isVisible(c))
        return;
    FillBlack(c->ConsoleSurface, c->ConsoleAlpha);
    SDL_SetSurfaceAlphaMod(c->ConsoleSurface, 255);
    SetFontTransparency(c);
    const int screenLines = c->Height / std::max(c->FontHeight, 1);
    for (int k = 0; k < screenLines - 1 && k < c->LineBuffer - c->ConsoleScrollBack; ++k) {
        const int y = (screenLines - k - 2) * c->FontHeight;
        if (k == 0 && c->ConsoleScrollBack > 0) {
            for (int i = 0; i <= c->VChars / 5; ++i)
                DT_DrawText("^", c->ConsoleSurface, c->FontNumber, 4 + c->FontWidth * 5 * i, y);
        } else {
            DT_DrawText(c->ConsoleLines[c->ConsoleScrollBack + k], c->ConsoleSurface, c->FontNumber, 4, y);
        }
    }
}

void CON_DrawConsole(ConsoleInformation* c)
{
    if (c == nullptr || c->Visible == CON_CLOSED)
        return;
    if (c->Visible == CON_CLOSING) {
        c->RaiseOffset -= 25;
        if (c->RaiseOffset <= 0) {
            c->RaiseOffset = 0;
            c->Visible = CON_CLOSED;
        }
    } else if (c->Visible == CON_OPENING) {
        c->RaiseOffset += 25;
        if (c->RaiseOffset >= c->Height) {
            c->RaiseOffset = c->Height;
            c->Visible = CON_OPEN;
        }
    }
    if (c == Topmost)
        DrawCommandLine(c, true);
    SDL_Rect source = {0, c->Height - c->RaiseOffset, c->Width, c->RaiseOffset};
    SDL_Rect destination = {c->DispX, c->DispY, c->Width, c->RaiseOffset};
    SDL_BlitSurface(c->ConsoleSurface, &source, c->OutputScreen, &destination);
}

void CON_Out(ConsoleInformation* c, const std::string& text)
{
    if (c == nullptr || c->ConsoleLines.empty())
        return;
    std::string rest = text.substr(0, kMaxOutput);
    const size_t width = static_cast<size_t>(std::max(c->VChars, 1));
    while (rest.size() > width) {
        NewLineConsole(c);
        c->ConsoleLines[0] = rest.substr(0, width);
        rest.erase(0, width);
    }
    NewLineConsole(c);
    c->ConsoleLines[0] = rest;
    CON_UpdateConsole(c);
}

void CON_Show(ConsoleInformation* c)
{
    if (c == nullptr)
        return;
    c->Visible = CON_OPENING;
    CON_UpdateConsole(c);
}

void CON_Hide(ConsoleInformation* c)
{
    if (c != nullptr)
        c->Visible = CON_CLOSING;
}

int CON_isVisible(const ConsoleInformation* c)
{
    return c != nullptr && (c->Visible == CON_OPENING || c->Visible == CON_OPEN) ? 1 : 0;
}

void CON_Topmost(ConsoleInformation* console)
{
    if (Topmost != nullptr)
        DrawCommandLine(Topmost, false);
    Topmost = console;
}

ConsoleInformation* CON_GetTopmost()
{
    return Topmost;
}

void CON_SetPrompt(ConsoleInformation* c, const std::string& prompt)
{
    if (c == nullptr)
        return;
    if (static_cast<int>(prompt.size()) < c->VChars)
        c->Prompt = prompt;
    else
        CON_Out(c, "prompt too long. (max. " + std::to_string(c->VChars - 1) + " chars)");
}

void CON_Alpha(ConsoleInformation* c, unsigned char alpha)
{
    if (c == nullptr)
        return;
    c->ConsoleAlpha = alpha;
    SDL_SetSurfaceAlphaMod(c->ConsoleSurface, alpha);
}

void CON_SetExecuteFunction(ConsoleInformation* c, ConsoleExecuteFunction function)
{
    if (c != nullptr)
        c->CmdFunction = std::move(function);
}

void CON_SetTabCompletion(ConsoleInformation* c, ConsoleTabFunction function)
{
    if (c != nullptr)
        c->TabFunction = std::move(function);
}

void CON_Execute(ConsoleInformation* c, const std::string& command)
{
    if (c != nullptr && c->CmdFunction)
        c->CmdFunction(c, command);
}

void CON_TabCompletion(ConsoleInformation* c)
{
    if (c == nullptr || !c->TabFunction)
        return;
    std::string answer;
    if (!c->TabFunction(c->LCommand, answer))
        return;
    c->LCommand = answer.substr(0, 125) + " ";
    c->CursorPos = static_cast<int>(c->LCommand.size());
    Rebuild(c);
}

// ---------------------------------------------------------------- text

int DT_LoadFont(const std::string& fileName, int flags)
{
    SDL_Surface* loaded = IMG_Load(fileName.c_str());
    if (loaded == nullptr) {
        std::fprintf(stderr, "ERROR in %s:%s(): Cannot load file ", "ConsoleText.cpp", "DT_LoadFont");
        std::printf("%s: %s\n", fileName.c_str(), SDL_GetError());
        return -1;
    }
    SDL_Surface* copy = SDL_ConvertSurface(loaded, loaded->format, 0);
    SDL_FreeSurface(loaded);
    if (copy == nullptr)
        return -1;
    BitFont font;
    font.FontSurface = copy;
    font.CharWidth = copy->w / 256;
    font.CharHeight = copy->h;
    font.FontNumber = static_cast<int>(BitFonts.size());
    if ((flags & TRANS_FONT) != 0)
        SDL_SetColorKey(copy, SDL_TRUE, SDL_MapRGB(copy->format, 255, 0, 255));
    BitFonts.push_back(font);
    return font.FontNumber;
}

void DT_DrawText(const std::string& text, SDL_Surface* surface, int fontNumber, int x, int y)
{
    BitFont* font = FindFont(fontNumber);
    if (font == nullptr || surface == nullptr || font->CharWidth <= 0 || x > surface->w || y > surface->h)
        return;
    const int fit = (surface->w - x) / font->CharWidth;
    const int count = std::min(static_cast<int>(text.size()), fit);
    for (int i = 0; i < count; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const int cell = byte < 128 ? byte : 0;
        SDL_Rect source = {cell * font->CharWidth, 0, font->CharWidth, font->CharHeight};
        SDL_Rect destination = {x + i * font->CharWidth, y, font->CharWidth, font->CharHeight};
        SDL_BlitSurface(font->FontSurface, &source, surface, &destination);
    }
}

int DT_FontHeight(int fontNumber)
{
    BitFont* font = FindFont(fontNumber);
    return font != nullptr ? font->CharHeight : 0;
}

int DT_FontWidth(int fontNumber)
{
    BitFont* font = FindFont(fontNumber);
    return font != nullptr ? font->CharWidth : 0;
}

SDL_Surface* DT_FontSurface(int fontNumber)
{
    BitFont* font = FindFont(fontNumber);
    return font != nullptr ? font->FontSurface : nullptr;
}

void DT_DestroyFont(int fontNumber)
{
    // The slot stays: a font's number is its place, for the fonts after it.
    if (BitFont* font = FindFont(fontNumber)) {
        SDL_FreeSurface(font->FontSurface);
        font->FontSurface = nullptr;
    }
}
