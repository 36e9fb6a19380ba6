// Commands that start fades: the primary and environment colours (toward
// given or random targets), the two byte pairs, the alpha-compare references
// and the rotation, and the random rotation offset.
#include "game/tu/tulcore__baselib__particle/interpreter.h"

namespace korv::game::tu::u_tulcore_baselib_particle::interp {
namespace {

namespace pt = particle;

// The fields of one fading colour, byte pair or reference pair.
struct FadeSet {
  // All but bytes are offsets from the particle's address; bytes is how many adjacent bytes fade
  // together. A nonzero length means a fade is running. The timer counts down from length, and
  // when it reaches 0 the per-frame fade() zeroes length and copies target over start, so start
  // also holds the settled value between fades.
  u32 length, timer, start, target, bytes;
};
// The values fill FadeSet by position: length, timer, start, target, bytes. Two offsets swapped
// here would still compile.
constexpr FadeSet kPrim{pt::prim_color_fade_len, pt::prim_color_timer, pt::prim_color, pt::prim_color_target, 4};
constexpr FadeSet kEnv{pt::env_color_fade_len, pt::env_color_timer, pt::env_color, pt::env_color_target, 4};
constexpr FadeSet kPairA{pt::pair_a_fade_len, pt::pair_a_timer, pt::pair_a, pt::pair_a_target, 2};
constexpr FadeSet kPairB{pt::pair_b_fade_len, pt::pair_b_timer, pt::pair_b, pt::pair_b_target, 2};
constexpr FadeSet kAlphaRef{pt::alpha_ref_fade_len, pt::alpha_ref_timer, pt::alpha_ref, pt::alpha_ref_target, 2};

u16 length_of(Cpu& cpu, u32 p, const FadeSet& s) { return rt::read16(cpu, p + s.length); }

// A running fade's start becomes the value it has reached.
void capture_if_running(Cpu& cpu, u32 p, const FadeSet& s) {
  // The value reached depends on length, timer, start and target together, so a command must do
  // this before it overwrites any of them.
  if (length_of(cpu, p, s) != 0) capture_fade(cpu, p, s.timer, s.length, s.start, s.target, s.bytes);
}

// The colour's four bytes copied as a move: all read, then written.
void copy_colour(Cpu& cpu, u32 to, u32 from) {
  u8 bytes[4];
  for (u32 i = 0; i < 4; ++i) bytes[i] = u8(rt::read8(cpu, from + i));
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, to + i, bytes[i]);
}

// A running fade restarts over its full length; without one the target is
// shown at once.
void restart_colour(Cpu& cpu, u32 p, const FadeSet& s) {
  // With length 0 the old timer value stays behind; fade() returns on a zero length before it
  // looks at the timer.
  if (length_of(cpu, p, s) != 0)
    rt::write16(cpu, p + s.timer, length_of(cpu, p, s));
  else
    copy_colour(cpu, p + s.start, p + s.target);
}

// As restart_colour, the timer stored in both cases.
void restart_colour_and_timer(Cpu& cpu, u32 p, const FadeSet& s) {
  if (length_of(cpu, p, s) == 0) copy_colour(cpu, p + s.start, p + s.target);
  rt::write16(cpu, p + s.timer, length_of(cpu, p, s));
}

// 2 * the signed operand (read after the draw) times a random number.
template <u32 K>
f64 random_channel_amount(Run& run) {
  // The draw comes before the operand read, and each channel makes its own draw.
  const f64 r = randf<K>(run.cpu);
  // With operand -16 and r = 0.5 the amount is 2 * -16 * 0.5 = -16. Doubling lets one signed byte
  // span -256 to 254.
  return ppc::fmuls(f64(2 * signed_byte(read_stream_byte(run))), r);
}

template <u32 K>
Flow random_colour(Run& run, const FadeSet& s) {
  capture_if_running(run.cpu, run.p, s);
  // The amounts are added to the old target, not to the colour now shown, so repeated commands add
  // up. Four operand bytes are used, one for each channel.
  for (u32 i = 0; i < 4; ++i) clamped_add(run.cpu, run.p + s.target + i, random_channel_amount<K>(run));
  restart_colour(run.cpu, run.p, s);
  return Flow::next;
}

// The low four bits of the command byte tell which channels have an operand; the fade length comes
// first in the stream.
Flow colour_fade(Run& run, u32 byte, const FadeSet& s) {
  Cpu& cpu = run.cpu;
  capture_if_running(cpu, run.p, s);
  // The count goes straight into the length field, which is why the running fade is captured
  // above. The returned address is where the operands continue and must be stored before the next
  // stream read.
  const u32 after = read_count_into(cpu, rt::read32(cpu, run.cursor()), run.p + s.length);
  rt::write32(cpu, run.cursor(), after);
  // The target begins as a copy of the start, so a channel whose bit is clear holds its value
  // through the fade.
  copy_colour(cpu, run.p + s.target, run.p + s.start);
  // A byte ending in 0101 reads two operands, for channels 0 and 2. Reading one for a clear bit
  // would put the stream out of step.
  for (u32 i = 0; i < 4; ++i)
    if (byte & (1u << i)) rt::write8(cpu, run.p + s.target + i, u8(read_stream_byte(run)));
  if (length_of(cpu, run.p, s) != 0) {
    rt::write16(cpu, run.p + s.timer, length_of(cpu, run.p, s));
  } else {
    copy_colour(cpu, run.p + s.start, run.p + s.target);
    rt::write16(cpu, run.p + s.timer, 0);
  }
  return Flow::next;
}

Flow pair_fade(Run& run, const FadeSet& s) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  capture_if_running(cpu, p, s);
  rt::write32(cpu, run.cursor(), read_count_into(cpu, rt::read32(cpu, run.cursor()), p + s.length));
  const u32 select = read_stream_byte(run);
  rt::write8(cpu, p + s.target, rt::read8(cpu, p + s.start));
  // The operands follow in bit order and only for set bits: select 0x09 takes two bytes, 0x08 just
  // one.
  if (select & 0x01) rt::write8(cpu, p + s.target, u8(read_stream_byte(run)));
  if (select & 0x08) rt::write8(cpu, p + s.target + 1, u8(read_stream_byte(run)));
  if (length_of(cpu, p, s) != 0) {
    rt::write16(cpu, p + s.timer, length_of(cpu, p, s));
  } else {
    rt::write8(cpu, p + s.start, rt::read8(cpu, p + s.target));
    rt::write16(cpu, p + s.timer, 0);
  }
  return Flow::next;
}

// One of the steps + 1 levels 0 .. steps for a random number in [0, 1).
f64 quantised_level(u32 steps, f64 r) { return f64(ppc::truncate_to_i32(ppc::fmuls(f64(steps + 1), r))); }

}  // namespace

Flow random_prim_color(Run& run, u32) { return random_colour<5>(run, kPrim); }
Flow random_env_color(Run& run, u32) { return random_colour<6>(run, kEnv); }
Flow prim_color_fade(Run& run, u32 byte) { return colour_fade(run, byte, kPrim); }
Flow env_color_fade(Run& run, u32 byte) { return colour_fade(run, byte, kEnv); }
Flow pair_a_fade(Run& run, u32) { return pair_fade(run, kPairA); }
Flow pair_b_fade(Run& run, u32) { return pair_fade(run, kPairB); }

Flow random_both_colors(Run& run, u32) {
  Cpu& cpu = run.cpu;
  capture_if_running(cpu, run.p, kPrim);
  capture_if_running(cpu, run.p, kEnv);
  // One draw and one operand serve both colours in each channel, so the command reads four bytes,
  // not eight, and both targets get the same shift before clamping.
  for (u32 i = 0; i < 4; ++i) {
    const f64 d = random_channel_amount<7>(run);
    clamped_add(cpu, run.p + kPrim.target + i, d);
    clamped_add(cpu, run.p + kEnv.target + i, d);
  }
  restart_colour_and_timer(cpu, run.p, kPrim);
  restart_colour_and_timer(cpu, run.p, kEnv);
  return Flow::next;
}

Flow random_colors_masked(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  capture_if_running(cpu, p, kPrim);
  capture_if_running(cpu, p, kEnv);
  // Mask bits 0x01 to 0x08 choose the channels and 0x10 and 0x20 the primary and environment
  // colours. The mask and step count come before the channel operands.
  const u32 mask = read_stream_byte(run);
  const u32 steps = read_stream_byte(run);
  const f64 r = randf<12>(cpu);
  // With steps = 4 and r = 0.7, 5 * 0.7 = 3.5 truncates to level 3 and q is 0.75. A step count of
  // 0 keeps r continuous and avoids dividing by zero.
  const f64 q = steps != 0 ? ppc::fdivs(quantised_level(steps, r), f64(steps)) : r;
  const auto add = [&](u32 channel, f64 amount) {
    if (mask & 0x10) clamped_add(cpu, p + kPrim.target + channel, amount);
    if (mask & 0x20) clamped_add(cpu, p + kEnv.target + channel, amount);
  };
  // The first three channels share q, so their amounts stay in proportion to their operands. An
  // operand is read for each set channel bit even when neither colour bit is set.
  for (u32 i = 0; i < 3; ++i)
    if (mask & (1u << i)) add(i, ppc::fmuls(q, f64(2 * signed_byte(read_stream_byte(run)))));
  if (mask & 0x08) {
    // The fourth channel has a draw of its own, made only when its bit is set, so the mask also
    // decides whether the command uses one random number or two.
    const f64 r2 = randf<13>(cpu);
    const f64 b = f64(2 * signed_byte(read_stream_byte(run)));
    add(3, ppc::fdivs(ppc::fmuls(b, quantised_level(steps, r2)), f64(steps)));
  }
  // Both colours restart whatever bits 0x10 and 0x20 say: a running fade that was not chosen goes
  // on from its captured value over its full length again.
  restart_colour_and_timer(cpu, p, kPrim);
  restart_colour_and_timer(cpu, p, kEnv);
  return Flow::next;
}

Flow random_rotation(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 first = run.slot(0x8C), second = run.slot(0x90);
  // The stream position passes from the cursor through the first slot to the second and back to
  // the cursor. Each operand_single must come before the next read_operand_word, as it is given no
  // address to tell the two operands apart.
  rt::write32(cpu, first, rt::read32(cpu, run.cursor()));
  read_operand_word(cpu, first);
  const f64 base = operand_single(cpu);
  rt::write32(cpu, second, rt::read32(cpu, first));
  read_operand_word(cpu, second);
  const f64 range = operand_single(cpu);
  rt::write32(cpu, run.cursor(), rt::read32(cpu, second));
  const u32 steps = read_stream_byte(run);
  const f64 r = randf<14>(cpu);
  // With base 1, range 2, steps 4 and r = 0.7 the level is 3 and the amount 1 + 2 * 3 / 4 = 2.5;
  // with steps 0 it is 2 * 0.7 + 1 = 2.4.
  const f64 amount = steps != 0 ? ppc::fadds(base, ppc::fdivs(ppc::fmuls(range, quantised_level(steps, r)), f64(steps)))
                                : ppc::fmadds(range, r, base);
  // Moving target and current value alike keeps the distance between them, up to rounding, so a
  // rotation under way goes on as before from the new offset.
  for (const u32 field : {pt::rotation_target, pt::rotation})
    store_f32(cpu, run.p + field, ppc::fadds(f32_at(cpu, run.p + field), amount));
  return Flow::next;
}

Flow alpha_compare_fade(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  capture_if_running(cpu, p, kAlphaRef);
  rt::write32(cpu, run.cursor(), read_count_into(cpu, rt::read32(cpu, run.cursor()), p + kAlphaRef.length));
  // The mode changes at once; only the two references fade. This read moves the cursor, so c must
  // be fetched after it.
  rt::write8(cpu, p + pt::alpha_mode, u8(read_stream_byte(run)));
  const u32 c = rt::read32(cpu, run.cursor());
  rt::write8(cpu, p + pt::alpha_ref_target, rt::read8(cpu, c));
  rt::write8(cpu, p + pt::alpha_ref_target + 1, rt::read8(cpu, c + 1));
  rt::write32(cpu, run.cursor(), c + 2);
  const u16 length = length_of(cpu, p, kAlphaRef);
  if (length == 0) {
    rt::write8(cpu, p + pt::alpha_ref, rt::read8(cpu, p + pt::alpha_ref_target));
    rt::write8(cpu, p + pt::alpha_ref + 1, rt::read8(cpu, p + pt::alpha_ref_target + 1));
    rt::write16(cpu, p + pt::alpha_ref_timer, 0);
    rt::write16(cpu, p + pt::alpha_ref_fade_len, 0);
  } else {
    rt::write16(cpu, p + pt::alpha_ref_timer, length);
  }
  return Flow::next;
}

// The operand is relative to the old target, not to the rotation shown. interpolate() then covers
// the distance evenly: 6 units over 3 frames go as 6/3, 4/2 and 2/1, which is 2 a frame.
Flow rotation_fade_by(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  const u32 after = read_count_into(cpu, rt::read32(cpu, run.cursor()), p + pt::rotation_frames);
  const u32 slot = run.slot(0x6C);
  rt::write32(cpu, slot, after);
  read_operand_word(cpu, slot);
  rt::write32(cpu, run.cursor(), rt::read32(cpu, slot));
  store_f32(cpu, p + pt::rotation_target, ppc::fadds(f32_at(cpu, p + pt::rotation_target), operand_single(cpu)));
  // interpolate() does nothing when the frame count is 0, so the target must be put in place here.
  if (rt::read16(cpu, p + pt::rotation_frames) == 0)
    rt::write32(cpu, p + pt::rotation, rt::read32(cpu, p + pt::rotation_target));
  return Flow::next;
}

}  // namespace korv::game::tu::u_tulcore_baselib_particle::interp
