// The freezing block in lockstep against guest code written from its steps,
// in both floating-point modes: the slide with its slope threshold, fused
// slope pull, clamp and facing, the push decay, the collision callbacks with
// their wall turn, tilt, joint checks and state changes, the rest counter's
// signed test, and the creatures' spawn (the descriptor it fills and the
// deceleration handed on as the double it came in), push (the frame count
// converted unsigned), position query and the entry of the pushed state.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_freezing_block();

namespace korv::game::item_freezing_block_lockstep_test {
namespace item_freezing_block_lockstep_test {
namespace {

constexpr u32 kSpawn = 0x8028EB88, kPush = 0x8028EC98, kPosition = 0x8028ECF0, kSpawned = 0x8028ED50,
              kSlide = 0x8028EDBC, kSlideColl = 0x8028EFB0, kFallColl = 0x8028F238, kThrownColl = 0x8028F398,
              kStartPushed = 0x8028F434, kPushPhys = 0x8028F4B4, kPushColl = 0x8028F560, kRestColl = 0x8028F834,
              kStartResting = 0x8028F7C8;
constexpr u32 kSpawnItem = 0x80268B18, kEnterState = 0x80268E5C, kOnFloor = 0x8026B390, kGroundStep = 0x8026D62C,
              kAirContacts = 0x8026DAA8, kAirStep = 0x8026E414, kTimer = 0x80275158, kGrounded = 0x802762B0,
              kNormal = 0x80276408, kSlopeAngle = 0x8027649C, kTellOwner = 0x802E37A4, kDirty = 0x803732E8,
              kAssert = 0x80388220;

constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kJoint = 0x80A40000, kCommon = 0x80A50000, kOwner = 0x80A60000, kOwnerItem = 0x80A61000;
constexpr u32 kPoint = 0x80A70000, kNewGObj = 0x80A80000;
// What the stand-ins answer or do, in guest memory so both sides see it.
constexpr u32 kCreated = 0x80A90000, kLoseFloor = 0x80A90004, kAngle = 0x80A90008, kContactsAnswer = 0x80A9000C,
              kNormalSource = 0x80A90010, kMoreContacts = 0x80A9001C;
constexpr u32 kVelocityConstant = 0x804DCA70;

// Offsets into the item record, not into the object that most functions receive; the object points
// to the record at 0x2C.
constexpr u32 kSpeed = 0xDD4, kNormalX = 0xDD8, kNormalY = 0xDDC, kPushSpeed = 0xDE4, kDecel = 0xDE8,
              kRestFrames = 0xDEC, kBlockOwner = 0xDF0, kContacts = 0x4AC, kAirborne = 0xC0, kFacing = 0x2C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Kept as words because passing a signalling NaN through a floating-point type may quiet it and
// lose the case.
constexpr u32 kSignallingNaN = 0x7F800001, kNegativeNaN = 0xFFC00123, kDenormal = 0x00000005;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 item_of(rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 0x2C); }

template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
}

// The spawn's descriptor lies in its frame, which lockstep does not compare:
// the stand-in logs it whole.
void spawn_item(rt::Cpu& c) {
  testing::logged_stand_in<kSpawnItem, 1, false>(c);
  // The address is saved before r3 is overwritten with the answer. The loop copies 0x48 bytes,
  // that is 18 words.
  const u32 desc = c.regs.gpr[3];
  for (u32 k = 0; k < 0x48; k += 4) rt::write32(c, kLog + 0x800 + k, rt::read32(c, desc + k));
  c.regs.gpr[3] = rt::read32(c, kCreated);
}
void on_floor(rt::Cpu& c) {
  logged<kOnFloor, 1>(c);
  const u32 item = item_of(c);
  // Sets one bit and keeps the rest, so the call leaves a trace in the item that code running
  // after it can see.
  rt::write32(c, item + 0xDC8, rt::read32(c, item + 0xDC8) | 0x400);
}
void grounded(rt::Cpu& c) {
  logged<kGrounded, 1>(c);
  // This callee gets the item record itself in r3, unlike the floor and ground steps, which get
  // the object.
  rt::write32(c, c.regs.gpr[3] + kAirborne, 0);
}
// The ground step may lose the floor, as the real one does.
void ground_step(rt::Cpu& c) {
  logged<kGroundStep, 2>(c);
  if (rt::read32(c, kLoseFloor) != 0) rt::write32(c, item_of(c) + kAirborne, 1);
  // Junk in both result registers: a caller that takes r3 or f1 for a value it had before the call
  // goes wrong visibly.
  c.regs.gpr[3] = 0x5A5A5A5A;
  c.regs.fpr[1] = {-99.0, -99.0};
}
// The normal's copy also adds contacts, so a second read of the word shows.
void copy_normal(rt::Cpu& c) {
  logged<kNormal, 3>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, kNormalSource + k));
  // r4 points into the item: the contacts word is at 0x4AC, so r4 has to be the item plus 0x378
  // for 0x134 to reach it.
  const u32 contacts = c.regs.gpr[4] + 0x134;
  rt::write32(c, contacts, rt::read32(c, contacts) | rt::read32(c, kMoreContacts));
}
void slope_angle(rt::Cpu& c) {
  logged<kSlopeAngle, 1>(c);
  // The angle is stored as a single and widened, then put in both halves of f1 as a
  // single-precision result would be.
  const f64 angle = f64(std::bit_cast<f32>(rt::read32(c, kAngle)));
  c.regs.fpr[1] = {angle, angle};
}
void air_contacts(rt::Cpu& c) {
  logged<kAirContacts, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kContactsAnswer);
}

struct FreezingBlockLockstep : ::testing::Test {
  FreezingBlockLockstep() {
    bench.load(guest_code_item_freezing_block());
    bench.register_unit("vantor/it/kinds/itfreeze");
    bench.register_port(kSpawnItem, spawn_item, rt::return_kind::r3);
    bench.register_port(kEnterState, logged<kEnterState, 3>, rt::return_kind::none);
    bench.register_port(kOnFloor, on_floor, rt::return_kind::none);
    bench.register_port(kGroundStep, ground_step, rt::return_kind::none);
    bench.register_port(kAirContacts, air_contacts, rt::return_kind::r3);
    bench.register_port(kAirStep, logged<kAirStep, 2>, rt::return_kind::none);
    bench.register_port(kTimer, testing::logged_stand_in<kTimer, 1, true>, rt::return_kind::none);
    bench.register_port(kGrounded, grounded, rt::return_kind::none);
    bench.register_port(kNormal, copy_normal, rt::return_kind::none);
    bench.register_port(kSlopeAngle, slope_angle, rt::return_kind::f1);
    bench.register_port(kTellOwner, logged<kTellOwner, 1>, rt::return_kind::none);
    bench.register_port(kDirty, logged<kDirty, 1>, rt::return_kind::none);
    bench.register_port(kAssert, logged<kAssert, 3>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    // The global pointer through which the push finds its frame count, at 0x30 in the common
    // block.
    rt::write32(c, 0x804D6D28, kCommon);
    rt::write32(c, kOwner + 0x2C, kOwnerItem);
    set(kAttrs + 0x04, 0.5f);
    set(kAttrs + 0x08, 2.0f);
    set(kAttrs + 0x0C, 0.7f);
    set(kAttrs + 0x10, 0.3f);
    set(kItem + kFacing, 1.0f);
    set(kItem + kNormalY, 0.9f);
    // Gives 0.25, 4.25 and 8.25, so swapped axes cannot pass unnoticed.
    for (const u32 axis : {0u, 4u, 8u}) set(kNormalSource + axis, 0.25f + f32(axis));
    // These registers belong to the caller under the PowerPC calling convention. Each gets its own
    // value, for example r26 = 0x1A007, so that one lost or swapped by a function can be told
    // apart.
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void set(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  // Zeroes the first word of both logs and gives fpscr and cr fixed values, so that no check
  // depends on the one before it through them. It does not restore the item, joint or attributes.
  // The result is the function's answer, which tests compare with 0 or the item address where one
  // is defined.
  u32 check(u32 fn, const std::string& what, std::initializer_list<u32> args = {kGObj}) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, testing::kStandInLog, 0);
    c.regs.fpscr = 0;
    c.regs.cr = 0x24682468;
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// The attribute blocks: minimum, maximum, slope pull, flat slow-down.
struct Attrs {
  // In the order of the attribute words at 0x04, 0x08, 0x0C and 0x10. The last set has a pull
  // close to the largest single, which drives the slope arithmetic to its extremes.
  f32 min, max, pull, slow;
};
constexpr Attrs kAttrSets[] = {
    {0.5f, 2.0f, 0.7f, 0.3f},
    {0.1f, 0.35f, 1.3f, 0.05f},  // a narrow band: most speeds clamp
    {0.0f, 1e30f, 3.4e38f, 0.0f},
};

TEST_F(FreezingBlockLockstep, SlideTakesTheSlopeClampsAndTurnsTheFacing) {
  struct Case {
    std::string what;
    f32 normal_x, speed, facing;
  };
  std::vector<Case> cases;
  // 0.1f and 0.10000001f are neighbouring singles, given in both signs, so a comparison with the
  // wrong strictness or a threshold one step off shows. With 11 speeds and 2 facings this makes
  // 198 cases, each run with three attribute sets.
  const f32 normals[] = {0.0f, 0.1f, -0.1f, 0.10000001f, -0.10000001f, 0.45f, -0.8f, kNaN, -0.0f};
  const f32 speeds[] = {0.0f, -0.0f, 0.2f, -0.2f, 0.5f, -0.5f, 1.9f, -2.4f, 1e-40f, kNaN, kInf};
  for (const f32 nx : normals)
    for (const f32 s : speeds)
      for (const f32 facing : {1.0f, -1.0f})
        cases.push_back({fmt::format("normal x {} speed {} facing {}", nx, s, facing), nx, s, facing});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    for (const Attrs& a : kAttrSets) {
      set(kAttrs + 0x04, a.min);
      set(kAttrs + 0x08, a.max);
      set(kAttrs + 0x0C, a.pull);
      set(kAttrs + 0x10, a.slow);
      set(kItem + kNormalX, k.normal_x);
      set(kItem + kSpeed, k.speed);
      set(kItem + kFacing, k.facing);
      set(kItem + kNormalY, 0.7071068f);
      // Written for each run because a non-ground word left over would skip the slide and make the
      // comparison empty.
      word(kItem + kAirborne, 0);
      check(kSlide, fmt::format("{} min {}", k.what, a.min));
    }
  });
  // Airborne: nothing at all; any other word slides.
  for (const u32 airborne : {1u, 2u, 0x100u}) {
    // 2 and 0x100 tell a test for exactly 1 apart from a test for non-zero.
    word(kItem + kAirborne, airborne);
    check(kSlide, fmt::format("airborne word {:#x}", airborne));
  }
}

TEST_F(FreezingBlockLockstep, PushBecomesTheVelocityAndDecays) {
  struct Case {
    std::string what;
    // Raw words rather than singles, so that negative zero and the signalling NaN reach guest
    // memory unchanged.
    u32 push, decel, velocity;
  };
  std::vector<Case> cases;
  const u32 pushes[] = {0, 0x80000000, bits(3.0f), bits(-1.25f), bits(kNaN), kSignallingNaN};
  const u32 decels[] = {bits(1.0f), bits(-1.0f), 0, bits(3.0f), bits(kNaN), bits(0.3f)};
  // The old velocity differs from the larger pushes, for example 2 or -3 against a push of 3, so a
  // missing store would show. The three lists give 6 * 6 * 6 = 216 cases.
  const u32 velocities[] = {bits(2.0f), bits(-3.0f), 0, 0x80000000, bits(1.0f), bits(0.1f)};
  for (const u32 p : pushes)
    for (const u32 d : decels)
      for (const u32 v : velocities)
        cases.push_back({fmt::format("push {:#x} decel {:#x} velocity {:#x}", p, d, v), p, d, v});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    word(kItem + kPushSpeed, k.push);
    word(kItem + kDecel, k.decel);
    word(kItem + 0x40, k.velocity);
    check(kPushPhys, k.what);
  });
}

struct Tilt {
  f32 facing, angle;
  u32 joint_flags;
};
// Joint flags appear alone and combined: 0x00820040 joins 0x00800000, 0x00020000 and 0x40. The
// facings include NaN and negative zero, where a sign test and a comparison with zero can part
// ways.
constexpr Tilt kTilts[] = {
    {1.0f, 0.3f, 0x0},          {-1.0f, 0.3f, 0x40},        {kNaN, -0.2f, 0x00800040}, {-0.0f, kNaN, 0x02000000},
    {-1.0f, -0.0f, 0x00020000}, {1.0f, 1e-40f, 0x00820040}, {-1.0f, kInf, 0x0},
};

TEST_F(FreezingBlockLockstep, SlideCollisionKeepsTheNormalTurnsAtWallsAndTilts) {
  struct Case {
    std::string what;
    u32 lose_floor, airborne, contacts, more_contacts;
    f32 speed;
  };
  // The contact words probe the edges of the masks: 0x8000 and 0x10000 are the floor bits, 0xFFF
  // the walls, so 0x800 must count as a wall and 0x1000 must not.
  const Case cases[] = {
      {"floor lost in the step", 1, 0, 0x18000, 0, 1.5f},
      {"on the floor", 0, 0, 0x08000, 0, 1.5f},
      {"the other floor bit", 0, 0, 0x10000, 0, -0.75f},
      {"no floor: the normal's x cleared", 0, 0, 0x0, 0, 0.5f},
      {"a wall on the floor", 0, 0, 0x18001, 0, 1.5f},
      {"the last wall bit", 0, 0, 0x00800, 0, -2.0f},
      {"a wall the normal's copy reports", 0, 0, 0x08000, 0x00040, 0.25f},
      {"the bit above the walls", 0, 0, 0x01000, 0, 1.0f},
      {"an airborne word of 2 counts as ground", 0, 2, 0x18FFF, 0, kNaN},
  };
  for (const Case& k : cases)
    for (const Tilt& t : kTilts) {
      word(kLoseFloor, k.lose_floor);
      word(kItem + kAirborne, k.airborne);
      word(kItem + kContacts, k.contacts);
      word(kMoreContacts, k.more_contacts);
      set(kItem + kSpeed, k.speed);
      set(kItem + kNormalX, 0.6f);
      set(kItem + kNormalY, 0.8f);
      set(kItem + kFacing, t.facing);
      set(kAngle, t.angle);
      word(kJoint + 0x14, t.joint_flags);
      set(kJoint + 0x24, 7.0f);
      // The ground step leaves 0x5A5A5A5A in r3, so an answer of 0 has to be set by the function
      // itself.
      EXPECT_EQ(
          check(kSlideColl, fmt::format("{} facing {} angle {} flags {:#x}", k.what, t.facing, t.angle, t.joint_flags)),
          0u);
    }
}

TEST_F(FreezingBlockLockstep, PushedCollisionTellsTheOwnerRestsOrSlides) {
  // Replaces the resting entry with a logger, so the check shows whether and with what the
  // collision calls it, without running its body.
  bench.register_port(kStartResting, logged<kStartResting, 1>, rt::return_kind::none);
  struct Case {
    std::string what;
    u32 lose_floor, contacts, owner;
  };
  const Case cases[] = {
      {"off the floor with an owner", 1, 0, kOwner},
      {"off the floor alone", 1, 0, 0},
      {"a wall with an owner", 0, 0x00020, kOwner},
      {"a wall alone", 0, 0x18800, 0},
      {"on the floor with an owner: tilted", 0, 0x18000, kOwner},
      {"on the floor alone: slides", 0, 0x18000, 0},
      {"the bit above the walls alone", 0, 0x01000, 0},
  };
  for (const Case& k : cases)
    for (const Tilt& t : kTilts) {
      word(kLoseFloor, k.lose_floor);
      word(kItem + kAirborne, 0);
      word(kItem + kContacts, k.contacts);
      // Rewritten in every pass along with the speed, because a checked function may leave its own
      // values in the item for the next one.
      word(kItem + kBlockOwner, k.owner);
      set(kItem + kSpeed, -1.75f);
      set(kItem + kFacing, t.facing);
      set(kAngle, t.angle);
      word(kJoint + 0x14, t.joint_flags);
      EXPECT_EQ(check(kPushColl, fmt::format("{} facing {} flags {:#x}", k.what, t.facing, t.joint_flags)), 0u);
    }
}

TEST_F(FreezingBlockLockstep, RestCountsDownSignedThenSlides) {
  // 1 is the last count before zero, and 0xFFFFFFFF is -1, which an unsigned test would take for a
  // huge count. 0x80000000 less one wraps to 0x7FFFFFFF, so it matters whether the sign is tested
  // before or after the decrement.
  for (const u32 n : {90u, 2u, 1u, 0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu})
    for (const u32 lose_floor : {0u, 1u}) {
      word(kItem + kRestFrames, n);
      word(kLoseFloor, lose_floor);
      set(kItem + kSpeed, 0.875f);
      EXPECT_EQ(check(kRestColl, fmt::format("counter {:#x} lose floor {}", n, lose_floor)), 0u);
    }
}

TEST_F(FreezingBlockLockstep, FallAndThrownCollisions) {
  // 0xFFF is walls without floor, and 0x6000 is the two bits just below the floor pair, so a mask
  // that is too wide shows.
  for (const u32 airborne : {0u, 1u, 2u})
    for (const u32 contacts : {0u, 0x8000u, 0x10000u, 0xFFFu, 0x6000u}) {
      word(kItem + kAirborne, airborne);
      word(kItem + kContacts, contacts);
      EXPECT_EQ(check(kFallColl, fmt::format("airborne {} contacts {:#x}", airborne, contacts)), 0u);
    }
  // 0x100 has a zero low byte and 0x80000000 is negative as a signed word, which catches an answer
  // cut to a byte or tested for greater than zero.
  for (const u32 answer : {0u, 1u, 0x10u, 0x100u, 0x80000000u, 0xFFFFFFFFu}) {
    word(kContactsAnswer, answer);
    check(kThrownColl, fmt::format("contacts {:#x}", answer));
  }
}

TEST_F(FreezingBlockLockstep, SpawnFillsTheDescriptorAndHandsTheDecelerationOn) {
  bench.register_port(kSpawned, logged<kSpawned, 1>, rt::return_kind::none);
  bench.register_port(kStartPushed, testing::logged_stand_in<kStartPushed, 2, true>, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  // Nothing stores a record pointer at 0x2C of this owner, unlike kOwner, so the spawn has an
  // owner but no position to take from it.
  constexpr u32 kOwnerWithoutRecord = 0x80A62000;
  // The point becomes 3.5, -0.5, -4.5 and the owner's position -20, -16, -12. No value is shared,
  // so the logged descriptor tells which source was used.
  for (const u32 axis : {0u, 4u, 8u}) {
    set(kPoint + axis, 3.5f - f32(axis));
    set(kOwnerItem + 0x4C + axis, -20.0f + f32(axis));
  }
  struct Case {
    std::string what;
    u32 owner, created, constant;
    f64 facing, decel;
  };
  const Case cases[] = {
      {"no owner", 0, kNewGObj, 0, -1.0, -0.375},
      {"an owner's position", kOwner, kNewGObj, 0x80000000, 1.0, 0.1},
      {"an owner without a record", kOwnerWithoutRecord, kNewGObj, kDenormal, 0.1, -0.0},
      {"no item created", kOwner, 0, 0, 1.0, 2.0},
      {"a NaN deceleration", 0, kNewGObj, kSignallingNaN, -1e-45, std::bit_cast<f64>(0xFFF0000000000001ull)},
      {"a deceleration beyond single", kOwner, kNewGObj, bits(1.5f), 1e39, 1e300},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u8 flag_byte : {u8(0x00), u8(0x35), u8(0xFF)}) {
      word(kCreated, k.created);
      word(kVelocityConstant, k.constant);
      // Seeds a byte 96 into the spawn's 120-byte frame before the call. With clear, mixed and
      // full patterns, a port that overwrites bits the guest code keeps, or keeps bits it changes,
      // gives a different descriptor.
      rt::write8(c, testing::kStackTop - 120 + 96, flag_byte);
      c.regs.fpr[1] = {k.facing, k.facing};
      c.regs.fpr[2] = {k.decel, k.decel};
      // f31 is preserved across calls by convention, so a known value there exposes a function
      // that uses it without restoring it.
      c.regs.fpr[31] = {0.625, 0.625};
      check(kSpawn, fmt::format("{} flag byte {:#x}", k.what, flag_byte), {k.owner, kPoint});
    }
  });
}

TEST_F(FreezingBlockLockstep, PushConvertsTheFrameCountUnsigned) {
  struct Case {
    std::string what;
    u32 frames;
    f64 push;
  };
  std::vector<Case> cases;
  // Counts above 0x7FFFFFFF would turn negative in a signed conversion. Others do not fit a
  // single's 24 bits: 0x01000001 is 16777217 and rounds to 16777216, 0x01000003 rounds up to
  // 16777220, and 0x80000080 lies halfway between two singles and goes to the even one,
  // 0x80000000.
  const std::pair<u32, f64> values[] = {{0, 1.5},           {1, 0.1},          {0x01000001, -2.0}, {0x01000003, 1e-40},
                                        {0x7FFFFFFF, 1e39}, {0x80000001, 0.0}, {0xFFFFFFFF, -0.0}, {0x00FFFFFF, 3.0},
                                        {0x80000080, -7.25}};
  for (const auto& [frames, push] : values)
    cases.push_back({fmt::format("frames {:#x} push {}", frames, push), frames, push});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    word(kCommon + 0x30, k.frames);
    bench.cpu().regs.fpr[1] = {k.push, k.push};
    check(kPush, k.what);
  });
}

TEST_F(FreezingBlockLockstep, PositionQueryCopiesTheSinglesAndAnswersTheRecord) {
  // Bit patterns that a float conversion could change: denormals of both signs, NaNs and the
  // smallest normal number. The copy has to bring them through exactly as the guest code does.
  const u32 values[][3] = {
      {bits(1.5f), bits(-2.0f), 0x80000000},
      {kDenormal, 0x807FFFFF, kSignallingNaN},
      {kNegativeNaN, bits(kInf), 0x00800000},
  };
  struct Case {
    std::string what;
    const u32* position;
  };
  const Case cases[] = {{"ordinary", values[0]},
                        {"denormals and a signalling NaN", values[1]},
                        {"a negative NaN, infinity, the least normal", values[2]}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 axis = 0; axis < 3; ++axis) word(kItem + 0x4C + 4 * axis, k.position[axis]);
    EXPECT_EQ(check(kPosition, k.what, {kGObj, kPoint}), kItem);
  });
}

TEST_F(FreezingBlockLockstep, SpawnedFacesTheCentreAndFalls) {
  struct Case {
    std::string what;
    u32 x;
  };
  std::vector<Case> cases;
  // Both zeros and the smallest denormal on each side of them test the facing's comparison with
  // the centre; NaNs test which way an unordered comparison falls.
  for (const u32 x : {0u, 0x80000000u, 1u, 0x80000001u, bits(-3.0f), bits(5.0f), bits(kNaN), kNegativeNaN, bits(kInf)})
    cases.push_back({fmt::format("x {:#x}", x), x});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    word(kItem + 0x4C, k.x);
    // Fills the fields with a marker, so a field the entry should initialise but does not, or
    // should leave alone but writes, differs between the two sides.
    for (const u32 field : {0xD5Cu, kSpeed, kNormalX, kNormalY, 0xDE0u, kBlockOwner}) word(kItem + field, 0xA5A5A5A5);
    check(kSpawned, k.what);
  });
}

TEST_F(FreezingBlockLockstep, StartPushedStoresTheDecelerationsMagnitude) {
  struct Case {
    std::string what;
    f64 decel;
    u32 owner;
  };
  // 0.1 as a double has more digits than a single holds, -1e-40 is denormal as a single and -1e39
  // exceeds its range, so both the sign removal and the narrowing are exercised.
  const Case cases[] = {
      {"negative", -0.375, kOwner},
      {"negative zero", -0.0, 0},
      {"a negative NaN", std::bit_cast<f64>(0xFFF8000000000123ull), kOwner},
      {"a double between singles", 0.1, kOwner},
      {"below the singles' normal range", -1e-40, 0},
      {"beyond the singles' range", -1e39, kOwner},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    bench.cpu().regs.fpr[1] = {k.decel, k.decel};
    word(kItem + kAirborne, 1);
    check(kStartPushed, k.what, {kGObj, k.owner});
  });
}

}  // namespace
}  // namespace item_freezing_block_lockstep_test
}  // namespace korv::game::item_freezing_block_lockstep_test
