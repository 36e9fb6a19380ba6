// The race-track ports' guest frames on the port fixture: what the load
// callback, the car update, the launch control and the line test leave in
// their frames (saved registers, the joint's translation copy, the root and
// the integer conversions), which the lockstep checks leave uncompared.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_frames_test {
namespace stage_tremlow_frames_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Checks what four functions leave in their own stack frames, besides a few of their results. The
// fixture notes the caller's stack pointer and fills r14 to r31 with patterns, and each test runs
// a function and then reads the words below that pointer, which stay in memory after the return.
// Each offset is taken from the function's frame size, so a change of frame layout in a port shows
// up here.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kColl = 0x80650000, kPool = 0x80660000, kPoolUse = 0x80660100;
constexpr u32 kParamGlobal = 0x804D69C8;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

struct TremlowFrames : ::testing::Test {
  testing::PortFixture f;
  u32 sp0 = 0;

  TremlowFrames() {
    f.register_unit("vantor/gr/grtremlow");
    // Must be read before the first call, since each frame address is worked out as sp0 minus the
    // size of the frame.
    sp0 = f.cpu().regs.gpr[1];
    // Each register gets its own value, such as C0DE001B for r27, so a register saved to the wrong
    // slot is noticed.
    for (u32 r = 14; r <= 31; ++r) f.cpu().regs.gpr[r] = 0xC0DE0000 + r;
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kParamGlobal, kParams);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // The words stored at addr, in order.
  static std::vector<u32> stored(const mem::WriteLog& log, u32 addr) {
    // Takes four-byte stores at exactly this address and puts the bytes together with the highest
    // first. It returns the whole sequence, which the final memory cannot show when a slot is used
    // twice.
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr == addr && e.data.size() == 4) out.push_back(u32(e.data[0]) << 24 | e.data[1] << 16 | e.data[2] << 8 | e.data[3]);
    return out;
  }
};

TEST_F(TremlowFrames, LoadCallbackKeepsItsRegistersTranslationRootAndConversions) {
  f.set_f32(0x804DB2F4, 1.0f);
  f.set_f32(0x804DB360, 100.0f);
  f.set_f32(0x804DB318, 0.5f);
  f.set_f64(0x804DB368, 0.5);
  f.set_f64(0x804DB370, 3.0);
  // This is 2^52 + 2^31, the bias for turning a signed integer into a double: the word 43300000
  // and the integer with its top bit flipped form a double, and subtracting the bias leaves the
  // integer.
  f.set_f64(0x804DB358, 4503601774854144.0);
  f.set_u32(kGround + 0xD8, joint(1));
  f.set_u8(kGround + 0xE4 + 84, 1);
  // With the contact at 13 and 6, the distances from this translation are 3 and 4, so the root
  // comes out as exactly 5.
  f.set_f32(joint(1) + 0x38, 10.0f);
  f.set_f32(joint(1) + 0x3C, 2.0f);
  f.set_f32(joint(1) + 0x40, -7.5f);
  f.set_f32(kColl + 4, 13.0f);
  f.set_f32(kColl + 8, 6.0f);
  f.set_u8(kColl + 0x34, 3 << 3);
  for (u32 r = 3; r <= 7; ++r) f.cpu().regs.gpr[r] = 0;
  f.cpu().regs.gpr[3] = kGround;
  f.cpu().regs.gpr[4] = 1;
  f.cpu().regs.gpr[5] = kColl;
  f.cpu().regs.gpr[6] = 500;  // above the clamp: 1000
  const auto log = f.call(at::fn_801E8560);
  // (its LR store into the caller's frame is the runtime's, from the guest prologue)
  const u32 sp = sp0 - 104;
  EXPECT_EQ(word(sp), sp0);
  for (u32 r = 27; r <= 31; ++r) EXPECT_EQ(word(sp + 0x54 + 4 * (r - 27)), 0xC0DE0000 + r) << r;
  for (u32 r = 27; r <= 31; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0xC0DE0000 + r) << r;
  EXPECT_EQ(single(sp + 0x38), 10.0f);
  EXPECT_EQ(single(sp + 0x3C), 2.0f);
  EXPECT_EQ(single(sp + 0x40), -7.5f);
  EXPECT_EQ(single(sp + 0x20), 5.0f);  // the root of 3 x 3 + 4 x 4
  // Both conversions share one slot, so memory keeps only the second and the log has to be asked.
  // The low words are 800001F4 for 500 and then 800003E8 for 1000.
  EXPECT_EQ(stored(log, sp + 0x48), (std::vector<u32>{0x43300000, 0x43300000}));
  EXPECT_EQ(stored(log, sp + 0x4C), (std::vector<u32>{500 ^ 0x80000000u, 1000 ^ 0x80000000u}));
  EXPECT_EQ(single(kGround + 0xE4 + 84 + 0x24), 5.0f * 10.0f);  // the contact to the right
}

TEST_F(TremlowFrames, CarUpdateKeepsItsRegistersAndConversions) {
  for (const u32 s : {at::grTremlow_801EE398, at::TUL_JObjSetMtxDirtySub, at::__assert, at::sinf, at::atan2f,
                      at::grTremlow_801EDF44})
    f.stub(s);
  // Replaces the plain stub set for this address just above, so that r3 holds a definite 0 on
  // return.
  f.stub(at::grTremlow_801EDF44, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(at::grTremlow_801EEF00, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(at::Ground_801C0498, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.stub(at::grTremlow_801EC58C, [](rt::Cpu& c) { c.regs.fpr[1] = {20.0, 20.0}; });
  f.set_f64(0x804DB358, 4503601774854144.0);
  f.set_f64(0x804DB3D0, 6.283185307179586);
  f.set_f32(0x804DB310, -3.4028234663852886e38f);
  f.set_u32(kGround + 0xC8, kPool);
  for (u32 n = 0; n < 30; ++n) f.set_u32(kPool + 4 * n, joint(n));
  f.set_u32(kParams + 0x1C, 0xFFFFFF9C);  // -100
  const u32 states[4] = {4, 5, 1, 4};
  const f32 xs[4] = {3.0f, -5.0f, -9.0f, 1.0f};
  for (u32 k = 0; k < 4; ++k) {
    // The state goes into the top six bits of the halfword, the car's number into bits 4 and 5;
    // state 4 with car 3 gives 1030.
    f.set_u16(kGround + 0xD4 + 64 * k, u16((states[k] << 10) | (k << 4)));
    f.set_f32(kGround + 0xD4 + 64 * k + 0x0C, xs[k]);
  }
  // The added half makes each saved double differ from a plain register number, and each is read
  // back below from two words.
  for (u32 r = 28; r <= 31; ++r) f.cpu().regs.fpr[r] = {f64(r) + 0.5, 0.0};
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0;
  f.call(at::grTremlow_801ED694);
  // The 144 bytes are filled to the top: r23 to r31 take 76 to 111, and f28 to f31 take 112 to
  // 143.
  const u32 sp = sp0 - 144;
  EXPECT_EQ(word(sp0 + 4), testing::kReturnAddress);
  for (u32 r = 23; r <= 31; ++r) EXPECT_EQ(word(sp + 76 + 4 * (r - 23)), 0xC0DE0000 + r) << r;
  for (u32 r = 28; r <= 31; ++r)
    EXPECT_EQ(std::bit_cast<f64>(u64(word(sp + 112 + 8 * (r - 28))) << 32 | word(sp + 116 + 8 * (r - 28))),
              f64(r) + 0.5)
        << r;
  // n = 3 (cars 0, 1 and 3), k = 2 (cars 1 and 3 below car 0)
  for (const u32 o : {40u, 48u, 56u, 64u}) EXPECT_EQ(word(sp + o), 0x43300000u) << o;
  // Car 2 is at -9 but in state 1, so it counts in neither number. The other three give 3 + 1 = 4,
  // and cars 1 and 3, at -5 and 1 below car 0 at 3, give 2 + 1 = 3. The parameter -100 is
  // converted twice, as 7FFFFF9C.
  EXPECT_EQ(word(sp + 60), (3u + 1u) ^ 0x80000000u);
  EXPECT_EQ(word(sp + 68), 0xFFFFFF9Cu ^ 0x80000000u);
  EXPECT_EQ(word(sp + 52), (2u + 1u) ^ 0x80000000u);
  EXPECT_EQ(word(sp + 44), 0xFFFFFF9Cu ^ 0x80000000u);
}

TEST_F(TremlowFrames, LaunchControlAndLineTestKeepTheirRegisters) {
  f.stub(at::TUL_Randi);
  f.set_u32(kGround + 0xCC, kPoolUse);
  f.set_u16(kGround + 0xD0, 50);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::grTremlow_801ECB50);
  for (u32 r = 27; r <= 31; ++r) EXPECT_EQ(word(sp0 - 48 + 28 + 4 * (r - 27)), 0xC0DE0000 + r) << r;
  EXPECT_EQ(word(sp0 - 48), sp0);
  EXPECT_EQ(word(sp0 + 4), testing::kReturnAddress);
  f.set_u32(0x8049E6C8 + 0x88, 19);
  f.stub(at::mpJointFromLine, [](rt::Cpu& c) { c.regs.gpr[3] = 40; });
  f.cpu().regs.gpr[3] = 5;
  f.call(at::grTremlow_801EF844);
  // The constructor's patterns are still expected here, so this also fails if the launch control
  // did not put r27 to r31 back. The eighteen registers fill the frame from 20 hex to its top at
  // 104.
  for (u32 r = 14; r <= 31; ++r) EXPECT_EQ(word(sp0 - 104 + 0x20 + 4 * (r - 14)), 0xC0DE0000 + r) << r;
  EXPECT_EQ(word(sp0 - 104), sp0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

}  // namespace
}  // namespace stage_tremlow_frames_test
}  // namespace korv::game::stage_tremlow_frames_test
