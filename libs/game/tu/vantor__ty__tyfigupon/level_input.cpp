// The input of the level put into the next draw: raised, lowered, set to the
// most affordable or back to 1 with the displays, the indicator's pose and
// the chance brought up to date; the draw confirmed or the scene left. And
// the one-frame proc that starts the scene's music.
#include "game/records/toy.h"
#include "game/records/trophy_pedestal.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/level_chance_display.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

constexpr u32 kSceneMusic = 53;
constexpr u32 kLeaveSound = 0, kEditSound = 2, kRefusedSound = 3;

constexpr u32 kBack = 0x0200, kMaximum = 0x0010, kConfirm = 0x1160, kAnyEdit = 0x1D7C;
constexpr u32 kHeldLower = 0x0400, kHeldRaise = 0x0800, kPressedLower = 0x0004, kPressedRaise = 0x0008;

constexpr u32 kUnit = 10;  // of the saved counter per level
constexpr u32 kAllAffordable = 209;
constexpr u32 kConfirmFrames = 30;
constexpr u8 kRefusedWait = 30;
constexpr u8 kEditWait = 3;
constexpr u8 kJumpWait = 1;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
constexpr u32 kDeadZone = 0x3E4CCCCD;    // 0.2
constexpr u32 kStickScale = 0x3F4CCCCD;  // 0.8
constexpr u32 kLowerAt = 0xBDCCCCCD;     // -0.1
constexpr u32 kRaiseAt = 0x3DCCCCCD;     // 0.1
constexpr u32 kOne = 0x3F800000, kMinusOne = 0xBF800000;

// The edits in the order of their code; each has its own call sites.
enum Edit : u32 { kReset, kToMaximum, kLower, kRaise, kIdle };
constexpr f64 kEditFrame[] = {2.0, 1.0, 2.0, 1.0, 0.0};

// The sites of the interface sound: the two leaves first, then the reset,
// the refusal and the other edits.
constexpr u32 edit_sound_site(Edit e) { return e == kReset ? 2 : 2 + u32(e) + 1; }

// The level and chance displays brought up to date after an edit, with its
// sound and its wait.
template <Edit E>
void show_edit(Cpu& cpu, u32 d0, u32 o, u8 wait) {
  show_level<kBody, 2 * E, E, E, E>(cpu, kEditFrame[E]);
  show_chance<kBody, E, 2 * E + 1>(cpu, d0);
  call_from<kBody, at::lbAudioAx_80024030, edit_sound_site(E)>(cpu, {kEditSound});
  rt::write8(cpu, o + tp::objs::input_wait, wait);
}

void set_level(Cpu& cpu, u32 d0, i32 level) { rt::write8(cpu, d0 + tp::data::bonus_level, u8(level)); }

template <u32 K>
void install(Cpu& cpu, u32 gobj, u32 proc) {
  stamp_run_phase(cpu, call_from<kBody, at::TUL_GObj_SetupProc, K>(cpu, {gobj, proc, 0}));
}

// The stick: 0.0 inside the dead zone, else the rest of the deflection
// stretched back to the full range.
f64 stick_move(rt::Regs& r, f64 x) {
  if (fcmp_greater(r, single(kDeadZone), ppc::fabs(x))) return 0.0;
  const f64 s = fcmp_greater(r, x, 0.0) ? single(kOne) : single(kMinusOne);
  return ppc::fdivs(ppc::fnmsubs(single(kDeadZone), s, x), single(kStickScale));
}

void level_input(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  const u32 d0 = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  const u32 o = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
  if (rt::read8(cpu, d0 + tp::data::state) != 0) return;
  call_from<kBody, at::Toy_80305DB0>(cpu);
  const f64 m = stick_move(r, r.fpr[1].ps0);

  if (call_from<kBody, at::mn_8022F218>(cpu) != 0) {
    call_from<kBody, at::lbAudioAx_80024030, 0>(cpu, {kLeaveSound});
    call_from<kBody, at::mn_8022F268>(cpu);
    rt::write8(cpu, toy::Toy_804A284C + toy::state::exit_request, 1);
    return;
  }
  if (call_from<kBody, at::Toy_80305B88, 0>(cpu) & kBack) {
    if (call_from<kBody, at::gm_801623D8, 0>(cpu) < kUnit || bonus_level_of(cpu, d0) < 2) {
      call_from<kBody, at::lbAudioAx_80024030, 1>(cpu, {kLeaveSound});
      rt::write8(cpu, toy::Toy_804A284C + toy::state::exit_request, 1);
    } else {
      set_level(cpu, d0, 1);
      show_edit<kReset>(cpu, d0, o, kJumpWait);
    }
    return;
  }
  const u8 wait = rt::read8(cpu, o + tp::objs::input_wait);
  if (wait != 0) {
    rt::write8(cpu, o + tp::objs::input_wait, u8(wait - 1));
    return;
  }
  if (call_from<kBody, at::gm_801623D8, 1>(cpu) < kUnit || rt::read8(cpu, d0 + tp::data::bonus_level) == 0) {
    if (!fcmp_equal(r, m, 0.0) || (call_from<kBody, at::Toy_80305B88, 1>(cpu) & kAnyEdit)) {
      call_from<kBody, at::lbAudioAx_80024030, 3>(cpu, {kRefusedSound});
      rt::write8(cpu, o + tp::objs::input_wait, kRefusedWait);
    }
    return;
  }
  if (call_from<kBody, at::Toy_80305B88, 2>(cpu) & kMaximum) {
    const u32 c = call_from<kBody, at::gm_801623D8, 2>(cpu);
    set_level(cpu, d0, c > kAllAffordable ? level_display::kTopLevel : i32(c / kUnit));
    show_edit<kToMaximum>(cpu, d0, o, kJumpWait);
    return;
  }
  if ((call_from<kBody, at::Toy_80305B88, 3>(cpu) & kConfirm) && rt::read8(cpu, d0 + tp::data::bonus_level) != 0) {
    rt::write8(cpu, d0 + tp::data::committed_level, rt::read8(cpu, d0 + tp::data::bonus_level));
    rt::write16(cpu, d0 + tp::data::timer_b, kConfirmFrames);
    install<0>(cpu, rt::read32(cpu, d0 + tp::data::model_gobj), at::_tyFigupon_80315C44);
    call_from<kBody, at::TUL_GObj_80390CD4, 0>(cpu, {rt::read32(cpu, d0 + tp::data::model_gobj)});
    install<1>(cpu, rt::read32(cpu, d0 + tp::data::gobj_3), at::_tyFigupon_803152BC);
    call_from<kBody, at::TUL_GObj_80390CD4, 1>(cpu, {rt::read32(cpu, d0 + tp::data::gobj_3)});
    rt::write8(cpu, d0 + tp::data::state, 1);
    install<2>(cpu, gobj, at::_tyFigupon_803155C8);
    call_from<kBody, at::TUL_GObj_80390CD4, 2>(cpu, {gobj});
    return;
  }
  if (fcmp_less_or_equal(r, m, single(kLowerAt)) || (call_from<kBody, at::Toy_80305C44, 0>(cpu) & kHeldLower) ||
      (call_from<kBody, at::Toy_80305B88, 4>(cpu) & kPressedLower)) {
    if (bonus_level_of(cpu, d0) >= 2) {
      set_level(cpu, d0, bonus_level_of(cpu, d0) - 1);
      show_edit<kLower>(cpu, d0, o, kEditWait);
    }
    return;
  }
  if (fcmp_greater_or_equal(r, m, single(kRaiseAt)) || (call_from<kBody, at::Toy_80305C44, 1>(cpu) & kHeldRaise) ||
      (call_from<kBody, at::Toy_80305B88, 5>(cpu) & kPressedRaise)) {
    const u32 c = call_from<kBody, at::gm_801623D8, 3>(cpu);
    const i32 level = bonus_level_of(cpu, d0);
    if (level < level_display::kTopLevel && c / kUnit > u32(level)) {
      set_level(cpu, d0, level + 1);
      show_edit<kRaise>(cpu, d0, o, kEditWait);
    }
    return;
  }
  show_pose<kBody, kIdle, kIdle, kIdle>(cpu, kEditFrame[kIdle]);
}

}  // namespace

void _tyFigupon_80316BF8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::lbAudioAx_80023F28>(cpu, {kSceneMusic});
  call_from<kBody, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
}

void _tyFigupon_80316C24(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  level_input(cpu, gobj);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
