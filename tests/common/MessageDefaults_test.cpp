// The English defaults of the message catalogue as the sources ask for
// them: the first default to reach an empty catalogue is written back and
// shown everywhere, so one id must have one default wherever it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// A plain scanner over one source: each step reads one piece at the cursor.
// A lookup that fails leaves the cursor where it was tried.
struct Cursor {
    const std::string& s;
    std::size_t at;

    static bool IsIdent(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }
    bool Char(char c)
    {
        if (at >= s.size() || s[at] != c)
            return false;
        ++at;
        return true;
    }
    bool Word(const char* w)
    {
        const std::size_t n = std::strlen(w);
        if (s.compare(at, n, w) != 0)
            return false;
        at += n;
        return true;
    }
    void Spaces()
    {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
            ++at;
    }
    bool Ident()
    {
        if (at >= s.size() || !IsIdent(s[at]) || std::isdigit(static_cast<unsigned char>(s[at])))
            return false;
        while (at < s.size() && IsIdent(s[at]))
            ++at;
        return true;
    }
    // Skips to the first of the stop characters and takes it if it is the
    // wanted one.
    bool UpTo(const char* stops, char wanted)
    {
        while (at < s.size() && !std::strchr(stops, s[at]))
            ++at;
        return Char(wanted);
    }
    // A string literal, its escapes kept as written; an escaped line end
    // is no literal.
    bool Text(std::string& text)
    {
        if (!Char('"'))
            return false;
        const std::size_t from = at;
        while (at < s.size() && s[at] != '"') {
            if (s[at] == '\\' && (at + 1 == s.size() || s[at + 1] == '\n' || s[at + 1] == '\r'))
                return false;
            at += s[at] == '\\' ? 2 : 1;
        }
        if (at >= s.size())
            return false;
        text = s.substr(from, at - from);
        ++at;
        return true;
    }
    // <id>, <text>
    bool IdThenText(int& id, std::string& text)
    {
        Spaces();
        const std::size_t from = at;
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
            ++at;
        // A message id has a few digits; a longer number is some other value.
        if (at == from || at - from > 9)
            return false;
        id = std::stoi(s.substr(from, at - from));
        Spaces();
        if (!Char(','))
            return false;
        Spaces();
        return Text(text);
    }
};

// Reads one lookup at the cursor: its id and default.
using Reader = bool (*)(Cursor&, int&, std::string&);

struct Lookup {
    Reader read;
    std::string folder;   // only sources below it; empty: all
};

const Lookup kLookups[] = {
    // the catalogue's own lookup and the panels' helpers around it:
    // Name(<id>, <text>
    {[](Cursor& c, int& id, std::string& text) {
         if (c.at > 0 && Cursor::IsIdent(c.s[c.at - 1]))
             return false;
         bool named = false;
         for (const char* name : {"GetMessage2", "MenuText", "Upper", "Text", "PlayerText"})
             named = named || c.Word(name);
         return named && c.Char('(') && c.IdThenText(id, text);
     },
     ""},
    // widget tables: the widget's id, the message, its default:
    // "name", <id>, <text>
    {[](Cursor& c, int& id, std::string& text) {
         if (!c.Char('"') || !c.Ident() || !c.Char('"'))
             return false;
         c.Spaces();
         return c.Char(',') && c.IdThenText(id, text);
     },
     "terminal/gui"},
    // { &member, <id>, <text>
    {[](Cursor& c, int& id, std::string& text) {
         if (!c.Char('{'))
             return false;
         c.Spaces();
         c.Char('&');
         if (!c.Ident())
             return false;
         c.Spaces();
         return c.Char(',') && c.IdThenText(id, text);
     },
     "terminal/gui"},
    // { <id>, <text> }
    {[](Cursor& c, int& id, std::string& text) {
         if (!c.Char('{') || !c.IdThenText(id, text))
             return false;
         c.Spaces();
         return c.Char('}');
     },
     "terminal/gui"},
    // lock messages: AddLock(..."name", <id>, <text>
    {[](Cursor& c, int& id, std::string& text) {
         if (!c.Word("AddLock") && !c.Word("RegisterLock"))
             return false;
         if (!c.Char('(') || !c.UpTo(";\"", '"') || !c.UpTo("\"", '"'))
             return false;
         c.Spaces();
         return c.Char(',') && c.IdThenText(id, text);
     },
     ""},
};

// id -> default -> where
using Defaults = std::map<int, std::map<std::string, std::set<std::string>>>;

Defaults ScanSources(const fs::path& root)
{
    Defaults found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string rel = fs::relative(entry.path(), root).string();
        std::ifstream in(entry.path());
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const Lookup& lookup : kLookups) {
            if (rel.rfind(lookup.folder, 0) != 0)
                continue;
            // Matches do not overlap: the next try starts after a match.
            for (std::size_t at = 0; at < source.size();) {
                Cursor c{source, at};
                int id = 0;
                std::string text;
                if (!lookup.read(c, id, text)) {
                    ++at;
                    continue;
                }
                const auto line = 1 + std::count(source.begin(), source.begin() + at, '\n');
                found[id][text].insert(rel + ":" + std::to_string(line));
                at = c.at;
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
