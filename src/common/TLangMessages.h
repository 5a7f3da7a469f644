#pragma once
// The message catalogue, module "LangMessages1": the languages and their
// numbered texts, loaded from the tables LANGUAGES and LANG_MESSAGES and
// completed by the built-in table of language 22. Every text shown to people
// is asked for by message id with an English default; language 11 (English)
// is the fallback language, and a default missing there is written back.
//
// Lookups come from the logic, draw and database threads: the language map
// and the image table are guarded, and each language guards its texts.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "TAppModule.h"
#include "TLangDescriptor.h"

class TDBManager;
namespace gcn {
class Image;
}

class TLangMessages : public tavik_sdl2::TAppModule {
public:
    static constexpr int DEFAULT_LANGUAGE = 11;
    static constexpr int BUILT_IN_LANGUAGE = 22;
    static constexpr int GERMAN = 12;
    // Message id of the currency text, and the one that answers the
    // language's own caption.
    static constexpr int CURRENCY_MESSAGE_ID = 2;
    static constexpr int CAPTION_MESSAGE_ID = 3;
    static constexpr int IMAGE_ROWS = 30;
    static constexpr int IMAGE_COLUMNS = 2000;

    // Loads one text image by name ("/TextImages/<lang>/<id>.png"), counting
    // one reference in the toolkit's image cache; null when there is no such
    // image. May throw. Without one installed the toolkit's image cache
    // (gcn::Image::GetImage) loads them.
    typedef std::function<gcn::Image*(const std::string& name)> ImageLoader;
    static void SetImageLoader(ImageLoader loader);

    TLangMessages();
    ~TLangMessages() override;

    int Load(void* initData) override;
    int Unload() override { return 0; }

    // The text in the language (-1: the current one; 11 when none was ever
    // set); else the text of language 11; "?" when neither has it.
    std::string GetMessage(int messageID, int langID = -1);
    // The same with a default: a language that is not loaded answers the
    // default, and a text missing in language 11 too is written back there.
    std::string GetMessage2(int messageID, const std::string& defaultText, int langID = -1);
    gcn::Image* GetImgMessage(int messageID, int langID = -1);

    // A catalogue word as it stands inside a line: in small letters where the
    // language writes its nouns so ("1 credit"), as the catalogue holds it
    // where nouns keep their capital ("1 Guthaben"). A style's whole-caption
    // casing is its look and is done apart from this.
    static std::string WordInLine(const std::string& word, int langID);
    // The same in the language (-1: the current one).
    std::string InLine(const std::string& word, int langID = -1);
    // GetMessage2's text in its in-line form.
    std::string GetMessageInLine(int messageID, const std::string& defaultText, int langID = -1);
    std::string GetLangCaption(int langID = -1);
    // The language, or null when it is not loaded. Languages stay for the
    // module's life once loaded.
    TLangDescriptor* GetDescriptor(int langID);
    int GetNextLangID();
    int NextLanguage();
    // Adds a language without texts; an id already present stays as it is.
    int AddDescriptor(int langID, const std::string& caption);
    int LoadLangDescriptions();
    int LoadLangMessages();

    std::vector<int> LanguageIDs() const;
    size_t LanguageCount() const;

    // Queues the language-11 row of a missing default for the database
    // (nothing for an empty text or before a successful Load).
    static void WriteBackDefault(int messageID, const std::string& text);

    // One row of the built-in table of language 22 (sub-id 0).
    struct BuiltInText {
        int id;
        const char* text;
    };
    // The rows of the built-in table, in ascending id order.
    static const BuiltInText* RomanianTable(size_t& count);

    // -1 while no language was chosen.
    std::atomic<int> CurrentLanguageID{-1};
    TDBManager* pDBMngr = nullptr;

private:
    int InsertRomanian();
    int InsertRussian() { return 0; }
    void SettleCurrentLanguage();

    mutable std::shared_mutex mLanguagesMutex;
    std::map<int, TLangDescriptor> LangDescriptions;
    std::mutex mImagesMutex;
    std::vector<gcn::Image*> TextImages;

    static std::atomic<TDBManager*> staticDBMngr;
};
