// A grounded fighter held in place by a binding hit for a time set from its
// damage, handicap and the player's value, cut short by mashing; in the air
// the hit sends it into the damage fall instead.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hold_duration.h"
#include "game/shared/mash_hold.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageBind {
namespace {

namespace at {
constexpr u32 ftCo_800C44CC = 0x800C44CC;
constexpr u32 ftCo_800C4550 = 0x800C4550;
constexpr u32 ftCo_DamageBind_Anim = 0x800C466C;
constexpr u32 ftCo_DamageBind_IASA = 0x800C46E0;
constexpr u32 ftCo_DamageBind_Phys = 0x800C46E4;
constexpr u32 ftCo_DamageBind_Coll = 0x800C4704;

constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCo_80090780 = 0x80090780;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// ftCommonData: the six weights of the hold's length, then the timer steps.
constexpr u32 bind_weights = 0x658;
constexpr u32 bind_decrease = 0x670;
constexpr u32 bind_per_mash = 0x674;

// Guest constants of the unit.
constexpr u32 k_start = 0x804D8D40;
constexpr u32 k_rate = 0x804D8D44;

constexpr u32 kBindElement = 12;
constexpr u32 kBound = 300;
constexpr FlagBit no_bind = f::padrow_kb_decel;  // +0x2228 0x20

void ftCo_800C44CC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C44CC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = 0;
  if (rt::read32(cpu, fp + f::hit_attribute) != kBindElement || flag(cpu, fp, no_bind)) return;
  const u32 nibble = rt::read8(cpu, fp + f::status_nibble_byte) >> 4;
  if (nibble == 5 || nibble == 9 || nibble == 11 || nibble == 12) return;
  call_from<self, at::ftCo_800C4550>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void ftCo_800C4550(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C4550;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  clean_up_for_forced_state<self>(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) {
    call_from<self, at::ftCo_80090780>(cpu, {gobj});
    return;
  }
  const f64 start = sda2_f32(cpu, k_start);
  sc::change_motion_state<self>(cpu, gobj, kBound, 0, start, sda2_f32(cpu, k_rate), start);
  set_fpr(cpu.regs, 1, hold_duration<self>(cpu, fp, bind_weights));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C44CC, ftCo_800C44CC, rt::return_kind::r3},
    {at::ftCo_800C4550, ftCo_800C4550, rt::return_kind::none},
    {at::ftCo_DamageBind_Anim, mash_out<at::ftCo_DamageBind_Anim, bind_decrease, bind_per_mash, c::ft_8008A2BC>,
     rt::return_kind::none},
    {at::ftCo_DamageBind_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageBind_Phys, sc::forward<at::ftCo_DamageBind_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DamageBind_Coll, sc::forward<at::ftCo_DamageBind_Coll, c::ft_80084280>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageBind
