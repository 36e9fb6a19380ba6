/*
 * Builds the stage records in guest memory for the line tests. The constructor points the unit's
 * globals and the header at fixed arrays; vertex, line and joint then fill single entries by
 * index. The line count and the head of the joint list are left for the derived fixture to set.
 */
#include "sub19_fixture.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::sub19_tests {

// Addresses print as eight hex digits and the line in decimal: __assert(804D3958, 774, 804D3960).
std::string assert_text(u32 file, u32 line, u32 expression) {
  return fmt::format("__assert({:08X}, {}, {:08X})", file, line, expression);
}

StageFixture::StageFixture() {
  register_unit("vantor/mp/mplib");
  set_u32(addr::header, addr::kHeader);
  set_u32(addr::groundCollVtx, addr::kVtx);
  set_u32(addr::groundCollLine, addr::kLines);
  set_u32(addr::groundCollJoint, addr::kJoints);
  set_u32(addr::kHeader + 0x00, addr::kVtxDescs);
  set_u32(addr::kHeader + 0x08, addr::kLineDescs);
  set_u32(addr::kHeader + 0x24, addr::kJointDescs);
  stub(addr::OSReport);
  stub(addr::assert_, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
}

void StageFixture::plant(u32 function, std::initializer_list<u32> callees) {
  sub8::plant_calls(cpu(), {function, callees});
}

void StageFixture::vertex(u32 v, f32 x, f32 y) {
  const u32 at = addr::kVtx + 24 * v;
  // The same position goes into all three coordinate pairs of the 24-byte record, so the vertex
  // does not appear to have moved.
  for (u32 k = 0; k < 3; ++k) {
    set_f32(at + 8 * k, x);
    set_f32(at + 8 * k + 4, y);
  }
  set_f32(addr::kVtxDescs + 8 * v, x);
  set_f32(addr::kVtxDescs + 8 * v + 4, y);
}

void StageFixture::line(u32 id, const LineSpec& s) {
  const u32 d = line_desc(id);
  set_u16(d + 0, s.vtx0);
  set_u16(d + 2, s.vtx1);
  // A link of -1 is stored as 0xFFFF.
  set_u16(d + 4, u16(s.prev));
  set_u16(d + 6, u16(s.next));
  set_u16(d + 8, u16(s.alt_prev));
  set_u16(d + 10, u16(s.alt_next));
  set_u16(d + 12, s.desc_flags);
  set_u16(d + 14, s.attributes);
  set_u32(addr::kLines + 8 * id, d);
  set_u32(addr::kLines + 8 * id + 4, s.flags);
}

void StageFixture::stub_plain_end_points() {
  stub(0x8004ED5C, [](rt::Cpu& c) {
    const u32 d = rt::read32(c, rt::read32(c, addr::groundCollLine) + 8 * c.regs.gpr[3]);
    const u32 v0 = addr::kVtx + 24 * rt::read16(c, d), v1 = addr::kVtx + 24 * rt::read16(c, d + 2);
    // Copies whole words from the middle pair, at offset 8, so the float bits arrive unchanged.
    rt::write32(c, c.regs.gpr[4], rt::read32(c, v0 + 8));
    rt::write32(c, c.regs.gpr[5], rt::read32(c, v0 + 12));
    rt::write32(c, c.regs.gpr[6], rt::read32(c, v1 + 8));
    rt::write32(c, c.regs.gpr[7], rt::read32(c, v1 + 12));
  });
}

void StageFixture::joint(u32 j, u32 next, const std::array<std::pair<i16, i16>, 5>& ranges) {
  const u32 jd = addr::kJointDescs + 40 * j, at = addr::kJoints + 52 * j;
  // Each range takes four bytes, first line then count, so the count of the mixed range lies at
  // 0x12.
  for (u32 r = 0; r < 5; ++r) {
    set_u16(jd + 4 * r, u16(ranges[r].first));
    set_u16(jd + 4 * r + 2, u16(ranges[r].second));
  }
  set_u32(at + 0, next);
  set_u32(at + 4, jd);
  // This overwrites the joint's flags, so a test that wants others must set them after calling
  // joint.
  set_u32(at + 8, 0x10000);
}

}  // namespace korv::game::sub19_tests
