#include "TFileParam.h"

#include <cstdlib>

#include "TextFileSetting.h"

TFileParam::TFileParam(const std::string& fileName, const std::string& paramName, int parameterType,
                       const std::string& caption)
    : mLocalExecute(true), mParameterType(parameterType), mCaption(caption), mFileName(fileName),
      mParamName(paramName), mParseFields("2")
{
    if (!mFileName.empty())
        Reload();
}

long TFileParam::AsInteger(long fallback) const
{
    if (mValue.empty())
        return fallback;
    char* end = nullptr;
    long number = std::strtol(mValue.c_str(), &end, 10);
    return (end != nullptr && *end == '\0') ? number : fallback;
}

int TFileParam::Save()
{
    if (mValue.empty() || mFileName.empty())
        return 1;
    const std::string value = mPrependString + mValue + mAppendString;
    if (mLocalExecute) {
        mBuffer.clear();
        return TextFileSetting::WriteLocal(mFileName, mParamName, mParameterType, value) == 0 ? 0 : -1;
    }
    mBuffer = TextFileSetting::RemoteWriteScript(mFileName, mParamName, mParameterType, value);
    int result = TextFileSetting::WriteRemote(mFileName, mParamName, mParameterType, value, MAX_COMMAND,
                                              MASTER_TIMEOUT_MS);
    return result == 0 ? 0 : -1;
}

int TFileParam::Reload()
{
    if (mFileName.empty()) {
        mValue.clear();
        return 0;
    }
    std::string value;
    int result;
    if (mLocalExecute) {
        mBuffer.clear();
        result = TextFileSetting::ReadLocal(mFileName, mParamName, mParameterType, value);
    } else {
        mBuffer = TextFileSetting::RemoteReadScript(mFileName);
        result = TextFileSetting::ReadRemote(mFileName, mParamName, mParameterType, value, MAX_COMMAND,
                                             MASTER_TIMEOUT_MS);
    }
    if (result != 0)
        return -1;
    // An unquoted "-1" is the file's way of saying "not set".
    if (mParameterType == TextFileSetting::UNQUOTED && value == "-1")
        value.clear();
    mValue = value;
    return 0;
}
