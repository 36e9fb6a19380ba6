#pragma once
// What the tests of the graphics library, the matrix library and the video
// driver share: the GX record's addresses, the FIFO items as the fixture's
// hardware log shows them, a port fixture with the GX record moved away from
// its load address (a port that folds the address instead of loading `gx`
// shows), a lockstep bench with a hardware handler, and a runner comparing
// every register a port leaves with those its guest code leaves.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"

namespace korv::game::sub6_tests {

inline constexpr u32 kGxPointer = 0x804D5BA8;  // `gx`
inline constexpr u32 kGxLoaded = 0x804A76C8;   // where `gxData` lies at load
// The record the fixture's `gx` points at: elsewhere in RAM.
inline constexpr u32 kGx = 0x80470000;
inline constexpr u32 kFifo = 0xCC008000;

// FIFO items and other hardware writes as the fixture logs them.
using Log = std::vector<std::string>;
std::string hw_write(u32 addr, u32 size, u32 value);
std::string hw_read(u32 addr, u32 size);
Log fifo8(u32 value);
Log fifo16(u32 value);
Log fifo32(u32 value);
Log fifo_f32(f32 value);
Log bp(u32 word);
Log cp(u32 reg, u32 value);
Log xf(u32 addr, std::initializer_list<u32> values);
Log operator+(Log a, const Log& b);
// The FIFO writes of a hardware log, nothing else.
Log fifo_of(const Log& log);

// The constants the compiled functions of the GX guest code load through r2,
// as the game's small-data pool would hold them; loading the code writes them.
void write_code_constants(rt::Cpu& cpu);
void load_code(testing::LockstepBench& bench, const korv::testing::GuestCode& code);

// A port fixture whose `gx` holds kGx, with the units named registered.
class GxFixture : public testing::PortFixture {
 public:
  explicit GxFixture(std::initializer_list<const char*> units = {});
  // Guest code in which the ports find the return addresses of their calls
  // (with its constants).
  void load(const korv::testing::GuestCode& code);
  u32 gx32(u32 offset);
  u16 gx16(u32 offset);
  u8 gx8(u32 offset);
  f32 gxf(u32 offset);
  void set_gx32(u32 offset, u32 value) { set_u32(kGx + offset, value); }
  void set_gx16(u32 offset, u16 value) { set_u16(kGx + offset, value); }
  void set_gx8(u32 offset, u8 value) { set_u8(kGx + offset, value); }
  u32 read32(u32 addr);
  f32 readf(u32 addr);
  // Calls addr with the integer arguments in r3 onward.
  mem::WriteLog call_with(u32 addr, std::initializer_list<u32> args);
};

// The address after the k-th (from 0) bl to `target` in the guest code of
// `function`: where the guest's call returns.
u32 after_bl(const korv::testing::GuestCode& code, u32 function, u32 target, u32 k = 0);

// A stand-in at addr that notes "name(r3, r4, ...)" with `args` argument
// registers in the fixture's hardware log, so that calls and hardware
// accesses show in one order; `effect` runs after.
void mark(GxFixture& f, u32 addr, const std::string& name, u32 args, std::function<void(rt::Cpu&)> effect = nullptr);
std::string marked(const std::string& name, std::initializer_list<u32> args = {});

// The stores of a write log outside the stack, as store_texts gives them.
std::vector<std::string> stores_off_stack(const mem::WriteLog& log);

// The jump tables of texture-coordinate generation as the fixture's game has
// them: each source and each coordinate to one of the function's blocks.
void write_texgen_jump_tables(rt::Cpu& cpu);

// __cvt_fp2unsigned as the toolchain defines it (f1 to r3: truncated,
// 0 below 0, 0xFFFFFFFF from 2^32 up and for a NaN); and a stand-in for
// lockstep that gives f1's single bits in r3 instead, so that a difference
// in the value converted shows in what the caller does with the result.
void cvt_fp2unsigned(rt::Cpu& cpu);
void cvt_revealing(rt::Cpu& cpu);

// Bits of a single for messages and comparisons.
u32 bits(f32 x);
f32 single(u32 bits);

// A lockstep bench whose hardware handler logs accesses and answers reads
// from `answers` in turn (then 0).
struct Hardware {
  Log log;
  std::vector<u32> answers;
};
std::unique_ptr<testing::LockstepBench> bench_with_hardware(Hardware& hardware);

// One lockstep check of addr: the bench counts checks and stack reads per
// address over its life, this gives the counts of this call alone.
testing::CheckResult check_once(testing::LockstepBench& bench, u32 addr);
// One check of addr that must run once, with every value it reads set and
// no mismatch (gtest failures otherwise).
void expect_clean_check(testing::LockstepBench& bench, u32 addr);

// A stand-in callee for lockstep benches that writes its `ints` integer and
// `floats` float arguments to a log in guest memory (so that a call made
// with other arguments, or one more or fewer, shows as a memory difference)
// and returns r3 = r3 * 5 + 3.
inline constexpr u32 kStandInLog = 0x80440000;
void record_stand_in_call(rt::Cpu& cpu, u32 ints, u32 floats);
template <u32 Ints, u32 Floats = 0>
void recording_stand_in(rt::Cpu& cpu) {
  record_stand_in_call(cpu, Ints, Floats);
}

// The floating-point mode for a scope; console semantics again at its end.
class FpModeScope {
 public:
  explicit FpModeScope(u8 mode);
  ~FpModeScope();
  FpModeScope(const FpModeScope&) = delete;
  FpModeScope& operator=(const FpModeScope&) = delete;
};
inline constexpr u8 kBothModes[] = {0, 1};

// Runs addr as its port and then interpreted from the same registers and
// the same bytes of [lo, hi); gives one text per register (all GPRs, both
// lanes of all FPRs, CR, XER, CTR, FPSCR) and per byte of [lo, hi) that
// differs between the two. `prepare` sets the registers and memory first.
std::vector<std::string> port_guest_differences(testing::LockstepBench& bench, u32 addr,
                                                const std::function<void(rt::Cpu&)>& prepare, u32 lo, u32 hi);

// Singles worth a bit-exact check: signed zeros, NaNs with payloads (quiet
// and signalling, both signs), infinities, subnormals, ends of the normal
// range, ordinary and awkward values.
std::vector<u32> special_singles();

}  // namespace korv::game::sub6_tests
