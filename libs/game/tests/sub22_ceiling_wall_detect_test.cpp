// The wall detectors beside a touched ceiling on the port fixture, both
// members: the five probes and their segments, the corner lines of the
// ceiling that the top probes ignore, the met-wall list, the contact bits and
// the stamp.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub22_wall_probe_scene.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// The first two are the functions under test. The rest are callees: segment checks in plain and
// remap form, and lookups on the ceiling line.
constexpr u32 mpColl_8004B894_RightWall = 0x8004B894;
constexpr u32 mpColl_8004BDD4_LeftWall = 0x8004BDD4;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckLeftWallRemap = 0x8005057C;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckRightWallRemap = 0x80050D68;
constexpr u32 mpLib_8005389C_Ceiling = 0x8005389C;
constexpr u32 mpLib_80053950_Ceiling = 0x80053950;
constexpr u32 mpLib_80053A04_Ceiling = 0x80053A04;
constexpr u32 mpLib_80053BD4_Ceiling = 0x80053BD4;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
}  // namespace at

constexpr u32 kRecord = kProbeRecord;
constexpr u32 kFrame = kStackTop - 72;
// Two different ids let the corner stub tell which ceiling it is asked about and answer with a
// different corner line for each.
constexpr u32 kCeiling = 0x44;
constexpr u32 kJoined = 0x45;
constexpr u32 kNone = 0xFFFFFFFF;

struct Member {
  const char* name;
  // corner looks up the wall line at a ceiling's end, and joined the ceiling that continues it on
  // that side. first_bit is expected when probe 1 hits, any_bit when some probe's hit counts.
  u32 fn, check, remap, corner, joined, list, count, first_bit, any_bit;
  u32 side_x, side_y, prev_side_x, prev_side_y;
};
// Right walls are probed with the left-hand point of the box at 0xBC; the previous box lies 0x20
// further on, hence 0xDC.
const Member kRight{"right",
                    at::mpColl_8004B894_RightWall,
                    at::mpCheckRightWall,
                    at::mpCheckRightWallRemap,
                    at::mpLib_8005389C_Ceiling,
                    at::mpLib_80053BD4_Ceiling,
                    0x80458810,
                    0x804D6488,
                    0x800,
                    0x40,
                    0xBC,
                    0xC0,
                    0xDC,
                    0xE0};
// Mirrors kRight with the right-hand point at 0xB4. Its list lies 0x24 bytes after the right
// member's, and its count is a separate word.
const Member kLeft{"left",
                   at::mpColl_8004BDD4_LeftWall,
                   at::mpCheckLeftWall,
                   at::mpCheckLeftWallRemap,
                   at::mpLib_80053950_Ceiling,
                   at::mpLib_80053A04_Ceiling,
                   0x80458834,
                   0x804D648C,
                   0x20,
                   0x1,
                   0xB4,
                   0xB8,
                   0xD4,
                   0xD8};

// Use one instance per run: the probe vectors only grow, and their length numbers the next probe.
// The stubs keep a pointer to the object, so it must stay where it is until the call returns.
struct Detect {
  PortFixture f;
  std::vector<u32> probe_targets;
  std::vector<std::vector<f64>> segments;
  u32 result = 0;

  // hits: the line met by probes 1 .. 5 (0: none); corner lines 0x70 (of the
  // ceiling) and 0x71 (of the joined ceiling); 0x61 is joined to 0x60.
  void run(const Member& m, u32 ceiling, u32 joined, const std::vector<u32>& hits, u32 stamp = 0x99) {
    f.register_unit("vantor/mp/mpcoll");
    set_up_probe_record(f, stamp);
    f.set_u32(kRecord + 0x188, ceiling);
    // A count left from before; a run without hits must bring it back to 0.
    f.set_u32(m.count, 4);
    f.set_u32(m.list, 0x66);  // a stale word beyond the reset count
    // Treats every line except kNone as usable, so a case switches off the ceiling or its
    // neighbour just by passing kNone.
    f.stub(at::mpLib_80054ED8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] != kNone; });
    f.stub(m.corner, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kCeiling ? 0x70 : 0x71; });
    f.stub(m.joined, [joined](rt::Cpu& cpu) { cpu.regs.gpr[3] = joined; });
    // Both variants log into the same vectors, so the order of probes is kept even when a run
    // mixes them.
    for (const u32 test : {m.check, m.remap}) {
      f.stub(test, [this, hits, test](rt::Cpu& cpu) {
        // The number of probes seen so far picks the scripted hit; probes beyond the end of hits
        // meet nothing.
        const u32 probe = u32(probe_targets.size());
        probe_targets.push_back(test);
        std::vector<f64> seg;
        // Float registers 1 to 4 carry the segment as start x, start y, end x, end y.
        for (u32 i = 1; i <= 4; ++i) seg.push_back(cpu.regs.fpr[i].ps0);
        segments.push_back(seg);
        const u32 hit = probe < hits.size() ? hits[probe] : 0;
        if (hit != 0) rt::write32(cpu, cpu.regs.gpr[4], hit);
        cpu.regs.gpr[3] = hit != 0;
      });
    }
    f.cpu().regs.gpr[3] = kRecord;
    f.call(m.fn);
    result = f.cpu().regs.gpr[3];
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
  std::vector<u32> list(const Member& m) { return met_walls(f.cpu(), m.list, m.count); }
};

TEST(Sub22CeilingWallDetect, ProbesAndSegments) {
  for (const Member* m : {&kRight, &kLeft}) {
    SCOPED_TRACE(m->name);
    {
      SCOPED_TRACE("old stamp: the sweeps remap");
      Detect old;
      // With 0x98 in place of the default 0x99, the three sweeps go through the remap check. The
      // two edge probes lie wholly in the current box and keep the plain one.
      old.run(*m, kCeiling, kJoined, {}, 0x98);
      EXPECT_EQ(old.probe_targets, (std::vector<u32>{m->remap, m->remap, m->remap, m->check, m->check}));
    }
    {
      Detect d;
      d.run(*m, kCeiling, kJoined, {});
      EXPECT_EQ(d.result, 0u);
      EXPECT_EQ(d.probe_targets, (std::vector<u32>(5, m->check)));
      EXPECT_EQ(rt::read32(d.f.cpu(), m->count), 0u);
      EXPECT_EQ(rt::read32(d.f.cpu(), kRecord + 0x134), 0x00010000u);
      const auto sum = [&](u32 pos, u32 off) { return probe_sum(d.f.cpu(), pos, off); };
      // The first three segments run from the last position plus a previous offset to the current
      // position plus the matching current offset: side, bottom, top. The last two join the
      // current bottom and top to the side point.
      const std::vector<std::vector<f64>> expected{
          {sum(0x10, m->prev_side_x), sum(0x14, m->prev_side_y), sum(0x04, m->side_x), sum(0x08, m->side_y)},
          {sum(0x10, 0xCC), sum(0x14, 0xD0), sum(0x04, 0xAC), sum(0x08, 0xB0)},
          {sum(0x10, 0xC4), sum(0x14, 0xC8), sum(0x04, 0xA4), sum(0x08, 0xA8)},
          {sum(0x04, 0xAC), sum(0x08, 0xB0), sum(0x04, m->side_x), sum(0x08, m->side_y)},
          {sum(0x04, 0xA4), sum(0x08, 0xA8), sum(0x04, m->side_x), sum(0x08, m->side_y)},
      };
      EXPECT_EQ(d.segments, expected);
      for (const auto& call : d.f.calls_to(m->check)) {
        EXPECT_EQ(call.arg(3), 0u);
        // All five probes share one output slot, so its content matters only directly after a hit.
        EXPECT_EQ(call.arg(4), kFrame + 0xC);
        EXPECT_EQ(call.arg(5), 0u);
        EXPECT_EQ(call.arg(6), 0u);
        EXPECT_EQ(call.arg(7), 0x31u);
        EXPECT_EQ(call.arg(8), 0x32u);
      }
      // Corner lines: of the ceiling, then of the joined ceiling.
      const auto corners = d.f.calls_to(m->corner);
      // Both corner lines are looked up even though no probe meets anything.
      ASSERT_EQ(corners.size(), 2u);
      EXPECT_EQ(corners[0].arg(3), kCeiling);
      EXPECT_EQ(corners[1].arg(3), kJoined);
      EXPECT_EQ(d.f.calls_to(m->joined).at(0).arg(3), kCeiling);
    }
  }
}

TEST(Sub22CeilingWallDetect, HitsCornersListAndBits) {
  struct Case {
    const char* name;
    u32 ceiling, joined;
    std::vector<u32> hits;
    u32 result;
    std::vector<u32> list;
    u32 bits;  // 1: side-sweep bit, 2: any-hit bit
    // 2 with both ceilings, 1 if the joined one is missing, 0 without a ceiling: a corner is
    // looked up only for a line that is usable.
    u32 corner_calls;
  };
  // Corner lines are ignored only by the top sweep and the top edge probe: 0x70 from probe 3 gives
  // result 0, the same 0x70 from probe 2 is listed. Without a joined ceiling 0x71 is an ordinary
  // wall. In the last case 0x66 already lies in the first list word, but the count was reset, so
  // it is appended and the count becomes 1.
  const Case cases[] = {
      {"side sweep", kCeiling, kJoined, {0x60}, 1, {0x60}, 3, 2},
      {"side sweep and edge probe on one line", kCeiling, kJoined, {0x60, 0, 0, 0x60}, 1, {0x60}, 3, 2},
      {"top sweep on the first corner line", kCeiling, kJoined, {0, 0, 0x70}, 0, {}, 0, 2},
      {"top edge on the second corner line", kCeiling, kJoined, {0, 0, 0, 0, 0x71}, 0, {}, 0, 2},
      {"bottom sweep on a corner line counts", kCeiling, kJoined, {0, 0x70}, 1, {0x70}, 2, 2},
      {"no joined ceiling: one corner line", kCeiling, kNone, {0, 0, 0x71}, 1, {0x71}, 2, 1},
      {"no ceiling: corners count", kNone, kJoined, {0, 0, 0x70, 0, 0x71}, 1, {0x70, 0x71}, 2, 0},
      {"a joined wall line is not listed", kCeiling, kJoined, {0x60, 0x61}, 1, {0x60}, 3, 2},
      {"only the top edge probe", kCeiling, kJoined, {0, 0, 0, 0, 0x65}, 1, {0x65}, 2, 2},
      {"a stale word is appended again", kCeiling, kJoined, {0, 0x66}, 1, {0x66}, 2, 2},
  };
  for (const Member* m : {&kRight, &kLeft}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m->name) + ": " + c.name);
      Detect d;
      d.run(*m, c.ceiling, c.joined, c.hits);
      EXPECT_EQ(d.result, c.result);
      EXPECT_EQ(d.list(*m), c.list);
      // Turns the case's abstract bits into the member's own masks: 3 gives 0x10840 for the right
      // member and 0x10021 for the left.
      u32 bits = 0x00010000;
      if (c.bits & 1) bits |= m->first_bit;
      if (c.bits & 2) bits |= m->any_bit;
      EXPECT_EQ(rt::read32(d.f.cpu(), kRecord + 0x134), bits);
      EXPECT_EQ(d.f.calls_to(m->corner).size(), c.corner_calls);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
