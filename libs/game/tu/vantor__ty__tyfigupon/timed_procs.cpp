// The 3-D camera's render callback and the two timed procs: the animation of
// the main model's first joint after a confirm, and the notice's timer.
#include "game/records/gobj.h"
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

constexpr u32 kEraseRed = 25, kEraseGreen = 25, kEraseBlue = 51, kEraseAlpha = 255;
constexpr u32 kAllPasses = 7;
constexpr i32 kAnimationRound = 30;  // frames of one round of the joint's animation
constexpr i32 kLevelsPerRound = 15;  // levels that buy one more round

void render_camera(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::_tyFigupon_80314BE4;
  // When the camera cannot be made current, nothing is erased or drawn, and TUL_CObjEndCurrent is
  // skipped too, since it pairs with a successful start.
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {gobj_object(cpu, gobj)}) == 0) return;
  call_from<self, at::TUL_SetEraseColor>(cpu, {kEraseRed, kEraseGreen, kEraseBlue, kEraseAlpha});
  call_from<self, at::TUL_CObjEraseScreen>(cpu, {gobj_object(cpu, gobj), 1, 0, 0});
  call_from<self, at::TUL_GObj_80390ED0>(cpu, {gobj, kAllPasses});
  call_from<self, at::TUL_FogSet>(cpu, {0});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

u32 first_joint(Cpu& cpu, u32 data) { return rt::read32(cpu, data + tp::data::joints); }

void animate_first_joint(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::_tyFigupon_803152BC;
  u32 x = gobj_user_data(cpu, gobj);
  const u32 s = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  if (x == 0) {
    x = call_from<self, at::TUL_MemAlloc>(cpu, {tp::motion::size});
    if (x != 0) call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::Toy_RemoveUserData, x});
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {first_joint(cpu, s)});
    const u32 started = x + tp::motion::frames_left;
    rt::write32(cpu, started, u32(kAnimationRound));
    // The count starts at one round of 30 frames and gains another for each full 15 levels: level
    // 14 gives 30, level 20 gives 60 and level 45 gives 120. The division drops the remainder.
    const i32 rounds = i32(i8(rt::read8(cpu, s + tp::data::bonus_level))) / kLevelsPerRound;
    rt::write32(cpu, started, rt::read32(cpu, started) + u32(rounds * kAnimationRound));
    return;
  }
  const u32 frames = x + tp::motion::frames_left;
  // t keeps the count from before the decrement, so a stored 1 still plays one more frame and the
  // run that finds 0 does the clean-up.
  const u32 t = rt::read32(cpu, frames);
  rt::write32(cpu, frames, rt::read32(cpu, frames) - 1);
  if (t != 0) {
    call_from<self, at::TUL_JObjAnimAll>(cpu, {first_joint(cpu, s)});
    // Each time a full round has been played the joint goes back to frame 0. From 60 this happens
    // at 30 and at 0, so the model is also left with its first frame requested at the end.
    if (i32(rt::read32(cpu, frames)) % kAnimationRound == 0) {
      set_fpr(cpu.regs, 1, 0.0);
      call_from<self, at::TUL_JObjReqAnimAll, 1>(cpu, {first_joint(cpu, s)});
    }
    return;
  }
  // The decrement above took the count from 0 to -1; it is put back to 0 while the record is still
  // there.
  rt::write32(cpu, frames, 0);
  call_from<self, at::GObj_RemoveUserData>(cpu, {gobj});
  call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
}

void count_notice_down(Cpu& cpu) {
  constexpr u32 self = at::_tyFigupon_80315574;
  const u32 p = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
  // A timer of 2 is lowered on two runs, and the third run finds 0, hides the text and ends the
  // proc.
  if (rt::read32(cpu, p + tp::objs::notice_timer) != 0) {
    rt::write32(cpu, p + tp::objs::notice_timer, rt::read32(cpu, p + tp::objs::notice_timer) - 1);
    return;
  }
  rt::write8(cpu, rt::read32(cpu, p + tp::objs::notice_text) + tul_text::hidden, 1);
  // The kept pointer is cleared before the proc goes away, so that it does not outlive the proc.
  rt::write32(cpu, p + tp::objs::notice_proc, 0);
  call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
}

}  // namespace

void _tyFigupon_80314BE4(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, 24, 32, 0);
  render_camera(cpu, gobj);
  leave_saved_frame(cpu, frame);
}

void _tyFigupon_803152BC(Cpu& cpu) {
  // The argument register is read before the frame is entered and before other calls can reuse it.
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, 32, 32, 0);
  animate_first_joint(cpu, gobj);
  leave_saved_frame(cpu, frame);
}

void _tyFigupon_80315574(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  count_notice_down(cpu);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
