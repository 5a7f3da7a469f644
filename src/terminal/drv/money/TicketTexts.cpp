#include "TicketTexts.h"

#include <cstring>

namespace drv {
namespace ticket {

std::string PrintableText(const std::string& text, const char* forbidden, size_t limit)
{
    std::string clean;
    for (char c : text) {
        if (clean.size() >= limit)
            break;
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || (c && std::strchr(forbidden, c)))
            continue;
        clean.push_back(c);
    }
    return clean;
}

bool IsBarcode(const std::string& text)
{
    if (text.size() != 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsHandpayOrVoid(const std::string& typeText)
{
    return typeText.find("HANDPAY") != std::string::npos || typeText.find("VOID") != std::string::npos;
}

} // namespace ticket
} // namespace drv
