// The run's sounds: every sound the station's code plays is written by the
// sound tool, and each file is one the mixer loads.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "SoundArt.h"

namespace {

namespace fs = std::filesystem;

bool NameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The names quoted in a source text that end in ".wav": words of letters,
// digits and '_', joined by single '/'.
void AddQuotedSounds(const std::string& text, std::set<std::string>& names)
{
    const std::string suffix = ".wav\"";
    for (size_t end = text.find(suffix); end != std::string::npos; end = text.find(suffix, end + 1)) {
        size_t begin = end;
        while (begin > 0 && (NameChar(text[begin - 1]) || text[begin - 1] == '/'))
            --begin;
        if (begin == 0 || begin == end || text[begin - 1] != '"')
            continue;
        const std::string stem = text.substr(begin, end - begin);
        if (stem.front() == '/' || stem.back() == '/' || stem.find("//") != std::string::npos)
            continue;
        names.insert(stem + ".wav");
    }
}

// The sound names written as literals in the station's sources.
std::set<std::string> SoundsTheCodePlays()
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    std::set<std::string> names;
    for (const char* folder : {"src", "tavik-sdl2"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(source ? source : ".") / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            AddQuotedSounds(text.str(), names);
        }
    return names;
}

TEST(SoundArt, EverySoundTheStationPlaysIsWrittenAndLoads)
{
    const std::set<std::string> played = SoundsTheCodePlays();
    ASSERT_GT(played.size(), 20u) << "the sources were not found";
    const auto files = soundart::SoundFiles();
    for (const std::string& name : played)
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name << " is not written";

    const fs::path folder = fs::temp_directory_path() / ("sound-art-" + std::to_string(getpid()));
    ASSERT_TRUE(soundart::WriteSounds(folder.string()));
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    for (const std::string& file : files) {
        Mix_Chunk* chunk = Mix_LoadWAV((folder / file).string().c_str());
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        // Long enough to be heard: 20 ms at least.
        if (chunk != nullptr) {
            EXPECT_GE(chunk->alen, 44100u * 4 / 50) << file;
        }
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    fs::remove_all(folder);
}

} // namespace
