// Fighter model helpers, input reset and small processes in lockstep
// against guest code written from their steps, in both floating-point modes:
// bone measures and the stage-scale matrix with signed zeros, NaNs,
// infinities and doubles no single holds; the flag tests of the processes
// over tables of flag bytes. The stand-ins leave what they were called with
// in guest memory, so a wrong argument or return address shows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub24_fighter.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub24d_model();
const korv::testing::GuestCode& guest_code_sub24d_processes();

namespace korv::game::sub24 {
namespace {

constexpr u32 kCostumeJoint = 0x800686E4, kVecFromBones = 0x8006876C, kResetInput = 0x80068854,
              kStageScale = 0x80068E64, kStageMatrix = 0x8006C0F0, kIK = 0x8006C5F4, kAccessory = 0x8006C624,
              kGrabColl = 0x8006CA5C, kSetFlag = 0x8006CFBC;
constexpr u32 kLog = 0x80900000;     // count, then tag, r3 to r6, LR per call
constexpr u32 kExtra = 0x80910000;   // what the SRT stand-in saw
constexpr u32 kAnswer = 0x80920000;  // answers: joint, scale (f64), grab stop
constexpr u32 kParts = 0x80875000, kJoint1 = 0x80876000, kJoint2 = 0x80877000, kCostumes = 0x80872000;
constexpr u32 kHolder = 0x808A0000, kEater = 0x808B0000, kKindData = 0x808C0000, kSounds = 0x808D0000;
constexpr u32 kAcc = 0x80123700, kAcc2 = 0x80123800, kAccHitlag = 0x80123900, kHeld = 0x80123400,
              kHeldHolder = 0x80123500, kEaten = 0x80123600;
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The callee's integer arguments (up to four, from r3) and LR.
void log_call(rt::Cpu& c, u32 tag, u32 args) {
  const u32 n = rt::read32(c, kLog);
  // An entry is 24 bytes: the tag, four argument words and LR. Entry 0 starts at kLog + 4 and
  // entry 1 at kLog + 28.
  const u32 at = kLog + 4 + 24 * n;
  rt::write32(c, at, tag);
  // Slots beyond the callee's own arguments are written as 0, so leftover register contents do not
  // count as a difference.
  for (u32 i = 0; i < 4; ++i) rt::write32(c, at + 4 + 4 * i, i < args ? c.regs.gpr[3 + i] : 0);
  rt::write32(c, at + 20, c.regs.lr);
  rt::write32(c, kLog, n + 1);
}
template <u32 Tag, u32 Args>
void logged(rt::Cpu& c) {
  log_call(c, Tag, Args);
}
void load_joint(rt::Cpu& c) {
  log_call(c, 2, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
void attach(rt::Cpu& c) {
  log_call(c, 5, 3);
  rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]);
}
// r4 equal to 2 gives index 7, and anything else gives 3. The bone test puts kJoint2 and kJoint1
// at those entries of kParts, which at 16 bytes each are offsets 0x70 and 0x30.
void bone_index(rt::Cpu& c) {
  log_call(c, 6, 2);
  c.regs.gpr[3] = c.regs.gpr[4] == 2 ? 7 : 3;
}
void world_pos(rt::Cpu& c) {
  log_call(c, 7, 3);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[5] + i, rt::read32(c, c.regs.gpr[3] + 0x80 + i));
}
// This is no inverse: each of the 12 words comes out XORed with 0x55, so the output depends on
// every input word and involves no rounding.
void mtx_inverse(rt::Cpu& c) {
  log_call(c, 9, 2);
  for (u32 i = 0; i < 48; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, c.regs.gpr[3] + i) ^ 0x55);
}
// The answer goes back in f1 as a full double, so any rounding to single is left to the code under
// test.
void model_scale(rt::Cpu& c) {
  log_call(c, 10, 1);
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kAnswer + 8));
}
// The vectors arrive by address, so their contents are copied to kExtra, where the log would hold
// pointers at most: three words from r4 at 0, four from r5 at 12, three from r6 at 28, then r7
// itself at 40. The matrix written through r3 is a fixed pattern that does not depend on them.
void mtx_srt(rt::Cpu& c) {
  log_call(c, 11, 3);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, kExtra + i, rt::read32(c, c.regs.gpr[4] + i));
  for (u32 i = 0; i < 16; i += 4) rt::write32(c, kExtra + 12 + i, rt::read32(c, c.regs.gpr[5] + i));
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, kExtra + 28 + i, rt::read32(c, c.regs.gpr[6] + i));
  rt::write32(c, kExtra + 40, c.regs.gpr[7]);
  for (u32 i = 0; i < 48; i += 4) rt::write32(c, c.regs.gpr[3] + i, 0x3F000000 + i);
}
// Words are added as integers, so swapping the two operands gives the same matrix. Such a swap
// shows through r3 and r4 in the log, not through the result.
void mtx_concat(rt::Cpu& c) {
  log_call(c, 12, 3);
  for (u32 i = 0; i < 48; i += 4)
    rt::write32(c, c.regs.gpr[5] + i, rt::read32(c, c.regs.gpr[3] + i) + rt::read32(c, c.regs.gpr[4] + i));
}
void grab_stop(rt::Cpu& c) {
  log_call(c, 18, 0);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 16);
}
// The accessory callbacks move the fighter.
void acc2(rt::Cpu& c) {
  // Together acc2 and acc change all three coordinates, x and z here and y there, so a position
  // read before a callback differs from one read after it.
  log_call(c, 16, 1);
  rt::write32(c, kFighter + fighter::cur_pos, bits(-0.0f));
  rt::write32(c, kFighter + fighter::cur_pos + 8, bits(3.5f));
}
void acc(rt::Cpu& c) {
  log_call(c, 17, 1);
  rt::write32(c, kFighter + fighter::cur_pos + 4, 0x7FC00001);
}

struct FighterLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  FighterLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_sub24d_model());
    bench.load(guest_code_sub24d_processes());
    bench.register_unit("vantor/ft/fighter");
    // Each row needs a tag of its own, here 1 to 27, because the tag is what identifies the callee
    // in the log.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80074148, logged<1, 0>, rt::return_kind::none},    {0x80370E44, load_joint, rt::return_kind::r3},
        {0x80074170, logged<3, 0>, rt::return_kind::none},    {0x80073758, logged<4, 1>, rt::return_kind::none},
        {0x80390A70, attach, rt::return_kind::none},       {0x8007500C, bone_index, rt::return_kind::r3},
        {0x8000B1CC, world_pos, rt::return_kind::none},    {0x80007D68, logged<8, 1>, rt::return_kind::none},
        {0x80379310, mtx_inverse, rt::return_kind::none},  {0x8007F694, model_scale, rt::return_kind::f1},
        {0x8037A250, mtx_srt, rt::return_kind::none},      {0x80342204, mtx_concat, rt::return_kind::none},
        {0x80089B08, logged<13, 1>, rt::return_kind::none},   {0x803732E8, logged<14, 1>, rt::return_kind::none},
        {kAccHitlag, logged<15, 1>, rt::return_kind::none},   {kAcc2, acc2, rt::return_kind::none},
        {kAcc, acc, rt::return_kind::none},                {0x8016B1C4, grab_stop, rt::return_kind::r3},
        {0x8007BA0C, logged<19, 1>, rt::return_kind::none},   {0x80078A2C, logged<20, 1>, rt::return_kind::none},
        {0x80078754, logged<21, 3>, rt::return_kind::none},   {0x8007BC90, logged<22, 1>, rt::return_kind::none},
        {0x80088148, logged<23, 4>, rt::return_kind::none},   {0x8027B4A4, logged<24, 2>, rt::return_kind::none},
        {kHeld, logged<25, 1>, rt::return_kind::none},        {kHeldHolder, logged<26, 2>, rt::return_kind::none},
        {kEaten, logged<27, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kFighter + fighter::gobj, kGObj);
    rt::write32(c, 0x804D8250, bits(1.0f));
    rt::write32(c, 0x804D8254, bits(0.0f));
    rt::write32(c, 0x804D8300, 0x4108CCCD);  // 8.55
    rt::write32(c, kLog, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean(u32 addr, u32 r3) {
    cpu().regs.gpr[3] = r3;
    const auto r = bench.check(addr);
    EXPECT_EQ(r.checks, ++checked[addr]);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
};

TEST_P(FighterLockstep, CostumeJoint) {
  rt::Cpu& c = cpu();
  for (const auto& [kind, costume] : {std::pair{0u, 0u}, {32u, 5u}, {6u, 2u}}) {
    SCOPED_TRACE(::testing::Message() << kind << " " << costume);
    rt::write32(c, kFighter + fighter::kind, kind);
    rt::write8(c, kFighter + fighter::costume_id, u8(costume));
    // The first table has 8 bytes per kind and the second 24 bytes per costume. For kind 6 and
    // costume 2 the pointer goes to 0x803C0EF0 and the word 0x80A90062 to 0x80872630. The costume
    // blocks are 0x100 apart, so a kind of 48 would run into kParts.
    rt::write32(c, 0x803C0EC0 + 8 * kind, kCostumes + 0x100 * kind);
    rt::write32(c, kCostumes + 0x100 * kind + 24 * costume, 0x80A90000 + kind * 0x10 + costume);
    rt::write8(c, 0x804D7849, u8(0x40 + kind));
    rt::write32(c, kAnswer, 0x80AB0000 + kind);
    expect_clean(kCostumeJoint, kGObj);
  }
}

TEST_P(FighterLockstep, BoneMeasuresWithOddValues) {
  const f32 inf = std::numeric_limits<f32>::infinity(), nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 snan = std::bit_cast<f32>(0x7F800001u), tiny = std::bit_cast<f32>(0x00000001u);
  struct Case {
    f32 local_y, a[3], b[3];
  };
  const Case cases[] = {
      {17.3f, {1.0f, 2.0f, 3.0f}, {0.5f, -2.0f, 3.0f}},
      {-0.0f, {-0.0f, 0.0f, -0.0f}, {0.0f, 0.0f, -0.0f}},
      {inf, {inf, -inf, inf}, {inf, inf, 1.0f}},
      {nan, {nan, snan, 1.0f}, {snan, nan, nan}},
      {tiny, {tiny, 1e-38f, -1e-38f}, {-tiny, 1.1e-38f, 1e-38f}},
      {3.4e38f, {3.4e38f, -3.4e38f, 1.0f}, {-3.4e38f, 3.4e38f, 1e-7f}},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kFighter + fighter::parts, kParts);
  rt::write32(c, kParts + 16 * 7, kJoint2);
  rt::write32(c, kParts + 16 * 3, kJoint1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.local_y);
    // The words on either side of local_y get values of their own, so reading the wrong one gives
    // a different result.
    rt::write32(c, kJoint2 + 0x38, bits(1.25f));
    rt::write32(c, kJoint2 + 0x3C, bits(k.local_y));
    rt::write32(c, kJoint2 + 0x40, bits(-7.0f));
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, kJoint1 + 0x80 + 4 * i, bits(k.a[i]));
      rt::write32(c, kJoint2 + 0x80 + 4 * i, bits(k.b[i]));
    }
    expect_clean(kVecFromBones, kFighter);
  }
}

TEST_P(FighterLockstep, InputReset) {
  // Gives 40 words distinct, non-zero contents, starting with 0xA5A5A5A5 and 0xA5A5A5A1, so a word
  // left alone cannot pass for a cleared one or for its neighbour.
  for (u32 i = 0; i < 0xA0; i += 4) rt::write32(cpu(), kFighter + 0x600 + i, 0xA5A5A5A5 ^ i);
  expect_clean(kResetInput, kGObj);
}

TEST_P(FighterLockstep, StageXScale) {
  rt::Cpu& c = cpu();
  rt::write32(c, 0x804D6554, kCommon);
  // 27 is 0x1B. 0xFFFFFF1B has that value in its low byte and 0x1B00 in the next one, so a
  // comparison of a single byte can be told from one of the whole word.
  for (const u32 stage : {27u, 26u, 0xFFFFFF1Bu, 0x1Bu << 8}) {
    for (const u32 value : {bits(0.8125f), 0x7FC00001u, bits(-0.0f)}) {
      SCOPED_TRACE(::testing::Message() << stage << " " << value);
      rt::write32(c, 0x8049E750, stage);
      rt::write32(c, kCommon + 0x7E4, value);
      expect_clean(kStageScale, kGObj);
    }
  }
}

TEST_P(FighterLockstep, StageMatrix) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  rt::Cpu& c = cpu();
  for (u32 i = 0; i < 0x74; i += 4) rt::write32(c, kRoot + i, 0x3E000000 + i * 0x1000);
  // 1.0 is tried with its nearest singles above and below, so an exact comparison can be told from
  // one with a tolerance. Each value runs with all five scales, 25 runs in total.
  for (const f32 stage_x : {1.0f, std::nextafter(1.0f, 2.0f), nan, -0.0f, std::nextafter(1.0f, 0.0f)}) {
    for (const f64 scale : {1.1, 0.5, -0.0, std::numeric_limits<f64>::quiet_NaN(), 1e300}) {
      SCOPED_TRACE(::testing::Message() << stage_x << " " << scale);
      rt::write32(c, kFighter + fighter::stage_x_scale, bits(stage_x));
      rt::write64(c, kAnswer + 8, std::bit_cast<u64>(scale));
      expect_clean(kStageMatrix, kGObj);
    }
  }
}

TEST_P(FighterLockstep, IKAndHitlagRelease) {
  rt::Cpu& c = cpu();
  // 0x10 and 0xEF are complements: that bit alone, then every bit but that one.
  for (const u8 flags : {u8(0x00), u8(0x10), u8(0xEF), u8(0xFF)}) {
    SCOPED_TRACE(int(flags));
    rt::write8(c, kFighter + 0x221F, flags);
    expect_clean(kIK, kGObj);
    rt::write8(c, kFighter + 0x2219, flags);
    // The complement makes this byte differ from 0x2219 in every bit, so reading one in place of
    // the other shows: 0x10 there means 0xEF here. The cast is needed because ~ yields an int.
    rt::write8(c, kFighter + 0x221A, u8(~flags));
    expect_clean(kSetFlag, kGObj);
  }
}

TEST_P(FighterLockstep, AccessoryOverItsFlagsAndCallbacks) {
  rt::Cpu& c = cpu();
  struct Case {
    u8 b221F, b2219;
    u32 hitlag_cb, cb2, cb, flags;
  };
  // Bit 0x10 of 0x221F and bit 0x04 of 0x2219 are each tried alone, and 0xEF with 0xFB sets every
  // bit except those two. Some callbacks carry low bits: a PowerPC branch through a register
  // ignores the lowest two, so kAccHitlag | 1 still reaches kAccHitlag. The zero entries cover
  // callbacks that are not set.
  const Case cases[] = {
      {0x10, 0x00, kAccHitlag, kAcc2, kAcc, 0},
      {0x00, 0x04, kAccHitlag | 1, kAcc2, kAcc, 0},
      {0xEF, 0xFF, 0, kAcc2, kAcc, 0},
      {0x00, 0x00, 0, kAcc2 | 2, kAcc | 3, 0},
      {0xEF, 0xFB, 0, 0, kAcc, 0x40},
      {0x00, 0x00, 0, kAcc2, 0, 0x00800040},
      {0x00, 0x00, 0, kAcc2, kAcc, 0x02000000},
      {0x00, 0x00, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.b221F) << " " << int(k.b2219) << " " << k.cb2 << " " << k.cb);
    rt::write8(c, kFighter + 0x221F, k.b221F);
    rt::write8(c, kFighter + 0x2219, k.b2219);
    rt::write32(c, kFighter + fighter::cb_accessory_hitlag, k.hitlag_cb);
    rt::write32(c, kFighter + fighter::cb_accessory_2, k.cb2);
    rt::write32(c, kFighter + fighter::cb_accessory, k.cb);
    rt::write32(c, kRoot + 0x14, k.flags);
    // Puts the position back to 2, 6 and 10 for every case, because acc2 and acc write over it.
    for (u32 i = 0; i < 12; i += 4) rt::write32(c, kFighter + fighter::cur_pos + i, bits(2.0f + i));
    expect_clean(kAccessory, kGObj);
  }
}

TEST_P(FighterLockstep, GrabCollisionOverHoldersAndFlags) {
  rt::Cpu& c = cpu();
  rt::write32(c, kFighter + fighter::kind_data, kKindData);
  rt::write32(c, kKindData + 0x4C, kSounds);
  rt::write32(c, kSounds + 0x30, 0x0001E2A7);
  rt::write32(c, kFighter + fighter::cb_grab_held, kHeld | 1);
  rt::write32(c, kFighter + fighter::cb_grab_held_holder, kHeldHolder | 2);
  struct Case {
    u8 b221F;
    u32 stop;
    u8 b221E, b2225;
    u32 holder, eater, eaten_cb;
  };
  // 0xFD and 0xBF are the complements of 0x02 and 0x40, so single bits of 0x221E and 0x2225 are
  // tried both alone and absent among set ones. The fourth row has both a holder and an eater,
  // which brings out the order in which they are considered; the last has neither. One row pairs
  // an eater with a zero callback.
  const Case cases[] = {
      {0x10, 0, 0x02, 0x00, kHolder, 0, kEaten},      {0x00, 1, 0x02, 0x00, kHolder, 0, kEaten},
      {0x00, 0, 0xFD, 0x00, kHolder, 0, kEaten},      {0xEF, 0, 0x02, 0xBF, kHolder, kEater, kEaten},
      {0x00, 0, 0xFF, 0x40, kHolder, 0, kEaten},      {0x00, 0, 0x02, 0x00, 0, kEater, kEaten | 3},
      {0x00, 0, 0x02, 0x40, 0, kEater, kEaten},       {0x00, 0, 0x02, 0x00, 0, kEater, 0},
      {0x00, 0, 0x02, 0x00, 0, 0, kEaten},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.b221F) << " " << k.stop << " " << int(k.b221E) << " "
                                      << int(k.b2225) << " " << k.holder << " " << k.eater);
    rt::write8(c, kFighter + 0x221F, k.b221F);
    rt::write32(c, kAnswer + 16, k.stop);
    rt::write8(c, kFighter + 0x221E, k.b221E);
    rt::write8(c, kFighter + 0x2225, k.b2225);
    rt::write32(c, kFighter + fighter::grab_holder, k.holder);
    rt::write32(c, kFighter + fighter::eat_holder, k.eater);
    rt::write32(c, kFighter + fighter::cb_eaten, k.eaten_cb);
    expect_clean(kGrabColl, kGObj);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FighterLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24
