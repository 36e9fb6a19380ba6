// The carry landing: the landing with the carrying kind's landing lag, a
// still animation, and the return to the carry wait once the lag is over.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoLanding {
namespace {

namespace at {
constexpr u32 ftCo_8009BD4C = 0x8009BD4C;
constexpr u32 ftCo_CargoLanding_Anim = 0x8009BDC4;
constexpr u32 ftCo_CargoLanding_Phys = 0x8009BE14;
constexpr u32 ftCo_CargoLanding_Coll = 0x8009BE34;

constexpr u32 ftCo_Landing_Enter = 0x800D5AEC;
}  // namespace at

namespace c = ft_callees;
namespace cs = carry_states;
namespace sc = state_callbacks;

// Shares its word with the squat's jump input kind, so it means lag only while the landing state
// is current.
constexpr u32 lag_frames_left = 0x2344;  // f32
constexpr u32 landing_lag = 0x28;        // f32 of the carry attributes

// Called by the carry fall's collision step on touching ground, and so by the carry jump's as
// well. It goes through the ordinary landing entry with a carry state number instead of changing
// the state itself.
void ftCo_8009BD4C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009BD4C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 20);
  const u32 attributes = cs::carry_attributes(cpu, fp);
  // A copy, since the countdown wears it down and the kind's own landing lag must stay whole for
  // later landings.
  store_f32(cpu, fp + lag_frames_left, f32_at(cpu, attributes + landing_lag));
  // The two float arguments of ftCo_Landing_Enter go in f1 and f2, so no call that uses those
  // registers may be put between here and the entry.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  // The word at offset 4 of the attributes serves as the base of the carry states, the part that
  // carry_base plays in the other entries.
  call_from<self, at::ftCo_Landing_Enter>(cpu, {gobj, rt::read32(cpu, attributes + 4) + cs::kLanding, 1, 0});
  // Stops the animation only after the landing entry has started it; the lag count, not the
  // animation, then ends the state.
  cs::set_anim_rate<self>(cpu, gobj, 0.0);
  cs::carried_follows<self>(cpu, fp, cs::kShoulderedWait);
}

// When the lag runs out the countdown enters ftCo_8009B518, the same ground entry that the damaged
// carrier returns to after hitstun.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009BD4C, ftCo_8009BD4C, rt::return_kind::none},
    {at::ftCo_CargoLanding_Anim,
     cs::count_down_then_enter<at::ftCo_CargoLanding_Anim, lag_frames_left, cs::at::ftCo_8009B518>,
     rt::return_kind::none},
    {at::ftCo_CargoLanding_Phys, sc::forward<at::ftCo_CargoLanding_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_CargoLanding_Coll, sc::forward<at::ftCo_CargoLanding_Coll, cs::at::ftCo_CargoWait_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoLanding
