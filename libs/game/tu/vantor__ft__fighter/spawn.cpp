// Putting a fighter into play: the per-life reset, the root joint at the
// position, the spawn hooks, ground or air, the model scale and the CPU
// settings of the player slot.
#include "game/tu/vantor__ft__fighter/life_cycle.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
// Brings a fighter object into play by running a fixed chain of guest calls on it. The object and
// its user data are fetched once; the reset runs first, the root joint is then placed at cur_pos,
// and the hooks follow. A branch picks one of two ground-or-air routines, after which the joint is
// placed again and the model scaled. The chain ends with a per-kind callback, the CPU settings of
// the player slot and the clearing of the effect queue.
constexpr u32 Fighter_Spawn = 0x80068354;
constexpr u32 Fighter_UnkInitReset_80067C98 = 0x80067C98;
constexpr u32 Fighter_UnkApplyTransformation_8006C0F0 = 0x8006C0F0;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 ftCo_800C09B4 = 0x800C09B4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_80088A50 = 0x80088A50;
constexpr u32 ft_800890BC = 0x800890BC;
constexpr u32 ft_800892D4 = 0x800892D4;
constexpr u32 ft_80081B38 = 0x80081B38;
constexpr u32 ft_80081938 = 0x80081938;
constexpr u32 ft_80082A68 = 0x80082A68;
constexpr u32 ftCommon_8007D6A4 = 0x8007D6A4;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCamera_80076064 = 0x80076064;
constexpr u32 ftCo_800BFFAC = 0x800BFFAC;
constexpr u32 ftCo_800C0074 = 0x800C0074;
constexpr u32 ftCo_800C8438 = 0x800C8438;
constexpr u32 ftCo_800C89A0 = 0x800C89A0;
constexpr u32 ftCo_800C8FC4 = 0x800C8FC4;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftData_OnDeath = 0x803C11D8;
constexpr u32 Player_GetCpuLevel = 0x80033548;
constexpr u32 Player_GetCpuType = 0x80033670;
constexpr u32 ftCo_800A101C = 0x800A101C;
constexpr u32 efAsync_QueueClear = 0x80067688;
constexpr u32 ft_8007C17C = 0x8007C17C;
constexpr u32 ft_8007C630 = 0x8007C630;
}  // namespace at

namespace f = fighter;
constexpr u32 kScratch = 8;

}  // namespace

void Fighter_Spawn(Cpu& cpu) {
  constexpr u32 self = at::Fighter_Spawn;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The object is taken out of r3 before the first call, since later calls load their own
  // arguments into the same registers.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::Fighter_UnkInitReset_80067C98>(cpu, {fp});
  set_translation<self, 0, 0>(cpu, gobj_object(cpu, gobj), fp + f::cur_pos);
  call_from<self, at::ftCo_800D105C>(cpu, {gobj});
  call_from<self, at::ftCo_800C09B4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  call_from<self, at::ft_80088A50>(cpu, {fp});
  call_from<self, at::ft_800890BC>(cpu, {fp});
  call_from<self, at::ft_800892D4>(cpu, {fp});
  call_from<self, at::ft_80081B38>(cpu, {gobj});
  call_from<self, at::ft_80081938>(cpu, {gobj});
  bool airborne_test = false;
  // ft_80082A68 is asked only when this byte is 255. With another value the test stays false and
  // ftCommon_8007D5D4 runs, the routine fn_800C7DC4 also calls before its wall launch. A nonzero
  // answer counts only while the flag is clear.
  if (rt::read8(cpu, fp + f::x2135) == 255) {
    const u32 r = call_from<self, at::ft_80082A68>(cpu, {gobj});
    airborne_test = r != 0 && !flag(cpu, fp, f::spawn_airborne_forced);
  }
  if (airborne_test) call_from<self, at::ftCommon_8007D6A4>(cpu, {fp});
  else call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<self, at::ftCamera_80076064>(cpu, {fp});
  // cur_pos is read afresh, so a change made to it since the first placement still reaches the
  // root joint.
  set_translation<self, 1, 2>(cpu, gobj_object(cpu, gobj), fp + f::cur_pos);
  call_from<self, at::Fighter_UnkApplyTransformation_8006C0F0>(cpu, {gobj});
  apply_model_scale<self, 2, 4>(cpu, gobj, fp, cpu.regs.gpr[1] + kScratch);
  call_from<self, at::ftCo_800BFFAC>(cpu, {fp});
  call_from<self, at::ftCo_800C0074>(cpu, {fp});
  call_from<self, at::ftCo_800C8438>(cpu, {gobj});
  call_from<self, at::ftCo_800C89A0>(cpu, {gobj});
  call_from<self, at::ftCo_800C8FC4>(cpu, {gobj});
  call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
  call_from<self, at::ftColl_8007B0C0>(cpu, {gobj, 0});
  // The table holds one 4-byte guest pointer per fighter kind, so kind 17 reads 68 bytes in. A
  // zero entry means the kind has no callback.
  const u32 on_death = rt::read32(cpu, at::ftData_OnDeath + 4 * rt::read32(cpu, fp + f::kind));
  if (on_death != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self>(cpu, on_death);
  }
  const u32 level = call_from<self, at::Player_GetCpuLevel>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  const u32 type = call_from<self, at::Player_GetCpuType>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  // The level is queried first, but the type is passed first.
  call_from<self, at::ftCo_800A101C>(cpu, {fp, type, level, 0});
  call_from<self, at::efAsync_QueueClear>(cpu, {fp + f::effect_queue});
  call_from<self, at::ft_8007C17C>(cpu, {gobj});
  call_from<self, at::ft_8007C630>(cpu, {gobj});
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
