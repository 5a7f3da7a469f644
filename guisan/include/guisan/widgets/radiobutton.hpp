#pragma once
// A diamond option box with a caption; buttons of one group name have at
// most one selected.
#include <map>
#include <string>
#include <typeinfo>

#include "guisan/keylistener.hpp"
#include "guisan/mouselistener.hpp"
#include "guisan/widget.hpp"

namespace gcn {

class RadioButton : public Widget, public MouseListener, public KeyListener {
public:
    RadioButton();
    RadioButton(const std::string& caption, const std::string& group, bool selected = false);
    ~RadioButton() override;

    void draw(Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override
    {
        const int report = Widget::foldLook(hash);
        foldValue(hash, mSelected);
        foldText(hash, mCaption);
        return report;
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(RadioButton); }
    void drawBorder(Graphics* graphics) override;

    virtual void keyPressed(KeyEvent& keyEvent) override;
    virtual void mouseClicked(MouseEvent& mouseEvent) override;
    virtual void mouseDragged(MouseEvent& mouseEvent) override;

    bool isSelected() const { return mSelected; }
    // Selecting deselects the others of the group.
    void setSelected(bool selected);
    const std::string& getCaption() const { return mCaption; }
    void setCaption(const std::string& caption) { mCaption = caption; }
    void setGroup(const std::string& group);
    const std::string& getGroup() const { return mGroup; }
    void adjustSize();

protected:
    virtual void drawBox(Graphics* graphics);

    bool mSelected = false;
    std::string mCaption;
    std::string mGroup;

    typedef std::multimap<std::string, RadioButton*> GroupMap;
    static GroupMap mGroupMap;
};

} // namespace gcn
