// The scene's element builder: per player slot the pose figure, its label,
// the icon holder, portrait, plate, panels and handicap element; then the
// scene-wide elements, the drop-height table sampled from a scene model, and
// per entrant a marker at its previous place and a name text.
#include "game/records/tul_text.h"
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

// Models of the second archive's ModelSet list.
namespace model {
constexpr u32 drop_source = 0, entrant_count = 1, marker = 3, portrait = 4, segment = 5, settle = 6;
constexpr u32 slot_panel = 8, plate = 9, icon_holder = 10, handicap = 11, pose = 12, no_controller = 14;
}  // namespace model

// The 41 singles at lbl_803DA300 take 164 bytes and end exactly at 0x803DA3A4, where lbl_803DA3A4,
// the archives' symbol name, begins; a larger count would write over it.
constexpr u32 kDropHeights = 41;
constexpr u32 kDropFirstFrame = 10;
constexpr u32 kDropJointSibling = 5;  // the sixth child
constexpr u32 kNullJointLine = 1006;
constexpr u32 kLabelTextIndex = 5;
constexpr u32 kMaterialAnimation = 4;
constexpr f64 kSlotY = -2.5, kHandicapY = -2.0;
constexpr f64 kLabelY = -11.0;
constexpr f64 kPortraitShift = 2.7999989986419678, kPortraitY = 4.300000190734863, kPortraitZ = 0.0010000000474974513;
constexpr f64 kTakenPlate = 4.0;
// These match the lane kAtRest in entrant_markers.cpp, as does kNameY, so a marker that is not
// moving stays at the height and depth it was built with.
constexpr f64 kMarkerY = 17.0, kMarkerZ = 0.009999999776482582;
constexpr f64 kNameScale = 0.10000000149011612;
constexpr f64 kNameScaleX = 0.3499999940395355, kNameScaleY = 0.6000000238418579;
constexpr f64 kNameTextScale = 10.0, kNameY = -172.0;
constexpr u32 kNameScaleSlotX = 8, kNameScaleSlotY = 12;
// Sixteen buffers of 20 bytes run from sp+44 to sp+364, inside the 592 bytes that fn_8019D1BC
// opens.
constexpr u32 kNameBufferSlot = 44, kNameBufferBytes = 20;

// The first frame of slot i's elements.
f64 slot_start_frame(Cpu& cpu, u32 t, u32 i) {
  const f64 x = f64(i32(i));
  // Four players start at 225, 465, 705 and 945, three at 343, 583 and 823, and any other count
  // steps by 480, so two players get 343 and 823, the outer places of three.
  if (players_now(cpu, t) == 4) return ppc::fadds(73.0, ppc::fmadds(240.0, x, 152.0));
  if (players_now(cpu, t) == 3) return ppc::fadds(73.0, ppc::fmadds(240.0, x, 270.0));
  return ppc::fadds(73.0, ppc::fmadds(480.0, x, 270.0));
}

// Turns a start frame into the label's x as 0.99 * (start - 320) - 261: 343 gives about -238.2 and
// 823 about 237.0.
f64 label_x(f64 start) { return ppc::fmsubs(0.9900000095367432, ppc::fsubs(start, 320.0), 261.0); }

// Ties the slot or entrant number to the GObj, so that a proc shared by several elements can tell
// which one it runs for, as fn_8019CDBC does through element_index.
void keep_index(Cpu& cpu, u32 gobj, u32 index, u32 site) {
  call_at_site(cpu, at::fn_8018FBD8, site, {gobj, index});
}

// Reaches the material through the joint's payload and the word at offset 8 of it; the joint must
// have both.
void drop_material_animation(Cpu& cpu, u32 joint, u32 site) {
  const u32 material = rt::read32(cpu, rt::read32(cpu, joint + tul_jobj::payload) + 8);
  call_at_site(cpu, at::TUL_MObjRemoveAnimByFlags, site, {material, kMaterialAnimation});
}

void slot_elements(Cpu& cpu, u32 t, u32 i) {
  constexpr u32 desc = at::lbl_804D6694;
  const u32 g1 = make_element(cpu, desc, model::pose, at::fn_8019C048, f64(i32(i)), 0);
  const u32 j1 = steps::element_joint(cpu, g1);
  jobj_set_translate_y<0>(cpu, j1, kSlotY);
  keep_index(cpu, g1, i, 0);
  drop_material_animation(cpu, jobj_child_or_null(cpu, j1), 0);
  drop_material_animation(cpu, next_or_null(cpu, jobj_child_or_null(cpu, j1)), 1);
  drop_material_animation(
      cpu, next_or_null(cpu, next_or_null(cpu, jobj_child_or_null(cpu, j1))), 2);

  // One number serves as start frame of the icon holder, portrait and plate and as source of the
  // label's x, so a changed spacing moves them together.
  const f64 start = slot_start_frame(cpu, t, i);
  const u32 pl = player_at(t, i);
  steps::call_with(cpu, at::fn_8018ECA8, kSole,
                   {rt::read16(cpu, pl + player::name_id), rt::read8(cpu, pl + player::slot_type), kLabelTextIndex,
                    kLabelTextIndex},
                   {label_x(start), kLabelY});
  rt::write8(cpu, rt::read32(cpu, t + tour::slot_label_text) + tul_text::hidden, 1);

  const u32 g2 = make_element(cpu, desc, model::icon_holder, at::fn_8019C3EC, start, 1);
  const u32 j2 = steps::element_joint(cpu, g2);
  jobj_set_translate_y<1>(cpu, j2, kSlotY);
  keep_index(cpu, g2, i, 1);
  call_from<kBody, at::fn_8019BA08>(cpu, {i, j2});

  const u32 g3 = make_element(cpu, desc, model::portrait, at::fn_8019C570, start, 2);
  const u32 j3 = steps::element_joint(cpu, g3);
  keep_index(cpu, g3, i, 2);
  place(cpu, j3, ppc::fsubs(tou_slot_x(players_now(cpu, t), i), kPortraitShift), kPortraitY, kPortraitZ, 0);
  const u32 k3 = next_or_null(cpu, jobj_child_or_null(cpu, j3));
  // The frame is passed on in f1 to play_f1, so nothing that changes f1 may come between the two;
  // the joint k3 is looked up beforehand for that reason.
  icon_frame_to_f1(cpu, rt::read8(cpu, pl + player::random_character) != 0, rt::read8(cpu, pl + player::character),
                   rt::read8(cpu, pl + player::costume), 0);
  play_f1(cpu, k3, 0);

  const u32 g4 = make_element(cpu, desc, model::plate, at::fn_8019C744, start, 3);
  const u32 j4 = steps::element_joint(cpu, g4);
  jobj_set_translate_y<2>(cpu, j4, kSlotY);
  keep_index(cpu, g4, i, 3);
  // With slot type 0 the frame is the slot's own number, otherwise 4: slot 2 gives 2.0 or 4.0. The
  // plate, made at the start frame, is then played to this value, which is also the start frame of
  // the last two elements.
  const f64 v = rt::read8(cpu, pl + player::slot_type) != 0 ? kTakenPlate : f64(i32(i));
  steps::play(cpu, j4, v, 1);

  const u32 g5 = make_element(cpu, desc, model::slot_panel, at::fn_8019CA38, 0.0, 4);
  jobj_set_translate_y<3>(cpu, steps::element_joint(cpu, g5), kSlotY);
  keep_index(cpu, g5, i, 4);

  const u32 g6 = make_element(cpu, desc, model::no_controller, at::fn_8019CC74, v, 5);
  jobj_set_translate_y<4>(cpu, steps::element_joint(cpu, g6), kSlotY);
  keep_index(cpu, g6, i, 5);

  // Without handicap the slot is finished here, so an element that every slot needs has to be made
  // above this line.
  if (rt::read8(cpu, t + tour::handicap_switch) == 0) return;
  const u32 g7 = make_element(cpu, desc, model::handicap, at::fn_8019D074, v, 6);
  const u32 j7 = steps::element_joint(cpu, g7);
  jobj_set_translate_y<5>(cpu, j7, kHandicapY);
  keep_index(cpu, g7, i, 6);
  steps::play(cpu, j7, f64(rt::read8(cpu, pl + player::handicap)), 2);
}

// The plate's drop heights: the translation y of the drop model's sixth
// child at frames 10 to 50, copied as they are.
void sample_drop_heights(Cpu& cpu) {
  const u32 g = make_element(cpu, at::lbl_804D6694, model::drop_source, 0, 0.0, 9);
  u32 k = jobj_child_or_null(cpu, steps::element_joint(cpu, g));
  for (u32 n = 0; n < kDropJointSibling; ++n) k = next_or_null(cpu, k);
  for (u32 s = 0; s < kDropHeights; ++s) {
    steps::play(cpu, k, f64(s + kDropFirstFrame), 3);
    if (k == 0) call_at_site(cpu, at::__assert, 6, {at::lbl_804D41D0, kNullJointLine, at::lbl_804D41D8});
    // The height is read only after the joint has been played to the frame, since the animation
    // sets the translation: frame 10 fills entry 0 and frame 50 entry 40.
    store_f32(cpu, at::lbl_803DA300 + 4 * s, f32_at(cpu, k + tul_jobj::translate + 4));
  }
}

// Opens no frame of its own: the name buffer and the scale pair lie in the frame of fn_8019D1BC,
// reached through r1, so it may only be called while that frame is open and with e below 16.
void entrant_elements(Cpu& cpu, u32 t, u32 e) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 g = make_element(cpu, at::lbl_804D6694, model::marker, at::fn_8019CDBC, 0.0, 11);
  const u32 j = steps::element_joint(cpu, g);
  const u32 q = entrant_at(t, e);
  // Starting from the previous position lets fn_8019CDBC slide the marker to the current one; that
  // proc makes the two equal once the marker has arrived.
  place(cpu, j, entrant_place_x(rt::read8(cpu, q + entrant::prev_position)), kMarkerY, kMarkerZ, 1);
  icon_frame_to_f1(cpu, rt::read8(cpu, q + entrant::random_character) != 0, rt::read8(cpu, q + entrant::character),
                   rt::read8(cpu, q + entrant::costume), 1);
  play_f1(cpu, j, 4);
  keep_index(cpu, g, e, 7);
  const u32 buffer = sp + kNameBufferSlot + kNameBufferBytes * e;
  call_from<kBody, at::fn_8018F00C>(cpu, {buffer, rt::read16(cpu, q + entrant::name_id)});
  store_f32(cpu, sp + kNameScaleSlotX, kNameScale);
  store_f32(cpu, sp + kNameScaleSlotY, kNameScale);
  const u32 name = t + tour::name_texts + 4 * e;
  // The handle is kept in the tournament record under the entrant's index, where fn_8019CDBC finds
  // it to move the text along with the marker.
  rt::write32(cpu, name, call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {0, rt::read32(cpu, at::lbl_804D663C)}));
  rt::write8(cpu, rt::read32(cpu, name) + tul_text::base_proportional, 1);
  rt::write8(cpu, rt::read32(cpu, name) + tul_text::depth_test, 1);
  store_f32(cpu, rt::read32(cpu, name) + tul_text::scale_x, f32_at(cpu, sp + kNameScaleSlotX));
  store_f32(cpu, rt::read32(cpu, name) + tul_text::scale_y, f32_at(cpu, sp + kNameScaleSlotY));
  rt::write8(cpu, rt::read32(cpu, name) + tul_text::base_align, 1);
  clear_float_args_flag(cpu);
  // Text coordinates are ten times the joint's because the text is scaled by 0.1. The x set here
  // comes from the index e and holds until fn_8019CDBC derives it from the marker's joint.
  steps::call_with(cpu, at::TUL_SisLib_803A6B98, kSole, {rt::read32(cpu, name), buffer},
                   {ppc::fmuls(kNameTextScale, entrant_place_x(e)), kNameY});
  steps::call_with(cpu, at::TUL_SisLib_803A7548, kSole, {rt::read32(cpu, name), 0}, {kNameScaleX, kNameScaleY});
}

}  // namespace

// Builds the slots first, then the elements shared by the scene, then the entrants. The number
// closing each make_element call names its call site: 0 to 6 within a slot, 7, 8 and 10 here, 9
// for the drop model and 11 for the markers, so it has to stay with its call.
void fn_8019D1BC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 592);
  const u32 t = tournament(cpu);
  for (u32 i = 0; i < players_now(cpu, t); ++i) slot_elements(cpu, t, i);
  make_element(cpu, at::lbl_804D6694, model::entrant_count, at::fn_8019CFA4, 0.0, 7);
  make_element(cpu, at::lbl_804D6694, model::segment, at::fn_8019C6AC, 0.0, 8);
  sample_drop_heights(cpu);
  make_element(cpu, at::lbl_804D6694, model::settle, at::fn_8019CBFC, 0.0, 10);
  // The record holds sixteen name texts and the frame sixteen name buffers:
  // entrants past them get no marker rather than writes over the next record
  // and the callers' frames.
  for (u32 e = 0; e < rt::read8(cpu, t + tour::entrant_count) && e < tour::kNameTexts; ++e)
    entrant_elements(cpu, t, e);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
