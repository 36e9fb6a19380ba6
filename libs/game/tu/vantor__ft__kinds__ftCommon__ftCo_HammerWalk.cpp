// The hammer walk: the walk at the fighter's scale, back to the hammer wait
// once the stick is released.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hammer_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerWalk {
namespace {

namespace at {
// Guest addresses of this unit's routines, in the order kPorts needs.
constexpr u32 ftCo_800C55CC = 0x800C55CC;
constexpr u32 ftCo_800C5614 = 0x800C5614;
constexpr u32 ftCo_HammerWalk_Anim = 0x800C56BC;
constexpr u32 ftCo_HammerWalk_IASA = 0x800C56DC;
constexpr u32 ftCo_HammerWalk_Phys = 0x800C572C;
constexpr u32 ftCo_HammerWalk_Coll = 0x800C574C;

// The walk borrows its animation step and collision from the hammer wait, so a change to those two
// changes the walk as well.
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCo_800C4E4C = 0x800C4E4C;
constexpr u32 ftCo_800C4F64 = 0x800C4F64;
constexpr u32 ftCo_HammerWait_Coll = 0x800C50F4;
constexpr u32 ftCo_800C5A50 = 0x800C5A50;
constexpr u32 ftCo_800C60C8 = 0x800C60C8;
constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 ftWalkCommon_800E0060 = 0x800E0060;
// Address of a pointer in small data, not of a routine; ftCo_800C5614 reads the record's address
// through it.
constexpr u32 Fighter_804D6524 = 0x804D6524;
}  // namespace at

namespace f = fighter;
namespace hs = hammer_states;
namespace sc = state_callbacks;

// Lies inside the range that the hammer wait unit tests for, so the head's count keeps running
// during the walk.
constexpr u32 kHammerWalkState = 308;
// The walk's state words that the common walk physics reads.
constexpr u32 walk_entry_speed = 0x2340;   // f32
// Offset in the fighter's record. ftCo_800C5614 fills it and the entry speed on each entry, so no
// value from an earlier state is left in them.
constexpr u32 walk_scale_factor = 0x2360;  // f32
constexpr u32 walk_scale_record_value = 0x0C;  // f32 of the record at Fighter_804D6524

void ftCo_800C5614(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C5614;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Kept for a fighter at scale exactly 1.0, for whom neither the record nor the scaling routine
  // is touched.
  f64 factor = 1.0;
  if (!fcmp_equal(r, f32_at(cpu, fp + f::scale), 1.0)) {
    const f64 s = f32_at(cpu, fp + f::scale);
    const u32 record = rt::read32(cpu, sda_address(cpu, at::Fighter_804D6524));
    // The three arguments go in f1 to f3 in the order base value, scale, record value, and the
    // result comes back in f1, over the base value.
    set_fpr(r, 1, 1.0);
    set_fpr(r, 2, s);
    set_fpr(r, 3, f32_at(cpu, record + walk_scale_record_value));
    call_from<self, at::ftCo_CalcYScaledKnockback>(cpu);
    factor = r.fpr[1].ps0;
  }
  store_f32(cpu, fp + walk_scale_factor, factor);
  // Taken before the state change, so that the speed the fighter brings into the walk is kept
  // whatever the change does to ground_vel.
  store_f32(cpu, fp + walk_entry_speed, f32_at(cpu, fp + f::ground_vel));
  hs::change_to<self>(cpu, gobj, kHammerWalkState, hs::carry_over<self>(cpu, fp));
  // Has to follow change_to, since it works on the animation the new state has just been given.
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  hs::finish_entry<self>(cpu, fp);
}

// In the input row the return to the wait is tried last, after the two other checks, so that a
// released stick does not take precedence over them. The animation and collision rows are plain
// forwards to the hammer wait.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C55CC, sc::check_then_enter<at::ftCo_800C55CC, at::ftWalkCommon_800DFC70, at::ftCo_800C5614>,
     rt::return_kind::r3},
    {at::ftCo_800C5614, ftCo_800C5614, rt::return_kind::none},
    {at::ftCo_HammerWalk_Anim, sc::forward<at::ftCo_HammerWalk_Anim, at::ftCo_800C4F64>, rt::return_kind::none},
    {at::ftCo_HammerWalk_IASA,
     sc::check_chain<at::ftCo_HammerWalk_IASA, at::ftCo_800C5A50, at::ftCo_800C60C8, at::ftCo_800C4E4C>,
     rt::return_kind::none},
    {at::ftCo_HammerWalk_Phys, sc::forward<at::ftCo_HammerWalk_Phys, at::ftWalkCommon_800E0060>,
     rt::return_kind::none},
    {at::ftCo_HammerWalk_Coll, sc::forward<at::ftCo_HammerWalk_Coll, at::ftCo_HammerWait_Coll>,
     rt::return_kind::none},
};
// Holds the table to ascending addresses at build time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerWalk
