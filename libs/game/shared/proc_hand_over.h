#pragma once
// A per-frame proc that replaces itself: the running proc goes (the
// scheduler drops it once its callback returns, so the rest of the body
// still runs) and the next one is set up on the GObj at priority 0 with the
// scheduler's run phase stamped into it. Caller and K name the guest call
// sites as for call_from.
#include "game/shared/guest_calls.h"
#include "game/shared/run_phase_stamp.h"

namespace korv::game {

namespace proc_calls {
inline constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
inline constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
inline constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
}  // namespace proc_calls

template <u32 Caller, u32 K = rt::kSoleSite>
inline void remove_running_proc(rt::Cpu& cpu) {
  call_from<Caller, proc_calls::TUL_GObjProc_RemoveProc, K>(cpu,
                                                            {rt::read32(cpu, proc_calls::TUL_GObj_CurrentInvokedProc)});
}

// The new proc, its run phase stamped.
template <u32 Caller, u32 K = rt::kSoleSite>
inline u32 setup_stamped_proc(rt::Cpu& cpu, u32 gobj, u32 proc) {
  const u32 made = call_from<Caller, proc_calls::TUL_GObj_SetupProc, K>(cpu, {gobj, proc, 0});
  stamp_run_phase(cpu, made);
  return made;
}

template <u32 Caller, u32 RemoveK = rt::kSoleSite, u32 SetupK = rt::kSoleSite>
inline void hand_over_proc(rt::Cpu& cpu, u32 gobj, u32 next) {
  remove_running_proc<Caller, RemoveK>(cpu);
  setup_stamped_proc<Caller, SetupK>(cpu, gobj, next);
}

}  // namespace korv::game
