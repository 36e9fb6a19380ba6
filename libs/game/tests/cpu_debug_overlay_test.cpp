// The CPU player's debug overlay on the port fixture: the player-type
// question and its flag, every mode's colour in both colour slots with the
// order of their byte stores, the marker point and its copies, the reach box
// on both facings (a NaN facing as left), the flash phase of negative
// counters, the mode-2 area, and the r3 left by the last drawing call.
#include "cpu_effect_fixture.h"

#include <limits>

namespace korv::game::cpu_player_test::debug_overlay {
namespace {

constexpr u32 kDraw = 0x800B395C;
constexpr u32 kPlayerType = 0x8003248C, kIdentity = 0x803421A4, kCapsule = 0x800096B4, kBox = 0x80009DD4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct CpuDebugOverlay : CpuEffectFixture {
  CpuDebugOverlay() {
    for (const u32 c : {kPlayerType, kIdentity, kCapsule, kBox}) stand_in(c);
    plant(kDraw, {kPlayerType, kIdentity, kCapsule, kBox, kBox});
    answers[kPlayerType] = 1;
    answers[kBox] = 0x4321;
    // Each box call returns its own value, 0x4322 for the first and 0x4323 for the second, so the
    // final r3 shows which call came last. The number comes from the size of boxes, so a test that
    // checks r3 must clear the list before each run.
    effects[kBox] = [this](rt::Cpu& cpu) {
      std::vector<u32> seen;
      for (u32 i = 0; i < 3; ++i) seen.push_back(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i));
      for (u32 i = 0; i < 3; ++i) seen.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
      seen.push_back(rt::read32(cpu, cpu.regs.gpr[5]));
      boxes.push_back(seen);
      cpu.regs.gpr[3] = 0x4321 + u32(boxes.size());
    };
    // Stores eight words: both end points from r4 and r5, then the colours behind r6 and r7 at
    // indexes 6 and 7.
    effects[kCapsule] = [this](rt::Cpu& cpu) {
      capsule.clear();
      for (const u32 r : {4u, 5u})
        for (u32 i = 0; i < 3; ++i) capsule.push_back(rt::read32(cpu, cpu.regs.gpr[r] + 4 * i));
      capsule.push_back(rt::read32(cpu, cpu.regs.gpr[6]));
      capsule.push_back(rt::read32(cpu, cpu.regs.gpr[7]));
    };
    f.set_u8(kFighter + 0xC, 3);
    f.set_f32(kFighter + 0xB0, 10.0f);
    f.set_f32(kFighter + 0xB4, 20.0f);
    f.set_f32(kFighter + 0xB8, -7.0f);
    f.set_f32(kFighter + 0x1ADC, 1.5f);
    f.set_f32(kFighter + 0x1AE0, -2.5f);
    f.set_f32(kFighter + 0x1FE4, 4.0f);
    f.set_f32(kFighter + 0x1FE8, 3.0f);
    f.set_f32(kFighter + 0x1FF0, 9.0f);
    f.set_f32(kFighter + 0x1AF4, 1.0f);
    f.set_f32(kFighter + 0x1AF8, 2.0f);
    f.set_f32(kFighter + 0x1AFC, 5.0f);
    f.set_f32(kFighter + 0x1B00, 6.0f);
    f.set_f32(kFighter + 0x2C, 1.0f);
  }
  std::vector<std::vector<u32>> boxes;
  std::vector<u32> capsule;
};

TEST_F(CpuDebugOverlay, PlayerTypeDecidesAndItsFlagIsOneBit) {
  struct Case {
    u8 flags;
    u32 flag_arg, type;
    bool drawn;
  };
  // 0x08 and 0xF7 are complements, so just that one bit may decide the flag argument. Type 0x101
  // has a low byte of 1 and still draws nothing, which shows that the whole word is compared.
  for (const Case& c : {Case{0x08, 1, 1, true}, Case{0xF7, 0, 1, true}, Case{0xFF, 1, 0, false},
                        Case{0x00, 0, 2, false}, Case{0x00, 0, 0x101, false}}) {
    f.set_u8(kFighter + 0x221F, c.flags);
    answers[kPlayerType] = c.type;
    boxes.clear();
    const mem::WriteLog log = run(kDraw, kGObj, 0x5555);
    const auto asked = f.calls_to(kPlayerType);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), 3u);
    EXPECT_EQ(asked[0].arg(4), c.flag_arg);
    // The four calls are the type question, the identity, the capsule and one box.
    EXPECT_EQ(f.calls().size(), c.drawn ? 4u : 1u);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.drawn ? 0x4322u : c.type);
    EXPECT_EQ(record_stores(log), std::vector<std::string>{});
  }
}

TEST_F(CpuDebugOverlay, MarkerColourByModeInBothSlots) {
  struct Case {
    u32 mode, colour;
  };
  // Modes 0 and 5 have no colour of their own and take 0xFFFF0060. So does 0x80000001, which would
  // match mode 1 if its top bit were dropped.
  for (const Case& c : {Case{1, 0x00FF0060}, Case{2, 0xFF000060}, Case{3, 0xFF000060}, Case{4, 0xFFFFFFFF},
                        Case{7, 0x0000FF60}, Case{10, 0xFF00FF60}, Case{18, 0x00000060}, Case{0, 0xFFFF0060},
                        Case{5, 0xFFFF0060}, Case{0xFFFFFFFF, 0xFFFF0060}, Case{0x80000001, 0xFFFF0060}}) {
    f.set_u32(kFighter + 0x1AA0, c.mode);
    const u32 sp = testing::kStackTop - 0x90;
    const mem::WriteLog log = run(kDraw, kGObj);
    ASSERT_EQ(capsule.size(), 8u);
    EXPECT_EQ(capsule[6], c.colour) << c.mode;
    EXPECT_EQ(capsule[7], c.colour) << c.mode;
    // The colour bytes go in pairs, red first.
    std::vector<std::string> colour_stores;
    // Each text begins with the address as eight hex digits. Only stores into the two colour slots
    // are kept, and the search ends after eight because the box colour later goes into the slot at
    // 0x84 again.
    for (const std::string& s : testing::store_texts(log)) {
      const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      if (addr >= sp + 0x80 && addr < sp + 0x88) colour_stores.push_back(fmt::format("{:02X}", addr - sp));
      if (colour_stores.size() == 8) break;
    }
    EXPECT_EQ(colour_stores, (std::vector<std::string>{"84", "80", "85", "81", "86", "82", "87", "83"}));
    const testing::StubCall capsule_call = f.calls_to(kCapsule)[0];
    EXPECT_EQ(capsule_call.arg(3), sp + 0x50);
    EXPECT_EQ(capsule_call.arg(6), sp + 0x84);
    EXPECT_EQ(capsule_call.arg(7), sp + 0x80);
    EXPECT_EQ(capsule_call.farg(1), 5.0);
    // The identity call gets the same buffer that the capsule then receives in r3.
    EXPECT_EQ(f.calls_to(kIdentity)[0].arg(3), sp + 0x50);
  }
}

TEST_F(CpuDebugOverlay, MarkerPointIsTheGoalOnZeroDepthTwice) {
  // The marker's depth must stay 0 whatever the fighter's is, although the boxes do take their z
  // from this field.
  f.set_f32(kFighter + 0xB8, 123.0f);
  const u32 sp = testing::kStackTop - 0x90;
  run(kDraw, kGObj);
  const std::vector<u32> point = {bits(1.5f), bits(-2.5f), bits(0.0f)};
  std::vector<u32> both = point;
  both.insert(both.end(), point.begin(), point.end());
  EXPECT_EQ(std::vector<u32>(capsule.begin(), capsule.begin() + 6), both);
  // These two copies are read from the frame's memory after the run, not from a drawing call's
  // arguments.
  for (const u32 copy : {0x08u, 0x14u})
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(sp + copy + 4 * i), point[i]) << copy;
  // The identity is asked for before the capsule is drawn.
  EXPECT_EQ(targets(), (std::vector<u32>{kPlayerType, kIdentity, kCapsule, kBox}));
}

TEST_F(CpuDebugOverlay, ReachBoxByFacingAndItsFlash) {
  struct Case {
    f32 facing;
    u8 flash;
    u32 counter, colour;
    bool right;
  };
  // The flash colours fit a signed remainder by three: 5 leaves 2 and is transparent, 4 leaves 1
  // and gives 0xFFFF00FF, and 3 leaves 0 and gives 0xFFFFFFFF. Negative counters leave no positive
  // remainder and take 0xFFFFFFFF too; read as unsigned, -2 would leave 2 and turn transparent.
  // 0xFE sets all bits but the flash bit, so its counter is ignored.
  const std::vector<Case> cases = {
      {1.0f, 0x00, 5, 0xFFFF0060, true},    {0.5f, 0x01, 5, 0x00000000, true},   {1.0f, 0x01, 4, 0xFFFF00FF, true},
      {1.0f, 0x01, 3, 0xFFFFFFFF, true},    {1.0f, 0x01, u32(-1), 0xFFFFFFFF, true},
      {1.0f, 0x01, u32(-2), 0xFFFFFFFF, true}, {1.0f, 0x01, u32(-4), 0xFFFFFFFF, true},
      {1.0f, 0xFE, 5, 0xFFFF0060, true},    {0.0f, 0x00, 0, 0xFFFF0060, false},  {-0.0f, 0x00, 0, 0xFFFF0060, false},
      {kNaN, 0x00, 0, 0xFFFF0060, false},   {-1.0f, 0x01, 0x80000000, 0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    boxes.clear();
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_u8(kFighter + 0x1B80, c.flash);
    f.set_u32(kFighter + 0x1B04, c.counter);
    f.set_u32(kFighter + 0x1AA0, 7);
    run(kDraw, kGObj);
    ASSERT_EQ(boxes.size(), 1u);
    // The box spans 3 behind and 4 ahead of x 10, and 9 up from y 20. That is 7 to 14 facing right
    // and 6 to 13 facing left.
    const std::vector<u32> right = {bits(7.0f), bits(29.0f), bits(-7.0f), bits(14.0f), bits(20.0f), bits(-7.0f)};
    const std::vector<u32> left = {bits(6.0f), bits(29.0f), bits(-7.0f), bits(13.0f), bits(20.0f), bits(-7.0f)};
    std::vector<u32> want = c.right ? right : left;
    want.push_back(c.colour);
    EXPECT_EQ(boxes[0], want) << c.facing << " " << i32(c.counter);
    const testing::StubCall box = f.calls_to(kBox)[0];
    EXPECT_EQ(box.arg(3), testing::kStackTop - 0x90 + 0x44);
    EXPECT_EQ(box.arg(4), testing::kStackTop - 0x90 + 0x38);
    // The box colour reuses the marker's slot at 0x84, so the capsule's colours have to be
    // captured during its own call.
    EXPECT_EQ(box.arg(5), testing::kStackTop - 0x90 + 0x84);
    // The marker keeps the mode's colour.
    EXPECT_EQ(capsule[6], 0x0000FF60u);
  }
}

TEST_F(CpuDebugOverlay, ModeTwoAreaAfterTheReachBox) {
  f.set_u32(kFighter + 0x1AA0, 2);
  f.set_u8(kFighter + 0x1B80, 0x01);
  f.set_u32(kFighter + 0x1B04, 4);
  struct Case {
    f32 facing;
    std::vector<u32> area;
  };
  // Facing right adds the offsets, 10 + 1 and 10 + 5. Otherwise they are subtracted and the ends
  // trade places, so the first corner keeps the smaller x and the larger y.
  for (const Case& c :
       {Case{1.0f, {bits(11.0f), bits(26.0f), bits(-7.0f), bits(15.0f), bits(22.0f), bits(-7.0f), 0xFF000060}},
        Case{kNaN, {bits(5.0f), bits(26.0f), bits(-7.0f), bits(9.0f), bits(22.0f), bits(-7.0f), 0xFF000060}}}) {
    boxes.clear();
    f.set_f32(kFighter + 0x2C, c.facing);
    run(kDraw, kGObj);
    ASSERT_EQ(boxes.size(), 2u);
    // A counter of 4 flashes the reach box, while the area keeps its red.
    EXPECT_EQ(boxes[0][6], 0xFFFF00FFu);
    EXPECT_EQ(boxes[1], c.area);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x4323u);
    // The reach box from the first box site, the mode-2 box from the second.
    EXPECT_EQ(testing::return_offsets(f, kDraw, kBox), (std::vector<u32>{16, 20}));
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::debug_overlay
