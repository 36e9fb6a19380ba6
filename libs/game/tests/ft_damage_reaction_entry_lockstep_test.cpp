// The damage reaction entry in lockstep against guest code written from its
// steps, in both floating-point modes; the stand-ins log their arguments and
// return addresses in guest memory, so the runs agree on site order too.
// Covered: the no-knockback flags and the zero knockback, the damage level
// handed to the flash choice, the element statuses and their early ends, the
// sleep elements, the frozen state, the carried item, and the grab outcomes
// with the partner's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_reaction();

namespace korv::game::ft_damage_reaction_entry_lockstep_test {
namespace damage_reaction_entry {
namespace {

constexpr u32 kEntry = 0x8008EC90, kK0 = 0x804D84D4;
constexpr u32 kBias = 0x804D84E0, kCommonDataPointer = 0x804D6554;
// The answer table takes 0x10000 bytes from kAnswers; the objects below sit 0x10000 apart, so
// field offsets such as +0x2228 stay inside their own object.
constexpr u32 kLog = testing::kDamageCallLog, kAnswers = 0x80980000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000;
constexpr u32 kPartnerGObj = 0x80A40000, kPartner = 0x80A50000, kItem = 0x80A60000;

// Each address serves as registration key, logged target and index into the answer table. The enum
// is unscoped so that its values convert to u32 in template arguments and comparisons.
// kHitlagCallback differs from the rest: the tests store it in the partner's +0x21D4 word, and the
// entry reaches it through that word.
enum Callee : u32 {
  kDownCheck = 0x800C8D00,
  kCaptured225 = 0x800DC284,
  kCaptured228 = 0x800DC3A4,
  kFlashChoice = 0x8008DA4C,
  kFlashAfter = 0x800C0408,
  kAfterNoKb = 0x800804FC,
  kAttr10 = 0x800C3538,
  kBind = 0x800C44CC,
  kScrew = 0x800D2FA4,
  kThrowHit = 0x800DE854,
  kCatchEnd = 0x800DCE34,
  kEndState = 0x8007DB58,
  kSleep = 0x800C318C,
  kDamage = 0x8008DCE0,
  kCalcHitlag = 0x8007DA74,
  kRelease = 0x800DE2F0,
  kNoKbOf = 0x8008E9D0,
  kThrowRelease = 0x800DCFD4,
  kItemFlag = 0x8026B2D8,
  kCarryHit = 0x800E06D8,
  kLying = 0x8009F0F0,
  kBury = 0x800C0CB8,
  kFrozenHit = 0x80091030,
  kCapture = 0x800C74F4,
  kAttr10Exit = 0x800C3598,
  kHitlagCallback = 0x80800000,
};

// The mask keeps the low 16 bits of a word-aligned address: kAttr10, 0x800C3538, gets the slot
// 0x80983538. Two callees with equal low halves would share an answer, so check this when adding
// one.
u32 answer_slot(u32 target) { return kAnswers + ((target >> 2) & 0x3FFF) * 4; }

// A callee that needs r4 or r5 checked must be listed here, since the default logs r3 alone.
constexpr u32 int_args(u32 target) {
  switch (target) {
    case kFlashChoice: return 3;
    case kCatchEnd:
    case kSleep:
    case kDamage:
    case kCalcHitlag: return 2;
    default: return 1;
  }
}

// Logs the call with its arguments only, then answers r3 from its slot (the
// hit-lag frames in f1).
template <u32 Target>
void stand_in(rt::Cpu& c) {
  // Logging has to come before the answer, because r3 and f1 carry the first argument in and the
  // result out. The last argument asks for f1 to be logged, which the tests compare for these two
  // targets only.
  testing::log_damage_call(c, Target, int_args(Target), Target == kDamage || Target == kCalcHitlag ? 1 : 0);
  if (Target == kCalcHitlag) {
    // Both halves of the paired register get the value. The 6.2 grab case finds this 7.0 again in
    // the partner's +0x195C.
    c.regs.fpr[1] = {7.0, 7.0};
  } else {
    c.regs.gpr[3] = rt::read32(c, answer_slot(Target));
  }
}

// The unnamed sequence argument exists only to deduce Targets. The fold over the comma operator
// makes one registration per address, each with its own stand_in instantiation, and marks f1
// instead of r3 as the result of kCalcHitlag.
template <u32... Targets>
void register_stand_ins(testing::LockstepBench& bench, std::integer_sequence<u32, Targets...>) {
  (bench.register_port(Targets, stand_in<Targets>, Targets == kCalcHitlag ? rt::return_kind::f1 : rt::return_kind::r3),
   ...);
}

// Part of one log record. r4 and r5 mean something only for targets whose int_args count reaches
// them.
struct Logged {
  u32 target, r3, r4, r5;
  f32 f1;
};

struct DamageReactionEntry : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  DamageReactionEntry() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_damage_reaction());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    register_stand_ins(
        bench, std::integer_sequence<u32, kDownCheck, kCaptured225, kCaptured228, kFlashChoice, kFlashAfter, kAfterNoKb,
                                     kAttr10, kBind, kScrew, kThrowHit, kCatchEnd, kEndState, kSleep, kDamage,
                                     kCalcHitlag, kRelease, kNoKbOf, kThrowRelease, kItemFlag, kCarryHit, kLying, kBury,
                                     kFrozenHit, kCapture, kAttr10Exit, kHitlagCallback>{});
    rt::write32(cpu(), kCommonDataPointer, kCommonData);
    // The entry receives only the outer object, so the +0x2C link must be in place before a run;
    // the partner object gets the same link below.
    rt::write32(cpu(), kGObj + 0x2C, kFighter);
    // This bit pattern is the double 2^52 + 2^31, the usual PowerPC constant for turning a signed
    // integer into a double.
    rt::write64(cpu(), kBias, 0x4330000080000000ull);
    set_f32(kK0, 0.0f);
    // Base of the absorb limit, to which a fighter's own +0x18A8 is added: 5 + 40 = 45 in the grab
    // cases.
    set_cd(0x140, 5.0f);
    // The scale for the knockback, followed by the three level bounds it is compared with: 40 *
    // 0.5 = 20 reaches the second bound.
    set_cd(0x154, 0.5f);
    set_cd(0x158, 10.0f);
    set_cd(0x15C, 20.0f);
    set_cd(0x160, 30.0f);
    // The hold bound is stored as an integer, while the damage compared with it is a float.
    set_u32(kCommonData + 0x3C0, 12);
    set_u32(kCommonData + 0x498, 0x49849800);
    set_u32(kPartnerGObj + 0x2C, kPartner);
    set_u32(kFighter + 0x10, 14);
    // A state unlike the fighter's 14, so that the 222 expected in r4 of kCalcHitlag can only be
    // the partner's.
    set_u32(kPartner + 0x10, 222);
    set_f(0x2C, -1.0f);
    set_f(0x1850, 40.0f);
    set_u32(kFighter + 0x1860, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_u32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void set_u8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  void set_f32(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void set_f(u32 offset, f32 v) { set_f32(kFighter + offset, v); }
  void set_cd(u32 offset, f32 v) { set_f32(kCommonData + offset, v); }
  u32 word(u32 offset) { return rt::read32(cpu(), kFighter + offset); }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(cpu(), a)); }
  f32 fighter_single(u32 offset) { return single(kFighter + offset); }
  void respond(u32 target, u32 r3) { set_u32(answer_slot(target), r3); }
  // Covers all 0x4000 slots that the mask in answer_slot can reach, so each callee answers zero
  // until respond() is called.
  void clear_answers() {
    for (u32 i = 0; i < 0x4000; ++i) rt::write32(cpu(), kAnswers + 4 * i, 0);
  }
  // Runs the entry in lockstep and returns the calls both sides made.
  std::vector<Logged> run(const char* what) {
    // The first log word is the record count that bounds the read loop below; zeroing it drops the
    // records of earlier runs.
    rt::write32(cpu(), kLog, 0);
    // r24 to r31 are callee-saved in the PowerPC calling convention. Each gets its own pattern,
    // 0x1018 to 0x101F, so a register that is lost or swapped shows after the run.
    for (u32 r = 24; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 + r;
    testing::expect_clean_check(bench, checked, what, kEntry, {kGObj});
    for (u32 r = 24; r < 32; ++r) EXPECT_EQ(cpu().regs.gpr[r], 0x1000 + r);
    std::vector<Logged> out;
    // Offset 36 holds f1 as single-precision bits. The values the tests expect there, such as -1.0
    // and 2.5, are exact in that format.
    for (u32 k = 0; k < rt::read32(cpu(), kLog); ++k)
      out.push_back({testing::damage_logged(cpu(), k, 0), testing::damage_logged(cpu(), k, 4),
                     testing::damage_logged(cpu(), k, 8), testing::damage_logged(cpu(), k, 12),
                     std::bit_cast<f32>(testing::damage_logged(cpu(), k, 36))});
    return out;
  }
};

std::vector<u32> targets_of(const std::vector<Logged>& calls) {
  std::vector<u32> out;
  for (const Logged& c : calls) out.push_back(c.target);
  return out;
}

// Not in a grab: the no-knockback entry, the element statuses in order, and
// the reaction at the end of the road.
TEST_P(DamageReactionEntry, SoloRoads) {
  // Fields with a number in their name are bytes at that fighter offset. answers pairs a callee
  // with the r3 it returns; callees not named return zero.
  struct Case {
    const char* what;
    f32 knockback;
    u32 attribute, state;
    u8 flags2220, bounce2228, item2222;
    u32 item;
    std::vector<std::pair<u32, u32>> answers;
    std::vector<u32> expected;
  };
  // The calls made once the early checks have all answered zero, for a fighter that is neither
  // frozen nor put to sleep.
  const std::vector<u32> tail = {kLying, kBury, kCapture, kEndState, kDamage};
  // head is taken by value, so the shared lists stay unchanged and calls can be nested, as for
  // element 10, where kAttr10Exit follows the tail.
  auto road = [&](std::vector<u32> head, std::vector<u32> rest) {
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
  };
  const std::vector<u32> no_kb = {kDownCheck, kFlashChoice, kAfterNoKb};
  // Complement bytes show that one bit alone decides: 0xE7 is everything but 0x18, 0xDF everything
  // but 0x20, 0x7F everything but 0x80. Any nonzero flash answer must lead to kFlashAfter, hence
  // 1, 2 and an address. States 224 and 225 share one captured call, 227 and 228 the other, and
  // 226 between them gets none. A check that answers 1 ends the list at that call. The frozen
  // state 325 skips kCapture and kEndState and adds kFrozenHit after kDamage.
  const Case cases[] = {
      {"zero knockback beats element 10", 0.0f, 10, 14, 0, 0, 0, 0, {}, no_kb},
      {"flag A", 40.0f, 10, 14, 0x10, 0, 0, 0, {}, no_kb},
      {"flag B", 40.0f, 0, 14, 0x08, 0, 0, 0, {}, no_kb},
      {"other flags are no flag", 40.0f, 0, 14, 0xE7, 0, 0, 0, {}, road({kBind, kScrew}, tail)},
      {"flash answer",
       0.0f,
       0,
       14,
       0,
       0,
       0,
       0,
       {{kFlashChoice, 1}},
       {kDownCheck, kFlashChoice, kFlashAfter, kAfterNoKb}},
      {"flash answer 2",
       0.0f,
       0,
       14,
       0,
       0,
       0,
       0,
       {{kFlashChoice, 2}},
       {kDownCheck, kFlashChoice, kFlashAfter, kAfterNoKb}},
      {"flash answer, a return address",
       0.0f,
       0,
       14,
       0,
       0,
       0,
       0,
       {{kFlashChoice, 0x8008ED10}},
       {kDownCheck, kFlashChoice, kFlashAfter, kAfterNoKb}},
      {"captured 224", 0.0f, 0, 224, 0, 0, 0, 0, {}, {kDownCheck, kCaptured225, kFlashChoice, kAfterNoKb}},
      {"captured 225", 0.0f, 0, 225, 0, 0, 0, 0, {}, {kDownCheck, kCaptured225, kFlashChoice, kAfterNoKb}},
      {"captured 227", 0.0f, 0, 227, 0, 0, 0, 0, {}, {kDownCheck, kCaptured228, kFlashChoice, kAfterNoKb}},
      {"captured 228", 0.0f, 0, 228, 0, 0, 0, 0, {}, {kDownCheck, kCaptured228, kFlashChoice, kAfterNoKb}},
      {"state 226", 0.0f, 0, 226, 0, 0, 0, 0, {}, no_kb},
      {"element 10 enters", 40.0f, 10, 14, 0, 0, 0, 0, {{kAttr10, 1}}, {kAttr10}},
      {"element 10 falls through",
       40.0f,
       10,
       14,
       0,
       0,
       0,
       0,
       {},
       road({kAttr10, kBind, kScrew}, road(tail, {kAttr10Exit}))},
      {"bind", 40.0f, 12, 14, 0, 0, 0, 0, {{kBind, 1}}, {kBind}},
      {"screw", 40.0f, 14, 14, 0, 0, 0, 0, {{kScrew, 1}}, {kBind, kScrew}},
      {"lying", 40.0f, 0, 14, 0, 0, 0, 0, {{kLying, 1}}, {kBind, kScrew, kLying}},
      {"bury", 40.0f, 9, 14, 0, 0, 0, 0, {{kBury, 1}}, {kBind, kScrew, kLying, kBury}},
      {"capture", 40.0f, 16, 14, 0, 0, 0, 0, {{kCapture, 1}}, {kBind, kScrew, kLying, kBury, kCapture}},
      {"frozen", 40.0f, 0, 325, 0, 0, 0, 0, {}, {kBind, kScrew, kLying, kBury, kDamage, kFrozenHit}},
      {"sleep 6", 40.0f, 6, 14, 0, 0xDF, 0, 0, {}, {kBind, kScrew, kLying, kBury, kCapture, kEndState, kSleep}},
      {"sleep 7", 40.0f, 7, 14, 0, 0, 0, 0, {}, {kBind, kScrew, kLying, kBury, kCapture, kEndState, kSleep}},
      {"sleep 7 bounced", 40.0f, 7, 14, 0, 0x20, 0, 0, {}, road({kBind, kScrew}, tail)},
      {"flagged item carried",
       40.0f,
       0,
       14,
       0,
       0,
       0x80,
       kItem,
       {{kItemFlag, 1}},
       {kBind, kScrew, kItemFlag, kCarryHit}},
      {"item, hit flag clear",
       40.0f,
       0,
       14,
       0,
       0,
       0x7F,
       kItem,
       {{kItemFlag, 1}},
       road({kBind, kScrew, kItemFlag}, tail)},
      {"item not flagged", 40.0f, 0, 14, 0, 0, 0x80, kItem, {}, road({kBind, kScrew, kItemFlag}, tail)},
      {"no item", 40.0f, 0, 14, 0, 0, 0x80, 0, {{kItemFlag, 1}}, road({kBind, kScrew}, tail)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Must precede respond(), or an answer of 1 left by an earlier case would end this one early.
    clear_answers();
    for (const auto& [c, v] : k.answers) respond(c, v);
    set_f(0x1850, k.knockback);
    set_u32(kFighter + 0x1860, k.attribute);
    set_u32(kFighter + 0x10, k.state);
    set_u8(kFighter + 0x2220, k.flags2220);
    set_u8(kFighter + 0x2228, k.bounce2228);
    set_u8(kFighter + 0x2222, k.item2222);
    set_u32(kFighter + 0x1974, k.item);
    const std::vector<Logged> calls = run(k.what);
    EXPECT_EQ(targets_of(calls), k.expected);
    for (const Logged& c : calls) {
      // Two callees take something other than the outer object: kAfterNoKb the fighter data and
      // kItemFlag the item.
      const u32 r3 = c.target == kAfterNoKb ? kFighter : c.target == kItemFlag ? kItem : kGObj;
      EXPECT_EQ(c.r3, r3) << fmt::format("{:08X}", c.target);
      if (c.target == kSleep) {
        // Element 6 passes 0 and element 7 passes 1.
        EXPECT_EQ(c.r4, k.attribute - 6);
      }
      // A frozen fighter keeps its state, so 325 is passed on along with the -1.0 the fixture
      // wrote at +0x2C; otherwise r4 is all ones.
      if (c.target == kDamage && k.state == 325) {
        EXPECT_EQ(c.r4, 325u);
        EXPECT_EQ(c.f1, -1.0);
      } else if (c.target == kDamage) {
        EXPECT_EQ(c.r4, ~0u);
        // the incoming facing only once the element-10 check fell through
        EXPECT_EQ(c.f1, k.attribute == 10 ? -1.0 : 0.0);
      }
      if (c.target == kFlashChoice) {
        EXPECT_EQ(c.r4, k.attribute);
      }
    }
  }
}

TEST_P(DamageReactionEntry, DamageLevelBoundaries) {
  // scaled knockback = knockback * 0.5 against bounds 10, 20, 30
  const std::pair<f32, u32> cases[] = {{19.998f, 0}, {20.0f, 1}, {39.99f, 1}, {40.0f, 2}, {60.0f, 3}, {1e30f, 3}};
  // The flag forces the no-knockback path although the knockback is not zero. That path makes
  // exactly three calls here, with kFlashChoice as the second, which is why calls[1] is read
  // below.
  set_u8(kFighter + 0x2220, 0x10);
  // A value equal to a bound belongs to the level above it: 19.998 scales to 9.999 and gives 0,
  // while 20 scales to exactly 10 and gives 1.
  for (const auto& [kb, level] : cases) {
    SCOPED_TRACE(kb);
    set_f(0x1850, kb);
    const std::vector<Logged> calls = run("level");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].r5, level);
  }
  // NaN compares as below no bound, so it must end at the highest level, as 1e30 does.
  set_f(0x1850, std::numeric_limits<f32>::quiet_NaN());
  const std::vector<Logged> calls = run("NaN level");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].r5, 3u);
}

TEST_P(DamageReactionEntry, CommonWordCopiedOnlyWithItsFlag) {
  // The flag bit alone, then every other bit without it.
  for (const u8 flag : {u8(0x01), u8(0xFE)}) {
    set_u8(kFighter + 0x221D, flag);
    // Written before each run, because the first run replaces it with the common word.
    set_u32(kFighter + 0x2064, 0x11111111);
    run("copy");
    EXPECT_EQ(word(0x2064), flag & 1 ? 0x49849800u : 0x11111111u);
  }
}

// Grab outcomes: own = the hit fighter. Knockback 40 unless the partner's is
// zero; the hold test: damage below 12 or the hold-keep flag.
TEST_P(DamageReactionEntry, GrabOutcomes) {
  // The hold test looks at the held fighter in both roles. When the hit fighter is held,
  // own_damage and own_221c decide; when it is the holder, partner_damage and partner_221c do. The
  // 221a bytes allow absorbing only with both bits of 0x30 set.
  struct Case {
    const char* what;
    bool holder;
    u32 attribute;
    f32 own_damage, partner_damage, partner_kb;
    u8 own_221a, partner_221a, own_221c, partner_221c;
    std::vector<std::pair<u32, std::pair<u32, u32>>> calls;  // target, r3, r4 (0 unchecked)
    u32 code;                                                // partner +0x1828 (0xEEEE untouched)
  };
  using C = std::vector<std::pair<u32, std::pair<u32, u32>>>;
  const u32 g = kGObj, p = kPartnerGObj;
  const C no_kb = {{kDownCheck, {g, 0}}, {kFlashChoice, {g, 0}}, {kAfterNoKb, {kFighter, 0}}};
  auto then = [](C a, const C& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // These two checks run before any grab outcome is chosen; element 10 puts kAttr10 in front of
  // them.
  const C head = {{kBind, {g, 0}}, {kScrew, {g, 0}}};
  // Damage 5 is below 12 and holds, while exactly 12 breaks. The hold-keep flag 0x80 makes even 50
  // hold, but element 10 breaks the grab at damage 5 with that flag set. kCatchEnd takes the
  // holder first and the held fighter second, so its arguments swap between the 6 and 7 groups.
  // The partner's code stays 0xEEEE exactly where the partner's knockback is zero; otherwise it is
  // 1 when the hit fighter reacts, 2 when a holder absorbs and 3 when both absorb.
  const Case cases[] = {
      {"6.2 held, holds, partner not hit", false, 0, 5.0f, 0, 0.0f, 0, 0, 0, 0,
       then(then(head, {{kCalcHitlag, {9, 222}}, {kHitlagCallback, {g, 0}}}), no_kb), 0xEEEE},
      {"6.3 held, holds, partner absorbs", false, 0, 5.0f, 0, 3.0f, 0, 0x30, 0, 0, then(head, no_kb), 3},
      {"6.3 partner needs both flags", false, 0, 5.0f, 0, 3.0f, 0, 0x20, 0, 0,
       then(head, {{kThrowHit, {g, 0}}, {kCatchEnd, {p, g}}, {kEndState, {g, 0}}, {kDamage, {g, ~0u}}}), 1},
      {"6.4 held, holds by flag, both react", false, 0, 50.0f, 0, 40.0f, 0, 0, 0x80, 0,
       then(head, {{kThrowHit, {g, 0}}, {kCatchEnd, {p, g}}, {kEndState, {g, 0}}, {kDamage, {g, ~0u}}}), 1},
      {"6.5 held, breaks at the bound", false, 0, 12.0f, 0, 40.0f, 0, 0, 0, 0,
       then(head, {{kCatchEnd, {p, g}}, {kEndState, {g, 0}}, {kDamage, {g, ~0u}}}), 1},
      {"6.5 breaks, partner not hit", false, 0, 12.0f, 0, 0.0f, 0, 0, 0, 0,
       then(head,
            {{kCatchEnd, {p, g}}, {kEndState, {g, 0}}, {kDamage, {g, ~0u}}, {kEndState, {p, 0}}, {kRelease, {p, 0}}}),
       0xEEEE},
      {"6.5 element 10 breaks it",
       false,
       10,
       5.0f,
       0,
       0.0f,
       0,
       0,
       0x80,
       0,
       {{kAttr10, {g, 0}},
        {kBind, {g, 0}},
        {kScrew, {g, 0}},
        {kCatchEnd, {p, g}},
        {kEndState, {g, 0}},
        {kDamage, {g, ~0u}},
        {kEndState, {p, 0}},
        {kRelease, {p, 0}},
        {kAttr10Exit, {g, 0}}},
       0xEEEE},
      {"7.1 holds, absorbs, partner not hit", true, 0, 0, 5.0f, 0.0f, 0x30, 0, 0, 0, then(head, {{kNoKbOf, {g, 0}}}),
       0xEEEE},
      {"7.2 holds, absorbs, grab holds", true, 0, 0, 5.0f, 40.0f, 0x30, 0, 0, 0, then(head, {{kNoKbOf, {g, 0}}}), 2},
      {"7.3 holds, absorbs, grab breaks", true, 0, 0, 12.0f, 40.0f, 0x30, 0, 0, 0,
       then(head, {{kCatchEnd, {g, p}}, {kEndState, {g, 0}}, {kDamage, {g, ~0u}}}), 1},
      {"7.4 holds, reacts, partner not hit", true, 0, 0, 5.0f, 0.0f, 0x20, 0, 0, 0,
       then(head, {{kEndState, {p, 0}},
                   {kThrowRelease, {p, 0}},
                   {kCatchEnd, {g, p}},
                   {kEndState, {g, 0}},
                   {kDamage, {g, ~0u}}}),
       0xEEEE},
      {"7.5 holds, reacts, grab holds", true, 0, 0, 50.0f, 40.0f, 0, 0, 0, 0x80,
       then(head, {{kThrowHit, {p, 0}}, {kCatchEnd, {g, p}}, {kEndState, {g, 0}}, {kDamage, {g, ~0u}}}), 1},
      {"7.5 holds, reacts, grab breaks", true, 0, 0, 12.0f, 40.0f, 0, 0, 0, 0,
       then(head, {{kCatchEnd, {g, p}}, {kEndState, {g, 0}}, {kDamage, {g, ~0u}}}), 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A partner pointer here is what sends the entry into the grab outcomes.
    set_u32(kFighter + 0x1A58, kPartnerGObj);
    // Bit 0x04 marks the holder; 0xFB sets all the other bits, so that none of them can pass for
    // it.
    set_u8(kFighter + 0x221B, k.holder ? 0x04 : 0xFB);
    set_u32(kFighter + 0x1860, k.attribute);
    set_u8(kFighter + 0x221A, k.own_221a);
    set_u8(kPartner + 0x221A, k.partner_221a);
    set_u8(kFighter + 0x221C, k.own_221c);
    set_u8(kPartner + 0x221C, k.partner_221c);
    set_f32(kFighter + 0x1838, k.own_damage);
    set_f32(kPartner + 0x1838, k.partner_damage);
    // Nonzero, so the entry does not take its zero-knockback path before it reaches the grab.
    set_f(0x1850, 40.0f);
    set_f32(kPartner + 0x1850, k.partner_kb);
    set_f(0x18A8, 40.0f);              // own absorb: 40 < 45
    set_f32(kPartner + 0x18A8, 0.0f);  // partner absorb: 3 < 5
    // The two sides hold different values here and at +0x1960, so a copy in the wrong direction
    // fails. In 6.2 the call gets 9 from the hit fighter but 2.5 from the partner.
    set_u32(kFighter + 0x183C, 9);
    set_u32(kPartner + 0x183C, 4);
    set_f32(kFighter + 0x1960, 1.5f);
    set_f32(kPartner + 0x1960, 2.5f);
    // A PowerPC branch through a register ignores the two low address bits, so the call must still
    // arrive at 0x80800000.
    set_u32(kPartner + 0x21D4, kHitlagCallback | 3);
    // With its 0x04 bit already set, the callback expected in 6.2 would be skipped.
    set_u8(kPartner + 0x2219, 0);
    set_u32(kPartner + 0x1828, 0xEEEE);
    // Nonzero, so that the clearing checked for 6.2 can be seen.
    set_u32(kFighter + 0x668, 0x668);
    set_u32(kFighter + 0x66C, 0x66C);
    const std::vector<Logged> calls = run(k.what);
    // Stops the case on a length mismatch, since the loop indexes both lists.
    ASSERT_EQ(calls.size(), k.calls.size());
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const Logged& c = calls[i];
      SCOPED_TRACE(fmt::format("call {} {:08X}", i, c.target));
      EXPECT_EQ(c.target, k.calls[i].first);
      EXPECT_EQ(c.r3, k.calls[i].second.first);
      if (k.calls[i].second.second) {
        EXPECT_EQ(c.r4, k.calls[i].second.second);
      }
      if (c.target == kCalcHitlag) {
        EXPECT_EQ(c.f1, 2.5);
      }
    }
    EXPECT_EQ(rt::read32(cpu(), kPartner + 0x1828), k.code);
    // The extra checks are chosen by the start of the case name, so renaming or renumbering a case
    // silently drops them.
    const std::string w = k.what;
    if (w.rfind("6.2", 0) == 0) {
      EXPECT_EQ(single(kPartner + 0x195C), 7.0f);
      EXPECT_EQ(rt::read8(cpu(), kPartner + 0x221A), 0x20);
      EXPECT_EQ(rt::read8(cpu(), kPartner + 0x2219), 0x04);
      EXPECT_EQ(word(0x668), 0u);
      EXPECT_EQ(word(0x66C), 0u);
    }
    // Two cases start with 6.3; the code picks the one where both absorb and the fighter takes
    // over the partner's pair of values.
    if (w.rfind("6.3", 0) == 0 && k.code == 3) {
      EXPECT_EQ(word(0x183C), 4u);
      EXPECT_EQ(fighter_single(0x1960), 2.5f);
    }
    // The opposite direction: the absorbing holder's 9 and 1.5 go to the partner.
    if (w.rfind("7.2", 0) == 0) {
      EXPECT_EQ(rt::read32(cpu(), kPartner + 0x183C), 9u);
      EXPECT_EQ(single(kPartner + 0x1960), 1.5f);
    }
  }
}

TEST_P(DamageReactionEntry, HitlagShareEdges) {
  set_u32(kFighter + 0x1A58, kPartnerGObj);
  // Damage 1 is under the bound of 12, so the grab holds, and with the partner's knockback at zero
  // every run here takes the 6.2 path.
  set_f32(kFighter + 0x1838, 1.0f);
  set_f32(kPartner + 0x1850, 0.0f);
  set_u32(kPartner + 0x21D4, kHitlagCallback);
  set_u32(kFighter + 0x668, 1);
  set_u32(kFighter + 0x66C, 1);
  // zero hit-lag damage: nothing for the partner, the input words cleared
  set_u32(kFighter + 0x183C, 0);
  set_u8(kPartner + 0x221A, 0x00);
  EXPECT_EQ(targets_of(run("no hit-lag damage")),
            (std::vector<u32>{kBind, kScrew, kDownCheck, kFlashChoice, kAfterNoKb}));
  EXPECT_EQ(rt::read8(cpu(), kPartner + 0x221A), 0);
  EXPECT_EQ(rt::read8(cpu(), kPartner + 0x2219), 0);
  EXPECT_EQ(word(0x668), 0u);
  EXPECT_EQ(word(0x66C), 0u);
  // hit-lag flag already set: no callback; callback word 0: flag set all the same
  set_u32(kFighter + 0x183C, 3);
  // The callback needs both a clear 0x04 bit and a nonzero word. The 0xFB start must end as 0xFF,
  // which shows the bit is merged in and the others are kept.
  for (const auto& [flag, callback, called] :
       {std::tuple{u8(0x04), u32(kHitlagCallback), false}, std::tuple{u8(0xFB), 0u, false},
        std::tuple{u8(0x00), u32(kHitlagCallback), true}}) {
    set_u8(kPartner + 0x2219, flag);
    set_u32(kPartner + 0x21D4, callback);
    const std::vector<u32> got = targets_of(run("hit-lag flag"));
    EXPECT_EQ(std::count(got.begin(), got.end(), kHitlagCallback), called ? 1 : 0);
    EXPECT_EQ(rt::read8(cpu(), kPartner + 0x2219), flag | 0x04);
  }
}

// Runs each test once per mode; the fixture constructor passes the value to set_fp_mode before it
// loads the guest code.
INSTANTIATE_TEST_SUITE_P(FpModes, DamageReactionEntry, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace damage_reaction_entry
}  // namespace korv::game::ft_damage_reaction_entry_lockstep_test
