// Bitmap-font texts: the glyph label component (fitting, alignment) and the
// styled glyph label in the widget tree with catalogue texts, drawn by a
// styled button in glyph mode and by a bitmap-font message box.
#include <gtest/gtest.h>

#include "TLangMessages.h"
#include "components/TGlyphLabel.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"

namespace {

TEST(GlyphLabel, PlacesFitsAndShrinksTheText)
{
    WidgetHarness h(200, 100);
    h.WriteBitmapFont("blocks");
    TGlyphLabel label(h.canvas.renderer, 0, 0, 100, 40, "AB", (h.dir / "blocks").string(), "g");
    ASSERT_NE(label.Font(), nullptr);
    label.draw();
    // Centred in 100 x 40.
    EXPECT_EQ(label.LastDrawRect().x, (100 - label.TextureWidth()) / 2);
    EXPECT_EQ(label.LastDrawRect().y, (40 - label.TextureHeight()) / 2);
    EXPECT_EQ(h.Pixel(45, 20), 0xFF0000u);
    EXPECT_EQ(h.Pixel(55, 20), 0x00FF00u);

    // Wider than the rectangle: unfitted it starts at the left edge, fitted it shrinks.
    TGlyphLabel wide(h.canvas.renderer, 0, 50, 20, 20, "ABCABC", (h.dir / "blocks").string(), "w");
    wide.draw();
    EXPECT_EQ(wide.LastDrawRect().x, 0);
    EXPECT_EQ(wide.LastDrawRect().w, wide.TextureWidth());
    wide.SetResizeOnlyDown(true);
    wide.draw();
    EXPECT_EQ(wide.LastDrawRect().w, 20);
    // Shrink-only never enlarges; plain fitting does.
    label.SetResizeOnlyDown(true);
    label.draw();
    EXPECT_EQ(label.LastDrawRect().w, label.TextureWidth());
    label.SetResize(true);
    label.draw();
    EXPECT_EQ(label.LastDrawRect().h, 40);
    EXPECT_EQ(hexCharToInt('f'), 15);
    EXPECT_EQ(hexCharToInt('F'), 15);
    EXPECT_EQ(hexCharToInt('7'), 7);
}

TEST(StyleGlyphLabel, TextsFromTheCatalogueDrawnInTheTree)
{
    WidgetHarness h(200, 100);
    h.WriteBitmapFont("blocks");
    auto* catalogue = new TLangMessages();
    catalogue->AddDescriptor(11, "English");
    catalogue->GetDescriptor(11)->AddLangMessage(12, 0, "C");
    ASSERT_EQ(catalogue->Init(&h.app, "LangMessages1", nullptr, 0), 0);
    TStyleGlyphLabel::pLangMessages = catalogue;

    auto* label = new TStyleGlyphLabel(h.top, h.canvas.renderer, 0, 0, 100, 40, "A", "blocks", "l");
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 20), 0xFF0000u);
    label->SetText("A", 12);
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 20), 0x0000FFu);
    label->SetText("B", 13); // no catalogue text: the given one
    EXPECT_EQ(label->GetText(), "B");
    label->SetText("A", 0);
    EXPECT_EQ(label->GetText(), "A");
    // A hidden component draws nothing, even inside a drawn tree.
    label->tavik_sdl2::TGuiComponent::Hide();
    label->tavik_sdl2::TGuiComponent::_setVisible(false);
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 20), 0x000000u);
    TStyleGlyphLabel::pLangMessages = nullptr;
}

TEST(StyleGlyphLabel, GlyphButtonAndGlyphMessageBox)
{
    WidgetHarness h(300, 200);
    h.WriteBitmapFont("blocks");
    auto* panel = new TStyleContainer(h.top, 0, 0, 300, 200);
    auto* button = new TStyleButton2("AB", panel, 10, 10, 100, 40, "blocks", "");
    button->setSize(100, 40);
    panel->add(button, 10, 10);
    h.Draw();
    EXPECT_EQ(h.Pixel(55, 30), 0xFF0000u);
    EXPECT_EQ(h.Pixel(65, 30), 0x00FF00u);

    auto* box = new TMessageBox(panel, 0, 100, 300, 90, 1, 3, 0, 100, 300, 90, nullptr, "blocks", 0, 0);
    box->ShowMessage("A", "B", "C", 0, 0, 0, 0, 0);
    box->ShowNow();
    h.Draw();
    EXPECT_EQ(h.Pixel(150, 115), 0xFF0000u);
    EXPECT_EQ(h.Pixel(150, 145), 0x00FF00u);
    EXPECT_EQ(h.Pixel(150, 175), 0x0000FFu);
}

} // namespace
