#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace foldwick {

// A list of callbacks announced together. A slot may connect or disconnect
// any slot, itself included, and may even destroy the signal while it is
// being emitted: slots connected during an emit wait for the next one, and
// disconnected ones are not called again. Not copyable, so a handle always
// belongs to one signal.
template <typename... Args>
class Signal {
public:
    // The function a signal calls.
    using Slot = std::function<void(Args...)>;

    // Names one connection, for `disconnect`; 0 names none.
    struct Connection {
        std::uint64_t id = 0;
    };

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { _state->closed = true; }

    // Calls `slot` on every emit from now on.
    Connection connect(Slot slot) {
        Connection connection{++_state->last_id};
        _state->entries.push_back({connection.id, std::make_shared<const Slot>(std::move(slot))});
        return connection;
    }

    // Stops calling the slot of `connection`; an unknown or old handle does nothing.
    void disconnect(Connection connection) {
        for (Entry& entry : _state->entries) {
            if (entry.id == connection.id) entry.slot.reset();
        }
        compact(*_state);
    }

    // Calls every connected slot in the order of connection.
    void emit(const Args&... args) {
        // The local reference keeps the slots alive if a slot destroys the signal.
        std::shared_ptr<State> state = _state;
        ++state->emitting;
        const std::size_t count = state->entries.size();
        for (std::size_t index = 0; index < count && !state->closed; ++index) {
            std::shared_ptr<const Slot> slot = state->entries[index].slot;
            if (slot) (*slot)(args...);
        }
        --state->emitting;
        compact(*state);
    }

    // The number of connected slots.
    std::size_t size() const {
        std::size_t count = 0;
        for (const Entry& entry : _state->entries) count += entry.slot ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        std::shared_ptr<const Slot> slot;
    };

    struct State {
        std::vector<Entry> entries;
        std::uint64_t last_id = 0;
        int emitting = 0;
        bool closed = false;
    };

    // Disconnected entries are only dropped outside an emit, so indices stay valid.
    static void compact(State& state) {
        if (state.emitting > 0) return;
        std::erase_if(state.entries, [](const Entry& entry) { return !entry.slot; });
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace foldwick
