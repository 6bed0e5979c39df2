/*
 * Checks StableTable, a container whose records keep their addresses while it grows and which
 * holds non-copyable records. Record is about 4 KB, so a block holds fewer than ten and a hundred
 * insertions cross many block edges. The tests cover addresses and order through indexing and
 * iterators, bounds-checked at, and clear, move and destruction. The static alive counter shows
 * that each of those ends every record once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/StableTable.h"

namespace varnox {
namespace {

// Large enough that a block holds only a few, so the tests cross many block edges.
struct Record {
    // Counts live records so the tests can see each one destroyed exactly once.
    explicit Record(int n) : number(n), name("record " + std::to_string(n)) { ++alive; }
    ~Record() { --alive; }
    // With copying deleted, the table must construct records in place through emplace_back.
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    int number;
    std::string name;
    std::array<char, 4000> padding{};
    static inline int alive = 0;
};

TEST(StableTable, RecordsKeepTheirPlaceAndOrderWhileTheTableGrows) {
    StableTable<Record> table;
    // Guards the test's premise that 100 records span many blocks.
    ASSERT_LT(StableTable<Record>::kPerBlock, 10u);
    std::vector<const Record*> places;
    for (int n = 0; n < 100; ++n) places.push_back(&table.emplace_back(n));

    ASSERT_EQ(table.size(), 100u);
    for (int n = 0; n < 100; ++n) {
        // Addresses taken at insertion still match after later insertions, which a growing
        // std::vector would not promise.
        EXPECT_EQ(&table[static_cast<size_t>(n)], places[static_cast<size_t>(n)]);
        EXPECT_EQ(table[static_cast<size_t>(n)].name, "record " + std::to_string(n));
    }
    EXPECT_EQ(table.front().number, 0);
    EXPECT_EQ(table.back().number, 99);

    int expected = 0;
    for (const Record& record : table) EXPECT_EQ(record.number, expected++);
    EXPECT_EQ(expected, 100);
    const auto found = std::find_if(table.begin(), table.end(), [](const Record& r) { return r.number == 42; });
    // Iterator subtraction gives the index, so the iterators support random-access difference.
    EXPECT_EQ(found - table.begin(), 42);
    EXPECT_EQ(&*found, places[42]);
    EXPECT_EQ(std::distance(table.begin(), table.end()), 100);
}

TEST(StableTable, AtChecksTheIndex) {
    StableTable<Record> table;
    EXPECT_THROW(table.at(0), std::out_of_range);
    table.emplace_back(7);
    EXPECT_EQ(table.at(0).number, 7);
    EXPECT_THROW(table.at(1), std::out_of_range);
}

TEST(StableTable, ClearDestroysEveryRecordOnceAndTheTableFillsAgain) {
    // alive is static and shared by every test, so it is reset before counting.
    Record::alive = 0;
    {
        StableTable<Record> table;
        for (int n = 0; n < 25; ++n) table.emplace_back(n);
        EXPECT_EQ(Record::alive, 25);
        table.clear();
        EXPECT_EQ(Record::alive, 0);
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(table.begin(), table.end());

        for (int n = 0; n < 12; ++n) table.emplace_back(n + 100);
        EXPECT_EQ(table.back().number, 111);
        StableTable<Record> moved = std::move(table);
        // The move leaves the source empty and destroys no records, so alive stays 12 until the
        // inner scope ends.
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(moved.size(), 12u);
        EXPECT_EQ(Record::alive, 12);
    }
    EXPECT_EQ(Record::alive, 0);
}

}  // namespace
}  // namespace varnox
