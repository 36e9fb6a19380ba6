// Hestor's up special, down special and aerial part read from their states:
// the spin effect's joints by kind and its once-only bit, the air entry's
// velocities and its jump counter from the word's low byte, the physics by
// an airborne flag of exactly 1, the landing and ledge tests, the boomerang's
// three accessors; the bomb entries by the held item's kind, the spawn with
// the hold-part byte and the cleared flag bit, the animation callbacks'
// zeroed frame bytes, the switches; the bubble set-up, the down aerial's
// callbacks, hit and timer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"
#include "stub_call_args.h"

namespace korv::game::ft_hestor_spin_bomb_aerial {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::kStackTop;

// Guest blocks for the three units. The attributes hang at the fighter's 0x2D4 and the parts table
// at 0x5E8; joint i is given the address kJoints + 0x100 * i, so an expected pointer shows which
// table entry was read.
constexpr u32 kAttrs = 0x80630000, kPartsTable = 0x80640000, kJoints = 0x80650000, kKindData = 0x80660000;
constexpr u32 kKindParts = 0x80661000, kBomb = 0x80750000, kHeld = 0x80720000;

// Entry points under test. Several are also expected as data: kSpinEffect and kSpawnBomb in the
// callback word 0x21BC, kOnHit and kOnAnim in the words the aerial entry fills, and kStoppedHit as
// an argument of the bubble set-up.
constexpr u32 kSpinEffect = 0x800EBA4C, kSpinEnter = 0x800EBB1C, kSpinAirEnter = 0x800EBB80;
constexpr u32 kSpinAnim = 0x800EBC10, kSpinAirAnim = 0x800EBC4C, kSpinAirPhys = 0x800EBCB4, kSpinPhys = 0x800EBD30;
constexpr u32 kSpinColl = 0x800EBDC0, kSpinAirColl = 0x800EBDFC, kSpinToAir = 0x800EBE64, kHandBone = 0x800EBEC4;
constexpr u32 kReturnTarget = 0x800EBEEC, kStrongFlag = 0x800EBF20;
constexpr u32 kBombEnter = 0x800EB65C, kBombAirEnter = 0x800EB6DC, kUpdateBomb = 0x800EB75C, kSpawnBomb = 0x800EB7C8;
constexpr u32 kBombAnim = 0x800EB8A4, kBombAirAnim = 0x800EB8E0, kBombPhys = 0x800EB91C, kBombAirPhys = 0x800EB93C;
constexpr u32 kBombColl = 0x800EB95C, kBombAirColl = 0x800EB9D4;
constexpr u32 kBubble = 0x800EB3BC, kAerialEnter = 0x800EB42C, kOnHit = 0x800EB484, kOnAnim = 0x800EB528;
constexpr u32 kSetupParts = 0x800EB618, kStoppedHit = 0x800EB334;

constexpr u32 kJointPos = 0x8000B1CC, kPause = 0x8005BA40, kResume = 0x8005BAC4, kEffect = 0x8005FDDC;
constexpr u32 kAnimUpdate = 0x8006EBA4, kFramesLeft = 0x8006F238, kPartState = 0x80074A4C, kPartApply = 0x80074B0C;
constexpr u32 kBone = 0x8007500C, kCapsulesOff = 0x8007AFF8, kCapsuleOn = 0x8007B064, kCapsuleDamage = 0x8007ABD0;
constexpr u32 kBubbleSetUp = 0x8007B1B8, kCommonFall = 0x8007D494, kDrift = 0x8007D344, kToAir = 0x8007D5D4;
constexpr u32 kToAirKeep = 0x8007D60C, kToGround = 0x8007D7FC, kLedge = 0x80081298, kLanded = 0x80081D0C;
constexpr u32 kGroundAndLedge = 0x800822A4, kOnGround = 0x80082708, kAirPhys = 0x80084EEC, kGroundPhys = 0x80084F3C;
constexpr u32 kWait = 0x8008A2BC, kAerialFromStick = 0x8008CF70, kAerialAnim = 0x8008D010, kPickUp = 0x80094818;
constexpr u32 kThrowItem = 0x800957F4, kSpecialFall = 0x80096900, kFall = 0x800CC730, kSpecialLanding = 0x800D5CB0;
constexpr u32 kItemKind = 0x8026B300, kBombSpawn = 0x8029DD58;

// As a concrete class with an empty TestBody, the fixture can be declared inside a loop. Cases
// that change flags, callbacks or velocities then cannot leak into the next one.
struct HestorReader : ft_state_test::FighterStateFixture {
  void TestBody() override {}
  HestorReader() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspecialhi");
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspeciallw");
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorattackair");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    // A parts-table entry is 16 bytes long and its first word is the joint pointer. Forty entries
    // cover the highest index used here, 36.
    for (u32 i = 0; i < 40; ++i) f.set_u32(kPartsTable + 16 * i, kJoints + 0x100 * i);
    // The bone lookup answers its part number plus 5, so a caller that skips the lookup reads the
    // wrong joint: part 1 must lead to joint 6 and part 31 to joint 36.
    stand_in(kBone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 5; });
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  // The calls as texts; the part-state setter's three arguments in full.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls())
      out.push_back(c.target == 0x80074A4C
                        ? fmt::format("{:08X}({:08X})", c.target, fmt::join(testing::int_args(c, 3), ", "))
                        : testing::call_text(c));
    return out;
  }
};

TEST_F(HestorReader, SpinEffectPicksItsJointsByKindAndSpawnsOnce) {
  struct Case {
    const char* what;
    u32 kind, airborne;
    u8 flags;
    u32 id, second;
  };
  // Any nonzero airborne word selects effect 1212, as the row with 2 shows, unlike the physics
  // below. Kind 6 takes joint 24 and the other kinds tried take joint 26. An id of 0 marks the row
  // in which no effect may be spawned.
  const Case cases[] = {
      {"Hestor on the ground", 6, 0, 0x7F, 1211, 24}, {"Hestor in the air", 6, 1, 0x00, 1212, 24},
      {"other kind, flag 2", 20, 2, 0x00, 1212, 26},  {"kind 0", 0, 0, 0x00, 1211, 26},
      {"already spawned", 6, 0, 0x80, 0, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorReader t;
    t.plant(kSpinEffect, {kBone, kEffect});
    t.f.set_u32(kFighter + 0x4, c.kind);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.f.set_u8(kFighter + 0x2219, c.flags);
    // Plants the callback's own address, so the clear to 0 checked at the end is a real change.
    t.f.set_u32(kFighter + 0x21BC, kSpinEffect);
    // On this ABI a caller of a variadic function signals floating-point arguments through a
    // condition register bit. Setting all bits first means that float_args() can only be false if
    // the code clears that bit before the call.
    t.f.cpu().regs.cr = 0xFFFFFFFF;
    t.run(kSpinEffect);
    EXPECT_EQ(t.f.calls_to(kBone).at(0).arg(3), kFighter);
    EXPECT_EQ(t.f.calls_to(kBone).at(0).arg(4), 1u);
    const auto effects = t.f.calls_to(kEffect);
    ASSERT_EQ(effects.size(), c.id ? 1u : 0u);
    if (c.id) {
      EXPECT_EQ(effects[0].arg(3), c.id);
      EXPECT_EQ(effects[0].arg(4), kGObj);
      EXPECT_EQ(effects[0].arg(5), kJoints + 0x100 * 6);
      EXPECT_EQ(effects[0].arg(6), kJoints + 0x100 * c.second);
      EXPECT_FALSE(effects[0].float_args());
    }
    // Only bit 0x80 is added and the others are kept: 0x7F becomes 0xFF and 0x00 becomes 0x80. The
    // next time that bit suppresses the spawn.
    EXPECT_EQ(t.byte(0x2219), c.flags | 0x80);
    // The pause and resume callbacks are installed and 0x21BC is cleared in every row, including
    // the one where the effect had been spawned before.
    EXPECT_EQ(t.word(0x21D4), kPause);
    EXPECT_EQ(t.word(0x21D8), kResume);
    EXPECT_EQ(t.word(0x21BC), 0u);
  }
}

TEST_F(HestorReader, SpinEntriesSetTheStateAndTheAirVelocities) {
  plant(kSpinEnter, {kChangeMotionState, kAnimUpdate});
  run(kSpinEnter);
  // The size is asserted before the element is read, so a missing state change ends the test
  // instead of indexing an empty list.
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 356u);
  EXPECT_EQ(state_changes()[0].flags, 0u);
  EXPECT_EQ(state_changes()[0].rate, 1.0);
  EXPECT_EQ(word(0x21BC), kSpinEffect);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimUpdate}));

  // The horizontal velocity is scaled by the attribute at 0x34: 2 becomes 1.5 and -1.5 becomes
  // -1.125. The vertical one is not scaled but overwritten with the attribute at 0x40, so the -9
  // planted below must leave no trace.
  for (const f32 vx : {2.0f, 0.0f, -1.5f}) {
    HestorReader t;
    t.plant(kSpinAirEnter, {kChangeMotionState, kAnimUpdate});
    t.f.set_f32(kAttrs + 0x34, 0.75f);
    t.f.set_f32(kAttrs + 0x40, 2.125f);
    t.set_field(0x80, vx);
    t.set_field(0x84, -9.0f);
    // The jump count is a full word here but a byte at 0x1968. With 0x123456F3 the byte must
    // become 0xF3, and the 0x5C next to it shows that no wider store is used.
    t.f.set_u32(kFighter + 0x168, 0x123456F3);
    t.f.set_u8(kFighter + 0x1968, 0);
    t.f.set_u8(kFighter + 0x1969, 0x5C);
    t.run(kSpinAirEnter);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, 357u);
    EXPECT_EQ(bits(t.field(0x80)), bits(vx * 0.75f));
    EXPECT_EQ(t.field(0x84), 2.125f);  // replaced
    EXPECT_EQ(t.byte(0x1968), 0xF3u);  // the word's low byte
    EXPECT_EQ(t.byte(0x1969), 0x5Cu);
    EXPECT_EQ(t.word(0x21BC), kSpinEffect);
  }
}

TEST_F(HestorReader, SpinAnimationsEndIntoWaitOrTheSpecialFall) {
  // 0x100 is there because its low byte is zero: the callbacks must test the whole answer, or they
  // would end the move too early.
  for (const u32 left : {1u, 0x100u, 0u}) {
    HestorReader t;
    t.plant(kSpinAnim, {kFramesLeft, kWait});
    t.plant(kSpinAirAnim, {kFramesLeft, kSpecialFall});
    t.f.set_f32(kAttrs + 0x30, 14.0f);
    t.f.set_f32(kAttrs + 0x38, 0.625f);
    t.answer(kFramesLeft, left);
    t.run(kSpinAnim);
    t.run(kSpinAirAnim);
    // While the answer is nonzero, both callbacks ask once and write nothing to the fighter, so
    // the move continues unchanged.
    if (left) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kFramesLeft}));
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    // The special fall receives the integers 1, 1 and 0, then two floats from the attributes:
    // 0.625 from 0x38 and 14 from 0x30. Integers print in hex and floats in plain form, so a swap
    // between the two kinds would change the text.
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"8006F238(80600000)", "8008A2BC(80600000)", "8006F238(80600000)",
                                                   "80096900(80600000, 00000001, 00000001, 00000000, 0.625, 14)"}));
    EXPECT_EQ(t.f.calls_to(kWait).at(0).sp, kStackTop - 0x28);
  }
}

TEST_F(HestorReader, SpinPhysicsScaleTheFightersAttributes) {
  struct Case {
    u32 fn, airborne;
    bool air;
  };
  // kSpinAirPhys takes the air path without regard to the airborne word, as its row with 0 shows.
  // kSpinPhys takes it for exactly 1; with 2 it falls back to the ground physics.
  const Case cases[] = {{kSpinAirPhys, 0, true}, {kSpinPhys, 1, true}, {kSpinPhys, 0, false}, {kSpinPhys, 2, false}};
  for (const Case& c : cases) {
    HestorReader t;
    t.plant(c.fn, {kCommonFall, kDrift, kGroundPhys});
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.set_field(0x16C, 0.1f);
    t.set_field(0x170, 2.9f);
    t.set_field(0x174, 0.3f);
    t.set_field(0x17C, 1.1f);
    t.f.set_f32(kAttrs + 0x44, 0.7f);
    t.f.set_f32(kAttrs + 0x38, 0.9f);
    t.f.set_f32(kAttrs + 0x3C, 1.3f);
    t.run(c.fn);
    if (!c.air) {
      EXPECT_EQ(t.calls(), std::vector<std::string>{"80084F3C(80600000)"}) << c.airborne;
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kCommonFall, kDrift}));
    const testing::StubCall fall = t.f.calls().at(0), drift = t.f.calls().at(1);
    EXPECT_EQ(fall.arg(3), kFighter);
    // The product is formed in single precision and then widened, as the code passes it;
    // multiplying as doubles would differ in the last bits. The second argument, from 0x170, goes
    // through unscaled.
    EXPECT_EQ(fall.farg(1), f64(0.1f * 0.7f));
    EXPECT_EQ(fall.farg(2), f64(2.9f));
    EXPECT_EQ(drift.arg(3), kFighter);
    // Compared by bits because -0.0 would pass an ordinary comparison with zero. The other two
    // drift arguments are 0x174 times the attribute at 0x38 and 0x17C times the one at 0x3C.
    EXPECT_EQ(bits(f32(drift.farg(1))), 0u);
    EXPECT_EQ(drift.farg(2), f64(0.3f * 0.9f));
    EXPECT_EQ(drift.farg(3), f64(1.1f * 1.3f));
  }
}

TEST_F(HestorReader, SpinCollisionsSwitchToTheAirLandOrCatchALedge) {
  // The ground: still on the ground (any nonzero answer) does one call; off
  // it the switch keeps the frame and installs nothing.
  for (const u32 ground : {1u, 2u, 0x80000000u, 0u}) {
    HestorReader t;
    // The third argument lets kSpinToAir run for real although it is a planted callee. It is
    // therefore missing from the recorded order, while the two calls it makes appear there.
    t.plant(kSpinColl, {kOnGround, kSpinToAir}, {kSpinToAir});
    t.plant(kSpinToAir, {kToAirKeep, kChangeMotionState});
    t.answer(kOnGround, ground);
    // The current animation frame. The switch must hand it to the state change, so the air version
    // goes on at 8.75 and does not start again at 0.
    t.set_field(0x894, 8.75f);
    t.f.set_u32(kFighter + 0x21BC, 0);
    t.run(kSpinColl);
    if (ground) {
      EXPECT_EQ(t.order(), std::vector<u32>{kOnGround});
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kOnGround, kToAirKeep, kChangeMotionState}));
    EXPECT_EQ(t.f.calls_to(kToAirKeep).at(0).arg(3), kFighter);
    const auto changes = t.state_changes();
    EXPECT_EQ(changes.at(0).state, 357u);
    EXPECT_EQ(changes.at(0).flags, 0x0C4C508Au);
    EXPECT_EQ(changes.at(0).frame, 8.75);
    EXPECT_EQ(changes.at(0).rate, 1.0);
    EXPECT_EQ(changes.at(0).blend, 0.0);
    EXPECT_EQ(changes.at(0).partner, 0u);
    // The word was 0 before the switch and must still be 0. An effect callback installed here, as
    // the entries do, would be an extra store.
    EXPECT_EQ(t.word(0x21BC), 0u);
  }
  for (const u32 landed : {0u, 2u}) {
    HestorReader t;
    t.plant(kSpinAirColl, {kGroundAndLedge, kSpecialLanding, kLedge});
    t.f.set_f32(kAttrs + 0x30, 14.0f);
    t.answer(kGroundAndLedge, landed);
    // Leaves a stray value in the second argument register, so the 0 expected in the collision
    // call must have been set by the code itself.
    t.f.cpu().regs.gpr[4] = 0x77;
    t.run(kSpinAirColl);
    EXPECT_EQ(t.f.calls().at(0).arg(4), 0u);
    // Any nonzero answer lands, with the attribute at 0x30 passed on as a float. Only an answer of
    // 0 goes on to the ledge test, and the count of two calls below rules out doing both.
    if (landed) {
      EXPECT_EQ(t.calls().back(), "800D5CB0(80600000)");
      EXPECT_EQ(t.f.calls().back().arg(4), 0u);
      EXPECT_EQ(t.f.calls().back().farg(1), 14.0);
    } else {
      EXPECT_EQ(t.calls().back(), "80081298(80600000)");
    }
    EXPECT_EQ(t.f.calls().size(), 2u);
  }
}

TEST_F(HestorReader, SpinAccessorsOfTheBoomerang) {
  plant(kHandBone, {kBone});
  // Replaces the constructor's plus-5 lookup. The accessor asks for part 31 and must return the
  // answer as it is.
  stand_in(kBone, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC8; });
  run(kHandBone);
  EXPECT_EQ(r3(), 0xC8u);
  EXPECT_EQ(f.calls().at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls().at(0).arg(4), 31u);
  EXPECT_EQ(f.calls().at(0).sp, kStackTop - 0x8);
  EXPECT_TRUE(fighter_stores().empty());

  // The flag word is returned unchanged, high bit included, not reduced to 0 or 1.
  f.set_u32(kFighter + 0x2230, 0x80000001);
  run(kStrongFlag);
  EXPECT_EQ(r3(), 0x80000001u);

  constexpr u32 kVec = 0x80680000;
  set_field(0xB0, 1.5f);
  set_field(0xB4, -2.25f);
  set_field(0xB8, 9.0f);
  f.set_f32(kAttrs + 0x28, 0.1f);
  // The result is written through the pointer in r4. x and z are copied and only y changes: -2.25
  // plus the attribute 0.1 gives about -2.15.
  f.cpu().regs.gpr[4] = kVec;
  run(kReturnTarget);
  EXPECT_EQ(single(kVec), 1.5f);
  EXPECT_EQ(bits(single(kVec + 4)), bits(-2.25f + 0.1f));
  EXPECT_EQ(single(kVec + 8), 9.0f);
  EXPECT_EQ(field(0xB4), -2.25f);  // the fighter stays where it is
}

TEST_F(HestorReader, BombEntriesThrowAHeldBombOrStartTheMove) {
  struct Case {
    const char* what;
    u32 fn, held, kind;
    u32 throw_state, move_state;
  };
  // Kinds 58 and 59 are thrown, with state 108 from the ground and 112 from the air. 57 and 60 lie
  // just outside that range: such an item is not thrown, yet it still keeps the move from
  // starting. A zero in a state column means that no such call is expected.
  const Case cases[] = {
      {"ground, nothing held", kBombEnter, 0, 0, 0, 358},  {"air, nothing held", kBombAirEnter, 0, 0, 0, 359},
      {"ground, bomb 58", kBombEnter, kHeld, 58, 108, 0},  {"air, bomb 59", kBombAirEnter, kHeld, 59, 112, 0},
      {"ground, other item", kBombEnter, kHeld, 57, 0, 0}, {"air, other item", kBombAirEnter, kHeld, 60, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorReader t;
    // kUpdateBomb runs for real here, so the entry acts on its actual answer and the throw it
    // makes is recorded too.
    t.plant(c.fn, {kUpdateBomb, kChangeMotionState, kAnimUpdate}, {kUpdateBomb});
    t.plant(kUpdateBomb, {kItemKind, kThrowItem});
    t.answer(kItemKind, c.kind);
    t.f.set_u32(kFighter + 0x1974, c.held);
    // Starts with all bits set, so the clear of the whole word at 0x2210 is visible. Its top byte
    // holds the spawn request that kSpawnBomb tests.
    t.f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
    t.run(c.fn);
    if (c.held) {
      EXPECT_EQ(t.f.calls_to(kItemKind).at(0).arg(3), kHeld);
    }
    const auto throws = t.f.calls_to(kThrowItem);
    ASSERT_EQ(throws.size(), c.throw_state ? 1u : 0u);
    if (c.throw_state) {
      EXPECT_EQ(throws[0].arg(3), kGObj);
      EXPECT_EQ(throws[0].arg(4), c.throw_state);
    }
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.move_state ? 1u : 0u);
    // With anything in the hand the entry ends without a store to the fighter. The callback and
    // the cleared word belong to the branch that starts the move.
    if (!c.move_state) {
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(changes[0].state, c.move_state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(t.word(0x2210), 0u);
    EXPECT_EQ(t.word(0x21BC), kSpawnBomb);
    EXPECT_EQ(t.order().back(), kAnimUpdate);
  }
  // The answer itself, as the item kinds' callers see it.
  for (const auto& [held, result] : std::vector<std::pair<u32, u32>>{{0, 0}, {kHeld, 1}}) {
    HestorReader t;
    t.plant(kUpdateBomb, {kItemKind, kThrowItem});
    t.answer(kItemKind, 3);
    t.f.set_u32(kFighter + 0x1974, held);
    t.f.cpu().regs.gpr[4] = 108;
    t.run(kUpdateBomb);
    EXPECT_EQ(t.r3(), result);
  }
}

TEST_F(HestorReader, SpawnBombMakesTheBombTheHeldItem) {
  struct Case {
    const char* what;
    u8 flags;
    u32 made;
  };
  // Bit 0x80 of the byte at 0x2210 is the request. 0xC1 must become 0x41, with the other bits
  // kept. 0x7F has every bit but that one and must do nothing, so the item already held stays.
  const Case cases[] = {{"spawned", 0xC1, kBomb}, {"none made", 0x80, 0}, {"no request", 0x7F, kBomb}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorReader t;
    t.plant(kSpawnBomb, {kBone, kJointPos, kBombSpawn, kPartState, kPickUp});
    t.answer(kBombSpawn, c.made);
    t.f.set_u8(kFighter + 0x2210, c.flags);
    t.f.set_u8(kFighter + 0x2213, 0x99);
    t.f.set_u32(kFighter + 0x10C, kKindData);
    t.f.set_u32(kKindData + 8, kKindParts);
    // This byte travels on as the hold part. With its high bit set it shows the widening: the
    // argument must be 0xC3 and not the sign-extended 0xFFFFFFC3.
    t.f.set_u8(kKindParts + 16, 0xC3);
    t.f.set_u32(kAttrs + 0x48, 0x3A);
    t.f.set_u32(kFighter + 0x1974, kHeld);
    t.set_field(0x2C, -1.0f);
    t.run(kSpawnBomb);
    if (!(c.flags & 0x80)) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      EXPECT_EQ(t.word(0x1974), kHeld);
      continue;
    }
    EXPECT_EQ(t.byte(0x2210), c.flags & 0x7F);
    EXPECT_EQ(t.byte(0x2213), 0x99u);
    // The address of the position vector, a local at offset 20 of a 0x30-byte frame. The joint
    // query fills it and the spawn reads it, so both calls must receive this same pointer.
    const u32 v = kStackTop - 0x30 + 20;
    const testing::StubCall pos = t.f.calls_to(kJointPos).at(0);
    // Joint 36 is part 31 after the plus-5 lookup, the same part that the kHandBone accessor asks
    // for.
    EXPECT_EQ(pos.arg(3), kJoints + 0x100 * 36);
    EXPECT_EQ(pos.arg(4), 0u);
    EXPECT_EQ(pos.arg(5), v);
    const testing::StubCall spawn = t.f.calls_to(kBombSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), v);
    EXPECT_EQ(spawn.arg(5), 0xC3u);
    EXPECT_EQ(spawn.arg(6), 0x3Au);
    EXPECT_EQ(spawn.farg(1), -1.0);
    // The result is stored even when it is 0, so a failed spawn leaves the hand empty. The part
    // state is set either way, but the pick-up hook runs only if there is an item.
    EXPECT_EQ(t.word(0x1974), c.made);
    const testing::StubCall part = t.f.calls_to(kPartState).at(0);
    EXPECT_EQ(part.arg(4), 2u);
    EXPECT_EQ(part.arg(5), 1u);
    ASSERT_EQ(t.f.calls_to(kPickUp).size(), c.made ? 1u : 0u);
    if (c.made) {
      EXPECT_EQ(t.f.calls_to(kPickUp).at(0).arg(4), 1u);
    }
  }
}

TEST_F(HestorReader, BombAnimationsZeroTheirFrameBytesThenEnd) {
  for (const auto& [fn, end] : std::vector<std::pair<u32, u32>>{{kBombAnim, kWait}, {kBombAirAnim, kFall}}) {
    for (const u32 left : {1u, 0u}) {
      HestorReader t;
      t.plant(fn, {kFramesLeft, end});
      t.answer(kFramesLeft, left);
      const u32 sp = kStackTop - 0x20;
      // Fills the eight local bytes with 0xEE beforehand. The address follows from the callbacks'
      // 0x20-byte frame, with the bytes at offsets 8 to 15.
      for (u32 i = 8; i < 16; ++i) t.f.set_u8(sp + i, 0xEE);
      t.run(fn);
      std::vector<std::string> bytes;
      for (const std::string& s : testing::store_texts(t.log)) {
        // A store text begins with its address as eight hex digits. Parsing it back keeps the
        // stores to the eight local bytes and drops the rest, such as the saved registers.
        const u32 at = u32(std::stoul(s.substr(0, 8), nullptr, 16));
        if (at >= sp + 8 && at < sp + 16) bytes.push_back(s);
      }
      std::vector<std::string> expected;
      for (u32 i = 8; i < 16; ++i) expected.push_back(fmt::format("{:08X}: 00", sp + i));
      // Byte 8 is written a second time after the other seven, which makes nine stores in all. The
      // final memory would look the same without it; only the log shows it.
      expected.push_back(fmt::format("{:08X}: 00", sp + 8));
      EXPECT_EQ(bytes, expected);
      EXPECT_EQ(t.order(), (left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, end}));
    }
  }
}

TEST_F(HestorReader, BombPhysicsAndSwitches) {
  plant(kBombPhys, {kGroundPhys});
  plant(kBombAirPhys, {kAirPhys});
  run(kBombPhys);
  run(kBombAirPhys);
  EXPECT_EQ(calls(), (std::vector<std::string>{"80084F3C(80600000)", "80084EEC(80600000)"}));
  struct Case {
    u32 fn, test, answer, state;
    bool switches;
  };
  // The ground callback switches only on an answer of 0, the air callback on any nonzero one.
  // 0x80000000 appears for both so that a signed test would fail. The state column names the
  // target: 359 when leaving the ground, 358 when landing.
  const Case cases[] = {{kBombColl, kOnGround, 1, 359, false},  {kBombColl, kOnGround, 0x80000000, 359, false},
                        {kBombColl, kOnGround, 0, 359, true},   {kBombAirColl, kLanded, 2, 358, true},
                        {kBombAirColl, kLanded, 0, 358, false}, {kBombAirColl, kLanded, 0x80000000, 358, true}};
  for (const Case& c : cases) {
    HestorReader t;
    const bool air = c.test == kLanded;
    t.plant(c.fn, {c.test, air ? kToGround : kToAir, kChangeMotionState});
    t.answer(c.test, c.answer);
    t.set_field(0x894, 5.5f);
    t.run(c.fn);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.switches ? 1u : 0u) << c.fn;
    if (!c.switches) continue;
    // Call 0 is the collision test and call 1 the conversion to ground or air. The conversion
    // takes the fighter record, not the GObj.
    EXPECT_EQ(t.f.calls().at(1).arg(3), kFighter);
    EXPECT_EQ(changes[0].state, c.state);
    EXPECT_EQ(changes[0].flags, 0x0C4C5080u);
    // The bomb continues at the frame it had reached. Unlike the spin's switch, this one installs
    // its callback again, so a bomb not yet spawned can still come out after the change.
    EXPECT_EQ(changes[0].frame, 5.5);
    EXPECT_EQ(t.word(0x21BC), kSpawnBomb);
  }
}

// The state change clears the per-state callback words: the spin and bomb
// entries and the bomb's switches name their callback after it.
TEST_F(HestorReader, CallbacksOutlastTheStateChange) {
  struct Case {
    u32 fn;
    std::vector<u32> callees;
    u32 answer, state, callback;
  } const cases[] = {
      {kSpinEnter, {kChangeMotionState, kAnimUpdate}, 0, 356, kSpinEffect},
      {kSpinAirEnter, {kChangeMotionState, kAnimUpdate}, 0, 357, kSpinEffect},
      {kBombEnter, {kUpdateBomb, kChangeMotionState, kAnimUpdate}, 0, 358, kSpawnBomb},
      {kBombAirEnter, {kUpdateBomb, kChangeMotionState, kAnimUpdate}, 0, 359, kSpawnBomb},
      {kBombColl, {kOnGround, kToAir, kChangeMotionState}, 0, 359, kSpawnBomb},
      {kBombAirColl, {kLanded, kToGround, kChangeMotionState}, 1, 358, kSpawnBomb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    HestorReader t;
    // kUpdateBomb is named for every row although only the two bomb entries reach it; it runs for
    // real there and its own callees are planted on the next line.
    t.plant(c.fn, c.callees, {kUpdateBomb});
    t.plant(kUpdateBomb, {kItemKind, kThrowItem});
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.answer(kOnGround, c.answer);
    t.answer(kLanded, c.answer);
    // A value that no row expects, so a callback word left untouched fails as well.
    t.f.set_u32(kFighter + 0x21BC, 0x80808080);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x10), c.state);
    EXPECT_EQ(t.word(0x21BC), c.callback);
  }
}

TEST_F(HestorReader, BubbleSetUpOnlyWithGroupTwoAtRest) {
  for (const u8 group : {u8(0), u8(1), u8(0x80)}) {
    HestorReader t;
    t.plant(kBubble, {kBubbleSetUp});
    t.f.set_u8(kFighter + 0x5F8, group);
    // One bit is set beforehand and has to survive. The three stores then add 0x10, 0x08 and 0x20
    // one after the other: 0x80, 0x90, 0x98, 0xB8.
    t.f.set_u8(kFighter + 0x221B, 0x80);
    t.run(kBubble);
    if (group) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    const testing::StubCall set_up = t.f.calls().at(0);
    EXPECT_EQ(set_up.arg(3), kGObj);
    // The set-up receives the address inside the attributes, not the values found there, along
    // with the entry point of the stopped-hit hook as its callback.
    EXPECT_EQ(set_up.arg(4), kAttrs + 0xC4);
    EXPECT_EQ(set_up.arg(5), kStoppedHit);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{"8061221B: 90", "8061221B: 98", "8061221B: B8"}));
    EXPECT_EQ(t.r3(), 1u);
  }
}

TEST_F(HestorReader, AerialEntryArmsOnlyTheDownAerial) {
  for (const u32 state : {65u, 68u, 69u, 70u}) {
    HestorReader t;
    t.plant(kAerialEnter, {kAerialFromStick});
    t.stand_in(kAerialFromStick, [state](rt::Cpu& c) { rt::write32(c, kFighter + 0x10, state); });
    t.set_field(0x2340, 4.0f);
    t.run(kAerialEnter);
    std::vector<std::string> stores;
    for (const std::string& s : t.fighter_stores())
      if (s.rfind("80610010", 0) != 0) stores.push_back(s);  // but the stand-in's state
    if (state != 69) {
      EXPECT_TRUE(stores.empty()) << state;
      EXPECT_EQ(t.field(0x2340), 4.0f);
      continue;
    }
    // The hit callback, the animation callback and a timer of 0, in this order. Without the reset,
    // a timer left at 4.0 from earlier would count down and bring the capsules back with no hit
    // having happened.
    EXPECT_EQ(stores, (std::vector<std::string>{"806121C0: 800EB484", "806121A0: 800EB528", "80612340: 00000000"}));
  }
}

TEST_F(HestorReader, DownAerialHitSetsTheVelocityTheTimerAndMaybeSetsBack) {
  struct Case {
    const char* what;
    f32 frame;
    bool sets_back;
  };
  // The comparison is strict: 31 is set back to 30, while 30 itself stays. 30 is also 36 less 6,
  // the values planted at 0x54 and 0x50, so the frame and the timer below fit together.
  const Case cases[] = {{"past", 31.0f, true}, {"at the set-back frame", 30.0f, false}, {"before", 4.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorReader t;
    t.plant(kOnHit, {kCapsulesOff, kChangeMotionState});
    t.f.set_f32(kAttrs + 0x4C, 2.75f);
    t.f.set_f32(kAttrs + 0x50, 6.0f);
    t.f.set_f32(kAttrs + 0x54, 36.0f);
    t.set_field(0x894, c.frame);
    t.set_field(0x84, -4.0f);
    t.f.set_u8(kFighter + 0x221A, 0xFF);
    t.run(kOnHit);
    // The capsules go off first on every hit, whether or not the animation is set back. The timer
    // started here is what later turns them on again.
    EXPECT_EQ(t.f.calls().at(0).target, kCapsulesOff);
    EXPECT_EQ(t.field(0x84), 2.75f);
    // Only bit 0x08 is cleared: 0xFF becomes 0xF7.
    EXPECT_EQ(t.byte(0x221A), 0xF7u);
    EXPECT_EQ(t.field(0x2340), 6.0f);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.sets_back ? 1u : 0u);
    if (c.sets_back) {
      EXPECT_EQ(changes[0].state, 69u);
      EXPECT_EQ(changes[0].flags, 0u);
      EXPECT_EQ(changes[0].frame, 30.0);
      EXPECT_EQ(changes[0].rate, 1.0);
      EXPECT_EQ(changes[0].blend, 0.0);
    }
  }
}

TEST_F(HestorReader, DownAerialTimerBringsTheCapsulesBackBeforeTheEndFrame) {
  struct Case {
    const char* what;
    f32 timer, rate, frame, timer_after;
    bool back;
  };
  // The timer falls by the animation rate at 0x89C, and only while it is above zero. 1.0 less 1.0
  // gives 0 and 0.25 less 0.5 gives -0.25; both count as run out. At frame 36, the end frame, it
  // still reaches 0 but the capsules stay off. A negative timer is left alone, so they are not
  // brought back again on each later frame.
  const Case cases[] = {
      {"not armed", 0.0f, 1.0f, 10.0f, 0.0f, false},        {"counting", 3.0f, 1.0f, 10.0f, 2.0f, false},
      {"runs out", 1.0f, 1.0f, 10.0f, 0.0f, true},          {"runs past", 0.25f, 0.5f, 10.0f, -0.25f, true},
      {"at the end frame", 1.0f, 1.0f, 36.0f, 0.0f, false}, {"negative stays", -2.0f, 1.0f, 10.0f, -2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorReader t;
    t.plant(kOnAnim, {kCapsuleOn, kCapsuleDamage, kCapsuleOn, kCapsuleDamage, kCapsuleOn, kCapsuleDamage, kAerialAnim});
    t.f.set_f32(kAttrs + 0x54, 36.0f);
    t.f.set_u32(kAttrs + 0x58, 0x80000007);
    t.f.set_u32(kAttrs + 0x5C, 0x91);
    t.f.set_u32(kAttrs + 0x60, 13);
    t.set_field(0x2340, c.timer);
    t.set_field(0x89C, c.rate);
    t.set_field(0x894, c.frame);
    t.run(kOnAnim);
    EXPECT_EQ(t.field(0x2340), c.timer_after);
    const auto on = t.f.calls_to(kCapsuleOn);
    const auto damage = t.f.calls_to(kCapsuleDamage);
    ASSERT_EQ(on.size(), c.back ? 3u : 0u);
    ASSERT_EQ(damage.size(), on.size());
    for (u32 i = 0; i < on.size(); ++i) {
      EXPECT_EQ(on[i].arg(3), kGObj);
      EXPECT_EQ(on[i].arg(4), i);
      // The capsules lie 0x138 bytes apart from 0x914, so capsule 1 is at 0xA4C and capsule 2 at
      // 0xB84. Each takes its damage from its own attribute word at 0x58, 0x5C or 0x60.
      EXPECT_EQ(damage[i].arg(3), kFighter + 0x914 + 0x138 * i);
      EXPECT_EQ(damage[i].arg(4), (std::vector<u32>{0x80000007, 0x91, 13})[i]);
      EXPECT_EQ(damage[i].arg(5), kGObj);
    }
    if (c.back) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kCapsuleOn, kCapsuleDamage, kCapsuleOn, kCapsuleDamage, kCapsuleOn,
                                             kCapsuleDamage, kAerialAnim}));
    }
    // The usual aerial animation callback comes last in every case, whether or not the timer is
    // armed.
    EXPECT_EQ(t.order().back(), kAerialAnim);
    EXPECT_EQ(t.f.calls_to(kAerialAnim).at(0).arg(3), kGObj);
  }
}

TEST_F(HestorReader, SetupPartsResetsGroupTwo) {
  // The state is set before it is applied, both for group 2 with value 0; in the other order the
  // apply call would run ahead of the reset.
  plant(kSetupParts, {kPartState, kPartApply});
  run(kSetupParts);
  EXPECT_EQ(calls(), (std::vector<std::string>{"80074A4C(80600000, 00000002, 00000000)",
                                               "80074B0C(80600000, 00000002, 00000000)"}));
}

TEST_F(HestorReader, SpinInterruptsDoNothing) {
  // The two addresses are 4 bytes apart and kSpinAirPhys follows 4 bytes later, so each function
  // is a single PowerPC instruction with no room for a frame, a call or a store.
  for (const u32 fn : {0x800EBCACu, 0x800EBCB0u}) {
    run(fn);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_hestor_spin_bomb_aerial
