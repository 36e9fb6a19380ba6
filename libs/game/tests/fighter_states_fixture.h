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
#include <string>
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
  // but the `real` ones a stand-in answering r3 from `answer` (0 by default).
  void plant(u32 function, const std::vector<u32>& callees, const std::set<u32>& real = {}) {
    for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl(function + 4 * i, callees[i]));
    f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
    for (const u32 c : callees)
      if (!real.count(c)) stand_in(c);
  }
  // A stand-in at c (once): r3 from `answer`, then its effect if any.
  void stand_in(u32 c) {
    if (!stubbed.insert(c).second) return;
    f.stub(c, [this, c](rt::Cpu& cpu) {
      const auto it = answer.find(c);
      cpu.regs.gpr[3] = it == answer.end() ? 0 : it->second;
      const auto effect = effects.find(c);
      if (effect != effects.end()) effect->second(cpu);
    });
  }
  void respond(u32 c, u32 r3) {
    answer[c] = r3;
    stand_in(c);
  }
  void stub_effect(u32 c, std::function<void(rt::Cpu&)> effect) {
    effects[c] = std::move(effect);
    stand_in(c);
  }
  // A float function of f1 (of f1 and f2), its result rounded to single.
  void stub_float(u32 c, double (*fn)(double)) {
    stub_effect(c, [fn](rt::Cpu& cpu) {
      const f64 v = f64(f32(fn(cpu.regs.fpr[1].ps0)));
      cpu.regs.fpr[1] = {v, v};
    });
  }
  void stub_float2(u32 c, double (*fn)(double, double)) {
    stub_effect(c, [fn](rt::Cpu& cpu) {
      const f64 v = f64(f32(fn(cpu.regs.fpr[1].ps0, cpu.regs.fpr[2].ps0)));
      cpu.regs.fpr[1] = {v, v};
    });
  }
  // The callees called, in order, and the stores to the fighter record.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<std::string> fighter_stores() const {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("8061", 0) == 0) out.push_back(s);
    return out;
  }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kFighter + offset); }
  u8 byte(u32 offset) { return rt::read8(f.cpu(), kFighter + offset); }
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
