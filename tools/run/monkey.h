#pragma once
// --monkey SEED: random controller input in place of the pads' own. The
// input is the least that plays every control: each plugged port holds one
// drawn state for MONKEY_HOLD controller reads (default 6, 0 counts as 1),
// then draws the next; a state is every button of the port pressed or not
// with even odds, both sticks and both analog triggers anywhere in their
// range, and the analog A and B bytes at rest. B is never pressed unless
// MONKEY_B is set (random B presses back out of every menu), Start never
// while scripted matches run (it would pause their matches). The ports
// that PAD_UNPLUG lists stay unplugged and draw nothing; the others draw, in
// port order, from one sequence that the seed fixes. A port that is not
// connected keeps its own state.
#include "base/ints.h"

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

inline constexpr u32 kDefaultMonkeyHold = 6;

// Installs the random input as the Sdk's pad hook. A bad MONKEY_HOLD is
// fatal "MONKEY_HOLD=N: {error}", a bad PAD_UNPLUG as its parser says.
void start_monkey(sdk::Sdk& sdk, u64 seed, bool scripted_matches);

}  // namespace korv::run
