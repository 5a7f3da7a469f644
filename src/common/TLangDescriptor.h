#pragma once
// One language of the message catalogue: its id, its caption and its texts
// keyed by message id.
#include <map>
#include <string>

struct TLangMessage {
    int LangMessageID = 0;
    int LangMessageSUB_ID = 0;  // stored and copied; no lookup uses it
    std::string Message;
};

class TLangDescriptor {
public:
    TLangDescriptor(int id, const std::string& caption)
        : LangDescriptorID(id), LangDescriptorCaption(caption) {}

    // Stores the text under the id; an existing id keeps its sub-id and only
    // gets the new text. Always 0.
    int AddLangMessage(int id, int subID, const std::string& text);
    // The stored text, or null when the id is absent.
    const TLangMessage* FindMessage(int id) const;

    int LangDescriptorID;
    std::string LangDescriptorCaption;
    std::map<int, TLangMessage> LangMessages;
};
