// The first boss kind's back-disappear entry, which keeps the attack to
// start once the boss has vanished.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackcrush1 {
namespace {

namespace at {
constexpr u32 ftVt_BackCrush_Coll = 0x801541C4;
constexpr u32 ftVt_MS_371_801541C8 = 0x801541C8;
}  // namespace at

constexpr u32 kBackDisappearState = 372;

// r4: the entry to call when the boss has disappeared.
void ftVt_MS_371_801541C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 next = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  boss_states::enter_and_prime(cpu, gobj, kBackDisappearState);
  rt::write32(cpu, fp + boss_fighter::continuation, next);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_BackCrush_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_371_801541C8, ftVt_MS_371_801541C8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackcrush1
