// The carry jump squat: a still animation counted down by the kind's
// jump-squat length before the carry jump, with the throw and short-hop
// checks meanwhile.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoKneebend {
namespace {

namespace at {
constexpr u32 ftCo_8009B9C8 = 0x8009B9C8;
constexpr u32 ftCo_CargoKneebend_Anim = 0x8009BA50;
constexpr u32 ftCo_CargoKneebend_IASA = 0x8009BAA0;
constexpr u32 ftCo_CargoKneebend_Phys = 0x8009BADC;
constexpr u32 ftCo_CargoKneebend_Coll = 0x8009BAFC;

constexpr u32 ftCo_KneeBend_Check_ShortHop = 0x800CB59C;
}  // namespace at

namespace c = ft_callees;
namespace cs = carry_states;
namespace sc = state_callbacks;

// These fields are words of the state variables, whose meaning belongs to the current state: the
// carry landing keeps a float at 0x2344, where the squat has its input kind.
constexpr u32 short_hop = 0x2340;        // s32, set by the short-hop check
constexpr u32 jump_input_kind = 0x2344;  // s32
constexpr u32 frames_left = 0x2348;      // f32
constexpr u32 kneebend_frames = 0x24;    // f32 of the carry attributes

// Takes the object in r3 and the kind of jump input in r4; ftCo_8009BB1C calls it with the nonzero
// result of its input check.
void ftCo_8009B9C8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009B9C8;
  const u32 gobj = cpu.regs.gpr[3], kind = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 20);
  // The state variables are filled before the state change, so the squat relies on that change
  // leaving them alone.
  rt::write32(cpu, fp + jump_input_kind, kind);
  // Cleared on each entry, so a short hop left from an earlier squat, or another state's use of
  // this word, can't decide this jump.
  rt::write32(cpu, fp + short_hop, 0);
  // The length is copied into the fighter because the countdown uses it up, while the attributes
  // have to keep the full length for the next squat.
  store_f32(cpu, fp + frames_left, f32_at(cpu, cs::carry_attributes(cpu, fp) + kneebend_frames));
  sc::change_motion_state<self>(cpu, gobj, cs::carry_base(cpu, fp) + cs::kKneebend, 0);
  // With the animation stopped, its end can't time the squat; the frames_left count does that
  // instead.
  cs::set_anim_rate<self>(cpu, gobj, 0.0);
  cs::carried_follows<self>(cpu, fp, cs::kShoulderedWait);
}

// The countdown leads to ftCo_8009BB64, the take-off. In the input chain the throw check stands
// ahead of the short-hop check, so a throw can be picked during the squat and takes precedence.
// Physics and collision are the ground ones, the latter shared with the carry wait.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009B9C8, ftCo_8009B9C8, rt::return_kind::none},
    {at::ftCo_CargoKneebend_Anim,
     cs::count_down_then_enter<at::ftCo_CargoKneebend_Anim, frames_left, cs::at::ftCo_8009BB64>,
     rt::return_kind::none},
    {at::ftCo_CargoKneebend_IASA,
     sc::check_chain<at::ftCo_CargoKneebend_IASA, cs::at::ftCo_8009BF3C, at::ftCo_KneeBend_Check_ShortHop>,
     rt::return_kind::none},
    {at::ftCo_CargoKneebend_Phys, sc::forward<at::ftCo_CargoKneebend_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_CargoKneebend_Coll, sc::forward<at::ftCo_CargoKneebend_Coll, cs::at::ftCo_CargoWait_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoKneebend
