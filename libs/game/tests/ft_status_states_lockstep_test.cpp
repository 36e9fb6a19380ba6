// Buried-state ports in lockstep against guest code written from their
// steps: the buried collision box's rise and clamp with equal, NaN and
// denormal values in both floating-point modes; the device cooldowns and
// the spawn reset over the stage ids around the five that run the device
// cooldown; and the device-type test over its edge values.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs ported fighter routines against guest code at the same addresses and leaves the comparison
// to one shared check. Each Bench loads the guest code, registers the ports and prepares the
// registers and one fighter object. A test then writes the fields its routine reads and calls
// check with the routine's address. The box and cooldown tests build a fresh Bench per case, so
// stores of one case cannot reach the next; the device-type test varies only the argument and
// shares one.
const korv::testing::GuestCode& guest_code_ft_status_leaves();

namespace korv::game::ft_status_states_lockstep_test {
namespace {

constexpr u32 ftCo_800C09B4 = 0x800C09B4;
constexpr u32 ftCo_800C0A98 = 0x800C0A98;
constexpr u32 ftCo_800C0C88 = 0x800C0C88;
constexpr u32 ftCo_Bury_Phys = 0x800C1194;

constexpr u32 kGObj = 0x80640000, kFighter = 0x80540000;
constexpr u32 kStageId = 0x8049E750;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kTiny = 1.0e-40f;

void set_f32(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

struct Bench {
  Bench() {
    bench.load(guest_code_ft_status_leaves());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Bury");
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, kGObj + 0x2C, kFighter);
    // The eight registers each get their own pair, {3.5, -3.0} for n = 3, so a value taken from
    // the wrong register or the wrong half differs from the right one.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  u32 check(const std::string& what, u32 fn, u32 r3 = kGObj) {
    return testing::expect_clean_check(bench, counts, what, fn, {r3});
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(StatusStatesLockstep, BuriedBoxRisesAndIsClampedBelowTheLowerBound) {
  struct Case {
    const char* what;
    f32 a, b, rise, step;
  };
  const Case cases[] = {
      {"below both bounds", 5.0f, 6.0f, 1.0f, 0.25f},   {"equal bounds take the first", 2.0f, 2.0f, 1.0f, 0.5f},
      {"clamped by the second", 5.0f, 2.5f, 1.0f, 0.75f}, {"exactly at the bound", 3.0f, 4.0f, 1.5f, 0.5f},
      {"NaN bound", kNaN, 2.0f, 1.0f, 0.5f},              {"NaN rise", 2.0f, 3.0f, kNaN, 0.5f},
      {"denormal step", 1.0f, 1.0f, -1.0f, kTiny},        {"rounding", 1.1f, 1.3f, 0.1f, 0.2f},
  };
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.what));
      Bench b;
      set_f32(b.cpu(), kFighter + 0x2350, c.a);
      set_f32(b.cpu(), kFighter + 0x2358, c.b);
      set_f32(b.cpu(), kFighter + 0x2348, c.rise);
      set_f32(b.cpu(), kFighter + 0x235C, c.step);
      b.check(c.what, ftCo_Bury_Phys);
    }
  }
  // The mode is set by a free function and not on a Bench, so it outlasts the loop, whose last
  // pass leaves host semantics in force.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(StatusStatesLockstep, DeviceCooldownsAndTheSpawnResetByStage) {
  // 0x80000004 differs from stage 4 in the top bit alone, so a comparison on a shortened stage id
  // would treat the two alike.
  for (const u32 stage : {0u, 3u, 4u, 8u, 30u, 31u, 32u, 33u, 39u, 40u, 64u, 0x80000004u}) {
    for (const auto& [surface, device] : {std::pair{0u, 0u}, {1u, 5u}, {0xFFFFFFFFu, 0x80000000u}}) {
      const std::string what = fmt::format("stage {} cooldowns {:#x} {:#x}", stage, surface, device);
      Bench b;
      rt::write32(b.cpu(), kFighter + 0x2324, stage);
      rt::write32(b.cpu(), kFighter + 0x2328, surface);
      rt::write32(b.cpu(), kFighter + 0x232C, device);
      b.check(what, ftCo_800C0A98);
      // The first routine finds the stage in the fighter, the second in this global, so both
      // places need the same id.
      rt::write32(b.cpu(), kStageId, stage);
      b.check(what, ftCo_800C09B4);
    }
  }
}

TEST(StatusStatesLockstep, DeviceTypeTest) {
  Bench b;
  // 0x80000001 shares its low bits with type 1 but must give 0, so the whole word has to be
  // compared.
  for (const u32 type : {0u, 1u, 2u, 3u, 4u, 5u, 0x80000001u, 0xFFFFFFFFu})
    EXPECT_EQ(b.check(fmt::format("type {:#x}", type), ftCo_800C0C88, type), type == 1 || type == 3 ? 1u : 0u);
}

}  // namespace
}  // namespace korv::game::ft_status_states_lockstep_test
