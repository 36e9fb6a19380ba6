#pragma once
// Mutated and directed lockstep checks: after a clean outermost check the
// same call runs again, strictly, from the same entry state with some inputs
// changed, so that paths the game rarely takes get compared too. Directed
// mutation changes the decision inputs the interpreted code was seen to load
// and compare. The game never sees a mutation.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mem/journal.h"
#include "mem/memory.h"
#include "rt/cpu.h"

namespace korv::rt {

// What the clean check left for its mutated re-runs.
struct CleanCheck {
  const mem::Journal* entry_pages = nullptr;  // the pages it touched, as at entry
  const mem::Journal* final_pages = nullptr;  // the same pages as it left them
  const Regs* entry_regs = nullptr;
  const Regs* final_regs = nullptr;
  std::vector<u32> read_log;
  std::optional<u32> jump;  // its jumped-past state
};

void run_mutations(Cpu& cpu, u32 addr, HostFn port, ReturnKind kind, const CleanCheck& clean);

// One random draw (the forced value when one is set), divided by divisor.
u64 draw(Cpu& cpu, u64 divisor = 1);
u32 mutation_value(Cpu& cpu, u32 old, u32 operand, u32 op, u32 range, u64 divisor);
// Changes one byte when the rules allow, noting the change.
void mutate_byte(Cpu& cpu, u32 addr, std::vector<std::string>& changes);
// Applies the target_index-th directed target of addr.
std::optional<std::string> apply_site(Cpu& cpu, u32 addr, std::size_t target_index, u64 divisor);
u32 site_value(u32 size, Cpu& cpu, u32 addr);

// The gathering of decision inputs during a clean interpreted run of addr:
// on when addr has directed targets.
bool start_gathering(Cpu& cpu, u32 addr);
// Merges what the run found into loads_by_pc and turns gathering off.
void finish_gathering(Cpu& cpu);

}  // namespace korv::rt
