// The hammer landing: its own lag in frames, then the hammer wait.
#include "game/port.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hammer_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerLanding {
namespace {

namespace at {
constexpr u32 ftCo_HammerLanding_Enter = 0x800C5F88;
constexpr u32 ftCo_HammerLanding_Anim = 0x800C6020;
constexpr u32 ftCo_HammerLanding_IASA = 0x800C6084;
constexpr u32 ftCo_HammerLanding_Phys = 0x800C6088;
constexpr u32 ftCo_HammerLanding_Coll = 0x800C60A8;

constexpr u32 ftCo_800C4ED8 = 0x800C4ED8;
constexpr u32 ftCo_HammerWait_Coll = 0x800C50F4;
constexpr u32 ftCo_Landing_Enter = 0x800D5AEC;
}  // namespace at

namespace c = ft_callees;
namespace cd = ft_common_data;
namespace hs = hammer_states;
namespace sc = state_callbacks;

constexpr u32 kHammerLandingState = 313;
constexpr u32 kInterruptible = 1;
// The same word as the knee bend's input kind, here read as a float. Entering the landing
// overwrites whatever kind was stored.
constexpr u32 landing_frames = 0x2344;  // f32, frames left

// Reached through the collision port of the hammer fall, which the hammer jump shares. It fills
// the countdown, then lets the ordinary landing entry make the state change under the hammer's own
// state number.
void ftCo_HammerLanding_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_HammerLanding_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The common data holds a whole number, which is converted to a double and rounded to single
  // before the store: a word of 30 becomes 30.0. The Anim port counts this value down.
  store_f32(cpu, fp + landing_frames,
            ppc::frsp(int_to_float<self>(cpu, 0, ft_common_word(cpu, cd::hammer_landing_frames), true)));
  // Taken before the landing entry changes the state. The result is split afterwards: the frame
  // travels in f1, the flags as the fourth integer argument.
  const hs::CarryOver carry = hs::carry_over<self>(cpu, fp);
  set_fpr(r, 1, carry.frame);
  set_fpr(r, 2, 1.0);
  call_from<self, at::ftCo_Landing_Enter>(cpu, {gobj, kHammerLandingState, kInterruptible, carry.flags});
  hs::finish_entry<self>(cpu, fp);
}

// IASA is empty, so no input is handled there and the lag is left to the Anim countdown, which
// goes on to ftCo_800C4ED8 when it runs out.
constexpr game::Port kPorts[] = {
    {at::ftCo_HammerLanding_Enter, ftCo_HammerLanding_Enter, rt::return_kind::none},
    {at::ftCo_HammerLanding_Anim, hs::count_down_then<at::ftCo_HammerLanding_Anim, landing_frames, at::ftCo_800C4ED8>,
     rt::return_kind::none},
    {at::ftCo_HammerLanding_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_HammerLanding_Phys, sc::forward<at::ftCo_HammerLanding_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_HammerLanding_Coll, sc::forward<at::ftCo_HammerLanding_Coll, at::ftCo_HammerWait_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerLanding
