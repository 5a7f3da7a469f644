#pragma once
// The pictures a run reported missing on its standard output, each once:
// the image loaders' "Unable to load image file" and the caption pictures'
// "Can not load:" (a button then shows its text).
#include <regex>
#include <set>
#include <string>

inline std::set<std::string> MissingPictures(const std::string& output)
{
    std::set<std::string> missing;
    const std::regex report("(?:Unable to load image file:?|Can not load:) ([^!\\n]*)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), report); it != std::sregex_iterator(); ++it)
        missing.insert((*it)[1].str());
    return missing;
}
