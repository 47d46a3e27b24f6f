/*
 * Each test queues raw finger events, advances the shared input object with step(), and reads the
 * resulting touch list back. Together the tests fix how events of one frame fold: moves collapse
 * into the latest position, while a begin and an end are each shown in a frame of their own. An
 * ended touch stays listed for one frame and is then dropped.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

using eng::TouchPhase;
using eng::Vec2;

TEST_F(InputTest, TouchGoesBeganStationaryMovedEndedThenGone) {
    input.queueTouch(0, {100, 200}, TouchPhase::Began);
    step();
    // The fatal form stops the test here when the list is empty, before touch(0) is read.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(100, 200));

    step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    input.queueTouch(0, {150, 200}, TouchPhase::Moved);
    // Both moves fall in one frame, so only (160, 210) is reported and (150, 200) is never seen.
    input.queueTouch(0, {160, 210}, TouchPhase::Moved);
    step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).position, Vec2(160, 210));

    input.queueTouch(0, {160, 210}, TouchPhase::Moved);  // no real motion
    step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    input.queueTouch(0, {170, 215}, TouchPhase::Ended);
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, Vec2(170, 215));

    step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TapShorterThanAFrameIsBeganThenEnded) {
    input.queueTouch(0, {10, 10}, TouchPhase::Began);
    input.queueTouch(0, {12, 10}, TouchPhase::Moved);
    // All three events precede a single step. The first frame absorbs the move, giving Began at
    // (12, 10), and the end waits for the second frame, at (14, 10).
    input.queueTouch(0, {14, 10}, TouchPhase::Ended);
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(12, 10));
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, Vec2(14, 10));
    step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, FingerLiftedAndPutDownInOneFrameEndsThenBeginsAgain) {
    input.queueTouch(0, {10, 10}, TouchPhase::Began);
    // The second frame takes the touch past Began, so the end queued next can be reported at once.
    step(2);
    input.queueTouch(0, {10, 10}, TouchPhase::Ended);
    input.queueTouch(0, {500, 40}, TouchPhase::Began);
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(500, 40));
}

TEST_F(InputTest, FingersAreTrackedIndependentlyInTheOrderTheyBegan) {
    // Finger 7 begins first and so holds index 0, although its id is the higher one.
    input.queueTouch(7, {100, 300}, TouchPhase::Began);
    step();
    input.queueTouch(2, {900, 300}, TouchPhase::Began);
    step();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 7);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(1).fingerId, 2);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);

    input.queueTouch(7, {100, 300}, TouchPhase::Ended);
    input.queueTouch(2, {950, 300}, TouchPhase::Moved);
    step();
    EXPECT_EQ(input.findTouch(7)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.findTouch(2)->phase, TouchPhase::Moved);
    // Dropping finger 7 shifts finger 2 from index 1 to 0, so an index does not identify a finger
    // across frames; the id does.
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 2);
    EXPECT_EQ(input.findTouch(7), nullptr);
}

TEST_F(InputTest, MoveOfUnknownFingerStartsItAndEndOfUnknownFingerIsIgnored) {
    input.queueTouch(4, {1, 2}, TouchPhase::Ended);
    step();
    EXPECT_EQ(input.touchCount(), 0);
    input.queueTouch(4, {30, 40}, TouchPhase::Moved);
    step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(30, 40));
}

TEST_F(InputTest, ScreenSizeIgnoresNonPositiveValues) {
    input.setScreenSize(1080, 1920);
    // One bad dimension rejects the whole call: the height of 100 is positive, yet 1920 stays.
    input.setScreenSize(0, 100);
    EXPECT_EQ(input.screenWidth(), 1080);
    EXPECT_EQ(input.screenHeight(), 1920);
}
