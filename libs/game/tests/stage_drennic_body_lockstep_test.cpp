// The ship body's per-frame logic in lockstep against guest code written
// from its steps at its guest address, in both floating-point modes: the
// removal with its extra objects, the idle animation states and variants,
// the position and carrier handed to the platform, the shooters' windows,
// depth test, target search, side test and shot from either gun, with the
// many call sites of its callees.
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

const korv::testing::GuestCode& guest_code_stage_drennic_body_lockstep();

namespace korv::game::stage_drennic_body_lockstep_test {
namespace stage_drennic_body_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kLogic = 0x80205F30;
// kAnswers is laid out by offset: 0x10 the position of the event's joint 5, 0x20 that of other
// joints, 0x30 the player's coordinates, 0x40 four slot types, 0x50 the draw counter and 0x54 the
// draws. A new answer needs an offset clear of these.
constexpr u32 kBody = 0x80A00000, kGround = 0x80A10000, kRoot = 0x80A20000, kEvent = 0x80A30000,
              kEventGround = 0x80A31000, kJoints = 0x80A40000, kEventJoints = 0x80A48000, kParams = 0x80A50000,
              kPlatform = 0x80A60000, kPlatformGround = 0x80A61000, kAnswers = 0x80B50000, kShotCopy = 0x80B51000;
constexpr u32 kParamGlobal = 0x804D6A30, kBodiesIdle = 0x804D6A3C, kSlotShips = 0x803E5368,
              kSlotKinds = 0x803E5374, kSlotSets = 0x803E5380, kOffsets = 0x803E5560, kIdleAnims = 0x803E5644,
              kCarriers = 0x803E56A0;
constexpr u32 kEnded = 2, kMapGObj = 3;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Joint n of the body, or of the ship event.
void joint_by_number(rt::Cpu& c) {
  const u32 owner = c.regs.gpr[3], n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  // The mask keeps the result within 32 joints of 0x100 bytes, so the body's joints cannot run
  // into the event's. Joint 5 of the event comes out as kEventJoints + 0x500, the address world()
  // looks for.
  c.regs.gpr[3] = (owner == kEvent ? kEventJoints : kJoints) + 0x100 * (n & 0x1F);
}
// The ship event's joint 5 at the answer's first vector, any other at the second.
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  // Coordinates are moved as raw words, so a NaN planted by a case arrives with its bits
  // unchanged.
  const u32 from = j == kEventJoints + 0x500 ? kAnswers + 0x10 : kAnswers + 0x20;
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, out + k, rt::read32(c, from + k));
}
void slot_type(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[3];
  lk::stand_in<0x8003241C, 1>(c);
  // The mask wraps the slot into the four planted types: slot 4 would read slot 0's type.
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x40 + 4 * (slot & 3));
}
void player_coords(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x800326CC, 2>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, out + k, rt::read32(c, kAnswers + 0x30 + k));
}
// TUL_Randi's answers in turn, from a list in guest memory.
void randi_in_turn(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  // The index wraps after four draws. draws() sets just the first two words, so a case that draws
  // a third time reads a word no case has chosen.
  const u32 n = rt::read32(c, kAnswers + 0x50);
  rt::write32(c, kAnswers + 0x50, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x54 + 4 * (n & 3));
}
void laser(rt::Cpu& c) {
  const u32 target = c.regs.gpr[5];
  // The target comes as a pointer, so its coordinates are copied to a fixed place where they
  // outlast the caller's own storage.
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, kShotCopy + k, rt::read32(c, target + k));
  lk::stand_in<0x802E7654, 5, 0, 1>(c);
}

// GoogleTest builds a new fixture for each test, but the cases inside a test share one. A lambda
// must therefore rewrite every field its cases vary, or a value carries over from the case before.
struct DrennicBodyLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  DrennicBodyLockstep() {
    bench.load(guest_code_stage_drennic_body_lockstep());
    bench.register_unit("vantor/gr/grdrennic");
    // The last argument says how the callee answers: r3 for a result in that register, none where
    // nothing is returned or the result goes through a pointer, as with world and player_coords.
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x801C3FA4, joint_by_number, rk::r3);
    bench.register_port(0x80380580, randi_in_turn, rk::r3);
    bench.register_port(0x801C8098, lk::stand_in<0x801C8098, 4, 0, 2>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapGObj>, rk::r3);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x8003241C, slot_type, rk::r3);
    bench.register_port(0x800326CC, player_coords, rk::none);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x802E7654, laser, rk::r3);
    bench.register_port(0x801C9604, lk::stand_in<0x801C9604, 3>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kBody + 0x2C, kGround);
    rt::write32(cpu(), kBody + 0x28, kRoot);
    rt::write32(cpu(), kEvent + 0x2C, kEventGround);
    rt::write32(cpu(), kPlatform + 0x2C, kPlatformGround);
    lk::set_answer(cpu(), kMapGObj, 0x80A70000);
    // Filling starts one word before the table, so index -1 is planted too. The values all differ,
    // which makes a wrong index visible: index 2 holds 0x303.
    for (u32 n = 0; n < 12; ++n) rt::write32(cpu(), kIdleAnims - 4 + 4 * n, 0x300 + n);
    for (u32 s = 0; s < 6; ++s) rt::write32(cpu(), kCarriers + 4 * s, 8 + s);
    // Entry k is (0.5k, 0.5k - 1.25, 0.5k - 2.5), so entry 3 is (1.5, 0.25, -1.0). These are exact
    // in single precision, leaving any rounding to the position they are added to.
    for (u32 k = 0; k < 12; ++k)
      for (u32 i = 0; i < 3; ++i) put(kOffsets + 12 * k + 4 * i, 0.5f * f32(k) - 1.25f * f32(i));
    put(kParams + 0x2C, 29.9f);
    put(kParams + 0x34, 1.25f);
    rt::write32(cpu(), kParams + 0x38, 0x4D);
    rt::write32(cpu(), 0x803B82D0, bits(7.0f));
    rt::write32(cpu(), 0x803B82E4, bits(-7.0f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void draws(u32 first, u32 second) {
    rt::write32(cpu(), kAnswers + 0x50, 0);
    rt::write32(cpu(), kAnswers + 0x54, first);
    rt::write32(cpu(), kAnswers + 0x58, second);
  }
  void check(const std::string& what) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, kLogic, {kBody});
  }
  // The body in slot 1 with its event and kind; the event's own slot 1.
  void slot(u32 ship, u32 kind, u32 set) {
    // Both records name slot 1, hence the offset of one word into each table below.
    rt::write32(cpu(), kGround + 0xC8, 1);
    rt::write32(cpu(), kEventGround + 0xC8, 1);
    rt::write32(cpu(), kSlotShips + 4, ship);
    rt::write32(cpu(), kSlotKinds + 4, kind);
    rt::write32(cpu(), kSlotSets + 4, set);
  }
};

TEST_F(DrennicBodyLockstep, RemovalAndHeld) {
  struct Case {
    std::string what;
    u32 idle, extras[4];
  };
  // The mixed case puts zeros between two objects, so a walk that stopped at the first zero would
  // miss the last one.
  const std::vector<Case> cases = {{"all extras", 0, {0x80C00000, 0x80C10000, 0x80C20000, 0x80C30000}},
                                   {"some extras", 0, {0x80C00000, 0, 0, 0x80C30000}},
                                   {"no extras", 0, {0, 0, 0, 0}},
                                   {"bodies held", 1, {0x80C00000, 0, 0, 0}}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    slot(0, 3, 2);
    rt::write32(cpu(), kBodiesIdle, k.idle);
    for (u32 n = 0; n < 4; ++n) rt::write32(cpu(), kGround + 0xE0 + 4 * n, k.extras[n]);
    check(k.what);
    rt::write32(cpu(), kBodiesIdle, 0);
  });
}

TEST_F(DrennicBodyLockstep, PlatformShips) {
  struct Case {
    std::string what;
    u32 kind, set, anim, timer, ended, draw, platform, flags;
    f32 event_x;
  };
  std::vector<Case> cases;
  // The timers sit around the end of a countdown: well above zero, one step away, at zero and
  // already negative.
  for (const u32 set : {1u, 2u, 4u, 5u})
    for (const u32 anim : {0u, 2u, 4u, 5u})
      for (const u32 timer : {5u, 1u, 0u, 0xFFFFFFFFu})
        cases.push_back({"set " + std::to_string(set) + " anim " + std::to_string(anim) + " timer " +
                             std::to_string(i32(timer)),
                         1 + set, set, anim, timer, 1, 2, kPlatform, 0, 3.5f});
  for (const u32 flags : {0x40u, 0x00800040u, 0x02000000u, 0x00020000u})
    cases.push_back({"flags " + std::to_string(flags), 7, 2, 0, 5, 0, 0, kPlatform, flags, 3.5f});
  cases.push_back({"no platform", 1, 2, 5, 5, 0, 0, 0, 0, 3.5f});
  // This platform's address is one the constructor gave no Ground record, unlike kPlatform.
  cases.push_back({"platform without record", 1, 2, 5, 5, 0, 0, 0x80A62000, 0, 3.5f});
  // The literal itself rounds to 16777216, from where singles are 2 apart, so adding a fraction
  // has to round: plus 1.5 gives 16777218.
  cases.push_back({"rounding position", 6, 3, 5, 5, 0, 0, kPlatform, 0, 16777217.0f});
  cases.push_back({"NaN position", 6, 3, 5, 5, 0, 0, kPlatform, 0, kNaN});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    slot(kEvent, k.kind, k.set);
    rt::write32(cpu(), kGround + 0xF4, k.anim);
    rt::write32(cpu(), kGround + 0xF8, k.timer);
    rt::write32(cpu(), kGround + 0xDC, k.platform);
    // The same flags go on the root, joint 1 and the carrier joint, which is 8 + set to match
    // kCarriers: set 3 uses joint 11.
    for (const u32 j : {kRoot, kJoints + 0x100, kJoints + 0x100 * (8 + k.set)}) rt::write32(cpu(), j + 0x14, k.flags);
    put(kJoints + 0x100 * (8 + k.set) + 0x24, 0.75f);
    put(kAnswers + 0x10, k.event_x);
    put(kAnswers + 0x14, 2.0f);
    put(kAnswers + 0x18, -3.0f);
    put(kAnswers + 0x20, -4.0f);
    put(kAnswers + 0x24, 5.5f);
    put(kAnswers + 0x28, -6.0f);
    lk::set_answer(cpu(), kEnded, k.ended);
    draws(k.draw, 0);
    check(k.what);
  });
}

TEST_F(DrennicBodyLockstep, Shooters) {
  struct Case {
    std::string what;
    u32 kind, set, frame, draw, gun;
    f32 body_x, body_z, player_x;
    u32 types[4];
  };
  std::vector<Case> cases;
  // The frames are multiples of eight except 65, and the last one is -8 as a signed word.
  for (const u32 kind : {8u, 9u, 10u, 11u})
    for (const u32 frame : {48u, 56u, 64u, 72u, 88u, 96u, 224u, 232u, 240u, 256u, 264u, 65u, 0xFFFFFFF8u})
      cases.push_back({"kind " + std::to_string(kind) + " frame " + std::to_string(i32(frame)), kind, 2, frame, 0, 1,
                       30.0f, -500.0f, 10.0f, {0, 0, 0, 0}});
  // Each limit is tried exactly and 0.1 nearer zero. NaN makes every ordered comparison false, so
  // it shows which way a test is written.
  const f32 depths[] = {-100.0f, -2000.0f, -99.9f, -1999.9f, kNaN, -50.0f};
  for (const f32 z : depths)
    cases.push_back({"depth " + std::to_string(z), 9, 2, 64, 0, 1, 30.0f, z, 10.0f, {0, 0, 0, 0}});
  // Pairs are body x and player x: equal signs, opposite signs, zero on either side, and -0.0,
  // which compares equal to zero though its sign bit is set.
  const f32 sides[][2] = {{30, 10}, {-30, -10}, {30, -10}, {0, 10}, {30, 0}, {-0.0f, -10}, {kNaN, 10}};
  for (const auto& s : sides)
    for (const u32 gun : {0u, 1u, 2u})
      for (const u32 set : {2u, 4u})
        cases.push_back({"side " + std::to_string(s[0]) + " " + std::to_string(s[1]) + " gun " + std::to_string(gun) +
                             " set " + std::to_string(set),
                         10, set, 96, 1, gun, s[0], -500.0f, s[1], {3, 0, 3, 0}});
  // Each set is entered at all four slots. With {3, 3, 0, 3} entered at 3, an upward search with
  // wrapping comes to the odd slot last.
  const u32 searches[][4] = {{3, 3, 3, 3}, {0, 3, 3, 3}, {3, 3, 0, 3}, {3, 0, 0, 0}};
  for (const auto& t : searches)
    for (const u32 first : {0u, 1u, 2u, 3u})
      cases.push_back({"search from " + std::to_string(first) + " types " + std::to_string(t[0]) +
                           std::to_string(t[1]) + std::to_string(t[2]) + std::to_string(t[3]),
                       11, 3, 72, first, 0, 30.0f, -500.0f, 10.0f, {t[0], t[1], t[2], t[3]}});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    slot(kEvent, k.kind, k.set);
    rt::write32(cpu(), kGround + 0xF0, k.frame);
    rt::write32(cpu(), kGround + 0x100, k.gun);
    // Planted afresh for each case, so a store made by an earlier case cannot pass for this one's.
    rt::write32(cpu(), kGround + 0xFC, 0x55);
    put(kAnswers + 0x10, k.body_x);
    put(kAnswers + 0x14, 1.0f);
    put(kAnswers + 0x18, k.body_z);
    put(kAnswers + 0x30, k.player_x);
    put(kAnswers + 0x34, 40.25f);
    put(kAnswers + 0x38, -1.0f);
    for (u32 n = 0; n < 4; ++n) rt::write32(cpu(), kAnswers + 0x40 + 4 * n, k.types[n]);
    // The window draw answers 0; the target draw answers the case's first slot.
    draws(0, k.draw);
    check(k.what);
  });
}

}  // namespace
}  // namespace stage_drennic_body_lockstep_test
}  // namespace korv::game::stage_drennic_body_lockstep_test
