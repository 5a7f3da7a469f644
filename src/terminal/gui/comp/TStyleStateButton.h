#pragma once
// A button that steps through a row of pictures, one per state, each time
// it is pressed (a sound button cycling through volume pictures). The owner
// reads the state in its own action handler and may set it from outside,
// also to a value that shows no picture. Pictures are "TextImages/<language>/
// <message id>_<n>.png" of the image folder, n from 1.
#include <string>
#include <typeinfo>
#include <vector>

#include "guisan.hpp"
#include "SDLTrueTypeFont.h"

class TLangMessages;

class TStyleStateButton : public gcn::Button, public gcn::ActionListener {
public:
    TStyleStateButton(const std::string& caption, int messageId, const std::string& clickSound);
    ~TStyleStateButton() override;

    void draw(gcn::Graphics* graphics) override;
    void drawBorder(gcn::Graphics*) override {}
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleStateButton); }
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    void action(const gcn::ActionEvent& actionEvent) override;

    void setImageCaption(const std::string& text, int messageId);
    void addImage(gcn::Image* image);
    int getCurrentState() const { return CurrentState; }
    // No check: a state outside 1 .. pictures shows nothing.
    void setCurrentState(int state) { CurrentState = state; }
    // For good: the button becomes a display only.
    void disableActions() { mActionsEnabled = false; }
    void setPadding(int padding) { mPadding = padding; }
    void enableScale(bool scale) { mScale = scale; }
    size_t StateCount() const { return ImageStates.size(); }
    // The states a press steps through while the caption is text (a language
    // without the state pictures): the key acts the same in every language.
    void setTextStates(int states) { mTextStates = states; }

    std::string ClickSound;
    int LanguageID = -1;
    int drawImgXOfset = 0;
    int drawImgYOfset = 0;

    static TLangMessages* pLangMessages;

protected:
    void ReleaseImages();

    std::vector<gcn::Image*> ImageStates;
    int CurrentState = 1;
    bool mActionsEnabled = true;
    int mTextStates = 0;
    bool mScale = false;
    int mPadding = 0;
};
