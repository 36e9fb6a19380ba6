// The race-track stage's set-up: the stage init, the map-object creator, the
// on-inits of the simple map objects, the moving track object's process and
// the car object's frame.
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/records.h"
#include "game/tu/vantor__gr__grtremlow/joint_helpers.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

// Brings the race-track stage up and drives its simpler map objects. The stage init asks the
// creator for nine map objects by index, and the creator looks each one up in the table below,
// which names the callbacks. The functions after it set one object's placement, animation or
// render pass at creation, while two short ones run once per step and finish by refreshing the map
// collision. They share the stage parameter block, which the init stores before anything is
// created, so no object can be set up ahead of it.
constexpr MapObjectTable kMapObjects{at::grTw_StageCallbacks, at::grTw_803E2D54, at::grTw_803E2D78, 382, 4};
constexpr u32 kHidden = 0x10;
constexpr u32 kFirstSwitchedOff = 33, kLastSwitchedOff = 65;
constexpr f64 kPiOverThree = 3.141592653589793 / 3.0;


// Goes through the creator with the index in r3 and hands back the new gobj. K numbers the call
// site, so each call in the init needs its own value.
template <u32 K>
u32 create(Cpu& cpu, u32 index) {
  return call_from<kBody, at::grTremlow_801E59F8, K>(cpu, {index});
}

}  // namespace

void grTremlow_801E57C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  create<0>(cpu, 31);
  create<1>(cpu, 0);
  create<2>(cpu, 1);
  create<3>(cpu, 2);
  create<4>(cpu, 34);
  create<5>(cpu, 33);
  // The cars' map object starts hidden; the stage data must provide it.
  const u32 cars_gobj = create<6>(cpu, cars::kMapId);
  call_from<kBody, at::TUL_JObjSetFlagsAll, 0>(cpu, {gobj_object(cpu, cars_gobj), kHidden});
  create<7>(cpu, 35);
  const u32 hidden = create<8>(cpu, 36);
  // The gobj is used straight away, so the creation of object 36 has to succeed just as that of
  // the cars does.
  call_from<kBody, at::TUL_JObjSetFlagsAll, 1>(cpu, {gobj_object(cpu, hidden), kHidden});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  // Both bounds are inclusive, which gives 33 calls. The collision ids that track_chain.cpp
  // handles per segment kind lie within this range, so a change to one has to be checked against
  // the other.
  for (u32 j = kFirstSwitchedOff; j <= kLastSwitchedOff; ++j) call_from<kBody, at::mpLib_80058044>(cpu, {j});
  // The vector lives in this function's own frame: 12 bytes from offset 20 end at 32, inside the
  // 40 reserved.
  const u32 position = cpu.regs.gpr[1] + 0x14;
  copy_words(cpu, position, at::grTw_803B8108, 12);
  call_with_floats(cpu, at::lb_80011A50, {position, 0xFFFFFFFF},
                   {1.0, 0.0, kPiOverThree, -100000.0, 100000.0, 100000.0, -100000.0});
}

void grTremlow_801E59F8(Cpu& cpu) { create_map_object<at::grTremlow_801E59F8, 32>(cpu, kMapObjects); }

void grTremlow_801E5B20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 j = gobj_object(cpu, gobj);
  rt::write32(cpu, gobj + tul_gobj::render_cb, at::fn_801EFB9C);
  jobj_set_translate_x<0, 0>(cpu, j, param_single(cpu, param::placed_translation));
  jobj_set_translate_y<1, 1>(cpu, j, param_single(cpu, param::placed_translation + 4));
  jobj_set_translate_z<2, 2>(cpu, j, param_single(cpu, param::placed_translation + 8));
  // One parameter feeds all three axes, so the object is scaled evenly.
  set_joint_component<3, 3>(cpu, j, tul_jobj::scale, param_single(cpu, param::placed_scale), 776);
  set_joint_component<4, 4>(cpu, j, tul_jobj::scale + 4, param_single(cpu, param::placed_scale), 791);
  set_joint_component<5, 5>(cpu, j, tul_jobj::scale + 8, param_single(cpu, param::placed_scale), 806);
  const u32 child = jobj_child_or_null(cpu, j);
  if (child == 0) return;
  // Zeroing the child, and the grandchild below, leaves the root's translation as the one offset
  // that places the model. Either level may be absent, and the function then stops early.
  jobj_set_translate_x<6, 6>(cpu, child, 0.0);
  jobj_set_translate_y<7, 7>(cpu, child, 0.0);
  jobj_set_translate_z<8, 8>(cpu, child, 0.0);
  const u32 grandchild = jobj_child_or_null(cpu, child);
  if (grandchild == 0) return;
  jobj_set_translate_x<9, 9>(cpu, grandchild, 0.0);
  jobj_set_translate_y<10, 10>(cpu, grandchild, 0.0);
  jobj_set_translate_z<11, 11>(cpu, grandchild, 0.0);
}

void grTremlow_801E61C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::grTremlow_801EBAF8>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
  // The collision refresh comes last, so that it works from the joints as this step has left them.
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

void grTremlow_801E6200(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The gobj is taken out of r3 before the first call, because r3 also carries the arguments and
  // results of the calls below.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 g = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, g), 0});
  clear_byte_bits(cpu, g + ground::draw_flags, 0x20);
  call_from<kBody, at::grMaterial_801C8A04>(cpu, {gobj_object(cpu, gobj), 0x08000000});
  call_from<kBody, at::grMaterial_801C8858>(cpu, {gobj_object(cpu, gobj), 0x20000000});
  set_render_pass(cpu, g, 1);
}

void grTremlow_801E6298(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 g = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, g), 0});
  mark_reference_joints(cpu, gobj, {6, 7, 3, 4, 2, 5});
  set_render_pass(cpu, g, 2);
}

void grTremlow_801E6884(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::grTremlow_801EF424>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
