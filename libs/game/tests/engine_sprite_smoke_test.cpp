// The sprite draw routine on a centred, unrotated sprite: the quad's four
// corners reach the FIFO at the centre plus and minus half the size, screen y
// negated.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <bit>
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/cpu.h"

namespace korv::game::engine_sprite_smoke_test {
namespace {

// Runs the draw routine once with its graphics callees stubbed and checks the words it writes to
// the graphics FIFO. The sprite record, the constants the routine loads and the planted `bl` words
// all have to be in guest memory before the call. The results are read from the fixture's log of
// hardware accesses and from the return addresses of the recorded calls.
constexpr u32 kDraw = 0x803A4A68;
constexpr u32 kSprite = 0x80600000;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kCosf = 0x80326240;

// Builds the log line for a four-byte FIFO write from the float's bits in upper-case hex without
// leading zeros: 68 gives 42880000, and 0 gives a single 0.
std::string fifo_word(f32 value) {
  std::ostringstream text;
  text << "write CC008000 4 " << std::uppercase << std::hex << std::bit_cast<u32>(value);
  return text.str();
}

TEST(SpriteSmoke, CentredSpriteQuadSpansItsSizeAboutTheCentre) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/sobjlib");
  const std::vector<u32> callees = {0x8033EE20, 0x8033C3C8, 0x80361BB8, 0x8033D350, 0x8033CB78, 0x80340790, 0x8033EFD0,
                                    0x8033C414, 0x8033BF00, 0x80340D40, 0x80340D80, 0x803405F0, 0x8034051C, 0x80340C3C,
                                    kSinf,      kCosf,      0x8033D0DC, 0x80361FC4, 0x803624D8, 0x8036C244};
  for (const u32 callee : callees) f.stub(callee);
  // This and the two stubs below replace the plain ones from the loop, so they must come after it.
  f.stub(0x8033EE20, [](rt::Cpu& c) { c.regs.gpr[3] = 20; });  // a format past the switch
  f.stub(kSinf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.0; });
  f.stub(kCosf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.0; });
  for (u32 i = 0; i < callees.size(); ++i)
    f.set_u32(kDraw + 4 * i, bl_word(kDraw + 4 * i, callees[i]));  // bl callee
  // The factor that turns the size into a half size.
  f.set_f32(0x804DEA94, 0.5f);
  f.set_u32(0x804DEA78, 0x43300000);  // the unsigned bias of the integer idiom
  // The two words form the double 2^52. An unsigned integer placed in the low word of such a
  // double is recovered by subtracting it: (2^52 + 64) - 2^52 = 64.
  f.set_u32(0x804DEA7C, 0);
  // Fields not set below stay zero, the rotation among them.
  for (u32 i = 0; i < 0x9C; i += 4) f.set_u32(kSprite + i, 0);
  f.set_f32(kSprite + 0x10, 100.0f);
  f.set_f32(kSprite + 0x14, 50.0f);
  f.set_f32(kSprite + 0x1C, 1.0f);
  f.set_f32(kSprite + 0x20, 1.0f);
  f.set_f32(kSprite + 0x2C, 1.0f);
  f.set_f32(kSprite + 0x30, 1.0f);
  f.set_u16(kSprite + 0x34, 64);
  f.set_u16(kSprite + 0x36, 32);
  f.set_u32(kSprite + 0x40, 0x02);
  f.cpu().regs.gpr[3] = kSprite;
  f.call(kDraw);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  std::vector<std::string> fifo;
  // Other hardware accesses are left out, so only vertex data is compared.
  for (const std::string& access : f.mmio_log)
    if (access.starts_with("write CC008000")) fifo.push_back(access);
  // Four words a corner: x, y and a pair running from 0 to 1 across the quad. x is 100 - 32 = 68
  // to 100 + 32 = 132; y is 50 - 16 = 34 to 50 + 16 = 66, negated.
  EXPECT_EQ(fifo, (std::vector<std::string>{fifo_word(68), fifo_word(-34), fifo_word(0), fifo_word(0),   //
                                            fifo_word(132), fifo_word(-34), fifo_word(1), fifo_word(0),  //
                                            fifo_word(132), fifo_word(-66), fifo_word(1), fifo_word(1),  //
                                            fifo_word(68), fifo_word(-66), fifo_word(0), fifo_word(1)}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x8033BF00u), (std::vector<u32>{36, 36}));
  // A callee at index i of the list returns to offset 4 x i + 4; this one is at index 7, hence 32,
  // and both calls share that one site.
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x8033C414u), (std::vector<u32>{32, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x8033CB78u), (std::vector<u32>{20}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x8033D350u), (std::vector<u32>{16}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x8033EFD0u), (std::vector<u32>{28}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x8034051Cu), (std::vector<u32>{52}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x803405F0u), (std::vector<u32>{48}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x80340790u), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x80340C3Cu), (std::vector<u32>{56}));
  EXPECT_EQ(testing::return_offsets(f, 0x803A4A68u, 0x80361BB8u), (std::vector<u32>{12, 12}));
}

}  // namespace
}  // namespace korv::game::engine_sprite_smoke_test
