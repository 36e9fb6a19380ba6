#pragma once
// What the fighter pipeline tests share: a fighter GObj with its record, root
// joint and common data on the port fixture, the guest constants the ports
// read, and readers of the record's fields and of the stand-ins' call order.
#include <bit>
#include <initializer_list>
#include <vector>

#include "engine_smoke.h"
#include "game/records/fighter.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::sub24 {

inline constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000, kRoot = 0x80820000, kCommon = 0x80830000;
inline constexpr u32 kPartnerFighter = 0x80840000, kPartnerGObj = 0x80850000;
inline constexpr u32 kCommonDataPtr = 0x804D6554;
// The float constants, with values no port could fold by accident.
inline constexpr u32 kNone = 0x804D8254, kUnit = 0x804D8250, kUnset = 0x804D8258;

inline constexpr u32 kAssert = 0x80388220, kOSReport = 0x803456A8;
inline constexpr u32 kPointerCall = 0;

struct FighterFixture {
  testing::PortFixture f;
  FighterFixture() {
    f.register_unit("vantor/ft/fighter");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + fighter::gobj, kGObj);
    f.set_u32(kPartnerGObj + 0x2C, kPartnerFighter);
    f.set_u32(kPartnerFighter + fighter::gobj, kPartnerGObj);
    f.set_u32(kCommonDataPtr, kCommon);
    f.set_f32(kNone, 0.0f);
    f.set_f32(kUnit, 1.0f);
    f.set_f32(kUnset, -1.0f);
    // The biases of the integer-to-float conversions.
    f.set_f64(0x804D8260, std::bit_cast<f64>(0x4330000080000000ull));
    f.set_f64(0x804D8278, std::bit_cast<f64>(0x4330000000000000ull));
  }
  rt::Cpu& cpu() { return f.cpu(); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu(), addr)); }
  f32 field(u32 offset) { return f32_at(kFighter + offset); }
  u32 word(u32 offset) { return rt::read32(cpu(), kFighter + offset); }
  u8 byte(u32 offset) { return rt::read8(cpu(), kFighter + offset); }
  void set_field(u32 offset, f32 v) { f.set_f32(kFighter + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void set_byte(u32 offset, u8 v) { f.set_u8(kFighter + offset, v); }
  void stub_all(std::initializer_list<u32> callees) {
    for (const u32 c : callees) f.stub(c);
  }
  // The targets of the stand-ins' calls so far, in order.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Call sites from the start of a function, in the order its steps make
  // those calls: `bl target`, or a call through a pointer (`blrl`) for
  // kPointerCall.
  void plant_sites(u32 function, std::initializer_list<u32> targets) {
    u32 at = function;
    for (const u32 target : targets) {
      f.set_u32(at, target == kPointerCall ? 0x4E800021 : bl_word(at, target));
      at += 4;
    }
  }
  // Return address of the n-th (from 0) planted call site of function.
  static u32 site(u32 function, u32 n) { return function + 4 * n + 4; }
};

}  // namespace korv::game::sub24
