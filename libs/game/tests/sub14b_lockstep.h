#pragma once
// Lockstep checks of the sound unit's ports against guest code written from
// their steps: a bench with the code loaded, the unit registered and the
// stand-in callees installed, and clean checks in both floating-point modes.
#include <functional>
#include <memory>

#include "game/testing/lockstep_bench.h"

namespace korv::game::sub14b {

using Prepare = std::function<void(testing::LockstepBench&)>;

// A bench with the code loaded, the unit registered and `prepare` run.
std::unique_ptr<testing::LockstepBench> sound_bench(const korv::testing::GuestCode& code, const Prepare& prepare);

// One completed check, no read of unwritten stack, no mismatch.
void expect_clean(const testing::CheckResult& result);

// A clean check of addr in each floating-point mode, each on a fresh bench
// set up by `setup`; the console mode is left set.
void check_both_modes(const korv::testing::GuestCode& code, const Prepare& prepare, u32 addr,
                      const std::function<void(rt::Cpu&)>& setup);

}  // namespace korv::game::sub14b
