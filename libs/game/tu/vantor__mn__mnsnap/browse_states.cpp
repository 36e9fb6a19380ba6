// The album's main proc while the player works with the snapshots of the
// card in use: browsing the pages, the options menu, the full view, moving
// a snapshot and the two delete questions.
#include "game/tu/vantor__mn__mnsnap/main_proc_states.h"

namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc {

namespace {

namespace snd = interface_sound;

constexpr u32 kDeleteUnreadableMessage = 339, kDeleteMessage = 336;
constexpr u32 kAskDeleteSound = 7;
// kOptions and kLastOption must agree with the Option values: the first bounds the loops over
// option_joints, the second is where the menu wraps.
constexpr u32 kOptions = 5;
constexpr i32 kLastOption = 4;
constexpr u16 kPictureWidth = 640, kPictureHeight = 480;

// These are the values option_cursor takes; the same number indexes option_joints, so the order is
// also that of the joints.
enum Option : i32 { view = 0, move_snapshot = 1, copy = 2, erase = 3, other_card = 4 };

// The options menu posed for option_cursor; 1 with the confirm highlight.
template <u32 K>
void pose_options(Cpu& cpu, u32 confirm) {
  // K is the number of this call among the body's calls to the same function, so each use passes
  // its own.
  call_from<kBody, at::mnSnap_80253AE4, K>(cpu, {confirm});
}

// Advances the chosen option's joints by one frame and counts that frame off. Call it with
// wait_frames nonzero: from 0 the counter would step below zero, and the loop in options that runs
// until exactly 0 would not end where it should.
void step_option_animation(Cpu& cpu) {
  call_from<kBody, at::TUL_JObjAnimAll, 9>(cpu, {joint_of(cpu, album::option_joints, field(cpu, album::option_cursor))});
  set_field(cpu, album::wait_frames, field(cpu, album::wait_frames) - 1);
}

// The picture joint's image descriptor, asserted link by link (the unit's
// texture header lines) before it is followed.
void check_picture_path(Cpu& cpu, u32 joint) {
  // The path runs joint + 0x18, + 0x08, + 0x08, + 0x58, each link read from the one before. The
  // numbers 181 to 185 are the line numbers handed to the assert. There is no return after a
  // failed check, so the order matters: each link is tested before the next read uses it.
  if (joint == 0) call_from<kBody, at::__assert, 14>(cpu, {at::mnSnap_803F0168, 181, at::mnSnap_804D5070});
  const u32 dobj = rt::read32(cpu, joint + 0x18);
  if (dobj == 0) call_from<kBody, at::__assert, 15>(cpu, {at::mnSnap_803F0168, 182, 0x803F0174});
  const u32 mobj = rt::read32(cpu, dobj + 0x08);
  if (mobj == 0) call_from<kBody, at::__assert, 16>(cpu, {at::mnSnap_803F0168, 183, 0x803F0184});
  const u32 tobj = rt::read32(cpu, mobj + 0x08);
  if (tobj == 0) call_from<kBody, at::__assert, 17>(cpu, {at::mnSnap_803F0168, 184, 0x803F0198});
  if (rt::read32(cpu, tobj + 0x58) == 0) call_from<kBody, at::__assert, 18>(cpu, {at::mnSnap_803F0168, 185, 0x803F01B4});
}

// Follows the path afresh on each call and tests nothing itself, so check_picture_path has to run
// first.
u32 picture_descriptor(Cpu& cpu) {
  return rt::read32(cpu, first_texture(cpu, field(cpu, album::picture_joint)) + 0x58);
}

// Shows the picture without reading the card: the thumbnail buffers already hold 640 x 480 images,
// so the picture joint's descriptor is pointed at the buffer of the cursor's position. For
// position 2 the address comes from the word at kImageBuffers + 8.
void open_full_view(Cpu& cpu) {
  sound<17>(cpu, snd::kAccept);
  set_state(cpu, album::state::full_view);
  call_from<kBody, at::TUL_JObjClearFlagsAll, 4>(cpu, {field(cpu, album::picture_joint), album::kHidden});
  const u32 image =
      field(cpu, album::word_at(album::kImageBuffers, u32(position_of(signed_field(cpu, album::cursor)))));
  check_picture_path(cpu, field(cpu, album::picture_joint));
  rt::write32(cpu, picture_descriptor(cpu) + 0x00, image);
  rt::write16(cpu, picture_descriptor(cpu) + 0x04, kPictureWidth);
  rt::write16(cpu, picture_descriptor(cpu) + 0x06, kPictureHeight);
}

// Swaps the options menu for the move cursor. The joints at options_joints[1] advance one frame
// here and four more in move, one per frame, as wait_frames counts down from 4.
void start_move(Cpu& cpu) {
  sound<18>(cpu, snd::kAccept);
  set_state(cpu, album::state::move);
  call_from<kBody, at::TUL_JObjAnimAll, 11>(cpu, {joint_of(cpu, album::options_joints, 1)});
  set_field(cpu, album::wait_frames, 4);
  // The guest unrolls the five entries: sites 6 to 10.
  for (u32 i = 0; i < kOptions; ++i)
    call_at_site(cpu, at::TUL_JObjSetFlagsAll, 6 + i, {joint_of(cpu, album::option_joints, i), album::kHidden});
  call_from<kBody, at::TUL_JObjClearFlagsAll, 5>(cpu, {field(cpu, album::move_cursor_joint), album::kHidden});
  // The destination starts on the snapshot itself, so pressing A before any step is refused in
  // move.
  set_field(cpu, album::move_dest, field(cpu, album::cursor));
  album_place_move_cursor<Marking::b, 19, 0, 6, 11>(
      cpu);
}

// Acts on option_cursor. Viewing and moving start at once; the other three open a message and
// enter a question state that waits for message_answer.
void choose_option(Cpu& cpu) {
  // Any slot other than 0 counts as slot 1, and the message number follows from it: a copy asks
  // with 324 from slot 0 and with 323 from slot 1.
  const bool slot0 = field(cpu, album::slot) == 0;
  switch (signed_field(cpu, album::option_cursor)) {
    case view: open_full_view(cpu); break;
    case move_snapshot: start_move(cpu); break;
    case copy:
      sound<19>(cpu, snd::kAccept);
      // The copy goes to the other card.
      album_open_message<5, 10, 12, 5, 5, 18, 20, 21>(cpu, slot0 ? 324 : 323, 1);
      set_state(cpu, album::state::copy_question);
      break;
    case erase:
      album_open_message<6, 12, 13, 6, 6, 20, 22, 22>(cpu, kDeleteMessage, 2);
      sound<20>(cpu, kAskDeleteSound);
      set_state(cpu, album::state::delete_question);
      break;
    case other_card:
      sound<21>(cpu, snd::kAccept);
      album_open_message<7, 14, 14, 7, 7, 22, 24, 23>(cpu, slot0 ? 338 : 337, 1);
      set_state(cpu, album::state::other_card_question);
      break;
    default: break;
  }
}

// The accepted delete of states 5 and 20: the snapshot deleted, the card
// probed again and the cursor kept on a snapshot.
void delete_snapshot(Cpu& cpu) {
  sound<11>(cpu, snd::kAccept);
  const u32 started =
      call_from<kBody, at::lbSnap_8001D5FC>(cpu, {field(cpu, album::slot), field(cpu, album::cursor)});
  // Anything but "running" means the delete did not get under way; mnSnap_80254298 takes over, and
  // the page, cursor and state are left alone here.
  if (started != album::kTaskRunning) {
    call_from<kBody, at::mnSnap_80254298, 0>(cpu);
    return;
  }
  u32 result = album::kTaskRunning;
  // Blocks inside this frame until the card task ends; 0 is the one result treated as success.
  while ((result = call_from<kBody, at::lbCardNew_CompleteNextTask, 1>(cpu)) == album::kTaskRunning) {
  }
  if (result != 0) {
    call_from<kBody, at::mnSnap_80254298, 1>(cpu);
    return;
  }
  probe_slot<8>(cpu, field(cpu, album::slot));
  album_close_message<8>(cpu);
  // The count is read after the probe. With nine snapshots and the cursor on 8, the count drops to
  // 8 and the cursor steps back to 7; a cursor on 3 stays where it is.
  if (signed_field(cpu, album::cursor) >= snap_count_of(cpu, field(cpu, album::slot))) {
    set_field(cpu, album::cursor, field(cpu, album::cursor) - 1);
    // The last snapshot is gone and the cursor has just become -1, so the album returns to slot
    // selection before a page is worked out from it.
    if (snap_count_of(cpu, field(cpu, album::slot)) == 0) {
      album_reset_to_slot_select<16, 18, 4, 9, 1, 4, 9, 1>(cpu);
      return;
    }
  }
  // Shown without comparing page numbers, because the contents have changed even when the page has
  // not.
  show_page<2>(cpu, page_of(signed_field(cpu, album::cursor)));
  album_show_cursor<12, 3, 3, 5>(cpu);
  rewrite_labels<5>(cpu);
  set_state(cpu, album::state::browse);
}

// Leaving the move for `next`: the options menu back, the move cursor
// hidden, the page of the cursor shown.
void leave_move(Cpu& cpu, i32 next) {
  set_state(cpu, next);
  // Floating-point register 1 carries the frame argument of the next call: the animation is set
  // back to frame 0, and the call after it applies that pose.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 7>(cpu, {joint_of(cpu, album::options_joints, 1)});
  call_from<kBody, at::TUL_JObjAnimAll, 13>(cpu, {joint_of(cpu, album::options_joints, 1)});
  // The guest unrolls the five entries: sites 10 to 14.
  for (u32 i = 0; i < kOptions; ++i)
    call_at_site(cpu, at::TUL_JObjClearFlagsAll, 10 + i, {joint_of(cpu, album::option_joints, i), album::kHidden});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 16>(cpu, {field(cpu, album::move_cursor_joint), album::kHidden});
  pose_options<3>(cpu, 1);
  // After a backed-out move, a reload is needed just when the destination had been taken to
  // another page. After a move carried out, shown_page is -1, so the page differs and is loaded
  // again.
  const i32 page = page_of(signed_field(cpu, album::cursor));
  if (page != signed_field(cpu, album::shown_page)) {
    show_page<4>(cpu, page);
    rewrite_labels<7>(cpu);
    album_show_cursor<30, 7, 15, 17>(cpu);
  }
}

}  // namespace

void browse(Cpu& cpu, const Frame& f) {
  if (f.input & menu_input::kA) {
    const u32 position = u32(position_of(signed_field(cpu, album::cursor)));
    // The flags are kept by position on the shown page, not by snapshot number. An unreadable
    // picture gets the delete question in place of the options menu.
    if (field(cpu, album::word_at(album::unreadable, position)) != 0) {
      set_state(cpu, album::state::unreadable_question);
      album_open_message<4, 8, 7, 4, 4, 14, 16, 7>(cpu, kDeleteUnreadableMessage, 1);
      sound<9>(cpu, snd::kRefused);
    } else {
      set_state(cpu, album::state::options);
      sound<10>(cpu, snd::kAccept);
      set_field(cpu, album::option_cursor, 0);
      pose_options<0>(cpu, 0);
    }
    return;
  }
  if (!grid_input(f)) return;
  const u32 r = album_choose_on_grid<0>(cpu, f, album::cursor, snap_count_of(cpu, field(cpu, album::slot)));
  // Result 1 needs just the cursor redrawn; 2 means the page changed, so its pictures and labels
  // come first. Other results draw nothing.
  if (r == 1) {
    album_show_cursor<8, 1, 1, 2>(cpu);
  } else if (r == 2) {
    show_page<1>(cpu, page_of(signed_field(cpu, album::cursor)));
    rewrite_labels<3>(cpu);
    album_show_cursor<10, 2, 2, 3>(cpu);
  }
}

// Polled each frame; while the answer is 0 nothing happens. Declining returns to browse, where
// this question was opened.
void unreadable_question(Cpu& cpu) {
  const u32 answer = field(cpu, album::message_answer);
  if (answer == 1) {
    delete_snapshot(cpu);
  } else if (answer == 2) {
    sound<12>(cpu, snd::kBack);
    album_close_message<10>(cpu);
    set_state(cpu, album::state::browse);
  }
}

void delete_question(Cpu& cpu) {
  const u32 answer = field(cpu, album::message_answer);
  if (answer == 1) {
    delete_snapshot(cpu);  // same guest site: both questions share the accepting path
  } else if (answer == 2) {
    sound<13>(cpu, snd::kBack);
    album_close_message<11>(cpu);
    // Declining goes back to the options menu, from which the delete was chosen.
    set_state(cpu, album::state::options);
  }
}

// One input is handled per frame, tested in the order up, down, back, A.
void options(Cpu& cpu, const Frame& f) {
  if (field(cpu, album::wait_frames) != 0) step_option_animation(cpu);
  if (f.input & menu_input::kUp) {
    sound<14>(cpu, snd::kStep);
    set_field(cpu, album::option_cursor, field(cpu, album::option_cursor) - 1);
    // Wraps at both ends: up from 0 gives -1 and becomes 4, down from 4 gives 5 and becomes 0.
    if (signed_field(cpu, album::option_cursor) < 0) set_field(cpu, album::option_cursor, u32(kLastOption));
    pose_options<1>(cpu, 0);
  } else if (f.input & menu_input::kDown) {
    sound<15>(cpu, snd::kStep);
    set_field(cpu, album::option_cursor, field(cpu, album::option_cursor) + 1);
    if (signed_field(cpu, album::option_cursor) > kLastOption) set_field(cpu, album::option_cursor, 0);
    pose_options<2>(cpu, 0);
  } else if (f.input & menu_input::kBack) {
    sound<16>(cpu, snd::kBack);
    set_state(cpu, album::state::browse);
  } else if (f.input & menu_input::kA) {
    // The option's animation is finished within this frame first.
    while (field(cpu, album::wait_frames) != 0) {
      call_from<kBody, at::TUL_JObjAnimAll, 10>(cpu,
                                               {joint_of(cpu, album::option_joints, field(cpu, album::option_cursor))});
      set_field(cpu, album::wait_frames, field(cpu, album::wait_frames) - 1);
    }
    // wait_frames is 0 by now, which leaves the counter free for start_move to load with its own
    // animation.
    choose_option(cpu);
  }
}

// Both buttons hide the picture with the same sound and differ in where they lead; A wins if both
// are set.
void full_view(Cpu& cpu, const Frame& f) {
  i32 next = 0;
  if (f.input & menu_input::kA)
    next = album::state::browse;
  else if (f.input & menu_input::kBack)
    next = album::state::options;
  else
    return;
  set_state(cpu, next);
  sound<22>(cpu, snd::kBack);
  call_from<kBody, at::TUL_JObjSetFlagsAll, 12>(cpu, {field(cpu, album::picture_joint), album::kHidden});
}

void move(Cpu& cpu, const Frame& f) {
  if (field(cpu, album::wait_frames) != 0) {
    call_from<kBody, at::TUL_JObjAnimAll, 12>(cpu, {joint_of(cpu, album::options_joints, 1)});
    set_field(cpu, album::wait_frames, field(cpu, album::wait_frames) - 1);
  }
  if (f.input & menu_input::kA) {
    if (field(cpu, album::move_dest) == field(cpu, album::cursor)) {
      sound<23>(cpu, snd::kRefused);
      return;
    }
    sound<24>(cpu, snd::kAccept);
    // Arguments are the slot, the snapshot's present index and its destination.
    const u32 started = call_from<kBody, at::lbSnap_8001D7B0>(
        cpu, {field(cpu, album::slot), field(cpu, album::cursor), field(cpu, album::move_dest)});
    // A move that reports the card unusable is not waited for.
    if (started != album::kCardUnusable) {
      wait_for_card_task<2>(cpu);
      probe_slot<11>(cpu, field(cpu, album::slot));
    }
    // Moving changes the order of the pictures, so the page on screen is stale even if its number
    // stays the same; -1 makes leave_move load it.
    set_field(cpu, album::shown_page, u32(-1));
    leave_move(cpu, album::state::browse);
    return;
  }
  if (f.input & menu_input::kBack) {
    sound<25>(cpu, snd::kBack);
    leave_move(cpu, album::state::options);  // same guest site: both ways out of the move join
    return;
  }
  if (!grid_input(f)) return;
  // The same grid stepping as in browse, but applied to move_dest; cursor keeps marking the
  // snapshot being moved.
  const u32 r = album_choose_on_grid<1>(cpu, f, album::move_dest, snap_count_of(cpu, field(cpu, album::slot)));
  if (r == 1) {
    album_place_move_cursor<Marking::a, 24, 4, 7, 13>(
        cpu);
  } else if (r == 2) {
    // The page follows the destination, which can leave the page of the snapshot being moved, so
    // both cursors are placed again.
    show_page<3>(cpu, page_of(signed_field(cpu, album::move_dest)));
    rewrite_labels<6>(cpu);
    album_show_cursor<26, 5, 8, 14>(cpu);
    album_place_move_cursor<Marking::a, 28, 6, 9, 15>(
        cpu);
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc
