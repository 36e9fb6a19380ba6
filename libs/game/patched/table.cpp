/*
 * Matches the loaded patch codes against the sites each host variant was translated with, so that
 * a variant is picked only for the changes it mirrors. code_matches_site decides for one code and
 * one site, and both the function lookup and the block selection build on it. load_injected_block
 * goes by the branch found in guest memory instead, over the blocks its caller passes in.
 */
#include "game/patched/table.h"

#include <algorithm>
#include <cstring>

#include "game/patched/rows.h"
#include "mem/memory.h"
#include "rt/cpu.h"

namespace korv::game::patched {

bool code_matches_site(const PatchCode& code, const PatchSite& site) {
  if (site.kind == site_kind::write)
    return code.type == kWriteCode && code.address == site.address && code.value == site.value;
  // An insert's own value counts lines, so its length is taken from words.size() to compare with
  // the site's word count.
  if (code.type != kInsertCode || code.address != site.address || code.words.size() != site.value) return false;
  // The division turns a byte offset into a word index, bounded by the length: 0xF8 is index 62 of
  // 64.
  for (const CodeWord& pair : site.pairs)
    if (pair.offset / 4 >= site.value || code.words[pair.offset / 4] != pair.word) return false;
  return true;
}

namespace {

bool site_matched(const PatchSite& site, std::span<const PatchCode> codes) {
  return std::any_of(codes.begin(), codes.end(), [&](const PatchCode& code) { return code_matches_site(code, site); });
}

// Both groups of rows as one table in name order; the lookups do not depend
// on the order (no two rows share an address), the texts that list it do.
std::vector<const PatchedFunction*> merged_rows() {
  std::vector<const PatchedFunction*> all;
  for (const auto group : {in_match_rows(), scene_flow_rows()}) all.insert(all.end(), group.begin(), group.end());
  std::sort(all.begin(), all.end(),
            [](const PatchedFunction* a, const PatchedFunction* b) { return std::strcmp(a->name, b->name) < 0; });
  return all;
}

}  // namespace

std::span<const PatchedFunction* const> patched_function_table() {
  // Built on the first call and not changed after, so the returned span stays valid.
  static const std::vector<const PatchedFunction*> table = merged_rows();
  return table;
}

std::span<const InjectedBlock* const> injected_block_table() { return scene_flow_blocks(); }

const PatchedFunction* find_patched_version(u32 address, std::span<const PatchCode> codes) {
  for (const PatchedFunction* entry : patched_function_table()) {
    // The counts must agree because all_of alone would let extra codes pass.
    if (entry->guest_address != address || entry->sites.size() != codes.size()) continue;
    if (std::all_of(entry->sites.begin(), entry->sites.end(),
                    [&](const PatchSite& site) { return site_matched(site, codes); }))
      return entry;
  }
  return nullptr;
}

std::vector<const InjectedBlock*> loaded_injected_blocks(std::span<const PatchCode> codes) {
  std::vector<const InjectedBlock*> found;
  for (const InjectedBlock* block : injected_block_table())
    if (site_matched(block->site, codes)) found.push_back(block);
  return found;
}

BranchTarget branch_target_at(rt::Cpu& cpu, u32 address) {
  u32 offset = 0;
  if (!mem::map_access(address, 4, offset)) return {false, 0};
  const u32 word = mem::load_be32(cpu.memory.ram + offset);
  if (!is_plain_branch(word)) return {false, word};
  return {true, branch_target(address, word)};
}

bool load_injected_block(rt::Cpu& cpu, std::span<const InjectedBlock* const> blocks, u32 address,
                         bool lockstep_started) {
  for (const InjectedBlock* block : blocks) {
    // Reading the live branch makes the match follow the injected code's placement: target
    // 0x80001800 with offset 0x20 matches 0x80001820.
    const BranchTarget branch = branch_target_at(cpu, block->site.address);
    if (!branch.found || branch.value + block->offset != address) continue;
    rt::register_fn(cpu, address, block->host, rt::return_kind::r3_r4_f1);
    if (lockstep_started) rt::set_fn_mode(cpu, address, rt::fn_mode::lockstep);
    return true;
  }
  return false;
}

}  // namespace korv::game::patched
