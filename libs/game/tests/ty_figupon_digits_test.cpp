// The pedestal scene's small helpers on the port fixture: the animations
// attached from the scene's data file, the owned trophies of the counted
// classes, and a number shown on the main model's digit joints.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_fixture::digits_test {
namespace {

constexpr u32 kArchive = 0x80900000;

struct TyFiguponAttach : ::testing::Test, FiguponFixture {
  TyFiguponAttach() : FiguponFixture({kAttach}) {
    f.set_u32(kData + 0x50, kArchive);
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 0x1000; });
  }
};

TEST_F(TyFiguponAttach, LooksUpOnlyTheNamedAnimationsThenRewindsTheTree) {
  struct Case {
    u32 anim, matanim, shapeanim;
  };
  const Case cases[] = {
      {0x803FEF84, 0x803FEFA4, 0x803FEFC8},
      {0, 0x803FEFA4, 0},
      {0x803FEF84, 0, 0x803FEFC8},
      {0, 0, 0},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    run(kAttach, {joint_at(4), k.anim, k.matanim, k.shapeanim});
    std::vector<u32> names, archives, offsets;
    for (const auto& c : calls_to(kPublicAddress)) {
      archives.push_back(c.arg(3));
      names.push_back(c.arg(4));
      offsets.push_back(c.lr - kAttach);
    }
    std::vector<u32> want_names, want_offsets;
    const u32 given[] = {k.anim, k.matanim, k.shapeanim};
    for (u32 i = 0; i < 3; ++i)
      if (given[i] != 0) {
        want_names.push_back(given[i]);
        want_offsets.push_back(site(kAttach, kPublicAddress, i));
      }
    EXPECT_EQ(names, want_names);
    EXPECT_EQ(offsets, want_offsets) << "each look-up returns after its own call site";
    EXPECT_EQ(archives, std::vector<u32>(want_names.size(), kArchive));
    const auto add = calls_to(kAddAnim);
    ASSERT_EQ(add.size(), 1u);
    const auto found = [](u32 name) { return name == 0 ? 0u : name + 0x1000; };
    EXPECT_EQ((std::vector<u32>{add[0].arg(3), add[0].arg(4), add[0].arg(5), add[0].arg(6)}),
              (std::vector<u32>{joint_at(4), found(k.anim), found(k.matanim), found(k.shapeanim)}));
    const auto req = calls_to(kReqAnim);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].arg(3), joint_at(4));
    EXPECT_EQ(std::bit_cast<u64>(req[0].farg(1)), 0u) << "frame +0.0";
    EXPECT_EQ(testing::call_texts(f).back(), testing::call_text(req[0])) << "the rewind comes last";
  }
}

TEST_F(TyFiguponAttach, AMissingSymbolIsPassedOnAsTheLookUpGivesIt) {
  f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x803FEFA4 ? 0 : 0x80910000; });
  run(kAttach, {joint_at(1), 0x803FEF84, 0x803FEFA4, 0x803FEFC8});
  const auto add = calls_to(kAddAnim).at(0);
  EXPECT_EQ((std::vector<u32>{add.arg(4), add.arg(5), add.arg(6)}), (std::vector<u32>{0x80910000, 0, 0x80910000}));
}

struct TyFiguponDigits : ::testing::Test, FiguponFixture {
  TyFiguponDigits() : FiguponFixture({kDigits}) {
    // The digit array's start values: digit 3 keeps its copy.
    f.set_bytes(kDigitInit, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 7});
  }
  // (joint, frame) of each frame request, in order.
  std::vector<std::pair<u32, f64>> frames() const {
    std::vector<std::pair<u32, f64>> out;
    for (const auto& c : f.calls_to(kReqAnim)) out.push_back({c.arg(3), c.farg(1)});
    return out;
  }
};

TEST_F(TyFiguponDigits, EachDigitLeastSignificantFirstGoesToItsJointsFrame) {
  struct Case {
    i32 value;
    u32 first, count, mode;
    std::vector<f64> want;  // frames of joints first, first + 1, ...
  };
  const Case cases[] = {
      {7, 6, 2, 0, {7.0, 0.0}},
      {999, 9, 3, 2, {9.0, 9.0, 9.0}},
      {5, 3, 3, 1, {25.0, 0.0, 0.0}},           // mode 1: 50 - 5d, a zero digit still 0
      {907, 9, 3, 1, {15.0, 0.0, 5.0}},
      {20, 6, 2, 0, {0.0, 2.0}},
      {0, 9, 3, 2, {0.0, 0.0, 0.0}},
      {123, 9, 4, 2, {3.0, 2.0, 1.0, 7.0}},     // digit 3 keeps the copied start value
      {12345, 3, 4, 0, {5.0, 4.0, 3.0, 2.0}},   // a fifth digit goes past the array
      {-5, 6, 2, 0, {-5.0, 0.0}},               // signed remainder: a negative digit
      {-5, 6, 1, 1, {75.0}},
      {42, 6, 0, 0, {}},                        // no digit shown
  };
  for (const Case& k : cases) {
    f.clear_calls();
    run(kDigits, {u32(k.value), k.first, k.count, k.mode, 0xDEADBEEF});
    std::vector<std::pair<u32, f64>> want;
    for (u32 i = 0; i < k.want.size(); ++i) want.push_back({joint_at(k.first + i), k.want[i]});
    EXPECT_EQ(frames(), want) << k.value << " on " << k.first;
    const auto rates = calls_to(kSetRate);
    ASSERT_EQ(rates.size(), k.count);
    const auto anims = calls_to(kAnim);
    ASSERT_EQ(anims.size(), k.count);
    for (u32 i = 0; i < k.count; ++i) {
      EXPECT_EQ(rates[i].arg(3), aobj_at(k.first + i));
      EXPECT_EQ(rates[i].farg(1), 1.0);
      EXPECT_EQ(anims[i].arg(3), joint_at(k.first + i));
    }
    // Request, rate, animation for each digit in turn.
    const auto texts = testing::call_texts(f);
    for (u32 i = 0; i < k.count; ++i) {
      EXPECT_EQ(texts[3 * i].substr(0, 8), "8036F8BC");
      EXPECT_EQ(texts[3 * i + 1].substr(0, 8), "8036530C");
      EXPECT_EQ(texts[3 * i + 2].substr(0, 8), "80370928");
    }
  }
}

TEST_F(TyFiguponDigits, TheFramesAreSinglesInBothHalvesOfF1) {
  run(kDigits, {3, 9, 1, 1, 0});
  const auto req = calls_to(kReqAnim).at(0);
  EXPECT_EQ(req.farg(1), 35.0);
  EXPECT_EQ(req.f_ps1[0], 35.0);
}

// Answers of the trophy stand-ins by id: region, owned count, class.
constexpr u32 kRegionTable = 0x80A00000, kOwnedTable = 0x80A00800, kClassTable = 0x80A01000;

struct TyFiguponOwned : ::testing::Test, FiguponFixture {
  TyFiguponOwned() : FiguponFixture({kOwned}) {
    f.stub(kRegionAllows, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kRegionTable + 4 * c.regs.gpr[3]); });
    f.stub(kOwnedCount, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kOwnedTable + 4 * c.regs.gpr[3]); });
    f.stub(kTrophyProperty, [](rt::Cpu& c) {
      const f64 v = std::bit_cast<f32>(rt::read32(c, kClassTable + 4 * c.regs.gpr[3]));
      c.regs.fpr[1] = {v, v};
    });
    for (u32 id = 0; id < 300; ++id) {
      f.set_u32(kRegionTable + 4 * id, 1);
      f.set_u32(kOwnedTable + 4 * id, 0);
      f.set_f32(kClassTable + 4 * id, 3.0f);
    }
  }
};

TEST_F(TyFiguponOwned, CountsOwnedAllowedTrophiesOfEveryClassButZeroOneAndEight) {
  struct Trophy {
    u32 id;
    u32 region, owned;
    f32 cls;
    bool counted;
  };
  const Trophy trophies[] = {
      {0, 1, 1, 2.0f, true},
      {1, 1, 0x80, 7.0f, true},
      {2, 1, 1, 8.0f, false},
      {3, 1, 1, 8.9f, false},  // truncated to 8
      {4, 1, 1, 0.0f, false},
      {5, 1, 1, 1.5f, false},
      {6, 1, 1, -1.0f, true},  // the unsigned test lets a negative class through
      {7, 1, 1, 9.0f, true},
      {8, 0, 1, 3.0f, false},  // the region leaves it out
      {9, 1, 0, 3.0f, false},  // not owned
      {10, 1, 1, -0.5f, false},  // truncated to 0
      {11, 1, 1, std::numeric_limits<f32>::quiet_NaN(), true},
      {292, 1, 1, 4.0f, true},  // the last id examined
      {293, 1, 1, 4.0f, false},  // past the last
  };
  u32 want = 0;
  for (const Trophy& t : trophies) {
    f.set_u32(kRegionTable + 4 * t.id, t.region);
    f.set_u32(kOwnedTable + 4 * t.id, t.owned);
    f.set_f32(kClassTable + 4 * t.id, t.cls);
    want += t.counted;
  }
  rt::Cpu& c = f.cpu();
  c.regs.gpr[30] = 0x1111;
  c.regs.gpr[31] = 0x2222;
  const u32 sp = c.regs.gpr[1];
  run(kOwned);
  EXPECT_EQ(c.regs.gpr[3], want);
  EXPECT_EQ(c.regs.gpr[30], 0x1111u);
  EXPECT_EQ(c.regs.gpr[31], 0x2222u);
  EXPECT_EQ(c.regs.gpr[1], sp);
  const auto regions = calls_to(kRegionAllows);
  ASSERT_EQ(regions.size(), 293u);
  EXPECT_EQ(regions.back().arg(3), 292u);
  // The owned count is asked only of allowed ids, the class only of owned ones.
  EXPECT_EQ(calls_to(kOwnedCount).size(), 292u);
  EXPECT_EQ(calls_to(kTrophyProperty).size(), 11u);
  for (const auto& p : calls_to(kTrophyProperty)) EXPECT_EQ(p.arg(4), 6u);
  // Each call returns to the block after it.
  EXPECT_EQ(regions[0].lr, 0x80314B78u);
  EXPECT_EQ(calls_to(kOwnedCount)[0].lr, 0x80314B88u);
  EXPECT_EQ(calls_to(kTrophyProperty)[0].lr, 0x80314B9Cu);
}

TEST_F(TyFiguponOwned, NothingOwnedCountsNothing) {
  run(kOwned);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(calls_to(kTrophyProperty).empty());
}

}  // namespace
}  // namespace korv::game::ty_figupon_fixture::digits_test
