#pragma once
// A scripted stage for the surface resolution driver: every callee is a
// stand-in that logs its call, answers from a per-callee queue (0 once the
// queue is empty) and moves the record the way its real counterpart would,
// with values that tell each call apart.
#include <bit>
#include <map>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub21_scripted_callees.h"

namespace korv::game::sub21_tests {

namespace driver_at {
constexpr u32 mpColl_800439FC = 0x800439FC;
constexpr u32 mpColl_80043ADC = 0x80043ADC;
constexpr u32 mpColl_80043BBC = 0x80043BBC;
constexpr u32 mpColl_80043C6C = 0x80043C6C;
constexpr u32 mpColl_80043E90 = 0x80043E90;
constexpr u32 mpColl_80043F40 = 0x80043F40;
constexpr u32 mpColl_80044164 = 0x80044164;
constexpr u32 mpColl_800443C4 = 0x800443C4;
constexpr u32 mpColl_80044628_Floor = 0x80044628;
constexpr u32 mpColl_80044838_Floor = 0x80044838;
constexpr u32 mpColl_80044948_Floor = 0x80044948;
constexpr u32 mpColl_80044AD8_Ceiling = 0x80044AD8;
constexpr u32 mpColl_80044C74_Ceiling = 0x80044C74;
constexpr u32 mpColl_80044E10_RightWall = 0x80044E10;
constexpr u32 mpColl_800454A4_RightWall = 0x800454A4;
constexpr u32 mpColl_80045B74_LeftWall = 0x80045B74;
constexpr u32 mpColl_80046224_LeftWall = 0x80046224;
constexpr u32 mpColl_80046904 = 0x80046904;
constexpr u32 mpCollSqueezeHorizontal = 0x8004C864;
constexpr u32 mpCollSqueezeVertical = 0x8004C91C;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpColl_804D64A0 = 0x804D64A0;
constexpr u32 mpColl_804D64A4 = 0x804D64A4;
constexpr u32 kConstant = 0x804D7FA4;
}  // namespace driver_at

class DriverScene {
 public:
  static constexpr u32 kRecord = 0x80400000;
  static constexpr f32 kK = 0.375f;  // an unusual K, so a folded constant shows
  static constexpr u32 kFrameSize = 120;

  // One bl per call site of the driver, in the order of its steps.
  static constexpr std::initializer_list<u32> kSites = {
      driver_at::mpColl_80045B74_LeftWall, driver_at::mpColl_80046224_LeftWall, driver_at::mpColl_80044E10_RightWall,
      driver_at::mpColl_800454A4_RightWall, driver_at::mpColl_80045B74_LeftWall, driver_at::mpColl_80046224_LeftWall,
      driver_at::mpColl_80044E10_RightWall, driver_at::mpColl_800454A4_RightWall, driver_at::mpCollSqueezeHorizontal,
      // first ceiling phase
      driver_at::mpColl_80044AD8_Ceiling, driver_at::mpColl_80044C74_Ceiling, driver_at::mpLineNextNonCeiling,
      driver_at::mpCheckLeftWall, driver_at::mpColl_800439FC, driver_at::mpLinePrevNonCeiling,
      driver_at::mpCheckRightWall, driver_at::mpColl_80043ADC,
      // floor phase: keep-floor branch, landing branch
      driver_at::mpColl_80044628_Floor, driver_at::mpColl_80044948_Floor, driver_at::mpColl_80043BBC,
      driver_at::mpColl_80043C6C, driver_at::mpColl_80043E90, driver_at::mpColl_80043F40,
      driver_at::mpColl_80044838_Floor, driver_at::mpColl_80043BBC, driver_at::mpColl_80043C6C,
      driver_at::mpColl_80043E90, driver_at::mpColl_80043F40,
      // second ceiling phase
      driver_at::mpColl_80044AD8_Ceiling, driver_at::mpColl_80044C74_Ceiling, driver_at::mpLineNextNonCeiling,
      driver_at::mpCheckLeftWall, driver_at::mpColl_800439FC, driver_at::mpLinePrevNonCeiling,
      driver_at::mpCheckRightWall, driver_at::mpColl_80043ADC, driver_at::mpCollSqueezeVertical,
      driver_at::mpColl_80044164, driver_at::mpColl_800443C4};

  // The return address of the k-th (from 0) planted call site of target.
  static u32 site_return(u32 target, u32 k) {
    u32 at = driver_at::mpColl_80046904;
    for (const u32 t : kSites) {
      if (t == target && k-- == 0) return at + 4;
      at += 4;
    }
    return 0;
  }

  DriverScene() {
    namespace a = driver_at;
    f.register_unit("vantor/mp/mpcoll");
    engine_smoke::plant_bl_calls(f, a::mpColl_80046904, kSites);
    f.set_f32(a::kConstant, kK);
    f.set_u32(kRecord + 0x48, 0x31);   // query_joint_a
    f.set_u32(kRecord + 0x4C, 0x32);   // query_joint_b
    f.set_u32(kRecord + 0x188, 0x44);  // ceiling line id
    f.set_u32(kRecord + 0x40, 0xFFFFFFFF);
    f.set_u32(kRecord + 0x44, 0xFFFFFFFF);
    f.set_u32(a::mpColl_804D64A0, 0x80123450);
    f.set_u32(a::mpColl_804D64A4, 0x0000ABCD);
    // ECB points: top (0.5, 9), bottom (0, bottom y), right (4.25, 3), left (-4.75, 2.5).
    set(0xA4, 0.5f);
    set(0xA8, 9.0f);
    set(0xAC, 0.0f);
    set(0xB0, kK);
    set(0xB4, 4.25f);
    set(0xB8, 3.0f);
    set(0xBC, -4.75f);
    set(0xC0, 2.5f);
    set(0x04, 1.5f);  // position
    set(0x08, 2.0f);
    set(0x14, 2.0f);  // substep_origin y
    script.install(f, {a::mpColl_800439FC,          a::mpColl_80043ADC,           a::mpColl_80043BBC,
                       a::mpColl_80043C6C,          a::mpColl_80043E90,           a::mpColl_80043F40,
                       a::mpColl_80044164,          a::mpColl_800443C4,           a::mpColl_80044628_Floor,
                       a::mpColl_80044838_Floor,    a::mpColl_80044948_Floor,     a::mpColl_80044AD8_Ceiling,
                       a::mpColl_80044C74_Ceiling,  a::mpColl_80044E10_RightWall, a::mpColl_800454A4_RightWall,
                       a::mpColl_80045B74_LeftWall, a::mpColl_80046224_LeftWall,  a::mpCollSqueezeHorizontal,
                       a::mpCollSqueezeVertical,    a::mpCheckLeftWall,           a::mpCheckRightWall,
                       a::mpLinePrevNonCeiling,     a::mpLineNextNonCeiling});
    set_up_moves();
  }

  void set(u32 offset, f32 v) { f.set_f32(kRecord + offset, v); }
  f32 get(u32 offset) { return std::bit_cast<f32>(rt::read32(f.cpu(), kRecord + offset)); }
  void answer(u32 addr, std::vector<u32> values) { script.answer(addr, std::move(values)); }

  // Runs the driver with the flags word and gives its r3.
  u32 run(u32 flags) {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = flags;
    log = f.call(driver_at::mpColl_80046904);
    return f.cpu().regs.gpr[3];
  }
  u32 lowered_r1() const { return testing::kStackTop - kFrameSize; }

  // The values the stand-ins write, by call number.
  static f32 left_push_x(u32 n) { return -1.0f - f32(n); }
  static f32 right_push_x(u32 n) { return 100.0f + f32(n); }
  static f32 ceiling_y(u32 n) { return 50.0f + f32(n); }
  static f32 floor_y(u32 n) { return -20.0f - f32(n); }
  static f32 kept_floor_y(u32 n) { return -40.0f - f32(n); }

  testing::PortFixture f;
  ScriptedCallees script;
  std::vector<u32>& order = script.order;
  std::map<u32, ScriptedCallees::Extra>& extra = script.extra;
  mem::WriteLog log;

  // A push or a floor hold writes the position only when it succeeds; both
  // squeezes set saved_ecb_pending and clear stop_substeps.
  void set_up_moves() {
    namespace a = driver_at;
    const auto put = [](rt::Cpu& cpu, u32 offset, f32 v) { rt::write32(cpu, kRecord + offset, std::bit_cast<u32>(v)); };
    const auto moved = [put](u32 offset, f32 (*value)(u32), bool on_success) {
      return [put, offset, value, on_success](rt::Cpu& cpu, u32 n, u32 result) {
        if (!on_success || result != 0) put(cpu, offset, value(n));
      };
    };
    script.moves[a::mpColl_80046224_LeftWall] = moved(0x04, left_push_x, true);
    script.moves[a::mpColl_800454A4_RightWall] = moved(0x04, right_push_x, true);
    script.moves[a::mpColl_80044C74_Ceiling] = moved(0x08, ceiling_y, false);
    script.moves[a::mpColl_80044838_Floor] = moved(0x08, floor_y, false);
    script.moves[a::mpColl_80044948_Floor] = moved(0x08, kept_floor_y, true);
    const auto squeeze = [](rt::Cpu& cpu, u32, u32) {
      rt::write8(cpu, kRecord + 0x34, u8((rt::read8(cpu, kRecord + 0x34) & ~0x04) | 0x02));
    };
    script.moves[a::mpCollSqueezeHorizontal] = squeeze;
    script.moves[a::mpCollSqueezeVertical] = squeeze;
  }
};

}  // namespace korv::game::sub21_tests
