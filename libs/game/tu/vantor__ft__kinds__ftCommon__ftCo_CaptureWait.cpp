// A grabbed fighter held by its grabber (off the ground and on it): the
// start of the hold, the struggle that mashes the grab timer down and
// breaks free into the escape jump or the capture cut, the switches between
// the airborne and grounded holds, and the capture set-up that a binding
// grabber's victim gets (one hurt sphere, hidden model, follow callback).
#include "game/port.h"
#include "game/records/capture_state.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grip_joint.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureWait {
namespace {

namespace at {
// Functions of this unit; each has an entry in kPorts. Some are also handed to callees as
// callbacks, so their addresses matter beyond the table.
constexpr u32 fn_800DB5D8 = 0x800DB5D8;
constexpr u32 fn_800DB6C8 = 0x800DB6C8;
constexpr u32 fn_800DB790 = 0x800DB790;
constexpr u32 fn_800DB8A4 = 0x800DB8A4;
constexpr u32 ftCo_CaptureWaitHi_Anim = 0x800DB908;
constexpr u32 ftCo_CaptureWaitHi_IASA = 0x800DBA4C;
constexpr u32 ftCo_CaptureWaitHi_Phys = 0x800DBA6C;
constexpr u32 ftCo_CaptureWaitHi_Coll = 0x800DBA8C;
constexpr u32 fn_800DBAC4 = 0x800DBAC4;
constexpr u32 fn_800DBAE4 = 0x800DBAE4;
constexpr u32 fn_800DBBF8 = 0x800DBBF8;
constexpr u32 ftCo_CaptureWaitLw_Anim = 0x800DBD10;
constexpr u32 ftCo_CaptureWaitLw_IASA = 0x800DBD30;
constexpr u32 ftCo_CaptureWaitLw_Phys = 0x800DBD50;
constexpr u32 ftCo_CaptureWaitLw_Coll = 0x800DBE9C;
constexpr u32 fn_800DBED4 = 0x800DBED4;
constexpr u32 fn_800DC014 = 0x800DC014;
constexpr u32 fn_800DC044 = 0x800DC044;

// Callees outside this unit, reached by guest address.
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ft_80083C00 = 0x80083C00;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ftUv_Init_8012BAC0 = 0x8012BAC0;
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 fn_800DAA40 = 0x800DAA40;
constexpr u32 fn_800DAD18 = 0x800DAD18;
constexpr u32 ftCo_800DB368 = 0x800DB368;
constexpr u32 ftCo_800DB464 = 0x800DB464;
constexpr u32 fn_800DC070 = 0x800DC070;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
constexpr u32 it_802A7840 = 0x802A7840;
constexpr u32 it_802BAA94 = 0x802BAA94;
}  // namespace at

namespace c = ft_callees;
namespace cs = capture_state;
namespace f = fighter;
namespace sc = state_callbacks;

// The state fn_800DB6C8 looks for when it decides that the hold starts off the ground.
constexpr u32 kCapturePulledHi = 223;
constexpr u32 kCaptureWaitHi = 224;
constexpr u32 kCaptureWaitLw = 227;
// Passed together with the current animation frame when switching between the two holds, so the
// animation goes on from the frame reached instead of starting over.
constexpr u32 kKeepFrame = 0x4000;
// The low nine bits, 0x1FF.
constexpr u32 kCaptiveMask = 511;
// Two button bits, 0x400 and 0x800; either one is enough.
constexpr u32 kJumpButtons = 0x0C00;

// Grabber kinds with steps of their own.
constexpr u32 kTetherKindA = 6;
constexpr u32 kTetherKindB = 20;
constexpr u32 kGrappleKind = 13;
constexpr u32 kBindingKind = 14;
constexpr u32 tether_item = 0x2238;   // grabber of kinds 6 and 20
constexpr u32 grapple_item = 0x223C;  // grabber of kind 13

// ftCommonData
constexpr u32 jump_stick_y = 0x70;
// Taken off the grab timer on each mash step, whether or not the victim struggles.
constexpr u32 timer_decay = 0x3A4;
constexpr u32 mash_amount = 0x3A8;
// The hold's frame count must be below this for a jump press to be remembered.
constexpr u32 jump_window = 0x3AC;
// Length of one spell of struggle animation speed, counted down by 1 a frame.
constexpr u32 struggle_frames = 0x3B0;
constexpr u32 struggle_rate = 0x3B4;

// The capture hurt sphere's descriptor.
constexpr u32 desc_bone = 0;
// The descriptor is 40 bytes: three words, two end points of 12 bytes from offset 12, and the
// radius at 36. Callers lend the space from their own stack frame.
constexpr u32 desc_kind = 4;
constexpr u32 desc_flags = 8;
constexpr u32 desc_ends = 12;  // two Vec3
constexpr u32 desc_radius = 36;

constexpr u32 k_zero = 0x804D90D0;  // f32 of the unit's constants

constexpr JointHeaderTexts kJointTexts{0x804D3D38, 0x804D3D40, 0};
constexpr u32 kVectorText = 0x803C70B0;

// Goes from the victim's record through its holder object to the grabber's record, so the holder
// must already be set.
u32 grabber_of(Cpu& cpu, u32 fp) { return gobj_user_data(cpu, rt::read32(cpu, fp + f::grab_holder)); }

// A binding grabber's victim is hidden, follows its grip joint, and has one
// hurt sphere around it; every victim is kept from other grabs. With
// KeepScaleInF31 the victim's scale is in f31 across the grabber's radius
// query, as in the one out-of-line copy.
template <u32 Self, bool KeepScaleInF31 = false>
void capture_set_up(Cpu& cpu, u32 gobj, u32 fp, u32 desc) {
  rt::Regs& r = cpu.regs;
  const u32 gp = grabber_of(cpu, fp);
  // The descriptor is filled and used for this kind alone; other grabbers go straight to the last
  // call.
  if (rt::read32(cpu, gp + f::kind) == kBindingKind) {
    set_flag(cpu, fp, f::is_hidden, true);
    rt::write32(cpu, fp + f::cb_accessory, at::ftCo_800DB464);
    call_from<Self, at::ftColl_8007B0C0>(cpu, {gobj, 2});
    // The bone is looked up on the victim, not on the grabber.
    rt::write32(cpu, desc + desc_bone, call_from<Self, at::ftParts_GetBoneIndex>(cpu, {fp, kGripPart}));
    rt::write32(cpu, desc + desc_kind, 1);
    rt::write32(cpu, desc + desc_flags, 0);
    const f64 zero = sda2_f32(cpu, k_zero);
    // Both end points are zero, so the shape has no length and is a sphere about the bone. Each
    // vector is written z first, then y and x.
    for (u32 end = 0; end < 2; ++end)
      for (u32 i = 3; i-- > 0;) store_f32(cpu, desc + desc_ends + 12 * end + 4 * i, zero);
    call_from<Self, at::ftCommon_GetModelScale>(cpu, {fp});
    const f64 scale = r.fpr[1].ps0;
    // The value is also in a host local; the register copy only makes f31 hold it while the next
    // call runs.
    if constexpr (KeepScaleInF31) set_fpr(r, 31, scale);
    call_from<Self, at::ftUv_Init_8012BAC0>(cpu, {gp});
    // The query's radius is divided by the victim's model scale: a radius of 6 on a victim of
    // scale 2 is stored as 3.
    store_f32(cpu, desc + desc_radius, ppc::fdivs(r.fpr[1].ps0, scale));
    call_from<Self, at::ftColl_HurtboxInit>(cpu, {fp, fp + f::hurtboxes, desc});
  }
  // Outside the branch, so it reaches victims of every grabber kind.
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kCaptiveMask});
}

// Its own prologue: LR in the caller's frame, f31 and r29-r31 saved at the
// frame's top, all restored on return.
void fn_800DB5D8(Cpu& cpu) {
  constexpr u32 kFrame = 88;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  // The link register goes to the caller's frame at sp+4, so it has to be written before the new
  // frame moves sp.
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  save_fpr(cpu, 31, 80);
  // Stores r31 at 76, r30 at 72 and r29 at 68, directly below f31 at 80. The descriptor at sp+24
  // ends at 64, so it does not overlap them.
  for (u32 n = 31; n >= 29; --n) save_gpr(cpu, n, 68 + 4 * (n - 29));
  capture_set_up<at::fn_800DB5D8, true>(cpu, gobj, gobj_user_data(cpu, gobj), r.gpr[1] + 24);
  restore_fpr(cpu, 31, 80);
  restore_gprs(cpu, 29, 68);
  // Read through the caller's stack pointer, the same word that was written before the frame was
  // entered.
  r.lr = rt::read32(cpu, frame.caller_sp() + 4);
}

// Start of the hold. The victim enters the airborne or grounded hold first, and only then do the
// steps that depend on the grabber's kind run.
void fn_800DB6C8(Cpu& cpu) {
  constexpr u32 self = at::fn_800DB6C8;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The state must be read before it is changed. Any state other than kCapturePulledHi leads to
  // the grounded hold.
  if (rt::read32(cpu, fp + f::motion_state_id) == kCapturePulledHi)
    call_from<self, at::fn_800DB790>(cpu, {gobj});
  else
    call_from<self, at::fn_800DBAE4>(cpu, {gobj});
  const u32 gp = grabber_of(cpu, fp);
  switch (rt::read32(cpu, gp + f::kind)) {
    case kTetherKindA:
    case kTetherKindB:
      // The grabber may have no item out; a zero pointer skips the call.
      if (const u32 item = rt::read32(cpu, gp + tether_item); item != 0) call_from<self, at::it_802A7840>(cpu, {item});
      break;
    case kGrappleKind:
      if (const u32 item = rt::read32(cpu, gp + grapple_item); item != 0) call_from<self, at::it_802BAA94>(cpu, {item});
      break;
    case kBindingKind: call_from<self, at::ftCo_800DB368>(cpu, {gp, fp}); break;
    default: break;
  }
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 3, 0});
}

// A held state entered from frame 0 with the capture set-up.
template <u32 Self, u32 State>
void enter_held(Cpu& cpu) {
  // Shared by both holds. The descriptor for the set-up is scratch space at sp+24 of this frame
  // and is not needed after the return.
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  capture_set_up<Self>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + 24);
}

// The hold's count, the timer's decay and this frame's mash.
template <u32 Self>
void mash_step(Cpu& cpu, u32 fp) {
  const u32 frames = fp + cs::capture_frames, timer = fp + f::grab_mash_timer;
  // The add is done in double and rounded to single by the store, unlike the single subtraction
  // below.
  store_f32(cpu, frames, ppc::fadd(f32_at(cpu, frames), 1.0));
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), ft_common_f32(cpu, timer_decay)));
  // The mash amount travels in f1, so it is loaded right before the call.
  set_fpr(cpu.regs, 1, ft_common_f32(cpu, mash_amount));
  // The result is stored because ftCo_CaptureWaitHi_Anim reads it again after this step to choose
  // the animation speed.
  rt::write32(cpu, fp + cs::capture_mash_result, call_from<Self, at::ftCommon_GrabMash>(cpu, {fp}));
}

// The mash step alone, with no check for breaking free and no change of animation speed.
void fn_800DB8A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  mash_step<at::fn_800DB8A4>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// Frame step for both holds, as the grounded one forwards here. After the mash step the timer
// decides: at 0 or below the victim leaves the hold, otherwise only the speed of its struggle
// animation is managed.
void ftCo_CaptureWaitHi_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureWaitHi_Anim;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  mash_step<self>(cpu, fp);
  if (fcmp_less_or_equal(r, f32_at(cpu, fp + f::grab_mash_timer), 0.0)) {
    // The grabber is dealt with first, while the victim's holder field is read for it.
    call_from<self, at::ftCo_800DA698>(cpu, {rt::read32(cpu, fp + f::grab_holder), 0});
    // A remembered jump press, or the stick held up at this very frame, leads to the escape jump;
    // otherwise the capture cut follows. With a press remembered the stick is not looked at.
    if (rt::read8(cpu, fp + cs::capture_jump_request) != 0 || call_from<self, at::fn_800DC044>(cpu, {gobj}) != 0)
      call_from<self, at::fn_800DC070>(cpu, {gobj});
    else
      call_from<self, at::ftCo_CaptureCut_Enter>(cpu, {gobj});
    // The victim has been sent on from the hold, so the speed handling below must not run.
    return;
  }
  // Frames left at struggle speed; 0 means the animation is at normal speed.
  const u32 rate_timer = fp + cs::capture_rate_timer;
  if (!fcmp_equal(r, f32_at(cpu, rate_timer), 0.0)) {
    store_f32(cpu, rate_timer, ppc::fsubs(f32_at(cpu, rate_timer), 1.0));
    // The spell has ended and there was no mash this frame, so the rate goes back to 1. With a
    // mash the rate is left alone and the block below starts a new spell at once, without a slow
    // frame between.
    if (fcmp_less_or_equal(r, f32_at(cpu, rate_timer), 0.0) && rt::read32(cpu, fp + cs::capture_mash_result) == 0) {
      set_fpr(r, 1, 1.0);
      call_from<self, at::ftAnim_SetAnimRate, 0>(cpu, {gobj});
      store_f32(cpu, rate_timer, 0.0);
    }
  }
  // A mash during a running spell does not lengthen it. With struggle_frames at 5, a mash sets 5,
  // the next five frames count 4, 3, 2, 1, 0, and only on the last can another mash set it again.
  if (fcmp_less_or_equal(r, f32_at(cpu, rate_timer), 0.0) && rt::read32(cpu, fp + cs::capture_mash_result) != 0) {
    store_f32(cpu, rate_timer, ft_common_f32(cpu, struggle_frames));
    set_fpr(r, 1, ft_common_f32(cpu, struggle_rate));
    call_from<self, at::ftAnim_SetAnimRate, 1>(cpu, {gobj});
  }
}

// Switch from the airborne to the grounded hold, reached through fn_800DBAC4, which the airborne
// collision check is given as its callback. The set-up is repeated after the state change.
void fn_800DBBF8(Cpu& cpu) {
  constexpr u32 self = at::fn_800DBBF8;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kCaptureWaitLw, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
  capture_set_up<self>(cpu, gobj, fp, cpu.regs.gpr[1] + 28);
  call_from<self, at::fn_800DAA40>(cpu, {gobj, rt::read32(cpu, fp + f::grab_holder)});
}

// Off the ground again at the frame reached: set up, pulled, the air
// collision and the root joint brought along (inside the caller's frame).
template <u32 Self>
void switch_to_hi(Cpu& cpu, u32 gobj, u32 fp) {
  // Mirror of fn_800DBBF8, except that the set-up goes through the guest call to fn_800DB5D8,
  // which brings its own frame and descriptor space.
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<Self, at::ftCommon_UnlockECB>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, kCaptureWaitHi, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
  call_from<Self, at::fn_800DB5D8>(cpu, {gobj});
  call_from<Self, at::fn_800DAA40>(cpu, {gobj, rt::read32(cpu, fp + f::grab_holder)});
  // A victim bound to a joint skips the stage collision. For others the check gets the grounded
  // switch as its callback.
  if (!flag(cpu, fp, joint_bound)) call_from<Self, at::ft_80083C00>(cpu, {gobj, at::fn_800DBAC4});
  // Done last, so the joint takes the position left by the pull and the collision.
  move_root_to_position<Self>(cpu, kJointTexts, kVectorText, gobj, fp);
}

// A nonzero result from fn_800DAD18 moves the victim to the airborne hold in the same frame. The
// airborne state forwards to the same function but makes no switch on its result.
void ftCo_CaptureWaitLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureWaitLw_Phys;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (call_from<self, at::fn_800DAD18>(cpu, {gobj}) != 0) switch_to_hi<self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The same switch without a test, handed to the grounded collision check as its callback.
void fn_800DBED4(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  switch_to_hi<at::fn_800DBED4>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Input step of both holds. It only remembers the press; ftCo_CaptureWaitHi_Anim uses it when the
// timer runs out, which may be much later.
void fn_800DC014(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The window's end is excluded: with jump_window at 10, a press at count 9 is taken and one at
  // 10 is not.
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + cs::capture_frames), ft_common_f32(cpu, jump_window)) &&
      (rt::read32(cpu, fp + f::buttons_pressed) & kJumpButtons) != 0)
    rt::write8(cpu, fp + cs::capture_jump_request, 1);
}

// Returns 1 in r3 when the stick is at or above the threshold, otherwise 0. The object is read
// from r3 before the result replaces it.
void fn_800DC044(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] =
      fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, jump_stick_y)) ? 1 : 0;
}

// Both holds share the animation and input steps by forwarding. Their collision entries differ in
// the callback: the airborne one leads to the grounded switch, the grounded one to the airborne
// switch.
constexpr game::Port kPorts[] = {
    {at::fn_800DB5D8, fn_800DB5D8, rt::return_kind::none},
    {at::fn_800DB6C8, fn_800DB6C8, rt::return_kind::none},
    {at::fn_800DB790, enter_held<at::fn_800DB790, kCaptureWaitHi>, rt::return_kind::none},
    {at::fn_800DB8A4, fn_800DB8A4, rt::return_kind::none},
    {at::ftCo_CaptureWaitHi_Anim, ftCo_CaptureWaitHi_Anim, rt::return_kind::none},
    {at::ftCo_CaptureWaitHi_IASA, sc::forward<at::ftCo_CaptureWaitHi_IASA, at::fn_800DC014>, rt::return_kind::none},
    {at::ftCo_CaptureWaitHi_Phys, sc::forward<at::ftCo_CaptureWaitHi_Phys, at::fn_800DAD18>, rt::return_kind::none},
    {at::ftCo_CaptureWaitHi_Coll, unless_bound_collide<at::ftCo_CaptureWaitHi_Coll, at::ft_80083C00, at::fn_800DBAC4>,
     rt::return_kind::none},
    {at::fn_800DBAC4, sc::forward<at::fn_800DBAC4, at::fn_800DBBF8>, rt::return_kind::none},
    {at::fn_800DBAE4, enter_held<at::fn_800DBAE4, kCaptureWaitLw>, rt::return_kind::none},
    {at::fn_800DBBF8, fn_800DBBF8, rt::return_kind::none},
    {at::ftCo_CaptureWaitLw_Anim, sc::forward<at::ftCo_CaptureWaitLw_Anim, at::ftCo_CaptureWaitHi_Anim>,
     rt::return_kind::none},
    {at::ftCo_CaptureWaitLw_IASA, sc::forward<at::ftCo_CaptureWaitLw_IASA, at::fn_800DC014>, rt::return_kind::none},
    {at::ftCo_CaptureWaitLw_Phys, ftCo_CaptureWaitLw_Phys, rt::return_kind::none},
    {at::ftCo_CaptureWaitLw_Coll, unless_bound_collide<at::ftCo_CaptureWaitLw_Coll, at::ft_8008403C, at::fn_800DBED4>,
     rt::return_kind::none},
    {at::fn_800DBED4, fn_800DBED4, rt::return_kind::none},
    {at::fn_800DC014, fn_800DC014, rt::return_kind::none},
    {at::fn_800DC044, fn_800DC044, rt::return_kind::r3},
};
// Keeps new entries in address order at build time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureWait
