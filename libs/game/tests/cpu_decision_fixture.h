#pragma once
// What the CPU player's smoke tests share: the unit registered on the port
// fixture, a fighter record with its GObj, a second fighter and a held item,
// the small-data constants at unusual values, call sites planted as `bl`
// words in the order of the guest code, stand-ins that answer a value, and
// readers of the calls made.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::cpu_player_test {

inline constexpr u32 kGObj = 0x80600000;
inline constexpr u32 kFighter = 0x80610000;
inline constexpr u32 kOther = 0x80620000;  // a second fighter (target, leader)
inline constexpr u32 kItemGObj = 0x80630000;
inline constexpr u32 kItem = 0x80631000;
inline constexpr u32 kRangeBlock = 0x80640000;
inline constexpr u32 kRanges = 0x80641000;
inline constexpr u32 kCommonData = 0x80650000;

// The small-data constants the unit reads, with the values the tests give them.
namespace constant {
inline constexpr u32 zero = 0x804D87D8;        // f32
inline constexpr u32 half = 0x804D8830;        // f64
inline constexpr u32 probe_depth = 0x804D8838;  // f32
inline constexpr u32 probe_half = 0x804D8840;  // f64
inline constexpr u32 goal_radius = 0x804D8848;  // f32
inline constexpr u32 probe_rise = 0x804D8858;  // f32
inline constexpr u32 centre_factor = 0x804D8868;  // f32
inline constexpr u32 stick_scale = 0x804D888C;  // f32
inline constexpr u32 three = 0x804D88C0;       // f64
inline constexpr u32 level_chance = 0x804D890C;  // f32
inline constexpr u32 close_in_range = 0x804D8920;  // f64
inline constexpr u32 stick_scale_below = 0x804D89A8;  // f32
inline constexpr u32 int_bias = 0x804D8800;    // f64
inline constexpr u32 range_block_pointer = 0x804D64FC;
inline constexpr u32 common_data_pointer = 0x804D6554;
inline constexpr u32 stage_info = 0x8049E6C8;
inline constexpr u32 waypoint_lists = 0x803C6594;
}  // namespace constant

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline u32 bl(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }

class CpuPlayerFixture : public ::testing::Test {
 public:
  CpuPlayerFixture() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter, kGObj);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_f32(constant::zero, 0.0f);
    f.set_f64(constant::half, 0.5);
    f.set_f32(constant::probe_depth, 300.0f);
    f.set_f64(constant::probe_half, 7.5);
    f.set_f32(constant::goal_radius, 6.25f);
    f.set_f32(constant::probe_rise, 12.5f);
    f.set_f32(constant::centre_factor, 0.5f);
    f.set_f32(constant::stick_scale, 80.0f);
    f.set_f64(constant::three, 3.0);
    f.set_f32(constant::level_chance, 0.1f);
    f.set_f64(constant::close_in_range, 55.0);
    f.set_f32(constant::stick_scale_below, 81.0f);
    f.set_f64(constant::int_bias, std::bit_cast<f64>(u64(0x4330000080000000)));
    f.set_u32(constant::range_block_pointer, kRangeBlock);
    f.set_u32(kRangeBlock + 0x20, kRanges);
    f.set_u32(constant::common_data_pointer, kCommonData);
  }

  // The function's guest code: a bl to each callee in turn (the guest's
  // order of its call sites), then a blr; each callee not in `real` gets a
  // stand-in answering `answers[callee]` (0 when not given).
  void plant(u32 function, const std::vector<u32>& callees, const std::vector<u32>& real = {}) {
    for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl(function + 4 * i, callees[i]));
    f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
    for (const u32 c : callees) {
      if (std::find(real.begin(), real.end(), c) != real.end() || stubbed.count(c)) continue;
      stubbed[c] = true;
      f.stub(c, [this, c](rt::Cpu& cpu) {
        const auto a = answers.find(c);
        cpu.regs.gpr[3] = a == answers.end() ? 0 : a->second;
        const auto fa = float_answers.find(c);
        if (fa != float_answers.end()) cpu.regs.fpr[1] = {fa->second, fa->second};
      });
    }
  }

  mem::WriteLog run(u32 fn, u32 r3 = kFighter, u32 r4 = 0, u32 r5 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    return f.call(fn);
  }

  // The targets of the calls made, in order.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }

  testing::PortFixture f;
  std::map<u32, u32> answers;
  std::map<u32, f64> float_answers;
  std::map<u32, bool> stubbed;
};

}  // namespace korv::game::cpu_player_test
