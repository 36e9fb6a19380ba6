/*
 * Runs guest functions for the records tests and turns what they did into values that are easy to
 * compare. call_with loads the argument registers, runs the function and hands back r3 and the
 * store log, while the fixture keeps the calls for call_targets. The store helpers then filter
 * that log through on_stack, so that frame traffic doesn't count as a result.
 */
#include "gm_records_fixture.h"

#include <fmt/format.h>

#include "rt/access.h"

namespace korv::game::gm_records {

void stub_shl2i(testing::PortFixture& f) {
  f.stub(kShl2i, [](rt::Cpu& c) {
    // Both halves are joined before either register is overwritten. With r3 = 0, r4 = 1 and r5 =
    // 32 the result is r3 = 1 and r4 = 0. The mask keeps the C++ shift below 64, where it is
    // defined.
    const u64 v = (u64{c.regs.gpr[3]} << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
    c.regs.gpr[3] = static_cast<u32>(v >> 32);
    c.regs.gpr[4] = static_cast<u32>(v);
  });
}

void stub_memzero(testing::PortFixture& f) {
  f.stub(kMemzero, [](rt::Cpu& c) {
    for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
  });
}

u32 call_with(testing::PortFixture& f, u32 addr, std::initializer_list<u32> args, mem::WriteLog* log) {
  u32 r = 3;
  // Registers beyond the given arguments keep their former contents.
  for (const u32 a : args) f.cpu().regs.gpr[r++] = a;
  f.clear_calls();
  mem::WriteLog stores = f.call(addr);
  if (log) *log = std::move(stores);
  return f.cpu().regs.gpr[3];
}

std::vector<u32> call_targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

bool on_stack(u32 addr) { return addr >= testing::kStackTop - 0x10000 && addr < testing::kStackTop; }

std::vector<std::string> guest_store_texts(const mem::WriteLog& log) {
  mem::WriteLog kept;
  for (const auto& e : log)
    if (!on_stack(e.addr)) kept.push_back(e);
  return testing::store_texts(kept);
}

std::vector<std::string> guest_byte_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const auto& e : log) {
    if (on_stack(e.addr)) continue;
    // One store of four bytes becomes four entries at consecutive addresses.
    for (u32 k = 0; k < e.data.size(); ++k) out.push_back(fmt::format("{:08X}: {:02X}", e.addr + k, e.data[k]));
  }
  return out;
}

}  // namespace korv::game::gm_records
