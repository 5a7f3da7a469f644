/*
 * Turns tables of notes into WAV files under a given folder. Sounds holds the fixed effects and
 * NumberSounds computes the win numbers' tones; both yield a relative path with its notes.
 * WriteSounds sends each entry through Samples, which synthesises it, and WriteWav, which stores
 * it. SoundFiles lists the paths from the same two sources, so the list and the files written
 * agree.
 */
#include "SoundArt.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace soundart {
namespace {

// Samples per second, used both to synthesise and in the WAV header; the two must agree or the
// pitch and length shift.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

struct Note {
    double hz; // 0: a rest
    int ms;
};

// The path is relative to the output folder and may contain subfolders, which WriteWav creates.
struct Sound {
    std::string file;
    std::vector<Note> notes;
};

// Each sound's notes; the names are those the station plays.
const std::vector<Sound>& Sounds()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Sound> sounds = {
        {"button_press.wav", {{880, 40}}},
        {"radiobtn_press.wav", {{1000, 30}}},
        {"slider_change.wav", {{1200, 20}}},
        {"chip_select.wav", {{1320, 35}}},
        {"bet_place_normal.wav", {{660, 50}}},
        {"bet_place_group.wav", {{660, 40}, {880, 40}}},
        {"bet_place_error.wav", {{220, 120}, {180, 140}}},
        {"bet_clear_current.wav", {{520, 50}, {390, 50}}},
        {"bet_clear_all.wav", {{700, 40}, {520, 40}, {390, 60}}},
        {"bet_repeat.wav", {{523, 50}, {659, 50}}},
        {"bet_store_to_memory.wav", {{784, 50}, {587, 60}}},
        {"bet_restore_from_memory.wav", {{587, 50}, {784, 60}}},
        {"bets_close.wav", {{440, 150}, {0, 30}, {330, 220}}},
        {"view_change.wav", {{500, 30}, {600, 30}, {700, 30}}},
        {"menu_select.wav", {{740, 40}}},
        {"menu_back.wav", {{740, 30}, {554, 40}}},
        {"menu_validate.wav", {{554, 30}, {740, 30}, {988, 50}}},
        {"wrong.wav", {{200, 220}}},
        {"credit_transfer.wav", {{988, 60}, {1319, 80}}},
        {"electronic_payin.wav", {{659, 60}, {880, 60}, {1175, 90}}},
        {"electronic_payout.wav", {{1175, 60}, {880, 60}, {659, 90}}},
        {"ticket_payout.wav", {{784, 60}, {0, 20}, {784, 60}, {1047, 120}}},
        {"open_door.wav", {{880, 150}, {660, 150}, {880, 150}, {660, 150}}},
        {"remove_card_alarm.wav", {{1000, 100}, {0, 60}, {1000, 100}, {0, 60}, {1000, 100}}},
        {"intro.wav", {{392, 120}, {523, 120}, {659, 120}, {784, 240}}},
        {"win_1.wav", {{523, 80}, {659, 80}, {784, 160}}},
        {"win_2.wav", {{523, 70}, {659, 70}, {784, 70}, {1047, 200}}},
        {"win_3.wav", {{523, 60}, {659, 60}, {784, 60}, {1047, 60}, {1319, 60}, {1568, 300}}},
        {"bonus_spin_win.wav", {{784, 70}, {988, 70}, {1175, 70}, {1568, 250}}},
        {"jackpot_win.wav",
         {{523, 90}, {659, 90}, {784, 90}, {1047, 90}, {784, 90}, {1047, 90}, {1319, 90}, {1568, 400}}},
    };
    return sounds;
}

// The languages whose win-number folders exist: the demo's.
const char* const kNumberLanguages[] = {"ENG", "DEU"};

// Gives 38 sounds per language, 0 to 36 and then 00, so 76 for the two languages.
std::vector<Sound> NumberSounds()
{
    std::vector<Sound> sounds;
    for (const char* language : kNumberLanguages)
        for (int n = 0; n <= 37; ++n) {
            // A tone a semitone higher for each number, and a fifth above it:
            // a stand-in for the spoken number that still tells them apart.
            const double hz = 220.0 * std::pow(2.0, n / 12.0);
            // 37 stands for 00. The pitch doubles every 12 numbers: 0 sounds at 220 Hz, 12 at 440
            // Hz.
            sounds.push_back({std::string("win_numbers/") + language + "/" + (n == 37 ? "00" : std::to_string(n)) + ".wav",
                              {{hz, 220}, {0, 40}, {hz * 1.5, 120}}});
        }
    return sounds;
}

// Writes the low byte first, as WAV requires, whatever the machine's own byte order: 22050
// (0x5622) goes out as 0x22, 0x56.
void Put16(std::ofstream& out, uint16_t v)
{
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

// The low half goes first, which keeps all four bytes little-endian.
void Put32(std::ofstream& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Mono 16-bit samples of the notes: a sine with a short attack and a decay,
// so no note clicks at its ends.
std::vector<int16_t> Samples(const std::vector<Note>& notes)
{
    std::vector<int16_t> samples;
    for (const Note& note : notes) {
        // Whole samples, rounded down: 40 ms gives 882, 30 ms gives 661.
        const int count = kRate * note.ms / 1000;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Rises from 0 to 1 over the first 5 ms, about 110 samples.
            const double attack = std::min(1.0, i / (kRate * 0.005));
            // Falls from 1 to about 0.05 at the note's end, whatever its length. A count of 0
            // skips the loop, so there is no division by zero.
            const double decay = std::exp(-3.0 * i / count);
            // A rest still adds its zero samples, which keeps the notes after it on time.
            const double v = note.hz > 0 ? std::sin(2 * kPi * note.hz * t) * attack * decay : 0.0;
            // Half of full scale, so the value fits 16 bits with headroom.
            samples.push_back(static_cast<int16_t>(std::lround(v * 0.5 * 32767)));
        }
    }
    return samples;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples)
{
    // The error code keeps a failure from throwing; if the folder is missing, opening the file
    // below fails and reports it.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8, plus the data.
    // 882 samples make 1764 data bytes and a size of 1800.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // mono 16-bit and change together.
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return static_cast<bool>(out);
}

} // namespace

std::vector<std::string> SoundFiles()
{
    std::vector<std::string> files;
    for (const Sound& s : Sounds())
        files.push_back(s.file);
    for (const Sound& s : NumberSounds())
        files.push_back(s.file);
    return files;
}

bool WriteSounds(const std::string& folder)
{
    // WriteWav stands to the left of && so that one failed file does not stop the others from
    // being written.
    bool ok = true;
    for (const auto& list : {Sounds(), NumberSounds()})
        for (const Sound& s : list)
            ok = WriteWav(std::filesystem::path(folder) / s.file, Samples(s.notes)) && ok;
    return ok;
}

} // namespace soundart
