// The album's main proc: each frame the input, the two cursors, the guard
// of the card in use, the message window, the work of the current state and
// the thumbnails still to load; and its first states, the start-up card
// probe, the slot choice and the message about the chosen slot.
#include "game/records/main_menu_state.h"
#include "game/tu/vantor__mn__mnsnap/main_proc_states.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace main_proc {
namespace {

namespace ms = main_menu_state;
namespace snd = interface_sound;

constexpr u32 kNoCardMessage = 320;

// The two states in which a card task is under way; guard_card keeps its own card calls away from
// them.
bool busy(i32 state) { return state == album::state::copy_reading || state == album::state::copy_writing; }

// The guard of the card in use, from the browsing on: whether the frame
// goes on (false after a reset to the slot choice).
bool guard_card(Cpu& cpu) {
  const i32 state = signed_field(cpu, album::screen_state);
  if (!busy(state)) album_watch_card<0, 0>(cpu, field(cpu, album::slot));
  // Only status 1 lets the frame go on: a removed card (0) and an error (negative) both lead to
  // the slot choice. The watch above is skipped during a copy, but this test is not.
  if (card_status_of(cpu, field(cpu, album::slot)) != 1) {
    // A copy's running task is let finish first.
    if (busy(state)) wait_for_card_task<0>(cpu);
    album_reset_to_slot_select<0, 0, 0, 0, 0, 0, 1, 0>(cpu);
    return false;
  }
  if (card_status_of(cpu, other_slot(cpu)) == 1 && !busy(state)) {
    // A nonzero result marks the other slot as having no card. The status is then read again, so
    // the labels are rewritten only when it has really changed; mnSnap_80253964 prints a count for
    // status 1 alone.
    if (call_from<kBody, at::lbSnap_8001D350>(cpu, {other_slot(cpu)}) != 0)
      rt::write16(cpu, album::half_at(album::card_status, other_slot(cpu)), 0);
    if (card_status_of(cpu, other_slot(cpu)) != 1) rewrite_labels<1>(cpu);
  }
  return true;
}

void update_message(Cpu& cpu, const Frame& f) {
  // The input is handed over as a 64-bit value in two words, high word 0 first.
  call_from<kBody, at::mnSnap_8025441C>(cpu, {0, f.input});
  // The window is posed once per frame while the timer runs down; slot_select ignores input for as
  // long as it is nonzero.
  if (field(cpu, album::message_timer) != 0) {
    set_field(cpu, album::message_timer, field(cpu, album::message_timer) - 1);
    album_pose_message_window<2, 2, 0>(cpu);
  }
}

// Slot -1 and message 320: no card in either slot.
template <u32 KPrompt, u32 KFlags, u32 KFree, u32 KCreate, u32 KText, u32 KReq, u32 KAnim, u32 KAssert, u32 KSound>
void no_card_opening(Cpu& cpu) {
  // The field is stored unsigned, so readers must use signed_field to see the -1. It must not
  // serve as a slot index; slot_select tests for it first.
  set_field(cpu, album::slot, u32(-1));
  album_open_message<KPrompt, KFlags, KFree, KCreate, KText, KReq, KAnim, KAssert>(cpu, kNoCardMessage, 0);
  sound<KSound>(cpu, snd::kRefused);
}

// Counts wait_frames down, probing slot 0 when 5 are left and slot 1 when 2 are left. The tests
// follow the decrement, so the count has to start at 6 or more for both probes to happen. The
// frame after it reaches 0 chooses the slot.
void startup(Cpu& cpu) {
  if (field(cpu, album::wait_frames) != 0) {
    set_field(cpu, album::wait_frames, field(cpu, album::wait_frames) - 1);
    if (field(cpu, album::wait_frames) == 5)
      probe_slot<3>(cpu, 0);
    else if (field(cpu, album::wait_frames) == 2)
      probe_slot<4>(cpu, 1);
    return;
  }
  set_state(cpu, album::state::slot_select);
  // The same counter now times the slot frames' animation, which slot_select advances for these 11
  // frames.
  set_field(cpu, album::wait_frames, 11);
  set_field(cpu, album::slot, 0);
  pose_slot_frames<4, 4>(cpu);
  set_field(cpu, album::thumbs_left, 0);
  // Any nonzero status counts as a card, errors included, and slot 0 is preferred. What is wrong
  // with a card is told only when the player confirms its slot.
  if (card_status_of(cpu, 0) != 0)
    set_field(cpu, album::slot, 0);
  else if (card_status_of(cpu, 1) != 0)
    set_field(cpu, album::slot, 1);
  else
    no_card_opening<0, 0, 1, 0, 0, 6, 6, 1,
                    0>(cpu);
  pose_slot_icons<kBody, 0, 2>(cpu);
}

// The message of a card that cannot be used, by its status.
u32 card_error_message(i32 status, bool slot0) {
  // These are the same pairs that kRefusals uses for the statuses in copying; a status other than
  // -1 and -2 falls to the 329 pair.
  if (status == -1) return pair_id(slot0, 331);
  if (status == -2) return pair_id(slot0, 333);
  return pair_id(slot0, 329);
}

// Three outcomes: a good card with snapshots opens the browsing at page 0, a good but empty card
// gets message pair 321, and a card with an error gets the message for its status. Both refusals
// wait in slot_message.
void confirm_slot(Cpu& cpu, u32 s) {
  if (card_status_of(cpu, s) == 1 && snap_count_of(cpu, s) != 0) {
    sound<4>(cpu, snd::kAccept);
    set_state(cpu, album::state::browse);
    set_field(cpu, album::cursor, 0);
    show_page<0>(cpu, 0);
    rewrite_labels<2>(cpu);
    album_show_cursor<3, 0, 0, 1>(cpu);
  } else if (card_status_of(cpu, s) == 1) {
    set_state(cpu, album::state::slot_message);
    sound<5>(cpu, snd::kRefused);
    album_open_message<2, 4, 4, 2, 2, 10, 12, 5>(
        cpu, pair_id(field(cpu, album::slot) == 0, 321), 0);
    sound<6>(cpu, snd::kRefused);
  } else {
    set_state(cpu, album::state::slot_message);
    sound<7>(cpu, snd::kRefused);
    album_open_message<3, 6, 5, 3, 3, 12, 14, 6>(
        cpu, card_error_message(card_status_of(cpu, s), field(cpu, album::slot) == 0), 0);
  }
}

void slot_select(Cpu& cpu, const Frame& f) {
  // Taken before the decrement below, so the frame that brings wait_frames from 1 to 0 still
  // counts as settling, and input is first accepted on the next one.
  const bool settling = field(cpu, album::message_timer) != 0 || field(cpu, album::wait_frames) != 0;
  if (!settling) {
    album_watch_card<1, 5>(cpu, 0);
    album_watch_card<2, 6>(cpu, 1);
  }
  if (field(cpu, album::wait_frames) != 0) {
    set_field(cpu, album::wait_frames, field(cpu, album::wait_frames) - 1);
    call_from<kBody, at::TUL_JObjAnim, 8>(cpu, {joint_of(cpu, album::slot_joints, 0)});
    call_from<kBody, at::TUL_JObjAnim, 9>(cpu, {joint_of(cpu, album::slot_joints, 2)});
  }
  if (settling) return;
  // Takes down the no-card message once either slot has a card; the tests below then give up slot
  // -1 for a real one.
  if (card_status_of(cpu, 0) != 0 || card_status_of(cpu, 1) != 0) album_close_message<2>(cpu);
  if (signed_field(cpu, album::slot) < 0) {
    if (card_status_of(cpu, 0) != 0)
      set_field(cpu, album::slot, 0);
    else if (card_status_of(cpu, 1) != 0)
      set_field(cpu, album::slot, 1);
  } else if (card_status_of(cpu, field(cpu, album::slot)) == 0) {
    // The chosen card is gone: the other slot takes over if it holds a card, otherwise the slot
    // becomes -1 and the no-card message opens.
    if (card_status_of(cpu, other_slot(cpu)) != 0)
      set_field(cpu, album::slot, other_slot(cpu));
    else
      no_card_opening<1, 2, 3, 1, 1, 8, 10, 2,
                      1>(cpu);
  }
  // The icon loop keeps its counter in the frame's first local word.
  const u32 counter = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, counter, 0);
  while (i32(rt::read32(cpu, counter)) <= 1) {
    pose_slot_icon<kBody, 2, 4>(cpu, rt::read32(cpu, counter));
    rt::write32(cpu, counter, rt::read32(cpu, counter) + 1);
  }
  // Read only now, since the steps above may have changed the slot.
  const i32 s = signed_field(cpu, album::slot);
  // The choice moves only onto a slot with a card, and the return keeps a press of A in the same
  // frame from confirming the slot just reached.
  if (s == 1 && (f.input & menu_input::kLeft) && card_status_of(cpu, 0) != 0) {
    sound<2>(cpu, snd::kStep);
    set_field(cpu, album::slot, 0);
    pose_slot_icons<kBody, 3, 5>(cpu);
    return;
  }
  if (s == 0 && (f.input & menu_input::kRight) && card_status_of(cpu, 1) != 0) {
    sound<3>(cpu, snd::kStep);
    set_field(cpu, album::slot, 1);
    pose_slot_icons<kBody, 5, 7>(cpu);
    return;
  }
  // The test for s >= 0 keeps the no-card value -1 from being used as an index.
  if ((f.input & menu_input::kA) && s >= 0) confirm_slot(cpu, u32(s));
}

// Ends on any answer or when the chosen card is taken out, but only an answer plays the back
// sound. Both ways return to the slot choice, which looks at the cards afresh.
void slot_message(Cpu& cpu) {
  album_watch_card<3, 7>(cpu, field(cpu, album::slot));
  if (field(cpu, album::message_answer) != 0) sound<8>(cpu, snd::kBack);
  if (card_status_of(cpu, field(cpu, album::slot)) != 0 && field(cpu, album::message_answer) == 0) return;
  set_state(cpu, album::state::slot_select);
  album_close_message<6>(cpu);
}

void run_state(Cpu& cpu, const Frame& f) {
  namespace st = album::state;
  // One state function runs per frame. A state set inside it takes effect on the next frame,
  // because the value is read once here.
  switch (signed_field(cpu, album::screen_state)) {
    case st::startup: startup(cpu); break;
    case st::slot_select: slot_select(cpu, f); break;
    case st::slot_message: slot_message(cpu); break;
    case st::browse: browse(cpu, f); break;
    case st::unreadable_question: unreadable_question(cpu); break;
    case st::options: options(cpu, f); break;
    case st::full_view: full_view(cpu, f); break;
    case st::move: move(cpu, f); break;
    case st::copy_question: copy_question(cpu); break;
    case st::copy_no_card: copy_no_card(cpu); break;
    case st::copy_refused: copy_refused(cpu); break;
    case st::copy_reading: copy_reading(cpu); break;
    case st::copy_writing: copy_writing(cpu); break;
    case st::copy_done: copy_done(cpu); break;
    case st::delete_question: delete_question(cpu); break;
    case st::other_card_question: other_card_question(cpu); break;
    case st::other_card_missing: other_card_missing(cpu); break;
    case st::other_card_refused: other_card_refused(cpu); break;
    default: break;
  }
}

}  // namespace
}  // namespace main_proc

void fn_802545C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 440);
  const main_proc::Frame f{call_from<kBody, at::mn_80229624>(cpu, {menu_input::kAllPorts})};
  rt::write32(cpu, main_menu_state::kEvents, 0);
  rt::write32(cpu, main_menu_state::kEvents + 4, f.input);
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {field(cpu, album::cursor_joint)});
  call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {field(cpu, album::move_cursor_joint)});
  // The guard runs before the state's work, so states from browse on start with status 1 in the
  // slot in use. After a reset the rest of the frame is skipped, including the thumbnail loading.
  if (signed_field(cpu, album::screen_state) >= album::state::browse && !main_proc::guard_card(cpu)) return;
  if (field(cpu, album::message_open) != 0) main_proc::update_message(cpu, f);
  main_proc::run_state(cpu, f);
  while (field(cpu, album::thumbs_left) != 0) call_from<kBody, at::mnSnap_8025329C>(cpu);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
