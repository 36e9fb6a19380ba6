#pragma once
// The replay-playback variants of a replay run. The replay's patch codes
// change guest functions in guest memory; an interpreted function runs the
// changed code as it is, a port would not see the change. Ported functions
// whose changes the program knows get their playback variant instead, the
// injected code's entry points get theirs when dispatch first meets them,
// and every other changed port goes back to the interpreted guest code.
#include <memory>
#include <span>
#include <vector>

#include "base/ints.h"
#include "game/patched/table.h"
#include "replay/patch_codes.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::disc {
struct Dol;
}

namespace korv::run {

// The tables the variants are chosen from: game::patched's in a run.
struct VariantTables {
  const game::patched::PatchedFunction* (*find)(u32 address, std::span<const game::patched::PatchCode> codes);
  std::vector<const game::patched::InjectedBlock*> (*blocks)(std::span<const game::patched::PatchCode> codes);
};
VariantTables builtin_variant_tables();

struct VariantInstallation {
  std::vector<u32> patched;  // given a variant, in order of registration
  std::vector<u32> kept;     // switched to the interpreted guest code, in order
};

// For the device's codes. Without PATCHED_ORIGINAL and with units selected:
// registers the variants whose patch sites the codes of a ported function
// match together (a function touched by a byte, halfword or string write,
// an interpreted one and a pinned one get none), the site-less variants of
// the ported callers of inserts that return past their caller (call sites
// from `executable`, none without it), and the loader of injected blocks (in
// lockstep once `lockstep_started` is set). Then, in any case, every other
// ported function the codes write is switched to the interpreted guest code.
// Prints "ported with playback's codes: {} functions and stubs" and
// "patched by playback's codes, so kept original: {}" unless their lists are
// empty.
VariantInstallation install_playback_variants(rt::Cpu& cpu, const replay::DeviceCodes& codes, bool units_selected,
                                              std::span<const u32> ported, const disc::Dol* executable,
                                              const VariantTables& tables,
                                              std::shared_ptr<const bool> lockstep_started);

}  // namespace korv::run
