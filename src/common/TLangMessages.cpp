#include "TLangMessages.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "MyUtilsImages.h"
#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "guisan/exception.hpp"
#include "guisan/image.hpp"

using tavik_sdl2::pApp;

std::atomic<TDBManager*> TLangMessages::staticDBMngr{nullptr};

namespace {

// The languages whose nouns keep their capital inside a line; the others
// (English, Romanian) write them small there.
constexpr int kNounCapitalLanguages[] = {TLangMessages::GERMAN};

bool KeepsNounCapital(int langID)
{
    return std::find(std::begin(kNounCapitalLanguages), std::end(kNounCapitalLanguages), langID) !=
           std::end(kNounCapitalLanguages);
}

gcn::Image* const kFailedImage = reinterpret_cast<gcn::Image*>(~uintptr_t(0));

std::mutex& LoaderMutex()
{
    static std::mutex mutex;
    return mutex;
}

TLangMessages::ImageLoader& Loader()
{
    static TLangMessages::ImageLoader loader;
    return loader;
}

} // namespace

void TLangMessages::SetImageLoader(ImageLoader loader)
{
    std::lock_guard<std::mutex> lock(LoaderMutex());
    Loader() = std::move(loader);
}

TLangMessages::TLangMessages() : TextImages(static_cast<size_t>(IMAGE_ROWS) * IMAGE_COLUMNS, nullptr) {}

TLangMessages::~TLangMessages()
{
    // Write-backs must not reach a database manager that goes with us.
    TDBManager* mine = pDBMngr;
    staticDBMngr.compare_exchange_strong(mine, nullptr);
}

int TLangMessages::Load(void* /*initData*/)
{
    CurrentLanguageID = -1;
    {
        std::unique_lock<std::shared_mutex> lock(mLanguagesMutex);
        LangDescriptions.clear();
    }
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    pDBMngr = app ? dynamic_cast<TDBManager*>(app->GetModuleByName("DBManager1")) : nullptr;
    if (!pDBMngr)
        return -1;

    LoadLangDescriptions();
    InsertRussian();
    InsertRomanian();
    LoadLangMessages();

    tavik_sdl2::TAppParam* language = app->GetOrSetParam("DEF_LANGUAGE", "11", "Default language",
                                                         "Default language for all captions",
                                                         tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL);
    int current = language ? static_cast<int>(language->AsInteger(0)) : 0;
    CurrentLanguageID = current == 0 ? DEFAULT_LANGUAGE : current;

    {
        std::lock_guard<std::mutex> lock(mImagesMutex);
        std::fill(TextImages.begin(), TextImages.end(), nullptr);
    }
    staticDBMngr = pDBMngr;
    return 0;
}

int TLangMessages::LoadLangDescriptions()
{
    if (!pDBMngr)
        return -1;
    pDBMngr->ExecuteSync([this](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { srv->LoadLangDesc(this); },
                         0, false, true, false);
    if (LanguageCount() == 0)
        AddDescriptor(DEFAULT_LANGUAGE, "English");
    return 0;
}

int TLangMessages::LoadLangMessages()
{
    std::string currency;
    if (tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp) {
        tavik_sdl2::TAppParam* param =
            app->GetParam("BILL_CURRENCY", PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
        if (param && !param->IsNull())
            currency = param->AsString();
    }
    if (!pDBMngr)
        return -1;
    for (int id : LanguageIDs()) {
        pDBMngr->ExecuteSync(
            [this, id](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { srv->LoadLangMsgs(id, this); }, 0,
            false, true, false);
        if (TLangDescriptor* language = GetDescriptor(id))
            language->AddLangMessage(CURRENCY_MESSAGE_ID, 0, currency);
    }
    return 0;
}

void TLangMessages::WriteBackDefault(int messageID, const std::string& text)
{
    TDBManager* manager = staticDBMngr.load();
    if (!manager || text.empty())
        return;
    manager->ExecuteAsync(
        [messageID, text](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            srv->tmpInsertLangMessage(messageID, text);
        },
        true, true, false);
}

void TLangMessages::SettleCurrentLanguage()
{
    int expected = -1;
    CurrentLanguageID.compare_exchange_strong(expected, DEFAULT_LANGUAGE);
}

std::string TLangMessages::WordInLine(const std::string& word, int langID)
{
    return KeepsNounCapital(langID) ? word : MyUtils::ToLowercase(word);
}

std::string TLangMessages::InLine(const std::string& word, int langID)
{
    SettleCurrentLanguage();
    return WordInLine(word, langID == -1 ? CurrentLanguageID.load() : langID);
}

std::string TLangMessages::GetMessageInLine(int messageID, const std::string& defaultText, int langID)
{
    SettleCurrentLanguage();
    // One language for the text and its case, should the player switch meanwhile.
    const int language = langID == -1 ? CurrentLanguageID.load() : langID;
    return WordInLine(GetMessage2(messageID, defaultText, language), language);
}

std::string TLangMessages::GetMessage(int messageID, int langID)
{
    SettleCurrentLanguage();
    if (langID == -1)
        langID = CurrentLanguageID;
    TLangDescriptor* language = GetDescriptor(langID);
    if (!language)
        return "?";
    if (messageID == CAPTION_MESSAGE_ID)
        return language->LangDescriptorCaption;
    std::string text = language->GetMessage(messageID);
    if (text != "?")
        return text;
    TLangDescriptor* english = GetDescriptor(DEFAULT_LANGUAGE);
    return english ? english->GetMessage(messageID) : std::string("?");
}

std::string TLangMessages::GetMessage2(int messageID, const std::string& defaultText, int langID)
{
    SettleCurrentLanguage();
    if (langID == -1)
        langID = CurrentLanguageID;
    TLangDescriptor* language = GetDescriptor(langID);
    if (!language)
        return defaultText;
    if (messageID == CAPTION_MESSAGE_ID)
        return language->LangDescriptorCaption;
    std::string text = language->GetMessage(messageID);
    if (text != "?")
        return text;
    TLangDescriptor* english = GetDescriptor(DEFAULT_LANGUAGE);
    return english ? english->GetMessage2(messageID, defaultText) : defaultText;
}

gcn::Image* TLangMessages::GetImgMessage(int messageID, int langID)
{
    SettleCurrentLanguage();
    if (langID == -1)
        langID = CurrentLanguageID;
    if (messageID >= IMAGE_COLUMNS || messageID < 0 || langID < 0)
        return nullptr;
    const size_t slot = static_cast<size_t>(langID % IMAGE_ROWS) * IMAGE_COLUMNS + static_cast<size_t>(messageID);
    std::lock_guard<std::mutex> lock(mImagesMutex);
    if (TextImages[slot] == kFailedImage)
        return nullptr;
    if (TextImages[slot])
        return TextImages[slot];
    ImageLoader loader;
    {
        std::lock_guard<std::mutex> loaderLock(LoaderMutex());
        loader = Loader();
    }
    const std::string name = "/TextImages/" + std::to_string(langID) + "/" + std::to_string(messageID) + ".png";
    // A text without its picture is shown as text: no failed load to report.
    if (!loader && !std::filesystem::exists(MyUtils::ImageDir() + name)) {
        TextImages[slot] = kFailedImage;
        return nullptr;
    }
    try {
        // The toolkit's shared image cache unless another loader was installed.
        TextImages[slot] = loader ? loader(name) : gcn::Image::GetImage(name, true, gcn::BLEND_BLEND);
    } catch (const gcn::Exception& e) {
        std::printf("Can not load: %s (%s)\n", (MyUtils::ImageDir() + name).c_str(), e.getMessage().c_str());
        TextImages[slot] = kFailedImage;
        return nullptr;
    } catch (const std::exception& e) {
        std::printf("Can not load: %s (%s)\n", (MyUtils::ImageDir() + name).c_str(), e.what());
        TextImages[slot] = kFailedImage;
        return nullptr;
    } catch (...) {
        std::printf("Can not load: %s\n", (MyUtils::ImageDir() + name).c_str());
        TextImages[slot] = kFailedImage;
        return nullptr;
    }
    return TextImages[slot];
}

std::string TLangMessages::GetLangCaption(int langID)
{
    if (CurrentLanguageID == -1)
        return "SELECT LANGUAGE";
    if (langID == -1)
        langID = CurrentLanguageID;
    TLangDescriptor* language = GetDescriptor(langID);
    return language ? language->LangDescriptorCaption : std::string();
}

TLangDescriptor* TLangMessages::GetDescriptor(int langID)
{
    std::shared_lock<std::shared_mutex> lock(mLanguagesMutex);
    auto found = LangDescriptions.find(langID);
    return found == LangDescriptions.end() ? nullptr : &found->second;
}

int TLangMessages::AddDescriptor(int langID, const std::string& caption)
{
    std::unique_lock<std::shared_mutex> lock(mLanguagesMutex);
    LangDescriptions.emplace(langID, TLangDescriptor(langID, caption));
    return 0;
}

std::vector<int> TLangMessages::LanguageIDs() const
{
    std::shared_lock<std::shared_mutex> lock(mLanguagesMutex);
    std::vector<int> ids;
    for (const auto& entry : LangDescriptions)
        ids.push_back(entry.first);
    return ids;
}

size_t TLangMessages::LanguageCount() const
{
    std::shared_lock<std::shared_mutex> lock(mLanguagesMutex);
    return LangDescriptions.size();
}

int TLangMessages::GetNextLangID()
{
    const int current = CurrentLanguageID;
    if (current == -1)
        return -1;
    std::shared_lock<std::shared_mutex> lock(mLanguagesMutex);
    if (LangDescriptions.empty())
        return -1;
    auto next = LangDescriptions.upper_bound(current);
    if (LangDescriptions.find(current) == LangDescriptions.end() || next == LangDescriptions.end())
        return LangDescriptions.begin()->first;
    return next->first;
}

int TLangMessages::NextLanguage()
{
    if (CurrentLanguageID == -1)
        return -1;
    CurrentLanguageID = GetNextLangID();
    if (pApp)
        pApp->GenerateAction("LanguageChanged", nullptr, tavik_sdl2::ACTION_ANY);
    return 0;
}
