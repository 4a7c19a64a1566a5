#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <utility>

namespace tavdex {

/// `found` is left alone when the key is absent.
template <class Value>
bool findInMap(const std::map<std::uint32_t, Value>& map, std::uint32_t key, Value& found)
{
    const auto entry = map.find(key);
    if (entry == map.end())
        return false;
    found = entry->second;
    return true;
}

/// Appends the keys in ascending order.
template <class Value>
void mapKeysToList(const std::map<std::uint32_t, Value>& map, std::list<std::uint32_t>& keys)
{
    for (const auto& entry : map)
        keys.push_back(entry.first);
}

/// Deletes the values in key order. The map is emptied first, so a value may take itself out of it as it goes.
template <class Key, class Value>
void deleteMapValues(std::map<Key, Value*>& map)
{
    for (const auto& [key, value] : std::exchange(map, {}))
        delete value;
}

} // namespace tavdex
