#pragma once
// A push button: raises its action on a left click (a touch) or on Enter or
// Space while focused. A container, so that subclasses can hold children
// (its own draw does not draw them).
#include <string>
#include <typeinfo>

#include "guisan/focuslistener.hpp"
#include "guisan/keylistener.hpp"
#include "guisan/mouselistener.hpp"
#include "guisan/widgets/container.hpp"

namespace gcn {

class Button : public Container, public MouseListener, public KeyListener, public FocusListener {
public:
    Button();
    explicit Button(const std::string& caption);

    void draw(Graphics* graphics) override;
    void drawBorder(Graphics* graphics) override;

    virtual void focusLost(const Event& event) override;
    virtual void mousePressed(MouseEvent& mouseEvent) override;
    virtual void mouseReleased(MouseEvent& mouseEvent) override;
    virtual void mouseEntered(MouseEvent& mouseEvent) override;
    virtual void mouseExited(MouseEvent& mouseEvent) override;
    virtual void mouseDragged(MouseEvent& mouseEvent) override;
    virtual void keyPressed(KeyEvent& keyEvent) override;
    virtual void keyReleased(KeyEvent& keyEvent) override;

    int foldLook(uint64_t& hash) const override
    {
        const int report = Container::foldLook(hash);
        foldText(hash, mCaption);
        const bool state[3] = {mHasMouse, mKeyPressed, mMousePressed};
        foldValue(hash, state);
        foldValue(hash, mAlignment);
        foldValue(hash, mSpacing);
        return report;
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(Button); }

    void setCaption(const std::string& caption) { mCaption = caption; }
    const std::string& getCaption() const { return mCaption; }
    void setAlignment(unsigned int alignment) { mAlignment = alignment; }
    unsigned int getAlignment() const { return mAlignment; }
    void setSpacing(unsigned int spacing) { mSpacing = spacing; }
    unsigned int getSpacing() const { return mSpacing; }
    void adjustSize();
    // Shown pressed: while the finger is on it after a press, or while a key
    // holds it.
    bool isPressed() const;

protected:
    std::string mCaption;
    bool mHasMouse = false;
    bool mKeyPressed = false;
    bool mMousePressed = false;
    unsigned int mAlignment;
    unsigned int mSpacing = 4;
};

// The sunken bevel border shared by the basic widgets.
void drawWidgetBorder(Widget* widget, Graphics* graphics);

} // namespace gcn
