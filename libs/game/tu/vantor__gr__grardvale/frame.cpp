// The arena's stage set-up, its map-object creation, the start callbacks,
// the five field forms' callbacks and the form files' load completion and
// preload areas.
#include "game/shared/frame_slot_of_call.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grardvale/ardvale_steps.h"

namespace korv::game::tu::u_vantor_gr_grardvale {

namespace {

constexpr u32 kCreateReportLine = 288;
constexpr u32 kProcessPriority = 4;
// The preload in grArdvale_801D511C and the lookup in grArdvale_801D13E0 must use the same number,
// or the manager will not find the reserved area.
constexpr u32 kLoadBufferId = 2005;
// The size serves both the preloaded area and the memory taken when there is none, so a form file
// has the same room either way.
constexpr u32 kLoadBufferSize = 0x50000;
constexpr u32 kDrawPass = 1;
// Collision lines the form manager sets as the normal form has them.
constexpr u32 kNormalLineA = 85, kNormalLineB = 111;

// The first steps of every form's on-init: its map collision, the stage
// core's restore of its collision joints, its own joints added, its first
// animation, and both requests cleared.
template <u32 F, u32 Joint, u32 SecondJoint = 0>
void start_form(Cpu& cpu, u32 gobj) {
  // F is the address of the calling on-init, so that each call below belongs to that function's
  // own code. The joint numbers given here must match those that the form's counterpart callback
  // takes out again.
  const u32 gp = user_data(cpu, gobj);
  call_args<F, at::Ground_InitMapColl>(cpu, root_joint(cpu, gobj), rt::read32(cpu, gp + ground::map_index));
  call_args<F, at::Ground_801C3214>(cpu, rt::read32(cpu, gp + ground::map_index));
  // The extra number tells apart two calls to the same function from one caller. It is left out
  // where the caller makes the call only once.
  if constexpr (SecondJoint == 0) {
    call_args<F, at::mpJointListAdd>(cpu, Joint);
  } else {
    call_args<F, at::mpJointListAdd, 0>(cpu, Joint);
    call_args<F, at::mpJointListAdd, 1>(cpu, SecondJoint);
  }
  call_args<F, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, gp + ground::map_index), 0);
  // The joints have just been added directly, so no request may be left standing for the form's
  // update to act on.
  clear_byte_bits(cpu, gp + form::requests, form::kAdd);
  clear_byte_bits(cpu, gp + form::requests, form::kRemove);
}

// The effect at the position copied from `position` to the frame.
template <u32 F>
u32 effect_at(Cpu& cpu, u32 effect, u32 position) {
  // same guest site: the local is read from the code of the call that hands it over
  const u32 local = frame_slot_of_call<F, at::grLib_801C96F8>(cpu, 5);
  // The callee takes the address of a position, so the three floats are copied into the caller's
  // guest frame first.
  copy_words(cpu, local, position, 12);
  return call_args<F, at::grLib_801C96F8>(cpu, effect, kEffectBank, local);
}

// start_form leaves this bit alone. Each of the five form on-inits sets it as its last step.
void mark_form_collides(Cpu& cpu, u32 gobj) { set_byte_bits(cpu, user_data(cpu, gobj) + ground::draw_flags, 0x04); }

// Scale y of `joint` := y, checked and marked (the dirty marking's site K,
// the null assert's site AssertK).
template <u32 K, u32 AssertK>
void follow_scale_y(Cpu& cpu, u32 joint, f64 y) {
  set_joint_single<at::grArdvale_801D1B48, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale + 4, y, kSetScaleYLine);
}

}  // namespace

void grArdvale_OnInit(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_OnInit;
  rt::Frame frame = own_frame(cpu, F);
  rt::write32(cpu, at::yakumono_param, call_from<F, at::Ground_GetYakumonoParam>(cpu));
  mark_stage_with_own_objects(cpu);
  // Other code looks up object 1 as the screen and object 2 as the form manager, so these indices
  // cannot be changed here alone.
  call_args<F, at::grArdvale_801D10F8, 0>(cpu, 0);
  call_args<F, at::grArdvale_801D10F8, 1>(cpu, 1);
  call_args<F, at::grArdvale_801D10F8, 2>(cpu, 2);
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
  // Every form's joints but the normal form's leave the active collision.
  call_args<F, at::mpLib_80057BC0, 0>(cpu, 1);
  call_args<F, at::mpLib_80057BC0, 1>(cpu, 2);
  call_args<F, at::mpLib_80057BC0, 2>(cpu, 3);
  call_args<F, at::mpLib_80057BC0, 3>(cpu, 5);
  call_args<F, at::mpLib_80057BC0, 4>(cpu, 7);
  call_args<F, at::mpLib_80057BC0, 5>(cpu, 0);
  call_args<F, at::mpLib_800581DC>(cpu, 6, 4);
}

void grArdvale_801D10F8(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D10F8;
  constexpr MapObjectTable kTable{at::grAd_StageCallbacks, at::lbl_803E1368, at::lbl_803E138C, kCreateReportLine,
                                  kProcessPriority};
  // The index is still in r3 from the caller, and the new object is left in r3. The manager and
  // the form with parts store that result in their records.
  create_map_object<F>(cpu, kTable);
}

void fn_801D11E4(Cpu& cpu) {
  constexpr u32 F = at::fn_801D11E4;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  rt::write32(cpu, gp + screen::camera_box, call_from<F, at::Camera_80029020>(cpu));
  // A missing box leaves 0 in the record, which is why grArdvale_801D4548 tests the field before
  // writing through it.
  if (rt::read32(cpu, gp + screen::camera_box) == 0) return;
  call_from<F, at::Ground_801C0498>(cpu);
  const f64 s = cpu.regs.fpr[1].ps0;
  auto box = [&] { return rt::read32(cpu, gp + screen::camera_box); };
  // The form manager writes 0 to this word on the stage where no changes happen.
  rt::write32(cpu, box() + 0x08, 1);
  store_f32(cpu, box() + 0x10, 0.0);
  // These values grow with the stage scale in f1. At scale 2 the word at 0x14 becomes 60, and
  // those at 0x40 and 0x44 become -50 and 50. The two zeros need no scaling.
  store_f32(cpu, box() + 0x14, ppc::fmuls(30.0, s));
  store_f32(cpu, box() + 0x18, 0.0);
  store_f32(cpu, box() + 0x40, ppc::fmuls(-25.0, s));
  store_f32(cpu, box() + 0x44, ppc::fmuls(25.0, s));
  store_f32(cpu, box() + 0x48, ppc::fmuls(10.0, s));
  store_f32(cpu, box() + 0x4C, ppc::fmuls(-10.0, s));
}

void grArdvale_801D13E0(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D13E0;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  call_args<F, at::Ground_InitMapColl>(cpu, root_joint(cpu, gobj), rt::read32(cpu, gp + ground::map_index));
  call_args<F, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, gp + ground::map_index), 0);
  // The preloaded area is taken if there is one, and otherwise memory of the same size is
  // allocated. The pointer is kept for every later form load.
  rt::write32(cpu, gp + manager::buffer, call_args<F, at::lbDvd_GetPreloadedArchive>(cpu, kLoadBufferId));
  if (rt::read32(cpu, gp + manager::buffer) == 0)
    rt::write32(cpu, gp + manager::buffer, call_args<F, at::TUL_MemAlloc>(cpu, kLoadBufferSize));
  clear_byte_bits(cpu, gp + manager::flags, manager::kLoading);
  // wait hands this field over before each load, so it must hold 0 until a first file has been
  // read.
  rt::write32(cpu, gp + manager::file, 0);
  store_f32(cpu, gp + manager::debris_length, 0.0);
  // State 0 is waiting, and form 5 is the normal one. 0xFFFF reads back as -1 through s16_at,
  // which matches no form number.
  rt::write16(cpu, gp + manager::state, 0);
  rt::write16(cpu, gp + manager::form, 5);
  rt::write16(cpu, gp + manager::previous, 0xFFFF);
  rt::write16(cpu, gp + manager::before_previous, 0xFFFF);
  // The form number is read back from the record, so it must be stored before this call. The
  // object it makes is the first current form, whose requests and scale the state machine works
  // on.
  const u32 normal = call_args<F, at::grArdvale_801D10F8>(cpu, u32(s16_at(cpu, gp + manager::form)));
  rt::write32(cpu, gp + manager::current, normal);
  rt::write32(cpu, gp + manager::incoming, 0);
  // The first wait is drawn from the same two parameters that settle uses when the normal form
  // returns.
  rt::write32(cpu, gp + manager::timer,
              random_between<F>(cpu, param_word(cpu, param::normal_wait_a), param_word(cpu, param::normal_wait_b)));
  set_render_pass(cpu, gp, kDrawPass);
  call_args<F, at::mpLib_800575B0, 0>(cpu, kNormalLineA);
  call_args<F, at::mpLib_800575B0, 1>(cpu, kNormalLineB);
  call_args<F, at::Ground_801C10B8>(cpu, gobj, at::fn_801D13C8);
  // From here the update skips the state machine until this bit is cleared, so the first wait does
  // not run down in the meantime.
  set_byte_bits(cpu, gp + manager::flags, manager::kHeld);
}

void grArdvale_801D1520(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1520;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  // Only the state machine depends on the held bit. The two calls after it run on every update, so
  // the manager's own collision is kept up even while changes are held back.
  if (!byte_mask(cpu, user_data(cpu, gobj) + manager::flags, manager::kHeld))
    call_args<F, at::grArdvale_801D4548>(cpu, gobj);
  call_from<F, at::lb_800115F4>(cpu);
  call_args<F, at::Ground_UpdateMapColl>(cpu, gobj);
}

void grArdvale_801D1570(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1570;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  // Joint 4 is added here and taken out in grArdvale_801D1624, so the two numbers must stay the
  // same.
  start_form<F, 4>(cpu, gobj);
  mark_form_collides(cpu, gobj);
}

void grArdvale_801D1624(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::grArdvale_801D1624, at::mpLib_80057BC0>(cpu, 4);
}

void grArdvale_801D1648(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1648;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  // Joint 3 is the number that grArdvale_801D16FC takes out again.
  start_form<F, 3>(cpu, gobj);
  mark_form_collides(cpu, gobj);
}

void grArdvale_801D16FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::grArdvale_801D16FC, at::mpLib_80057BC0>(cpu, 3);
}

void grArdvale_801D1720(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1720;
  constexpr u32 kEffect = 30022;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  start_form<F, 5>(cpu, gobj);
  const u32 gp = user_data(cpu, gobj);
  // The effect is kept in the record because grArdvale_801D1808 needs it to end it along with the
  // form.
  rt::write32(cpu, gp + form::effect, effect_at<F>(cpu, kEffect, at::grAd_803B7F68));
  mark_form_collides(cpu, gobj);
}

void grArdvale_801D1808(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1808;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  // A zero means that no effect was obtained, and then only the joint has to be taken out.
  if (const u32 effect = rt::read32(cpu, gp + form::effect); effect != 0) call_args<F, at::grLib_801C9834>(cpu, effect);
  call_args<F, at::mpLib_80057BC0>(cpu, 5);
}

void grArdvale_801D1840(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1840;
  // The small effect on joints 19, 22, 23 and 25, the large one on 20, 21 and 24.
  constexpr u32 kFirstJoint = 19, kLastJoint = 25;
  constexpr u32 kSmall = 30015, kLarge = 30025;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  start_form<F, 1, 2>(cpu, gobj);
  for (u32 n = kFirstJoint; n <= kLastJoint; ++n) {
    // A joint number that yields nothing is skipped, so the rest still get their effects.
    const u32 k = call_args<F, at::Ground_801C3FA4>(cpu, gobj, n);
    if (k == 0) continue;
    const bool large = n == 20 || n == 21 || n == 24;
    call_args<F, at::grLib_801C9808>(cpu, large ? kLarge : kSmall, kEffectBank, k);
  }
  mark_form_collides(cpu, gobj);
}

void grArdvale_801D19F8(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D19F8;
  constexpr u32 kEffectsJoint = 18;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  // The effects were started on joints 19 to 25, but this one call on joint 18 is all that is made
  // for them here.
  if (const u32 k = call_args<F, at::Ground_801C3FA4>(cpu, gobj, kEffectsJoint); k != 0)
    call_args<F, at::grLib_801C9908>(cpu, k);
  call_args<F, at::mpLib_80057BC0, 0>(cpu, 1);
  call_args<F, at::mpLib_80057BC0, 1>(cpu, 2);
}

void grArdvale_801D1A38(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1A38;
  constexpr u32 kEffect = 30020, kTurningJoint = 7;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  // These are the steps of start_form written out, because this form makes its two parts and takes
  // joint 0 out before the requests are cleared.
  call_args<F, at::Ground_InitMapColl>(cpu, root_joint(cpu, gobj), rt::read32(cpu, gp + ground::map_index));
  call_args<F, at::Ground_801C3214>(cpu, rt::read32(cpu, gp + ground::map_index));
  call_args<F, at::mpJointListAdd>(cpu, 7);
  call_args<F, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, gp + ground::map_index), 0);
  // Parts 7 and 8 are map objects of their own, not children of this form's root joint. Their
  // handles are kept because the update has to scale them and grArdvale_801D1D84 has to hand them
  // over at the end.
  rt::write32(cpu, gp + form::part7, call_args<F, at::grArdvale_801D10F8, 0>(cpu, 7));
  rt::write32(cpu, gp + form::part8, call_args<F, at::grArdvale_801D10F8, 1>(cpu, 8));
  // Joint 0 starts outside the collision. It comes in when the manager's settle sets the add
  // request, while joint 7 is in from the start.
  call_args<F, at::mpLib_80057BC0>(cpu, 0);
  clear_byte_bits(cpu, gp + form::requests, form::kAdd);
  clear_byte_bits(cpu, gp + form::requests, form::kRemove);
  rt::write32(cpu, gp + form::effect, effect_at<F>(cpu, kEffect, at::grAd_803B7F74));
  // The joint is looked up once and kept, as the update turns it on every call.
  rt::write32(cpu, gp + form::turning_joint, call_args<F, at::Ground_801C3FA4>(cpu, gobj, kTurningJoint));
  call_args<F, at::TUL_JObjSetFlagsAll>(cpu, root_joint(cpu, gobj), 8);
  mark_form_collides(cpu, gobj);
}

void grArdvale_801D1B48(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1B48;
  // Half a degree a frame, clockwise.
  constexpr f64 kTurnDegrees = -0.5, kRadiansPerDegree = 0.017453292f;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  const u32 j = root_joint(cpu, gobj);
  // The form manager changes the scale of this form's root joint only. Copying it to both parts on
  // each update makes them shrink and grow with the form.
  const f64 y = get_joint_single<F, 0>(cpu, kJointTexts, j, tul_jobj::scale + 4, kGetScaleLine);
  if (const u32 part = rt::read32(cpu, gp + form::part7); part != 0)
    follow_scale_y<0, 1>(cpu, root_joint(cpu, part), y);
  if (const u32 part = rt::read32(cpu, gp + form::part8); part != 0)
    follow_scale_y<1, 2>(cpu, root_joint(cpu, part), y);
  const u32 r = rt::read32(cpu, gp + form::turning_joint);
  // Unlike the parts, which may be absent, the turning joint is required here, and a zero raises
  // the assert.
  if (r == 0) joint_step_assert<F, 3>(cpu, kJointTexts.file, kAddRotationZLine, kJointTexts.null_joint);
  const u32 rotation_z = r + tul_jobj::rotate + 8;
  // Each call adds about -0.0087 radians, so a full turn takes 720 calls. The angle is never
  // brought back into a range.
  store_f32(cpu, rotation_z, ppc::fadds(f32_at(cpu, rotation_z), ppc::fmuls(kTurnDegrees, kRadiansPerDegree)));
  // The rotation was written straight into the joint, so its matrix must be marked or the old one
  // could stay in use.
  jobj_mark_mtx_dirty_if_clean<F, 2>(cpu, r);
  // Each request is cleared as it is carried out, so it acts once. If both were set, the add would
  // run first and the removal would have the last word.
  if (byte_mask(cpu, gp + form::requests, form::kAdd)) {
    clear_byte_bits(cpu, gp + form::requests, form::kAdd);
    call_args<F, at::mpJointListAdd>(cpu, 0);
  }
  if (byte_mask(cpu, gp + form::requests, form::kRemove)) {
    clear_byte_bits(cpu, gp + form::requests, form::kRemove);
    call_args<F, at::mpLib_80057BC0>(cpu, 0);
  }
  // The collision is updated after the scale, the rotation and the requests, so that it follows
  // this call's state.
  call_args<F, at::Ground_UpdateMapColl>(cpu, gobj);
  call_args<F, at::mpLib_8005667C>(cpu, 0);
}

void grArdvale_801D1D84(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D1D84;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = own_frame(cpu, F);
  const u32 gp = user_data(cpu, gobj);
  if (const u32 effect = rt::read32(cpu, gp + form::effect); effect != 0) call_args<F, at::grLib_801C9874>(cpu, effect);
  // The parts are separate objects, so they do not go with the form by themselves and are handed
  // over one by one.
  if (const u32 part = rt::read32(cpu, gp + form::part7); part != 0) call_args<F, at::Ground_801C4A08, 0>(cpu, part);
  if (const u32 part = rt::read32(cpu, gp + form::part8); part != 0) call_args<F, at::Ground_801C4A08, 1>(cpu, part);
  call_args<F, at::mpLib_80057BC0>(cpu, 7);
}

void fn_801D4220(Cpu& cpu) {
  constexpr u32 F = at::fn_801D4220;
  constexpr u32 kFailedLine = 2409, kNoObjectLine = 2410, kNoRecordLine = 2411;
  // The status comes in r6, the fourth argument, and has to be read before the calls below
  // overwrite the register.
  const u32 status = cpu.regs.gpr[6];
  rt::Frame frame = own_frame(cpu, F);
  if (status != 0) call_args<F, at::__assert, 0>(cpu, at::lbl_803E138C, kFailedLine, at::lbl_803E15D8);
  // The callback finds the manager by its index and uses nothing from its arguments but the
  // status.
  const u32 g = call_args<F, at::Ground_GetMapGObj>(cpu, 2);
  if (g == 0) call_args<F, at::__assert, 1>(cpu, at::lbl_803E138C, kNoObjectLine, at::lbl_803E15E4);
  const u32 gp = user_data(cpu, g);
  if (gp == 0) call_args<F, at::__assert, 2>(cpu, at::lbl_803E138C, kNoRecordLine, at::lbl_804D4614);
  // This is the signal grArdvale_801D42B8 waits for. It comes last, after the checks, so that the
  // buffer is not read as a file before the load has ended.
  clear_byte_bits(cpu, gp + manager::flags, manager::kLoading);
}

void grArdvale_801D511C(Cpu& cpu) {
  constexpr u32 F = at::grArdvale_801D511C;
  constexpr u32 kFormat = 4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The first three areas are sized for images of 250 by 160, 640 by 406 and 124 by 80. The last
  // of these is the rectangle grArdvale_801D32D0 keeps within the view for the close-up.
  call_args<F, at::lbDvd_80017740, 0>(cpu, 0, 2002, 4, 4,
                                      call_args<F, at::GXGetTexBufferSize, 0>(cpu, 250, 160, kFormat, 0, 0), 0, 7, 16);
  call_args<F, at::lbDvd_80017740, 1>(cpu, 0, 2003, 4, 4,
                                      call_args<F, at::GXGetTexBufferSize, 1>(cpu, 640, 406, kFormat, 0, 0), 0, 7, 16);
  call_args<F, at::lbDvd_80017740, 2>(cpu, 0, 2004, 4, 4,
                                      call_args<F, at::GXGetTexBufferSize, 2>(cpu, 124, 80, kFormat, 0, 0), 0, 7, 16);
  // This is the manager's load buffer, found again by its number in grArdvale_801D13E0.
  call_args<F, at::lbDvd_80017740, 3>(cpu, 0, kLoadBufferId, 4, 4, kLoadBufferSize, 0, 7, 16);
}

}  // namespace korv::game::tu::u_vantor_gr_grardvale
