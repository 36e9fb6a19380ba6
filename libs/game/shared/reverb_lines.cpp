/*
 * Sets up, tunes and releases the sample buffers of two reverbs, all of it held in guest memory
 * and reached by guest address. A reverb record keeps its all-pass and comb lines as rows of
 * 20-byte line records and its pre-delay as a sample count with three buffers and three cursors.
 * Setting a line up allocates and clears its buffer before the delay is placed, and freeing walks
 * the same layout again. The init and shutdown wrappers take the record in r3 and run a guest
 * function between masking interrupts and restoring them.
 */
#include "game/shared/reverb_lines.h"

#include "game/guest_data.h"
#include "game/shared/effect_hooks.h"
#include "game/shared/float_call.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game {

namespace {

constexpr u32 kMemset = 0x80003100;
constexpr u32 kPowf = 0x8000CEE0;
constexpr f64 kSampleRate = 32000.0;
constexpr f64 kMinDamping = 0.05000000074505806;  // the single 0.05
constexpr f64 kDampingScale = 0.800000011920929;  // the single 0.8

}  // namespace

// The length has to be stored before reverb_line_set_delay runs, which wraps by it. The two stores
// at the end put both positions back to 0, so the half-length delay does not outlast this call; a
// lasting delay has to be set afterwards.
void reverb_line_init(rt::Cpu& cpu, u32 line, u32 n, u32 alloc_site, u32 clear_site) {
  rt::write32(cpu, line + reverb_line::length_bytes, n * 4);
  rt::write32(cpu, line + reverb_line::buffer, effect_alloc(cpu, n * 4, alloc_site));
  reverb_clear(cpu, rt::read32(cpu, line + reverb_line::buffer), n * 4, clear_site);
  rt::write32(cpu, line + reverb_line::last_value, 0);
  reverb_line_set_delay(cpu, line, u32(i32(n) >> 1));
  rt::write32(cpu, line + reverb_line::write_pos, 0);
  rt::write32(cpu, line + reverb_line::read_pos, 0);
}

// Positions are byte offsets, so d samples are d * 4 bytes. With the write position at 0, d = 100
// and a line of 400 samples (1600 bytes), the difference is -400 and one pass of the loop makes it
// 1200. The length must be above zero when the difference is negative, or the loop would not end.
void reverb_line_set_delay(rt::Cpu& cpu, u32 line, u32 d) {
  rt::write32(cpu, line + reverb_line::read_pos, rt::read32(cpu, line + reverb_line::write_pos) - d * 4);
  while (i32(rt::read32(cpu, line + reverb_line::read_pos)) < 0)
    rt::write32(cpu, line + reverb_line::read_pos,
                rt::read32(cpu, line + reverb_line::read_pos) + rt::read32(cpu, line + reverb_line::length_bytes));
}

void reverb_line_free(rt::Cpu& cpu, u32 line, u32 site) {
  effect_free(cpu, rt::read32(cpu, line + reverb_line::buffer), site);
}

void reverb_clear(rt::Cpu& cpu, u32 addr, u32 bytes, u32 site) { call_at_site(cpu, kMemset, site, {addr, 0, bytes}); }

f64 reverb_comb_gain(rt::Cpu& cpu, u32 length, f64 decay) {
  const f64 exponent = ppc::fdivs(ppc::to_single(f64(i32(u32(-3) * length))), ppc::fmuls(kSampleRate, decay));
  call_with_floats(cpu, kPowf, {}, {10.0, exponent});
  return cpu.regs.fpr[1].ps0;
}

// Works in place, so the caller stores the damping first and finds the coefficient there
// afterwards. A damping of 0.5 gives 1 - (0.05 + 0.4) = 0.55, and the minimum of 0.05 gives 0.91.
void reverb_set_damp_coef(rt::Cpu& cpu, u32 field) {
  const f64 damping = f32_at(cpu, field);
  ppc::fcmp(cpu.regs, 0, damping, kMinDamping);
  if (damping < kMinDamping) store_f32(cpu, field, kMinDamping);
  const f64 d = f32_at(cpu, field);
  store_f32(cpu, field, ppc::fsubs(1.0, ppc::fadds(kMinDamping, ppc::fmuls(kDampingScale, d))));
}

void reverb_set_pre_delay(rt::Cpu& cpu, u32 record, const PreDelayFields& fields, f64 pre_delay, u32 alloc_site,
                          u32 clear_site) {
  ppc::fcmp(cpu.regs, 0, pre_delay, 0.0);
  // A NaN goes the allocating way too. A pre-delay of 0.25 gives 8000 samples, so 32000 bytes for
  // each of the three buffers.
  if (pre_delay != 0.0 || ppc::is_nan(pre_delay)) {
    const f64 samples = ppc::fctiwz(ppc::fmuls(kSampleRate, pre_delay));
    rt::write32(cpu, record + fields.samples, u32(ppc::bits_of(samples)));
    for (u32 c = 0; c < 3; ++c) {
      const u32 bytes = rt::read32(cpu, record + fields.samples) << 2;
      rt::write32(cpu, record + fields.buffers + 4 * c, effect_alloc(cpu, bytes, alloc_site));
      reverb_clear(cpu, rt::read32(cpu, record + fields.buffers + 4 * c), rt::read32(cpu, record + fields.samples) << 2,
                   clear_site);
      rt::write32(cpu, record + fields.cursors + 4 * c, rt::read32(cpu, record + fields.buffers + 4 * c));
    }
    return;
  }
  // The zero count is what reverb_free_pre_delay tests, so it must stay 0 as long as no buffers
  // are held.
  rt::write32(cpu, record + fields.samples, 0);
  for (u32 c = 0; c < 3; ++c) {
    rt::write32(cpu, record + fields.cursors + 4 * c, 0);
    rt::write32(cpu, record + fields.buffers + 4 * c, 0);
  }
}

void reverb_free_pre_delay(rt::Cpu& cpu, u32 record, const PreDelayFields& fields, u32 site) {
  if (rt::read32(cpu, record + fields.samples) == 0) return;
  for (u32 c = 0; c < 3; ++c) effect_free(cpu, rt::read32(cpu, record + fields.buffers + 4 * c), site);
}

void reverb_free(rt::Cpu& cpu, u32 record, const ReverbLayout& layout) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 k = 0; k < layout.lines; ++k) reverb_line_free(cpu, record + layout.allpass + reverb_line::kSize * k, 0);
  for (u32 k = 0; k < layout.lines; ++k) reverb_line_free(cpu, record + layout.comb + reverb_line::kSize * k, 1);
  reverb_free_pre_delay(cpu, record, layout.pre_delay, 2);
}

void reverb_init(rt::Cpu& cpu, u32 bypass, std::initializer_list<u32> params, u32 create) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  rt::write8(cpu, record + bypass, 0);
  // Float arguments start at f1; each value goes into both halves of the register.
  u32 n = 1;
  for (const u32 param : params) {
    const f64 v = f32_at(cpu, record + param);
    cpu.regs.fpr[n++] = {v, v};
  }
  cpu.regs.gpr[3] = record;
  call_through(cpu, create, 1);
  // r3 carries arguments as well as results, so the record and the create function's result are
  // kept in locals and put back after the calls between.
  const u32 created = cpu.regs.gpr[3];
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = created;
}

void reverb_shutdown(rt::Cpu& cpu, u32 free) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  cpu.regs.gpr[3] = record;
  call_through(cpu, free, 1);
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

bool reverb_above(rt::Cpu& cpu, f64 a, f64 b) {
  ppc::fcmp(cpu.regs, 0, a, b);
  return a > b;
}

}  // namespace korv::game
