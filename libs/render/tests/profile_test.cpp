// The renderer's profile: off without GX_PROFILE, one report line every 300
// frames with each duration averaged per frame in milliseconds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/profile.h"

namespace korv::render {
namespace {

TEST(Profile, OnlyWithGxProfile) {
#ifndef _WIN32
  unsetenv("GX_PROFILE");
  EXPECT_FALSE(profile_from_environment());
  setenv("GX_PROFILE", "", 1);
  auto profile = profile_from_environment();
  unsetenv("GX_PROFILE");
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->frames, 0u);
  EXPECT_EQ(profile->draws, 0.0);
#endif
}

TEST(Profile, ReportsOnceEvery300Frames) {
  Profile profile;
  profile.draws = 0.3;       // 1 ms a frame
  profile.transform = 0.15;  // 0.5
  profile.textures = 0.003;  // 0.01
  profile.flush = 0.6;
  profile.readback = 0.0;
  profile.xfb = 3.0;
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 299; ++i) count_profile_frame(profile);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(profile.frames, 299u);
  ::testing::internal::CaptureStderr();
  count_profile_frame(profile);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "render per frame: draws 1.00 ms (transform 0.50, textures 0.01), flush 2.00, readback 0.00, xfb 10.00\n");
  EXPECT_EQ(profile.frames, 0u);
  EXPECT_EQ(profile.draws, 0.0);
  EXPECT_EQ(profile.xfb, 0.0);
}

}  // namespace
}  // namespace korv::render
