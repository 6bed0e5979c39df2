#include "document/CheckIds.h"

#include <functional>
#include <string_view>
#include <vector>

namespace varnox {
namespace {

struct ConflictTexts {
    const char* header;
    const char* linePrefix;  // followed by the line number
    const char* idPrefix;    // followed by the identifier
};

constexpr ConflictTexts kEnglish = {
    "Conflict in numbers of Object's ID:\r\nEach object must have different ID to correctly work with "
    "snapshot and with parameter saving.\r\n",
    "Line: ", "     Object ID: "};

constexpr ConflictTexts kPolish = {
    "Konflikt w numeracji ID obiektów:\r\nKażdy obiekt musi mieć inny numer ID inaczej migawki oraz "
    "zapis parametrów nie będą działać poprawnie.\r\n\r\n",
    "Linia: ", "    Obiekt ID: "};

}  // namespace

std::string CheckIds(Document& doc, int language) {
    const ConflictTexts& texts = language == 1 ? kPolish : kEnglish;
    // Only the first control of each identifier is registered; later ones mark it and themselves.
    // The register is one open-addressed table (linear probing) with room for twice the
    // controls, so that a look-up compares text only where the hashes agree.
    struct Registered {
        size_t hash = 0;
        Control* first = nullptr;  // none: the slot is free
    };
    size_t slots = 16;
    while (slots < doc.items.size() * 2) slots *= 2;
    std::vector<Registered> firstById(slots);
    const size_t mask = slots - 1;
    const std::hash<std::string_view> hashOf;
    bool anyConflict = false;
    for (Control& item : doc.items) {
        item.idConflict = 0;
        if (item.id.empty()) continue;
        const size_t hash = hashOf(item.id);
        size_t slot = hash & mask;
        while (firstById[slot].first &&
               (firstById[slot].hash != hash || firstById[slot].first->id != item.id)) {
            slot = (slot + 1) & mask;
        }
        Registered& entry = firstById[slot];
        if (!entry.first) {
            entry = Registered{hash, &item};
        } else {
            entry.first->idConflict = 1;
            item.idConflict = 1;
            anyConflict = true;
        }
    }
    if (!anyConflict) return {};

    std::string report = texts.header;
    for (const Control& item : doc.items) {
        if (!item.idConflict) continue;
        report += texts.linePrefix;
        report += std::to_string(item.line);
        report += texts.idPrefix;
        report += item.id;
        report += "\r\n";
    }
    return report;
}

}  // namespace varnox
