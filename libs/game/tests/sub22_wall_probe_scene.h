#pragma once
// What the wall-detection tests share: a record whose current and previous
// boxes and positions give distinct probe points, the joined-lines stand-in
// (0x61 is joined to 0x60), a probe point as the detectors sum it, and the
// met-wall list as far as its count reaches.
#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {

inline constexpr u32 kProbeRecord = 0x80400000;
inline constexpr u32 kLinesConnected = 0x80054F68;
inline constexpr u32 kCollisionStamp = 0x804D64AC;

inline void set_up_probe_record(testing::PortFixture& f, u32 stamp) {
  const u32 c = kProbeRecord;
  f.set_f32(c + 0x04, 10.0f);  // current position
  f.set_f32(c + 0x08, 20.0f);
  f.set_f32(c + 0x10, 8.0f);  // previous position
  f.set_f32(c + 0x14, 24.0f);
  f.set_u32(c + 0x38, stamp);
  f.set_u32(kCollisionStamp, 0x99);
  f.set_u32(c + 0x48, 0x31);
  f.set_u32(c + 0x4C, 0x32);
  const f32 ecb[8] = {0.25f, 7.0f, 0.5f, -1.0f, 3.0f, 4.0f, -2.5f, 3.5f};
  const f32 prev[8] = {0.125f, 6.5f, 0.75f, -0.5f, 2.75f, 3.25f, -2.25f, 3.75f};
  for (u32 i = 0; i < 8; ++i) {
    f.set_f32(c + 0xA4 + 4 * i, ecb[i]);
    f.set_f32(c + 0xC4 + 4 * i, prev[i]);
  }
  f.set_u32(c + 0x134, 0x00010000);
  f.stub(kLinesConnected, [](rt::Cpu& cpu) {
    const u32 a = cpu.regs.gpr[3], b = cpu.regs.gpr[4];
    cpu.regs.gpr[3] = (a == 0x60 && b == 0x61) || (a == 0x61 && b == 0x60);
  });
}

// Position component plus box offset, one single addition.
inline f64 probe_sum(rt::Cpu& cpu, u32 position, u32 offset) {
  return f64(std::bit_cast<f32>(rt::read32(cpu, kProbeRecord + position)) +
             std::bit_cast<f32>(rt::read32(cpu, kProbeRecord + offset)));
}

inline std::vector<u32> met_walls(rt::Cpu& cpu, u32 list, u32 count) {
  std::vector<u32> out;
  for (u32 i = 0; i < rt::read32(cpu, count); ++i) out.push_back(rt::read32(cpu, list + 4 * i));
  return out;
}

}  // namespace korv::game::sub22_tests
