// The album's entry: the menu change recorded, a pending card save
// finished, the record cleared, the six models loaded and built into four
// drawn GObjs with their joints, the number texts placed, and the main proc
// and the leaving proc installed.
#include <iterator>
#include <span>

#include "game/records/main_menu_state.h"
#include "game/shared/fpr_value.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/variadic_word_list.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace {

namespace ms = main_menu_state;

constexpr u8 kAlbumMenu = 25;
constexpr u16 kInputLockFrames = 5;
// Closes each joint list that find_joints builds. The callee gets no count, so the list needs a
// word that no joint index in this file can equal.
constexpr u32 kAllDescendants = 0xFFFFFFFF;
constexpr u32 kTextureAnimFlag = 0x20000000;

// Frame locals.
constexpr u32 kWorkJoint = 0x98, kWorkText = 0x9C, kPlace = 0xA0, kFirstPlace = 0xAC;

// The archive's sections in argument order: where each goes, its name.
struct Section {
  // `out` is the address of the record word that receives the section, and `name` is the guest
  // address passed with it as the section's name.
  u32 out, name;
};
// Within a model the word at +0 goes to TUL_JObjLoadJoint and the words at +4, +8 and +12 go to
// add_animations, so an entry with the wrong offset would feed an animation to the wrong argument.
// picture_model has a single entry because build_options loads it without adding animations.
constexpr Section kSections[] = {
    {album::view_model + 0, 0x803F02EC},     {album::view_model + 4, 0x803F0304},
    {album::view_model + 8, 0x803F0320},     {album::view_model + 12, 0x803F0340},
    {album::options_model + 0, 0x803F0364},  {album::options_model + 4, 0x803F037C},
    {album::options_model + 8, 0x803F0398},  {album::options_model + 12, 0x803F03B8},
    {album::option_model + 0, 0x803F03DC},   {album::option_model + 4, 0x803F03F8},
    {album::option_model + 8, 0x803F0418},   {album::option_model + 12, 0x803F043C},
    {album::picture_model + 0, 0x803F0460},  {album::slot_model + 0, 0x803F047C},
    {album::slot_model + 4, 0x803F0494},     {album::slot_model + 8, 0x803F04B0},
    {album::slot_model + 12, 0x803F04D0},    {album::message_model + 0, 0x803F04F4},
    {album::message_model + 4, 0x803F050C},  {album::message_model + 8, 0x803F0528},
    {album::message_model + 12, 0x803F0548},
};

// A variadic call's first argument in r3, the rest as the guest passes
// them; no float among them.
void variadic_args(Cpu& cpu, const u32* words, u32 count) {
  // `count` must be at least 1: the first word is taken unconditionally, and `count - 1` would
  // wrap around for an empty list.
  cpu.regs.gpr[3] = words[0];
  place_word_list(cpu, std::span<const u32>(words + 1, count - 1));
  // Under the 32-bit PowerPC convention a condition register bit tells a variadic callee whether
  // float registers carry arguments. It has to be cleared at each such call, as earlier code may
  // have left it set.
  clear_float_args_flag(cpu);
}

void load_sections(Cpu& cpu) {
  // One word for the archive, two for each section and one for the terminator: 21 sections make 2
  // + 42 = 44 words. With eight words in registers, the calling convention leaves 36 for the
  // stack. From sp + 8 they take 0x90 bytes and end at 0x98, just where kWorkJoint begins, so
  // adding a section means moving the frame locals too.
  u32 words[2 + 2 * std::size(kSections)];
  u32 n = 0;
  words[n++] = rt::read32(cpu, at::mn_804D6BB8);
  for (const Section& s : kSections) {
    words[n++] = s.out;
    words[n++] = s.name;
  }
  // The zero stands where the next destination would be and ends the list.
  words[n++] = 0;
  variadic_args(cpu, words, n);
  call_from<kBody, at::lbArchive_LoadSections>(cpu);
}

// Passes the root, the destination and the wanted joint indices, then the terminator. A joint's
// place in `indices` is its index in the destination array, so reordering a list changes what
// joint_of returns elsewhere.
template <u32 K, u32 N>
void find_joints(Cpu& cpu, u32 root, u32 dest, const u32 (&indices)[N]) {
  u32 words[N + 3];
  words[0] = root;
  words[1] = dest;
  for (u32 i = 0; i < N; ++i) words[2 + i] = indices[i];
  words[N + 2] = kAllDescendants;
  variadic_args(cpu, words, N + 3);
  call_from<kBody, at::lb_80011E24, K>(cpu);
}

// A model's GObj drawn by `render` on render list `link`, with its root
// joint: the K-th of the entry's GObjs and joint trees.
template <u32 K, u32 JointK>
u32 model_object(Cpu& cpu, u32 gobj_field, u32 model, u32 render, u32 link, u32& root) {
  // K and JointK number the call sites separately because build_options loads joints that have no
  // GObj of their own. The message model is therefore the GObj of site 3 but the joint load of
  // site 5.
  const u32 g = call_from<kBody, at::GObj_Create, K>(cpu, {6, 7, 128});
  set_field(cpu, gobj_field, g);
  root = call_from<kBody, at::TUL_JObjLoadJoint, JointK>(cpu, {field(cpu, model)});
  call_from<kBody, at::TUL_GObjObject_80390A70, K>(cpu, {field(cpu, gobj_field), rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<kBody, at::GObj_SetupGXLink, K>(cpu, {field(cpu, gobj_field), render, link, 128});
  return g;
}

template <u32 K>
void add_animations(Cpu& cpu, u32 joint, u32 model) {
  call_from<kBody, at::TUL_JObjAddAnimAll, K>(cpu,
                                              {joint, field(cpu, model + 4), field(cpu, model + 8), field(cpu, model + 12)});
}

// The texture animation of a joint's first texture.
u32 texture_aobj(Cpu& cpu, u32 joint) { return field(cpu, first_texture(cpu, joint) + 0x64); }

// Position and scale of one text, already rounded to single precision by the caller.
struct TextPlace {
  f64 x, y, z, x_scale, y_scale;
};

void place_text(Cpu& cpu, u32 text, const TextPlace& p) {
  // The build helpers enter no guest frame of their own, so r1 is still that of the 400-byte frame
  // entered by mnSnap_80257F24. The local offsets are valid only under that frame.
  const u32 slot = cpu.regs.gpr[1] + kWorkText;
  rt::write32(cpu, slot, text);
  store_f32(cpu, field(cpu, slot) + 0x00, p.x);
  store_f32(cpu, field(cpu, slot) + 0x04, p.y);
  store_f32(cpu, field(cpu, slot) + 0x08, p.z);
  store_f32(cpu, field(cpu, slot) + 0x24, p.x_scale);
  store_f32(cpu, field(cpu, slot) + 0x28, p.y_scale);
  rt::write8(cpu, field(cpu, slot) + 0x4A, 1);
}

// Decimal constants such as 3.3 have no exact binary form, so they are rounded to single first to
// match values held as 32-bit floats.
f64 single(f64 v) { return ppc::to_single(v); }

void build_view(Cpu& cpu) {
  u32 root = 0;
  model_object<0, 0>(cpu, album::view_gobj, album::view_model, at::fn_80253DB4, 4, root);
  add_animations<0>(cpu, root, album::view_model);
  // The requested frame travels in f1, which a call may overwrite, so it is set again before each
  // request.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 0>(cpu, {root});
  // Nine joints are stored from thumb_joints on, though a page has only four thumbnails. The other
  // five go into the words that follow, so the record's layout and this list must change together.
  find_joints<0>(cpu, root, album::thumb_joints, {8, 9, 10, 11, 12, 13, 6, 2, 1});
  const u32 work = cpu.regs.gpr[1] + kWorkJoint;
  rt::write32(cpu, work, field(cpu, album::slot_joints));
  const u32 descriptor = field(cpu, first_texture(cpu, field(cpu, work)) + 0x58);
  set_field(cpu, album::placeholder_image, field(cpu, descriptor));
  const i32 count = snap_count_of(cpu, field(cpu, album::slot));
  // The same limit as in mnSnap_80253640: four snapshots fit on one page and keep the joint
  // hidden, while a fifth shows it.
  if (count >= 5)
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {field(cpu, album::multi_page_joint), album::kHidden});
  else
    call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {field(cpu, album::multi_page_joint), album::kHidden});
  call_from<kBody, at::TUL_AObjSetFlags, 0>(cpu, {texture_aobj(cpu, field(cpu, album::cursor_joint)), kTextureAnimFlag});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {field(cpu, album::move_cursor_joint), album::kHidden});
  call_from<kBody, at::TUL_AObjSetFlags, 1>(cpu,
                                           {texture_aobj(cpu, field(cpu, album::move_cursor_joint)), kTextureAnimFlag});
  call_from<kBody, at::TUL_GObj_SetupProc, 0>(cpu, {field(cpu, album::view_gobj), at::fn_802545C4, 0});
}

void build_slots(Cpu& cpu) {
  const u32 g = call_from<kBody, at::GObj_Create, 1>(cpu, {6, 7, 128});
  set_field(cpu, album::slot_gobj, g);
  const u32 root = call_from<kBody, at::TUL_JObjLoadJoint, 1>(cpu, {field(cpu, album::slot_model)});
  // The root is moved before it is attached to its GObj, a step that model_object has no place
  // for.
  jobj_set_translate_x<kBody, 0, 0>(cpu, root, single(3.3));
  call_from<kBody, at::TUL_GObjObject_80390A70, 1>(cpu, {field(cpu, album::slot_gobj), rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<kBody, at::GObj_SetupGXLink, 1>(cpu, {field(cpu, album::slot_gobj), at::fn_80253DE8, 4, 128});
  add_animations<1>(cpu, root, album::slot_model);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 1>(cpu, {root});
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {root});
  find_joints<1>(cpu, root, album::slot_joints, {1, 2, 3, 4});
}

void build_options(Cpu& cpu) {
  u32 root = 0;
  model_object<2, 2>(cpu, album::options_gobj, album::options_model, at::fn_80253E1C, 6, root);
  add_animations<2>(cpu, root, album::options_model);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 2>(cpu, {root});
  call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {root});
  find_joints<2>(cpu, root, album::options_joints, {0, 1, 7, 8});
  const u32 sp = cpu.regs.gpr[1];
  // Entries 2 and 3 of options_joints, the model's joints 7 and 8, mark where the first two
  // options go. Their difference is the spacing of the whole list.
  get_joint_translation<kBody, 1>(cpu, kJointTexts, at::mnSnap_803F0280, joint_of(cpu, album::options_joints, 2),
                                 sp + kFirstPlace);
  get_joint_translation<kBody, 3>(cpu, kJointTexts, at::mnSnap_803F0280, joint_of(cpu, album::options_joints, 3),
                                 sp + kPlace);
  f64 a[3], d[3];
  // Both places are read out before the loop below, which reuses kPlace as scratch and so
  // overwrites the second one.
  for (u32 c = 0; c < 3; ++c) {
    a[c] = f32_at(cpu, sp + kFirstPlace + 4 * c);
    d[c] = ppc::fsubs(f32_at(cpu, sp + kPlace + 4 * c), a[c]);
  }
  for (u32 i = 0; i < 5; ++i) {
    const u32 inst = call_from<kBody, at::TUL_JObjLoadJoint, 3>(cpu, {field(cpu, album::option_model)});
    add_animations<3>(cpu, inst, album::option_model);
    // Start plus i steps: entry 0 lands on the first marker, entry 1 on the second, and entry 4
    // three steps beyond that. On an axis with start 1 and step 2, entry 4 gets 2 * 4 + 1 = 9.
    for (u32 c = 0; c < 3; ++c) store_f32(cpu, sp + kPlace + 4 * c, ppc::fmadds(d[c], f64(i), a[c]));
    jobj_set_translation<Marking::a, kBody, 5, 1>(cpu, inst, sp + kPlace);
    set_field(cpu, album::word_at(album::option_joints, i), inst);
    call_from<kBody, at::TUL_JObjAddChild, 0>(cpu, {joint_of(cpu, album::options_joints, 0), inst});
  }
  const u32 pic = call_from<kBody, at::TUL_JObjLoadJoint, 4>(cpu, {field(cpu, album::picture_model)});
  rt::write32(cpu, sp + kWorkJoint, pic);
  set_field(cpu, album::picture_joint, pic);
  // As a child in the options tree the picture has no GObj of its own. It can be drawn only when
  // fn_80253E1C draws that tree, and only once its hidden flag is cleared.
  call_from<kBody, at::TUL_JObjAddChild, 1>(cpu, {joint_of(cpu, album::options_joints, 0), pic});
  call_from<kBody, at::TUL_JObjSetFlagsAll, 2>(cpu, {pic, album::kHidden});
}

void build_texts(Cpu& cpu) {
  const f64 number_scale_x = single(0.028), number_scale_y = single(0.031);
  const f64 left = single(-11.2), right = single(10.9), top = single(-2.6), bottom = single(4.4);
  // The index runs down one column before the next: texts 0 and 1 share x -11.2, texts 2 and 3
  // share 10.9, and y alternates between -2.6 and 4.4.
  const TextPlace numbers[4] = {{left, top, single(19.8), number_scale_x, number_scale_y},
                                {left, bottom, single(19.8), number_scale_x, number_scale_y},
                                {right, top, single(19.8), number_scale_x, number_scale_y},
                                {right, bottom, single(19.8), number_scale_x, number_scale_y}};
  const f64 count_scale = single(0.045);
  const TextPlace counts[2] = {{single(-11.6), single(9.0), single(17.3), count_scale, count_scale},
                               {single(11.0), single(9.0), single(17.3), count_scale, count_scale}};
  const f64 page_scale = single(0.04);
  for (u32 i = 0; i < 4; ++i)
    set_field(cpu, album::word_at(album::number_texts, i), call_from<kBody, at::TUL_SisLib_803A6754, 0>(cpu, {0, 0}));
  for (u32 i = 0; i < 4; ++i) place_text(cpu, joint_of(cpu, album::number_texts, i), numbers[i]);
  for (u32 i = 0; i < 2; ++i)
    set_field(cpu, album::word_at(album::count_texts, i), call_from<kBody, at::TUL_SisLib_803A6754, 1>(cpu, {0, 0}));
  for (u32 i = 0; i < 2; ++i) place_text(cpu, joint_of(cpu, album::count_texts, i), counts[i]);
  set_field(cpu, album::page_text, call_from<kBody, at::TUL_SisLib_803A6754, 2>(cpu, {0, 0}));
  place_text(cpu, field(cpu, album::page_text), {single(-1.8), single(9.2), single(17.0), page_scale, page_scale});
  set_field(cpu, album::page_count_text, call_from<kBody, at::TUL_SisLib_803A6754, 3>(cpu, {0, 0}));
  place_text(cpu, field(cpu, album::page_count_text), {single(1.6), single(9.2), single(17.0), page_scale, page_scale});
}

void build_message(Cpu& cpu) {
  u32 root = 0;
  model_object<3, 5>(cpu, album::message_gobj, album::message_model, at::fn_80253E5C, 6, root);
  add_animations<4>(cpu, root, album::message_model);
  // One past the frames message_frame gives for an open window, where a timer of 9 yields frame 0
  // and a timer of 0 yields frame 9.
  set_fpr(cpu.regs, 1, 10.0);
  call_from<kBody, at::TUL_JObjReqAnimAll, 3>(cpu, {root});
  call_from<kBody, at::TUL_JObjAnimAll, 2>(cpu, {root});
  // The list position, not the model's joint number, is what other code uses: the answers at
  // message_joints 4 and 5 are the model's joints 6 and 7.
  find_joints<3>(cpu, root, album::message_joints, {0, 2, 4, 5, 6, 7, 8, 10, 11, 13});
}

}  // namespace

void mnSnap_80257F24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 400);
  rt::write16(cpu, ms::kInputLock, kInputLockFrames);
  // The old page must be saved before the next line overwrites it.
  rt::write8(cpu, ms::kPrevPage, rt::read8(cpu, ms::kPage));
  rt::write8(cpu, ms::kPage, kAlbumMenu);
  rt::write16(cpu, ms::kCursor, 0);
  call_from<kBody, at::lb_8001CDB4>(cpu);
  // Has to come before any field is set or any model is built, since it wipes the whole record.
  // The zeros matter later: album_new_message_text frees the old text only when message_text is
  // not zero.
  call_from<kBody, at::memzero>(cpu, {album::kRecord, album::kSize});
  set_field(cpu, album::screen_state, u32(album::state::startup));
  set_field(cpu, album::wait_frames, 6);
  set_field(cpu, album::word_at(album::snap_count, 0), 0);
  set_field(cpu, album::word_at(album::snap_count, 1), 0);
  rt::write16(cpu, album::half_at(album::card_status, 0), 0);
  rt::write16(cpu, album::half_at(album::card_status, 1), 0);
  load_sections(cpu);
  build_view(cpu);
  build_slots(cpu);
  build_options(cpu);
  build_texts(cpu);
  // Writes the labels into the texts, so it must come after build_texts has created them.
  call_from<kBody, at::mnSnap_80253964>(cpu);
  build_message(cpu);
  set_field(cpu, album::message_open, 0);
  // The leaving proc gets a GObj of its own with no model, whereas the main proc is attached to
  // the view's GObj.
  const u32 g = call_from<kBody, at::GObj_Create, 4>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<kBody, at::TUL_GObj_SetupProc, 1>(cpu, {g, at::fn_80257D7C, 0}));
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
