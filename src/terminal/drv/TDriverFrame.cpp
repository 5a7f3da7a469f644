#include "TDriverFrame.h"

#include "TickListeners.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <dirent.h>
#include <unistd.h>

#include "MyUtilsFiles.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "Ticks.h"

namespace fs = std::filesystem;

namespace drv {

namespace {

const std::vector<std::string> kCabinetPorts = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3",
                                                "/dev/ttyUSB4", "/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",
                                                "/dev/ttyS3",   "/dev/ttyS4"};

std::mutex gPortListMutex;
std::vector<std::string> gPortList;

std::string GamesFolder()
{
    if (!tavik_sdl2::pApp)
        return std::string();
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam("OldGamesDir", 15);
    return param ? param->AsString() : std::string();
}

} // namespace

int PostSDLEvent(int code, void* data1, void* data2)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_USEREVENT;
    event.user.code = code;
    event.user.data1 = data1;
    event.user.data2 = data2;
    return SDL_PushEvent(&event) == 1 ? 0 : -1;
}

std::string SanitiseDeviceText(const std::string& text, size_t maxLength)
{
    std::string clean;
    for (char c : text) {
        if (clean.size() >= maxLength)
            break;
        unsigned char u = static_cast<unsigned char>(c);
        if (u == 0)
            break;
        if (u >= 0x20 && u < 0x7F)
            clean.push_back(c);
    }
    return clean;
}

bool IsAutoPortName(const std::string& name)
{
    return name == "AUTO" || name == "auto";
}

std::vector<std::string> AutoPortCandidates()
{
    std::lock_guard<std::mutex> lock(gPortListMutex);
    return gPortList.empty() ? kCabinetPorts : gPortList;
}

std::vector<std::string> AutoPortCandidates(const std::vector<std::string>& cabinetPorts)
{
    std::lock_guard<std::mutex> lock(gPortListMutex);
    if (!gPortList.empty())
        return gPortList;
    return cabinetPorts.empty() ? kCabinetPorts : cabinetPorts;
}

void SetAutoPortCandidates(std::vector<std::string> ports)
{
    std::lock_guard<std::mutex> lock(gPortListMutex);
    gPortList = std::move(ports);
}

bool PortInUse(const std::string& path)
{
    std::error_code error;
    fs::path target = fs::canonical(path, error);
    if (error)
        return false;  // no such port: nobody holds it, and opening it fails anyway
    DIR* proc = opendir("/proc");
    if (!proc)
        return true;
    bool inUse = false;
    while (!inUse) {
        struct dirent* entry = readdir(proc);
        if (!entry)
            break;
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        fs::path fdFolder = fs::path("/proc") / entry->d_name / "fd";
        for (fs::directory_iterator it(fdFolder, error), end; !error && it != end; it.increment(error)) {
            fs::path link = fs::read_symlink(it->path(), error);
            if (!error && link == target) {
                inUse = true;
                break;
            }
            error.clear();
        }
        error.clear();
    }
    closedir(proc);
    return inUse;
}

TDriverFrame::TDriverFrame(TFrameConfig config) : mConfig(std::move(config))
{
    std::string games = GamesFolder();
    if (!games.empty())
        mStatusFolder = games + "/VER/";
}

TDriverFrame::~TDriverFrame()
{
    StopThread();
}

bool TDriverFrame::StartThread(TpSAFunction first, void* record)
{
    if (mThread)
        return false;
    mRecord = record;
    mNextState = first;
    {
        std::lock_guard<std::mutex> lock(mQuitMutex);
        mQuit = false;
    }
    mThread = SDL_CreateThread(&TDriverFrame::ThreadMain, mConfig.ThreadName.c_str(), this);
    if (!mThread)
        return false;
    std::printf("%s: Thread started.\n", mConfig.ThreadName.c_str());
    return true;
}

void TDriverFrame::StopThread()
{
    if (!mThread)
        return;
    std::printf("%s: Waiting for thread to finish.\n", mConfig.ThreadName.c_str());
    {
        std::lock_guard<std::mutex> lock(mQuitMutex);
        mQuit = true;
    }
    mQuitSignal.notify_all();
    SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
    std::printf("%s: Thread terminated.\n", mConfig.ThreadName.c_str());
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mCommandQueue.clear();
}

int TDriverFrame::QueueCommand(TpSAFunction command)
{
    if (!command)
        return -1;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mCommandQueue.push_back(command);
    }
    Wake();
    return 0;
}

bool TDriverFrame::IsCommunicationOK() const
{
    std::lock_guard<std::mutex> lock(mStatusMutex);
    return mCommunicationEstablished;
}

bool TDriverFrame::SetCommunication(bool established)
{
    std::lock_guard<std::mutex> lock(mStatusMutex);
    bool old = mCommunicationEstablished;
    mCommunicationEstablished = established;
    return old;
}

void TDriverFrame::SetNextState(TpSAFunction next)
{
    if (!next)
        return;
    mPreviousState = mNextState;
    mNextState = next;
}

int TDriverFrame::SetPreviousState()
{
    if (mNextState == mPreviousState)
        return -1;
    mNextState = mPreviousState;
    return 0;
}

void TDriverFrame::HandOver(TpSAFunction next)
{
    mStateData.reset();
    SetNextState(next);
}

bool TDriverFrame::TakeCommand(TpSAFunction& command)
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (mCommandQueue.empty())
        return false;
    command = mCommandQueue.front();
    mCommandQueue.pop_front();
    return true;
}

bool TDriverFrame::CommandWaiting() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return !mCommandQueue.empty();
}

size_t TDriverFrame::CommandsWaiting() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mCommandQueue.size();
}

void TDriverFrame::Pause(uint32_t ms)
{
    std::unique_lock<std::mutex> lock(mQuitMutex);
    mQuitSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mQuit; });
}

void TDriverFrame::Wake()
{
    {
        std::lock_guard<std::mutex> lock(mQuitMutex);
        mWoken = true;
    }
    mQuitSignal.notify_all();
}

void TDriverFrame::WaitForWork(uint32_t ms, bool stationClock)
{
    std::unique_lock<std::mutex> lock(mQuitMutex);
    if (!stationClock) {
        mQuitSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mQuit || mWoken; });
        return;
    }
    // In one sleep: a hand-driven clock wakes it through the thread's
    // tick listener when it moves.
    const uint32_t start = Now();
    while (!mQuit && !mWoken) {
        const uint32_t gone = Now() - start;
        if (gone >= ms)
            break;
        mQuitSignal.wait_for(lock, std::chrono::milliseconds(ms - gone));
    }
}

void TDriverFrame::WaitOnClock(uint32_t ms)
{
    uint32_t start = Now();
    while (!Elapsed(start, ms) && !QuitRequested())
        Pause(5);
}

bool TDriverFrame::QuitRequested() const
{
    std::lock_guard<std::mutex> lock(mQuitMutex);
    return mQuit;
}

void TDriverFrame::RequestQuit()
{
    std::lock_guard<std::mutex> lock(mQuitMutex);
    mQuit = true;
}

uint32_t TDriverFrame::Now()
{
    return tavik_sdl2::GetTicks();
}

bool TDriverFrame::Elapsed(uint32_t since, uint32_t ms)
{
    return static_cast<uint32_t>(Now() - since) > ms;
}

void TDriverFrame::Post(int code, intptr_t data1, intptr_t data2) const
{
    if (code == 0)
        return;
    Push(code, reinterpret_cast<void*>(data1), reinterpret_cast<void*>(data2));
}

void TDriverFrame::PostPointer(int code, const void* data1, intptr_t data2) const
{
    if (code == 0)
        return;
    Push(code, const_cast<void*>(data1), reinterpret_cast<void*>(data2));
}

void TDriverFrame::Push(int code, void* data1, void* data2) const
{
    std::lock_guard<std::mutex> lock(mKeptMutex);
    // Behind the events kept before: the owner takes them in the order they happened.
    if (mKept.empty() && PostSDLEvent(code, data1, data2) == 0)
        return;
    if (mKept.empty())
        Log(0xD05, "%s: event 0x%X not queued, kept to be pushed again", mConfig.ThreadName.c_str(),
            static_cast<unsigned>(code));
    mKept.push_back({code, data1, data2});
}

bool TDriverFrame::FlushEvents() const
{
    std::lock_guard<std::mutex> lock(mKeptMutex);
    while (!mKept.empty()) {
        const TKeptEvent& e = mKept.front();
        if (PostSDLEvent(e.code, e.data1, e.data2) != 0)
            return false;
        mKept.pop_front();
    }
    return true;
}

void TDriverFrame::WriteStatusFile(const std::string& key, const std::string& value) const
{
    WriteStatusFileOf(mConfig.DeviceName, key, value);
}

void TDriverFrame::WriteStatusFileOf(const std::string& device, const std::string& key, const std::string& value) const
{
    // Without a games folder there is no status folder: never the root's "/VER/".
    if (mStatusFolder.empty())
        return;
    MyUtils::StatusFileSet(mStatusFolder, device + "." + key, SanitiseDeviceText(value));
}

void TDriverFrame::Log(uint32_t type, const char* format, ...) const
{
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    tavik_sdl2::logman::WriteLog(type, 0, std::string(text));
}

bool TDriverFrame::ConfigurePort(const std::string& name, const TPortAccess& access)
{
    const char* thread = mConfig.ThreadName.c_str();
    const std::vector<std::string> devices =
        mConfig.PortFileDevices.empty() ? std::vector<std::string>{mConfig.DeviceName} : mConfig.PortFileDevices;
    auto writePortFiles = [&](const std::string& key, const std::string& value) {
        for (const std::string& device : devices)
            WriteStatusFileOf(device, key, value);
    };
    if (!IsAutoPortName(name)) {
        Log(0xD00, "%s: Connecting with DEVICE only on port %s", thread, name.c_str());
        writePortFiles("port", name);
        if (!access.open(name))
            return false;
        if (access.fixedPresenceTries <= 0)
            return true;
        for (int i = 0; i < access.fixedPresenceTries && !QuitRequested(); ++i)
            if (access.present())
                return true;
        access.close();
        return false;
    }
    for (const std::string& port : AutoPortCandidates(access.cabinetPorts)) {
        if (QuitRequested())
            break;
        // A port another program holds (the casino link, a printer) is
        // never written to.
        if (PortInUse(port) || !access.open(port))
            continue;
        if (access.present()) {
            Log(0, "%s: Autoconfig checking for device on %s - FOUND", thread, port.c_str());
            writePortFiles("port", "A:" + port);
            return true;
        }
        Log(0, "%s: Autoconfig checking for device on %s - NO DEVICE", thread, port.c_str());
        access.close();
    }
    for (const std::string& device : devices) {
        WriteStatusFileOf(device, "status", "PORT FAILED");
        WriteStatusFileOf(device, "port", "AUTO");
    }
    std::printf("%s: AUTOCONFIG FAILED!\n", thread);
    Log(0xD00, "%s: Autoconfig DID NOT FIND DEVICE on ANY PORT", thread);
    return false;
}

int TDriverFrame::ThreadMain(void* self)
{
    static_cast<TDriverFrame*>(self)->Loop();
    return 0;
}

void TDriverFrame::Loop()
{
    // For the whole thread, not per rest: a rest on the station clock ends
    // when a hand-driven clock gets there.
    const int listener = tavik_sdl2::AddTickListener([this] {
        { std::lock_guard<std::mutex> lock(mQuitMutex); }
        mQuitSignal.notify_all();
    });
    while (!QuitRequested()) {
        FlushEvents();
        try {
            if (mNextState)
                mNextState(mRecord);
            if (!mConfig.StateTextPrefix.empty() && mStateMessage != mStateMessageOld) {
                mStateMessageOld = mStateMessage;
                std::printf("%s%s\n", mConfig.StateTextPrefix.c_str(), mStateMessage.c_str());
            }
        } catch (...) {
            if (mConfig.ExceptionEndsThread)
                break;
            continue;
        }
        if (!mSkipWait) {
            if (mRestMs > 0)
                WaitForWork(mRestMs, true);
            else if (mPollMs > 0)
                WaitForWork(mPollMs, false);
            else
                Pause(mConfig.TurnSleepMs);
        }
        {
            // Work that came during the turn is seen by the next one.
            std::lock_guard<std::mutex> lock(mQuitMutex);
            mWoken = false;
        }
        mRestMs = 0;
        mPollMs = 0;
        mSkipWait = false;
    }
    tavik_sdl2::RemoveTickListener(listener);
}

} // namespace drv
