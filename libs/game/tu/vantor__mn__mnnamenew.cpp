// The name-entry keyboard: the name being typed and its editing, the key
// grid and its input, the glyph-variant pop-up, the labels and name display,
// the screen's creation, processes and leaving, and the entry points.
#include "base/fatal.h"
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/name_entry.h"
#include "game/records/save_block.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_child.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/kept_fprs.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/saved_registers.h"
#include "game/shared/variadic_word_list.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_mn_mnnamenew {
namespace {

namespace at {
// Guest addresses. The code addresses serve twice: as the target of a call, and as `self`, the
// guest function the call is made from. From mnNameNew_803B8528 on, the entries are data that is
// read, written or handed on by address.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 GetRumbleSettingOfPort = 0x8015ED3C;
constexpr u32 gm_80190FE4 = 0x80190FE4;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_802295AC = 0x802295AC;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229B2C = 0x80229B2C;
constexpr u32 mn_80229DC0 = 0x80229DC0;
constexpr u32 mn_8022BCF8 = 0x8022BCF8;
constexpr u32 mn_8022BE34 = 0x8022BE34;
constexpr u32 mn_8022BEDC = 0x8022BEDC;
constexpr u32 mn_8022C304 = 0x8022C304;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022EFD8 = 0x8022EFD8;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 IsNameUnique = 0x802377A8;
constexpr u32 CreateNameAtIndex = 0x80237A04;
constexpr u32 mnName_80239EBC = 0x80239EBC;
constexpr u32 mnName_80239F5C = 0x80239F5C;
constexpr u32 mnName_8023A9B4 = 0x8023A9B4;
constexpr u32 IsNameNotAllowed = 0x8023B084;
constexpr u32 mnNameNew_8023B0F8 = 0x8023B0F8;
constexpr u32 mnNameNew_8023B224 = 0x8023B224;
constexpr u32 mnNameNew_8023B314 = 0x8023B314;
constexpr u32 mnNameNew_KeySetup = 0x8023B3FC;
constexpr u32 mnNameNew_8023BAA8 = 0x8023BAA8;
constexpr u32 PickAutoName = 0x8023BD4C;
constexpr u32 NameContainsOnlySpaces = 0x8023BEE0;
constexpr u32 WriteCharactersForNameAtIndex = 0x8023BFE4;
constexpr u32 AddCharacterToName = 0x8023C148;
constexpr u32 mnNameNew_GlyphVariantInput = 0x8023C290;
constexpr u32 mnNameNew_MainInput = 0x8023C54C;
constexpr u32 mnNameNew_8023CE4C = 0x8023CE4C;
constexpr u32 fn_8023CFC8 = 0x8023CFC8;
constexpr u32 fn_8023D0F8 = 0x8023D0F8;
constexpr u32 mnNameNew_8023D130 = 0x8023D130;
constexpr u32 mnNameNew_GlyphVariantSetup = 0x8023D3E8;
constexpr u32 mnNameNew_8023DA08 = 0x8023DA08;
constexpr u32 fn_8023DAEC = 0x8023DAEC;
constexpr u32 fn_8023DBE8 = 0x8023DBE8;
constexpr u32 mnNameNew_8023E0D8 = 0x8023E0D8;
constexpr u32 InitNameEntryUIState = 0x8023E264;
constexpr u32 mnNameNew_8023E32C = 0x8023E32C;
constexpr u32 mnNameNew_EnterFromMnName = 0x8023E630;
constexpr u32 mnNameNew_EnterFromMnCharSel = 0x8023E6D0;
constexpr u32 mnNameNew_8023EA08 = 0x8023EA08;
constexpr u32 mnCharSel_802640A0 = 0x802640A0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randi = 0x80380580;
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
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
constexpr u32 mnNameNew_803B8528 = 0x803B8528;
constexpr u32 translation_expression = 0x803B8530;
constexpr u32 mnNameNew_803EDA58 = 0x803EDA58;
constexpr u32 mnNameNew_KeyMap = 0x803EDA7C;
constexpr u32 mnNameNew_GlyphTable = 0x803EDCE4;
constexpr u32 unk_vec = 0x803EE324;
constexpr u32 mnNameNew_803EE330 = 0x803EE330;
constexpr u32 mnNameNew_SideKeyHandlers = 0x803EE33C;
constexpr u32 no_record_report = 0x803EE35C;
constexpr u32 source_file = 0x803EE374;
constexpr u32 record_expression = 0x803EE380;
constexpr u32 MenMainBack_Top = 0x804A0508;
constexpr u32 MenMainPanel_Top = 0x804A0518;
// Each of these four blocks is four words that load_menu_sections fills: the joint tree to load at
// +0, then the three animation words given to TUL_JObjAddAnimAll at +4, +8 and +12. They serve, in
// order, the screen, a grid key, the pop-up and a pop-up cell, so loading must come before
// creation.
constexpr u32 mnNameNew_804A06F0 = 0x804A06F0;
constexpr u32 mnNameNew_804A0700 = 0x804A0700;
constexpr u32 mnNameNew_804A0710 = 0x804A0710;
constexpr u32 mnNameNew_804A0720 = 0x804A0720;
// The typed name: four slots of three bytes, a character of up to two bytes followed by the
// terminator. Slot 2 starts at +6. A slot counts as empty as soon as its first byte is the
// terminator, whatever the other two hold.
constexpr u32 mnNameNew_CurrentNameText = 0x804A0740;
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;
constexpr u32 mnNameNew_804D4C10 = 0x804D4C10;
constexpr u32 mnNameNew_SpaceLiteral = 0x804D4CAC;
constexpr u32 mnNameNew_NullCharacter = 0x804D4E4C;
constexpr u32 mnNameNew_804D4F68 = 0x804D4F68;
constexpr u32 mnNameNew_804D4F6C = 0x804D4F6C;
constexpr u32 mnNameNew_804D4F70 = 0x804D4F70;
constexpr u32 mnNameNew_804D4F74 = 0x804D4F74;
constexpr u32 mnNameNew_804D4F78 = 0x804D4F78;
constexpr u32 mnNameNew_804D4F7C = 0x804D4F7C;
constexpr u32 joint_file = 0x804D4F84;
constexpr u32 joint_expression = 0x804D4F8C;
constexpr u32 mn_804D6BB4 = 0x804D6BB4;
constexpr u32 mn_804D6BB5 = 0x804D6BB5;
constexpr u32 MenMain_lights = 0x804D6BBC;
constexpr u32 MenMain_fog = 0x804D6BC0;
constexpr u32 MenMain_cam = 0x804D6BC4;
constexpr u32 NotAllowedNamesList = 0x804D6C00;
constexpr u32 AutoNamesList = 0x804D6C04;
constexpr u32 mnNameNew_804D6C08 = 0x804D6C08;
constexpr u32 mnNameNew_PortInUse = 0x804D6C0C;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 first_frame = 0x804DBF28;
constexpr u32 key_label_scale_x = 0x804DBF4C;
constexpr u32 key_label_scale_y = 0x804DBF50;
constexpr u32 int_bias = 0x804DBF58;
constexpr u32 mnNameNew_804DBF44 = 0x804DBF44;
constexpr u32 mnNameNew_804DBF48 = 0x804DBF48;
}  // namespace at

namespace mms = main_menu_state;
namespace ne = name_entry;
// The fields of the shared menu state as the keyboard uses them.
constexpr u32 kCurMenu = mms::kPage;
constexpr u32 kPrevMenu = mms::kPrevPage;
constexpr u32 kCursor = mms::kCursor;                // u16, the key under the cursor
// Shared between the pop-up's input, which changes it, and the pop-up's process, which notices the
// change and redraws. The low bit is the row and the remaining bits the column, so cell 5 is
// column 2, row 1.
constexpr u32 kConfirmChoice = mms::kRecord + 0x04;  // u8, the pop-up's cell
constexpr u32 kButtons = mms::kEvents;               // u64
constexpr u32 kNameState = mms::kRecord + 0x10;
constexpr u32 kInputLock = mms::kInputLock;

// VariantPopupData
constexpr u32 kSelectedCell = 0x00;
// Seven joint words fill 0x04 to 0x1F, which puts the text pointer at 0x20 and makes the record 36
// bytes. A change to the joint count moves both.
constexpr u32 kPopupJoints = 0x04;
constexpr u32 kPopupText = 0x20;
constexpr u32 kPopupSize = 36;
constexpr u32 kPopupJointCount = 7;
// The cells hang under joint 4. Joints 5 and 6 are read for their position alone: 5 minus 4 gives
// the column pitch and 6 minus 4 the row pitch.
constexpr u32 kCellParent = 4;

// Screen model joints.
constexpr u32 kScreenJointCount = 19;
constexpr u32 kSetTwoModeKey = 7;
constexpr u32 kSetZeroModeKey = 10;
constexpr u32 kSetOneModeKey = 11;
constexpr u32 kLoopJoint = 12;
constexpr u32 kTextMarker = 13;
constexpr u32 kNameAnchor = 14;
constexpr u32 kNamePitch = 15;
constexpr u32 kGridJoint = 16;
constexpr u32 kColumnReference = 17;
constexpr u32 kRowReference = 18;

// Keys.
constexpr u32 kGridKeys = 50;
// Key 50 is the first side key, so it equals the count of grid keys. Keys 51 to 53 select sets 0
// to 2, which is why kModeKey + set gives the key of the active set.
constexpr u32 kCancelKey = 50;
constexpr u32 kModeKey = 51;
constexpr u32 kSideKeyCount = 8;
constexpr u32 kConfirmKey = 56;
constexpr u32 kLastKey = 57;
// The grid is numbered down its columns, and the columns run from right to left: keys 0 to 4 are
// the rightmost column and 45 to 49 the leftmost. Adding kRows therefore moves one column to the
// left.
constexpr u32 kTopLeftKey = 45;
constexpr u32 kRows = 5;
constexpr u32 kSlots = 4;
constexpr u32 kSlotBytes = 3;

// Menu input.
constexpr u32 kButtonShoulders = menu_input::kL | menu_input::kR;

// Key map and glyph tables.
constexpr u32 kLabelTables = 0x010;
constexpr u32 kLabelTableSize = 0xC8;
constexpr u32 kDirectSet = 2;
// The same place as the label table of set 2: 0x10 + 2 * 0xC8 = 0x1A0. In that set the label on a
// key is thus also the string it types.
constexpr u32 kDirectStrings = at::mnNameNew_KeyMap + 0x1A0;
// Four string pointers make one key's entry. Fifty entries take 0x320 bytes, which is where the
// second table starts.
constexpr u32 kGlyphEntry = 16;
constexpr u32 kSecondGlyphTable = at::mnNameNew_GlyphTable + 0x320;

// Animation ranges of mnNameNew_803EDA58.
constexpr u32 kOpening = at::mnNameNew_803EDA58 + 0x00;
constexpr u32 kClosing = at::mnNameNew_803EDA58 + 0x0C;
constexpr u32 kLooping = at::mnNameNew_803EDA58 + 0x18;

constexpr u32 kNameMenu = 18;
constexpr u32 kTournamentMode = 27;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kNoName = save_block::name::kNone;
constexpr u32 kNameText = save_block::name::text;
constexpr u32 kRumble = save_block::name::slot_flag;
constexpr u32 kEndOfList = 0xFFFFFFFF;
constexpr u32 kReturnLockFrames = 5;
constexpr u32 kEntryLockFrames = 20;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_expression, 0};

// TUL_GObj
constexpr u32 kGObjUserData = 0x2C;
// TUL_Text
constexpr u32 kTextX = 0x00;
constexpr u32 kTextY = 0x04;
constexpr u32 kTextZ = 0x08;
constexpr u32 kTextScaleX = 0x24;
constexpr u32 kTextScaleY = 0x28;
constexpr u32 kTextColour = 0x30;
constexpr u32 kTextMessage = 0x5C;

// Values the code builds in.
constexpr u32 kMessageXBits = 0xC1180000;
constexpr u32 kMessageYBits = 0x4111999A;
constexpr u32 kMessageZBits = 0x41880000;
constexpr u32 kMessageWidthBits = 0x43B65777;
constexpr u32 kMessageHeightBits = 0x42198D06;
constexpr u32 kMessageScaleBits = 0x3D5566CF;
constexpr u32 kNameScaleXBits = 0x3D23D70A;
constexpr u32 kNameScaleYBits = 0x3D4CCCCD;
constexpr u32 kPopupScaleXBits = 0x3CF5C28F;
constexpr u32 kPopupScaleYBits = 0x3D23D70A;

// Refused ready-made names in a row after which no draw can succeed with any
// list the game ships; the guest would draw for ever.
constexpr u32 kMaxRefusedDraws = 1u << 20;

constexpr u32 kAssertAlloc = 0;

f64 single_of(u32 bits) { return ppc::single_to_double(bits); }

// The end byte is read from guest memory instead of being written here as a number. Slot tests,
// string walks and the clearing of slots must use this same byte, or a cleared slot would not be
// seen as empty.
u32 terminator(Cpu& cpu) { return rt::read8(cpu, at::mnNameNew_NullCharacter); }
// Valid once mnNameNew_8023E32C has stored the screen object. The input functions reach the
// screen's record through it, since their own object is not the one that carries the record.
u32 screen_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnNameNew_804D6C08); }
u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjUserData); }
u32 screen_record(Cpu& cpu) { return user_data(cpu, screen_gobj(cpu)); }
u32 joint(Cpu& cpu, u32 rec, u32 n) { return rt::read32(cpu, rec + ne::joints + 4 * n); }
u32 slot_address(u32 slot) { return at::mnNameNew_CurrentNameText + kSlotBytes * slot; }
bool slot_empty(Cpu& cpu, u32 slot) { return rt::read8(cpu, slot_address(slot)) == terminator(cpu); }
u32 cursor(Cpu& cpu) { return rt::read16(cpu, kCursor); }
void set_cursor(Cpu& cpu, u32 key) { rt::write16(cpu, kCursor, u16(key)); }

// The joint of a side key, through the key map's joint index.
u32 side_key_joint(Cpu& cpu, u32 rec, u32 key) {
  // Holds for keys 50 to 57 alone: the index is key - 50, so key 53 reads the fourth u16 of the
  // map.
  return joint(cpu, rec, rt::read16(cpu, at::mnNameNew_KeyMap + 2 * (key - kGridKeys)));
}

// A key's joint: a side key's by the key map, a grid key's among the grid's
// children (a key above the side keys gives child 50).
u32 key_joint(Cpu& cpu, u32 rec, u32 key) {
  // A grid key relies on child k of the grid joint being key k, which the creation loop brings
  // about by adding the keys in ascending order.
  if (key >= kGridKeys && key <= kLastKey) return side_key_joint(cpu, rec, key);
  return nth_child(cpu, joint(cpu, rec, kGridJoint), key < kGridKeys ? key : kGridKeys);
}

// The frame's menu input mask stored as the u64 buttons, low word first.
void store_buttons(Cpu& cpu, u32 mask) {
  rt::write32(cpu, kButtons + 4, mask);
  rt::write32(cpu, kButtons, 0);
}

// Self and K identify the call site: the guest function the call is made from, and which of its
// calls to this target it is. Paths that stand for different guest calls need different numbers,
// so keep K when code moves.
template <u32 Self, u32 K = rt::kSoleSite>
void play(Cpu& cpu, u32 sound) {
  call_from<Self, at::lbAudioAx_80024030, K>(cpu, {sound});
}

// The single of an integer by the guest's bias idiom, through the K-th
// conversion of Self, less the unit's bias double.
template <u32 Self>
f64 float_of(Cpu& cpu, u32 k, u32 value) {
  // The double is built from the high word 0x43300000 and the value with its sign bit flipped,
  // which reads as 2^52 + 2^31 + value. Taking off the bias of 2^52 + 2^31 leaves the integer: for
  // 3, exactly 3.0.
  int_to_float<Self>(cpu, k, value, true);
  const f64 magic = ppc::double_of(0x4330000000000000ull | (value ^ 0x80000000u));
  return ppc::fsubs(magic, f64_at(cpu, at::int_bias));
}

template <u32 Self, u32 AssertK>
f64 translate_x(Cpu& cpu, u32 j) {
  return get_joint_single<Self, AssertK>(cpu, kJointTexts, j, tul_jobj::translate, 993);
}
template <u32 Self, u32 AssertK>
f64 translate_y(Cpu& cpu, u32 j) {
  return get_joint_single<Self, AssertK>(cpu, kJointTexts, j, tul_jobj::translate + 4, 1006);
}

// The word at `from` copied into a frame slot, whose address goes to a callee.
u32 copied_word(Cpu& cpu, u32 slot, u32 from) {
  rt::write32(cpu, slot, rt::read32(cpu, from));
  return slot;
}

// The position of a text from the world position at `position`: y turned up.
void place_text(Cpu& cpu, u32 text, u32 position) {
  store_f32(cpu, text + kTextX, f32_at(cpu, position));
  store_f32(cpu, text + kTextY, ppc::fneg(f32_at(cpu, position + 4)));
  store_f32(cpu, text + kTextZ, f32_at(cpu, position + 8));
}

// Joint n of the tree at root into the word at `slot`.
template <u32 Self, u32 K = rt::kSoleSite>
void find_joint(Cpu& cpu, u32 root, u32 slot, u32 n) {
  // The callee takes a variable number of arguments. CR bit 6 tells such a callee whether float
  // registers carry arguments, so it is cleared here, and kEndOfList closes the list of joint
  // numbers.
  clear_float_args_flag(cpu);
  call_from<Self, at::lb_80011E24, K>(cpu, {root, slot, n, kEndOfList});
}

// A sub-text at (x, y) of the string at `string`: CR bit 6 as the caller's
// code leaves it.
template <u32 Self, u32 K = rt::kSoleSite>
void add_sub_text(Cpu& cpu, u32 text, f64 x, f64 y, u32 string, bool float_flag) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  // The key labels and the pop-up glyphs pass true, the name display false. The flag is part of
  // the register state the callee sees, so the two cases are not to be merged.
  if (float_flag)
    cpu.regs.cr |= rt::cr_bit(6);
  else
    clear_float_args_flag(cpu);
  call_from<Self, at::TUL_SisLib_803A6B98, K>(cpu, {text, string});
}

// The variants of a glyph entry: its leading strings that are not empty.
u32 count_variants(Cpu& cpu, u32 entry) {
  // The walk ends at the first empty string: an entry with two glyphs and then an empty string
  // gives 2, and one that starts with an empty string gives 0. Callers double the count, because
  // the pop-up shows two rows.
  const u32 end = terminator(cpu);
  u32 n = 0;
  while (rt::read8(cpu, rt::read32(cpu, entry + 4 * n)) != end) ++n;
  return n;
}

// ---- Mode keys and the cursor key's message ----

// A mode key's frame: 1 under the cursor, else 2 while its set is active.
template <u32 K>
void set_mode_key_frame(Cpu& cpu, u32 rec, u32 key, u32 joint_index) {
  // The cursor wins over the active set. With the cursor on key 52 and set 2 active, the key of
  // set 0 gets frame 0, that of set 1 frame 1 and that of set 2 frame 2.
  const bool cursor_on = key == kModeKey + K;
  const bool active = rt::read8(cpu, rec + ne::char_set) == K;
  set_tree_frame<at::mnNameNew_8023B0F8, K, K>(cpu, joint(cpu, rec, joint_index), cursor_on ? 1.0 : active ? 2.0 : 0.0);
}

// Must run after a change of either the cursor or the active set, since the frames depend on both.
// The set is read from the record, so char_set has to be stored before the call.
void mnNameNew_8023B0F8_body(Cpu& cpu, u32 gobj, u32 key) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 rec = user_data(cpu, gobj);
  set_mode_key_frame<0>(cpu, rec, key, kSetZeroModeKey);
  set_mode_key_frame<1>(cpu, rec, key, kSetOneModeKey);
  set_mode_key_frame<2>(cpu, rec, key, kSetTwoModeKey);
}

// The guest-facing form of the function: it takes the arguments from r3 upward, trims the key to
// its low byte and leaves the work to the body. The other wrappers here follow the same pattern,
// and put a result back in r3 where there is one.
void mnNameNew_8023B0F8(Cpu& cpu) { mnNameNew_8023B0F8_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4] & 0xFF); }

// ---- Leaving ----

void mnNameNew_8023B224(Cpu& cpu) {
  constexpr u32 self = at::mnNameNew_8023B224;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  KeptGprs kept(cpu, 29, 28);
  // The argument says whether a name was stored. The slot is fetched from the screen record before
  // any of the calls that lead away from the screen.
  const bool saved = (cpu.regs.gpr[3] & 0xFF) != 0;
  const u32 slot = rt::read8(cpu, screen_record(cpu) + ne::name_slot);
  // Saving comes first, before control goes to the next screen. confirm_step has already written
  // the name when it passes 1; the cancelling paths pass 0 and skip the save.
  if (saved) call_from<self, at::lbCardGame_SaveChanges>(cpu);
  if ((call_from<self, at::gm_GetCurrentGameMode, 0>(cpu) & 0xFF) == kTournamentMode) {
    call_from<self, at::TUL_SisLib_803A5E70, 0>(cpu);
    call_from<self, at::mn_8022EBDC, 0>(cpu);
    call_from<self, at::gm_80190FE4>(cpu, {saved ? slot : kNoName});
    return;
  }
  if ((call_from<self, at::gm_GetCurrentGameMode, 1>(cpu) & 0xFF) == kMainMenuMode) {
    // The name list takes over in the same menu, so input is locked for five frames. With more
    // than 24 names after a save, the list gets slot / 6 as its argument, so slot 26 gives 4;
    // otherwise it gets 0.
    rt::write16(cpu, kInputLock, kReturnLockFrames);
    if (saved && i32(call_from<self, at::GetNameCount>(cpu)) > 24)
      call_from<self, at::mnName_8023A9B4, 0>(cpu, {(slot / 6) & 0xFF});
    else
      call_from<self, at::mnName_8023A9B4, 1>(cpu, {0});
    return;
  }
  call_from<self, at::TUL_SisLib_803A5E70, 1>(cpu);
  call_from<self, at::mn_8022EBDC, 1>(cpu);
  call_from<self, at::mnCharSel_802640A0>(cpu);
}

// Shows the message that belongs to the key under the cursor. It keeps the existing text if that
// already shows the right message, which makes repeated calls cheap while the cursor moves about
// the grid.
void mnNameNew_8023B314_body(Cpu& cpu, u32 rec, u32 key) {
  constexpr u32 self = at::mnNameNew_8023B314;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 set = rt::read8(cpu, rec + ne::char_set);
  // Grid keys share the message of the active set's mode key. With set 1, key 12 becomes key 52
  // and reads byte 2 of the message table; side keys read their own byte at key - 50.
  if (key <= kGridKeys - 1 && set < 3) key = kModeKey + set;
  const u32 msg = rt::read8(cpu, at::mnNameNew_804D4F7C + key - kGridKeys);
  if (const u32 t = rt::read32(cpu, rec + ne::cursor_key_text); t != 0) {
    // Compares the string address the text points at with the entry for the new message. If they
    // are equal there is nothing to do; if not, the old text is given up before a new one takes
    // its place in the record.
    const u32 shown = rt::read32(cpu, rt::read32(cpu, at::TUL_SisLib_804D1124) + 4 * msg);
    if (rt::read32(cpu, t + kTextMessage) == shown) return;
    call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, rec + ne::cursor_key_text)});
  }
  // The position goes in f1 to f3 and the width and height in f4 and f5, alongside the two integer
  // arguments. They must be set directly before the call, because a call in between could
  // overwrite these registers.
  set_fpr(cpu.regs, 1, single_of(kMessageXBits));
  set_fpr(cpu.regs, 2, single_of(kMessageYBits));
  set_fpr(cpu.regs, 3, single_of(kMessageZBits));
  set_fpr(cpu.regs, 4, single_of(kMessageWidthBits));
  set_fpr(cpu.regs, 5, single_of(kMessageHeightBits));
  const u32 t = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, rt::read8(cpu, at::mn_804D6BB4)});
  rt::write32(cpu, rec + ne::cursor_key_text, t);
  rt::write32(cpu, t + kTextScaleX, kMessageScaleBits);
  rt::write32(cpu, t + kTextScaleY, kMessageScaleBits);
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {t, msg});
}

void mnNameNew_8023B314(Cpu& cpu) { mnNameNew_8023B314_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// ---- Key labels ----

void mnNameNew_KeySetup(Cpu& cpu) {
  // Makes a set active and rebuilds the label text for the 50 grid keys from its table. The grid
  // joints must exist already, since the spacing of the labels is measured from them. The new text
  // is stored in the record and also returned in r3.
  constexpr u32 self = at::mnNameNew_KeySetup;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  KeptGprs kept(cpu, 25, 116);
  const u32 sp = cpu.regs.gpr[1];
  // f29 to f31 go to the place in the frame where the guest keeps them, just above the saved
  // general registers, which end at 144. The calculations below use host variables, so the
  // registers are not reloaded.
  for (u32 f = 29; f <= 31; ++f) store_f64(cpu, sp + 144 + 8 * (f - 29), cpu.regs.fpr[f].ps0);
  const u32 rec = cpu.regs.gpr[3];
  const u32 set = cpu.regs.gpr[4] & 0xFF;
  const u32 normal = copied_word(cpu, sp + 76, at::mnNameNew_804DBF44);
  const u32 highlighted = copied_word(cpu, sp + 72, at::mnNameNew_804DBF48);
  u32 labels = 0;
  if (set <= kDirectSet) {
    rt::write8(cpu, rec + ne::char_set, u8(set));
    labels = at::mnNameNew_KeyMap + kLabelTables + kLabelTableSize * set;
  } else {
    // No table is chosen: the guest goes on with what its table register held.
    rt::check_unset_register(cpu);
    labels = cpu.regs.gpr[29];
  }
  // The earlier label text is given up before its pointer is replaced. On the first call the field
  // is zero, put there by InitNameEntryUIState, and nothing is released.
  if (const u32 old = rt::read32(cpu, rec + ne::key_text); old != 0)
    call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {old});
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, rt::read8(cpu, at::mn_804D6BB5)});
  rt::write32(cpu, rec + ne::key_text, text);
  const u32 grid = joint(cpu, rec, kGridJoint);
  const u32 top_left = nth_child(cpu, grid, kTopLeftKey);
  const u32 origin = sp + 80;
  call_from<self, at::lb_8000B1CC>(cpu, {top_left, at::unk_vec, origin});
  place_text(cpu, text, origin);
  store_f32(cpu, text + kTextScaleX, f32_at(cpu, at::key_label_scale_x));
  store_f32(cpu, text + kTextScaleY, f32_at(cpu, at::key_label_scale_y));
  rt::write32(cpu, text + kTextColour, rt::read32(cpu, at::mnNameNew_804D4F6C));
  // Key 40 is the right-hand neighbour of key 45 and key 46 the one below it, so two differences
  // give the grid's spacing. The row step is negated because the text's y runs opposite to the
  // joints' y, as in place_text.
  const u32 next_column = nth_child(cpu, grid, kTopLeftKey - kRows);
  const f64 x45 = translate_x<self, 0>(cpu, top_left);
  const f64 column_step = ppc::fsubs(translate_x<self, 1>(cpu, next_column), x45);
  const u32 next_row = nth_child(cpu, grid, kTopLeftKey + 1);
  const f64 y45 = translate_y<self, 2>(cpu, top_left);
  const f64 row_step = ppc::fneg(ppc::fsubs(translate_y<self, 3>(cpu, next_row), y45));
  // Turns a key number into a place counted from the top left. Key 0 gives c = 0, thus column 9
  // and row 0, the top right; key 47 gives c = 9 and r = 2, thus column 0 and row 2.
  for (u32 i = 0; i < kGridKeys; ++i) {
    const u32 c = i / kRows;
    const u32 r = i - kRows * c;
    // The same integer conversion as in float_of, here laid out in the frame: the column's double
    // at sp + 104 and the row's at sp + 96, each with 0x43300000 as its high word.
    rt::write32(cpu, sp + 108, (9 - c) ^ 0x80000000u);
    rt::write32(cpu, sp + 100, r ^ 0x80000000u);
    rt::write32(cpu, sp + 104, 0x43300000);
    rt::write32(cpu, sp + 96, 0x43300000);
    const f64 fc = ppc::fsubs(f64_at(cpu, sp + 104), f64_at(cpu, at::int_bias));
    const f64 fr = ppc::fsubs(f64_at(cpu, sp + 96), f64_at(cpu, at::int_bias));
    const f64 scale_x = f32_at(cpu, text + kTextScaleX);
    const f64 scale_y = f32_at(cpu, text + kTextScaleY);
    // The offset is divided by the text's scale so that scaling the text brings back the spacing
    // of the joints.
    const f64 x = ppc::fdivs(ppc::fmuls(fc, column_step), scale_x);
    const f64 y = ppc::fdivs(ppc::fmuls(fr, row_step), scale_y);
    // One sub-text per key, added in key order. The number of a sub-text is thereby the key
    // number, which the colour call below and the recolouring in fn_8023DBE8 depend on.
    add_sub_text<self>(cpu, text, x, y, rt::read32(cpu, labels + 4 * i), true);
    // The callee gets the address of a fresh copy in the frame, not of the two source words. The
    // highlight follows the shared cursor, so the cursor must be up to date before a rebuild.
    const u32 colour = copied_word(cpu, sp + 68, i == cursor(cpu) ? highlighted : normal);
    call_from<self, at::TUL_SisLib_803A74F0>(cpu, {text, i, colour});
  }
  cpu.regs.gpr[3] = text;
}

// ---- Cursor moves ----

u32 mnNameNew_8023BAA8_body(Cpu& cpu, u32 rec, u32 mask, u32 key) {
  // Works out the key a direction leads to and changes nothing itself. If several directions are
  // held, up goes before down, then left, then right. A result equal to `key` means no move, and
  // the caller then stays silent.
  const u32 g = rt::read8(cpu, rec + ne::last_grid_key);
  const u32 s = rt::read8(cpu, rec + ne::char_set);
  const bool up = mask & menu_input::kUp;
  const bool down = !up && (mask & menu_input::kDown);
  const bool left = !up && !down && (mask & menu_input::kLeft);
  const bool right = !up && !down && !left && (mask & menu_input::kRight);
  if (!up && !down && !left && !right) return key;
  // From key 12, in row 2, up gives 11, down 13, left 17 and right 7. Leaving through the top or
  // bottom row leads to key 57. Leaving at either side leads to the active set's mode key, such as
  // 52 for set 1.
  if (key < kGridKeys) {
    const u32 row = key % kRows;
    if (up) return row == 0 ? kLastKey : key - 1;
    if (down) return row == kRows - 1 ? kLastKey : key + 1;
    if (left) return key > 44 ? (s < 3 ? kModeKey + s : key) : key + kRows;
    return key < kRows ? (s <= 2 ? kModeKey + s : key) : key - kRows;
  }
  // Going back into the grid keeps the row of the last grid key and wraps round: with last key 12,
  // left lands on key 2 in the rightmost column and right on key 47 in the leftmost. Up and down
  // run round the ring of keys 50 to 56.
  if (key <= 55) {
    if (left) return g % kRows;
    if (right) return g % kRows + kTopLeftKey;
    if (key == kCancelKey) return up ? kConfirmKey : kModeKey;
    return up ? key - 1 : key + 1;
  }
  if (key == kConfirmKey) {
    if (up) return 55;
    if (down) return kCancelKey;
    return key;
  }
  // Key 57 returns to the column it was left from. With last grid key 12 the column starts at 10,
  // so up enters at its bottom key 14 and down at its top key 10.
  if (key == kLastKey) {
    if (up) return kRows * (g / kRows) + kRows - 1;
    if (down) return kRows * (g / kRows);
  }
  return key;
}

void mnNameNew_8023BAA8(Cpu& cpu) {
  cpu.regs.gpr[3] = mnNameNew_8023BAA8_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5] & 0xFF);
}

// ---- Name text editing ----

u32 PickAutoName_body(Cpu& cpu, u32 gobj) {
  // Draws an index into the list of ready-made names until one passes both tests, then spreads the
  // name over the slots and notes the index as recently used. The caller sets the text cursor and
  // redraws the name.
  constexpr u32 self = at::PickAutoName;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 rec = user_data(cpu, gobj);
  u32 z = 0;
  u32 name = 0;
  for (u32 refused = 0;; ++refused) {
    if (refused == kMaxRefusedDraws) vozaz("PickAutoName: no ready-made name can be drawn");
    const u32 table = rt::read32(cpu, at::AutoNamesList);
    // The list has no stored length. It ends at the first empty string, and the number of entries
    // before that is the bound for the draw.
    u32 n = 0;
    while (rt::read8(cpu, rt::read32(cpu, table + 4 * n)) != terminator(cpu)) ++n;
    z = call_from<self, at::TUL_Randi>(cpu, {n});
    name = rt::read32(cpu, rt::read32(cpu, at::AutoNamesList) + 4 * z);
    // A nonzero answer refuses the draw, the same reading of IsNameUnique as in confirm_step. The
    // second test refuses an index still in the short history, so recent names do not come back at
    // once. Both count towards the limit on refused draws.
    if (call_from<self, at::IsNameUnique>(cpu, {name}) != 0) continue;
    bool recent = false;
    for (u32 k = 0; k < ne::kRecentAutoNames && !recent; ++k)
      recent = rt::read8(cpu, rec + ne::recent_auto_names + k) == z;
    if (!recent) break;
  }
  for (u32 k = 0; k < kSlots; ++k) rt::write8(cpu, slot_address(k), u8(terminator(cpu)));
  u32 j = 0;
  u32 b = 0;
  // Ready-made names are taken as two-byte characters, each put in a slot of its own with a
  // terminator. A name of three characters uses bytes 0 to 5 for slots 0 to 2, and the end byte at
  // 6 stops the loop.
  for (u32 i = 0;; i += 2, ++j) {
    b = rt::read8(cpu, name + i);
    if (b == terminator(cpu)) break;
    rt::write8(cpu, slot_address(j), u8(b));
    rt::write8(cpu, slot_address(j) + 1, rt::read8(cpu, name + i + 1));
    rt::write8(cpu, slot_address(j) + 2, u8(terminator(cpu)));
  }
  rt::write8(cpu, slot_address(j), u8(b));
  // The history is copied out before it is shifted, because writing in place from the front would
  // overwrite entries still to be read. The newest index goes first and the oldest drops out: a,
  // b, c becomes z, a, b for a history of three.
  u8 history[ne::kRecentAutoNames];
  for (u32 k = 0; k < ne::kRecentAutoNames; ++k) history[k] = rt::read8(cpu, rec + ne::recent_auto_names + k);
  rt::write8(cpu, rec + ne::recent_auto_names, u8(z));
  for (u32 k = 1; k < ne::kRecentAutoNames; ++k) rt::write8(cpu, rec + ne::recent_auto_names + k, history[k - 1]);
  return u32(i32(i8(b)));
}

void PickAutoName(Cpu& cpu) { cpu.regs.gpr[3] = PickAutoName_body(cpu, cpu.regs.gpr[3]); }

u32 NameContainsOnlySpaces_body(Cpu& cpu) {
  // Empty slots are skipped, so a name with nothing typed also gives 1. A space here is a two-byte
  // character, and both bytes must match; the first slot that differs settles the answer as 0.
  for (u32 k = 0; k < kSlots; ++k) {
    const u32 p = slot_address(k);
    if (rt::read8(cpu, p) == terminator(cpu)) continue;
    if (rt::read8(cpu, p) != rt::read8(cpu, at::mnNameNew_SpaceLiteral) ||
        rt::read8(cpu, p + 1) != rt::read8(cpu, at::mnNameNew_SpaceLiteral + 1))
      return 0;
  }
  return 1;
}

void NameContainsOnlySpaces(Cpu& cpu) { cpu.regs.gpr[3] = NameContainsOnlySpaces_body(cpu); }

// The typed characters one after the other, from the first slot to the first
// empty one, into `dest`; the count of bytes written.
u32 copy_typed_bytes(Cpu& cpu, u32 dest, bool past_empty_slots) {
  // The result does not include a terminator, so the caller adds it at dest + n: two characters of
  // two bytes give 4. With past_empty_slots set, an empty slot adds nothing and later slots are
  // still copied; without it, copying stops there.
  u32 n = 0;
  for (u32 k = 0; k < kSlots; ++k) {
    const u32 p = slot_address(k);
    if (!past_empty_slots && rt::read8(cpu, p) == terminator(cpu)) break;
    for (u32 i = 0; rt::read8(cpu, p + i) != terminator(cpu); ++i) rt::write8(cpu, dest + n++, rt::read8(cpu, p + i));
  }
  return n;
}

u32 WriteCharactersForNameAtIndex_body(Cpu& cpu, u32 index, u32 port) {
  constexpr u32 self = at::WriteCharactersForNameAtIndex;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The record at `index` gets the typed text, its terminator and the rumble setting of the port.
  // confirm_step calls CreateNameAtIndex for the same index beforehand and saves afterwards.
  const u32 p = call_from<self, at::GetPersistentNameData>(cpu, {index});
  const u32 n = copy_typed_bytes(cpu, p + kNameText, false);
  rt::write8(cpu, p + kNameText + n, u8(terminator(cpu)));
  const u32 r = call_from<self, at::GetRumbleSettingOfPort>(cpu, {port});
  rt::write8(cpu, p + kRumble, u8(r));
  return r;
}

void WriteCharactersForNameAtIndex(Cpu& cpu) {
  cpu.regs.gpr[3] = WriteCharactersForNameAtIndex_body(cpu, cpu.regs.gpr[3] & 0xFF, cpu.regs.gpr[4]);
}

// The glyph table a variant of a key comes from in sets 0 and 1: set 1 takes
// the other table, but for keys 48 and 49.
u32 glyph_table(u32 key, u32 variant, u32 set) {
  // The low bit of the variant chooses the table, and the remaining bits choose the string within
  // the key's entry. Key 7 with variant 3 in set 1 takes the first table and string 1, at offset
  // 16 * 7 + 4 = 116.
  const bool odd = variant & 1;
  const bool second = (set == 1 && (key & ~1u) != 0x30) ? !odd : odd;
  return second ? kSecondGlyphTable : at::mnNameNew_GlyphTable;
}

u32 AddCharacterToName_body(Cpu& cpu, u32 dest, u32 key, u32 variant, u32 set) {
  // Set 2 copies exactly three bytes, a whole slot, and ignores the variant. Its strings carry
  // their end byte within those three bytes.
  if (set == kDirectSet) {
    const u32 s = rt::read32(cpu, kDirectStrings + 4 * key);
    for (u32 i = 0; i < kSlotBytes; ++i) rt::write8(cpu, dest + i, rt::read8(cpu, s + i));
    return dest;
  }
  // Sets 0 and 1 go on to the glyph tables; a higher number leaves the destination as it was.
  if (set > 1) return dest;
  const u32 s = rt::read32(cpu, glyph_table(key, variant, set) + kGlyphEntry * key + 4 * (variant >> 1));
  // The end byte is copied too, and stops the loop. The strings must have at most two bytes before
  // it, or the copy would run into the next slot.
  for (u32 i = 0;; ++i) {
    const u32 b = rt::read8(cpu, s + i);
    rt::write8(cpu, dest + i, u8(b));
    if (b == terminator(cpu)) break;
  }
  return dest;
}

void AddCharacterToName(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = AddCharacterToName_body(cpu, r.gpr[3], r.gpr[4] & 0xFF, r.gpr[5] & 0xFF, r.gpr[6] & 0xFF);
}

// ---- The glyph-variant pop-up's input ----

void mnNameNew_GlyphVariantInput(Cpu& cpu) {
  constexpr u32 self = at::mnNameNew_GlyphVariantInput;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  KeptGprs kept(cpu, 28, 32);
  // Takes over from mnNameNew_MainInput while a pop-up is open. Accepting types the chosen glyph,
  // going back closes the pop-up without typing, and the directions move the choice among the
  // cells.
  const u32 rec = screen_record(cpu);
  const u32 mask = call_from<self, at::mn_80229624>(cpu, {rt::read8(cpu, at::mnNameNew_PortInUse)});
  store_buttons(cpu, mask);
  if (mask & menu_input::kA) {
    call_from<self, at::TUL_GObjFree, 0>(cpu, {rt::read32(cpu, rec + ne::variant_popup)});
    // A zero here sends the next frame's input back to the keyboard. It must follow the freeing of
    // the object, as a pointer left behind would keep routing input to a pop-up that is gone.
    rt::write32(cpu, rec + ne::variant_popup, 0);
    call_from<self, at::AddCharacterToName>(
        cpu, {slot_address(rt::read8(cpu, rec + ne::text_cursor)), cursor(cpu) & 0xFF, rt::read8(cpu, kConfirmChoice),
              rt::read8(cpu, rec + ne::char_set)});
    play<self, 0>(cpu, interface_sound::kAccept);
    // The typed key is remembered now, since filling the last slot moves the cursor to key 57 and
    // the test for keys 48 and 49 below still needs the old one.
    const u32 key = cursor(cpu);
    if (const u32 tc = rt::read8(cpu, rec + ne::text_cursor); tc < 3)
      rt::write8(cpu, rec + ne::text_cursor, u8(tc + 1));
    else
      set_cursor(cpu, kLastKey);
    call_from<self, at::mnNameNew_8023CE4C, 0>(cpu);
    if (key == 48 || key == 49) return;
    // An odd cell is in the second row, whose glyphs come from the other set, so choosing one also
    // switches between sets 0 and 1. Keys 48 and 49 have the same table order in both sets and
    // leave the set alone.
    if ((rt::read8(cpu, kConfirmChoice) & 1) == 0) return;
    rt::write8(cpu, rec + ne::char_set, rt::read8(cpu, rec + ne::char_set) == 0 ? 1 : 0);
    // After a switch, the labels, the mode keys and the cursor key's message are brought up to
    // date in turn. The cursor is read afresh, because it may have moved to key 57 above.
    call_from<self, at::mnNameNew_KeySetup>(cpu, {rec, rt::read8(cpu, rec + ne::char_set)});
    call_from<self, at::mnNameNew_8023B0F8>(cpu, {screen_gobj(cpu), cursor(cpu) & 0xFF});
    call_from<self, at::mnNameNew_8023B314>(cpu, {rec, cursor(cpu)});
    return;
  }
  if (mask & menu_input::kBack) {
    call_from<self, at::TUL_GObjFree, 1>(cpu, {rt::read32(cpu, rec + ne::variant_popup)});
    rt::write32(cpu, rec + ne::variant_popup, 0);
    call_from<self, at::mnNameNew_8023CE4C, 1>(cpu);
    return;
  }
  // Two cells per variant: the cells of a column are the two tables' versions of the same string
  // number. The count is taken from the first table's entry for the key.
  const i32 cells =
      i32(2 * count_variants(cpu, at::mnNameNew_GlyphTable + kGlyphEntry * rt::read8(cpu, rec + ne::cursor_key)));
  const i32 old = i32(rt::read8(cpu, kConfirmChoice));
  i32 cell = 0;
  // Up and down both swap the row. Left and right step by two and wrap within the row: with six
  // cells, left from cell 1 gives 6 + 1 - 2 = 5 and right from cell 4 gives 0.
  if (mask & (menu_input::kUp | menu_input::kDown))
    cell = old % 2 != 0 ? old - 1 : old + 1;
  else if (mask & menu_input::kLeft)
    cell = old / 2 != 0 ? old - 2 : 2 * (cells / 2) + old % 2 - 2;
  else if (mask & menu_input::kRight)
    cell = old / 2 == cells / 2 - 1 ? old % 2 : old + 2;
  else
    return;
  rt::write8(cpu, kConfirmChoice, u8(cell));
  // With a single column, left and right lead back to the same cell, and no step sound is played.
  if (rt::read8(cpu, kConfirmChoice) != u32(old)) play<self, 1>(cpu, interface_sound::kStep);
}

// ---- The keyboard's input ----

// The side keys' handlers, in the order they lie in the guest function.
enum class SideKey : u8 { cancel, mode0, mode1, mode2, erase, random_name, confirm };
constexpr u32 kSideHandlers = 7;

// Which handler the side-key table gives key `key`: the handlers are told
// apart by the order of their code addresses.
SideKey side_key_handler(Cpu& cpu, u32 key) {
  // The table has eight entries but seven different handlers, so two keys share one. The rank of a
  // handler is the number of different addresses below it, and SideKey lists the handlers in that
  // address order: the lowest is cancel, the highest confirm.
  u32 handlers[kSideKeyCount];
  u32 distinct = 0;
  for (u32 k = 0; k < kSideKeyCount; ++k) {
    const u32 h = rt::read32(cpu, at::mnNameNew_SideKeyHandlers + 4 * k);
    bool seen = false;
    for (u32 i = 0; i < distinct; ++i) seen = seen || handlers[i] == h;
    if (!seen) handlers[distinct++] = h;
  }
  const u32 target = rt::read32(cpu, at::mnNameNew_SideKeyHandlers + 4 * (key - kGridKeys));
  // Ranks mean something only if exactly seven handlers are found. With another count the numbers
  // would point at the wrong actions, so the table's address is reported instead of being matched.
  if (distinct != kSideHandlers) no_block("mnNameNew_MainInput", target);
  u32 rank = 0;
  for (u32 i = 0; i < distinct; ++i) rank += handlers[i] < target ? 1 : 0;
  return SideKey(rank);
}

// After a typed character: the next slot, or key 57 once the last was typed.
void advance(Cpu& cpu, u32 rec) {
  // The text cursor stops at 3. After the fourth character it stays on the filled last slot, so
  // typing once more replaces that character.
  if (const u32 tc = rt::read8(cpu, rec + ne::text_cursor); tc < 3)
    rt::write8(cpu, rec + ne::text_cursor, u8(tc + 1));
  else
    set_cursor(cpu, kLastKey);
}

void erase_step(Cpu& cpu, u32 rec) {
  constexpr u32 self = at::mnNameNew_MainInput;
  // The text cursor normally stands on the empty slot after the text, so the character before it
  // goes. After four characters it stands on slot 3 itself: the first erase empties slot 3 and
  // stays, the next empties slot 2 and moves to 2.
  const u32 p = rt::read8(cpu, rec + ne::text_cursor);
  if (!slot_empty(cpu, p)) {
    rt::write8(cpu, slot_address(p), u8(terminator(cpu)));
    call_from<self, at::mnNameNew_8023CE4C, 3>(cpu);
  } else if (p > 0) {
    rt::write8(cpu, slot_address(p - 1), u8(terminator(cpu)));
    rt::write8(cpu, rec + ne::text_cursor, u8(p - 1));
    call_from<self, at::mnNameNew_8023CE4C, 4>(cpu);
  } else {
    play<self, 7>(cpu, interface_sound::kRefused);
  }
}

void confirm_step(Cpu& cpu, u32 rec) {
  constexpr u32 self = at::mnNameNew_MainInput;
  // The buffer lies in the frame of mnNameNew_MainInput, as this step opens none of its own, so it
  // has to run inside that function. Four characters of two bytes and the terminator need nine
  // bytes, well short of the registers saved at 64.
  const u32 buffer = cpu.regs.gpr[1] + 36;
  const u32 n = copy_typed_bytes(cpu, buffer, true);
  rt::write8(cpu, buffer + n, u8(terminator(cpu)));
  // The tests run in this order and stop at the first failure, so the later guest calls are not
  // made for a name already refused. Both name checks must answer 0 for the name to be accepted.
  const bool accepted = !slot_empty(cpu, 0) && call_from<self, at::NameContainsOnlySpaces>(cpu) == 0 &&
                        call_from<self, at::IsNameUnique>(cpu, {buffer}) == 0 &&
                        call_from<self, at::IsNameNotAllowed>(cpu, {buffer}) == 0;
  if (!accepted) {
    play<self, 9>(cpu, interface_sound::kRefused);
    return;
  }
  play<self, 8>(cpu, interface_sound::kAccept);
  // The order matters: the name entry is created first, then filled with the text and the port's
  // rumble setting, and last the screen is left with 1, which saves the data.
  call_from<self, at::CreateNameAtIndex>(cpu, {rt::read8(cpu, rec + ne::name_slot)});
  const u32 port = call_from<self, at::mn_802295AC>(cpu);
  call_from<self, at::WriteCharactersForNameAtIndex>(cpu, {rt::read8(cpu, rec + ne::name_slot), port & 0xFF});
  call_from<self, at::mnNameNew_8023B224, 1>(cpu, {1});
}

void side_key(Cpu& cpu, u32 rec, u32 key) {
  constexpr u32 self = at::mnNameNew_MainInput;
  const SideKey handler = side_key_handler(cpu, key);
  switch (handler) {
    case SideKey::cancel:
      play<self, 3>(cpu, interface_sound::kBack);
      call_from<self, at::mnNameNew_8023B224, 0>(cpu, {0});
      return;
    case SideKey::mode0:
    case SideKey::mode1:
    case SideKey::mode2: {
      // The enum keeps the three mode handlers side by side, so the distance from mode0 is the set
      // number. Choosing the set that is already active does nothing and makes no sound.
      const u32 s = u32(handler) - u32(SideKey::mode0);
      if (rt::read8(cpu, rec + ne::char_set) == s) return;
      play<self, 4>(cpu, interface_sound::kAccept);
      rt::write8(cpu, rec + ne::char_set, u8(s));
      call_from<self, at::mnNameNew_KeySetup, 0>(cpu, {rec, s});
      // The message needs no update here: the cursor is on a side key, and such a key keeps its
      // own message whichever set is active.
      call_from<self, at::mnNameNew_8023B0F8, 0>(cpu, {screen_gobj(cpu), key});
      return;
    }
    case SideKey::erase:
      play<self, 5>(cpu, interface_sound::kBack);
      erase_step(cpu, rec);  // same guest site: the erase code B runs too
      return;
    case SideKey::random_name: {
      play<self, 6>(cpu, interface_sound::kAccept);
      call_from<self, at::PickAutoName>(cpu, {screen_gobj(cpu)});
      u32 length = 0;
      while (length < kSlots && !slot_empty(cpu, length)) ++length;
      // A name shorter than four characters puts the text cursor on the first empty slot. A full
      // one puts it on slot 3, the same state as after typing four characters, so erasing begins
      // with the last one.
      rt::write8(cpu, rec + ne::text_cursor, u8(length == kSlots ? 3 : length));
      call_from<self, at::mnNameNew_8023CE4C, 2>(cpu);
      return;
    }
    case SideKey::confirm:
      confirm_step(cpu, rec);  // same guest site: the confirm code START runs too
      return;
  }
}

void type_key(Cpu& cpu, u32 rec, u32 key) {
  constexpr u32 self = at::mnNameNew_MainInput;
  // The slot at the text cursor. In set 2 and for a space it is filled at once; otherwise it stays
  // as it is until a glyph is chosen in the pop-up.
  const u32 text = slot_address(rt::read8(cpu, rec + ne::text_cursor));
  if (rt::read8(cpu, rec + ne::char_set) == kDirectSet) {
    call_from<self, at::AddCharacterToName>(cpu, {text, key, 0, kDirectSet});
    play<self, 0>(cpu, interface_sound::kAccept);
    advance(cpu, rec);
    call_from<self, at::mnNameNew_8023CE4C, 0>(cpu);
    return;
  }
  const u32 entry = at::mnNameNew_GlyphTable + kGlyphEntry * key;
  // A key whose first glyph is the two-byte space has no variants to offer, so the space is typed
  // directly and no pop-up opens.
  const u32 first = rt::read32(cpu, entry);
  if (rt::read8(cpu, first) == rt::read8(cpu, at::mnNameNew_SpaceLiteral) &&
      rt::read8(cpu, first + 1) == rt::read8(cpu, at::mnNameNew_SpaceLiteral + 1)) {
    rt::write8(cpu, text, rt::read8(cpu, at::mnNameNew_SpaceLiteral));
    rt::write8(cpu, text + 1, rt::read8(cpu, at::mnNameNew_SpaceLiteral + 1));
    rt::write8(cpu, text + 2, u8(terminator(cpu)));
    play<self, 1>(cpu, interface_sound::kAccept);
    advance(cpu, rec);
    call_from<self, at::mnNameNew_8023CE4C, 1>(cpu);
    return;
  }
  play<self, 2>(cpu, interface_sound::kAccept);
  // The choice is reset before the pop-up is built, because the setup reads it to decide which
  // cell starts highlighted.
  rt::write8(cpu, kConfirmChoice, 0);
  const u32 n = count_variants(cpu, entry);
  const u32 popup = call_from<self, at::mnNameNew_GlyphVariantSetup>(cpu, {rec, (2 * n) & 0xFF, key});
  // From the next run on, this pointer makes mnNameNew_MainInput hand its input to the pop-up.
  rt::write32(cpu, rec + ne::variant_popup, popup);
}

void mnNameNew_MainInput(Cpu& cpu) {
  constexpr u32 self = at::mnNameNew_MainInput;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  KeptGprs kept(cpu, 26, 64);
  const u32 rec = screen_record(cpu);
  // While a pop-up is open, the keyboard itself does not read input; that frame's buttons belong
  // to the pop-up.
  if (rt::read32(cpu, rec + ne::variant_popup) != 0) {
    call_from<self, at::mnNameNew_GlyphVariantInput>(cpu, {cpu.regs.gpr[3]});
    return;
  }
  const u32 mask = call_from<self, at::mn_80229624>(cpu, {rt::read8(cpu, at::mnNameNew_PortInUse)});
  store_buttons(cpu, mask);
  const u32 key = cursor(cpu);
  if (mask & menu_input::kA) {
    // The buttons are tried in a fixed order: accept, start, shoulders, back, then directions, and
    // the first that matches ends the frame's handling. A key above 57 does nothing here.
    if (key >= kGridKeys) {
      if (key <= kLastKey) side_key(cpu, rec, key);
      return;
    }
    type_key(cpu, rec, key);
    return;
  }
  // Start needs two presses from most places: the first jumps to key 57 without a sound, and the
  // next, with the cursor on 56 or 57, confirms the name.
  if (mask & menu_input::kStart) {
    if (key == kConfirmKey || key == kLastKey)
      confirm_step(cpu, rec);
    else
      set_cursor(cpu, kLastKey);
    return;
  }
  if (mask & kButtonShoulders) {
    play<self, 10>(cpu, interface_sound::kAccept);
    const u32 s = rt::read8(cpu, rec + ne::char_set);
    // Both shoulders go round the three sets: L leads 0 to 2, 2 to 1 and 1 to 0, R the other way.
    // With both held, L decides.
    const u32 next = (mask & menu_input::kL) ? (s == 0 ? 2 : s - 1) : (s < 2 ? s + 1 : 0);
    rt::write8(cpu, rec + ne::char_set, u8(next));
    call_from<self, at::mnNameNew_KeySetup, 1>(cpu, {rec, rt::read8(cpu, rec + ne::char_set)});
    call_from<self, at::mnNameNew_8023B0F8, 1>(cpu, {screen_gobj(cpu), key & 0xFF});
    // A grid key shows the message of the active set, so a change of set can change the message
    // although the cursor has not moved.
    call_from<self, at::mnNameNew_8023B314>(cpu, {rec, key});
    return;
  }
  // Back erases while the first slot holds a character, and leaves without saving once that slot
  // is empty.
  if (mask & menu_input::kBack) {
    play<self, 11>(cpu, interface_sound::kBack);
    if (slot_empty(cpu, 0))
      call_from<self, at::mnNameNew_8023B224, 2>(cpu, {0});
    else
      erase_step(cpu, rec);  // same guest site: the erase code the Erase key runs
    return;
  }
  const u32 next = call_from<self, at::mnNameNew_8023BAA8>(cpu, {rec, mask, key}) & 0xFF;
  if (next == key) return;
  play<self, 12>(cpu, interface_sound::kStep);
  // Only the shared cursor moves here. fn_8023DBE8 finds that it differs from the record's
  // cursor_key and then updates the highlight, the label colours and the message.
  set_cursor(cpu, next);
  // Remembered for grid keys alone, so that leaving a side key leads back to the row or column the
  // cursor came from.
  if (next < kGridKeys) rt::write8(cpu, rec + ne::last_grid_key, u8(next));
}

// ---- The name display ----

void mnNameNew_8023CE4C(Cpu& cpu) {
  constexpr u32 self = at::mnNameNew_8023CE4C;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 rec = screen_record(cpu);
  // The distance between two joints of the screen model sets the spacing of the characters, so the
  // layout follows the model and not a number in the code.
  const f64 anchor_x = translate_x<self, 0>(cpu, joint(cpu, rec, kNameAnchor));
  const f64 pitch = ppc::fsubs(translate_x<self, 1>(cpu, joint(cpu, rec, kNamePitch)), anchor_x);
  // The display is rebuilt as a whole after each edit, and the old text is given up before the new
  // one is made.
  if (const u32 old = rt::read32(cpu, rec + ne::name_text); old != 0)
    call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {old});
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, rt::read8(cpu, at::mn_804D6BB5)});
  const u32 position = sp + 36;
  call_from<self, at::lb_8000B1CC>(cpu, {joint(cpu, rec, kNameAnchor), at::mnNameNew_803EE330, position});
  // The address of the colour slot is parked at sp + 8 and read back for each character. The slot
  // itself is filled inside the loop.
  rt::write32(cpu, sp + 8, sp + 32);
  place_text(cpu, text, position);
  rt::write32(cpu, text + kTextScaleX, kNameScaleXBits);
  rt::write32(cpu, text + kTextScaleY, kNameScaleYBits);
  rt::write32(cpu, text + kTextColour, rt::read32(cpu, at::mnNameNew_804D4F6C));
  // Drawing stops at the first empty slot, so an empty name leaves a text without characters. The
  // offset is divided by the scale: with a horizontal scale of 0.04, character 2 is placed at 2 *
  // pitch / 0.04, or 50 times the pitch.
  for (u32 i = 0; i < kSlots; ++i) {
    if (slot_empty(cpu, i)) break;
    const f64 x = ppc::fdivs(ppc::fmuls(pitch, float_of<self>(cpu, 0, i)), f32_at(cpu, text + kTextScaleX));
    add_sub_text<self>(cpu, text, x, 0.0, slot_address(i), false);
    rt::write32(cpu, sp + 32, rt::read32(cpu, at::mnNameNew_804D4F78));
    call_from<self, at::TUL_SisLib_803A74F0>(cpu, {text, i, rt::read32(cpu, sp + 8)});
  }
  rt::write32(cpu, rec + ne::name_text, text);
}

// ---- The glyph-variant pop-up ----

void fn_8023CFC8(Cpu& cpu) {
  constexpr u32 self = at::fn_8023CFC8;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 rec = user_data(cpu, cpu.regs.gpr[3]);
  // The record holds the cell that is drawn as chosen, the shared state the cell that is wanted.
  // Work is needed only when they differ: the old cell goes back to frame 0 and its plain colour,
  // the new one gets frame 1 and the highlight.
  const u32 old = rt::read8(cpu, rec + kSelectedCell);
  if (old == rt::read8(cpu, kConfirmChoice)) return;
  set_tree_frame<self, 0, 0>(cpu, nth_child(cpu, rt::read32(cpu, rec + kPopupJoints + 4 * kCellParent), old), 0.0);
  copied_word(cpu, sp + 20, at::mnNameNew_804D4F74);
  call_from<self, at::TUL_SisLib_803A74F0, 0>(
      cpu, {rt::read32(cpu, rec + kPopupText), rt::read8(cpu, rec + kSelectedCell), sp + 20});
  const u32 n = rt::read8(cpu, kConfirmChoice);
  set_tree_frame<self, 1, 1>(cpu, nth_child(cpu, rt::read32(cpu, rec + kPopupJoints + 4 * kCellParent), n), 1.0);
  copied_word(cpu, sp + 16, at::mnNameNew_804D4F70);
  call_from<self, at::TUL_SisLib_803A74F0, 1>(
      cpu, {rt::read32(cpu, rec + kPopupText), rt::read8(cpu, kConfirmChoice), sp + 16});
  // Stored last, because the steps above still need the old cell number.
  rt::write8(cpu, rec + kSelectedCell, rt::read8(cpu, kConfirmChoice));
}

void fn_8023D0F8_body(Cpu& cpu, u32 rec) {
  constexpr u32 self = at::fn_8023D0F8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Registered as the release function of the pop-up's record. The text goes first, because its
  // pointer lies in the block that is freed next.
  call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, rec + kPopupText)});
  call_from<self, at::TUL_Free>(cpu, {rec});
}

void fn_8023D0F8(Cpu& cpu) { fn_8023D0F8_body(cpu, cpu.regs.gpr[3]); }

// The table of pop-up cell i's glyph: keys 48 and 49 and set 0 take the
// first table for the first row; set 1 the second; any other set always the
// second.
u32 popup_glyph_table(u32 key, u32 i, u32 set) {
  // For sets 0 and 1 this agrees with glyph_table, and it has to: the glyph shown in a cell must
  // be the one that accepting the cell types.
  const bool odd = i & 1;
  bool second = false;
  if ((key & ~1u) == 0x30 || set == 0)
    second = odd;
  else if (set == 1)
    second = !odd;
  else
    second = true;
  return second ? kSecondGlyphTable : at::mnNameNew_GlyphTable;
}

u32 mnNameNew_8023D130_body(Cpu& cpu, u32 rec, u32 count, u32 set, u32 key) {
  constexpr u32 self = at::mnNameNew_8023D130;
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 sp = cpu.regs.gpr[1];
  count &= 0xFF;
  set &= 0xFF;
  key &= 0xFF;
  const u32 t = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, rt::read8(cpu, at::mn_804D6BB4)});
  // Joint 4 is the first cell's place, joint 5 one column on and joint 6 one row on. The two
  // differences give the spacing of the glyphs.
  const u32 a = rt::read32(cpu, rec + kPopupJoints + 4 * 4);
  const u32 b = rt::read32(cpu, rec + kPopupJoints + 4 * 5);
  const u32 c = rt::read32(cpu, rec + kPopupJoints + 4 * 6);
  const u32 position = sp + 52;
  call_from<self, at::lb_8000B1CC>(cpu, {a, at::unk_vec, position});
  place_text(cpu, t, position);
  rt::write32(cpu, t + kTextScaleX, kPopupScaleXBits);
  rt::write32(cpu, t + kTextScaleY, kPopupScaleYBits);
  rt::write32(cpu, t + kTextColour, rt::read32(cpu, at::mnNameNew_804D4F6C));
  const f64 ax = translate_x<self, 0>(cpu, a);
  const f64 dx = ppc::fsubs(translate_x<self, 1>(cpu, b), ax);
  const f64 ay = translate_y<self, 2>(cpu, a);
  const f64 dy = ppc::fsubs(translate_y<self, 3>(cpu, c), ay);
  const u32 colour = sp + 20;
  // Cell i stands in column i >> 1 and row i & 1, so cell 3 is column 1, row 1. The row distance
  // is negated for the text's y, and both offsets are divided by the scale.
  for (u32 i = 0; i < count; ++i) {
    const u32 s = rt::read32(cpu, popup_glyph_table(key, i, set) + kGlyphEntry * key + 4 * (i >> 1));
    const f64 ox = ppc::fmuls(float_of<self>(cpu, 0, i >> 1), dx);
    const f64 scale_x = f32_at(cpu, t + kTextScaleX);
    const f64 x = ppc::fdivs(ox, scale_x);
    const f64 y = ppc::fdivs(ppc::fmuls(float_of<self>(cpu, 1, i & 1), ppc::fneg(dy)), f32_at(cpu, t + kTextScaleY));
    // f3 and f4 are set although the call takes just x and y. CR bit 6 is on, and a callee with
    // variable arguments may then store the float argument registers, so these values are visible
    // to it.
    set_fpr(cpu.regs, 3, scale_x);
    set_fpr(cpu.regs, 4, ox);
    add_sub_text<self>(cpu, t, x, y, s, true);
    copied_word(cpu, colour, i == rt::read8(cpu, kConfirmChoice) ? at::mnNameNew_804D4F70 : at::mnNameNew_804D4F74);
    call_from<self, at::TUL_SisLib_803A74F0>(cpu, {t, i, colour});
  }
  // Kept for the pop-up's process, which recolours its sub-texts by cell number, and for the
  // release function.
  rt::write32(cpu, rec + kPopupText, t);
  return t;
}

void mnNameNew_8023D130(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = mnNameNew_8023D130_body(cpu, r.gpr[3], r.gpr[4] & 0xFFFF, r.gpr[5] & 0xFF, r.gpr[6]);
}

// Builds the pop-up over a key and returns its object, which the caller stores in the screen's
// record. The shared choice must be set beforehand, since the record, the highlighted cell and the
// glyph colours start from it.
u32 mnNameNew_GlyphVariantSetup_body(Cpu& cpu, u32 rec, u32 cells_arg, u32 key_arg) {
  constexpr u32 self = at::mnNameNew_GlyphVariantSetup;
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 sp = cpu.regs.gpr[1];
  const u32 cells = cells_arg & 0xFF;
  const u32 key = key_arg & 0xFF;
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 0x80});
  const u32 root = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, at::mnNameNew_804A0710)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 6, 0x80});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8023CFC8, 0});
  call_from<self, at::TUL_JObjAddAnimAll, 0>(
      cpu, {root, rt::read32(cpu, at::mnNameNew_804A0710 + 4), rt::read32(cpu, at::mnNameNew_804A0710 + 8),
            rt::read32(cpu, at::mnNameNew_804A0710 + 12)});
  // The background's frame is the number of columns: six cells give frame 3.0.
  set_tree_frame<self, 0, 0>(cpu, root, ppc::fdivs(float_of<self>(cpu, 0, cells), 2.0));
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kPopupSize});
  if (data == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert, kAssertAlloc>(cpu, {at::source_file, 1460, at::record_expression});
  }
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::fn_8023D0F8, data});
  // Starting from the shared choice keeps the process fn_8023CFC8 idle until the choice changes.
  rt::write8(cpu, data + kSelectedCell, rt::read8(cpu, kConfirmChoice));
  for (u32 j = 0; j < kPopupJointCount; ++j) find_joint<self>(cpu, root, data + kPopupJoints + 4 * j, j);
  const u32 offset = sp + 44;
  rt::guest_memmove(cpu, offset, at::mnNameNew_803B8528, 12);
  const u32 position = sp + 56;
  // The pop-up is put at the world position of the key's joint, taken with a fixed offset vector
  // that is first copied into the frame.
  call_from<self, at::lb_8000B1CC>(cpu, {key_joint(cpu, rec, key), offset, position});
  set_joint_vector3<self, 0, 1>(cpu, kJointTexts, root, tul_jobj::translate, position, 916, 917,
                                at::translation_expression);
  const u32 cell_parent = rt::read32(cpu, data + kPopupJoints + 4 * kCellParent);
  const f64 x4 = translate_x<self, 3>(cpu, cell_parent);
  const f64 x5 = translate_x<self, 4>(cpu, rt::read32(cpu, data + kPopupJoints + 4 * 5));
  const f64 y4 = translate_y<self, 5>(cpu, rt::read32(cpu, data + kPopupJoints + 4 * kCellParent));
  const f64 y6 = translate_y<self, 6>(cpu, rt::read32(cpu, data + kPopupJoints + 4 * 6));
  const f64 column_pitch = ppc::fsubs(x5, x4);
  const f64 row_pitch = ppc::fsubs(y6, y4);
  // The cell count is kept in the frame and read back for each test of the loop.
  rt::write32(cpu, sp + 8, cells);
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, sp + 8)); ++i) {
    const u32 cell = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {rt::read32(cpu, at::mnNameNew_804A0720)});
    call_from<self, at::TUL_JObjAddAnimAll, 1>(
        cpu, {cell, rt::read32(cpu, at::mnNameNew_804A0720 + 4), rt::read32(cpu, at::mnNameNew_804A0720 + 8),
              rt::read32(cpu, at::mnNameNew_804A0720 + 12)});
    set_tree_frame<self, 1, 1>(cpu, cell, i == rt::read8(cpu, data + kSelectedCell) ? 1.0 : 0.0);
    rt::write32(cpu, sp + 12, cell);
    const u32 parked = rt::read32(cpu, sp + 12);
    // A cell's place counts from the parent joint: column pitch times i >> 1 and row pitch times i
    // & 1. Joints and cells share the same y direction, so nothing is negated here, unlike for the
    // glyphs.
    set_joint_single<self, 1, 7>(cpu, kJointTexts, parked, tul_jobj::translate,
                                 ppc::fmuls(column_pitch, float_of<self>(cpu, 1, i >> 1)), 932);
    set_joint_single<self, 2, 8>(cpu, kJointTexts, parked, tul_jobj::translate + 4,
                                 ppc::fmuls(row_pitch, float_of<self>(cpu, 2, i & 1)), 947);
    // Cells are added in order, so the child's number is the cell number; fn_8023CFC8 finds the
    // old and the new cell by it.
    call_from<self, at::TUL_JObjAddChild>(cpu, {rt::read32(cpu, data + kPopupJoints + 4 * kCellParent), parked});
  }
  // The glyphs come last, as their spacing is read from the joints already stored in the pop-up's
  // record.
  call_from<self, at::mnNameNew_8023D130>(cpu, {data, cells_arg & 0xFFFF, rt::read8(cpu, rec + ne::char_set), key_arg});
  return gobj;
}

void mnNameNew_GlyphVariantSetup(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = mnNameNew_GlyphVariantSetup_body(cpu, r.gpr[3], r.gpr[4] & 0xFFFF, r.gpr[5]);
}

// ---- The screen's processes ----

// The frame the joint's animation reached against the range's last frame.
bool below_last(Cpu& cpu, f64 frame, u32 range) { return fcmp_less(cpu.regs, frame, f32_at(cpu, range + kRangeEnd)); }

// Moves five animations on by one step: the two looping joints, then the three of the opening. The
// result is 1 once none of them is below its range's last frame, else 0.
u32 mnNameNew_8023DA08_body(Cpu& cpu, u32 rec) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  bool running = false;
  constexpr u32 looping[] = {kLoopJoint, kTextMarker};
  for (u32 k = 0; k < 2; ++k) {
    call_at_site(cpu, at::mn_8022ED6C, k, {joint(cpu, rec, looping[k]), kLooping});
    // The comparison stands to the left of the `||` so that it is made for each joint, even when
    // an earlier one is still running. The same order is used for the opening and closing joints.
    running = below_last(cpu, cpu.regs.fpr[1].ps0, kLooping) || running;
  }
  constexpr u32 opening[] = {4, 2, 6};
  for (u32 k = 0; k < 3; ++k) {
    call_at_site(cpu, at::mn_8022EFD8, k, {joint(cpu, rec, opening[k]), kOpening});
    running = below_last(cpu, cpu.regs.fpr[1].ps0, kOpening) || running;
  }
  return running ? 0 : 1;
}

void mnNameNew_8023DA08(Cpu& cpu) { cpu.regs.gpr[3] = mnNameNew_8023DA08_body(cpu, cpu.regs.gpr[3]); }

void fn_8023DAEC_body(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_8023DAEC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 rec = user_data(cpu, gobj);
  constexpr u32 texts[] = {ne::key_text, ne::name_text, ne::cursor_key_text};
  // The texts do not belong to the closing animation and go at once. Setting each pointer to zero
  // makes the later frames of the closing skip them.
  for (u32 k = 0; k < 3; ++k) {
    if (const u32 t = rt::read32(cpu, rec + texts[k]); t != 0) {
      call_at_site(cpu, at::TUL_SisLib_803A5CC4, k, {t});
      rt::write32(cpu, rec + texts[k], 0);
    }
  }
  constexpr u32 closing[] = {4, 2, 6};
  bool running = false;
  for (u32 k = 0; k < 3; ++k) {
    call_at_site(cpu, at::mn_8022EFD8, k, {joint(cpu, rec, closing[k]), kClosing});
    running = below_last(cpu, cpu.regs.fpr[1].ps0, kClosing) || running;
  }
  // The object lives until the three closing animations have ended. The entering functions set the
  // state to 1, so if that is seen during the closing, the old screen is freed without waiting.
  if (running && rt::read8(cpu, kNameState) != 1) return;
  call_from<self, at::TUL_GObjFree>(cpu, {gobj});
}

void fn_8023DAEC(Cpu& cpu) { fn_8023DAEC_body(cpu, cpu.regs.gpr[3]); }

void fn_8023DBE8_body(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_8023DBE8;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 rec = user_data(cpu, gobj);
  // Any state but 1 begins the closing: the grid, the looping joint and the text marker are
  // hidden, this process is removed, and fn_8023DAEC takes over the same object from then on.
  if (rt::read8(cpu, kNameState) != 1) {
    hide_tree<self, 0>(cpu, joint(cpu, rec, kGridJoint));
    hide_tree<self, 1>(cpu, joint(cpu, rec, kLoopJoint));
    hide_tree<self, 2>(cpu, joint(cpu, rec, kTextMarker));
    call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
    stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8023DAEC, 0}));
    return;
  }
  call_from<self, at::mnNameNew_8023DA08>(cpu, {rec});
  // The record's cursor_key is the key drawn as selected, the shared cursor the one wanted. They
  // differ after a move by any path, such as a direction, Start or the fourth character.
  if (cursor(cpu) != rt::read8(cpu, rec + ne::cursor_key)) {
    set_tree_frame<self, 0, 0>(cpu, key_joint(cpu, rec, rt::read8(cpu, rec + ne::cursor_key)), 0.0);
    // Only keys 0 to 49 have a label in the key text. For a side key the number would point past
    // the last sub-text, so just its joint changes.
    if (const u32 old = rt::read8(cpu, rec + ne::cursor_key); old <= kGridKeys - 1) {
      copied_word(cpu, sp + 24, at::mnNameNew_804D4F6C);
      call_from<self, at::TUL_SisLib_803A74F0, 0>(cpu, {rt::read32(cpu, rec + ne::key_text), old, sp + 24});
    }
    set_tree_frame<self, 1, 1>(cpu, key_joint(cpu, rec, cursor(cpu) & 0xFF), 1.0);
    if (cursor(cpu) <= kGridKeys - 1) {
      copied_word(cpu, sp + 20, at::mnNameNew_804D4F68);
      call_from<self, at::TUL_SisLib_803A74F0, 1>(cpu, {rt::read32(cpu, rec + ne::key_text), cursor(cpu), sp + 20});
    }
    call_from<self, at::mnNameNew_8023B314>(cpu, {rec, cursor(cpu)});
    // Stored after the old key has been set back and before the mode keys are updated, because the
    // call below reads the new value from the record.
    rt::write8(cpu, rec + ne::cursor_key, u8(cursor(cpu)));
    call_from<self, at::mnNameNew_8023B0F8>(cpu, {gobj, rt::read8(cpu, rec + ne::cursor_key)});
  }
  call_from<self, at::mn_8022F298>(cpu, {joint(cpu, rec, kTextMarker)});
  const f64 current = cpu.regs.fpr[1].ps0;
  // The marker's frame tells which slot is being typed: a base frame plus the text cursor, so slot
  // 2 is shown two frames after the base. Nothing is done if the joint is there already.
  const f64 wanted =
      ppc::fadds(f32_at(cpu, at::mnNameNew_804D4C10), float_of<self>(cpu, 0, rt::read8(cpu, rec + ne::text_cursor)));
  if (fcmp_equal(cpu.regs, current, wanted)) return;
  const u32 marker = joint(cpu, user_data(cpu, gobj), kTextMarker);
  const f64 again =
      ppc::fadds(f32_at(cpu, at::mnNameNew_804D4C10), float_of<self>(cpu, 1, rt::read8(cpu, rec + ne::text_cursor)));
  set_tree_frame<self, 2, 2>(cpu, marker, again);
}

void fn_8023DBE8(Cpu& cpu) { fn_8023DBE8_body(cpu, cpu.regs.gpr[3]); }

// ---- The screen's creation ----

template <u32 K>
void set_range_start(Cpu& cpu, u32 j, u32 range) {
  set_joint_frame<at::mnNameNew_8023E0D8, K, K>(cpu, j, f32_at(cpu, range + kRangeStart));
}

// Puts the joints at the first frame of their ranges so that the opening runs from its start. The
// record's joints and cursor_key must be filled in before this.
void mnNameNew_8023E0D8_body(Cpu& cpu, u32 rec) {
  constexpr u32 self = at::mnNameNew_8023E0D8;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  set_range_start<0>(cpu, joint(cpu, rec, kLoopJoint), kLooping);
  set_range_start<1>(cpu, joint(cpu, rec, kTextMarker), kLooping);
  set_range_start<2>(cpu, joint(cpu, rec, 4), kOpening);
  const u32 key = rt::read8(cpu, rec + ne::cursor_key);
  set_tree_frame<self, 0, 0>(cpu, joint(cpu, rec, 5), key == kConfirmKey ? 1.0 : 0.0);
  set_range_start<3>(cpu, joint(cpu, rec, 2), kOpening);
  set_tree_frame<self, 1, 1>(cpu, joint(cpu, rec, 5), rt::read8(cpu, rec + ne::cursor_key) == kCancelKey ? 1.0 : 0.0);
  set_range_start<4>(cpu, joint(cpu, rec, 6), kOpening);
  // Sets each side key to frame 1 if it is under the cursor and to frame 0 if not. The frame is
  // requested through f1 and then run, so that the joint takes the pose.
  for (u32 s = kGridKeys; s <= kLastKey; ++s) {
    const u32 j = side_key_joint(cpu, rec, s);
    set_fpr(cpu.regs, 1, rt::read8(cpu, rec + ne::cursor_key) == s ? 1.0 : 0.0);
    call_from<self, at::TUL_JObjReqAnimAll, 2>(cpu, {j});
    call_from<self, at::TUL_JObjAnimAll, 2>(cpu, {j});
  }
}

void mnNameNew_8023E0D8(Cpu& cpu) { mnNameNew_8023E0D8_body(cpu, cpu.regs.gpr[3]); }

u32 InitNameEntryUIState_body(Cpu& cpu, u32 rec, u32 slot) {
  constexpr u32 self = at::InitNameEntryUIState;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The cursor is a big-endian u16, and its low byte at +1 is enough for keys up to 57. The
  // entering functions set the cursor before the screen is created.
  rt::write8(cpu, rec + ne::cursor_key, rt::read8(cpu, kCursor + 1));
  const u32 us = call_from<self, at::lbLang_IsSavedLanguageUS>(cpu);
  rt::write8(cpu, rec + ne::char_set, us != 0 ? kDirectSet : 0);
  rt::write8(cpu, rec + ne::text_cursor, 0);
  // Taken from the starting key, which is 45 or 0 and thus always in the grid, so the first move
  // off a side key has a row and column to return to.
  rt::write8(cpu, rec + ne::last_grid_key, rt::read8(cpu, rec + ne::cursor_key));
  rt::write32(cpu, rec + ne::variant_popup, 0);
  rt::write8(cpu, rec + ne::name_slot, u8(slot));
  // The text pointers must be zero before the first drawing, because the drawing functions release
  // whatever nonzero pointer they find there.
  rt::write32(cpu, rec + ne::key_text, 0);
  rt::write32(cpu, rec + ne::name_text, 0);
  rt::write32(cpu, rec + ne::cursor_key_text, 0);
  const u32 end = terminator(cpu);
  // n counts the closing empty string too, so n - 1 is the number of names. A list of three names
  // fills the history with 3, the index of the end string, which stands for no earlier draw.
  u32 t = rt::read32(cpu, at::AutoNamesList);
  u32 n = 0;
  u32 c = 0;
  do {
    c = rt::read8(cpu, rt::read32(cpu, t));
    t += 4;
    ++n;
  } while (c != end);
  for (u32 k = 0; k < ne::kRecentAutoNames; ++k) rt::write8(cpu, rec + ne::recent_auto_names + k, u8(n - 1));
  return us;
}

void InitNameEntryUIState(Cpu& cpu) {
  cpu.regs.gpr[3] = InitNameEntryUIState_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// Creates the screen for the name slot in r3: object, model, record, joints, the 50 keys and then
// the texts. The menu's sections must be loaded, and the shared cursor, the name state and the
// typed text set, before it runs.
void mnNameNew_8023E32C(Cpu& cpu) {
  constexpr u32 self = at::mnNameNew_8023E32C;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  KeptFprs kept_fprs(cpu, 29, 120);
  KeptGprs kept(cpu, 22, 64);
  const u32 slot = cpu.regs.gpr[3];
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 0x80});
  // Stored early, since the helpers that look up the current screen do so through this word.
  rt::write32(cpu, at::mnNameNew_804D6C08, gobj);
  const u32 root = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, at::mnNameNew_804A06F0)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, 0x80});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_8023DBE8, 0});
  call_from<self, at::TUL_JObjAddAnimAll, 0>(
      cpu, {root, rt::read32(cpu, at::mnNameNew_804A06F0 + 4), rt::read32(cpu, at::mnNameNew_804A06F0 + 8),
            rt::read32(cpu, at::mnNameNew_804A06F0 + 12)});
  set_tree_frame<self, 0, 0>(cpu, root, f32_at(cpu, at::first_frame));
  const u32 rec = call_from<self, at::TUL_MemAlloc>(cpu, {ne::kSize});
  if (rec == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert, kAssertAlloc>(cpu, {at::source_file, 1815, at::record_expression});
  }
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, rec});
  // The record's plain fields come first: the steps below read cursor_key and char_set and test
  // the text pointers.
  call_from<self, at::InitNameEntryUIState>(cpu, {rec, slot});
  for (u32 i = 0; i < kScreenJointCount; ++i) find_joint<self>(cpu, root, rec + ne::joints + 4 * i, i);
  call_from<self, at::mnNameNew_8023E0D8>(cpu, {rec});
  // Key k goes k / 5 column steps and k % 5 row steps from the grid joint, so key 12 goes two of
  // each. The steps are measured from the grid joint to two reference joints of the model.
  for (u32 k = 0; k < kGridKeys; ++k) {
    const u32 j = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {rt::read32(cpu, at::mnNameNew_804A0700)});
    call_from<self, at::TUL_JObjAddAnimAll, 1>(
        cpu, {j, rt::read32(cpu, at::mnNameNew_804A0700 + 4), rt::read32(cpu, at::mnNameNew_804A0700 + 8),
              rt::read32(cpu, at::mnNameNew_804A0700 + 12)});
    set_tree_frame<self, 1, 1>(cpu, j, rt::read8(cpu, rec + ne::cursor_key) == k ? 1.0 : 0.0);
    const f64 gx = translate_x<self, 1>(cpu, joint(cpu, rec, kGridJoint));
    const f64 px = ppc::fsubs(translate_x<self, 2>(cpu, joint(cpu, rec, kColumnReference)), gx);
    const f64 gy = translate_y<self, 3>(cpu, joint(cpu, rec, kGridJoint));
    const f64 py = ppc::fsubs(translate_y<self, 4>(cpu, joint(cpu, rec, kRowReference)), gy);
    set_fpr(cpu.regs, 1, ppc::fmuls(px, float_of<self>(cpu, 0, k / kRows)));
    call_from<self, at::mnName_80239F5C>(cpu, {j});
    set_fpr(cpu.regs, 1, ppc::fmuls(py, float_of<self>(cpu, 1, k % kRows)));
    call_from<self, at::mnName_80239EBC>(cpu, {j});
    // Added in key order, which is what lets the other functions find key k as child k of the grid
    // joint.
    call_from<self, at::TUL_JObjAddChild>(cpu, {joint(cpu, rec, kGridJoint), j});
  }
  // Has to follow the loop, because the labels are placed by the joints of keys 45, 40 and 46.
  const u32 t = call_from<self, at::mnNameNew_KeySetup>(cpu, {rec, rt::read8(cpu, rec + ne::char_set)});
  rt::write32(cpu, rec + ne::key_text, t);
  call_from<self, at::mnNameNew_8023B314>(cpu, {rec, rt::read8(cpu, rec + ne::cursor_key)});
  call_from<self, at::mnNameNew_8023B0F8>(cpu, {gobj, rt::read8(cpu, rec + ne::cursor_key)});
}

// ---- Entering ----

// The typed text emptied: only each slot's first byte.
void clear_text(Cpu& cpu) {
  // The first byte is enough, as slot_empty and the copying loops stop at it; the bytes behind it
  // are written anew with the next character.
  for (u32 k = 0; k < kSlots; ++k) rt::write8(cpu, slot_address(k), u8(terminator(cpu)));
}

// With US as the saved language the cursor starts at the top left, key 45, and otherwise at the
// top right, key 0.
u32 first_key(bool us) { return us ? kTopLeftKey : 0; }

void mnNameNew_EnterFromMnName_body(Cpu& cpu, u32 slot) {
  constexpr u32 self = at::mnNameNew_EnterFromMnName;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The state, the cursor and the typed text are set before the screen is created, which reads the
  // cursor. Input is accepted from all ports. No sections are loaded and no input process is set
  // up on this path.
  rt::write8(cpu, kNameState, 1);
  set_cursor(cpu, first_key(call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0));
  rt::write8(cpu, at::mnNameNew_PortInUse, menu_input::kAllPorts);
  clear_text(cpu);
  call_from<self, at::mnNameNew_8023E32C>(cpu, {slot});
}

void mnNameNew_EnterFromMnName(Cpu& cpu) { mnNameNew_EnterFromMnName_body(cpu, cpu.regs.gpr[3]); }

// The 27 model and scene sections of the menu's data file: destinations with
// their section names, in r4..r10 and then the parameter words of the frame.
void load_menu_sections(Cpu& cpu, u32 file) {
  constexpr u32 kPairs = 27;
  constexpr u32 destinations[kPairs] = {at::MenMainBack_Top,
                                        at::MenMainBack_Top + 4,
                                        at::MenMainBack_Top + 8,
                                        at::MenMainBack_Top + 12,
                                        at::MenMain_cam,
                                        at::MenMain_lights,
                                        at::MenMain_fog,
                                        at::MenMainPanel_Top,
                                        at::MenMainPanel_Top + 4,
                                        at::MenMainPanel_Top + 8,
                                        at::MenMainPanel_Top + 12,
                                        at::mnNameNew_804A06F0,
                                        at::mnNameNew_804A06F0 + 4,
                                        at::mnNameNew_804A06F0 + 8,
                                        at::mnNameNew_804A06F0 + 12,
                                        at::mnNameNew_804A0700,
                                        at::mnNameNew_804A0700 + 4,
                                        at::mnNameNew_804A0700 + 8,
                                        at::mnNameNew_804A0700 + 12,
                                        at::mnNameNew_804A0710,
                                        at::mnNameNew_804A0710 + 4,
                                        at::mnNameNew_804A0710 + 8,
                                        at::mnNameNew_804A0710 + 12,
                                        at::mnNameNew_804A0720,
                                        at::mnNameNew_804A0720 + 4,
                                        at::mnNameNew_804A0720 + 8,
                                        at::mnNameNew_804A0720 + 12};
  constexpr u32 names[kPairs] = {0x803EE38C, 0x803EE3A4, 0x803EE3C0, 0x803EE3E0, 0x803EE400, 0x803EE41C, 0x803EE434,
                                 0x803EE444, 0x803EE45C, 0x803EE478, 0x803EE498, 0x803EE4BC, 0x803EE4D8, 0x803EE4F8,
                                 0x803EE51C, 0x803EE540, 0x803EE55C, 0x803EE57C, 0x803EE5A0, 0x803EE5C4, 0x803EE5E0,
                                 0x803EE600, 0x803EE624, 0x803EE648, 0x803EE664, 0x803EE684, 0x803EE6A8};
  // 27 pairs and the closing zero make 55 words. Seven fit in r4 to r10, as r3 holds the file; the
  // other 48 take 192 bytes of the caller's frame, which must have room for them below its saved
  // registers.
  u32 words[2 * kPairs + 1];
  for (u32 p = 0; p < kPairs; ++p) {
    words[2 * p] = destinations[p];
    words[2 * p + 1] = names[p];
  }
  words[2 * kPairs] = 0;
  cpu.regs.gpr[3] = file;
  place_word_list(cpu, words);
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::mnNameNew_EnterFromMnCharSel, at::lbArchive_LoadSections, 0>(cpu);
}

void mnNameNew_EnterFromMnCharSel(Cpu& cpu) {
  constexpr u32 self = at::mnNameNew_EnterFromMnCharSel;
  rt::Frame frame = rt::frame_enter(cpu, 296);
  KeptGprs kept(cpu, 15, 228);
  const u32 file = cpu.regs.gpr[3];
  const u32 port = cpu.regs.gpr[4] & 0xFF;
  // Input is locked for 20 frames and the stored buttons are cleared, so no earlier press is left
  // in the shared state when the screen opens.
  rt::write16(cpu, kInputLock, kEntryLockFrames);
  rt::write16(cpu, kInputLock + 2, 0);
  rt::write32(cpu, kInputLock + 4, 0);
  rt::write32(cpu, kButtons + 4, 0);
  rt::write32(cpu, kButtons, 0);
  // The current page is copied to the previous one before it is overwritten.
  rt::write8(cpu, kPrevMenu, rt::read8(cpu, kCurMenu));
  rt::write8(cpu, kCurMenu, kNameMenu);
  set_cursor(cpu, first_key(call_from<self, at::lbLang_IsSavedLanguageUS, 0>(cpu) != 0));
  rt::write8(cpu, kNameState, 1);
  cpu.regs.gpr[3] = mms::kRecord;
  call_from<self, at::TUL_SisLib_803A5E70>(cpu);
  rt::write8(cpu, at::mnNameNew_PortInUse, u8(port));
  // The models must be in place before the scene and the screen are built, since those steps read
  // the joint and animation words this fills.
  load_menu_sections(cpu, file);
  const bool us = call_from<self, at::lbLang_IsSavedLanguageUS, 1>(cpu) != 0;
  clear_float_args_flag(cpu);
  // The same two lists are loaded under other section names depending on the saved language: the
  // ready-made names and the names that are refused.
  call_from<self, at::lbArchive_LoadSections, 1>(cpu, {file, at::AutoNamesList, us ? 0x803EE6D0u : 0x803EE6F8u,
                                                       at::NotAllowedNamesList, us ? 0x803EE6E4u : 0x803EE708u, 0});
  call_from<self, at::mn_8022C304>(cpu);
  call_from<self, at::mn_8022BCF8>(cpu);
  const u32 camera = call_from<self, at::mn_8022BE34>(cpu);
  call_from<self, at::mn_8022BEDC>(cpu, {camera});
  call_from<self, at::mn_80229B2C>(cpu);
  call_from<self, at::mn_80229DC0>(cpu);
  // The new name's slot is the present number of names, so with 7 names stored it gets index 7.
  const u32 n = call_from<self, at::GetNameCount>(cpu) & 0xFF;
  // The input process sits on an object of its own, apart from the screen object, and reaches the
  // screen through mnNameNew_804D6C08.
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 0x80});
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::mnNameNew_MainInput, 0}));
  clear_text(cpu);
  call_from<self, at::mnNameNew_8023E32C>(cpu, {n});
  call_from<self, at::lbAudioAx_80023F28>(cpu, {call_from<self, at::gmMainLib_8015ECB0>(cpu)});
}

void mnNameNew_8023EA08(Cpu& cpu) {
  constexpr u32 self = at::mnNameNew_8023EA08;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The same entry with input taken from all ports instead of a single one.
  call_from<self, at::mnNameNew_EnterFromMnCharSel>(cpu, {cpu.regs.gpr[3], menu_input::kAllPorts});
}

namespace rk = rt::return_kind;
// Ties each guest address to its function here and states whether a result is left in r3. Entries
// must stay in ascending address order, which the assertion below checks when compiling.
constexpr Port kPorts[] = {
    {at::mnNameNew_8023B0F8, mnNameNew_8023B0F8, rk::none},
    {at::mnNameNew_8023B224, mnNameNew_8023B224, rk::none},
    {at::mnNameNew_8023B314, mnNameNew_8023B314, rk::none},
    {at::mnNameNew_KeySetup, mnNameNew_KeySetup, rk::r3},
    {at::mnNameNew_8023BAA8, mnNameNew_8023BAA8, rk::r3},
    {at::PickAutoName, PickAutoName, rk::r3},
    {at::NameContainsOnlySpaces, NameContainsOnlySpaces, rk::r3},
    {at::WriteCharactersForNameAtIndex, WriteCharactersForNameAtIndex, rk::r3},
    {at::AddCharacterToName, AddCharacterToName, rk::r3},
    {at::mnNameNew_GlyphVariantInput, mnNameNew_GlyphVariantInput, rk::none},
    {at::mnNameNew_MainInput, mnNameNew_MainInput, rk::none},
    {at::mnNameNew_8023CE4C, mnNameNew_8023CE4C, rk::none},
    {at::fn_8023CFC8, fn_8023CFC8, rk::none},
    {at::fn_8023D0F8, fn_8023D0F8, rk::none},
    {at::mnNameNew_8023D130, mnNameNew_8023D130, rk::r3},
    {at::mnNameNew_GlyphVariantSetup, mnNameNew_GlyphVariantSetup, rk::r3},
    {at::mnNameNew_8023DA08, mnNameNew_8023DA08, rk::r3},
    {at::fn_8023DAEC, fn_8023DAEC, rk::none},
    {at::fn_8023DBE8, fn_8023DBE8, rk::none},
    {at::mnNameNew_8023E0D8, mnNameNew_8023E0D8, rk::none},
    {at::InitNameEntryUIState, InitNameEntryUIState, rk::r3},
    {at::mnNameNew_8023E32C, mnNameNew_8023E32C, rk::none},
    {at::mnNameNew_EnterFromMnName, mnNameNew_EnterFromMnName, rk::none},
    {at::mnNameNew_EnterFromMnCharSel, mnNameNew_EnterFromMnCharSel, rk::none},
    {at::mnNameNew_8023EA08, mnNameNew_8023EA08, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnnamenew
