/*
 * Test helpers that build documents and message templates directly rather than through the script
 * reader, and that capture what the engine sends. Template reads every part with ReadHex and sizes
 * the assembly buffer, and AddNibble and Resize size it again after a change. TestDocument adds
 * one look of each kind, plus a second button look, and its builders point each new control at
 * those looks. Add syncs messageCount from the messages vector. Group members exist only after
 * Finish runs BuildGroupMembers, once all controls are added.
 */
#pragma once
// Documents built by hand for the engine tests: message templates written as hexadecimal
// entries ("B0 07 0:7F", "-40:3F"), controls of each kind, and a sink that records sends.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/Notation.h"
#include "engine/GroupMembers.h"
#include "engine/MidiSink.h"

namespace varnox::test {

// "F0 41 0:7F F7": every part hexadecimal, lo:hi a value slot.
inline MessageTemplate Template(const std::string& text) {
    MessageTemplate message;
    std::istringstream in(text);
    std::string part;
    while (in >> part) {
        // A part without a colon is a fixed value. With a colon, the text before it is lo and the
        // text after it is hi; for example 0:7F gives lo 0 and hi 127.
        const size_t colon = part.find(':');
        TemplateEntry entry;
        // substr(0, npos) takes the whole part when there is no colon.
        entry.lo = static_cast<int16_t>(ReadHex(part.substr(0, colon)));
        if (colon != std::string::npos) entry.hi = static_cast<int16_t>(ReadHex(part.substr(colon + 1)));
        message.entries.push_back(entry);
        // isSlot and entryKind grow in step with entries, keeping the three vectors index-aligned,
        // and every entry gets kind 0.
        message.isSlot.push_back(colon != std::string::npos ? 1 : 0);
        message.entryKind.push_back(0);
    }
    message.entryCount = static_cast<int>(message.entries.size());
    // Called last, once entries and entryCount are final, so the buffer matches them.
    SizeAssemblyBuffer(message);
    return message;
}

inline void AddNibble(MessageTemplate& message, int entry, int count) {
    // Callers keep nibbleCount below the nibbles capacity. The buffer is sized again because it
    // depends on the splits as well as the entries.
    message.nibbles[message.nibbleCount++] = NibbleSplit{entry, count};
    SizeAssemblyBuffer(message);
}

inline void Resize(MessageTemplate& message) { SizeAssemblyBuffer(message); }

// A document with one definition of each kind.
struct TestDocument {
    // Two button looks are added in turn while the first pointer is kept, which relies on
    // buttonDefs keeping element addresses as it grows.
    Document doc;
    FaderLook* fader;
    ButtonLook* button;
    ButtonLook* planeButton;
    XyLook* xy;
    ListLook* list;
    KnobLook* knob;
    LabelLook* label;

    TestDocument() {
        fader = &doc.faderDefs.emplace_back();
        button = &doc.buttonDefs.emplace_back();
        planeButton = &doc.buttonDefs.emplace_back();
        // A plane button with 4 columns and 3 rows, the same fields the reader sets for `plane 4
        // 3`.
        planeButton->plane = 1;
        planeButton->planeCols = 4;
        planeButton->planeRows = 3;
        xy = &doc.xyDefs.emplace_back();
        list = &doc.listDefs.emplace_back();
        knob = &doc.knobDefs.emplace_back();
        label = &doc.labelDefs.emplace_back();
    }

    // Returns the stored copy, not the argument, and sets messageCount from messages because the
    // builders fill only the vector. A caller keeping this reference across later Adds relies on
    // items keeping addresses.
    Control& Add(Control item) {
        doc.items.push_back(std::move(item));
        Control& added = doc.items.back();
        added.messageCount = static_cast<int>(added.messages.size());
        return added;
    }
    Control& Fader(const std::vector<MessageTemplate>& messages = {}, const std::string& id = {}) {
        Control item;
        item.fader = fader;
        item.messages = messages;
        item.id = id;
        return Add(std::move(item));
    }
    Control& Button(const std::vector<MessageTemplate>& messages = {}, const std::string& id = {}) {
        Control item;
        item.button = button;
        item.messages = messages;
        item.id = id;
        return Add(std::move(item));
    }
    Control& PlaneButton(const std::vector<MessageTemplate>& messages = {}) {
        Control item;
        item.button = planeButton;
        item.messages = messages;
        return Add(std::move(item));
    }
    Control& Xy(const std::vector<MessageTemplate>& messages = {}) {
        Control item;
        item.xy = xy;
        item.messages = messages;
        return Add(std::move(item));
    }
    // select sets selectList to 1, and the default leaves it 0.
    Control& List(const std::vector<MessageTemplate>& messages = {}, bool select = false) {
        Control item;
        item.list = list;
        item.messages = messages;
        item.selectList = select ? 1 : 0;
        return Add(std::move(item));
    }
    // messageCount is set here as Add does for controls, and the members list is left to Finish.
    ControlGroup& Group(const std::vector<MessageTemplate>& messages) {
        ControlGroup& group = doc.groups.emplace_back();
        group.messages = messages;
        group.messageCount = static_cast<int>(messages.size());
        return group;
    }
    // Call after adding group members.
    void Finish() { BuildGroupMembers(doc); }
};

// Two upper-case hex digits per byte, joined by spaces, so bytes {0xB0, 0x07} give "B0 07". That
// is the notation Template reads, so expectations use the same form.
inline std::string Hex(const uint8_t* bytes, size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        if (i) text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

inline std::string Out(const MessageTemplate& message) {
    // Only the first outLength bytes are shown, because out is sized for the largest assembly.
    return Hex(message.out.data(), static_cast<size_t>(message.outLength));
}

struct RecordingSink : MidiSink {
    std::vector<std::string> sent;
    std::vector<int> pauses;
    // Each send stores its hex text and its pause in parallel vectors, so sent[i] and pauses[i]
    // come from the same call.
    void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) override {
        sent.push_back(Hex(bytes, length));
        pauses.push_back(pauseMs);
    }
};

struct RecordingLog : DebugSink {
    std::string text;
    // Entries are appended with no separator, so tests compare against the whole run or search
    // within it.
    void WriteDebugLog(std::string_view entry) override { text += entry; }
};

}  // namespace varnox::test
