/*
 * Builds records in guest memory for the tests and turns what a ported call did into text that
 * compares directly with expected strings. Records hands out zeroed blocks, and new_joint and
 * adopt shape them into a joint tree. After a call, heap_stores and stack_stores split its write
 * log by address, while call_texts renders the stubbed calls through call_text, so actual and
 * expected calls share one format.
 */
#include "sub16_fixture.h"

#include <bit>

#include <fmt/format.h>

#include "rt/access.h"

namespace korv::game::sub16_tests {

namespace {

// The fixture's stack: its top, the caller's LR word above it, and the
// frames below.
bool on_stack(u32 addr) { return addr >= testing::kStackTop - 0x10000 && addr < testing::kStackTop + 0x100; }

std::vector<std::string> stores_where(const mem::WriteLog& log, bool stack) {
  mem::WriteLog kept;
  for (const mem::WriteLogEntry& entry : log)
    if (on_stack(entry.addr) == stack) kept.push_back(entry);
  return testing::store_texts(kept);
}

}  // namespace

void Records::write32(u32 addr, u32 value) { rt::write32(cpu_, addr, value); }

u32 Records::take(u32 size) {
  const u32 addr = next_;
  for (u32 i = 0; i < size; ++i) rt::write8(cpu_, addr + i, 0);
  // Rounds the step up to a multiple of 16, so 0xC0 advances by 0xC0 and 36 by 48; the padding is
  // not zeroed.
  next_ += (size + 15) & ~15u;
  return addr;
}

u32 new_joint(Records& records, u32 flags) {
  const u32 joint = records.take(0xC0);
  records.write32(joint + 0x14, flags);
  return joint;
}

void adopt(rt::Cpu& cpu, u32 parent, const std::vector<u32>& children) {
  // Without children the parent's +0x10 word stays as it was; front() on an empty vector would be
  // undefined.
  if (children.empty()) return;
  rt::write32(cpu, parent + 0x10, children.front());
  for (std::size_t i = 0; i < children.size(); ++i) {
    rt::write32(cpu, children[i] + 0x0C, parent);
    rt::write32(cpu, children[i] + 0x08, i + 1 < children.size() ? children[i + 1] : 0);
  }
}

std::vector<std::string> heap_stores(const mem::WriteLog& log) { return stores_where(log, false); }
std::vector<std::string> stack_stores(const mem::WriteLog& log) { return stores_where(log, true); }

void stub_all(testing::PortFixture& f, const std::vector<u32>& callees) {
  for (const u32 callee : callees) f.stub(callee);
}

std::string call_text(u32 target, const std::vector<u32>& args) {
  std::string text = fmt::format("{:08X}(", target);
  for (std::size_t i = 0; i < args.size(); ++i) text += fmt::format("{}{:X}", i ? ", " : "", args[i]);
  return text + ")";
}

std::vector<std::string> call_texts(const testing::PortFixture& f, const std::vector<std::pair<u32, u32>>& ints) {
  std::vector<std::string> out;
  for (const testing::StubCall& c : f.calls()) {
    u32 n = 0;
    // The scan does not stop at a match, so the last entry for a repeated target wins.
    for (const auto& [target, count] : ints)
      if (target == c.target) n = count;
    std::vector<u32> args;
    for (u32 i = 0; i < n; ++i) args.push_back(c.arg(3 + i));
    out.push_back(call_text(c.target, args));
  }
  return out;
}

u64 f1_bits(const rt::Cpu& cpu) { return std::bit_cast<u64>(cpu.regs.fpr[1].ps0); }

}  // namespace korv::game::sub16_tests
