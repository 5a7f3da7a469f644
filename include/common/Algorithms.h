#pragma once
// Helpers for registries kept as a std::list sorted by a text key. A list
// keeps every other element in place on insert and erase, which the
// registries rely on (they hand out pointers to their entries).
#include <iterator>
#include <list>

// Inserts a copy of item after every element that is less than or equal to it
// (duplicates go behind their equals) and returns the new element's position.
template <typename T, typename Less>
typename std::list<T>::iterator insert_sorted(std::list<T>& list, const T& item, Less less)
{
    auto it = list.begin();
    while (it != list.end() && !less(item, *it))
        ++it;
    return list.insert(it, item);
}

// compare(key, element) is a three-way answer: positive when the element sorts
// after the key, 0 when equal, negative when before. Returns an element equal
// to the key (the last of several equal ones), or end.
template <typename T, typename Key, typename Compare>
typename std::list<T>::iterator binary_search(std::list<T>& list, const Key& key, Compare compare)
{
    if (list.empty())
        return list.end();

    // Upper bound: the first element that sorts after the key. Logarithmic in
    // comparisons; the list itself can only be walked.
    auto first = list.begin();
    auto count = static_cast<long>(list.size());
    while (count > 0) {
        long step = count / 2;
        auto middle = first;
        std::advance(middle, step);
        if (compare(key, *middle) > 0) {
            count = step;
        } else {
            first = ++middle;
            count -= step + 1;
        }
    }

    if (first == list.begin())
        return list.end();
    --first;
    return compare(key, *first) == 0 ? first : list.end();
}

template <typename T, typename Key, typename Compare>
typename std::list<T>::const_iterator binary_search(const std::list<T>& list, const Key& key, Compare compare)
{
    return binary_search(const_cast<std::list<T>&>(list), key, compare);
}
