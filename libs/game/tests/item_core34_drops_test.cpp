// Item drops on the port fixture: the drop kind, the description of a
// dropped item with and without a dropper, the launch velocity and its kept
// form, and the chance drops of kinds 43..46 and of a counted item.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;

constexpr u32 it_8026F3AC = 0x8026F3AC, it_8026F3D4 = 0x8026F3D4, it_8026F53C = 0x8026F53C, it_8026F5C8 = 0x8026F5C8,
              it_8026F6BC = 0x8026F6BC, it_8026F7C8 = 0x8026F7C8, it_8026F8B4 = 0x8026F8B4;
constexpr u32 it_8026C75C = 0x8026C75C, it_8026C704 = 0x8026C704, it_80274ED8 = 0x80274ED8,
              ftLib_IsFighter = 0x80086960, ftLib_800874CC = 0x800874CC, it_8026C65C = 0x8026C65C,
              gm_8016B0B4 = 0x8016B0B4, gm_8016B238 = 0x8016B238, it_802E5F00 = 0x802E5F00, it_8026BB88 = 0x8026BB88,
              it_8026B684 = 0x8026B684, Item_80268B18 = 0x80268B18, it_80274658 = 0x80274658, TUL_Randi = 0x80380580,
              TUL_Randf = 0x80380528;

constexpr u32 kCommon = 0x80560000;
constexpr u32 kDropper = 0x80640000, kDropperItem = 0x80540000, kOwner = 0x80650000;
constexpr u32 kNew = 0x80700000, kNewItem = 0x80580000, kAttrs = 0x80590000;
constexpr u32 kPoint = 0x805A0000, kV = 0x805A0100, kResult = 0x805A0200;

// Maps r from 0..1 onto -speed..speed; with speed 3.5, r = 0.5 gives 0 and r = 0.75 gives 1.75.
// Tests compare bit patterns, so the order of the float operations matters here.
f32 launch_x(f32 speed, f32 r) { return speed * (2.0f * (r - 0.5f)); }

// Runs one drop function at a time with its callees stubbed. The stubs capture this and read the
// public fields when they are called, so a test may change an answer up to the call, but the
// object must not be copied or moved.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/itdrop");
    // The calls are planted one instruction apart from the function's start, in the order listed.
    // The call at index i returns to the start plus 4 * (i + 1).
    engine_smoke::plant_bl_calls(f, it_8026F3AC, {it_8026C75C});
    engine_smoke::plant_bl_calls(f, it_8026F5C8, {it_8026B684, it_8026BB88, Item_80268B18, it_80274658});
    engine_smoke::plant_bl_calls(f, it_8026F53C, {TUL_Randf});
    engine_smoke::plant_bl_calls(f, it_8026F6BC, {TUL_Randi, it_8026C65C, it_8026F5C8, TUL_Randf});
    // TUL_Randi is listed twice because the two draws come from separate call sites, which the
    // counted drop test tells apart by return address: +8 and +12.
    engine_smoke::plant_bl_calls(f, it_8026F8B4, {gm_8016B0B4, TUL_Randi, TUL_Randi, TUL_Randf, it_802E5F00});
    f.stub(it_8026C75C, [this](rt::Cpu& c) {
      c.regs.gpr[3] = picks.empty() ? 0xFFFFFFFF : picks.front();
      if (!picks.empty()) picks.erase(picks.begin());
    });
    // A fixed kind from the 43..46 range, which the chance drop has to pass on to the creation.
    f.stub(it_8026C65C, [](rt::Cpu& c) { c.regs.gpr[3] = 44; });
    f.stub(it_8026C704, [this](rt::Cpu& c) { c.regs.gpr[3] = kind34_refused; });
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    f.stub(gm_8016B0B4, [this](rt::Cpu& c) { c.regs.gpr[3] = match_type2; });
    f.stub(gm_8016B238, [this](rt::Cpu& c) { c.regs.gpr[3] = no_items; });
    // Three values found nowhere else in the scene, so a description holding them must have taken
    // its start position from this call.
    f.stub(it_8026BB88, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(100.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(200.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(300.0f));
    });
    f.stub(it_8026B684, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(Item_80268B18, [this](rt::Cpu& c) {
      desc.clear();
      // The description is on the caller's stack, so its 0x48 bytes are saved now. They must be
      // read before r3, which points at them, is replaced by the answer.
      for (u32 o = 0; o < 0x48; ++o) desc.push_back(rt::read8(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = made;
    });
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      // An empty queue answers 0, which counts as a hit for the chance draws.
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(TUL_Randf, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(randf), f64(randf)}; });
    for (const u32 t : {it_80274ED8, ftLib_800874CC, it_802E5F00, it_80274658}) f.stub(t);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(0x804DC6B8, 0.0f);
    f.set_f32(0x804DC6BC, 2.0f);
    f.set_f32(0x804DC6C0, 0.5f);
    f.set_f32(kCommon + 0x54, 3.5f);
    f.set_f32(kCommon + 0x70, 0.125f);
    // The integers differ so that a mix-up shows: 5 is the chance range of the kinds 43..46 drop,
    // 6 and 7 are the ranges of the counted drop's two draws, and 10 is added to the second draw.
    f.set_u32(kCommon + 0x124, 5);
    f.set_u32(kCommon + 0x138, 6);
    f.set_u32(kCommon + 0x13C, 7);
    f.set_u32(kCommon + 0x140, 10);
    f.set_f32(kCommon + 0x144, 4.5f);
    f.set_u32(kDropper + 0x2C, kDropperItem);
    f.set_u32(kDropperItem + 0x518, kOwner);
    f.set_f32(kDropperItem + 0x4C, 1.5f);
    f.set_f32(kDropperItem + 0x50, 2.5f);
    f.set_f32(kDropperItem + 0x54, 9.0f);
    f.set_u32(kNew + 0x2C, kNewItem);
    f.set_u32(kNewItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 0x18, 6.25f);
    f.set_f32(kPoint, -4.0f);
    f.set_f32(kPoint + 4, 5.0f);
    f.set_f32(kPoint + 8, 7.0f);
    // One live item against a limit of two leaves room for another, so the chance drop reaches its
    // draw unless a case changes these counts.
    f.set_u32(0x804A0C64 + 0x2C, 1);
    f.set_u32(0x804A0C64 + 0x30, 2);
  }
  // Places the arguments in r3 upwards and returns r3. Only integer and pointer arguments fit this
  // way; floats would need the other register file.
  u32 call(u32 fn, std::initializer_list<u32> args) {
    u32 r = 3;
    for (const u32 a : args) f.cpu().regs.gpr[r++] = a;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  // Puts a big-endian word together from the saved description bytes. It needs Item_80268B18 to
  // have run first, as desc is empty until then.
  u32 word(u32 o) const { return u32(desc[o]) << 24 | u32(desc[o + 1]) << 16 | u32(desc[o + 2]) << 8 | desc[o + 3]; }
  std::vector<u32> vel(u32 item) {
    return {rt::read32(f.cpu(), item + 0x40), rt::read32(f.cpu(), item + 0x44), rt::read32(f.cpu(), item + 0x48)};
  }
  testing::PortFixture f;
  // One queued kind is enough for the tests that draw once; further draws get -1.
  std::vector<u32> picks{12}, draws;
  u32 kind34_refused = 0, owner_is_fighter = 1, match_type2 = 1, no_items = 0, made = kNew;
  f32 randf = 0.75f;
  std::vector<u8> desc;
};

// The kind list on the drops' frame holds 20 kinds: a 21st drop stops with a
// clear text rather than writing past it, and 20 drops fill it.
TEST(ItemCore34Drops, TheDropsKindListHoldsTwenty) {
  for (const u32 n : {20u, 21u}) {
    SCOPED_TRACE(n);
    Scene s;
    // This function's calls are planted here and not in the constructor, since no other test in
    // this group runs it.
    engine_smoke::plant_bl_calls(s.f, it_8026F3D4, {it_8026C75C, it_8026C704, it_8026F5C8, it_8026F53C, it_80274ED8,
                                                 ftLib_IsFighter, ftLib_800874CC});
    // Creation and launch are replaced by stubs so that the loop and its list are tested alone;
    // each pass reports a success.
    s.f.stub(it_8026F5C8, [](rt::Cpu& c) { c.regs.gpr[3] = kNew; });
    s.f.stub(it_8026F53C);
    // A single kind is enough because the last argument, 1, keeps the first draw for each pass.
    s.picks = {12};
    if (n == 20) {
      EXPECT_EQ(s.call(it_8026F3D4, {kDropper, kResult, n, 1}), 0u);
      EXPECT_EQ(s.f.calls_to(ftLib_800874CC)[0].arg(5), 20u);
    } else {
      // The 21st drop has to end in the fatal text, as there is no room for another kind on the
      // frame.
      EXPECT_EQ(korv::testing::fatal_text_of([&] { s.call(it_8026F3D4, {kDropper, kResult, n, 1}); }),
                "it_8026F3D4: more than 20 drops for one list");
    }
  }
}

TEST(ItemCore34Drops, TheDropKindComesFromTheDropTable) {
  Scene s;
  EXPECT_EQ(s.call(it_8026F3AC, {}), 12u);
  ASSERT_EQ(s.f.calls().size(), 1u);
  EXPECT_EQ(s.f.calls()[0].arg(3), 0x804A0E50u);
}

TEST(ItemCore34Drops, ADroppedItemIsDescribedAtThePointWithZZero) {
  // Runs once with a dropper and once with 0, where the dropper's position cannot be asked for and
  // one call drops out of the sequence.
  for (const u32 dropper : {kDropper, 0u}) {
    SCOPED_TRACE(dropper);
    Scene s;
    EXPECT_EQ(s.call(it_8026F5C8, {dropper, 17, kPoint}), kNew);
    std::vector<u32> targets{it_8026B684};
    if (dropper) targets.push_back(it_8026BB88);
    targets.insert(targets.end(), {Item_80268B18, it_80274658});
    ASSERT_EQ(sub27_tests::call_targets(s.f), targets);
    // The description starts 32 bytes above the callee's stack pointer. Its address is checked
    // through the arguments: the first call gets d + 0x20, where the point is held.
    const u32 d = s.f.calls()[0].sp + 32;
    EXPECT_EQ(s.f.calls()[0].arg(3), d + 0x20);
    // The creation call moves from index 2 to index 1 when there is no dropper.
    EXPECT_EQ(s.f.calls()[dropper ? 2 : 1].arg(3), d);
    if (dropper) {
      EXPECT_EQ(s.f.calls()[1].arg(3), dropper);
      // The dropper's position is written straight into the description at 0x14, the place the
      // start position is checked below.
      EXPECT_EQ(s.f.calls()[1].arg(4), d + 0x14);
    }
    const testing::StubCall& spin = s.f.calls().back();
    EXPECT_EQ(spin.arg(3), kNew);
    // The 0.125 comes from kCommon + 0x70 and is handed on unchanged.
    EXPECT_EQ(spin.farg(1), 0.125);
    EXPECT_EQ(s.word(0x00), 0u);
    EXPECT_EQ(s.word(0x04), dropper);
    EXPECT_EQ(s.word(0x08), 17u);
    // With a dropper the start is its reported position, depth included (300). Without one it is
    // the drop point, with the depth set to zero.
    const u32 from[3] = {dropper ? bits(100.0f) : bits(-4.0f), dropper ? bits(200.0f) : bits(5.0f),
                         dropper ? bits(300.0f) : 0u};
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(s.word(0x14 + 4 * k), from[k]);
    EXPECT_EQ(s.word(0x20), bits(-4.0f));
    EXPECT_EQ(s.word(0x24), bits(5.0f));
    // The point's own depth is 7.0, so a zero here shows that it was cleared and not copied.
    EXPECT_EQ(s.word(0x28), 0u);
    for (const u32 o : {0x2Cu, 0x30u, 0x34u, 0x40u}) EXPECT_EQ(s.word(o), 0u);
    EXPECT_EQ(s.word(0x38), bits(1.0f));
    EXPECT_EQ(s.desc[0x3C] | s.desc[0x3D], 0);
    // Just the top bit of this byte is checked; the other bits are masked off.
    EXPECT_EQ(s.desc[0x44] & 0x80, 0x80);
  }
}

TEST(ItemCore34Drops, ALaunchIsComputedUnlessTheVelocityIsKept) {
  struct Case {
    f32 r;
    u32 keep;
  };
  // The draws cover the left end (0.0 gives -3.5), the middle (0.5 gives 0) and a value to the
  // right. The last case repeats 0.9 with the velocity kept, which must then have no effect.
  for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{0.9f, 0}, Case{0.9f, 1}}) {
    // Adding the keep flag gives the two 0.9 cases different labels, about 9 and 10.
    SCOPED_TRACE(c.r * 10 + f32(c.keep));
    Scene s;
    s.randf = c.r;
    s.f.set_f32(kV, -1.0f);
    s.f.set_f32(kV + 4, -2.0f);
    s.f.set_f32(kV + 8, -3.0f);
    s.call(it_8026F53C, {kNew, kV, c.keep});
    const std::vector<u32> expected = c.keep ? std::vector<u32>{bits(-1.0f), bits(-2.0f), bits(-3.0f)}
                                             : std::vector<u32>{bits(launch_x(3.5f, c.r)), bits(6.25f), 0u};
    EXPECT_EQ(s.vel(kNewItem), expected);
    // A kept velocity must not use up a random number either.
    EXPECT_EQ(s.f.calls().size(), c.keep ? 0u : 1u);
  }
}

TEST(ItemCore34Drops, TheChanceDropOfKinds43To46) {
  struct Case {
    const char* what;
    u32 live, limit;
    std::vector<u32> draws;
    u32 made, keep;
    u32 result;
    std::vector<u32> targets;
  };
  // A full class, 2 live of 2, ends the drop before any call, so not even a random number is
  // drawn. A draw of 3 misses and stops after that one call, while a failed creation stops before
  // the launch.
  const Case cases[] = {
      {"dropped with a launch", 1, 2, {0}, kNew, 0, kNew, {TUL_Randi, it_8026C65C, it_8026F5C8, TUL_Randf}},
      {"dropped keeping the velocity", 1, 2, {0}, kNew, 1, kNew, {TUL_Randi, it_8026C65C, it_8026F5C8}},
      {"the class is full", 2, 2, {0}, kNew, 0, 0, {}},
      {"the chance misses", 1, 2, {3}, kNew, 0, 0, {TUL_Randi}},
      {"the creation fails", 1, 2, {0}, 0, 0, 0, {TUL_Randi, it_8026C65C, it_8026F5C8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.draws = c.draws;
    s.made = c.made;
    // The creation is stubbed as a whole, so the calls it would make itself stay out of the
    // expected sequence.
    s.f.stub(it_8026F5C8, [&s](rt::Cpu& cpu) { cpu.regs.gpr[3] = s.made; });
    s.f.set_u32(0x804A0C64 + 0x2C, c.live);
    s.f.set_u32(0x804A0C64 + 0x30, c.limit);
    s.f.set_f32(kV, -1.0f);
    EXPECT_EQ(s.call(it_8026F6BC, {kDropper, kPoint, kV, c.keep}), c.result);
    ASSERT_EQ(sub27_tests::call_targets(s.f), c.targets);
    // The cases leave early at different points, so the number of calls is checked before each
    // group of indexed lookups.
    if (c.targets.empty()) continue;
    EXPECT_EQ(s.f.calls()[0].arg(3), 5u);
    if (c.targets.size() < 3) continue;
    // The kind comes from the table at 0x804A0E60, not the one at 0x804A0E50 used for the ordinary
    // drop kind.
    EXPECT_EQ(s.f.calls()[1].arg(3), 0x804A0E60u);
    EXPECT_EQ(s.f.calls()[2].arg(3), kDropper);
    EXPECT_EQ(s.f.calls()[2].arg(4), 44u);
    EXPECT_EQ(s.f.calls()[2].arg(5), kPoint);
    if (c.result) {
      EXPECT_EQ(s.vel(kNewItem)[0], c.keep ? bits(-1.0f) : bits(launch_x(3.5f, 0.75f)));
    }
  }
}

TEST(ItemCore34Drops, TheCountedDropInMatchesOfTypeTwo) {
  struct Case {
    const char* what;
    u32 type2;
    std::vector<u32> draws;
    u32 keep, result;
  };
  // The first draw decides whether anything is dropped (0 hits, 2 misses) and the second sets the
  // count. The result is a plain 1 or 0, not the new object.
  const Case cases[] = {
      {"dropped", 1, {0, 4}, 0, 1},
      {"kept velocity", 1, {0, 4}, 1, 1},
      {"another match type", 0, {0, 4}, 0, 0},
      {"the chance misses", 1, {2, 4}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.match_type2 = c.type2;
    s.draws = c.draws;
    s.f.set_f32(kV, -1.0f);
    s.f.set_f32(kV + 4, -2.0f);
    s.f.set_f32(kV + 8, -3.0f);
    EXPECT_EQ(s.call(it_8026F8B4, {kDropper, kPoint, kV, c.keep}), c.result);
    const auto randi = s.f.calls_to(TUL_Randi);
    if (c.type2) {
      ASSERT_GE(randi.size(), 1u);
      EXPECT_EQ(randi[0].arg(3), 6u);
      EXPECT_EQ(randi[0].lr, it_8026F8B4 + 8);
    }
    if (!c.result) {
      EXPECT_TRUE(s.f.calls_to(it_802E5F00).empty());
      continue;
    }
    ASSERT_EQ(randi.size(), 2u);
    EXPECT_EQ(randi[1].arg(3), 7u);
    EXPECT_EQ(randi[1].lr, it_8026F8B4 + 12);
    const auto drop = s.f.calls_to(it_802E5F00);
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_EQ(drop[0].arg(3), kDropper);
    EXPECT_EQ(drop[0].arg(4), kPoint);
    EXPECT_EQ(drop[0].arg(5), kV);
    // The count is the base 10 plus the second draw of 4.
    EXPECT_EQ(drop[0].arg(6), 14u);
    const std::vector<u32> v{rt::read32(s.f.cpu(), kV), rt::read32(s.f.cpu(), kV + 4), rt::read32(s.f.cpu(), kV + 8)};
    // The launch is written into the caller's vector, whose address the drop call receives. For r
    // = 0.75 it is 1.75 across, and upwards it takes the 4.5 from kCommon + 0x144 instead of the
    // item's own 6.25.
    EXPECT_EQ(v, c.keep ? (std::vector<u32>{bits(-1.0f), bits(-2.0f), bits(-3.0f)})
                        : (std::vector<u32>{bits(launch_x(3.5f, 0.75f)), bits(4.5f), 0u}));
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
