#pragma once
// The rows of a list model, one selected; keys, touches and the wheel move
// the selection.
#include <list>
#include <typeinfo>

#include "guisan/keylistener.hpp"
#include "guisan/listmodel.hpp"
#include "guisan/mouselistener.hpp"
#include "guisan/selectionlistener.hpp"
#include "guisan/widget.hpp"

namespace gcn {

class ListBox : public Widget, public MouseListener, public KeyListener {
public:
    ListBox();
    explicit ListBox(ListModel* listModel);

    void draw(Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(ListBox); }
    void drawBorder(Graphics* graphics) override;
    void logic() override;

    virtual void keyPressed(KeyEvent& keyEvent) override;
    virtual void keyReleased(KeyEvent& keyEvent) override;
    virtual void mousePressed(MouseEvent& mouseEvent) override;
    virtual void mouseWheelMovedUp(MouseEvent& mouseEvent) override;
    virtual void mouseWheelMovedDown(MouseEvent& mouseEvent) override;
    virtual void mouseDragged(MouseEvent& mouseEvent) override;

    int getSelected() const { return mSelected; }
    // Clamped to the rows; tells the listeners when inside a container.
    void setSelected(int selected);
    // The model is not owned; the selection is reset.
    void setListModel(ListModel* listModel);
    ListModel* getListModel() { return mListModel; }
    void adjustSize();
    bool isWrappingEnabled() const { return mWrappingEnabled; }
    void setWrappingEnabled(bool wrappingEnabled) { mWrappingEnabled = wrappingEnabled; }
    void addSelectionListener(SelectionListener* selectionListener);
    void removeSelectionListener(SelectionListener* selectionListener);

protected:
    void distributeValueChangedEvent();

    ListModel* mListModel = nullptr;
    int mSelected = -1;
    bool mWrappingEnabled = false;
    std::list<SelectionListener*> mSelectionListeners;
};

} // namespace gcn
