// The match clock of the HUD: minutes, seconds, hundredths and an optional
// hours group, rewritten every frame from the match clock, and the large
// end-of-match countdown that replaces it at five seconds left.
#include "game/port.h"
#include "game/records/hud_model_set.h"
#include "game/shared/digit_glyph.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_if_iftime {
namespace {

namespace at {
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 gm_8016AF0C = 0x8016AF0C;
constexpr u32 gm_8016B110 = 0x8016B110;
constexpr u32 ifAll_GetTimerPosition = 0x802F3414;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifTime_SetTime = 0x802F3AE8;
constexpr u32 ifTime_HideTimers = 0x802F405C;
constexpr u32 ifTime_ShowTimers = 0x802F40B8;
constexpr u32 ifTime_GetCountdownSeconds = 0x802F4144;
constexpr u32 ifTime_UpdateCountdown = 0x802F4194;
constexpr u32 ifTime_FreeCountdown = 0x802F4248;
constexpr u32 ifTime_UpdateTimers = 0x802F428C;
constexpr u32 ifTime_CreateTimers = 0x802F446C;
constexpr u32 ifTime_Reset = 0x802F480C;
constexpr u32 ifTime_FreeTimers = 0x802F483C;
constexpr u32 ifTime_IsTimerHidden = 0x802F4898;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 timer_section_name = 0x803F94E8;
constexpr u32 no_countdown_joint_report = 0x803F9500;
constexpr u32 vozaz_file = 0x803F9530;
constexpr u32 vozaz_text = 0x803F9538;
constexpr u32 null_vector_text = 0x803F953C;
constexpr u32 no_gobj_report = 0x803F9548;
constexpr u32 no_timer_joint_report = 0x803F9570;
// This block is 60 bytes long, so it ends at 0x804A1078 + 0x3C = 0x804A10B4, exactly where the
// copied model set begins.
constexpr u32 ifTime_data = 0x804A1078;
constexpr u32 ifTime_match_timer_models = 0x804A10B4;
constexpr u32 countdown_section_name = 0x804D5788;
constexpr u32 joint_file = 0x804D5794;
constexpr u32 joint_text = 0x804D579C;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// ifTime_data
namespace td {
constexpr u32 timer_gobj = 0x00;
constexpr u32 countdown_gobj = 0x04;
// Ten slots in child order of the clock joint, ending at 0x30. SetTime uses 2 and 3 for hours, 4
// and 5 for minutes, 6 and 7 for hundredths, 8 and 9 for seconds; slot 0 is shown and hidden
// together with the hours.
constexpr u32 digit_joints = 0x08;     // u32[10]
constexpr u32 countdown_index = 0x30;  // u8
// Address of a word that in turn holds the model set's address, so users read through it twice.
constexpr u32 countdown_section = 0x38;
constexpr u32 kSize = 60;
}  // namespace td

namespace model_set = hud_model_set;

constexpr u32 kGObjObject = 0x28, kJObjChild = 0x10, kJObjNext = 0x08;
constexpr u32 kHidden = 0x10;
constexpr u32 kDigits = 10;
constexpr u32 kGObjClass = 14, kTimerLink = 16, kHolderLink = 15, kGxLink = 11, kProcPriority = 17;
constexpr u32 kLineHolder = 379, kLineTimer = 383, kLineTimerJoint = 389, kLineCountdownJoint = 300;
constexpr u32 kCountdownAt = 5;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_text, 0};

u32 data(Cpu& cpu, u32 field) { return rt::read32(cpu, at::ifTime_data + field); }
void set_data(Cpu& cpu, u32 field, u32 v) { rt::write32(cpu, at::ifTime_data + field, v); }
u32 digit(Cpu& cpu, u32 k) { return data(cpu, td::digit_joints + 4 * k); }
u32 joint_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjObject); }
u32 models(Cpu& cpu, u32 field) { return rt::read32(cpu, at::ifTime_match_timer_models + field); }
// Bits count from the most significant end of byte 0: n = 14 is byte 1 with mask 0x02, n = 8 is
// byte 1 with 0x80, n = 6 is byte 0 with 0x02.
bool rules_bit(Cpu& cpu, u32 rules, u32 n) { return (rt::read8(cpu, rules + n / 8) & (0x80u >> (n % 8))) != 0; }
// The first float argument travels in f1, outside the integer argument list, so this has to come
// right before the call that takes it.
void set_f1(Cpu& cpu, f64 v) { cpu.regs.fpr[1] = {v, v}; }

// The engine header's set-translation step with this unit's assert texts.
template <u32 Caller>
void jobj_set_translate(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<Caller, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, vector, 916, 917, at::null_vector_text);
}

// K numbers the call sites of one target within a caller, so the three uses in CreateTimers pass
// 0, 1 and 2.
template <u32 Caller, u32 K>
void report_and_stop(Cpu& cpu, u32 report, u32 line) {
  // Variadic calls on this platform carry a condition bit telling whether float registers hold
  // arguments. None do here, and the bit is cleared again for the second call because the first
  // may have changed it.
  clear_float_args_flag(cpu);
  call_from<Caller, at::OSReport, K>(cpu, {report});
  clear_float_args_flag(cpu);
  call_from<Caller, at::OSVozaz, K>(cpu, {at::vozaz_file, line, at::vozaz_text});
}

void ifTime_SetTime(Cpu& cpu) {
  constexpr u32 self = at::ifTime_SetTime;
  // The arguments are taken from r3 to r5 before anything is called, since calls reuse those
  // registers.
  const u32 jobj = cpu.regs.gpr[3];
  const i32 secs = i32(cpu.regs.gpr[4]), frac = i32(cpu.regs.gpr[5]);
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 rules = call_from<self, at::gm_GetStartVantorRules>(cpu);
  const bool hours_mode = rules_bit(cpu, rules, 14);
  i32 h = secs / 3600;
  // 3725 seconds give h = 1, m = 62 and mh = 2. With the hours rule on, the clock reads 1:02:05;
  // with it off, 62:05.
  const i32 m = secs / 60, mh = m - 60 * h;
  i32 tens;
  if (hours_mode) {
    tens = (mh % 100) / 10;
  } else {
    // Without hours the tens come from the full minute count and wrap at 100 minutes, so 6000
    // seconds show 00. Zeroing h sends the code below into the branch that hides the hours group.
    tens = (m % 100) / 10;
    h = 0;
  }
  set_digit_frame<self, 0>(cpu, digit(cpu, 4), u32(tens));
  // The ones digit serves both modes: m and mh differ by a multiple of 60, which leaves the last
  // decimal digit unchanged.
  set_digit_frame<self, 1>(cpu, digit(cpu, 5), u32(mh % 10));
  set_digit_frame<self, 2>(cpu, digit(cpu, 8), u32((secs % 60) / 10));
  set_digit_frame<self, 3>(cpu, digit(cpu, 9), u32((secs % 60) % 10));
  if (h != 0) {
    // The mask is kHidden while the clock's own joint is visible and 0 while it is hidden. With 0
    // the flag calls below change nothing, so the hours group does not reappear on a hidden clock.
    const u32 mask = (call_from<self, at::TUL_JObjGetFlags>(cpu, {jobj}) & kHidden) ^ kHidden;
    call_from<self, at::TUL_JObjClearFlags, 0>(cpu, {digit(cpu, 0), mask});
    call_from<self, at::TUL_JObjClearFlags, 1>(cpu, {digit(cpu, 3), mask});
    set_digit_frame<self, 4>(cpu, digit(cpu, 3), u32(h % 10));
    // A leading zero is suppressed: 9 hours show one digit, 10 show two. The test is on h % 100,
    // so at 100 hours the tens digit is hidden again.
    if (h % 100 <= 9) {
      call_from<self, at::TUL_JObjSetFlags, 0>(cpu, {digit(cpu, 2), mask});
    } else {
      call_from<self, at::TUL_JObjClearFlags, 2>(cpu, {digit(cpu, 2), mask});
      set_digit_frame<self, 5>(cpu, digit(cpu, 2), u32((h % 100) / 10));
    }
  } else {
    // These flags are set on every update, because ShowTimers clears kHidden on the whole tree and
    // relies on the SetTime call after it to hide an unused hours group again.
    call_from<self, at::TUL_JObjSetFlags, 1>(cpu, {digit(cpu, 3), kHidden});
    call_from<self, at::TUL_JObjSetFlags, 2>(cpu, {digit(cpu, 2), kHidden});
    call_from<self, at::TUL_JObjSetFlags, 3>(cpu, {digit(cpu, 0), kHidden});
  }
  set_digit_frame<self, 6>(cpu, digit(cpu, 6), u32((frac % 100) / 10));
  set_digit_frame<self, 7>(cpu, digit(cpu, 7), u32(frac % 10));
}

// Hidden flags on both objects' joints, the clock first.
template <u32 Self, u32 Target>
void flags_all_on_both(Cpu& cpu) {
  // Either object can be absent, and a zero pointer must not reach joint_of, which reads from it.
  if (const u32 g = data(cpu, td::timer_gobj); g != 0) call_from<Self, Target, 0>(cpu, {joint_of(cpu, g), kHidden});
  if (const u32 g = data(cpu, td::countdown_gobj); g != 0) call_from<Self, Target, 1>(cpu, {joint_of(cpu, g), kHidden});
}

void ifTime_HideTimers(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  flags_all_on_both<at::ifTime_HideTimers, at::TUL_JObjSetFlagsAll>(cpu);
}

struct ClockNow {
  u32 seconds, hundredths;
};

// The clock's seconds and hundredths into SetTime.
template <u32 Self>
ClockNow set_time_now(Cpu& cpu, u32 jobj) {
  const u32 s = call_from<Self, at::gm_8016AEEC>(cpu);
  // Only the low 16 bits of the result count as hundredths. The pair is handed back so that
  // UpdateTimers tests the same reading it has just displayed.
  const u32 h = call_from<Self, at::gm_8016AF0C>(cpu) & 0xFFFF;
  call_from<Self, at::ifTime_SetTime>(cpu, {jobj, s, h});
  return {s, h};
}

void ifTime_ShowTimers(Cpu& cpu) {
  constexpr u32 self = at::ifTime_ShowTimers;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (const u32 g = data(cpu, td::timer_gobj); g != 0) {
    const u32 j = joint_of(cpu, g);
    // Clearing comes before SetTime for two reasons: SetTime reads this joint's flag to decide
    // whether the hours may show, and it must have the last word on hiding them.
    call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {j, kHidden});
    set_time_now<self>(cpu, j);
  }
  if (const u32 g = data(cpu, td::countdown_gobj); g != 0)
    call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {joint_of(cpu, g), kHidden});
}

// The countdown animation for the clock: 0 above four seconds, 5 at zero.
template <u32 Self>
u32 countdown_number(Cpu& cpu) {
  const u32 h = call_from<Self, at::gm_8016AF0C>(cpu) & 0xFFFF;
  const u32 s = call_from<Self, at::gm_8016AEEC>(cpu);
  // The number steps up on whole seconds: 4.00 gives 1, 3.50 gives 4 - 3 = 1, 3.00 gives 2, 0.01
  // gives 4 and 0.00 gives 5.
  const u32 n = (h == 0 ? 5u : 4u) - s;
  // The subtraction is unsigned and wraps for larger times. Read as signed, 60 seconds give a
  // negative value, which becomes 0.
  return i32(n) <= 0 ? 0 : n;
}

void ifTime_GetCountdownSeconds(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = countdown_number<at::ifTime_GetCountdownSeconds>(cpu);
}

void ifTime_UpdateCountdown(Cpu& cpu) {
  constexpr u32 self = at::ifTime_UpdateCountdown;
  const u32 j = joint_of(cpu, cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 n = countdown_number<self>(cpu);
  // The animation is swapped only when the number changes; restarting it on every frame would hold
  // it at its start.
  if (n != rt::read8(cpu, at::ifTime_data + td::countdown_index)) {
    rt::write8(cpu, at::ifTime_data + td::countdown_index, u8(n));
    call_from<self, at::TUL_JObjRemoveAnimAll>(cpu, {j});
    // The stored byte picks the animation within the countdown's model set. The old one is removed
    // first, and the request below starts the new one at frame 0.
    call_from<self, at::lb_8000C0E8>(cpu, {j, rt::read8(cpu, at::ifTime_data + td::countdown_index),
                                           rt::read32(cpu, data(cpu, td::countdown_section))});
    set_f1(cpu, 0.0);
    call_from<self, at::TUL_JObjReqAnimAll>(cpu, {j});
    call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {j});
  }
  call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {j});
}

void ifTime_FreeCountdown(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  if (const u32 g = data(cpu, td::countdown_gobj); g != 0) {
    call_from<at::ifTime_FreeCountdown, at::TUL_GObjFree>(cpu, {g});
    // Zeroing the pointer makes a second call harmless and keeps the show, hide and hidden checks
    // off the freed object.
    set_data(cpu, td::countdown_gobj, 0);
  }
}

void ifTime_UpdateTimers(Cpu& cpu) {
  constexpr u32 self = at::ifTime_UpdateTimers;
  const u32 j = joint_of(cpu, cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  call_from<self, at::gm_GetStartVantorRules>(cpu);
  const auto [s, h] = set_time_now<self>(cpu, j);
  const u32 up = call_from<self, at::gm_8016B110>(cpu);
  // The handover needs a reading of exactly 5.00; 5.01 and 4.99 do not trigger it. A nonzero
  // result from gm_8016B110 keeps the ordinary clock running.
  if (s == kCountdownAt && h == 0 && up == 0) {
    const u32 set = rt::read32(cpu, data(cpu, td::countdown_section));
    const u32 j2 = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, set + model_set::joint)});
    if (j2 == 0) report_and_stop<self, 0>(cpu, at::no_countdown_joint_report, kLineCountdownJoint);
    // The holder object has existed since CreateTimers without a joint from this code; here it
    // receives its model and its draw link.
    call_from<self, at::TUL_GObjObject_80390A70>(
        cpu, {data(cpu, td::countdown_gobj), rt::read8(cpu, at::TUL_GObj_JObjKind), j2});
    call_from<self, at::GObj_SetupGXLink>(cpu, {data(cpu, td::countdown_gobj), at::TUL_GObj_JObjCallback, kGxLink, 0});
    // Stored before the animation is attached, so UpdateCountdown finds a matching number on its
    // first run and does not restart it. At 5.00 the value is 0.
    rt::write8(cpu, at::ifTime_data + td::countdown_index, u8(call_from<self, at::ifTime_GetCountdownSeconds>(cpu)));
    call_from<self, at::lb_8000C0E8>(cpu, {j2, rt::read8(cpu, at::ifTime_data + td::countdown_index),
                                           rt::read32(cpu, data(cpu, td::countdown_section))});
    set_f1(cpu, 0.0);
    call_from<self, at::TUL_JObjReqAnimAll>(cpu, {j2});
    call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {j2});
    // The countdown takes its place from the same source as the clock, so it appears where the
    // clock stood.
    jobj_set_translate<self>(cpu, j2, call_from<self, at::ifAll_GetTimerPosition>(cpu));
    call_from<self, at::TUL_GObj_SetupProc>(cpu,
                                            {data(cpu, td::countdown_gobj), at::ifTime_UpdateCountdown, kProcPriority});
    // From here on the show, hide and hidden checks see only the countdown.
    if (const u32 g = data(cpu, td::timer_gobj); g != 0) {
      call_from<self, at::TUL_GObjFree>(cpu, {g});
      set_data(cpu, td::timer_gobj, 0);
    }
  }
  call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {j});
}

void ifTime_CreateTimers(Cpu& cpu) {
  constexpr u32 self = at::ifTime_CreateTimers;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Scratch word in the guest stack frame for the loader to write to. It is computed after
  // frame_enter because that call moves r1.
  const u32 local = cpu.regs.gpr[1] + 8;
  const u32 rules = call_from<self, at::gm_GetStartVantorRules>(cpu);
  // Either rule bit is enough to get a timer. With both clear, the zero pointer marks the clock as
  // absent.
  if (!rules_bit(cpu, rules, 8) && !rules_bit(cpu, rules, 6)) {
    set_data(cpu, td::timer_gobj, 0);
    return;
  }
  const u32 archive = rt::read32(cpu, call_from<self, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  // The list after the archive is pairs of output address and section name, ended by 0. The second
  // pair fills countdown_section, which is used only at the handover.
  call_from<self, at::lbArchive_LoadSections>(
      cpu,
      {archive, local, at::timer_section_name, at::ifTime_data + td::countdown_section, at::countdown_section_name, 0});
  // The section is a pointer to the model set. The set is copied into fixed storage, from which
  // models() reads below.
  if (const u32 p = rt::read32(cpu, rt::read32(cpu, local)); p != 0)
    copy_words(cpu, at::ifTime_match_timer_models, p, model_set::kSize);
  // An empty section ends the setup before either object is created.
  if (rt::read32(cpu, rt::read32(cpu, local)) == 0) return;
  set_data(cpu, td::countdown_gobj, call_from<self, at::GObj_Create, 0>(cpu, {kGObjClass, kHolderLink, 0}));
  if (data(cpu, td::countdown_gobj) == 0) report_and_stop<self, 0>(cpu, at::no_gobj_report, kLineHolder);
  const u32 g = call_from<self, at::GObj_Create, 1>(cpu, {kGObjClass, kTimerLink, 0});
  if (g == 0) report_and_stop<self, 1>(cpu, at::no_gobj_report, kLineTimer);
  const u32 j = call_from<self, at::TUL_JObjLoadJoint>(cpu, {models(cpu, model_set::joint)});
  if (j == 0) report_and_stop<self, 2>(cpu, at::no_timer_joint_report, kLineTimerJoint);
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), j});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, kGxLink, 0});
  call_from<self, at::lb_8000C07C>(cpu,
                                   {j, 0, models(cpu, model_set::anim_joints), models(cpu, model_set::matanim_joints),
                                    models(cpu, model_set::shapeanim_joints)});
  set_f1(cpu, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {j});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::ifTime_UpdateTimers, kProcPriority});
  jobj_set_translate<self>(cpu, j, call_from<self, at::ifAll_GetTimerPosition>(cpu));
  // The digits are the first ten children: the first through the child link, the rest through
  // sibling links. If the chain ends early, the remaining slots are set to 0.
  u32 c = j != 0 ? rt::read32(cpu, j + kJObjChild) : 0;
  set_data(cpu, td::digit_joints, c);
  for (u32 i = 1; i < kDigits; ++i) {
    c = c != 0 ? rt::read32(cpu, c + kJObjNext) : 0;
    set_data(cpu, td::digit_joints + 4 * i, c);
  }
  // Stored last, when all the digit slots have been written.
  set_data(cpu, td::timer_gobj, g);
}

void ifTime_Reset(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // This only zeroes the 60 bytes and frees nothing, so live objects must go through FreeTimers
  // first or their pointers are lost. The copied model set lies just past the range and is kept.
  call_from<at::ifTime_Reset, at::memzero>(cpu, {at::ifTime_data, td::kSize});
}

void ifTime_FreeTimers(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Before the handover both objects normally exist, afterwards only the countdown, so each is
  // checked and cleared on its own.
  if (const u32 g = data(cpu, td::timer_gobj); g != 0) {
    call_from<at::ifTime_FreeTimers, at::TUL_GObjFree, 0>(cpu, {g});
    set_data(cpu, td::timer_gobj, 0);
  }
  if (const u32 g = data(cpu, td::countdown_gobj); g != 0) {
    call_from<at::ifTime_FreeTimers, at::TUL_GObjFree, 1>(cpu, {g});
    set_data(cpu, td::countdown_gobj, 0);
  }
}

void ifTime_IsTimerHidden(Cpu& cpu) {
  constexpr u32 self = at::ifTime_IsTimerHidden;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // A hidden clock settles the answer as 1. A visible one does not: the countdown object, if
  // present, then decides. With neither object the result is 0.
  if (const u32 g = data(cpu, td::timer_gobj);
      g != 0 && (call_from<self, at::TUL_JObjGetFlags, 0>(cpu, {joint_of(cpu, g)}) & kHidden)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (const u32 g = data(cpu, td::countdown_gobj); g != 0) {
    cpu.regs.gpr[3] = (call_from<self, at::TUL_JObjGetFlags, 1>(cpu, {joint_of(cpu, g)}) & kHidden) ? 1 : 0;
    return;
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
// Ties each guest address to its function and says whether a result comes back in r3, which holds
// for just two of them. New entries go in by address, as the assertion below demands ascending
// order.
constexpr Port kPorts[] = {
    {at::ifTime_SetTime, ifTime_SetTime, rk::none},
    {at::ifTime_HideTimers, ifTime_HideTimers, rk::none},
    {at::ifTime_ShowTimers, ifTime_ShowTimers, rk::none},
    {at::ifTime_GetCountdownSeconds, ifTime_GetCountdownSeconds, rk::r3},
    {at::ifTime_UpdateCountdown, ifTime_UpdateCountdown, rk::none},
    {at::ifTime_FreeCountdown, ifTime_FreeCountdown, rk::none},
    {at::ifTime_UpdateTimers, ifTime_UpdateTimers, rk::none},
    {at::ifTime_CreateTimers, ifTime_CreateTimers, rk::none},
    {at::ifTime_Reset, ifTime_Reset, rk::none},
    {at::ifTime_FreeTimers, ifTime_FreeTimers, rk::none},
    {at::ifTime_IsTimerHidden, ifTime_IsTimerHidden, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_iftime
