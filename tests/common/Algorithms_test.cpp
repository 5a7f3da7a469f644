/*
 * Checks sorted insertion and lookup on linked lists, and a cache that makes items by name on
 * demand. The list tests build their input with the same insertion function they check, and the
 * search relies on a comparator that agrees with the insertion order. The cache tests count
 * creations to tell a stored item from one made again.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <utility>

#include "Algorithms.h"
#include "TMappedData.h"

namespace {

typedef std::pair<std::string, int> Entry;

// The sign describes the element relative to the key: element "bravo" against key "charlie" gives
// a negative number. Swapping the two would send the search the wrong way.
int CompareKey(const std::string& key, const Entry& element)
{
    return element.first.compare(key);
}

bool LessKey(const Entry& a, const Entry& b)
{
    return a.first.compare(b.first) < 0;
}

// Entries go in one at a time, so the literal's order matters only among equal keys.
std::list<Entry> Sorted(std::initializer_list<Entry> entries)
{
    std::list<Entry> list;
    for (const Entry& entry : entries)
        insert_sorted(list, entry, LessKey);
    return list;
}

TEST(BinarySearchTest, FindsOrMissesAcrossTheList)
{
    const std::list<Entry> list = Sorted({{"delta", 4}, {"bravo", 2}, {"foxtrot", 6}, {"charlie", 3}});
    struct Case {
        const char* key;
        int expected; // 0: absent
    } cases[] = {
        {"alpha", 0},   // before the first element
        {"bravo", 2},   // the first element
        {"charlie", 3}, // inside
        {"cobalt", 0},  // between two elements
        {"foxtrot", 6}, // the last element
        {"zulu", 0},    // after every element
        {"", 0},
    };
    for (const Case& c : cases) {
        auto it = binary_search(list, std::string(c.key), CompareKey);
        if (c.expected == 0)
            EXPECT_TRUE(it == list.end()) << c.key;
        else
            ASSERT_TRUE(it != list.end() && it->second == c.expected) << c.key;
    }

    std::list<Entry> empty;
    EXPECT_TRUE(binary_search(empty, std::string("alpha"), CompareKey) == empty.end());
}

TEST(BinarySearchTest, EqualKeysGoBehindTheirEqualsAndTheLastIsFound)
{
    std::list<Entry> list = Sorted({{"bravo", 1}, {"alpha", 0}, {"charlie", 9}});
    auto inserted = insert_sorted(list, Entry{"bravo", 2}, LessKey);
    EXPECT_EQ(inserted->second, 2);
    EXPECT_EQ(std::prev(inserted)->second, 1);
    EXPECT_EQ(std::next(inserted)->first, "charlie");

    auto found = binary_search(list, std::string("bravo"), CompareKey);
    ASSERT_TRUE(found != list.end());
    // Of two equal keys the search returns the later one, so the value is 2 and not 1.
    EXPECT_EQ(found->second, 2);
}

TEST(BinarySearchTest, OrdersByBytes)
{
    // Upper case sorts before lower case, as std::string::compare does.
    std::list<Entry> list = Sorted({{"b", 1}, {"B", 2}, {"a", 3}, {"A", 4}});
    std::string order;
    for (const Entry& entry : list)
        order += entry.first;
    EXPECT_EQ(order, "ABab");
}

// A cache that makes ints and cannot make the name "missing".
class IntCache : public TMappedData<int*> {
public:
    // The cache holds plain pointers, so the ints made by CreateNew are freed here.
    ~IntCache()
    {
        for (Element& element : mMappedData)
            delete element.Data;
    }
    size_t Size() const { return mMappedData.size(); }
    int creations = 0;

protected:
    int* CreateNew(const std::string& name) override
    {
        ++creations;
        // The value is the length of the name, which is why "tile" reads as 4.
        return name == "missing" ? nullptr : new int(static_cast<int>(name.size()));
    }
};

TEST(MappedDataTest, MakesAnItemOnceAndKeepsIt)
{
    IntCache cache;
    int* first = cache.GetData("tile");
    int* again = cache.GetData("tile");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(*first, 4);
    EXPECT_EQ(cache.creations, 1);

    cache.GetData("arrow");
    cache.GetData("zone");
    // Adding other names must neither move nor remake the first item; the three creations are
    // "tile", "arrow" and "zone".
    EXPECT_EQ(cache.GetData("tile"), first);
    EXPECT_EQ(cache.creations, 3);
}

TEST(MappedDataTest, AnItemThatCannotBeMadeIsAskedForEachTime)
{
    IntCache cache;
    EXPECT_EQ(cache.GetData("missing"), nullptr);
    EXPECT_EQ(cache.GetData("missing"), nullptr);
    EXPECT_EQ(cache.creations, 2);
    // A null result is not stored, so the second request calls CreateNew again.
    EXPECT_EQ(cache.Size(), 0u);
}

} // namespace
