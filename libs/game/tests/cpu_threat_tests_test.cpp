// The CPU threat scan and its three tests: the order of the lists and the
// tests, the 2-bit code with the byte's other bits kept, the capsule filter,
// the extended capsule ends, the look-ahead by level with its random draw,
// the three capsule loops of the item test, and the reach window of the
// special-action test.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/tests/cpu_attack_decision_fixture.h"

namespace korv::game::cpu_threat_tests {
namespace {

using namespace cpu_attack_test;  // NOLINT: the fixture's names
namespace f = fighter;
namespace c = fighter_cpu;

// kProcessLists holds a pointer to the table at kHeads, where +0x20 starts the fighter list and
// +0x24 the item list. kSphereFactor times the body height gives the radius passed to the threat
// tests.
constexpr u32 kProcessLists = 0x804D782C;
constexpr u32 kHeads = 0x80680000;
constexpr u32 kSphereFactor = 0x804D8A4C;

// GObj i of a list and its user-data record.
constexpr u32 gobj(u32 i) { return 0x80681000 + 0x100 * i; }
// The 0x4000 spacing keeps records apart, and the index is shared with gobj(i): link() relies on
// this to get from a GObj address to its record.
constexpr u32 record(u32 i) { return 0x80690000 + 0x4000 * i; }

// Runs the scan with its six callees answered by hand. By default each answers 0, so a test names
// just the answers that matter to it. The flags byte and the two threat pointers start with stale
// nonzero values, which makes a missing clear visible.
class ThreatScan : public CpuAttackFixture {
 public:
  ThreatScan() {
    plant(fn::ftCo_800BB9B4, {fn::ftCo_800A1C44, fn::ftCo_IsAlly, fn::ftCo_800BB104, fn::ftCo_800BB768,
                              fn::it_8026C1B4, fn::ftCo_800BB220});
    fx.set_u32(kProcessLists, kHeads);
    fx.set_f32(kSphereFactor, 0.3f);
    fx.set_f32(kFp + c::body_height, 7.0f);
    fx.set_f32(kFp + f::cur_pos, 1.5f);
    // At 2^24 neighbouring floats are 2 apart, so an additional rounding step while the sphere
    // centre is raised could show up in the result.
    fx.set_f32(kFp + f::cur_pos + 4, 16777216.0f);
    fx.set_f32(kFp + f::cur_pos + 8, -4.0f);
    for (const u32 callee : {fn::ftCo_800A1C44, fn::ftCo_IsAlly, fn::ftCo_800BB104, fn::ftCo_800BB768,
                             fn::it_8026C1B4, fn::ftCo_800BB220})
      answer(callee, 0);
    fx.set_u8(kFp + c::flags_f8, 0xFF);
    fx.set_u32(kFp + c::threat_fighter, 0x11111111);
    fx.set_u32(kFp + c::threat_item, 0x22222222);
  }
  // The two lists of GObjs in the order given; gobj(i) carries record(i),
  // the CPU player's own GObj its record.
  void fighters(std::vector<u32> entries) { link(kHeads + 0x20, entries); }
  void items(std::vector<u32> entries) { link(kHeads + 0x24, entries); }
  // Writes each GObj into the link before it and ends with a zero link. With no entries the head
  // itself becomes zero, which is an empty list.
  void link(u32 head, const std::vector<u32>& entries) {
    u32 at = head;
    for (const u32 g : entries) {
      fx.set_u32(at, g);
      // Turns the address back into its index: gobj(2) = 0x80681200 gives 0x200 / 0x100 = 2 and so
      // record(2). Entries must therefore be kOwnGObj or a gobj(i); another address would get a
      // meaningless record.
      fx.set_u32(g + 0x2C, g == kOwnGObj ? kFp : record((g - gobj(0)) / 0x100));
      at = g + 0x8;
    }
    fx.set_u32(at, 0);
  }
  // Answers of a test by the record it is asked about.
  void answer_by_record(u32 callee, std::map<u32, u32> by_record) {
    // The constructor gave this callee a fixed answer of 0, which has to go before the lookup can
    // decide. The record asked about is in r4, and a record not listed gets 0.
    answers.erase(callee);
    stand_in(callee, [by_record](rt::Cpu& cpu) {
      const auto a = by_record.find(cpu.regs.gpr[4]);
      cpu.regs.gpr[3] = a == by_record.end() ? 0 : a->second;
    });
  }
  // Counterpart of answer_by_record for a callee that takes the GObj in r3.
  void answer_by_gobj(u32 callee, std::map<u32, u32> by_gobj) {
    answers.erase(callee);
    stand_in(callee, [by_gobj](rt::Cpu& cpu) {
      const auto a = by_gobj.find(cpu.regs.gpr[3]);
      cpu.regs.gpr[3] = a == by_gobj.end() ? 0 : a->second;
    });
  }
  // Keeps the stores that fall inside the CPU player's record, in order and with repeats, and so
  // leaves out the stack frame. Tests use it to check both the order and the number of writes.
  std::vector<u32> fighter_stores() const {
    std::vector<u32> out;
    for (const u32 a : store_addresses())
      if (a >= kFp && a < kFp + 0x2400) out.push_back(a);
    return out;
  }
};

// Both lists are filled, so a walk would show up as further callees. The scan ends on a nonzero
// answer or on kind 31, yet the clearing comes first: 0xFF loses the two code bits 0x60 and
// becomes 0x9F, then both pointers are zeroed, each field stored once.
TEST_F(ThreatScan, EarlyEndsClearTheFieldsAndWalkNoList) {
  fighters({gobj(1)});
  items({gobj(2)});
  struct Case {
    const char* name;
    u32 left_alone;
    u32 kind;
  };
  const Case cases[] = {
      {"left alone", 1, 2}, {"left alone, answered 2", 2, 2}, {"left alone, the sign bit", 0x80000000, 2}, {"kind 31", 0, 31}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    // The case before has cleared these three fields, so the stale values must be put back or a
    // missing clear would pass unnoticed.
    fx.set_u8(kFp + c::flags_f8, 0xFF);
    fx.set_u32(kFp + c::threat_fighter, 0x11111111);
    fx.set_u32(kFp + c::threat_item, 0x22222222);
    answer(fn::ftCo_800A1C44, k.left_alone);
    fx.set_u32(kFp + f::kind, k.kind);
    EXPECT_EQ(run(fn::ftCo_800BB9B4), 0u);
    EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800A1C44}));
    EXPECT_EQ(fx.calls()[0].arg(3), kFp);
    EXPECT_EQ(byte(kFp + c::flags_f8), 0x9Fu);
    EXPECT_EQ(word(kFp + c::threat_fighter), 0u);
    EXPECT_EQ(word(kFp + c::threat_item), 0u);
    EXPECT_EQ(fighter_stores(),
              (std::vector<u32>{kFp + c::flags_f8, kFp + c::threat_fighter, kFp + c::threat_item}));
  }
}

// 2 and 0x80000000 must count as yes just like 1, so a comparison with 1 or a signed "greater than
// zero" would fail here. Only record(2), which is not listed and gets 0, may reach the capsule
// test.
TEST_F(ThreatScan, AnyNonzeroAllyAnswerSkipsTheFighter) {
  fighters({gobj(1), gobj(2), gobj(3)});
  answer_by_record(fn::ftCo_IsAlly, {{record(1), 2}, {record(3), 0x80000000}});
  EXPECT_EQ(run(fn::ftCo_800BB9B4), 0u);
  const auto asked = fx.calls_to(fn::ftCo_800BB104);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].arg(4), record(2));
}

// The own GObj sits in the middle of the list, so stepping over it must not end the walk, and no
// ally question may be asked about it. For each opponent the capsule test comes before the action
// test.
TEST_F(ThreatScan, SkipsItselfAndAlliesAndAsksEachOpponentInOrder) {
  fighters({gobj(1), kOwnGObj, gobj(2), gobj(3)});
  answer_by_record(fn::ftCo_IsAlly, {{record(1), 1}});
  EXPECT_EQ(run(fn::ftCo_800BB9B4), 0u);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800A1C44, fn::ftCo_IsAlly, fn::ftCo_IsAlly, fn::ftCo_800BB104,
                                         fn::ftCo_800BB768, fn::ftCo_IsAlly, fn::ftCo_800BB104, fn::ftCo_800BB768}));
  const auto allies = fx.calls_to(fn::ftCo_IsAlly);
  ASSERT_EQ(allies.size(), 3u);
  EXPECT_EQ(allies[0].arg(4), record(1));
  EXPECT_EQ(allies[1].arg(4), record(2));
  EXPECT_EQ(allies[2].arg(4), record(3));
  const auto actions = fx.calls_to(fn::ftCo_800BB768);
  EXPECT_EQ(actions[0].arg(3), kFp);
  EXPECT_EQ(actions[0].arg(4), record(2));
  // Every test result is stored before it is tested.
  const auto stores = fighter_stores();
  // One store for the initial clear, then one for each of two tests on two opponents: 1 + 2 * 2 =
  // 5.
  EXPECT_EQ(std::count(stores.begin(), stores.end(), kFp + c::flags_f8), 5);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0x9Fu);
}

// The radius is 0.3f * 7 rounded once to single, about 2.1. The centre is a copy in the scan's
// frame at sp + 0x24, with x and z taken from the position and y raised by the radius.
TEST_F(ThreatScan, HandsTheBodySphereToTheCapsuleTest) {
  fighters({gobj(1)});
  run(fn::ftCo_800BB9B4);
  const auto tests = fx.calls_to(fn::ftCo_800BB104);
  ASSERT_EQ(tests.size(), 1u);
  const f32 h = f32(f64(0.3f) * 7.0);
  EXPECT_EQ(tests[0].farg(1), f64(h));
  EXPECT_EQ(tests[0].arg(3), kFp);
  EXPECT_EQ(tests[0].arg(4), record(1));
  EXPECT_EQ(tests[0].arg(5), tests[0].sp + 0x24);
  EXPECT_EQ(word(tests[0].arg(5)), bits(1.5f));
  EXPECT_EQ(word(tests[0].arg(5) + 4), bits(f32(16777216.0 + f64(h))));  // a single sum
  EXPECT_EQ(word(tests[0].arg(5) + 8), bits(-4.0f));
}

// capsule and action are the raw answers for the first opponent; code is what must remain of them.
struct FighterThreatCase {
  const char* name;
  u32 capsule, action;
  u32 code;
};

// An answer counts only through its low two bits, which are stored shifted left by 5: capsule
// answer 6 gives code 2 and the byte 0x9F | 0x40 = 0xDF. Answers 4 and 8 have zero low bits, so
// the scan goes on, to the action test after 4 and to the next fighter and the items after 8.
TEST_F(ThreatScan, TheLowTwoBitsOfAFighterTestAreTheCode) {
  const FighterThreatCase cases[] = {
      {"capsule 1", 1, 0, 1},
      {"capsule 6 (low bits 2)", 6, 3, 2},
      {"capsule 4 (low bits 0), action 1", 4, 1, 1},
      {"action 7 (low bits 3)", 0, 7, 3},
      {"action 8 (low bits 0)", 0, 8, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fighters({gobj(1), gobj(2)});
    items({gobj(5)});
    // The item is reported active so that the scan asks about it whenever it gets that far; its
    // capsule test still answers 0, so no item can become the threat.
    answer(fn::it_8026C1B4, 1);
    answer_by_record(fn::ftCo_800BB104, {{record(1), k.capsule}});
    answer_by_record(fn::ftCo_800BB768, {{record(1), k.action}});
    fx.set_u8(kFp + c::flags_f8, 0xFF);
    EXPECT_EQ(run(fn::ftCo_800BB9B4), k.code);
    EXPECT_EQ(byte(kFp + c::flags_f8), u8(0x9F | (k.code << 5)));
    EXPECT_EQ(word(kFp + c::threat_fighter), k.code ? record(1) : 0u);
    EXPECT_EQ(word(kFp + c::threat_item), 0u);
    // A threatening opponent ends the scan: no later fighter, no item.
    EXPECT_EQ(count_of(fn::ftCo_IsAlly), k.code ? 1u : 2u);
    EXPECT_EQ(count_of(fn::it_8026C1B4), k.code ? 0u : 1u);
  }
}

// gobj(4) has no active capsule and is passed over without a test. gobj(5) answers 7, whose low
// bits are 3, so the byte goes from 0x80 to 0x80 | 0x60 = 0xE0. The scan stops there, and gobj(6)
// is not even asked whether it is active.
TEST_F(ThreatScan, ItemsWithAnActiveCapsuleAreTested) {
  fighters({gobj(1)});
  items({gobj(4), gobj(5), gobj(6)});
  answer_by_gobj(fn::it_8026C1B4, {{gobj(5), 1}, {gobj(6), 1}});
  answer_by_record(fn::ftCo_800BB220, {{record(5), 7}, {record(6), 2}});
  fx.set_u8(kFp + c::flags_f8, 0x80);
  EXPECT_EQ(run(fn::ftCo_800BB9B4), 3u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0xE0u);
  EXPECT_EQ(word(kFp + c::threat_item), record(5));
  EXPECT_EQ(word(kFp + c::threat_fighter), 0u);
  const auto actives = fx.calls_to(fn::it_8026C1B4);
  ASSERT_EQ(actives.size(), 2u);
  EXPECT_EQ(actives[0].arg(3), gobj(4));
  EXPECT_EQ(actives[1].arg(3), gobj(5));
  const auto tests = fx.calls_to(fn::ftCo_800BB220);
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_EQ(tests[0].arg(3), kFp);
  EXPECT_EQ(tests[0].arg(4), record(5));
  EXPECT_EQ(tests[0].arg(5), tests[0].sp + 0x24);
  EXPECT_EQ(tests[0].farg(1), f64(f32(f64(0.3f) * 7.0)));
}

// Each entry drops out for a different reason: the own GObj, an ally, and an item without an
// active capsule. The byte starts with only the code bits set, so it must end at exactly 0.
TEST_F(ThreatScan, NothingThreateningLeavesZero) {
  fighters({kOwnGObj, gobj(1)});
  items({gobj(4)});
  answer(fn::ftCo_IsAlly, 1);
  answer(fn::it_8026C1B4, 0);
  fx.set_u8(kFp + c::flags_f8, 0x60);
  EXPECT_EQ(run(fn::ftCo_800BB9B4), 0u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0x00u);
  EXPECT_EQ(word(kFp + c::threat_fighter), 0u);
  EXPECT_EQ(word(kFp + c::threat_item), 0u);
  EXPECT_EQ(count_of(fn::ftCo_800BB104) + count_of(fn::ftCo_800BB768) + count_of(fn::ftCo_800BB220), 0u);
}

// The scan with its real item test: the flagged capsule's 3 reaches the
// two bits of the code whole.
class ThreatScanWithItemTest : public CpuAttackFixture {
 public:
  ThreatScanWithItemTest() {
    // The scan's sites, with its item test left to the port.
    const u32 sites[] = {fn::ftCo_800A1C44, fn::ftCo_IsAlly, fn::ftCo_800BB104, fn::ftCo_800BB768,
                         fn::it_8026C1B4, fn::ftCo_800BB220};
    u32 at = fn::ftCo_800BB9B4;
    for (const u32 callee : sites) {
      fx.set_u32(at, bl(at, callee));
      at += 4;
      if (callee != fn::ftCo_800BB220) stand_in(callee);
    }
    // The PowerPC `blr` instruction, which ends the run of planted words.
    fx.set_u32(at, 0x4E800020);
    // The order matches the item test's call order: three owner and kind checks, three random
    // draws of which at most one is made, then an already-hit and a contact call for each of its
    // three loops.
    plant(fn::ftCo_800BB220,
          {fn::ftLib_IsFighter, fn::ftCo_IsAlly, fn::ftCo_800A5980, fn::TUL_Randf, fn::TUL_Randf, fn::TUL_Randf,
           fn::lbColl_8000ACFC, fn::lbColl_80006094, fn::lbColl_8000ACFC, fn::lbColl_80006094,
           fn::lbColl_8000ACFC, fn::lbColl_80006094});
    for (const u32 callee : {fn::ftCo_800A1C44, fn::ftLib_IsFighter, fn::ftCo_800A5980, fn::lbColl_8000ACFC})
      answer(callee, 0);
    answer(fn::it_8026C1B4, 1);
    answer(fn::lbColl_80006094, 1);
    answer_float(fn::TUL_Randf, 0.5);
    fx.set_u32(kProcessLists, kHeads);
    fx.set_u32(kHeads + 0x24, gobj(1));
    fx.set_u32(gobj(1) + 0x2C, record(1));
    // One capsule of the item: state 2 and attribute 8 pass the filter, and bit 0x80 of the byte
    // at +0x42 is the flag that raises the result to 3.
    fx.set_u32(record(1) + 0x5D4, 2);
    fx.set_u32(record(1) + 0x5D4 + 0x30, 8);
    fx.set_u8(record(1) + 0x5D4 + 0x42, 0x80);
    fx.set_f32(0x804D8A30, 32.0f);  // n = trunc(32 * 0.5) + 5 = 21 at level 4
    // Kind 8 at level 4 with a look-ahead of 21 selects the one loop that reads the flag; with
    // another kind or a shorter look-ahead the result would be 2.
    fx.set_u32(kFp + f::kind, 8);
    fx.set_u32(kFp + c::level, 4);
    fx.set_u8(kFp + c::flags_f8, 0x9F);
  }
};

// The scan starts from 0x9F, and code 3 fills both free bits to give 0xFF.
TEST_F(ThreatScanWithItemTest, FlaggedCapsuleGivesCodeThree) {
  EXPECT_EQ(run(fn::ftCo_800BB9B4), 3u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0xFFu);
  EXPECT_EQ(word(kFp + c::threat_item), record(1));
  // Unflagged, the same capsule gives 2.
  fx.set_u8(record(1) + 0x5D4 + 0x42, 0x7F);
  // This run begins with 0xFF left by the first, so 0xDF also shows that the old code is cleared
  // and not merged with the new one: 0x9F | 2 << 5.
  EXPECT_EQ(run(fn::ftCo_800BB9B4), 2u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0xDFu);
}

// The fighter's capsule test.

constexpr u32 kOther = 0x80700000;
// The centre is passed by address, so it needs a place of its own outside both fighter records.
// kExtend is the factor by which a capsule end is pushed along its last movement.
constexpr u32 kCentre = 0x80708000;
constexpr u32 kExtend = 0x804D8B58;

// Calls the fighter capsule test directly, with the radius in f1 and the two fighters and the
// centre in r3 to r5. By default no capsule has hit already and none makes contact.
class FighterCapsules : public CpuAttackFixture {
 public:
  FighterCapsules() {
    plant(fn::ftCo_800BB104, {fn::lbColl_8000ACFC, fn::lbColl_80006094});
    fx.set_f32(kExtend, 2.0f);
    answer(fn::lbColl_8000ACFC, 0);
    answer(fn::lbColl_80006094, 0);
  }
  // Fighter capsules are 0x138 bytes apart, against 0x13C for item capsules further down, so the
  // two helpers are not interchangeable.
  static u32 capsule(u32 i) { return kOther + f::hitboxes + 0x138 * i; }
  void active(u32 i, u32 state = 2) {
    fx.set_u32(capsule(i), state);
    // Each capsule gets a different radius, 3 + i, so the radius seen by the contact test tells
    // which capsule it came from.
    fx.set_f32(capsule(i) + 0x1C, 3.0f + f32(i));
  }
  u32 test(f64 h = 6.0) {
    fx.cpu().regs.fpr[1] = {h, h};
    return run(fn::ftCo_800BB104, kFp, kOther, kCentre);
  }
};

// A capsule is skipped for state 0 or 1, for bit 0x20 of the byte at +0x43, for attribute 8, and
// for any nonzero already-hit answer. Byte 0xDF has all the other bits set and still passes in the
// last filter case, and state 0x80000000 passes too, so the state is not compared as a signed
// number. Attribute 11 gets through here, unlike in the item test.
TEST_F(FighterCapsules, FilterSkipsInactiveFlaggedAttributeAndAlreadyHit) {
  struct Case {
    const char* name;
    u32 state;
    u8 byte43;
    u32 attribute;
    u32 already_hit;
    bool asks_hit, tested;
  };
  const Case cases[] = {
      {"state 0", 0, 0, 0, 0, false, false},   {"state 1", 1, 0, 0, 0, false, false},
      {"bit 0x20", 2, 0x20, 0, 0, false, false}, {"attribute 8", 2, 0xDF, 8, 0, false, false},
      {"already hit", 2, 0, 11, 1, true, false}, {"passes", 0x80000000u, 0xDF, 7, 0, true, true},
      {"already hit, answered 2", 2, 0, 11, 2, true, false},
      {"already hit, answered the sign bit", 2, 0, 11, 0x80000000, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    active(2, k.state);
    fx.set_u8(capsule(2) + 0x43, k.byte43);
    fx.set_u32(capsule(2) + 0x30, k.attribute);
    answer(fn::lbColl_8000ACFC, k.already_hit);
    // Contact is any nonzero answer; the result is 1 whatever it was.
    answer(fn::lbColl_80006094, k.state == 0x80000000u ? 0x80000000u : 2u);
    EXPECT_EQ(test(), k.tested ? 1u : 0u);
    const auto hits = fx.calls_to(fn::lbColl_8000ACFC);
    // Separates the two ways to be skipped: the field checks come before the call, so a capsule
    // they refuse must not be asked about at all.
    ASSERT_EQ(hits.size(), k.asks_hit ? 1u : 0u);
    if (k.asks_hit) {
      EXPECT_EQ(hits[0].arg(3), kFp);
      EXPECT_EQ(hits[0].arg(4), capsule(2));
    }
    EXPECT_EQ(count_of(fn::lbColl_80006094), k.tested ? 1u : 0u);
  }
}

// Each coordinate of the new end is K * (current - previous) + current. In x the movement is 3,
// and the single 1/3 lies slightly above a third, so the exact sum is just past 2^24 + 1 and
// rounds to 16777218. Rounding the product first gives 1.0 and then 16777216. The y and z
// movements are 6 and -3.
TEST_F(FighterCapsules, ExtendedEndIsOneFusedMultiplyAdd) {
  // K * 3 + 2^24 with K = 1/3 in single: fused it rounds up past the tie,
  // a rounded product would land on it and round to even.
  fx.set_f32(kExtend, 1.0f / 3.0f);
  active(1);
  fx.set_f32(capsule(1) + 0x4C, 16777216.0f);
  fx.set_f32(capsule(1) + 0x58, 16777213.0f);
  fx.set_f32(capsule(1) + 0x50, 10.0f);
  fx.set_f32(capsule(1) + 0x5C, 4.0f);
  fx.set_f32(capsule(1) + 0x54, -1.0f);
  fx.set_f32(capsule(1) + 0x60, 2.0f);
  answer(fn::lbColl_80006094, 1);
  EXPECT_EQ(test(6.5), 1u);
  const auto contacts = fx.calls_to(fn::lbColl_80006094);
  ASSERT_EQ(contacts.size(), 1u);
  const auto& k = contacts[0];
  EXPECT_EQ(k.arg(3), capsule(1) + 0x4C);
  EXPECT_EQ(k.arg(4), k.sp + 0x28);
  // The same centre is passed as both ends, so the body is a sphere that does not move; the item
  // test passes a swept second end instead.
  EXPECT_EQ(k.arg(5), kCentre);
  EXPECT_EQ(k.arg(6), kCentre);
  EXPECT_EQ(k.arg(7), k.sp + 0x40);
  EXPECT_EQ(k.arg(8), k.sp + 0x34);
  // Capsule 1 has radius 3 + 1 = 4; the body radius follows in f2.
  EXPECT_EQ(k.farg(1), 4.0);
  EXPECT_EQ(k.farg(2), 6.5);
  EXPECT_EQ(word(k.sp + 0x28), bits(16777218.0f));
  EXPECT_EQ(word(k.sp + 0x2C), bits(f32(f64(1.0f / 3.0f) * 6.0 + 10.0)));
  EXPECT_EQ(word(k.sp + 0x30), bits(f32(f64(1.0f / 3.0f) * -3.0 - 1.0)));
}

// With no contact the loop visits the four capsules in index order and answers 0. In the second
// half the second contact call answers 0x100, which must end the loop after two calls and come
// back as 1. Its low byte is zero, so testing only a byte would miss it.
TEST_F(FighterCapsules, FirstContactWinsAndAllFourAreTried) {
  for (u32 i = 0; i < 4; ++i) active(i);
  EXPECT_EQ(test(), 0u);
  const auto contacts = fx.calls_to(fn::lbColl_80006094);
  ASSERT_EQ(contacts.size(), 4u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(contacts[i].arg(3), capsule(i) + 0x4C);
  reset_records();
  u32 n = 0;
  stand_in(fn::lbColl_80006094, [&n](rt::Cpu& cpu) { cpu.regs.gpr[3] = ++n == 2 ? 0x100 : 0; });
  answers.erase(fn::lbColl_80006094);
  EXPECT_EQ(test(), 1u);
  EXPECT_EQ(count_of(fn::lbColl_80006094), 2u);
}

// The item's capsule test.

constexpr u32 kItem = 0x80720000;
// The item's owner is a GObj, and its fighter record hangs off +0x2C of it; the ally question
// needs the record.
constexpr u32 kOwner = 0x80728000;
constexpr u32 kOwnerFighter = 0x8072C000;
// Factors for the random part of the look-ahead, one per band of levels. The draw is multiplied by
// the factor and truncated, and then a fixed number of frames is added.
constexpr u32 kSpreadLow = 0x804D8A28;
constexpr u32 kSpreadMid = 0x804D8A30;
constexpr u32 kSpreadHigh = 0x804D8A34;

// Calls the item capsule test directly. The defaults describe an item that passes the checks: kind
// 7 with an owner who is not a fighter, no rejection, and level 9, where the look-ahead is 1 and
// nothing is drawn. The velocity and centre are values whose products are exact in single
// precision.
class ItemCapsules : public CpuAttackFixture {
 public:
  ItemCapsules() {
    // Sites are one word apart, and a call returns to the word after its own, so the return
    // offsets run 0x04, 0x08 and so on. The three draws return at 0x10, 0x14 and 0x18, and the
    // three contact calls at 0x20, 0x28 and 0x30. The tests below use these to tell which branch
    // ran.
    plant(fn::ftCo_800BB220,
          {fn::ftLib_IsFighter, fn::ftCo_IsAlly, fn::ftCo_800A5980, fn::TUL_Randf, fn::TUL_Randf, fn::TUL_Randf,
           fn::lbColl_8000ACFC, fn::lbColl_80006094, fn::lbColl_8000ACFC, fn::lbColl_80006094,
           fn::lbColl_8000ACFC, fn::lbColl_80006094});
    fx.set_f32(kSpreadLow, 20.0f);
    fx.set_f32(kSpreadMid, 32.0f);
    fx.set_f32(kSpreadHigh, 6.0f);
    for (const u32 callee : {fn::ftLib_IsFighter, fn::ftCo_IsAlly, fn::ftCo_800A5980, fn::lbColl_8000ACFC,
                             fn::lbColl_80006094})
      answer(callee, 0);
    answer_float(fn::TUL_Randf, 0.5);
    fx.set_u32(kItem + 0x10, 7);
    fx.set_u32(kItem + 0x518, kOwner);
    fx.set_u32(kOwner + 0x2C, kOwnerFighter);
    fx.set_u32(kFp + c::level, 9);
    fx.set_f32(kFp + f::pos_delta, 1.0f);
    fx.set_f32(kFp + f::pos_delta + 4, -0.5f);
    fx.set_f32(kFp + f::pos_delta + 8, 0.0f);
    fx.set_f32(kCentre, 100.0f);
    fx.set_f32(kCentre + 4, 50.0f);
    fx.set_f32(kCentre + 8, 0.0f);
  }
  static u32 capsule(u32 i) { return kItem + 0x5D4 + 0x13C * i; }
  // Attribute 8 is the default because this test accepts it. The end moves from x = 9 to x = 10,
  // one unit per frame, so the extended end is simply 10 + n.
  void active(u32 i, u32 attribute = 8) {
    fx.set_u32(capsule(i), 2);
    fx.set_u32(capsule(i) + 0x30, attribute);
    fx.set_f32(capsule(i) + 0x1C, 2.0f);
    fx.set_f32(capsule(i) + 0x4C, 10.0f);
    fx.set_f32(capsule(i) + 0x58, 9.0f);
  }
  u32 test(f64 h = 5.0) {
    fx.cpu().regs.fpr[1] = {h, h};
    return run(fn::ftCo_800BB220, kFp, kItem, kCentre);
  }
};

// The call list of each row shows where the item was dropped. An own item leaves before any call;
// the ally question is asked only if the owner is a fighter; kinds 158 and 10 go next, without
// reaching ftCo_800A5980. An owner of 0 is still passed to ftLib_IsFighter. Every item that gets
// through gives 2 here, since the contact test always answers yes.
TEST_F(ItemCapsules, ItemsOfTheFighterOrItsSideOrOfSomeKindsAreDropped) {
  active(0);
  answer(fn::lbColl_80006094, 1);
  struct Case {
    const char* name;
    u32 owner, is_fighter, ally, kind, rejected;
    u32 result;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"own item", kOwnGObj, 1, 1, 7, 0, 0, {}},
      {"ally's item", kOwner, 1, 1, 7, 0, 0, {fn::ftLib_IsFighter, fn::ftCo_IsAlly}},
      {"ally's item, answers 2", kOwner, 2, 2, 7, 0, 0, {fn::ftLib_IsFighter, fn::ftCo_IsAlly}},
      {"ally's, sign bit", kOwner, 0x80000000, 0x80000000, 7, 0, 0, {fn::ftLib_IsFighter, fn::ftCo_IsAlly}},
      {"kind 158", kOwner, 1, 0, 158, 0, 0, {fn::ftLib_IsFighter, fn::ftCo_IsAlly}},
      {"kind 10", kOwner, 0, 0, 10, 0, 0, {fn::ftLib_IsFighter}},
      {"rejected kind", 0, 0, 1, 43, 1, 0, {fn::ftLib_IsFighter, fn::ftCo_800A5980}},
      {"rejected, sign bit", 0, 0, 1, 43, 0x80000000, 0, {fn::ftLib_IsFighter, fn::ftCo_800A5980}},
      {"opponent's item", kOwner, 1, 0, 7, 0, 2,
       {fn::ftLib_IsFighter, fn::ftCo_IsAlly, fn::ftCo_800A5980, fn::lbColl_8000ACFC, fn::lbColl_80006094}},
      {"no owner", 0, 0, 1, 7, 0, 2,
       {fn::ftLib_IsFighter, fn::ftCo_800A5980, fn::lbColl_8000ACFC, fn::lbColl_80006094}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kItem + 0x518, k.owner);
    fx.set_u32(kItem + 0x10, k.kind);
    answer(fn::ftLib_IsFighter, k.is_fighter);
    answer(fn::ftCo_IsAlly, k.ally);
    answer(fn::ftCo_800A5980, k.rejected);
    EXPECT_EQ(test(), k.result);
    EXPECT_EQ(callees(), k.calls);
    // Guarded because an own item makes no call, and indexing an empty list would be undefined.
    if (!fx.calls_to(fn::ftLib_IsFighter).empty()) {
      EXPECT_EQ(fx.calls_to(fn::ftLib_IsFighter)[0].arg(3), k.owner);
    }
    if (!fx.calls_to(fn::ftCo_IsAlly).empty()) {
      EXPECT_EQ(fx.calls_to(fn::ftCo_IsAlly)[0].arg(3), kFp);
      EXPECT_EQ(fx.calls_to(fn::ftCo_IsAlly)[0].arg(4), kOwnerFighter);
    }
    if (!fx.calls_to(fn::ftCo_800A5980).empty()) {
      EXPECT_EQ(fx.calls_to(fn::ftCo_800A5980)[0].arg(3), kItem);
    }
  }
}

// One level with its random draw, and the number of frames n that the two must give.
struct LookAheadCase {
  i32 level;
  f64 draw;
  u32 draw_site;  // return offset of the draw, 0 = none
  f32 n;
};

// n is trunc(20 * draw) + 10 for the cases up to level 2, trunc(32 * draw) + 5 at 3 and 5, trunc(6
// * draw) + 3 at 6 and 8, and 1 from 9 up. For level 0 with draw 0.99 that is 19 + 10 = 29: the
// body ends at x = 129, y = 35.5, and the capsule at x = 39. Negative and huge levels fall into
// the outer bands, so the level is compared as signed.
TEST_F(ItemCapsules, LookAheadByLevel) {
  active(1);
  answer(fn::lbColl_80006094, 1);
  const LookAheadCase cases[] = {
      {-5, 0.5, 0x10, 20.0f},  {0, 0.99, 0x10, 29.0f}, {2, 0.0, 0x10, 10.0f}, {3, 0.5, 0x14, 21.0f},
      {5, 0.999, 0x14, 36.0f}, {6, 0.5, 0x18, 6.0f},   {8, 0.0, 0x18, 3.0f},  {9, 0.5, 0, 1.0f},
      {0x7FFFFFFF, 0.5, 0, 1.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.level);
    reset_records();
    fx.set_u32(kFp + c::level, u32(k.level));
    answer_float(fn::TUL_Randf, k.draw);
    EXPECT_EQ(test(), 2u);
    // Checks which of the three draw sites was used, not just that a draw took place; at the top
    // band there must be none.
    EXPECT_EQ(offsets(fn::ftCo_800BB220, fn::TUL_Randf),
              k.draw_site ? std::vector<u32>{k.draw_site} : std::vector<u32>{});
    const auto contacts = fx.calls_to(fn::lbColl_80006094);
    ASSERT_EQ(contacts.size(), 1u);
    const auto& t = contacts[0];
    // The swept body: n * velocity + centre.
    EXPECT_EQ(t.arg(5), kCentre);
    EXPECT_EQ(word(t.arg(6)), bits(100.0f + k.n));
    EXPECT_EQ(word(t.arg(6) + 4), bits(50.0f - 0.5f * k.n));
    EXPECT_EQ(t.arg(6), t.sp + 0xCC);
    // The capsule end: (10 - 9) * n + 10.
    EXPECT_EQ(word(t.arg(4)), bits(10.0f + k.n));
    EXPECT_EQ(t.arg(3), capsule(1) + 0x4C);
    EXPECT_EQ(t.farg(1), 2.0);
    EXPECT_EQ(t.farg(2), 5.0);
  }
}

// The return offset tells which of the three loops ran. For kind 8 above level 3 a look-ahead of
// 20, trunc(32 * 0.47) + 5, uses the first and 21 the second; otherwise the third runs. The
// capsule is flagged in each row, yet only the second loop turns the flag into 3. Each loop has
// its own frame slots for the extended end and the scratch points.
TEST_F(ItemCapsules, KindEightAboveLevelThreeUsesItsOwnLoops) {
  active(0);
  fx.set_u8(capsule(0) + 0x42, 0x80);
  answer(fn::lbColl_80006094, 1);
  struct Case {
    const char* name;
    u32 kind;
    i32 level;
    f64 draw;
    u32 result;
    u32 site;  // return offset of the contact test
    u32 end, scratch1, scratch2;
  };
  const Case cases[] = {
      {"kind 8, level 4, n 20", 8, 4, 0.47, 2, 0x20, 0x94, 0xAC, 0xB8},
      {"kind 8, level 4, n 21", 8, 4, 0.5, 3, 0x28, 0x60, 0x78, 0x84},
      {"kind 8, level 3", 8, 3, 0.5, 2, 0x30, 0x2C, 0x44, 0x50},
      {"kind 8, level 9 (n 1)", 8, 9, 0.5, 2, 0x20, 0x94, 0xAC, 0xB8},
      {"kind 7, level 4, n 21", 7, 4, 0.5, 2, 0x30, 0x2C, 0x44, 0x50},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + f::kind, k.kind);
    fx.set_u32(kFp + c::level, u32(k.level));
    answer_float(fn::TUL_Randf, k.draw);
    EXPECT_EQ(test(), k.result);
    const auto contacts = fx.calls_to(fn::lbColl_80006094);
    ASSERT_EQ(contacts.size(), 1u);
    const auto& t = contacts[0];
    // lr is the address after the `bl`, so the difference is the site's offset plus 4.
    EXPECT_EQ(t.lr - fn::ftCo_800BB220, k.site);
    EXPECT_EQ(t.arg(4), t.sp + k.end);
    EXPECT_EQ(t.arg(7), t.sp + k.scratch1);
    EXPECT_EQ(t.arg(8), t.sp + k.scratch2);
  }
  // Loop B without the flag: 2.
  reset_records();
  fx.set_u8(capsule(0) + 0x42, 0x7F);
  fx.set_u32(kFp + f::kind, 8);
  fx.set_u32(kFp + c::level, 4);
  answer_float(fn::TUL_Randf, 0.5);
  EXPECT_EQ(test(), 2u);
}

// The attribute rule is the opposite of the fighter test's: 11 is skipped and 8 is tested. The
// remaining skips, state 0 or 1, bit 0x20 and already hit, are the same.
TEST_F(ItemCapsules, FilterSkipsAttributeElevenButTestsEight) {
  struct Case {
    u32 state;
    u8 byte43;
    u32 attribute;
    u32 already_hit;
    bool tested;
  };
  const Case cases[] = {{2, 0, 11, 0, false}, {2, 0, 8, 0, true},   {1, 0, 8, 0, false},
                        {0, 0, 8, 0, false},  {2, 0x20, 8, 0, false}, {2, 0, 8, 1, false}};
  for (const auto& k : cases) {
    // The cast makes the byte print as a number; a u8 would be streamed as a character.
    SCOPED_TRACE(::testing::Message() << k.state << " " << int(k.byte43) << " " << k.attribute);
    reset_records();
    // The last of the four capsules is used, so the loop must step over the first three to reach
    // it.
    active(3, k.attribute);
    fx.set_u32(capsule(3), k.state);
    fx.set_u8(capsule(3) + 0x43, k.byte43);
    answer(fn::lbColl_8000ACFC, k.already_hit);
    answer(fn::lbColl_80006094, 1);
    EXPECT_EQ(test(), k.tested ? 2u : 0u);
    EXPECT_EQ(count_of(fn::lbColl_80006094), k.tested ? 1u : 0u);
  }
}

// The look-ahead belongs to the item, not to a capsule: one draw is made before the loop, and the
// four capsules share its result. A draw per capsule would change the count and the random
// sequence. Each end is 10 + 21 = 31.
TEST_F(ItemCapsules, DrawsOncePerItemAndNoneAtTopLevel) {
  for (u32 i = 0; i < 4; ++i) active(i);
  fx.set_u32(kFp + c::level, 4);
  EXPECT_EQ(test(), 0u);
  EXPECT_EQ(count_of(fn::TUL_Randf), 1u);
  EXPECT_EQ(count_of(fn::lbColl_80006094), 4u);
  // n = trunc(32 * 0.5) + 5 = 21 at every capsule.
  for (const auto& t : fx.calls_to(fn::lbColl_80006094)) EXPECT_EQ(word(t.arg(4)), bits(31.0f));
}

// The special-action test.

constexpr u32 kAboveS = 0x804D8A68;
// Handed to the floor probe unchanged as its fifth float argument.
constexpr u32 kProbeF5 = 0x804D89D8;
// Both limits are exclusive: a height difference of exactly 12 or a distance of exactly 30 no
// longer counts.
constexpr u32 kHeightLimit = 0x804D8A1C;
constexpr u32 kDistanceLimit = 0x804D8A50;

// Calls the special-action test with the CPU player as S and the opponent as O. By default the
// probe finds no floor and the distance of 20 is under the limit of 30, so the result depends on
// kind, state and position. The half widths 2 and 3 make a reach of 5 to either side of O.
class SpecialAction : public CpuAttackFixture {
 public:
  SpecialAction() {
    plant(fn::ftCo_800BB768, {fn::ftCo_800A0FB0, fn::ftCo_800A0FB0, fn::ftCo_800A1AB4});
    fx.set_f64(kAboveS, 7.25);
    fx.set_f32(kProbeF5, -3.5f);
    fx.set_f32(kHeightLimit, 12.0f);
    fx.set_f64(kDistanceLimit, 30.0);
    answer(fn::ftCo_800A0FB0, 0);
    answer_float(fn::ftCo_800A1AB4, 20.0);
    fx.set_f32(kFp + c::body_half_width, 2.0f);
    fx.set_f32(kOther + c::body_half_width, 3.0f);
  }
  void other(u32 kind, u32 state) {
    fx.set_u32(kOther + f::kind, kind);
    fx.set_u32(kOther + f::motion_state_id, state);
  }
  u32 test() { return run(fn::ftCo_800BB768, kFp, kOther); }
};

// Kind and state together choose the check. Kinds 5 and 31 probe at the first site in states 361
// and 362, kind 14 at the second in 366 and 368. Kinds 5 and 31 in state 63 go by height, and kind
// 13 in 353 also asks for the distance. Other pairs answer 0 without a call, even those differing
// only in the top bit: 0x80000169 is 361 with that bit set.
TEST_F(SpecialAction, CasesByKindAndAction) {
  struct Case {
    u32 kind, state;
    u32 result;
    u32 probe_site;  // 0: no probe
    bool distance;
  };
  // S at (10, 5), O at (12, 0): inside the window (12 +- 5), 5 above O.
  const Case cases[] = {
      {5, 361, 1, 0x04, false},  {5, 362, 1, 0x04, false}, {31, 361, 1, 0x04, false}, {31, 362, 1, 0x04, false},
      {14, 366, 1, 0x08, false}, {14, 368, 1, 0x08, false}, {14, 367, 0, 0, false},    {5, 63, 1, 0, false},
      {31, 63, 1, 0, false},     {13, 353, 1, 0, true},     {13, 63, 0, 0, false},     {14, 361, 0, 0, false},
      {5, 366, 0, 0, false},     {5, 353, 0, 0, false},     {4, 361, 0, 0, false},     {32, 361, 0, 0, false},
      {0x80000005u, 361, 0, 0, false}, {5, 0x80000169u, 0, 0, false},
  };
  set_pos(kFp, 10.0f, 5.0f);
  set_pos(kOther, 12.0f, 0.0f);
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << k.kind << " state " << k.state);
    reset_records();
    other(k.kind, k.state);
    EXPECT_EQ(test(), k.result);
    EXPECT_EQ(offsets(fn::ftCo_800BB768, fn::ftCo_800A0FB0),
              k.probe_site ? std::vector<u32>{k.probe_site} : std::vector<u32>{});
    const auto distances = fx.calls_to(fn::ftCo_800A1AB4);
    ASSERT_EQ(distances.size(), k.distance ? 1u : 0u);
    if (k.distance) {
      EXPECT_EQ(distances[0].arg(3), kFp);
      EXPECT_EQ(distances[0].arg(4), kOther);
    }
  }
}

// The probe runs from O's position to S's position with y raised by 7.25, and its four result
// slots lie in the caller's frame. The positions pass the window check, so the 0 in the second
// half comes from the probe's answer alone.
TEST_F(SpecialAction, FloorProbeArgumentsAndAFloorBetween) {
  other(14, 366);
  set_pos(kFp, 10.0f, 0.1f);
  set_pos(kOther, 12.0f, -1.0f);
  EXPECT_EQ(test(), 1u);
  const auto probes = fx.calls_to(fn::ftCo_800A0FB0);
  ASSERT_EQ(probes.size(), 1u);
  const auto& p = probes[0];
  EXPECT_EQ(p.arg(3), p.sp + 0x24);
  EXPECT_EQ(p.arg(4), p.sp + 0x14);
  EXPECT_EQ(p.arg(5), p.sp + 0x10);
  EXPECT_EQ(p.arg(6), p.sp + 0x18);
  EXPECT_EQ(p.arg(7), 0xFFFFFFFFu);
  EXPECT_EQ(p.arg(8), 0xFFFFFFFFu);
  EXPECT_EQ(p.arg(9), 0xFFFFFFFFu);
  EXPECT_EQ(p.farg(1), 12.0);
  EXPECT_EQ(p.farg(2), -1.0);
  EXPECT_EQ(p.farg(3), 10.0);
  EXPECT_EQ(p.farg(4), f64(f32(7.25 + f64(0.1f))));
  EXPECT_EQ(p.farg(5), -3.5);
  // A floor on the segment: 0, whatever the window says.
  reset_records();
  answer(fn::ftCo_800A0FB0, 1);
  EXPECT_EQ(test(), 0u);
}

// 1 + 2^-24 + 2^-60 does not fit in a double, so the small term is lost and exactly 1 + 2^-24
// remains. That is a tie in single precision and rounds to the even 1.0. Going straight from the
// exact sum to single would give 1 + 2^-23 instead.
TEST_F(SpecialAction, ProbeEndIsTheDoubleSumRoundedOnce) {
  other(5, 361);
  fx.set_f64(kAboveS, 0x1p-24 + 0x1p-60);
  set_pos(kFp, 10.0f, 1.0f);
  set_pos(kOther, 12.0f, 0.0f);
  test();
  ASSERT_EQ(count_of(fn::ftCo_800A0FB0), 1u);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A0FB0)[0].farg(4), 1.0);
}

// S must lie strictly between (O.x - wO) - wS and wS + (O.x + wO): with O at 12 and a reach of 5,
// both 7 and 17 are outside. A NaN fails the comparisons and gives 0. In the last two rows S sits
// exactly on the edge that the other summing order would produce, so regrouping the sums turns the
// answer from 1 to 0.
TEST_F(SpecialAction, ReachWindowIsStrictAndSummedInItsOrder) {
  other(5, 361);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    f32 sx, ox, ws, wo;
    u32 result;
  };
  const Case cases[] = {
      {"inside", 10, 12, 2, 3, 1},
      {"on the right edge", 17, 12, 2, 3, 0},
      {"on the left edge", 7, 12, 2, 3, 0},
      {"just inside the right edge", 16.999998f, 12, 2, 3, 1},
      {"NaN x", nan, 12, 2, 3, 0},
      // wS + (O.x + wO) = 2^24 + 4; (wS + O.x) + wO would be 2^24 + 2.
      {"sum order", 16777218.0f, 16777216.0f, 1.0f, 1.25f, 1},
      // (O.x - wO) - wS = 2^24 - 2; (O.x - wS) - wO would be 2^24 - 1.
      {"left sum order", 16777215.0f, 16777216.0f, 0.5f, 0.75f, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    set_pos(kFp, k.sx, 5.0f);
    set_pos(kOther, k.ox, 0.0f);
    fx.set_f32(kFp + c::body_half_width, k.ws);
    fx.set_f32(kOther + c::body_half_width, k.wo);
    EXPECT_EQ(test(), k.result);
  }
}

// Case 3 is kind 5 in state 63, case 4 is kind 13 in state 353. Case 3 needs S above O by more
// than 0 and less than 12. Case 4 needs S above O and then a distance under 30, and it asks for
// the distance only once the height has passed: the level row would pass on its distance of 1 but
// never gets to ask. A NaN distance gives 0.
TEST_F(SpecialAction, HeightAndDistanceBounds) {
  struct Case {
    const char* name;
    u32 kind, state;
    f32 sy, oy;
    f64 distance;
    u32 result;
    bool asks_distance;
  };
  const Case cases[] = {
      {"case 3 above within the limit", 5, 63, 11.0f, 0.0f, 0, 1, false},
      {"case 3 above by exactly the limit", 5, 63, 12.0f, 0.0f, 0, 0, false},
      {"case 3 level", 5, 63, 0.0f, 0.0f, 0, 0, false},
      {"case 3 below", 5, 63, -1.0f, 0.0f, 0, 0, false},
      {"case 4 within", 13, 353, 1.0f, 0.0f, 29.9, 1, true},
      {"case 4 at the limit", 13, 353, 1.0f, 0.0f, 30.0, 0, true},
      {"case 4 level", 13, 353, 0.0f, 0.0f, 1.0, 0, false},
      {"case 4 NaN distance", 13, 353, 1.0f, 0.0f, std::numeric_limits<f64>::quiet_NaN(), 0, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    other(k.kind, k.state);
    // Both stand at the same x, the middle of the reach window, so only height and distance can
    // decide.
    set_pos(kFp, 12.0f, k.sy);
    set_pos(kOther, 12.0f, k.oy);
    answer_float(fn::ftCo_800A1AB4, k.distance);
    EXPECT_EQ(test(), k.result);
    EXPECT_EQ(count_of(fn::ftCo_800A1AB4), k.asks_distance ? 1u : 0u);
    EXPECT_EQ(count_of(fn::ftCo_800A0FB0), 0u);
  }
}

}  // namespace
}  // namespace korv::game::cpu_threat_tests
