/*
 * Reads and writes one setting in a text file, on this machine or on another one through shell
 * scripts given to an installed executor. The type selects the form: the whole file, a key with a
 * quoted value, or a key with a plain value. Both reads end in ParseValue, while a remote write
 * repeats in awk what ReplaceValue does locally. Either write fills a temporary file and then
 * moves it over the old one. The executor must be set before remote calls, which return -1 without
 * it.
 */
#include "TextFileSetting.h"

#include "MyUtilsFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

namespace TextFileSetting {

namespace {
std::mutex gExecutorMutex;
RemoteExecutor gExecutor;

const std::string KEY_SUFFIX = "=";

bool ReadAll(const std::string& file, std::string& content)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    // An empty file is a success with empty content: inserting nothing sets the fail bit of
    // buffer, not of in.
    return !in.bad();
}

// Takes off the single feed that ReplaceValue adds to a whole file, so a value that itself ends in
// a feed is read back unchanged.
std::string StripOneLineFeed(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string ValueLine(const std::string& key, int type, const std::string& value)
{
    if (type == QUOTED)
        return key + KEY_SUFFIX + "\"" + value + "\"";
    return key + KEY_SUFFIX + value;
}
} // namespace

void SetRemoteExecutor(RemoteExecutor executor)
{
    std::lock_guard<std::mutex> lock(gExecutorMutex);
    gExecutor = std::move(executor);
}

// Hands out a copy, so the lock is not held while a remote script runs.
RemoteExecutor GetRemoteExecutor()
{
    std::lock_guard<std::mutex> lock(gExecutorMutex);
    return gExecutor;
}

bool IsLinkFailure(const std::string& answer)
{
    return answer.empty() || answer == "!timeout!" || answer == "!Error1!" || answer == "!Error2!" ||
           answer == "!Error3!";
}

std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        // A quote cannot be escaped inside single quotes, so the word is closed, an escaped quote
        // added and the word reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string Base64(const std::string& data)
{
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    while (i + 2 < data.size()) {
        // Without the casts a byte above 127 could be sign-extended and spoil the bits of its
        // neighbours.
        uint32_t n = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8) | uint8_t(data[i + 2]);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += table[(n >> 6) & 63];
        out += table[n & 63];
        i += 3;
    }
    // One or two bytes may be left over, and padding fills the group to four characters: "M" gives
    // "TQ==" and "Ma" gives "TWE=".
    if (i + 1 == data.size()) {
        uint32_t n = uint8_t(data[i]) << 16;
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        uint32_t n = (uint8_t(data[i]) << 16) | (uint8_t(data[i + 1]) << 8);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += table[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// The first matching line wins. When no line matches, value is left untouched.
bool ParseValue(const std::string& content, const std::string& key, int type, std::string& value)
{
    if (type == WHOLE_FILE) {
        value = StripOneLineFeed(content);
        return true;
    }
    const std::string needle = key + KEY_SUFFIX;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(needle) == std::string::npos)
            continue;
        // Cut at the first equals sign, so later ones belong to the value: "a=b=c" gives "b=c".
        std::string found = line.substr(line.find('=') + 1);
        if (type == QUOTED) {
            std::string unquoted;
            for (char c : found)
                if (c != '"')
                    unquoted += c;
            found = unquoted;
        }
        value = found;
        return true;
    }
    return false;
}

std::string ReplaceValue(const std::string& content, const std::string& key, int type, const std::string& value)
{
    if (type == WHOLE_FILE)
        return value + "\n";
    const std::string needle = key + KEY_SUFFIX;
    std::string out;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        bool hasFeed = end != std::string::npos;
        std::string line = content.substr(start, hasFeed ? end - start : std::string::npos);
        // The key must start the line and something must follow the equals sign; other lines are
        // copied as they are. A key that is not found is not added.
        if (line.compare(0, needle.size(), needle) == 0 && line.size() > needle.size())
            line = ValueLine(key, type, value);
        out += line;
        if (hasFeed)
            out += '\n';
        start = hasFeed ? end + 1 : content.size();
    }
    return out;
}

bool ValueFits(int type, const std::string& value)
{
    if (value.find('\0') != std::string::npos)
        return false;
    if (type == WHOLE_FILE)
        return true;
    // A line break inside a keyed value would split its line in two and leave the rest as a line
    // of its own.
    return value.find('\n') == std::string::npos && value.find('\r') == std::string::npos;
}

int ReadLocal(const std::string& file, const std::string& key, int type, std::string& value)
{
    std::string content;
    if (file.empty() || !ReadAll(file, content))
        return -1;
    return ParseValue(content, key, type, value) ? 0 : -1;
}

int WriteLocal(const std::string& file, const std::string& key, int type, const std::string& value)
{
    if (file.empty() || !ValueFits(type, value))
        return -1;
    std::string content;
    struct stat info {};
    // The mode is taken now, to be given to the temporary file later. A whole file may be new, but
    // a keyed write needs a file it can read.
    bool exists = stat(file.c_str(), &info) == 0;
    if (type != WHOLE_FILE && !ReadAll(file, content))
        return -1;
    const std::string changed = ReplaceValue(content, key, type, value);
    // Beside the target, because rename cannot cross file systems; the process id keeps two
    // writing processes apart.
    const std::string temporary = file + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return -1;
        out << changed;
        out.flush();
        // Checked after the flush, since a full disk may show only when the buffered text is
        // written out.
        if (!out) {
            std::remove(temporary.c_str());
            return -1;
        }
    }
    if (exists)
        chmod(temporary.c_str(), info.st_mode & 07777);
    // On the disk before it replaces the old file: a setting must survive
    // a power cut, and no sync of the machine's comes to flush it.
    MyUtils::SyncFile(temporary);
    // The rename swaps the file in one step, so a reader finds either the old content or the new,
    // not half of it.
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return -1;
    }
    return 0;
}

std::string RemoteReadScript(const std::string& file)
{
    // The double dash keeps a file name that begins with a dash from being taken as an option.
    return "/bin/cat -- " + ShellQuote(file);
}

std::string RemoteWriteScript(const std::string& file, const std::string& key, int type, const std::string& value)
{
    // Outside values only as single-quoted words; the value itself as base64.
    std::string script = "f=" + ShellQuote(file) + "; t=\"$f.tmp$$\"; ";
    if (type == WHOLE_FILE) {
        script += "{ printf '%s' " + ShellQuote(Base64(value)) + " | base64 -d; printf '\\n'; } > \"$t\"";
    } else {
        // These are awk string literals: one holding a double quote for QUOTED, otherwise an empty
        // one, printed on both sides of the value.
        const std::string open = type == QUOTED ? "\"\\\"\"" : "\"\"";
        // Key and value reach awk through the environment, because awk would interpret backslashes
        // in a -v assignment. The shell's $(...) drops trailing feeds, which ValueFits has already
        // ruled out for keyed values.
        script += "K=" + ShellQuote(key + KEY_SUFFIX) + " V=\"$(printf '%s' " + ShellQuote(Base64(value)) +
                  " | base64 -d)\" awk 'BEGIN{k=ENVIRON[\"K\"];v=ENVIRON[\"V\"]} "
                  "index($0,k)==1 && length($0)>length(k) {print k " +
                  open + " v " + open + "; next} {print}' \"$f\" > \"$t\"";
    }
    // A failed chmod does not stop the move, but a failed write or move removes the temporary file
    // and prints FAILED.
    script += " && { chmod --reference=\"$f\" \"$t\" 2>/dev/null; mv -f \"$t\" \"$f\"; } && echo OK || "
              "{ rm -f \"$t\"; echo FAILED; }";
    return script;
}

int ReadRemote(const std::string& file, const std::string& key, int type, std::string& value, size_t maxScript,
               int timeoutMs)
{
    RemoteExecutor run = GetRemoteExecutor();
    const std::string script = RemoteReadScript(file);
    if (file.empty() || !run)
        return -1;
    // Measured before running, so -2 means that nothing was sent.
    if (script.size() > maxScript)
        return -2;
    std::string answer = run(script, timeoutMs);
    if (IsLinkFailure(answer))
        return -1;
    // This answer is not a link failure but empty content: a whole-file read succeeds with an
    // empty value, and a keyed read returns -1.
    if (answer == "!NoData!")
        answer.clear();
    return ParseValue(answer, key, type, value) ? 0 : -1;
}

int WriteRemote(const std::string& file, const std::string& key, int type, const std::string& value,
                size_t maxScript, int timeoutMs)
{
    RemoteExecutor run = GetRemoteExecutor();
    if (file.empty() || !run || !ValueFits(type, value))
        return -1;
    const std::string script = RemoteWriteScript(file, key, type, value);
    if (script.size() > maxScript)
        return -2;
    std::string answer = run(script, timeoutMs);
    // echo ends its answer with a line feed, which would defeat the exact comparison with OK.
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    return answer == "OK" ? 0 : -1;
}

} // namespace TextFileSetting
