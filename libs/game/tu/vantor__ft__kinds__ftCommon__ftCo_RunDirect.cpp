// The run-direct state: the run's animation, physics and collision with an
// input chain of its own that hands over to the run once its lock is over.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/run_interrupts.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RunDirect {
namespace {

namespace at {
// Reuses the run for a second state: animation, physics and collision are plain forwards to the
// run's own functions, so a change there also changes this state. Only the input callback has
// logic here, trying the shared run interrupts first, then fn_800CA698 once the lock has run out,
// and last ft_8008A244.
constexpr u32 ftCo_RunDirect_Anim = 0x800CAA4C;
constexpr u32 ftCo_RunDirect_IASA = 0x800CAA6C;
constexpr u32 ftCo_RunDirect_Phys = 0x800CAB84;
constexpr u32 ftCo_RunDirect_Coll = 0x800CABA4;

constexpr u32 fn_800CA698 = 0x800CA698;
constexpr u32 ftCo_Run_Anim = 0x800CA77C;
constexpr u32 ftCo_Run_Phys = 0x800CA95C;
constexpr u32 ftCo_Run_Coll = 0x800CAA2C;
}  // namespace at

namespace c = ft_callees;
namespace sc = state_callbacks;

// The run brake uses this same offset for its u32 frozen flag, so what the word means depends on
// the current state.
constexpr u32 run_lock_frames = 0x2340;  // f32, the run's

void ftCo_RunDirect_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_RunDirect_IASA;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (run_interrupts<self>(cpu, gobj)) return;
  // A lock of 2.0 skips the call altogether, while 0.0 or less allows it. If the lock still runs
  // or the call returns 0, control falls through to ft_8008A244.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + run_lock_frames), 0.0) &&
      call_from<self, at::fn_800CA698>(cpu, {gobj}) != 0)
    return;
  call_from<self, c::ft_8008A244>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_RunDirect_Anim, sc::forward<at::ftCo_RunDirect_Anim, at::ftCo_Run_Anim>, rt::return_kind::none},
    {at::ftCo_RunDirect_IASA, ftCo_RunDirect_IASA, rt::return_kind::none},
    {at::ftCo_RunDirect_Phys, sc::forward<at::ftCo_RunDirect_Phys, at::ftCo_Run_Phys>, rt::return_kind::none},
    {at::ftCo_RunDirect_Coll, sc::forward<at::ftCo_RunDirect_Coll, at::ftCo_Run_Coll>, rt::return_kind::none},
};
// Keeps the table sorted by guest address at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RunDirect
