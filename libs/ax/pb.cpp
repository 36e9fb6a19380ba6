/*
 * Renders a linked list of voice blocks into the mixing buffers. process_voice_list copies a block
 * out of guest memory, runs process_sub_frame on it for each part of the frame, writes it back and
 * follows its link. A sub-frame applies its updates, then resample pulls input through
 * read_sample, and the envelope, the optional low-pass filter and mix work on the result in that
 * order. The VoiceWords copy carries positions, volumes and histories from one sub-frame to the
 * next, so a stage that changes them must store them back.
 */
#include "ax/pb.h"

#include <fmt/format.h>

#include "mem/memory.h"
#include "base/payloads.h"

namespace korv::ax {
namespace {

constexpr u32 kUpdateEntries = 32;
constexpr u32 kUpdateListBytes = 4 * kUpdateEntries;

// More blocks than fit side by side in RAM: the list must run in a circle.
constexpr u32 kMaxVoiceBlocks = mem::kRamSize / (2 * (kOlderHeadWords + kOlderTailWords));

i16 clamp16(i64 v) { return i16(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

u32 word_pair(const VoiceWords& w, u32 index) { return (u32(w[index]) << 16) | w[index + 1]; }

void set_word_pair(VoiceWords& w, u32 index, u32 value) {
  w[index] = u16(value >> 16);
  w[index + 1] = u16(value);
}

void words_from_bytes(const u8* bytes, u32 count, u16* out) {
  for (u32 i = 0; i < count; ++i) out[i] = mem::load_be16(bytes + 2 * i);
}

void words_to_bytes(const u16* words, u32 count, u8* out) {
  for (u32 i = 0; i < count; ++i) mem::store_be16(out + 2 * i, words[i]);
}

// Mixer channels in processing order: the buffer is the channel's index.
constexpr u32 kVolumeWord[kBufferCount] = {9, 11, 23, 13, 15, 25, 17, 19, 21};
constexpr u32 kLastValueWord[kBufferCount] = {41, 44, 47, 42, 45, 48, 43, 46, 49};

// Channel k enabled: mask bit 2k; its volume ramps: bit 2k + 1.
constexpr u32 enable(u32 k) { return 1u << (2 * k); }
constexpr u32 ramp(u32 k) { return 1u << (2 * k + 1); }

// Turns the block's control word into the enable and ramp bits that mix tests. In the newer layout
// each of 14 bits maps directly to channels; in the older one channels 0 and 1 are on whatever the
// word says, and the rest follow from combinations: 0x0005 enables 0 to 5.
u32 channel_mask(u16 control, Layout layout) {
  auto bit = [control](u32 b) { return (control >> b) & 1u; };
  u32 mask = 0;
  if (layout == Layout::newer) {
    constexpr u32 kBits[14] = {
        enable(0), enable(1),           enable(2), ramp(0) | ramp(1) | ramp(2), enable(3),
        enable(4), ramp(3) | ramp(4),   enable(5), ramp(5),                     enable(6),
        enable(7), ramp(6) | ramp(7),   enable(8), ramp(8),
    };
    for (u32 b = 0; b < 14; ++b)
      if (bit(b)) mask |= kBits[b];
    return mask;
  }
  mask = enable(0) | enable(1);
  if (bit(4)) {
    if (!bit(1) && !bit(2)) mask |= enable(6) | enable(7);
    if ((control & 7) == 1) mask |= enable(3) | enable(4) | enable(5);
  } else {
    if (bit(0)) mask |= enable(3) | enable(4);
    if (bit(1)) mask |= enable(6) | enable(7);
    if (bit(2)) {
      mask |= enable(2);
      // Depends on the bits set just above, so the order matters: channels 5 and 8 join when both
      // bit 2 and their bus's own bit are set.
      if (mask & enable(3)) mask |= enable(5);
      if (mask & enable(6)) mask |= enable(8);
    }
  }
  if (bit(3))
    for (u32 k = 0; k < kBufferCount; ++k) mask |= ramp(k);
  return mask;
}

// Entries [first, first + n) of the update list, where first counts the
// updates of the earlier sub-frames; none when they would pass the end.
void apply_updates(VoiceWords& w, const u8* list, u32 sub_frame) {
  // With counts 2 and 3, sub-frame 1 takes entries 2 to 4. With first = 30 and n = 3 just 2
  // entries are left, so none is applied.
  u32 first = 0;
  for (u32 i = 0; i < sub_frame; ++i) first += w[voice::kUpdateCounts + i];
  const u32 n = w[voice::kUpdateCounts + sub_frame];
  if (first >= kUpdateEntries || n == 0 || n > kUpdateEntries - first) return;
  for (u32 e = first; e < first + n; ++e) {
    const u16 index = mem::load_be16(list + 4 * e);
    if (index < kVoiceWords) w[index] = mem::load_be16(list + 4 * e + 2);
  }
}

struct Ring {
  i16 s[4];  // oldest first
  void push(i16 v) {
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = v;
  }
};

constexpr u16 kPolyphase = 0;
constexpr u16 kLinear = 1;

void resample(SampleReader& reader, const AxMemory& memory, VoiceWords& w, const i16* filter,
              i16 (&out)[kSubFrameSamples]) {
  Ring ring{{i16(w[voice::kRing]), i16(w[voice::kRing + 1]), i16(w[voice::kRing + 2]), i16(w[voice::kRing + 3])}};
  const u16 kind = w[voice::kResampler];
  u32 fraction = w[voice::kFraction];
  const u32 ratio = word_pair(w, voice::kRatio);
  if (kind == kPolyphase || kind == kLinear) {
    for (i16& sample : out) {
      // 16.16 fixed point: the whole part of the sum is how many input samples to pull, the rest
      // is kept. From fraction 0, ratio 0x18000 pulls one sample and leaves 0x8000; the next step
      // pulls two and leaves 0.
      const u32 t = fraction + ratio;
      for (u32 n = t >> 16; n != 0; --n) ring.push(read_sample(reader, memory, w));
      fraction = t & 0xFFFF;
      if (kind == kPolyphase) {
        // The top 7 of the 16 fraction bits pick one of 128 phases: 0x8000 >> 9 is 64, so the taps
        // start at filter + 256.
        const i16* c = filter + 4 * (fraction >> 9);
        const i64 sum = i64(c[0]) * ring.s[0] + i64(c[1]) * ring.s[1] + i64(c[2]) * ring.s[2] +
                        i64(c[3]) * ring.s[3];
        sample = clamp16(sum >> 15);
      } else if (fraction == 0) {
        sample = ring.s[0];
      } else {
        const i64 mixed = i64(ring.s[0]) * i64(65536 - fraction) + i64(ring.s[1]) * i64(fraction);
        sample = i16(u16(u64(mixed >> 16)));
      }
    }
  } else {
    // One input sample for one output, whatever the ratio; the ring is still filled, and the
    // fraction is kept as it was.
    for (i16& sample : out) {
      sample = read_sample(reader, memory, w);
      ring.push(sample);
    }
  }
  for (u32 i = 0; i < 4; ++i) w[voice::kRing + i] = u16(ring.s[i]);
  w[voice::kFraction] = u16(fraction);
}

void apply_envelope(VoiceWords& w, i16 (&samples)[kSubFrameSamples]) {
  const u16 volume = w[voice::kEnvelopeVolume];
  const u16 step = w[voice::kEnvelopeStep];
  for (u32 k = 0; k < kSubFrameSamples; ++k) {
    // The volume wraps at 16 bits and is then read as signed, so a step of 0xFFFF counts down by 1
    // and a volume from 0x8000 up inverts the sample.
    const i16 gain = i16(u16(volume + k * step));
    samples[k] = clamp16((i32(samples[k]) * gain) >> 15);
  }
  w[voice::kEnvelopeVolume] = u16(volume + kSubFrameSamples * step);
}

void apply_low_pass(VoiceWords& w, i16 (&samples)[kSubFrameSamples]) {
  // One-pole filter: y = (x * a + previous y * b) / 32768, with a unsigned and b signed.
  const u32 a = w[voice::kLowPassInput];
  const i32 b = i16(w[voice::kLowPassFeedback]);
  i16 y = i16(w[voice::kLowPassState]);
  for (i16& x : samples) {
    // 32-bit arithmetic that wraps, as the DSP's does.
    const u32 acc = u32(i32(x)) * a + u32(i32(y) * b);
    y = clamp16(i32(acc) >> 15);
    x = y;
  }
  w[voice::kLowPassState] = u16(y);
}

void mix(VoiceWords& w, u32 mask, const i16 (&samples)[kSubFrameSamples], MixBuffers& buffers, u32 sub_frame) {
  for (u32 k = 0; k < kBufferCount; ++k) {
    if (!(mask & enable(k))) continue;
    const u32 volume_word = kVolumeWord[k];
    // The step sits in the word after the volume and is added after each sample; without the ramp
    // bit the volume holds still.
    const u16 step = (mask & ramp(k)) ? w[volume_word + 1] : 0;
    i32* buffer = buffers[k].data() + kSubFrameSamples * sub_frame;
    u16 volume = w[volume_word];
    i16 last = 0;
    for (u32 i = 0; i < kSubFrameSamples; ++i) {
      last = clamp16((i64(samples[i]) * i64(volume)) >> 15);
      buffer[i] = i32(u32(buffer[i]) + u32(i32(last)));
      volume = u16(volume + step);
    }
    w[volume_word] = volume;
    w[kLastValueWord[k]] = u16(last);
  }
}

[[noreturn]] void filter_out_of_table(u32 selector, u32 block) {
  vozaz(fmt::format("filter selector {} of the voice block at 0x{:08X} lies beyond the coefficient table",
                        selector, block));
}

void process_sub_frame(const AxMemory& memory, const CoefficientTable& table, MixBuffers& buffers,
                       Layout layout, u32 block, VoiceWords& w, const u8* updates, u32 sub_frame) {
  // Updates come before the running test, since one of them may start or stop the voice for this
  // very sub-frame.
  apply_updates(w, updates, sub_frame);
  const u32 mask = channel_mask(w[voice::kMixerControl], layout);
  if (w[voice::kRunning] != 1) return;

  const u32 selector = w[voice::kFilterSelector];
  const u32 filter_start = kFilterLength * selector;
  if (filter_start > kCoefficientCount) filter_out_of_table(selector, block);
  // Selector 4 gives 2048, one past the last entry: acceptable for the modes that read no
  // coefficients, an error for the polyphase one.
  if (filter_start == kCoefficientCount && w[voice::kResampler] == kPolyphase) filter_out_of_table(selector, block);

  // Built afresh per sub-frame, so updates to addresses or format take effect; the position,
  // histories and predictor must be stored back below or the next sub-frame would replay the same
  // samples.
  SampleReader reader = init_sample_reader(w);
  i16 samples[kSubFrameSamples];
  resample(reader, memory, w, table.data() + filter_start, samples);
  set_word_pair(w, voice::kCurrentAddress, reader.current_address);
  w[voice::kHistory1] = u16(reader.history1);
  w[voice::kHistory2] = u16(reader.history2);
  w[voice::kPredictorScale] = reader.predictor_scale;

  apply_envelope(w, samples);
  if (w[voice::kLowPassOn] != 0) apply_low_pass(w, samples);
  mix(w, mask, samples, buffers, sub_frame);
}

}  // namespace

VoiceWords read_voice_block(const AxMemory& memory, u32 address, Layout layout) {
  // In the older layout the words outside its head and tail start at 0 here, and write_voice_block
  // does not store them, so updates to them are gone after this frame.
  VoiceWords w{};
  u8 bytes[kNewerBlockBytes];
  if (layout == Layout::newer) {
    memory.read_guest(address, bytes);
    words_from_bytes(bytes, kVoiceWords, w.data());
  } else {
    memory.read_guest(address, std::span(bytes, 2 * kOlderHeadWords));
    memory.read_guest(address + 2 * kOlderHeadWords, std::span(bytes + 2 * kOlderHeadWords, 2 * kOlderTailWords));
    words_from_bytes(bytes, kOlderHeadWords, w.data());
    words_from_bytes(bytes + 2 * kOlderHeadWords, kOlderTailWords, w.data() + voice::kLoopCounter);
  }
  return w;
}

void write_voice_block(const AxMemory& memory, u32 address, Layout layout, const VoiceWords& w) {
  u8 bytes[kNewerBlockBytes];
  if (layout == Layout::newer) {
    words_to_bytes(w.data(), kVoiceWords, bytes);
    memory.write_guest(address, bytes);
  } else {
    words_to_bytes(w.data(), kOlderHeadWords, bytes);
    words_to_bytes(w.data() + voice::kLoopCounter, kOlderTailWords, bytes + 2 * kOlderHeadWords);
    memory.write_guest(address, std::span(bytes, 2 * kOlderHeadWords));
    memory.write_guest(address + 2 * kOlderHeadWords, std::span(bytes + 2 * kOlderHeadWords, 2 * kOlderTailWords));
  }
}

SampleReader init_sample_reader(const VoiceWords& w) {
  SampleReader r;
  r.loop_address = word_pair(w, voice::kLoopAddress) & 0x3FFFFFFF;
  r.end_address = word_pair(w, voice::kEndAddress) & 0x3FFFFFFF;
  r.current_address = word_pair(w, voice::kCurrentAddress) & 0xBFFFFFFF;
  for (u32 i = 0; i < 16; ++i) r.coefficients[i] = i16(w[voice::kAdpcmCoefficients + i]);
  r.format = w[voice::kFormat];
  r.gain = i16(w[voice::kGain]);
  r.history1 = i16(w[voice::kHistory1]);
  r.history2 = i16(w[voice::kHistory2]);
  r.predictor_scale = w[voice::kPredictorScale] & 0x7F;
  r.stopped = false;
  return r;
}

i16 read_sample(SampleReader& r, const AxMemory& memory, VoiceWords& w) {
  if (r.stopped) return 0;

  // Format bits 0-1 give the sample size, bits 2-3 the mode and bits 4-5 the gain shift. Mode 0
  // decodes ADPCM; modes 1 and 3 fetch no sample from ARAM and take raw as 0.
  const u32 size = r.format & 3;
  const u32 mode = (r.format >> 2) & 3;
  const u32 current = r.current_address;
  u16 raw = 0;
  if (mode != 1 && mode != 3) {
    if (size == 0) {
      const u8 byte = memory.read_aram_byte((current >> 1) & 0xFFFFFF);
      raw = (current & 1) ? (byte & 0xF) : (byte >> 4);
    } else if (size == 1) {
      raw = memory.read_aram_byte(current & 0xFFFFFF);
    } else if (size == 2) {
      const u32 at = (current * 2) & 0xFFFFFE;
      raw = u16((memory.read_aram_byte(at) << 8) | memory.read_aram_byte(at + 1));
    }
  }

  const u32 pair = (r.predictor_scale >> 4) & 7;
  const i32 c1 = r.coefficients[2 * pair];
  const i32 c2 = r.coefficients[2 * pair + 1];
  i16 output;
  u32 next;
  u32 step = 1;
  if (mode != 0) {
    constexpr u32 kGainShift[4] = {11, 0, 16, 0};
    const u32 shift = kGainShift[(r.format >> 4) & 3];
    // 32-bit sums that wrap, cut to 16 bits without clamping.
    const u32 sum = u32((i32(i16(raw)) * r.gain) >> shift) + u32((c1 * r.history1) >> shift) +
                    u32((c2 * r.history2) >> shift);
    output = i16(u16(sum));
    next = mode == 1 ? current : current + 1;
  } else {
    const i32 nibble = (raw & 0x8) ? i32(raw & 0xF) - 16 : i32(raw & 0xF);
    const i64 predicted = (i64(c1) * r.history1 + i64(c2) * r.history2 + 1024) >> 11;
    output = clamp16(predicted + i64(nibble) * (i64(1) << (r.predictor_scale & 0xF)));
    const u32 n = current + 1;
    const u32 end = r.end_address;
    // Addresses here count nibbles, 16 to a frame with the first two for the header. These two
    // jumps return to the loop address directly; the flag test further down runs only when next
    // equals end_address + step.
    if (n == end && (end & 0xF) == 0) {
      next = r.loop_address + 1;
    } else if ((end & 0xF) == 1 && current == end - 2) {
      next = r.loop_address;
    } else if ((n & 0xF) != 0) {
      next = n;
    } else {
      // n starts an 8-byte frame: its header byte, then its first sample.
      r.predictor_scale = memory.read_aram_byte((n >> 1) & 0xFFFFF8);
      // Skips both header nibbles, from 0xF to 0x12 for instance. step records the distance, so
      // the end test below still asks whether the sample just read was at end_address.
      next = current + 3;
      step = 3;
    }
  }
  // Must precede the end test, which may replace both histories with the loop's.
  r.history2 = r.history1;
  r.history1 = output;

  if (next == r.end_address + step) {
    next = r.loop_address;
    r.stopped = true;
    if (w[voice::kLoopFlag] != 0) {
      r.predictor_scale = w[voice::kLoopPredictorScale] & 0x7F;
      // A streaming voice keeps its decoder history across the loop and counts the passes;
      // otherwise the saved loop histories are restored.
      if (w[voice::kStreaming] == 1) {
        ++w[voice::kLoopCounter];
      } else {
        r.history1 = i16(w[voice::kLoopHistory1]);
        r.history2 = i16(w[voice::kLoopHistory2]);
      }
      r.stopped = false;
    } else {
      // No loop: later reads return 0 for the rest of the sub-frame, and the next sub-frame is
      // skipped unless an update sets the word again.
      w[voice::kRunning] = 0;
    }
  }
  r.current_address = next & 0xBFFFFFFF;
  return output;
}

void process_voice_list(const AxMemory& memory, const CoefficientTable& table, MixBuffers& buffers,
                        Layout layout, u32 first_block) {
  u32 count = 0;
  for (u32 block = first_block; block != 0;) {
    if (++count > kMaxVoiceBlocks) vozaz(fmt::format("the voice list at 0x{:08X} does not end", first_block));
    VoiceWords w = read_voice_block(memory, block, layout);
    u8 updates[kUpdateListBytes];
    memory.read_guest(word_pair(w, voice::kUpdateList), updates);
    for (u32 s = 0; s < kFrameSamples / kSubFrameSamples; ++s)
      process_sub_frame(memory, table, buffers, layout, block, w, updates, s);
    // Written back before the next block is read. The link is taken from the processed words, so
    // an update can redirect the list; 0 ends it.
    write_voice_block(memory, block, layout, w);
    block = word_pair(w, voice::kNext);
  }
}

}  // namespace korv::ax
