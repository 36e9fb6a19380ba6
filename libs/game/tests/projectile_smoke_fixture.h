#pragma once
// The projectile items on the port fixture, for their smoke tests: the
// item's object, record, kind data, attribute block, common attributes,
// common data and root joint at fixed addresses, every callee a stand-in
// whose r3 and f1 answer from queues a test fills (then 0), and __assert a
// stop that names its line.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <initializer_list>
#include <map>
#include <string_view>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::projectile_smoke {

inline constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKind = 0x80620000, kAttrs = 0x80630000;
inline constexpr u32 kCommonAttrs = 0x80640000, kCommonData = 0x80650000, kRoot = 0x80660000;
inline constexpr u32 kOwner = 0x80670000, kPos = 0x80680000, kMade = 0x80690000;
inline constexpr u32 kAssert = 0x80388220;

struct AssertStop {
  u32 line;
};

struct Projectile : ::testing::Test {
  explicit Projectile(std::initializer_list<std::string_view> units) {
    for (const std::string_view unit : units) f.register_unit(unit);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKind);
    f.set_u32(kKind + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
  }

  // Stand-ins whose r3 and f1 come from the queues below.
  void stub_all(std::initializer_list<u32> callees) {
    for (const u32 callee : callees)
      f.stub(callee, [this, callee](rt::Cpu& c) {
        std::deque<u32>& q = words[callee];
        c.regs.gpr[3] = q.empty() ? 0 : q.front();
        if (!q.empty()) q.pop_front();
        std::deque<f32>& fq = floats[callee];
        if (!fq.empty()) {
          c.regs.fpr[1] = {double(fq.front()), double(fq.front())};
          fq.pop_front();
        }
      });
  }

  u32 run(u32 function, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }

  f32 get(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  void set_vec(u32 addr, f32 x, f32 y, f32 z) {
    f.set_f32(addr, x);
    f.set_f32(addr + 4, y);
    f.set_f32(addr + 8, z);
  }

  testing::PortFixture f;
  std::map<u32, std::deque<u32>> words;
  std::map<u32, std::deque<f32>> floats;
};

}  // namespace korv::game::projectile_smoke
