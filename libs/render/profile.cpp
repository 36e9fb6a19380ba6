/*
 * Sums up renderer timings and prints their averages to standard error.
 */
#include "render/profile.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace korv::render {

std::optional<Profile> profile_from_environment() {
  if (std::getenv("GX_PROFILE") == nullptr) return std::nullopt;
  return Profile{};
}

std::string profile_report(const Profile& p) {
  // Dividing by 1 keeps a report on zero frames finite. For example, 0.6 seconds over 300 frames
  // prints as 2.00 ms.
  const double n = p.frames == 0 ? 1 : p.frames;
  auto ms = [&](double seconds) { return seconds * 1000 / n; };
  return fmt::format("render per frame: draws {:.2f} ms (transform {:.2f}, textures {:.2f}), flush {:.2f}, "
                     "readback {:.2f}, xfb {:.2f}",
                     ms(p.draws), ms(p.transform), ms(p.textures), ms(p.flush), ms(p.readback), ms(p.xfb));
}

void count_profile_frame(Profile& profile) {
  if (++profile.frames < kProfileFrames) return;
  std::fprintf(stderr, "%s\n", profile_report(profile).c_str());
  // Clears the durations together with the count, so each report covers its own frames only.
  profile = Profile{};
}

}  // namespace korv::render
