#pragma once
// One language of the message catalogue: its id, its caption and its texts
// keyed by message id. The texts are guarded: the database thread stores them
// while loading, and language 11 takes written-back defaults on whichever
// thread looked a text up.
#include <map>
#include <mutex>
#include <string>

struct TLangMessage {
    int LangMessageID = 0;
    int LangMessageSUB_ID = 0;  // stored and copied; no lookup uses it
    std::string Message;
};

class TLangDescriptor {
public:
    static constexpr int ENGLISH = 11;

    TLangDescriptor(int id, const std::string& caption)
        : LangDescriptorID(id), LangDescriptorCaption(caption) {}
    // Deep copies.
    TLangDescriptor(const TLangDescriptor& other);
    TLangDescriptor& operator=(const TLangDescriptor& other);

    // Stores the text under the id; an existing id keeps its sub-id and only
    // gets the new text. Always 0.
    int AddLangMessage(int id, int subID, const std::string& text);
    // "" for a negative id; the stored text; "?" when the id is absent.
    std::string GetMessage(int id) const;
    // "" for a negative id; the stored text; else the default (language 11
    // also writes the default back to the database and keeps it).
    std::string GetMessage2(int id, const std::string& defaultText);
    // Copies the stored text out; false when the id is absent.
    bool FindMessage(int id, TLangMessage* out) const;
    size_t MessageCount() const;
    // A copy of every text, by id.
    std::map<int, TLangMessage> Messages() const;

    // Fixed once the language exists.
    int LangDescriptorID;
    std::string LangDescriptorCaption;

private:
    mutable std::mutex mMutex;
    std::map<int, TLangMessage> LangMessages;
};
