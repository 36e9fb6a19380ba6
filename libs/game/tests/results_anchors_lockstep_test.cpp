// The results screen's text anchors in lockstep with guest code written
// from their steps, in both floating-point modes: the statistic column's
// line spacing from the anchor joints (rounding, tiny and NaN distances),
// its clamp at 999, the placeholder column of an empty slot and the column
// left out in result kind 3; the score line's position by result kind with
// the inline filling of kind 2; the anchor sampling with its two texts and
// its calls per player; and the place badges with the matrix-dirty test of
// their joints.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_results_anchors_lockstep();

namespace korv::game::results_anchors_lockstep {
namespace {

constexpr u32 kColumn = 0x80175240, kScore = 0x80175A94, kAnchors = 0x80175C5C, kBadges = 0x80176D3C;
constexpr u32 kPool = 0x804DF8E0, kMatch = 0x80A00000, kTexts = 0x80B00000, kJoints = 0x80B40000,
              kCounter = 0x80B70000, kValues = 0x80B70100, kAnchorVec = 0x80B70200, kModels = 0x80B71000,
              kPositions = 0x80B72000, kLoadedFlags = 0x80B73000, kLoaded = 0x80B74000;
constexpr u32 kTextAnchorJoint = 0x8046DC0C, kSlotJoints = 0x8046DC1C, kMatchEndPtr = 0x8046DC7C,
              kScreenModels = 0x8046DBFC, kScoreJoint = 0x8046DD40;

constexpr u32 fn_8017507C = 0x8017507C, TUL_SisLib_803A6754 = 0x803A6754, TUL_SisLib_803A6B98 = 0x803A6B98,
              lb_8000B1CC = 0x8000B1CC, GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Counters kept in guest memory, so that the replayed side sees the same.
u32 next(rt::Cpu& c, u32 which) {
  const u32 n = rt::read32(c, kCounter + 4 * which);
  rt::write32(c, kCounter + 4 * which, n + 1);
  return n;
}
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * next(c, 0); }
void printed_line(rt::Cpu& c) { c.regs.gpr[3] = 3 + next(c, 1); }
void colour(rt::Cpu& c) { c.regs.gpr[3] = 0xC8281E80 + c.regs.gpr[3]; }
// Value k of slot s from the table the test writes.
template <u32 K>
void value(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kValues + 16 * K + 4 * (c.regs.gpr[3] & 3));
}
void count(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] * 37 - 50; }
void clamp(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 1; }
// The joint's world position: its translation, shifted so a copy shows.
void world_position(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w) put(c, c.regs.gpr[5] + 4 * w, get(c, c.regs.gpr[3] + 0x38 + 4 * w) + 0.125f);
}
void new_gobj(rt::Cpu& c) { c.regs.gpr[3] = 0x80B60000 + 0x100 * next(c, 2); }
// The n-th joint loaded has the flags the test wrote for it.
void load_joint(rt::Cpu& c) {
  const u32 n = next(c, 3), j = kLoaded + 0x100 * n;
  rt::write32(c, j + 0x14, rt::read32(c, kLoadedFlags + 4 * n));
  c.regs.gpr[3] = j;
}
void nothing(rt::Cpu&) {}
// The colour call keeps the colour it is handed (a frame slot) outside the
// stack, so that lockstep compares it.
void keep_colour(rt::Cpu& c) {
  const u32 n = next(c, 4);
  rt::write32(c, kCounter + 0x40 + 4 * n, rt::read32(c, c.regs.gpr[5]));
}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  // The unit's ports, with its other functions that the one under check
  // calls as stand-ins.
  explicit Bench(u32 under) {
    b.load(guest_code_results_anchors_lockstep());
    b.register_unit("vantor/gm/gmresult");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(fn_8017507C, colour, r3);
    b.register_port(TUL_SisLib_803A6754, new_text, r3);
    b.register_port(TUL_SisLib_803A6B98, printed_line, r3);
    b.register_port(0x8017AE0C, value<0>, r3);
    b.register_port(0x8017B010, value<1>, r3);
    b.register_port(0x8017B21C, value<2>, r3);
    b.register_port(0x8017ADA8, count, r3);
    b.register_port(0x8017AD78, clamp, r3);
    b.register_port(lb_8000B1CC, world_position, none);
    b.register_port(GObj_Create, new_gobj, r3);
    b.register_port(TUL_JObjLoadJoint, load_joint, r3);
    // Sizing, colouring, the score fillers, object set-up, animation,
    // assertion and the badge record.
    b.register_port(0x803A74F0, keep_colour, none);
    for (const u32 a : {0x803A7548u, 0x80175880u, 0x801756E0u, 0x8017556Cu, 0x80390A70u, 0x8039069Cu,
                        0x80388220u, 0x803732E8u, 0x8016895Cu, 0x8036F8BCu, 0x80370928u, 0x8038FD54u, 0x80179F6Cu})
      b.register_port(a, nothing, none);
    for (const u32 a : {kColumn, kScore})
      if (a != under) b.register_port(a, nothing, none);
    rt::Cpu& c = b.cpu();
    const f32 pool[] = {0.0f, 1.14f, 1.12f, 30.0f, 0.11f, 0.08f, 5.5f, 0.09f, -30.0f};
    for (u32 i = 0; i < 9; ++i) put(c, kPool + 4 * i, pool[i]);
    rt::write32(c, kMatchEndPtr, kMatch);
    rt::write32(c, kTextAnchorJoint, kJoints + 0x700);
    for (u32 w = 0; w < 3; ++w) put(c, kJoints + 0x700 + 0x38 + 4 * w, -12.3456f + 7.0f * f32(w));
    for (u32 i = 0; i < 6; ++i) {
      const u32 j = kJoints + 0x100 * i;
      rt::write32(c, kSlotJoints + 4 * i, j);
      for (u32 w = 0; w < 3; ++w) put(c, j + 0x38 + 4 * w, 3.3333f * f32(i) - 1.7f * f32(w) + 0.01f);
    }
    for (u32 s = 0; s < 4; ++s) {
      rt::write32(c, kScoreJoint + 216 * s, kJoints + 0x800 + 0x100 * s);
      put(c, kJoints + 0x800 + 0x100 * s + 0x38, 41.7f - 9.1f * f32(s));
    }
    put(c, kAnchorVec, 1.5f);
    put(c, kAnchorVec + 4, 66.66f);
    put(c, kAnchorVec + 8, -0.3f);
  }
  rt::Cpu& cpu() { return b.cpu(); }
  void slot_anchor_y(u32 i, f32 y) { put(cpu(), 0x8046DC34 + 12 * i + 4, y); }
  void slot_type(u32 s, u8 t) { rt::write8(cpu(), kMatch + 0x58 + 168 * s, t); }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct ColumnCase {
  const char* what;
  u32 slot;
  u8 result_kind, slot_type;
  f32 y0, y4, y5;
  std::array<u32, 3> values;
};

TEST(ResultsAnchorsLockstep, StatisticColumn) {
  const ColumnCase cases[] = {
      {"plain values", 0, 0, 0, 13.37f, -7.123457f, -28.9f, {0, 12, 998}},
      {"999 and above print 999, negatives as they are", 2, 1, 1, 0.1f, -33.3f, -70.01f,
       {999, 1000, u32(-5)}},
      {"the largest and smallest values", 3, 2, 0, 5.0f, 5.0f, 5.0f, {0x7FFFFFFF, 0x80000000, u32(-999)}},
      {"an empty slot's placeholder column", 1, 0, 3, 2.5f, -1.25f, -4.0625f, {1, 2, 3}},
      {"tiny distances between the anchors", 1, 0, 0, 1.0e-38f, 1.5e-38f, 2.2e-38f, {4, 5, 6}},
      {"a NaN anchor", 0, 0, 3, kNaN, 1.0f, 2.0f, {7, 8, 9}},
      {"result kind 3: no column", 2, 3, 0, 13.37f, -7.123457f, -28.9f, {0, 12, 998}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ColumnCase& k) {
    Bench bench(kColumn);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kMatch + 0x05, k.result_kind);
    bench.slot_type(k.slot, k.slot_type);
    bench.slot_anchor_y(0, k.y0);
    bench.slot_anchor_y(4, k.y4);
    bench.slot_anchor_y(5, k.y5);
    put(c, 0x8046DC34 + 12 * k.slot, 17.25f);
    for (u32 n = 0; n < 3; ++n) rt::write32(c, kValues + 16 * n + 4 * k.slot, k.values[n]);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kColumn, {k.slot});
  });
}

struct ScoreCase {
  const char* what;
  u32 slot;
  u8 result_kind, slot_type;
};

TEST(ResultsAnchorsLockstep, ScoreLine) {
  const ScoreCase cases[] = {
      {"result kind 0: the score filler", 0, 0, 0},       {"result kind 1: the time filler", 1, 1, 0},
      {"result kind 3: x from the panel's joint", 2, 3, 0}, {"result kind 2: a count", 3, 2, 1},
      {"result kind 2, empty slot: placeholder", 1, 2, 3}, {"another kind: the score filler", 3, 9, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ScoreCase& k) {
    Bench bench(kScore);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kMatch + 0x05, k.result_kind);
    bench.slot_type(k.slot, k.slot_type);
    put(c, 0x8046DC34 + 12 * k.slot, -4.75f + f32(k.slot));
    testing::expect_clean_check(bench.b, bench.checked, k.what, kScore, {k.slot, kAnchorVec});
  });
}

TEST(ResultsAnchorsLockstep, AnchorSampling) {
  const ColumnCase cases[] = {
      {"anchor heights", 0, 0, 0, 0, 0, 0, {0, 0, 0}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ColumnCase& k) {
    Bench bench(kAnchors);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kAnchors, {});
    // The offset is the first slot anchor's world y less the text anchor's.
    const f32 slot_y = (3.3333f * 0.0f - 1.7f * 1.0f + 0.01f) + 0.125f, text_y = (-12.3456f + 7.0f * 1.0f) + 0.125f;
    EXPECT_EQ(get(bench.cpu(), 0x8046DBF4), slot_y - text_y);
  });
}

struct BadgeCase {
  const char* what;
  u8 end_reason, team_mode;
  std::array<u8, 4> slot_type, standing;
  std::array<u32, 4> flags;  // of the joints in load order
};

TEST(ResultsAnchorsLockstep, PlaceBadges) {
  const BadgeCase cases[] = {
      {"places 1, 2, 3 and above", 0, 0, {0, 1, 0, 0}, {1, 2, 3, 9}, {0, 0, 0, 0}},
      {"place 0 and empty slots skipped", 0, 0, {3, 0, 0, 3}, {1, 0, 2, 1}, {0, 0, 0, 0}},
      {"a quit: every present player place 1", 7, 0, {0, 3, 1, 0}, {0, 4, 0, 2}, {0, 0, 0, 0}},
      {"team places", 2, 1, {0, 0, 1, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"matrix-dirty: the flag bits one by one", 0, 0, {0, 0, 0, 0}, {1, 1, 1, 1},
       {0x40000000, 0x00000040, 0x00800000, 0x02000000}},
      {"matrix-dirty: bits together", 0, 0, {0, 0, 0, 0}, {2, 2, 2, 2},
       {0x40800000, 0x42800040, 0x40000040, 0xBD7FFFBF}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const BadgeCase& k) {
    Bench bench(kBadges);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kMatch + 0x04, k.end_reason);
    rt::write8(c, kMatch + 0x06, k.team_mode);
    for (u32 t = 0; t < 4; ++t) rt::write8(c, kMatch + 0x24 + 12 * t, u8(t));
    for (u32 i = 0; i < 4; ++i) {
      bench.slot_type(i, k.slot_type[i]);
      rt::write8(c, kMatch + 0x58 + 168 * i + 0x05, k.standing[i]);
      rt::write8(c, kMatch + 0x58 + 168 * i + 0x07, u8(3 - i));
      rt::write32(c, kLoadedFlags + 4 * i, k.flags[i]);
    }
    rt::write32(c, kScreenModels, kModels);
    rt::write32(c, kModels, kModels + 0x10);
    for (u32 n = 0; n < 4; ++n) {
      rt::write32(c, kModels + 0x10 + 4 * n, kModels + 0x100 * (n + 1));
      rt::write32(c, kModels + 0x100 * (n + 1), 0x80C00000 + n);
    }
    for (u32 w = 0; w < 12; ++w) put(c, kPositions + 4 * w, 1.5f * f32(w) - 4.0f);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kBadges, {kPositions});
  });
}

}  // namespace
}  // namespace korv::game::results_anchors_lockstep
