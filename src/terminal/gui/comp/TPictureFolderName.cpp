/*
 * Reduces a name to a single path component by an allow list, with a fallback.
 */
#include "TPictureFolderName.h"

#include <algorithm>

std::string PictureFolderName(const std::string& name, const std::string& fallback)
{
    constexpr size_t kLongest = 64;
    const bool plain = !name.empty() && name.size() <= kLongest && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    return plain ? name : fallback;
}

std::string SourcePictureKind(const std::string& type)
{
    // "VOID" would pass as a plain name, so it is mapped first.
    return type == "VOID" ? std::string("WHEEL") : PictureFolderName(type, "WHEEL");
}
