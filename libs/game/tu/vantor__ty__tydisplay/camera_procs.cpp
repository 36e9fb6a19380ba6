// The display camera's per-frame procs: the ordinary one turns and zooms
// the camera about the display and leaves on B or START; the debug one also
// nudges the shown trophy, steps through the trophies, raises and lowers
// the eye and leaves after B is held for a while.
#include "game/records/trophy_display.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

namespace {

namespace td = trophy_display;

// Two procs run once a frame on guest registers and a guest stack frame, sharing helpers whose
// Self parameter names the calling proc. Each reads the camera and sticks, stops there while the
// hold-off counts down, deals with leaving, then turns, zooms, optionally resets and last aims the
// camera. The angles, sticks, limits and home view live in the record at _tyDisplay_804D6F18, so
// they last from frame to frame. The field of view travels in f31 from the camera read to the
// zoom, and the eye read at the start stays in the proc's frame for the debug proc to move.
constexpr u32 kPadLeft = 0x0001, kPadRight = 0x0002, kPadDown = 0x0004, kPadUp = 0x0008;
constexpr u32 kR = 0x0020, kL = 0x0040, kA = 0x0100, kB = 0x0200, kX = 0x0400, kY = 0x0800, kStart = 0x1000;
constexpr u32 kLeaveButtons = kB | kStart;
// The ordinary proc uses these whole masks; the debug proc passes X and Y alone, because it gives
// R, L and the pad other work.
constexpr u32 kWidenButtons = kX | kR | kPadDown;
constexpr u32 kNarrowButtons = kY | kL | kPadUp;
constexpr u32 kInterfaceSound = 0;
// The test is "greater than", so the request to leave comes on the 121st counted frame.
constexpr i32 kLeaveHoldFrames = 120;
constexpr i32 kTrophies = 293;
// Line numbers handed to __assert when a nudge finds no joint; they have no part in the movement.
constexpr u32 kXLine = 1102, kZLine = 1126;

f64 c(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }
f64 rest(Cpu& cpu) { return c(cpu, at::tyDisplay_804DDF74); }

// Where a proc keeps its locals in its frame.
struct ProcFrame {
  // Offsets from r1, good only between enter_proc and leave_proc. The vectors take 12 bytes each
  // and scratch takes the 8 bytes of a double.
  u32 size;
  u32 euler, second_eye, look, second_interest, first_eye, first_interest, scratch;
};
// Scratch ends where the saves begin or just below: 112 + 8 = 120 here, with r30 saved at 120. In
// the debug frame it ends at 152 and r29 is saved at 156.
constexpr ProcFrame kDisplayFrame{136, 28, 40, 52, 64, 84, 96, 112};
constexpr ProcFrame kDebugFrame{176, 56, 68, 80, 92, 112, 124, 144};

void leave_request(Cpu& cpu) { rt::write8(cpu, at::Toy_804A2850, 1); }

// The stick value at rec + o with the dead zone taken out and the rest
// stretched back to full range.
void rescale(Cpu& cpu, const ProcFrame& pf, u32 rec, u32 o) {
  // Strictly between the two edges the stick becomes the rest value. Outside them the upper edge,
  // given the stick's sign, is subtracted and the remainder divided by a constant. If the edge
  // were 0.25, a stick of 0.75 would leave 0.5 before the division, and a stick right on the upper
  // edge would leave 0, so there is no jump there.
  rt::Regs& r = cpu.regs;
  const f64 v = c(cpu, rec + o);
  if (fcmp_less(r, c(cpu, at::tyDisplay_804DDFF8), v) && fcmp_less(r, v, c(cpu, at::tyDisplay_804DDFFC))) {
    store_f32(cpu, rec + o, rest(cpu));
    return;
  }
  const i32 d = fcmp_greater(r, v, rest(cpu)) ? 1 : -1;
  // The integer 1 or -1 becomes a float the PowerPC way: its sign-flipped word is the low half of
  // a double built in scratch, and subtracting the bias constant leaves the number.
  const f64 sign = ppc::fsubs(magic_double(cpu, r.gpr[1] + pf.scratch, u32(d) ^ 0x80000000u, WordOrder::low_first),
                              f64_at(cpu, at::tyDisplay_804DDFB8));
  const f64 n = ppc::fnmsubs(c(cpu, at::tyDisplay_804DDFFC), sign, v);
  store_f32(cpu, rec + o, ppc::fdivs(n, c(cpu, at::tyDisplay_804DE000)));
}

template <u32 Self, u32 Stick>
void read_stick(Cpu& cpu, u32 rec, u32 o) {
  // The callee returns its float in f1, so it must be stored before another call replaces it.
  call_from<Self, Stick>(cpu);
  store_f32(cpu, rec + o, cpu.regs.fpr[1].ps0);
}

// Camera read, then the four stick values stored and rescaled.
template <u32 Self>
void read_camera_and_sticks(Cpu& cpu, const ProcFrame& pf, u32 cam, u32 rec) {
  rt::Regs& r = cpu.regs;
  call_from<Self, at::TUL_CObjGetInterest, 0>(cpu, {cam, r.gpr[1] + pf.first_interest});
  call_from<Self, at::TUL_CObjGetEyePosition, 0>(cpu, {cam, r.gpr[1] + pf.first_eye});
  call_from<Self, at::TUL_CObjGetFov>(cpu, {cam});
  // Kept in f31 because the stick reads that follow return their own values in f1. The turn rate
  // and the zoom both start from this copy.
  r.fpr[31].ps0 = r.fpr[1].ps0;
  read_stick<Self, at::Toy_80305D00>(cpu, rec, td::state::stick_x);
  read_stick<Self, at::Toy_80305DB0>(cpu, rec, td::state::stick_y);
  rescale(cpu, pf, rec, td::state::stick_x);
  rescale(cpu, pf, rec, td::state::stick_y);
  read_stick<Self, at::Toy_80305EB4>(cpu, rec, td::state::cstick_x);
  read_stick<Self, at::Toy_80305FB8>(cpu, rec, td::state::cstick_y);
  rescale(cpu, pf, rec, td::state::cstick_x);
  rescale(cpu, pf, rec, td::state::cstick_y);
}

// The hold-off countdown: true when it ran this frame.
bool held_off(Cpu& cpu, u32 rec) {
  // A count of 3 holds off three frames: the frame that takes it from 1 to 0 still returns true.
  // The sticks have been stored by then, but nothing acts on them.
  const i8 b = i8(rt::read8(cpu, rec + td::state::input_hold_off));
  if (b == 0) return false;
  rt::write8(cpu, rec + td::state::input_hold_off, u8(b - 1));
  return true;
}

// Both arguments are guest addresses, and the angle ends within -limit to +limit. It is read again
// for the second test, so that test sees the result of the first.
void clamp_angle(Cpu& cpu, u32 angle, u32 limit) {
  rt::Regs& r = cpu.regs;
  if (fcmp_less(r, c(cpu, angle), ppc::fneg(c(cpu, limit)))) store_f32(cpu, angle, ppc::fneg(c(cpu, limit)));
  if (fcmp_greater(r, c(cpu, angle), c(cpu, limit))) store_f32(cpu, angle, c(cpu, limit));
}

// The main stick turns the view at a rate scaled by the frame's first field
// of view (f31).
void turn(Cpu& cpu, u32 rec) {
  // This must run before the zoom, which changes f31. A narrower view gives a smaller rate, so the
  // camera turns more slowly when zoomed in. An axis at rest leaves its angle alone and skips the
  // clamp too.
  rt::Regs& r = cpu.regs;
  const f64 x = c(cpu, rec + td::state::stick_x);
  if (!fcmp_equal(r, x, rest(cpu))) {
    const f64 rate = ppc::fmuls(c(cpu, at::tyDisplay_804DE004), r.fpr[31].ps0);
    // The result is yaw - x * rate, so a positive x lowers the yaw, while a positive y raises the
    // pitch below.
    store_f32(cpu, rec + td::state::yaw, ppc::fnmsubs(x, rate, c(cpu, rec + td::state::yaw)));
    clamp_angle(cpu, rec + td::state::yaw, rec + td::state::yaw_limit);
  }
  const f64 y = c(cpu, rec + td::state::stick_y);
  if (!fcmp_equal(r, y, rest(cpu))) {
    const f64 rate = ppc::fmuls(c(cpu, at::tyDisplay_804DE004), r.fpr[31].ps0);
    store_f32(cpu, rec + td::state::pitch, ppc::fmadds(y, rate, c(cpu, rec + td::state::pitch)));
    clamp_angle(cpu, rec + td::state::pitch, rec + td::state::pitch_limit);
  }
}

template <u32 Self, u32 K>
void set_fov(Cpu& cpu, u32 cam, f64 fov) {
  // The float argument goes in f1 and the camera in the first integer register.
  set_fpr(cpu.regs, 1, fov);
  call_from<Self, at::TUL_CObjSetFov, K>(cpu, {cam});
}

// Zoom out when `widen` is held, then in when `narrow` is, within the range.
template <u32 Self, u32 HeldK>
void zoom(Cpu& cpu, u32 cam, u32 rec, u32 widen, u32 narrow) {
  // The two tests are independent, so with both held the view widens and then narrows. With a step
  // of 1, a view of 30 goes to 31 and back to 30, but at a maximum of 30 it is clamped first and
  // ends at 29. HeldK and HeldK + 1 number the two button reads among the proc's other calls of
  // the same function.
  rt::Regs& r = cpu.regs;
  if (call_from<Self, at::Toy_80305C44, HeldK>(cpu) & widen) {
    set_fpr(r, 31, ppc::fadds(r.fpr[31].ps0, c(cpu, rec + td::state::fov_step)));
    if (fcmp_greater(r, r.fpr[31].ps0, c(cpu, rec + td::state::max_fov))) set_fpr(r, 31, c(cpu, rec + td::state::max_fov));
    set_fov<Self, 0>(cpu, cam, r.fpr[31].ps0);
  }
  if (call_from<Self, at::Toy_80305C44, HeldK + 1>(cpu) & narrow) {
    set_fpr(r, 31, ppc::fsubs(r.fpr[31].ps0, c(cpu, rec + td::state::fov_step)));
    if (fcmp_less(r, r.fpr[31].ps0, c(cpu, rec + td::state::min_fov))) set_fpr(r, 31, c(cpu, rec + td::state::min_fov));
    set_fov<Self, 1>(cpu, cam, r.fpr[31].ps0);
  }
}

// The home camera back, with both angles at rest.
template <u32 Self, u32 EyeK>
void reset_camera(Cpu& cpu, u32 cam, u32 rec) {
  // Coming after turn and zoom, this overrides what they did in the same frame. Resetting the
  // angles matters as much as the camera calls, since aim recomputes the interest from them
  // straight afterwards.
  call_from<Self, at::TUL_CObjSetInterest, 0>(cpu, {cam, rec + td::state::home_interest});
  set_fov<Self, 2>(cpu, cam, c(cpu, rec + td::state::home_fov));
  store_f32(cpu, rec + td::state::yaw, rest(cpu));
  store_f32(cpu, rec + td::state::pitch, rest(cpu));
  call_from<Self, at::TUL_CObjSetEyePosition, EyeK>(cpu, {cam, rec + td::state::home_eye});
}

// The interest recomputed from the two angles: the look vector turned, its
// depth replaced by the home interest's.
template <u32 Self>
void aim(Cpu& cpu, const ProcFrame& pf, u32 rec) {
  // Pitch and yaw, scaled by one constant, become the x and y Euler angles, and the z angle is the
  // rest value. The vector they turn starts from the home eye's x, the rest value and a constant
  // depth.
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 cam = rt::read32(cpu, rt::read32(cpu, rec + td::state::camera_gobj) + 0x28);
  r.gpr[31] = cam;
  call_from<Self, at::TUL_CObjGetInterest, 1>(cpu, {cam, sp + pf.second_interest});
  call_from<Self, at::TUL_CObjGetEyePosition, 1>(cpu, {cam, sp + pf.second_eye});
  store_f32(cpu, sp + pf.look, c(cpu, rec + td::state::home_eye));
  store_f32(cpu, sp + pf.look + 4, rest(cpu));
  store_f32(cpu, sp + pf.look + 8, c(cpu, at::tyDisplay_804DE008));
  store_f32(cpu, sp + pf.euler, ppc::fmuls(c(cpu, at::tyDisplay_804DDFA0), c(cpu, rec + td::state::pitch)));
  store_f32(cpu, sp + pf.euler + 4, ppc::fmuls(c(cpu, at::tyDisplay_804DDFA0), c(cpu, rec + td::state::yaw)));
  store_f32(cpu, sp + pf.euler + 8, rest(cpu));
  call_from<Self, at::lbVector_ApplyEulerRotation>(cpu, {sp + pf.look, sp + pf.euler});
  // Done after the rotation, so only the turned x and y survive and the interest stays on the home
  // interest's z plane.
  store_f32(cpu, sp + pf.look + 8, c(cpu, rec + td::state::home_interest + 8));
  call_from<Self, at::TUL_CObjSetInterest, 1>(cpu, {cam, sp + pf.look});
}

// The proc's frame: LR, the frame, f31 and r31 downward to `first`.
SavedFrame enter_proc(Cpu& cpu, const ProcFrame& pf, u32 first) {
  // The saves are packed against the top of the frame. For the display proc the offset is 136 - 8
  // - 4 * 2 = 120: r30 at 120, r31 at 124, f31 at 128. `first` must be the lowest saved register
  // the body overwrites.
  const SavedFrame frame{cpu.regs.lr, pf.size, first, pf.size - 8 - 4 * (32 - first)};
  enter_frame(cpu, pf.size);
  save_fpr(cpu, 31, pf.size - 8);
  for (u32 n = 31; n >= first; --n) save_gpr(cpu, n, frame.offset + 4 * (n - first));
  return frame;
}

void leave_proc(Cpu& cpu, const SavedFrame& frame) {
  // f31 is reloaded through r1, so this has to come before the frame is given up.
  restore_fpr(cpu, 31, frame.size - 8);
  leave_saved_frame(cpu, frame);
}

void display_frame(Cpu& cpu) {
  constexpr u32 self = at::_tyDisplay_8031A4EC;
  rt::Regs& r = cpu.regs;
  // r3 holds the proc's object only on entry; the calls below reuse the register.
  const u32 cam = rt::read32(cpu, r.gpr[3] + 0x28);
  const u32 rec = rt::read32(cpu, at::_tyDisplay_804D6F18);
  r.gpr[31] = cam;
  r.gpr[30] = rec;
  read_camera_and_sticks<self>(cpu, kDisplayFrame, cam, rec);
  if (held_off(cpu, rec)) return;
  // This check comes before the buttons and ends the frame on its own, so the leave sound is not
  // played twice.
  if (call_from<self, at::mn_8022F218>(cpu) != 0) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {kInterfaceSound});
    call_from<self, at::mn_8022F268>(cpu);
    leave_request(cpu);
    return;
  }
  if (call_from<self, at::Toy_80305B88, 0>(cpu) & kLeaveButtons) {
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {kInterfaceSound});
    leave_request(cpu);
    return;
  }
  turn(cpu, rec);
  zoom<self, 0>(cpu, cam, rec, kWidenButtons, kNarrowButtons);
  // The reset must precede aim, which reads the angles it clears.
  if (call_from<self, at::Toy_80305B88, 1>(cpu) & kA) reset_camera<self, 0>(cpu, cam, rec);
  aim<self>(cpu, kDisplayFrame, rec);
}

// One nudge check of the debug proc: A held with the stick test, or else
// the pad direction newly pressed, moves the joint's field by the step and
// shows the new offset.
// The stick test compares the rescaled value at rec + `stick` with the
// threshold at `threshold`, below it when `below`, only once A is seen held.
template <u32 K>
void nudge(Cpu& cpu, u32 rec, u32 joint, u32 stick, bool below, u32 threshold, u32 bit, u32 field, u32 step, u32 line,
           u32 component) {
  // Adding the step to the joint, marking its matrix dirty and reporting the new coordinate go
  // together. Without the dirty mark the joint could keep its old matrix, and without the report
  // the trophy's stored offset would fall behind the model.
  constexpr u32 self = at::_tyDisplay_8031A94C;
  rt::Regs& r = cpu.regs;
  const auto stick_test = [&] {
    const f64 v = c(cpu, rec + stick), t = c(cpu, threshold);
    return below ? fcmp_less(r, v, t) : fcmp_greater(r, v, t);
  };
  const bool a_held = (call_from<self, at::Toy_80305C44, 1 + K>(cpu) & kA) != 0;
  // The pad is read only when the stick test has failed, so stick and pad together still give one
  // step.
  if (!(a_held && stick_test()) && !(call_from<self, at::Toy_80305B88, K>(cpu) & bit)) return;
  if (joint == 0) call_from<self, at::__assert, K>(cpu, {at::tyDisplay_JointFile, line, at::tyDisplay_JointExpression});
  store_f32(cpu, joint + field, ppc::fadds(c(cpu, joint + field), c(cpu, step)));
  jobj_mark_mtx_dirty_if_clean<self, K>(cpu, joint);
  // f1 is loaded after the dirty marking, which may make a call of its own, and right before the
  // call that takes it.
  set_fpr(cpu.regs, 1, c(cpu, joint + field));
  call_from<self, at::_tyDisplay_8031BA78, K>(cpu, {rt::read32(cpu, rec + td::state::debug_trophy), component});
}

// The shown trophy freed and the next (or previous) one that makes a model
// shown in its place.
template <u32 K>
void change_trophy(Cpu& cpu, u32 rec, bool next) {
  // The index wraps at both ends: next from 292 reaches 293 and becomes 0, previous from 0 reaches
  // -1 and becomes 292. Trophies that give no model are passed over, so the loop counts on some
  // index giving one.
  constexpr u32 self = at::_tyDisplay_8031A94C;
  call_from<self, at::TUL_GObjFree, K>(cpu, {rt::read32(cpu, rec + td::state::last_model_gobj)});
  rt::write32(cpu, rec + td::state::last_model_gobj, 0);
  do {
    rt::write32(cpu, rec + td::state::debug_trophy, rt::read32(cpu, rec + td::state::debug_trophy) + (next ? 1 : -1));
    const i32 index = i32(rt::read32(cpu, rec + td::state::debug_trophy));
    if (next && index >= kTrophies) rt::write32(cpu, rec + td::state::debug_trophy, 0);
    if (!next && index < 0) rt::write32(cpu, rec + td::state::debug_trophy, u32(kTrophies - 1));
    rt::write32(cpu, rec + td::state::last_model_gobj,
                call_from<self, at::_tyDisplay_8031BC54, K>(cpu, {rt::read32(cpu, rec + td::state::debug_trophy)}));
  } while (rt::read32(cpu, rec + td::state::last_model_gobj) == 0);
}

template <u32 K>
void move_eye(Cpu& cpu, u32 cam, bool up) {
  // Works on the eye vector that read_camera_and_sticks left in the debug frame, changing only its
  // y. The home eye in the record is untouched, so a reset undoes the move.
  constexpr u32 self = at::_tyDisplay_8031A94C;
  const u32 y = cpu.regs.gpr[1] + kDebugFrame.first_eye + 4;
  const f64 step = c(cpu, at::tyDisplay_804DDFD4);
  store_f32(cpu, y, up ? ppc::fadds(c(cpu, y), step) : ppc::fsubs(c(cpu, y), step));
  call_from<self, at::TUL_CObjSetEyePosition, K>(cpu, {cam, cpu.regs.gpr[1] + kDebugFrame.first_eye});
}

void debug_frame(Cpu& cpu) {
  constexpr u32 self = at::_tyDisplay_8031A94C;
  rt::Regs& r = cpu.regs;
  const u32 rec = rt::read32(cpu, at::_tyDisplay_804D6F18);
  const u32 cam = rt::read32(cpu, r.gpr[3] + 0x28);
  // Looked up afresh each frame because change_trophy replaces the model. The nudges move the
  // first child of the model's root, not the root itself.
  const u32 root = rt::read32(cpu, rt::read32(cpu, rec + td::state::last_model_gobj) + 0x28);
  const u32 joint = rt::read32(cpu, root + tul_jobj::child);
  r.gpr[31] = cam;
  r.gpr[30] = rec;
  r.gpr[29] = joint;
  read_camera_and_sticks<self>(cpu, kDebugFrame, cam, rec);
  if (held_off(cpu, rec)) return;
  // While B is held nothing below runs, so the camera and the trophy stay put during the count.
  if (call_from<self, at::Toy_80305C44, 0>(cpu) & kB) {
    const u32 held = rt::read32(cpu, at::_tyDisplay_804D6F28) + 1;
    rt::write32(cpu, at::_tyDisplay_804D6F28, held);
    if (i32(rt::read32(cpu, at::_tyDisplay_804D6F28)) > kLeaveHoldFrames) {
      call_from<self, at::lbAudioAx_80024030>(cpu, {kInterfaceSound});
      leave_request(cpu);
    }
    return;
  }
  // Reached only with B up, so the count covers one unbroken hold; held-off frames neither add to
  // it nor clear it.
  rt::write32(cpu, at::_tyDisplay_804D6F28, 0);

  // These are guest addresses, read at the moment of use. `upper` is also the constant that
  // rescale divides by, so changing it alters both.
  const u32 upper = at::tyDisplay_804DE000, lower = at::tyDisplay_804DE00C;
  const u32 first = at::tyDisplay_804DE010, second = at::tyDisplay_804DE014;
  // Left and up add the first step, right and down the second; the last argument, 0 or 2, tells
  // _tyDisplay_8031BA78 whether x or z moved.
  nudge<0>(cpu, rec, joint, td::state::stick_x, true, lower, kPadLeft, tul_jobj::translate, first, kXLine, 0);
  nudge<1>(cpu, rec, joint, td::state::stick_x, false, upper, kPadRight, tul_jobj::translate, second, kXLine, 0);
  nudge<2>(cpu, rec, joint, td::state::stick_y, false, upper, kPadUp, tul_jobj::translate + 8, first, kZLine, 2);
  nudge<3>(cpu, rec, joint, td::state::stick_y, true, lower, kPadDown, tul_jobj::translate + 8, second, kZLine, 2);

  // Changing the trophy ends the frame, so the view is neither turned nor aimed until the next
  // one.
  if (call_from<self, at::Toy_80305B88, 4>(cpu) & kR) {
    change_trophy<0>(cpu, rec, true);
    return;
  }
  if (call_from<self, at::Toy_80305B88, 5>(cpu) & kL) {
    change_trophy<1>(cpu, rec, false);
    return;
  }
  // With A held the main stick belongs to the nudges, so it must not turn the view as well.
  if (!(call_from<self, at::Toy_80305C44, 5>(cpu) & kA)) turn(cpu, rec);
  if (fcmp_greater(r, c(cpu, rec + td::state::cstick_y), c(cpu, upper))) move_eye<0>(cpu, cam, true);
  if (fcmp_less(r, c(cpu, rec + td::state::cstick_y), c(cpu, lower))) move_eye<1>(cpu, cam, false);
  zoom<self, 6>(cpu, cam, rec, kX, kY);
  // The eye position call is number 2 here because move_eye has taken 0 and 1.
  if (call_from<self, at::Toy_80305B88, 6>(cpu) & kStart) reset_camera<self, 2>(cpu, cam, rec);
  aim<self>(cpu, kDebugFrame, rec);
}

}  // namespace

void _tyDisplay_8031A4EC(Cpu& cpu) {
  // The body is a separate function so that its early returns still pass through leave_proc. 30
  // covers r30 and r31, the registers it overwrites.
  const SavedFrame frame = enter_proc(cpu, kDisplayFrame, 30);
  display_frame(cpu);
  leave_proc(cpu, frame);
}

void _tyDisplay_8031A94C(Cpu& cpu) {
  // Saves from r29 up, since the debug body also keeps the joint in a register.
  const SavedFrame frame = enter_proc(cpu, kDebugFrame, 29);
  debug_frame(cpu);
  leave_proc(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
