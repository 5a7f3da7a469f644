#pragma once
// Whether each button takes a touch where its face is painted: a real SDL
// pointer motion at the face's centre goes through the station's event
// chain into the toolkit, which hands it to the widget it finds there; a
// listener on every widget notes which one that is. A motion moves no
// button (nothing is pressed), so the screen stays as it was.
// Attach and Detach run on the logic thread (which handles the toolkit's
// input); the motions are pushed from any thread.
#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "guisan.hpp"

namespace layout {

class TouchProbe {
public:
    ~TouchProbe() { Detach(); }

    // A listener on every shown widget under the top.
    void Attach(gcn::Widget* top)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        Visit(top);
    }
    void Detach()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (auto& hook : mHooks)
            if (gcn::Widget::widgetExists(hook->host))
                hook->host->removeMouseListener(hook.get());
        mHooks.clear();
    }

    // A motion to the point, through SDL's queue.
    static bool Move(const SDL_Point& at)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = at.x;
        e.motion.y = at.y;
        return SDL_PushEvent(&e) == 1;
    }

    // Whether a motion to the point reached a widget, and which one the
    // toolkit gave it to.
    bool Seen(const SDL_Point& at)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTaken.count({at.x, at.y}) != 0;
    }
    const gcn::Widget* TakenAt(const SDL_Point& at)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto it = mTaken.find({at.x, at.y});
        return it != mTaken.end() ? it->second : nullptr;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mTaken.clear();
    }

private:
    // Each widget's own listener: the event's place is its widget's.
    struct Hook : gcn::MouseListener {
        Hook(TouchProbe* p, gcn::Widget* w) : probe(p), host(w) {}
        void mouseMoved(gcn::MouseEvent& event) override
        {
            int x = 0, y = 0;
            host->getAbsolutePosition(x, y);
            std::lock_guard<std::mutex> lock(probe->mMutex);
            probe->mTaken[{x + event.getX(), y + event.getY()}] = event.getSource();
        }
        TouchProbe* probe;
        gcn::Widget* host;
    };

    void Visit(gcn::Widget* widget)
    {
        if (widget == nullptr || !widget->isVisible())
            return;
        mHooks.push_back(std::make_unique<Hook>(this, widget));
        widget->addMouseListener(mHooks.back().get());
        if (auto* container = dynamic_cast<gcn::BasicContainer*>(widget))
            for (gcn::Widget* child : container->getChildren())
                Visit(child);
    }

    std::mutex mMutex;
    std::vector<std::unique_ptr<Hook>> mHooks;
    std::map<std::pair<int, int>, const gcn::Widget*> mTaken;
};

} // namespace layout
