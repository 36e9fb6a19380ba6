// A fighter held inside the inhaling kind: bound to its hold joint and
// hidden; quick stick flicks make the capturer hop, drop through a platform
// or move sideways while it holds the inhale, and the struggle timer, run
// down each frame and by mashing, frees the fighter at 0 with its scale back.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/capture_entry.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureWaitPuvel {
namespace {

namespace at {
constexpr u32 ftCo_800BD620 = 0x800BD620;
constexpr u32 ftCo_CaptureWaitPuvel_Anim = 0x800BD6E8;
constexpr u32 ftCo_800BD6EC = 0x800BD6EC;
constexpr u32 ftCo_CaptureWaitPuvel_IASA = 0x800BD7BC;
constexpr u32 ftCo_CaptureWaitPuvel_Phys = 0x800BD9D8;
constexpr u32 ftCo_CaptureWaitPuvel_Coll = 0x800BD9DC;

constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
constexpr u32 ftPv_SpecialN_800F5954 = 0x800F5954;
constexpr u32 ftPv_SpecialN_800F597C = 0x800F597C;
constexpr u32 ftPv_SpecialN_800F598C = 0x800F598C;
constexpr u32 ftPv_SpecialN_800F5A04 = 0x800F5A04;
constexpr u32 ftPv_SpecialN_800F5A38 = 0x800F5A38;
constexpr u32 ftPv_SpecialN_800F5A60 = 0x800F5A60;
constexpr u32 ftPv_SpecialN_800F5B00 = 0x800F5B00;
constexpr u32 ftPv_SpecialN_800F5B10 = 0x800F5B10;
}  // namespace at

namespace f = fighter;
namespace ce = capture_entry;

// Takes the result of ftCommon_GrabMash anew on each run of the IASA callback.
constexpr u32 mash_result = 0x2358;  // u32, state variable of CaptureWaitPuvel
// Copied back to the joint's scale when the struggle timer runs out, so it has to survive the
// whole wait untouched.
constexpr u32 saved_scale = 0x236C;  // Vec3, kept from CapturePuvel

// ftCommonData: the flick thresholds and windows.
constexpr u32 side_flick_stick = 0x3C;        // f32
// The sideways window is this whole number plus the fraction below: 3 and 0.5 give 3.5 frames.
constexpr u32 side_flick_frames = 0x40;       // s32, added to the next
constexpr u32 side_flick_frames_part = 0x44;  // f32
constexpr u32 up_flick_stick = 0x70;          // f32
constexpr u32 up_flick_frames = 0x74;         // s32
constexpr u32 down_flick_stick = 0x464;       // f32
// Unlike the window for up this one is a float, which is why the two directions compare their
// frame counts differently.
constexpr u32 down_flick_frames = 0x468;      // f32

constexpr u32 kCaptureWaitPuvel = 289;
constexpr u32 kCaptureWaitFlags = 0x90;
// Written over a stick's frame count once its flick is spent. The count then lies far outside the
// window (254 < 4 fails), so holding the stick doesn't fire the same flick again on the next
// frame.
constexpr u8 kUsedFlick = 254;
constexpr JointHeaderTexts kJointTexts{0x804D3BC8, 0x804D3BD0, 0};
constexpr u32 kVectorText = 0x804D3BD8;

// Enters the wait: binds the fighter to the capturer, changes the state, then sets up the follow
// callback and the hiding before the capture is finished.
void ftCo_800BD620(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BD620;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_flag(cpu, fp, ce::joint_bound, false);
  // The helper takes the capturer's fighter record, not its object, hence the second
  // gobj_user_data around capturer_of.
  ce::bind_to_capturer<self>(cpu, gobj_user_data(cpu, ce::capturer_of(cpu, fp)), fp);
  state_callbacks::change_motion_state<self>(cpu, gobj, kCaptureWaitPuvel, kCaptureWaitFlags);
  call_from<self, at::Fighter_UpdateModelScale>(cpu, {gobj});
  // The follow callback and the hidden flag are written after the state change; ahead of it,
  // anything the change itself writes to those fields would win.
  rt::write32(cpu, fp + f::cb_accessory, ce::at::ftCo_800DB464);
  set_flag(cpu, fp, f::is_hidden, true);
  call_from<self, at::ftColl_8007B62C>(cpu, {gobj, 2});
  ce::finish_capture<self, true>(cpu, gobj, fp);
}

// A vertical flick used up: the capturer on the ground pushed that way.
template <u32 K>
void pass_flick(Cpu& cpu, u32 fp, i32 direction) {
  // K only tells apart the two places that call the same target, 0 for up and 1 for down.
  rt::write8(cpu, fp + f::lstick_y_push_frames, kUsedFlick);
  // The direction travels as an unsigned word, so -1 goes out as 0xFFFFFFFF, which is -1 again
  // when read as signed.
  call_from<at::ftCo_800BD6EC, at::ftPv_SpecialN_800F598C, K>(cpu, {ce::capturer_of(cpu, fp), u32(direction)});
}

// Tests up first and returns once it has fired, so one call passes on at most one vertical flick.
// Both directions need the stick past its threshold and a frame count still inside the window.
void ftCo_800BD6EC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BD6EC;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const f64 stick = f32_at(cpu, fp + f::lstick_y);
  if (fcmp_greater_or_equal(r, stick, ft_common_f32(cpu, up_flick_stick)) &&
      i32(rt::read8(cpu, fp + f::lstick_y_push_frames)) < i32(ft_common_word(cpu, up_flick_frames))) {
    pass_flick<0>(cpu, fp, 1);
    return;
  }
  // The value is compared as it stands, with no negation, so the threshold has to be stored
  // negative to mean a downward stick.
  if (!fcmp_less_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, down_flick_stick))) return;
  // The byte count becomes a float to match the window. The comparison is strict: with a window of
  // 4.0 a count of 3 passes and a count of 4 does not.
  const f64 frames = int_to_float<self>(cpu, 0, rt::read8(cpu, fp + f::lstick_y_push_frames), false);
  if (!fcmp_greater(r, ft_common_f32(cpu, down_flick_frames), frames)) return;
  // The capturer is asked before the flick is marked as used. An answer of 0 leaves the count
  // alone, so the same flick can still pass on a later frame inside the window.
  if (call_from<self, at::ftPv_SpecialN_800F597C>(cpu, {ce::capturer_of(cpu, fp)}) == 0) return;
  pass_flick<1>(cpu, fp, -1);
  call_from<self, at::ftPv_SpecialN_800F5954>(cpu, {ce::capturer_of(cpu, fp)});
}

// The sideways flick moves the capturer towards the stick.
void side_flick(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_CaptureWaitPuvel_IASA;
  rt::Regs& r = cpu.regs;
  const f64 stick = f32_at(cpu, fp + f::lstick_x);
  // The sign is dropped so that one threshold serves both sides: a stick at -0.8 is tested as 0.8.
  const f64 magnitude = fcmp_less(r, stick, 0.0) ? ppc::fneg(stick) : stick;
  if (!fcmp_greater_or_equal(r, magnitude, ft_common_f32(cpu, side_flick_stick))) return;
  // The signed whole part is rounded to single precision before the fraction is added. With 3 and
  // 0.5 the window is 3.5, so counts 0 to 3 pass and 4 fails.
  const f64 whole = ppc::frsp(int_to_float<self>(cpu, 0, ft_common_word(cpu, side_flick_frames), true));
  const f64 window = ppc::fadds(whole, ft_common_f32(cpu, side_flick_frames_part));
  const f64 frames = int_to_float<self>(cpu, 1, rt::read8(cpu, fp + f::lstick_x_push_frames), false);
  if (!fcmp_greater(r, window, frames)) return;
  rt::write8(cpu, fp + f::lstick_x_push_frames, kUsedFlick);
  // The magnitude has lost the side, so the sign is taken from the stick again. The direction goes
  // to the capturer in f1, which must still hold it when the call is made.
  set_fpr(r, 1, fcmp_less(r, f32_at(cpu, fp + f::lstick_x), 0.0) ? -1.0 : 1.0);
  call_from<self, at::ftPv_SpecialN_800F5A04>(cpu, {ce::capturer_of(cpu, fp)});
}

// Handles the flicks first, then runs the timer down, then adds the mashing, and only then tests
// for release, so a fighter freed on this frame has still had its flicks passed on.
void ftCo_CaptureWaitPuvel_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureWaitPuvel_IASA;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  // The capturer's answer gates the flicks only. The timer and the mashing below run whether or
  // not it allows them.
  if (call_from<self, at::ftPv_SpecialN_800F5A38>(cpu, {ce::capturer_of(cpu, fp), gobj_user_data(cpu, gobj)}) != 0) {
    call_from<self, at::ftCo_800BD6EC>(cpu, {gobj});
    side_flick(cpu, fp);
  }
  // The call leaves the frame's timer loss in f1 and the next line takes it from there, so nothing
  // that touches f1 may come between. A timer of 90 with a loss of 1.5 goes to 88.5.
  call_from<self, at::ftPv_SpecialN_800F5B00>(cpu, {ce::capturer_of(cpu, fp)});
  store_f32(cpu, fp + f::grab_mash_timer, ppc::fsubs(f32_at(cpu, fp + f::grab_mash_timer), r.fpr[1].ps0));
  // Here too the result comes back in f1; rounded to single precision, it stays there as the float
  // argument of ftCommon_GrabMash.
  call_from<self, at::ftPv_SpecialN_800F5B10>(cpu, {ce::capturer_of(cpu, fp)});
  set_fpr(r, 1, ppc::frsp(r.fpr[1].ps0));
  rt::write32(cpu, fp + mash_result, call_from<self, at::ftCommon_GrabMash>(cpu, {fp}));
  // Tested after both the loss and the mashing, so either can free the fighter on this very frame.
  // A timer of exactly 0 counts as run out.
  if (!fcmp_less_or_equal(r, f32_at(cpu, fp + f::grab_mash_timer), 0.0)) return;
  // The capturer supplies the facing for the release through f1, and it is stored before the cut
  // state is entered so that the entry finds it in place.
  call_from<self, at::ftPv_SpecialN_800F5A60>(cpu, {ce::capturer_of(cpu, fp)});
  store_f32(cpu, fp + f::facing_dir, r.fpr[1].ps0);
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, fp + saved_scale, 760, 761, kVectorText);
  call_from<self, at::ftCo_CaptureCut_Enter>(cpu, {gobj});
  // The capturer is looked up again after the fighter has entered its cut state, so that entry
  // must leave the link standing for this last call.
  call_from<self, at::ftCo_800DA698>(cpu, {ce::capturer_of(cpu, fp), 0});
}

// All the per-frame work sits in the IASA callback. The vertical flick step is a port of its own
// because the callback reaches it by address.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BD620, ftCo_800BD620, rt::return_kind::none},
    {at::ftCo_CaptureWaitPuvel_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BD6EC, ftCo_800BD6EC, rt::return_kind::none},
    {at::ftCo_CaptureWaitPuvel_IASA, ftCo_CaptureWaitPuvel_IASA, rt::return_kind::none},
    {at::ftCo_CaptureWaitPuvel_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWaitPuvel_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureWaitPuvel
