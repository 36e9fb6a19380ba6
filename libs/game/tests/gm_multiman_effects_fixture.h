#pragma once
// The multi-man fixture with callee effects: a test may give any outside
// callee an effect that runs after its answer is set (a store into a record
// the caller reads next, a change of the SaveBlock pointer), and plant the
// guest call sites of a callback so that its return addresses can be told
// apart.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gm_multiman_fixture.h"
#include "guest_branch.h"
#include "mem/journal.h"

namespace korv::game::gm_multiman_effects_fixture {

namespace at = gm_multiman_fixture::at;

struct EffectsFixture {
  testing::PortFixture f;
  std::map<u32, u32> r3;
  std::map<u32, std::vector<u32>> r3_seq;
  std::map<u32, std::function<void(rt::Cpu&)>> effect;
  i32 targets_left = 0, targets_start = 0;  // the stage's target counters

  EffectsFixture() {
    f.register_unit("vantor/gm/gmmultiman");
    for (const u32 c : gm_multiman_fixture::outside_callees())
      f.stub(c, [this, c](rt::Cpu& cpu) {
        if (c == at::Ground_801C1DE4) {
          rt::write32(cpu, cpu.regs.gpr[3], u32(targets_left));
          rt::write32(cpu, cpu.regs.gpr[4], u32(targets_start));
        }
        if (auto s = r3_seq.find(c); s != r3_seq.end() && !s->second.empty()) {
          cpu.regs.gpr[3] = s->second.front();
          s->second.erase(s->second.begin());
        } else if (auto a = r3.find(c); a != r3.end()) {
          cpu.regs.gpr[3] = a->second;
        }
        if (auto e = effect.find(c); e != effect.end()) e->second(cpu);
      });
    f.set_u32(at::gmMainLib_804D3EE0, gm_multiman_fixture::kSaveBlock);
    r3[at::gm_GetGameModeStateEnterData] = gm_multiman_fixture::kEnter;
    r3[at::gm_GetGameModeStateExitData] = gm_multiman_fixture::kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = gm_multiman_fixture::kCache;
  }
  mem::WriteLog run(u32 addr) {
    f.cpu().regs.gpr[3] = gm_multiman_fixture::kState;
    return f.call(addr);
  }
  std::vector<testing::StubCall> calls(u32 addr) const { return f.calls_to(addr); }
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The callee sequence with the listed callees left out.
  std::vector<u32> order_without(const std::vector<u32>& skip) const {
    std::vector<u32> out;
    for (const u32 t : order())
      if (std::find(skip.begin(), skip.end(), t) == skip.end()) out.push_back(t);
    return out;
  }
  // Moves the SaveBlock pointer when `callee` runs: a callback that reads the
  // pointer again after its first call shows it in the addresses it uses.
  void move_save_block_at(u32 callee) {
    effect[callee] = [](rt::Cpu& cpu) { rt::write32(cpu, at::gmMainLib_804D3EE0, 0x80700000); };
  }
  u8 read8(u32 a) { return rt::read8(f.cpu(), a); }
  u16 read16(u32 a) { return rt::read16(f.cpu(), a); }
  u32 read32(u32 a) { return rt::read32(f.cpu(), a); }
};

// The guest-memory stores of a log outside the stack, as (address, size),
// leaving out the SaveBlock pointer, which only the tests' effects move.
inline std::vector<std::pair<u32, u32>> data_stores(const mem::WriteLog& log) {
  std::vector<std::pair<u32, u32>> out;
  for (const mem::WriteLogEntry& w : log)
    if (w.addr < 0x81000000 && w.addr != at::gmMainLib_804D3EE0) out.push_back({w.addr, u32(w.data.size())});
  return out;
}

}  // namespace korv::game::gm_multiman_effects_fixture
