#pragma once
// A synchronous event bus: handlers subscribe to an event's value and are called at once, in
// subscription order, when it is dispatched. An event constant carries its payload type, so a
// handler or a sender with the wrong payload does not compile. The payload reaches every handler
// as the same object, so a handler may write an answer into it for the sender to read.
//
// A subscription is an owner, held weakly, and a handler: a member function of the owner or a
// callable taking the owner first, in one of three forms: no parameters, the value, or the value
// and the payload. The same handler of the same owner is subscribed once. A handler whose owner is
// gone, or that is removed while a dispatch runs, is not called from then on. The bus catches
// nothing: what a handler throws leaves dispatch.

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/loop/Callback.hpp"

namespace trivok {

struct NoData {};

template <class Data = NoData>
struct Event {
    std::string_view value;
};

class EventBus {
  public:
    template <class Data, class Owner, class Handler>
    void listen(const Event<Data>& event, const std::shared_ptr<Owner>& owner, Handler handler) {
        auto sub = std::make_shared<Subscription>();
        sub->owner = owner.get();
        sub->key = detail::makeHandlerKey(handler);
        sub->dataType = typeid(Data);
        sub->target = owner;
        sub->call = [handler = std::move(handler)](void* target, std::string_view value,
                                                   void* data) {
            invoke<Owner, Data>(handler, *static_cast<Owner*>(target), value,
                                *static_cast<Data*>(data));
        };
        add(event.value, std::move(sub));
    }

    template <class Data, class Handler>
    void stopListen(const Event<Data>& event, const void* owner, const Handler& handler) {
        remove(event.value, owner, detail::makeHandlerKey(handler));
    }
    void stopListenAll(const void* owner);

    template <class Data>
    void dispatch(const Event<Data>& event, Data& data) {
        run(event.value, typeid(Data), &data);
    }
    template <class Data>
    void dispatch(const Event<Data>& event, std::type_identity_t<Data>&& data) {
        run(event.value, typeid(Data), &data);
    }
    void dispatch(const Event<NoData>& event) {
        NoData none;
        run(event.value, typeid(NoData), &none);
    }

    [[nodiscard]] std::size_t listenerCount(std::string_view value) const;

  private:
    struct Subscription {
        const void* owner = nullptr;
        detail::HandlerKey key;
        std::type_index dataType = typeid(void);
        std::weak_ptr<void> target;
        std::function<void(void*, std::string_view, void*)> call;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Subscription>>;

    // Calls `handler` in the richest form it accepts; a handler that accepts none of them (a
    // wrong payload type) stops the build here.
    template <class Owner, class Data, class Handler>
    static void invoke(const Handler& handler, Owner& self, std::string_view value, Data& data) {
        if constexpr (std::is_invocable_v<const Handler&, Owner&, std::string_view, Data&>) {
            std::invoke(handler, self, value, data);
        } else if constexpr (std::is_invocable_v<const Handler&, Owner&, std::string_view>) {
            std::invoke(handler, self, value);
        } else if constexpr (std::is_invocable_v<const Handler&, Owner&>) {
            std::invoke(handler, self);
        } else if constexpr (std::is_invocable_v<const Handler&, std::string_view, Data&>) {
            handler(value, data);
        } else if constexpr (std::is_invocable_v<const Handler&, std::string_view>) {
            handler(value);
        } else {
            static_assert(std::is_invocable_v<const Handler&>,
                          "the handler takes neither (), (value) nor (value, payload&)");
            handler();
        }
    }

    void add(std::string_view value, std::shared_ptr<Subscription> sub);
    void remove(std::string_view value, const void* owner, const detail::HandlerKey& key);
    void run(std::string_view value, std::type_index dataType, void* data);

    std::map<std::string, List, std::less<>> _lists;
};

}  // namespace trivok
