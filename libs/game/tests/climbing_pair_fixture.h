#pragma once
// What the smoke tests of the climbing pair's units share: the fighter of the
// action-state fixture and the other fighter of its player slot, each
// with the pair's special attribute block and a parts table, the slot query
// answering by index, and one of the pair's units registered.
#include <string_view>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::climbing_pair_test {

inline constexpr u32 kAttrs = 0x80630000;
inline constexpr u32 kParts = 0x80640000;
inline constexpr u32 kJointBase = 0x80650000;
inline constexpr u32 kPartnerGObj = 0x80680000;
inline constexpr u32 kPartnerFighter = 0x80690000;
inline constexpr u32 kPartnerParts = 0x806C0000;
inline constexpr u32 kGetEntity = 0x8003418C;
inline constexpr u32 joint(u32 part) { return kJointBase + 0x100 * part; }
inline constexpr u32 partner_joint(u32 part) { return kJointBase + 0x8000 + 0x100 * part; }

struct PairFixture : ft_state_test::FighterStateFixture {
  explicit PairFixture(std::string_view unit) {
    using ft_state_test::kFighter;
    using ft_state_test::kGObj;
    f.register_unit(unit);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kPartnerGObj + 0x2C, kPartnerFighter);
    f.set_u32(kPartnerFighter, kPartnerGObj);
    f.set_u32(kPartnerFighter + 0x2D4, kAttrs);
    f.set_u32(kPartnerFighter + 0x5E8, kPartnerParts);
    f.set_f32(kPartnerFighter + 0x2C, 1.0f);
    for (u32 part = 0; part < 48; ++part) {
      f.set_u32(kParts + 16 * part, joint(part));
      f.set_u32(kPartnerParts + 16 * part, partner_joint(part));
    }
    partner_present(true);
  }
  void TestBody() override {}
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  // The slot query: index 0 the leader, 1 the partner (0 when absent).
  void partner_present(bool present) {
    stand_in(kGetEntity, [present](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[4] == 0 ? ft_state_test::kGObj : present ? kPartnerGObj : 0;
    });
  }
  // The fixture's fighter as the partner: index 0 is the other fighter.
  void fighter_is_partner(bool leader_present = true) {
    stand_in(kGetEntity, [leader_present](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[4] == 1 ? ft_state_test::kGObj : leader_present ? kPartnerGObj : 0;
    });
  }
  u32 partner_word(u32 offset) { return rt::read32(f.cpu(), kPartnerFighter + offset); }
  f32 partner_field(u32 offset) { return single(kPartnerFighter + offset); }
};

}  // namespace korv::game::climbing_pair_test
