// The game-over builder on the port fixture, over the guest code its lockstep
// test runs (so that every call site is where that code has it): the guest
// frame it writes and reads back, the order of its stores to the scene's
// record, pairs, camera and text, the null joints its setters assert on (file,
// line, expression and site), the counter without children, and the trophy
// id of the ported look-up, sign-extended.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_game_over_lockstep();

namespace korv::game::gm_game_over_builder_test {
namespace {

constexpr u32 kBuilder = 0x8019F9C4;
constexpr u32 kState = 0x80479A98;
constexpr u32 kAssert = 0x80388220, kSetFlags = 0x80371D00, kClearFlags = 0x80371F00, kReqAnim = 0x8036F8BC;
constexpr u32 kToy = 0x803060BC, kFindJoint = 0x80011E24, kFileName = 0x80160564, kLastCall = 0x80023F28;
constexpr u32 kDescMain = 0x80A00000, kDescCounter = 0x80A01000, kDescThird = 0x80A02000, kDescFourth = 0x80A03000;
constexpr u32 kTrophyDesc = 0x80A04000;
constexpr u32 kRootCounter = 0x80B01300, kRootThird = 0x80B02300, kRootFourth = 0x80B03300, kRootTrophy = 0x80B04000;
constexpr u32 kPart = 0x80C40000, kText = 0x80C70200;

struct Halted {};

// The k-th return address of the bl's to `target` in the builder's code.
u32 site(testing::PortFixture& f, u32 target, u32 k) {
  u32 n = 0;
  for (u32 a = kBuilder; a < 0x801A0A10; a += 4) {
    const u32 w = rt::read32(f.cpu(), a);
    if ((w & 0xFC000003) != 0x48000001) continue;
    const u32 to = a + (u32(i32(w << 6) >> 6) & ~3u);
    if (to == target && n++ == k) return a + 4 - kBuilder;
  }
  return 0;
}

struct GameOverBuilderOnFixture : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> roots;  // joint description -> root joint
  u32 made = 0;
  bool stub_lookup = true;

  void SetUp() override {
    f.register_unit("vantor/gm/gm_19EF");
    const korv::testing::GuestCode& code = guest_code_gm_game_over_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    for (const u32 c : {0x80168F7Cu, 0x803124BCu, 0x803102D0u, 0x8039075Cu, 0x80390A70u, 0x8039069Cu, 0x8038FD54u,
                        0x8016895Cu, 0x80370928u, 0x80371D9Cu, kSetFlags, kClearFlags, kReqAnim, 0x803732E8u,
                        0x8000C1C0u, 0x8000C290u, 0x803A611Cu, 0x803A62A0u, 0x800237A8u, 0x801604DCu, kFileName})
      f.stub(c);
    f.stub(0x801A4310, [](rt::Cpu& c) { c.regs.gpr[3] = 4; });
    if (stub_lookup) f.stub(0x80160474, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F; });
    f.stub(0x80016DBC, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] == 0x803DA3E0 ? kDescMain : kDescCounter);
      c.regs.gpr[3] = 0x80E00000;
    });
    f.stub(0x80016C64, [](rt::Cpu& c) {
      const u32 out = c.regs.gpr[4];
      rt::write32(c, out, out == 0x804D66AC ? kTrophyDesc : out == 0x804D66A4 ? kDescThird : kDescFourth);
    });
    roots = {{kDescMain + 0x300, 0x80B00300},
             {kDescCounter + 0x300, kRootCounter},
             {kDescThird + 0x300, kRootThird},
             {kDescFourth + 0x300, kRootFourth},
             {kTrophyDesc, kRootTrophy}};
    f.stub(0x80370E44, [this](rt::Cpu& c) { c.regs.gpr[3] = roots.at(c.regs.gpr[3]); });
    f.stub(0x803901F0, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80D00000 + 0x1000 * made++; });
    f.stub(0x8036A590, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C70000; });
    f.stub(0x80011AC4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C70100; });
    f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80C80000 + 0x100 * c.regs.gpr[5]); });
    f.stub(kToy, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0 + c.regs.gpr[4], 1.0 + c.regs.gpr[4]}; });
    f.stub(0x803A6754, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
    f.stub(0x803A6B98);
    f.stub(kLastCall);
    f.stub(kAssert, [](rt::Cpu&) { throw Halted{}; });
    for (const u32 d : {kDescMain, kDescCounter, kDescThird, kDescFourth}) {
      f.set_u32(d + 0, d + 0x100);
      f.set_u32(d + 0x100, d + 0x200);
      f.set_u32(d + 0x200, d + 0x300);
      f.set_u32(d + 4, d + 0x400);
      f.set_u32(d + 0x400, d + 0x500);
      f.set_u32(d + 8, d + 0x600);
    }
    // Counter: a child whose first child starts a chain of ten lamps and
    // whose sibling holds the three digits.
    f.set_u32(kRootCounter + 0x10, 0x80C10000);
    f.set_u32(0x80C10000 + 0x10, 0x80C10100);
    for (u32 k = 0; k < 9; ++k) f.set_u32(0x80C10100 + 0x100 * k + 0x08, 0x80C10100 + 0x100 * (k + 1));
    f.set_u32(0x80C10000 + 0x08, 0x80C20000);
    f.set_u32(0x80C20000 + 0x10, 0x80C20100);
    f.set_u32(0x80C20100 + 0x08, 0x80C20200);
    f.set_u32(0x80C20200 + 0x08, 0x80C20300);
    f.set_u32(kRootThird + 0x10, 0x80C30000);
    f.set_u32(0x80C30000 + 0x10, 0x80C30100);
    f.set_u32(0x80C30100 + 0x10, 0x80C30200);
    f.set_u32(kRootTrophy + 0x10, kPart);
    f.set_u32(0x804DA950, 0x43300000);
    f.set_u32(0x804DA954, 0x80000000);
    f.set_u16(kState + 0x1C, 4);
    f.set_u16(kState + 0x1E, 321);
  }
  void build(u32 kind = 2) {
    made = 0;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kind;
    log = f.call(kBuilder);
  }
  // The stores into [lo, hi), "+OFFSET=BYTES" from lo.
  std::vector<std::string> stores(u32 lo, u32 hi) const {
    std::vector<std::string> out;
    for (const auto& w : log) {
      if (w.addr < lo || w.addr >= hi) continue;
      std::string text = fmt::format("+{:X}=", w.addr - lo);
      for (const u8 b : w.data) text += fmt::format("{:02X}", b);
      out.push_back(text);
    }
    return out;
  }
  mem::WriteLog log;
};

TEST_F(GameOverBuilderOnFixture, WritesItsGuestFrameInOrderAndReadsItBack) {
  rt::Cpu& c = f.cpu();
  for (u32 r = 20; r < 32; ++r) c.regs.gpr[r] = 0xA0000000 + r;
  c.regs.fpr[31] = {-1.5, 2.5};
  const u32 sp = c.regs.gpr[1];
  const u32 frame = sp - 0x70;
  f.set_u16(kState + 0x1E, 987);  // digits 9, 8, 7: frames 5, 10, 15
  build();
  std::vector<std::string> got = stores(frame, sp + 8);
  // A store repeated at once with the same bytes shows nowhere but in the log.
  got.erase(std::unique(got.begin(), got.end()), got.end());
  std::vector<std::string> expected = {
      "+74=80001800",                // the caller's LR, before the frame opens
      fmt::format("+0={:08X}", sp),  // the back chain
      "+68=BFF8000000000000",        // f31 as a double
  };
  for (u32 r = 20; r < 32; ++r) expected.push_back(fmt::format("+{:X}={:08X}", 0x38 + 4 * (r - 20), 0xA0000000 + r));
  for (const char* s : {"+34=80000005", "+30=43300000",  // the hundreds frame, low word first
                        "+2C=8000000A", "+28=43300000",  // the tens
                        "+24=8000000F", "+20=43300000"})  // the units
    expected.push_back(s);
  EXPECT_EQ(got, expected);
  for (u32 r = 20; r < 32; ++r) EXPECT_EQ(c.regs.gpr[r], 0xA0000000 + r) << r;
  EXPECT_EQ(c.regs.fpr[31].ps0, -1.5);
  EXPECT_EQ(c.regs.lr, testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[1], sp);

  // The last callee changes the saved r25 and f31 in the builder's frame:
  // the builder's epilogue reloads them from there, so the fixture's call
  // names just those two as changed at the return.
  f.stub(kLastCall, [frame](rt::Cpu& cpu) {
    rt::write32(cpu, frame + 0x38 + 4 * 5, 0x12345678);
    rt::write64(cpu, frame + 0x68, std::bit_cast<u64>(0.25));
  });
  EXPECT_EQ(korv::testing::fatal_text_of([&] { build(); }),
            fmt::format("fn_8019F9C4 returned with callee-saved registers changed: r25 at return: port leaves "
                        "0x12345678, entry 0xa0000019; f31 at return: port leaves {:#018x}, entry {:#018x}",
                        std::bit_cast<u64>(0.25), std::bit_cast<u64>(-1.5)));
  EXPECT_EQ(c.regs.gpr[25], 0x12345678u);
  for (u32 r = 20; r < 32; ++r)
    if (r != 25) {
      EXPECT_EQ(c.regs.gpr[r], 0xA0000000 + r) << r;
    }
  EXPECT_EQ(c.regs.fpr[31].ps0, 0.25);
  EXPECT_EQ(c.regs.lr, testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[1], sp);
}

TEST_F(GameOverBuilderOnFixture, StoresTheRecordPairsCameraAndTextInOrder) {
  f.set_f32(0x804DA96C, 0.8125f);
  f.set_u8(kState + 0x20, 0);
  build();
  std::vector<std::string> record = {"+14=01", "+0=00", "+28=80D03000"};
  for (u32 k = 0; k < 10; ++k) record.push_back(fmt::format("+{:X}={:08X}", 0x2C + 4 * k, 0x80C10100 + 0x100 * k));
  for (const char* s : {"+70=00000004", "+54=80C20100", "+58=80C20200", "+5C=80C20300", "+6C=00000023",
                        "+68=00000028", "+64=0000002D", "+24=80C70200"})
    record.push_back(s);
  EXPECT_EQ(stores(kState, kState + 0x78), record);
  // The stand-ins' out-pointers interleave with the builder's own stores.
  const std::vector<std::string> globals = {
      "+4=80A00000",  "+0=80E00000",  "+8=80A01000",  "+14=80A04000", "+C=80A02000",  "+10=80A03000",
      "+1C=00000000", "+2C=00000000", "+34=00000000", "+4C=00000000", "+3C=0000024E", "+18=80C83800",
      "+40=80C80100", "+38=80C80200", "+30=80C83500", "+28=80C83700", "+48=80B02300", "+50=80B03300",
      "+20=80B04000"};
  EXPECT_EQ(stores(0x804D6698, 0x804D66F0), globals);
  EXPECT_EQ(stores(0x80D00020, 0x80D00028), (std::vector<std::string>{"+4=00000801", "+0=00000000"}));
  EXPECT_EQ(stores(kText, kText + 0x50), (std::vector<std::string>{"+24=3F500000", "+28=3F500000", "+4A=02"}));
}

TEST_F(GameOverBuilderOnFixture, NullJointsAssertWithTheirLineAndSite) {
  struct Case {
    const char* what;
    u32 fourth_root, trophy_root, part, part_flags;
    u32 line, expression, site;
  };
  const Case cases[] = {
      {"no fourth root", 0, kRootTrophy, kPart, 0, 776, 0x804D41FC, 0},
      {"no trophy part", kRootFourth, kRootTrophy, 0, 0, 932, 0x804D41FC, 6},
      {"no trophy root", kRootFourth, 0, kPart, 0, 932, 0x804D41FC, 6},
      {"a part with the quaternion bit", kRootFourth, kRootTrophy, kPart, 0x00020000, 661, 0x803DA460, 13},
  };
  for (const Case& k : cases) {
    roots[kDescFourth + 0x300] = k.fourth_root;
    roots[kTrophyDesc] = k.trophy_root;
    f.set_u32(kRootTrophy + 0x10, k.part);
    f.set_u32(kPart + 0x14, k.part_flags);
    made = 0;
    f.clear_calls();
    f.cpu().regs.gpr[3] = 2;
    EXPECT_THROW(f.call(kBuilder), Halted) << k.what;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u) << k.what;
    EXPECT_EQ(asserts[0].arg(3), 0x804D41F4u) << k.what;
    EXPECT_EQ(asserts[0].arg(4), k.line) << k.what;
    EXPECT_EQ(asserts[0].arg(5), k.expression) << k.what;
    EXPECT_EQ(testing::return_offsets(f, kBuilder, kAssert), std::vector<u32>{site(f, kAssert, k.site)}) << k.what;
  }
}

// A counter model without the joints its walks expect: every missing step
// gives 0 and nothing reads through it.
TEST_F(GameOverBuilderOnFixture, CounterWithoutChildrenGivesNullJoints) {
  struct Case {
    const char* what;
    u32 child, grandchild;
    std::vector<u32> lamps, digits;
  };
  const std::vector<u32> none(10, 0);
  const Case cases[] = {
      {"no first child", 0, 0, none, {0, 0, 0}},
      {"a child without children", 0x80C10000, 0, none, {0x80C20100, 0x80C20200, 0x80C20300}},
  };
  for (const Case& k : cases) {
    f.set_u32(kRootCounter + 0x10, k.child);
    f.set_u32(0x80C10000 + 0x10, k.grandchild);
    build();
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(rt::read32(f.cpu(), kState + 0x2C + 4 * i), k.lamps[i]) << k.what << i;
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(rt::read32(f.cpu(), kState + 0x54 + 4 * j), k.digits[j]) << k.what << j;
    // count 4: lamps 10 to 5 hidden, 4 to 1 shown, each a null joint here.
    ASSERT_EQ(f.calls_to(kSetFlags).size(), 6u) << k.what;
    ASSERT_EQ(f.calls_to(kClearFlags).size(), 4u) << k.what;
    for (const auto& c : f.calls_to(kSetFlags)) EXPECT_EQ(c.arg(3), 0u) << k.what;
    const auto frames = f.calls_to(kReqAnim);
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[1].arg(3), k.digits[2]) << k.what;  // hundreds first
    EXPECT_EQ(frames[3].arg(3), k.digits[0]) << k.what;
  }
}

// The trophy ids come back sign-extended from the ported look-up: 0x7FFF and
// 0x8000 are trophies, only 0xFFFF is none and turns the kind into 8.
struct GameOverBuilderWithPortedLookup : GameOverBuilderOnFixture {
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1601");
    stub_lookup = false;
    GameOverBuilderOnFixture::SetUp();
  }
};

TEST_F(GameOverBuilderWithPortedLookup, TrophyIdIsSignExtended) {
  struct Case {
    u16 id;
    u32 kind, trophy;
  };
  const Case cases[] = {{0x7FFF, 6, 0x7FFF}, {0x8000, 6, 0xFFFF8000}, {0xFFFF, 8, 0xFFFF9108}};
  for (const Case& k : cases) {
    for (const u32 table : {0x803B7978u, 0x803B79BCu, 0x803B7A00u})
      for (u32 kind = 0; kind < 34; ++kind)
        f.set_u16(table + 2 * kind, u16(table != 0x803B79BC ? 0x7000 + kind : kind == 6 ? k.id : 0x9100 + kind));
    build(6);
    ASSERT_EQ(f.calls_to(kFileName).size(), 1u);
    EXPECT_EQ(f.calls_to(kFileName)[0].arg(3), k.kind) << std::hex << k.id;
    EXPECT_EQ(f.calls_to(kFileName)[0].arg(4), 4u);
    ASSERT_EQ(f.calls_to(kToy).size(), 6u);
    for (const auto& c : f.calls_to(kToy)) EXPECT_EQ(c.arg(3), k.trophy) << std::hex << k.id;
  }
}

// The scene built by the ported entry and builder, then paid for and played
// by the ported procs: the coin counter rolls from the coins' tens down by
// the cost, digit by digit, and the score halves.
TEST_F(GameOverBuilderOnFixture, BuiltSceneRollsTheCounterDownByTheCost) {
  for (const u32 c : {0x80362E98u, 0x803630FCu, 0x80024030u, 0x80167858u, 0x80168F2Cu, 0x803A7664u}) f.stub(c);
  u32 ends = 0;
  f.stub(0x801A4B60, [&](rt::Cpu&) { ++ends; });
  // Attaching an object makes it the GObj's object, as the engine does.
  f.stub(0x80390A70, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
  for (const u32 n : {53u, 55u}) {
    const u32 joint = 0x80C80000 + 0x100 * n;
    f.set_u32(joint + 0x18, joint + 0x40);
    f.set_u32(joint + 0x40 + 0x08, joint + 0x80);
  }
  constexpr u32 kData = 0x80A80000;
  f.set_u32(kData + 0x00, 200);
  f.set_u32(kData + 0x08, 0);
  f.set_u32(kData + 0x10, 2);
  f.set_bytes(kData + 0x14, {0, 120});
  f.set_u16(kData + 0x16, 4);
  f.set_u16(kData + 0x18, 1230);
  f.cpu().regs.gpr[3] = kData;
  f.call(0x801A0A10);
  const auto frames = [&] {
    std::vector<u32> out;
    for (u32 k = 0; k < 3; ++k) out.push_back(rt::read32(f.cpu(), kState + 0x64 + 4 * k));
    return out;
  };
  EXPECT_EQ(frames(), (std::vector<u32>{35, 40, 45})) << "123: units 3, tens 2, hundreds 1";
  EXPECT_EQ(f.calls_to(kClearFlags).size(), 4u);
  const u32 third = 0x80D04000;  // the third model's GObj, with its proc
  u32 n = 0;
  for (; ends == 0 && n < 1000; ++n) {
    f.set_u32(0x804C20BC + 8, rt::read8(f.cpu(), kState) == 1 ? 0x100 : 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x80D02000;
    f.call(0x8019F810);
    f.cpu().regs.gpr[3] = third;
    f.call(0x8019F6EC);
  }
  EXPECT_EQ(ends, 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 0x1E), 119u);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 0x22), 1190u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x08), 100u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x70), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x18), 1u);
  EXPECT_EQ(frames(), (std::vector<u32>{5, 45, 45})) << "119: units 9, tens 1, hundreds 1";
  EXPECT_EQ(f.calls_to(kSetFlags).size(), 10u) << "every lamp out in the last frame";
}

}  // namespace
}  // namespace korv::game::gm_game_over_builder_test
