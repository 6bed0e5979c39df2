/*
 * CheckIds finds controls whose identifiers match once read, returns a report on them in the
 * language chosen by its second argument, empty when nothing matches, and sets idConflict on each
 * control it reports. The tests pin the exact report text, that empty identifiers never match, and
 * that marks left by an earlier call are cleared.
 */
#include <gtest/gtest.h>

#include "ReadHelper.h"
#include "document/CheckIds.h"

namespace varnox {
namespace {

using test::Read;

TEST(CheckIds, ReportsEveryControlSharingAnIdentifierInBothLanguages) {
    std::string script(11, '\n');
    script += "#Vol fader #pan knob";
    script += std::string(8, '\n');
    script += "#vol button #other fader #PAN knob";
    auto doc = Read(script);
    EXPECT_EQ(CheckIds(*doc, 0),
              "Conflict in numbers of Object's ID:\r\nEach object must have different ID to correctly work with "
              "snapshot and with parameter saving.\r\n"
              "Line: 12     Object ID: #vol\r\n"
              "Line: 12     Object ID: #pan\r\n"
              "Line: 20     Object ID: #vol\r\n"
              "Line: 20     Object ID: #pan\r\n");
    EXPECT_EQ(doc->items[3].idConflict, 0);
    EXPECT_EQ(CheckIds(*doc, 1),
              "Konflikt w numeracji ID obiektów:\r\nKażdy obiekt musi mieć inny numer ID inaczej migawki oraz "
              "zapis parametrów nie będą działać poprawnie.\r\n\r\n"
              "Linia: 12    Obiekt ID: #vol\r\n"
              "Linia: 12    Obiekt ID: #pan\r\n"
              "Linia: 20    Obiekt ID: #vol\r\n"
              "Linia: 20    Obiekt ID: #pan\r\n");
}

TEST(CheckIds, ThreeSharersAreAllMarkedAndEmptyIdsNeverConflict) {
    // #a carries over to the first three faders; page clears it, so the last two have empty
    // identifiers.
    auto doc = Read("#a fader fader fader page fader fader");
    EXPECT_FALSE(CheckIds(*doc, 0).empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(doc->items[i].idConflict, 1);
    EXPECT_EQ(doc->items[3].idConflict, 0);

    auto clean = Read("#a fader #b fader fader: fader fader");
    EXPECT_EQ(CheckIds(*clean, 0), "");
}

TEST(CheckIds, ClearsMarksOfAnEarlierCheck) {
    auto doc = Read("#a fader #b fader");
    doc->items[1].idConflict = 1;
    EXPECT_EQ(CheckIds(*doc, 0), "");
    EXPECT_EQ(doc->items[1].idConflict, 0);
}

}  // namespace
}  // namespace varnox
