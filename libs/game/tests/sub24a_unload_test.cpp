// The fighter's unload: the kind's and the services' releases in order, the
// slot told, and every block owned by the fighter returned to its pool, the
// record last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Runs the routine at kUnload with its callees stubbed and checks the sequence of calls it makes,
// since the releases themselves are the result. UnloadBench plants the call sites and gives the
// record recognisable pointers; the test then varies the kind, one optional pointer and one flag,
// and builds the matching list of expected calls. Target, arguments and return address are
// compared call by call, and the write log shows whether the record was touched.
constexpr u32 kUnload = 0x8006DABC;
constexpr u32 kCollRelease = 0x8007B8E8, kQueueClear = 0x80067688, kItemRelease = 0x8026B7F8,
              kCameraRelease = 0x800290D4, kDynamicBones = 0x8009E0D4, kHurtRelease = 0x800765AC,
              kFtRelease = 0x80088C5C, kShadowRelease = 0x8000EE8C, kJObjRemoveAll = 0x80371590,
              kJObjUnref = 0x8037115C, kDataRelease = 0x800859A8, kLObjRemoveAll = 0x80366BD4,
              kSlotGone = 0x80031FB0, kObjFree = 0x8037AD20;
// The table holds one function pointer per kind, and a zero entry means that the kind has no
// release of its own.
constexpr u32 kRemoveTable = 0x803C125C, kKindRemove = 0x80510000;

struct UnloadBench : FighterFixture {
  UnloadBench() {
    // The position in this list is the site index used in the expected calls. kJObjRemoveAll
    // appears twice and kObjFree seven times because each call has its own return address.
    plant_sites(kUnload, {kPointerCall, kCollRelease, kQueueClear, kItemRelease, kCameraRelease, kDynamicBones,
                          kHurtRelease, kFtRelease, kShadowRelease, kJObjRemoveAll, kJObjRemoveAll, kJObjUnref,
                          kDataRelease, kLObjRemoveAll, kSlotGone, kObjFree, kObjFree, kObjFree, kObjFree, kObjFree,
                          kObjFree, kObjFree});
    stub_all({kKindRemove, kCollRelease, kQueueClear, kItemRelease, kCameraRelease, kDynamicBones, kHurtRelease,
              kFtRelease, kShadowRelease, kJObjRemoveAll, kJObjUnref, kDataRelease, kLObjRemoveAll, kSlotGone,
              kObjFree});
    for (u32 k = 0; k < 33; ++k) f.set_u32(kRemoveTable + 4 * k, 0);
    // The low two bits are set on purpose: a PowerPC branch through a register ignores them, so
    // the call must still land on kKindRemove.
    f.set_u32(kRemoveTable + 4 * 21, kKindRemove | 2);
    set_word(0x04, 21);
    set_byte(0x0C, 3);
    // Each planted pointer ends in the offset of the field that holds it, so a wrong argument
    // tells which field was read.
    set_word(0x588, 0x80A00588);
    set_word(0x59C, 0x80A0059C);
    set_word(0x5A0, 0x80A005A0);
    set_word(0x5E8, 0x80A005E8);
    set_word(0x5F0, 0x80A005F0);
    set_word(0x890, 0x80A00890);
    set_word(0x8AC, 0x80A008AC);
    set_word(0x2040, 0x80A02040);
    set_word(0x20A0, 0x80A020A0);
    set_word(0x2184, 0x80A02184);
    set_word(0x2D8, 0x80A002D8);
  }
};

struct Unload : UnloadBench, ::testing::Test {};

TEST_F(Unload, ReleasesEverythingInOrderAndFreesTheRecordLast) {
  struct Case {
    u32 kind;
    u32 x20a0;
    u8 sub;
  };
  // The first case makes all 22 calls. Kind 4 has an empty table entry and drops the kind's call,
  // and a null pointer at 0x20A0 drops the call at site 9, leaving 21 calls each.
  for (const Case c : {Case{21, 0x80A020A0, 0}, Case{4, 0x80A020A0, 0x08}, Case{21, 0, 0x08}}) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.x20a0 << " " << int(c.sub));
    // A new bench for each case keeps the call log from carrying over, so the call count can be
    // checked exactly.
    UnloadBench t;
    t.set_word(0x04, c.kind);
    t.set_word(0x20A0, c.x20a0);
    // Bit 0x10 is noise beside the tested 0x08: the slot must be told 0 for a byte of 0x10 and 1
    // for 0x18.
    t.set_byte(0x221F, c.sub | 0x10);
    t.cpu().regs.gpr[3] = kFighter;
    const mem::WriteLog log = t.f.call(kUnload);
    struct Want {
      u32 target, r3, r4, site;
    };
    std::vector<Want> want;
    if (c.kind == 21) want.push_back({kKindRemove, kGObj, 0, 0});
    for (const Want w : {Want{kCollRelease, kGObj, 0, 1}, Want{kQueueClear, kFighter + 0x60C, 0, 2},
                         Want{kItemRelease, kGObj, 0, 3}, Want{kCameraRelease, 0x80A00890, 0, 4},
                         Want{kDynamicBones, kFighter, 0, 5}, Want{kHurtRelease, kGObj, 0, 6},
                         Want{kFtRelease, kGObj, 0, 7}, Want{kShadowRelease, kFighter + 0x20A4, 0, 8}})
      want.push_back(w);
    if (c.x20a0) want.push_back({kJObjRemoveAll, c.x20a0, 0, 9});
    // The record goes back last because the earlier steps still read their pointers from it. The
    // blocks from 0x59C and 0x5A0 share one pool; the other blocks each go to a different one.
    for (const Want w :
         {Want{kJObjRemoveAll, 0x80A008AC, 0, 10}, Want{kJObjUnref, 0x80A02184, 0, 11},
          Want{kDataRelease, kFighter, 0, 12}, Want{kLObjRemoveAll, 0x80A00588, 0, 13},
          Want{kSlotGone, 3, c.sub ? 1u : 0u, 14}, Want{kObjFree, 0x804590AC, 0x80A0059C, 15},
          Want{kObjFree, 0x804590AC, 0x80A005A0, 16}, Want{kObjFree, 0x80459028, 0x80A005E8, 17},
          Want{kObjFree, 0x80459054, 0x80A005F0, 18}, Want{kObjFree, 0x80459080, 0x80A02040, 19},
          Want{kObjFree, 0x80458FFC, 0x80A002D8, 20}, Want{kObjFree, 0x80458FD0, kFighter, 21}})
      want.push_back(w);
    const auto& calls = t.f.calls();
    ASSERT_EQ(calls.size(), want.size());
    for (size_t n = 0; n < want.size(); ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(calls[n].target, want[n].target);
      EXPECT_EQ(calls[n].arg(3), want[n].r3);
      // Only these two callees have a second argument to compare; the 0 in the other rows is
      // filler.
      if (want[n].target == kSlotGone || want[n].target == kObjFree) {
        EXPECT_EQ(calls[n].arg(4), want[n].r4);
      }
      EXPECT_EQ(calls[n].lr, site(kUnload, want[n].site));
    }
    // Each log text starts with eight hex digits of address. No store may fall inside the record,
    // so its pointers are left as they were rather than cleared.
    for (const std::string& s : testing::store_texts(log)) {
      const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      EXPECT_FALSE(addr >= kFighter && addr < kFighter + 0x23EC) << s;
    }
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(t.f, 0x8006DABCu, 0x8037AD20u), (std::vector<u32>{64, 68, 72, 76, 80, 84, 88}));
  }
}

}  // namespace
}  // namespace korv::game::sub24
