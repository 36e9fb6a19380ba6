// The ship laser's state callbacks, detaching, state entry and event
// callbacks on the port fixture: the tip kept and the launch flag, flight
// along x or along the aimed direction with the stage's displacement, the
// scale set on the root joint, the segment test and its contact, the band
// of the approach sound and the counter, the children copying their
// carrier's joint, the reflection and the shield bounce by type.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_fixture.h"
#include "rt/access.h"

namespace korv::game::item_trellion_laser_flight_test {
namespace item_trellion_laser_flight_test {
namespace {

// The records sit at least 0x1000 bytes apart, and the largest offset used on an item is 0xE4C, so
// a store through one base cannot land in another record.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000, kSpeedBlock = 0x80A32000, kJoints = 0x80A40000, kTipJoint = 0x80A41000;
constexpr u32 kShip = 0x80A50000, kOwner = 0x80A60000, kReflector = 0x80A61000;
// The carrier of a child shot.
constexpr u32 kCarrier = 0x80A70000, kCarrierItem = 0x80A71000, kCarrierJoints = 0x80A72000;
constexpr u32 kCarrierJoint = 0x80A73000;

// Guest addresses of the services the laser code calls. The fixture stubs them, so a test can
// check which were reached, in what order and with what arguments.
constexpr u32 kLb = 0x8000B1CC, kMirror = 0x8000DC6C, kSpeed = 0x800567C0, kEffect = 0x8005FDDC;
constexpr u32 kFacingDir = 0x800865C0, kShift = 0x801DDCF0, kStage = 0x80225194, kStageKind = 0x8022519C;
constexpr u32 kEnter = 0x80268E5C, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8, kSweep = 0x8026EA20;
constexpr u32 kRunning = 0x80272C6C, kLifeStep = 0x80273130, kDirty = 0x803732E8, kAssert = 0x80388220;

// Guest addresses of the functions under test. kHitTest plays two parts: it is stubbed for most of
// the tests, and its port runs behind kColl3 in the last one.
constexpr u32 kHitTest = 0x802E70BC, kDetach = 0x802E79C8, kEnterType = 0x802E7A4C, kAnim2 = 0x802E7A94;
constexpr u32 kAnim3 = 0x802E7AFC, kPhys2 = 0x802E7B40, kPhys3 = 0x802E7C90, kColl2 = 0x802E7E44;
constexpr u32 kColl3 = 0x802E7F80, kColl5 = 0x802E80A4, kHit = 0x802E838C, kOne = 0x802E8418;
constexpr u32 kReflect = 0x802E8420, kBounce = 0x802E85F4, kOneToo = 0x802E8784;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Comparing bit patterns keeps -0.0 apart from 0.0 and catches a result that is off by one
// rounding step, which a plain float comparison with a tolerance would let through.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stack frame size of the listed functions. The tests that check stack buffers use the same
// numbers: kStackTop - 96 for kColl2, - 56 for kPhys3 and - 40 for kColl3 and kHit, so a changed
// size must be changed there too.
const std::map<u32, u32> kFrames = {{kEnterType, 32}, {kAnim2, 24},   {kAnim3, 8},  {kPhys2, 56},
                                    {kPhys3, 56},     {kColl2, 96},   {kColl3, 40}, {kColl5, 80},
                                    {kHit, 40},       {kReflect, 48}, {kBounce, 48}};

// Builds one laser item with its root joint, tip joint and attributes, and stubs the services
// around it. The public fields below feed the stubs, so a test steers a service's answer by
// setting a field before the run rather than by stubbing again.
struct TrellionFlight : item_kind_fixture::KindFixture {
  TrellionFlight() : KindFixture(kGObj, kFrames) {
    f.register_unit("vantor/it/kinds/ittrellionlaser");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints, kRoot);
    // Offset 0x10 is entry 4 of a table of 4-byte joint pointers; entry 0 is the root. The tip
    // position is read through this entry.
    f.set_u32(kJoints + 0x10, kTipJoint);
    f.set_u32(kAttrs, kSpeedBlock);
    // S, F and G are chosen so that their products differ: speed along x is S times facing, 6.5 *
    // -1 = -6.5; aimed speed is S * F = 4.875; and G stretches the y and z scale of an aimed shot.
    f.set_f32(kSpeedBlock + 4, 6.5f);  // S
    f.set_f32(kAttrs + 4, 0.75f);      // F
    f.set_f32(kAttrs + 8, 1.25f);      // G
    // Stage scale times size gives the root joint's scale, 1.5 * 0.3 = 0.45.
    f.set_f32(kItem + 0xDFC, 1.5f);    // stage scale
    f.set_f32(kItem + 0xE34, 0.3f);    // size
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_u32(kItem + 0xDF8, kShip);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xC64, kReflector);
    // The world position of a joint is its translation.
    f.stub(kLb, [](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, c.regs.gpr[3] + 0x38 + k));
    });
    // Three different non-zero coordinates, so swapped axes or a dropped depth show up in the
    // comparisons.
    tip_at(-14.5f, 22.75f, 5.5f);
    // These stubs only record the call. kAssert is among them so that tests can check that it was
    // not reached.
    for (const u32 s : {kMirror, kSpeed, kEffect, kEnter, kSound, kOffFloor, kDirty, kAssert}) f.stub(s);
    // The lambda reads the field when it is called, so a test can change reflector_facing between
    // runs. Both halves of the paired register get the value.
    f.stub(kFacingDir, [this](rt::Cpu& c) { c.regs.fpr[1] = {reflector_facing, reflector_facing}; });
    f.stub(kStage, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
    f.stub(kStageKind, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_kind; });
    // Writes the displacement through the pointer in r3, as the caller passes a buffer for it. The
    // z part is 0, so only x and y of the position should move.
    f.stub(kShift, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(0.625f));
      rt::write32(c, c.regs.gpr[3] + 4, bits(-2.5f));
      rt::write32(c, c.regs.gpr[3] + 8, 0);
    });
    // On a contact this overwrites x of the vector in r5, which came in as the segment's end, and
    // stores a line through r7. Without a contact both buffers stay as the caller filled them,
    // which lets a test inspect the segment afterwards.
    f.stub(kSweep, [this](rt::Cpu& c) {
      if (swept != 0) {
        rt::write32(c, c.regs.gpr[5], bits(-11.25f));  // the contact point
        rt::write32(c, c.regs.gpr[7], 0x80C01230);     // the line
      }
      c.regs.gpr[3] = swept;
    });
    f.stub(kRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    // An arbitrary value that is neither 0 nor 1, so a callback that passes on the life step's
    // answer can be told from one that makes its own.
    f.stub(kLifeStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4C; });
    // With hit_test_stood_in false the stub leaves r3 alone, so it does not replace an answer
    // computed by the port.
    f.stub(kHitTest, [this](rt::Cpu& c) {
      if (hit_test_stood_in) c.regs.gpr[3] = hit;
    });
  }
  void tip_at(f32 x, f32 y, f32 z) {
    f.set_f32(kTipJoint + 0x38, x);
    f.set_f32(kTipJoint + 0x3C, y);
    f.set_f32(kTipJoint + 0x40, z);
  }
  void set_vec(u32 at, f32 x, f32 y, f32 z) {
    f.set_f32(at, x);
    f.set_f32(at + 4, y);
    f.set_f32(at + 8, z);
  }
  // Compares word by word on bits and prints the failing address in hex, so a failure names the
  // field at once.
  void expect_vec(u32 at, f32 x, f32 y, f32 z) {
    EXPECT_EQ(word(at), bits(x)) << std::hex << at;
    EXPECT_EQ(word(at + 4), bits(y)) << std::hex << at + 4;
    EXPECT_EQ(word(at + 8), bits(z)) << std::hex << at + 8;
  }
  // 14 is the stage kind for which kPhys3 adds the displacement; the other defaults mean no
  // contact, animation finished and no hit.
  f64 reflector_facing = 1.0;
  u32 stage_kind = 14, swept = 0, running = 0, hit = 0;
  bool hit_test_stood_in = true;
};

// Types 0 and 2 are the carriers. They drop their own link and both child slots, and clear a
// child's back link at 0xDF4 only where it still holds this GObj. In the second case child B names
// 0x80B20000, so its link must survive while the carrier's slot for it is cleared.
TEST_F(TrellionFlight, DetachClearsTheCarrierAndOnlyChildrenThatStillNameIt) {
  constexpr u32 kChildA = 0x80B00000, kChildB = 0x80B10000;
  // Each child's GObj points to an item record 0x1000 above it, so the back link lies at child +
  // 0x1000 + 0xDF4.
  f.set_u32(kChildA + 0x2C, kChildA + 0x1000);
  f.set_u32(kChildB + 0x2C, kChildB + 0x1000);
  struct Case {
    u32 type, owner_a, owner_b;
    bool detaches;
  };
  // Type 0x80000000 shows that the whole word is compared: a test of the low bits alone would take
  // it for type 0.
  for (const Case& k : {Case{0, kGObj, kGObj, true}, Case{2, kGObj, 0x80B20000, true}, Case{1, kGObj, kGObj, false},
                        Case{3, kGObj, kGObj, false}, Case{4, kGObj, kGObj, false}, Case{5, kGObj, kGObj, false},
                        Case{6, kGObj, kGObj, false}, Case{0x80000000, kGObj, kGObj, false}}) {
    SCOPED_TRACE(k.type);
    f.set_u32(kItem + 0xE38, k.type);
    f.set_u32(kItem + 0xDF4, kOwner);
    f.set_u32(kItem + 0xE40, kChildA);
    f.set_u32(kItem + 0xE44, kChildB);
    f.set_u32(kChildA + 0x1000 + 0xDF4, k.owner_a);
    f.set_u32(kChildB + 0x1000 + 0xDF4, k.owner_b);
    run(kDetach);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(word(kItem + 0xDF4), k.detaches ? 0u : kOwner);
    EXPECT_EQ(word(kItem + 0xE40), k.detaches ? 0u : kChildA);
    EXPECT_EQ(word(kItem + 0xE44), k.detaches ? 0u : kChildB);
    EXPECT_EQ(word(kChildA + 0x1000 + 0xDF4), k.detaches && k.owner_a == kGObj ? 0u : k.owner_a);
    EXPECT_EQ(word(kChildB + 0x1000 + 0xDF4), k.detaches && k.owner_b == kGObj ? 0u : k.owner_b);
  }
  // No children: nothing is read through them.
  f.set_u32(kItem + 0xE38, 0);
  // The last case above did not detach, so 0xDF4 still holds kOwner here and the zero expected at
  // the end has to come from this run.
  f.set_u32(kItem + 0xE40, 0);
  f.set_u32(kItem + 0xE44, 0);
  run(kDetach);
  EXPECT_EQ(word(kItem + 0xDF4), 0u);
}

TEST_F(TrellionFlight, EnteringTheTypeStateLeavesTheFloorFirst) {
  plant(kEnterType, {kOffFloor, kEnter});
  // The type word itself is handed on as the state. Its high bit is set so that a narrowed or
  // masked value would fail.
  f.set_u32(kItem + 0xE38, 0x80000005);
  run(kEnterType);
  ASSERT_EQ(targets(), (std::vector<u32>{kOffFloor, kEnter}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  expect_state_change(f.calls()[1], 0x80000005, 2);
}

// Both callbacks copy the tip at 0xE18 to the previous tip at 0xE24, where the collision code
// later starts its segment. kAnim2 sets the launch flag only once kRunning answers 0, while kAnim3
// sets it without asking.
TEST_F(TrellionFlight, AnimationCallbacksKeepThePreviousTipAndTheLaunchFlag) {
  // An answer of 0x100 has a zero low byte, so it shows that the full word decides whether the
  // animation still runs.
  for (const u32 fn : {kAnim2, kAnim3})
    for (const u32 still : {0u, 1u, 0x100u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " running " << still);
      plant(fn, fn == kAnim2 ? std::vector<u32>{kRunning, kLifeStep} : std::vector<u32>{kLifeStep});
      running = still;
      set_vec(kItem + 0xE18, 1.25f, -2.5f, 31.0f);
      set_vec(kItem + 0xE24, 9.0f, 9.0f, 9.0f);
      // 0x8000 is neither of the values the callbacks deal in, so an untouched flag can be told
      // from one written as 0 or 1.
      f.set_u16(kItem + 0xE30, 0x8000);
      EXPECT_EQ(run(fn), 0x4Cu);  // the life step's r3 is left
      expect_vec(kItem + 0xE24, 1.25f, -2.5f, 31.0f);
      const bool launched = fn == kAnim3 || still == 0;
      EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE30), launched ? 1u : 0x8000u);
      EXPECT_EQ(f.calls_to(kLifeStep).at(0).arg(3), kGObj);
      if (fn == kAnim2) {
        EXPECT_EQ(f.calls_to(kRunning).at(0).arg(3), kGObj);
      }
    }
}

// Types 0 and 2 either follow or fly, and the launch flag must be exactly 1 to fly: 2 and 0x8001
// still follow. Other types keep position and velocity and only get the scale.
TEST_F(TrellionFlight, AlongXFollowsTheShipUntilLaunchedThenFlies) {
  plant(kPhys2, {kLb, kDirty});
  struct Case {
    u32 type;
    u16 launched;
    bool follows, flies;
  };
  // Multiplied in f32 and kept as one product, because the scale is compared bit for bit.
  const f32 m = 1.5f * 0.3f;
  for (const Case& k : {Case{0, 1, false, true}, Case{2, 1, false, true}, Case{0, 0, true, false},
                        Case{2, 2, true, false}, Case{2, 0x8001, true, false}, Case{1, 1, false, false},
                        Case{3, 0, false, false}, Case{4, 1, false, false}, Case{5, 0, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type << " launched " << k.launched);
    f.set_u32(kItem + 0xE38, k.type);
    f.set_u16(kItem + 0xE30, k.launched);
    set_vec(kItem + 0x40, 3.0f, 4.0f, 5.0f);
    set_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
    set_vec(kShip + 0x38, -20.5f, 33.25f, -4.0f);
    // A zero scale beforehand makes the store visible in all three components.
    set_vec(kRoot + 0x2C, 0.0f, 0.0f, 0.0f);
    f.set_u32(kRoot + 0x14, 0);
    run(kPhys2);
    if (k.flies) {
      // Launched: the x velocity is set afresh as speed times facing, -6.5, and the old y and z of
      // 4 and 5 are cleared.
      expect_vec(kItem + 0x40, 6.5f * -1.0f, 0.0f, 0.0f);
    } else if (k.follows) {
      expect_vec(kItem + 0x40, 0.0f, 0.0f, 0.0f);
      // While following, the item takes the ship joint's world x and y, but its z is forced to 0
      // although the joint's is -4. The joint position is written straight into the item's
      // position field.
      expect_vec(kItem + 0x4C, -20.5f, 33.25f, 0.0f);
      EXPECT_EQ(f.calls_to(kLb).at(0).arg(3), kShip);
      EXPECT_EQ(f.calls_to(kLb).at(0).arg(4), 0u);
      EXPECT_EQ(f.calls_to(kLb).at(0).arg(5), kItem + 0x4C);
    } else {
      expect_vec(kItem + 0x40, 3.0f, 4.0f, 5.0f);
    }
    if (!k.follows) {
      expect_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
      EXPECT_TRUE(f.calls_to(kLb).empty());
    }
    expect_vec(kRoot + 0x2C, m, m, m);
    // The root's flags were 0, so the scale setter has to mark the joint exactly once, whatever
    // the type.
    ASSERT_EQ(f.calls_to(kDirty).size(), 1u);
    EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kRoot);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// A joint is marked dirty unless bit 0x02000000 is set, or bit 0x40 is set without 0x00800000. So
// 0x40 alone suppresses the call, while 0x00800040 brings it back.
TEST_F(TrellionFlight, ScaleSetterKeepsTheDirtyRule) {
  plant(kPhys2, {kLb, kDirty});
  // Type 4 neither follows nor flies in kPhys2, which leaves the scale setter as the one source of
  // kDirty calls.
  f.set_u32(kItem + 0xE38, 4);
  for (const u32 flags : {0x00000000u, 0x00000040u, 0x00800040u, 0x02000000u, 0x00800000u}) {
    SCOPED_TRACE(flags);
    f.set_u32(kRoot + 0x14, flags);
    run(kPhys2);
    const bool marked = (flags & 0x02000000) == 0 && !((flags & 0x40) != 0 && (flags & 0x00800000) == 0);
    EXPECT_EQ(f.calls_to(kDirty).size(), marked ? 1u : 0u);
  }
}

// Flight and stage displacement are decided separately: types 1 and 3 take a velocity, and stage
// kind 14 shifts the position of any type tried here. Type 0 on stage 14 therefore moves with the
// stage yet keeps its velocity.
TEST_F(TrellionFlight, AimedShotFliesAlongItsDirectionAndWithTheStage) {
  plant(kPhys3, {kDirty, kStage, kStageKind, kShift});
  // sf is computed before the direction is applied, so x becomes 0.6 * 4.875. Multiplying in
  // another order could round differently and fail the bit comparison.
  const f32 m = 1.5f * 0.3f, sf = 6.5f * 0.75f;
  struct Case {
    u32 type, stage;
    bool flies, shifted;
  };
  // Stage 0x8000000E has the low bits of 14 and must not shift, so the kind is compared as a full
  // word.
  for (const Case& k : {Case{1, 14, true, true}, Case{3, 14, true, true}, Case{3, 13, true, false},
                        Case{1, 0x8000000E, true, false}, Case{0, 14, false, true}, Case{5, 2, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type << " stage " << k.stage);
    stage_kind = k.stage;
    f.set_u32(kItem + 0xE38, k.type);
    set_vec(kItem + 0xE0C, 0.6f, -0.8f, -0.0625f);
    set_vec(kItem + 0x40, 3.0f, 4.0f, 5.0f);
    set_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
    f.set_u32(kRoot + 0x14, 0);
    run(kPhys3);
    if (k.flies) {
      expect_vec(kItem + 0x40, 0.6f * sf, -0.8f * sf, -0.0625f * sf);
    } else {
      expect_vec(kItem + 0x40, 3.0f, 4.0f, 5.0f);
    }
    // An aimed shot is scaled unevenly: 0.45 along x, and 0.45 * 1.25 = 0.5625 on y and z.
    expect_vec(kRoot + 0x2C, m, m * 1.25f, m * 1.25f);
    EXPECT_EQ(f.calls_to(kStageKind).at(0).arg(3), 0x80690000u);
    if (k.shifted) {
      // The displacement is added to the position, giving 7.625 and 5.5 with z left at 9. The
      // velocity has no part in it.
      expect_vec(kItem + 0x4C, 7.0f + 0.625f, 8.0f - 2.5f, 9.0f);
      EXPECT_EQ(f.calls_to(kShift).at(0).arg(3), testing::kStackTop - 56 + 0x14);
    } else {
      expect_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
      EXPECT_TRUE(f.calls_to(kShift).empty());
    }
  }
}

// The callback stores the new tip, then sweeps from the previous tip to it. On a contact it moves
// the item in x, hands velocity and position to kSpeed, spawns the effect, plays the sound and
// returns 1.
TEST_F(TrellionFlight, AlongXCollisionTestsTheSegmentFromThePreviousTip) {
  plant(kColl2, {kLb, kSweep, kSpeed, kEffect, kSound});
  // Base of the callee's frame. The out buffers below are given as offsets from it, which ties the
  // test to the frame size of 96 in kFrames.
  const u32 sp = testing::kStackTop - 96;
  // 0x80000000 is a non-zero answer that is negative as a signed number; it counts as a contact
  // and the callback still returns 1.
  for (const u32 met : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(met);
    swept = met;
    set_vec(kItem + 0xE24, -13.0f, 21.5f, 6.0f);
    set_vec(kItem + 0x40, 3.0f, 4.0f, 5.0f);
    set_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
    EXPECT_EQ(run(kColl2), met != 0 ? 1u : 0u);
    // The stored tip keeps its depth of 5.5, although the segment built from it has z set to 0.
    expect_vec(kItem + 0xE18, -14.5f, 22.75f, 5.5f);
    const testing::StubCall sweep = f.calls_to(kSweep).at(0);
    EXPECT_EQ(sweep.arg(3), kGObj);
    EXPECT_EQ(sweep.arg(4), sp + 0x34);
    EXPECT_EQ(sweep.arg(5), sp + 0x28);
    EXPECT_EQ(sweep.arg(6), sp + 0x1C);
    EXPECT_EQ(sweep.arg(7), sp + 0x14);
    EXPECT_EQ(sweep.arg(8), sp + 0x18);
    // The segment without depth: A the previous tip, B the tip.
    if (met == 0) {
      expect_vec(sp + 0x34, -13.0f, 21.5f, 0.0f);
      expect_vec(sp + 0x28, -14.5f, 22.75f, 0.0f);
      EXPECT_EQ(targets(), (std::vector<u32>{kLb, kSweep}));
      expect_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
      continue;
    }
    ASSERT_EQ(targets(), (std::vector<u32>{kLb, kSweep, kSpeed, kEffect, kSound}));
    const testing::StubCall speed = f.calls_to(kSpeed)[0];
    EXPECT_EQ(speed.arg(3), 0x80C01230u);
    EXPECT_EQ(speed.arg(4), kItem + 0x4C);
    EXPECT_EQ(speed.arg(5), kItem + 0x40);
    // The item moves by the distance from tip to contact, not to the contact itself: 7 + (-11.25 +
    // 14.5) = 10.25.
    EXPECT_EQ(word(kItem + 0x4C), bits(7.0f + (-11.25f - -14.5f)));
    const testing::StubCall effect = f.calls_to(kEffect)[0];
    EXPECT_EQ(effect.arg(3), 1038u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), sp + 0x40);
    EXPECT_FALSE(effect.float_args());
    const testing::StubCall sound = f.calls_to(kSound)[0];
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 116u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
  }
}

// The hit test runs only while the previous tip's z lies strictly between -30 and 30. The approach
// sound plays when the counter is 0, and only a hit answer of exactly 1 ends the shot.
TEST_F(TrellionFlight, AimedCollisionTestsOnlyInsideTheBandAndSoundsOnce) {
  const std::vector<u32> sites = {kLb, kSound, kHitTest, kEffect, kSound};
  plant(kColl3, {kLb, kSound, kHitTest, kEffect, kSound});
  struct Case {
    f32 prev_z;
    u32 counter, variant, hit;
    bool tested;
    u32 approach_sound;  // 0: none
    u32 result;
  };
  // Rows one to three stay outside the band: both limits themselves, and NaN, which fails any
  // ordered comparison. Their hit of 1 must not show in the result. Variant 3 picks sound 350011,
  // while 2 and 0x80000003 pick 440010. Hit 2 is no contact.
  const Case cases[] = {
      {-30.0f, 0, 3, 1, false, 0, 0},
      {30.0f, 0, 3, 1, false, 0, 0},
      {kNaN, 0, 3, 1, false, 0, 0},
      {-29.999998f, 0, 3, 0, true, 350011, 0},
      {29.999998f, 0, 0x80000003, 1, true, 440010, 1},
      {0.0f, 0, 2, 2, true, 440010, 0},
      {0.0f, 2, 3, 1, true, 0, 1},
      {0.0f, 0xFFFFFFFF, 3, 0, true, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "z " << k.prev_z << " counter " << k.counter << " hit " << k.hit);
    hit = k.hit;
    f.set_f32(kItem + 0xE2C, k.prev_z);
    f.set_u32(kItem + 0xE4C, k.counter);
    f.set_u32(kItem + 0xE48, k.variant);
    EXPECT_EQ(run(kColl3), k.result);
    // The tip is stored before the band is tested, so it is up to date even for a shot that is
    // outside.
    expect_vec(kItem + 0xE18, -14.5f, 22.75f, 5.5f);
    if (!k.tested) {
      EXPECT_EQ(targets(), (std::vector<u32>{kLb}));
      EXPECT_EQ(word(kItem + 0xE4C), k.counter);
      continue;
    }
    // A counter of 0 goes to 2 in one run, so the approach sound is not repeated on the next one;
    // any other value grows by 1, and 0xFFFFFFFF wraps to 0.
    EXPECT_EQ(word(kItem + 0xE4C), k.counter + (k.counter == 0 ? 2 : 1));
    EXPECT_EQ(f.calls_to(kHitTest).at(0).arg(3), kGObj);
    // The approach and contact sounds come from different call sites of the same service.
    // Collecting the expected sites checks which of the two played, not just how many.
    std::vector<u32> sound_sites;
    if (k.approach_sound != 0) {
      const testing::StubCall s = f.calls_to(kSound).at(0);
      EXPECT_EQ(s.arg(3), kItem);
      EXPECT_EQ(s.arg(4), k.approach_sound);
      EXPECT_EQ(s.arg(5), 127u);
      EXPECT_EQ(s.arg(6), 64u);
      sound_sites.push_back(site_of(kColl3, sites, kSound, 0) - kColl3);
    }
    if (k.result == 1) {
      const testing::StubCall e = f.calls_to(kEffect).at(0);
      EXPECT_EQ(e.arg(3), 1038u);
      EXPECT_EQ(e.arg(5), testing::kStackTop - 40 + 0x10);
      EXPECT_FALSE(e.float_args());
      // With both sounds in one run, as in the fifth row, the contact sound is the later one,
      // hence back().
      EXPECT_EQ(f.calls_to(kSound).back().arg(4), 116u);
      sound_sites.push_back(site_of(kColl3, sites, kSound, 1) - kColl3);
    } else {
      EXPECT_TRUE(f.calls_to(kEffect).empty());
    }
    EXPECT_EQ(testing::return_offsets(f, kColl3, kSound), sound_sites);
  }
}

// A child finds its carrier through 0xDF4 and copies the joint only if one of the carrier's slots,
// 0xE40 or 0xE44, names it in return. A null or one-sided link returns 1 and changes nothing.
TEST_F(TrellionFlight, ChildCopiesItsCarriersJointAtItsOwnDepth) {
  plant(kColl5, {kDirty, kDirty, kDirty});
  f.set_u32(kCarrier + 0x2C, kCarrierItem);
  f.set_u32(kCarrierItem + 0xBBC, kCarrierJoints);
  f.set_u32(kCarrierJoints, kCarrierJoint);
  set_vec(kCarrierJoint + 0x38, 41.0f, -7.25f, 3.0f);
  set_vec(kCarrierJoint + 0x2C, 2.0f, 0.5f, 0.25f);
  // Four distinct values, 0.125 to 0.5, so a rotation component that is skipped or swapped is
  // noticed.
  for (u32 k = 0; k < 4; ++k) f.set_f32(kCarrierJoint + 0x1C + 4 * k, 0.125f * f32(k + 1));
  f.set_f32(kItem + 0xE08, -6.5f);
  struct Case {
    u32 owner, first, second;
    bool copies;
  };
  for (const Case& k : {Case{0, kGObj, kGObj, false}, Case{kCarrier, 0, 0x80B00000, false},
                        Case{kCarrier, kGObj, 0, true}, Case{kCarrier, 0, kGObj, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.owner << " " << k.first << " " << k.second);
    f.set_u32(kItem + 0xDF4, k.owner);
    f.set_u32(kCarrierItem + 0xE40, k.first);
    f.set_u32(kCarrierItem + 0xE44, k.second);
    // Covers rotation, scale and translation of the root, ten words in all, so that any component
    // left uncopied still shows the pattern.
    for (u32 off = 0x1C; off < 0x44; off += 4) f.set_u32(kRoot + off, 0xA5A5A5A5);
    set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(run(kColl5), k.copies ? 0u : 1u);
    if (!k.copies) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(word(kRoot + 0x38), 0xA5A5A5A5u);
      continue;
    }
    // x and y come from the carrier, but the depth is the child's own -6.5 from 0xE08 in place of
    // the carrier's 3. The item's position gets the same three values as the joint.
    expect_vec(kRoot + 0x38, 41.0f, -7.25f, -6.5f);
    expect_vec(kItem + 0x4C, 41.0f, -7.25f, -6.5f);
    expect_vec(kRoot + 0x2C, 2.0f, 0.5f, 0.25f);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(get(kRoot + 0x1C + 4 * i), 0.125f * f32(i + 1));
    EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
    // Rotation, scale and translation each mark the joint at their own call site. The planted
    // calls occupy consecutive words, so their return offsets are 4, 8 and 12.
    EXPECT_EQ(testing::return_offsets(f, kColl5, kDirty), (std::vector<u32>{4, 8, 12}));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(TrellionFlight, HitCallbackSpawnsTheEffectAtTheTipAndAnswersOne) {
  plant(kHit, {kLb, kEffect, kSound});
  f.cpu().regs.gpr[3] = 0;
  EXPECT_EQ(run(kHit), 1u);
  expect_vec(kItem + 0xE18, -14.5f, 22.75f, 5.5f);
  // The tip has to be read first, because the effect is given the same stack buffer that kLb
  // filled.
  ASSERT_EQ(targets(), (std::vector<u32>{kLb, kEffect, kSound}));
  EXPECT_EQ(f.calls()[0].arg(3), kTipJoint);
  EXPECT_EQ(f.calls()[0].arg(5), testing::kStackTop - 40 + 0x10);
  EXPECT_EQ(f.calls()[1].arg(3), 1038u);
  EXPECT_EQ(f.calls()[1].arg(4), kGObj);
  EXPECT_EQ(f.calls()[1].arg(5), testing::kStackTop - 40 + 0x10);
  EXPECT_FALSE(f.calls()[1].float_args());
  EXPECT_EQ(f.calls()[2].arg(3), kItem);
  EXPECT_EQ(f.calls()[2].arg(4), 116u);
  EXPECT_EQ(f.calls()[2].arg(5), 127u);
  EXPECT_EQ(f.calls()[2].arg(6), 64u);
  for (const u32 fn : {kOne, kOneToo}) {
    // r3 is set to the GObj beforehand, so the 1 has to be written by the callback. These two are
    // called directly, without an entry in kFrames.
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  }
}

// Types 0 and 2 are moved to the tip and turned round; types 1 and 3 ask for the reflector's
// facing and may change only their own. Type 4, 5 and 9 just get the mark at 0xE3C.
TEST_F(TrellionFlight, ReflectionTurnsAlongXShotsAndChecksAimedOnesAgainstTheReflector) {
  plant(kReflect, {kFacingDir, kLb, kDirty});
  struct Case {
    u32 type;
    u8 flag_byte;  // bit 0x40: the reflector is the recorded GObj
    f32 vel_x, facing;
    f64 reflector;
    f32 new_facing;
    bool turned;  // along x: moved to the tip and turned
  };
  // Among the aimed rows the facing changes only where vx is 3 and the reflector faces -1; a zero
  // speed of either sign leaves it. Turned rows negate the facing itself instead of taking it from
  // the velocity: facing 1 with vx -3 becomes -1, and 0 becomes -0.0.
  const Case cases[] = {
      {1, 0x40, 3.0f, 1.0f, -1.0, -1.0f, false},  {3, 0xBF, 3.0f, 1.0f, -1.0, -1.0f, false},
      {1, 0x40, 3.0f, 1.0f, 1.0, 1.0f, false},    {3, 0x40, 0.0f, -1.0f, -1.0, -1.0f, false},
      {1, 0x40, -0.0f, -1.0f, 1.0, -1.0f, false}, {0, 0x40, 3.0f, -1.0f, 1.0, 1.0f, true},
      {2, 0x00, -3.0f, 1.0f, 1.0, -1.0f, true},   {2, 0x00, -3.0f, 0.0f, 1.0, -0.0f, true},
      {4, 0x40, 3.0f, 1.0f, 1.0, 1.0f, false},    {5, 0x40, 3.0f, 1.0f, -1.0, 1.0f, false},
      {9, 0x40, 3.0f, 1.0f, -1.0, 1.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type << " byte " << u32(k.flag_byte) << " vx " << k.vel_x);
    f.set_u32(kItem + 0xE38, k.type);
    f.set_u8(kItem + 0xDCC, k.flag_byte);
    f.set_u32(kItem + 0xE3C, 0);
    set_vec(kItem + 0x40, k.vel_x, 4.0f, 5.0f);
    set_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_u32(kRoot + 0x20, 0xA5A5A5A5);
    f.set_u32(kRoot + 0x14, 0);
    reflector_facing = k.reflector;
    EXPECT_EQ(run(kReflect), 0u);
    EXPECT_EQ(word(kItem + 0xE3C), 1u);
    EXPECT_EQ(word(kItem + 0x2C), bits(k.new_facing));
    const bool aimed = k.type == 1 || k.type == 3;
    if (aimed) {
      ASSERT_EQ(f.calls_to(kFacingDir).size(), 1u);
      // Bit 0x40 of the byte at 0xDCC selects the GObj at 0xC64, otherwise the owner at 0x518 is
      // asked. The value 0xBF, with all the other bits set, shows that no other bit counts.
      EXPECT_EQ(f.calls_to(kFacingDir)[0].arg(3), (k.flag_byte & 0x40) != 0 ? kReflector : kOwner);
    } else {
      EXPECT_TRUE(f.calls_to(kFacingDir).empty());
    }
    if (k.turned) {
      expect_vec(kItem + 0x4C, -14.5f, 22.75f, 5.5f);
      // Current and previous tip both become the present tip, so the next segment does not reach
      // back to where the shot was before the turn.
      expect_vec(kItem + 0xE24, -14.5f, 22.75f, 5.5f);
      expect_vec(kItem + 0xE18, -14.5f, 22.75f, 5.5f);
      expect_vec(kItem + 0x40, -k.vel_x, 0.0f, 0.0f);
      // The turn about y is a quarter circle times the new facing, multiplied in double and then
      // rounded to f32, so the expected value is built the same way.
      EXPECT_EQ(word(kRoot + 0x20), bits(f32(1.5707963267948966 * f64(k.new_facing))));
      EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
    } else {
      expect_vec(kItem + 0x40, k.vel_x, 4.0f, 5.0f);
      expect_vec(kItem + 0x4C, 7.0f, 8.0f, 9.0f);
      EXPECT_EQ(word(kRoot + 0x20), 0xA5A5A5A5u);
    }
  }
}

// Unlike the reflection, the bounce moves each type tried here to the tip. Only types 0 and 2 then
// take a facing from the mirrored x velocity: -1 below zero, otherwise 1, which includes -0.0 and
// NaN.
TEST_F(TrellionFlight, ShieldBounceMirrorsTheVelocityAndFacesByIt) {
  plant(kBounce, {kMirror, kLb, kDirty});
  struct Case {
    u32 type;
    f32 vel_x;   // after the mirror
    f32 facing;  // 0: unchanged
  };
  for (const Case& k : {Case{0, -2.0f, -1.0f}, Case{2, 2.0f, 1.0f}, Case{2, -0.0f, 1.0f}, Case{0, kNaN, 1.0f},
                        Case{1, -2.0f, 0.0f}, Case{3, -2.0f, 0.0f}, Case{4, -2.0f, 0.0f}, Case{5, 2.0f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type << " vx " << k.vel_x);
    // Stubbed again for each case because the mirrored speed differs. The lambda holds k by
    // reference, so it may only be called within this pass of the loop.
    f.stub(kMirror, [&](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], bits(k.vel_x)); });
    f.set_u32(kItem + 0xE38, k.type);
    f.set_u32(kItem + 0xE3C, 0);
    // 0.5 is a facing the bounce does not produce itself, so an unchanged value can be told from
    // either result.
    f.set_f32(kItem + 0x2C, 0.5f);
    f.set_u32(kRoot + 0x20, 0xA5A5A5A5);
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(run(kBounce), 0u);
    EXPECT_EQ(word(kItem + 0xE3C), 1u);
    const testing::StubCall mirror = f.calls_to(kMirror).at(0);
    EXPECT_EQ(mirror.arg(3), kItem + 0x40);
    EXPECT_EQ(mirror.arg(4), kItem + 0xC58);
    expect_vec(kItem + 0x4C, -14.5f, 22.75f, 5.5f);
    expect_vec(kItem + 0xE24, -14.5f, 22.75f, 5.5f);
    expect_vec(kItem + 0xE18, -14.5f, 22.75f, 5.5f);
    if (k.facing != 0.0f) {
      EXPECT_EQ(get(kItem + 0x2C), k.facing);
      EXPECT_EQ(word(kRoot + 0x20), bits(f32(1.5707963267948966 * f64(k.facing))));
    } else {
      EXPECT_EQ(get(kItem + 0x2C), 0.5f);
      EXPECT_EQ(word(kRoot + 0x20), 0xA5A5A5A5u);
    }
  }
}

// The aimed shot's collision with the ported hit test behind it: the sound
// variant reaches the probes, and only an answer of 1 ends the shot.
TEST_F(TrellionFlight, AimedCollisionWithThePortedHitTest) {
  constexpr u32 kProbe = 0x8026EA9C, kLineFlags = 0x80054CEC;
  // The port again in place of the stand-in, whose record of the call stays.
  f.register_unit("vantor/it/kinds/ittrellionlaser");
  // From here on the answer in r3 has to come from the port's own probes.
  hit_test_stood_in = false;
  plant(kColl3, {kLb, kSound, kHitTest, kEffect, kSound});
  // Both functions need their calls planted, since the hit test now runs nested inside kColl3.
  plant(kHitTest, {kLb, kProbe, kSpeed, kProbe, kProbe, kLineFlags});
  for (const u32 first : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(first);
    u32 probes = 0;
    // Only the first probe of a run can report a contact. The counter starts again at 0 for each
    // value of first.
    f.stub(kProbe, [&](rt::Cpu& c) { c.regs.gpr[3] = probes++ == 0 ? first : 0; });
    f.stub(kLineFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_f32(kItem + 0xE2C, 0.0f);
    // A non-zero counter keeps the approach sound out of this run.
    f.set_u32(kItem + 0xE4C, 5);
    f.set_u32(kItem + 0xE48, 0x80000003);
    // The probe's 0x80000000 still ends the shot, so the hit test must turn any such answer into
    // 1, the one value kColl3 accepts.
    EXPECT_EQ(run(kColl3), first != 0 ? 1u : 0u);
    const std::vector<testing::StubCall> calls = f.calls_to(kProbe);
    // A contact on the first probe stops the search; a miss goes through all nine.
    ASSERT_EQ(calls.size(), first != 0 ? 1u : 9u);
    for (const testing::StubCall& p : calls) EXPECT_EQ(p.arg(9), 0x80000003u);
    EXPECT_EQ(f.calls_to(kEffect).size(), first != 0 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace item_trellion_laser_flight_test
}  // namespace korv::game::item_trellion_laser_flight_test
