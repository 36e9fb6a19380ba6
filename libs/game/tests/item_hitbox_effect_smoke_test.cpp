// The item hitbox toolbox and the item effect unit on the port fixture: the
// strongest-damage query's floor, ties and NaNs, the self-placed capsule
// flag, the damage rescale's callee arguments, the data file's sections, and
// the effect spawner's table cases and placement groups in both modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_hitbox_effect_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Runs guest functions by address on the port fixture and checks the registers, memory, write log
// and recorded stub calls they leave behind. ItemSmoke links an item to a game object and can fill
// its hitbox capsules. SpawnerSmoke builds on it with the call words, jump table, constants and
// callee stubs the effect spawner needs before it can run. Inputs go into guest memory and
// registers first, then the function runs, then results are read back. Stub calls pile up within a
// test, so later expectations index past earlier calls or compare running totals.
constexpr u32 kGobj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kCapsules = kItem + 0x5D4;
constexpr u32 kCapsuleSize = 0x13C;

constexpr u32 kStrongest = 0x802758D4;
constexpr u32 kSelfPlace = 0x80275788;
constexpr u32 kRescale = 0x80275640;
constexpr u32 kSetHitBits = 0x802754D4;
constexpr u32 kResetHits = 0x802753DC;
constexpr u32 kDamageFloor = 0x804DC734;
constexpr u32 kToUnsigned = 0x803228C0;
constexpr u32 kStoreDamage = 0x80272460;

// The functions under test receive the game object, not the item, and reach the item through the
// pointer at +0x2C, so that link has to exist before a call. GoogleTest builds a new fixture for
// each test, so guest memory does not carry over between tests.
struct ItemSmoke : ::testing::Test {
  ItemSmoke() {
    f.register_unit("vantor/it/ithitbox");
    f.register_unit("vantor/it/iteffect");
    f.set_u32(kGobj + 0x2C, kItem);
  }
  // Only r3 is loaded here; a function that takes more, such as the rescale with its factor in f1,
  // needs those registers set beforehand. The write log is dropped, so a test that wants it calls
  // f directly.
  void call(u32 addr) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(addr);
  }
  // The state word opens the capsule and the damage single sits at +0x0C. For i = 2 the state goes
  // to kItem + 0x84C and the damage to kItem + 0x858.
  void capsule(u32 i, u32 state, f32 damage) {
    f.set_u32(kCapsules + i * kCapsuleSize, state);
    f.set_f32(kCapsules + i * kCapsuleSize + 0x0C, damage);
  }
  testing::PortFixture f;
};

TEST_F(ItemSmoke, StrongestDamageKeepsItsFloorTakesTiesAndSkipsNaNs) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 states[4];
    f32 damages[4];
    f32 result;
  };
  // The floor is 7.5. State 0 hides a capsule's damage, while 1 and 2 both count. In the fourth
  // case the NaN is passed over, 99 belongs to an inactive capsule, and 9 beats 8. A lone 3 stays
  // under the floor, so the floor itself comes back.
  for (const Case c : {Case{{0, 0, 0, 0}, {50, 50, 50, 50}, 7.5f}, Case{{1, 0, 0, 0}, {3, 90, 90, 90}, 7.5f},
                       Case{{0, 0, 0, 2}, {90, 90, 90, 12}, 12.0f}, Case{{1, 1, 0, 1}, {kNaN, 9, 99, 8}, 9.0f},
                       Case{{1, 0, 0, 0}, {7.5f, 0, 0, 0}, 7.5f}}) {
    f.set_f32(kDamageFloor, 7.5f);
    // Rewriting all four capsules keeps a state from the previous case from leaking into this one.
    for (u32 i = 0; i < 4; ++i) capsule(i, c.states[i], c.damages[i]);
    call(kStrongest);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.result) << c.states[0] << c.states[1] << c.states[2] << c.states[3];
    // A single-precision load fills both halves of a paired-single register, so the second half
    // has to carry the result too.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, c.result);
  }
}

// States 3 and 1 both turn into 4 and an inactive capsule stays 0. The flag byte goes from 0x01 to
// 0x21, which shows that bit 0x20 is merged in and the neighbouring bit survives.
TEST_F(ItemSmoke, SelfPlacingMarksOnlyActiveCapsulesAndSetsTheFlagPerCapsule) {
  capsule(1, 3, 0);
  capsule(3, 1, 0);
  f.set_u8(kItem + 0xDAA, 0x01);
  f.cpu().regs.gpr[3] = kGobj;
  const mem::WriteLog log = f.call(kSelfPlace);
  EXPECT_EQ(rt::read32(f.cpu(), kCapsules), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kCapsules + kCapsuleSize), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), kCapsules + 3 * kCapsuleSize), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0x21);
  u32 flag_writes = 0;
  for (const auto& w : log)
    if (w.addr == kItem + 0xDAA) ++flag_writes;
  // The second write leaves the byte unchanged, so the final value alone could not tell one write
  // per active capsule from a single write at the end.
  EXPECT_EQ(flag_writes, 2u);

  // The first run left capsules 1 and 3 in state 4. Clearing them gives a run with nothing active,
  // where the flag must stay clear.
  for (u32 i = 0; i < 4; ++i) capsule(i, 0, 0);
  f.set_u8(kItem + 0xDAA, 0);
  call(kSelfPlace);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0);
}

TEST_F(ItemSmoke, RescaleHandsEachActiveCapsuleItsConvertedDamage) {
  plant_bl_calls(f, kRescale, {kToUnsigned, kStoreDamage});
  // Stands in for the guest's float-to-unsigned helper: the value arrives in f1, the result leaves
  // in r3, fractions are cut off and negatives become 0.
  f.stub(kToUnsigned, [](rt::Cpu& c) {
    const f64 v = c.regs.fpr[1].ps0;
    c.regs.gpr[3] = v < 0 ? 0 : u32(v);
  });
  f.stub(kStoreDamage);
  capsule(0, 1, 10.0f);
  capsule(2, 1, 3.0f);
  f.cpu().regs.fpr[1] = {1.5, 1.5};
  call(kRescale);
  const auto stores = f.calls_to(kStoreDamage);
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0].arg(3), kCapsules);
  EXPECT_EQ(stores[0].arg(4), 15u);
  EXPECT_EQ(stores[0].arg(5), kGobj);
  EXPECT_EQ(stores[1].arg(3), kCapsules + 2 * kCapsuleSize);
  // 3.0 * 1.5 is 4.5, which the conversion truncates to 4; rounding up would give 5.
  EXPECT_EQ(stores[1].arg(4), 4u);
}

// The two calls are chained. Setting the hit bits raises 0x1F to 0xFF by adding the top three
// bits, and the reset then clears just bit 0x02 of that result, giving 0xFD. 0x3F800000 is 1.0f.
TEST_F(ItemSmoke, HitBitsAndTheReceivedHitResetTouchOnlyTheirBits) {
  f.set_u8(kItem + 0xDCE, 0x1F);
  call(kSetHitBits);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFF);
  call(kResetHits);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFD);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xC3C), 0x3F800000u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xC34), 0u);
}

// ---- The effect unit ----

constexpr u32 kLoader = 0x8027870C;
constexpr u32 kAtJointZero = 0x802787B4;
constexpr u32 kSpawner = 0x80278800;
constexpr u32 kIsUs = 0x8000ADD4;
constexpr u32 kArchive = 0x80017040;
constexpr u32 kJoint = 0x80272CC0;
constexpr u32 kLocalToWorld = 0x8000B1CC;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kSync = 0x8005FDDC;
constexpr u32 kAsync = 0x800676F0;
// The table covers 114 consecutive effect ids starting at 1026, so id 1028 is entry 2 and the last
// entry belongs to 1139.
constexpr u32 kJumpTable = 0x803F20E0;
constexpr u32 kRoot = 0x80580000;

TEST_F(ItemSmoke, LoaderPicksTheFileByLanguageAndPublishesSixSections) {
  plant_bl_calls(f, kLoader, {kIsUs, kArchive});
  // 5 is used rather than 1 so that a nonzero language answer counts, not one particular value.
  for (const u32 us : {0u, 5u}) {
    f.stub(kIsUs, [us](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // The archive loader returns its result through the pointer in r5, so the stub has to store
    // the root there for the sections to be found.
    f.stub(kArchive, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], kRoot); });
    for (u32 k = 0; k < 7; ++k) f.set_u32(kRoot + 4 * k, 0x80590000 + k);
    f.call(kLoader);
    // Calls from the first language are still recorded on the second pass, so the latest one is
    // taken.
    const auto loads = f.calls_to(kArchive);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().arg(3), 0u);
    EXPECT_EQ(loads.back().arg(4), us != 0 ? 0x803F1EE4u : 0x803F1ED8u);
    EXPECT_EQ(loads.back().arg(5), 0x804D6D20u);
    EXPECT_EQ(loads.back().arg(6), 0x803F1EF0u);
    EXPECT_EQ(loads.back().arg(7), 0u);
    EXPECT_FALSE(loads.back().float_args());
    // Listed by section number, not by address: section 0 goes to 0x804D6D28 and section 1 to the
    // word below it. Every planted section has a distinct value, so a swapped pair shows up.
    const u32 globals[] = {0x804D6D28, 0x804D6D24, 0x804D6D38, 0x804D6D30, 0x804D6D40, 0x804D6D04};
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(rt::read32(f.cpu(), globals[k]), 0x80590000 + k);
  }
}

// Prepares what the spawner reads or calls, so a test just picks an id and a mode. The random stub
// always answers 0.75 and the transform stub copies its input, which makes the placed point
// predictable.
struct SpawnerSmoke : ItemSmoke {
  SpawnerSmoke() {
    // The spawner's bl sites, each callee's in guest order.
    std::vector<u32> sites;
    for (u32 i = 0; i < 16; ++i) sites.push_back(kJoint);
    for (u32 i = 0; i < 9; ++i) sites.push_back(kSync);
    for (u32 i = 0; i < 10; ++i) sites.push_back(kAsync);
    for (u32 i = 0; i < 3; ++i) sites.push_back(kRandf);
    sites.push_back(kLocalToWorld);
    u32 at = kSpawner + 0x40;
    for (const u32 t : sites) {
      // A bl holds a displacement relative to its own address, so the word must be built anew for
      // each site even when the target repeats.
      f.set_u32(at, bl_word(at, t));
      at += 4;
    }
    plant_bl_calls(f, kAtJointZero, {kSpawner});
    // Every entry first gets the default target, then two are pointed at their own cases. An id
    // inside the table without a case therefore falls through to the group tests.
    for (u32 k = 0; k < 114; ++k) f.set_u32(kJumpTable + 4 * k, 0x80278A18);
    f.set_u32(kJumpTable + 4 * 2, 0x80278850);  // 1028: J1
    f.set_u32(kJumpTable + 4 * 6, 0x802789DC);  // 1032: J6
    // The joint index is folded into the returned address, so joint 3 appears as 0x80620003 in
    // later call arguments.
    f.stub(kJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80620000 + c.regs.gpr[4]; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(kLocalToWorld, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
    });
    f.stub(kSync);
    f.stub(kAsync);
    f.set_f32(0x804DC770, 0.0f);
    f.set_f32(0x804DC774, 2.0f);
    f.set_f32(0x804DC778, 2.0f);
    f.set_f32(0x804DC77C, 0.5f);
    f.set_f64(0x804DC780, -90.0);
    f.set_f64(0x804DC788, 90.0);
    f.set_f32(kOffset, 1.0f);
    f.set_f32(kOffset + 4, 2.0f);
    f.set_f32(kOffset + 8, 3.0f);
    f.set_f32(kSpread, 4.0f);
    f.set_f32(kSpread + 4, 0.0f);
    f.set_f32(kSpread + 8, 1.0f);
    f.set_f32(kItem + 0x2C, -1.0f);
  }
  // r5 asks for joint 3, and a nonzero mode spawns at once while 0 defers, except for ids that
  // ignore it. Afterwards the nonvolatile registers r25 to r31 and the stack pointer must hold
  // their values from before the call.
  void spawn(i32 id, u32 mode) {
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = kGobj;
    r.gpr[4] = u32(id);
    r.gpr[5] = 3;
    r.gpr[6] = kOffset;
    r.gpr[7] = kSpread;
    r.gpr[8] = mode;
    // This is CR bit 6, which the PowerPC calling convention uses to tell a variadic callee that
    // float arguments are present. Setting it first means float_args() can be false only if the
    // spawner clears it.
    r.cr = 0x02000000;
    for (u32 n = 25; n < 32; ++n) r.gpr[n] = 0x1000 + n;
    f.call(kSpawner);
    for (u32 n = 25; n < 32; ++n) EXPECT_EQ(r.gpr[n], 0x1000 + n) << "r" << n;
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
  }
  // The spread offset, as the default path moves it: 1 + 8*0.25, 2, 3 + 2*0.25.
  void expect_offset(u32 addr) {
    // As singles these are 3.0, 2.0 and 3.5. The zero spread on y leaves that component where it
    // was.
    EXPECT_EQ(rt::read32(f.cpu(), addr), 0x40400000u);
    EXPECT_EQ(rt::read32(f.cpu(), addr + 4), 0x40000000u);
    EXPECT_EQ(rt::read32(f.cpu(), addr + 8), 0x40600000u);
  }
  static constexpr u32 kOffset = 0x80570000;
  static constexpr u32 kSpread = 0x80570010;
};

TEST_F(SpawnerSmoke, GroupAPlacesAtTheWorldPointAtOnceAndHandsTheOffsetWhenDeferred) {
  spawn(-5, 1);
  auto sync = f.calls_to(kSync);
  ASSERT_EQ(sync.size(), 1u);
  EXPECT_EQ(sync[0].arg(3), u32(-5));
  EXPECT_EQ(sync[0].arg(4), kGobj);
  EXPECT_FALSE(sync[0].float_args());
  expect_offset(sync[0].arg(5));
  // Stub calls keep counting across spawns, so the 3 expected after the deferred spawn means two
  // more lookups, not three.
  EXPECT_EQ(f.calls_to(kJoint).size(), 1u);

  spawn(1001, 0);
  auto async = f.calls_to(kAsync);
  ASSERT_EQ(async.size(), 1u);
  EXPECT_EQ(async[0].arg(3), kGobj);
  EXPECT_EQ(async[0].arg(4), kItem + 0xBC0);
  EXPECT_EQ(async[0].arg(5), 2u);
  EXPECT_EQ(async[0].arg(6), 1001u);
  EXPECT_EQ(async[0].arg(7), 0x80620003u);
  expect_offset(async[0].arg(8));
  EXPECT_EQ(f.calls_to(kJoint).size(), 3u);  // once more in the group
}

TEST_F(SpawnerSmoke, TableCasesAndGroupsEachTakeTheirOwnPath) {
  spawn(1028, 1);  // J1 through the table, immediate
  ASSERT_EQ(f.calls_to(kSync).size(), 1u);
  // The immediate call gets the joint itself here, not a pointer to a point, and no random number
  // is drawn because the spread is not applied.
  EXPECT_EQ(f.calls_to(kSync)[0].arg(5), 0x80620003u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());

  spawn(1032, 1);  // J6 ignores the mode
  ASSERT_EQ(f.calls_to(kAsync).size(), 1u);
  EXPECT_EQ(f.calls_to(kAsync)[0].arg(5), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), f.calls_to(kAsync)[0].arg(8)), 0u);

  spawn(1078, 1);  // group D, facing below the threshold
  ASSERT_EQ(f.calls_to(kSync).size(), 2u);
  // 0xC2B40000 is -90.0f, chosen because the fixture sets the item's facing at +0x2C to -1.0.
  EXPECT_EQ(rt::read32(f.cpu(), f.calls_to(kSync)[1].arg(6)), 0xC2B40000u);

  spawn(1300, 1);  // group F: deferred with sub-id 3 whatever the mode
  ASSERT_EQ(f.calls_to(kAsync).size(), 2u);
  EXPECT_EQ(f.calls_to(kAsync)[1].arg(5), 8u);
  EXPECT_EQ(f.calls_to(kAsync)[1].arg(6), 3u);

  // 1140 is one past the table's last id and 700 lies below its first, so both ends of the range
  // check are covered, one in each mode.
  spawn(1140, 1);  // above the table, no group: nothing
  spawn(700, 0);
  EXPECT_EQ(f.calls_to(kSync).size(), 2u);
  EXPECT_EQ(f.calls_to(kAsync).size(), 2u);
}

// The wrapper supplies joint 0 and zero vectors itself. With no spread, the 0.75 random answer
// still leaves the point at exactly zero.
TEST_F(SpawnerSmoke, AtJointZeroSpawnsAtOnceWithZeroOffsetAndSpread) {
  f.cpu().regs.gpr[3] = kGobj;
  f.cpu().regs.gpr[4] = 1001;
  f.call(kAtJointZero);
  const auto sync = f.calls_to(kSync);
  ASSERT_EQ(sync.size(), 1u);
  EXPECT_EQ(f.calls_to(kJoint)[0].arg(4), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), sync[0].arg(5) + 4 * i), 0u);
}

}  // namespace
}  // namespace korv::game::item_hitbox_effect_smoke_test
