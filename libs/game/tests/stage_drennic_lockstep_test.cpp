// The ship stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the platform's process
// over the plane test, the tilt wrap against the double pi (each step
// rounded before its store), the drawing limit, the joint setters' dirty
// rule and its five setter and four dirty-mark sites; and the blast-zone
// tests with and without their margin at bounds, NaNs and rounding.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, before the namespaces open, because the fixture's unqualified call has
// to link to the global function.
const korv::testing::GuestCode& guest_code_stage_drennic_lockstep();

namespace korv::game::stage_drennic_lockstep_test {
namespace stage_drennic_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kPlatform = 0x80205758, kOutside = 0x80205DF8, kOutsideMargin = 0x80205E84;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoint = 0x80A20000, kParams = 0x80A30000,
              kPoint = 0x80A40000, kAnswers = 0x80B50000;
// The constructor stores the address kParams at kParamGlobal. The other three are tables of words
// that the platform test fills: entry 2 lies at +8 and entry 3 at +12.
constexpr u32 kParamGlobal = 0x804D6A30, kSlotShips = 0x803E5368, kSlotSets = 0x803E5380,
              kPlatformJoints = 0x803E5680;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Casts the bit pattern instead of converting the value, so -0 becomes 0x80000000 and a NaN keeps
// its payload on the way into guest memory.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A single answered in f1 (both halves), from the word at kAnswers + 4k.
template <u32 Target, u32 K>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kAnswers + 4 * K)));
  c.regs.fpr[1] = {x, x};
}

struct DrennicLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  DrennicLockstep() {
    bench.load(guest_code_stage_drennic_lockstep());
    bench.register_unit("vantor/gr/grdrennic");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x801C0498, float_answer<0x801C0498, 0>, rk::f1);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    // These four answer from words 1 to 4 of kAnswers. BlastZoneTests writes right, left, top and
    // bottom there in the same order, so registrations and writes have to stay in step.
    bench.register_port(0x80224B38, float_answer<0x80224B38, 1>, rk::f1);
    bench.register_port(0x80224B50, float_answer<0x80224B50, 2>, rk::f1);
    bench.register_port(0x80224B68, float_answer<0x80224B68, 3>, rk::f1);
    bench.register_port(0x80224B80, float_answer<0x80224B80, 4>, rk::f1);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// Varies one input at a time around harmless values: first z, then the tilt, then the joint flags,
// and last the scale and the ship slot. Every word a case depends on is written again before its
// check, so no case relies on what the previous run left behind.
TEST_F(DrennicLockstep, PlatformProcess) {
  struct Case {
    std::string what;
    // Raw words, not singles, so that the signalling NaN 0x7F800001 reaches memory with its bits
    // unchanged; passing it through a floating-point conversion could quiet it.
    u32 z, angle, flags;
    f32 scale, factor;
    bool ship;
  };
  std::vector<Case> cases;
  const std::pair<std::string, u32> planes[] = {{"z 10", bits(10.0f)},     {"z 49.99", bits(49.99f)},
                                                {"z -49.99", bits(-49.99f)}, {"z 50", bits(50.0f)},
                                                {"z -50", bits(-50.0f)},     {"z NaN", 0x7FC00001},
                                                {"z -0", 0x80000000},        {"z -inf", bits(-kInf)}};
  for (const auto& [name, z] : planes) cases.push_back({name, z, bits(0.5f), 0, 2.0f, 1.5f, true});
  // 7.0 is just over one turn (6.28), while 19.0 and 20.0 are over three (18.85). The single pi,
  // 3.14159274, lies slightly above the double pi, 3.14159265, so it tells a comparison with one
  // from a comparison with the other. 0x3F860A91 is the single directly below 0x3F860A92, which
  // pins the comparison at pi/3.
  const std::pair<std::string, u32> tilts[] = {
      {"7.0", bits(7.0f)},       {"19.0", bits(19.0f)},         {"-19.0", bits(-19.0f)},
      {"20.0", bits(20.0f)},     {"single pi", 0x40490FDB},     {"single -pi", 0xC0490FDB},
      {"pi/3", 0x3F860A92},      {"-pi/3", 0xBF860A92},         {"below pi/3", 0x3F860A91},
      {"-0", 0x80000000},        {"NaN", 0xFFC00000},           {"signalling NaN", 0x7F800001},
      {"1000.5", bits(1000.5f)}, {"-3.3", bits(-3.3f)},         {"denormal", 0x00000001}};
  for (const auto& [name, angle] : tilts) cases.push_back({"tilt " + name, 0, angle, 0, 2.0f, 1.5f, true});
  const u32 flag_cases[] = {0x40, 0x00800040, 0x02000000, 0x00800000, 0xFFFFFFFF};
  for (const u32 flags : flag_cases)
    cases.push_back({"flags " + std::to_string(flags), bits(5.0f), bits(0.3f), flags, 1.1f, 1.3f, true});
  // 2.0f and 1.5f multiply to exactly 3, which would hide a missing rounding step. The product of
  // 1.1f and 3.3f does not fit a single.
  cases.push_back({"scale rounding", bits(5.0f), bits(0.3f), 0, 1.1f, 3.3f, true});
  cases.push_back({"NaN scale", bits(5.0f), bits(0.3f), 0, kNaN, 3.3f, true});
  cases.push_back({"slot empty", bits(5.0f), bits(0.3f), 0, 1.1f, 3.3f, false});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // These words form a chain of indexes. The ground holds 2, so both slot tables are filled at 2
    // * 4 = +8; the set there is 3, so the joint number 0x19 goes to 3 * 4 = +12.
    rt::write32(cpu(), kGround + 0xC8, 2);
    rt::write32(cpu(), kSlotShips + 8, k.ship ? 0x80A50000 : 0);
    rt::write32(cpu(), kSlotSets + 8, 3);
    rt::write32(cpu(), kPlatformJoints + 12, 0x19);
    rt::write32(cpu(), kGround + 0xE8, k.z);
    rt::write32(cpu(), kGround + 0xDC, k.angle);
    put(kGround + 0xE0, 4.0f);
    put(kGround + 0xE4, -7.5f);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    put(kAnswers + 0, k.scale);
    put(kParams + 0x34, k.factor);
    check(k.what, kPlatform, {kGObj});
  });
}

TEST_F(DrennicLockstep, BlastZoneTests) {
  struct Case {
    std::string what;
    f32 x, y;
    f32 right, left, top, bottom;
  };
  std::vector<Case> cases;
  // With bounds of 100, -100, 120 and -80 and a margin of 20, the inner limits are 80, -80, 100
  // and -60. So 80.1 and 100.1 fall between the two tests, while 100.5 and 120.5 are outside both.
  const std::pair<f32, f32> points[] = {{0, 0},        {100, 0},     {100.5f, 0}, {-100.5f, 0}, {80.0f, 0},
                                        {80.1f, 0},    {-80.1f, 0},  {0, 120.5f}, {0, 100.1f},  {0, -80.5f},
                                        {0, -60.1f},   {kNaN, 0},    {0, kNaN},   {kInf, 0},    {0, -kInf},
                                        {99999982.0f, 0}, {1e-45f, 0}};
  for (const auto& [x, y] : points)
    cases.push_back({std::to_string(x) + ", " + std::to_string(y), x, y, 100, -100, 120, -80});
  // Singles near 1e8 are 8 apart, so 99999982.0f is stored as 99999984. 1e8 - 20 is 99999980 in
  // double precision but rounds to 99999984 as a single. The point is therefore beyond the
  // unrounded margin bound and level with the rounded one.
  cases.push_back({"rounded bound", 99999982.0f, 0, 1e8f, -1e8f, 1e8f, -1e8f});
  cases.push_back({"NaN bounds", 0, 0, kNaN, kNaN, kNaN, kNaN});
  cases.push_back({"infinite bounds", 1e38f, -1e38f, kInf, -kInf, kInf, -kInf});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kPoint, k.x);
    put(kPoint + 4, k.y);
    put(kAnswers + 4, k.right);
    put(kAnswers + 8, k.left);
    put(kAnswers + 12, k.top);
    put(kAnswers + 16, k.bottom);
    check(k.what + ", plain", kOutside, {kPoint});
    check(k.what + ", margin", kOutsideMargin, {kPoint});
  });
}

}  // namespace
}  // namespace stage_drennic_lockstep_test
}  // namespace korv::game::stage_drennic_lockstep_test
