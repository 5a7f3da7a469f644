#pragma once
// Sound effects through SDL2_mixer. Every mixer call (open, load, free, play,
// volume) runs on one "audio" thread that executes queued commands, so callers
// never wait for a file or the device. Effects are held by file name and
// loaded on first use; a sound can be tied to a named action. The device is
// closed a while after the last sound ends and opened again for the next:
// SDL's mixing thread wakes for every buffer while the device is open,
// paused or not.
#include "ThreadSafeProperty.h"

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <set>
#include <string>
#include <thread>

namespace tavik_sdl2 {

class TSoundEffect {
public:
    explicit TSoundEffect(const std::string& fileName = std::string());
    ~TSoundEffect();
    TSoundEffect(const TSoundEffect&) = delete;
    TSoundEffect& operator=(const TSoundEffect&) = delete;

    // Channel < 0: playing on any channel.
    bool IsPlaying(int channel) const;
    void SetPlaying(int channel, bool playing);
    // The sample was freed, so it plays nowhere any more.
    void ClearPlaying();

    std::string FileName;
    std::atomic<Mix_Chunk*> pChunk{nullptr}; // owned; null until loaded or after a failed load
    std::atomic<int> LoopCount{1};           // used when a play asks for the effect's own count (-1)
    std::atomic<bool> MultiChannelPlay{false};

private:
    mutable std::mutex mChannelsMutex;
    std::set<int> playingOnChannels;
};

class TSoundMachine {
public:
    static constexpr int MIXER_FREQUENCY = 44100;
    static constexpr int MIXER_OUTPUT_CHANNELS = 2;
    static constexpr int MIXER_CHUNK_SIZE = 1024;
    static constexpr int MIXER_CHANNELS = 16;
    // Silence for this long closes the device.
    static constexpr int IDLE_CLOSE_MS = 3000;
    // Opened by the first open of the audio, not with the program.
    static constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";

    TSoundMachine();
    virtual ~TSoundMachine();
    TSoundMachine(const TSoundMachine&) = delete;
    TSoundMachine& operator=(const TSoundMachine&) = delete;

    bool OpenAudio();
    void CloseAudio();
    void SetAudioPath(const std::string& path);

    // Loop count -1: the effect's own; otherwise 0 plays once, n plays n + 1 times.
    // 1 when a play was queued, 0 when muted, closed or nameless.
    int PlaySound(const char* fileName, int loopCount);
    std::shared_ptr<TSoundEffect> LoadSoundEffect(const char* fileName, int loopCount, bool multiChannelPlay);
    std::shared_ptr<TSoundEffect> GetSoundEffect(const char* fileName);
    std::shared_ptr<TSoundEffect> GetSoundEffect(Mix_Chunk* chunk);
    void Play(const std::shared_ptr<TSoundEffect>& effect, int loopCount);
    bool RemoveSoundEffect(const char* fileName);

    void StopSound(int channel);
    void SetVolume(int percent, int channel);
    int GetVolume(int channel);
    void Mute() { Muted = true; }
    void Unmute() { Muted = false; }
    bool IsMuted() const { return Muted; }

    // Plays `sound` whenever `action` is raised; an empty sound plays the file
    // named by the action's data (a zero-terminated string). Needs the action
    // manager beside this sound machine in the application object.
    void SetActionSound(const std::string& action, const std::string& sound);

private:
    typedef std::function<void()> TAudioCommand;

    void QueueAudioCommand(TAudioCommand command);
    void AudioWorkerThread();
    void LoadCommand(const std::shared_ptr<TSoundEffect>& effect);
    void PlayCommand(const std::shared_ptr<TSoundEffect>& effect, int loopCount);
    void FreeSample(const std::shared_ptr<TSoundEffect>& effect);
    static void OnChannelFinished(int channel);
    // On the audio thread: the device open for a load or a play.
    bool MixerOpened();
    bool OpenMixer();
    void CloseMixerWhenSilent();

    std::atomic<bool> Muted{false};
    ThreadSafeProperty<std::string> AudioPath;
    std::atomic<bool> bShouldQuit{false};
    std::thread AudioThread;
    ThreadSafeProperty<std::queue<TAudioCommand>, std::mutex> AudioCommands;
    std::condition_variable AudioCommandConditionVariable;
    ThreadSafeProperty<std::map<std::string, std::shared_ptr<TSoundEffect>>> SoundEffects;
    // Changed only on the audio thread; read there and by the mixer's
    // channel-finished notification, hence the lock.
    std::map<Mix_Chunk*, std::shared_ptr<TSoundEffect>> SoundEffectMap;
    std::mutex mSampleMapMutex;
    bool mAudioSubsystemOpened = false;
    // The first open worked: later plays may open the device again.
    std::atomic<bool> mAudioReady{false};
    // Opened and closed on the audio thread, under the mixer lock (the
    // mixer's own calls crash while it is closed); the volumes set are kept
    // for the next open.
    bool mMixerOpen = false;
    bool mReopenFailed = false;
    int mChannelVolumes[MIXER_CHANNELS];
    std::chrono::steady_clock::time_point mLastUse;

    // The machine whose audio is open: play commands and the mixer's
    // channel-finished notification go to it.
    static std::atomic<TSoundMachine*> pDefInst;
};

} // namespace tavik_sdl2
