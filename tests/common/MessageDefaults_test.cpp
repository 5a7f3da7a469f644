// The English defaults of the message catalogue as the sources ask for
// them: the first default to reach an empty catalogue is written back and
// shown everywhere, so one id must have one default wherever it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Lookup {
    std::regex pattern;
    std::string folder;   // only sources below it; empty: all
};

// id -> default -> where
using Defaults = std::map<int, std::map<std::string, std::set<std::string>>>;

Defaults ScanSources(const fs::path& root)
{
    const std::string text = R"re("((?:[^"\\]|\\.)*)")re";
    const std::vector<Lookup> lookups = {
        // the catalogue's own lookup and the panels' helpers around it
        {std::regex(R"re(\b(?:GetMessage2|MenuText|Upper|Text|PlayerText)\(\s*(\d+)\s*,\s*)re" + text), ""},
        // widget tables: the widget's id, the message, its default
        {std::regex(R"re("[A-Za-z_]\w*"\s*,\s*(\d+)\s*,\s*)re" + text), "terminal/gui"},
        {std::regex(R"re(\{\s*&?[A-Za-z_]\w*\s*,\s*(\d+)\s*,\s*)re" + text), "terminal/gui"},
        {std::regex(R"re(\{\s*(\d+)\s*,\s*)re" + text + R"re(\s*\})re"), "terminal/gui"},
        // lock messages
        {std::regex(R"re((?:AddLock|RegisterLock)\([^;"]*"[^"]*"\s*,\s*(\d+)\s*,\s*)re" + text), ""},
    };
    Defaults found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string rel = fs::relative(entry.path(), root).string();
        std::ifstream in(entry.path());
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const Lookup& lookup : lookups) {
            if (rel.rfind(lookup.folder, 0) != 0)
                continue;
            for (std::sregex_iterator m(source.begin(), source.end(), lookup.pattern), end; m != end; ++m) {
                const auto line = 1 + std::count(source.begin(), source.begin() + m->position(), '\n');
                found[std::stoi((*m)[1])][(*m)[2]].insert(rel + ":" + std::to_string(line));
            }
        }
    }
    return found;
}

TEST(MessageDefaults, EveryMessageHasOneDefault)
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const Defaults found = ScanSources(fs::path(source) / "src");
    // The scan must see the catalogue, not an empty folder.
    ASSERT_GT(found.size(), 100u);
    ASSERT_TRUE(found.count(902));
    for (const auto& [id, defaults] : found) {
        if (defaults.size() < 2)
            continue;
        std::string where;
        for (const auto& [text, places] : defaults)
            where += "\n  \"" + text + "\" at " + *places.begin();
        ADD_FAILURE() << "message " << id << " has " << defaults.size() << " defaults:" << where;
    }
}

} // namespace
