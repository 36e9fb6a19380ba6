// A first look at the synthesizer over the voice mixer's own voice ports:
// a sound starts on the free stack's head voice at full volume, plays
// until it is keyed off, and the envelope ramps it down and frees it.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::audio_synth_smoke_test {
namespace {

// Runs the guest synthesizer and voice allocator with interrupts, cache flushing and float
// conversion stubbed. The fixture initialises the allocator first, then writes the volumes and a
// one-sound table straight into guest memory, where play() finds them. play() yields a handle, and
// check() tells whether that handle still names a live sound.
constexpr u32 kVoices = 0x804B89E0;
constexpr u32 kNodes = 0x804C2C64;
constexpr u32 kHash = 0x804C29E0;
constexpr u32 kMaster = 0x804D6030;
constexpr u32 kGroupFaders = 0x804C4064;
constexpr u32 kSerial = 0x804D7750;
constexpr u32 kEnvelopeHead = 0x804D774C;
constexpr u32 kData = 0x80700000;

constexpr u32 kAXAllocInit = 0x80358B60;
constexpr u32 kAXVPBInit = 0x8035ABC4;
constexpr u32 kPlayWithGroup = 0x803896F0;
constexpr u32 kKeyOff = 0x8038987C;
constexpr u32 kCheck = 0x80389B50;
constexpr u32 kEnvelope = 0x8038A000;

struct SynthFixture : testing::PortFixture {
  SynthFixture() {
    for (const char* unit : {"tulcore/baselib/synth", "vessark/ax/AXAlloc", "vessark/ax/AXVPB"}) register_unit(unit);
    stub(0x80347364, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });                       // OSDisableInterrupts
    stub(0x8034738C);                                                              // OSRestoreInterrupts
    stub(0x8034480C);                                                              // DCFlushRange
    stub(0x803228C0, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });  // __cvt_fp2unsigned
    set_u32(0x800000F8, 162000000);
    call(kAXAllocInit);
    call(kAXVPBInit);
    set_f32(kMaster, 1.0f);
    // Each of the 16 entries is 12 bytes, and its first two floats go to 1.0; with the master at
    // 1.0 too, the test can expect the full 32767.
    for (u32 g = 0; g < 16; ++g) {
      set_f32(kGroupFaders + 12 * g, 1.0f);
      set_f32(kGroupFaders + 12 * g + 4, 1.0f);
    }
    set_u32(kSerial, 0);
    // One mono sound, id 5, at 32 kHz.
    set_u32(kData, 0);
    set_u32(kData + 4, 5);
    set_u32(kData + 8, 1);
    set_u32(kData + 12, 32000);
    set_u32(kHash + 4 * 5, kData);
  }
  u32 play() {
    rt::Regs& r = cpu().regs;
    // Integers go to r3 to r9 and floats to f1 to f5, both halves alike. The 5 is the sound id;
    // the 10 comes back as the voice's priority.
    const u32 ints[] = {5, 255, 255, 64, 10, 0, 0};
    for (u32 k = 0; k < 7; ++k) r.gpr[3 + k] = ints[k];
    const f64 floats[] = {1.0, 1.0, 1.0, 0.0, 0.0};
    for (u32 k = 0; k < 5; ++k) r.fpr[1 + k] = {floats[k], floats[k]};
    call(kPlayWithGroup);
    return r.gpr[3];
  }
  u32 check(u32 handle) {
    cpu().regs.gpr[3] = handle;
    call(kCheck);
    return cpu().regs.gpr[3];
  }
};

TEST(AudioSynthSmoke, ASoundPlaysOnTheLastFreedVoiceUntilItFadesOut) {
  SynthFixture f;
  const u32 handle = f.play();
  const u32 node = kNodes + 80 * 63;
  const u32 voice = kVoices + 504 * 63;
  // 127 is 64 plus voice number 63. Adding another 64 keeps the voice number but changes the rest,
  // so check() must refuse it.
  ASSERT_EQ(handle, 64u + 63);
  EXPECT_EQ(rt::read32(f.cpu(), node), handle);
  EXPECT_EQ(rt::read16(f.cpu(), node + 0x24), 32767u);
  EXPECT_EQ(rt::read32(f.cpu(), voice + 12), 10u);        // priority
  EXPECT_EQ(rt::read16(f.cpu(), voice + 326), 1u);        // running
  EXPECT_EQ(rt::read32(f.cpu(), voice + 478), 0x10000u);  // ratio 1.0
  EXPECT_EQ(f.check(handle), handle);
  EXPECT_EQ(f.check(handle + 64), 0xFFFFFFFFu);

  f.cpu().regs.gpr[3] = handle;
  f.call(kKeyOff);
  // The handle dies at key-off, while the node keeps a non-zero first word until the envelope has
  // run out.
  EXPECT_EQ(f.check(handle), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kEnvelopeHead), node);
  u32 frames = 0;
  // The cap of 20 ends the loop if the node is never freed; the expected fade takes 12 calls.
  while (rt::read32(f.cpu(), node) != 0 && frames < 20) {
    f.call(kEnvelope);
    ++frames;
  }
  EXPECT_EQ(frames, 12u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnvelopeHead), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), voice + 12), 0u);  // back on the free stack
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::audio_synth_smoke_test
