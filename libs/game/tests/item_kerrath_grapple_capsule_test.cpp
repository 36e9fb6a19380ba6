// The grapple arming one of its fighter's attack capsules from a packed hit
// descriptor: each field at its edges (signed and unsigned halfwords, the
// sign-extended byte field, bits that are not read), every flag bit set and
// cleared over bytes that held the opposite, the restart rule and the bone
// taken as it is or translated.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_kerrath_grapple_capsule_test {
namespace item_kerrath_grapple_capsule_test {
namespace {

// Writes a packed descriptor and a capsule's earlier contents into guest memory, runs the arming
// function on the fighter, and unpacks the same descriptor bits in the test to work out what each
// capsule field should hold. The capsule is picked by three bits of the first word, so the tests
// and the fixture compute its address in the same way. The callees are stubbed, and their logged
// arguments check the damage, the angle and the start of the capsule.
constexpr u32 kFighterGObj = 0x80600000, kFighter = 0x80601000, kParts = 0x80602000, kDesc = 0x80680000;
constexpr u32 kArm = 0x802B7160, kStartCapsule = 0x800768A0, kBoneIndex = 0x8007500C, kDamage = 0x8007ABD0;
constexpr u32 kAngle = 0x8007AC9C;

struct Desc {
  const char* what;
  u32 w[5];
  u8 b21;
  u8 preset;  // every flag byte of the capsule before the call
};

struct GrappleCapsule : ::testing::Test {
  GrappleCapsule() {
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Each 16-byte part entry holds its own index in the low byte of its first word, so the word
    // that ends up in the capsule tells which bone was taken.
    for (u32 b = 0; b < 256; ++b) f.set_u32(kParts + 16 * b, 0x80700000 + b);
    for (const u32 callee : {kStartCapsule, kDamage, kAngle}) f.stub(callee);
    f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] ^ 0x81; });
    f.register_unit("vantor/it/kinds/itkerrathgrapple");
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  u8 b(u32 a) { return rt::read8(f.cpu(), a); }
  u32 arm(const Desc& d) {
    for (u32 i = 0; i < 5; ++i) f.set_u32(kDesc + 4 * i, d.w[i]);
    // The byte before the flag byte has bit 0x08 set, so reading it by mistake would show whenever
    // the real one has that bit clear.
    f.set_u8(kDesc + 20, 0xEE);
    f.set_u8(kDesc + 21, d.b21);
    f.cpu().regs.gpr[4] = kDesc;
    item_smoke::run(f, kArm, kFighterGObj);
    // Capsules are 0x138 bytes apart: index 3 gives 0x914 + 0x3A8 = 0xCBC from the fighter.
    return kFighter + 0x914 + ((d.w[0] >> 23) & 7) * 0x138;
  }
  testing::PortFixture f;
};

// The product is rounded once to single precision by fmuls, so the result can be compared bit for
// bit.
f32 scaled(i32 v) {
  return std::bit_cast<f32>(std::bit_cast<u32>(f32(ppc::fmuls(ppc::single_to_double(0x3B7FFBCE), f64(v)))));
}

TEST_F(GrappleCapsule, EveryFieldAndFlagLandsWhereItBelongs) {
  // The halfwords sit at their extremes: in the first case 0x8000 and 0x7FFF are read as -32768
  // and 32767. The presets hold the opposite of what is written, so a flag that is left alone
  // cannot pass for one that was set or cleared.
  const Desc cases[] = {
      {"all ones over cleared bytes", {0xFFFFFBFF, 0xFFFF8000, 0x80007FFF, 0xFFFFFFFF, 0xFFFFFFFF}, 0xFF, 0x00},
      {"all zeros over set bytes", {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000}, 0x00, 0xFF},
      {"unread bits only", {0xFC000800 | (2u << 23), 0, 0, 0x8, 0}, 0xF7, 0x5A},
      {"mixed",
       {(3u << 23) | (5u << 20) | (0x81u << 11) | 0x2AB, 0x1234FFFF, 0xFFFE0001, 0x7FD5B6CB, 0xB5D1FE6E},
       0x08,
       0xA5},
      {"byte field at its sign", {1u << 23, 0, 0, 0, 0x7Fu << 10}, 0, 0x33},
      {"byte field negative", {1u << 23, 0, 0, 0, 0x80u << 10}, 0, 0xCC},
  };
  for (const Desc& d : cases) {
    SCOPED_TRACE(d.what);
    f.clear_calls();
    const u32 i = (d.w[0] >> 23) & 7;
    const u32 c = kFighter + 0x914 + i * 0x138;
    for (const u32 off : {0x40u, 0x41u, 0x42u, 0x43u, 0x134u}) f.set_u8(c + off, d.preset);
    f.set_u32(c, 0);  // not running: restarted
    // The start must set bit 0x10 and keep the others, turning 0x81 into 0x91.
    f.set_u8(kFighter + 0x2219, 0x81);
    arm(d);
    const u32 w0 = d.w[0], w3 = d.w[3], w4 = d.w[4];
    const u32 group = (w0 >> 20) & 7, part = (w0 >> 11) & 0xFF;
    const bool translate = (w0 >> 10) & 1;
    EXPECT_EQ(w(c), 1u);
    EXPECT_EQ(w(c + 4), group);
    EXPECT_EQ(b(kFighter + 0x2219), 0x91);
    const auto start = f.calls_to(kStartCapsule).at(0);
    EXPECT_EQ(start.arg(3), kFighter);
    EXPECT_EQ(start.arg(4), c);
    const u32 bone = translate ? part ^ 0x81 : part;
    EXPECT_EQ(f.calls_to(kBoneIndex).size(), translate ? 1u : 0u);
    if (translate) {
      EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(4), part);
    }
    EXPECT_EQ(w(c + 0x48), 0x80700000 + bone);
    const auto dmg = f.calls_to(kDamage).at(0);
    EXPECT_EQ(dmg.arg(3), c);
    EXPECT_EQ(dmg.arg(4), w0 & 0x3FF);
    EXPECT_EQ(dmg.arg(5), kFighterGObj);
    const auto ang = f.calls_to(kAngle).at(0);
    EXPECT_EQ(ang.arg(3), c);
    EXPECT_EQ(ang.arg(4), (w3 >> 23) & 0x1FF);
    EXPECT_EQ(ang.arg(5), kFighterGObj);
    EXPECT_EQ(item_smoke::call_targets(f), translate ? (std::vector<u32>{kStartCapsule, kBoneIndex, kDamage, kAngle})
                                                     : (std::vector<u32>{kStartCapsule, kDamage, kAngle}));
    // This halfword is unsigned, so 0xFFFF scales 65535; the three below are signed, where the
    // same bits would mean -1.
    EXPECT_EQ(w(c + 0x1C), std::bit_cast<u32>(scaled(i32(d.w[1] >> 16))));
    EXPECT_EQ(w(c + 0x10), std::bit_cast<u32>(scaled(i16(d.w[1] & 0xFFFF))));
    EXPECT_EQ(w(c + 0x14), std::bit_cast<u32>(scaled(i16(d.w[2] >> 16))));
    EXPECT_EQ(w(c + 0x18), std::bit_cast<u32>(scaled(i16(d.w[2] & 0xFFFF))));
    EXPECT_EQ(w(c + 0x24), (w3 >> 14) & 0x1FF);
    EXPECT_EQ(w(c + 0x28), (w3 >> 5) & 0x1FF);
    EXPECT_EQ(w(c + 0x2C), (w4 >> 23) & 0x1FF);
    EXPECT_EQ(w(c + 0x30), (w4 >> 18) & 0x1F);
    // The byte is sign-extended to a full word: 0x7F stays 127 and 0x80 becomes 0xFFFFFF80.
    EXPECT_EQ(w(c + 0x34), u32(i32(i8((w4 >> 10) & 0xFF))));
    EXPECT_EQ(w(c + 0x38), (w4 >> 7) & 7);
    EXPECT_EQ(w(c + 0x3C), (w4 >> 2) & 0x1F);
    const u8 p = d.preset;
    // The low four bits survive and the high four come from two descriptor words, not in bit
    // order. In the mixed case w3 ends in 0xB and w4 in 0xE, giving 0xD0, and the preset 0xA5 adds
    // 5 for 0xD5.
    const u8 b40 = u8((p & 0x0F) | (((w3 >> 1) & 1) << 7) | ((w3 & 1) << 6) | ((w4 & 1) << 5) | (((w4 >> 1) & 1) << 4));
    EXPECT_EQ(b(c + 0x40), b40);
    EXPECT_EQ(b(c + 0x41), u8(p & 0xF0));
    // Bits 0x45 are set and 0xA8 cleared whatever the descriptor says, while 0x12 is kept: a
    // preset of 0xFF becomes 0x57 and 0x00 becomes 0x45.
    EXPECT_EQ(b(c + 0x42), u8((p | 0x45) & ~0xA8));
    EXPECT_EQ(b(c + 0x43), u8((p & 0x1F) | (((w3 >> 4) & 1) << 7) | (((w3 >> 2) & 1) << 6)));
    EXPECT_EQ(b(c + 0x134), u8((p & 0x7F) | ((d.b21 & 0x08) ? 0x80 : 0)));
  }
}

TEST_F(GrappleCapsule, RestartsUnlessTheSameGroupIsRunning) {
  // A capsule is left running only when its state is nonzero and its group is already the
  // requested one. State 0x80000000 shows that any nonzero value counts as running, and not just 1
  // or positive numbers.
  const struct {
    u32 state, group_before, group;
    bool restarts;
  } cases[] = {{0, 3, 3, true}, {1, 3, 3, false}, {1, 2, 3, true}, {0x80000000, 3, 3, false}, {5, 7, 3, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.group_before);
    f.clear_calls();
    const u32 c = kFighter + 0x914 + 2 * 0x138;
    f.set_u32(c, k.state);
    f.set_u32(c + 4, k.group_before);
    f.set_u8(kFighter + 0x2219, 0x2F);
    arm({"", {(2u << 23) | (k.group << 20) | (7u << 11), 0, 0, 0, 0}, 0, 0});
    EXPECT_EQ(f.calls_to(kStartCapsule).size(), k.restarts ? 1u : 0u);
    // Without a restart the old state value stays as it was and is not normalized to 1.
    EXPECT_EQ(w(c), k.restarts ? 1u : k.state);
    EXPECT_EQ(w(c + 4), k.group);
    EXPECT_EQ(b(kFighter + 0x2219), k.restarts ? 0x3F : 0x2F);
    // The bone is written with or without a restart; part 7 gives the entry marked 7.
    EXPECT_EQ(w(c + 0x48), 0x80700007u);
  }
}

}  // namespace
}  // namespace item_kerrath_grapple_capsule_test
}  // namespace korv::game::item_kerrath_grapple_capsule_test
