// Gubran's slap-hitbox placement in lockstep against guest code written from
// its steps, in both floating-point modes: a frame without the impact flag, a
// flag without floor contact, and the four placements with floor queries
// that fail or succeed in turn, with spacings, offsets and facings whose
// single products round, and a conversion constant other than the usual one
// (the port must read it, not assume it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_gubran_slap_hitboxes_lockstep();

namespace korv::game::ft_gubran_slap_hitboxes_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kPlace = 0x8010DB3C;
constexpr u32 kFloorQuery = 0x80056C54, kPlaceCapsule = 0x8007B8A8;
constexpr f64 kMagic = 4503601774854144.0;  // 2^52 + 2^31

// The floor query: logs its arguments; the bit of slot 2 for this call (slot 3
// counts the calls) says whether it finds the floor, and then it writes the
// point from slots 10 to 12, moved by the call number.
void floor_query(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kFloorQuery, 6, 2);
  const u32 n = slot(c, 3);
  rt::write32(c, fighter_kind_lockstep::kAnswers + 12, n + 1);
  const bool found = ((slot(c, 2) >> n) & 1) != 0;
  c.regs.gpr[3] = found ? 0x80000000u >> n : 0;
  if (!found) return;
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[6] + 4 * i, slot(c, 10 + i) + n);
}

void place_capsule(rt::Cpu& c) { testing::log_guest_registers(c, kLog, kPlaceCapsule, 2, 0, 4); }

struct Slap : fighter_kind_lockstep::KindBench {
  Slap() : KindBench(guest_code_ft_gubran_slap_hitboxes_lockstep(), {"vantor/ft/kinds/ftGubran/ftgubran"}) {
    port(kFloorQuery, floor_query, r3);
    port(kPlaceCapsule, place_capsule, none);
    field(0xB0, 12.375f);
    field(0xB4, -3.2f);
    field(0xB8, 0.1f);
    word(0x83C, 0x80000017);
    answer(10, 0x41200001);
    answer(11, 0xC1A00003);
    answer(12, 0x3DCCCCCD);
  }
};

struct Case {
  std::string what;
  u8 flags;
  u32 contact;
  u32 found;  // bit n: the n-th floor query finds the floor
  f32 spacing, offset, facing, query;
  f64 k;
  f32 c, h;
};

TEST(GubranSlapHitboxesLockstep, PlacesFourCapsulesOnlyOnTheImpactFrame) {
  const std::vector<Case> cases = {
      {"no impact flag", 0xEF, 0x18000, 0xF, 0.7f, 1.3f, -1.0f, 5.0f, kMagic, 1.5f, 2.0f},
      {"flag without floor contact", 0x90, 0xFFFE7FFF, 0xF, 0.7f, 1.3f, -1.0f, 5.0f, kMagic, 1.5f, 2.0f},
      {"no floor found", 0x10, 0x8000, 0x0, 0.7f, 1.3f, -1.0f, 5.0f, kMagic, 1.5f, 2.0f},
      {"floor found in turn", 0xFF, 0x10000, 0x5, 0.7f, 1.3f, 1.0f, 0.25f, kMagic, 1.5f, 0.3f},
      {"all found, rounding spacings", 0x10, 0x18000, 0xF, 1.1f, -0.3f, -1.0f, 7.5f, kMagic, 0.1f, -0.7f},
      {"other conversion constant", 0x30, 0x18000, 0xA, 0.3f, 2.7f, 1.0f, 1.0f, 4503599627370496.0, 1.5f, 1e-3f},
      {"tiny spacing", 0x10, 0x18000, 0x3, 1e-38f, 3e38f, -1.0f, 0.0f, kMagic, 3.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Slap b;
    rt::write8(b.cpu(), kFighter + 0x2210, c.flags);
    b.word(0x824, c.contact);
    b.answer(2, c.found);
    b.field(0x2C, c.facing);
    b.attr(0x68, c.spacing);
    b.attr(0x6C, c.offset);
    b.attr(0x70, c.query);
    b.constant(-0x6420, c.k);
    b.constant(-0x6428, c.c);
    b.constant(-0x6424, c.h);
    b.check(c.what, kPlace);
  });
}

}  // namespace
}  // namespace korv::game::ft_gubran_slap_hitboxes_lockstep_test
