// The 4:3 box of a window: the largest centred one, at any size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "window/present_box.h"

namespace korv::window {
namespace {

TEST(PresentBox, IsTheLargestCentredFourByThreeBox) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float width, height;
    PresentBox box;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {1280, 720, {160, 0, 960, 720}},
      {800, 1000, {0, 200, 800, 600}},
      {640, 480, {0, 0, 640, 480}},
      {1, 1, {0, 0.125f, 1, 0.75f}},                  // a minimised window, configured as 1 x 1
      {10000, 100, {5000 - 200.0f / 3, 0, 400.0f / 3, 100}},  // very wide
      {100, 10000, {0, 4962.5f, 100, 75}},            // very tall
      {1280, nan, {0, nan, 1280, 960}},               // a height that is no number: the width rules
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const PresentBox box = present_box(c.width, c.height);
    EXPECT_FLOAT_EQ(box.x, c.box.x);
    if (std::isnan(c.box.y)) EXPECT_TRUE(std::isnan(box.y));
    else EXPECT_FLOAT_EQ(box.y, c.box.y);
    EXPECT_FLOAT_EQ(box.width, c.box.width);
    EXPECT_FLOAT_EQ(box.height, c.box.height);
  }
}

TEST(PresentBox, AMinimisedWindowIsConfiguredAsOnePixel) {
  EXPECT_EQ(surface_dimension(0), 1u);
  EXPECT_EQ(surface_dimension(1), 1u);
  EXPECT_EQ(surface_dimension(720), 720u);
}

}  // namespace
}  // namespace korv::window
