// The effects library's high-quality reverb on an aux bus: an optional
// left-right crosstalk, then per channel a pre-delay, three parallel
// feedback combs, two all-pass stages, a fixed scale, a damping low-pass, a
// third all-pass stage and a wet/dry mix.
#include "game/port.h"
#include "game/shared/aux_sample.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"
#include "game/shared/reverb_lines.h"

namespace korv::game::tu::u_vessark_axfx_reverb_hi {
namespace {

namespace at {
constexpr u32 ReverbHICreate = 0x8035B6C0;
constexpr u32 DoCrossTalk = 0x8035BBAC;
constexpr u32 HandleReverb = 0x8035BD3C;
constexpr u32 ReverbHIFree = 0x8035C248;
constexpr u32 AXFXReverbHiInit = 0x8035C344;
constexpr u32 AXFXReverbHiShutdown = 0x8035C3B4;
constexpr u32 AXFXReverbHiCallback = 0x8035C400;
constexpr u32 lens_20 = 0x80404C20;  // lens$20: combs 0-2, all-pass 0-1, all-pass 2 per channel
constexpr u32 i2fMagic = 0x804DE388;
constexpr u32 value0_6 = 0x804DE390;
constexpr u32 value0_3 = 0x804DE394;
}  // namespace at

// AXFXReverbHiRecord.
namespace reverb {
// The nine lines fill the 180 bytes before the combs, 20 bytes a line, so a change in the line's
// size moves each offset after this one.
constexpr u32 allpass = 0;  // nine lines, 3c + k for stage k of channel c
constexpr u32 comb = 180;   // nine lines
constexpr u32 allpass_gain = 360;
constexpr u32 comb_gain = 364;      // nine f32
constexpr u32 lowpass_state = 400;  // three f32
constexpr u32 mix_level = 412;
constexpr u32 damp_coef = 416;
constexpr u32 pre_delay_samples = 420;
constexpr u32 crosstalk_level = 424;
constexpr u32 pre_delay_buffer = 428;
constexpr u32 pre_delay_cursor = 440;
constexpr u32 bypass = 452;  // u8
constexpr u32 diffusion = 456;
constexpr u32 wet_mix = 460;
constexpr u32 decay_time = 464;
constexpr u32 damping = 468;
constexpr u32 pre_delay_sec = 472;
constexpr u32 crosstalk = 476;
// The work area ends at byte 451, right before bypass. ReverbHICreate can therefore wipe it
// without losing the bypass flag or the user's parameters that follow.
constexpr u32 kWorkBytes = 452;
}  // namespace reverb

constexpr u32 kChannels = 3;
constexpr u32 kStages = 3;
constexpr u32 kFrameSamples = 160;
// DoCrossTalk handles two positions at a time, so 160 samples make 80 pairs: 79 looped passes and
// one closing pass.
constexpr u32 kPairs = kFrameSamples / 2;
constexpr u32 kCursorStore = 440;                  // where each pass stores the advanced cursor, from the buffer
// The bound is the single 0.1 widened to a double, slightly more than the double 0.1. Compared
// with the plain double, a caller's single 0.1 would count as too large.
constexpr f64 kMaxPreDelay = 0.10000000149011612;  // the single 0.1
// Here the widened single lies slightly below the double 0.01, so a caller's single 0.01 still
// meets the minimum.
constexpr f64 kMinDecay = 0.009999999776482582;    // the single 0.01
constexpr PreDelayFields kPreDelay{reverb::pre_delay_samples, reverb::pre_delay_buffer, reverb::pre_delay_cursor};
constexpr ReverbLayout kLayout{reverb::allpass, reverb::comb, kChannels* kStages, kPreDelay};

u32 line_at(u32 record, u32 lines, u32 k) { return record + lines + reverb_line::kSize * k; }
u32 lens(Cpu& cpu, u32 entry) { return rt::read32(cpu, at::lens_20 + 4 * entry); }

// `copy` numbers the caller's line builds: its allocation is the caller's
// pointer call `copy`, its clearing memset `copy` + 1 (after the work area's).
void build_line(Cpu& cpu, u32 line, u32 length, u32 copy) {
  // The line is built with room for two samples more than the delay that is then set on it.
  reverb_line_init(cpu, line, length + 2, copy, copy + 1);
  reverb_line_set_delay(cpu, line, length);
}

// r3 = 1 with the reverb built from f1 diffusion, f2 decay, f3 wet mix, f4
// damping, f5 pre-delay and f6 crosstalk; 0 with nothing written when one
// is out of range.
void ReverbHICreate(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 192);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[3];
  // The six arguments are copied out before anything is called, since f1 to f6 are volatile
  // registers that a callee may overwrite.
  const f64 diffusion = r.fpr[1].ps0, decay = r.fpr[2].ps0, wet = r.fpr[3].ps0, damping = r.fpr[4].ps0,
            pre_delay = r.fpr[5].ps0, crosstalk = r.fpr[6].ps0;
  // Every range is tested before the first write, so a refused call leaves an earlier reverb in
  // the record as it was.
  if (reverb_above(cpu, pre_delay, kMaxPreDelay) || reverb_above(cpu, 0.0, pre_delay) ||
      reverb_above(cpu, damping, 1.0) || reverb_above(cpu, 0.0, damping) || reverb_above(cpu, crosstalk, 1.0) ||
      reverb_above(cpu, wet, 1.0) || reverb_above(cpu, 0.0, wet) || reverb_above(cpu, decay, 10.0) ||
      reverb_above(cpu, 0.0, diffusion) || reverb_above(cpu, diffusion, 1.0) || reverb_above(cpu, kMinDecay, decay) ||
      reverb_above(cpu, 0.0, crosstalk)) {
    r.gpr[3] = 0;
    return;
  }
  // This also wipes the buffer addresses of an earlier build, so those buffers must have been
  // released through ReverbHIFree beforehand or they can no longer be reached.
  reverb_clear(cpu, record, reverb::kWorkBytes, 0);
  for (u32 c = 0; c < kChannels; ++c) {
    for (u32 k = 0; k < kStages; ++k) {
      // All three channels take their comb lengths from entries 0 to 2; the third all-pass stage
      // below is where their lengths come from different entries.
      const u32 length = lens(cpu, k);
      build_line(cpu, line_at(record, reverb::comb, kStages * c + k), length, 0);
      // The gain depends on the line's length as well as on the decay time, so it is worked out
      // per comb and stored under the same 3c + k index as the line.
      const f64 gain = reverb_comb_gain(cpu, length, float_argument(decay));
      store_f32(cpu, record + reverb::comb_gain + 4 * (kStages * c + k), float_argument(gain));
    }
    for (u32 k = 0; k < 2; ++k)
      build_line(cpu, line_at(record, reverb::allpass, kStages * c + k), lens(cpu, 3 + k), 1);
    // Stage 2 takes entry 5 + c, so left, right and surround use entries 5, 6 and 7.
    build_line(cpu, line_at(record, reverb::allpass, kStages * c + 2), lens(cpu, 5 + c), 2);
    store_f32(cpu, record + reverb::lowpass_state + 4 * c, 0.0);
  }
  store_f32(cpu, record + reverb::allpass_gain, float_argument(diffusion));
  store_f32(cpu, record + reverb::mix_level, float_argument(wet));
  store_f32(cpu, record + reverb::crosstalk_level, float_argument(crosstalk));
  // The raw damping has to be in the field first, because the next call is given just the field's
  // address.
  store_f32(cpu, record + reverb::damp_coef, float_argument(damping));
  reverb_set_damp_coef(cpu, record + reverb::damp_coef);
  // The last two arguments carry on build_line's numbering, whose pointer calls were 0 to 2 and
  // whose memsets were 1 to 3.
  reverb_set_pre_delay(cpu, record, kPreDelay, float_argument(pre_delay), 3, 4);
  r.gpr[3] = 1;
}

// DoCrossTalk's blocks: entry, the pass over two positions of both blocks,
// and the last pass with the exit.
enum : u32 {
  kTalkEntry = at::DoCrossTalk,
  kTalkPass = 0x8035BC44,
  kTalkLast = 0x8035BCE0,
};

// The four words of the next pair of positions (left, right, left, right)
// sign-flipped into the frame's conversion doubles at r1 + 8, 16, 24, 32.
void flip_pair(Cpu& cpu, u32 sp, u32 left, u32 right) {
  // Under a high word of 0x43300000, a low word n makes the double 2^52 + n. Flipping the sign bit
  // adds 2^31 to the signed sample, so 5 becomes 2^52 + 2^31 + 5 and a single subtraction brings
  // back the signed value.
  const u32 words[4] = {rt::read32(cpu, left), rt::read32(cpu, right), rt::read32(cpu, left + 4),
                        rt::read32(cpu, right + 4)};
  for (u32 k = 0; k < 4; ++k) rt::write32(cpu, sp + 12 + 8 * k, words[k] ^ 0x80000000);
}
void convert_pair(Cpu& cpu, u32 sp, f64 magic, rt::Fpr (&samples)[4]) {
  for (u32 k = 0; k < 4; ++k) {
    // The subtraction rounds to single precision, so a sample that needs more than 24 significant
    // bits loses its lowest ones.
    const f64 v = ppc::fsubs(f64_at(cpu, sp + 8 + 8 * k), magic);
    samples[k] = {v, v};
  }
}

// left' = L b + R a, right' = (L a + R b) v on the paired-single unit, two
// positions a pass, rounded to the nearest integer.
void DoCrossTalk(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  rt::Fpr weights{};  // f3 = (b, a)
  rt::Fpr scaled{};   // f4 = (a v, b v)
  rt::Fpr s[4]{};     // f5 .. f8
  f64 magic = 0.0;
  u32 sp = 0;
  // Mixes the pair already held in s. With more set, it also loads the following pair while the
  // current one is being finished. Both pointers are 8 bytes past the current pair by the time of
  // the stores, hence the offsets -8 and -4.
  const auto mix_and_store = [&](bool more) {
    const rt::Fpr f9 = ppc::ps_merge00(s[0], s[1]);
    const rt::Fpr f10 = ppc::ps_merge00(s[2], s[3]);
    if (more) {
      r.gpr[3] += 8;
      r.gpr[4] += 8;
      flip_pair(cpu, sp, r.gpr[3], r.gpr[4]);
    }
    // Adds the two halves of one product. With f9 = (L, R), the weights (b, a) give L b + R a, and
    // the scaled weights give L a v + R b v.
    const auto sum = [](rt::Fpr m) { return ppc::ps_sum0(m, m, m); };
    const rt::Fpr p0 = sum(ppc::ps_mul(f9, weights));
    const rt::Fpr q0 = sum(ppc::ps_mul(f9, scaled));
    const rt::Fpr p1 = sum(ppc::ps_mul(f10, weights));
    const rt::Fpr q1 = sum(ppc::ps_mul(f10, scaled));
    const u32 out[4] = {u32(ppc::round_to_i32(p0.ps0)), u32(ppc::round_to_i32(q0.ps0)), u32(ppc::round_to_i32(p1.ps0)),
                        u32(ppc::round_to_i32(q1.ps0))};
    // The conversion overwrites s, which is harmless at this point because f9 and f10 already hold
    // the current pair.
    if (more) convert_pair(cpu, sp, magic, s);
    rt::write32(cpu, r.gpr[3] - 8, out[0]);
    rt::write32(cpu, r.gpr[4] - 8, out[1]);
    rt::write32(cpu, r.gpr[3] - 4, out[2]);
    rt::write32(cpu, r.gpr[4] - 4, out[3]);
    r.fpr[9] = f9;
    r.fpr[10] = f10;
    r.fpr[11] = p0;
    r.fpr[12] = q0;
    r.fpr[13] = p1;
  };
  for (u32 pc = kTalkEntry;;) {
    switch (pc) {
      case kTalkEntry: {
        open_frame(cpu, 48);
        save_fpr(cpu, 14, 40);
        sp = r.gpr[1];
        magic = f64_at(cpu, sda2_address(cpu, at::i2fMagic));
        r.fpr[0].ps0 = magic;
        r.gpr[5] = 0x43300000;
        // The high words are written once; flip_pair replaces just the low word of each double
        // from here on.
        for (u32 k = 0; k < 4; ++k) rt::write32(cpu, sp + 8 + 8 * k, 0x43300000);
        const f64 a = r.fpr[1].ps0, b = r.fpr[2].ps0;
        weights = {b, a};
        const f64 v = f32_at(cpu, sda2_address(cpu, at::value0_6));
        r.fpr[5] = {v, v};
        // The counter covers 79 passes, each of which reads one pair ahead. The 80th pair goes to
        // kTalkLast, since a read-ahead there would run past the 160 samples.
        r.ctr = kPairs - 1;
        r.gpr[10] = u32(-8);
        r.gpr[11] = u32(-4);
        scaled = ppc::ps_muls0(rt::Fpr{a, b}, r.fpr[5]);
        flip_pair(cpu, sp, r.gpr[3], r.gpr[4]);
        convert_pair(cpu, sp, magic, s);
        pc = kTalkPass;
        break;
      }
      case kTalkPass:
        mix_and_store(true);
        pc = --r.ctr != 0 ? kTalkPass : kTalkLast;
        break;
      case kTalkLast:
        // No read-ahead moves the pointers in this pass, so they are moved here to keep the
        // stores' negative offsets on the final pair.
        r.gpr[3] += 8;
        r.gpr[4] += 8;
        mix_and_store(false);
        restore_fpr(cpu, 14, 40);
        r.gpr[1] += 48;
        r.fpr[3] = weights;
        r.fpr[4] = scaled;
        for (u32 k = 0; k < 4; ++k) r.fpr[5 + k] = s[k];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("DoCrossTalk", pc);
    }
  }
}

// HandleReverb's blocks: entry, the pipelined pass, the last pass, and the
// write-back with the exit. The position tests inside a pass are folded
// into it.
enum : u32 {
  kEntry = at::HandleReverb,
  kPass = 0x8035BE88,
  kLastPass = 0x8035C020,
  kExit = 0x8035C1A0,
};

// A working copy of one delay line for the length of a frame. The positions are byte offsets into
// the buffer, and last is the value read on the previous sample, which the next one feeds back.
// The record's copy is out of date until write_back runs.
struct Line {
  u32 addr;
  u32 write_pos;
  u32 read_pos;
  f64 last;
};

Line load_line(Cpu& cpu, u32 addr) {
  return {addr, rt::read32(cpu, addr + reverb_line::write_pos), rt::read32(cpu, addr + reverb_line::read_pos),
          f32_at(cpu, addr + reverb_line::last_value)};
}
u32 buffer_of(Cpu& cpu, const Line& line) { return rt::read32(cpu, line.addr + reverb_line::buffer); }
u32 length_of(Cpu& cpu, const Line& line) { return rt::read32(cpu, line.addr + reverb_line::length_bytes); }
void write_back(Cpu& cpu, const Line (&lines)[kStages]) {
  for (const Line& line : lines) {
    rt::write32(cpu, line.addr + reverb_line::write_pos, line.write_pos);
    rt::write32(cpu, line.addr + reverb_line::read_pos, line.read_pos);
  }
  for (const Line& line : lines) store_f32(cpu, line.addr + reverb_line::last_value, line.last);
}
// Wrapping relies on equality, so the position must be a multiple of 4 below the length, and the
// length a multiple of 4 too. With 400 bytes, 396 is followed by 0.
void advance(u32& pos, u32 length) {
  pos += 4;
  if (pos == length) pos = 0;
}

// One channel's coefficients and line state, loaded at entry and carried from sample to sample.
// Comb buffers and lengths are cached here, while the all-pass buffers and the third all-pass
// length are read from the record for each sample.
struct Channel {
  u32 record, c;
  f64 allpass_gain, damp, wet, dry, magic, scale;
  f64 g[kStages];
  f64 lp;
  u32 pre_samples;
  u32 comb_buffer[kStages], comb_length[kStages];
  u32 allpass_length[2];
  Line comb[kStages], allpass[kStages];
};

struct NextSample {
  u32 word;
  u32 slot;  // the frame's conversion double
  f64 converted;
};

// One sample through the channel; the next sample's word (when there is
// one) is flipped into the frame and converted along the way.
u32 reverb_sample(Cpu& cpu, Channel& ch, f64 x, f64& in, NextSample* next) {
  in = x;
  if (ch.pre_samples != 0) {
    const u32 pb = rt::read32(cpu, ch.record + reverb::pre_delay_buffer + 4 * ch.c);
    u32 cur = rt::read32(cpu, ch.record + reverb::pre_delay_cursor + 4 * ch.c);
    in = f32_at(cpu, cur);
    store_f32(cpu, cur, x);
    cur += 4;
    if (cur == pb + 4 * ch.pre_samples - 4) cur = pb;
    rt::write32(cpu, pb + kCursorStore, cur);
  }
  f64 t[kStages];
  // Each comb writes its input plus gain times the value it read last. With input 0, gain 0.5 and
  // last 8 it stores 4, which is heard again when the read position reaches that slot. The write
  // comes before the read that refreshes last.
  for (u32 k = 0; k < 2; ++k) t[k] = ppc::fmadds(ch.g[k], ch.comb[k].last, in);
  for (u32 k = 0; k < 2; ++k) store_f32(cpu, ch.comb_buffer[k] + ch.comb[k].write_pos, t[k]);
  for (u32 k = 0; k < 2; ++k) ch.comb[k].last = f32_at(cpu, ch.comb_buffer[k] + ch.comb[k].read_pos);
  // The combs are summed as (0 + 1) + 2 with single rounding at each addition, so another order
  // could change the low bits.
  f64 s = ppc::fadds(ch.comb[0].last, ch.comb[1].last);
  t[2] = ppc::fmadds(ch.g[2], ch.comb[2].last, in);
  store_f32(cpu, ch.comb_buffer[2] + ch.comb[2].write_pos, t[2]);
  ch.comb[2].last = f32_at(cpu, ch.comb_buffer[2] + ch.comb[2].read_pos);
  s = ppc::fadds(s, ch.comb[2].last);
  for (u32 k = 0; k < kStages; ++k) {
    advance(ch.comb[k].write_pos, ch.comb_length[k]);
    advance(ch.comb[k].read_pos, ch.comb_length[k]);
  }
  // All-pass stages 0 and 1.
  f64 y = s;
  for (u32 k = 0; k < 2; ++k) {
    Line& a = ch.allpass[k];
    // The line takes w = y + g last, and the stage gives last - g w. With g 0.5, last 4 and y 2, w
    // is 4 and the output 2. The old last is needed for both, so it is replaced after them.
    const f64 w = ppc::fmadds(ch.allpass_gain, a.last, y);
    // The low word must be in the frame before the double is loaded back after these two stages.
    if (next && k == 1) rt::write32(cpu, next->slot + 4, next->word ^ 0x80000000);
    const u32 buffer = buffer_of(cpu, a);
    store_f32(cpu, buffer + a.write_pos, w);
    y = ppc::fnmsubs(ch.allpass_gain, w, a.last);
    a.last = f32_at(cpu, buffer + a.read_pos);
    advance(a.write_pos, ch.allpass_length[k]);
    advance(a.read_pos, ch.allpass_length[k]);
  }
  const f64 scaled = ppc::fmuls(y, ch.scale);
  const f64 d = next ? f64_at(cpu, next->slot) : 0.0;
  // One-pole low-pass: the previous output times damp, plus the new value. With damp 0.5, state 10
  // and input 4 the result is 9, which is both the next state and the input of the third all-pass.
  ch.lp = ppc::fmadds(ch.damp, ch.lp, scaled);
  Line& a2 = ch.allpass[2];
  const f64 w2 = ppc::fmadds(ch.allpass_gain, a2.last, ch.lp);
  const u32 buffer2 = buffer_of(cpu, a2);
  store_f32(cpu, buffer2 + a2.write_pos, w2);
  const f64 y2 = ppc::fnmsubs(ch.allpass_gain, w2, a2.last);
  a2.last = f32_at(cpu, buffer2 + a2.read_pos);
  const u32 length2 = length_of(cpu, a2);
  advance(a2.read_pos, length2);
  advance(a2.write_pos, length2);
  // The dry part uses x, the sample as it came in, and not the value that was fed to the combs.
  const f64 dry = ppc::fmuls(ch.dry, x);
  // The conversion drops the fraction towards zero, so -2.7 becomes -2, unlike the rounding to
  // nearest in DoCrossTalk. Values beyond the 32-bit range end at its limits.
  const u32 out = u32(ppc::bits_of(ppc::fctiwz(ppc::fmadds(ch.wet, y2, dry))));
  if (next) next->converted = ppc::fsubs(d, ch.magic);
  return out;
}

// The 160 samples of channel r5 at r3 reverberated in place (r4 the record).
void HandleReverb(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  Channel ch{};
  u32 p = r.gpr[3];
  u32 slot = 0;
  f64 x = 0.0;
  f64 in = 0.0;
  u32 last_out = 0;
  for (u32 pc = kEntry;;) {
    switch (pc) {
      case kEntry: {
        open_frame(cpu, 192);
        save_gprs(cpu, 14, 8);
        // The 192-byte frame is exactly filled: r14 to r31 at 8, the two saved arguments at 80 and
        // 84, the conversion double at 88, and f14 to f25 from 96.
        for (u32 n = 14; n <= 25; ++n) save_fpr(cpu, n, 96 + 8 * (n - 14));
        rt::write32(cpu, r.gpr[1] + 80, r.gpr[5]);
        rt::write32(cpu, r.gpr[1] + 84, r.gpr[4]);
        ch.record = r.gpr[4];
        ch.c = r.gpr[5];
        const u32 record = ch.record;
        ch.scale = f32_at(cpu, sda2_address(cpu, at::value0_3));
        const f64 v06 = f32_at(cpu, sda2_address(cpu, at::value0_6));
        ch.magic = f64_at(cpu, sda2_address(cpu, at::i2fMagic));
        ch.allpass_gain = f32_at(cpu, record + reverb::allpass_gain);
        ch.damp = f32_at(cpu, record + reverb::damp_coef);
        // Wet and dry always share the same total, v06. A mix level of 0.25 gives the wet path a
        // quarter of it and the dry path the other three quarters, and a level of 1 leaves no dry
        // signal.
        ch.wet = ppc::fmuls(f32_at(cpu, record + reverb::mix_level), v06);
        ch.dry = ppc::fsubs(v06, ch.wet);
        for (u32 k = 0; k < kStages; ++k) ch.g[k] = f32_at(cpu, record + reverb::comb_gain + 4 * (kStages * ch.c + k));
        ch.lp = f32_at(cpu, record + reverb::lowpass_state + 4 * ch.c);
        ch.pre_samples = rt::read32(cpu, record + reverb::pre_delay_samples);
        slot = r.gpr[1] + 88;
        rt::write32(cpu, slot, 0x43300000);
        ppc::cmpw(r, 7, ch.pre_samples, 0);
        for (u32 k = 0; k < kStages; ++k) {
          ch.comb[k] = load_line(cpu, line_at(record, reverb::comb, kStages * ch.c + k));
          ch.comb_length[k] = length_of(cpu, ch.comb[k]);
          ch.comb_buffer[k] = buffer_of(cpu, ch.comb[k]);
          ch.allpass[k] = load_line(cpu, line_at(record, reverb::allpass, kStages * ch.c + k));
        }
        for (u32 k = 0; k < 2; ++k) ch.allpass_length[k] = length_of(cpu, ch.allpass[k]);
        // The first sample is converted ahead of the loop; after that, each pass converts the one
        // for its successor.
        x = aux_sample_to_single(cpu, slot, rt::read32(cpu, p), ch.magic);
        r.ctr = kFrameSamples - 1;
        pc = kPass;
        break;
      }
      case kPass: {
        // The following word is fetched before this pass stores its output. The pointer then moves
        // on, which is why the result goes to p - 4.
        NextSample next{rt::read32(cpu, p + 4), slot, 0.0};
        p += 4;
        const u32 out = reverb_sample(cpu, ch, x, in, &next);
        x = next.converted;
        rt::write32(cpu, p - 4, out);
        pc = --r.ctr != 0 ? kPass : kLastPass;
        break;
      }
      case kLastPass:
        r.gpr[3] = p;
        r.gpr[4] = rt::read32(cpu, r.gpr[1] + 84);
        r.gpr[5] = rt::read32(cpu, r.gpr[1] + 80);
        // Passing no next sample keeps the final pass from reading a 161st word.
        last_out = reverb_sample(cpu, ch, x, in, nullptr);
        pc = kExit;
        break;
      case kExit:
        rt::write32(cpu, p, last_out);
        // Positions, last values and the low-pass state go back to the record once per frame, so
        // the next call for this channel continues where this one stopped.
        write_back(cpu, ch.comb);
        write_back(cpu, ch.allpass);
        store_f32(cpu, ch.record + reverb::lowpass_state + 4 * ch.c, ch.lp);
        // The saved registers are addressed through r1, so they must be reloaded before the frame
        // is popped.
        for (u32 n = 14; n <= 25; ++n) restore_fpr(cpu, n, 96 + 8 * (n - 14));
        restore_gprs(cpu, 14, 8);
        r.gpr[1] += 192;
        // The registers as the guest's loop leaves them.
        r.fpr[2] = {ch.allpass_gain, ch.allpass_gain};
        r.fpr[3] = {ch.wet, ch.wet};
        r.fpr[4] = {ch.dry, ch.dry};
        r.fpr[5].ps0 = ch.magic;
        r.fpr[6] = {ch.scale, ch.scale};
        r.fpr[12] = {x, x};
        r.fpr[13] = {in, in};
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("HandleReverb", pc);
    }
  }
}

// Every line buffer back to the release hook, the pre-delay buffers too
// when there are any; nothing in the record is cleared.
void ReverbHIFree(Cpu& cpu) { reverb_free(cpu, cpu.regs.gpr[3], kLayout); }

void AXFXReverbHiInit(Cpu& cpu) {
  // The offsets follow ReverbHICreate's arguments f1 to f6, not the order of the record, where the
  // wet mix comes before the decay time. Swapping two of them would hand over the wrong parameter.
  reverb_init(cpu, reverb::bypass,
              {reverb::diffusion, reverb::decay_time, reverb::wet_mix, reverb::damping, reverb::pre_delay_sec,
               reverb::crosstalk},
              at::ReverbHICreate);
}

void AXFXReverbHiShutdown(Cpu& cpu) { reverb_shutdown(cpu, at::ReverbHIFree); }

// Unless bypassed: the crosstalk (when its level is not zero), then each
// channel's reverb, left, right, surround.
void AXFXReverbHiCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 set = cpu.regs.gpr[3];
  const u32 record = cpu.regs.gpr[4];
  // A bypassed reverb leaves the three buffers as they are, and its lines do not advance either.
  if (rt::read8(cpu, record + reverb::bypass) != 0) return;
  const u32 left = rt::read32(cpu, set);
  const u32 right = rt::read32(cpu, set + 4);
  const u32 surround = rt::read32(cpu, set + 8);
  const f64 level = f32_at(cpu, record + reverb::crosstalk_level);
  ppc::fcmp(cpu.regs, 0, level, 0.0);
  // A NaN level counts as non-zero, so it takes the crosstalk path.
  if (level != 0.0 || ppc::is_nan(level)) {
    // The two weights add up to 1. A level of 0.5 gives a = 0.25 and b = 0.75, so L = 100 and R =
    // 20 make the new left 80; at level 1 both weights are 0.5.
    const f64 a = ppc::fmuls(0.5, level);
    call_with_floats(cpu, at::DoCrossTalk, {left, right}, {a, ppc::fsubs(1.0, ppc::fmuls(0.5, level))});
  }
  // The reverb works on the buffers the crosstalk has just rewritten, so these calls must follow
  // it. The last argument picks the channel's lines, gains and low-pass state, and so must match
  // the buffer passed.
  call_from<kBody, at::HandleReverb, 0>(cpu, {left, record, 0});
  call_from<kBody, at::HandleReverb, 1>(cpu, {right, record, 1});
  call_from<kBody, at::HandleReverb, 2>(cpu, {surround, record, 2});
}

constexpr Port kPorts[] = {
    {at::ReverbHICreate, ReverbHICreate, rt::return_kind::r3},
    {at::DoCrossTalk, DoCrossTalk, rt::return_kind::none},
    {at::HandleReverb, HandleReverb, rt::return_kind::none},
    {at::ReverbHIFree, ReverbHIFree, rt::return_kind::none},
    {at::AXFXReverbHiInit, AXFXReverbHiInit, rt::return_kind::r3},
    {at::AXFXReverbHiShutdown, AXFXReverbHiShutdown, rt::return_kind::r3},
    {at::AXFXReverbHiCallback, AXFXReverbHiCallback, rt::return_kind::none},
};
// The table has to stay sorted by guest address for this check to pass.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_axfx_reverb_hi
