// The message catalogue loaded from a real database: fallbacks, the built-in
// language, written-back defaults, language cycling and text images.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MyUtilsImages.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "guisan/image.hpp"
#include "guisan/sdl/sdltextureloader.hpp"
#include "support/DemoRows.h"
#include "support/ToolkitCanvas.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"
#include "support/WaitFor.h"

namespace {

using tavik_sdl2::ACTION_NORMAL;

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = new TDBManager();
        db->DatabaseName = tdb.Path();
        db->ConnectionTimeout = 20000;
        static int initData = 1;
        ASSERT_EQ(db->Init(&app, "DBManager1", &initData, 100), 0);
        app.AddActionListener("LanguageChanged",
                              new tavik_sdl2::TahLambda([this](std::string, void*) { ++languageChanges; },
                                                        tavik_sdl2::TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
    }

    TLangMessages* Load()
    {
        catalogue = new TLangMessages();
        static int initData = 1;
        EXPECT_EQ(catalogue->Init(&app, "LangMessages1", &initData, 0), 0);
        return catalogue;
    }

    // Lets the queued write-backs reach the database.
    void Flush()
    {
        db->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 0, false, true, false);
    }

    int64_t Rows(int id, int lang = 11)
    {
        return tdb.QueryInt("select count(*) from LANG_MESSAGES where LANG_MSG_ID = ? and LANG_ID = ?",
                            {std::to_string(id), std::to_string(lang)});
    }

    void RunActions()
    {
        app.ProcessActions();
        app.ExecuteActions(ACTION_NORMAL);
    }

    MinimalApplication app;
    TempDatabase tdb;
    TDBManager* db = nullptr;
    TLangMessages* catalogue = nullptr;
    int languageChanges = 0;
};

TEST_F(CatalogueTest, LooksUpTheLanguageThenEnglishThenWritesTheDefaultBack)
{
    tdb.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    tdb.Exec("insert into LANGUAGES values (33, 'Deutsch', 1)");
    tdb.Exec("insert into LANGUAGES values (44, 'Hidden', 0)");
    tdb.Exec("insert into LANG_MESSAGES values (104, 0, 11, 'Hello')");
    tdb.Exec("insert into LANG_MESSAGES values (612, 0, 22, 'Renunta')");
    tdb.Exec("insert into LANG_MESSAGES values (101, 0, 33, '?')");
    tdb.Exec("insert into LANG_MESSAGES values (101, 0, 11, 'Bye')");
    tdb.Exec("insert into LANG_MESSAGES values (2, 0, 33, 'DM')");
    app.SetParam("BILL_CURRENCY", "EUR", PARAM_CACHE);
    Load();

    EXPECT_EQ(catalogue->LanguageIDs(), (std::vector<int>{11, 22, 33}));
    EXPECT_EQ(catalogue->CurrentLanguageID, 11);
    struct Case {
        int id;
        int lang;
        const char* expected;
    } cases[] = {
        {3, 22, "Romana"},
        {2, 33, "EUR"},       // the currency text replaces the database's
        {609, 22, "OK"},      // built-in text
        {612, 22, "Renunta"}, // the database wins over the built-in text
        {104, 22, "Hello"},   // English fallback (the built-in table lacks 104)
        {101, 33, "Bye"},     // a stored "?" is missing
        {104, 55, "Default"}, // a language not loaded: the default
        {-4, 22, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue->GetMessage2(c.id, "Default", c.lang), c.expected) << c.id << "/" << c.lang;
    EXPECT_EQ(catalogue->GetMessage(104, 55), "?");
    EXPECT_EQ(catalogue->GetMessage(-4, 22), "");
    EXPECT_EQ(catalogue->GetMessage(5, 22), "?");
    Flush();
    EXPECT_EQ(tdb.QueryInt("select count(*) from LANG_MESSAGES"), 5);  // nothing written so far

    // Missing everywhere: the default, written back once to language 11.
    EXPECT_EQ(catalogue->GetMessage2(777, "Don't panic", 22), "Don't panic");
    EXPECT_EQ(catalogue->GetMessage2(777, "Other text", 33), "Don't panic");
    Flush();
    EXPECT_EQ(Rows(777), 1);
    EXPECT_EQ(tdb.QueryString("select LANG_MESSAGE from LANG_MESSAGES where LANG_MSG_ID = 777"), "Don't panic");
    EXPECT_EQ(catalogue->GetMessage2(793, "", 22), "");
    Flush();
    EXPECT_EQ(Rows(793), 0);

    // The next start reads the written-back text.
    catalogue->Destroy();
    Load();
    EXPECT_EQ(catalogue->GetMessage(777, 11), "Don't panic");
}

TEST_F(CatalogueTest, LanguagesAndTheirFallbacks)
{
    // No visible language above 10: English alone, with its texts.
    tdb.Exec("update LANGUAGES set VISIBLE = 0");
    tdb.Exec("insert into LANG_MESSAGES values (100, 0, 11, 'Hello')");
    Load();
    EXPECT_EQ(catalogue->LanguageIDs(), std::vector<int>{11});
    EXPECT_EQ(catalogue->GetLangCaption(), "English");
    EXPECT_EQ(catalogue->GetMessage2(100, "x"), "Hello");
    EXPECT_EQ(catalogue->GetMessage2(2, "x"), "");  // BILL_CURRENCY unset
    catalogue->Destroy();

    // Only 22 and 33: no fallback and no write-back.
    tdb.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    tdb.Exec("insert into LANGUAGES values (33, 'Deutsch', 1)");
    Load();
    EXPECT_EQ(catalogue->GetMessage(5, 22), "?");
    EXPECT_EQ(catalogue->GetMessage2(5, "five", 22), "five");
    Flush();
    EXPECT_EQ(Rows(5), 0);

    // Cycling: 22 -> 33 -> 22.
    catalogue->CurrentLanguageID = 33;
    EXPECT_EQ(catalogue->NextLanguage(), 0);
    EXPECT_EQ(catalogue->CurrentLanguageID, 22);
    RunActions();
    EXPECT_EQ(languageChanges, 1);
    catalogue->CurrentLanguageID = 11;  // not loaded: the lowest follows
    EXPECT_EQ(catalogue->GetNextLangID(), 22);
    catalogue->CurrentLanguageID = -1;
    EXPECT_EQ(catalogue->GetLangCaption(), "SELECT LANGUAGE");
    EXPECT_EQ(catalogue->NextLanguage(), -1);
    EXPECT_EQ(catalogue->GetMessage2(5, "five", -1), "five");
    EXPECT_EQ(catalogue->CurrentLanguageID, 11);
}

TEST_F(CatalogueTest, TheBuiltInLanguageNeedsItsLanguageRow)
{
    Load();
    EXPECT_EQ(catalogue->GetDescriptor(22), nullptr);
    EXPECT_EQ(catalogue->GetMessage2(609, "OK?", 22), "OK?");
    catalogue->Destroy();

    tdb.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    Load();
    const TLangDescriptor* romanian = catalogue->GetDescriptor(22);
    ASSERT_NE(romanian, nullptr);
    EXPECT_EQ(catalogue->GetMessage2(612, "Cancel", 22), "Anuleaza");
    EXPECT_EQ(catalogue->GetMessage2(21, "", 22), catalogue->GetMessage2(308, "", 22));
    EXPECT_EQ(catalogue->GetMessage2(1905, "Stake Changed", 22), "Miza schimbata");
    // The recovery's message has no default of its caller: only the table gives it.
    EXPECT_EQ(catalogue->GetMessage(786, 22), "Recuperarea pariurilor din joc");
}

// Every message id of the built-in table, as runs of consecutive ids.
const std::pair<int, int> kBuiltInRuns[] = {
    {0, 0},       {10, 10},     {20, 24},     {30, 31},     {40, 40},     {51, 53},     {61, 62},
    {65, 68},     {71, 71},     {73, 73},     {81, 90},     {100, 103},   {106, 106},   {110, 110},
    {120, 121},   {201, 214},   {218, 224},   {308, 308},   {351, 351},   {501, 502},   {601, 604},
    {607, 613},   {616, 626},   {628, 645},   {655, 699},   {701, 725},   {727, 727},   {734, 734},
    {738, 771},   {778, 792},   {794, 799},   {801, 823},   {901, 916},   {918, 944},   {1001, 1016},
    {1503, 1508}, {1510, 1540}, {1542, 1564}, {1566, 1612}, {1615, 1698}, {1701, 1736}, {1741, 1747},
    {1750, 1750}, {1751, 1751}, {1753, 1767}, {1769, 1769}, {1770, 1770}, {1772, 1791}, {1901, 1905},
};

std::vector<int> BuiltInIds()
{
    std::vector<int> ids;
    for (const auto& [first, last] : kBuiltInRuns)
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
    return ids;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points past U+10FFFF.
bool IsUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned c = *p++;
        int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || end - p < more)
            return false;
        unsigned code = more == 0 ? c : c & (0x3F >> more);
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*p & 0x3F);
        }
        const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

TEST(BuiltInTable, HoldsEveryListedIdOnceInAscendingOrderWithAText)
{
    EXPECT_FALSE(IsUtf8("Pl\xE3ti"));     // a Latin-2 byte
    EXPECT_FALSE(IsUtf8("\xC3\x28"));     // a broken sequence
    EXPECT_FALSE(IsUtf8("\xC0\xAE"));     // overlong
    EXPECT_FALSE(IsUtf8("\xED\xA0\x80")); // a surrogate
    EXPECT_TRUE(IsUtf8("Vă rugăm să așteptați..."));

    size_t count = 0;
    const TLangMessages::BuiltInText* table = TLangMessages::RomanianTable(count);
    std::vector<int> ids;
    std::set<std::string> texts;
    for (size_t i = 0; i < count; ++i) {
        ids.push_back(table[i].id);
        ASSERT_NE(table[i].text, nullptr) << table[i].id;
        const std::string text = table[i].text;
        EXPECT_FALSE(text.empty()) << table[i].id;
        EXPECT_TRUE(IsUtf8(text)) << table[i].id;
        texts.insert(text);
    }
    EXPECT_EQ(count, 591u);
    EXPECT_EQ(ids, BuiltInIds());  // the same ids, in the same (ascending) order
    EXPECT_EQ(texts.size(), 564u); // several ids share one text

    std::map<int, std::string> byId;
    for (size_t i = 0; i < count; ++i)
        byId[table[i].id] = table[i].text;
    const std::pair<int, const char*> fixedRows[] = {
        {0, "Jocul este întrerupt. Vă rugăm să așteptați."},
        {20, "Jocul nou începe. Pregătiți-vă pentru plasarea pariurilor."},
        {21, "Pariurile sunt deschise. Plasați pariurile."},
        {22, "Pariurile sunt deschise. Plasați pariurile."},
        {308, "Pariurile sunt deschise. Plasați pariurile."},
        {30, "Pariurile s-au închis. Se asteapta numarul castigator..."},
        {51, "Eroare baza de date)."},
        {52, "Eroare baza de date)."},
        {53, "Eroare baza de date)."},
        {81, "Joc oprit. Ușa este deschisă."},
        {103, "Pană de curent vă rugăm să faceți plata. Închidere ruleta"},
        {201, "Fara CREDIT - Introduceti credit și jucati."},
        {221, "Pariurile sunt închise."},
        {609, "OK"},
        {612, "Anuleaza"},
        {613, "<-"},
        {709, "Credit"},
        {754, "NU"},
        {755, "DA"},
        {787, "Vă rugăm să așteptați..."},
        {1012, "Castig"},
        {1013, "Pariu"},
        {1716, "Joc Dublu Zero"},
        {1905, "Miza schimbata"},
    };
    for (const auto& [id, text] : fixedRows)
        EXPECT_EQ(byId[id], text) << id;
    EXPECT_EQ(byId[642], byId[791]);
    EXPECT_EQ(byId[642], byId[1711]);
}

TEST_F(CatalogueTest, TheBuiltInTableFillsLanguage22AndTheDatabaseWins)
{
    size_t count = 0;
    const TLangMessages::BuiltInText* table = TLangMessages::RomanianTable(count);

    // Without language 22 nothing of the table shows up anywhere.
    Load();
    ASSERT_EQ(catalogue->GetDescriptor(22), nullptr);
    const size_t englishTexts = catalogue->GetDescriptor(11)->MessageCount();
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(catalogue->GetMessage2(table[i].id, "default", 22), "default") << table[i].id;
    EXPECT_EQ(catalogue->GetDescriptor(11)->MessageCount(), englishTexts);
    catalogue->Destroy();

    tdb.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    tdb.Exec("insert into LANG_MESSAGES values (1905, 0, 22, 'Miza a fost schimbata')");
    tdb.Exec("insert into LANG_MESSAGES values (5, 0, 22, 'Cinci')");
    app.SetParam("BILL_CURRENCY", "RON", PARAM_CACHE);
    Load();
    std::map<int, TLangMessage> expected;
    for (size_t i = 0; i < count; ++i)
        expected[table[i].id] = TLangMessage{table[i].id, 0, table[i].text};
    expected[1905].Message = "Miza a fost schimbata";
    expected[5] = TLangMessage{5, 0, "Cinci"};
    expected[2] = TLangMessage{2, 0, "RON"};  // the currency text of every language
    const std::map<int, TLangMessage> held = catalogue->GetDescriptor(22)->Messages();
    ASSERT_EQ(held.size(), expected.size());
    for (const auto& [id, message] : expected) {
        auto found = held.find(id);
        ASSERT_NE(found, held.end()) << id;
        EXPECT_EQ(found->second.Message, message.Message) << id;
        EXPECT_EQ(found->second.LangMessageSUB_ID, 0) << id;
    }
    EXPECT_EQ(catalogue->GetMessage2(1905, "Stake Changed", 22), "Miza a fost schimbata");
    EXPECT_EQ(catalogue->GetMessage2(1904, "Menu lang", 22), held.at(1904).Message);
}

TEST_F(CatalogueTest, TextImagesAreLoadedOncePerRowAndFailuresAreRemembered)
{
    Load();
    std::vector<std::string> asked;
    static int fakeImage = 0;
    TLangMessages::SetImageLoader([&](const std::string& name) -> gcn::Image* {
        asked.push_back(name);
        if (name == "/TextImages/11/10.png")
            return reinterpret_cast<gcn::Image*>(&fakeImage);
        if (name == "/TextImages/11/30.png")
            throw std::runtime_error("broken file");
        return nullptr;
    });
    EXPECT_EQ(catalogue->GetImgMessage(2000, 11), nullptr);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(catalogue->GetImgMessage(20, 11), nullptr);
    EXPECT_EQ(catalogue->GetImgMessage(20, 11), nullptr);
    EXPECT_EQ(asked.size(), 2u);  // a missing image is looked for again
    EXPECT_EQ(catalogue->GetImgMessage(10, 11), reinterpret_cast<gcn::Image*>(&fakeImage));
    EXPECT_EQ(catalogue->GetImgMessage(10, 41), reinterpret_cast<gcn::Image*>(&fakeImage));  // same row
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(catalogue->GetImgMessage(30, 11), nullptr);
    EXPECT_EQ(catalogue->GetImgMessage(30, 11), nullptr);
    EXPECT_EQ(asked.size(), 4u);  // a failed load is never tried again
    TLangMessages::SetImageLoader(nullptr);
}

TEST_F(CatalogueTest, WithoutAnInstalledLoaderTextImagesComeFromTheToolkitCache)
{
    Load();
    const std::filesystem::path folder =
        std::filesystem::path(std::getenv("STATION_TEST_TMP")) / ("text-images-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "TextImages" / "11");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    IMG_SavePNG(surface, (folder / "TextImages" / "11" / "10.png").c_str());
    SDL_FreeSurface(surface);
    const std::string previousDir = MyUtils::ImageDir();
    MyUtils::SetImageDir(folder.string());
    ToolkitCanvas canvas{8, 8};
    gcn::SDLTextureLoader imageLoader;
    imageLoader.setRenderer(canvas.renderer);
    gcn::Image::setImageLoader(&imageLoader);

    gcn::Image* image = catalogue->GetImgMessage(10, 11);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 6);
    EXPECT_EQ(catalogue->GetImgMessage(10, 11), image);
    testing::internal::CaptureStdout();
    EXPECT_EQ(catalogue->GetImgMessage(11, 11), nullptr);
    // A text without a picture shows as text: no failed load is reported.
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Unable to load image"), std::string::npos);

    gcn::Image::DestroyImages();
    gcn::Image::setImageLoader(nullptr);
    MyUtils::SetImageDir(previousDir);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST_F(CatalogueTest, LookupsFromSeveralThreadsWhileDefaultsAreWrittenBack)
{
    tdb.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    Load();
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i)
                catalogue->GetMessage2(5000 + (i % 50), "text " + std::to_string(t), t % 2 ? 22 : 11);
        });
    while (!stop) {
        catalogue->NextLanguage();
        stop = true;
        for (std::thread& r : readers)
            r.join();
    }
    Flush();
    EXPECT_EQ(tdb.QueryInt("select count(*) from LANG_MESSAGES where LANG_MSG_ID between 5000 and 5049"), 50);
}

// A catalogue word inside a line ("1 credit = 0,10 EUR") in each language
// the demo's catalogue has: small letters where the language writes its
// nouns so, German's capital kept.
TEST_F(CatalogueTest, WritesAWordInsideALineAsItsLanguageDoes)
{
    ASSERT_GT(ApplyDemoRows(tdb), 0u);
    Load();
    struct Case {
        int lang;
        int id;
        const char* text;
        const char* inLine;
    } cases[] = {
        {11, 709, "Credit", "credit"},
        {11, 1526, "Min Bet", "min bet"},
        {12, 709, "Credit", "Guthaben"},
        {12, 1011, "Credit", "Guthaben"},
        {12, 1526, "Min Bet", "Min. Einsatz"},
        {12, 1777, "Permanent lock", "Dauersperre"},
        {22, 709, "Credit", "credit"},
        {22, 1526, "Min Bet", "pariu min"},
    };
    std::set<int> languages;
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue->GetMessageInLine(c.id, c.text, c.lang), c.inLine) << c.lang << "/" << c.id;
        languages.insert(c.lang);
    }
    const std::vector<int> loaded = catalogue->LanguageIDs();
    EXPECT_EQ(std::set<int>(loaded.begin(), loaded.end()), languages) << "a language of the catalogue not in the table";

    // -1 is the player's language of the moment.
    catalogue->CurrentLanguageID = 12;
    EXPECT_EQ(catalogue->GetMessageInLine(709, "Credit"), "Guthaben");
    EXPECT_EQ(catalogue->InLine("Guthaben"), "Guthaben");
    catalogue->CurrentLanguageID = 11;
    EXPECT_EQ(catalogue->GetMessageInLine(709, "Credit"), "credit");
    EXPECT_EQ(catalogue->InLine("Credit"), "credit");
    // A language not loaded answers the English default, written small.
    EXPECT_EQ(catalogue->GetMessageInLine(709, "Credit", 14), "credit");
    // Accented capitals go small too, and stay in German.
    EXPECT_EQ(TLangMessages::WordInLine("ÎNCASARE", 22), "încasare");
    EXPECT_EQ(TLangMessages::WordInLine("Überweisung", TLangMessages::GERMAN), "Überweisung");
}

} // namespace
