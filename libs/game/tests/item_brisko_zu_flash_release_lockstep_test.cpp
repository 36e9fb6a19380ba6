// The psychic orb's released state in lockstep against guest code written
// from its steps, in both floating-point modes: the explosion frame from the
// release life (whole, fractional, at most one, not a number, saturated
// both ways) against the frame count compared unsigned, the explosion kind
// by the orb's kind, the connection tests, and the growth scale with the
// joint flags of its dirty marking. The stand-ins log their arguments and
// return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_brisko_zu_flash_release();

namespace korv::game::item_brisko_zu_flash_release_lockstep_test {
namespace item_brisko_zu_flash_release_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A40000, kFighter = 0x80A50000;
constexpr u32 kAnim1 = 0x802AAD48;
constexpr u32 kLog = 0x80B40000, kAnswers = 0x80B3F000;  // life ran out
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = 0x5A5A5A5A;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}
template <u32 Target, u32 Ints, u32 Floats = 0, bool Answers = false>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  spoil(c);
  c.regs.gpr[3] = Answers ? rt::read32(c, kAnswers) : 0x5A5A0003;
}

TEST(BriskoOrbReleaseLockstep, ExplosionFrameAndScale) {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  bench.load(guest_code_item_brisko_zu_flash_release());
  bench.register_unit("vantor/it/kinds/itbriskozuflash");
  bench.register_port(0x802AF940, logged<0x802AF940, 4, 2>, rt::return_kind::r3);
  bench.register_port(0x80388220, logged<0x80388220, 3>, rt::return_kind::none);
  bench.register_port(0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none);
  bench.register_port(0x80273130, logged<0x80273130, 1, 0, true>, rt::return_kind::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kGObj + 0x28, kRoot);
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xC4, kKindData);
  rt::write32(c, kKindData + 4, kAttrs);
  put(c, kAttrs + 4, 8.0f);
  put(c, kAttrs + 8, 0.5f);
  put(c, kAttrs + 0xC, 2.3f);
  put(c, kItem + 0x2C, -1.0f);
  struct Case {
    const char* what;
    f32 release_life;
    u32 count;  // before the frame's step
    u32 kind = 68;
    u32 reflected = 0, fighter = kFighter, owner = kFighter;
    u32 flags = 0;
  };
  Case cases[] = {
      {"release life 2: the first frame", 2.0f, 0},
      {"release life 3.5: the first frame", 3.5f, 0, 145},
      {"release life 24: one frame early", 24.0f, 20},
      {"release life 24: its frame", 24.0f, 21},
      {"release life 1: never", 1.0f, 5},
      {"release life 0.5: never", 0.5f, 0xFFFFFFF0},
      {"release life -2.5", -2.5f, 0xFFFFFFFB},
      {"release life not a number, one early", kNaN, 0x7FFFFFFC},
      {"release life not a number, its frame", kNaN, 0x7FFFFFFD},
      {"release life too large", 3e9f, 0x7FFFFFFC},
      {"release life too small", -3e9f, 0x7FFFFFFD},
      {"another kind ends without an explosion", 2.0f, 0, 66},
      {"reflected", 2.0f, 0, 68, 1},
      {"no fighter", 2.0f, 0, 68, 0, 0},
      {"owner changed", 2.0f, 0, 68, 0, kFighter, kFighter + 4},
      {"joint with its own matrix", 24.0f, 0, 68, 0, kFighter, kFighter, 0x00800040},
      {"hidden joint", 24.0f, 0, 68, 0, kFighter, kFighter, 0x40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 life_out : {0u, 1u}) {
      rt::write32(c, kLog, 0);
      put(c, kAttrs + 0x28, k.release_life);
      rt::write32(c, kItem + 0xDAC, k.count);
      rt::write32(c, kItem + 0x10, k.kind);
      rt::write32(c, kItem + 0xDDC, k.reflected);
      rt::write32(c, kItem + 0xDE0, k.fighter);
      rt::write32(c, kItem + 0x518, k.owner);
      put(c, kItem + 0xDD8, 3.7f);
      rt::write32(c, kRoot + 0x14, k.flags);
      rt::write32(c, kAnswers, life_out);
      c.regs.fpscr = 0;
      for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x28280000 + r;
      testing::expect_clean_check(bench, counts, "released orb", kAnim1, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_brisko_zu_flash_release_lockstep_test
}  // namespace korv::game::item_brisko_zu_flash_release_lockstep_test
