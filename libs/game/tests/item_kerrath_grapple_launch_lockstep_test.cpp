// The grapple launch in lockstep against guest code written from its
// steps, in both floating-point modes: the four action states that launch
// (and words near them), the spawn descriptor as the item core finds it,
// an item core that spawns nothing, the launch mode from the input step and
// the ground, the creation's selector and its failure, the animation
// descriptors present or not, and the ties between item, tip and fighter.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_kerrath_grapple_launch();

namespace korv::game::item_kerrath_grapple_launch_lockstep_test {
namespace item_kerrath_grapple_launch_lockstep_test {
namespace {

using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kLaunch = 0x802B7C18;
constexpr u32 kPartJObj = 0x80086630, kSpawn = 0x80268B18, kRemove = 0x8026A8EC, kHold = 0x8026AB54;
constexpr u32 kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kChainMake = 0x802B75FC, kScale = 0x802A2428;
constexpr u32 kZero = 0x804DD098;

constexpr u32 kFighterGObj = 0x80C00000, kFighter = 0x80C01000, kItemGObj = 0x80C04000, kItem = 0x80C05000;
constexpr u32 kKindData = 0x80C06000, kAttrs = 0x80C07000, kRoot = 0x80C08000, kPartTable = 0x80C09000;
constexpr u32 kTip = 0x80C0A000, kTipGObj = 0x80C0B000, kPos = 0x80C0C000, kAnims = 0x80C0D000;
constexpr u32 kLog = 0x80C40000, kDescLog = 0x80C48000, kSpawnAnswer = 0x80C50000, kChainAnswer = 0x80C50004;
constexpr u32 kJunk = 0x5A5A5A5A;

// Overwrites r0, r4 to r12 and f0 to f13, which the PowerPC calling convention lets a callee
// change; r3 is left for the result. A value the launch kept in r5 over a call would come back as
// 0x5A5A5A5F.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

template <u32 Target, u32 Ints, u32 Floats = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  spoil(c);
}

// The descriptor's fields the launch writes, copied out for the comparison.
void spawn(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kSpawn, 1, 0);
  const u32 d = c.regs.gpr[3];
  u32 o = kDescLog;
  // The fields are packed: 13 words take 0x34 bytes, then the halfword from +0x3C and the byte
  // from +0x44 each get a full word, at kDescLog + 0x34 and + 0x38. Offsets 0xC and 0x10 are left
  // out.
  for (const u32 w : {0x0u, 0x4u, 0x8u, 0x14u, 0x18u, 0x1Cu, 0x20u, 0x24u, 0x28u, 0x2Cu, 0x30u, 0x34u, 0x38u}) {
    rt::write32(c, o, rt::read32(c, d + w));
    o += 4;
  }
  rt::write32(c, o, rt::read16(c, d + 0x3C));
  rt::write32(c, o + 4, rt::read8(c, d + 0x44));
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kSpawnAnswer);
}

void part_joint(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kPartJObj, 2, 0);
  spoil(c);
  c.regs.gpr[3] = 0x80C0F000;
}

void chain_make(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kChainMake, 3, 1);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kChainAnswer);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_kerrath_grapple_launch());
    bench.register_unit("vantor/it/kinds/itkerrathgrapple");
    bench.register_port(kSpawn, spawn, r3);
    bench.register_port(kPartJObj, part_joint, r3);
    bench.register_port(kChainMake, chain_make, r3);
    bench.register_port(kRemove, logged<kRemove, 1>, none);
    bench.register_port(kHold, logged<kHold, 3>, none);
    bench.register_port(kAddAnim, logged<kAddAnim, 4>, none);
    bench.register_port(kReqAnim, logged<kReqAnim, 1, 1>, none);
    bench.register_port(kScale, logged<kScale, 1>, none);
    rt::Cpu& c = cpu();
    // Minus zero has the bits 0x80000000, so a value loaded from this word can be told from a
    // literal zero.
    rt::write32(c, kZero, std::bit_cast<u32>(-0.0f));
    rt::write32(c, kFighterGObj + 0x2C, kFighter);
    rt::write32(c, kItemGObj + 0x2C, kItem);
    rt::write32(c, kItemGObj + 0x28, kRoot);
    rt::write32(c, kRoot + 0x10, 0x80C08800);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xDD4, kTip);
    rt::write32(c, kTip + 0x1D0, kTipGObj);
    rt::write32(c, kTipGObj + 0x28, 0x80C0E000);
    rt::write32(c, kFighter + 0x5E8, kPartTable);
    rt::write32(c, kFighter + 0x38, std::bit_cast<u32>(1.3f));
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kAnims + 4 * i, 0x80D00000 + i);
    rt::write32(c, kPos, std::bit_cast<u32>(12.5f));
    // A negative subnormal, followed by a NaN: both show whether the position is carried through
    // bit for bit.
    rt::write32(c, kPos + 4, 0x80000001);
    rt::write32(c, kPos + 8, std::bit_cast<u32>(std::numeric_limits<f32>::quiet_NaN()));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Case {
  const char* what;
  u32 action, spawned, chain;
  u8 step;
  u32 airborne;
  bool anims[3];
  f32 facing;
};

TEST(KerrathGrappleLaunchLockstep, StatesModesAndTies) {
  Bench b;
  std::vector<Case> cases;
  // 0x80000165 has 357 in its low half, so it matches only if the compare drops the upper bits;
  // 213 lies between two launching states.
  for (const u32 action : {357u, 358u, 212u, 214u, 213u, 0u, 0x80000165u})
    cases.push_back({"action state", action, kItemGObj, 1, 4, 1, {true, true, true}, -1.0f});
  cases.push_back({"nothing spawned", 357, 0, 1, 4, 1, {true, true, true}, 1.0f});
  cases.push_back({"no chain", 358, kItemGObj, 0, 4, 1, {true, true, true}, 1.0f});
  // Non-zero but negative as a signed word, so a test for greater than zero would take it for a
  // failure.
  cases.push_back({"a chain joint with the top bit", 212, kItemGObj, 0x80000000, 4, 0, {true, true, true}, 1.0f});
  // 0x84 is 4 with the top bit added, and 0xFFFFFFFF is a non-zero airborne word other than 1;
  // together they tell exact compares from masked ones.
  for (const u8 step : {u8(0), u8(3), u8(4), u8(5), u8(0x84)})
    for (const u32 airborne : {0u, 1u, 0xFFFFFFFFu})
      cases.push_back({"launch mode", 358, kItemGObj, 1, step, airborne, {true, false, true}, 0.5f});
  cases.push_back({"no animation descriptors", 214, kItemGObj, 1, 4, 1, {false, false, false}, -1.0f});
  cases.push_back({"only the last descriptor", 214, kItemGObj, 1, 4, 1, {false, false, true}, -1.0f});
  cases.push_back(
      {"a facing not a number", 357, kItemGObj, 1, 4, 1, {true, true, false}, std::numeric_limits<f32>::quiet_NaN()});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = b.cpu();
    // Fills the top 0x400 bytes of the stack, so a slot the launch leaves unwritten holds the same
    // pattern each time and not the last case's data.
    for (u32 a = testing::kStackTop - 0x400; a < testing::kStackTop; a += 4) rt::write32(c, a, 0xA5A5A5A5);
    rt::write32(c, kLog, 0);
    rt::write32(c, kFighter + 0x10, k.action);
    rt::write32(c, kSpawnAnswer, k.spawned);
    rt::write32(c, kChainAnswer, k.chain);
    rt::write8(c, kFighter + 0x2240, k.step);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kAttrs + 0xA4 + 4 * i, k.anims[i] ? kAnims + 4 * i : 0);
    // The argument list holds only integer words, so the facing is put in f1 by hand, in both
    // halves.
    c.regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    SCOPED_TRACE(::testing::Message() << "action " << k.action << " step " << u32(k.step) << " airborne "
                                      << k.airborne);
    b.check("launch", kLaunch, {kFighterGObj, kPos});
  });
}

}  // namespace
}  // namespace item_kerrath_grapple_launch_lockstep_test
}  // namespace korv::game::item_kerrath_grapple_launch_lockstep_test
