// The copier's needle throw in lockstep against guest code written from its
// steps, in both floating-point modes: the thrower's fused products and its
// two draws of the random height (one site in the air, one on the ground),
// the drop routine's loop over the count with and without items, and the
// loop's button callbacks with the copier's hooks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_needle_throw_lockstep();

namespace korv::game::ft_puvel_needle_throw_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kAnswers = 0x80A70000, kDrawn = kAnswers, kSpawned = kAnswers + 4;
constexpr u32 kSda2 = 0x804DF9E0, kHeights = 0x803CC598;
constexpr u32 kDrop = 0x8010603C, kLoopIasa = 0x80106730, kAirLoopIasa = 0x80106818, kThrower = 0x80106DB0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kOdd = 1.0f + std::ldexp(1.0f, -12);

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct NeedleThrowLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NeedleThrowLockstep() {
    // The mode is set before the code is loaded and before a case runs.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_needle_throw_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialvimmel");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x80380580, answers_r3<0x80380580, 1, kDrawn>, rt::return_kind::r3},
        {0x802AFD8C, answers_r3<0x802AFD8C, 3, kSpawned>, rt::return_kind::r3},
        {0x802AFEA8, logged<0x802AFEA8, 3>, rt::return_kind::none},
        {0x8005FDDC, logged<0x8005FDDC, 3, 0, 5>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data base registers of the PowerPC embedded ABI. The float
    // constants below are placed relative to r2, so they move along with kSda2.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, 2.0f);
    // Nine heights from -1.5 up to about 6.502. The factor kOdd gives the later ones low bits that
    // a different rounding would disturb.
    for (u32 i = 0; i < 9; ++i) set(kHeights + 4 * i, kOdd * f32(i) - 1.5f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    // Five different values, from 4 * kOdd at 0x290 to 20 * kOdd at 0x2A0, so that reading the
    // wrong attribute changes the result.
    for (u32 off = 0x290; off <= 0x2A0; off += 4) set(kAttrs + off, kOdd * f32(off - 0x28C));
    set(kFighter + 0xB0, -7.25f);
    set(kFighter + 0xB4, 3.0e38f);
    set(kFighter + 0xB8, 9.5f);
    // A non-zero pattern over the move's words makes a store of zero, or a missing one, visible.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // The two halves of each register differ, for example 3.5 and -3.0 in f3, so a stale half
    // cannot pass for a computed one.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void check(const std::string& what, u32 fn) {
    // Resets the log word, so that one case does not start from what the previous one left there.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// 1152 combinations per mode. The scale of 3.0e38 overflows single precision once multiplied by an
// attribute of 4 or more, and NaN and minus zero have to come through the same way on both sides.
TEST_P(NeedleThrowLockstep, ThrowerDrawsAtItsSiteAndFuses) {
  for (const u32 airborne : {0u, 1u}) {
    for (const u32 drawn : {0u, 4u, 8u}) {
      for (const f32 scale : {kOdd, -0.5f, kNaN, 3.0e38f}) {
        for (const f32 facing : {1.0f, -1.0f, -0.0f}) {
          for (const f32 y : {-1.0f, 3.0e38f}) {
            // Only the first pair can throw: the others lack the request, have no needles, or hold
            // a count that is negative when taken as signed.
            for (const auto& [request, count] :
                 {std::pair{1u, 3u}, std::pair{0u, 3u}, std::pair{1u, 0u}, std::pair{1u, 0x80000000u}}) {
              for (const u32 item : {0x80670000u, 0u}) {
                word(0xE0, airborne);
                rt::write32(cpu(), kDrawn, drawn);
                rt::write32(cpu(), kSpawned, item);
                field(0x38, scale);
                field(0x2C, facing);
                field(0xB4, y);
                word(0x2344, request);
                word(0x22E0, count);
                check(fmt::format("air {} drawn {} scale {} facing {} y {} request {} count {:#x} item {:#x}", airborne,
                                  drawn, scale, facing, y, request, count, item),
                      kThrower);
              }
            }
          }
        }
      }
    }
  }
}

// The two words at 0x21DC and 0x21E4 hold a routine address here, so a drop that consulted them
// could behave differently.
TEST_P(NeedleThrowLockstep, DropLoopsOverTheCount) {
  for (const u32 airborne : {0u, 1u}) {
    for (const u32 held : {0x80990000u, 0u}) {
      for (const u32 count : {0u, 1u, 4u}) {
        for (const u32 item : {0x80670000u, 0u}) {
          for (const f32 scale : {kOdd, kNaN}) {
            word(0xE0, airborne);
            word(0x22E4, held);
            word(0x22E0, count);
            word(0x21DC, 0x80110198);
            word(0x21E4, 0x80110198);
            rt::write32(cpu(), kSpawned, item);
            field(0x38, scale);
            check(fmt::format("air {} held {:#x} count {} item {:#x} scale {}", airborne, held, count, item, scale),
                  kDrop);
          }
        }
      }
    }
  }
}

TEST_P(NeedleThrowLockstep, LoopButtons) {
  for (const u32 fn : {kLoopIasa, kAirLoopIasa}) {
    // Nothing held, just the bit 0x200, everything but that bit, and everything. The pressed
    // values do the same for the top bit.
    for (const u32 held : {0u, 0x200u, 0xFFFFFDFFu, 0xFFFFFFFFu}) {
      for (const u32 pressed : {0u, 0x80000000u, 0x7FFFFFFFu}) {
        word(0x65C, held);
        word(0x668, pressed);
        // A non-zero throw frame, so that its reset on release shows.
        word(0x2340, 0x55);
        check(fmt::format("{:#x} held {:#x} pressed {:#x}", fn, held, pressed), fn);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, NeedleThrowLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_needle_throw_lockstep_test
