// The first boss kind's tag crush, and the entry of the tag applaud that
// brings the second boss in.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tag_states.h"
#include "game/shared/gobj_accessors.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagcrush {
namespace {

namespace at {
// Watches the partner during the tag crush and opens the applaud that follows it. The animation
// row gives the shared watcher 0x80151018 as the routine to go on to, while the entry clears a
// script variable and passes the second boss's start routine to the shared partner entry.
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_TagCrush_Anim = 0x8015521C;
constexpr u32 ftVt_TagCrush_IASA = 0x80155290;
constexpr u32 ftVt_TagCrush_Phys = 0x801552D4;
constexpr u32 ftVt_TagCrush_Coll = 0x801552F4;
constexpr u32 ftVt_MS_382_801552F8 = 0x801552F8;
constexpr u32 ftSr_Init_8015A3F4 = 0x8015A3F4;
}  // namespace at

constexpr u32 kTagApplaudState = 383;

// Enters state 383, one above the number in its name.
void ftVt_MS_382_801552F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Cleared before the entry, so a value left by the crush's script is not carried into the
  // applaud.
  rt::write32(cpu, fp + fighter::script_var1, 0);
  boss_tag::enter_with_partner<at::ftSr_Init_8015A3F4, kTagApplaudState>(cpu, gobj, fp);
}

// The watcher is used directly as a callback, so it needs no wrapper here, unlike the applaud's
// animation, which also plays voices.
constexpr game::Port kPorts[] = {
    {at::ftVt_TagCrush_Anim, boss_tag::partner_watch<at::ftVt_MS_389_80151018>, rt::return_kind::none},
    {at::ftVt_TagCrush_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_TagCrush_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_TagCrush_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_382_801552F8, ftVt_MS_382_801552F8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagcrush
