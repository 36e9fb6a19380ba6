// The dizzy stand after a broken shield: longer the less damage the fighter
// has, shortened by mashing; the shield is held full all the while.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/mash_hold.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Furafura {
namespace {

namespace at {
constexpr u32 ftCo_80099010 = 0x80099010;
constexpr u32 ftCo_Furafura_Anim = 0x800990B8;
constexpr u32 ftCo_Furafura_IASA = 0x80099138;
constexpr u32 ftCo_Furafura_Phys = 0x8009913C;
constexpr u32 ftCo_Furafura_Coll = 0x8009915C;

constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_800885A8 = 0x800885A8;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// ftCommonData
constexpr u32 full_shield = 0x280;
// Damage at or above this value leaves just dizzy_added_time as the dizzy time.
constexpr u32 dizzy_damage_reference = 0x2F8;
constexpr u32 dizzy_added_time = 0x2FC;
constexpr u32 dizzy_decrease = 0x300;
constexpr u32 dizzy_per_mash = 0x304;

constexpr u32 kDizzy = 211;
constexpr u32 kDizzyFlags = 0x90;
constexpr u32 kRumble = 25;
constexpr u32 kDizzySound = 95;

// Copies the float as a raw word, so the health gets exactly the bits of the common value with no
// rounding on the way.
void hold_shield_full(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::shield_health, ft_common_word(cpu, full_shield));
}

// Enters the state, then fills the shield, works out the time and starts the mash timer with it.
// With a reference of 100 and an added time of 50, a fighter at 30 percent gets 70 + 50 = 120, and
// one at 150 percent gets 50.
void ftCo_80099010(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099010;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kDizzy, kDizzyFlags);
  hold_shield_full(cpu, fp);
  f64 left = ppc::fsubs(ft_common_f32(cpu, dizzy_damage_reference), f32_at(cpu, fp + f::percent));
  // Without this clamp heavy damage would make the difference negative and eat into the added
  // time.
  if (fcmp_greater(cpu.regs, 0.0, left)) left = 0.0;
  // The mash timer takes its length in f1. It is the same start function that grabs use.
  set_fpr(cpu.regs, 1, ppc::fadds(left, ft_common_f32(cpu, dizzy_added_time)));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
  call_from<self, at::ft_800885A8>(cpu, {fp, kDizzySound, 127, 64});
}

// Refills the shield every frame, then advances the mash timer. When that reports the end,
// ft_8008A2BC takes the fighter out of the state.
void ftCo_Furafura_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Furafura_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  hold_shield_full(cpu, fp);
  // The last two arguments are offsets into ftCommonData, not the amounts themselves.
  if (mash_hold_step<self>(cpu, fp, dizzy_decrease, dizzy_per_mash)) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// The input callback is empty on purpose of the table: mashing is handled in the animation
// callback, and no action can be started from this state.
constexpr game::Port kPorts[] = {
    {at::ftCo_80099010, ftCo_80099010, rt::return_kind::none},
    {at::ftCo_Furafura_Anim, ftCo_Furafura_Anim, rt::return_kind::none},
    {at::ftCo_Furafura_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Furafura_Phys, sc::forward<at::ftCo_Furafura_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_Furafura_Coll, sc::forward<at::ftCo_Furafura_Coll, c::ft_80083F88>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Furafura
