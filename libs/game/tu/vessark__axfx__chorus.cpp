// The effects library's chorus on an aux bus: each channel's frame goes
// into a 480-sample ring, and the buffer is replaced by the ring read at a
// rate that swings slowly around 1, through a four-tap interpolation.
#include "game/port.h"
#include "game/shared/aux_sample.h"
#include "game/shared/effect_hooks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"

namespace korv::game::tu::u_vessark_axfx_chorus {
namespace {

namespace at {
constexpr u32 do_src1 = 0x8035CEA8;
constexpr u32 do_src2 = 0x8035D040;
constexpr u32 AXFXChorusInit = 0x8035D22C;
constexpr u32 AXFXChorusShutdown = 0x8035D42C;
constexpr u32 AXFXChorusSettings = 0x8035D47C;
constexpr u32 AXFXChorusCallback = 0x8035D540;
constexpr u32 rsmpTab12khz = 0x80404C50;
constexpr u32 i2fMagic = 0x804DE3D8;
}  // namespace at

// AXFXChorusState.
namespace chorus {
constexpr u32 ring = 0;           // nine block addresses: left 0-2, right 0-2, surround 0-2
constexpr u32 latest_block = 36;  // u8
constexpr u32 history = 40;       // three channels of four s32
constexpr u32 fraction = 88;
constexpr u32 position = 92;
constexpr u32 rate_offset = 96;  // s32, 16.16
constexpr u32 frames_left = 100;
constexpr u32 period_frames = 104;
constexpr u32 src = 108;  // the resampler block
constexpr u32 base_delay = 144;
constexpr u32 variation = 148;
constexpr u32 period = 152;
}  // namespace chorus

// AXFXChorusSrc, the resampler block.
namespace src {
constexpr u32 destination = 0;
constexpr u32 ring_base = 4;
constexpr u32 history = 8;
constexpr u32 fraction = 12;
constexpr u32 position = 16;
constexpr u32 step_fraction = 20;
constexpr u32 step_integer = 24;
constexpr u32 ring_length = 28;
constexpr u32 wrap_position = 32;
}  // namespace src

constexpr u32 kChannels = 3;
constexpr u32 kFrameSamples = 160;
constexpr u32 kBlockBytes = 640;
constexpr u32 kRingBytes = 1920;
constexpr u32 kRingSamples = 480;
constexpr u32 kAllocBytes = kChannels * kRingBytes;
constexpr u32 kClearedSamples = 320;  // blocks 0 and 1; block 2 is written first

// The state both resamplers keep in registers.
struct Resampler {
  u32 block;
  u32 fraction, position, step, wrap, length, base, out;
  f64 w[4];  // the window, oldest first (f1 .. f4)
  f64 c[4];  // the coefficients of the entry in use (f5 .. f8)
  f64 magic;
  f64 acc;
  u32 sp;
};

// Entry of do_src1 and do_src2: stwu r1,-64(r1); stmw r26,40(r1); the
// block's fields; the four conversion doubles' high words; the window from
// the history and the ring sample at the position.
Resampler enter_resampler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  open_frame(cpu, 64);
  save_gprs(cpu, 26, 40);
  Resampler s{};
  s.block = r.gpr[3];
  s.fraction = word(cpu, s.block + src::fraction);
  s.position = word(cpu, s.block + src::position);
  s.step = word(cpu, s.block + src::step_fraction);
  s.length = word(cpu, s.block + src::ring_length);
  s.wrap = word(cpu, s.block + src::wrap_position);
  s.base = word(cpu, s.block + src::ring_base);
  s.out = word(cpu, s.block + src::destination);
  const u32 history = word(cpu, s.block + src::history);
  s.sp = r.gpr[1];
  for (u32 k = 0; k < 4; ++k) set_word(cpu, s.sp + 8 + 8 * k, 0x43300000);
  s.magic = f64_at(cpu, at::i2fMagic);
  const u32 samples[4] = {word(cpu, history), word(cpu, history + 4), word(cpu, history + 8),
                          word(cpu, s.base + 4 * s.position)};
  for (u32 k = 0; k < 4; ++k) s.w[k] = aux_sample_to_single(cpu, s.sp + 8 + 8 * k, samples[k], s.magic);
  r.gpr[26] = u32(-4);
  r.gpr[12] = at::rsmpTab12khz;
  return s;
}

// The table entry for the fraction before this sample's step (rotated, not
// shifted: fraction bits 3-0, then 31-29), then the step added with carry
// and the carry moved to CR0 by mcrxr; true when it carried.
bool step_fraction(Cpu& cpu, Resampler& s) {
  rt::Regs& r = cpu.regs;
  const u32 entry = at::rsmpTab12khz + (ppc::rotl(s.fraction, 7) & 0x7F0);
  r.gpr[10] = entry;
  s.fraction = ppc::addc(r, s.fraction, s.step);
  ppc::set_cr_field(r, 0, r.xer >> 28);
  r.xer &= 0x0FFFFFFF;
  for (u32 k = 0; k < 4; ++k) s.c[k] = f32_at(cpu, entry + 4 * k);
  return (r.cr & rt::cr_bit(2)) != 0;
}

// The four-tap sum over the window in place.
f64 interpolate(const Resampler& s) {
  f64 acc = ppc::fmuls(s.w[0], s.c[0]);
  for (u32 k = 1; k < 4; ++k) acc = ppc::fmadds(s.w[k], s.c[k], acc);
  return acc;
}

void store_output(Cpu& cpu, Resampler& s, f64 acc) {
  s.acc = acc;
  s.out += 4;
  set_word(cpu, s.out - 4, u32(ppc::bits_of(ppc::fctiwz(acc))));
}

void wrap(Resampler& s) {
  if (s.position == s.length) s.position = s.wrap;
}
f64 ring_sample(Cpu& cpu, const Resampler& s) {
  return aux_sample_to_single(cpu, s.sp + 8, word(cpu, s.base + 4 * s.position), s.magic);
}

// Exit: the history from w0-w2, the position back in the block, the saved
// registers reloaded; the registers as the guest code leaves them.
void leave_resampler(Cpu& cpu, const Resampler& s) {
  rt::Regs& r = cpu.regs;
  const u32 history = word(cpu, s.block + src::history);
  for (u32 k = 0; k < 3; ++k) set_word(cpu, history + 4 * k, u32(ppc::bits_of(ppc::fctiwz(s.w[k]))));
  set_word(cpu, s.block + src::fraction, s.fraction);
  set_word(cpu, s.block + src::position, s.position);
  restore_gprs(cpu, 26, 40);
  r.gpr[1] += 64;
  r.gpr[4] = s.fraction;
  r.gpr[5] = s.position;
  r.gpr[6] = s.step;
  r.gpr[7] = s.wrap;
  r.gpr[8] = s.length;
  r.gpr[9] = history;
  r.gpr[10] = history + 8;
  r.ctr = 0;
  for (u32 k = 0; k < 4; ++k) r.fpr[1 + k] = {s.w[k], s.w[k]};
  for (u32 k = 0; k < 4; ++k) r.fpr[5 + k] = {s.c[k], s.c[k]};
  r.fpr[9].ps0 = s.magic;
  r.fpr[10] = {s.acc, s.acc};
}

// 160 output samples at a rate below 1: the window moves on a carry only.
void do_src1(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  Resampler s = enter_resampler(cpu);
  for (u32 left = kFrameSamples; left != 0; --left) {
    if (!step_fraction(cpu, s)) {
      store_output(cpu, s, interpolate(s));
      continue;
    }
    ++s.position;
    ppc::cmpw(cpu.regs, 0, s.position, s.length);
    const f64 acc = interpolate(s);
    s.w[0] = s.w[1];
    s.w[1] = s.w[2];
    s.w[2] = s.w[3];
    wrap(s);
    if (left > 1) s.w[3] = ring_sample(cpu, s);
    store_output(cpu, s, acc);
  }
  leave_resampler(cpu, s);
  leave_block_port(cpu, entry_lr);
}

// 160 output samples at a rate from 1 to below 2: the window moves by one,
// or by two on a carry.
void do_src2(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  Resampler s = enter_resampler(cpu);
  for (u32 left = kFrameSamples; left != 0; --left) {
    const bool carried = step_fraction(cpu, s);
    ++s.position;
    ppc::cmpw(cpu.regs, 0, s.position, s.length);
    const f64 acc = interpolate(s);
    if (!carried) {
      s.w[0] = s.w[1];
      s.w[1] = s.w[2];
      s.w[2] = s.w[3];
      wrap(s);
    } else {
      wrap(s);
      const f64 y = ring_sample(cpu, s);
      ++s.position;
      ppc::cmpw(cpu.regs, 0, s.position, s.length);
      s.w[0] = s.w[2];
      s.w[1] = s.w[3];
      s.w[2] = y;
      wrap(s);
    }
    if (left > 1) s.w[3] = ring_sample(cpu, s);
    store_output(cpu, s, acc);
  }
  leave_resampler(cpu, s);
  leave_block_port(cpu, entry_lr);
}

// The 5760-byte rings taken and their first two blocks cleared, the
// histories emptied, then the parameters applied; r3 = 1, or 0 when the
// allocation failed.
void AXFXChorusInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 c = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  set_word(cpu, c + chorus::ring, effect_alloc(cpu, kAllocBytes));
  if (word(cpu, c + chorus::ring) == 0) {
    restore_interrupts_from<kBody, 0>(cpu, level);
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, c + 12, word(cpu, c) + kRingBytes);
  set_word(cpu, c + 24, word(cpu, c + 12) + kRingBytes);
  for (u32 i = 1; i < 3; ++i)
    for (u32 ch = 0; ch < kChannels; ++ch) set_word(cpu, c + 12 * ch + 4 * i, word(cpu, c + 12 * ch) + kBlockBytes * i);
  const u32 l = word(cpu, c), r = word(cpu, c + 12), s = word(cpu, c + 24);
  for (u32 j = 0; j < kClearedSamples; ++j) {
    set_word(cpu, l + 4 * j, 0);
    set_word(cpu, r + 4 * j, 0);
    set_word(cpu, s + 4 * j, 0);
  }
  rt::write8(cpu, c + chorus::latest_block, 1);
  for (u32 ch = 0; ch < kChannels; ++ch)
    for (u32 k = 4; k-- > 0;) set_word(cpu, c + chorus::history + 16 * ch + 4 * k, 0);
  set_word(cpu, c + chorus::src + src::ring_length, kRingSamples);
  set_word(cpu, c + chorus::src + src::wrap_position, 0);
  restore_interrupts_from<kBody, 1>(cpu, level);
  cpu.regs.gpr[3] = call_from<kBody, at::AXFXChorusSettings>(cpu, {c});
}

void AXFXChorusShutdown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  effect_free(cpu, word(cpu, c + chorus::ring));
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

// The read position 32 base-delay samples before the block that precedes
// the latest frame's, the modulation period rounded up to an even number
// of frames, and the rate offset that swings the delay by the variation.
void AXFXChorusSettings(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  set_word(cpu, c + chorus::position, kRingSamples - 32 * word(cpu, c + chorus::base_delay));
  set_word(cpu, c + chorus::fraction, 0);
  set_word(
      cpu, c + chorus::position,
      (word(cpu, c + chorus::position) + kFrameSamples * rt::read8(cpu, c + chorus::latest_block) - kFrameSamples) %
          kRingSamples);
  set_word(cpu, c + chorus::period_frames, (word(cpu, c + chorus::period) / 5 + 1) & ~1u);
  set_word(cpu, c + chorus::frames_left, word(cpu, c + chorus::period_frames) >> 1);
  const u32 d = word(cpu, c + chorus::period_frames);
  set_word(cpu, c + chorus::rate_offset, ppc::divwu(word(cpu, c + chorus::variation) << 16, 5 * d));
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

// One frame: the new samples into the next ring block, the rate offset's
// triangle stepped, and each channel resampled from the same saved position.
void AXFXChorusCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 b = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4];
  const u32 k = (rt::read8(cpu, c + chorus::latest_block) + 1) % 3;
  u32 dst[kChannels];
  u32 from[kChannels];
  for (u32 ch = 0; ch < kChannels; ++ch) {
    dst[ch] = word(cpu, c + 12 * ch + 4 * k);
    from[ch] = word(cpu, b + 4 * ch);
  }
  for (u32 i = 0; i < kFrameSamples; ++i)
    for (u32 ch = 0; ch < kChannels; ++ch) set_word(cpu, dst[ch] + 4 * i, word(cpu, from[ch] + 4 * i));
  const u32 v = word(cpu, c + chorus::rate_offset);
  set_word(cpu, c + chorus::src + src::step_integer, u32(i32(v) >> 16) + 1);
  set_word(cpu, c + chorus::src + src::step_fraction, v << 16);
  set_word(cpu, c + chorus::frames_left, word(cpu, c + chorus::frames_left) - 1);
  if (word(cpu, c + chorus::frames_left) == 0) {
    set_word(cpu, c + chorus::frames_left, word(cpu, c + chorus::period_frames));
    set_word(cpu, c + chorus::rate_offset, u32(-i32(word(cpu, c + chorus::rate_offset))));
  }
  const u32 block = c + chorus::src;
  for (u32 ch = 0; ch < kChannels; ++ch) {
    set_word(cpu, block + src::position, word(cpu, c + chorus::position));
    set_word(cpu, block + src::fraction, word(cpu, c + chorus::fraction));
    set_word(cpu, block + src::ring_base, word(cpu, c + 12 * ch));
    set_word(cpu, block + src::destination, word(cpu, b + 4 * ch));
    set_word(cpu, block + src::history, c + chorus::history + 16 * ch);
    const u32 integer = word(cpu, block + src::step_integer);
    if (integer == 1)
      call_from<kBody, at::do_src2>(cpu, {block});
    else if (integer == 0)
      call_from<kBody, at::do_src1>(cpu, {block});
  }
  set_word(cpu, c + chorus::position, remainder_unsigned(word(cpu, block + src::position), kRingSamples));
  set_word(cpu, c + chorus::fraction, word(cpu, block + src::fraction));
  rt::write8(cpu, c + chorus::latest_block, u8(k));
}

constexpr Port kPorts[] = {
    {at::do_src1, do_src1, rt::return_kind::none},
    {at::do_src2, do_src2, rt::return_kind::none},
    {at::AXFXChorusInit, AXFXChorusInit, rt::return_kind::r3},
    {at::AXFXChorusShutdown, AXFXChorusShutdown, rt::return_kind::r3},
    {at::AXFXChorusSettings, AXFXChorusSettings, rt::return_kind::r3},
    {at::AXFXChorusCallback, AXFXChorusCallback, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_axfx_chorus
