// The styled button on a real toolkit screen: its looks read back as pixels,
// touches and key presses as real SDL events, sounds through the sound
// machine, long press and auto-repeat on the hand-driven clock, lamps as
// "KeyLightSet" actions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "TLangMessages.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleButton2.h"

using namespace tavik_sdl2;

namespace {

// Keeps the ids in order of arrival, duplicates included, so a test can check both what was sent
// and how many times.
struct Listener : gcn::ActionListener {
    void action(const gcn::ActionEvent& event) override { ids.push_back(event.getId()); }
    std::vector<std::string> ids;
};

class StyleButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One solid colour per look, so a single pixel tells which image was drawn: blue normal,
        // green highlighted, red pressed, grey disabled. The images have the button's own size of
        // 60 x 30.
        h.WritePng("btnN.png", 60, 30, 0x0000FF);
        h.WritePng("btnH.png", 60, 30, 0x00FF00);
        h.WritePng("btnP.png", 60, 30, 0xFF0000);
        h.WritePng("btnD.png", 60, 30, 0x808080);
        h.WriteWav("button_press.wav");
        // The caption is empty so that no text covers the pixel that Look() samples.
        button = new TStyleButton2("", gcn::Color(0xFFFFFF), "button_press.wav");
        button->setSize(60, 30);
        button->setActionEventId("btnSpin");
        // Pairs each file with the setter that takes it, as a pointer to member. A new look needs
        // one more row here and its own colour above.
        for (auto [name, setter] : std::vector<std::pair<const char*, void (TStyleButton2::*)(gcn::Image*)>>{
                 {"btnN.png", &TStyleButton2::setNormalImage},
                 {"btnH.png", &TStyleButton2::setHighImage},
                 {"btnP.png", &TStyleButton2::setDownImage},
                 {"btnD.png", &TStyleButton2::setDisabledImage}}) {
            gcn::Image* image = gcn::Image::GetImage(name);
            (button->*setter)(image);
            // Gives back the reference that GetImage handed to this loop. From here on the image
            // lives by what the button holds.
            gcn::Image::decRef(image);
        }
        button->addActionListener(&owner);
        // At (10, 10) the button covers x 10 to 69 and y 10 to 39, so touches at (20, 20) and the
        // sampled pixel (12, 12) both fall inside it.
        h.top->add(button, 10, 10);
    }
    // The station's catalogue: English and one more language, with the
    // given texts (language, message, text).
    void Catalogue(int other, const char* name, std::initializer_list<std::tuple<int, int, const char*>> texts)
    {
        // The order counts: descriptors first, because GetDescriptor() looks them up by language
        // for each text, then the messages, then Init(). The finished catalogue goes into a static
        // pointer that outlasts the test, so a test that calls this sets it back to nullptr at its
        // end.
        auto* catalogue = new TLangMessages();
        catalogue->AddDescriptor(11, "English");
        catalogue->AddDescriptor(other, name);
        for (const auto& [language, message, text] : texts)
            catalogue->GetDescriptor(language)->AddLangMessage(message, 0, text);
        EXPECT_EQ(catalogue->Init(&h.app, "LangMessages1", nullptr, 0), 0);
        TStyleButton2::pLangMessages = catalogue;
    }
    // Draws a new frame before reading, so every call also moves the button on by one frame. That
    // matters where a look lasts for one frame only.
    uint32_t Look()
    {
        h.Draw();
        return h.Pixel(12, 12);
    }

    WidgetHarness h;
    TStyleButton2* button = nullptr;
    Listener owner;
};

TEST_F(StyleButtonTest, LooksByStateAndAQuickTapShowsPressedOnce)
{
    // Without an open audio device the checks of played sounds would mean nothing, so the test
    // stops here.
    ASSERT_TRUE(h.OpenAudio());
    EXPECT_EQ(Look(), 0x0000FFu);
    button->setHighlighted(true);
    EXPECT_EQ(Look(), 0x00FF00u);
    button->setHighlighted(false);

    h.Press(20, 20);
    EXPECT_EQ(Look(), 0xFF0000u);
    h.Release(20, 20);
    EXPECT_EQ(owner.ids, std::vector<std::string>{"btnSpin"});
    // Asking also uses up the record of the sound, which leaves nothing over from this press for
    // the checks after the quick tap.
    EXPECT_TRUE(h.Played("button_press.wav"));

    // Press and release between two frames: the next frame is pressed.
    h.Tap(20, 20);
    EXPECT_EQ(Look(), 0xFF0000u);
    // Time has to pass before the button falls back from the pressed look, since its release came
    // before the pressed frame was drawn.
    h.Advance(400);
    EXPECT_EQ(Look(), 0x0000FFu);
    EXPECT_TRUE(h.Played("button_press.wav"));
    // The same question gives true and then false with nothing in between: the quick tap played
    // its sound once.
    EXPECT_FALSE(h.Played("button_press.wav"));

    button->setEnabled(false);
    EXPECT_EQ(Look(), 0x808080u);
    button->setDisabledImage(nullptr);
    EXPECT_EQ(Look(), 0x0000FFu); // the normal image stands in
    button->DrawNormalIfDisalbedNULL = false;
    EXPECT_EQ(Look(), 0x000000u);
    button->DrawNormalIfDisalbedNULL = true;
    button->setEnabled(true);
    // The disabled image is still null here, so the linked button's disabled look again falls back
    // to blue.
    button->bLinkParameter = true;
    EXPECT_EQ(Look(), 0x0000FFu); // linked: disabled look, normal image
}

TEST_F(StyleButtonTest, DisabledButtonActsUnderTheDisabledIdAndIgnoresTouches)
{
    ASSERT_TRUE(h.OpenAudio());
    button->setEnabled(false);
    // Disabling twice is deliberate. If the second call saved the current id again, it would store
    // "buttonDISABLED" as the button's own id, and "btnSpin" could not come back when the button
    // is enabled below.
    button->setEnabled(false);
    h.Tap(20, 20);
    EXPECT_TRUE(owner.ids.empty());
    EXPECT_FALSE(h.Played("button_press.wav"));

    // Called directly, DoAction() gets past the touch handling that swallowed the tap. The
    // listener is told even though the button is disabled, but under the replacement id and
    // without the sound.
    button->DoAction();
    EXPECT_EQ(owner.ids, std::vector<std::string>{"buttonDISABLED"});
    EXPECT_FALSE(h.Played("button_press.wav"));

    button->setEnabled(true);
    // Enabling puts the saved id back before any action is sent, so the next DoAction() reports
    // "btnSpin" with its sound.
    EXPECT_EQ(button->getActionEventId(), "btnSpin");
    button->DoAction();
    EXPECT_EQ(owner.ids.back(), "btnSpin");
    EXPECT_TRUE(h.Played("button_press.wav"));
    EXPECT_FALSE(button->IsLocked());
}

TEST_F(StyleButtonTest, LongPressHighlightsAndTheNextTapRemovesItInATask)
{
    // Two steps of 300 ms make a hold of 600 ms, past this delay of 500. The first step alone, at
    // 300, is still short of it.
    button->AutoDrawHightOnLongPressDelay = 500;
    h.Press(20, 20);
    h.Advance(300);
    h.Draw();
    h.Advance(300);
    h.Draw();
    h.Release(20, 20);
    // The long press sends one action, under the replacement id, so a listener waiting for
    // "btnSpin" does not take the hold for an ordinary press.
    EXPECT_EQ(owner.ids, std::vector<std::string>{"buttonDISABLED"});
    EXPECT_TRUE(button->IsHighlighted());

    h.Advance(1000);
    h.Tap(20, 20);
    EXPECT_EQ(owner.ids.back(), "buttonDISABLED");
    // The highlight is removed by a delayed task, not by the tap itself. Until that task runs the
    // button keeps the replacement id, so the tap that ends the highlight is not reported as
    // "btnSpin" either.
    EXPECT_EQ(button->getActionEventId(), "buttonDISABLED");
    // Moves the clock past the task's delay of 1 ms; RunTasks() then clears the highlight and
    // restores the id.
    h.Advance(5);
    h.RunTasks();
    EXPECT_FALSE(button->IsHighlighted());
    EXPECT_EQ(button->getActionEventId(), "btnSpin");

    // A short tap without highlight keeps the button's own id.
    h.Advance(1000);
    h.Tap(20, 20);
    EXPECT_EQ(owner.ids.back(), "btnSpin");
}

TEST_F(StyleButtonTest, ButtonDestroyedWhileItsTaskIsPending)
{
    button->AutoDrawHightOnLongPressDelay = 500;
    // Sets the highlight directly instead of through a long press. With the delay also set, the
    // tap takes the same path as in the test above and leaves a task waiting.
    button->setHighlighted(true);
    h.Tap(20, 20); // schedules the 1 ms task
    // The button leaves its parent before it is deleted, so the screen holds no pointer to it. The
    // waiting task is then the one thing left that could still reach the dead button.
    h.top->remove(button);
    delete button;
    h.Advance(10);
    h.RunTasks();
    h.RunTasks();
    // There is no value to compare: the test passes by getting here, after the task came due
    // without its button.
    SUCCEED();
}

TEST_F(StyleButtonTest, AutoRepeatWhileHeld)
{
    button->AutoRepeatFirstInterval = 1000;
    button->AutoRepeatInterval = 150;
    h.Press(20, 20);
    // Ten steps of 100 ms end at exactly 1000 ms, which is not yet enough: the first repeat needs
    // more than AutoRepeatFirstInterval. One more millisecond, 1001, brings it.
    for (int t = 0; t < 1000; t += 100) {
        h.Advance(100);
        h.Draw();
    }
    EXPECT_TRUE(owner.ids.empty());
    h.Advance(1);
    h.Draw();
    EXPECT_EQ(owner.ids.size(), 1u);
    // After the first repeat the shorter interval counts. 100 ms is under 150 and adds nothing; 51
    // more make 151 and bring the second action.
    h.Advance(100);
    h.Draw();
    EXPECT_EQ(owner.ids.size(), 1u);
    h.Advance(51);
    h.Draw();
    EXPECT_EQ(owner.ids.size(), 2u);
    h.Release(20, 20);
    // Counted after the release, so an action sent by the release itself would not upset the
    // check. What matters is that two more seconds add nothing.
    size_t held = owner.ids.size();
    h.Advance(1000);
    h.Draw();
    h.Advance(1000);
    h.Draw();
    EXPECT_EQ(owner.ids.size(), held);
}

TEST_F(StyleButtonTest, LampWords)
{
    std::vector<uintptr_t> words;
    // The data pointer carries the lamp word itself as a number, not an address, so it is cast
    // back and never dereferenced. The handler is registered as endless because it has to catch
    // several actions.
    h.app.AddActionListener("KeyLightSet",
                            new TahLambda([&](std::string, void* data) { words.push_back(reinterpret_cast<uintptr_t>(data)); },
                                          TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    // Lamp actions wait in the application's queue, so the words arrive here only after both
    // calls, in this order.
    auto flush = [&] {
        h.app.ProcessActions();
        h.app.ExecuteActions(ACTION_NORMAL);
    };
    button->UniversalKeyID = 5;
    button->setEnabled(false);
    button->setEnabled(true);
    button->setLightBlinkDelay(LIGHT_BLINK500MS_A);
    button->setEnabled(false);
    flush();
    // The lamp state sits above bit 16 and the key id below it. Disabled gives 0 and the word 5,
    // enabled gives 1 and 65541, the 500 ms blink gives 4 and 262149. Disabling a blinking button
    // sends 262149 again: blinking wins over the disabled state.
    EXPECT_EQ(words, (std::vector<uintptr_t>{5, (1u << 16) | 5, (4u << 16) | 5, (4u << 16) | 5}));
}

TEST_F(StyleButtonTest, CaptionsFromTheCatalogueAndStateImages)
{
    // Message 57 exists in English (11) only; language 2 has a descriptor but no texts.
    Catalogue(2, "Other", {{11, 57, "Turn"}});
    TLangMessages* catalogue = TStyleButton2::pLangMessages;

    button->setCaption("Spin", 0);
    EXPECT_EQ(button->getCaption(), "Spin");
    button->setCaption("Spin", 57);
    EXPECT_EQ(button->getCaption(), "Turn");
    // Id 58 is not in the catalogue, so the text passed in is used, just as with id 0.
    button->setCaption("Spin", 58);
    EXPECT_EQ(button->getCaption(), "Spin");

    // Only 123N exists in language 2: every look shows it.
    catalogue->CurrentLanguageID = 2;
    // The picture's path is made of the language id, the message id and a letter for the look,
    // here 2, 123 and N. The file has to exist before setImageCaption() looks for it.
    h.WritePng("TextImages/2/123N.png", 60, 30, 0xFFFF00);
    button->setImageCaption("x", 123);
    EXPECT_TRUE(button->IsStateImageCaption());
    EXPECT_EQ(Look(), 0xFFFF00u);
    button->setEnabled(false);
    EXPECT_EQ(Look(), 0xFFFF00u);
    button->setEnabled(true);
    h.WritePng("TextImages/2/124N.png", 60, 30, 0xFFFF00);
    // With a C picture present the pressed button shows it, cyan, instead of falling back to the
    // yellow N picture.
    h.WritePng("TextImages/2/124C.png", 60, 30, 0x00FFFF);
    button->setImageCaption("x", 124);
    h.Press(20, 20);
    EXPECT_EQ(Look(), 0x00FFFFu);
    h.Release(20, 20);
    // A missing set falls back to the text caption.
    button->setImageCaption("Plain", 999);
    EXPECT_FALSE(button->IsStateImageCaption());
    TStyleButton2::pLangMessages = nullptr;
}

// A language without the caption's picture: the text in its place stays
// through the next redraw (it went back to the earlier caption).
TEST_F(StyleButtonTest, TheTextInPlaceOfAMissingCaptionPictureOutlivesTheRedraw)
{
    // The catalogue text has a capital W and the text passed in below has not, so the caption
    // shows which of the two was used.
    Catalogue(12, "Deutsch", {{12, 696, "Wiederholen"}});
    button->setCaption("repeat", 0);
    h.Draw();
    EXPECT_EQ(button->getCaption(), "repeat");

    button->setCaption2("add");
    // The language is set on this button, not in the catalogue, and before the caption, which is
    // looked up in it.
    button->LanguageID = 12;
    button->setImageCaption("wiederholen", 696);
    EXPECT_FALSE(button->IsStateImageCaption());
    h.Draw();
    EXPECT_EQ(button->getCaption(), "Wiederholen");
    button->LanguageID = 11;
    button->setImageCaption("plain", 0);
    h.Draw();
    EXPECT_EQ(button->getCaption(), "plain");
    TStyleButton2::pLangMessages = nullptr;
}

TEST_F(StyleButtonTest, SecondLineOnlyWhenVisibleAndNotEmpty)
{
    // Without images the text is the only ink on the black screen, so the height of the ink is the
    // height of the lines.
    button->setNormalImage(nullptr);
    button->setHighImage(nullptr);
    button->setSize(120, 60);
    button->setCaption("Spin", 0);
    auto inkHeight = [&] {
        h.Draw();
        SDL_Rect box;
        // The box is read only when Ink() reports that it found something; an empty frame counts
        // as 0.
        return h.canvas.Ink(0x000000, box) ? box.h : 0;
    };
    int one = inkHeight();
    ASSERT_GT(one, 0);
    button->setCaption2("[ SPIN ]");
    button->Line2Visible = false;
    EXPECT_EQ(inkHeight(), one);
    button->Line2Visible = true;
    button->setCaption2("[ SPN ]");
    EXPECT_GT(inkHeight(), one + 5);
}

} // namespace

// A text colour set after the button is made: the disabled caption greys
// that colour, not the one the button was made with; one set on purpose
// stays.
TEST(StyleButtonColours, TheDisabledCaptionFollowsATextColourSetLater)
{
    WidgetHarness h;
    // Made with a dark colour on purpose. If the disabled caption were still greyed from this one,
    // the pixels near 0x686868 would be missing.
    auto* button = new TStyleButton2("", gcn::Color(0x202020), "");
    button->setSize(120, 40);
    h.top->add(button, 0, 0);
    button->TextColor = gcn::Color(0xFFFFFF);
    button->setCaption("English", 0);
    button->setEnabled(false);
    const auto pixels = [&](uint32_t colour) {
        h.Draw();
        int n = 0;
        for (uint32_t p : h.canvas.Pixels()) {
            // A pixel counts when each channel is within 16 of the wanted one, which allows for
            // small differences in blending. For 0x68, which is 104, that means 88 to 120.
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(static_cast<int>(p >> shift & 0xFF) - static_cast<int>(colour >> shift & 0xFF)) <= 16;
            n += near ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(pixels(0x686868), 10) << "white greyed";
    button->TextColorDisabled = gcn::Color(0x00C000);
    button->setCaption("Deutsch", 0);
    EXPECT_GT(pixels(0x00C000), 10) << "the colour set for it";
    // Green text on black has no red at all, so none of its blended edges can come near 0x686868.
    // Zero therefore means that the greyed white is gone.
    EXPECT_EQ(pixels(0x686868), 0);
}
