// The prize scene's per-frame process in lockstep against guest code written
// from its steps, in both floating-point modes: every phase over the signed
// range of the counter and the unsigned range of the picture frame, with
// conversion constants that make the subtraction inexact or invalid.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_prize_scene_lockstep();

namespace korv::game::gm_prize_scene_lockstep_test {
namespace {

constexpr u32 S = 0x803F9D48;
constexpr u32 G = 0x80A10000, J = 0x80A11000, K = 0x80A12000, C2 = 0x80A13000, E1 = 0x80A14000, E2 = 0x80A14100;
constexpr u32 kButtons = 0x80A00000;  // the low word of the pressed buttons

void nothing(rt::Cpu&) {}
// The pressed buttons come back as a 64-bit pair, high word in r3. Its value 1 has neither 0x0100
// nor 0x1000 set, so code that tested the wrong half would not react to a press.
void buttons(rt::Cpu& c) {
  c.regs.gpr[3] = 0x00000001;
  c.regs.gpr[4] = rt::read32(c, kButtons);
}

struct GmPrizeSceneLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GmPrizeSceneLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_prize_scene_lockstep());
    bench.register_unit("vantor/if/ifprize");
    for (const u32 addr :
         {0x802FE918u, 0x802FE8CCu, 0x80390228u, 0x80016EFCu, 0x801A4B60u, 0x8036F8BCu, 0x8035DFD8u, 0x80370928u})
      bench.register_port(addr, nothing, rt::return_kind::none);
    bench.register_port(0x801A36A0, buttons, rt::return_kind::r3_r4);
    rt::Cpu& c = bench.cpu();
    // The pointers the animation step follows: from G to the root joint, and from the state's
    // picture joint to its own display object and to that of its first child.
    rt::write32(c, G + 0x28, J);
    rt::write32(c, S + 0x10, K);
    rt::write32(c, K + 0x18, 0x80A15000);
    rt::write32(c, K + 0x10, C2);
    rt::write32(c, C2 + 0x18, 0x80A16000);
    // Together with +0x18, +0x1C and the model handle, these are what phase 3 frees. All four
    // values differ, so a swapped order shows in the arguments.
    rt::write32(c, S + 0x14, 0x80A17014);
    rt::write32(c, S + 0x18, 0x80A17018);
    rt::write32(c, S + 0x1C, 0x80A1701C);
    rt::write32(c, 0x804D6D98, 0x80A17098);
    rt::write32(c, S + 0x28, E1);
    rt::write16(c, E1, 9);
    rt::write16(c, E1 + 2, 0x7001);
    rt::write32(c, E1 + 4, 0x11111111);
    rt::write16(c, E2, 62);
    rt::write16(c, E2 + 2, 0x7002);
    rt::write32(c, E2 + 4, 0x22222222);
    rt::write32(c, E2 + 8, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(GmPrizeSceneLockstep, EveryPhase) {
  // The first of each pair is subtracted for the signed counter, the second for the unsigned
  // picture frame. In the first row they are 2^52 + 2^31 and 2^52, which give back the plain
  // integers.
  const u64 constants[][2] = {
      {0x4330000080000000ull, 0x4330000000000000ull},  // the game's
      {0x3FF8000000000000ull, 0x3FE0000000000000ull},  // 1.5 and 0.5: inexact singles
      {0x7FF4000000000000ull, 0xFFF8000000000001ull},  // a signalling and a quiet NaN
      {0x4330000080000003ull, 0x4330000000010000ull},
  };
  const u8 counters[] = {0xFF, 0x00, 0x04, 0x05, 0x06, 0x0E, 0x0F, 0x10, 0x7F, 0x80, 0xF0};
  const u16 frames[] = {0x0000, 0x0001, 0x8000, 0xFFFF, 0x1234};
  for (const auto& k : constants) {
    rt::write64(cpu(), 0x804DDBD0, k[0]);
    rt::write64(cpu(), 0x804DDBD8, k[1]);
    for (const u8 phase : {0, 1, 2, 3, 4, 5}) {
      for (const u8 counter : counters) {
        for (const u16 frame : frames) {
          // The last mask has every bit set except 0x0100 and 0x1000, so it must count as no
          // press. The 0x1000 case has no next entry and takes the closing path.
          for (const auto& [pressed, next] :
               {std::pair{0x0000u, E2}, std::pair{0x0100u, E2}, std::pair{0x1000u, 0u}, std::pair{0xFFFFEEFFu, E2}}) {
            // Buttons are polled in phase 1 alone, so other phases need one pass. That makes 55
            // cases for each of five phases and 220 for phase 1, or 1980 over the four constant
            // pairs.
            if (phase != 1 && pressed != 0) continue;
            // The process can change the ready byte, phase, counter and next entry, so each case
            // writes its whole starting state again.
            rt::write8(cpu(), S + 0x00, 0x11);
            rt::write8(cpu(), S + 0x01, phase);
            rt::write8(cpu(), S + 0x02, counter);
            rt::write16(cpu(), S + 0x04, frame);
            rt::write32(cpu(), S + 0x2C, next);
            rt::write32(cpu(), kButtons, pressed);
            testing::expect_clean_check(
                bench, checked,
                fmt::format("constants {:016X} phase {} counter {:#x} frame {:#x} pressed {:#x}", k[0], phase, counter,
                            frame, pressed),
                0x802FE470, {G});
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, GmPrizeSceneLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_prize_scene_lockstep_test
