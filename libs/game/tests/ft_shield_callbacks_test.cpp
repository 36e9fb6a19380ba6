// The shield states' small callbacks on the port fixture: the held shield's
// and the drop's animation, the drop entry, the shield and reflect bubbles'
// descriptors in their store order, the shared physics and collision ports
// at each address they serve, and the stun's empty interrupt.
#include <cmath>
#include <limits>
#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test::shield_callbacks {
namespace {

constexpr u32 kChangeState = 0x800693AC, kPlaySfx = 0x80088148, kShieldUpdate = 0x800925A4,
              kDisplay = 0x80091E78, kFramesLeft = 0x8006F238, kStandingWait = 0x8008A2BC,
              kShieldBubble = 0x8007B1B8, kReflectBubble = 0x8007B23C, kFriction = 0x80084F3C,
              kClearA = 0x8007AEE0, kClearB = 0x8007AEF8, kGroundCollision = 0x800845B4;
constexpr u32 kKindData = 0x80630000, kBoneRecord = 0x80630100;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Plants the chain from the fighter through the kind data to bone number 6, which the two bubble
// tests expect as the first word of their descriptors.
struct ShieldCallbacks : FighterStateFixture {
  ShieldCallbacks() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Guard");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kBoneRecord);
    f.set_u8(kBoneRecord + 0x11, 6);
  }
  // The offsets, from `base`, of the stores into [base, base + size) in order.
  std::vector<u32> stores_into(u32 base, u32 size) const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr >= base && w.addr < base + size) out.push_back(w.addr - base);
    return out;
  }
};

TEST_F(ShieldCallbacks, HeldShieldAnimationCountsAndDisplaysUnlessBroken) {
  plant(0x80092A24, {kShieldUpdate, kDisplay});
  // Besides 1, the answers include 2 and a value with only the top bit set: every nonzero word
  // must count as broken, whatever its sign or low bit.
  for (const u32 broke : {0u, 1u, 2u, 0x80000000u}) {
    // Set again on each pass, as every run adds one. The counter reaches 3.25 for a broken shield
    // too, so counting does not depend on the update's answer.
    set_field(0x2340, 2.25f);
    answer(kShieldUpdate, broke);
    // The call list keeps growing over the passes, so the calls of this run are found relative to
    // its old size.
    const std::size_t before = f.calls().size();
    run(0x80092A24);
    EXPECT_EQ(field(0x2340), 3.25f);
    ASSERT_GE(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls()[before].target, kShieldUpdate);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    if (broke) {
      EXPECT_EQ(f.calls().size(), before + 1);
    } else {
      ASSERT_EQ(f.calls().size(), before + 2);
      EXPECT_EQ(f.calls()[before + 1].target, kDisplay);
      EXPECT_EQ(f.calls()[before + 1].arg(3), kGObj);
      EXPECT_EQ(f.calls()[before + 1].farg(1), 1.0);
    }
  }
}

TEST_F(ShieldCallbacks, DropAnimationEndsInTheStandingWait) {
  plant(0x80092CAC, {kFramesLeft, kStandingWait});
  for (const u32 left : {1u, 0u}) {
    set_field(0x2340, kNaN);
    answer(kFramesLeft, left);
    const std::size_t before = f.calls().size();
    run(0x80092CAC);
    EXPECT_TRUE(std::isnan(field(0x2340)));
    // With a frame left the query is the only call; at zero the standing wait follows it.
    EXPECT_EQ(f.calls().size(), before + (left ? 1 : 2));
    if (!left) {
      EXPECT_EQ(f.calls().back().target, kStandingWait);
    }
  }
}

TEST_F(ShieldCallbacks, DropEntryChangesStateThenPlaysTheDropSound) {
  plant(0x80092C54, {kChangeState, kPlaySfx});
  run(0x80092C54);
  ASSERT_EQ(f.calls().size(), 2u);
  const testing::StubCall& change = f.calls()[0];
  EXPECT_EQ(change.target, kChangeState);
  EXPECT_EQ(change.arg(3), kGObj);
  EXPECT_EQ(change.arg(4), 180u);
  EXPECT_EQ(change.arg(5), 0u);
  EXPECT_EQ(change.arg(6), 0u);
  EXPECT_EQ(change.farg(1), 0.0);
  EXPECT_EQ(change.farg(2), 1.0);
  EXPECT_EQ(change.farg(3), 0.0);
  const testing::StubCall& sound = f.calls()[1];
  EXPECT_EQ(sound.target, kPlaySfx);
  // The sound call takes the fighter, while the state change before it takes the GObj.
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 127u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
}

TEST_F(ShieldCallbacks, ShieldBubbleDescriptorInItsStoreOrder) {
  plant(0x80092450, {kShieldBubble});
  f.set_u8(kFighter + 0x221A, 0x40);
  std::vector<u32> words;
  // The words are read while the call is in progress, because the descriptor lives in the stack
  // frame of the function under test, at sp + 0x10.
  stand_in(kShieldBubble, [&](rt::Cpu& cpu) {
    for (u32 i = 0; i < 5; ++i) words.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
  });
  run(0x80092450);
  ASSERT_EQ(f.calls().size(), 1u);
  const testing::StubCall& call = f.calls()[0];
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), call.sp + 0x10);
  EXPECT_EQ(call.arg(5), 0x80092E50u);
  EXPECT_EQ(words, (std::vector<u32>{6, 0, 0, 0, bits(1.0f)}));
  // The bone goes in first, then the remaining four words from the highest offset down. The words
  // alone could not show a change in that order.
  EXPECT_EQ(stores_into(call.sp + 0x10, 20), (std::vector<u32>{0x0, 0x10, 0xC, 0x8, 0x4}));
  // Starting from 0x40 shows that the low bit is added and the bit already there is kept.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221A), 0x41);
}

TEST_F(ShieldCallbacks, ReflectBubbleDescriptorInItsStoreOrder) {
  plant(0x8009370C, {kReflectBubble});
  common(0x2A8, 1.35f);
  common(0x2AC, 0.6f);
  common(0x2B0, 1.45f);
  struct Case {
    f32 health;
    u32 limit;
  };
  // The limit is the health converted as the PowerPC does it: cut toward zero, so 37.9 gives 37
  // and -0.5 gives 0, held at the largest or smallest integer when out of range, and 0x80000000
  // for a NaN. A plain C++ cast is undefined for the last three cases.
  for (const Case c : {Case{37.9f, 37}, Case{-0.5f, 0}, Case{kNaN, 0x80000000}, Case{-1.0e10f, 0x80000000},
                       Case{1.0e10f, 0x7FFFFFFF}}) {
    set_field(0x1998, c.health);
    std::vector<u32> words;
    // Installed anew on each pass because it captures this pass's words by reference.
    stand_in(kReflectBubble, [&](rt::Cpu& cpu) {
      for (u32 i = 0; i < 9; ++i) words.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
    });
    // A marker for the incoming r4. The function needs r4 for the descriptor's address, so the
    // marker has to turn up in r5.
    f.cpu().regs.gpr[4] = 0x80C0FFEE;
    const std::size_t before = f.calls().size();
    run(0x8009370C);
    ASSERT_EQ(f.calls().size(), before + 1);
    const testing::StubCall& call = f.calls().back();
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), call.sp + 0x14);
    EXPECT_EQ(call.arg(5), 0x80C0FFEEu);
    ASSERT_EQ(words.size(), 9u);
    EXPECT_EQ(words[0], 6u);
    EXPECT_EQ(words[1], c.limit) << c.health;
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(words[5], bits(1.35f));
    EXPECT_EQ(words[6], bits(0.6f));
    EXPECT_EQ(words[7], bits(1.45f));
    // The last field is a single byte at +0x20, which is the top byte of the big-endian word. The
    // other three bytes are not compared.
    EXPECT_EQ(words[8] >> 24, 1u);
    // Nine offsets are expected on every pass, so the log must cover the latest run only, unlike
    // the call list.
    EXPECT_EQ(stores_into(call.sp + 0x14, 36),
              (std::vector<u32>{0x00, 0x04, 0x10, 0x0C, 0x08, 0x14, 0x18, 0x1C, 0x20}));
  }
}

TEST_F(ShieldCallbacks, SharedPhysicsAndCollisionPortsAtEachAddress) {
  // Five physics addresses, then four collision ones. The friction call comes first in every
  // physics row, and the rows differ in whether both, one or none of the clearing calls follow.
  const struct {
    u32 addr;
    std::vector<u32> callees;
  } cases[] = {
      {0x80092870, {kFriction, kClearA, kClearB}}, {0x80092B70, {kFriction, kClearA, kClearB}},
      {0x8009403C, {kFriction, kClearA, kClearB}}, {0x80093628, {kFriction, kClearA}},
      {0x80092E10, {kFriction}},                   {0x800928AC, {kGroundCollision}},
      {0x80092BAC, {kGroundCollision}},            {0x80092E30, {kGroundCollision}},
      {0x80094078, {kGroundCollision}},
  };
  for (const auto& c : cases) {
    plant(c.addr, c.callees);
    const std::size_t before = f.calls().size();
    run(c.addr);
    ASSERT_EQ(f.calls().size(), before + c.callees.size()) << std::hex << c.addr;
    for (std::size_t i = 0; i < c.callees.size(); ++i) {
      EXPECT_EQ(f.calls()[before + i].target, c.callees[i]) << std::hex << c.addr;
      EXPECT_EQ(f.calls()[before + i].arg(3), kGObj);
      // The planted calls lie one instruction apart, so call i returns to addr + 4i + 4. For
      // 0x80092870 the third call returns to 0x8009287C.
      EXPECT_EQ(f.calls()[before + i].lr, c.addr + 4 * u32(i) + 4);
    }
  }
  // The stun has no interrupt at all.
  f.set_u32(0x80093624, 0x4E800020);
  const std::size_t before = f.calls().size();
  run(0x80093624);
  EXPECT_EQ(f.calls().size(), before);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace korv::game::ft_state_test::shield_callbacks
