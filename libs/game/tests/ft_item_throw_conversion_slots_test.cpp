// The throw unit's and the barrels' number conversions through the stack as
// the ports write them, on guest code written from the functions' steps:
// each integer-to-float conversion in the slot of its place in the steps
// (the stick's frame counters, then the frame window; the speed percentage,
// then the angle), and the launch angle's fctiwz image in its slot.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "ft_damage_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_item_throw_checks();
const korv::testing::GuestCode& guest_code_ft_item_throw_release();
const korv::testing::GuestCode& guest_code_ft_barrel_item();
const korv::testing::GuestCode& guest_code_ft_barrel_stage();

namespace korv::game::ft_state_test::item_throw_conversion_slots {
namespace {

// The regions lie 0x10000 bytes apart, so a store through one pointer does not land in another's
// data.
constexpr u32 kItem = 0x80640000, kTable = 0x80650000, kOut = 0x80660000, kJoint = 0x80670000;
constexpr u32 kR2 = 0x804DF9E0;

struct Slots : DamageFixture {
  Slots() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemThrow");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Barrel");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_BarrelWait");
    for (const auto* code : {&guest_code_ft_item_throw_checks(), &guest_code_ft_item_throw_release(),
                             &guest_code_ft_barrel_item(), &guest_code_ft_barrel_stage()})
      f.set_bytes(code->base, std::vector<u8>(code->bytes.begin(), code->bytes.end()));
    f.set_f32(kR2 - 0x7000, 1.0f);
    f.set_f32(kR2 - 0x6FFC, 0.0f);
    f.set_f32(kR2 - 0x6FF8, 0.01f);
    f.set_f32(kR2 - 0x6FF4, 0.017453292f);
    // High words of the doubles used to turn integers into floats. With a zero low word the double
    // is 2^52, for unsigned values; with 0x80000000 it is 2^52 + 2^31, for signed values whose top
    // bit was flipped. The code stores the integer as the low word of such a double and subtracts
    // the constant, which is why the tests look at low-word slots.
    f.set_u32(kR2 - 0x6FF0, 0x43300000);
    f.set_u32(kR2 - 0x6FE8, 0x43300000);
    f.set_u32(kR2 - 0x6FE4, 0x80000000);
    f.set_f32(kR2 - 0x6FDC, 360.0f);
    f.set_f32(kR2 - 0x6FD8, 180.0f);
    // The release table is reached through this pointer, so the pointer must be set before a
    // release runs.
    f.set_u32(0x804D6550, kTable);
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kGObj + 0x28, kJoint);
    for (const u32 callee : {0x8026B30Cu, 0x800DF50Cu, 0x8007D964u, 0x8007D99Cu, 0x800957F4u, 0x800958FCu,
                             0x80095744u, 0x80095700u, 0x8026B334u, kChangeMotionState, 0x8006EBA4u, 0x80095EFCu,
                             0x80326240u, 0x803263D4u})
      stand_in(callee);
    for (const u32 callee : {0x800866DCu, 0x80043680u, 0x80008D30u, 0x80079EA8u, 0x800787B4u, 0x8008DCE0u,
                             0x80076064u, 0x800788D4u, 0x8006CC30u})
      stand_in(callee);
  }
  // The stores into the frame of a function that opened `frame` bytes.
  std::vector<std::string> frame_stores(u32 frame, std::initializer_list<u32> offsets) const {
    // Slots are given relative to the lowered stack pointer: offset 0x14 in an 88-byte frame is
    // kStackTop - 0x44. Matches come back in the order of the log, not of the offsets, so
    // comparing the lists also checks the order of the stores. A wider store that starts below a
    // slot does not match it.
    const u32 sp = testing::kStackTop - frame;
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      for (const u32 o : offsets)
        if (s.rfind(fmt::format("{:08X}:", sp + o), 0) == 0) out.push_back(s);
    return out;
  }
  // The expected stores are compared as text, so this format must stay equal to that of
  // store_texts for a four-byte store.
  static std::string at(u32 frame, u32 offset, u32 word) {
    return fmt::format("{:08X}: {:08X}", testing::kStackTop - frame + offset, word);
  }
};

TEST(ItemThrowConversionSlots, FrameCountersThenWindow) {
  {
    SCOPED_TRACE("air check");
    Slots t;
    t.f.set_u32(kFighter + 0x668, 0x100);
    t.f.set_u32(kFighter + 0x65C, 0x80000000);
    t.set_field(0x620, 0.9f);
    t.f.set_u8(kFighter + 0x673, 5);
    t.f.set_u8(kFighter + 0x674, 7);
    t.f.set_u32(kCommonData + 0x3FC, 4);
    // A null out pointer, so the air check has no out word to fill.
    t.f.cpu().regs.gpr[4] = 0;
    t.run(0x80095328);
    // The counters are unsigned bytes and appear unchanged as 5 and 7, while the window is signed,
    // so 4 appears as 0x80000004.
    EXPECT_EQ(t.frame_stores(88, {0x14, 0x1C, 0x24}),
              (std::vector<std::string>{Slots::at(88, 0x14, 5), Slots::at(88, 0x1C, 7),
                                        Slots::at(88, 0x24, 0x80000004)}));
  }
  {
    SCOPED_TRACE("heavy check");
    Slots t;
    t.f.set_u32(kFighter + 0x668, 0x200);
    t.set_field(0x620, 0.9f);
    t.f.set_u8(kFighter + 0x673, 6);
    t.f.set_u8(kFighter + 0x674, 9);
    t.common(0x3C, 0.8f);
    t.f.set_u32(kCommonData + 0x40, 3);
    t.f.set_u32(kFighter + 0x10, 174);
    t.run(0x80094EA4);
    EXPECT_EQ(t.frame_stores(88, {0x14, 0x1C, 0x24}),
              (std::vector<std::string>{Slots::at(88, 0x14, 6), Slots::at(88, 0x1C, 9),
                                        Slots::at(88, 0x24, 0x80000003)}));
  }
  {
    SCOPED_TRACE("ground chooser");
    Slots t;
    t.set_field(0x620, 0.9f);
    t.set_field(0x624, 0.0f);
    t.f.set_u8(kFighter + 0x673, 200);
    t.f.set_u8(kFighter + 0x674, 201);
    t.common(0x3C, 0.8f);
    t.f.set_u32(kCommonData + 0x40, 2);
    // The limits are set so that y = 0 passes both the upward test against -1 and the downward
    // test against 1, while counter 201 is past both frame limits of 1. Neither throw is chosen
    // early, and the vertical counter is converted twice, at 0x24 and at 0x2C.
    t.common(0xCC, -1.0f);
    t.common(0xD4, 1.0f);
    t.common(0xD0, 1.0f);
    t.common(0xD8, 1.0f);
    t.common(0x98, 5.0f);
    t.common(0xAC, 5.0f);
    t.common(0xB0, -5.0f);
    t.run(0x80095A30);
    EXPECT_EQ(t.frame_stores(80, {0x14, 0x1C, 0x24, 0x2C}),
              (std::vector<std::string>{Slots::at(80, 0x14, 200), Slots::at(80, 0x1C, 0x80000002),
                                        Slots::at(80, 0x24, 201), Slots::at(80, 0x2C, 201)}));
  }
}

TEST(ItemThrowConversionSlots, SpeedPercentageThenAngle) {
  Slots t;
  t.f.set_u32(kFighter + 0x10, 94);
  // The percentage is the word shifted right by 12, which gives 0xC; the angle is the low twelve
  // bits as a signed number, 0xF9C - 0x1000 = -100.
  t.f.set_u32(kFighter + 0x2200, 0x0000CF9C);  // 12 %, -100 degrees
  t.f.cpu().regs.gpr[4] = kOut;
  t.run(0x80095D5C, kFighter);
  // The percentage is unsigned and stays 12; -100 is 0xFFFFFF9C, and flipping its top bit gives
  // 0x7FFFFF9C. The list has 0x1C first because the percentage is converted first.
  EXPECT_EQ(t.frame_stores(56, {0x1C, 0x14}),
            (std::vector<std::string>{Slots::at(56, 0x1C, 12), Slots::at(56, 0x14, 0x7FFFFF9C)}));
  // The release clears the packed word, so one adjustment does not carry over to a later throw.
  EXPECT_EQ(t.word(0x2200), 0u);
}

TEST(ItemThrowConversionSlots, LaunchAngleImages) {
  for (const auto& [fn, frame, slot] : {std::tuple{0x800C92E4u, 408u, 0x18u}, {0x8009EC70u, 368u, 0x10u}}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    Slots t;
    t.set_field(0x2C, -1.0f);
    // Both halves of the paired register hold the angle; -90 degrees is the same direction as the
    // expected 270.
    t.f.cpu().regs.fpr[1] = {-90.0, -90.0};
    t.f.cpu().regs.gpr[4] = kOut;
    t.f.cpu().regs.gpr[5] = kOut + 0x10;
    t.f.cpu().regs.gpr[6] = kOut + 0x20;
    t.run(fn);
    // one eight-byte store whose low word is the integer
    const std::vector<std::string> stores = t.frame_stores(frame, {slot});
    ASSERT_EQ(stores.size(), 1u);
    // Ten characters are the address, colon and space, and sixteen hex digits are the eight bytes
    // stored.
    EXPECT_EQ(stores[0].size(), 10u + 16u) << stores[0];
    // Only the low word is compared, 0x10E being 270, because the architecture leaves the high
    // word of an fctiwz result undefined.
    EXPECT_EQ(stores[0].substr(stores[0].size() - 8), "0000010E") << stores[0];
    EXPECT_EQ(t.word(0x1848), 270u);
  }
}

}  // namespace
}  // namespace korv::game::ft_state_test::item_throw_conversion_slots
