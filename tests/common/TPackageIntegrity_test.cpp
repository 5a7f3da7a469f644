// The CORE package checksum against a real station database: the package
// found in the packages folder, the reference and last-seen keys, the change
// log and the actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "TActionAdapters.h"
#include "TPackageIntegrity.h"
#include "crypto.h"
#include "support/DBTestApplication.h"
#include "support/ReadFile.h"

namespace fs = std::filesystem;
using namespace tavik_sdl2;

namespace {

class Integrity : public TPackageIntegrity {
public:
    using TPackageIntegrity::FindCorePackage;
};

void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

std::string MD5Of(const std::string& text)
{
    unsigned char digest[16];
    crypto::Calculate_MD5(text.data(), text.size(), digest);
    return crypto::BytesToHex(digest, 16);
}

class PackageIntegrityTest : public testing::Test {
protected:
    PackageIntegrityTest()
        : folder(TempDatabase::ScratchDir() + "/integrity_" + std::to_string(getpid())), app(tdb.Path())
    {
        fs::remove_all(folder);
        fs::create_directories(folder / "packages");
        integrity.PackagesFolder = (folder / "packages").string();
        EXPECT_EQ(app.Start(), 0);
        app.SetParam("OldGamesDir", folder.string(), PARAM_CACHE);
        for (const char* name : {"CoreChecksumChanged", "CoreChecksumFailed", "OnIntegrityCheck"})
            app.AddActionListener(name, new TahLambda([this](std::string action, void*) { actions.push_back(action); },
                                                      TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
    }
    ~PackageIntegrityTest() override { fs::remove_all(folder); }

    void Mode(const std::string& mode) { app.SetParam("DO_INTEGRITY_CHECK", mode, PARAM_GLOBAL); }
    bool Check()
    {
        actions.clear();
        const bool verdict = integrity.CheckIntegrityCheckOK();
        app.Turn();
        app.Flush();
        return verdict;
    }
    std::string Stored(const std::string& key)
    {
        return tdb.QueryString("select ATTR_STRING_VALUE from CONFIGURATION where CLIENT_IP = ? and ATTR_NAME = ?",
                               {"TERMINAL_1", key});
    }
    int64_t StoredRows(const std::string& key)
    {
        return tdb.QueryInt("select count(*) from CONFIGURATION where ATTR_NAME = ?", {key});
    }
    std::string ChangeLog() { return ReadFile((folder / "MD5_changes.log").string()); }

    TempDatabase tdb;
    fs::path folder;
    DBTestApplication app;
    Integrity integrity;
    std::vector<std::string> actions;
};

TEST_F(PackageIntegrityTest, OnlyAFileNamedCoreWithThePackExtensionIsThePackage)
{
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        std::string found;
    };
    const std::vector<Case> cases = {
        {{"core.pack"}, {}, "core.pack"},
        {{"CoRe_2024.pack"}, {}, "CoRe_2024.pack"},
        {{"CORE.PACK", "cor.pack", "corx.pack", "core.pack.old"}, {}, ""},
        {{}, {"core.pack"}, ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(integrity.PackagesFolder);
        fs::create_directories(integrity.PackagesFolder);
        for (const std::string& f : c.files)
            WriteText(fs::path(integrity.PackagesFolder) / f, "x");
        for (const std::string& d : c.folders)
            fs::create_directories(fs::path(integrity.PackagesFolder) / d);
        const std::string found = integrity.FindCorePackage();
        EXPECT_EQ(found.empty() ? "" : fs::path(found).filename().string(), c.found) << c.files.size();
    }
}

TEST_F(PackageIntegrityTest, FirstCheckRecordsTheSumAndAChangedPackageIsLoggedOnceAndFailsUntilRecorded)
{
    WriteText(folder / "packages" / "core.pack", "release one");
    Mode("1");
    EXPECT_TRUE(Check());
    EXPECT_EQ(integrity.CurrentMD5(), MD5Of("release one"));
    EXPECT_EQ(Stored("MD5_CORE"), MD5Of("release one"));
    EXPECT_EQ(Stored("MD5_LAST"), MD5Of("release one"));
    EXPECT_EQ(ChangeLog(), "");
    EXPECT_EQ(actions, std::vector<std::string>{"OnIntegrityCheck"});

    WriteText(folder / "packages" / "core.pack", "release two");
    EXPECT_FALSE(Check());
    EXPECT_EQ(Stored("MD5_LAST"), MD5Of("release two"));
    EXPECT_EQ(Stored("MD5_CORE"), MD5Of("release one"));
    EXPECT_EQ(actions, (std::vector<std::string>{"CoreChecksumFailed", "OnIntegrityCheck"}));
    const std::string line = ChangeLog();
    EXPECT_NE(line.find(": MD5 for CORE pack changed from '" + MD5Of("release one") + "' to '" +
                        MD5Of("release two") + "'\n"),
              std::string::npos)
        << line;
    // "Sun 13.Dec.2026 15:04:05: ..."
    EXPECT_EQ(line.find(':'), 18u) << line;

    EXPECT_FALSE(Check());
    EXPECT_EQ(ChangeLog(), line);

    Mode("2");
    EXPECT_TRUE(Check());
    EXPECT_EQ(Stored("MD5_CORE"), MD5Of("release two"));
    EXPECT_EQ(actions, (std::vector<std::string>{"CoreChecksumChanged", "OnIntegrityCheck"}));
    EXPECT_EQ(app.GetParam("DO_INTEGRITY_CHECK", PARAM_CACHE | PARAM_GLOBAL)->AsInteger(0), 1);
    EXPECT_TRUE(Check());
}

TEST_F(PackageIntegrityTest, ModeZeroTouchesNoKey)
{
    WriteText(folder / "packages" / "core.pack", "release one");
    for (const char* mode : {"0", "", "7"}) {
        Mode(mode);
        EXPECT_TRUE(Check());
        EXPECT_EQ(actions, std::vector<std::string>{"OnIntegrityCheck"});
    }
    EXPECT_EQ(StoredRows("MD5_CORE") + StoredRows("MD5_LAST"), 0);
    EXPECT_EQ(integrity.CurrentMD5(), "");
}

TEST_F(PackageIntegrityTest, TheBackupSumIsTheReferenceNeverTheMeasurement)
{
    WriteText(folder / "packages" / "core_r5.pack", "tampered");
    integrity.IntegrityBackup["core_r5"] = "0123456789ABCDEF0123456789ABCDEF";
    Mode("1");
    EXPECT_FALSE(Check());
    EXPECT_EQ(integrity.CurrentMD5(), MD5Of("tampered"));
    EXPECT_EQ(Stored("MD5_CORE"), "0123456789abcdef0123456789abcdef");

    Mode("2");
    EXPECT_TRUE(Check());
    Mode("1");
    EXPECT_TRUE(Check());
}

} // namespace
