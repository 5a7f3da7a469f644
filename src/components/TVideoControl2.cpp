/*
 * Plays a video file or a network stream into one SDL texture, decoding with FFmpeg functions
 * reached through a table that is loaded on first use. LoadVideo opens the input on the calling
 * thread and then starts a reader thread: for a file it fills a queue of timed pictures, for a
 * stream it keeps just the newest picture. Drawing calls UpdateGraphics, which takes a picture
 * from the reader, copies it to the texture and moves the playback clock. mpMutex guards the
 * decoder, the queue and the stream picture between the two threads. FreeVideo joins the reader
 * before it releases anything, and has to run before another LoadVideo can succeed.
 */
#include "TVideoControl2.h"

#include <utility>

extern "C" {
#include <libavutil/imgutils.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TActionAdapters.h"
#include "TApplication.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "components/TVideoLibraries.h"

using tavik_sdl2::pApp;

// Longest time in milliseconds that one open or read may block, shared by all players. It is
// atomic because InterruptCallback reads it on whichever thread is blocked in the library.
std::atomic<uint32_t> TVideoControl2::sReadTimeoutMs{1500};

namespace {

// The libraries' functions, past the load that opened them.
const TVideoLibraries& Av()
{
    // Dereferences the table unchecked, so a caller must come after a successful
    // TVideoLibraries::Load; CloseInput tests Loaded() itself for that reason.
    return *TVideoLibraries::Loaded();
}

// Frames held for drawing are always planar YUV 4:2:0.
bool IsPlanar420(int format)
{
    // Both formats have the same three-plane layout and differ in colour range, so either can be
    // uploaded without conversion.
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
}

void Log(int type, const std::string& text)
{
    if (pApp != nullptr)
        pApp->WriteLog(tavik_sdl2::TLogType(type), text);
}

// Holds an SDL mutex for a scope, so early returns release it too. A null mutex is accepted and
// locks nothing, which lets QueuedFrames run before the first load.
class SDLLock {
public:
    explicit SDLLock(SDL_mutex* mutex) : mMutex(mutex)
    {
        if (mMutex != nullptr)
            SDL_LockMutex(mMutex);
    }
    ~SDLLock()
    {
        if (mMutex != nullptr)
            SDL_UnlockMutex(mMutex);
    }
    SDLLock(const SDLLock&) = delete;
    SDLLock& operator=(const SDLLock&) = delete;

private:
    SDL_mutex* mMutex;
};

} // namespace

// mStartRect keeps the normal place that zooming out returns to. Until SetExtendedSize is called
// again, the enlarged place has the same size and lies at the origin.
TVideoControl2::TVideoControl2(SDL_Renderer* renderer, int x, int y, int width, int height,
                               const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), mStartRect{x, y, width, height}
{
    SetExtendedSize(0, 0, width, height);
}

// The reader thread works on this object through a raw pointer, so it is stopped first; then the
// handlers and tasks that call its methods are removed.
TVideoControl2::~TVideoControl2()
{
    FreeVideo(true);
    if (pApp != nullptr) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        // The zoom task and any other task of the player go with it; the
        // resize task is the player's own and is handed back for deletion.
        pApp->RemoveTimedTasksOf(this);
        if (pTaskResizeVideo != nullptr)
            pApp->RemoveTimedTask(pTaskResizeVideo, true);
    }
    pTaskResizeVideo = nullptr;
}

// Matches the scheme anywhere in the name and is case-sensitive. A name without one of these three
// is treated as a local path by LoadVideo.
bool TVideoControl2::IsStreamAddress(const std::string& name)
{
    return name.find("rtsp://") != std::string::npos || name.find("http://") != std::string::npos ||
           name.find("https://") != std::string::npos;
}

std::string TVideoControl2::SafeAddress(const std::string& address)
{
    size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return address;
    size_t hostStart = scheme + 3;
    size_t pathStart = address.find('/', hostStart);
    // Searching backwards from the first slash after the host finds the last '@' before the path,
    // so a password holding '@' is cut whole and an '@' inside the path is left alone.
    size_t at = address.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at == std::string::npos || at < hostStart)
        return address;
    return address.substr(0, hostStart) + address.substr(at + 1);
}

// FFmpeg polls this during blocking input work and gives up when it returns non-zero. Quitting is
// tested first, so FreeVideo need not wait for the timeout. A timer of 0 means not started yet:
// the first poll arms it and lets the work go on.
int TVideoControl2::InterruptCallback(void* data)
{
    auto* self = static_cast<TVideoControl2*>(data);
    if (self->mQuitThread)
        return 1;
    uint32_t timer = self->mReadTimer.load();
    const uint32_t now = SDL_GetTicks();
    if (timer == 0) {
        self->mReadTimer = now;
        return 0;
    }
    // Unsigned subtraction gives the right span even when the tick counter wraps. With a limit of
    // 1500, a wait of 1500 ms goes on and one of 1501 ms is abandoned.
    return (now - timer) > sReadTimeoutMs.load() ? 1 : 0;
}

// Called before each blocking step to give it the full allowance. Otherwise the time the reader
// spent waiting for room in the queue would count against its next read.
void TVideoControl2::ResetReadTimer()
{
    mReadTimer = SDL_GetTicks();
}

// Opens mFilename and prepares the demuxer, the decoder and, where needed, the converter. Returns
// 0, or -1 with whatever was opened released again. It runs before the reader thread exists, so it
// takes no lock.
int TVideoControl2::OpenInput(bool stream)
{
    AVDictionary* options = nullptr;
    if (stream) {
        // Carries the media inside the RTSP connection instead of separate UDP packets. The
        // whitelist below also binds inputs opened from within the first one, such as the entries
        // of a playlist.
        Av().av_dict_set(&options, "rtsp_transport", "tcp", 0);
        Av().av_dict_set(&options, "protocol_whitelist", "rtsp,rtp,udp,tcp,tls,http,https", 0);
    } else {
        // A local file may refer to other local files but cannot make the library open a network
        // address.
        Av().av_dict_set(&options, "protocol_whitelist", "file", 0);
    }
    mpFormatCtx = Av().avformat_alloc_context();
    if (mpFormatCtx == nullptr) {
        Av().av_dict_free(&options);
        return -1;
    }
    // A stalled open or read is abandoned instead of freezing the thread.
    mpFormatCtx->interrupt_callback.callback = InterruptCallback;
    mpFormatCtx->interrupt_callback.opaque = this;
    ResetReadTimer();
    // The explicit prefix keeps a path with a colon in it from being read as a protocol name.
    const std::string url = stream ? mFilename : "file:" + mFilename;
    // On failure this call frees the context itself, so the error branch just forgets the pointer
    // and does not close it. Options it did not use stay in the dictionary, which is therefore
    // freed in both cases.
    int rc = Av().avformat_open_input(&mpFormatCtx, url.c_str(), nullptr, &options);
    Av().av_dict_free(&options);
    const int logType = stream ? 1 : 4;
    if (rc < 0) {
        char error[128];
        Av().av_strerror(rc, error, sizeof error);
        Log(logType, std::string("[AVI] LoadVideo ERROR: ") + error + ": " + SafeAddress(mFilename));
        mpFormatCtx = nullptr;
        return -1;
    }
    ResetReadTimer();
    if (Av().avformat_find_stream_info(mpFormatCtx, nullptr) < 0) {
        Log(logType, "[AVI] No stream info!");
        CloseInput();
        return -1;
    }
    mVideoStreamId = -1;
    mAudioStreamId = -1;
    // The first stream of a kind wins. The readers compare each packet with mVideoStreamId to
    // decide what to decode.
    for (unsigned i = 0; i < mpFormatCtx->nb_streams; ++i) {
        const AVMediaType type = mpFormatCtx->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && mVideoStreamId < 0)
            mVideoStreamId = int(i);
        else if (type == AVMEDIA_TYPE_AUDIO && mAudioStreamId < 0 && i > 0)
            mAudioStreamId = int(i);
    }
    if (mVideoStreamId < 0) {
        Log(logType, "[AVI] No video codec!");
        CloseInput();
        return -1;
    }
    AVStream* video = mpFormatCtx->streams[mVideoStreamId];
    const AVCodec* codec = Av().avcodec_find_decoder(video->codecpar->codec_id);
    if (codec == nullptr) {
        std::fprintf(stderr, "[AVI] Unsupported video codec!\n");
        Log(logType, "[AVI] Unsupported video codec!");
        CloseInput();
        return -1;
    }
    mpCodecCtx = Av().avcodec_alloc_context3(codec);
    AVDictionary* codecOptions = nullptr;
    Av().av_dict_set(&codecOptions, "refcounted_frames", "1", 0);
    if (mpCodecCtx == nullptr || Av().avcodec_parameters_to_context(mpCodecCtx, video->codecpar) < 0) {
        Av().av_dict_free(&codecOptions);
        Log(logType, "[AVI] Error opening codec context!");
        CloseInput();
        return -1;
    }
    mpCodecCtx->skip_loop_filter = AVDISCARD_NONE;
    // Asks the decoder to hand out pictures with as little delay as it can.
    mpCodecCtx->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (Av().avcodec_open2(mpCodecCtx, codec, &codecOptions) < 0) {
        Av().av_dict_free(&codecOptions);
        Log(logType, "[AVI] Error opening codec context!");
        CloseInput();
        return -1;
    }
    Av().av_dict_free(&codecOptions);
    // These sizes fix the texture and the output of every conversion.
    mCodecWidth = mpCodecCtx->width;
    mCodecHeight = mpCodecCtx->height;
    mVideoFrames = int(video->nb_frames);
    // Whole-number division drops the fraction: 30000/1001 becomes 29. A result of 0, from an
    // unset rate or one below 1, falls back to the average rate and then to the default.
    const AVRational rate = video->codecpar->codec_id == AV_CODEC_ID_H264 ? video->avg_frame_rate : video->r_frame_rate;
    int fps = rate.den != 0 ? rate.num / rate.den : 0;
    if (fps <= 0 && video->avg_frame_rate.den != 0)
        fps = video->avg_frame_rate.num / video->avg_frame_rate.den;
    // An unknown rate is taken as 25 so no timing divides by zero.
    mFrameRate = fps > 0 ? fps : 25;
    // Seconds per timestamp unit: with a base of 1/90000, timestamp 180000 is 2 seconds.
    mTimeBase = av_q2d(video->time_base);
    // The container gives its duration in microseconds, hence the division by 1000. A file is
    // measured by its frames instead: 250 frames at 25 per second are 10000 ms. If the container
    // does not state a frame count this gives 0, and the container's duration is used below.
    if (stream)
        mDurationMs = mpFormatCtx->duration > 0 ? int(mpFormatCtx->duration / 1000) : 0;
    else
        mDurationMs = int(int64_t(mVideoFrames) * 1000 / mFrameRate);
    if (mDurationMs <= 0 && mpFormatCtx->duration > 0)
        mDurationMs = int(mpFormatCtx->duration / 1000);
    mpFrame = Av().av_frame_alloc();
    // Converts the pixel format and keeps the size. For planar 4:2:0 video mpSwsCtx stays null,
    // which QueueFrame takes as leave to share the decoder's picture instead of converting it.
    if (!IsPlanar420(mpCodecCtx->pix_fmt) || mpCodecCtx->pix_fmt == AV_PIX_FMT_NONE) {
        mpSwsCtx = Av().sws_getContext(mCodecWidth, mCodecHeight, mpCodecCtx->pix_fmt, mCodecWidth, mCodecHeight,
                                  AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    }
    return 0;
}

// Releases what OpenInput made and clears each pointer, so a second call finds nothing to free.
// The reader must not be running, as it uses all of these without checking them.
void TVideoControl2::CloseInput()
{
    // Before the first video nothing of the libraries was made.
    if (TVideoLibraries::Loaded() == nullptr)
        return;
    if (mpSwsCtx != nullptr)
        Av().sws_freeContext(mpSwsCtx);
    mpSwsCtx = nullptr;
    Av().av_frame_free(&mpFrame);
    Av().av_frame_free(&mpStreamPicture);
    Av().avcodec_free_context(&mpCodecCtx);
    if (mpFormatCtx != nullptr)
        Av().avformat_close_input(&mpFormatCtx);
    mpFormatCtx = nullptr;
}

// Returns 0 once the video is open, or -1. While a video is loaded it refuses and changes nothing;
// after any other failure mVideoLoaded is still false, so another load can be tried.
int TVideoControl2::LoadVideo(const std::string& name, bool freeVideo, int bufferSize, bool forceFrameRate)
{
    if (mVideoLoaded)
        return -1;
    mFilename = name;
    // A positive size caps the queue, 0 means that no reader is started for a file, and a negative
    // one sets no limit.
    mBufferSize = freeVideo ? bufferSize : -1;
    _setVisible(false);
    mVideoPlaying = false;
    mLoopVideo = false;
    mStreamingVideo = false;
    mLoopAgain = false;
    mPauseSet = false;
    mPauseLastTime = 0;
    mSlowDownCount = mSpeedUpCount = 0;
    mElapsedMs = -1;
    mDurationMs = 0;
    mFrameRate = -1;
    mVideoStreamId = mAudioStreamId = -1;
    mAutoResizeEnabled = true;
    mFasterVideo = forceFrameRate;
    mLoadFinished = false;
    mShownFrames = 0;
    mReadErrorLogged = false;
    mVideoClock = 0;

    const bool stream = IsStreamAddress(name);
    if (!stream) {
        struct stat info {};
        // Directories, pipes and devices are refused along with missing files.
        if (name.empty() || stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return -1;
    }
    if (TVideoLibraries::Load() == nullptr)
        return -1;
    Av().av_log_set_level(AV_LOG_QUIET);
    if (stream) {
        Av().avformat_network_init();
        Log(1, "[AVI ]Loading video - is stream video from camera.");
        mStreamingVideo = true;
    } else {
        Log(0, "[AVI] Loading video " + name);
    }
    // FreeVideo leaves this flag set. It has to be cleared before the open, or InterruptCallback
    // would abort it at once.
    mQuitThread = false;
    // Opened here, so a file or stream that cannot be played is a failed load.
    mReadTimer = 0;
    if (OpenInput(mStreamingVideo) != 0) {
        mFilename.clear();
        return -1;
    }
    // Must exist before the thread starts, since the readers lock it without testing for null.
    mpMutex = SDL_CreateMutex();
    if (mStreamingVideo) {
        Log(1, "Stream video load ok -> creating thread.");
        mVideoParseThread = SDL_CreateThread(ReaderStream, "video:stream", this);
    } else {
        // With no reader nothing will ever be queued, so loading counts as finished straight away.
        if (mBufferSize == 0)
            mLoadFinished = true;
        else
            mVideoParseThread = SDL_CreateThread(ReaderLocal, "video:local", this);
    }
    RegisterHandlers();
    mVideoLoaded = true;
    return 0;
}

// Handlers and the resize task are made at the first successful load and kept across FreeVideo, so
// further loads do not register them twice. The destructor removes them.
void TVideoControl2::RegisterHandlers()
{
    if (pApp == nullptr)
        return;
    if (!mHandlersRegistered) {
        using tavik_sdl2::TahMember;
        const auto keep = tavik_sdl2::TActionHandler::ahtExecuteEndless;
        using Handler = void (TVideoControl2::*)();
        const std::pair<const char*, Handler> handlers[] = {
            {"ToggleVideoSize", &TVideoControl2::ToggleFullscreen},
            {"VideoZoomIn", &TVideoControl2::VideoZoomIn},
            {"VideoZoomOut", &TVideoControl2::VideoZoomOut},
            {"ForceVideoZoomOut", &TVideoControl2::ForceVideoZoomOut},
            {"SlowDownVideo", &TVideoControl2::SlowDown},
            {"SpeedUpVideo", &TVideoControl2::SpeedUp},
        };
        for (const auto& [action, handler] : handlers)
            pApp->AddActionListener(action, new TahMember<TVideoControl2, void>(this, handler, keep),
                                    tavik_sdl2::ACTION_NORMAL);
        mHandlersRegistered = true;
    }
    if (pTaskResizeVideo == nullptr) {
        pTaskResizeVideo = new tavik_sdl2::TtthMember<TVideoControl2, void>(
            this, &TVideoControl2::resize, uint32_t(mKoraki), tavik_sdl2::TTimedTaskHandler::EXECUTE_COUNT_NO_FREE,
            "TVideoControl2::resize, mKoraki=20");
        // The task rests until StartZoomTask gives it a number of runs and enables it.
        pTaskResizeVideo->Disable();
        pApp->AddTimedTask(pTaskResizeVideo, tavik_sdl2::TASK_DRAW);
    }
}

// Adds the decoded picture to the queue, with its time in seconds. The caller holds mpMutex. The
// entry has its own reference or copy, so the caller may unref the decoder's frame afterwards. On
// false the picture is dropped and nothing is queued.
bool TVideoControl2::QueueFrame(AVFrame* decoded, double pts)
{
    AVFrame* picture = Av().av_frame_alloc();
    if (picture == nullptr)
        return false;
    if (mpSwsCtx == nullptr && IsPlanar420(decoded->format)) {
        // Shares the decoder's reference-counted buffers; no pixels are copied.
        if (Av().av_frame_ref(picture, decoded) < 0) {
            Av().av_frame_free(&picture);
            return false;
        }
    } else {
        // Reached when the decoder delivers another format than its parameters announced: the
        // converter is then built from the real picture.
        if (mpSwsCtx == nullptr)
            mpSwsCtx = Av().sws_getContext(decoded->width, decoded->height, AVPixelFormat(decoded->format), mCodecWidth,
                                      mCodecHeight, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        // av_frame_get_buffer works out the planes from format, width and height, so these are set
        // first.
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = mCodecWidth;
        picture->height = mCodecHeight;
        if (mpSwsCtx == nullptr || Av().av_frame_get_buffer(picture, 0) < 0) {
            Av().av_frame_free(&picture);
            return false;
        }
        Av().sws_scale(mpSwsCtx, decoded->data, decoded->linesize, 0, decoded->height, picture->data, picture->linesize);
    }
    // The queue owns both the entry and its frame; whoever removes an entry must free the two.
    mPrimaryFramesBuffer.push_back(new VideoData{picture, pts});
    return true;
}

// Returns the time in seconds at which to show the picture, and keeps in mVideoClock the expected
// time of the next one. A time of 0 stands for a missing timestamp and is replaced by that guess.
// At 25 frames per second a picture at 0.40 leaves the clock at 0.44, and an untimed one after it
// gets 0.44.
double TVideoControl2::synchronize_video(AVFrame* frame, double pts)
{
    const int fps = mFrameRate > 0 ? mFrameRate.load() : 25;
    // Squeezes the times for faster playback: 25 frames per second shown at 50 turns 2.0 s into
    // 1.0 s. PauseOn scales its time in the same way.
    if (mFasterVideo && mFastFrameRate > 0)
        pts *= (1000.0 / mFastFrameRate) / (1000.0 / fps);
    if (pts != 0)
        mVideoClock = pts;
    else
        pts = mVideoClock;
    double delay = mTimeBase;
    if (mpCodecCtx != nullptr && mpCodecCtx->framerate.num > 0)
        delay = av_q2d(av_inv_q(mpCodecCtx->framerate));
    else if (delay <= 0 || delay > 1)
        delay = 1.0 / fps;
    // Each repeat_pict adds half a frame: a delay of 0.04 s with a value of 1 becomes 0.06 s.
    if (frame != nullptr)
        delay += frame->repeat_pict * (delay * 0.5);
    mVideoClock += delay;
    return pts;
}

// Thread body for files. Each round handles one packet under mpMutex and then lets go, so drawing
// and seeking get their turn between packets. Waiting is done with the mutex released.
int TVideoControl2::ReaderLocal(void* data)
{
    auto* self = static_cast<TVideoControl2*>(data);
    AVPacket* packet = Av().av_packet_alloc();
    bool idle = false;
    while (!self->mQuitThread) {
        if (idle)
            SDL_Delay(1);
        idle = false;
        SDL_LockMutex(self->mpMutex);
        // FreeVideo sets the flag while holding the mutex, so it is tested again once the lock is
        // won.
        if (self->mQuitThread) {
            SDL_UnlockMutex(self->mpMutex);
            break;
        }
        if (self->mIsSeeking) {
            SDL_UnlockMutex(self->mpMutex);
            idle = true;
            continue;
        }
        // Keeps a long file from being decoded into memory all at once; drawing makes room. With a
        // limit of 10 the reader still reads at 10 pictures and waits at 11.
        if (self->mBufferSize > 0 && int(self->mPrimaryFramesBuffer.size()) > self->mBufferSize) {
            SDL_UnlockMutex(self->mpMutex);
            idle = true;
            continue;
        }
        self->ResetReadTimer();
        int rc = Av().av_read_frame(self->mpFormatCtx, packet);
        if (rc < 0) {
            // End of file (or a read abandoned by the interrupt): drain the decoder.
            Av().avcodec_send_packet(self->mpCodecCtx, nullptr);
            while (Av().avcodec_receive_frame(self->mpCodecCtx, self->mpFrame) == 0) {
                double pts = self->mpFrame->best_effort_timestamp == AV_NOPTS_VALUE
                                 ? 0
                                 : double(self->mpFrame->best_effort_timestamp) * self->mTimeBase;
                pts = self->synchronize_video(self->mpFrame, pts);
                self->QueueFrame(self->mpFrame, pts);
                Av().av_frame_unref(self->mpFrame);
            }
            self->mLoadFinished = true;
            SDL_UnlockMutex(self->mpMutex);
            // Without looping the thread ends here, and drawing uses up what is still queued.
            if (!self->mLoopVideo)
                break;
            // UpdateGraphics sets mLoopAgain once the last queued picture has been shown. The
            // mutex is free during this wait, otherwise drawing could never empty the queue.
            while (!self->mLoopAgain && !self->mQuitThread)
                SDL_Delay(1);
            if (self->mQuitThread)
                break;
            SDL_LockMutex(self->mpMutex);
            // Rewinds the demuxer and then the decoder. The decoder was drained above and accepts
            // no packets until it is flushed. The flags change under the same lock, so drawing
            // never sees a half-done restart.
            Av().avformat_flush(self->mpFormatCtx);
            if (Av().avformat_seek_file(self->mpFormatCtx, -1, INT64_MIN, 0, 0, 0) < 0)
                std::fprintf(stderr, "[AVI] %s: error while seeking\n", self->mpFormatCtx->url);
            Av().avcodec_flush_buffers(self->mpCodecCtx);
            self->mVideoClock = 0;
            self->mLoadFinished = false;
            self->mVideoPlaying = false;
            self->mLoopAgain = false;
            SDL_UnlockMutex(self->mpMutex);
            continue;
        }
        // Each count throws away one packet undecoded, which moves playback ahead.
        if (self->mSpeedUpCount > 0) {
            --self->mSpeedUpCount;
            Av().av_packet_unref(packet);
            SDL_UnlockMutex(self->mpMutex);
            continue;
        }
        if (packet->stream_index == self->mVideoStreamId) {
            if (Av().avcodec_send_packet(self->mpCodecCtx, packet) == 0) {
                while (Av().avcodec_receive_frame(self->mpCodecCtx, self->mpFrame) == 0) {
                    double pts = self->mpFrame->best_effort_timestamp == AV_NOPTS_VALUE
                                     ? 0
                                     : double(self->mpFrame->best_effort_timestamp) * self->mTimeBase;
                    pts = self->synchronize_video(self->mpFrame, pts);
                    self->QueueFrame(self->mpFrame, pts);
                    // Each count queues the same picture again with the same time, so it occupies
                    // further entries of the queue. Every copy holds its own reference.
                    while (self->mSlowDownCount > 0) {
                        self->QueueFrame(self->mpFrame, pts);
                        --self->mSlowDownCount;
                    }
                    Av().av_frame_unref(self->mpFrame);
                }
            }
        }
        // Audio packets are dropped undecoded: nothing would ever play them.
        Av().av_packet_unref(packet);
        SDL_UnlockMutex(self->mpMutex);
    }
    Av().av_packet_free(&packet);
    return 0;
}

// Thread body for streams. The read runs without the mutex, because it may block until the timeout
// and drawing must not wait for that; decoding is done under it. Read errors do not end the loop,
// only mQuitThread does.
int TVideoControl2::ReaderStream(void* data)
{
    auto* self = static_cast<TVideoControl2*>(data);
    AVPacket* packet = Av().av_packet_alloc();
    while (!self->mQuitThread) {
        self->ResetReadTimer();
        int rc = Av().av_read_frame(self->mpFormatCtx, packet);
        if (rc < 0) {
            // Logged once per run of failures, and retried at a modest pace.
            if (!self->mReadErrorLogged) {
                Log(0, "[AVI] Error read/decoding stream frame!");
                self->mReadErrorLogged = true;
            }
            // Keeps a lost connection, where reads fail at once, from spinning the processor.
            SDL_Delay(10);
            continue;
        }
        self->mReadErrorLogged = false;
        if (packet->stream_index == self->mVideoStreamId) {
            SDL_LockMutex(self->mpMutex);
            if (Av().avcodec_send_packet(self->mpCodecCtx, packet) == 0) {
                while (Av().avcodec_receive_frame(self->mpCodecCtx, self->mpFrame) == 0) {
                    // A picture that was not drawn yet gives way to the newer one, so a slow
                    // display neither piles up pictures nor falls behind the stream.
                    Av().av_frame_free(&self->mpStreamPicture);
                    self->mpStreamPicture = Av().av_frame_alloc();
                    if (IsPlanar420(self->mpFrame->format)) {
                        Av().av_frame_ref(self->mpStreamPicture, self->mpFrame);
                    } else if (self->mpSwsCtx != nullptr) {
                        self->mpStreamPicture->format = AV_PIX_FMT_YUV420P;
                        self->mpStreamPicture->width = self->mCodecWidth;
                        self->mpStreamPicture->height = self->mCodecHeight;
                        if (Av().av_frame_get_buffer(self->mpStreamPicture, 0) == 0)
                            Av().sws_scale(self->mpSwsCtx, self->mpFrame->data, self->mpFrame->linesize, 0,
                                      self->mpFrame->height, self->mpStreamPicture->data,
                                      self->mpStreamPicture->linesize);
                    }
                    self->mStreamPictureNew = true;
                    Av().av_frame_unref(self->mpFrame);
                }
            }
            SDL_UnlockMutex(self->mpMutex);
        }
        Av().av_packet_unref(packet);
    }
    Av().av_packet_free(&packet);
    return 0;
}

// Uploads the Y, U and V planes and counts the picture as shown. A frame without pixel data, as
// the stream reader leaves when it could not convert, is passed over and the texture keeps its
// last picture.
void TVideoControl2::CopyToTexture(AVFrame* frame)
{
    if (frame == nullptr || pTargetTexture == nullptr || frame->data[0] == nullptr)
        return;
    SDL_UpdateYUVTexture(pTargetTexture, nullptr, frame->data[0], frame->linesize[0], frame->data[1],
                         frame->linesize[1], frame->data[2], frame->linesize[2]);
    ++mShownFrames;
}

// Runs on the draw thread, where the texture has to be made and filled. A stream shows the newest
// picture; a file goes through the pause, clock, queue and end-of-video steps in that order.
void TVideoControl2::UpdateGraphics()
{
    const uint32_t now = tavik_sdl2::GetTicks();
    // With no earlier call to measure from, the delay becomes huge and the check for 100 ms below
    // skips this round. The same check keeps a long gap between draws from pushing the clock
    // forward.
    mTaskDelay = mPrevTaskDelay == 0 ? UINT64_MAX : uint64_t(now - mPrevTaskDelay);
    mPrevTaskDelay = now;
    SDL_Renderer* renderer = GetRenderer();
    if (mFrameRate > 0 && pTargetTexture == nullptr && renderer != nullptr && mCodecWidth > 0 && mCodecHeight > 0) {
        pTargetTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_YV12, SDL_TEXTUREACCESS_STREAMING, mCodecWidth,
                                           mCodecHeight);
        mSrcRect = {0, 0, mCodecWidth, mCodecHeight};
        if (pTargetTexture != nullptr)
            SDL_SetTextureBlendMode(pTargetTexture, SDL_BLENDMODE_NONE);
    }
    if (mTaskDelay > 100 || !mVisible || pTargetTexture == nullptr || mpMutex == nullptr)
        return;
    if (mStreamingVideo) {
        // SDL returns 0 when the lock was won. If the reader is busy decoding, drawing goes on
        // with the picture already in the texture.
        if (SDL_TryLockMutex(mpMutex) == 0) {
            if (mStreamPictureNew) {
                CopyToTexture(mpStreamPicture);
                Av().av_frame_free(&mpStreamPicture);
                mStreamPictureNew = false;
            }
            SDL_UnlockMutex(mpMutex);
        }
        return;
    }
    SDLLock lock(mpMutex);
    // Holds the current picture once the clock is within 100 ms after mPauseInTime. PauseOn(2000,
    // 500) met at 2040 waits 500 ms of real time. Returning here leaves the clock still, and
    // mPauseLastTime stays set, so the pause happens once in each run of the video.
    if (mPauseSet) {
        if (mPauseLastTime == 0 && mElapsedMs >= int(mPauseInTime) && mElapsedMs - int(mPauseInTime) < 100)
            mPauseLastTime = now;
        if (mPauseLastTime != 0 && now - mPauseLastTime <= mPauseLength)
            return;
    }
    if (mIsSeeking)
        return;
    // mLoopAgain is cleared by the reader once it has restarted: clearing it
    // here could take it away before the reader saw it, and the loop would stall.
    if (!mPrimaryFramesBuffer.empty()) {
        // The first picture of a run starts the clock at 0 and re-arms the pause.
        if (!mVideoPlaying) {
            mElapsedMs = 0;
            mVideoPlaying = true;
            mPauseLastTime = 0;
            size_t slash = mFilename.rfind('/');
            Log(0, "[AVI] Start playing video " + (slash == std::string::npos ? mFilename : mFilename.substr(slash + 1)));
        } else {
            mElapsedMs += int(mTaskDelay);
        }
        auto dueOf = [](const VideoData* data) { return int(data->pts * 1000); };
        auto drop = [this]() {
            VideoData* front = mPrimaryFramesBuffer.front();
            Av().av_frame_free(&front->frame);
            delete front;
            mPrimaryFramesBuffer.pop_front();
        };
        // At the very start, one picture timed more than a second ahead is discarded.
        if (mElapsedMs == 0 && mElapsedMs - dueOf(mPrimaryFramesBuffer.front()) < -1000) {
            drop();
            if (mPrimaryFramesBuffer.empty())
                return;
        }
        // Drops pictures that are 40 ms or more late while another waits behind them, then sets
        // the clock to the one shown. At clock 150 with pictures due at 80, 120 and 160, the first
        // is 70 late and goes, 120 is shown and the clock becomes 120.
        while (mPrimaryFramesBuffer.size() >= 2 && mElapsedMs - dueOf(mPrimaryFramesBuffer.front()) >= 40)
            drop();
        mElapsedMs = dueOf(mPrimaryFramesBuffer.front());
        mWasSeeking = false;
        CopyToTexture(mPrimaryFramesBuffer.front()->frame);
        drop();
    }
    // The end is reached when the reader has finished and the queue is empty. For a loop the
    // reader is waiting outside the mutex, so the decoder can be flushed here before mLoopAgain
    // wakes it.
    if (mLoadFinished && mPrimaryFramesBuffer.empty()) {
        if (mLoopVideo) {
            FlushBuffers();
            mLoopAgain = true;
        } else if (mAutoHide) {
            _setVisible(false);
        }
        mVideoPlaying = false;
    }
}

// New pictures arrive without any property changing, so a loaded video is marked on every pass.
void TVideoControl2::drawLogic()
{
    if (mVideoLoaded)
        MarkChanged();
    TGuiComponent::drawLogic();
}

// The texture's address shows that it was made or replaced, not that its pixels changed; drawLogic
// covers that.
void TVideoControl2::FoldOwnState(uint64_t& hash) const
{
    FoldValue(hash, pTargetTexture);
    FoldValue(hash, mCropTop);
    FoldValue(hash, mCropBottom);
    FoldValue(hash, mCropLeft);
    FoldValue(hash, mCropRight);
}

void TVideoControl2::draw()
{
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr || !mVisible)
        return;
    UpdateGraphics();
    if (pTargetTexture == nullptr)
        return;
    // Moves the video by as much as its parent moved since the last draw: from 100 to 110 adds 10.
    // INT32_MIN marks that no position is known yet, so the first draw shifts nothing.
    if (mpParent != nullptr) {
        const int px = mpParent->getX(), py = mpParent->getY();
        if (mPrevX == INT32_MIN) {
            mPrevX = px;
            mPrevY = py;
        }
        mDestRect.x += px - mPrevX;
        mDestRect.y += py - mPrevY;
        mPrevX = px;
        mPrevY = py;
    }
    // Crop values are pixels of the video, not of the screen. Cutting 10 at top and bottom of a
    // 1080-line picture leaves 1060 lines, stretched over the same target.
    if (mCropTop || mCropBottom || mCropLeft || mCropRight) {
        SDL_Rect source = {mCropLeft, mCropTop, mSrcRect.w - mCropLeft - mCropRight,
                           mSrcRect.h - mCropTop - mCropBottom};
        SDL_RenderCopy(renderer, pTargetTexture, &source, &mDestRect);
    } else {
        SDL_RenderCopy(renderer, pTargetTexture, &mSrcRect, &mDestRect);
    }
}

// Restarts the clock and sets the last draw time to now, so the time spent hidden does not count
// as a delay.
void TVideoControl2::onShow()
{
    UpdateAudio();
    mElapsedMs = 0;
    mVideoPlaying = false;
    mPrevTaskDelay = tavik_sdl2::GetTicks();
}

void TVideoControl2::UpdateAudio()
{
    // Audio is never queued (see the reader), so there is nothing to drop.
}

// Empties the decoder and the queue together, so no picture from the old position turns up after a
// jump. While a reader runs, the caller must hold mpMutex.
void TVideoControl2::FlushBuffers()
{
    if (mpCodecCtx != nullptr)
        Av().avcodec_flush_buffers(mpCodecCtx);
    ReleaseQueues();
}

// Frees the entries the queue owns. It takes no lock: the caller holds mpMutex or has already
// joined the reader.
void TVideoControl2::ReleaseQueues()
{
    for (VideoData* data : mPrimaryFramesBuffer) {
        Av().av_frame_free(&data->frame);
        delete data;
    }
    mPrimaryFramesBuffer.clear();
}

int TVideoControl2::QueuedFrames()
{
    SDLLock lock(mpMutex);
    return int(mPrimaryFramesBuffer.size());
}

// Can be called again, or with nothing loaded. The order matters: the reader is joined first, then
// its input, queue and mutex go. Calling it with mpMutex held would deadlock, as the reader needs
// the mutex to reach its exit.
void TVideoControl2::FreeVideo(bool)
{
    // The reader is always stopped: a new load must never meet an old reader.
    mElapsedMs = 0;
    mDurationMs = 0;
    mLoadFinished = false;
    _setVisible(false);
    if (mVideoParseThread != nullptr) {
        if (mpMutex != nullptr)
            SDL_LockMutex(mpMutex);
        // Both flags are needed: mLoopAgain ends the wait at the end of a looping file, while
        // mQuitThread ends the read loops and makes InterruptCallback abandon a blocked read.
        mLoopAgain = true;
        mQuitThread = true;
        if (mpMutex != nullptr)
            SDL_UnlockMutex(mpMutex);
        SDL_WaitThread(mVideoParseThread, nullptr);
        mVideoParseThread = nullptr;
    }
    CloseInput();
    ReleaseQueues();
    if (mpMutex != nullptr)
        SDL_DestroyMutex(mpMutex);
    mpMutex = nullptr;
    if (pTargetTexture != nullptr)
        SDL_DestroyTexture(pTargetTexture);
    pTargetTexture = nullptr;
    mStreamPictureNew = false;
    mFilename.clear();
    mVideoLoaded = false;
    mVideoPlaying = false;
    mPrevTaskDelay = 0;
}

// Turns false 120 ms before the end: for 10000 ms, from 9880 on. UpdateGraphics sets mVideoPlaying
// just for files, so a stream does not count as playing here.
bool TVideoControl2::IsPlaying() const
{
    return mVideoPlaying && mElapsedMs < mDurationMs - 120;
}

void TVideoControl2::CropVideo(int top, int bottom, int left, int right)
{
    mCropTop = top;
    mCropBottom = bottom;
    mCropLeft = left;
    mCropRight = right;
}

// Works out the step of each edge from the present mDestRect, so call it while the video has its
// normal size. The added 1 makes up for the rounding: with mKoraki at 20, a distance of 100 gives
// steps of 6 and is covered in 17 runs.
void TVideoControl2::SetExtendedSize(int x, int y, int width, int height)
{
    mExtendedRect = {x, y, width, height};
    mMoveLeft = (mDestRect.x - x) / mKoraki + 1;
    mMoveTop = (mDestRect.y - y) / mKoraki + 1;
    mMoveRight = (width - mDestRect.w) / mKoraki + 1;
    mMoveBottom = (height - mDestRect.h) / mKoraki + 1;
}

// Allows mKoraki runs, which the rounded-up steps need at most. The zoom starts from the current
// rectangle, so a change of direction halfway simply turns back.
void TVideoControl2::StartZoomTask()
{
    if (pTaskResizeVideo == nullptr || pApp == nullptr ||
        !pApp->IsTimedTaskValid(pTaskResizeVideo, tavik_sdl2::TASK_ANY))
        return;
    pTaskResizeVideo->SetExecutionsLimit(uint64_t(mKoraki));
    pTaskResizeVideo->Enable();
}

// Unlike VideoZoomIn and VideoZoomOut, this ignores mAutoResizeEnabled.
void TVideoControl2::ToggleFullscreen()
{
    mIsFullscreen = !mIsFullscreen;
    StartZoomTask();
}

void TVideoControl2::VideoZoomIn()
{
    if (!mAutoResizeEnabled)
        return;
    mIsFullscreen = true;
    StartZoomTask();
}

void TVideoControl2::VideoZoomOut()
{
    if (!mAutoResizeEnabled)
        return;
    mIsFullscreen = false;
    StartZoomTask();
}

// Jumps to the normal place without animation, even when automatic resizing is off.
void TVideoControl2::ForceVideoZoomOut()
{
    mIsFullscreen = false;
    mDestRect = mStartRect;
}

// One animation step towards the enlarged or the normal place. Steps can overshoot, so the result
// is clamped to the target. This relies on the enlarged rectangle having x and y no greater, and
// width and height no smaller, than the normal one.
void TVideoControl2::resize()
{
    SDL_Rect& r = mDestRect;
    if (mIsFullscreen) {
        if (r.x > mExtendedRect.x)
            r.x -= mMoveLeft;
        if (r.y > mExtendedRect.y)
            r.y -= mMoveTop;
        if (r.w < mExtendedRect.w)
            r.w += mMoveRight;
        if (r.h < mExtendedRect.h)
            r.h += mMoveBottom;
        r.x = std::max(r.x, mExtendedRect.x);
        r.y = std::max(r.y, mExtendedRect.y);
        r.w = std::min(r.w, mExtendedRect.w);
        r.h = std::min(r.h, mExtendedRect.h);
    } else {
        if (r.x < mStartRect.x)
            r.x += mMoveLeft;
        if (r.y < mStartRect.y)
            r.y += mMoveTop;
        if (r.w > mStartRect.w)
            r.w -= mMoveRight;
        if (r.h > mStartRect.h)
            r.h -= mMoveBottom;
        r.x = std::min(r.x, mStartRect.x);
        r.y = std::min(r.y, mStartRect.y);
        r.w = std::max(r.w, mStartRect.w);
        r.h = std::max(r.h, mStartRect.h);
    }
}

// The time is given at the video's normal speed and scaled like the picture times, so it can be
// compared with mElapsedMs. At 25 frames per second played at 50, 4000 becomes 2000.
void TVideoControl2::PauseOn(uint32_t timeMs, uint32_t lengthMs)
{
    const int fps = mFrameRate > 0 ? mFrameRate.load() : 25;
    if (mFasterVideo && mFastFrameRate > 0)
        timeMs = uint32_t(timeMs * ((1000.0 / mFastFrameRate) / (1000.0 / fps)));
    mPauseInTime = timeMs;
    mPauseLength = lengthMs;
    mPauseLastTime = 0;
    mPauseSet = true;
}

// Ignores a target outside the video or a call with nothing loaded. The lock makes sure that the
// reader is between two packets.
void TVideoControl2::SeekTo(int ms)
{
    if (ms < 0 || ms > mDurationMs || mpMutex == nullptr)
        return;
    SDLLock lock(mpMutex);
    Seek(ms);
}

// The caller holds mpMutex, as SeekTo does.
void TVideoControl2::Seek(int ms)
{
    if (mpFormatCtx == nullptr)
        return;
    mIsSeeking = true;
    FlushBuffers();
    // Stream -1 means the position is in microseconds, so 1500 ms is passed as 1500000. The
    // backward flag picks a key frame at or before the target, so the first pictures may be
    // earlier than asked.
    Av().av_seek_frame(mpFormatCtx, -1, int64_t(ms) * 1000, AVSEEK_FLAG_BACKWARD);
    Av().avcodec_flush_buffers(mpCodecCtx);
    mVideoClock = ms / 1000.0;
    mLoadFinished = false;
    mIsSeeking = false;
    mWasSeeking = true;
}

// Turns a time into a number of repeats for ReaderLocal: 200 ms at 25 frames per second is 5
// frames, less one gives 4. Less than two frames gives 0 or -1, and the reader then repeats
// nothing.
void TVideoControl2::_SlowDown(int ms)
{
    if (mpMutex == nullptr || mFrameRate <= 0)
        return;
    SDLLock lock(mpMutex);
    mSlowDownCount = int(ms / (1000.0 / mFrameRate)) - 1;
}

// Counts as _SlowDown does, but ReaderLocal spends the number on packets to drop.
void TVideoControl2::_SpeedUp(int ms)
{
    if (mpMutex == nullptr || mFrameRate <= 0)
        return;
    SDLLock lock(mpMutex);
    mSpeedUpCount = int(ms / (1000.0 / mFrameRate)) - 1;
}
