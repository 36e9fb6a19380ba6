#pragma once
// The port fixture as the fighter action-state tests set it up: a gobj whose
// user data is a Fighter facing right, the common data behind its global,
// and guest code planted as a list of calls to stand-ins that answer r3 (and
// run an effect) as a test asks.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::fighter_states {

inline constexpr u32 kGObj = 0x80600000;
inline constexpr u32 kFighter = 0x80610000;
inline constexpr u32 kCommonData = 0x80620000;
inline constexpr u32 kCommonDataPointer = 0x804D6554;

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline u32 bl(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }

struct Fixture : ::testing::Test {
  Fixture() {
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter, kGObj);
    f.set_u32(kCommonDataPointer, kCommonData);
    f.set_u32(kFighter + 0x2C, bits(1.0f));
  }
  // The guest code of `function`: its calls in order, then blr; every callee
  // a stand-in answering r3 from `answer` (0 by default).
  void plant(u32 function, const std::vector<u32>& callees) {
    for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl(function + 4 * i, callees[i]));
    f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
    for (const u32 c : callees) {
      if (!stubbed.insert(c).second) continue;
      f.stub(c, [this, c](rt::Cpu& cpu) {
        const auto it = answer.find(c);
        cpu.regs.gpr[3] = it == answer.end() ? 0 : it->second;
        const auto effect = effects.find(c);
        if (effect != effects.end()) effect->second(cpu);
      });
    }
  }
  void set_f(u32 offset, f32 v) { f.set_f32(kFighter + offset, v); }
  void set_cd(u32 offset, f32 v) { f.set_f32(kCommonData + offset, v); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  f32 fighter_single(u32 offset) { return single(kFighter + offset); }
  void run(u32 addr, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    log = f.call(addr);
  }

  testing::PortFixture f;
  mem::WriteLog log;
  std::set<u32> stubbed;
  std::map<u32, u32> answer;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
};

}  // namespace korv::game::fighter_states
