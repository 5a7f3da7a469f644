#pragma once
// The frame layer of the ASCII-framed touch controller: ASCII commands and
// replies framed by SOH and CR, and five-byte touch reports (a status byte,
// then x and y as 7-bit low and high halves).
#include <cstdint>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace asciitouchdrv {

constexpr uint8_t AT_SOH = 0x01;
constexpr uint8_t AT_CR = 0x0D;
constexpr uint8_t AT_TOUCHING = 0xD8;  // report: the finger is on the glass
constexpr uint8_t AT_LIFTED = 0x98;    // report: the finger has left
constexpr size_t AT_REPORT_SIZE = 5;
// A reply longer than this (from SOH, without CR) is dropped.
constexpr size_t AT_FRAME_BUFFER = 128;

struct TMessage {
    // A command (at most 5 characters, zeros not sent), the first 8
    // characters of a reply, or the 5 bytes of a report.
    uint8_t Bytes[8] = {};
    // What the last receive took: a report or a reply.
    bool IsReport = false;

    void SetCommand(const char* command);
};

std::vector<uint8_t> atscFrame(const TMessage& message);
// The frame's length, or -2 when it could not be written.
int atscSendMessage(drv::TByteLink& link, const TMessage& message);
// One reply or report within waitMs (all its waits share it); bytes that
// start neither are dropped. The frame's length (a report 5), or -2.
int atscReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t waitMs = 1000);

} // namespace asciitouchdrv
