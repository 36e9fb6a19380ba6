// Single elements of the table: creation with their map object, the
// per-element update (hit item, size, decoration, struck and expiring
// elements), the decoration and the main hazard's hit.
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace el = element;

constexpr u32 kElementMapObject = 3;
constexpr u32 kDecorationModel = 2;
constexpr u32 kDecorationFlag = 16;
constexpr u32 kAllKinds = 7;
constexpr u32 kEffect = 30000, kEffectArg = 30;
constexpr u32 kExpirySound = 400006;
// The timer of an expiring element is a random draw below 60 plus 10, so 10 to 69. Since removal
// waits for a negative value, a timer of 10 lasts through 11 updates and the element goes on the
// 12th.
constexpr u32 kExpiryRange = 60, kExpiryBase = 10;
constexpr u32 kSpawnDelay = 120;
constexpr u32 kFlatDepth = 0x3A83126F;  // 0.001f: the scale's z, and a struck element's target size
constexpr u32 kEffectZ = 0x40800000;    // 4.0f
// Compared with a squared distance, so the reach is 8 units. An element 5 across and 6 up gives 61
// and qualifies; one exactly 8 away gives 64 and does not.
constexpr f64 kReplacementReach = 64.0;

f64 field(Cpu& cpu, u32 e, u32 offset) { return f32_at(cpu, e + offset); }

// The effect of a removed element at (x, y, 4) in a frame vector.
template <u32 K>
void remove_element(Cpu& cpu, u32 e, u32 ground, u32 vector) {
  // Reads the element's gobj and position, so it has to run before clear_element.
  if (const u32 item = word(cpu, ground + element_object::hit_item); item != 0)
    call_args<kBody, at::grMaterial_801C8CDC, K>(cpu, item);
  call_args<kBody, at::Ground_801C4A08, K>(cpu, word(cpu, e + el::gobj));
  set_word(cpu, vector, word(cpu, e + el::x));
  set_word(cpu, vector + 4, word(cpu, e + el::y));
  set_word(cpu, vector + 8, kEffectZ);
  call_args<kBody, at::grLib_801C96F8, K>(cpu, kEffect, kEffectArg, vector);
}

// Position, sizes and timer are left in place on purpose of use: fill_gap still reads the x and y
// of the entry after this call. State and gobj must both be cleared, as grQuarnth_801DAE70 refuses
// a slot where either is set.
void clear_element(Cpu& cpu, u32 e) {
  set_word(cpu, e + el::gobj, 0);
  set_word(cpu, e + el::model, 0);
  rt::write8(cpu, e + el::state, el::free_slot);
}

// A chain member struck away: the nearest active free element within reach
// takes its entry; without one, every active free element starts expiring.
u32 fill_gap(Cpu& cpu, u32 e) {
  const f64 x0 = field(cpu, e, el::x), y0 = field(cpu, e, el::y);
  i32 best = -1;
  f64 best_d2 = kReplacementReach;
  for (u32 k = el::kFirstFree; k < el::kCount; ++k) {
    const u32 other = element_at(k);
    if (rt::read8(cpu, other + el::state) != el::active) continue;
    const f64 dx = ppc::fsubs(field(cpu, other, el::x), x0);
    const f64 dy = ppc::fsubs(field(cpu, other, el::y), y0);
    const f64 d2 = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
    // The strict comparison keeps the lower index when two elements are equally near.
    if (best_d2 > d2) {
      best = i32(k);
      best_d2 = d2;
    }
  }
  // Nothing was near enough, so the free elements get separate random timers and vanish one by
  // one. The 1 returned here becomes the result of grQuarnth_801DB088.
  if (best < 0) {
    for (u32 k = el::kFirstFree; k < el::kCount; ++k) {
      const u32 other = element_at(k);
      if (rt::read8(cpu, other + el::state) != el::active) continue;
      rt::write8(cpu, other + el::state, el::expiring);
      rt::write16(cpu, other + el::timer, u16(call_args<kBody, at::TUL_Randi>(cpu, kExpiryRange) + kExpiryBase));
    }
    return 1;
  }
  const u32 b = element_at(u32(best));
  // The chain entry keeps its own x and y and takes over the other's map object, decoration and
  // sizes. The old slot gives up its gobj in the same step, so the object has a single owner; its
  // model word may stay because creation resets it.
  rt::write8(cpu, e + el::state, rt::read8(cpu, b + el::state));
  set_word(cpu, e + el::model, word(cpu, b + el::model));
  set_word(cpu, e + el::size, word(cpu, b + el::size));
  set_word(cpu, e + el::target_size, word(cpu, b + el::target_size));
  set_word(cpu, e + el::gobj, word(cpu, b + el::gobj));
  rt::write8(cpu, b + el::state, el::free_slot);
  set_word(cpu, b + el::gobj, 0);
  return 0;
}

}  // namespace

// Picks a random active element that has no decoration yet and hangs a model on it. Returns 1 in
// r3 when a model was attached, and 0 when there was no candidate or no model.
void grQuarnth_801DAA08(Cpu& cpu) {
  // The candidate list lies in the guest frame from byte 8. With 20 elements of 4 bytes it can
  // reach byte 87 of the 112, so a larger table needs a larger frame.
  constexpr u32 kList = 8;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  u32 n = 0;
  for (u32 k = 0; k < el::kCount; ++k) {
    const u32 e = element_at(k);
    if (rt::read8(cpu, e + el::state) == el::active && !is_anchor(k) && word(cpu, e + el::model) == 0)
      set_word(cpu, sp + kList + 4 * n++, k);
  }
  cpu.regs.gpr[3] = 0;
  // Leaves before the random draw, so a call without candidates does not advance the random
  // sequence.
  if (n == 0) return;
  const u32 r = call_args<kBody, at::TUL_Randi>(cpu, n);
  const u32 e = element_at(word(cpu, sp + kList + 4 * r));
  const u32 model = call_args<kBody, at::Ground_801C13D0>(cpu, kDecorationModel, 0);
  if (model == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, e + el::model, model);
  const u32 root = word(cpu, word(cpu, e + el::gobj) + tul_gobj::object);
  const u32 child = root != 0 ? word(cpu, root + tul_jobj::child) : 0;
  // The flag is set before the decoration is attached, so it reaches the element's own model and
  // not the new child. grQuarnth_801DB088 clears it again once the decoration's animation is over.
  call_args<kBody, at::TUL_JObjSetFlagsAll>(cpu, child, kDecorationFlag);
  call_args<kBody, at::TUL_JObjAddChild>(cpu, child, word(cpu, e + el::model));
  const u32 files = call_args<kBody, at::grDatFiles_801C6330>(cpu, kDecorationModel);
  const u32 models = word(cpu, word(cpu, word(cpu, files + 4) + 8));
  // Each word points to a list whose first entry is used, and a zero stays zero. They are read in
  // the order 116, 108, 112 but passed on as 108, 112, 116.
  u32 a = word(cpu, models + 116), b = word(cpu, models + 108), c = word(cpu, models + 112);
  if (a != 0) a = word(cpu, a);
  if (b != 0) b = word(cpu, b);
  if (c != 0) c = word(cpu, c);
  call_args<kBody, at::TUL_JObjAddAnimAll>(cpu, word(cpu, e + el::model), b, c, a);
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {word(cpu, e + el::model)}, {0.0});
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, word(cpu, e + el::model));
  call_args<kBody, at::grAnime_801C78FC>(cpu, word(cpu, e + el::gobj), 0, kAllKinds);
  cpu.regs.gpr[3] = 1;
}

// Strikes the first active non-anchor element in table order, wherever the hit landed, and one per
// call. It just marks the entry; grQuarnth_801DB088 does the removal on its next update.
void fn_801DAC90(Cpu& cpu) {
  for (u32 k = 0; k < el::kCount; ++k) {
    const u32 e = element_at(k);
    if (rt::read8(cpu, e + el::state) != el::active || is_anchor(k)) continue;
    rt::write8(cpu, e + el::state, el::struck);
    set_word(cpu, at::grQt_804D6994, kSpawnDelay);
    set_word(cpu, e + el::target_size, kFlatDepth);
    return;
  }
}

void grQuarnth_801DAE70(Cpu& cpu) {
  constexpr u32 kVector = 32;
  const u32 i = cpu.regs.gpr[3];
  const u8 state = u8(cpu.regs.gpr[4]);
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0, size = cpu.regs.fpr[3].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 e = element_at(i);
  // A slot still in use is left alone without any report to the caller.
  if (rt::read8(cpu, e + el::state) != el::free_slot || word(cpu, e + el::gobj) != 0) return;
  store_f32(cpu, e + el::x, x);
  store_f32(cpu, e + el::y, y);
  store_f32(cpu, e + el::step_x, 0.0);
  store_f32(cpu, e + el::step_y, 0.0);
  store_f32(cpu, e + el::target_size, size);
  store_f32(cpu, e + el::size, size);
  u32 gobj = 0;
  // Anchors have a position and a size but no map object. Their gobj stays 0, which makes
  // grQuarnth_801DB088 pass over them, as it does an element whose object could not be created.
  if (!is_anchor(i)) {
    gobj = call_args<kBody, at::grQuarnth_801D8558>(cpu, kElementMapObject);
    if (gobj != 0) {
      const u32 ground = ground_of(cpu, gobj);
      const u32 joint = root_of(cpu, gobj);
      store_f32(cpu, sp + kVector, x);
      store_f32(cpu, sp + kVector + 4, y);
      store_f32(cpu, sp + kVector + 8, 0.0);
      jobj_set_translate<0, 0>(cpu, joint, sp + kVector);
      // The same frame vector is reused for the scale, so the translation has to be set before
      // this line.
      store_f32(cpu, sp + kVector, size);
      store_f32(cpu, sp + kVector + 4, size);
      set_word(cpu, sp + kVector + 8, kFlatDepth);
      jobj_set_scale<2, 1>(cpu, joint, sp + kVector);
      set_word(cpu, ground + element_object::hit_item, 0);
      set_word(cpu, ground + element_object::index, i);
    }
  }
  rt::write8(cpu, e + el::state, state);
  set_word(cpu, e + el::gobj, gobj);
  set_word(cpu, e + el::model, 0);
}

// Updates element r4 for owner r3. The result in r3 is 1 when a struck chain member found no
// replacement, and 0 otherwise.
void grQuarnth_801DB088(Cpu& cpu) {
  constexpr u32 kStruckVector = 48, kExpiryVector = 60;
  const u32 owner = cpu.regs.gpr[3], i = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 sp = cpu.regs.gpr[1];
  const u32 e = element_at(i);
  cpu.regs.gpr[3] = 0;
  if (rt::read8(cpu, e + el::state) == el::free_slot) return;
  const u32 gobj = word(cpu, e + el::gobj);
  if (gobj == 0) return;
  const u32 ground = ground_of(cpu, gobj);
  if (ground == 0) return;
  u32 result = 0;

  if (const u32 item = word(cpu, ground + element_object::hit_item); item != 0) {
    if (rt::read8(cpu, e + el::state) == el::active)
      call_args<kBody, at::grMaterial_801C8E08>(cpu, item);
    else
      call_args<kBody, at::grMaterial_801C8E28>(cpu, item);
  }

  // The size moves toward its target by at most one step and then lands on it exactly. With a step
  // of 0.5, a size of 1 and a target of 2.2 it goes 1.5, 2, 2.2, without overshooting.
  const f64 step = param_f32(cpu, param::size_step);
  const f64 d = ppc::fsubs(field(cpu, e, el::target_size), field(cpu, e, el::size));
  if (step < d)
    store_f32(cpu, e + el::size, ppc::fadds(field(cpu, e, el::size), step));
  else if (d < -step)
    store_f32(cpu, e + el::size, ppc::fsubs(field(cpu, e, el::size), step));
  else
    store_f32(cpu, e + el::size, field(cpu, e, el::target_size));

  // Once the decoration's animation has ended the model is detached and its word zeroed, which
  // makes the element a candidate for grQuarnth_801DAA08 again.
  if (word(cpu, e + el::model) != 0 &&
      call_args<kBody, at::grAnime_801C83D0>(cpu, word(cpu, e + el::gobj), 0, kAllKinds) != 0) {
    call_args<kBody, at::TUL_JObjRemoveAll>(cpu, word(cpu, e + el::model));
    set_word(cpu, e + el::model, 0);
    if (const u32 root = root_of(cpu, word(cpu, e + el::gobj)); root != 0)
      call_args<kBody, at::TUL_JObjClearFlagsAll>(cpu, root, kDecorationFlag);
  }

  switch (rt::read8(cpu, e + el::state)) {
    case el::struck:
      remove_element<0>(cpu, e, ground, sp + kStruckVector);
      clear_element(cpu, e);
      // Only chain members leave a gap to fill. The entry is already free here, but its position
      // is still readable for the search.
      if (i32(i) <= i32(el::kRightAnchor) && !is_anchor(i)) result = fill_gap(cpu, e);
      break;
    case el::expiring: {
      const i32 t = i16(rt::read16(cpu, e + el::timer));
      rt::write16(cpu, e + el::timer, u16(t - 1));
      if (t < 0) {
        remove_element<1>(cpu, e, ground, sp + kExpiryVector);
        call_args<kBody, at::Ground_801C5440>(cpu, owner, 0, kExpirySound);
        clear_element(cpu, e);
      }
      break;
    }
    default: break;
  }
  cpu.regs.gpr[3] = result;
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
