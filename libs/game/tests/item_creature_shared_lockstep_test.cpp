// The creatures' shared host functions that creature units of other
// subsystems register, each at member addresses in lockstep against the
// shape written from its steps there, in both floating-point modes: the
// state entries (airborne or not, with the freeze callbacks or with zeros,
// posed, with the flag cleared), the common gravity while airborne over
// ground states in both of its guest forms, the animation restart that ends
// on script variable 0, the end of the fall into state 1, and the timer
// tested before it counts down.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/shared/creature_callbacks.h"
#include "game/testing/lockstep_bench.h"
#include "item_creature_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Puts each guest address in kMembers next to the host function registered for it and has the
// bench compare the two on the same records. The fixture chooses the floating-point mode, loads
// the guest code, registers the pairs and the stubbed callees, then links the item to its common
// block. A test writes one combination of inputs into those records and passes an address to
// check, which clears the call log and runs the comparison. Between them the four tests reach each
// address in the table, so a new row also needs its address in one of their loops.
const korv::testing::GuestCode& guest_code_item_creature_shared();

namespace korv::game::item_creature_shared_lockstep_test {
namespace item_creature_shared_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
using item_creature_stand_ins::kAttrs;
using item_creature_stand_ins::kFallSlot;
using item_creature_stand_ins::kGObj;
using item_creature_stand_ins::kItem;
using item_creature_stand_ins::kOther;
using item_creature_stand_ins::kRunningSlot;
using item_creature_stand_ins::register_stand_ins;
using item_creature_stand_ins::set_up_records;
namespace rk = rt::return_kind;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The item's word at 0xCC is pointed here. Gravity is the single at 0x10 and its limit the single
// at 0x14; the gravity test rewrites both before each call.
constexpr u32 kCommon = 0x80A60000;

// Ties a guest entry point to its port. The kind tells the bench which result register counts:
// none for functions that leave only stores and calls behind, r3 for those whose answer the caller
// reads.
struct Member {
  u32 addr;
  rt::HostFn host;
  rt::ReturnKind kind;
};
// Several addresses share one host function because the guest carries a copy of the routine per
// creature. Each row is still compared against the guest code at its own address, so a change to
// one template has to hold for all its rows.
const Member kMembers[] = {
    {0x802CA324, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {0x802CDAA8, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {0x802CB350, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {0x802CE640, creature::airborne_enter_state_pausing_effects<3>, rk::none},
    {0x802CAA40, creature::airborne_enter_state_pausing_effects<3>, rk::none},
    {0x802CFB78, creature::airborne_enter_state_pausing_effects<1>, rk::none},
    {0x802CFFAC, creature::airborne_enter_state_pausing_effects<1>, rk::none},
    {0x802CF0D4, creature::enter_state_pausing_effects<0>, rk::none},
    {0x802CA58C, creature::enter_state_pausing_effects<0>, rk::none},
    {0x802D5B14, creature::enter_state_pausing_effects<0>, rk::none},
    {0x802CBFE4, creature::enter_state_pausing_effects<3>, rk::none},
    {0x802D16D4, creature::enter_state_pausing_effects<3>, rk::none},
    {0x802D5560, creature::airborne_enter_state0_posed_flag_cleared, rk::none},
    {0x802D5E4C, creature::airborne_enter_state0_posed_flag_cleared, rk::none},
    {0x802D3590, creature::airborne_enter_state0_quiet, rk::none},
    {0x802D39F8, creature::airborne_enter_state0_quiet, rk::none},
    {0x802D3624, creature::fall_end_to_state1_quiet, rk::none},
    {0x802D3A8C, creature::fall_end_to_state1_quiet, rk::none},
    {0x802CA618, creature::gravity_while_airborne, rk::none},
    {0x802CF640, creature::gravity_while_airborne, rk::none},
    {0x802D3508, creature::gravity_while_airborne, rk::none},
    {0x802D3970, creature::gravity_while_airborne, rk::none},
    {0x802D3370, creature::gravity_while_airborne, rk::none},  // loads the terminal speed first
    {0x802D37C0, creature::gravity_while_airborne, rk::none},  // loads the terminal speed first
    {0x802D34A4, creature::restart_animation_until_script_var0, rk::r3},
    {0x802D390C, creature::restart_animation_until_script_var0, rk::r3},
    {0x802C2380, creature::test_then_count_down, rk::r3},
    {0x802CC650, creature::test_then_count_down, rk::r3},
};

struct CreatureSharedLockstep : ::testing::TestWithParam<u8> {
  CreatureSharedLockstep() {
    // Chosen before any code is loaded or run, so that the whole comparison happens in the mode
    // under test.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_creature_shared());
    for (const Member& m : kMembers) bench.register_port(m.addr, m.host, m.kind);
    register_stand_ins(bench);
    // Three more callees of the members, on top of those register_stand_ins covers.
    bench.register_port(0x80268D34, lk::stand_in<0x80268D34, 2>, rk::none);
    bench.register_port(0x8026BDB4, lk::stand_in<0x8026BDB4, 1>, rk::none);
    bench.register_port(0x80272860, lk::stand_in<0x80272860, 1, 0, 2>, rk::none);
    set_up_records(bench.cpu());
    // Written after set_up_records, so these words hold whatever that call lays down.
    rt::write32(c(), kItem + 0xCC, kCommon);
    put(kCommon + 0x10, -0.125f);
    put(kCommon + 0x14, 3.5f);
    rt::write32(c(), kAttrs + 0x04, 0x80000001);
    rt::write32(c(), kItem + 0xD0, 0x80A70000);
  }
  // The mode outlives the fixture, so it goes back to console semantics; otherwise a run in host
  // mode would leak into the next test of the process.
  ~CreatureSharedLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  rt::Cpu& c() { return bench.cpu(); }
  void put(u32 a, f32 v) { item_creature_stand_ins::put(c(), a, v); }
  // The log is cleared first so that calls recorded by an earlier run don't count in this one. The
  // two GObj addresses are the arguments, and the returned word is what the restart test reads as
  // the function's result.
  u32 check(const std::string& what, u32 fn) {
    lk::clear_log(c());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(CreatureSharedLockstep, StateEntries) {
  for (const u32 fn :
       {0x802CA324u, 0x802CDAA8u, 0x802CB350u, 0x802CE640u, 0x802CAA40u, 0x802CFB78u, 0x802CFFACu, 0x802CF0D4u,
        0x802CA58Cu, 0x802D5B14u, 0x802CBFE4u, 0x802D16D4u, 0x802D5560u, 0x802D5E4Cu, 0x802D3590u, 0x802D39F8u}) {
    // Rewritten before each entry, since the one before may have replaced them. Three different
    // nonzero patterns keep a cleared word, a callback address and an untouched word apart.
    rt::write32(c(), kItem + 0xD20, 0x33333333);
    rt::write32(c(), kItem + 0xD28, 0x11111111);
    rt::write32(c(), kItem + 0xE34, 0x44444444);
    check(fmt::format("entry {:#x}", fn), fn);
  }
  // 0x80000000 is nonzero but negative when signed, so a port that tests for 1 or for a positive
  // answer parts from the guest here.
  for (const u32 ended : {0u, 1u, 0x80000000u})
    for (const u32 fn : {0x802D3624u, 0x802D3A8Cu}) {
      lk::set_answer(c(), kFallSlot, ended);
      rt::write32(c(), kItem + 0xD28, 0x11111111);
      check(fmt::format("fall end {:#x} ended {:#x}", fn, ended), fn);
    }
}

TEST_P(CreatureSharedLockstep, GravityOnlyWhileAirborne) {
  // An ordinary pull, then a NaN against a negative zero, then 1e-45f, which rounds to the
  // smallest subnormal single, against infinity: inputs on which comparisons, signs and flushing
  // can differ.
  const std::pair<f32, f32> pulls[] = {{-0.125f, 3.5f}, {kNaN, -0.0f}, {1e-45f, kInf}};
  // The values tell an exact compare with 1 from looser tests: 0x80000001 has the low bit set
  // without being 1, and 0x100 is nonzero with a zero low byte.
  for (const u32 mode : {1u, 0u, 2u, 0x80000001u, 0x100u})
    for (const auto& [gravity, limit] : pulls)
      for (const u32 fn : {0x802CA618u, 0x802CF640u, 0x802D3508u, 0x802D3970u, 0x802D3370u, 0x802D37C0u}) {
        rt::write32(c(), kItem + 0xC0, mode);
        put(kCommon + 0x10, gravity);
        put(kCommon + 0x14, limit);
        check(fmt::format("gravity {:#x} mode {:#x} {} {}", fn, mode, gravity, limit), fn);
      }
}

TEST_P(CreatureSharedLockstep, AnimationRestartEndsOnScriptVariable) {
  for (const u32 running : {0u, 1u, 0x80000000u})
    for (const u32 var0 : {0u, 1u, 0x80000000u, 0xFFFFFFFFu})
      for (const u32 fn : {0x802D34A4u, 0x802D390Cu}) {
        lk::set_answer(c(), kRunningSlot, running);
        rt::write32(c(), kItem + 0xDAC, var0);
        // Checked beyond the lockstep because two sides that agree could still both be wrong. The
        // running answer must not matter: running 1 with variable 0 gives 0, running 0 with
        // variable 0x80000000 gives 1.
        EXPECT_EQ(check(fmt::format("restart {:#x} running {:#x} var {:#x}", fn, running, var0), fn),
                  var0 != 0 ? 1u : 0u);
      }
}

TEST_P(CreatureSharedLockstep, TimerTestedBeforeItCountsDown) {
  // Both zeros compare equal yet differ in their bits, infinities survive a finite step, and
  // 16777217.0f isn't representable as a single, so the timer really starts at 16777216.
  for (const f32 t : {1.0f, 0.5f, 0.0f, -0.0f, -0.5f, kNaN, kInf, -kInf, 1e-45f, 16777217.0f})
    for (const u32 fn : {0x802C2380u, 0x802CC650u}) {
      put(kItem + 0xD44, t);
      check(fmt::format("timer {:#x} {}", fn, t), fn);
    }
}

// Runs the four tests once per mode, eight cases in all.
INSTANTIATE_TEST_SUITE_P(Modes, CreatureSharedLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_creature_shared_lockstep_test
}  // namespace korv::game::item_creature_shared_lockstep_test
