// The marks of the players present at a KO in lockstep against guest code
// written from its steps, in both floating-point modes: the facing products
// with zeros, infinities and NaNs, and who is skipped.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub23c_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub23c_present_marks();
const korv::testing::GuestCode& guest_code_sub23c_fighter_standins();
const korv::testing::GuestCode& guest_code_sub23c_slot_standins();
const korv::testing::GuestCode& guest_code_sub23c_hook_standins();

namespace korv::game::sub23c {
namespace {

constexpr u32 kPresent = 0x8003D514;
constexpr u32 kInPlayMask = 0x80481090;
constexpr u32 gobj(u32 slot) { return 0x80490000 + 0x100 * slot; }
constexpr u32 stats(u32 slot) { return 0x80500000 + 0x2000 * slot; }

TEST(Sub23cPresentMarksLockstep, TheMarksMatchInBothModes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  struct Fighter {
    f32 x, facing;
    u32 dead = 0;
  };
  struct Case {
    const char* what;
    u32 slot, in_play, dead_up;
    std::vector<Fighter> fighters;  // slots 0 to 5
  };
  // The mask 0x3F has one bit set for each of the six slots. 0x15 leaves bits 0, 2 and 4, so in
  // that case bit 5, the KO's own slot, is clear as well.
  const std::vector<Case> cases{
      {"facing toward and away", 1, 0x3F, 0, {{5, -1}, {0, 1}, {5, 1}, {-5, 1}, {-5, 1, 1}, {0, -1}}},
      {"the same x with zeros", 0, 0x3F, 0, {{0, 1}, {-0.0f, -1}, {0, -0.0f}, {0, 0}, {-0.0f, 1}, {0, 1}}},
      {"infinities", 2, 0x3F, 0, {{inf, 1}, {-inf, -1}, {0, 1}, {inf, 0}, {1, inf}, {-1, -inf}}},
      {"NaNs", 3, 0x3F, 0, {{nan, 1}, {1, nan}, {2, -1}, {0, 1}, {nan, nan}, {-2, 1}}},
      {"a NaN own position", 4, 0x3F, 0, {{1, 1}, {-1, -1}, {2, -1}, {3, 1}, {nan, 1}, {-2, 1}}},
      {"some out of play", 5, 0x15, 0, {{1, 1}, {-1, -1}, {2, -1}, {3, 1}, {4, 1}, {0, 1}}},
      {"a dead-up KO", 1, 0x3F, 1, {{5, -1}, {0, 1}, {5, 1}, {-5, 1}, {-5, 1}, {0, -1}}},
  };
  const rt::FnEntry port = port_of("vantor/pl/plbonuslib", kPresent);
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    msl_tests::FpModeScope scope(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} in mode {}", c.what, mode));
      game::testing::LockstepBench b;
      b.load(guest_code_sub23c_present_marks());
      b.load(guest_code_sub23c_fighter_standins());
      b.load(guest_code_sub23c_slot_standins());
      b.load(guest_code_sub23c_hook_standins());
      b.register_port(kPresent, port.host, port.kind);
      rt::Cpu& cpu = b.cpu();
      // Distinct values such as 0x1C009 in r28 make a saved register that is not restored, or is
      // swapped with another, recognisable.
      for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0x1000 * r + 9;
      rt::write32(cpu, kInPlayMask, c.in_play);
      for (u32 s = 0; s < 6; ++s) {
        const Fighter& f = c.fighters[s];
        // Copying the bits keeps the sign of -0.0f and the NaN patterns exactly as the case gives
        // them.
        rt::write32(cpu, gobj(s) + 0x10, std::bit_cast<u32>(f.facing));
        rt::write32(cpu, gobj(s) + 0x20, std::bit_cast<u32>(f.x));
        // The word after x holds a NaN, so using it in place of x would disturb the products.
        rt::write32(cpu, gobj(s) + 0x24, 0x7FC00001);
        rt::write32(cpu, gobj(s) + 0x28, 0);
        rt::write32(cpu, gobj(s) + 0x30, f.dead);
        rt::write32(cpu, gobj(s) + 0x34, s == c.slot ? c.dead_up : 0);
        // The byte differs per slot: 0x84 for slot 0, 0x85 for slot 1, 0x80 for slot 4.
        rt::write8(cpu, stats(s) + 0xDD1, u8(0x84 ^ s));
      }
      cpu.regs.gpr[3] = c.slot;
      expect_clean(b.check(kPresent));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub23c
