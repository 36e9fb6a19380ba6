// The pause display on the port fixture: showing for a port with a parts
// mask (frame, the hide-then-show order of the parts, each from its own
// site), hiding, and the per-frame stick tilt with its single products,
// dirty-matrix test and assertion sites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::vs_flow_pause_display {
namespace {

namespace at {
constexpr u32 fn_801A0E34 = 0x801A0E34;
constexpr u32 gm_801A0FEC = 0x801A0FEC;
constexpr u32 gm_801A10FC = 0x801A10FC;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 assert_ = 0x80388220;
}  // namespace at

// One record of six words at this address: the root joint at +0x00, the stick joint at +0x04, the
// three parts at +0x08 to +0x10, and the shown port at +0x14, where 99 means no port.
constexpr u32 kDisplay = 0x80479B10;
constexpr u32 kRoot = 0x80600000, kStick = 0x80600100, kPartA = 0x80600200, kPartB = 0x80600300,
              kPartC = 0x80600400;
// The pad records are 68 bytes each, with the stick's x read from +0x20 and its y from +0x24.
constexpr u32 kPads = 0x804C1FAC;

struct PauseModel : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gmpause");
    const u32 set = at::TUL_JObjSetFlagsAll, clear = at::TUL_JObjClearFlagsAll;
    // The order of this list fixes the offsets that flags() prints: the entry at index k returns k
    // + 1 words into the function. The clear at index 1 thus shows as @2, and the last set, at
    // index 10, as @11.
    plant_calls(f, at::gm_801A0FEC,
                {at::TUL_JObjReqAnimAll, clear, set, set, set, set, clear, clear, clear, clear, set,
                 at::TUL_JObjAnimAll});
    plant_calls(f, at::gm_801A10FC, {set});
    // Here the offsets are checked in bytes: the entry at index k returns at 4 * (k + 1). The two
    // dirty-matrix sites at indices 2 and 5 give 12 and 24, the assertion sites 4, 8, 16 and 20.
    plant_calls(f, at::fn_801A0E34,
                {at::assert_, at::assert_, at::TUL_JObjSetMtxDirtySub, at::assert_, at::assert_,
                 at::TUL_JObjSetMtxDirtySub});
    for (u32 addr : {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, set, clear, at::TUL_JObjSetMtxDirtySub, at::assert_})
      f.stub(addr);
    f.set_u32(kDisplay + 0x00, kRoot);
    f.set_u32(kDisplay + 0x04, kStick);
    f.set_u32(kDisplay + 0x08, kPartA);
    f.set_u32(kDisplay + 0x0C, kPartB);
    f.set_u32(kDisplay + 0x10, kPartC);
  }
  // A joint outside the known five is printed as its hex address, so a call on an unexpected
  // object still shows in the failure text instead of being dropped.
  std::string joint(u32 j) {
    switch (j) {
      case kRoot: return "root";
      case kStick: return "stick";
      case kPartA: return "a";
      case kPartB: return "b";
      case kPartC: return "c";
    }
    return fmt::format("{:X}", j);
  }
  // "set(joint)@offset" / "clear(...)": the flag calls in order with their return offsets
  std::string flags() {
    // The calls are joined into one string, so a missing, extra or reordered call fails a single
    // comparison. The offsets count from gm_801A0FEC, which makes the text meaningful just for
    // calls made by that function.
    std::string out;
    for (const auto& c : f.calls()) {
      if (c.target != at::TUL_JObjSetFlagsAll && c.target != at::TUL_JObjClearFlagsAll) continue;
      // Each flag call has to carry flag 16; checking it here keeps it out of the expected
      // strings.
      EXPECT_EQ(c.arg(4), 16u);
      out += fmt::format("{}({})@{} ", c.target == at::TUL_JObjSetFlagsAll ? "set" : "clear", joint(c.arg(3)),
                         (c.lr - at::gm_801A0FEC) / 4);
    }
    return out;
  }
};

TEST_F(PauseModel, ShowForAPortWithAPartsMask) {
  // In the mask's low byte, bit 1 shows part a, bit 2 part b, and bit 4 both the stick and part c.
  // The four joints are first hidden without condition and then the chosen ones cleared, so
  // nothing stays visible from an earlier mask. With 2, for example, the four sets are followed by
  // clear(b) alone.
  const std::pair<u32, std::string> cases[] = {
      {0x107, "clear(root)@2 set(a)@3 set(b)@4 set(stick)@5 set(c)@6 clear(a)@7 clear(b)@8 clear(stick)@9 "
              "clear(c)@10 "},
      {4, "clear(root)@2 set(a)@3 set(b)@4 set(stick)@5 set(c)@6 clear(stick)@9 clear(c)@10 "},
      {2, "clear(root)@2 set(a)@3 set(b)@4 set(stick)@5 set(c)@6 clear(b)@8 "},
      {0x100, "set(root)@11 "},  // low byte 0: all hidden
  };
  for (const auto& [mask, want] : cases) {
    SCOPED_TRACE(mask);
    // flags() and calls_to() read the whole recorded list, so the calls of the previous case must
    // be dropped first.
    f.clear_calls();
    // Port 3 asks for animation frame 3 + 1 = 4.0, checked below for each mask, also for the one
    // that hides the root.
    f.cpu().regs.gpr[3] = 3;
    f.cpu().regs.gpr[4] = mask;
    f.call(at::gm_801A0FEC);
    EXPECT_EQ(flags(), want);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x14), 3u);
    auto req = f.calls_to(at::TUL_JObjReqAnimAll);
    // A hard stop, because the next lines index the first element and the list could be empty.
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].arg(3), kRoot);
    EXPECT_EQ(req[0].farg(1), 4.0);
    auto anim = f.calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), kRoot);
    // The animation step has to be the last call, after the flag changes, on both the shown and
    // the hidden path.
    EXPECT_EQ(f.calls().back().target, at::TUL_JObjAnimAll);
  }
  // the port is stored whole; the frame is its signed value plus one
  f.clear_calls();
  // As a signed value this is -2, so the frame is -2 + 1 = -1.0; an unsigned conversion would give
  // a huge positive frame instead.
  f.cpu().regs.gpr[3] = 0xFFFFFFFE;
  f.cpu().regs.gpr[4] = 1;
  f.call(at::gm_801A0FEC);
  EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x14), 0xFFFFFFFEu);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), -1.0);

  f.clear_calls();
  f.call(at::gm_801A10FC);
  // Hiding also writes 99 over the port, the value on which the per-frame function returns without
  // doing anything.
  EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x14), 99u);
  auto hide = f.calls_to(at::TUL_JObjSetFlagsAll);
  ASSERT_EQ(hide.size(), 1u);
  EXPECT_EQ(hide[0].arg(3), kRoot);
  EXPECT_EQ(hide[0].arg(4), 16u);
}

TEST_F(PauseModel, StickTiltsTheJoint) {
  // One stick position with the joint's flag word at +0x14 and the number of dirty-matrix calls
  // expected, which is either both sites or none.
  struct Case {
    const char* what;
    u32 port;
    f32 x, y;
    u32 flags;
    u32 dirty_calls;
  };
  // The port 0x102 is there to show that the low byte alone picks the pad: the stick values are
  // written to pad 2 in each case. In the flag word, 0x40 suppresses the dirty calls unless
  // 0x00800000 is set as well, and 0x02000000 suppresses them by itself.
  const Case cases[] = {
      {"stick right", 0x102, 1.0f, 0.0f, 0, 2},
      {"odd values", 2, 0.3f, -0.7f, 0x40 | 0x00800000, 2},     // bit 0x800000 set: not dirty
      {"matrix already dirty", 2, 0.3f, 0.2f, 0x40, 0},         // dirty: no call
      {"no dirty marking", 2, 0.3f, 0.2f, 0x02000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u32(kDisplay + 0x14, c.port);
    // Pad 2 starts 2 * 68 = 136 = 0x88 bytes in, so x lies at kPads + 0xA8 = 0x804C2054.
    f.set_f32(kPads + 2 * 68 + 0x20, c.x);
    f.set_f32(kPads + 2 * 68 + 0x24, c.y);
    f.set_u32(kStick + 0x14, c.flags);
    f.call(at::fn_801A0E34);
    // Each product is rounded to single precision before the next one uses it. Folding both
    // factors into one double product could change the last bit, and the comparisons below are on
    // exact bits.
    const f64 X = f64(f32(10.0 * f64(c.x))), Y = f64(f32(10.0 * f64(c.y)));
    // Stick x drives the joint's word at +0x20, and stick y, negated after rounding, the word at
    // +0x1C. For x = 1.0 the steps are 10.0 and then about 0.1745; for y = -0.7 they are -7.0,
    // about -0.1222, and stored as +0.1222.
    EXPECT_EQ(rt::read32(f.cpu(), kStick + 0x20), ppc::stfs_bits(f64(f32(f64(0.017453292f) * X))));
    EXPECT_EQ(rt::read32(f.cpu(), kStick + 0x1C),
              ppc::stfs_bits(-f64(f32(f64(0.017453292f) * Y))));
    auto dirty = f.calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), c.dirty_calls);
    // The return addresses tell the two sites apart, since both calls pass the same joint and a
    // count alone could not show one site being used twice.
    if (c.dirty_calls == 2) {
      EXPECT_EQ(dirty[0].arg(3), kStick);
      EXPECT_EQ(dirty[0].lr, at::fn_801A0E34 + 12);
      EXPECT_EQ(dirty[1].lr, at::fn_801A0E34 + 24);
    }
    EXPECT_TRUE(f.calls_to(at::assert_).empty());
  }
  // stick right: rotation x is -0.0
  f.set_f32(kPads + 2 * 68 + 0x24, 0.0f);
  f.set_u32(kDisplay + 0x14, 2);
  f.call(at::fn_801A0E34);
  // The product is +0.0 and the negation sets its sign bit. A float comparison would treat both
  // zeros as equal, so the stored bits are compared.
  EXPECT_EQ(rt::read32(f.cpu(), kStick + 0x1C), 0x80000000u);

  // port 99: nothing at all
  f.clear_calls();
  f.set_u32(kDisplay + 0x14, 99);
  // A recognisable value in the rotation word proves that the function returns before its stores,
  // not merely before its calls.
  f.set_u32(kStick + 0x20, 0x12345678);
  f.call(at::fn_801A0E34);
  EXPECT_EQ(rt::read32(f.cpu(), kStick + 0x20), 0x12345678u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(PauseModel, StickJointAssertionsFromTheirSites) {
  // a quaternion joint: lines 661 and 640 from the second and fourth sites
  f.set_u32(kDisplay + 0x14, 0);
  // Bit 0x20000 triggers the assertions. Bit 0x40 without 0x00800000 counts as already dirty,
  // which keeps the dirty-matrix calls out of this case.
  f.set_u32(kStick + 0x14, 0x20000 | 0x40);
  f.call(at::fn_801A0E34);
  auto asserts = f.calls_to(at::assert_);
  ASSERT_EQ(asserts.size(), 2u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D4218u);
  EXPECT_EQ(asserts[0].arg(4), 661u);
  EXPECT_EQ(asserts[0].arg(5), 0x803DA4B0u);
  EXPECT_EQ(asserts[0].lr, at::fn_801A0E34 + 8);
  EXPECT_EQ(asserts[1].arg(4), 640u);
  EXPECT_EQ(asserts[1].lr, at::fn_801A0E34 + 20);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801A0E34u, 0x80388220u), (std::vector<u32>{8, 20}));
}

// The display's creation: the archive and its symbol, the object, the root and
// the four joints looked up in order, the stick joint moved to its first
// child (or left 0), the object's links, animation 0 with the model hidden,
// the proc, and no port; the unit's stores in their order.
TEST(PauseDisplayCreate, BuildsTheHiddenModelWithNoPort) {
  constexpr u32 lbArchive_80016DBC = 0x80016DBC, lb_80011E24 = 0x80011E24, gm_8016895C = 0x8016895C,
                TUL_JObjLoadJoint = 0x80370E44, GObj_Create = 0x803901F0, TUL_GObjObject_80390A70 = 0x80390A70,
                GObj_SetupGXLink = 0x8039069C, TUL_GObj_SetupProc = 0x8038FD54, fn_801A1134 = 0x801A1134;
  constexpr u32 kArchive = 0x804D6700, kGObjVar = 0x804D6704, kGObj = 0x80610000, kSymbol = 0x80620000,
                kModels = 0x80620100, kSet = 0x80620200, kDesc = 0x80620300, kJoint1 = 0x80630000;
  // The list is used twice: it plants the call sites in fn_801A1134 and is then the expected order
  // of the recorded calls.
  const std::vector<u32> sites = {lbArchive_80016DBC, GObj_Create, TUL_JObjLoadJoint, lb_80011E24, lb_80011E24,
                                  lb_80011E24, lb_80011E24, TUL_GObjObject_80390A70, GObj_SetupGXLink, gm_8016895C,
                                  at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll,
                                  TUL_GObj_SetupProc};
  // The second run makes the lookup of joint 1 yield 0, so the step to its first child must be
  // skipped and not read through a null pointer.
  for (const u32 joint1 : {kJoint1, 0u}) {
    SCOPED_TRACE(joint1 ? "joint 1 found" : "no joint 1");
    // A new fixture for each run, so that no store or call of the first can satisfy a check of the
    // second.
    testing::PortFixture f;
    f.register_unit("vantor/gm/gmpause");
    stub_and_plant(f, fn_801A1134, sites);
    f.stub(lbArchive_80016DBC, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], kSymbol);
      c.regs.gpr[3] = 0x80640000;
    });
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    // Each lookup writes its joint through the pointer in r4, with a value made from the index in
    // r5. Index 9 gives 0x80650000 + 0x900 = 0x80650900, so a swapped index or field shows in the
    // final memory checks.
    f.stub(lb_80011E24, [joint1](rt::Cpu& c) {
      const u32 index = c.regs.gpr[5];
      rt::write32(c, c.regs.gpr[4], index == 1 ? joint1 : 0x80650000 + 0x100 * index);
    });
    // The model description is reached in three reads: symbol to models, models to the set, set to
    // kDesc. The intermediate set is also needed by itself, as the second argument of gm_8016895C.
    f.set_u32(kSymbol, kModels);
    f.set_u32(kModels, kSet);
    f.set_u32(kSet, kDesc);
    // The word at +0x10 of joint 1 is its first child, the joint that ends up as the stick joint.
    f.set_u32(kJoint1 + 0x10, kStick);
    // This byte must come back as the second argument of TUL_GObjObject_80390A70, which shows that
    // it is read from memory.
    f.set_u8(0x804D7849, 0x3B);
    // All six words of the record start as junk, so a field the function fails to write cannot
    // pass as a zero or as an old value.
    for (u32 o = 0; o < 24; o += 4) f.set_u32(kDisplay + o, 0xA5A5A5A5);
    const auto log = f.call(fn_801A1134);

    const auto& calls = f.calls();
    ASSERT_EQ(calls.size(), sites.size());
    for (u32 k = 0; k < sites.size(); ++k) {
      EXPECT_EQ(calls[k].target, sites[k]) << k;
      // The planted sites follow each other word by word: call 0 returns at +4 and call 13 at +56.
      EXPECT_EQ(calls[k].lr, fn_801A1134 + 4 * k + 4) << k;
    }
    const auto& archive = calls[0];
    EXPECT_EQ((std::vector<u32>{archive.arg(3), archive.arg(4), archive.arg(5), archive.arg(6)}),
              (std::vector<u32>{0x804D4228, archive.sp + 8, 0x803DA4D8, 0}));
    EXPECT_FALSE(archive.float_args());
    EXPECT_EQ((std::vector<u32>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5)}), (std::vector<u32>{14, 2, 0}));
    EXPECT_EQ(calls[2].arg(3), kDesc);
    // The lookups write straight into the display record, so these addresses and the indices below
    // must stay paired: joint 1 goes to +4, and 9, 10 and 11 go to +8, +12 and +16.
    const u32 fields[] = {kDisplay + 4, kDisplay + 8, kDisplay + 12, kDisplay + 16};
    const u32 indices[] = {1, 9, 10, 11};
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ((std::vector<u32>{calls[3 + k].arg(3), calls[3 + k].arg(4), calls[3 + k].arg(5), calls[3 + k].arg(6)}),
                (std::vector<u32>{kRoot, fields[k], indices[k], 0xFFFFFFFF}))
          << k;
      EXPECT_FALSE(calls[3 + k].float_args()) << k;
    }
    EXPECT_EQ((std::vector<u32>{calls[7].arg(3), calls[7].arg(4), calls[7].arg(5)}),
              (std::vector<u32>{kGObj, 0x3B, kRoot}));
    EXPECT_EQ((std::vector<u32>{calls[8].arg(3), calls[8].arg(4), calls[8].arg(5), calls[8].arg(6)}),
              (std::vector<u32>{kGObj, 0x80391070, 11, 0}));
    EXPECT_EQ((std::vector<u32>{calls[9].arg(3), calls[9].arg(4), calls[9].arg(5)}),
              (std::vector<u32>{kRoot, kSet, 0}));
    EXPECT_EQ(calls[10].arg(3), kRoot);
    EXPECT_EQ(calls[10].farg(1), 1.0);
    EXPECT_EQ(calls[11].arg(3), kRoot);
    EXPECT_EQ((std::vector<u32>{calls[12].arg(3), calls[12].arg(4)}), (std::vector<u32>{kRoot, 16}));
    // The proc is the tilt function tested above. It can be installed at once because the port is
    // left at 99, on which it does nothing.
    EXPECT_EQ((std::vector<u32>{calls[13].arg(3), calls[13].arg(4), calls[13].arg(5)}),
              (std::vector<u32>{kGObj, at::fn_801A0E34, 0}));

    EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80640000u);
    EXPECT_EQ(rt::read32(f.cpu(), kGObjVar), kGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x00), kRoot);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x04), joint1 ? kStick : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x08), 0x80650900u);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x0C), 0x80650A00u);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x10), 0x80650B00u);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x14), 99u);
    // The unit's own stores, in order; the joint lookups write through their
    // stand-ins, the stick joint's store comes after them.
    std::vector<std::string> own;
    for (const auto& t : testing::store_texts(log)) {
      // Each store text starts with its address as eight hex digits. Filtering on it drops stores
      // outside the chosen words, such as those to the stack.
      const u32 a = u32(std::stoul(t.substr(0, 8), nullptr, 16));
      if (a == kArchive || a == kGObjVar || a == kDisplay || a == kDisplay + 0x14) own.push_back(t);
      if (a == kDisplay + 4) own.push_back(t);
    }
    EXPECT_EQ(own, (std::vector<std::string>{"804D6700: 80640000", "804D6704: 80610000", "80479B10: 80600000",
                                             fmt::format("80479B14: {:08X}", joint1),
                                             fmt::format("80479B14: {:08X}", joint1 ? kStick : 0),
                                             "80479B24: 00000063"}));
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_pause_display
