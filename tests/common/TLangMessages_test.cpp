// The message catalogue's lookups and its language map.
#include <gtest/gtest.h>

#include "TLangMessages.h"

namespace {

TEST(TLangMessages, LooksUpTheLanguageThenEnglishThenTheDefault)
{
    TLangMessages catalogue;
    // Nothing loaded: always the default.
    EXPECT_EQ(catalogue.GetMessage2(100, "Default"), "Default");
    EXPECT_EQ(catalogue.CurrentLanguageID, 11);

    catalogue.AddDescriptor(11, "English");
    catalogue.AddDescriptor(12, "Deutsch");
    catalogue.GetDescriptor(11)->AddLangMessage(100, 0, "Hello");
    catalogue.GetDescriptor(11)->AddLangMessage(101, 0, "Bye");
    catalogue.GetDescriptor(12)->AddLangMessage(100, 0, "Hallo");

    struct Case {
        int id;
        int lang;
        const char* expected;
    } cases[] = {
        {100, 12, "Hallo"},     // own text
        {101, 12, "Bye"},       // English fallback
        {102, 12, "Default"},   // nobody has it
        {100, -1, "Hello"},     // current language (11)
        {100, 14, "Default"},   // language not loaded: no fallback
        {3, 12, "Deutsch"},     // message 3 is the language's caption
        {3, 14, "Default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue.GetMessage2(c.id, "Default", c.lang), c.expected) << c.id << "/" << c.lang;

    catalogue.CurrentLanguageID = 12;
    EXPECT_EQ(catalogue.GetMessage2(100, "Default"), "Hallo");

    // Without English there is no fallback.
    TLangMessages noEnglish;
    noEnglish.AddDescriptor(12, "Deutsch");
    EXPECT_EQ(noEnglish.GetMessage2(101, "Default", 12), "Default");
}

TEST(TLangMessages, AddingKeepsWhatIsThere)
{
    TLangMessages catalogue;
    EXPECT_EQ(catalogue.AddDescriptor(12, "Deutsch"), 0);
    catalogue.GetDescriptor(12)->AddLangMessage(100, 7, "Hallo");
    EXPECT_EQ(catalogue.AddDescriptor(12, "Other"), 0);
    EXPECT_EQ(catalogue.GetDescriptor(12)->LangDescriptorCaption, "Deutsch");
    EXPECT_EQ(catalogue.GetDescriptor(12)->MessageCount(), 1u);
    EXPECT_EQ(catalogue.GetDescriptor(13), nullptr);

    TLangDescriptor& german = *catalogue.GetDescriptor(12);
    EXPECT_EQ(german.AddLangMessage(100, 9, "Servus"), 0);
    TLangMessage stored;
    ASSERT_TRUE(german.FindMessage(100, &stored));
    EXPECT_EQ(stored.Message, "Servus");
    EXPECT_EQ(stored.LangMessageSUB_ID, 7);
    EXPECT_EQ(stored.LangMessageID, 100);
}

} // namespace
