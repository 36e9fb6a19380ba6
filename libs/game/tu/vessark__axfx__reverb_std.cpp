// The effects library's standard reverb on an aux bus: per channel an
// optional pre-delay, two parallel feedback combs, two all-pass diffusers
// with a damping low-pass between them, and a wet/dry mix.
#include "game/port.h"
#include "game/shared/aux_sample.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/shared/reverb_lines.h"

namespace korv::game::tu::u_vessark_axfx_reverb_std {
namespace {

namespace at {
// The first six are entry points that kPorts registers; the other four are data addresses that the
// code below reads through.
constexpr u32 ReverbSTDCreate = 0x8035C504;
constexpr u32 HandleReverb = 0x8035C910;
constexpr u32 ReverbSTDFree = 0x8035CCC4;
constexpr u32 AXFXReverbStdInit = 0x8035CDC0;
constexpr u32 AXFXReverbStdShutdown = 0x8035CE2C;
constexpr u32 AXFXReverbStdCallback = 0x8035CE78;
constexpr u32 lens_20 = 0x80404C40;  // lens$20: comb 0, comb 1, all-pass 0, all-pass 1 lengths
constexpr u32 value0_3 = 0x804DE3C8;
constexpr u32 value0_6 = 0x804DE3CC;
constexpr u32 i2fMagic = 0x804DE3D0;
}  // namespace at

// AXFXReverbStdRecord.
namespace reverb {
// Six lines fill the 120 bytes up to comb, so a line takes 20 bytes; the combs fill the next 120
// up to allpass_gain.
constexpr u32 allpass = 0;  // six lines, 2c and 2c + 1 of channel c
constexpr u32 comb = 120;   // six lines
constexpr u32 allpass_gain = 240;
constexpr u32 comb_gain = 244;      // six f32
constexpr u32 lowpass_state = 268;  // three f32
constexpr u32 mix_level = 280;
constexpr u32 damp_coef = 284;
// One length serves the three channels, while the buffer and cursor words that follow are arrays
// with one word per channel.
constexpr u32 pre_delay_samples = 288;
constexpr u32 pre_delay_buffer = 292;
constexpr u32 pre_delay_cursor = 304;
constexpr u32 bypass = 316;  // u8
constexpr u32 diffusion = 320;
constexpr u32 wet_mix = 324;
constexpr u32 decay_time = 328;
constexpr u32 damping = 332;
constexpr u32 pre_delay_sec = 336;
// The count equals the offset of bypass, so the clear in ReverbSTDCreate spares the bypass byte
// and the five parameters behind it.
constexpr u32 kWorkBytes = 316;
}  // namespace reverb

constexpr u32 kChannels = 3;
constexpr u32 kLinesPerChannel = 2;
constexpr u32 kFrameSamples = 160;
// The limits are singles widened to double. A single 0.1 is slightly above the double 0.1, so
// comparing with the plain double would refuse a pre-delay of exactly 0.1f; likewise a decay of
// 0.01f lies just under the double 0.01.
constexpr f64 kMaxPreDelay = 0.10000000149011612;  // the single 0.1
constexpr f64 kMinDecay = 0.009999999776482582;    // the single 0.01
constexpr PreDelayFields kPreDelay{reverb::pre_delay_samples, reverb::pre_delay_buffer, reverb::pre_delay_cursor};
constexpr ReverbLayout kLayout{reverb::allpass, reverb::comb, kChannels* kLinesPerChannel, kPreDelay};

u32 line_at(u32 record, u32 lines, u32 k) { return record + lines + reverb_line::kSize * k; }

// r3 = 1 with every line, gain and coefficient built from f1 diffusion, f2
// decay, f3 wet mix, f4 damping and f5 pre-delay; 0 with nothing written
// when one is out of range.
void ReverbSTDCreate(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 168);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[3];
  // Copied out before the first helper call, because the calling convention lets a callee
  // overwrite r3 and f1 to f5.
  const f64 diffusion = r.fpr[1].ps0, decay = r.fpr[2].ps0, wet = r.fpr[3].ps0, damping = r.fpr[4].ps0,
            pre_delay = r.fpr[5].ps0;
  if (reverb_above(cpu, pre_delay, kMaxPreDelay) || reverb_above(cpu, 0.0, pre_delay) ||
      reverb_above(cpu, damping, 1.0) || reverb_above(cpu, 0.0, damping) || reverb_above(cpu, wet, 1.0) ||
      reverb_above(cpu, 0.0, wet) || reverb_above(cpu, decay, 10.0) || reverb_above(cpu, 0.0, diffusion) ||
      reverb_above(cpu, diffusion, 1.0) || reverb_above(cpu, kMinDecay, decay)) {
    r.gpr[3] = 0;
    return;
  }
  // This has to precede the line set-up, whose results lie inside the cleared range.
  reverb_clear(cpu, record, reverb::kWorkBytes, 0);
  for (u32 c = 0; c < kChannels; ++c) {
    for (u32 k = 0; k < kLinesPerChannel; ++k) {
      // Indexed by k alone, so the three channels share the same two comb lengths.
      const u32 length = rt::read32(cpu, at::lens_20 + 4 * k);
      const u32 line = line_at(record, reverb::comb, kLinesPerChannel * c + k);
      // The line is made two longer than the delay that is then set on it.
      reverb_line_init(cpu, line, length + 2, 0, 1);
      reverb_line_set_delay(cpu, line, length);
      // The gain depends on the comb's own length as well as on the decay, so each comb stores its
      // own. The last one, c = 2 and k = 1, goes to 244 + 4 * 5 = 264, just below lowpass_state.
      const f64 gain = reverb_comb_gain(cpu, length, float_argument(decay));
      store_f32(cpu, record + reverb::comb_gain + 4 * (kLinesPerChannel * c + k), gain);
    }
    for (u32 k = 0; k < kLinesPerChannel; ++k) {
      const u32 length = rt::read32(cpu, at::lens_20 + 8 + 4 * k);
      const u32 line = line_at(record, reverb::allpass, kLinesPerChannel * c + k);
      reverb_line_init(cpu, line, length + 2, 1, 2);
      reverb_line_set_delay(cpu, line, length);
    }
    store_f32(cpu, record + reverb::lowpass_state + 4 * c, 0.0);
  }
  store_f32(cpu, record + reverb::allpass_gain, float_argument(diffusion));
  store_f32(cpu, record + reverb::mix_level, float_argument(wet));
  store_f32(cpu, record + reverb::damp_coef, float_argument(damping));
  // Takes the address of the coefficient and not its value, so the damping must already be stored
  // there.
  reverb_set_damp_coef(cpu, record + reverb::damp_coef);
  reverb_set_pre_delay(cpu, record, kPreDelay, float_argument(pre_delay), 2, 3);
  r.gpr[3] = 1;
}

// HandleReverb's blocks: entry, a channel's set-up, its pipelined pass, the
// pass of its last sample, its write-back, and the exit. The position tests
// inside a pass are folded into it.
enum : u32 {
  // The values are guest addresses, and HandleReverb's switch uses them as its state.
  kEntry = at::HandleReverb,
  kChannelSetup = 0x8035C96C,
  kPass = 0x8035CA24,
  kLastPass = 0x8035CB3C,
  kChannelEnd = 0x8035CC40,
  kExit = 0x8035CC9C,
};

// A working copy of a delay line. Both positions and the length are byte offsets into buffer, not
// sample counts. Changes reach the record only when kChannelEnd stores them; length and buffer are
// not written back.
struct Line {
  u32 addr;
  u32 write_pos;
  u32 read_pos;
  u32 length;
  u32 buffer;
  // The sample most recently read from the line, kept across frames because the next sample's
  // feedback needs it.
  f64 last;
};

Line load_line(Cpu& cpu, u32 addr) {
  return {addr,
          rt::read32(cpu, addr + reverb_line::write_pos),
          rt::read32(cpu, addr + reverb_line::read_pos),
          rt::read32(cpu, addr + reverb_line::length_bytes),
          rt::read32(cpu, addr + reverb_line::buffer),
          f32_at(cpu, addr + reverb_line::last_value)};
}
void store_positions(Cpu& cpu, const Line& line) {
  rt::write32(cpu, line.addr + reverb_line::write_pos, line.write_pos);
  rt::write32(cpu, line.addr + reverb_line::read_pos, line.read_pos);
}
// The wrap is an equality test, so the length must be a multiple of 4 and pos must start below it:
// with length 12 the offsets run 0, 4, 8, 0.
void advance(u32& pos, u32 length) {
  pos += 4;
  if (pos == length) pos = 0;
}

// The state of one channel's run, held in registers by the guest code.
struct Channel {
  f64 g0, g1, lp;
  u32 pre_buffer, cursor, pre_samples, last_slot;
  Line c0, c1, a0, a1;
};

// Read once at entry and shared by the three channels.
struct Constants {
  f64 allpass_gain, damp, wet, dry, magic, scale;
};

// The next sample of a pipelined pass: its word, stored sign-flipped into
// the frame's conversion double at `slot` midway, converted at the end.
struct NextSample {
  u32 word;
  u32 slot;
  f64 converted;
};

// One sample: x the sample at p converted; returns the output word.
u32 reverb_sample(Cpu& cpu, Channel& ch, const Constants& k, f64 x, f64& in, NextSample* next) {
  in = x;
  if (ch.pre_samples != 0) {
    in = f32_at(cpu, ch.cursor);
    // The old word was read just before this store; that exchange is what delays the input.
    store_f32(cpu, ch.cursor, x);
    ch.cursor += 4;
    if (ch.cursor == ch.last_slot) ch.cursor = ch.pre_buffer;
  }
  // Each comb feeds back the value it read on the previous sample, so last must not be refreshed
  // until both sums are formed.
  const f64 t0 = ppc::fmadds(ch.g0, ch.c0.last, in);
  const f64 t1 = ppc::fmadds(ch.g1, ch.c1.last, in);
  store_f32(cpu, ch.c0.buffer + ch.c0.write_pos, t0);
  store_f32(cpu, ch.c1.buffer + ch.c1.write_pos, t1);
  ch.c0.last = f32_at(cpu, ch.c0.buffer + ch.c0.read_pos);
  ch.c1.last = f32_at(cpu, ch.c1.buffer + ch.c1.read_pos);
  advance(ch.c0.write_pos, ch.c0.length);
  advance(ch.c0.read_pos, ch.c0.length);
  advance(ch.c1.write_pos, ch.c1.length);
  advance(ch.c1.read_pos, ch.c1.length);
  const f64 s = ppc::fadds(ch.c0.last, ch.c1.last);
  // Only the low word changes; the high word written at entry stays valid for the whole call.
  if (next) rt::write32(cpu, next->slot + 4, next->word ^ 0x80000000);
  // All-pass step: w0 = g * last + s goes into the line and y0 = last - g * w0 comes out. With g =
  // 0.5, last = 1 and s = 2, w0 is 2.5 and y0 is -0.25. Both need the old last, so the line is
  // read afterwards.
  const f64 w0 = ppc::fmadds(k.allpass_gain, ch.a0.last, s);
  store_f32(cpu, ch.a0.buffer + ch.a0.write_pos, w0);
  const f64 y0 = ppc::fnmsubs(k.allpass_gain, w0, ch.a0.last);
  ch.a0.last = f32_at(cpu, ch.a0.buffer + ch.a0.read_pos);
  advance(ch.a0.write_pos, ch.a0.length);
  advance(ch.a0.read_pos, ch.a0.length);
  // One-pole low-pass: the previous output, weighted by damp, is added to the scaled output of the
  // first all-pass. Its state carries over to the next frame.
  ch.lp = ppc::fmadds(k.damp, ch.lp, ppc::fmuls(y0, k.scale));
  const f64 w1 = ppc::fmadds(k.allpass_gain, ch.a1.last, ch.lp);
  store_f32(cpu, ch.a1.buffer + ch.a1.write_pos, w1);
  const f64 y1 = ppc::fnmsubs(k.allpass_gain, w1, ch.a1.last);
  // The dry part takes x and not in, so the pre-delay affects the wet signal alone.
  const f64 dry = ppc::fmuls(k.dry, x);
  ch.a1.last = f32_at(cpu, ch.a1.buffer + ch.a1.read_pos);
  advance(ch.a1.read_pos, ch.a1.length);
  advance(ch.a1.write_pos, ch.a1.length);
  // fctiwz rounds toward zero and saturates at the 32-bit limits; the integer sits in the low word
  // of the result. A mix of -2.7 gives -2, returned as 0xFFFFFFFE.
  const u32 out = u32(ppc::bits_of(ppc::fctiwz(ppc::fmadds(k.wet, y1, dry))));
  // With 0x43300000 as its high word, the double equals 2^52 plus the unsigned low word. The
  // flipped sign bit has added 2^31 to the sample, and subtracting magic takes the offset out
  // again.
  if (next) next->converted = ppc::fsubs(f64_at(cpu, next->slot), k.magic);
  return out;
}

// The 480 samples from r3 (left, right, surround) reverberated in place.
void HandleReverb(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[4];
  const u32 entry_lr = r.lr;
  Constants k{};
  Channel ch{};
  u32 p = r.gpr[3];
  u32 c = 0;
  u32 slot = 0;
  f64 x = 0.0;
  f64 in = 0.0;
  u32 left = 0;
  for (u32 pc = kEntry;;) {
    switch (pc) {
      case kEntry:
        open_frame(cpu, 144);
        save_gprs(cpu, 17, 8);
        // Seven registers at 88 to 136 end exactly at the frame's 144 bytes; the conversion double
        // at 80 lies just below them.
        for (u32 n = 14; n <= 20; ++n) save_fpr(cpu, n, 88 + 8 * (n - 14));
        k.scale = f32_at(cpu, sda2_address(cpu, at::value0_3));
        k.magic = f64_at(cpu, sda2_address(cpu, at::i2fMagic));
        k.allpass_gain = f32_at(cpu, record + reverb::allpass_gain);
        k.damp = f32_at(cpu, record + reverb::damp_coef);
        {
          const f64 v06 = f32_at(cpu, sda2_address(cpu, at::value0_6));
          // Wet and dry add up to v06: a mix level of 0.25 gives a quarter of it to wet and leaves
          // three quarters to dry.
          k.wet = ppc::fmuls(f32_at(cpu, record + reverb::mix_level), v06);
          k.dry = ppc::fsubs(v06, k.wet);
        }
        slot = r.gpr[1] + 80;
        rt::write32(cpu, slot, 0x43300000);
        pc = kChannelSetup;
        break;
      case kChannelSetup:
        // Two gains of 4 bytes per channel, hence the stride of 8: channel 1 reads offsets 252 and
        // 256.
        ch.g0 = f32_at(cpu, record + reverb::comb_gain + 8 * c);
        ch.g1 = f32_at(cpu, record + reverb::comb_gain + 8 * c + 4);
        ch.lp = f32_at(cpu, record + reverb::lowpass_state + 4 * c);
        ch.pre_buffer = rt::read32(cpu, record + reverb::pre_delay_buffer + 4 * c);
        ch.cursor = rt::read32(cpu, record + reverb::pre_delay_cursor + 4 * c);
        ch.pre_samples = rt::read32(cpu, record + reverb::pre_delay_samples);
        // The cursor returns to the buffer's start on reaching this address: with 4 samples it
        // uses offsets 0, 4 and 8 and turns back at 12.
        ch.last_slot = ch.pre_buffer + 4 * ch.pre_samples - 4;
        // Sets the guest's condition field 7 only; reverb_sample tests pre_samples itself.
        ppc::cmpw(r, 7, ch.pre_samples, 0);
        ch.c0 = load_line(cpu, line_at(record, reverb::comb, 2 * c));
        ch.c1 = load_line(cpu, line_at(record, reverb::comb, 2 * c + 1));
        ch.a0 = load_line(cpu, line_at(record, reverb::allpass, 2 * c));
        ch.a1 = load_line(cpu, line_at(record, reverb::allpass, 2 * c + 1));
        // A pass converts the sample after its own, so the channel's first one has to be converted
        // beforehand.
        x = aux_sample_to_single(cpu, slot, rt::read32(cpu, p), k.magic);
        // 159 pipelined passes plus the last pass make the 160 samples.
        left = kFrameSamples - 1;
        pc = kPass;
        break;
      case kPass: {
        NextSample next{rt::read32(cpu, p + 4), slot, 0.0};
        p += 4;
        const u32 out = reverb_sample(cpu, ch, k, x, in, &next);
        x = next.converted;
        // p has already moved on, so p - 4 is the sample just processed.
        rt::write32(cpu, p - 4, out);
        pc = --left != 0 ? kPass : kLastPass;
        break;
      }
      case kLastPass:
        // No next sample is passed: the word at p + 4 belongs to the following channel or, for the
        // third, lies past the 480 samples.
        rt::write32(cpu, p, reverb_sample(cpu, ch, k, x, in, nullptr));
        pc = kChannelEnd;
        break;
      case kChannelEnd:
        store_positions(cpu, ch.c0);
        store_positions(cpu, ch.c1);
        // Steps over the last sample, which leaves p at the next channel's block.
        p += 4;
        store_f32(cpu, ch.c0.addr + reverb_line::last_value, ch.c0.last);
        store_f32(cpu, ch.c1.addr + reverb_line::last_value, ch.c1.last);
        ++c;
        store_positions(cpu, ch.a0);
        store_positions(cpu, ch.a1);
        store_f32(cpu, ch.a0.addr + reverb_line::last_value, ch.a0.last);
        store_f32(cpu, ch.a1.addr + reverb_line::last_value, ch.a1.last);
        // c was already incremented above, so c - 1 is the channel that just ended.
        store_f32(cpu, record + reverb::lowpass_state + 4 * (c - 1), ch.lp);
        rt::write32(cpu, record + reverb::pre_delay_cursor + 4 * (c - 1), ch.cursor);
        pc = c != kChannels ? kChannelSetup : kExit;
        break;
      case kExit:
        for (u32 n = 14; n <= 20; ++n) restore_fpr(cpu, n, 88 + 8 * (n - 14));
        restore_gprs(cpu, 17, 8);
        r.gpr[1] += 144;
        // The registers as the guest's loop leaves them.
        r.gpr[3] = p;
        r.gpr[5] = c;
        r.ctr = 0;
        r.fpr[2] = {k.allpass_gain, k.allpass_gain};
        r.fpr[3] = {k.wet, k.wet};
        r.fpr[4] = {k.dry, k.dry};
        // The magic is loaded as a double, so only the first half of the pair is set; the single
        // values fill both halves.
        r.fpr[5].ps0 = k.magic;
        r.fpr[6] = {k.scale, k.scale};
        r.fpr[7] = {ch.lp, ch.lp};
        r.fpr[11] = {k.damp, k.damp};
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
void ReverbSTDFree(Cpu& cpu) { reverb_free(cpu, cpu.regs.gpr[3], kLayout); }

void AXFXReverbStdInit(Cpu& cpu) {
  // The offsets follow the order in which ReverbSTDCreate takes f1 to f5, which differs from the
  // record's order: decay comes before wet mix here.
  reverb_init(cpu, reverb::bypass,
              {reverb::diffusion, reverb::decay_time, reverb::wet_mix, reverb::damping, reverb::pre_delay_sec},
              at::ReverbSTDCreate);
}

void AXFXReverbStdShutdown(Cpu& cpu) { reverb_shutdown(cpu, at::ReverbSTDFree); }

// The frame's three blocks lie back to back, so only the left pointer of
// the buffer set is passed on.
void AXFXReverbStdCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 set = cpu.regs.gpr[3];
  const u32 record = cpu.regs.gpr[4];
  // A nonzero bypass byte leaves the samples as they are and the delay lines where they stopped.
  if (rt::read8(cpu, record + reverb::bypass) == 0)
    call_from<kBody, at::HandleReverb>(cpu, {rt::read32(cpu, set), record});
}

// Entries must stay in address order, or the assertion below stops the build.
constexpr Port kPorts[] = {
    {at::ReverbSTDCreate, ReverbSTDCreate, rt::return_kind::r3},
    {at::HandleReverb, HandleReverb, rt::return_kind::none},
    {at::ReverbSTDFree, ReverbSTDFree, rt::return_kind::none},
    {at::AXFXReverbStdInit, AXFXReverbStdInit, rt::return_kind::r3},
    {at::AXFXReverbStdShutdown, AXFXReverbStdShutdown, rt::return_kind::r3},
    {at::AXFXReverbStdCallback, AXFXReverbStdCallback, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_axfx_reverb_std
