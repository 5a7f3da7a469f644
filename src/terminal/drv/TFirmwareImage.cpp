#include "TFirmwareImage.h"

#include <cctype>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "crypto.h"

namespace drv {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Fail(std::string* why, const std::string& text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

bool IsIntelHex(const std::string& text, std::string* why)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool end = false;
    while (std::getline(lines, line)) {
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        if (end)
            return Fail(why, "data after the end record");
        if (line[0] != ':' || line.size() < 11 || (line.size() - 1) % 2 != 0)
            return Fail(why, "line " + std::to_string(number) + " is no record");
        std::vector<int> bytes;
        for (size_t i = 1; i + 1 < line.size(); i += 2) {
            int hi = HexDigit(line[i]), lo = HexDigit(line[i + 1]);
            if (hi < 0 || lo < 0)
                return Fail(why, "line " + std::to_string(number) + " is not hexadecimal");
            bytes.push_back(hi * 16 + lo);
        }
        if (static_cast<size_t>(bytes[0]) + 5 != bytes.size())
            return Fail(why, "line " + std::to_string(number) + " has a wrong length");
        int sum = 0;
        for (int b : bytes)
            sum += b;
        if ((sum & 0xFF) != 0)
            return Fail(why, "line " + std::to_string(number) + " has a wrong checksum");
        const int type = bytes[3];
        if (type > 5)
            return Fail(why, "line " + std::to_string(number) + " has an unknown record type");
        if (type == 1)
            end = true;
    }
    if (!end)
        return Fail(why, "no end record");
    return true;
}

TFirmwareImage LoadFirmwareImage(const std::string& path)
{
    TFirmwareImage image;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        image.Error = "cannot read the image";
        return image;
    }
    image.Bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::string why;
    if (!IsIntelHex(std::string(image.Bytes.begin(), image.Bytes.end()), &why)) {
        image.Error = "not an Intel HEX image: " + why;
        return image;
    }
    std::ifstream digestFile(path + ".sha256");
    std::string expected;
    if (!(digestFile >> expected)) {
        image.Error = "no digest beside the image";
        return image;
    }
    for (char& c : expected)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (crypto::HashSHA256(image.Bytes.data(), image.Bytes.size(), std::string()) != expected)
        image.Error = "the image does not match its digest";
    return image;
}

std::string UpgradedName(const std::string& path)
{
    time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%F_%H-%M", &local);
    return path + ".upgraded_" + stamp;
}

} // namespace drv
