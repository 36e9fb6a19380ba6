#pragma once
// Patch codes in the tests of the playback variants: an insert's injected
// code taken from assembled guest code, placed the way the code loaders
// place it (the branch at the site, the branch back in the code's last
// word), and the code records the table lookups receive.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/patched/table.h"
#include "game/testing/callee_saved.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

namespace korv::game::patched_fixture {

constexpr u32 branch(u32 from, u32 to) { return 0x48000000 | ((to - from) & 0x03FFFFFC); }

// The words of the `words`-word code assembled at `symbol`.
inline std::vector<u32> code_words(const korv::testing::GuestCode& code, const char* symbol, u32 words) {
  const u32 at = code.symbol(symbol) - code.base;
  std::vector<u32> out;
  for (u32 i = 0; i < words; ++i) {
    const unsigned char* p = code.bytes.data() + at + 4 * i;
    out.push_back(u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3]);
  }
  return out;
}

inline patched::PatchCode insert_code(u32 site, std::vector<u32> words) {
  patched::PatchCode code;
  code.type = patched::kInsertCode;
  code.address = site;
  code.value = u32(words.size() / 2);
  code.words = std::move(words);
  return code;
}

inline patched::PatchCode write_code(u32 site, u32 word) {
  patched::PatchCode code;
  code.type = patched::kWriteCode;
  code.address = site;
  code.value = word;
  return code;
}

// The insert at `site` made live: its code (already in guest memory at
// `code_at`, `words` words) entered by a branch from the site and left by
// the branch back in its last word.
inline void place_insert(rt::Cpu& cpu, u32 site, u32 code_at, u32 words) {
  rt::write32(cpu, site, branch(site, code_at));
  const u32 last = code_at + 4 * (words - 1);
  rt::write32(cpu, last, branch(last, site + 4));
}

// The words of the code assembled at `symbol` for site k of `row` (as many
// as the site's code holds), which must be a code the site accepts: the
// assembly and the row's listed words say the same.
inline std::vector<u32> site_code(const korv::testing::GuestCode& code, const char* symbol,
                                  const patched::PatchedFunction& row, std::size_t k) {
  const patched::PatchSite& site = row.sites[k];
  std::vector<u32> words = code_words(code, symbol, site.value);
  if (!patched::code_matches_site(insert_code(site.address, words), site))
    throw std::logic_error(std::string(symbol) + " is not the code of site " + std::to_string(k) + " of " + row.name);
  return words;
}

// The insert's words written at `code_at` and made live at `site`.
inline void place_code(rt::Cpu& cpu, u32 site, const std::vector<u32>& words, u32 code_at) {
  for (std::size_t i = 0; i < words.size(); ++i) rt::write32(cpu, code_at + u32(4 * i), words[i]);
  place_insert(cpu, site, code_at, u32(words.size()));
}

}  // namespace korv::game::patched_fixture

namespace korv::game::patched_fixture {

// The table's row of the variant named.
inline const patched::PatchedFunction& row(const char* name) {
  for (const patched::PatchedFunction* r : patched::patched_function_table())
    if (std::string_view(r->name) == name) return *r;
  throw std::logic_error(std::string("no row ") + name);
}

// Calls the variant of `row` (LR = kReturnAddress) the way the run has it:
// registered at its function's address in place of the registration there,
// with that registration's ReturnKind, and entered through the runtime, so
// that a return with a callee-saved register changed stops. The replaced
// registration is back afterwards, also when the call stops.
inline void call_variant(rt::Cpu& cpu, const patched::PatchedFunction& row) {
  const u32 at = row.guest_address;
  const std::optional<rt::FnEntry> ordinary = rt::lookup_fn(cpu, at);
  if (!ordinary) throw std::logic_error(std::string("nothing registered at the function of ") + row.name);
  struct Restore {
    rt::Cpu& cpu;
    u32 at;
    rt::FnEntry entry;
    ~Restore() {
      rt::register_fn(cpu, at, entry.host, entry.kind);
      rt::set_fn_mode(cpu, at, entry.mode);
    }
  } restore{cpu, at, *ordinary};
  rt::register_fn(cpu, at, row.host, ordinary->kind);
  testing::call_keeping_callee_saved(cpu, at, testing::kReturnAddress);
}

}  // namespace korv::game::patched_fixture
