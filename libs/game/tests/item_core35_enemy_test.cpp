// The enemy item unit: the walking velocity and the attack-attribute value
// in lockstep against guest code written from their steps, in both
// floating-point modes; and on the port fixture the floor and ceiling forms
// of the surface alignment, the constant answer, the generator hand-offs,
// the motion test that asks twice, spawning and set-up, the launch velocity,
// the rotation by three angles and the launch toward the camera, and the
// bounces, voices, release and defeat of an enemy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/tests/item_core35.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

// Checks the routines of an enemy item by calling them at their guest addresses and comparing
// registers, memory and the order of recorded calls. Rig links an item to the object, and three
// rigs built on it add the stubs for spawning, launching and bouncing. A routine of the unit that
// a rig leaves unstubbed runs for real inside its caller, so its own callees appear in the
// recorded order. The last part drops the stubs and runs two routines in lockstep with the guest
// code returned by the function declared here, once for each floating-point mode.
const korv::testing::GuestCode& guest_code_item_core35_enemy();

namespace korv::game::item_core35::enemy {
namespace {

using item_smoke::plant;

constexpr char kUnit[] = "vantor/it/ityelk";
constexpr u32 kAlignFloor = 0x8027C0A8, kAlignCeiling = 0x8027C0CC, kAlign = 0x8027BBF4, kZero = 0x8027C794;
constexpr u32 kDestroyed = 0x8027C8B0, kDefeated = 0x8027CE44, kFreeEntry = 0x801CAC14, kCreditAndFree = 0x801CACB8;
constexpr u32 kMotionTest = 0x8027CA7C, kMotionId = 0x80086C0C;

// Base of the spawn, launch and bounce rigs. A derived constructor runs after this one, so it can
// rely on the unit being registered and the item linked to kGObj.
struct Rig {
  testing::PortFixture f;
  Rig() {
    f.register_unit(kUnit);
    link_item(f);
    for (const u32 a : {kAlign, kFreeEntry, kCreditAndFree}) f.stub(a);
  }
  rt::Cpu& cpu() { return f.cpu(); }
};

TEST(EnemyUnit, TheFloorAndCeilingAlignments) {
  for (const u32 fn : {kAlignFloor, kAlignCeiling}) {
    SCOPED_TRACE(fn);
    Rig r;
    plant(r.f, fn, {kAlign});
    rt::Cpu& c = r.cpu();
    c.regs.gpr[3] = kGObj;
    // Junk in r4 on entry: the 0 for the floor and the 1 for the ceiling must be set by the
    // wrapper itself.
    c.regs.gpr[4] = 0x77;
    c.regs.fpr[1].ps0 = 0.1;  // no single: f1 passes as it is, f2 is rounded
    c.regs.fpr[2].ps0 = -0.3;
    r.f.call(fn);
    const auto align = r.f.calls_to(kAlign);
    ASSERT_EQ(align.size(), 1u);
    EXPECT_EQ(align[0].arg(3), kGObj);
    EXPECT_EQ(align[0].arg(4), fn == kAlignFloor ? 0u : 1u);
    EXPECT_EQ(align[0].farg(1), 0.1);
    EXPECT_EQ(align[0].farg(2), f64(-0.3f));
    EXPECT_EQ(align[0].lr, site(fn, 0));
  }
}

TEST(EnemyUnit, TheConstantAnswerAndTheGeneratorHandOffs) {
  Rig r;
  // Starts r3 at a value other than zero, because a routine that left it alone would otherwise
  // seem to answer 0.
  r.cpu().regs.gpr[3] = 0x1234;
  r.f.call(kZero);
  EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(r.f.calls().empty());
  struct Case {
    u32 fn, callee;
  };
  for (const Case& k : {Case{kDestroyed, kFreeEntry}, Case{kDefeated, kCreditAndFree}}) {
    Rig g;
    plant(g.f, k.fn, {k.callee});
    g.cpu().regs.gpr[3] = kGObj;
    g.f.call(k.fn);
    ASSERT_EQ(g.f.calls().size(), 1u);
    EXPECT_EQ(g.f.calls()[0].target, k.callee);
    EXPECT_EQ(g.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(g.f.calls()[0].lr, site(k.fn, 0));
  }
}

TEST(EnemyUnit, TheMotionTestAsksTwice) {
  struct Case {
    i32 first, second;
    u32 result;
  };
  // The answer is 1 if the first reply is 334 or the second is 333. The swapped pair 333, 334
  // gives 0, so each reply is held against its own number and the two tests can't be merged.
  const Case cases[] = {{334, 0, 1}, {0, 333, 1}, {333, 334, 0}, {334, 333, 1}, {-1, -1, 0}, {0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.first << " " << k.second);
    Rig r;
    std::deque<i32> answers{k.first, k.second};
    r.f.stub(kMotionId, [&answers](rt::Cpu& c) {
      c.regs.gpr[3] = u32(answers.front());
      answers.pop_front();
    });
    plant(r.f, kMotionTest, {kMotionId, kMotionId});
    constexpr u32 kFighterG = 0x80A80000;
    r.cpu().regs.gpr[3] = kFighterG;
    r.f.call(kMotionTest);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    const auto asked = r.f.calls_to(kMotionId);
    // Two questions are expected even when the first reply already settles the answer, as in 334,
    // 0. Short-circuit evaluation would change the recorded calls.
    ASSERT_EQ(asked.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(asked[i].arg(3), kFighterG);
      EXPECT_EQ(asked[i].lr, site(kMotionTest, i));
    }
  }
}

// Spawning and set-up.

constexpr u32 kSpawn = 0x8027B5B0, kReset = 0x8027B730, kUpright = 0x8027C56C, kLattik = 0x8027CE64;
constexpr u32 kFacingFor = 0x8026B684, kSpawnDrop = 0x80268B18, kSpawnPlace = 0x80268B5C, kJointPos = 0x8000B1CC;
constexpr u32 kReportFn = 0x803456A8, kAssertFn = 0x80388220, kDirtyFn = 0x803732E8;

// The descriptor as the spawn saw it.
struct SpawnRig : Rig {
  std::vector<u32> desc;  // words of the descriptor
  u32 desc_at = 0;
  // What the spawn stubs return: the object by default, or 0 for a spawn that fails.
  u32 result = kGObj;
  SpawnRig() {
    // The value has no exact single, so the descriptor holds the bits of -1.0f only if the routine
    // rounds the facing before storing it.
    f.stub(kFacingFor, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0000000001; });
    f.stub(kJointPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, 0x45000000 + i);
    });
    f.stub(kReportFn, [](rt::Cpu& c) { vozaz(fmt::format("report {:#x}", c.regs.gpr[3])); });
    for (const u32 a : {kSpawnDrop, kSpawnPlace}) {
      f.stub(a, [this](rt::Cpu& c) {
        desc_at = c.regs.gpr[3];
        // The descriptor lies in the frame of the routine under test, so its 18 words are copied
        // while the spawn call is running.
        desc.clear();
        for (u32 o = 0; o < 0x48; o += 4) desc.push_back(rt::read32(c, desc_at + o));
        c.regs.gpr[3] = result;
      });
    }
  }
};

TEST(EnemySpawn, TheDescriptorAndThePresets) {
  constexpr u32 kPos = 0x80A96000, kVel = 0x80A96100, kStageJoint = 0x80A97000;
  struct Case {
    u32 pos, joint, vel, variant, result;
  };
  // The second case gives both a position and a joint, and the position wins: the joint is stored
  // but not asked where it is. The third has the joint alone, and the last a spawn that returns 0.
  const Case cases[] = {{kPos, 0, kVel, 1, kGObj},           {kPos, kStageJoint, 0, 0, kGObj},
                        {0, kStageJoint, kVel, 2, kGObj},    {kPos, 0, 0, 1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.pos << " " << k.joint << " " << k.vel << " " << k.variant);
    SpawnRig r;
    r.result = k.result;
    for (u32 i = 0; i < 3; ++i) {
      r.f.set_u32(kPos + 4 * i, 0x44000000 + i);
      r.f.set_u32(kVel + 4 * i, 0x46000000 + i);
    }
    // A successful spawn turns 0xC7 into 0x9F: bit 0x40 is cleared, 0x18 is set and the other bits
    // stay. A plain store of a constant could not be told apart without the mixed start value.
    r.f.set_u8(kItem + 0x3AC, 0xC7);
    for (const u32 o : {0xDD4u, 0xDD8u, 0xDF0u}) r.f.set_u32(kItem + o, 0x77777777);
    rt::Cpu& c = r.cpu();
    const u32 sp = c.regs.gpr[1];
    // 0x2A with bit 0x80 added is the 0xAA expected below. The routine changes one bit of a byte
    // it has not initialised, so the rest of that byte comes from whatever the stack held.
    r.f.set_u8(sp - 136 + 0x2C + 0x44, 0x2A);  // the stack byte the flag goes into
    c.regs.gpr[3] = 0xB2;
    c.regs.gpr[4] = k.pos;
    c.regs.gpr[5] = k.joint;
    c.regs.gpr[6] = k.vel;
    c.regs.gpr[7] = k.variant;
    r.f.call(kSpawn);
    EXPECT_EQ(c.regs.gpr[3], k.result);
    // Variant 1 goes through the drop spawn; 0 and 2 both go through the place spawn.
    const u32 used = k.variant == 1 ? kSpawnDrop : kSpawnPlace;
    ASSERT_EQ(r.f.calls_to(used).size(), 1u);
    EXPECT_TRUE(r.f.calls_to(used == kSpawnDrop ? kSpawnPlace : kSpawnDrop).empty());
    EXPECT_EQ(r.desc_at, sp - 136 + 0x2C);
    const std::vector<u32>& d = r.desc;
    EXPECT_EQ(d[0], 0u);
    EXPECT_EQ(d[1], 0u);
    EXPECT_EQ(d[2], 0xB2u);
    const u32 pos_base = k.pos ? 0x44000000 : 0x45000000;
    for (u32 i = 0; i < 3; ++i) {
      // Index times four is the byte offset, so word 5 is +0x14. The position is stored twice, at
      // +0x14 and +0x20, and the velocity follows it, as zeros when no pointer was given.
      EXPECT_EQ(d[5 + i], pos_base + i) << i;        // +0x14
      EXPECT_EQ(d[8 + i], pos_base + i) << i;        // +0x20
      EXPECT_EQ(d[11 + i], k.vel ? 0x46000000 + i : 0u) << i;  // +0x2C
    }
    EXPECT_EQ(d[14], bits(-1.0f));  // +0x38, rounded to single
    EXPECT_EQ(d[15] >> 16, 0u);     // +0x3C
    EXPECT_EQ(d[16], 0u);           // +0x40
    EXPECT_EQ(d[17] >> 24, 0xAAu);  // +0x44: 0x80 set, the other bits as the stack held them
    // The facing is worked out from the position at +0x20 of the descriptor, so that copy has to
    // be filled in before this call.
    EXPECT_EQ(r.f.calls_to(kFacingFor).at(0).arg(3), sp - 136 + 0x2C + 0x20);
    if (!k.pos) {
      const auto joint = r.f.calls_to(kJointPos);
      ASSERT_EQ(joint.size(), 1u);
      EXPECT_EQ(joint[0].arg(3), kStageJoint);
      EXPECT_EQ(joint[0].arg(4), 0u);
      // The joint's position first goes to a temporary at +0x20 of the frame, the 12 bytes just
      // before the descriptor at +0x2C, and is copied from there.
      EXPECT_EQ(joint[0].arg(5), sp - 136 + 0x20);
    } else {
      EXPECT_TRUE(r.f.calls_to(kJointPos).empty());
    }
    if (k.result) {
      EXPECT_EQ(rt::read32(c, kItem + 0xDD4), k.joint);
      EXPECT_EQ(rt::read32(c, kItem + 0xDD8), 0xFFFFFFFFu);
      EXPECT_EQ(rt::read32(c, kItem + 0xDF0), 0u);
      EXPECT_EQ(rt::read8(c, kItem + 0x3AC), 0x9F);
    } else {
      // When the spawn returns 0 there is no item to set up, so the presets must be skipped and
      // the values planted earlier remain.
      EXPECT_EQ(rt::read32(c, kItem + 0xDD4), 0x77777777u);
      EXPECT_EQ(rt::read8(c, kItem + 0x3AC), 0xC7);
    }
  }
}

TEST(EnemySpawn, NeitherPositionNorJointReportsAndStops) {
  SpawnRig r;
  r.cpu().regs.gpr[3] = 0xB2;
  r.cpu().regs.gpr[4] = 0;
  r.cpu().regs.gpr[5] = 0;
  // The report stub ends the run with the address it was given. The two checks after it show that
  // the stop comes before either kind of spawn is tried.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { r.f.call(kSpawn); }), "report 0x803f5428");
  EXPECT_TRUE(r.f.calls_to(kSpawnDrop).empty());
  EXPECT_TRUE(r.f.calls_to(kSpawnPlace).empty());
}

TEST(EnemySpawn, TheResetAndTheUprightJoint) {
  {
    Rig r;
    for (const u32 a : {0x80275228u, 0x80275240u}) r.f.stub(a);
    // Marks every word from 0xDD4 to 0xDF0 so that a field the reset leaves out would keep the
    // pattern.
    for (u32 o = 0xDD4; o < 0xDF4; o += 4) r.f.set_u32(kItem + o, 0x55555555);
    r.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = r.f.call(kReset);
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= kItem && e.addr < kItem + 0x1000) order.push_back(e.addr - kItem);
    // Keeps writes to the item and leaves out those to the stack. The list fixes the order of the
    // eight stores as well as their number: 0xDE4 is written before 0xDDC.
    EXPECT_EQ(order, (std::vector<u32>{0xDD4, 0xDD8, 0xDE4, 0xDDC, 0xDE0, 0xDE8, 0xDEC, 0xDF0}));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDD8), 0xFFFFFFFFu);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0xDE0), 1.0f);
    std::vector<u32> got;
    for (const testing::StubCall& c : r.f.calls()) got.push_back(c.target);
    EXPECT_EQ(got, (std::vector<u32>{0x80275228, 0x80275240}));
  }
  struct Case {
    f64 factor;
    u32 flags;
    u32 dirty;
  };
  // Three dirty calls go with three rotation stores. Bit 0x40 suppresses them unless 0x00800000 is
  // set too, and 0x02000000 suppresses them alone.
  for (const Case& k : {Case{1.0, 0, 3}, Case{0.0, 0x40, 0}, Case{-2.0, 0x00800040, 3}, Case{0.5, 0x02000000, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.factor << " " << k.flags);
    Rig r;
    r.f.stub(kDirtyFn);
    r.f.stub(kAssertFn, assertion);
    r.f.set_u32(kRootJoint + 0x14, k.flags);
    for (const u32 o : {0x1Cu, 0x20u, 0x24u}) r.f.set_f32(kRootJoint + o, 9.0f);
    for (const u32 o : {0xDD4u, 0xDD8u, 0xDECu, 0xDF0u}) r.f.set_u32(kItem + o, 0x66666666);
    r.cpu().regs.gpr[3] = kGObj;
    r.cpu().regs.fpr[1].ps0 = k.factor;
    r.f.call(kUpright);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(rt::read32(c, kRootJoint + 0x1C), 0u);
    // The product with the factor is formed in double and rounded once to single. Rounding the
    // constant first could give different bits.
    EXPECT_EQ(rt::read32(c, kRootJoint + 0x20), bits(f32(1.5707963267948966 * k.factor)));
    EXPECT_EQ(rt::read32(c, kRootJoint + 0x24), 0u);
    EXPECT_EQ(r.f.calls_to(kDirtyFn).size(), k.dirty);
    EXPECT_EQ(single_at(c, kItem + 0xDE0), 1.0f);
    EXPECT_EQ(rt::read32(c, kItem + 0xDE8), 0u);
    // These four fields are written by the full reset but must survive here, so the two routines
    // can't share one body.
    for (const u32 o : {0xDD4u, 0xDD8u, 0xDECu, 0xDF0u}) EXPECT_EQ(rt::read32(c, kItem + o), 0x66666666u);
  }
  struct Stop {
    u32 joint, flags;
    std::string text;
  };
  // Two checks guard the root joint: a null joint stops at the first, and a joint with flag
  // 0x00020000 passes it and stops at the second. Both happen before any rotation is stored.
  for (const Stop& k : {Stop{0, 0, "assert 0x804d51e0 639 0x804d51e8"},
                        Stop{kRootJoint, 0x00020000, "assert 0x804d51e0 640 0x803f5440"}}) {
    Rig r;
    r.f.stub(kAssertFn, assertion);
    r.f.set_u32(kGObj + 0x28, k.joint);
    r.f.set_u32(kRootJoint + 0x14, k.flags);
    r.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { r.f.call(kUpright); }), k.text);
  }
}

TEST(EnemySpawn, TheColoursOfALattikItem) {
  constexpr u32 kColor = 0x8008770C, kOutline = 0x80087744, kSubColor = 0x800870BC, kTint = 0x80278574;
  constexpr u32 kOwnerScale = 0x80274594, kFighterG = 0x80A98000, kOwnerG = 0x80A99000;
  // 0x101 shows that the low byte of the reply alone is stored, as 0x01.
  for (const u32 sub : {0x101u, 0u}) {
    Rig r;
    r.f.stub(kColor, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x11223344); });
    r.f.stub(kOutline);
    r.f.stub(kSubColor, [sub](rt::Cpu& c) { c.regs.gpr[3] = sub; });
    std::vector<u32> tint_colour;
    // The tint gets a pointer to the colour and not the colour itself, so the stub reads it at
    // once, before the frame that holds it can change.
    r.f.stub(kTint, [&tint_colour](rt::Cpu& c) { tint_colour.push_back(rt::read32(c, c.regs.gpr[4])); });
    r.f.stub(kOwnerScale);
    r.f.set_u32(kItem + 0x518, kOwnerG);
    r.f.set_u8(kItem + 0xDCF, 0x01);
    r.cpu().regs.gpr[3] = kGObj;
    r.cpu().regs.gpr[4] = kFighterG;
    r.cpu().regs.gpr[5] = 0xCAFE;
    r.f.call(kLattik);
    rt::Cpu& c = r.cpu();
    std::vector<u32> got;
    for (const testing::StubCall& s : r.f.calls()) got.push_back(s.target);
    // The colour must be fetched before the tint that uses it. The whole list is compared, so a
    // surplus call would fail as well.
    EXPECT_EQ(got, (std::vector<u32>{kColor, kTint, kOutline, kSubColor, kOwnerScale}));
    // Bit 0x10 is added to the 0x01 planted before, which shows that the flag is merged into the
    // byte and does not replace it.
    EXPECT_EQ(rt::read8(c, kItem + 0xDCF), 0x11);
    EXPECT_EQ(r.f.calls_to(kColor).at(0).arg(3), kFighterG);
    EXPECT_EQ(r.f.calls_to(kColor).at(0).arg(4), r.f.calls_to(kColor).at(0).sp + 0x18);
    EXPECT_EQ(tint_colour, std::vector<u32>{0x11223344});
    EXPECT_EQ(r.f.calls_to(kTint).at(0).arg(3), kGObj);
    EXPECT_EQ(r.f.calls_to(kOutline).at(0).arg(4), kItem + 0xBC8);
    // This question goes to the owner stored in the item and not to the fighter passed in r4. The
    // two have different addresses here so that a mix-up is seen.
    EXPECT_EQ(r.f.calls_to(kSubColor).at(0).arg(3), kOwnerG);
    EXPECT_EQ(r.f.calls_to(kSubColor).at(0).arg(4), kItem + 0xBC4);
    EXPECT_EQ(rt::read8(c, kItem + 0x5C8), u8(sub));
    EXPECT_EQ(r.f.calls_to(kOwnerScale).at(0).arg(3), kGObj);
    EXPECT_EQ(rt::read32(c, kItem + 0xDD4), 0xCAFEu);
  }
}

// Launch velocity and rotation.

constexpr u32 kLaunch = 0x8027B964, kFromHit = 0x8027B798, kRotate = 0x8027BB1C, kMirrorOff = 0x8027781C;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kNormalize = 0x8000D2EC, kLaunchData = 0x80A94000;

// Used both by the stub and by the expected values, so the bit comparisons test the arithmetic
// around the cosine and not the accuracy of the host's library.
f32 host_cos(f32 a) { return f32(std::cos(a)); }
f32 host_sin(f32 a) { return f32(std::sin(a)); }

// The vector normalised in single precision, as the stand-in does it.
std::array<f32, 3> normalised(f32 x, f32 y, f32 z) {
  // Stub and expectation share this function for the same reason. A zero vector divides by zero
  // here, so the cases keep at least one component other than zero at the time of normalising.
  const f32 len = std::sqrt(x * x + y * y + z * z);
  return {x / len, y / len, z / len};
}

struct LaunchRig : Rig {
  LaunchRig() {
    f.set_u32(0x804D6D40, kLaunchData);
    // The speed, read through the pointer set on the line above. A launch of (3, 4, 0) has length
    // 5 and ends as (1.5, 2, 0).
    f.set_f32(kLaunchData + 0x04, 2.5f);
    f.stub(kNormalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      const auto n = normalised(single_at(c, v), single_at(c, v + 4), single_at(c, v + 8));
      for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, bits(n[i]));
    });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = host_cos(f32(c.regs.fpr[1].ps0)); });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = host_sin(f32(c.regs.fpr[1].ps0)); });
  }
};

TEST(EnemyVelocity, TheLaunchHasTheFixedSpeed) {
  struct Case {
    u32 mode;
    f32 v[3];
    f32 direction;
    f32 want_dir[3];  // before normalising
  };
  // In mode 0 a zero x becomes -0.1 times the direction and a zero y becomes 0.1, while z is left
  // alone; -0.0 counts as zero. Mode 1 keeps its zero x, so the replacement belongs to mode 0.
  const Case cases[] = {
      {0, {3.0f, 4.0f, 0.0f}, 1.0f, {3.0f, 4.0f, 0.0f}},
      {0, {0.0f, 0.0f, 7.0f}, 1.0f, {-0.1f, 0.1f, 7.0f}},
      {0, {-0.0f, 0.0f, 0.0f}, -1.0f, {0.1f, 0.1f, 0.0f}},
      {0, {2.0f, 0.0f, 0.0f}, 1.0f, {2.0f, 0.1f, 0.0f}},
      {1, {0.0f, -6.0f, 8.0f}, 1.0f, {0.0f, -6.0f, 8.0f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.mode << " " << k.v[0] << " " << k.v[1] << " " << k.v[2]);
    LaunchRig r;
    const u32 source = k.mode ? kMirrorOff : kFromHit;
    // Stands in for the routine that supplies the velocity. It writes the item's own field, and
    // the launch then takes its vector from there.
    r.f.stub(source, [k](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, kItem + 0x40 + 4 * i, bits(k.v[i]));
    });
    r.f.set_f32(kItem + 0xCCC, k.direction);
    r.cpu().regs.gpr[3] = kGObj;
    r.cpu().regs.gpr[4] = k.mode;
    r.f.call(kLaunch);
    const auto from = r.f.calls_to(source);
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ(from[0].arg(3), kGObj);
    if (!k.mode) {
      EXPECT_EQ(from[0].arg(4), kItem + 0x40);
    }
    const auto norm = r.f.calls_to(kNormalize);
    ASSERT_EQ(norm.size(), 1u);
    // Normalising works on a copy in the frame, and the item's velocity is written from the result
    // afterwards.
    EXPECT_EQ(norm[0].arg(3), norm[0].sp + 0x14);
    const auto n = normalised(k.want_dir[0], k.want_dir[1], k.want_dir[2]);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x40 + 4 * i), bits(n[i] * 2.5f)) << i;
  }
}

TEST(EnemyVelocity, TheRotationByThreeAngles) {
  struct Case {
    f32 v[3], a[3];
  };
  const Case cases[] = {{{1.0f, 2.0f, 3.0f}, {0.5f, -0.25f, 1.0f}},
                        {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.5707964f}},
                        {{-3.5f, 0.125f, 9.0f}, {3.0f, 2.0f, -1.0f}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a[0] << " " << k.a[1] << " " << k.a[2]);
    LaunchRig r;
    constexpr u32 kVec = 0x80A95000, kAngles = 0x80A95100;
    for (u32 i = 0; i < 3; ++i) {
      r.f.set_f32(kVec + 4 * i, k.v[i]);
      r.f.set_f32(kAngles + 4 * i, k.a[i]);
    }
    r.cpu().regs.gpr[3] = kVec;
    r.cpu().regs.gpr[4] = kAngles;
    r.f.call(kRotate);
    // The turns are applied in the order x, y, z, each to the result of the one before. Rotations
    // don't commute, so another order gives other numbers; the second case turns (0, 1, 0) about z
    // to roughly (-1, 0, 0).
    f32 x = k.v[0], y = k.v[1], z = k.v[2];
    {
      const f32 c = host_cos(k.a[0]), s = host_sin(k.a[0]);
      // Both new components need the old y and z, hence the temporaries. One product is rounded
      // alone and the other is fused with the sum, and swapping their roles would change the last
      // bits.
      const f32 ny = std::fmaf(y, c, -(z * s)), nz = std::fmaf(y, s, z * c);
      y = ny;
      z = nz;
    }
    {
      const f32 c = host_cos(k.a[1]), s = host_sin(k.a[1]);
      const f32 nx = std::fmaf(x, c, z * s), nz = std::fmaf(z, c, -(x * s));
      x = nx;
      z = nz;
    }
    {
      const f32 c = host_cos(k.a[2]), s = host_sin(k.a[2]);
      const f32 nx = std::fmaf(x, c, -(y * s)), ny = std::fmaf(x, s, y * c);
      x = nx;
      y = ny;
    }
    EXPECT_EQ(rt::read32(r.cpu(), kVec), bits(x));
    EXPECT_EQ(rt::read32(r.cpu(), kVec + 4), bits(y));
    EXPECT_EQ(rt::read32(r.cpu(), kVec + 8), bits(z));
    std::vector<u32> got;
    for (const testing::StubCall& c : r.f.calls()) got.push_back(c.target);
    // A zero angle is not skipped: the second case has two, and still all six calls are expected,
    // cosine before sine for each axis.
    EXPECT_EQ(got, (std::vector<u32>{kCos, kSin, kCos, kSin, kCos, kSin}));
  }
}

TEST(EnemyVelocity, TheLaunchTowardTheCamera) {
  constexpr u32 kTowardCamera = 0x8027BA54, kEye = 0x80030788, kRandf = 0x80380528, kDiff = 0x8000D4F8;
  struct Case {
    f32 q1, q2;
    bool into_velocity;
  };
  // The second case passes the item's velocity field as the output and the others a separate
  // buffer, to show that the result goes where r4 points.
  for (const Case& k : {Case{0.75f, 0.25f, false}, Case{0.0f, 1.0f, true}, Case{0.5f, 0.5f, false}}) {
    SCOPED_TRACE(::testing::Message() << k.q1 << " " << k.q2);
    LaunchRig r;
    std::deque<f32> randoms{k.q1, k.q2};
    r.f.stub(kEye, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(3.0f));
      rt::write32(c, c.regs.gpr[3] + 4, bits(40.0f));
      rt::write32(c, c.regs.gpr[3] + 8, bits(200.0f));
    });
    r.f.stub(kRandf, [&randoms](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = randoms.front();
      randoms.pop_front();
    });
    std::vector<std::array<u32, 3>> aims;
    r.f.stub(kDiff, [&aims](rt::Cpu& c) {
      const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
      // The aim point exists only in the routine's frame, so it is captured here, where it is the
      // first operand of the subtraction.
      aims.push_back({rt::read32(c, a), rt::read32(c, a + 4), rt::read32(c, a + 8)});
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, out + i, bits(single_at(c, a + i) - single_at(c, b + i)));
    });
    plant(r.f, kTowardCamera, {kEye, kRandf, kRandf, kDiff, kNormalize});
    r.f.set_f64(0x804DC7F0, 30.0);
    r.f.set_f64(0x804DC7F8, 0.5);
    r.f.set_f32(0x804DC800, 12.0f);
    r.f.set_f32(0x804DC804, 4.0f);
    r.f.set_f32(kItem + 0x4C, 1.0f);
    r.f.set_f32(kItem + 0x50, 2.0f);
    r.f.set_f32(kItem + 0x54, 0.0f);
    const u32 out = k.into_velocity ? kItem + 0x40 : 0x80A9A000;
    rt::Cpu& c = r.cpu();
    const u32 sp = c.regs.gpr[1];
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = out;
    r.f.call(kTowardCamera);
    // The aim: the eye moved by (30 (q1 - 0.5) in double, 12 q2 fused in single).
    ASSERT_EQ(aims.size(), 1u);
    // For draws of 0.75 and 0.25 the aim is x = 30 * 0.25 + 3 = 10.5 and y = 12 * 0.25 + 40 = 43.
    // The x is fused in double and then rounded, the y is fused in single, so the two can't share
    // a helper.
    const f32 ax = f32(std::fma(30.0, f64(k.q1) - 0.5, 3.0)), ay = std::fmaf(12.0f, k.q2, 40.0f);
    EXPECT_EQ(aims[0][0], bits(ax));
    EXPECT_EQ(aims[0][1], bits(ay));
    EXPECT_EQ(aims[0][2], bits(200.0f));
    // The item stands at (1, 2, 0), as planted above. In the first case the vector normalised is
    // therefore (9.5, 41, 200), which is then scaled to the speed 4.
    const auto n = normalised(ax - 1.0f, ay - 2.0f, 200.0f);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(c, out + 4 * i), bits(n[i] * 4.0f)) << i;
    // The registers left behind count as part of the result: r3 still points at the vector in the
    // frame and f1 holds the speed.
    EXPECT_EQ(c.regs.gpr[3], sp - 56 + 20);
    EXPECT_EQ(c.regs.fpr[1].ps0, 4.0);
    const auto randf = r.f.calls_to(kRandf);
    ASSERT_EQ(randf.size(), 2u);
    // Site 0 belongs to the call for the eye, so the two draws are sites 1 and 2. The first draw
    // moves x and the second y.
    EXPECT_EQ(randf[0].lr, site(kTowardCamera, 1));
    EXPECT_EQ(randf[1].lr, site(kTowardCamera, 2));
    EXPECT_EQ(r.f.calls_to(kEye).at(0).arg(3), sp - 56 + 32);
    EXPECT_EQ(r.f.calls_to(kNormalize).at(0).arg(3), sp - 56 + 20);
  }
}

// Bounces, voices, release and defeat.

constexpr u32 kBounce = 0x8027C79C, kEndFlight = 0x8027C824, kVoice = 0x8027C9D8, kDetach = 0x8027CAD8;
constexpr u32 kOwnerFlight = 0x8027CB3C, kOwnerThrow = 0x8027CBA4, kCredit = 0x8027CE18;
constexpr u32 kCollStep = 0x8026DAA8, kTrophy = 0x8027CC88, kLaunchFn = 0x8027B964, kPlay = 0x8026AE84;
constexpr u32 kRandi = 0x80380580, kSetLastAttacker = 0x8026C220, kFacingOf = 0x800865C0, kCreditDefeat = 0x8004049C;
constexpr u32 kEnemyCommon = 0x80A92000, kOwnerG = 0x80A93000, kCallbackFn = 0x80C00000;

struct BounceRig : Rig {
  // A test must queue one value for each draw it expects, because the stub takes the front without
  // asking whether there is one.
  std::deque<u32> randoms;
  explicit BounceRig(u32 contact = 0) {
    f.set_u32(0x804D6D40, kEnemyCommon);
    f.stub(kCollStep, [contact](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    // The launch and the defeat routine are stubbed here although they belong to the unit, while
    // the voice routine is left to run. A bounce therefore shows the voice's own calls in the list
    // of targets.
    for (const u32 a : {kTrophy, kLaunchFn, kPlay, kDefeated, kSetLastAttacker, kCreditDefeat,
                        0x8027542C, 0x80275444, 0x80274740, 0x80275270, 0x80275414, 0x80275474, 0x802762BC,
                        0x8026B3A8, 0x802754D4})
      f.stub(a);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randoms.front();
      randoms.pop_front();
    });
    f.stub(kFacingOf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0000000001; });
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST(EnemyBounces, EachContactBouncesAndCounts) {
  struct Case {
    u32 contact;
    i32 counter, limit;
    u32 result;
  };
  // The counter is raised first and then compared: with limit 3 a counter of 2 becomes 3 and goes
  // on, and 3 becomes 4 and ends. Limit -1 ends at once, so the comparison is signed. Without
  // contact the answer is 0, even for 2 against limit 0.
  const Case cases[] = {{0x10, 0, 3, 0}, {0, 2, 0, 0},  {0x1, 0, 3, 0}, {0x8, 2, 3, 0},
                        {0x2, 3, 3, 1},  {0x4, 0, 0, 1}, {0xF, 5, -1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.contact << " " << k.counter << " " << k.limit);
    BounceRig r(k.contact);
    r.randoms = {1};
    r.f.set_u32(kEnemyCommon, u32(k.limit));
    r.f.set_u32(kItem + 0xDEC, u32(k.counter));
    r.f.set_u32(kItem + 0xDF0, 0);
    plant(r.f, kBounce, {kCollStep, kVoice, kLaunchFn, kTrophy});
    r.cpu().regs.gpr[3] = kGObj;
    r.f.call(kBounce);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    // Bits 0 to 3 count as contact, so 0x10 does not. 0xF has all four set and still raises the
    // counter by one.
    const bool touched = (k.contact & 0xF) != 0;
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDEC), u32(k.counter + (touched ? 1 : 0)));
    std::vector<u32> want = {kCollStep};
    if (touched) {
      // The random draw and the play call come from the voice routine, so the voice is heard
      // before the launch. The trophy call follows last, and only when the limit is passed.
      want.insert(want.end(), {kRandi, kPlay, kLaunchFn});
      if (k.result) want.push_back(kTrophy);
    }
    EXPECT_EQ(r.targets(), want);
    if (touched) {
      EXPECT_EQ(r.f.calls_to(kLaunchFn).at(0).arg(3), kGObj);
      EXPECT_EQ(r.f.calls_to(kLaunchFn).at(0).arg(4), 1u);
      EXPECT_EQ(r.f.calls_to(kPlay).at(0).arg(3), kItem);
      EXPECT_EQ(r.f.calls_to(kPlay).at(0).arg(4), rt::read32(r.cpu(), kItem + 0xDF0)) << "the voice stored";
      EXPECT_EQ(r.f.calls_to(kPlay).at(0).arg(5), 127u);
      EXPECT_EQ(r.f.calls_to(kPlay).at(0).arg(6), 64u);
    }
  }
}

TEST(EnemyBounces, TheFirstContactEndsTheFlight) {
  struct Case {
    u32 contact, callback, answer, result;
    bool defeated;
  };
  // Without a callback a contact defeats the enemy and answers 1. With one, its reply becomes the
  // answer, and 0 spares the enemy. In the third case the address has bit 2 set, and the call must
  // still reach the aligned address.
  const Case cases[] = {{0, 0, 0, 0, false},      {0x3, 0, 0, 1, true},  {0x3, kCallbackFn | 2, 5, 5, true},
                        {0x3, kCallbackFn, 0, 0, false}, {0x30, kCallbackFn, 5, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.contact << " " << k.callback << " " << k.answer);
    BounceRig r(k.contact);
    r.f.stub(kCallbackFn, [k](rt::Cpu& c) { c.regs.gpr[3] = k.answer; });
    plant(r.f, kEndFlight, {kCollStep, kTrophy, kDefeated, item_smoke::kCallback, kDefeated});
    r.cpu().regs.gpr[3] = kGObj;
    r.cpu().regs.gpr[4] = k.callback;
    r.f.call(kEndFlight);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    const bool touched = (k.contact & 0xF) != 0;
    // The trophy call is made at each contact, also when the callback then prevents the defeat.
    EXPECT_EQ(r.f.calls_to(kTrophy).size(), touched ? 1u : 0u);
    EXPECT_EQ(r.f.calls_to(kCallbackFn).size(), touched && k.callback ? 1u : 0u);
    const auto defeated = r.f.calls_to(kDefeated);
    ASSERT_EQ(defeated.size(), k.defeated ? 1u : 0u);
    if (k.defeated) {
      EXPECT_EQ(defeated[0].arg(3), kGObj);
    }
    if (touched && k.callback) {
      EXPECT_EQ(r.f.calls_to(kCallbackFn)[0].arg(3), kGObj);
    }
  }
}

TEST(EnemyBounces, TheVoiceIsNeverTheSameTwice) {
  struct Case {
    u32 last;
    std::deque<u32> draws;
    u32 played, draws_made;
  };
  // The voice is 305 plus the draw and is drawn again while it equals the last one. After 307 the
  // draws 2, 2, 0 give 307, 307, 305, so three draws are made and 305 is played. A stored 0
  // matches no voice, so the first draw stands.
  const Case cases[] = {{0, {2}, 307, 1}, {307, {2, 2, 0}, 305, 3}, {308, {3, 3, 3, 1}, 306, 4}, {305, {3}, 308, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.last);
    BounceRig r;
    r.randoms = k.draws;
    r.f.set_u32(kItem + 0xDF0, k.last);
    // The voice routine takes the item itself, unlike the other routines tested here, which take
    // the object.
    r.cpu().regs.gpr[3] = kItem;
    // Two sites for the random call, one for the first draw and one for the redraw in the loop,
    // however often that runs.
    plant(r.f, kVoice, {kRandi, kRandi, kPlay});
    r.f.call(kVoice);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDF0), k.played);
    const auto randi = r.f.calls_to(kRandi);
    ASSERT_EQ(randi.size(), k.draws_made);
    for (const testing::StubCall& c : randi) EXPECT_EQ(c.arg(3), 4u);
    const auto play = r.f.calls_to(kPlay);
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].arg(3), kItem);
    EXPECT_EQ(play[0].arg(4), k.played);
    EXPECT_EQ(play[0].arg(5), 127u);
    EXPECT_EQ(play[0].arg(6), 64u);
    // The table of voices lies in the frame.
    const u32 table = play[0].sp + 0xC;
    // Read after the routine has returned, at the frame address noted by the play stub. The four
    // words must really have been stored, so computing 305 + i directly would not pass.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(r.cpu(), table + 4 * i), 305 + i);
  }
}

TEST(EnemyBounces, DetachFromTheOwnerAndFlightsItStarts) {
  {
    BounceRig r;
    r.f.set_f32(kItem + 0x40, 3.0f);
    r.f.set_f32(kItem + 0x44, 4.0f);
    r.f.set_f32(kItem + 0x48, 5.0f);
    r.f.set_u32(kItem + 0x518, kOwnerG);
    r.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = r.f.call(kDetach);
    EXPECT_EQ(r.targets(), (std::vector<u32>{0x8027542C, 0x80275444, 0x80274740, 0x80275270}));
    for (const testing::StubCall& c : r.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x40), 0u);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x44), 0u);
    // The z velocity is kept while x and y are cleared.
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x48), 5.0f);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x518), 0u);
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= kItem && e.addr < kItem + 0x1000) order.push_back(e.addr - kItem);
    // The owner is cleared last, after the four calls and the velocity, and no other field of the
    // item is written.
    EXPECT_EQ(order, (std::vector<u32>{0x44, 0x40, 0x518}));
  }
  for (const bool records : {true, false}) {
    SCOPED_TRACE(records);
    BounceRig r;
    r.f.set_u32(kItem + 0x518, kOwnerG);
    r.cpu().regs.gpr[3] = kGObj;
    r.f.call(records ? kOwnerFlight : kOwnerThrow);
    // The two starts differ in their calls: one records the owner as the last attacker before it
    // asks for the facing, and the other does not and makes a call to 0x802754D4 instead.
    const std::vector<u32> want = records ? std::vector<u32>{kSetLastAttacker, kFacingOf, 0x80275414, 0x80275474,
                                                             0x802762BC, 0x8026B3A8}
                                          : std::vector<u32>{kFacingOf, 0x802762BC, 0x802754D4, 0x8026B3A8};
    EXPECT_EQ(r.targets(), want);
    // The stub answers -1.0000000001, so the exact -1.0f also shows that the facing was rounded to
    // single on its way into the item.
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x2C), -1.0f);
    EXPECT_EQ(r.f.calls_to(kFacingOf).at(0).arg(3), kOwnerG);
    EXPECT_EQ(r.f.calls_to(0x802762BC).at(0).arg(3), kItem);
    if (records) {
      EXPECT_EQ(r.f.calls_to(kSetLastAttacker).at(0).arg(3), kGObj);
      EXPECT_EQ(r.f.calls_to(kSetLastAttacker).at(0).arg(4), kOwnerG);
    }
  }
}

TEST(EnemyBounces, TheDefeatIsCredited) {
  BounceRig r;
  r.f.set_u32(kItem + 0xCB0, 3);
  r.f.set_u32(kItem + 0x10, 0xA7);
  plant(r.f, kCredit, {kCreditDefeat});
  r.cpu().regs.gpr[3] = kGObj;
  r.f.call(kCredit);
  const auto credit = r.f.calls_to(kCreditDefeat);
  ASSERT_EQ(credit.size(), 1u);
  // Both arguments come from the item, +0xCB0 and +0x10, not from the registers on entry.
  EXPECT_EQ(credit[0].arg(3), 3u);
  EXPECT_EQ(credit[0].arg(4), 0xA7u);
  EXPECT_EQ(credit[0].lr, site(kCredit, 0));
}

// In lockstep.

constexpr u32 kWalk = 0x8027C8D0, kAttributeValue = 0x8027CBFC, kEnemyData = 0x80A90000;
constexpr u32 kVelocity = 0x80A91000, kNormal = 0x80A91100;
const f32 kInf = std::numeric_limits<f32>::infinity();

// Runs the port and the guest code on the same state and lets the bench compare them, so the cases
// below list inputs without expected results. The mode is set before anything is loaded, since it
// is global and applies to both sides.
struct EnemyLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  EnemyLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_core35_enemy());
    bench.register_unit(kUnit);
    rt::Cpu& c = bench.cpu();
    // The bench has memory of its own and not the fixture's link, so the pointer from the object
    // to its item is written by hand.
    rt::write32(c, kGObj + 0x2C, kItem);
    constexpr u32 r2 = 0x804DF9E0;
    // The routines read their constants relative to r2, so each has to be at its exact distance
    // from it: this 0.0f is at 0x804D7AE0.
    rt::write32(c, r2 - 0x7F00, bits(0.0f));
    rt::write32(c, r2 - 0x7EFC, bits(1.0f));
    rt::write32(c, r2 - 0x7EF8, bits(-1.0f));
    rt::write32(c, r2 - 0x7EF4, 0x31E9E6AE);
    rt::write64(c, r2 - 0x7EF0, std::bit_cast<u64>(0.5));
    rt::write64(c, r2 - 0x7EE8, std::bit_cast<u64>(3.0));
    rt::write64(c, r2 - 0x7EE0, 0x4330000080000000ull);
    rt::write32(c, 0x804D6D40, kEnemyData);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(EnemyLockstep, TheWalkingVelocityAlongTheSurface) {
  struct Case {
    f32 v[3], n[3];
    f64 direction;
  };
  // Besides plain slopes the list has both zeros and NaN as direction, and NaN and infinity as
  // velocity. 1e-20 squares to 1e-40, below the smallest normal single, and two squares of 1e19
  // add up to 2e38, still under the largest.
  const Case cases[] = {
      {{3.0f, 4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0},
      {{3.0f, 4.0f, 12.0f}, {0.6f, 0.8f, 0.0f}, -2.0},
      {{-1.5f, 0.25f, 0.0f}, {-0.70710677f, 0.70710677f, 0.0f}, 0.5},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0},
      {{5.0f, 5.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, 0.0},
      {{5.0f, 5.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, -0.0},
      {{5.0f, 5.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, f64(kNaN)},
      {{kNaN, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0},
      {{kInf, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, -1.0},
      {{1e-20f, 1e-20f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1.0},
      {{1e19f, 1e19f, 0.0f}, {1.0f, 0.0f, 0.0f}, -3.0},
      {{2.0f, 0.0f, 0.0f}, {kNaN, 1.0f, 0.0f}, 1.0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.v[0] << " " << k.v[1] << " " << k.v[2] << " " << k.direction);
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, kVelocity + 4 * i, bits(k.v[i]));
      rt::write32(c, kNormal + 4 * i, bits(k.n[i]));
    }
    c.regs.fpr[1].ps0 = k.direction;
    // Both halves of f1 get the value, as a single-precision load would leave them, so that the
    // two sides start from the same register.
    c.regs.fpr[1].ps1 = k.direction;
    testing::expect_clean_check(bench, checked, "", kWalk, {kVelocity, kNormal});
  }
}

TEST_P(EnemyLockstep, TheValueOfTheLastAttacksAttribute) {
  struct Case {
    i32 attribute;
    f32 six_seven, nine;
  };
  // 12.75 and -12.75 tell rounding toward zero from rounding down. NaN and 3e9 have no i32 value,
  // and 2147483520 is the largest single below 2^31. Attributes 8, 5 and -1 try the numbers beside
  // those named in the fields.
  const Case cases[] = {
      {6, 12.75f, 3.0f},  {7, -12.75f, 3.0f}, {9, 1.0f, 99.9f},  {8, 1.0f, 2.0f},   {5, 1.0f, 2.0f},
      {-1, 1.0f, 2.0f},   {6, kNaN, 0.0f},    {9, 0.0f, 3e9f},   {9, 0.0f, -3e9f},  {7, -0.5f, 0.0f},
      {6, 2147483520.0f, 0.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.attribute << " " << k.six_seven << " " << k.nine);
    rt::write32(c, kItem + 0xCC4, u32(k.attribute));
    // The two fields get different values in every case, so reading the wrong one for an attribute
    // gives a different result.
    rt::write32(c, kEnemyData + 0x0C, bits(k.six_seven));
    rt::write32(c, kEnemyData + 0x10, bits(k.nine));
    testing::expect_clean_check(bench, checked, "", kAttributeValue, {kGObj});
  }
}

// Both tests run once in each mode, and a change to the port's arithmetic has to match the guest
// code in both.
INSTANTIATE_TEST_SUITE_P(FpModes, EnemyLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_core35::enemy
