/*
 * Answers the messages an EbdsValidator hands on because they are not omnibus polls: the wrapped
 * device calls Extra, which picks a reply by type and data bytes and takes note records from
 * NoteReply.
 */
#include "EbdsNotesValidator.h"

#include <cstring>

Note MakeNote(const char* base, char sign, const char* exponent, char series)
{
    Note note{};
    std::memcpy(note.data(), "USD", 3);
    std::memcpy(note.data() + 3, base, 3);
    note[6] = static_cast<uint8_t>(sign);
    std::memcpy(note.data() + 7, exponent, 2);
    note[9] = 'x';
    // Seven bytes fill the record to 17: base "001", '+' and "00" with series 'A' give
    // USD001+00xAAAAAAA.
    for (int i = 10; i < 17; ++i)
        note[i] = static_cast<uint8_t>(series);
    return note;
}

EbdsNotesDevice::EbdsNotesDevice(std::vector<Note> notes)
    : notes(std::move(notes)), device([this](uint8_t type, const Bytes& data) { return Extra(type, data); })
{
}

std::pair<uint8_t, Bytes> EbdsNotesDevice::Extra(uint8_t type, const Bytes& data)
{
    if (type == 6 && data == Bytes{0x7F, 0x7F, 0x7F}) {
        ++softResets;
        // Empty data makes the validator send nothing, so a reset is only counted.
        return {6, {}};
    }
    if (type == 6 && data == Bytes{0x00, 0x00, 0x08})
        return {6, {'U', 'S', 'D', '_', 'E', 'U', 'R'}};
    if (type == 6 && data == Bytes{0x00, 0x00, 0x23})
        return {2, {static_cast<uint8_t>(jamConfirmed ? 1 : 0), 0x10, 0, 0, 0, 0}};
    if (type == 7 && data.size() == 5 && data[0] == 0x02)
        return {7, NoteReply(data[4])};
    return {2, device.StatusBytes()};
}

Bytes EbdsNotesDevice::NoteReply(int number)
{
    // 8 header bytes plus a 17-byte record; a number outside the table leaves all but the first
    // byte zero.
    Bytes reply(25, 0);
    reply[0] = 0x02;
    std::lock_guard<std::mutex> lock(notesMutex);
    if (number >= 1 && number <= static_cast<int>(notes.size())) {
        reply[7] = static_cast<uint8_t>(number);
        std::memcpy(reply.data() + 8, notes[number - 1].data(), 17);
    }
    return reply;
}
