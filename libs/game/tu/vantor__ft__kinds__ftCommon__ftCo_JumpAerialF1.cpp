// The multi-jump aerial states: the input test that starts the next jump,
// the entry with its per-jump velocity and backward turn, and the states'
// callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/multi_jump_block.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_JumpAerialF1 {
namespace {

namespace at {
constexpr u32 ftCo_800D730C = 0x800D730C;
constexpr u32 ftCo_800D74A4 = 0x800D74A4;
constexpr u32 ftCo_JumpAerialF1_Anim = 0x800D7590;
constexpr u32 ftCo_JumpAerialF1_IASA = 0x800D7614;
constexpr u32 ftCo_JumpAerialF1_Phys = 0x800D7634;
constexpr u32 ftCo_JumpAerialF1_Coll = 0x800D767C;

constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ft_80084E1C = 0x80084E1C;
// This and the next two addresses belong to rows of the ftCo_JumpAerial table; they are reached
// through the guest address, not by a C++ call.
constexpr u32 ft_800CB6EC = 0x800CB6EC;
constexpr u32 ft_did_jump = 0x800CB804;
constexpr u32 ftCo_800CBAC4 = 0x800CBAC4;
constexpr u32 ftCo_JumpAerial_IASA = 0x800CC4F8;
constexpr u32 ft_800D2D0C = 0x800D2D0C;
constexpr u32 ft_800D2E7C = 0x800D2E7C;
constexpr u32 ftCo_800D7268 = 0x800D7268;
constexpr u32 ftCo_800D72A0 = 0x800D72A0;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace mj = multi_jump;
namespace sc = state_callbacks;

constexpr u32 script_flag_0 = 0x2200;
// Must stay equal to the offset ft_800CB6EC counts down, because this unit only sets the counter
// and leaves the turning to that routine.
constexpr u32 jump_aerial_turn_frames = 0x2340;
constexpr u32 jumps_used = f::x1968;  // u8
constexpr u32 kItemJumpState = 155;
constexpr u32 kJumpButtons = 0x0C00;
// ftCommonData
constexpr u32 jump_stick = 0x70;
constexpr u32 drift_dead_zone = 0x258;

// The aerial jump check sends a fighter here only when its multi-jump flag is set, and the code
// below uses this pointer without testing it for null.
u32 block(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::multi_jump); }

// Answers 1 when a jump was started. The rule depends on the situation: from the item jump and
// after exactly one used jump it asks for a fresh input through ft_did_jump, while later jumps
// also accept a held one.
void ftCo_800D730C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D730C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], guard = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 v = r.gpr[1] + 44;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = block(cpu, fp);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  u32 started = 0;
  if (state == kItemJumpState) {
    // The trailing template number tells apart several calls to the same target within one
    // routine.
    if (call_from<self, at::ft_did_jump, 0>(cpu, {fp, guard}) != 0) {
      call_from<self, at::ftCo_800D74A4, 0>(cpu, {gobj});
      started = 1;
    }
  } else if (rt::read8(cpu, fp + jumps_used) == 1) {
    if (call_from<self, at::ft_did_jump, 1>(cpu, {fp, guard}) != 0) {
      if (call_from<self, at::ft_800D2D0C>(cpu, {gobj}) != 0) {
        // The item jump gets the same velocity as the first multi-jump: stick times the block's
        // factor, and entry 0 of the velocity table.
        store_f32(cpu, v, ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, b + mj::h_velocity_factor)));
        store_f32(cpu, v + 4, f32_at(cpu, b + mj::jump_velocities));
        store_f32(cpu, v + 8, 0.0);
        call_from<self, at::ft_800D2E7C>(cpu, {gobj, v});
      } else {
        // Done only on this path, before the first jump of the series.
        call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
        call_from<self, at::ftCo_800D74A4, 1>(cpu, {gobj});
      }
      started = 1;
    }
  } else {
    const i32 used = rt::read8(cpu, fp + jumps_used);
    const i32 most = i32(rt::read32(cpu, fp + f::attr_jump_count));
    // ftCo_800D74A4 clears the script flag at each jump, so while ftCo_800D72A0 answers nonzero
    // the next jump has to wait until the flag is set again.
    const bool blocked = call_from<self, at::ftCo_800D72A0>(cpu, {fp}) != 0 && rt::read32(cpu, fp + script_flag_0) == 0;
    // Tests the stick's height without its push count, so holding it up repeats the jump. The
    // button branch likewise reads held buttons, and guard plays no part in either.
    if (fcmp_greater_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, jump_stick))) {
      if (used < most && !blocked) {
        call_from<self, at::ftCo_800D74A4, 2>(cpu, {gobj});
        started = 1;
      }
    } else if (used < most && !blocked && (rt::read32(cpu, fp + f::buttons) & kJumpButtons) != 0) {
      call_from<self, at::ftCo_800D74A4, 3>(cpu, {gobj});
      started = 1;
    }
  }
  // Set at the end because the calls above overwrite r3.
  r.gpr[3] = started;
}

// Picks the state and velocity of the next jump from the number already used, starts it through
// ftCo_800CBAC4, then sets up the backward turn.
void ftCo_800D74A4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D74A4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 v = r.gpr[1] + 32;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = block(cpu, fp);
  // Closes the script-gated checks for the new jump until the flag is set again.
  rt::write32(cpu, fp + script_flag_0, 0);
  const u32 run = call_from<self, at::ftCo_800D7268, 0>(cpu, {fp});
  const i32 first = i32(rt::read32(cpu, b + mj::run_first_states + 4 * run));
  // Read before ftCo_800CBAC4 raises it, so it still counts only the earlier jumps.
  const i32 used = rt::read8(cpu, fp + jumps_used);
  store_f32(cpu, v, ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, b + mj::h_velocity_factor)));
  const u32 run_again = call_from<self, at::ftCo_800D7268, 1>(cpu, {fp});
  const i32 first_again = i32(rt::read32(cpu, b + mj::run_first_states + 4 * run_again));
  // The states of a run are consecutive. With a first state of 300, a count of 1 gives 300 and a
  // count of 3 gives 302. The count must be at least 1, or the state falls before the run.
  const i32 state = first + used - 1;
  // The index is the state's position in its run, so state 302 with first state 300 takes entry 2.
  // Both lookups of the run have to agree for that to hold.
  store_f32(cpu, v + 4, f32_at(cpu, b + mj::jump_velocities + 4 * u32(state - first_again)));
  store_f32(cpu, v + 8, 0.0);
  // The zero leaves the stick's push count as it is.
  call_from<self, at::ftCo_800CBAC4>(cpu, {gobj, u32(state), v, 0});
  const f64 d = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  const bool backward = fcmp_less(r, d, ppc::fneg(f32_at(cpu, b + mj::turn_threshold)));
  // Set after the state change, and set to zero when there is no turn, so that no old value is
  // taken for a turn in progress.
  rt::write32(cpu, fp + jump_aerial_turn_frames, backward ? rt::read32(cpu, b + mj::turn_frames) : 0);
  // Takes the first turn step at once; the animation callback supplies the rest.
  call_from<self, at::ft_800CB6EC>(cpu, {fp, rt::read32(cpu, b + mj::turn_frames)});
}

void ftCo_JumpAerialF1_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_JumpAerialF1_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Runs before the end test, so the turn advances on the last frame too and before any fall state
  // is entered.
  call_from<self, at::ft_800CB6EC>(cpu, {fp, rt::read32(cpu, block(cpu, fp) + mj::turn_frames)});
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // The fall depends on what is left: 4 jumps used of 6 leads to the ordinary fall, 6 of 6 to the
  // aerial one.
  if (i32(rt::read8(cpu, fp + jumps_used)) < i32(rt::read32(cpu, fp + f::attr_jump_count)))
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
  else
    call_from<self, c::ftCo_FallAerial_Enter>(cpu, {gobj});
}

void ftCo_JumpAerialF1_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_JumpAerialF1_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = block(cpu, fp);
  // f1 to f3 carry the arguments of ft_80084E1C: dead zone, acceleration per stick and top speed.
  // The block's factors scale copies, so the fighter's own attributes stay unchanged for other
  // states.
  set_fpr(r, 1, ft_common_f32(cpu, drift_dead_zone));
  set_fpr(r, 2, ppc::fmuls(f32_at(cpu, fp + f::attr_air_accel_per_stick), f32_at(cpu, b + mj::drift_accel_factor)));
  set_fpr(r, 3, ppc::fmuls(f32_at(cpu, fp + f::attr_air_speed_max), f32_at(cpu, b + mj::drift_speed_factor)));
  call_from<self, at::ft_80084E1C>(cpu, {gobj});
}

// The interrupt row forwards to the common aerial jump's checks. For a multi-jump fighter those
// lead back to ftCo_800D730C with guard 0, which is how one jump of the series follows another.
constexpr game::Port kPorts[] = {
    {at::ftCo_800D730C, ftCo_800D730C, rt::return_kind::r3},
    {at::ftCo_800D74A4, ftCo_800D74A4, rt::return_kind::none},
    {at::ftCo_JumpAerialF1_Anim, ftCo_JumpAerialF1_Anim, rt::return_kind::none},
    {at::ftCo_JumpAerialF1_IASA, sc::forward<at::ftCo_JumpAerialF1_IASA, at::ftCo_JumpAerial_IASA>,
     rt::return_kind::none},
    {at::ftCo_JumpAerialF1_Phys, ftCo_JumpAerialF1_Phys, rt::return_kind::none},
    {at::ftCo_JumpAerialF1_Coll, sc::forward<at::ftCo_JumpAerialF1_Coll, c::ft_80082F28>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_JumpAerialF1
