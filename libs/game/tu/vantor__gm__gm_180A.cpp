// The home-run contest's support: the contest state, the best table kept in
// display units, the display archives and the three processes that follow the
// distance, show it and end the contest.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/home_run_contest.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_accessors.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_gm_gm_180A {
namespace {

namespace at {
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 Player_80031790 = 0x80031790;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 gmMainLib_8015D06C = 0x8015D06C;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 gm_8016AEFC = 0x8016AEFC;
constexpr u32 gm_8016B328 = 0x8016B328;
constexpr u32 gm_80180AE4 = 0x80180AE4;
constexpr u32 gm_80180AF4 = 0x80180AF4;
constexpr u32 gm_80180B18 = 0x80180B18;
constexpr u32 gm_80180BA0 = 0x80180BA0;
constexpr u32 fn_80180C14 = 0x80180C14;
constexpr u32 fn_80180C60 = 0x80180C60;
constexpr u32 fn_80181598 = 0x80181598;
constexpr u32 fn_80181708 = 0x80181708;
constexpr u32 gm_80181998 = 0x80181998;
constexpr u32 gm_80181A00 = 0x80181A00;
constexpr u32 gm_801A4624 = 0x801A4624;
constexpr u32 Ground_801C1DC0 = 0x801C1DC0;
constexpr u32 Ground_801C57F0 = 0x801C57F0;
constexpr u32 ifTime_HideTimers = 0x802F405C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
// Takes the return value of both archive loads, so after gm_80181998 it holds that of the
// counter's archive.
constexpr u32 lbl_804D65C8 = 0x804D65C8;
// Filled by the loading of the finish archive and then read by create_display. The word after it
// does the same for the counter.
constexpr u32 lbl_804D65CC = 0x804D65CC;
constexpr u32 lbl_804D65D0 = 0x804D65D0;
// Becomes 1 once the new-best sound and rumble have been started, which keeps show_result from
// starting them on each frame.
constexpr u32 lbl_804D65D4 = 0x804D65D4;
// Counts the frames fn_80181598 has waited since an ending without a result. The wait after a real
// result has its own counter, settle_wait.
constexpr u32 lbl_804D65D8 = 0x804D65D8;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace hrs = home_run_state;
namespace hrd = home_run_distance;

constexpr u32 kState = hrs::kAddress;
constexpr u32 kFlags = kState + hrs::flags;
constexpr u32 kDistance = hrd::kAddress;
constexpr u32 kBestTable = kState + hrs::best_table;
constexpr u32 kFighterKinds = 27;

// The display archives' file names and their common symbol name.
constexpr u32 kFinishArchiveName = 0x803D8CD8;
constexpr u32 kSymbolName = 0x803D8CE4;
constexpr u32 kCounterArchiveName = 0x803D8CFC;

constexpr u32 kGObjClass = 14;
constexpr u32 kEndProcLink = 17;
constexpr u32 kDisplayLink = 15;
constexpr u32 kProcPriority = 21;
constexpr u32 kRenderLink = 11;
constexpr u32 kJointHidden = 0x10;

constexpr u32 kPadStatusSize = 68;
constexpr u32 kPadButtons = 0x08;
constexpr u32 kConfirmButton = 0x100;

// The stage's float in tenths (the single 0.1) and the second unit's divisor.
constexpr u32 kTenthBits = 0x3DCCCCCD;
// The double is about 0.3048, so dividing by it makes a value about 3.28 times larger: 100 becomes
// 328 after truncation.
constexpr u64 kSecondUnitBits = 0x3FD381A5870DA5DBull;
// The counter has five digit positions, so larger values are shown as 99999.
constexpr i32 kLargestShown = 99999;
// Digits use frames 0 to 9 of a position's animation, and frame 10 is the blank.
constexpr f64 kBlankDigit = 10.0;
constexpr u32 kTickStep = 10;

// The contest's flags share one byte, and the mask selects a field. The no_result field holds more
// than one bit: 0 for none, 1 once the contest ended without a result, 2 after fn_80181598 has
// played the sounds for it.
u32 field(Cpu& cpu, u8 mask) { return read_byte_bits(cpu, kFlags, mask); }
void set_field(Cpu& cpu, u8 mask, u32 value) { write_byte_bits(cpu, kFlags, mask, value); }

bool confirm_held(Cpu& cpu) {
  const u32 port = rt::read8(cpu, kState + hrs::port);
  // The pad records stand 68 bytes apart. For port 2 the word read lies at 2 * 68 + 8 = 144 from
  // the start of the array.
  return (rt::read32(cpu, at::TUL_PadCopyStatus + kPadStatusSize * port + kPadButtons) & kConfirmButton) != 0;
}

// K1 .. K6 of the counter's tree: the first child of the first child of the
// root, then n next siblings.
u32 counter_joint(Cpu& cpu, u32 root, u32 n) {
  // With n = 0 this is the root's first grandchild; n = 1 is the best marker and n = 2 to 6 are
  // the digits from lowest to highest.
  u32 joint = jobj_child_or_null(cpu, jobj_child_or_null(cpu, root));
  for (u32 i = 0; i < n; ++i) joint = next_or_null(cpu, joint);
  return joint;
}

// The value is kept in display units, a tenth of the stage's scale. Multiplying by 10 returns to
// the scale the saved records use.
void gm_80180AE4(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kDistance + hrd::value) * 10; }

void gm_80180AF4(Cpu& cpu) {
  constexpr u32 self = at::gm_80180AF4;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The value this call leaves in r3 is also this function's own result, so a call added after it
  // would change what the caller gets.
  call_from<self, at::Player_GetEntity>(cpu, {1});
}

void gm_80180B18(Cpu& cpu) {
  constexpr u32 self = at::gm_80180B18;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < kFighterKinds; ++i) {
    const u32 k = u8(call_from<self, at::gm_CKindToSelKind, 0>(cpu, {i}));
    const u32 saved = rt::read32(cpu, call_from<self, at::gmMainLib_8015D06C>(cpu, {k}));
    const u32 k2 = u8(call_from<self, at::gm_CKindToSelKind, 1>(cpu, {i}));
    // The working table holds display units, so the saved number loses its last digit: 1237
    // becomes 123, which gm_80180BA0 writes back as 1230. Both loops go through the same kind
    // mapping, so an entry returns to the place it came from.
    rt::write32(cpu, kBestTable + 4 * k2, saved / 10);
  }
}

void gm_80180BA0(Cpu& cpu) {
  constexpr u32 self = at::gm_80180BA0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < kFighterKinds; ++i) {
    const u32 best = rt::read32(cpu, kBestTable + 4 * u8(call_from<self, at::gm_CKindToSelKind, 0>(cpu, {i})));
    const u32 k = u8(call_from<self, at::gm_CKindToSelKind, 1>(cpu, {i}));
    // The mapped kind gives the address of the saved record, and the best value goes back there in
    // the saved scale.
    rt::write32(cpu, call_from<self, at::gmMainLib_8015D06C>(cpu, {k}), best * 10);
  }
}

// The finish display shows and plays once the contest is over.
void fn_80180C14(Cpu& cpu) {
  constexpr u32 self = at::fn_80180C14;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 root = rt::read32(cpu, cpu.regs.gpr[3] + tul_gobj::object);
  // Until the contest ends, the tree stays hidden as fn_80181708 left it, and its animation does
  // not advance.
  if (field(cpu, hrs::ended) == 0) return;
  call_from<self, at::TUL_JObjClearFlagsAll>(cpu, {root, kJointHidden});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {root});
}

// Counts the frames in a row without change of the value.
u32 count_still_frames(Cpu& cpu, i32 value) {
  const u32 addr = kDistance + hrd::still_frames;
  // previous_value still holds the last frame's value here, because fn_80180C60 updates it after
  // this call. One differing frame sets the count back to 0.
  const u32 still = value == i32(rt::read32(cpu, kDistance + hrd::previous_value)) ? rt::read32(cpu, addr) + 1 : 0;
  rt::write32(cpu, addr, still);
  return still;
}

template <u32 K>
void request_frame(Cpu& cpu, u32 joint, f64 frame) {
  // The frame travels in f1, so it must be set directly before the call. K must differ at each
  // use, since all these calls count as coming from fn_80180C60.
  set_fpr(cpu.regs, 1, frame);
  call_from<at::fn_80180C60, at::TUL_JObjReqAnimAll, K>(cpu, {joint});
}

f64 digit_frame(i32 n) { return ppc::frsp(f64(n)); }

// The five digit positions, leading positions blank.
void show_digits(Cpu& cpu, u32 root, i32 m) {
  // Each digit is a quotient less ten times the next quotient. For 1234: 1234 - 1230 = 4, 123 -
  // 120 = 3, 12 - 10 = 2, 1 - 0 = 1, and the top position is blank. The two lowest positions show
  // a digit even for 0.
  request_frame<1>(cpu, counter_joint(cpu, root, 2), digit_frame(m - (m / 10) * 10));
  request_frame<2>(cpu, counter_joint(cpu, root, 3), digit_frame(m / 10 - (m / 100) * 10));
  if (m / 100 == 0) {
    request_frame<3>(cpu, counter_joint(cpu, root, 4), kBlankDigit);
    request_frame<4>(cpu, counter_joint(cpu, root, 5), kBlankDigit);
    request_frame<5>(cpu, counter_joint(cpu, root, 6), kBlankDigit);
    return;
  }
  request_frame<6>(cpu, counter_joint(cpu, root, 4), digit_frame(m / 100 - (m / 1000) * 10));
  // The test is on the whole quotient and not on the digit, so a zero inside a number stays
  // visible: for 10034 it is 10, and the thousands show 0.
  if (m / 1000 == 0) {
    request_frame<7>(cpu, counter_joint(cpu, root, 5), kBlankDigit);
    request_frame<8>(cpu, counter_joint(cpu, root, 6), kBlankDigit);
    return;
  }
  request_frame<9>(cpu, counter_joint(cpu, root, 5), digit_frame(m / 1000 - (m / 10000) * 10));
  if (m / 10000 == 0)
    request_frame<10>(cpu, counter_joint(cpu, root, 6), kBlankDigit);
  else
    request_frame<11>(cpu, counter_joint(cpu, root, 6), digit_frame(m / 10000 - (m / 100000) * 10));
}

// Ends the contest on the match controller's signal or the stage's stop
// flag, and settles the value once it has stopped changing.
void follow_contest_end(Cpu& cpu, i32 d) {
  // This helper is not a port of its own, so its calls are made in the name of fn_80180C60 and
  // share that function's call numbering.
  constexpr u32 self = at::fn_80180C60;
  if (field(cpu, hrs::ended) != 0 && field(cpu, hrs::stage_stopped) != 0) {
    call_from<self, at::ifTime_HideTimers, 0>(cpu);
    // With the stage stopped, 61 still frames settle the contest. A value of 0 then counts as no
    // result.
    if (count_still_frames(cpu, d) > 60) {
      set_field(cpu, hrs::settled, 1);
      // The field is raised only from 0. Writing 1 over a 2 would make fn_80181598 play its sounds
      // again.
      if (d == 0 && field(cpu, hrs::no_result) == 0) set_field(cpu, hrs::no_result, 1);
    }
    return;
  }
  if (field(cpu, hrs::ended) != 0) {
    call_from<self, at::ifTime_HideTimers, 1>(cpu);
    // The contest has ended but the stage has not reported a stop. After 121 still frames it
    // settles without a result, whatever the value is.
    if (count_still_frames(cpu, d) > 120) {
      set_field(cpu, hrs::settled, 1);
      if (field(cpu, hrs::no_result) == 0) set_field(cpu, hrs::no_result, 1);
    }
  } else if (call_from<self, at::gm_8016AEEC>(cpu) == 0 && u16(call_from<self, at::gm_8016AEFC>(cpu)) == 59) {
    // Ends the contest on the controller's signal alone. The stage's stop flag is still tested
    // below in the same pass.
    set_field(cpu, hrs::ended, 1);
    call_from<self, at::ifTime_HideTimers, 2>(cpu);
    call_from<self, at::Player_80031790, 0>(cpu, {0});
  }
  if (call_from<self, at::Ground_801C1DC0>(cpu) == 0) return;
  // The stage can stop before the controller's signal comes. The contest then ends here, so a set
  // stage_stopped goes along with a set ended.
  if (field(cpu, hrs::ended) == 0) {
    set_field(cpu, hrs::ended, 1);
    call_from<self, at::ifTime_HideTimers, 3>(cpu);
    call_from<self, at::Player_80031790, 1>(cpu, {0});
  }
  if (field(cpu, hrs::stage_stopped) == 0) {
    set_field(cpu, hrs::stage_stopped, 1);
    call_from<self, at::Player_80031790, 2>(cpu, {0});
  }
  // Still frames counted before the stage stopped don't count towards the 61 that the first branch
  // waits for.
  rt::write32(cpu, kDistance + hrd::still_frames, 0);
}

// The counter hidden without a result; with one, the best marker (with a
// sound and a rumble the first time) while the value beats the best.
void show_result(Cpu& cpu, u32 root, i32 d) {
  constexpr u32 self = at::fn_80180C60;
  if (field(cpu, hrs::settled) == 0) {
    request_frame<0>(cpu, root, 0.0);
    return;
  }
  // settled and no_result can both have been set by follow_contest_end in this same pass, so the
  // counter disappears without a frame's delay.
  if (field(cpu, hrs::no_result) != 0) {
    call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {root, kJointHidden});
    return;
  }
  const u32 k = u8(call_from<self, at::gm_CKindToSelKind>(cpu, {rt::read8(cpu, kState + hrs::fighter_kind_byte)}));
  // Equalling the best is not enough. The table is updated only as the match ends, so the test
  // keeps its answer on the frames in between.
  if (d <= i32(rt::read32(cpu, kBestTable + 4 * k))) return;
  if (rt::read32(cpu, at::lbl_804D65D4) == 0) {
    call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {40000, 127, 64});
    call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {324, 127, 64});
    const u32 tag = u8(call_from<self, at::Player_GetNametagSlotID>(cpu, {0}));
    // The port byte is sign-extended for this call, so 0xFF would be passed as -1; confirm_held
    // reads the same byte unsigned.
    const u32 port = u32(i32(i8(rt::read8(cpu, kState + hrs::port))));
    call_from<self, at::gm_80167858>(cpu, {port, tag, 13, 90});
    rt::write32(cpu, at::lbl_804D65D4, 1);
  }
  call_from<self, at::TUL_JObjClearFlagsAll>(cpu, {counter_joint(cpu, root, 1), kJointHidden});
}

void fn_80180C60(Cpu& cpu) {
  constexpr u32 self = at::fn_80180C60;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The call leaves the distance in f1, so it must be read before another call can overwrite that
  // register.
  call_from<self, at::Ground_801C57F0>(cpu, {0});
  // The product is cut toward zero: 1239.0 gives 123. Negative distances become 0 below.
  i32 d = ppc::truncate_to_i32(ppc::fmuls(ppc::single_to_double(kTenthBits), cpu.regs.fpr[1].ps0));
  if (d < 0) d = 0;
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  // Stored before the change of unit, so the best table, the still-frame count and the tick sound
  // all work in the first unit in every language.
  rt::write32(cpu, kDistance + hrd::value, u32(d));
  // This runs before show_result, which depends on the settled and no_result fields it sets.
  follow_contest_end(cpu, d);
  show_result(cpu, root, d);
  if (call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0)
    d = ppc::truncate_to_i32(ppc::fdiv(ppc::frsp(f64(d)), ppc::double_of(kSecondUnitBits)));
  // Only the number on the screen is converted and capped. The stored value keeps its full size.
  show_digits(cpu, root, d < kLargestShown ? d : kLargestShown);
  call_from<self, at::TUL_JObjAnimAll>(cpu, {root});
  const i32 value = i32(rt::read32(cpu, kDistance + hrd::value));
  // Must come after follow_contest_end. Updated earlier, it would equal the value each time and
  // the distance would seem to stand still.
  rt::write32(cpu, kDistance + hrd::previous_value, u32(value));
  // A sound plays when the value is more than 10 above the last one that made a sound. From 0, a
  // value of 10 is silent and 11 plays; the next needs at least 22. A jump from 0 to 75 plays one
  // sound.
  if (value > i32(rt::read32(cpu, kDistance + hrd::tick_value) + kTickStep)) {
    rt::write32(cpu, kDistance + hrd::tick_value, u32(value));
    call_from<self, at::lbAudioAx_80023870>(cpu, {187, 127, 64, 138});
  }
}

// Waits after a no-result ending for the player (or the time-out), else after
// a settled result, keeps a better value and ends the match.
void fn_80181598(Cpu& cpu) {
  constexpr u32 self = at::fn_80181598;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // While this call returns nonzero, neither wait counter advances and the match can't end from
  // here.
  if (call_from<self, at::gm_801A4624>(cpu) != 0) return;
  const u32 n = field(cpu, hrs::no_result);
  if (n == 1) {
    call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {192, 127, 64});
    call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {328, 127, 64});
    // Moving from 1 to 2 makes the two sounds play once. The local n is still 1, so the wait below
    // begins on this same frame.
    set_field(cpu, hrs::no_result, 2);
  }
  if (n != 0) {
    const i32 w = i32(rt::read32(cpu, at::lbl_804D65D8) + 1);
    rt::write32(cpu, at::lbl_804D65D8, u32(w));
    // The match ends by itself on the 240th frame of the wait, about four seconds. The confirm
    // button works from the 61st, so a press held over from play can't skip the first second.
    if (w > 239) {
      call_from<self, at::gm_8016B328, 0>(cpu);
      return;
    }
    if (w >= 61 && confirm_held(cpu)) {
      call_from<self, at::gm_8016B328, 1>(cpu);
      return;
    }
  }
  if (field(cpu, hrs::settled) == 0) return;
  // Read again because the field may have gone from 1 to 2 above. With 2 the function stops here,
  // as the no-result wait above ends the match in that case.
  const u32 again = field(cpu, hrs::no_result);
  if (again != 0 && again != 3) return;
  const u32 y = rt::read32(cpu, kState + hrs::settle_wait) + 1;
  rt::write32(cpu, kState + hrs::settle_wait, y);
  if (y < 61) return;
  // The same limits as in the no-result wait: frames 61 to 239 need the button, and frame 240 goes
  // on without it.
  if (y <= 239 && !confirm_held(cpu)) return;
  const u32 k = u8(call_from<self, at::gm_CKindToSelKind, 0>(cpu, {rt::read8(cpu, kState + hrs::fighter_kind_byte)}));
  const i32 v = i32(rt::read32(cpu, kDistance + hrd::value));
  if (i32(rt::read32(cpu, kBestTable + 4 * k)) < v) {
    const u32 kind = u8(rt::read32(cpu, kState + hrs::fighter_kind));
    const u32 entry = u8(call_from<self, at::gm_CKindToSelKind, 1>(cpu, {kind}));
    // The new best goes to the working table before the match is ended. gm_80180BA0 is what
    // carries it to the saved records.
    rt::write32(cpu, kBestTable + 4 * entry, u32(v));
  }
  call_from<self, at::gm_8016B328, 2>(cpu);
}

// One display object: its joint tree from the first model description of
// the archive whose symbol data `symbols` names, drawn and run by `proc`.
template <u32 K>
u32 create_display(Cpu& cpu, u32 symbols, u32 proc) {
  constexpr u32 self = at::fn_80181708;
  // Numbered K + 1 because fn_80181708 has already used number 0 for the end process, which it
  // creates without this helper. The same holds for the process setup below.
  const u32 gobj = call_from<self, at::GObj_Create, K + 1>(cpu, {kGObjClass, kDisplayLink, 0});
  // Two reads: symbols holds the address of the loaded data, and the first word there is the
  // address of the first model description, whose own first word is the joint tree.
  const u32 desc = rt::read32(cpu, rt::read32(cpu, symbols));
  const u32 root = call_from<self, at::TUL_JObjLoadJoint, K>(cpu, {rt::read32(cpu, desc)});
  call_from<self, at::TUL_GObjObject_80390A70, K>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink, K>(cpu, {gobj, at::TUL_GObj_JObjCallback, kRenderLink, 0});
  call_from<self, at::TUL_GObj_SetupProc, K + 1>(cpu, {gobj, proc, kProcPriority});
  call_from<self, at::gm_8016895C, K>(cpu, {root, rt::read32(cpu, rt::read32(cpu, symbols)), 0});
  return root;
}

void fn_80181708(Cpu& cpu) {
  constexpr u32 self = at::fn_80181708;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The distance values, flags and counters are cleared before the processes are created, so
  // nothing from an earlier contest can settle or end this one.
  rt::write32(cpu, kDistance + hrd::value, 0);
  rt::write32(cpu, kDistance + hrd::previous_value, 0);
  rt::write32(cpu, kDistance + hrd::tick_value, 0);
  rt::write32(cpu, kDistance + hrd::still_frames, 0);
  set_field(cpu, hrs::ended, 0);
  set_field(cpu, hrs::stage_stopped, 0);
  set_field(cpu, hrs::settled, 0);
  set_field(cpu, hrs::no_result, 0);
  rt::write32(cpu, kState + hrs::settle_wait, 0);
  // Kept for the whole contest: confirm_held reads this port's buttons, and the new-best rumble
  // goes to it.
  rt::write8(cpu, kState + hrs::port, u8(call_from<self, at::Player_GetPadPort>(cpu, {0})));
  rt::write32(cpu, at::lbl_804D65D4, 0);
  rt::write32(cpu, at::lbl_804D65D8, 0);

  // This object gets a process but no joint tree and no render link, so it draws nothing.
  const u32 end_proc = call_from<self, at::GObj_Create, 0>(cpu, {kGObjClass, kEndProcLink, 0});
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {end_proc, at::fn_80181598, kProcPriority});

  const u32 finish = create_display<0>(cpu, at::lbl_804D65CC, at::fn_80180C14);
  // The finish tree is set to frame 0 and then hidden. It waits there until fn_80180C14 sees the
  // ended flag.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {finish});
  call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {finish});
  call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {finish, kJointHidden});

  const u32 counter = create_display<1>(cpu, at::lbl_804D65D0, at::fn_80180C60);
  // Frame 10 is the blank digit, so the counter shows no digits before fn_80180C60 first runs.
  set_fpr(cpu.regs, 1, 10.0);
  call_from<self, at::TUL_JObjReqAnimAll, 1>(cpu, {counter});
  call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {counter});
  call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {counter, kJointHidden});
  // The best marker starts hidden and show_result uncovers it. This must follow the clearing of
  // the flag on the whole tree, which would make the marker visible again.
  call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {counter_joint(cpu, counter, 1), kJointHidden});
  call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {counter_joint(cpu, counter, 2), kJointHidden});

  call_from<self, at::gm_80168F88>(cpu);
}

template <u32 K>
void load_display_archive(Cpu& cpu, u32 name, u32 symbols) {
  // In the PowerPC calling convention, a call with a variable argument list tells the callee
  // through a condition bit whether floating-point arguments are passed. There are none here.
  clear_float_args_flag(cpu);
  rt::write32(cpu, at::lbl_804D65C8,
              call_from<at::gm_80181998, at::lbArchive_80016DBC, K>(cpu, {name, symbols, kSymbolName, 0}));
}

void gm_80181998(Cpu& cpu) {
  constexpr u32 self = at::gm_80181998;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Both archives must be loaded before the setup call, since create_display follows the addresses
  // that these loads store.
  load_display_archive<0>(cpu, kFinishArchiveName, at::lbl_804D65CC);
  load_display_archive<1>(cpu, kCounterArchiveName, at::lbl_804D65D0);
  call_from<self, at::fn_80181708>(cpu);
}

void gm_80181A00(Cpu& cpu) {
  // The kind set here picks the best-table entry during the contest, both for the marker and for
  // storing a new best.
  rt::write32(cpu, kState + hrs::fighter_kind, cpu.regs.gpr[3]);
  rt::write32(cpu, kState + hrs::second_value, cpu.regs.gpr[4]);
}

// Two rows stand on each line, and the order runs left to right, then down. The assertion below
// needs the addresses to rise in that order.
constexpr Port kPorts[] = {
    {at::gm_80180AE4, gm_80180AE4, rt::return_kind::r3},   {at::gm_80180AF4, gm_80180AF4, rt::return_kind::r3},
    {at::gm_80180B18, gm_80180B18, rt::return_kind::none}, {at::gm_80180BA0, gm_80180BA0, rt::return_kind::none},
    {at::fn_80180C14, fn_80180C14, rt::return_kind::none}, {at::fn_80180C60, fn_80180C60, rt::return_kind::none},
    {at::fn_80181598, fn_80181598, rt::return_kind::none}, {at::fn_80181708, fn_80181708, rt::return_kind::none},
    {at::gm_80181998, gm_80181998, rt::return_kind::none}, {at::gm_80181A00, gm_80181A00, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

// Makes the rows known to the registry. The processes in the table are also passed to the guest as
// plain addresses, so their rows must be there for the setup calls to be of use.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_180A
