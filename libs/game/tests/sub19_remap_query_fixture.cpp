/*
 * Lays out a two-joint stage in emulated memory and runs one floor or ceiling query on it with its
 * callees stubbed. The constructor writes the geometry and constants and installs the stubs;
 * query() then loads the argument registers and calls the function. Tests fill `hits` between the
 * two, since the stubs look it up only when called.
 */
#include "sub19_remap_query_fixture.h"

#include <array>
#include <bit>

#include "rt/access.h"

namespace korv::game::sub19_tests {

f32 f32_of(const rt::Cpu& c, u32 n) { return f32(c.regs.fpr[n].ps0); }
void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 get_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Holds the map by reference, so it must outlive the returned function. Keys match by exact float
// equality.
std::function<void(rt::Cpu&)> intersection_stand_in(const std::map<f32, std::pair<f32, f32>>& hits, u32 key_fpr) {
  return [&hits, key_fpr](rt::Cpu& c) {
    const auto h = hits.find(f32_of(c, key_fpr));
    if (h == hits.end()) {
      c.regs.gpr[3] = 0;
      return;
    }
    put_f32(c, c.regs.gpr[3], h->second.first);
    put_f32(c, c.regs.gpr[4], h->second.second);
    // r3 brings the x pointer in and takes the answer out, so it is overwritten only after both
    // stores.
    c.regs.gpr[3] = 1;
  };
}

RemapQueryFixture::RemapQueryFixture(const RemapQuery& q, u32 joint0_flags) : function_(q.function) {
  set_line_count(4);
  const f32 xy[][2] = {{0, 0}, {10, 2}, {12, 1}, {20, 1}, {30, 0}, {40, 4}, {50, 1}, {60, 1}};
  for (u32 v = 0; v < 8; ++v) {
    vertex(v, xy[v][0], xy[v][1]);
    set_f32(addr::kVtx + 24 * v + 16, xy[v][0] - 1);
    set_f32(addr::kVtx + 24 * v + 20, xy[v][1] - 2);
  }
  for (u32 l = 0; l < 4; ++l)
    line(l, {u16(2 * l), u16(2 * l + 1), -1, -1, -1, -1, u16(q.kind), u16(0x0101 * (l + 1)), 0x10000 | q.kind});
  std::array<std::pair<i16, i16>, 5> first{}, second{};
  first[q.range_slot] = {0, 2};
  second[q.range_slot] = {2, 2};
  joint(0, addr::kJoints + 52, first);
  joint(1, 0, second);
  set_u32(addr::kJoints + 8, joint0_flags);
  set_u32(addr::jointListStart, addr::kJoints);
  set_u32(addr::jointListEnd, addr::kJoints + 52);
  set_f32(0x804D8018, 1.0e6f);  // starting best distance
  set_f32(0x804D8050, -0.0f);   // z, the sign bounds
  set_f32(0x804D807C, 0.75f);   // a flat floor's normal y
  set_f32(0x804D8080, 0.75f);   // a flat ceiling's normal y
  set_f64(0x804D8030, 0.125);   // the flat bound
  stub(mpCheckedBounding, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  stub(mpBoundingCheck2);
  stub(mpUncheckBounding);
  stub(mpRemap2d, [this, dy = q.carry_dy](rt::Cpu& c) {
    // The point is read from the caller's stack frame, not from registers. With carry_dy 20, y 10
    // comes back as 30.
    const u32 x = rt::read32(c, c.regs.gpr[1] + 8), y = rt::read32(c, c.regs.gpr[1] + 12);
    remap_points.emplace_back(x, y);
    put_f32(c, c.regs.gpr[3], std::bit_cast<f32>(x));
    put_f32(c, c.regs.gpr[4], std::bit_cast<f32>(y) + dy);
  });
  const auto hit = intersection_stand_in(hits, 1);
  stub(mpLineIntersection, hit);
  stub(mpLineIntersectionH, hit);
  stub(addr::PSVECNormalize);
  if (q.end_points_from_callee) stub_plain_end_points();
}

mem::WriteLog RemapQueryFixture::query(f32 x0, f32 y0, f32 x1, f32 y1) {
  auto& r = cpu().regs;
  const u32 gprs[] = {kPos, kLine, kFlags, kNormal, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
  for (u32 k = 0; k < 8; ++k) r.gpr[3 + k] = gprs[k];
  const f32 fs[] = {x0, y0, x1, y1, 0.5f};
  for (u32 k = 0; k < 5; ++k) r.fpr[1 + k] = {f64(fs[k]), f64(fs[k])};
  return call(function_);
}

}  // namespace korv::game::sub19_tests
