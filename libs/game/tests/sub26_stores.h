#pragma once
// What the fighter common helper tests share: f32 bits, the "ADDR: BYTES"
// texts of expected stores, and the stores of a call into the fighter and
// data records (0x805xxxxx), without the guest stack frame's words.
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"

namespace korv::game::sub26_tests {

inline u32 bits(f32 x) { return std::bit_cast<u32>(x); }
inline std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }
inline std::string store16(u32 addr, u16 value) { return fmt::format("{:08X}: {:04X}", addr, value); }
inline std::string store8(u32 addr, u8 value) { return fmt::format("{:08X}: {:02X}", addr, value); }

inline std::vector<std::string> fighter_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("805", 0) == 0) out.push_back(s);
  return out;
}

}  // namespace korv::game::sub26_tests
