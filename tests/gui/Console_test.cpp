// The service console and its text library: argument parsing, the
// commands and what they may touch or show, the right it asks for, and the
// library's line breaking, command history and line editing on a real
// bitmap font and surface.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MyUtilsImages.h"
#include "StyleArt.h"
#include "support/MinimalApplication.h"
#include "terminal/drv/console/ConsoleText.h"
#include "terminal/drv/console/TConsole.h"

namespace {

// Each row pins one edge of the parsing. Extra spaces before the name are skipped, but spaces
// around = are kept, so "A = 1" gives "A " and " 1". A=B=C takes the name before the first = and
// the value after the last, while a leading = counts as part of the name. A line without an
// argument returns -1; a missing value still returns 0 and an empty string.
TEST(ConsoleParse, NameAndValue)
{
    struct Case {
        const char* line;
        int result;
        const char* name;
        const char* value;
    } cases[] = {
        {"setparam A=1", 0, "A", "1"},
        {"setparam   A=1", 0, "A", "1"},
        {"setparam A = 1", 0, "A ", " 1"},
        {"setparam A=B=C", 0, "A", "C"},
        {"setparam =1", 0, "=1", ""},
        {"setparam A=", 0, "A", ""},
        {"setparam A", 0, "A", ""},
        {"setparam", -1, "", ""},
        {"", -1, "", ""},
    };
    for (const Case& c : cases) {
        std::string name, value;
        EXPECT_EQ(TConsole::ParseMessage(c.line, name, value), c.result) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
    std::string name, value;
    // An overlong name is shortened rather than refused: 99 of the 300 letters are kept. The
    // result code and the value are not checked here.
    TConsole::ParseMessage("getparam " + std::string(300, 'x') + "=1", name, value);
    EXPECT_EQ(name.size(), 99u) << "a long name is cut to its buffer";
}

// The two guards look at different things: IsProtectedSetting judges a setting by its name,
// MaskSecrets finds long codes inside any text by their form.
TEST(ConsoleSecrets, ShellPathAndCredentialSettingsAreGuarded)
{
    // The lower-case name in this list needs a comparison that ignores case.
    for (const char* name : {"SHELL_CMD_RESTART", "shell_cmd_shutdown", "OldGamesDir", "WorkingDir", "KEY_3_CODE",
                             "KEY_3_RIGHTS", "DB_PASS", "ATTENDANT_PIN", "SOME_SCRIPT_PATH"})
        EXPECT_TRUE(TConsole::IsProtectedSetting(name)) << name;
    // Ordinary settings must stay open to the console, so the name match may not grow too wide.
    for (const char* name : {"SCREEN_SAVER", "FONT_SZ_GLOBAL", "BILL_CURRENCY"})
        EXPECT_FALSE(TConsole::IsProtectedSetting(name)) << name;
    // The last four characters stay readable: 18 digits become 14 stars and 5678, 16 hex digits
    // become 12 stars and 6071. The run of 10 digits in the third line is short enough to stay as
    // it is.
    EXPECT_EQ(TConsole::MaskSecrets("ticket 123456789012345678 ok"), "ticket **************5678 ok");
    EXPECT_EQ(TConsole::MaskSecrets("key 0AA6FFD20BF3C79B in"), "key ************6071 in");
    EXPECT_EQ(TConsole::MaskSecrets("game 1734567890 100% done"), "game 1734567890 100% done");
}

// A 256-cell font strip (8 x 12 cells) and an output surface.
class ConsoleLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        const char* tmp = std::getenv("STATION_TEST_TMP");
        // The process id in the name keeps test processes that run side by side from overwriting
        // each other's font.
        fontFile = std::string(tmp ? tmp : "/tmp") + "/ConsoleFont_" + std::to_string(getpid()) + ".png";
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 256 * 8, 12, 32, SDL_PIXELFORMAT_ARGB8888);
        // Magenta is the font's background: the blank tests below count on it being left out when
        // text is drawn.
        SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 255, 0, 255));
        // Cell n gets a white bar as tall as n % 12, so cells differ.
        for (int n = 0; n < 256; ++n) {
            // The bar leaves two pixels free on both sides of its 8 pixel cell. For 'A', code 65,
            // the height is 65 % 12 = 5, so the glyph has 4 * 5 = 20 white pixels; a code
            // divisible by 12 gets none.
            SDL_Rect bar = {n * 8 + 2, 0, 4, n % 12};
            SDL_FillRect(strip, &bar, SDL_MapRGB(strip->format, 255, 255, 255));
        }
        IMG_SavePNG(strip, fontFile.c_str());
        SDL_FreeSurface(strip);
        screen = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    void TearDown() override
    {
        // The console goes before the surface it was given. A test that destroys its console
        // itself must set the pointer to null, or it would be destroyed twice here.
        if (console != nullptr)
            CON_Destroy(console);
        SDL_FreeSurface(screen);
        std::filesystem::remove(fontFile);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The event goes straight to CON_Events, not through SDL's queue, and names no console. A test
    // therefore has to make its console topmost and show it before it sends keys.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        CON_Events(&event);
    }
    void Type(const std::string& text)
    {
        // SDL's key codes for small letters and digits equal their ASCII codes, so a plain cast
        // will do. Capitals have no key code of their own and need Key with a modifier.
        for (char c : text)
            Key(static_cast<SDL_Keycode>(c));
    }

    std::string fontFile;
    SDL_Surface* screen = nullptr;
    ConsoleInformation* console = nullptr;
};

TEST_F(ConsoleLibrary, LinesHistoryAndEditing)
{
    console = CON_Init(fontFile, screen, 5, SDL_Rect{0, 0, 0, 200});
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->Width, 400) << "a width of 0 spans the screen";
    // Four pixels are taken off the width before it is divided: 396 / 8 gives 49 whole characters.
    EXPECT_EQ(console->VChars, (400 - 4) / 8);
    // Long output is cut to 126 characters and broken at the line width.
    CON_Out(console, std::string(200, 'a'));
    // Index 0 holds the newest line, here the rest of the text: the 126 characters break into 49,
    // 49 and 28.
    EXPECT_EQ(console->ConsoleLines[0].size(), 126u - 2 * 49u);
    EXPECT_EQ(console->ConsoleLines[1].size(), 49u);
    EXPECT_EQ(console->TotalConsoleLines, 4) << "at most the buffer less one";

    std::vector<std::string> ran;
    // The callback holds a reference to the local vector, so no Return may reach this console
    // after the test body has ended.
    CON_SetExecuteFunction(console, [&](ConsoleInformation*, const std::string& command) { ran.push_back(command); });
    CON_Topmost(console);
    CON_Show(console);
    for (const char* command : {"one", "two", "three"}) {
        Type(command);
        Key(SDLK_RETURN);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two", "three"}));
    // Up starts at the newest command and goes back one step per press. At the oldest it stays
    // put, so the next Down leads to "two" and not to "one" again.
    Key(SDLK_UP);
    EXPECT_EQ(console->Command, "three");
    Key(SDLK_UP);
    Key(SDLK_UP);
    EXPECT_EQ(console->Command, "one");
    Key(SDLK_UP);
    EXPECT_EQ(console->Command, "one") << "no older command";
    Key(SDLK_DOWN);
    EXPECT_EQ(console->Command, "two");

    // Modifiers: Shift with 7 is the apostrophe, Alt with q a backslash.
    Key(SDLK_c, KMOD_LCTRL);
    // The Ctrl+C before this has emptied the line, which still held "two" from the history. Of the
    // two modifiers held together below, Shift wins: q gives Q and no backslash.
    Key(SDLK_7, KMOD_LSHIFT);
    Key(SDLK_q, KMOD_LALT);
    Key(SDLK_q, KMOD_LSHIFT | KMOD_LALT);
    EXPECT_EQ(console->Command, "'\\Q");
    // Overwrite mode replaces under the cursor.
    Key(SDLK_HOME);
    // Insert switches to overwriting, and with the cursor at the start x takes the place of the
    // apostrophe. In insert mode the line would become four characters long.
    Key(SDLK_INSERT);
    Key(SDLK_x);
    EXPECT_EQ(console->Command, "x\\Q");
    // The 127th character is refused.
    Key(SDLK_c, KMOD_LCTRL);
    // Insert is a toggle, so this second press brings back insert mode for the length check. The
    // limit of 126 is the one that cut the long output above.
    Key(SDLK_INSERT);
    Type(std::string(130, 'z'));
    EXPECT_EQ(console->Command.size(), 126u);

    // The prompt is VChars = 49 characters long, which would leave no room for a command. The old
    // prompt stays, and the refusal is written to the console as its newest line.
    CON_SetPrompt(console, std::string(console->VChars, '>'));
    EXPECT_EQ(console->Prompt, "]") << "a prompt as long as a line is refused";
    EXPECT_NE(console->ConsoleLines[0].find("prompt too long"), std::string::npos);
    // Escape starts the closing; the console is not yet marked as closed right after the key.
    Key(SDLK_ESCAPE);
    EXPECT_EQ(console->Visible, CON_CLOSING);
}

// White pixels of a text drawn in the font onto a black surface.
int LitPixels(int font, const std::string& text)
{
    // The surface is 200 pixels wide and one text line high, so the text must fit into that width
    // or its pixels are not counted.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, DT_FontHeight(font), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    DT_DrawText(text, s, font, 0, 0);
    int lit = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The pitch is in bytes and may include padding, so the row is found on a byte pointer
            // before the cast to 32-bit pixels. The mask drops the alpha byte.
            const Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
            // A colour between black and white would mean that the glyph's edge was blended with
            // the magenta background, which the transparent key cannot remove.
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << "no magenta edge at " << x << "," << y << " of " << text;
            lit += p == 0xFFFFFF;
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return lit;
}

// The style art tool's console font is the glyph grid the console reads.
TEST_F(ConsoleLibrary, TheStyleArtFontLoadsInTheConsole)
{
    // SDL_ttf is needed just for the painting. The result is a plain surface and stays valid after
    // TTF_Quit.
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* painted = styleart::PaintConsoleFont();
    TTF_Quit();
    ASSERT_NE(painted, nullptr);
    // The console cuts the strip into 256 equal cells, so a width that is no multiple of 256 would
    // shift the glyphs further with each cell.
    EXPECT_EQ(painted->w % 256, 0);
    // This replaces the bar font that SetUp wrote; TearDown removes the file under the same name.
    ASSERT_EQ(IMG_SavePNG(painted, fontFile.c_str()), 0);
    const int cellW = painted->w / 256, cellH = painted->h;
    SDL_FreeSurface(painted);

    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 1920, 435, 32, SDL_PIXELFORMAT_ARGB8888);
    console = CON_Init(fontFile, wide, 100, SDL_Rect{0, 0, 0, 435});
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->FontWidth, cellW);
    EXPECT_EQ(console->FontHeight, cellH);
    EXPECT_GE(cellW, 6);
    EXPECT_EQ(console->VChars, 127) << "a full-width line on the station's screen";
    // At a height of 435 pixels a cell may be at most 21 high: 435 / 21 gives 20 lines, 435 / 22
    // only 19.
    EXPECT_GE(console->Height / cellH, 20) << "lines in the console's height";

    EXPECT_EQ(LitPixels(console->FontNumber, "   "), 0) << "a blank is all transparent";
    const int a = LitPixels(console->FontNumber, "A"), w = LitPixels(console->FontNumber, "W");
    EXPECT_GT(a, 10);
    EXPECT_GT(w, 10);
    EXPECT_NE(a, LitPixels(console->FontNumber, "."));
    // A glyph that ran over into the next cell would be cut or would cover its neighbour, and the
    // sum would no longer match.
    EXPECT_EQ(LitPixels(console->FontNumber, "AW"), a + w) << "glyphs stay inside their cells";
    EXPECT_EQ(LitPixels(console->FontNumber, "\x01\x7f"), 0) << "control cells are empty";
    // The console must go before its surface, which is freed here and not in TearDown. The null
    // pointer tells TearDown that nothing is left to destroy.
    CON_Destroy(console);
    console = nullptr;
    SDL_FreeSurface(wide);
}

// The service console is made when first opened or first given a command;
// two first callers at once get the one console, its font loaded once.
TEST_F(ConsoleLibrary, TwoFirstCallersAtOnceGetOneConsole)
{
    const std::filesystem::path images = fontFile + ".images";
    std::filesystem::create_directories(images);
    std::filesystem::copy_file(fontFile, images / "ConsoleFont.png");
    // The image directory is shared by the whole process, so the old one is kept and put back at
    // the end for the tests that follow.
    const std::string imageDir = MyUtils::ImageDir();
    MyUtils::SetImageDir(images.string() + "/");
    // Fonts are numbered in the order they load: the console's comes next.
    const int probe = DT_LoadFont(fontFile, TRANS_FONT);
    // The probe's number is the base for the checks below: one console built means font probe + 1
    // exists and probe + 2 does not.
    ASSERT_GE(probe, 0);

    TConsole service(nullptr, 0, 0, 800, 600, "GUIConsole1");
    // Both threads count themselves in and then spin on go, so that their first calls start as
    // close together as possible. Without this the first thread could be done before the second
    // one begins.
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    auto caller = [&] {
        ++ready;
        while (!go)
            std::this_thread::yield();
        // Answers nothing without a casino link: only the build is shared.
        service.ExecuteCommand("sas rxtx 1");
    };
    std::thread first(caller), second(caller);
    while (ready < 2)
        std::this_thread::yield();
    go = true;
    // Both callers must have finished before the console is looked at or unloaded.
    first.join();
    second.join();

    ASSERT_NE(service.Console(), nullptr);
    EXPECT_EQ(service.Console()->FontNumber, probe + 1);
    EXPECT_EQ(DT_FontSurface(probe + 2), nullptr) << "one console built, its font loaded once";
    service.Unload();
    DT_DestroyFont(probe);
    MyUtils::SetImageDir(imageDir);
    std::filesystem::remove_all(images);
}

// The wheel page's log and the service console each load the font: closing
// one leaves the other writing.
TEST_F(ConsoleLibrary, ClosingOneConsoleLeavesAnothersText)
{
    console = CON_Init(fontFile, screen, 5, SDL_Rect{0, 0, 0, 200});
    ASSERT_NE(console, nullptr);
    SDL_Surface* otherScreen = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    ConsoleInformation* other = CON_Init(fontFile, otherScreen, 5, SDL_Rect{0, 0, 0, 200});
    ASSERT_NE(other, nullptr);
    // The count is taken while both consoles exist. Getting the same count after the other is
    // destroyed shows that the glyphs behind this font number are still there.
    const int lit = LitPixels(console->FontNumber, "AW");
    ASSERT_GT(lit, 0);
    CON_Destroy(other);
    SDL_FreeSurface(otherScreen);
    EXPECT_EQ(LitPixels(console->FontNumber, "AW"), lit);
}

class ConsoleCommands : public ::testing::Test {
protected:
    ConsoleCommands() : console(nullptr, 0, 0, 400, 300, "GUIConsole1") {}
    std::vector<std::string> Run(const std::string& line)
    {
        // The handler gets a console description filled in by hand, without font or surface. The
        // line vector and LineBuffer must agree on 10 lines.
        ConsoleInformation info;
        info.ConsoleLines.assign(10, std::string());
        info.VChars = 120;
        info.LineBuffer = 10;
        console.ConsoleCommandHandler(&info, line);
        std::vector<std::string> out;
        // Index 0 is the newest line, so walking down from the last used index returns the output
        // in the order it was written.
        for (int i = info.TotalConsoleLines - 1; i >= 0; --i)
            out.push_back(info.ConsoleLines[i]);
        return out;
    }
    // Declared before the console, so it is built first and destroyed last; the commands read and
    // write its parameters.
    MinimalApplication app;
    TConsole console;
};

TEST_F(ConsoleCommands, ParametersActionsAndUnknownLines)
{
    // A successful setparam prints nothing, so the value is read back with getparam to prove that
    // it was stored.
    EXPECT_TRUE(Run("setparam SCREEN_SAVER=30").empty());
    EXPECT_EQ(Run("getparam SCREEN_SAVER"), std::vector<std::string>{"SCREEN_SAVER=30"});
    EXPECT_EQ(Run("setparamX SCREEN_SAVER=31"), std::vector<std::string>{}) << "eight letters are compared";
    EXPECT_EQ(Run("getparam SCREEN_SAVER"), std::vector<std::string>{"SCREEN_SAVER=31"});
    // The parser accepts an empty value, but the command refuses it and shows its usage.
    EXPECT_EQ(Run("setparam SCREEN_SAVER="),
              std::vector<std::string>{"usage: setparam PARAM_NAME=VALUE[number or string]"});
    EXPECT_EQ(Run("getparam"), std::vector<std::string>{"usage: getparam PARAM_NAME"});
    EXPECT_EQ(Run("getparam NO_SUCH_SETTING_HERE"), std::vector<std::string>{"NO_SUCH_SETTING_HERE is not yet defined."});

    // Shell lines and credentials stay out of reach.
    app.SetParam("SHELL_CMD_RESTART", "/sbin/init 6", PARAM_CACHE);
    EXPECT_EQ(Run("setparam SHELL_CMD_RESTART=rm -rf /"),
              std::vector<std::string>{"This setting cannot be changed from the console."});
    // The refusal text alone proves little: the stored value must be unchanged as well.
    EXPECT_EQ(app.GetParam("SHELL_CMD_RESTART", 15)->AsString(), "/sbin/init 6");
    // An operator key's code and the master's access code.
    for (const char* secret : {"KEY_2_CODE", "MASTER_ACCESS_CODE"}) {
        // A guarded setting is answered with eight stars whatever its length, here 16 characters,
        // so unlike MaskSecrets it shows no last digits.
        app.SetParam(secret, "0AA6FFD20BF3C79B", PARAM_CACHE);
        EXPECT_EQ(Run(std::string("getparam ") + secret), std::vector<std::string>{secret + std::string("=********")});
        EXPECT_EQ(Run(std::string("setparam ") + secret + "=1"),
                  std::vector<std::string>{"This setting cannot be changed from the console."});
        EXPECT_EQ(app.GetParam(secret, 15)->AsString(), "0AA6FFD20BF3C79B");
    }

    EXPECT_EQ(Run("action ShowFPS"), std::vector<std::string>{"Generating actions is not allowed in this build!"});
    // Apart from setparam, whose first eight letters count, these lines must match exactly: a
    // trailing space, capitals or an extra word make them unknown.
    for (const char* unknown : {"action", "help me", "quit now", "sas rxtx 1 ", "SAS RXTX 1", "whatever"})
        EXPECT_EQ(Run(unknown), std::vector<std::string>{"Unknown command. Try help."}) << unknown;
    EXPECT_TRUE(Run("sas rxtx 1").empty()) << "no reply without a SAS module";
    EXPECT_EQ(Run("help").size(), 6u);
}

TEST_F(ConsoleCommands, RefusedWithoutTheOperatorRight)
{
    // Nobody with the operator right is present in this fixture, so opening must fail and leave
    // the panel hidden.
    EXPECT_FALSE(console.OperatorAllowed());
    EXPECT_FALSE(console.OpenConsole());
    EXPECT_FALSE(console.isVisible());
}

} // namespace
