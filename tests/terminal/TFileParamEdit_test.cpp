// The file parameter edit against a master played by this machine's shell:
// reading and saving through the fixed script, refusals and time-outs that
// never become the value, the modified colours and the mask.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "components/TextFileSetting.h"
#include "support/ReadFile.h"
#include "support/ToolkitCanvas.h"
#include "terminal/gui/operator/TFileParamEdit.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"

namespace {

std::string Shell(const std::string& script, int)
{
    std::string output;
    FILE* pipe = popen(script.c_str(), "r");
    char chunk[256];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    pclose(pipe);
    return output.empty() ? "!NoData!" : output;
}

class TFileParamEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* folder = std::getenv("STATION_TEST_TMP");
        path = std::string(folder ? folder : "/tmp") + "/fileedit_" + std::to_string(getpid());
        TextFileSetting::SetRemoteExecutor(Shell);
    }
    void TearDown() override
    {
        TextFileSetting::SetRemoteExecutor(nullptr);
        std::remove(path.c_str());
    }
    std::string path;
    gcn::Container page;
};

} // namespace

TEST_F(TFileParamEditTest, ReadsAndSavesThroughTheMaster)
{
    std::ofstream(path) << "# tunnel\n serverhost=old.example\nport=22\n";
    TFileParamEdit edit(&page, 200, 10, 150, 24, path, " serverhost", 0, "Server");
    ASSERT_EQ(0, edit.Reload());
    EXPECT_EQ("old.example", edit.getText());
    EXPECT_FALSE(edit.isModified());
    EXPECT_EQ(1, edit.Save()); // nothing typed
    edit.setText("new host; rm -rf / $(id)");
    EXPECT_TRUE(edit.isModified());
    EXPECT_EQ(0, edit.Save());
    EXPECT_EQ("# tunnel\n serverhost=new host; rm -rf / $(id)\nport=22\n", ReadFile(path));
    EXPECT_FALSE(edit.isModified());
    edit.setText("");
    EXPECT_EQ(1, edit.Save()); // an empty text is not saved
}

TEST_F(TFileParamEditTest, LinkFailuresNeverBecomeTheValue)
{
    std::ofstream(path) << "secret\n";
    TFileParamEdit edit(&page, 200, 10, 150, 24, path, "", 2, "Password");
    ASSERT_EQ(0, edit.Reload());
    EXPECT_EQ("secret", edit.getText());
    TextFileSetting::SetRemoteExecutor([](const std::string&, int) { return std::string("!timeout!"); });
    EXPECT_EQ(-1, edit.Reload());
    EXPECT_EQ("secret", edit.getText());
    edit.setText("changed");
    EXPECT_EQ(-1, edit.Save());
    EXPECT_TRUE(edit.isModified()); // not taken as saved
    EXPECT_EQ("secret\n", ReadFile(path));
}

TEST_F(TFileParamEditTest, ColoursAndTheMask)
{
    if (!TTF_WasInit()) {
        ASSERT_EQ(0, TTF_Init());
    }
    gcn::SDLTrueTypeFont font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
    std::ofstream(path) << "pw\n";
    TFileParamEdit edit(&page, 200, 10, 150, 24, path, "", 2, "Password");
    edit.setFont(&font);
    edit.PasswordChar = "*";
    ASSERT_EQ(0, edit.Reload());
    ToolkitCanvas canvas(150, 24);
    auto drawn = [&]() {
        canvas.graphics._beginDraw();
        canvas.graphics.pushClipArea(gcn::Rectangle(0, 0, 150, 24));
        edit.draw(&canvas.graphics);
        canvas.graphics.popClipArea();
        canvas.graphics._endDraw();
        return canvas.Pixel(140, 12);
    };
    EXPECT_EQ(0xFFFFFFu, drawn());
    EXPECT_EQ("**", edit.LastDrawnText());
    edit.setText("pw2");
    EXPECT_EQ(0xFFCF75u, drawn()); // modified: orange
    EXPECT_EQ("***", edit.LastDrawnText()); // the last character is masked too
    EXPECT_EQ("pw2", edit.getText());
    edit.setEnabled(false);
    EXPECT_EQ(0xA0A0A0u, drawn());
}

// The caption is a child of the page beside the field: whichever goes
// first, it is freed once. A page frees its children in the order they
// came, the caption first; a field freed alone takes its caption along.
TEST_F(TFileParamEditTest, TheCaptionIsFreedOnceWhoeverGoesFirst)
{
    auto* owner = new gcn::Container();
    new TFileParamEdit(owner, 200, 10, 150, 24, path, "", 1, "Host");
    ASSERT_EQ(owner->getChildren().size(), 2u);
    delete owner;

    auto* field = new TFileParamEdit(&page, 200, 10, 150, 24, path, "", 1, "Host");
    ASSERT_EQ(page.getChildren().size(), 2u);
    delete field;
    EXPECT_TRUE(page.getChildren().empty());
}
