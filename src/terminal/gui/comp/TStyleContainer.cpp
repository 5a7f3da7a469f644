/*
 * Draws an optional background behind the child widgets and passes hardware button presses to the
 * container's own action handler. The background is an image, held by reference count, or else a
 * plain colour. Source and destination rectangles start with a size of -1, which draw resolves on
 * each call from the image and container sizes of that moment.
 */
#include "TStyleContainer.h"

const gcn::Color TStyleContainer::NoBackground(0xFF00FF);

TStyleContainer::TStyleContainer(gcn::Container* parent, int x, int y, int w, int h, gcn::Font* font)
    : gcn::Container(),
      bBackgroundImageResize(false),
      BackgroundImageSrc(0, 0, -1, -1),
      BackgroundImageDest(0, 0, -1, -1),
      BackgroundImage(nullptr),
      Tag(0)
{
    setFont(font);
    setBackgroundColor(NoBackground);
    // The container listens to itself: keyPressed receives its keys and action its events.
    addKeyListener(this);
    addActionListener(this);
    setVisible(true);
    setWidth(w);
    setHeight(h);
    setBaseColor(gcn::Color(0x000000));
    if (parent != nullptr)
        parent->add(this, x, y);
    else {
        setX(x);
        setY(y);
    }
    setFocusable(false);
}

TStyleContainer::~TStyleContainer()
{
    // Gives back the reference taken in SetBackgroundImage.
    gcn::Image::decRef(BackgroundImage);
    BackgroundImage = nullptr;
}

void TStyleContainer::SetBackgroundImage(gcn::Image* image)
{
    // The new reference first, so setting the same image again never frees it.
    gcn::Image::incRef(image);
    gcn::Image::decRef(BackgroundImage);
    BackgroundImage = image;
}

void TStyleContainer::SetBackgroundImage(gcn::Image* image, const gcn::Rectangle& source)
{
    SetBackgroundImage(image);
    BackgroundImageSrc = source;
}

void TStyleContainer::SetBackgroundImage(gcn::Image* image, int offsetX, int offsetY)
{
    SetBackgroundImage(image);
    SetBackgroundImageOffset(offsetX, offsetY);
}

void TStyleContainer::SetBackgroundImageOffset(int x, int y)
{
    // Only the position changes; a width or height of -1 still means an automatic size.
    BackgroundImageDest.x = x;
    BackgroundImageDest.y = y;
}

void TStyleContainer::SetChildrenEnabled(bool enabled)
{
    for (gcn::Widget* child : mWidgets)
        child->gcn::Widget::setEnabled(enabled);
}

void TStyleContainer::SetChildrenFocusable(bool focusable)
{
    for (gcn::Widget* child : mWidgets)
        child->gcn::Widget::setFocusable(focusable);
}

void TStyleContainer::SetChildrenTabInEnabled(bool enabled)
{
    for (gcn::Widget* child : mWidgets)
        child->gcn::Widget::setTabInEnabled(enabled);
}

void TStyleContainer::SetChildrenVisible(bool visible)
{
    // The qualified call skips a child's own setVisible, so a TStyleImageList among the children
    // switches at once without fading.
    for (gcn::Widget* child : mWidgets)
        child->gcn::Widget::setVisible(visible);
}

int TStyleContainer::foldLook(uint64_t& hash) const
{
    const int report = gcn::Container::foldLook(hash);
    foldValue(hash, bBackgroundImageResize);
    foldRectangle(hash, BackgroundImageSrc);
    foldRectangle(hash, BackgroundImageDest);
    foldValue(hash, BackgroundImage);
    return report;
}

void TStyleContainer::draw(gcn::Graphics* graphics)
{
    // Opacity governs the background only; the children are drawn either way.
    if (isOpaque()) {
        if (BackgroundImage != nullptr) {
            // Work on copies, so the -1 markers survive for the next frame. An image 200 wide with
            // a source x of 50 gives a source width of 150.
            gcn::Rectangle src = BackgroundImageSrc;
            if (src.width < 0)
                src.width = BackgroundImage->getWidth() - src.x;
            if (src.height < 0)
                src.height = BackgroundImage->getHeight() - src.y;
            // An automatic destination reaches to the container's far edge when resizing is on,
            // and otherwise keeps the source size, so the picture is not stretched.
            gcn::Rectangle dst = BackgroundImageDest;
            if (dst.width < 0)
                dst.width = bBackgroundImageResize ? getWidth() - dst.x : src.width;
            if (dst.height < 0)
                dst.height = bBackgroundImageResize ? getHeight() - dst.y : src.height;
            graphics->drawImage2(BackgroundImage, src, dst, 0);
        } else if (getBackgroundColor() != NoBackground) {
            graphics->setColor(getBackgroundColor());
            graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
        }
    }
    graphics->setFont(getFont());
    drawChildren(graphics);
}

void TStyleContainer::keyPressed(gcn::KeyEvent& keyEvent)
{
    // Keys that stand for no hardware button give null and are ignored here.
    const char* id = HardwareButtonIdForKey(keyEvent.getKey().getValue());
    if (id == nullptr)
        return;
    gcn::ActionEvent event(this, id);
    action(event);
}
