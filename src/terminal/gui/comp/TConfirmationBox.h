#pragma once
// Asks the player to confirm something: a question, up to three detail
// lines and the buttons OK and Cancel, which answer to touch and to the
// hardware keys of the first and second dozen. OK raises the owner's action
// and closes the box 300 ms later; Cancel closes it at once.
#include <string>

#include "TStyleContainer.h"

class TLangMessages;
namespace tavik_sdl2 {
class TAppModule;
}
class TStyleButton2;
class TStyleLabel;

struct TButtonImages {
    gcn::Image* Normal = nullptr;
    gcn::Image* High = nullptr;
    gcn::Image* Down = nullptr;
    gcn::Image* Disabled = nullptr;
};

class TConfirmationBox : public TStyleContainer {
public:
    TConfirmationBox(gcn::Container* parent, int x, int y, int width, int height, const std::string& question,
                     const std::string& actionName);
    ~TConfirmationBox() override;

    void action(const gcn::ActionEvent& actionEvent) override;
    // Drawn as a styled container of its labels and buttons.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TConfirmationBox); }

    TStyleButton2* AddButton(const std::string& actionId, const std::string& caption, int x, int y, int width,
                             int height, const TButtonImages* images, const std::string& line2,
                             const gcn::Color& textColor);
    TStyleLabel* AddLabel(const std::string& text, int x, int y, int width, int height, const gcn::Color& textColor);
    void SetActionName(const std::string& name) { mActionName = name; }
    void SetCaption(const std::string& text);
    void SetData(const std::string& line1, const std::string& line2, const std::string& line3);
    int Show();
    int Hide();

    TStyleLabel* Caption() const { return pCaption; }
    TStyleLabel* DataLine(int index) const;
    TStyleButton2* ButtonOK() const { return pBtnOK; }
    TStyleButton2* ButtonCancel() const { return pBtnCancel; }

protected:
    TLangMessages* pLangMessages = nullptr;
    tavik_sdl2::TAppModule* pHID = nullptr;
    TStyleLabel* pCaption = nullptr;
    TStyleLabel* pDataLine1 = nullptr;
    TStyleLabel* pDataLine2 = nullptr;
    TStyleLabel* pDataLine3 = nullptr;
    TStyleButton2* pBtnOK = nullptr;
    TStyleButton2* pBtnCancel = nullptr;
    std::string mActionName;
    gcn::Font* mCaptionFont = nullptr;
    gcn::Font* mDataFont = nullptr;
};
