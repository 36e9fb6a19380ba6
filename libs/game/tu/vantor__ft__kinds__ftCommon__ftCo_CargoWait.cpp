// The carry wait: the carrier stands with the fighter on its shoulders until
// an input or the loss of ground moves it on; its two entries (after a state
// of the carry, and at the start of the carry).
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoWait {
namespace {

namespace at {
constexpr u32 ftCo_8009B4D0 = 0x8009B4D0;
constexpr u32 ftCo_8009B518 = 0x8009B518;
constexpr u32 ftCo_8009B56C = 0x8009B56C;
constexpr u32 ftCo_CargoWait_Anim = 0x8009B5C0;
constexpr u32 ftCo_CargoWait_IASA = 0x8009B5C4;
constexpr u32 ftCo_CargoWait_Phys = 0x8009B634;
constexpr u32 ftCo_CargoWait_Coll = 0x8009B654;

constexpr u32 ft_8008A1FC = 0x8008A1FC;
constexpr u32 ftCo_8009B67C = 0x8009B67C;
constexpr u32 ftCo_8009B818 = 0x8009B818;
constexpr u32 ftCo_8009C640 = 0x8009C640;
}  // namespace at

namespace c = ft_callees;
namespace cs = carry_states;
namespace sc = state_callbacks;

// The wait at the base id; Carried (partner, 266) puts the load in its wait.
template <u32 Self, u32 Carried>
void enter_wait(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 16);
  sc::change_motion_state<Self>(cpu, gobj, cs::carry_base(cpu, fp) + cs::kWait, 0);
  call_from<Self, Carried>(cpu, {rt::read32(cpu, fp + fighter::grab_holder), cs::kShoulderedWait});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009B4D0, sc::check_then_enter<at::ftCo_8009B4D0, at::ft_8008A1FC, at::ftCo_8009B518>,
     rt::return_kind::r3},
    {at::ftCo_8009B518, enter_wait<at::ftCo_8009B518, cs::at::ftCo_8009C5A4>, rt::return_kind::none},
    {at::ftCo_8009B56C, enter_wait<at::ftCo_8009B56C, at::ftCo_8009C640>, rt::return_kind::none},
    {at::ftCo_CargoWait_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CargoWait_IASA,
     sc::check_chain<at::ftCo_CargoWait_IASA, cs::at::ftCo_8009BF3C, cs::at::ftCo_8009BB1C, cs::at::ftCo_8009C4F8,
                     at::ftCo_8009B818, at::ftCo_8009B67C>,
     rt::return_kind::none},
    {at::ftCo_CargoWait_Phys, sc::forward<at::ftCo_CargoWait_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_CargoWait_Coll, sc::forward_with<at::ftCo_CargoWait_Coll, cs::at::ft_8008403C, cs::at::ftCo_8009BC58>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoWait
