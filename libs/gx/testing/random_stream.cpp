/*
 * Generates a repeatable command stream, and the guest memory it refers to, from a seed. It fills
 * one array region, sets the registers that size a draw, then emits weighted random commands, some
 * of them display lists built by the same routine. A shadow of the CP registers follows the
 * stream, so each draw gets the byte count its vertex format calls for. Each random number shifts
 * those after it, so reordering or adding a draw from the generator changes the output for a given
 * seed.
 */
#include "gx/testing/random_stream.h"

#include "gx/attributes.h"

namespace korv::gx::testing {

namespace {

class Generator {
 public:
  Generator(u64 seed, const RandomStreamOptions& options) : rng_(seed), options_(options) {}

  RandomStream run() {
    RandomStream out;
    std::vector<u8> arrays(kRandomArraySize);
    for (u8& b : arrays) b = u8(rng_());
    out.memory.push_back({kRandomArrayBase, std::move(arrays)});
    // Start from formats that draw something.
    cp(out.stream, kCpVcdLo, u32(rng_()) & 0x1FFFF);
    cp(out.stream, kCpVcdHi, u32(rng_()) & 0xFFFF);
    // Every register that sizes a draw, so that the stream decodes the same
    // from any state.
    for (u32 n = 0; n < 8; ++n)
      for (u32 reg : {kCpVatA, kCpVatB, kCpVatC}) cp(out.stream, reg + n, u32(rng_()));
    for (u32 a = 0; a < 16; ++a) {
      // Bases stay in the first half, which leaves at least half of the region after each one for
      // indexed reads.
      cp(out.stream, kCpArrayBase + a, kRandomArrayBase + below(kRandomArraySize / 2));
      cp(out.stream, kCpArrayStride + a, below(64));
    }
    for (u32 i = 0; i < options_.commands; ++i) command(out.stream, out.memory, 0);
    return out;
  }

 private:
  u32 below(u32 n) { return u32(rng_() % n); }
  bool chance(u32 percent) { return below(100) < percent; }

  // CP writes must go through here rather than straight to the builder, or the shadow would go
  // stale and random_draw would size its vertices wrongly.
  void cp(StreamBuilder& s, u32 reg, u32 value) {
    s.cp(u8(reg), value);
    cp_[reg] = value;
  }

  void command(StreamBuilder& s, std::vector<MemoryRegion>& memory, u32 depth) {
    // Out of 100: 5 no-ops, 15 CP, 15 XF, 5 indexed XF, 30 BP, 22 draws and 8 lists. With lists
    // off or the depth limit reached, those 8 become draws, which also ends the recursion.
    const u32 pick = below(100);
    if (pick < 5) {
      const u8 nops[3] = {0x00, 0x44, 0x48};
      s.nop(nops[below(3)]);
    } else if (pick < 20) {
      random_cp(s);
    } else if (pick < 35) {
      random_xf(s);
    } else if (pick < 40) {
      s.xf_indexed(below(4), u16(below(0x1060)), 1 + below(16), u16(below(64)));
    } else if (pick < 70) {
      random_bp(s);
    } else if (pick < 92 || !options_.display_lists || depth >= options_.max_list_depth) {
      random_draw(s);
    } else {
      random_list(s, memory, depth);
    }
  }

  void random_cp(StreamBuilder& s) {
    const u32 kind = below(4);
    if (kind == 0) cp(s, kCpVcdLo, u32(rng_()) & 0x1FFFF);
    else if (kind == 1) cp(s, kCpVcdHi, u32(rng_()) & 0xFFFF);
    else if (kind == 2) cp(s, kCpVatA + below(0x28), u32(rng_()));
    else if (chance(50)) cp(s, kCpArrayBase + below(16), kRandomArrayBase + below(kRandomArraySize / 2));
    else cp(s, below(256), u32(rng_()));
  }

  void random_xf(StreamBuilder& s) {
    u32 address;
    const u32 where = below(10);
    if (where < 7) address = below(0x1058);
    else if (where < 9) address = 0x1048 + below(0x18);  // runs past the last register
    else address = 0xFFF0 + below(16);
    std::vector<u32> words(1 + below(16));
    for (u32& w : words) w = u32(rng_());
    s.xf(u16(address), words);
  }

  // Twelve kinds, each picked once in 20, aim at chosen registers; the other eight take any
  // register. The image 0 override comes after the switch, so it also catches registers hit by
  // chance. Its size fields hold the size minus one.
  void random_bp(StreamBuilder& s) {
    const u32 kind = below(20);
    u32 reg;
    u32 value = u32(rng_()) & 0xFFFFFF;
    switch (kind) {
      case 0: reg = 0x45; if (chance(50)) value = (value & ~0xFFu) | 2; break;
      case 1: reg = 0x47 + below(2); break;
      case 2: reg = 0x52; break;
      // The register holds an address in 32-byte units, hence the shift.
      case 3: reg = 0x64; value = (kRandomArrayBase + below(kRandomArraySize / 2)) >> 5; break;
      case 4: reg = 0x65; value = (value & ~(0x7FFu << 10)) | below(8) << 10; break;
      case 5: reg = 0xE0 + below(8); break;
      case 6: reg = 0xFE; break;
      case 7: reg = 0x00; break;
      case 8: reg = 0x28 + below(8); break;
      case 9: reg = 0xC0 + below(32); break;
      case 10: reg = 0xF6 + below(8); break;
      case 11: reg = 0x94 + below(4) + (chance(50) ? 0x20 : 0); value = (kRandomArrayBase + below(kRandomArraySize)) >> 5; break;
      default: reg = below(256); break;
    }
    // Keep textures small: image 0 registers get sizes up to 64 x 64.
    if ((reg >= 0x88 && reg <= 0x8B) || (reg >= 0xA8 && reg <= 0xAB)) value = below(64) | below(64) << 10 | below(16) << 20;
    s.bp(u8(reg), value);
  }

  void random_draw(StreamBuilder& s) {
    const u32 format = below(8);
    const u8 primitive = u8(0x80 + 8 * below(8));
    const u32 count = below(7);
    // Taken from the shadow as it stands now, since an earlier command may have changed the
    // format. A count of 0 gives a draw with no vertex bytes.
    const u32 stride = vertex_attributes(cp_, format).command_stride();
    std::vector<u8> bytes(std::size_t(stride) * count);
    for (u8& b : bytes) b = u8(below(chance(50) ? 4 : 256));  // small values keep indices inside the arrays
    s.draw(primitive, u8(format), u16(count), bytes);
  }

  void random_list(StreamBuilder& s, std::vector<MemoryRegion>& memory, u32 depth) {
    StreamBuilder list;
    const u32 n = 1 + below(8);
    // The list is called right after it is built, so the CP writes made inside it reach the shadow
    // in the order they are decoded.
    for (u32 i = 0; i < n; ++i) command(list, memory, depth + 1);
    std::vector<u8> bytes = list.bytes();
    // The padding counts towards the list length and decodes as no-ops, since 0x00 is one.
    bytes.resize(bytes.size() + below(4), 0);  // zero padding after the last command
    // Read only after the commands are built: a nested list claims its own space during the loop,
    // and an address taken earlier would overlap it. Rounding up to 32 keeps each list aligned, so
    // 70 bytes take up 96.
    const u32 address = next_list_;
    next_list_ += (u32(bytes.size()) + 31) & ~31u;
    memory.push_back({address, bytes});
    // The call uses the address with the top bit set, while the memory region is recorded without
    // it.
    s.call_list(0x80000000u | address, u32(bytes.size()));
  }

  std::mt19937_64 rng_;
  RandomStreamOptions options_;
  CpRegisters cp_{};
  u32 next_list_ = kRandomListBase;
};

}  // namespace

RandomStream random_stream(u64 seed, const RandomStreamOptions& options) { return Generator(seed, options).run(); }

}  // namespace korv::gx::testing
