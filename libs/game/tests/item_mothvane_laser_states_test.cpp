// The mother ship's laser on the port fixture: the creation's descriptor in
// its order of stores, the scale and the variant's damage, the restart, the
// animation holding the shot at the firing point or driving it by its
// variant and counting its frames, the turn after a reflection, and the
// reflection moving the firing point to the reflecting fighter.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_mothvane_laser_states_test {
namespace item_mothvane_laser_states_test {
namespace {

// The constructor links these blocks by pointers: the object holds its root joint at 0x28 and its
// item at 0x2C, the item holds the kind data at 0xC4, and the kind data's second word leads to the
// attributes. The owner at kOwner has a root joint of its own at 0x28.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000, kJoints = 0x80A40000, kJoint2 = 0x80A41000;
constexpr u32 kOwner = 0x80A50000, kOwnerRoot = 0x80A51000, kOffset = 0x80A52000, kFighter = 0x80A60000;

// These are functions the laser calls. The constructor stubs each of them, so the tests can read
// their arguments and order from the recorded calls.
constexpr u32 kLb = 0x8000B1CC, kGetPos = 0x80086644, kGround = 0x801C0498, kSpawn = 0x80268B18;
constexpr u32 kEnter = 0x80268E5C, kOffFloor = 0x8026B3A8, kForget = 0x8026B894, kDamage = 0x80272460;
constexpr u32 kRunning = 0x80272C6C, kHitReset = 0x8027542C, kEnemyReset = 0x8027B730, kTurn = 0x8027C56C;
constexpr u32 kToUnsigned = 0x803228C0, kDirty = 0x803732E8, kAssert = 0x80388220;

// These are the laser's own functions, run for real. kEnterFirst is reached both from creation and
// from the restart, which is why it also appears as a callee in the planted call lists.
constexpr u32 kCreate = 0x802EAF34, kRestart = 0x802EB1EC, kEnterFirst = 0x802EB268, kAnim = 0x802EB2C0;
constexpr u32 kPhys = 0x802EB3C0, kDealt = 0x802EB444, kClanked = 0x802EB44C, kAbsorbed = 0x802EB454;
constexpr u32 kReflected = 0x802EB45C, kGone = 0x802EB5A8;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stack frame size by function. The tests find a function's locals from it: with a frame of 168
// bytes, creation's stack pointer is kStackTop - 168, and its descriptor lies 0x24 above that. A
// changed frame size moves those expected addresses too.
const std::map<u32, u32> kFrames = {{kCreate, 168}, {kRestart, 40},   {kEnterFirst, 24}, {kAnim, 56},
                                    {kPhys, 32},    {kReflected, 72}, {kGone, 8}};

struct MothvaneStates : item_kind_fixture::KindFixture {
  MothvaneStates() : KindFixture(kGObj, kFrames) {
    f.register_unit("vantor/it/kinds/itmothvanelaser");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 8, kJoint2);
    f.set_u32(kOwner + 0x28, kOwnerRoot);
    f.set_u32(kItem + 0xDF4, kOwner);
    f.set_u32(kItem + 0xC64, kFighter);
    f.set_f32(kAttrs, 13.75f);      // damage
    f.set_f32(kAttrs + 4, 2.5f);    // speed
    f.set_f32(kAttrs + 8, 21.25f);  // the variant's damage
    f.set_f32(kAttrs + 12, 4.75f);  // the variant's speed
    // Stubs without a body only record the call and return, so the tested function goes on even
    // after the assert or a state change.
    for (const u32 s : {kEnter, kOffFloor, kForget, kDamage, kHitReset, kEnemyReset, kTurn, kDirty, kAssert}) f.stub(s);
    // The world position of a point r4 (none: the origin) in a joint's frame:
    // the joint's translation plus the point.
    f.stub(kLb, [](rt::Cpu& c) {
      const u32 j = c.regs.gpr[3], p = c.regs.gpr[4], out = c.regs.gpr[5];
      for (u32 k = 0; k < 12; k += 4) {
        const f32 at = p == 0 ? 0.0f : std::bit_cast<f32>(rt::read32(c, p + k));
        rt::write32(c, out + k, bits(std::bit_cast<f32>(rt::read32(c, j + 0x38 + k)) + at));
      }
    });
    // Y and z are fixed at values found nowhere else, so a reflection that used more than the
    // fighter's x would show up in the expected firing point.
    f.stub(kGetPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(fighter_x));
      rt::write32(c, c.regs.gpr[4] + 4, bits(-3.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(0.5f));
    });
    // One third has no exact binary form, so rounding it to single changes the value and a store
    // that skipped the rounding would be noticed.
    f.stub(kGround, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0 / 3.0, 1.0 / 3.0}; });
    // The three answers made, running and fighter_x are read when the stub is called, so a test
    // can change them between calls without stubbing again.
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    f.stub(kRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    // Stands for the conversion: a value that shows it was its result.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000000u | u32(c.regs.fpr[1].ps0 * 4.0); });
    // With this joint and this offset the firing point is 100 - 8.5 = 91.5, 20 + 3.25 = 23.25 and
    // -5 + 1 = -4. The values are exact in single precision, so the tests can compare bits.
    set_vec(kOwnerRoot + 0x38, 100.0f, 20.0f, -5.0f);
    set_vec(kOffset, -8.5f, 3.25f, 1.0f);
  }
  void set_vec(u32 at, f32 x, f32 y, f32 z) {
    f.set_f32(at, x);
    f.set_f32(at + 4, y);
    f.set_f32(at + 8, z);
  }
  // Compares raw words, since a float comparison would let -0.0 pass for 0.0 and could never match
  // a NaN.
  void expect_vec(u32 at, f32 x, f32 y, f32 z) {
    EXPECT_EQ(word(at), bits(x)) << std::hex << at;
    EXPECT_EQ(word(at + 4), bits(y)) << std::hex << at + 4;
    EXPECT_EQ(word(at + 8), bits(z)) << std::hex << at + 8;
  }
  u16 half(u32 at) { return rt::read16(f.cpu(), at); }
  // Entering a state is a pair of calls, kOffFloor with the object and then the state change,
  // found at from and from + 1. The size check comes first because the indexing below has no
  // bounds check of its own.
  void expect_enters(const std::vector<testing::StubCall>& calls, size_t from, u32 state) {
    ASSERT_GE(calls.size(), from + 2);
    EXPECT_EQ(calls[from].target, kOffFloor);
    EXPECT_EQ(calls[from].arg(3), kGObj);
    expect_state_change(calls[from + 1], state, 2);
  }
  f32 fighter_x = 0.0f;
  u32 made = kGObj, running = 0;
};

// The descriptor lives on the stack of the creation function, so the test reads the dead frame
// after the call and uses the write log for the order of stores.
TEST_F(MothvaneStates, CreationFillsTheDescriptorInOrder) {
  // kDirty stands three times in the list because each of the root joint's three scale components
  // is set and marked on its own.
  plant(kCreate, {kLb, kSpawn, kGround, kDirty, kDirty, kDirty, kToUnsigned, kDamage, kEnterFirst});
  plant(kEnterFirst, {kOffFloor, kEnter});
  const u32 desc = testing::kStackTop - 168 + 0x24;
  // Filled beforehand with 0xC3 so that the later expectation of 0x43 proves that only the top bit
  // is cleared and the other bits of the byte survive.
  f.set_u8(desc + 0x44, 0xC3);
  f.cpu().regs.gpr[5] = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kOffset;
  // The low half 0x7FFF is the variant. The extra bit above it must be dropped when the halfword
  // is stored.
  f.cpu().regs.gpr[5] = 0x00017FFF;
  const mem::WriteLog log = f.call(kCreate);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  std::vector<u32> order;
  // Consecutive writes to one offset count once, but a return to an offset after another store is
  // listed again, so a changed order still fails.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= desc && e.addr < desc + 0x48 && (order.empty() || order.back() != e.addr - desc))
      order.push_back(e.addr - desc);
  // The firing point is written by the position finder first.
  std::vector<u32> words;
  // Offsets 0x14 to 0x2B are the two position vectors, at 0x14 and 0x20. They are left out of the
  // order and checked by value below.
  for (const u32 off : order)
    if (off < 0x14 || off >= 0x2C) words.push_back(off);
  EXPECT_EQ(words, (std::vector<u32>{0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(word(desc + 0x08), 235u);
  expect_vec(desc + 0x20, 100.0f - 8.5f, 20.0f + 3.25f, -5.0f + 1.0f);
  expect_vec(desc + 0x14, 100.0f - 8.5f, 20.0f + 3.25f, -5.0f + 1.0f);
  // 0xBF800000 is -1.0f.
  EXPECT_EQ(word(desc + 0x38), 0xBF800000u);
  EXPECT_EQ(half(desc + 0x3C), 0u);
  for (const u32 off : {0x00u, 0x04u, 0x2Cu, 0x30u, 0x34u, 0x40u}) EXPECT_EQ(word(desc + off), 0u) << off;
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x43u);
  const testing::StubCall lb = f.calls_to(kLb).at(0);
  EXPECT_EQ(lb.arg(3), kOwnerRoot);
  EXPECT_EQ(lb.arg(4), kOffset);
  EXPECT_EQ(lb.arg(5), desc + 0x20);
  EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(3), desc);
  // The scale: the ground's factor as a single in the model scale and the
  // root joint's three components, each marked dirty.
  const f32 scale = f32(1.0 / 3.0);
  EXPECT_EQ(get(kItem + 0x38), scale);
  expect_vec(kRoot + 0x2C, scale, scale, scale);
  EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(word(kItem + 0xDF4), kOwner);
  expect_vec(kItem + 0xDFC, -8.5f, 3.25f, 1.0f);
  EXPECT_EQ(half(kItem + 0xE0C), 0x7FFFu);
  // A variant that isn't zero selects the third attribute, 21.25, instead of the first, 13.75.
  EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), 21.25);
  const testing::StubCall damage = f.calls_to(kDamage).at(0);
  EXPECT_EQ(damage.arg(3), kItem + 0x5D4);
  // The stub turns 21.25 into 21.25 * 4 = 85 with the top bit set. Finding that number here proves
  // that the damage is the conversion's result and not a direct cast, which would give 21.
  EXPECT_EQ(damage.arg(4), 0x80000000u | 85u);
  EXPECT_EQ(damage.arg(5), kGObj);
  EXPECT_EQ(half(kItem + 0xE0A), 60u);
  EXPECT_EQ(half(kItem + 0xE08), 0u);
  // The last two calls come from kEnterFirst, after the damage has been set.
  expect_enters(f.calls(), f.calls().size() - 2, 0);
}

TEST_F(MothvaneStates, CreationVariantHalfwordAndNoItem) {
  plant(kCreate, {kLb, kSpawn, kGround, kDirty, kDirty, kDirty, kToUnsigned, kDamage, kEnterFirst});
  plant(kEnterFirst, {kOffFloor, kEnter});
  // The low half is zero in these three values, so whatever the high half holds, the variant is 0
  // and the damage is the plain 13.75.
  for (const u32 r5 : {0x00010000u, 0u, 0xFFFF0000u}) {
    SCOPED_TRACE(r5);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kOffset;
    f.cpu().regs.gpr[5] = r5;
    f.call(kCreate);
    EXPECT_EQ(half(kItem + 0xE0C), 0u);
    EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), 13.75);
  }
  // A spawn that answers 0 ends the creation at once. The firing point is worked out before the
  // spawn, so kLb is still called, but nothing after kSpawn is.
  made = 0;
  // A marker in the owner field shows that the item is left untouched when no item was made.
  f.set_u32(kItem + 0xDF4, 0xA5A5A5A5);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kOffset;
  f.cpu().regs.gpr[5] = 1;
  f.call(kCreate);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kLb, kSpawn}));
  EXPECT_EQ(word(kItem + 0xDF4), 0xA5A5A5A5u);
}

TEST_F(MothvaneStates, CreationAssertsAZeroRootJointOfTheNewItemPerComponent) {
  plant(kCreate, {kLb, kSpawn, kGround, kAssert, kAssert, kAssert, kToUnsigned, kDamage, kEnterFirst});
  plant(kEnterFirst, {kOffFloor, kEnter});
  // An object with a valid item but no root joint: the model scale can still be stored, and the
  // trouble begins with the joint's first scale component.
  constexpr u32 kBare = 0x80B00000;
  f.set_u32(kBare + 0x2C, kItem);
  f.set_u32(kBare + 0x28, 0);
  made = kBare;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kOffset;
  f.cpu().regs.gpr[5] = 0;
  // The assert is a stand-in that returns: the store to the zero joint then
  // stops the run.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kCreate); }), "unmapped write of 4 bytes at 0x0000002C");
  // The write to address 0x2C is the first scale component of joint 0, so the run ends there and
  // only the first of the three planted asserts is reached.
  ASSERT_GE(f.calls_to(kAssert).size(), 1u);
  const testing::StubCall a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x804D56E8u);
  EXPECT_EQ(a.arg(4), 776u);
  EXPECT_EQ(a.arg(5), 0x804D56F0u);
}

TEST_F(MothvaneStates, RestartResetsTheEnemyBlockAndEntersStateZero) {
  plant(kRestart, {kEnemyReset, kTurn, kHitReset, kEnterFirst});
  plant(kEnterFirst, {kOffFloor, kEnter});
  // The facing, an uncommon value so that it can be recognized as the float argument of kTurn.
  f.set_f32(kItem + 0x2C, -0.75f);
  // With the bits set beforehand, the results show which ones the restart clears: 0x10 in the byte
  // at 0xDCC (0xFF to 0xEF), 0x04 at 0xDCA (0xFF to 0xFB) and none at 0xDC8.
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.set_u8(kItem + 0xDCA, 0xFF);
  f.set_u8(kItem + 0xDC8, 0xFF);
  f.set_u32(kItem + 0xD5C, 0x12345678);
  f.set_u16(kItem + 0xE08, 0x8001);
  const u32 result_before = 0x77;
  f.cpu().regs.gpr[3] = result_before;
  run(kRestart);
  // The two resets and the turn must come before the state entry, whose pair of calls closes the
  // list.
  ASSERT_EQ(targets(), (std::vector<u32>{kEnemyReset, kTurn, kHitReset, kOffFloor, kEnter}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].farg(1), -0.75);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  expect_enters(f.calls(), 3, 0);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDC8), 0xFFu);
  EXPECT_EQ(word(kItem + 0xD5C), 0u);
  EXPECT_EQ(half(kItem + 0xE0A), 60u);
  EXPECT_EQ(half(kItem + 0xE08), 0u);
}

TEST_F(MothvaneStates, AnimationHoldsOrDrivesTheShotAndCountsItsFrames) {
  const std::vector<u32> sites = {kRunning, kLb, kToUnsigned, kDamage};
  plant(kAnim, {kRunning, kLb, kToUnsigned, kDamage});
  struct Case {
    u32 still;
    u16 variant, frames;
    f32 facing;
    u32 result;
  };
  // Running is tested as a whole word, so 0x100 holds the shot just as 1 does. The counter is
  // unsigned: 0x8000 becomes 0x7FFF, and 0 stays 0 instead of wrapping to 0xFFFF. The answer 1
  // comes when the counter was already 0 on entry, not on the call that brings it there.
  for (const Case& k : {Case{1, 0, 60, -1.0f, 0}, Case{0x100, 0x8000, 1, -1.0f, 0}, Case{0, 0, 0, -1.0f, 1},
                        Case{0, 0x8000, 0x8000, 1.0f, 0}, Case{0, 1, 2, -0.0f, 0}, Case{0, 0, 0xFFFF, kNaN, 0}}) {
    SCOPED_TRACE(::testing::Message() << "running " << k.still << " variant " << k.variant << " frames " << k.frames);
    running = k.still;
    f.set_u16(kItem + 0xE0C, k.variant);
    // The halfword after the variant is filled with ones. A read of a full word at 0xE0C would
    // then take variant 0 for one that isn't zero.
    f.set_u16(kItem + 0xE0E, 0xFFFF);
    f.set_u16(kItem + 0xE0A, k.frames);
    f.set_f32(kItem + 0x2C, k.facing);
    set_vec(kItem + 0xDFC, 1.5f, -2.5f, 0.25f);
    // Known values in the velocity and the position show which of the two each branch writes:
    // holding changes only the position, driving leaves the position alone.
    set_vec(kItem + 0x40, 9.0f, 8.0f, 7.0f);
    set_vec(kItem + 0x4C, 6.0f, 5.0f, 4.0f);
    EXPECT_EQ(run(kAnim), k.result);
    EXPECT_EQ(half(kItem + 0xE0A), k.frames == 0 ? 0 : u16(k.frames - 1));
    if (k.still != 0) {
      ASSERT_EQ(targets(), (std::vector<u32>{kRunning, kLb}));
      const testing::StubCall lb = f.calls()[1];
      EXPECT_EQ(lb.arg(3), kOwnerRoot);
      // The offset reaches kLb through a copy on the stack, while the result goes straight into
      // the item's position.
      EXPECT_EQ(lb.arg(4), testing::kStackTop - 56 + 0x1C);
      EXPECT_EQ(lb.arg(5), kItem + 0x4C);
      expect_vec(kItem + 0x4C, 100.0f + 1.5f, 20.0f - 2.5f, -5.0f + 0.25f);
      expect_vec(kItem + 0x40, 9.0f, 8.0f, 7.0f);
      continue;
    }
    ASSERT_EQ(targets(), (std::vector<u32>{kRunning, kToUnsigned, kDamage}));
    const f32 speed = k.variant != 0 ? 4.75f : 2.5f;
    // The speed is multiplied by the facing as it is: variant 1 with facing -0.0 gives 4.75 * -0.0
    // = -0.0, and a NaN facing gives a NaN velocity. Only the bits tell the first from 0.0.
    EXPECT_EQ(word(kItem + 0x40), bits(speed * k.facing));
    expect_vec(kItem + 0x4C, 6.0f, 5.0f, 4.0f);
    EXPECT_EQ(f.calls()[1].farg(1), k.variant != 0 ? 21.25 : 13.75);
    // The return address shows that the plain and the variant damage go through the same call of
    // the conversion.
    EXPECT_EQ(f.calls()[1].lr, site_of(kAnim, sites, kToUnsigned, 0));
    EXPECT_EQ(f.calls()[2].arg(3), kItem + 0x5D4);
    EXPECT_EQ(f.calls()[2].arg(4), 0x80000000u | u32((k.variant != 0 ? 21.25 : 13.75) * 4.0));
    EXPECT_EQ(f.calls()[2].arg(5), kGObj);
  }
}

TEST_F(MothvaneStates, PhysicsTurnsOnlyAfterAReflection) {
  plant(kPhys, {kTurn, kOffFloor, kEnter});
  // Any bit of the halfword counts as pending, so 0x8000 is tried beside 1.
  for (const u16 pending : {u16(0), u16(1), u16(0x8000)})
    for (const f32 facing : {-1.0f, 1.0f, 0.0f}) {
      SCOPED_TRACE(::testing::Message() << "pending " << pending << " facing " << facing);
      f.set_u16(kItem + 0xE08, pending);
      f.set_u16(kItem + 0xE0A, 7);
      f.set_f32(kItem + 0x2C, facing);
      run(kPhys);
      if (pending == 0) {
        EXPECT_TRUE(f.calls().empty());
        EXPECT_EQ(get(kItem + 0x2C), facing);
        EXPECT_EQ(half(kItem + 0xE0A), 7u);
        continue;
      }
      EXPECT_EQ(word(kItem + 0x2C), bits(-facing));
      ASSERT_EQ(targets(), (std::vector<u32>{kTurn, kOffFloor, kEnter}));
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      // Compared as bits because facing 0.0 turns into -0.0, which an ordinary comparison would
      // treat as equal.
      EXPECT_EQ(std::bit_cast<u64>(f.calls()[0].farg(1)), std::bit_cast<u64>(f64(-facing)));
      // After a reflection the shot enters state 1, while creation and restart enter state 0. The
      // frame counter starts again at 60 and the pending mark is cleared, so the next physics step
      // doesn't turn it back.
      expect_enters(f.calls(), 1, 1);
      EXPECT_EQ(half(kItem + 0xE0A), 60u);
      EXPECT_EQ(half(kItem + 0xE08), 0u);
    }
}

TEST_F(MothvaneStates, ReflectionMovesTheFiringPointToTheFighter) {
  plant(kReflected, {kGetPos, kLb, kLb, kDirty});
  // The distance from the firing point to the fighter is subtracted from the offset without its
  // sign. A fighter at 80 is 11.5 away and gives -8.5 - 11.5 = -20, and one at 95 is 3.5 away and
  // gives -12. A NaN position carries through. Any state but 0 leaves the offset and the pending
  // mark as they were.
  struct Case {
    u32 state;
    f32 fighter_x;
    f32 offset_x;  // after the reflection
  };
  // The firing point is at x = 100 - 8.5 = 91.5.
  for (const Case& k :
       {Case{0, 80.0f, -8.5f - (91.5f - 80.0f)}, Case{0, 95.0f, -8.5f - (95.0f - 91.5f)}, Case{0, 91.5f, -8.5f},
        Case{0, kNaN, kNaN}, Case{1, 80.0f, -8.5f}, Case{0x80000000, 80.0f, -8.5f}}) {
    SCOPED_TRACE(::testing::Message() << "state " << k.state << " fighter " << k.fighter_x);
    fighter_x = k.fighter_x;
    f.set_u32(kItem + 0x24, k.state);
    set_vec(kItem + 0xDFC, -8.5f, 3.25f, 1.0f);
    set_vec(kItem + 0x4C, 6.0f, 5.0f, 4.0f);
    // Cleared in each case, so that the values checked below can't be left over from the case
    // before.
    set_vec(kJoint2 + 0x38, 0.0f, 0.0f, 0.0f);
    f.set_u16(kItem + 0xE08, 0);
    f.set_u32(kJoint2 + 0x14, 0);
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(run(kReflected), 0u);
    if (k.state != 0) {
      EXPECT_TRUE(f.calls().empty());
      expect_vec(kItem + 0xDFC, -8.5f, 3.25f, 1.0f);
      EXPECT_EQ(half(kItem + 0xE08), 0u);
      continue;
    }
    const u32 sp = testing::kStackTop - 72;
    ASSERT_EQ(targets(), (std::vector<u32>{kGetPos, kLb, kLb, kDirty}));
    EXPECT_EQ(f.calls()[0].arg(3), kFighter);
    EXPECT_EQ(f.calls()[0].arg(4), sp + 0x2C);
    // The first kLb call puts the old firing point on the stack to measure the distance. The
    // second has the same inputs by address but runs after the offset has changed, and its result
    // becomes the item's position, copied on to the second joint. Swapping the steps would leave
    // the shot at the old point.
    EXPECT_EQ(f.calls()[1].arg(3), kOwnerRoot);
    EXPECT_EQ(f.calls()[1].arg(4), kItem + 0xDFC);
    EXPECT_EQ(f.calls()[1].arg(5), sp + 0x20);
    EXPECT_EQ(f.calls()[2].arg(3), kOwnerRoot);
    EXPECT_EQ(f.calls()[2].arg(4), kItem + 0xDFC);
    EXPECT_EQ(f.calls()[2].arg(5), kItem + 0x4C);
    EXPECT_EQ(f.calls()[3].arg(3), kJoint2);
    EXPECT_EQ(word(kItem + 0xDFC), bits(k.offset_x));
    const f32 x = 100.0f + k.offset_x;
    expect_vec(kItem + 0x4C, x, 23.25f, -4.0f);
    expect_vec(kJoint2 + 0x38, x, 23.25f, -4.0f);
    EXPECT_EQ(half(kItem + 0xE08), 1u);
  }
}

TEST_F(MothvaneStates, ConstantAnswersAndTheDepartingObject) {
  // The register holds the object on entry, so a 0 afterwards is a real answer and not a leftover.
  for (const u32 fn : {kDealt, kClanked, kAbsorbed}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  plant(kGone, {kForget});
  // The departing object is handed on unchanged as the second argument.
  run(kGone, 0x80B12340);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x80B12340u);
}

}  // namespace
}  // namespace item_mothvane_laser_states_test
}  // namespace korv::game::item_mothvane_laser_states_test
