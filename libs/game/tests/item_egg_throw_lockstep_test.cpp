// The thrown egg in lockstep against guest code written from its steps, in
// both floating-point modes: the removal's flag clear, the throw's offset
// added as singles with the joint's dirty mark and the rounded turn value,
// the flight entry, the countdown at its zero, NaN and tiny edges, and the
// break with its effects (no float arguments) from the hit event and both
// clank events, by state.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_chain_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The bench loads this guest code as the side that the port is compared with.
const korv::testing::GuestCode& guest_code_item_egg_throw();

namespace korv::game::item_egg_throw_lockstep_test {
namespace item_egg_throw_lockstep_test {
namespace {

using item_chain_lockstep::kLog;
using item_chain_lockstep::put;

constexpr u32 kRemove = 0x802B2890, kThrow = 0x802B28C8, kFly = 0x802B2B08, kAnim1 = 0x802B2B5C;
constexpr u32 kHitEvent = 0x802B2C04, kBreak = 0x802B2C38, kClanked = 0x802B2D50, kSecondClanked = 0x802B2E7C;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kVelocity = 0x80A50000, kOffset = 0x80A50100;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Logs r3 to r8, f1 and CR bit 6; the release moves the item.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  // Ints and Floats count the argument registers that matter for this target, so 6 takes in r3 to
  // r8. CR bit 6 is how a PowerPC caller tells a variadic callee whether float arguments were
  // passed.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  // 16777215 is the last odd integer before singles step by 2, so the throw's sum must round:
  // adding 1.5 gives 16777216.5, stored as 16777216. A port that kept the sum in double would
  // differ.
  if (Target == 0x8027429C) put(c, kItem + 0x4C, 16777215.0f), put(c, kItem + 0x50, -0.3f);
}

struct EggBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  EggBench() {
    bench.load(guest_code_item_egg_throw());
    bench.register_unit("vantor/it/kinds/itumvarieggthrow");
    const struct {
      u32 addr;
      rt::HostFn fn;
    } stand_ins[] = {
        {0x8026A8EC, stand_in<0x8026A8EC, 1>}, {0x8027429C, stand_in<0x8027429C, 2>},
        {0x8026B3A8, stand_in<0x8026B3A8, 1>}, {0x80388220, stand_in<0x80388220, 3>},
        {0x803732E8, stand_in<0x803732E8, 1>}, {0x80274658, stand_in<0x80274658, 1, 1>},
        {0x80268E5C, stand_in<0x80268E5C, 3>}, {0x80275158, stand_in<0x80275158, 1, 1>},
        {0x8026BB44, stand_in<0x8026BB44, 1>}, {0x80273598, stand_in<0x80273598, 3>},
        {0x8026BD24, stand_in<0x8026BD24, 1>}, {0x8027518C, stand_in<0x8027518C, 1>},
        {0x80273454, stand_in<0x80273454, 1>}, {0x800676F0, stand_in<0x800676F0, 6>},
        {0x8026AE84, stand_in<0x8026AE84, 4>},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small data bases of the PowerPC embedded ABI, so they are set before the
    // first check. The constants 0 and 1 lie at fixed offsets from r2.
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = 0x804DB6A0;
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 1.0f);
    // The game object leads to its joint at 0x28 and its item at 0x2C. The attributes are reached
    // from the item through 0xC4 and then 4: the first float is the flight time, the second the
    // break time.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    put(c, kAttrs, 3.0f);
    put(c, kAttrs + 4, 25.5f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const char* what, u32 fn, std::initializer_list<u32> args) {
    // The log's first word and FPSCR start at zero for each check, so neither earlier entries nor
    // sticky float status bits carry over into the comparison.
    rt::write32(cpu(), kLog, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(EggThrowLockstep, RemovalThrowAndFlight) {
  EggBench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 joint_flags;
    f64 turn;
    f32 offset_x;
  };
  // 0.7000000000000001 and 1e-50 do not fit a single: the first is rounded, the second becomes
  // zero. 3.0e38 stays just below the largest single and so remains finite.
  const Case cases[] = {
      {"clean joint", 0x0, 0.7000000000000001, 1.5f},
      {"dirty joint", 0x40, -1.0, 0.1f},
      {"dirty bit overruled", 0x00800040, 1e-50, -3.3f},
      {"no marks", 0x02000000, 3.0e38, 0.75f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kRoot + 0x14, k.joint_flags);
    // With all bits set, whichever flag the throw or the removal clears shows up in the word.
    rt::write32(c, kItem + 0xDC8, 0xFFFFFFFF);
    put(c, kOffset, k.offset_x), put(c, kOffset + 4, 0.1f), put(c, kOffset + 8, -2.0f);
    c.regs.fpr[1] = {k.turn, k.turn};
    b.check(k.what, kThrow, {kGObj, kVelocity, kOffset});
    b.check(k.what, kFly, {kGObj});
    b.check(k.what, kRemove, {kGObj});
  });
}

TEST(EggThrowLockstep, CountdownAndBreak) {
  EggBench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 left;
    u32 state;
  };
  // Zero and negative zero compare equal, so both break. NaN fails the comparison and does not.
  // 0x102 has the low byte of the broken state 2 but is another state, which catches a compare of
  // only that byte.
  const Case cases[] = {
      {"three to go", 3.0f, 1},     {"the last", 1.0f, 1},     {"zero: breaks", 0.0f, 1}, {"negative zero", -0.0f, 0},
      {"below zero", -2.5f, 0x102}, {"not a number", kNaN, 1}, {"tiny", 1e-45f, 1},       {"broken already", 0.0f, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kAnim1, kHitEvent, kBreak, kClanked, kSecondClanked}) {
      // The countdown is put back before each function because a break overwrites it with the
      // break time from the attributes.
      put(c, kItem + 0xD44, k.left);
      rt::write32(c, kItem + 0x24, k.state);
      b.check(k.what, fn, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_egg_throw_lockstep_test
}  // namespace korv::game::item_egg_throw_lockstep_test
