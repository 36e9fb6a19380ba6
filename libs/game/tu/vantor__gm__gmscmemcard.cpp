// The memory-card scene: checks the card in one slot, explains each problem
// with a dialog, offers the repair that fits, lets the player go on
// without saving, and leaves an 8-byte result; with a developer browser of
// its messages.
#include "game/port.h"
#include "game/records/pad_status.h"
#include "game/shared/card_save_steps.h"
#include "game/shared/fpr_value.h"
#include "game/shared/record_copy.h"
#include "game/shared/saved_registers.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_gm_gmscmemcard {
namespace {

namespace at {
// Runs a dialog-driven state machine over one 32-byte record in guest memory that the routines
// here share. Entry fills the record and picks state 0 or 1, and the frame routine then does one
// state's work per call. State 1 turns the card's status into a dialog plus the state that waits
// for its answer. The presence poll run by the waiting states also moves the cursor, so it must
// come before the cursor is read. Answers lead to a repair, to a fresh check through state 1, or
// to state 20, which ends the scene.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_8001B8C8 = 0x8001B8C8;
constexpr u32 lbCardNew_ProbeEx = 0x8001C404;
constexpr u32 lb_8001C87C = 0x8001C87C;
constexpr u32 lb_8001C8BC = 0x8001C8BC;
constexpr u32 lbCardGame_SetCardStatus = 0x8001CBAC;
constexpr u32 lb_8001CBBC = 0x8001CBBC;
constexpr u32 lb_8001CC4C = 0x8001CC4C;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015FA34 = 0x8015FA34;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801ADDD8 = 0x801ADDD8;
constexpr u32 gm_801ADE1C = 0x801ADE1C;
constexpr u32 gm_801AE050 = 0x801AE050;
constexpr u32 gm_801AE44C = 0x801AE44C;
constexpr u32 gm_801AE544 = 0x801AE544;
constexpr u32 gm_801AE640 = 0x801AE640;
constexpr u32 gm_801AE74C = 0x801AE74C;
constexpr u32 gm_801AE848 = 0x801AE848;
constexpr u32 gm_801AEDC8 = 0x801AEDC8;
constexpr u32 gm_801AEE6C = 0x801AEE6C;
constexpr u32 gm_801AF0D4 = 0x801AF0D4;
constexpr u32 gm_801AF250 = 0x801AF250;
constexpr u32 gm_Scene_MemCard_OnFrame = 0x801AF568;
constexpr u32 gm_Scene_MemCard_OnEnter = 0x801B0264;
constexpr u32 gm_Scene_MemCard_OnExit = 0x801B0304;
constexpr u32 gm_803DD550_jp = 0x803DD550;
constexpr u32 gm_803DD550_us = 0x803DD5AC;
constexpr u32 gm_803DD648 = 0x803DD648;  // the state jump table
constexpr u32 enter_data = 0x80480DA8;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 gm_804D6870 = 0x804D6870;
constexpr u32 gm_804D6872 = 0x804D6872;
}  // namespace at

// The scene record `enter_data`.
namespace scene {
constexpr u32 entry_flag = 0x00;
constexpr u32 slot = 0x04;   // u8
constexpr u32 extra = 0x05;  // u8
constexpr u32 result = 0x08;
// Sits right behind `result`, so the 8 bytes copied out from 0x08 on exit carry both.
constexpr u32 extra_out = 0x0C;  // u8
constexpr u32 choice = 0x10;
constexpr u32 state = 0x14;
constexpr u32 present = 0x18;
constexpr u32 cursor = 0x1C;  // u8
constexpr u32 kSize = 32;
constexpr u32 kDataSize = 8;  // the enter and exit data
}  // namespace scene

// For the word fields only. `slot`, `extra`, `extra_out` and `cursor` are single bytes and need
// byte access, since a word read would mix in the bytes that follow them.
u32 field(Cpu& cpu, u32 f) { return rt::read32(cpu, at::enter_data + f); }
void set_field(Cpu& cpu, u32 f, u32 value) { rt::write32(cpu, at::enter_data + f, value); }
u32 cursor(Cpu& cpu) { return rt::read8(cpu, at::enter_data + scene::cursor); }
void set_cursor(Cpu& cpu, u32 value) { rt::write8(cpu, at::enter_data + scene::cursor, u8(value)); }

constexpr u32 kPlain = 0;
constexpr u32 kYesNo = 1;
constexpr u32 kChoice = 2;
constexpr u32 kFirstMessage = 2;
constexpr u32 kFirstBrowsed = 6;
constexpr u32 kLastBrowsed = 24;
// Doubles as the bound for the jump table index, so a new state needs both a table entry and a
// higher limit.
constexpr u32 kLastState = 20;
constexpr u32 kDone = 20;

// Each mask holds two bits and is tested for nonzero, so either bit alone counts as the direction.
constexpr u32 kLeftMask = 0x40001;
constexpr u32 kRightMask = 0x80002;
constexpr u32 kR = 0x0020;
constexpr u32 kL = 0x0040;
constexpr u32 kA = 0x0100;
constexpr u32 kB = 0x0200;
constexpr u32 kConfirmMask = 0x1100;  // A or START
constexpr i32 kDeveloperLevel = 3;
constexpr u32 kMoveSound = 2;
constexpr u32 kConfirmSound = 1;
constexpr u32 kKeepCard = 1;
constexpr u32 kCardInUse = 0;
constexpr u32 kCardUnused = 4;

// The two choice items of a dialog type: left and right labels.
constexpr u32 kYesNoLabels[] = {3, 4};
constexpr u32 kChoiceLabels[] = {2, 5};

// The text lines of message m in the saved language.
template <u32 Self, u32 K>
u32 line_count(Cpu& cpu, u32 m) {
  // The two tables lie 0x5C bytes apart, which is 23 words: one line count for each message from 2
  // to 24. Message 2 is entry 0, so message 24 reads at offset 88. A message below 2 would index
  // before the table.
  const u32 table =
      call_from<Self, at::lbLang_IsSavedLanguageUS, K>(cpu) != 0 ? at::gm_803DD550_us : at::gm_803DD550_jp;
  return rt::read32(cpu, table + 4 * (m - kFirstMessage));
}

// Dialog type t with message m, sized for the lines of message `sized`.
template <u32 Self, u32 K>
void show(Cpu& cpu, u32 t, u32 m, u32 sized) {
  // One K serves both calls because calls are numbered separately for each callee. Within one
  // `Self`, each `show` therefore needs a K of its own.
  const u32 lines = line_count<Self, K>(cpu, sized);
  call_from<Self, at::gm_801AEE6C, K>(cpu, {t, m, lines});
}

template <u32 Self, u32 K>
void show(Cpu& cpu, u32 t, u32 m) {
  show<Self, K>(cpu, t, m, m);
}

// Passes the selected item to one routine and the other item to its counterpart. This works only
// while the cursor is 0 or 1: with cursor 1 the second call gets 1 - 1 = 0.
template <u32 Self, u32 K>
void mark_cursor(Cpu& cpu) {
  call_from<Self, at::gm_801AE640, K>(cpu, {0, cursor(cpu)});
  call_from<Self, at::gm_801AE74C, K>(cpu, {0, 1 - cursor(cpu)});
}

// Window 0 with the box for the message, stretched by d; the K-th of the
// three dialog types' calls.
template <u32 K>
void open_box(Cpu& cpu, u32 m, f64 d) {
  constexpr u32 self = at::gm_801AEE6C;
  call_from<self, at::gm_801AE848, K>(cpu, {0});
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  call_from<self, at::gm_801ADE1C, K>(cpu, {0, m});
  // f1 is loaded again here because the call before it used f1 as an argument and may change it.
  set_fpr(cpu.regs, 1, d);
  call_from<self, at::gm_801AE44C, K>(cpu, {0});
}

// The two choice items below the box, the left one selected; the K-th of
// the two choice types' calls.
template <u32 K>
void add_choices(Cpu& cpu, f64 d, const u32 (&labels)[2]) {
  constexpr u32 self = at::gm_801AEE6C;
  set_fpr(cpu.regs, 1, -3.5);
  // The second coordinate is the negated stretch, so the choices move down as the box grows: a
  // 5-line message gives -3.36.
  set_fpr(cpu.regs, 2, -d);
  call_from<self, at::gm_801AE050, 2 * K>(cpu, {0, 0, labels[0]});
  set_fpr(cpu.regs, 1, 3.5);
  set_fpr(cpu.regs, 2, -d);
  call_from<self, at::gm_801AE050, 2 * K + 1>(cpu, {0, 1, labels[1]});
  // Each new choice dialog starts on the left item, whatever the cursor was before. A caller that
  // wants the right item must move the cursor after the dialog is built.
  set_cursor(cpu, 0);
  mark_cursor<self, K>(cpu);
  set_field(cpu, scene::choice, 1);
}

// Takes the dialog type, message and line count in r3 to r5. They are read before the first call,
// since the calls below load their own arguments into the same registers. A type other than the
// three known ones changes nothing.
void gm_801AEE6C(Cpu& cpu) {
  constexpr u32 self = at::gm_801AEE6C;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 type = cpu.regs.gpr[3], m = cpu.regs.gpr[4];
  // Two lines need no stretch, and each further line adds 1.12 in single precision: 5 lines give
  // 3.36. The signed cast matters for a count of 1, which gives -1.12 instead of a huge value.
  const f64 d = ppc::fmuls(f32(1.12), f64(i32(cpu.regs.gpr[5] - 2)));
  if (type == kPlain) {
    open_box<0>(cpu, m, d);
    set_fpr(cpu.regs, 1, -2.0);
    call_from<self, at::gm_801AE544>(cpu, {0});
    // Marks a dialog without choices, which keeps the presence poll from playing the move sound.
    set_field(cpu, scene::choice, 0);
  } else if (type == kYesNo) {
    open_box<1>(cpu, m, d);
    add_choices<0>(cpu, d, kYesNoLabels);
  } else if (type == kChoice) {
    open_box<2>(cpu, m, d);
    add_choices<1>(cpu, d, kChoiceLabels);
  }
}

// Card presence changes return 1; else the cursor follows left and right.
void gm_801AF0D4(Cpu& cpu) {
  constexpr u32 self = at::gm_801AF0D4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Kept so that the items are redrawn only in a frame where the cursor really moved.
  const u32 before = cursor(cpu);
  const u32 status = call_from<self, at::lbCardNew_ProbeEx>(cpu, {rt::read8(cpu, at::enter_data + scene::slot)});
  // `present` remembers the last known answer, with probe status 0 meaning present. Each change is
  // therefore reported once: the flag is updated here, and the next poll with the same status
  // falls through to the cursor.
  if (status != 0 && field(cpu, scene::present) == 1) {
    set_field(cpu, scene::present, 0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (status == 0 && field(cpu, scene::present) == 0) {
    set_field(cpu, scene::present, 1);
    cpu.regs.gpr[3] = 1;
    return;
  }
  // Left is tested first and wins when both directions are set. The cursor stops at either end and
  // does not wrap.
  if ((call_from<self, at::gm_801AEDC8, 0>(cpu) & kLeftMask) != 0) {
    if (cursor(cpu) != 0) {
      // On a plain dialog the cursor still moves, only silently. This does no lasting harm, since
      // the next choice dialog resets it.
      if (field(cpu, scene::choice) != 0) call_from<self, at::lbAudioAx_80024030, 0>(cpu, {kMoveSound});
      set_cursor(cpu, 0);
    }
  } else if ((call_from<self, at::gm_801AEDC8, 1>(cpu) & kRightMask) != 0 && cursor(cpu) == 0) {
    if (field(cpu, scene::choice) != 0) call_from<self, at::lbAudioAx_80024030, 1>(cpu, {kMoveSound});
    set_cursor(cpu, 1);
  }
  if (cursor(cpu) != before) mark_cursor<self, rt::kSoleSite>(cpu);
  cpu.regs.gpr[3] = 0;
}

// A choice dialog with the right item preselected.
template <u32 K>
void preselect_right(Cpu& cpu) {
  // Must run after `show`, which puts the cursor back to 0. The two calls are those of
  // `mark_cursor` with the cursor fixed at 1.
  set_cursor(cpu, 1);
  call_from<at::gm_801AF250, at::gm_801AE640, K>(cpu, {0, 1});
  call_from<at::gm_801AF250, at::gm_801AE74C, K>(cpu, {0, 0});
}

// Checks the card and shows what its status calls for.
void gm_801AF250(Cpu& cpu) {
  constexpr u32 self = at::gm_801AF250;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 status = call_from<self, at::lb_8001C87C>(cpu);
  // Set before the dialog appears so that the first poll compares against a present card. The
  // status that leads to state 17 overrides it below.
  set_field(cpu, scene::present, 1);
  auto next = [&cpu](u32 state) { set_field(cpu, scene::state, state); };
  switch (status) {
    case 1:
    case 2:
      if (field(cpu, scene::entry_flag) != 0) {
        show<self, 0>(cpu, kYesNo, 6);
        preselect_right<0>(cpu);
      } else {
        // Message 7 uses the line count of message 6, so both variants get the same box height.
        // The left item stays selected here.
        show<self, 1>(cpu, kYesNo, 7, 6);
      }
      next(2);
      return;
    case 3:
      show<self, 2>(cpu, kYesNo, 8);
      preselect_right<1>(cpu);
      next(3);
      return;
    case 4: show<self, 3>(cpu, kYesNo, 10); next(5); return;
    case 5: show<self, 4>(cpu, kPlain, 14); next(9); return;
    case 6: show<self, 5>(cpu, kPlain, 15); next(10); return;
    case 9:
      show<self, 6>(cpu, kYesNo, 16);
      preselect_right<2>(cpu);
      next(11);
      return;
    case 10:
    case 11:
    case 13: show<self, 7>(cpu, kPlain, 19); next(14); return;
    case 12: show<self, 8>(cpu, kPlain, 20); next(15); return;
    case 14: show<self, 9>(cpu, kPlain, 21); next(16); return;
    case 15:
      show<self, 10>(cpu, kPlain, 22);
      // Records the card as absent, so that the next poll does not report its absence as a change.
      set_field(cpu, scene::present, 0);
      next(17);
      return;
    // A status without a dialog, 0 among them, leaves no state to wait in, so the scene ends.
    default: call_from<self, at::gm_801A4B60>(cpu); return;
  }
}

constexpr u32 kFrame = at::gm_Scene_MemCard_OnFrame;

template <u32 K>
void end_scene(Cpu& cpu) {
  call_from<kFrame, at::gm_801A4B60, K>(cpu);
}

template <u32 K>
void set_card_status(Cpu& cpu, u32 status) {
  call_from<kFrame, at::lbCardGame_SetCardStatus, K>(cpu, {status});
}

template <u32 K>
bool presence_changed(Cpu& cpu) {
  return call_from<kFrame, at::gm_801AF0D4, K>(cpu) != 0;
}

// A waiting step's confirm: none when the presence poll fired.
template <u32 PollK, u32 ButtonK>
bool confirmed(Cpu& cpu) {
  // The poll comes first because it also moves the cursor: a direction and a confirm in the same
  // frame choose the newly selected item. PollK and ButtonK drift apart because states 4 and 6
  // poll without reading a confirm.
  if (presence_changed<PollK>(cpu)) return false;
  if ((call_from<kFrame, at::gm_801AEDC8, ButtonK>(cpu) & kConfirmMask) == 0) return false;
  call_from<kFrame, at::lbAudioAx_80024030, ButtonK>(cpu, {kConfirmSound});
  return true;
}

bool left_chosen(Cpu& cpu) { return cursor(cpu) == 0; }

void go(Cpu& cpu, u32 state) { set_field(cpu, scene::state, state); }

// The save prompt; its two dialogs are the K-th and (K+1)-th of the frame.
template <u32 K>
void prompt(Cpu& cpu) {
  // Tests for exactly 1, while entry and state 2 test for nonzero. A flag of 2 would start in
  // state 1 yet get message 24. K and K + 1 are both taken, so the next `show` in the frame
  // routine starts at K + 2.
  if (field(cpu, scene::entry_flag) == 1) {
    show<kFrame, K>(cpu, kChoice, 23);
    go(cpu, 18);
  } else {
    show<kFrame, K + 1>(cpu, kChoice, 24);
    go(cpu, 19);
  }
}

void keep_card(Cpu& cpu) {
  set_field(cpu, scene::result, kKeepCard);
  go(cpu, kDone);
}

// The developer's message browser on port 0.
void browse_messages(Cpu& cpu, u32 held) {
  const u32 pressed = rt::read32(cpu, at::TUL_PadCopyStatus + tul_pad_status::pressed);
  const u32 id = rt::read16(cpu, at::gm_804D6872);
  // Stays equal to `id` at the ends of the range 6 to 24, and then no dialog is rebuilt. The first
  // dialog appears only after a move: from the initial 6, R shows message 7.
  u32 shown = id;
  if ((pressed & kL) != 0) {
    if (id > kFirstBrowsed) shown = id - 1;
  } else if ((pressed & kR) != 0) {
    if (id < kLastBrowsed) shown = id + 1;
  }
  if (shown != id) {
    rt::write16(cpu, at::gm_804D6872, u16(shown));
    show<kFrame, 0>(cpu, kPlain, shown);
  }
  if ((held & (kL | kR | kB)) == (kL | kR | kB)) end_scene<0>(cpu);
}

void gm_Scene_MemCard_OnFrame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 184);
  KeptGprs kept(cpu, 29, 172);
  if (i32(rt::read32(cpu, at::DbLevel)) >= kDeveloperLevel) {
    const u32 held = rt::read32(cpu, at::TUL_PadCopyStatus + tul_pad_status::held);
    // Once set, the flag stays set until the scene is entered again, so the browser replaces the
    // state machine for the rest of the visit.
    if ((held & (kL | kR | kA)) == (kL | kR | kA)) rt::write8(cpu, at::gm_804D6870, 1);
    if (rt::read8(cpu, at::gm_804D6870) != 0) {
      browse_messages(cpu, held);
      return;
    }
  }
  const u32 state = field(cpu, scene::state);
  // Has to precede the table read, which would otherwise run past the last entry.
  if (state > kLastState) {
    end_scene<1>(cpu);
    return;
  }
  // The guest branches through its table to the state's block.
  cpu.regs.ctr = rt::read32(cpu, at::gm_803DD648 + 4 * state);
  switch (state) {
    case 0: {
      const u32 r = call_from<kFrame, at::lb_8001CBBC>(cpu);
      call_from<kFrame, at::gmMainLib_8015FA34>(cpu, {r});
      // Results 0 and 2 finish with the card kept; any other result goes on to the full check in
      // state 1.
      if (r == 0 || r == 2)
        keep_card(cpu);
      else
        go(cpu, 1);
      return;
    }
    case 1: call_from<kFrame, at::gm_801AF250>(cpu); return;
    case 2:
      if (!confirmed<0, 0>(cpu)) return;
      if (!left_chosen(cpu)) {
        prompt<1>(cpu);
      } else if (field(cpu, scene::entry_flag) == 0) {
        go(cpu, 0);
        set_card_status<0>(cpu, kCardInUse);
      } else {
        keep_card(cpu);
        set_card_status<1>(cpu, kCardInUse);
        call_from<kFrame, at::lbCardGame_SaveChanges>(cpu);
      }
      return;
    case 3:
      if (!confirmed<1, 1>(cpu)) return;
      if (left_chosen(cpu)) {
        // Only the notice is opened here. The work it announces runs in state 4 on a later frame,
        // and states 5 and 6 split theirs in the same way.
        show<kFrame, 3>(cpu, kPlain, 9);
        go(cpu, 4);
      } else {
        prompt<4>(cpu);
      }
      return;
    case 4:
      // No confirm is awaited in this state. A presence change only puts the work off to the next
      // frame, as the state stays the same.
      if (presence_changed<2>(cpu)) return;
      if (call_from<kFrame, at::lb_8001CC4C>(cpu) != 0) {
        show<kFrame, 6>(cpu, kPlain, 13);
        go(cpu, 8);
      } else {
        show<kFrame, 7>(cpu, kPlain, 11);
        go(cpu, 6);
      }
      return;
    case 5:
      if (!confirmed<3, 2>(cpu)) return;
      if (left_chosen(cpu)) {
        show<kFrame, 8>(cpu, kPlain, 11);
        go(cpu, 6);
      } else {
        prompt<9>(cpu);
      }
      return;
    case 6:
      if (presence_changed<4>(cpu)) return;
      if (call_from<kFrame, at::lb_8001C8BC>(cpu) != 0) {
        show<kFrame, 11>(cpu, kPlain, 13);
        go(cpu, 8);
      } else {
        show<kFrame, 12>(cpu, kPlain, 12);
        go(cpu, 7);
      }
      return;
    case 7:
      if (!confirmed<5, 3>(cpu)) return;
      keep_card(cpu);
      set_card_status<2>(cpu, kCardInUse);
      return;
    case 8:
      if (confirmed<6, 4>(cpu)) prompt<13>(cpu);
      return;
    case 9:
    case 10:
      if (confirmed<7, 5>(cpu)) prompt<15>(cpu);
      return;
    case 11:
      if (!confirmed<8, 6>(cpu)) return;
      if (!left_chosen(cpu)) {
        prompt<19>(cpu);
      } else if (call_from<kFrame, at::lb_8001B8C8>(cpu, {rt::read8(cpu, at::enter_data + scene::slot)}) != 0) {
        show<kFrame, 17>(cpu, kPlain, 18);
        go(cpu, 13);
      } else {
        show<kFrame, 18>(cpu, kPlain, 17);
        go(cpu, 12);
      }
      return;
    case 12:
      // After this notice the card is checked again from the start, whereas the other outcome,
      // state 13, leads to the save prompt.
      if (confirmed<9, 7>(cpu)) go(cpu, 1);
      return;
    case 13:
      if (confirmed<10, 8>(cpu)) prompt<21>(cpu);
      return;
    case 14:
    case 15:
    case 16:
    case 17:
      if (confirmed<11, 9>(cpu)) prompt<23>(cpu);
      return;
    case 18:
    case 19:
      if (!confirmed<12, 10>(cpu)) return;
      if (left_chosen(cpu)) {
        // Go on without saving.
        set_field(cpu, scene::result, 0);
        go(cpu, kDone);
        set_card_status<3>(cpu, kCardUnused);
      } else {
        // The right item returns to state 1, which reads the card's status anew and may show a
        // different dialog.
        go(cpu, 1);
      }
      return;
    default: end_scene<2>(cpu); return;
  }
}

void gm_Scene_MemCard_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_MemCard_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 enter = cpu.regs.gpr[3];
  // Clears the whole record first, so a null `enter` leaves slot 0, a zero entry flag and
  // therefore state 0.
  call_from<self, at::memzero>(cpu, {at::enter_data, scene::kSize});
  if (enter != 0) copy_record(cpu, at::enter_data, enter, scene::kDataSize);
  set_field(cpu, scene::state, field(cpu, scene::entry_flag) != 0 ? 1 : 0);
  // The incoming byte is passed through to the outgoing half, and nothing else in the scene writes
  // it.
  rt::write8(cpu, at::enter_data + scene::extra_out, rt::read8(cpu, at::enter_data + scene::extra));
  card_save::load_archive<self>(cpu);
  call_from<self, at::gm_801ADDD8>(cpu);
  rt::write8(cpu, at::gm_804D6870, 0);
  rt::write16(cpu, at::gm_804D6872, u16(kFirstBrowsed));
}

void gm_Scene_MemCard_OnExit(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_MemCard_OnExit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // A null destination skips the copy, but the window is still handled below.
  if (const u32 exit = cpu.regs.gpr[3]; exit != 0)
    copy_record(cpu, exit, at::enter_data + scene::result, scene::kDataSize);
  call_from<self, at::gm_801AE848>(cpu, {0});
}

constexpr Port kPorts[] = {
    {at::gm_801AEE6C, gm_801AEE6C, rt::return_kind::none},
    {at::gm_801AF0D4, gm_801AF0D4, rt::return_kind::r3},
    {at::gm_801AF250, gm_801AF250, rt::return_kind::none},
    {at::gm_Scene_MemCard_OnFrame, gm_Scene_MemCard_OnFrame, rt::return_kind::none},
    {at::gm_Scene_MemCard_OnEnter, gm_Scene_MemCard_OnEnter, rt::return_kind::none},
    {at::gm_Scene_MemCard_OnExit, gm_Scene_MemCard_OnExit, rt::return_kind::none},
};
// Rows must stay in order of guest address; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmscmemcard
