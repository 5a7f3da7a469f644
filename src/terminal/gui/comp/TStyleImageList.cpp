/*
 * Holds a list of reference-counted pictures and a logo, draws the one chosen by the current
 * index, and fades when visibility changes. Two timed tasks, created once and then enabled or
 * disabled, compute the opacity from their run counters, and draw applies it. Show and Hide stop
 * both tasks before starting one, because both write the same opacity. Where a task could not be
 * created, they go straight to the final state.
 */
#include "TStyleImageList.h"

#include <algorithm>

#include "TApplication.h"
#include "TTaskAdapters.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

namespace {

// Builds a fade task that is registered but idle, or returns null if there is no application or it
// does not accept the task. Callers must allow for null.
tavik_sdl2::TTimedTaskHandler* MakeFadeTask(TStyleImageList* list, void (TStyleImageList::*member)(),
                                            const char* name)
{
    auto* task = new tavik_sdl2::TtthMember<TStyleImageList, void>(list, member, 20,
                                                                   tavik_sdl2::TTimedTaskHandler::ENDLESS, name);
    task->SetRealTime(true);
    task->SetExecutionsLimit(8);
    // Disabled before it is registered, so no fade runs until Show or Hide asks for one.
    task->Disable();
    if (pApp == nullptr || pApp->AddTimedTask(task, tavik_sdl2::TASK_DRAW) == nullptr) {
        // A task that was not taken over still belongs to this function.
        delete task;
        return nullptr;
    }
    return task;
}

} // namespace

TStyleImageList::TStyleImageList(gcn::Container* parent, int x, int y, int width, int height)
    : TStyleContainer(parent, x, y, width, height, nullptr)
{
    setFocusable(false);
    setTabInEnabled(false);
    pAnimationTaskFadeIn = MakeFadeTask(this, &TStyleImageList::fadeIn, "TStyleImageList::fadeIn, 20");
    pAnimationTaskFadeOut = MakeFadeTask(this, &TStyleImageList::fadeOut, "TStyleImageList::fadeOut, 20");
}

TStyleImageList::~TStyleImageList()
{
    // The fade tasks call this list: they go with it.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    ClearImages();
    SetLogo(nullptr);
}

void TStyleImageList::SetLogo(gcn::Image* logo)
{
    // The new reference comes first, so setting the same logo again cannot free it in between.
    gcn::Image::incRef(logo);
    gcn::Image::decRef(ImageLogo);
    ImageLogo = logo;
}

int TStyleImageList::AddImage(gcn::Image* image)
{
    if (image == nullptr)
        return -1;
    return AddImage(image, gcn::Rectangle(0, 0, image->getWidth(), image->getHeight()));
}

int TStyleImageList::AddImage(gcn::Image* image, const gcn::Rectangle& source)
{
    if (image == nullptr)
        return -1;
    gcn::Image::incRef(image);
    Images.push_back({image, source});
    // This is the new count, not the index: the first picture returns 1 and is chosen with
    // ChangeImage(0). A null picture returns -1 and is not added.
    return static_cast<int>(Images.size());
}

int TStyleImageList::AddSlot(gcn::Image* image)
{
    if (image != nullptr)
        return AddImage(image);
    // The empty rectangle goes with the null image; draw skips such an entry.
    Images.push_back({nullptr, gcn::Rectangle()});
    return static_cast<int>(Images.size());
}

void TStyleImageList::ClearImages()
{
    for (ImageDisplayInfo& info : Images)
        gcn::Image::decRef(info.image);
    // CurrentImageIndex keeps its value. If it now points past the end, the range checks in draw
    // and foldLook make it show nothing.
    Images.clear();
}

void TStyleImageList::ChangeImage(int index)
{
    // Accepted are -2 for empty, -1 for the logo and 0 up to the count less one.
    if (index == IMAGE_LOGO || index == IMAGE_EMPTY || (index >= 0 && index < static_cast<int>(Images.size())))
        CurrentImageIndex = index;
}

void TStyleImageList::StopFades()
{
    for (tavik_sdl2::TTimedTaskHandler* task : {pAnimationTaskFadeIn, pAnimationTaskFadeOut})
        if (task != nullptr)
            task->Disable();
}

int TStyleImageList::Show()
{
    StopFades();
    Alpha = 0;
    if (pAnimationTaskFadeIn != nullptr) {
        pAnimationTaskFadeIn->SetExecutionsLimit(8);
        pAnimationTaskFadeIn->EnableAndExecuteImmediate();
    } else {
        Alpha = 255;
    }
    // The widget is made visible at once, since the toolkit must draw it while the opacity is
    // still rising.
    gcn::Widget::setVisible(true);
    return 0;
}

int TStyleImageList::Hide()
{
    StopFades();
    Alpha = 255;
    // During the fade the toolkit widget stays visible; fadeOut hides it on its last step. Hiding
    // it here would cut the fade off.
    if (pAnimationTaskFadeOut != nullptr) {
        pAnimationTaskFadeOut->SetExecutionsLimit(8);
        pAnimationTaskFadeOut->EnableAndExecuteImmediate();
    } else {
        Alpha = 0;
        gcn::Widget::setVisible(false);
    }
    return 0;
}

void TStyleImageList::setVisible(bool visible)
{
    // mVisible is the requested state, which runs ahead of the toolkit's flag during a fade-out.
    // Only a change starts a fade, so repeating the same value does not restart one.
    if (!mVisible && visible)
        Show();
    else if (mVisible && !visible)
        Hide();
    mVisible = visible;
}

void TStyleImageList::fadeIn()
{
    // Counter 6 gives 240; counter 7 gives 280, which ends the fade and is cut to 255. The limit
    // of 8 runs, counted from 0, is just enough to get there.
    Alpha = 40 * static_cast<int>(pAnimationTaskFadeIn->GetExecutionCounter());
    if (Alpha >= 255) {
        pAnimationTaskFadeIn->Disable();
        Alpha = 255;
    }
}

void TStyleImageList::fadeOut()
{
    // The mirror of fadeIn: counter 6 leaves 15, and counter 7 gives -25, which is cut to 0 and
    // hides the widget.
    Alpha = 255 - 40 * static_cast<int>(pAnimationTaskFadeOut->GetExecutionCounter());
    if (Alpha <= 0) {
        pAnimationTaskFadeOut->Disable();
        Alpha = 0;
        gcn::Widget::setVisible(false);
    }
}

bool TStyleImageList::Fading() const
{
    return (pAnimationTaskFadeIn != nullptr && pAnimationTaskFadeIn->IsEnabled()) ||
           (pAnimationTaskFadeOut != nullptr && pAnimationTaskFadeOut->IsEnabled());
}

int TStyleImageList::foldLook(uint64_t& hash) const
{
    int report = TStyleContainer::foldLook(hash);
    // The opacity is part of the look, so each fade step changes the hash.
    const int state[4] = {CurrentImageIndex, ImageDrawX, ImageDrawY, Alpha};
    foldValue(hash, state);
    foldValue(hash, mScale);
    foldValue(hash, ImageLogo);
    if (CurrentImageIndex >= 0 && CurrentImageIndex < static_cast<int>(Images.size())) {
        foldValue(hash, Images[CurrentImageIndex].image);
        foldRectangle(hash, Images[CurrentImageIndex].srcRect);
    }
    // While a fade runs the list reports itself as moving, whatever the container reported.
    if (Fading())
        report = LOOK_MOVING;
    return report;
}

// Replaces the container's draw: background and children are not painted.
void TStyleImageList::draw(gcn::Graphics* graphics)
{
    // Read once, so that setting the opacity and putting it back below stay paired even if the
    // fade ends meanwhile.
    const bool fading = Fading();
    if (fading)
        graphics->setAlpha(Alpha);
    try {
        if (CurrentImageIndex == IMAGE_LOGO) {
            if (ImageLogo != nullptr) {
                if (!mScale) {
                    graphics->drawImage(ImageLogo, ImageDrawX, ImageDrawY);
                } else {
                    // Shrinks to fit but never enlarges, because of the 1.0. A 400x100 logo in a
                    // 200x100 list gets scale 0.5, is drawn 200x50 and sits 25 down, plus the draw
                    // offsets.
                    double scale = std::min({static_cast<double>(getWidth()) / ImageLogo->getWidth(),
                                             static_cast<double>(getHeight()) / ImageLogo->getHeight(), 1.0});
                    int w = widgets::Round(ImageLogo->getWidth() * scale);
                    int h = widgets::Round(ImageLogo->getHeight() * scale);
                    graphics->drawImage2(ImageLogo, gcn::Rectangle(0, 0, ImageLogo->getWidth(), ImageLogo->getHeight()),
                                         gcn::Rectangle(ImageDrawX + (getWidth() - w) / 2,
                                                        ImageDrawY + (getHeight() - h) / 2, w, h),
                                         0);
                }
            }
        } else if (CurrentImageIndex >= 0 && CurrentImageIndex < static_cast<int>(Images.size())) {
            const ImageDisplayInfo& info = Images[CurrentImageIndex];
            const gcn::Rectangle& src = info.srcRect;
            // The size test also keeps the divisions below from dividing by zero.
            if (info.image != nullptr && src.width > 0 && src.height > 0) {
                if (!mScale) {
                    graphics->drawImage2(info.image, src, gcn::Rectangle(ImageDrawX, ImageDrawY, src.width, src.height),
                                         0);
                } else {
                    // Unlike the logo, a list picture is fitted into the space right of and below
                    // the draw offset. In a 100x100 list with ImageDrawX 20, a 160x80 source gets
                    // scale 80/160 = 0.5 and is drawn 80x40 at (20, 30).
                    float scale = std::min({static_cast<float>(getWidth() - ImageDrawX) / src.width,
                                            static_cast<float>(getHeight() - ImageDrawY) / src.height, 1.0f});
                    int w = widgets::Round(src.width * scale);
                    int h = widgets::Round(src.height * scale);
                    graphics->drawImage2(info.image, src,
                                         gcn::Rectangle(ImageDrawX + (getWidth() - ImageDrawX - w) / 2,
                                                        ImageDrawY + (getHeight() - ImageDrawY - h) / 2, w, h),
                                         0);
                }
            }
        }
    } catch (...) {
        // A picture that cannot be measured or drawn is left out.
    }
    if (fading)
        graphics->setAlpha(255);
}
