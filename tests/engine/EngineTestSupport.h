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
inline MSGDATA Template(const std::string& text) {
    MSGDATA message;
    std::istringstream in(text);
    std::string part;
    while (in >> part) {
        const size_t colon = part.find(':');
        ENTRY entry;
        entry.lo = static_cast<int16_t>(ReadHex(part.substr(0, colon)));
        if (colon != std::string::npos) entry.hi = static_cast<int16_t>(ReadHex(part.substr(colon + 1)));
        message.entries.push_back(entry);
        message.isSlot.push_back(colon != std::string::npos ? 1 : 0);
        message.entryKind.push_back(0);
    }
    message.entryCount = static_cast<int>(message.entries.size());
    SizeAssemblyBuffer(message);
    return message;
}

inline void AddNibble(MSGDATA& message, int entry, int count) {
    message.nibbles[message.nibbleCount++] = NIBBLE{entry, count};
    SizeAssemblyBuffer(message);
}

inline void Resize(MSGDATA& message) { SizeAssemblyBuffer(message); }

// A document with one definition of each kind.
struct TestDocument {
    Document doc;
    FADERDATA* fader;
    BUTTONDATA* button;
    BUTTONDATA* planeButton;
    XYDATA* xy;
    LISTDATA* list;
    KNOBDATA* knob;
    LABELSLOT* label;

    TestDocument() {
        fader = &doc.faderDefs.emplace_back();
        button = &doc.buttonDefs.emplace_back();
        planeButton = &doc.buttonDefs.emplace_back();
        planeButton->plane = 1;
        planeButton->planeCols = 4;
        planeButton->planeRows = 3;
        xy = &doc.xyDefs.emplace_back();
        list = &doc.listDefs.emplace_back();
        knob = &doc.knobDefs.emplace_back();
        label = &doc.labelDefs.emplace_back();
    }

    ITEM& Add(ITEM item) {
        doc.items.push_back(std::move(item));
        ITEM& added = doc.items.back();
        added.messageCount = static_cast<int>(added.messages.size());
        return added;
    }
    ITEM& Fader(const std::vector<MSGDATA>& messages = {}, const std::string& id = {}) {
        ITEM item;
        item.fader = fader;
        item.messages = messages;
        item.id = id;
        return Add(std::move(item));
    }
    ITEM& Button(const std::vector<MSGDATA>& messages = {}, const std::string& id = {}) {
        ITEM item;
        item.button = button;
        item.messages = messages;
        item.id = id;
        return Add(std::move(item));
    }
    ITEM& PlaneButton(const std::vector<MSGDATA>& messages = {}) {
        ITEM item;
        item.button = planeButton;
        item.messages = messages;
        return Add(std::move(item));
    }
    ITEM& Xy(const std::vector<MSGDATA>& messages = {}) {
        ITEM item;
        item.xy = xy;
        item.messages = messages;
        return Add(std::move(item));
    }
    ITEM& List(const std::vector<MSGDATA>& messages = {}, bool select = false) {
        ITEM item;
        item.list = list;
        item.messages = messages;
        item.selectList = select ? 1 : 0;
        return Add(std::move(item));
    }
    MULTIDATA& Group(const std::vector<MSGDATA>& messages) {
        MULTIDATA& group = doc.groups.emplace_back();
        group.messages = messages;
        group.messageCount = static_cast<int>(messages.size());
        return group;
    }
    // Call after adding group members.
    void Finish() { BuildGroupMembers(doc); }
};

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

inline std::string Out(const MSGDATA& message) {
    return Hex(message.out.data(), static_cast<size_t>(message.outLength));
}

struct RecordingSink : MidiSink {
    std::vector<std::string> sent;
    std::vector<int> pauses;
    void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) override {
        sent.push_back(Hex(bytes, length));
        pauses.push_back(pauseMs);
    }
};

struct RecordingLog : DebugSink {
    std::string text;
    void WriteDebugLog(std::string_view entry) override { text += entry; }
};

}  // namespace varnox::test
