#pragma once
// The ordered list of drawable components that a GUI module or a parent
// component holds: the first is drawn first, the last lies on top. It is a
// plain list of pointers plus the list operations both owners share, with
// their messages. Not locked: used on the draw thread, or on the logic thread
// while it holds the draw mutex.
#include <list>
#include <string>

namespace tavik_sdl2 {

class TGuiComponent;

class TGuiComponentList : public std::list<TGuiComponent*> {
public:
    // Appends the component and loads it, with `parent` as its parent (null
    // for a module's list). Null for a null component or a name already in
    // the list (empty names are never refused). A failed load is reported
    // and the component stays.
    TGuiComponent* Add(TGuiComponent* component, TGuiComponent* parent, const std::string& ownerName);
    // Takes the component out of the list, deleting it when asked; false
    // when it is null or not in the list.
    bool Remove(TGuiComponent* component, bool deleteInstance, const std::string& ownerName);
    bool Remove(const std::string& name, bool deleteInstance, const std::string& ownerName);
    // The first component with exactly that name; null for an empty name.
    TGuiComponent* FindByName(const std::string& name) const;
    bool Contains(const TGuiComponent* component) const;
    // Moves the component to the end (drawn last) or the front (drawn first).
    bool BringToFront(TGuiComponent* component);
    bool SendToBack(TGuiComponent* component);
    // Deletes every component and empties the list; with an owner name each
    // is reported as dropped first.
    void DeleteAll(const std::string* ownerName);

private:
    bool MoveTo(iterator position, TGuiComponent* component);
};

} // namespace tavik_sdl2
