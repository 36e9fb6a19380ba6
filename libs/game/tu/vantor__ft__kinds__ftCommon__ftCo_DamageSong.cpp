// Sleep after a sleep-inducing hit: falling asleep, sleeping and waking up,
// the sleep's length from damage, handicap and the player's value and cut
// short by mashing; and the gate of the hit-lag turn-around.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hold_duration.h"
#include "game/shared/mash_hold.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageSong {
namespace {

namespace at {
constexpr u32 ftCo_800C318C = 0x800C318C;
constexpr u32 ftCo_DamageSong_Anim = 0x800C32AC;
constexpr u32 ftCo_DamageSong_IASA = 0x800C334C;
constexpr u32 ftCo_DamageSong_Phys = 0x800C3350;
constexpr u32 ftCo_DamageSong_Coll = 0x800C3370;
constexpr u32 ftCo_800C3390 = 0x800C3390;
constexpr u32 ftCo_DamageSongWait_Anim = 0x800C33C8;
constexpr u32 ftCo_DamageSongWait_IASA = 0x800C343C;
constexpr u32 ftCo_DamageSongWait_Phys = 0x800C3440;
constexpr u32 ftCo_DamageSongWait_Coll = 0x800C3460;
constexpr u32 ftCo_800C3480 = 0x800C3480;
constexpr u32 ftCo_DamageSongRv_Anim = 0x800C34B8;
constexpr u32 ftCo_DamageSongRv_IASA = 0x800C34F4;
constexpr u32 ftCo_DamageSongRv_Phys = 0x800C34F8;
constexpr u32 ftCo_DamageSongRv_Coll = 0x800C3518;
constexpr u32 ftCo_800C3538 = 0x800C3538;

constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCo_800C3598 = 0x800C3598;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// ftCommonData: the six weights of the sleep's length, then the timer steps.
constexpr u32 sleep_weights = 0x624;
// The timer steps follow the weights directly: 0x624 plus six words of four bytes is 0x63C.
constexpr u32 sleep_decrease = 0x63C;
constexpr u32 sleep_per_mash = 0x640;
// A factor on the finished duration, not a duration itself; it applies only when the caller of
// ftCo_800C318C passes a nonzero second argument.
constexpr u32 sleep_shortened = 0x644;

// Guest constants of the unit.
constexpr u32 k_zero = 0x804D8CC8;
constexpr u32 k_one = 0x804D8CCC;

constexpr u32 kFallAsleep = 297;
constexpr u32 kSleep = 298;
constexpr u32 kSleepFlags = 0x108;
constexpr u32 kWake = 299;

constexpr FlagBit no_turn_around = f::state_flag_o;  // +0x2222 0x20

// Both bounds are inclusive, and only the upper four bits of the status byte are compared.
bool status_nibble_in(Cpu& cpu, u32 fp, u32 low, u32 high) {
  const u32 nibble = rt::read8(cpu, fp + f::status_nibble_byte) >> 4;
  return nibble >= low && nibble <= high;
}

// Entry into sleep, with the object in r3 and the shortening switch in r4. Cleanup comes first,
// then the state change, and the timer is set up last, so neither of the earlier steps can disturb
// it.
void ftCo_800C318C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C318C;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Both arguments are copied out at once, since the calls below reuse the same registers for
  // their own arguments.
  const u32 gobj = cpu.regs.gpr[3], shortened = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  clean_up_for_forced_state<self>(cpu, gobj);
  const f64 zero = sda2_f32(cpu, k_zero);
  sc::change_motion_state<self>(cpu, gobj, kFallAsleep, 0, zero, sda2_f32(cpu, k_one), zero);
  // The length comes from the six weights starting at this offset. With a result of 200 and a
  // shortening factor of 0.5, the line below would leave 100.
  f64 duration = hold_duration<self>(cpu, fp, sleep_weights);
  if (shortened != 0) duration = ppc::fmuls(duration, ft_common_f32(cpu, sleep_shortened));
  // The duration travels in f1, outside the integer argument list, so it has to be placed right
  // before the call; an earlier write could be overwritten by the calls above.
  set_fpr(cpu.regs, 1, duration);
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
}

// The mash timer is stepped on each frame of falling asleep, before the animation is looked at.
// When the timer runs out on the very frame the animation ends, the fighter therefore goes
// straight to waking through ftCo_800C3480 and skips the sleeping state.
void ftCo_DamageSong_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageSong_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (mash_hold_step<self>(cpu, gobj_user_data(cpu, gobj), sleep_decrease, sleep_per_mash))
    call_from<self, at::ftCo_800C3480>(cpu, {gobj});
  else if (sc::animation_ended<self>(cpu, gobj))
    call_from<self, at::ftCo_800C3390>(cpu, {gobj});
}

// Answers 1 in r3 after running ftCo_800C3598, or 0 without running it when the state flag is set
// or the status nibble lies in 9 to 11.
void ftCo_800C3538(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C3538;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A status byte of 0x9F gives 9 and is refused, while 0xC0 gives 12 and passes. The flag alone
  // is enough to refuse, whatever the nibble says.
  if (flag(cpu, fp, no_turn_around) || status_nibble_in(cpu, fp, 9, 11)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800C3598>(cpu, {gobj});
  // Written after the call, as r3 carried the object into it.
  cpu.regs.gpr[3] = 1;
}

// The rows chain the three phases: the end of falling asleep enters state 298, and the mash timer,
// with the same two step values in both phases, leads to state 299, whose animation end goes on to
// ft_8008A2BC. The interrupt callbacks are empty, so no input is read there. Addresses must
// ascend.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C318C, ftCo_800C318C, rt::return_kind::none},
    {at::ftCo_DamageSong_Anim, ftCo_DamageSong_Anim, rt::return_kind::none},
    {at::ftCo_DamageSong_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageSong_Phys, sc::forward<at::ftCo_DamageSong_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DamageSong_Coll, sc::forward<at::ftCo_DamageSong_Coll, c::ft_80084280>, rt::return_kind::none},
    {at::ftCo_800C3390, sc::enter_state<at::ftCo_800C3390, kSleep, kSleepFlags>, rt::return_kind::none},
    {at::ftCo_DamageSongWait_Anim, mash_out<at::ftCo_DamageSongWait_Anim, sleep_decrease, sleep_per_mash, at::ftCo_800C3480>,
     rt::return_kind::none},
    {at::ftCo_DamageSongWait_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageSongWait_Phys, sc::forward<at::ftCo_DamageSongWait_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DamageSongWait_Coll, sc::forward<at::ftCo_DamageSongWait_Coll, c::ft_80084280>, rt::return_kind::none},
    {at::ftCo_800C3480, sc::enter_state<at::ftCo_800C3480, kWake>, rt::return_kind::none},
    {at::ftCo_DamageSongRv_Anim, sc::on_animation_end<at::ftCo_DamageSongRv_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_DamageSongRv_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageSongRv_Phys, sc::forward<at::ftCo_DamageSongRv_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DamageSongRv_Coll, sc::forward<at::ftCo_DamageSongRv_Coll, c::ft_80084280>, rt::return_kind::none},
    {at::ftCo_800C3538, ftCo_800C3538, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageSong
