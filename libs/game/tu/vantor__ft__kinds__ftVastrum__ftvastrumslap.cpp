// The first boss kind's slap (state 349) and the entry of its walk's closing
// strike (state 353).
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumslap {
namespace {

namespace at {
// Serves the slap with shared callbacks and adds one entry of its own, which starts state 353 and
// then places the boss for the strike.
constexpr u32 ftVt_Slap_Anim = 0x80151C04;
constexpr u32 ftVt_Slap_IASA = 0x80151C40;
constexpr u32 ftVt_Slap_Phys = 0x80151C84;
constexpr u32 ftVt_Slap_Coll = 0x80151CA4;
constexpr u32 ftVt_MS_349_80151CA8 = 0x80151CA8;
}  // namespace at

// Despite the 349 in its name, this enters state 353. Position and velocity are written after the
// entry, so they are the values that stand when it returns.
void ftVt_MS_349_80151CA8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, 353);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // Offset 4 is the height, the second float of the position; the horizontal position stays as it
  // was.
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + vastrum_attributes::walk_strike_height));
  // Clears just the first velocity component; those at offsets 4 and 8 are not written here.
  store_f32(cpu, fp + fighter::self_vel, 0.0);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_Slap_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_Slap_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Slap_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_Slap_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_349_80151CA8, ftVt_MS_349_80151CA8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumslap
