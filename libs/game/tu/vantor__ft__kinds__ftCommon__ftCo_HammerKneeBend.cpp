// The hammer knee bend: the fighter's knee-bend frames, then always a full
// hammer jump.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hammer_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerKneeBend {
namespace {

namespace at {
constexpr u32 ftCo_800C5B88 = 0x800C5B88;
constexpr u32 ftCo_HammerKneeBend_Anim = 0x800C5C10;
constexpr u32 ftCo_HammerKneeBend_IASA = 0x800C5C74;
constexpr u32 ftCo_HammerKneeBend_Phys = 0x800C5C94;
constexpr u32 ftCo_HammerKneeBend_Coll = 0x800C5CB4;

constexpr u32 ftCo_HammerWait_Coll = 0x800C50F4;
constexpr u32 ftCo_800C5A98 = 0x800C5A98;
constexpr u32 ftCo_KneeBend_Check_ShortHop = 0x800CB59C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace hs = hammer_states;
namespace sc = state_callbacks;

constexpr u32 kHammerKneeBendState = 310;
// These are byte offsets from the fighter pointer into words that other states reuse: 0x2344 holds
// an integer kind here, but the hammer landing keeps its float countdown there. A value means
// something only while its own state runs.
constexpr u32 short_hop = 0x2340;         // u32
constexpr u32 jump_input_kind = 0x2344;   // u32
constexpr u32 knee_bend_frames = 0x2348;  // f32, frames left

// Takes the gobj in r3 and the jump input kind in r4. Both are copied to locals first, since the
// calls below reuse those registers.
void ftCo_800C5B88(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5B88;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], kind = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + jump_input_kind, kind);
  // Cleared on each entry so that no value from an earlier use of the word remains when the IASA
  // port runs the short hop check.
  rt::write32(cpu, fp + short_hop, 0);
  // The length comes from the fighter's own attributes, so it can differ between fighters, while
  // the hammer turn and landing read theirs from the common data.
  store_f32(cpu, fp + knee_bend_frames, f32_at(cpu, fp + f::attr_jump_squat_frames));
  hs::change_to<self>(cpu, gobj, kHammerKneeBendState, hs::carry_over<self>(cpu, fp));
  hs::finish_entry<self>(cpu, fp);
}

// Anim is given the offset of the countdown and the address to go on to, ftCo_800C5A98, so
// knee_bend_frames must be filled before the state runs. Phys and Coll forward to the same
// routines as in the hammer turn and landing.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C5B88, ftCo_800C5B88, rt::return_kind::none},
    {at::ftCo_HammerKneeBend_Anim, hs::count_down_then<at::ftCo_HammerKneeBend_Anim, knee_bend_frames, at::ftCo_800C5A98>,
     rt::return_kind::none},
    {at::ftCo_HammerKneeBend_IASA, sc::forward<at::ftCo_HammerKneeBend_IASA, at::ftCo_KneeBend_Check_ShortHop>,
     rt::return_kind::none},
    {at::ftCo_HammerKneeBend_Phys, sc::forward<at::ftCo_HammerKneeBend_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_HammerKneeBend_Coll, sc::forward<at::ftCo_HammerKneeBend_Coll, at::ftCo_HammerWait_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerKneeBend
