#pragma once
// A fixture for the fighter ports: a fighter's GObj and record, the common
// tuning block, guest code planted as a row of bl's (the return addresses
// the ports find), stubbed callees that answer r3 or run an effect, and the
// views a test checks: the callees in order and the stores to the record.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::fighter_ports {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kCommonData = 0x80620000;
constexpr u32 kCommonDataPointer = 0x804D6554;

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline u32 bl(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }

struct FighterPortTest : ::testing::Test {
  FighterPortTest() {
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter, kGObj);
    f.set_u32(kCommonDataPointer, kCommonData);
  }
  // The guest code of `function`: a bl to each callee in turn, then blr; the
  // callees stubbed (answering 0 unless told otherwise) but for `real` ones.
  void plant(u32 function, const std::vector<u32>& callees, const std::set<u32>& real = {}) {
    for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl(function + 4 * i, callees[i]));
    f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
    for (const u32 c : callees)
      if (!real.count(c)) ensure_stub(c);
  }
  void ensure_stub(u32 addr) {
    if (!stubbed.insert(addr).second) return;
    f.stub(addr, [this, addr](rt::Cpu& cpu) {
      if (effects.count(addr))
        effects[addr](cpu);
      else
        cpu.regs.gpr[3] = answers.count(addr) ? answers[addr] : 0;
    });
  }
  void answer(u32 addr, u32 r3) {
    answers[addr] = r3;
    ensure_stub(addr);
  }
  void stub_effect(u32 addr, std::function<void(rt::Cpu&)> effect) {
    effects[addr] = std::move(effect);
    ensure_stub(addr);
  }
  // A float function of f1 (f1, f2 for two arguments), its result a single.
  void stub_float(u32 addr, double (*fn)(double)) {
    stub_effect(addr, [fn](rt::Cpu& cpu) {
      const f64 v = f64(f32(fn(cpu.regs.fpr[1].ps0)));
      cpu.regs.fpr[1] = {v, v};
    });
  }
  void stub_float2(u32 addr, double (*fn)(double, double)) {
    stub_effect(addr, [fn](rt::Cpu& cpu) {
      const f64 v = f64(f32(fn(cpu.regs.fpr[1].ps0, cpu.regs.fpr[2].ps0)));
      cpu.regs.fpr[1] = {v, v};
    });
  }
  void set(u32 offset, f32 v) { f.set_u32(kFighter + offset, bits(v)); }
  void common(u32 offset, f32 v) { f.set_u32(kCommonData + offset, bits(v)); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  f32 field(u32 offset) { return single(kFighter + offset); }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kFighter + offset); }
  u8 byte(u32 offset) { return rt::read8(f.cpu(), kFighter + offset); }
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
  void run(u32 addr, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    log = f.call(addr);
  }
  testing::PortFixture f;
  mem::WriteLog log;
  std::set<u32> stubbed;
  std::map<u32, u32> answers;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
};

}  // namespace korv::game::fighter_ports
