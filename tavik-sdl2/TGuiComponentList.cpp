/*
 * Adds, finds, reorders and deletes the components of one owner, looked up by pointer or by name.
 * Only non-empty names act as keys: FindByName backs both the duplicate check in Add and the
 * removal by name. Both reordering calls go through MoveTo. Ownership follows the list: DeleteAll
 * deletes what is in it, while a component that Add refuses or Remove drops without deleting stays
 * with the caller.
 */
#include "TGuiComponentList.h"

#include "TGuiComponent.h"

#include <algorithm>
#include <cstdio>

namespace tavik_sdl2 {

TGuiComponent* TGuiComponentList::Add(TGuiComponent* component, TGuiComponent* parent, const std::string& ownerName)
{
    if (component == nullptr)
        return nullptr;
    std::string name = component->getName();
    if (!name.empty() && FindByName(name) != nullptr) {
        std::printf("application::Component \"%s\" already exists in module \"%s\".\n", name.c_str(),
                    ownerName.c_str());
        return nullptr;
    }
    // Parent and list position are set before load() runs, so load() can already rely on both.
    component->setParent(parent);
    push_back(component);
    if (component->load() != 0)
        std::printf("application::load() error for %s while adding on \"%s\".\n", name.c_str(), ownerName.c_str());
    return component;
}

bool TGuiComponentList::Remove(TGuiComponent* component, bool deleteInstance, const std::string& ownerName)
{
    if (component == nullptr)
        return false;
    auto it = std::find(begin(), end(), component);
    if (it == end())
        return false;
    std::printf("application::Dropping component %s from %s\n", component->getName().c_str(), ownerName.c_str());
    // Unlinked before the delete, so the component's destructor no longer finds it in this list.
    // The message above has to come earlier still, since it reads the name from the component.
    erase(it);
    if (deleteInstance)
        delete component;
    return true;
}

bool TGuiComponentList::Remove(const std::string& name, bool deleteInstance, const std::string& ownerName)
{
    return Remove(FindByName(name), deleteInstance, ownerName);
}

TGuiComponent* TGuiComponentList::FindByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (TGuiComponent* component : *this) {
        if (component->getName() == name)
            return component;
    }
    return nullptr;
}

bool TGuiComponentList::Contains(const TGuiComponent* component) const
{
    return std::find(begin(), end(), component) != end();
}

bool TGuiComponentList::BringToFront(TGuiComponent* component)
{
    return MoveTo(end(), component);
}

bool TGuiComponentList::SendToBack(TGuiComponent* component)
{
    return MoveTo(begin(), component);
}

bool TGuiComponentList::MoveTo(iterator position, TGuiComponent* component)
{
    if (component == nullptr)
        return false;
    auto it = std::find(begin(), end(), component);
    if (it == end())
        return false;
    // splice relinks the one node without copying or allocating. Sending the first component to
    // the front changes nothing and still returns true.
    splice(position, *this, it);
    return true;
}

void TGuiComponentList::DeleteAll(const std::string* ownerName)
{
    // Taken out first, so that a destructor that looks at the list finds
    // no deleted component in it.
    std::list<TGuiComponent*> components;
    components.swap(*this);
    for (TGuiComponent* component : components) {
        if (ownerName != nullptr)
            std::printf("application::Dropping component %s from %s\n", component->getName().c_str(),
                        ownerName->c_str());
        delete component;
    }
}

} // namespace tavik_sdl2
