#pragma once
// What the fighter creation, spawn, load and small-process tests add to the
// fighter fixture: guest asserts and reports that stop with their arguments
// as text, and the record offsets a call stored to, in store order.
#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "base/payloads.h"
#include "mem/journal.h"
#include "sub24_fighter.h"

namespace korv::game::sub24 {

inline std::string assert_text(u32 file, u32 line, u32 message) {
  return fmt::format("__assert({:08X}, {}, {:08X})", file, line, message);
}

// `__assert` as the game has it: it does not return.
inline void stub_assert_stop(testing::PortFixture& f) {
  f.stub(kAssert, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
}

// Offsets into the record at `base` of the stores of a write log, in order,
// one entry per store.
inline std::vector<u32> stores_into(const mem::WriteLog& log, u32 base, u32 size) {
  std::vector<u32> out;
  for (const auto& e : log) {
    if (e.addr >= base && e.addr < base + size) out.push_back(e.addr - base);
  }
  return out;
}
inline std::vector<u32> record_stores(const mem::WriteLog& log) { return stores_into(log, kFighter, 0x23EC); }
// The same with each store's width: (offset, bytes).
inline std::vector<std::pair<u32, u32>> record_store_widths(const mem::WriteLog& log) {
  std::vector<std::pair<u32, u32>> out;
  for (const auto& e : log) {
    if (e.addr >= kFighter && e.addr < kFighter + 0x23EC) out.emplace_back(e.addr - kFighter, u32(e.data.size()));
  }
  return out;
}

}  // namespace korv::game::sub24
