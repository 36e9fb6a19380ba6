// The creature-release unit on the port fixture: the creature's choice
// (specials, weighted draws, lists and history) and release parameters, its
// growth and wobble, facing, root motion, scaled effects and reversals; and the item attack records
// and hit statistics: the record copied from a fighter or an item or reset,
// the owner's source block, new instance numbers only when the attack
// changes, and the statistics calls with their players, kinds and damage,
// skipped for rejected items and for owners that are no fighters.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core35::creature_release {
namespace {

using item_smoke::plant;

constexpr char kUnit[] = "vantor/it/it_279C";
constexpr u32 kFromFighter = 0x8027B070, kFromPair = 0x8027B0C4, kReset = 0x8027B1F4, kSetKind = 0x8027B288;
constexpr u32 kSetId = 0x8027B330, kDamageByFighter = 0x8027B378, kDamageByItem = 0x8027B408;
constexpr u32 kHitByFighter = 0x8027B4A4, kHitByItem = 0x8027B508, kUse = 0x8027B564;
constexpr u32 kIsFighter = 0x80086960, kIsSub = 0x800874BC, kPlayerIndex = 0x80086BE0, kSourceOf = 0x800898A8;
constexpr u32 kKindOf = 0x80089884, kResetSource = 0x80089768, kNextInstance = 0x80037208, kNextSecond = 0x80037B08;
constexpr u32 kAcceptedKind = 0x8026B6C8, kAddDamage = 0x8003EB30, kAddHit = 0x800384DC, kAddUse = 0x80037DF4;
constexpr u32 kFighterG = 0x80A80000, kFighter = 0x80A90000, kOtherG = 0x80AA0000, kOtherItem = 0x80AB0000;
constexpr u32 kPair = 0x80AC0000;

// The fighter and the other item, each with a record of its own bytes.
struct Rig {
  testing::PortFixture f;
  // Read by the kAcceptedKind stub at call time, so a test may set it after the Rig is built.
  bool accepted = true;
  std::vector<u32> use_words;  // the attack kind word behind each use report
  explicit Rig(bool owner_is_fighter = true) {
    f.register_unit(kUnit);
    link_item(f);
    // The word at +0x2C of a GObj points to its data. Its first halfword, 4 here and 6 for the
    // other item, is what the kIsFighter stub tests.
    f.set_u32(kFighterG + 0x2C, kFighter);
    f.set_u16(kFighterG, 4);
    f.set_u32(kOtherG + 0x2C, kOtherItem);
    f.set_u16(kOtherG, 6);
    // A source byte is its base plus its offset, so a copied byte shows where it came from: +0x0B
    // is 0xAB in the fighter's record and 0x3B in the other item's. The item under test starts as
    // 0xEE, which marks bytes left unwritten.
    for (u32 o = 0; o < 0x24; ++o) {
      f.set_u8(kFighter + 0x2068 + o, u8(0xA0 + o));
      f.set_u8(kOtherItem + 0xD88 + o, u8(0x30 + o));
      f.set_u8(kItem + 0xD88 + o, 0xEE);
    }
    f.set_u32(kItem + 0x518, owner_is_fighter ? kFighterG : kOtherG);
    // The pointer is tested before it is read, so a null GObj answers 0 without a read of guest
    // memory.
    f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] && rt::read16(c, c.regs.gpr[3]) == 4; });
    f.stub(kIsSub, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Only the low byte, 2, may reach the statistics as the player; the 1 above it shows whether
    // the value was cut down.
    f.stub(kPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00000102; });
    // 0x2074 is +0x0C of the fighter's record, the start of its 20-byte source block. The 0x2070
    // of the kKindOf stub is +0x08, a word whose low byte is 0xAB.
    f.stub(kSourceOf, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x2074; });
    f.stub(kKindOf, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x2070; });
    // Five words with a 6 in the fourth. Guest memory is big-endian, so the 6 lands in byte 0xF of
    // the block, where the expected records have it.
    f.stub(kResetSource, [](rt::Cpu& c) {
      for (u32 o = 0; o < 20; o += 4) rt::write32(c, c.regs.gpr[3] + o, o == 0xC ? 6 : 0);
    });
    // Both instance stubs fill the upper half as well, since the record has only a halfword for
    // each: 0x1234 at +0x04 and 0xFEDC at +0x20 must remain.
    f.stub(kNextInstance, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD1234; });
    f.stub(kNextSecond, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5678FEDC; });
    f.stub(kAcceptedKind, [this](rt::Cpu& c) { c.regs.gpr[3] = accepted; });
    for (const u32 a : {kAddDamage, kAddHit}) f.stub(a);
    // The word is read inside the call because the argument points into the caller's stack frame.
    f.stub(kAddUse, [this](rt::Cpu& c) { use_words.push_back(rt::read32(c, c.regs.gpr[4])); });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  mem::WriteLog run(u32 fn, u32 r3, u32 r4 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
  // Read byte by byte from kItem + 0xD88, so that the padding is compared along with the fields.
  std::vector<u8> record() {
    std::vector<u8> out;
    for (u32 o = 0; o < 0x24; ++o) out.push_back(rt::read8(cpu(), kItem + 0xD88 + o));
    return out;
  }
};

// The record bytes a copy moves (+0x06, +0x07 and +0x22, +0x23 are padding).
std::vector<u8> copied(u8 first, u8 padding) {
  std::vector<u8> out;
  for (u32 o = 0; o < 0x24; ++o) {
    const bool pad = o == 6 || o == 7 || o == 0x22 || o == 0x23;
    // Element 8 of copied(0xA0, 0xEE) is 0xA8, while elements 6, 7, 0x22 and 0x23 stay 0xEE.
    out.push_back(pad ? padding : u8(first + o));
  }
  return out;
}

// The reset record with the reset source block.
std::vector<u8> reset_record(u8 padding) {
  // The first twelve bytes are id 1, a zero halfword, two padding bytes and a zero kind word. The
  // 20-byte source block and a last halfword with its padding bring the record to 0x24 bytes.
  std::vector<u8> out = {0, 0, 0, 1, 0, 0, padding, padding, 0, 0, 0, 0};
  for (u32 o = 0; o < 20; ++o) out.push_back(o == 0xF ? 6 : 0);
  out.insert(out.end(), {0, 0, padding, padding});
  return out;
}

TEST(ItemAttack, TheRecordOfTheFighterThatReleasesIt) {
  Rig r;
  r.run(kFromFighter, kGObj, kFighterG);
  EXPECT_EQ(r.record(), copied(0xA0, 0xEE));
}

TEST(ItemAttack, TheRecordFromAPair) {
  struct Case {
    u32 a, b;
    std::vector<u8> want;
  };
  // The first GObj decides whether a record is copied: if it is null or no fighter the record is
  // reset, even with a fighter in second place. Otherwise the second selects the source, the
  // fighter's bytes from 0xA0 or the item's from 0x30.
  const Case cases[] = {
      {kFighterG, kFighterG, copied(0xA0, 0xEE)},
      {kFighterG, kOtherG, copied(0x30, 0xEE)},
      {kOtherG, kFighterG, reset_record(0xEE)},
      {0, kFighterG, reset_record(0xEE)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a << " " << k.b);
    Rig r;
    // The calls end the blocks before 0x8027B0E8, 0x8027B0F8 and 0x8027B1D8.
    plant(r.f, 0x8027B0E4, {kIsFighter});
    plant(r.f, 0x8027B0F4, {kIsFighter});
    plant(r.f, 0x8027B1D4, {kResetSource});
    r.f.set_u32(kPair, k.a);
    r.f.set_u32(kPair + 4, k.b);
    r.run(kFromPair, kGObj, kPair);
    EXPECT_EQ(r.record(), k.want);
    const auto asked = r.f.calls_to(kIsFighter);
    // The second GObj is asked about only after the first proved to be a fighter.
    ASSERT_EQ(asked.size(), k.a == kFighterG ? 2u : 1u);
    EXPECT_EQ(asked[0].arg(3), k.a);
    EXPECT_EQ(asked[0].lr, 0x8027B0E8u);
    if (asked.size() == 2) {
      EXPECT_EQ(asked[1].arg(3), k.b);
      EXPECT_EQ(asked[1].lr, 0x8027B0F8u);
    }
    const auto reset = r.f.calls_to(kResetSource);
    ASSERT_EQ(reset.size(), k.a == kFighterG ? 0u : 1u);
    if (!reset.empty()) {
      // +0xD94 is +0x0C of the record, where the source block starts.
      EXPECT_EQ(reset[0].arg(3), kItem + 0xD94);
      EXPECT_EQ(reset[0].lr, 0x8027B1D8u);
    }
  }
}

TEST(ItemAttack, TheResetTakesTheOwnersSourceBlock) {
  for (const bool fighter_owner : {true, false}) {
    SCOPED_TRACE(fighter_owner);
    Rig r(fighter_owner);
    plant(r.f, kReset, {kIsFighter, kSourceOf, kResetSource});
    r.run(kReset, kGObj);
    std::vector<u8> want = {0, 0, 0, 1, 0, 0, 0xEE, 0xEE, 0, 0, 0, 0};
    // A fighter as owner supplies the bytes 0xAC to 0xBF, record offsets 0x0C to 0x1F. With the
    // other item as owner kIsFighter says no and the block is reset instead.
    for (u32 o = 0; o < 20; ++o) want.push_back(fighter_owner ? u8(0xA0 + 0xC + o) : u8(o == 0xF ? 6 : 0));
    want.insert(want.end(), {0, 0, 0xEE, 0xEE});
    EXPECT_EQ(r.record(), want);
    EXPECT_EQ(r.f.calls_to(kIsFighter).at(0).arg(3), fighter_owner ? kFighterG : kOtherG);
    EXPECT_EQ(r.f.calls_to(kResetSource).size(), fighter_owner ? 0u : 1u);
  }
}

TEST(ItemAttack, ANewKindDrawsASecondInstanceOnlyWhenItChanges) {
  struct Case {
    u32 word;
    u8 stored_kind;
    bool draws;
  };
  // The low byte of the new word is compared with the byte already at +0xD93. 0x60 over 0x61 draws
  // and 0x60 over 0x60 does not, but kind 0 draws even over a stored 0.
  for (const Case& k : {Case{0x00440060, 0x61, true}, Case{0x00440060, 0x60, false}, Case{0x12345600, 0x00, true},
                        Case{0xFFFFFF00, 0x11, true}}) {
    SCOPED_TRACE(k.word);
    Rig r;
    plant(r.f, kSetKind, {kNextSecond, kIsFighter, kSourceOf, kResetSource});
    r.f.set_u8(kItem + 0xD93, k.stored_kind);
    // Differs from what the stub gives, so a halfword left alone can be told from a redrawn one.
    r.f.set_u16(kItem + 0xDA8, 0x4242);
    r.run(kSetKind, kGObj, k.word);
    // The whole word is stored, also when no instance is drawn.
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD90), k.word);
    EXPECT_EQ(rt::read16(r.cpu(), kItem + 0xDA8), k.draws ? 0xFEDC : 0x4242);
    EXPECT_EQ(r.f.calls_to(kNextSecond).size(), k.draws ? 1u : 0u);
    EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xD94), 0xAC);  // the owner's source block
  }
}

TEST(ItemAttack, ANewIdDrawsAnInstance) {
  struct Case {
    u32 stored, id;
    bool draws;
  };
  // Id 1 draws even when 1 is already stored. The other ids here draw when they differ from the
  // stored one, so 6 over 5 draws and 5 over 5 changes nothing.
  for (const Case& k : {Case{1, 1, true}, Case{5, 5, false}, Case{5, 6, true}, Case{0, 1, true}, Case{7, 0, true}}) {
    SCOPED_TRACE(::testing::Message() << k.stored << " " << k.id);
    Rig r;
    plant(r.f, kSetId, {kNextInstance});
    r.f.set_u32(kItem + 0xD88, k.stored);
    r.f.set_u16(kItem + 0xD8C, 0x7777);
    const mem::WriteLog log = r.run(kSetId, kGObj, k.id);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD88), k.draws ? k.id : k.stored);
    EXPECT_EQ(rt::read16(r.cpu(), kItem + 0xD8C), k.draws ? 0x1234 : 0x7777);
    EXPECT_EQ(r.f.calls_to(kNextInstance).size(), k.draws ? 1u : 0u);
    if (!k.draws) {
      // Without a draw the function may store nothing below 0x81000000. The texts start with
      // eight-digit addresses, so string order is address order.
      for (const std::string& s : testing::store_texts(log)) EXPECT_GE(s, "81000000") << s;
    }
  }
}

TEST(ItemStats, DamageAndHitsOfAFighterWithAnItem) {
  for (const bool accepted : {true, false}) {
    SCOPED_TRACE(accepted);
    Rig r;
    r.accepted = accepted;
    plant(r.f, kDamageByFighter, {kAcceptedKind, kKindOf, kIsSub, kPlayerIndex, kAddDamage});
    plant(r.f, kHitByFighter, {kAcceptedKind, kSourceOf, kKindOf, kAddHit});
    // Chosen to need rounding: the damage handed on must be the single-precision value, which
    // differs from this double.
    r.cpu().regs.fpr[1].ps0 = 12.3456789;
    r.run(kDamageByFighter, kFighterG, kGObj);
    r.run(kHitByFighter, kFighterG, kGObj);
    const auto asked = r.f.calls_to(kAcceptedKind);
    ASSERT_EQ(asked.size(), 2u);
    for (const testing::StubCall& a : asked) EXPECT_EQ(a.arg(3), kGObj);
    const auto damage = r.f.calls_to(kAddDamage);
    const auto hit = r.f.calls_to(kAddHit);
    ASSERT_EQ(damage.size(), accepted ? 1u : 0u);
    ASSERT_EQ(hit.size(), accepted ? 1u : 0u);
    if (!accepted) {
      // Two calls in total means that each function asked about the item once and gave up before
      // looking for a kind or a player.
      EXPECT_EQ(r.f.calls().size(), 2u);
      continue;
    }
    EXPECT_EQ(damage[0].arg(3), 0x02u);
    EXPECT_EQ(damage[0].arg(4), 1u);
    EXPECT_EQ(damage[0].arg(5), 6u);
    EXPECT_EQ(damage[0].arg(6), 0u);
    EXPECT_EQ(damage[0].arg(7), 0xABu);  // the fighter's attack kind byte
    EXPECT_EQ(damage[0].farg(1), f64(12.3456789f));
    EXPECT_EQ(damage[0].lr, site(kDamageByFighter, 4));
    EXPECT_EQ(hit[0].arg(3), kFighterG);
    EXPECT_EQ(hit[0].arg(4), 0xABu);
    EXPECT_EQ(hit[0].arg(5), kFighter + 0x2074);
    EXPECT_EQ(hit[0].lr, site(kHitByFighter, 3));
  }
}

TEST(ItemStats, DamageHitsAndUseOfAnAttackingItemsOwner) {
  struct Case {
    bool accepted, fighter_owner;
  };
  for (const Case& k : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(::testing::Message() << k.accepted << " " << k.fighter_owner);
    Rig r(k.fighter_owner);
    r.accepted = k.accepted;
    r.f.set_u8(kItem + 0xD93, 0x5C);
    // +0xD93 is the low byte of this word, so 0x5C is both the kind byte in the damage and hit
    // reports and the end of the word that the use report hands on.
    r.f.set_u32(kItem + 0xD90, 0x0102035C);
    plant(r.f, kDamageByItem, {kAcceptedKind, kIsFighter, kIsSub, kPlayerIndex, kAddDamage});
    plant(r.f, kHitByItem, {kAcceptedKind, kIsFighter, kAddHit});
    plant(r.f, kUse, {kIsFighter, kAddUse});
    r.cpu().regs.fpr[1].ps0 = 3.5;
    r.run(kDamageByItem, kGObj, kOtherG);
    r.run(kHitByItem, kGObj, kOtherG);
    r.run(kUse, kGObj);
    // Acceptance is asked of the second item, not of the attacking one, which supplies the owner
    // and the attack kind.
    for (const testing::StubCall& a : r.f.calls_to(kAcceptedKind)) EXPECT_EQ(a.arg(3), kOtherG);
    const bool reports = k.accepted && k.fighter_owner;
    const auto damage = r.f.calls_to(kAddDamage);
    const auto hit = r.f.calls_to(kAddHit);
    ASSERT_EQ(damage.size(), reports ? 1u : 0u);
    ASSERT_EQ(hit.size(), reports ? 1u : 0u);
    // The three questions come from damage, hit and use. For a rejected item the first two return
    // before asking, and the use report, which does not check acceptance, leaves one.
    EXPECT_EQ(r.f.calls_to(kIsFighter).size(), k.accepted ? 3u : 1u);
    ASSERT_EQ(r.use_words.size(), k.fighter_owner ? 1u : 0u);
    if (k.fighter_owner) {
      EXPECT_EQ(r.use_words[0], 0x0102035Cu);
      const auto use = r.f.calls_to(kAddUse);
      EXPECT_EQ(use[0].arg(3), kFighterG);
      // The use report hands over the address of a copy of the kind word on its own stack.
      EXPECT_EQ(use[0].arg(4), use[0].sp + 16);
    }
    if (!reports) continue;
    EXPECT_EQ(damage[0].arg(3), 0x02u);
    EXPECT_EQ(damage[0].arg(4), 1u);
    EXPECT_EQ(damage[0].arg(5), 6u);
    EXPECT_EQ(damage[0].arg(6), 0u);
    EXPECT_EQ(damage[0].arg(7), 0x5Cu);
    EXPECT_EQ(damage[0].farg(1), 3.5);
    EXPECT_EQ(hit[0].arg(3), kFighterG);
    EXPECT_EQ(hit[0].arg(4), 0x5Cu);
    EXPECT_EQ(hit[0].arg(5), kItem + 0xD94);
  }
}

// Creature motion, facing, reversal and scaled effects.

constexpr u32 kFace = 0x80279C48, kClearMotion = 0x8027A13C, kRootStep = 0x8027A160, kMotionVelocity = 0x8027A344;
constexpr u32 kLaunch = 0x80279D38, kAirStep = 0x8027A118, kScaledEffect = 0x8027ADEC, kReverse = 0x8027AE34;
constexpr u32 kMirrored = 0x8027AF50;
constexpr u32 kNearest = 0x8008627C, kGetPos = 0x80086644, kRandi = 0x80380580, kEnemyLaunch = 0x8027B964;
constexpr u32 kAirCollision = 0x8026E4D0, kSync = 0x8005FDDC, kMirror = 0x8000DC6C, kFacingFromVelocity = 0x80272980;
constexpr u32 kDirty = 0x803732E8, kCommon = 0x80AD0000;

struct CreatureRig : Rig {
  CreatureRig() {
    // The scale tests get the full size through this pointer, at +0x60: 0.5 unless a test replaces
    // it.
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_f32(kCommon + 0x60, 0.5f);
    f.set_u32(kRootJoint + 0x14, 0);
    for (const u32 a : {kEnemyLaunch, kAirCollision, kSync, kFacingFromVelocity, kDirty}) f.stub(a);
    f.stub(kMirror, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], bits(-0.75f)); });
    // Two four-word rotation sources with different marks, so a test can tell where a turned joint
    // took its words from: 0x1111 for the reversal, 0x2222 for the mirror.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(0x803B8588 + 4 * i, 0x11110000 + i);
      f.set_u32(0x803B8598 + 4 * i, 0x22220000 + i);
    }
  }
};

TEST(CreatureMotion, TheFacingTowardTheNearestOpponent) {
  struct Case {
    bool found;
    f32 own_x, opponent_x;
    u32 random;
    f32 facing;
  };
  // With an opponent the facing becomes -1 only when the item's x is the greater one, as with 5
  // against 2. Equal values and NaN fail that test and give 1. With no opponent the draw decides:
  // 0 gives -1 and 1 gives 1.
  const Case cases[] = {{true, 5.0f, 2.0f, 0, -1.0f}, {true, 2.0f, 5.0f, 0, 1.0f}, {true, 3.0f, 3.0f, 0, 1.0f},
                        {true, kNaN, 3.0f, 0, 1.0f},  {false, 0.0f, 0.0f, 0, -1.0f}, {false, 0.0f, 0.0f, 1, 1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.found << " " << k.own_x << " " << k.opponent_x << " " << k.random);
    CreatureRig r;
    constexpr u32 kOpponent = 0x80AE0000, kOwner = 0x80AE1000;
    r.f.set_u32(kItem + 0x518, kOwner);
    r.f.set_f32(kItem + 0x4C, k.own_x);
    r.f.stub(kNearest, [k](rt::Cpu& c) { c.regs.gpr[3] = k.found ? kOpponent : 0; });
    r.f.stub(kGetPos, [k](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(k.opponent_x));
      // A y far from the x values, so that a facing taken from the wrong component would show.
      rt::write32(c, c.regs.gpr[4] + 4, bits(99.0f));
    });
    r.f.stub(kRandi, [k](rt::Cpu& c) { c.regs.gpr[3] = k.random; });
    plant(r.f, kFace, {kNearest, kGetPos, kRandi});
    r.run(kFace, kGObj);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x2C), k.facing);
    const auto nearest = r.f.calls_to(kNearest);
    ASSERT_EQ(nearest.size(), 1u);
    EXPECT_EQ(nearest[0].arg(3), kItem + 0x4C);
    EXPECT_EQ(nearest[0].arg(4), kOwner);
    if (k.found) {
      const auto pos = r.f.calls_to(kGetPos);
      ASSERT_EQ(pos.size(), 1u);
      EXPECT_EQ(pos[0].arg(3), kOpponent);
      EXPECT_EQ(pos[0].arg(4), pos[0].sp + 16);
      EXPECT_TRUE(r.f.calls_to(kRandi).empty());
    } else {
      ASSERT_EQ(r.f.calls_to(kRandi).size(), 1u);
      EXPECT_EQ(r.f.calls_to(kRandi)[0].arg(3), 2u);
    }
  }
}

TEST(CreatureMotion, TheRootMotionStep) {
  CreatureRig r;
  for (u32 o = 0xDD8; o < 0xDF0; o += 4) r.f.set_u32(kItem + o, 0x77777777);
  const mem::WriteLog clear = r.run(kClearMotion, kGObj);
  // The log must hold just these six stores, from the highest address down, so the function writes
  // neither its stack nor other fields, and the order is part of the check.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : clear) order.push_back(e.addr - kItem);
  EXPECT_EQ(order, (std::vector<u32>{0xDEC, 0xDE8, 0xDE4, 0xDE0, 0xDDC, 0xDD8}));
  for (u32 o = 0xDD8; o < 0xDF0; o += 4) EXPECT_EQ(rt::read32(r.cpu(), kItem + o), 0u);
  // Two steps: the first is the whole scaled translation, the second the
  // difference; a component below 0.001 counts as 0.
  struct Step {
    f32 t[3];
    f32 step[3];
  };
  // Translations are scaled by 0.5 and the last scaled value is subtracted. For x, 4 gives 2, then
  // 5 gives 2.5 - 2 = 0.5, then 0.0019 gives 0.00095, which counts as 0, so the step is 0 - 2.5.
  // The last z, -0.05 when scaled, is kept because the limit is on the size and not on the sign.
  const Step steps[] = {{{4.0f, -6.0f, 0.0015f}, {2.0f, -3.0f, 0.0f}},
                        {{5.0f, -6.0f, 0.1f}, {0.5f, 0.0f, 0.05f}},
                        {{0.0019f, 2.0f, -0.1f}, {-2.5f, 4.0f, -0.1f}}};
  for (const Step& s : steps) {
    for (u32 i = 0; i < 3; ++i) r.f.set_f32(kRootJoint + 0x38 + 4 * i, s.t[i]);
    r.cpu().regs.gpr[3] = kRootJoint;
    r.cpu().regs.gpr[4] = kItem;
    r.f.call(kRootStep);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(single_at(r.cpu(), kItem + 0xDD8 + 4 * i), s.step[i]) << i;
      // The translation is taken out of the joint once it has been turned into a step.
      EXPECT_EQ(rt::read32(r.cpu(), kRootJoint + 0x38 + 4 * i), 0u) << i;
    }
  }
  EXPECT_EQ(r.f.calls_to(kDirty).size(), 3u);
  EXPECT_EQ(r.f.calls_to(kDirty).at(0).arg(3), kRootJoint);
  // No joint: nothing at all.
  CreatureRig n;
  n.cpu().regs.gpr[3] = 0;
  n.cpu().regs.gpr[4] = kItem;
  const mem::WriteLog log = n.f.call(kRootStep);
  for (const std::string& t : testing::store_texts(log)) EXPECT_GE(t, "81000000") << t;
  EXPECT_TRUE(n.f.calls().empty());
}

TEST(CreatureMotion, TheVelocityFromTheStep) {
  for (const f32 facing : {1.0f, -1.0f}) {
    CreatureRig r;
    r.f.set_f32(kItem + 0x2C, facing);
    // The first component must not matter, hence the large 100. The third, multiplied by the
    // facing, becomes the x velocity, and the second goes over unchanged as y.
    r.f.set_f32(kItem + 0xDD8, 100.0f);
    r.f.set_f32(kItem + 0xDDC, -0.25f);
    r.f.set_f32(kItem + 0xDE0, 3.5f);
    r.run(kMotionVelocity, kGObj);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x40), 3.5f * facing);
    EXPECT_EQ(single_at(r.cpu(), kItem + 0x44), -0.25f);
  }
}

TEST(CreatureMotion, TheLaunchAndTheAirStep) {
  CreatureRig r;
  plant(r.f, kLaunch, {kEnemyLaunch});
  plant(r.f, kAirStep, {kAirCollision});
  // r4 is filled with 0x99 to show that the launch passes a 0 of its own and not what its caller
  // left there.
  r.run(kLaunch, kGObj, 0x99);
  ASSERT_EQ(r.f.calls_to(kEnemyLaunch).size(), 1u);
  EXPECT_EQ(r.f.calls_to(kEnemyLaunch)[0].arg(3), kGObj);
  EXPECT_EQ(r.f.calls_to(kEnemyLaunch)[0].arg(4), 0u);
  // The collision answer is nonzero so that the 0 returned by the air step is seen to be its own.
  r.f.stub(kAirCollision, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F; });
  r.run(kAirStep, kGObj, 0x99);
  EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
  const auto air = r.f.calls_to(kAirCollision);
  ASSERT_GE(air.size(), 1u);
  EXPECT_EQ(air[0].arg(3), kGObj);
  EXPECT_EQ(air[0].arg(4), 0x99u);  // the landing callback, passed on
  EXPECT_EQ(air[0].lr, site(kAirStep, 0));
}

TEST(CreatureMotion, TheEffectScaledToTheCreature) {
  struct Case {
    f32 full;
    f64 divisor;
  };
  // The scale is the full size times the rounded reciprocal of the divisor, which a plain division
  // need not match to the last bit: 1.5 times 1/3. A divisor of 0 gives infinity for 0.5 and NaN
  // for a full size of 0.
  for (const Case& k : {Case{0.5f, 4.0}, Case{1.5f, 3.0}, Case{0.5f, 0.0}, Case{0.0f, 0.0}}) {
    SCOPED_TRACE(::testing::Message() << k.full << " " << k.divisor);
    CreatureRig r;
    r.f.set_f32(kCommon + 0x60, k.full);
    std::vector<u32> scale_seen;
    // The scale is passed by address from the caller's stack, so it is read during the call.
    r.f.stub(kSync, [&scale_seen](rt::Cpu& c) { scale_seen.push_back(rt::read32(c, c.regs.gpr[6])); });
    plant(r.f, kScaledEffect, {kSync});
    r.cpu().regs.fpr[1].ps0 = k.divisor;
    // CR bit 6 tells a variadic PowerPC callee that float registers hold arguments. It starts set
    // here, and the function must clear it before the call.
    r.cpu().regs.cr = 0x02000000;
    r.cpu().regs.gpr[5] = 0xABC;
    r.run(kScaledEffect, 1234, kGObj);
    ASSERT_EQ(scale_seen.size(), 1u);
    // 0 x infinity is the guest's default NaN.
    EXPECT_EQ(scale_seen[0], k.full == 0.0f ? 0x7FC00000u : bits(k.full * (1.0f / f32(k.divisor))));
    const auto sync = r.f.calls_to(kSync);
    EXPECT_EQ(sync[0].arg(3), 1234u);
    EXPECT_EQ(sync[0].arg(4), kGObj);
    EXPECT_EQ(sync[0].arg(5), 0xABCu);
    EXPECT_EQ(sync[0].arg(6), sync[0].sp + 28);
    EXPECT_FALSE(sync[0].float_args());
  }
}

TEST(CreatureMotion, TheReversalAndTheMirror) {
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    CreatureRig r;
    r.f.set_f32(kItem + 0x2C, facing);
    r.f.set_f32(kItem + 0x40, 4.0f);
    r.f.set_f32(kItem + 0xC70, 0.5f);
    r.f.set_f32(kItem + 0xD44, 3.0f);
    r.f.set_f32(kItem + 0xD48, 90.0f);
    r.run(kReverse, kGObj);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(c.regs.gpr[3], 0u);
    // 4 times the 0.5 at +0xC70 with the sign turned, whichever way the item faced.
    EXPECT_EQ(single_at(c, kItem + 0x40), -2.0f);
    EXPECT_EQ(single_at(c, kItem + 0x2C), -facing);
    // The value at +0xD48 replaces the 3 at +0xD44.
    EXPECT_EQ(single_at(c, kItem + 0xD44), 90.0f);
    EXPECT_EQ(rt::read32(c, kRootJoint + 0x1C), 0x11110000u);
    // y is the one component not taken from the table: a quarter turn times the facing after the
    // reversal, so an item that faced 1 gets -pi/2.
    EXPECT_EQ(rt::read32(c, kRootJoint + 0x20), bits(f32(1.5707963267948966 * -facing)));
    EXPECT_EQ(rt::read32(c, kRootJoint + 0x24), 0x11110002u);
    EXPECT_EQ(rt::read32(c, kRootJoint + 0x28), 0x11110003u);
    EXPECT_EQ(r.f.calls_to(kDirty).size(), 1u);

    CreatureRig m;
    m.f.set_f32(kItem + 0x2C, facing);
    plant(m.f, kMirrored, {kMirror, kFacingFromVelocity});
    m.run(kMirrored, kGObj);
    EXPECT_EQ(m.cpu().regs.gpr[3], 0u);
    const auto mirror = m.f.calls_to(kMirror);
    ASSERT_EQ(mirror.size(), 1u);
    EXPECT_EQ(mirror[0].arg(3), kItem + 0x40);
    EXPECT_EQ(mirror[0].arg(4), kItem + 0xC58);
    EXPECT_EQ(m.f.calls_to(kFacingFromVelocity).at(0).arg(3), kGObj);
    EXPECT_EQ(rt::read32(m.cpu(), kRootJoint + 0x1C), 0x22220000u);
    // The stub of kFacingFromVelocity leaves the facing as it was set, so the quarter turn here
    // has the sign of the original facing, unlike in the reversal.
    EXPECT_EQ(rt::read32(m.cpu(), kRootJoint + 0x20), bits(f32(1.5707963267948966 * facing)));
    EXPECT_EQ(rt::read32(m.cpu(), kRootJoint + 0x28), 0x22220003u);
  }
}

// Creature choice and release parameters.

constexpr u32 kWeightSum = 0x8027A364, kDrawAll = 0x8027A4D4, kDrawList = 0x8027A780, kDrawMode = 0x8027A9B8;
constexpr u32 kReleaseParams = 0x8027AAA0, kModeList = 0x801BEC54, kSpecialA = 0x80165084, kSpecialB = 0x80164ABC;
constexpr u32 kMarkA = 0x80172C04, kMarkB = 0x80172BC4, kHistory = 0x804A0E24;
constexpr u32 kBallData = 0x80AE2000, kAttrs = 0x80AE3000, kList = 0x80AE4000;

struct ChoiceRig : Rig {
  // Answers in draw order. A test must queue at least as many as the code draws, since front() on
  // an empty deque is undefined.
  std::deque<u32> randoms;
  std::vector<u32> randi_args;
  ChoiceRig() {
    f.set_u32(kItem + 0xC4, kBallData);
    f.set_u32(kBallData + 0x04, kAttrs);
    // Kinds 161 to 190 have their weights in a row from +0x3C, so a kind is its index plus 161.
    // The thirty weights add up to 465.
    for (u32 k = 161; k <= 190; ++k) f.set_u32(kAttrs + 0x3C + 4 * (k - 161), k - 160);  // w(k) = k - 160
    f.stub(kRandi, [this](rt::Cpu& c) {
      randi_args.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = randoms.front();
      randoms.pop_front();
    });
    f.stub(kSpecialA, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kSpecialB, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kMarkA);
    f.stub(kMarkB);
  }
  // h0 is the latest kind and h1 the one before. h2 is a flag: a special sets it to 1, and while
  // it is set the specials are passed over.
  void history(u32 h0, u32 h1, u32 h2) {
    f.set_u32(kHistory, h0);
    f.set_u32(kHistory + 4, h1);
    f.set_u32(kHistory + 8, h2);
  }
  u32 h(u32 n) { return rt::read32(cpu(), kHistory + 4 * n); }
  // These functions take the item's data in r3 rather than its GObj.
  u32 call_item(u32 fn, u32 r4 = 0) {
    cpu().regs.gpr[3] = kItem;
    cpu().regs.gpr[4] = r4;
    f.call(fn);
    return cpu().regs.gpr[3];
  }
};

TEST(CreatureChoice, TheWeightSumLeavesOutTheHistory) {
  ChoiceRig r;
  r.history(161, 190, 0);
  // 1 + (1 + ... + 30) - 1 - 30
  EXPECT_EQ(r.call_item(kWeightSum), 1u + 465u - 1u - 30u);
  // 0 names no kind in the table, so nothing is subtracted.
  r.history(0, 0, 0);
  EXPECT_EQ(r.call_item(kWeightSum), 466u);
  r.f.set_u32(kAttrs + 0x3C, 0xFFFFFFFF);  // a negative weight is added as it is
  EXPECT_EQ(r.call_item(kWeightSum), 466u - 2u);
}

TEST(CreatureChoice, TheAllKindsDrawWithItsSpecials) {
  struct Case {
    const char* what;
    std::deque<u32> randoms;
    u32 h2;
    u32 index, h0, h1, h2_after;
    std::vector<u32> randi;
    std::vector<u32> randi_sites;      // return offsets: the specials' 4 and 16, the weighted draw's 28
    u32 special_a = 1, special_b = 1;  // the two specials' answers
  };
  // Unless h2 is set, a roll of 0 out of 251 asks the special, and a nonzero answer takes it:
  // index 23 or 22, with h0 and h1 unchanged. Otherwise the draw is over 466 - 10 - 11 = 445, and
  // the first kind whose running sum is at least u wins: 1 + ... + 9 = 45, so u = 45 gives index
  // 8, while u = 46 passes over 170 and 171 to 172. If no sum reaches u, the index is 0 and the
  // history stays.
  const Case cases[] = {
      {"first special", {0}, 0, 23, 170, 171, 1, {251}, {4}},
      {"first special, the sign bit", {0}, 0, 23, 170, 171, 1, {251}, {4}, 0x80000000},
      {"first special refused", {0, 0}, 0, 22, 170, 171, 1, {251, 251}, {4, 16}, 0},
      {"second special, 2", {5, 0}, 0, 22, 170, 171, 1, {251, 251}, {4, 16}, 1, 2},
      {"both specials refused", {0, 0, 3}, 0, 1, 162, 170, 0, {251, 251, 466 - 10 - 11}, {4, 16, 28}, 0, 0},
      {"second special", {5, 0}, 0, 22, 170, 171, 1, {251, 251}, {4, 16}},
      {"specials taken: weighted u 0", {0, 0, 0}, 1, 0, 161, 170, 1, {251, 251, 466 - 10 - 11}, {4, 16, 28}},
      {"weighted u 3 after 161", {7, 9, 3}, 0, 1, 162, 170, 0, {251, 251, 466 - 10 - 11}, {4, 16, 28}},
      {"weighted reaches the sum exactly", {7, 9, 45}, 0, 8, 169, 170, 0, {251, 251, 466 - 10 - 11}, {4, 16, 28}},
      {"weighted past the history", {7, 9, 46}, 0, 11, 172, 170, 0, {251, 251, 466 - 10 - 11}, {4, 16, 28}},
      {"nothing reached", {7, 9, 100000}, 0, 0, 170, 171, 0, {251, 251, 466 - 10 - 11}, {4, 16, 28}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ChoiceRig r;
    // The calls in step order: both specials, then the weighted draw.
    plant(r.f, kDrawAll, {kRandi, kSpecialA, kMarkA, kRandi, kSpecialB, kMarkB, kRandi});
    r.randoms = k.randoms;
    r.f.stub(kSpecialA, [a = k.special_a](rt::Cpu& c) { c.regs.gpr[3] = a; });
    r.f.stub(kSpecialB, [b = k.special_b](rt::Cpu& c) { c.regs.gpr[3] = b; });
    r.history(170, 171, k.h2);
    EXPECT_EQ(r.call_item(kDrawAll), k.index);
    EXPECT_EQ(r.randi_args, k.randi);
    // Planted calls are four bytes apart, so the return offsets 4, 16 and 28 belong to the first,
    // fourth and seventh entries of the list above.
    EXPECT_EQ(testing::return_offsets(r.f, kDrawAll, kRandi), k.randi_sites);
    // A weighted draw moves the old latest kind, 170, to h1 and drops 171.
    EXPECT_EQ(r.h(0), k.h0);
    EXPECT_EQ(r.h(1), k.h1);
    EXPECT_EQ(r.h(2), k.h2_after);
    EXPECT_EQ(r.f.calls_to(kMarkA).size(), k.index == 23 ? 1u : 0u);
    EXPECT_EQ(r.f.calls_to(kMarkB).size(), k.index == 22 ? 1u : 0u);
  }
}

TEST(CreatureChoice, TheListDraw) {
  struct Case {
    std::vector<u32> list;
    u32 u;
    u32 index;
    u32 total;
  };
  // 191 ends a list, and kinds in the history add no weight. For {165, 170, 175} the total is 5 +
  // 15 = 20; u = 5 is not below 5 but is below 20, so 175 is drawn. Here u must be below the
  // running sum, while the draw over all kinds also accepts equality.
  const Case cases[] = {
      {{165, 170, 175, 191}, 0, 165 - 161, 5 + 15},      // 170 is in the history
      {{165, 170, 175, 191}, 5, 175 - 161, 5 + 15},      // u < sum picks
      {{165, 175, 191}, 20, 9, 20},                      // nothing picked: 170
      {{191}, 0, 9, 0},
      {{170, 171, 191}, 0, 9, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.list.size() << " " << k.u);
    ChoiceRig r;
    r.randoms = {k.u};
    r.history(170, 171, 0);
    for (u32 i = 0; i < k.list.size(); ++i) r.f.set_u32(kList + 4 * i, k.list[i]);
    EXPECT_EQ(r.call_item(kDrawList, kList), k.index);
    // The draw is made even when the total is 0, so a random number is used up for an empty list
    // too.
    EXPECT_EQ(r.randi_args, std::vector<u32>{k.total});
    // The fallback to 170 is entered in the history like a drawn kind, whereas the draw over all
    // kinds leaves the history alone when nothing is reached.
    EXPECT_EQ(r.h(0), k.index + 161);
    EXPECT_EQ(r.h(1), 170u);
  }
  // At most 30 entries are looked at.
  ChoiceRig r;
  r.randoms = {0};
  r.history(0, 0, 0);
  // Forty entries of weight 1 and no 191 among them: a total of 30 shows where the scan stops.
  for (u32 i = 0; i < 40; ++i) r.f.set_u32(kList + 4 * i, 161);
  r.call_item(kDrawList, kList);
  EXPECT_EQ(r.randi_args, std::vector<u32>{30});
}

TEST(CreatureChoice, TheModesListDraw) {
  {
    ChoiceRig r;
    r.f.stub(kModeList, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    r.history(165, 166, 0);
    // Without a list the answer is the plain number 170, not an index as from the list draw, and
    // no random number is used.
    EXPECT_EQ(r.call_item(kDrawMode), 170u);
    EXPECT_TRUE(r.randi_args.empty());
    EXPECT_EQ(r.h(0), 165u);
  }
  ChoiceRig r;
  r.f.stub(kModeList, [](rt::Cpu& c) { c.regs.gpr[3] = kList; });
  plant(r.f, kDrawMode, {kModeList, kRandi, kSpecialA, kMarkA, kRandi, kSpecialB, kMarkB, kDrawList});
  r.f.set_u32(kList, 180);
  r.f.set_u32(kList + 4, 191);
  // 3 and 4 make both special rolls miss. 180 has weight 20 and is alone in the list, so the last
  // 0 picks it: 180 - 161 = 19.
  r.randoms = {3, 4, 0};
  r.history(165, 166, 0);
  EXPECT_EQ(r.call_item(kDrawMode), 19u);
  EXPECT_EQ(r.randi_args, (std::vector<u32>{251, 251, 20}));
  // The two specials from their own sites; the list draw's own from its body.
  const auto draws = r.f.calls_to(kRandi);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].lr, kDrawMode + 8);
  EXPECT_EQ(draws[1].lr, kDrawMode + 20);
}

TEST(CreatureChoice, TheReleaseParameters) {
  // Kind 177 gets 0 for the first two parameters instead of 0.25 and 0.75; the other results are
  // the same for both kinds.
  for (const u32 kind : {177u, 165u}) {
    SCOPED_TRACE(kind);
    ChoiceRig r;
    constexpr u32 kCreature = 0x80AE5000, kCreatureCommon = 0x80AE6000;
    // The parameters come from the item behind r3, through its +0xC4, while the results go to the
    // data in r4. The two are different objects here, so a mix-up would show.
    r.f.set_u32(kCreature + 0xCC, kCreatureCommon);
    r.f.set_f32(kCreatureCommon + 0x60, 2.0f);
    r.f.set_f32(kCreature + 0xE20, 0.5f);
    const f32 p[] = {0.25f, 0.75f, 30.0f, 6.0f};
    for (u32 i = 0; i < 4; ++i) r.f.set_f32(kAttrs + 0x0C + 4 * i, p[i]);
    for (u32 i = 0; i < 6; ++i) r.f.set_f32(kAttrs + 0x1C + 4 * i, 1.0f + 0.125f * f32(i));
    r.f.set_f32(kAttrs + 0x34, 3.0f);
    // This count limits the copy: four of the six scale targets are written, and the last two keep
    // their 0xEE fill.
    r.f.set_u32(kAttrs + 0x38, 4);
    for (u32 i = 0; i < 6; ++i) r.f.set_u32(kCreature + 0xE00 + 4 * i, 0xEEEEEEEE);
    for (const u32 o : {0xE24u, 0xE2Cu, 0xE30u}) r.f.set_u32(kCreature + o, 0x12345678);
    r.cpu().regs.gpr[3] = kGObj;
    r.cpu().regs.gpr[4] = kCreature;
    r.cpu().regs.gpr[5] = kind;
    r.f.call(kReleaseParams);
    rt::Cpu& c = r.cpu();
    EXPECT_EQ(single_at(c, kCreature + 0xDF0), kind == 177 ? 0.0f : 0.25f);
    EXPECT_EQ(single_at(c, kCreature + 0xDF4), kind == 177 ? 0.0f : 0.75f);
    EXPECT_EQ(single_at(c, kCreature + 0xDF8), 30.0f);
    EXPECT_EQ(single_at(c, kCreature + 0xDFC), 6.0f);
    // The growth per frame: from the start scale 0.5 to the full size 2.0 in 6 frames is 0.25.
    EXPECT_EQ(rt::read32(c, kCreature + 0xE1C), bits((2.0f - 0.5f) / 6.0f));
    EXPECT_EQ(single_at(c, kCreature + 0xE18), 3.0f);
    EXPECT_EQ(rt::read32(c, kCreature + 0xE28), 4u);
    for (const u32 o : {0xE24u, 0xE2Cu, 0xE30u}) EXPECT_EQ(rt::read32(c, kCreature + o), 0u);
    for (u32 i = 0; i < 6; ++i)
      EXPECT_EQ(rt::read32(c, kCreature + 0xE00 + 4 * i), i < 4 ? bits((1.0f + 0.125f * f32(i)) * 2.0f) : 0xEEEEEEEEu);
    EXPECT_TRUE(r.f.calls().empty());
  }
}

// Creature appearing.

constexpr u32 kSetUp = 0x80279CDC, kStartScale = 0x80279D5C, kWobble = 0x80279E24, kAppear = 0x80279FF8;
constexpr u32 kFall = 0x8027A09C, kMarkOwnedFn = 0x8026B3A8, kUnhittable = 0x802756D0, kFlagFn = 0x8026BDB4;
constexpr u32 kPull = 0x80272860, kAddScale = 0x80272DE4, kSetScale = 0x80272F7C;

struct AppearRig : CreatureRig {
  AppearRig() {
    for (const u32 a : {kMarkOwnedFn, kUnhittable, kFlagFn, kPull}) f.stub(a);
    // Changes the three scale floats of the joint itself, so a later read of the scale sees the
    // sum.
    f.stub(kAddScale, [](rt::Cpu& c) {
      for (u32 o = 0x2C; o < 0x38; o += 4)
        rt::write32(c, c.regs.gpr[3] + o, bits(single_at(c, c.regs.gpr[3] + o) + f32(c.regs.fpr[1].ps0)));
    });
    f.stub(kSetScale, [](rt::Cpu& c) {
      for (u32 o = 0x2C; o < 0x38; o += 4) rt::write32(c, c.regs.gpr[3] + o, bits(f32(c.regs.fpr[1].ps0)));
    });
    // Low and high targets alternate, so the wobble passes the even ones downwards and the odd
    // ones upwards. +0xE18 holds the frames per target and +0xE28 the number of targets to pass.
    const f32 targets[] = {1.0f, 1.2f, 0.9f, 1.1f, 0.95f, 1.05f};
    for (u32 i = 0; i < 6; ++i) f.set_f32(kItem + 0xE00 + 4 * i, targets[i]);
    f.set_f32(kItem + 0xE18, 4.0f);
    f.set_u32(kItem + 0xE28, 3);
  }
  void scale(f32 x) {
    for (u32 o = 0x2C; o < 0x38; o += 4) f.set_f32(kRootJoint + o, x);
  }
};

TEST(CreatureAppear, TheSetUpStartsSmall) {
  AppearRig r;
  // Stubbed so that it appears in the call list. kStartScale is planted but runs itself, and shows
  // up there only through its call of kDirty.
  r.f.stub(kClearMotion);
  plant(r.f, kSetUp, {kClearMotion, kStartScale, kMarkOwnedFn, kUnhittable, kFlagFn});
  r.f.set_u32(kItem + 0xE30, 7);
  // Not a single-precision value: the joint's scale and +0xE20 must both hold it rounded to 0.2f.
  r.cpu().regs.fpr[1].ps0 = 0.2000000001;
  r.run(kSetUp, kGObj);
  std::vector<u32> got;
  for (const testing::StubCall& c : r.f.calls()) got.push_back(c.target);
  EXPECT_EQ(got, (std::vector<u32>{kClearMotion, kDirty, kMarkOwnedFn, kUnhittable, kFlagFn}));
  for (const testing::StubCall& c : r.f.calls()) {
    // kDirty takes the joint, so it is left out of the GObj check.
    if (c.target != kDirty) {
      EXPECT_EQ(c.arg(3), kGObj);
    }
  }
  for (u32 o = 0x2C; o < 0x38; o += 4) EXPECT_EQ(single_at(r.cpu(), kRootJoint + o), 0.2f);
  EXPECT_EQ(single_at(r.cpu(), kItem + 0xE20), 0.2f);
  // +0xE30 is the stage: 0 growing, 1 wobbling, 2 done. The set-up must put it back to 0 even from
  // another value.
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xE30), 0u);
}

TEST(CreatureAppear, GrowingUntilFull) {
  struct Case {
    f32 sx, step;
    bool grows;
  };
  // The creature grows while scale plus step is below the full size 0.5: 0.39 + 0.1 is, 0.4 + 0.1
  // is not. NaN fails the comparison and so does 0.6 - 0.05, so both snap to 0.5 and go on to the
  // wobble.
  for (const Case& k : {Case{0.1f, 0.1f, true}, Case{0.39f, 0.1f, true}, Case{0.4f, 0.1f, false},
                        Case{0.45f, 0.1f, false}, Case{kNaN, 0.1f, false}, Case{0.6f, -0.05f, false}}) {
    SCOPED_TRACE(::testing::Message() << k.sx << " " << k.step);
    AppearRig r;
    r.scale(k.sx);
    r.f.set_f32(kItem + 0xE1C, k.step);
    r.f.set_u32(kItem + 0xE30, 0);
    r.run(kAppear, kGObj);
    const auto add = r.f.calls_to(kAddScale);
    const auto set = r.f.calls_to(kSetScale);
    ASSERT_EQ(add.size(), k.grows ? 1u : 0u);
    ASSERT_EQ(set.size(), k.grows ? 0u : 1u);
    if (k.grows) {
      EXPECT_EQ(add[0].arg(3), kRootJoint);
      EXPECT_EQ(add[0].farg(1), f64(k.step));
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xE30), 0u);
    } else {
      EXPECT_EQ(set[0].arg(3), kRootJoint);
      EXPECT_EQ(set[0].farg(1), 0.5);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xE30), 1u);
    }
  }
}

TEST(CreatureAppear, OneFrameOfTheWobble) {
  struct Case {
    const char* what;
    f32 sx, timer;
    u32 index;
    bool step, done;
  };
  // A step needs the timer at or below 0 and the target passed: the scale at or below an even
  // target, or at or above an odd one. So 0.9 passes target 0, which is 1.0, but 1.1 does not pass
  // target 1, which is 1.2.
  const Case cases[] = {
      {"timer running", 1.3f, 0.5f, 1, false, false},
      {"expired, target 0 not passed", 1.2f, 0.0f, 0, false, false},
      {"expired, target 0 passed from above", 0.9f, 0.0f, 0, true, false},
      {"expired, equal counts as passed", 1.0f, -1.0f, 0, true, false},
      {"expired, odd target passed from below", 1.3f, 0.0f, 1, true, false},
      {"expired, odd target not passed", 1.1f, 0.0f, 1, false, false},
      {"last step ends the wobble", 0.8f, 0.0f, 2, true, true},
      {"NaN scale: no step", kNaN, 0.0f, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AppearRig r;
    r.scale(k.sx);
    r.f.set_f32(kItem + 0xE24, k.timer);
    r.f.set_u32(kItem + 0xE2C, k.index);
    r.f.set_f32(kItem + 0xE20, 0.015f);
    r.f.set_u32(kItem + 0xE30, 1);
    r.run(kAppear, kGObj);
    rt::Cpu& c = r.cpu();
    const f32 targets[] = {1.0f, 1.2f, 0.9f, 1.1f};
    const auto set = r.f.calls_to(kSetScale);
    ASSERT_EQ(set.size(), k.step ? 1u : 0u);
    const u32 index = k.index + (k.step ? 1 : 0);
    EXPECT_EQ(rt::read32(c, kItem + 0xE2C), index);
    f32 amount = 0.015f;
    if (k.step) {
      EXPECT_EQ(set[0].farg(1), f64(targets[k.index]));
      // For scale 0.9 and index 0 the next target is 1.2, so the amount is (1.2 - 0.9) / 4 =
      // 0.075. The last step reads targets[3] as well, one past the three to be passed, so the
      // table needs a fourth value.
      amount = (targets[index] - k.sx) / 4.0f;  // measured from the scale before the snap
    }
    EXPECT_EQ(rt::read32(c, kItem + 0xE20), bits(amount));
    EXPECT_EQ(rt::read32(c, kItem + 0xE30), k.done ? 2u : 1u);
    const bool expired = k.timer <= 0.0f;
    const auto add = r.f.calls_to(kAddScale);
    ASSERT_EQ(add.size(), k.done ? 0u : 1u);
    if (k.done) {
      // The step that ends the wobble reloads the timer but skips the countdown and the added
      // scale.
      EXPECT_EQ(single_at(c, kItem + 0xE24), 4.0f);
      continue;
    }
    // An expired timer is reloaded even when the target was not passed, so it reads 4 - 1 = 3,
    // while a running 0.5 becomes -0.5.
    EXPECT_EQ(single_at(c, kItem + 0xE24), (expired ? 4.0f : k.timer) - 1.0f);
    EXPECT_EQ(add[0].farg(1), f64(amount));
    EXPECT_EQ(add[0].arg(3), kRootJoint);
  }
}

// Without a root joint the start scale stops at its scale write's joint
// check (the first of two sites: the vector is on the stack), and a wobble
// frame at its first read of the scale, before the wobble step's own read.
TEST(CreatureAppear, ANullRootJointStopsAtTheFirstAssertion) {
  constexpr u32 kAssert = 0x80388220;
  struct Case {
    u32 fn, line;
  };
  // The number is part of the assertion text and tells which of the two checks stopped the call.
  for (const Case& k : {Case{kStartScale, 760}, Case{kWobble, 875}}) {
    SCOPED_TRACE(k.line);
    AppearRig r;
    r.f.stub(kAssert, assertion);
    plant(r.f, kStartScale, {kAssert, kAssert, kDirty});
    plant(r.f, kWobble, {kAssert, kAssert, kSetScale, kAddScale});
    r.f.set_u32(kGObj + 0x28, 0);
    // With the timer expired the wobble step would be due as well, so the return address must show
    // that the frame's earlier read is the one that stops.
    r.f.set_f32(kItem + 0xE24, 0.0f);
    r.f.set_u32(kItem + 0xE30, 1);
    r.cpu().regs.fpr[1].ps0 = 0.25;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { r.run(k.fn, kGObj); }),
              fmt::format("assert 0x804d51d0 {} 0x804d51d8", k.line));
    const std::vector<testing::StubCall> stops = r.f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].lr, site(k.fn, 0));
    EXPECT_TRUE(r.f.calls_to(kSetScale).empty());
    EXPECT_TRUE(r.f.calls_to(kAddScale).empty());
  }
}

TEST(CreatureAppear, NothingOnceDone) {
  AppearRig r;
  // In stage 2 the frame function makes no call, neither to add to the scale nor to set it.
  r.f.set_u32(kItem + 0xE30, 2);
  r.run(kAppear, kGObj);
  EXPECT_TRUE(r.f.calls().empty());
}

TEST(CreatureAppear, TheFallingCountdown) {
  struct Case {
    f32 countdown, after;
    u32 result;
  };
  // The countdown is tested before it is lowered: 0 and -2 end the fall and stay as they are,
  // while 0.5 goes to -0.5 and ends it only on the next call. NaN is not at or below 0, so the
  // fall goes on.
  for (const Case& k : {Case{0.0f, 0.0f, 1}, Case{-2.0f, -2.0f, 1}, Case{2.0f, 1.0f, 0}, Case{0.5f, -0.5f, 0},
                        Case{kNaN, kNaN, 0}}) {
    SCOPED_TRACE(k.countdown);
    AppearRig r;
    plant(r.f, kFall, {kPull, kSetScale});
    r.f.set_f32(kItem + 0xDF0, 0.125f);
    r.f.set_f32(kItem + 0xDF4, 3.0f);
    r.f.set_f32(kItem + 0xDF8, k.countdown);
    r.run(kFall, kGObj);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDF8), bits(k.after));
    const auto pull = r.f.calls_to(kPull);
    // The pull is applied on the ending frame too.
    ASSERT_EQ(pull.size(), 1u);
    EXPECT_EQ(pull[0].arg(3), kGObj);
    EXPECT_EQ(pull[0].farg(1), 0.125);
    EXPECT_EQ(pull[0].farg(2), 3.0);
    const auto set = r.f.calls_to(kSetScale);
    // The result doubles as the expected number of kSetScale calls, since the frame that ends the
    // fall also sets the full scale.
    ASSERT_EQ(set.size(), k.result);
    if (k.result) {
      EXPECT_EQ(set[0].arg(3), kRootJoint);
      EXPECT_EQ(set[0].farg(1), 0.5);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core35::creature_release
