/*
 * Groups the replay's patch codes by the guest function they change, then settles for the changed
 * ports which get a variant and which go back to interpreted guest code. The groups and the
 * callers of inserts are worked out before anything is registered. One Installer then carries the
 * result through both passes: registration fills the patched list, and the keeping pass skips
 * whatever is in it. The order matters, because registration does not look at the kept list, so a
 * function kept first could end up in both.
 */
#include "run/playback_variants.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "disc/call_sites.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/symbols.h"
#include "run/address_names.h"
#include "run/environment.h"

namespace korv::run {
namespace {

using game::patched::PatchCode;

// The routines the playback codes place in low memory, where the game keeps
// constant data: the symbol table names them as functions, but they are no
// game function that runs interpreted for want of a port; their variants
// are all there is of them.
constexpr u32 kPlaybackStubsStart = 0x800055F0;
// Exclusive: 0x800056A8 still counts as a stub, 0x800056AC does not.
constexpr u32 kPlaybackStubsEnd = 0x800056AC;

bool playback_stub(u32 addr) { return addr >= kPlaybackStubsStart && addr < kPlaybackStubsEnd; }

PatchCode selection_code(const replay::PatchCodeEntry& entry) {
  return PatchCode{entry.words, entry.address, entry.value, entry.kind};
}

std::vector<u32> functions_over(u32 addr, u32 length) { return rt::builtin_symbols().functions_in_range(addr, length); }

// A linear search, since the lists it is given are in order of discovery and not sorted, unlike
// the ported list.
bool listed(std::span<const u32> list, u32 addr) { return std::find(list.begin(), list.end(), addr) != list.end(); }

// The codes as the selection sees them: the functions that byte, halfword
// and string writes touch (no variant is made for those), and the word
// writes and inserts by the function they change; an insert outside every
// function (a low-memory stub) stands for itself.
struct CodeGroups {
  // May name a function several times, once per write; it is only tested for membership.
  std::vector<u32> write_patched;
  std::map<u32, std::vector<PatchCode>> by_function;
};

CodeGroups group_codes(std::span<const replay::PatchCodeEntry> entries) {
  CodeGroups groups;
  for (const replay::PatchCodeEntry& entry : entries) {
    // The whole written length is looked up, so a string write that runs over the end of one
    // function into the next marks both.
    const std::vector<u32> functions = functions_over(entry.address, replay::written_length(entry));
    switch (entry.kind) {
      case replay::code_type::kWrite8:
      case replay::code_type::kWrite16:
      case replay::code_type::kWriteString:
        groups.write_patched.insert(groups.write_patched.end(), functions.begin(), functions.end());
        break;
      case replay::code_type::kWrite32:
        // A word write that touches no function is dropped here, while an insert in the same place
        // keeps a group under its own address.
        if (!functions.empty()) groups.by_function[functions.front()].push_back(selection_code(entry));
        break;
      case replay::code_type::kInsert:
        groups.by_function[functions.empty() ? entry.address : functions.front()].push_back(selection_code(entry));
        break;
      default: break;
    }
  }
  return groups;
}

// The functions that call a function holding an insert that returns past
// its caller: their own return lands behind the call.
std::vector<u32> callers_of_calling_inserts(const replay::DeviceCodes& codes, const disc::Dol* executable) {
  // A caller with two calls to the same holder appears twice; both users of the list skip an
  // address they have already recorded.
  std::vector<u32> callers;
  if (executable == nullptr) return callers;
  for (const u32 insert : replay::patch_calling_inserts(codes))
    for (const u32 holder : functions_over(insert, 1))
      for (const u32 site : disc::find_call_sites(*executable, holder))
        for (const u32 caller : functions_over(site, 1)) callers.push_back(caller);
  return callers;
}

// Holds references and a span, so the Cpu, the tables and the ported list must outlive it. The
// ported list must be sorted ascending, or the binary search in ported() misses entries.
class Installer {
 public:
  Installer(rt::Cpu& cpu, std::span<const u32> ported, const VariantTables& tables)
      : cpu_(cpu), ported_(ported), tables_(tables) {}

  bool ported(u32 addr) const { return std::binary_search(ported_.begin(), ported_.end(), addr); }

  void register_variants(const CodeGroups& groups, std::span<const u32> callers) {
    for (const auto& [function, codes] : groups.by_function) {
      // Three kinds of key get past this: a stub in the low-memory range, an address outside every
      // function, and a ported function.
      if (!playback_stub(function) && !functions_over(function, 1).empty() && !ported(function)) continue;
      // A single byte, halfword or string write rules the variant out, even when the function's
      // word writes and inserts would match one.
      if (listed(groups.write_patched, function)) continue;
      const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu_, function);
      if (entry && entry->pinned) continue;
      install(function, tables_.find(function, codes));
    }
    // Callers are looked up with no codes, as it is not their own code that changed. The patched
    // test keeps a variant registered by the loop above from being replaced, and a caller with
    // several call sites from being registered twice.
    for (const u32 caller : callers)
      if (ported(caller) && !listed(result.patched, caller)) install(caller, tables_.find(caller, {}));
  }

  // Relies on register_variants having run already if it runs at all: a function in the patched
  // list keeps its variant. Overlapping ranges may offer the same function again, and the kept
  // test records it once.
  void keep_original(u32 addr) {
    if (!ported(addr) || listed(result.kept, addr) || listed(result.patched, addr)) return;
    rt::set_fn_mode(cpu_, addr, rt::fn_mode::interpret);
    result.kept.push_back(addr);
  }

  VariantInstallation result;

 private:
  void install(u32 addr, const game::patched::PatchedFunction* variant) {
    // No match in the tables leaves the function as it was and out of the patched list, so
    // keep_original can still take it.
    if (variant == nullptr) return;
    const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu_, addr);
    // A replaced port keeps its return kind. An address without an entry, as a stub may be, gets
    // r3_r4_f1.
    rt::register_fn(cpu_, addr, variant->host, entry ? entry->kind : rt::return_kind::r3_r4_f1);
    result.patched.push_back(addr);
  }

  rt::Cpu& cpu_;
  std::span<const u32> ported_;
  const VariantTables& tables_;
};

}  // namespace

VariantTables builtin_variant_tables() {
  return {game::patched::find_patched_version, game::patched::loaded_injected_blocks};
}

VariantInstallation install_playback_variants(rt::Cpu& cpu, const replay::DeviceCodes& codes, bool units_selected,
                                              std::span<const u32> ported, const disc::Dol* executable,
                                              const VariantTables& tables,
                                              std::shared_ptr<const bool> lockstep_started) {
  const std::vector<replay::PatchCodeEntry> entries = replay::patch_code_entries(codes);
  const CodeGroups groups = group_codes(entries);
  const std::vector<u32> callers = callers_of_calling_inserts(codes, executable);
  Installer installer(cpu, ported, tables);
  if (!switch_setting("PATCHED_ORIGINAL") && units_selected) {
    installer.register_variants(groups, callers);
    std::vector<PatchCode> loaded;
    loaded.reserve(entries.size());
    for (const replay::PatchCodeEntry& entry : entries) loaded.push_back(selection_code(entry));
    // The blocks are chosen once, here, but the flag is read through its pointer at each load, so
    // a lockstep start after installation still reaches the loader. The pointer must not be null
    // when a load happens.
    rt::set_loader(cpu, [blocks = tables.blocks(loaded), started = std::move(lockstep_started)](rt::Cpu& c, u32 addr) {
      return game::patched::load_injected_block(c, blocks, addr, *started);
    });
  }
  // Runs even when no variants were registered; with PATCHED_ORIGINAL set the patched list is
  // empty, and every ported function in these ranges is kept original.
  for (const auto& [addr, length] : replay::patch_code_ranges(codes))
    for (const u32 function : functions_over(addr, length)) installer.keep_original(function);
  for (const u32 caller : callers) installer.keep_original(caller);

  const VariantInstallation& result = installer.result;
  if (!result.patched.empty())
    fmt::print(stderr, "ported with playback's codes: {} functions and stubs\n", result.patched.size());
  if (!result.kept.empty())
    fmt::print(stderr, "patched by playback's codes, so kept original: {}\n",
               fmt::join(name_addresses(cpu, result.kept), ", "));
  return result;
}

}  // namespace korv::run
