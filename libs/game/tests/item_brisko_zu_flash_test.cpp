// The psychic orb and its explosion on the port fixture: the contact test by
// the direction of motion (shared with other kinds), the orb's creation and
// launch, its growth, hold test by kind (and the state changes from their
// three sites), steering with its dead zone and limits, its stage contact,
// the explosion frame from the release life, reflection, destruction and
// the fighter's queries; the explosion's descriptor, its set-up's quake and
// rumble thresholds, its size and one-time damage, and its owner word. The
// orb's release runs once with the explosion's own ports behind it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "guest_branch.h"
#include "item_kind_port.h"

namespace korv::game::item_brisko_zu_flash_test {
namespace item_brisko_zu_flash_test {
namespace {

// Guest addresses for the objects the tests lay out by hand. The kNewGObj and kNewItem pair stands
// for what the spawn stub hands back, kept apart from kGObj and kItem so that a write to the wrong
// one of the two shows up in the checks.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80690000, kOther = 0x80698000, kVecA = 0x806A0000;
constexpr u32 kNewGObj = 0x80680000, kNewItem = 0x80681000;

// Entry addresses of routines the code under test calls. The fixture puts stubs there, so a test
// sees the call, its arguments and its order instead of the routine's real effect.
constexpr u32 kQuake = 0x80030E44, kLStick = 0x800865D8, kPvHold = 0x800FEC78, kPvForget = 0x800FECBC;
constexpr u32 kHold = 0x80116EBC, kForgetFlash = 0x80116F00, kDb = 0x80225DD8, kSpawn = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kApplyAnim = 0x802694CC, kSound = 0x8026AE84, kStopSound = 0x8026B074;
constexpr u32 kOffFloor = 0x8026B3A8, kForget = 0x8026B894, kCollBox = 0x8026BB68, kStageStep = 0x8026DA08;
constexpr u32 kDamage = 0x80272460, kHitboxesOff = 0x802725D4, kShowModel = 0x80272940, kAnimRuns = 0x80272C6C;
constexpr u32 kLife = 0x80273130, kRumble = 0x80273598, kSetLife = 0x80275158, kToUnsigned = 0x803228C0;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kMarkSub = 0x803732E8, kAssert = 0x80388220;

// Entry addresses of the routines under test. kExSpawn plays two parts: the plain fixture stubs it
// to inspect the orb's request, while the derived fixture runs it for real.
constexpr u32 kOwnerQuery = 0x802AA7E4, kStateQuery = 0x802AA7F0, kContact = 0x802AA810, kCreate = 0x802AA8C0;
constexpr u32 kDestroyed = 0x802AA9CC, kLetGo = 0x802AAA50, kStart = 0x802AAA80, kAnim0 = 0x802AAB70;
constexpr u32 kAnim1 = 0x802AAD48, kAnim2 = 0x802AAEE4, kPhys0 = 0x802AAFDC, kPhys1 = 0x802AB128;
constexpr u32 kPhys2 = 0x802AB140, kColl0 = 0x802AB158, kColl1 = 0x802AB29C, kColl2 = 0x802AB2A4;
constexpr u32 kReflected = 0x802AB2AC, kClanked = 0x802AB3C0, kAbsorbed = 0x802AB3C8, kEvtUnk = 0x802AB3D0;
constexpr u32 kExSpawn = 0x802AF940, kExDestroyed = 0x802AFA2C, kExSetUp = 0x802AFA70, kExAnim = 0x802AFBA4;
constexpr u32 kExPhys = 0x802AFD2C, kExColl = 0x802AFD44, kExClanked = 0x802AFD4C, kExAbsorbed = 0x802AFD54;
constexpr u32 kExShieldBounced = 0x802AFD5C, kExHitShield = 0x802AFD64, kExEvtUnk = 0x802AFD6C;

// Byte offsets into the item. kOwnerWord and kFighter are separate words, and the hold test, the
// steering and the farewell at destruction depend on how they compare, so tests set them
// independently.
constexpr u32 kKind = 0x10, kState = 0x24, kFacing = 0x2C, kVel = 0x40, kPos = 0x4C, kOwnerWord = 0x518;
constexpr u32 kLifeTimer = 0xD44, kFlagWord = 0xDC8, kVar0 = 0xDAC, kGrowth = 0xDD8, kReflectedVar = 0xDDC;
constexpr u32 kFighter = 0xDE0;
// Addresses of constants the code loads from guest memory. The constructor fills them: 0.3 is the
// growth per step, 0.0 the sign reference and kept z, 0.2 the stick's dead zone. A test may change
// one to prove that it is really read.
constexpr u32 kC1 = 0x804DCE7C, kC2 = 0x804DCE70, kC3 = 0x804DCE80;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Floats are compared as raw words where the exact pattern matters, because NaN never equals
// itself and -0.0 equals 0.0 under ordinary comparison.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

// Fixture for both units. The constructor builds one linked object graph, and the stubs capture
// this, so a test changes an answer such as hold or life_out between calls simply by assigning the
// member.
struct BriskoOrb : ::testing::Test, item_kind_port::KindPort {
  explicit BriskoOrb(bool with_explosion = false) {
    // Both objects share one root joint, so checks of the written scale read kRoot whichever
    // object the call was given.
    for (const u32 g : {kGObj, kNewGObj}) f.set_u32(g + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kNewGObj + 0x2C, kNewItem);
    // Both items also share one kind data block, and through it one attribute block. A test that
    // rewrites kAttrs therefore changes the values for the orb and the explosion alike.
    for (const u32 item : {kItem, kNewItem}) {
      f.set_u32(item + 0xC4, kKindData);
      f.set_u32(item + kOwnerWord, kOwner);
    }
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + kKind, 68);
    f.set_f32(kItem + kFacing, -1.0f);
    f.set_u32(kItem + kFighter, kOwner);
    // life, growth max, scale min and max, launch angle and speed, steering, gravity, speed x, fall, release life
    const f32 attrs[11] = {60.0f, 8.0f, 0.5f, 2.25f, 30.0f, 3.0f, 0.375f, 0.0625f, 1.5f, 2.0f, 24.0f};
    // The attributes are consecutive floats, so entry n sits at offset 4 * n. The release life,
    // entry 10, is the one later tests rewrite at kAttrs + 0x28.
    for (u32 n = 0; n < 11; ++n) f.set_f32(kAttrs + 4 * n, attrs[n]);
    f.set_f32(kC1, 0.3f);
    f.set_f32(kC2, 0.0f);
    f.set_f32(kC3, 0.2f);
    // The descriptor lives in the caller's stack frame and may be overwritten after the call, so
    // the stub copies its 0x48 bytes, 18 words, at once. Word n in desc is the descriptor's offset
    // 4 * n. Setting spawned to 0 simulates a failed spawn.
    f.stub(kSpawn, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 k = 0; k < 0x48; k += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + k));
      c.regs.gpr[3] = spawned;
    });
    // Follows the object's item pointer and stores the requested state, so code that reads the
    // state word after the call sees the new value. Nothing else of a state change is imitated.
    f.stub(kEnterState,
           [](rt::Cpu& c) { rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + kState, c.regs.gpr[4]); });
    f.stub(kLife, [this](rt::Cpu& c) { c.regs.gpr[3] = life_out; });
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_runs; });
    f.stub(kHold, [this](rt::Cpu& c) { c.regs.gpr[3] = hold; });
    f.stub(kPvHold, [this](rt::Cpu& c) { c.regs.gpr[3] = hold; });
    // Delivers the stick through the two output pointers. The vertical value is a fixed 0.9, so
    // the steering test would notice if it leaked into the velocity.
    f.stub(kLStick, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(stick_x));
      rt::write32(c, c.regs.gpr[5], bits(0.9f));
    });
    // The argument is narrowed to single before the call, which picks the float overload. Expected
    // values in the launch test use the same overload, so they can be compared for exact equality.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(std::cos(f32(c.regs.fpr[1].ps0))), 0.0}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(std::sin(f32(c.regs.fpr[1].ps0))), 0.0}; });
    // Converts with saturation: NaN and values from 2^32 up give 0xFFFFFFFF, negatives give 0. The
    // limits are tested before the cast because an out-of-range float to integer conversion is
    // undefined in C++.
    f.stub(kToUnsigned, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0;
      c.regs.gpr[3] = std::isnan(v) || v >= 4294967296.0 ? 0xFFFFFFFFu : v < 0.0 ? 0u : u32(v);
    });
    // With the explosion unit registered, its own spawn routine must stay reachable, so the stub
    // is left out then.
    if (!with_explosion) f.stub(kExSpawn);
    // These callees get stubs without behaviour of their own: the calls are recorded and execution
    // goes on. That includes kAssert, so a test that needs a check to stop the run has to replace
    // its stub.
    for (const u32 callee :
         {kQuake, kPvForget, kForgetFlash, kDb, kApplyAnim, kSound, kStopSound, kOffFloor, kForget, kCollBox,
          kStageStep, kDamage, kHitboxesOff, kShowModel, kRumble, kSetLife, kMarkSub, kAssert})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itbriskozuflash");
    if (with_explosion) f.register_unit("vantor/it/kinds/itbriskozuflashexplode");
  }
  // The orb's growth scale, as the steps give it.
  f32 scale_at(f32 growth) const {
    // The slope is rounded to single first and the sum is formed by one fused multiply-add, since
    // the tests compare exactly. With 1.75 / 8 = 0.21875 per unit, growth 4 gives 1.375 and the
    // full growth of 8 gives 2.25.
    const f64 q = f64(f32((2.25 - 0.5) / 8.0));
    return f32(std::fma(f64(growth), q, 0.5));
  }
  std::vector<u32> desc;
  u32 spawned = kNewGObj, life_out = 0, anim_runs = 1, hold = 1;
  f32 stick_x = 0.0f;
};

// TEST_F constructs its fixture without arguments, so the choice to run the real explosion code
// needs a type of its own.
struct BriskoOrbWithExplosion : BriskoOrb {
  BriskoOrbWithExplosion() : BriskoOrb(true) {}
};

// Each axis is decided separately. A positive x velocity looks at the right wall bits (0x3F),
// otherwise the left wall bits (0xFC0) count; a positive y velocity looks at the ceiling bits
// (0x6000), otherwise the floor bits (0x18000). The callee steps the stage collision first, then
// the flags are read.
TEST_F(BriskoOrb, ContactTestsTheBitsOfTheDirectionOfMotion) {
  struct Case {
    const char* what;
    f32 vx, vy;
    u32 flags, result;
  };
  // Zero and NaN both fail a greater-than-zero test, which is why they fall into the left and
  // floor groups. The last case sets bits on either side of the floor group and 0x1000 between the
  // groups, to show that the masks reach no further.
  const Case cases[] = {
      {"rising right: ceiling", 1.0f, 1.0f, 0x2000, 1},
      {"rising right: right wall", 1.0f, 1.0f, 0x0001, 1},
      {"rising right ignores the floor", 1.0f, 1.0f, 0x8000, 0},
      {"rising right ignores the left wall", 1.0f, 1.0f, 0x0040, 0},
      {"falling left: floor", -1.0f, -1.0f, 0x10000, 1},
      {"falling left: left wall", -1.0f, -1.0f, 0x0800, 1},
      {"falling left ignores the ceiling", -1.0f, -1.0f, 0x4000, 0},
      {"standing counts as falling left", 0.0f, 0.0f, 0x18FC0, 1},
      {"standing ignores the right wall and ceiling", 0.0f, 0.0f, 0x603F, 0},
      {"not a number counts as not positive", kNaN, kNaN, 0x8040, 1},
      {"bits outside both groups", 1.0f, -1.0f, 0xFFFE0000 | 0x1000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + kVel, k.vx);
    f.set_f32(kItem + kVel + 4, k.vy);
    f.set_u32(kVecA + 0x134, k.flags);
    EXPECT_EQ(call(kContact, {kStageStep}, kGObj, kVecA), k.result);
    expect_single_call(kStageStep, kGObj);
  }
}

TEST_F(BriskoOrb, CreationFillsTheDescriptorAndLaunches) {
  // Where the descriptor will lie: 0x20 into the callee's 0x88-byte stack frame. Knowing it in
  // advance lets the test seed stack memory and check the pointers passed on.
  const u32 d = testing::kStackTop - 0x88 + 0x20;
  // Seeds the byte at 0x44 with leftover content. Creation must set just the top bit and keep the
  // rest, so 0x2A comes out as 0xAA, seen below in the high byte of big-endian word 17.
  f.set_u8(d + 0x44, 0x2A);
  for (u32 k = 0; k < 3; ++k) f.set_f32(kVecA + 4 * k, 1.5f + f32(k));
  f.set_u32(kNewItem + kFlagWord, 0xFFFFFFFF);
  f.set_f32(kNewItem + kFacing, -1.0f);
  f.cpu().regs.gpr[5] = 145;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_EQ(call(kCreate, {kCollBox, kSpawn, kSetLife}, kOwner, kVecA), kNewGObj);
  // The full call order on success. The life is set twice, before and after the state is entered,
  // and the angle functions run only after that, with the last call reporting the new object.
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSpawn, kSetLife, kOffFloor, kShowModel, kEnterState, kSetLife, kCos,
                                         kSin, kDb}));
  EXPECT_EQ(f.calls_to(kCollBox)[0].arg(4), d + 0x14);
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], kOwner);
  EXPECT_EQ(desc[1], kOwner);
  EXPECT_EQ(desc[2], 145u);
  EXPECT_EQ(desc[8], bits(1.5f));
  // The position's z, seeded as 3.5, is not carried over: the descriptor gets 0 there while x
  // arrives unchanged.
  EXPECT_EQ(desc[10], 0u);
  EXPECT_EQ(desc[11], 0u);
  EXPECT_EQ(desc[14], bits(-1.0f));
  EXPECT_EQ(desc[17] >> 24, 0xAAu);
  // Checks the order of the stores, not their values: four words starting at kVar0 are written
  // from the highest offset down. The growth at kVar0 + 0x2C lies outside this range and is
  // checked separately.
  EXPECT_EQ(stores_within(kNewItem + kVar0, 16), (std::vector<u32>{0xC, 0x8, 0x4, 0x0}));
  EXPECT_EQ(u32_at(kNewItem + kGrowth), 0u);
  EXPECT_EQ(u32_at(kNewItem + kReflectedVar), 0u);
  EXPECT_EQ(u32_at(kNewItem + kFighter), kOwner);
  EXPECT_EQ(u32_at(kNewItem + 0xDE4), 0u);
  // The flag word began with every bit set, so this proves that bit 0x1000 alone is cleared and
  // the other flags survive.
  EXPECT_EQ(u32_at(kNewItem + kFlagWord), 0xFFFFEFFFu);
  for (const testing::StubCall& l : f.calls_to(kSetLife)) EXPECT_EQ(l.farg(1), 60.0);
  const testing::StubCall state = f.calls_to(kEnterState)[0];
  EXPECT_EQ(state.arg(3), kNewGObj);
  EXPECT_EQ(state.arg(4), 0u);
  EXPECT_EQ(state.arg(5), 2u);
  // Launch: 30 degrees from straight up toward the facing (left).
  const f32 a0 = f32(f64(single(0x3C8EFA35)) * 30.0);
  // The first product is rounded to single before the fused step. Skipping that rounding here
  // could move the expected angle by a bit and break the exact comparisons below.
  const f32 a = f32(std::fma(f64(a0), -1.0, f64(single(0x3FC90FDB))));
  EXPECT_EQ(f.calls_to(kCos)[0].farg(1), f64(a));
  // The speed of 3.0 carries the facing's sign in the horizontal part only, so the orb flies left
  // but still rises.
  EXPECT_EQ(f32_at(kNewItem + kVel), f32(-3.0 * f64(std::cos(a))));
  EXPECT_EQ(f32_at(kNewItem + kVel + 4), f32(3.0 * f64(std::sin(a))));
  EXPECT_EQ(u32_at(kNewItem + kVel + 8), 0u);
  const testing::StubCall db = f.calls_to(kDb)[0];
  EXPECT_EQ(db.arg(3), kNewGObj);
  EXPECT_EQ(db.arg(4), kOwner);
  // When the spawn fails, creation must return 0 right after it. Going on would write item fields
  // through a null object.
  spawned = 0;
  f.cpu().regs.gpr[5] = 68;
  EXPECT_EQ(call(kCreate, {kCollBox, kSpawn, kSetLife}, kOwner, kVecA), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSpawn}));
}

// One charging step does three things in a row: it restarts a finished animation, grows the orb
// and asks whether it is still held, then counts down the life. The table drives each of these
// alone and the last two together.
TEST_F(BriskoOrb, ChargingGrowsTestsTheHoldAndCountsTheLife) {
  struct Case {
    const char* what;
    u32 kind, fighter, reflected, anim_runs, hold, life_out;
    f32 growth_in, growth_out;
    u32 hold_callee;               // 0: none
    std::vector<u32> state_sites;  // the sites the state changes come from
  };
  // Only a hold answer of exactly 1 keeps the orb charging; 0 and 2 both release it. Growth adds
  // 0.3 per step and is capped, so 7.9 becomes 8.0 and not 8.2. When let-go and end of life
  // coincide, the release state is entered twice in one step, from two different sites.
  const Case cases[] = {
      {"held, growing", 68, kOwner, 0, 1, 1, 0, 1.0f, 1.3f, kHold, {}},
      {"held by the copy", 145, kOwner, 0, 1, 1, 0, 1.0f, 1.3f, kPvHold, {}},
      {"growth stops at its cap", 68, kOwner, 0, 1, 1, 0, 7.9f, 8.0f, kHold, {}},
      {"animation looped", 68, kOwner, 0, 0, 1, 0, 0.0f, 0.3f, kHold, {0}},
      {"let go", 68, kOwner, 0, 1, 0, 0, 1.0f, 1.3f, kHold, {1}},
      {"hold answer 2 is let go", 145, kOwner, 0, 1, 2, 0, 1.0f, 1.3f, kPvHold, {1}},
      {"life ran out", 68, kOwner, 0, 1, 1, 1, 1.0f, 1.3f, kHold, {2}},
      {"let go and life ran out", 68, kOwner, 0, 1, 0, 1, 1.0f, 1.3f, kHold, {1, 2}},
      {"no fighter: no hold test", 68, 0, 0, 1, 0, 0, 1.0f, 1.3f, 0, {}},
      {"another owner: no hold test", 68, kOther, 0, 1, 0, 0, 1.0f, 1.3f, 0, {}},
      {"reflected: neither grows nor tests", 68, kOwner, 1, 1, 0, 0, 1.0f, 1.0f, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kKind, k.kind);
    f.set_u32(kItem + kFighter, k.fighter);
    f.set_u32(kItem + kReflectedVar, k.reflected);
    f.set_f32(kItem + kGrowth, k.growth_in);
    // Marker values: a release must replace the timer of 5.0 and clear 0x77, and a step without
    // release, including an animation restart, must leave both alone.
    f.set_f32(kItem + kLifeTimer, 5.0f);
    f.set_u32(kItem + kVar0, 0x77);
    f.set_u32(kRoot + 0x14, 0);
    anim_runs = k.anim_runs;
    hold = k.hold;
    life_out = k.life_out;
    // The braces list the callees in the order of the call sites planted at the routine. Return
    // addresses follow from the position: entry n returns to the routine's start plus 4 * (n + 1).
    EXPECT_EQ(call(kAnim0, {kAnimRuns, kEnterState, kPvHold, kHold, kEnterState, kLife, kEnterState, kAssert, kMarkSub},
                   kGObj),
              0u);
    EXPECT_EQ(f32_at(kItem + kGrowth), k.growth_out);
    const std::vector<testing::StubCall> holds = f.calls_to(kHold), pv = f.calls_to(kPvHold);
    EXPECT_EQ(holds.size() + pv.size(), k.hold_callee == 0 ? 0u : 1u);
    if (k.hold_callee != 0) {
      EXPECT_EQ(f.calls_to(k.hold_callee).at(0).arg(3), k.fighter);
    }
    std::vector<u32> sites;
    for (const u32 o : testing::return_offsets(f, kAnim0, kEnterState)) sites.push_back(o);
    std::vector<u32> expected;
    // The three kEnterState entries stand at positions 1, 4 and 6 of the planted list, which gives
    // return offsets 8, 20 and 28: animation restart, let go, life ran out.
    const u32 site_offsets[3] = {8, 20, 28};
    for (const u32 s : k.state_sites) expected.push_back(site_offsets[s]);
    EXPECT_EQ(sites, expected);
    for (const testing::StubCall& s : f.calls_to(kEnterState)) {
      EXPECT_EQ(s.arg(5), 2u);
      EXPECT_EQ(s.arg(4), s.lr == kAnim0 + 8 ? 0u : 1u);
    }
    // A restart enters state 0 and is no release. Since sites are listed in call order, looking at
    // the last one is enough to tell the two apart.
    const bool released = !k.state_sites.empty() && k.state_sites.back() != 0;
    EXPECT_EQ(f32_at(kItem + kLifeTimer), released ? 24.0f : 5.0f);
    EXPECT_EQ(u32_at(kItem + kVar0), released ? 0u : 0x77u);
    // The scale must come from this step's new growth, not the value before it, and it is written
    // even for a reflected orb that no longer grows.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kRoot + 0x2C + 4 * i), scale_at(k.growth_out));
    // The at(0) throws if there was no call, so this also proves that the life is counted in each
    // case, whether or not the orb was released earlier in the step.
    EXPECT_EQ(f.calls_to(kLife).at(0).arg(3), kGObj);
  }
}

// Kind 66 has no hold routine of its own. The step must then ask neither of the two, yet the life
// is still counted.
TEST_F(BriskoOrb, HoldTestOfAnotherKindCallsNothing) {
  f.set_u32(kItem + kKind, 66);
  call(kAnim0, {kAnimRuns, kEnterState, kPvHold, kHold, kEnterState, kLife, kEnterState, kAssert, kMarkSub}, kGObj);
  EXPECT_TRUE(f.calls_to(kHold).empty());
  EXPECT_TRUE(f.calls_to(kPvHold).empty());
  EXPECT_EQ(f.calls_to(kLife).size(), 1u);
  // This replacement writes nothing through its pointers. The rest of the test looks only at the
  // hold calls and makes no claim about the velocity.
  f.stub(kLStick);
  call(kPhys0, {kPvHold, kHold, kLStick}, kGObj);
  EXPECT_TRUE(f.calls_to(kHold).empty());
  EXPECT_TRUE(f.calls_to(kPvHold).empty());
}

// While the orb is held, the stick times 0.375 is added to the x velocity: 0.5 * 0.375 + 0.25 =
// 0.4375. Gravity takes 0.0625 off the y velocity whether or not the orb is held.
TEST_F(BriskoOrb, SteeringDeadZoneLimitsAndGravity) {
  struct Case {
    const char* what;
    u32 hold;
    f32 stick, vx_in, vx_out, vy_in, vy_out;
  };
  // The dead zone includes its edge, so a stick of exactly 0.2 does nothing. The limits are 1.5
  // sideways and 2.0 downwards: 1.4 + 0.375 is cut to 1.5, and -1.96875 - 0.0625 = -2.03125 is cut
  // to -2.0, even when the orb is not held.
  const Case cases[] = {
      {"steers right", 1, 0.5f, 0.25f, std::fma(0.5f, 0.375f, 0.25f), 1.0f, 1.0f - 0.0625f},
      {"steers left", 1, -0.5f, 0.25f, std::fma(-0.5f, 0.375f, 0.25f), 1.0f, 1.0f - 0.0625f},
      {"at the dead zone: no steering", 1, 0.2f, 0.25f, 0.25f, 1.0f, 1.0f - 0.0625f},
      {"at minus the dead zone: no steering", 1, -0.2f, 0.25f, 0.25f, 1.0f, 1.0f - 0.0625f},
      {"clamped right", 1, 1.0f, 1.4f, 1.5f, 0.0f, -0.0625f},
      {"clamped left", 1, -1.0f, -1.4f, -1.5f, 0.0f, -0.0625f},
      {"exactly at the limit stays", 1, 0.5f, 1.3125f, 1.5f, 0.0f, -0.0625f},
      {"not held: gravity only", 0, 1.0f, 0.25f, 0.25f, -1.96875f, -2.0f},
      {"fall speed limited", 1, 0.0f, 0.25f, 0.25f, -1.99f, -2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    hold = k.hold;
    stick_x = k.stick;
    f.set_f32(kItem + kVel, k.vx_in);
    f.set_f32(kItem + kVel + 4, k.vy_in);
    // An arbitrary depth velocity that the step has to replace in every case, including the one
    // where the orb is not held.
    f.set_f32(kItem + kVel + 8, 9.0f);
    call(kPhys0, {kPvHold, kHold, kLStick}, kGObj);
    EXPECT_EQ(f32_at(kItem + kVel), k.vx_out);
    EXPECT_EQ(f32_at(kItem + kVel + 4), k.vy_out);
    EXPECT_EQ(f32_at(kItem + kVel + 8), 0.0f);
    if (k.hold == 1) {
      const testing::StubCall s = f.calls_to(kLStick).at(0);
      EXPECT_EQ(s.arg(3), kOwner);
      // The two outputs must point at separate slots of the callee's 40-byte stack frame; sharing
      // one would let the vertical value overwrite the horizontal one.
      EXPECT_EQ(s.arg(4), testing::kStackTop - 40 + 0x10);
      EXPECT_EQ(s.arg(5), testing::kStackTop - 40 + 0x14);
    } else {
      EXPECT_TRUE(f.calls_to(kLStick).empty());
    }
  }
  // The sign reference is game data: it is also the z the orb keeps.
  f.set_f32(kC2, 0.125f);
  call(kPhys0, {kPvHold, kHold, kLStick}, kGObj);
  EXPECT_EQ(f32_at(kItem + kVel + 8), 0.125f);
  // After a reflection gravity still applies, nothing else.
  f.set_u32(kItem + kReflectedVar, 1);
  f.set_f32(kItem + kVel + 4, 1.0f);
  call(kPhys0, {kPvHold, kHold, kLStick}, kGObj);
  // A reflected orb asks neither for the hold nor for the stick, so no calls are expected at all,
  // while y still drops from 1.0 to 0.9375.
  EXPECT_EQ(targets(), (std::vector<u32>{}));
  EXPECT_EQ(f32_at(kItem + kVel + 4), 0.9375f);
}

TEST_F(BriskoOrb, StageContactEntersTheStillState) {
  f.set_f32(kItem + kVel, 1.0f);
  f.set_f32(kItem + kVel + 4, 1.0f);
  // The collision data is embedded in the item at 0x378 and its flags lie at 0x134 inside it, the
  // same offset the contact test uses. With both velocities positive, 0x2000 counts as a ceiling
  // hit.
  f.set_u32(kItem + 0x378 + 0x134, 0x2000);
  f.set_f32(kItem + kGrowth, 4.0f);
  EXPECT_EQ(call(kColl0, {kStageStep, kEnterState, kStopSound, kSound, kAssert, kAssert, kMarkSub}, kGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageStep, kEnterState, kStopSound, kSound, kMarkSub}));
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 2u);
  // Contact also resets the life timer to the release life of 24, replacing whatever charging time
  // was left.
  EXPECT_EQ(f32_at(kItem + kLifeTimer), 24.0f);
  EXPECT_EQ(f.calls_to(kStopSound)[0].arg(3), kItem);
  const testing::StubCall s = f.calls_to(kSound)[0];
  EXPECT_EQ(s.arg(3), kItem);
  EXPECT_EQ(s.arg(4), 134u);
  EXPECT_EQ(s.arg(5), 127u);
  EXPECT_EQ(s.arg(6), 64u);
  // The collision step writes the scale too, so the size is kept up to date in the same step that
  // changes the state.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kRoot + 0x2C + 4 * i), scale_at(4.0f));
  // A floor bit while the orb rises is no contact: the state change and sounds drop out, but the
  // joint is still updated. The case relies on the first call having left the y velocity positive.
  f.set_u32(kItem + 0x378 + 0x134, 0x8000);
  call(kColl0, {kStageStep, kEnterState, kStopSound, kSound, kAssert, kAssert, kMarkSub}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageStep, kMarkSub}));
}

// The release step first adds one to kVar0 and compares it with a frame derived from the release
// life. On that frame it spawns the explosion and returns 1; on other frames the life routine
// decides the result.
TEST_F(BriskoOrb, ReleasedOrbExplodesOnItsFrame) {
  struct Case {
    const char* what;
    f32 release_life;
    u32 count_in;
    u32 kind;
    u32 explosion;  // 0: none
    u32 result;
  };
  // For 24 the firing count is 22, and for 3.5 it is 1, the whole part less 2. A release life of 2
  // fires on count 1 as well. NaN converts to 0x80000000 on PowerPC, and less 2 that is
  // 0x7FFFFFFE, so an incoming count of 0x7FFFFFFD fires and one lower does not.
  const Case cases[] = {
      {"release life 2: first frame", 2.0f, 0, 68, 78, 1},
      {"release life 3.5: first frame", 3.5f, 0, 145, 146, 1},
      {"release life 24: not yet", 24.0f, 20, 68, 0, 0},
      {"release life 24: on frame 22", 24.0f, 21, 68, 78, 1},
      {"release life 1: never", 1.0f, 0, 68, 0, 0},
      {"release life 0.5: never", 0.5f, 0xFFFFFFF0, 68, 0, 0},
      {"release life not a number", kNaN, 0x7FFFFFFC, 68, 0, 0},
      {"release life not a number, at its count", kNaN, 0x7FFFFFFD, 68, 78, 1},
      {"another kind ends without an explosion", 2.0f, 0, 66, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAttrs + 0x28, k.release_life);
    f.set_u32(kItem + kVar0, k.count_in);
    f.set_u32(kItem + kKind, k.kind);
    f.set_f32(kItem + kGrowth, 3.0f);
    // With the life routine answering 0, a result of 1 can come only from reaching the explosion
    // frame, which matters for the kind that ends without spawning anything.
    life_out = 0;
    EXPECT_EQ(call(kAnim1, {kExSpawn, kAssert, kAssert, kMarkSub, kLife}, kGObj), k.result);
    EXPECT_EQ(u32_at(kItem + kVar0), k.count_in + 1);
    const std::vector<testing::StubCall> ex = f.calls_to(kExSpawn);
    ASSERT_EQ(ex.size(), k.explosion != 0 ? 1u : 0u);
    if (k.explosion != 0) {
      EXPECT_EQ(ex[0].arg(3), kOwner);
      EXPECT_EQ(ex[0].arg(4), kGObj);
      EXPECT_EQ(ex[0].arg(5), kItem + kPos);
      // The orb's kind selects the explosion's kind: 68 asks for 78 and 145 for 146. The facing
      // and the raw growth travel along in the two float arguments.
      EXPECT_EQ(ex[0].arg(6), k.explosion);
      EXPECT_EQ(ex[0].farg(1), -1.0);
      EXPECT_EQ(ex[0].farg(2), 3.0);
      // On the firing frame the routine returns before the life is counted, so the spawn is the
      // only call.
      EXPECT_EQ(targets(), (std::vector<u32>{kExSpawn}));
    }
  }
  // Without the connection the orb only counts down.
  for (const u32 fighter : {0u, kOther}) {
    f.set_u32(kItem + kFighter, fighter);
    f.set_f32(kAttrs + 0x28, 2.0f);
    life_out = 1;
    EXPECT_EQ(call(kAnim1, {kExSpawn, kAssert, kAssert, kMarkSub, kLife}, kGObj), 1u);
    EXPECT_TRUE(f.calls_to(kExSpawn).empty());
  }
}

TEST_F(BriskoOrb, StillStatesReflectionAndSimpleSlots) {
  life_out = 1;
  EXPECT_EQ(call(kAnim2, {kAssert, kAssert, kMarkSub, kLife}, kGObj), 1u);
  // Both still states clear the velocity on each physics step instead of applying gravity, storing
  // z, y and x in that order.
  for (const u32 fn : {kPhys1, kPhys2}) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + kVel + 4 * i, 1.0f);
    call(fn, {}, kGObj);
    EXPECT_EQ(stores_within(kItem + kVel, 12), (std::vector<u32>{8, 4, 0}));
    EXPECT_EQ(u32_at(kItem + kVel), 0u);
  }
  EXPECT_EQ(call(kColl1, {}, kGObj), 0u);
  EXPECT_EQ(call(kColl2, {}, kGObj), 0u);
  EXPECT_EQ(call(kClanked, {}, kGObj), 1u);
  EXPECT_EQ(call(kAbsorbed, {}, kGObj), 1u);
  call(kEvtUnk, {kForget}, kGObj, kOwner);
  expect_single_call(kForget, kGObj, kOwner);
  // Reflection.
  f.set_f32(kItem + kVel, 2.0f);
  // Reflection turns the motion around in the plane, so (2, -3) becomes (-2, 3), and drops the
  // depth velocity to zero instead of negating it.
  f.set_f32(kItem + kVel + 4, -3.0f);
  f.set_f32(kItem + kVel + 8, 1.0f);
  f.set_u32(kRoot + 0x14, 0);
  EXPECT_EQ(call(kReflected, {kAssert, kAssert, kMarkSub}, kGObj), 0u);
  EXPECT_EQ(u32_at(kItem + kReflectedVar), 1u);
  EXPECT_EQ(f32_at(kItem + kFacing), 1.0f);
  EXPECT_EQ(u32_at(kRoot + 0x20), 0x3FC90FDBu);
  EXPECT_EQ(f32_at(kItem + kVel), -2.0f);
  EXPECT_EQ(f32_at(kItem + kVel + 4), 3.0f);
  EXPECT_EQ(u32_at(kItem + kVel + 8), 0u);
  call(kReflected, {kAssert, kAssert, kMarkSub}, kGObj);
  EXPECT_EQ(f32_at(kItem + kFacing), -1.0f);
  // Differs from the first result in the sign bit alone: the joint's turn takes its sign from the
  // facing after the flip.
  EXPECT_EQ(u32_at(kRoot + 0x20), 0xBFC90FDBu);
  // A second reflection leaves the mark at 1. It is a flag and not a count, and flipping back to
  // the first facing does not clear it.
  EXPECT_EQ(u32_at(kItem + kReflectedVar), 1u);
  f.set_u32(kRoot + 0x14, 0x00020000);
  call(kReflected, {kAssert, kAssert, kMarkSub}, kGObj);
  // The stub returns here, so this test checks only what the first report carries. That the check
  // comes before any store is shown by the next test, whose stub throws.
  const testing::StubCall a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D53E8u);
  EXPECT_EQ(a.arg(4), 661u);
  EXPECT_EQ(a.arg(5), 0x803F6BA0u);
}

// The joint checks stop the call: a missing root joint stops the growth
// scale at its first check (the vector check never fires), and the
// reflection's turn stops at the null-joint check, or at the quaternion
// check for a joint that has one, before anything is stored in the joint.
TEST_F(BriskoOrb, JointChecksStopFromTheirOwnSites) {
  struct Case {
    const char* what;
    u32 fn, root, root_flags, line, site;
  } const cases[] = {
      {"still state, no joint", kAnim2, 0, 0, 760, 0},
      {"charging collision, no joint", kColl0, 0, 0, 760, 0},
      {"reflected, no joint", kReflected, 0, 0, 660, 0},
      {"reflected, quaternion joint", kReflected, kRoot, 0x00020000, 661, 1},
  };
  // Each case selects a routine and the check it should hit. The site field counts among the
  // assert entries of the planted list, not among all of its entries.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kGObj + 0x28, c.root);
    f.set_u32(kRoot + 0x14, c.root_flags);
    f.set_u32(kRoot + 0x20, 0x12345678);
    // No contact flags, so the collision step skips the state change and goes straight to the
    // scale, where the missing joint is noticed.
    f.set_u32(kItem + 0x378 + 0x134, 0);
    // Throwing from the stub ends the call at the check. Anything the routine would do afterwards
    // can then no longer happen, and the last recorded call is the check itself.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    if (c.fn == kAnim2) item_smoke::plant(f, c.fn, {kAssert, kAssert, kMarkSub, kLife});
    if (c.fn == kColl0)
      item_smoke::plant(f, c.fn, {kStageStep, kEnterState, kStopSound, kSound, kAssert, kAssert, kMarkSub});
    if (c.fn == kReflected) item_smoke::plant(f, c.fn, {kAssert, kAssert, kMarkSub});
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(c.fn), std::runtime_error);
    ASSERT_FALSE(f.calls().empty());
    const testing::StubCall& stop = f.calls().back();
    ASSERT_EQ(stop.target, kAssert);
    EXPECT_EQ(f.calls_to(kAssert).size(), 1u);
    EXPECT_EQ(stop.arg(3), 0x804D53E8u);
    EXPECT_EQ(stop.arg(4), c.line);
    EXPECT_EQ(stop.arg(5), c.line == 661 ? 0x803F6BA0u : 0x804D53F0u);
    // In the collision step four other calls are planted before the first assert, hence the 4. Its
    // check returns to the start plus 20, while the quaternion check of the reflection, entry 1 of
    // its list, returns to the start plus 8.
    const u32 assert_site = c.fn == kColl0 ? 4 + c.site : c.site;
    EXPECT_EQ(stop.lr, c.fn + 4 * (assert_site + 1));
    EXPECT_TRUE(f.calls_to(kMarkSub).empty());
    EXPECT_TRUE(f.calls_to(kLife).empty());
    EXPECT_EQ(u32_at(kRoot + 0x20), 0x12345678u);
  }
}

// The fighter is told only if its word is set and still equals the owner, and the kind picks the
// routine. After an owner change the old fighter must not be called for an orb that is no longer
// its own.
TEST_F(BriskoOrb, DestructionTellsTheConnectedFighter) {
  struct Case {
    const char* what;
    u32 kind, fighter, owner, callee;
  };
  const Case cases[] = {
      {"kind 68", 68, kOwner, kOwner, kForgetFlash},
      {"kind 145", 145, kOwner, kOwner, kPvForget},
      {"kind 66", 66, kOwner, kOwner, 0},
      {"owner changed", 68, kOwner, kOther, 0},
      {"no fighter", 68, 0, kOwner, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kKind, k.kind);
    f.set_u32(kItem + kFighter, k.fighter);
    f.set_u32(kItem + kOwnerWord, k.owner);
    f.set_u32(kItem + kFlagWord, 0x00001001);
    call(kDestroyed, {kHitboxesOff, kPvForget, kForgetFlash}, kGObj);
    // Switching the hitboxes off comes first and happens in each case, whether or not there is a
    // fighter to tell.
    std::vector<u32> expected{kHitboxesOff};
    if (k.callee != 0) expected.push_back(k.callee);
    EXPECT_EQ(targets(), expected);
    if (k.callee != 0) {
      EXPECT_EQ(f.calls()[1].arg(3), kOwner);
    }
    // The connection is cut even when nobody was told. Of the flags 0x1001 just 0x1000 goes and
    // the low bit stays.
    EXPECT_EQ(u32_at(kItem + kFighter), 0u);
    EXPECT_EQ(u32_at(kItem + kFlagWord), 0x00000001u);
  }
}

TEST_F(BriskoOrb, TheFightersQueriesAndLettingGo) {
  EXPECT_EQ(call(kOwnerQuery, {}, kGObj), kOwner);
  // State 2 is the one entered on stage contact. The value 0x80000002 shows that the whole word is
  // compared and not merely its low bits.
  for (const u32 state : {0u, 1u, 2u, 3u, 0x80000002u}) {
    f.set_u32(kItem + kState, state);
    EXPECT_EQ(call(kStateQuery, {}, kGObj), state == 2 ? 1u : 0u) << state;
  }
  f.set_u32(kItem + kFlagWord, 0xFFFFFFFF);
  call(kLetGo, {}, kGObj);
  EXPECT_EQ(u32_at(kItem + kOwnerWord), 0u);
  EXPECT_EQ(u32_at(kItem + kFighter), 0u);
  EXPECT_EQ(u32_at(kItem + kFlagWord), 0xFFFFEFFFu);
  // Letting go must tolerate a null object, and below an object without an item, doing nothing in
  // either case.
  call(kLetGo, {}, 0);
  EXPECT_TRUE(log.empty());
  f.set_u32(kGObj + 0x2C, 0);
  call(kLetGo, {}, kGObj);
  EXPECT_TRUE(log.empty());
}

// The explosion's attribute block: full charge, sizes at 0 and full, damage at 0 and per charge.
void explosion_attrs(testing::PortFixture& f) {
  // These values replace the first five orb attributes, since both kinds read the same block here.
  // The release life at 0x28 is not touched, so a test can still run the orb's release with them.
  f.set_f32(kAttrs, 1.0f);
  f.set_f32(kAttrs + 4, 2.0f);
  f.set_f32(kAttrs + 8, 6.0f);
  f.set_f32(kAttrs + 0xC, 7.0f);
  f.set_f32(kAttrs + 0x10, 10.5f);
}

// Runs spawn and set-up together for charges around each threshold. The charge relative to the
// full charge of 1.0 picks one of four bands, each with one rumble; the upper two add a quake.
TEST_F(BriskoOrbWithExplosion, ExplosionSpawnAndQuakeThresholds) {
  explosion_attrs(f);
  struct Case {
    const char* what;
    u32 charge;
    u32 quake;  // 0: none
    u32 rumble_a, rumble_b;
  };
  // The edge cases depend on float rounding: the single nearest 0.85 lies slightly above it and
  // lands in the top band, while the singles nearest 0.65 and 0.45 lie slightly below and land in
  // the lower ones. NaN fails every comparison and gets the weakest rumble.
  const Case cases[] = {
      {"full charge", bits(1.0f), 3, 14, 20},
      {"the single nearest 0.85", 0x3F59999A, 3, 14, 20},
      {"one step below it", 0x3F599999, 2, 13, 15},
      {"exactly 0.65", bits(0.65f), 0, 12, 10},
      {"just above 0.45", bits(0.46f), 0, 12, 10},
      {"exactly 0.45", bits(0.45f), 0, 11, 5},
      {"no charge", 0, 0, 11, 5},
      {"not a number", bits(kNaN), 0, 11, 5},
  };
  // The set-up's calls in the order of its steps: each threshold's quake and
  // rumble at their own sites, the strongest first.
  plant_calls(f, kExSetUp, {kOffFloor, kShowModel, kEnterState, kSetLife, kApplyAnim, kExAnim, kQuake, kRumble, kQuake,
                            kRumble, kRumble, kRumble});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 d = testing::kStackTop - 144 + 0x28;
    // Leftover stack content again: the top bit is added to 0x11, giving 0x91.
    f.set_u8(d + 0x44, 0x11);
    for (u32 n = 0; n < 3; ++n) f.set_f32(kVecA + 4 * n, 5.0f + f32(n));
    // Marks the hitbox as not live, so the animation step that the set-up runs itself applies no
    // damage yet.
    f.set_u32(kNewItem + 0x5D4, 0);
    f.set_u32(kNewItem + kFlagWord, 0xFFFFFFFF);
    f.set_u32(kNewItem + kOwnerWord, 0x80697000);  // what the spawn gave the explosion
    anim_runs = 0;                                 // the set-up's own call of the animation would end it, but does not
    f.cpu().regs.gpr[5] = kVecA;
    f.cpu().regs.gpr[6] = 146;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.cpu().regs.fpr[2] = {f64(single(k.charge)), 0.0};
    EXPECT_EQ(call(kExSpawn, {kSpawn}, kOwner, kGObj), kNewGObj);
    EXPECT_EQ(f.calls_to(kSpawn)[0].arg(3), d);
    ASSERT_EQ(desc.size(), 18u);
    EXPECT_EQ(desc[0], kOwner);
    // The second descriptor word names the orb the explosion came from, unlike the orb's own
    // descriptor, where both words hold the owner.
    EXPECT_EQ(desc[1], kGObj);
    EXPECT_EQ(desc[2], 146u);
    // The position goes in twice, at words 5 and 8, each time with z forced to 0 although the
    // source vector has 7.0 there.
    for (const u32 v : {5u, 8u}) {
      EXPECT_EQ(desc[v], bits(5.0f));
      EXPECT_EQ(desc[v + 1], bits(6.0f));
      EXPECT_EQ(desc[v + 2], 0u);
    }
    EXPECT_EQ(desc[11] | desc[12] | desc[13], 0u);
    EXPECT_EQ(desc[14], bits(-1.0f));
    EXPECT_EQ(desc[16], 0u);
    EXPECT_EQ(desc[17] >> 24, 0x91u);
    EXPECT_EQ(stores_within(kNewItem + kVar0, 16), (std::vector<u32>{0xC, 0x8, 0x4, 0x0}));
    // Compared as raw words so that the NaN case can pass and a rounding of the charge on its way
    // into the item would be noticed.
    EXPECT_EQ(u32_at(kNewItem + 0xDD4), k.charge);
    EXPECT_EQ(u32_at(kNewItem + 0xDDC), kOwner);
    EXPECT_EQ(u32_at(kNewItem + kFlagWord), 0xFFFFEFFFu);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 1024.0);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
    const std::vector<testing::StubCall> quake = f.calls_to(kQuake), rumble = f.calls_to(kRumble);
    ASSERT_EQ(quake.size(), k.quake != 0 ? 1u : 0u);
    if (k.quake != 0) {
      EXPECT_EQ(quake[0].arg(3), k.quake);
      EXPECT_EQ(quake[0].arg(4), kNewItem + kPos);
      // In the planted list the quakes stand at entries 6 and 8, so they return to offsets 28 and
      // 36. The site tells which branch ran, beyond the strength it passed.
      EXPECT_EQ(quake[0].lr, kExSetUp + (k.quake == 3 ? 28 : 36));
    }
    ASSERT_EQ(rumble.size(), 1u);
    // The four rumble entries are 7, 9, 10 and 11, returning to offsets 32, 40, 44 and 48 from the
    // strongest band to the weakest.
    EXPECT_EQ(rumble[0].lr, kExSetUp + (k.rumble_a == 14 ? 32 : k.rumble_a == 13 ? 40 : k.rumble_a == 12 ? 44 : 48));
    EXPECT_EQ(rumble[0].arg(3), kNewGObj);
    EXPECT_EQ(rumble[0].arg(4), k.rumble_a);
    EXPECT_EQ(rumble[0].arg(5), k.rumble_b);
    // The owner word's value, not its address.
    const testing::StubCall db = f.calls_to(kDb).at(0);
    EXPECT_EQ(db.arg(3), kNewGObj);
    EXPECT_EQ(db.arg(4), 0x80697000u);
    EXPECT_EQ(targets().back(), kDb);
  }
  spawned = 0;
  f.cpu().regs.gpr[5] = kVecA;
  EXPECT_EQ(call(kExSpawn, {kSpawn}, kOwner, kGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn}));
}

// Follows one explosion through three steps. The word at 0xDB4 remembers that damage was set, and
// 0xDD8 keeps the hitbox's original size, so scaling always starts from the same base and does not
// compound.
TEST_F(BriskoOrbWithExplosion, ExplosionSizeAndOneTimeDamage) {
  explosion_attrs(f);
  f.set_u32(kGObj + 0x2C, kNewItem);
  f.set_f32(kNewItem + 0xDD4, 0.5f);
  f.set_u32(kNewItem + 0xDB4, 0);
  f.set_u32(kNewItem + 0xDD8, 0x80000000);  // -0.0 counts as zero
  f.set_u32(kNewItem + 0x5D4, 0);
  f.set_f32(kNewItem + 0x5F0, 0.0f);
  f.set_u32(kRoot + 0x14, 0);
  anim_runs = 1;
  // Half charge lies midway between the sizes 2.0 and 6.0: 0.5 * 4.0 + 2.0 = 4.0.
  const f32 s = f32(std::fma(0.5, f64(f32(4.0f / 1.0f)), 2.0));
  // Hitbox not live, size 0: nothing taken yet.
  EXPECT_EQ(call(kExAnim, {kAssert, kAssert, kMarkSub, kToUnsigned, kDamage, kAnimRuns}, kGObj), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f32_at(kRoot + 0x2C + 4 * i), s);
  EXPECT_TRUE(f.calls_to(kDamage).empty());
  // The step saw an unset base and took the hitbox's current size, which is still 0.0. That turns
  // -0.0 into plain zero and leaves the base open for a later step.
  EXPECT_EQ(u32_at(kNewItem + 0xDD8), 0u);
  // Live hitbox with a size: damage once, base size taken.
  f.set_u32(kNewItem + 0x5D4, 0x80);
  f.set_f32(kNewItem + 0x5F0, 1.5f);
  call(kExAnim, {kAssert, kAssert, kMarkSub, kToUnsigned, kDamage, kAnimRuns}, kGObj);
  const testing::StubCall dmg = f.calls_to(kDamage).at(0);
  EXPECT_EQ(dmg.arg(3), kNewItem + 0x5D4);
  // The damage is 0.5 * 10.5 + 7.0 = 12.25, cut to 12 by the conversion to unsigned.
  EXPECT_EQ(dmg.arg(4), u32(std::fma(0.5f, 10.5f, 7.0f)));
  EXPECT_EQ(dmg.arg(5), kGObj);
  EXPECT_EQ(u32_at(kNewItem + 0xDB4), 1u);
  EXPECT_EQ(f32_at(kNewItem + 0xDD8), 1.5f);
  // The taken base of 1.5 times the scale of 4.0 gives 6.0. Taking the base must come before this
  // store, or the scaled size would become the base.
  EXPECT_EQ(f32_at(kNewItem + 0x5F0), 1.5f * s);
  // Later frames: no damage, the base stays.
  f.set_f32(kNewItem + 0x5F0, 9.0f);
  // An animation that has run out makes the step return 1, where the running one returned 0.
  anim_runs = 0;
  EXPECT_EQ(call(kExAnim, {kAssert, kAssert, kMarkSub, kToUnsigned, kDamage, kAnimRuns}, kGObj), 1u);
  EXPECT_TRUE(f.calls_to(kDamage).empty());
  // The 9.0 planted above is overwritten with 6.0 again: the size is recomputed from the kept
  // base, not from what the hitbox holds now.
  EXPECT_EQ(f32_at(kNewItem + 0x5F0), 1.5f * s);
}

TEST_F(BriskoOrbWithExplosion, ExplosionSlots) {
  f.set_u32(kGObj + 0x2C, kNewItem);
  f.set_f32(kNewItem + kVel, 4.0f);
  f.set_f32(kNewItem + kVel + 4, 4.0f);
  f.set_f32(kNewItem + kVel + 8, 4.0f);
  call(kExPhys, {}, kGObj);
  EXPECT_EQ(f32_at(kNewItem + kVel), 4.0f);
  // The x velocity is never stored, y once and z twice, so a change that also wrote x would fail
  // here even if it wrote back the same value.
  EXPECT_EQ(stores_within(kNewItem + kVel, 12), (std::vector<u32>{8, 4, 8}));
  EXPECT_EQ(call(kExColl, {}, kGObj), 0u);
  for (const u32 fn : {kExClanked, kExAbsorbed, kExShieldBounced, kExHitShield}) EXPECT_EQ(call(fn, {}, kGObj), 1u);
  call(kExEvtUnk, {kForget}, kGObj, kOwner);
  expect_single_call(kForget, kGObj, kOwner);
  call(kExDestroyed, {kHitboxesOff}, kGObj);
  expect_single_call(kHitboxesOff, kGObj);
  EXPECT_EQ(u32_at(kNewItem + kOwnerWord), 0u);
  // A null object, and below an object without an item, must return before the hitbox call, which
  // would otherwise get an object with nothing behind it.
  call(kExDestroyed, {kHitboxesOff}, 0);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kGObj + 0x2C, 0);
  call(kExDestroyed, {kHitboxesOff}, kGObj);
  EXPECT_TRUE(f.calls().empty());
}

// Joins both units without the stub between them: the orb's release step calls the real explosion
// spawn, whose set-up then picks its quake from the growth it was handed.
TEST_F(BriskoOrbWithExplosion, ReleasedOrbHandsItsGrowthToTheExplosion) {
  explosion_attrs(f);
  f.set_f32(kItem + kGrowth, 0.9f);  // above the quake threshold against a full charge of 1.0
  f.set_u32(kItem + kVar0, 0);
  f.set_u32(kItem + kKind, 145);
  // The explosion's attributes end at 0x10, so the orb's release life can share the block. With
  // 2.0 and a count of 0 the orb fires on this very step.
  f.set_f32(kAttrs + 0x28, 2.0f);
  f.set_u32(kNewItem + 0x5D4, 0);
  anim_runs = 1;
  EXPECT_EQ(call(kAnim1, {kExSpawn, kAssert, kAssert, kMarkSub, kLife}, kGObj), 1u);
  EXPECT_EQ(desc.at(2), 146u);
  EXPECT_EQ(desc.at(1), kGObj);
  // The growth arrives as the charge unchanged. It is not first divided by the orb's growth limit;
  // the explosion measures it against its own full charge.
  EXPECT_EQ(f32_at(kNewItem + 0xDD4), 0.9f);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 3u);
}

}  // namespace
}  // namespace item_brisko_zu_flash_test
}  // namespace korv::game::item_brisko_zu_flash_test
