#include "TSoundMachine.h"

#include "TActionMan.h"
#include "TLogManager.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <pthread.h>

#include <cstdio>
#include <utility>

namespace tavik_sdl2 {

std::atomic<TSoundMachine*> TSoundMachine::pDefInst{nullptr};

namespace {
const int MIX_FULL_VOLUME = MIX_MAX_VOLUME; // 128

// The mixer library and its decoders (a dozen libraries more) are opened on
// the audio thread with the first open, not with the program: a start does
// not load them before its first frame.
#define STATION_MIXER_FUNCTIONS(F)                                                                                     \
    F(Mix_AllocateChannels) F(Mix_ChannelFinished) F(Mix_CloseAudio) F(Mix_FreeChunk) F(Mix_GetChunk)                  \
    F(Mix_HaltChannel) F(Mix_Linked_Version) F(Mix_LoadWAV) F(Mix_OpenAudio) F(Mix_PlayChannel) F(Mix_Playing)         \
    F(Mix_QuerySpec) F(Mix_Volume)

struct MixerLibrary {
#define STATION_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    STATION_MIXER_FUNCTIONS(STATION_MIXER_MEMBER)
#undef STATION_MIXER_MEMBER
};

std::once_flag gMixerOpenOnce;
MixerLibrary gMixerLibrary;
std::atomic<const MixerLibrary*> gMixer{nullptr};

// Empty when every function was found; else why not.
std::string OpenMixerLibrary(MixerLibrary& library)
{
    void* handle = dlopen(TSoundMachine::MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        return error != nullptr ? error : TSoundMachine::MIXER_LIBRARY;
    }
    std::string missing;
#define STATION_MIXER_FIND(name)                                                                                       \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                                    \
    if (library.name == nullptr)                                                                                       \
        missing += (missing.empty() ? "" : ", ") + std::string(#name);
    STATION_MIXER_FUNCTIONS(STATION_MIXER_FIND)
#undef STATION_MIXER_FIND
    return missing.empty() ? missing : "missing " + missing;
}

// The mixer, opened at the first call; nullptr (the reason logged once)
// when it cannot be.
const MixerLibrary* Mixer()
{
    std::call_once(gMixerOpenOnce, [] {
        const std::string error = OpenMixerLibrary(gMixerLibrary);
        if (error.empty())
            gMixer = &gMixerLibrary;
        else
            logman::WriteLog(5, 0, "The sound library cannot be opened: %s", error.c_str());
    });
    return gMixer.load();
}

// The mixer if something opened it already: no open for a mere look.
const MixerLibrary* OpenedMixer()
{
    return gMixer.load();
}

// The mixer is one per process: its open and close on the audio thread
// against the calls other threads make into it directly.
std::mutex& MixerLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

// ---------------------------------------------------------------- TSoundEffect

TSoundEffect::TSoundEffect(const std::string& fileName) : FileName(fileName) {}

TSoundEffect::~TSoundEffect()
{
    if (Mix_Chunk* chunk = pChunk.exchange(nullptr)) {
        std::lock_guard<std::mutex> lock(MixerLock());
        OpenedMixer()->Mix_FreeChunk(chunk); // a sample was made by the mixer opened
    }
}

bool TSoundEffect::IsPlaying(int channel) const
{
    std::lock_guard<std::mutex> lock(mChannelsMutex);
    if (channel < 0)
        return !playingOnChannels.empty();
    return playingOnChannels.count(channel) != 0;
}

void TSoundEffect::SetPlaying(int channel, bool playing)
{
    std::lock_guard<std::mutex> lock(mChannelsMutex);
    if (playing)
        playingOnChannels.insert(channel);
    else
        playingOnChannels.erase(channel);
}

void TSoundEffect::ClearPlaying()
{
    std::lock_guard<std::mutex> lock(mChannelsMutex);
    playingOnChannels.clear();
}

// --------------------------------------------------------------- TSoundMachine

TSoundMachine::TSoundMachine()
{
    for (int& volume : mChannelVolumes)
        volume = MIX_FULL_VOLUME;
}

TSoundMachine::~TSoundMachine() { CloseAudio(); }

bool TSoundMachine::OpenAudio()
{
    if (AudioThread.joinable())
        return true; // already open; a second thread would fight over the mixer

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logman::WriteLog(5, 0, std::string("Can not open audio device..."));
    } else {
        mAudioSubsystemOpened = true;
        logman::WriteLog(0, 0, std::string("Opening audio device..."));
    }

    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        logman::WriteLog(5, 0, std::string("Can not init SDL_AUDIO subsystem. Audio won't be available."));
        return false;
    }

    const int backends = SDL_GetNumAudioDrivers();
    logman::WriteLog(1, 0, "[SDL] %d audio backends compiled into SDL:", backends);
    for (int i = 0; i < backends; ++i)
        logman::WriteLog(1, 0, " '%s'", SDL_GetAudioDriver(i));
    const char* driver = SDL_GetCurrentAudioDriver();
    std::printf("[SDL] Audio driver: %s\n", driver ? driver : "(none)");
    const int devices = SDL_GetNumAudioDevices(0);
    logman::WriteLog(1, 0, "[SDL] %d audio devices:", devices);
    for (int i = 0; i < devices; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        logman::WriteLog(1, 0, " '%s'", name ? name : "");
    }

    bShouldQuit = false;
    for (int& volume : mChannelVolumes)
        volume = MIX_FULL_VOLUME;
    pDefInst = this; // before the mixer can report a finished channel
    AudioThread = std::thread(&TSoundMachine::AudioWorkerThread, this);
    pthread_setname_np(AudioThread.native_handle(), "audio");
    return true;
}

void TSoundMachine::CloseAudio()
{
    {
        ScopedLock lock(SoundEffects);
        SoundEffects->clear();
    }
    mAudioReady = false;
    if (AudioThread.joinable()) {
        bShouldQuit = true;
        {
            ScopedLock lock(AudioCommands);
            AudioCommandConditionVariable.notify_all();
        }
        AudioThread.join();
    }
    TSoundMachine* self = this;
    pDefInst.compare_exchange_strong(self, nullptr);
    if (mAudioSubsystemOpened) {
        mAudioSubsystemOpened = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void TSoundMachine::SetAudioPath(const std::string& path) { AudioPath = path; }

void TSoundMachine::QueueAudioCommand(TAudioCommand command)
{
    ScopedLock lock(AudioCommands);
    AudioCommands->push(std::move(command));
    AudioCommandConditionVariable.notify_one();
}

bool TSoundMachine::OpenMixer()
{
    const MixerLibrary* mixer = Mixer();
    if (mixer == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(MixerLock());
    if (mixer->Mix_OpenAudio(MIXER_FREQUENCY, AUDIO_S16LSB, MIXER_OUTPUT_CHANNELS, MIXER_CHUNK_SIZE) != 0)
        return false;
    // An open starts with its own channel count and volumes.
    mixer->Mix_AllocateChannels(MIXER_CHANNELS);
    mixer->Mix_ChannelFinished(&TSoundMachine::OnChannelFinished);
    for (int channel = 0; channel < MIXER_CHANNELS; ++channel)
        mixer->Mix_Volume(channel, mChannelVolumes[channel]);
    mMixerOpen = true;
    mLastUse = std::chrono::steady_clock::now();
    return true;
}

bool TSoundMachine::MixerOpened()
{
    if (mMixerOpen) {
        mLastUse = std::chrono::steady_clock::now();
        return true;
    }
    if (!mAudioReady)
        return false;
    if (!OpenMixer()) {
        if (!mReopenFailed)
            logman::WriteLog(5, 0, "Could not open audio device.: %s", Mix_GetError());
        mReopenFailed = true;
        return false;
    }
    mReopenFailed = false;
    return true;
}

void TSoundMachine::CloseMixerWhenSilent()
{
    if (!mMixerOpen)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - mLastUse < std::chrono::milliseconds(IDLE_CLOSE_MS))
        return;
    const MixerLibrary* mixer = OpenedMixer();
    if (mixer->Mix_Playing(-1) != 0) {
        mLastUse = now; // looked at again a while later
        return;
    }
    std::lock_guard<std::mutex> lock(MixerLock());
    mixer->Mix_CloseAudio();
    mMixerOpen = false;
}

void TSoundMachine::AudioWorkerThread()
{
    const bool opened = OpenMixer();
    if (const MixerLibrary* mixer = OpenedMixer()) {
        SDL_version compiled;
        SDL_MIXER_VERSION(&compiled);
        const SDL_version* running = mixer->Mix_Linked_Version();
        if (running->major != compiled.major || running->minor != compiled.minor ||
            running->patch != compiled.patch) {
            logman::WriteLog(4, 0, std::string("SDL_MIXER WARINING:"));
            logman::WriteLog(4, 0, "**compiled with SDL_mixer version: %d.%d.%d", compiled.major, compiled.minor,
                             compiled.patch);
            logman::WriteLog(4, 0, "**running with SDL_mixer version: %d.%d.%d", running->major, running->minor,
                             running->patch);
        }
    }
    if (opened) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        OpenedMixer()->Mix_QuerySpec(&frequency, &format, &channels);
        logman::WriteLog(3, 0, "Opened audio at %d Hz %d bit %s", frequency, format & 0xFF,
                         channels > 2 ? "surround" : (channels == 2 ? "stereo" : "mono"));
        mAudioReady = true;
    } else {
        logman::WriteLog(5, 0, "Could not open audio device.: %s", Mix_GetError());
    }

    for (;;) {
        std::queue<TAudioCommand> commands;
        {
            std::unique_lock<std::mutex> lock(AudioCommands.native());
            auto ready = [this] { return !AudioCommands->empty() || bShouldQuit; };
            // Open, the device is looked at once its silence may have lasted long enough.
            if (mMixerOpen)
                AudioCommandConditionVariable.wait_until(lock, mLastUse + std::chrono::milliseconds(IDLE_CLOSE_MS),
                                                         ready);
            else
                AudioCommandConditionVariable.wait(lock, ready);
            commands.swap(&AudioCommands);
        }
        // After the stop request, keep draining until nothing queued before it is left.
        if (commands.empty() && bShouldQuit)
            break;
        while (!commands.empty()) {
            TAudioCommand command = std::move(commands.front());
            commands.pop();
            try {
                command();
            } catch (const std::exception& e) {
                logman::WriteLog(5, 0, "Audio command failed: %s", e.what());
            }
        }
        CloseMixerWhenSilent();
    }

    if (const MixerLibrary* mixer = OpenedMixer()) {
        std::lock_guard<std::mutex> lock(MixerLock());
        mixer->Mix_CloseAudio();
        mMixerOpen = false;
    }
    std::map<Mix_Chunk*, std::shared_ptr<TSoundEffect>> samples;
    {
        std::lock_guard<std::mutex> lock(mSampleMapMutex);
        samples.swap(SoundEffectMap);
    }
    // Effects nothing else holds free their samples here, outside the lock.
    samples.clear();
    // SDL keeps per-thread data (its error text) for a thread it did not
    // create until that thread lets it go.
    SDL_TLSCleanup();
}

std::shared_ptr<TSoundEffect> TSoundMachine::LoadSoundEffect(const char* fileName, int loopCount,
                                                             bool multiChannelPlay)
{
    if (!fileName || !*fileName)
        return nullptr;
    std::shared_ptr<TSoundEffect> effect;
    {
        ScopedLock lock(SoundEffects);
        std::shared_ptr<TSoundEffect>& slot = (&SoundEffects)[fileName];
        if (!slot)
            slot = std::make_shared<TSoundEffect>(fileName);
        effect = slot;
    }
    effect->LoopCount = loopCount;
    effect->MultiChannelPlay = multiChannelPlay;
    QueueAudioCommand([this, effect] { LoadCommand(effect); });
    return effect;
}

void TSoundMachine::FreeSample(const std::shared_ptr<TSoundEffect>& effect)
{
    Mix_Chunk* old = effect->pChunk.exchange(nullptr);
    if (!old)
        return;
    {
        std::lock_guard<std::mutex> lock(mSampleMapMutex);
        SoundEffectMap.erase(old);
        effect->ClearPlaying(); // freeing stops it everywhere
    }
    // Outside the lock: the free halts its channels and notifies.
    OpenedMixer()->Mix_FreeChunk(old);
}

void TSoundMachine::LoadCommand(const std::shared_ptr<TSoundEffect>& effect)
{
    FreeSample(effect);
    MixerOpened(); // a sample is made for the open device's format
    const MixerLibrary* mixer = OpenedMixer();
    if (mixer == nullptr)
        return; // no sound library: said once when it was looked for
    Mix_Chunk* chunk = mixer->Mix_LoadWAV(effect->FileName.c_str());
    if (!chunk) {
        const std::string second = AudioPath.getCopy() + "/" + effect->FileName;
        chunk = mixer->Mix_LoadWAV(second.c_str());
        if (!chunk) {
            logman::WriteLog(5, 0, "Can not load %s(tried also %s) : %s", effect->FileName.c_str(), second.c_str(),
                             Mix_GetError());
            return;
        }
    }
    std::lock_guard<std::mutex> lock(mSampleMapMutex);
    effect->pChunk = chunk;
    SoundEffectMap[chunk] = effect;
}

std::shared_ptr<TSoundEffect> TSoundMachine::GetSoundEffect(const char* fileName)
{
    if (!fileName || !*fileName)
        return nullptr;
    ScopedLock lock(SoundEffects);
    auto it = SoundEffects->find(fileName);
    return it == SoundEffects->end() ? nullptr : it->second;
}

std::shared_ptr<TSoundEffect> TSoundMachine::GetSoundEffect(Mix_Chunk* chunk)
{
    if (!chunk)
        return nullptr;
    std::lock_guard<std::mutex> lock(mSampleMapMutex);
    auto it = SoundEffectMap.find(chunk);
    return it == SoundEffectMap.end() ? nullptr : it->second;
}

int TSoundMachine::PlaySound(const char* fileName, int loopCount)
{
    if (Muted || !fileName || !*fileName)
        return 0;
    // Not open yet, or closed for good; closed for silence, a play opens it.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const MixerLibrary* mixer = OpenedMixer();
    if (!mAudioReady && (mixer == nullptr || !mixer->Mix_QuerySpec(&frequency, &format, &channels)))
        return 0;
    std::shared_ptr<TSoundEffect> effect = GetSoundEffect(fileName);
    if (!effect)
        effect = LoadSoundEffect(fileName, loopCount == -1 ? 0 : loopCount, true);
    if (!effect)
        return 0;
    Play(effect, loopCount);
    return 1;
}

void TSoundMachine::Play(const std::shared_ptr<TSoundEffect>& effect, int loopCount)
{
    TSoundMachine* machine = pDefInst.load();
    if (!machine || !effect)
        return;
    machine->QueueAudioCommand([machine, effect, loopCount] { machine->PlayCommand(effect, loopCount); });
}

void TSoundMachine::PlayCommand(const std::shared_ptr<TSoundEffect>& effect, int loopCount)
{
    Mix_Chunk* chunk = effect->pChunk;
    if (!chunk)
        return;
    if (effect->IsPlaying(-1) && !effect->MultiChannelPlay)
        return;
    if (!MixerOpened())
        return;
    // Only this thread starts plays, so the first free channel stays free until
    // we start on it. The channel is recorded before the start: however short
    // the sample, its finished notification comes after the record.
    const MixerLibrary* mixer = OpenedMixer();
    int channel = -1;
    for (int i = 0; i < MIXER_CHANNELS && channel < 0; ++i)
        if (!mixer->Mix_Playing(i))
            channel = i;
    if (channel < 0)
        return; // all busy: dropped
    const int loops = loopCount == -1 ? effect->LoopCount.load() : loopCount;
    effect->SetPlaying(channel, true);
    if (mixer->Mix_PlayChannel(channel, chunk, loops) < 0)
        effect->SetPlaying(channel, false);
}

void TSoundMachine::OnChannelFinished(int channel)
{
    // Runs on the mixer's thread, or inside a halt or free on the caller's,
    // with the mixer locked; it only takes the sample-map lock, which nobody
    // holds while calling into the mixer.
    TSoundMachine* machine = pDefInst.load();
    if (!machine)
        return;
    Mix_Chunk* chunk = OpenedMixer()->Mix_GetChunk(channel);
    std::lock_guard<std::mutex> lock(machine->mSampleMapMutex);
    auto it = machine->SoundEffectMap.find(chunk);
    if (it != machine->SoundEffectMap.end())
        it->second->SetPlaying(channel, false);
}

bool TSoundMachine::RemoveSoundEffect(const char* fileName)
{
    if (!fileName || !*fileName)
        return false;
    std::shared_ptr<TSoundEffect> effect;
    {
        ScopedLock lock(SoundEffects);
        auto it = SoundEffects->find(fileName);
        if (it != SoundEffects->end()) {
            effect = it->second;
            SoundEffects->erase(it);
        }
    }
    if (!effect)
        return false;
    QueueAudioCommand([this, effect] { FreeSample(effect); });
    return true;
}

void TSoundMachine::StopSound(int channel)
{
    std::lock_guard<std::mutex> lock(MixerLock());
    if (mMixerOpen)
        OpenedMixer()->Mix_HaltChannel(channel);
}

void TSoundMachine::SetVolume(int percent, int channel)
{
    const int volume = static_cast<int>(MIX_FULL_VOLUME * static_cast<double>(percent) / 100.0);
    QueueAudioCommand([this, channel, volume] {
        std::lock_guard<std::mutex> lock(MixerLock());
        for (int i = 0; i < MIXER_CHANNELS; ++i)
            if (channel < 0 || channel == i)
                mChannelVolumes[i] = volume;
        if (mMixerOpen)
            OpenedMixer()->Mix_Volume(channel, volume);
    });
}

int TSoundMachine::GetVolume(int channel)
{
    std::lock_guard<std::mutex> lock(MixerLock());
    // Mix_Volume with -1 as volume only reads; channel -1 gives the average.
    if (mMixerOpen)
        return 100 * OpenedMixer()->Mix_Volume(channel, -1) / MIX_FULL_VOLUME;
    int volume = 0;
    if (channel < 0) {
        for (int each : mChannelVolumes)
            volume += each;
        volume /= MIXER_CHANNELS;
    } else if (channel < MIXER_CHANNELS) {
        volume = mChannelVolumes[channel];
    }
    return 100 * volume / MIX_FULL_VOLUME;
}

void TSoundMachine::SetActionSound(const std::string& action, const std::string& sound)
{
    // The application object is both; reach the action manager beside us.
    TActionMan* actions = dynamic_cast<TActionMan*>(this);
    if (!actions)
        return;
    actions->AddActionListener(action,
                               new TahLambda(
                                   [this, sound](std::string, void* data) {
                                       if (sound.empty())
                                           PlaySound(static_cast<const char*>(data), -1);
                                       else
                                           PlaySound(sound.c_str(), -1);
                                   },
                                   TActionHandler::ahtExecuteEndless),
                               ACTION_NORMAL);
}

} // namespace tavik_sdl2
