// Commands that set a particle's position, velocity, gravity, friction,
// size target and lifetime, and those that scatter or scale its motion.
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__particle/interpreter.h"

namespace korv::game::tu::u_tulcore_baselib_particle::interp {
namespace {

namespace pt = particle;

// Each component the byte's low three bits select (x, y, z) gets the next
// float operand, read through that component's slot; `add` adds it.
Flow vector_command(Run& run, u32 byte, u32 field, u32 first_slot, bool add) {
  for (u32 i = 0; i < 3; ++i) {
    // Unselected components take no operand bytes. Byte 0x85 has bits 0 and 2 set, so it reads two
    // floats (8 bytes) for x and z and leaves y alone; 0x80 reads nothing.
    if ((byte & (1u << i)) == 0) continue;
    const u32 operand = run.slot(first_slot + 4 * i);
    rt::write32(run.cpu, operand, rt::read32(run.cpu, run.cursor()));
    read_operand_word(run.cpu, operand);
    // The cursor must be written back for each component, since the next selected one starts its
    // read from it.
    rt::write32(run.cpu, run.cursor(), rt::read32(run.cpu, operand));
    const u32 component = run.p + field + 4 * i;
    // Adding goes through single-precision arithmetic, while setting copies the raw word so that
    // the operand's bits arrive unchanged.
    if (add)
      store_f32(run.cpu, component, ppc::fadds(f32_at(run.cpu, component), operand_single(run.cpu)));
    else
      rt::write32(run.cpu, component, rt::read32(run.cpu, at::tul_804D78D0));
  }
  return Flow::next;
}

// The float operand (through `slot`) into `field`; its flag bit is on unless
// the value equals `neutral`.
Flow set_with_switch(Run& run, u32 slot, u32 field, f64 neutral, u32 bit) {
  Cpu& cpu = run.cpu;
  read_float_via(run, slot);
  rt::write32(cpu, run.p + field, rt::read32(cpu, at::tul_804D78D0));
  // The flag follows the value on every run, so a later neutral operand switches the effect off
  // again. Negative zero equals 0.0 and clears the bit; a NaN equals nothing and sets it.
  if (f32_at(cpu, run.p + field) == neutral)
    clear_flags(cpu, run.p, bit);
  else
    set_flags(cpu, run.p, bit);
  return Flow::next;
}

}  // namespace

// Each of these four commands has its own three stack slots, 12 bytes apart from 0x18 up, just
// past the cursor word at 0x14.
Flow set_position(Run& run, u32 byte) { return vector_command(run, byte, pt::position, 0x18, false); }
Flow add_position(Run& run, u32 byte) { return vector_command(run, byte, pt::position, 0x24, true); }
Flow set_velocity(Run& run, u32 byte) { return vector_command(run, byte, pt::velocity, 0x30, false); }
Flow add_velocity(Run& run, u32 byte) { return vector_command(run, byte, pt::velocity, 0x3C, true); }

// The neutral values differ because gravity does nothing at 0, while friction does nothing at 1.
Flow set_gravity(Run& run, u32) { return set_with_switch(run, 0x4C, pt::gravity, 0.0, pt::kGravity); }
Flow set_friction(Run& run, u32) { return set_with_switch(run, 0x50, pt::friction, 1.0, pt::kFriction); }

Flow size_target(Run& run, u32) {
  Cpu& cpu = run.cpu;
  // The count takes one byte up to 127, else two: 0x81 0x2C becomes ((0x81 << 8) & 0x7FFF) | 0x2C
  // = 300 frames. The returned address is where the float starts.
  const u32 after = read_count_into(cpu, rt::read32(cpu, run.cursor()), run.p + pt::size_frames);
  const u32 slot = run.slot(0x48);
  rt::write32(cpu, slot, after);
  read_operand_word(cpu, slot);
  rt::write32(cpu, run.cursor(), rt::read32(cpu, slot));
  rt::write32(cpu, run.p + pt::size_target, rt::read32(cpu, at::tul_804D78D0));
  // With no frames to spread the change over, the size takes the target at once.
  if (rt::read16(cpu, run.p + pt::size_frames) == 0)
    rt::write32(cpu, run.p + pt::size, rt::read32(cpu, run.p + pt::size_target));
  return Flow::next;
}

Flow size_target_random(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 slot = run.slot(0x68);
  const u32 frames = run.p + pt::size_frames;
  // All operands are read through this private copy, and the cursor word moves only once, after
  // the second float.
  rt::write32(cpu, slot, rt::read32(cpu, run.cursor()));
  rt::write16(cpu, frames, u16(read_byte_via(cpu, slot)));
  if (const u32 first = rt::read16(cpu, frames); first & 0x80)
    rt::write16(cpu, frames, u16(((first << 8) & 0x7FFF) | read_byte_via(cpu, slot)));
  read_operand_word(cpu, slot);
  rt::write32(cpu, run.p + pt::size_target, rt::read32(cpu, at::tul_804D78D0));
  read_operand_word(cpu, slot);
  const f64 spread = operand_single(cpu);
  rt::write32(cpu, run.cursor(), rt::read32(cpu, slot));
  const f64 r = randf<4>(cpu);
  // The stored target serves as the base: base 2, spread 3 and a random 0.5 give 3.5. This must
  // come before the zero-frame test, which copies the final target into the size.
  store_f32(cpu, run.p + pt::size_target, ppc::fmadds(spread, r, f32_at(cpu, run.p + pt::size_target)));
  if (rt::read16(cpu, frames) == 0) rt::write32(cpu, run.p + pt::size, rt::read32(cpu, run.p + pt::size_target));
  return Flow::next;
}

Flow clear_texture_flag(Run& run, u32) {
  clear_flags(run.cpu, run.p, pt::kTextured);
  return Flow::next;
}

Flow set_life_random(Run& run, u32) {
  // Bytes 00 3C 00 1E with a random 0.5 give 60 + 15 = 75. The frame's own countdown then takes
  // one off at once.
  rt::write16(run.cpu, run.p + pt::life, u16(base_plus_random_part<0>(run)));
  return Flow::next;
}

Flow random_expire(Run& run, u32) {
  const i32 chance = i32(read_stream_byte(run));
  const f64 r = randf<1>(run.cpu);
  // The chance is a percentage, and a tie means death: a random 0.42 gives 42, so a chance of 41
  // survives and 42 expires.
  if (chance < random_part(100.0, r)) return Flow::next;
  rt::write16(run.cpu, run.p + pt::life, 1);
  return Flow::end_phase;
}

Flow jitter_position(Run& run, u32) {
  Cpu& cpu = run.cpu;
  for (u32 i = 0; i < 3; ++i) {
    const f64 spread = ppc::fmuls(2.0, read_float_via(run, 0x54 + 4 * i));
    const f64 r = randf<2>(cpu);
    // Gives 2 * v * r - v, an offset centred on zero: v = 1.5 and r = 0.25 give 0.75 - 1.5 =
    // -0.75. The scratch word must still hold this component's operand here, so no other operand
    // may be read in between.
    const f64 u = ppc::fmsubs(spread, r, operand_single(cpu));
    const u32 component = run.p + pt::position + 4 * i;
    store_f32(cpu, component, ppc::fadds(f32_at(cpu, component), u));
  }
  return Flow::next;
}

Flow velocity_spread(Run& run, u32) {
  const f64 angle = read_float_via(run, 0x60);
  run.cpu.regs.gpr[3] = run.p;
  call_float<F, at::tul_80398F8C>(run.cpu, angle);
  return Flow::next;
}

Flow scale_velocity(Run& run, u32) {
  const f64 factor = read_float_via(run, 0x64);
  // One factor for all three components keeps the direction; a negative factor reverses it.
  for (u32 i = 0; i < 3; ++i) {
    const u32 component = run.p + pt::velocity + 4 * i;
    store_f32(run.cpu, component, ppc::fmuls(f32_at(run.cpu, component), factor));
  }
  return Flow::next;
}

Flow random_speed(Run& run, u32) {
  constexpr f64 kMinLength = 1.000000013351432e-10;
  Cpu& cpu = run.cpu;
  const f64 base = read_float_via(run, 0x70);
  const f64 range = read_float_via(run, 0x74);
  const f64 r = randf<9>(cpu);
  // Base 2, range 4 and a random 0.5 give speed 4. A velocity of (0, 3, 4) has length 5, so it is
  // scaled by 0.8 to (0, 2.4, 3.2).
  const f64 speed = ppc::fmadds(range, r, base);
  const u32 v = run.p + pt::velocity;
  const f64 x = f32_at(cpu, v), y = f32_at(cpu, v + 4), z = f32_at(cpu, v + 8);
  const f64 q = ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  const f64 length = guest_sqrtf(q);
  // A velocity this short has no usable direction and stays as it is; the negated test also
  // catches a NaN length. Operands and random number are already taken, so neither the stream
  // position nor the random sequence depends on the velocity.
  if (!(length > kMinLength)) return Flow::next;
  const f64 f = ppc::fdivs(speed, length);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, v + 4 * i, ppc::fmuls(f32_at(cpu, v + 4 * i), f));
  return Flow::next;
}

Flow scale_velocity_xyz(Run& run, u32) {
  Cpu& cpu = run.cpu;
  // The address passes from slot to slot: the first read starts at the cursor, the next two where
  // the slot before them stopped. The cursor word stays at the first operand until the third is
  // read, so reading from it each time would repeat that operand.
  u32 from = run.cursor();
  for (u32 i = 0; i < 3; ++i) {
    const u32 slot = run.slot(0x78 + 4 * i);
    rt::write32(cpu, slot, rt::read32(cpu, from));
    read_operand_word(cpu, slot);
    if (i == 2) rt::write32(cpu, run.cursor(), rt::read32(cpu, slot));
    const u32 component = run.p + pt::velocity + 4 * i;
    store_f32(cpu, component, ppc::fmuls(f32_at(cpu, component), operand_single(cpu)));
    from = slot;
  }
  return Flow::next;
}

}  // namespace korv::game::tu::u_tulcore_baselib_particle::interp
