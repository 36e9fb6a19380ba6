// The air collision callbacks without ledge search on the port fixture: the
// landing and contact decisions (the driver's result ignored by the contact
// members, the item check suppressing every callback), the plain steps, the
// filter handed to its driver and the box mirrored for a left-facing fighter.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;

// Runs six guest members, each in a fresh scene whose table row tells how it takes its arguments
// and what decides its callback. The collision driver and the item check are stubs that answer
// from the scene's fields, so a test sets those fields, calls run() and then reads the recorded
// calls and guest memory. The driver stub also writes the contact word and a position, which the
// member is expected to pick up after the driver returns. One test crosses all members with all
// result sets, the other varies the facing for the box member.
constexpr u32 ft_80081A00 = 0x80081A00;
constexpr u32 kCallback = 0x80123400;
constexpr u32 kFilter = 0x80123500;
constexpr u32 kBox = 0x80531000;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kColl = kF + 0x6F0;

enum class Decision { kLanding, kContact, kReadsOnly, kNothing };

// The filter and box flags select the argument layout in run(): with either one the callback moves
// from r4 to r5, because r4 then carries the filter or the box pointer.
struct Member {
  u32 fn, driver;
  Decision decision;
  bool filter, box;
};

const Member kMembers[] = {
    {0x80083844, 0x80048654, Decision::kLanding, false, false},
    {0x80083B68, 0x800477E0, Decision::kReadsOnly, false, false},
    {0x80083C00, 0x800477E0, Decision::kContact, false, false},
    {0x80083CE4, 0x800476B4, Decision::kContact, true, false},
    {0x80083DCC, 0x800478F4, Decision::kNothing, false, false},
    {0x80083E64, 0x8004730C, Decision::kLanding, false, true},
};

class Scene {
 public:
  explicit Scene(const Member& m) : m_(m) {
    f.register_unit("vantor/ft/ft_081B");
    engine_smoke::plant_bl_calls(f, m.fn, {m.driver, ft_80081A00});
    // The planted calls take the words at fn and fn + 4, so this one at fn + 8 makes the callback
    // return to fn + 12, the link register value checked below.
    f.set_u32(m.fn + 8, 0x4E800421);  // bctrl: the callback
    f.stub(m.driver, [this](rt::Cpu& c) {
      box_seen.clear();
      // The box is read while the driver runs, since a mirrored copy lives in the member's stack
      // frame and is gone once it returns.
      if (m_.box)
        for (u32 i = 0; i < 6; ++i) box_seen.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
      rt::write32(c, kColl + 0x134, contact);
      rt::write32(c, kColl + 0x4, bits(42.0f));
      c.regs.gpr[3] = driver;
    });
    f.stub(ft_80081A00, [this](rt::Cpu& c) { c.regs.gpr[3] = item; });
    f.stub(kCallback);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0x2C, 1.0f);
    for (u32 i = 0; i < 6; ++i) f.set_f32(kBox + 4 * i, 1.0f + i);
  }
  void run() {
    f.cpu().regs.gpr[3] = kGObj;
    if (m_.filter) {
      f.cpu().regs.gpr[4] = kFilter;
      f.cpu().regs.gpr[5] = kCallback;
    } else if (m_.box) {
      f.cpu().regs.gpr[4] = kBox;
      f.cpu().regs.gpr[5] = kCallback;
    } else {
      f.cpu().regs.gpr[4] = kCallback;
    }
    f.call(m_.fn);
  }
  bool called_back() const { return !f.calls_to(kCallback).empty(); }
  const Member& m_;
  testing::PortFixture f;
  // The stubs read these through the captured this pointer, so they may be set after construction
  // but must be set before run().
  u32 driver = 1, item = 0, contact = 0;
  std::vector<u32> box_seen;
};

TEST(Sub27PlainAirCallbacks, EachMemberDecidesFromItsOwnResult) {
  struct Case {
    u32 driver, item, contact;
  };
  // 0xFFFE7FFF is every bit except 0x8000 and 0x10000, so that row shows that no other contact bit
  // triggers the callback; the row with item 1 sets both bits and the driver result, and still
  // expects none.
  const Case cases[] = {{1, 0, 0}, {0, 0, 0x8000}, {0, 0, 0x10000}, {1, 0, 0xFFFE7FFF}, {1, 1, 0x18000},
                        {0, 0, 0}};
  for (const Member& m : kMembers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x} driver {} item {} contact {:#x}", m.fn, c.driver, c.item, c.contact));
      Scene s(m);
      s.driver = c.driver;
      s.item = c.item;
      s.contact = c.contact;
      s.run();
      bool want = false;
      if (m.decision == Decision::kLanding) want = c.driver && !c.item;
      if (m.decision == Decision::kContact) want = !c.item && (c.contact & 0x18000);
      EXPECT_EQ(s.called_back(), want);
      if (want) {
        EXPECT_EQ(s.f.calls_to(kCallback)[0].arg(3), kGObj);
        EXPECT_EQ(s.f.calls_to(kCallback)[0].lr, m.fn + 12);
      }
      const auto d = s.f.calls_to(m.driver);
      ASSERT_EQ(d.size(), 1u);
      EXPECT_EQ(d[0].arg(3), kColl);
      if (m.filter) {
        EXPECT_EQ(d[0].arg(4), kFilter);
        EXPECT_EQ(d[0].arg(5), kGObj);
      }
      EXPECT_EQ(s.f.calls_to(ft_80081A00).size(), 1u);
      EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0xB0), bits(42.0f));
    }
  }
}

TEST(Sub27PlainAirCallbacks, TheBoxIsMirroredForALeftFacingFighterOnly) {
  // Zero and NaN both fail the less-than-zero comparison, so they pass the caller's box through
  // like a right-facing fighter. For -1 words 2 and 4 swap and change sign: 3 and 5 become -5 and
  // -3.
  for (f32 facing : {-1.0f, 0.0f, std::numeric_limits<f32>::quiet_NaN(), 1.0f}) {
    SCOPED_TRACE(facing);
    Scene s(kMembers[5]);
    s.f.set_f32(kF + 0x2C, facing);
    s.run();
    const auto d = s.f.calls_to(kMembers[5].driver)[0];
    if (facing < 0.0f) {
      EXPECT_EQ(d.arg(4), d.sp + 0x2C);
      EXPECT_EQ(s.box_seen, (std::vector<u32>{bits(1.0f), bits(2.0f), bits(-5.0f), bits(4.0f), bits(-3.0f),
                                              bits(6.0f)}));
    } else {
      EXPECT_EQ(d.arg(4), kBox);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
