#pragma once
// The replay-playback variants as the run selects them: the patched-function
// table (a variant per guest function, each with the patch sites it was
// translated with), the injected-code block table (entry points inside
// injected code that guest code reaches by address), and the lookups that
// match the loaded patch codes against both.
#include <span>
#include <vector>

#include "base/ints.h"
#include "rt/fn_table.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::patched {

// Code types the lookups tell apart.
inline constexpr u8 kWriteCode = 0x04;
inline constexpr u8 kInsertCode = 0xC2;

// One loaded patch code as the lookups receive it.
struct PatchCode {
  std::vector<u32> words;  // its data lines' words, two a line (an insert's injected code)
  u32 address = 0;         // 0x80000000 + (first word & 0x01FFFFFF)
  u32 value = 0;           // the second word: the word written, or an insert's line count
  u8 type = 0;             // the first word's top byte with bit 0 cleared
};

// A word of injected code that the variant executes, by its byte offset.
struct CodeWord {
  u32 offset;
  u32 word;
};

namespace site_kind {
inline constexpr u32 write = 0;
inline constexpr u32 insert = 1;
}  // namespace site_kind

// One change a variant was translated with. An insert lists the injected
// words it runs as instructions; the branch back (the last word), filler and
// data kept inside the code are not listed and so not compared.
struct PatchSite {
  u32 kind;
  u32 value;  // insert: the injected code's word count; write: the word written
  std::span<const CodeWord> pairs;
  u32 address;
};

constexpr PatchSite write_site(u32 address, u32 word) { return {site_kind::write, word, {}, address}; }
constexpr PatchSite insert_site(u32 address, u32 words, std::span<const CodeWord> pairs) {
  return {site_kind::insert, words, pairs, address};
}

struct PatchedFunction {
  const char* name;
  std::span<const PatchSite> sites;  // ascending by address
  rt::HostFn host;
  u32 guest_address;
};

struct InjectedBlock {
  PatchSite site;  // always an insert
  rt::HostFn host;
  u32 offset;  // of the block's entry inside the injected code
};

// Whether the code is the change the site was translated with.
bool code_matches_site(const PatchCode& code, const PatchSite& site);

// The entry for the guest function at `address` that fits exactly `codes`
// (every site matched, as many sites as codes); with no codes, the entry of
// that address that has no sites.
const PatchedFunction* find_patched_version(u32 address, std::span<const PatchCode> codes);

// The blocks whose site one of the codes matches, in table order.
std::vector<const InjectedBlock*> loaded_injected_blocks(std::span<const PatchCode> codes);

// Whether the word is an unconditional relative branch that does not set LR,
// and where such a branch at `from` goes.
constexpr bool is_plain_branch(u32 word) { return (word & 0xFC000003) == 0x48000000; }
constexpr u32 branch_target(u32 from, u32 word) { return from + (u32(i32(word << 6) >> 6) & ~3u); }

// The branch at `address`: found when the word there is an unconditional
// relative branch that does not set LR, with its target; otherwise the word
// (or 0 for an address outside RAM and the locked-cache window).
struct BranchTarget {
  bool found;
  u32 value;
};
BranchTarget branch_target_at(rt::Cpu& cpu, u32 address);

// The block loader's step for an address without a function entry: registers
// the first of `blocks` whose live site branch plus entry offset is `address`
// (ReturnKind 0, in lockstep once checking has begun) and tells whether it did.
bool load_injected_block(rt::Cpu& cpu, std::span<const InjectedBlock* const> blocks, u32 address,
                         bool lockstep_started);

// The tables, in name order.
std::span<const PatchedFunction* const> patched_function_table();
std::span<const InjectedBlock* const> injected_block_table();

}  // namespace korv::game::patched
