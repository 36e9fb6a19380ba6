// A first look at the aux-bus effects on the port fixture: each builds from
// its parameters through a bump allocator, passes a silent frame through
// as silence and answers an impulse with something finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::audio_effects_smoke_test {
namespace {

constexpr u32 kMemset = 0x80003100;
constexpr u32 kPowf = 0x8000CEE0;
constexpr u32 kAllocStub = 0x80001000;
constexpr u32 kFreeStub = 0x80001010;
constexpr u32 kAllocHook = 0x804D5C70;
constexpr u32 kFreeHook = 0x804D5C74;
constexpr u32 kHeap = 0x80800000;
constexpr u32 kRecord = 0x80500000;
constexpr u32 kFrame = 0x80600000;  // three 160-sample blocks back to back
constexpr u32 kSet = 0x80601000;

// Rounds to single precision and widens again, the way a single result sits in a double register.
f64 single(f64 x) { return f64(f32(x)); }

// Supplies what the effects call: an allocator, memset, powf and the interrupt pair. The stubs
// hold a pointer to the fixture, so it has to stay in place while they are in use.
struct EffectFixture : testing::PortFixture {
  u32 next = kHeap;
  EffectFixture() {
    stub(kAllocStub, [this](rt::Cpu& c) {
      const u32 block = next;
      // Rounds each block up to 32 bytes, so a request for 33 takes 64. Nothing is given back,
      // since the free stub does nothing, and blocks therefore never overlap.
      next += (c.regs.gpr[3] + 31) & ~31u;
      c.regs.gpr[3] = block;
    });
    stub(kFreeStub);
    stub(kMemset, [](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[5]; ++k) rt::write8(c, c.regs.gpr[3] + k, u8(c.regs.gpr[4]));
    });
    stub(kPowf, [](rt::Cpu& c) {
      const f64 v = single(std::pow(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0));
      c.regs.fpr[1] = {v, v};
    });
    stub(os_disable);
    stub(os_restore);
    // The effects reach the allocator through these guest pointers, so they must be set before an
    // effect is built.
    set_u32(kAllocHook, kAllocStub);
    set_u32(kFreeHook, kFreeStub);
    // Three block pointers, 160 samples of 4 bytes = 640 bytes apart.
    for (u32 c = 0; c < 3; ++c) set_u32(kSet + 4 * c, kFrame + 640 * c);
  }
  static constexpr u32 os_disable = 0x80347364;
  static constexpr u32 os_restore = 0x8034738C;
  // Clears all three blocks and puts one sample at the start of the first, so a nonzero value
  // makes an impulse on one channel.
  void set_frame(i32 first) {
    for (u32 i = 0; i < 480; ++i) set_u32(kFrame + 4 * i, 0);
    set_u32(kFrame, u32(first));
  }
  bool frame_silent() {
    for (u32 i = 0; i < 480; ++i)
      if (rt::read32(cpu(), kFrame + 4 * i) != 0) return false;
    return true;
  }
  // Runs one frame in place: the callback reads and writes the blocks that kSet points to.
  void run(u32 callback) {
    cpu().regs.gpr[3] = kSet;
    cpu().regs.gpr[4] = kRecord;
    call(callback);
  }
};

void set_reverb_constants(EffectFixture& f, u32 v03, u32 v06, u32 magic) {
  f.set_f32(v03, 0.3f);
  f.set_f32(v06, 0.6f);
  // Read together as one double, the two words are 2^52 + 2^31 = 4503601774854144.0.
  f.set_u32(magic, 0x43300000);
  f.set_u32(magic + 4, 0x80000000);
}

TEST(AudioEffectsSmoke, StandardReverbKeepsSilenceAndRingsAfterAnImpulse) {
  EffectFixture f;
  f.register_unit("vessark/axfx/reverb_std");
  const u32 lens[] = {1789, 1999, 433, 149};
  for (u32 k = 0; k < 4; ++k) f.set_u32(0x80404C40 + 4 * k, lens[k]);
  set_reverb_constants(f, 0x804DE3C8, 0x804DE3CC, 0x804DE3D0);
  const f32 params[] = {0.5f, 0.5f, 1.48f, 0.64f, 0.002f};  // half wet
  for (u32 k = 0; k < 5; ++k) f.set_f32(kRecord + 320 + 4 * k, params[k]);
  f.cpu().regs.gpr[3] = kRecord;
  f.call(0x8035CDC0);
  // Stops here if the effect was not built, as the callback would then run on an unfinished
  // record.
  ASSERT_EQ(f.cpu().regs.gpr[3], 1u);
  // 64 samples for 0.002 s means 32000 samples per second.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 288), 64u);  // 0.002 s of pre-delay
  // The silent frame goes first, while the delay lines are still empty; after the impulse they
  // would ring into it.
  f.set_frame(0);
  f.run(0x8035CE78);
  EXPECT_TRUE(f.frame_silent());
  f.set_frame(1 << 20);
  f.run(0x8035CE78);
  EXPECT_NE(rt::read32(f.cpu(), kFrame), 0u);  // the dry part of the impulse
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(AudioEffectsSmoke, HighQualityReverbKeepsSilenceAndRingsAfterAnImpulse) {
  EffectFixture f;
  f.register_unit("vessark/axfx/reverb_hi");
  const u32 lens[] = {1789, 1999, 2333, 433, 149, 47, 73, 67};
  for (u32 k = 0; k < 8; ++k) f.set_u32(0x80404C20 + 4 * k, lens[k]);
  set_reverb_constants(f, 0x804DE394, 0x804DE390, 0x804DE388);
  const f32 params[] = {0.5f, 0.5f, 3.0f, 0.5f, 0.1f, 0.3f};
  for (u32 k = 0; k < 6; ++k) f.set_f32(kRecord + 456 + 4 * k, params[k]);
  f.cpu().regs.gpr[3] = kRecord;
  f.call(0x8035C344);
  ASSERT_EQ(f.cpu().regs.gpr[3], 1u);
  // 0.1 s at 32000 samples per second is 3200.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 420), 3200u);
  f.set_frame(0);
  f.run(0x8035C400);
  EXPECT_TRUE(f.frame_silent());
  f.set_frame(1 << 20);
  f.run(0x8035C400);
  EXPECT_NE(rt::read32(f.cpu(), kFrame), 0u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(AudioEffectsSmoke, ChorusCopiesTheRingWithItsDelay) {
  EffectFixture f;
  f.register_unit("vessark/axfx/chorus");
  f.set_u32(0x804DE3D8, 0x43300000);
  f.set_u32(0x804DE3DC, 0x80000000);
  f.set_f32(0x80404C50, 1.0f);  // entry 0: the sample itself
  f.set_u32(kRecord + 144, 0);
  f.set_u32(kRecord + 148, 0);
  f.set_u32(kRecord + 152, 500);
  f.cpu().regs.gpr[3] = kRecord;
  f.call(0x8035D22C);
  ASSERT_EQ(f.cpu().regs.gpr[3], 1u);
  // With no variation the output is the ring 320 samples behind the input,
  // and the window's oldest tap three more.
  for (u32 frame = 0; frame < 3; ++frame) {
    // The thousands give the frame and the rest the position in the block, so an output sample
    // shows where it was taken from.
    for (u32 i = 0; i < 480; ++i) f.set_u32(kFrame + 4 * i, 1000 * frame + i % 160);
    f.run(0x8035D540);
  }
  // Sample 7 of the third frame, 320 samples back, is sample 7 of the first; three more gives 7 -
  // 3 = 4.
  EXPECT_EQ(rt::read32(f.cpu(), kFrame + 4 * 7), 4u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(AudioEffectsSmoke, DelayReturnsTheLineAFrameCountLater) {
  EffectFixture f;
  f.register_unit("vessark/axfx/delay");
  for (u32 c = 0; c < 3; ++c) {
    f.set_u32(kRecord + 60 + 4 * c, 10);   // one frame
    f.set_u32(kRecord + 72 + 4 * c, 0);    // no feedback
    f.set_u32(kRecord + 84 + 4 * c, 100);  // full output
  }
  f.cpu().regs.gpr[3] = kRecord;
  f.call(0x8035DC64);
  ASSERT_EQ(f.cpu().regs.gpr[3], 1u);
  f.set_frame(-129);
  f.run(0x8035D890);
  // The output is the delay line alone, so the impulse itself does not come through in its own
  // frame.
  EXPECT_TRUE(f.frame_silent());
  f.set_frame(0);
  f.run(0x8035D890);
  // One frame later it returns with its sign and low bits intact, as full output takes nothing off
  // it.
  EXPECT_EQ(i32(rt::read32(f.cpu(), kFrame)), -129);
}

}  // namespace
}  // namespace korv::game::audio_effects_smoke_test
