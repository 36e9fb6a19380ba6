// The element table's reset, the spawner of free elements and the placing
// of every element's model at its simulated position and size.
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace el = element;

// This must not exceed el::kCount: with a full table and a higher cap, the spawner would go on
// with slot -1.
constexpr u32 kMostLive = 15;
constexpr u32 kSpawnSound = 400003;
// Kept as raw bits because set_word stores an integer word, not a float.
constexpr u32 kGrowFrom = 0x3A83126F;  // 0.001f
constexpr u32 kSettlingSteps = 100;
constexpr u32 kChainGroup = 3, kChainGroupArg = 1;

}  // namespace

void grQuarnth_801DC260(Cpu& cpu) {
  constexpr u32 kVector = 16;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The scratch vector lies inside the new frame, so r1 is read only after frame_enter has moved
  // it.
  const u32 v = cpu.regs.gpr[1] + kVector;
  for (u32 i = 0; i < el::kCount; ++i) {
    const u32 e = element_at(i);
    if (rt::read8(cpu, e + el::state) == el::free_slot) continue;
    const u32 gobj = word(cpu, e + el::gobj);
    if (gobj == 0) continue;
    const u32 joint = root_of(cpu, gobj);
    // Position and size are copied as raw words, so their float bits arrive unchanged; z is always
    // zero and the scale is the same on all three axes.
    set_word(cpu, v, word(cpu, e + el::x));
    set_word(cpu, v + 4, word(cpu, e + el::y));
    set_word(cpu, v + 8, 0);
    jobj_set_translate<0, 0>(cpu, joint, v);
    set_word(cpu, v, word(cpu, e + el::size));
    set_word(cpu, v + 4, word(cpu, e + el::size));
    set_word(cpu, v + 8, word(cpu, e + el::size));
    jobj_set_scale<2, 1>(cpu, joint, v);
  }
}

// Three gates come in order: the cycle state, the global delay, the spawn timer. Each returns
// early, so a later counter stands still while an earlier gate is shut.
void grQuarnth_801DC408(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 ground = ground_of(cpu, cpu.regs.gpr[3]);
  if (rt::read16(cpu, ground + left_block::cycle_state) != 0) return;
  if (const u32 delay = word(cpu, at::grQt_804D6994); delay != 0) {
    set_word(cpu, at::grQt_804D6994, delay - 1);
    return;
  }
  rt::write16(cpu, ground + left_block::spawn_timer, u16(rt::read16(cpu, ground + left_block::spawn_timer) - 1));
  if (i16(rt::read16(cpu, ground + left_block::spawn_timer)) >= 0) return;
  u32 alive = 0;
  i32 slot = -1;
  for (u32 k = 0; k < el::kCount; ++k) {
    if (rt::read8(cpu, element_at(k) + el::state) != el::free_slot)
      ++alive;
    else if (slot < 0)
      slot = i32(k);
  }
  // At the cap nothing is spawned, yet the timer is still redrawn below, so the next try waits a
  // full interval.
  if (alive < kMostLive) {
    const f64 y0 = f32_at(cpu, at::grQt_8049F158 + 4);
    const f64 margin = param_f32(cpu, param::slot_width);
    const f64 x0 = f32_at(cpu, at::grQt_8049F158);
    const f64 rx = f32_at(cpu, at::grQt_8049F140 + 12), ry = f32_at(cpu, at::grQt_8049F140 + 16);
    const f64 left = ppc::fadds(x0, margin);
    // The margin is taken off both sides. With x0 = -100, rx = 100 and a margin of 10, left is -90
    // and width is 180.
    const f64 width = ppc::fnmsubs(2.0, margin, ppc::fsubs(rx, x0));
    const f64 height = ppc::fsubs(ry, y0);
    // The first draw sets the size, the second y and the third x. Reordering them would give other
    // elements from the same random sequence.
    call_from<kBody, at::TUL_Randf, 0>(cpu);
    const f64 u1 = f1(cpu);
    call_from<kBody, at::TUL_Randf, 1>(cpu);
    const f64 u2 = f1(cpu);
    call_from<kBody, at::TUL_Randf, 2>(cpu);
    const f64 u3 = f1(cpu);
    const f64 x = ppc::fmadds(width, u3, left);
    const f64 y = ppc::fmadds(height, u2, y0);
    const f64 size = ppc::frsp(ppc::fmadd(0.5, u1, 1.0));
    call_with_floats(cpu, at::grQuarnth_801DAE70, {u32(slot), el::active}, {x, y, size});
    // Written after the call so that the element starts tiny, not at the size drawn above.
    set_word(cpu, element_at(u32(slot)) + el::size, kGrowFrom);
    call_args<kBody, at::Ground_801C53EC>(cpu, kSpawnSound);
  }
  const u32 a = u32(ppc::truncate_to_i32(param_f32(cpu, param::spawn_low)));
  const u32 b = u32(ppc::truncate_to_i32(param_f32(cpu, param::spawn_high)));
  rt::write16(cpu, ground + left_block::spawn_timer, u16(random_between_two_sites<kBody, 0, 1>(cpu, a, b)));
}

void grQuarnth_801DC9DC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  set_word(cpu, at::grQt_804D6994, 0);
  // Both cells are cleared, as grQuarnth_801DC260 tests both before it touches a model.
  for (u32 i = 0; i < el::kCount; ++i) {
    rt::write8(cpu, element_at(i) + el::state, el::free_slot);
    set_word(cpu, element_at(i) + el::gobj, 0);
  }
  // The start points: the anchors from +0x34 and +0x40, the edges from +0x1C and +0x28.
  copy_words(cpu, at::grQt_8049F158, at::grQt_803B8044 + 0x34, 12);
  // The spawner takes its low corner from the first vector at grQt_8049F158 and its far corner
  // from the second at grQt_8049F140, so these copies must come before any spawn.
  copy_words(cpu, at::grQt_8049F158 + 12, at::grQt_803B8044 + 0x40, 12);
  copy_words(cpu, at::grQt_8049F140, at::grQt_803B8044 + 0x1C, 12);
  copy_words(cpu, at::grQt_8049F140 + 12, at::grQt_803B8044 + 0x28, 12);
  call_args<kBody, at::grQuarnth_801DC744>(cpu, kChainGroup, kChainGroupArg);
  for (u32 step = 0; step < kSettlingSteps; ++step) call_args<kBody, at::grQuarnth_801DB3CC>(cpu, gobj);
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
