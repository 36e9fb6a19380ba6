// The joint-chain line display and the joint-tree render flag, on the port
// fixture: the pass rule, the GX calls, the strip's vertices with their dimmed
// start, the matrix updates, and the render-flag walks.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

constexpr u32 lb_8000F9F8 = 0x8000F9F8, lb_800117F4 = 0x800117F4;

namespace callee {
constexpr u32 TUL_StateInitDirect = 0x803738D0, TUL_CObjGetCurrent = 0x8036A288, TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 GXLoadPosMtxImm = 0x80341494, GXSetLineWidth = 0x8033D240, GXBegin = 0x8033D0DC;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC, lb_80011C18 = 0x80011C18, lb_80011B74 = 0x80011B74;
}  // namespace callee

// kChain is a small header: the first record's address at 0 and the joint count in the low half of
// the word at 4. The records start at kRecords.
constexpr u32 kChain = 0x80610000, kColour = 0x80611000, kRecords = 0x80620000, kCamera = 0x80612000;

struct Bench {
  PortFixture f;
  // Joints are allocated from their own region, apart from the chain header, colour and records
  // that the tests place by hand.
  Records rec{f.cpu(), 0x80640000};
  Bench() {
    f.register_unit("vantor/lb/lb_00F9");
    f.stub(callee::TUL_CObjGetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    stub_all(f, {callee::TUL_StateInitDirect, callee::TUL_CObjGetViewingMtx, callee::GXLoadPosMtxImm,
                 callee::GXSetLineWidth, callee::GXBegin});
    // Stale joints are rebuilt, fresh ones marked stale, as the engine does.
    f.stub(guest::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
    });
    f.stub(guest::TUL_JObjSetupMatrixSub, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) & ~0x40u);
    });
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  // A chain of joints with these flags; joint i at world (i, 2i, -i).
  std::vector<u32> chain(const std::vector<u32>& flags) {
    std::vector<u32> joints;
    for (u32 i = 0; i < flags.size(); ++i) {
      const u32 j = new_joint(rec, flags[i]);
      // The position lies in the last column of a matrix with four singles per row, which is why
      // x, y and z are 16 bytes apart.
      f.set_f32(j + 80, f32(i));
      f.set_f32(j + 96, f32(2 * i));
      f.set_f32(j + 112, -f32(i));
      const u32 node = kRecords + 152 * i;
      f.set_u32(node, j);
      // Records are 152 bytes long and linked through offset 144; the last link is 0.
      f.set_u32(node + 144, i + 1 < flags.size() ? node + 152 : 0);
      joints.push_back(j);
    }
    f.set_u32(kChain, flags.empty() ? 0 : kRecords);
    // The upper half is filled with a pattern so that a read of the full word instead of the
    // 16-bit count would reach GXBegin as 0xABCD0004 rather than 4.
    f.set_u32(kChain + 4, 0xABCD0000 | u32(flags.size()));
    return joints;
  }
};

TEST(ChainDisplay, PassRuleDependsOnTheColoursAlpha) {
  struct Case {
    u8 alpha;
    u32 pass, drawn;
  };
  // Alpha 255 draws in pass 0 and a lower alpha in pass 2. The last case, alpha 0 in pass 1, draws
  // nothing. The result in r3 reports whether the pass was taken.
  for (const Case& c : {Case{255, 0, 1}, Case{255, 2, 0}, Case{128, 0, 0}, Case{128, 2, 1}, Case{0, 1, 0}}) {
    SCOPED_TRACE(fmt::format("alpha {} pass {}", c.alpha, c.pass));
    Bench b;
    b.chain({});
    b.f.set_bytes(kColour, {1, 2, 3, c.alpha});
    b.r(3) = kChain;
    b.r(4) = kColour;
    b.r(6) = 0;
    b.r(7) = c.pass;
    b.f.call(lb_800117F4);
    EXPECT_EQ(b.r(3), c.drawn);
    // A skipped pass must not touch the graphics state, whereas a matching pass performs its
    // set-up calls even when the chain has no joints.
    EXPECT_EQ(b.f.calls().empty(), !c.drawn);
    EXPECT_TRUE(b.f.mmio_log.empty()) << "an empty chain sends no vertex";
  }
}

TEST(ChainDisplay, DrawsALineStripThroughTheJointsWithADimmedStart) {
  Bench b;
  // The four flag words cover each combination of the stale bit 0x40 and bit 0x00800000, which
  // keeps a joint's matrix from being recomputed.
  const auto joints = b.chain({0, 0x40, 0x00800000, 0x00800040});
  // 101 is odd on purpose for the halving: the dimmed green is 50, truncated from 50.5.
  b.f.set_bytes(kColour, {200, 101, 0, 255});
  b.r(3) = kChain;
  b.r(4) = kColour;
  b.r(6) = 2;
  b.r(7) = 0;
  b.f.call(lb_800117F4);
  EXPECT_EQ(b.r(3), 1u);
  // The routine's frame is 136 bytes. The viewing matrix is built at offset 64 inside it, and the
  // same address must go to both the getter and the loader.
  const u32 sp = kStackTop - 136;
  std::vector<std::string> expected = {call_text(callee::TUL_StateInitDirect, {0, 2}),
                                       call_text(callee::TUL_CObjGetCurrent, {}),
                                       call_text(callee::TUL_CObjGetViewingMtx, {kCamera, sp + 64}),
                                       call_text(callee::GXLoadPosMtxImm, {sp + 64, 0}),
                                       call_text(callee::GXSetLineWidth, {12, 5}),
                                       call_text(callee::GXBegin, {0xB0, 0, 4})};
  // Fresh: marked, then rebuilt. Stale: rebuilt. Never recomputed: marked only.
  expected.push_back(call_text(guest::TUL_JObjSetMtxDirtySub, {joints[0]}));
  expected.push_back(call_text(guest::TUL_JObjSetupMatrixSub, {joints[0]}));
  expected.push_back(call_text(guest::TUL_JObjSetupMatrixSub, {joints[1]}));
  expected.push_back(call_text(guest::TUL_JObjSetMtxDirtySub, {joints[2]}));
  // This joint is stale already and is marked all the same, so bit 0x00800000 decides before the
  // stale bit is looked at.
  expected.push_back(call_text(guest::TUL_JObjSetMtxDirtySub, {joints[3]}));
  EXPECT_EQ(call_texts(b.f, {{callee::TUL_StateInitDirect, 2}, {callee::TUL_CObjGetViewingMtx, 2},
                             {callee::GXLoadPosMtxImm, 2}, {callee::GXSetLineWidth, 2}, {callee::GXBegin, 3},
                             {guest::TUL_JObjSetMtxDirtySub, 1}, {guest::TUL_JObjSetupMatrixSub, 1}}),
            expected);
  std::vector<std::string> fifo;
  for (u32 i = 0; i < 4; ++i) {
    for (const f32 v : {f32(i), f32(2 * i), -f32(i)})
      fifo.push_back(fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(v)));
    // The first two vertices carry half of red, green and blue with alpha unchanged, so the strip
    // brightens between the second and third joint. Every vertex sends three singles and four
    // bytes, 28 writes in total.
    const bool dim = i < 2;
    for (const u8 c : {u8(dim ? 100 : 200), u8(dim ? 50 : 101), u8(0), u8(255)})
      fifo.push_back(fmt::format("write CC008000 1 {:X}", c));
  }
  EXPECT_EQ(b.f.mmio_log, fifo);
}

TEST(ChainDisplay, RenderFlagGoesToTheDescendantsThenTheJointsOwnDisplayObjects) {
  struct Case {
    const char* name;
    u32 flags;
    bool child, dobj;
    std::vector<std::string> calls;
  };
  constexpr u32 kJoint = 0x80650000, kChild = 0x80651000, kDObj = 0x80652000;
  const std::string walk = call_text(callee::lb_80011C18, {kChild, 0x04000000});
  const std::string get = call_text(callee::TUL_JObjGetDObj, {kJoint});
  const std::string mark = call_text(callee::lb_80011B74, {kDObj, 0x04000000});
  // The display object is fetched twice when there is one, first to test for null and then to
  // supply the argument, and once when there is none. Flag 0x20 or 0x4000 suppresses even that
  // first fetch, but the child is still walked.
  const Case cases[] = {{"child and display objects", 0, true, true, {walk, get, get, mark}},
                        {"no child", 0, false, true, {get, get, mark}},
                        {"no display objects", 0, true, false, {walk, get}},
                        {"flag 0x20", 0x20, true, true, {walk}},
                        {"flag 0x4000", 0x4000, true, true, {walk}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/lb/lb_00F9");
    // The getter is called from two sites, so it appears twice in the planted order.
    sub8::plant_calls(f.cpu(), {lb_8000F9F8, {callee::lb_80011C18, callee::TUL_JObjGetDObj, callee::TUL_JObjGetDObj,
                                              callee::lb_80011B74}});
    f.stub(callee::TUL_JObjGetDObj, [dobj = c.dobj](rt::Cpu& cpu) { cpu.regs.gpr[3] = dobj ? kDObj : 0; });
    stub_all(f, {callee::lb_80011C18, callee::lb_80011B74});
    // The child pointer is at offset 0x10; with 0 there the walk is skipped. The walk starts from
    // the child, so the joint's own display objects need the separate marking call.
    f.set_u32(kJoint + 0x10, c.child ? kChild : 0);
    f.set_u32(kJoint + 0x14, c.flags);
    f.cpu().regs.gpr[3] = kJoint;
    f.call(lb_8000F9F8);
    EXPECT_EQ(call_texts(f, {{callee::lb_80011C18, 2}, {callee::TUL_JObjGetDObj, 1}, {callee::lb_80011B74, 2}}), c.calls);
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
