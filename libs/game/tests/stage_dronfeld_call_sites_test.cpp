// Which guest call site each call of the dronfeld director's and panel's
// ports returns to, with the sites planted in the order of their steps: the
// director's event draw and wait draw, its two triggers and held displays;
// the panel's column draw and period draw; the waiting display's three draws.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_dronfeld_call_sites_test {
namespace stage_dronfeld_call_sites_test {
namespace {

constexpr u32 kWind = 0x800115F4, kJointPass = 0x80058560, kMapGObj = 0x801C2BA4, kUpdateColl = 0x801C2FE0,
              kAnim = 0x801C8138, kRandi = 0x80380580;
constexpr u32 kDirectorFrame = 0x802171D4, kPanelFrame = 0x802174EC, kWaiting = 0x80218060, kHeld = 0x802181B4;
constexpr u32 kParams = 0x80640000, kTable = 0x803E7A68;

constexpr u32 gobj(u32 i) { return 0x80600000 + 0x1000 * i; }
// The record sits inside its object's own 0x1000 bytes, so records of different objects can't
// overlap.
constexpr u32 rec(u32 i) { return gobj(i) + 0x400; }

struct DronfeldCallSites : ::testing::Test {
  testing::PortFixture f;
  std::deque<u32> draws;
  // The call targets as planted, in order. sites() needs this list and planted_at to turn a return
  // address back into a step, so plant() has to run before the port is called.
  std::vector<u32> planted;
  u32 planted_at = 0;

  DronfeldCallSites() {
    f.register_unit("vantor/gr/grdronfeld");
    for (const u32 s : {kWind, kJointPass, kUpdateColl, kAnim}) f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(c.regs.gpr[3]); });
    for (u32 i = 0; i < 10; ++i) {
      f.set_u32(gobj(i) + 0x2C, rec(i));
      f.set_u32(rec(i) + 0x14, i);
    }
    f.set_u32(0x804D6AB0, kParams);
    f.set_u32(kParams + 0x00, 10);
    f.set_u32(kParams + 0x04, 4);
    f.set_u32(kParams + 0x08, 3);
    f.set_u32(kParams + 0x0C, 9);
    // Eight rows of five halfwords, 10 bytes a row. The value holds its own row and column, so
    // entry 0x32 can only be row 3, column 2.
    for (u32 r = 0; r < 8; ++r)
      for (u32 c = 0; c < 5; ++c) f.set_u16(kTable + 10 * r + 2 * c, u16(0x10 * r + c));
  }
  void plant(u32 fn, std::vector<u32> targets) {
    planted = std::move(targets);
    planted_at = fn;
    plant_calls(f, fn, planted);
  }
  // Turns return addresses into ordinals: 2 means the second planted call of that target. The call
  // at index i returns to offset 4 * (i + 1), so with kRandi planted at 0 and 6, a return to
  // offset 28 gives index 6 and ordinal 2. A return that matches no planted call of target gives
  // 0.
  std::vector<u32> sites(u32 target) {
    std::vector<u32> out;
    for (const u32 offset : testing::return_offsets(f, planted_at, target)) {
      const u32 index = offset / 4 - 1;
      u32 k = 0;
      for (u32 i = 0; i <= index && i < planted.size(); ++i)
        if (planted[i] == target) ++k;
      out.push_back(index < planted.size() && planted[index] == target ? k : 0);
    }
    return out;
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
};

TEST_F(DronfeldCallSites, DirectorDrawsTriggersAndWaitsFromTheirSites) {
  // The director is tested apart from the displays it starts. These stubs stay out of the
  // constructor because another test runs kWaiting for real.
  f.stub(kHeld);
  f.stub(kWaiting);
  struct Case {
    u8 last;
    u16 wait;
    std::vector<u32> draws;
    std::vector<u32> randi, maps, held, waiting;
  };
  // An event is 3 plus the draw and may not repeat the last one. With last at 4, the draw of 1 is
  // rejected and 0 gives event 3, so both draws return to the first site.
  const Case cases[] = {
      {4, 1, {1, 0}, {1, 1}, {1}, {1}, {}},  // event 3: the dropper
      {3, 1, {1}, {1}, {2}, {2}, {}},        // event 4: the walker
      {3, 0, {2}, {2}, {}, {}, {1}},         // no wait left: a waiting display and a new wait
  };
  for (const Case& c : cases) {
    f.clear_calls();
    plant(kDirectorFrame, {kRandi, kMapGObj, kHeld, kMapGObj, kHeld, kWaiting, kRandi, kUpdateColl, kWind});
    // The record is filled afresh for each case because the director updates it as it runs.
    f.set_u8(rec(2) + 0xC4, 0);
    f.set_u8(rec(2) + 0xC5, c.last);
    f.set_u8(rec(2) + 0xC7, 1);
    f.set_u16(rec(2) + 0xC8, c.wait);
    draws.assign(c.draws.begin(), c.draws.end());
    call(kDirectorFrame, {gobj(2)});
    EXPECT_EQ(sites(kRandi), c.randi) << int(c.last) << " " << c.wait;
    EXPECT_EQ(sites(kMapGObj), c.maps);
    EXPECT_EQ(sites(kHeld), c.held);
    EXPECT_EQ(sites(kWaiting), c.waiting);
  }
}

TEST_F(DronfeldCallSites, PanelDrawsItsColumnAndPeriodFromTwoSites) {
  plant(kPanelFrame, {kRandi, kAnim, kRandi, kUpdateColl, kJointPass});
  f.set_u8(rec(5) + 0xC4, 0);
  f.set_u8(rec(5) + 0xC7, 2);
  // The last column shown, which the draw may not repeat. The redraw must come from the first site
  // again, as a loop would, and the period from the second.
  f.set_u8(rec(5) + 0xC9, 1);
  f.set_u16(rec(5) + 0xCC, 0xFFFF);
  draws = {0, 2, 1};  // column 1 again, then 3; then the period
  call(kPanelFrame, {gobj(5)});
  EXPECT_EQ(sites(kRandi), (std::vector<u32>{1, 1, 2}));
}

TEST_F(DronfeldCallSites, WaitingDisplayDrawsRowColumnAndPeriodFromThreeSites) {
  struct Case {
    u32 flag;
    std::vector<u32> draws, randi;
  };
  // With flag 0 the row draw of 3 is refused twice and 1 is taken, all at the first site, followed
  // by the column and the period. With flag 1 the row and column draws are skipped and the period
  // draw at the third site is left.
  for (const Case& c : {Case{0, {3, 3, 1, 2, 5}, {1, 1, 1, 2, 3}}, Case{1, {5}, {3}}}) {
    f.clear_calls();
    plant(kWaiting, {kMapGObj, kRandi, kRandi, kRandi, kAnim});
    f.set_u8(rec(5) + 0xC8, 3);  // row 3 excluded
    draws.assign(c.draws.begin(), c.draws.end());
    call(kWaiting, {c.flag});
    EXPECT_EQ(sites(kRandi), c.randi) << c.flag;
  }
}

}  // namespace
}  // namespace stage_dronfeld_call_sites_test
}  // namespace korv::game::stage_dronfeld_call_sites_test
