#pragma once
// The steps the album's main proc repeats in several of its states: the
// card watch, the slot icons, the two cursors, the message window and the
// reset to the slot choice. The guest code has each of them inline at every
// use, so each use names its own call sites (the template arguments).
#include "game/records/interface_sound.h"
#include "game/records/menu_input.h"
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"
#include "game/tu/vantor__mn__mnsnap/slot_icons.h"

namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc {


// The frame's menu input, kept for the states.
struct Frame {
  u32 input;
};

template <u32 K>
inline void sound(Cpu& cpu, u32 n) {
  call_from<kBody, at::lbAudioAx_80024030, K>(cpu, {n});
}

template <u32 K>
inline void set_text(Cpu& cpu, u32 id) {
  call_from<kBody, at::TUL_SisLib_803A6368, K>(cpu, {field(cpu, album::message_text), id});
}

template <u32 K>
inline void set_prompt(Cpu& cpu, u32 mode) {
  call_from<kBody, at::mnSnap_8025409C, K>(cpu, {mode});
}

template <u32 K>
inline void wait_for_card_task(Cpu& cpu) {
  while (call_from<kBody, at::lbCardNew_CompleteNextTask, K>(cpu) == album::kTaskRunning) {
  }
}

template <u32 K>
inline void show_page(Cpu& cpu, i32 page) {
  call_from<kBody, at::mnSnap_80253640, K>(cpu, {u32(page)});
}

template <u32 K>
inline void rewrite_labels(Cpu& cpu) {
  call_from<kBody, at::mnSnap_80253964, K>(cpu);
}

template <u32 K>
inline void probe_slot(Cpu& cpu, u32 s) {
  call_from<kBody, at::mnSnap_80253E90, K>(cpu, {s});
}

inline u32 other_slot(Cpu& cpu) { return field(cpu, album::slot) ^ 1; }
inline void set_state(Cpu& cpu, i32 s) { set_field(cpu, album::screen_state, u32(s)); }
// The id of a pair of messages: the first for slot 0, the second for slot 1.
inline u32 pair_id(bool first, u32 id_for_first) { return first ? id_for_first : id_for_first + 1; }

template <u32 KCheck, u32 KProbe>
inline void album_watch_card(Cpu& cpu, u32 s) {
  if (call_from<kBody, at::lbSnap_8001D338, KCheck>(cpu, {s}) != 0) probe_slot<KProbe>(cpu, s);
}

// The cursor on its thumbnail, or hidden when its index is on another
// page: the translation's two asserts from KAssert and its marking at
// KDirty, the show at KClear, the hide at KSet.
template <Marking V, u32 KAssert, u32 KDirty, u32 KClear, u32 KSet>
inline void place_cursor(Cpu& cpu, u32 index_field, u32 joint_field) {
  const i32 index = signed_field(cpu, index_field);
  if (page_of(index) == signed_field(cpu, album::shown_page)) {
    const u32 thumb = joint_of(cpu, album::thumb_joints, u32(position_of(index)));
    jobj_set_translation<V, kBody, KAssert, KDirty>(cpu, field(cpu, joint_field), thumb + tul_jobj::translate);
    call_from<kBody, at::TUL_JObjClearFlagsAll, KClear>(cpu, {field(cpu, joint_field), album::kHidden});
  } else {
    call_from<kBody, at::TUL_JObjSetFlagsAll, KSet>(cpu, {field(cpu, joint_field), album::kHidden});
  }
}

template <u32 KAssert, u32 KDirty, u32 KClear, u32 KSet>
inline void album_show_cursor(Cpu& cpu) {
  place_cursor<Marking::a, KAssert, KDirty, KClear, KSet>(cpu, album::cursor, album::cursor_joint);
}

template <Marking V, u32 KAssert, u32 KDirty, u32 KClear, u32 KSet>
inline void album_place_move_cursor(Cpu& cpu) {
  place_cursor<V, KAssert, KDirty, KClear, KSet>(cpu, album::move_dest, album::move_cursor_joint);
}

template <u32 KFree, u32 KCreate>
inline void album_new_message_text(Cpu& cpu) {
  if (field(cpu, album::message_text) != 0)
    call_from<kBody, at::TUL_SisLib_803A5CC4, KFree>(cpu, {field(cpu, album::message_text)});
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, ppc::to_single(-2.9));
  set_fpr(r, 3, 23.0);
  set_fpr(r, 4, 440.0);
  set_fpr(r, 5, 10.0);
  set_field(cpu, album::message_text, call_from<kBody, at::TUL_SisLib_803A5ACC, KCreate>(cpu, {0, 1}));
  rt::write8(cpu, field(cpu, album::message_text) + 0x4A, 1);
  rt::write8(cpu, field(cpu, album::message_text) + 0x49, 1);
  store_f32(cpu, field(cpu, album::message_text) + 0x24, ppc::to_single(0.03));
  store_f32(cpu, field(cpu, album::message_text) + 0x28, ppc::to_single(0.03));
}

inline f64 message_frame(Cpu& cpu) {
  return ppc::to_single(f64(9 - signed_field(cpu, album::message_timer)));
}

// The window's joints at frame 9 - message_timer and the text beside them:
// the poses and steps from KReq and KAnim, the translation read's assert
// at KAssert.
template <u32 KReq, u32 KAnim, u32 KAssert>
inline void album_pose_message_window(Cpu& cpu) {
  set_fpr(cpu.regs, 1, message_frame(cpu));
  call_from<kBody, at::TUL_JObjReqAnim, KReq>(cpu, {joint_of(cpu, album::message_joints, 6)});
  call_from<kBody, at::TUL_JObjAnim, KAnim>(cpu, {joint_of(cpu, album::message_joints, 6)});
  set_fpr(cpu.regs, 1, message_frame(cpu));
  call_from<kBody, at::TUL_JObjReqAnim, KReq + 1>(cpu, {joint_of(cpu, album::message_joints, 1)});
  call_from<kBody, at::TUL_JObjAnim, KAnim + 1>(cpu, {joint_of(cpu, album::message_joints, 1)});
  const f64 x = jobj_get_translate_x<kBody, KAssert>(cpu, joint_of(cpu, album::message_joints, 1));
  store_f32(cpu, field(cpu, album::message_text), ppc::fsubs(x, 6.0));
}

// The window opened on message `id` with answers by `mode`: the sites of
// the answer set-up, the two hides (KFlags, KFlags + 1), the new text
// (KFree, KCreate), the message (KText) and the pose.
template <u32 KPrompt, u32 KFlags, u32 KFree, u32 KCreate, u32 KText, u32 KReq, u32 KAnim, u32 KAssert>
inline void album_open_message(Cpu& cpu, u32 id, u32 mode) {
  set_field(cpu, album::message_timer, 9);
  set_field(cpu, album::message_open, 1);
  set_prompt<KPrompt>(cpu, mode);
  call_from<kBody, at::TUL_JObjSetFlags, KFlags>(cpu, {joint_of(cpu, album::message_joints, 7), album::kHidden});
  call_from<kBody, at::TUL_JObjSetFlags, KFlags + 1>(cpu, {joint_of(cpu, album::message_joints, 8), album::kHidden});
  album_new_message_text<KFree, KCreate>(cpu);
  set_text<KText>(cpu, id);
  album_pose_message_window<KReq, KAnim, KAssert>(cpu);
}

// The window shut and its text freed (the field cleared only then).
template <u32 KFree>
inline void album_close_message(Cpu& cpu) {
  set_field(cpu, album::message_open, 0);
  set_field(cpu, album::message_timer, 0);
  if (field(cpu, album::message_text) != 0) {
    call_from<kBody, at::TUL_SisLib_803A5CC4, KFree>(cpu, {field(cpu, album::message_text)});
    set_field(cpu, album::message_text, 0);
  }
}

// The slot frames posed at frame 0 (the start of the slot choice).
template <u32 KReq, u32 KAnim>
inline void pose_slot_frames(Cpu& cpu) {
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnim, KReq>(cpu, {joint_of(cpu, album::slot_joints, 0)});
  call_from<kBody, at::TUL_JObjAnim, KAnim>(cpu, {joint_of(cpu, album::slot_joints, 0)});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnim, KReq + 1>(cpu, {joint_of(cpu, album::slot_joints, 2)});
  call_from<kBody, at::TUL_JObjAnim, KAnim + 1>(cpu, {joint_of(cpu, album::slot_joints, 2)});
}

// Back to the slot choice after a card problem: the sites of the slot
// frames (KReq, KAnim), the picture's hide, the text's free, the options'
// rest pose, the labels, the two probes (KProbe, KProbe + 1) and the icons.
template <u32 KReq, u32 KAnim, u32 KSetAll, u32 KFree, u32 KRest, u32 KLabels, u32 KProbe, u32 KIcons>
inline void album_reset_to_slot_select(Cpu& cpu) {
  set_field(cpu, album::wait_frames, 11);
  set_field(cpu, album::slot, 0);
  pose_slot_frames<KReq, KAnim>(cpu);
  set_field(cpu, album::thumbs_left, 0);
  set_state(cpu, album::state::slot_select);
  call_from<kBody, at::TUL_JObjSetFlagsAll, KSetAll>(cpu, {field(cpu, album::picture_joint), album::kHidden});
  album_close_message<KFree>(cpu);
  call_from<kBody, at::mnSnap_80254014, KRest>(cpu);
  rewrite_labels<KLabels>(cpu);
  probe_slot<KProbe>(cpu, 0);
  probe_slot<KProbe + 1>(cpu, 1);
  call_from<kBody, at::mnSnap_80253F60, KIcons>(cpu);
  set_field(cpu, album::thumbs_left, 0);
}

// 0: the index kept; 1: moved within its page; 2: moved to another page.
template <u32 K>
inline u32 album_choose_on_grid(Cpu& cpu, const Frame& f, u32 index_field, i32 count) {
  return call_from<kBody, at::mnSnap_80253BE0, K>(cpu, {0, f.input, index_field, u32(count)});
}

inline bool grid_input(const Frame& f) { return (f.input & 0xCF) != 0; }

}  // namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc
