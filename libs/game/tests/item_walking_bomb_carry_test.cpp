// The walking bomb's carrying, explosion and reactions on the port fixture:
// the state, option bits and animation rate of each pick-up, drop and
// throw (armed or not), the explosion's calls in order with the locals it
// hands on, which reactions explode the bomb, the armed bomb placed by the
// item core, and the one-call callbacks with their arguments and results.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <numbers>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_walking_bomb_carry_test {
namespace item_walking_bomb_carry_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80640000, kCommonData = 0x80650000, kJointTable = 0x80660000;
constexpr u32 kRoot = 0x80670000, kDrift = 0x80670100, kDeparting = 0x80680000, kNewItem = 0x80690000;

constexpr u32 kPickedUp = 0x8027E0B4, kDropped = 0x8027E648, kThrown = 0x80280380, kExplosion = 0x80280B60;
constexpr u32 kExplodeOnce = 0x80280DC0, kRemovalHook = 0x8027D730, kDmgDealt = 0x80280DF0;
constexpr u32 kDmgReceived = 0x80280E30, kClanked = 0x80281070, kHitShield = 0x802810C4;
constexpr u32 kShieldBounced = 0x80281104, kPlace = 0x8027D670, kArmGround = 0x8027F8E0;

constexpr u32 kEnterState = 0x80268E5C, kAssert = 0x80388220, kDirtySub = 0x803732E8, kDirty = 0x800C6AFC;
constexpr u32 kPush = 0x8027429C, kHoldOff = 0x8026B3A8, kHide = 0x80371D9C, k6BD24 = 0x8026BD24;
constexpr u32 k7518C = 0x8027518C, k73454 = 0x80273454, kBlast = 0x80272C08, k756D0 = 0x802756D0;
constexpr u32 k75444 = 0x80275444, kScatter = 0x800119DC, k75474 = 0x80275474, kScale = 0x80274484;
constexpr u32 kTowardOpponents = 0x8026B684, kCreate = 0x80268B18;

// Item words the tests set and read most: the state number, the exploded mark, and the armed word,
// where any non-zero value counts as armed.
constexpr u32 kState = kItem + 0x24, kExploded = kItem + 0xDDC, kArmed = kItem + 0xDE0;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Links the object, item, attributes and joints, and stubs the callees, so that each test sets
// just the fields its function branches on. GoogleTest builds it anew for each test.
struct WalkingBombCarry : ::testing::Test {
  WalkingBombCarry() {
    f.register_unit("vantor/it/kinds/itfuzzik");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    // The drift joint is reached in two steps: Item+0xBBC points to the joint table, and the
    // table's entry at 0x2C points to the joint.
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 0x2C, kDrift);
    f.set_u32(kDrift + 0x14, 0x02000040);  // neither marking rule calls
    // The unarmed animation rate. It differs from the armed rate of 1.0 and is exact in binary, so
    // the two can be told apart by their bits.
    f.set_f32(kAttrs + 0x00, 0.625f);
    for (const u32 callee : {kAssert, kDirtySub, kDirty, kPush, kHoldOff, kHide, k6BD24, k7518C, k73454, kBlast,
                             k756D0, k75444, kScatter, k75474, kScale, kArmGround})
      f.stub(callee);
    // Stores the requested state from r4 in the item, so code that runs after the state change
    // reads the new state and not the old one.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kState, c.regs.gpr[4]); });
    // Gives the direction in f1, with both halves of the paired register set to -1.
    f.stub(kTowardOpponents, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
    // Reads the member at the time of the call, so a test can switch between a made item and a
    // failed creation without a new stub.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
  }
  // Clears the recorded calls first, so that a loop of cases sees just its own. The object goes in
  // r3 and a second object in r4 for callbacks that take one, and the stack pointer must be back
  // at the top.
  void run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kDeparting;
    log = f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  std::vector<u32> targets() {
    std::vector<u32> v;
    for (const testing::StubCall& c : f.calls()) v.push_back(c.target);
    return v;
  }
  testing::PortFixture f;
  mem::WriteLog log;
  u32 created = 0;
};

TEST_F(WalkingBombCarry, CarryEntriesPickStateOptionBitsAndRate) {
  struct Case {
    const char* what;
    u32 function;
    u32 armed;
    u32 state, flags;
    f32 rate;
    bool sets_flag_bits;
  };
  // An unarmed drop and an unarmed throw open the same state with the same options, 9 and 6. The
  // armed ones share state 10 but differ in options, 5 against 0x104. The armed word 0x100 has a
  // zero low byte, so it catches a test of that byte alone.
  const Case cases[] = {
      {"picked up unarmed", kPickedUp, 0, 7, 2, 0.625f, true},
      {"picked up armed", kPickedUp, 1, 8, 1, 1.0f, true},
      {"picked up, any non-zero armed", kPickedUp, 0x100, 8, 1, 1.0f, true},
      {"dropped unarmed", kDropped, 0, 9, 6, 0.625f, true},
      {"dropped armed", kDropped, 1, 10, 5, 1.0f, true},
      {"thrown unarmed", kThrown, 0, 9, 6, 0.625f, false},
      {"thrown armed", kThrown, 1, 10, 0x104, 1.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // kScale gets a call site although no case may reach it, so an unwanted scaling would be
    // recorded.
    item_smoke::plant(f, k.function, {kEnterState, k75474, kScale});
    f.set_u32(kArmed, k.armed);
    // A stale rate, so that both 0.625 and 1.0 prove a write.
    f.set_f32(kItem + 0x5D0, 9.0f);
    // A size factor of exactly 1 keeps the throw from scaling.
    f.set_f32(kItem + 0xDE8, 1.0f);
    // Bit 23 set and bit 24 clear among set neighbours: the field becomes 1.
    f.set_u8(kItem + 0xDCA, 0x6F | 0x01);
    // The two top bits start clear. Pick-up and drop must end with 0xFF here and 0x6E in the byte
    // before, so they set these two, clear the lowest bit of 0xDCA and keep the neighbours. A
    // throw leaves both bytes alone.
    f.set_u8(kItem + 0xDCB, 0x3F);
    run(k.function);
    EXPECT_EQ(word(kItem + 0x5D0), bits(k.rate));
    const std::vector<testing::StubCall> enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kGObj);
    EXPECT_EQ(enter[0].arg(4), k.state);
    EXPECT_EQ(enter[0].arg(5), k.flags);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), k.sets_flag_bits ? 0x6E : 0x6F);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), k.sets_flag_bits ? 0xFF : 0x3F);
    // The throw calls this one more function, which the pick-up and the drop do not.
    EXPECT_EQ(f.calls_to(k75474).size(), k.function == kThrown ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(kScale).empty());
  }
}

TEST_F(WalkingBombCarry, ThrowScalesOnlyWhenTheSizeFactorIsNotOne) {
  // 0.99999994 is the single just below 1, so the comparison must be exact and not within a
  // tolerance. A NaN is not equal to 1 and therefore scales too.
  for (const u32 factor : {bits(1.0f), bits(1.5f), bits(0.99999994f), 0x7FC00000u, bits(-1.0f)}) {
    SCOPED_TRACE(factor);
    item_smoke::plant(f, kThrown, {kEnterState, k75474, kScale});
    f.set_u32(kArmed, 1);
    f.set_u32(kItem + 0xDE8, factor);
    run(kThrown);
    const std::vector<testing::StubCall> scale = f.calls_to(kScale);
    ASSERT_EQ(scale.size(), factor == bits(1.0f) ? 0u : 1u);
    if (!scale.empty()) {
      EXPECT_EQ(scale[0].arg(3), kGObj);
      EXPECT_EQ(scale[0].arg(4), kRoot);
      // Compared as bits, because a NaN does not equal itself.
      EXPECT_EQ(bits(f32(scale[0].farg(1))), factor);
      EXPECT_EQ(f.calls().back().target, kScale);
    }
  }
}

// The state change keeps the drift joint: its Y translation is marked from
// the first dirty site, its X rotation from the second.
TEST_F(WalkingBombCarry, ThrowAndExplosionMarkTheDriftJointFromTheirOwnSites) {
  struct Case {
    u32 function;
    std::vector<u32> planted;
    u32 flags;
    // Return offsets expected for kDirtySub, counted from the function's entry. An empty list
    // means the joint must not be marked.
    std::vector<u32> sites;
  };
  // The order fixes the offsets. Call n returns at 4n + 4, so the throw's two marks at places 1
  // and 2 return to 8 and 12, and the explosion's at places 11 and 12 return to 48 and 52.
  const std::vector<u32> thrown{kEnterState, kDirtySub, kDirtySub, k75474, kScale};
  const std::vector<u32> explosion{kPush,  kHoldOff, kHide,    k6BD24,      k7518C,    k73454,   kBlast,
                                   k756D0, k75444,   kScatter, kEnterState, kDirtySub, kDirtySub};
  // Flags of 0 and 0x00800040 lead to marking, while 0x40 and 0x02000000 suppress it.
  const Case cases[] = {
      {kThrown, thrown, 0, {8, 12}},          {kThrown, thrown, 0x00800040, {8, 12}},
      {kThrown, thrown, 0x40, {}},            {kExplosion, explosion, 0, {48, 52}},
      {kExplosion, explosion, 0x02000000, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.function << " " << k.flags);
    plant_calls(f, k.function, k.planted);
    f.set_u32(kDrift + 0x14, k.flags);
    // The explosion leaves this word set, so it is cleared to start each case unexploded.
    f.set_u32(kExploded, 0);
    run(k.function);
    EXPECT_EQ(testing::return_offsets(f, k.function, kDirtySub), k.sites);
    for (const testing::StubCall& c : f.calls_to(kDirtySub)) EXPECT_EQ(c.arg(3), kDrift);
  }
}

// The state change's joint steps in order: the two reads' checks, the state
// change, the Y translation's check and mark, the X rotation's two checks and
// mark. A quaternion drift joint reports from the rotation's second check.
TEST_F(WalkingBombCarry, ThrowAndExplosionReportAQuaternionDriftJointFromItsOwnSite) {
  // Five of these sites are checks that report just on failure, so in a good run they leave gaps
  // in the return offsets.
  const std::vector<u32> steps{kAssert, kAssert, kEnterState, kAssert, kDirtySub, kAssert, kAssert, kDirtySub};
  struct Case {
    u32 function;
    std::vector<u32> before, after;
  };
  const Case cases[] = {
      {kThrown, {}, {k75474, kScale}},
      {kExplosion, {kPush, kHoldOff, kHide, k6BD24, k7518C, k73454, kBlast, k756D0, k75444, kScatter}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.function);
    std::vector<u32> planted = k.before;
    planted.insert(planted.end(), steps.begin(), steps.end());
    planted.insert(planted.end(), k.after.begin(), k.after.end());
    plant_calls(f, k.function, planted);
    // The flag that makes the joint a quaternion one. It sets off one check and does not stop
    // either mark.
    f.set_u32(kDrift + 0x14, 0x20000);
    f.set_u32(kExploded, 0);
    run(k.function);
    // Bytes taken by the call sites before the shared steps: 0 for the throw and 40 for the
    // explosion, which makes ten calls first.
    const u32 base = 4 * u32(k.before.size());
    const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(4), 640u);
    // The rotation's second check is at place 6 of the steps, so it returns to base + 28. The
    // marks at places 4 and 7 return to base + 20 and base + 32.
    EXPECT_EQ(asserts[0].lr, k.function + base + 28);
    EXPECT_EQ(testing::return_offsets(f, k.function, kDirtySub), (std::vector<u32>{base + 20, base + 32}));
  }
}

TEST_F(WalkingBombCarry, ExplosionCallsInOrderWithItsLocals) {
  // The full order, also used to look up each call's place. That works because no callee appears
  // twice.
  const std::vector<u32> sites{kPush, kHoldOff, kHide, k6BD24, k7518C, k73454, kBlast, k756D0, k75444, kScatter,
                               kEnterState};
  item_smoke::plant(f, kExplosion, {kPush, kHoldOff, kHide, k6BD24, k7518C, k73454, kBlast, k756D0, k75444,
                                    kScatter, kEnterState});
  // The vector the explosion copies to its stack for kPush: 1, 2 and -3, stored big-endian.
  f.set_bytes(0x803B8600, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0xC0, 0x40, 0, 0});
  f.set_f32(kItem + 0x4C, 12.5f);
  f.set_f32(kItem + 0x50, -3.0f);
  f.set_f32(kItem + 0x54, 0.25f);
  for (const bool pushed : {false, true}) {
    SCOPED_TRACE(pushed);
    // The first value sets just the bit that asks for the push, the second sets all the others, so
    // the choice must rest on that one bit.
    f.set_u8(kItem + 0xDCA, pushed ? 0x10 : 0xEF);
    f.set_u32(kExploded, 0);
    f.set_f32(kItem + 0x5D0, 3.0f);
    run(kExplosion);
    // Without the push the first call drops out, but the others keep their sites, so their return
    // addresses stay the same.
    std::vector<u32> expected(sites.begin() + (pushed ? 0 : 1), sites.end());
    EXPECT_EQ(targets(), expected);
    for (const testing::StubCall& c : f.calls()) {
      EXPECT_EQ(c.sp, testing::kStackTop - 120);
      const u32 site = u32(std::find(sites.begin(), sites.end(), c.target) - sites.begin());
      EXPECT_EQ(c.lr, kExplosion + 4 * site + 4);
      // These two take something else in r3: the hiding gets the root joint and the scatter gets
      // the address of a local position.
      if (c.target != kHide && c.target != kScatter) {
        EXPECT_EQ(c.arg(3), kGObj);
      }
    }
    EXPECT_EQ(word(kExploded), 1u);
    EXPECT_EQ(word(kItem + 0x5D0), bits(1.0f));
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
    const testing::StubCall scatter = f.calls_to(kScatter).at(0);
    // The position copy lies at +0x48 in the 120-byte frame. It can still be read after the return
    // because nothing has written over that stack area.
    const u32 at = testing::kStackTop - 120 + 0x48;
    EXPECT_EQ(scatter.arg(3), at);
    EXPECT_EQ(word(at), bits(12.5f));
    EXPECT_EQ(word(at + 4), bits(-3.0f));
    EXPECT_EQ(word(at + 8), bits(0.25f));
    EXPECT_EQ(scatter.arg(4), 120u);
    EXPECT_EQ(scatter.farg(1), 1.0);
    // The port passes the single constant 0.02f widened to double, so the expected value must be
    // rounded to single first. A plain 0.02 would not match.
    EXPECT_EQ(scatter.farg(2), f64(0.02f));
    EXPECT_EQ(scatter.farg(3), f64(f32(std::numbers::pi / 3)));
    const testing::StubCall enter = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(enter.arg(4), 11u);
    EXPECT_EQ(enter.arg(5), 0x12u);
    if (pushed) {
      const testing::StubCall push = f.calls_to(kPush).at(0);
      // The push vector is another local, at +0x3C of the same frame. It is checked just when the
      // push happens.
      const u32 v = testing::kStackTop - 120 + 0x3C;
      EXPECT_EQ(push.arg(4), v);
      EXPECT_EQ(word(v), bits(1.0f));
      EXPECT_EQ(word(v + 4), bits(2.0f));
      EXPECT_EQ(word(v + 8), bits(-3.0f));
    }
  }
}

TEST_F(WalkingBombCarry, ReactionsExplodeByStateOnceAndNotWhileTheCoreHoldsIt) {
  // The explosion is replaced by a recorder, so a case tests the decision alone and the exploded
  // word keeps the value the case gave it.
  f.stub(kExplosion);
  struct Case {
    const char* what;
    u32 function;
    i32 state;
    u32 exploded;
    u8 core_flag;  // byte 0xDCA
    bool explodes;
    bool checked_result;
  };
  // Damage dealt or received does nothing in state 7. Received damage does explode the bomb in
  // state 8 and in state -1, while the two shield reactions do so in state 9 but not in 8 or 10.
  // Any non-zero exploded word blocks the explosion; the clank case uses 5 for this.
  const Case cases[] = {
      {"dealt, held unarmed", kDmgDealt, 7, 0, 0, false, true},
      {"dealt, walking", kDmgDealt, 2, 0, 0, true, true},
      {"dealt, exploded", kDmgDealt, 2, 1, 0, false, true},
      {"received, held unarmed", kDmgReceived, 7, 0, 0, false, true},
      {"received, held armed", kDmgReceived, 8, 0, 0, true, true},
      {"received, no state", kDmgReceived, -1, 0, 0, true, true},
      {"clanked", kClanked, 7, 0, 0, true, true},
      {"clanked, exploded", kClanked, 7, 5, 0, false, true},
      {"hit shield, thrown unarmed", kHitShield, 9, 0, 0, true, true},
      {"hit shield, thrown armed", kHitShield, 10, 0, 0, false, true},
      {"hit shield, exploded", kHitShield, 9, 1, 0, false, true},
      {"shield bounced, thrown unarmed", kShieldBounced, 9, 0, 0, true, true},
      {"shield bounced, held", kShieldBounced, 8, 0, 0, false, true},
      {"explode once", kExplodeOnce, 3, 0, 0, true, false},
      {"explode once, exploded", kExplodeOnce, 3, 1, 0, false, false},
      {"removal hook", kRemovalHook, 3, 0, 0xEF, true, false},
      {"removal hook, held by the core", kRemovalHook, 3, 0, 0x10, false, false},
      {"removal hook, exploded", kRemovalHook, 3, 1, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    item_smoke::plant(f, k.function, {kExplosion});
    f.set_u32(kState, u32(k.state));
    f.set_u32(kExploded, k.exploded);
    f.set_u8(kItem + 0xDCA, k.core_flag);
    f.cpu().regs.gpr[3] = kGObj;
    run(k.function);
    // The reactions return 0 whether or not the bomb explodes. The two entries without a result
    // are not checked.
    if (k.checked_result) {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    }
    const std::vector<testing::StubCall> c = f.calls_to(kExplosion);
    ASSERT_EQ(c.size(), k.explodes ? 1u : 0u);
    if (k.explodes) {
      EXPECT_EQ(c[0].arg(3), kGObj);
      // The explosion has the function's first planted call site, so it returns to function + 4,
      // and the 8-byte frame is already open by then.
      EXPECT_EQ(c[0].lr, k.function + 4);
      EXPECT_EQ(c[0].sp, testing::kStackTop - 8);
    }
  }
}

TEST_F(WalkingBombCarry, PlacedBombIsBuiltArmedAndFacesTheOpponents) {
  // Stands for the caller's position vector. The function takes this pointer in r3 where the
  // others take the object, so the test makes the call itself and does not go through run.
  constexpr u32 kPosition = 0x806A0000;
  f.set_f32(kPosition, 10.0f);
  f.set_f32(kPosition + 4, 20.5f);
  f.set_f32(kPosition + 8, -30.25f);
  item_smoke::plant(f, kPlace, {kTowardOpponents, kCreate, kArmGround});
  // The zero case is a failed creation: the function must return 0 and must not arm anything.
  for (const u32 made : {kNewItem, 0u}) {
    SCOPED_TRACE(made);
    created = made;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kPosition;
    f.call(kPlace);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(f.cpu().regs.gpr[3], made);
    // The creation record is a local at +0x0C of a 96-byte frame, and the checks below read it
    // from the stack after the return.
    const u32 d = testing::kStackTop - 96 + 0x0C;
    const std::vector<testing::StubCall> toward = f.calls_to(kTowardOpponents);
    ASSERT_EQ(toward.size(), 1u);
    // The direction is asked for with the record's own position copy, so that copy must be filled
    // in before this call.
    EXPECT_EQ(toward[0].arg(3), d + 0x20);
    const std::vector<testing::StubCall> create = f.calls_to(kCreate);
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0].arg(3), d);
    EXPECT_EQ(word(d + 0x08), 6u);
    // The record holds the position twice, at 0x14 and at 0x20, and both must match the caller's
    // vector in all three components.
    for (const u32 at : {d + 0x20, d + 0x14}) {
      EXPECT_EQ(word(at), bits(10.0f));
      EXPECT_EQ(word(at + 4), bits(20.5f));
      EXPECT_EQ(word(at + 8), bits(-30.25f));
    }
    // The facing is the stub's answer of -1, so the direction has to be found before the item is
    // created.
    EXPECT_EQ(word(d + 0x38), bits(-1.0f));
    EXPECT_EQ(rt::read16(f.cpu(), d + 0x3C), 0u);
    EXPECT_EQ(word(d + 0x2C), 0u);
    EXPECT_EQ(word(d + 0x30), 0u);
    EXPECT_EQ(word(d + 0x34), 0u);
    EXPECT_EQ(word(d + 0x00), 0u);
    EXPECT_EQ(word(d + 0x04), 0u);
    // Just the top bit of this byte is tested, since the rest of it is not part of the
    // expectation.
    EXPECT_EQ(rt::read8(f.cpu(), d + 0x44) & 0x80, 0x80);
    EXPECT_EQ(word(d + 0x40), 0u);
    const std::vector<testing::StubCall> arm = f.calls_to(kArmGround);
    // Arming happens after creation and takes the new item's object, not the position passed in.
    ASSERT_EQ(arm.size(), made ? 1u : 0u);
    if (made) {
      EXPECT_EQ(arm[0].arg(3), kNewItem);
    }
  }
}

}  // namespace
}  // namespace item_walking_bomb_carry_test
}  // namespace korv::game::item_walking_bomb_carry_test
