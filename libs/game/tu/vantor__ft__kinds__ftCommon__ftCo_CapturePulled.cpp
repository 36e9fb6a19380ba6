// The first moments of a grab on the caught fighter's side: the capture
// callback and entry with the breakout time, the pulled states (airborne
// and grounded) that draw the victim's grip joint to the grabber's hold
// joint, the pulls the held states reuse, and the binding of the victim's
// grip joint to the grabber's joint.
#include "game/port.h"
#include "game/records/capture_state.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grip_joint.h"
#include "game/shared/hold_duration.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CapturePulled {
namespace {

namespace at {
constexpr u32 ftCo_800DA824 = 0x800DA824;
constexpr u32 fn_800DA8E4 = 0x800DA8E4;
constexpr u32 fn_800DAA40 = 0x800DAA40;
constexpr u32 fn_800DAADC = 0x800DAADC;
constexpr u32 ftCo_CapturePulledHi_Anim = 0x800DAC70;
constexpr u32 ftCo_CapturePulledHi_IASA = 0x800DAC74;
constexpr u32 fn_800DAC78 = 0x800DAC78;
constexpr u32 fn_800DAD18 = 0x800DAD18;
constexpr u32 ftCo_CapturePulledHi_Phys = 0x800DADE8;
constexpr u32 ftCo_CapturePulledHi_Coll = 0x800DAE94;
constexpr u32 fn_800DAECC = 0x800DAECC;
constexpr u32 fn_800DAEEC = 0x800DAEEC;
constexpr u32 ftCo_CapturePulledLw_Anim = 0x800DB004;
constexpr u32 ftCo_CapturePulledLw_IASA = 0x800DB008;
constexpr u32 ftCo_CapturePulledLw_Phys = 0x800DB00C;
constexpr u32 ftCo_CapturePulledLw_Coll = 0x800DB1F8;
constexpr u32 fn_800DB230 = 0x800DB230;
constexpr u32 ftCo_800DB368 = 0x800DB368;
constexpr u32 ftCo_800DB464 = 0x800DB464;
constexpr u32 ftCo_800DB500 = 0x800DB500;

constexpr u32 ftAnim_8006DF0C = 0x8006DF0C;
constexpr u32 ftAnim_8006F368 = 0x8006F368;
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftParts_JObjSetRotation = 0x8007584C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_80083C00 = 0x80083C00;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ftCo_8009750C = 0x8009750C;
constexpr u32 ftCo_800DD168 = 0x800DD168;
}  // namespace at

namespace c = ft_callees;
namespace cs = capture_state;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kCapturePulledHi = 223;
constexpr u32 kCapturePulledLw = 226;
// Passed together with the current anim_frame when the Hi and Lw states are swapped, so the new
// state goes on from the frame reached; a fresh capture passes 0 instead.
constexpr u32 kKeepFrame = 0x4000;
// The nine lowest bits set, 0x1FF.
constexpr u32 kCaptiveMask = 511;
constexpr u32 kHolderPart = 52;

// ftCommonData
constexpr u32 breakout_weights = 0x354;
// Multiplied by the fighter's scale before use, so a larger victim must be lifted further before
// it leaves the ground.
constexpr u32 lift_limit = 0x3C4;

constexpr FlagBit holds_partner = f::life_flag_a;  // +0x221B 0x04
constexpr FlagBit hold_variant = f::life_flag_c;   // +0x221B 0x01

constexpr JointHeaderTexts kJointTexts{0x804D3D28, 0x804D3D30, 0};
constexpr u32 kVectorText = 0x803C70A0;
constexpr u32 kBindLine = 979;
constexpr u32 kBindVectorLine = 980;

// Gives the grabber's record, not its object. grab_holder must still be set, so this belongs
// before the release.
u32 grabber_of(Cpu& cpu, u32 fp) { return gobj_user_data(cpu, rt::read32(cpu, fp + f::grab_holder)); }

// The breakout time with the player term kept in f31 across the handicap
// query, as the guest does; f31 saved at the top of the frame.
template <u32 Self>
f64 breakout_time(Cpu& cpu, u32 fp, u32 frame_size) {
  // Uses the top eight bytes of the caller's frame, so frame_size must be the size that the caller
  // entered: 56 puts f31 at r1+48, 80 at r1+72.
  save_fpr(cpu, 31, frame_size - 8);
  const f64 t = hold_duration<Self, true>(cpu, fp, breakout_weights);
  restore_fpr(cpu, 31, frame_size - 8);
  return t;
}

void ftCo_800DA824(Cpu& cpu) {
  constexpr u32 kFrame = 56;
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  // r3 holds the fighter record itself here, not the object as in most ports of this unit; the
  // result goes back in f1.
  set_fpr(cpu.regs, 1, breakout_time<at::ftCo_800DA824>(cpu, cpu.regs.gpr[3], kFrame));
}

// Turns a fighter into the captive of the object in r4 and enters the state given in r5. The
// links, facing, breakout time and capture variables are set before the state change, so the new
// state starts with them in place.
void fn_800DA8E4(Cpu& cpu) {
  constexpr u32 self = at::fn_800DA8E4;
  constexpr u32 kFrame = 80;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], grabber = r.gpr[4], state = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007DB58>(cpu, {gobj});
  call_from<self, at::ftCo_8009750C>(cpu, {gobj});
  call_from<self, at::ftCo_800DD168>(cpu, {gobj});
  rt::write32(cpu, fp + f::hitlag_partner, grabber);
  rt::write32(cpu, fp + f::grab_holder, grabber);
  set_flag(cpu, fp, holds_partner, false);
  set_flag(cpu, fp, hold_variant, false);
  // The victim is turned to look opposite to the grabber: a grabber facing 1.0 gives the victim
  // -1.0.
  store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, gobj_user_data(cpu, grabber) + f::facing_dir)));
  // The breakout time is an argument of ftCommon_InitGrab, passed in f1, and must be set directly
  // before that call.
  set_fpr(r, 1, breakout_time<self>(cpu, fp, kFrame));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  store_f32(cpu, fp + cs::capture_frames, 0.0);
  // A request or mash result left over from an earlier hold is cleared here, along with the two
  // float counters.
  rt::write8(cpu, fp + cs::capture_jump_request, 0);
  store_f32(cpu, fp + cs::capture_rate_timer, 0.0);
  rt::write32(cpu, fp + cs::capture_mash_result, 0);
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kCaptiveMask});
}

// The hold point (the grabber's hold joint) and the grip point into the
// slots given; the first two point queries of Self.
template <u32 Self>
void hold_and_grip(Cpu& cpu, u32 fp, u32 hold, u32 grip) {
  // Needs the grabber's hold_joint to be set. The points go to guest stack slots of three floats
  // each, and the site numbers 0 and 1 are used up here for the calling port.
  joint_world_point<Self, 0>(cpu, rt::read32(cpu, grabber_of(cpu, fp) + cs::hold_joint), hold);
  grip_point<Self, 1>(cpu, fp, grip);
}

struct Delta {
  f64 x, y, z;
};

// The step that carries the grip onto the hold point: a hold height of 12 and a grip height of 9
// give a y of 3.
Delta hold_minus_grip(Cpu& cpu, u32 hold, u32 grip) {
  const f64 y = ppc::fsubs(f32_at(cpu, hold + 4), f32_at(cpu, grip + 4));
  const f64 x = ppc::fsubs(f32_at(cpu, hold), f32_at(cpu, grip));
  const f64 z = ppc::fsubs(f32_at(cpu, hold + 8), f32_at(cpu, grip + 8));
  return {x, y, z};
}

// Adds to the position and so is not repeatable: a delta must be measured anew after each move, or
// the victim overshoots.
void move_by(Cpu& cpu, u32 fp, const Delta& d) {
  const u32 pos = fp + f::cur_pos;
  store_f32(cpu, pos, ppc::fadds(f32_at(cpu, pos), d.x));
  store_f32(cpu, pos + 4, ppc::fadds(f32_at(cpu, pos + 4), d.y));
  store_f32(cpu, pos + 8, ppc::fadds(f32_at(cpu, pos + 8), d.z));
}

// The pull by a delta: an airborne victim moves by it; a grounded one stays
// and the grabber's hold height takes up the difference.
void pull_by(Cpu& cpu, u32 fp, u32 gp, const Delta& d) {
  // Worked case for a grounded victim: with d.y 3, the victim at height 10 and the grabber at 8,
  // x2170 becomes 3 + 10 - 8 = 5. The x and z parts are ignored then.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    // An airborne victim covers the whole distance itself, so the grabber's height adjustment is
    // reset.
    store_f32(cpu, gp + f::x2170, 0.0);
    move_by(cpu, fp, d);
  } else {
    store_f32(cpu, gp + f::x2170,
              ppc::fsubs(ppc::fadds(d.y, f32_at(cpu, fp + f::cur_pos + 4)), f32_at(cpu, gp + f::cur_pos + 4)));
  }
}

Delta read_delta(Cpu& cpu, u32 at) { return {f32_at(cpu, at), f32_at(cpu, at + 4), f32_at(cpu, at + 8)}; }

// The pull delta into `out` through fn_800DAC78, then the pull.
template <u32 Self>
void pull_through(Cpu& cpu, u32 gobj, u32 gp, u32 out) {
  // The delta passes through guest memory because fn_800DAC78 is called as a port with an address
  // for its result; `out` needs room for three floats in the caller's frame.
  call_from<Self, at::fn_800DAC78>(cpu, {gobj, out});
  pull_by(cpu, gobj_user_data(cpu, gobj), gp, read_delta(cpu, out));
}

// Takes the victim in r3 and the grabber in r4. The delta lies at r1+24 to r1+35, inside the
// 48-byte frame.
void fn_800DAA40(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], grabber = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  pull_through<at::fn_800DAA40>(cpu, gobj, gobj_user_data(cpu, grabber), cpu.regs.gpr[1] + 24);
}

// The full start of a grab in one call: capture entry, first pull, collision and root joint, so
// the victim is already at its new place when this returns.
void fn_800DAADC(Cpu& cpu) {
  constexpr u32 self = at::fn_800DAADC;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], grabber = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Chosen before fn_800DA8E4 runs, from the state in which the victim was caught: airborne gives
  // 223, grounded 226.
  const u32 state = rt::read32(cpu, fp + f::ground_or_air) != 0 ? kCapturePulledHi : kCapturePulledLw;
  call_from<self, at::fn_800DA8E4>(cpu, {gobj, grabber, state});
  pull_through<self>(cpu, gobj, gobj_user_data(cpu, grabber), r.gpr[1] + 36);
  set_args(cpu, {gobj});
  // The map callback is read after the state change, so it is the one in force for the new state.
  // It runs after the pull in order to test the position just reached.
  call_pointer_from<self>(cpu, rt::read32(cpu, fp + f::cb_map));
  // Last, because both the pull and the callback may have changed the position that the joint has
  // to follow.
  move_root_to_position<self>(cpu, kJointTexts, kVectorText, gobj, fp);
}

// Measures without moving: writes hold minus grip to the address in r4 and leaves the decision
// between victim and grabber to pull_by.
void fn_800DAC78(Cpu& cpu) {
  constexpr u32 self = at::fn_800DAC78;
  const u32 gobj = cpu.regs.gpr[3], out = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The slots adjoin, the grip at r1+32 to r1+43 and the hold at r1+44 to r1+55.
  const u32 hold = cpu.regs.gpr[1] + 44, grip = cpu.regs.gpr[1] + 32;
  hold_and_grip<self>(cpu, gobj_user_data(cpu, gobj), hold, grip);
  store_f32(cpu, out, ppc::fsubs(f32_at(cpu, hold), f32_at(cpu, grip)));
  store_f32(cpu, out + 4, ppc::fsubs(f32_at(cpu, hold + 4), f32_at(cpu, grip + 4)));
  store_f32(cpu, out + 8, ppc::fsubs(f32_at(cpu, hold + 8), f32_at(cpu, grip + 8)));
}

// The snap to the hold point with the delta kept at r1+8 (the hold point at
// r1+32, the grip point at r1+44); true when its y exceeds the lift limit.
// The Hi Phys seeds the x slot with the hold point's x before the subtraction.
template <u32 Self, bool SeedX>
bool snap_to_hold(Cpu& cpu, u32 gobj) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 delta = sp + 8, hold = sp + 32, grip = sp + 44;
  const u32 fp = gobj_user_data(cpu, gobj);
  hold_and_grip<Self>(cpu, fp, hold, grip);
  if constexpr (SeedX) {
    // The x slot goes through memory in two steps here; the difference stored is the same as in
    // the other branch.
    rt::write32(cpu, delta, rt::read32(cpu, hold));
    store_f32(cpu, delta, ppc::fsubs(f32_at(cpu, delta), f32_at(cpu, grip)));
  } else {
    store_f32(cpu, delta, ppc::fsubs(f32_at(cpu, hold), f32_at(cpu, grip)));
  }
  store_f32(cpu, delta + 4, ppc::fsubs(f32_at(cpu, hold + 4), f32_at(cpu, grip + 4)));
  store_f32(cpu, delta + 8, ppc::fsubs(f32_at(cpu, hold + 8), f32_at(cpu, grip + 8)));
  if constexpr (SeedX) {
    // The Hi Phys moves the victim without a limit test; its false is a filler that the port
    // ignores.
    move_by(cpu, fp, read_delta(cpu, delta));
    return false;
  } else {
    const f64 dy = f32_at(cpu, delta + 4);
    // With a lift limit of 4.0 and a scale of 1.5 the limit is 6.0: a rise of 6.0 gives false, one
    // of 6.5 true.
    const f64 limit = ppc::fmuls(ft_common_f32(cpu, lift_limit), f32_at(cpu, fp + f::scale));
    // The move is made whatever the answer; the result only tells the caller that the rise was
    // large.
    move_by(cpu, fp, read_delta(cpu, delta));
    return fcmp_greater(cpu.regs, dy, limit);
  }
}

// Returns 1 in r3 when the rise exceeded the limit and 0 otherwise, with the victim moved in both
// cases.
void fn_800DAD18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  cpu.regs.gpr[3] = snap_to_hold<at::fn_800DAD18, false>(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

void ftCo_CapturePulledHi_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  snap_to_hold<at::ftCo_CapturePulledHi_Phys, true>(cpu, cpu.regs.gpr[3]);
}

// The landing of a pulled victim, reached through fn_800DAECC from the air collision: grounded,
// then the Lw state at the same animation frame, then the remaining pull.
void fn_800DAEEC(Cpu& cpu) {
  constexpr u32 self = at::fn_800DAEEC;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kCapturePulledLw, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
  const u32 hold = cpu.regs.gpr[1] + 40, grip = cpu.regs.gpr[1] + 52;
  hold_and_grip<self>(cpu, fp, hold, grip);
  // Measured and applied after the switch to the ground, so pull_by normally adjusts the grabber's
  // hold height and leaves the victim on its floor.
  pull_by(cpu, fp, grabber_of(cpu, fp), hold_minus_grip(cpu, hold, grip));
}

// Airborne again at the frame reached, pulled, with the air collision and
// the root joint brought along (inside the caller's frame).
template <u32 Self>
void lift(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<Self, at::ftCommon_UnlockECB>(cpu, {fp});
  // The airborne switch comes before this, and the pull after it reads the new ground or air
  // state, so it moves the victim and not the grabber's hold height.
  sc::change_motion_state<Self>(cpu, gobj, kCapturePulledHi, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
  call_from<Self, at::fn_800DAA40>(cpu, {gobj, rt::read32(cpu, fp + f::grab_holder)});
  // A bound victim skips collision, as in the Coll ports. For the others the callback is the
  // landing path, so a victim lifted into a floor can go back to the Lw state within this same
  // call.
  if (!flag(cpu, fp, joint_bound)) call_from<Self, at::ft_80083C00>(cpu, {gobj, at::fn_800DAECC});
  move_root_to_position<Self>(cpu, kJointTexts, kVectorText, gobj, fp);
}

void ftCo_CapturePulledLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CapturePulledLw_Phys;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 hold = cpu.regs.gpr[1] + 48, grip = cpu.regs.gpr[1] + 60;
  hold_and_grip<self>(cpu, fp, hold, grip);
  const Delta d = hold_minus_grip(cpu, hold, grip);
  const f64 limit = ppc::fmuls(ft_common_f32(cpu, lift_limit), f32_at(cpu, fp + f::scale));
  // The victim is moved by the full delta even while grounded, unlike in pull_by; the test below
  // then decides whether it stays in the ground state.
  move_by(cpu, fp, d);
  // A rise equal to the limit keeps the victim grounded. Above it, lift measures the delta again,
  // so the move just made is not applied twice.
  if (fcmp_greater(cpu.regs, d.y, limit)) lift<self>(cpu, gobj, fp);
}

// Callback of the Lw collision: the victim leaves the ground by the same lift as in the Phys port,
// without a test of the height.
void fn_800DB230(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  lift<at::fn_800DB230>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The grip joint's translation kept in the fighter, the joint and the
// field checked first.
template <u32 Self>
void keep_bound_translation(Cpu& cpu, u32 fp, u32 joint) {
  const u32 kept = fp + f::bound_joint_translate;
  // The checks come before the copy, as a failed one reports the joint or the destination before
  // memory is touched.
  check_joint_step<Self, 0>(cpu, kJointTexts, joint, kBindLine, kept, kBindVectorLine, kVectorText);
  rt::guest_memmove(cpu, kept, joint + tul_jobj::translate, 12);
}

// Ties the victim's grip joint to the grabber's joint. Both arguments are fighter records, the
// grabber in r3 and the victim in r4. The release undoes this by detaching the joint and writing
// the kept translation back.
void ftCo_800DB368(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DB368;
  const u32 gp = cpu.regs.gpr[3], fp = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 holder_joint = ft_part_joint<self, 0>(cpu, gp, kHolderPart);
  // A second call on a bound victim changes nothing; going on would replace the kept translation
  // with one read from a joint already tied to the grabber.
  if (flag(cpu, fp, joint_bound)) return;
  const u32 joint = ft_part_joint<self, 1>(cpu, fp, kGripPart);
  const u32 rotation = cpu.regs.gpr[1] + 20;
  // Clears four floats from the last to the first, i running 3, 2, 1, 0. The comparison happens
  // before the decrement, so the unsigned counter ends the loop properly.
  for (u32 i = 4; i-- > 0;) store_f32(cpu, rotation + 4 * i, 0.0);
  call_from<self, at::ftParts_JObjSetRotation>(cpu, {joint, rotation});
  // Must come before lb_8000C1C0 ties the joints, so that the translation kept is the one from
  // before the hold.
  keep_bound_translation<self>(cpu, fp, joint);
  call_from<self, at::lb_8000C1C0>(cpu, {joint, holder_joint});
  // Set last, when the joint is really tied. From here on the Coll ports skip their collision and
  // the release knows that a joint must be detached.
  set_flag(cpu, fp, joint_bound, true);
}

// Upkeep for a bound victim: if ftAnim_8006F368 answers non-zero for the grip bone, the kept
// translation is taken afresh from the joint, so that a later release restores the newer value. An
// unbound fighter passes through unchanged.
void ftCo_800DB500(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DB500;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (flag(cpu, fp, joint_bound)) {
    const u32 bone = call_from<self, at::ftParts_GetBoneIndex, 0>(cpu, {fp, kGripPart});
    if (call_from<self, at::ftAnim_8006F368>(cpu, {fp, bone}) != 0)
      keep_bound_translation<self>(cpu, fp, ft_part_joint<self, 1>(cpu, fp, kGripPart));
  }
  // The flag is read again and not remembered, since the calls above lie between the two tests.
  if (flag(cpu, fp, joint_bound)) call_from<self, at::ftAnim_8006DF0C>(cpu, {fp});
}

// The two pulled states hand over to each other through their collision callbacks: Hi lands by way
// of fn_800DAECC, and Lw leaves the ground by way of fn_800DB230. ftCo_800DB464 is the follow that
// the squeezed states pass to their captive entry.
constexpr game::Port kPorts[] = {
    {at::ftCo_800DA824, ftCo_800DA824, rt::return_kind::f1},
    {at::fn_800DA8E4, fn_800DA8E4, rt::return_kind::none},
    {at::fn_800DAA40, fn_800DAA40, rt::return_kind::none},
    {at::fn_800DAADC, fn_800DAADC, rt::return_kind::none},
    {at::ftCo_CapturePulledHi_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CapturePulledHi_IASA, rt::empty_port, rt::return_kind::none},
    {at::fn_800DAC78, fn_800DAC78, rt::return_kind::none},
    {at::fn_800DAD18, fn_800DAD18, rt::return_kind::r3},
    {at::ftCo_CapturePulledHi_Phys, ftCo_CapturePulledHi_Phys, rt::return_kind::none},
    {at::ftCo_CapturePulledHi_Coll,
     unless_bound_collide<at::ftCo_CapturePulledHi_Coll, at::ft_80083C00, at::fn_800DAECC>, rt::return_kind::none},
    {at::fn_800DAECC, sc::forward<at::fn_800DAECC, at::fn_800DAEEC>, rt::return_kind::none},
    {at::fn_800DAEEC, fn_800DAEEC, rt::return_kind::none},
    {at::ftCo_CapturePulledLw_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CapturePulledLw_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CapturePulledLw_Phys, ftCo_CapturePulledLw_Phys, rt::return_kind::none},
    {at::ftCo_CapturePulledLw_Coll,
     unless_bound_collide<at::ftCo_CapturePulledLw_Coll, at::ft_8008403C, at::fn_800DB230>, rt::return_kind::none},
    {at::fn_800DB230, fn_800DB230, rt::return_kind::none},
    {at::ftCo_800DB368, ftCo_800DB368, rt::return_kind::none},
    {at::ftCo_800DB464, place_at_grip_joint<at::ftCo_800DB464>, rt::return_kind::none},
    {at::ftCo_800DB500, ftCo_800DB500, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CapturePulled
