#pragma once
// What the item joint lockstep tests share: stand-ins for the dirty marking
// and the assertion (which logs its call and stops, as the game's does), and
// a check that both runs stop in.
#include <exception>
#include <string>

#include "base/fatal.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "rt/mismatch.h"

namespace korv::game::item_joint_stand_ins {

inline constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8;

template <u32 Log>
void dirty(rt::Cpu& c) {
  testing::log_guest_call(c, Log, kDirty, 1);
}

template <u32 Log>
void stopping_assert(rt::Cpu& c) {
  testing::log_guest_call(c, Log, kAssert, 3);
  vozaz("assertion failed");
}

template <u32 Log>
void register_stand_ins(testing::LockstepBench& bench) {
  bench.register_port(kAssert, stopping_assert<Log>, rt::return_kind::none);
  bench.register_port(kDirty, dirty<Log>, rt::return_kind::none);
}

// Checks fn with the registers as they are and answers the text it stopped
// with (empty when it returned).
inline std::string stopped_check(testing::LockstepBench& bench, u32 fn) {
  try {
    bench.check(fn);
  } catch (...) {
    return rt::describe_vozaz(std::current_exception());
  }
  return {};
}

}  // namespace korv::game::item_joint_stand_ins
