// The car object (map object 33): its on-init that moves the thirty car
// models under their holders, the release of its two tables, the car set-up
// of the four track cars, the car models' contact callback and the query of
// the highest car in a box.
#include "game/shared/float_compare.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/joint_helpers.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace co = car_object;
namespace tc = track_car;

constexpr u32 kHidden = 0x10;
constexpr u32 kNoCar = 1, kRunning = 4;
constexpr u32 kMarkedModel = 9;
constexpr f64 kMarkedModelX = 10.0;
constexpr f64 kQuarterTurn = 1.5707963705062866;  // the single 3.1415927 / 2.0
constexpr f64 kLowest = -3.4028234663852886e38;
constexpr f64 kTwoPi = 2.0 * 3.141592653589793;
constexpr u32 kQuaternion = 0x00020000;

u32 car(u32 g, u32 j) { return g + co::cars + co::kCarSize * j; }
// The state fills the top six bits of the record's first byte. The model number is five bits wide
// and straddles the first two bytes, so it is read as a halfword: 0x1130 gives state 0x11 >> 2 = 4
// and model 0x113 & 0x1F = 19.
u32 car_state(Cpu& cpu, u32 rec) { return rt::read8(cpu, rec) >> 2; }
u32 model_of(Cpu& cpu, u32 rec) { return (rt::read16(cpu, rec) >> 4) & 0x1F; }
u32 holder(Cpu& cpu, u32 g, u32 i) { return rt::read32(cpu, rt::read32(cpu, g + co::pool_joints) + 4 * i); }
f64 int_single(i32 n) { return ppc::to_single(f64(n)); }

void fill(Cpu& cpu, u32 v, f64 value) {
  for (const u32 c : {0u, 4u, 8u}) store_f32(cpu, v + c, value);
}

// The lateral place of car j among `count` (asked again for each store):
// (j + 1) x (w x s / (count + 1)) + 0.5 x -(w x s).
template <u32 FirstScaleK>
f64 lateral_place(Cpu& cpu, u32 j) {
  // The span is cut into count + 1 shares, so the outer cars keep one share from each end. With w
  // x s = 100 and three cars a share is 25, and the cars stand at -25, 0 and 25. Each step rounds
  // to single, so regrouping the arithmetic can change the last bit.
  const f64 w = int_single(i32(param_word(cpu, param::spacing_span)));
  const f64 spread = ppc::fmuls(w, stage_scale<FirstScaleK>(cpu));
  const f64 share = ppc::fdivs(spread, int_single(i32(param_word(cpu, param::car_count)) + 1));
  const f64 span = ppc::fmuls(w, stage_scale<FirstScaleK + 1>(cpu));
  return ppc::fmadds(0.5, ppc::fneg(span), ppc::fmuls(f64(j + 1), share));
}

}  // namespace

// Both tables must be allocated and the holder table filled before the models are moved, because
// the loop below finds each new parent through holder(). The car set-up comes after that, since it
// hides, shows and places cars through the same holders.
void grTremlow_801E6364(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 g = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  const u32 v = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, g)});
  fill(cpu, v, 1.0);
  jobj_set_scale<0, 0>(cpu, root, v);
  // One pointer per holder here, and one use byte per holder in the second table.
  rt::write32(cpu, g + co::pool_joints, call_from<kBody, at::TUL_MemAlloc, 0>(cpu, {4 * co::kPool}));
  if (rt::read32(cpu, g + co::pool_joints) == 0)
    call_from<kBody, at::__assert, 2>(cpu, {at::grTw_803E2D78, 774, at::grTw_803E2E38});
  rt::write32(cpu, g + co::pool_use, call_from<kBody, at::TUL_MemAlloc, 1>(cpu, {co::kPool}));
  if (rt::read32(cpu, g + co::pool_use) == 0)
    call_from<kBody, at::__assert, 3>(cpu, {at::grTw_803E2D78, 776, at::grTw_803E2E50});
  for (u32 i = 0; i < co::kPool; ++i) {
    const u32 id = u32(i32(i16(rt::read16(cpu, at::grTw_803E2DC0 + 2 * i))));
    const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, id});
    rt::write32(cpu, rt::read32(cpu, g + co::pool_joints) + 4 * i, joint);
  }
  const u32 models = call_from<kBody, at::grTremlow_801E59F8>(cpu, {co::kModelsObject});
  if (models == 0) call_from<kBody, at::__assert, 4>(cpu, {at::grTw_803E2D78, 783, at::grTw_803E2E64});
  call_from<kBody, at::grSkelmoCar_801CAFBC>(cpu, {models, at::grTw_803E2D84, co::kPool, 1});
  u32 o = jobj_child_or_null(cpu, gobj_object(cpu, models));
  for (u32 i = 0; i < co::kPool; ++i) {
    // Child and next sibling are read before the move, because reparenting relinks this joint and
    // the walk over the remaining models would be lost.
    const u32 c = jobj_child_or_null(cpu, o);
    const u32 next = next_or_null(cpu, o);
    call_from<kBody, at::TUL_JObjReparent>(cpu, {o, holder(cpu, g, i)});
    if (o == 0) call_from<kBody, at::__assert, 5>(cpu, {at::grTw_804D46A8, 660, at::grTw_803E2FD8});
    // The next store writes an Euler angle about y, which has no such meaning while the joint's
    // rotation is a quaternion.
    if (rt::read32(cpu, o + tul_jobj::flags) & kQuaternion)
      call_from<kBody, at::__assert, 6>(cpu, {at::grTw_804D46A8, 661, at::grTw_803E2E70});
    store_f32(cpu, o + tul_jobj::rotate + 4, kQuarterTurn);
    jobj_mark_mtx_dirty_if_clean<kBody, 1>(cpu, o);
    const f64 s = stage_scale<0>(cpu);
    // The holder is multiplied by the stage scale and the model's child is divided by it below, so
    // the stage scale cancels for the child. With stage scale 0.5, holder factor 2 and child scale
    // 1, the holder gets 1 and the child 2, which still makes 2 in all.
    fill(cpu, v, ppc::fmuls(param_single(cpu, param::holder_scale), s));
    jobj_set_scale<7, 2>(cpu, holder(cpu, g, i), v);
    if (c == 0) call_from<kBody, at::__assert, 9>(cpu, {at::grTw_804D46A8, 823, at::grTw_803E2FD8});
    rt::guest_memmove(cpu, v, c + tul_jobj::scale, 12);
    const f64 inv = ppc::fdivs(1.0, stage_scale<1>(cpu));
    for (const u32 k : {0u, 4u, 8u}) store_f32(cpu, v + k, ppc::fmuls(f32_at(cpu, v + k), inv));
    jobj_set_scale<10, 3>(cpu, c, v);
    if (i == kMarkedModel) jobj_set_translate_x<12, 4>(cpu, c, kMarkedModelX);
    o = next;
  }
  call_from<kBody, at::Ground_801C4A08>(cpu, {models});
  call_from<kBody, at::grTremlow_801EC6C0>(cpu, {gobj});
  const u32 lo = param_word(cpu, param::launch_interval_b);
  const u32 hi = param_word(cpu, param::launch_interval_a);
  const u32 start = random_between_two_sites<kBody, 0, 1>(cpu, lo, hi);
  // Only the low 16 bits of the drawn interval are kept.
  rt::write16(cpu, g + co::car_launch_timer, u16(start));
}

// Frees the pointer table and the use table but not the joints the first one points to. Both
// fields are zeroed so that no stale address stays behind in the record.
void grTremlow_801E68B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::TUL_Free, 0>(cpu, {rt::read32(cpu, g + co::pool_joints)});
  rt::write32(cpu, g + co::pool_joints, 0);
  call_from<kBody, at::TUL_Free, 1>(cpu, {rt::read32(cpu, g + co::pool_use)});
  rt::write32(cpu, g + co::pool_use, 0);
}

// Takes top, bottom, left and right in f1 to f4 and returns the greatest car height in f1. The
// bounds are strict, so a car exactly on an edge is outside. With bounds 0 and 50 and cars at
// heights 10, 30 and 60, the result is 30. An empty box gives the lowest single, which loses to
// any ordinary floor height when placement() compares the two.
void grTremlow_801E8B84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const f64 top = cpu.regs.fpr[1].ps0, bottom = cpu.regs.fpr[2].ps0;
  const f64 left = cpu.regs.fpr[3].ps0, right = cpu.regs.fpr[4].ps0;
  const u32 r = map_object_ground(cpu, co::kMapObject);
  f64 best = kLowest;
  for (u32 j = 0; j < co::kCars; ++j) {
    const u32 rec = car(r, j);
    // The set-up writes no position for a slot without a car, so its coordinates must not be
    // compared.
    if (car_state(cpu, rec) == kNoCar) continue;
    const f64 y = f32_at(cpu, rec + tc::position_y), x = f32_at(cpu, rec + tc::position);
    if (fcmp_greater(cpu.regs, top, y) && fcmp_less(cpu.regs, bottom, y) && fcmp_greater(cpu.regs, right, x) &&
        fcmp_less(cpu.regs, left, x) && fcmp_greater(cpu.regs, y, best))
      best = y;
  }
  cpu.regs.fpr[1].ps0 = best;
}

// Starts with all holders hidden, then gives each running car a model of its own and shows just
// those. It relies on both tables from the on-init.
void grTremlow_801EC6C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 g = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  for (u32 i = 0; i < co::kPool; ++i) {
    const u32 id = u32(i32(i16(rt::read16(cpu, at::lbl_803E2DFC + 2 * i))));
    // The record is registered along with the callback, which receives it back as its first
    // argument.
    call_from<kBody, at::mpJointSetCb1>(cpu, {id, g, at::fn_801EF60C});
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {holder(cpu, g, i), kHidden});
    const u32 v = call_from<kBody, at::TUL_Randi, 0>(cpu, {2});
    // An unused model starts with 2 or 0 at random; 1 is written further down for a model that a
    // car has taken.
    rt::write8(cpu, rt::read32(cpu, g + co::pool_use) + i, v == 0 ? 2 : 0);
  }
  // The zero is replaced in the parameter block itself, so the loop test and lateral_place() both
  // read 1 afterwards.
  if (param_word(cpu, param::car_count) == 0) rt::write32(cpu, rt::read32(cpu, at::yakumono_param) + param::car_count, 1);
  for (u32 j = 0; j < co::kCars; ++j) {
    const u32 rec = car(g, j);
    // The compare is signed, so a negative count leaves every slot without a car.
    if (!(i32(j) < i32(param_word(cpu, param::car_count)))) {
      rt::write_bits(cpu, rec, 0, 0, tc::state_bits, kNoCar);
      continue;
    }
    rt::write_bits(cpu, rec, 0, 0, tc::state_bits, kRunning);
    u32 m;
    // Draws again until no earlier car has the number. This ends because the pool is larger than
    // the number of cars. If cars 0 and 1 hold 4 and 17, a draw of 17 for car 2 is thrown away,
    // and each retry uses up another random number.
    for (;;) {
      m = call_from<kBody, at::TUL_Randi, 1>(cpu, {co::kPool});
      bool taken = false;
      for (u32 earlier = 0; earlier < j && !taken; ++earlier) taken = model_of(cpu, car(g, earlier)) == m;
      if (!taken) break;
    }
    rt::write_bits(cpu, rec, 0, tc::pool_slot_bit, tc::pool_slot_bits, m);
    rt::write_bits(cpu, rec, 0, 6, 1, 0);
    store_f32(cpu, rec + tc::position, lateral_place<0>(cpu, j));
    const f64 s_lift = stage_scale<2>(cpu);
    const f64 lift = ppc::fmuls(param_single(cpu, param::ride_height), s_lift);
    const f64 s_base = stage_scale<3>(cpu);
    // Height is track height plus ride height, both in stage scale: 20 and 4 at scale 0.5 give 12.
    store_f32(cpu, rec + tc::position_y, ppc::fmadds(param_single(cpu, param::track_height), s_base, lift));
    store_f32(cpu, rec + tc::position_z, 0.0);
    store_f32(cpu, rec + tc::base_x, lateral_place<4>(cpu, j));
    store_f32(cpu, rec + tc::travel_x, 0.0);
    for (const u32 f : {tc::suspension_speed, tc::suspension, tc::speed, tc::accel}) store_f32(cpu, rec + f, 0.0);
    call_from<kBody, at::TUL_Randf>(cpu);
    // A random phase within one full turn keeps the cars from bobbing in step. The product is
    // formed in double and rounded to single once.
    store_f32(cpu, rec + tc::bob_phase, ppc::frsp(ppc::fmul(kTwoPi, cpu.regs.fpr[1].ps0)));
    const f64 s_amp = stage_scale<6>(cpu);
    store_f32(cpu, rec + tc::bob_amplitude, ppc::fmuls(param_single(cpu, param::bob_amp_rest), s_amp));
    store_f32(cpu, rec + tc::vertical_speed, 0.0);
    const i32 a = ppc::truncate_to_i32(param_single(cpu, param::timer_bound_b));
    const i32 b = ppc::truncate_to_i32(param_single(cpu, param::timer_bound_a));
    u32 t = u32(b);
    // The two bounds may come in either order: the draw covers their difference and is added to
    // the smaller one. Bounds 60 and 120 give 60 to 119. Equal bounds are used as they are,
    // without a draw over an empty range.
    if (i32(u32(b) - u32(a)) > 0) {
      rt::write32(cpu, sp + 0x08, call_from<kBody, at::TUL_Randi, 2>(cpu, {u32(b) - u32(a)}));
      t = rt::read32(cpu, sp + 0x08) + u32(a);
    } else if (i32(u32(a) - u32(b)) > 0) {
      rt::write32(cpu, sp + 0x0C, call_from<kBody, at::TUL_Randi, 3>(cpu, {u32(a) - u32(b)}));
      t = u32(b) + rt::read32(cpu, sp + 0x0C);
    }
    rt::write32(cpu, rec + tc::timer, t);
    const u32 k = call_from<kBody, at::TUL_Randi, 4>(cpu, {4});
    call_from<kBody, at::Ground_801C5440>(cpu, {g, j, rt::read32(cpu, at::lbl_803E3010 + 4 * k)});
    store_f32(cpu, rec + tc::volume, 1.0);
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {holder(cpu, g, m), kHidden});
    // Reads the position back from the record, so the three coordinates must be stored before
    // this.
    jobj_set_translate<0, 0>(cpu, holder(cpu, g, m), rec + tc::position);
    rt::write8(cpu, rt::read32(cpu, g + co::pool_use) + m, 1);
  }
}

// Turns a contact with a car model into a push on that car's suspension. The collision joint id
// leads to a model index through the table used for registration, and the index leads to the car
// that drew that model. Other kinds of contact return early.
void fn_801EF60C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 g = cpu.regs.gpr[3], id = cpu.regs.gpr[4], coll = cpu.regs.gpr[5], contact = cpu.regs.gpr[7];
  const u32 kind = (rt::read8(cpu, coll + 0x34) >> 3) & 0xF;
  if (contact != 1 || kind != 1) return;
  u32 i = 0;
  while (i < co::kPool && u32(i32(i16(rt::read16(cpu, at::lbl_803E2DFC + 2 * i)))) != id) ++i;
  if (i == co::kPool) call_from<kBody, at::__assert>(cpu, {at::grTw_803E2D78, 3801, at::grTw_803E3090});
  for (u32 j = 0; j < co::kCars; ++j) {
    const u32 rec = car(g, j);
    if (model_of(cpu, rec) != i) continue;
    // The value is replaced, not added to, so the latest contact wins. A reading of 2 with factor
    // 0.5 gives -1.
    store_f32(cpu, rec + tc::suspension_speed,
              ppc::fmuls(ppc::fneg(f32_at(cpu, coll + 0x50)), param_single(cpu, param::contact_factor)));
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
