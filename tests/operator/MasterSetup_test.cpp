// The master computer page through the operator menu: the network keys
// need an operator key with the right and send only fixed scripts with
// checked, quoted names; the SMTP password never shows; the link state
// follows the master's answer. The master PC answers through the file
// settings' executor, as the station's system link does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/TextFileSetting.h"
#include "support/SetupMenuTest.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/operator/TFileParamEdit.h"
#include "terminal/gui/operator/TGPRSConfig.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"

using namespace tavik_sdl2;

namespace {

class MasterSetupTest : public SetupMenuTest {
protected:
    void SetUp() override
    {
        Prepare();
        tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', "
                 "'PING_ADDRESS', 'host.example')");
        Start();
        TextFileSetting::SetRemoteExecutor([this](const std::string& script, int) {
            scripts.push_back(script);
            if (script.rfind("/bin/cat -- ", 0) == 0)
                return script.find("password") != std::string::npos ? std::string("s3cret\n") : std::string("x\n");
            if (script.rfind("ifconfig", 0) == 0)
                return link;
            return std::string("1 packets transmitted, 1 received\nrtt 1.0 ms\n");
        });
        StartMenu();
    }
    void TearDown() override
    {
        TextFileSetting::SetRemoteExecutor(nullptr);
        OperatorPageTest::TearDown();
    }
    TGPRSConfig* Open(const std::string& rights)
    {
        // The menu opens the page only for a key with its right; the key
        // then holds the rights given, as a page's controls meet them when
        // they act.
        OpenFromMenu("btnMaster", RightsWithout({}));
        TGPRSConfig* page = menu->SetupPanel()->pGPRSConfig;
        EXPECT_TRUE(page->isVisible());
        keys->_SetRightsByKeyNumber(TAdminKeySystem::SOFTWARE_KEY_NUMBER, rights);
        return page;
    }
    std::vector<std::string> Sent(const std::string& start) const
    {
        std::vector<std::string> out;
        for (const std::string& s : scripts)
            if (s.rfind(start, 0) == 0)
                out.push_back(s);
        return out;
    }

    std::vector<std::string> scripts;
    std::string link = "eth0 UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1";
};

TEST_F(MasterSetupTest, NetworkKeysNeedTheRightAndSendOnlyQuotedCheckedNames)
{
    TGPRSConfig* page = Open(RightsWithout({TGPRSConfig::RIGHT_MASTER_SETUP}));
    for (gcn::Widget* key : {page->btnNetRest, page->btnNetInfo, page->btnNetPing}) {
        page->HideMessage(false);
        TapCentre(h, key);
        Settle();
        EXPECT_EQ(page->pMessageBox->GetCellCaption(0, 1), "FORBIDDEN") << key->getActionEventId();
    }
    EXPECT_TRUE(Sent("ping").empty());
    page->Hide();
    keys->KeyOut();
    Settle();

    page = Open(RightsWithout({}));
    TapCentre(h, page->btnNetPing);
    Settle();
    ASSERT_EQ(Sent("ping").size(), 1u);
    EXPECT_NE(Sent("ping")[0].find("nslookup -timeout=1 -retry=1 'host.example' | grep -A 3 'host.example' |"),
              std::string::npos);
    EXPECT_EQ(page->pMessageBox->GetCellCaption(0, 1), "Host host.example is reachable.");

    // A setting that would change what the master's shell does is refused.
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = 'x;reboot' WHERE ATTR_NAME = 'PING_ADDRESS'");
    app.GetParam("PING_ADDRESS", 15)->Update();
    TapCentre(h, page->btnNetPing);
    Settle();
    EXPECT_EQ(Sent("ping").size(), 1u);
    EXPECT_EQ(page->pMessageBox->GetCellCaption(0, 3), "PING_ADDRESS is not a plain host name.");
}

TEST_F(MasterSetupTest, ThePasswordNeverShowsAndTheLinkFollowsTheMastersAnswer)
{
    link = "short";
    TGPRSConfig* page = Open(RightsWithout({}));
    h.Frame();
    EXPECT_EQ(page->pSMTPPassword->getText(), "s3cret");
    EXPECT_EQ(page->pSMTPPassword->LastDrawnText(), "******");
    EXPECT_EQ(page->plEth0Status->getCaption(), "NOT PRESENT");

    const std::pair<std::string, std::string> replies[] = {
        {std::string(40, 'x'), "OFFLINE"}, {std::string(61, 'x'), "ONLINE"}, {std::string(20, 'x'), "NOT PRESENT"}};
    for (const auto& [reply, shown] : replies) {
        link = reply;
        const size_t asked = Sent("ifconfig").size();
        h.Advance(TGPRSConfig::REFRESH_MS + 1);
        h.Logic();
        EXPECT_EQ(Sent("ifconfig").size(), asked + 1) << "one question per refresh";
        EXPECT_EQ(page->plEth0Status->getCaption(), shown);
    }
}

} // namespace
