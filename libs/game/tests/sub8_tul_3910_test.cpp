// The standard render callbacks (camera, joint tree, light set, fog), the
// release of one reference of an engine object through its class slots, and
// the numbering of object kinds along the kind list.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_scheduler.h"

namespace korv::game::sub8::sched {
namespace {

constexpr u32 kCObjSetCurrent = 0x80368458, kCObjEndCurrent = 0x80368608, kCObjGetCurrent = 0x8036A288;
constexpr u32 kLObj_803668EC = 0x803668EC, kLObjSetupInit = 0x80365F28, kFogSet = 0x8037D970;
constexpr u32 kJObjDispAll = 0x803709DC;
constexpr u32 G = 0x80520000;  // an entity record of our own
constexpr u32 kObject = 0x80530000;

using Calls = std::vector<std::vector<u32>>;

TEST(TUL_GObj_803910D8, MakesTheCameraCurrentAndDrawsThreePasses) {
  // 0x100 is nonzero with a zero low byte, so it catches a test of the answer's low byte alone.
  for (const u32 current : {1u, 0x100u, 0u}) {
    SCOPED_TRACE(fmt::format("TUL_CObjSetCurrent answers {:#x}", current));
    Engine e({"tulcore/baselib/tul_3910"});
    e.answer(kCObjSetCurrent, current);
    e.stub(DrawLinks);
    e.stub(kCObjEndCurrent);
    e.w32(G + g::object, kObject);
    // The 9 must not reach DrawLinks: the callback passes its own mask 7, bits 0 to 2, whatever
    // pass it was called with.
    e.call(CameraCallback, {G, 9});
    EXPECT_EQ(e.calls_to(kCObjSetCurrent, 1), (Calls{{kObject}}));
    if (current) {
      EXPECT_EQ(e.order({DrawLinks, kCObjEndCurrent}), (std::vector<u32>{DrawLinks, kCObjEndCurrent}));
      EXPECT_EQ(e.calls_to(DrawLinks, 2), (Calls{{G, 7}}));
    } else {
      // When the camera cannot be made current, nothing is drawn and there is no current camera to
      // end.
      EXPECT_TRUE(e.order({DrawLinks, kCObjEndCurrent}).empty());
    }
  }
}

TEST(TUL_GObj_JObjCallback, DrawsTheJointTreeWithThePassFlags) {
  Engine e({"tulcore/baselib/tul_3910"});
  e.answer(PassFlags, 0x0000BEEF);
  e.stub(kJObjDispAll);
  e.w32(G + g::object, kObject);
  e.call(JObjCallback, {G, 2});
  EXPECT_EQ(e.calls_to(PassFlags, 1), (Calls{{2}}));
  // The pass number goes only to PassFlags; its answer arrives here as the third argument, between
  // two zeros.
  EXPECT_EQ(e.calls_to(kJObjDispAll, 4), (Calls{{kObject, 0, 0xBEEF, 0}}));
}

TEST(TUL_GObj_LObjCallback, MakesTheLightSetCurrentForTheCurrentCamera) {
  Engine e({"tulcore/baselib/tul_3910"});
  e.stub(kLObj_803668EC);
  e.answer(kCObjGetCurrent, 0x80540000);
  e.stub(kLObjSetupInit);
  e.w32(G + g::object, kObject);
  e.call(LObjCallback, {G, 1});
  // The light set has to be current before the set-up call, and the camera must be fetched first
  // because it is that call's argument.
  EXPECT_EQ(e.order({kLObj_803668EC, kCObjGetCurrent, kLObjSetupInit}),
            (std::vector<u32>{kLObj_803668EC, kCObjGetCurrent, kLObjSetupInit}));
  EXPECT_EQ(e.calls_to(kLObj_803668EC, 1), (Calls{{kObject}}));
  EXPECT_EQ(e.calls_to(kLObjSetupInit, 1), (Calls{{0x80540000}}));
}

TEST(TUL_GObj_FogCallback, SetsTheAttachedFog) {
  Engine e({"tulcore/baselib/tul_3910"});
  e.stub(kFogSet);
  e.w32(G + g::object, kObject);
  e.call(FogCallback, {G, 0});
  EXPECT_EQ(e.calls_to(kFogSet, 1), (Calls{{kObject}}));
}

TEST(TUL_GObj_80391120, DropsOneReferenceAndReleasesAtTheLast) {
  constexpr u32 kClass = 0x80550000, kOther = 0x80550100;
  constexpr u32 kRelease = 0x80560000, kDestroy = 0x80560010, kOtherDestroy = 0x80560020;
  struct Case {
    u16 count;
    bool writes;
    u16 after;
    bool released;
  };
  for (const u32 fn : {Unref1, Unref2}) {
    // A stored 0 still stands for one reference: dropping it wraps the count to 0xFFFF and
    // releases the object, while 1 to 0 does not. A count already at 0xFFFF is left unwritten but
    // the object is released all the same.
    for (const Case c : {Case{2, true, 1, false}, Case{1, true, 0, false}, Case{0, true, 0xFFFF, true},
                         Case{0xFFFF, false, 0xFFFF, true}}) {
      SCOPED_TRACE(fmt::format("{:08X} on count {:#x}", fn, c.count));
      Engine e({"tulcore/baselib/tul_3910"});
      e.w32(kClass + 0x30, kRelease);
      e.w32(kClass + 0x34, kDestroy);
      // A PowerPC branch through a register ignores the low two bits of the address, so the call
      // must still land on kOtherDestroy.
      e.w32(kOther + 0x34, kOtherDestroy + 2);
      // The release slot re-classes the object: destroy is read from the new class.
      e.stub(kRelease, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], kOther); });
      e.stub(kDestroy);
      e.stub(kOtherDestroy);
      e.w32(kObject, kClass);
      e.w16(kObject + 4, c.count);
      const std::vector<std::string> stores = e.stores(fn, {kObject});
      EXPECT_EQ(e.r16(kObject + 4), c.after);
      bool wrote_count = false;
      // Looks for a store to the count's own address, since in the 0xFFFF case the value
      // afterwards cannot show whether it was written.
      for (const std::string& s : stores) wrote_count |= s.compare(0, 8, "80530004") == 0;
      EXPECT_EQ(wrote_count, c.writes);
      if (c.released) {
        // The old class's destroy must stay uncalled, which proves that the class word is read
        // again after release.
        EXPECT_EQ(e.order({kRelease, kDestroy, kOtherDestroy}), (std::vector<u32>{kRelease, kOtherDestroy}));
        EXPECT_EQ(e.calls_to(kOtherDestroy, 1), (Calls{{kObject}}));
      } else {
        EXPECT_TRUE(e.fixture().calls().empty());
      }
    }
  }
}

TEST(TUL_GObj_80391120, DoesNothingForANullObject) {
  Engine e({"tulcore/baselib/tul_3910"});
  // Stack stores are left out because a function may save registers before it tests its argument.
  EXPECT_TRUE(off_stack(e.stores(Unref1, {0})).empty());
  EXPECT_TRUE(e.fixture().calls().empty());
}

// The same record as GameInitData. Its word at +4 heads the kind list, in which a node has its
// next pointer at +0 and its count byte at +4.
constexpr u32 R = 0x80479D48;
constexpr u32 kNodes = 0x80570000;

TEST(TUL_GObj_803912A8, AppendsTheNodeAndAnswersTheCountsAhead) {
  struct Case {
    std::vector<u8> counts;  // nodes already in the list
    u8 first;
  };
  // The answer is the sum of the counts ahead in one byte, without the new node's own: 200 + 100
  // is 300, which wraps to 44.
  for (const Case& c : {Case{{}, 0}, Case{{3}, 3}, Case{{2, 0, 5}, 7}, Case{{200, 100}, 44}}) {
    SCOPED_TRACE(fmt::format("{} nodes ahead", c.counts.size()));
    Engine e({"tulcore/baselib/tul_3910"});
    e.w32(R + 4, 0);
    // Holds the address of the word to patch next: first the list head, then each node itself,
    // which works because next is at offset 0. After the loop it is where the new node must
    // appear.
    u32 link = R + 4;
    for (u32 i = 0; i < c.counts.size(); ++i) {
      const u32 node = kNodes + 16 * i;
      e.w32(link, node);
      e.w32(node, 0);
      e.w8(node + 4, c.counts[i]);
      link = node;
    }
    const u32 fresh = kNodes + 0x100;
    // A stale next pointer, so the test fails if the append does not clear it.
    e.w32(fresh, 0xDEADBEEF);
    e.cpu().regs.gpr[3] = 0;
    EXPECT_EQ(e.call(AddKindNode, {R, fresh}) & 0xFF, c.first);
    EXPECT_EQ(e.r32(link), fresh);
    EXPECT_EQ(e.r32(fresh), 0u) << "its next is cleared";
  }
}

TEST(TUL_GObj_80391260, NumbersTheEngineKindsAfterTheNodesAhead) {
  struct Case {
    u8 ahead;
    u8 camera, light, joint, fog;
  };
  // Camera, light, joint and fog take consecutive numbers from the count ahead, each kept in a
  // byte: from 254 they run 254, 255, 0, 1.
  for (const Case c : {Case{0, 0, 1, 2, 3}, Case{3, 3, 4, 5, 6}, Case{254, 254, 255, 0, 1}}) {
    SCOPED_TRACE(fmt::format("{} kinds ahead", c.ahead));
    Engine e({"tulcore/baselib/tul_3910"});
    e.w32(R + 4, kNodes);
    e.w32(kNodes, 0);
    e.w8(kNodes + 4, c.ahead);
    e.w32(EngineKindNode, 0x11111111);
    e.call(AddEngineKinds, {R});
    // The engine's node goes behind the one already listed, even when that node counts no kinds.
    EXPECT_EQ(e.r32(kNodes), EngineKindNode);
    EXPECT_EQ(e.r32(EngineKindNode), 0u);
    EXPECT_EQ(e.r8(CameraKind), c.camera);
    EXPECT_EQ(e.r8(LightKind), c.light);
    EXPECT_EQ(e.r8(JObjKind), c.joint);
    EXPECT_EQ(e.r8(FogKind), c.fog);
  }
}

}  // namespace
}  // namespace korv::game::sub8::sched
