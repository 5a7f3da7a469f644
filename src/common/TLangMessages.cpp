#include "TLangMessages.h"

int TLangMessages::Load(void* /*initData*/)
{
    return 0;
}

std::string TLangMessages::GetMessage2(int messageID, const std::string& defaultText, int langID)
{
    if (CurrentLanguageID == -1)
        CurrentLanguageID = DEFAULT_LANGUAGE;
    if (langID == -1)
        langID = CurrentLanguageID;

    const TLangDescriptor* language = GetDescriptor(langID);
    if (language == nullptr)
        return defaultText;
    if (messageID == CAPTION_MESSAGE_ID)
        return language->LangDescriptorCaption;
    if (const TLangMessage* message = language->FindMessage(messageID))
        return message->Message;

    const TLangDescriptor* fallback = GetDescriptor(DEFAULT_LANGUAGE);
    if (fallback == nullptr)
        return defaultText;
    if (const TLangMessage* message = fallback->FindMessage(messageID))
        return message->Message;
    return defaultText;
}

int TLangMessages::AddDescriptor(int langID, const std::string& caption)
{
    LangDescriptions.emplace(langID, TLangDescriptor(langID, caption));
    return 0;
}

TLangDescriptor* TLangMessages::GetDescriptor(int langID)
{
    auto found = LangDescriptions.find(langID);
    return found == LangDescriptions.end() ? nullptr : &found->second;
}
