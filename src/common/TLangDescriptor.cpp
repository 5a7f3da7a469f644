#include "TLangDescriptor.h"

int TLangDescriptor::AddLangMessage(int id, int subID, const std::string& text)
{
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

const TLangMessage* TLangDescriptor::FindMessage(int id) const
{
    auto found = LangMessages.find(id);
    return found == LangMessages.end() ? nullptr : &found->second;
}
