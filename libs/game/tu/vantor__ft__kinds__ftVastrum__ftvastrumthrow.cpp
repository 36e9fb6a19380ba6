// The first boss kind's throw state callbacks and the entry of its slam.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumthrow {
namespace {

namespace at {
// Serves the throw's input, physics and empty collision callbacks from shared boss helpers and
// moves the boss into its slam, state 380, by a short entry of its own.
constexpr u32 ftVt_Throw_IASA = 0x80154FAC;
constexpr u32 ftVt_Throw_Phys = 0x80154FF0;
constexpr u32 ftVt_Throw_Coll = 0x80155010;
constexpr u32 ftVt_MS_379_80155014 = 0x80155014;
}  // namespace at

constexpr u32 kSlamState = 380;

void ftVt_MS_379_80155014(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kSlamState);
  // Cleared after the entry, which also takes the first animation step, so neither a mark left by
  // the throw nor one raised in that step is seen by the slam.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::script_var0, 0);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_Throw_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Throw_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_Throw_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_379_80155014, ftVt_MS_379_80155014, rt::return_kind::none},
};
// Rows must stay in address order or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumthrow
