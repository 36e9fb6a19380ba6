#pragma once
// The TEV expression compiler's working records: the dependency-graph entry
// of a TEV node and the record of taken konst and TEV register parts.
#include "base/ints.h"

// TUL_TExpDag: one entry of the dependency graph (40 bytes).
namespace korv::game::tul_texp_dag {

constexpr u32 node = 0x00;             // TUL_TExpTevNode
constexpr u32 index = 0x04;            // u8, 0 = the root
constexpr u32 dep_count = 0x05;        // u8
constexpr u32 dependent_count = 0x06;  // u8
constexpr u32 deps = 0x08;             // 8 words: entries of the nodes it reads
constexpr u32 kSize = 40;
constexpr u32 kMaxEntries = 32;

}  // namespace korv::game::tul_texp_dag

// TUL_TExpRegUsage (44 bytes): one byte pair per konst register and per TEV
// register slot, free while 0.
namespace korv::game::tul_texp_reg_usage {

constexpr u32 konst = 0x0C;  // entry k at konst + 2k
constexpr u32 slot = 0x14;   // entry r at slot + 2r
constexpr u32 colour_used = 0;
constexpr u32 alpha_used = 1;
constexpr u32 kEntry = 2;
constexpr u32 kSize = 44;
constexpr u32 kRegisters = 4;

constexpr u8 kWholeColour = 3;

}  // namespace korv::game::tul_texp_reg_usage
