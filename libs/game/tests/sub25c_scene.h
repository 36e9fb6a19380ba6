#pragma once
// What the action-command, kind-data and camera tests share: the fighter scene
// addresses, the script scale, and the stores of a write log named by where
// they landed.
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"

namespace korv::game::sub25c_tests {

inline constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000, kKindData = 0x80470000;
inline constexpr u32 kState = kFighter + 0x3E4;
inline constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220;

// fmuls(0.003906, v) as the commands scale their size, offset and range fields.
inline f32 scaled(i32 v) { return std::bit_cast<f32>(0x3B7FFBCEu) * f32(v); }

inline u32 f32_bits(f32 v) { return std::bit_cast<u32>(v); }

// The stores of a log that fall into one of the named ranges, as "name+0xOFF"
// in order; other stores (frames, saved LR) are left out.
struct Region {
  std::string name;
  u32 base, size;
};
inline std::vector<std::string> named_stores(const mem::WriteLog& log, const std::vector<Region>& regions) {
  std::vector<std::string> out;
  for (const auto& e : log)
    for (const Region& r : regions)
      if (e.addr >= r.base && e.addr < r.base + r.size) {
        out.push_back(e.addr == r.base ? r.name : fmt::format("{}+{:#x}", r.name, e.addr - r.base));
        break;
      }
  return out;
}

// Stores of the script pointer in a log.
inline u32 pointer_stores(const mem::WriteLog& log) {
  u32 n = 0;
  for (const auto& e : log) n += e.addr == kState + 8;
  return n;
}

// The scene every handler test starts from: the GObj's fighter and the script
// pointer on kScript, r3/r4 as the runner passes them.
inline void handler_scene(testing::PortFixture& f) {
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kState + 8, kScript);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kState;
}

}  // namespace korv::game::sub25c_tests
