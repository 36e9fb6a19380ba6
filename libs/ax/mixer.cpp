/*
 * Interprets a command list word by word and mixes into nine 32-bit buffers: three buses of left,
 * right and surround. ax_run builds a ListRun for one list; run takes an id through next_command,
 * pulls that command's arguments with arg and address, and calls the helper that does the work.
 * The buffers, the coefficient table and the compressor index live in AxState and carry over to
 * the next list, while the read position and the voice list address do not. Buffer sums wrap at 32
 * bits; clamping to 16 bits happens when output writes the stereo frames.
 */
#include "ax/mixer.h"

#include <vector>

#include <fmt/format.h>

#include "mem/memory.h"
#include "base/payloads.h"

namespace korv::ax {
namespace {

constexpr u32 kBlockBytes = 4 * kFrameSamples;  // one sample block: 640 bytes
constexpr u32 kTripleBytes = 3 * kBlockBytes;   // left, right, surround
constexpr u32 kSetupWords = 3 * kBufferCount;
constexpr u32 kGainTableStride = 2 * kFrameSamples;  // one gain block: 320 bytes
constexpr u32 kQuietGains = 10 * kGainTableStride;   // the quiet gains follow ten loud ones

// Continuing this often means the lists run in a circle.
constexpr u32 kMaxContinuations = 0x10000;

enum Bus : u32 { kMain = 0, kAuxA = 3, kAuxB = 6 };  // first buffer of the bus

// Added as unsigned because signed overflow is undefined in C++, and these sums may overflow.
i32 wrapping_add(i32 a, i32 b) { return i32(u32(a) + u32(b)); }

// (sample * volume) >> 15 with the volume unsigned, the low 32 bits kept.
i32 scale(i32 sample, u32 volume) { return i32(u32(u64((i64(sample) * i64(volume)) >> 15))); }

i16 clamp16(i32 v) { return i16(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

class ListRun {
 public:
  ListRun(AxState& state, const AxMemory& memory) : state_(state), memory_(memory) {}

  void run(u32 list_address, u16 word_count) {
    load_list(list_address, word_count);
    u32 continuations = 0;
    u16 id;
    while (next_command(id)) {
      switch (id) {
        case 0: setup_buffers(address()); break;
        case 1: {
          const u32 at = address();
          const u16 main_volume = arg();
          const u16 aux_a_volume = arg();
          const u16 aux_b_volume = arg();
          add_triple_scaled(at, main_volume, aux_a_volume, aux_b_volume);
          break;
        }
        // Remembered for command 3; while it is still 0, command 3 processes no voices.
        case 2: voice_list_ = address(); break;
        case 3:
          process_voice_list(memory_, state_.coefficients, state_.buffers, layout_for(state_.microcode_hash),
                             voice_list_);
          break;
        case 4: {
          // Read into a local first: C++ leaves the order of argument evaluation open, and two
          // address() calls in one argument list could swap the addresses.
          const u32 send = address();
          aux_exchange(kAuxA, send, address());
          break;
        }
        case 5: {
          const u32 send = address();
          aux_exchange(kAuxB, send, address());
          break;
        }
        case 6: write_blocks(address(), kMain, 3); break;
        case 7: {
          i32 samples[kFrameSamples];
          read_samples(address(), samples);
          for (u32 i = 0; i < kFrameSamples; ++i) {
            buffers()[0][i] = samples[i];
            buffers()[1][i] = samples[i];
            buffers()[2][i] = 0;
          }
          break;
        }
        case 8:
          // The ten words are read and dropped so that the next id is taken from the right place.
          for (int i = 0; i < 10; ++i) arg();
          break;
        case 9: aux_exchange(kAuxB, 0, address()); break;
        case 10:
        case 11:
        case 12: break;
        case 13: {
          const u32 at = address();
          const u16 count = arg();
          // load_list replaces the words and resets the position, so what follows this command in
          // the old list is not run. The count covers the whole run.
          if (++continuations > kMaxContinuations)
            vozaz(fmt::format("the command list at 0x{:08X} does not end", list_address));
          load_list(at, count);
          break;
        }
        case 14: {
          const u32 surround = address();
          output(surround, address());
          break;
        }
        case 16: {
          const u32 send = address();
          aux_b_stereo(send, address());
          break;
        }
        case 17: {
          i32 samples[kFrameSamples];
          read_samples(address(), samples);
          for (u32 i = 0; i < kFrameSamples; ++i) {
            // Negated as unsigned, so -2^31 maps to itself without signed overflow.
            buffers()[0][i] = i32(0u - u32(samples[i]));
            buffers()[1][i] = samples[i];
            buffers()[2][i] = 0;
          }
          break;
        }
        case 18: {
          const u16 threshold = arg();
          const u16 loud_index = arg();
          compress(threshold, loud_index, address());
          break;
        }
        case 19: {
          u32 at[6];
          // All six addresses are taken before any transfer; the two writes go out before the four
          // blocks are read, so a block that overlaps them brings in the new data.
          for (u32& a : at) a = address();
          write_blocks(at[0], kAuxA, 3);
          write_blocks(at[1], kAuxB + 2, 1);
          add_block(at[2], kMain);
          add_block(at[3], kMain + 1);
          add_block(at[4], kAuxB);
          add_block(at[5], kAuxB + 1);
          break;
        }
        default: return;  // 15 ends the list; so does every id above 19
      }
    }
  }

 private:
  MixBuffers& buffers() { return state_.buffers; }

  void load_list(u32 address, u16 word_count) {
    list_.resize(2 * u32(word_count));
    memory_.read_guest(address, list_);
    index_ = 0;
  }

  // The run ends where the words do.
  bool next_command(u16& id) {
    if (2 * index_ >= list_.size()) return false;
    id = arg();
    return true;
  }

  // Argument words past the end of the list read as 0.
  u16 arg() {
    // The position moves on even past the end, so a command cut short still runs, with zeros for
    // its missing arguments, and next_command then stops.
    const u32 at = 2 * index_++;
    return at < list_.size() ? mem::load_be16(list_.data() + at) : 0;
  }

  u32 address() {
    const u32 high = arg();
    return (high << 16) | arg();
  }

  void read_samples(u32 address, std::span<i32> out) {
    u8 bytes[kTripleBytes];
    // `out` may hold at most 480 samples, three blocks, or the span would exceed bytes.
    const std::span<u8> used(bytes, 4 * out.size());
    memory_.read_guest(address, used);
    for (u32 i = 0; i < out.size(); ++i) out[i] = i32(mem::load_be32(bytes + 4 * i));
  }

  // `count` consecutive buffers from `first`, one sample block each.
  void write_blocks(u32 address, u32 first, u32 count) {
    u8 bytes[kTripleBytes];
    for (u32 b = 0; b < count; ++b)
      for (u32 i = 0; i < kFrameSamples; ++i)
        mem::store_be32(bytes + kBlockBytes * b + 4 * i, u32(buffers()[first + b][i]));
    memory_.write_guest(address, std::span<const u8>(bytes, kBlockBytes * count));
  }

  void add_block(u32 address, u32 buffer) {
    i32 samples[kFrameSamples];
    read_samples(address, samples);
    for (u32 i = 0; i < kFrameSamples; ++i) buffers()[buffer][i] = wrapping_add(buffers()[buffer][i], samples[i]);
  }

  void setup_buffers(u32 address) {
    u8 bytes[2 * kSetupWords];
    memory_.read_guest(address, bytes);
    for (u32 k = 0; k < kBufferCount; ++k) {
      // Six bytes per buffer: a 32-bit start, high word first, and a signed 16-bit step. Start 100
      // with step -2 gives 100, 98 and so on down to -218; start 0 clears the buffer whatever the
      // step.
      const u32 start = (u32(mem::load_be16(bytes + 6 * k)) << 16) | mem::load_be16(bytes + 6 * k + 2);
      const u32 step = u32(i32(i16(mem::load_be16(bytes + 6 * k + 4))));
      for (u32 i = 0; i < kFrameSamples; ++i) buffers()[k][i] = start == 0 ? 0 : i32(start + i * step);
    }
  }

  void add_triple_scaled(u32 address, u16 main_volume, u16 aux_a_volume, u16 aux_b_volume) {
    i32 triple[3 * kFrameSamples];
    read_samples(address, triple);
    // A volume of 0x8000 is unity, since scale shifts right by 15; 0xFFFF nearly doubles the
    // sample.
    const u16 volumes[3] = {main_volume, aux_a_volume, aux_b_volume};
    for (u32 bus = 0; bus < 3; ++bus)
      for (u32 c = 0; c < 3; ++c)
        for (u32 i = 0; i < kFrameSamples; ++i) {
          i32& sample = buffers()[3 * bus + c][i];
          sample = wrapping_add(sample, scale(triple[kFrameSamples * c + i], volumes[bus]));
        }
  }

  // The bus goes out to the game's effect (unless there is nowhere to send
  // it) and the effect's return is added into the main bus.
  void aux_exchange(Bus bus, u32 send, u32 back) {
    if (send != 0) write_blocks(send, bus, 3);
    i32 triple[3 * kFrameSamples];
    read_samples(back, triple);
    for (u32 c = 0; c < 3; ++c)
      for (u32 i = 0; i < kFrameSamples; ++i)
        buffers()[kMain + c][i] = wrapping_add(buffers()[kMain + c][i], triple[kFrameSamples * c + i]);
  }

  void aux_b_stereo(u32 send, u32 back) {
    // Surround is neither sent nor returned. The return replaces the left and right buffers of aux
    // B as well as being added to the main bus.
    write_blocks(send, kAuxB, 1);
    write_blocks(send + kBlockBytes, kAuxB + 1, 1);
    i32 pair[2 * kFrameSamples];
    read_samples(back, pair);
    for (u32 c = 0; c < 2; ++c)
      for (u32 i = 0; i < kFrameSamples; ++i) {
        const i32 sample = pair[kFrameSamples * c + i];
        buffers()[kAuxB + c][i] = sample;
        buffers()[kMain + c][i] = wrapping_add(buffers()[kMain + c][i], sample);
      }
  }

  void output(u32 surround, u32 out) {
    // Surround leaves as unclamped 32-bit samples, whereas left and right are clamped and
    // interleaved, right first.
    write_blocks(surround, kMain + 2, 1);
    u8 bytes[kBlockBytes];
    for (u32 i = 0; i < kFrameSamples; ++i) {
      mem::store_be16(bytes + 4 * i, u16(clamp16(buffers()[1][i])));
      mem::store_be16(bytes + 4 * i + 2, u16(clamp16(buffers()[0][i])));
    }
    memory_.write_guest(out, bytes);
  }

  void compress(u16 threshold, u16 loud_index, u32 table) {
    // A single left or right sample above the threshold makes the frame loud; one equal to it does
    // not, and surround is not looked at.
    bool quiet = true;
    for (u32 c = 0; c < 2 && quiet; ++c)
      for (i32 sample : buffers()[c]) {
        // 32-bit magnitude: -2^31 stays negative and counts as quiet.
        const i32 magnitude = sample < 0 ? i32(0u - u32(sample)) : sample;
        if (magnitude > i32(threshold)) {
          quiet = false;
          break;
        }
      }
    const u32 index = state_.compressor_index;
    if (quiet && index == 0) return;
    // The gains come from the index before this frame's update. With loud_index 3, a loud frame at
    // index 0 reads offset 0 and sets the index to 3; quiet frames then read offsets 4160, 3840
    // and 3520 while it counts down to 0, after which quiet frames pass unchanged.
    const u32 gains_at = table + (quiet ? kQuietGains : 0) + kGainTableStride * index;
    state_.compressor_index = quiet ? index - 1 : loud_index;

    u8 bytes[2 * kFrameSamples];
    memory_.read_guest(gains_at, bytes);
    for (u32 c = 0; c < 2; ++c)
      for (u32 i = 0; i < kFrameSamples; ++i) buffers()[c][i] = scale(buffers()[c][i], mem::load_be16(bytes + 2 * i));
  }

  AxState& state_;
  const AxMemory& memory_;
  std::vector<u8> list_;
  u32 index_ = 0;
  u32 voice_list_ = 0;
};

}  // namespace

AxState::AxState(u32 hash) : coefficients(build_coefficient_table()), microcode_hash(hash) {}

void ax_run(AxState& state, const AxMemory& memory, u32 list_address, u16 word_count) {
  ListRun(state, memory).run(list_address, word_count);
}

}  // namespace korv::ax
