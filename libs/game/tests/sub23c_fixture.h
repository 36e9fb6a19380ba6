#pragma once
// What the tests of the hit recording, the item and action recorders, the KO
// bookkeeping, the per-frame checks and the end-of-match evaluators share: the
// statistics fixture with the bonus operations recorded, `bl` lists planted
// from a vector, fighter records behind GObjs, and the awarded flag bonuses.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23c {

using sub23b::kAssert;
using sub23b::kCommonData;
using sub23b::kCommonDataWord;
using sub23b::kDecisionGetType;
using sub23b::kGetActionStats;
using sub23b::kGetStats;
using sub23b::stats_of;

inline constexpr u32 kSetCount = 0x80038788, kAddOne = 0x80038824, kTakeOne = 0x80038898, kBonusWord = 0x80039418,
                     kCommonDataGetter = 0x80038914;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 kGetEntity = 0x80034110, kGetEntityAtIndex = 0x8003418C, kGetTeam = 0x80033370,
                     kGetDamage = 0x800342B4, kInPlay = 0x8003221C, kLoadCoords = 0x800326CC, kGetFalls = 0x80034CA4,
                     kGetKOs = 0x80034F24;
inline constexpr u32 kFrameCount = 0x8016AEDC, kTeamMode = 0x8016B168;
inline constexpr u32 kIsFighter = 0x80086960, kGetPlayerIndex = 0x80086BE0, kIsSubFighter = 0x800874BC,
                     kGetMotionId = 0x80086C0C, kIsDead = 0x8008732C, kLastAttacker = 0x80087300;
inline constexpr u32 kGetKind = 0x8026B300, kGetOwner = 0x8026BC78;

// A bonus operation as the recorders make it: set (slot, id, value) or add
// one (slot, id) or take one (slot, id).
struct Op {
  enum Kind { set, add, take } kind;
  u32 slot, id, value = 1;
  bool operator==(const Op&) const = default;
};

// Fighter records and their GObjs, apart from the statistics blocks.
inline constexpr u32 fighter_of(u32 n) { return 0x80700000 + 0x4000 * n; }
inline constexpr u32 gobj_of(u32 n) { return 0x80730000 + 0x100 * n; }

struct Sub23c : sub23b::Sub23b {
  // `bl` words from the start of fn, one per entry, in order; kept for
  // site_return.
  void plant(u32 fn, const std::vector<u32>& targets) {
    for (u32 i = 0; i < targets.size(); ++i) engine_smoke::plant_bl_calls(f, fn + 4 * i, {targets[i]});
    planted[fn] = targets;
  }
  // The return address of the k-th planted call of fn to target.
  u32 site_return(u32 fn, u32 target, u32 k = 0) {
    const std::vector<u32>& t = planted.at(fn);
    for (u32 i = 0; i < t.size(); ++i)
      if (t[i] == target && k-- == 0) return fn + 4 * (i + 1);
    ADD_FAILURE() << "no such site";
    return 0;
  }
  // The last call of target returned after its site in fn.
  void expect_site(u32 fn, u32 target, u32 k = 0) {
    const auto calls = f.calls_to(target);
    ASSERT_FALSE(calls.empty()) << std::hex << target;
    EXPECT_EQ(calls.back().lr, site_return(fn, target, k)) << std::hex << target;
  }
  // Fighter n behind GObj n: the GObj's user data, the fighter's own GObj,
  // its slot.
  void make_fighter(u32 n, u32 slot) {
    f.set_u32(gobj_of(n) + 0x2C, fighter_of(n));
    f.set_u32(fighter_of(n), gobj_of(n));
    f.set_u8(fighter_of(n) + 0x0C, u8(slot));
  }
  // The bonus operations stubbed as recording only.
  void record_bonus_ops() {
    f.stub(kSetCount);
    f.stub(kAddOne);
    f.stub(kTakeOne);
  }
  // The bonus operations since the last look.
  std::vector<Op> ops() {
    std::vector<Op> out;
    const auto& calls = f.calls();
    for (size_t i = seen; i < calls.size(); ++i) {
      const auto& c = calls[i];
      if (c.target == kSetCount) out.push_back({Op::set, c.arg(3), c.arg(4), c.arg(5)});
      if (c.target == kAddOne) out.push_back({Op::add, c.arg(3), c.arg(4)});
      if (c.target == kTakeOne) out.push_back({Op::take, c.arg(3), c.arg(4)});
    }
    seen = calls.size();
    return out;
  }
  // The calls of fn since mark.
  std::vector<testing::StubCall> since(u32 fn) {
    std::vector<testing::StubCall> out;
    for (size_t i = mark; i < f.calls().size(); ++i)
      if (f.calls()[i].target == fn) out.push_back(f.calls()[i]);
    return out;
  }
  // The last call of target came from a guest frame of size bytes below the
  // fixture's stack top.
  void expect_frame(u32 target, u32 size) {
    const auto calls = f.calls_to(target);
    ASSERT_FALSE(calls.empty()) << std::hex << target;
    EXPECT_EQ(calls.back().sp, testing::kStackTop - size) << std::hex << target;
  }
  static constexpr u32 bonus(u32 slot, u32 id) { return stats_of(slot) + 0x904 + 4 * id; }
  // The ids whose bonus word of slot is nonzero.
  std::set<u32> awarded(u32 slot) {
    std::set<u32> out;
    for (u32 id = 0; id < 215; ++id)
      if (word(bonus(slot, id))) out.insert(id);
    return out;
  }
  void clear_bonuses(u32 slot) {
    for (u32 id = 0; id < 215; ++id) f.set_u32(bonus(slot, id), 0);
  }
  f32 single(u32 at) { return std::bit_cast<f32>(word(at)); }
  void floats(f64 f1, f64 f2 = 0) {
    regs().fpr[1].ps0 = f1;
    regs().fpr[1].ps1 = f1;
    regs().fpr[2].ps0 = f2;
    regs().fpr[2].ps1 = f2;
  }
  size_t seen = 0, mark = 0;
  std::map<u32, std::vector<u32>> planted;
};

// The end-of-match evaluators: the bonus unit with every bonus a flag bonus,
// so an award shows as a bonus word of 1, and the `bl` words of an award and
// of the safe division.
struct Evaluator : Sub23c {
  static constexpr u32 kDivideFile = 0x803BCFA0, kDivideLine = 16, kDivideCondition = 0x803BCFB0;
  Evaluator() {
    f.register_unit("vantor/pl/plbonus");
    f.stub(kDecisionGetType,
           [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == counted_id ? 1 : bonus_kind; });
  }
  // The calls of one award: the look-up, the no-player assert, the bonus
  // kind and the kind assert.
  static std::vector<u32> award() { return {kGetStats, kAssert, kDecisionGetType, kAssert}; }
  // A list of call sites: single callees and awards in the guest's order.
  static std::vector<u32> sites(std::initializer_list<std::vector<u32>> groups) {
    std::vector<u32> out;
    for (const auto& p : groups) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  // Zeroes the statistics of every slot.
  void clear_stats() {
    for (u32 s = 0; s < 6; ++s)
      for (u32 o = 0; o < 0xDD4; o += 4) f.set_u32(stats_of(s) + o, 0);
  }
  // Runs an evaluator for slot and gives the bonus words it left nonzero.
  std::set<u32> evaluate(u32 fn, u32 slot) {
    call(fn, {slot});
    return awarded(slot);
  }
  // An award checks its slot and the bonus kind: a counted bonus, then the
  // slot that stands for no player, stop the run. Both conditions hold for
  // every award, so only the first award reached can stop it; with `first`
  // given, that is award step `first` of fn, and each stop comes from its
  // own check's site (the slot's before the kind query, the kind's after).
  void expect_award_asserts(u32 fn, u32 slot, int first = -1) {
    struct Stop {
      u32 kind, slot, line, condition;
      int offset;  // from the kind query's return address
    };
    for (const Stop& s : {Stop{1, slot, 57, 0x803BCF48, 4}, Stop{0, 6, 56, 0x803BCF2C, -4}}) {
      SCOPED_TRACE(s.line);
      bonus_kind = s.kind;
      EXPECT_EQ(korv::testing::fatal_text_of([&] { call(fn, {s.slot}); }), "assert");
      const auto a = f.calls_to(kAssert).back();
      EXPECT_EQ(a.arg(3), 0x803BCF20u);
      EXPECT_EQ(a.arg(4), s.line);
      EXPECT_EQ(a.arg(5), s.condition);
      if (first >= 0) {
        EXPECT_EQ(a.lr, site_return(fn, kDecisionGetType, u32(first)) + u32(s.offset));
      }
    }
    bonus_kind = 0;
  }
  // The safe division's assert as the last call; with `n` given, from the
  // n-th planted assert that belongs to no award.
  void expect_divide_assert(u32 fn, u32 slot, int n = -1) {
    EXPECT_EQ(korv::testing::fatal_text_of([&] { call(fn, {slot}); }), "assert");
    const auto a = f.calls_to(kAssert).back();
    EXPECT_EQ(a.arg(3), kDivideFile);
    EXPECT_EQ(a.arg(4), kDivideLine);
    EXPECT_EQ(a.arg(5), kDivideCondition);
    if (n >= 0) {
      EXPECT_EQ(a.lr, divide_site(fn, u32(n)));
    }
  }
  // The return address of the n-th planted assert of fn outside the awards.
  u32 divide_site(u32 fn, u32 n) {
    const std::vector<u32>& t = planted.at(fn);
    for (u32 i = 0; i < t.size(); ++i)
      if (t[i] == kAssert && (i == 0 || (t[i - 1] != kGetStats && t[i - 1] != kDecisionGetType)) && n-- == 0)
        return fn + 4 * (i + 1);
    ADD_FAILURE() << "no such site";
    return 0;
  }
  // With the bonus table giving `id` alone a counted kind, the run stops at
  // the kind check of award step k (the k-th of fn in the guest's order):
  // its kind query and its check return after that step's own sites.
  void expect_kind_check(u32 fn, u32 slot, u32 id, u32 k) {
    counted_id = id;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { call(fn, {slot}); }), "assert");
    counted_id = kNoId;
    const auto query = f.calls_to(kDecisionGetType).back();
    const auto a = f.calls_to(kAssert).back();
    EXPECT_EQ(query.arg(3), id);
    EXPECT_EQ(a.arg(4), 57u);
    EXPECT_EQ(query.lr, site_return(fn, kDecisionGetType, k));
    EXPECT_EQ(a.lr, site_return(fn, kDecisionGetType, k) + 4);
  }
  static constexpr u32 kNoId = 0xFFFFFFFF;
  u32 bonus_kind = 0;       // what the bonus table answers
  u32 counted_id = kNoId;   // the one id it answers a counted kind for
};

// The position of each award step of an evaluator, by bonus id, in the
// guest's order; an id awarded by two steps is left out (its tests name the
// step).
inline std::map<u32, u32> award_steps(const std::vector<u32>& ids) {
  std::map<u32, u32> at, seen;
  for (u32 k = 0; k < ids.size(); ++k) {
    at[ids[k]] = k;
    ++seen[ids[k]];
  }
  for (const auto& [id, n] : seen)
    if (n > 1) at.erase(id);
  return at;
}

// A table case of an evaluator on fixture T: its set-up and the bonuses it
// leaves awarded; word and all make the set-up steps.
template <class T>
struct EvaluatorCases {
  using Step = std::function<void(T&)>;
  struct Case {
    const char* what;
    Step set;
    std::set<u32> bonuses;
  };
  // Stores value at addr.
  static Step word(u32 addr, u32 value) {
    return [=](T& t) { t.f.set_u32(addr, value); };
  }
  // The steps in turn.
  static Step all(std::vector<Step> steps) {
    return [=](T& t) {
      for (const auto& s : steps) s(t);
    };
  }
};

}  // namespace korv::game::sub23c
