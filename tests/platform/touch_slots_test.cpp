// Which touch point each contact holds: the mouse is point 0, fingers take the lowest free point.
#include "platform/touch_slots.h"

#include <gtest/gtest.h>

using platform::TouchSlots;

TEST(TouchSlots, MouseIsPointZeroAndFingersFillTheRest) {
    TouchSlots s;
    EXPECT_EQ(s.acquire(TouchSlots::mouse), 0);
    EXPECT_EQ(s.acquire(501), 1); // a finger while the mouse is down
    EXPECT_EQ(s.acquire(501), 1); // the same finger again keeps its point
    EXPECT_EQ(s.release(TouchSlots::mouse), 0);
    EXPECT_EQ(s.acquire(502), 0);                // the lowest free point
    EXPECT_EQ(s.acquire(TouchSlots::mouse), -1); // a finger holds point 0: the mouse waits its turn
    EXPECT_EQ(s.release(999), -1);               // a contact that holds nothing
}

TEST(TouchSlots, ASeventhFingerIsIgnored) {
    TouchSlots s;
    for (int i = 0; i < TouchSlots::count; ++i)
        EXPECT_EQ(s.acquire(100 + i), i);
    EXPECT_EQ(s.acquire(200), -1);
    EXPECT_EQ(s.find(200), -1);
    EXPECT_EQ(s.release(103), 3);
    EXPECT_EQ(s.acquire(200), 3);
}
