#pragma once
// A board firmware image before it goes to a board's loader: an Intel HEX
// file whose every record is well formed and whose SHA-256 digest matches
// the one published beside it ("<image>.sha256", the digest as hex text
// first on its line). Nothing reaches a board loader unchecked.
#include <cstdint>
#include <string>
#include <vector>

namespace drv {

struct TFirmwareImage {
    std::vector<uint8_t> Bytes;  // the file, unchanged
    std::string Error;           // why the image was refused; empty when good
};

// Reads and checks the image at the path.
TFirmwareImage LoadFirmwareImage(const std::string& path);
// True when the text is a complete Intel HEX file: records ":" + byte
// count, address, type, data and checksum in hex, ending with the
// end-of-file record.
bool IsIntelHex(const std::string& text, std::string* why = nullptr);
// The image's new name once installed: "<path>.upgraded_<YYYY-MM-DD_HH-MM>".
std::string UpgradedName(const std::string& path);

} // namespace drv
