#pragma once
// What the fighter-library tests share: the library on a port fixture,
// fighters (GObj, record) at fixed addresses, the fighter list, planted call
// sites and the result registers.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub24c_tests {

inline constexpr u32 kPLinkHead = 0x804D782C;
inline constexpr u32 kHeads = 0x80500000;
inline constexpr u32 kAssert = 0x80388220;
inline constexpr u32 kSourceFile = 0x804D3AC8;

inline u32 gobj_at(u32 i) { return 0x80600000 + 0x100 * i; }
inline u32 fighter_at(u32 i) { return 0x80610000 + 0x2400 * i; }

// The bits f1 holds after an lfs of the single v.
inline u64 widened(f32 v) { return std::bit_cast<u64>(f64(v)); }

// One port fixture with the library registered; tables make one per case.
struct Lib {
  testing::PortFixture f;
  Lib() { f.register_unit("vantor/ft/ftlib"); }
  rt::Cpu& cpu() { return f.cpu(); }
  // Fighter i: its GObj (class 4) pointing at its record.
  u32 fighter(u32 i = 0) {
    f.set_u16(gobj_at(i), 4);
    f.set_u32(gobj_at(i) + 0x2C, fighter_at(i));
    return fighter_at(i);
  }
  // The fighter list holding fighters `order` (indices) in that order.
  void list(const std::vector<u32>& order) {
    f.set_u32(kPLinkHead, kHeads);
    f.set_u32(kHeads + 0x20, order.empty() ? 0 : gobj_at(order[0]));
    for (std::size_t n = 0; n < order.size(); ++n) {
      fighter(order[n]);
      f.set_u32(gobj_at(order[n]) + 0x08, n + 1 < order.size() ? gobj_at(order[n + 1]) : 0);
    }
  }
  void plant(u32 function, std::initializer_list<u32> targets) { engine_smoke::plant_bl_calls(f, function, targets); }
  mem::WriteLog run(u32 addr, std::initializer_list<u32> gprs) {
    u32 n = 3;
    for (const u32 v : gprs) cpu().regs.gpr[n++] = v;
    return f.call(addr);
  }
  u32 r3(u32 addr, std::initializer_list<u32> gprs) {
    run(addr, gprs);
    return cpu().regs.gpr[3];
  }
  u64 f1(u32 addr, std::initializer_list<u32> gprs) {
    run(addr, gprs);
    return std::bit_cast<u64>(cpu().regs.fpr[1].ps0);
  }
};

struct FtLib : ::testing::Test, Lib {};

// The stores of a log that fall in [lo, hi).
inline std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  std::vector<std::string> out;
  for (const auto& text : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(text.substr(0, text.find(':')), nullptr, 16));
    if (addr >= lo && addr < hi) out.push_back(text);
  }
  return out;
}

}  // namespace korv::game::sub24c_tests
