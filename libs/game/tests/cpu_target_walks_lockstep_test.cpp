// The CPU player's target choices that walk the fighter list (the nearest
// opponent with its target hold, the nearest opponent to a point, the
// nearest available opponent, the choice ranked by match result, the
// nearest opponent in an admitted state) in lockstep against guest code
// written from their steps at their guest addresses, in both floating-point
// modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_held_opponent_lockstep();
const korv::testing::GuestCode& guest_code_cpu_opponent_near_point_lockstep();
const korv::testing::GuestCode& guest_code_cpu_available_opponent_lockstep();
const korv::testing::GuestCode& guest_code_cpu_ranked_target_lockstep();
const korv::testing::GuestCode& guest_code_cpu_admitted_target_lockstep();

namespace korv::game::cpu_target_walks_lockstep_test {
namespace cpu_target_walks_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kHeldOpponent = 0x800A4BEC;
constexpr u32 kOpponentNearPoint = 0x800A4E8C;
constexpr u32 kAvailableOpponent = 0x800A50D4;
constexpr u32 kRankedTarget = 0x800A53DC;
constexpr u32 kAdmittedTarget = 0x800A5CE0;

// Holds the address of kHeadTable, whose word at 0x20 is the first gobj of the fighter list.
constexpr u32 kListHeads = 0x804D782C;
constexpr u32 kHoldFactor1 = 0x804D8868;
constexpr u32 kHoldFactor2 = 0x804D8914;
constexpr u32 kHeadTable = 0x80A00000;
constexpr u32 kGObjs = 0x80A10000;
constexpr u32 kFighters = 0x80A20000;
// Has to stay above 0x23F4, the end of the ally answer, or neighbouring records would overlap.
constexpr u32 kStride = 0x2400;
constexpr u32 kZones = 0x80B50000;      // left, right, bottom, top as f32
constexpr u32 kRandom = 0x80B50010;     // TUL_Randf's answer as f32
constexpr u32 kPoint = 0x80B50020;      // x, y, z as f32
constexpr u32 kSlotTypes = 0x80B50100;  // per player slot: Player_8003248C's answer
// Answers kept beside each object and record (past the record's 0x23EC bytes).
constexpr u32 kLeftAlone = 0x30;    // in a gobj: ftCo_800A0F00
constexpr u32 kDead = 0x34;         // in a gobj: ftLib_IsDead
constexpr u32 kMatchByte = 0x38;    // in a gobj: gm_8016C6C0
constexpr u32 kAlly = 0x23F0;       // in a record: ftCo_IsAlly against it

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kSignallingNaN = std::numeric_limits<f32>::signaling_NaN();
// Stands for no fighter where an index is expected, and for an unchecked count in expected_count.
// For that reason a hold count of -1, which has the same bits, can't be expected by a case.
constexpr u32 kNone = ~0u;

template <u32 Target, u32 Slot>
void blast_zone(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kZones + 4 * Slot)));
  c.regs.fpr[1] = {v, v};
}
template <u32 Target, u32 Offset>
void answer_of_gobj(rt::Cpu& c) {
  const u32 gobj = c.regs.gpr[3];
  lk::stand_in<Target, 1>(c);
  c.regs.gpr[3] = rt::read32(c, gobj + Offset);
}
// The answer is kept with the second argument, the record of the other fighter, so it does not
// depend on who asks.
void is_ally(rt::Cpu& c) {
  const u32 other = c.regs.gpr[4];
  lk::stand_in<0x800A3844, 2>(c);
  c.regs.gpr[3] = rt::read32(c, other + kAlly);
}
// Only the low byte selects the entry. Slot 0x80 finds the same word whether it arrives as 0x80 or
// sign-extended as 0xFFFFFF80, so a wrongly widened argument does not send the lookup out of the
// table.
void slot_type(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[3];
  lk::stand_in<0x8003248C, 2>(c);
  c.regs.gpr[3] = rt::read32(c, kSlotTypes + 4 * (slot & 0xFF));
}
// Roots positive values in single precision and hands back anything else unchanged. A NaN fails
// the comparison with 0 and so passes through, which the NaN cases need.
void root(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  lk::stand_in<0x8000D5BC, 0, 0, 1>(c);
  const f64 r = x > 0.0 ? f64(std::sqrt(f32(x))) : x;
  c.regs.fpr[1] = {r, r};
}
void random_value(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kRandom)));
  c.regs.fpr[1] = {v, v};
}

// One fighter of the list; the first of a case is the choosing fighter.
struct Fighter {
  // The flag and word fields are named after their offsets in the record. The defaults describe an
  // eligible opponent at the origin, so a case sets only what it is about.
  f32 x = 0, y = 0, z = 0;
  u8 flags_2219 = 0, flags_221d = 0, flags_221f = 0, flags_2224 = 0;
  u32 word_2164 = 0, word_2168 = 0, word_2338 = 0;
  u32 left_alone = 0, dead = 0, ally = 0;
  u32 slot_type = 0, cpu_mode = 0, match_byte = 0;
};
Fighter at(f32 x, f32 y, f32 z = 0) { return Fighter{.x = x, .y = y, .z = z}; }

// The cases fill this by position, so a new member belongs at the end; inserted earlier, it would
// shift the values of the existing cases.
struct Case {
  std::string what;
  std::vector<Fighter> list;
  u32 expected;  // index into the list, or kNone
  bool null_fighter = false;
  u8 flags_1b81 = 0;         // own target-hold flags (held bit 0x80)
  u32 held = kNone;          // index of the held target, or kNone for 0
  u8 flags_1b82 = 0;         // own preference bits (0x18)
  f32 random = 0.5f;         // TUL_Randf
  f32 factor1 = 3.0f, factor2 = 7.0f;
  u32 expected_count = kNone;  // the hold count written, when a target is taken
  std::array<f32, 3> point = {0, 0, 0};
};

struct TargetWalksLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TargetWalksLockstep() {
    bench.load(guest_code_cpu_held_opponent_lockstep());
    bench.load(guest_code_cpu_opponent_near_point_lockstep());
    bench.load(guest_code_cpu_available_opponent_lockstep());
    bench.load(guest_code_cpu_ranked_target_lockstep());
    bench.load(guest_code_cpu_admitted_target_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(0x80224B50, blast_zone<0x80224B50, 0>, rk::f1);
    bench.register_port(0x80224B38, blast_zone<0x80224B38, 1>, rk::f1);
    bench.register_port(0x80224B80, blast_zone<0x80224B80, 2>, rk::f1);
    bench.register_port(0x80224B68, blast_zone<0x80224B68, 3>, rk::f1);
    bench.register_port(0x800A0F00, answer_of_gobj<0x800A0F00, kLeftAlone>, rk::r3);
    bench.register_port(0x8008732C, answer_of_gobj<0x8008732C, kDead>, rk::r3);
    bench.register_port(0x8016C6C0, answer_of_gobj<0x8016C6C0, kMatchByte>, rk::r3);
    bench.register_port(0x800A3844, is_ally, rk::r3);
    bench.register_port(0x8003248C, slot_type, rk::r3);
    bench.register_port(0x8000D5BC, root, rk::f1);
    bench.register_port(0x80380528, random_value, rk::f1);
    // Together with the margins that place writes, 10 across and 12 up and down, these zones give
    // the limits the cases probe: x from -90 to 90 and y from -38 to 68, both ends included.
    put(kZones, -100.0f);
    put(kZones + 4, 100.0f);
    put(kZones + 8, -50.0f);
    put(kZones + 12, 80.0f);
    rt::write32(cpu(), kListHeads, kHeadTable);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  static u32 record(u32 i) { return kFighters + kStride * i; }

  // Writes the whole state a case describes, zeros included, so a flag set for an earlier case
  // does not survive in a record that is used again.
  void place(const Case& k) {
    const auto& list = k.list;
    // An empty list is stored as a null head, since there is no first gobj to point to.
    rt::write32(cpu(), kHeadTable + 0x20, list.empty() ? 0 : kGObjs);
    for (u32 i = 0; i < list.size(); ++i) {
      const Fighter& f = list[i];
      const u32 gobj = kGObjs + 0x40 * i, r = record(i);
      // Player slots at and above 0x80 show how the slot byte is widened.
      const u32 slot = 0x80 + i;
      // The last gobj gets a null link. Records left over from a longer list stay in memory but
      // can't be reached.
      rt::write32(cpu(), gobj + 0x08, i + 1 < list.size() ? gobj + 0x40 : 0);
      rt::write32(cpu(), gobj + 0x2C, r);
      rt::write32(cpu(), gobj + kLeftAlone, f.left_alone);
      rt::write32(cpu(), gobj + kDead, f.dead);
      rt::write32(cpu(), gobj + kMatchByte, f.match_byte);
      // The record points back to its gobj, so a routine that is given a record can get from there
      // to its entry in the list.
      rt::write32(cpu(), r, gobj);
      rt::write8(cpu(), r + 0x0C, u8(slot));
      rt::write32(cpu(), kSlotTypes + 4 * slot, f.slot_type);
      put(r + 0xB0, f.x);
      put(r + 0xB4, f.y);
      put(r + 0xB8, f.z);
      rt::write32(cpu(), r + 0x1A94, f.cpu_mode);
      put(r + 0x1FFC, 10.0f);
      put(r + 0x2000, 12.0f);
      rt::write32(cpu(), r + 0x2164, f.word_2164);
      rt::write32(cpu(), r + 0x2168, f.word_2168);
      rt::write32(cpu(), r + 0x2338, f.word_2338);
      rt::write8(cpu(), r + 0x2219, f.flags_2219);
      rt::write8(cpu(), r + 0x221D, f.flags_221d);
      rt::write8(cpu(), r + 0x221F, f.flags_221f);
      rt::write8(cpu(), r + 0x2224, f.flags_2224);
      rt::write32(cpu(), r + kAlly, f.ally);
    }
    const u32 own = record(0);
    rt::write8(cpu(), own + 0x1B81, k.flags_1b81);
    rt::write8(cpu(), own + 0x1B82, k.flags_1b82);
    // The held target is stored as the address of its record, not of its gobj, and as 0 when the
    // case holds nobody.
    rt::write32(cpu(), own + 0x1AD0, k.held == kNone ? 0 : record(k.held));
    // A count that was never written shows as this value, and the check of expected_count then
    // fails.
    rt::write32(cpu(), own + 0x1AB8, 0xDEADBEEF);
    put(kRandom, k.random);
    put(kHoldFactor1, k.factor1);
    put(kHoldFactor2, k.factor2);
    for (u32 i = 0; i < 3; ++i) put(kPoint + 4 * i, k.point[i]);
  }

  // Placing happens inside the callback, so both floating-point modes start from the same memory
  // and the second does not see flags or counts written by the first. The log is cleared after
  // placing, right before the call.
  void run(u32 fn, const std::vector<Case>& cases) {
    both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
      place(k);
      lk::clear_log(cpu());
      // The second argument is the address of the point for all five routines. With null_fighter
      // the first is 0, although the list is still filled, so the result can't come from an empty
      // list.
      const u32 got = testing::expect_clean_check(bench, checked, k.what, fn, {k.null_fighter ? 0 : record(0), kPoint});
      // The routines answer with a record address, or 0 for nobody, so the index is converted
      // before comparing.
      EXPECT_EQ(got, k.expected == kNone ? 0 : record(k.expected));
      if (k.expected_count != kNone) {
        EXPECT_EQ(rt::read32(cpu(), record(0) + 0x1AB8), k.expected_count);
      }
    });
  }
};

// Builds a fighter that one rule alone excludes: bit 0x40 at 0x2219, a word at 0x2164 that isn't
// 0, a word at 0x2168 while the one at 0x2338 is 0, or bit 0x10 at 0x221F. The value 0x80000000
// for rule 1 would slip past a test for positive numbers.
Fighter excluded_by(int rule, f32 x) {
  Fighter f = at(x, 0);
  switch (rule) {
    case 0: f.flags_2219 = 0x40; break;
    case 1: f.word_2164 = 0x80000000; break;
    case 2: f.word_2168 = 1; break;
    default: f.flags_221f = 0x10; break;
  }
  return f;
}

TEST_F(TargetWalksLockstep, NearestOpponentAndItsHold) {
  // With the word at 0x2338 set as well, the word at 0x2168 no longer excludes, so this fighter
  // stays eligible.
  Fighter both_words = at(2, 0);
  both_words.word_2168 = 5;
  both_words.word_2338 = 6;
  Fighter ally = at(1, 0);
  ally.ally = 1;
  // Has all bits set in the three flag bytes except the ones that exclude: 0x40, 0x10 and 0x20. A
  // test with too wide a mask would drop it and take the fighter at 9 instead.
  Fighter bits_clear = at(3, 0);
  bits_clear.flags_2219 = 0xBF;
  bits_clear.flags_221f = 0xEF;
  bits_clear.flags_2224 = 0xDF;
  Fighter gone = at(1, 0);
  gone.dead = 1;
  Fighter alone = at(1, 0);
  alone.left_alone = 1;
  // The hold count is worked out as 0.75 * 3 * 3 * 7 = 47.25, cut to 47. In the same way 0.5 * 3 *
  // 3 * -1 = -4.5 becomes -4, written here as ~0u - 3. Ties and NaN follow from replacing the best
  // only by a strictly smaller distance: a comparison with NaN is false, so a NaN taken first
  // stays and a later one never gets in.
  const std::vector<Case> cases = {
      {"null fighter", {at(0, 0), at(5, 0)}, kNone, true},
      {"only itself clears the hold bit", {at(0, 0)}, kNone, false, 0xFF},
      {"nearest of three, held for C2*(C1*(C1*r))", {at(0, 0), at(30, 0), at(-10, 5), at(20, -20)}, 2, false,
       0x7F, kNone, 0, 0.75f, 3.0f, 7.0f, 47},
      {"a count below 1 gives 0", {at(0, 0), at(5, 0)}, 1, false, 0, kNone, 0, 0.01f, 1.0f, 0.5f, 0},
      {"a negative count truncates toward zero", {at(0, 0), at(5, 0)}, 1, false, 0, kNone, 0, 0.5f, 3.0f, -1.0f,
       ~0u - 3},
      {"a huge count saturates", {at(0, 0), at(5, 0)}, 1, false, 0, kNone, 0, 1.0f, 1e10f, 1e10f, 0x7FFFFFFF},
      {"a NaN count gives the lowest word", {at(0, 0), at(5, 0)}, 1, false, 0, kNone, 0, kNaN, 3.0f, 7.0f,
       0x80000000},
      {"a tie keeps the first", {at(0, 0), at(3, 4), at(-4, -3)}, 1},
      {"on the left and top limits", {at(0, 0), at(-90, 68), at(-90.01f, 0)}, 1},
      {"past the right, bottom and top limits", {at(0, 0), at(90.5f, 0), at(0, -38.5f), at(0, 68.5f), at(80, 0)}, 4},
      {"a NaN first stays", {at(0, 0), at(kNaN, 0), at(1, 0)}, 1},
      {"a NaN later never wins", {at(0, 0), at(20, 0), at(0, kNaN)}, 1},
      {"a signalling NaN later never wins", {at(0, 0), at(20, 0), at(0, kSignallingNaN)}, 1},
      {"each exclusion rule", {at(0, 0), excluded_by(0, 1), excluded_by(1, 1), excluded_by(2, 1), excluded_by(3, 1),
                               both_words, at(9, 0)}, 5},
      {"other bits, allies, left alone and dead", {at(0, 0), ally, alone, gone, bits_clear, at(9, 0)}, 4},
      {"held and eligible comes back though farther", {at(0, 0), at(2, 0), at(50, 0)}, 2, false, 0x80, 2},
      {"held but no longer eligible ends the hold", {at(0, 0), at(2, 0), excluded_by(1, 50)}, kNone, false, 0xC3, 2},
      {"held with no held target", {at(0, 0), at(2, 0)}, kNone, false, 0x80, kNone},
      {"held target beyond the limits", {at(0, 0), at(2, 0), at(95, 0)}, kNone, false, 0x80, 2},
  };
  run(kHeldOpponent, cases);
}

TEST_F(TargetWalksLockstep, NearestOpponentToAPoint) {
  // The point is the last member of Case, so setting it here spares the cases from spelling out
  // all the defaults before it.
  const auto from = [](Case k, std::array<f32, 3> point) {
    k.point = point;
    return k;
  };
  // Stands exactly on the point the exclusion case uses. The dead and the unavailable fighter are
  // 1 and 2 away from it, so each would win over the expected one, which is 120 away, if its rule
  // were missed.
  Fighter ally = at(40, 0);
  ally.ally = 1;
  Fighter gone = at(40, 1);
  gone.dead = 1;
  Fighter unavailable = at(40, 2);
  unavailable.flags_2224 = 0x20;
  // Distances are taken from the point, but the limits still apply to where a fighter stands. From
  // (40, 0, 0) the squares are 2500, 400 and 1521, so the second opponent wins although the third
  // is nearest to the chooser. In the tie both sums are 9 + 16 + 144 = 169.
  const std::vector<Case> cases = {
      {"null fighter", {at(0, 0), at(5, 0)}, kNone, true},
      from({"only itself, though at the point", {at(40, 0)}, kNone}, {40, 0, 0}),
      from({"measured from the point in three dimensions", {at(0, 0), at(40, 0, 50), at(20, 0, 0), at(1, 0, 0)}, 2},
           {40, 0, 0}),
      from({"depth alone decides", {at(0, 0), at(40, 3, -9), at(40, 3, 8)}, 2}, {40, 3, 0}),
      from({"rounding of the fused sums", {at(0, 0), at(1.1f, 2.2f, 3.3f), at(-1.7f, 0.3f, 3.9f)}, 1},
           {0.1f, 0.7f, 0.9f}),
      from({"a tie keeps the first", {at(0, 0), at(3, 4, 12), at(-4, -3, -12)}, 1}, {0, 0, 0}),
      from({"a NaN depth first stays", {at(0, 0), at(1, 0, kNaN), at(2, 0)}, 1}, {0, 0, 0}),
      from({"a NaN point keeps the first", {at(0, 0), at(30, 0), at(1, 0)}, 1}, {kNaN, 0, 0}),
      from({"the fighter's own limits", {at(0, 0), at(90.5f, 0), at(0, 68.5f), at(-90, -38)}, 3}, {95, 0, 0}),
      from({"exclusions, allies, unavailable", {at(0, 0), excluded_by(0, 40), excluded_by(1, 40), excluded_by(2, 40),
                                                 excluded_by(3, 40), ally, gone, unavailable, at(-80, 0)}, 8},
           {40, 0, 0}),
  };
  run(kOpponentNearPoint, cases);
}

TEST_F(TargetWalksLockstep, NearestAvailableOpponent) {
  Fighter ally = at(1, 0);
  ally.ally = 1;
  Fighter gone = at(1, 0);
  gone.dead = 1;
  Fighter alone = at(1, 0);
  alone.left_alone = 1;
  Fighter unavailable = at(1, 0);
  unavailable.flags_2224 = 0x20;
  // Of the four rules in excluded_by, only the last counts for this routine. In the fourth case
  // the fighters of rules 0, 1 and 2 stand at 3, 2 and 1, and the one at 1 is the expected choice.
  const std::vector<Case> cases = {
      {"null fighter", {at(0, 0), at(5, 0)}, kNone, true},
      {"only itself", {at(0, 0)}, kNone},
      {"nearest of three", {at(0, 0), at(30, 0), at(-10, 5), at(20, -20)}, 2},
      {"three exclusion rules do not apply", {at(0, 0), at(9, 0), excluded_by(0, 3), excluded_by(1, 2),
                                              excluded_by(2, 1)}, 4},
      {"bit 0x10 of 0x221f does", {at(0, 0), at(9, 0), excluded_by(3, 1)}, 1},
      {"allies and unavailable", {at(0, 0), ally, gone, alone, unavailable, at(50, 0)}, 5},
      {"a tie keeps the first", {at(0, 0), at(3, 4), at(-4, -3)}, 1},
      {"on and past the limits", {at(0, 0), at(90.5f, 0), at(0, -38.5f), at(-90, 68)}, 3},
      {"a NaN first stays", {at(0, 0), at(kNaN, kNaN), at(1, 0)}, 1},
  };
  run(kAvailableOpponent, cases);
}

TEST_F(TargetWalksLockstep, RankedByMatchResultThenDistance) {
  // Sets the three values that decide the ranking. A fighter made without it has 0 in all of them,
  // which makes it a person with match byte 0.
  const auto with = [](Fighter f, u32 slot_type, u32 mode, u32 byte) {
    f.slot_type = slot_type;
    f.cpu_mode = mode;
    f.match_byte = byte;
    return f;
  };
  Fighter ally = at(1, 0);
  ally.ally = 1;
  Fighter gone = at(1, 0);
  gone.dead = 1;
  Fighter alone = at(1, 0);
  alone.left_alone = 1;
  Fighter unavailable = at(1, 0);
  unavailable.flags_2224 = 0x20;
  // Stands farther away than the CPU fighter of its case, so it is chosen only because the
  // preference puts persons first. Its bit 0x08 is not the excluding bit 0x10 of the same byte.
  Fighter cpu_bit = with(at(40, 0), 0, 0, 0);
  cpu_bit.flags_221f = 0x08;  // Player_8003248C's second argument
  // Either bit of 0x18 makes a first pass over persons alone, and a second pass over everyone
  // follows if that finds nobody. Within a pass the smaller match byte wins, and distance decides
  // between equal bytes. The preference outranks both: a person at 30 with byte 2 beats a CPU at 5
  // with byte 0. Bytes are signed, so 0xFFFFFFFF counts as -1 and wins from 60 away against a 1 at
  // 5.
  const std::vector<Case> cases = {
      {"null fighter", {at(0, 0), at(5, 0)}, kNone, true},
      {"only itself", {at(0, 0)}, kNone, false, 0, kNone, 0x18},
      {"no preference: nearest, CPU or not", {at(0, 0), with(at(30, 0), 0, 0, 0), with(at(5, 0), 1, 0, 0)}, 2},
      {"preference: a person before a nearer CPU", {at(0, 0), with(at(30, 0), 0, 0, 2), with(at(5, 0), 1, 0, 0)}, 1,
       false, 0, kNone, 0x08},
      {"preference bits 0x10", {at(0, 0), with(at(5, 0), 1, 0, 0), cpu_bit}, 2, false, 0, kNone, 0x10},
      {"preference with CPUs only: second pass", {at(0, 0), with(at(30, 0), 1, 0, 3), with(at(5, 0), 1, 0, 3)}, 2,
       false, 0, kNone, 0x18},
      {"a CPU slot in mode 5 counts as a person",
       {at(0, 0), with(at(5, 0), 1, 0, 0), with(at(30, 0), 1, 5, 9)}, 2, false, 0, kNone, 0x08},
      {"a slot type of 2 is no CPU", {at(0, 0), with(at(5, 0), 1, 0, 0), with(at(30, 0), 2, 0, 9)}, 2, false, 0,
       kNone, 0x08},
      {"a smaller byte wins however far", {at(0, 0), with(at(5, 0), 0, 0, 3), with(at(60, 0), 0, 0, 1)}, 2},
      {"a nearer larger byte never wins", {at(0, 0), with(at(60, 0), 0, 0, 1), with(at(5, 0), 0, 0, 3)}, 1},
      {"bytes compare signed", {at(0, 0), with(at(5, 0), 0, 0, 1), with(at(60, 0), 0, 0, 0xFFFFFFFF)}, 2},
      {"equal bytes: the nearer", {at(0, 0), with(at(30, 0), 0, 0, 4), with(at(5, 0), 0, 0, 4)}, 2},
      {"a full tie keeps the first", {at(0, 0), with(at(3, 4), 0, 0, 4), with(at(-4, -3), 0, 0, 4)}, 1},
      {"a NaN first: same byte keeps it, smaller byte replaces",
       {at(0, 0), with(at(kNaN, 0), 0, 0, 4), with(at(1, 0), 0, 0, 4), with(at(90, 0), 0, 0, 2)}, 3},
      {"a NaN first with no smaller byte stays", {at(0, 0), with(at(kNaN, 0), 0, 0, 4), with(at(1, 0), 0, 0, 4)}, 1},
      {"a signalling NaN in the first pass", {at(0, 0), with(at(0, kSignallingNaN), 0, 0, 4), with(at(1, 0), 0, 0, 4)},
       1, false, 0, kNone, 0x08},
      {"on the limits in the second pass", {at(0, 0), at(90, -38), at(-90.01f, 0)}, 1},
      {"past the limits in both passes",
       {at(0, 0), at(90.5f, 0), at(0, -38.5f), at(0, 68.5f), with(at(-60, 0), 1, 0, 0)}, 4, false, 0, kNone, 0x08},
      {"exclusions, allies, unavailable", {at(0, 0), excluded_by(0, 1), excluded_by(1, 1), excluded_by(2, 1),
                                            excluded_by(3, 1), ally, alone, gone, unavailable, at(70, 0)}, 9},
      {"exclusions in the first pass", {at(0, 0), excluded_by(2, 1), ally, at(70, 0)}, 3, false, 0, kNone, 0x08},
  };
  run(kRankedTarget, cases);
}

TEST_F(TargetWalksLockstep, NearestAdmittedOpponent) {
  // Sets bit 0x02 at 0x221D, one of the two ways in which an opponent is admitted here.
  const auto admitted = [](Fighter f) {
    f.flags_221d = 0x02;
    return f;
  };
  // Applies an exclusion rule to the chooser itself. This routine then answers nobody, even with
  // an admitted opponent 5 away.
  const auto own_excluded = [](int rule) {
    Fighter f = excluded_by(rule, 0);
    return f;
  };
  // The word at 0x2168 without the one at 0x2338 excludes an opponent in the walks for the nearest
  // and the ranked target, but here it admits one, without any flag bit.
  Fighter by_words = at(2, 0);
  by_words.word_2168 = 0x80000000;
  // With both words set it is neither excluded nor admitted, so it is passed over although it
  // stands nearer than the expected choice.
  Fighter both_words = at(1, 0);
  both_words.word_2168 = 1;
  both_words.word_2338 = 1;
  // The same words plus a flag byte of 0xEF, which contains bit 0x02, so the bit alone admits it.
  Fighter both_words_and_bit = both_words;
  both_words_and_bit.x = 3;
  both_words_and_bit.flags_221d = 0xFF & ~0x10;
  // 0xFD has all bits but 0x02, so a test of the wrong bit would admit this fighter, the nearest
  // of its case.
  Fighter not_admitted = at(0.5f, 0);
  not_admitted.flags_221d = 0xFD;
  // For the chooser too, the second word lifts the exclusion by the first, so its case expects a
  // choice.
  Fighter own_both_words = at(0, 0);
  own_both_words.word_2168 = 1;
  own_both_words.word_2338 = 1;
  Fighter ally = admitted(at(1, 0));
  ally.ally = 1;
  Fighter gone = admitted(at(1, 0));
  gone.dead = 1;
  Fighter alone = admitted(at(1, 0));
  alone.left_alone = 1;
  // Admission does not override these exclusions: this fighter and the next carry the admitting
  // bit at distance 1, yet the one at 60 is expected.
  Fighter bit_10 = admitted(at(1, 0));
  bit_10.flags_221f = 0x10;
  Fighter bit_20 = admitted(at(1, 0));
  bit_20.flags_2224 = 0x20;
  // In the cases about the chooser's own state the opponent at 5 is always admitted, so a result
  // of nobody comes from the chooser. The two admission cases order the fighters by distance, so
  // the expected one is chosen only if all nearer ones are refused.
  const std::vector<Case> cases = {
      {"null fighter", {at(0, 0), admitted(at(5, 0))}, kNone, true},
      {"only itself", {at(0, 0)}, kNone},
      {"own bit 0x40", {own_excluded(0), admitted(at(5, 0))}, kNone},
      {"own word 0x2164", {own_excluded(1), admitted(at(5, 0))}, kNone},
      {"own word 0x2168 alone", {own_excluded(2), admitted(at(5, 0))}, kNone},
      {"own bit 0x10", {own_excluded(3), admitted(at(5, 0))}, kNone},
      {"own words both set do not exclude", {own_both_words, admitted(at(5, 0))}, 1},
      {"admitted by the bit or the words", {at(0, 0), not_admitted, both_words, by_words, both_words_and_bit}, 3},
      {"admitted by both words and the bit", {at(0, 0), not_admitted, both_words, both_words_and_bit}, 3},
      {"nearest admitted", {at(0, 0), admitted(at(30, 0)), admitted(at(-10, 5)), admitted(at(20, -20))}, 2},
      {"a tie keeps the first", {at(0, 0), admitted(at(3, 4)), admitted(at(-4, -3))}, 1},
      {"on the limits", {at(0, 0), admitted(at(-90, 68)), admitted(at(-90.01f, 0))}, 1},
      {"past the limits", {at(0, 0), admitted(at(90.5f, 0)), admitted(at(0, -38.5f)), admitted(at(0, 68.5f)),
                           admitted(at(80, 0))}, 4},
      {"a NaN first stays", {at(0, 0), admitted(at(0, kNaN)), admitted(at(1, 0))}, 1},
      {"a signalling NaN first stays", {at(0, 0), admitted(at(kSignallingNaN, 0)), admitted(at(1, 0))}, 1},
      {"unavailable and allies", {at(0, 0), ally, gone, alone, bit_10, bit_20, admitted(at(60, 0))}, 6},
  };
  run(kAdmittedTarget, cases);
}

}  // namespace
}  // namespace cpu_target_walks_lockstep_test
}  // namespace korv::game::cpu_target_walks_lockstep_test
