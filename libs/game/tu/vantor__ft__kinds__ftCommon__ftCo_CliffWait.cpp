// The ledge hang: its entry with the hang time and the intangibility, the
// hang timer, the options in their order, and the release when time is up.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ledge_entries.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffWait {
namespace {

namespace at {
constexpr u32 ftCo_8009A804 = 0x8009A804;
constexpr u32 ftCo_CliffWait_Anim = 0x8009A8D8;
constexpr u32 ftCo_CliffWait_IASA = 0x8009A8FC;
constexpr u32 ftCo_CliffWait_Phys = 0x8009A96C;
constexpr u32 ftCo_CliffWait_Coll = 0x8009A98C;
constexpr u32 ftCo_8009A9AC = 0x8009A9AC;

constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCo_CliffCatch_Phys = 0x80081544;
constexpr u32 ftCo_CliffCatch_Coll = 0x800815E4;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_8009AA0C = 0x8009AA0C;
constexpr u32 ftCo_8009AE38 = 0x8009AE38;
constexpr u32 ftCo_8009AFD4 = 0x8009AFD4;
constexpr u32 ftCo_8009B170 = 0x8009B170;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// Counted down by ftCo_CliffWait_Anim and tested by ftCo_8009A9AC; whole frames held as a float,
// because the start value is copied word for word from the common data.
constexpr u32 hang_timer = 0x2344;     // f32, frames
constexpr u32 sticks_released = 0x2348;  // s32
constexpr u32 kHang = 253;
constexpr u32 kHangFlags = 0x8000;
constexpr u32 kAllParts = 511;
// ftCommonData
constexpr u32 hang_time_low = 0x48C;
constexpr u32 hang_time_high = 0x490;
constexpr u32 release_frames = 0x498;  // s32
constexpr u32 intangible_frames = 0x49C;  // s32

// Enters the hang for the GObj in r3. The state change comes first and the fighter's own values
// follow, so the hang variables are written with state 253 already requested. The two calls of
// ftCommon_8007E2F4 with the same part mask bracket the setup and are told apart by their site
// numbers 0 and 1.
void ftCo_8009A804(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009A804;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kHang, kHangFlags);
  call_from<self, at::ftCommon_8007E2F4, 0>(cpu, {fp, kAllParts});
  set_flag(cpu, fp, f::state_flag_m, true);
  rt::write32(cpu, fp + sticks_released, 0);
  // One of two start times is picked here, once per hang: the low one when the quick test holds,
  // else the high one. Later changes to what the test reads do not alter a running timer.
  const bool low = ledge_entries::quick(cpu, fp);
  rt::write32(cpu, fp + hang_timer,
              rt::read32(cpu, ft_common_data_address(cpu) + (low ? hang_time_low : hang_time_high)));
  call_from<self, at::ftColl_8007B760>(cpu, {gobj, ft_common_word(cpu, intangible_frames)});
  call_from<self, at::ftCommon_8007E2F4, 1>(cpu, {fp, kAllParts});
}

void ftCo_CliffWait_Anim(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const f64 t = f32_at(cpu, fp + hang_timer);
  // The timer stops at the first value at or below zero: 2.0 goes to 1.0, then 0.0, and stays
  // there. Releasing is left to ftCo_8009A9AC, so this step changes no state.
  if (fcmp_greater(cpu.regs, t, 0.0)) store_f32(cpu, fp + hang_timer, ppc::fsubs(t, 1.0));
}

// The timeout check, listed last in the interrupt chain after the four other options. It answers
// in r3: 0 while time is left, 1 once it has let the fighter go.
void ftCo_8009A9AC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009A9AC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + hang_timer), 0.0)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The frame count and the flag are stored before ftCo_80090780 runs; that call is handed only
  // the GObj, so anything it needs from here must already be on the fighter.
  rt::write32(cpu, fp + f::timer_2064, ft_common_word(cpu, release_frames));
  set_flag(cpu, fp, f::ground_state_flag_d, true);
  call_from<self, at::ftCo_80090780>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// Rows must stay in rising address order, which the assertion below enforces at compile time.
// Physics and collision have no code of their own here and forward to the ledge-catch handlers.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009A804, ftCo_8009A804, rt::return_kind::none},
    {at::ftCo_CliffWait_Anim, ftCo_CliffWait_Anim, rt::return_kind::none},
    {at::ftCo_CliffWait_IASA,
     sc::check_chain<at::ftCo_CliffWait_IASA, at::ftCo_8009AE38, at::ftCo_8009AFD4, at::ftCo_8009B170,
                     at::ftCo_8009AA0C, at::ftCo_8009A9AC>,
     rt::return_kind::none},
    {at::ftCo_CliffWait_Phys, sc::forward<at::ftCo_CliffWait_Phys, at::ftCo_CliffCatch_Phys>, rt::return_kind::none},
    {at::ftCo_CliffWait_Coll, sc::forward<at::ftCo_CliffWait_Coll, at::ftCo_CliffCatch_Coll>, rt::return_kind::none},
    {at::ftCo_8009A9AC, ftCo_8009A9AC, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffWait
