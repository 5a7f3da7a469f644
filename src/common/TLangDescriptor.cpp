#include "TLangDescriptor.h"

#include "TLangMessages.h"

TLangDescriptor::TLangDescriptor(const TLangDescriptor& other)
    : LangDescriptorID(other.LangDescriptorID), LangDescriptorCaption(other.LangDescriptorCaption),
      LangMessages(other.Messages())
{
}

TLangDescriptor& TLangDescriptor::operator=(const TLangDescriptor& other)
{
    if (this == &other)
        return *this;
    std::map<int, TLangMessage> texts = other.Messages();
    std::lock_guard<std::mutex> lock(mMutex);
    LangDescriptorID = other.LangDescriptorID;
    LangDescriptorCaption = other.LangDescriptorCaption;
    LangMessages.swap(texts);
    return *this;
}

int TLangDescriptor::AddLangMessage(int id, int subID, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = LangMessages.find(id);
    if (found != LangMessages.end()) {
        found->second.Message = text;
        return 0;
    }
    TLangMessage message;
    message.LangMessageID = id;
    message.LangMessageSUB_ID = subID;
    message.Message = text;
    LangMessages.emplace(id, message);
    return 0;
}

std::string TLangDescriptor::GetMessage(int id) const
{
    if (id < 0)
        return std::string();
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = LangMessages.find(id);
    return found == LangMessages.end() ? std::string("?") : found->second.Message;
}

std::string TLangDescriptor::GetMessage2(int id, const std::string& defaultText)
{
    if (id < 0)
        return std::string();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto found = LangMessages.find(id);
        // A stored "?" counts as missing.
        if (found != LangMessages.end() && found->second.Message != "?")
            return found->second.Message;
        if (LangDescriptorID != ENGLISH)
            return defaultText;
        // Stored at once, so each missing id is written back once per run.
        TLangMessage message;
        message.LangMessageID = id;
        message.LangMessageSUB_ID = 0;
        message.Message = defaultText;
        LangMessages[id] = message;
    }
    TLangMessages::WriteBackDefault(id, defaultText);
    return defaultText;
}

bool TLangDescriptor::FindMessage(int id, TLangMessage* out) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = LangMessages.find(id);
    if (found == LangMessages.end())
        return false;
    if (out)
        *out = found->second;
    return true;
}

size_t TLangDescriptor::MessageCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return LangMessages.size();
}

std::map<int, TLangMessage> TLangDescriptor::Messages() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return LangMessages;
}
