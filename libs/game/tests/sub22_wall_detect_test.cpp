// Wall contact detection on the port fixture, both members: the seven probes
// in order with their segments, the adjoining walls of the floor that three
// of them ignore, the met-wall list (duplicates and joined lines entered
// once), the contact bits, the tiny box and the stamp.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "sub22_wall_probe_scene.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 mpColl_80048AB0_RightWall = 0x80048AB0;
constexpr u32 mpColl_80049778_LeftWall = 0x80049778;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckLeftWallRemap = 0x8005057C;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckRightWallRemap = 0x80050D68;
constexpr u32 mpLib_800511A4_RightWall = 0x800511A4;
constexpr u32 mpLib_800515A0_LeftWall = 0x800515A0;
constexpr u32 mpLib_80053394_Floor = 0x80053394;
constexpr u32 mpLib_80053448_Floor = 0x80053448;
constexpr u32 mpLib_800534FC_Floor = 0x800534FC;
constexpr u32 mpLib_800536CC_Floor = 0x800536CC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 assert_fn = 0x80388220;
constexpr u32 mpColl_IsEcbTiny = 0x804D649C;
}  // namespace at

constexpr u32 kRecord = kProbeRecord;
constexpr u32 kFrame = kStackTop - 104;
constexpr u32 kFloorLine = 0x2A;

// What differs between the two detectors, so each test can run one script over both: guest
// addresses, contact bits, and the record offsets of the side point. The right-wall member reads
// the point at 0xBC (x offset -2.5 in the scene), the left-wall member the one at 0xB4 (+3.0).
struct Member {
  const char* name;
  u32 fn, check, remap, edge, adjoining, walk, list, count, first_bit, any_bit;
  u32 side_x, side_y, prev_side_x, prev_side_y;
};
const Member kRight{"right",
                    at::mpColl_80048AB0_RightWall,
                    at::mpCheckRightWall,
                    at::mpCheckRightWallRemap,
                    at::mpLib_800511A4_RightWall,
                    at::mpLib_80053394_Floor,
                    at::mpLib_800536CC_Floor,
                    0x80458810,
                    0x804D6488,
                    0x800,
                    0x40,
                    0xBC,
                    0xC0,
                    0xDC,
                    0xE0};
const Member kLeft{"left",
                   at::mpColl_80049778_LeftWall,
                   at::mpCheckLeftWall,
                   at::mpCheckLeftWallRemap,
                   at::mpLib_800515A0_LeftWall,
                   at::mpLib_80053448_Floor,
                   at::mpLib_800534FC_Floor,
                   0x80458834,
                   0x804D648C,
                   0x20,
                   0x1,
                   0xB4,
                   0xB8,
                   0xD4,
                   0xD8};

struct Scene {
  u32 usable = 1;
  u32 walk = 0x2C;        // floor beyond the second adjoining wall
  std::vector<u32> hits;  // line met by probes 1 .. 7 (0: none)
  u32 tiny = 0;
  u32 stamp = 0x99;
};

// One detector run on its own fixture. The length of probe_targets tells the stub which probe is
// asking, so an object serves for a single run.
struct Detect {
  PortFixture f;
  std::vector<u32> probe_targets;
  std::vector<std::vector<f64>> probe_points;
  u32 result = 0;

  void run(const Member& m, const Scene& s) {
    f.register_unit("vantor/mp/mpcoll");
    // One bl per call site, in the order of the steps (the Remap test first).
    std::vector<u32> sites{at::mpLib_80054ED8, m.adjoining, m.walk, m.adjoining};
    // Probes 1 to 3 have two alternative call sites, remap and check, the others one; each probe
    // then adds a joined-lines test and an assert. With the four leading sites that makes 4 + 3 *
    // 4 + 4 * 3 = 28 words.
    for (u32 probe = 1; probe <= 7; ++probe) {
      if (probe <= 3) sites.push_back(m.remap);
      sites.push_back(probe == 5 || probe == 7 ? m.edge : m.check);
      sites.push_back(kLinesConnected);
      sites.push_back(at::assert_fn);
    }
    for (u32 i = 0; i < sites.size(); ++i) {
      // A bl holds a displacement from its own address, so each word is built for the place it is
      // written to.
      const u32 at_pc = m.fn + 0x40 + 4 * i;
      f.set_u32(at_pc, bl_word(at_pc, sites[i]));
    }
    set_up_probe_record(f, s.stamp);
    f.set_u32(kRecord + 0x14C, kFloorLine);
    f.set_u32(at::mpColl_IsEcbTiny, s.tiny);
    // A leftover count of 5 shows whether the detector resets its list; without hits it must read
    // 0 afterwards.
    f.set_u32(m.count, 5);
    f.stub(at::mpLib_80054ED8, [&s](rt::Cpu& cpu) { cpu.regs.gpr[3] = s.usable; });
    f.stub(m.adjoining, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kFloorLine ? 0x70 : 0x71; });
    f.stub(m.walk, [&s](rt::Cpu& cpu) { cpu.regs.gpr[3] = s.walk; });
    // The probe numbers that will really call a test, in order. A tiny box drops 5 and 7, leaving
    // {1, 2, 3, 4, 6}, so the fifth call is probe 6 and must take the sixth entry of hits.
    std::vector<u32> running;
    for (u32 probe = 1; probe <= 7; ++probe) {
      if (s.tiny == 0 || (probe != 5 && probe != 7)) running.push_back(probe);
    }
    for (const u32 test : {m.check, m.remap, m.edge}) {
      // One body serves the three tests; at() throws if the detector probes more often than
      // planned.
      f.stub(test, [this, &s, running, test](rt::Cpu& cpu) {
        const u32 probe = running.at(probe_targets.size());
        probe_targets.push_back(test);
        std::vector<f64> points;
        for (u32 i = 1; i <= 8; ++i) points.push_back(cpu.regs.fpr[i].ps0);
        probe_points.push_back(points);
        const u32 hit = probe <= s.hits.size() ? s.hits[probe - 1] : 0;
        // The edge tests take the output pointer in r3, the checks in r4 behind a leading
        // argument.
        const bool edge = test == at::mpLib_800511A4_RightWall || test == at::mpLib_800515A0_LeftWall;
        const u32 out = edge ? cpu.regs.gpr[3] : cpu.regs.gpr[4];
        // A miss writes nothing, so the detector has to go by the returned 0 or 1 and not by its
        // local.
        if (hit != 0) rt::write32(cpu, out, hit);
        cpu.regs.gpr[3] = hit != 0;
      });
    }
    f.cpu().regs.gpr[3] = kRecord;
    f.call(m.fn);
    result = f.cpu().regs.gpr[3];
    EXPECT_TRUE(f.calls_to(at::assert_fn).empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
  std::vector<u32> list(const Member& m) { return met_walls(f.cpu(), m.list, m.count); }
};

TEST(Sub22WallDetect, ProbesAndTheirSegments) {
  for (const Member* m : {&kRight, &kLeft}) {
    SCOPED_TRACE(m->name);
    Detect d;
    d.run(*m, Scene{});
    EXPECT_EQ(d.result, 0u);
    EXPECT_EQ(d.probe_targets, (std::vector<u32>{m->check, m->check, m->check, m->check, m->edge, m->check, m->edge}));
    EXPECT_EQ(rt::read32(d.f.cpu(), kRecord + 0x134), 0x00010000u);
    EXPECT_EQ(rt::read32(d.f.cpu(), m->count), 0u);
    const auto sum = [&](u32 pos, u32 off) { return probe_sum(d.f.cpu(), pos, off); };
    // Current and previous points as c and p, with s for the side, b for the point at 0xAC and t
    // for the one at 0xA4. With the scene's numbers ct is (10 + 0.25, 20 + 7) = (10.25, 27).
    const f64 cs[2] = {sum(0x04, m->side_x), sum(0x08, m->side_y)};
    const f64 ps[2] = {sum(0x10, m->prev_side_x), sum(0x14, m->prev_side_y)};
    const f64 cb[2] = {sum(0x04, 0xAC), sum(0x08, 0xB0)};
    const f64 pb[2] = {sum(0x10, 0xCC), sum(0x14, 0xD0)};
    const f64 ct[2] = {sum(0x04, 0xA4), sum(0x08, 0xA8)};
    const f64 pt[2] = {sum(0x10, 0xC4), sum(0x14, 0xC8)};
    using P = const f64*;
    const bool right = m == &kRight;
    // Probes 1 to 3 follow one point from its previous to its current place, 4 and 6 run along the
    // current box to the side point, and 5 and 7 hand over a whole box edge, previous then
    // current. The edge's two ends swap between the members.
    const std::vector<std::vector<P>> expected{{ps, cs},
                                               {pb, cb},
                                               {pt, ct},
                                               {cb, cs},
                                               right ? std::vector<P>{pb, ps, cb, cs} : std::vector<P>{ps, pb, cs, cb},
                                               {ct, cs},
                                               right ? std::vector<P>{ps, pt, cs, ct} : std::vector<P>{pt, ps, ct, cs}};
    for (u32 probe = 0; probe < 7; ++probe) {
      SCOPED_TRACE(::testing::Message() << "probe " << probe + 1);
      for (u32 k = 0; k < expected[probe].size(); ++k) {
        EXPECT_EQ(d.probe_points[probe][2 * k], expected[probe][k][0]) << "point " << k;
        EXPECT_EQ(d.probe_points[probe][2 * k + 1], expected[probe][k][1]) << "point " << k;
      }
    }
    for (const u32 test : {m->check, m->edge}) {
      for (const auto& call : d.f.calls_to(test)) {
        // 0x31 and 0x32 are the record's words at 0x48 and 0x4C, passed on unchanged. The edge
        // tests lack the three zero arguments, which moves these two to r4 and r5.
        if (test == m->check) {
          EXPECT_EQ(call.arg(3), 0u);
          EXPECT_EQ(call.arg(4), kFrame + 12);
          EXPECT_EQ(call.arg(5), 0u);
          EXPECT_EQ(call.arg(6), 0u);
          EXPECT_EQ(call.arg(7), 0x31u);
          EXPECT_EQ(call.arg(8), 0x32u);
        } else {
          EXPECT_EQ(call.arg(3), kFrame + 12);
          EXPECT_EQ(call.arg(4), 0x31u);
          EXPECT_EQ(call.arg(5), 0x32u);
        }
      }
    }
    // The adjoining walls: of the floor line, then of the floor beyond the walk.
    const auto adj = d.f.calls_to(m->adjoining);
    ASSERT_EQ(adj.size(), 2u);
    EXPECT_EQ(adj[0].arg(3), kFloorLine);
    EXPECT_EQ(adj[1].arg(3), 0x2Cu);
    EXPECT_EQ(d.f.calls_to(m->walk).at(0).arg(3), kFloorLine);
  }
}

TEST(Sub22WallDetect, HitsListAndBits) {
  struct Case {
    const char* name;
    u32 usable, walk;
    std::vector<u32> hits;
    u32 result;
    std::vector<u32> list;
    u32 bits;  // 1: first-probe bit, 2: any-wall bit
    u32 adjoining_calls;
  };
  const Case cases[] = {
      {"probe 1 meets a wall", 1, 0x2C, {0x60}, 1, {0x60}, 3, 2},
      {"only probe 6", 1, 0x2C, {0, 0, 0, 0, 0, 0x65}, 1, {0x65}, 2, 2},
      {"adjoining walls ignored by probes 2, 4, 5", 1, 0x2C, {0, 0x70, 0, 0x71, 0x70}, 0, {}, 0, 2},
      {"an adjoining wall counts for probe 3", 1, 0x2C, {0, 0, 0x70}, 1, {0x70}, 2, 2},
      {"no floor: nothing ignored", 0, 0x2C, {0, 0x70, 0, 0x71}, 1, {0x70, 0x71}, 2, 0},
      {"walk -1: one adjoining wall", 1, 0xFFFFFFFF, {0, 0x71}, 1, {0x71}, 2, 1},
      {"duplicates and a joined line once", 1, 0x2C, {0x60, 0, 0x60, 0, 0x61, 0x62}, 1, {0x60, 0x62}, 3, 2},
      {"seven distinct walls",
       1,
       0x2C,
       {0x61, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68},
       1,
       {0x61, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68},
       3,
       2},
  };
  for (const Member* m : {&kRight, &kLeft}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m->name) + ": " + c.name);
      Detect d;
      Scene scene;
      scene.usable = c.usable;
      scene.walk = c.walk;
      scene.hits = c.hits;
      d.run(*m, scene);
      EXPECT_EQ(d.result, c.result);
      EXPECT_EQ(d.list(*m), c.list);
      // Bit 0x00010000 was set beforehand and must survive, since contacts are only added. The
      // first-probe bit depends on probe 1 alone: probe 6 by itself gives just the any-wall bit.
      u32 bits = 0x00010000;
      if (c.bits & 1) bits |= m->first_bit;
      if (c.bits & 2) bits |= m->any_bit;
      EXPECT_EQ(rt::read32(d.f.cpu(), kRecord + 0x134), bits);
      EXPECT_EQ(d.f.calls_to(m->adjoining).size(), c.adjoining_calls);
    }
  }
}

TEST(Sub22WallDetect, TinyBoxAndStamp) {
  for (const Member* m : {&kRight, &kLeft}) {
    SCOPED_TRACE(m->name);
    {
      Detect d;
      Scene s;
      s.tiny = 1;
      d.run(*m, s);
      // A nonzero tiny flag drops both edge probes, leaving the five plain checks.
      EXPECT_EQ(d.probe_targets, (std::vector<u32>{m->check, m->check, m->check, m->check, m->check}));
    }
    {
      Detect d;
      Scene s;
      // The scene's global stamp is 0x99. A record with the same stamp uses the plain checks; 0x98
      // differs, so probes 1 to 3, which start from previous points, go through remap. Probes 4 to
      // 7 do not depend on it.
      s.stamp = 0x98;
      d.run(*m, s);
      EXPECT_EQ(d.probe_targets,
                (std::vector<u32>{m->remap, m->remap, m->remap, m->check, m->edge, m->check, m->edge}));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
