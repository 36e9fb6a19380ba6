// Two on-inits that register with the platform object (the seated object,
// set on the highest surface below it with the stage core's first four
// joints moved along, and the second object), and the camera-bounds query
// of the highest car.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/records.h"
#include "game/tu/vantor__gr__grtremlow/joint_helpers.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

// The search call gets this as its one float argument, next to the vector at T.
constexpr f64 kSearchHalfHeight = 500.0;
// This is the negative of the largest finite single; the height search's result is compared with
// it for equality, and a match counts as no surface.
constexpr f64 kNoSurface = -3.4028234663852886e38;
constexpr u32 kMovedJoints = 4;

// The scale vector at `s`, z first, then y, then x.
void store_scale_vector(Cpu& cpu, u32 s, f64 scale) {
  store_f32(cpu, s + 8, scale);
  store_f32(cpu, s + 4, scale);
  store_f32(cpu, s + 0, scale);
}

}  // namespace

// The four edges are queried in the order right, left, bottom, top but handed on as top, bottom,
// left, right, so the locals keep the two orders apart.
void grTremlow_801E8D04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const f64 right = float_result<at::Stage_GetCamBoundsRightOffset>(cpu);
  const f64 left = float_result<at::Stage_GetCamBoundsLeftOffset>(cpu);
  const f64 bottom = float_result<at::Stage_GetCamBoundsBottomOffset>(cpu);
  const f64 top = float_result<at::Stage_GetCamBoundsTopOffset>(cpu);
  call_with_floats(cpu, at::grTremlow_801E8B84, {}, {top, bottom, left, right});
}

// The order matters here: the height search leaves its result in f1, the translation is built from
// it, and only then is that translation read back to shift the four joints.
void grTremlow_801E8D64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 s_vec = sp + 0x30, t_vec = sp + 0x3C, u_vec = sp + 0x20;
  const u32 g = gobj_user_data(cpu, gobj);
  const u32 j = gobj_object(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {j, ground_map_index(cpu, g)});
  set_byte_bits(cpu, g + ground::draw_flags, 0x04);
  store_scale_vector(cpu, s_vec, ppc::frsp(stage_scale<0>(cpu)));
  jobj_set_scale<0, 0>(cpu, j, s_vec);
  // This is request word 1 of the cars' map object, the word grTremlow_801E89DC returns for slot
  // 1, so that map object has to exist before this runs.
  rt::write32(cpu, map_object_ground(cpu, cars::kMapId) + cars::request_words + 4, 1);
  // The search runs around whatever the frame holds at T before it is set.
  call_with_floats(cpu, at::grTremlow_801EC58C, {t_vec, 0}, {kSearchHalfHeight});
  // The height is taken out of f1 at once, since later calls may overwrite the register.
  const f64 h = cpu.regs.fpr[1].ps0;
  jobj_set_translate_x<2, 1>(cpu, j, 0.0);
  // With no surface found the object sits at its ride height above zero. With h at -12 and a ride
  // height of 3, y becomes -9.
  const f64 base = fcmp_equal(cpu.regs, h, kNoSurface) ? 0.0 : h;
  const f64 y = ppc::fadds(base, param_single(cpu, param::runner_ride_height));
  jobj_set_translate_y<3, 2>(cpu, j, y);
  jobj_set_translate_z<4, 3>(cpu, j, 0.0);
  store_f32(cpu, g + seated::lift, 0.0);
  // The single is cut toward zero, so a stop time of 90.7 is stored as 90.
  rt::write32(cpu, g + seated::count, u32(ppc::truncate_to_i32(param_single(cpu, param::runner_stop_time))));
  rt::write8(cpu, g + seated::state, 2);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, g), 0});
  copy_joint_translation<5>(cpu, j, t_vec, at::grTw_803E2FD8);
  // T is divided by the stage scale through its inverse before it is added to the joints. At scale
  // 0.5 a y of 10 becomes 20.
  const f64 inv = ppc::fdivs(1.0, stage_scale<1>(cpu));
  for (const u32 c : {0u, 4u, 8u}) store_f32(cpu, t_vec + c, ppc::fmuls(f32_at(cpu, t_vec + c), inv));
  for (u32 i = 0; i < kMovedJoints; ++i) {
    // Each joint's own translation is read into U, T is added in place, and U is written back, so
    // the joints keep their offsets to each other.
    copy_joint_translation<6>(cpu, call_from<kBody, at::Ground_801C2CF4, 0>(cpu, {i}), u_vec, at::grTw_803E2FD8);
    call_from<kBody, at::lbVector_Add>(cpu, {u_vec, t_vec});
    jobj_set_translate<7, 4>(cpu, call_from<kBody, at::Ground_801C2CF4, 1>(cpu, {i}), u_vec);
  }
}

// Unlike the seated object this one gets no height search and no new translation; it starts in
// state 0 and clears request word 2 of the cars' map object.
void grTremlow_801E9F3C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 s_vec = cpu.regs.gpr[1] + 0x20;
  const u32 j = gobj_object(cpu, gobj);
  const u32 g = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {j, ground_map_index(cpu, g)});
  set_byte_bits(cpu, g + ground::draw_flags, 0x04);
  store_scale_vector(cpu, s_vec, ppc::frsp(stage_scale(cpu)));
  jobj_set_scale<0, 0>(cpu, j, s_vec);
  rt::write8(cpu, g + seated::state, 0);
  rt::write32(cpu, map_object_ground(cpu, cars::kMapId) + cars::request_words + 8, 0);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, g), 0});
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
