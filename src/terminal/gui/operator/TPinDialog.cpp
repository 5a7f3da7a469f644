#include "terminal/gui/operator/TPinDialog.h"

#include <algorithm>

#include "TLogManager.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TStyleLabel.h"

namespace {

const char* const kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "OK"};

void Wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

} // namespace

TPinDialog::TPinDialog(gcn::Container* parent, int x, int y, int width, int height)
    : TPanelBase(parent, x, y, width, height)
{
    const int left = width / 2 - 165;
    const int topY = height / 2 - 250;
    pDisplay = AddLabel("", left, topY, 330, 50, gcn::Color(255, 255, 255));
    for (int i = 0; i < 12; ++i)
        AddButton(std::string("pin") + kKeys[i], kKeys[i], left + (i % 3) * 110, topY + 70 + (i / 3) * 90, 100, 80,
                  pPanelButtons, "", gcn::Color(255, 255, 255));
    AddButton("pinX", "Cancel", left, topY + 70 + 4 * 90, 320, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    setVisible(false);
}

TPinDialog::~TPinDialog()
{
    Forget();
}

void TPinDialog::Forget()
{
    Wipe(mExpected);
    Wipe(mTyped);
    Wipe(mRights);
    mStars.clear();
    if (pDisplay != nullptr)
        pDisplay->setCaption("");
}

void TPinDialog::ShowAndAuthenitcate(const std::string& pin, const std::string& rights)
{
    Forget();
    mExpected = pin;
    mRights = rights;
    mWrongTries = 0;
    Show();
}

void TPinDialog::Press(const std::string& key)
{
    if (key == "X") {
        Forget();
        Hide();
        return;
    }
    if (key == "C") {
        Wipe(mTyped);
        mStars.clear();
    } else if (key == "OK") {
        if (!mExpected.empty() && mTyped == mExpected) {
            const std::string pin = mExpected;
            const std::string rights = mRights;
            Forget();
            Hide();
            if (pAdminKeySystem != nullptr)
                pAdminKeySystem->KeyIn(pin, rights);
            return;
        }
        ++mWrongTries;
        tavik_sdl2::logman::WriteLog(4, 0, "PIN dialog: wrong PIN entered");
        Wipe(mTyped);
        mStars.clear();
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && mTyped.size() < 16) {
        mTyped += key;
        mStars += '*';
    }
    if (pDisplay != nullptr)
        pDisplay->setCaption(mStars);
}

void TPinDialog::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    if (id.compare(0, 3, "pin") == 0)
        Press(id.substr(3));
    else
        TPanelBase::action(actionEvent);
}
