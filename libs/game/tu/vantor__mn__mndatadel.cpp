// The data deletion screen: six erase options over the saved game data in a
// list with a description, a yes/no window (asked twice for erasing
// everything), the erases themselves, and the screen's opening, idle and
// closing animations.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_page_steps.h"
#include "game/shared/proc_hand_over.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/variadic_word_list.h"

namespace korv::game::tu::u_vantor_mn_mndatadel {
namespace {

namespace at {
constexpr u32 lbLang_GetSavedLanguage = 0x8000ADF4;
constexpr u32 lbLang_SetSavedLanguage = 0x8000AE18;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80027AB0 = 0x80027AB0;
constexpr u32 gmMainLib_8015DB80 = 0x8015DB80;
constexpr u32 gmMainLib_8015EEC8 = 0x8015EEC8;
constexpr u32 gmMainLib_8015F150 = 0x8015F150;
constexpr u32 gmMainLib_8015F260 = 0x8015F260;
constexpr u32 gmMainLib_8015F464 = 0x8015F464;
constexpr u32 gmMainLib_8015F490 = 0x8015F490;
constexpr u32 gmMainLib_8015F4BC = 0x8015F4BC;
constexpr u32 gmMainLib_8015F4E8 = 0x8015F4E8;
constexpr u32 gmMainLib_8015F588 = 0x8015F588;
constexpr u32 gmMainLib_8015FBA4 = 0x8015FBA4;
constexpr u32 gm_801603B0 = 0x801603B0;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_801641E4 = 0x801641E4;
constexpr u32 gm_IsStageUnlocked = 0x80164250;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_801647D0 = 0x801647D0;
constexpr u32 gm_8016505C = 0x8016505C;
constexpr u32 gm_801729EC = 0x801729EC;
constexpr u32 gm_80174238 = 0x80174238;
constexpr u32 gm_801A3EF4 = 0x801A3EF4;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EC18 = 0x8022EC18;
constexpr u32 mn_8022EE84 = 0x8022EE84;
constexpr u32 mn_8022EFD8 = 0x8022EFD8;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mn_80231634 = 0x80231634;
constexpr u32 mnDataDel_8024E940 = 0x8024E940;
constexpr u32 mnDataDel_8024EA6C = 0x8024EA6C;
constexpr u32 mnDataDel_8024EBC8 = 0x8024EBC8;
constexpr u32 fn_8024ECCC = 0x8024ECCC;
constexpr u32 mnDataDel_8024EEC0 = 0x8024EEC0;
constexpr u32 fn_8024F1D4 = 0x8024F1D4;
constexpr u32 fn_8024F318 = 0x8024F318;
constexpr u32 fn_8024F840 = 0x8024F840;
constexpr u32 fn_8024FBA4 = 0x8024FBA4;
constexpr u32 fn_8024FC48 = 0x8024FC48;
constexpr u32 fn_8024FD40 = 0x8024FD40;
constexpr u32 mnDataDel_8024FE4C = 0x8024FE4C;
constexpr u32 mnDataDel_80250170 = 0x80250170;
constexpr u32 Toy_80311960 = 0x80311960;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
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
// The ranges from here on sit 12 bytes apart. The opening one is at 0x803EF870, the closing one at
// 0x803EF87C, then the highlighted, plain and window ranges. Code here reads the kRangeStart and
// kRangeEnd fields of a range as floats.
constexpr u32 mnDataDel_803EF870 = 0x803EF870;  // opening range; the closing one 12 bytes on
constexpr u32 mnDataDel_803EF888 = 0x803EF888;
constexpr u32 mnDataDel_803EF894 = 0x803EF894;
constexpr u32 mnDataDel_803EF8A0 = 0x803EF8A0;
// Six words, one for each option, holding the index of the screen joint that carries the option's
// panel. The index is used in the record's joint array, so it has to stay below kScreenJoints.
constexpr u32 mnDataDel_803EF8AC = 0x803EF8AC;
// Six 16-bit message numbers, one for each option's description. They are indexed by the cursor
// with a stride of 2, so option 5 reads at 0x803EF8D2, just before the floats at 0x803EF8D4.
constexpr u32 mnDataDel_803EF8C8 = 0x803EF8C8;
constexpr u32 lbl_803EF8D4 = 0x803EF8D4;
constexpr u32 no_record_report = 0x803EF8E0;
constexpr u32 record_file = 0x803EF8F8;
constexpr u32 record_expression = 0x803EF904;
constexpr u32 mnDataDel_804A0918 = 0x804A0918;
constexpr u32 joint_file = 0x804D5048;
constexpr u32 joint_expression = 0x804D5050;
constexpr u32 mn_804D6BB8 = 0x804D6BB8;
// Word holding the screen's GObj. The window and input procs run on other GObjs and reach the menu
// record through this word.
constexpr u32 mnDataDel_804D6C68 = 0x804D6C68;
// Word holding the text object of the confirmation question, or 0 when there is none. It lives
// outside the menu record, so the entry function has to clear it before the first question.
constexpr u32 mnDataDel_804D6C6C = 0x804D6C6C;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 deleted_frame = 0x804DC1A8;
}  // namespace at

using namespace main_menu_state;

// DataDelMenuData, 48 bytes.
constexpr u32 kCursorOption = 0x00;
// 0 means no question is open, 1 the first question, 2 the second one for erasing everything. The
// input procs close the window just by writing 0 here; the window's own proc sees that and frees
// itself.
constexpr u32 kConfirmStep = 0x01;
// 0 is no and nonzero is yes. It is set to 0 whenever a question is opened, so a confirm pressed
// at once answers no.
constexpr u32 kConfirmChoice = 0x02;
// Six flag bytes, one for each option, at offsets 3 to 8. A nonzero flag keeps the list from
// opening the window for that option again.
constexpr u32 kDeleted = 0x03;
// Text object of the option description, 0 until the first one is made. show_description frees a
// nonzero value before it makes the next text.
constexpr u32 kDescText = 0x0C;
// Eight joint pointers from 0x10 to 0x2F, which fill the record exactly to its 48 bytes. Adding a
// joint or a field after them needs a larger kMenuDataSize.
constexpr u32 kJoints = 0x10;
constexpr u32 kMenuDataSize = 48;
// TUL_GObj
constexpr u32 kGObjObject = 0x28;
constexpr u32 kGObjUserData = 0x2C;

// The twelve archive section words from 0x804A0918: screen model 0-3,
// option panel 4-7, confirmation window 8-11.
constexpr u32 section(u32 n) { return at::mnDataDel_804A0918 + 4 * n; }
constexpr u32 kSectionCount = 12;
// The symbol names of the twelve sections, in section order.
constexpr u32 kSectionNames[kSectionCount] = {0x803EF910, 0x803EF928, 0x803EF944, 0x803EF964,
                                              0x803EF988, 0x803EF9A4, 0x803EF9C4, 0x803EF9E8,
                                              0x803EFA0C, 0x803EFA24, 0x803EFA40, 0x803EFA60};
constexpr u32 kClosingRange = at::mnDataDel_803EF870 + 12;

// The value kPage holds while this screen is open. The opening and idle procs compare against it
// on each run and start the closing animation once it differs.
constexpr u32 kMenuId = 24;
constexpr u32 kOptions = 6;
constexpr u32 kLastOption = 5;
// The same number as the last option. Its confirm path asks a second question where the other
// options erase at once.
constexpr u32 kEraseAll = 5;
constexpr u32 kScreenJoints = 8;
constexpr u32 kEntryLock = 5;
constexpr u32 kWindowLock = 10;
constexpr u32 kAllTracks = 0xFF;
constexpr u32 kTypeMask = 4;
constexpr u32 kFirstQuestion = 0x13E;
constexpr u32 kSecondQuestion = 0x13F;
constexpr u32 kOpenWindowSound = 0xBC;
constexpr u32 kSecondQuestionSound = 0xBD;
constexpr u32 kErasedSound = 0xBE;
constexpr u32 kAllErasedSound = 0xBF;
constexpr u32 kEffectVolume = 0x7F;
constexpr u32 kEffectPan = 0x40;
constexpr u32 kLeaveMenu = 4;
constexpr u32 kRecordAssertLine = 1026;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_expression, 0};

// Text boxes (x, y, z, width, height): the option description and the question.
constexpr f32 kDescriptionBox[5] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f};
constexpr f32 kDescriptionScale = 0.0521f;
constexpr f32 kQuestionWidth = 250.0f;
constexpr f32 kQuestionHeight = 5.0f;
constexpr f32 kQuestionScale = 0.05f;
constexpr u8 kQuestionAlign = 1;

// Goes from the global word to the screen GObj and on to its user data. It works after
// build_screen has attached the record and as long as that GObj is alive.
u32 menu_data(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::mnDataDel_804D6C68) + kGObjUserData); }

// The screen joint that option k's panel hangs from, the record read afresh.
u32 option_anchor(Cpu& cpu, u32 option) {
  const u32 index = rt::read32(cpu, at::mnDataDel_803EF8AC + 4 * option);
  return rt::read32(cpu, menu_data(cpu) + kJoints + 4 * index);
}
// The same through the screen GObj's own user data.
u32 option_anchor_of(Cpu& cpu, u32 gobj, u32 option) {
  // Used by the screen's own procs, which get their GObj in r3 and so do not depend on the global
  // word.
  const u32 index = rt::read32(cpu, at::mnDataDel_803EF8AC + 4 * option);
  return rt::read32(cpu, rt::read32(cpu, gobj + kGObjUserData) + kJoints + 4 * index);
}

// Joint `index` of `root` through the output word `slot`.
template <u32 K>
u32 find_joint(Cpu& cpu, u32 root, u32 slot, u32 index) {
  // The callee writes the joint to guest memory at `slot`, and the result is read back from there.
  // `slot` must therefore lie in the caller's guest stack frame. K tells apart calls to the same
  // function within one caller.
  call_from<kBody, at::lb_80011E24, K>(cpu, {root, slot, index, 0xFFFFFFFF});
  return rt::read32(cpu, slot);
}

template <u32 K>
void play_interface_sound(Cpu& cpu, u32 sound) {
  call_from<kBody, at::lbAudioAx_80024030, K>(cpu, {sound});
}
template <u32 K>
void play_effect(Cpu& cpu, u32 id) {
  call_from<kBody, at::lbAudioAx_800237A8, K>(cpu, {id, kEffectVolume, kEffectPan});
}

// Publishes the input of this frame as a pair of words, the first zero and the second holding the
// button bits.
void store_menu_input(Cpu& cpu, u32 bits) {
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, bits);
}
void set_input_lock(Cpu& cpu, u16 frames) { rt::write16(cpu, kInputLock, frames); }

void set_text_scale(Cpu& cpu, u32 text, f32 scale) {
  store_f32(cpu, text + tul_text::scale_x, scale);
  store_f32(cpu, text + tul_text::scale_y, scale);
}

// The question of the confirmation window, replacing the one there was.
template <u32 FreeK>
void show_question(Cpu& cpu, u32 message) {
  // The old text is freed before the new one is created, since the word that holds it is about to
  // be overwritten. A zero word means there is nothing to free.
  if (const u32 old = rt::read32(cpu, at::mnDataDel_804D6C6C); old != 0)
    call_from<kBody, at::TUL_SisLib_803A5CC4, FreeK>(cpu, {old});
  // The text call takes its box in the float registers f1 to f5. Position x, y and z come from the
  // table in guest memory, width and height from the constants.
  for (u32 i = 0; i < 3; ++i) set_fpr(cpu.regs, 1 + i, f32_at(cpu, at::lbl_803EF8D4 + 4 * i));
  set_fpr(cpu.regs, 4, kQuestionWidth);
  set_fpr(cpu.regs, 5, kQuestionHeight);
  const u32 text = call_from<kBody, at::TUL_SisLib_803A5ACC>(cpu, {0, 1});
  // Stored right away, so that the window proc can free the text when the question is closed.
  rt::write32(cpu, at::mnDataDel_804D6C6C, text);
  set_text_scale(cpu, text, kQuestionScale);
  rt::write8(cpu, text + tul_text::base_align, kQuestionAlign);
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {text, message});
}

// The description of the highlighted option into `desc_text`, replacing
// the one there was.
void show_description(Cpu& cpu, u32 data) {
  if (const u32 old = rt::read32(cpu, data + kDescText); old != 0)
    call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {old});
  // The cursor selects the message, so callers have to store the new cursor before they call this.
  // Option 2, for example, reads the halfword at 0x803EF8CC.
  const u32 message = rt::read16(cpu, at::mnDataDel_803EF8C8 + 2 * rt::read8(cpu, data + kCursorOption));
  for (u32 i = 0; i < 5; ++i) set_fpr(cpu.regs, 1 + i, kDescriptionBox[i]);
  const u32 text = call_from<kBody, at::TUL_SisLib_803A5ACC>(cpu, {0, 0});
  rt::write32(cpu, data + kDescText, text);
  set_text_scale(cpu, text, kDescriptionScale);
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {text, message});
}

// Option k's panel in its deleted look and the option marked deleted:
// frame `deleted_look` applied with the 0x80 tracks stopped, then the frame
// the panel had applied again with the 0x480 tracks stopped. N numbers the
// copy of the steps in the caller's code; the panel joint goes through
// `slot` and is read back before every call. InF31: the caller keeps that
// frame in f31 (its look in f30).
template <u32 N, bool InF31 = false>
void show_deleted_panel(Cpu& cpu, u32 data, u32 option, u32 slot, f64 deleted_look) {
  // Starts at the option's anchor joint and gets the panel hanging from it. Joint 1 of that panel
  // is the one whose frames are changed below.
  const u32 root = call_from<kBody, at::mn_80231634, N>(cpu, {option_anchor(cpu, option)});
  call_from<kBody, at::lb_80011E24, N>(cpu, {root, slot, 1, 0xFFFFFFFF});
  // The current frame has to be read before the deleted look is requested, because that request
  // moves the joint to another frame. It is put back in the second half, so the highlight
  // animation goes on from where it was.
  const f64 frame = call_for_float<kBody, at::mn_8022F298, N>(cpu, {rt::read32(cpu, slot)});
  // f1 still holds the result of the call just made, so the copy has to come before any further
  // call.
  if constexpr (InF31) cpu.regs.fpr[31] = cpu.regs.fpr[1];
  // Each copy of these steps makes two requests, numbered 2N and 2N + 1. Copy 3, for example, uses
  // 6 and 7, which keeps the numbers of different copies apart.
  request_tree_frame<kBody, 2 * N>(cpu, rt::read32(cpu, slot), deleted_look);
  call_from<kBody, at::mn_8022F3D8, 2 * N>(cpu, {rt::read32(cpu, slot), kAllTracks, 0x80});
  animate_tree<kBody, 2 * N>(cpu, rt::read32(cpu, slot));
  request_tree_frame<kBody, 2 * N + 1>(cpu, rt::read32(cpu, slot), frame);
  call_from<kBody, at::mn_8022F3D8, 2 * N + 1>(cpu, {rt::read32(cpu, slot), kAllTracks, 0x480});
  animate_tree<kBody, 2 * N + 1>(cpu, rt::read32(cpu, slot));
  // From here on the option list ignores confirm on this option. build_screen clears the flags
  // again when the screen is next built.
  rt::write8(cpu, data + kDeleted + option, 1);
}

// Closes each erase. It has to run after the data has been cleared, so that the save request
// covers the change.
template <u32 N>
void recheck_and_save(Cpu& cpu) {
  call_from<kBody, at::gm_801729EC, N>(cpu);
  call_from<kBody, at::lbCardGame_SaveChanges, N>(cpu);
}

// The stage unlocks: stage bits and their records cleared, and stage 0
// unlocked again when no stage 0..28 is both allowed and unlocked.
void mnDataDel_8024E940(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot = cpu.regs.gpr[1] + 0x18;
  const u32 data = menu_data(cpu);
  // Option 1 is fixed here, because this function is called just for that option. The panel
  // changes before the data is cleared.
  show_deleted_panel<0>(cpu, data, 1, slot, 1.0);
  // The clearing has to come before the search below. Otherwise stages unlocked earlier would
  // still count and the fallback for stage 0 would be skipped.
  call_from<kBody, at::gm_801647D0>(cpu);
  call_from<kBody, at::gmMainLib_8015F490>(cpu);
  constexpr u32 kStages = 29;
  bool any = false;
  // Stops at the first usable stage. The two tests take different numbers: the first takes the
  // 16-bit id looked up from i, the second takes i itself. If stage 4 is the first to pass both,
  // stages 5 to 28 are not asked about.
  for (u32 i = 0; i < kStages && !any; ++i) {
    const u32 id = call_from<kBody, at::gm_801641CC>(cpu, {i}) & 0xFFFF;
    any = call_from<kBody, at::gm_80164430>(cpu, {id}) != 0 &&
          (call_from<kBody, at::gm_IsStageUnlocked>(cpu, {i}) & 0xFF) != 0;
  }
  // Reached when all 29 stages failed, so that at least stage 0 is unlocked again before the save
  // is requested.
  if (!any) call_from<kBody, at::gm_801641E4>(cpu, {0, 1});
  recheck_and_save<rt::kSoleSite>(cpu);
}

// Everything: all six panels deleted, the saved data back to its defaults
// but for the language, and the default sound and video settings applied.
void mnDataDel_8024EA6C(Cpu& cpu) {
  // The body overwrites f30 and f31, which belong to the caller. They are saved here and put back
  // by the matching leave call, so a new early return would have to make that call too.
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 72, 30, 64, 29, 44);
  const u32 slot = cpu.regs.gpr[1] + 24;
  const u32 data = menu_data(cpu);
  set_fpr(cpu.regs, 30, sda2_f32(cpu, at::deleted_frame));
  // All six panels get the deleted look and their flags, option 5 included. After this, confirm in
  // the list opens no window until the screen is built again.
  for (u32 i = 0; i < kOptions; ++i) show_deleted_panel<0, true>(cpu, data, i, slot, cpu.regs.fpr[30].ps0);
  // Must be read before the reset, which can change the saved language. Comparing it with the
  // value read afterwards tells whether the language has to be put back.
  const u32 old = call_from<kBody, at::lbLang_GetSavedLanguage, 0>(cpu);
  call_from<kBody, at::gmMainLib_8015FBA4>(cpu);
  call_from<kBody, at::gm_801A3EF4>(cpu);
  const u32 now = call_from<kBody, at::lbLang_GetSavedLanguage, 1>(cpu);
  // Both branches use the same sound id. With an unchanged language it is played as a normal
  // effect; with a changed one the language is restored first and the id is handed to the other
  // audio call.
  if (old == now) {
    play_effect<rt::kSoleSite>(cpu, kAllErasedSound);
  } else {
    // The reset chose the default language; the player's stays, with its sounds.
    call_from<kBody, at::lbLang_SetSavedLanguage>(cpu, {old});
    call_from<kBody, at::lbAudioAx_80027AB0>(cpu, {kAllErasedSound});
  }
  call_from<kBody, at::gm_801603B0>(cpu);
  // The value is read back after the reset, so what gets applied is the setting now in the saved
  // data. Its low byte alone is passed on.
  const u32 video = call_from<kBody, at::gmMainLib_8015F4E8>(cpu);
  call_from<kBody, at::gmMainLib_8015F588>(cpu, {video & 0xFF});
  // Comes after the language has been restored, so the save request covers the player's language
  // and not the default one.
  recheck_and_save<rt::kSoleSite>(cpu);
  leave_float_saved_frame(cpu, frame);
}

// An option panel highlighted or plain, at the first or the last frame of
// its range.
void show_option_panel(Cpu& cpu, u32 panel, bool highlighted, bool at_last) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 marker = cpu.regs.gpr[1] + 16;
  const u32 label = cpu.regs.gpr[1] + 20;
  // Joint 4 has two states, frame 1.0 when highlighted and 0.0 when plain. Joint 1 is placed in
  // the animated range for the same state.
  find_joint<0>(cpu, panel, marker, 4);
  request_tree_frame<kBody, 0>(cpu, rt::read32(cpu, marker), highlighted ? 1.0 : 0.0);
  call_from<kBody, at::mn_8022F3D8, 0>(cpu, {rt::read32(cpu, marker), kAllTracks, 0x400});
  animate_tree<kBody, 0>(cpu, rt::read32(cpu, marker));
  find_joint<1>(cpu, panel, label, 1);
  const u32 range = highlighted ? at::mnDataDel_803EF888 : at::mnDataDel_803EF894;
  // A panel whose highlight has just changed is put on the first frame, and the idle proc then
  // steps it through the range. A newly built panel is put on the last frame and so appears
  // already settled.
  const f64 look = f32_at(cpu, range + (at_last ? kRangeEnd : kRangeStart));
  request_tree_frame<kBody, 1>(cpu, rt::read32(cpu, label), look);
  call_from<kBody, at::mn_8022F3D8, 1>(cpu, {rt::read32(cpu, label), kAllTracks, 0x400});
  animate_tree<kBody, 1>(cpu, rt::read32(cpu, label));
}

// Entry with the arguments in guest registers: panel in r3, highlighted in r5, last frame in r6.
// Callers also put the option number in r4, which is not read here. Flags count by their low byte,
// so 0x100 means false.
void mnDataDel_8024EBC8(Cpu& cpu) {
  show_option_panel(cpu, cpu.regs.gpr[3], (cpu.regs.gpr[5] & 0xFF) != 0, (cpu.regs.gpr[6] & 0xFF) != 0);
}

// The yes and no answers at frames 1 and 0 by the highlighted one, from the
// K-th pair of requests of the caller (the two answer joints through their
// slots, read back before each call).
template <u32 FindK, u32 ReqK, u32 AnimK>
void show_answers(Cpu& cpu, u32 window, u32 yes_slot, u32 no_slot, bool yes) {
  // Joint 6 is the yes answer and joint 7 the no answer. This stays so in the US order too, where
  // the joints move but keep their numbers.
  find_joint<FindK>(cpu, window, yes_slot, 6);
  find_joint<FindK + 1>(cpu, window, no_slot, 7);
  // The two branches take separate request numbers, so one call uses up ReqK to ReqK + 3. The next
  // free number for a caller is ReqK + 4.
  if (yes) {
    request_tree_frame<kBody, ReqK>(cpu, rt::read32(cpu, yes_slot), 1.0);
    request_tree_frame<kBody, ReqK + 1>(cpu, rt::read32(cpu, no_slot), 0.0);
  } else {
    request_tree_frame<kBody, ReqK + 2>(cpu, rt::read32(cpu, yes_slot), 0.0);
    request_tree_frame<kBody, ReqK + 3>(cpu, rt::read32(cpu, no_slot), 1.0);
  }
  animate_tree<kBody, AnimK>(cpu, rt::read32(cpu, yes_slot));
  animate_tree<kBody, AnimK + 1>(cpu, rt::read32(cpu, no_slot));
}

// The confirmation window: its opening animation, then the question once
// it has ended, the answer highlight every frame, and the window gone with
// its question as soon as no question is asked.
void fn_8024ECCC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 window = cpu.regs.gpr[3];
  const u32 data = menu_data(cpu);
  const u32 root = rt::read32(cpu, window + kGObjObject);
  find_joint<0>(cpu, root, sp + 60, 2);
  // Checked before anything is animated. The text is freed first, then its word is cleared, then
  // the GObj. The function must return here, because the window it runs on is gone.
  if (rt::read8(cpu, data + kConfirmStep) == 0) {
    call_from<kBody, at::TUL_SisLib_803A5CC4, 0>(cpu, {rt::read32(cpu, at::mnDataDel_804D6C6C)});
    rt::write32(cpu, at::mnDataDel_804D6C6C, 0);
    call_from<kBody, at::TUL_GObjFree>(cpu, {window});
    return;
  }
  const f64 now = call_for_float<kBody, at::mn_8022F298>(cpu, {root});
  const f64 first = f32_at(cpu, at::mnDataDel_803EF8A0 + kRangeStart);
  const f64 last = f32_at(cpu, at::mnDataDel_803EF8A0 + kRangeEnd);
  // True while the opening plays, with the last frame excluded. Once that frame has been reached,
  // later runs skip this block, so the question is made once and the answers are refreshed from
  // then on.
  if (fcmp_greater_or_equal(cpu.regs, now, first) && fcmp_less(cpu.regs, now, last)) {
    const f64 reached = call_for_float<kBody, at::mn_8022EFD8, 0>(cpu, {rt::read32(cpu, sp + 60), at::mnDataDel_803EF8A0});
    // Joint 8 is stepped through the same range as joint 2, but the frame returned for joint 2
    // decides when the opening has ended.
    find_joint<1>(cpu, root, sp + 56, 8);
    call_from<kBody, at::mn_8022EFD8, 1>(cpu, {rt::read32(cpu, sp + 56), at::mnDataDel_803EF8A0});
    if (!fcmp_greater_or_equal(cpu.regs, reached, last)) return;
    const u32 step = rt::read8(cpu, data + kConfirmStep);
    // The step is read now and not when the window was made. If step 2 was set while the window
    // was still opening, the second question is the one shown.
    show_question<1>(cpu, step == 1 ? kFirstQuestion : kSecondQuestion);
    return;
  }
  show_answers<2, 0, 0>(cpu, root, sp + 20, sp + 24, rt::read8(cpu, data + kConfirmChoice) != 0);
}

// The window's translation x of a joint, asserted not null (K-th assert).
template <u32 AssertK>
f64 translation_x(Cpu& cpu, u32 joint) {
  return get_joint_single<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, 993);
}
template <u32 K, u32 AssertK>
void set_translation_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_single<kBody, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, x, 932);
}

// The confirmation window: its model at the opening range's first frame,
// joints 10 and 11 hidden, the answer highlight, and in the US order the
// two answers trading places.
void mnDataDel_8024EEC0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  // The record must already hold step 1 and choice 0. The proc set up below frees the window on
  // its first run if the step is still 0.
  const u32 data = menu_data(cpu);
  const u32 window = call_from<kBody, at::GObj_Create>(cpu, {6, 7, 0x80});
  const u32 root = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, section(8))});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {window, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {window, at::TUL_GObj_JObjCallback, 6, 0x80});
  // Set up without the run phase: the window's proc keeps the scheduler's own.
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {window, at::fn_8024ECCC, 0});
  call_from<kBody, at::TUL_JObjAddAnimAll>(
      cpu, {root, rt::read32(cpu, section(9)), rt::read32(cpu, section(10)), rt::read32(cpu, section(11))});
  // Placed on the first frame of the range, so the window proc finds the model inside the range
  // and starts the opening from there.
  request_tree_frame<kBody, 0>(cpu, root, f32_at(cpu, at::mnDataDel_803EF8A0 + kRangeStart));
  animate_tree<kBody, 0>(cpu, root);
  call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {find_joint<0>(cpu, root, sp + 52, 10), kJointHidden});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {find_joint<1>(cpu, root, sp + 52, 11), kJointHidden});
  const bool yes = rt::read8(cpu, data + kConfirmChoice) != 0;
  // Request and animate numbers start at 1, because number 0 of each was used for the whole window
  // above. Joint searches start at 2 after the two for the hidden joints.
  show_answers<2, 1, 1>(cpu, root, sp + 24, sp + 28, yes);
  // Outside the US language the answers keep the places the model gives them, and nothing is left
  // to do.
  if (call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) == 0) return;
  find_joint<4>(cpu, root, sp + 48, 6);
  find_joint<5>(cpu, root, sp + 44, 7);
  // Both positions are read before either is written. With yes at -3 and no at 3, yes ends at 3
  // and no at -3; writing in between would put both answers on the same spot.
  const f64 yes_x = translation_x<0>(cpu, rt::read32(cpu, sp + 48));
  const f64 no_x = translation_x<1>(cpu, rt::read32(cpu, sp + 44));
  set_translation_x<0, 2>(cpu, rt::read32(cpu, sp + 48), no_x);
  set_translation_x<1, 3>(cpu, rt::read32(cpu, sp + 44), yes_x);
}

// The second question of erasing everything.
void fn_8024F1D4(Cpu& cpu) {
  // This frame has to be left explicitly, so the branches below form one chain that ends at a
  // single exit. An early return would skip restoring the saved registers.
  const SavedFrame frame = enter_saved_frame(cpu, 48, 29, 36);
  cpu.regs.gpr[29] = cpu.regs.gpr[3];
  const u32 input = cpu.regs.gpr[29];
  const u32 data = menu_data(cpu);
  cpu.regs.gpr[30] = data;
  const u32 bits = call_from<kBody, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  rt::write32(cpu, kEvents + 4, bits);
  rt::write32(cpu, kEvents, 0);
  // Confirm is tested before back, and back before left and right, so one action is taken when
  // several buttons come in the same frame.
  if ((bits & menu_input::kConfirm) != 0) {
    if (rt::read8(cpu, data + kConfirmChoice) != 0)
      call_from<kBody, at::mnDataDel_8024EA6C>(cpu);
    else
      play_interface_sound<0>(cpu, interface_sound::kBack);
    set_input_lock(cpu, kEntryLock);
    // Closes the window through its proc, whether everything was erased or the answer was no.
    // Control then goes back to the option list on the same input GObj.
    rt::write8(cpu, data + kConfirmStep, 0);
    hand_over_proc<kBody, 0, 0>(cpu, input, at::fn_8024F840);
  } else if ((bits & menu_input::kBack) != 0) {
    play_interface_sound<1>(cpu, interface_sound::kBack);
    set_input_lock(cpu, kEntryLock);
    rt::write8(cpu, data + kConfirmStep, 0);
    hand_over_proc<kBody, 1, 1>(cpu, input, at::fn_8024F840);
  } else if ((bits & (menu_input::kRight | menu_input::kLeft)) != 0) {
    play_interface_sound<2>(cpu, interface_sound::kStep);
    // Left and right both flip the answer instead of choosing a side. That keeps the input right
    // in either order of the answers on screen.
    rt::write8(cpu, data + kConfirmChoice, rt::read8(cpu, data + kConfirmChoice) != 0 ? 0 : 1);
  }
  leave_saved_frame(cpu, frame);
}

// The erase of option k (0, 2, 3 or 4) with the panel joint through `slot`;
// N numbers its copy of the panel steps and of the closing save request.
template <u32 N, u32 Option>
void erase_option(Cpu& cpu, u32 data, u32 slot) {
  // The panel is marked deleted before the data is cleared. Option is a compile-time value, so
  // each instance holds just the erase calls of its own option.
  show_deleted_panel<N>(cpu, data, Option, slot, 1.0);
  if constexpr (Option == 0) {
    call_from<kBody, at::gm_8016505C>(cpu);
    call_from<kBody, at::gmMainLib_8015F464>(cpu);
  } else if constexpr (Option == 2) {
    call_from<kBody, at::gmMainLib_8015EEC8>(cpu);
  } else if constexpr (Option == 3) {
    call_from<kBody, at::gmMainLib_8015F150>(cpu);
    call_from<kBody, at::gmMainLib_8015F260>(cpu);
  } else {
    call_from<kBody, at::Toy_80311960>(cpu);
    call_from<kBody, at::gmMainLib_8015F4BC>(cpu);
    call_from<kBody, at::gm_80174238>(cpu);
  }
  recheck_and_save<N>(cpu);
  // The name records' flags go after the save request, in the same frame.
  if constexpr (Option == 0) call_from<kBody, at::gmMainLib_8015DB80>(cpu);
}

// The first question: answers switched, the window closed on back or no,
// the option erased on yes (or the second question asked for option 5).
void fn_8024F318(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 sp = cpu.regs.gpr[1];
  const u32 input = cpu.regs.gpr[3];
  const u32 data = menu_data(cpu);
  const u32 bits = call_from<kBody, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  store_menu_input(cpu, bits);
  if ((bits & menu_input::kConfirm) != 0) {
    set_input_lock(cpu, kEntryLock);
    const u32 option = rt::read8(cpu, data + kCursorOption);
    // Option 5 takes its own path because nothing is erased yet on a yes. Both answers end by
    // setting up a different proc on the input GObj, after the running one has been removed.
    if (option == kEraseAll) {
      remove_running_proc<kBody, 0>(cpu);
      if (rt::read8(cpu, data + kConfirmChoice) != 0) {
        rt::write8(cpu, data + kConfirmStep, 2);
        // The yes that led here must not carry over, so the second question starts on no and needs
        // a deliberate change of answer.
        rt::write8(cpu, data + kConfirmChoice, 0);
        setup_stamped_proc<kBody, 0>(cpu, input, at::fn_8024F1D4);
        // The window is already open and its proc makes a question just at the end of the opening.
        // The second question therefore has to be drawn from here, replacing the first.
        show_question<rt::kSoleSite>(cpu, kSecondQuestion);
        set_input_lock(cpu, kWindowLock);
        play_effect<0>(cpu, kSecondQuestionSound);
      } else {
        play_interface_sound<0>(cpu, interface_sound::kBack);
        rt::write8(cpu, data + kConfirmStep, 0);
        rt::write8(cpu, data + kConfirmChoice, 0);
        setup_stamped_proc<kBody, 1>(cpu, input, at::fn_8024F840);
      }
      return;
    }
    if (rt::read8(cpu, data + kConfirmChoice) != 0) {
      // Options 0, 2, 3 and 4 use copies 0 to 3 of the shared erase steps, each with its own stack
      // slot. Option 1 has a separate function because of its stage check.
      switch (option) {
        case 0: erase_option<0, 0>(cpu, data, sp + 0x68); break;
        case 1: call_from<kBody, at::mnDataDel_8024E940>(cpu); break;
        case 2: erase_option<1, 2>(cpu, data, sp + 0x60); break;
        case 3: erase_option<2, 3>(cpu, data, sp + 0x58); break;
        case 4: erase_option<3, 4>(cpu, data, sp + 0x50); break;
        default: break;
      }
      play_effect<1>(cpu, kErasedSound);
    } else {
      play_interface_sound<1>(cpu, interface_sound::kBack);
    }
    // Reached for yes and for no. The choice is left as it is, since the list sets it to 0 before
    // it opens the next window.
    rt::write8(cpu, data + kConfirmStep, 0);
    hand_over_proc<kBody, 1, 2>(cpu, input, at::fn_8024F840);
    return;
  }
  if ((bits & menu_input::kBack) != 0) {
    play_interface_sound<2>(cpu, interface_sound::kBack);
    set_input_lock(cpu, kEntryLock);
    rt::write8(cpu, data + kConfirmStep, 0);
    hand_over_proc<kBody, 2, 3>(cpu, input, at::fn_8024F840);
    return;
  }
  if ((bits & (menu_input::kLeft | menu_input::kRight)) != 0) {
    play_interface_sound<3>(cpu, interface_sound::kStep);
    rt::write8(cpu, data + kConfirmChoice, rt::read8(cpu, data + kConfirmChoice) != 0 ? 0 : 1);
  }
}

// Option `option`'s panel highlighted or not, from the K-th pair of calls.
template <u32 K>
void show_option(Cpu& cpu, u32 option, u32 highlighted) {
  // The panel is looked up from its anchor each time, as the record keeps the anchor joints and
  // not the panels. The closing 0 asks for the first frame of the range, from which the idle proc
  // goes on.
  const u32 panel = call_from<kBody, at::mn_80231634, K>(cpu, {option_anchor(cpu, option)});
  call_from<kBody, at::mnDataDel_8024EBC8, K>(cpu, {panel, option, highlighted, 0});
}

// The option list: leave, open the confirmation window for an option not yet
// deleted, or move the highlight with its description.
void fn_8024F840(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 kept = cpu.regs.gpr[1] + 8;
  const u32 input = cpu.regs.gpr[3];
  // The record pointer is kept in the guest stack frame and read back from there before each use.
  rt::write32(cpu, kept, menu_data(cpu));
  // While the lock is nonzero, each run takes one off it, clears the fields beside it and reads no
  // buttons. With a lock of 5, five runs pass this way and the sixth handles input.
  if (const u16 lock = rt::read16(cpu, kInputLock); lock != 0) {
    rt::write16(cpu, kInputLock, u16(lock - 1));
    rt::write16(cpu, kInputLock + 2, 0);
    rt::write32(cpu, kInputLock + 4, 0);
    return;
  }
  const u32 bits = call_from<kBody, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  store_menu_input(cpu, bits);
  // This proc does not touch the screen model when leaving. The screen's own procs start the
  // closing animation when they see that kPage is no longer this menu.
  if ((bits & menu_input::kBack) != 0) {
    play_interface_sound<0>(cpu, interface_sound::kBack);
    rt::write8(cpu, kConfirmed, 0);
    call_from<kBody, at::mn_80229894>(cpu, {kLeaveMenu, 5, 3});
    return;
  }
  if ((bits & menu_input::kConfirm) != 0) {
    const u32 data = rt::read32(cpu, kept);
    // An option already deleted does not return here but falls through to the cursor test, so
    // confirm alone does nothing on it.
    if (rt::read8(cpu, data + kDeleted + rt::read8(cpu, data + kCursorOption)) == 0) {
      // Step and choice must be stored before the window is made. Its proc would take step 0 as a
      // request to close, and the answer highlight is drawn from the choice.
      rt::write8(cpu, data + kConfirmStep, 1);
      rt::write8(cpu, data + kConfirmChoice, 0);
      hand_over_proc<kBody>(cpu, input, at::fn_8024F318);
      call_from<kBody, at::mnDataDel_8024EEC0>(cpu);
      set_input_lock(cpu, kWindowLock);
      play_effect<rt::kSoleSite>(cpu, kOpenWindowSound);
      return;
    }
  }
  // Up wins when up and down are both pressed.
  const bool up = (bits & menu_input::kUp) != 0;
  if (!up && (bits & menu_input::kDown) == 0) return;
  play_interface_sound<1>(cpu, interface_sound::kStep);
  const u32 from = rt::read8(cpu, rt::read32(cpu, kept) + kCursorOption);
  // The panel being left turns plain before the cursor changes, while `from` still names it.
  show_option<0>(cpu, from, 0);
  // The cursor wraps at both ends. Up from 0 gives 5 and down from 5 gives 0; from 3, up gives 2
  // and down gives 4.
  const u32 to = up ? (from == 0 ? kLastOption : from - 1) : (from == kLastOption ? 0 : from + 1);
  rt::write8(cpu, rt::read32(cpu, kept) + kCursorOption, u8(to));
  show_option<1>(cpu, rt::read8(cpu, rt::read32(cpu, kept) + kCursorOption), 1);
  rt::write32(cpu, kept, menu_data(cpu));
  // Follows the cursor write, because the description is picked by the cursor in the record.
  show_description(cpu, rt::read32(cpu, kept));
}

// The screen model and the six anchor joints stepped through `range`; the
// model's frame reached.
template <u32 K>
f64 step_screen(Cpu& cpu, u32 gobj, u32 range) {
  // The screen model is stepped first and its frame is what the caller compares with the end of
  // the range. The results for the six anchors are dropped.
  const f64 reached =
      call_for_float<kBody, at::mn_8022EE84, 2 * K>(cpu, {rt::read32(cpu, gobj + kGObjObject), range, kTypeMask});
  for (u32 i = 0; i < kOptions; ++i)
    call_from<kBody, at::mn_8022EE84, 2 * K + 1>(cpu, {option_anchor_of(cpu, gobj, i), range, kTypeMask});
  return reached;
}

// The switch to the closing proc, the description freed (not cleared).
template <u32 K>
void start_closing(Cpu& cpu, u32 gobj, u32 data) {
  // Replaces the opening or idle proc on the screen GObj, so from the next run on the GObj is
  // driven by the closing animation alone.
  hand_over_proc<kBody, K, K>(cpu, gobj, at::fn_8024FBA4);
  call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, data + kDescText)});
}

// The closing proc. It steps the screen through the closing range and frees the GObj once the last
// frame is reached or passed. The record was attached with TUL_Free as its release function, so
// neither may be used after that.
void fn_8024FBA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 reached = step_screen<0>(cpu, gobj, kClosingRange);
  if (fcmp_greater_or_equal(cpu.regs, reached, f32_at(cpu, kClosingRange + kRangeEnd)))
    call_from<kBody, at::TUL_GObjFree>(cpu, {gobj});
}

// The idle proc, run once the opening has ended. It first checks whether the page has changed,
// then steps joint 1 of each panel: through the highlighted range for the cursor's option, through
// the plain range for the other five.
void fn_8024FC48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[1] + 16;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + kGObjUserData);
  if (rt::read8(cpu, kPage) != kMenuId) {
    start_closing<rt::kSoleSite>(cpu, gobj, data);
    return;
  }
  for (u32 i = 0; i < kOptions; ++i) {
    const u32 panel = call_from<kBody, at::mn_80231634>(cpu, {option_anchor_of(cpu, gobj, i)});
    call_from<kBody, at::lb_80011E24>(cpu, {panel, slot, 1, 0xFFFFFFFF});
    // The cursor is read from the record on every pass, so a move made by the input proc is picked
    // up here without any message between the two.
    if (i == rt::read8(cpu, data + kCursorOption))
      call_from<kBody, at::mn_8022EC18, 0>(cpu, {rt::read32(cpu, slot), at::mnDataDel_803EF888, kTypeMask});
    else
      call_from<kBody, at::mn_8022EC18, 1>(cpu, {rt::read32(cpu, slot), at::mnDataDel_803EF894, kTypeMask});
  }
}

// The opening proc. It checks the page before stepping, so leaving the menu in the middle of the
// opening goes straight to the closing animation.
void fn_8024FD40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = rt::read32(cpu, gobj + kGObjUserData);
  if (rt::read8(cpu, kPage) != kMenuId) {
    start_closing<1>(cpu, gobj, data);
    return;
  }
  const f64 reached = step_screen<0>(cpu, gobj, at::mnDataDel_803EF870);
  // Only the exact last frame ends the opening.
  if (fcmp_equal(cpu.regs, reached, f32_at(cpu, at::mnDataDel_803EF870 + kRangeEnd)))
    hand_over_proc<kBody, 0, 0>(cpu, gobj, at::fn_8024FC48);
}

// The screen: its model and state record, the six option panels on their
// anchors (the one at `cursor` highlighted, deleted ones in their deleted
// look) and the description of the highlighted option.
void build_screen(Cpu& cpu, u8 cursor) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 slot = cpu.regs.gpr[1] + 32;
  // Gets the address of the global word that menu_data later reads for the screen GObj.
  const auto [gobj, root] = make_page_model<kBody, 0>(cpu, at::mnDataDel_804D6C68, section(0));
  request_tree_frame<kBody, 0>(cpu, root, 0.0);
  animate_tree<kBody, 0>(cpu, root);
  const u32 data = call_from<kBody, at::TUL_MemAlloc>(cpu, {kMenuDataSize});
  // Without a record there is nothing for the procs to work on, so a failed allocation is reported
  // and asserted, and no proc or panel is set up.
  if (data == 0) {
    print_from<kBody, at::OSReport>(cpu, {at::no_record_report});
    call_from<kBody, at::__assert>(cpu, {at::record_file, kRecordAssertLine, at::record_expression});
    return;
  }
  rt::write8(cpu, data + kCursorOption, cursor);
  rt::write8(cpu, data + kConfirmStep, 0);
  rt::write8(cpu, data + kConfirmChoice, 0);
  for (u32 i = 0; i < kOptions; ++i) rt::write8(cpu, data + kDeleted + i, 0);
  // Has to be zero before the first show_description, which would otherwise try to free whatever
  // the new memory held.
  rt::write32(cpu, data + kDescText, 0);
  call_from<kBody, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  // The pointers go straight into the record. They must be filled before the panels are attached
  // below, since each anchor is taken from this array.
  for (u32 i = 0; i < kScreenJoints; ++i)
    call_from<kBody, at::lb_80011E24, 0>(cpu, {root, data + kJoints + 4 * i, i, 0xFFFFFFFF});
  setup_stamped_proc<kBody, rt::kSoleSite>(cpu, gobj, at::fn_8024FD40);
  for (u32 i = 0; i < kOptions; ++i) {
    const u32 panel = call_from<kBody, at::TUL_JObjLoadJoint, 1>(cpu, {rt::read32(cpu, section(4))});
    call_from<kBody, at::TUL_JObjAddAnimAll, 1>(
        cpu, {panel, rt::read32(cpu, section(5)), rt::read32(cpu, section(6)), rt::read32(cpu, section(7))});
    // The option number is used as the frame, so the shared panel model shows a different picture
    // for each option: panel 0 at frame 0.0, panel 3 at frame 3.0.
    request_tree_frame<kBody, 1>(cpu, panel, int_to_float<at::mnDataDel_8024FE4C>(cpu, 0, i, true));
    animate_tree<kBody, 1>(cpu, panel);
    const u32 anchor = rt::read32(cpu, at::mnDataDel_803EF8AC + 4 * i);
    call_from<kBody, at::TUL_JObjAddChild>(cpu, {rt::read32(cpu, data + kJoints + 4 * anchor), panel});
    const u32 highlighted = i == rt::read8(cpu, data + kCursorOption) ? 1 : 0;
    // The last argument 1 puts the panel on the last frame of its range, so a new screen does not
    // play the highlight change.
    call_from<kBody, at::mnDataDel_8024EBC8>(cpu, {panel, i, highlighted, 1});
    call_from<kBody, at::lb_80011E24, 1>(cpu, {panel, slot, 1, 0xFFFFFFFF});
    // Same order as in show_deleted_panel: save the frame, apply the deleted or normal look, then
    // put the frame back. Here the look follows the flag, 1.0 for deleted and 0.0 for not.
    const f64 now = call_for_float<kBody, at::mn_8022F298>(cpu, {rt::read32(cpu, slot)});
    request_tree_frame<kBody, 2>(cpu, rt::read32(cpu, slot), rt::read8(cpu, data + kDeleted + i) != 0 ? 1.0 : 0.0);
    call_from<kBody, at::mn_8022F3D8, 0>(cpu, {rt::read32(cpu, slot), kAllTracks, 0x80});
    animate_tree<kBody, 2>(cpu, rt::read32(cpu, slot));
    request_tree_frame<kBody, 3>(cpu, rt::read32(cpu, slot), now);
    call_from<kBody, at::mn_8022F3D8, 1>(cpu, {rt::read32(cpu, slot), kAllTracks, 0x480});
    animate_tree<kBody, 3>(cpu, rt::read32(cpu, slot));
  }
  // Runs after the record has its cursor and a zero text field, both of which it reads.
  show_description(cpu, rt::read32(cpu, gobj + kGObjUserData));
}

// Entry with the cursor in r3, of which the low byte is used. The opening function below passes 0,
// so the screen starts on the first option.
void mnDataDel_8024FE4C(Cpu& cpu) { build_screen(cpu, u8(cpu.regs.gpr[3])); }

// Opens the menu: sets the shared page state, loads the model sections, builds the screen, then
// creates the GObj that handles input. The input proc starts in the option list and passes control
// to the question procs and back on this same GObj.
void mnDataDel_80250170(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  set_input_lock(cpu, kEntryLock);
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  // The old page has to be copied to kPrevPage before this write. The new value must be in place
  // before the screen's opening proc runs, as that proc closes the screen on any other page.
  rt::write8(cpu, kPage, kMenuId);
  rt::write16(cpu, kCursor, 0);
  rt::write32(cpu, at::mnDataDel_804D6C6C, 0);
  // Argument list for the section loader: twelve pairs of destination address and name address,
  // then a zero word, 25 words in all. Entry 2, for instance, holds the address of section 1 and
  // entry 3 its name.
  u32 words[2 * kSectionCount + 1];
  for (u32 n = 0; n < kSectionCount; ++n) {
    words[2 * n] = section(n);
    words[2 * n + 1] = kSectionNames[n];
  }
  words[2 * kSectionCount] = 0;
  place_word_list(cpu, words);
  // The sections must be loaded before the screen is built, because build_screen reads the model
  // and animation pointers from those words.
  print_from<kBody, at::lbArchive_LoadSections>(cpu, {rt::read32(cpu, at::mn_804D6BB8)});
  call_from<kBody, at::mnDataDel_8024FE4C>(cpu, {0});
  const u32 input = call_from<kBody, at::GObj_Create>(cpu, {0, 1, 0x80});
  setup_stamped_proc<kBody, rt::kSoleSite>(cpu, input, at::fn_8024F840);
}

// Ties each guest address to the function that implements it. Functions here also call one another
// by these addresses, so a new one needs an entry as well. Entries have to stay in ascending order
// of address.
constexpr Port kPorts[] = {
    {at::mnDataDel_8024E940, mnDataDel_8024E940, rt::return_kind::none},
    {at::mnDataDel_8024EA6C, mnDataDel_8024EA6C, rt::return_kind::none},
    {at::mnDataDel_8024EBC8, mnDataDel_8024EBC8, rt::return_kind::none},
    {at::fn_8024ECCC, fn_8024ECCC, rt::return_kind::none},
    {at::mnDataDel_8024EEC0, mnDataDel_8024EEC0, rt::return_kind::none},
    {at::fn_8024F1D4, fn_8024F1D4, rt::return_kind::none},
    {at::fn_8024F318, fn_8024F318, rt::return_kind::none},
    {at::fn_8024F840, fn_8024F840, rt::return_kind::none},
    {at::fn_8024FBA4, fn_8024FBA4, rt::return_kind::none},
    {at::fn_8024FC48, fn_8024FC48, rt::return_kind::none},
    {at::fn_8024FD40, fn_8024FD40, rt::return_kind::none},
    {at::mnDataDel_8024FE4C, mnDataDel_8024FE4C, rt::return_kind::none},
    {at::mnDataDel_80250170, mnDataDel_80250170, rt::return_kind::none},
};
// Stops the build when an entry is added out of order.
static_assert(ascending(kPorts));

}  // namespace

// Makes the table's functions known for their guest addresses. Calls and procs that name those
// addresses depend on it having run.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mndatadel
