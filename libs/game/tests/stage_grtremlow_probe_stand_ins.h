#pragma once
// The race-track objects' fixture with probes that answer in turn: floor
// heights from a queue (a found floor writes a normal), a rotation that lifts
// a point by one so a rotated offset shows, a vector add that adds, a
// memzero that zeroes, and a
// vehicle query that writes its found height.
#include <array>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "stage_grtremlow_objects_fixture.h"

namespace korv::game::stage_grtremlow_probes {

namespace tw = stage_grtremlow_objects;

struct ProbedObjects : tw::TremlowObjects {
  std::deque<f32> floors;                  // floor probe answers in turn, then floor_y
  std::vector<std::array<f32, 3>> probed;  // the point each floor probe was given
  f32 found = 0.0f;                        // what the vehicle query writes at r5

  ProbedObjects() {
    f.stub(tw::kFloor, [this](rt::Cpu& c) {
      probed.push_back(point_at(c.regs.gpr[3]));
      const f32 h = floors.empty() ? floor_y : floors.front();
      if (!floors.empty()) floors.pop_front();
      if (c.regs.gpr[4] != 0 && h != tw::kNoFloor) {
        f.set_f32(c.regs.gpr[4], 0.6f);
        f.set_f32(c.regs.gpr[4] + 4, 0.8f);
        f.set_f32(c.regs.gpr[4] + 8, 0.0f);
      }
      c.regs.fpr[1] = {h, h};
    });
    f.stub(tw::kEuler, [this](rt::Cpu& c) { f.set_f32(c.regs.gpr[3] + 4, tw::f32_of(c, c.regs.gpr[3] + 4) + 1.0f); });
    f.stub(tw::kVecAdd, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4)
        f.set_f32(c.regs.gpr[3] + k, tw::f32_of(c, c.regs.gpr[3] + k) + tw::f32_of(c, c.regs.gpr[4] + k));
    });
    f.stub(tw::kMemzero, [this](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) f.set_u8(c.regs.gpr[3] + k, 0);
    });
    f.stub(tw::kVehicleQuery, [this](rt::Cpu& c) {
      f.set_f32(c.regs.gpr[5], found);
      c.regs.gpr[3] = vehicle;
    });
  }
  std::array<f32, 3> point_at(u32 a) { return {tw::f32_of(cpu, a), tw::f32_of(cpu, a + 4), tw::f32_of(cpu, a + 8)}; }
  std::vector<u32> draw_counts() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(tw::kRandi)) out.push_back(c.arg(3));
    return out;
  }
  std::vector<u32> returns_of(u32 target) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.lr);
    return out;
  }
  std::vector<std::pair<u32, u32>> calls_with_returns() {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls()) out.push_back({c.target, c.lr});
    return out;
  }
  // The stores of one call of `port` whose texts start with one of `prefixes`.
  std::vector<std::string> stores_of(u32 port, std::initializer_list<const char*> prefixes) {
    f.clear_calls();
    cpu.regs.gpr[3] = tw::kGObj;
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(f.call(port)))
      for (const char* p : prefixes)
        if (s.rfind(p, 0) == 0) {
          out.push_back(s);
          break;
        }
    return out;
  }
};

}  // namespace korv::game::stage_grtremlow_probes
