// Starting an action state's animation on the skeleton or, with a blend
// length, on the blend skeleton: the order of the engine requests on the
// two roots, loop and rate requests, and the blend fields stored last.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::sub25a_anim_start_test {
namespace {

constexpr u32 kStart = 0x8006EBE8;
constexpr u32 kRemoveAllWrap = 0x80070758;
constexpr u32 kReqAllWrap = 0x80070710;
constexpr u32 kRestSkeleton = 0x8006FA58;
constexpr u32 kRestBlend = 0x8006FB88;
constexpr u32 kTracks = 0x8006FE08;
constexpr u32 kOwnLayout = 0x8006F4C8;
constexpr u32 kOtherLayout = 0x8006FCE4;
constexpr u32 kForeachAnim = 0x80364C08;
constexpr u32 kAObjSetRate = 0x8036530C;
constexpr u32 kAObjSetFlags = 0x8036401C;
constexpr u32 kEngineReqAll = 0x8036F7B0;
constexpr u32 kEngineRemoveAll = 0x8036F550;
constexpr u32 kC1 = 0x804D829C;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kSkeletonRoot = 0x80640000;
constexpr u32 kBlendRoot = 0x80640100;
constexpr u32 kAnim = 0x80641000;
constexpr u32 kKind = 3;

// The part of a logged call that the order test compares: the target, the joint in r3 and, for the
// walk over animations, the function it is told to apply. Other arguments are checked separately.
struct Req {
  u32 target, joint, extra;
  bool operator==(const Req&) const = default;
};
// Lets a failed comparison print the requests as hex addresses instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Req& r) {
  return os << std::hex << "{" << r.target << " " << r.joint << " " << r.extra << "}";
}

// Only the three engine entry points are stubbed. The wrappers and rest-pose walks between them
// and kStart run for real, so the log shows what finally reaches the engine.
struct AnimStart : ::testing::Test {
  AnimStart() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x28, kSkeletonRoot);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x8AC, kBlendRoot);
    f.set_u32(kFighter + 0x108, 0x80642000);  // model root without children: no rest pose
    f.set_u32(kFighter + 0x590, kAnim);
    f.set_u32(kAnim + 0xC, kAnim + 0x100);
    f.set_u8(kAnim + 0x100, 0xFF);  // an empty track stream
    f.set_f32(kC1, 0.0f);
    for (const u32 t : {kForeachAnim, kEngineReqAll, kEngineRemoveAll}) f.stub(t);
    // The targets stand in the order of the call sites in the function, not of one run through it.
    // A run without a blend makes one request and at most two walks, while the sites from
    // kRestBlend onwards include the doubled requests and walks of the blend branch.
    engine_smoke::plant_bl_calls(
        f, kStart,
        {kRemoveAllWrap, kRemoveAllWrap, kRestSkeleton, kTracks, kReqAllWrap, kForeachAnim, kForeachAnim, kRestBlend,
         kTracks, kReqAllWrap, kReqAllWrap, kForeachAnim, kForeachAnim, kForeachAnim, kForeachAnim});
    engine_smoke::plant_bl_calls(f, kRemoveAllWrap, {kEngineRemoveAll});
    engine_smoke::plant_bl_calls(f, kReqAllWrap, {kEngineReqAll});
    engine_smoke::plant_bl_calls(f, kTracks, {kOwnLayout, kOtherLayout});
  }
  std::vector<Req> requests(u32 from) const {
    std::vector<Req> out;
    for (u32 i = from; i < f.calls().size(); ++i) {
      const auto& c = f.calls()[i];
      // r6 is recorded only for the walk, where it holds the function to apply. For the other
      // targets it would be a leftover value and make the comparison depend on chance.
      out.push_back({c.target, c.arg(3), c.target == kForeachAnim ? c.arg(6) : 0});
    }
    return out;
  }
  testing::PortFixture f;
};

TEST_F(AnimStart, BothBranchesRequestInOrderAndStoreTheBlendLast) {
  struct Case {
    const char* name;
    f64 blend;
    u8 flags;
    std::vector<Req> requests;
  };
  // Bit 0x40 asks for looping, and without it the two flag walks drop out. With a blend, the blend
  // root comes before the skeleton root in the requests and walks, although the removals run the
  // other way round.
  const std::vector<Case> cases = {
      {"no blend, looping",
       0.0,
       0x40,
       {{kEngineRemoveAll, kSkeletonRoot, 0},
        {kEngineRemoveAll, kBlendRoot, 0},
        {kEngineReqAll, kSkeletonRoot, 0},
        {kForeachAnim, kSkeletonRoot, kAObjSetFlags},
        {kForeachAnim, kSkeletonRoot, kAObjSetRate}}},
      {"blend, looping",
       1.1,
       0x44,
       {{kEngineRemoveAll, kSkeletonRoot, 0},
        {kEngineRemoveAll, kBlendRoot, 0},
        {kEngineReqAll, kBlendRoot, 0},
        {kEngineReqAll, kSkeletonRoot, 0},
        {kForeachAnim, kBlendRoot, kAObjSetFlags},
        {kForeachAnim, kSkeletonRoot, kAObjSetFlags},
        {kForeachAnim, kBlendRoot, kAObjSetRate},
        {kForeachAnim, kSkeletonRoot, kAObjSetRate}}},
      {"blend, not looping",
       8.0,
       0x00,
       {{kEngineRemoveAll, kSkeletonRoot, 0},
        {kEngineRemoveAll, kBlendRoot, 0},
        {kEngineReqAll, kBlendRoot, 0},
        {kEngineReqAll, kSkeletonRoot, 0},
        {kForeachAnim, kBlendRoot, kAObjSetRate},
        {kForeachAnim, kSkeletonRoot, kAObjSetRate}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    testing::PortFixture& g = f;
    // The flags share a word with the kind, which sits in its low bits: 0x40 and kind 3 give
    // 0x40000003. The kind equals the fighter's own at offset 0x4, and that picks the layout.
    g.set_u32(kFighter + 0x594, (u32(k.flags) << 24) | kKind);  // own layout
    g.cpu().regs.gpr[3] = kGObj;
    // 2.7 has no exact f32 form, so the f64(2.7f) expected below shows that the start frame is
    // rounded on its way to the engine.
    g.cpu().regs.fpr[1].ps0 = 2.7;  // start frame
    g.cpu().regs.fpr[2].ps0 = 1.3;  // rate, handed on unrounded
    g.cpu().regs.fpr[3].ps0 = k.blend;
    // The log keeps growing over the cases, so this case's requests are read from here on.
    const u32 before = u32(g.calls().size());
    const auto log = g.call(kStart);
    EXPECT_EQ(requests(before), k.requests);
    // Goes over the whole log, earlier cases included, which works because the start frame and
    // rate are the same in each case.
    for (const auto& c : g.calls()) {
      if (c.target == kEngineReqAll) {
        EXPECT_EQ(c.farg(1), f64(2.7f));
      }
      if (c.target == kForeachAnim && c.arg(6) == kAObjSetRate) {
        EXPECT_EQ(c.farg(1), 1.3);
      }
      if (c.target == kForeachAnim && c.arg(6) == kAObjSetFlags) {
        EXPECT_EQ(c.arg(7), 3u);
        EXPECT_EQ(c.arg(8), 0x20000000u);
        // The flags travel as integers, so the call is marked as having no float arguments, unlike
        // the rate walk, which passes its value in f1.
        EXPECT_FALSE(c.float_args());
      }
    }
    std::vector<std::string> stores;
    // Keeps the stores whose address lies in the fighter's block at 0x80610000 and drops the rest,
    // such as those to the stack.
    for (const std::string& s : testing::store_texts(log))
      if (s.compare(0, 4, "8061") == 0) stores.push_back(s);
    char want[2][32];
    // The blend length is expected as the word a single-precision store writes, for example
    // 41000000 for 8.0, and the field after it as plus zero. Comparing the full list also rules
    // out further stores to the fighter.
    std::snprintf(want[0], 32, "806108A4: %08X", ppc::stfs_bits(k.blend));
    std::snprintf(want[1], 32, "806108A8: 00000000");
    EXPECT_EQ(stores, (std::vector<std::string>{want[0], want[1]}));
  }
}

}  // namespace
}  // namespace korv::game::sub25a_anim_start_test
