// The name menu: the list of saved player names in the save block (tests,
// comparison, look-up, deletion, sorting, default names), the grid that
// shows them with its scroll bar and buttons, the input of the grid and of
// the deletion dialog, and the screens' creation, panel and dialog processes.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/save_block.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_child.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/saved_registers.h"
#include "game/shared/variadic_word_list.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_mn_mnname {
namespace {

namespace at {
// Guest addresses of the functions and data used here. The functions are reached through call_from
// with such an address as the target, and the data through rt::read and rt::write, so a constant
// that holds the address of a pointer needs a further read before the object it names can be used.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gmMainLib_8015DBF4 = 0x8015DBF4;
constexpr u32 InitializePersistentNameData = 0x8015EF84;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022EFD8 = 0x8022EFD8;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_80231634 = 0x80231634;
constexpr u32 mnName_8023749C = 0x8023749C;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 IsNameListFull = 0x802375EC;
constexpr u32 CompareNameStrings = 0x80237654;
constexpr u32 IsNameUnique = 0x802377A8;
constexpr u32 DeleteName = 0x80237834;
constexpr u32 IsNameValid = 0x802379BC;
constexpr u32 CreateNameAtIndex = 0x80237A04;
constexpr u32 mnName_SortNames = 0x80237A68;
constexpr u32 mnName_80237D94 = 0x80237D94;
constexpr u32 mnName_ConfirmNameDeleteInput = 0x80237F78;
constexpr u32 mnName_MainInput = 0x8023817C;
constexpr u32 fn_80238540 = 0x80238540;
constexpr u32 mnName_802385A0 = 0x802385A0;
constexpr u32 mnName_GetPageCount = 0x802385D4;
constexpr u32 mnName_GetColumnCount = 0x80238698;
constexpr u32 mnName_80238754 = 0x80238754;
constexpr u32 mnName_802388D4 = 0x802388D4;
constexpr u32 mnName_80238964 = 0x80238964;
constexpr u32 mnName_80238A04 = 0x80238A04;
constexpr u32 mnName_80238AE0 = 0x80238AE0;
constexpr u32 mnName_80238C34 = 0x80238C34;
constexpr u32 fn_80239574 = 0x80239574;
constexpr u32 mnName_80239878 = 0x80239878;
constexpr u32 mnName_80239A24 = 0x80239A24;
constexpr u32 mnName_80239EBC = 0x80239EBC;
constexpr u32 mnName_80239F5C = 0x80239F5C;
constexpr u32 mnName_80239FFC = 0x80239FFC;
constexpr u32 mnName_8023A058 = 0x8023A058;
constexpr u32 fn_8023A0BC = 0x8023A0BC;
constexpr u32 mnName_8023A290 = 0x8023A290;
constexpr u32 mnName_8023A59C = 0x8023A59C;
constexpr u32 mnName_8023A9B4 = 0x8023A9B4;
constexpr u32 mnName_8023AC40 = 0x8023AC40;
constexpr u32 IsNameNotAllowed = 0x8023B084;
constexpr u32 mnNameNew_MainInput = 0x8023C54C;
constexpr u32 mnNameNew_EnterFromMnName = 0x8023E630;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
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
constexpr u32 TUL_SisLib_803A5D30 = 0x803A5D30;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
constexpr u32 mnName_803B8510 = 0x803B8510;
constexpr u32 mnName_803ED538 = 0x803ED538;
constexpr u32 mnName_803ED568 = 0x803ED568;
constexpr u32 mnName_803ED574 = 0x803ED574;
constexpr u32 mnName_803ED580 = 0x803ED580;
constexpr u32 mnName_803ED598 = 0x803ED598;
constexpr u32 mnName_803ED600 = 0x803ED600;
constexpr u32 mnName_803ED618 = 0x803ED618;
constexpr u32 no_range_report = 0x803ED630;
constexpr u32 source_file = 0x803ED644;
constexpr u32 no_record_report = 0x803ED650;
constexpr u32 record_expression = 0x803ED668;
constexpr u32 section_names = 0x803ED674;
constexpr u32 mnNameNew_803EE720 = 0x803EE720;
constexpr u32 mnNameNew_803EE724 = 0x803EE724;
constexpr u32 mnName_NameDisplayOrder = 0x804A0648;
constexpr u32 mnName_804A06C0 = 0x804A06C0;
constexpr u32 mnName_804A06D0 = 0x804A06D0;
constexpr u32 mnName_804A06E0 = 0x804A06E0;
constexpr u32 mnNameNew_804A06F0 = 0x804A06F0;
constexpr u32 mnNameNew_804A0700 = 0x804A0700;
constexpr u32 mnNameNew_804A0710 = 0x804A0710;
constexpr u32 mnNameNew_804A0720 = 0x804A0720;
constexpr u32 mnName_804D4BD0 = 0x804D4BD0;
constexpr u32 mnName_804D4BD8 = 0x804D4BD8;
constexpr u32 mnName_804D4BE0 = 0x804D4BE0;
constexpr u32 mnName_804D4BE4 = 0x804D4BE4;
constexpr u32 mnName_804D4BE8 = 0x804D4BE8;
constexpr u32 mnName_StringTerminator = 0x804D4BEC;
constexpr u32 joint_file = 0x804D4BF4;
constexpr u32 joint_expression = 0x804D4BFC;
constexpr u32 range_expression = 0x804D4C04;
constexpr u32 mnNameNew_NullCharacter = 0x804D4E4C;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;
constexpr u32 mnName_804D6BF8 = 0x804D6BF8;
constexpr u32 mnName_804D6BFC = 0x804D6BFC;
constexpr u32 NotAllowedNamesList = 0x804D6C00;
constexpr u32 AutoNamesList = 0x804D6C04;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 label_x = 0x804DBEF8;  // then y, z, width and height, a single each
constexpr u32 label_scale = 0x804DBF0C;
}  // namespace at

namespace mms = main_menu_state;
// The fields of the shared menu state as the name menu uses them.
constexpr u32 kCurMenu = mms::kPage;
constexpr u32 kPrevMenu = mms::kPrevPage;
// The cursor is a halfword in the shared state, while NameMenuData remembers it in a single byte.
// That fits because the name menu's items run from 0 to 26.
constexpr u32 kCursor = mms::kCursor;  // u16
constexpr u32 kConfirmChoice = mms::kRecord + 0x04;
// A 64-bit value in big-endian order, so the word at offset 4 is the low half. read_buttons puts
// the frame's buttons there, and fn_80239574 reads that word to learn why the menu changed.
constexpr u32 kButtons = mms::kEvents;  // u64
constexpr u32 kNameState = mms::kRecord + 0x10;
constexpr u32 kMenuForward = mms::kConfirmed;
constexpr u32 kInputLock = mms::kInputLock;

// NameMenuData
constexpr u32 kMenuIdSeen = 0x00;
// The item the panel last drew as selected. It lags behind kCursor until fn_80239574 has redrawn
// both items, which is how a move is noticed and how the old item is known.
constexpr u32 kCursorSeen = 0x01;
constexpr u32 kAnimState = 0x02;
// The name column shown at the left edge of the grid. It stays 0 while the names fit in four
// columns; from five columns on it can be any name column, and the columns to its right wrap round
// to column 0.
constexpr u32 kScrollColumn = 0x03;
constexpr u32 kSortByName = 0x04;
// Thirteen joint words, one for each joint number 0 to 12. They take 52 bytes from offset 0x08, so
// they end exactly where kNamesText begins at 0x3C; a larger kJointCount would overwrite the text
// words.
constexpr u32 kJoints = 0x08;
constexpr u32 kNamesText = 0x3C;
constexpr u32 kLabelText = 0x40;
constexpr u32 kMenuDataSize = 68;
constexpr u32 kJointCount = 13;

// Panel joints.
constexpr u32 kPanelJoint = 2;
constexpr u32 kButtonsJoint = 3;
constexpr u32 kSortButton = 4;
constexpr u32 kGridButton = 5;
constexpr u32 kNewNameButton = 7;
constexpr u32 kScrollBar = 8;
constexpr u32 kScrollThumb = 9;
constexpr u32 kListJoint = 10;
// These two joints are used for their positions: the distance from the list joint to this one is
// the column spacing, and to the next one the row spacing.
constexpr u32 kColumnReference = 11;
constexpr u32 kRowReference = 12;

// Menu items.
constexpr u32 kLastCell = 23;
// Cursor values 0 to 23 are grid cells, counted down the columns: item 8 is column 1, row 2. The
// three buttons follow as 24 to 26, so a comparison with kLastCell tells cells from buttons.
constexpr u32 kNewNameItem = 24;
constexpr u32 kSortItem = 25;
constexpr u32 kGridItem = 26;
constexpr u32 kCells = 24;
constexpr u32 kRows = 6;

// Input handlers.
constexpr u32 kGridState = 0;
// kNameState selects the handler that fn_80238540 runs. It is also a signal to the drawing side:
// the dialog's process frees its object as soon as the state is no longer kDialogState.
constexpr u32 kEntryState = 1;
constexpr u32 kDialogState = 2;

// Panel animation states.
constexpr u32 kIdle = 0;
// The creator passes kEntering or kReturning to mnName_8023A59C. Both settle to kIdle at the end
// of their frame range, while the two leaving states end with the panel's object freed.
constexpr u32 kEntering = 1;
constexpr u32 kLeavingBack = 2;
constexpr u32 kReturning = 3;
constexpr u32 kLeavingOn = 4;

constexpr u32 kButtonColumns = menu_input::kL | menu_input::kR;
constexpr u32 kDirections = 0x0F;
constexpr u32 kAnswerToggle = menu_input::kLeft | menu_input::kRight;

constexpr u32 kNames = save_block::name::kCount;
constexpr u32 kNameText = save_block::name::text;
constexpr u32 kRumble = save_block::name::slot_flag;
constexpr u32 kRecordSize = save_block::name::kSize;
constexpr u32 kOpponentCounts = save_block::name::opponent_counts;

constexpr u32 kNameMenu = 18;
constexpr u32 kLockFrames = 5;
// Closes the joint numbers in the variable argument list that find_joint passes.
constexpr u32 kEndOfList = 0xFFFFFFFF;
constexpr u32 kJointKinds = 4;
constexpr u32 kDialogJointKinds = 6;
constexpr u32 kDoubleByteLead = 0x81;
constexpr u32 kDoubleByteSpace = 0x40;
constexpr u32 kDialogMessage = 73;
constexpr u32 kAllocAssertLine = 1660;
constexpr u32 kRangeAssertLine = 988;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_expression, 0};

// TUL_GObj
constexpr u32 kGObjObject = 0x28;
constexpr u32 kGObjUserData = 0x2C;
// TUL_Text
constexpr u32 kTextX = 0x00;
constexpr u32 kTextY = 0x04;
constexpr u32 kTextZ = 0x08;
constexpr u32 kTextScaleX = 0x24;
constexpr u32 kTextScaleY = 0x28;
constexpr u32 kTextColour = 0x30;
// Frame ranges.
constexpr u32 kRangeSize = 12;
// The table holds six pointers to ranges, not the ranges themselves, which gives 6 * 4 = 24 bytes
// for kRangeTableSize.
constexpr u32 kRangeCount = 6;
constexpr u32 kRangeTableSize = 24;

// Values the code builds in.
constexpr u32 kLabelScaleBits = 0x3D5566CF;
// The bit pattern of the single 0.03, stored as a word so that no conversion can change it.
// mnName_80239A24 divides by this scale when it places names, so the spacing of the names does not
// depend on it.
constexpr u32 kTextScaleBits = 0x3CF5C28F;
constexpr u32 kLabelYBits = 0x4111999A;
constexpr u32 kLabelWidthBits = 0x43B65777;
constexpr u32 kLabelHeightBits = 0x42198D06;
constexpr u32 kDialogWidthBits = 0x43D05556;
constexpr u32 kDialogHeightBits = 0x42055556;
// The x distance the thumb covers between the first and the last scroll column.
constexpr f64 kScrollTravel = 14.0;

f64 single_of(u32 bits) { return ppc::single_to_double(bits); }

// The end mark is read from guest memory at each use rather than assumed. An empty slot is one
// whose first text byte equals it.
u32 terminator(Cpu& cpu) { return rt::read8(cpu, at::mnName_StringTerminator); }
// Goes through the global panel object to its user data, so it works only once mnName_8023A59C has
// stored the object and attached the record.
u32 menu_data(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::mnName_804D6BF8) + kGObjUserData); }
u32 joint(Cpu& cpu, u32 d, u32 n) { return rt::read32(cpu, d + kJoints + 4 * n); }
// A null joint yields 0 here instead of a read near address 0, and a joint without children also
// yields 0.
u32 first_child(Cpu& cpu, u32 j) { return j == 0 ? 0 : rt::read32(cpu, j + tul_jobj::child); }
// Division rounded up: 13 names give 13 / 6 = 2 full columns plus 1 for the remainder, so 3; no
// names give 0.
u32 columns_of(u32 names) { return i32(names) / 6 + (i32(names) % 6 != 0 ? 1 : 0); }

void set_menu_byte(Cpu& cpu, u32 addr, u32 value) { rt::write8(cpu, addr, u8(value)); }
void lock_input(Cpu& cpu) { rt::write16(cpu, kInputLock, kLockFrames); }

// The display order back to slot order.
void reset_display_order(Cpu& cpu) {
  // Entry i names slot i again. The sort only exchanges entries, so this table must stay a
  // permutation of 0 to 119, or some names would show twice and others not at all.
  for (u32 i = 0; i < kNames; ++i) rt::write8(cpu, at::mnName_NameDisplayOrder + i, u8(i));
}

// The record of slot s, through the accessor's K-th call site.
template <u32 Self, u32 K = rt::kSoleSite>
u32 name_record(Cpu& cpu, u32 slot) {
  // The result is the guest address of the record itself, so writes through it change the save
  // block. K tells apart several look-ups made by one guest function.
  return call_from<Self, at::GetPersistentNameData, K>(cpu, {slot});
}

// The valid-slot test as the unit compiles it in: the record's first text
// byte against the terminator.
template <u32 Self, u32 K = rt::kSoleSite>
bool slot_holds_name(Cpu& cpu, u32 slot) {
  return rt::read8(cpu, name_record<Self, K>(cpu, slot) + kNameText) != terminator(cpu);
}

// Valid slots among 0..119, each tested by the compiled-in test.
template <u32 Self, u32 K = rt::kSoleSite>
u32 count_names_inline(Cpu& cpu) {
  u32 count = 0;
  for (u32 i = 0; i < kNames; ++i)
    if (slot_holds_name<Self, K>(cpu, i)) ++count;
  return count;
}

template <u32 Self, u32 K = rt::kSoleSite>
void play(Cpu& cpu, u32 sound) {
  call_from<Self, at::lbAudioAx_80024030, K>(cpu, {sound});
}

// The single of an integer by the guest's bias idiom, through the K-th
// conversion of Self.
template <u32 Self>
f64 float_of(Cpu& cpu, u32 k, u32 value) {
  // Rounded to single precision after the conversion, so the products and quotients built on it
  // match the guest's single arithmetic.
  return ppc::frsp(int_to_float<Self>(cpu, k, value, true));
}

template <u32 Self, u32 AssertK>
f64 translate_x(Cpu& cpu, u32 j) {
  return get_joint_single<Self, AssertK>(cpu, kJointTexts, j, tul_jobj::translate, 993);
}
template <u32 Self, u32 AssertK>
f64 translate_y(Cpu& cpu, u32 j) {
  // The y translation lies one single after x.
  return get_joint_single<Self, AssertK>(cpu, kJointTexts, j, tul_jobj::translate + 4, 1006);
}
template <u32 Self, u32 K, u32 AssertK>
void set_translate_x(Cpu& cpu, u32 j, f64 x) {
  set_joint_single<Self, K, AssertK>(cpu, kJointTexts, j, tul_jobj::translate, x, 932);
}

// Joint n of the tree at root through the output word `slot`.
template <u32 Self, u32 K = rt::kSoleSite>
u32 find_joint(Cpu& cpu, u32 root, u32 slot, u32 n) {
  // The callee takes a variable argument list. Under the PowerPC convention a condition bit tells
  // it whether floating-point registers carry arguments, and none do here.
  clear_float_args_flag(cpu);
  call_from<Self, at::lb_80011E24, K>(cpu, {root, slot, n, kEndOfList});
  // The callee delivers the joint through the guest word and not as its result, so the word has to
  // be read back after the call.
  return rt::read32(cpu, slot);
}

// The scroll bar shown with the thumb at the column when the names fill
// more than four columns, else hidden. Sites: the name count, the show, the
// thumb's marking and assert, the hide.
template <u32 Self, u32 CountK, u32 ShowK, u32 MarkK, u32 AssertK, u32 HideK>
void place_scroll_bar(Cpu& cpu, u32 d) {
  // With 25 names there are 5 columns, so one column is worth 14 / (5 - 1) = 3.5: column 2 puts
  // the thumb at 7 and column 4 at 14. The test for more than four columns also keeps the divisor
  // from reaching zero.
  const u32 bar = joint(cpu, d, kScrollBar);
  const u32 cols = columns_of(call_from<Self, at::GetNameCount, CountK>(cpu));
  if (i32(cols) > 4) {
    show_tree<Self, ShowK>(cpu, bar);
    const f64 column = float_of<Self>(cpu, 0, rt::read8(cpu, d + kScrollColumn));
    const f64 step = ppc::fdivs(kScrollTravel, ppc::fsubs(float_of<Self>(cpu, 1, cols), 1.0));
    set_translate_x<Self, MarkK, AssertK>(cpu, joint(cpu, d, kScrollThumb), ppc::fmuls(column, step));
  } else {
    hide_tree<Self, HideK>(cpu, bar);
  }
}

// The slot joints removed and the names text freed.
template <u32 Self, u32 RemoveK = rt::kSoleSite, u32 FreeK = rt::kSoleSite>
void clear_grid(Cpu& cpu, u32 d, u32 first) {
  // The cells go first, then the text that holds their names. Clearing the word afterwards keeps a
  // second call from freeing the same text again, and tells the next builder that no text is left.
  call_from<Self, at::TUL_JObjRemoveAll, RemoveK>(cpu, {first});
  if (const u32 text = rt::read32(cpu, d + kNamesText); text != 0) {
    call_from<Self, at::TUL_SisLib_803A5CC4, FreeK>(cpu, {text});
    rt::write32(cpu, d + kNamesText, 0);
  }
}

// The slot shown at a visible cell; the columns wrap once there are five.
template <u32 Self, u32 K = rt::kSoleSite>
u32 shown_slot(Cpu& cpu, u32 d, u32 cell) {
  // Cell 8 is column 1, row 2. With 27 names (5 columns) and scroll column 4 the sum 1 + 4 = 5
  // wraps to column 0, so entry 2 of the display order is read. One subtraction is enough because
  // the scroll column is below the column count and a cell adds at most 3. mnName_80239A24 repeats
  // this rule when it draws, and the two must agree or the cursor would act on a different name
  // than the one shown.
  const u32 cols = call_from<Self, at::mnName_GetColumnCount, K>(cpu);
  const u32 column = cell / kRows + rt::read8(cpu, d + kScrollColumn);
  const u32 wrap = i32(cols) >= 5 && i32(column) >= i32(cols) ? cols : 0;
  return rt::read8(cpu, at::mnName_NameDisplayOrder + kRows * (column - wrap) + cell % kRows);
}

// The name text created empty: the terminator, the rumble setting and the
// record's statistics cleared. Sites: the first of the two record look-ups.
template <u32 Self, u32 K>
void empty_slot(Cpu& cpu, u32 slot, u32 masked) {
  // Once the end mark is the first text byte, the slot counts as empty in the tests here, even
  // though the rest of the record is still there. The record look-ups take the masked slot number,
  // and the statistics call takes the number as it was given.
  const u32 end = terminator(cpu);
  rt::write8(cpu, name_record<Self, K>(cpu, masked) + kNameText, u8(end));
  rt::write8(cpu, name_record<Self, K + 1>(cpu, masked) + kRumble, 1);
  call_from<Self, at::InitializePersistentNameData>(cpu, {slot});
}

// ---- The name list ----

void mnName_8023749C(Cpu& cpu) {
  // Guest arguments arrive in r3 upward and the result goes back in r3. The walk stops at the
  // requested index or at the first empty text, whichever comes first, so an index past the end of
  // the list lands on the empty text and gives 0 rather than a pointer beyond the list.
  constexpr u32 self = at::mnName_8023749C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 index = cpu.regs.gpr[3] & 0xFF;
  const u32 base =
      call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0 ? at::mnNameNew_803EE724 : at::mnNameNew_803EE720;
  u32 k = 0;
  while (k != index && rt::read8(cpu, rt::read32(cpu, base + 4 * k)) != terminator(cpu)) ++k;
  const u32 text = rt::read32(cpu, base + 4 * k);
  cpu.regs.gpr[3] = rt::read8(cpu, text) == terminator(cpu) ? 0 : text;
}

// Returns the address of the text inside the slot's record, or 0 for an empty slot. No copy is
// made, so the text changes when DeleteName moves records.
void GetNameText(Cpu& cpu) {
  constexpr u32 self = at::GetNameText;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = cpu.regs.gpr[3];
  if (call_from<self, at::IsNameValid>(cpu, {slot}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = name_record<self>(cpu, slot & 0xFF) + kNameText;
}

// Goes through the guest's IsNameValid instead of the compiled-in test, and looks at the full
// range of 120 slots, so gaps between names do not upset the count.
template <u32 Self>
u32 count_valid_names(Cpu& cpu) {
  u32 count = 0;
  for (u32 i = 0; i < kNames; ++i)
    if (call_from<Self, at::IsNameValid>(cpu, {i}) != 0) ++count;
  return count;
}

void GetNameCount(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = count_valid_names<at::GetNameCount>(cpu);
}

// Answers 1 at 120 names, when no empty slot is left for a new one.
void IsNameListFull(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = i32(count_valid_names<at::IsNameListFull>(cpu)) >= i32(kNames) ? 1 : 0;
}

// Whether the text from p on holds only double-byte spaces.
bool blank_from(Cpu& cpu, u32 p) {
  // Walks in steps of two bytes, one double-byte character at a time. The second byte is read only
  // after a matching lead byte, so the walk does not read past the end mark. Text that is already
  // at its end counts as blank.
  const u32 end = terminator(cpu);
  for (;; p += 2) {
    const u32 c = rt::read8(cpu, p);
    if (c == end) return true;
    if (c != kDoubleByteLead || rt::read8(cpu, p + 1) != kDoubleByteSpace) return false;
  }
}

// 0 for equal texts (trailing double-byte spaces aside), 1 when a sorts
// after b, 2 when before.
void CompareNameStrings(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The first text pointer is stored in the guest's frame and read back before use, so the frame
  // holds the same word the guest would leave there.
  const u32 slot = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, slot, cpu.regs.gpr[3]);
  const u32 a = rt::read32(cpu, slot);
  const u32 b = cpu.regs.gpr[4];
  for (u32 k = 0;; ++k) {
    // Bytes are compared as unsigned values, and the first difference decides: "AB" against "AC"
    // gives 2. When one text ends first, the rest of the other is checked for padding, so a name
    // followed by double-byte spaces equals the bare name, while real further characters make the
    // shorter text sort first.
    const u32 x = rt::read8(cpu, a + k);
    if (x == terminator(cpu)) {
      cpu.regs.gpr[3] = blank_from(cpu, b + k) ? 0 : 2;
      return;
    }
    const u32 y = rt::read8(cpu, b + k);
    if (y == terminator(cpu)) {
      cpu.regs.gpr[3] = blank_from(cpu, a + k) ? 0 : 1;
      return;
    }
    if (x != y) {
      cpu.regs.gpr[3] = x > y ? 1 : 2;
      return;
    }
  }
}

// 1 when a stored name equals the text. The names fill the first slots, so
// the walk ends at the first empty one.
void IsNameUnique(Cpu& cpu) {
  constexpr u32 self = at::IsNameUnique;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 text = cpu.regs.gpr[3];
  for (u32 s = 0; s < kNames; ++s) {
    // Stopping here relies on DeleteName closing the gap after a deletion. With a gap left in the
    // list, a duplicate stored behind it would be missed.
    if (call_from<self, at::IsNameValid>(cpu, {s}) == 0) break;
    const u32 stored = name_record<self>(cpu, s) + kNameText;
    if (stored == 0) break;
    if (call_from<self, at::CompareNameStrings>(cpu, {stored, text}) == 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  cpu.regs.gpr[3] = 0;
}

// The emptied slot's column taken out of every name's table, then the names
// after it moved up one slot each.
void DeleteName(Cpu& cpu) {
  constexpr u32 self = at::DeleteName;
  rt::Frame frame = rt::frame_enter(cpu, 464);
  // Room in the frame for one whole record, used as the third place when two records are
  // exchanged. The frame size must grow with kRecordSize.
  const u32 temporary = cpu.regs.gpr[1] + 12;
  // The caller must have emptied this slot already, as mnName_ConfirmNameDeleteInput does. The
  // second loop fills only empty slots, so a name still present would stay where it is while its
  // column was already gone from the other tables.
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  for (u32 j = 0; j < kNames; ++j) {
    if (call_from<self, at::IsNameValid, 0>(cpu, {j & 0xFF}) == 0) continue;
    const u32 record = name_record<self, 0>(cpu, j);
    // The tables are indexed by slot number, so they must shift the same way the records will.
    // Deleting slot 3 copies entry 4 to 3, 5 to 4 and so on up to 119 to 118, and then clears
    // entry 119. The bound kNames - 1 keeps the read of k + 1 inside the table; for slot 119 only
    // the clearing is left.
    for (u32 k = s; k < kNames - 1; ++k)
      rt::write16(cpu, record + kOpponentCounts + 2 * k, rt::read16(cpu, record + kOpponentCounts + 2 * (k + 1)));
    rt::write16(cpu, record + kOpponentCounts + 2 * (kNames - 1), 0);
  }
  // For each empty slot c the next name behind it is swapped in. With slots 0 to 5 in use and 3
  // emptied, 3 trades with 4, 4 with 5, and the empty record ends in slot 5. After a swap c holds
  // a name, so the first test skips the remaining i, and the order of the names is kept.
  for (u32 c = s; c < kNames; ++c) {
    for (u32 i = c + 1; i < kNames; ++i) {
      if (call_from<self, at::IsNameValid, 1>(cpu, {c}) != 0) continue;
      if (call_from<self, at::IsNameValid, 2>(cpu, {i}) == 0) continue;
      rt::guest_memmove(cpu, temporary, name_record<self, 1>(cpu, c), kRecordSize);
      const u32 from = name_record<self, 2>(cpu, i);
      rt::guest_memmove(cpu, name_record<self, 3>(cpu, c), from, kRecordSize);
      rt::guest_memmove(cpu, name_record<self, 4>(cpu, i), temporary, kRecordSize);
    }
  }
}

// Only the low byte of the argument counts as the slot number, so callers may pass an unmasked
// register.
void IsNameValid(Cpu& cpu) {
  constexpr u32 self = at::IsNameValid;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = slot_holds_name<self>(cpu, cpu.regs.gpr[3] & 0xFF) ? 1 : 0;
}

// Resets the record but writes no name: until the caller stores a text, the slot still tests as
// empty and is not counted.
void CreateNameAtIndex(Cpu& cpu) {
  constexpr u32 self = at::CreateNameAtIndex;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  empty_slot<self, 0>(cpu, slot, slot & 0xFF);
}

// How slots a and b sort: the texts' order when both hold names, an empty
// slot after a name; the tests in the order the compiled conditions make
// them.
u32 sort_order(Cpu& cpu, u32 a, u32 b) {
  constexpr u32 self = at::mnName_SortNames;
  // Both text addresses are fetched before the emptiness tests, so they are taken even when the
  // comparison is not made.
  const u32 ta = name_record<self, 0>(cpu, a) + kNameText;
  const u32 tb = name_record<self, 1>(cpu, b) + kNameText;
  if (slot_holds_name<self, 2>(cpu, a) && slot_holds_name<self, 3>(cpu, b))
    return call_from<self, at::CompareNameStrings>(cpu, {ta, tb});
  // The first condition has failed by now, so a name in a means that b is empty; 2 leaves the pair
  // as it stands.
  if (slot_holds_name<self, 4>(cpu, a) && slot_holds_name<self, 5>(cpu, a)) return 2;
  if (slot_holds_name<self, 6>(cpu, b) && !slot_holds_name<self, 7>(cpu, a)) return 1;
  // Two empty slots are equal, and the caller does not exchange them.
  return 0;
}

void mnName_SortNames(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // The argument is the panel's object, not its record, unlike most of the grid functions, which
  // take the record directly.
  const u32 d = rt::read32(cpu, cpu.regs.gpr[3] + kGObjUserData);
  if (rt::read8(cpu, d + kSortByName) == 0) {
    reset_display_order(cpu);
    return;
  }
  constexpr u32 order = at::mnName_NameDisplayOrder;
  // An exchange sort over the display order alone; the records stay in their slots, so slot
  // numbers kept elsewhere remain valid. With "C", "A", "B" in slots 0 to 2 the order goes from
  // 0,1,2 to 1,0,2 and then to 1,2,0. Both entries are read again for each pair because an
  // exchange changes entry i during the inner loop.
  for (u32 i = 0; i < kNames; ++i) {
    for (u32 j = i + 1; j < kNames; ++j) {
      if (sort_order(cpu, rt::read8(cpu, order + i), rt::read8(cpu, order + j)) != 1) continue;
      const u8 first = rt::read8(cpu, order + i);
      const u8 second = rt::read8(cpu, order + j);
      rt::write8(cpu, order + i, second);
      rt::write8(cpu, order + j, first);
    }
  }
}

// ---- The grid's input ----

// The first visible column one step on, or back, over the name columns.
template <u32 Self, u32 K>
void scroll_forward(Cpu& cpu, u32 d) {
  // Wraps from the last column to the first: with 5 columns the scroll goes 3, 4, 0. The callers
  // check for at least five columns before they scroll.
  const u32 last = call_from<Self, at::mnName_GetColumnCount, K>(cpu) - 1;
  const u32 s = rt::read8(cpu, d + kScrollColumn);
  set_menu_byte(cpu, d + kScrollColumn, i32(s) < i32(last) ? s + 1 : 0);
}
template <u32 Self, u32 K>
void scroll_back(Cpu& cpu, u32 d) {
  // The opposite step, 0 going to the last column. The columns are counted only when the wrap
  // needs them.
  const u32 s = rt::read8(cpu, d + kScrollColumn);
  set_menu_byte(cpu, d + kScrollColumn, s != 0 ? s - 1 : call_from<Self, at::mnName_GetColumnCount, K>(cpu) - 1);
}

// Takes the buttons in r3 and the item in r4 and returns the new item. Up and down are tested
// before left and right, so a diagonal press moves vertically. The cursor itself is not written
// here; mnName_MainInput stores the result.
void mnName_80237D94(Cpu& cpu) {
  constexpr u32 self = at::mnName_80237D94;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 b = cpu.regs.gpr[3];
  u32 item = cpu.regs.gpr[4] & 0xFF;
  const u32 d = menu_data(cpu);
  if (item <= kLastCell) {
    // Vertical moves stay within a column of six and wrap there: up from item 6 (row 0) goes to
    // 11, and down from 11 goes back to 6.
    const u32 row = item % kRows;
    if ((b & (menu_input::kUp | menu_input::kDown)) != 0) {
      if ((b & menu_input::kUp) != 0)
        item = row == 0 ? item + 5 : item - 1;
      else
        item = row == kRows - 1 ? item - 5 : item + 1;
    } else if ((b & menu_input::kRight) != 0) {
      // Items 0 to 17 have a column to their right. From the last visible column the grid scrolls
      // instead, if there are five columns or more; with fewer nothing happens.
      if (item < kCells - kRows) {
        item += kRows;
      } else if (i32(call_from<self, at::mnName_GetColumnCount, 0>(cpu)) >= 5) {
        // A scroll leaves the item number unchanged, and the caller plays its step sound only for
        // a changed item, so the sound has to be played here.
        play<self, 0>(cpu, interface_sound::kStep);
        scroll_forward<self, 1>(cpu, d);
        call_from<self, at::mnName_802385A0, 0>(cpu, {d});
      }
    } else if ((b & menu_input::kLeft) != 0) {
      // The mirror case: items 0 to 5 are in the first visible column, so left scrolls back rather
      // than moving the cursor.
      if (item >= kRows) {
        item -= kRows;
      } else if (i32(call_from<self, at::mnName_GetColumnCount, 2>(cpu)) >= 5) {
        play<self, 1>(cpu, interface_sound::kStep);
        scroll_back<self, 3>(cpu, d);
        call_from<self, at::mnName_802385A0, 1>(cpu, {d});
      }
    }
  } else if ((b & menu_input::kUp) != 0) {
    // The buttons form a ring of 24, 25 and 26. Left and right do nothing on them, and this ring
    // does not lead into the grid; confirming button 26 does.
    item = item == kNewNameItem ? kGridItem : item - 1;
  } else if ((b & menu_input::kDown) != 0) {
    item = item == kGridItem ? kNewNameItem : item + 1;
  }
  cpu.regs.gpr[3] = item & 0xFF;
}

// The frame's buttons, kept in the menu state as a 64-bit value.
template <u32 Self>
u32 read_buttons(Cpu& cpu) {
  // The buttons of all ports are merged into one word. Both halves of the 64-bit field are
  // written, so no bits from an earlier frame stay in the upper word.
  const u32 b = call_from<Self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  rt::write32(cpu, kButtons + 4, b);
  rt::write32(cpu, kButtons, 0);
  return b;
}

void mnName_ConfirmNameDeleteInput(Cpu& cpu) {
  constexpr u32 self = at::mnName_ConfirmNameDeleteInput;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Confirm is tested first, then back, then left or right, so one frame leads to one action.
  // Confirming with the choice at 0 and pressing back both close the dialog without touching the
  // list.
  const u32 d = menu_data(cpu);
  const u32 b = read_buttons<self>(cpu);
  if ((b & menu_input::kConfirm) != 0) {
    if (rt::read8(cpu, kConfirmChoice) != 0) {
      // The cursor still points at the cell chosen in the grid, since the dialog keeps its answer
      // in a separate byte. The slot must be worked out now, before the deletion changes the
      // column count and the display order.
      const u32 slot = shown_slot<self, 0>(cpu, d, rt::read16(cpu, kCursor));
      play<self, 0>(cpu, interface_sound::kAccept);
      lock_input(cpu);
      // Emptied before DeleteName is called, because that function closes gaps only over slots
      // that already test as empty.
      empty_slot<self, 0>(cpu, slot, slot);
      const u32 cols = call_from<self, at::mnName_GetColumnCount, 1>(cpu);
      // The count is already one lower. With 25 names and scroll column 4, the deletion leaves 24
      // names in 4 columns, and 3 < 4 sends the scroll back to 0. The comparison is signed, so an
      // empty list gives -1 and resets it as well.
      if (i32(cols - 1) < i32(rt::read8(cpu, d + kScrollColumn))) rt::write8(cpu, d + kScrollColumn, 0);
      call_from<self, at::DeleteName>(cpu, {slot});
      // DeleteName has moved records to lower slots, so the old display order no longer matches
      // the texts and has to be settled again before the grid is drawn.
      call_from<self, at::mnName_SortNames>(cpu, {rt::read32(cpu, at::mnName_804D6BF8)});
      // With four columns or fewer the grid shows the whole list and shown_slot does not wrap, so
      // a scroll column above 0 would point past the names.
      if (i32(call_from<self, at::mnName_GetColumnCount, 2>(cpu)) <= 4) rt::write8(cpu, d + kScrollColumn, 0);
      call_from<self, at::mnName_802385A0>(cpu, {d});
      call_from<self, at::gmMainLib_8015DBF4>(cpu, {slot});
      // Giving control back to the grid is also what closes the dialog: fn_8023A0BC sees the
      // changed state and frees the message and its own object.
      rt::write8(cpu, kNameState, kGridState);
    } else {
      play<self, 1>(cpu, interface_sound::kBack);
      lock_input(cpu);
      rt::write8(cpu, kNameState, kGridState);
    }
  } else if ((b & menu_input::kBack) != 0) {
    play<self, 2>(cpu, interface_sound::kBack);
    lock_input(cpu);
    rt::write8(cpu, kNameState, kGridState);
  } else if ((b & kAnswerToggle) != 0) {
    play<self, 3>(cpu, interface_sound::kStep);
    // The input only flips the choice byte. The dialog's process reads it and redraws the two
    // answers.
    rt::write8(cpu, kConfirmChoice, rt::read8(cpu, kConfirmChoice) != 0 ? 0 : 1);
  }
}

void confirm_in_grid(Cpu& cpu, u32 d) {
  constexpr u32 self = at::mnName_MainInput;
  const u32 cursor = rt::read16(cpu, kCursor);
  if (cursor == kGridItem) {
    // The page count serves as a test for at least one name, since it is 0 only for an empty list.
    // Without a name the cursor has nothing to select in the grid.
    if (call_from<self, at::mnName_GetPageCount, 0>(cpu) != 0) {
      play<self, 1>(cpu, interface_sound::kAccept);
      rt::write16(cpu, kCursor, 0);
      call_from<self, at::mnName_80238A04, 1>(cpu, {d, kGridItem, 1});
    } else {
      play<self, 2>(cpu, interface_sound::kRefused);
    }
  } else if (cursor == kSortItem) {
    if (call_from<self, at::mnName_GetPageCount, 1>(cpu) != 0) {
      play<self, 3>(cpu, interface_sound::kAccept);
      // The flag is flipped before the sort reads it: turning it on sorts the display order by
      // text, turning it off restores slot order. The view then starts again at the first column,
      // as the old scroll position means nothing in the new order.
      rt::write8(cpu, d + kSortByName, rt::read8(cpu, d + kSortByName) == 0 ? 1 : 0);
      call_from<self, at::mnName_SortNames>(cpu, {rt::read32(cpu, at::mnName_804D6BF8)});
      rt::write8(cpu, d + kScrollColumn, 0);
      call_from<self, at::mnName_802385A0, 0>(cpu, {d});
    } else {
      play<self, 4>(cpu, interface_sound::kRefused);
    }
  } else if (cursor == kNewNameItem) {
    // More than 119 names means that the 120 slots are full, and the entry screen is not opened.
    if (i32(call_from<self, at::GetNameCount>(cpu)) > i32(kNames - 1)) {
      play<self, 5>(cpu, interface_sound::kRefused);
      return;
    }
    play<self, 6>(cpu, interface_sound::kAccept);
    // Mode 1 empties the grid and hides the scroll bar before the entry screen takes over.
    call_from<self, at::mnName_80239878>(cpu, {1, d});
    // Starts the button ranges for a confirmed item 24. When the buttons' joint reaches the end of
    // that range, mnName_80238C34 frees the panel's object.
    call_from<self, at::mnName_80238A04, 2>(cpu, {d, kNewNameItem, 1});
    call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, d + kLabelText)});
    // Since names fill the first slots, the number of names is also the number of the first empty
    // slot: with slots 0 to 6 in use the count is 7.
    const u32 count = count_names_inline<self, 0>(cpu);
    call_from<self, at::mnNameNew_EnterFromMnName>(cpu, {count});
  } else if (cursor <= kLastCell) {
    // A cell without a name can hold the cursor but cannot be confirmed, so the dialog opens only
    // for a slot with a name.
    const u32 slot = shown_slot<self, 0>(cpu, d, cursor);
    if (!slot_holds_name<self, 1>(cpu, slot)) {
      play<self, 7>(cpu, interface_sound::kRefused);
      return;
    }
    play<self, 8>(cpu, interface_sound::kAccept);
    // State and choice are set before the dialog is made. Its creation reads the choice to draw
    // the answers, and its process would free the object at once under any other state. A choice
    // of 0 means that deletion must be selected on purpose.
    rt::write8(cpu, kNameState, kDialogState);
    rt::write8(cpu, kConfirmChoice, 0);
    call_from<self, at::mnName_8023A290>(cpu);
  }
}

void mnName_MainInput(Cpu& cpu) {
  constexpr u32 self = at::mnName_MainInput;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The tests run in a fixed order of back, confirm, L or R, then directions, and one frame acts
  // on the first that matches.
  const u32 d = menu_data(cpu);
  const u32 b = read_buttons<self>(cpu);
  if ((b & menu_input::kBack) != 0) {
    play<self, 0>(cpu, interface_sound::kBack);
    lock_input(cpu);
    // Back works in two steps: from a cell it returns to button 26, and from a button it leaves
    // the menu.
    if (rt::read16(cpu, kCursor) > kLastCell) {
      rt::write8(cpu, kMenuForward, 0);
      call_from<self, at::TUL_SisLib_803A5D30>(cpu);
      call_from<self, at::mn_80229894>(cpu, {2, 4, 3});
    } else {
      rt::write16(cpu, kCursor, kGridItem);
      call_from<self, at::mnName_80238A04, 0>(cpu, {d, kGridItem, 0});
    }
  } else if ((b & menu_input::kConfirm) != 0) {
    lock_input(cpu);
    confirm_in_grid(cpu, d);
  } else if ((b & kButtonColumns) != 0) {
    // L and R scroll from anywhere, buttons included, and leave the cursor where it is. If both
    // are pressed, L wins.
    if (i32(call_from<self, at::mnName_GetColumnCount, 1>(cpu)) < 5) return;
    play<self, 9>(cpu, interface_sound::kStep);
    if ((b & menu_input::kL) != 0)
      scroll_back<self, 2>(cpu, d);
    else
      scroll_forward<self, 3>(cpu, d);
    call_from<self, at::mnName_802385A0, 1>(cpu, {d});
  } else if ((b & kDirections) != 0) {
    // The result is compared with the old item so that a press with no effect, such as left on a
    // button, makes no sound.
    const u32 old = rt::read16(cpu, kCursor) & 0xFF;
    const u32 item = call_from<self, at::mnName_80237D94>(cpu, {b, old}) & 0xFF;
    rt::write16(cpu, kCursor, u16(item));
    if (item != old) play<self, 10>(cpu, interface_sound::kStep);
  }
}

void fn_80238540(Cpu& cpu) {
  constexpr u32 self = at::fn_80238540;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The input object's process. One handler runs per call, so a state change made by a handler
  // takes effect at the next call, and the press that opened the dialog is not also read as its
  // answer. An unknown state does nothing.
  switch (rt::read8(cpu, kNameState)) {
    case kGridState: call_from<self, at::mnName_MainInput>(cpu, {gobj}); break;
    case kEntryState: call_from<self, at::mnNameNew_MainInput>(cpu, {gobj}); break;
    case kDialogState: call_from<self, at::mnName_ConfirmNameDeleteInput>(cpu, {gobj}); break;
    default: break;
  }
}

void mnName_802385A0(Cpu& cpu) {
  constexpr u32 self = at::mnName_802385A0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  // Brings the screen in line after the scroll column, the order or the list has changed: first
  // the thumb, then the cells and names made anew.
  call_from<self, at::mnName_80238754>(cpu, {d});
  call_from<self, at::mnName_8023A058>(cpu, {d});
}

// 25 names at 24 per page give 1 + 1 = 2 pages, 24 give 1, and 0 give 0.
u32 rounded_up(u32 n, u32 per) { return i32(n) / i32(per) + (i32(n) % i32(per) != 0 ? 1 : 0); }

void mnName_GetPageCount(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = rounded_up(count_names_inline<at::mnName_GetPageCount>(cpu), kCells);
}

void mnName_GetColumnCount(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The number of name columns, not of visible ones: 26 names give 4 full columns and a rest of 2,
  // so 5.
  cpu.regs.gpr[3] = rounded_up(count_names_inline<at::mnName_GetColumnCount>(cpu), kRows);
}

void mnName_80238754(Cpu& cpu) {
  constexpr u32 self = at::mnName_80238754;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  place_scroll_bar<self, rt::kSoleSite, rt::kSoleSite, 0, 0, rt::kSoleSite>(cpu, cpu.regs.gpr[3]);
}

// ---- The panel's items and buttons ----

void mnName_802388D4(Cpu& cpu) {
  // Buttons have fixed joints, while a cell is the list joint's child of the same number. The
  // cells must therefore have been built, and added in item order, before this look-up is used for
  // items 0 to 23.
  const u32 d = cpu.regs.gpr[3];
  const u32 item = cpu.regs.gpr[4] & 0xFF;
  if (item == kNewNameItem)
    cpu.regs.gpr[3] = joint(cpu, d, kNewNameButton);
  else if (item == kSortItem)
    cpu.regs.gpr[3] = joint(cpu, d, kSortButton);
  else if (item == kGridItem)
    cpu.regs.gpr[3] = joint(cpu, d, kGridButton);
  else if (item <= kLastCell)
    cpu.regs.gpr[3] = nth_child(cpu, joint(cpu, d, kListJoint), item);
}

// The range a joint animated with the buttons starts on: the item-24 ranges
// once button 24 is chosen, else the range for any button.
u32 chosen_range(u32 item, u32 flag) {
  // The flag tells a confirmed choice (1) from a plain one (0). Button 24 has a pair of ranges of
  // its own, and buttons 25 and 26 share the other pair.
  if (item == kNewNameItem) return flag != 0 ? at::mnName_803ED574 : at::mnName_803ED568;
  return flag != 0 ? at::mnName_803ED598 : at::mnName_803ED580;
}

// Returns in f1 the start frame for button b while `item` is the chosen one. If either is 24 the
// shared range is used as it is; otherwise the chosen button takes the range 12 bytes further on.
// For item 26, button 25 thus gets the first range and button 26 the second. Other values of b
// leave f1 as it was.
void mnName_80238964(Cpu& cpu) {
  const u32 b = cpu.regs.gpr[3] & 0xFF;
  const u32 item = cpu.regs.gpr[4] & 0xFF;
  const u32 flag = cpu.regs.gpr[5] & 0xFF;
  u32 range = 0;
  if (item == kNewNameItem || b == kNewNameItem)
    range = chosen_range(item, flag);
  else if (b < kNewNameItem || b > kGridItem)
    return;
  else
    range = chosen_range(item, flag) + (b == item ? kRangeSize : 0);
  set_fpr(cpu.regs, 1, f32_at(cpu, range + kRangeStart));
}

void mnName_80238A04(Cpu& cpu) {
  constexpr u32 self = at::mnName_80238A04;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  KeptGprs kept(cpu, 26, 16);
  const u32 d = cpu.regs.gpr[3];
  const u32 item = cpu.regs.gpr[4] & 0xFF;
  const u32 flag = cpu.regs.gpr[5] & 0xFF;
  for (u32 b = kNewNameItem; b <= kGridItem; ++b) {
    const u32 j = call_from<self, at::mnName_802388D4>(cpu, {d, b});
    // The start frame comes back in f1 and is left there as the frame argument of the request
    // below, so nothing that changes f1 may be put between the two calls.
    call_from<self, at::mnName_80238964>(cpu, {b, item, flag});
    call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {j});
    animate_tree<self, 0>(cpu, j);
  }
  // The joint that carries the buttons has its own animation and gets the plain range start.
  // mnName_80238C34 later reads this joint's frame to see which range is running.
  set_tree_frame<self, 1, 1>(cpu, joint(cpu, d, kButtonsJoint), f32_at(cpu, chosen_range(item, flag) + kRangeStart));
}

// An item's highlighted or normal look: a button's frame, or a cell's frame
// and its name's colour.
void mnName_80238AE0(Cpu& cpu) {
  constexpr u32 self = at::mnName_80238AE0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 d = cpu.regs.gpr[3];
  const u32 item = cpu.regs.gpr[4] & 0xFF;
  const u32 flag = cpu.regs.gpr[5] & 0xFF;
  // The flag is 1 for highlighted and 0 for normal. It also serves as an index into the button's
  // frame pair and as the cell's frame number, so other values would read or show something else.
  const u32 j = call_from<self, at::mnName_802388D4>(cpu, {d, item});
  if (item > kLastCell) {
    if (item <= kGridItem) {
      const u32 frames = item == kNewNameItem ? at::mnName_804D4BD0 : at::mnName_804D4BD8;
      request_tree_frame<self, 0>(cpu, j, f32_at(cpu, frames + 4 * flag));
    }
    animate_tree<self, 0>(cpu, j);
    return;
  }
  set_tree_frame<self, 1, 1>(cpu, j, float_of<self>(cpu, 0, flag));
  // The colour is passed by address, so it is copied into the frame first. The item number selects
  // the entry in the names text, which works because mnName_80239A24 adds one entry for each cell,
  // empty ones included.
  const u32 colour = cpu.regs.gpr[1] + 16;
  rt::write32(cpu, colour, rt::read32(cpu, flag != 0 ? at::mnName_804D4BE0 : at::mnName_804D4BE4));
  call_from<self, at::TUL_SisLib_803A74F0>(cpu, {rt::read32(cpu, d + kNamesText), item, colour});
}

// The range among the six of the panel's table that holds the frame; a
// frame in none stops the run. Array: the table's copy in the frame.
template <u32 K>
u32 range_holding(Cpu& cpu, f64 frame_no, u32 array) {
  constexpr u32 self = at::mnName_80238C34;
  // The six range pointers are copied into the caller's frame first, then tested in table order.
  // Both ends count as inside, so for a frame shared by two ranges the earlier one in the table
  // wins.
  copy_words(cpu, array, at::mnName_803B8510, kRangeTableSize);
  for (u32 i = 0; i < kRangeCount; ++i) {
    const u32 r = rt::read32(cpu, array + 4 * i);
    if (fcmp_greater_or_equal(cpu.regs, frame_no, f32_at(cpu, r + kRangeStart)) &&
        fcmp_less_or_equal(cpu.regs, frame_no, f32_at(cpu, r + kRangeEnd)))
      return rt::read32(cpu, array + 4 * i);
  }
  clear_float_args_flag(cpu);
  call_from<self, at::OSReport, K>(cpu, {at::no_range_report});
  call_from<self, at::__assert, K>(cpu, {at::source_file, kRangeAssertLine, at::range_expression});
  return 0;
}

// One button's animation stepped within the range that holds its frame.
template <u32 K>
f64 step_in_range(Cpu& cpu, u32 j, u32 array) {
  constexpr u32 self = at::mnName_80238C34;
  // The values travel through f1: the first call leaves the joint's current frame there, and the
  // second leaves the frame after the step. f1 must be read before another call replaces it.
  call_from<self, at::mn_8022F298, K>(cpu, {j});
  const u32 range = range_holding<K>(cpu, cpu.regs.fpr[1].ps0, array);
  call_from<self, at::mn_8022ED6C, K>(cpu, {j, range});
  return cpu.regs.fpr[1].ps0;
}

template <u32 K>
void step_button(Cpu& cpu, u32 d, u32 b, u32 array) {
  const u32 j = call_from<at::mnName_80238C34, at::mnName_802388D4, K>(cpu, {d, b});
  step_in_range<K>(cpu, j, array);
}

void mnName_80238C34(Cpu& cpu) {
  constexpr u32 self = at::mnName_80238C34;
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const bool moved = (cpu.regs.gpr[4] & 0xFF) != 0;
  const u32 d = rt::read32(cpu, gobj + kGObjUserData);
  // A move is drawn as two changes, the old item to normal and the new one to highlighted. The old
  // item comes from kCursorSeen, so the caller must update that byte only after this call.
  if (moved) {
    const u32 old = rt::read8(cpu, d + kCursorSeen);
    // Leaving button 26 for the grid keeps the button's look.
    if (!(old == kGridItem && rt::read16(cpu, kCursor) < kNewNameItem))
      call_from<self, at::mnName_80238AE0, 0>(cpu, {d, old, 0});
    call_from<self, at::mnName_80238AE0, 1>(cpu, {d, rt::read16(cpu, kCursor) & 0xFFu, 1});
  }
  step_button<0>(cpu, d, kNewNameItem, sp + 116);
  step_button<1>(cpu, d, kSortItem, sp + 92);
  step_button<2>(cpu, d, kGridItem, sp + 68);
  // The buttons' common joint is stepped last and its new frame decides the end. Range 803ED574 is
  // the one chosen_range gives for item 24 with flag 1, so reaching its end means that the buttons
  // have finished leaving for name entry, and the panel's object goes.
  const f64 f = step_in_range<3>(cpu, joint(cpu, d, kButtonsJoint), sp + 44);
  if (range_holding<4>(cpu, f, sp + 20) == at::mnName_803ED574 &&
      fcmp_greater_or_equal(cpu.regs, f, f32_at(cpu, at::mnName_803ED574 + kRangeEnd)))
    call_from<self, at::TUL_GObjFree>(cpu, {gobj});
}

// True for the states in which the panel still follows the menu and the cursor. The two leaving
// states are excluded so that a panel on its way out is not started again.
bool entry_or_idle(u32 state) { return state == kIdle || state == kEntering || state == kReturning; }

// The panel's range for an animation state; the other states have none and
// keep the register the range would be in.
bool panel_range(u32 state, u32& range) {
  // The four ranges lie one after another, 12 bytes apart, but not in the order of the state
  // numbers: kReturning (3) uses the second and kLeavingBack (2) the third.
  switch (state) {
    case kEntering: range = at::mnName_803ED538; return true;
    case kReturning: range = at::mnName_803ED538 + kRangeSize; return true;
    case kLeavingBack: range = at::mnName_803ED538 + 2 * kRangeSize; return true;
    case kLeavingOn: range = at::mnName_803ED538 + 3 * kRangeSize; return true;
    default: return false;
  }
}

// The label naming the button under the cursor, made anew.
void replace_label(Cpu& cpu, u32 d) {
  constexpr u32 self = at::fn_80239574;
  // The old text is freed before its word is replaced, as the word is the only record of it here.
  if (const u32 old = rt::read32(cpu, d + kLabelText); old != 0) call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {old});
  // f1 to f5 carry x, y, z, width and height to the text's creation, so they are loaded directly
  // before the call.
  for (u32 n = 0; n < 5; ++n) set_fpr(cpu.regs, 1 + n, f32_at(cpu, at::label_x + 4 * n));
  const u32 t = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, 0});
  rt::write32(cpu, d + kLabelText, t);
  store_f32(cpu, t + kTextScaleX, f32_at(cpu, at::label_scale));
  store_f32(cpu, t + kTextScaleY, f32_at(cpu, at::label_scale));
  // The byte table has its first entry for item 24, so the function may be called only with the
  // cursor on a button. Cursor 25 reads the second byte.
  call_from<self, at::TUL_SisLib_803A6368>(
      cpu, {t, rt::read8(cpu, at::mnName_804D4BE8 + rt::read16(cpu, kCursor) - kNewNameItem)});
}

void fn_80239574(Cpu& cpu) {
  constexpr u32 self = at::fn_80239574;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  KeptGprs kept(cpu, 24, 32);
  // The panel's process works in a fixed order: notice a menu change, step the panel's own
  // animation, redraw the items, replace the label, and last record what has been drawn.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 d = rt::read32(cpu, gobj + kGObjUserData);
  const u32 panel = joint(cpu, d, kPanelJoint);
  bool full = false;
  bool moved = false;
  bool refresh = false;
  // Starts as whatever r29 holds on entry, since an idle panel has no range. take_range reports a
  // use of it through rt::check_unset_register as long as no state has supplied one.
  u32 range = cpu.regs.gpr[29];
  bool range_set = false;
  const auto take_range = [&cpu, &range, &range_set](u32 state) {
    if (panel_range(state, range))
      range_set = true;
    else if (!range_set)
      rt::check_unset_register(cpu);
  };
  u32 state = rt::read8(cpu, d + kAnimState);
  // Another menu id than the one last seen means that the shared state has switched pages. The
  // buttons stored by read_buttons tell the direction: confirm plays the way on, back the way
  // back. The new state is written to the record, which keeps this branch from being taken again
  // in the next frame.
  if (entry_or_idle(state) && rt::read8(cpu, d + kMenuIdSeen) != rt::read8(cpu, kCurMenu)) {
    const u32 b = rt::read32(cpu, kButtons + 4);
    if ((b & menu_input::kConfirm) != 0) {
      state = kLeavingOn;
      rt::write8(cpu, d + kAnimState, u8(state));
    } else if ((b & menu_input::kBack) != 0) {
      state = kLeavingBack;
      rt::write8(cpu, d + kAnimState, u8(state));
    }
    take_range(state);
    set_joint_frame<self, rt::kSoleSite, 0>(cpu, panel, f32_at(cpu, range + kRangeStart));
    // If neither button explains the change, the panel stays and is redrawn completely.
    if (entry_or_idle(state)) full = moved = refresh = true;
  }
  if (state != kIdle) {
    take_range(state);
    call_from<self, at::mn_8022F298>(cpu, {panel});
    // At the end of the range an arriving panel settles to idle, while a leaving one frees its
    // object. The early return is needed there because the record is the object's user data and
    // goes with it, and the code below still uses it.
    if (fcmp_greater_or_equal(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, range + kRangeEnd))) {
      if (state == kEntering || state == kReturning) {
        rt::write8(cpu, d + kAnimState, kIdle);
        animate_joint<self, 1>(cpu, panel);
      } else if (state == kLeavingBack || state == kLeavingOn) {
        call_from<self, at::TUL_GObjFree>(cpu, {gobj});
        return;
      } else {
        animate_joint<self, 2>(cpu, panel);
      }
    } else {
      animate_joint<self, 3>(cpu, panel);
    }
  }
  // While name entry has the input, a changed cursor does not count as a move in this panel.
  if (rt::read8(cpu, kNameState) != kEntryState && entry_or_idle(rt::read8(cpu, d + kAnimState)) &&
      rt::read8(cpu, d + kCursorSeen) != rt::read16(cpu, kCursor))
    moved = true;
  call_from<self, at::mnName_80238C34>(cpu, {gobj, moved ? 1u : 0u, refresh ? 1u : 0u});
  // The label changes only on a step from button to button. The grid is entered from button 26 and
  // left to it again, so its label can stay while the cursor is among the cells.
  if (moved && rt::read16(cpu, kCursor) >= kNewNameItem && rt::read8(cpu, d + kCursorSeen) >= kNewNameItem)
    replace_label(cpu, d);
  // Written last, because the comparisons and the redrawing above need the old values.
  if (full) rt::write8(cpu, d + kMenuIdSeen, rt::read8(cpu, kCurMenu));
  if (moved) rt::write8(cpu, d + kCursorSeen, u8(rt::read16(cpu, kCursor)));
}

// ---- The grid ----

void mnName_80239878(Cpu& cpu) {
  constexpr u32 self = at::mnName_80239878;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 mode = cpu.regs.gpr[3] & 0xFF;
  const u32 d = cpu.regs.gpr[4];
  // Mode 1 takes the grid and its scroll bar away; other modes build the cells again and then
  // place the bar.
  if (mode == 1) {
    call_from<self, at::mnName_80239FFC>(cpu, {d});
    hide_tree<self, 0>(cpu, joint(cpu, d, kScrollBar));
    return;
  }
  call_from<self, at::mnName_8023A058>(cpu, {d});
  place_scroll_bar<self, rt::kSoleSite, rt::kSoleSite, 0, 0, 1>(cpu, d);
}

// The 24 cells under the list joint, the cursor's at its highlighted frame,
// spaced by the reference joints; then the one text of all their names.
void mnName_80239A24(Cpu& cpu) {
  constexpr u32 self = at::mnName_80239A24;
  rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 sp = cpu.regs.gpr[1];
  // Expects an empty grid: the cells are added to whatever the list joint already has, and the
  // word for the names text is overwritten without freeing an older one. The callers run
  // clear_grid first. The panel's global object must be in place too, since the scroll column is
  // read through it.
  const u32 d = cpu.regs.gpr[3];
  for (u32 i = 0; i < kCells; ++i) {
    // The first word of the model set is the joint to load, and the three after it are its
    // animations.
    const u32 cell = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::mnName_804A06C0)});
    call_from<self, at::TUL_JObjAddAnimAll>(
        cpu, {cell, rt::read32(cpu, at::mnName_804A06C0 + 4), rt::read32(cpu, at::mnName_804A06C0 + 8),
              rt::read32(cpu, at::mnName_804A06C0 + 12)});
    set_tree_frame<self>(cpu, cell, i == rt::read16(cpu, kCursor) ? 1.0 : 0.0);
    // Spacing is the difference between a reference joint and the list joint, so the layout
    // follows the model and not fixed numbers. Cell 8 (column 1, row 2) gets x = dx and y = 2 *
    // dy, relative to the list joint it is added to.
    const f64 list_x = translate_x<self, 0>(cpu, joint(cpu, d, kListJoint));
    const f64 dx = ppc::fsubs(translate_x<self, 1>(cpu, joint(cpu, d, kColumnReference)), list_x);
    const f64 list_y = translate_y<self, 2>(cpu, joint(cpu, d, kListJoint));
    const f64 dy = ppc::fsubs(translate_y<self, 3>(cpu, joint(cpu, d, kRowReference)), list_y);
    const u32 column = i / kRows;
    const u32 row = i - kRows * column;
    // The setters take the value in f1 and the joint in r3, so f1 is loaded directly before each
    // call.
    set_fpr(cpu.regs, 1, ppc::fmuls(dx, float_of<self>(cpu, 0, column)));
    call_from<self, at::mnName_80239F5C>(cpu, {cell});
    set_fpr(cpu.regs, 1, ppc::fmuls(dy, float_of<self>(cpu, 1, row)));
    call_from<self, at::mnName_80239EBC>(cpu, {cell});
    call_from<self, at::TUL_JObjAddChild>(cpu, {joint(cpu, d, kListJoint), cell});
  }
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 0});
  rt::write32(cpu, d + kNamesText, text);
  const u32 first = call_from<self, at::mnName_802388D4, 0>(cpu, {d, 0});
  const u32 anchor = sp + 108;
  // Asks for the position of the first cell, with an offset from the data, as three singles in the
  // frame. The names text starts there, with y negated because the text counts y in the opposite
  // direction to the joints.
  call_from<self, at::lb_8000B1CC>(cpu, {first, at::mnName_803ED618, anchor});
  store_f32(cpu, text + kTextX, f32_at(cpu, anchor));
  store_f32(cpu, text + kTextY, ppc::fneg(f32_at(cpu, anchor + 4)));
  store_f32(cpu, text + kTextZ, f32_at(cpu, anchor + 8));
  rt::write32(cpu, text + kTextScaleX, kTextScaleBits);
  rt::write32(cpu, text + kTextScaleY, kTextScaleBits);
  rt::write32(cpu, text + kTextColour, rt::read32(cpu, at::mnName_804D4BE4));
  // Item 6 is the top of the second column and item 1 the second row of the first. Measuring the
  // placed cells gives the same steps the names must follow.
  const u32 next_column = call_from<self, at::mnName_802388D4, 1>(cpu, {d, 6});
  const f64 first_x = translate_x<self, 4>(cpu, first);
  const f64 column_step = ppc::fsubs(translate_x<self, 5>(cpu, next_column), first_x);
  const u32 next_row = call_from<self, at::mnName_802388D4, 2>(cpu, {d, 1});
  const f64 first_y = translate_y<self, 6>(cpu, first);
  const f64 row_step = ppc::fsubs(translate_y<self, 7>(cpu, next_row), first_y);
  const u32 colour = sp + 96;
  for (u32 j = 0; j < kCells; ++j) {
    const u32 scroll = rt::read8(cpu, menu_data(cpu) + kScrollColumn);
    const u32 cols = columns_of(call_from<self, at::GetNameCount>(cpu));
    const u32 column = j / kRows;
    const u32 row = j - kRows * column;
    // The same wrap as in shown_slot: it applies from five columns on, and the sum is then below
    // twice the column count.
    u32 c = column + scroll;
    if (i32(cols) >= 5 && i32(c) >= i32(cols)) c -= cols;
    const u32 n = rt::read8(cpu, at::mnName_NameDisplayOrder + c * kRows + row);
    if (!slot_holds_name<self, 0>(cpu, n)) {
      // An empty cell still adds an empty string. Entry numbers in the text must equal cell
      // numbers, as the colour calls here and in mnName_80238AE0 select a name by its item.
      set_fpr(cpu.regs, 1, 0.0);
      set_fpr(cpu.regs, 2, 0.0);
      clear_float_args_flag(cpu);
      call_from<self, at::TUL_SisLib_803A6B98, 0>(cpu, {text, at::mnName_StringTerminator});
      continue;
    }
    const u32 name = slot_holds_name<self, 1>(cpu, n) ? name_record<self, 2>(cpu, n) + kNameText : 0;
    // The text scales its entries' positions, so the offset is divided by the scale first: a
    // column step of 3 at scale 0.03 becomes 100 text units. The row step is negated for the same
    // reason as the anchor's y.
    const f64 x = ppc::fdivs(ppc::fmuls(float_of<self>(cpu, 2, column), column_step), f32_at(cpu, text + kTextScaleX));
    const f64 y =
        ppc::fdivs(ppc::fmuls(float_of<self>(cpu, 3, row), ppc::fneg(row_step)), f32_at(cpu, text + kTextScaleY));
    set_fpr(cpu.regs, 1, x);
    set_fpr(cpu.regs, 2, y);
    clear_float_args_flag(cpu);
    call_from<self, at::TUL_SisLib_803A6B98, 1>(cpu, {text, name});
    rt::write32(cpu, colour,
                rt::read32(cpu, j == rt::read16(cpu, kCursor) ? at::mnName_804D4BE0 : at::mnName_804D4BE4));
    call_from<self, at::TUL_SisLib_803A74F0>(cpu, {text, j, colour});
  }
}

void mnName_80239EBC(Cpu& cpu) {
  // Sets the joint's y translation from f1; mnName_80239F5C does the same for x.
  constexpr u32 self = at::mnName_80239EBC;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  set_joint_single<self, 0, 0>(cpu, kJointTexts, cpu.regs.gpr[3], tul_jobj::translate + 4, cpu.regs.fpr[1].ps0, 947);
}

void mnName_80239F5C(Cpu& cpu) {
  constexpr u32 self = at::mnName_80239F5C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  set_translate_x<self, 0, 0>(cpu, cpu.regs.gpr[3], cpu.regs.fpr[1].ps0);
}

void mnName_80239FFC(Cpu& cpu) {
  constexpr u32 self = at::mnName_80239FFC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  // Clears without building, for the time the grid is not shown. A list joint without children
  // gives 0 as the first cell.
  clear_grid<self>(cpu, d, first_child(cpu, joint(cpu, d, kListJoint)));
}

void mnName_8023A058(Cpu& cpu) {
  constexpr u32 self = at::mnName_8023A058;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  // Clearing has to come first, or the 24 new cells would be added behind the old ones and the
  // item look-up would still find the old cells.
  clear_grid<self>(cpu, d, first_child(cpu, joint(cpu, d, kListJoint)));
  call_from<self, at::mnName_80239A24>(cpu, {d});
}

// ---- The deletion dialog ----

// The two answers at the frames that show the one chosen. Sites: the first
// of the four requests, the first of the two steps.
template <u32 Self, u32 ReqK, u32 AnimK>
void show_answer(Cpu& cpu, u32 yes, u32 no, bool chosen) {
  if (chosen) {
    request_tree_frame<Self, ReqK>(cpu, yes, 1.0);
    request_tree_frame<Self, ReqK + 1>(cpu, no, 0.0);
  } else {
    request_tree_frame<Self, ReqK + 2>(cpu, yes, 0.0);
    request_tree_frame<Self, ReqK + 3>(cpu, no, 1.0);
  }
  animate_tree<Self, AnimK>(cpu, yes);
  animate_tree<Self, AnimK + 1>(cpu, no);
}

void fn_8023A0BC(Cpu& cpu) {
  constexpr u32 self = at::fn_8023A0BC;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  constexpr u32 range = at::mnName_803ED600;
  const u32 root = rt::read32(cpu, gobj + kGObjObject);
  // Joint 2 carries the opening animation, and its frame tells the three phases apart: still
  // opening, just opened, and open.
  const u32 opening = find_joint<self, 0>(cpu, root, sp + 44, 2);
  if (rt::read8(cpu, kNameState) != kDialogState) {
    // The message is 0 when the dialog closes during its opening; the text
    // library ignores that.
    call_from<self, at::TUL_SisLib_803A5CC4, 0>(cpu, {rt::read32(cpu, at::mnName_804D6BFC)});
    // Zeroed after the free, so the next dialog does not free the same message again.
    rt::write32(cpu, at::mnName_804D6BFC, 0);
    call_from<self, at::TUL_GObjFree>(cpu, {gobj});
    return;
  }
  call_from<self, at::mn_8022F298>(cpu, {opening});
  const f64 f = cpu.regs.fpr[1].ps0;
  if (fcmp_greater_or_equal(cpu.regs, f, f32_at(cpu, range + kRangeStart)) &&
      fcmp_less(cpu.regs, f, f32_at(cpu, range + kRangeEnd))) {
    // Joints 2 and 8 are stepped together through the opening range. The frame of joint 2 alone
    // decides when it is over, and until then the function returns without a message or answers.
    call_from<self, at::mn_8022EFD8, 0>(cpu, {opening, range});
    const f64 g = cpu.regs.fpr[1].ps0;
    const u32 second = find_joint<self, 1>(cpu, root, sp + 40, 8);
    call_from<self, at::mn_8022EFD8, 1>(cpu, {second, range});
    if (!fcmp_greater_or_equal(cpu.regs, g, f32_at(cpu, range + kRangeEnd))) return;
    // Runs in the one frame in which the step reaches the end of the range. In the next frame the
    // value read at the top is no longer below the end, so the message is not made a second time.
    if (const u32 old = rt::read32(cpu, at::mnName_804D6BFC); old != 0)
      call_from<self, at::TUL_SisLib_803A5CC4, 1>(cpu, {old});
    // The message's position is the second group of three singles at 803ED618; the first group is
    // the offset of the grid's names.
    for (u32 n = 0; n < 3; ++n) set_fpr(cpu.regs, 1 + n, f32_at(cpu, at::mnName_803ED618 + 12 + 4 * n));
    set_fpr(cpu.regs, 4, single_of(kDialogWidthBits));
    set_fpr(cpu.regs, 5, single_of(kDialogHeightBits));
    const u32 t = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, 1});
    rt::write32(cpu, at::mnName_804D6BFC, t);
    rt::write32(cpu, t + kTextScaleX, kTextScaleBits);
    rt::write32(cpu, t + kTextScaleY, kTextScaleBits);
    call_from<self, at::TUL_SisLib_803A6368>(cpu, {t, kDialogMessage});
    return;
  }
  // Once the dialog is open, the answers are set again in each frame from the choice byte, so a
  // toggle in the input handler shows without any call between the two.
  const bool yes = rt::read8(cpu, kConfirmChoice) != 0;
  const u32 yes_joint = find_joint<self, 2>(cpu, root, sp + 20, 6);
  const u32 no_joint = find_joint<self, 3>(cpu, root, sp + 24, 7);
  show_answer<self, 0, 0>(cpu, yes_joint, no_joint, yes);
}

void mnName_8023A290(Cpu& cpu) {
  constexpr u32 self = at::mnName_8023A290;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 g = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  const u32 root = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::mnName_804A06D0)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, kDialogJointKinds, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_8023A0BC, 0});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {root, rt::read32(cpu, at::mnName_804A06D0 + 4), rt::read32(cpu, at::mnName_804A06D0 + 8),
            rt::read32(cpu, at::mnName_804A06D0 + 12)});
  // Placed on the first frame of the same range that fn_8023A0BC tests, so the dialog's process
  // finds it at the start of its opening.
  set_tree_frame<self, 0, 0>(cpu, root, f32_at(cpu, at::mnName_803ED600));
  hide_tree<self, 0>(cpu, find_joint<self, 0>(cpu, root, sp + 40, 10));
  hide_tree<self, 1>(cpu, find_joint<self, 1>(cpu, root, sp + 40, 11));
  const bool yes = rt::read8(cpu, kConfirmChoice) != 0;
  // Joint 6 is the answer that deletes and joint 7 the one that does not. fn_8023A0BC looks up the
  // same numbers, so both places must change together.
  const u32 yes_joint = find_joint<self, 2>(cpu, root, sp + 8, 6);
  const u32 no_joint = find_joint<self, 3>(cpu, root, sp + 12, 7);
  show_answer<self, 1, 1>(cpu, yes_joint, no_joint, yes);
  if (call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) == 0) return;
  // The answers change places in this language.
  const u32 first = find_joint<self, 4>(cpu, root, sp + 36, 6);
  const u32 second = find_joint<self, 5>(cpu, root, sp + 32, 7);
  // Both x positions are read before either is written; otherwise the second joint would get its
  // own value back. Only the places are exchanged, so joint 6 still stands for deletion.
  const f64 a = translate_x<self, 0>(cpu, first);
  const f64 b = translate_x<self, 1>(cpu, second);
  set_translate_x<self, 0, 2>(cpu, first, b);
  set_translate_x<self, 1, 3>(cpu, second, a);
}

// ---- The screens ----

// The panel's grid emptied (while the keyboard is up) or built afresh, from
// the screens' creation and the return from the keyboard. Sites: the removal
// and text free of the first branch (the second's are the next), the
// scroll bar's hide, the first-child look-up, the build and the scroll bar.
template <u32 Self, u32 RemoveK, u32 FreeK, u32 HideK, u32 ChildK, u32 BuildK, u32 BarK>
void prepare_grid(Cpu& cpu, u32 d) {
  // During name entry the panel has no cells and no scroll bar. The cells are built later, when
  // mnName_8023A9B4 sets the grid state.
  if (rt::read8(cpu, kNameState) == kEntryState) {
    clear_grid<Self, RemoveK, FreeK>(cpu, d, first_child(cpu, joint(cpu, d, kListJoint)));
    hide_tree<Self, HideK>(cpu, joint(cpu, d, kScrollBar));
    return;
  }
  // The old cells and text are removed before the new ones are built, and the bar comes last.
  const u32 first = call_from<Self, at::mn_80231634, ChildK>(cpu, {joint(cpu, d, kListJoint)});
  clear_grid<Self, RemoveK + 1, FreeK + 1>(cpu, d, first);
  call_from<Self, at::mnName_80239A24, BuildK>(cpu, {d});
  call_from<Self, at::mnName_80238754, BarK>(cpu, {d});
}

// A joint kept in a frame word and read back from it, as the guest keeps it.
u32 parked(Cpu& cpu, u32 slot, u32 j) {
  rt::write32(cpu, slot, j);
  return rt::read32(cpu, slot);
}

// A button's frame pair: [1] highlighted, [0] normal.
f64 button_frame(Cpu& cpu, u32 frames, bool highlighted) { return f32_at(cpu, frames + (highlighted ? 4 : 0)); }

void mnName_8023A59C(Cpu& cpu) {
  constexpr u32 self = at::mnName_8023A59C;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 state = cpu.regs.gpr[3] & 0xFF;
  const u32 g = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  // Stored at once, because mnName_80239A24 finds the scroll column through this global while the
  // grid is built further down. The user data must be attached before that point for the same
  // reason.
  rt::write32(cpu, at::mnName_804D6BF8, g);
  const u32 root =
      parked(cpu, sp + 8, call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::mnName_804A06E0)}));
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, kJointKinds, 128});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_80239574, 0});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {root, rt::read32(cpu, at::mnName_804A06E0 + 4), rt::read32(cpu, at::mnName_804A06E0 + 8),
            rt::read32(cpu, at::mnName_804A06E0 + 12)});
  set_tree_frame<self, 0, 0>(cpu, root, 0.0);
  const u32 d = call_from<self, at::TUL_MemAlloc>(cpu, {kMenuDataSize});
  // Without memory for the record the failure is reported, and if the assertion returns, the
  // object goes back to the caller without user data.
  if (d == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert, 0>(cpu, {at::source_file, kAllocAssertLine, at::record_expression});
    cpu.regs.gpr[3] = g;
    return;
  }
  // The object owns the record from here on, with TUL_Free given as the function that releases it.
  call_from<self, at::GObj_InitUserData>(cpu, {g, 0, at::TUL_Free, d});
  rt::write8(cpu, d + kMenuIdSeen, rt::read8(cpu, kCurMenu));
  // Set to the current cursor so that the first run of the process does not take the start
  // position for a move.
  rt::write8(cpu, d + kCursorSeen, u8(rt::read16(cpu, kCursor)));
  rt::write8(cpu, d + kScrollColumn, 0);
  rt::write8(cpu, d + kSortByName, 0);
  rt::write8(cpu, d + kAnimState, u8(state));
  // Both text words must be 0 before the grid and the label are made, as that code frees whatever
  // a nonzero word points to.
  rt::write32(cpu, d + kNamesText, 0);
  rt::write32(cpu, d + kLabelText, 0);
  // Joint n goes into word n of the record, so the numbers kPanelJoint to kRowReference serve both
  // as joint numbers in the model and as indices. This must precede prepare_grid, which uses the
  // list joint and the scroll bar.
  for (u32 n = 0; n < kJointCount; ++n) find_joint<self>(cpu, rt::read32(cpu, sp + 8), d + kJoints + 4 * n, n);
  prepare_grid<self, 0, 0, 0, rt::kSoleSite, rt::kSoleSite, rt::kSoleSite>(cpu, d);
  const u32 cursor = rt::read16(cpu, kCursor);
  // The three buttons start on the frame that fits the cursor, since no move will be reported for
  // the start position.
  set_tree_frame<self, 1, 1>(cpu, parked(cpu, sp + 12, joint(cpu, d, kNewNameButton)),
                             button_frame(cpu, at::mnName_804D4BD0, cursor == kNewNameItem));
  set_tree_frame<self, 2, 2>(cpu, parked(cpu, sp + 12, joint(cpu, d, kSortButton)),
                             button_frame(cpu, at::mnName_804D4BD8, cursor == kSortItem));
  set_tree_frame<self, 3, 3>(cpu, parked(cpu, sp + 12, joint(cpu, d, kGridButton)),
                             button_frame(cpu, at::mnName_804D4BD8, cursor == kGridItem));
  place_scroll_bar<self, rt::kSoleSite, rt::kSoleSite, 0, 1, 1>(cpu, d);
  if (const u32 old = rt::read32(cpu, d + kLabelText); old != 0)
    call_from<self, at::TUL_SisLib_803A5CC4, 2>(cpu, {old});
  set_fpr(cpu.regs, 1, -9.5);
  set_fpr(cpu.regs, 2, single_of(kLabelYBits));
  set_fpr(cpu.regs, 3, 17.0);
  set_fpr(cpu.regs, 4, single_of(kLabelWidthBits));
  set_fpr(cpu.regs, 5, single_of(kLabelHeightBits));
  const u32 t = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, 0});
  rt::write32(cpu, d + kLabelText, t);
  rt::write32(cpu, t + kTextScaleX, kLabelScaleBits);
  rt::write32(cpu, t + kTextScaleY, kLabelScaleBits);
  // 804D4BD0 + 24 is 804D4BE8, the table replace_label reads, so cursor 24 again picks the first
  // label byte. The cursor must be on a button here, and both callers set it to 24.
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {t, rt::read8(cpu, at::mnName_804D4BD0 + rt::read16(cpu, kCursor))});
  cpu.regs.gpr[3] = g;
}

// Back from the keyboard: the panel made again, the grid built with the
// given first column.
void mnName_8023A9B4(Cpu& cpu) {
  constexpr u32 self = at::mnName_8023A9B4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 column = cpu.regs.gpr[3] & 0xFF;
  // Cursor and state are set before the panel is created, because the creation reads both: the
  // state decides whether the grid is built, the cursor which button is highlighted and labelled.
  rt::write16(cpu, kCursor, kNewNameItem);
  rt::write8(cpu, kNameState, kGridState);
  // The new record starts with sorting by text switched off, so the display order has to be slot
  // order to match.
  reset_display_order(cpu);
  const u32 g = call_from<self, at::mnName_8023A59C>(cpu, {3});
  call_from<self, at::TUL_GObj_80390CD4>(cpu, {g});
  const u32 d = menu_data(cpu);
  prepare_grid<self, 0, 0, rt::kSoleSite, 0, 0, 0>(cpu, d);
  call_from<self, at::mnName_80238A04>(cpu, {d, kNewNameItem, 0});
  // The creation leaves the scroll at column 0, and the cells built so far show that view. With
  // the wanted column stored, the thumb is moved and the cells are removed and built again.
  rt::write8(cpu, d + kScrollColumn, u8(column));
  call_from<self, at::mnName_80238754, 1>(cpu, {d});
  const u32 first = call_from<self, at::mn_80231634, 1>(cpu, {joint(cpu, d, kListJoint)});
  clear_grid<self, 2, 2>(cpu, d, first);
  call_from<self, at::mnName_80239A24, 1>(cpu, {d});
}

// The sections of the menu's data file: the model sets' words, each with its
// section name, in r4..r10 and then the parameter words of the frame.
void load_model_sections(Cpu& cpu, u32 archive) {
  // Seven sets of four words, a joint and three animations each, make the 28 words below. The
  // order must match the section names: word 5 is set 1, word 1, which is address 804A06C4, and
  // takes the sixth name.
  constexpr u32 sets[] = {at::mnName_804A06E0,    at::mnName_804A06C0,    at::mnName_804A06D0,   at::mnNameNew_804A06F0,
                          at::mnNameNew_804A0700, at::mnNameNew_804A0710, at::mnNameNew_804A0720};
  constexpr u32 kModelWords = 28;
  constexpr u32 names[kModelWords] = {0x803ED674, 0x803ED690, 0x803ED6B0, 0x803ED6D4, 0x803ED6F8, 0x803ED714,
                                      0x803ED734, 0x803ED758, 0x803ED77C, 0x803ED794, 0x803ED7B0, 0x803ED7D0,
                                      0x803ED7F4, 0x803ED810, 0x803ED830, 0x803ED854, 0x803ED878, 0x803ED894,
                                      0x803ED8B4, 0x803ED8D8, 0x803ED8FC, 0x803ED918, 0x803ED938, 0x803ED95C,
                                      0x803ED980, 0x803ED99C, 0x803ED9BC, 0x803ED9E0};
  static_assert(names[0] == at::section_names);
  cpu.regs.gpr[3] = archive;
  u32 words[2 * kModelWords + 1];
  for (u32 w = 0; w < kModelWords; ++w) {
    words[2 * w] = sets[w / 4] + 4 * (w % 4);
    words[2 * w + 1] = names[w];
  }
  // The list of destination and name pairs is closed by a zero word, the reason for the extra
  // place in the array.
  words[2 * kModelWords] = 0;
  place_word_list(cpu, words);
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::mnName_8023AC40, at::lbArchive_LoadSections, 0>(cpu);
}

void mnName_8023AC40(Cpu& cpu) {
  constexpr u32 self = at::mnName_8023AC40;
  rt::Frame frame = rt::frame_enter(cpu, 320);
  const u32 archive = rt::read32(cpu, at::mn_804D6BB8);
  // The model sets must be filled before the panel is created below, since mnName_8023A59C and the
  // grid load their joints from them.
  load_model_sections(cpu, archive);
  // The language selects which section supplies each of the two name lists. The pointers land in
  // AutoNamesList and NotAllowedNamesList.
  const bool us = call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0;
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_LoadSections, 1>(cpu, {archive, at::AutoNamesList, us ? 0x803EDA08u : 0x803EDA30u,
                                                       at::NotAllowedNamesList, us ? 0x803EDA1Cu : 0x803EDA40u, 0});
  // The current menu is saved as the previous one before it is overwritten; the other order would
  // lose it.
  rt::write8(cpu, kPrevMenu, rt::read8(cpu, kCurMenu));
  rt::write8(cpu, kCurMenu, kNameMenu);
  rt::write16(cpu, kCursor, kNewNameItem);
  // No message exists yet, so the word must not hold a pointer left from an earlier visit.
  rt::write32(cpu, at::mnName_804D6BFC, 0);
  reset_display_order(cpu);
  rt::write8(cpu, kNameState, kGridState);
  const u32 panel = call_from<self, at::mnName_8023A59C>(cpu, {1});
  call_from<self, at::TUL_GObj_80390CD4>(cpu, {panel});
  // The input runs on an object of its own, apart from the panel. The panel can therefore be freed
  // and made again around name entry while the input process goes on.
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  const u32 proc = call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_80238540, 0});
  stamp_run_phase(cpu, proc);
  cpu.regs.gpr[3] = proc;
}

void IsNameNotAllowed(Cpu& cpu) {
  constexpr u32 self = at::IsNameNotAllowed;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 text = cpu.regs.gpr[3];
  // The list is an array of text pointers that ends with a pointer to an empty text, not with a
  // null pointer. A name is refused when the whole text matches; a longer name that merely
  // contains a listed one passes, and trailing double-byte spaces make no difference.
  for (u32 p = rt::read32(cpu, at::NotAllowedNamesList);; p += 4) {
    const u32 refused = rt::read32(cpu, p);
    if (rt::read8(cpu, refused) == rt::read8(cpu, at::mnNameNew_NullCharacter)) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    if (call_from<self, at::CompareNameStrings>(cpu, {refused, text}) == 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
}

namespace rk = rt::return_kind;
// Ties each guest address to the function that replaces it and to the register its result is
// returned in. The entries must stay in ascending address order, which the assertion below checks,
// and a new function needs its entry at the right place.
constexpr Port kPorts[] = {
    {at::mnName_8023749C, mnName_8023749C, rk::r3},
    {at::GetNameText, GetNameText, rk::r3},
    {at::GetNameCount, GetNameCount, rk::r3},
    {at::IsNameListFull, IsNameListFull, rk::r3},
    {at::CompareNameStrings, CompareNameStrings, rk::r3},
    {at::IsNameUnique, IsNameUnique, rk::r3},
    {at::DeleteName, DeleteName, rk::none},
    {at::IsNameValid, IsNameValid, rk::r3},
    {at::CreateNameAtIndex, CreateNameAtIndex, rk::none},
    {at::mnName_SortNames, mnName_SortNames, rk::none},
    {at::mnName_80237D94, mnName_80237D94, rk::r3_byte},
    {at::mnName_ConfirmNameDeleteInput, mnName_ConfirmNameDeleteInput, rk::none},
    {at::mnName_MainInput, mnName_MainInput, rk::none},
    {at::fn_80238540, fn_80238540, rk::none},
    {at::mnName_802385A0, mnName_802385A0, rk::none},
    {at::mnName_GetPageCount, mnName_GetPageCount, rk::r3},
    {at::mnName_GetColumnCount, mnName_GetColumnCount, rk::r3},
    {at::mnName_80238754, mnName_80238754, rk::none},
    {at::mnName_802388D4, mnName_802388D4, rk::r3},
    {at::mnName_80238964, mnName_80238964, rk::f1},
    {at::mnName_80238A04, mnName_80238A04, rk::none},
    {at::mnName_80238AE0, mnName_80238AE0, rk::none},
    {at::mnName_80238C34, mnName_80238C34, rk::none},
    {at::fn_80239574, fn_80239574, rk::none},
    {at::mnName_80239878, mnName_80239878, rk::none},
    {at::mnName_80239A24, mnName_80239A24, rk::none},
    {at::mnName_80239EBC, mnName_80239EBC, rk::none},
    {at::mnName_80239F5C, mnName_80239F5C, rk::none},
    {at::mnName_80239FFC, mnName_80239FFC, rk::none},
    {at::mnName_8023A058, mnName_8023A058, rk::none},
    {at::fn_8023A0BC, fn_8023A0BC, rk::none},
    {at::mnName_8023A290, mnName_8023A290, rk::none},
    {at::mnName_8023A59C, mnName_8023A59C, rk::r3},
    {at::mnName_8023A9B4, mnName_8023A9B4, rk::none},
    {at::mnName_8023AC40, mnName_8023AC40, rk::r3},
    {at::IsNameNotAllowed, IsNameNotAllowed, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

// The unit's only name outside the unnamed namespace; the functions above are reached through the
// table it registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnname
