// The training match: its state between frames (computer opponents, the
// human's port, kept statistics and bests per kind), the pause menu proc and
// the HUD that shows the menu and the statistics.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/training_mode.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gm_gm_1884 {
namespace {

namespace at {
// The constants in this namespace are guest addresses: entry points of functions called or ported
// here, then the data words and tables they read. An entry of the port table must use the address
// its guest callers branch to.
constexpr u32 bus_clock_speed = 0x800000F8;  // the OS's word
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lb_80019880 = 0x80019880;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_800328D4 = 0x800328D4;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetPlayerAndEntityCpuType = 0x800336E0;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetHUDDamage = 0x80034330;
constexpr u32 pl_800412D0 = 0x800412D0;
constexpr u32 pl_80041300 = 0x80041300;
constexpr u32 pl_8004134C = 0x8004134C;
constexpr u32 fn_801650E8 = 0x801650E8;
constexpr u32 fn_80165190 = 0x80165190;
constexpr u32 fn_801651FC = 0x801651FC;
constexpr u32 fn_801652B0 = 0x801652B0;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_8016B328 = 0x8016B328;
constexpr u32 fn_8016B388 = 0x8016B388;
constexpr u32 gm_8016EDDC = 0x8016EDDC;
constexpr u32 fn_8016EF98 = 0x8016EF98;
constexpr u32 gm_80188454 = 0x80188454;
constexpr u32 fn_8018846C = 0x8018846C;
constexpr u32 fn_801884F8 = 0x801884F8;
constexpr u32 fn_80188550 = 0x80188550;
constexpr u32 fn_80188644 = 0x80188644;
constexpr u32 fn_80188738 = 0x80188738;
constexpr u32 fn_80188910 = 0x80188910;
constexpr u32 fn_80188B3C = 0x80188B3C;
constexpr u32 fn_80188D3C = 0x80188D3C;
constexpr u32 fn_80188EE8 = 0x80188EE8;
constexpr u32 fn_801891F4 = 0x801891F4;
constexpr u32 fn_80189B88 = 0x80189B88;
constexpr u32 gm_80189CDC = 0x80189CDC;
constexpr u32 fn_8018A000 = 0x8018A000;
constexpr u32 gm_801A36C0 = 0x801A36C0;
constexpr u32 gm_801A36E0 = 0x801A36E0;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 Stage_80224E64 = 0x80224E64;
constexpr u32 it_8026D258 = 0x8026D258;
constexpr u32 ifAll_GetHUDGObj = 0x802F3404;
constexpr u32 ifStatus_802F6508 = 0x802F6508;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 lbl_803B7C68 = 0x803B7C68;          // six speed factors (singles)
constexpr u32 gmTraining_ItemTable = 0x803D9828;  // s16 item kind, s16 message per item
constexpr u32 training_hud_symbol = 0x803D98C8;   // the HUD model's public symbol name
constexpr u32 text_setup_us = 0x803D98E4;
constexpr u32 text_setup_names = 0x803D98F0;
constexpr u32 text_setup_other = 0x803D9904;
// These two strings go to `__assert` together with a line number, from the two places that need a
// joint of a model to be present.
constexpr u32 assert_file = 0x804D4140;
constexpr u32 assert_condition = 0x804D4148;
constexpr u32 training_hud_file = 0x804D4150;
// Both words are filled by `fn_8018A000`. The symbol word has to be in place before `fn_80189B88`
// builds the HUD from it.
constexpr u32 lbl_804D6628 = 0x804D6628;       // the HUD archive
constexpr u32 lbl_804D662C = 0x804D662C;       // the HUD model's symbol
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;  // u8
}  // namespace at

namespace ts = training_mode::state;
namespace tm = training_mode::menu;
using training_mode::joint_frame;
using training_mode::joint_slot;
using training_mode::menu_at;
using training_mode::row_value;
using training_mode::state_at;

// Stride of a player entry in three places: the start record from 0x60, the saved copy in the menu
// record and the working copy in the match state.
constexpr u32 kEntrySize = 36;
constexpr u32 kStartPlayers = 0x60;  // MatchPlayerStart entries of a MatchStartData
constexpr u32 kGObjJoint = 0x28;
constexpr u32 kJointNext = 0x08;
constexpr u32 kJointChild = 0x10;
constexpr u32 kJointTranslation = 0x38;
constexpr u32 kHidden = 0x10;
// Numbers of joints in the slot table that `fn_80189B88` fills. The frame counter of `kOpenJoint`
// is the clock of the menu's opening and closing.
constexpr u32 kMenuJoint = 1, kMenuTree = 3, kOpenJoint = 22;
constexpr u32 kLabelText = 30;  // message shown while paused
// The row constants double as cursor values and as indices for `row_value`. Row 0, the speed, is
// written as a plain 0 in the code below.
constexpr u32 kItemRow = 1, kCountRow = 2, kBehaviourRow = 3, kDamageRow = 4, kSwitchRow = 5, kModeRow = 6;
constexpr u32 kResetRow = 7, kLeaveRow = 8;
// The directions are tested in the high word of the 64-bit button result and `kConfirm` in the low
// word, so the two groups must not be tested against the same half.
constexpr u32 kUp = 0x10, kDown = 0x20, kLeft = 0x40, kRight = 0x80, kConfirm = 0x100;
constexpr u32 kCursorSound = 2;
constexpr u32 kLastRow = 8;

// The index is the player slot, so computer players use 1 to 3 and entry 0 belongs to the human.
// `cpu_entry(2)` lies 72 bytes past the start.
u32 cpu_entry(u32 i) { return state_at(ts::cpu_entries) + kEntrySize * i; }
// One word per character kind. The index is not checked, so it must stay below `ts::kKinds`, the
// number of words `gm_80189CDC` clears.
u32 kind_best(u32 kind) { return state_at(ts::kind_best) + 4 * kind; }
u32 joint(Cpu& cpu, u32 i) { return rt::read32(cpu, joint_slot(i)); }
u32 label_text(Cpu& cpu) { return rt::read32(cpu, menu_at(tm::label_text)); }
u32 row(Cpu& cpu, u32 r) { return rt::read32(cpu, row_value(r)); }

// Rows 0..6 cleared in order, then the speed row back to its default.
void reset_rows(Cpu& cpu) {
  for (u32 r = 0; r < tm::kRows; ++r) rt::write32(cpu, row_value(r), 0);
  // The value is an index into the six speed factors, so 2 picks the third. This store has to
  // follow the loop, which clears row 0 as well.
  rt::write32(cpu, row_value(0), 2);
}

// A player's statistic as the HUD keeps it: its last nonzero value, once
// one was seen.
struct KeptStatistic {
  // Both members are offsets within the training state, not addresses; `state_at` turns them into
  // addresses at the time of use.
  u32 kept;
  u32 kept_set;
};
constexpr KeptStatistic kKeptA{ts::kept_a, ts::kept_a_set};
constexpr KeptStatistic kKeptB{ts::kept_b, ts::kept_b_set};

// A zero reading gives way to the last nonzero one, so the HUD holds its number between hits.
// Readings of 0, 12, 0 return 0, 12, 12. Before the first nonzero reading the flag is 0 and the
// zero itself is returned.
u32 keep_statistic(Cpu& cpu, u32 v, const KeptStatistic& k) {
  if (v != 0) {
    rt::write32(cpu, state_at(k.kept), v);
    rt::write32(cpu, state_at(k.kept_set), 1);
  }
  if (rt::read32(cpu, state_at(k.kept_set)) != 0) v = rt::read32(cpu, state_at(k.kept));
  return v;
}

// The second statistic of player 0, raising the best of its character kind.
template <u32 Caller>
u32 kept_second_statistic(Cpu& cpu) {
  // The best is raised from the fresh reading, before `keep_statistic` can replace a zero by an
  // older value. With a best of 7, a reading of 12 stores 12; a following 0 leaves 12 in place and
  // still returns the kept 12. The comparison is signed.
  const u32 v = call_from<Caller, at::pl_8004134C>(cpu, {0});
  const u32 kind = call_from<Caller, at::Player_GetPlayerCharacter>(cpu, {0});
  if (i32(rt::read32(cpu, kind_best(kind))) < i32(v)) rt::write32(cpu, kind_best(kind), v);
  return keep_statistic(cpu, v, kKeptB);
}

// Unlike the second statistic, this one has no best per kind, so a call changes nothing but the
// kept pair.
template <u32 Caller>
u32 kept_first_statistic(Cpu& cpu) {
  return keep_statistic(cpu, call_from<Caller, at::pl_80041300>(cpu, {0}), kKeptA);
}

// Takes the character kind in r3 and returns its best in the same register. It makes no guest call
// and so needs no stack frame.
void gm_80188454(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kind_best(cpu.regs.gpr[3])); }

// More than a getter: a call may raise the best of the player's kind and renew the kept value,
// which is why callers can see state change after it.
void fn_8018846C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = kept_second_statistic<at::fn_8018846C>(cpu);
}

void fn_801884F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = kept_first_statistic<at::fn_801884F8>(cpu);
}

// Computer players are re-entered from the lowest free slot up and removed
// from the top; the removal's slot numbers follow the guest's own
// arithmetic (left + 1 unless three were in).
void fn_80188550(Cpu& cpu) {
  // The wanted count is taken from r3 at once, because the calls below overwrite the argument
  // registers.
  const u32 n = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 cur = rt::read32(cpu, state_at(ts::cpu_count));
  if (n == cur) return;
  if (i32(cur) < i32(n)) {
    // The first `cur` slots are already filled and are passed over. Going from 1 to 3 skips slot
    // 1, then enters slots 2 and 3 and stops when `left` reaches 0.
    u32 skip = cur;
    u32 left = n - cur;
    for (u32 i = 1; i <= 3; ++i) {
      if (skip != 0) {
        --skip;
        continue;
      }
      // Byte 1 of the entry is set before the entry is handed over, so the callee finds it already
      // marked.
      rt::write8(cpu, cpu_entry(i) + 1, 1);
      // The second template step of a numbered call picks the call site: slots 1, 2 and 3 use
      // sites 0, 1 and 2 of the three calls to this function.
      call_numbered<at::fn_80188550, at::gm_8016EDDC, 3>(cpu, i - 1, {i, cpu_entry(i)});
      if (--left == 0) break;
    }
  } else {
    u32 left = cur - n;
    for (u32 j = 3; j >= 1 && left != 0; --j) {
      // From 3 to 1 this removes slots 3 and 2. From 2 to 1, `left` is 1 and the slot is 2. The
      // menu asks for 1 to 3 players, so slot 1 stays in when the change comes from there.
      const u32 slot = cur == 3 ? j : left + 1;
      call_numbered<at::fn_80188550, at::fn_8016EF98, 3>(cpu, 3 - j, {slot});
      --left;
    }
  }
  // The new count is stored after the loops. Later steps such as `set_cpu_behaviour` read it, so
  // they must come after this function.
  rt::write32(cpu, state_at(ts::cpu_count), n);
}

void fn_80188644(Cpu& cpu) {
  constexpr u32 Self = at::fn_80188644;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The old count is read before it is overwritten, since the loop below must take out as many
  // players as were in the match.
  const u32 c = rt::read32(cpu, state_at(ts::cpu_count));
  rt::write32(cpu, state_at(ts::cpu_count), 1);
  set_fpr(cpu.regs, 1, 1.0);
  call_from<Self, at::Player_SetFacingDirection>(cpu, {0});
  call_from<Self, at::Player_SetHUDDamage>(cpu, {0, 0});
  // The stack pointer is read after the frame was entered, so the buffer lies inside this frame.
  // Nothing here writes it: the second call sees what the first left there, so the two keep this
  // order.
  const u32 position = cpu.regs.gpr[1] + 0x10;
  call_from<Self, at::Stage_80224E64>(cpu, {0, position});
  call_from<Self, at::Player_800328D4>(cpu, {0, position});
  call_from<Self, at::ifStatus_802F6508>(cpu, {0});
  // Slots 1 up to the old count are taken out and slot 1 is entered again at once, which agrees
  // with the count of 1 stored above. With three in, slots 2 and 3 are removed and stay empty.
  for (u32 i = 1; i <= 3; ++i) {
    if (i32(i) > i32(c)) continue;
    call_numbered<Self, at::fn_8016EF98, 3>(cpu, i - 1, {i});
    if (i == 1) {
      rt::write8(cpu, cpu_entry(1) + 1, 1);
      call_from<Self, at::gm_8016EDDC>(cpu, {1, cpu_entry(1)});
    }
  }
  // The count row falls back to 0, which stands for one computer player, so the menu agrees with
  // the match again. The cursor is left where it was.
  reset_rows(cpu);
}

// --- Three-digit numbers of the HUD ---------------------------------------

// Each digit joint shows its digit as an animation frame; 10 is the blank
// of a leading place.
template <u32 Caller>
void show_three_digits(Cpu& cpu, u32 ones, i32 v) {
  // Uses the frame of the calling port, which must have 0x0C to 0x17 free. The ones joint goes to
  // 0x14, its next sibling, the tens, to 0x10, and the one after, the hundreds, to 0x0C; a broken
  // chain leaves 0 in the rest.
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 0x14, ones);
  u32 j = rt::read32(cpu, sp + 0x14);
  rt::write32(cpu, sp + 0x10, j != 0 ? rt::read32(cpu, j + kJointNext) : 0);
  j = rt::read32(cpu, sp + 0x10);
  rt::write32(cpu, sp + 0x0C, j != 0 ? rt::read32(cpu, j + kJointNext) : 0);
  // The joint is read back from its stack slot for each request, so it does not depend on
  // registers that the previous call may have changed.
  const auto request = [&cpu, sp]<u32 K>(u32 slot, f64 frame) {
    set_fpr(cpu.regs, 1, frame);
    call_from<Caller, at::TUL_JObjReqAnimAll, K>(cpu, {rt::read32(cpu, sp + slot)});
  };
  const auto digit = [&cpu](u32 k, i32 d) { return ppc::to_single(int_to_float<Caller>(cpu, k, u32(d), true)); };
  // For 305 the frames are 3, 0 and 5: the zero in the middle is a real digit and not a leading
  // place. For 42 they are 10, 4 and 2, for 7 they are 10, 10 and 7.
  const i32 h = v / 100;
  if (v >= -99 && v <= 99) {
    request.template operator()<0>(0x0C, 10.0);
    if (v >= -9 && v <= 9)
      request.template operator()<1>(0x10, 10.0);
    else
      request.template operator()<2>(0x10, digit(0, (v - 100 * h) / 10));
  } else {
    request.template operator()<3>(0x0C, digit(1, h));
    request.template operator()<4>(0x10, digit(2, (v - 100 * h) / 10));
  }
  // The ones place is not blanked, so a value of 0 still shows one digit.
  request.template operator()<5>(0x14, digit(3, v - 10 * (v / 10)));
  // The requests only choose the frames; this pass then steps the joints, from the hundreds slot
  // at 0x0C to the ones slot at 0x14.
  for (u32 i = 0; i < 3; ++i)
    call_numbered<Caller, at::TUL_JObjAnimAll, 3>(cpu, i, {rt::read32(cpu, sp + 0x0C + 4 * i)});
}

// The largest value that three digit joints can show; greater readings are shown as this.
constexpr i32 kMostShown = 999;

void fn_80188738(Cpu& cpu) {
  constexpr u32 Self = at::fn_80188738;
  // The digit joint arrives in r3 and is put aside before the first guest call, whose result comes
  // back in that register.
  const u32 ones = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  i32 v = i32(call_from<Self, at::pl_800412D0, 0>(cpu, {0}));
  // The value is fetched a second time for display when the first reading is within the limit.
  // Above the limit the second call does not take place.
  v = v > kMostShown ? kMostShown : i32(call_from<Self, at::pl_800412D0, 1>(cpu, {0}));
  show_three_digits<Self>(cpu, ones, v);
}

void fn_80188910(Cpu& cpu) {
  constexpr u32 Self = at::fn_80188910;
  const u32 ones = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The limit applies to the display alone. A reading of 1200 shows as 999, while the best of the
  // kind has already been raised to 1200 inside `kept_second_statistic`.
  i32 v = i32(kept_second_statistic<Self>(cpu));
  v = v > kMostShown ? kMostShown : i32(call_from<Self, at::fn_8018846C>(cpu));
  show_three_digits<Self>(cpu, ones, v);
}

void fn_80188B3C(Cpu& cpu) {
  constexpr u32 Self = at::fn_80188B3C;
  const u32 ones = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Same pattern as above: one reading for the comparison, a second one through the ported getter
  // for the digits.
  i32 v = i32(kept_first_statistic<Self>(cpu));
  v = v > kMostShown ? kMostShown : i32(call_from<Self, at::fn_801884F8>(cpu));
  show_three_digits<Self>(cpu, ones, v);
}

void fn_80188D3C(Cpu& cpu) {
  // Here r3 is the parent of the digits, not the ones joint, so the first child is looked up
  // before the digits are set.
  const u32 parent = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // No limit is applied, because the damage row itself is kept within 0 to 999 by the menu.
  const i32 v = i32(row(cpu, kDamageRow));
  show_three_digits<at::fn_80188D3C>(cpu, parent != 0 ? rt::read32(cpu, parent + kJointChild) : 0, v);
}

// --- HUD proc and scene set-up ----------------------------------------------

// Where the item label sits: beside joint 1 of the menu, which slides in
// and out.
template <u32 Caller>
f64 label_x(Cpu& cpu) {
  // The label's x is 12 * (9.798828125 + joint x) + 50, the last step fused and rounded once. A
  // joint at 0 gives 167.5859375, one at -9.798828125 gives 50.
  const u32 j = joint(cpu, kMenuJoint);
  if (j == 0) call_from<Caller, at::__assert>(cpu, {at::assert_file, 993, at::assert_condition});
  const f64 x = f32_at(cpu, j + kJointTranslation);
  const f64 p = ppc::fadds(9.798828125, x);
  return ppc::fmadds(12.0, p, 50.0);
}

// A HUD joint tree put at an integer frame: the request, then the step.
template <u32 K, u32 ConversionK>
void set_hud_frame(Cpu& cpu, u32 joint, u32 frame, bool is_signed) {
  // `K` numbers the request and step sites, `ConversionK` the conversion site. The integer goes to
  // a single before it is passed in f1.
  set_fpr(cpu.regs, 1, ppc::to_single(int_to_float<at::fn_80188EE8>(cpu, ConversionK, frame, is_signed)));
  call_from<at::fn_80188EE8, at::TUL_JObjReqAnimAll, K>(cpu, {joint});
  call_from<at::fn_80188EE8, at::TUL_JObjAnimAll, K>(cpu, {joint});
}

void fn_80188EE8(Cpu& cpu) {
  constexpr u32 Self = at::fn_80188EE8;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // The same query steers the menu proc. The hidden flag of this tree is rewritten on each run, so
  // no state needs to be kept about it.
  if (call_from<Self, at::gm_GetDbPauseFlag>(cpu, {2}) == 0) {
    call_from<Self, at::TUL_JObjClearFlagsAll>(cpu, {joint(cpu, kMenuTree), kHidden});
  } else {
    call_from<Self, at::TUL_SisLib_803A6368, 0>(cpu, {label_text(cpu), kLabelText});
    call_from<Self, at::TUL_JObjSetFlagsAll>(cpu, {joint(cpu, kMenuTree), kHidden});
  }
  // The menu opens over frames 0..10 and closes over 20..30.
  const u32 f = rt::read32(cpu, joint_frame(kOpenJoint));
  // The counter rests at 10 when open and at 30 when closed, and outside the two ranges it is left
  // alone. The menu proc starts a movement by writing 0 or 20, and this step carries it on by one
  // frame per run.
  if (f < 10 || (f >= 20 && f < 30)) {
    rt::write32(cpu, joint_frame(kOpenJoint), f + 1);
    // Joint 1 copies the clock here, so the menu proc needs to write the one counter and the two
    // parts move together.
    rt::write32(cpu, joint_frame(kMenuJoint), rt::read32(cpu, joint_frame(kOpenJoint)));
  }
  set_hud_frame<0, 0>(cpu, joint(cpu, kOpenJoint), rt::read32(cpu, joint_frame(kOpenJoint)), false);
  set_hud_frame<1, 1>(cpu, joint(cpu, kMenuJoint), rt::read32(cpu, joint_frame(kMenuJoint)), false);
  // Must follow the step of joint 1 above: the label takes its place from the translation that
  // step has just produced.
  const f64 x = label_x<Self>(cpu);
  store_f32(cpu, label_text(cpu) + 0, x);
  store_f32(cpu, label_text(cpu) + 4, 150.0);
  // Each of these three gets the ones joint of a number; the other two places are found through
  // its siblings.
  call_from<Self, at::fn_80188738>(cpu, {joint(cpu, 9)});
  call_from<Self, at::fn_80188910>(cpu, {joint(cpu, 5)});
  call_from<Self, at::fn_80188B3C>(cpu, {joint(cpu, 19)});
  // This is the behaviour in force, which is 0 while the menu is open. The row further down, on
  // joint 31, shows the behaviour chosen for later.
  set_hud_frame<2, 2>(cpu, joint(cpu, 12), rt::read8(cpu, menu_at(tm::cpu_behaviour)), false);
  set_hud_frame<3, 3>(cpu, joint(cpu, 13), row(cpu, 0), false);
  set_hud_frame<4, 4>(cpu, joint(cpu, 23), rt::read8(cpu, menu_at(tm::cursor)), false);
  set_hud_frame<5, 5>(cpu, joint(cpu, 34), row(cpu, 0), false);
  // A table entry has four bytes, kind first and message second. Item 3 therefore finds its
  // message at offset 14.
  const u32 item = row(cpu, kItemRow);
  const u32 text = label_text(cpu);
  const bool us = call_from<Self, at::lbLang_IsSettingUS>(cpu) != 0;
  // One item's label reads differently in the US setting.
  const u32 message = item == 19 && us ? 23 : u32(i32(i16(rt::read16(cpu, at::gmTraining_ItemTable + 2 + 4 * item))));
  call_from<Self, at::TUL_SisLib_803A6368, 1>(cpu, {text, message});
  // The row holds 0 to 2 and the joint shows frames 1 to 3, the number of computer players it
  // stands for.
  set_hud_frame<6, 6>(cpu, joint(cpu, 32), row(cpu, kCountRow) + 1, false);
  set_hud_frame<7, 7>(cpu, joint(cpu, 31), row(cpu, kBehaviourRow), false);
  call_from<Self, at::fn_80188D3C>(cpu, {joint(cpu, 27)});
  call_from<Self, at::TUL_JObjSetFlags>(cpu, {joint(cpu, 25), kHidden});
  const u32 m = row(cpu, kModeRow);
  const u32 j = joint(cpu, 26);
  u32 shown = m;
  // Mode 2 has two pictures, because `apply_mode` passes a different second argument when the
  // human is on port 3.
  if (m == 2) shown = rt::read32(cpu, state_at(ts::player_port)) == 3 ? 3 : 2;
  set_hud_frame<8, 8>(cpu, j, shown, true);
}

// --- Pause menu proc ----------------------------------------------------------

template <u32 K>
void menu_sound(Cpu& cpu, u32 sound = kCursorSound) {
  call_from<at::fn_801891F4, at::lbAudioAx_80024030, K>(cpu, {sound});
}

// The behaviour value of every computer player in the match.
template <u32 First>
void set_cpu_behaviour(Cpu& cpu, u32 b) {
  // The count is read here and limits the loop, so with a count of 2 slot 3 is left alone. `First`
  // is the first of three call sites: 0 when the menu opens, 3 when settings are applied.
  const u32 c = rt::read32(cpu, state_at(ts::cpu_count));
  rt::write8(cpu, menu_at(tm::cpu_behaviour), u8(b));
  for (u32 i = 1; i <= 3 && c >= i; ++i)
    call_numbered<at::fn_801891F4, at::Player_SetPlayerAndEntityCpuType, 6>(cpu, First + i - 1, {i, b});
}

template <u32 K>
void apply_mode(Cpu& cpu, u32 m) {
  constexpr u32 Self = at::fn_801891F4;
  if (m == 2) {
    // Picks a port other than the human's: port 3 gives 0, any other gives 3.
    const u32 port = rt::read32(cpu, state_at(ts::player_port));
    call_from<Self, at::fn_801652B0, K>(cpu, {0, port == 3 ? 0u : 3u});
  } else if (m == 1) {
    call_from<Self, at::fn_80165190, K>(cpu, {0, 5});
  } else if (m == 0) {
    call_from<Self, at::fn_801650E8, K>(cpu);
  }
}

// The cursor is read from guest memory on each use, so a move made earlier in the same run is seen
// by the code after it.
u32 cursor(Cpu& cpu) { return rt::read8(cpu, menu_at(tm::cursor)); }
// Gives the address of the row's value, not the value.
u32 cursor_row(Cpu& cpu) { return row_value(cursor(cpu)); }

// Steps and wraps are told apart for the damage row, which reacts to reaching an end by a step but
// not by a wrap. The mode row needs to know only whether something changed.
enum class Change : u8 { none, raised, wrapped_to_first, lowered, wrapped_to_last };

// A cycling row: left lowers (and wins over right), right raises, each
// wrapping round at the ends.
template <u32 RightSound, u32 LeftSound>
Change cycle_row(Cpu& cpu, u32 hi, u32 last) {
  // Keeps the row within 0 to `last`. With `last` 5, right turns 4 into 5 and 5 into 0, and left
  // turns 0 into 5. The sound is played before the value is read and written.
  if ((hi & kLeft) == 0) {
    if ((hi & kRight) == 0) return Change::none;
    menu_sound<RightSound>(cpu);
    const u32 v = rt::read32(cpu, cursor_row(cpu));
    if (v < last) {
      rt::write32(cpu, cursor_row(cpu), v + 1);
      return Change::raised;
    }
    rt::write32(cpu, cursor_row(cpu), 0);
    return Change::wrapped_to_first;
  }
  menu_sound<LeftSound>(cpu);
  const u32 v = rt::read32(cpu, cursor_row(cpu));
  if (v == 0) {
    rt::write32(cpu, cursor_row(cpu), last);
    return Change::wrapped_to_last;
  }
  rt::write32(cpu, cursor_row(cpu), v - 1);
  return Change::lowered;
}

void spawn_item(Cpu& cpu) {
  constexpr u32 Self = at::fn_801891F4;
  const u32 item = row(cpu, kItemRow);
  const i32 kind = i16(rt::read16(cpu, at::gmTraining_ItemTable + 4 * item));
  const u32 entity = call_from<Self, at::Player_GetEntity>(cpu, {0});
  const u32 j = rt::read32(cpu, entity + kGObjJoint);
  if (j == 0) call_from<Self, at::__assert>(cpu, {at::assert_file, 979, at::assert_condition});
  // Scratch space in the frame of `fn_801891F4`, as this helper enters none of its own. Its 12
  // bytes end at 0x2C, where the speed factors of `apply_settings` begin.
  const u32 position = cpu.regs.gpr[1] + 0x20;
  copy_words(cpu, position, j + kJointTranslation, 12);
  // The item appears 10 units above the player's joint; the copy is changed, the joint's own
  // translation is not.
  store_f32(cpu, position + 4, ppc::fadds(f32_at(cpu, position + 4), 10.0));
  call_from<Self, at::it_8026D258>(cpu, {position, u32(kind)});
}

// The settings chosen during the pause take effect when the game runs again.
void apply_settings(Cpu& cpu) {
  constexpr u32 Self = at::fn_801891F4;
  // Also inside the frame of `fn_801891F4`: six singles, one for each value 0 to 5 of the speed
  // row.
  const u32 speeds = cpu.regs.gpr[1] + 0x2C;
  copy_words(cpu, speeds, at::lbl_803B7C68, 24);
  menu_sound<18>(cpu, 0);
  // Starts the closing movement, which the HUD proc carries on to 30.
  rt::write32(cpu, joint_frame(kOpenJoint), 20);
  // Time base ticks per frame: a sixtieth of a second divided by the speed factor, times a quarter
  // of the bus clock. With a 162 MHz bus and a factor of 1 this is about 675000; half the speed
  // doubles it.
  const f64 s = f32_at(cpu, speeds + 4 * row(cpu, 0));
  f64 t = ppc::fdivs(1.0, 60.0);
  t = ppc::fdivs(t, s);
  const u32 clock = rt::read32(cpu, at::bus_clock_speed) >> 2;
  t = ppc::fmuls(t, ppc::to_single(int_to_float<Self>(cpu, 0, clock, false)));
  set_fpr(cpu.regs, 1, t);
  // Nothing may be put between these two calls that touches r3 or r4, since the second takes the
  // first one's result straight from there.
  call_from<Self, at::__cvt_dbl_usll>(cpu);
  call_from<Self, at::lb_80019880>(cpu);  // the 64-bit result passes on in r3:r4
  // The count is settled first. The behaviour and the HUD damage below go by the stored count and
  // would miss a player entered after them.
  call_from<Self, at::fn_80188550>(cpu, {row(cpu, kCountRow) + 1});
  set_cpu_behaviour<3>(cpu, row(cpu, kBehaviourRow));
  const u32 damage = row(cpu, kDamageRow);
  u32 n = rt::read32(cpu, state_at(ts::cpu_count));
  for (u32 i = 1; i <= 3 && n != 0; ++i, --n) call_numbered<Self, at::Player_SetHUDDamage, 3>(cpu, i - 1, {i, damage});
  // This call goes to slots 1 to 3 whatever the count is, unlike the HUD damage above.
  for (u32 i = 1; i <= 3; ++i) call_numbered<Self, at::fn_8016B388, 3>(cpu, i - 1, {i, row(cpu, kDamageRow)});
  apply_mode<1>(cpu, row(cpu, kModeRow));
}

void fn_801891F4(Cpu& cpu) {
  constexpr u32 Self = at::fn_801891F4;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  // Guest words are big-endian, so the byte at offset 3 is the low byte of the port number.
  call_from<Self, at::gm_801A36C0>(cpu, {rt::read8(cpu, state_at(ts::player_port) + 3)});
  // Both halves of the button result are saved before the next call reuses r3 and r4.
  const u32 hi = cpu.regs.gpr[3];
  const u32 lo = cpu.regs.gpr[4];
  if (call_from<Self, at::gm_GetDbPauseFlag>(cpu, {2}) == 0) {
    // The flag is still 1 on the first run after the pause, so the settings are applied once per
    // closing and not on later runs.
    if (rt::read8(cpu, menu_at(tm::menu_open)) == 1) apply_settings(cpu);
    rt::write8(cpu, menu_at(tm::menu_open), 0);
    return;
  }
  // First run of a pause. The players are set to behaviour 0 while the menu is open; the chosen
  // row is not touched, and `apply_settings` brings it back.
  if (rt::read8(cpu, menu_at(tm::menu_open)) == 0) {
    call_from<Self, at::fn_801651FC>(cpu, {0, 0});
    set_cpu_behaviour<0>(cpu, 0);
    rt::write32(cpu, joint_frame(kOpenJoint), 0);
  }
  rt::write8(cpu, menu_at(tm::menu_open), 1);
  // Row 5 is never landed on.
  if (hi & kUp) {
    menu_sound<0>(cpu);
    const u32 c = cursor(cpu);
    if (c == 0) {
      rt::write8(cpu, menu_at(tm::cursor), kLastRow);
    } else {
      rt::write8(cpu, menu_at(tm::cursor), u8(c - 1));
      // Going up from row 6 gives 5 and is moved on to 4. From row 0 the cursor goes to the last
      // row.
      if (cursor(cpu) == kSwitchRow) rt::write8(cpu, menu_at(tm::cursor), 4);
    }
  }
  if (hi & kDown) {
    menu_sound<1>(cpu);
    const u32 c = cursor(cpu);
    if (c < kLastRow) {
      rt::write8(cpu, menu_at(tm::cursor), u8(c + 1));
      // The counterpart for going down: row 4 leads to 5 and then to 6, and the last row leads to
      // 0.
      if (cursor(cpu) == kSwitchRow) rt::write8(cpu, menu_at(tm::cursor), 6);
    } else {
      rt::write8(cpu, menu_at(tm::cursor), 0);
    }
  }
  // The cursor is read after the moves, so left, right and confirm act on the row just reached.
  switch (cursor(cpu)) {
    // The top value 5 matches the six speed factors; a larger one would index past the copied
    // table.
    case 0: cycle_row<2, 3>(cpu, hi, 5); break;
    case kItemRow:
      cycle_row<4, 5>(cpu, hi, 29);
      // Confirm is looked at after the row was cycled, so an item changed in the same run is the
      // one that appears.
      if (lo & kConfirm) {
        menu_sound<14>(cpu, 8);
        spawn_item(cpu);
      }
      break;
    case kCountRow: cycle_row<6, 7>(cpu, hi, 2); break;
    case kBehaviourRow: cycle_row<8, 9>(cpu, hi, 5); break;
    case kDamageRow: {
      // The end of the range is marked by a sound, the wrap round is not.
      const Change change = cycle_row<10, 11>(cpu, hi, 999);
      // Going from 998 to 999 makes this call; going left from 0 also gives 999 but counts as a
      // wrap and does not.
      if (change == Change::raised && rt::read32(cpu, row_value(kDamageRow)) == 999)
        call_from<Self, at::gm_801A36E0, 0>(cpu, {0, 25});
      else if (change == Change::lowered && rt::read32(cpu, row_value(kDamageRow)) == 0)
        call_from<Self, at::gm_801A36E0, 1>(cpu, {0, 25});
      break;
    }
    case kSwitchRow:
      if ((hi & kLeft) == 0) {
        if (hi & kRight) {
          menu_sound<15>(cpu);
          rt::write32(cpu, cursor_row(cpu), 1);
        }
      } else {
        menu_sound<16>(cpu);
        rt::write32(cpu, cursor_row(cpu), 0);
      }
      break;
    case kModeRow:
      // The mode takes effect at once, while the menu is still open, and is applied again when the
      // settings are. The other rows wait for the end of the pause.
      if (cycle_row<12, 13>(cpu, hi, 2) != Change::none) apply_mode<0>(cpu, row(cpu, kModeRow));
      break;
    case kResetRow:
      if (lo & kConfirm) {
        menu_sound<17>(cpu, 1);
        call_from<Self, at::fn_80188644>(cpu);
      }
      break;
    case kLeaveRow:
      if (lo & kConfirm) call_from<Self, at::gm_8016B328>(cpu);
      break;
    default: break;
  }
}

void fn_80189B88(Cpu& cpu) {
  constexpr u32 Self = at::fn_80189B88;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // With the menu marked closed, the first pause is treated as an opening and gets the set-up that
  // goes with it.
  rt::write8(cpu, menu_at(tm::cursor), 0);
  rt::write8(cpu, menu_at(tm::menu_open), 0);
  call_from<Self, at::GObj_Create, 0>(cpu, {14, 2, 0});
  // r3 still holds the object just created, so the two other arguments are written straight to
  // their registers.
  cpu.regs.gpr[4] = at::fn_801891F4;
  cpu.regs.gpr[5] = 0x15;
  call_guest_at_bl_or_last<Self, at::TUL_GObj_SetupProc, 0>(cpu);
  const u32 g = call_from<Self, at::GObj_Create, 1>(cpu, {14, 15, 0});
  // The HUD symbol: its word is the model set, whose first word is the
  // model description, whose first word is the root joint's description.
  const auto model = [&cpu] { return rt::read32(cpu, rt::read32(cpu, at::lbl_804D662C)); };
  // The HUD object is separate from the one that runs the menu proc, and it is the one that gets a
  // model and a render link.
  const u32 root = call_from<Self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, model())});
  rt::write32(cpu, menu_at(tm::hud_gobj), g);
  call_from<Self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<Self, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, 11, 0});
  call_from<Self, at::TUL_GObj_SetupProc, 1>(cpu, {g, at::fn_80188EE8, 0x11});
  call_from<Self, at::gm_8016895C>(cpu, {root, model(), 0});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::TUL_JObjReqAnimAll>(cpu, {root});
  call_from<Self, at::TUL_JObjAnimAll>(cpu, {root});
  // The HUD proc finds its joints by number in this table. The frame counters start at 0 here and
  // two of them are corrected below.
  for (u32 i = 0; i < tm::kJoints; ++i) {
    rt::write32(cpu, joint_frame(i), 0);
    // Variadic calls on PowerPC tell by a condition register bit whether floating-point arguments
    // are passed; none are here. The list of joint numbers ends with -1.
    clear_float_args_flag(cpu);
    call_from<Self, at::lb_80011E24>(cpu, {root, joint_slot(i), i, u32(-1)});
  }
  // Both start closed.
  rt::write32(cpu, joint_frame(kOpenJoint), 30);
  rt::write32(cpu, joint_frame(kMenuJoint), 30);
  reset_rows(cpu);
}

// Prepares the match start record `a` and the training state.
void gm_80189CDC(Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3];
  clear_byte_bits(cpu, a + 0x00, 0xE0);
  rt::write8(cpu, a + 0x08, 1);
  rt::write8(cpu, a + 0x0B, 0xFF);
  rt::write16(cpu, a + 0x20, 0xFFFF);
  set_byte_bits(cpu, a + 0x05, 0x80);
  // The entries go from the start record to the saved copy and from there to the working copy,
  // which is later used to enter players again during the match.
  for (u32 i = 0; i < ts::kEntries; ++i) {
    const u32 saved = menu_at(tm::saved_entries) + kEntrySize * i;
    copy_words(cpu, saved, a + kStartPlayers + kEntrySize * i, kEntrySize);
    copy_words(cpu, cpu_entry(i), saved, kEntrySize);
  }
  // The record counts ports from 1, the training state from 0: a 4 becomes 3, the value tested in
  // `apply_mode`.
  rt::write32(cpu, state_at(ts::player_port), u32(rt::read8(cpu, a + kStartPlayers + 4)) - 1);
  // One computer player, in step with the count row that `reset_rows` leaves at 0.
  rt::write32(cpu, state_at(ts::cpu_count), 1);
  for (u32 k = 0; k < ts::kKinds; ++k) rt::write32(cpu, kind_best(k), 0);
}

void fn_8018A000(Cpu& cpu) {
  constexpr u32 Self = at::fn_8018A000;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Sixteen bytes are four words, the size of the two kept values and their flags, so numbers of
  // an earlier match are not shown again.
  call_from<Self, at::memzero>(cpu, {state_at(ts::kept_a), 16});
  clear_float_args_flag(cpu);
  // The symbol's address lands in `lbl_804D662C`, which the builder called below reads; the
  // returned archive is kept separately.
  const u32 archive = call_from<Self, at::lbArchive_80016DBC>(
      cpu, {at::training_hud_file, at::lbl_804D662C, at::training_hud_symbol, 0});
  rt::write32(cpu, at::lbl_804D6628, archive);
  // The joint table must be filled before `label_x` is called further down, as that function
  // asserts on joint 1.
  call_from<Self, at::fn_80189B88>(cpu);
  call_from<Self, at::ifAll_GetHUDGObj>(cpu);
  call_from<Self, at::TUL_SisLib_803A611C>(cpu, {0, 0, 9, 20, 0, 14, 0, 18});
  const bool us = call_from<Self, at::lbLang_IsSavedLanguageUS>(cpu) != 0;
  call_from<Self, at::TUL_SisLib_803A62A0>(cpu,
                                           {0, us ? at::text_setup_us : at::text_setup_other, at::text_setup_names});
  const f64 x = label_x<Self>(cpu);
  // The third value is the single nearest to 0.1, widened exactly, which differs slightly from the
  // double 0.1. The y of 150 is the one the HUD proc writes later.
  call_with_singles<Self, at::TUL_SisLib_803A5ACC>(cpu, {0, 0},
                                                   {x, 150.0, ppc::single_to_double(0x3DCCCCCD), 167.0, 16.0});
  // The HUD proc moves this text and changes its message on each run, so the handle has to be
  // stored before it first runs.
  rt::write32(cpu, menu_at(tm::label_text), cpu.regs.gpr[3]);
  const u32 t = label_text(cpu);
  call_from<Self, at::lbLang_IsSettingUS>(cpu);
  // Offset 2 is the message of item 0, the item that the cleared row selects.
  call_from<Self, at::TUL_SisLib_803A6368>(cpu, {t, u32(i32(i16(rt::read16(cpu, at::gmTraining_ItemTable + 2))))});
  rt::write8(cpu, label_text(cpu) + 0x48, 1);
  rt::write32(cpu, label_text(cpu) + 0x34, 0x3F333333);  // 0.7
  rt::write32(cpu, label_text(cpu) + 0x38, 0x3F19999A);  // 0.6
  rt::write8(cpu, label_text(cpu) + 0x4A, 2);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;

constexpr Port kPorts[] = {
    {at::gm_80188454, gm_80188454, kR3},   {at::fn_8018846C, fn_8018846C, kR3},   {at::fn_801884F8, fn_801884F8, kR3},
    {at::fn_80188550, fn_80188550, kNone}, {at::fn_80188644, fn_80188644, kNone}, {at::fn_80188738, fn_80188738, kNone},
    {at::fn_80188910, fn_80188910, kNone}, {at::fn_80188B3C, fn_80188B3C, kNone}, {at::fn_80188D3C, fn_80188D3C, kNone},
    {at::fn_80188EE8, fn_80188EE8, kNone}, {at::fn_801891F4, fn_801891F4, kNone}, {at::fn_80189B88, fn_80189B88, kNone},
    {at::gm_80189CDC, gm_80189CDC, kNone}, {at::fn_8018A000, fn_8018A000, kR3},
};
// A port added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The one name with external linkage in this unit; the ports are reached through the table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1884
