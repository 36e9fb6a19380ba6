// The album's main proc while it works with the card in the other slot:
// copying the selected snapshot there (question, refusals, reading, writing
// with its progress bar, done) and switching the album to that card.
#include "game/tu/vantor__mn__mnsnap/main_proc_states.h"

namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc {

namespace {

namespace snd = interface_sound;

// Shown by copy_writing once the write has ended well; it has one id for both slots, unlike the
// paired messages below.
constexpr u32 kCopyDoneMessage = 335;
constexpr u32 kProgressBar = 9;  // message_joints
// All three are loaded into wait_frames: the bar takes its first step 80 frames into the write and
// later ones 100 frames apart, and the closing message stands for 30 frames.
constexpr u32 kProgressFrames = 100, kWriteFirstStep = 80, kDoneFrames = 30;

// Whether snapshot i of the card in slot s can be copied to the other
// card: 0 it can; 1 no room; 2 no card; 3, 4, 5 card status -1, -2, -3.
u16 album_check_copy_target(Cpu& cpu, u32 s, u32 i) {
  const u32 t = s ^ 1;
  const u16 g = rt::read16(cpu, album::half_at(album::card_status, t));
  // Folds the status halfword into a code by 16-bit wraparound. An empty slot, 0, gives 2; 0xFFFF
  // (-1) gives 2 - 65535, which wraps to 3; 0xFFFE gives 4 and 0xFFFD gives 5. Statuses outside
  // these go on to the room checks.
  if (g == 0 || g > 0xFFFC) return u16(2 - g);
  if (call_from<kBody, at::lbSnap_8001D3CC>(cpu, {t}) == 0) return 1;
  const i32 room = i32(call_from<kBody, at::lbSnap_8001D3B0>(cpu, {t}));
  // The snapshot's size comes zero-extended; the guest compares the words signed.
  const u32 needed = call_from<kBody, at::lbSnap_8001D3E8>(cpu, {s, i});
  // An exact fit is accepted, since only room below the needed size refuses.
  return room < i32(needed) ? 1 : 0;
}

// A row of the refusal table: the first id of a message pair and the state that waits while the
// message is shown.
struct Refusal {
  u32 first_id;  // for the other slot 0 (slot 1 in use); the next for slot 1
  i32 next;
};
// Indexed by the result of album_check_copy_target minus 1, so the rows must stay in the order of
// its codes 1 to 5. Only the missing card has a waiting state of its own, because that state ends
// when a card appears, while copy_refused ends when the card is gone.
constexpr Refusal kRefusals[] = {{325, album::state::copy_refused},
                                 {327, album::state::copy_no_card},
                                 {331, album::state::copy_refused},
                                 {333, album::state::copy_refused},
                                 {329, album::state::copy_refused}};

// The window shut and its text freed, as a declined message does it.
template <u32 KFree>
void drop_message(Cpu& cpu) {
  set_state(cpu, album::state::options);
  album_close_message<KFree>(cpu);
}

// The copy question back (the card in the other slot changed).
template <u32 KText, u32 KPrompt>
void ask_copy_again(Cpu& cpu) {
  // The prompt argument is 1 for a question and 0 for the refusals. Nothing is checked here:
  // copy_question runs the whole target check again when the player confirms.
  set_state(cpu, album::state::copy_question);
  set_text<KText>(cpu, field(cpu, album::slot) == 0 ? 324 : 323);
  set_prompt<KPrompt>(cpu, 1);
}

// The card in use switched to the other slot's.
template <u32 KPage, u32 KLabels, u32 KAssert, u32 KDirty, u32 KClear, u32 KSet>
void album_switch_card(Cpu& cpu) {
  // Callers must have found a positive status and at least one snapshot on the other card. The
  // slot is changed first, so that the page, labels and cursor drawn after it belong to the new
  // card; cursor and page restart at 0.
  set_state(cpu, album::state::browse);
  set_field(cpu, album::slot, other_slot(cpu));
  set_field(cpu, album::cursor, 0);
  show_page<KPage>(cpu, 0);
  rewrite_labels<KLabels>(cpu);
  album_show_cursor<KAssert, KDirty, KClear, KSet>(cpu);
}

// The id of a message about the other card's error status st (negative).
u32 other_card_error_message(i32 st, bool slot0) {
  // Yields the same ids as rows 3 to 5 of kRefusals. Status -1 gives 332 with slot 0 in use and
  // 331 with slot 1; a status other than -1 and -2 takes the 330 and 329 pair.
  const u32 id = st == -2 ? 334 : st == -1 ? 332 : 330;
  return slot0 ? id : id - 1;
}

}  // namespace

// Answer 2 goes back to the options, answer 1 starts the copy, and with another value the question
// stays up for the next frame.
void copy_question(Cpu& cpu) {
  const u32 answer = field(cpu, album::message_answer);
  if (answer == 2) {
    sound<26>(cpu, snd::kBack);
    album_close_message<15>(cpu);
    set_state(cpu, album::state::options);
    return;
  }
  if (answer != 1) return;
  album_watch_card<4, 12>(cpu, other_slot(cpu));
  const u16 v = album_check_copy_target(cpu, field(cpu, album::slot), field(cpu, album::cursor));
  if (v != 0) {
    // v is 1 to 5 here, so v - 1 stays inside the table. For v = 2 with slot 0 in use the row
    // starts at 327 and the message is 328.
    const Refusal& r = kRefusals[v - 1];
    sound<27>(cpu, snd::kRefused);
    set_text<8>(cpu, field(cpu, album::slot) == 1 ? r.first_id : r.first_id + 1);
    set_prompt<8>(cpu, 0);
    set_state(cpu, r.next);
    return;
  }
  sound<28>(cpu, snd::kAccept);
  // The state is set before the read is started; if the read does not report a running task, the
  // reset at the end takes the album back to the slot choice.
  set_state(cpu, album::state::copy_reading);
  call_from<kBody, at::TUL_JObjClearFlags, 0>(cpu, {joint_of(cpu, album::message_joints, 8), album::kHidden});
  // The bar starts at -6.9, jumps to -3.0 when the writing begins and ends at 5.0. Unlike those
  // two, -6.9 has no exact single value, so it is rounded first.
  jobj_set_translate_x<kBody, 32, 8>(cpu, joint_of(cpu, album::message_joints, kProgressBar), ppc::to_single(-6.9));
  call_from<kBody, at::TUL_JObjSetFlags, 16>(cpu, {joint_of(cpu, album::message_joints, 4), album::kHidden});
  call_from<kBody, at::TUL_JObjSetFlags, 17>(cpu, {joint_of(cpu, album::message_joints, 5), album::kHidden});
  set_field(cpu, album::read_status,
            call_from<kBody, at::lbSnap_8001E058>(cpu, {field(cpu, album::slot), field(cpu, album::cursor)}));
  if (field(cpu, album::read_status) == album::kTaskRunning) return;
  album_reset_to_slot_select<24, 26, 18, 16, 2, 8, 13, 2>(cpu);
}

// Only answer 2 dismisses this message. Otherwise it polls the other slot, and a nonzero status,
// even an error, brings the question back.
void copy_no_card(Cpu& cpu) {
  if (field(cpu, album::message_answer) == 2) {
    sound<29>(cpu, snd::kBack);
    drop_message<17>(cpu);
    return;
  }
  album_watch_card<5, 15>(cpu, other_slot(cpu));
  if (card_status_of(cpu, other_slot(cpu)) != 0) ask_copy_again<9, 9>(cpu);
}

// The reverse of copy_no_card: any nonzero answer dismisses the message, and the question returns
// once the refused card has been taken out.
void copy_refused(Cpu& cpu) {
  if (field(cpu, album::message_answer) != 0) {
    sound<30>(cpu, snd::kBack);
    drop_message<18>(cpu);
    return;
  }
  album_watch_card<6, 16>(cpu, other_slot(cpu));
  if (card_status_of(cpu, other_slot(cpu)) == 0) ask_copy_again<10, 10>(cpu);
}

// Runs each frame until the read task ends. The first call only tells whether the task still runs;
// the result of the second decides, and nonzero abandons the copy. The write is started here as
// well, and the state moves on only if it reports a running task.
void copy_reading(Cpu& cpu) {
  if (call_from<kBody, at::lbCardNew_CompleteNextTask, 3>(cpu) == album::kTaskRunning) return;
  if (call_from<kBody, at::lbCardNew_CompleteNextTask, 4>(cpu) != 0) {
    album_reset_to_slot_select<26, 28, 19, 19, 3, 9, 17, 3>(cpu);
    return;
  }
  if (call_from<kBody, at::lbSnap_8001DF6C>(cpu, {other_slot(cpu)}) == album::kTaskRunning) {
    set_state(cpu, album::state::copy_writing);
    jobj_set_translate_x<kBody, 33, 9>(cpu, joint_of(cpu, album::message_joints, kProgressBar), -3.0);
    set_field(cpu, album::wait_frames, kWriteFirstStep);
    return;
  }
  album_reset_to_slot_select<28, 30, 20, 20, 4, 10, 19, 4>(cpu);
}

void copy_writing(Cpu& cpu) {
  // copy_reading loads 80 before this state is entered, so the count reaches 0 and is reloaded
  // without passing below it.
  set_field(cpu, album::wait_frames, field(cpu, album::wait_frames) - 1);
  if (field(cpu, album::wait_frames) == 0) {
    set_field(cpu, album::wait_frames, kProgressFrames);
    const u32 bar = joint_of(cpu, album::message_joints, kProgressBar);
    const f64 x = jobj_get_translate_x<kBody, 34>(cpu, bar);
    // The bar follows elapsed frames, not the amount written. From -3.0 it goes to 0.0 after 80
    // frames and 3.0 after 180, then waits there, because 3.0 is no longer below the limit, until
    // the finished write puts it at 5.0.
    if (x < 3.0)
      jobj_set_translate_x<kBody, 35, 10>(cpu, joint_of(cpu, album::message_joints, kProgressBar), ppc::fadds(x, 3.0));
  }
  if (call_from<kBody, at::lbCardNew_CompleteNextTask, 5>(cpu) == album::kTaskRunning) return;
  if (call_from<kBody, at::lbCardNew_CompleteNextTask, 6>(cpu) != 0) {
    album_reset_to_slot_select<30, 32, 21, 21, 5, 11, 21, 5>(cpu);
    return;
  }
  // The slot is probed again before the labels are rewritten, as the write has just changed what
  // that card holds.
  probe_slot<23>(cpu, other_slot(cpu));
  rewrite_labels<12>(cpu);
  set_text<11>(cpu, kCopyDoneMessage);
  set_state(cpu, album::state::copy_done);
  set_field(cpu, album::wait_frames, kDoneFrames);
  jobj_set_translate_x<kBody, 36, 11>(cpu, joint_of(cpu, album::message_joints, kProgressBar), 5.0);
}

void copy_done(Cpu& cpu) {
  // Counts 30 frames down to 0 and closes the window on the next one. No answer is read, so the
  // player cannot shorten the wait.
  if (field(cpu, album::wait_frames) != 0) {
    set_field(cpu, album::wait_frames, field(cpu, album::wait_frames) - 1);
    return;
  }
  album_close_message<22>(cpu);
  set_state(cpu, album::state::browse);
}

void other_card_question(Cpu& cpu) {
  const u32 answer = field(cpu, album::message_answer);
  if (answer == 2) {
    sound<31>(cpu, snd::kBack);
    album_close_message<23>(cpu);
    set_state(cpu, album::state::options);
    return;
  }
  if (answer != 1) return;
  const u32 t = other_slot(cpu);
  album_watch_card<7, 24>(cpu, t);
  const bool slot0 = field(cpu, album::slot) == 0;
  const i32 st = card_status_of(cpu, t);
  if (st == 0) {
    sound<32>(cpu, snd::kRefused);
    set_text<12>(cpu, slot0 ? 328 : 327);
    set_prompt<11>(cpu, 0);
    set_state(cpu, album::state::other_card_missing);
    return;
  }
  // A negative status is an error with its own message. Past this test the card is usable, and the
  // snapshot count decides between switching and refusing, since an empty card has nothing to
  // browse.
  if (st < 0) {
    set_text<13>(cpu, other_card_error_message(st, slot0));
    set_prompt<12>(cpu, 0);
    sound<33>(cpu, snd::kRefused);
    set_state(cpu, album::state::other_card_refused);
  } else if (snap_count_of(cpu, t) != 0) {
    sound<34>(cpu, snd::kAccept);
    album_close_message<24>(cpu);
    album_switch_card<5, 13, 37, 12, 16, 22>(cpu);
  } else {
    sound<35>(cpu, snd::kRefused);
    set_text<14>(cpu, slot0 ? 322 : 321);
    set_prompt<13>(cpu, 0);
    set_state(cpu, album::state::other_card_refused);
    sound<36>(cpu, snd::kRefused);
  }
}

// Polls until a card turns up and then sorts it as other_card_question does, without asking again:
// a card with snapshots is switched to at once, while an error or an empty card leads to the
// refusal.
void other_card_missing(Cpu& cpu) {
  if (field(cpu, album::message_answer) == 2) {
    sound<37>(cpu, snd::kBack);
    drop_message<25>(cpu);
    return;
  }
  const u32 t = other_slot(cpu);
  album_watch_card<8, 25>(cpu, t);
  const bool slot0 = field(cpu, album::slot) == 0;
  const i32 st = card_status_of(cpu, t);
  if (st == 0) return;
  if (st < 0) {
    set_text<15>(cpu, other_card_error_message(st, slot0));
    set_prompt<14>(cpu, 0);
    sound<38>(cpu, snd::kRefused);
    set_state(cpu, album::state::other_card_refused);
  } else if (snap_count_of(cpu, t) != 0) {
    album_close_message<26>(cpu);
    album_switch_card<6, 14, 39, 13, 17, 23>(cpu);
  } else {
    set_text<16>(cpu, slot0 ? 322 : 321);
    set_prompt<15>(cpu, 0);
    set_state(cpu, album::state::other_card_refused);
    sound<39>(cpu, snd::kRefused);
  }
}

void other_card_refused(Cpu& cpu) {
  if (field(cpu, album::message_answer) == 2) {
    sound<40>(cpu, snd::kBack);
    drop_message<27>(cpu);
    return;
  }
  const u32 t = other_slot(cpu);
  album_watch_card<9, 26>(cpu, t);
  // Taking the refused card out brings the question back, with prompt 1 so that it can be answered
  // again.
  if (card_status_of(cpu, t) == 0) {
    set_text<17>(cpu, field(cpu, album::slot) == 0 ? 338 : 337);
    set_prompt<16>(cpu, 1);
    set_state(cpu, album::state::other_card_question);
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc
