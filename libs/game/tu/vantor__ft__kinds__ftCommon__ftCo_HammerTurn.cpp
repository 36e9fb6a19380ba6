// The hammer turn: the fighter's upper part swings round over the turn's
// frames, then the facing flips and the hammer wait follows.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/records/fighter_part.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hammer_states.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerTurn {
namespace {

namespace at {
constexpr u32 ftCo_800C576C = 0x800C576C;
constexpr u32 ftCo_800C57B4 = 0x800C57B4;
constexpr u32 ftCo_HammerTurn_Anim = 0x800C5848;
constexpr u32 ftCo_HammerTurn_IASA = 0x800C59EC;
constexpr u32 ftCo_HammerTurn_Phys = 0x800C5A10;
constexpr u32 ftCo_HammerTurn_Coll = 0x800C5A30;

constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftCo_800C4ED8 = 0x800C4ED8;
constexpr u32 ftCo_800C4F64 = 0x800C4F64;
constexpr u32 ftCo_HammerWait_Coll = 0x800C50F4;
constexpr u32 ftCo_800C5A50 = 0x800C5A50;
constexpr u32 ftCo_800C97A8 = 0x800C97A8;
constexpr u32 ftCo_Turn_Enter = 0x800C9840;
}  // namespace at

namespace c = ft_callees;
namespace cd = ft_common_data;
namespace f = fighter;
namespace hs = hammer_states;
namespace sc = state_callbacks;

constexpr u32 kHammerTurnState = 309;
constexpr u32 kTurnedPart = 1;
// What remains of the turn, while the common data keeps the full length. The Anim port needs both
// to work out how far round the fighter is.
constexpr u32 turn_frames_left = 0x2350;  // f32
constexpr u32 kYAxis = 1;
constexpr u32 kNullJointLine = 660;
constexpr JointHeaderTexts kJointTexts{0x804D3C68, 0x804D3C70, 0x803C6CD0};
constexpr f64 kPi = 3.141592653589793;

// Enters the turn through the ordinary turn entry, with the hammer's state number. Three floats go
// in f1 to f3 (0.0, the length in frames, the carried frame), so they are loaded after the
// carry-over and the conversion, which might disturb those registers.
void ftCo_800C57B4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C57B4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const hs::CarryOver carry = hs::carry_over<self>(cpu, fp);
  const f64 frames = ppc::frsp(int_to_float<self>(cpu, 0, ft_common_word(cpu, cd::hammer_turn_frames), true));
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, frames);
  set_fpr(r, 3, carry.frame);
  call_from<self, at::ftCo_Turn_Enter>(cpu, {gobj, kHammerTurnState, carry.flags});
  hs::finish_entry<self>(cpu, fp);
}

// Each call takes one frame off the countdown, sets the part's angle from the share of the turn
// that is done, and on the last frame flips the facing and leaves the state.
void ftCo_HammerTurn_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_HammerTurn_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  call_from<self, at::ftCo_800C4F64>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  // A turn that has reached zero is finished. Without this return, another call would count below
  // zero and flip the facing back.
  if (fcmp_equal(r, f32_at(cpu, fp + turn_frames_left), 0.0)) return;
  const u32 bone = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, kTurnedPart});
  // Looks up the part's entry in the fighter's table by bone index times entry size, then takes
  // the blend joint from it.
  const u32 joint =
      rt::read32(cpu, rt::read32(cpu, fp + f::parts) + bone * fighter_part::kEntrySize + fighter_part::blend_joint);
  // Counted down before the angle is worked out, so the current frame is included. With a length
  // of 10 and 10 left, the first call leaves 9, giving 1/10 of pi; the last leaves 0, giving the
  // full pi.
  store_f32(cpu, fp + turn_frames_left, ppc::fsubs(f32_at(cpu, fp + turn_frames_left), 1.0));
  // The flag holds back only the rotation. The countdown above and the end test below still run,
  // so the facing flips on the same frame either way.
  if (!flag(cpu, fp, f::pending_delta_active)) {
    const f64 total = ppc::frsp(int_to_float<self>(cpu, 0, ft_common_word(cpu, cd::hammer_turn_frames), true));
    const f64 elapsed = ppc::fsubs(total, f32_at(cpu, fp + turn_frames_left));
    const f64 total_again = ppc::frsp(int_to_float<self>(cpu, 1, ft_common_word(cpu, cd::hammer_turn_frames), true));
    // The division is done in single precision, the product in double, and the result is rounded
    // back to single. Merging these steps could change the last bits of the angle.
    const f64 angle = ppc::frsp(ppc::fmul(kPi, ppc::fdivs(elapsed, total_again)));
    set_fpr(r, 1, angle);
    call_from<self, at::ftPartSetRotY>(cpu, {fp, bone});
    // The same angle goes to the bone through f1 and to the joint as an ordinary argument, which
    // keeps the two in step.
    set_joint_euler<self, 0, 0>(cpu, kJointTexts, joint, kYAxis, angle, kNullJointLine);
  }
  // Less than or equal, so a fractional count also ends: 0.5 left becomes -0.5 and finishes the
  // turn.
  if (fcmp_less_or_equal(r, f32_at(cpu, fp + turn_frames_left), 0.0)) {
    // Only the sign changes, 1.0 to -1.0 or back, and it does so before the next state is entered,
    // which therefore starts with the new facing.
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
    call_from<self, at::ftCo_800C4ED8>(cpu, {gobj});
  }
}

// The first row runs ftCo_800C97A8 as its check and ftCo_800C57B4 as its entry. IASA forwards to
// the hammer jump's input test, so a jump can cut the turn short; the flip at the end of Anim is
// then not reached.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C576C, sc::check_then_enter<at::ftCo_800C576C, at::ftCo_800C97A8, at::ftCo_800C57B4>,
     rt::return_kind::r3},
    {at::ftCo_800C57B4, ftCo_800C57B4, rt::return_kind::none},
    {at::ftCo_HammerTurn_Anim, ftCo_HammerTurn_Anim, rt::return_kind::none},
    {at::ftCo_HammerTurn_IASA, sc::forward<at::ftCo_HammerTurn_IASA, at::ftCo_800C5A50>, rt::return_kind::none},
    {at::ftCo_HammerTurn_Phys, sc::forward<at::ftCo_HammerTurn_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_HammerTurn_Coll, sc::forward<at::ftCo_HammerTurn_Coll, at::ftCo_HammerWait_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_HammerTurn
