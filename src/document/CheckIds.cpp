#include "document/CheckIds.h"

#include <memory_resource>
#include <string_view>
#include <unordered_map>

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
    // The map lives only for this check: its entries come from one buffer dropped whole.
    std::pmr::monotonic_buffer_resource entryBuffer;
    std::pmr::unordered_map<std::string_view, Control*> firstById(&entryBuffer);
    firstById.reserve(doc.items.size());
    bool anyConflict = false;
    for (Control& item : doc.items) {
        item.idConflict = 0;
        if (item.id.empty()) continue;
        auto [it, inserted] = firstById.emplace(item.id, &item);
        if (!inserted) {
            it->second->idConflict = 1;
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
