/*
 * Checks that SizeScrollBars computes each scroll definition's middle length without wrapping when
 * the fixture's end lengths lie at the ends of the int range. The results are held between 1 and
 * INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>

#include "document/ControlSizes.h"
#include "document/ReadHelper.h"

namespace varnox {
namespace {

TEST(SizeScrollBars, EndLengthsAtTheEndsOfTheNumberRangeGiveABoundedMiddle) {
    const FileBytes file = ReadWholeFile(std::string(VARNOX_FIXTURES) + "/mixers/scroll-huge-ends.mixer");
    ASSERT_TRUE(file.ok) << file.error;
    auto doc = test::Read(file.bytes);
    SizeScrollBars(*doc);
    ASSERT_EQ(doc->scrollDefs.size(), 3u);
    EXPECT_EQ(doc->scrollDefs[0].middleLen, 1);             // 0 - 2147483647 - 480
    EXPECT_EQ(doc->scrollDefs[1].middleLen, INT_MAX);       // 0 + 2^31 + 2^31
    EXPECT_EQ(doc->scrollDefs[2].middleLen, INT_MAX - 10);  // 0 - 10 + 2147483647 still fits
}

}  // namespace
}  // namespace varnox
