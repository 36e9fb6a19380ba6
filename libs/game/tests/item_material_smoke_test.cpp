// The item material class on the port fixture: the overlay colour's blend
// (table of the channel and alpha cases), the render mode and pixel-engine
// settings the set-up passes on, and the recolouring walk over a joint tree.
#include <gtest/gtest.h>

#include <array>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_material_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Guest addresses of the records the tests fill in by hand. They lie at least 0x1000 apart, so the
// item offsets used below, up to 0xDCF, stay inside the item's own record.
constexpr u32 kItem = 0x80610000;
constexpr u32 kMObj = 0x80620000;
constexpr u32 kColours = 0x80621000;

constexpr u32 kOverlay = 0x80278108;
constexpr u32 kFreeRegister = 0x8000CC5C, kSetReg = 0x80384F28, kAssign = 0x803624EC, kColourIn = 0x8000CC8C,
              kKonst = 0x8000CCA4, kSetupStage = 0x80362548;

// GoogleTest builds a new fixture for each test, so guest memory, stubs and recorded calls do not
// carry over. The member f is constructed before the constructor body runs, although it is
// declared after it.
struct MaterialSmoke : ::testing::Test {
  MaterialSmoke() { f.register_unit("vantor/it/itmaterial"); }
  testing::PortFixture f;
};

TEST_F(MaterialSmoke, OverlayColourBlendsTheItemAndStateColours) {
  // The order of this list matters: entry n returns at offset 4 * n, which gives the offsets
  // checked at the end, 4 and 8 for the two searches and 24 and 28 for kColourIn. kKonst is listed
  // twice, but these cases expect only its first entry, offset 32, to be reached.
  plant_bl_calls(f, kOverlay,
              {kFreeRegister, kFreeRegister, kSetReg, kSetReg, kAssign, kColourIn, kColourIn, kKonst, kKonst,
               kSetupStage});
  u32 next_register = 0;
  f.stub(kFreeRegister, [&next_register](rt::Cpu& c) { c.regs.gpr[3] = next_register++; });
  std::array<u8, 4> overlay{};
  // Each case makes two kSetReg calls, and the byte at +0x14 picks the one whose colour is kept.
  // The four bytes are copied during the call, through the pointer at +0x08, so the test sees what
  // the callee would see.
  f.stub(kSetReg, [&overlay](rt::Cpu& c) {
    const u32 value = rt::read32(c, c.regs.gpr[3] + 0x08);
    if (rt::read8(c, c.regs.gpr[3] + 0x14) == 0)
      for (u32 k = 0; k < 4; ++k) overlay[k] = rt::read8(c, value + k);
  });
  for (const u32 t : {kAssign, kColourIn, kKonst, kSetupStage}) f.stub(t);
  struct Case {
    std::array<u8, 4> item, state, result;
  };
  // With an item alpha of 0 the state colour comes through unchanged, and a zero state leaves
  // {200, 100, 50, 255} alone. In the third row both count: 21 is above both 10 and 20, and 133 is
  // above either alpha but below their sum of 150.
  for (const Case c : {Case{{0, 0, 0, 0}, {255, 255, 255, 128}, {255, 255, 255, 128}},
                       Case{{0, 0, 0, 0}, {0, 0, 0, 128}, {0, 0, 0, 128}},
                       Case{{10, 10, 10, 100}, {20, 20, 20, 50}, {21, 21, 21, 133}},
                       Case{{200, 100, 50, 255}, {0, 0, 0, 0}, {200, 100, 50, 255}},
                       Case{{200, 100, 50, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}) {
    // Restarted so that the first search of every case answers 0, which the check on the last
    // search start depends on.
    next_register = 0;
    f.set_u8(kItem + 0x5C8, 1);
    f.set_u8(kItem + 0x5C9, 255);
    f.set_u8(kItem + 0x548 + 0x7C, 0x80);
    for (u32 k = 0; k < 4; ++k) {
      // The item's own colour is at 0xBC4 to 0xBC7; the state's is at 0x2C in the block at 0x548,
      // so at 0x574 to 0x577.
      f.set_u8(kItem + 0xBC4 + k, c.item[k]);
      f.set_u8(kItem + 0x548 + 0x2C + k, c.state[k]);
    }
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kMObj;
    f.cpu().regs.gpr[5] = 0;
    f.call(kOverlay);
    // The casts make the alphas print as numbers, since a u8 would be streamed as a character.
    EXPECT_EQ(overlay, c.result) << int(c.item[3]) << " " << int(c.state[3]);
  }
  // reg1 = 0 starts the second search at 4.
  const auto searches = f.calls_to(kFreeRegister);
  EXPECT_EQ(searches[searches.size() - 1].arg(3), 4u);
  for (const auto& s : searches) EXPECT_EQ(s.arg(4), kMObj) << "the material searched";
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80278108u, 0x8000CC5Cu), (std::vector<u32>{4, 8, 4, 8, 4, 8, 4, 8, 4, 8}));
  EXPECT_EQ(testing::return_offsets(f, 0x80278108u, 0x8000CC8Cu),
            (std::vector<u32>{24, 28, 24, 28, 24, 28, 24, 28, 24, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x80278108u, 0x8000CCA4u), (std::vector<u32>{32, 32, 32, 32, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x80278108u, 0x80384F28u),
            (std::vector<u32>{12, 16, 12, 16, 12, 16, 12, 16, 12, 16}));
}

TEST_F(MaterialSmoke, SetupPassesTheRenderModeAndThePlainPixelEngine) {
  constexpr u32 kSetup = 0x80277D8C;
  constexpr u32 kInitTev = 0x803624D8, kMaterialColour = 0x80361A20, kTObjSetup = 0x80360950,
                kCoordGen = 0x8035F418, kFirstStage = 0x80277F90, kRenderMode = 0x8036190C;
  constexpr u32 kClass = 0x80630000, kTevMethod = 0x80700000, kGobj = 0x80640000;
  plant_bl_calls(f, kSetup, {kInitTev, kMaterialColour, kTObjSetup, kCoordGen, kFirstStage, kOverlay, kRenderMode});
  // The seven planted calls fill words 0 to 6, so the indirect call takes word 7.
  f.set_u32(kSetup + 7 * 4, 0x4E800021);  // blrl of the TEV method
  for (const u32 t : {kInitTev, kMaterialColour, kTObjSetup, kCoordGen, kFirstStage, kOverlay, kTevMethod}) f.stub(t);
  std::array<u8, 12> pe{};
  // The twelve bytes behind r4 are copied while the call is running, because in the plain cases
  // the argument is checked by content and not by address.
  f.stub(kRenderMode, [&pe](rt::Cpu& c) {
    for (u32 k = 0; k < 12; ++k) pe[k] = rt::read8(c, c.regs.gpr[4] + k);
  });
  // The set-up gets only the material in r3; it finds the item through this global and the
  // object's +0x2C pointer.
  f.set_u32(0x804D7814, kGobj);
  f.set_u32(kGobj + 0x2C, kItem);
  f.set_u32(kMObj, kClass);
  // A PowerPC branch through the link register ignores the low two bits of the address, so
  // kTevMethod + 2 must still arrive at kTevMethod.
  f.set_u32(kClass + 0x48, kTevMethod + 2);
  f.set_u32(kMObj + 0x04, 0x00000010);
  f.set_u32(kMObj + 0x0C, kColours);
  f.set_u32(kMObj + 0x10, 0x80650000);
  struct Case {
    u8 flags, extra;
    u32 mode;
    bool plain_pe;
  };
  // Flag 0x04 with 255 keeps the material's mode 0x10 and selects the plain settings, even when
  // 0x08 is set too (0x0C). Lowering 255 to 254 adds 0x60000000, while 0x08 alone adds 0x20000000;
  // both of these hand on the material's own pointer from +0x10.
  for (const Case c : {Case{0x04, 255, 0x00000010, true}, Case{0x04, 254, 0x60000010, false},
                       Case{0x08, 255, 0x20000010, false}, Case{0x0C, 255, 0x00000010, true}}) {
    f.set_u8(kItem + 0xDCF, c.flags);
    f.set_u8(kItem + 0x5C9, c.extra);
    f.cpu().regs.gpr[3] = kMObj;
    f.call(kSetup);
    // Calls pile up over the loop, so the last one belongs to the current case.
    const auto modes = f.calls_to(kRenderMode);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().arg(3), c.mode) << int(c.flags) << " " << int(c.extra);
    if (c.plain_pe)
      EXPECT_EQ(pe, (std::array<u8, 12>{0x38, 0, 0, 0, 0, 4, 5, 15, 3, 7, 0, 7}));
    else
      EXPECT_EQ(modes.back().arg(4), 0x80650000u);
  }
  const auto tev = f.calls_to(kTevMethod);
  ASSERT_FALSE(tev.empty());
  EXPECT_EQ(tev.back().arg(3), kMObj);
  EXPECT_EQ(tev.back().arg(5), 0x00000010u);
}

TEST_F(MaterialSmoke, RecolourVisitsEveryJointsMaterials) {
  constexpr u32 kRecolour = 0x80278574, kGetDObj = 0x80371BEC;
  plant_bl_calls(f, kRecolour, {kGetDObj});
  constexpr u32 kGobj = 0x80640000, kRoot = 0x80660000, kA = 0x80660100, kB = 0x80660200, kC = 0x80660300;
  // root -> A (child) -> C (child of A); B is A's sibling.
  f.set_u32(kGobj + 0x28, kRoot);
  f.set_u32(kRoot + 0x10, kA);
  f.set_u32(kA + 0x0C, kRoot);
  f.set_u32(kA + 0x08, kB);
  f.set_u32(kA + 0x10, kC);
  f.set_u32(kC + 0x0C, kA);
  f.set_u32(kB + 0x0C, kRoot);
  std::vector<u32> visited;
  f.stub(kGetDObj, [&visited](rt::Cpu& c) {
    visited.push_back(c.regs.gpr[3]);
    // Only C has a display object; the other three joints answer 0, and the walk must pass over
    // them and go on.
    c.regs.gpr[3] = c.regs.gpr[3] == 0x80660300 ? 0x80670000 : 0;
  });
  f.set_u32(0x80670000 + 0x08, 0x80680000);  // the display object's material
  f.set_u32(0x80680000 + 0x0C, kColours);
  f.set_u32(0x80690000, 0x11223344);
  f.cpu().regs.gpr[3] = kGobj;
  f.cpu().regs.gpr[4] = 0x80690000;
  f.call(kRecolour);
  // Children come before siblings, so C is visited ahead of B.
  EXPECT_EQ(visited, (std::vector<u32>{kRoot, kA, kC, kB}));
  EXPECT_EQ(rt::read32(f.cpu(), kColours + 4), 0x11223344u);
}

}  // namespace
}  // namespace korv::game::item_material_smoke_test
