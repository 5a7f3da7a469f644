// The key programming page and its rights editors, opened from the
// operator menu on a real database: each case of the table puts keys in
// the reader as the reader does and presses the page's buttons, and reads
// back what the key registry stored.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "support/SetupMenuTest.h"
#include "support/WaitFor.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBButton.h"
#include "terminal/gui/operator/TKeyProgramm.h"
#include "terminal/gui/operator/TKeyProperties.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"

using namespace tavik_sdl2;

namespace {

const std::string kMaster = "11-22-33-44-55-66";
const std::string kClerk = "11-22-33-44-55-77";
const std::string kNewKey = "11-22-33-44-55-88";
const std::string kFull = TAdminKeySystem::FULL_RIGHTS;

// Rights with only the given positions granted.
std::string Only(std::initializer_list<int> granted)
{
    std::string rights(51, 'n');
    for (int right : granted)
        rights[size_t(right)] = 'y';
    return rights;
}

class KeyProgrammingTest : public SetupMenuTest {
public:
    using OperatorPageTest::h;
    using OperatorPageTest::Settle;
    void SetUp() override
    {
        Prepare();
        Start();
        StartMenu();
        page = menu->SetupPanel()->pKeyProgramm;
    }

    // Stored like the page stores a key; the rows are written by the
    // database thread later: wait for them.
    void Program(int n, const std::string& code, const std::string& rights)
    {
        ASSERT_EQ(keys->ProgramKey(n, code, rights, 2, "key " + std::to_string(n)), 0);
        ASSERT_TRUE(WaitFor([&] {
            return tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME STARTING WITH ?",
                                {"KEY_" + std::to_string(n) + "_"}) == 4;
        }));
    }
    // The key in, then Setup and the key programming button tapped.
    bool Open(const std::string& code)
    {
        OpenFromMenu("btnKeys", "", code);
        return page->isVisible();
    }
    // A hardware key of the cabinet mapped to the id.
    void Press(const std::string& id)
    {
        page->action(gcn::ActionEvent(page, id));
        Settle();
    }
    // The operator's key out and another in within its grace time.
    void Swap(const std::string& code)
    {
        keys->KeyOut();
        Settle(1);
        keys->KeyIn(code, "");
        Settle();
    }
    std::vector<std::string> Message() const { return SetupMenuTest::Message(page); }

    using SetupMenuTest::keys;
    TKeyProgramm* page = nullptr;
};

struct KeyCase {
    const char* name;
    std::function<void(KeyProgrammingTest&)> run;
};

const KeyCase kCases[] = {
    {"AnUnknownKeyGetsNoRightsAndNoPage",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, kFull);
         EXPECT_FALSE(t.Open(kNewKey));
         EXPECT_EQ(t.keys->GetCurrentKeyRights(), "");
     }},
    {"WithNoKeyProgrammedAKeyIsNoMasterOutsideTheOpenCabinet",
     [](KeyProgrammingTest& t) {
         EXPECT_FALSE(t.Open(kNewKey));
         EXPECT_FALSE(t.keys->KeyHasPermissionFor(TKeyProperties::RIGHT_MASTER, 0));
     }},
    {"TakingTheKeyOutClosesThePageAfterItsGraceTime",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, kFull);
         ASSERT_TRUE(t.Open(kMaster));
         t.keys->KeyOut();
         t.Settle(2);
         EXPECT_TRUE(t.page->isVisible()) << "a new key may come in meanwhile";
         t.h.Advance(4000);
         t.Settle();
         EXPECT_FALSE(t.page->isVisible());
     }},
    {"ANewKeyStartsWithNoRightsInAFreeSlot",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, kFull);
         ASSERT_TRUE(t.Open(kMaster));
         t.Swap(kNewKey);
         ASSERT_TRUE(t.page->btnKeyProgram[1]->isVisible());
         TapCentre(t.h, t.page->btnKeyProgram[1]);
         t.Settle();
         EXPECT_TRUE(t.keys->SlotHoldsCode(2, kNewKey));
         EXPECT_EQ(t.keys->GetRightsByKeyNumber(2), std::string(TKeyProperties::RIGHTS_LENGTH, 'n'));
         EXPECT_TRUE(t.keys->SlotHoldsCode(1, kMaster));
     }},
    {"TheFirstKeyOfAnEmptyStationIsItsMaster",
     [](KeyProgrammingTest& t) {
         // The software key a service technician opens the menu with.
         t.keys->KeyIn(TAdminKeySystem::ROOT_PERMIT_CODE, "");
         ASSERT_TRUE(t.Open(TAdminKeySystem::ROOT_PERMIT_CODE));
         t.Swap(kNewKey);
         t.Press("btnRepeat");
         EXPECT_TRUE(t.keys->SlotHoldsCode(1, kNewKey));
         EXPECT_TRUE(TKeyProgramm::IsMaster(t.keys->GetRightsByKeyNumber(1)));
     }},
    {"ProgrammingNeverReplacesAnotherSlotsKey",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, kFull);
         for (int n = 2; n <= 10; ++n)
             t.Program(n, "11-22-33-44-66-" + std::to_string(n), Only({1}));
         ASSERT_TRUE(t.Open(kMaster));
         t.Swap(kNewKey);
         t.Press("btnRepeat"); // the Save key: every slot is taken
         EXPECT_EQ(t.Message()[2], "The slot holds another key.");
         EXPECT_EQ(t.keys->GetKeyNumberByCode(kNewKey), -2);
         EXPECT_TRUE(t.keys->SlotHoldsCode(1, kMaster));
         // Nor does a rights editor: its save keeps the slot's own key.
         t.Swap(kMaster);
         t.Press("btn14"); // EDIT of slot 2
         TKeyProperties* editor = t.page->pKeyPrioritiesPanel[1];
         ASSERT_TRUE(editor->isVisible());
         t.keys->KeyOut();
         t.keys->KeyIn(kNewKey, "");
         editor->action(gcn::ActionEvent(editor, "btnRepeat"));
         EXPECT_TRUE(t.keys->SlotHoldsCode(2, "11-22-33-44-66-2"));
     }},
    {"DeletingAsksTheRightAndASecondPressAlsoFromTheHardwareKey",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, kFull);
         t.Program(2, kClerk, Only({1, 29}));
         t.Program(3, kNewKey, Only({1}));
         ASSERT_TRUE(t.Open(kClerk));
         // A key that may program master keys needs that right to go.
         TapCentre(t.h, t.page->btnKey[0]);
         t.Settle();
         t.Press("btn0");
         EXPECT_EQ(t.Message()[2], "You need to have MASTER KEY permission to delete this key.");
         EXPECT_FALSE(t.page->btnDeleteAll->isVisible());
         t.Press("btnChip");
         EXPECT_EQ(t.Message()[2], "You need to have MASTER KEY permission to delete all keys.");
         TapCentre(t.h, t.page->btnKey[2]);
         t.Settle();
         t.Press("btn0");
         EXPECT_EQ(t.Message()[2], "Press again to confirm.");
         EXPECT_TRUE(t.keys->SlotHoldsCode(3, kNewKey)) << "one press only asks";
         t.Press("btn0");
         EXPECT_EQ(t.keys->GetCodeByKeyNumber(3), "");

         t.Swap(kMaster);
         t.Press("btnChip");
         t.Press("btn12"); // another key between: the question is gone
         t.Press("btnChip");
         EXPECT_EQ(t.keys->GetProgrammedKeysCount(), 2);
         t.Press("btnChip");
         EXPECT_EQ(t.keys->GetProgrammedKeysCount(), 0);
     }},
    {"NoStepLeavesTheStationWithoutAKeyThatProgramsKeys",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, Only({1}));
         t.Program(2, kClerk, Only({1, 29, 30}));
         ASSERT_TRUE(t.Open(kClerk));
         // The editor may not take the rights from the last master key.
         t.Press("btn14"); // EDIT of slot 2
         TKeyProperties* editor = t.page->pKeyPrioritiesPanel[1];
         ASSERT_TRUE(editor->isVisible());
         editor->action(gcn::ActionEvent(editor, "btn14")); // Clear All
         editor->action(gcn::ActionEvent(editor, "btnRepeat"));
         EXPECT_EQ(editor->pMessageBox->GetCellCaption(0, 1), "FORBIDDEN");
         EXPECT_TRUE(TKeyProgramm::IsMaster(t.keys->GetRightsByKeyNumber(2)));
         editor->action(gcn::ActionEvent(editor, "btnClear"));
         t.Settle();
         // Nor may it be deleted; a second master may.
         t.Press("btn0");
         t.Press("btn0");
         EXPECT_EQ(t.Message()[1], "At least one key must keep");
         EXPECT_TRUE(t.keys->SlotHoldsCode(2, kClerk));
         t.Program(3, kNewKey, Only({29, 30}));
         TapCentre(t.h, t.page->btnKey[2]);
         t.Settle();
         t.Press("btn0");
         t.Press("btn0");
         EXPECT_EQ(t.keys->GetCodeByKeyNumber(3), "");
     }},
    {"AnOperatorGrantsOnlyTheRightsOfTheKeyInNow",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, kFull);
         t.Program(2, kClerk, Only({1, 2, 29}));
         t.Program(3, kNewKey, Only({1, 2, 3, 4, 5}));
         ASSERT_TRUE(t.Open(kClerk));
         t.Press("btn17"); // EDIT of slot 3
         TKeyProperties* editor = t.page->pKeyPrioritiesPanel[2];
         ASSERT_TRUE(editor->isVisible());
         t.Settle();
         EXPECT_TRUE(editor->Switch(2)->isVisible());
         EXPECT_FALSE(editor->Switch(3)->isVisible());
         editor->action(gcn::ActionEvent(editor, "btnRepeat"));
         EXPECT_EQ(t.keys->GetRightsByKeyNumber(3), Only({1, 2}).substr(0, TKeyProperties::RIGHTS_LENGTH));
     }},
    {"UnknownKeysLockTheReaderOutWhileThePageIsOpen",
     [](KeyProgrammingTest& t) {
         t.Program(1, kMaster, kFull);
         ASSERT_TRUE(t.Open(kMaster));
         // Eight unknown keys in a row lock the reader out (the registry's
         // default), frames of the page between them or not.
         for (int i = 0; i < 8; ++i)
             t.Swap("99-22-33-44-55-" + std::to_string(i));
         EXPECT_FALSE(t.keys->IsEnabled());
     }},
};

class KeyRightsTable : public KeyProgrammingTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(KeyRightsTable, Case)
{
    kCases[GetParam()].run(*this);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRightsTable, ::testing::Range(size_t(0), sizeof(kCases) / sizeof(kCases[0])),
                         [](const ::testing::TestParamInfo<size_t>& info) { return kCases[info.param].name; });

// The store of a key's settings runs on the database thread after the
// page asked for it; a delete in between drops the settings it names.
TEST_F(KeyProgrammingTest, AKeyDeletedBeforeItsStoreRanIsNotStored)
{
    Program(2, kClerk, Only({1}));
    // Freed memory is overwritten: a store that still reached a deleted
    // setting would read garbage instead of what it held.
    mallopt(M_PERTURB, 0xA5);
    std::atomic<bool> open{false};
    app.DBManager()->ExecuteAsync(
        [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) { WaitFor([&] { return open.load(); }); }, false,
        false, false);
    ASSERT_EQ(keys->ProgramKey(2, kNewKey, Only({1, 2}), 2, "again"), 0);
    EXPECT_TRUE(keys->DeleteKey(2));
    open = true;
    app.Flush();
    mallopt(M_PERTURB, 0);
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME STARTING WITH 'KEY_2_'"), 0);
}

} // namespace
