#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Ticks.h"
#include "components/TVideoControl2.h"
#include "components/TVideoLibraries.h"
#include "support/SoftwareWindowTest.h"
#include "support/TestVideo.h"
#include "support/WaitFor.h"

namespace {

std::string VideoPath(const std::string& name)
{
    const char* folder = std::getenv("STATION_TEST_TMP");
    return std::string(folder ? folder : "/tmp") + "/video_" + std::to_string(getpid()) + "_" + name;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define STATION_SANITIZER_HEAP 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// What the process still holds on its heap: freed memory that the allocator
// keeps for reuse (or a sanitizer's quarantine) does not count.
long LiveHeapKb()
{
#ifdef STATION_SANITIZER_HEAP
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

class VideoControlTest : public SoftwareWindowTest {
protected:
    void SetUp() override
    {
        SoftwareWindowTest::SetUp();
        TVideoControl2::SetReadTimeoutMs(1500);
    }
    void TearDown() override
    {
        delete video;
        video = nullptr;
        for (const std::string& path : files)
            std::remove(path.c_str());
        SoftwareWindowTest::TearDown();
    }
    std::string Clip(const std::string& name, const TestVideoSpec& spec)
    {
        std::string path = VideoPath(name);
        EXPECT_TRUE(MakeTestVideo(path, spec));
        files.push_back(path);
        return path;
    }
    // One drawn frame, 40 ms after the previous one, once the reader has a
    // picture ready (or has finished).
    void DrawFrame()
    {
        ASSERT_TRUE(WaitFor([&] { return video->QueuedFrames() > 0 || video->LoadFinished(); }));
        ticks.Advance(40);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        video->draw();
    }
    int Grey() { return Red(ReadPixel(renderer, 20, 20)); }

    tavik_sdl2::ManualTicks ticks;
    TVideoControl2* video = nullptr;
    std::vector<std::string> files;
};

} // namespace

TEST_F(VideoControlTest, PlaysEveryPictureInOrderThenHidesItself)
{
    TestVideoSpec spec;
    spec.frames = 20;
    spec.audio = true;
    const std::string path = Clip("play.mkv", spec);
    video = new TVideoControl2(renderer, 0, 0, 64, 48, "VideoControl");
    ASSERT_EQ(0, video->LoadVideo(path, true, 30, false));
    EXPECT_EQ(-1, video->LoadVideo(path, true, 30, false)); // already loaded
    EXPECT_EQ(path, video->GetFilename());
    EXPECT_EQ(25, video->FrameRate());
    EXPECT_EQ(800, video->DurationMs());
    video->Show();
    DrawFrame();
    int previous = -1;
    int shown = 0;
    while (video->isVisible() && shown < 40) {
        DrawFrame();
        if (!video->isVisible())
            break;
        const int grey = Grey();
        EXPECT_GT(grey, previous) << "picture " << shown;
        previous = grey;
        ++shown;
    }
    EXPECT_EQ(uint64_t(spec.frames), video->ShownFrames());
    EXPECT_FALSE(video->isVisible()); // auto-hidden at the end
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(1, app.CountLog("[AVI] Start playing video video_"));
    video->FreeVideo(true);
    EXPECT_FALSE(video->IsLoaded());
    EXPECT_EQ(0, video->LoadVideo(path, true, 30, false)); // a new load may follow
}

TEST_F(VideoControlTest, LoopsWithBoundedQueueAndFlatMemory)
{
    TestVideoSpec spec;
    spec.frames = 30;
    spec.audio = true;
    const std::string path = Clip("loop.mkv", spec);
    video = new TVideoControl2(renderer, 0, 0, 64, 48, "VideoControl");
    ASSERT_EQ(0, video->LoadVideo(path, true, 10, false));
    video->LoopVideo();
    video->Show();
    DrawFrame();
    long afterFirstLoops = 0;
    int maxQueued = 0;
    // Draws until twelve loops have been shown; a draw at the end of a loop
    // finds nothing to show and starts the next loop.
    for (int draws = 0; video->ShownFrames() < uint64_t(30 * 12) && draws < 30 * 12 * 3; ++draws) {
        const bool endOfLoop = video->LoadFinished() && video->QueuedFrames() == 0;
        DrawFrame();
        if (endOfLoop) { // the reader restarts from the first picture
            ASSERT_TRUE(WaitFor([&] { return video->QueuedFrames() > 0; }));
        }
        maxQueued = std::max(maxQueued, video->QueuedFrames());
        if (afterFirstLoops == 0 && video->ShownFrames() >= uint64_t(30 * 4))
            afterFirstLoops = LiveHeapKb();
    }
    EXPECT_TRUE(video->isVisible());
    EXPECT_EQ(uint64_t(30 * 12), video->ShownFrames());
    EXPECT_LE(maxQueued, 11);
    EXPECT_GE(app.CountLog("[AVI] Start playing video"), 12);
    // Decoded audio is not kept and pictures are released: no growth.
    EXPECT_LT(LiveHeapKb() - afterFirstLoops, 4000);
    video->FreeVideo(true); // stops a reader waiting for the next loop
    EXPECT_FALSE(video->IsLoaded());
}

TEST_F(VideoControlTest, PausedVideoHoldsItsPicture)
{
    TestVideoSpec spec;
    spec.frames = 25;
    const std::string path = Clip("pause.mkv", spec);
    video = new TVideoControl2(renderer, 0, 0, 64, 48, "VideoControl");
    ASSERT_EQ(0, video->LoadVideo(path, true, 30, false));
    video->PauseOn(200, 400);
    video->Show();
    DrawFrame();
    for (int i = 0; i < 6; ++i)
        DrawFrame();
    const uint64_t atPause = video->ShownFrames();
    for (int i = 0; i < 8; ++i)
        DrawFrame(); // 320 ms: still within the 400 ms pause
    EXPECT_EQ(atPause, video->ShownFrames());
    for (int i = 0; i < 4; ++i)
        DrawFrame();
    EXPECT_GT(video->ShownFrames(), atPause);
    video->SeekTo(-1);
    video->SeekTo(video->DurationMs() + 1);
    EXPECT_TRUE(video->IsLoaded());
}

TEST_F(VideoControlTest, TheDecodingLibrariesOpenWithTheFirstVideoToPlay)
{
    if (TVideoLibraries::Loaded() != nullptr)
        GTEST_SKIP() << "a video played earlier in this process";
    // A player that never played frees nothing of them, and a video that is
    // not there opens nothing.
    video = new TVideoControl2(renderer, 0, 0, 64, 48, "VideoControl");
    video->FreeVideo(true);
    EXPECT_EQ(-1, video->LoadVideo(VideoPath("missing.mkv"), true, 30, false));
    EXPECT_EQ(-1, video->LoadVideo("", true, 30, false));
    EXPECT_EQ(nullptr, TVideoLibraries::Loaded());

    TestVideoSpec spec;
    spec.frames = 3;
    ASSERT_EQ(0, video->LoadVideo(Clip("first.mkv", spec), true, 30, false));
    EXPECT_NE(nullptr, TVideoLibraries::Loaded());
    video->Show();
    DrawFrame();
    EXPECT_GT(video->ShownFrames(), 0u);
}

TEST_F(VideoControlTest, FailedLoadsReportFailure)
{
    video = new TVideoControl2(renderer, 0, 0, 64, 48, "VideoControl");
    EXPECT_EQ(-1, video->LoadVideo(VideoPath("missing.mkv"), true, 30, false));
    const std::string garbage = VideoPath("garbage.mkv");
    std::ofstream(garbage) << "this is not a video";
    files.push_back(garbage);
    EXPECT_EQ(-1, video->LoadVideo(garbage, true, 30, false));
    EXPECT_FALSE(video->IsLoaded());
    // Nothing listens on this port: refused at once.
    EXPECT_EQ(-1, video->LoadVideo("http://user:secret@127.0.0.1:1/cam", true, 30, false));
    for (const std::string& line : app.LogLines())
        EXPECT_EQ(std::string::npos, line.find("secret")) << line;
}

TEST_F(VideoControlTest, StalledStreamIsAbandoned)
{
    // A server that accepts and then says nothing.
    int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address));
    socklen_t length = sizeof address;
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    ASSERT_EQ(0, listen(server, 4));
    TVideoControl2::SetReadTimeoutMs(300);
    video = new TVideoControl2(renderer, 0, 0, 64, 48, "VideoControl");
    const uint32_t start = SDL_GetTicks();
    const std::string url = "rtsp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/stream";
    EXPECT_EQ(-1, video->LoadVideo(url, true, 30, false));
    EXPECT_LT(SDL_GetTicks() - start, 5000u);
    close(server);
}

TEST_F(VideoControlTest, ZoomReachesTheExtendedRectangleAndJumpsBack)
{
    TestVideoSpec spec;
    const std::string path = Clip("zoom.mkv", spec);
    video = new TVideoControl2(renderer, 100, 100, 200, 100, "VideoControl");
    ASSERT_EQ(0, video->LoadVideo(path, true, 30, false));
    video->SetExtendedSize(0, 0, 640, 360);
    video->VideoZoomIn();
    for (int step = 0; step < 25; ++step) {
        ticks.Advance(21);
        app.ProcessTasks(tavik_sdl2::TASK_DRAW);
    }
    SDL_Rect rect = video->getDestRect();
    EXPECT_EQ(0, rect.x);
    EXPECT_EQ(0, rect.y);
    EXPECT_EQ(640, rect.w);
    EXPECT_EQ(360, rect.h);
    video->ForceVideoZoomOut();
    rect = video->getDestRect();
    EXPECT_EQ(100, rect.x);
    EXPECT_EQ(200, rect.w);
    EXPECT_FALSE(video->IsFullscreen());
}

TEST(VideoAddress, SecretsAreStrippedAndOnlyCameraProtocolsAreStreams)
{
    EXPECT_EQ("rtsp://10.0.0.5:554/live", TVideoControl2::SafeAddress("rtsp://admin:pw@10.0.0.5:554/live"));
    EXPECT_EQ("http://cam/x@y", TVideoControl2::SafeAddress("http://cam/x@y"));
    EXPECT_EQ("/videos/a.mp4", TVideoControl2::SafeAddress("/videos/a.mp4"));
    EXPECT_TRUE(TVideoControl2::IsStreamAddress("rtsp://cam/live"));
    EXPECT_TRUE(TVideoControl2::IsStreamAddress("https://cam/live"));
    EXPECT_FALSE(TVideoControl2::IsStreamAddress("ftp://cam/live"));
    EXPECT_FALSE(TVideoControl2::IsStreamAddress("/videos/a.mp4"));
}
