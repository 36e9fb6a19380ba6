// The video mode choice of the save block's boot and card-load steps on the
// port fixture: the mode records' addresses come from the planted guest code.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_video_mode_smoke_test {
namespace gm_video_mode_smoke {
namespace {

// Checks which video mode record the port passes to VISetConfigure for the four mixes of
// progressive and deflicker, at boot and after a card load. The port takes the record addresses
// from guest instructions, so the tests first plant load-and-call sequences in the order the
// function expects. The fixture logs r3 of the VISetConfigure calls in modes, which a test must
// clear between rounds. The card-load tests also check the order of the steps that come before the
// mode is set.
constexpr u32 kFromPrefs = 0x8015F500;
constexpr u32 kFromArgument = 0x8015F588;
constexpr u32 kAfterCardLoad = 0x8015FA34;
constexpr u32 kVISetConfigure = 0x80376718;
constexpr u32 kResetRegion = 0x8015F600;
constexpr u32 kCardRegionIntact = 0x8001B6E0;
constexpr u32 kPowerCount = 0x80162B98;
constexpr u32 kAudio = 0x80028690;
constexpr u32 kCardData = 0x8015CC40;
constexpr u32 kDebugUnlocks[] = {0x80164F18, 0x8016468C, 0x8017297C, 0x801741FC};
constexpr u32 kDbLevel = 0x804D4A08;
constexpr u32 kDbUnlock = 0x804D6B20;

constexpr u32 kBoth = 0x803D4A80;
constexpr u32 kDeflickerOnly = 0x80401168;
constexpr u32 kProgressiveOnly = 0x80401234;  // fixture addresses of the other two
constexpr u32 kNeither = 0x8040F0F0;
constexpr u32 kBootProgressive = 0x8046B0F8;
constexpr u32 kBlockPointer = 0x804D3EE0;
constexpr u32 kBlock = 0x80600000;

// Encodes lis r3 with the upper half of the address. addi sign-extends its lower half, so 0x8000
// is added first to make up for a negative one: 0x8040F0F0 needs 0x8041 here, because 0xF0F0 then
// subtracts 0x0F10.
u32 lis(u32 value) { return 15u << 26 | 3u << 21 | ((value + 0x8000) >> 16); }
u32 addi(u32 value) { return 14u << 26 | 3u << 21 | 3u << 16 | (value & 0xFFFF); }

struct VideoMode : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> modes;
  VideoMode() {
    f.register_unit("vantor/gm/gmmain_lib");
    f.stub(kVISetConfigure, [this](rt::Cpu& c) { modes.push_back(c.regs.gpr[3]); });
    f.set_u32(kBlockPointer, kBlock);
  }
  // Four calls, each after the load of its record, at `at`.
  void plant_choice(u32 at, std::initializer_list<u32> records) {
    for (const u32 r : records) {
      f.set_u32(at, lis(r));
      f.set_u32(at + 4, addi(r));
      // A bl holds a distance relative to itself, so the word is built from its own address, at +
      // 8.
      f.set_u32(at + 8, bl_word(at + 8, kVISetConfigure));
      at += 12;
    }
  }
};

TEST_F(VideoMode, ChoosesTheRecordOfEachCase) {
  struct Case {
    u32 progressive, deflicker, mode;
  } cases[] = {{1, 1, kBoth}, {1, 0, kProgressiveOnly}, {0, 1, kDeflickerOnly}, {0, 0, kNeither}};
  // The order of the records matters, since it tells the port which address belongs to which case.
  plant_choice(kFromPrefs + 0x20, {kBoth, kProgressiveOnly, kDeflickerOnly, kNeither});
  // The other layout: the halves swapped and the inner choice inverted.
  plant_choice(kFromArgument + 0x10, {kNeither, kDeflickerOnly, kProgressiveOnly, kBoth});
  for (const Case& c : cases) {
    f.set_u32(kBootProgressive, c.progressive);
    f.set_u8(kBlock + 0x1CC5, u8(c.deflicker));
    f.call(kFromPrefs);
    // 0x100 has a zero low byte, so the choice comes out right only if the port tests the whole
    // argument word.
    f.cpu().regs.gpr[3] = c.deflicker ? 0x100 : 0;
    f.call(kFromArgument);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0], c.mode) << c.progressive << c.deflicker;
    EXPECT_EQ(modes[1], c.mode) << c.progressive << c.deflicker;
    modes.clear();
  }
}

TEST_F(VideoMode, CodeWithoutTheChoiceIsFatal) {
  // Compared with the order accepted above, the two middle records have changed places. The port
  // must throw before it sets a mode.
  plant_choice(kFromPrefs + 0x20, {kBoth, kDeflickerOnly, kProgressiveOnly, kNeither});
  EXPECT_ANY_THROW(f.call(kFromPrefs));
  EXPECT_TRUE(modes.empty());
}

struct CardLoad : VideoMode {
  CardLoad() {
    for (const u32 target : {kResetRegion, kCardRegionIntact, kPowerCount, kAudio}) f.stub(target);
    for (const u32 target : kDebugUnlocks) f.stub(target);
    f.stub(kCardData, [](rt::Cpu& c) { c.regs.gpr[3] = kBlock + 0x1868; });
    std::vector<u32> calls = {kCardRegionIntact, kPowerCount, kResetRegion};
    calls.insert(calls.end(), std::begin(kDebugUnlocks), std::end(kDebugUnlocks));
    calls.insert(calls.end(), {kAudio, kCardData});
    // The nine call words take up 0x24 bytes, so they end before the mode choice planted at offset
    // 0x40.
    for (u32 k = 0; k < calls.size(); ++k) f.set_u32(kAfterCardLoad + 4 * k, bl_word(kAfterCardLoad + 4 * k, calls[k]));
    plant_choice(kAfterCardLoad + 0x40, {kBoth, kProgressiveOnly, kDeflickerOnly, kNeither});
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& call : f.calls()) out.push_back(call.target);
    return out;
  }
};

TEST_F(CardLoad, RebuildsEveryRegionThenSetsTheMode) {
  f.set_u32(kBootProgressive, 0);
  f.set_u8(kBlock + 0x1CC5, 1);
  // With 1 in r3 the regions 1 to 8 are all reset, in rising order and with 0 as second argument,
  // and none is asked whether it is intact.
  f.cpu().regs.gpr[3] = 1;
  f.call(kAfterCardLoad);
  u32 region = 0;
  for (const auto& call : f.calls())
    if (call.target == kResetRegion) {
      EXPECT_EQ(call.arg(3), ++region);
      EXPECT_EQ(call.arg(4), 0u);
    }
  EXPECT_EQ(region, 8u);
  EXPECT_TRUE(f.calls_to(kCardRegionIntact).empty());
  EXPECT_TRUE(f.calls_to(kDebugUnlocks[0]).empty());
  EXPECT_EQ(modes, std::vector<u32>{kDeflickerOnly});
}

TEST_F(CardLoad, IntactRegionsStayAndTheDebugLevelUnlocksAll) {
  f.stub(kCardRegionIntact, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kDbLevel, 3);
  f.set_u32(kDbUnlock, 1);
  f.set_u32(kBootProgressive, 1);
  f.cpu().regs.gpr[3] = 2;
  f.call(kAfterCardLoad);
  // The parentheses matter: they make eight copies of one address, where braces would make a list
  // of two values.
  std::vector<u32> expected(8, kCardRegionIntact);
  expected.insert(expected.begin() + 1, kPowerCount);  // region 1 on a cold boot
  expected.insert(expected.end(), std::begin(kDebugUnlocks), std::end(kDebugUnlocks));
  expected.insert(expected.end(), {kAudio, kCardData, kVISetConfigure});
  EXPECT_EQ(targets(), expected);
  EXPECT_EQ(rt::read8(f.cpu(), kBlock + 0x186C), 0xFFu);
  EXPECT_EQ(modes, std::vector<u32>{kProgressiveOnly});
}

}  // namespace
}  // namespace gm_video_mode_smoke
}  // namespace korv::game::gm_video_mode_smoke_test
