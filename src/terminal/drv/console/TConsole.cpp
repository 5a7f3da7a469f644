/*
 * Runs the on-screen service console: a text console that drops down over the GUI, opens only
 * while the operator's key grants the right, and reads or changes station parameters. Showing it
 * builds the console on first use; from then on draw renders it into one shared surface and copies
 * that to the screen each frame. Ioctl feeds it events and turns swipes on its handle into a new
 * height, and typed lines end in the command handler. Both draw and Ioctl test the right again, so
 * losing it hides an open console. Building and unloading share one lock, while other methods just
 * load the console pointer and must cope with null.
 */
#include "TConsole.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "terminal/drv/InputEventCodes.h"
#include "TSwipeData.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"

using namespace tavik_sdl2;

namespace {

constexpr Sint32 kButtonPress = inputcode::KEY_PRESS;
constexpr Sint32 kSwipe = inputcode::SWIPE;
constexpr size_t kFieldLength = 99;

std::string Upper(std::string text)
{
    // toupper is undefined for negative values, so bytes above 127 go through unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// True only when every bit of the mask is set: for a mask of 6, code 7 matches and code 2 does
// not. A plain non-zero test would accept both.
bool HasAll(Sint32 code, Sint32 bits)
{
    return (code & bits) == bits;
}

} // namespace

TConsole::TConsole(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name)
    : TGuiComponent(renderer, x, y, w, h, name), mWidth(w), mHeight(h)
{
    _setVisible(false);
}

TConsole::~TConsole()
{
    if (pResizeTexture != nullptr)
        SDL_DestroyTexture(pResizeTexture);
    if (pOutputSurface != nullptr)
        SDL_FreeSurface(pOutputSurface);
}

// Null when there is no application, or when the module found under this name is not a TConsole,
// so callers test the result.
TConsole* TConsole::Instance()
{
    return pApp != nullptr ? dynamic_cast<TConsole*>(pApp->GetModuleByName("GUIConsole1")) : nullptr;
}

bool TConsole::Toggle()
{
    TConsole* console = Instance();
    return console != nullptr && console->ToggleVisible();
}

void TConsole::HideIfVisible()
{
    TConsole* console = Instance();
    if (console != nullptr && console->isVisible())
        console->Hide();
}

// An unset KeyGrants callback counts as no right, which keeps the console shut.
bool TConsole::OperatorAllowed() const
{
    return Station.KeyGrants && Station.KeyGrants(CONSOLE_RIGHT);
}

bool TConsole::OpenConsole()
{
    if (!OperatorAllowed()) {
        logman::WriteLog(4, 0, "Service console refused: no operator key with the service right");
        return false;
    }
    Show();
    return true;
}

// Only opening asks for the right; hiding always works and returns true. False therefore means the
// opening was refused.
bool TConsole::ToggleVisible()
{
    if (isVisible()) {
        Hide();
        return true;
    }
    return OpenConsole();
}

int TConsole::Load(void*)
{
    // Its pictures (two of them screen-sized) are made when it first opens:
    // most runs never open it.
    return pApp != nullptr && pApp->GUI() != nullptr ? 0 : 1;
}

bool TConsole::Build()
{
    if (pConsole.load() != nullptr)
        return true;
    // The page buttons, the keys and the trace's end may each open it
    // first: one of them builds, the others wait for its console.
    std::lock_guard<std::mutex> building(mBuildLock);
    // Another thread may have finished building while this one waited for the lock. Without this
    // second look a second console would replace the first.
    if (pConsole.load() != nullptr)
        return true;
    // The surface outlives a failed CON_Init and an Unload, so a later build uses it again instead
    // of making another.
    if (pOutputSurface == nullptr)
        pOutputSurface = TAppGuiModule::CreateSurface(TAppGuiModule::mGlobalPixelFormat, mWidth, mHeight, true, 255,
                                                     0, 255, 32);
    ClearOutput();
    std::string font = MyUtils::ImageDir() + "/ConsoleFont.png";
    // Drops one slash of each pair until none is left, so "a///b" becomes "a//b" and then "a/b".
    for (size_t at = font.find("//"); at != std::string::npos; at = font.find("//"))
        font.erase(at, 1);
    ConsoleInformation* console =
        pOutputSurface != nullptr ? CON_Init(font, pOutputSurface, 100, pConsoleRect) : nullptr;
    if (console == nullptr) {
        std::printf("WARNING: Can not load GUI console!\n");
        return false;
    }
    CON_SetPrompt(console, ":");
    CON_Show(console);
    CON_Alpha(console, 255);
    // The handler captures this, so the console may run commands only while this TConsole exists.
    CON_SetExecuteFunction(console, [this](ConsoleInformation* shown, const std::string& command) {
        ConsoleCommandHandler(shown, command);
    });
    // Stored last, once prompt and handler are set: other threads read the pointer without the
    // lock and must not meet a half-prepared console. After a failure it stays null and the next
    // call tries again.
    pConsole = console;
    return true;
}

int TConsole::Unload()
{
    if (pApp != nullptr && pApp->GUI() != nullptr)
        pApp->GUI()->RemoveComponent(this, false);
    std::lock_guard<std::mutex> building(mBuildLock);
    // The pointer is emptied before the console is destroyed, so later loads see null and a second
    // Unload finds nothing to free.
    if (ConsoleInformation* console = pConsole.exchange(nullptr))
        CON_Destroy(console);
    return 0;
}

void TConsole::ClearOutput()
{
    // SDL_FillRect overwrites pixels without blending, so the zero alpha really replaces what was
    // drawn before.
    if (pOutputSurface != nullptr)
        SDL_FillRect(pOutputSurface, nullptr, SDL_MapRGBA(pOutputSurface->format, 255, 0, 255, 0));
}

void TConsole::onShow()
{
    // Must come before the load below, which would otherwise find null on the first opening. If
    // building fails, the console steps are skipped.
    Build();
    mEchoing = true;
    ClearOutput();
    if (ConsoleInformation* console = pConsole.load()) {
        CON_Topmost(console);
        CON_Show(console);
    }
    if (pApp != nullptr)
        pApp->GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(1), ACTION_ANY);
}

void TConsole::onHide()
{
    mEchoing = false;
    ConsoleInformation* console = pConsole.load();
    if (console == nullptr)
        return;
    CON_Hide(console);
    // draw stops as soon as the component is hidden, so the height is reset here; otherwise the
    // next opening would start from the old one.
    console->RaiseOffset = 0;
}

void TConsole::draw()
{
    ConsoleInformation* console = pConsole.load();
    if (!isVisible() || console == nullptr || pOutputSurface == nullptr || pApp == nullptr || pApp->GUI() == nullptr)
        return;
    // The key with the right went: the console goes with it.
    if (!OperatorAllowed()) {
        Hide();
        return;
    }
    SDL_Renderer* renderer = pApp->GUI()->GetRenderer();
    if (!bResizeLoaded) {
        // Set before the attempt, so a missing picture is not looked for again on every frame; the
        // red square below stands in for it.
        bResizeLoaded = true;
        pResizeTexture = MyUtils::LoadTexture(renderer, MyUtils::ImageDir() + "resize.png");
    }
    CON_DrawConsole(console);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pOutputSurface);
    if (texture != nullptr) {
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_DestroyTexture(texture);
    }
    // The 50 by 50 handle is centred on the console's lower edge. With DispX and DispY 0, Width
    // 1000 and RaiseOffset 300 it starts at 475, 275 and reaches 25 pixels below the edge.
    SDL_Rect handle = {console->DispX + (console->Width - 50) / 2, console->DispY + console->RaiseOffset - 25, 50,
                       50};
    if (pResizeTexture != nullptr) {
        SDL_RenderCopy(renderer, pResizeTexture, nullptr, &handle);
    } else {
        Uint8 r, g, b, a;
        // The renderer is shared with the rest of the GUI, so its draw colour is saved and put
        // back.
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
        SDL_RenderFillRect(renderer, &handle);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
    }
}

// Returns 1 for an event the console claims and 0 otherwise. CON_Events sees each event first, but
// its result does not affect the return value.
int TConsole::Ioctl(unsigned int id, unsigned long param)
{
    if (!isVisible() || id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    if (!OperatorAllowed()) {
        Hide();
        return 0;
    }
    auto* event = reinterpret_cast<SDL_Event*>(param);
    CON_Events(event);
    if (event->type != SDL_USEREVENT)
        return 0;
    const Sint32 code = event->user.code;
    if (HasAll(code, kSwipe)) {
        auto* swipe = static_cast<TSwipeData*>(event->user.data1);
        ConsoleInformation* console = pConsole.load();
        if (console == nullptr || console->Visible != CON_OPEN || swipe == nullptr)
            return 0;
        const int dy = swipe->StartDiff.y;
        const double vy = swipe->Velocity.y;
        if (swipe->Direction == TSwipeData::STOP) {
            if (bIsResizing) {
                // Only a flick that is both fast and long acts on release. A vy of -120 with dy
                // -80 hides the console; with dy -30 it stays at the dragged height.
                if (std::abs(vy) > 50.0 && std::abs(dy) > 50) {
                    if (vy < 0)
                        Hide();
                    else
                        console->Visible = CON_OPENING;
                }
                bIsResizing = false;
                // Returns here because the flag is already cleared, and the test further down
                // would no longer claim the end of the drag.
                return 1;
            }
        } else if (swipe->Direction == TSwipeData::START) {
            if (!bIsResizing) {
                // The same square that draw paints; change both together or the handle will not
                // react where it is seen.
                const int hx = console->DispX + (console->Width - 50) / 2;
                const int hy = console->DispY + console->RaiseOffset - 25;
                if (swipe->StartPos.x >= hx && swipe->StartPos.x < hx + 50 && swipe->StartPos.y >= hy &&
                    swipe->StartPos.y < hy + 50) {
                    bIsResizing = true;
                    ResizeStartOffset = console->RaiseOffset;
                }
            }
        } else if (bIsResizing) {
            // A console dragged upwards no longer covers its former lower rows, which would
            // otherwise stay on the surface.
            ClearOutput();
            // dy counts from the start of the swipe, so it is added to the height saved then, not
            // the current one. From 300, a dy of -120 gives 180, and -350 gives -50, which hides
            // the console. The upper limit is the console's Height.
            const int height = ResizeStartOffset + dy;
            if (height < 0) {
                bIsResizing = false;
                Hide();
            } else {
                console->RaiseOffset = std::min(height, console->Height);
            }
        }
        if (bIsResizing)
            return 1;
        // A swipe that began on the visible part of the console is claimed even when it moves
        // nothing.
        const bool inside = swipe->StartPos.x >= console->DispX && swipe->StartPos.x < console->DispX + console->Width &&
                            swipe->StartPos.y >= console->DispY &&
                            swipe->StartPos.y < console->DispY + console->RaiseOffset;
        return inside ? 1 : 0;
    }
    if (HasAll(code, kButtonPress) && reinterpret_cast<intptr_t>(event->user.data1) == 246)
        return 1;
    return 0;
}

void TConsole::WriteToConsole(const std::string& text)
{
    // Text is dropped until the console has been built. Masking runs before CON_Out cuts the line,
    // since a long number shortened by the cut could fall below the masking length.
    if (ConsoleInformation* console = pConsole.load())
        CON_Out(console, MaskSecrets(text));
}

void TConsole::ExecuteCommand(const std::string& command)
{
    // Made here too: the answer waits in its lines for when it opens.
    if (Build())
        ConsoleCommandHandler(pConsole.load(), command);
}

// Splits "word NAME=VALUE". Blanks before the name are skipped and later ones kept, so "setparam
// A=b c" gives A and "b c". Without a blank after the word it returns -1 and leaves both fields
// empty.
int TConsole::ParseMessage(const std::string& text, std::string& name, std::string& value)
{
    name.clear();
    value.clear();
    if (text.empty())
        return -1;
    const size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return -1;
    std::string* field = &name;
    for (size_t i = blank + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' && name.empty())
            continue;
        if (c == '=' && !name.empty()) {
            field = &value;
            value.clear();
            continue;
        }
        // Longer names and values are cut: the buffers hold 99 characters.
        if (field->size() < kFieldLength)
            field->push_back(c);
    }
    return 0;
}

bool TConsole::IsSecretSetting(const std::string& name)
{
    const std::string upper = Upper(name);
    // Matches anywhere in the name and in either case, so "db_password" is secret, and so is
    // "MAX_SPIN" because it contains PIN.
    for (const char* part : {"PASS", "PIN", "SECRET", "_CODE", "VALIDATION", "DB_UNAME", "_RIGHTS"})
        if (upper.find(part) != std::string::npos)
            return true;
    return false;
}

bool TConsole::IsProtectedSetting(const std::string& name)
{
    const std::string upper = Upper(name);
    if (upper.compare(0, 5, "SHELL") == 0 || upper.find("SCRIPT") != std::string::npos ||
        upper.find("_CMD") != std::string::npos)
        return true;
    // Folders and devices that the station builds paths and commands from.
    for (const char* path : {"WORKINGDIR", "OLDGAMESDIR", "USBDEVICERESET", "IMAGE_DIR_SUFFIX",
                             "NETWORK_ADDR_WITHOUT_NUMBER"})
        if (upper == path)
            return true;
    // Whatever getparam hides, setparam also refuses.
    return IsSecretSetting(name);
}

std::string TConsole::MaskSecrets(const std::string& text)
{
    // Ticket and validation numbers run to 14 digits and more, key codes
    // to 16 hexadecimal characters: only their last four stay readable.
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        size_t j = i;
        bool digit = false, letter = false;
        while (j < out.size() && std::isxdigit(static_cast<unsigned char>(out[j]))) {
            if (std::isdigit(static_cast<unsigned char>(out[j])))
                digit = true;
            else
                letter = true;
            ++j;
        }
        const size_t length = j - i;
        // A run of digits counts from 14 characters, a mix of digits and hexadecimal letters from
        // 16, and letters alone never do. "12345678901234" becomes "**********1234".
        const bool number = digit && !letter && length >= 14;
        const bool code = digit && letter && length >= 16;
        if (number || code)
            for (size_t k = i; k + 4 < j; ++k)
                out[k] = '*';
        // A character outside any run leaves j equal to i; stepping one further keeps the loop
        // from standing still.
        i = j > i ? j : i + 1;
    }
    return out;
}

void TConsole::ConsoleCommandHandler(ConsoleInformation* console, const std::string& command)
{
    if (command == "sas rxtx 1" || command == "sas rxtx 0") {
        TSASModuleIF* link = Station.CasinoLink ? Station.CasinoLink() : nullptr;
        if (link == nullptr)
            return;
        const bool on = command.back() == '1';
        link->setRXTXLog(on);
        CON_Out(console, on ? "sas rxtx enabled" : "sas rxtx disabled");
        return;
    }
    if (command.compare(0, 8, "setparam") == 0) {
        std::string name, value;
        // The result can be ignored: on failure both fields are empty and the usage text follows.
        ParseMessage(command, name, value);
        if (name.empty() || value.empty()) {
            CON_Out(console, "usage: setparam PARAM_NAME=VALUE[number or string]");
            return;
        }
        if (IsProtectedSetting(name)) {
            CON_Out(console, "This setting cannot be changed from the console.");
            // Logs the name only, never the value that was typed.
            logman::WriteLog(4, 0, "Console: setting %s refused", name.c_str());
            return;
        }
        if (pApp != nullptr)
            pApp->SetParam(name, value, PARAM_MINE, "", "", false);
        return;
    }
    if (command.compare(0, 8, "getparam") == 0) {
        std::string name, value;
        ParseMessage(command, name, value);
        if (name.empty()) {
            CON_Out(console, "usage: getparam PARAM_NAME");
            return;
        }
        TAppParam* param = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
        if (param == nullptr || param->IsNull())
            CON_Out(console, name + " is not yet defined.");
        else if (IsSecretSetting(name))
            CON_Out(console, name + "=********");
        else
            CON_Out(console, MaskSecrets(name + "=" + param->AsString()));
        return;
    }
    if (command.compare(0, 7, "action ") == 0) {
        CON_Out(console, "Generating actions is not allowed in this build!");
        return;
    }
    if (command == "quit" || command == "exit") {
        // The operator at the console ends the run in order: a raw quit
        // event no longer ends a money station.
        if (pApp != nullptr)
            pApp->Quit();
        return;
    }
    if (command == "help") {
        for (const char* line : {"setparam PARAM_NAME=VALUE[number or string] - sets a parameter value",
                                 "getparam PARAM_NAME - returns a parameter value",
                                 "action ACTION_NAME - generates an action", "sas rxtx 1 - enable sas tx/rx output",
                                 "sas rxtx 0 - disable sas tx/rx output", "quit - exit application / or restart"})
            CON_Out(console, line);
        return;
    }
    CON_Out(console, "Unknown command. Try help.");
}
