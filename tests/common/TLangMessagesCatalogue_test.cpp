// The message catalogue loaded from a real database: fallbacks, the built-in
// language, written-back defaults, language cycling and text images.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MyUtilsImages.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "guisan/image.hpp"
#include "guisan/sdl/sdltextureloader.hpp"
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
    tdb.Exec("insert into LANG_MESSAGES values (100, 0, 11, 'Hello')");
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
        {100, 22, "Hello"},   // English fallback
        {101, 33, "Bye"},     // a stored "?" is missing
        {100, 55, "Default"}, // a language not loaded: the default
        {-4, 22, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue->GetMessage2(c.id, "Default", c.lang), c.expected) << c.id << "/" << c.lang;
    EXPECT_EQ(catalogue->GetMessage(100, 55), "?");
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
    EXPECT_EQ(catalogue->GetMessage2(778, "", 22), "");
    Flush();
    EXPECT_EQ(Rows(778), 0);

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

} // namespace
