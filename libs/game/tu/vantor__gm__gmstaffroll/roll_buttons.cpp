// The staff roll's buttons: A fires the shot and, on a target, counts a hit
// with a particle burst, the hit colour and a meter boost; A or B on a target
// builds its six-line information panel.
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmstaffroll/roll_steps.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll {

namespace {

// Turns one button press per call into the roll's actions on the current target. buttons picks a
// single button, fires the shot for A, and for A or B on a target rebuilds the six panel texts; an
// A that counts as a shot goes on to the particle burst and the hit count. The target and its
// anchor must already be set in the Roll. The panel's column and text slots are globals that the
// advance step reads or clears later, and the many register writes keep the guest's register state
// for the callees.
constexpr u32 kPadButtons = at::TUL_PadCopyStatus + 8;
constexpr u32 kPadSize = 68;
constexpr u32 kShotSound = 500013, kPanelSound = 500010;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kLines = 6;
constexpr u32 kMessagesPerEntry = 15;
constexpr u32 kKindMessages = 3052;
constexpr u32 kTextRed = 0x30, kTextShown = 0x49, kTextScaleX = 0x24, kTextScaleY = 0x28;
constexpr u32 kGeneratorApp = 84;
constexpr u32 kAppPosition = 8, kAppScale = 36;
constexpr u32 kJObjScale = 44, kJObjWorldX = 80, kJObjWorldStride = 16;
constexpr u32 kBurstKind = 39;

// The frame's button: the first of A, B, START and Z pressed, each tested
// with a new look-up of the player's port.
template <u32 K>
bool pressed(Cpu& cpu, u32 bit) {
  const u32 port = call_from<self, at::gm_801BF010, K>(cpu);
  return (rt::read32(cpu, kPadButtons + kPadSize * port) & bit) != 0;
}

u32 decode_button(Cpu& cpu) {
  // The order is a priority: A and START pressed together count as A, and the later ports are not
  // looked up.
  if (pressed<2>(cpu, 0x100)) return kButtonA;
  if (pressed<3>(cpu, 0x200)) return kButtonB;
  if (pressed<4>(cpu, 0x1000)) return kButtonStart;
  if (pressed<5>(cpu, 0x10)) return kButtonZ;
  return 0;
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<self, at::lbAudioAx_800237A8, K>(cpu, {sound, kSoundVolume, kSoundPan});
}

// Whether the target's condition fails: a condition function that answers 0.
bool locked(Cpu& cpu, u32 desc) {
  // Here the pointer itself is the test, not the flag byte that the entry proc reads; an entry
  // without a function is never locked.
  const u32 function = rt::read32(cpu, desc + credit::condition);
  cpu.regs.gpr[12] = function;
  if (function == 0) return false;
  cpu.regs.gpr[3] = u32(i32(i16(rt::read16(cpu, desc + credit::argument))));
  // A PowerPC branch through a register ignores the two low address bits, so they are cleared
  // before the call.
  cpu.regs.gpr[12] = function & ~3u;
  rt::call_guest(cpu, cpu.regs.gpr[12], at::condition_return);
  return cpu.regs.gpr[3] == 0;
}

// The line argument is the address of a slot in the text table, not the text itself, so the slot
// must be filled first. The byte after blue stays as it was.
void colour_line(Cpu& cpu, u32 line, u8 red, u8 green, u8 blue) {
  rt::write8(cpu, rt::read32(cpu, line) + kTextRed, red);
  rt::write8(cpu, rt::read32(cpu, line) + kTextRed + 1, green);
  rt::write8(cpu, rt::read32(cpu, line) + kTextRed + 2, blue);
}

// The panel's constants, read once before its lines.
struct PanelValues {
  f64 x, step, bias, y, line_1_x, scale_x, scale_y;
};

// Line i of the panel, created at its place; r3 the new text.
void create_panel_line(Roll& r, const PanelValues& v, u32 i) {
  Cpu& cpu = r.cpu;
  // The column comes from the global that build_panel writes just before this call, so that order
  // matters.
  const u32 column = rt::read32(cpu, at::gm_804D6810);
  const f64 offset = f32_at(cpu, at::gm_803DBFD8_extra + 4 * column);
  cpu.regs.gpr[5] = at::gm_803DBFD8 + 4 * column;
  set_fpr(cpu.regs, 3, constant(cpu, at::zero));
  set_fpr(cpu.regs, 4, constant(cpu, at::zero));
  set_fpr(cpu.regs, 5, constant(cpu, at::text_depth));
  cpu.regs.gpr[3] = 0;
  cpu.regs.gpr[4] = 0;
  if (i == 0) {
    set_fpr(cpu.regs, 2, constant(cpu, at::name_line_y));
    set_fpr(cpu.regs, 1, ppc::fadds(v.x, offset));
    call_guest_at_bl_or_last<self, at::TUL_SisLib_803A5ACC, 0>(cpu);
  } else if (i == 1) {
    const f64 a = constant(cpu, r.target == 172 ? at::line_1_shift_172 : at::zero);
    const f64 b = constant(cpu, r.target == 175 ? at::line_1_shift_175 : at::zero);
    set_fpr(cpu.regs, 2, constant(cpu, at::name_line_y));
    // Each addition rounds to single precision, so regrouping the terms could change the last bit
    // of the result.
    set_fpr(cpu.regs, 1, ppc::fadds(b, ppc::fadds(ppc::fadds(v.line_1_x, offset), a)));
    call_guest_at_bl_or_last<self, at::TUL_SisLib_803A5ACC, 1>(cpu);
  } else {
    const f64 row = signed_single(r, i, v.bias);
    set_fpr(cpu.regs, 1, ppc::fadds(v.x, offset));
    set_fpr(cpu.regs, 2, ppc::fmadds(v.step, row, v.y));
    call_guest_at_bl_or_last<self, at::TUL_SisLib_803A5ACC, 2>(cpu);
  }
}

template <u32 K>
void set_message(Cpu& cpu, u32 line, u32 message) {
  call_from<self, at::TUL_SisLib_803A6368, K>(cpu, {rt::read32(cpu, line), message});
}

template <u32 KLanguage, u32 KJapanese, u32 KOther>
void message_by_language(Cpu& cpu, u32 line, u32 japanese, u32 other) {
  if (call_from<self, at::lbLang_IsSavedLanguageJP, KLanguage>(cpu) != 0)
    set_message<KJapanese>(cpu, line, japanese);
  else
    set_message<KOther>(cpu, line, other);
}

void fill_panel_line(Roll& r, u32 desc, bool is_locked, u32 i) {
  Cpu& cpu = r.cpu;
  const u32 line = at::gm_80480D58 + 4 * i;
  const u32 base = kMessagesPerEntry * r.target;
  // A locked entry with a condition keeps its name lines empty.
  const bool hide_name = is_locked && rt::read8(cpu, desc + credit::has_condition) != 0;
  if (i == 0) {
    if (hide_name) return;
    colour_line(cpu, line, 195, 195, 195);
    message_by_language<0, 0, 1>(cpu, line, base + 5, base + 6);
  } else if (i == 1) {
    if (hide_name) return;
    colour_line(cpu, line, 232, 55, 224);
    message_by_language<1, 2, 3>(cpu, line, base + 7, base + 8);
  } else {
    colour_line(cpu, line, 255, 180, 0);
    if (r.target == 75 && i == 2) {
      // The two answers form a two-bit number. With kind 22 unlocked (1) and kind 7 not (0), the
      // message is 2 + 0 + 3052 = 3054.
      cpu.regs.gpr[27] = 2 * call_from<self, at::gm_IsCKindUnlocked, 0>(cpu, {22});
      const u32 kinds = cpu.regs.gpr[27] + call_from<self, at::gm_IsCKindUnlocked, 1>(cpu, {7});
      set_message<4>(cpu, line, kinds + kKindMessages);
    } else if (i == 2 && is_locked) {
      const u32 locked_line = rt::read32(cpu, desc + credit::locked_line);
      message_by_language<2, 5, 6>(cpu, line, locked_line + 2, locked_line + 3);
    } else {
      message_by_language<3, 7, 8>(cpu, line, base + 7 + i, base + 11 + i);
    }
  }
}

void build_panel(Roll& r) {
  Cpu& cpu = r.cpu;
  const u32 desc = at::gm_803DBFD8 + credit::kSize * r.target;
  cpu.regs.gpr[17] = credit::kSize * r.target;
  // The condition is asked once, so all six lines agree on the answer.
  const bool is_locked = locked(cpu, desc);
  cpu.regs.gpr[24] = is_locked ? 1 : 0;
  const PanelValues v{constant(cpu, at::panel_x),       constant(cpu, at::info_line_step),
                      double_constant(cpu, at::signed_bias), constant(cpu, at::info_line_y),
                      constant(cpu, at::line_1_x),      constant(cpu, at::panel_scale_x),
                      constant(cpu, at::panel_scale_y)};
  set_fpr(cpu.regs, 26, v.x);
  set_fpr(cpu.regs, 27, v.step);
  cpu.regs.fpr[28].ps0 = v.bias;
  set_fpr(cpu.regs, 31, v.y);
  set_fpr(cpu.regs, 25, v.line_1_x);
  set_fpr(cpu.regs, 30, v.scale_x);
  set_fpr(cpu.regs, 29, v.scale_y);
  const u32 base = kMessagesPerEntry * r.target;
  // These registers repeat message numbers that fill_panel_line works out for itself, so a change
  // to a formula there has to be made here as well.
  cpu.regs.gpr[21] = desc;
  cpu.regs.gpr[19] = base + 6;
  cpu.regs.gpr[20] = base + 5;
  cpu.regs.gpr[18] = base + 7;
  cpu.regs.gpr[17] = base + 8;
  cpu.regs.gpr[26] = 0x43300000;
  for (u32 i = 0; i < kLines; ++i) {
    const u32 line = at::gm_80480D58 + 4 * i;
    cpu.regs.gpr[29] = i;
    cpu.regs.gpr[23] = line;
    cpu.regs.gpr[16] = base + 7 + i;
    cpu.regs.gpr[22] = base + 11 + i;
    // The old text is released before its slot is overwritten, since the slot holds the address
    // needed to free it.
    if (const u32 old = rt::read32(cpu, line); old != 0) call_from<self, at::TUL_SisLib_803A5CC4, 0>(cpu, {old});
    // Set before the line is created, which reads it for the x offset. The value outlives the
    // panel build, and the marker is placed by it.
    rt::write32(cpu, at::gm_804D6810, rt::read8(cpu, desc + credit::column));
    create_panel_line(r, v, i);
    // The new text is still in r3 and must be stored before another call replaces it; the steps
    // below reach it through the slot.
    rt::write32(cpu, line, cpu.regs.gpr[3]);
    rt::write8(cpu, rt::read32(cpu, line) + kTextShown, 1);
    store_f32(cpu, rt::read32(cpu, line) + kTextScaleX, v.scale_x);
    store_f32(cpu, rt::read32(cpu, line) + kTextScaleY, v.scale_y);
    fill_panel_line(r, desc, is_locked, i);
  }
}

// The burst at the target's anchor, in its world place and at a scale of
// its own.
void burst(Roll& r) {
  Cpu& cpu = r.cpu;
  const u32 generator = call_from<self, at::tul_8039F05C>(cpu, {0, 0, kBurstKind});
  // An appearance record the generator already has is reused, and one is added just when the word
  // is 0. The generator itself is not tested.
  u32 app = rt::read32(cpu, generator + kGeneratorApp);
  if (app == 0) app = call_from<self, at::psAddGeneratorAppSRT_begin>(cpu, {generator, 1});
  cpu.regs.gpr[4] = app;
  cpu.regs.gpr[5] = info::kSize * r.target;
  // The world position is the last column of the joint's 3x4 matrix: 0x44 + 12 = 80, then 96 and
  // 112 for y and z.
  for (u32 k = 0; k < 3; ++k)
    store_f32(cpu, app + kAppPosition + 4 * k, f32_at(cpu, r.anchor + kJObjWorldX + kJObjWorldStride * k));
  const f64 scale = constant(cpu, at::burst_scale);
  for (u32 k = 0; k < 3; ++k)
    store_f32(cpu, app + kAppScale + 4 * k, ppc::fmuls(scale, f32_at(cpu, r.anchor + kJObjScale + 4 * k)));
}

void count_hit(Roll& r) {
  Cpu& cpu = r.cpu;
  const u32 hits = info_of(cpu, r.target) + info::hits;
  rt::write32(cpu, hits, rt::read32(cpu, hits) + 1);
  // The count is signed, so painting starts with the first hit. The entry proc applies the same
  // colour to lines it creates later, and the result counts an entry once however often it was
  // hit.
  if (i32(rt::read32(cpu, info_of(cpu, r.target) + info::hits)) >= 1)
    paint_entry<5>(r, r.target, at::gm_804D42C8, slot::hit_joint);
  // The boost raises the meter's target value, not the shown one; the advance step lowers this
  // target and lets the needle climb towards it.
  store_f32(cpu, at::gm_804D6828,
            ppc::fmadds(constant(cpu, at::meter_boost_factor), f32_at(cpu, at::gm_804D6828),
                        constant(cpu, at::meter_boost)));
}

}  // namespace

void buttons(Roll& r) {
  Cpu& cpu = r.cpu;
  r.button = decode_button(cpu);
  cpu.regs.gpr[15] = r.button;
  cpu.regs.gpr[16] = kPadButtons;
  if (r.button == 0) return;
  const bool running = rt::read32(cpu, at::gm_804D6818) == 0;
  // The shot needs no target, so a miss still plays the animation and the sound.
  if (running && r.button == kButtonA && rt::read32(cpu, at::gm_804D6820) == 0) {
    const u32 joint = overlay_joint<3>(r, slot::joint, 5);
    set_fpr(cpu.regs, 1, constant(cpu, at::zero));
    call_from<self, at::TUL_JObjReqAnim>(cpu, {joint});
    play<0>(cpu, kShotSound);
  }
  if (r.target == kNone) return;
  // B opens the panel even during a pause, A just while the roll runs; START and Z go no further.
  if (r.button != kButtonB && (rt::read32(cpu, at::gm_804D6818) != 0 || r.button != kButtonA)) return;
  const u32 joint = overlay_joint<4>(r, slot::joint, 8);
  set_fpr(cpu.regs, 1, constant(cpu, at::zero));
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
  play<1>(cpu, kPanelSound);
  build_panel(r);
  // B ends with the panel. So does A while gm_804D6820 is nonzero, which also kept the shot above
  // from firing.
  if (r.button != kButtonA || rt::read32(cpu, at::gm_804D6820) != 0) return;
  burst(r);
  count_hit(r);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll
