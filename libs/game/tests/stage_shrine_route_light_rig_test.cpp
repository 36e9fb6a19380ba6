// The shrine route's light rig set-up: configuring lights 2 to 16 from the
// unit's table, recording the list, and appending the follow and specular
// lights.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_shrine_route_light_rig_test {
namespace stage_shrine_route_light_rig_test {
namespace {

constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kLists = 0x80620000, kLights = 0x80630000,
              kLightGObj = 0x80640000, kOtherGObj = 0x80650000;
constexpr u32 kPLinkHead = 0x804D782C, kConfig = 0x803E5A58, kFollowDesc = 0x803E5D74, kSpecularDesc = 0x803E5D90,
              kFollowStart = 0x803B836C, kSpecularStart = 0x803B8378;
constexpr u32 kOsReport = 0x803456A8, kSetColour = 0x80366CA4, kSetPos = 0x80366CE8, kAttn = 0x80366CD0,
              kInterest = 0x80366DB0, kSpot = 0x80366CBC, kGetFlags = 0x8036539C, kSetFlags = 0x803653B4,
              kLoadDesc = 0x803672DC, kAssert = 0x80388220, kGetP1 = 0x801C57A4;
constexpr u32 kRigOnInit = 0x8020A104, kConfigure = 0x8020AA40, kAddFollow = 0x8020AB58, kAddSpecular = 0x8020AC44;

constexpr u32 light(u32 n) { return kLights + 0x100 * n; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

struct LightRigSetUp : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> colours;
  std::vector<std::vector<u32>> positions;
  u32 made = 0;  // lights TUL_LObjLoadDesc makes, from light(40) on; 0 once `fail`
  bool fail = false;
  LightRigSetUp() {
    f.register_unit("vantor/gr/grshrineroute");
    for (const u32 s : {kOsReport, kAttn, kInterest, kSpot, kSetFlags, kAssert}) f.stub(s);
    // What the per-frame update at the end of the on-init calls besides.
    for (const u32 s : {0x80366D70u, 0x803653CCu, 0x8000D4C4u, 0x8000D46Cu, 0x8000D2ECu, 0x80366CB0u, 0x80366E38u})
      f.stub(s);
    f.stub(kSetColour, [this](rt::Cpu& c) { colours.push_back(rt::read32(c, c.regs.gpr[4])); });
    f.stub(kSetPos, [this](rt::Cpu& c) {
      positions.push_back({c.regs.gpr[3], c.regs.gpr[4], rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4),
                           rt::read32(c, c.regs.gpr[4] + 8)});
    });
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFF8000 | rt::read16(c, c.regs.gpr[3] + 8); });
    f.stub(kLoadDesc, [this](rt::Cpu& c) { c.regs.gpr[3] = fail ? 0 : light(40 + made++); });
    // The per-frame update the on-init runs at its end finds no light object
    // when the rig found none; with one it needs the player.
    f.stub(kGetP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u32(kGObj + 0x2C, kGp);
    for (u32 e = 0; e < 15; ++e) {
      const u32 E = kConfig + 52 * e;
      f.set_u32(E + 0x00, 0x10203000 | e);
      f.set_f32(E + 0x04, 1.0f + f32(e));
      f.set_f32(E + 0x10, 100.0f + f32(e));
      f.set_u32(E + 0x1C, e % 3 == 0 ? 2 : (e % 3 == 1 ? 3 : 7));
      f.set_f32(E + 0x20, 45.0f + f32(e));
      f.set_u32(E + 0x24, 0x100 + e);
      f.set_f32(E + 0x28, 0.5f + f32(e));
      f.set_f32(E + 0x2C, 1000.0f + f32(e));
      f.set_u32(E + 0x30, 0x200 + e);
    }
  }
  // A light GObj at the end of process list 3, its list of n lights.
  void make_lights(u32 n) {
    f.set_u32(kPLinkHead, kLists);
    f.set_u32(kLists + 12, kOtherGObj);
    f.set_u16(kOtherGObj, 0x800C);  // not 12
    f.set_u32(kOtherGObj + 8, kLightGObj);
    f.set_u16(kLightGObj, 12);
    f.set_u32(kLightGObj + 0x28, n ? light(0) : 0);
    for (u32 k = 0; k < n; ++k) {
      f.set_u32(light(k) + 12, k + 1 < n ? light(k + 1) : 0);
      f.set_u16(light(k) + 8, 0x0021);
    }
  }
  void call(u32 addr, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
};

TEST_F(LightRigSetUp, ConfigureSetsLightsTwoToSixteenFromTheTable) {
  make_lights(20);
  call(kConfigure, kLightGObj);
  EXPECT_TRUE(f.calls_to(kOsReport).empty());
  ASSERT_EQ(colours.size(), 15u);
  for (u32 e = 0; e < 15; ++e) {
    SCOPED_TRACE(e);
    const u32 l = light(e + 1), E = kConfig + 52 * e;
    EXPECT_EQ(colours[e], 0x10203000u | e);
    EXPECT_EQ(f.calls_to(kSetColour)[e].arg(3), l);
    EXPECT_EQ(positions[e][0], l);
    EXPECT_EQ(positions[e][1], E + 4);
    const auto attn = f.calls_to(kAttn)[e];
    EXPECT_EQ(attn.arg(3), l);
    EXPECT_EQ(attn.farg(1), 1000.0 + e);  // the distance first, then the brightness
    EXPECT_EQ(attn.farg(2), 0.5 + e);
    EXPECT_EQ(attn.arg(4), 0x200u + e);
    // Point lights become 6, spot lights 7; other kinds keep their flags.
    const u32 kind = e % 3 == 0 ? 2 : (e % 3 == 1 ? 3 : 7);
    EXPECT_EQ(half(l + 8), kind == 2 ? 6u : kind == 3 ? 7u : 0x21u);
  }
  // Spot lights also get their interest and cut-off.
  const auto spots = f.calls_to(kSpot);
  const auto interests = f.calls_to(kInterest);
  ASSERT_EQ(spots.size(), 5u);
  ASSERT_EQ(interests.size(), 5u);
  for (u32 k = 0; k < 5; ++k) {
    const u32 e = 3 * k + 1;
    EXPECT_EQ(spots[k].arg(3), light(e + 1));
    EXPECT_EQ(spots[k].farg(1), 45.0 + e);
    EXPECT_EQ(spots[k].arg(4), 0x100u + e);
    EXPECT_EQ(interests[k].arg(3), light(e + 1));
    EXPECT_EQ(interests[k].arg(4), kConfig + 52 * e + 0x10);
  }
  // The first light and those past the sixteenth are left alone.
  EXPECT_EQ(half(light(0) + 8), 0x21u);
  for (u32 k = 16; k < 20; ++k) EXPECT_EQ(half(light(k) + 8), 0x21u);
}

TEST_F(LightRigSetUp, ConfigureReportsEachEntryWithoutALight) {
  for (const auto& [n, reports] : {std::pair{10u, 6u}, std::pair{1u, 15u}, std::pair{0u, 15u}, std::pair{16u, 0u}}) {
    f.clear_calls();
    colours.clear();
    make_lights(n);
    call(kConfigure, kLightGObj);
    EXPECT_EQ(f.calls_to(kOsReport).size(), reports) << n;
    EXPECT_EQ(colours.size(), 15u - reports) << n;
    for (const auto& r : f.calls_to(kOsReport)) {
      EXPECT_EQ(r.arg(3), 0x803E5D64u);
      EXPECT_FALSE(r.float_args());
    }
  }
  f.clear_calls();
  call(kConfigure, 0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(LightRigSetUp, AddedLightsGoToTheEndOfTheList) {
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(kFollowStart + 4 * k, 7.0f + f32(k));
    f.set_f32(kSpecularStart + 4 * k, -7.0f - f32(k));
  }
  make_lights(3);
  call(kAddFollow, kLightGObj);
  EXPECT_EQ(f.cpu().regs.gpr[3], light(40));
  call(kAddSpecular, kLightGObj);
  EXPECT_EQ(f.cpu().regs.gpr[3], light(41));
  EXPECT_EQ(word(light(2) + 12), light(40));
  EXPECT_EQ(word(light(40) + 12), light(41));
  const auto descs = f.calls_to(kLoadDesc);
  ASSERT_EQ(descs.size(), 2u);
  EXPECT_EQ(descs[0].arg(3), kFollowDesc);
  EXPECT_EQ(descs[1].arg(3), kSpecularDesc);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0][0], light(40));
  EXPECT_EQ(positions[0][1], testing::kStackTop - 40 + 20);
  EXPECT_EQ(std::vector<u32>(positions[0].begin() + 2, positions[0].end()),
            (std::vector<u32>{bits(7.0f), bits(8.0f), bits(9.0f)}));
  EXPECT_EQ(std::vector<u32>(positions[1].begin() + 2, positions[1].end()),
            (std::vector<u32>{bits(-7.0f), bits(-8.0f), bits(-9.0f)}));
  // Only the follow light starts switched off.
  const auto flags = f.calls_to(kSetFlags);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].arg(3), light(40));
  EXPECT_EQ(flags[0].arg(4), 0x20u);
}

TEST_F(LightRigSetUp, AddingFailsWithoutAListOrADescriptorLight) {
  for (const u32 adder : {kAddFollow, kAddSpecular}) {
    // No light GObj, and a light GObj without lights: nothing loaded.
    for (const auto& [gobj, n] : {std::pair{0u, 3u}, std::pair{kLightGObj, 0u}}) {
      f.clear_calls();
      make_lights(n);
      f.cpu().regs.gpr[3] = gobj;
      f.call(adder);
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      EXPECT_TRUE(f.calls_to(kLoadDesc).empty());
    }
    // The descriptor makes no light: the list stays as it was.
    f.clear_calls();
    make_lights(2);
    fail = true;
    call(adder, kLightGObj);
    fail = false;
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(word(light(1) + 12), 0u);
    EXPECT_TRUE(f.calls_to(kSetPos).empty());
  }
}

TEST_F(LightRigSetUp, OnInitRecordsTheListWithItsFlags) {
  make_lights(20);
  call(kRigOnInit, kGObj);
  EXPECT_EQ(word(kGp + 0xC4), kLightGObj);
  EXPECT_EQ(word(kGp + 0x168), 20u);
  for (u32 k = 0; k < 20; ++k) {
    EXPECT_EQ(word(kGp + 0xC8 + 4 * k), light(k)) << k;
    // The flags after configuring, zero-extended.
    const u32 expected = k == 0 || k > 15 ? 0x8021u : ((k - 1) % 3 == 0 ? 0x8006u : (k - 1) % 3 == 1 ? 0x8007u : 0x8021u);
    EXPECT_EQ(word(kGp + 0x118 + 4 * k), expected) << k;
  }
  EXPECT_EQ(word(kGp + 0x16C), light(40));
  EXPECT_EQ(word(kGp + 0x170), light(41));
  EXPECT_EQ(word(light(19) + 12), light(40));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(f.calls_to(kGetP1).size(), 1u);  // the update ran once
}

TEST_F(LightRigSetUp, OnInitWithoutALightObjectAsserts) {
  f.set_u32(kPLinkHead, kLists);
  f.set_u32(kLists + 12, kOtherGObj);
  f.set_u16(kOtherGObj, 11);
  f.set_u32(kOtherGObj + 8, 0);
  // Past the report the guest reads the missing object's first light at
  // guest address 40, which stops the run.
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_ANY_THROW(f.call(kRigOnInit));
  ASSERT_GE(f.calls_to(kAssert).size(), 1u);
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x803E59E0u);
  EXPECT_EQ(a.arg(4), 1106u);
  EXPECT_EQ(a.arg(5), 0x804D4818u);
  EXPECT_EQ(word(kGp + 0xC4), 0u);
}

}  // namespace
}  // namespace stage_shrine_route_light_rig_test
}  // namespace korv::game::stage_shrine_route_light_rig_test
