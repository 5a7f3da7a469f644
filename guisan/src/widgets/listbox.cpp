#include "guisan/widgets/listbox.hpp"

#include <vector>

#include "guisan/font.hpp"
#include "guisan/graphics.hpp"
#include "guisan/key.hpp"
#include "guisan/selectionevent.hpp"
#include "guisan/widgets/button.hpp"

namespace gcn {

ListBox::ListBox()
{
    setWidth(100);
    setFocusable(true);
    addMouseListener(this);
    addKeyListener(this);
}

ListBox::ListBox(ListModel* listModel) : ListBox()
{
    setListModel(listModel);
}

void ListBox::setListModel(ListModel* listModel)
{
    mSelected = -1;
    mListModel = listModel;
    adjustSize();
}

void ListBox::adjustSize()
{
    if (mListModel != nullptr)
        setHeight(getFont()->getHeight() * mListModel->getNumberOfElements());
}

void ListBox::logic()
{
    adjustSize();
}

void ListBox::setSelected(int selected)
{
    if (mListModel == nullptr) {
        mSelected = -1;
        return;
    }
    if (selected < 0)
        mSelected = -1;
    else if (selected >= mListModel->getNumberOfElements())
        mSelected = mListModel->getNumberOfElements() - 1;
    else
        mSelected = selected;

    Widget* parent = getParent();
    if (parent == nullptr)
        return;
    const int rowHeight = getFont()->getHeight();
    Rectangle area(0, rowHeight * (mSelected < 0 ? 0 : mSelected), 0, rowHeight);
    parent->showWidgetPart(this, area);
    distributeValueChangedEvent();
}

void ListBox::distributeValueChangedEvent()
{
    const std::vector<SelectionListener*> copy(mSelectionListeners.begin(), mSelectionListeners.end());
    for (SelectionListener* listener : copy) {
        SelectionEvent event(this);
        listener->valueChanged(event);
        if (!Widget::widgetExists(this))
            return;
    }
}

void ListBox::addSelectionListener(SelectionListener* selectionListener)
{
    mSelectionListeners.push_back(selectionListener);
}

void ListBox::removeSelectionListener(SelectionListener* selectionListener)
{
    mSelectionListeners.remove(selectionListener);
}

void ListBox::keyPressed(KeyEvent& keyEvent)
{
    const int key = keyEvent.getKey().getValue();
    if (key == Key::ENTER || key == Key::SPACE) {
        keyEvent.consume();
        generateAction();
        return;
    }
    if (mListModel == nullptr && key != Key::UP && key != Key::DOWN && key != Key::HOME && key != Key::END)
        return;
    if (key == Key::UP) {
        setSelected(mSelected - 1);
        if (mListModel == nullptr) {
            keyEvent.consume();
            return;
        }
        if (mSelected == -1) {
            if (mWrappingEnabled)
                setSelected(getListModel()->getNumberOfElements() - 1);
            else
                setSelected(0);
        }
    } else if (key == Key::DOWN) {
        if (mWrappingEnabled && mListModel != nullptr && mSelected == mListModel->getNumberOfElements() - 1)
            setSelected(0);
        else
            setSelected(mSelected + 1);
    } else if (key == Key::HOME) {
        setSelected(0);
    } else if (key == Key::END) {
        if (mListModel != nullptr)
            setSelected(mListModel->getNumberOfElements() - 1);
    } else {
        return;
    }
    keyEvent.consume();
}

void ListBox::keyReleased(KeyEvent&) {}

void ListBox::mousePressed(MouseEvent& mouseEvent)
{
    if (mouseEvent.getButton() != MouseEvent::LEFT)
        return;
    setSelected(mouseEvent.getY() / getFont()->getHeight());
    generateAction();
}

void ListBox::mouseWheelMovedUp(MouseEvent& mouseEvent)
{
    if (!isFocused())
        return;
    if (mSelected > 0)
        setSelected(mSelected - 1);
    mouseEvent.consume();
}

void ListBox::mouseWheelMovedDown(MouseEvent& mouseEvent)
{
    if (!isFocused())
        return;
    setSelected(mSelected + 1);
    mouseEvent.consume();
}

void ListBox::mouseDragged(MouseEvent& mouseEvent)
{
    mouseEvent.consume();
}

int ListBox::foldLook(uint64_t& hash) const
{
    const int report = Widget::foldLook(hash);
    foldValue(hash, mSelected);
    foldValue(hash, mListModel);
    if (mListModel != nullptr) {
        const int count = mListModel->getNumberOfElements();
        foldValue(hash, count);
        for (int i = 0; i < count; ++i)
            foldText(hash, mListModel->getElementAt(i));
    }
    return report;
}

void ListBox::draw(Graphics* graphics)
{
    graphics->setColor(getBackgroundColor());
    graphics->fillRectangle(Rectangle(0, 0, getWidth(), getHeight()));
    if (mListModel == nullptr)
        return;
    graphics->setColor(getForegroundColor());
    graphics->setFont(getFont());
    const int rowHeight = getFont()->getHeight();
    int y = 0;
    for (int i = 0; i < mListModel->getNumberOfElements(); ++i) {
        if (i == mSelected) {
            graphics->setColor(getSelectionColor());
            graphics->fillRectangle(Rectangle(0, y, getWidth(), rowHeight));
            graphics->setColor(getForegroundColor());
        }
        graphics->drawText(mListModel->getElementAt(i), 1, y);
        y += rowHeight;
    }
}

void ListBox::drawBorder(Graphics* graphics)
{
    drawWidgetBorder(this, graphics);
}

} // namespace gcn
