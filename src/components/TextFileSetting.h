#pragma once
// Reading and writing one setting kept in a text file of the operating
// system: the value of a key in a key=value file, the same with the value in
// double quotes, or the whole content of a one-value file. Files here are
// changed from C++ (read, change the key's lines, write a temporary file,
// rename); files on the master PC through one fixed script whose every outside
// value travels single-quoted or base64-encoded, so no value can change what
// the shell does.
#include <functional>
#include <string>

namespace TextFileSetting {

enum Type { UNQUOTED = 0, QUOTED = 1, WHOLE_FILE = 2 };

// Runs a script on the master PC and returns its output or one of the master
// link's answers ("!timeout!", "!Error1!" .. "!Error3!", "!NoData!", empty).
using RemoteExecutor = std::function<std::string(const std::string& script, int timeoutMs)>;

// The executor the file settings use for the master PC; none set means every
// remote read or write fails.
void SetRemoteExecutor(RemoteExecutor executor);
RemoteExecutor GetRemoteExecutor();

// True for the master link's failure answers and the empty answer.
bool IsLinkFailure(const std::string& answer);

// 'text' for the shell: every ' becomes '\''.
std::string ShellQuote(const std::string& text);
std::string Base64(const std::string& data);

// Finds the first line holding `key` anywhere (for the key=value types) and
// returns the text after that line's first "=" (quotes removed for QUOTED);
// for WHOLE_FILE the content without one trailing line feed. False when the
// key is not found.
bool ParseValue(const std::string& content, const std::string& key, int type, std::string& value);

// The file's content with every line that begins with key and "=" and has
// at least one character after it rewritten to key=value (quoted for
// QUOTED); WHOLE_FILE gives the value and a line feed.
std::string ReplaceValue(const std::string& content, const std::string& key, int type, const std::string& value);

// Whether a value can be stored in the file's format: a key=value value may
// hold no line feed or carriage return and no NUL; a whole file may hold no NUL.
bool ValueFits(int type, const std::string& value);

// This machine. 0 on success, -1 when the file cannot be read or written
// (or the value does not fit); the file is replaced whole by a rename.
int ReadLocal(const std::string& file, const std::string& key, int type, std::string& value);
int WriteLocal(const std::string& file, const std::string& key, int type, const std::string& value);

// The master PC, through the executor. Scripts longer than maxScript are
// refused (-2), never cut. A link failure answer is -1 and changes nothing.
std::string RemoteReadScript(const std::string& file);
std::string RemoteWriteScript(const std::string& file, const std::string& key, int type, const std::string& value);
int ReadRemote(const std::string& file, const std::string& key, int type, std::string& value, size_t maxScript,
               int timeoutMs);
int WriteRemote(const std::string& file, const std::string& key, int type, const std::string& value,
                size_t maxScript, int timeoutMs);

} // namespace TextFileSetting
