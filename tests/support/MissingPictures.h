#pragma once
// The pictures a run reported missing on its standard output (see
// CapturedStdout), each once: the image loaders' "Unable to load image file"
// and the caption pictures' "Can not load:" (a button then shows its text),
// shortened to "<style>/<skin>/<name>" under the assets.
#include <regex>
#include <set>
#include <string>

inline std::set<std::string> MissingPictures(const std::string& output)
{
    std::set<std::string> missing;
    const std::regex report("(?:Unable to load image file:?|Can not load:) ([^!\\n]*)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), report); it != std::sregex_iterator(); ++it)
        missing.insert(std::regex_replace((*it)[1].str(), std::regex(R"(^.*/assets/|\.png$)"), ""));
    return missing;
}

// The same as one line, each followed by a blank: empty when none is missing.
inline std::string MissingPictureList(const std::string& output)
{
    std::string list;
    for (const std::string& picture : MissingPictures(output))
        list += picture + " ";
    return list;
}
