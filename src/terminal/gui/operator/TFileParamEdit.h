#pragma once
// A text field of the setup pages whose value lives in a text file of the
// master PC (the value of one key, or a whole one-value file). It reads and
// writes through the master link's fixed file-setting script, shows by its
// background whether the text differs from what was read, and can mask its
// text (every character, the last typed one too).
#include <cstdint>
#include <string>

#include "guisan/deathlistener.hpp"
#include "guisan/focuslistener.hpp"
#include "guisan/widgets/container.hpp"
#include "guisan/widgets/label.hpp"
#include "guisan/widgets/textfield.hpp"

class TFileParamEdit : public gcn::TextField, public gcn::FocusListener, public gcn::DeathListener {
public:
    static constexpr size_t MAX_COMMAND = 1024;
    static constexpr int MASTER_TIMEOUT_MS = 1000;

    TFileParamEdit(gcn::Container* parent, int x, int y, int width, int height, const std::string& fileName,
                   const std::string& paramName, int parameterType, const std::string& caption);
    ~TFileParamEdit() override;

    // 0 when read; -1 when the master could not be asked or did not answer
    // (the text is then left as it was: a link failure is never shown as the value).
    int Reload();
    // 1 when there was nothing to save, 0 when saved, -1 when the master
    // refused or did not answer (the text stays modified).
    int Save();
    bool isModified() const { return getText() != OldValue; }
    virtual void BeforeSave(TFileParamEdit*) {}
    void SetPrependString(const std::string& text) { PrependString = text; }
    void SetAppendString(const std::string& text) { AppendString = text; }
    virtual void setVisible(bool visible);

    void focusGained(const gcn::Event& event) override;
    void focusLost(const gcn::Event& event) override;
    void keyPressed(gcn::KeyEvent& keyEvent) override;
    void draw(gcn::Graphics* graphics) override;
    // The caption freed by its container: forgotten here.
    void death(const gcn::Event& event) override;

    // The text drawn in place of each character when not empty.
    std::string PasswordChar;
    gcn::Label* Caption = nullptr;
    // What the field drew at its last draw (masked or not).
    const std::string& LastDrawnText() const { return mLastDrawnText; }

private:
    int ParameterType;
    std::string FileName;
    std::string ParamName;
    std::string OldValue;
    std::string AppendString;
    std::string PrependString;
    bool ShowLast = false;
    uint32_t LastChange = 0xFFFFFFFF;
    std::string mLastDrawnText;
};
