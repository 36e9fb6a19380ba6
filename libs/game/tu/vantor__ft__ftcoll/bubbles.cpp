// The shield, reflect and absorb bubbles a fighter's states switch on: each
// pinned to a part and filled from the move's descriptor.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// BubbleRecord
constexpr u32 bubble_offset = 0x14;
// The three-float offset at 0x14 takes 12 bytes and ends exactly here, so copying more than 12
// would overwrite the radius.
constexpr u32 bubble_radius = 0x20;

constexpr u32 shield_callback = f::cb_shield_hit;
constexpr u32 reflect_callback = f::cb_reflect;
constexpr u32 reflect_damage_limit = f::reflect_damage_limit;
constexpr u32 reflect_factors = f::reflect_factors;

constexpr FlagBit shield_on{0x221B, 0x80};
// These four share byte 0x221B with the shield's switch (0x80) and with hit::holds_partner (0x04),
// so they are changed bit by bit and never by writing the whole byte.
constexpr FlagBit shield_options[] = {{0x221B, 0x40}, {0x221B, 0x20}, {0x221B, 0x10}, {0x221B, 0x08}};
constexpr FlagBit reflect_on{0x2218, 0x10};
constexpr FlagBit reflect_passes_on{0x2218, 0x08};
constexpr FlagBit reflect_flag{0x2218, 0x04};
constexpr FlagBit absorb_on{0x2218, 0x02};
constexpr FlagBit absorb_takes_reflectable{0x2218, 0x01};

// The part table is reached through a pointer in the fighter record, and the joint is the first
// word of a 16-byte entry: part 3 is read at table + 48. The part number is not range-checked
// here.
u32 part_joint(Cpu& cpu, u32 fp, u32 part) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + part * 16); }

}  // namespace

void ftColl_8007B1B8(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 d = cpu.regs.gpr[4];
  set_flag(cpu, fp, shield_on, true);
  // Drops the options left by an earlier shield, among them the front-only and marked-only bits
  // that shield_faces tests. A caller wanting an option must set it after this call.
  for (const FlagBit option : shield_options) set_flag(cpu, fp, option, false);
  rt::write32(cpu, fp + shield_callback, cpu.regs.gpr[5]);
  rt::write32(cpu, fp + hit::shield_bubble, part_joint(cpu, fp, rt::read32(cpu, d)));
  store_f32(cpu, fp + hit::shield_bubble + bubble_radius, f32_at(cpu, d + 0x10));
  rt::guest_memmove(cpu, fp + hit::shield_bubble + bubble_offset, d + 0x04, 12);
}

// The descriptor differs from the shield's: the damage limit at 0x04 pushes the offset to 0x08 and
// the radius to 0x14.
void ftColl_CreateReflectHit(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 d = cpu.regs.gpr[4];
  set_flag(cpu, fp, reflect_on, true);
  set_flag(cpu, fp, reflect_passes_on, false);
  rt::write32(cpu, fp + reflect_callback, cpu.regs.gpr[5]);
  rt::write32(cpu, fp + reflect_damage_limit, rt::read32(cpu, d + 0x04));
  store_f32(cpu, fp + reflect_factors, f32_at(cpu, d + 0x18));
  store_f32(cpu, fp + reflect_factors + 4, f32_at(cpu, d + 0x1C));
  set_flag(cpu, fp, reflect_flag, (rt::read8(cpu, d + 0x20) & 1) != 0);
  rt::write32(cpu, fp + hit::reflect_bubble, part_joint(cpu, fp, rt::read32(cpu, d)));
  store_f32(cpu, fp + hit::reflect_bubble + bubble_radius, f32_at(cpu, d + 0x14));
  rt::guest_memmove(cpu, fp + hit::reflect_bubble + bubble_offset, d + 0x08, 12);
}

// Reads the same descriptor layout as the shield bubble, but takes no callback in gpr[5].
void ftColl_CreateAbsorbHit(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 d = cpu.regs.gpr[4];
  set_flag(cpu, fp, absorb_on, true);
  set_flag(cpu, fp, absorb_takes_reflectable, false);
  rt::write32(cpu, fp + hit::absorb_bubble, part_joint(cpu, fp, rt::read32(cpu, d)));
  store_f32(cpu, fp + hit::absorb_bubble + bubble_radius, f32_at(cpu, d + 0x10));
  rt::guest_memmove(cpu, fp + hit::absorb_bubble + bubble_offset, d + 0x04, 12);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
