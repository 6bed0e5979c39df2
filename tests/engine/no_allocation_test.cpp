#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"

// The replacement pair below is matched (malloc/free); GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations while a test asks for it: assembly must not allocate.
namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace varnox {
namespace {

TEST(AssembleControl, AllocatesNothing) {
    test::TestDocument t;
    std::string text = "F0 41 10 42 12";
    for (int i = 0; i < 506; ++i) text += i % 3 ? " 0:7F" : " 12";
    text += " F7";
    MessageTemplate big = test::Template(text);
    big.rolandCrc = 500;
    for (int n = 0; n < kMaxNibbles; ++n) big.nibbles[big.nibbleCount++] = NibbleSplit{6 + n * 40, 2};
    test::Resize(big);
    ASSERT_EQ(big.entryCount, 512);
    Control& fader = t.Fader({big});
    ControlGroup& group = t.Group({big});
    Control& member = t.Fader();
    member.group = &group;
    t.Finish();
    fader.value = member.value = 70000;

    allocations = 0;
    counting = true;
    AssembleControl(t.doc, fader);
    AssembleControl(t.doc, member);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(fader.messages[0].outLength, 512 + kMaxNibbles + 1);
}

}  // namespace
}  // namespace varnox
