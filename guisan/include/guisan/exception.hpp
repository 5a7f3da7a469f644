#pragma once
// The toolkit's exception, thrown by value.
#include <string>

// Throws from inside a toolkit function with its name, file and line.
#define GCN_EXCEPTION(mess) gcn::Exception(mess, __FUNCTION__, __FILE__, __LINE__)

namespace gcn {

class Exception {
public:
    Exception();
    explicit Exception(const std::string& message);
    Exception(const std::string& message, const std::string& function, const std::string& filename, int line);

    const std::string& getFunction() const { return mFunction; }
    const std::string& getMessage() const { return mMessage; }
    const std::string& getFilename() const { return mFilename; }
    int getLine() const { return mLine; }

protected:
    std::string mFunction;
    std::string mMessage;
    std::string mFilename;
    int mLine;
};

} // namespace gcn
