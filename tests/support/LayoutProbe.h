#pragma once
// Whether each button takes a touch where its face is painted: a real SDL
// pointer motion at the face's centre goes through the station's event
// chain into the toolkit, which hands it to the widget it finds there; a
// listener on every widget notes which one that is. A motion moves no
// button (nothing is pressed), so the screen stays as it was.
// Attach and Detach run on the logic thread (which handles the toolkit's
// input); the motions are pushed from any thread.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "guisan.hpp"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/WaitFor.h"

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
        // The widgets stay while the probe runs: motions delete none.
        for (auto& hook : mHooks)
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

// The buttons of the reading a person sees and may touch that do not take
// a touch at their painted centre, as "dead" faults. `onLogic` runs its
// work on the logic thread; `taken` holds once every motion sent is handled.
inline std::vector<Fault> DeadButtons(const Reading& reading, gcn::Widget* top,
                                      const std::function<void(const std::function<void()>&)>& onLogic,
                                      const std::function<bool()>& taken)
{
    std::vector<const Face*> faces;
    for (const Face& f : reading.faces)
        if (f.enabled && f.drawsItself && !f.delegates && Seen(reading, f))
            faces.push_back(&f);
    std::vector<Fault> dead;
    if (faces.empty())
        return dead;
    TouchProbe probe;
    onLogic([&] { probe.Attach(top); });
    std::vector<SDL_Point> points;
    for (const Face* f : faces) {
        points.push_back(SDL_Point{f->shown.x + f->shown.w / 2, f->shown.y + f->shown.h / 2});
        TouchProbe::Move(points.back());
    }
    WaitFor([&] { return taken() || (usleep(10000), false); });
    onLogic([&] {
        for (size_t i = 0; i < faces.size(); ++i) {
            const gcn::Widget* at = probe.TakenAt(points[i]);
            bool acts = false;
            for (const gcn::Widget* w = at; w != nullptr && !acts; w = w->getParent())
                acts = w == faces[i]->widget;
            if (!acts)
                dead.push_back(Fault{"dead", "", faces[i]->name, faces[i]->shown,
                                     "a touch at its centre " +
                                         (probe.Seen(points[i]) ? "goes to " + WidgetName(at)
                                                                : std::string("reaches nothing"))});
        }
        probe.Detach();
    });
    // The pointer off the screen again: no widget keeps it.
    TouchProbe::Move(SDL_Point{-1, -1});
    WaitFor([&] { return taken() || (usleep(10000), false); });
    return dead;
}

} // namespace layout
