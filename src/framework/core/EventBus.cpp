/*
 * Keeps one list of subscriptions per event value and runs each dispatch over a copy of its list,
 * so handlers may subscribe, remove or dispatch meanwhile. Copy and list share the subscription
 * objects, which is how a removal reaches a dispatch already under way.
 */
#include "framework/core/EventBus.hpp"

#include <algorithm>
#include <cassert>

namespace trivok {

void EventBus::add(std::string_view value, std::shared_ptr<Subscription> sub) {
    auto found = _lists.find(value);
    if (found == _lists.end()) found = _lists.emplace(std::string(value), List{}).first;
    List& list = found->second;
    const bool known = std::any_of(list.begin(), list.end(), [&](const auto& s) {
        return s->owner == sub->owner && s->key == sub->key;
    });
    // A repeated subscription is dropped, and the first keeps its place in the order.
    if (!known) list.push_back(std::move(sub));
}

void EventBus::remove(std::string_view value, const void* owner, const detail::HandlerKey& key) {
    const auto found = _lists.find(value);
    if (found == _lists.end()) return;
    std::erase_if(found->second, [&](const auto& s) {
        if (s->owner != owner || !(s->key == key)) return false;
        s->removed = true;  // a dispatch that holds it skips it
        return true;
    });
}

void EventBus::stopListenAll(const void* owner) {
    for (auto& [value, list] : _lists) {
        std::erase_if(list, [&](const auto& s) {
            if (s->owner != owner) return false;
            s->removed = true;
            return true;
        });
    }
}

// Entries whose owner is gone still count until they are removed, since run skips them without
// erasing them.
std::size_t EventBus::listenerCount(std::string_view value) const {
    const auto found = _lists.find(value);
    return found == _lists.end() ? 0 : found->second.size();
}

void EventBus::run(std::string_view value, std::type_index dataType, void* data) {
    const auto found = _lists.find(value);
    if (found == _lists.end() || found->second.empty()) return;
    // The entries are fixed now: those subscribed meanwhile wait for the next dispatch.
    const List entries = found->second;
    for (const auto& sub : entries) {
        if (sub->removed) continue;
        assert(sub->dataType == dataType && "one event value, two payload types");
        // With assertions compiled out, a mismatched handler is skipped, as its call would cast
        // data to the wrong type.
        if (sub->dataType != dataType) continue;
        // Holds the owner for the length of the call, even if the handler releases the last other
        // reference to it.
        const std::shared_ptr<void> pinned = sub->target.lock();
        if (!pinned) continue;
        sub->call(pinned.get(), value, data);
    }
}

}  // namespace trivok
