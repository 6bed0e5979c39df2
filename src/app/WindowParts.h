#pragma once
// Parts of the window that WindowLogic reaches through small interfaces because they are built
// elsewhere: the quick snapshot slots and the MIDI text pane of the monitor.
#include <string>

#include "app/Host.h"

namespace varnox {

class QuickSlotKeys {
public:
    virtual ~QuickSlotKeys() = default;
    // Applies slot `slot` (0..99) as the quick-slot menu item of that slot does; a slot that
    // holds nothing changes nothing.
    virtual void RecallQuickSlot(int slot) = 0;
    // Makes `slot` (0..9) the current slot and runs Store as the menu does.
    virtual void StoreQuickSlot(int slot) = 0;
    // "#%i %s" of the current slot's number and name, as the window title shows it.
    virtual std::string SlotLabel() const = 0;
};

class MonitorPadKeys {
public:
    virtual ~MonitorPadKeys() = default;
    virtual bool HasFocus() const = 0;
    // A press on the page takes the keyboard focus away from the pane (and refreshes it).
    virtual void TakeFocusAway() = 0;
    virtual void Tab() = 0;
    virtual void ModifierState(ShiftState shift) = 0;
    // Page Up, Page Down, End, Home, the arrows, Insert and Delete.
    virtual void EditingKey(int key, ShiftState shift) = 0;
    virtual void KeyPress(char c) = 0;
};

}  // namespace varnox
