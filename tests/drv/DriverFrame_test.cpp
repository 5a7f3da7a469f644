// The driver frame's waits between turns: a driver that waits for its next
// poll or rests must take work the moment it comes, whatever the wait's length.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "support/DriverTestBase.h"
#include "support/WaitFor.h"
#include "terminal/drv/TDriverFrame.h"

namespace {

// Far beyond the test's bound: only news can end the wait in time.
constexpr uint32_t kLongWaitMs = 10 * 60 * 1000;

struct TWaitingDriver : drv::TDriverFrame {
    explicit TWaitingDriver(bool onStationClock)
        : drv::TDriverFrame(drv::TFrameConfig{"frametest", "frametest", {}, "", 10, false}),
          OnStationClock(onStationClock)
    {
    }
    const bool OnStationClock;
    std::atomic<int> Turns{0};
    std::atomic<int> Commands{0};
};

int stateWaiting(void* record)
{
    auto* d = static_cast<TWaitingDriver*>(record);
    drv::TpSAFunction command = nullptr;
    if (d->TakeCommand(command)) {
        d->HandOver(command);
        d->SkipWait();
        return 0;
    }
    if (d->OnStationClock)
        d->RestAfterTurn(kLongWaitMs);
    else
        d->PollAgainAfter(kLongWaitMs);
    ++d->Turns;
    return 0;
}

int stateCommand(void* record)
{
    auto* d = static_cast<TWaitingDriver*>(record);
    ++d->Commands;
    d->HandOver(stateWaiting);
    return 0;
}

class DriverFrameTest : public ::testing::Test, public DriverTestBase {
public:
    ~DriverFrameTest() override
    {
        // The stop ends a long wait too: this returns.
        drv::TDriverFrame::Destroy(driver);
    }
    void Start(bool onStationClock)
    {
        driver = drv::TDriverFrame::Launch(new TWaitingDriver(onStationClock), stateWaiting);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(WaitFor([this] { return driver->Turns >= 1; }));
    }
    TWaitingDriver* driver = nullptr;
};

TEST_F(DriverFrameTest, NewsEndsTheWaitAfterATurn)
{
    struct Case {
        const char* name;
        bool onStationClock;
        // What comes while the driver waits; true once the driver took it.
        std::function<bool(DriverFrameTest&)> news;
    };
    const auto queued = [](DriverFrameTest& t) {
        t.driver->QueueCommand(stateCommand);
        return WaitFor([&t] { return t.driver->Commands == 1 && t.driver->Turns >= 2; });
    };
    const auto woken = [](DriverFrameTest& t) {
        t.driver->Wake();
        return WaitFor([&t] { return t.driver->Turns >= 2; });
    };
    const Case cases[] = {
        {"a command queued during the poll wait", false, queued},
        {"a wake during the poll wait", false, woken},
        {"a command queued during the rest", true, queued},
        {"a wake during the rest", true, woken},
        {"the hand-driven clock past the rest", true,
         [](DriverFrameTest& t) {
             // Moved again on every look: one move falls inside the rest.
             return WaitFor([&t] {
                 t.clock.Advance(kLongWaitMs + 1);
                 return t.driver->Turns >= 2;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.onStationClock);
        EXPECT_TRUE(c.news(*this));
        drv::TDriverFrame::Destroy(driver);
        driver = nullptr;
    }
}

} // namespace
