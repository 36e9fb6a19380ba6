// The two CPU attack option choosers by predicted hit-box overlap, each case
// run on both (the margin chooser with a margin of 0 unless the case is about
// the margin): the output box reset and its store order, the prologue's
// stores and the registers the epilogue restores, the candidate copies and
// slots in each frame, the level, exclusion, allow-list and period filters
// (the period's division at 0 and at -2^31 / -1), the overlap's strict edges,
// the mirrored box, the opponent's swapped reaches, the fall prediction used
// only for an airborne opponent with its square-root slots, the margin
// before the reach factor and out of the stored box, the draw with its ties
// and near-zero total, the assertion, and NaN.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <bit>
#include <limits>
#include <stdexcept>

#include "cpu_attack_test_fixture.h"

namespace korv::game::cpu_attack_choosers {
namespace {

using cpu_attack_testing::CpuAttackTest;

constexpr u32 kKz = 0x804D89D8, kKh = 0x804D89E0, kKf = 0x804D89E8, kKhi = 0x804D89F0, kKlo = 0x804D89F4,
              kKbig = 0x804D89F8, kK3 = 0x804D8A00, kK1 = 0x804D8A08, kKb = 0x804D8A10;
constexpr u32 kOptions = 0x80524000;
constexpr u32 kBox = CpuAttackTest::kFp + 0x1AF4;

struct Variant {
  const char* name;
  u32 fn;
  u32 frame;
  u32 candidates;  // offsets from the function's r1
  u32 own_t, own_fall, opp_t, opp_fall;
  u32 lowest_fpr;
  u32 line;
};
constexpr Variant kOverlap{"overlap", CpuAttackTest::kOverlapChooser, 0x560, 0x3C, 0x34, 0x30, 0x2C, 0x28, 15, 250};
constexpr Variant kMargin{"margin", CpuAttackTest::kMarginChooser, 0x568, 0x40, 0x38, 0x34, 0x30, 0x2C, 14, 453};
constexpr Variant kBoth[] = {kOverlap, kMargin};

struct Option {
  u32 id = 1;
  i32 frame = 3;
  f32 left = 5.0f, right = 15.0f, bottom = 0.0f, top = 10.0f, weight = 1.0f;
  i32 period = 1, level = 0;
};

struct CpuChoosers : CpuAttackTest {
  CpuChoosers() {
    f.set_f32(kKz, 0.0f);
    f.set_f64(kKh, 0.5);
    f.set_f64(kKf, 0.0);
    f.set_f32(kKhi, 0.00001f);
    f.set_f32(kKlo, -0.00001f);
    f.set_f32(kKbig, 10000.0f);
    f.set_f64(kK3, 3.0);
    f.set_f64(kK1, 1.0);
    f.set_f64(kKb, 4503601774854144.0);
    // The fighter at the origin facing +x, the opponent 10 ahead facing it.
    f.set_f32(kFp + 0x2C, 1.0f);
    f.set_f32(kFp + 0x38, 1.0f);
    f.set_f32(kFp + 0x1FF8, 1.0f);
    f.set_u32(kFp + 0x1A98, 5);
    f.set_u32(kFp + 0x1B08, 12);
    f.set_f32(kTp + 0x2C, -1.0f);
    f.set_f32(kTp + 0xB0, 10.0f);
    f.set_f32(kTp + 0x1FE4, 2.0f);
    f.set_f32(kTp + 0x1FE8, 2.0f);
    f.set_f32(kTp + 0x1FF0, 10.0f);
  }
  void options(const std::vector<Option>& list) {
    u32 e = kOptions;
    for (const Option& o : list) {
      f.set_u32(e, o.id);
      f.set_u32(e + 4, u32(o.frame));
      f.set_f32(e + 8, o.left);
      f.set_f32(e + 12, o.right);
      f.set_f32(e + 16, o.bottom);
      f.set_f32(e + 20, o.top);
      f.set_f32(e + 24, o.weight);
      f.set_u32(e + 28, u32(o.period));
      f.set_u32(e + 32, u32(o.level));
      e += 36;
    }
    f.set_u32(e, 0);
  }
  u32 choose(const Variant& v, f64 margin = 0.0, u32 list = kOptions) {
    cpu().regs.gpr[3] = kFp;
    cpu().regs.gpr[4] = kTp;
    cpu().regs.gpr[5] = list;
    cpu().regs.fpr[1] = {margin, margin};
    log = f.call(v.fn);
    return cpu().regs.gpr[3];
  }
  u32 frame_base(const Variant& v) { return testing::kStackTop - v.frame; }
  std::vector<u32> box() { return {word(kBox), word(kBox + 4), word(kBox + 8), word(kBox + 12)}; }
  static std::vector<u32> bits(f32 a, f32 b, f32 c, f32 d) {
    return {std::bit_cast<u32>(a), std::bit_cast<u32>(b), std::bit_cast<u32>(c), std::bit_cast<u32>(d)};
  }
  mem::WriteLog log;  // of the last call
};

TEST_F(CpuChoosers, ResetAndNoList) {
  for (const Variant& v : kBoth) {
    fresh();
    f.set_f32(kKz, 0.25f);
    for (u32 k = 0; k < 4; ++k) f.set_u32(kBox + 4 * k, 0xDEADBEEF);
    EXPECT_EQ(choose(v, 0.0, 0), 0u) << v.name;
    EXPECT_EQ(box(), bits(0.25f, 0.25f, 0.25f, 0.25f)) << v.name;
    std::vector<std::string> box_stores;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("80501A", 0) == 0 || s.rfind("80501B", 0) == 0) box_stores.push_back(s);
    EXPECT_EQ(box_stores, (std::vector<std::string>{"80501B00: 3E800000", "80501AFC: 3E800000", "80501AF8: 3E800000",
                                                    "80501AF4: 3E800000"}))
        << v.name;
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(CpuChoosers, PrologueStoresAndRestoredRegisters) {
  for (const Variant& v : kBoth) {
    fresh();
    options({Option{}});
    for (u32 r = 14; r < 32; ++r) cpu().regs.fpr[r] = {100.0 + r, 200.0 + r};
    for (u32 r = 29; r < 32; ++r) cpu().regs.gpr[r] = 0x11110000 + r;
    draws = {0.5};
    EXPECT_EQ(choose(v), 1u);
    const u32 r1 = frame_base(v);
    std::vector<std::string> expected{fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress),
                                      fmt::format("{:08X}: {:08X}", r1, testing::kStackTop)};
    for (u32 r = 31; r >= v.lowest_fpr; --r)
      expected.push_back(
          fmt::format("{:08X}: {:016X}", r1 + v.frame - 8 - 8 * (31 - r), std::bit_cast<u64>(100.0 + r)));
    for (u32 r = 31; r >= 29; --r)
      expected.push_back(fmt::format("{:08X}: {:08X}", r1 + 0x4D4 - 4 * (31 - r), 0x11110000 + r));
    const auto stores = testing::store_texts(log);
    ASSERT_GE(stores.size(), expected.size()) << v.name;
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + expected.size()), expected) << v.name;
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(cpu().regs.fpr[r].ps0, 100.0 + r) << v.name << " f" << r;
    for (u32 r = 29; r < 32; ++r) EXPECT_EQ(cpu().regs.gpr[r], 0x11110000 + r) << v.name << " r" << r;
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(CpuChoosers, CandidateCopiesAndTheConversionSlot) {
  for (const Variant& v : kBoth) {
    fresh();
    Option a{.id = 7, .frame = -2, .weight = 1.5f};
    Option skipped{.id = 8, .level = 6};
    Option b{.id = 9, .frame = 4, .weight = 2.5f};
    options({a, skipped, b});
    draws = {0.1};
    EXPECT_EQ(choose(v), 7u);
    const u32 r1 = frame_base(v);
    for (u32 k = 0; k < 9; ++k) {
      EXPECT_EQ(word(r1 + v.candidates + 4 * k), word(kOptions + 4 * k)) << v.name << " word " << k;
      EXPECT_EQ(word(r1 + v.candidates + 36 + 4 * k), word(kOptions + 72 + 4 * k)) << v.name << " word " << k;
    }
    // The level filter comes before the conversion: the last one is b's.
    EXPECT_EQ(word(r1 + 0x4C0), 0x43300000u) << v.name;
    EXPECT_EQ(word(r1 + 0x4C4), 0x80000004u) << v.name;
    EXPECT_EQ(box(), bits(5.0f, 0.0f, 15.0f, 10.0f)) << v.name;
    EXPECT_EQ(count(kRandf), 1u);
  }
}

TEST_F(CpuChoosers, LevelAndExclusionFilters) {
  struct Case {
    i32 cpu_level;
    i32 option_level;
    std::vector<u32> excluded;
    u8 excluded_count;
    u32 result;
  };
  const Case cases[] = {
      {5, 5, {}, 0, 1},     {5, 6, {}, 0, 0},
      {0, -1, {}, 0, 1},  // signed
      {-2, -1, {}, 0, 0},   {5, 0, {3, 1}, 2, 0},
      {5, 0, {3, 1}, 1, 1},  // only the first word counts
      {5, 0, {1}, 0, 1},    {5, 0, {3, 4, 5, 6, 7, 8, 9, 1}, 8, 0},
  };
  for (const Variant& v : kBoth) {
    for (const Case& c : cases) {
      fresh();
      f.set_u32(kFp + 0x1A98, u32(c.cpu_level));
      for (u32 k = 0; k < 8; ++k) f.set_u32(kFp + 0x1B54 + 4 * k, k < c.excluded.size() ? c.excluded[k] : 0x55);
      f.set_u8(kFp + 0x1B74, c.excluded_count);
      options({Option{.level = c.option_level}});
      if (c.result) draws = {0.5};
      EXPECT_EQ(choose(v), c.result) << v.name << " " << c.cpu_level << " " << c.option_level << " "
                                     << int(c.excluded_count);
      EXPECT_EQ(count(kRandf), c.result ? 1u : 0u);
    }
  }
}

TEST_F(CpuChoosers, PeriodTestWithoutAllowList) {
  struct Case {
    i32 counter, period;
    bool admitted;
  };
  const Case cases[] = {
      {12, 1, true},
      {12, 5, false},
      {12, 4, true},
      {0, 0, true},
      {5, 0, false},
      {-5, 0, false},
      {-6, 3, true},
      {7, -7, true},
      {-7, 2, false},
      {std::numeric_limits<i32>::min(), -1, false},  // the quotient is -1: remainder 2^31 - 1
      {std::numeric_limits<i32>::min(), 1, true},
  };
  for (const Variant& v : kBoth) {
    for (const Case& c : cases) {
      fresh();
      f.set_u32(kFp + 0x1B08, u32(c.counter));
      options({Option{.period = c.period}});
      if (c.admitted) draws = {0.5};
      EXPECT_EQ(choose(v), c.admitted ? 1u : 0u) << v.name << " " << c.counter << " " << c.period;
    }
  }
}

TEST_F(CpuChoosers, AllowListReplacesThePeriodAndCountsDuplicates) {
  // Options 1 (weight 1) and 2 (weight 1) both meet; option 3 does not meet.
  const std::vector<Option> list{Option{.id = 1, .period = 1000}, Option{.id = 2, .period = 1000},
                                 Option{.id = 3, .left = 20.0f, .right = 30.0f}};
  struct Case {
    std::vector<u32> allowed;
    f64 r;
    u32 result;
  };
  const Case cases[] = {
      {{2}, 0.5, 2},
      {{3}, 0.5, 0},              // listed but not meeting
      {{2, 1, 2}, 0.3333333, 1},  // candidates 1, 2, 2 in option order: 1 takes a third
      {{2, 1, 2}, 0.34, 2},
      {{2, 1, 2}, 0.35, 2},
      {{9}, 0.5, 0},
  };
  for (const Variant& v : kBoth) {
    for (const Case& c : cases) {
      fresh();
      options(list);
      for (u32 k = 0; k < c.allowed.size(); ++k) f.set_u32(kFp + 0x1B30 + 4 * k, c.allowed[k]);
      f.set_u8(kFp + 0x1B50, u8(c.allowed.size()));
      if (c.result) draws = {c.r};
      EXPECT_EQ(choose(v), c.result) << v.name << " " << c.allowed.size() << " " << c.r;
      EXPECT_EQ(count(kRandf), c.result ? 1u : 0u);
    }
  }
  // The duplicates are copies in the frame, in option order: option 1 once,
  // then option 2 twice.
  for (const Variant& v : kBoth) {
    fresh();
    options(list);
    for (const u32 k : {0u, 1u, 2u}) f.set_u32(kFp + 0x1B30 + 4 * k, k == 1 ? 1 : 2);
    f.set_u8(kFp + 0x1B50, 3);
    draws = {0.9};
    EXPECT_EQ(choose(v), 2u);
    const u32 c0 = frame_base(v) + v.candidates;
    EXPECT_EQ(word(c0), 1u);
    EXPECT_EQ(word(c0 + 36), 2u);
    EXPECT_EQ(word(c0 + 72), 2u);
  }
}

TEST_F(CpuChoosers, OverlapEdgesAreStrict) {
  // dx = 10, dy = 0, reaches 2 and height 10: the box meets when
  // dy < top, bottom < 10, left < 12 and 8 < right.
  struct Case {
    f32 left, right, bottom, top;
    bool meets;
  };
  const Case cases[] = {
      {5.0f, 15.0f, 0.0f, 10.0f, true},  {5.0f, 8.0f, 0.0f, 10.0f, false},
      {5.0f, 8.5f, 0.0f, 10.0f, true},   {12.0f, 15.0f, 0.0f, 10.0f, false},
      {11.5f, 15.0f, 0.0f, 10.0f, true}, {5.0f, 15.0f, 0.0f, 0.0f, false},
      {5.0f, 15.0f, 0.0f, 0.5f, true},   {5.0f, 15.0f, 10.0f, 20.0f, false},
      {5.0f, 15.0f, 9.5f, 20.0f, true},  {5.0f, 15.0f, std::numeric_limits<f32>::quiet_NaN(), 10.0f, false},
  };
  for (const Variant& v : kBoth) {
    for (const Case& c : cases) {
      fresh();
      options({Option{.left = c.left, .right = c.right, .bottom = c.bottom, .top = c.top}});
      if (c.meets) draws = {0.5};
      EXPECT_EQ(choose(v), c.meets ? 1u : 0u)
          << v.name << " " << c.left << " " << c.right << " " << c.bottom << " " << c.top;
    }
  }
}

TEST_F(CpuChoosers, ScaleReachFactorAndMotion) {
  struct Case {
    f32 size, reach_scale;
    f32 vx, opp_vx;
    i32 frame;
    f64 kb;
    f32 right;
    bool meets;
  };
  // Without motion the right edge must pass 8 after size and factor.
  const Case cases[] = {
      {2.0f, 1.0f, 0, 0, 3, 4503601774854144.0, 4.5f, true},
      {2.0f, 1.0f, 0, 0, 3, 4503601774854144.0, 4.0f, false},
      {1.0f, 3.0f, 0, 0, 3, 4503601774854144.0, 4.5f, true},  // R = 0.5 * 3 + 0.5 = 2
      {1.0f, 3.0f, 0, 0, 3, 4503601774854144.0, 4.0f, false},
      {1.0f, 1.0f, 0, 1.0f, 3, 4503601774854144.0, 11.5f, true},  // the opponent at 13
      {1.0f, 1.0f, 0, 1.0f, 3, 4503601774854144.0, 11.0f, false},
      {1.0f, 1.0f, 2.0f, 1.0f, 3, 4503601774854144.0, 5.5f, true},  // dx = 13 - 6
      {1.0f, 1.0f, 2.0f, 1.0f, 3, 4503601774854144.0, 5.0f, false},
      {1.0f, 1.0f, 0, 1.0f, -3, 4503601774854144.0, 5.5f, true},   // a signed frame: 7
      {1.0f, 1.0f, 0, 1.0f, 3, 4503601774854143.0, 12.0f, false},  // the bias read: t = 4, 14
      {1.0f, 1.0f, 0, 1.0f, 3, 4503601774854143.0, 12.5f, true},
  };
  for (const Variant& v : kBoth) {
    for (const Case& c : cases) {
      fresh();
      f.set_f32(kFp + 0x38, c.size);
      f.set_f32(kFp + 0x1FF8, c.reach_scale);
      f.set_f32(kFp + 0xC8, c.vx);
      f.set_f32(kTp + 0xC8, c.opp_vx);
      f.set_f64(kKb, c.kb);
      options({Option{.frame = c.frame, .left = 0.0f, .right = c.right}});
      if (c.meets) draws = {0.5};
      EXPECT_EQ(choose(v), c.meets ? 1u : 0u)
          << v.name << " " << c.size << " " << c.reach_scale << " " << c.vx << " " << c.frame << " " << c.right;
      if (c.meets) {
        EXPECT_EQ(box(), bits(0.0f, 0.0f, c.size * c.right, c.size * 10.0f)) << v.name;
      }
    }
  }
}

TEST_F(CpuChoosers, FacingMirrorsTheBoxAndTheOpponentsReaches) {
  struct Case {
    f32 facing, opp_facing, kf;
    f32 opp_x;
    f32 front, back;
    f32 left, right;
    bool meets;
  };
  const Case cases[] = {
      // Facing -x (or exactly Kz): the box is [-right, -left].
      {-1.0f, 1.0f, 0.0f, -10.0f, 2.0f, 2.0f, 5.0f, 8.5f, true},
      {-1.0f, 1.0f, 0.0f, -10.0f, 2.0f, 2.0f, 5.0f, 8.0f, false},
      {0.0f, 1.0f, 0.0f, -10.0f, 2.0f, 2.0f, 5.0f, 8.5f, true},
      {0.0f, 1.0f, 0.0f, 10.0f, 2.0f, 2.0f, 5.0f, 15.0f, false},
      // Opponent facing above Kf: its front reach extends toward +x.
      {1.0f, 1.0f, 0.0f, 10.0f, 2.0f, 0.5f, 0.0f, 9.0f, false},  // behind it: 10 - 0.5
      {1.0f, 1.0f, 0.0f, 10.0f, 2.0f, 0.5f, 0.0f, 9.75f, true},
      {1.0f, -1.0f, 0.0f, 10.0f, 2.0f, 0.5f, 0.0f, 8.5f, true},  // facing it: 10 - 2
      {1.0f, 0.0f, 0.0f, 10.0f, 2.0f, 0.5f, 0.0f, 8.5f, true},   // not above Kf
      {1.0f, 0.25f, 0.5f, 10.0f, 2.0f, 0.5f, 0.0f, 8.5f, true},  // Kf read from data
      {1.0f, 0.75f, 0.5f, 10.0f, 2.0f, 0.5f, 0.0f, 8.5f, false},
  };
  for (const Variant& v : kBoth) {
    for (const Case& c : cases) {
      fresh();
      f.set_f32(kFp + 0x2C, c.facing);
      f.set_f32(kTp + 0x2C, c.opp_facing);
      f.set_f64(kKf, c.kf);
      f.set_f32(kTp + 0xB0, c.opp_x);
      f.set_f32(kTp + 0x1FE4, c.front);
      f.set_f32(kTp + 0x1FE8, c.back);
      options({Option{.left = c.left, .right = c.right}});
      if (c.meets) draws = {0.5};
      EXPECT_EQ(choose(v), c.meets ? 1u : 0u)
          << v.name << " " << c.facing << " " << c.opp_facing << " " << c.kf << " " << c.right;
      // The stored box is never mirrored.
      if (c.meets) {
        EXPECT_EQ(box(), bits(c.left, 0.0f, c.right, 10.0f)) << v.name;
      }
    }
  }
}

TEST_F(CpuChoosers, FallPredictionOnlyForAnAirborneOpponent) {
  // The fighter falls nowhere (g inside the near-zero interval: fall time
  // Kbig, sqrt(4) = 2, times g = 0); the opponent with g' = 1 and tv' = 5
  // falls to y' - 0.5 * 1 * sqrt(4) = -1 by frame 4, so a box whose top is
  // -0.5 meets it only when it falls.
  for (const Variant& v : kBoth) {
    for (const u32 opp_airborne : {0u, 1u, 2u}) {
      fresh();
      f.set_u32(kFp + 0xE0, 1);  // the fighter's own flag is not read
      f.set_f32(kTp + 0x16C, 1.0f);
      f.set_f32(kTp + 0x170, 5.0f);
      f.set_u32(kTp + 0xE0, opp_airborne);
      const u32 r1 = frame_base(v);
      for (const u32 slot : {v.own_t, v.own_fall, v.opp_t, v.opp_fall}) f.set_u32(r1 + slot, 0x5A5A5A5A);
      options({Option{.frame = 4, .bottom = -10.0f, .top = -0.5f}});
      if (opp_airborne == 1) draws = {0.5};
      EXPECT_EQ(choose(v), opp_airborne == 1 ? 1u : 0u) << v.name << " " << opp_airborne;
      const u32 written = opp_airborne == 1 ? 0x40000000u : 0x5A5A5A5Au;
      EXPECT_EQ(word(r1 + v.own_t), written) << v.name;
      EXPECT_EQ(word(r1 + v.opp_t), written) << v.name;
      EXPECT_EQ(word(r1 + v.own_fall), 0x5A5A5A5Au) << v.name;
      EXPECT_EQ(word(r1 + v.opp_fall), 0x5A5A5A5Au) << v.name;
    }
  }
}

TEST_F(CpuChoosers, FallPastTheFallTime) {
  // The opponent: tv' = 1, vy' = 0, g' = 1: T' = 1, t = 4: s = sqrt(1) = 1,
  // c = y' - 0.5, e = -1 * 3, dy = -3.5 - ys. The fighter: tv = 1, y = 0,
  // g = 1: T = 1, ys = 0 - 0.5 - 3 = -3.5. So dy = 0, as straight-line; a
  // top of 0.25 meets. With the fighter's fall time Kbig instead (g = 0),
  // ys = 0 and dy = -3.5: a top of -3.25 meets.
  struct Case {
    f32 g;
    f32 top, bottom;
    bool meets;
    bool own_fall_slot;
  };
  for (const Variant& v : kBoth) {
    for (const Case c : {Case{1.0f, 0.25f, -10.0f, true, true},
                         {1.0f, -0.25f, -10.0f, false, true},
                         {0.0f, -3.25f, -10.0f, true, false},
                         {0.0f, -3.75f, -10.0f, false, false}}) {
      fresh();
      f.set_u32(kTp + 0xE0, 1);
      f.set_f32(kTp + 0x16C, 1.0f);
      f.set_f32(kTp + 0x170, 1.0f);
      f.set_f32(kFp + 0x16C, c.g);
      f.set_f32(kFp + 0x170, 1.0f);
      const u32 r1 = frame_base(v);
      for (const u32 slot : {v.own_t, v.own_fall, v.opp_t, v.opp_fall}) f.set_u32(r1 + slot, 0x5A5A5A5A);
      options({Option{.frame = 4, .bottom = c.bottom, .top = c.top}});
      if (c.meets) draws = {0.5};
      EXPECT_EQ(choose(v), c.meets ? 1u : 0u) << v.name << " " << c.g << " " << c.top;
      EXPECT_EQ(word(r1 + v.opp_fall), 0x3F800000u) << v.name;
      EXPECT_EQ(word(r1 + v.opp_t), 0x5A5A5A5Au) << v.name;
      EXPECT_EQ(word(r1 + v.own_fall), c.own_fall_slot ? 0x3F800000u : 0x5A5A5A5Au) << v.name;
      EXPECT_EQ(word(r1 + v.own_t), c.own_fall_slot ? 0x5A5A5A5Au : 0x40000000u) << v.name;
    }
  }
}

TEST_F(CpuChoosers, FallWithNaNSkipsTheOption) {
  for (const Variant& v : kBoth) {
    fresh();
    f.set_u32(kTp + 0xE0, 1);
    f.set_f32(kTp + 0x16C, std::numeric_limits<f32>::quiet_NaN());
    f.set_f32(kTp + 0x170, 5.0f);
    options({Option{.frame = 4, .bottom = -1e30f, .top = 1e30f}});
    EXPECT_EQ(choose(v), 0u) << v.name;
    EXPECT_EQ(count(kRandf), 0u);
  }
}

TEST_F(CpuChoosers, MarginLengthensTheFarAndTopEdgesBeforeTheFactor) {
  // R = 2 (reach scale 3): edges are (edge * sc + m) * R. dx = 10, reaches
  // 2: the far edge must pass 8, the near edge stay below 12.
  struct Case {
    f32 facing;
    f32 opp_x;
    f32 left, right, bottom, top;
    f64 margin;
    bool meets;
  };
  const Case cases[] = {
      {1.0f, 10.0f, 0.0f, 3.5f, 0.0f, 10.0f, 0.5, false},  // (3.5 + 0.5) * 2 = 8
      {1.0f, 10.0f, 0.0f, 3.5f, 0.0f, 10.0f, 0.75, true},  // 8.5; edge * R + m would be 7.75
      {1.0f, 10.0f, 0.0f, 3.5f, 0.0f, 10.0f, 0.0, false},
      {1.0f, 10.0f, 6.0f, 20.0f, 0.0f, 10.0f, 5.0, false},  // the near edge takes no margin
      {1.0f, 10.0f, 0.0f, 20.0f, 0.0f, -0.25f, 0.5, true},  // top (-0.25 + 0.5) * 2 = 0.5
      {1.0f, 10.0f, 0.0f, 20.0f, 0.0f, -0.25f, 0.125, false},
      {1.0f, 10.0f, 0.0f, 20.0f, 5.0f, 20.0f, 5.0, false},   // the bottom edge takes no margin
      {-1.0f, -10.0f, 0.0f, 3.5f, 0.0f, 10.0f, 0.75, true},  // mirrored: the left edge moves
      {-1.0f, -10.0f, 0.0f, 3.5f, 0.0f, 10.0f, 0.5, false},
      {-1.0f, -10.0f, 6.0f, 20.0f, 0.0f, 10.0f, 5.0, false},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_f32(kFp + 0x1FF8, 3.0f);
    f.set_f32(kFp + 0x2C, c.facing);
    f.set_f32(kTp + 0xB0, c.opp_x);
    f.set_f32(kTp + 0x2C, -c.facing);
    options({Option{.left = c.left, .right = c.right, .bottom = c.bottom, .top = c.top}});
    if (c.meets) draws = {0.5};
    EXPECT_EQ(choose(kMargin, c.margin), c.meets ? 1u : 0u)
        << c.facing << " " << c.left << " " << c.right << " " << c.top << " " << c.margin;
    // The stored box: edges times the size only.
    if (c.meets) {
      EXPECT_EQ(box(), bits(c.left, c.bottom, c.right, c.top));
    }
    // The margin-free chooser never meets these.
    if (c.meets) {
      fresh();
      EXPECT_EQ(choose(kOverlap), 0u);
    }
  }
}

TEST_F(CpuChoosers, DrawByWeightWithTies) {
  const std::vector<Option> list{Option{.id = 1, .weight = 1.0f}, Option{.id = 2, .weight = 1.0f},
                                 Option{.id = 3, .weight = 2.0f}};
  struct Case {
    f64 k1;
    f64 r;
    u32 result;
  };
  const Case cases[] = {
      {1.0, 0.25, 1},      {1.0, 0.2500001, 2}, {1.0, 0.5, 2},
      {1.0, 1.0, 3},       {1.0, 0.0, 1},       {2.0, 0.5, 1},  // the numerator read from data: fractions doubled
      {2.0, 0.5000001, 2},
  };
  for (const Variant& v : kBoth) {
    for (const Case& c : cases) {
      fresh();
      f.set_f64(kK1, c.k1);
      options(list);
      draws = {c.r};
      EXPECT_EQ(choose(v), c.result) << v.name << " " << c.k1 << " " << c.r;
      EXPECT_EQ(count(kAssert), 0u);
    }
  }
}

TEST_F(CpuChoosers, NearZeroTotalAndTheAssertion) {
  for (const Variant& v : kBoth) {
    fresh();
    options({Option{.id = 1, .weight = 0.000005f}, Option{.id = 2, .weight = 0.000001f}});
    draws = {0.0};
    EXPECT_EQ(choose(v), 0u) << v.name;
    EXPECT_EQ(count(kRandf), 1u);
    EXPECT_EQ(box(), bits(0.0f, 0.0f, 0.0f, 0.0f));
    // A negative total outside the interval draws normally.
    fresh();
    options({Option{.id = 1, .weight = -0.5f}});
    draws = {0.5};
    EXPECT_EQ(choose(v), 1u) << v.name;
    for (const f64 r : {1.5, std::numeric_limits<f64>::quiet_NaN()}) {
      fresh();
      options({Option{.id = 1}, Option{.id = 2}});
      draws = {r};
      choose(v);
      ASSERT_EQ(count(kAssert), 1u) << v.name << " " << r;
      const auto a = f.calls_to(kAssert)[0];
      EXPECT_EQ(a.arg(3), 0x803C6108u);
      EXPECT_EQ(a.arg(4), v.line);
      EXPECT_EQ(a.arg(5), 0x804D3B70u);
    }
  }
}

TEST_F(CpuChoosers, MoreCandidatesThanTheListHolds) {
  // 40 admitted options: copies past the room for 32 must not reach the
  // conversion slot or the saved registers.
  for (const Variant& v : kBoth) {
    fresh();
    std::vector<Option> list;
    for (u32 k = 0; k < 40; ++k) list.push_back(Option{.id = 100 + k});
    options(list);
    for (u32 r = 29; r < 32; ++r) cpu().regs.gpr[r] = 0x22220000 + r;
    for (u32 r = 14; r < 32; ++r) cpu().regs.fpr[r] = {300.0 + r, 300.0 + r};
    draws = {1.0};
    const u32 id = choose(v);
    EXPECT_GE(id, 100u) << v.name;
    EXPECT_LE(id, 139u) << v.name;
    const u32 r1 = frame_base(v);
    EXPECT_EQ(word(r1 + v.candidates + 36 * 31), 131u);
    for (u32 r = 29; r < 32; ++r) {
      EXPECT_EQ(cpu().regs.gpr[r], 0x22220000 + r) << v.name;
      EXPECT_EQ(word(r1 + 0x4D4 - 4 * (31 - r)), 0x22220000 + r) << v.name;
    }
    for (u32 r = v.lowest_fpr; r < 32; ++r) EXPECT_EQ(cpu().regs.fpr[r].ps0, 300.0 + r) << v.name;
    EXPECT_EQ(word(r1 + 0x4C0), 0x43300000u);
    EXPECT_EQ(count(kAssert), 0u);
  }
}

}  // namespace
}  // namespace korv::game::cpu_attack_choosers
