/*
 * Builds a hidden panel of a caption, three data lines and two buttons, and passes the player's
 * choice on as an application action. The constructor makes the widgets once; Show and Hide then
 * only switch visibility, stacking and focus. Button presses come back to action, which raises the
 * stored action name or just hides the box. Where the language catalogue or the HID1 module is not
 * found, the constructor returns early and the child pointers stay null, which is why later
 * methods test them.
 */
#include "TConfirmationBox.h"

#include "MyUtilsImages.h"
#include "TApplication.h"
#include "TStyleButton2.h"
#include "TStyleLabel.h"
#include "TStyleTraits.h"
#include "TTaskAdapters.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

namespace {

// A font that cannot be loaded gives null instead of an exception, and the widgets then keep the
// font they have. The caller owns the result.
gcn::Font* LoadFont(const std::string& file, int size)
{
    try {
        return new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + file, size);
    } catch (const gcn::Exception&) {
        return nullptr;
    }
}

} // namespace

TConfirmationBox::TConfirmationBox(gcn::Container* parent, int x, int y, int width, int height,
                                   const std::string& question, const std::string& actionName)
    : TStyleContainer(parent, x, y, width, height, nullptr)
{
    gcn::Image* background = gcn::Image::GetImage("/PlayerSelectPanel.png", true, 1);
    SetBackgroundImage(background);
    gcn::Image::decRef(background);

    pLangMessages = widgets::FindLangMessages();
    if (pLangMessages == nullptr)
        return;
    pHID = pApp ? pApp->GetModuleByName("HID1") : nullptr;
    if (pHID == nullptr)
        return;
    mActionName = actionName;

    mCaptionFont = LoadFont("AppFontBold.ttf", 26);
    pCaption = AddLabel(question, 575, 500, 770, 40, gcn::Color(0xFFFFFF));
    pCaption->setAlignment(gcn::Graphics::CENTER);
    if (mCaptionFont != nullptr)
        pCaption->setFont(mCaptionFont);

    TButtonImages ok;
    ok.Normal = gcn::Image::GetImage("PlayerSelectButtonP.png", true, 1);
    ok.High = gcn::Image::GetImage("PlayerSelectButtonH.png", true, 1);
    ok.Down = gcn::Image::GetImage("PlayerSelectButtonP.png", true, 1);
    ok.Disabled = gcn::Image::GetImage("PlayerSelectButtonD.png", true, 1);
    pBtnOK = AddButton("btn1st12", widgets::Message(pLangMessages, 609, "OK"), 20, 530, 148, 80, &ok, "[ 1st12 ]",
                       gcn::Color(0xFFFFFF));
    TButtonImages cancel;
    cancel.Normal = gcn::Image::GetImage("PlayerSelectButtonN.png", true, 1);
    cancel.High = gcn::Image::GetImage("PlayerSelectButtonH.png", true, 1);
    cancel.Down = gcn::Image::GetImage("PlayerSelectButtonN.png", true, 1);
    cancel.Disabled = gcn::Image::GetImage("PlayerSelectButtonD.png", true, 1);
    pBtnCancel = AddButton("btn2nd12", widgets::Message(pLangMessages, 612, "Cancel"), 180, 530, 148, 80, &cancel,
                           "[ 2nd12 ]", gcn::Color(0xFFFFFF));
    // The buttons took their own references.
    for (TButtonImages* set : {&ok, &cancel})
        for (gcn::Image* image : {set->Normal, set->High, set->Down, set->Disabled})
            gcn::Image::decRef(image);
    if (mCaptionFont != nullptr) {
        pBtnOK->setFont(mCaptionFont);
        pBtnCancel->setFont(mCaptionFont);
    }
    // The strip from x 560, 801 wide, is cut into thirds of 267. OK's right edge lands at 560 +
    // 267 - 50 = 777 whatever its width, and Cancel starts at 560 + 534 + 50 = 1144. These replace
    // the x values given to AddButton.
    pBtnOK->setX(560 + 801 / 3 - pBtnOK->getWidth() - 50);
    pBtnCancel->setX(560 + 2 * (801 / 3) + 50);

    mDataFont = LoadFont("AppFont.ttf", 18);
    // Must follow the two setX calls, as the data lines fill the gap they leave: from 777 + 5 =
    // 782 to 1144 - 5 = 1139, so 357 wide.
    int left = pBtnOK->getX() + pBtnOK->getWidth() + 5;
    int right = pBtnCancel->getX() - 5;
    // Pointers to the members, so that one loop can make the three labels alike and still store
    // each in its own field.
    TStyleLabel** lines[] = {&pDataLine1, &pDataLine2, &pDataLine3};
    const int ys[] = {550, 577, 603};
    for (int i = 0; i < 3; ++i) {
        TStyleLabel* label = AddLabel("", left, ys[i], right - left, 25, gcn::Color(0xFFFFFF));
        label->setAlignment(gcn::Graphics::CENTER);
        if (mDataFont != nullptr)
            label->setFont(mDataFont);
        label->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
        *lines[i] = label;
    }
    setVisible(false);
}

TConfirmationBox::~TConfirmationBox()
{
    // A delayed Hide queued by OK may still be waiting and holds a pointer to this box, so it has
    // to be withdrawn before anything is torn down.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    // Each child leaves the container before it is deleted, so the container never holds a dead
    // pointer. Children are null when the constructor returned early.
    for (gcn::Widget* child : {static_cast<gcn::Widget*>(pCaption), static_cast<gcn::Widget*>(pDataLine1),
                               static_cast<gcn::Widget*>(pDataLine2), static_cast<gcn::Widget*>(pDataLine3),
                               static_cast<gcn::Widget*>(pBtnOK), static_cast<gcn::Widget*>(pBtnCancel)}) {
        if (child != nullptr) {
            remove(child);
            delete child;
        }
    }
    // The fonts go after the labels and buttons that were set to use them; deleting a null font
    // does nothing.
    delete mCaptionFont;
    delete mDataFont;
}

TStyleLabel* TConfirmationBox::DataLine(int index) const
{
    // Counts from 1, not 0. Any other index gives null, and so does a valid one when the lines
    // were not made.
    switch (index) {
    case 1:
        return pDataLine1;
    case 2:
        return pDataLine2;
    case 3:
        return pDataLine3;
    default:
        return nullptr;
    }
}

TStyleButton2* TConfirmationBox::AddButton(const std::string& actionId, const std::string& caption, int x, int y,
                                           int width, int height, const TButtonImages* images,
                                           const std::string& line2, const gcn::Color& textColor)
{
    // Packs the colour as 0xRRGGBB for StyleTextColor: red 255, green 128, blue 0 gives 0xFF8000.
    uint32_t rgb = (static_cast<uint32_t>(textColor.r) << 16) | (textColor.g << 8) | textColor.b;
    auto* button = new TStyleButton2(caption, gcn::Color(StyleTextColor(rgb)), "button_press.wav");
    button->addKeyListener(this);
    // The box listens to the button itself, so the actionId set below is what action compares
    // with.
    button->addActionListener(this);
    button->setWidth(width);
    button->setHeight(height);
    button->setPadding(10);
    if (images != nullptr) {
        button->setHighImage(images->High);
        button->setDownImage(images->Down);
        button->setNormalImage(images->Normal);
        button->setDisabledImage(images->Disabled);
    }
    button->setCaption2(line2);
    // The second caption names a hardware key, so it is shown only where a keyboard type is set.
    button->Line2Visible = widgets::KeyboardType() != 0;
    button->setActionEventId(actionId);
    button->setVisible(true);
    add(button, x, y);
    return button;
}

TStyleLabel* TConfirmationBox::AddLabel(const std::string& text, int x, int y, int width, int height,
                                        const gcn::Color& textColor)
{
    auto* label = new TStyleLabel(text, textColor);
    label->setWidth(width);
    label->setHeight(height + 1);
    label->setVisible(true);
    add(label, x, y);
    return label;
}

void TConfirmationBox::SetCaption(const std::string& text)
{
    if (pCaption != nullptr)
        pCaption->setCaption(text, 0);
}

void TConfirmationBox::SetData(const std::string& line1, const std::string& line2, const std::string& line3)
{
    // The three lines are made together, so testing the first covers them all.
    if (pDataLine1 == nullptr)
        return;
    pDataLine1->setCaption(line1, 0);
    pDataLine2->setCaption(line2, 0);
    pDataLine3->setCaption(line3, 0);
}

int TConfirmationBox::Show()
{
    // The button texts are looked up again at each showing, so a language changed since the last
    // one is picked up. The question and the data lines stay as last set.
    if (pBtnOK != nullptr) {
        pBtnOK->setCaption(widgets::Message(pLangMessages, 609, "OK"), 0);
        pBtnCancel->setCaption(widgets::Message(pLangMessages, 612, "Cancel"), 0);
    }
    setVisible(true);
    requestMoveToTop();
    return 0;
}

int TConfirmationBox::Hide()
{
    // Read before hiding: focus goes to the parent only when the box was really up. If Cancel
    // closes the box within the 300 ms after OK, the delayed Hide finds it hidden and takes no
    // focus from elsewhere.
    bool wasVisible = isVisible();
    setVisible(false);
    if (wasVisible && getParent() != nullptr)
        getParent()->requestFocus();
    return 0;
}

void TConfirmationBox::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btn1st12") {
        if (pApp == nullptr)
            return;
        // The name is read at the press, so a SetActionName made while the box is up still decides
        // which action goes out.
        pApp->GenerateAction(mActionName, nullptr, tavik_sdl2::ACTION_ANY);
        pApp->AddTimedTask(new tavik_sdl2::TtthMember<TConfirmationBox, int>(
                               this, &TConfirmationBox::Hide, 300, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                               "TConfirmationBox::Hide, 300"),
                           tavik_sdl2::TASK_NORMAL);
    } else if (id == "btn2nd12") {
        Hide();
    }
}
