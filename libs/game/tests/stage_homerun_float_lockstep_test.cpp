// The home-run stage's floating-point functions in lockstep against guest
// code written from their steps, in both floating-point modes: the distance
// over positions, segment counts, stretches, scales and the US conversion;
// the label creator's sizes and printed value; the unit constants over
// languages and scales; the camera floor.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_homerun_float_lockstep();

namespace korv::game::stage_homerun_float_lockstep_test {
namespace stage_homerun_float_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kDistance = 0x8021EA30, kLabel = 0x8021EC58, kConstants = 0x8021EDD4, kCameraFloor = 0x8021EF10;
constexpr u32 kPerMarker = 0x804D6ADC, kSpacing = 0x804D6AE0, kStretch = 0x804D6AE4, kPerUnit = 0x804D6AD8;
constexpr u32 kJapanese = 1, kUsEnglish = 2, kNewText = 3;
constexpr u32 kScales = 0x80B50000;  // the next index, then four scales answered in turn
constexpr u32 kPosition = 0x80B50100, kText = 0x80B51000;
constexpr u32 kConstantsAt = 0x804DF9E0 - 0x3000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The stage scale: logged, then f1 (both halves) from the next of four words.
void stage_scale(rt::Cpu& c) {
  // The index lives in guest memory and wraps after four: an index of 5 answers with word 1 of the
  // list, at kScales + 8.
  lk::stand_in<0x801C0498, 0>(c);
  const u32 i = rt::read32(c, kScales);
  rt::write32(c, kScales, i + 1);
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kScales + 4 + 4 * (i % 4))));
  c.regs.fpr[1] = {s, s};
}

struct HomeRunFloatLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  HomeRunFloatLockstep() {
    bench.load(guest_code_stage_homerun_float_lockstep());
    bench.register_unit("vantor/gr/grhomerun");
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x8000AE58, lk::stand_in<0x8000AE58, 0, kJapanese>, rk::r3);
    bench.register_port(0x8000AE90, lk::stand_in<0x8000AE90, 0, kUsEnglish>, rk::r3);
    bench.register_port(0x803A6754, lk::stand_in<0x803A6754, 2, kNewText>, rk::r3);
    bench.register_port(0x803A6B98, lk::stand_in<0x803A6B98, 3, 0, 2>, rk::none);
    lk::set_answer(cpu(), kNewText, kText);
    // These bits are the double 2^52 + 2^31, the usual PowerPC bias for turning a signed word into
    // a double. The singles follow from offset 0x10, and their order matters because the guest
    // code finds each by its offset: 70.0 must stay at 0x14.
    rt::write64(cpu(), kConstantsAt, 0x4330000080000000ull);
    rt::write64(cpu(), kConstantsAt + 8, std::bit_cast<u64>(0.304788));
    const f32 singles[] = {0.0f, 70.0f, 160.0f, 100.0f,      8.0f, 13.0f, 0.2f, -29.0f,
                           50.0f, 0.1f, 0.3280969f, 0.5f, 1.0f, 5.0f};
    for (u32 i = 0; i < std::size(singles); ++i) put(kConstantsAt + 0x10 + 4 * i, singles[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Takes at most four values. Slots left over answer 1.0, so a call beyond the listed ones still
  // gets a defined scale.
  void scales(std::initializer_list<f32> s) {
    rt::write32(cpu(), kScales, 0);
    u32 i = 0;
    for (const f32 v : s) put(kScales + 4 + 4 * i++, v);
    for (; i < 4; ++i) put(kScales + 4 + 4 * i, 1.0f);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(HomeRunFloatLockstep, DistanceOverPositionsCountsAndScales) {
  struct Case {
    std::string what;
    u32 us, n;
    f32 x, k, b, s1, s2;
  };
  std::vector<Case> cases;
  // The count is passed as a word but named as signed: 0xFFFFFFFD is -3, and 0x7FFFFFFF is the
  // largest positive one. Among the positions, 1.0e-39 is subnormal as a single, and NaN compares
  // false with everything.
  for (const u32 us : {0u, 1u})
    for (const f32 x : {1000.0f, 66.67f, 10.0f, -5.0f, -0.0f, 3.0e38f, 1.0e-39f, kNaN})
      for (const u32 n : {2u, 3u, 0u, 0xFFFFFFFDu, 0x7FFFFFFFu})
        cases.push_back({fmt::format("us {} x {} n {}", us, x, i32(n)), us, n, x, 0.9524625f, 100.0f, 1.0f, 1.0f});
  // Unequal scales show which call feeds which step: the first call gets 0.5 and the second 2.0.
  cases.push_back({"two scales", 1, 2, 5000.0f, 0.9524625f, 100.0f, 0.5f, 2.0f});
  cases.push_back({"metres", 0, 3, 777.7f, 1.0416666f, 50.0f, 1.0f, 1.0f});
  cases.push_back({"tiny stretch", 1, 1, 1.0e6f, 1.0e-30f, 100.0f, 1.0f, 1.0e-10f});
  cases.push_back({"zero stretch", 0, 2, 100.0f, 0.0f, 100.0f, 1.0f, 1.0f});
  cases.push_back({"NaN scale", 1, 2, 100.0f, 0.9524625f, 100.0f, kNaN, 1.0f});
  cases.push_back({"negative spacing", 0, 2, 900.0f, 0.9524625f, -100.0f, 1.0f, 1.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kUsEnglish, k.us);
    rt::write32(cpu(), kPerMarker, k.n);
    put(kStretch, k.k);
    put(kSpacing, k.b);
    scales({k.s1, k.s2});
    put(kPosition, k.x);
    put(kPosition + 4, 3.0f);
    check(k.what, kDistance, {kPosition});
  });
}

TEST_F(HomeRunFloatLockstep, LabelCreatorSizesAndValue) {
  struct Case {
    std::string what;
    u32 value;
    f32 k;
    std::vector<f32> s;
  };
  std::vector<Case> cases;
  // 0x8000 and 0xFFFF turn negative if cut to a signed halfword, 0xFFFFFFFB is -5, and 16777217 is
  // 2^24 + 1, the first whole number a single cannot hold.
  for (const u32 v : {300u, 0x8000u, 0xFFFFu, 0xFFFFFFFBu, 16777217u, 0x7FFFFFFFu, 0x80000000u})
    cases.push_back({fmt::format("value {:#x}", v), v, 0.9524625f, {1.0f, 1.0f, 1.0f, 1.0f}});
  cases.push_back({"four scales", 100, 0.33f, {1.0f, 2.0f, 3.0f, 4.0f}});
  cases.push_back({"tiny", 100, 1.0e-20f, {1.0e-20f, 3.0e-19f, 1.0f, 1.0e-30f}});
  cases.push_back({"NaN", 100, kNaN, {1.0f, 1.0f, 1.0f, 1.0f}});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kStretch, k.k);
    scales({k.s[0], k.s[1], k.s[2], k.s[3]});
    // The text object starts as a pattern and the condition register as all ones, so fields and
    // bits the creator clears can be told from those it leaves alone.
    for (u32 o = 0; o < 0x50; o += 4) rt::write32(cpu(), kText + o, 0xA5A5A5A5);
    cpu().regs.cr = 0xFFFFFFFF;
    check(k.what, kLabel, {k.value});
  });
}

TEST_F(HomeRunFloatLockstep, UnitConstantsOverLanguagesAndScales) {
  struct Case {
    std::string what;
    u32 japanese;
    f32 s1, s2;
  };
  std::vector<Case> cases;
  for (const u32 jp : {0u, 1u})
    for (const f32 s : {1.0f, 4.0f, 0.37f, 1.3f, 0.5f, 0.0f, -2.0f, 1.0e-30f, 1.0e30f, 1.0e-40f, kNaN})
      cases.push_back({fmt::format("language {} scale {}", jp, s), jp, s, s});
  cases.push_back({"two scales", 0, 1.0f, 2.0f});
  cases.push_back({"rounds up at a half", 0, 0.95249f, 0.95249f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kJapanese, k.japanese);
    scales({k.s1, k.s2});
    // The four results start as 0xDEADBEEF, so none can match merely by keeping the value of the
    // case before.
    for (const u32 a : {kPerUnit, kPerMarker, kSpacing, kStretch}) rt::write32(cpu(), a, 0xDEADBEEF);
    check(k.what, kConstants, {});
  });
}

TEST_F(HomeRunFloatLockstep, CameraFloorIsFiveScales) {
  struct Case {
    std::string what;
    f32 s;
  };
  std::vector<Case> cases;
  // 1.0e38 fits in a single, but five times it, 5.0e38, is past the limit of about 3.4e38. Five
  // times 1.0e-40 is still subnormal.
  for (const f32 s : {1.0f, 1.5f, -0.0f, 1.0e38f, 1.0e-40f, kNaN}) cases.push_back({fmt::format("scale {}", s), s});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    scales({k.s});
    check(k.what, kCameraFloor, {});
  });
}

}  // namespace
}  // namespace stage_homerun_float_lockstep_test
}  // namespace korv::game::stage_homerun_float_lockstep_test
