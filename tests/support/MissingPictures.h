#pragma once
// The pictures the loaders reported missing on standard output (see
// CapturedStdout), each once, as "<style>/<skin>/<name>" under the assets.
#include <regex>
#include <set>
#include <string>

inline std::set<std::string> MissingPictures(const std::string& output)
{
    std::set<std::string> missing;
    const std::regex report("Unable to load image file:? ([^!\\n]*)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), report); it != std::sregex_iterator(); ++it)
        missing.insert(std::regex_replace((*it)[1].str(), std::regex(R"(^.*/assets/|\.png$)"), ""));
    return missing;
}
