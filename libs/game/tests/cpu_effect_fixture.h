#pragma once
// The CPU player fixture with stand-ins whose effect a test can set: a
// stand-in runs the effect given for its callee (writing records, answering
// in r3 and f1) or else answers as the fixture's answer tables say, and the
// stores into the fighter record read back as "OFFSET=BYTES".
#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cpu_decision_fixture.h"

namespace korv::game::cpu_player_test {

struct CpuEffectFixture : CpuPlayerFixture {
  // A stand-in at `callee` for the whole fixture.
  void stand_in(u32 callee) {
    if (stubbed.count(callee)) return;
    stubbed[callee] = true;
    f.stub(callee, [this, callee](rt::Cpu& cpu) {
      const auto e = effects.find(callee);
      if (e != effects.end()) return e->second(cpu);
      const auto a = answers.find(callee);
      cpu.regs.gpr[3] = a == answers.end() ? 0 : a->second;
      const auto fa = float_answers.find(callee);
      if (fa != float_answers.end()) cpu.regs.fpr[1] = {fa->second, fa->second};
    });
  }

  // The stores into the fighter record, in order.
  static std::vector<std::string> record_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log) {
      if (e.addr < kFighter || e.addr >= kFighter + 0x3000) continue;
      std::string bytes;
      for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
      out.push_back(fmt::format("{:04X}={}", e.addr - kFighter, bytes));
    }
    return out;
  }

  // Whether the log holds a store that covers `addr`.
  static bool stored_at(const mem::WriteLog& log, u32 addr) {
    for (const mem::WriteLogEntry& e : log)
      if (e.addr <= addr && addr < e.addr + e.data.size()) return true;
    return false;
  }

  std::map<u32, std::function<void(rt::Cpu&)>> effects;
};

}  // namespace korv::game::cpu_player_test
