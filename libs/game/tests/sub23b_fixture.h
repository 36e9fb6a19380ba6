#pragma once
// What the tests of the players' statistics units share: the port fixture
// with the slot accessors as stand-ins that answer fixed statistics blocks,
// and an assert stand-in that stops the run as the engine's does.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::sub23b {

inline constexpr u32 kAssert = 0x80388220;
inline constexpr u32 kGetActionStats = 0x800361D4;
inline constexpr u32 kGetQueue = 0x80036244;
inline constexpr u32 kGetStats = 0x80036324;
inline constexpr u32 kDecisionGetType = 0x8016F1B8;
inline constexpr u32 kCommonDataWord = 0x804D6470;

// The statistics block of slot s as the stand-in accessors answer it: far
// apart, so a slot mix-up reads zeros.
inline constexpr u32 stats_of(u32 slot) { return 0x80600000 + 0x2000 * slot; }
inline constexpr u32 kCommonData = 0x80680000;

struct Sub23b : ::testing::Test {
  Sub23b() {
    f.stub(kAssert, [](rt::Cpu&) { throw FatalText{"assert"}; });
    for (const u32 accessor : {kGetQueue, kGetStats})
      f.stub(accessor, [](rt::Cpu& c) { c.regs.gpr[3] = stats_of(c.regs.gpr[3]); });
    f.stub(kGetActionStats, [](rt::Cpu& c) { c.regs.gpr[3] = stats_of(c.regs.gpr[3]) + 0x2C; });
    f.set_u32(kCommonDataWord, kCommonData);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u32 half(u32 addr) { return rt::read16(f.cpu(), addr); }
  u32 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  rt::Regs& regs() { return f.cpu().regs; }
  // Sets r3.. from args and calls fn.
  mem::WriteLog call(u32 fn, std::initializer_list<u32> args) {
    u32 r = 3;
    for (const u32 a : args) regs().gpr[r++] = a;
    return f.call(fn);
  }
  // The stores of log inside [lo, hi), as "ADDR: BYTES" in order.
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log)) {
      const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      if (addr >= lo && addr < hi) out.push_back(s);
    }
    return out;
  }
  testing::PortFixture f;
};

}  // namespace korv::game::sub23b
