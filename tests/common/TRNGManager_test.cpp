// The wheel and RNG source manager against a real database (and, where the
// driver matters, the master simulator).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "TDBManager.h"
#include "TRNGManager.h"
#include "calclient/calclient_drv.h"
#include "support/MasterSimulator.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"
#include "support/WaitFor.h"

namespace {

class SourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = new TDBManager();
        db->DatabaseName = tdb.Path();
        db->ConnectionTimeout = 20000;
        static int initData = 1;
        ASSERT_EQ(db->Init(&app, "DBManager1", &initData, 100), 0);
    }

    void TearDown() override
    {
        if (manager)
            manager->Unload();
        TRNGManager::SetDriverOps(TRNGManager::MasterLinkOps());
    }

    void AddSource(const std::string& type, int number, const std::string& status, const std::string& mac,
                   int port, const std::string& features = "RNG;", const std::string& ip = "127.0.0.1")
    {
        tdb.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
                 "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?)",
                 {type + "_" + std::to_string(number), type, std::to_string(number), status, mac, ip,
                  std::to_string(port), features});
    }

    void SetStatus(const std::string& id, const std::string& status)
    {
        tdb.Exec("update INSTANCES set INSTANCE_STATUS = ? where INSTANCE_ID = ?", {status, id});
    }

    // Loads the manager (the driver left out unless a test installs it).
    int LoadManager(const std::string& defaultSource = "WHEEL_1", bool withDriver = false)
    {
        if (!withDriver)
            TRNGManager::SetDriverOps(TRNGDriverOps());
        app.SetParam("RNG_SERVER", defaultSource, PARAM_CACHE);
        manager = new TRNGManager();
        static int initData = 1;
        return manager->Init(&app, "RNGManager1", &initData, 0);
    }

    std::string Current()
    {
        RNGDataPtr current = TRNGManager::GetCurrent();
        return current ? current->Instance.ID : std::string("<none>");
    }

    MinimalApplication app;
    TempDatabase tdb;
    TDBManager* db = nullptr;
    TRNGManager* manager = nullptr;
};

TEST_F(SourceManagerTest, TheFirstChoiceFollowsTheDefaultSourceItsTypeThenTheList)
{
    AddSource("WHEEL", 1, "OFFLINE", "m1", 7001);
    AddSource("LADY", 1, "ONLINE", "m2", 7002);
    AddSource("WHEEL", 2, "ONLINE", "m3", 7003);
    AddSource("PANEL", 1, "ONLINE", "m4", 7004, "REMOTE_CONTROL;");
    ASSERT_EQ(LoadManager("WHEEL_1"), 0);
    EXPECT_EQ(manager->GetNumRNGs(), 2);
    EXPECT_EQ(Current(), "WHEEL_2");
    ASSERT_EQ(TRNGManager::GetAllInstances().size(), 1u);
    EXPECT_EQ(TRNGManager::GetAllInstances()[0]->Instance.ID, "PANEL_1");

    // A choice of a listed source, of the same one, of one not listed.
    manager->SetCurrent("LADY_1");
    EXPECT_EQ(Current(), "LADY_1");
    manager->SetCurrent("LADY_1");
    EXPECT_EQ(Current(), "LADY_1");
    manager->SetCurrent("WHEEL_9");
    EXPECT_EQ(TRNGManager::GetCurrentID(), "WHEEL_9");
    EXPECT_EQ(Current(), "LADY_1");
}

TEST_F(SourceManagerTest, DefaultOnlineOrOtherTypesOrNothing)
{
    struct Case {
        std::string defaultSource;
        std::string expected;
    } cases[] = {
        {"LADY_1", "LADY_1"},
        {"WHEEL_7", "LADY_1"},   // no wheel online: the first listed source
        {"NOUNDERSCORE", "LADY_1"},
    };
    AddSource("LADY", 1, "ONLINE", "m2", 7002);
    AddSource("LADY", 2, "ONLINE", "m5", 7005);
    for (const Case& c : cases) {
        ASSERT_EQ(LoadManager(c.defaultSource), 0);
        EXPECT_EQ(Current(), c.expected) << c.defaultSource;
        manager->Unload();
        manager->Destroy();
        manager = nullptr;
    }
}

TEST_F(SourceManagerTest, NoSourceKeepsThePlaceholderAndAMissingDatabaseFailsTheLoad)
{
    ASSERT_EQ(LoadManager(), 0);
    RNGDataPtr current = TRNGManager::GetCurrent();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Instance.Type, "VOID");
    EXPECT_EQ(current->pRPC, nullptr);

    db->Destroy();
    db = nullptr;
    TRNGManager lonely;
    EXPECT_EQ(lonely.Load(nullptr), -1);
}

TEST_F(SourceManagerTest, OfflineSourcesLeaveAndAFailedQueryKeepsTheSources)
{
    AddSource("WHEEL", 1, "ONLINE", "m1", 7001);
    AddSource("WHEEL", 2, "ONLINE", "m3", 7003);
    ASSERT_EQ(LoadManager(), 0);
    EXPECT_EQ(Current(), "WHEEL_1");

    // A round runs on WHEEL_1 when the database goes away: the query fails,
    // and the sources and the current one stay.
    RNGDataPtr before = TRNGManager::GetCurrent();
    db->Close();
    manager->RefreshRNGs(true);
    EXPECT_EQ(manager->GetNumRNGs(), 2);
    EXPECT_EQ(TRNGManager::GetCurrent(), before);
    EXPECT_FALSE(manager->IsUpdating());
}

TEST_F(SourceManagerTest, TheCurrentSourceGoingOfflineIsDroppedAndChosenAgain)
{
    AddSource("WHEEL", 1, "ONLINE", "m1", 7001);
    AddSource("WHEEL", 2, "ONLINE", "m3", 7003);
    ASSERT_EQ(LoadManager(), 0);
    SetStatus("WHEEL_1", "OFFLINE");
    manager->RefreshRNGs(true);
    EXPECT_EQ(Current(), "<none>");
    EXPECT_EQ(TRNGManager::GetCurrentID(), "");
    manager->SetCurrent("");
    EXPECT_EQ(Current(), "WHEEL_2");
}

TEST_F(SourceManagerTest, AHeldSourceStaysUsableAcrossMergesOnOtherThreads)
{
    MasterSimulator sim;
    // The same source (MAC and port) answering at another address.
    MasterSimulator moved({"--manual", "--host", "127.0.0.2", "--port", std::to_string(sim.Port())});
    AddSource("WHEEL", 1, "ONLINE", "m1", sim.Port());
    ASSERT_EQ(LoadManager("WHEEL_1", true), 0);
    RNGDataPtr held = TRNGManager::GetCurrent();
    ASSERT_TRUE(held);
    ASSERT_NE(held->pRPC, nullptr);
    ASSERT_TRUE(WaitFor([&] { return calclientdrv::IsServerCommunicationOK(held->pRPC); }));

    // A reader on another thread keeps using its source while the logic
    // thread moves it to another address and then takes it offline.
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop) {
            RNGDataPtr source = TRNGManager::GetCurrent();
            if (source && source->pRPC)
                calclientdrv::GamePhase(source->pRPC);
            calclientdrv::GamePhase(held->pRPC);
            ++reads;
        }
    });
    // A failed check below must not leave the reader running.
    struct Joiner {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~Joiner()
        {
            stop = true;
            if (thread.joinable())
                thread.join();
        }
    } joiner{stop, reader};
    tdb.Exec("update INSTANCES set INSTANCE_PHYSICAL_IP = '127.0.0.2' where INSTANCE_ID = 'WHEEL_1'");
    manager->RefreshRNGs(true);
    RNGDataPtr replaced = TRNGManager::GetCurrent();
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced, held);
    EXPECT_EQ(replaced->Instance.PhysicalIP, "127.0.0.2");
    EXPECT_TRUE(WaitFor([&] { return calclientdrv::IsServerCommunicationOK(replaced->pRPC); }));

    SetStatus("WHEEL_1", "OFFLINE");
    manager->RefreshRNGs(true);
    EXPECT_EQ(manager->GetNumRNGs(), 0);
    const int readsBefore = reads.load();
    EXPECT_TRUE(WaitFor([&] { return reads.load() > readsBefore + 100; }));
    stop = true;
    reader.join();
    EXPECT_GT(moved.Count("GetGameState"), 0);
    // The held record still has its own driver, which still answers.
    EXPECT_TRUE(calclientdrv::IsServerCommunicationOK(held->pRPC));
    replaced.reset();
    held.reset();
}

} // namespace
