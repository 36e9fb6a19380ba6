// The bracket scene run with the tournament library's own ports for the
// narrow values they hand each other: the slot count and its out-word, the
// current record, the slot kinds and fighter choices copied into the port
// records, and the winner's name; only the engine and the services below
// the library are stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_tou_bracket_library_meet_test {
namespace gm_tou_bracket_library_meet_test {
namespace {

constexpr u32 kTd = 0x804771C4, kBs = 0x804799D8, kMatches = 0x80473AB8, kResult = 0x80477738;
constexpr u32 kRandi = 0x80380580, kRumble = 0x80167858, kGetNameText = 0x8023754C, kStrcpy = 0x80325A50;
constexpr u32 kBanks = 0x80026E84, kStageBanks = 0x80026EBC, kLoadBanks = 0x8002702C, kPreloadScene = 0x8001822C;
constexpr u32 kSetCharacter = 0x800323A0, kSetSlottype = 0x8003254C, kSetCostume = 0x80033208;
constexpr u32 kPreload = 0x80610000, kNames = 0x80680000, kObjects = 0x80700000;

u32 match(u32 e) { return kMatches + 220 * e; }
u32 slot(u32 e, u32 s) { return match(e) + 0x2C + 44 * s; }
u32 block(u32 p) { return kResult + 0x58 + 168 * p; }

struct TouBracketLibraryMeet : ::testing::Test {
  testing::PortFixture f;
  u32 next_object = kObjects;

  void SetUp() override {
    f.register_unit("vantor/gm/gmtou_1");
    f.register_unit("vantor/gm/gmtoulib");
    // The library's heavier screen work and everything below it.
    for (const u32 a :
         {0x8018E618u, 0x8018E85Cu,   0x8018EC48u,  0x8018EC7Cu, 0x8018F888u, 0x8018FDC4u, 0x801901F8u, 0x8019027Cu,
          0x801902F0u, 0x8019044Cu,   0x80190174u,  0x800174BCu, 0x80018254u, 0x80026F2Cu, kLoadBanks,  0x80027168u,
          kRumble,     kSetCharacter, kSetSlottype, kSetCostume, 0x8000AE90u, 0x80371D9Cu, 0x80371F9Cu, 0x803732E8u,
          0x80388220u, 0x8039069Cu,   0x80390A70u,  0x803A6B98u, 0x803A7548u, 0x8018F4A0u, 0x801642A0u})
      f.stub(a);
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    auto object = [this](rt::Cpu& c) {
      const u32 g = next_object;
      next_object += 0x2000;
      rt::write32(c, g + 0x28, g + 0x100);
      c.regs.gpr[3] = g;
    };
    for (const u32 a : {0x8019035Cu, 0x803901F0u, 0x8037DC38u, 0x803A6754u}) f.stub(a, object);
    f.stub(kPreloadScene, [](rt::Cpu& c) { c.regs.gpr[3] = kPreload; });
    f.stub(kBanks, [](rt::Cpu& c) {
      c.regs.gpr[4] = c.regs.gpr[3];
      c.regs.gpr[3] = 0;
    });
    f.stub(kStageBanks, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x100;
      c.regs.gpr[4] = 0;
    });
    f.stub(kGetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = kNames + 0x20 * (c.regs.gpr[3] & 0xFF); });
    f.stub(kStrcpy, [](rt::Cpu& c) {
      const u32 dest = c.regs.gpr[3];
      u32 i = 0;
      for (u8 b = 1; b != 0; ++i) {
        b = u8(rt::read8(c, c.regs.gpr[4] + i));
        rt::write8(c, dest + i, b);
      }
    });
    // The library's call sites where its ports look for them.
    plant_calls(f, 0x8018F508, {0x8018F74C});
    plant_calls(f, 0x8018F00C, {0x8000AE90, 0x8000AE90, kGetNameText, kStrcpy});
    plant_calls(f, 0x8018FA24, {kSetCharacter, kSetSlottype, kSetCostume});
    for (const u32 w : {0x804D666Cu, 0x804D6670u, 0x804D6674u}) f.set_u32(w, 0x80780000);
    for (u32 k = 0; k < 4; ++k) f.set_u32(0x80780000 + 4 * k, 0x80781000);
  }
  u8 byte(u32 a) { return u8(rt::read8(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Record e is the current match, with the slot kinds given.
  void current(u32 e, std::vector<u8> kinds) {
    f.set_u8(match(e), 1);
    f.set_u8(match(e) + 1, 1);
    for (u32 s = 0; s < 4; ++s) f.set_u8(slot(e, s) + 0x22, kinds[s]);
  }
};

TEST_F(TouBracketLibraryMeet, WalkOverFindsItsPlayerThroughTheLibrarysCount) {
  current(9, {3, 3, 1, 3});
  f.set_u8(slot(9, 2) + 0x24, 40);
  f.set_u16(kTd + 0x40 + 18 * 40, 17);  // a saved name
  f.set_bytes(kNames + 0x20 * 17, {0x82, 0x60, 0x82, 0x61, 0});
  for (u32 p = 0; p < 4; ++p) f.set_u8(block(p), 3);
  f.cpu().regs.gpr[3] = 0;
  f.call(0x8019A158);
  for (u32 s = 0; s < 4; ++s) EXPECT_EQ(byte(slot(9, s) + 0x20), s == 2 ? 0 : 3) << s;
  EXPECT_EQ(byte(kBs + 0x4C), 2);
  EXPECT_EQ(byte(kBs + 0x4D), 1);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(byte(kBs + 0x4E), 0x82);
  EXPECT_EQ(byte(kBs + 0x51), 0x61);
  EXPECT_EQ(byte(kBs + 0x52), 0);
}

TEST_F(TouBracketLibraryMeet, SkippedMatchDrawsOverTheLibrarysCurrentRecord) {
  current(12, {0, 1, 3, 3});
  f.set_u8(slot(12, 0) + 0x25, 0xC0);
  f.set_u8(slot(12, 1) + 0x25, 0x90);
  f.set_u8(kTd + 0x2D, 0);
  f.set_u16(kTd + 0x40, 999);
  f.call(0x8019A158);
  const auto draws = f.calls_to(kRandi);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].arg(3), 0x150u);
  EXPECT_EQ(byte(slot(12, 0) + 0x20), 0);
  EXPECT_EQ(byte(slot(12, 1) + 0x20), 1);
  EXPECT_EQ(byte(slot(12, 2) + 0x20), 4);
  EXPECT_EQ(byte(block(3) + 6), 4);
  EXPECT_EQ(byte(kBs + 0x4C), 0);
  // A human won in a match with the rumble box clear: no rumble.
  EXPECT_TRUE(f.calls_to(kRumble).empty());
}

TEST_F(TouBracketLibraryMeet, PreparationTakesTheLibrarysPortRecordsAsBytes) {
  // Slots 0 and 2 play, with fighter choices whose bytes are at and above
  // 0x80 and the special choice 29.
  current(5, {0, 3, 1, 3});
  const u8 fighter[] = {0x80, 7, 29, 0xFF};
  const u8 costume[] = {0x83, 1, 0x90, 2};
  for (u32 s = 0; s < 4; ++s) {
    f.set_u8(slot(5, s) + 0x21, fighter[s]);
    f.set_u8(slot(5, s) + 0x23, costume[s]);
    f.set_u8(slot(5, s) + 0x24, u8(s));
  }
  f.set_bytes(0x803DA0D0 + 0x1E, {1, 2, 3, 4, 5, 6});
  f.set_u32(kTd + 0x14, 3);
  f.set_u32(kTd + 0x28, 0x1F);
  for (u32 i = 0; i < 0x40; ++i) f.set_u8(kPreload + i, 0xEE);
  f.cpu().regs.gpr[3] = kTd;
  f.call(0x8019B458);
  EXPECT_EQ(byte(kTd + 0x30), 2);
  EXPECT_EQ(word(kPreload + 0x10), 0x81u);
  EXPECT_EQ(byte(kPreload + 0x14), 0x83);
  EXPECT_EQ(word(kPreload + 0x18), 0xEEEEEEEEu);  // port 1 takes no part
  EXPECT_EQ(word(kPreload + 0x20), 5u);
  EXPECT_EQ(byte(kPreload + 0x24), 0x90);
  EXPECT_EQ(word(kPreload + 0x28), 0xEEEEEEEEu);
  EXPECT_EQ(word(kPreload + 0x0C), 0xEEEEEEEEu);  // the stage-select rule leaves the stage
  const auto banks = f.calls_to(kBanks);
  ASSERT_EQ(banks.size(), 2u);
  EXPECT_EQ(banks[0].arg(3), 0x81u);
  EXPECT_EQ(banks[1].arg(3), 5u);
  const auto load = f.calls_to(kLoadBanks);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), 12u);
  EXPECT_EQ(load[0].arg(5), 0x100u);
  EXPECT_EQ(load[0].arg(6), 0x81u | 5u);
}

}  // namespace
}  // namespace gm_tou_bracket_library_meet_test
}  // namespace korv::game::gm_tou_bracket_library_meet_test
