// The second boss kind's entry action (state 343): its entry on arrival at
// the floor's left end, which sets the height again, and its callbacks.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumentry {
namespace {

namespace at {
constexpr u32 fn_80156F6C = 0x80156F6C;
constexpr u32 ftSr_Entry_Anim = 0x80156FDC;
constexpr u32 ftSr_Entry_IASA = 0x80157018;
constexpr u32 ftSr_Entry_Phys = 0x8015705C;
constexpr u32 ftSr_Entry_Coll = 0x8015707C;
}  // namespace at

constexpr u32 kEntryState = 343;

void fn_80156F6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, kEntryState);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attrs + skarrum_attributes::action343_start_y));
}

constexpr game::Port kPorts[] = {
    {at::fn_80156F6C, fn_80156F6C, rt::return_kind::none},
    {at::ftSr_Entry_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_Entry_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Entry_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Entry_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumentry
