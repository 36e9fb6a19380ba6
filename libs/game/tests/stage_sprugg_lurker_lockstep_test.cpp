// The sprugg lurker in lockstep against guest code written from its steps, in
// both floating-point modes: its per-frame cycle over the five states (the
// platform's direction through fctiwz, the idle cues, the attack's windows
// and its side, the redrawn delay) with its callees' many call sites, and
// the choice of its next slot (the redraw loop, the signed slot, the side
// from the slot's x).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_sprugg_lurker_lockstep();

namespace korv::game::stage_sprugg_lurker_lockstep_test {
namespace stage_sprugg_lurker_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kStep = 0x801FEA00, kNextSlot = 0x801FEE54;
constexpr u32 kObjects = 0x80A00000, kParams = 0x80A20000, kParamGlobal = 0x804D6A08;
// The answers have 0x100 bytes, room for 64 words, before they would run into the index.
constexpr u32 kDraws = 0x80A30000, kDrawIndex = 0x80A30100;
constexpr u32 kEnded = 1, kContact = 2;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each object has its own 0x1000 bytes. Object 4 has its GObj at 0x80A04000, its Ground record at
// 0x80A04100 and its root joint at 0x80A04800.
constexpr u32 gobj(u32 n) { return kObjects + 0x1000 * n; }
constexpr u32 ground(u32 n) { return gobj(n) + 0x100; }
constexpr u32 root(u32 n) { return gobj(n) + 0x800; }

// TUL_Randi's answers in turn from guest memory, so both runs draw alike.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 i = rt::read32(c, kDrawIndex);
  rt::write32(c, kDrawIndex, i + 1);
  // Gives the scripted word whatever limit the caller asked for. The index does not wrap, so a
  // case has to list enough answers, or it reads what an earlier case left there.
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 * i);
}
void map_gobj(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = gobj(n);
}

struct SpruggLurkerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SpruggLurkerLockstep() {
    bench.load(guest_code_stage_sprugg_lurker_lockstep());
    bench.register_unit("vantor/gr/grsprugg");
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x801FF068, lk::stand_in<0x801FF068, 2>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x801C5440, lk::stand_in<0x801C5440, 3>, rk::none);
    bench.register_port(0x801C5544, lk::stand_in<0x801C5544, 2>, rk::none);
    bench.register_port(0x801FF0E0, lk::stand_in<0x801FF0E0, 2, kContact>, rk::r3);
    bench.register_port(0x801FE6D8, lk::stand_in<0x801FE6D8, 1, 0, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    // Objects 1, 3 and 4 are the ones linked: the cases set fields in records 3 and 4 and flags in
    // joints 1 and 4.
    for (const u32 n : {1u, 3u, 4u}) {
      rt::write32(c, gobj(n) + 0x28, root(n));
      rt::write32(c, gobj(n) + 0x2C, ground(n));
    }
    rt::write32(c, ground(4) + 0xD4, 0x80A40000);
    rt::write32(c, ground(4) + 0xD8, 0x80A41000);
    rt::write32(c, kParams + 0x14, 30);
    // One x of each kind that matters for the side: positive, negative, both zeros and NaN. Slot 1
    // holds the lowest number and slot 2 the highest, matching min_slot and max_slot in the cases
    // that pick between them.
    const f32 slots[] = {5.0f, -3.0f, 7.0f, 0.0f, -0.0f, kNaN};
    for (u32 i = 0; i < 6; ++i) put(kParams + 0x1C + 4 * i, slots[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void draws(const std::vector<u32>& answers) {
    // Without this a case would go on from the answer where the last one stopped.
    rt::write32(cpu(), kDrawIndex, 0);
    for (u32 i = 0; i < answers.size(); ++i) rt::write32(cpu(), kDraws + 4 * i, answers[i]);
  }
};

TEST_F(SpruggLurkerLockstep, Cycle) {
  struct Case {
    std::string what;
    u8 state, anim;
    u32 timer;
    f32 side, spin_dir;
    u32 ended, contact, range;
  };
  // fctiwz drops the fraction, so a direction of 0.5 becomes 0 and the platform counts as slow,
  // while 1.0 and -1.0 stay nonzero. NaN converts to 0x80000000, also nonzero, so the lurker keeps
  // waiting. Animation 0x85 shares its low bits with 5, which would expose a match on less than
  // the whole byte. State 7 lies outside the five states.
  const std::vector<Case> cases = {
      {"waiting counts down", 0, 0, 5, 0.0f, 0.0f, 0, 0, 10},
      {"waiting for the spinning platform", 0, 0, 0, 0.0f, 1.0f, 0, 0, 10},
      {"surfacing beside a slow platform", 0, 0, 0, 0.0f, 0.5f, 0, 0, 10},
      {"waiting beside a NaN platform", 0, 0, 0xFFFFFFFF, 0.0f, kNaN, 0, 0, 10},
      {"appearing", 1, 3, 0, 0.0f, 0.0f, 0, 0, 10},
      {"appearance ends", 1, 3, 0, 0.0f, 0.0f, 1, 0, 10},
      {"idle cue on the tracked slot", 2, 2, 55, 0.0f, 0.0f, 0, 0, 10},
      {"idle cue of animation 1", 2, 1, 45, 0.0f, 0.0f, 0, 0, 10},
      {"idle cue of animation 0", 2, 0, 80, 0.0f, 0.0f, 0, 0, 10},
      {"idle cue that stops the tracked slot", 2, 2, 161, 0.0f, 0.0f, 0, 0, 10},
      {"idle late cue", 2, 2, 246, 0.0f, 0.0f, 0, 0, 10},
      {"idle ends on side 1", 2, 1, 300, 1.0f, 0.0f, 1, 0, 10},
      {"idle ends on an odd side", 2, 0, 7, 2.5f, 0.0f, 1, 0, 10},
      {"idle ends on a NaN side", 2, 0, 7, kNaN, 0.0f, 1, 0, 10},
      {"attack cue of animation 5", 3, 5, 147, 0.0f, 0.0f, 0, 0, 10},
      {"animation 5 strikes", 3, 5, 158, 0.0f, 0.0f, 0, 1, 10},
      {"animation 5 past its window", 3, 5, 170, 0.0f, 0.0f, 0, 1, 10},
      {"animation 6 cue and strike", 3, 6, 123, 0.0f, 0.0f, 0, 1, 10},
      {"another animation in its window", 3, 0x85, 138, 0.0f, 0.0f, 0, 0, 10},
      {"attack beside the spinning platform", 3, 5, 158, 0.0f, -1.0f, 0, 1, 10},
      {"attack ends", 3, 6, 20, 0.0f, 0.0f, 1, 0, 10},
      {"leaving", 4, 4, 20, 0.0f, 0.0f, 0, 0, 10},
      {"leaving ends with a drawn delay", 4, 4, 20, 0.0f, 0.0f, 1, 0, 10},
      {"leaving ends without a range", 4, 4, 20, 0.0f, 0.0f, 1, 0, 0},
      {"another state", 7, 2, 55, 0.0f, 0.0f, 1, 1, 10},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    const u32 gp = ground(4);
    rt::write8(c, gp + 0xC4, k.state);
    rt::write8(c, gp + 0xC5, k.anim);
    // Reset so that nothing an earlier case stored here carries over.
    rt::write8(c, gp + 0xC9, 0);
    rt::write32(c, gp + 0xD0, k.timer);
    put(gp + 0xCC, k.side);
    // The direction is read from the platform's record, not the lurker's own.
    put(ground(3) + 0xC8, k.spin_dir);
    lk::set_answer(c, kEnded, k.ended);
    lk::set_answer(c, kContact, k.contact);
    rt::write32(c, kParams + 0x18, k.range);
    // The same two answers for each case, drawn or not; the index left in guest memory shows how
    // many were taken.
    draws({2, 7});
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kStep, {gobj(4)});
  });
}

TEST_F(SpruggLurkerLockstep, NextSlot) {
  struct Case {
    std::string what;
    u8 pick_any, slot, min_slot, max_slot;
    std::vector<u32> answers;
    u32 flags4, flags1;
  };
  // The first case holds slot 2, so the draws 2 and 2 are refused and 0 is taken. In the second,
  // slot 0xFF is -1 as a signed byte and equals no draw, so the first answer stands; its pick_any
  // of 0x80 checks that any nonzero byte counts. Slot 4 holds -0.0, which compares equal to 0.0,
  // so it needs a second draw for the side just as slot 3 does.
  const std::vector<Case> cases = {
      {"any other slot, redrawn", 1, 2, 1, 0, {2, 2, 0}, 0, 0},
      {"any slot beside a signed one", 0x80, 0xFF, 1, 0, {1}, 0x40, 0x00800040},
      {"the most negative slot", 0, 3, 1, 2, {5}, 0x02000000, 0},
      {"the most positive slot", 0, 3, 1, 2, {0}, 0, 0x40},
      {"a slot at zero, side drawn", 1, 0, 1, 2, {3, 1}, 0, 0},
      {"a slot at minus zero, side drawn", 1, 0, 1, 2, {4, 0}, 0, 0},
      {"a slot at NaN", 1, 0, 1, 2, {5}, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    const u32 gp = ground(4);
    rt::write8(c, gp + 0xC9, k.pick_any);
    rt::write8(c, gp + 0xC6, k.slot);
    rt::write8(c, gp + 0xC7, k.min_slot);
    rt::write8(c, gp + 0xC8, k.max_slot);
    // A value that no slot holds, so a store to the side shows in memory.
    put(gp + 0xCC, 0.5f);
    // The joints' starting flags differ between cases because they decide whether a translation
    // write marks the joint dirty.
    rt::write32(c, root(4) + 0x14, k.flags4);
    rt::write32(c, root(1) + 0x14, k.flags1);
    draws(k.answers);
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kNextSlot, {gobj(4)});
  });
}

}  // namespace
}  // namespace stage_sprugg_lurker_lockstep_test
}  // namespace korv::game::stage_sprugg_lurker_lockstep_test
