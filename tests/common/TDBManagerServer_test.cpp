// The DB_SRV path: the database manager through a Firebird server on the
// loopback address (scripts/start-firebird-server.sh), with scrambled
// credentials. Skips when no server answers or no password is known.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TDBManager.h"
#include "THash.h"
#include "support/CapturedLog.h"
#include "support/TempDatabase.h"

namespace {

bool ServerListening() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(3050);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// STATION_FB_PASSWORD, else ISC_PASSWORD of the package's password file.
std::string SysdbaPassword() {
    if (const char* env = std::getenv("STATION_FB_PASSWORD")) return env;
    const char* file = std::getenv("FIREBIRD_PASSWORD_FILE");
    std::ifstream in(file ? file : "/etc/firebird/3.0/SYSDBA.password");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 13, "ISC_PASSWORD=") != 0) continue;
        std::string value = line.substr(13);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}

// Whether the server on the loopback port takes the project's credentials
// and reaches the test's database file; the engine's message when not. A
// server of another installation may refuse or never answer: bounded wait.
std::string ServerRefusal(const std::string& path, const std::string& password) {
    struct Probe {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::string refusal;
    };
    auto probe = std::make_shared<Probe>();
    std::thread([probe, path, password] {
        std::string refusal;
        try {
            IBPP::Database db = IBPP::DatabaseFactory("127.0.0.1", path, "SYSDBA", password);
            db->Connect();
            db->Disconnect();
        } catch (const std::exception& e) {
            refusal = e.what();
            if (refusal.empty()) refusal = "refused";
        }
        std::lock_guard<std::mutex> lock(probe->mutex);
        probe->refusal = refusal;
        probe->finished = true;
        probe->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(probe->mutex);
    if (!probe->done.wait_for(lock, std::chrono::seconds(10), [&] { return probe->finished; }))
        return "no answer within 10 s";
    return probe->refusal;
}

// What the application keeps as DBUser / DBPass for an environment value.
std::string KeptForm(const std::string& plain) { return HashKey(ScrambleCredentialForEnvironment(plain), true); }

class TDBManagerServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServerListening()) GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050";
        password = SysdbaPassword();
        if (password.empty()) GTEST_SKIP() << "no SYSDBA password known";
        tdb.Exec("CREATE TABLE T_WORK (ID INTEGER)");
        chmod(tdb.Path().c_str(), 0666);
        const std::string refusal = ServerRefusal(tdb.Path(), password);
        if (!refusal.empty())
            GTEST_SKIP() << "the server on 127.0.0.1:3050 does not take the project's credentials "
                            "(another installation's server?): "
                         << refusal;
        mgr.DatabaseAddress = "127.0.0.1";
        mgr.DatabaseName = tdb.Path();
        mgr.Username = KeptForm("SYSDBA");
        mgr.ConnectionTimeout = 20000;
    }

    TempDatabase tdb;
    TDBManager mgr;
    std::string password;
};

TEST_F(TDBManagerServer, ConnectsThroughTheServerWithScrambledCredentials) {
    mgr.Password = KeptForm(password);
    ASSERT_EQ(mgr.Load(nullptr), 0);
    EXPECT_TRUE(mgr.Connected());
    std::string protocol = mgr.ExecuteSync<std::string>(
        [](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Execute("INSERT INTO T_WORK VALUES (1)");
            st->Execute("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
            st->Fetch();
            std::string p;
            st->Get(1, p);
            return p;
        },
        "", 0, false, true, false);
    EXPECT_EQ(protocol, "TCPv4");
    // The service manager is reached through the server too.
    EXPECT_TRUE(mgr.ExecuteSync([](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { srv->EnableForcedWrites(true); },
                                0, false, true, false));
    int64_t rows = mgr.ExecuteSync<int64_t>(
        [](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Execute("SELECT COUNT(*) FROM T_WORK");
            st->Fetch();
            int64_t n = 0;
            st->Get(1, n);
            return n;
        },
        -1, 0, false, true, false);
    EXPECT_EQ(rows, 1);
    mgr.Close();
}

TEST_F(TDBManagerServer, WrongPasswordDoesNotConnect) {
    mgr.Password = KeptForm(password + "-wrong");
    mgr.MaxRetries = 1;
    mgr.ConnectionTimeout = 1500;  // a refused login is not signalled: Load waits it out
    EXPECT_EQ(mgr.Load(nullptr), -1);
    EXPECT_FALSE(mgr.Connected());
}

// Each station on a shared server writes back the English texts it misses; a
// second station writes the same ids again, and finds them there.
TEST_F(TDBManagerServer, SecondStationWritesTheSameLanguageTextsWithoutError) {
    CapturedLog log;
    const std::vector<std::pair<int, std::string>> texts = {{90001, "INSERT BILL"}, {90002, "Player's lock"}};
    for (int station = 0; station < 2; ++station) {
        TDBManager manager;
        manager.DatabaseAddress = "127.0.0.1";
        manager.DatabaseName = tdb.Path();
        manager.Username = KeptForm("SYSDBA");
        manager.Password = KeptForm(password);
        manager.ConnectionTimeout = 20000;
        ASSERT_EQ(manager.Load(nullptr), 0);
        for (const auto& text : texts)
            ASSERT_TRUE(manager.ExecuteSync(
                [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                    srv->tmpInsertLangMessage(text.first, text.second);
                },
                0, false, true, false));
        manager.Close();
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("SQLEXCEPTION"), std::string::npos) << line.text;
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM LANG_MESSAGES WHERE LANG_ID = 11 AND LANG_MSG_ID IN (90001, 90002)"), 2);
    EXPECT_EQ(tdb.QueryString("SELECT LANG_MESSAGE FROM LANG_MESSAGES WHERE LANG_ID = 11 AND LANG_MSG_ID = 90002"),
              "Player's lock");
}

// Stations started together: the other station's text is written but not yet
// committed when this one writes the same id; this one waits for it and keeps
// it, without an error.
TEST_F(TDBManagerServer, StationsStartedTogetherWriteTheSameLanguageTextWithoutError) {
    CapturedLog log;
    mgr.Password = KeptForm(password);
    ASSERT_EQ(mgr.Load(nullptr), 0);
    IBPP::Database other = IBPP::DatabaseFactory("127.0.0.1", tdb.Path(), "SYSDBA", password);
    other->Connect();
    IBPP::Transaction tr = IBPP::TransactionFactory(other);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(other, tr);
    st->Execute("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_MSG_SUB_ID, LANG_ID, LANG_MESSAGE) "
                "VALUES (90003, 0, 11, 'Other station')");
    std::atomic<bool> done{false};
    std::thread ours([&] {
        mgr.ExecuteSync([](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { srv->tmpInsertLangMessage(90003, "This station"); },
                        0, false, true, false);
        done = true;
    });
    // Ours has met the other's row (done, or waiting on it) before the
    // other commits.
    const auto waiting = [&] {
        IBPP::Database probe = IBPP::DatabaseFactory("127.0.0.1", tdb.Path(), "SYSDBA", password);
        probe->Connect();
        IBPP::Transaction ptr = IBPP::TransactionFactory(probe);
        ptr->Start();
        IBPP::Statement q = IBPP::StatementFactory(probe, ptr);
        q->Execute("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                   "AND MON$SQL_TEXT CONTAINING 'LANG_MESSAGES'");
        int64_t n = 0;
        if (q->Fetch()) q->Get(1, n);
        ptr->Commit();
        probe->Disconnect();
        return n > 0;
    };
    bool met = false;
    for (int i = 0; i < 2000 && !(met = done || waiting()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(met);
    tr->Commit();
    ours.join();
    other->Disconnect();
    mgr.Close();
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("SQLEXCEPTION"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Error 913"), std::string::npos) << line.text;
    }
    EXPECT_EQ(tdb.QueryString("SELECT LANG_MESSAGE FROM LANG_MESSAGES WHERE LANG_ID = 11 AND LANG_MSG_ID = 90003"),
              "Other station");
}

}  // namespace
