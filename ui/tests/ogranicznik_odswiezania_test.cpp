// The repaint limiter on a clock moved by hand.
#include "ui/ogranicznik_odswiezania.h"

#include <gtest/gtest.h>

namespace kresto {
namespace {

using namespace std::chrono_literals;

TEST(ogranicznik_odswiezania, repaints_at_most_once_per_interval) {
    // The hand-moved clock starts an hour after its zero point. The lambda reads `teraz` by
    // reference, so each step below is seen at once.
    auto teraz = std::chrono::steady_clock::time_point{} + 1h;
    ogranicznik_odswiezania o(33ms, [&] { return teraz; });

    EXPECT_TRUE(o.czy_odswiezyc()) << "the first question always repaints";
    EXPECT_FALSE(o.czy_odswiezyc());
    teraz += 32ms;
    EXPECT_FALSE(o.czy_odswiezyc());
    // 32 + 1 = 33 ms, exactly the interval, is enough already.
    teraz += 1ms;
    EXPECT_TRUE(o.czy_odswiezyc()) << "a whole interval has passed";
    teraz += 20ms;
    EXPECT_FALSE(o.czy_odswiezyc()) << "the interval starts at the last repaint";
    // Only 20 ms have passed, yet od_nowa makes the next question repaint.
    o.od_nowa();
    EXPECT_TRUE(o.czy_odswiezyc());
    teraz += 500ms;
    EXPECT_TRUE(o.czy_odswiezyc());
}

}  // namespace
}  // namespace kresto
