// The camera mode's snapshot layer: the fourth controller freezes the versus
// match, a picture is captured, the memory cards are surveyed and shown, and
// the picture is saved to the better card after a yes/no confirmation.
#include <utility>

#include "game/port.h"
#include "game/records/camera_snapshot_ui.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/card_slot_change.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/joint_by_index.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::tu::u_vantor_gm_gmcamera {
namespace {

namespace at {
// These are addresses in the emulated program. The ones used as a template argument of call_from
// or call_with_singles are callees, and the ones handed to rt::read32, or passed on as arguments,
// are data or callbacks. The functions defined below are reached by their address too, through
// kPorts, so an address here and its table entry must stay in step.
constexpr u32 lbSnap_8001D3B0 = 0x8001D3B0;
constexpr u32 lbSnap_8001D3CC = 0x8001D3CC;
constexpr u32 lbSnap_8001D40C = 0x8001D40C;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lbSnap_8001DC0C = 0x8001DC0C;
constexpr u32 lbSnap_8001DF20 = 0x8001DF20;
constexpr u32 lbSnap_8001DF6C = 0x8001DF6C;
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80024E84 = 0x80024E84;
constexpr u32 cmSnap_800315C8 = 0x800315C8;
constexpr u32 cmSnap_80031618 = 0x80031618;
constexpr u32 cmSnap_800316B4 = 0x800316B4;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gm_801A0FEC = 0x801A0FEC;
constexpr u32 gm_801A10FC = 0x801A10FC;
constexpr u32 gmCamera_801A2224 = 0x801A2224;
constexpr u32 gmCamera_801A2334 = 0x801A2334;
constexpr u32 gmCamera_801A253C = 0x801A253C;
constexpr u32 gmCamera_801A25C8 = 0x801A25C8;
constexpr u32 gmCamera_801A2640 = 0x801A2640;
constexpr u32 gmCamera_801A2650 = 0x801A2650;
constexpr u32 gmCamera_801A26C0 = 0x801A26C0;
constexpr u32 gmCamera_801A2798 = 0x801A2798;
constexpr u32 gmCamera_801A2800 = 0x801A2800;
constexpr u32 gmCamera_801A28AC = 0x801A28AC;
constexpr u32 gmCamera_801A292C = 0x801A292C;
constexpr u32 gmCamera_801A2AAC = 0x801A2AAC;
constexpr u32 gmCamera_801A2BB0 = 0x801A2BB0;
constexpr u32 gmCamera_801A2BF0 = 0x801A2BF0;
constexpr u32 gmCamera_801A2D44 = 0x801A2D44;
constexpr u32 gmCamera_801A2FBC = 0x801A2FBC;
constexpr u32 gmCamera_801A2FFC = 0x801A2FFC;
constexpr u32 gmCamera_801A3048 = 0x801A3048;
constexpr u32 gmCamera_801A3098 = 0x801A3098;
constexpr u32 gmCamera_801A30E4 = 0x801A30E4;
constexpr u32 fn_801A31D8 = 0x801A31D8;
constexpr u32 gmCamera_801A31FC = 0x801A31FC;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
constexpr u32 gm_ClearDbPauseFlag = 0x801A4674;
constexpr u32 ifAll_802F3394 = 0x802F3394;
constexpr u32 ifAll_802F33CC = 0x802F33CC;
constexpr u32 TUL_AObjStopAnim = 0x8036414C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_PadRumblePauseAll = 0x80378330;
constexpr u32 TUL_PadRumbleUnpauseAll = 0x803783B0;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6530 = 0x803A6530;
constexpr u32 TUL_SisLib_803A660C = 0x803A660C;
constexpr u32 gmCamera_803DA630 = 0x803DA630;
constexpr u32 gmCamera_VsCamStateTable = 0x803DA6B4;
constexpr u32 gmCamera_803DA6A0 = 0x803DA6A0;
constexpr u32 gmCamera_803DA720 = 0x803DA720;
constexpr u32 gmCamera_803DA73C = 0x803DA73C;
constexpr u32 gmCamera_VsCamUiState = 0x80479BC8;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 gmCamera_804D4248 = 0x804D4248;
constexpr u32 gmCamera_804D4250 = 0x804D4250;
constexpr u32 gmCamera_804D4258 = 0x804D4258;
constexpr u32 gmCamera_804D4260 = 0x804D4260;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace ui = camera_snapshot_ui;
namespace rk = rt::return_kind;

// Base of the record that carries the layer's whole state from frame to frame: current state,
// cursor, survey results, text and model pointers. The assertion below ties it to the address that
// the field offsets in the ui header were written for.
constexpr u32 kUi = at::gmCamera_VsCamUiState;
// The message tables of the text data sets, one word per set.
constexpr u32 kTextSetMessages = 0x804D1130;
static_assert(kUi == ui::kRecord);

// CamStateEntry, 12 bytes per state.
constexpr u32 kEntrySize = 12;
// Offsets within one table entry. State 6, for example, has its entry at 0x803DA6B4 + 72 =
// 0x803DA6FC, with its enter function's pointer at 0x803DA700 and its per-frame function's pointer
// at 0x803DA704. A pointer of 0 means there is nothing to call.
constexpr u32 kOverlayFlag = 0;  // u8
constexpr u32 kPanelMask = 2;    // u16
constexpr u32 kEnter = 4;
constexpr u32 kPerFrame = 8;
// One bit of the 16-bit panel mask per joint, so joint indexes 0 to 15 are the ones a state can
// show.
constexpr u32 kPanelJoints = 16;

// States the layer's own functions ask for.
constexpr u32 kLive = 0;
// The path for a saved picture is live, capture, card status, confirm, saving and back to live.
// Card status branches to the three message states when neither slot will do, saving branches to
// the failure state, and a changed card sends card status and confirm back into card status.
constexpr u32 kCapture = 1;
constexpr u32 kCardStatus = 2;
constexpr u32 kNoCardMessage = 3;
constexpr u32 kNoSpaceMessage = 4;
constexpr u32 kCardErrorMessage = 5;
constexpr u32 kConfirm = 6;
constexpr u32 kSaving = 7;
constexpr u32 kSaveFailed = 8;

// The fourth port's buttons pressed this frame.
constexpr u32 kPressed = at::TUL_PadCopyStatus + 3 * 68 + 8;
constexpr u32 kButtonLeft = 0x0001;
constexpr u32 kButtonRight = 0x0002;
constexpr u32 kButtonZ = 0x0010;
constexpr u32 kButtonA = 0x0100;
constexpr u32 kButtonB = 0x0200;
constexpr u32 kButtonStart = 0x1000;
// The stick directions sit above the 16 button bits in the same word, so one read of the pad
// covers both and the confirmation can test them in one mask.
constexpr u32 kStickLeft = 0x00040000;
constexpr u32 kStickRight = 0x00080000;

constexpr u32 kSoundBack = 0;
constexpr u32 kSoundConfirm = 1;
constexpr u32 kSoundStep = 2;
constexpr u32 kSoundError = 3;
constexpr u32 kSoundShutter = 6;

// Pause-flag bits of the scene: the pause menu, and this layer's freeze.
constexpr u32 kPauseMenu = 1;
constexpr u32 kSnapshotFreeze = 3;

// MatchController bytes.
constexpr u32 kPauser = 1;
// Written opposite to kPauseAllowed: the capture sets this byte to 1 and that one to 0, and the
// return to live puts both back.
constexpr u32 kSnapshotActive = 3;
constexpr u32 kPauseAllowed = 5;

// The card task's result while it is still running; the saving step then stays where it is and
// asks again on its next call.
constexpr u32 kCardBusy = 11;
// Survey results that have a tail message of their own. Status 0 is a ready card, and a status not
// listed here falls back to kTailFailure.
constexpr u32 kSurveyDamaged = 9;
constexpr u32 kSurveySectorSize = 12;
constexpr u32 kSurveyNoCard = 15;
// The cap keeps the number within four digits, so each digit lookup stays between 0 and 9.
constexpr u32 kMaxShown = 9999;
constexpr u32 kDigitsMessage = 2;
constexpr u32 kBlocksLine = 3;
constexpr u32 kBlocksHead = 4;
constexpr u32 kBlocksTail = 5;
constexpr u32 kSlotLineA = 6;
constexpr u32 kSlotHeadOffset = 2;  // messages 8 and 9 head the lines 6 and 7
constexpr u32 kTailOneBlock = 10;
constexpr u32 kTailBlocks = 11;
constexpr u32 kTailNoSpace = 12;
constexpr u32 kTailDamaged = 13;
constexpr u32 kTailSectorSize = 14;
constexpr u32 kTailFailure = 15;
constexpr u32 kTailNoCard = 16;
// Stands in until a picture has been taken; the capture step then replaces it with the count for
// that picture.
constexpr u32 kFirstBlocksNeeded = 2;
constexpr f64 kTextBox[3] = {0.0, 640.0, 32.0};  // z, width, height
constexpr u32 kCursorJoint = 12;
constexpr u32 kSlotChoiceJoint = 9;
constexpr u32 kCaptureJoint = 2;
constexpr f64 kCursorYes = -5.0;
constexpr f64 kCursorNo = 5.0;
// Passed to the assertion call as its line argument; it does not refer to a line of this source.
constexpr u32 kCursorAssertLine = 932;
constexpr u32 kHiddenFlag = 16;

// Each call reads guest memory again, so a value changed by a function called in between is seen.
// Keep a copy only where the old value is wanted.
u32 ui_word(Cpu& cpu, u32 field) { return rt::read32(cpu, kUi + field); }
void set_ui_word(Cpu& cpu, u32 field, u32 value) { rt::write32(cpu, kUi + field, value); }
// Gives an address, not a value. There is no range check, so slot must be 0 for slot A or 1 for
// slot B.
u32 slot_field(u32 slot, u32 field) { return kUi + ui::slots + ui::slot::kSize * slot + field; }
// Follows the state word as it stands at the time of the call, so a new state has to be stored
// before its entry is looked up. The index is not checked against the table's length.
u32 state_entry(Cpu& cpu) { return at::gmCamera_VsCamStateTable + kEntrySize * ui_word(cpu, ui::state); }
// The word read lies at 0x804C20BC + 3 * 68 + 8 = 0x804C2190: three 68-byte pad entries are
// skipped, then 8 bytes into the fourth.
u32 pressed(Cpu& cpu) { return rt::read32(cpu, kPressed); }
// An address in the current stack frame, used as scratch space for joint lookups. It is meaningful
// only after frame_enter has moved the stack pointer, and the offset must lie inside the size
// entered there.
u32 sp_at(Cpu& cpu, u32 offset) { return cpu.regs.gpr[1] + offset; }

// SoundK and StateK number the call sites within Self, counted separately for each callee from 0
// in source order. That is why a caller may need different numbers for the two, as in <self, 2,
// 5>.
template <u32 Self, u32 SoundK, u32 StateK>
void sound_then_state(Cpu& cpu, u32 sound, u32 state) {
  call_from<Self, at::lbAudioAx_80024030, SoundK>(cpu, {sound});
  call_from<Self, at::gmCamera_801A3048, StateK>(cpu, {state});
}

// The smaller of the two slots' display states: the better slot.
void keep_best_display(Cpu& cpu) {
  // The display codes double as a ranking, compared as signed numbers. The tests for < 2 and == 0
  // further down rely on the usable codes being 0 for slot A and 1 for slot B, so with both slots
  // usable the result is 0 and slot A is taken, however many blocks slot B has free.
  const u32 a = rt::read32(cpu, slot_field(0, ui::slot::display));
  const u32 b = rt::read32(cpu, slot_field(1, ui::slot::display));
  set_ui_word(cpu, ui::best_display, i32(a) < i32(b) ? a : b);
}

// The status texts go (all three, each word cleared after it) when slot A's
// exists.
template <u32 Self>
void remove_status_texts(Cpu& cpu) {
  // Slot A's word can speak for all three because the card status makes the three texts together.
  // Clearing each word after its removal makes a second call harmless: it finds 0 here and
  // returns.
  if (ui_word(cpu, ui::slot_a_text) == 0) return;
  call_from<Self, at::TUL_SisLib_803A5CC4, 0>(cpu, {ui_word(cpu, ui::slot_a_text)});
  set_ui_word(cpu, ui::slot_a_text, 0);
  call_from<Self, at::TUL_SisLib_803A5CC4, 1>(cpu, {ui_word(cpu, ui::slot_b_text)});
  set_ui_word(cpu, ui::slot_b_text, 0);
  call_from<Self, at::TUL_SisLib_803A5CC4, 2>(cpu, {ui_word(cpu, ui::blocks_text)});
  set_ui_word(cpu, ui::blocks_text, 0);
}

// Both slots surveyed; the counts are asked only of a ready card.
template <u32 Self>
void survey_slots(Cpu& cpu) {
  // The call number K has to be a template argument, so the lambda is a template and each slot
  // gets its own instance. A card that is not ready keeps the counts of an earlier survey, so
  // readers must check the status or display state before they use free_blocks or free_entries.
  auto survey = [&]<u32 K>(u32 slot) {
    const u32 status = call_from<Self, at::lbSnap_8001D40C, K>(cpu, {slot});
    rt::write32(cpu, slot_field(slot, ui::slot::status), status);
    if (status != 0) return;
    rt::write32(cpu, slot_field(slot, ui::slot::free_blocks), call_from<Self, at::lbSnap_8001D3B0, K>(cpu, {slot}));
    rt::write32(cpu, slot_field(slot, ui::slot::free_entries), call_from<Self, at::lbSnap_8001D3CC, K>(cpu, {slot}));
  };
  // The number cannot be deduced from the arguments, hence the explicit operator() call. Here K
  // equals the slot, which keeps the call sites numbered in the order they run.
  survey.template operator()<0>(0);
  survey.template operator()<1>(1);
}

// Blocks needed before any picture, the camera mode's text data in its set
// and the canvas the texts are made on.
template <u32 Self>
void set_up_card_texts(Cpu& cpu) {
  // Must run before the first status text: make_status_text takes the canvas word stored below and
  // does not check it.
  set_ui_word(cpu, ui::blocks_needed, kFirstBlocksNeeded);
  call_from<Self, at::TUL_SisLib_803A62A0>(cpu, {ui::kTextSet, at::gmCamera_804D4248, at::gmCamera_803DA6A0});
  set_ui_word(cpu, ui::canvas, call_from<Self, at::TUL_SisLib_803A611C>(cpu, {ui::kTextSet, 0, 9, 13, 0, 14, 0, 11}));
}

// A card-status text on the layer's canvas at (x, y), its box 640 by 32.
template <u32 Self>
u32 make_status_text(Cpu& cpu, f64 x, f64 y, f64 scale_x, f64 scale_y) {
  // The position and box travel as single-precision arguments and the new text's address comes
  // back in r3. It is copied out at once, because the next call would overwrite the register.
  call_with_singles<Self, at::TUL_SisLib_803A5ACC>(cpu, {ui::kTextSet, ui_word(cpu, ui::canvas)},
                                                    {x, y, kTextBox[0], kTextBox[1], kTextBox[2]});
  const u32 text = cpu.regs.gpr[3];
  store_f32(cpu, text + tul_text::scale_x, scale_x);
  store_f32(cpu, text + tul_text::scale_y, scale_y);
  rt::write8(cpu, text + tul_text::base_proportional, 1);
  return text;
}

// The yes/no cursor (panel joint 12) onto the answer chosen.
template <u32 Self, u32 K>
void place_cursor(Cpu& cpu, u32 slot) {
  // Here slot is the address of a scratch word in the caller's stack frame, not a card slot. The
  // cursor word must already hold the new answer, since the position is derived from it: 0 gives x
  // = -5 and anything else gives x = 5.
  const u32 joint = joint_by_index<Self, K>(cpu, ui_word(cpu, ui::panel), slot, kCursorJoint);
  const f64 x = ui_word(cpu, ui::cursor) == 0 ? kCursorYes : kCursorNo;
  // A joint that was not found is reported here, ahead of the write through its address.
  if (joint == 0) call_from<Self, at::__assert, K>(cpu, {at::gmCamera_804D4250, kCursorAssertLine, at::gmCamera_804D4258});
  store_f32(cpu, joint + tul_jobj::translate, x);
  // The joint's matrix was computed from the old translation, so it has to be marked for
  // recomputing or the cursor would stay where it was.
  jobj_mark_mtx_dirty_if_clean<Self, K>(cpu, joint);
}

// The digits of n (at most 9999) from text set 3's digit message, two bytes
// each, then a 0 byte whose address is the result.
void gmCamera_801A2224(Cpu& cpu) {
  // The caller's buffer needs room for up to nine bytes: four digits of two bytes each and the
  // closing 0.
  u32 out = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  // Two lookups: the word at kTextSetMessages is the address of a message table, and entry 2 of
  // that table, 8 bytes in, is the address of the digit characters. Digit d starts at byte 2 * d.
  const u32 glyphs = rt::read32(cpu, rt::read32(cpu, kTextSetMessages) + 4 * kDigitsMessage);
  const u32 v = n > kMaxShown ? kMaxShown : n;
  const u32 digits[4] = {v / 1000, v % 1000 / 100, v % 100 / 10, v % 10};
  // Skips leading zeros but keeps at least one digit. For n = 305 the digits are 0, 3, 0, 5 and
  // first is 1, so "305" takes six bytes. For n = 0 first is 3 and a single "0" is written. For n
  // = 12345 the capped value gives "9999".
  const u32 first = n > 999 ? 0 : n > 99 ? 1 : n > 9 ? 2 : 3;
  for (u32 i = first; i < 4; ++i) {
    rt::write8(cpu, out, rt::read8(cpu, glyphs + 2 * digits[i]));
    rt::write8(cpu, out + 1, rt::read8(cpu, glyphs + 2 * digits[i] + 1));
    out += 2;
  }
  // out is not advanced past the 0, so the address returned is the place where further text would
  // continue.
  rt::write8(cpu, out, 0);
  cpu.regs.gpr[3] = out;
}

// One slot's line: its head, then the free blocks and their tail or the
// reason it cannot take a snapshot; the slot's display state on the way.
void gmCamera_801A2334(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2334;
  // The arguments arrive in r3 and f1 to f4 and are copied out first, because the calls below
  // reuse those registers.
  const u32 slot = cpu.regs.gpr[3];
  const f64 x = cpu.regs.fpr[1].ps0;
  const f64 y = cpu.regs.fpr[2].ps0;
  const f64 scale_x = cpu.regs.fpr[3].ps0;
  const f64 scale_y = cpu.regs.fpr[4].ps0;
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 text = make_status_text<self>(cpu, x, y, scale_x, scale_y);
  const u32 line = slot != 0 ? kSlotLineA + 1 : kSlotLineA;
  // The line is started from its head, and the returned address is where the digits go. When no
  // digits are written, the tail follows the head directly.
  const u32 end = call_from<self, at::TUL_SisLib_803A6530>(cpu, {ui::kTextSet, line, line + kSlotHeadOffset});
  const u32 display = slot_field(slot, ui::slot::display);
  // Only the default case keeps this value; the other cases choose their own tail.
  u32 tail = kTailFailure;
  switch (const u32 status = rt::read32(cpu, slot_field(slot, ui::slot::status)); status) {
    case 0: {
      const u32 blocks = rt::read32(cpu, slot_field(slot, ui::slot::free_blocks));
      // Free entries are tested before blocks, so a card that lacks both is recorded as
      // kNoFreeEntry. Both shortages show the same tail, but the display states stay distinct.
      if (rt::read32(cpu, slot_field(slot, ui::slot::free_entries)) == 0) {
        rt::write32(cpu, display, ui::kNoFreeEntry);
        tail = kTailNoSpace;
      } else if (blocks == 0) {
        rt::write32(cpu, display, ui::kTooFewBlocks);
        tail = kTailNoSpace;
      } else {
        // A card with some blocks, but fewer than needed, still shows its count. With 2 needed, 1
        // free block gives "1", the one-block tail and kTooFewBlocks, while 5 free blocks give
        // "5", the plural tail and the slot's usable code.
        const bool too_few = i32(blocks) < i32(ui_word(cpu, ui::blocks_needed));
        rt::write32(cpu, display, too_few ? ui::kTooFewBlocks : slot == 0 ? ui::kSlotAUsable : ui::kSlotBUsable);
        call_from<self, at::gmCamera_801A2224>(cpu, {end, blocks});
        tail = blocks == 1 ? kTailOneBlock : kTailBlocks;
      }
      break;
    }
    case kSurveyDamaged:
      rt::write32(cpu, display, ui::kCardError);
      tail = kTailDamaged;
      break;
    case kSurveySectorSize:
      rt::write32(cpu, display, ui::kCardError);
      tail = kTailSectorSize;
      break;
    case kSurveyNoCard:
      rt::write32(cpu, display, ui::kNoCard);
      tail = kTailNoCard;
      break;
    default:
      // An unlisted status counts as a card error and keeps the general failure tail chosen above.
      rt::write32(cpu, display, ui::kCardError);
      break;
  }
  // The tail can be joined only once the digits are in place, and the finished line is then given
  // to the text object.
  call_from<self, at::TUL_SisLib_803A660C>(cpu, {ui::kTextSet, line, tail});
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {text, line});
  cpu.regs.gpr[3] = text;
}

// Either output address may be 0 to leave that result out; best_display is refreshed in both
// cases. It works from the display states, which gmCamera_801A2334 sets while building the slot
// lines, so a new survey alone does not change its answer. The block count is the larger of the
// usable slots' counts and need not belong to the best slot: with 5 free in A and 12 in B, the
// results are slot A and 12.
void gmCamera_801A253C(Cpu& cpu) {
  const u32 best_out = cpu.regs.gpr[3];
  const u32 blocks_out = cpu.regs.gpr[4];
  keep_best_display(cpu);
  if (best_out != 0) rt::write32(cpu, best_out, ui_word(cpu, ui::best_display));
  if (blocks_out == 0) return;
  // A slot that is not usable counts as 0, which also keeps out counts left over from an earlier
  // survey.
  const u32 a = rt::read32(cpu, slot_field(0, ui::slot::display)) == ui::kSlotAUsable
                    ? rt::read32(cpu, slot_field(0, ui::slot::free_blocks))
                    : 0;
  const u32 b = rt::read32(cpu, slot_field(1, ui::slot::display)) == ui::kSlotBUsable
                    ? rt::read32(cpu, slot_field(1, ui::slot::free_blocks))
                    : 0;
  rt::write32(cpu, blocks_out, i32(a) > i32(b) ? a : b);
}

// Refreshes the status and counts alone. The display states and the texts stay as they were until
// the slot lines are built again.
void gmCamera_801A25C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  survey_slots<at::gmCamera_801A25C8>(cpu);
}

void gmCamera_801A2640(Cpu& cpu) { cpu.regs.gpr[3] = ui_word(cpu, ui::canvas); }

// The same set-up that the match start performs, offered as a call of its own. It also puts
// blocks_needed back to 2.
void gmCamera_801A2650(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  set_up_card_texts<at::gmCamera_801A2650>(cpu);
}

// Entering the live state: a match this layer froze goes on (with the
// pause menu again when it was up), and the card texts go.
void gmCamera_801A26C0(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A26C0;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 match = call_from<self, at::gmVs_GetSceneController>(cpu);
  // The freeze flag tells whether there is anything to undo. Without it the match, its sound and
  // its pause bytes are left alone, so the function can also run when no capture came before.
  if (call_from<self, at::gm_GetDbPauseFlag, 0>(cpu, {kSnapshotFreeze}) != 0) {
    call_from<self, at::gm_ClearDbPauseFlag>(cpu, {kSnapshotFreeze});
    // With the pause menu still up, the match must stay paused: its display is brought back for
    // the player who paused, while sound, HUD and rumble remain held. Otherwise those three are
    // released, mirroring the capture's other branch.
    if (call_from<self, at::gm_GetDbPauseFlag, 1>(cpu, {kPauseMenu}) != 0) {
      call_from<self, at::gm_801A0FEC>(cpu, {rt::read8(cpu, match + kPauser), 1});
    } else {
      call_from<self, at::lbAudioAx_80024E84>(cpu, {0});
      call_from<self, at::ifAll_802F33CC>(cpu);
      call_from<self, at::TUL_PadRumbleUnpauseAll>(cpu);
    }
    rt::write8(cpu, match + kPauseAllowed, 1);
    rt::write8(cpu, match + kSnapshotActive, 0);
  }
  // Outside the freeze test, so the texts are removed on each entry to live, whichever state it
  // was reached from.
  remove_status_texts<self>(cpu);
}

// The live state's step. B is tested first, so when B and Z arrive in the same frame the overlay
// is switched and no picture is taken.
void gmCamera_801A2798(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2798;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 t = pressed(cpu);
  if ((t & kButtonB) != 0) {
    // Uses the lowest bit alone and flips it, so the word ends up as exactly 0 or 1.
    set_ui_word(cpu, ui::overlay_on, (ui_word(cpu, ui::overlay_on) & 1) ^ 1);
  } else if ((t & kButtonZ) != 0) {
    // The sound is started before the state changes, because entering the capture already sets the
    // match's sound aside.
    call_from<self, at::lbAudioAx_80024030>(cpu, {kSoundShutter});
    call_from<self, at::gmCamera_801A3048>(cpu, {kCapture});
  }
}

// Entering the capture: the match held still (its pause menu's display, or
// else the sound, the HUD and the rumble, set aside) and a picture asked for.
void gmCamera_801A2800(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2800;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 match = call_from<self, at::gmVs_GetSceneController>(cpu);
  // Restarts the wait that gmCamera_801A28AC counts; a count left from an earlier capture would
  // make it ask for the picture too soon.
  set_ui_word(cpu, ui::capture_frames, 0);
  const u32 joint = joint_by_index<self>(cpu, ui_word(cpu, ui::panel), sp_at(cpu, 8), kCaptureJoint);
  request_tree_frame<self>(cpu, joint, 0.0);
  // Set here so that gmCamera_801A26C0 can later tell that this layer did the freezing. The pause
  // menu's own flag is only read, which leaves it available for choosing the matching way back.
  call_from<self, at::gm_SetDbPauseFlag>(cpu, {kSnapshotFreeze});
  if (call_from<self, at::gm_GetDbPauseFlag>(cpu, {kPauseMenu}) != 0) {
    // The pauser byte is sign-extended, so 0xFF reaches the callee as 0xFFFFFFFF and not as 255.
    cpu.regs.gpr[3] = u32(i32(i8(rt::read8(cpu, match + kPauser))));
    call_from<self, at::gm_801A10FC>(cpu);
  } else {
    call_from<self, at::lbAudioAx_80024E84>(cpu, {1});
    call_from<self, at::ifAll_802F3394>(cpu);
    call_from<self, at::TUL_PadRumblePauseAll>(cpu);
  }
  // Pausing stays forbidden until the live state is entered again, so the pause menu cannot be
  // opened or closed under the snapshot screens.
  rt::write8(cpu, match + kPauseAllowed, 0);
  rt::write8(cpu, match + kSnapshotActive, 1);
  // Asks for the picture last, once the match is held. The result is collected by polling in
  // gmCamera_801A28AC.
  call_from<self, at::cmSnap_800315C8>(cpu);
}

// The capture's step. The count goes up first, so the first two calls only count and the third is
// the earliest to ask for the picture. While the answer is 0 the state does not change and the
// question is repeated on the next call, with no upper limit on the wait.
void gmCamera_801A28AC(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A28AC;
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  set_ui_word(cpu, ui::capture_frames, ui_word(cpu, ui::capture_frames) + 1);
  if (i32(ui_word(cpu, ui::capture_frames)) <= 2) return;
  const u32 picture = call_from<self, at::cmSnap_80031618>(cpu);
  set_ui_word(cpu, ui::picture, picture);
  if (picture == 0) return;
  // A result of 0 for the picture drops the snapshot and returns to live, which also lifts the
  // freeze.
  if (call_from<self, at::lbSnap_8001DC0C>(cpu, {ui_word(cpu, ui::picture)}) != 0) {
    // The count must be stored before the state changes: entering the card status prints it and
    // measures both cards against it.
    set_ui_word(cpu, ui::blocks_needed, call_from<self, at::lbSnap_8001DF20>(cpu));
    call_from<self, at::gmCamera_801A3048, 0>(cpu, {kCardStatus});
  } else {
    call_from<self, at::gmCamera_801A3048, 1>(cpu, {kLive});
  }
}

// Entering the card status: the cards surveyed again and their lines, with
// the blocks a snapshot needs, made anew.
void gmCamera_801A292C(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A292C;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  // The old texts go first, because the words that hold their addresses are overwritten below.
  // This matters when a card change enters the state again.
  remove_status_texts<self>(cpu);
  survey_slots<self>(cpu);
  // The table holds three 16-byte entries, for slot A at 0x00, slot B at 0x10 and the blocks line
  // at 0x20. Each stores scale x, scale y, x, y, whereas make_status_text wants the position
  // first, so offsets 8 and 12 are read ahead of 0 and 4.
  constexpr u32 place = at::gmCamera_803DA630;
  const u32 blocks = make_status_text<self>(cpu, f32_at(cpu, place + 0x28), f32_at(cpu, place + 0x2C),
                                            f32_at(cpu, place + 0x20), f32_at(cpu, place + 0x24));
  const u32 end = call_from<self, at::TUL_SisLib_803A6530>(cpu, {ui::kTextSet, kBlocksLine, kBlocksHead});
  call_from<self, at::gmCamera_801A2224>(cpu, {end, ui_word(cpu, ui::blocks_needed)});
  call_from<self, at::TUL_SisLib_803A660C>(cpu, {ui::kTextSet, kBlocksLine, kBlocksTail});
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {blocks, kBlocksLine});
  set_ui_word(cpu, ui::blocks_text, blocks);
  // The parameter at does not hide the namespace of the same name, since a name in front of :: is
  // never looked up as a variable. The callee returns the new text in r3.
  auto slot_line = [&]<u32 K>(u32 slot, u32 at) {
    call_with_singles<self, at::gmCamera_801A2334, K>(
        cpu, {slot}, {f32_at(cpu, at + 8), f32_at(cpu, at + 12), f32_at(cpu, at), f32_at(cpu, at + 4)});
    return cpu.regs.gpr[3];
  };
  set_ui_word(cpu, ui::slot_a_text, slot_line.template operator()<0>(0, place));
  set_ui_word(cpu, ui::slot_b_text, slot_line.template operator()<1>(1, place + 0x10));
  // Has to come after both slot lines, because building them is what writes the two display states
  // compared here.
  keep_best_display(cpu);
}

void gmCamera_801A2AAC(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2AAC;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Checked before the buttons, so that a press is not judged by a survey of cards that have since
  // changed. Entering the same state again repeats the survey and rebuilds the texts.
  if (card_changed<self>(cpu)) {
    call_from<self, at::gmCamera_801A3048, 0>(cpu, {kCardStatus});
    return;
  }
  const u32 t = pressed(cpu);
  if ((t & kButtonA) != 0) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {kSoundConfirm});
    // Both usable codes are below 2, so one comparison covers either slot. Everything from 2 up is
    // a reason for refusal and is sorted into a message below.
    if (ui_word(cpu, ui::best_display) < 2) {
      call_from<self, at::gmCamera_801A3048, 1>(cpu, {kConfirm});
      return;
    }
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {kSoundError});
    switch (ui_word(cpu, ui::best_display)) {
      // Too few blocks and no free entry share one message state, just as they share the no-space
      // tail in the slot line.
      case ui::kTooFewBlocks:
      case ui::kNoFreeEntry: call_from<self, at::gmCamera_801A3048, 2>(cpu, {kNoSpaceMessage}); break;
      case ui::kNoCard: call_from<self, at::gmCamera_801A3048, 3>(cpu, {kNoCardMessage}); break;
      default: call_from<self, at::gmCamera_801A3048, 4>(cpu, {kCardErrorMessage}); break;
    }
  } else if ((t & kButtonB) != 0) {
    sound_then_state<self, 2, 5>(cpu, kSoundBack, kLive);
  }
}

// A step with a single way out: B returns to live. It does not look at the cards, so a change of
// card has no effect until the player leaves.
void gmCamera_801A2BB0(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2BB0;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if ((pressed(cpu) & kButtonB) != 0) sound_then_state<self, 0, 0>(cpu, kSoundBack, kLive);
}

// Entering the confirmation: the chosen slot shown (frame 1 slot A, frame 2
// slot B, held there) and the cursor on yes.
void gmCamera_801A2BF0(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2BF0;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  // The usable code decides the picture, so the state expects best_display to be 0 or 1. The card
  // status asks for this state under that condition only.
  const u32 choice = joint_by_index<self, 0>(cpu, ui_word(cpu, ui::panel), sp_at(cpu, 16), kSlotChoiceJoint);
  request_tree_frame<self>(cpu, choice, ui_word(cpu, ui::best_display) == ui::kSlotAUsable ? 1.0 : 2.0);
  // Requesting a frame does not yet apply it. One animation pass puts the joints in the requested
  // pose, and stopping the animations afterwards keeps that pose; without the stop the tree would
  // play on past the chosen slot.
  animate_tree<self>(cpu, choice);
  // TUL_ForeachAnim takes a variable argument list, and under the PowerPC calling convention a
  // condition bit tells such a callee whether floating-point arguments were passed. Here there are
  // none.
  clear_float_args_flag(cpu);
  call_from<self, at::TUL_ForeachAnim>(cpu, {choice, 6, 0x400, at::TUL_AObjStopAnim, 6, 0, 0});
  // Reset on each entry, so an earlier "no" is not carried over. It must precede place_cursor,
  // which reads the word.
  set_ui_word(cpu, ui::cursor, 0);
  place_cursor<self, 1>(cpu, sp_at(cpu, 12));
}

void gmCamera_801A2D44(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2D44;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  // A card swapped at this point could make the chosen slot wrong, so the survey is done again
  // before a save can be confirmed.
  if (card_changed<self>(cpu)) {
    call_from<self, at::gmCamera_801A3048, 0>(cpu, {kCardStatus});
    return;
  }
  const u32 t = pressed(cpu);
  // Read once before the branches: 0 is yes and 1 is no.
  const u32 cursor = ui_word(cpu, ui::cursor);
  // A and Start both accept the answer shown. Accepting "no" ends like B, with the back sound and
  // a return to live.
  if ((t & (kButtonA | kButtonStart)) != 0) {
    if (cursor == 0)
      sound_then_state<self, 0, 1>(cpu, kSoundConfirm, kSaving);
    else
      sound_then_state<self, 1, 2>(cpu, kSoundBack, kLive);
  } else if ((t & kButtonB) != 0) {
    sound_then_state<self, 2, 3>(cpu, kSoundBack, kLive);
  } else if ((t & (kButtonLeft | kStickLeft)) != 0 && cursor != 0) {
    call_from<self, at::lbAudioAx_80024030, 3>(cpu, {kSoundStep});
    set_ui_word(cpu, ui::cursor, 0);
    place_cursor<self, 0>(cpu, sp_at(cpu, 36));
  } else if ((t & (kButtonRight | kStickRight)) != 0 && cursor != 1) {
    call_from<self, at::lbAudioAx_80024030, 4>(cpu, {kSoundStep});
    set_ui_word(cpu, ui::cursor, 1);
    place_cursor<self, 1>(cpu, sp_at(cpu, 32));
  }
}

// The write goes to slot A when it is the better slot, else to slot B.
void gmCamera_801A2FBC(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2FBC;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The argument is 1 for slot A and 0 for slot B, the reverse of the slot indexes used for the
  // survey.
  call_from<self, at::lbSnap_8001DF6C>(cpu, {ui_word(cpu, ui::best_display) == 0 ? 1u : 0u});
}

// The saving state's step, polling the card task. Success returns to live without a sound, which
// also lets the match go on. Results other than busy and 0 play the error sound and lead to the
// failure state.
void gmCamera_801A2FFC(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A2FFC;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 result = call_from<self, at::lbCardNew_CompleteNextTask>(cpu);
  if (result == kCardBusy) return;
  if (result == 0)
    call_from<self, at::gmCamera_801A3048, 0>(cpu, {kLive});
  else
    sound_then_state<self, 0, 1>(cpu, kSoundError, kSaveFailed);
}

// The one way the steps change state. The enter function runs inside this call, so it has already
// acted when the caller resumes; the steps therefore make this their last action. Asking for the
// current state is not filtered out, and the card status relies on that to refresh itself.
void gmCamera_801A3048(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A3048;
  const u32 state = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Stored first because state_entry looks up the entry through this word.
  set_ui_word(cpu, ui::state, state);
  if (const u32 enter = rt::read32(cpu, state_entry(cpu) + kEnter); enter != 0) {
    // The enter function receives the new state as its first argument, so r3 is loaded again just
    // before the call.
    cpu.regs.gpr[3] = state;
    call_pointer_from<self>(cpu, enter);
  }
}

// Runs the current state's step once per call. A step that changes state has its new state's enter
// function run at once, while the new state's own step waits for the next call.
void gmCamera_801A3098(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A3098;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (const u32 step = rt::read32(cpu, state_entry(cpu) + kPerFrame); step != 0) call_pointer_from<self>(cpu, step);
}

// The overlay only where the state allows it, the switch is on and no pause
// menu is up; of the panel model only the state's joints.
void gmCamera_801A30E4(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A30E4;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 overlay = ui_word(cpu, ui::overlay);
  // The conditions are evaluated in order, so the pause flag is asked for only when the state and
  // the switch both allow the overlay.
  const bool shown = rt::read8(cpu, state_entry(cpu) + kOverlayFlag) != 0 && ui_word(cpu, ui::overlay_on) != 0 &&
                     call_from<self, at::gm_GetDbPauseFlag>(cpu, {kPauseMenu}) == 0;
  if (shown)
    call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {overlay, kHiddenFlag});
  else
    call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {overlay, kHiddenFlag});
  // The whole panel is hidden before the state's joints are revealed. In the opposite order this
  // call would hide them again, and without it joints of the previous state would stay on screen.
  call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {ui_word(cpu, ui::panel), kHiddenFlag});
  for (u32 i = 0; i < kPanelJoints; ++i) {
    // Bit i of the mask stands for panel joint i: a mask of 0x1004 would reveal joints 2 and 12.
    if (((rt::read16(cpu, state_entry(cpu) + kPanelMask) >> i) & 1) == 0) continue;
    const u32 joint = joint_by_index<self>(cpu, ui_word(cpu, ui::panel), sp_at(cpu, 8), i);
    call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {joint, kHiddenFlag});
  }
}

// The layer set up at the match's start: the live state, the overlay and
// panel models from the camera mode's archive (the panel animated by its
// own proc), and the card text data.
void gmCamera_801A31FC(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A31FC;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  call_from<self, at::cmSnap_800316B4>(cpu);
  set_ui_word(cpu, ui::overlay_on, 1);
  // Stored directly instead of through gmCamera_801A3048, with the enter function then called by
  // hand, so here it does not get the state in r3.
  set_ui_word(cpu, ui::state, kLive);
  if (const u32 enter = rt::read32(cpu, state_entry(cpu) + kEnter); enter != 0) call_pointer_from<self>(cpu, enter);
  const u32 archive = call_from<self, at::lbArchive_LoadArchive>(cpu, {at::gmCamera_804D4260});
  set_ui_word(cpu, ui::archive, archive);
  // Builds one model: the named item is found in the archive, its first word gives the joint tree
  // to load, and the tree is attached to a new object with a draw callback. The root joint goes
  // into the given record field, through which later functions reach it. The object and item are
  // returned for callers that need to do more with them.
  auto model = [&]<u32 K>(u32 name, u32 field) {
    const u32 item = call_from<self, at::TUL_ArchiveGetPublicAddress, K>(cpu, {archive, name});
    const u32 gobj = call_from<self, at::GObj_Create, K>(cpu, {14, 16, 0});
    const u32 joint = call_from<self, at::TUL_JObjLoadJoint, K>(cpu, {rt::read32(cpu, item)});
    set_ui_word(cpu, field, joint);
    call_from<self, at::TUL_GObjObject_80390A70, K>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
    call_from<self, at::GObj_SetupGXLink, K>(cpu, {gobj, at::TUL_GObj_JObjCallback, 11, 0});
    return std::pair{gobj, item};
  };
  // The overlay needs nothing beyond loading, so the returned pair is dropped; the panel keeps its
  // pair for the animation and the proc.
  model.template operator()<0>(at::gmCamera_803DA720, ui::overlay);
  const auto [panel_gobj, panel_item] = model.template operator()<1>(at::gmCamera_803DA73C, ui::panel);
  const u32 panel = ui_word(cpu, ui::panel);
  call_from<self, at::gm_8016895C>(cpu, {panel, panel_item, 0});
  set_tree_frame<self>(cpu, panel, 0.0);
  // Starts hidden, so no panel joint shows until gmCamera_801A30E4 reveals those of the current
  // state.
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {panel, kHiddenFlag});
  // fn_801A31D8 has no body of its own here; kPorts binds that address to the shared
  // animate_attached_joint.
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {panel_gobj, at::fn_801A31D8, 0});
  set_up_card_texts<self>(cpu);
  // Zero is the mark for "no text", which remove_status_texts looks for in slot A's word.
  set_ui_word(cpu, ui::slot_a_text, 0);
  set_ui_word(cpu, ui::slot_b_text, 0);
  set_ui_word(cpu, ui::blocks_text, 0);
}

// Binds each guest address to its function and to the way it returns a result. The entries marked
// r3 leave a value there, while gmCamera_801A253C answers through the addresses it is given and so
// counts as none.
constexpr Port kPorts[] = {
    {at::gmCamera_801A2224, gmCamera_801A2224, rk::r3},
    {at::gmCamera_801A2334, gmCamera_801A2334, rk::r3},
    {at::gmCamera_801A253C, gmCamera_801A253C, rk::none},
    {at::gmCamera_801A25C8, gmCamera_801A25C8, rk::none},
    {at::gmCamera_801A2640, gmCamera_801A2640, rk::r3},
    {at::gmCamera_801A2650, gmCamera_801A2650, rk::none},
    {at::gmCamera_801A26C0, gmCamera_801A26C0, rk::none},
    {at::gmCamera_801A2798, gmCamera_801A2798, rk::none},
    {at::gmCamera_801A2800, gmCamera_801A2800, rk::none},
    {at::gmCamera_801A28AC, gmCamera_801A28AC, rk::none},
    {at::gmCamera_801A292C, gmCamera_801A292C, rk::none},
    {at::gmCamera_801A2AAC, gmCamera_801A2AAC, rk::none},
    {at::gmCamera_801A2BB0, gmCamera_801A2BB0, rk::none},
    {at::gmCamera_801A2BF0, gmCamera_801A2BF0, rk::none},
    {at::gmCamera_801A2D44, gmCamera_801A2D44, rk::none},
    {at::gmCamera_801A2FBC, gmCamera_801A2FBC, rk::none},
    {at::gmCamera_801A2FFC, gmCamera_801A2FFC, rk::none},
    {at::gmCamera_801A3048, gmCamera_801A3048, rk::none},
    {at::gmCamera_801A3098, gmCamera_801A3098, rk::none},
    {at::gmCamera_801A30E4, gmCamera_801A30E4, rk::none},
    {at::fn_801A31D8, animate_attached_joint, rk::none},
    {at::gmCamera_801A31FC, gmCamera_801A31FC, rk::none},
};
// A new port must be inserted at its place by address; one out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmcamera
