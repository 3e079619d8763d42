// The keyed collection: values in insertion order, optionally under a text key that compares
// case-insensitively. Add with a key that is already present fails. Lookup by key is a hash probe;
// positions are 0-based here (Item gives the 1-based access of the system's collections).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/NoCase.h"

namespace qarn {

template <typename T>
class KeyedCollection {
public:
    // Appends Value under Key; false (and nothing added) when Key is already present.
    bool Add(const std::string& Key, T Value)
    {
        if (mIndex.find(Key) != mIndex.end()) return false;
        mIndex.emplace(Key, mItems.size());
        mKeys.push_back(Key);
        mItems.push_back(std::move(Value));
        return true;
    }
    // Appends Value without a key.
    void Add(T Value)
    {
        mKeys.emplace_back();
        mItems.push_back(std::move(Value));
    }

    T* Find(std::string_view Key)
    {
        auto it = mIndex.find(Key);
        return it == mIndex.end() ? nullptr : &mItems[it->second];
    }
    const T* Find(std::string_view Key) const
    {
        auto it = mIndex.find(Key);
        return it == mIndex.end() ? nullptr : &mItems[it->second];
    }
    bool Contains(std::string_view Key) const { return mIndex.find(Key) != mIndex.end(); }

    // 1-based access; nullptr for a position that does not exist.
    T* Item(long long Position)
    {
        return (Position >= 1 && Position <= static_cast<long long>(mItems.size()))
                   ? &mItems[static_cast<std::size_t>(Position - 1)]
                   : nullptr;
    }

    // Removes the item under Key; false when there is none.
    bool Remove(std::string_view Key)
    {
        auto it = mIndex.find(Key);
        if (it == mIndex.end()) return false;
        std::size_t pos = it->second;
        mIndex.erase(it);
        mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(pos));
        mKeys.erase(mKeys.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& entry : mIndex)
            if (entry.second > pos) --entry.second;
        return true;
    }

    void Clear()
    {
        mItems.clear();
        mKeys.clear();
        mIndex.clear();
    }

    std::size_t size() const { return mItems.size(); }
    int Count() const { return static_cast<int>(mItems.size()); }
    bool empty() const { return mItems.empty(); }
    T& operator[](std::size_t Pos) { return mItems[Pos]; }
    const T& operator[](std::size_t Pos) const { return mItems[Pos]; }
    T& back() { return mItems.back(); }
    const std::string& KeyAt(std::size_t Pos) const { return mKeys[Pos]; }

    auto begin() { return mItems.begin(); }
    auto end() { return mItems.end(); }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }

private:
    std::vector<T> mItems;
    std::vector<std::string> mKeys;  // "" for items added without a key
    std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> mIndex;
};

}  // namespace qarn
