#include "TSoundMachine.h"

#include "TActionMan.h"
#include "TLogManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "support/OpenedMixer.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;
using tavik_sdl2::TSoundEffect;
using tavik_sdl2::TSoundMachine;

namespace {

// A short 44.1 kHz 16-bit stereo sine tone as a RIFF/WAVE file.
void WriteWav(const fs::path& file, int milliseconds)
{
    const uint32_t rate = 44100, channels = 2, bytesPerSample = 2;
    const uint32_t frames = rate * milliseconds / 1000;
    const uint32_t dataSize = frames * channels * bytesPerSample;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * bytesPerSample);
    u16(channels * bytesPerSample);
    u16(16);
    out.write("data", 4);
    u32(dataSize);
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t sample = static_cast<int16_t>(3000 * std::sin(i * 2 * M_PI * 440 / rate));
        out.write(reinterpret_cast<const char*>(&sample), 2);
        out.write(reinterpret_cast<const char*>(&sample), 2);
    }
}

// Application-like object: the action manager beside the sound machine.
class SoundApp : public tavik_sdl2::TActionMan, public TSoundMachine {
};

class SoundMachineTest : public ::testing::Test {
protected:
    fs::path dir;
    tavik_sdl2::TLogManager log;
    SoundApp sound;
    int marker = 0;

    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* tmp = std::getenv("STATION_TEST_TMP");
        dir = fs::path(tmp ? tmp : "/tmp") / "TSoundMachine" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Init((dir / "sound.log").string(), nullptr, nullptr, false);
        WriteWav(dir / "tone.wav", 50);
        ASSERT_TRUE(sound.OpenAudio());
        ASSERT_TRUE(WaitFor(OpenedMixer::Open));
    }

    void TearDown() override
    {
        sound.CloseAudio();
        log.Destroy();
    }

    std::string Path(const char* name) const { return (dir / name).string(); }

    // Every command queued before this has run once channel 15's volume, set
    // through the same queue, shows the new marker.
    void DrainAudioQueue()
    {
        marker = marker == 11 ? 12 : 11;
        const int raw = static_cast<int>(128 * marker / 100.0);
        sound.SetVolume(marker, 15);
        ASSERT_TRUE(WaitFor([raw] { return OpenedMixer::Volume(15) == raw; }));
    }

    std::vector<std::string> LogLines()
    {
        log.Poll();
        std::vector<std::string> lines;
        for (std::string line = log.PopLogHistory(); !line.empty(); line = log.PopLogHistory())
            lines.push_back(line);
        return lines;
    }
};

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST_F(SoundMachineTest, UnknownSoundIsLoadedThenPlayedInQueueOrder)
{
    const std::string tone = Path("tone.wav");
    ASSERT_EQ(sound.PlaySound(tone.c_str(), 1000), 1); // 1001 times: still playing when checked
    auto effect = sound.GetSoundEffect(tone.c_str());
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->MultiChannelPlay);
    EXPECT_EQ(effect->LoopCount, 1000);
    DrainAudioQueue();
    // The play command found the sample the load command queued before it had decoded.
    EXPECT_NE(effect->pChunk.load(), nullptr);
    EXPECT_TRUE(effect->IsPlaying(-1));
    EXPECT_EQ(OpenedMixer::Playing(-1), 1);
    // An opened device is news, not an error.
    EXPECT_TRUE(Contains(LogLines(), "INFO: Opened audio at 44100 Hz 16 bit stereo"));
}

TEST_F(SoundMachineTest, SingleChannelEffectIsNotRestartedWhilePlaying)
{
    const std::string tone = Path("tone.wav");
    auto effect = sound.LoadSoundEffect(tone.c_str(), -1, false); // loops for ever
    ASSERT_EQ(sound.PlaySound(tone.c_str(), -1), 1);
    ASSERT_EQ(sound.PlaySound(tone.c_str(), -1), 1);
    DrainAudioQueue();
    EXPECT_EQ(OpenedMixer::Playing(-1), 1);
    EXPECT_TRUE(effect->IsPlaying(-1));

    // Once its channel has finished it plays again.
    sound.StopSound(-1);
    DrainAudioQueue();
    EXPECT_FALSE(effect->IsPlaying(-1));
    ASSERT_EQ(sound.PlaySound(tone.c_str(), -1), 1);
    DrainAudioQueue();
    EXPECT_EQ(OpenedMixer::Playing(-1), 1);
    EXPECT_TRUE(effect->IsPlaying(-1));
}

TEST_F(SoundMachineTest, SeventeenthPlayIsDroppedWhenAllChannelsAreBusy)
{
    const std::string tone = Path("tone.wav");
    auto effect = sound.LoadSoundEffect(tone.c_str(), -1, true);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(sound.PlaySound(tone.c_str(), -1), 1);
    DrainAudioQueue();
    EXPECT_EQ(OpenedMixer::Playing(-1), 16);
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_TRUE(effect->IsPlaying(channel)) << channel;
    sound.StopSound(3);
    DrainAudioQueue();
    EXPECT_FALSE(effect->IsPlaying(3));
    EXPECT_TRUE(effect->IsPlaying(4));
}

TEST_F(SoundMachineTest, NothingIsQueuedWhenMutedNamelessOrClosed)
{
    const std::string tone = Path("tone.wav");
    sound.Mute();
    EXPECT_TRUE(sound.IsMuted());
    EXPECT_EQ(sound.PlaySound(tone.c_str(), 0), 0);
    sound.Unmute();
    EXPECT_EQ(sound.PlaySound("", 0), 0);
    EXPECT_EQ(sound.PlaySound(nullptr, 0), 0);
    EXPECT_FALSE(sound.GetSoundEffect(tone.c_str()));
    EXPECT_FALSE(sound.LoadSoundEffect("", 0, false));

    sound.CloseAudio();
    EXPECT_EQ(sound.PlaySound(tone.c_str(), 0), 0);
    TSoundMachine neverOpened;
    EXPECT_EQ(neverOpened.PlaySound(tone.c_str(), 0), 0);
    EXPECT_FALSE(neverOpened.GetSoundEffect(tone.c_str()));
}

TEST_F(SoundMachineTest, VolumeInPercent)
{
    sound.SetVolume(50, -1);
    DrainAudioQueue(); // marker on channel 15 changes the average: check channels alone
    for (int channel = 0; channel < 15; ++channel)
        EXPECT_EQ(OpenedMixer::Volume(channel), 64) << channel;
    sound.SetVolume(50, -1);
    ASSERT_TRUE(WaitFor([] { return OpenedMixer::Volume(15) == 64; }));
    EXPECT_EQ(sound.GetVolume(-1), 50);
    EXPECT_EQ(sound.GetVolume(2), 50);
    sound.SetVolume(33, 2); // 42.24 -> 42 -> 32 %
    ASSERT_TRUE(WaitFor([] { return OpenedMixer::Volume(2) == 42; }));
    EXPECT_EQ(sound.GetVolume(2), 32);
}

TEST_F(SoundMachineTest, AudioFolderIsTheSecondPlaceAndMissingFilesAreLogged)
{
    fs::create_directories(dir / "AUDIO");
    WriteWav(dir / "AUDIO" / "only_here.wav", 20);
    sound.SetAudioPath((dir / "AUDIO").string());
    auto found = sound.LoadSoundEffect("only_here.wav", 2, false);
    auto missing = sound.LoadSoundEffect("nowhere.wav", 0, false);
    DrainAudioQueue();
    EXPECT_NE(found->pChunk.load(), nullptr);
    EXPECT_EQ(found->LoopCount, 2);
    EXPECT_EQ(missing->pChunk.load(), nullptr);
    EXPECT_TRUE(Contains(LogLines(), ": ERROR: Can not load nowhere.wav(tried also " + (dir / "AUDIO").string() +
                                         "/nowhere.wav) : "));

    // A play of an effect without a sample does nothing.
    EXPECT_EQ(sound.PlaySound("nowhere.wav", 0), 1);
    DrainAudioQueue();
    EXPECT_EQ(OpenedMixer::Playing(-1), 0);
}

TEST_F(SoundMachineTest, RemovedEffectIsLoadedAfreshOnItsNextPlay)
{
    const std::string tone = Path("tone.wav");
    EXPECT_FALSE(sound.RemoveSoundEffect(tone.c_str()));
    EXPECT_FALSE(sound.RemoveSoundEffect(""));
    auto first = sound.LoadSoundEffect(tone.c_str(), -1, false);
    sound.PlaySound(tone.c_str(), -1);
    DrainAudioQueue();
    ASSERT_EQ(OpenedMixer::Playing(-1), 1);

    EXPECT_TRUE(sound.RemoveSoundEffect(tone.c_str()));
    EXPECT_FALSE(sound.GetSoundEffect(tone.c_str()));
    DrainAudioQueue();
    EXPECT_EQ(first->pChunk.load(), nullptr);
    EXPECT_FALSE(first->IsPlaying(-1));
    EXPECT_EQ(OpenedMixer::Playing(-1), 0); // freeing the sample stopped it

    EXPECT_EQ(sound.PlaySound(tone.c_str(), -1), 1);
    auto second = sound.GetSoundEffect(tone.c_str());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    DrainAudioQueue();
    EXPECT_NE(second->pChunk.load(), nullptr);
}

TEST_F(SoundMachineTest, ReloadWhilePlayingLeavesTheEffectPlayable)
{
    const std::string tone = Path("tone.wav");
    auto effect = sound.LoadSoundEffect(tone.c_str(), -1, false);
    sound.PlaySound(tone.c_str(), -1);
    DrainAudioQueue();
    ASSERT_TRUE(effect->IsPlaying(-1));
    // The reload frees the playing sample; the effect must not stay marked as playing.
    sound.LoadSoundEffect(tone.c_str(), -1, false);
    sound.PlaySound(tone.c_str(), -1);
    DrainAudioQueue();
    EXPECT_EQ(OpenedMixer::Playing(-1), 1);
    EXPECT_TRUE(effect->IsPlaying(-1));
}

TEST_F(SoundMachineTest, CloseRunsCommandsStillQueued)
{
    auto effect = sound.LoadSoundEffect(Path("tone.wav").c_str(), 0, false);
    sound.CloseAudio();
    EXPECT_NE(effect->pChunk.load(), nullptr);
    EXPECT_FALSE(sound.GetSoundEffect(Path("tone.wav").c_str()));
    // Let go while no mixer is open: freed later, its sample would lock the
    // next mixer from this thread, which only the audio thread may call.
    effect.reset();
    // Open again works after a close.
    ASSERT_TRUE(sound.OpenAudio());
}

TEST_F(SoundMachineTest, ActionsPlayTheirSounds)
{
    const std::string tone = Path("tone.wav");
    WriteWav(dir / "by_data.wav", 30);
    const std::string byData = Path("by_data.wav");
    sound.LoadSoundEffect(tone.c_str(), -1, false);
    sound.LoadSoundEffect(byData.c_str(), -1, false);
    sound.SetActionSound("BetsOpenSound", tone);
    sound.SetActionSound("PlayFileSound", "");

    sound.GenerateAction("BetsOpenSound");
    sound.GenerateAction("PlayFileSound", const_cast<char*>(byData.c_str()));
    sound.ProcessActions();
    sound.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
    DrainAudioQueue();
    EXPECT_TRUE(sound.GetSoundEffect(tone.c_str())->IsPlaying(-1));
    EXPECT_TRUE(sound.GetSoundEffect(byData.c_str())->IsPlaying(-1));
    EXPECT_EQ(OpenedMixer::Playing(-1), 2);

    // The handlers stay registered.
    sound.StopSound(-1);
    DrainAudioQueue();
    sound.GenerateAction("BetsOpenSound");
    sound.ProcessActions();
    sound.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
    DrainAudioQueue();
    EXPECT_EQ(OpenedMixer::Playing(-1), 1);
}

namespace {

// SDL's mixing thread, which wakes for every buffer while the device is open.
bool MixingThreadRuns()
{
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) == 0)
            return true;
    }
    return false;
}

bool MixerOpen() { return OpenedMixer::Open(); }

} // namespace

TEST_F(SoundMachineTest, SilenceClosesTheDeviceAndTheNextSoundOpensItWithItsVolumes)
{
    const std::string tone = Path("tone.wav");
    auto effect = sound.LoadSoundEffect(tone.c_str(), -1, false);
    sound.SetVolume(50, 4);
    DrainAudioQueue();
    // On a busy machine the silence may already have closed it by now; an
    // open mixer has its thread running once the audio thread got that far.
    EXPECT_TRUE(WaitFor([] { return !MixerOpen() || MixingThreadRuns(); }));

    // Nothing plays: the device closes and its thread ends.
    ASSERT_TRUE(WaitFor([] { return !MixerOpen() && !MixingThreadRuns(); }));
    EXPECT_EQ(sound.GetVolume(4), 50);
    sound.StopSound(-1); // nothing to stop, and no mixer to reach

    // The next sound opens it again, with the volumes set before.
    ASSERT_EQ(sound.PlaySound(tone.c_str(), 1000), 1);
    ASSERT_TRUE(WaitFor([] { return MixerOpen(); }));
    DrainAudioQueue();
    EXPECT_EQ(OpenedMixer::Playing(-1), 1);
    EXPECT_TRUE(effect->IsPlaying(-1));
    EXPECT_EQ(OpenedMixer::Volume(4), 64);
    EXPECT_EQ(OpenedMixer::Volume(3), 128);
    EXPECT_TRUE(WaitFor(MixingThreadRuns));

    // A sound still playing keeps it open past the silence it waits for.
    std::this_thread::sleep_for(std::chrono::milliseconds(TSoundMachine::IDLE_CLOSE_MS + 1000));
    EXPECT_TRUE(MixerOpen());
    EXPECT_TRUE(effect->IsPlaying(-1));
    sound.StopSound(-1);
    ASSERT_TRUE(WaitFor([] { return !MixerOpen(); }));
    EXPECT_FALSE(effect->IsPlaying(-1));
}

// The program starts without the mixer library; the first open of the audio
// opens it (on the audio thread), and a sound played then plays. In a
// process of its own: a test run before it in this one may have opened it.
TEST(SoundMachineLibrary, OpenedWithTheAudioAndASoundPlaysThen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto body = [] {
        auto fail = [](const char* why) {
            std::fprintf(stderr, "%s\n", why);
            std::_Exit(1);
        };
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* tmp = std::getenv("STATION_TEST_TMP");
        const fs::path dir = fs::path(tmp ? tmp : "/tmp") / "TSoundMachine" / "LibraryOpen";
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string tone = (dir / "tone.wav").string();
        WriteWav(tone, 2000);
        tavik_sdl2::TLogManager log;
        log.Init((dir / "sound.log").string(), nullptr, nullptr, false);
        {
            SoundApp sound;
            if (OpenedMixer::Loaded())
                fail("loaded before the audio was opened");
            if (!sound.OpenAudio() || !WaitFor(OpenedMixer::Open))
                fail("the audio did not open");
            if (sound.PlaySound(tone.c_str(), 0) != 1 || !WaitFor([] { return OpenedMixer::Playing(-1) == 1; }))
                fail("the sound did not play");
            sound.CloseAudio();
        }
        log.Destroy();
        std::fprintf(stderr, "played\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(body(), testing::ExitedWithCode(0), "played");
}
