// The box's ports on the port fixture: the stage spawn and its spin rates,
// the damage threshold and the break's draw, the opening and the release
// counts, the carried box following its joint, the spin and its wrap, the
// landings of the thrown and dropped states, and the flat-floor test.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_box_smoke_test {
namespace item_box_smoke_test {
namespace {

// Each test sets fields in guest memory, calls one routine of the box by its address, then checks
// r3, the fields and the recorded calls. The fixture stubs the callees outside the box, and a test
// replaces those whose answers matter to it, often with a lambda reading a local that the case
// loop changes. Recorded calls pile up until clear_calls, so a case that looks at call 0 needs the
// earlier ones cleared first.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kJoint = 0x80640000;
constexpr u32 kCommon = 0x80650000;
constexpr u32 kCarrier = 0x80660000;
constexpr u32 kCarrierJoint = 0x80670000;

constexpr u32 kJointPosition = 0x8000B1CC;
constexpr u32 kDiff = 0x8000D4F8;
constexpr u32 kAngle = 0x8000D790;
constexpr u32 kQuake = 0x80030E44;
constexpr u32 kCollStart = 0x80043680;
constexpr u32 kSyncEffect = 0x8005FDDC;
constexpr u32 kStageTold = 0x801D8058;
constexpr u32 kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84;
constexpr u32 kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8;
constexpr u32 kAirStep = 0x8026DA08;
constexpr u32 kRelease = 0x8026F3D4, kSecondChance = 0x8026F6BC, kFirstChance = 0x8026F8B4;
constexpr u32 kGravity = 0x80272860;
constexpr u32 kGrounded = 0x802762B0;
constexpr u32 kWall = 0x80276308, kCeiling = 0x802763E0, kNormal = 0x80276408;
constexpr u32 kSetMtxDirty = 0x803732E8;
constexpr u32 kHide = 0x80371D9C;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580;

// The box's own routines. Some are called directly in one test and stubbed in another, as kOpen
// is, so that its callers can be checked without running the opening itself.
constexpr u32 kSpawn = 0x80286088;
constexpr u32 kDestroyed = 0x80286208;
constexpr u32 kReleaseContents = 0x80286248;
constexpr u32 kFlatFloor = 0x802863BC;
constexpr u32 kFallPhys = 0x802865A0;
constexpr u32 kThrownColl = 0x8028683C;
constexpr u32 kDroppedColl = 0x802869A0;
constexpr u32 kBurst = 0x80286AA4;
constexpr u32 kOpen = 0x80286BA0;
constexpr u32 kBrokenAnim = 0x80286C7C;
constexpr u32 kDmgDealt = 0x80286CB4, kClanked = 0x80286D48, kHitShield = 0x80286DDC, kReflected = 0x80286E70;
constexpr u32 kDmgReceived = 0x80286F04;
constexpr u32 kEnteredAir = 0x80286FC8;
constexpr u32 kCarriedPhys = 0x8028710C;
constexpr u32 kFollow = 0x8028733C;

struct BoxSmoke : ::testing::Test {
  BoxSmoke() {
    f.register_unit("vantor/it/kinds/itbox");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    // These two come back as the arguments f1 and f2 of the gravity call in the falling test.
    f.set_f32(kCommon + 0x10, 0.25f);
    f.set_f32(kCommon + 0x14, 3.5f);
    // Callees whose calls are only watched. Of the three bare addresses, 0x8026BDB4 and 0x802756D0
    // appear in the call orders checked below.
    for (const u32 s : {kEnterState, kSound, kOnFloor, kOffFloor, kSyncEffect, kQuake, kCollStart, kStageTold, kRelease,
                        kGravity, kGrounded, kSetMtxDirty, kHide, 0x8026BDB4u, 0x802756D0u, 0x80276CB8u})
      f.stub(s);
    // An answer of 0 means no special release was made, so the release goes on to its random
    // draws.
    f.stub(kFirstChance, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kSecondChance, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Reads the fixture's queue at the time of the call, so a test can refill draws for each case
    // without stubbing again.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
  }
  // Passes the GObj as the argument; a test that needs r4 and up sets them before the call.
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // The stack pointer outside the call. A test subtracts the routine's frame size from it to find
  // the routine's locals.
  u32 sp() { return f.cpu().regs.gpr[1]; }
  std::vector<u32> targets() { return item_smoke::call_targets(f); }
  // The weights of the box's attribute block.
  void set_weights(u32 one, u32 two, u32 three, u32 burst, u32 chance) {
    // Fills the words at +0x00 to +0x10 only; the floats from +0x14 on are set by the tests that
    // need them.
    const u32 words[] = {one, two, three, burst, chance};
    for (u32 i = 0; i < 5; ++i) f.set_u32(kAttrs + 4 * i, words[i]);
  }
  testing::PortFixture f;
  std::deque<u32> draws;  // what TUL_Randi answers, in turn (then 0)
};

TEST_F(BoxSmoke, StageSpawnFillsTheDescriptorAndHangsTheBoxOnItsCarrier) {
  f.set_u32(kCarrier + 0x28, kCarrierJoint);
  f.stub(kJointPosition, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(1.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(2.0f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(3.0f));
  });
  // One answer for each spin rate, in order. The queue must match the number of draws, since
  // front() needs an entry.
  std::deque<f64> randf{0.0, 0.5};
  f.stub(kRandf, [&randf](rt::Cpu& c) {
    c.regs.fpr[1] = {randf.front(), randf.front()};
    randf.pop_front();
  });
  u32 desc = 0;
  std::vector<u32> words;
  // Copies the descriptor's 18 words during the call, because it lies in the spawn's stack frame
  // and may be overwritten once the spawn has returned.
  f.stub(kCreate, [&](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    for (u32 i = 0; i < 0x48; i += 4) words.push_back(rt::read32(c, desc + i));
    c.regs.gpr[3] = kGObj;
  });
  // The spawn's frame is 128 bytes, with the joint's position at +0x14 and the descriptor at
  // +0x20. The byte at descriptor +0x44 is filled with ones beforehand, so that the bits the spawn
  // leaves alone can be seen.
  const u32 frame = sp() - 128;
  f.set_u8(frame + 0x20 + 0x44, 0xFF);
  f.set_u8(kItem + 0xDCB, 0xFF);
  f.cpu().regs.gpr[3] = kCarrier;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(3), kCarrierJoint);
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(5), frame + 0x14);
  ASSERT_EQ(desc, frame + 0x20);
  const u32 one = std::bit_cast<u32>(1.0f), two = std::bit_cast<u32>(2.0f), three = std::bit_cast<u32>(3.0f);
  EXPECT_EQ(words[0x00 / 4], 0u);  // no owner, twice
  EXPECT_EQ(words[0x04 / 4], 0u);
  EXPECT_EQ(words[0x08 / 4], 1u);  // the box
  // The joint's position is stored twice, as two separate vectors.
  for (const u32 at : {0x14u, 0x20u}) {
    EXPECT_EQ(words[at / 4], one);
    EXPECT_EQ(words[at / 4 + 1], two);
    EXPECT_EQ(words[at / 4 + 2], three);
  }
  for (const u32 at : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(words[at / 4], 0u);
  EXPECT_EQ(words[0x38 / 4], one);
  EXPECT_EQ(words[0x3C / 4] >> 16, 0u);
  EXPECT_EQ(words[0x40 / 4], 0u);
  EXPECT_EQ(words[0x44 / 4] >> 24, 0x7Fu);  // only the top bit cleared
  // The item keeps its carrier here; the destroy, follow and falling routines all read this field.
  EXPECT_EQ(w(kItem + 0xDDC), kCarrier);
  // A draw of 0.0 gives minus one degree in radians, and a draw of 0.5 gives no spin, so the rates
  // are centred on zero.
  EXPECT_EQ(single(kItem + 0xDE0), -0.01745329238474369f);
  EXPECT_EQ(single(kItem + 0xDE4), 0.0f);
  // Of the byte set to 0xFF above, only bit 0x40 is cleared.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xBFu);
  // Then the box goes to the carried state with its follow hook.
  const std::vector<u32> order{kJointPosition, kCreate, kRandf, kRandf, 0x8026BDB4u, kGrounded, kOffFloor, kEnterState};
  EXPECT_EQ(targets(), order);
  EXPECT_EQ(f.calls_to(kGrounded).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 8u);
  EXPECT_EQ(w(kItem + 0xD20), kFollow);
}

TEST_F(BoxSmoke, StageSpawnWithoutACarrierJointOrAnItemMakesNothing) {
  f.stub(kJointPosition);
  f.stub(kRandf);
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kCarrier + 0x28, 0);
  // A null carrier and a carrier with a null joint both end the spawn before its first call, so
  // the record is still empty after both rounds.
  for (const u32 carrier : {0u, kCarrier}) {
    f.cpu().regs.gpr[3] = carrier;
    f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  EXPECT_TRUE(f.calls().empty());
  // With a joint the spawn gets as far as creating the item. The stub answers 0, and the spawn
  // must return 0 without drawing spin rates for an item that does not exist.
  f.set_u32(kCarrier + 0x28, kCarrierJoint);
  f.cpu().regs.gpr[3] = kCarrier;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
}

TEST_F(BoxSmoke, DestroyedTellsTheStageOnlyWhenThereIsACarrier) {
  f.set_u32(kItem + 0xDDC, 0);
  run(kDestroyed);
  EXPECT_TRUE(f.calls_to(kStageTold).empty());
  f.set_u32(kItem + 0xDDC, kCarrier);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kStageTold).at(0).arg(3), kCarrier);
  // The carrier is cleared once the stage is told, so by the first half of this test another
  // destroy would tell nothing.
  EXPECT_EQ(w(kItem + 0xDDC), 0u);
}

TEST_F(BoxSmoke, EveryHitBreaksAnIntactBoxAndDamageBreaksItFromTheThreshold) {
  f.stub(kOpen);
  f.stub(kBurst);
  f.set_f32(kAttrs + 0x14, 30.0f);
  // The draw runs over 1 + 2 + 3 + 4 = 10, leaving out the chance of 9. A draw below 1 + 2 + 3 = 6
  // opens the box and 6 to 9 bursts it, so the cases drawing 5 and 6 sit on either side of the
  // border.
  set_weights(1, 2, 3, 4, 9);
  struct Case {
    u32 function, damage, broken, drawn;
    bool breaks, opens;
  };
  // Damage of 30 meets the threshold of 30.0 and breaks, 29 does not. A box already broken ignores
  // a reflection and even damage of 40.
  for (const Case c : {Case{kDmgDealt, 0, 0, 5, true, true}, Case{kClanked, 0, 0, 6, true, false},
                       Case{kHitShield, 0, 0, 0, true, true}, Case{kReflected, 0, 1, 0, false, false},
                       Case{kDmgReceived, 30, 0, 9, true, false}, Case{kDmgReceived, 29, 0, 0, false, false},
                       Case{kDmgReceived, 40, 1, 0, false, false}}) {
    f.clear_calls();
    draws = {c.drawn};
    f.set_u32(kItem + 0xC9C, c.damage);
    f.set_u32(kItem + 0xDD4, c.broken);
    // Sets the condition bit by which a PowerPC caller tells a variadic callee that float
    // registers hold arguments. The routine has to clear it before the effect call, which the
    // float_args() check below confirms.
    f.cpu().regs.cr |= 0x02000000;
    EXPECT_EQ(run(c.function), 0u);
    const auto effects = f.calls_to(kSyncEffect);
    ASSERT_EQ(effects.size(), c.breaks ? 1u : 0u) << std::hex << c.function << " " << c.damage;
    if (!c.breaks) continue;
    EXPECT_EQ(effects[0].arg(3), 1063u);
    EXPECT_EQ(effects[0].arg(4), kGObj);
    EXPECT_EQ(effects[0].arg(5), kItem + 0x4C);
    EXPECT_FALSE(effects[0].float_args());
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 10u);
    EXPECT_EQ(f.calls_to(kOpen).size(), c.opens ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kBurst).size(), c.opens ? 0u : 1u);
  }
}

TEST_F(BoxSmoke, OpeningSoundsShakesReleasesThenHidesTheBox) {
  f.stub(kReleaseContents);
  // Five different values, so each release argument shows which word it was read from.
  set_weights(5, 6, 7, 8, 9);
  f.set_f32(kItem + 0x40, 4.0f);
  f.set_f32(kItem + 0x44, 5.0f);
  f.set_f32(kItem + 0x48, 6.0f);
  run(kOpen);
  // The contents are released before the box is hidden, its hitboxes are turned off and it enters
  // its new state.
  const std::vector<u32> order{kSound, kQuake, kReleaseContents, kHide, 0x802756D0u, kOffFloor, kEnterState};
  EXPECT_EQ(targets(), order);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 246u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), kItem + 0x4C);
  const auto release = f.calls_to(kReleaseContents).at(0);
  EXPECT_EQ(release.arg(4), 5u);
  EXPECT_EQ(release.arg(5), 6u);
  EXPECT_EQ(release.arg(6), 7u);
  EXPECT_EQ(release.arg(7), 9u);  // the alternate chance, not the burst weight
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 7u);
  // Only the x and y speeds are cleared; z keeps its 6.0.
  EXPECT_EQ(single(kItem + 0x40), 0.0f);
  EXPECT_EQ(single(kItem + 0x44), 0.0f);
  EXPECT_EQ(single(kItem + 0x48), 6.0f);
  // This flag is what stops the hit and damage routines from breaking the box a second time.
  EXPECT_EQ(w(kItem + 0xDD4), 1u);
  // The count that kBrokenAnim runs down before the box vanishes.
  EXPECT_EQ(w(kItem + 0xDD8), 40u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF) & 0x20, 0x20);
}

TEST_F(BoxSmoke, ReleaseCountsFollowTheWeightsAndTheAlternateDraw) {
  struct Case {
    u32 one, two, three, chance, chance_drawn, count_drawn, count, alternate;
  };
  // With weights 2, 3, 4 a draw below 2 gives one item, below 5 two, and otherwise three, so 4
  // gives two and 5 gives three. If all weights are 0 the draw of 0 is below none of the sums and
  // the count is three. The alternate is chosen when the chance draw is 0.
  for (const Case c : {Case{1, 0, 0, 5, 3, 0, 1, 0}, Case{0, 0, 1, 1, 0, 0, 3, 1}, Case{0, 0, 0, 0, 0, 0, 3, 1},
                       Case{2, 3, 4, 7, 1, 4, 2, 0}, Case{2, 3, 4, 7, 1, 5, 3, 0}}) {
    f.clear_calls();
    // The alternate is drawn first and the count second; the queue has to follow that order.
    draws = {c.chance_drawn, c.count_drawn};
    f.cpu().regs.gpr[4] = c.one;
    f.cpu().regs.gpr[5] = c.two;
    f.cpu().regs.gpr[6] = c.three;
    f.cpu().regs.gpr[7] = c.chance;
    run(kReleaseContents);
    const auto randi = f.calls_to(kRandi);
    ASSERT_EQ(randi.size(), 2u);
    EXPECT_EQ(randi[0].arg(3), c.chance);
    EXPECT_EQ(randi[1].arg(3), c.one + c.two + c.three);
    const auto release = f.calls_to(kRelease).at(0);
    EXPECT_EQ(release.arg(3), kGObj);
    EXPECT_EQ(release.arg(4), 0u);
    EXPECT_EQ(release.arg(5), c.count) << c.one << c.two << c.three << " " << c.count_drawn;
    EXPECT_EQ(release.arg(6), c.alternate);
  }
  // Reads the calls of the last case, since each round clears the record at its start. The
  // release's frame is 104 bytes, and the address passed in r5 is its local at +0x24.
  const auto chance = f.calls_to(kFirstChance).at(0);
  EXPECT_EQ(chance.arg(4), kItem + 0x4C);
  EXPECT_EQ(chance.arg(5), sp() - 104 + 0x24);
  EXPECT_EQ(chance.arg(6), 0u);
  // A special release by either chance skips both draws.
  for (const u32 special : {kFirstChance, kSecondChance}) {
    f.clear_calls();
    // Both stubs are set again in each round, so that the answer 1 of the round before does not
    // linger. When the first chance succeeds the second is not even asked.
    for (const u32 chance_fn : {kFirstChance, kSecondChance})
      f.stub(chance_fn, [made = chance_fn == special](rt::Cpu& c) { c.regs.gpr[3] = made ? 1 : 0; });
    run(kReleaseContents);
    EXPECT_EQ(f.calls_to(kSecondChance).size(), special == kSecondChance ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(kRandi).empty());
    EXPECT_TRUE(f.calls_to(kRelease).empty());
  }
}

TEST_F(BoxSmoke, ACarriedBoxFollowsItsJointUntilTheJointComesForward) {
  f.set_u32(kCarrier + 0x28, kCarrierJoint);
  // Subtracts for real, because the speed at release is the joint's position minus the box's old
  // one: 1.0 - 0.5 = 0.5 in x.
  f.stub(kDiff, [](rt::Cpu& c) {
    for (u32 i = 0; i < 12; i += 4) {
      const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i));
      const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i));
      rt::write32(c, c.regs.gpr[5] + i, std::bit_cast<u32>(a - b));
    }
  });
  struct Case {
    u32 carrier;
    f32 z;
    bool released;
    f32 vx;
  };
  // At z = -1.0 the box takes the joint's position and keeps its stored speed of 9.0. A z of
  // exactly 0.0 already releases it. With no carrier it is released at once, with position and
  // speed unchanged.
  for (const Case c : {Case{kCarrier, -1.0f, false, 9.0f}, Case{kCarrier, 0.0f, true, 0.5f},
                       Case{0, -1.0f, true, 9.0f}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDDC, c.carrier);
    f.set_f32(kCarrierJoint + 0x38, 1.0f);
    f.set_f32(kCarrierJoint + 0x3C, 2.0f);
    f.set_f32(kCarrierJoint + 0x40, c.z);
    for (u32 i = 0; i < 12; i += 4) {
      f.set_f32(kItem + 0x4C + i, 0.5f);
      f.set_f32(kItem + 0x40 + i, 9.0f);
    }
    run(kFollow);
    EXPECT_EQ(single(kItem + 0x40), c.vx) << c.carrier << " " << c.z;
    EXPECT_EQ(single(kItem + 0x4C), c.carrier ? 1.0f : 0.5f);
    EXPECT_EQ(f.calls_to(kEnterState).size(), c.released ? 1u : 0u);
    if (!c.released) continue;
    // Collision starts from the position just taken over, and the box then enters state 1.
    EXPECT_EQ(f.calls_to(kCollStart).at(0).arg(3), kItem + 0x378);
    EXPECT_EQ(f.calls_to(kCollStart).at(0).arg(4), kItem + 0x4C);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  }
}

TEST_F(BoxSmoke, FallingSpinWrapsEachAngleWithinOneTurn) {
  f.set_f32(kJoint + 0x1C, 6.2f);
  f.set_f32(kJoint + 0x20, -6.2f);
  // Already more than a turn, but the spin covers only the first two angles, so this one has to
  // stay 7.0.
  f.set_f32(kJoint + 0x24, 7.0f);
  f.set_f32(kItem + 0xDE0, 0.1f);
  f.set_f32(kItem + 0xDE4, -0.1f);
  f.set_f32(kItem + 0x48, 2.0f);
  f.set_u32(kItem + 0xDDC, kCarrier);
  // No joint flags, so the changed angles must mark the matrix dirty. The wobble test sets the
  // flag that prevents this.
  f.set_u32(kJoint + 0x14, 0);
  run(kFallPhys);
  const f64 turn = 6.283185307179586;
  // The rate is added in single precision, and the turn is then taken off in double and rounded
  // once. 6.2 + 0.1 = 6.3 passes 2 pi and comes out near 0.017; the second angle mirrors it.
  EXPECT_EQ(single(kJoint + 0x1C), f32(f64(6.2f + 0.1f) - turn));
  EXPECT_EQ(single(kJoint + 0x20), f32(f64(-6.2f - 0.1f) + turn));
  EXPECT_EQ(single(kJoint + 0x24), 7.0f);
  EXPECT_EQ(single(kItem + 0x48), 2.0f * 0.95f);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 3.5);
  EXPECT_EQ(f.calls_to(kSetMtxDirty).at(0).arg(3), kJoint);
  // Without a carrier the box only falls.
  f.clear_calls();
  // The z speed is not reset between the runs, so finding the same value afterwards shows that the
  // damping by 0.95 needs a carrier too.
  f.set_u32(kItem + 0xDDC, 0);
  run(kFallPhys);
  EXPECT_EQ(single(kItem + 0x48), 2.0f * 0.95f);
  EXPECT_EQ(targets(), std::vector<u32>{kGravity});
}

TEST_F(BoxSmoke, CarriedWobbleHoldsTheSpinRatesWithinTheLimitsOfTheGameData) {
  f.set_f64(0x804DC918, 1.0);  // the wrap, read from the game's data
  f.set_f64(0x804DC920, -1.0);
  f.set_f64(0x804DC938, 0.5);
  f.set_f32(0x804DC940, 0.5f);
  // Each limit is paired with a different value to fall back to: above 0.05 a rate becomes 0.04,
  // below -0.05 it becomes -0.03. The results thus show which constant was stored.
  f.set_f64(0x804DC948, 0.05);
  f.set_f32(0x804DC950, 0.04f);
  f.set_f64(0x804DC958, -0.05);
  f.set_f32(0x804DC960, -0.03f);
  // A draw of 1.0 pushes the first rate over the upper limit and a draw of 0.0 pushes the second
  // under the lower one.
  std::deque<f64> randf{1.0, 0.0};
  f.stub(kRandf, [&randf](rt::Cpu& c) {
    c.regs.fpr[1] = {randf.front(), randf.front()};
    randf.pop_front();
  });
  f.set_f32(kItem + 0xDE0, 0.01f);
  f.set_f32(kItem + 0xDE4, 0.01f);
  f.set_f32(kJoint + 0x1C, 0.98f);
  f.set_f32(kJoint + 0x20, 0.0f);
  f.set_u32(kJoint + 0x14, 0x02000000);  // keeps its matrix
  run(kCarriedPhys);
  EXPECT_EQ(single(kItem + 0xDE0), 0.04f);
  EXPECT_EQ(single(kItem + 0xDE4), -0.03f);
  // The angle moves by the limited rate, not the old 0.01: 0.98 + 0.04 = 1.02 passes the wrap of
  // 1.0 and leaves about 0.02.
  EXPECT_EQ(single(kJoint + 0x1C), f32(f64(0.98f + 0.04f) - 1.0));
  EXPECT_EQ(single(kJoint + 0x20), -0.03f);
  EXPECT_TRUE(f.calls_to(kSetMtxDirty).empty());
}

TEST_F(BoxSmoke, ThrownAndDroppedLandingsBreakOrRestTheBox) {
  f.stub(kOpen);
  f.stub(kBurst);
  f.set_f32(kAttrs + 0x1C, 3.0f);
  u32 floor = 0, ceiling = 0, wall = 0;
  f.stub(kAirStep, [&floor](rt::Cpu& c) { c.regs.gpr[3] = floor; });
  f.stub(kCeiling, [&ceiling](rt::Cpu& c) { c.regs.gpr[3] = ceiling; });
  f.stub(kWall, [&wall](rt::Cpu& c) { c.regs.gpr[3] = wall; });
  struct Case {
    u32 function, floor, ceiling, wall;
    f32 vy, vy_after;
    bool breaks, rests;
  };
  // A thrown box breaks on any floor. A ceiling comes next: it stops an upward speed only, and
  // keeps the wall from breaking the box. The wall counts when neither was touched. A dropped box
  // rests at a speed of exactly 3.0 and breaks at 3.5, keeping its speed.
  for (const Case c : {Case{kThrownColl, 1, 1, 1, 2.0f, 2.0f, true, false},
                       Case{kThrownColl, 0, 1, 1, 2.0f, 0.0f, false, false},
                       Case{kThrownColl, 0, 1, 1, -2.0f, -2.0f, false, false},
                       Case{kThrownColl, 0, 0, 1, 2.0f, 2.0f, true, false},
                       Case{kThrownColl, 0, 0, 0, 2.0f, 2.0f, false, false},
                       Case{kDroppedColl, 1, 0, 0, -3.0f, 0.0f, false, true},
                       Case{kDroppedColl, 1, 0, 0, -0.0f, 0.0f, false, true},
                       Case{kDroppedColl, 1, 0, 0, -3.5f, -3.5f, true, false},
                       Case{kDroppedColl, 0, 0, 0, -3.5f, -3.5f, false, false}}) {
    f.clear_calls();
    floor = c.floor;
    ceiling = c.ceiling;
    wall = c.wall;
    f.set_f32(kItem + 0x44, c.vy);
    EXPECT_EQ(run(c.function), 0u);
    // The compare treats -0.0 and 0.0 as equal, so the case falling at -0.0 does not tell which
    // zero is stored.
    EXPECT_EQ(single(kItem + 0x44), c.vy_after) << std::hex << c.function << " " << c.floor << c.ceiling << c.wall;
    // Opening and burst are stubbed, so a break shows by its effect and a rest by entering a
    // state.
    EXPECT_EQ(f.calls_to(kSyncEffect).size(), c.breaks ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kEnterState).size(), c.rests ? 1u : 0u);
    if (c.rests) {
      EXPECT_EQ(f.calls_to(kGrounded).at(0).arg(3), kItem);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
    }
  }
}

TEST_F(BoxSmoke, EnteredAirRestsOnlyOnAFloorFlatterThanTheAttribute) {
  f.set_f32(kAttrs + 0x18, 0.5f);
  f64 angle = 0;
  std::vector<u32> up;
  f.stub(kNormal);
  f.stub(kAngle, [&](rt::Cpu& c) {
    // Keeps the vector passed in r4 from the latest call only, which should be straight up.
    up.clear();
    for (u32 i = 0; i < 12; i += 4) up.push_back(rt::read32(c, c.regs.gpr[4] + i));
    c.regs.fpr[1] = {angle, angle};
  });
  struct Case {
    u32 contact;
    f64 angle;
    u32 state;
  };
  // An angle of 0.25 under the limit of 0.5 rests in state 0; one equal to the limit goes to state
  // 5. Contact 0x0FFF has neither floor bit, so even an angle of 0.0 does not rest the box.
  for (const Case c : {Case{0x8000, 0.25, 0}, Case{0x10000, 0.5, 5}, Case{0x0FFF, 0.0, 5}}) {
    f.clear_calls();
    angle = c.angle;
    f.set_u32(kItem + 0x4AC, c.contact);
    f.set_u32(kItem + 0xD5C, 7);
    f.set_f32(kItem + 0x7C, 1.0f);
    f.set_f32(kItem + 0xA8, 1.0f);
    run(kEnteredAir);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state) << c.contact << " " << c.angle;
    // Only a rest writes these fields: the 7 becomes 1, and the 1.0 at +0xA8 becomes 0.0.
    EXPECT_EQ(w(kItem + 0xD5C), c.state == 0 ? 1u : 7u);
    EXPECT_EQ(single(kItem + 0xA8), c.state == 0 ? 0.0f : 1.0f);
    // Without a floor bit the vector could be left over from an earlier case, so it is checked
    // only when one is set.
    if (c.contact & 0x18000) {
      EXPECT_EQ(f.calls_to(kNormal).at(0).arg(4), kItem + 0x378);
      EXPECT_EQ(up, (std::vector<u32>{0, std::bit_cast<u32>(1.0f), 0}));
    }
  }
  f.set_u32(kItem + 0x4AC, 0x8000);
  angle = 0.0;
  EXPECT_EQ(run(kFlatFloor), 1u);
}

TEST_F(BoxSmoke, BrokenBoxVanishesWhenItsTimerFallsBelowOne) {
  // The first run counts 2 down to 1 and answers 0; the second reaches 0 and answers 1, which ends
  // the item.
  f.set_u32(kItem + 0xDD8, 2);
  EXPECT_EQ(run(kBrokenAnim), 0u);
  EXPECT_EQ(run(kBrokenAnim), 1u);
  EXPECT_EQ(w(kItem + 0xDD8), 0u);
}

}  // namespace
}  // namespace item_box_smoke_test
}  // namespace korv::game::item_box_smoke_test
