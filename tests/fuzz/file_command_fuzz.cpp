// libFuzzer target: a command file's line as the file command service takes
// it apart (message box text, PIN and rights) before the command runs, and
// the names that reach a device path or the master's shell line.
#include <string>

#include "FuzzFrame.h"
#include "TFileCmdSrv.h"

namespace {

bool Plain(const std::string& text)
{
    for (char c : text)
        if (c == '\'' || c == '\\' || c == '\n' || c == '\0')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The service reads the first line only.
    const std::string line = text.substr(0, text.find('\n'));
    const TFileCmdSrv::TFolderLine read = TFileCmdSrv::ReadFolderLine(line);
    fuzz::Require(!(read.HasMessage && read.HasPin));
    if (read.HasMessage)
        fuzz::Require(read.Command == "SHOW_MESSAGEBOX");
    else if (read.HasPin)
        fuzz::Require(read.Command.size() <= 38 && !read.Rights.empty());
    else
        fuzz::Require(read.Command == line || read.Command == "command_error");

    // A stick's device name and a station folder's prefix, from the same text.
    if (TFileCmdSrv::IsValidDeviceName(line))
        fuzz::Require(line.find('/') == std::string::npos && line.find('.') == std::string::npos);
    const std::string forget = TFileCmdSrv::ForgetScriptLine(line, static_cast<int>(size) - 1);
    fuzz::Require(forget.empty() || Plain(line));
    return 0;
}
