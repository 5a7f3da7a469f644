#pragma once
// A name-keyed cache that makes a missing item on first use and keeps it
// under its name. The cache does not own its items: the derived class frees
// them. Not locked: the owner serialises access.
#include <list>
#include <string>

#include "Algorithms.h"

template <typename T>
class TMappedData {
public:
    struct Element {
        std::string Name;
        T Data;
    };

    TMappedData() = default;
    ~TMappedData() = default;

    // The item kept under the name; made with CreateNew when missing. A null
    // result is not kept, so the next request tries again.
    T GetData(const std::string& name)
    {
        T found = find(mMappedData, name);
        if (found)
            return found;
        T created = CreateNew(name);
        if (!created)
            return created;
        return insert(mMappedData, Element{name, created});
    }

protected:
    virtual T CreateNew(const std::string& name) = 0;

    T find(std::list<Element>& list, const std::string& name)
    {
        auto it = binary_search(list, name, compareByName);
        return it == list.end() ? T() : it->Data;
    }

    T insert(std::list<Element>& list, const Element& element)
    {
        return insert_sorted(list, element, [](const Element& a, const Element& b) {
                   return a.Name.compare(b.Name) < 0;
               })->Data;
    }

    static int compareByName(const std::string& name, const Element& element)
    {
        return element.Name.compare(name);
    }

    std::list<Element> mMappedData;
};
