// The stage switch menu: the 29 switchable stages in two columns, a cursor
// over the unlocked ones, switching the stage under it on and off, and the
// write-back of the switches into the saved preferences; its display with
// the icons, their labels, the cursor frame and the opening and closing.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/tul_jobj.h"
#include "game/shared/code_assert.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/guest_prologue.h"
#include "game/shared/joint_child.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/run_phase_stamp.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_mn_mnstagesw {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_801641E4 = 0x801641E4;
constexpr u32 gm_IsStageUnlocked = 0x80164250;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mn_802339FC = 0x802339FC;
constexpr u32 mnStageSw_8023593C = 0x8023593C;
constexpr u32 mnStageSw_802359C8 = 0x802359C8;
constexpr u32 mnStageSw_80235C58 = 0x80235C58;
constexpr u32 mnStageSw_80235DC8 = 0x80235DC8;
constexpr u32 fn_80235F80 = 0x80235F80;
constexpr u32 mnStageSw_80236178 = 0x80236178;
constexpr u32 mnStageSw_802364A0 = 0x802364A0;
constexpr u32 mnStageSw_80236548 = 0x80236548;
constexpr u32 fn_80236998 = 0x80236998;
constexpr u32 mnStageSw_80236CBC = 0x80236CBC;
constexpr u32 mnStageSw_80237410 = 0x80237410;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 MenMainConSs_Top = 0x804A0628;
constexpr u32 MenMainCursorSs_Top = 0x804A0638;
constexpr u32 mnStageSw_803ED488 = 0x803ED488;
constexpr u32 mnStageSw_803ED4C4 = 0x803ED4C4;
// The tables sit back to back. Five ranges of 12 bytes starting at mnStageSw_803ED488 take 60
// bytes (0x3C) and end at mnStageSw_803ED4C4, whose 29 bytes, one for each icon, fit in the 32
// bytes before this table. This one is indexed by the byte read from mnStageSw_803ED4C4, not by
// the icon number.
constexpr u32 mnStageSw_stageIcons = 0x803ED4E4;
constexpr u32 mnStageSw_804D4BB8 = 0x804D4BB8;
constexpr u32 mn_804D6BB5 = 0x804D6BB5;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 mnStageSw_804D6BF0 = 0x804D6BF0;
constexpr u32 mnStageSw_804D6BF4 = 0x804D6BF4;
}  // namespace at

using namespace main_menu_state;
// StageSwUserData
constexpr u32 kPageOfRecord = 0x00;
constexpr u32 kShownCursor = 0x01;
// One byte per icon, indexed by icon number. The 29 bytes fill 0x02 to 0x1E, so kState at 0x1F
// follows directly and another icon would overwrite it.
constexpr u32 kStageOn = 0x02;
constexpr u32 kState = 0x1F;
// Six joint pointers, indexed by the model joint numbers below, so they use 0x20 to 0x37.
constexpr u32 kJoints = 0x20;
// One text pointer per icon: 29 words from 0x40 end at 0x40 + 116 = 180, which is kUserDataSize.
// The pointers are filled in when the opening ends and are used again when the display closes.
constexpr u32 kLabels = 0x40;
constexpr u32 kUserDataSize = 180;
// MenuAnimRange
constexpr u32 kRangeStart = 0;
constexpr u32 kRangeEnd = 4;
constexpr u32 kRangeSize = 12;
// TUL_Text
constexpr u32 kTextScaleX = 0x24;
constexpr u32 kTextScaleY = 0x28;
constexpr u32 kTextByte48 = 0x48;
constexpr u32 kTextByte4A = 0x4A;

// Model joints.
constexpr u32 kPanel = 1;
constexpr u32 kCursorFrame = 2;
constexpr u32 kFirstColumn = 3;
// Used only for its y: its distance from kFirstColumn gives the height of one row.
constexpr u32 kPitchJoint = 4;
constexpr u32 kSecondColumnJoint = 5;
constexpr u32 kModelJoints = 6;
// Icon joints.
constexpr u32 kIndicator = 2;
constexpr u32 kHighlight = 3;

// Display states.
constexpr u32 kPageIdle = 0;
constexpr u32 kPageOpening = 1;
constexpr u32 kPageClosingBack = 2;
constexpr u32 kPageOpeningBack = 3;
constexpr u32 kPageClosing = 4;

constexpr u32 kLockedStageMessage = 37;
constexpr f32 kLabelScale = 0.0521f;
constexpr f32 kLabelLift = -1.6f;
constexpr f32 kLabelIndent = 1.0f;
constexpr f32 kLabelZ = 17.5f;
constexpr f32 kLabelWidth = 160.0f;
constexpr f32 kLabelHeight = 300.0f;
// TUL_GObj
constexpr u32 kUserData = 0x2C;

constexpr u32 kStageSwitchPage = 17;
constexpr u32 kIcons = 29;
// First icon of column 2. Icons 0 to 14 form column 1 with 15 rows and icons 15 to 28 form column
// 2 with 14 rows, so row 14 has no neighbour on the right.
constexpr u32 kSecondColumn = 15;
// Stored in the 16-bit cursor this becomes 0xFFFF, and its low byte 0xFF is still above the last
// icon, so both the word and the byte fail the "< kIcons" tests.
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kLeaveLock = 5;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kMainMenuExit = 2;

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }

rt::Frame open_frame_of(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

// Whether icon `icon`'s stage is unlocked, from the K-th such test in Self.
template <u32 Self, u32 K>
bool available(Cpu& cpu, u32 icon) {
  // The table byte is first turned into a stage number, and the unlock test takes that number.
  // Both calls use the same K, because the guest code makes them as a pair at each place where it
  // tests an icon.
  const u32 stage = call_from<Self, at::gm_801641CC, K>(cpu, {rt::read8(cpu, at::mnStageSw_803ED4C4 + icon)});
  return call_from<Self, at::gm_80164430, K>(cpu, {stage}) != 0;
}

// The switch bit of every available stage from its `stage_on` byte.
template <u32 Self, u32 K>
void write_back(Cpu& cpu, u32 record) {
  for (u32 icon = 0; icon < kIcons; ++icon) {
    const u32 bit = rt::read8(cpu, at::mnStageSw_803ED4C4 + icon);
    // Unavailable stages are skipped, not written as off. Their record byte is only a filler 0
    // from mnStageSw_80236CBC, and writing it would change the saved switch of a stage the player
    // cannot reach.
    if (available<Self, K>(cpu, icon))
      call_from<Self, at::gm_801641E4, K>(cpu, {bit, rt::read8(cpu, record + kStageOn + icon)});
  }
}

void mnStageSw_8023593C(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_8023593C;
  rt::Frame frame = open_frame_of(cpu, self);
  write_back<self, 0>(cpu, user_data(cpu, cpu.regs.gpr[3]));
}

// The available icon of p's column nearest to p, the lower first at equal
// distance; -1 when the column has none. Positions past the table (a cursor
// that never found an icon) search only the column's own icons.
void mnStageSw_80235C58(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80235C58;
  rt::Frame frame = open_frame_of(cpu, self);
  // Only the low byte counts, so a caller may pass the whole register.
  const u32 p = cpu.regs.gpr[3] & 0xFF;
  const u32 lo = p < kSecondColumn ? 0 : kSecondColumn;
  const u32 hi = p < kSecondColumn ? kSecondColumn - 1 : kIcons - 1;
  bool any = false;
  // This pass over the column has to come first: the search below has no upper bound and ends only
  // because some icon between lo and hi is known to be available.
  for (u32 icon = lo; icon <= hi && !any; ++icon) any = available<self, 0>(cpu, icon);
  if (!any) {
    cpu.regs.gpr[3] = kNone;
    return;
  }
  // p may lie past the table. Moving right from icon 14 asks for 14 + 15 = 29, which has no table
  // byte, so the range is checked before the icon is tested.
  if (p < kIcons && available<self, 1>(cpu, p)) {
    cpu.regs.gpr[3] = p;
    return;
  }
  // Looks outwards one step at a time. For p = 20 the order is 19, 21, 18, 22 and so on, within 15
  // to 28. For p = 29 the upper side is out of range from the start, and the lower side tries 28,
  // then 27.
  for (u32 k = 1;; ++k) {
    // Signed, because p - k drops below zero near the top of column 1; as an unsigned number it
    // would wrap to a huge value.
    const i32 below = i32(p) - i32(k);
    if (below >= i32(lo) && u32(below) <= hi && available<self, 2>(cpu, u32(below))) {
      cpu.regs.gpr[3] = u32(below);
      return;
    }
    if (p + k <= hi && available<self, 3>(cpu, p + k)) {
      cpu.regs.gpr[3] = p + k;
      return;
    }
  }
}

void show_on_value(Cpu& cpu, u32 record, u32 icon) {
  // kRuleValue holds the switch of the icon under the cursor, so it has to be reloaded with each
  // move. Otherwise fn_80236998 would find the old icon's value different from the new icon's byte
  // and copy it there.
  rt::write8(cpu, kRuleValue, rt::read8(cpu, record + kStageOn + icon));
}

// Up and down wrap inside the column and skip the unavailable icons; left
// and right go to the nearest available icon of the other column. A cursor
// outside the icons (none was available when the menu opened) stays.
void mnStageSw_80235DC8(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80235DC8;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 record = cpu.regs.gpr[3];
  const u32 events = cpu.regs.gpr[4];
  u32 c = rt::read16(cpu, kCursor) & 0xFF;
  if ((events & menu_input::kUp) != 0) {
    if (c >= kIcons) return;
    // The cursor is stepped before it is tested, so it leaves its icon even though that one is
    // available. If it is the only available icon of the column, the wrap leads back to it and the
    // loop ends there; this relies on the cursor starting on an available icon.
    do {
      // Wraps within the column: from 15 to 28 and from 0 to 14; any other icon steps to c - 1.
      c = c == kSecondColumn ? kIcons - 1 : c == 0 ? kSecondColumn - 1 : c - 1;
      rt::write16(cpu, kCursor, u16(c));
    } while (!available<self, 0>(cpu, c));
    show_on_value(cpu, record, c);
    return;
  }
  if ((events & menu_input::kDown) != 0) {
    if (c >= kIcons) return;
    do {
      // The reverse wrap: from 28 to 15 and from 14 to 0.
      c = c == kIcons - 1 ? kSecondColumn : c == kSecondColumn - 1 ? 0 : c + 1;
      rt::write16(cpu, kCursor, u16(c));
    } while (!available<self, 1>(cpu, c));
    show_on_value(cpu, record, c);
    return;
  }
  u32 nearest = kNone;
  if ((events & menu_input::kLeft) != 0) {
    // Column 1 has nothing to its left, and a cursor past the icons is left alone. What remains is
    // 15 to 28, so the row asked for below is 0 to 13.
    if (c < kSecondColumn || c >= kIcons) return;
    nearest = call_from<self, at::mnStageSw_80235C58, 0>(cpu, {c - kSecondColumn});
  } else if ((events & menu_input::kRight) != 0) {
    if (c >= kSecondColumn) return;
    nearest = call_from<self, at::mnStageSw_80235C58, 1>(cpu, {c + kSecondColumn});
  } else {
    return;
  }
  // The other column has no available icon, so cursor and kRuleValue both keep their values.
  if (nearest == kNone) return;
  rt::write16(cpu, kCursor, u16(nearest & 0xFF));
  show_on_value(cpu, record, nearest & 0xFF);
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::fn_80235F80, at::lbAudioAx_80024030, K>(cpu, {sound});
}

// The input process. It works on three shared values: kCursor, kRuleValue and the saved
// preferences. It does not touch the icons; fn_80236998 compares the cursor and value with the
// record, redraws what differs and then updates the record.
void fn_80235F80(Cpu& cpu) {
  constexpr u32 self = at::fn_80235F80;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 input = cpu.regs.gpr[3];
  const u32 events = call_from<self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, events);
  // The display object is kept in a global by mnStageSw_80236CBC, because this process runs on an
  // object of its own and needs the display's record.
  const u32 display = rt::read32(cpu, at::mnStageSw_804D6BF0);
  const u32 record = user_data(cpu, display);
  // Tested before the opening lock below, so going back works even while the menu is still
  // opening.
  if ((events & menu_input::kBack) != 0) {
    play<0>(cpu, 0);
    // fn_80236998 reads this flag when it sees that the page has changed: 0 selects
    // kPageClosingBack, any other value kPageClosing.
    rt::write8(cpu, kConfirmed, 0);
    // The switches have to reach the preferences before the save call that follows, or the save
    // would miss them.
    call_from<self, at::mnStageSw_8023593C, 0>(cpu, {rt::read32(cpu, at::mnStageSw_804D6BF0)});
    call_from<self, at::lbCardGame_SaveChanges, 0>(cpu);
    rt::write16(cpu, kInputLock, kLeaveLock);
    call_from<self, at::mn_802339FC>(cpu);
    // Frees the object this process was called with, so nothing may use it afterwards and the
    // function returns at once.
    call_from<self, at::TUL_GObjFree>(cpu, {input});
    return;
  }
  // Set to 1 by mnStageSw_80237410 and cleared by fn_80236998 when the opening animation has
  // ended. Until then presses other than back are ignored.
  if (rt::read8(cpu, at::mnStageSw_804D6BF4) != 0) return;
  // With no icon under the cursor the word is 0xFFFF, so A switches nothing.
  if ((events & menu_input::kA) != 0 && rt::read16(cpu, kCursor) < kIcons) {
    // Only kRuleValue is toggled here. The record's byte follows when fn_80236998 next compares
    // the two, and that difference is also what makes the indicator change.
    if (rt::read8(cpu, kRuleValue) == 0) {
      play<1>(cpu, 2);
      rt::write8(cpu, kRuleValue, 1);
    } else {
      // Counts from the record's bytes, where unavailable stages hold 0. With two stages on, the
      // count is 2 and the switch goes off; with one on, kRuleValue stays 1 and sound 3 plays in
      // place of sound 2.
      u32 on = 0;
      for (u32 icon = 0; icon < kIcons; ++icon)
        if (rt::read8(cpu, record + kStageOn + icon) != 0) ++on;
      // The last stage that is on stays on.
      if (on <= 1) {
        play<2>(cpu, 3);
      } else {
        play<3>(cpu, 2);
        rt::write8(cpu, kRuleValue, 0);
      }
    }
    write_back<self, 0>(cpu, record);
    return;
  }
  // A is tested again because A on a cursor outside the icons falls through to here; pressed
  // together with A, start does nothing.
  if ((events & menu_input::kA) == 0 && (events & menu_input::kStart) != 0) {
    play<4>(cpu, 1);
    // The mode is read before the write-back and the save, and kept until it selects how to leave.
    const u32 mode = call_from<self, at::gm_GetCurrentGameMode>(cpu);
    call_from<self, at::mnStageSw_8023593C, 1>(cpu, {rt::read32(cpu, at::mnStageSw_804D6BF0)});
    call_from<self, at::lbCardGame_SaveChanges, 1>(cpu);
    if (u8(mode) == kMainMenuMode)
      call_from<self, at::mn_80229860>(cpu, {kMainMenuExit});
    else
      call_from<self, at::mn_8022F4CC>(cpu);
    return;
  }
  // Goes on only if one of the low four event bits is set. Sound 2 plays before the move is tried,
  // so it is also heard when the cursor cannot move, as with left in column 1.
  if ((events & 0xF) == 0) return;
  play<5>(cpu, 2);
  call_from<self, at::mnStageSw_80235DC8>(cpu, {record, events});
}

// The icon joint of icon i: its place among its column joint's children.
void mnStageSw_802364A0(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  const u32 icon = cpu.regs.gpr[4] & 0xFF;
  const bool second = icon >= kSecondColumn;
  // The literals are kSecondColumnJoint and kFirstColumn. Icon 17, for example, is child 2 of
  // joint 5. This holds because mnStageSw_80236CBC adds the icon models to their columns in
  // ascending icon order; adding them in another order would give the wrong models here.
  const u32 column = rt::read32(cpu, record + kJoints + 4 * (second ? 5 : 3));
  cpu.regs.gpr[3] = nth_child(cpu, column, second ? icon - kSecondColumn : icon);
}

u32 model_joint(Cpu& cpu, u32 record, u32 index) { return rt::read32(cpu, record + kJoints + 4 * index); }

f64 single_at(Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }

// A cursor outside the icons (none of column 1 was available when the menu
// opened) has no stage byte, icon or label of its own.
bool on_icon(u32 icon) { return icon < kIcons; }

// Joint `index` of `model` (depth first) through the stack word that the
// guest code hands lb_80011E24 at its K-th call.
template <u32 Self, u32 K>
u32 find_joint(Cpu& cpu, u32 model, u32 index) {
  const u32 ret = return_after_bl_or_last<Self, at::lb_80011E24, block_site(K)>(cpu);
  const u32 slot = gpr_before_call(cpu, Self, ret, 4);
  // The index list ends with 0xFFFFFFFF. The callee takes a variable number of arguments, and the
  // PowerPC convention for such calls needs the condition bit cleared when no floating-point
  // arguments are passed.
  set_args(cpu, {model, slot, index, 0xFFFFFFFF});
  clear_float_args_flag(cpu);
  // same guest site: the call whose code names the slot above
  rt::call_guest(cpu, at::lb_80011E24, ret);
  return rt::read32(cpu, slot);
}

// The inline translation accessors; AssertK numbers their __assert among
// Self's, whose texts the guest code sets up.
template <u32 Self, u32 AssertK>
f64 translate(Cpu& cpu, u32 joint, u32 axis) {
  if (joint == 0) assert_from_code<Self, AssertK>(cpu);
  return f32_at(cpu, joint + tul_jobj::translate + 4 * axis);
}
template <u32 Self, u32 AssertK, u32 MarkK>
void set_translate(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  set_joint_single_checked<Self, AssertK, MarkK>(cpu, joint, tul_jobj::translate + 4 * axis, value);
}

// Translation y raised by `rows` pitches (one checked accessor).
template <u32 Self, u32 AssertK, u32 MarkK>
void add_translate_y(Cpu& cpu, u32 joint, f64 pitch, f64 rows) {
  // One null check covers both the read and the write of y. The numbers passed as AssertK must
  // follow the order of the asserts in Self, so adding a check in between shifts the later ones.
  if (joint == 0) assert_from_code<Self, AssertK>(cpu);
  const u32 field = joint + tul_jobj::translate + 4;
  // The offset is added to the y the joint already has. For a pitch of -2 and row 3 it moves the
  // joint by -6; row 0 leaves it in place.
  store_f32(cpu, field, ppc::fmadds(pitch, rows, f32_at(cpu, field)));
  // The joint's matrix was built from the old translation, so it has to be marked for rebuilding.
  jobj_mark_mtx_dirty_if_clean<Self, MarkK>(cpu, joint);
}

template <u32 Self>
f64 float_of(Cpu& cpu, u32 k, u32 value) {
  return ppc::to_single(int_to_float<Self>(cpu, k, value, true));
}

// Translation y of the pitch joint minus that of column 1's joint.
template <u32 Self, u32 Assert>
f64 row_pitch(Cpu& cpu, u32 record) {
  // Signed: if the pitch joint lies below column 1's joint, the result is negative and higher rows
  // go down. The record's joint pointers must already be filled in.
  const f64 pitch_y = translate<Self, Assert>(cpu, model_joint(cpu, record, kPitchJoint), 1);
  return ppc::fsubs(pitch_y, translate<Self, Assert + 1>(cpu, model_joint(cpu, record, kFirstColumn), 1));
}

// The cursor frame onto icon c: its column's x, column 1's y plus c's row in
// pitches. Asserts from Assert on and marks from Mark on in code order, the
// row converted by conversion Convert.
template <u32 Self, u32 Assert, u32 Mark, u32 Convert>
void place_cursor_frame(Cpu& cpu, u32 record, u32 c) {
  // Takes ten assert numbers, Assert to Assert + 9, and four mark numbers, whichever column c is
  // in. In mnStageSw_80236CBC the asserts before it are 0 to 4 and the marks 0 and 1, which is why
  // it is called there with 5 and 2.
  const f64 pitch = row_pitch<Self, Assert>(cpu, record);
  const u32 frame = model_joint(cpu, record, kCursorFrame);
  const u32 first = model_joint(cpu, record, kFirstColumn);
  if (c < kSecondColumn) {
    set_translate<Self, Assert + 3, Mark>(cpu, frame, 0, translate<Self, Assert + 2>(cpu, first, 0));
    const f64 row = float_of<Self>(cpu, Convert, c);
    set_translate<Self, Assert + 5, Mark + 1>(cpu, frame, 1,
                                              ppc::fmadds(pitch, row, translate<Self, Assert + 4>(cpu, first, 1)));
  } else {
    const u32 second = model_joint(cpu, record, kSecondColumnJoint);
    set_translate<Self, Assert + 7, Mark + 2>(cpu, frame, 0, translate<Self, Assert + 6>(cpu, second, 0));
    // Rows count from the top of each column: icon 17 is row 2 and gets x from column 2's joint
    // and y from column 1's y plus two pitches.
    const f64 row = float_of<Self>(cpu, Convert, c - kSecondColumn);
    set_translate<Self, Assert + 9, Mark + 3>(cpu, frame, 1,
                                              ppc::fmadds(pitch, row, translate<Self, Assert + 8>(cpu, first, 1)));
  }
}

// The 29 name labels beside the icons: the stage's name, or the locked
// stage's message.
void mnStageSw_802359C8(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_802359C8;
  // Functions opened with enter_own_prologue must reach leave_saved_frame on every way out, early
  // returns included. Those opened with open_frame_of simply return.
  SavedFrame frame = enter_own_prologue(cpu, self);
  const u32 record = cpu.regs.gpr[3];
  const u32 first = model_joint(cpu, record, kFirstColumn);
  const f64 base = ppc::fadds(translate<self, 0>(cpu, first, 1), f64(kLabelLift));
  const f64 pitch = row_pitch<self, 1>(cpu, record);
  // K is 0 for column 1 and 1 for column 2, because the guest code has a separate loop, with its
  // own call sites, for each.
  auto label = [&]<u32 K>(u32 icon, u32 column, u32 row) {
    const f64 x = ppc::fadds(translate<self, 3 + K>(cpu, column, 0), f64(kLabelIndent));
    // fnmadds gives -(pitch * row + base), so the text's y runs against the joints' y. With column
    // 1 at y = 5 and a pitch of -2, base is 5 - 1.6 = 3.4 and row 3 gives -(-6 + 3.4) = 2.6.
    const f64 y = ppc::fnmadds(pitch, float_of<self>(cpu, K, row), base);
    // The text call takes these in f1 to f5. They are set right before it, after the number
    // conversion, since guest code may overwrite those registers.
    for (const auto& [n, value] :
         {std::pair{1u, x}, {2u, y}, {3u, f64(kLabelZ)}, {4u, f64(kLabelWidth)}, {5u, f64(kLabelHeight)}})
      set_fpr(cpu.regs, n, value);
    const u32 text = call_from<self, at::TUL_SisLib_803A5ACC, K>(cpu, {0, rt::read8(cpu, at::mn_804D6BB5)});
    // Kept in the record so that fn_80236998 can pass each text to TUL_SisLib_803A5CC4 when the
    // display closes.
    rt::write32(cpu, record + kLabels + 4 * icon, text);
    store_f32(cpu, text + kTextScaleX, f64(kLabelScale));
    store_f32(cpu, text + kTextScaleY, f64(kLabelScale));
    rt::write8(cpu, text + kTextByte4A, 2);
    rt::write8(cpu, text + kTextByte48, 1);
    const u32 message = available<self, K>(cpu, icon)
                            ? rt::read8(cpu, at::mnStageSw_stageIcons + rt::read8(cpu, at::mnStageSw_803ED4C4 + icon))
                            : kLockedStageMessage;
    call_from<self, at::TUL_SisLib_803A6368, K>(cpu, {text, message});
  };
  for (u32 icon = 0; icon < kSecondColumn; ++icon) label.operator()<0>(icon, first, icon);
  for (u32 icon = kSecondColumn; icon < kIcons; ++icon)
    label.operator()<1>(icon, model_joint(cpu, record, kSecondColumnJoint), icon - kSecondColumn);
  leave_saved_frame(cpu, frame);
}

void mnStageSw_80236178(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80236178;
  SavedFrame frame = enter_own_prologue(cpu, self);
  const u32 record = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4] & 0xFF;
  show_tree<self>(cpu, model_joint(cpu, record, kCursorFrame));
  place_cursor_frame<self, 0, 0, 0>(cpu, record, c);
  leave_saved_frame(cpu, frame);
}

// Highlight joint of icon `icon`, through the K-th icon lookup and joint search.
template <u32 Self, u32 K>
u32 icon_highlight(Cpu& cpu, u32 record, u32 icon) {
  const u32 model = call_from<Self, at::mnStageSw_802364A0, K>(cpu, {record, icon});
  return find_joint<Self, K>(cpu, model, kHighlight);
}

// The highlight follows a moved cursor (going on from the frame the old
// icon's had reached) with the cursor frame, a changed value shows on the
// icon's indicator, and the selected icon's highlight loops.
void mnStageSw_80236548(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80236548;
  SavedFrame frame = enter_own_prologue(cpu, self);
  // The three arguments are read before the first guest call, which may overwrite the registers.
  const u32 gobj = cpu.regs.gpr[3];
  const bool moved = (cpu.regs.gpr[4] & 0xFF) != 0;
  const bool changed = (cpu.regs.gpr[5] & 0xFF) != 0;
  const u32 record = user_data(cpu, gobj);
  const u32 c = rt::read16(cpu, kCursor) & 0xFF;
  const u32 shown = rt::read8(cpu, record + kShownCursor);
  if (moved && on_icon(c)) {
    f64 reached = cpu.regs.fpr[1].ps0;
    if (on_icon(shown)) {
      // The record still names the old icon here, because fn_80236998 stores the new cursor only
      // after this call. Its highlight is hidden and its frame, returned in f1, is carried over to
      // the new highlight.
      const u32 old = icon_highlight<self, 0>(cpu, record, shown);
      hide_tree<self>(cpu, old);
      call_from<self, at::mn_8022F298>(cpu, {old});
      reached = cpu.regs.fpr[1].ps0;
    }
    const u32 highlight = icon_highlight<self, 1>(cpu, record, c);
    show_tree<self, 0>(cpu, highlight);
    set_tree_frame<self, 0, 0>(cpu, highlight, reached);
    show_tree<self, 1>(cpu, model_joint(cpu, record, kCursorFrame));
    place_cursor_frame<self, 0, 0, 0>(cpu, record, c);
  }
  if (changed && on_icon(c)) {
    const u32 model = call_from<self, at::mnStageSw_802364A0, 2>(cpu, {record, c});
    const u32 indicator = find_joint<self, 2>(cpu, model, kIndicator);
    // kRuleValue picks one of the singles in the table: 0 reads the first, 1 the one four bytes
    // on. That frame shows the indicator as off or on.
    set_tree_frame<self, 1, 1>(cpu, indicator, single_at(cpu, at::mnStageSw_804D4BB8 + 4 * rt::read8(cpu, kRuleValue)));
  }
  // After a move the record still holds the old icon, so the new cursor is used directly.
  if (const u32 selected = moved ? c : shown; on_icon(selected))
    call_from<self, at::mn_8022ED6C>(cpu, {icon_highlight<self, 3>(cpu, record, selected), at::mnStageSw_803ED488});
  leave_saved_frame(cpu, frame);
}

// Model joint 1's range of a display state: the loop range sits before them.
u32 panel_range(u32 state) {
  // The ranges are not in the order of the state numbers: kPageOpeningBack (3) uses the second and
  // kPageClosingBack (2) the third. The default serves kPageClosing; the caller does not ask for a
  // range while idle.
  switch (state) {
    case kPageOpening: return at::mnStageSw_803ED488 + 1 * kRangeSize;
    case kPageOpeningBack: return at::mnStageSw_803ED488 + 2 * kRangeSize;
    case kPageClosingBack: return at::mnStageSw_803ED488 + 3 * kRangeSize;
    default: return at::mnStageSw_803ED488 + 4 * kRangeSize;
  }
}

void fn_80236998(Cpu& cpu) {
  constexpr u32 self = at::fn_80236998;
  SavedFrame frame = enter_own_prologue(cpu, self);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = user_data(cpu, gobj);
  const u32 panel = model_joint(cpu, record, kPanel);
  u32 state = rt::read8(cpu, record + kState);
  // kPageOpening is not in this test, so a display opened by mnStageSw_80237410 finishes its
  // opening first, even if the page changes meanwhile. That end is also where its labels are
  // created, so they exist when the closing branch hands them on.
  if ((state == kPageIdle || state == kPageOpeningBack) &&
      rt::read8(cpu, kPage) != rt::read8(cpu, record + kPageOfRecord)) {
    state = rt::read8(cpu, kConfirmed) != 0 ? kPageClosing : kPageClosingBack;
    rt::write8(cpu, record + kState, u8(state));
    // TUL_JObjReqAnim takes the start frame in f1. The animation call after it applies that frame
    // at once, before the range's end is tested below.
    set_fpr(cpu.regs, 1, single_at(cpu, panel_range(state) + kRangeStart));
    call_from<self, at::TUL_JObjReqAnim>(cpu, {panel});
    call_from<self, at::TUL_JObjAnim, 0>(cpu, {panel});
  }
  if (state != kPageIdle) {
    call_from<self, at::mn_8022F298>(cpu, {panel});
    // Uses >= because the frame advances in steps and may pass the end without meeting it exactly.
    if (cpu.regs.fpr[1].ps0 >= single_at(cpu, panel_range(state) + kRangeEnd)) {
      if (state == kPageOpening || state == kPageOpeningBack) {
        rt::write8(cpu, record + kState, kPageIdle);
        call_from<self, at::mnStageSw_802359C8>(cpu, {record});
        show_tree<self, 0>(cpu, model_joint(cpu, record, kFirstColumn));
        show_tree<self, 1>(cpu, model_joint(cpu, record, kSecondColumnJoint));
        for (u32 icon = 0; icon < kIcons; ++icon) {
          // Showing the column trees includes the icon models under them, so the highlights hidden
          // at creation have to be hidden again. The icon under the shown cursor keeps its own.
          if (icon == rt::read8(cpu, record + kShownCursor)) continue;
          const u32 model = call_from<self, at::mnStageSw_802364A0>(cpu, {record, icon});
          hide_tree<self>(cpu, find_joint<self, 0>(cpu, model, kHighlight));
        }
        call_from<self, at::mnStageSw_80236178>(cpu, {record, rt::read8(cpu, record + kShownCursor)});
        // From here on fn_80235F80 accepts moves, A and start.
        rt::write8(cpu, at::mnStageSw_804D6BF4, 0);
      } else {
        for (u32 icon = 0; icon < kIcons; ++icon)
          call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, record + kLabels + 4 * icon)});
        call_from<self, at::TUL_GObjFree>(cpu, {gobj});
      }
      // In the closing case the object and its record have been freed, so nothing below may run.
      // After an opening, cursor and value are compared from the next call on.
      return leave_saved_frame(cpu, frame);
    }
    call_from<self, at::TUL_JObjAnim, 1>(cpu, {panel});
  }
  bool moved = false;
  bool changed = false;
  const u32 cursor = rt::read16(cpu, kCursor);
  // While closing, both flags stay false, so neither a new cursor nor a new value is taken over.
  if (state == kPageIdle || state == kPageOpening || state == kPageOpeningBack) {
    moved = on_icon(cursor) && rt::read8(cpu, record + kShownCursor) != cursor;
    // If the cursor has just moved, kRuleValue was loaded from this same byte, so a move alone
    // does not count as a change.
    changed = on_icon(cursor) && rt::read8(cpu, record + kStageOn + cursor) != rt::read8(cpu, kRuleValue);
  }
  call_from<self, at::mnStageSw_80236548>(cpu, {gobj, moved ? 1u : 0u, changed ? 1u : 0u});
  // Stored only after the update, which needs the old cursor to find the highlight it must hide.
  if (moved) rt::write8(cpu, record + kShownCursor, u8(cursor));
  if (changed) rt::write8(cpu, record + kStageOn + cursor, rt::read8(cpu, kRuleValue));
  leave_saved_frame(cpu, frame);
}

// The display: the menu model with its process and record, the saved
// switches of the available stages, the 29 icons in their columns (locked
// ones hidden), and the cursor frame placed; columns and cursor frame start
// hidden.
void mnStageSw_80236CBC(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80236CBC;
  SavedFrame frame = enter_own_prologue(cpu, self);
  const u32 state = cpu.regs.gpr[3] & 0xFF;
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  rt::write32(cpu, at::mnStageSw_804D6BF0, gobj);
  const u32 root = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, at::MenMainConSs_Top)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 6, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_80236998, 0});
  call_from<self, at::TUL_JObjAddAnimAll, 0>(
      cpu, {root, rt::read32(cpu, at::MenMainConSs_Top + 4), rt::read32(cpu, at::MenMainConSs_Top + 8),
            rt::read32(cpu, at::MenMainConSs_Top + 12)});
  set_tree_frame<self, 0, 0>(cpu, root, 0.0);
  const u32 record = call_from<self, at::TUL_MemAlloc>(cpu, {kUserDataSize});
  if (record == 0) {
    const u32 ret = return_after_bl_or_last<self, at::OSReport, 0>(cpu);
    set_args(cpu, {gpr_before_call(cpu, self, ret, 3)});
    clear_float_args_flag(cpu);
    // same guest site: the call whose code names the report above
    rt::call_guest(cpu, at::OSReport, ret);
    assert_from_code<self, 0>(cpu);
    // Without a record the display object is still returned, but the stage bytes, joints and icons
    // are not set up.
    cpu.regs.gpr[3] = gobj;
    return leave_saved_frame(cpu, frame);
  }
  // Hands the record to the object with TUL_Free as its release function, so freeing the object
  // also releases the record.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, record});
  // The page the display belongs to. fn_80236998 starts closing as soon as kPage differs from it,
  // so kPage must be set before this function is called.
  rt::write8(cpu, record + kPageOfRecord, rt::read8(cpu, kPage));
  rt::write8(cpu, record + kShownCursor, u8(rt::read16(cpu, kCursor)));
  rt::write8(cpu, record + kState, u8(state));
  for (u32 icon = 0; icon < kIcons; ++icon) {
    // Unavailable stages stay at 0, so they do not count as on in fn_80235F80. For the others the
    // byte is what gm_IsStageUnlocked returns for the table byte, the same number write_back
    // passes with the switch.
    u32 on = 0;
    if (available<self, 0>(cpu, icon))
      on = call_from<self, at::gm_IsStageUnlocked>(cpu, {rt::read8(cpu, at::mnStageSw_803ED4C4 + icon)}) & 0xFF;
    rt::write8(cpu, record + kStageOn + icon, u8(on));
  }
  for (u32 k = 0; k < kModelJoints; ++k) {
    clear_float_args_flag(cpu);
    // The result goes straight into the record's slot for joint k. This has to come before the row
    // pitch and the columns, which are read from these slots.
    call_from<self, at::lb_80011E24, 0>(cpu, {root, record + kJoints + 4 * k, k, 0xFFFFFFFF});
  }
  const u32 shown = rt::read8(cpu, record + kShownCursor);
  // Starts equal to the icon's own byte, so the first pass of fn_80236998 sees no change. Outside
  // the icons there is no byte to read, and 0 is used.
  rt::write8(cpu, kRuleValue, on_icon(shown) ? rt::read8(cpu, record + kStageOn + shown) : 0);
  const f64 pitch = row_pitch<self, 1>(cpu, record);
  for (u32 icon = 0; icon < kIcons; ++icon) {
    const u32 c = rt::read16(cpu, kCursor) & 0xFF;
    const u32 model = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {rt::read32(cpu, at::MenMainCursorSs_Top)});
    call_from<self, at::TUL_JObjAddAnimAll, 1>(
        cpu, {model, rt::read32(cpu, at::MenMainCursorSs_Top + 4), rt::read32(cpu, at::MenMainCursorSs_Top + 8),
              rt::read32(cpu, at::MenMainCursorSs_Top + 12)});
    const u32 indicator = find_joint<self, 1>(cpu, model, kIndicator);
    const u32 on = rt::read8(cpu, record + kStageOn + icon);
    set_tree_frame<self, 1, 1>(cpu, indicator, single_at(cpu, at::mnStageSw_804D4BB8 + 4 * on));
    const u32 highlight = find_joint<self, 2>(cpu, model, kHighlight);
    if (icon == c)
      set_tree_frame<self, 2, 2>(cpu, highlight, single_at(cpu, at::mnStageSw_803ED488 + kRangeStart));
    else
      hide_tree<self, 0>(cpu, highlight);
    if (!available<self, 1>(cpu, icon)) hide_tree<self, 1>(cpu, model);
    const bool second = icon >= kSecondColumn;
    call_from<self, at::TUL_JObjAddChild>(
        cpu, {model_joint(cpu, record, second ? kSecondColumnJoint : kFirstColumn), model});
    const f64 row = float_of<self>(cpu, 0, second ? icon - kSecondColumn : icon);
    // The model hangs under its column's joint, so only the row offset is added: icon 15 gets 0
    // pitches and icon 17 gets 2, the same rows place_cursor_frame uses. The branches differ only
    // in their assert and mark numbers.
    if (second)
      add_translate_y<self, 3, 0>(cpu, model, pitch, row);
    else
      add_translate_y<self, 4, 1>(cpu, model, pitch, row);
  }
  hide_tree<self, 2>(cpu, model_joint(cpu, record, kFirstColumn));
  hide_tree<self, 3>(cpu, model_joint(cpu, record, kSecondColumnJoint));
  show_tree<self>(cpu, model_joint(cpu, record, kCursorFrame));
  place_cursor_frame<self, 5, 2, 1>(cpu, record, rt::read8(cpu, record + kShownCursor));
  // Hidden again once placed; mnStageSw_80236178 shows it when the opening animation has ended.
  hide_tree<self, 4>(cpu, model_joint(cpu, record, kCursorFrame));
  cpu.regs.gpr[3] = gobj;
  leave_saved_frame(cpu, frame);
}

void mnStageSw_80237410(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80237410;
  rt::Frame frame = open_frame_of(cpu, self);
  // The old page has to be copied before kPage is overwritten, and kPage must be set before the
  // display is created, because its record copies it.
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, kPage, kStageSwitchPage);
  // Starts on the available icon of column 1 nearest to the top. If column 1 has none, the cursor
  // becomes 0xFFFF, even when column 2 has some, and the moves leave it there.
  rt::write16(cpu, kCursor, u16(call_from<self, at::mnStageSw_80235C58>(cpu, {0})));
  rt::write8(cpu, at::mnStageSw_804D6BF4, 1);
  const u32 display = call_from<self, at::mnStageSw_80236CBC>(cpu, {1});
  call_from<self, at::TUL_GObj_80390CD4>(cpu, {display});
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_80235F80, 0}));
}

// Sorted by guest address, as the static_assert below demands, so a new port goes in at its
// address and not at the end. The kind r3 marks the functions that leave a result in gpr[3]: an
// icon, a joint or the display object.
constexpr Port kPorts[] = {
    {at::mnStageSw_8023593C, mnStageSw_8023593C, rt::return_kind::none},
    {at::mnStageSw_802359C8, mnStageSw_802359C8, rt::return_kind::none},
    {at::mnStageSw_80235C58, mnStageSw_80235C58, rt::return_kind::r3},
    {at::mnStageSw_80235DC8, mnStageSw_80235DC8, rt::return_kind::none},
    {at::fn_80235F80, fn_80235F80, rt::return_kind::none},
    {at::mnStageSw_80236178, mnStageSw_80236178, rt::return_kind::none},
    {at::mnStageSw_802364A0, mnStageSw_802364A0, rt::return_kind::r3},
    {at::mnStageSw_80236548, mnStageSw_80236548, rt::return_kind::none},
    {at::fn_80236998, fn_80236998, rt::return_kind::none},
    {at::mnStageSw_80236CBC, mnStageSw_80236CBC, rt::return_kind::r3},
    {at::mnStageSw_80237410, mnStageSw_80237410, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnstagesw
