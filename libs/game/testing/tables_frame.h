#pragma once
// The frame the guest tables of the checkout (data/guest-functions.tsv) give
// a function, read once per run.
#include <optional>

#include "base/ints.h"

namespace korv::game::testing {

// Bytes of the frame, 0 for a function that opens none; nothing when the
// tables do not say.
std::optional<u32> tables_frame(u32 addr);

}  // namespace korv::game::testing
