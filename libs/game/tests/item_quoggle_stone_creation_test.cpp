// The Quoggle stone's creation on the port fixture: the spawn descriptor in
// its frame (what it writes, in which order, and what it leaves as the
// stack held it), the direction word read as signed, the launch values
// handed on; and the Quoggle's spit run through the ported creation and the
// ported launch, so the facing that fctiwz gives arrives as the stone's.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_quoggle_stone_creation_test {
namespace item_quoggle_stone_creation_test {
namespace {

// Runs the ported creation with its callees stubbed and checks what it hands to them. The stub for
// kCreate copies the descriptor while the creation's frame is still live, passes its facing to the
// stone and returns made. run_spawn fills the frame with a known pattern beforehand, so untouched
// bytes can be told from written ones, and it keeps the write log for the order of stores. Tests
// either stub the launch to see its arguments or let the ported one run on the stone.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80650000, kStone = 0x80670000, kStoneItem = 0x80671000, kVector = 0x80680000;
constexpr u32 kJointTable = 0x806A0000, kMouth = 0x806B0000, kStoneCommon = 0x806C0000;

constexpr u32 kWorldPos = 0x8000B1CC, kNearest = 0x8008627C, kCameraBone = 0x800866DC, kCreate = 0x80268B18,
              kSound = 0x8026AE84, kSecondPos = 0x8026BB88, kAirColl = 0x8026DA08, kAnimRuns = 0x80272C6C,
              kHalt = 0x8027CAD8, kEnter = 0x80268E5C, kRandf = 0x80380528;
constexpr u32 kSpitAnim = 0x802E50B0, kJointMotion = 0x802E595C, kAim = 0x802E89D0, kSpawn = 0x802E8ADC;
// The creation's frame is 152 bytes and the descriptor starts 0x20 into it, 120 bytes below the
// stack top. The tests locate the descriptor from these two numbers, so they must follow any
// change of the frame.
constexpr u32 kFrame = 152, kDescAt = 0x20;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct QuoggleStoneCreation : ::testing::Test {
  testing::PortFixture f;
  // What the creation stub returns in r3. It is read at call time, so a test can set it to 0 after
  // SetUp to make the creation fail.
  u32 made = kStone;
  std::vector<u8> desc;         // the descriptor as the creation saw it
  std::vector<u32> desc_order;  // the words of the descriptor stored, in order
  mem::WriteLog log;

  void SetUp() override {
    f.register_unit("vantor/it/kinds/itquogglestone");
    // Three different words, so that a swapped or missing component of the position is noticed.
    f.stub(kSecondPos, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0xC0DE0000 + k);
    });
    f.stub(kCreate, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 i = 0; i < 0x4C; ++i) desc.push_back(rt::read8(c, c.regs.gpr[3] + i));
      // The new stone faces as the descriptor says.
      rt::write32(c, kStoneItem + item::facing, rt::read32(c, c.regs.gpr[3] + 0x38));
      c.regs.gpr[3] = made;
    });
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kStone + 0x2C, kStoneItem);
    f.set_u32(kStoneItem + item::attrs, kStoneCommon);
    f.set_f32(kStoneCommon + item_attrs::gravity, 0.5f);
    for (const u32 s : {kNearest, kCameraBone, kRandf}) f.stub(s);
    item_smoke::plant(f, kAim, {kNearest, kCameraBone, kRandf});
    item_smoke::plant(f, kSpawn, {kSecondPos, kCreate, kAim});
    f.set_f32(kVector, 3.0f);
    f.set_f32(kVector + 4, -4.0f);
    // A huge z that cannot be mistaken for the 0.0 the creation has to put in its place.
    f.set_f32(kVector + 8, 1.0e30f);
  }
  // Runs the creation once from a dirty stack and leaves the results in desc, log and the
  // fixture's call list. Both halves of f1 to f3 get the same value.
  void run_spawn(u32 dir, f64 f1, f64 f2, f64 f3) {
    // The stack as an earlier call left it.
    for (u32 a = testing::kStackTop - kFrame; a < testing::kStackTop; a += 4) f.set_u32(a, 0xA5A5A5A5);
    // The fill byte 0xA5 already has its top bit set, which would hide the store. 0x35 has it
    // clear, so setting just that bit gives 0xB5. This has to follow the fill, which would
    // overwrite it.
    f.set_u8(testing::kStackTop - kFrame + kDescAt + 0x44, 0x35);
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = kVector;
    r.gpr[5] = dir;
    r.fpr[1] = {f1, f1};
    r.fpr[2] = {f2, f2};
    r.fpr[3] = {f3, f3};
    f.clear_calls();
    log = f.call(kSpawn);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
  }
  // Joins four bytes in the guest's big-endian order. The descriptor must have been captured
  // first, which is why the tests assert its size before they call this.
  u32 desc_word(u32 off) const {
    return u32(desc[off]) << 24 | u32(desc[off + 1]) << 16 | u32(desc[off + 2]) << 8 | desc[off + 3];
  }
  // The descriptor's words stored, in order, one entry per run of stores to
  // one word.
  std::vector<u32> word_order() const {
    // Byte and halfword stores count for the word that holds them. Only neighbouring repeats are
    // merged, so coming back to a word later adds a second entry. The word at 0x48 is outside the
    // range and is checked by its fill pattern instead.
    const u32 base = testing::kStackTop - kFrame + kDescAt;
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= base && e.addr < base + 0x48) {
        const u32 w = (e.addr - base) & ~3u;
        if (out.empty() || out.back() != w) out.push_back(w);
      }
    return out;
  }
};

TEST_F(QuoggleStoneCreation, TheDescriptorInItsFrameAndTheOrderOfItsStores) {
  f.stub(kAim);
  run_spawn(0xFFFFFFFF, 1.25, -0.375, 2.5);
  ASSERT_EQ(desc.size(), 0x4Cu);
  const u32 d = testing::kStackTop - kFrame + kDescAt;
  EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), d);
  EXPECT_EQ(f.calls_to(kCreate)[0].sp, testing::kStackTop - kFrame);
  EXPECT_EQ(f.calls_to(kSecondPos)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSecondPos)[0].arg(4), d + 0x14);
  EXPECT_EQ(desc_word(0x00), 0u);
  EXPECT_EQ(desc_word(0x04), kGObj);
  EXPECT_EQ(desc_word(0x08), 47u);
  EXPECT_EQ(desc_word(0x14), 0xC0DE0000u);
  EXPECT_EQ(desc_word(0x20), bits(3.0f));
  EXPECT_EQ(desc_word(0x24), bits(-4.0f));
  EXPECT_EQ(desc_word(0x28), 0u) << "z replaced by 0.0";
  EXPECT_EQ(desc_word(0x38), bits(-1.0f));
  EXPECT_EQ(desc_word(0x3C) >> 16, 0u);
  EXPECT_EQ(desc_word(0x3C) & 0xFFFF, 0xA5A5u) << "only the halfword";
  EXPECT_EQ(desc_word(0x40), 0u);
  EXPECT_EQ(desc[0x44], 0xB5) << "only the top bit set";
  EXPECT_EQ(desc[0x45], 0xA5);
  for (const u32 off : {0x0Cu, 0x10u, 0x2Cu, 0x30u, 0x34u, 0x48u}) EXPECT_EQ(desc_word(off), 0xA5A5A5A5u) << off;
  // The words 0x14 to 0x1C are written by the stub for kSecondPos, so their place in the list also
  // fixes when that call happens: after the vector is copied and before the facing is stored.
  EXPECT_EQ(word_order(),
            (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38, 0x3C, 0x00, 0x04, 0x44, 0x40}));
  const auto aim = f.calls_to(kAim);
  ASSERT_EQ(aim.size(), 1u);
  EXPECT_EQ(aim[0].arg(3), kStone);
  EXPECT_EQ(aim[0].farg(1), 1.25);
  EXPECT_EQ(aim[0].farg(2), -0.375);
  EXPECT_EQ(aim[0].farg(3), 2.5);
  EXPECT_EQ(aim[0].lr, kSpawn + 12);
}

TEST_F(QuoggleStoneCreation, TheDirectionWordIsReadSigned) {
  struct Case {
    u32 dir, facing;
  };
  // Read as unsigned, 0x80000000 would give plus 2^31, which is 0x4F000000, instead of minus 2^31.
  // The others test rounding to a single: 0x7FFFFFFF goes up to 2^31, and 16777219 lies halfway
  // between 16777218 and 16777220 and goes to the even one, 0x4B800002.
  const Case cases[] = {{1, bits(1.0f)},          {0xFFFFFFFF, bits(-1.0f)}, {0, 0},
                        {0x80000000, 0xCF000000}, {0x7FFFFFFF, 0x4F000000},  {0x80000001, 0xCF000000},
                        {16777219, 0x4B800002}};
  f.stub(kAim);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.dir);
    run_spawn(c.dir, 1.0, 0.0, 1.0);
    ASSERT_EQ(desc.size(), 0x4Cu);
    EXPECT_EQ(desc_word(0x38), c.facing);
  }
}

TEST_F(QuoggleStoneCreation, WithoutAStoneNothingIsLaunched) {
  f.stub(kAim);
  // With no stone there is nothing to pass to the launch, so the call list has to end at kCreate.
  made = 0;
  run_spawn(1, 1.0, 0.0, 1.0);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSecondPos, kCreate}));
}

TEST_F(QuoggleStoneCreation, TheLaunchValuesArriveAsSingles) {
  f.stub(kAim);
  // The payload sits in the lowest bit, which a trip through a single would drop. It is compared
  // as bits because a NaN never equals itself.
  const f64 nan = std::bit_cast<f64>(u64(0x7FF8000000000001));
  run_spawn(1, 0.1, -1.0e-3, nan);
  const auto aim = f.calls_to(kAim);
  ASSERT_EQ(aim.size(), 1u);
  EXPECT_EQ(aim[0].farg(1), f64(0.1f));
  EXPECT_EQ(aim[0].farg(2), f64(-1.0e-3f));
  EXPECT_EQ(std::bit_cast<u64>(aim[0].farg(3)), 0x7FF8000000000001u) << "a NaN passes as it is";
}

// The launch keeps speed and limits in f29 to f31 by moving their first
// halves only, and gives back the caller's first halves from its frame: the
// caller's registers come back whole.
TEST_F(QuoggleStoneCreation, TheLaunchGivesTheCallersSavedRegistersBackWhole) {
  rt::Regs& r = f.cpu().regs;
  // Both ways through the launch are run, with nobody found and with an opponent, since each has
  // to restore the registers.
  for (const u32 answer_nearest : {0u, 1u}) {
    SCOPED_TRACE(answer_nearest);
    f.stub(kNearest, [answer_nearest](rt::Cpu& c) { c.regs.gpr[3] = answer_nearest != 0 ? 0x80700000 : 0; });
    f.set_f32(kStoneItem + item::facing, 1.0f);
    r.fpr[1] = {2.0, 111.0};
    r.fpr[2] = {-1.0, 222.0};
    r.fpr[3] = {1.0, 333.0};
    // The two halves of each register differ, so restoring one half into both, or leaving the
    // launch's own value in either, fails the checks below.
    r.fpr[29] = {29.5, 290.5};
    r.fpr[30] = {30.5, 300.5};
    r.fpr[31] = {31.5, 310.5};
    r.gpr[31] = 0x31313131;
    r.gpr[3] = kStone;
    f.call(kAim);
    EXPECT_EQ(r.fpr[29].ps0, 29.5);
    EXPECT_EQ(r.fpr[29].ps1, 290.5);
    EXPECT_EQ(r.fpr[30].ps0, 30.5);
    EXPECT_EQ(r.fpr[30].ps1, 300.5);
    EXPECT_EQ(r.fpr[31].ps0, 31.5);
    EXPECT_EQ(r.fpr[31].ps1, 310.5);
    EXPECT_EQ(r.gpr[31], 0x31313131u);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
  }
}

TEST_F(QuoggleStoneCreation, TheCreationLeavesTheCallersSavedRegistersAlone) {
  f.stub(kAim);
  rt::Regs& r = f.cpu().regs;
  // Registers 14 to 31 belong to the caller in both files. Each value carries its register number,
  // r31 holding 0x1F1F1F1F, so a mix-up names its source. run_spawn itself sets only r3 to r5 and
  // f1 to f3, so these values last until the call.
  for (u32 n = 14; n < 32; ++n) {
    r.fpr[n] = {n + 0.5, -(n + 0.25)};
    r.gpr[n] = 0x01010101 * n;
  }
  run_spawn(1, 1.25, -0.375, 2.5);
  for (u32 n = 14; n < 32; ++n) {
    EXPECT_EQ(r.fpr[n].ps0, n + 0.5) << n;
    EXPECT_EQ(r.fpr[n].ps1, -(n + 0.25)) << n;
    EXPECT_EQ(r.gpr[n], 0x01010101 * n) << n;
  }
}

// The spit, the creation and the launch all ported: the facing the spit
// truncates arrives as the stone's facing, and the launch runs along it.
TEST_F(QuoggleStoneCreation, TheSpitsFacingThroughTheCreationAndTheLaunch) {
  // SetUp registers only the stone's unit; the spit lives in the Quoggle's. kAim is not stubbed
  // here, so the real launch writes the velocity checked below.
  f.register_unit("vantor/it/kinds/itquoggle");
  for (const u32 s : {kWorldPos, kSound, kAirColl, kHalt, kEnter, kJointMotion}) f.stub(s);
  f.stub(kAnimRuns, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u32(kItem + item::joint_table, kJointTable);
  f.set_u32(kJointTable + 0x38, kMouth);
  f.set_f32(kAttrs + 0x10, 1.5f);
  f.set_f32(kAttrs + 0x14, -2.0f);
  f.set_f32(kAttrs + 0x18, 2.0f);
  f.set_f32(0x804DD838, 0.0f);
  item_smoke::plant(f, kSpitAnim, {kJointMotion, kWorldPos, kSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter});
  struct Case {
    f32 facing;
    u32 stone_facing, vx;
  };
  // The facing is cut toward zero to an integer, so 0.5 and -0.75 both become 0, and without a
  // sign, since integers have no negative zero. A NaN converts to 0x80000000, which is -2^31 as a
  // float. The x velocity is that facing times the speed of 1.5, hence -3221225472 for the NaN.
  const Case cases[] = {{1.0f, bits(1.0f), bits(1.5f)},
                        {-1.0f, bits(-1.0f), bits(-1.5f)},
                        {0.5f, 0, 0},
                        {-0.75f, 0, 0},
                        {std::numeric_limits<f32>::quiet_NaN(), 0xCF000000, bits(-3221225472.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    // Emptied for each case so that the size check after the call proves this spit reached the
    // creation and did not just find the previous descriptor.
    desc.clear();
    f.set_f32(kItem + item::facing, c.facing);
    // Set back for each case, so that every spit starts from the same value on the shared item.
    f.set_u16(kItem + 0xE06, 0);
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    f.call(kSpitAnim);
    ASSERT_EQ(desc.size(), 0x4Cu);
    EXPECT_EQ(desc_word(0x38), c.stone_facing);
    EXPECT_EQ(desc_word(0x04), kGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kStoneItem + item::vel), c.vx);
    EXPECT_EQ(f.calls_to(kNearest).size(), 1u);
    // The search for an opponent has to start from the new stone's position and not from the
    // Quoggle's.
    EXPECT_EQ(f.calls_to(kNearest)[0].arg(3), kStoneItem + item::pos);
  }
}

}  // namespace
}  // namespace item_quoggle_stone_creation_test
}  // namespace korv::game::item_quoggle_stone_creation_test
