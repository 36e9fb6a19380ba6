/*
 * Counts reads of unwritten stack bytes by reading instruction and turns the counts into report
 * lines. record_unwritten_reads hangs a recorder on the Cpu, each reported read lands in its map,
 * and stack_read_report formats that map. Handler and caller share the recorder, so it lives until
 * both have let go.
 */
#include "run/unwritten_reads.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "ppc/interp.h"
#include "rt/cpu.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"
#include "run/address_names.h"

namespace korv::run {
namespace {

constexpr korv::u32 kReturnSentinel = 0xFFFFFFF0;
constexpr std::size_t kCallersKept = 3;

}  // namespace

void UnwrittenReads::record(rt::Cpu& cpu, korv::u32 addr, korv::u32 length) {
  korv::u32 caller = cpu.regs.lr;
  if (caller == kReturnSentinel) caller = cpu.fn_stack.empty() ? 0 : cpu.fn_stack.back();
  // An existing entry is left alone, so offset and length keep describing the first read at this
  // instruction; later reads raise the count and may add a caller.
  const auto [it, added] = reads_.try_emplace(interp_->pc());
  UnwrittenRead& read = it->second;
  if (added) {
    // With r1 at 0x1000, a read at 0x1008 gives 8. The subtraction is unsigned, so an address
    // below r1 wraps to a large value.
    read.offset = addr - cpu.regs.gpr[1];
    read.length = length;
  }
  ++read.count;
  if (read.callers.size() < kCallersKept &&
      std::find(read.callers.begin(), read.callers.end(), caller) == read.callers.end())
    read.callers.push_back(caller);
}

std::shared_ptr<UnwrittenReads> record_unwritten_reads(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp) {
  auto reads = std::make_shared<UnwrittenReads>(std::move(interp));
  rt::set_unwritten_read_handler(
      cpu, [reads](rt::Cpu& c, korv::u32 addr, korv::u32 length) { reads->record(c, addr, length); });
  return reads;
}

std::vector<std::string> stack_read_report(rt::Cpu& cpu, const UnwrittenReads& reads) {
  std::vector<std::string> lines;
  if (reads.reads().empty()) return lines;
  lines.emplace_back("reads of stack the original never wrote, by instruction:");
  for (const auto& [pc, read] : reads.reads())
    lines.push_back(fmt::format("  {:>9}  {}  ({} bytes at r1+{:#x}; LR {})", read.count, rt::describe_address(cpu, pc),
                                read.length, read.offset, fmt::join(name_addresses(cpu, read.callers), ", ")));
  return lines;
}

}  // namespace korv::run
