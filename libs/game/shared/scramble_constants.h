#pragma once
// The save-data checksum's and scrambling's constants, which exist only in
// the guest code: the checksum's sixteen initial lanes and its neighbour
// mask, read from the instructions that store and apply them, and the byte
// scrambling's key-word count, permutation variants and bit permutations,
// learnt by stepping the guest's own byte functions (leaves that write no
// memory) through the interpreter's instruction semantics on saved
// registers. Each set is learnt on first use and kept for that Cpu; guest
// code without the expected form stops with a text naming the function.
#include <array>
#include <vector>

#include "rt/cpu.h"

namespace korv::game::crypt {

// Where the checksum's guest code keeps its constants: the lanes in the
// byte stores to r1 + first_lane .. + 15 of the entry block, the mask in the
// xori of the first mask block.
struct ChecksumCode {
  const char* name;
  u32 entry, entry_end;
  u32 first_lane;
  u32 mask_block, mask_block_end;
};

struct ChecksumSeeds {
  u64 cpu_serial = 0;  // the Cpu they were read for; 0 for none
  std::array<u8, 16> lanes{};
  u8 mask = 0;
};

[[gnu::cold]] void learn_checksum_seeds(rt::Cpu& cpu, const ChecksumCode& code, ChecksumSeeds& seeds);

// The two byte functions: scrambling gives P_v((plain ^ c ^ key) & 0xFF);
// unscrambling gives Q_v(scrambled & 0xFF) ^ r3 ^ key, a word; c is the low
// byte of r3, key the word (c mod key_words) of the key table and v the
// variant c mod variants.
enum class ByteStep : u8 { scramble, unscramble };

struct ByteFunction {
  const char* name;
  u32 entry, end;
  u32 keys;  // the key table
  ByteStep step;
};

struct ByteMaps {
  u64 cpu_serial = 0;
  u32 key_words = 0;
  u32 variants = 0;
  std::vector<std::array<u8, 256>> maps;  // the bit permutation of each variant, as a byte table
};

[[gnu::cold]] void learn_byte_maps(rt::Cpu& cpu, const ByteFunction& function, ByteMaps& maps);

}  // namespace korv::game::crypt
