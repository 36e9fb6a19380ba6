// The dobble's walk animation and walk collision in lockstep against guest
// code written from their steps, in both floating-point modes: the turn's
// yaw step and count with the matrix marking, the lifetime read back, the
// end of the cycle (restart in place or fall), and the turn-back's double
// quotient over facings and turn lengths.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs two walk routines of the dobble against their guest code over tables of inputs and compares
// the two case by case. The fixture sets the floating-point mode, loads the guest code, registers
// the port and replaces the engine routines with ones that log their calls. A case then writes its
// own fields into guest memory, zeroes the log's first word and passes the routine's address to
// the shared check. The ground contact and the animation state come from a small answer table that
// the collision test fills before each check.
const korv::testing::GuestCode& guest_code_item_dobble_walk();

namespace korv::game::item_dobble_walk_lockstep_test {
namespace item_dobble_walk_lockstep_test {
namespace {

constexpr u32 kWalkAnim = 0x802D6AD4, kWalkColl = 0x802D6C60;
constexpr u32 kStateChange = 0x80268E5C, kBD9C = 0x8026BD9C, kGroundStep = 0x8026DB40, kAnimRunning = 0x80272C6C,
              kStop = 0x80273454, kS1 = 0x802754BC, kS2 = 0x802754D4, kS4 = 0x802756E0, kAirborne = 0x802762BC,
              kRootMotion = 0x8027A160, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000, kConstants = 0x80B50000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kModel = 0x80A40000, kJoints = 0x80A50000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
}
// Logs before it answers, because r3 carries the call's first argument until the answer from the
// slot replaces it. Slot 0 is read for the ground step and slot 1 for the animation check.
template <u32 Target, u32 Slot>
void answering(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}

struct DobbleWalkLockstep : ::testing::TestWithParam<u8> {
  DobbleWalkLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_dobble_walk());
    bench.register_unit("vantor/it/kinds/itdobble");
    bench.register_port(kStateChange, logged<kStateChange, 3>, rt::return_kind::none);
    for (const u32 t : {kBD9C, kStop, kS1, kS2, kS4, kAirborne, kDirty})
      bench.register_port(
          t, [](rt::Cpu& c) { testing::log_guest_call(c, kLog, 0, 1); }, rt::return_kind::none);
    bench.register_port(kGroundStep, answering<kGroundStep, 0>, rt::return_kind::r3);
    bench.register_port(kAnimRunning, answering<kAnimRunning, 1>, rt::return_kind::r3);
    bench.register_port(kRootMotion, logged<kRootMotion, 2>, rt::return_kind::none);
    bench.register_port(kAssert, logged<kAssert, 3>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kModel);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 4, 0x80A60000);
    set_f32(kAttrs + 0x0C, 1.75f);
    set_f32(kConstants, 0.0f);
    set_f32(kConstants + 4, 1.0f);
    // Pi is held as a double because the turn's step is divided in double and only then rounded to
    // single.
    rt::write64(c, kConstants + 16, std::bit_cast<u64>(3.141592653589793));
  }
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(DobbleWalkLockstep, WalkAnimationOverTurnsFlagsAndLifetimes) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    u8 flag_byte;
    f32 left, yaw, step, life;
    u32 model_flags;
  };
  // Bit 0x80 of the flag byte marks a turn in progress, so 0x7F sets every bit but that one and
  // must not step the yaw. A count of 1.0 ends the turn on this frame, while 1.0000001 leaves
  // about 1.2e-7 and stays just above zero. The yaw sum 1e38 + 1e38 still fits a single, and the
  // last row runs on negative zeros.
  for (const Case k :
       {Case{0x7F, 5.0f, 0.5f, 0.25f, 50.0f, 0}, Case{0x80, 2.0f, 0.5f, 0.25f, 1.0f, 0},
        Case{0x80, 1.0f, 0.5f, -0.31415927f, 1.5f, 0x40}, Case{0xC1, 0.5f, 3.0f, 0.125f, 0.0f, 0x00800040},
        Case{0x80, kNaN, 0.5f, 0.25f, kNaN, 0x02000000}, Case{0x80, 1.0000001f, 1e38f, 1e38f, 1.0000001f, 0},
        Case{0xFF, -0.0f, -0.0f, 0.0f, -0.0f, 0}}) {
    const std::string what =
        fmt::format("flag {:#x} left {} yaw {} step {} life {}", k.flag_byte, k.left, k.yaw, k.step, k.life);
    rt::write8(c, kItem + 0xE34, k.flag_byte);
    set_f32(kItem + 0xE44, k.left);
    set_f32(kItem + 0xE40, k.step);
    set_f32(kModel + 0x20, k.yaw);
    rt::write32(c, kModel + 0x14, k.model_flags);
    // The low byte starts at zero because the end of a turn sets bit 0x40 here, and the digits
    // above it would show a change to the rest of the word.
    rt::write32(c, kItem + 0xDC8, 0x12345600);
    set_f32(kItem + 0xD44, k.life);
    rt::write32(c, kLog, 0);
    testing::expect_clean_check(bench, checked, what, kWalkAnim, {kGObj});
  }
}

TEST_P(DobbleWalkLockstep, WalkCollisionOverContactsCyclesAndTurnLengths) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    u32 contact, running;
    u8 flag_byte;
    f32 facing, frames;
  };
  // Bit 0x1 of the contact is the floor, and 0x4 and 0x8 are the walls. The running answer 0x100
  // is nonzero only above its low byte, so a test of that byte alone would take the cycle as
  // ended. The last three rows push the quotient to its limits: pi / 1e-40 is about 3.1e40, beyond
  // the largest single of about 3.4e38.
  for (const Case k : {Case{0x1, 0, 0, -1.0f, 10.0f}, Case{0xD, 0, 0x80, 1.0f, 10.0f}, Case{0xC, 0, 0, 1.0f, 10.0f},
                       Case{0x8, 1, 0, 1.0f, 10.0f}, Case{0x4, 1, 0x3F, -1.0f, 3.0f}, Case{0xC, 1, 0x80, 1.0f, 10.0f},
                       Case{0x1, 1, 0, 1.0f, 10.0f}, Case{0x4, 0x100, 0, 0.5f, 7.0f}, Case{0x8, 1, 0, 1.0f, 0.0f},
                       Case{0x8, 1, 0, -1.0f, kNaN}, Case{0x8, 1, 0, 1.0f, 1e-40f}}) {
    const std::string what = fmt::format("contact {:#x} running {} flag {:#x} facing {} frames {}", k.contact,
                                         k.running, k.flag_byte, k.facing, k.frames);
    rt::write32(c, kAnswers, k.contact);
    rt::write32(c, kAnswers + 4, k.running);
    rt::write8(c, kItem + 0xE34, k.flag_byte);
    set_f32(kItem + 0x2C, k.facing);
    set_f32(kAttrs + 0x08, k.frames);
    // Keeps the velocity in step with the facing, as a real walk has it: 1.75 is the speed at
    // attributes + 0x0C, so a facing of 0.5 gives 0.875.
    set_f32(kItem + 0xE38, 1.75f * k.facing);
    // Starts with all bits set, so that the bits a turn's start clears can be told from those it
    // must leave alone.
    rt::write32(c, kItem + 0xDC8, 0xFFFFFFFF);
    rt::write32(c, kLog, 0);
    testing::expect_clean_check(bench, checked, what, kWalkColl, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DobbleWalkLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_dobble_walk_lockstep_test
}  // namespace korv::game::item_dobble_walk_lockstep_test
