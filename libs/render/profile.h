#pragma once
// Where the renderer's time goes, when GX_PROFILE asks: six durations summed
// over frames and reported as averages every 300 frames.
#include <optional>
#include <string>

#include "base/ints.h"

namespace korv::render {

struct Profile {
  // Seconds.
  double draws = 0;
  double transform = 0;
  double textures = 0;
  double flush = 0;
  double readback = 0;
  double xfb = 0;
  u32 frames = 0;  // since the last report
};

inline constexpr u32 kProfileFrames = 300;

// A zero profile when GX_PROFILE is set (to any value), else none.
std::optional<Profile> profile_from_environment();

// "render per frame: draws ... ms (...)": each duration's average in
// milliseconds with two decimals.
std::string profile_report(const Profile& profile);

// Counts one frame; at kProfileFrames writes the report line to standard
// error and starts over.
void count_profile_frame(Profile& profile);

}  // namespace korv::render
