// The creation of the yo-yo's chain on the port fixture: links from the
// hand to the body, every field of every segment in order, the collision
// size (the body's scaled by the owner), the models and render functions,
// the body joint, and the undo newest first when a GObj cannot be made.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_brisko_yoyo_chain_test {
namespace {

// Runs the routine at kBuildChain on an item laid out in guest memory, then reads back the
// segments, the item's fields and the recorded calls. The constructor writes the inputs and stubs
// the callees; the stubs hand out seg(i) and seg_gobj(i) in rising order from the counters alloc
// and made, so the i-th recorded call belongs to the i-th segment. A test that builds more than
// once must reset both counters before each build().
constexpr u32 kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000, kOwner = 0x80640000;
constexpr u32 kAnchor = 0x80643000, kSegGObj = 0x80660000, kSeg = 0x80670000;
constexpr u32 kBodyJoint = 0x80B00000, kStringJoint = 0x80B10000;

constexpr u32 kGetScale = 0x80086A0C, kClearSegment = 0x80275328, kSegmentColl = 0x802A24D0;
constexpr u32 kLoadJoint = 0x80370E44, kObjAlloc = 0x8037ABC8, kGObjCreate = 0x803901F0, kGObjFree = 0x80390228;
constexpr u32 kGxLink = 0x8039069C, kAttach = 0x80390A70, kUserData = 0x80390B68, kJObjCallback = 0x80391070;
constexpr u32 kBuildChain = 0x802BE65C;

// The highest segment field checked is the word at +0x1D4, so a stride of 0x200 keeps neighbours
// from overlapping.
u32 seg(u32 i) { return kSeg + 0x200 * i; }
u32 seg_gobj(u32 i) { return kSegGObj + 0x100 * i; }

struct YoyoChain : ::testing::Test {
  YoyoChain() {
    f.register_unit("vantor/it/kinds/itbriskoyoyo");
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kAttrs + 0x50, 0x80A50050);
    f.set_u32(kAttrs + 0x54, 0x80A54054);
    const u32 r2 = f.cpu().regs.gpr[2], r13 = f.cpu().regs.gpr[13];
    // 1.5 is the body's collision size before the owner's scale, 0.75 the size of a piece of
    // string, which is used unscaled.
    f.set_f32(r2 - 0x2888, 1.5f);
    f.set_f32(r2 - 0x288C, 0.75f);
    // This byte has to come back as the second argument of the kAttach call.
    f.set_u8(r13 - 0x3E57, 0x0B);
    for (u32 i = 0; i < 3; ++i) f.set_u32(0x803B8698 + 4 * i, 0x80000011 + i);
    f.set_f32(kItem + 0x4C, 4.0f);
    f.set_f32(kItem + 0x50, 5.0f);
    f.set_f32(kItem + 0x54, 6.0f);
    f.stub(kGetScale, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(1.1f), f64(1.1f)}; });
    // Returns null for the call numbered fail_at and counts that call too; with the default of
    // 0xFFFFFFFF no creation in these tests fails.
    f.stub(kGObjCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = made == fail_at ? 0 : seg_gobj(made);
      ++made;
    });
    f.stub(kObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = seg(alloc++); });
    // Tells the two models apart by the descriptor in r3, so the joint that ends up in the item
    // shows which model was loaded last.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80A54054 ? kBodyJoint : kStringJoint; });
    // Stores the joint at +0x28 of the GObj as a real attachment would; a stub that only logged
    // would leave that word unset.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    for (const u32 s : {kClearSegment, kSegmentColl, kGObjFree, kGxLink, kUserData}) f.stub(s);
  }
  void build() {
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kAnchor;
    // Drops the calls of an earlier build, so that at(i) counts from the first segment of this
    // one.
    f.clear_calls();
    f.call(kBuildChain);
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  f32 fl(u32 a) { return std::bit_cast<f32>(w(a)); }

  testing::PortFixture f;
  u32 made = 0, alloc = 0, fail_at = 0xFFFFFFFF;
};

TEST_F(YoyoChain, BuildsTheChainFromTheHandToTheBody) {
  // Two is the smallest count with separate first and last segments; five adds segments that have
  // neighbours on both sides.
  for (const u32 n : {2u, 5u}) {
    SCOPED_TRACE(n);
    made = alloc = 0;
    f.set_u32(kAttrs, n);
    // All bits but the top one are set beforehand: the body must end at 0xFF and the string stay
    // at 0x7F, which shows that the lower seven bits survive.
    for (u32 i = 0; i < n; ++i) f.set_u8(seg(i) + 0x2C, 0x7F);
    build();
    EXPECT_EQ(f.cpu().regs.gpr[3], kBodyJoint);
    EXPECT_EQ(w(kItem + 0xDEC), kBodyJoint);
    // The last segment made is the body and goes to +0xDDC; the first is the hand end and goes to
    // +0xDE0.
    EXPECT_EQ(w(kItem + 0xDDC), seg(n - 1));
    EXPECT_EQ(w(kItem + 0xDE0), seg(0));
    for (u32 i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const bool last = i + 1 == n;
      if (!last) {
        EXPECT_EQ(w(seg(i) + 0x0), seg(i + 1));
      }
      EXPECT_EQ(w(seg(i) + 0x4), i > 0 ? seg(i - 1) : 0);
      EXPECT_EQ(w(seg(i) + 0x1D4), kAnchor);
      EXPECT_EQ(w(seg(i) + 0x1D0), seg_gobj(i));
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(w(seg(i) + 0x8 + 4 * k), 0x80000011 + k);
      EXPECT_EQ(fl(seg(i) + 0x14), 4.0f);
      EXPECT_EQ(fl(seg(i) + 0x18), 5.0f);
      EXPECT_EQ(fl(seg(i) + 0x1C), 6.0f);
      EXPECT_EQ(rt::read8(f.cpu(), seg(i) + 0x2C), last ? 0xFF : 0x7F);
      const auto create = f.calls_to(kGObjCreate).at(i);
      EXPECT_EQ(create.arg(3), 7u);
      EXPECT_EQ(create.arg(4), 10u);
      EXPECT_EQ(create.arg(5), 0u);
      EXPECT_EQ(f.calls_to(kObjAlloc).at(i).arg(3), 0x804A0C38u);
      const auto ud = f.calls_to(kUserData).at(i);
      EXPECT_EQ(ud.arg(4), 6u);
      EXPECT_EQ(ud.arg(5), 0x802A2474u);
      EXPECT_EQ(ud.arg(6), seg(i));
      const auto coll = f.calls_to(kSegmentColl).at(i);
      EXPECT_EQ(coll.arg(3), seg(i));
      // The product is taken in single precision and then widened, so the rounding to f32 is part
      // of the expected value.
      EXPECT_EQ(coll.farg(1), last ? f64(1.5f * 1.1f) : 0.75);
      EXPECT_EQ(f.calls_to(kLoadJoint).at(i).arg(3), last ? 0x80A54054u : 0x80A50050u);
      EXPECT_EQ(f.calls_to(kAttach).at(i).arg(4), 0x0Bu);
      const auto gx = f.calls_to(kGxLink).at(i);
      EXPECT_EQ(gx.arg(4), last ? kJObjCallback : 0x802A24A0u);
      EXPECT_EQ(gx.arg(5), 6u);
      EXPECT_EQ(gx.arg(6), 0u);
    }
    EXPECT_EQ(w(seg(n - 1) + 0x0), 0u);
    EXPECT_EQ(f.calls_to(kGetScale).size(), 1u);
    EXPECT_EQ(f.calls_to(kGetScale).at(0).arg(3), kOwner);
  }
}

// A count of one makes that segment the first one, not the body: it is
// built as a piece of string (the ends the body would give stay unset).
TEST_F(YoyoChain, ASingleSegmentIsBuiltAsTheFirst) {
  f.set_u32(kAttrs, 1);
  // Starts with the top bit set, so the 0x7F expected below proves that the bit is cleared and not
  // merely left alone.
  f.set_u8(seg(0) + 0x2C, 0xFF);
  build();
  EXPECT_EQ(w(seg(0) + 0x4), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0x7Fu);
  EXPECT_EQ(f.calls_to(kSegmentColl).at(0).farg(1), 0.75);
  EXPECT_EQ(f.calls_to(kLoadJoint).at(0).arg(3), 0x80A50050u);
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(4), 0x802A24A0u);
  EXPECT_TRUE(f.calls_to(kGetScale).empty());
  EXPECT_EQ(w(kItem + 0xDE0), seg(0));
}

TEST_F(YoyoChain, UndoesNewestFirstWhenAGObjCannotBeMade) {
  // Failing at 0 leaves nothing to free; failing at 3 must free GObjs 2, 1 and 0 in that order.
  for (const u32 at : {0u, 1u, 3u}) {
    SCOPED_TRACE(at);
    made = alloc = 0;
    fail_at = at;
    f.set_u32(kAttrs, 5);
    // Three distinct markers stand in the item's fields, so a failed build that wrote one of them,
    // or mixed them up, would show.
    f.set_u32(kItem + 0xDDC, 0xAAAA);
    f.set_u32(kItem + 0xDE0, 0xBBBB);
    f.set_u32(kItem + 0xDEC, 0xCCCC);
    build();
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    const auto frees = f.calls_to(kGObjFree);
    // Stops here on a wrong count, because the loop below indexes frees up to at - 1.
    ASSERT_EQ(frees.size(), at);
    for (u32 k = 0; k < at; ++k) EXPECT_EQ(frees[k].arg(3), seg_gobj(at - 1 - k));
    EXPECT_EQ(w(kItem + 0xDDC), 0xAAAAu);
    EXPECT_EQ(w(kItem + 0xDE0), 0xBBBBu);
    EXPECT_EQ(w(kItem + 0xDEC), 0xCCCCu);
  }
}

}  // namespace
}  // namespace korv::game::item_brisko_yoyo_chain_test
