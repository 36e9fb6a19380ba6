// The turn of a standing fighter: the basic turn that flips after a per-kind
// countdown, the immediate turn of a backward flick, the replay of buttons
// pressed before the flip and the dash out of the turn.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Turn {
namespace {

namespace at {
// Guest addresses of this unit's functions, in rising order. They serve as the keys of kPorts and
// as the Self argument that tells a call which function it comes from.
constexpr u32 ftCo_800C97A8 = 0x800C97A8;
constexpr u32 ftCo_Turn_CheckInput = 0x800C97DC;
constexpr u32 ftCo_Turn_Enter = 0x800C9840;
constexpr u32 ftCo_Turn_Enter_Basic = 0x800C98AC;
constexpr u32 ftCo_Turn_Anim_Inner = 0x800C9924;
constexpr u32 ftCo_Turn_Anim = 0x800C9970;
constexpr u32 ftCo_Turn_IASA = 0x800C99F8;
constexpr u32 ftCo_Turn_Phys = 0x800C9BEC;
constexpr u32 ftCo_Turn_Coll = 0x800C9C0C;
constexpr u32 fn_800C9C2C = 0x800C9C2C;
constexpr u32 ftCo_Turn_Enter_Vorsh = 0x800C9C74;

// Called from ftCo_Turn_IASA but not provided here, so it must not get a row in kPorts.
constexpr u32 ftCo_Dash_Enter = 0x800CA120;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The turn's state variables.
constexpr u32 flipped = 0x2340;         // u32
// The facing at entry, negated. It stays fixed through the turn, so stick tests against it mean
// the same before and after the flip.
constexpr u32 new_facing = 0x2344;      // f32
// Only tested against zero: any nonzero value asks for a dash at the flip.
constexpr u32 dash_marker = 0x2348;     // f32
// Falls by 1.0 for each animation pass. Starting at 2.0, two passes bring it to 0.0 and the third
// one flips.
constexpr u32 flip_countdown = 0x2350;  // f32
// Raised together with flipped, but dropped again at the end of ftCo_Turn_IASA, while flipped
// stays set until the next entry.
constexpr u32 just_flipped = 0x2358;    // u32
// Collects the replayable buttons seen during the turn, to be merged into the pressed buttons at
// the flip.
constexpr u32 held_buttons = 0x235C;    // u32

constexpr u32 kTurnState = 18;
// ftCommonData
constexpr u32 backward_threshold = 0x34;
// A flick needs the stick at or above this value in the new direction, with a push count still
// below the next field.
constexpr u32 flick_threshold = 0x3C;
constexpr u32 flick_frames = 0x40;  // s32
// Masks tested one at a time against the pressed buttons; other buttons are not carried over to
// the flip.
constexpr u32 kReplayedButtons[] = {0x100, 0x200};

f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }
void negate_facing(Cpu& cpu, u32 fp) { store_f32(cpu, fp + f::facing_dir, ppc::fneg(facing(cpu, fp))); }

// Multiplying by the facing makes backward negative on both sides: stick -0.8 with facing 1.0 and
// stick 0.8 with facing -1.0 both give -0.8. The test passes at or below the threshold, equality
// included.
bool stick_backward(Cpu& cpu, u32 fp) {
  const f64 x = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), facing(cpu, fp));
  return fcmp_less_or_equal(cpu.regs, x, ft_common_f32(cpu, backward_threshold));
}

// The turn's entry with its arguments, in the frame of the Enter that runs it.
template <u32 Self>
void enter_turn(Cpu& cpu, u32 gobj, u32 state, u32 flags, f64 marker, f64 frames, f64 start) {
  // Self is the address of the Enter function that runs this, so the nested calls are attributed
  // to that function and not to this helper.
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + flipped, 0);
  rt::write32(cpu, fp + just_flipped, 0);
  // Must read the facing before any flip: 1.0 stores -1.0 here, and count_down_or_flip later
  // negates the facing itself to match.
  store_f32(cpu, fp + new_facing, ppc::fneg(facing(cpu, fp)));
  store_f32(cpu, fp + flip_countdown, frames);
  store_f32(cpu, fp + dash_marker, marker);
  rt::write32(cpu, fp + held_buttons, 0);
  // The start frame is rounded to single precision, as a float argument register would carry it.
  sc::change_motion_state<Self>(cpu, gobj, state, flags, ppc::frsp(start));
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

void ftCo_800C97A8(Cpu& cpu) { cpu.regs.gpr[3] = stick_backward(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])) ? 1 : 0; }

// Returns 1 in r3 when the turn was entered and 0 when the stick is not backward, so a caller can
// stop at the first check that succeeds.
void ftCo_Turn_CheckInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!stick_backward(cpu, gobj_user_data(cpu, gobj))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Goes through the guest address and not the C++ function. The object was saved beforehand,
  // since r3 is then overwritten with the result.
  call_from<at::ftCo_Turn_CheckInput, at::ftCo_Turn_Enter_Basic>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// The general entry: r3 to r5 carry object, state and flags, while f1 to f3 carry dash marker,
// countdown and start frame. All are read before anything else can change the registers.
void ftCo_Turn_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Turn_Enter;
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], flags = r.gpr[5];
  const f64 marker = r.fpr[1].ps0, frames = r.fpr[2].ps0, start = r.fpr[3].ps0;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  enter_turn<self>(cpu, gobj, state, flags, marker, frames, start);
}

void ftCo_Turn_Enter_Basic(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Turn_Enter_Basic;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  // The countdown comes from the fighter's own attributes, so its length differs between kinds.
  // The zero marker below means that a dash needs a flick during the turn.
  const f64 frames = f32_at(cpu, gobj_user_data(cpu, gobj) + f::attr_turn_frames);
  enter_turn<self>(cpu, gobj, kTurnState, 0, 0.0, frames, 0.0);
}

void ftCo_Turn_Enter_Vorsh(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Turn_Enter_Vorsh;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  // A zero countdown makes the first animation pass flip at once. The marker is the old facing,
  // but only its being nonzero counts, so the first input pass after the flip can dash if the
  // stick is still far enough over.
  enter_turn<self>(cpu, gobj, kTurnState, 0, facing(cpu, gobj_user_data(cpu, gobj)), 0.0, 0.0);
}

// The countdown to the flip; the flip itself once it has run out.
void count_down_or_flip(Cpu& cpu, u32 fp) {
  // The flip comes on the pass after the countdown reaches zero, because a pass that subtracts
  // returns straight away.
  const f64 left = f32_at(cpu, fp + flip_countdown);
  if (fcmp_greater(cpu.regs, left, 0.0)) {
    store_f32(cpu, fp + flip_countdown, ppc::fsubs(left, 1.0));
    return;
  }
  // The countdown stays at zero once it has run out, so without this guard each later pass would
  // turn the fighter round again.
  if (rt::read32(cpu, fp + flipped) != 0) return;
  rt::write32(cpu, fp + flipped, 1);
  rt::write32(cpu, fp + just_flipped, 1);
  negate_facing(cpu, fp);
}

// The same countdown step as in ftCo_Turn_Anim, without the check for the end of the animation.
void ftCo_Turn_Anim_Inner(Cpu& cpu) { count_down_or_flip(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

void ftCo_Turn_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Turn_Anim;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Runs before the end check, so a flip due on the final pass is applied before the turn is left.
  count_down_or_flip(cpu, gobj_user_data(cpu, gobj));
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// r3 = 1 after marking a flick in the new direction.
bool mark_dash_flick(Cpu& cpu, u32 fp) {
  // Measures the stick against the new direction: with new_facing -1.0, a stick of -0.9 gives 0.9.
  // Both tests must pass before the marker is written; a failed test leaves an earlier marker
  // alone.
  rt::Regs& r = cpu.regs;
  const f64 x = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + new_facing));
  if (!fcmp_greater_or_equal(r, x, ft_common_f32(cpu, flick_threshold))) return false;
  // The push count is one unsigned byte and the limit is a signed word. The comparison is strict:
  // if the limit were 4, a count of 3 would pass and 4 would fail.
  if (i32(rt::read8(cpu, fp + f::lstick_x_push_frames)) >= i32(ft_common_word(cpu, flick_frames))) return false;
  // Nothing in the turn clears this again, so a flick made before the flip still counts when the
  // flip comes.
  store_f32(cpu, fp + dash_marker, f32_at(cpu, fp + new_facing));
  return true;
}

void fn_800C9C2C(Cpu& cpu) { cpu.regs.gpr[3] = mark_dash_flick(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])) ? 1 : 0; }

void ftCo_Turn_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Turn_IASA;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Must come before the input checks. On the pass after the flip, buttons collected earlier are
  // merged into the pressed ones, so the checks treat them as pressed now.
  if (rt::read32(cpu, fp + just_flipped) != 0)
    rt::write32(cpu, fp + f::buttons_pressed,
                rt::read32(cpu, fp + f::buttons_pressed) | rt::read32(cpu, fp + held_buttons));
  // The attacks act in the new direction before the flip.
  if (rt::read32(cpu, fp + flipped) == 0) negate_facing(cpu, fp);
  // When one of these succeeds before the flip, the function returns without undoing the negation
  // above, so the attack keeps the new facing.
  if (sc::first_of<self, c::ftCo_SpecialS_CheckInput, c::ftCo_800D68C0, c::ftCo_Attack100_CheckInput,
                   c::ftCo_Catch_CheckInput, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput,
                   c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput,
                   c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput>(cpu, gobj))
    return;
  // Undoes the temporary negation under the same condition. With facing 1.0 the attack checks saw
  // -1.0, and the checks below see 1.0 again until the real flip.
  if (rt::read32(cpu, fp + flipped) == 0) negate_facing(cpu, fp);
  if (sc::first_of<self, c::ftCo_80091A4C, c::ftCo_800DE9D8, c::ftCo_Jump_CheckInput>(cpu, gobj)) return;
  // The result in r3 is ignored; what matters is the marker it may leave in the fighter.
  call_from<self, at::fn_800C9C2C>(cpu, {gobj});
  // The dash is tried only on a pass that finds just_flipped set. A flick from an earlier pass is
  // enough for the marker, but the stick must still reach the threshold now.
  if (rt::read32(cpu, fp + just_flipped) != 0 && !fcmp_equal(r, f32_at(cpu, fp + dash_marker), 0.0)) {
    const f64 x = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + new_facing));
    if (fcmp_greater_or_equal(r, x, ft_common_f32(cpu, flick_threshold)))
      call_from<self, at::ftCo_Dash_Enter>(cpu, {gobj, 0});
  }
  // Bits add up over passes: 0x100 in one pass and 0x200 in a later one leave 0x300 for the
  // replay.
  for (const u32 button : kReplayedButtons)
    if ((rt::read32(cpu, fp + f::buttons_pressed) & button) != 0)
      rt::write32(cpu, fp + held_buttons, rt::read32(cpu, fp + held_buttons) | button);
  // Limits the replay and the dash test to one complete pass after the flip.
  if (rt::read32(cpu, fp + just_flipped) != 0) rt::write32(cpu, fp + just_flipped, 0);
}

// The physics and collision rows forward straight to shared callees. Rows marked r3 belong to the
// functions that return a yes or no.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C97A8, ftCo_800C97A8, rt::return_kind::r3},
    {at::ftCo_Turn_CheckInput, ftCo_Turn_CheckInput, rt::return_kind::r3},
    {at::ftCo_Turn_Enter, ftCo_Turn_Enter, rt::return_kind::none},
    {at::ftCo_Turn_Enter_Basic, ftCo_Turn_Enter_Basic, rt::return_kind::none},
    {at::ftCo_Turn_Anim_Inner, ftCo_Turn_Anim_Inner, rt::return_kind::none},
    {at::ftCo_Turn_Anim, ftCo_Turn_Anim, rt::return_kind::none},
    {at::ftCo_Turn_IASA, ftCo_Turn_IASA, rt::return_kind::none},
    {at::ftCo_Turn_Phys, sc::forward<at::ftCo_Turn_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_Turn_Coll, sc::forward<at::ftCo_Turn_Coll, c::ft_80083F88>, rt::return_kind::none},
    {at::fn_800C9C2C, fn_800C9C2C, rt::return_kind::r3},
    {at::ftCo_Turn_Enter_Vorsh, ftCo_Turn_Enter_Vorsh, rt::return_kind::none},
};
// Rows must follow the order of the addresses, not the order in which the functions are defined
// above.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Turn
