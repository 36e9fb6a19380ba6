// The tubbin on the port fixture, case by case: what its creation, spawn,
// state entries, walk, flight, blast-zone watch, food carrying and hit
// reaction hand each callee (and from which call site), what they store,
// and their empty, boundary and not-a-number branches.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_tubbin_states_test {
namespace item_tubbin_states_test {
namespace {

using engine_smoke::plant_bl_calls;

// These blocks stand for the game object, the item, its tables, joints and food; the fixture's
// constructor links them by pointers. Several tests pick stores out of a write log by address
// text: 8061 for the item, 806 for this whole range. Moving a block means changing those prefixes
// too, or the checks lose the stores they look for.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kRoot = 0x80630000, kChild = 0x80634000, kJoints = 0x80631000, kMotion = 0x80632000;
constexpr u32 kHitPoints = 0x80622000, kCommon = 0x80623000, kFood = 0x80640000, kAObj = 0x80650000;
constexpr u32 kTexAnim = 0x80673000;
// The routines under test. Some are also callees of others, such as kRootMotion or kWatch: a test
// that stubs one sees it in the call list, and one that does not gets its real effects instead.
constexpr u32 kCreate = 0x802D8618, kSpawned = 0x802D8688, kEnterWait = 0x802D8894, kWaitPhys = 0x802D88D4,
              kEnterWalk = 0x802D8918, kWalkAnim = 0x802D8984, kWalkPhys = 0x802D8A54, kWalkColl = 0x802D8CC8,
              kFlungPhys = 0x802D8DBC, kStunPhys = 0x802D8E54, kStunColl = 0x802D8EA4, kDamaged = 0x802D8EC8,
              kEnterFlee = 0x802D9168, kFleeAnim = 0x802D9274, kFleePhys = 0x802D9384, kFleeColl = 0x802D95F4,
              kCarry = 0x802D96B0, kWatch = 0x802D9714, kClearMotion = 0x802D98AC, kRootMotion = 0x802D98C4,
              kEvtUnk = 0x802D9A0C;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80, kCamPoint = 0x80224BF8,
              kForget = 0x8026B894, kStateChange = 0x80268E5C, kStageStep = 0x8026DA70, kGravity = 0x80272860,
              kAnimRunning = 0x80272C6C, kSpin = 0x80274A64, kAirborne = 0x802762BC, kWall = 0x80276308,
              kEnemyCreate = 0x8027B5B0, kEnemyStart = 0x8027B730, kKnockBack = 0x8027B798, kGiveBack = 0x8027CE44,
              kFoodRelease = 0x8028F8E4, kFoodStop = 0x8028F968, kFoodRemove = 0x8028F9B8, kFoodPlace = 0x8028F9D8,
              kFoodCreate = 0x8028FAF4, kFoodRest = 0x8028FC5C, kFoodHeld = 0x8028FD7C, kSetFlags = 0x8036401C,
              kSetRate = 0x8036530C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220;
constexpr u32 kPi = 0x40490FDB;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void answer_r3(testing::PortFixture& f, u32 addr, u32 value) {
  f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
}
void answer_f1(testing::PortFixture& f, u32 addr, f32 value) {
  f.stub(addr, [value](rt::Cpu& c) { c.regs.fpr[1] = {double(value), double(value)}; });
}

// Builds the guest memory a test starts from. kGobj leads to the item at 0x2C and to the root
// joint at 0x28; the joint's child leads to kAObj and, through three more objects, to kTexAnim.
// The attributes hold the hit-point pointer at 0, the speeds of classes 0 to 2 at 4, 8 and 12, and
// the scatter at 0x14.
struct TubbinStates : ::testing::Test {
  TubbinStates() {
    f.register_unit("vantor/it/kinds/ittubbin");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x7C, kAObj);
    constexpr u32 kDObj = 0x80670000, kMObj = 0x80671000, kTObj = 0x80672000;
    f.set_u32(kChild + 0x18, kDObj);
    f.set_u32(kDObj + 8, kMObj);
    f.set_u32(kMObj + 8, kTObj);
    f.set_u32(kTObj + 0x64, kTexAnim);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 4, kMotion);
    f.set_u32(kAttrs + 0x00, kHitPoints);
    f.set_u32(kHitPoints, 10);
    f.set_f32(kAttrs + 0x04, 1.25f);
    f.set_f32(kAttrs + 0x08, 2.5f);
    f.set_f32(kAttrs + 0x0C, 3.75f);
    f.set_f32(kAttrs + 0x14, 4.0f);
    f.set_f32(kCommon + 0x10, 0.375f);
    f.set_f32(kCommon + 0x14, -5.5f);
    f.set_f32(kItem + 0x2C, 1.0f);
    for (const u32 t :
         {kCamPoint, kStateChange, kGravity,   kSpin,     kAirborne,  kEnemyStart, kGiveBack,  kFoodRelease,
          kFoodStop, kFoodRemove,  kFoodPlace, kFoodRest, kFoodHeld,  kSetFlags,   kSetRate,   kDirty,
          kAssert,   kForget,      kRandf,     kRandi,    kKnockBack, kWall,       kStageStep, kAnimRunning})
      f.stub(t);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kStateChange, state_change_stand_ins::change_item_state);
  }
  // Clears the recorded calls first, so f.calls() and targets() speak of the latest run only. It
  // sets r3 and no other argument; a routine that takes more is called through f.call directly.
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
  testing::PortFixture f;
};

// --- creation and spawn ---------------------------------------------------

TEST_F(TubbinStates, CreationHandsTheKindAndPositionAndStoresLowBytes) {
  // Plants call instructions from the routine's first word on, one per listed callee, so the LR a
  // stub sees tells the call site: the n-th entry returns to the routine's address + 4 * n,
  // counted from 1. The list therefore has to keep the order, and the repeats, of the routine's
  // own calls; a callee listed twice has its two sites told apart that way.
  plant_bl_calls(f, kCreate, {kEnemyCreate, kEnterWait});
  f.stub(kEnterWait);
  answer_r3(f, kEnemyCreate, kGobj);
  struct Case {
    u32 index, speed, delay;
    u8 index_byte, speed_byte;
  };
  // Index and speed are stored as low bytes, so 0x100 leaves 0x00 and 0x1FF leaves 0xFF, while the
  // delay keeps all 32 bits.
  for (const Case k : {Case{0x100, 0x1FF, 0x80000001, 0x00, 0xFF}, Case{0xAB, 2, 0, 0xAB, 2}}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = k.index;
    f.cpu().regs.gpr[4] = 0x80660010;
    f.cpu().regs.gpr[5] = k.speed;
    f.cpu().regs.gpr[6] = k.delay;
    f.cpu().regs.gpr[7] = 0x5555;
    f.call(kCreate);
    ASSERT_EQ(targets(), (std::vector<u32>{kEnemyCreate, kEnterWait}));
    const testing::StubCall made = f.calls()[0];
    EXPECT_EQ(made.arg(3), 210u);
    EXPECT_EQ(made.arg(4), 0x80660010u);
    EXPECT_EQ(made.arg(5), 0u);
    EXPECT_EQ(made.arg(6), 0u);
    EXPECT_EQ(made.arg(7), 1u);
    EXPECT_EQ(f.calls()[1].arg(3), kGobj);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF4), k.index_byte);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF5), k.speed_byte);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), k.delay);
  }
}

TEST_F(TubbinStates, CreationWithNoItemMadeStoresNothing) {
  plant_bl_calls(f, kCreate, {kEnemyCreate, kEnterWait});
  f.stub(kEnterWait);
  answer_r3(f, kEnemyCreate, 0);
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = 0x80660010;
  f.cpu().regs.gpr[5] = 1;
  f.cpu().regs.gpr[6] = 25;
  const mem::WriteLog stores = f.call(kCreate);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnemyCreate}));
  // Other stores, such as those to the stack, are allowed; an address that begins with 806 lies in
  // the fixture's blocks.
  for (const std::string& s : testing::store_texts(stores)) EXPECT_FALSE(s.starts_with("806")) << s;
}

TEST_F(TubbinStates, WaitEntryZeroesYThenXAndEntersStateZero) {
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 4.0f);
  plant_bl_calls(f, kEnterWait, {kStateChange});
  f.stub(kStateChange);  // the entry's own stores only
  const mem::WriteLog stores = run(kEnterWait);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  std::vector<std::string> item_stores;
  for (const std::string& s : testing::store_texts(stores))
    if (s.starts_with("8061")) item_stores.push_back(s);
  EXPECT_EQ(item_stores, (std::vector<std::string>{"80610044: 00000000", "80610040: 00000000"}));
}

// The list holds an assert pair and a marking call for each of the two rotation sets, so the first
// set marks from offset 36 and the second from 48. The fields the spawn must clear start non-zero,
// or a missing store would go unseen.
struct TubbinSpawn : TubbinStates {
  TubbinSpawn() {
    plant_bl_calls(f, kSpawned,
                {kEnemyStart, kFoodCreate, kFoodStop, kFoodPlace, kFoodHeld, kAirborne, kAssert, kAssert, kDirty,
                 kAssert, kAssert, kDirty, kEnterWait});
    f.stub(kEnterWait);
    f.set_u8(kItem + 0xDCC, 0xFF);
    f.set_u32(kItem + 0xD5C, 0xDEADBEEF);
    f.set_u32(kItem + 0xE00, 77);
    f.set_u8(kItem + 0xDF6, 9);
    f.set_f32(kItem + 0x2C, 0.5f);
  }
};

TEST_F(TubbinSpawn, WithFoodPicksItUpAndFacesTowardTheMiddle) {
  answer_r3(f, kFoodCreate, kFood);
  struct Case {
    f32 x;
    f32 facing;
    u32 rotation;
    u32 dirty_offset;  // which of the two inline rotation sets ran
  };
  // Only an x below 0 gives facing 1 and rotation 0. Zero, -0.0 and NaN all fail the comparison
  // and take the other branch, facing -1 with a rotation of pi and the second marking site.
  for (const Case k : {Case{-3.0f, 1.0f, 0, 9 * 4}, Case{0.0f, -1.0f, kPi, 12 * 4}, Case{-0.0f, -1.0f, kPi, 12 * 4},
                       Case{kNaN, -1.0f, kPi, 12 * 4}, Case{5.0f, -1.0f, kPi, 12 * 4}}) {
    SCOPED_TRACE(k.x);
    f.set_f32(kItem + 0x4C, k.x);
    f.set_u32(kRoot + 0x20, 0x12345678);
    f.set_u32(kItem + 0xE28, 0);
    run(kSpawned);
    ASSERT_EQ(targets(), (std::vector<u32>{kEnemyStart, kFoodCreate, kFoodStop, kFoodPlace, kFoodHeld, kAirborne,
                                           kDirty, kEnterWait}));
    const auto& c = f.calls();
    EXPECT_EQ(c[0].arg(3), kGobj);
    EXPECT_EQ(c[1].arg(3), 0u);
    EXPECT_EQ(c[1].arg(4), kItem + 0x4C);
    EXPECT_EQ(c[2].arg(3), kFood);
    EXPECT_EQ(c[3].arg(3), kFood);
    EXPECT_EQ(c[3].arg(4), kItem + 0x4C);
    // The food is placed with 1.0 whatever the facing: the third case starts with the -1 that the
    // second one left, and still expects 1.0 here.
    EXPECT_EQ(c[3].farg(1), 1.0);
    EXPECT_EQ(c[4].arg(3), kFood);
    EXPECT_EQ(c[5].arg(3), kItem);
    EXPECT_EQ(c[6].arg(3), kRoot);
    EXPECT_EQ(c[6].lr - kSpawned, k.dirty_offset);
    EXPECT_EQ(c[7].arg(3), kGobj);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), kFood);
    // 0xFF becomes 0xEF: the spawn clears the bit 0x10, the one that a hit or a blast-zone exit
    // sets.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD5C), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE00), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF6), 0u);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x54), 2.0f);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x2C), k.facing);
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x20), k.rotation);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x30), 1.0f);
  }
}

TEST_F(TubbinSpawn, WithoutFoodSkipsTheFoodSteps) {
  answer_r3(f, kFoodCreate, 0);
  f.set_f32(kItem + 0x4C, -1.0f);
  f.set_u32(kItem + 0xE28, kFood);
  run(kSpawned);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnemyStart, kFoodCreate, kAirborne, kDirty, kEnterWait}));
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), 0u);
}

TEST_F(TubbinSpawn, RotationSetChecksTheJointFlagsAndFollowsTheDirtyRule) {
  answer_r3(f, kFoodCreate, 0);
  struct Case {
    f32 x;
    u32 flags;
    std::vector<u32> assert_offsets;
    bool dirty;
  };
  for (const Case& k : {Case{-1.0f, 0x00020000, {8 * 4}, true}, Case{1.0f, 0x00020000, {11 * 4}, true},
                        Case{1.0f, 0x00000040, {}, false}, Case{-1.0f, 0x00800040, {}, true},
                        Case{1.0f, 0x02000000, {}, false}, Case{-1.0f, 0x028200BF, {8 * 4}, false}}) {
    SCOPED_TRACE(k.flags);
    f.set_f32(kItem + 0x4C, k.x);
    f.set_u32(kRoot + 0x14, k.flags);
    run(kSpawned);
    EXPECT_EQ(testing::return_offsets(f, kSpawned, kAssert), k.assert_offsets);
    for (const testing::StubCall& a : f.calls_to(kAssert)) {
      EXPECT_EQ(a.arg(3), 0x804D5640u);
      EXPECT_EQ(a.arg(4), 661u);
      EXPECT_EQ(a.arg(5), 0x803F8440u);
    }
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x20), k.x < 0 ? 0u : kPi);
  }
}

TEST_F(TubbinStates, EmptyCallbacksOnlyAnswerZero) {
  for (const u32 fn : {0x802D88CCu, 0x802D8910u, 0x802D8DB4u, 0x802D8E44u, 0x802D8E4Cu}) {
    item_kind_smoke::expect_one_call(f, kGobj, {fn, item_kind_smoke::kNoCallee, {}, 0u});
  }
}

TEST_F(TubbinStates, EvtUnkHandsBothRegistersOn) {
  plant_bl_calls(f, kEvtUnk, {kForget});
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGobj;
  f.cpu().regs.gpr[4] = 0x80ABCDE0;
  f.call(kEvtUnk);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kForget);
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x80ABCDE0u);
}

// --- wait, walk entry and root motion -------------------------------------

TEST_F(TubbinStates, WaitCountsDownThenEntersTheWalk) {
  plant_bl_calls(f, kWaitPhys, {kEnterWalk});
  f.stub(kEnterWalk);
  // The count is tested before it is lowered: 1 becomes 0 without entering the walk, and the next
  // run, which finds 0, enters it. A delay of n thus takes n + 1 runs. Only zero ends the wait;
  // 0x80000000 and 0xFFFFFFFF are counted down like other values.
  for (const auto& [delay, after, enters] : {std::tuple{0u, 0u, true},
                                             {1u, 0u, false},
                                             {0x80000000u, 0x7FFFFFFFu, false},
                                             {0xFFFFFFFFu, 0xFFFFFFFEu, false}}) {
    f.set_u32(kItem + 0xDF8, delay);
    run(kWaitPhys);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), after);
    EXPECT_EQ(f.calls().size(), enters ? 1u : 0u);
    if (enters) {
      EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    }
  }
}

TEST_F(TubbinStates, WalkEntryClearsTheSavedMotionBeforeTheStateChange) {
  plant_bl_calls(f, kEnterWalk, {kClearMotion, kStateChange, kRootMotion});
  f.stub(kRootMotion);
  // The word at 0xDF8 is shared between the states: the wait counts its delay there, walk and
  // flight their turn frames, the stun its length. A stale count must not reach the walk, so its
  // entry sets 0.
  f.set_u32(kItem + 0xDF8, 7);
  f.set_f32(kItem + 0xE10, 1.0f);
  f.set_f32(kItem + 0xE14, 2.0f);
  f.set_f32(kItem + 0xE18, 3.0f);
  bool cleared_first = false;
  f.stub(kStateChange, [&](rt::Cpu& c) {
    cleared_first = rt::read32(c, kItem + 0xE14) == 0;
    state_change_stand_ins::change_item_state(c);
  });
  run(kEnterWalk);
  EXPECT_TRUE(cleared_first);
  // kClearMotion is planted but not stubbed, so it runs for real and does not appear among the
  // targets.
  EXPECT_EQ(targets(), (std::vector<u32>{kStateChange, kRootMotion}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(f.calls()[1].arg(3), kMotion);
  EXPECT_EQ(f.calls()[1].arg(4), kItem);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kCarry);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE10), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE18), 0u);
}

TEST_F(TubbinStates, ClearMotionStoresXYZInOrder) {
  f.set_u32(kItem + 0xE10, 0xFFFFFFFF);
  const mem::WriteLog stores = run(kClearMotion);
  EXPECT_EQ(testing::store_texts(stores),
            (std::vector<std::string>{"80610E10: 00000000", "80610E14: 00000000", "80610E18: 00000000"}));
}

TEST_F(TubbinStates, RootMotionTurnsTheJointMovementIntoVelocity) {
  plant_bl_calls(f, kRootMotion, {kAssert, kAssert, kDirty});
  struct Case {
    f32 facing, tx, ty, tz, sx, sy, sz;
    u32 flags;
    bool dirty;
  };
  // The velocity is what the joint moved since the saved motion: its z, times the facing, becomes
  // x, its y stays y and its x becomes z. For the first case that is -1 * (10 - 9) = -1, 2.25 -
  // 0.25 = 2 and 1.5 - 0.5 = 1. The joint's position is then saved for the next difference and set
  // to 0.
  for (const Case k : {Case{-1.0f, 1.5f, 2.25f, 10.0f, 0.5f, 0.25f, 9.0f, 0, true},
                       Case{1.0f, 1.0000001f, -3.0f, 0.1f, 1.0f, 1.0f, 0.2f, 0x40, false},
                       Case{-0.5f, 0.0f, 0.0f, kNaN, 0.0f, 0.0f, 1.0f, 0x00800040, true},
                       Case{1.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 0x02800000, false}}) {
    SCOPED_TRACE(k.tz);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_f32(kMotion + 0x38, k.tx);
    f.set_f32(kMotion + 0x3C, k.ty);
    f.set_f32(kMotion + 0x40, k.tz);
    f.set_f32(kItem + 0xE10, k.sx);
    f.set_f32(kItem + 0xE14, k.sy);
    f.set_f32(kItem + 0xE18, k.sz);
    f.set_u32(kMotion + 0x14, k.flags);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kMotion;
    f.cpu().regs.gpr[4] = kItem;
    f.call(kRootMotion);
    // Compared as bits, because a NaN is not equal to itself as a number.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x40), bits(k.facing * (k.tz - k.sz)));
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x44), k.ty - k.sy);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x48), k.tx - k.sx);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE10), bits(k.tx));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE14), bits(k.ty));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE18), bits(k.tz));
    for (u32 o = 0x38; o <= 0x40; o += 4) EXPECT_EQ(rt::read32(f.cpu(), kMotion + o), 0u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    ASSERT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u);
    if (k.dirty) {
      EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kMotion);
    }
  }
}

TEST_F(TubbinStates, RootMotionWithoutAJointStoresNothing) {
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.gpr[4] = kItem;
  const mem::WriteLog stores = f.call(kRootMotion);
  EXPECT_TRUE(f.calls().empty());
  for (const std::string& s : testing::store_texts(stores)) EXPECT_FALSE(s.starts_with("8061")) << s;
}

// --- walk and flight animation --------------------------------------------

TEST_F(TubbinStates, WalkAnimationRestartsFromItsSecondRootMotionSite) {
  plant_bl_calls(f, kWalkAnim, {kRootMotion, kAnimRunning, kStateChange, kRootMotion, kSetFlags});
  f.stub(kRootMotion);
  struct Case {
    u32 running, e00;
    bool restart, flags;
  };
  // A running answer of 0 restarts state 1. Apart from that, a word at 0xE00 above 960 sets the
  // flags, compared as signed: 0x80000000 does not, 0x7FFFFFFF does. The root-motion call comes
  // from the first planted site, offset 4, and a restart adds the fourth, offset 16.
  for (const Case k : {Case{1, 960, false, false}, Case{0, 0, true, false}, Case{5, 961, false, true},
                       Case{0, 0x80000000, true, false}, Case{0, 0x7FFFFFFF, true, true}}) {
    SCOPED_TRACE(k.e00);
    answer_r3(f, kAnimRunning, k.running);
    f.set_u32(kItem + 0xE00, k.e00);
    f.set_u32(kItem + 0xDF8, 5);
    f.set_u32(kItem + 0xD20, 0);
    f.set_f32(kItem + 0xE14, 6.0f);
    run(kWalkAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(testing::return_offsets(f, kWalkAnim, kRootMotion),
              (k.restart ? std::vector<u32>{4, 16} : std::vector<u32>{4}));
    for (const testing::StubCall& m : f.calls_to(kRootMotion)) {
      EXPECT_EQ(m.arg(3), kMotion);
      EXPECT_EQ(m.arg(4), kItem);
    }
    EXPECT_EQ(f.calls_to(kAnimRunning)[0].arg(3), kGobj);
    ASSERT_EQ(f.calls_to(kStateChange).size(), k.restart ? 1u : 0u);
    if (k.restart) {
      EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
      EXPECT_EQ(f.calls_to(kStateChange)[0].arg(5), 2u);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), k.restart ? 0u : 5u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), k.restart ? kCarry : 0u);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0xE14), 6.0f);  // a restart keeps the saved motion
    ASSERT_EQ(f.calls_to(kSetFlags).size(), k.flags ? 1u : 0u);
    if (k.flags) {
      EXPECT_EQ(f.calls_to(kSetFlags)[0].arg(3), kAObj);
      EXPECT_EQ(f.calls_to(kSetFlags)[0].arg(4), 0x10000000u);
    }
  }
}

TEST_F(TubbinStates, FleeAnimationRatesAndFlagsBySiteAroundTheBound) {
  plant_bl_calls(f, kFleeAnim,
              {kRootMotion, kAnimRunning, kStateChange, kRootMotion, kSetFlags, kSetRate, kSetFlags, kSetRate});
  f.stub(kRootMotion);
  struct Case {
    u32 running, e00;
    std::vector<u32> flag_sites, rate_sites;
  };
  // Up to 960, again signed, the rate goes to kAObj from offset 24 and to kTexAnim from 32. Above
  // it, two flag calls from 20 and 28 take the place of the first rate call, so a single rate
  // call, for the texture, remains.
  for (const Case& k : {Case{1, 960, {}, {24, 32}}, Case{1, 0xFFFFFFFF, {}, {24, 32}}, Case{0, 961, {20, 28}, {32}},
                        Case{0x80000000, 960, {}, {24, 32}}}) {
    SCOPED_TRACE(k.e00);
    answer_r3(f, kAnimRunning, k.running);
    f.set_u32(kItem + 0xE00, k.e00);
    run(kFleeAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(testing::return_offsets(f, kFleeAnim, kRootMotion),
              (k.running ? std::vector<u32>{4} : std::vector<u32>{4, 16}));
    if (!k.running) {
      EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 4u);
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kCarry);  // named again after the change
    }
    EXPECT_EQ(testing::return_offsets(f, kFleeAnim, kSetFlags), k.flag_sites);
    for (const testing::StubCall& s : f.calls_to(kSetFlags)) {
      EXPECT_EQ(s.arg(3), kAObj);
      EXPECT_EQ(s.arg(4), 0x10000000u);
    }
    EXPECT_EQ(testing::return_offsets(f, kFleeAnim, kSetRate), k.rate_sites);
    const auto rates = f.calls_to(kSetRate);
    EXPECT_EQ(rates.back().arg(3), kTexAnim);
    if (rates.size() == 2) {
      EXPECT_EQ(rates[0].arg(3), kAObj);
    }
    for (const testing::StubCall& s : rates) EXPECT_EQ(s.farg(1), 2.0);
  }
}

// --- walk and flight physics: speed, rise and the turn step ----------------

struct TubbinTurn : TubbinStates {
  TubbinTurn() {
    // Both routines hold the same turn code, but the walk calls the watch first, so its sites lie
    // 4 bytes later than the flight's: the turn step marks from 12 against 8, the rotation set
    // from 24 against 20.
    plant_bl_calls(f, kWalkPhys, {kWatch, kAssert, kDirty, kAssert, kAssert, kDirty});
    plant_bl_calls(f, kFleePhys, {kAssert, kDirty, kAssert, kAssert, kDirty});
    f.stub(kWatch);
  }
};

// The class indexes the speeds at kAttrs + 4 as a signed byte, so 0xFF is -1 and reads the word
// before them, at kAttrs + 0. That word is the hit-point pointer, which the test overwrites and
// puts back at the end. Class 1 with facing -1 gives -2.5 in the walk and 1.5 times that, -3.75,
// in the flight.
TEST_F(TubbinTurn, SpeedClassIsReadSignExtendedAndFlightIsHalfAgainFaster) {
  struct Case {
    u8 cls;
    f32 facing, speed;
  };
  f.set_f32(kAttrs + 0x00, 0.75f);  // what class -1 reads
  for (const Case k : {Case{0, 1.0f, 1.25f}, Case{1, -1.0f, 2.5f}, Case{2, 0.5f, 3.75f}, Case{0xFF, -1.0f, 0.75f}}) {
    SCOPED_TRACE(int(k.cls));
    f.set_u8(kItem + 0xDF5, k.cls);
    f.set_f32(kItem + 0x2C, k.facing);
    run(kWalkPhys);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), k.facing * k.speed);
    ASSERT_EQ(f.calls_to(kWatch).size(), 1u);
    EXPECT_EQ(f.calls_to(kWatch)[0].arg(3), kGobj);
    run(kFleePhys);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), 1.5f * (k.facing * k.speed));
    EXPECT_TRUE(f.calls_to(kWatch).empty());
  }
  f.set_u32(kAttrs + 0x00, kHitPoints);
}

TEST_F(TubbinTurn, RiseAboveTheBoundAddsAFractionOfTheSpeed) {
  f.set_u8(kItem + 0xDF5, 1);
  struct Case {
    u32 e00;
    f32 facing, y;
    bool rises;
  };
  // With class 1 the walk's speed is 2.5, so a y of 0.5 rises by 0.04 * 2.5 to 0.6; the flight's
  // 3.75 takes it to 0.65. The speed counts without its sign, so a facing of -1 rises as well. 960
  // itself and the negative 0x80000000 do not rise.
  for (const Case k : {Case{960, 1.0f, 0.5f, false}, Case{961, 1.0f, 0.5f, true}, Case{961, -1.0f, -7.0f, true},
                       Case{0x80000000, 1.0f, 0.5f, false}}) {
    for (const u32 fn : {kWalkPhys, kFleePhys}) {
      SCOPED_TRACE(k.e00);
      f.set_u32(kItem + 0xE00, k.e00);
      f.set_f32(kItem + 0x2C, k.facing);
      f.set_f32(kItem + 0x44, k.y);
      run(fn);
      const f32 vx = f32_at(f.cpu(), kItem + 0x40);
      const f32 s = vx < 0 ? -vx : vx;
      // A fused multiply-add rounds once; a separate product and sum could differ in the last bit.
      const f32 expected = k.rises ? std::fmaf(0.04f, s, k.y) : k.y;
      EXPECT_EQ(f32_at(f.cpu(), kItem + 0x44), expected);
    }
  }
}

TEST_F(TubbinTurn, TurnStepTurnsThenCountsOrSetsByTheFacing) {
  struct Case {
    u32 counter;
    f32 facing;
    u32 rotation_before, rotation_after, counter_after;
    u32 walk_dirty, flee_dirty;
  };
  // One step is a twentieth of pi, so the 20 frames that a wall turn sets add up to half a turn.
  const u32 turned = bits(0.5f + 0.15707964f);
  // While the counter is not 0, a step turns the root joint and lowers the counter, negative
  // values included. At 0 the rotation is set outright: pi for a facing of exactly -1, else 0, so
  // -0.999 and NaN give 0. The two ways use different marking sites.
  for (const Case k :
       {Case{3, 1.0f, bits(0.5f), turned, 2, 12, 8}, Case{0xFFFFFFFF, 1.0f, bits(0.5f), turned, 0xFFFFFFFE, 12, 8},
        Case{0, -1.0f, bits(0.5f), kPi, 0, 24, 20}, Case{0, 1.0f, bits(0.5f), 0, 0, 24, 20},
        Case{0, -0.999f, kPi, 0, 0, 24, 20}, Case{0, kNaN, kPi, 0, 0, 24, 20}}) {
    for (const auto& [fn, site] : {std::pair{kWalkPhys, k.walk_dirty}, {kFleePhys, k.flee_dirty}}) {
      SCOPED_TRACE(k.counter);
      f.set_u32(kItem + 0xDF8, k.counter);
      f.set_f32(kItem + 0x2C, k.facing);
      f.set_u32(kRoot + 0x20, k.rotation_before);
      run(fn);
      EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x20), k.rotation_after);
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), k.counter_after);
      EXPECT_EQ(testing::return_offsets(f, fn, kDirty), std::vector<u32>{site});
      EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kRoot);
      EXPECT_TRUE(f.calls_to(kAssert).empty());
    }
  }
}

TEST_F(TubbinTurn, RotationSetAssertsFromItsOwnSiteOnALockedJoint) {
  f.set_u32(kRoot + 0x14, 0x00020040);  // locked, matrix already dirty
  f.set_u32(kItem + 0xDF8, 0);
  run(kWalkPhys);
  EXPECT_EQ(testing::return_offsets(f, kWalkPhys, kAssert), std::vector<u32>{20});
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 661u);
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x20), 0u);
}

// --- walk and flight collision --------------------------------------------

TEST_F(TubbinStates, WallTurnOnlyWithoutTurnFramesAndOnlyResultOneRestarts) {
  plant_bl_calls(f, kWalkColl, {kStageStep, kWall, kStateChange, kRootMotion});
  plant_bl_calls(f, kFleeColl, {kStageStep, kWall, kEnterFlee});
  f.stub(kRootMotion);
  f.stub(kEnterFlee);
  f.set_u8(kItem + 0xDF5, 2);
  struct Case {
    u32 step, wall, counter;
    bool turns, restarts;
  };
  // The wall is asked about only when the counter is 0, and any non-zero answer turns: the facing
  // flips, the speed becomes that of class 2, 3.75, and 20 turn frames start. A turn wins over a
  // restart. Without one, a stage step of exactly 1 restarts the state, even with turn frames
  // left, as in the case with counter 4; 2 and 0xFFFFFFFF do nothing.
  for (const Case k :
       {Case{1, 1, 0, true, false}, Case{1, 0, 0, false, true}, Case{2, 0, 0, false, false},
        Case{0xFFFFFFFF, 0, 0, false, false}, Case{1, 1, 4, false, true}, Case{0, 0x100, 0, true, false}}) {
    for (const u32 fn : {kWalkColl, kFleeColl}) {
      SCOPED_TRACE(fn);
      answer_r3(f, kStageStep, k.step);
      answer_r3(f, kWall, k.wall);
      f.set_u32(kItem + 0xDF8, k.counter);
      f.set_f32(kItem + 0x2C, -1.0f);
      f.set_f32(kItem + 0x40, 9.0f);
      run(fn);
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      EXPECT_EQ(f.calls_to(kStageStep)[0].arg(3), kGobj);
      EXPECT_EQ(f.calls_to(kWall).size(), k.counter == 0 ? 1u : 0u);
      if (k.turns) {
        EXPECT_EQ(f32_at(f.cpu(), kItem + 0x2C), 1.0f);
        EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), 3.75f);  // no factor 1.5 in the flight either
        EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 20u);
      } else {
        EXPECT_EQ(f32_at(f.cpu(), kItem + 0x2C), -1.0f);
        EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), 9.0f);
      }
      if (fn == kWalkColl) {
        ASSERT_EQ(f.calls_to(kStateChange).size(), k.restarts ? 1u : 0u);
        if (k.restarts) {
          EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
          EXPECT_EQ(f.calls_to(kRootMotion)[0].arg(3), kMotion);
          EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 0u);
          EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kCarry);
        }
      } else {
        ASSERT_EQ(f.calls_to(kEnterFlee).size(), k.restarts ? 1u : 0u);
        if (k.restarts) {
          EXPECT_EQ(f.calls_to(kEnterFlee)[0].arg(3), kGobj);
        }
      }
      // The hook stored by this restart must not satisfy the check in a later pass.
      f.set_u32(kItem + 0xD20, 0);
    }
  }
}

// --- blast-zone watch -----------------------------------------------------

struct TubbinWatch : TubbinStates {
  TubbinWatch() {
    // Offsets 4 to 16 are the four edge tests of an item already inside, 20 is the food's removal,
    // and 24 and 28 are the left and right edges asked for while it is not yet inside.
    plant_bl_calls(f, kWatch, {kRight, kLeft, kTop, kBottom, kFoodRemove, kLeft, kRight});
    answer_f1(f, kRight, 100.0f);
    answer_f1(f, kLeft, -100.0f);
    answer_f1(f, kTop, 80.0f);
    answer_f1(f, kBottom, -60.0f);
  }
};

TEST_F(TubbinWatch, NotYetInsideMarksOnlyWellInsideBothSides) {
  struct Case {
    f32 x;
    u8 inside;
    std::vector<u32> left_sites, right_sites;
  };
  // The item counts as inside once it is more than 20 within both sides, here strictly between -80
  // and 80. The left edge is asked first, and the right one only when the left test passes, so NaN
  // and -500 stop after one call. y plays no part: it stays at 1000, far above the top.
  for (const Case& k :
       {Case{0.0f, 1, {24}, {28}}, Case{-80.0f, 0, {24}, {}}, Case{-79.9f, 1, {24}, {28}}, Case{80.0f, 0, {24}, {28}},
        Case{500.0f, 0, {24}, {28}}, Case{-500.0f, 0, {24}, {}}, Case{kNaN, 0, {24}, {}}}) {
    SCOPED_TRACE(k.x);
    f.set_u8(kItem + 0xDF6, 0);
    f.set_u8(kItem + 0xDCC, 0x00);
    f.set_u32(kItem + 0xE28, kFood);
    f.set_f32(kItem + 0x4C, k.x);
    f.set_f32(kItem + 0x50, 1000.0f);
    run(kWatch);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF6), k.inside);
    EXPECT_EQ(testing::return_offsets(f, kWatch, kLeft), k.left_sites);
    EXPECT_EQ(testing::return_offsets(f, kWatch, kRight), k.right_sites);
    EXPECT_TRUE(f.calls_to(kFoodRemove).empty());
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), kFood);
  }
}

TEST_F(TubbinWatch, InsideTestsEachEdgeInTurnAndRunsOneExitStep) {
  struct Case {
    f32 x, y;
    std::vector<u32> called;
    bool exits;
  };
  // An edge counts as crossed when the item is more than 20 beyond it: 120 stays, 120.5 leaves.
  // The edges are asked right, left, top, bottom, and the first one crossed ends the tests, so the
  // list shows how far they went. NaN crosses none and goes through all four.
  for (const Case& k : {Case{120.5f, 0.0f, {kRight}, true}, Case{120.0f, 0.0f, {kRight, kLeft, kTop, kBottom}, false},
                        Case{-120.5f, 0.0f, {kRight, kLeft}, true}, Case{0.0f, 100.5f, {kRight, kLeft, kTop}, true},
                        Case{0.0f, -80.5f, {kRight, kLeft, kTop, kBottom}, true},
                        Case{0.0f, -80.0f, {kRight, kLeft, kTop, kBottom}, false},
                        Case{kNaN, kNaN, {kRight, kLeft, kTop, kBottom}, false}}) {
    for (const u32 food : {kFood, 0u}) {
      SCOPED_TRACE(::testing::Message() << k.x << " " << k.y << " food " << food);
      f.set_u8(kItem + 0xDF6, 0x80);
      f.set_u8(kItem + 0xDCC, 0x6F);
      f.set_u32(kItem + 0xE28, food);
      f.set_f32(kItem + 0x4C, k.x);
      f.set_f32(kItem + 0x50, k.y);
      run(kWatch);
      std::vector<u32> called = targets();
      if (k.exits && food) {
        ASSERT_EQ(called.back(), kFoodRemove);
        called.pop_back();
        EXPECT_EQ(f.calls_to(kFoodRemove)[0].arg(3), kFood);
      }
      EXPECT_EQ(called, k.called);
      for (const testing::StubCall& c : f.calls())
        if (c.target == kRight || c.target == kLeft) {
          EXPECT_LT(c.lr - kWatch, 12u);
        }
      // An exit sets the bit 0x10, 0x6F to 0x7F, whether or not there was food to remove.
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), k.exits ? 0x7Fu : 0x6Fu);
      EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), k.exits ? 0u : food);
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF6), 0x80u);
    }
  }
}

// --- carrying -------------------------------------------------------------

TEST_F(TubbinStates, CarryPlacesTheFoodAtTheVectorItsCodeAddresses) {
  constexpr u32 kAddiR4 = 0x38810018;  // addi r4, r1, 0x18
  // The low half of this instruction, 0x18, is the stack offset that the check of r4 expects. It
  // takes the routine's first word, so the call is planted 4 bytes further on.
  f.set_u32(kCarry, kAddiR4);
  plant_bl_calls(f, kCarry + 4, {kFoodPlace});
  f.set_f32(kItem + 0x4C, 7.5f);
  f.set_f32(kItem + 0x50, -3.25f);
  f.set_f32(kItem + 0x54, 99.0f);
  for (const f32 facing : {1.0f, -1.0f, 0.25f}) {
    f.set_u32(kItem + 0xE28, kFood);
    f.set_f32(kItem + 0x2C, facing);
    run(kCarry);
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall place = f.calls()[0];
    EXPECT_EQ(place.arg(3), kFood);
    EXPECT_EQ(place.arg(4), place.sp + 0x18);
    EXPECT_EQ(place.farg(1), double(facing));
    EXPECT_EQ(f32_at(f.cpu(), place.arg(4)), 7.5f);
    EXPECT_EQ(f32_at(f.cpu(), place.arg(4) + 4), -3.25f);
    // The food's z comes from the facing alone, -2 for 1 and 2 for -1; the item's own z of 99 must
    // not reach it.
    EXPECT_EQ(f32_at(f.cpu(), place.arg(4) + 8), -2.0f * facing);
  }
  f.set_u32(kItem + 0xE28, 0);
  const mem::WriteLog stores = run(kCarry);
  EXPECT_TRUE(f.calls().empty());
  for (const std::string& s : testing::store_texts(stores)) EXPECT_FALSE(s.starts_with("8061")) << s;
}

// --- hit reaction ---------------------------------------------------------

struct TubbinHit : TubbinStates {
  TubbinHit() {
    plant_bl_calls(f, kDamaged,
                {kFoodRelease, kFoodRest, kGiveBack, kRandf, kAssert, kAssert, kDirty, kKnockBack, kAirborne,
                 kClearMotion, kStateChange});
    f.stub(kClearMotion);
    answer_f1(f, kRandf, 0.25f);
  }
};

TEST_F(TubbinHit, DefeatOnlyPastTheTruncatedFourFifths) {
  struct Case {
    i32 hp, damage;
    bool defeat;
  };
  // The limit is 0.8 of the hit points cut toward zero, and damage has to exceed it: 11 gives 8.8,
  // so 8, and 9 defeats; 999 gives 799.2, so 800 defeats. -5 gives -4, and -3 already lies above
  // that. Defeat enters state 2, anything else state 3.
  for (const Case k : {Case{10, 8, false}, Case{10, 9, true}, Case{0, 1, true}, Case{0, 0, false}, Case{11, 8, false},
                       Case{11, 9, true}, Case{-5, -4, false}, Case{-5, -3, true}, Case{13, 10, false},
                       Case{13, 11, true}, Case{999, 799, false}, Case{999, 800, true}}) {
    SCOPED_TRACE(::testing::Message() << k.hp << " " << k.damage);
    f.set_u32(kHitPoints, u32(k.hp));
    f.set_u32(kItem + 0xC9C, u32(k.damage));
    run(kDamaged);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    ASSERT_EQ(f.calls_to(kStateChange).size(), 1u);
    EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), k.defeat ? 2u : 3u);
    EXPECT_EQ(f.calls_to(kGiveBack).size(), k.defeat ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kKnockBack).size(), k.defeat ? 0u : 1u);
  }
}

TEST_F(TubbinHit, DropsTheFoodOnceAndSwitchesRemovalOn) {
  f.set_u32(kItem + 0xC9C, 0);
  f.set_u32(kItem + 0xE28, kFood);
  f.set_u8(kItem + 0xDCC, 0xAF);
  u32 food_seen_at_rest = 1;
  // Changes the pointer while the release runs; with kFood left in place, a kept copy and a fresh
  // read would look the same.
  f.stub(kFoodRelease, [](rt::Cpu& c) { rt::write32(c, kItem + 0xE28, 0x80641000); });
  f.stub(kFoodRest, [&](rt::Cpu& c) { food_seen_at_rest = rt::read32(c, kItem + 0xE28); });
  run(kDamaged);
  EXPECT_EQ(f.calls_to(kFoodRelease)[0].arg(3), kFood);
  EXPECT_EQ(f.calls_to(kFoodRest)[0].arg(3), 0x80641000u);  // read again after the release
  // The pointer is still in the item during the rest call and is cleared after it.
  EXPECT_EQ(food_seen_at_rest, 0x80641000u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE28), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xBFu);
  run(kDamaged);
  EXPECT_TRUE(f.calls_to(kFoodRelease).empty());
  EXPECT_TRUE(f.calls_to(kFoodRest).empty());
}

TEST_F(TubbinHit, DefeatScattersFlingsAndSetsTheRotationByTheFacing) {
  f.set_u32(kItem + 0xC9C, 50);
  struct Case {
    f32 r, vx, facing;
    u32 rotation;
  };
  // The draw is moved to the range from -1 to 1 and scaled by the attribute 4.0: 0.25 gives -0.5,
  // so a velocity of 1 becomes -1; 1.0 gives 1, so -0.5 becomes 3.5. The rotation is pi for a
  // facing of exactly -1 and 0 otherwise, also for -0.5 and NaN.
  for (const Case k : {Case{0.25f, 1.0f, -1.0f, kPi}, Case{1.0f, -0.5f, 1.0f, 0}, Case{0.0f, 0.3f, -0.5f, 0},
                       Case{0.7f, 1e-8f, kNaN, 0}}) {
    SCOPED_TRACE(k.r);
    answer_f1(f, kRandf, k.r);
    f.set_f32(kItem + 0x40, k.vx);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_u32(kRoot + 0x20, 0x11111111);
    f.set_u32(kItem + 0xDF8, 33);
    run(kDamaged);
    EXPECT_EQ(targets(), (std::vector<u32>{kGiveBack, kRandf, kDirty, kClearMotion, kStateChange}));
    EXPECT_EQ(f.calls_to(kGiveBack)[0].arg(3), kGobj);
    const f32 kk = 2.0f * (k.r - 0.5f);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), std::fmaf(4.0f, kk, k.vx));
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x44), 2.0f);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x48), 1.5f);
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x20), k.rotation);
    // A defeat leaves the shared counter as it was, while the stun sets it to 12.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 33u);
    EXPECT_EQ(f.calls_to(kClearMotion)[0].arg(3), kGobj);
    EXPECT_EQ(f.calls_to(kStateChange)[0].arg(3), kGobj);
    EXPECT_EQ(f.calls_to(kStateChange)[0].arg(5), 2u);
  }
}

TEST_F(TubbinHit, StunTakesTheKnockBackAndGoesAirborneOnlyWhenItSaysSo) {
  f.set_u32(kItem + 0xC9C, 1);
  // 0x100 has a low byte of 0, so a test of that byte alone would miss this answer.
  for (const u32 answer : {0u, 1u, 0x100u}) {
    answer_r3(f, kKnockBack, answer);
    f.set_u32(kItem + 0xDF8, 0);
    f.set_f32(kItem + 0x40, 0.5f);
    run(kDamaged);
    EXPECT_EQ(f.calls_to(kKnockBack)[0].arg(3), kGobj);
    EXPECT_EQ(f.calls_to(kKnockBack)[0].arg(4), kItem + 0x40);
    ASSERT_EQ(f.calls_to(kAirborne).size(), answer ? 1u : 0u);
    if (answer) {
      EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), 12u);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x40), 0.5f);
    EXPECT_TRUE(f.calls_to(kDirty).empty());
  }
}

// --- knocked states -------------------------------------------------------

TEST_F(TubbinStates, FlungSpinIsRedrawnEachFrame) {
  plant_bl_calls(f, kFlungPhys, {kGravity, kRandi, kSpin});
  for (const u32 r : {0u, 1u, 2u}) {
    answer_r3(f, kRandi, r);
    run(kFlungPhys);
    ASSERT_EQ(targets(), (std::vector<u32>{kGravity, kRandi, kSpin}));
    const testing::StubCall g = f.calls()[0];
    EXPECT_EQ(g.arg(3), kGobj);
    EXPECT_EQ(g.farg(1), 0.375);
    EXPECT_EQ(g.farg(2), -5.5);
    EXPECT_EQ(f.calls()[1].arg(3), 3u);
    EXPECT_EQ(f.calls()[2].arg(3), kGobj);
    // A draw from 0 to 2 gives 1, 9 or 17 degrees, which 0.017453292 turns into radians.
    const f32 turn = std::fmaf(8.0f, f32(r), 1.0f);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0xD3C), 0.017453292f * turn);
  }
}

TEST_F(TubbinStates, StunFallsWithoutALimitAndEntersTheFlightAfterItsCount) {
  plant_bl_calls(f, kStunPhys, {kEnterFlee});
  f.stub(kEnterFlee);
  // As in the wait, 1 becomes 0 without a change of state, so the 12 that a hit sets lets the
  // flight begin on the 13th run. y goes from -100 to -100.375, far past the -5.5 that the flung
  // state hands to gravity, so that value does not limit the fall here.
  for (const auto& [count, after, enters] : {std::tuple{12u, 11u, false}, {1u, 0u, false}, {0u, 0u, true}}) {
    f.set_u32(kItem + 0xDF8, count);
    f.set_f32(kItem + 0x44, -100.0f);
    run(kStunPhys);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x44), -100.375f);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), after);
    EXPECT_EQ(f.calls().size(), enters ? 1u : 0u);
  }
  plant_bl_calls(f, kStunColl, {kStageStep});
  for (const u32 v : {0u, 1u, 0xFFFFFFFFu}) {
    answer_r3(f, kStageStep, v);
    run(kStunColl);
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

TEST_F(TubbinStates, FlightEntryTurnsItsBackOnTheCameraPoint) {
  plant_bl_calls(f, kEnterFlee, {kCamPoint, kAssert, kAssert, kClearMotion, kStateChange, kRootMotion});
  f.stub(kClearMotion);
  f.stub(kRootMotion);
  f.stub(kCamPoint, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], bits(10.0f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(-4.0f));
    rt::write32(c, c.regs.gpr[3] + 8, 0);
  });
  struct Case {
    f32 x;
    u32 rotation;
    f32 facing;
    u32 counter;
  };
  // An x below the camera point's 10 faces -1 and wants a rotation of pi; one above it faces 1 and
  // wants 0. If the joint's rotation differs, 20 turn frames are set, otherwise 0; a NaN rotation
  // equals nothing, so it gets 20. At exactly 10, or with x NaN, the facing stays 0.5 and no turn
  // starts, even with a rotation of pi.
  for (const Case k : {Case{0.0f, 0, -1.0f, 20}, Case{0.0f, kPi, -1.0f, 0}, Case{0.0f, 0x80000000, -1.0f, 20},
                       Case{20.0f, 0, 1.0f, 0}, Case{20.0f, kPi, 1.0f, 20}, Case{20.0f, bits(kNaN), 1.0f, 20},
                       Case{10.0f, kPi, 0.5f, 0}, Case{kNaN, 0, 0.5f, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.x << " " << k.rotation);
    f.set_f32(kItem + 0x4C, k.x);
    f.set_u32(kRoot + 0x20, k.rotation);
    f.set_f32(kItem + 0x2C, 0.5f);
    f.set_u32(kItem + 0xDF8, 7);
    run(kEnterFlee);
    EXPECT_EQ(targets(), (std::vector<u32>{kCamPoint, kClearMotion, kStateChange, kRootMotion}));
    const testing::StubCall cam = f.calls()[0];
    EXPECT_EQ(cam.arg(3), cam.sp + 0x14);
    EXPECT_EQ(f32_at(f.cpu(), kItem + 0x2C), k.facing);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF8), k.counter);
    EXPECT_EQ(f.calls()[1].arg(3), kGobj);
    EXPECT_EQ(f.calls()[2].arg(4), 4u);
    EXPECT_EQ(f.calls()[2].arg(5), 2u);
    EXPECT_EQ(f.calls()[3].arg(3), kMotion);
    EXPECT_EQ(f.calls()[3].arg(4), kItem);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kCarry);
    // The entry only sets the number of turn frames; the joint itself is turned later, by the turn
    // step of the flight's physics.
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x20), k.rotation);
  }
}

}  // namespace
}  // namespace item_tubbin_states_test
}  // namespace korv::game::item_tubbin_states_test
