#pragma once
// Stands between the MIDI API's input thread and the input sink of a port. While the gate is
// open, deliveries pass; Close turns new ones away and waits for one already under way, so
// that once it returns nothing writes to what the sink writes to until the gate opens again.
// Not every API waits for its own thread when a port closes (JACK delivers from its process
// thread, which goes on running), so the backends do not rely on that.
//
// A delivery never waits or locks: it only counts itself in and out. Close waits only for a
// delivery already inside, so a sink must never close the gate it runs in.
#include <atomic>

namespace varnox {

class DeliveryGate {
public:
    // Lets deliveries pass (before the port opens).
    void Open() { open_.store(true); }

    // Turns new deliveries away, then waits until none is under way.
    void Close() {
        open_.store(false);
        for (int inside = inside_.load(); inside != 0; inside = inside_.load()) inside_.wait(inside);
    }

    bool IsOpen() const { return open_.load(); }

    // Runs `deliver` on the calling thread unless the gate is closed; false when turned away.
    template <class Deliver>
    bool Pass(Deliver&& deliver) {
        // Counted in before the gate is read, and Close closes before it counts (all sequentially
        // consistent): either Close sees this delivery inside, or this delivery sees the gate
        // closed.
        inside_.fetch_add(1);
        Inside leave{inside_};
        if (!open_.load()) return false;
        deliver();
        return true;
    }

private:
    // Counts the delivery out however it ends. Only the wake-up follows the last count: a
    // closing thread may go on as soon as the count drops, so nothing else of the gate is
    // read after it.
    struct Inside {
        std::atomic<int>& count;
        ~Inside() {
            if (count.fetch_sub(1) == 1) count.notify_all();
        }
    };

    std::atomic<bool> open_{false};
    std::atomic<int> inside_{0};
};

}  // namespace varnox
