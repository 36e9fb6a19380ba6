// The event match select: a scrolling list of nine rows over the event
// matches the player has reached, a cursor, the details of the highlighted
// event (portrait, description, best record and its kind), its input proc
// and the list model's opening, idle and closing animations.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/description_text.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/proc_hand_over.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/variadic_word_list.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_mn_mnevent {
namespace {

namespace at {
// Guest addresses in ascending order, routines first and data from 0x803EF740 on. The module's own
// mnEvent routines are listed too, because they call one another through call_from with a guest
// address and take their arguments from guest registers, not as C++ parameters. Menu state stays
// in guest memory, so a value read before a call may be out of date after it.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015CEFC = 0x8015CEFC;
constexpr u32 gmMainLib_8015CF5C = 0x8015CF5C;
constexpr u32 gm_80162EC8 = 0x80162EC8;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_801677E8 = 0x801677E8;
constexpr u32 gm_801BEB74 = 0x801BEB74;
constexpr u32 gm_801BEB8C = 0x801BEB8C;
constexpr u32 gm_801BEBA8 = 0x801BEBA8;
constexpr u32 gm_801BEBC0 = 0x801BEBC0;
constexpr u32 gm_801BEBF8 = 0x801BEBF8;
constexpr u32 mn_802295AC = 0x802295AC;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_8022EC18 = 0x8022EC18;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mnEvent_8024CE74 = 0x8024CE74;
constexpr u32 mnEvent_8024D014 = 0x8024D014;
constexpr u32 mnEvent_8024D0CC = 0x8024D0CC;
constexpr u32 mnEvent_8024D15C = 0x8024D15C;
constexpr u32 mnEvent_8024D4E0 = 0x8024D4E0;
constexpr u32 mnEvent_8024D5B0 = 0x8024D5B0;
constexpr u32 mnEvent_8024D7E0 = 0x8024D7E0;
constexpr u32 mnEvent_8024D864 = 0x8024D864;
constexpr u32 mnEvent_8024E1B4 = 0x8024E1B4;
constexpr u32 mnEvent_8024E2A0 = 0x8024E2A0;
constexpr u32 mnEvent_8024E34C = 0x8024E34C;
constexpr u32 mnEvent_8024E420 = 0x8024E420;
constexpr u32 mnEvent_8024E524 = 0x8024E524;
constexpr u32 mnEvent_8024E838 = 0x8024E838;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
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
constexpr u32 mnEvent_803EF740 = 0x803EF740;
constexpr u32 mnEvent_803EF74C = 0x803EF74C;
constexpr u32 mnEvent_803EF758 = 0x803EF758;
constexpr u32 mnEvent_803EF764 = 0x803EF764;
constexpr u32 mnEvent_803EF770 = 0x803EF770;
constexpr u32 number_format = 0x803EF77C;
constexpr u32 vector_expression = 0x803EF788;
constexpr u32 time_format = 0x803EF794;
constexpr u32 no_time_format = 0x803EF7A0;
constexpr u32 no_count_format = 0x803EF7AC;
constexpr u32 no_record_report = 0x803EF7B0;
constexpr u32 record_file = 0x803EF7C8;
constexpr u32 record_expression = 0x803EF7D4;
constexpr u32 MenMainConEv = 0x804A08F8;
constexpr u32 MenMainMarkEv = 0x804A0908;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 mnEvent_804D5028 = 0x804D5028;
constexpr u32 mnEvent_804D502C = 0x804D502C;
constexpr u32 joint_file = 0x804D5030;
constexpr u32 joint_expression = 0x804D5038;
constexpr u32 count_format = 0x804D5040;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;
constexpr u32 mnEvent_804D6C60 = 0x804D6C60;
constexpr u32 mnEvent_804D6C64 = 0x804D6C64;
constexpr u32 mnEvent_804D6C65 = 0x804D6C65;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

using namespace main_menu_state;

// EventMenuData, 124 bytes.
constexpr u32 kCursorRow = 0x00;
// The highlighted list position is this word plus the cursor row byte. Top 11 with cursor row 3
// means position 14.
constexpr u32 kTopPosition = 0x04;
// Three arrays of nine words, one word per visible row: 0x08 + 36 = 0x2C for the numbers, 0x2C +
// 36 = 0x50 for the names, 0x50 + 36 = 0x74 for the record text. Changing kRows moves everything
// after this offset. A zero word means the row holds no such object.
constexpr u32 kRowMarks = 0x08;
constexpr u32 kRowNumbers = 0x2C;
constexpr u32 kRowNames = 0x50;
constexpr u32 kRecordText = 0x74;
constexpr u32 kDescText = 0x78;
constexpr u32 kMenuDataSize = 124;
// TUL_GObj
constexpr u32 kGObjObject = 0x28;
constexpr u32 kGObjUserData = 0x2C;

constexpr u32 kMenuId = 7;
constexpr u32 kRows = 9;
constexpr u32 kLastRow = 8;
// List positions run from 0 to 50. With nine rows, the largest scroll limit of 42 puts position 42
// + 8 = 50 on the last row.
constexpr u32 kPositions = 51;
constexpr u32 kPageStep = 9;
// The input proc returns early on its first five runs. The start delay starts counting down after
// that, so a delayed opening builds its list on run 5 + 20 + 1 = 26.
constexpr u32 kEntryLock = 5;
constexpr u32 kStartDelay = 20;
constexpr u32 kEventExit = 43;
constexpr u32 kNoFighter = 33;
constexpr u32 kNoFighterPortrait = 25;
constexpr u32 kAnimationMask = 0x80;
// Names and descriptions alternate, which is why both are indexed by twice the event number. Event
// 3 has its name at 346 and its description at 347.
constexpr u32 kEventNames = 340;
constexpr u32 kEventDescriptions = 341;
constexpr u32 kRecordAssertLine = 923;
constexpr u32 kRowJointLine = 979;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_expression, 0};

// Joints of the event model.
constexpr u32 kIdleJoint = 1;
constexpr u32 kLowerMark = 2;
constexpr u32 kUpperMark = 3;
constexpr u32 kPortrait = 4;
constexpr u32 kRecordKind = 9;
constexpr u32 kRow0 = 10;
constexpr u32 kCursorJoint = 11;
constexpr u32 kRow1 = 12;

// Row texts.
constexpr f32 kRowTextScale = 0.035f;
constexpr f32 kTextZ = 17.0f;
constexpr f32 kBoxWidth = 364.68332f;
constexpr f32 kBoxHeight = 38.387718f;
constexpr f32 kDescriptionScale = 0.0521f;
// The record text.
constexpr f32 kRecordX = 3.8f;
constexpr f32 kNoTimeX = 4.25f;
constexpr f32 kRecordY = 6.9f;
constexpr f32 kRecordScale = 0.03f;
constexpr u8 kRecordAlign = 2;
constexpr u8 kProportional = 1;

// Zero from entry until build_list stores the GObj. list_joint and menu_data read through it
// without a check, so they may be used only once the list is built.
u32 list_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnEvent_804D6C60); }
u32 list_joint(Cpu& cpu) { return rt::read32(cpu, list_gobj(cpu) + kGObjObject); }
u32 menu_data(Cpu& cpu) { return rt::read32(cpu, list_gobj(cpu) + kGObjUserData); }

// Joint `index` of `root` through the output word `slot`.
template <u32 K>
u32 find_joint(Cpu& cpu, u32 root, u32 slot, u32 index) {
  // The result comes back through guest memory, so slot must be a word in the caller's own stack
  // frame. K numbers this look-up among those of the calling port, which is why each caller counts
  // its look-ups up from 0 or passes kSoleSite.
  call_from<kBody, at::lb_80011E24, K>(cpu, {root, slot, index, 0xFFFFFFFF});
  return rt::read32(cpu, slot);
}

template <u32 K>
void play_interface_sound(Cpu& cpu, u32 sound) {
  call_from<kBody, at::lbAudioAx_80024030, K>(cpu, {sound});
}

template <u32 AssertK>
f64 jobj_get_translate_y(Cpu& cpu, u32 joint) {
  // The translation is three consecutive floats, so y sits 4 bytes in. The 1006 is the line number
  // handed on for the assert.
  return get_joint_single<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate + 4, 1006);
}

// The row spacing of the model: translate y of the row 1 joint less that of
// row 0, the row 0 joint read first.
template <u32 AssertK>
f64 row_spacing(Cpu& cpu, u32 row0_slot, u32 row1_slot) {
  const f64 y0 = jobj_get_translate_y<AssertK>(cpu, rt::read32(cpu, row0_slot));
  const f64 y1 = jobj_get_translate_y<AssertK + 1>(cpu, rt::read32(cpu, row1_slot));
  // The result is signed: row 0 at 5.0 and row 1 at 3.5 give -1.5. Callers multiply it by the row
  // index, so no other row joint has to be looked up.
  return ppc::fsubs(y1, y0);
}

// The text printer's call with no position of its own (x and y 0.0) and the
// integer arguments after the format. f1 and f2 are named arguments: with
// no double among the variable ones, CR bit 6 is cleared.
template <u32 K>
void print_text(Cpu& cpu, std::initializer_list<u32> words) {
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_SisLib_803A6B98, K>(cpu, words);
}

void set_text_scale(Cpu& cpu, u32 text, f32 scale) {
  store_f32(cpu, text + tul_text::scale_x, scale);
  store_f32(cpu, text + tul_text::scale_y, scale);
}

// How far the list scrolls: by the cleared events, and by the fighters
// unlocked once 27 are cleared; every position with a debug level above 2.
u32 scroll_limit(Cpu& cpu) {
  // The level is compared as a signed number, so a negative one does not open the full list. This
  // path returns before any clear flag is read.
  if (i32(rt::read32(cpu, at::DbLevel)) > 2) return 42;
  u32 cleared = 0;
  // gmMainLib_8015CEFC is asked by list position here, as it is in show_row. Code that holds an
  // event number must convert it with gm_801BEBC0 first.
  for (u32 n = 0; n < kPositions; ++n)
    if (call_from<kBody, at::gmMainLib_8015CEFC>(cpu, {n}) != 0) ++cleared;
  // A limit is the highest top position, so the number of reachable events is limit + 9: 1 gives
  // 10 events, 6 gives 15, 11 gives 20, 16 gives 25 and 20 gives 29. The tests must stay in rising
  // order, since each one relies on the earlier ones having failed.
  if (cleared < 6) return 1;
  if (cleared < 10) return 6;
  if (cleared < 16) return 11;
  if (cleared < 22) return 16;
  if (cleared < 27) return 20;
  // From 50 cleared events on, the fighters are no longer looked at. The last position, 50, is
  // reachable only when gm_80162EC8 gives nonzero, because 42 + 8 = 50 while 41 + 8 = 49.
  if (cleared >= 50) return call_from<kBody, at::gm_80162EC8>(cpu) != 0 ? 42 : 41;
  constexpr u32 kFirstKinds[] = {20, 7, 15, 21};
  constexpr u32 kSecondKinds[] = {10, 9, 3, 24, 25, 22, 23};
  // The site number runs on through both loops, 0 to 3 for the first group and 4 to 10 for the
  // second, so the order of the two arrays also fixes which call site each kind uses.
  u32 site = 0;
  // Reached with 27 to 49 cleared events. One locked fighter of the first group holds the limit at
  // 21 (30 events), one of the second at 30 (39 events), and with both groups unlocked it is 41
  // (50 events).
  for (const u32 kind : kFirstKinds)
    if (call_at_site(cpu, at::gm_IsCKindUnlocked, site++, {kind & 0xFF}) == 0) return 21;
  for (const u32 kind : kSecondKinds)
    if (call_at_site(cpu, at::gm_IsCKindUnlocked, site++, {kind & 0xFF}) == 0) return 30;
  return 41;
}

void mnEvent_8024CE74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 limit = scroll_limit(cpu);
  // The result goes into r3 after the last guest call, since those calls use r3 themselves. The
  // port table declares this routine as returning r3.
  cpu.regs.gpr[3] = limit;
}

// The scroll marks: the upper one hidden at the top, the lower one at the
// scroll limit.
void mnEvent_8024D014(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[1] + 20;
  // The arguments are copied out of r3 and r4 before the first guest call, which may overwrite
  // those registers. The ports below do the same.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + kGObjUserData);
  const u32 root = rt::read32(cpu, gobj + kGObjObject);
  find_joint<0>(cpu, root, slot, kUpperMark);
  if (rt::read32(cpu, data + kTopPosition) != 0)
    show_tree<kBody, 0>(cpu, rt::read32(cpu, slot));
  else
    hide_tree<kBody, 0>(cpu, rt::read32(cpu, slot));
  find_joint<1>(cpu, root, slot, kLowerMark);
  // The limit is worked out anew on each call instead of being kept, so the lower mark follows a
  // change in cleared events or unlocked fighters. This costs up to 51 flag queries each time.
  const u32 limit = call_from<kBody, at::mnEvent_8024CE74>(cpu);
  if (rt::read32(cpu, data + kTopPosition) == limit)
    hide_tree<kBody, 1>(cpu, rt::read32(cpu, slot));
  else
    show_tree<kBody, 1>(cpu, rt::read32(cpu, slot));
}

// The portrait at the selection kind of the event's fighter, frame 25 for
// an event without one.
void mnEvent_8024D0CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[1] + 20;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  const u32 root = rt::read32(cpu, gobj + kGObjObject);
  f64 portrait = kNoFighterPortrait;
  // The kind arrives as a sign-extended word from event_show_details and is compared whole. It is
  // cut to a byte only for the conversion call, whose result is then used directly as the
  // animation frame.
  if (kind != kNoFighter) {
    const u32 selection = call_from<kBody, at::gm_CKindToSelKind>(cpu, {kind & 0xFF}) & 0xFF;
    portrait = int_to_float<at::mnEvent_8024D0CC>(cpu, 0, selection, false);
  }
  find_joint<rt::kSoleSite>(cpu, root, slot, kPortrait);
  request_tree_frame<kBody>(cpu, rt::read32(cpu, slot), portrait);
  animate_tree<kBody>(cpu, rt::read32(cpu, slot));
}

// One list row for list position `pos`: the cleared mark, the number and
// the name, placed from the row joints.
void show_row(Cpu& cpu, u32 row, u32 pos) {
  constexpr u32 self = at::mnEvent_8024D15C;
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 sp = cpu.regs.gpr[1];
  const u32 text_at = sp + 124;  // the row's place for its texts
  const u32 mark_at = sp + 104;  // and for its cleared mark
  const u32 root = list_joint(cpu);
  const u32 data = menu_data(cpu);
  find_joint<0>(cpu, root, sp + 140, kRow0);
  find_joint<1>(cpu, root, sp + 136, kRow1);
  const f64 spacing = row_spacing<0>(cpu, sp + 140, sp + 136);
  get_joint_vector3<kBody, 2>(cpu, kJointTexts, rt::read32(cpu, sp + 140), tul_jobj::translate, text_at, kRowJointLine,
                              0, 0);
  const f64 rows_down = int_to_float<self>(cpu, 0, row, true);
  // fnmadds negates the whole sum, so the text y is -(row * spacing + y0), while the cleared mark
  // further down uses the plain sum. Row 2 with y0 5.0 and spacing -1.5 gives a text y of -2.0 and
  // a mark y of 2.0. The two signs must stay opposite or texts and marks part ways.
  store_f32(cpu, text_at + 4, ppc::fnmadds(rows_down, spacing, f32_at(cpu, text_at + 4)));
  const u32 mark = data + kRowMarks + 4 * row;
  // The word is zeroed right after the free because an uncleared event creates no new mark.
  // Without that, the next redraw of the row or the closing proc would free the same GObj again.
  if (const u32 old = rt::read32(cpu, mark); old != 0) {
    call_from<kBody, at::TUL_GObjFree>(cpu, {old});
    rt::write32(cpu, mark, 0);
  }
  if (call_from<kBody, at::gmMainLib_8015CEFC>(cpu, {pos}) != 0) {
    // The mark looks up both row joints a second time, into stack words of its own, instead of
    // reusing the spacing above. Only rows_down is shared between the two placements.
    const u32 tree = list_joint(cpu);
    find_joint<2>(cpu, tree, sp + 96, kRow0);
    find_joint<3>(cpu, tree, sp + 100, kRow1);
    const f64 mark_spacing = row_spacing<3>(cpu, sp + 96, sp + 100);
    get_joint_vector3<kBody, 5>(cpu, kJointTexts, rt::read32(cpu, sp + 96), tul_jobj::translate, mark_at,
                                kRowJointLine, 0, 0);
    store_f32(cpu, mark_at + 4, ppc::fmadds(rows_down, mark_spacing, f32_at(cpu, mark_at + 4)));
    const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {6, 7, 0x80});
    const u32 model = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainMarkEv)});
    // The model must be attached to the GObj before the mark is of use, and mnEvent_8024D4E0 then
    // copies the vector at mark_at into its translation. The GObj is stored in the row's word so
    // that a later redraw or the closing proc can free it.
    call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), model});
    call_from<kBody, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, 0x80});
    call_from<kBody, at::mnEvent_8024D4E0>(cpu, {model, mark_at});
    rt::write32(cpu, mark, gobj);
  }
  const u32 number_slot = data + kRowNumbers + 4 * row;
  // Unlike the mark, the word is not zeroed after the free, because a new text is stored over it
  // straight away. The name word below is handled the same way.
  if (const u32 old = rt::read32(cpu, number_slot); old != 0)
    call_from<kBody, at::TUL_SisLib_803A5CC4, 0>(cpu, {old});
  const u32 number = call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {0, 1});
  rt::write32(cpu, number_slot, number);
  set_text_scale(cpu, number, kRowTextScale);
  // The number and the name share the row's base point and differ by their own x and y offsets,
  // read from 0x803EF764 and 0x803EF770.
  store_f32(cpu, number + tul_text::pos_x, ppc::fadds(f32_at(cpu, text_at), f32_at(cpu, at::mnEvent_803EF764)));
  store_f32(cpu, number + tul_text::pos_y,
            ppc::fadds(f32_at(cpu, text_at + 4), f32_at(cpu, at::mnEvent_803EF764 + 4)));
  store_f32(cpu, number + tul_text::pos_z, kTextZ);
  rt::write8(cpu, number + tul_text::base_proportional, kProportional);
  rt::write32(cpu, number + tul_text::base_color, rt::read32(cpu, at::mnEvent_804D5028));
  // The printed number counts from 1, so list position 0 shows as 1. It comes from the position,
  // not from the event number found below.
  print_text<rt::kSoleSite>(cpu, {number, at::number_format, pos + 1});
  const u32 name_slot = data + kRowNames + 4 * row;
  if (const u32 old = rt::read32(cpu, name_slot); old != 0) call_from<kBody, at::TUL_SisLib_803A5CC4, 1>(cpu, {old});
  // The five floats are loaded into f1 to f5 as arguments of the text creation call, in the order
  // x, y, z, width, height. Nothing that uses these registers may come between here and the call.
  set_fpr(cpu.regs, 1, ppc::fadds(f32_at(cpu, text_at), f32_at(cpu, at::mnEvent_803EF770)));
  set_fpr(cpu.regs, 2, ppc::fadds(f32_at(cpu, text_at + 4), f32_at(cpu, at::mnEvent_803EF770 + 4)));
  set_fpr(cpu.regs, 3, kTextZ);
  set_fpr(cpu.regs, 4, kBoxWidth);
  set_fpr(cpu.regs, 5, kBoxHeight);
  const u32 name = call_from<kBody, at::TUL_SisLib_803A5ACC>(cpu, {0, 1});
  rt::write32(cpu, name_slot, name);
  set_text_scale(cpu, name, kRowTextScale);
  // List order and event numbers are separate: gm_801BEBA8 turns a position into an event, and the
  // name is looked up by event. show_record goes the other way with gm_801BEBC0.
  const u32 event = call_from<kBody, at::gm_801BEBA8>(cpu, {pos & 0xFF}) & 0xFF;
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {name, 2 * event + kEventNames});
}

void mnEvent_8024D15C(Cpu& cpu) { show_row(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// A joint's translation from a 12-byte vector.
void mnEvent_8024D4E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  set_joint_vector3<kBody, rt::kSoleSite, 0>(cpu, kJointTexts, cpu.regs.gpr[3], tul_jobj::translate, cpu.regs.gpr[4],
                                             916, 917, at::vector_expression);
}

// The best record of event `event`: minutes, seconds and hundredths of a
// timed event, the count of a counted one, or the empty forms when it is not
// cleared. Every look-up asks for the event's position anew.
void show_record(Cpu& cpu, u32 gobj, u32 event) {
  constexpr u32 self = at::mnEvent_8024D5B0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 slot = rt::read32(cpu, gobj + kGObjUserData) + kRecordText;
  // The old text is freed before the new one is made. The slot is overwritten in both the timed
  // and the counted case, so it always ends up holding the current text.
  if (const u32 old = rt::read32(cpu, slot); old != 0) call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {old});
  const u32 text = call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {0, 1});
  rt::write32(cpu, slot, text);
  store_f32(cpu, text + tul_text::pos_x, kRecordX);
  store_f32(cpu, text + tul_text::pos_y, kRecordY);
  store_f32(cpu, text + tul_text::pos_z, kTextZ);
  rt::write32(cpu, text + tul_text::base_color, rt::read32(cpu, at::mnEvent_804D502C));
  rt::write8(cpu, text + tul_text::base_align, kRecordAlign);
  set_text_scale(cpu, text, kRecordScale);
  // The argument k is the call site number. A timed event uses sites 0, 1 and 2, a counted one 0,
  // 1 and 3, so the numbers are tied to the branches and cannot simply be renumbered.
  const auto position = [&cpu, event](u32 k) { return call_at_site(cpu, at::gm_801BEBC0, k, {event}) & 0xFF; };
  const u32 best = call_from<kBody, at::gmMainLib_8015CF5C>(cpu, {position(0)});
  const bool timed = (call_from<kBody, at::gm_801BEB8C>(cpu, {position(1)}) & 0xFF) != 0;
  // Three neighbouring 4-byte stack words serve as string buffers, which leaves room for two
  // digits and a terminator in each.
  const u32 minutes = sp + 24, seconds = sp + 20, hundredths = sp + 16;
  if (timed) {
    if (call_from<kBody, at::gmMainLib_8015CEFC, 0>(cpu, {position(2)}) != 0) {
      // The record is a frame count at 60 frames a second. For 4530 frames this gives 4530 / 3600
      // = 1 minute, 4530 / 60 % 60 = 15 seconds and 30 frames left over. Minutes wrap at 60, so
      // 216000 frames would show 0.
      call_from<kBody, at::mn_8022EA78, 0>(cpu, {minutes, 2, best / 3600 % 60});
      call_from<kBody, at::mn_8022EA78, 1>(cpu, {seconds, 2, best / 60 % 60});
      const f64 frames = int_to_float<self>(cpu, 0, best % 60, false);
      // The leftover frames, 0 to 59, are stretched onto 0 to 99 so that the last frame of a
      // second reads 99. 30 frames give 99 * 30 / 59 = 50.3, shown as 50.
      const f64 scaled = ppc::fdivs(ppc::fmuls(99.0, frames), 59.0);
      call_from<kBody, at::mn_8022EA78, 2>(cpu, {hundredths, 2, u32(float_to_int<self>(cpu, 0, scaled))});
      print_text<0>(cpu, {text, at::time_format, minutes, seconds, hundredths});
    } else {
      // Only x really changes here, from 3.8 to 4.25; y and z are stored again with the values
      // they already have.
      store_f32(cpu, text + tul_text::pos_x, kNoTimeX);
      store_f32(cpu, text + tul_text::pos_y, kRecordY);
      store_f32(cpu, text + tul_text::pos_z, kTextZ);
      rt::write8(cpu, text + tul_text::base_proportional, kProportional);
      // The buffers go unwritten: the format prints none of them.
      print_text<1>(cpu, {text, at::no_time_format, minutes, seconds, hundredths});
    }
    return;
  }
  if (call_from<kBody, at::gmMainLib_8015CEFC, 1>(cpu, {position(3)}) != 0) {
    print_text<2>(cpu, {text, at::count_format, best});
  } else {
    rt::write8(cpu, text + tul_text::base_proportional, kProportional);
    print_text<3>(cpu, {text, at::no_count_format});
  }
}

void mnEvent_8024D5B0(Cpu& cpu) { show_record(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4] & 0xFF); }

// The description of event `event`, replacing the one there was.
void mnEvent_8024D7E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = rt::read32(cpu, cpu.regs.gpr[3] + kGObjUserData) + kDescText;
  const u32 event = cpu.regs.gpr[4];
  if (const u32 old = rt::read32(cpu, slot); old != 0) call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {old});
  // The box holds x, y, z, width and height. create_description takes the slot's address, not a
  // text, so the new description replaces the freed one in the record.
  constexpr f64 kBox[5] = {-9.5, 8.0, f64(kTextZ), f64(kBoxWidth), f64(kBoxHeight)};
  create_description<kBody>(cpu, slot, 2 * event + kEventDescriptions, kBox, f64(kDescriptionScale));
}

// The nine rows from list position `top`, from the K-th copy of the loop.
template <u32 K>
void event_show_rows(Cpu& cpu, u32 top) {
  // Redraws all nine rows, since each row's mark, number and name belong to its list position. No
  // clamping happens here: the caller must keep top at or below the scroll limit so that top + 8
  // stays a valid position.
  for (u32 i = 0; i < kRows; ++i) call_from<kBody, at::mnEvent_8024D15C, K>(cpu, {i, top + i});
}

// The details of the highlighted event and the scroll marks, from the
// caller's K-th copy of these steps; FindK numbers the joint look-up among
// the caller's, AnimK the frame's request and step, ConvertK its
// conversion; `slot` is the caller's stack word for the record-kind joint.
template <u32 Self, u32 K, u32 FindK, u32 AnimK, u32 ConvertK>
void event_show_details(Cpu& cpu, u32 data, u32 slot) {
  // The position is read from the record, so callers must store the new top or cursor row before
  // they call this.
  const u32 pos = (rt::read32(cpu, data + kTopPosition) + rt::read8(cpu, data + kCursorRow)) & 0xFF;
  const u32 event = call_from<kBody, at::gm_801BEBA8, K>(cpu, {pos}) & 0xFF;
  const u32 gobj = list_gobj(cpu);
  // The returned byte is signed and is widened to a full word, because mnEvent_8024D0CC compares
  // the whole register with 33.
  const u32 fighter = u32(i32(i8(call_from<kBody, at::gm_801BEBF8, K>(cpu, {event}))));
  call_from<kBody, at::mnEvent_8024D0CC, K>(cpu, {gobj, fighter});
  call_from<kBody, at::mnEvent_8024D7E0, K>(cpu, {gobj, event});
  call_from<kBody, at::mnEvent_8024D5B0, K>(cpu, {gobj, event});
  find_joint<FindK>(cpu, rt::read32(cpu, gobj + kGObjObject), slot, kRecordKind);
  // The event is turned back into its list position, which is what gm_801BEB8C takes. Its result
  // serves directly as the frame number of the record-kind joint, so 0 selects frame 0.
  const u32 position = call_from<kBody, at::gm_801BEBC0, K>(cpu, {event}) & 0xFF;
  const u32 timed = call_from<kBody, at::gm_801BEB8C, K>(cpu, {position}) & 0xFF;
  request_tree_frame<kBody, AnimK>(cpu, rt::read32(cpu, slot), int_to_float<Self>(cpu, ConvertK, timed, false));
  animate_tree<kBody, AnimK>(cpu, rt::read32(cpu, slot));
  call_from<kBody, at::mnEvent_8024D014, K>(cpu, {gobj});
}

// The cursor joint onto `cursor_row` row spacings below row 0; FindK
// numbers the first of its three joint look-ups, AssertK the first of its
// three asserts, ConvertK the row's conversion.
template <u32 Self, u32 FindK, u32 AssertK, u32 DirtyK, u32 ConvertK>
void event_place_cursor(Cpu& cpu, u32 data, u32 row0_slot, u32 row1_slot, u32 cursor_slot) {
  const u32 row = rt::read8(cpu, data + kCursorRow);
  const u32 root = list_joint(cpu);
  find_joint<FindK>(cpu, root, row0_slot, kRow0);
  find_joint<FindK + 1>(cpu, root, row1_slot, kRow1);
  const f64 y0 = jobj_get_translate_y<AssertK>(cpu, rt::read32(cpu, row0_slot));
  const f64 y1 = jobj_get_translate_y<AssertK + 1>(cpu, rt::read32(cpu, row1_slot));
  const u32 cursor = find_joint<FindK + 2>(cpu, root, cursor_slot, kCursorJoint);
  const f64 spacing = ppc::fsubs(y1, y0);
  if (cursor == 0) joint_step_assert<kBody, AssertK + 2>(cpu, at::joint_file, 947, at::joint_expression);
  // Only the offset is stored, without row 0's own y: row 3 with spacing -1.5 gives -4.5. Row 0
  // therefore gives 0.
  store_f32(cpu, cursor + tul_jobj::translate + 4,
            ppc::fmuls(int_to_float<Self>(cpu, ConvertK, row, false), spacing));
  // The translation was written straight into the joint, so its matrix has to be marked for
  // recalculation or the cursor would stay drawn at its old row.
  jobj_mark_mtx_dirty_if_clean<kBody, DirtyK>(cpu, cursor);
}

// The menu input of a frame: back, the start delay, the list built after
// it, then confirm, the two pages and the cursor moves.
void mnEvent_8024D864(Cpu& cpu) {
  constexpr u32 self = at::mnEvent_8024D864;
  rt::Frame frame = rt::frame_enter(cpu, 216);
  const u32 sp = cpu.regs.gpr[1];
  if (const u16 lock = rt::read16(cpu, kInputLock); lock != 0) {
    // While the lock counts down, input is not read at all and the words after the lock are
    // cleared. Back is ignored here too, unlike during the start delay below.
    rt::write16(cpu, kInputLock, u16(lock - 1));
    rt::write16(cpu, kInputLock + 2, 0);
    rt::write32(cpu, kInputLock + 4, 0);
    return;
  }
  const u32 input = call_from<kBody, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, input);
  // Back is tested before the start delay, so the player can leave even while the list is not yet
  // built. Nothing on this path may touch the list GObj or its record.
  if ((input & menu_input::kBack) != 0) {
    play_interface_sound<0>(cpu, interface_sound::kBack);
    rt::write8(cpu, kConfirmed, 0);
    call_from<kBody, at::mn_80229894>(cpu, {1, 1, 3});
    return;
  }
  if (const u8 delay = rt::read8(cpu, at::mnEvent_804D6C64); delay != 0) {
    rt::write8(cpu, at::mnEvent_804D6C64, u8(delay - 1));
    return;
  }
  // Runs after a delayed opening, with the start position saved at entry; otherwise the list
  // already exists. Input from this same run then goes on to the checks below.
  if (list_gobj(cpu) == 0) call_from<kBody, at::mnEvent_8024E524>(cpu, {rt::read8(cpu, at::mnEvent_804D6C65)});
  const u32 data = menu_data(cpu);
  const auto top = [&cpu, data] { return i32(rt::read32(cpu, data + kTopPosition)); };
  // Top is handled as signed so that paging up can go below zero for the comparison: from top 4, 4
  // - 9 = -5 becomes 0. As an unsigned value it would pass the >= 0 test.
  const auto set_top = [&cpu, data](i32 value) { rt::write32(cpu, data + kTopPosition, u32(value)); };
  const u32 row = rt::read8(cpu, data + kCursorRow);
  // The branches are exclusive, so one run carries out at most one action, with confirm ahead of
  // paging and paging ahead of cursor moves.
  if ((input & menu_input::kConfirm) != 0) {
    play_interface_sound<1>(cpu, interface_sound::kAccept);
    call_from<kBody, at::gm_801BEB74>(cpu, {(u32(top()) + row) & 0xFF});
    const u32 port = call_from<kBody, at::mn_802295AC>(cpu);
    call_from<kBody, at::gm_801677E8>(cpu, {u32(i32(i8(port)))});
    call_from<kBody, at::mn_80229860>(cpu, {kEventExit});
  } else if ((input & menu_input::kX) != 0) {
    const i32 limit = i32(call_from<kBody, at::mnEvent_8024CE74, 0>(cpu));
    if (top() == limit) return;
    play_interface_sound<2>(cpu, interface_sound::kStep);
    // Paging moves top and leaves the cursor row alone. With top 4 and limit 11, 4 + 9 = 13 is cut
    // to 11; already at the limit, the branch returns without a sound.
    set_top(top() + i32(kPageStep) < limit ? top() + i32(kPageStep) : limit);
    event_show_rows<0>(cpu, u32(top()));
    event_show_details<self, 0, 0, 0, 0>(cpu, data, sp + 124);
  } else if ((input & menu_input::kY) != 0) {
    if (top() == 0) return;
    play_interface_sound<3>(cpu, interface_sound::kStep);
    set_top(top() - i32(kPageStep) >= 0 ? top() - i32(kPageStep) : 0);
    event_show_rows<1>(cpu, u32(top()));
    event_show_details<self, 1, 1, 1, 1>(cpu, data, sp + 120);
  } else if ((input & menu_input::kUp) != 0) {
    if (row != 0) {
      play_interface_sound<4>(cpu, interface_sound::kStep);
      // While the cursor is below row 0 only it moves, so the rows are not redrawn. The new row is
      // stored first because both calls below read it back from the record.
      rt::write8(cpu, data + kCursorRow, u8(row - 1));
      // The site numbers continue through this port in code order: look-ups 2 to 4 belong to this
      // cursor move and 5 to the details after it, 8 to 10 and 11 to the pair under kDown. A new
      // call in between means renumbering those after it.
      event_place_cursor<self, 2, 0, 0, 2>(cpu, data, sp + 144, sp + 148, sp + 152);
      event_show_details<self, 2, 5, 2, 3>(cpu, data, sp + 112);
    } else if (top() != 0) {
      play_interface_sound<5>(cpu, interface_sound::kStep);
      set_top(top() - 1);
      event_show_rows<2>(cpu, u32(top()));
      event_show_details<self, 3, 6, 3, 4>(cpu, data, sp + 108);
    }
  } else if ((input & menu_input::kDown) != 0) {
    if (row >= kLastRow) {
      const i32 limit = i32(call_from<kBody, at::mnEvent_8024CE74, 1>(cpu));
      // On the last row the list scrolls under a cursor that stays put, until top reaches the
      // limit. Past that the press does nothing and makes no sound.
      if (top() >= limit) return;
      play_interface_sound<6>(cpu, interface_sound::kStep);
      set_top(top() + 1);
      event_show_rows<3>(cpu, u32(top()));
      event_show_details<self, 4, 7, 4, 5>(cpu, data, sp + 96);
    } else {
      play_interface_sound<7>(cpu, interface_sound::kStep);
      rt::write8(cpu, data + kCursorRow, u8(row + 1));
      event_place_cursor<self, 8, 3, 1, 6>(cpu, data, sp + 128, sp + 132, sp + 136);
      event_show_details<self, 5, 11, 5, 7>(cpu, data, sp + 100);
    }
  }
}

// The detail texts freed (the words keep their values) as the screen starts
// closing.
void free_detail_texts(Cpu& cpu, u32 data) {
  // Both words are freed without a zero check, relying on build_list having made the two texts. As
  // the words are left set, this must run once per list; its two callers run it when they hand the
  // GObj over to the closing proc.
  call_from<kBody, at::TUL_SisLib_803A5CC4, 0>(cpu, {rt::read32(cpu, data + kDescText)});
  call_from<kBody, at::TUL_SisLib_803A5CC4, 1>(cpu, {rt::read32(cpu, data + kRecordText)});
}

// Closing: once the closing range has ended, the rows' marks and texts and
// the list GObj go.
void mnEvent_8024E1B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = rt::read32(cpu, gobj + kGObjObject);
  const u32 data = rt::read32(cpu, gobj + kGObjUserData);
  const f64 reached = call_for_float<kBody, at::mn_8022EC18>(cpu, {root, at::mnEvent_803EF74C, kAnimationMask});
  // Tests for at or past the end, where the opening asks for an exact match. Until then each run
  // advances the closing animation and leaves the rows standing.
  if (!fcmp_greater_or_equal(cpu.regs, reached, f32_at(cpu, at::mnEvent_803EF74C + kRangeEnd))) return;
  for (u32 i = 0; i < kRows; ++i) {
    const u32 mark = data + kRowMarks + 4 * i;
    if (const u32 g = rt::read32(cpu, mark); g != 0) {
      call_from<kBody, at::TUL_GObjFree, 0>(cpu, {g});
      rt::write32(cpu, mark, 0);
    }
    const u32 number = data + kRowNumbers + 4 * i;
    if (const u32 t = rt::read32(cpu, number); t != 0) {
      call_from<kBody, at::TUL_SisLib_803A5CC4, 0>(cpu, {t});
      rt::write32(cpu, number, 0);
    }
    const u32 name = data + kRowNames + 4 * i;
    if (const u32 t = rt::read32(cpu, name); t != 0) {
      call_from<kBody, at::TUL_SisLib_803A5CC4, 1>(cpu, {t});
      rt::write32(cpu, name, 0);
    }
  }
  // The list GObj goes last, because the loop above still reads its record. The detail texts are
  // not freed here; that was done when closing began.
  call_from<kBody, at::TUL_GObjFree, 1>(cpu, {gobj});
}

// Idle: joint 1 loops while the screen is shown; closing once it is left.
void mnEvent_8024E2A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + kGObjUserData);
  const u32 root = rt::read32(cpu, gobj + kGObjObject);
  // Leaving is noticed through the page byte: another part of the menu changes kPage and this proc
  // reacts on its next run.
  if (rt::read8(cpu, kPage) == kMenuId) {
    const u32 joint = find_joint<rt::kSoleSite>(cpu, root, cpu.regs.gpr[1] + 20, kIdleJoint);
    call_from<kBody, at::mn_8022ED6C>(cpu, {joint, at::mnEvent_803EF758});
    return;
  }
  hand_over_proc<kBody>(cpu, gobj, at::mnEvent_8024E1B4);
  free_detail_texts(cpu, data);
}

// Opening: the model's opening range to its exact last frame, then idle;
// closing at once when the screen is left meanwhile.
void mnEvent_8024E34C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = rt::read32(cpu, gobj + kGObjObject);
  const u32 data = rt::read32(cpu, gobj + kGObjUserData);
  if (rt::read8(cpu, kPage) == kMenuId) {
    const f64 reached = call_for_float<kBody, at::mn_8022EC18>(cpu, {root, at::mnEvent_803EF740, kAnimationMask});
    if (fcmp_equal(cpu.regs, reached, f32_at(cpu, at::mnEvent_803EF740 + kRangeEnd)))
      hand_over_proc<kBody, 0, 0>(cpu, gobj, at::mnEvent_8024E2A0);
    return;
  }
  // Leaving during the opening skips the idle proc, so the detail texts have to be freed here as
  // well as in mnEvent_8024E2A0.
  hand_over_proc<kBody, 1, 1>(cpu, gobj, at::mnEvent_8024E1B4);
  free_detail_texts(cpu, data);
}

// The record: the top position and cursor row that show `start`, no rows
// and no texts yet.
void mnEvent_8024E420(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 data = cpu.regs.gpr[3];
  const i32 start = i32(cpu.regs.gpr[4]);
  const i32 limit = i32(call_from<kBody, at::mnEvent_8024CE74>(cpu));
  // In both branches top + cursor row equals start. With limit 11, start 5 gives top 5 and row 0,
  // while start 14 gives top 11 and row 3.
  if (start < limit) {
    rt::write32(cpu, data + kTopPosition, u32(start));
    rt::write8(cpu, data + kCursorRow, 0);
  } else {
    // Past the limit the cursor takes the rest, unclamped.
    rt::write32(cpu, data + kTopPosition, u32(limit));
    rt::write8(cpu, data + kCursorRow, u8(start - limit));
  }
  rt::write32(cpu, data + kDescText, 0);
  rt::write32(cpu, data + kRecordText, 0);
  // The zeros matter because show_row and the closing proc take a nonzero word for a live object
  // and free it.
  for (u32 i = 0; i < kRows; ++i) {
    rt::write32(cpu, data + kRowMarks + 4 * i, 0);
    rt::write32(cpu, data + kRowNumbers + 4 * i, 0);
    rt::write32(cpu, data + kRowNames + 4 * i, 0);
  }
}

// The list GObj with the event model, its record, the cursor, the rows and
// the details of the highlighted event.
void build_list(Cpu& cpu, u32 start) {
  constexpr u32 self = at::mnEvent_8024E524;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {6, 7, 0x80});
  // Stored before anything is drawn, because show_row, event_place_cursor and event_show_details
  // find the list through this global and not through a parameter.
  rt::write32(cpu, at::mnEvent_804D6C60, gobj);
  const u32 root = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainConEv)});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, 0x80});
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {root, rt::read32(cpu, at::MenMainConEv + 4),
                                                 rt::read32(cpu, at::MenMainConEv + 8),
                                                 rt::read32(cpu, at::MenMainConEv + 12)});
  // The animations have to be attached before a frame can be requested. Posing the model at frame
  // 0 here also comes before the row joints are read to place the cursor.
  request_tree_frame<kBody, 0>(cpu, root, 0.0);
  animate_tree<kBody, 0>(cpu, root);
  const u32 data = call_from<kBody, at::TUL_MemAlloc>(cpu, {kMenuDataSize});
  if (data == 0) {
    print_from<kBody, at::OSReport>(cpu, {at::no_record_report});
    call_from<kBody, at::__assert, 0>(cpu, {at::record_file, kRecordAssertLine, at::record_expression});
    return;
  }
  // The record is filled before use and then attached to the GObj with TUL_Free as its release
  // routine. Both must come before event_show_rows, since show_row reaches the record through the
  // GObj's user data.
  call_from<kBody, at::mnEvent_8024E420>(cpu, {data, start});
  call_from<kBody, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  // Assert numbering starts at 1 because the failed allocation above has number 0. In the same way
  // the details below use animation site 1, after the root's 0.
  event_place_cursor<self, 0, 1, 0, 0>(cpu, data, sp + 32, sp + 36, sp + 40);
  setup_stamped_proc<kBody>(cpu, gobj, at::mnEvent_8024E34C);
  event_show_rows<0>(cpu, rt::read32(cpu, data + kTopPosition));
  event_show_details<self, 0, 3, 1, 1>(cpu, data, sp + 28);
}

void mnEvent_8024E524(Cpu& cpu) { build_list(cpu, cpu.regs.gpr[3]); }

void mnEvent_8024E838(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 start = cpu.regs.gpr[3];
  const u32 delayed = cpu.regs.gpr[4];
  rt::write16(cpu, kInputLock, kEntryLock);
  // The old page is saved before kPage is overwritten on the next line; swapping the two would
  // lose it.
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, kPage, kMenuId);
  rt::write16(cpu, kCursor, 0);
  rt::write8(cpu, at::mnEvent_804D6C65, u8(start));
  rt::write8(cpu, at::mnEvent_804D6C64, delayed != 0 ? kStartDelay : 0);
  // Zero tells the input proc that no list exists yet, so it builds one when the delay has run
  // out.
  rt::write32(cpu, at::mnEvent_804D6C60, 0);
  // Pairs of words, the address that receives a section and the address of its name, closed by a
  // 0. The first four fill consecutive words at MenMainConEv, which build_list reads as the joint
  // and its three animation arguments; the fifth is the cleared mark's model.
  constexpr u32 kSections[] = {at::MenMainConEv,      0x803EF7E0, at::MenMainConEv + 4,  0x803EF7F8,
                               at::MenMainConEv + 8,  0x803EF814, at::MenMainConEv + 12, 0x803EF834,
                               at::MenMainMarkEv,     0x803EF858, 0};
  place_word_list(cpu, kSections);
  print_from<kBody, at::lbArchive_LoadSections>(cpu, {rt::read32(cpu, at::mn_804D6BB8)});
  // Must follow the section load, since build_list reads the model pointers filled in there. With
  // a delay, the input proc makes this call later.
  if (delayed == 0) call_from<kBody, at::mnEvent_8024E524>(cpu, {start});
  // Input runs on a GObj of its own, separate from the list, so it can work before the list
  // exists.
  const u32 input = call_from<kBody, at::GObj_Create>(cpu, {0, 1, 0x80});
  setup_stamped_proc<kBody>(cpu, input, at::mnEvent_8024D864);
}

// One entry per routine: guest address, port function and how its result is returned. Entries must
// stay sorted by address, or the static_assert below stops the build.
constexpr Port kPorts[] = {
    {at::mnEvent_8024CE74, mnEvent_8024CE74, rt::return_kind::r3},
    {at::mnEvent_8024D014, mnEvent_8024D014, rt::return_kind::none},
    {at::mnEvent_8024D0CC, mnEvent_8024D0CC, rt::return_kind::none},
    {at::mnEvent_8024D15C, mnEvent_8024D15C, rt::return_kind::none},
    {at::mnEvent_8024D4E0, mnEvent_8024D4E0, rt::return_kind::none},
    {at::mnEvent_8024D5B0, mnEvent_8024D5B0, rt::return_kind::none},
    {at::mnEvent_8024D7E0, mnEvent_8024D7E0, rt::return_kind::none},
    {at::mnEvent_8024D864, mnEvent_8024D864, rt::return_kind::none},
    {at::mnEvent_8024E1B4, mnEvent_8024E1B4, rt::return_kind::none},
    {at::mnEvent_8024E2A0, mnEvent_8024E2A0, rt::return_kind::none},
    {at::mnEvent_8024E34C, mnEvent_8024E34C, rt::return_kind::none},
    {at::mnEvent_8024E420, mnEvent_8024E420, rt::return_kind::none},
    {at::mnEvent_8024E524, mnEvent_8024E524, rt::return_kind::none},
    {at::mnEvent_8024E838, mnEvent_8024E838, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnevent
