// Attack capsule upkeep on the port fixture: the damage (size scaling only
// off the neutral scale, state factor, saturating integer, stale factor), the
// tested angle range, the angle setter with its once-only statistic, the
// placement through the states 1, 2, 3 with the scaled offset, and the small
// routines (placing all four, bubble position bits, switching one off, a new
// offset, the weak-contact sound).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// These are the guest addresses of the code. The ftColl_ entries are mostly the routines each test
// enters through f.call, and the others are callees that Scene replaces with stubs.
// ftColl_8007AD18 plays both parts: it runs for real in the placement tests and is stubbed in the
// last test.
constexpr u32 ftColl_80078488 = 0x80078488;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AC68 = 0x8007AC68;
constexpr u32 ftColl_8007AC9C = 0x8007AC9C;
constexpr u32 ftColl_8007AD18 = 0x8007AD18;
constexpr u32 ftColl_8007AE80 = 0x8007AE80;
constexpr u32 ftColl_8007AEE0 = 0x8007AEE0;
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_8007AF10 = 0x8007AF10;
constexpr u32 ftColl_8007AFC8 = 0x8007AFC8;
constexpr u32 ftColl_8007B8A8 = 0x8007B8A8;
constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftCo_800DEEB8 = 0x800DEEB8;
constexpr u32 ft_80089228 = 0x80089228;
constexpr u32 pl_80037ECC = 0x80037ECC;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbColl_80008428 = 0x80008428;
constexpr u32 ft_PlaySFX = 0x80088148;

// The fighter record kF is reached only through the pointer that Scene stores at kGObj + 0x2C, so
// an expectation naming kF rather than kGObj shows that the routine followed that pointer.
constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
// Keeping the capsule in its own block means a store relative to kC cannot be confused with one
// relative to kF.
constexpr u32 kC = 0x80510000;  // a capsule outside the fighter
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kStrength = 0x80530000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Holds the guest memory, branch sites and stubs shared by the tests. The constructor plants the
// calls, stubs the callees and seeds the records; a test then sets registers, calls one routine
// and reads back memory and the recorded calls. Table tests that index calls() from zero build a
// new Scene per case, because the recorded calls and the placements counter build up over a
// Scene's life.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The list gives the callees in the order of the routine's call sites. Return addresses are
    // later checked against these sites, so the order matters as well as the set.
    engine_smoke::plant_bl_calls(f, ftColl_8007ABD0, {ftCo_CalcYScaledKnockback, ftCo_800DEEB8, ft_80089228});
    engine_smoke::plant_bl_calls(f, ftColl_8007AC9C, {pl_80037ECC});
    // The same callee is listed twice because the routine calls it from two places: one for state
    // 1, the other for states 2 and 3.
    engine_smoke::plant_bl_calls(f, ftColl_8007AD18, {lb_8000B1CC, lb_8000B1CC});
    engine_smoke::plant_bl_calls(f, ftColl_8007AE80,
                              {ftColl_8007AD18, ftColl_8007AD18, ftColl_8007AD18, ftColl_8007AD18});
    engine_smoke::plant_bl_calls(f, ftColl_8007AFC8, {lbColl_80008428});
    engine_smoke::plant_bl_calls(f, ftColl_80078488, {ft_PlaySFX});
    // The three damage stubs each do different arithmetic, so a skipped or reordered call changes
    // the result. With base 13 on a large fighter, 13 * 2 = 26, then 26 + 0.5 = 26.5, then 26.5 *
    // 0.75 = 19.875.
    f.stub(ftCo_CalcYScaledKnockback, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0 * 2.0;
      c.regs.fpr[1] = {v, v};
    });
    f.stub(ftCo_800DEEB8, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0 + 0.5;
      c.regs.fpr[1] = {v, v};
    });
    f.stub(ft_80089228, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0 * 0.75;
      c.regs.fpr[1] = {v, v};
    });
    f.stub(pl_80037ECC);
    // Records the raw words of the local point before writing the output, so tests can compare the
    // offset bit for bit.
    f.stub(lb_8000B1CC, [this](rt::Cpu& c) {
      // The joint's world transform: a shift of the local point.
      offset_seen.push_back(fmt::format("{:08X} {:08X} {:08X}", rt::read32(c, c.regs.gpr[4]),
                                        rt::read32(c, c.regs.gpr[4] + 4), rt::read32(c, c.regs.gpr[4] + 8)));
      // The shift grows with each call: the first placement adds 100, the second 200, the third
      // 300. A local x of 1 therefore becomes 101, 201 and 301, which tells an old position from a
      // new one.
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[5] + 4 * i,
                    bits(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i)) + 100.0f * (placements + 1)));
      // Counted after the loop so that all three coordinates of one placement get the same shift.
      ++placements;
    });
    f.stub(lbColl_80008428);
    f.stub(ft_PlaySFX);
    // The routines find these two blocks through pointers at fixed addresses, so both pointers
    // must be set before any call that reads the angle limits or the 0.3 factor.
    f.set_u32(0x804D6554, kCommonData);
    f.set_u32(0x804D6524, kStrength);
    f.set_f32(kStrength + 4, 0.3f);
    // Default angle limits, both inclusive. The angle setter test relies on them, while the range
    // test overwrites them for each case.
    f.set_u32(kCommonData + 0x7E8, 0x20);
    f.set_u32(kCommonData + 0x7EC, 0x16A);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0x38, 1.0f);
    f.set_u32(kF + 0x2068, 0x2068);
    // The top bit of this halfword is set on purpose: the damage test expects 0x9A6C in the
    // argument register, which a sign-extending load would turn into 0xFFFF9A6C.
    f.set_u16(kF + 0x206C, 0x9A6C);
  }
  std::vector<u32> targets() const { return call_targets(f); }
  testing::PortFixture f;
  u32 placements = 0;
  std::vector<std::string> offset_seen;
};

// GoogleTest constructs a new fixture object for each TEST_F, so every test starts with its own
// seeded Scene.
class Sub27AttackCapsule : public ::testing::Test, public Scene {};

TEST_F(Sub27AttackCapsule, DamageIsScaledOffTheNeutralScaleThenStaled) {
  struct Case {
    const char* what;
    f32 scale;
    u32 base;
    bool scaled;
  };
  // A NaN scale compares unequal to 1, so it takes the scaling call. The two large bases would be
  // negative if they were converted as signed integers.
  const Case cases[] = {
      {"neutral scale", 1.0f, 13, false},
      {"large fighter", 1.25f, 13, true},
      {"NaN scale is not neutral", kNaN, 13, true},
      {"top-bit base is unsigned", 1.0f, 0xFFFFFFFFu, false},
      {"big base saturates", 1.0f, 0x90000000u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_f32(kF + 0x38, c.scale);
    s.f.cpu().regs.gpr[3] = kC;
    s.f.cpu().regs.gpr[4] = c.base;
    s.f.cpu().regs.gpr[5] = kGObj;
    s.f.call(ftColl_8007ABD0);
    // The conversion is unsigned and rounds to single precision, so 0xFFFFFFFF becomes 4294967296.
    const f32 d0 = f32(c.base);
    std::vector<u32> want;
    if (c.scaled) want.push_back(ftCo_CalcYScaledKnockback);
    want.push_back(ftCo_800DEEB8);
    want.push_back(ft_80089228);
    EXPECT_EQ(s.targets(), want);
    const auto& calls = s.f.calls();
    f64 d = d0;
    if (c.scaled) {
      EXPECT_EQ(calls[0].farg(1), f64(d0));
      // Compared as bits because NaN never equals itself, which would fail the NaN case even when
      // the scale was passed on correctly.
      EXPECT_EQ(std::bit_cast<u64>(calls[0].farg(2)), std::bit_cast<u64>(f64(c.scale)));
      EXPECT_EQ(calls[0].farg(3), f64(0.3f));
      d = d * 2.0;
    }
    // The last two calls are the same in every case, so counting back from the end finds the state
    // call with or without the scaling call in front.
    const auto& state = calls[want.size() - 2];
    EXPECT_EQ(state.arg(3), kF);
    EXPECT_EQ(state.farg(1), d);
    d = d + 0.5;
    const auto& stale = calls.back();
    EXPECT_EQ(stale.arg(3), kF);
    EXPECT_EQ(stale.arg(4), 0x2068u);
    EXPECT_EQ(stale.arg(5), 0x9A6Cu);
    EXPECT_EQ(stale.farg(1), d);
    // The integer at +0x8 is taken before the stale factor and truncates, so 13.5 gives 13. From
    // 2147483648 up it stays at 0x7FFFFFFF, as base 0x90000000 shows. The float at +0xC has the
    // stale factor applied, so 13.5 gives 10.125.
    const u32 whole = d >= 2147483648.0 ? 0x7FFFFFFFu : u32(i32(d));
    EXPECT_EQ(rt::read32(s.f.cpu(), kC + 0x8), whole);
    EXPECT_EQ(rt::read32(s.f.cpu(), kC + 0xC), bits(f32(d * 0.75)));
  }
}

TEST_F(Sub27AttackCapsule, TheAngleRangeExcludes361AndComparesUnsigned) {
  struct Case {
    u32 angle, lo, hi, want;
  };
  // 0x169 is 361 and is refused even when the limits surround it, while both limits themselves are
  // accepted. The final case needs an unsigned comparison: as a signed number 0x80000000 would
  // fall below the lower limit of 0.
  const Case cases[] = {{0x169, 0, 360, 0},   {0x169, 0, 0x200, 0}, {360, 0, 360, 1},       {0, 0, 360, 1},
                        {0x1F, 0x20, 360, 0}, {0x20, 0x20, 360, 1}, {0x16A, 0x20, 0x16A, 1}, {0x16B, 0x20, 0x16A, 0},
                        {0x80000000u, 0, 0x7FFFFFFF, 0}, {0x80000000u, 0, 0xFFFFFFFF, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} in {:#x}..{:#x}", c.angle, c.lo, c.hi));
    f.set_u32(kCommonData + 0x7E8, c.lo);
    f.set_u32(kCommonData + 0x7EC, c.hi);
    f.cpu().regs.gpr[3] = c.angle;
    f.call(ftColl_8007AC68);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.want);
  }
}

TEST_F(Sub27AttackCapsule, TheAngleIsAlwaysStoredAndCountedOnce) {
  struct Case {
    u32 angle;
    u8 flags;
    bool counted;
  };
  // Against the default limits 0x20 to 0x16A, 0x50 and 0x16A count, 0x10 and 0x200 lie outside,
  // and 0x169 is the excluded angle. The flag byte 0x7F has every bit but 0x80 set, which shows
  // that only 0x80 blocks the count.
  const Case cases[] = {{0x50, 0x00, true}, {0x50, 0x80, false}, {0x169, 0x00, false}, {0x10, 0x00, false},
                        {0x200, 0x00, false}, {0x16A, 0x7F, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.angle, c.flags));
    Scene s;
    s.f.set_u8(kF + 0x2084, c.flags);
    s.f.cpu().regs.gpr[3] = kC;
    s.f.cpu().regs.gpr[4] = c.angle;
    s.f.cpu().regs.gpr[5] = kGObj;
    s.f.call(ftColl_8007AC9C);
    EXPECT_EQ(rt::read32(s.f.cpu(), kC + 0x20), c.angle);
    // Bit 0x80 is the once-only latch. Counting sets it and keeps the other bits, so 0x7F becomes
    // 0xFF; an uncounted angle leaves the byte as it was.
    EXPECT_EQ(rt::read8(s.f.cpu(), kF + 0x2084), c.counted ? u8(c.flags | 0x80) : c.flags);
    ASSERT_EQ(s.f.calls().size(), c.counted ? 1u : 0u);
    if (c.counted) {
      EXPECT_EQ(s.f.calls()[0].arg(3), kGObj);
    }
  }
}

// State 1 places once and makes both positions equal; state 2 turns to 3;
// state 3 moves the current position to the previous one first.
TEST_F(Sub27AttackCapsule, PlacementRunsThroughTheStates) {
  f.set_u32(kC + 0x48, 0x80700000);
  f.set_f32(kC + 0x10, 1.0f);
  f.set_f32(kC + 0x14, 2.0f);
  f.set_f32(kC + 0x18, 3.0f);
  // The argument registers are loaded again for each call, since r3 and r4 need not survive the
  // previous one. The capsule's memory is left alone, so each call continues from the state the
  // last one stored.
  auto place = [&] {
    f.cpu().regs.gpr[3] = kF;
    f.cpu().regs.gpr[4] = kC;
    return data_stores(f.call(ftColl_8007AD18));
  };
  auto vec = [](u32 addr, f32 x, f32 y, f32 z) {
    return fmt::format("{:08X}: {:08X}{:08X}{:08X}", addr, bits(x), bits(y), bits(z));
  };
  f.set_u32(kC + 0x0, 1);
  auto stores = place();
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80700000u);
  // The transform gets a copy of the offset in the routine's stack frame, not the address of the
  // capsule's own fields.
  EXPECT_EQ(f.calls()[0].arg(4), f.calls()[0].sp + 0x10);
  EXPECT_EQ(f.calls()[0].arg(5), kC + 0x4C);
  // The stand-in's writes of +0x4C come first, then the copy, then the state.
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores[stores.size() - 2], vec(kC + 0x58, 101.0f, 102.0f, 103.0f));
  EXPECT_EQ(stores.back(), store(kC + 0x0, 2));
  stores = place();
  // In state 2 the new state is stored first, then +0x4C is copied to +0x58, and only then is
  // +0x4C placed again. Copying after the placement would lose the old position 101.
  EXPECT_EQ(stores.front(), store(kC + 0x0, 3));
  EXPECT_EQ(stores[1], vec(kC + 0x58, 101.0f, 102.0f, 103.0f));
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x4C), bits(201.0f));
  // State 3 is steady: no state store comes before the copy, and the state still reads 3
  // afterwards.
  stores = place();
  EXPECT_EQ(stores.front(), vec(kC + 0x58, 201.0f, 202.0f, 203.0f));
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x4C), bits(301.0f));
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x0), 3u);
  // Other states must neither store nor call the transform, which is why placements stays at 3
  // below.
  for (u32 state : {0u, 4u, 0xFFFFFFFFu}) {
    f.set_u32(kC + 0x0, state);
    EXPECT_TRUE(place().empty());
  }
  EXPECT_EQ(placements, 3u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007AD18u, 0x8000B1CCu), (std::vector<u32>{4, 8, 8}));
}

TEST_F(Sub27AttackCapsule, AScaledOffsetIsDividedByTheScale) {
  f.set_u32(kC + 0x0, 1);
  f.set_u8(kC + 0x43, 0x40);
  f.set_f32(kF + 0x38, 2.0f);
  f.set_f32(kC + 0x10, 1.0f);
  f.set_f32(kC + 0x14, -3.0f);
  f.set_f32(kC + 0x18, 0.3f);
  f.cpu().regs.gpr[3] = kF;
  f.cpu().regs.gpr[4] = kC;
  f.call(ftColl_8007AD18);
  // The reciprocal is formed once and multiplied into each coordinate, so 1 and -3 at scale 2
  // become 0.5 and -1.5.
  const f32 i = 1.0f / 2.0f;
  ASSERT_EQ(offset_seen.size(), 1u);
  EXPECT_EQ(offset_seen[0], fmt::format("{:08X} {:08X} {:08X}", bits(1.0f * i), bits(-3.0f * i), bits(0.3f * i)));
  // Other bits of the byte do not scale.
  Scene s;
  s.f.set_u32(kC + 0x0, 1);
  // 0xBF is every bit except 0x40, so the offset must pass through unchanged even though the scale
  // is 3.
  s.f.set_u8(kC + 0x43, 0xBF);
  s.f.set_f32(kF + 0x38, 3.0f);
  s.f.set_f32(kC + 0x10, 0.3f);
  s.f.cpu().regs.gpr[3] = kF;
  s.f.cpu().regs.gpr[4] = kC;
  s.f.call(ftColl_8007AD18);
  EXPECT_EQ(s.offset_seen[0], fmt::format("{:08X} {:08X} {:08X}", bits(0.3f), 0u, 0u));
  // A scale of 3 is a divide then multiplies, not three divides.
  Scene t;
  t.f.set_u32(kC + 0x0, 1);
  t.f.set_u8(kC + 0x43, 0x40);
  t.f.set_f32(kF + 0x38, 3.0f);
  t.f.set_f32(kC + 0x10, 0.3f);
  t.f.cpu().regs.gpr[3] = kF;
  t.f.cpu().regs.gpr[4] = kC;
  t.f.call(ftColl_8007AD18);
  // The two methods really differ here: 0.3f * (1.0f / 3.0f) has the bits 3DCCCCCE, while 0.3f /
  // 3.0f gives 3DCCCCCD. The expected value must keep the same order of operations.
  EXPECT_EQ(t.offset_seen[0], fmt::format("{:08X} {:08X} {:08X}", bits(0.3f * (1.0f / 3.0f)), 0u, 0u));
}

TEST_F(Sub27AttackCapsule, TheSmallRoutines) {
  // Replaces the placement routine with a recording stub, so only the arguments and return
  // addresses of the four calls are tested.
  f.stub(ftColl_8007AD18);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(ftColl_8007AE80);
  const auto places = f.calls_to(ftColl_8007AD18);
  ASSERT_EQ(places.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(places[i].arg(3), kF);
    // The capsules sit in the fighter record 0x138 bytes apart, so index 3 is at 0x914 + 3 * 0x138
    // = 0xCBC.
    EXPECT_EQ(places[i].arg(4), kF + 0x914 + i * 0x138);
    EXPECT_EQ(places[i].lr, ftColl_8007AE80 + 4 * i + 4);
  }
  for (auto [fn, byte] : {std::pair{ftColl_8007AEE0, 0x19C4u}, std::pair{ftColl_8007AEF8, 0x19E8u},
                          std::pair{ftColl_8007AF10, 0x1A0Cu}}) {
    // 0xC3 has bits set at both ends, so the result 0x43 proves that only bit 0x80 is cleared,
    // with a single byte store.
    f.set_u8(kF + byte, 0xC3);
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(data_stores(f.call(fn)), (std::vector<std::string>{sub26_tests::store8(kF + byte, 0x43)}));
  }
  for (u32 i : {0u, 3u}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = i;
    f.call(ftColl_8007AFC8);
    EXPECT_EQ(f.calls().back().target, lbColl_80008428);
    EXPECT_EQ(f.calls().back().arg(3), kF + 0x914 + i * 0x138);
  }
  f.set_u32(kC + 0x48, 0x80700000);
  f.set_f32(0x80540000, 4.0f);
  f.set_f32(0x80540004, 5.0f);
  f.set_f32(0x80540008, 6.0f);
  f.cpu().regs.gpr[3] = kC;
  f.cpu().regs.gpr[4] = 0x80540000;
  // The joint pointer at +0x48 is cleared before the new offset is copied in from the vector in
  // r4.
  EXPECT_EQ(runs(f.call(ftColl_8007B8A8)),
            (std::vector<std::string>{store(kC + 0x48, 0), fmt::format("{:08X}: {:08X}{:08X}{:08X}", kC + 0x10,
                                                                      bits(4.0f), bits(5.0f), bits(6.0f))}));
  // This routine takes the fighter record directly in r3, unlike most of the routines above, which
  // take the GObj.
  f.cpu().regs.gpr[3] = kF;
  f.call(ftColl_80078488);
  const auto& sfx = f.calls().back();
  EXPECT_EQ(sfx.target, ft_PlaySFX);
  EXPECT_EQ(sfx.arg(3), kF);
  EXPECT_EQ(sfx.arg(4), 0x55u);
  EXPECT_EQ(sfx.arg(5), 0x7Fu);
  EXPECT_EQ(sfx.arg(6), 0x40u);
}

}  // namespace
}  // namespace korv::game::sub27_tests
