#pragma once
// What the save-block and prize tests share: a port fixture with the save
// block behind its pointer global at an address other than the block's own
// symbol (so a port that skips the pointer shows), callees as stand-ins with
// their call sites planted where the ports look for them, and runs that set
// the argument registers and answer r3.
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_save_testing {

inline constexpr u32 kBlockPointer = 0x804D3EE0;
inline constexpr u32 kBlockSymbol = 0x8045A6C0;
inline constexpr u32 kBlock = 0x80600000;  // where the pointer leads in the tests
inline constexpr u32 kBlockSize = 0x10A30;

// A store as the tests list it: "ADDR: BYTES" in hexadecimal.
inline std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }

inline constexpr u32 fighter(u32 i) { return kBlock + 0x1F2C + 172 * i; }
inline constexpr u32 name_record(u32 n) { return kBlock + 0x2FF8 + 7980 * (n / 19) + 420 * (n % 19); }

struct SaveFixture {
  testing::PortFixture f;

  explicit SaveFixture(std::initializer_list<const char*> units = {"vantor/gm/gmmain_lib"}) {
    for (const char* u : units) f.register_unit(u);
    f.set_u32(kBlockPointer, kBlock);
  }
  rt::Cpu& cpu() { return f.cpu(); }

  // `bl` words from the function's start to the targets in order, so that
  // the k-th call of the port to a target returns after its k-th bl.
  void plant(u32 function, const std::vector<u32>& targets) {
    for (u32 k = 0; k < targets.size(); ++k) f.set_u32(function + 4 * k, bl_word(function + 4 * k, targets[k]));
  }
  // The return address of the k-th bl that plant() put at the function.
  static u32 site(u32 function, u32 k) { return function + 4 * k + 4; }

  // A stand-in answering r3 with `value`.
  void answer(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }

  u32 run(u32 addr, const std::vector<u32>& args = {}) {
    u32 r = 3;
    for (const u32 a : args) cpu().regs.gpr[r++] = a;
    log = f.call(addr);
    return cpu().regs.gpr[3];
  }
  // The stores of the last run into [lo, hi); outside the stack.
  std::vector<std::string> stores_in(u32 lo, u32 hi) const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log) {
      if (e.addr < lo || e.addr >= hi) continue;
      std::string bytes;
      for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
      out.push_back(store(e.addr, bytes));
    }
    return out;
  }
  std::vector<std::string> data_stores() const { return stores_in(0x80000000, 0x81000000); }

  u8 u8_at(u32 addr) { return rt::read8(cpu(), addr); }
  u16 u16_at(u32 addr) { return rt::read16(cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(cpu(), addr); }

  mem::WriteLog log;
};

}  // namespace korv::game::gm_save_testing
