// Records screen 3: a scrolling list of stat kinds with a cursor, and beside
// it the best five names or fighters for the selected kind; its record,
// entry, process, closing, arrows and input.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/records_screen3.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/menu_closing_step.h"
#include "game/shared/kept_fprs.h"
#include "game/shared/record_stat_kinds.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/saved_registers.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/user_data_free.h"
#include "ppc/fp.h"

#include <algorithm>

namespace korv::game::tu::u_vantor_mn_mndiagram3 {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnDiagram_IsDistanceOverflow = 0x8023EA54;
constexpr u32 mnDiagram_ConvertDistanceForDisplay = 0x8023EAC4;
constexpr u32 mnDiagram_FormatDecimalNumber = 0x8023F14C;
constexpr u32 mnDiagram_FormatTime = 0x8023F238;
constexpr u32 mnDiagram_IntToStr = 0x8023F334;
constexpr u32 mnDiagram_CreateFighterIcon = 0x80242B38;
constexpr u32 mnDiagram_Init = 0x802437E8;
constexpr u32 mnDiagram2_IsTimeStat = 0x80243A3C;
constexpr u32 mnDiagram2_IsDistanceStat = 0x80243A5C;
constexpr u32 mnDiagram2_IsPercentageStat = 0x80243A84;
constexpr u32 mnDiagram2_IsIconOnlyStat = 0x80243AB4;
constexpr u32 mnDiagram2_GetStatValue = 0x80244330;
constexpr u32 mnDiagram2_Init = 0x802453B0;
constexpr u32 mnDiagram2_GetRankedFighter = 0x8024541C;
constexpr u32 mnDiagram2_GetRankedName = 0x80245684;
constexpr u32 mnDiagram2_GetAggregatedFighterRank = 0x8024589C;
constexpr u32 mnDiagram2_ClearDetailView = 0x80245AE4;
constexpr u32 mnDiagram3_PopulateRankings = 0x80245BA4;
constexpr u32 mnDiagram3_HandleInput = 0x802461BC;
constexpr u32 mnDiagram3_UpdateScrollArrows = 0x80246D40;
constexpr u32 mnDiagram3_OnAnimComplete = 0x80246E04;
constexpr u32 mnDiagram3_Think = 0x80246E64;
constexpr u32 mnDiagram3_FreeUserData = 0x80246F0C;
constexpr u32 mnDiagram3_InitUserData = 0x80246F2C;
constexpr u32 mnDiagram3_Create = 0x80247008;
constexpr u32 mnDiagram3_Init = 0x8024714C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 mnDiagram3_803EEC10 = 0x803EEC10;  // the closing animation's frame range
constexpr u32 mnDiagram3_803EEC1C = 0x803EEC1C;  // the arrows' frame range
constexpr u32 mnDiagram3_803EEC28 = 0x803EEC28;  // offset vector of the row labels
constexpr u32 name_column_offset = 0x803EEC34;   // mnDiagram3_803EEC28 + 0x0C
constexpr u32 value_column_offset = 0x803EEC40;  // mnDiagram3_803EEC28 + 0x18
// This table and the one at unit_text_ids lie 0x30 bytes apart, which leaves room for 24 u16
// entries, so a kind used as an index here must stay below 24.
constexpr u32 mnDiagram3_803EEC4C = 0x803EEC4C;  // u16 label text id per kind
constexpr u32 unit_text_ids = 0x803EEC7C;        // u16 per kind, 0xFFFF none
constexpr u32 no_record_report = 0x803EECAC;
constexpr u32 record_file = 0x803EECC4;
constexpr u32 record_expression = 0x803EECD4;
constexpr u32 MenMainConB3_Top = 0x804A0844;
constexpr u32 MenMainCursorB3_Top = 0x804A0854;
constexpr u32 mn_804D4B64 = 0x804D4B64;  // the ranking's text colour
constexpr u32 joint_file = 0x804D4FD8;
constexpr u32 joint_expression = 0x804D4FE0;
constexpr u32 mnDiagram3_804D6C20 = 0x804D6C20;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 unsigned_bias = 0x804DBFF0;
constexpr u32 label_offset_x = 0x804DBFF8;
constexpr u32 label_height = 0x804DBFFC;
constexpr u32 signed_bias = 0x804DC000;
constexpr u32 ranking_scale = 0x804DC008;
constexpr u32 start_value = 0x804DC00C;  // the cursor's start; x of the ranking lines
constexpr u32 unit_shift = 0x804DC010;
constexpr u32 unit_box = 0x804DC014;
}  // namespace at

namespace stat = record_stat;
namespace d3 = records_screen3;

// TUL_GObj
constexpr u32 kRootJoint = 0x28;
constexpr u32 kUserData = 0x2C;
// GameRules
constexpr u32 kRulesOwnerFlag = 13;
// MainMenuState
constexpr u32 kMenuEvents = main_menu_state::kRecord + 0x08;
constexpr u32 kMenuMask = main_menu_state::kRecord + 0x0C;
// Init writes kThisScreen here on entry, and Think compares the byte each frame to learn whether
// this is still the records screen to show.
constexpr u32 kRecordsScreen = main_menu_state::kRecord + 0x10;
// The fighter of a ranking entry at +0, its count's low word at +12.
constexpr u32 kEntryCount = 12;

// Model joints.
constexpr u32 kClosingJoint = 1;
constexpr u32 kHiddenOnClose = 2;
constexpr u32 kArrowDown = 3;
constexpr u32 kArrowUp = 4;
// The y distance between this joint and kRankingNextRow is the row spacing of the ranking. The
// list of kinds takes its own spacing from kRowBase and kNextRowBase, so the two parts can have
// different row heights.
constexpr u32 kRankingBase = 6;
constexpr u32 kRankingNextRow = 7;
constexpr u32 kRowBase = 8;
constexpr u32 kNextRowBase = 9;

constexpr u32 kRecordsMenu = 30;
// Serves as both the value Init stores in kRecordsScreen and the value Think expects there; if the
// two uses disagreed, Think would free the screen on its first run under the records menu.
constexpr u32 kThisScreen = 2;
constexpr u32 kLeaveMenu = 28;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kNoSrtDirty = tul_jobj::JObjFlagNoSrtDirty;
constexpr u32 kNoName = 120;
constexpr u32 kNoUnit = 0xFFFF;
// Text id that replaces the table's unit for a distance value that mnDiagram_IsDistanceOverflow
// reports as too large for the smaller unit.
constexpr u32 kDistanceLargeUnit = 127;
constexpr u32 kRecordAssertLine = 1020;
// These numbers are the line arguments handed to __assert, one for each kind of joint access, so
// the report for a null joint tells which coordinate was being read or written.
constexpr u32 kGetXLine = 993;
constexpr u32 kGetYLine = 1006;
constexpr u32 kGetZLine = 1019;
constexpr u32 kSetXLine = 932;
constexpr u32 kSetYLine = 947;
constexpr u32 kSetZLine = 962;
constexpr u32 kMarkLine = 564;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_expression, 0};

// Menu input mask.
constexpr u32 kScreenSwitch = menu_input::kL | menu_input::kR;
constexpr u32 kOwnerSwitch = menu_input::kX | menu_input::kY;

// Value caps of the ranking.
constexpr u32 kTimeCap = 5'999'999;
// Caps are applied with an unsigned minimum, so a value such as 0xFFFFFFFF is also drawn as the
// cap and not as a negative number.
constexpr u32 kPercentCap = 9'999'999;
constexpr u32 kNumberCap = 99'999'999;

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }
// Create stores the screen GObj in this guest global. The input handler runs on a GObj of its own,
// so this is how it reaches the screen's record.
u32 screen_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnDiagram3_804D6C20); }
// The index must be below d3::kJointCount, and the array holds joints only after Create's lookup
// loop has run.
u32 joint(Cpu& cpu, u32 record, u32 i) { return rt::read32(cpu, record + d3::joints + 4 * i); }
u32 kind_count(Cpu& cpu, u32 record) { return stat::kind_count(rt::read8(cpu, record + d3::owner_flag) != 0); }

// A list position past the last kind wraps once.
u32 wrapped_kind(u32 position, u32 count) { return u8(i32(position) < i32(count) ? position : position - count); }

// The y translation of a model joint, asserted non-null.
template <u32 Self, u32 AssertK>
f64 joint_y(Cpu& cpu, u32 jobj) {
  return get_joint_single<Self, AssertK>(cpu, kJointTexts, jobj, tul_jobj::translate + 4, kGetYLine);
}

// The distance from one row to the next: the y of the second marker joint
// minus that of the first.
template <u32 Self, u32 AssertK>
f64 row_step(Cpu& cpu, u32 record, u32 first, u32 second) {
  // The result is signed: markers at y 9 and y 7 give a step of -2, which is negative for a list
  // that runs downward with y pointing up. Users either add the step in model space or negate it
  // for text. This takes two assert sites, AssertK and AssertK + 1.
  const f64 base = joint_y<Self, AssertK>(cpu, joint(cpu, record, first));
  return ppc::fsubs(joint_y<Self, AssertK + 1>(cpu, joint(cpu, record, second)), base);
}

// The guest's integer-to-single sequences through a stack slot.
f64 signed_single(Cpu& cpu, u32 slot, u32 value) {
  // The usual PowerPC conversion: the integer becomes the low word of a double with a fixed high
  // word, and subtracting the bias leaves the value. Flipping the top bit first moves signed
  // values into unsigned order, so 3 is stored as 0x80000003 and -1 as 0x7FFFFFFF. The slot must
  // be eight free bytes of the caller's guest frame.
  return ppc::fsubs(magic_double(cpu, slot, value ^ 0x80000000u, WordOrder::low_first), f64_at(cpu, at::signed_bias));
}
f64 unsigned_single(Cpu& cpu, u32 slot, u32 value) {
  // The top bit is not flipped here, so this form needs its own bias constant; pairing it with
  // signed_bias would shift the result.
  return ppc::fsubs(magic_double(cpu, slot, value, WordOrder::low_first), f64_at(cpu, at::unsigned_bias));
}

// The marking after a translation store in the screen's entry: through the
// engine's out-of-line setter unless the joint keeps its matrix.
template <u32 Self, u32 K>
void mark_through_setter(Cpu& cpu, u32 jobj) {
  // Without marking, the joint could go on being drawn with the matrix computed from its old
  // translation.
  if (!(rt::read32(cpu, jobj + tul_jobj::flags) & kNoSrtDirty))
    call_from<Self, at::TUL_JObjSetMtxDirty, K>(cpu, {jobj});
}

// The marking as the input handler expands it inline.
template <u32 Self, u32 K>
void mark_inline(Cpu& cpu, u32 jobj) {
  if (rt::read32(cpu, jobj + tul_jobj::flags) & kNoSrtDirty) return;
  // A joint already flagged as dirty is left alone, so repeated stores to one joint do not repeat
  // the engine call.
  if (jobj != 0 && !jobj_mtx_dirty_flag(cpu, jobj)) call_from<Self, at::TUL_JObjSetMtxDirtySub, K>(cpu, {jobj});
}

// The cursor joint moved to row value `r` beside the first row marker: its
// x and z, and its y `r` row steps down. Mark(joint, k) marks after the k-th
// store; the asserts start at AssertK.
template <u32 Self, u32 AssertK, class Mark>
void place_cursor(Cpu& cpu, u32 record, u32 cursor, f64 r, Mark mark) {
  // The step is taken before the cursor is touched. Counting from AssertK, the helper uses eight
  // assert sites: two here, then one read and one write for each of x, y and z. A caller must
  // leave that range of eight free of other asserts.
  const f64 step = row_step<Self, AssertK>(cpu, record, kRowBase, kNextRowBase);
  const f64 x = get_joint_single<Self, AssertK + 2>(cpu, kJointTexts, joint(cpu, record, kRowBase), tul_jobj::translate,
                                                    kGetXLine);
  // The null test is repeated before each of the three stores because each one reports a different
  // line number.
  if (cursor == 0) call_from<Self, at::__assert, AssertK + 3>(cpu, {at::joint_file, kSetXLine, at::joint_expression});
  store_f32(cpu, cursor + tul_jobj::translate, x);
  mark(cursor, 0);
  const f64 base_y = joint_y<Self, AssertK + 4>(cpu, joint(cpu, record, kRowBase));
  // Row value r scales the signed step: with a base y of 9, a step of -2 and r = 3, the cursor
  // goes to y 3. The position is computed from the first marker and not from the cursor's present
  // place, so repeated moves do not add up rounding errors.
  const f64 y = ppc::fmadds(step, r, base_y);
  if (cursor == 0) call_from<Self, at::__assert, AssertK + 5>(cpu, {at::joint_file, kSetYLine, at::joint_expression});
  store_f32(cpu, cursor + tul_jobj::translate + 4, y);
  mark(cursor, 1);
  const f64 z = get_joint_single<Self, AssertK + 6>(cpu, kJointTexts, joint(cpu, record, kRowBase),
                                                    tul_jobj::translate + 8, kGetZLine);
  if (cursor == 0) call_from<Self, at::__assert, AssertK + 7>(cpu, {at::joint_file, kSetZLine, at::joint_expression});
  store_f32(cpu, cursor + tul_jobj::translate + 8, z);
  mark(cursor, 2);
}

// The ten row labels built from the record's scroll position; `pos` and
// `slot` are the caller's frame places of the world position and of the
// integer conversion. Sites: K of the loop's calls, AssertK the first assert.
template <u32 Self, u32 K, u32 AssertK>
void rebuild_labels(Cpu& cpu, u32 record, u32 pos, u32 slot) {
  // Old labels must be freed before this runs, since the loop overwrites all ten slots and would
  // lose the handles still in them.
  const u32 first_row = rt::read8(cpu, record + d3::first_row);
  const f64 step = row_step<Self, AssertK>(cpu, record, kRowBase, kNextRowBase);
  // Writes the world position of the first row marker, displaced by the label vector, into pos as
  // three floats. The loop below derives every row from this one point.
  call_from<Self, at::lb_8000B1CC, K>(cpu, {joint(cpu, record, kRowBase), at::mnDiagram3_803EEC28, pos});
  for (u32 i = 0; i < d3::kRows; ++i) {
    // Text y has the opposite sign to world y, so both terms are negated: with pos y 9, step -2
    // and i = 3, the label's y is 6 - 9 = -3, which is the negative of the row's world y 3. The
    // offset subtracted from x is also passed on as the fourth float.
    const f64 fi = signed_single(cpu, slot, i);
    const f64 offset_x = f32_at(cpu, at::label_offset_x);
    call_with_singles<Self, at::TUL_SisLib_803A5ACC, K>(
        cpu, {0, 1},
        {ppc::fsubs(f32_at(cpu, pos), offset_x), ppc::fmadds(ppc::fneg(step), fi, ppc::fneg(f32_at(cpu, pos + 4))),
         f32_at(cpu, pos + 8), offset_x, f32_at(cpu, at::label_height)});
    // The new text object comes back in guest r3 and must be picked up before the next guest call
    // overwrites that register.
    const u32 text = cpu.regs.gpr[3];
    rt::write32(cpu, record + d3::row_texts + 4 * i, text);
    // The same wrap is used by the ranking for cursor row plus first_row, which keeps the label
    // under the cursor and the ranking shown beside it on the same kind.
    const u32 kind = wrapped_kind(i + first_row, kind_count(cpu, record));
    call_from<Self, at::TUL_SisLib_803A6368, K>(cpu, {text, rt::read16(cpu, at::mnDiagram3_803EEC4C + 2 * kind)});
  }
}

// ---- The ranking display ----

// A fighter icon hung below the ranking's base joint, `y` down its row.
template <u32 Self, u32 K>
void hang_icon(Cpu& cpu, u32 record, u32 icon, f64 y) {
  // The y given here is relative to the ranking's base joint, because the icon becomes its child
  // at the end; the parent supplies the rest of the position. For row 2 and a spacing of -4 the
  // caller passes -8.
  if (icon == 0) call_from<Self, at::__assert, 2 + 2 * K>(cpu, {at::joint_file, kSetYLine, at::joint_expression});
  store_f32(cpu, icon + tul_jobj::translate + 4, y);
  if (!(rt::read32(cpu, icon + tul_jobj::flags) & kNoSrtDirty)) {
    if (icon == 0) call_from<Self, at::__assert, 3 + 2 * K>(cpu, {at::joint_file, kMarkLine, at::joint_expression});
    if (!jobj_mtx_dirty_flag(cpu, icon)) call_from<Self, at::TUL_JObjSetMtxDirtySub, K>(cpu, {icon});
  }
  call_from<Self, at::TUL_JObjAddChild, K>(cpu, {joint(cpu, record, kRankingBase), icon});
}

// A column's text object at the world position of the ranking's base joint
// with an offset, in the ranking's scale, stored at `field`.
template <u32 Self, u32 K>
u32 create_column(Cpu& cpu, u32 record, u32 offset, u32 vec, u32 field) {
  // Computes the column's world position into vec. Only the row 0 pass of the ranking loop calls
  // this; later rows add lines to the object whose handle is kept at the given field.
  call_from<Self, at::lb_8000B1CC, K>(cpu, {joint(cpu, record, kRankingBase), offset, vec});
  const u32 text = call_from<Self, at::TUL_SisLib_803A6754, K>(cpu, {0, 1});
  rt::write32(cpu, record + field, text);
  // The scale is copied as a raw word, without a float conversion. The caller divides its line
  // offsets by this same constant, so a different scale here would also change the row spacing of
  // the text.
  const u32 scale = rt::read32(cpu, at::ranking_scale);
  rt::write32(cpu, text + tul_text::scale_x, scale);
  rt::write32(cpu, text + tul_text::scale_y, scale);
  rt::write32(cpu, text + tul_text::pos_x, rt::read32(cpu, vec));
  // World y points the other way from text y, hence the sign change; x and z are copied as they
  // are.
  store_f32(cpu, text + tul_text::pos_y, ppc::fneg(f32_at(cpu, vec + 4)));
  rt::write32(cpu, text + tul_text::pos_z, rt::read32(cpu, vec + 8));
  return text;
}

// A line of a column's text at the row's place.
template <u32 Self, u32 K>
void add_line(Cpu& cpu, u32 text, u32 string, f64 y) {
  // By the PowerPC calling convention for variadic functions, condition register bit 6 tells the
  // callee that float arguments are in floating-point registers. Without it, the two singles
  // passed here could be ignored.
  cpu.regs.cr |= rt::cr_bit(6);
  call_with_singles<Self, at::TUL_SisLib_803A6B98, K>(cpu, {text, string}, {f32_at(cpu, at::start_value), y});
}

// The best five names or fighters of the selected kind: their names or
// icons, their values, and the unit of each value.
void mnDiagram3_PopulateRankings(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_PopulateRankings;
  rt::Frame frame = rt::frame_enter(cpu, 240);
  KeptFprs kept_fprs(cpu, 27, 232);
  KeptGprs kept(cpu, 14, 128);
  // The GObj comes in guest r3 and is read before any guest call can replace it.
  const u32 record = user_data(cpu, cpu.regs.gpr[3]);
  const u32 vec = cpu.regs.gpr[1] + 8;
  const u32 entry = cpu.regs.gpr[1] + 24;
  const u32 slot = cpu.regs.gpr[1] + 80;
  // The string buffer starts at offset 88 and the kept general registers at 128, so a formatted
  // value has 40 bytes, terminator included, before it would overwrite saved registers.
  const u32 buffer = cpu.regs.gpr[1] + 88;
  const u32 owner = rt::read8(cpu, record + d3::owner_flag);
  const bool names = owner != 0;
  // Cursor row and scroll position together select the kind, which then stays fixed for all five
  // rows. The ranking must therefore be rebuilt whenever the cursor, the scroll position or the
  // owner changes.
  const u32 kind = wrapped_kind(rt::read8(cpu, record + d3::cursor_row) + rt::read8(cpu, record + d3::first_row),
                                stat::kind_count(names));
  const f64 spacing = row_step<self, 0>(cpu, record, kRankingBase, kRankingNextRow);

  for (u32 i = 0; i < d3::kRankedRows; ++i) {
    const f64 fi = signed_single(cpu, slot, i);
    // Lines inside a column are scaled along with the text, so the offset is divided by the scale
    // beforehand: spacing -4, scale 0.5 and row 2 give 8 / 0.5 = 16, which the scale brings back
    // to 8. Icons and unit texts use the spacing undivided.
    const f64 line_y = ppc::fdivs(ppc::fmuls(fi, ppc::fneg(spacing)), f32_at(cpu, at::ranking_scale));
    u32 subject = 0;
    if (names) {
      // For kinds of this sort no name column is created even when names are ranked; the rows get
      // a fighter icon from the aggregated entry further down.
      if (call_from<self, at::mnDiagram2_IsIconOnlyStat, 0>(cpu, {kind}) == 0) {
        if (i == 0) create_column<self, 0>(cpu, record, at::name_column_offset, vec, d3::name_column_text);
        subject = call_from<self, at::mnDiagram2_GetRankedName>(cpu, {kind, i}) & 0xFF;
        // A rank with no name behind it gets no name, value or unit, and the loop goes on to the
        // next rank.
        if (subject == kNoName) continue;
        const u32 text = call_from<self, at::GetNameText>(cpu, {subject});
        add_line<self, 0>(cpu, rt::read32(cpu, record + d3::name_column_text), text, line_y);
      }
    } else {
      // The fighter's id is kept in subject because the value lookup below needs it as well as the
      // icon.
      subject = call_from<self, at::mnDiagram2_GetRankedFighter>(cpu, {kind, i}) & 0xFF;
      const u32 icon = call_from<self, at::mnDiagram_CreateFighterIcon, 0>(cpu, {subject, 0});
      hang_icon<self, 0>(cpu, record, icon, ppc::fmuls(fi, spacing));
    }

    // The value column is one text object shared by the rows, so it is set up once, on row 0, with
    // its alignment and colour set before the first line is added.
    if (i == 0) {
      const u32 text = create_column<self, 1>(cpu, record, at::value_column_offset, vec, d3::value_column_text);
      rt::write8(cpu, text + tul_text::base_align, 2);
      rt::write32(cpu, text + tul_text::base_color, rt::read32(cpu, at::mn_804D4B64));
    }

    if (call_from<self, at::mnDiagram2_IsIconOnlyStat, 1>(cpu, {kind}) != 0) {
      // The aggregated entry is formed again for each of its uses.
      call_from<self, at::mnDiagram2_GetAggregatedFighterRank, 0>(cpu, {entry, kind, i});
      // The first byte of the entry is the fighter, with a special value for none; such a rank
      // gets neither an icon nor a count, and its unit is passed over too.
      if (rt::read8(cpu, entry) == stat::kNoFighter) continue;
      call_from<self, at::mnDiagram2_GetAggregatedFighterRank, 1>(cpu, {entry, kind, i});
      const u32 icon = call_from<self, at::mnDiagram_CreateFighterIcon, 1>(cpu, {rt::read8(cpu, entry), 0});
      hang_icon<self, 1>(cpu, record, icon, ppc::fmuls(fi, spacing));
      call_from<self, at::mnDiagram2_GetAggregatedFighterRank, 2>(cpu, {entry, kind, i});
      call_from<self, at::mnDiagram_FormatDecimalNumber, 0>(cpu, {buffer, rt::read32(cpu, entry + kEntryCount), 0});
      add_line<self, 1>(cpu, rt::read32(cpu, record + d3::value_column_text), buffer, line_y);
    } else {
      // The owner flag tells the lookup whether subject is a name or a fighter. The tests that
      // follow form a chain in which the first match decides the format, and a kind that matches
      // none is drawn as a plain number.
      const u32 v = call_from<self, at::mnDiagram2_GetStatValue, 0>(cpu, {owner, kind, subject});
      if (call_from<self, at::mnDiagram2_IsTimeStat>(cpu, {kind}) != 0) {
        call_from<self, at::mnDiagram_FormatTime>(cpu, {buffer, std::min(v, kTimeCap)});
      } else if (call_from<self, at::mnDiagram2_IsDistanceStat, 0>(cpu, {kind}) != 0) {
        // A distance is converted to its display unit first and capped afterwards, so the cap
        // applies to the number drawn. The time, percentage and plain values are capped before
        // formatting.
        const u32 shown = call_from<self, at::mnDiagram_ConvertDistanceForDisplay>(cpu, {v});
        call_from<self, at::mnDiagram_IntToStr>(cpu, {buffer, std::min(shown, kNumberCap)});
      } else if (call_from<self, at::mnDiagram2_IsPercentageStat>(cpu, {kind}) != 0) {
        // The last argument is 2 for percentages and 0 for plain counts; it is the only difference
        // in how the two calls format, apart from the cap.
        call_from<self, at::mnDiagram_FormatDecimalNumber, 1>(cpu, {buffer, std::min(v, kPercentCap), 2});
      } else {
        call_from<self, at::mnDiagram_FormatDecimalNumber, 2>(cpu, {buffer, std::min(v, kNumberCap), 0});
      }
      add_line<self, 2>(cpu, rt::read32(cpu, record + d3::value_column_text), buffer, line_y);
    }

    const u32 unit_id = rt::read16(cpu, at::unit_text_ids + 2 * kind);
    // Kinds marked 0xFFFF in the table have no unit, so the row is finished and its unit slot is
    // left untouched.
    if (unit_id == kNoUnit) continue;
    // The position is computed again for each row with a unit, since the column setup filled vec
    // only on row 0.
    call_from<self, at::lb_8000B1CC, 2>(cpu, {joint(cpu, record, kRankingBase), at::value_column_offset, vec});
    const f64 box = f32_at(cpu, at::unit_box);
    // A unit is a text object of its own, so its row offset goes into its position: spacing -4,
    // row 2 and world y 5 give 8 - 5 = 3. It sits unit_shift to the side of the value column's x.
    call_with_singles<self, at::TUL_SisLib_803A5ACC>(
        cpu, {0, 1},
        {ppc::fadds(f32_at(cpu, vec), f32_at(cpu, at::unit_shift)),
         ppc::fmsubs(ppc::fneg(spacing), fi, f32_at(cpu, vec + 4)), f32_at(cpu, vec + 8), box, box});
    const u32 unit = cpu.regs.gpr[3];
    // One handle is kept per ranking row, so that each unit can be reached separately later.
    rt::write32(cpu, record + d3::unit_texts + 4 * i, unit);
    rt::write8(cpu, unit + tul_text::base_align, 1);
    rt::write32(cpu, unit + tul_text::base_color, rt::read32(cpu, at::mn_804D4B64));
    // The overflow test gets the raw value, not the converted or capped one shown in the row. The
    // order of the condition matters too: the value is fetched a second time only for distance
    // kinds.
    if (call_from<self, at::mnDiagram2_IsDistanceStat, 1>(cpu, {kind}) != 0 &&
        call_from<self, at::mnDiagram_IsDistanceOverflow>(
            cpu, {call_from<self, at::mnDiagram2_GetStatValue, 1>(cpu, {owner, kind, subject})}) != 0)
      call_from<self, at::TUL_SisLib_803A6368, 0>(cpu, {unit, kDistanceLargeUnit});
    else
      call_from<self, at::TUL_SisLib_803A6368, 1>(cpu, {unit, unit_id});
  }
}

// ---- Input ----

// The owner flag kept in the game rules for the next visit.
template <u32 Self, u32 K>
void save_owner(Cpu& cpu, u32 record) {
  // The flag is read from the record before the guest call, and the rules pointer that the call
  // returns is used at once. InitUserData reads the same byte, which is how the choice of names or
  // fighters survives leaving the screen.
  const u32 owner = rt::read8(cpu, record + d3::owner_flag);
  rt::write8(cpu, call_from<Self, at::gmMainLib_GetGameRules, K>(cpu) + kRulesOwnerFlag, u8(owner));
}

// The ten row labels freed and their slots cleared.
template <u32 Self, u32 K>
void free_labels(Cpu& cpu) {
  const u32 record = user_data(cpu, screen_gobj(cpu));
  for (u32 i = 0; i < d3::kRows; ++i) {
    const u32 slot = record + d3::row_texts + 4 * i;
    const u32 text = rt::read32(cpu, slot);
    // Empty slots are skipped and freed ones are zeroed, so calling this twice in a row does not
    // free a text twice.
    if (text == 0) continue;
    call_from<Self, at::TUL_SisLib_803A5CC4, K>(cpu, {text});
    rt::write32(cpu, slot, 0);
  }
}

// The ranking display built again for the record as it is now.
template <u32 Self, u32 K>
void refresh_ranking(Cpu& cpu) {
  const u32 gobj = screen_gobj(cpu);
  // The old display is cleared before the new one is built, because PopulateRankings overwrites
  // the stored text handles. K counts the calls of the clearing function in the input handler,
  // where two come before the first refresh; subtracting 2 makes the populate calls count from 0,
  // so K must be at least 2.
  call_from<Self, at::mnDiagram2_ClearDetailView, K>(cpu, {gobj});
  call_from<Self, at::mnDiagram3_PopulateRankings, K - 2>(cpu, {gobj});
}

// The cursor moved to the record's row; `site` numbers the move among the
// handler's two.
template <u32 Self, u32 Site>
void follow_cursor(Cpu& cpu, u32 record) {
  // The cursor has a GObj separate from the screen's, and its root joint is the one that moves.
  const u32 cursor = rt::read32(cpu, rt::read32(cpu, record + d3::cursor_gobj) + kRootJoint);
  const f64 r = unsigned_single(cpu, cpu.regs.gpr[1] + 264, rt::read8(cpu, record + d3::cursor_row));
  // Each move uses eight assert sites and three marking sites: Site 0 takes asserts 2 to 9 and
  // marks 0 to 2, Site 1 takes asserts 12 to 19 and marks 3 to 5. The gaps at 0, 10 and 20 belong
  // to the label rebuilds.
  place_cursor<Self, 2 + 10 * Site>(cpu, record, cursor, r, [&cpu](u32 jobj, u32 k) {
    if (k == 0)
      mark_inline<Self, 3 * Site>(cpu, jobj);
    else if (k == 1)
      mark_inline<Self, 3 * Site + 1>(cpu, jobj);
    else
      mark_inline<Self, 3 * Site + 2>(cpu, jobj);
  });
}

// A scroll step: the labels built again at the new position.
template <u32 Self, u32 K, u32 AssertK>
void scroll_labels(Cpu& cpu, u32 record, u32 pos) {
  // Freeing comes first because the rebuild writes new handles into the same slots. The 2 added to
  // K allows for the two earlier label releases, in the leave and screen switch branches.
  free_labels<Self, K + 2>(cpu);
  rebuild_labels<Self, K, AssertK>(cpu, record, cpu.regs.gpr[1] + pos, cpu.regs.gpr[1] + 264);
}

// One frame of the screen's input: leave, another records screen, names or
// fighters, or a step up or down; one action a frame.
void mnDiagram3_HandleInput(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_HandleInput;
  rt::Frame frame = rt::frame_enter(cpu, 320);
  KeptFprs kept_fprs(cpu, 29, 312);
  KeptGprs kept(cpu, 26, 272);
  const u32 input_gobj = cpu.regs.gpr[3];
  const u32 record = user_data(cpu, screen_gobj(cpu));
  // The tests below run in a fixed order, so if several buttons are in the mask the first match
  // wins: back, then screen switch, owner switch, up and down.
  const u32 mask = call_from<self, at::mn_80229624>(cpu, {4});
  rt::write32(cpu, kMenuMask, mask);
  rt::write32(cpu, kMenuEvents, 0);

  if (mask & menu_input::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {interface_sound::kBack});
    rt::write8(cpu, main_menu_state::kConfirmed, 0);
    const u32 gobj = screen_gobj(cpu);
    const u32 shown = user_data(cpu, gobj);
    // The owner is saved while the record is still there to be read; the displays, the cursor and
    // the labels are taken down afterwards, and the menu change comes last.
    save_owner<self, 0>(cpu, shown);
    call_from<self, at::mnDiagram2_ClearDetailView, 0>(cpu, {gobj});
    call_from<self, at::TUL_GObjFree, 0>(cpu, {rt::read32(cpu, shown + d3::cursor_gobj)});
    free_labels<self, 0>(cpu);
    call_from<self, at::mn_80229894>(cpu, {kLeaveMenu, 0, 3});
    return;
  }
  if (mask & kScreenSwitch) {
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {interface_sound::kAccept});
    const u32 gobj = screen_gobj(cpu);
    const u32 shown = user_data(cpu, gobj);
    save_owner<self, 1>(cpu, shown);
    call_from<self, at::mnDiagram2_ClearDetailView, 1>(cpu, {gobj});
    call_from<self, at::TUL_GObjFree, 1>(cpu, {rt::read32(cpu, shown + d3::cursor_gobj)});
    free_labels<self, 1>(cpu);
    // This frees the GObj that the handler itself runs on, so the screen being left takes no more
    // input even though its own GObj lives on for a while. With L and R both in the mask, L
    // decides the next screen.
    call_from<self, at::TUL_GObjFree, 2>(cpu, {input_gobj});
    // The screen GObj stays: its Think frees it once the other screen is in.
    if (mask & menu_input::kL)
      call_from<self, at::mnDiagram2_Init>(cpu);
    else
      call_from<self, at::mnDiagram_Init>(cpu, {0, 0});
    return;
  }
  if (mask & kOwnerSwitch) {
    // With no names registered there is nothing to switch to, so the press is refused with a sound
    // and the record stays unchanged.
    if (call_from<self, at::GetNameCount>(cpu) == 0) {
      call_from<self, at::lbAudioAx_80024030, 2>(cpu, {interface_sound::kRefused});
      return;
    }
    call_from<self, at::lbAudioAx_80024030, 3>(cpu, {interface_sound::kAccept});
    const u32 owner = rt::read8(cpu, record + d3::owner_flag) == 0 ? 1 : 0;
    rt::write8(cpu, record + d3::owner_flag, u8(owner));
    // Going back to fighters can leave the scroll position too far down for that list, so it
    // returns to the top. Were kFighterKinds 20, first_row 9 would be kept, while 10 or more would
    // become 0. The cursor row is not changed.
    if (owner == 0 && i32(rt::read8(cpu, record + d3::first_row)) + i32(d3::kRows) >= i32(stat::kFighterKinds))
      rt::write8(cpu, record + d3::first_row, 0);
    // Both the labels and the ranking are rebuilt, since the number of kinds can depend on the
    // owner and with it the kind that a wrapped row stands for.
    scroll_labels<self, 0, 0>(cpu, record, 220);
    refresh_ranking<self, 2>(cpu);
    return;
  }
  const u32 cursor_row = rt::read8(cpu, record + d3::cursor_row);
  const u32 first_row = rt::read8(cpu, record + d3::first_row);
  if (mask & menu_input::kUp) {
    // The cursor moves within the visible rows first; the labels stay as they are and only the
    // ranking changes. Once the cursor is on the top row, the list scrolls under it instead. At
    // the very top nothing happens, and a down press in the same mask is not looked at.
    if (cursor_row != 0) {
      call_from<self, at::lbAudioAx_80024030, 4>(cpu, {interface_sound::kStep});
      rt::write8(cpu, record + d3::cursor_row, u8(cursor_row - 1));
      follow_cursor<self, 0>(cpu, record);
      refresh_ranking<self, 3>(cpu);
    } else if (first_row != 0) {
      call_from<self, at::lbAudioAx_80024030, 5>(cpu, {interface_sound::kStep});
      rt::write8(cpu, record + d3::first_row, u8(first_row - 1));
      scroll_labels<self, 1, 10>(cpu, record, 192);
      refresh_ranking<self, 4>(cpu);
    }
  } else if (mask & menu_input::kDown) {
    if (cursor_row < d3::kRows - 1) {
      call_from<self, at::lbAudioAx_80024030, 6>(cpu, {interface_sound::kStep});
      rt::write8(cpu, record + d3::cursor_row, u8(cursor_row + 1));
      follow_cursor<self, 1>(cpu, record);
      // The row is stored before the cursor and the ranking are updated, because both read it back
      // from the record.
      refresh_ranking<self, 5>(cpu);
    } else if (i32(first_row) + i32(d3::kRows) < i32(kind_count(cpu, record))) {
      call_from<self, at::lbAudioAx_80024030, 7>(cpu, {interface_sound::kStep});
      rt::write8(cpu, record + d3::first_row, u8(first_row + 1));
      scroll_labels<self, 2, 20>(cpu, record, 164);
      refresh_ranking<self, 6>(cpu);
    }
  }
}

// ---- The screen ----

// The two arrows animated; each is shown while there are kinds beyond the
// list's edge in its direction.
void mnDiagram3_UpdateScrollArrows(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_UpdateScrollArrows;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = user_data(cpu, cpu.regs.gpr[3]);
  // The arrow's animation is advanced before its visibility is set, and this happens for hidden
  // arrows as well, so an arrow that reappears is not restarted by this code.
  call_from<self, at::mn_8022ED6C, 0>(cpu, {joint(cpu, record, kArrowDown), at::mnDiagram3_803EEC1C});
  if (i32(rt::read8(cpu, record + d3::first_row)) + i32(d3::kRows) < i32(kind_count(cpu, record)))
    call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {joint(cpu, record, kArrowDown), kHidden});
  else
    call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {joint(cpu, record, kArrowDown), kHidden});
  call_from<self, at::mn_8022ED6C, 1>(cpu, {joint(cpu, record, kArrowUp), at::mnDiagram3_803EEC1C});
  if (rt::read8(cpu, record + d3::first_row) != 0)
    call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {joint(cpu, record, kArrowUp), kHidden});
  else
    call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {joint(cpu, record, kArrowUp), kHidden});
}

// The closing animation; the GObj goes when it reaches its end frame.
void mnDiagram3_OnAnimComplete(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_OnAnimComplete;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = user_data(cpu, gobj);
  // Think installs this as the process once the menus have moved on; each run advances the closing
  // joint through the given frame range.
  step_closing_then_free<self>(cpu, gobj, joint(cpu, record, kClosingJoint), at::mnDiagram3_803EEC10);
}

// The screen's process: the arrows while it is the records screen shown;
// gone at once when another records screen took over; a closing animation
// once the menus have moved on.
void mnDiagram3_Think(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_Think;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = user_data(cpu, gobj);
  // The page is tested before the screen number, so the screen number matters only while the
  // records menu is current; leaving the menu leads to the animation, whereas switching between
  // records screens does not.
  if (rt::read8(cpu, main_menu_state::kPage) == kRecordsMenu) {
    if (rt::read8(cpu, kRecordsScreen) == kThisScreen)
      call_from<self, at::mnDiagram3_UpdateScrollArrows>(cpu, {gobj});
    else
      call_from<self, at::TUL_GObjFree>(cpu, {gobj});
    // Returning at once is required here, since the GObj may just have been freed and its record
    // must not be touched again.
    return;
  }
  // Think removes its own running process and puts the closing one in its place, so from then on
  // the closing step runs and the test above is not repeated.
  call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  const u32 proc = call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mnDiagram3_OnAnimComplete, 0});
  stamp_run_phase(cpu, proc);
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {joint(cpu, record, kHiddenOnClose), kHidden});
}

// A fresh record: the list at its top, the owner kept in the game rules, no
// texts and no cursor yet.
void mnDiagram3_InitUserData(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_InitUserData;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = cpu.regs.gpr[3];
  rt::write8(cpu, record + d3::menu_at_entry, rt::read8(cpu, main_menu_state::kPage));
  // Only the low byte of the menu cursor is kept. Init sets that cursor to 0 before calling
  // Create, so on that path the list opens on its first row.
  rt::write8(cpu, record + d3::cursor_row, u8(rt::read16(cpu, main_menu_state::kCursor)));
  rt::write8(cpu, record + d3::init_flag, 1);
  rt::write8(cpu, record + d3::first_row, 0);
  const u32 rules = call_from<self, at::gmMainLib_GetGameRules>(cpu);
  rt::write8(cpu, record + d3::owner_flag, rt::read8(cpu, rules + kRulesOwnerFlag));
  // Zero marks a slot as empty, which free_labels relies on when it decides what to free.
  for (u32 i = 0; i < d3::kRows; ++i) rt::write32(cpu, record + d3::row_texts + 4 * i, 0);
  rt::write32(cpu, record + d3::cursor_gobj, 0);
  // Clears each word from the name column up to, but not including, the cursor GObj, so this loop
  // depends on the order of the fields in the record. The joint array is not set here; Create
  // fills it.
  for (u32 a = d3::name_column_text; a < d3::cursor_gobj; a += 4) rt::write32(cpu, record + a, 0);
}

// The screen GObj with its model, its record and its process.
void mnDiagram3_Create(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_Create;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 argument = cpu.regs.gpr[3];
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  // The global is set early because the helpers used after Create find the screen and its record
  // through it.
  rt::write32(cpu, at::mnDiagram3_804D6C20, gobj);
  const u32 root = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainConB3_Top)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 6, 128});
  // The model descriptor is four words: the joint tree at +0 and the three animation tables at +4,
  // +8 and +12.
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {root, rt::read32(cpu, at::MenMainConB3_Top + 4), rt::read32(cpu, at::MenMainConB3_Top + 8),
            rt::read32(cpu, at::MenMainConB3_Top + 12)});
  // The model is put on frame 0 and its animation run once, so it is posed before Init reads joint
  // positions for the row spacing and the cursor.
  call_with_singles<self, at::TUL_JObjReqAnimAll>(cpu, {root}, {0.0});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {root});
  const u32 record = call_from<self, at::TUL_MemAlloc>(cpu, {d3::kSize});
  if (record == 0) {
    print_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert>(cpu, {at::record_file, kRecordAssertLine, at::record_expression});
  }
  call_from<self, at::mnDiagram3_InitUserData>(cpu, {record, argument});
  // Attaches the record to the GObj together with the function that frees it, so the record's
  // lifetime follows the GObj's. User data lookups on the screen work from this point on.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::mnDiagram3_FreeUserData, record});
  for (u32 i = 0; i < d3::kJointCount; ++i) {
    // The call takes a variable argument list ending in 0xFFFFFFFF and passes no floats, so the
    // flag that add_line sets for its singles is cleared here. Each pass stores the joint with
    // index i in the record.
    clear_float_args_flag(cpu);
    call_from<self, at::lb_80011E24>(cpu, {root, record + d3::joints + 4 * i, i, 0xFFFFFFFFu});
  }
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mnDiagram3_Think, 0});
}

// Enters records screen 3: the screen, its cursor on the first row, the row
// labels, the ranking and the input process.
void mnDiagram3_Init(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram3_Init;
  rt::Frame frame = rt::frame_enter(cpu, 152);
  KeptFprs kept_fprs(cpu, 29, 144);
  KeptGprs kept(cpu, 26, 104);
  rt::write8(cpu, kRecordsScreen, kThisScreen);
  // This has to come before Create, whose record setup copies the cursor into cursor_row; an old
  // value would leave the record on a row other than the one where the cursor is drawn.
  rt::write16(cpu, main_menu_state::kCursor, 0);
  // No guest call has been made yet, so guest r3 still holds this function's own argument, which
  // is passed on unchanged.
  call_from<self, at::mnDiagram3_Create>(cpu, {cpu.regs.gpr[3]});

  const u32 record = user_data(cpu, screen_gobj(cpu));
  const u32 cursor_gobj = call_from<self, at::GObj_Create, 0>(cpu, {6, 7, 128});
  // The handle is kept so that the input handler can move the cursor and free it when the screen
  // is left.
  rt::write32(cpu, record + d3::cursor_gobj, cursor_gobj);
  const u32 cursor = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainCursorB3_Top)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {cursor_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), cursor});
  call_from<self, at::GObj_SetupGXLink>(cpu, {cursor_gobj, at::TUL_GObj_JObjCallback, 4, 128});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {cursor, rt::read32(cpu, at::MenMainCursorB3_Top + 4), rt::read32(cpu, at::MenMainCursorB3_Top + 8),
            rt::read32(cpu, at::MenMainCursorB3_Top + 12)});
  call_with_singles<self, at::TUL_JObjReqAnimAll>(cpu, {cursor}, {f32_at(cpu, at::start_value)});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {cursor});

  // The cursor takes assert sites 0 to 7 and the label rebuild below starts at 8. The joint array
  // must already be filled, which Create has done.
  place_cursor<self, 0>(cpu, user_data(cpu, screen_gobj(cpu)), cursor, f32_at(cpu, at::start_value),
                        [&cpu](u32 jobj, u32 k) {
                          if (k == 0)
                            mark_through_setter<self, 0>(cpu, jobj);
                          else if (k == 1)
                            mark_through_setter<self, 1>(cpu, jobj);
                          else
                            mark_through_setter<self, 2>(cpu, jobj);
                        });
  rebuild_labels<self, rt::kSoleSite, 8>(cpu, user_data(cpu, screen_gobj(cpu)), cpu.regs.gpr[1] + 72,
                                         cpu.regs.gpr[1] + 96);
  call_from<self, at::mnDiagram3_PopulateRankings>(cpu, {screen_gobj(cpu)});

  // The input process is created last, when the record, cursor, labels and ranking that it changes
  // are all in place. It has its own GObj, so a screen switch can stop input without removing the
  // screen.
  const u32 input = call_from<self, at::GObj_Create, 1>(cpu, {0, 1, 128});
  const u32 proc = call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::mnDiagram3_HandleInput, 0});
  stamp_run_phase(cpu, proc);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::mnDiagram3_PopulateRankings, mnDiagram3_PopulateRankings, kNone},
    {at::mnDiagram3_HandleInput, mnDiagram3_HandleInput, kNone},
    {at::mnDiagram3_UpdateScrollArrows, mnDiagram3_UpdateScrollArrows, kNone},
    {at::mnDiagram3_OnAnimComplete, mnDiagram3_OnAnimComplete, kNone},
    {at::mnDiagram3_Think, mnDiagram3_Think, kNone},
    {at::mnDiagram3_FreeUserData, free_user_data, kNone},
    {at::mnDiagram3_InitUserData, mnDiagram3_InitUserData, kNone},
    {at::mnDiagram3_Create, mnDiagram3_Create, kNone},
    {at::mnDiagram3_Init, mnDiagram3_Init, kNone},
};
// The entries must stay sorted by guest address; one added out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// Ties each guest address in the table to its function here. The rest of the code above sits in an
// unnamed namespace, so this is the one entry point that other code can link to.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mndiagram3
