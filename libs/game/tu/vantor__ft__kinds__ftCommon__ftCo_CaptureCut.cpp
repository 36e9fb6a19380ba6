// The end of a grab: the release that parts the two fighters and puts the
// held one back into the world (on a floor connected to its holder's, or by
// a collision pass), the holder's release hit on the held fighter, and the
// CaptureCut state of a fighter pushed away from the hold that it left.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fighter_record_forward.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grip_joint.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/release_hit.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureCut {
namespace {

namespace at {
// The first group holds the entry addresses of this unit's own ports, as listed in kPorts. The
// group after the gap holds the guest functions that they call; call_from takes the calling port's
// address as its first template argument and the callee's as its second.
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
constexpr u32 ftCo_CaptureCut_Anim = 0x800DC7F0;
constexpr u32 ftCo_CaptureCut_IASA = 0x800DC82C;
constexpr u32 ftCo_CaptureCut_Phys = 0x800DC830;
constexpr u32 ftCo_CaptureCut_Coll = 0x800DC890;
constexpr u32 fn_800DC8D8 = 0x800DC8D8;
constexpr u32 fn_800DC8FC = 0x800DC8FC;
constexpr u32 ftCo_800DC920 = 0x800DC920;
constexpr u32 ftCo_800DCE34 = 0x800DCE34;
constexpr u32 ftCo_800DCFD4 = 0x800DCFD4;

constexpr u32 lb_8000C390 = 0x8000C390;
constexpr u32 mpColl_80043670 = 0x80043670;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 mpColl_800477E0 = 0x800477E0;
constexpr u32 mpColl_80048654 = 0x80048654;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8005199C_Floor = 0x8005199C;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 Fighter_UnkSetFlag_8006CFBC = 0x8006CFBC;
constexpr u32 ftColl_80078710 = 0x80078710;
constexpr u32 ftColl_8007891C = 0x8007891C;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ft_80083910 = 0x80083910;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ftCo_Damage_CalcKnockback = 0x8008D930;
constexpr u32 ftCo_8008E908 = 0x8008E908;
}  // namespace at

namespace cd = coll_data;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kCaptureCut = 229;
// All bits set. place_on_floor passes it twice to the floor search and compares the result with
// the same value to learn that no line was found.
constexpr u32 kNoLine = u32(-1);

// A holder of this kind in these states (its neutral special) keeps its
// victim's joint: the victim is released where it stands.
constexpr u32 kSwallowingKind = 4;
constexpr u32 kSwallowStateA = 356;
constexpr u32 kSwallowStateB = 374;

// ftCommonData
constexpr u32 push_friction_factor = 0x36C;
// Multiplied by the negated facing on entry: with a speed of 1.5, a facing of 1.0 gives -1.5 and a
// facing of -1.0 gives 1.5.
constexpr u32 push_speed = 0x370;
// Lowest floor offset that place_on_floor accepts, the bound itself included; a lower offset sends
// the release to place_by_collision.
constexpr u32 floor_offset_min = 0x3BC;

// Guest constants of the unit.
constexpr u32 k_release_offset = 0x804D90F0;  // f32: z of the release point, x and z of the ECB centre
constexpr u32 k_ecb_centre_factor = 0x804D90F8;

constexpr FlagBit holds_partner = f::life_flag_a;  // +0x221B 0x04
// Tells ftCo_800DC920 which of its two arguments is the held fighter, so it has to survive until
// the roles are settled.
constexpr FlagBit hold_variant = f::life_flag_c;   // +0x221B 0x01

constexpr JointHeaderTexts kJointTexts{0x804D3D58, 0x804D3D60, 0};
constexpr u32 kVectorText = 0x803C70D0;

// The release's frame: r28-r31 saved at its top, the ECB centre, the floor
// offset and the release point below them.
constexpr u32 kReleaseFrame = 104;
// The slots touch each other: the centre fills 0x3C to 0x47, the offset 0x48 to 0x4B, the point
// 0x4C to 0x57, and the saved registers begin at 88, which is 0x58. Widening one slot would
// overwrite the next.
constexpr u32 kEcbCentre = 0x3C;
constexpr u32 kFloorOffset = 0x48;
constexpr u32 kReleasePoint = 0x4C;

// Cuts the links from one side only, so the release runs it once for the holder, before the
// placement, and once for the held fighter, as its last step. Callers that still need grab_holder
// must read it before the release.
void clear_grab(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::hitlag_partner, 0);
  rt::write32(cpu, fp + f::grab_holder, 0);
  set_flag(cpu, fp, holds_partner, false);
  set_flag(cpu, fp, hold_variant, false);
}

// The held fighter on a floor line under the release point that is connected
// to the holder's; true when it was put there.
bool place_on_floor(Cpu& cpu, u32 g, u32 h, u32 point, u32 offset) {
  constexpr u32 self = at::ftCo_800DC920;
  rt::Regs& r = cpu.regs;
  // A zero answer for the holder's own floor line ends the attempt at once, since the connection
  // test below needs that line as its other end.
  if (call_from<self, at::mpLib_80054ED8>(cpu, {rt::read32(cpu, g + f::coll_floor_line)}) == 0) return false;
  const u32 line = call_from<self, at::mpLib_8005199C_Floor>(cpu, {point, kNoLine, kNoLine});
  if (line == kNoLine) return false;
  if (call_from<self, at::mpLinesConnected>(cpu, {line, rt::read32(cpu, g + f::coll_floor_line)}) == 0) return false;
  // Stored before the offset test, so the held fighter keeps this line even when that test fails
  // and the caller goes on to place_by_collision.
  rt::write32(cpu, h + f::coll_floor_line, line);
  // The result comes back through the guest word at `offset`, which is why the caller supplies a
  // stack slot and the value is read from memory afterwards.
  call_from<self, at::mpLib_8004DD90_Floor>(cpu, {line, point, offset, 0, 0});
  const f64 d = f32_at(cpu, offset);
  // With a minimum of -5.0, an offset of -5.0 is accepted and one of -5.5 is refused. On refusal
  // cur_pos has not been touched yet.
  if (!fcmp_greater_or_equal(r, d, ft_common_f32(cpu, floor_offset_min))) return false;
  store_f32(cpu, h + f::cur_pos, f32_at(cpu, point));
  // Only the height takes the offset: a point at (10, 20, 0) with an offset of -2 puts the fighter
  // at (10, 18, 0).
  store_f32(cpu, h + f::cur_pos + 4, ppc::fadds(f32_at(cpu, point + 4), d));
  store_f32(cpu, h + f::cur_pos + 8, f32_at(cpu, point + 8));
  // The callee gets the address of cur_pos, not its values, so the three coordinates have to be
  // stored before this call.
  call_from<self, at::mpColl_80043680>(cpu, {h + f::coll_data, h + f::cur_pos});
  return true;
}

// The held fighter at the release point, its collision started from the
// holder's ECB centre; the collision pass decides whether it stands or falls.
void place_by_collision(Cpu& cpu, u32 g, u32 h, u32 point, u32 centre) {
  constexpr u32 self = at::ftCo_800DC920;
  const u32 coll = h + f::coll_data;
  const u32 root = gobj_object(cpu, rt::read32(cpu, h + f::gobj));
  const f64 k = sda2_f32(cpu, k_release_offset);
  const u32 gcoll = g + f::coll_data;
  store_f32(cpu, centre, ppc::fadds(f32_at(cpu, g + f::cur_pos), k));
  // The height is the holder's y plus the factor times the sum of two ECB heights. With y at 10,
  // heights of 12 and 2 and, say, a factor of 0.5, the centre lies at 10 + 0.5 * 14 = 17.
  store_f32(cpu, centre + 4,
            ppc::fadds(f32_at(cpu, g + f::cur_pos + 4),
                       ppc::fmuls(sda2_f32(cpu, k_ecb_centre_factor),
                                  ppc::fadds(f32_at(cpu, gcoll + cd::ecb + 4), f32_at(cpu, gcoll + cd::ecb + 12)))));
  store_f32(cpu, centre + 8, ppc::fadds(f32_at(cpu, g + f::cur_pos + 8), k));
  // The holder's centre becomes the last position and the release point, copied below, the current
  // one. The pass therefore judges a move from the holder to the release point, not from wherever
  // the held fighter was before.
  copy_words(cpu, coll + cd::last_position, centre, 12);
  call_from<self, at::mpColl_80043670>(cpu, {coll});
  copy_words(cpu, coll + cd::position, point, 12);
  set_joint_vector3<self, 1, 2>(cpu, kJointTexts, root, tul_jobj::translate, point, kJointTranslateLine, 0, 0);
  u32 found;
  // Zero means grounded. The two cases use different collision passes, and only the airborne one
  // unlocks the ECB first.
  if (rt::read32(cpu, h + f::ground_or_air) == 0) {
    found = call_from<self, at::mpColl_80048654>(cpu, {coll});
  } else {
    call_from<self, at::ftCommon_UnlockECB>(cpu, {h});
    found = call_from<self, at::mpColl_800477E0>(cpu, {coll});
  }
  // The ground or air state is switched only where it disagrees with the result: a grounded
  // fighter that found a floor and an airborne one that found none keep their state. In both cases
  // cur_pos is written after the switch.
  if (found != 0) {
    if (rt::read32(cpu, h + f::ground_or_air) != 0) call_from<self, at::ftCommon_8007D7FC>(cpu, {h});
    // With a floor found, the position is taken back from the collision record, because the pass
    // may have moved it; without one the release point is used as it was.
    copy_words(cpu, h + f::cur_pos, coll + cd::position, 12);
  } else {
    if (rt::read32(cpu, h + f::ground_or_air) != 1) call_from<self, at::ftCommon_8007D5D4>(cpu, {h});
    copy_words(cpu, h + f::cur_pos, point, 12);
  }
  // The root joint was set to the raw release point before the pass, so it is set again to follow
  // the final cur_pos.
  set_joint_vector3<self, 2, 3>(cpu, kJointTexts, root, tul_jobj::translate, h + f::cur_pos, kJointTranslateLine,
                                kJointTranslateVectorLine, kVectorText);
}

// Detaches the held fighter's bound joint and finds the release point: at
// the grip joint by the fighter's creation offset, or where the fighter
// stands when the holder keeps the joint.
void release_point(Cpu& cpu, u32 g, u32 h, u32 point) {
  constexpr u32 self = at::ftCo_800DC920;
  const u32 state = rt::read32(cpu, g + f::motion_state_id);
  // Both the kind and one of the two states must match; the same holder in another state takes the
  // grip joint path below.
  if (rt::read32(cpu, g + f::kind) == kSwallowingKind && (state == kSwallowStateA || state == kSwallowStateB)) {
    call_from<self, at::Fighter_UpdateModelScale>(cpu, {rt::read32(cpu, h + f::gobj)});
    // Cleared on this path too, because ftCo_800DC920 uses the flag to decide whether a placement
    // is due. A second release then leaves the position alone.
    set_flag(cpu, h, joint_bound, false);
    copy_words(cpu, point, h + f::cur_pos, 12);
    return;
  }
  // Two results come from one call: the grip's world position goes into `point`, and the returned
  // joint is the one detached below. The position is read while the joint is still bound, since it
  // is the hold that determines it.
  const u32 joint = grip_point<self>(cpu, h, point);
  reference_from_grip(cpu, h, point, sda2_f32(cpu, k_release_offset));
  call_from<self, at::lb_8000C390>(cpu, {joint});
  set_flag(cpu, h, joint_bound, false);
  // Puts back the translation that ftCo_800DB368 or ftCo_800DB500 stored in the fighter while the
  // joint was tied to the holder.
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, h + f::bound_joint_translate,
                                kJointTranslateLine, kJointTranslateVectorLine, kVectorText);
}

// Its own prologue and epilogue: LR in the caller's frame, r31 down to r28
// saved at the frame's top.
void ftCo_800DC920(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DC920;
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3], b = r.gpr[4];
  // Written before frame_enter moves r1, so the word lies in the caller's frame; the last line of
  // the function reads it back through caller_sp().
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  rt::Frame frame = rt::frame_enter(cpu, kReleaseFrame);
  // r28 goes to offset 88 and r31 to 100, the last word of the 104-byte frame. restore_gprs below
  // must use the same first register and offset.
  for (u32 n = 31; n >= 28; --n) save_gpr(cpu, n, 88 + 4 * (n - 28));
  const u32 sp = r.gpr[1];
  // The third template argument numbers the call sites of one callee within a port, so the two
  // calls carry 0 and 1.
  call_from<self, at::Fighter_UnkSetFlag_8006CFBC, 0>(cpu, {a});
  call_from<self, at::Fighter_UnkSetFlag_8006CFBC, 1>(cpu, {b});
  const u32 afp = gobj_user_data(cpu, a), bfp = gobj_user_data(cpu, b);
  // The arguments may come in either order. If the first has hold_variant set it is the held
  // fighter; otherwise the second is taken as held without a look at its flag. Since fn_800DA8E4
  // clears the flag on a new captive, callers that pass the holder first get the right roles by
  // this default. The flag is read before clear_grab wipes it.
  const bool a_held = flag(cpu, afp, hold_variant);
  const u32 g = a_held ? bfp : afp, h = a_held ? afp : bfp;
  clear_grab(cpu, g);
  // Without a bound joint there is nothing to detach and the fighter stays where it is; the links
  // are still cut on both sides.
  if (flag(cpu, h, joint_bound)) {
    const u32 point = sp + kReleasePoint;
    release_point(cpu, g, h, point);
    if (!place_on_floor(cpu, g, h, point, sp + kFloorOffset)) place_by_collision(cpu, g, h, point, sp + kEcbCentre);
  }
  clear_grab(cpu, h);
  restore_gprs(cpu, 28, 88);
  r.lr = rt::read32(cpu, frame.caller_sp() + 4);
}

// The release, followed by a move of the second fighter's root joint to its cur_pos. That step
// matters when place_on_floor did the placing, since it changes cur_pos but leaves the joint
// alone.
void ftCo_800DCE34(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DCE34;
  const u32 a = cpu.regs.gpr[3], b = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  call_from<self, at::ftCo_800DC920>(cpu, {a, b});
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, gobj_object(cpu, b), tul_jobj::translate,
                                gobj_user_data(cpu, b) + f::cur_pos, kJointTranslateLine, kJointTranslateVectorLine,
                                kVectorText);
}

// Applies the holder's hit to the held fighter, given as the object in r3. The holder is looked up
// through grab_holder again and again here, so this has to run before ftCo_800DC920 sets that link
// to zero.
void ftCo_800DCFD4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DCFD4;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::x1988) != 0) call_from<self, at::ftColl_8007B62C>(cpu, {gobj, 0});
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  const u32 gp = gobj_user_data(cpu, rt::read32(cpu, fp + f::grab_holder));
  // The damage travels in f1 beside the integer arguments, so it must be set right before the call
  // that takes it.
  set_fpr(r, 1, release_hit_damage(cpu, gp));
  call_from<self, at::ftColl_8007891C>(cpu, {rt::read32(cpu, fp + f::grab_holder), gobj});
  take_release_hit<self>(cpu, fp, gp, r.gpr[1] + 0x18);
  call_from<self, at::ftColl_80078710>(cpu, {rt::read32(cpu, fp + f::grab_holder), gobj, fp + f::damage_direction});
  // Computed again because f1 is a volatile register in the PowerPC calling convention and the
  // calls since the first use may have changed it.
  set_fpr(r, 1, release_hit_damage(cpu, gp));
  call_from<self, at::Fighter_UnkTakeDamage_8006CC30>(cpu, {fp});
  call_from<self, at::ftCo_Damage_CalcKnockback>(cpu, {fp});
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftCo_8008E908>(cpu, {gobj});
}

void ftCo_CaptureCut_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureCut_Enter;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // grab_holder is read as an argument here, before the release clears it, and the holder goes
  // first so that the default choice of roles holds.
  call_from<self, at::ftCo_800DC920>(cpu, {rt::read32(cpu, fp + f::grab_holder), gobj});
  // Read after the release, which may have put the fighter on a floor or into the air; an earlier
  // reading could pick the wrong velocity field below.
  const bool airborne = rt::read32(cpu, fp + f::ground_or_air) != 0;
  const f64 push = ppc::fmuls(ppc::fneg(f32_at(cpu, fp + f::facing_dir)), ft_common_f32(cpu, push_speed));
  // An airborne fighter gets the push as the x of its own velocity, a grounded one as its speed
  // along the ground, which the Phys callback then slows down.
  store_f32(cpu, fp + (airborne ? f::self_vel : f::ground_vel), push);
  sc::change_motion_state<self>(cpu, gobj, kCaptureCut, 0);
}

void ftCo_CaptureCut_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureCut_Phys;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    call_from<self, at::ft_80084DB0>(cpu, {gobj});
    return;
  }
  // The slowing per call is the fighter's own friction scaled by a common factor: 0.5 and a
  // friction of 0.08 would give 0.04, handed over in f1.
  set_fpr(r, 1, ppc::fmuls(ft_common_f32(cpu, push_friction_factor), f32_at(cpu, fp + f::attr_friction)));
  call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  // Has to follow the deceleration, because it derives the fighter's movement from the ground
  // velocity just changed.
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// Kept in its guest blocks: the frame, the two collision steps, the exit.
void ftCo_CaptureCut_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureCut_Coll;
  // Guest addresses of the blocks, so `pc` takes real values: the entry at 0x800DC890, the ground
  // step at 0x800DC8BC and the exit at 0x800DC8C8.
  constexpr u32 kEntry = self, kGround = self + 0x2C, kExit = self + 0x38;
  constexpr u32 kFrame = 8;
  rt::Regs& r = cpu.regs;
  // Kept aside because the calls inside the blocks may change LR; the exit block hands this value
  // to leave_block_port.
  const u32 entry_lr = r.lr;
  u32 pc = kEntry;
  for (;;) {
    switch (pc) {
      case kEntry:
        enter_frame(cpu, kFrame);
        if (rt::read32(cpu, gobj_user_data(cpu, r.gpr[3]) + f::ground_or_air) == 0) {
          pc = kGround;
          break;
        }
        // The callback is passed as a guest address and so has to be a registered port. This one
        // forwards to ftCommon_8007D7FC, the same step that place_by_collision uses for an
        // airborne fighter that found a floor.
        call_from<self, at::ft_80083910>(cpu, {r.gpr[3], at::fn_800DC8FC});
        pc = kExit;
        break;
      case kGround:
        // The grounded counterpart: its callback forwards to ftCommon_8007D5D4, the step that
        // makes the fighter airborne.
        call_from<self, at::ft_800841B8>(cpu, {r.gpr[3], at::fn_800DC8D8});
        pc = kExit;
        break;
      case kExit:
        leave_frame(cpu, kFrame);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("ftCo_CaptureCut_Coll", pc);
    }
  }
}

// Pairs guest addresses with their host functions and names the register that carries a result,
// none for these. The two fn_ entries serve as callbacks for the Coll port, and the Anim entry
// passes ftCommon_8007D92C as the step for the animation's end.
constexpr game::Port kPorts[] = {
    {at::ftCo_CaptureCut_Enter, ftCo_CaptureCut_Enter, rt::return_kind::none},
    {at::ftCo_CaptureCut_Anim, sc::on_animation_end<at::ftCo_CaptureCut_Anim, at::ftCommon_8007D92C>,
     rt::return_kind::none},
    {at::ftCo_CaptureCut_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureCut_Phys, ftCo_CaptureCut_Phys, rt::return_kind::none},
    {at::ftCo_CaptureCut_Coll, ftCo_CaptureCut_Coll, rt::return_kind::none},
    {at::fn_800DC8D8, forward_fighter_record<at::fn_800DC8D8, at::ftCommon_8007D5D4>, rt::return_kind::none},
    {at::fn_800DC8FC, forward_fighter_record<at::fn_800DC8FC, at::ftCommon_8007D7FC>, rt::return_kind::none},
    {at::ftCo_800DC920, ftCo_800DC920, rt::return_kind::none},
    {at::ftCo_800DCE34, ftCo_800DCE34, rt::return_kind::none},
    {at::ftCo_800DCFD4, ftCo_800DCFD4, rt::return_kind::none},
};
// Stops the build when a port is added out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureCut
