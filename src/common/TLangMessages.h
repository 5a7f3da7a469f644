#pragma once
// The message catalogue, module "LangMessages1": the languages and their
// numbered texts. Every text shown to people is asked for by message id with
// an English default; language 11 (English) is the fallback language.
#include <map>
#include <string>

#include "TAppModule.h"
#include "TLangDescriptor.h"

class TLangMessages : public tavik_sdl2::TAppModule {
public:
    static constexpr int DEFAULT_LANGUAGE = 11;
    // Message id that answers the language's own caption.
    static constexpr int CAPTION_MESSAGE_ID = 3;

    int Load(void* initData) override;

    // The text of the message in the language (-1: the current one, 11 when
    // none was ever set); else the text of language 11; else the default.
    // A language that is not loaded answers the default. Never fails.
    std::string GetMessage2(int messageID, const std::string& defaultText, int langID = -1);
    // Adds a language without texts; an id already present stays as it is.
    // Always 0.
    int AddDescriptor(int langID, const std::string& caption);
    // The language, or null when it is not loaded.
    TLangDescriptor* GetDescriptor(int langID);

    // -1 while no language was chosen.
    int CurrentLanguageID = -1;
    std::map<int, TLangDescriptor> LangDescriptions;
};
