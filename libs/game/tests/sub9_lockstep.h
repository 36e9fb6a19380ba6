#pragma once
// What the lockstep tests of the animation units share: stand-in callees
// that log each call into guest memory (so that lockstep, which compares
// memory, sees the order and the arguments of the calls), the expectation of
// one clean check, and writers of guest words and singles.
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "rt/cpu.h"

namespace korv::game::sub9 {

// The call log: a word count at kCallLog, then one record per call: target,
// r3, r4, r5, r6 (those beyond the callee's integer arguments as 0) and the
// two words of f1 (0 when it takes no float).
inline constexpr u32 kCallLog = 0x807F0000;
inline constexpr u32 kCallRecordWords = 7;

void log_call(rt::Cpu& cpu, u32 target, u32 int_args, bool float_arg);
std::vector<std::vector<u32>> call_log(rt::Cpu& cpu);
// The guest address of the newest record, for stand-ins that log more.
u32 last_call_record(rt::Cpu& cpu);

// A stand-in at Target taking IntArgs words from r3 on and a float in f1
// when FloatArg: logs the call, then runs Effect (which may set result
// registers).
template <u32 Target, u32 IntArgs, bool FloatArg, void (*Effect)(rt::Cpu&) = nullptr>
void logged_callee(rt::Cpu& cpu) {
  log_call(cpu, Target, IntArgs, FloatArg);
  if constexpr (Effect != nullptr) Effect(cpu);
}

// f1 = the square root of f1 as a single when f1 > 0, else f1 unchanged.
void host_sqrtf(rt::Cpu& cpu);
// The C runtime's conversions: f1 to a 64-bit integer in r3:r4 toward zero
// (the ends, infinities and NaNs saturated by the sign), and r3:r4 to f1 as
// a double rounded to single.
void host_cvt_dbl_usll(rt::Cpu& cpu);
void host_cvt_sll_flt(rt::Cpu& cpu);

// One lockstep check of addr with the registers as they are: exactly one
// completed check, no uninitialized stack read, no mismatch.
void expect_clean(testing::LockstepBench& bench, u32 addr, const std::string& what);

// A lockstep bench whose checks each start with an empty call log.
class LoggedBench {
 public:
  rt::Cpu& cpu() { return bench_.cpu(); }
  testing::LockstepBench& bench() { return bench_; }
  void check(u32 addr, const std::string& what);

 protected:
  testing::LockstepBench bench_;
};

void put_words(rt::Cpu& cpu, u32 at, const std::vector<u32>& words);
void put_floats(rt::Cpu& cpu, u32 at, const std::vector<f32>& values);
std::vector<u32> get_words(rt::Cpu& cpu, u32 at, u32 count);
void set_f(rt::Cpu& cpu, u32 n, f64 value);  // fN, both halves

}  // namespace korv::game::sub9
