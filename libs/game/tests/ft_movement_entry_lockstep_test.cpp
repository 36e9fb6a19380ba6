// The entry states (their two enters, the growth and the shrinking, the keep
// callbacks), the respawn follower's keep callback, the lean blend weight and
// the multi-jump physics in lockstep against guest code written from their
// steps, in both floating-point modes: the unsigned counts converted and
// divided, the fused y scale, the object's scale, turn, rise and place, the
// joint marking, the ordered height tests, the blend's two rounded weights
// and the scaled drift handed on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each of these returns the guest code of one routine. The fixture loads them all, so that the
// port registered for the same address can be run against it.
const korv::testing::GuestCode& guest_code_ft_movement_entry_start();
const korv::testing::GuestCode& guest_code_ft_movement_entry_start_phys();
const korv::testing::GuestCode& guest_code_ft_movement_entry_end();
const korv::testing::GuestCode& guest_code_ft_movement_entry_end_phys();
const korv::testing::GuestCode& guest_code_ft_movement_entry_keep_0x800C69F4();
const korv::testing::GuestCode& guest_code_ft_movement_entry_keep_0x800C6F34();
const korv::testing::GuestCode& guest_code_ft_movement_respawn_follower_keep();
const korv::testing::GuestCode& guest_code_ft_movement_blend_weight();
const korv::testing::GuestCode& guest_code_ft_movement_multi_jump_phys();

namespace korv::game::ft_movement_entry_lockstep {
namespace {

// The object's word at 0x2C leads to the record and its word at 0x28 to the root joint; kObject is
// the accessory that the record keeps at 0x20A0.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kRoot = 0x80A30000, kObject = 0x80A38000;
// The effect's arguments; h and the follower's GObj as the stand-ins answer.
constexpr u32 kLog = 0x80900000, kDistance = 0x80900100, kPartnerAnswer = 0x80900104;
// A second object and record, for the follower that the keep callbacks may find.
constexpr u32 kPartnerGObj = 0x80A80000, kPartner = 0x80A90000;
constexpr u32 kStartKeep = 0x800C69F4, kEndKeep = 0x800C6F34, kRespawnFollowerKeep = 0x800D55B4;
// The common data, the leader's object and record, and the block that the record points to at
// 0x2D0.
constexpr u32 kCommon = 0x80A40000, kLeadGObj = 0x80A50000, kLead = 0x80A60000, kBlock = 0x80A70000;
constexpr u32 kEnterStart = 0x800C6408, kEnterEnd = 0x800C6B6C, kStartPhys = 0x800C6740, kEndPhys = 0x800C6D38, kBlendWeight = 0x800CC988, kJumpPhys = 0x800D7634;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// For callees where the call itself is what counts; it changes neither registers nor memory.
void nothing(rt::Cpu&) {}
// Index 0 gives the leader. Any other index gives the word the test placed in guest memory, where
// 0 stands for no follower.
void entity(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0 ? kLeadGObj : rt::read32(c, kPartnerAnswer); }
// Returns the height set by the test, widened to double, in both halves of f1.
void distance(rt::Cpu& c) {
  const f64 h = f64(std::bit_cast<f32>(rt::read32(c, kDistance)));
  c.regs.fpr[1] = {h, h};
}
// Leaves the accessory in the record that came in r3, as the code after the call expects to find
// it there.
void set_accessory(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x20A0, kObject); }
// The effect's row gives no argument counts: its r3 to r8 and whether float
// arguments were announced (CR bit 6) go to guest memory.
void spawn(rt::Cpu& c) {
  // Six words from offset 0, so r3 is at 0, r7 at 16 and r8 at 20; the flag follows at 24.
  for (u32 i = 0; i < 6; ++i) rt::write32(c, kLog + 4 * i, c.regs.gpr[3 + i]);
  // Condition bits are numbered from the top, so bit 6 lies 31 - 6 = 25 places above the bottom.
  rt::write32(c, kLog + 24, (c.regs.cr >> 25) & 1);
}

// Runs each test once per floating-point mode. The constructor builds a complete linked scene, and
// the tests then change only the fields that their cases vary.
class EntryLockstep : public ::testing::TestWithParam<u8> {
 protected:
  EntryLockstep() {
    // The mode comes first, before any code is loaded or run.
    ppc::set_fp_mode(GetParam());
    for (const auto* code : {&guest_code_ft_movement_entry_start(), &guest_code_ft_movement_entry_start_phys(), &guest_code_ft_movement_entry_end(),
                             &guest_code_ft_movement_entry_end_phys(),
                             &guest_code_ft_movement_entry_keep_0x800C69F4(),
                             &guest_code_ft_movement_entry_keep_0x800C6F34(),
                             &guest_code_ft_movement_respawn_follower_keep(), &guest_code_ft_movement_blend_weight(), &guest_code_ft_movement_multi_jump_phys()})
      bench.load(*code);
    for (const char* unit : {"vantor/ft/ft_0C31", "vantor/ft/ft_0D4D", "vantor/ft/kinds/ftCommon/ftCo_Fall",
                             "vantor/ft/kinds/ftCommon/ftCo_JumpAerialF1"})
      bench.register_unit(unit);
    // Callees outside the routines under test. Each entry also names the register in which the
    // answer comes back, or none.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x803732E8, nothing, rt::return_kind::none},  // TUL_JObjSetMtxDirtySub
        {0x800C6AFC, nothing, rt::return_kind::none},  // the unit's own marking, a callee here
        {0x80388220, nothing, rt::return_kind::none},  // __assert
        {0x8003418C, entity, rt::return_kind::r3},     // Player_GetEntityAtIndex
        {0x80370928, nothing, rt::return_kind::none},  // TUL_JObjAnimAll
        {0x8006FF74, nothing, rt::return_kind::none},
        {0x8006FE9C, nothing, rt::return_kind::none},
        {0x80084E1C, nothing, rt::return_kind::none},
        {0x800693AC, nothing, rt::return_kind::none},       // Fighter_ChangeMotionState
        {0x8007E620, set_accessory, rt::return_kind::none},
        {0x800804EC, distance, rt::return_kind::f1},
        {0x800676F0, spawn, rt::return_kind::none},         // efAsync_Spawn
        {0x80024304, nothing, rt::return_kind::none},
        {0x800BFFD0, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // Object and record point at each other, and the root joint is reachable from both, since the
    // routines start from the object alone.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x20A0, kObject);
    rt::write32(c, kFighter + 0x8AC, kRoot);
    rt::write32(c, kFighter + 0x2D0, kBlock);
    rt::write8(c, kFighter + 0xC, 2);
    rt::write32(c, kLeadGObj + 0x2C, kLead);
    rt::write32(c, kPartnerGObj + 0x2C, kPartner);
    // The leader's height, unlike any height the follower starts with, so a copy of it stands out.
    rt::write32(c, kLead + 0xB4, bits(41.75f));
    rt::write32(c, 0x804D6554, kCommon);
    // The guest code reaches its constants relative to r2 = 0x804DF9E0: taking off 0x7000 gives
    // this address, and taking off 0x7520 gives the first of the doubles below. An address and its
    // offset have to change together.
    rt::write32(c, 0x804D89E0, bits(0.0f));  // r2 - 0x7000, r2 - 0x6FFC in the guest code
    rt::write32(c, 0x804D89E4, bits(1.0f));
    // This is 2^52, used to convert an unsigned count: the count becomes the low word of such a
    // double and 2^52 is subtracted. A count of 30 gives exactly 30.0, and counts from 0x80000000
    // up stay positive.
    rt::write64(c, 0x804D84C0, 0x4330000000000000ull);  // r2 - 0x7520
    rt::write64(c, 0x804D84C8, 0x3FF921FB54442D18ull);  // pi/2, r2 - 0x7518
    rt::write64(c, 0x804D84D0, 0x3FF7F52007DD4413ull);  // the rise factor, r2 - 0x7510
    rt::write32(c, 0x804D6514, 0x80A80000);            // the object's description
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void field(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void common(u32 offset, f32 v) { rt::write32(cpu(), kCommon + offset, bits(v)); }
  // Runs the routine at this address with the object in r3 and expects port and guest code to
  // agree. checked_ is handed over each time, so its entries carry on from call to call.
  void expect_clean(u32 addr) { testing::expect_clean_check(bench, checked_, "", addr, {kGObj}); }
  testing::LockstepBench bench;

 private:
  // Keyed by routine address. The test framework builds a new fixture for each test, so it starts
  // empty there.
  std::map<u32, u64> checked_;
};

// Varies facing, the two scales, the height, the position and the object's flags, with one row for
// a follower.
TEST_P(EntryLockstep, EnteringTheGrowthOverFacingsScalesAndObjects) {
  struct Case {
    f32 facing, scale, size, h, x;
    u8 follower;
    u32 object_flags;
  };
  // The extremes aim at rounding and range: 3e38 times itself passes the largest single, 1e-20
  // times itself falls among the denormals, and the NaN facing has to spread alike on both sides.
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 0.3333333432674408f, 8.9f, 0, 0},
      {-1.0f, 1.1f, 0.7f, 0.3333333432674408f, 8.9f, 0, 0x40},
      {-0.75f, 1.1f, 0.7f, 2.5f, -30.3f, 0, 0x00800040},   // a turn the store rounds
      {0.3f, 0.97f, 1.33f, 0.01f, 1e-7f, 0, 0x02000000},
      {kNaN, 3e38f, 3e38f, -0.0f, 0.0f, 0, 0},
      {1e-40f, 1e-20f, 1e-20f, 1e30f, 1e30f, 0, 0},         // a denormal facing
      {1.0f, 1.1f, 0.7f, 0.5f, 8.9f, 0x08, 0},              // a follower creates no object
  };
  rt::Cpu& c = cpu();
  // Written as an integer, since the frame counts in the common data are unsigned words and not
  // floats.
  rt::write32(c, kCommon + 0x6BC, 37);
  field(0xB4, 2.5f);
  field(0xB8, 0.25f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.facing << " " << k.scale << " " << k.size << " " << int(k.follower));
    field(0x2C, k.facing);
    field(0x38, k.scale);
    field(0x220, k.size);
    field(0xB0, k.x);
    rt::write32(c, kDistance, bits(k.h));
    rt::write8(c, kFighter + 0x221F, k.follower);
    rt::write8(c, kFighter + 0x2219, 0x05);
    // A follower starts without an object, so one that was created by mistake would show in the
    // record.
    rt::write32(c, kFighter + 0x20A0, k.follower ? 0 : kObject);
    rt::write32(c, kObject + 0x14, k.object_flags);
    expect_clean(kEnterStart);
    // Offset 16 is r7, the fifth argument of the effect call.
    EXPECT_EQ(rt::read32(c, kLog + 16), kRoot);
    // The call announces no float arguments.
    EXPECT_EQ(rt::read32(c, kLog + 24), 0u);
  }
}

// The shrinking starts from a base and a top height. Both are varied together with the root
// joint's flags, and the last row is a follower.
TEST_P(EntryLockstep, EnteringTheShrinkingOverHeightsAndLeaders) {
  struct Case {
    f32 base, top;
    u8 follower;
    u32 root_flags;
  };
  // 3e38 twice adds up to more than a single can hold, and 1e-45 with -1e-45 are the smallest
  // denormals, which a mode that flushes them would treat differently.
  const Case cases[] = {{10.1f, 3.3f, 0, 0},          {-4.4f, 0.7f, 0, 0x40},     {3e38f, 3e38f, 0, 0x02000000},
                        {1e-45f, -1e-45f, 0, 0x00800040}, {kNaN, 1.0f, 0, 0},     {10.1f, 3.3f, 0x08, 0}};
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x6C0, 45);
  // Three different values, 1.25, 1.75 and 2.25, so mixing up the components cannot go unnoticed.
  for (u32 i = 0; i < 3; ++i) field(0x2348 + 4 * i, 1.25f + 0.5f * f32(i));
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.base << " " << k.top << " " << int(k.follower));
    field(0x2344, k.base);
    field(0x2360, k.top);
    rt::write8(c, kFighter + 0x221F, k.follower);
    rt::write8(c, kFighter + 0x2219, 0x02);
    rt::write32(c, kRoot + 0x14, k.root_flags);
    expect_clean(kEnterEnd);
  }
}

// Both per-frame routines run over the same table of lengths, remaining counts, scales and
// heights.
TEST_P(EntryLockstep, GrowthAndShrinkingOverCountsAndScales) {
  struct Case {
    u32 length, left;
    f32 squash, saved_y, object, top, base;
    u8 follower;
    u32 root_flags, object_flags;
  };
  // The large counts do not fit the 24 bits of a single: 0x01000003 is 16777219 and rounds to
  // 16777220, and 0x80000001 rounds to 2147483648. 0xFFFFFFFF has to convert as 4294967295, not as
  // -1.
  const Case cases[] = {
      {30, 29, 0.125f, 1.7f, 0.77f, 3.3f, 10.1f, 0, 0, 0},
      {30, 1, 0.125f, 1.7f, 0.77f, 3.3f, 10.1f, 0, 0x40, 0x02000000},
      {30, 0, 0.3f, 2.9f, 1.1f, 0.7f, -4.4f, 0, 0x00800040, 0x40},
      {30, 31, 0.125f, 1.7f, 0.77f, 3.3f, 10.1f, 0, 0, 0},          // more left than the length
      {30, 45, 0.125f, 1.7f, 0.77f, 3.3f, 10.1f, 0, 0, 0},
      {0, 0xFFFFFFFF, 0.125f, 1.7f, 0.77f, 3.3f, 10.1f, 0, 0, 0},   // a length of 0, a count run past 0
      {0, 0, 0.125f, 1.7f, 0.77f, 3.3f, 10.1f, 0, 0, 0},
      {0x80000001, 5, 0.125f, 1.7f, 0.77f, 3.3f, 10.1f, 0, 0, 0},   // rounded conversions
      {0x01000003, 0x00FFFFFF, 1e-30f, 3e38f, 0.0f, 1e38f, -0.0f, 0, 0, 0},
      {7, 3, 0.333f, 1.111f, kNaN, 3.3f, 10.1f, 0x08, 0, 0},        // the follower at its leader's height
      {17, 9, 0.1f, 0.9f, 0.33f, 1.9f, 2.1f, 0x08, 0, 0},
  };
  rt::Cpu& c = cpu();
  for (const u32 fn : {kStartPhys, kEndPhys}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << fn << " " << k.length << " " << k.left << " " << int(k.follower));
      rt::write32(c, kCommon + 0x6BC, k.length);
      common(0x6C4, k.squash);
      rt::write32(c, kFighter + 0x2340, k.left);
      rt::write8(c, kFighter + 0x221F, k.follower);
      // x and z get values that differ from y and from each other, so a component taken from the
      // wrong slot changes the result.
      field(0x2348, 1.3f);
      field(0x234C, k.saved_y);
      field(0x2350, 1.9f);
      field(0x2354, 1.3f);
      field(0x235C, 1.9f);
      field(0x2364, k.object);
      field(0x2360, k.top);
      field(0x2344, k.base);
      // Different from every height in the table, so a height that was not written stays
      // recognisable.
      field(0xB4, -2.0f);
      rt::write32(c, kRoot + 0x14, k.root_flags);
      rt::write32(c, kObject + 0x14, k.object_flags);
      expect_clean(fn);
    }
  }
}

// Runs the two keep callbacks over one table, then the respawn follower's callback over pairs of
// heights.
TEST_P(EntryLockstep, KeepCallbacksOverHeightsPartnersAndJoints) {
  struct Case {
    u8 follower;
    u32 partner;
    u8 out;
    f32 own, partner_y, lead_y, facing, h;
    u32 flags;
  };
  // The follower's height matters only if it is ordered and greater: 6.5 over 2.0 counts, while
  // equal heights, a NaN on either side and 0.0 against -0.0 do not. The row with 0x10 sets that
  // flag in the follower's record.
  const Case cases[] = {
      {0, 0, 0, 2.0f, 0.0f, 0.0f, 1.0f, 0.3333333432674408f, 0},
      {0, kPartnerGObj, 0, 2.0f, 6.5f, 0.0f, -1.0f, 0.3333333432674408f, 0x40},
      {0, kPartnerGObj, 0, 2.0f, 2.0f, 0.0f, 0.75f, 1.1f, 0x00800040},
      {0, kPartnerGObj, 0, 2.0f, kNaN, 0.0f, 1.0f, 2.5f, 0},           // unordered: not higher
      {0, kPartnerGObj, 0, kNaN, 6.5f, 0.0f, 1.0f, 2.5f, 0},
      {0, kPartnerGObj, 0x10, 2.0f, 6.5f, 0.0f, 1.0f, 2.5f, 0x02000000},
      {0, kPartnerGObj, 0, -0.0f, 0.0f, 0.0f, kNaN, 1e30f, 0},
      {0x08, 0, 0, 2.0f, 0.0f, 41.75f, 1.0f, 0.5f, 0},                 // follower
      {0x08, 0, 0, 2.0f, 0.0f, kNaN, 1.0f, 0.5f, 0},
  };
  rt::Cpu& c = cpu();
  field(0xB0, 8.9f);
  field(0xB8, 0.25f);
  for (const u32 fn : {kStartKeep, kEndKeep}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << fn << " " << int(k.follower) << " " << k.partner << " " << k.own << " "
                                        << k.partner_y);
      rt::write8(c, kFighter + 0x221F, k.follower);
      // What entity() answers for an index other than 0.
      rt::write32(c, kPartnerAnswer, k.partner);
      rt::write8(c, kPartner + 0x221F, k.out);
      rt::write32(c, kPartner + 0xB4, bits(k.partner_y));
      rt::write32(c, kLead + 0xB4, bits(k.lead_y));
      field(0xB4, k.own);
      field(0x2C, k.facing);
      rt::write32(c, kDistance, bits(k.h));
      rt::write32(c, kObject + 0x14, k.flags);
      expect_clean(fn);
    }
  }
  // The respawn follower's callback: the leader's height only when greater.
  for (const auto& [lead_y, own] : {std::pair{6.5f, 2.0f}, {2.0f, 2.0f}, {1.5f, 2.0f}, {kNaN, 2.0f}, {6.5f, kNaN},
                                    {0.0f, -0.0f}}) {
    // In the last pair 0.0 is not greater than -0.0, so the record has to keep its negative zero.
    SCOPED_TRACE(::testing::Message() << lead_y << " " << own);
    rt::write32(c, kLead + 0xB4, bits(lead_y));
    field(0xB4, own);
    expect_clean(kRespawnFollowerKeep);
  }
}

TEST_P(EntryLockstep, BlendWeightOverItsBranchesAndRoundings) {
  // 0.5 + 2^-26 + 2^-40 is chosen for its rounding: as a single it is 0.5, but one minus it rounds
  // to 0.5 - 2^-25, so it matters whether rounding comes before or after the subtraction. In the
  // same way 1 + 2^-40 rounds to 1 although its distance from 1 is not zero. 2^-200 and 1e300 lie
  // outside the single range at either end.
  const f64 weights[] = {0.0,
                         -0.0,
                         1.0,
                         0.3125,
                         0.1,
                         0.5 + std::ldexp(1.0, -26) + std::ldexp(1.0, -40),
                         1.0 + std::ldexp(1.0, -40),
                         std::ldexp(1.0, -200),
                         -3.5,
                         1e300,
                         std::numeric_limits<f64>::quiet_NaN(),
                         std::numeric_limits<f64>::infinity()};
  for (const f64 w : weights) {
    SCOPED_TRACE(w);
    // Given as a full double, so that the narrowing is left to the routine under test.
    cpu().regs.fpr[1] = {w, w};
    expect_clean(kBlendWeight);
  }
}

// The two drift values come from the record and their factors from the block at 0x2D0; the rows
// check the scaled values passed on to the callee.
TEST_P(EntryLockstep, MultiJumpPhysicsHandsOnTheScaledDrift) {
  struct Case {
    f32 zone, accel, accel_factor, top, top_factor;
  };
  // 3e38 times 10 overflows to infinity and 1e-30 times 1e-20 underflows to zero, while a factor
  // of 0 or below must be used as it is.
  const Case cases[] = {
      {0.2875f, 0.037f, 1.3f, 0.83f, 0.77f},
      {0.0f, 0.06f, 0.0f, 1.1f, -0.5f},
      {0.1f, 3e38f, 10.0f, 1e-30f, 1e-20f},
      {kNaN, 0.3f, kNaN, 1.0f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.accel << " " << k.top);
    common(0x258, k.zone);
    field(0x174, k.accel);
    field(0x17C, k.top);
    rt::write32(cpu(), kBlock + 0xC, bits(k.accel_factor));
    rt::write32(cpu(), kBlock + 0x10, bits(k.top_factor));
    expect_clean(kJumpPhys);
  }
}

// The two floating-point modes; a failure in just one of them points at rounding or range handling
// and not at the steps.
INSTANTIATE_TEST_SUITE_P(FpModes, EntryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_movement_entry_lockstep
