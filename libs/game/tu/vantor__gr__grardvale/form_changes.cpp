// The form manager's state machine: it waits, picks the next field form,
// loads its file, announces it on the screen, sinks the old form while the
// camera shakes and debris flies, raises the new one and swaps the collision.
#include "game/shared/frame_slot_of_call.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grardvale/ardvale_steps.h"

namespace korv::game::tu::u_vantor_gr_grardvale {

namespace {

constexpr u32 F = at::grArdvale_801D4548;
constexpr u32 kFrame = 176;
constexpr u32 kNoChangeStage = 240;
constexpr u32 kNormalForm = 5;
// wait writes its list at this offset into the frame that grArdvale_801D4548 opens, so it may only
// run inside that frame. The four words fill 0x10 up to 0x20.
constexpr u32 kFormsLocal = 0x10;  // the four transformed forms, drawn from
constexpr u32 kDebrisSegments = 9, kLastSegment = 8, kDebrisEntry = 16, kDebrisLength = 12;
constexpr u32 kDebrisEffect = 30024;
constexpr u32 kNormalLineA = 85, kNormalLineB = 111;
constexpr u32 kChangeSoundA = 480000, kChangeSoundB = 480001;
constexpr u32 kSlotAssertLine = 2628, kModeAssertLine = 2663;
constexpr u32 kLoadNoObjectLine = 2458, kLoadNoRecordLine = 2459;
constexpr u32 kFinishNoObjectLine = 2424, kFinishNoRecordLine = 2425;
// The f suffix keeps the rounding of a single although the values are held as f64. Smallest and
// growth add up to the full scale of one, so neither can change without the other.
constexpr f64 kSmallest = 0.05f, kGrowth = 0.95f, kDepth = -10.0;

// The values are stored in the manager's record as 16 bits, and grArdvale_801D13E0 starts the
// machine by writing a plain 0, so waiting has to stay first. A change runs through them in this
// order, except that a return to the normal form skips loading.
enum State : u32 { waiting, loading, announcing, delay, sinking, raising, settling };

void set_state(Cpu& cpu, u32 gp, u32 state) { rt::write16(cpu, gp + manager::state, u16(state)); }
// The timer is read as signed because waiting counts it down past zero, while the later states
// count it up from zero.
i32 timer(Cpu& cpu, u32 gp) { return i32(rt::read32(cpu, gp + manager::timer)); }
void set_timer(Cpu& cpu, u32 gp, i32 value) { rt::write32(cpu, gp + manager::timer, u32(value)); }
i32 change_frames(Cpu& cpu) { return i32(param_word(cpu, param::change_frames)); }
u32 form_joint(Cpu& cpu, u32 gp, u32 field) { return root_joint(cpu, rt::read32(cpu, gp + field)); }

// The inline scale y and translate y steps (dirty marking site K, null
// assert site AssertK).
template <u32 K, u32 AssertK>
void set_scale_y(Cpu& cpu, u32 joint, f64 value) {
  set_joint_single<F, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale + 4, value, kSetScaleYLine);
}
template <u32 K, u32 AssertK>
void set_translate_y(Cpu& cpu, u32 joint, f64 value) {
  set_joint_single<F, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate + 4, value, kSetTranslateYLine);
}

// The load of the form file of slot n into the manager's buffer, finished by
// the disc callback.
void start_form_load(Cpu& cpu, u32 slot) {
  const u32 g = call_args<F, at::Ground_GetMapGObj, 1>(cpu, 2);
  if (g == 0) call_args<F, at::__assert, 1>(cpu, at::lbl_803E138C, kLoadNoObjectLine, at::lbl_803E15E4);
  const u32 gp = user_data(cpu, g);
  if (gp == 0) call_args<F, at::__assert, 2>(cpu, at::lbl_803E138C, kLoadNoRecordLine, at::lbl_804D4614);
  // The flag goes up before the request is made. Raised afterwards, it could overwrite the
  // clearing done by fn_801D4220 when the load ends, and the loading state would then never
  // finish.
  set_byte_bits(cpu, gp + manager::flags, manager::kLoading);
  call_args<F, at::lbFile_80016580>(cpu, rt::read32(cpu, at::datfiles + 4 * slot),
                                    rt::read32(cpu, gp + manager::buffer), gp + manager::file_size, at::fn_801D4220);
}

void wait(Cpu& cpu, u32 gp) {
  // The old value is tested, not the one just stored. A timer of 2 is seen as 2, 1, 0 and then -1,
  // so the fourth call is the one that picks a form.
  const i32 t = timer(cpu, gp);
  set_timer(cpu, gp, t - 1);
  if (t >= 0) return;
  u32 next = kNormalForm;
  if (s16_at(cpu, gp + manager::form) == i32(kNormalForm)) {
    const u32 forms = cpu.regs.gpr[1] + kFormsLocal;
    rt::write32(cpu, forms + 0, 3);
    rt::write32(cpu, forms + 4, 4);
    rt::write32(cpu, forms + 8, 6);
    rt::write32(cpu, forms + 12, 9);
    do {
      next = rt::read32(cpu, forms + 4 * call_args<F, at::TUL_Randi, 0>(cpu, 4));
    } while (i32(next) == s16_at(cpu, gp + manager::before_previous));
  }
  // The history shifts oldest first, since each field is overwritten by the next line. With 5
  // showing and 3 before it, picking 9 leaves before_previous 3, previous 5 and form 9.
  rt::write16(cpu, gp + manager::before_previous, rt::read16(cpu, gp + manager::previous));
  rt::write16(cpu, gp + manager::previous, rt::read16(cpu, gp + manager::form));
  rt::write16(cpu, gp + manager::form, u16(next));
  // The normal form has no entry among the load slots below, so it goes straight to its
  // announcement.
  if (next == kNormalForm) {
    set_state(cpu, gp, announcing);
    return;
  }
  // The slot indexes the table of file names and does not follow the form numbers: 9 comes before
  // 6. The default case cannot be reached with the values drawn above.
  u32 slot = 0;
  switch (next) {
    case 3: slot = 0; break;
    case 4: slot = 1; break;
    case 9: slot = 2; break;
    case 6: slot = 3; break;
    default: assert_with_code_text<F, 0>(cpu, kSlotAssertLine);
  }
  call_args<F, at::grAnime_801C65B0, 0>(cpu, rt::read32(cpu, gp + manager::file));
  rt::write32(cpu, gp + manager::file, 0);
  start_form_load(cpu, slot);
  set_state(cpu, gp, loading);
}

void announce(Cpu& cpu, u32 gp) {
  // The wait leaves the timer below zero, and the delay state counts up from here, so it has to be
  // reset.
  set_timer(cpu, gp, 0);
  // Object 1 is the screen. Without it the announcement is skipped, but the change still goes on.
  if (const u32 g = call_args<F, at::Ground_GetMapGObj, 2>(cpu, 1); g != 0) {
    u32 mode = 0;
    switch (s16_at(cpu, gp + manager::form)) {
      case 3: mode = 3; break;
      case 4: mode = 4; break;
      case 5: mode = 2; break;
      case 6: mode = 6; break;
      case 9: mode = 5; break;
      default: assert_with_code_text<F, 3>(cpu, kModeAssertLine);
    }
    call_args<F, at::grArdvale_801D2528>(cpu, g, mode, 0);
  }
  set_state(cpu, gp, delay);
}

void hold_before_change(Cpu& cpu, u32 gp) {
  const i32 t = timer(cpu, gp);
  set_timer(cpu, gp, t + 1);
  // The value before the increment is compared, so a load_delay of 60 lets the change begin on the
  // call that reads 61.
  if (!(i32(param_word(cpu, param::load_delay)) < t)) return;
  // The form is only asked to leave the collision. Its own update sees the request, clears it and
  // takes the joints out, as grArdvale_801D1B48 does.
  set_byte_bits(cpu, user_data(cpu, rt::read32(cpu, gp + manager::current)) + form::requests, form::kRemove);
  set_state(cpu, gp, sinking);
  set_timer(cpu, gp, 0);
  call_args<F, at::Ground_801C53EC, 0>(cpu, kChangeSoundA);
  call_args<F, at::Ground_801C53EC, 1>(cpu, kChangeSoundB);
}

void sink(Cpu& cpu, u32 gobj, u32 gp, f64 scale) {
  const u32 j = form_joint(cpu, gp, manager::current);
  const f64 scale_y = get_joint_single<F, 4>(cpu, kJointTexts, j, tul_jobj::scale + 4, kGetScaleLine);
  const f64 n = int_to_float<F>(cpu, 0, u32(change_frames(cpu)), true);
  // This is the old scale less scale * 0.95 / n. At scale 1 with 95 change frames, each call takes
  // off 0.01, so going from 1.0 to 0.05 needs about 95 calls.
  const f64 v = ppc::fnmsubs(scale, ppc::fdivs(kGrowth, n), scale_y);
  const f64 low = ppc::fmuls(kSmallest, scale);
  if (fcmp_greater(cpu.regs, v, low)) {
    set_scale_y<0, 5>(cpu, j, v);
  } else {
    set_scale_y<1, 6>(cpu, j, kSmallest);
    // The timer still holds the zero set on entering this state, as shrinking does not touch it.
    // From here it counts the calls spent at the smallest size.
    const i32 t = timer(cpu, gp);
    set_timer(cpu, gp, t + 1);
    if (i32(param_word(cpu, param::smallest_hold)) < t) {
      set_fpr(cpu.regs, 1, 0.0);
      call_args<F, at::grAnime_801C7A04>(cpu, rt::read32(cpu, gp + manager::current), 0, 7);
      // The new form's object is made only now, when any file it needs has been through the
      // loading state. From here until raise ends, both forms exist at once.
      const u32 g = call_args<F, at::grArdvale_801D10F8>(cpu, u32(s16_at(cpu, gp + manager::form)));
      // The fresh object is made small and lowered at once, so that it is not seen at full size
      // before raise first moves it.
      set_scale_y<2, 7>(cpu, root_joint(cpu, g), low);
      set_translate_y<3, 8>(cpu, root_joint(cpu, g), kDepth);
      rt::write32(cpu, gp + manager::incoming, g);
      set_timer(cpu, gp, 0);
      set_state(cpu, gp, raising);
      // These two lines get this call on every change, whichever form is leaving. settle makes the
      // matching call on them only when the normal form is back.
      call_args<F, at::mpLib_80057528, 0>(cpu, kNormalLineA);
      call_args<F, at::mpLib_80057528, 1>(cpu, kNormalLineB);
    }
  }
  call_args<F, at::grArdvale_801D435C, 0>(cpu, gobj);
  call_args<F, at::Camera_RequestQuake, 0>(cpu, 1, 0);
}

void raise(Cpu& cpu, u32 gobj, u32 gp, f64 scale) {
  // Here the timer is raised before it is read, so the first call works with 1 and the last step
  // of the growth with n itself.
  set_timer(cpu, gp, timer(cpu, gp) + 1);
  const i32 d = timer(cpu, gp);
  const i32 n = change_frames(cpu);
  if (n < d) {
    const u32 j = form_joint(cpu, gp, manager::incoming);
    // The end values are set outright, so no rounding from the steps stays in the finished form.
    set_scale_y<4, 9>(cpu, j, scale);
    set_translate_y<5, 10>(cpu, j, 0.0);
    set_state(cpu, gp, settling);
    // The old object must be handed over before the next line replaces the only field that holds
    // it.
    call_args<F, at::Ground_801C4A08>(cpu, rt::read32(cpu, gp + manager::current));
    rt::write32(cpu, gp + manager::current, rt::read32(cpu, gp + manager::incoming));
    rt::write32(cpu, gp + manager::incoming, 0);
  } else {
    const u32 j = form_joint(cpu, gp, manager::incoming);
    const f64 grown = ppc::fmuls(kGrowth, int_to_float<F>(cpu, 1, u32(d), true));
    // The factor runs from just above 0.05 to 1. With n at 60, a timer of 30 gives 0.05 + 0.95 *
    // 0.5 = 0.525.
    const f64 s = ppc::fadds(kSmallest, ppc::fdivs(grown, int_to_float<F>(cpu, 2, u32(n), true)));
    set_scale_y<6, 11>(cpu, j, ppc::fmuls(s, scale));
    // The new form rises during the first half, the old one sinks during the second.
    const i32 t = timer(cpu, gp);
    const i32 h = n / 2;
    f64 y = 0.0;
    // With n at 60, h is 30: a timer of 15 puts the new form at half of kDepth, and from 30 on it
    // stays at height 0. The test also keeps h from being zero in the division.
    if (t < h) {
      const f64 part = ppc::fdivs(int_to_float<F>(cpu, 3, u32(t), true), int_to_float<F>(cpu, 4, u32(h), true));
      y = ppc::fmuls(ppc::fmuls(kDepth, scale), ppc::fsubs(1.0, part));
    }
    set_translate_y<7, 12>(cpu, j, y);
    const u32 o = form_joint(cpu, gp, manager::current);
    const i32 m = change_frames(cpu);
    const i32 u = timer(cpu, gp);
    const i32 k = m / 2;
    f64 w = 0.0;
    // The old form stays at height 0 until half time. With m at 60 and u at 45, part is 15 / 30
    // and the form is halfway down. Since u is at most m here, the divisor m - k is above zero.
    if (k < u) {
      const f64 part = ppc::fdivs(int_to_float<F>(cpu, 5, u32(m - u), true), int_to_float<F>(cpu, 6, u32(m - k), true));
      w = ppc::fmuls(ppc::fmuls(kDepth, scale), ppc::fsubs(1.0, part));
    }
    set_translate_y<8, 13>(cpu, o, w);
  }
  call_args<F, at::grArdvale_801D435C, 1>(cpu, gobj);
  call_args<F, at::Camera_RequestQuake, 1>(cpu, 1, 0);
}

void settle(Cpu& cpu, u32 gp) {
  // current already names the new form, so this request goes to it, whereas the removal in
  // hold_before_change went to the old one.
  set_byte_bits(cpu, user_data(cpu, rt::read32(cpu, gp + manager::current)) + form::requests, form::kAdd);
  call_from<F, at::mpLib_80058560>(cpu);
  if (s16_at(cpu, gp + manager::form) == i32(kNormalForm)) {
    set_timer(
        cpu, gp,
        i32(random_between<F, 1>(cpu, param_word(cpu, param::normal_wait_a), param_word(cpu, param::normal_wait_b))));
    // The buffer's first words stand for the released record here, as the game has it.
    call_args<F, at::grAnime_801C65B0, 1>(cpu, rt::read32(cpu, gp + manager::buffer));
    call_args<F, at::mpLib_800575B0, 0>(cpu, kNormalLineA);
    call_args<F, at::mpLib_800575B0, 1>(cpu, kNormalLineB);
  } else {
    set_timer(cpu, gp,
              i32(random_between<F, 2>(cpu, param_word(cpu, param::form_wait_a), param_word(cpu, param::form_wait_b))));
  }
  set_state(cpu, gp, waiting);
}

}  // namespace

void grArdvale_801D42B8(Cpu& cpu) {
  constexpr u32 G = at::grArdvale_801D42B8;
  rt::Frame frame = own_frame(cpu, G);
  const u32 g = call_args<G, at::Ground_GetMapGObj>(cpu, 2);
  if (g == 0) assert_with_code_text<G, 0>(cpu, kFinishNoObjectLine);
  const u32 r = call_args<G, at::grArdvale_801D4354>(cpu, g);
  if (r == 0) assert_with_code_text<G, 1>(cpu, kFinishNoRecordLine);
  // While the disc callback has not cleared the flag, the result in r3 is 0 and the loading state
  // simply asks again on the next call.
  if (byte_mask(cpu, r + manager::flags, manager::kLoading)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The buffer is turned into a file record on every successful call. The caller leaves the
  // loading state on the first 1, so that happens once per load.
  rt::write32(cpu, r + manager::file,
              call_args<G, at::grDatFiles_801C6478>(cpu, rt::read32(cpu, r + manager::buffer),
                                                    rt::read32(cpu, r + manager::file_size)));
  cpu.regs.gpr[3] = 1;
}

void grArdvale_801D4354(Cpu& cpu) { cpu.regs.gpr[3] = user_data(cpu, cpu.regs.gpr[3]); }

void grArdvale_801D435C(Cpu& cpu) {
  constexpr u32 G = at::grArdvale_801D435C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gp = user_data(cpu, gobj);
  auto entry = [](u32 i) { return at::lbl_803E1630 + kDebrisEntry * i; };
  auto length = [&](u32 i) { return f32_at(cpu, entry(i) + kDebrisLength); };
  // The path's total length is summed on first use and kept. The manager's on-init stores 0.0 here
  // to mark it as not yet computed.
  if (fcmp_equal(cpu.regs, f32_at(cpu, gp + manager::debris_length), 0.0))
    for (u32 i = 0; i < kDebrisSegments; ++i)
      store_f32(cpu, gp + manager::debris_length, ppc::fadds(f32_at(cpu, gp + manager::debris_length), length(i)));
  // same guest site: the local is read from the code of the call that hands it over
  const u32 v = frame_slot_of_call<G, at::lbVector_Diff>(cpu, 5);
  for (u32 n = 0; n < 5; ++n) {
    call_from<G, at::TUL_Randf>(cpu);
    f64 b = ppc::fmuls(f32_at(cpu, gp + manager::debris_length), cpu.regs.fpr[1].ps0);
    u32 i = 0;
    // The random distance is walked along the path. If the first lengths were 4 and 6, a distance
    // of 7 would leave 3 on segment 1, which is half of it. The index stops at the last segment,
    // so rounding cannot carry it past the table.
    while (fcmp_greater(cpu.regs, b, length(i)) && i < kLastSegment) {
      b = ppc::fsubs(b, length(i));
      ++i;
    }
    // Segment i runs from point i to point i + 1, so the nine segments need ten points in the
    // table. The difference is shortened to the remaining share and added to the start point.
    call_args<G, at::lbVector_Diff>(cpu, entry(i + 1), entry(i), v);
    const f64 f = ppc::fdivs(b, length(i));
    for (u32 c = 0; c < 3; ++c) store_f32(cpu, v + 4 * c, ppc::fmuls(f32_at(cpu, v + 4 * c), f));
    call_args<G, at::lbVector_Add>(cpu, v, entry(i));
    call_from<G, at::Ground_801C0498>(cpu);
    const f64 s = cpu.regs.fpr[1].ps0;
    for (u32 c = 0; c < 3; ++c) store_f32(cpu, v + 4 * c, ppc::fmuls(f32_at(cpu, v + 4 * c), s));
    call_args<G, at::grLib_801C96F8>(cpu, kDebrisEffect, kEffectBank, v);
  }
}

void grArdvale_801D4548(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  // The frame has to be open before any state runs, since wait keeps its list of forms in it.
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gp = user_data(cpu, gobj);
  call_from<F, at::Ground_801C0498>(cpu);
  const f64 scale = cpu.regs.fpr[1].ps0;
  // Returning here freezes the machine: neither the state nor the timer moves.
  if (call_from<F, at::gm_8018841C>(cpu) != 0) return;
  // On this stage number no form ever changes. Instead the word at 0x08 of the screen's camera
  // box, which fn_801D11E4 set to 1, is written back to 0 on each call.
  if (call_from<F, at::Stage_80225194>(cpu) == kNoChangeStage) {
    const u32 g = call_args<F, at::Ground_GetMapGObj, 0>(cpu, 1);
    const u32 r = g == 0 ? 0 : user_data(cpu, g);
    if (r != 0 && rt::read32(cpu, r + screen::camera_box) != 0)
      rt::write32(cpu, rt::read32(cpu, r + screen::camera_box) + 0x08, 0);
    return;
  }
  // One state runs per call, so a state set by a handler takes effect on the next one.
  switch (s16_at(cpu, gp + manager::state)) {
    case waiting: wait(cpu, gp); break;
    case loading:
      if (call_from<F, at::grArdvale_801D42B8>(cpu) != 0) set_state(cpu, gp, announcing);
      break;
    case announcing: announce(cpu, gp); break;
    case delay: hold_before_change(cpu, gp); break;
    case sinking: sink(cpu, gobj, gp, scale); break;
    case raising: raise(cpu, gobj, gp, scale); break;
    case settling: settle(cpu, gp); break;
    default: break;
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grardvale
