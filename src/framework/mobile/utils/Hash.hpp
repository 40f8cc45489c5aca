#pragma once
// A dictionary that can count and list itself (the social friends lists). Objects held by
// shared_ptr are keys by identity, other values by value.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace trivok {

template <class Key, class Value, class KeyHash = std::hash<Key>>
class Hash {
  public:
    Value& operator[](const Key& key) { return _items[key]; }
    [[nodiscard]] const Value* find(const Key& key) const {
        const auto found = _items.find(key);
        return found == _items.end() ? nullptr : &found->second;
    }
    bool erase(const Key& key) { return _items.erase(key) > 0; }
    [[nodiscard]] std::size_t length() const { return _items.size(); }
    [[nodiscard]] std::vector<Key> getKeys() const {
        std::vector<Key> keys;
        keys.reserve(_items.size());
        for (const auto& [key, value] : _items)
            keys.push_back(key);
        return keys;
    }
    [[nodiscard]] std::vector<Value> getValues() const {
        std::vector<Value> values;
        values.reserve(_items.size());
        for (const auto& [key, value] : _items)
            values.push_back(value);
        return values;
    }

  private:
    std::unordered_map<Key, Value, KeyHash> _items;
};

}  // namespace trivok
