// device-sim: the cabinet's serial devices for a station run without
// hardware, each on a pseudo-terminal of its own, built from the scripted
// devices the tests use: an ID-003 bill validator, a line job ticket
// printer, the RZ I/O board, an RFID reader for the operator keys, the
// FYO button deck and the TKP1 button keyboard (PERUX's help and lock).
//
//   device-sim <folder> [--parent-pid PID]
//
// In <folder> it makes
//   validator.tty, printer.tty, board.tty,
//   keyreader.tty, deck.tty, keyboard.tty   links to the devices' terminals
//   device-sim.ctl                          a pipe: one command per line
//   tickets/ticket-N.txt                    each printed ticket as text,
//                                           numbered on from earlier starts
// Commands: "bill VALUE" (a bill of a value of the channel table below),
// "ticket BARCODE" (a ticket into the validator), "door open|close" (the
// cabinet's big door at the board), "key in attendant|technician" and
// "key out" (an operator's card at the reader), "deck BUTTON" and "keys KEY"
// (a button of the deck or a key of the keyboard pressed and released,
// CabinetKeys.h). It ends on SIGTERM or SIGINT, or when the parent process
// is gone.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/Id003Validator.h"
#include "support/LineJobPrinter.h"
#include "support/KeyboardPeer.h"
#include "support/RfidReaderPeer.h"
#include "support/RzBoard.h"
#include "CabinetKeys.h"
#include "OperatorCards.h"
#include "TicketFiles.h"

namespace {

// Bill values by validator channel (1 ...); the run script gives the
// station the same table (BILL_n_VALUE).
constexpr int kChannelValues[] = {5, 10, 20, 50, 100, 200, 500};
constexpr uint8_t kBigDoor = 81;

std::atomic<bool> gStop{false};

void OnSignal(int) { gStop = true; }

bool Digits(const std::string& text, size_t maxLength)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The printer's job as the lines a person reads: each field's printable
// text, one field a line.
std::string TicketText(const std::string& job)
{
    std::string text, line;
    for (size_t i = 0; i < job.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(job[i]);
        if (c == 0x1D && i + 2 < job.size() && job[i + 1] == 0x4F) {
            i += 2;  // a field's start: its number follows
            continue;
        }
        if (c == 0x0D || c == 0x0C) {
            if (!line.empty())
                text += line + "\n";
            line.clear();
        } else if (c >= 0x20 && c < 0x7F) {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty())
        text += line + "\n";
    return text;
}

bool Link(const std::string& target, const std::filesystem::path& link)
{
    std::error_code error;
    std::filesystem::remove(link, error);
    std::filesystem::create_symlink(target, link, error);
    if (error) {
        std::fprintf(stderr, "device-sim: cannot link %s: %s\n", link.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

struct Devices {
    Id003Validator& validator;
    RzBoard& board;
    RfidReaderPeer& keyReader;
    KeyboardPeer& deck;
    KeyboardPeer& keyboard;
};

// A named key of `keys` pressed and released on `device`.
template <size_t N>
void PressKey(KeyboardPeer& device, const devicesim::NamedKey (&keys)[N], const char* what, const std::string& name)
{
    if (const devicesim::NamedKey* key = devicesim::FindKey(keys, name)) {
        device.Click(key->key);
        std::printf("device-sim: %s %s pressed\n", what, key->name);
    } else {
        std::printf("device-sim: no %s \"%s\"\n", what, name.c_str());
    }
}

void Command(const std::string& line, Devices& devices)
{
    Id003Validator& validator = devices.validator;
    RzBoard& board = devices.board;
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string arg = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (word == "bill") {
        for (size_t i = 0; i < sizeof(kChannelValues) / sizeof(kChannelValues[0]); ++i)
            if (Digits(arg, 6) && std::atoi(arg.c_str()) == kChannelValues[i]) {
                validator.InsertBill(static_cast<uint8_t>(0x61 + i));
                std::printf("device-sim: bill of %s in the validator\n", arg.c_str());
                return;
            }
        std::printf("device-sim: no channel takes a bill of \"%s\"\n", arg.c_str());
    } else if (word == "ticket" && Digits(arg, 18)) {
        validator.InsertTicket(arg);
        std::printf("device-sim: ticket in the validator\n");
    } else if (word == "door" && (arg == "open" || arg == "close")) {
        board.Input(static_cast<uint8_t>(arg == "open" ? 0x80 | kBigDoor : kBigDoor));
        std::printf("device-sim: big door %s\n", arg == "open" ? "opened" : "closed");
    } else if (word == "key" && arg == "out") {
        devices.keyReader.Card(std::string());
        std::printf("device-sim: operator key out\n");
    } else if (word == "key" && arg.rfind("in ", 0) == 0) {
        for (const devicesim::OperatorCard& card : devicesim::kOperatorCards)
            if (arg.substr(3) == card.role) {
                devices.keyReader.Card(card.characters);
                std::printf("device-sim: operator key in: %s\n", card.role);
                return;
            }
        std::printf("device-sim: no operator key \"%s\"\n", arg.substr(3).c_str());
    } else if (word == "deck") {
        PressKey(devices.deck, devicesim::kDeckButtons, "deck button", arg);
    } else if (word == "keys") {
        PressKey(devices.keyboard, devicesim::kKeyboardKeys, "keyboard key", arg);
    } else {
        std::printf("device-sim: unknown command \"%s\"\n", line.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [--parent-pid PID]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    pid_t parent = 0;
    if (argc == 4 && std::strcmp(argv[2], "--parent-pid") == 0)
        parent = static_cast<pid_t>(std::atoi(argv[3]));
    setvbuf(stdout, nullptr, _IOLBF, 0);
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    signal(SIGPIPE, SIG_IGN);

    std::error_code error;
    std::filesystem::create_directories(folder / "tickets", error);
    const std::filesystem::path control = folder / "device-sim.ctl";
    std::filesystem::remove(control, error);
    if (mkfifo(control.c_str(), 0600) != 0) {
        std::perror("device-sim: control pipe");
        return 1;
    }
    Id003Validator validator;
    LineJobPrinter printer;
    RzBoard board;
    RfidReaderPeer keyReader;
    KeyboardPeer deck;
    KeyboardPeer keyboard;
    Devices devices{validator, board, keyReader, deck, keyboard};
    const std::pair<const char*, std::string> links[] = {
        {"validator.tty", validator.Path()}, {"printer.tty", printer.Path()},   {"board.tty", board.Path()},
        {"keyreader.tty", keyReader.Path()}, {"deck.tty", deck.Path()},         {"keyboard.tty", keyboard.Path()}};
    for (const auto& [name, target] : links)
        if (!Link(target, folder / name))
            return 1;
    // Read and write, so the pipe never reads as ended between two writers.
    const int pipe = open(control.c_str(), O_RDWR | O_NONBLOCK);
    struct stat ownPipe {};
    fstat(pipe, &ownPipe);
    if (pipe < 0) {
        std::perror("device-sim: control pipe");
        return 1;
    }
    std::printf("device-sim ready: validator %s, printer %s, board %s, key reader %s, deck %s, keyboard %s\n",
                validator.Path().c_str(), printer.Path().c_str(), board.Path().c_str(), keyReader.Path().c_str(),
                deck.Path().c_str(), keyboard.Path().c_str());

    // The printer's jobs of this start, and the number of the last ticket of
    // the starts before.
    size_t printed = 0;
    const size_t earlier = devicesim::LastTicketNumber(folder / "tickets");
    std::string pending;
    while (!gStop && (parent == 0 || kill(parent, 0) == 0)) {
        char buffer[256];
        const ssize_t n = read(pipe, buffer, sizeof(buffer));
        if (n > 0)
            pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Command(line, devices);
        }
        // The reader and the keys are polled all the time: their records of
        // polls are not needed.
        keyReader.peer.ClearFrames();
        deck.peer.ClearFrames();
        keyboard.peer.ClearFrames();
        if (pending.size() > 1024)
            pending.clear();
        while (printed < printer.Jobs()) {
            ++printed;
            const std::filesystem::path file = devicesim::TicketFile(folder / "tickets", earlier + printed);
            std::ofstream(file) << TicketText(printer.Job(printed - 1));
            std::printf("device-sim: ticket printed: %s\n", file.c_str());
        }
        usleep(50000);
    }
    // Only what is still this simulator's: a run started in the same folder
    // meanwhile has put its own pipe and links there.
    struct stat now {};
    if (stat(control.c_str(), &now) == 0 && now.st_dev == ownPipe.st_dev && now.st_ino == ownPipe.st_ino)
        std::filesystem::remove(control, error);
    close(pipe);
    for (const auto& [name, target] : links)
        if (std::filesystem::read_symlink(folder / name, error) == target)
            std::filesystem::remove(folder / name, error);
    return 0;
}
