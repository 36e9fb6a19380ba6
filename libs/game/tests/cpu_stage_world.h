#pragma once
// A stage for the CPU player's planners on the port fixture: islands in the
// stage's list, flat floors that the floor probe finds, lines that the stage
// filters claim, islands to avoid, blast zones, a random sequence, and the
// calls of every function planted as guest code (n sites per callee) so that
// a port's call sites and blocks are found.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_stage_world {

// Callees.
inline constexpr u32 kAngleOf = 0x8000D008, kNormalize = 0x8000D2EC, kSqrtf = 0x8000D5BC, kAngle = 0x8000D620;
inline constexpr u32 kCamera = 0x8003118C;
inline constexpr u32 kCheckFloor = 0x8004F008, kCheckCeiling = 0x8004F8A4, kLeftWall = 0x800501CC;
inline constexpr u32 kRightWall = 0x800509B8, kLineFlags = 0x80054CEC, kGetSpeed = 0x800567C0;
inline constexpr u32 kIslandOf = 0x8005AB54, kIsDead = 0x8008732C;
inline constexpr u32 kIgnored = 0x800A0F00, kSpecialLine = 0x800A1B38, kWaypoints = 0x800A1CC4;
inline constexpr u32 kHazard = 0x800A2718, kGround = 0x801C4368, kStageVector = 0x801C9E60;
inline constexpr u32 kCastle = 0x801CDF54, kPelvornD90 = 0x801E2D90, kPelvornE50 = 0x801E2E50;
inline constexpr u32 kTremlow = 0x801EF844, kOlvastra = 0x801F66A4, kBramwick = 0x801FCAAC;
inline constexpr u32 kGildwater = 0x80201988, kDrennic = 0x80206D10;
inline constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;
inline constexpr u32 kGrabbable = 0x8026B1A4, kRandf = 0x80380528;

// Guest data.
inline constexpr u32 kIslands = 0x80458E88, kStageId = 0x8049E750, kWaypointTable = 0x803C6594;
inline constexpr u32 kPLinkHead = 0x804D782C;
inline constexpr u32 kHeads = 0x80930000;

// Records of the tests.
inline constexpr u32 kFp = 0x80800000, kTg = 0x80810000, kThird = 0x80820000;
inline constexpr u32 kOut = 0x80920000, kPoint = 0x80920100, kDir = 0x80920200;
inline constexpr u32 kIslandBase = 0x80900000, kIslandStride = 0x40;
inline constexpr u32 kChain = 0x80940000;

// The four stage-line filters in the order the stage line test asks them.
inline const std::vector<u32> kStageLineTests = {kTremlow, kBramwick, kPelvornD90, kDrennic};
inline const std::vector<u32> kZones = {kLeft, kRight, kBottom, kTop};

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 as_f32(u32 w) { return std::bit_cast<f32>(w); }

struct Floor {
  f32 x0, x1, y;
  u32 line;
};

struct Island {
  f32 lx, ly, lz, rx, ry, rz;
  u16 line = 0;
};

class StageWorld {
 public:
  StageWorld() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    f.set_u32(kIslands, 0);
    f.set_u32(kStageId, 2);
    f.set_u32(kWaypointTable + 4 * 2, kChain);
    for (u32 t : kStageLineTests)
      f.stub(t, [this, t](rt::Cpu& c) { c.regs.gpr[3] = claims[t].count(c.regs.gpr[3]) ? 1 : 0; });
    f.stub(kGildwater, [this](rt::Cpu& c) { c.regs.gpr[3] = claims[kGildwater].count(c.regs.gpr[3]) ? 1 : 0; });
    f.stub(kPelvornE50, [this](rt::Cpu& c) { c.regs.gpr[3] = claims[kPelvornE50].count(c.regs.gpr[3]) ? 1 : 0; });
    f.stub(kSpecialLine, [this](rt::Cpu& c) { c.regs.gpr[3] = claims[kSpecialLine].count(c.regs.gpr[3]) ? 1 : 0; });
    f.stub(kHazard, [this](rt::Cpu& c) { c.regs.gpr[3] = avoided.count(c.regs.gpr[3]) ? 1 : 0; });
    f.stub(kIslandOf, [this](rt::Cpu& c) {
      const auto it = island_of_line.find(c.regs.gpr[3]);
      c.regs.gpr[3] = it == island_of_line.end() ? 0 : it->second;
    });
    f.stub(kLineFlags, [this](rt::Cpu& c) {
      const auto it = line_flags.find(c.regs.gpr[3]);
      c.regs.gpr[3] = it == line_flags.end() ? 0 : it->second;
    });
    const auto zone = [this](u32 at, const f64* v) { f.stub(at, [v](rt::Cpu& c) { c.regs.fpr[1] = {*v, *v}; }); };
    zone(kLeft, &left);
    zone(kRight, &right);
    zone(kBottom, &bottom);
    zone(kTop, &top);
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = randoms.empty() ? 0.5 : randoms[std::min<size_t>(random_calls, randoms.size() - 1)];
      ++random_calls;
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kCheckFloor, [this](rt::Cpu& c) { probe(c); });
    f.stub(kWaypoints, [this](rt::Cpu& c) {
      if (waypoint_effect) waypoint_effect(c);
    });
  }

  // Plants `n` calls of each callee at the function's address.
  void plant(u32 function, const std::vector<u32>& callees, u32 n) {
    std::vector<std::pair<u32, u32>> each;
    for (const u32 c : callees) each.push_back({c, n});
    plant_call_counts(f, function, each);
  }

  // The islands, in list order; island i lies at kIslandBase + i * stride.
  void set_islands(const std::vector<Island>& list) {
    for (u32 i = 0; i < list.size(); ++i) {
      const u32 at = island(i);
      const Island& is = list[i];
      f.set_u32(at, i + 1 < list.size() ? island(i + 1) : 0);
      f.set_u16(at + 4, is.line);
      f.set_f32(at + 0x08, is.lx);
      f.set_f32(at + 0x0C, is.ly);
      f.set_f32(at + 0x10, is.lz);
      f.set_f32(at + 0x14, is.rx);
      f.set_f32(at + 0x18, is.ry);
      f.set_f32(at + 0x1C, is.rz);
    }
    f.set_u32(kIslands, list.empty() ? 0 : island(0));
  }
  static u32 island(u32 i) { return kIslandBase + i * kIslandStride; }

  // The highest floor crossed by the vertical probe, written as mpCheckFloor does.
  void probe(rt::Cpu& c) {
    const f32 x = f32(c.regs.fpr[1].ps0), y0 = f32(c.regs.fpr[2].ps0), y1 = f32(c.regs.fpr[4].ps0);
    probe_line_presets.push_back(rt::read32(c, c.regs.gpr[4]));
    probe_stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8));
    std::optional<Floor> best;
    for (const Floor& fl : floors)
      if (x >= fl.x0 && x <= fl.x1 && fl.y <= y0 && fl.y >= y1 && (!best || fl.y > best->y)) best = fl;
    if (!best) {
      c.regs.gpr[3] = 0;
      return;
    }
    rt::write32(c, c.regs.gpr[3], bits(x));
    rt::write32(c, c.regs.gpr[3] + 4, bits(best->y));
    rt::write32(c, c.regs.gpr[3] + 8, 0);
    rt::write32(c, c.regs.gpr[4], best->line);
    c.regs.gpr[3] = 1;
  }

  void fighter(u32 fp, f32 x, f32 y) {
    f.set_f32(fp + 0xB0, x);
    f.set_f32(fp + 0xB4, y);
    f.set_f32(fp + 0x1FFC, 10.0f);
    f.set_f32(fp + 0x2000, 10.0f);
  }

  u32 call(u32 addr, std::vector<u32> args) {
    f.clear_calls();
    random_calls = 0;
    probe_line_presets.clear();
    probe_stack_words.clear();
    entry_sp = f.cpu().regs.gpr[1];
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    last_log = f.call(addr);
    return f.cpu().regs.gpr[3];
  }

  f32 single(u32 a) { return as_f32(rt::read32(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::array<f32, 3> vec(u32 a) { return {single(a), single(a + 4), single(a + 8)}; }
  std::array<f32, 3> target(u32 fp = kFp) { return {single(fp + 0x1ADC), single(fp + 0x1AE0), single(fp + 0x1AC0)}; }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The calls of the given callees only, in order.
  std::vector<u32> targets_among(const std::set<u32>& which) const {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (which.count(c.target)) out.push_back(c.target);
    return out;
  }
  size_t count(u32 callee) const { return f.calls_to(callee).size(); }
  // The stores of the last call that fall outside [lo, hi).
  std::vector<u32> stores_outside(u32 lo, u32 hi) const {
    std::vector<u32> out;
    for (const auto& e : last_log)
      if (e.addr < lo || e.addr >= hi) out.push_back(e.addr);
    return out;
  }
  // Whether the last call stored `value` as a word at `addr`.
  bool stored_word(u32 addr, u32 value) const {
    for (const auto& e : last_log)
      if (e.addr == addr && e.data.size() == 4 &&
          ((u32(e.data[0]) << 24) | (u32(e.data[1]) << 16) | (u32(e.data[2]) << 8) | e.data[3]) == value)
        return true;
    return false;
  }

  testing::PortFixture f;
  std::vector<Floor> floors;
  std::map<u32, std::set<u32>> claims;  // callee -> line ids it answers nonzero for
  std::set<u32> avoided;                // islands ftCo_800A2718 answers nonzero for
  std::map<u32, u32> island_of_line;
  std::map<u32, u32> line_flags;
  std::function<void(rt::Cpu&)> waypoint_effect;
  std::vector<f64> randoms;
  size_t random_calls = 0;
  std::vector<u32> probe_line_presets;  // the line-id word as each floor probe began
  std::vector<u32> probe_stack_words;   // the stack argument word of each floor probe
  u32 entry_sp = 0;
  f64 left = -200, right = 200, bottom = -150, top = 200;
  mem::WriteLog last_log;
};

}  // namespace korv::game::cpu_stage_world
