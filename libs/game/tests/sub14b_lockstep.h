#pragma once
// Lockstep checks of the sound unit's ports against guest code written from
// their steps: a bench with the code loaded, the unit registered and the
// stand-in callees installed, and clean checks in both floating-point modes.
#include <functional>
#include <memory>

#include "rt/access.h"

#include "game/testing/lockstep_bench.h"

namespace korv::game::sub14b {

// The stand-ins' call log in guest memory, so that an argument that differs
// shows as a memory difference: a count, then per call the target and its
// first integer and floating-point (as single bits) argument registers.
inline constexpr u32 kCallLog = 0x80710000;
void log_call(rt::Cpu& cpu, u32 target, u32 ints, u32 floats);

// A stand-in that logs Ints integer and Floats floating-point arguments, then
// runs Effect.
template <u32 Target, u32 Ints, u32 Floats = 0, rt::HostFn Effect = nullptr>
void logged(rt::Cpu& cpu) {
  log_call(cpu, Target, Ints, Floats);
  if constexpr (Effect != nullptr) Effect(cpu);
}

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
