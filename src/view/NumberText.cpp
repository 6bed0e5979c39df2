/*
 * Turns a number into the text a number display shows. NumberText and IndexText choose a printf
 * format, Format prints the digits into the label's own buffer, then TableLookup checks whether
 * the value table names that number; if so the label is a view into the table and the digits are
 * kept unused.
 */
#include "view/NumberText.h"

#include <cstdio>

#include "document/Document.h"

namespace varnox {

void TableLookup(std::string_view table, int n, std::string_view& text) {
    if (table.empty()) return;
    char key[16];
    // The key is the number marker, the digits and the label-start marker, so 1 does not match the
    // entry for 12: there the byte after "1" is "2", not the start marker.
    const int len = std::snprintf(key, sizeof key, "%c%i%c", kTableNumber, n, kTableTextStart);
    const size_t at = table.find(std::string_view(key, static_cast<size_t>(len)));
    if (at == std::string_view::npos) return;
    const size_t start = at + static_cast<size_t>(len);
    const size_t end = table.find(kTableTextEnd, start);
    text = table.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

namespace {

NumberLabel Format(const char* format, int number, std::string_view table) {
    NumberLabel label;
    const int len = std::snprintf(label.digits, sizeof label.digits, format, number);
    label.length = static_cast<size_t>(len);
    std::string_view text;
    TableLookup(table, number, text);
    // A found label, even an empty one, points into the table, so a non-null data pointer tells
    // labelled from unlabelled.
    label.labelled = text.data() != nullptr;
    label.label = text;
    return label;
}

}  // namespace

NumberLabel NumberText(int number, int rangeLo, std::string_view table) {
    // For a range -10..10, 5 prints "+5"; 0 and negatives print plainly.
    return Format(rangeLo < 0 && number > 0 ? "%+i" : "%i", number, table);
}

NumberLabel IndexText(int number, std::string_view table) { return Format("%i", number, table); }

}  // namespace varnox
