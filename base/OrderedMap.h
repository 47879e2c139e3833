#pragma once
// The keyed collection of the game: enumeration follows insertion order, replacing the value of
// a key keeps its place, and removing a key keeps the order of the rest. Lookups are hashed.
//
// Enumeration yields `const std::pair<K, V>&`; values are changed through Get/At/Set or
// operator[], never through an iterator, so a key can never be altered in place.
#include <tsl/ordered_map.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Base {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
    using Storage = tsl::ordered_map<K, V, Hash, KeyEqual>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename Storage::const_iterator;
    using iterator = const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries)
            Set(entry.first, entry.second);
    }

    std::size_t Count() const { return map_.size(); }
    bool Empty() const { return map_.empty(); }
    bool Contains(const K& key) const { return map_.find(key) != map_.end(); }
    void Reserve(std::size_t count) { map_.reserve(count); }
    void Clear() { map_.clear(); }

    // Adds at the end, or replaces the value in place when the key is present.
    void Set(const K& key, V value) { map_.insert_or_assign(key, std::move(value)); }
    // Adds at the end; false (and the map unchanged) when the key is already present.
    bool Add(const K& key, V value) { return map_.try_emplace(key, std::move(value)).second; }
    // The value of the key, added at the end with a default value when missing.
    V& operator[](const K& key) { return map_[key]; }

    // Null for a missing key. The pointer is valid until the map is next changed.
    V* Get(const K& key) {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it.value();
    }
    const V* Get(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    // Throws std::out_of_range for a missing key: for callers whose key must be present.
    V& At(const K& key) { return map_.at(key); }
    const V& At(const K& key) const { return map_.at(key); }
    bool TryGetValue(const K& key, V& value) const {
        auto it = map_.find(key);
        if (it == map_.end())
            return false;
        value = it->second;
        return true;
    }

    // Keeps the order of the remaining entries (linear in the size of the map).
    bool Remove(const K& key) { return map_.erase(key) > 0; }

    // Null when empty.
    const value_type* First() const { return map_.empty() ? nullptr : &*map_.begin(); }
    const value_type* Last() const { return map_.empty() ? nullptr : &map_.back(); }
    // The entry at an enumeration position; null past the end.
    const value_type* EntryAt(std::size_t index) const {
        return index < map_.size() ? &*map_.nth(index) : nullptr;
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(map_.size());
        for (const auto& entry : map_)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(map_.size());
        for (const auto& entry : map_)
            values.push_back(entry.second);
        return values;
    }

    // A new map of the same entries in a stable order of `less(entryA, entryB)` on entries;
    // entries that compare equal keep their relative order.
    template <class Less>
    OrderedMap SortedBy(Less less) const {
        std::vector<const value_type*> entries;
        entries.reserve(map_.size());
        for (const auto& entry : map_)
            entries.push_back(&entry);
        std::stable_sort(entries.begin(), entries.end(),
                         [&less](const value_type* a, const value_type* b) { return less(*a, *b); });
        OrderedMap sorted;
        sorted.Reserve(entries.size());
        for (const value_type* entry : entries)
            sorted.map_.emplace(entry->first, entry->second);
        return sorted;
    }

    const_iterator begin() const { return map_.cbegin(); }
    const_iterator end() const { return map_.cend(); }

    // Equal when both hold the same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        return a.Count() == b.Count() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    Storage map_;
};

}  // namespace Base
