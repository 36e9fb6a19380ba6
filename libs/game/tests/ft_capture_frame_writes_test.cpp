// What the capture ports write into their own frames, on the port fixture
// with guest code written from the steps: the zeroed local record of the
// squeeze, wait and thrown-switch steps (eight zero bytes upward, then one
// more at its first byte), and the conversions through their frame slots
// (the escape timers' player term and handicap, the damage inside, the
// release angle's truncation, the wriggle's mash directions and the flick
// windows' counters).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the bytes that the capture functions leave in their own stack frames, which a comparison
// of results alone would not reveal. The fixture loads the guest code, stubs the callees and fills
// the records and constants; call then runs one function and keeps its write log. A test finds the
// frame by subtracting the function's frame size from the stack top, and examines either the
// memory left there or the order of the logged stores. Those addresses hold just as long as the
// listed frame sizes match the functions.
const korv::testing::GuestCode& guest_code_ft_capture_drazen();
const korv::testing::GuestCode& guest_code_ft_capture_holds();
const korv::testing::GuestCode& guest_code_ft_capture_enemy_seize();
const korv::testing::GuestCode& guest_code_ft_capture_enemy_swallow();
const korv::testing::GuestCode& guest_code_ft_capture_puvel();

namespace korv::game::capture_frame_writes_test {
namespace {

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A40000, kPartnerGObj = 0x80A60000;
constexpr u32 kPartner = 0x80A70000, kSda2 = 0x804DF9E0;

// One logged write, reduced to its start address and its length in bytes.
struct Store {
  u32 addr, size;
};

// Holds the fixture and the log of the latest call. Tests change registers or memory first and
// then use call.
struct FrameWrites : ::testing::Test {
  testing::PortFixture f;
  mem::WriteLog log;
  FrameWrites() {
    for (const char* unit : {"ftCo_CaptureDrazen", "ftCo_CaptureDamageDrazen", "ftCo_CaptureWaitDrazen",
                             "ftCo_ThrownDrazen", "ftCo_CapturePuvel", "ftCo_CaptureWaitPuvel"})
      f.register_unit(std::string("vantor/ft/kinds/ftCommon/") + unit);
    f.register_unit("vantor/ft/ftCo_800C7590");
    f.register_unit("vantor/ft/ftCo_800C78B0");
    for (const auto* code : {&guest_code_ft_capture_drazen(), &guest_code_ft_capture_holds(),
                             &guest_code_ft_capture_enemy_seize(), &guest_code_ft_capture_enemy_swallow(),
                             &guest_code_ft_capture_puvel()})
      f.set_bytes(code->base, std::vector<u8>(code->bytes.begin(), code->bytes.end()));
    // These callees have no result that the tests supply, so plain stubs suffice. The groups after
    // them set f1 or r3, because their callers compute or branch with the answer.
    for (const u32 callee : {0x800693ACu, 0x8007E2F4u, 0x8006EBA4u, 0x8007DB58u, 0x8009750Cu, 0x800DD168u,
                             0x8008DCE0u, 0x8007D7FCu, 0x8007E2FCu, 0x8007DBCCu, 0x802EAAECu, 0x8007EBACu,
                             0x80030E44u, 0x8006CC7Cu, 0x80043670u, 0x800471F8u, 0x80008D30u, 0x800788D4u,
                             0x8006CC30u, 0x8008D930u, 0x8008E908u, 0x803732E8u, 0x8006F190u, 0x800F598Cu,
                             0x800F5954u, 0x800F5A04u, 0x800F5A60u, 0x800DC750u, 0x800DA698u})
      f.stub(callee);
    for (const u32 callee : {0x80132DD0u, 0x80132DE0u, 0x80079EA8u, 0x800F5B00u, 0x800F5B10u})
      f.stub(callee, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    for (const u32 callee : {0x8006F238u, 0x8007DC08u, 0x8007500Cu, 0x800F597Cu})
      f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Answering 1 makes the hold step run its flick checks, which the flick counter test depends
    // on.
    f.stub(0x800F5A38, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(0x80033BB8, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
    // A negative handicap exercises the signed conversion: -3 with its sign bit flipped is
    // 0x7FFFFFFD, the low word expected in the slot.
    f.stub(0x80033798, [](rt::Cpu& c) { c.regs.gpr[3] = u32(-3); });
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    f.set_u32(kFighter + 0x1A58, kPartnerGObj);
    f.set_u32(0x804D6554, kCommon);
    // The double made of 0x43300000 and 0x80000000 is 2^52 + 2^31, the bias subtracted when a
    // signed integer is converted through memory. The pair at 0x1020 is plain 2^52, for unsigned
    // values.
    f.set_u32(kSda2 + 0x1000, 0x43300000);
    f.set_u32(kSda2 + 0x1004, 0x80000000);
    f.set_u32(kSda2 + 0x1020, 0x43300000);
    f.set_u32(kSda2 + 0x1024, 0);
    f.set_f32(kSda2 + 0x1018, 0.0f);
    f.set_f32(kSda2 + 0x1028, 1.0f);
    f.set_f32(kSda2 + 0x102C, -1.0f);
    f.set_f32(kSda2 + 0x1030, 360.0f);
    f.set_f32(kSda2 + 0x1034, 180.0f);
    f.set_f32(kFighter + 0x1A4C, 50.0f);
    f.set_f32(kFighter + 0x2C, 1.0f);
  }
  // The stores of the call inside [lo, hi), in order.
  std::vector<Store> stores_in(u32 lo, u32 hi) const {
    std::vector<Store> out;
    // A store's text begins with eight hex digits of address and two separating characters,
    // followed by two digits per byte. A word store is thus 18 characters long, and (18 - 10) / 2
    // gives 4.
    for (const std::string& s : testing::store_texts(log)) {
      const u32 addr = std::stoul(s.substr(0, 8), nullptr, 16);
      const u32 size = u32(s.size() - 10) / 2;
      // The filter looks at the start address, so a store that begins below lo is left out even if
      // it reaches into the range.
      if (addr >= lo && addr < hi) out.push_back({addr, size});
    }
    return out;
  }
  u32 at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Sets r3 and r4 alone; a function that takes more needs r5, r6 or f1 filled before this. The
  // log is replaced by each call.
  u32 call(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(FrameWrites, LocalRecordIsZeroedUpwardThenAtItsFirstByte) {
  // The frame size differs by function, and with it the record's address. The last one also takes
  // the state to switch to, 281, in r4.
  const struct {
    u32 fn, frame, r4;
  } cases[] = {
      {0x800BCA54, 32, 0}, {0x800BCB80, 32, 0}, {0x800BCC7C, 32, 0}, {0x800BCD5C, 32, 0}, {0x800BCE64, 48, 281},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    const u32 sp = testing::kStackTop - k.frame;
    // A nonzero fill makes the final zero check meaningful, since untouched stack could already be
    // zero.
    for (u32 i = 0; i < 8; ++i) rt::write8(f.cpu(), sp + 8 + i, 0xEE);
    call(k.fn, k.r4);
    const std::vector<Store> s = stores_in(sp + 8, sp + 16);
    // The loop and back() below need a store to look at, and the pattern needs at least two, so
    // the test stops here otherwise.
    ASSERT_GE(s.size(), 2u);
    u32 next = sp + 8;
    // The stores before the last must join without gap or overlap but may have any width: two
    // words at sp + 8 and sp + 12 end at sp + 16, and so would eight single bytes. The last one is
    // the extra byte, checked separately.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      EXPECT_EQ(s[i].addr, next);
      next = s[i].addr + s[i].size;
    }
    EXPECT_EQ(next, sp + 16);
    EXPECT_EQ(s.back().addr, sp + 8);
    EXPECT_EQ(s.back().size, 1u);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(rt::read8(f.cpu(), sp + 8 + i), 0);
  }
}

TEST_F(FrameWrites, ConversionsGoThroughTheirSlots) {
  // slot is the offset of the eight-byte conversion slot inside the frame, and low is the integer
  // with its sign bit flipped. For a damage of -5 that is 0x7FFFFFFB.
  const struct {
    const char* what;
    u32 fn, frame, slot, low, r4;
  } cases[] = {
      // the handicap's conversion is the last through the slot
      {"seizing enemy's timer", 0x800C7590, 56, 32, u32(-3) ^ 0x80000000, 0},
      {"swallowing enemy's timer", 0x800C78B0, 64, 40, u32(-3) ^ 0x80000000, kPartnerGObj},
      {"damage inside", 0x800C7C60, 24, 16, u32(-5) ^ 0x80000000, u32(-5)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 sp = testing::kStackTop - k.frame;
    call(k.fn, k.r4);
    EXPECT_EQ(at(sp + k.slot), 0x43300000u);
    EXPECT_EQ(at(sp + k.slot + 4), k.low);
    // low word before the high word, at each conversion
    const std::vector<Store> s = stores_in(sp + k.slot, sp + k.slot + 8);
    // front() on an empty list would be undefined, so a function that wrote nothing to the slot
    // ends the test here.
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front().addr, sp + k.slot + 4);
  }
}

TEST_F(FrameWrites, ReleaseAngleIsTruncatedThroughItsSlot) {
  // This function's frame is 384 bytes, and the truncated angle is expected 0x14 into it.
  const u32 sp = testing::kStackTop - 384;
  constexpr u32 kPos = 0x80AC0000;
  // The two positions and the descriptor can share one address, as the test looks at the angle
  // alone.
  f.cpu().regs.gpr[5] = kPos;
  f.cpu().regs.gpr[6] = kPos;
  f.cpu().regs.fpr[1] = {-30.0, -30.0};
  call(0x800C7B0C, kPos);
  // Facing is 1 in the fixture, so -30 gains 360 and is mirrored: 180 - 330 = -150. The same word
  // must be in the frame and in the record.
  EXPECT_EQ(at(sp + 0x14), u32(-150));
  EXPECT_EQ(at(kFighter + 0x1848), u32(-150));
}

TEST_F(FrameWrites, FlickCountersConvertThroughTheirSlots) {
  // The down flick's counter and the sideways window and counter.
  f.set_f32(kFighter + 0x624, -0.9f);
  f.set_f32(kCommon + 0x464, -0.7f);
  f.set_f32(kCommon + 0x468, 3.5f);
  f.set_f32(kCommon + 0x70, 0.7f);
  // The counter is an unsigned byte, so it enters the slot unflipped as 7 under the high word
  // 0x43300000. At 7 it is past the window of 3.5, but the conversion still leaves its trace.
  rt::write8(f.cpu(), kFighter + 0x671, 7);
  call(0x800BD6EC);
  EXPECT_EQ(at(testing::kStackTop - 32 + 16), 0x43300000u);
  EXPECT_EQ(at(testing::kStackTop - 32 + 20), 7u);
  f.set_f32(kFighter + 0x620, 0.9f);
  f.set_f32(kCommon + 0x3C, 0.65f);
  // The sideways window is a signed word and the counter an unsigned byte, so -2 appears with its
  // sign bit flipped while 9 appears as it is, in separate slots.
  f.set_u32(kCommon + 0x40, u32(-2));
  rt::write8(f.cpu(), kFighter + 0x670, 9);
  // The object needs a root joint here: with this word at zero and the timer run out, the same
  // function stops on an assertion.
  f.set_u32(kGObj + 0x28, 0x80A90000);
  call(0x800BD7BC);
  const u32 sp = testing::kStackTop - 64;
  EXPECT_EQ(at(sp + 44), u32(-2) ^ 0x80000000);
  EXPECT_EQ(at(sp + 36), 9u);
}

}  // namespace
}  // namespace korv::game::capture_frame_writes_test
