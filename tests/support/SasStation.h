#pragma once
// The station's SAS module "SAS1" on a small application, for the SAS
// tests: a scratch games folder for the exception file and status files, a
// clock call that records instead of setting the machine's clock, and a
// transport of the test's choice under the link.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MinimalApplication.h"
#include "Ticks.h"
#include "WaitFor.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASTransport.h"
#include "terminal/drv/system/SAS/TStationSAS.h"
#include "terminal/app/TStationWiring.h"

// A port under the link that records every byte with its wake-up bit and the
// tick it left at, and hands the link what the test feeds. Pauses move the
// hand-driven clock, so a test sees where the link spends its time.
class FakeSasTransport : public TSASTransport {
public:
    struct Written {
        uint8_t byte;
        bool wakeUp;
        uint32_t at;
    };

    explicit FakeSasTransport(tavik_sdl2::ManualTicks* clock) : mClock(clock) {}

    bool Open(const std::string&, uint64_t) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = true;
        return true;
    }
    void Close() override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = false;
    }
    bool IsOpen() const override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mOpen;
    }
    int WriteByte(uint8_t byte, bool wakeUp) override
    {
        // A wake-up byte costs the serial port's parity switch.
        if (wakeUp)
            Pause(TSASSerialPort::PARITY_SWITCH_PAUSE_MS);
        std::lock_guard<std::mutex> lock(mMutex);
        mWritten.push_back({byte, wakeUp, tavik_sdl2::GetTicks()});
        return 1;
    }
    int Read(uint8_t* buffer, int count) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mOpen)
            return -1;
        int n = 0;
        while (n < count && !mInput.empty()) {
            buffer[n++] = mInput.front();
            mInput.pop_front();
        }
        return n;
    }
    bool Drain() override { return true; }
    void Pause(uint32_t ms) override
    {
        if (mClock)
            mClock->Advance(ms);
    }

    void Feed(const std::vector<uint8_t>& bytes)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mInput.insert(mInput.end(), bytes.begin(), bytes.end());
    }
    bool InputTaken() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mInput.empty();
    }
    std::vector<Written> Written_() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mWritten;
    }
    size_t WrittenCount() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mWritten.size();
    }
    void ClearWritten()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mWritten.clear();
    }

private:
    tavik_sdl2::ManualTicks* mClock;
    mutable std::mutex mMutex;
    bool mOpen = false;
    std::deque<uint8_t> mInput;
    std::vector<Written> mWritten;
};

class SasStation {
public:
    MinimalApplication app;
    TStationSAS* sas = nullptr;
    std::string gamesDir;

    // The clock settings the host asked for (set on the SAS channel's thread).
    std::vector<time_t> ClockSets() const
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        return clockSets;
    }

    SasStation()
    {
        const char* tmp = std::getenv("STATION_TEST_TMP");
        static std::atomic<int> counter{0};
        gamesDir = std::string(tmp ? tmp : "/tmp") + "/sas_" + std::to_string(getpid()) + "_" +
                   std::to_string(counter++);
        mkdir(gamesDir.c_str(), 0755);
        unlink((gamesDir + "/SAS_exceptions.db").c_str());
        app.SetParam("OldGamesDir", gamesDir, PARAM_CACHE);
        sas = new TStationSAS(&app);
        WireStationSAS(*sas, app);
        sas->Init(&app, "SAS1", nullptr, 0);
        sas->SetClock = [this](time_t when) {
            std::lock_guard<std::mutex> lock(clockMutex);
            clockSets.push_back(when);
            return true;
        };
        // A cabinet's station, whose clock settings are recorded here.
        app.SetParam("OwnsSystemClock", "1", PARAM_CACHE);
    }

    ~SasStation() { sas->Close(); }

private:
    mutable std::mutex clockMutex;
    std::vector<time_t> clockSets;

public:

    // Loads and opens the module on the device (or on the fake port). A
    // pseudo-terminal on a busy test machine gets a wide reply window; the
    // window itself is tested on the fake port with a hand-driven clock.
    int Open(const std::string& device, FakeSasTransport* fake = nullptr, uint8_t address = 1,
             uint64_t replyWindowMs = 20)
    {
        TSASModuleIF::TSASModuleInitData data;
        data.SASSerialPort = device;
        data.SASAddr = address;
        data.SASResponseTimeoutMs = replyWindowMs;
        const int loaded = sas->Load(&data);
        if (loaded != 0)
            return loaded;
        if (fake != nullptr)
            sas->TransportFactory = [fake] {
                struct Borrowed : TSASTransport {
                    FakeSasTransport* f;
                    explicit Borrowed(FakeSasTransport* t) : f(t) {}
                    bool Open(const std::string& d, uint64_t s) override { return f->Open(d, s); }
                    void Close() override { f->Close(); }
                    bool IsOpen() const override { return f->IsOpen(); }
                    int WriteByte(uint8_t b, bool w) override { return f->WriteByte(b, w); }
                    int Read(uint8_t* b, int n) override { return f->Read(b, n); }
                    bool Drain() override { return f->Drain(); }
                    void Pause(uint32_t ms) override { f->Pause(ms); }
                };
                return std::unique_ptr<TSASTransport>(new Borrowed(fake));
            };
        return sas->Open();
    }

    TSASChannel* Channel() { return sas->getSASChannel(); }

    // Runs the hooks the SAS threads handed to the logic thread.
    void RunDeferred() { app.ExecuteDeferredMethods(); }
};
