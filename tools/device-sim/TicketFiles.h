#pragma once
// The device simulator's printed tickets: tickets/ticket-N.txt, numbered on
// across its starts, so a new start never writes over an earlier ticket.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace devicesim {

inline std::filesystem::path TicketFile(const std::filesystem::path& tickets, size_t number)
{
    return tickets / ("ticket-" + std::to_string(number) + ".txt");
}

// The highest N of the folder's "ticket-N.txt" files; 0 for none.
inline size_t LastTicketNumber(const std::filesystem::path& tickets)
{
    size_t last = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(tickets, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string prefix = "ticket-", suffix = ".txt";
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        last = std::max(last, static_cast<size_t>(std::stoul(digits)));
    }
    return last;
}

} // namespace devicesim
