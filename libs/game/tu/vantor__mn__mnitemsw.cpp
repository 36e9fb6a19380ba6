// The item switch menu: its entry, the scene with the two item columns and
// the frequency display, its opening and closing, the redraw after a cursor
// move or a value change, its input process that toggles items, steps the
// item frequency and leaves, and the cursor moves over the two item columns
// and the frequency rows.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_child.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/run_phase_stamp.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_mn_mnitemsw {
namespace {

namespace at {
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
constexpr u32 gm_8016403C = 0x8016403C;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_8022E978 = 0x8022E978;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mn_8023164C = 0x8023164C;
constexpr u32 mnItemSw_80233A98 = 0x80233A98;
constexpr u32 mnItemSw_80233B68 = 0x80233B68;
constexpr u32 fn_80233E10 = 0x80233E10;
constexpr u32 mnItemSw_8023405C = 0x8023405C;
constexpr u32 mnItemSw_80234104 = 0x80234104;
constexpr u32 mnItemSw_8023453C = 0x8023453C;
constexpr u32 fn_80234C24 = 0x80234C24;
constexpr u32 mnItemSw_80235020 = 0x80235020;
constexpr u32 mnItemSw_802351A0 = 0x802351A0;
constexpr u32 mnItemSw_802358C0 = 0x802358C0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 MenMainConIs_Top = 0x804A0608;
constexpr u32 MenMainCursorIs_Top = 0x804A0618;
constexpr u32 mnItemSw_803ED340 = 0x803ED340;  // panel_anims
constexpr u32 mnItemSw_AnimTable = 0x803ED370;
// One byte per item row, giving the item id of that row; ids, not rows, select pictures and the
// items in the saved mask.
constexpr u32 row_item_ids = 0x803ED438;  // mnItemSw_803ED340 + 248
constexpr u32 no_record_report = 0x803ED458;
constexpr u32 source_file = 0x803ED470;
constexpr u32 record_expression = 0x803ED47C;
constexpr u32 switch_frames = 0x804D4BA0;  // mnItemSw_804D4BA0
constexpr u32 joint_file = 0x804D4BA8;
constexpr u32 joint_expression = 0x804D4BB0;
constexpr u32 mn_804D6BB5 = 0x804D6BB5;
// The menu model's object, stored by mnItemSw_802351A0; the input process reaches the record
// through it.
constexpr u32 mnItemSw_804D6BE8 = 0x804D6BE8;
// Is 1 from the page's entry until the opening animation has ended. Meanwhile the input process
// accepts only Back, and a closing knows that there are no texts to free.
constexpr u32 mnItemSw_804D6BEC = 0x804D6BEC;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 text_x = 0x804DBE70;  // the title's; the help text's at 0x804DBE88
constexpr u32 text_y = 0x804DBE74;
constexpr u32 text_z = 0x804DBE78;
constexpr u32 text_width = 0x804DBE7C;
constexpr u32 text_height = 0x804DBE80;
constexpr u32 text_scale = 0x804DBE84;
constexpr u32 help_text_x = 0x804DBE88;
constexpr u32 unsigned_bias = 0x804DBE90;
constexpr u32 signed_bias = 0x804DBE98;
constexpr u32 opening_frame = 0x804DBEA0;
}  // namespace at

using namespace main_menu_state;
// ItemSwMenuData
constexpr u32 kMenuId = 0;
// The row last drawn, as opposed to the shared kCursor, which the input process moves. A
// difference between the two is how fn_80234C24 notices a move.
constexpr u32 kCursorRow = 1;
// One byte for each of the 31 item rows, offsets 2 to 32, directly followed by the frequency at
// 33.
constexpr u32 kItemOn = 2;
// Held as the saved preference plus one, so it runs from 0 to 5.
constexpr u32 kFrequency = 33;
constexpr u32 kPhase = 35;
// Seven joint addresses, from offset 36 up to the title text at 64.
constexpr u32 kPanelJoints = 36;
constexpr u32 kTitleText = 64;
constexpr u32 kHelpText = 68;
constexpr u32 kMenuDataSize = 72;
// TUL_GObj
constexpr u32 kUserData = 0x2C;
// ItemSwAnimTable
constexpr u32 kRowPictureAnim = 0;
constexpr u32 kRowHighlightAnim = 12;
// Six pairs of floats, one pair per frequency; they end at 72, where the item picture frames
// begin.
constexpr u32 kFrequencyFrames = 24;
constexpr u32 kItemPictureFrames = 72;
// MenuAnimRange
constexpr u32 kStartFrame = 0;
constexpr u32 kEndFrame = 4;
// This code reads only the start and end frames of a range itself; mn_8022ED6C is handed the
// address of the whole entry.
constexpr u32 kAnimRangeSize = 12;
// TUL_Text
constexpr u32 kTextScaleX = 36;
constexpr u32 kTextScaleY = 40;

// Panel joints.
constexpr u32 kPanel = 1;
constexpr u32 kCursorFrame = 2;
constexpr u32 kFrequencyDisplay = 3;
constexpr u32 kFirstAnchor = 4;
// Used only to measure the distance between rows: its y less the first anchor's is one row's step.
constexpr u32 kPitchJoint = 5;
constexpr u32 kSecondAnchor = 6;
constexpr u32 kPanelJointCount = 7;
// Row model joints.
constexpr u32 kSwitchJoint = 2;
constexpr u32 kPictureJoint = 3;
constexpr u32 kHighlightJoint = 8;

// Scene phases.
constexpr u32 kIdle = 0;
constexpr u32 kOpening = 1;
constexpr u32 kClosingBack = 2;
constexpr u32 kOpeningSecond = 3;
constexpr u32 kClosingLeave = 4;

constexpr u32 kEveryTrack = 1;
constexpr u32 kPictureTracks = 0x400;
constexpr u32 kTitleMessage = 2;
constexpr u32 kHelpMessage = 3;
constexpr u32 kHelpMessageUs = 5;
constexpr u32 kRecordAssertLine = 983;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_expression, 0};

constexpr u32 kItemSwitchPage = 16;
constexpr u32 kItemRows = 31;
// Rows 0 to 15 form the first column and rows 16 to 30 the second, which is therefore one shorter.
constexpr u32 kSecondColumn = 16;
constexpr u32 kLastItemRow = 30;
// The two frequency rows follow the last row of the first and of the second column in cursor
// order. Both edit the same single value.
constexpr u32 kFrequencyRow1 = 31;
constexpr u32 kFrequencyRow2 = 32;
constexpr u32 kTopFrequency = 5;
constexpr u32 kLeaveLock = 5;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kMainMenuExit = 2;

// Valid only while the menu model's object exists, since the record hangs from it.
u32 menu_data(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::mnItemSw_804D6BE8) + kUserData); }

bool frequency_row(u32 row) { return row == kFrequencyRow1 || row == kFrequencyRow2; }

// The row's value into the edited copy: the frequency or the item's state.
void reload(Cpu& cpu, u32 data, u32 row) {
  // Cursor and value change together. The value is taken from the record for the new row, so the
  // following comparison in fn_80234C24 reports a move but no value change.
  rt::write16(cpu, kCursor, u16(row));
  rt::write8(cpu, kRuleValue, rt::read8(cpu, data + (frequency_row(row) ? kFrequency : kItemOn + row)));
}

// The picture frame of an item as an integer; two items show fixed frames
// unless the language setting says otherwise.
void mnItemSw_80233A98(Cpu& cpu) {
  constexpr u32 self = at::mnItemSw_80233A98;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  // Kept in a local because the language calls below use the same register for their result.
  const u32 id = cpu.regs.gpr[3];
  // Zero stands for no fixed frame. Item 17 gets 40 and item 19 gets 39 when lbLang_IsSettingJP
  // returns 0; otherwise both go through the table like the rest.
  u32 fixed = 0;
  if (id == 17)
    fixed = call_from<self, at::lbLang_IsSettingJP, 0>(cpu) == 0 ? 40 : 0;
  else if (id == 19)
    fixed = call_from<self, at::lbLang_IsSettingJP, 1>(cpu) == 0 ? 39 : 0;
  if (fixed != 0) {
    cpu.regs.gpr[3] = fixed;
    return;
  }
  const f64 picture = ppc::single_to_double(rt::read32(cpu, at::mnItemSw_AnimTable + kItemPictureFrames + 4 * id));
  cpu.regs.gpr[3] = u32(float_to_int<self>(cpu, 0, picture));
}

// The row model of `row`: the row-th child of its column's anchor, 0 when
// the column has fewer.
void mnItemSw_8023405C(Cpu& cpu) {
  const u32 data = cpu.regs.gpr[3];
  // Only the low byte of the argument counts.
  const u32 row = cpu.regs.gpr[4] & 0xFF;
  const bool second = row >= kSecondColumn;
  const u32 anchor = rt::read32(cpu, data + kPanelJoints + 4 * (second ? 6 : 4));
  // Row 4 is child 4 of joint 4, and row 20 is child 20 - 16 = 4 of joint 6. This depends on the
  // scene adding the row models in ascending order.
  cpu.regs.gpr[3] = nth_child(cpu, anchor, second ? u8(row - kSecondColumn) : row);
}

void mnItemSw_80233B68(Cpu& cpu) {
  // Takes the record and the events, and changes only the shared cursor and value, never the
  // record. The directions are tested in the order up, down, left, right, and the first one set is
  // the only one followed.
  const u32 data = cpu.regs.gpr[3];
  const u32 events = cpu.regs.gpr[4];
  const u32 row = rt::read16(cpu, kCursor) & 0xFF;
  const u32 value = rt::read8(cpu, kRuleValue);
  if ((events & menu_input::kUp) != 0) {
    // Each column forms a ring with its own frequency row. Going up, the first runs 0, 31, 15, 14
    // and the second 16, 32, 30, 29.
    reload(cpu, data,
           row == 0                ? kFrequencyRow1
           : row == kSecondColumn  ? kFrequencyRow2
           : row == kFrequencyRow1 ? kSecondColumn - 1
           : row == kFrequencyRow2 ? kLastItemRow
                                   : row - 1);
  } else if ((events & menu_input::kDown) != 0) {
    // The same rings the other way round: 15, 31, 0 in the first column and 30, 32, 16 in the
    // second.
    reload(cpu, data,
           row == kSecondColumn - 1 ? kFrequencyRow1
           : row == kLastItemRow    ? kFrequencyRow2
           : row == kFrequencyRow1  ? 0
           : row == kFrequencyRow2  ? kSecondColumn
                                    : row + 1);
  } else if ((events & menu_input::kLeft) != 0) {
    // On a frequency row, left raises the value and wraps from 5 to 0. On an item row it goes from
    // the second column to the same place in the first, and does nothing in the first.
    if (frequency_row(row))
      rt::write8(cpu, kRuleValue, u8(value == kTopFrequency ? 0 : value + 1));
    else if (row >= kSecondColumn)
      reload(cpu, data, row - kSecondColumn);
  } else if ((events & menu_input::kRight) != 0) {
    // The reverse of left: the value falls and wraps from 0 to 5. Row 15 has no partner in the
    // second column, as 15 + 16 = 31 is a frequency row, so it goes to row 30.
    if (frequency_row(row))
      rt::write8(cpu, kRuleValue, u8(value == 0 ? kTopFrequency : value - 1));
    else if (row < kSecondColumn)
      reload(cpu, data, row + kSecondColumn > kLastItemRow ? kLastItemRow : row + kSecondColumn);
  }
}

// The item mask from the rows' states and the frequency into the saved
// preferences.
template <u32 Self, u32 K>
void write_settings(Cpu& cpu, u32 data) {
  // Item states come from the record, not from the shared value, and each is passed with its item
  // id rather than its row.
  for (u32 row = 0; row < kItemRows; ++row)
    call_from<Self, at::mn_8022E978, K>(cpu,
                                        {rt::read8(cpu, at::row_item_ids + row), rt::read8(cpu, data + kItemOn + row)});
  const u8 frequency = rt::read8(cpu, data + kFrequency);
  // Undoes the offset of one: a frequency of 5 is saved as 4, and 0 is saved as 255 in the byte.
  // The scene's addition of one turns 255 back into 0.
  rt::write8(cpu, call_from<Self, at::gmMainLib_GetGamePrefs, K>(cpu), u8(frequency - 1));
}
template <u32 K>
void write_settings(Cpu& cpu) {
  // The form for the input process, which is not given the record and looks it up through the
  // model's object.
  write_settings<at::fn_80233E10, K>(cpu, menu_data(cpu));
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::fn_80233E10, at::lbAudioAx_80024030, K>(cpu, {sound});
}

void fn_80233E10(Cpu& cpu) {
  constexpr u32 self = at::fn_80233E10;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // The process's own object, saved before the first call reuses the register; it is freed when
  // Back is taken.
  const u32 input = cpu.regs.gpr[3];
  const u32 data = menu_data(cpu);
  const u32 events = call_from<self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  // The events are left here for fn_80234C24, which tests the Back bit in this second word to
  // choose how the panel closes.
  rt::write32(cpu, kEvents + 4, events);
  rt::write32(cpu, kEvents, 0);
  // Tested ahead of the opening flag, so Back works even while the panel is still opening.
  if ((events & menu_input::kBack) != 0) {
    play<0>(cpu, 0);
    // With this cleared and the Back event stored, fn_80234C24 picks the back closing once the
    // page has changed; a nonzero value would give the other closing.
    rt::write8(cpu, kConfirmed, 0);
    write_settings<0>(cpu);
    call_from<self, at::lbCardGame_SaveChanges, 0>(cpu);
    rt::write16(cpu, kInputLock, kLeaveLock);
    call_from<self, at::mn_8023164C>(cpu);
    // Only the input object goes here. The model's object stays to play its closing range and is
    // freed by fn_80234C24 afterwards.
    call_from<self, at::TUL_GObjFree>(cpu, {input});
    return;
  }
  if (rt::read8(cpu, at::mnItemSw_804D6BEC) != 0) return;
  const bool toggle = (events & menu_input::kA) != 0;
  // A acts on item rows only. On a frequency row it falls through to the direction test, and it
  // also keeps Start from being taken in the same run.
  if (toggle && rt::read16(cpu, kCursor) < kFrequencyRow1) {
    play<1>(cpu, 2);
    // Only the shared value flips; fn_80234C24 finds it different from the record, shows the new
    // switch frame and stores it.
    rt::write8(cpu, kRuleValue, rt::read8(cpu, kRuleValue) == 0 ? 1 : 0);
    write_settings<1>(cpu);
    return;
  }
  if (!toggle && (events & menu_input::kStart) != 0) {
    play<2>(cpu, 1);
    const u32 mode = call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
    // The settings have to be in the preferences before the save that follows.
    write_settings<2>(cpu);
    call_from<self, at::lbCardGame_SaveChanges, 1>(cpu);
    if (mode == kMainMenuMode)
      call_from<self, at::mn_80229860>(cpu, {kMainMenuExit});
    else
      call_from<self, at::mn_8022F4CC>(cpu);
    return;
  }
  // With none of the four low event bits set there is no move to make.
  if ((events & 0xF) == 0) return;
  // The former row and value are kept so that the sound plays only if something changed. Left on
  // row 3, for example, changes neither and stays silent.
  const u32 row = rt::read16(cpu, kCursor);
  const u32 value = rt::read8(cpu, kRuleValue);
  call_from<self, at::mnItemSw_80233B68>(cpu, {data, events});
  if (rt::read16(cpu, kCursor) != row || rt::read8(cpu, kRuleValue) != value) play<3>(cpu, 2);
}

// The index must be below 7; the words after the joints are the text addresses.
u32 panel_joint(Cpu& cpu, u32 data, u32 index) { return rt::read32(cpu, data + kPanelJoints + 4 * index); }

f64 single_at(Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }

// The frame of the frequency display for frequency v: [v][1] while the
// cursor is on a frequency row, else [v][0].
f64 frequency_frame(Cpu& cpu, u32 v, bool on_frequency_row) {
  // For a frequency of 5 with the cursor on its row the offset is 24 + 40 + 4 = 68, the last word
  // of the pairs.
  return single_at(cpu, at::mnItemSw_AnimTable + kFrequencyFrames + 8 * v + (on_frequency_row ? 4 : 0));
}

// Joint `index` of `model` (depth first) through the output word `slot`.
template <u32 Self, u32 K = rt::kSoleSite>
u32 find_joint(Cpu& cpu, u32 model, u32 slot, u32 index) {
  // The index list ends with 0xFFFFFFFF, the shape of a variable argument list. The PowerPC
  // convention has a flag that tells such a function whether float registers carry arguments; here
  // none do.
  clear_float_args_flag(cpu);
  call_from<Self, at::lb_80011E24, K>(cpu, {model, slot, index, 0xFFFFFFFF});
  // The joint comes back through the slot; the call's return value is not used.
  return rt::read32(cpu, slot);
}

// The inline accessors; AssertK numbers their __assert among Self's.
template <u32 Self, u32 AssertK>
f64 translate_x(Cpu& cpu, u32 joint) {
  return get_joint_single<Self, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, 993);
}
template <u32 Self, u32 AssertK>
f64 translate_y(Cpu& cpu, u32 joint) {
  return get_joint_single<Self, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate + 4, 1006);
}
template <u32 Self, u32 K, u32 AssertK>
void set_translate_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_single<Self, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, x, 932);
}
template <u32 Self, u32 K, u32 AssertK>
void set_translate_y(Cpu& cpu, u32 joint, f64 y) {
  set_joint_single<Self, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate + 4, y, 947);
}

// The float of an integer through the guest's K-th conversion idiom: its
// double less the unit's bias of the form, as the game's data holds it.
template <u32 Self>
f64 float_of(Cpu& cpu, u32 k, u32 value, bool is_signed) {
  int_to_float<Self>(cpu, k, value, is_signed);
  // A double with the high word 0x43300000 equals 2^52 plus its low word. Flipping the top bit of
  // a signed value adds 2^31, which the signed bias takes off again: -1 becomes 0x7FFFFFFF, and
  // 2^52 + 2147483647 less 2^52 + 2147483648 is -1.
  const u64 low = is_signed ? value ^ 0x80000000u : value;
  return ppc::fsubs(ppc::double_of(0x4330000000000000ull | low),
                    f64_at(cpu, is_signed ? at::signed_bias : at::unsigned_bias));
}

// Translation y of the pitch joint minus that of the first column's anchor,
// the anchor read first.
template <u32 Self, u32 Assert>
f64 row_pitch(Cpu& cpu, u32 data) {
  // If the anchor were at y 10 and the pitch joint at 8, the pitch would be -2 and the row at
  // place 3 would lie at 10 + 3 * -2 = 4.
  const f64 first_y = translate_y<Self, Assert>(cpu, panel_joint(cpu, data, kFirstAnchor));
  return ppc::fsubs(translate_y<Self, Assert + 1>(cpu, panel_joint(cpu, data, kPitchJoint)), first_y);
}

// The call sites of one row picture reset: the joint lookup, the picture
// frame, the first of its two requests and steps, the track stop and the
// integer conversion.
struct PictureSites {
  u32 find;
  u32 frame;
  // Stands for two numbers, itself and the next one. In mnItemSw_8023453C the first reset has 1
  // and 2, two other requests take 3 and 4, and the second reset starts at 5.
  u32 request;
  u32 stop;
  u32 convert;
};

// Row joint 3 to the item's picture frame and back to the start of the
// picture range.
template <u32 Self, PictureSites S>
void reset_picture(Cpu& cpu, u32 model, u32 slot, u32 row) {
  const u32 picture = find_joint<Self, S.find>(cpu, model, slot, kPictureJoint);
  const u32 t = call_from<Self, at::mnItemSw_80233A98, S.frame>(cpu, {rt::read8(cpu, at::row_item_ids + row)});
  // The first request and step put the whole picture joint on the item's frame; what follows
  // returns its other tracks to the start of the range.
  set_tree_frame<Self, S.request, S.request>(cpu, picture, float_of<Self>(cpu, S.convert, t, true));
  request_tree_frame<Self, S.request + 1>(cpu, picture,
                                          single_at(cpu, at::mnItemSw_AnimTable + kRowPictureAnim + kStartFrame));
  // The stop has to fall between the request and the step. Otherwise the step would carry the
  // picture tracks to the range's start frame as well and lose the item's picture.
  call_from<Self, at::mn_8022F3D8, S.stop>(cpu, {picture, kEveryTrack, kPictureTracks});
  animate_tree<Self, S.request + 1>(cpu, picture);
}

// The cursor frame onto item row c: its column's x, the first column's y
// plus c's place in the column in row pitches. Translate marks from site
// Mark (x) and Mark + 1 (y), the second column's from Mark + 2 and Mark + 3;
// the place converted by conversion Convert (the second column's Convert+1);
// the accessors' asserts from Assert on, in code order.
template <u32 Self, u32 Mark, u32 Convert, u32 Assert>
void place_cursor_frame(Cpu& cpu, u32 data, u32 frame, u32 c) {
  const f64 pitch = row_pitch<Self, Assert>(cpu, data);
  if (c < kSecondColumn) {
    set_translate_x<Self, Mark, Assert + 3>(cpu, frame,
                                            translate_x<Self, Assert + 2>(cpu, panel_joint(cpu, data, kFirstAnchor)));
    const f64 k = float_of<Self>(cpu, Convert, c, false);
    // Multiplied and added with a single rounding, which two separate steps would not always
    // match.
    set_translate_y<Self, Mark + 1, Assert + 5>(
        cpu, frame, ppc::fmadds(pitch, k, translate_y<Self, Assert + 4>(cpu, panel_joint(cpu, data, kFirstAnchor))));
  } else {
    set_translate_x<Self, Mark + 2, Assert + 7>(
        cpu, frame, translate_x<Self, Assert + 6>(cpu, panel_joint(cpu, data, kSecondAnchor)));
    // Row 18 is place 2 of the second column. Its x comes from the second anchor, but its y is
    // still counted from the first anchor, so it is level with row 2.
    const f64 k = float_of<Self>(cpu, Convert + 1, c - kSecondColumn, true);
    set_translate_y<Self, Mark + 3, Assert + 9>(
        cpu, frame, ppc::fmadds(pitch, k, translate_y<Self, Assert + 8>(cpu, panel_joint(cpu, data, kFirstAnchor))));
  }
}

// Both columns drawn; every row's picture reset and the highlight kept only
// on the cursor row; the cursor frame placed (hidden on a frequency row);
// the frequency display drawn.
void mnItemSw_80234104(Cpu& cpu) {
  // Runs once the opening has ended and reveals what the scene had built hidden.
  constexpr u32 self = at::mnItemSw_80234104;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  // An output word inside this function's own stack frame, so it can be worked out only after the
  // frame is entered.
  const u32 slot = cpu.regs.gpr[1] + 48;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + kUserData);
  show_tree<self, 0>(cpu, panel_joint(cpu, data, kFirstAnchor));
  show_tree<self, 1>(cpu, panel_joint(cpu, data, kSecondAnchor));
  for (u32 i = 0; i < kItemRows; ++i) {
    const u32 model = call_from<self, at::mnItemSw_8023405C>(cpu, {data, i});
    // Showing a column's anchor shows the rows below it with their highlights, so the highlights
    // of the other rows have to be hidden after that.
    if (i != rt::read8(cpu, data + kCursorRow))
      hide_tree<self, 0>(cpu, find_joint<self, 0>(cpu, model, slot, kHighlightJoint));
    reset_picture<self, PictureSites{1, rt::kSoleSite, 0, rt::kSoleSite, 0}>(cpu, model, slot, i);
  }
  const u32 cursor_frame = panel_joint(cpu, data, kCursorFrame);
  const u32 s = rt::read8(cpu, data + kCursorRow);
  if (frequency_row(s)) {
    hide_tree<self, 1>(cpu, cursor_frame);
  } else {
    show_tree<self, 2>(cpu, cursor_frame);
    place_cursor_frame<self, 0, 1, 0>(cpu, data, cursor_frame, s);
  }
  show_tree<self, 3>(cpu, panel_joint(cpu, data, kFrequencyDisplay));
}

// The pictures brought in line with the shared cursor and value: the
// highlight moves from the row left to the row entered (going on from the
// frame it had reached), the cursor frame follows, a changed switch or
// frequency shows its frame, and the cursor row's ranges are stepped.
void mnItemSw_8023453C(Cpu& cpu) {
  constexpr u32 self = at::mnItemSw_8023453C;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 switch_slot = cpu.regs.gpr[1] + 60;
  const u32 slot = cpu.regs.gpr[1] + 68;
  const u32 gobj = cpu.regs.gpr[3];
  // Both flags are bytes in the argument registers. With neither set, only the stepping at the end
  // takes place.
  const bool moved = (cpu.regs.gpr[4] & 0xFF) != 0;
  const bool value_changed = (cpu.regs.gpr[5] & 0xFF) != 0;
  // The highlight's frame; left as the caller's f30 when the cursor leaves a
  // frequency row.
  f64 highlight_frame = cpu.regs.fpr[30].ps0;
  const u32 data = rt::read32(cpu, gobj + kUserData);
  // Still the row being left, because fn_80234C24 updates the record only after this call.
  const u32 old = rt::read8(cpu, data + kCursorRow);
  const u32 cur = rt::read16(cpu, kCursor);
  const u32 val = rt::read8(cpu, kRuleValue);
  const u32 n = cur & 0xFF;
  const u32 display = panel_joint(cpu, data, kFrequencyDisplay);
  if (moved) {
    if (frequency_row(old)) {
      // The frequency comes from the record because the shared value already belongs to the row
      // just entered.
      set_tree_frame<self, 0, 0>(cpu, display,
                                 frequency_frame(cpu, rt::read8(cpu, data + kFrequency), frequency_row(n)));
    } else {
      const u32 model = call_from<self, at::mnItemSw_8023405C, 0>(cpu, {data, old});
      const u32 highlight = find_joint<self, 0>(cpu, model, slot, kHighlightJoint);
      hide_tree<self, 0>(cpu, highlight);
      call_from<self, at::mn_8022F298>(cpu, {highlight});
      // mn_8022F298 leaves the frame in float register 1, so it is copied before the next call can
      // overwrite it.
      highlight_frame = cpu.regs.fpr[1].ps0;
      reset_picture<self, PictureSites{1, 0, 1, 0, 0}>(cpu, model, slot, old);
    }
    if (frequency_row(n)) {
      set_tree_frame<self, 3, 3>(cpu, display, frequency_frame(cpu, val, true));
    } else {
      const u32 model = call_from<self, at::mnItemSw_8023405C, 1>(cpu, {data, n});
      const u32 highlight = find_joint<self, 2>(cpu, model, slot, kHighlightJoint);
      show_tree<self, 0>(cpu, highlight);
      // Going on from the old row's frame keeps the highlight's animation from starting over at
      // each move.
      set_tree_frame<self, 4, 4>(cpu, highlight, highlight_frame);
      reset_picture<self, PictureSites{3, 1, 5, 1, 1}>(cpu, model, slot, n);
    }
    const u32 cursor_frame = panel_joint(cpu, data, kCursorFrame);
    if (frequency_row(n)) {
      hide_tree<self, 1>(cpu, cursor_frame);
    } else {
      show_tree<self, 1>(cpu, cursor_frame);
      place_cursor_frame<self, 0, 2, 0>(cpu, data, cursor_frame, n);
    }
  }
  if (value_changed) {
    // A frequency change sets the display's frame; an item change sets the switch joint's frame
    // from a table of floats indexed by the new state.
    if (frequency_row(cur)) {
      set_tree_frame<self, 7, 7>(cpu, display, frequency_frame(cpu, val, true));
    } else {
      const u32 model = call_from<self, at::mnItemSw_8023405C, 2>(cpu, {data, n});
      const u32 joint = find_joint<self, 4>(cpu, model, switch_slot, kSwitchJoint);
      set_tree_frame<self, 8, 8>(cpu, joint, single_at(cpu, at::switch_frames + 4 * val));
    }
  }
  // During a closing, fn_80234C24 no longer reports moves, so the row last drawn goes on animating
  // even if the shared cursor has been changed for another page.
  const u32 r = moved ? n : old;
  if (frequency_row(r)) return;
  const u32 model = call_from<self, at::mnItemSw_8023405C, 3>(cpu, {data, r});
  call_from<self, at::mn_8022ED6C, 0>(
      cpu, {find_joint<self, 5>(cpu, model, slot, kHighlightJoint), at::mnItemSw_AnimTable + kRowHighlightAnim});
  call_from<self, at::mn_8022ED6C, 1>(
      cpu, {find_joint<self, 6>(cpu, model, slot, kPictureJoint), at::mnItemSw_AnimTable + kRowPictureAnim});
}

// Two texts of the menu, placed by the unit's constants.
template <u32 K>
u32 create_text(Cpu& cpu, u32 x) {
  constexpr u32 self = at::fn_80234C24;
  // Float registers 1 to 5 hold x, y, z, width and height. Only x differs between the title and
  // the help text.
  set_fpr(cpu.regs, 1, single_at(cpu, x));
  set_fpr(cpu.regs, 2, single_at(cpu, at::text_y));
  set_fpr(cpu.regs, 3, single_at(cpu, at::text_z));
  set_fpr(cpu.regs, 4, single_at(cpu, at::text_width));
  set_fpr(cpu.regs, 5, single_at(cpu, at::text_height));
  const u32 text = call_from<self, at::TUL_SisLib_803A5ACC, K>(cpu, {0, rt::read8(cpu, at::mn_804D6BB5)});
  store_f32(cpu, text + kTextScaleX, single_at(cpu, at::text_scale));
  store_f32(cpu, text + kTextScaleY, single_at(cpu, at::text_scale));
  return text;
}

// True for each phase in which the page is still in use, idle included; false for the two
// closings.
bool opening(u32 phase) { return phase == kIdle || phase == kOpening || phase == kOpeningSecond; }

// The panel's range of a phase; 0 in the idle phase, which has none.
u32 panel_range(u32 phase) {
  // The phase number is not the index of the range: phase 3 uses the second entry and phase 2 the
  // third.
  switch (phase) {
    case kOpening: return at::mnItemSw_803ED340;
    case kOpeningSecond: return at::mnItemSw_803ED340 + kAnimRangeSize;
    case kClosingBack: return at::mnItemSw_803ED340 + 2 * kAnimRangeSize;
    case kClosingLeave: return at::mnItemSw_803ED340 + 3 * kAnimRangeSize;
    default: return 0;
  }
}

void fn_80234C24(Cpu& cpu) {
  // The model's process. It starts a closing when the page changes, plays the panel's range,
  // finishes an opening or closing at its end frame, and otherwise brings the record and pictures
  // up to date with the shared cursor and value.
  constexpr u32 self = at::fn_80234C24;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + kUserData);
  const u32 panel = panel_joint(cpu, data, kPanel);
  bool moved = false;
  bool value_changed = false;
  bool adopt = false;
  u32 phase = rt::read8(cpu, data + kPhase);
  // A closing can begin from idle or in the middle of an opening. Once it has begun the phase test
  // fails, so it is not restarted on later runs.
  if (opening(phase) && rt::read8(cpu, kPage) != rt::read8(cpu, data + kMenuId)) {
    // Without a confirmation or a Back event the phase stays as it was; the new page number is
    // then adopted below with a full redraw.
    if (rt::read8(cpu, kConfirmed) != 0)
      phase = kClosingLeave;
    else if ((rt::read32(cpu, kEvents + 4) & menu_input::kBack) != 0)
      phase = kClosingBack;
    rt::write8(cpu, data + kPhase, u8(phase));
    // The idle phase has no range to restart: the panel stays as it is.
    if (const u32 range = panel_range(phase); range != 0) {
      // The frame is passed in float register 1. The step that follows applies it at once, before
      // the current frame is read below.
      set_fpr(cpu.regs, 1, single_at(cpu, range + kStartFrame));
      call_from<self, at::TUL_JObjReqAnim>(cpu, {panel});
      call_from<self, at::TUL_JObjAnim, 0>(cpu, {panel});
    }
    if (opening(phase)) moved = value_changed = adopt = true;
  }
  if (phase != kIdle) {
    call_from<self, at::mn_8022F298>(cpu, {panel});
    const f64 f = cpu.regs.fpr[1].ps0;
    // Reached or passed, since steps need not land exactly on the end frame.
    if (f >= single_at(cpu, panel_range(phase) + kEndFrame)) {
      if (phase == kOpening || phase == kOpeningSecond) {
        rt::write8(cpu, data + kPhase, kIdle);
        const u32 title = create_text<0>(cpu, at::text_x);
        rt::write32(cpu, data + kTitleText, title);
        call_from<self, at::TUL_SisLib_803A6368, 0>(cpu, {title, kTitleMessage});
        const u32 help = create_text<1>(cpu, at::help_text_x);
        rt::write32(cpu, data + kHelpText, help);
        // The saved language is asked for only when the first call returns nonzero; both must be
        // nonzero for message 5.
        const bool us = call_from<self, at::lbLang_IsSettingJP>(cpu) != 0 &&
                        call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0;
        call_from<self, at::TUL_SisLib_803A6368, 1>(cpu, {help, us ? kHelpMessageUs : kHelpMessage});
        call_from<self, at::mnItemSw_80234104>(cpu, {gobj});
        // From here on the input process goes past its Back test, and a closing knows that both
        // texts exist.
        rt::write8(cpu, at::mnItemSw_804D6BEC, 0);
        return;
      }
      // Both addresses must be read before the object is freed, because its record is released
      // along with it.
      const u32 title = rt::read32(cpu, data + kTitleText);
      const u32 help = rt::read32(cpu, data + kHelpText);
      // The texts exist only once an opening has ended, which also released
      // the input lock; a closing begun during the opening has none to free.
      const bool texts_made = rt::read8(cpu, at::mnItemSw_804D6BEC) == 0;
      call_from<self, at::TUL_GObjFree>(cpu, {gobj});
      if (texts_made) {
        call_from<self, at::TUL_SisLib_803A5CC4, 0>(cpu, {title});
        call_from<self, at::TUL_SisLib_803A5CC4, 1>(cpu, {help});
      }
      return;
    }
    call_from<self, at::TUL_JObjAnim, 1>(cpu, {panel});
  }
  // A closing page ignores the shared cursor and value, which may by then belong to the next page.
  if (opening(phase)) {
    const u32 cursor = rt::read16(cpu, kCursor);
    if (cursor != rt::read8(cpu, data + kCursorRow)) moved = true;
    // The value held for the row the cursor is on now, not for the row last drawn; a plain move
    // therefore compares equal.
    const u32 held = rt::read8(cpu, data + (frequency_row(cursor) ? kFrequency : kItemOn + cursor));
    if (rt::read8(cpu, kRuleValue) != held) value_changed = true;
  }
  // Drawing comes before the updates below because it needs the old row and the old frequency from
  // the record.
  call_from<self, at::mnItemSw_8023453C>(cpu, {gobj, moved ? 1u : 0u, value_changed ? 1u : 0u});
  if (adopt) rt::write8(cpu, data + kMenuId, rt::read8(cpu, kPage));
  if (moved) rt::write8(cpu, data + kCursorRow, u8(rt::read16(cpu, kCursor)));
  if (value_changed) {
    const u32 cursor = rt::read16(cpu, kCursor);
    if (frequency_row(cursor)) {
      // Stored first, as write_settings reads the frequency from the record. An item's state goes
      // only into the record here.
      rt::write8(cpu, data + kFrequency, rt::read8(cpu, kRuleValue));
      write_settings<self, rt::kSoleSite>(cpu, data);
    } else {
      rt::write8(cpu, data + kItemOn + cursor, rt::read8(cpu, kRuleValue));
    }
  }
}

// One item row's model: the item's picture (at the end of its range on the
// cursor row), its switch, and the highlight drawn only on the cursor row.
void mnItemSw_80235020(Cpu& cpu) {
  constexpr u32 self = at::mnItemSw_80235020;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot_a = cpu.regs.gpr[1] + 12;
  const u32 slot_b = cpu.regs.gpr[1] + 8;
  // The row, the record and the cursor are taken before the first call, which reuses the argument
  // registers.
  const u32 row = cpu.regs.gpr[3] & 0xFF;
  const u32 data = cpu.regs.gpr[4];
  const u32 cur = rt::read16(cpu, kCursor) & 0xFF;
  const u32 model = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainCursorIs_Top)});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {model, rt::read32(cpu, at::MenMainCursorIs_Top + 4), rt::read32(cpu, at::MenMainCursorIs_Top + 8),
            rt::read32(cpu, at::MenMainCursorIs_Top + 12)});
  const u32 picture = find_joint<self, 0>(cpu, model, slot_a, kPictureJoint);
  const u32 t = call_from<self, at::mnItemSw_80233A98>(cpu, {rt::read8(cpu, at::row_item_ids + row)});
  set_tree_frame<self, 0, 0>(cpu, picture, float_of<self>(cpu, 0, t, true));
  // The cursor row's picture sits at the end of its range and the others at the start, the same
  // split that decides whether the highlight is drawn.
  request_tree_frame<self, 1>(
      cpu, picture, single_at(cpu, at::mnItemSw_AnimTable + kRowPictureAnim + (row == cur ? kEndFrame : kStartFrame)));
  call_from<self, at::mn_8022F3D8>(cpu, {picture, kEveryTrack, kPictureTracks});
  animate_tree<self, 1>(cpu, picture);
  const u32 on = rt::read8(cpu, data + kItemOn + row);
  const u32 switch_joint = find_joint<self, 1>(cpu, model, slot_b, kSwitchJoint);
  set_tree_frame<self, 2, 2>(cpu, switch_joint, single_at(cpu, at::switch_frames + 4 * on));
  const u32 highlight = find_joint<self, 2>(cpu, model, slot_a, kHighlightJoint);
  if (row == cur)
    set_tree_frame<self, 3, 3>(cpu, highlight,
                               single_at(cpu, at::mnItemSw_AnimTable + kRowHighlightAnim + kStartFrame));
  else
    hide_tree<self>(cpu, highlight);
  // The caller hangs the model under a column and moves it to its place.
  cpu.regs.gpr[3] = model;
}

// The scene: the menu model with its process and record, the saved items
// and frequency, the row models in their columns, and the cursor frame and
// frequency display set up; columns, cursor frame and display start hidden.
void mnItemSw_802351A0(Cpu& cpu) {
  constexpr u32 self = at::mnItemSw_802351A0;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  // Stored as the record's first phase; the page's entry passes 1, the opening.
  const u32 phase = cpu.regs.gpr[3];
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  rt::write32(cpu, at::mnItemSw_804D6BE8, gobj);
  const u32 root = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainConIs_Top)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 6, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_80234C24, 0});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {root, rt::read32(cpu, at::MenMainConIs_Top + 4), rt::read32(cpu, at::MenMainConIs_Top + 8),
            rt::read32(cpu, at::MenMainConIs_Top + 12)});
  set_tree_frame<self, 0, 0>(cpu, root, single_at(cpu, at::opening_frame));
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kMenuDataSize});
  // Without memory for the record, the report and the assert are made and the object is returned
  // with nothing built below its root model.
  if (data == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert, 0>(cpu, {at::source_file, kRecordAssertLine, at::record_expression});
    cpu.regs.gpr[3] = gobj;
    return;
  }
  // Handing over TUL_Free ties the record's life to the object: freeing the object frees the
  // record too.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  // Page and cursor are copied from the shared state, so the entry has to set them before it
  // builds the scene.
  rt::write8(cpu, data + kMenuId, rt::read8(cpu, kPage));
  rt::write8(cpu, data + kCursorRow, u8(rt::read16(cpu, kCursor)));
  for (u32 r = 0; r < kItemRows; ++r)
    rt::write8(cpu, data + kItemOn + r,
               u8(call_from<self, at::gm_8016403C>(cpu, {rt::read8(cpu, at::row_item_ids + r)})));
  const u32 prefs = call_from<self, at::gmMainLib_GetGamePrefs>(cpu);
  // A saved 255 wraps to 0 in the byte, matching the subtraction in write_settings.
  rt::write8(cpu, data + kFrequency, u8(rt::read8(cpu, prefs) + 1));
  rt::write8(cpu, data + kPhase, u8(phase));
  // The record's own words serve as output slots, so entry i holds the panel's joint i, counted
  // depth first.
  for (u32 i = 0; i < kPanelJointCount; ++i) find_joint<self>(cpu, root, data + kPanelJoints + 4 * i, i);
  const u32 cursor = rt::read16(cpu, kCursor);
  // Starting the shared value at what the record holds keeps the first run of the process from
  // seeing a change.
  rt::write8(cpu, kRuleValue,
             rt::read8(cpu, data + (frequency_row(cursor) ? kFrequency : kItemOn + rt::read8(cpu, data + kCursorRow))));
  const f64 pitch = row_pitch<self, 1>(cpu, data);
  for (u32 r = 0; r < kItemRows; ++r) {
    const u32 row = call_from<self, at::mnItemSw_80235020>(cpu, {r, data});
    const bool second = r >= kSecondColumn;
    // The order of adding matters: mnItemSw_8023405C finds a row by its place among the anchor's
    // children.
    call_from<self, at::TUL_JObjAddChild, 0>(cpu, {panel_joint(cpu, data, second ? kSecondAnchor : kFirstAnchor), row});
    if (row == 0) joint_step_assert<self, 3>(cpu, at::joint_file, 1114, at::joint_expression);
    const f64 k = float_of<self>(cpu, 0, second ? r - kSecondColumn : r, true);
    // The step is added to the model's own y, so rows 0 and 16 stay where the model puts them and
    // row 17 moves by one pitch.
    store_f32(cpu, row + tul_jobj::translate + 4, ppc::fmadds(pitch, k, single_at(cpu, row + tul_jobj::translate + 4)));
    // The y was written straight into the joint, so its matrix has to be marked for recalculation.
    jobj_mark_mtx_dirty_if_clean<self, 0>(cpu, row);
  }
  // The columns stay hidden while the panel opens; mnItemSw_80234104 shows them at the end.
  hide_tree<self, 0>(cpu, panel_joint(cpu, data, kFirstAnchor));
  hide_tree<self, 1>(cpu, panel_joint(cpu, data, kSecondAnchor));
  const u32 c = rt::read8(cpu, data + kCursorRow);
  const u32 cursor_frame = panel_joint(cpu, data, kCursorFrame);
  if (frequency_row(c)) {
    hide_tree<self, 2>(cpu, cursor_frame);
  } else {
    show_tree<self>(cpu, cursor_frame);
    place_cursor_frame<self, 1, 1, 4>(cpu, data, cursor_frame, c);
  }
  // Placed first and then hidden, so that it only has to be shown when the opening ends.
  hide_tree<self, 3>(cpu, cursor_frame);
  const u32 display = panel_joint(cpu, data, kFrequencyDisplay);
  // The frame is set although the display is about to be hidden, so it is right when first shown.
  set_tree_frame<self, 1, 1>(
      cpu, display,
      frequency_frame(cpu, rt::read8(cpu, data + kFrequency), frequency_row(rt::read16(cpu, kCursor) & 0xFF)));
  hide_tree<self, 4>(cpu, display);
  cpu.regs.gpr[3] = gobj;
}

void mnItemSw_802358C0(Cpu& cpu) {
  constexpr u32 self = at::mnItemSw_802358C0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The old page is saved before the next line replaces it.
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, kPage, kItemSwitchPage);
  rt::write16(cpu, kCursor, 0);
  // Set before the scene and the input process exist, so the first input run already finds the
  // page opening.
  rt::write8(cpu, at::mnItemSw_804D6BEC, 1);
  call_from<self, at::mnItemSw_802351A0>(cpu, {1});
  // A separate object for the input process lets Back remove it while the model's object is still
  // closing.
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_80233E10, 0}));
}

// These functions read their arguments from the guest registers and leave results there, so they
// need no wrappers.
constexpr Port kPorts[] = {
    {at::mnItemSw_80233A98, mnItemSw_80233A98, rt::return_kind::r3},
    {at::mnItemSw_80233B68, mnItemSw_80233B68, rt::return_kind::none},
    {at::fn_80233E10, fn_80233E10, rt::return_kind::none},
    {at::mnItemSw_8023405C, mnItemSw_8023405C, rt::return_kind::r3},
    {at::mnItemSw_80234104, mnItemSw_80234104, rt::return_kind::none},
    {at::mnItemSw_8023453C, mnItemSw_8023453C, rt::return_kind::none},
    {at::fn_80234C24, fn_80234C24, rt::return_kind::none},
    {at::mnItemSw_80235020, mnItemSw_80235020, rt::return_kind::r3},
    {at::mnItemSw_802351A0, mnItemSw_802351A0, rt::return_kind::r3},
    {at::mnItemSw_802358C0, mnItemSw_802358C0, rt::return_kind::none},
};
// The table must stay in ascending address order or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnitemsw
