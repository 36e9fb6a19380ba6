/*
 * Divides each count by the elapsed seconds, which must not be zero: 300 fields in 5 seconds print
 * as 60.00.
 */
#include "run/window_statistics.h"

#include <fmt/format.h>

namespace korv::run {

std::string statistics_line(u64 fields, u64 frames, u64 presents, double seconds) {
  return fmt::format("window: {:.2f} fields/s, {:.2f} game frames/s, {:.1f} presents/s\n", double(fields) / seconds,
                     double(frames) / seconds, double(presents) / seconds);
}

}  // namespace korv::run
