#include "terminal/round/TRoundKey.h"

#include <algorithm>
#include <cstdlib>

namespace roundkey {

namespace {

void Cut(std::vector<int>& history)
{
    if (history.size() > kLength)
        history.resize(kLength);
}

} // namespace

std::string Text(const std::vector<int>& history)
{
    std::string text;
    for (size_t i = 0; i < history.size() && i < kLength; ++i)
        text += (i == 0 ? "" : ",") + std::to_string(history[i]);
    return text;
}

bool Parse(const std::string& text, std::vector<int>& history)
{
    history.clear();
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos)
            return false;
        history.push_back(std::atoi(item.c_str()));
        at = end + 1;
        if (end + 1 == text.size())
            return false;   // a trailing comma
    }
    return true;
}

int DrawsSince(std::vector<int> then, std::vector<int> now)
{
    Cut(then);
    Cut(now);
    int found = -1;
    int fits = 0;
    for (size_t k = 0; k <= now.size(); ++k) {
        const std::vector<int> older(now.begin() + static_cast<long>(k), now.end());
        // A list that grows keeps all it had; a list at its length drops its
        // oldest numbers, so a full one shows the newest of what it had.
        const bool grown = now.size() == then.size() + k && older == then;
        const bool full = k > 0 && k < now.size() && now.size() == then.size() &&
                          std::equal(older.begin(), older.end(), then.begin());
        if (grown || full) {
            found = static_cast<int>(k);
            ++fits;
        }
    }
    return fits == 1 ? found : -1;
}

} // namespace roundkey
