#pragma once
// A call made later on behalf of an owner: a bus handler, a timer, a tween, a frame function, a
// worker reply, an HTTP answer. The owner is held weakly, pinned for the length of the call, and
// the call is skipped once the owner is gone. Two callbacks compare equal when they have the same
// owner and the same handler, so a listener list can drop them by owner or by handler.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace trivok {

namespace detail {
// The run-long owner of callbacks that belong to no object (free functions, tests).
inline const std::shared_ptr<void>& unownedAnchor() {
    static const std::shared_ptr<void> anchor = std::make_shared<int>(0);
    return anchor;
}

// Identifies a handler: its type, plus the bytes of a member-function pointer.
struct HandlerKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const HandlerKey& other) const {
        return type == other.type && bytes == other.bytes;
    }
};

// The key of a handler: its type, plus the bytes of a member-function pointer. Two lambdas of one
// type are one handler.
template <class Handler>
HandlerKey makeHandlerKey(const Handler& handler) {
    HandlerKey key;
    key.type = typeid(Handler);
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        static_assert(sizeof(Handler) <= sizeof(key.bytes));
        std::memcpy(key.bytes.data(), &handler, sizeof(Handler));
    }
    return key;
}
}  // namespace detail

template <class... Args>
class Callback {
  public:
    Callback() = default;

    // `handler` is a member function of Owner, a callable taking (Owner&, Args...), or a callable
    // taking (Args...) whose captures must not include a bare pointer to the owner.
    template <class Owner, class Handler>
    Callback(const std::shared_ptr<Owner>& owner, Handler handler)
        : _owner(owner), _ownerId(owner.get()), _key(makeKey(handler)) {
        _call = [handler = std::move(handler)](void* pinned, Args... args) {
            auto* self = static_cast<Owner*>(pinned);
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                (self->*handler)(std::forward<Args>(args)...);
            } else if constexpr (std::is_invocable_v<Handler&, Owner&, Args...>) {
                handler(*self, std::forward<Args>(args)...);
            } else {
                (void)self;
                handler(std::forward<Args>(args)...);
            }
        };
    }

    // A callback owned by nothing, alive for the whole run.
    template <class Handler>
    static Callback unowned(Handler handler) {
        Callback cb;
        cb._owner = detail::unownedAnchor();
        cb._ownerId = detail::unownedAnchor().get();
        cb._key = makeKey(handler);
        cb._call = [handler = std::move(handler)](void*, Args... args) {
            handler(std::forward<Args>(args)...);
        };
        return cb;
    }

    // Calls the handler with its owner pinned. Answers false, calling nothing, when the owner is
    // gone or the callback is empty.
    bool operator()(Args... args) const {
        if (!_call) return false;
        const std::shared_ptr<void> pinned = _owner.lock();
        if (!pinned) return false;
        _call(pinned.get(), std::forward<Args>(args)...);
        return true;
    }

    [[nodiscard]] bool alive() const { return _call && !_owner.expired(); }
    [[nodiscard]] bool empty() const { return !_call; }
    [[nodiscard]] const void* owner() const { return _ownerId; }
    [[nodiscard]] bool ownedBy(const void* owner) const { return _ownerId == owner; }

    bool operator==(const Callback& other) const {
        return _ownerId == other._ownerId && _key == other._key;
    }

  private:
    template <class Handler>
    static detail::HandlerKey makeKey(const Handler& handler) {
        return detail::makeHandlerKey(handler);
    }

    std::weak_ptr<void> _owner;
    const void* _ownerId = nullptr;
    detail::HandlerKey _key;
    std::function<void(void*, Args...)> _call;
};

}  // namespace trivok
