#pragma once
// What the three segment writes share in their tests: a file of 512-byte
// blocks after a 100-byte header (one header block, block 0's header at 148,
// room 332, payloads of 480), the caller's bytes, the block map, the
// commands they queue and the blocks a direct write leaves on the card.
#include <vector>

#include <gtest/gtest.h>

#include "sub85_machine.h"

namespace korv::game::save_testing::writes {

inline constexpr u32 kB = 512;
inline constexpr u32 kRoom = 332;
inline constexpr u32 kPayload = 480;
inline constexpr u32 kSource = kData;
inline constexpr u32 J = kStackWord;

inline u32 offset(u32 j) { return kB * j; }

struct Block {
  u32 j;
  i32 logical, gen;
};

inline std::vector<u8> source_bytes(u32 n) {
  std::vector<u8> out(n);
  for (u32 i = 0; i < n; ++i) out[i] = u8(0x31 + i * 5 + (i >> 6));
  return out;
}

// The file: segment sizes and kinds, every block map entry free, the ring
// empty at slot 0, the caller's bytes at kSource.
inline void file(SaveMachine& m, const std::vector<std::pair<i32, i32>>& segments) {
  m.set_desc(kB, 100);
  for (std::size_t i = 0; i < segments.size(); ++i) m.segment(u32(i), segments[i].first, segments[i].second);
  m.reset_rings();
  m.set_u32(kState, 0);
  m.set_u32(kMark, 66);
  m.set_bytes(kSource, source_bytes(4096));
}

inline void put(SaveMachine& m, const std::vector<Block>& blocks) {
  for (const Block& b : blocks) m.block(b.j, b.logical, b.gen);
}

inline std::vector<u32> compare_words(u32 j, u32 logical, u32 gen, u32 at, u32 count) {
  return {5, kDesc, J, J, logical, gen, kSource + at, offset(j), count};
}
inline std::vector<u32> marker_words() { return {6, kDesc, J, J, J, J, J, J, J}; }
inline std::vector<u32> write_words(u32 seg, u32 j, u32 logical, u32 gen, u32 at, u32 count) {
  return {1, kDesc, seg, j, logical, gen, kSource + at, offset(j), count};
}
inline std::vector<u32> free_words(u32 seg, u32 j) { return {1, kDesc, seg, j, 0xFFFF, 0, 0, offset(j), 0}; }

// The commands from curr_head on, one list of words each.
inline std::vector<std::vector<u32>> queued(SaveMachine& m) {
  std::vector<std::vector<u32>> out;
  const std::size_t n = m.queued_kinds().size();
  for (u32 i = 0; i < n; ++i) out.push_back(m.command_words((m.u32_at(kHead) + i) % 128));
  return out;
}

// Physical block j on the card holding logical block `logical` of
// generation `gen` with the caller's bytes from `at`, as a direct write
// leaves it (the crypt stand-ins leave bytes as they are).
inline void put_on_card(SaveMachine& m, u32 j, u32 logical, u8 gen, u32 at, u32 count) {
  const u32 base = j == 0 ? 148 : offset(j);
  if (m.card.size() < offset(j) + kB) m.card.resize(offset(j) + kB, 0);
  m.card[base + 16] = u8(logical >> 8);
  m.card[base + 17] = u8(logical);
  m.card[base + 18] = gen;
  const std::vector<u8> bytes = source_bytes(4096);
  std::copy(bytes.begin() + at, bytes.begin() + at + count, m.card.begin() + base + 32);
}

// Block map entries expected after a direct write.
inline void expect_blocks(SaveMachine& m, const std::vector<Block>& blocks) {
  for (const Block& b : blocks) {
    EXPECT_EQ(m.map(b.j), b.logical) << "map " << b.j;
    EXPECT_EQ(m.gen(b.j), b.gen) << "generation " << b.j;
  }
}

// The physical blocks CARDWrite wrote, in order.
inline std::vector<u32> written(SaveMachine& m) {
  std::vector<u32> out;
  for (const StubCall& c : m.calls_to(guest::CARDWrite)) out.push_back(c.arg(6) / kB);
  return out;
}

}  // namespace korv::game::save_testing::writes
