#pragma once
// A particle ready for one frame of the particle interpreter: a record at a
// fixed address heading list 2, its command stream at an odd address (so
// every operand is unaligned), a long life and its stream due this frame.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub39_fixture.h"

namespace korv::game::sub39_tests {

inline constexpr u32 kP = 0x80700000;
inline constexpr u32 kStream = 0x80710001;
inline constexpr u32 kPList = 2;
inline constexpr u32 kNoGroups = 0x807F0000;

// Big-endian bytes of a single.
inline std::vector<u8> be(f32 x) {
  const u32 w = bits(x);
  return {u8(w >> 24), u8(w >> 16), u8(w >> 8), u8(w)};
}
inline std::vector<u8> be_bits(u32 w) { return {u8(w >> 24), u8(w >> 16), u8(w >> 8), u8(w)}; }
inline std::vector<u8> cat(std::initializer_list<std::vector<u8>> parts) {
  std::vector<u8> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class Interp : public Sub39 {
 protected:
  // The particle with `stream`, ending in a wait of 1 so the phase stops.
  void make(const std::vector<u8>& stream, bool end_with_wait = true) {
    blank(kP, pt::kSize);
    blank(kStream - 1, 0x400);
    f.set_u32(kP + pt::cmdList, kStream);
    f.set_u16(kP + pt::waitFrames, 1);
    f.set_u16(kP + pt::life, 100);
    f.set_u8(kP + pt::listIndex, kPList);
    f.set_u32(kP + pt::next, 0x80777700);
    f.set_u32(guest::list_heads + 4 * kPList, kP);
    // Bank 0 has a texture group table without groups.
    f.set_u32(guest::psTexGroupArray, blank(kNoGroups, 0x40));
    std::vector<u8> bytes = stream;
    if (end_with_wait) bytes.push_back(0x01);
    f.set_bytes(kStream, bytes);
    stream_size = u32(stream.size());
  }
  // One frame; the result register.
  u32 run(u32 prev = 0) {
    r(3) = kP;
    r(4) = prev;
    log = f.call(guest::tul_8039930C);
    return r(3);
  }
  // The stream ran to the closing wait: everything was consumed.
  void expect_consumed() {
    EXPECT_EQ(u16_at(kP + pt::cmdOffset), stream_size + 1);
    EXPECT_EQ(u16_at(kP + pt::waitFrames), 1);
  }
  std::vector<std::string> stores() const { return stores_outside_stack(log); }
  std::string store(u32 addr, u32 w) const { return fmt::format("{:08X}: {:08X}", addr, w); }
  std::string store16(u32 addr, u16 w) const { return fmt::format("{:08X}: {:04X}", addr, w); }
  std::string store8(u32 addr, u8 w) const { return fmt::format("{:08X}: {:02X}", addr, w); }

  mem::WriteLog log;
  u32 stream_size = 0;
};

}  // namespace korv::game::sub39_tests
