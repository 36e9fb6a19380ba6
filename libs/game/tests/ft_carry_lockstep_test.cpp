// The carry states' floating-point steps in lockstep against guest code
// written from their steps, in both floating-point modes: the jump squat's
// and the landing's countdowns and the turn's flip over zeros, NaNs (quiet
// and signalling) and denormals; the throw choice over the stick's edge
// values; and the throw form switches with equal, turned and NaN facings.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_carry_lockstep();

namespace korv::game::ft_carry_lockstep_test {
namespace {

constexpr u32 TurnAnim = 0x8009B8B4, KneebendAnim = 0x8009BA50, LandingAnim = 0x8009BDC4, ThrowCheck = 0x8009BF3C,
              ToAir = 0x8009C170, ToGround = 0x8009C45C;
// Each record sits in its own 64 KiB block, so the offsets used below, all under 0x2400 in a
// fighter, can't run into the next one.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A40000, kCargo = 0x80A50000;
constexpr u32 kPartnerGObj = 0x80A60000, kPartner = 0x80A70000;
constexpr u32 kAnswer = 0x80A80000;  // r3 of the frame test
constexpr u32 kLog = 0x80A90000;     // the calls, as the stand-ins saw them
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// A bit copy rather than a conversion, so a NaN keeps its payload and minus zero its sign on the
// way to guest memory.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }

// The target is a template argument, so each address gets a plain function that knows whom it
// stands for without captured state.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
void frames_left(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8006F238, 1);
  // The answer comes from guest memory, so a test picks it with one write before the run.
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
// The next state writes its own count, which the lowering reads after it.
template <u32 Target, u32 Offset>
void next_state(rt::Cpu& c) {
  // Logged before the store, then 6.5 goes into the count field. A lowering that used a count read
  // before this call would not end up with a value derived from 6.5.
  testing::log_guest_call(c, kLog, Target, 1);
  rt::write32(c, kFighter + Offset, bits(6.5f));
}

// Each test gets a fresh bench, but the cases inside one test share its memory. A field that a run
// may change has to be written again for each case.
struct CarryLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CarryLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_carry_lockstep());
    for (const char* u : {"ftCo_CargoTurn", "ftCo_CargoKneebend", "ftCo_CargoLanding", "ftCo_CargoThrow"})
      bench.register_unit(std::string("vantor/ft/kinds/ftCommon/") + u);
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8006F238, frames_left, rt::return_kind::r3},
        {0x8009B518, next_state<0x8009B518, 0x2344>, rt::return_kind::none},
        {0x8009BB64, next_state<0x8009BB64, 0x2348>, rt::return_kind::none},
        {0x8009C02C, logged<0x8009C02C, 2>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 5, true>>, rt::return_kind::none},
        {0x8007E2F4, logged<0x8007E2F4, 2>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The constants 0.0 and 1.0 are placed at negative offsets from r2, so r2 must hold the same
    // base as the writes below.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, kSda2 - 0x7F00, bits(0.0f));
    rt::write32(c, kSda2 - 0x7EFC, bits(1.0f));
    // The GObj and the record point at each other: the record is at +0x2C of the GObj, and the
    // record's first word leads back.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, kFighter + 0x2CC, kCargo);
    rt::write32(c, kCargo + 4, 341);
    rt::write32(c, kFighter + 0x1A58, kPartnerGObj);
    rt::write32(c, kPartnerGObj + 0x2C, kPartner);
    set(kCommon + 0x98, 0.625f);
    set(kCommon + 0xAC, 0.5625f);
    set(kCommon + 0xB0, -0.4375f);
    // Both halves of each register differ, for example 3.5 and -3.0 in f3, so a half left over
    // from before the call can be told from a freshly written one.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  u32 check(const std::string& what, u32 fn) {
    // Zeroing the log's first word before each run keeps one case's calls from adding to the last
    // one's.
    rt::write32(cpu(), kLog, 0);
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// The neighbours of one and zero matter most: 1.0000001f lies one step above one, and 1e-45f and
// -1e-45f round to the smallest denormals on either side of zero.
const f32 kCounts[] = {2.0f,
                       1.0f,
                       0.5f,
                       0.0f,
                       -0.0f,
                       -3.0f,
                       1e-45f,
                       -1e-45f,
                       1.0000001f,
                       kNaN,
                       from_bits(0x7F812345),
                       from_bits(0xFFC00001),
                       std::numeric_limits<f32>::infinity()};

TEST_P(CarryLockstep, CountdownsOfTheJumpSquatAndTheLanding) {
  for (const auto& [fn, offset] : {std::pair{KneebendAnim, 0x2348u}, std::pair{LandingAnim, 0x2344u}}) {
    for (const f32 count : kCounts) {
      // The count is named by its bits, as the three NaNs would all print alike.
      const std::string what = fmt::format("{:#x} at {:08X}", fn, bits(count));
      set(kFighter + offset, count);
      check(what, fn);
    }
  }
}

TEST_P(CarryLockstep, TurnCountsDownAndFlipsOnce) {
  for (const f32 count : kCounts) {
    for (const u32 flipped : {0u, 1u}) {
      for (const u32 left : {0u, 1u}) {
        for (const f32 facing : {1.0f, -1.0f, kNaN}) {
          const std::string what =
              fmt::format("count {:08X} flipped {} left {} facing {}", bits(count), flipped, left, facing);
          set(kFighter + 0x2350, count);
          // All the fields are rewritten because the run before may have flipped them. The partner
          // starts at 0.25, which is none of the facings tried, so a facing stored there shows.
          rt::write32(cpu(), kFighter + 0x2340, flipped);
          set(kFighter + 0x2C, facing);
          set(kPartner + 0x2C, 0.25f);
          rt::write32(cpu(), kAnswer, left);
          check(what, TurnAnim);
        }
      }
    }
  }
}

TEST_P(CarryLockstep, ThrowChoiceOverTheSticksEdges) {
  // The stick's reach is 0.625 to the side, 0.5625 up and -0.4375 down. 0.62499994f, 0.56249994f
  // and -0.43749997f are each one float step short of their edge, so a test that is strict by
  // mistake, or rounds, shows.
  const f32 xs[] = {0.0f, -0.0f, 0.625f, -0.625f, 0.62499994f, 0.9f, -0.9f, kNaN, from_bits(0x7F812345), 1e-45f};
  const f32 ys[] = {0.0f, 0.5625f, 0.56249994f, -0.4375f, -0.43749997f, 1.0f, -1.0f, kNaN};
  u32 n = 0;
  for (const u32 pressed : {0x100u, 0x200u, 0x0C00u}) {
    for (const f32 x : xs) {
      for (const f32 y : ys) {
        // Facing and state cycle instead of multiplying the 240 cases. The first case has n at 0
        // and faces -1; n is then 1, so the state is 341. The fifth case leaves n at 5 and takes
        // 353. Steps of 3 and 5 bring up every pairing of the two within 15 cases.
        const f32 facing = (n++ % 3 == 0) ? -1.0f : 1.0f;
        set(kFighter + 0x620, x);
        set(kFighter + 0x624, y);
        set(kFighter + 0x2C, facing);
        rt::write32(cpu(), kFighter + 0x668, pressed);
        rt::write32(cpu(), kFighter + 0x10, n % 5 == 0 ? 353 : 341);
        check(fmt::format("pressed {:#x} stick {} {} facing {}", pressed, x, y, facing), ThrowCheck);
      }
    }
  }
  // A reach of zero or below lets a resting stick throw back.
  for (const f32 reach : {0.0f, -1.0f, kNaN}) {
    set(kCommon + 0x98, reach);
    set(kFighter + 0x620, -0.0f);
    set(kFighter + 0x624, 0.0f);
    // Facing and state are not set here and carry over from the loop above.
    rt::write32(cpu(), kFighter + 0x668, 0x100);
    check(fmt::format("reach {}", reach), ThrowCheck);
  }
}

TEST_P(CarryLockstep, FormSwitchesKeepTheFacingOfTheMoment) {
  const f32 facings[] = {1.0f, -1.0f, kNaN, from_bits(0x7F812345), -0.0f, 0.0f};
  for (const auto& [fn, state] : {std::pair{ToAir, 352u}, std::pair{ToGround, 356u}}) {
    for (const f32 facing : facings) {
      for (const f32 entry : facings) {
        set(kFighter + 0x2C, facing);
        set(kFighter + 0x30, entry);
        set(kFighter + 0x894, 23.75f);
        // Written for each case, because the state change in the run before may have replaced it.
        rt::write32(cpu(), kFighter + 0x10, state);
        check(fmt::format("{:#x} facing {:08X} entry {:08X}", fn, bits(facing), bits(entry)), fn);
      }
    }
  }
}

// The parameter goes straight to set_fp_mode, so each test runs once in mode 0 and once in mode 1.
INSTANTIATE_TEST_SUITE_P(FpModes, CarryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_carry_lockstep_test
