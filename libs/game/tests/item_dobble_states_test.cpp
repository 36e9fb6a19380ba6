// The dobble and the tesselk's projectile on the port fixture, case by case:
// the shared callbacks with what they hand on and answer, the entries' call
// and store order, the walk's turn-back with its double-precision yaw step,
// the end of the walk cycle (restart in place or fall), the lifetime test,
// the knock-out threshold, and the projectile's life, motion and contact.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_dobble_states_test {
namespace item_dobble_states_test {
namespace {

using engine_smoke::plant_bl_calls;

// Calls one ported state callback at a time with its callees stubbed, then checks the answer in
// r3, the recorded calls and the memory written. The fixture links object, item, model, attributes
// and joints as the ports expect to find them, and run() clears the call record before each call
// so that indexes start at zero. Entries that call other entries are tested with the inner one
// stubbed, so each test sees one level only. The item's words carry over between calls within a
// test, so each case must set the fields it depends on.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kCommon = 0x80622000, kModel = 0x80630000, kJoints = 0x80631000, kMotionJoint = 0x80632000;
// These are the ports under test. Some, such as kEnterRelease and kWalkStart, also occur as the
// callee or the handed-on callback of another port.
constexpr u32 kShotAnim = 0x802D66F8, kShotPhys = 0x802D6740, kShotColl = 0x802D6798, kZero1 = 0x802D6808,
              kReflected = 0x802D6810, kOne1 = 0x802D6830, kZero2 = 0x802D6838, kOne2 = 0x802D6840, kOne3 = 0x802D6848,
              kShotEvt = 0x802D6850, kSpawned = 0x802D6870, kEnterRelease = 0x802D68FC, kReleaseAnim = 0x802D6978,
              kReleasePhys = 0x802D699C, kReleaseColl = 0x802D69BC, kWalkStart = 0x802D69E4, kEnterWalk = 0x802D6A54,
              kWalkAnim = 0x802D6AD4, kWalkPhys = 0x802D6C2C, kWalkColl = 0x802D6C60, kEnterFall = 0x802D6DDC,
              kFallAnim = 0x802D6E04, kFallPhys = 0x802D6E3C, kFallColl = 0x802D6E6C, kOutAnim = 0x802D6E98,
              kOutPhys = 0x802D6ED0, kKnockOut = 0x802D6F00, kEvtUnk = 0x802D6FB0;
// These are the callees, all of them stubbed by the fixture. kPauseAll and kResumeAll are not
// stubbed, because the ports only store their addresses as hooks.
constexpr u32 kNormalize = 0x8000D2EC, kDestroyAll = 0x8005B880, kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4,
              kStateChange = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894, kBD9C = 0x8026BD9C,
              kBDB4 = 0x8026BDB4, kFloorStep = 0x8026D9A0, kGroundStep = 0x8026DB40, kFallStep = 0x8026E15C,
              kGravity = 0x80272860, kAnimRunning = 0x80272C6C, kReflect = 0x80273030, kLifeStep = 0x80273130,
              kStop = 0x80273454, kPose = 0x80273670, kLife = 0x80275158, kS1 = 0x802754BC, kS2 = 0x802754D4,
              kS3 = 0x802756D0, kS4 = 0x802756E0, kAirborne = 0x802762BC, kWallA = 0x80276308, kWallB = 0x802763E0,
              kReleaseStart = 0x80279CDC, kKnockBack = 0x80279D38, kGrowIn = 0x80279FF8, kDrop = 0x8027A09C,
              kLanding = 0x8027A118, kRootMotion = 0x8027A160, kRootVelocity = 0x8027A344, kContactNormal = 0x802D61C8,
              kContactTurn = 0x802D6310, kDirty = 0x803732E8, kAssert = 0x80388220;
// Every ordered comparison with NaN is false, so a NaN case tells "at most zero" apart from "not
// above zero".
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct DobbleStates : ::testing::Test {
  DobbleStates() {
    f.register_unit("vantor/it/kinds/itdobble");
    // The ports receive only the object and follow these pointers: object to item and model, item
    // to kind data to attributes, and item to joint table to the motion joint in its second entry.
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 4, kMotionJoint);
    // The values differ from one another and are exact in binary, so a mixed-up attribute shows
    // and the tests can compare with plain equality. The word at 0x0C serves twice: as walking
    // speed for the dobble and as vertical acceleration for the projectile.
    f.set_f32(kAttrs + 0x00, 0.75f);
    f.set_f32(kAttrs + 0x04, 900.0f);
    f.set_f32(kAttrs + 0x08, 10.0f);
    f.set_f32(kAttrs + 0x0C, 1.75f);
    f.set_f32(kAttrs + 0x10, 0.5f);
    f.set_f32(kAttrs + 0x14, 12.0f);
    f.set_f32(kCommon + 0x10, 0.0625f);
    f.set_f32(kCommon + 0x14, -7.25f);
    f.set_f32(kItem + 0x2C, 1.0f);
    for (const u32 t :
         {kNormalize,    kDestroyAll, kStateChange, kSound,       kForget,  kBD9C,       kBDB4,         kFloorStep,
          kGroundStep,   kFallStep,   kGravity,     kAnimRunning, kReflect, kLifeStep,   kStop,         kPose,
          kLife,         kS1,         kS2,          kS3,          kS4,      kAirborne,   kWallA,        kWallB,
          kReleaseStart, kKnockBack,  kGrowIn,      kDrop,        kLanding, kRootMotion, kRootVelocity, kContactNormal,
          kContactTurn,  kDirty,      kAssert})
      f.stub(t);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kStateChange, state_change_stand_ins::change_item_state);
  }
  // Returns the log of stores made during the call. The answer stays in r3 of the Cpu, where the
  // tests read it.
  mem::WriteLog run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    return f.call(fn);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Each text has the form "80610D28: 8005BA40", address then value. The prefix keeps stores into
  // the item's block at 0x8061xxxx and drops those to the model or elsewhere, while the order
  // stays as written.
  std::vector<std::string> item_stores(const mem::WriteLog& log) const {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.starts_with("8061")) out.push_back(s);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(DobbleStates, SharedCallbacksHandTheItemOnAndAnswer) {
  using item_kind_smoke::kNoCallee;
  using item_kind_smoke::OneCall;
  // The stubbed callee answers 0x80. A row that expects 0x80 therefore shows the answer being
  // passed on, as for kReflected, and a row that expects 0 shows it being dropped, as for
  // kFallColl.
  const OneCall rows[] = {
      {kZero1, kNoCallee, {}, 0u},
      {kZero2, kNoCallee, {}, 0u},
      {kOne1, kNoCallee, {}, 1u},
      {kOne2, kNoCallee, {}, 1u},
      {kOne3, kNoCallee, {}, 1u},
      {kReflected, kReflect, {}, 0x80u},
      {kShotEvt, kForget, {item_kind_smoke::kIncomingR4}},
      {kEvtUnk, kForget, {item_kind_smoke::kIncomingR4}},
      {kReleaseAnim, kGrowIn, {}, 0u},
      {kReleasePhys, kDrop},
      {kReleaseColl, kLanding, {kWalkStart}, 0x80u},
      {kEnterFall, kStateChange, {2, 1}},
      {kFallColl, kFallStep, {kWalkStart}, 0u},
  };
  for (const OneCall& row : rows) {
    if (row.callee != kNoCallee) {
      plant_bl_calls(f, row.port, {row.callee});
      f.stub(row.callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });
    }
    item_kind_smoke::expect_one_call(f, kGobj, row);
  }
}

TEST_F(DobbleStates, BothFallPhysicsHandTheCommonGravityAndLimit) {
  for (const u32 fn : {kFallPhys, kOutPhys}) {
    plant_bl_calls(f, fn, {kGravity});
    run(fn);
    ASSERT_EQ(targets(), std::vector<u32>{kGravity}) << fn;
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    // Both numbers are exact in single and double precision, so the widened register value can be
    // compared without a tolerance.
    EXPECT_EQ(f.calls()[0].farg(1), 0.0625);
    EXPECT_EQ(f.calls()[0].farg(2), -7.25);
  }
}

TEST_F(DobbleStates, LifetimeEndsWhenTheValueReadBackIsAtMostZero) {
  for (const u32 fn : {kFallAnim, kOutAnim}) {
    // The new value is tested, not the old one: 1.0 becomes 0.0 and ends, while the next float
    // above 1.0 leaves a tiny positive rest and goes on. A life already below zero keeps counting
    // down and ends again.
    for (const auto& [life, after, ends] : {std::tuple{1.0f, 0.0f, 1u},
                                            {2.0f, 1.0f, 0u},
                                            {0.5f, -0.5f, 1u},
                                            {1.0000001f, 1.0000001f - 1.0f, 0u},
                                            {-3.0f, -4.0f, 1u},
                                            {kNaN, kNaN, 0u}}) {
      f.set_f32(kItem + 0xD44, life);
      run(fn);
      // The countdown is done in the port itself, without a call to kLifeStep.
      EXPECT_TRUE(f.calls().empty());
      // Bit patterns are compared because NaN is not equal to itself as a float.
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD44), bits(after)) << life;
      EXPECT_EQ(f.cpu().regs.gpr[3], ends) << life;
    }
  }
}

TEST_F(DobbleStates, SpawnSetsUpInOrderAndClearsOnlyTheTurningFlag) {
  plant_bl_calls(f, kSpawned, {kReleaseStart, kSound, kLife, kEnterRelease});
  // Stubbed so that the release entry's own calls don't mix into the four expected here.
  f.stub(kEnterRelease);
  // With all bits set beforehand, the result 0x7F proves that only the top bit, the turning flag,
  // is cleared and its seven neighbours survive.
  f.set_u8(kItem + 0xE34, 0xFF);
  run(kSpawned);
  ASSERT_EQ(targets(), (std::vector<u32>{kReleaseStart, kSound, kLife, kEnterRelease}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].farg(1), 0.75);
  EXPECT_EQ(f.calls()[1].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(4), 0x273Du);
  EXPECT_EQ(f.calls()[1].arg(5), 0x7Fu);
  EXPECT_EQ(f.calls()[1].arg(6), 0x40u);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(f.calls()[2].farg(1), 900.0);
  EXPECT_EQ(f.calls()[3].arg(3), kGobj);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0x7Fu);
  // The value comes from attribute 0x10, which the fixture sets to 0.5.
  EXPECT_EQ(f32_at(f.cpu(), kItem + 0x5D0), 0.5f);
}

TEST_F(DobbleStates, ReleaseEntryCallsAndStoresOnlyTheFreezeCallbacks) {
  plant_bl_calls(f, kEnterRelease, {kAirborne, kStateChange, kPose, kBDB4});
  const mem::WriteLog stores = run(kEnterRelease);
  ASSERT_EQ(targets(), (std::vector<u32>{kAirborne, kStateChange, kPose, kBDB4}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  EXPECT_EQ(f.calls()[2].arg(4), 0u);
  EXPECT_EQ(f.calls()[2].farg(1), 0.0);
  EXPECT_EQ(f.calls()[3].arg(3), kGobj);
  // The two hooks must be stored after the state change, since the change clears them. The
  // addresses are those of kPauseAll and kResumeAll.
  EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 0, 0, {}, {"80610D28: 8005BA40", "80610D2C: 8005BAC4"}));
}

TEST_F(DobbleStates, WalkStartStoresItsWordsAfterTheWalkEntry) {
  plant_bl_calls(f, kWalkStart, {kStop, kAirborne, kEnterWalk});
  // With the walk entry stubbed no state change runs, so the list below holds just the stores made
  // by the walk start itself.
  f.stub(kEnterWalk);
  // A nonzero value beforehand makes the clearing of this word visible.
  f.set_u32(kItem + 0xDAC, 0x80000001);
  const mem::WriteLog stores = run(kWalkStart);
  ASSERT_EQ(targets(), (std::vector<u32>{kStop, kAirborne, kEnterWalk}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].arg(3), kItem);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  // The hooks follow the walk entry because the state change inside it would wipe them. The last
  // value is the bit pattern of 8.0f.
  EXPECT_EQ(item_stores(stores), (std::vector<std::string>{"80610DAC: 00000000", "80610D28: 8005BA40",
                                                           "80610D2C: 8005BAC4", "80610E3C: 41000000"}));
}

TEST_F(DobbleStates, WalkEntrySetsTheVelocityFromSpeedAndFacing) {
  plant_bl_calls(f, kEnterWalk, {kStateChange, kBD9C, kS4, kS2, kS1});
  // The facing of 0.3 shows that the facing is used as a factor and not reduced to its sign: the
  // velocity becomes 1.75 times 0.3.
  for (const f32 facing : {1.0f, -1.0f, 0.3f}) {
    f.set_f32(kItem + 0x2C, facing);
    run(kEnterWalk);
    ASSERT_EQ(targets(), (std::vector<u32>{kStateChange, kBD9C, kS4, kS2, kS1}));
    EXPECT_EQ(f.calls()[0].arg(4), 1u);
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGobj);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0xE38), 1.75f * facing);
  }
}

TEST_F(DobbleStates, WalkAnimationTurnsTheModelAndEndsTheTurn) {
  plant_bl_calls(f, kWalkAnim, {kRootMotion, kAssert, kDirty});
  // One row describes a frame: the flag byte, the turn frames left, the model's yaw and the step
  // added to it, and the model's flags, followed by what the frame should do.
  struct Case {
    u8 flag_byte;
    f32 left, yaw, step;
    u32 model_flags;
    bool turns, dirty, ends_turn;
  };
  // The first row has every flag bit but the turning one, so nothing turns. With 2.0 frames left
  // the turn goes on at 1.0; with 1.0 or 0.5 it ends at or below zero; NaN never ends it. The
  // model is marked dirty with no flags set or with 0x00800040, but not with 0x40 alone or with
  // 0x02000000.
  for (const Case k :
       {Case{0x7F, 5.0f, 0.5f, 0.25f, 0, false, false, false}, Case{0x80, 2.0f, 0.5f, 0.25f, 0, true, true, false},
        Case{0x80, 1.0f, 0.5f, -0.3141593f, 0x40, true, false, true},
        Case{0xC1, 0.5f, 3.0f, 0.125f, 0x00800040, true, true, true},
        Case{0x80, kNaN, 0.5f, 0.25f, 0x02000000, true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << int(k.flag_byte) << " " << k.left);
    f.set_u8(kItem + 0xE34, k.flag_byte);
    f.set_f32(kItem + 0xE44, k.left);
    f.set_f32(kItem + 0xE40, k.step);
    f.set_f32(kModel + 0x20, k.yaw);
    f.set_u32(kModel + 0x14, k.model_flags);
    f.set_u32(kItem + 0xDC8, 0x12345600);
    f.set_f32(kItem + 0xD44, 50.0f);
    run(kWalkAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(f.calls()[0].target, kRootMotion);
    // The root motion step receives the joint from the table and the item, not the object.
    EXPECT_EQ(f.calls()[0].arg(3), kMotionJoint);
    EXPECT_EQ(f.calls()[0].arg(4), kItem);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    EXPECT_EQ(f32_at(f.cpu(), kModel + 0x20), k.turns ? k.yaw + k.step : k.yaw);
    ASSERT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u);
    if (k.dirty) {
      EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kModel);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE44), bits(k.turns ? k.left - 1.0f : k.left));
    // Ending the turn clears just the top bit, so 0xC1 becomes 0x41.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), k.ends_turn ? u8(k.flag_byte & 0x7F) : k.flag_byte);
    // The end of a turn sets bit 0x40 of this word, which the start of a turn clears in the
    // collision callback.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDC8), k.ends_turn ? 0x12345640u : 0x12345600u);
    // The lifetime drops by one in every row, whether the model is turning or not.
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0xD44), 49.0f);
  }
}

TEST_F(DobbleStates, WalkAnimationCountsTheLifetimeInPlace) {
  plant_bl_calls(f, kWalkAnim, {kRootMotion, kAssert, kDirty});
  // With the turning flag off, only the lifetime can decide the answer.
  f.set_u8(kItem + 0xE34, 0);
  for (const auto& [life, ends] : {std::pair{1.0f, 1u}, {1.5f, 0u}, {kNaN, 0u}, {0.0f, 1u}}) {
    f.set_f32(kItem + 0xD44, life);
    run(kWalkAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], ends) << life;
    EXPECT_TRUE(f.calls_to(kLifeStep).empty());
  }
}

TEST_F(DobbleStates, WalkPhysicsKeepsTheVerticalVelocityOfTheRootMotion) {
  plant_bl_calls(f, kWalkPhys, {kRootVelocity});
  // The stub writes both velocity components, as root motion would. The port has to store its
  // walking speed after this call, or 5.0 would remain at 0x40, and it must leave the 6.0 at 0x44
  // alone.
  f.stub(kRootVelocity, [](rt::Cpu& c) {
    rt::write32(c, kItem + 0x40, bits(5.0f));
    rt::write32(c, kItem + 0x44, bits(6.0f));
  });
  f.set_f32(kItem + 0xE38, -1.75f);
  run(kWalkPhys);
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), -1.75f);
  EXPECT_EQ(f32_at(f.cpu(), kItem + 0x44), 6.0f);
}

// Adds stubs for the state entries, so that a path which calls one of them shows a single target.
// The restart expected below lists the inner calls directly, so a port that went through
// kWalkStart or kEnterWalk would fail.
struct DobbleWalkColl : DobbleStates {
  DobbleWalkColl() {
    plant_bl_calls(f, kWalkColl,
                {kGroundStep, kAnimRunning, kStop, kAirborne, kStateChange, kBD9C, kS4, kS2, kS1, kEnterFall});
    f.stub(kEnterFall);
    f.stub(kWalkStart);
    f.stub(kEnterWalk);
  }
  // The first value is the contact mask from the ground step; the second says whether the walk
  // animation is still running, zero meaning that the cycle has ended.
  void answer(u32 contact, u32 running) {
    f.stub(kGroundStep, [contact](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    f.stub(kAnimRunning, [running](rt::Cpu& c) { c.regs.gpr[3] = running; });
  }
};

TEST_F(DobbleWalkColl, EndOfTheCycleRestartsInPlaceOnAFloorElseFalls) {
  // Bit 0x1 is what counts as a floor. 0xD adds both wall bits and still restarts, without a turn:
  // the facing of -1 gives the stored velocity BFE00000, which is -1.75.
  for (const u32 contact : {0x1u, 0xDu, 0xFFFFFFFFu}) {
    answer(contact, 0);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_u8(kItem + 0xE34, 0x00);
    const mem::WriteLog stores = run(kWalkColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    ASSERT_EQ(targets(),
              (std::vector<u32>{kGroundStep, kAnimRunning, kStop, kAirborne, kStateChange, kBD9C, kS4, kS2, kS1}));
    EXPECT_EQ(f.calls()[3].arg(3), kItem);
    EXPECT_EQ(f.calls()[4].arg(4), 1u);
    EXPECT_EQ(f.calls()[4].arg(5), 2u);
    // The velocity comes first among the extra stores because it belongs to the walk entry; the
    // hooks come after the change that clears them.
    EXPECT_EQ(item_stores(stores), state_change_stand_ins::item_state_change_stores(kItem, 1, 0, {},
                                                                   {"80610E38: BFE00000", "80610DAC: 00000000",
                                                                    "80610D28: 8005BA40", "80610D2C: 8005BAC4",
                                                                    "80610E3C: 41000000"}));
  }
  // Without bit 0x1 the item falls, even when 0xC reports walls. Nothing is stored in the item
  // because the fall entry is stubbed.
  for (const u32 contact : {0x0u, 0xCu, 0x2u}) {
    answer(contact, 0);
    const mem::WriteLog stores = run(kWalkColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep, kAnimRunning, kEnterFall}));
    EXPECT_EQ(f.calls()[2].arg(3), kGobj);
    EXPECT_TRUE(item_stores(stores).empty());
  }
}

TEST_F(DobbleWalkColl, WallContactWhileWalkingStartsOneTurn) {
  struct Case {
    u32 contact;
    u8 flag_byte;
    f32 facing, frames;
    bool turns;
  };
  // Either wall bit, 0x8 or 0x4, starts a turn, whatever the sign of the facing. A set turning
  // flag blocks a second start, and floor contact or the bits in 0x12 start none.
  for (const Case k :
       {Case{0x8, 0x00, 1.0f, 10.0f, true}, Case{0x4, 0x3F, -1.0f, 10.0f, true}, Case{0xC, 0x00, 1.0f, 3.0f, true},
        Case{0x8, 0x80, 1.0f, 10.0f, false}, Case{0x1, 0x00, 1.0f, 10.0f, false}, Case{0x12, 0x00, 1.0f, 10.0f, false},
        Case{0x4, 0x00, 0.5f, 7.0f, true}}) {
    SCOPED_TRACE(::testing::Message() << k.contact << " " << int(k.flag_byte) << " " << k.facing);
    answer(k.contact, 1);
    f.set_u8(kItem + 0xE34, k.flag_byte);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_f32(kAttrs + 0x08, k.frames);
    f.set_f32(kItem + 0xE38, 1.75f * k.facing);
    // The 9.0 in the step and frame words is a marker: if it is still in the frame word
    // afterwards, no turn was started.
    f.set_f32(kItem + 0xE40, 9.0f);
    f.set_f32(kItem + 0xE44, 9.0f);
    f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
    run(kWalkColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep, kAnimRunning}));
    if (k.turns) {
      EXPECT_EQ(f32_at(f.cpu(), kItem + 0xE44), k.frames);
      // The turn spreads half a circle over the frames, scaled by the new facing: facing 1 and 10
      // frames give about -0.314 per frame. Product and quotient stay in double precision, and
      // only the result is narrowed.
      EXPECT_EQ(f32_at(f.cpu(), kItem + 0xE40), f32(3.141592653589793 * double(-k.facing) / double(k.frames)));
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), u8(k.flag_byte | 0x80));
      EXPECT_EQ(f32_at(f.cpu(), kItem + 0x2C), -k.facing);
      // Only bit 0x40 is cleared here; the walk animation sets it again when the turn is over.
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDC8), 0xFFFFFFBFu);
      // Velocity and facing flip at once, while the model's yaw catches up frame by frame.
      EXPECT_EQ(f32_at(f.cpu(), kItem + 0xE38), -1.75f * k.facing);
    } else {
      EXPECT_EQ(f32_at(f.cpu(), kItem + 0xE44), 9.0f);
      EXPECT_EQ(f32_at(f.cpu(), kItem + 0x2C), k.facing);
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDC8), 0xFFFFFFFFu);
    }
  }
  // The yaw step is the double quotient rounded once.
  answer(0x8, 1);
  // The last case above left the turning flag set, the facing at -0.5 and the frames at 7. Without
  // this reset the call would start no turn and the old step would be compared.
  f.set_u8(kItem + 0xE34, 0);
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_f32(kAttrs + 0x08, 10.0f);
  run(kWalkColl);
  EXPECT_EQ(f32_at(f.cpu(), kItem + 0xE40), f32(-3.141592653589793 / 10.0));
}

TEST_F(DobbleStates, KnockOutAtOrAboveTheThreshold) {
  plant_bl_calls(f, kKnockOut, {kKnockBack, kAirborne, kBDB4, kS3, kDestroyAll, kStateChange, kPose});
  struct Case {
    i32 damage;
    f32 threshold;
    bool out;
  };
  // Damage is signed, so -1 stays below a threshold of 0. It is compared in single precision:
  // 16777219 has no exact float and rounds to 16777220, which reaches the threshold, while a
  // comparison in double would fall short. A NaN threshold is never reached.
  for (const Case k :
       {Case{12, 12.0f, true}, Case{11, 12.0f, false}, Case{0, 0.0f, true}, Case{-1, 0.0f, false},
        Case{-5, -5.0f, true}, Case{-6, -5.0f, false}, Case{99, kNaN, false}, Case{16777219, 16777220.0f, true}}) {
    SCOPED_TRACE(::testing::Message() << k.damage << " " << k.threshold);
    f.set_u32(kItem + 0xC9C, u32(k.damage));
    f.set_f32(kAttrs + 0x14, k.threshold);
    run(kKnockOut);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    if (!k.out) {
      // Below the threshold the callback does nothing but answer 0.
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    // The effects are removed before the state change, and the pose is set after it.
    ASSERT_EQ(targets(), (std::vector<u32>{kKnockBack, kAirborne, kBDB4, kS3, kDestroyAll, kStateChange, kPose}));
    EXPECT_EQ(f.calls()[1].arg(3), kItem);
    EXPECT_EQ(f.calls()[5].arg(4), 3u);
    EXPECT_EQ(f.calls()[5].arg(5), 2u);
    EXPECT_EQ(f.calls()[6].arg(4), 0u);
    EXPECT_EQ(f.calls()[6].farg(1), 0.0);
  }
}

TEST_F(DobbleStates, ProjectileLifeEndsOnlyOnAnExactOne) {
  plant_bl_calls(f, kShotAnim, {kLifeStep, kDestroyAll});
  // 2 rules out a test for nonzero, and 0x101 rules out a test of the low byte alone.
  for (const auto& [step, result] : {std::pair{1u, 1u}, {0u, 0u}, {2u, 0u}, {0x101u, 0u}}) {
    f.stub(kLifeStep, [s = step](rt::Cpu& c) { c.regs.gpr[3] = s; });
    run(kShotAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], result) << step;
    EXPECT_EQ(f.calls_to(kDestroyAll).size(), result) << step;
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    if (result) {
      EXPECT_EQ(f.calls_to(kDestroyAll)[0].arg(3), kGobj);
    }
  }
}

TEST_F(DobbleStates, ProjectilePhysicsAcceleratesThenNormalisesACopy) {
  plant_bl_calls(f, kShotPhys, {kNormalize});
  std::vector<u32> seen;
  // The stub reads the vector through the pointer it receives, at the moment of the call, so the
  // copy must already be complete and include the acceleration. It writes nothing back.
  f.stub(kNormalize, [&seen](rt::Cpu& c) {
    for (u32 o = 0; o < 12; o += 4) seen.push_back(rt::read32(c, c.regs.gpr[3] + o));
  });
  f.set_f32(kAttrs + 0x0C, -0.25f);
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 4.0f);
  f.set_f32(kItem + 0x48, -0.5f);
  run(kShotPhys);
  ASSERT_EQ(f.calls().size(), 1u);
  // The copy fills 0xE40 to 0xE48, words the walk uses for its yaw step and remaining frames, so
  // the meaning of these offsets depends on which item runs.
  EXPECT_EQ(f.calls()[0].arg(3), kItem + 0xE40);
  EXPECT_EQ(seen, (std::vector<u32>{bits(3.0f), bits(3.75f), bits(-0.5f)}));
  // The velocity itself keeps the accelerated 4.0 - 0.25 = 3.75 and is not normalised.
  EXPECT_EQ(f32_at(f.cpu(), kItem + 0x44), 3.75f);
  EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), 3.0f);
}

TEST_F(DobbleStates, ProjectileContactOrsTheThreeStepsAndTurnsOnAny) {
  plant_bl_calls(f, kShotColl, {kFloorStep, kWallA, kWallB, kContactNormal, kContactTurn});
  // The last row tells a bitwise OR from a sum: 3, 3 and 1 give 3, not 7. The row with 0x80000000
  // shows that the mask is tested for nonzero and not for a positive value.
  for (const auto& [a, b, c, h] : {std::tuple{0u, 0u, 0u, 0u},
                                   {1u, 0u, 0u, 1u},
                                   {0u, 8u, 4u, 0xCu},
                                   {0x80000000u, 0u, 0x2u, 0x80000002u},
                                   {3u, 3u, 1u, 3u}}) {
    f.stub(kFloorStep, [v = a](rt::Cpu& cpu) { cpu.regs.gpr[3] = v; });
    f.stub(kWallA, [v = b](rt::Cpu& cpu) { cpu.regs.gpr[3] = v; });
    f.stub(kWallB, [v = c](rt::Cpu& cpu) { cpu.regs.gpr[3] = v; });
    run(kShotColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    if (h == 0) {
      // All three steps run even if an earlier one reports contact, since each may add bits.
      // Without contact the two follow-up calls are left out.
      EXPECT_EQ(targets(), (std::vector<u32>{kFloorStep, kWallA, kWallB}));
      continue;
    }
    ASSERT_EQ(targets(), (std::vector<u32>{kFloorStep, kWallA, kWallB, kContactNormal, kContactTurn})) << h;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls()[i].arg(3), kGobj);
    EXPECT_EQ(f.calls()[3].arg(3), kGobj);
    // Both follow-up calls receive the combined mask, not the result of a single step.
    EXPECT_EQ(f.calls()[3].arg(4), h);
    EXPECT_EQ(f.calls()[4].arg(3), kGobj);
    EXPECT_EQ(f.calls()[4].arg(4), h);
  }
}

}  // namespace
}  // namespace item_dobble_states_test
}  // namespace korv::game::item_dobble_states_test
