#pragma once
// The particle interpreter tul_8039930C in parts: one particle's run (its
// frame and command cursor), the stream reading steps every command uses,
// the fade and clamp arithmetic several command groups share, and the
// command handlers of each group. Only the particle unit includes this.
#include <initializer_list>

#include "game/port.h"
#include "game/records/particle.h"
#include "game/records/particle_bank.h"
#include "game/tu/tulcore__baselib__particle/addresses.h"
#include "game/tu/tulcore__baselib__particle/steps.h"

namespace korv::game::tu::u_tulcore_baselib_particle {

// The interpreter as registered.
void tul_8039930C(Cpu& cpu);

namespace interp {

constexpr u32 F = at::tul_8039930C;
constexpr u32 kFrameSize = 1080;
constexpr u32 kCursor = 0x14;  // the stack word that holds the stream address

// One particle's run of the interpreter: the particle and its frame's r1.
struct Run {
  Cpu& cpu;
  u32 p;
  u32 sp;
  u32 cursor() const { return sp + kCursor; }
  u32 slot(u32 offset) const { return sp + offset; }
};

// A command handler's verdict: go on with the next byte, or end the phase.
enum class Flow { next, end_phase };

// A guest call from the K-th call site of Target in the interpreter.
template <u32 Target, u32 K = 0>
inline u32 call(Cpu& cpu, std::initializer_list<u32> args = {}) {
  return call_from<F, Target, K>(cpu, args);
}

template <u32 K>
inline f64 randf(Cpu& cpu) {
  call_guest_at_bl_or_last<F, at::TUL_Randf, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The integer part (fctiwz) of range times a random number.
inline i32 random_part(f64 range, f64 r) { return ppc::truncate_to_i32(ppc::fmuls(range, r)); }

// The byte at the cursor; the cursor word moves past it first.
inline u32 read_stream_byte(Run& run) {
  const u32 c = rt::read32(run.cpu, run.cursor());
  rt::write32(run.cpu, run.cursor(), c + 1);
  return rt::read8(run.cpu, c);
}

// Operands u16 base and u16 range: base plus the integer part of range
// times one random number (32-bit sum).
template <u32 K>
inline u32 base_plus_random_part(Run& run) {
  u32 b[4];
  for (u32& v : b) v = read_stream_byte(run);
  const f64 r = randf<K>(run.cpu);
  return ((b[0] << 8) | b[1]) + u32(random_part(f64((b[2] << 8) | b[3]), r));
}

// The same on a copy of the cursor held in `slot`.
inline u32 read_byte_via(Cpu& cpu, u32 slot) {
  const u32 c = rt::read32(cpu, slot);
  rt::write32(cpu, slot, c + 1);
  return rt::read8(cpu, c);
}

// The four bytes at the address in `slot`, copied one by one to the scratch
// word; the slot moves past them.
inline void read_operand_word(Cpu& cpu, u32 slot) {
  const u32 p = rt::read32(cpu, slot);
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, at::tul_804D78D0 + i, rt::read8(cpu, p + i));
  rt::write32(cpu, slot, p + 4);
}

inline f64 operand_single(Cpu& cpu) { return f32_at(cpu, at::tul_804D78D0); }

// A float operand read through the handler's own stack slot: cursor into
// the slot, the word assembled, the slot back into the cursor.
inline f64 read_float_via(Run& run, u32 slot_offset) {
  const u32 slot = run.slot(slot_offset);
  rt::write32(run.cpu, slot, rt::read32(run.cpu, run.cursor()));
  read_operand_word(run.cpu, slot);
  rt::write32(run.cpu, run.cursor(), rt::read32(run.cpu, slot));
  return operand_single(run.cpu);
}

// A frame count of one byte, or two when the first has bit 7, read at the
// private cursor copy `c` into the u16 `field` (the first byte stored alone
// first); the address after the count.
inline u32 read_count_into(Cpu& cpu, u32 c, u32 field) {
  rt::write16(cpu, field, u16(rt::read8(cpu, c)));
  const u32 first = rt::read16(cpu, field);
  if ((first & 0x80) == 0) return c + 1;
  rt::write16(cpu, field, u16(((first << 8) & 0x7FFF) | rt::read8(cpu, c + 1)));
  return c + 2;
}

// The two-byte big-endian index at the cursor; the cursor word moves past
// it once.
inline u32 read_index_operand(Run& run) {
  const u32 c = rt::read32(run.cpu, run.cursor());
  const u32 i = (u32(rt::read8(run.cpu, c)) << 8) | rt::read8(run.cpu, c + 1);
  rt::write32(run.cpu, run.cursor(), c + 2);
  return i;
}

inline i32 signed_byte(u32 b) { return i32(i8(u8(b))); }

// A running fade's start bytes become what the fade has reached: k = (timer
// << 16) / length, start := target + ((k * (start - target)) >> 16).
inline void capture_fade(Cpu& cpu, u32 p, u32 timer, u32 length, u32 start, u32 target, u32 bytes) {
  const i32 k = i32(u32(rt::read16(cpu, p + timer)) << 16) / i32(rt::read16(cpu, p + length));
  for (u32 i = 0; i < bytes; ++i) {
    const i32 d = i32(rt::read8(cpu, p + start + i)) - i32(rt::read8(cpu, p + target + i));
    const u32 t = rt::read8(cpu, p + target + i);
    rt::write8(cpu, p + start + i, u8(t + u32(i32(u32(k) * u32(d)) >> 16)));
  }
}

// The byte at `addr` plus `amount`, clamped to 0-255 (a NaN passes both
// tests and stores 0).
inline void clamped_add(Cpu& cpu, u32 addr, f64 amount) {
  f64 v = ppc::fadds(f64(rt::read8(cpu, addr)), amount);
  if (v < 0.0) v = 0.0;
  if (v > 255.0) v = 255.0;
  rt::write8(cpu, addr, u8(ppc::truncate_to_i32(v)));
}

// Sets or clears bits of the particle's flags with one load and one store.
inline void set_flags(Cpu& cpu, u32 p, u32 bits) {
  rt::write32(cpu, p + particle::flags, rt::read32(cpu, p + particle::flags) | bits);
}
inline void clear_flags(Cpu& cpu, u32 p, u32 bits) {
  rt::write32(cpu, p + particle::flags, rt::read32(cpu, p + particle::flags) & ~bits);
}

// Sets flags bit 0x400 when the image of the particle's texFrame exists in
// the image table (none for 0).
inline void update_texture_flag(Cpu& cpu, u32 p, u32 table) {
  if (table == 0) return;
  if (rt::read32(cpu, table + 4 * rt::read8(cpu, p + particle::tex_frame)) != 0) set_flags(cpu, p, particle::kTextured);
}

// The texture group record of the particle's bank and group, or 0.
inline u32 texture_group_of(Cpu& cpu, u32 p) {
  const u32 table = rt::read32(cpu, at::psTexGroupArray + 4 * rt::read8(cpu, p + particle::bank));
  return rt::read32(cpu, table + 4 * rt::read8(cpu, p + particle::tex_group));
}

// Frame steps around the command phase.
void timed_transitions(Cpu& cpu, u32 p);
void move(Cpu& cpu, u32 p);
void drive_joint(Cpu& cpu, u32 p);
// Removes the dying particle; the particle the caller's walk goes on with.
u32 end_of_life(Cpu& cpu, u32 p, u32 prev);

// Position, velocity, size, lifetime and motion commands.
Flow set_position(Run& run, u32 byte);
Flow add_position(Run& run, u32 byte);
Flow set_velocity(Run& run, u32 byte);
Flow add_velocity(Run& run, u32 byte);
Flow size_target(Run& run, u32 byte);
Flow clear_texture_flag(Run& run, u32 byte);
Flow set_gravity(Run& run, u32 byte);
Flow set_friction(Run& run, u32 byte);
Flow set_life_random(Run& run, u32 byte);
Flow random_expire(Run& run, u32 byte);
Flow jitter_position(Run& run, u32 byte);
Flow velocity_spread(Run& run, u32 byte);
Flow scale_velocity(Run& run, u32 byte);
Flow size_target_random(Run& run, u32 byte);
Flow random_speed(Run& run, u32 byte);
Flow scale_velocity_xyz(Run& run, u32 byte);

// Spawn commands.
Flow spawn_child(Run& run, u32 byte);
Flow spawn_generator(Run& run, u32 byte);
Flow spawn_child_random(Run& run, u32 byte);
Flow spawn_moving_child(Run& run, u32 byte);
Flow spawn_generator_tagged(Run& run, u32 byte);
Flow spawn_generator_tagged_mapped(Run& run, u32 byte);
Flow spawn_child_mapped(Run& run, u32 byte);
Flow spawn_moving_child_mapped(Run& run, u32 byte);

// Colour, byte-pair, alpha-reference and rotation fades.
Flow random_prim_color(Run& run, u32 byte);
Flow random_env_color(Run& run, u32 byte);
Flow prim_color_fade(Run& run, u32 byte);
Flow env_color_fade(Run& run, u32 byte);
Flow random_both_colors(Run& run, u32 byte);
Flow random_colors_masked(Run& run, u32 byte);
Flow random_rotation(Run& run, u32 byte);
Flow pair_a_fade(Run& run, u32 byte);
Flow pair_b_fade(Run& run, u32 byte);
Flow alpha_compare_fade(Run& run, u32 byte);
Flow rotation_fade_by(Run& run, u32 byte);

// Flag, drawing-parameter, texture-frame, callback, palette and parameter
// commands.
Flow set_flag_80(Run& run, u32 byte);
Flow flags60_0(Run& run, u32 byte);
Flow flags60_1(Run& run, u32 byte);
Flow flags60_2(Run& run, u32 byte);
Flow flags60_3(Run& run, u32 byte);
Flow set_flag_200(Run& run, u32 byte);
Flow clear_flag_200(Run& run, u32 byte);
Flow set_flag_8(Run& run, u32 byte);
Flow flag_40000_mode(Run& run, u32 byte);
Flow flag_80000_mode(Run& run, u32 byte);
Flow set_flag_200000(Run& run, u32 byte);
Flow clear_flag_200000(Run& run, u32 byte);
Flow set_draw_param(Run& run, u32 byte);
Flow random_tex_frame(Run& run, u32 byte);
Flow set_frame_callback(Run& run, u32 byte);
Flow set_pal_index(Run& run, u32 byte);
Flow set_param(Run& run, u32 byte);

// Joint and application-transform commands.
Flow bake_app_srt(Run& run, u32 byte);
Flow aim_at_joint(Run& run, u32 byte);
Flow attract_to_joint(Run& run, u32 byte);
Flow set_joint_slot(Run& run, u32 byte);

// Stream control.
Flow loop_begin(Run& run, u32 byte);
Flow loop_end(Run& run, u32 byte);
Flow set_mark(Run& run, u32 byte);
Flow jump_mark(Run& run, u32 byte);
Flow expire(Run& run, u32 byte);

}  // namespace interp
}  // namespace korv::game::tu::u_tulcore_baselib_particle
