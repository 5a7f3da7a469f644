#pragma once
// One setting kept in a text file of the operating system rather than in the
// database: the value of one key of a key=value file, or the whole content of
// a one-value file, on this machine or on the master PC.
#include <string>

class TFileParam {
public:
    // The longest command sent to the master PC; a longer one is refused.
    static constexpr size_t MAX_COMMAND = 4096;
    static constexpr int MASTER_TIMEOUT_MS = 1000;

    // Type 0: key=value, 1: key="value", 2: the whole file. Reads the value at
    // once when the file name is not empty.
    TFileParam(const std::string& fileName, const std::string& paramName, int parameterType,
               const std::string& caption);

    // 1 when the value or the file name is empty (nothing done), 0 when the
    // value is stored, -1 when storing failed (the file is left as it was).
    int Save();
    // 0 when read; -1 (value unchanged) when the file, the key or the master
    // cannot be read. An empty file name empties the value.
    int Reload();

    void SetValue(const std::string& value) { mValue = value; }
    const std::string& Value() const { return mValue; }
    long AsInteger(long fallback) const;
    void SetParseFields(const std::string& fields) { mParseFields = fields; }
    void SetAppendString(const std::string& text) { mAppendString = text; }
    void SetPrependString(const std::string& text) { mPrependString = text; }
    void SetLocalExecute(bool local) { mLocalExecute = local; }
    const std::string& Caption() const { return mCaption; }
    // The last command sent to the master PC (empty for local work).
    const std::string& LastCommand() const { return mBuffer; }

private:
    bool mLocalExecute;
    std::string mBuffer;
    int mParameterType;
    std::string mCaption;
    std::string mFileName;
    std::string mParamName;
    std::string mValue;
    std::string mParseFields;
    std::string mAppendString;
    std::string mPrependString;
};
