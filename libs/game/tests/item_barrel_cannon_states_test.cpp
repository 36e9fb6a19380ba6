// The barrel cannon's catch, shot, lifetime and state entries on the port
// fixture: the arguments each callee is handed (and, where a callee is
// called from two places, the site it returns to), the order of the stores,
// the empty and "fighter inside" branches, the state window of the catch
// reaction, the burst countdown's signed test and the unsigned flashing
// threshold of the lifetime step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "base/payloads.h"
#include "item_kind_port.h"
#include "ppc/fp.h"

namespace korv::game::item_barrel_cannon_states_test {
namespace item_barrel_cannon_states_test {
namespace {

// The made-up records sit at least 0x1000 bytes apart, which keeps a record's field offsets (the
// highest used here is 0xDFC) out of its neighbour. kBare is never given an item record, so it
// serves as a GObj that has none.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kCommonData = 0x80660000;
constexpr u32 kPoseBlock = 0x80670000, kPoseDesc = 0x80671000;
constexpr u32 kFighter = 0x80680000, kOwner = 0x80690000, kOther = 0x806A0000, kBare = 0x806B0000;

// Callees.
constexpr u32 kResetPose = 0x8000B804, kQuake = 0x80030E44, kEffect = 0x8005FDDC, kFacingOf = 0x800865C0;
constexpr u32 kBarrelEnter = 0x800C9078, kLaunch = 0x800C92E4, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kOffFloorFlag = 0x8026B3A8, kForget = 0x8026B894, kFlash = 0x802728C8, kCatchByte = 0x80274ECC;
constexpr u32 kArmCatch = 0x80274F28, kLifetime = 0x80275158, kHitReset = 0x80275444, kHurtMode = 0x802756D0;
constexpr u32 kAirborne = 0x802762BC, kItemEffect = 0x802787B4, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C, kRandf = 0x80380528;

// The barrel's functions.
constexpr u32 kCatch = 0x80295ED4, kShot = 0x80295F38, kAutoFrames = 0x802960B8, kButtonFrames = 0x802960CC;
constexpr u32 kDestroyed = 0x802960E0, kSpawned = 0x80296120, kLifeStep = 0x802961E8;
constexpr u32 kAnim0 = 0x802964A4, kPhys0 = 0x802964F8, kStartFall = 0x80296694, kAnim1 = 0x802966D0;
constexpr u32 kPickedUp = 0x8029683C, kAnim2 = 0x80296898, kPhys2 = 0x802968D4, kDropped = 0x802968D8;
constexpr u32 kThrown = 0x80296930, kIntoAir = 0x802969D8, kAnim6 = 0x80296A70, kRoll = 0x80296E88;
constexpr u32 kRollReset = 0x80296EA8, kStartRoll = 0x80296EF0, kAnim8 = 0x80296F94, kAnim7 = 0x80297368;
constexpr u32 kEmptied = 0x802975F4, kAnim9 = 0x80297674, kPhys9 = 0x80297784, kColl9 = 0x80297788;
constexpr u32 kReaction = 0x80297790, kDmgDealt = 0x8029789C, kClanked = 0x802978A4, kHitShield = 0x802978AC;
constexpr u32 kReflected = 0x802978B4, kEvtUnk = 0x802978BC;

// Fields.
constexpr u32 kState = 0x24, kFacing = 0x2C, kVel = 0x40, kPos = 0x4C, kOwnerField = 0x518, kCaught = 0xD00;
constexpr u32 kLife = 0xD44, kScript = 0xDAC, kPicked = 0xDB0, kBurst = 0xDD8, kAim = 0xDE0, kRollSpeed = 0xDE4;
constexpr u32 kRider = 0xDF4, kShotFrames = 0xDF8, kSpin = 0xDFC;

constexpr u32 kLaunchTemplate = 0x803B8610;
// Used where a comparison has to come out unordered; bits() is needed to compare such a result,
// since NaN never equals itself.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Compares stored singles by pattern, which tells -0 from +0 and lets a NaN match itself.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Gives the double a floating-point register holds after a single with this bit pattern is loaded,
// so expected values start from the exact constant rather than a decimal rendering of it.
f64 single(u32 w) { return ppc::single_to_double(w); }

// A complete guest set-up that doesn't depend on gtest. The table tests build a new Barrel for
// each case, so that stubs, memory and the call log of one case can't leak into the next.
struct Barrel : item_kind_port::KindPort {
  Barrel() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // Two hops lead to the pose: the kind data points at the block, whose first word points at the
    // descriptor. The entries that reset the pose must hand on kPoseDesc, not the block.
    f.set_u32(kKindData + 0x10, kPoseBlock);
    f.set_u32(kPoseBlock, kPoseDesc);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    f.set_u32(kItem + kOwnerField, kOwner);
    f.set_f32(kItem + kFacing, 1.0f);
    // The attribute floats 613.5, 2.5 and 3.375 are exact in binary, so the tests can compare them
    // with == after they have passed through single and double.
    f.set_f32(kAttrs + 0x24, 613.5f);
    // The two frame counts have their top bit set and differ from each other. A copy that lost the
    // high bit, or read the neighbouring word, would show.
    f.set_u32(kAttrs + 0x28, 0x80000091);
    f.set_u32(kAttrs + 0x2C, 0x8000008A);
    // The last digit of each word is its index, so a swapped or skipped word in the launch record
    // is visible.
    for (u32 i = 0; i < 6; ++i) f.set_u32(kAttrs + 0x30 + 4 * i, 0xA0B0C000 + i);
    f.set_f32(kAttrs + 0x48, 2.5f);
    f.set_f32(kAttrs + 0x4C, 3.375f);
    f.set_u32(kCommonData + 0x34, 90);
    // The default stub leaves junk in r3. A caller that relies on r3 surviving a call then hands a
    // wrong pointer to the next callee, and a function expected to return 0 has to set it itself.
    // Tests replace single stubs afterwards when they need an answer or a snapshot.
    for (const u32 c :
         {kResetPose, kQuake, kEffect, kBarrelEnter, kLaunch, kEnterState, kSound, kOffFloorFlag, kForget, kFlash,
          kCatchByte, kArmCatch, kLifetime, kHitReset, kHurtMode, kAirborne, kItemEffect, kSetFlagsAll, kClearFlagsAll})
      f.stub(c, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    answer_f1(kCos, 0.25);
    answer_f1(kSin, 0.75);
    answer_f1(kRandf, 0.5);
    answer_f1(kFacingOf, -1.0);
    f.register_unit("vantor/it/kinds/ittarucann");
  }
  void answer_f1(u32 callee, f64 v) {
    // Both slots of the register pair get the value, as f1 holds a pair on this processor.
    f.stub(callee, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  // The sites list fixes the expected return addresses by position: the callee at index i returns
  // to fn + 4 * (i + 1). In the shot's list kLaunch is third, so its lr is kShot + 12. Changing a
  // list's order therefore changes the lr expectations that go with it.
  u32 run(u32 fn, std::initializer_list<u32> sites = {}, u32 r3 = kGObj, u32 r4 = 0) { return call(fn, sites, r3, r4); }
  u32 word(u32 field) { return u32_at(kItem + field); }
  f32 fl(u32 field) { return f32_at(kItem + field); }
  void put(u32 field, f32 v) { f.set_f32(kItem + field, v); }
  void put_word(u32 field, u32 v) { f.set_u32(kItem + field, v); }
  // The stores into the item record, in order, as offsets.
  std::vector<u32> item_stores() const { return stores_within(kItem, 0x1000); }
  // The one call of callee (an empty record when there is none).
  testing::StubCall only(u32 callee) {
    // Uses EXPECT rather than ASSERT because the function returns a value, so a wrong count is
    // reported and the test goes on with the first record or an empty one. Callers may bind the
    // result to a const reference, which extends the life of the returned copy.
    const std::vector<testing::StubCall> all = f.calls_to(callee);
    EXPECT_EQ(all.size(), 1u) << std::hex << callee;
    return all.empty() ? testing::StubCall{} : all[0];
  }
};

// Joins the set-up to gtest, so the test bodies can use f, run() and the field helpers directly,
// while Barrel itself stays usable as a plain local.
struct BarrelCannonStates : ::testing::Test, Barrel {};

// The catch arms each entry makes when the barrel is empty: item record, byte
// 1, the barrel's catch callback and the fighter's barrel entry.
void expect_arming(const testing::StubCall& arm) {
  EXPECT_EQ(arm.arg(3), kItem);
  EXPECT_EQ(arm.arg(4), 1u);
  EXPECT_EQ(arm.arg(5), kCatch);
  EXPECT_EQ(arm.arg(6), kBarrelEnter);
}

TEST_F(BarrelCannonStates, CatchTakesTheFighterDisarmsAndReacts) {
  // The reaction is stubbed here so that the stores and calls seen belong to the catch alone; its
  // own behaviour has separate tests.
  f.stub(kReaction, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
  put_word(kCaught, kFighter);
  // Starting from all ones shows which bit is cleared: 0xFF becomes 0xFB, so bit 0x04 goes and the
  // other seven stay.
  f.set_u8(kItem + 0xDD0, 0xFF);
  // The fighter is taken in before the byte is written and the reaction runs.
  u32 rider_at_byte = 0;
  // Reading guest memory inside the stub captures the order of a store and a call, which the state
  // after the run couldn't show.
  f.stub(kCatchByte, [&](rt::Cpu& c) { rider_at_byte = rt::read32(c, kItem + kRider); });
  run(kCatch, {kCatchByte, kReaction});
  EXPECT_EQ(targets(), (std::vector<u32>{kCatchByte, kReaction}));
  EXPECT_EQ(rider_at_byte, kFighter);
  EXPECT_EQ(word(kRider), kFighter);
  EXPECT_EQ(u8_at(kItem + 0xDD0), 0xFBu);
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 24);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(item_stores(), (std::vector<u32>{kRider, 0xDD0}));
  for (const mem::WriteLogEntry& e : log)
    if (e.addr == kItem + 0xDD0) {
      EXPECT_EQ(e.data.size(), 1u);
    }  // the catch byte alone

  // Without a GObj or an item record: nothing at all.
  for (const u32 gobj : {0u, kBare}) {
    SCOPED_TRACE(gobj);
    run(kCatch, {}, gobj);
    EXPECT_TRUE(f.calls().empty());
    // The early exit may come after the stack frame is opened, so one store at the new stack
    // pointer is accepted, and nothing else.
    EXPECT_TRUE(log.empty() || (log.size() == 1 && log[0].addr == testing::kStackTop - 24));
  }
}

TEST_F(BarrelCannonStates, CatchReactionActsOnlyInTheFlyingAndRollingStates) {
  struct Case {
    u32 state;
    bool reacts;
  };
  // States 2 and 6 pin both edges of the window 3 to 5. 0x80000004 would pass for 4 if its top bit
  // were dropped, and 0xFFFFFFFF guards against a range test that wraps.
  for (const Case c :
       {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}, Case{5, true}, Case{6, false},
        Case{7, false}, Case{8, false}, Case{9, false}, Case{0xFFFFFFFF, false}, Case{0x80000004, false}}) {
    SCOPED_TRACE(c.state);
    Barrel t;
    t.put_word(kState, c.state);
    t.put_word(kRider, kFighter);
    t.put(kVel + 4, -4.5f);
    t.put(kSpin, 1.0f);
    // The result must be 0 on both paths, although the stubs leave junk in r3.
    EXPECT_EQ(t.run(kReaction, {kClearFlagsAll, kEnterState, kOffFloorFlag, kArmCatch, kAirborne, kSound}), 0u);
    const testing::StubCall& show = t.only(kClearFlagsAll);
    EXPECT_EQ(show.arg(3), kRoot);
    EXPECT_EQ(show.arg(4), 0x10u);
    EXPECT_EQ(show.sp, testing::kStackTop - 56);
    // Outside the window the flag clear on the root still happens; only what follows it is
    // skipped.
    if (!c.reacts) {
      EXPECT_EQ(t.targets(), (std::vector<u32>{kClearFlagsAll}));
      EXPECT_TRUE(t.item_stores().empty());
      continue;
    }
    // A fighter inside: state 6, no arming; airborne, the catch sound, the hop.
    EXPECT_EQ(t.targets(), (std::vector<u32>{kClearFlagsAll, kEnterState, kOffFloorFlag, kAirborne, kSound}));
    const testing::StubCall& enter = t.only(kEnterState);
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), 6u);
    EXPECT_EQ(enter.arg(5), 0x15u);
    EXPECT_EQ(t.only(kOffFloorFlag).arg(3), kGObj);
    EXPECT_EQ(t.only(kAirborne).arg(3), kItem);
    const testing::StubCall& sound = t.only(kSound);
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 297u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    // The state change is a stub, so these three stores are the reaction's own. They replace the
    // values put in above: -4.5 becomes the hop speed 3.375, and the spin goes from 1.0 to 2.5.
    EXPECT_EQ(t.item_stores(), (std::vector<u32>{kShotFrames, kVel + 4, kSpin}));
    EXPECT_EQ(t.word(kShotFrames), 0x8000008Au);
    EXPECT_EQ(t.fl(kVel + 4), 3.375f);
    EXPECT_EQ(t.fl(kSpin), 2.5f);
  }
}

TEST_F(BarrelCannonStates, CatchReactionArmsAnEmptyBarrelByItsFieldAfterTheStateChange) {
  struct Case {
    u32 before, after;  // the rider field before the reaction and as the state change leaves it
    u32 state;
    bool arms;
  };
  // The rider field is read twice: before the state change to choose the state, and after it to
  // decide on arming. The second case enters state 3 for an empty barrel yet doesn't arm, because
  // a fighter is inside by then; the third enters state 6 and arms. Caching the first read would
  // break both.
  for (const Case c : {Case{0, 0, 3, true}, Case{0, kFighter, 3, false}, Case{kFighter, 0, 6, true}}) {
    SCOPED_TRACE(c.before);
    Barrel t;
    t.put_word(kState, 5);
    t.put_word(kRider, c.before);
    // The stub plays a state change that alters the rider field, the one way to tell the two reads
    // apart.
    t.f.stub(kEnterState, [after = c.after](rt::Cpu& cpu) { rt::write32(cpu, kItem + kRider, after); });
    t.run(kReaction, {kClearFlagsAll, kEnterState, kOffFloorFlag, kArmCatch, kAirborne, kSound});
    EXPECT_EQ(t.only(kEnterState).arg(4), c.state);
    EXPECT_EQ(t.f.calls_to(kArmCatch).size(), c.arms ? 1u : 0u);
    if (c.arms) {
      expect_arming(t.f.calls_to(kArmCatch)[0]);
      EXPECT_EQ(t.targets(),
                (std::vector<u32>{kClearFlagsAll, kEnterState, kOffFloorFlag, kArmCatch, kAirborne, kSound}));
    }
  }
}

TEST_F(BarrelCannonStates, ShotBuildsTheLaunchRecordAndLaunchesAlongTheAim) {
  // Nine numbered words show which parts of the template survive: the first seven are overwritten,
  // and words 7 and 8 remain.
  for (u32 i = 0; i < 9; ++i) f.set_u32(kLaunchTemplate + 4 * i, 0x11223300 + i);
  put_word(kRider, kFighter);
  put(kPos, 10.0f);
  put(kPos + 4, -20.0f);
  put(kPos + 8, 30.5f);
  // With a rotation of 0 the shot angle is the bare quarter turn, so cosine and sine both receive
  // pi/2 rounded to single.
  put(kAim, 0.0f);
  put(kVel, 1.5f);
  put(kVel + 4, -2.5f);
  put(kVel + 8, 3.5f);
  put_word(kScript, 7);
  // A cosine and a sine whose products with 8 need the fused rounding.
  const f64 c = single(0x3EAAAAABu), s = single(0xBF2AAAABu);
  answer_f1(kCos, c);
  answer_f1(kSin, s);
  run(kShot, {kCos, kSin, kLaunch, kEmptied});
  // The shot's frame is 80 bytes. The launch record fills 0x10 to 0x33 of it, and the launch point
  // follows at 0x34.
  const u32 sp = testing::kStackTop - 80;
  const f64 half_pi = ppc::double_of(0x3FF921FB54442D18);
  const f64 aim = ppc::frsp(half_pi);
  // kEmptied isn't stubbed in this test, so it runs for real and shows up through its four callees
  // after the launch.
  EXPECT_EQ(targets(), (std::vector<u32>{kCos, kSin, kLaunch, kEnterState, kOffFloorFlag, kHurtMode, kSound}));
  EXPECT_EQ(only(kCos).farg(1), aim);
  EXPECT_EQ(only(kSin).farg(1), aim);
  const testing::StubCall& launch = only(kLaunch);
  EXPECT_EQ(launch.arg(3), kFighter);
  EXPECT_EQ(launch.arg(4), sp + 0x34);
  EXPECT_EQ(launch.arg(5), kItem + kPos);
  EXPECT_EQ(launch.arg(6), sp + 0x10);
  // The factor is the single 57.29578, which turns radians into degrees: pi/2 is passed to the
  // launch as about 90.
  EXPECT_EQ(launch.farg(1), ppc::fmuls(single(0x42652EE1), aim));
  EXPECT_EQ(launch.sp, sp);
  EXPECT_EQ(launch.lr, kShot + 12);
  // The record: 1, the six attribute words, the template's last eight bytes.
  EXPECT_EQ(u32_at(sp + 0x10), 1u);
  // The record is read from the frame after the shot has returned. That works because the callee
  // run after the launch opens its frame below this one and leaves these words alone.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(u32_at(sp + 0x14 + 4 * i), 0xA0B0C000 + i) << i;
  EXPECT_EQ(u32_at(sp + 0x2C), 0x11223307u);
  EXPECT_EQ(u32_at(sp + 0x30), 0x11223308u);
  // The launch point: 8 units along the aim, the barrel's z.
  EXPECT_EQ(bits(f32_at(sp + 0x34)), ppc::stfs_bits(ppc::fmadds(8.0, c, 10.0)));
  EXPECT_EQ(bits(f32_at(sp + 0x38)), ppc::stfs_bits(ppc::fmadds(8.0, s, -20.0)));
  EXPECT_EQ(f32_at(sp + 0x3C), 30.5f);
  // The record's words come after the template, in order.
  std::vector<u32> record;
  // The two words that come from the template alone are filtered out. What is left is the template
  // copy, whose order is not checked, followed by the seven stores that overwrite it.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= sp + 0x10 && e.addr < sp + 0x34 && e.addr != sp + 0x10 + 0x1C && e.addr != sp + 0x10 + 0x20)
      record.push_back(e.addr - sp);
  ASSERT_GE(record.size(), 7u);
  EXPECT_EQ(std::vector<u32>(record.end() - 7, record.end()),
            (std::vector<u32>{0x10, 0x14, 0x18, 0x1C, 0x20, 0x24, 0x28}));
  // Emptied: state 9, the burst phase back to 0, the fighter let go, stopped.
  const testing::StubCall& enter = only(kEnterState);
  EXPECT_EQ(enter.arg(3), kGObj);
  EXPECT_EQ(enter.arg(4), 9u);
  EXPECT_EQ(enter.arg(5), 2u);
  EXPECT_EQ(word(kRider), 0u);
  EXPECT_EQ(word(kScript), 0u);
  // The velocity is compared as whole words, so a -0 would fail.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(kVel + 4 * k), 0u);
  EXPECT_EQ(only(kSound).arg(4), 298u);

  run(kShot, {}, 0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BarrelCannonStates, ShotAimIsWrappedIntoItsTurn) {
  const f64 half_pi = ppc::double_of(0x3FF921FB54442D18), two_pi = ppc::double_of(0x401921FB54442D18);
  // The guest's steps on the rotation, as doubles rounded to single.
  const auto wrap = [&](f32 rotation) {
    // The sum is rounded to single before the first comparison and again after each turn added or
    // taken off, because every rounding feeds the next step. Both comparisons are strict, so 0
    // stays as it is. A rotation of -40 starts at about -38.43 and needs seven turns added to
    // reach 5.55.
    f64 a = ppc::frsp(ppc::fadd(half_pi, f64(rotation)));
    while (a < 0.0) a = ppc::frsp(ppc::fadd(a, two_pi));
    while (two_pi < a) a = ppc::frsp(ppc::fsub(a, two_pi));
    return a;
  };
  struct Case {
    const char* what;
    f32 rotation;
  };
  // The rotation 4.712389 is the tight case: with the quarter turn it rounds to the single
  // 6.2831855, just above the double 2 pi, so one turn is taken off and about 1.7e-7 remains. A
  // limit rounded to single would leave the angle alone.
  const Case cases[] = {
      {"upright", 0.0f},           {"minus pi", -3.14159265f},      {"several turns back", -40.0f},
      {"several turns on", 31.0f}, {"just past a turn", 4.712389f}, {"a quarter turn on", 1.5707964f},
      {"negative zero", -0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    t.put_word(kRider, kFighter);
    t.put(kAim, c.rotation);
    // Only the angle matters here, so the emptying step is cut off.
    t.f.stub(kEmptied);
    t.run(kShot);
    const f64 a = wrap(c.rotation);
    EXPECT_EQ(std::bit_cast<u64>(t.only(kCos).farg(1)), std::bit_cast<u64>(a));
    EXPECT_EQ(std::bit_cast<u64>(t.only(kSin).farg(1)), std::bit_cast<u64>(a));
    EXPECT_EQ(std::bit_cast<u64>(t.only(kLaunch).farg(1)), std::bit_cast<u64>(ppc::fmuls(single(0x42652EE1), a)));
  }
  // An unordered rotation runs neither loop.
  Barrel t;
  t.put_word(kRider, kFighter);
  // Every comparison with NaN is false, so neither loop is entered and the NaN reaches the launch.
  // A loop condition written the other way round might never end.
  t.put(kAim, kNaN);
  t.f.stub(kEmptied);
  t.run(kShot);
  EXPECT_TRUE(std::isnan(t.only(kLaunch).farg(1)));
}

TEST_F(BarrelCannonStates, FrameCountsAreTheAttributeWords) {
  EXPECT_EQ(run(kAutoFrames), 0x8000008Au);
  EXPECT_EQ(run(kButtonFrames), 0x80000091u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BarrelCannonStates, RemovalShootsOutAFighterInside) {
  f.stub(kShot);
  // The third object is a proper barrel with nobody inside; it must be left alone just like the
  // missing object and the one without an item record.
  for (const u32 gobj : {0u, kBare, kGObj}) {
    SCOPED_TRACE(gobj);
    run(kDestroyed, {kShot}, gobj);
    EXPECT_TRUE(f.calls().empty());
  }
  put_word(kRider, kFighter);
  run(kDestroyed, {kShot});
  const testing::StubCall& shot = only(kShot);
  EXPECT_EQ(shot.arg(3), kGObj);
  EXPECT_EQ(shot.sp, testing::kStackTop - 8);
  EXPECT_EQ(shot.lr, kDestroyed + 4);
}

TEST_F(BarrelCannonStates, SpawnSetsTheVariablesInOrderAndFalls) {
  // 0xFF must become 0xFE, which shows that bit 0x01 is cleared and the rest kept. The second
  // barrel below starts with that bit alone and ends at 0.
  f.set_u8(kItem + 0xDCE, 0xFF);
  // Junk in these fields means the zeros checked later must have been stored by the spawn and
  // can't be left over from fresh memory.
  for (const u32 field : {0xD5Cu, kScript, kPicked, 0xDD4u, kRider, kShotFrames, kAim, kRollSpeed, 0xDE8u, 0xDF0u})
    put_word(field, 0xDEADBEEF);
  f.stub(kStartFall);
  // Off the single grid, so that the multiply's rounding of its second
  // operand shows.
  const f64 r = 0.5 + std::ldexp(1.0, -30);
  answer_f1(kRandf, r);
  run(kSpawned, {kRandf, kLifetime, kStartFall});
  EXPECT_EQ(targets(), (std::vector<u32>{kRandf, kLifetime, kStartFall}));
  EXPECT_EQ(item_stores(), (std::vector<u32>{kFacing, 0xD5C, 0xDCE, kScript, kPicked, 0xDD4, 0xDDC, kAim, kRollSpeed,
                                             0xDE8, 0xDEC, 0xDF0, kRider, kShotFrames, kSpin}));
  EXPECT_EQ(fl(kFacing), -1.0f);
  EXPECT_EQ(u8_at(kItem + 0xDCE), 0xFEu);
  for (const u32 field : {0xD5Cu, kScript, kPicked, 0xDD4u, kRider, kShotFrames, kAim, kRollSpeed, 0xDE8u, 0xDF0u})
    EXPECT_EQ(word(field), 0u) << std::hex << field;
  EXPECT_EQ(fl(0xDEC), 1.0f);
  EXPECT_EQ(fl(kSpin), 1.0f);
  // The field is about 1.309 + 0.349 * r, so this r gives roughly 1.4835. The product and the sum
  // are each rounded to single, in that order.
  EXPECT_EQ(bits(fl(0xDDC)), ppc::stfs_bits(ppc::fadds(single(0x3FA78D36), ppc::fmuls(single(0x3EB2B8C2), r))));
  const testing::StubCall& life = only(kLifetime);
  EXPECT_EQ(life.arg(3), kGObj);
  EXPECT_EQ(life.farg(1), 613.5);
  EXPECT_EQ(only(kStartFall).arg(3), kGObj);
  EXPECT_EQ(only(kStartFall).sp, testing::kStackTop - 32);

  Barrel low;
  low.f.set_u8(kItem + 0xDCE, 0x01);
  low.f.stub(kStartFall);
  low.run(kSpawned);
  EXPECT_EQ(low.u8_at(kItem + 0xDCE), 0x00u);
}

TEST_F(BarrelCannonStates, FallStartEntersStateOneAndLeavesTheFloor) {
  run(kStartFall, {kEnterState, kOffFloorFlag});
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kOffFloorFlag}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].sp, testing::kStackTop - 32);
}

TEST_F(BarrelCannonStates, PickUpMarksItselfThenHoldsAndRestartsTheLifetime) {
  u32 picked_at_enter = 0;
  // The snapshot taken inside the state change shows that the picked-up mark is stored before the
  // call.
  f.stub(kEnterState, [&](rt::Cpu& c) { picked_at_enter = rt::read32(c, kItem + kPicked); });
  run(kPickedUp, {kEnterState, kLifetime});
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kLifetime}));
  EXPECT_EQ(picked_at_enter, 1u);
  EXPECT_EQ(f.calls()[0].arg(4), 2u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].farg(1), 613.5);
  EXPECT_EQ(f.calls()[1].sp, testing::kStackTop - 24);
}

TEST_F(BarrelCannonStates, DropTakesTheHoldersFacingAndDriftsHalfAUnit) {
  // 0.3 has no exact single, so the case also checks the rounding of both stores: the facing
  // itself and half of it as x velocity.
  for (const f64 facing : {-1.0, 1.0, 0.3}) {
    SCOPED_TRACE(facing);
    Barrel t;
    // Going into the air is stubbed, so the two stores checked below are the drop's own.
    t.f.stub(kIntoAir);
    t.answer_f1(kFacingOf, facing);
    t.run(kDropped, {kIntoAir, kHitReset, kFacingOf});
    EXPECT_EQ(t.targets(), (std::vector<u32>{kIntoAir, kHitReset, kFacingOf}));
    for (u32 k = 0; k < 2; ++k) EXPECT_EQ(t.f.calls()[k].arg(3), kGObj);
    // The facing is asked of the owner read from the item record, whereas the first two calls take
    // the barrel's GObj.
    EXPECT_EQ(t.f.calls()[2].arg(3), kOwner);
    EXPECT_EQ(t.f.calls()[2].sp, testing::kStackTop - 24);
    EXPECT_EQ(bits(t.fl(kFacing)), ppc::stfs_bits(facing));
    EXPECT_EQ(bits(t.fl(kVel)), ppc::stfs_bits(ppc::fmuls(0.5, facing)));
    EXPECT_EQ(t.item_stores(), (std::vector<u32>{kFacing, kVel}));
  }
}

TEST_F(BarrelCannonStates, EntriesChooseTheirStateByTheRiderAndArmTheCatchWhenEmpty) {
  struct Case {
    const char* what;
    u32 fn;
    u32 empty_state, rider_state, flags;
    std::vector<u32> calls;  // in an empty barrel
    u32 frame;
  };
  // A throw resets the pose and clears the floor state before it enters its new state; the other
  // two entries change state first. Arming comes last in every row, and the last column is the
  // size of the stack frame.
  const Case cases[] = {
      {"into the air", kIntoAir, 3, 6, 0x15, {kEnterState, kOffFloorFlag, kArmCatch}, 40},
      {"thrown", kThrown, 3, 6, 6, {kResetPose, kOffFloorFlag, kEnterState, kArmCatch}, 32},
      {"rolling", kStartRoll, 5, 8, 2, {kEnterState, kOffFloorFlag, kArmCatch}, 32},
  };
  for (const Case& c : cases) {
    for (const bool rider : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.what << (rider ? " with a fighter" : " empty"));
      Barrel t;
      if (rider) t.put_word(kRider, kFighter);
      t.run(c.fn, {kResetPose, kEnterState, kOffFloorFlag, kArmCatch});
      std::vector<u32> want = c.calls;
      // With a fighter inside, the sequence is the same minus its last call, the arming.
      if (rider) want.pop_back();
      EXPECT_EQ(t.targets(), want);
      const testing::StubCall& enter = t.only(kEnterState);
      EXPECT_EQ(enter.arg(3), kGObj);
      EXPECT_EQ(enter.arg(4), rider ? c.rider_state : c.empty_state);
      EXPECT_EQ(enter.arg(5), c.flags);
      EXPECT_EQ(enter.sp, testing::kStackTop - c.frame);
      EXPECT_EQ(t.only(kOffFloorFlag).arg(3), kGObj);
      if (!rider) expect_arming(t.only(kArmCatch));
      if (c.fn == kThrown) {
        EXPECT_EQ(t.only(kResetPose).arg(3), kRoot);
        EXPECT_EQ(t.only(kResetPose).arg(4), kPoseDesc);
      }
    }
  }
  // The arming reads the rider again after the state change.
  for (const u32 fn : {kIntoAir, kThrown, kStartRoll}) {
    SCOPED_TRACE(fn);
    Barrel t;
    t.f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + kRider, kFighter); });
    t.run(fn);
    // The state chosen is still the one for an empty barrel, since the rider appears only during
    // the state change.
    EXPECT_EQ(t.only(kEnterState).arg(4), fn == kStartRoll ? 5u : 3u);
    EXPECT_TRUE(t.f.calls_to(kArmCatch).empty());
  }
}

TEST_F(BarrelCannonStates, RollingStartsWithTheRollSpeedAsVelocity) {
  for (const u32 fn : {kStartRoll, kRoll, kRollReset}) {
    SCOPED_TRACE(fn);
    Barrel t;
    t.put(kRollSpeed, -2.75f);
    t.put(kVel, 9.0f);
    t.put(kVel + 4, 5.0f);
    t.put(kVel + 8, 7.0f);
    f32 vx_at_enter = 0.0f;
    // The velocity must already be in place when the state change runs, so it is sampled there as
    // well as at the end.
    t.f.stub(kEnterState, [&](rt::Cpu& c) { vx_at_enter = std::bit_cast<f32>(rt::read32(c, kItem + kVel)); });
    t.run(fn);
    EXPECT_EQ(vx_at_enter, -2.75f);
    EXPECT_EQ(t.fl(kVel), -2.75f);
    EXPECT_EQ(t.word(kVel + 4), 0u);
    // Only x and y are written; z keeps the 7.0 put in above.
    EXPECT_EQ(t.fl(kVel + 8), 7.0f);
    EXPECT_EQ(t.item_stores(), (std::vector<u32>{kVel, kVel + 4}));
    EXPECT_EQ(t.f.calls_to(kResetPose).size(), fn == kRollReset ? 1u : 0u);
    if (fn == kRollReset) {
      EXPECT_EQ(t.targets().front(), kResetPose);
      EXPECT_EQ(t.only(kResetPose).arg(3), kRoot);
      EXPECT_EQ(t.only(kResetPose).arg(4), kPoseDesc);
      EXPECT_EQ(t.only(kResetPose).sp, testing::kStackTop - 32);
    }
  }
  // Both forwarders call the roll start, returning into their own code.
  for (const u32 fn : {kRoll, kRollReset}) {
    SCOPED_TRACE(fn);
    Barrel t;
    t.f.stub(kStartRoll);
    t.run(fn, {kResetPose, kStartRoll});
    const testing::StubCall& roll = t.only(kStartRoll);
    EXPECT_EQ(roll.arg(3), kGObj);
    // The roll start is second in the site list, hence fn + 8. The same offset holds for kRoll,
    // although it makes no pose reset.
    EXPECT_EQ(roll.lr, fn + 8);
    EXPECT_EQ(roll.sp, testing::kStackTop - (fn == kRoll ? 8 : 32));
  }
}

TEST_F(BarrelCannonStates, LifetimeStepCountsDownFlashesAndVanishes) {
  struct Case {
    const char* what;
    u32 rider;
    f32 life, after;
    u32 result;
    std::vector<u32> calls;
  };
  // The next single above 2 pins the edge: at exactly 2 the floor call is made, one step above it
  // isn't.
  const f32 above_two = std::nextafter(2.0f, 3.0f);
  // With the threshold at 90, the life after the step decides: 91 counts down to 90 and flashes,
  // 92 to 91 and doesn't. The floor call goes by the life before the step, at 2 or less. When the
  // new life is 0 or less, the effect is made and the result is 1. With a rider the life isn't
  // counted down, so even a life of 1 doesn't end the barrel. NaN fails each of these tests and
  // leaves the barrel showing normally.
  const Case cases[] = {
      {"long way to go", 0, 300.0f, 299.0f, 0, {kClearFlagsAll}},
      {"threshold plus one", 0, 91.0f, 90.0f, 0, {kFlash}},
      {"just above the threshold", 0, 92.0f, 91.0f, 0, {kClearFlagsAll}},
      {"flashing", 0, 50.0f, 49.0f, 0, {kFlash}},
      {"just above two", 0, above_two, above_two - 1.0f, 0, {kFlash}},
      {"two", 0, 2.0f, 1.0f, 0, {kOffFloorFlag, kFlash}},
      {"one", 0, 1.0f, 0.0f, 1, {kOffFloorFlag, kItemEffect}},
      {"below zero", 0, -3.0f, -4.0f, 1, {kOffFloorFlag, kItemEffect}},
      {"unordered", 0, kNaN, kNaN, 0, {kClearFlagsAll}},
      {"rider, nearly out", kFighter, 1.0f, 1.0f, 0, {kOffFloorFlag, kClearFlagsAll}},
      {"rider", kFighter, 300.0f, 300.0f, 0, {kClearFlagsAll}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    t.put_word(kRider, c.rider);
    t.put(kLife, c.life);
    EXPECT_EQ(t.run(kLifeStep, {kOffFloorFlag, kClearFlagsAll, kItemEffect, kFlash, kClearFlagsAll}), c.result);
    // A pattern comparison is needed for the NaN row.
    EXPECT_EQ(bits(t.fl(kLife)), bits(c.after));
    EXPECT_EQ(t.targets(), c.calls);
    for (const testing::StubCall& call : t.f.calls()) {
      EXPECT_EQ(call.sp, testing::kStackTop - 48);
      if (call.target == kClearFlagsAll) {
        EXPECT_EQ(call.arg(3), kRoot);
        EXPECT_EQ(call.arg(4), 0x10u);
        // The rider's clear and the clear after the countdown are two sites.
        EXPECT_EQ(call.lr, kLifeStep + (c.rider != 0 ? 8 : 20));
      } else {
        EXPECT_EQ(call.arg(3), kGObj);
      }
      if (call.target == kItemEffect) {
        EXPECT_EQ(call.arg(4), 1057u);
      }
    }
  }
}

TEST_F(BarrelCannonStates, LifetimeFlashingThresholdIsAnUnsignedWordRoundedToSingle) {
  struct Case {
    const char* what;
    u32 threshold;
    f32 life;  // before the step
    bool flashes;
  };
  // Read as signed, the first two thresholds would be negative and never flash. 16777219 lies
  // halfway between two singles and rounds to 16777220. The life 16777222 minus 1 rounds to
  // 16777220 too, so the two are equal and the barrel flashes; against the unrounded threshold it
  // wouldn't.
  const Case cases[] = {
      {"top bit set: above any life", 0x80000000u, 1.0e9f, true},
      {"all ones", 0xFFFFFFFFu, 4.0e9f, true},
      {"zero", 0, 3.5f, false},
      {"rounded up to the next single", 16777219u, 16777222.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    t.f.set_u32(kCommonData + 0x34, c.threshold);
    t.put(kLife, c.life);
    EXPECT_EQ(t.run(kLifeStep), 0u);
    EXPECT_EQ(t.targets(), (std::vector<u32>{c.flashes ? kFlash : kClearFlagsAll}));
  }
}

TEST_F(BarrelCannonStates, AnimationCallbacksMarkTheEmptyBarrelThenRunTheLifetime) {
  for (const u32 fn : {kAnim0, kAnim1, kAnim6, kAnim7, kAnim8}) {
    for (const u32 rider : {0u, kFighter}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << rider);
      Barrel t;
      t.put_word(kRider, rider);
      // The byte starts with bit 0x10 the wrong way round, so the callback has to change it: 0xEF
      // becomes 0xFF for an empty barrel, and 0xFF becomes 0xEF with a fighter inside.
      t.f.set_u8(kItem + 0xDCC, rider == 0 ? 0xEF : 0xFF);
      u8 mark_at_step = 0;
      t.f.stub(kLifeStep, [&](rt::Cpu& c) {
        mark_at_step = rt::read8(c, kItem + 0xDCC);
        c.regs.gpr[3] = 0x1234;
      });
      // The lifetime step's answer must come back unchanged, as it is what reports that the barrel
      // is finished.
      EXPECT_EQ(t.run(fn, {kLifeStep}), 0x1234u);
      EXPECT_EQ(mark_at_step, 0xFFu - (rider == 0 ? 0 : 0x10));
      const testing::StubCall& step = t.only(kLifeStep);
      EXPECT_EQ(step.arg(3), kGObj);
      EXPECT_EQ(step.sp, testing::kStackTop - 8);
      EXPECT_EQ(step.lr, fn + 4);
    }
  }
  // Held: the same mark, no lifetime.
  for (const u32 rider : {0u, kFighter}) {
    Barrel t;
    t.put_word(kRider, rider);
    t.f.set_u8(kItem + 0xDCC, rider == 0 ? 0x00 : 0x10);
    EXPECT_EQ(t.run(kAnim2), 0u);
    EXPECT_EQ(t.item_stores(), (std::vector<u32>{0xDCC}));
    // The whole log is one store, so the held callback doesn't even open a stack frame.
    EXPECT_EQ(t.log.size(), 1u);  // no frame
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.u8_at(kItem + 0xDCC), rider == 0 ? 0x10u : 0x00u);
  }
}

TEST_F(BarrelCannonStates, StateNineBurstsOnTheScriptsSignal) {
  put_word(kRider, 0);
  put_word(kScript, 1);
  put_word(kBurst, 5);
  // On PowerPC a condition register bit tells a variadic callee whether float registers carry
  // arguments. Starting with every bit set means the effect call can report no float arguments
  // only if the barrel's code clears that bit first.
  f.cpu().regs.cr = 0xFFFFFFFF;
  EXPECT_EQ(run(kAnim9, {kEffect, kSound, kQuake, kSetFlagsAll, kOffFloorFlag}), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kEffect, kSound, kQuake, kSetFlagsAll, kOffFloorFlag}));
  const testing::StubCall& effect = only(kEffect);
  EXPECT_EQ(effect.arg(3), 1063u);
  EXPECT_EQ(effect.arg(4), kGObj);
  EXPECT_EQ(effect.arg(5), kItem + kPos);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(effect.sp, testing::kStackTop - 40);
  const testing::StubCall& sound = only(kSound);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 251u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(only(kQuake).arg(3), 2u);
  EXPECT_EQ(only(kQuake).arg(4), kItem + kPos);
  EXPECT_EQ(only(kSetFlagsAll).arg(3), kRoot);
  EXPECT_EQ(only(kSetFlagsAll).arg(4), 0x10u);
  EXPECT_EQ(only(kOffFloorFlag).arg(3), kGObj);
  // The old count of 5 is replaced by 40, not reduced, and the phase moves from 1 to 2 so that the
  // next step counts instead of bursting again.
  EXPECT_EQ(word(kBurst), 40u);
  EXPECT_EQ(word(kScript), 2u);
  EXPECT_EQ((u8_at(kItem + 0xDCC) & 0x10), 0x10u);
  std::vector<u32> stores = item_stores();
  EXPECT_EQ(stores, (std::vector<u32>{0xDCC, kBurst, kScript}));
}

TEST_F(BarrelCannonStates, StateNineCountsDownSignedAfterTheBurst) {
  struct Case {
    u32 phase, counter, after, result;
  };
  // In phase 2 the count drops by one and the result is 1 once the new value, read as signed, is 0
  // or less. So 1 and 0 both end it, while 0x80000000 wraps to the largest positive value and goes
  // on. An unsigned test would get the 0 and 0x80000001 rows wrong. Phases 0, 3 and 0xFFFFFFFF
  // leave the counter alone.
  for (const Case c : {Case{2, 40, 39, 0}, Case{2, 2, 1, 0}, Case{2, 1, 0, 1}, Case{2, 0, 0xFFFFFFFF, 1},
                       Case{2, 0x80000000, 0x7FFFFFFF, 0}, Case{2, 0x80000001, 0x80000000, 1}, Case{0, 5, 5, 0},
                       Case{3, 5, 5, 0}, Case{0xFFFFFFFF, 5, 5, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.phase << " " << c.counter);
    Barrel t;
    t.put_word(kRider, kFighter);
    t.f.set_u8(kItem + 0xDCC, 0xFF);
    t.put_word(kScript, c.phase);
    t.put_word(kBurst, c.counter);
    EXPECT_EQ(t.run(kAnim9), c.result);
    EXPECT_EQ(t.word(kBurst), c.after);
    EXPECT_EQ(t.word(kScript), c.phase);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.u8_at(kItem + 0xDCC), 0xEFu);
  }
  // From the burst to the removal: 40 steps.
  Barrel t;
  // The burst step sets the count to 40 without using any of it up. The next 39 steps return 0 and
  // the fortieth returns 1, which the loop doesn't count, hence steps + 1. The limit of 100 keeps
  // a broken countdown from hanging the test.
  t.put_word(kScript, 1);
  t.run(kAnim9);
  u32 steps = 0;
  while (steps < 100 && t.run(kAnim9) == 0) ++steps;
  EXPECT_EQ(steps + 1, 40u);
}

TEST_F(BarrelCannonStates, EmptiedBarrelStopsInStateNineWithTheShotSound) {
  put_word(kRider, kFighter);
  put_word(kScript, 9);
  for (u32 k = 0; k < 3; ++k) put(kVel + 4 * k, 1.25f + f32(k));
  // Each snapshot starts at a value its check would reject, so a stub that never ran can't pass.
  u32 rider_at_sound = 1;
  f.stub(kSound, [&](rt::Cpu& c) { rider_at_sound = rt::read32(c, kItem + kRider); });
  u32 rider_at_hurt = 0;
  f.stub(kHurtMode, [&](rt::Cpu& c) { rider_at_hurt = rt::read32(c, kItem + kRider); });
  run(kEmptied, {kEnterState, kOffFloorFlag, kHurtMode, kSound});
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kOffFloorFlag, kHurtMode, kSound}));
  EXPECT_EQ(f.calls()[0].arg(4), 9u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  const testing::StubCall& sound = f.calls()[3];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 298u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(sound.sp, testing::kStackTop - 24);
  // The order matters: the fighter is still recorded during the hurt mode call and gone by the
  // time the sound plays.
  EXPECT_EQ(rider_at_hurt, kFighter);
  EXPECT_EQ(rider_at_sound, 0u);
  // The velocity is cleared from z down to x, after the rider.
  EXPECT_EQ(item_stores(), (std::vector<u32>{kScript, kRider, kVel + 8, kVel + 4, kVel}));
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(kVel + 4 * k), 0u);
}

TEST_F(BarrelCannonStates, CallbacksThatDoNothingOrOnlyAnswerZero) {
  for (const u32 fn : {kPhys0, kPhys2, kPhys9}) {
    SCOPED_TRACE(fn);
    // These callbacks are called directly, without run(), to check that they leave both argument
    // registers as they were and store nothing.
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0x4444;
    const mem::WriteLog stores = f.call(fn);
    EXPECT_TRUE(stores.empty());
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x4444u);
  }
  for (const u32 fn : {kColl9, kDmgDealt, kClanked, kHitShield, kReflected}) {
    SCOPED_TRACE(fn);
    // r3 goes in holding the GObj, so a result of 0 has to be set by the callback; the empty log
    // shows that it opens no stack frame.
    EXPECT_EQ(run(fn), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
  // The second argument must reach the callee untouched, so a distinct object is passed in r4.
  run(kEvtUnk, {kForget}, kGObj, kOther);
  const testing::StubCall& forget = only(kForget);
  EXPECT_EQ(forget.arg(3), kGObj);
  EXPECT_EQ(forget.arg(4), kOther);
  EXPECT_EQ(forget.sp, testing::kStackTop - 8);
  EXPECT_EQ(forget.lr, kEvtUnk + 4);
}

}  // namespace
}  // namespace item_barrel_cannon_states_test
}  // namespace korv::game::item_barrel_cannon_states_test
