#pragma once
// The station's video player: a drawable component that plays a local video
// file or a camera stream (rtsp, http, https) inside its rectangle. A reader
// thread of its own decodes with FFmpeg ("video:local" into a bounded queue of
// pictures, "video:stream" keeping only the latest picture); the draw thread
// shows one picture per drawn frame through a YUV streaming texture. The
// player makes no sound: audio is not decoded.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "TGuiComponent.h"
#include "TTimedTaskHandler.h"

struct AVFormatContext;
struct AVCodecContext;
struct SwsContext;
struct AVFrame;

class TVideoControl2 : public tavik_sdl2::TGuiComponent {
public:
    struct VideoData {
        AVFrame* frame;
        double pts;
    };

    TVideoControl2(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    ~TVideoControl2() override;

    // 0 when the video is open and its reader runs; -1 when a video is
    // already loaded, or the file or stream cannot be opened or decoded.
    int LoadVideo(const std::string& name, bool freeVideo, int bufferSize, bool forceFrameRate);
    void FreeVideo(bool clearAll);

    // A loaded video marks every turn: each drawn turn may show a new picture.
    void drawLogic() override;
    void draw() override;
    bool MarksItsChanges() const override { return true; }
    void onShow() override;
    void onHide() override {}

    void LoopVideo() { mLoopVideo = true; }
    void CropVideo(int top, int bottom, int left, int right);
    void SetAutoHide(bool hide) { mAutoHide = hide; }

    void SetExtendedSize(int x, int y, int width, int height);
    SDL_Rect GetExtendedSize() const { return mExtendedRect; }
    SDL_Rect GetStartSize() const { return mStartRect; }
    void ToggleFullscreen();
    void VideoZoomIn();
    void VideoZoomOut();
    void ForceVideoZoomOut();
    void resize();

    void PauseOn(uint32_t timeMs, uint32_t lengthMs);
    void PauseOff() { mPauseSet = false; }

    void SeekTo(int ms);
    void Seek(int ms);

    void SlowDown() { _SlowDown(100); }
    void SpeedUp() { _SpeedUp(100); }
    void _SlowDown(int ms);
    void _SpeedUp(int ms);

    void DisableAudio() { mDisableAudio = true; }
    void EnableAudio() { mDisableAudio = false; }
    void DisableAutoResize() { mAutoResizeEnabled = false; }

    bool IsLoaded() const { return mVideoLoaded; }
    bool IsFullscreen() const { return mIsFullscreen; }
    const std::string& GetFilename() const { return mFilename; }
    bool IsPlaying() const;

    void UpdateGraphics();
    void UpdateAudio();
    void FlushBuffers();
    double synchronize_video(AVFrame* frame, double pts);

    // Read-outs for owners, tests and benchmarks.
    int QueuedFrames();
    int FrameRate() const { return mFrameRate; }
    int DurationMs() const { return mDurationMs; }
    int ElapsedMs() const { return mElapsedMs; }
    bool LoadFinished() const { return mLoadFinished; }
    int CodecWidth() const { return mCodecWidth; }
    int CodecHeight() const { return mCodecHeight; }
    bool IsStreaming() const { return mStreamingVideo; }
    // Pictures shown since the load (every copied picture counts).
    uint64_t ShownFrames() const { return mShownFrames; }

    // A blocking read (open, packet) is abandoned after this long.
    static void SetReadTimeoutMs(uint32_t ms) { sReadTimeoutMs = ms; }
    // The address as it may be logged: no "user:password@".
    static std::string SafeAddress(const std::string& address);
    // Only these protocols are ever opened.
    static bool IsStreamAddress(const std::string& name);

protected:
    void FoldOwnState(uint64_t& hash) const override;

private:
    static int ReaderLocal(void* data);
    static int ReaderStream(void* data);
    static int InterruptCallback(void* data);
    int OpenInput(bool stream);
    void CloseInput();
    bool QueueFrame(AVFrame* decoded, double pts);
    void ReleaseQueues();
    void RegisterHandlers();
    void StartZoomTask();
    void ResetReadTimer();
    void CopyToTexture(AVFrame* frame);

    SDL_Texture* pTargetTexture = nullptr;
    std::string mFilename;
    std::atomic<bool> mVideoLoaded{false};
    bool mVideoPlaying = false;
    bool mStreamingVideo = false;
    bool mDisableAudio = false;
    bool mAutoHide = true;
    std::atomic<bool> mLoopVideo{false};
    std::atomic<bool> mLoopAgain{false};
    std::atomic<int> mFrameRate{-1};
    int mVideoFrames = 0;
    int mElapsedMs = 0;
    int mDurationMs = 0;
    int mBufferSize = -1;
    std::atomic<bool> mLoadFinished{false};
    bool mFasterVideo = false;
    int mFastFrameRate = 50;
    int mCodecWidth = 0, mCodecHeight = 0;
    uint64_t mTaskDelay = 0;
    uint32_t mPrevTaskDelay = 0;
    std::deque<VideoData*> mPrimaryFramesBuffer;
    int mCropTop = 0, mCropBottom = 0, mCropLeft = 0, mCropRight = 0;
    AVFormatContext* mpFormatCtx = nullptr;
    AVCodecContext* mpCodecCtx = nullptr;
    SwsContext* mpSwsCtx = nullptr;
    AVFrame* mpFrame = nullptr;
    AVFrame* mpStreamPicture = nullptr;
    bool mStreamPictureNew = false;
    int mVideoStreamId = -1;
    int mAudioStreamId = -1;
    double mTimeBase = 0;
    tavik_sdl2::TTimedTaskHandler* pTaskResizeVideo = nullptr;
    bool mHandlersRegistered = false;
    SDL_mutex* mpMutex = nullptr;
    SDL_Thread* mVideoParseThread = nullptr;
    std::atomic<bool> mQuitThread{false};
    SDL_Rect mStartRect;
    SDL_Rect mExtendedRect = {0, 0, 0, 0};
    int mMoveLeft = 0, mMoveRight = 0, mMoveTop = 0, mMoveBottom = 0;
    bool mIsFullscreen = false;
    bool mAutoResizeEnabled = false;
    int mKoraki = 20;
    int mPrevX = INT32_MIN, mPrevY = INT32_MIN;
    bool mPauseSet = false;
    uint32_t mPauseInTime = 0;
    uint32_t mPauseLastTime = 0;
    uint32_t mPauseLength = 0;
    int mSlowDownCount = 0;
    int mSpeedUpCount = 0;
    double mVideoClock = 0;
    std::atomic<bool> mIsSeeking{false};
    bool mWasSeeking = false;
    std::atomic<uint32_t> mReadTimer{0};
    uint64_t mShownFrames = 0;
    bool mReadErrorLogged = false;

    static std::atomic<uint32_t> sReadTimeoutMs;
};
