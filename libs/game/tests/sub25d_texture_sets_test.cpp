// The fighter's texture animations at creation (the costume's material
// animation, then the fighter's own set taken from its kind data with the
// same limits as any set) and putting any set back to frame 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25d_texture_sets_test {
namespace {

constexpr u32 kCreate = 0x80070308;
constexpr u32 kSetBack = 0x800705E0;
constexpr u32 kAddAnimAll = 0x8036FB5C;
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kReqAnim = 0x8036410C;
constexpr u32 kTObjAnim = 0x8035EB6C;
constexpr u32 kSetRate = 0x8036530C;
constexpr u32 kModelTexture = 0x80075240;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kCostumeLists = 0x803C0EC0;
constexpr u32 kC = 0x804D829C;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kPartRecord = 0x80631000;
constexpr u32 kCostumes = 0x80632000;
constexpr u32 kNumbers = 0x80633000;
constexpr u32 kKind = 11;
constexpr u32 kCostume = 2;
constexpr u32 kMatAnim = 0x80634000;

// Thrown by the stub of the assert call. A stub that returned would let the guest function run on
// past a broken limit; the throw leaves f.call at once, so the assert is the last call recorded.
struct AssertStop {};

// Guest address that stands for texture i, 0x100 apart: tobj(4) is 0x80650400. Its animation
// state, aobj(4) at 0x80660400, is tied to it by the word at texture +0x64.
u32 tobj(u32 i) { return 0x80650000 + 0x100 * i; }
u32 aobj(u32 i) { return 0x80660000 + 0x100 * i; }

// Plants one fighter of kind 11 in costume 2 with a set of three textures, and stubs the callees
// so that a test sees the calls and stores creation makes. Recorded calls pile up over a test,
// while log holds only the last creation's writes.
struct TextureSets : ::testing::Test {
  TextureSets() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u8(kFighter + 0x619, kCostume);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x8, kPartRecord);
    // The source at +0x8 of the part record: count, costume table.
    f.set_u32(kPartRecord + 0x8, 3);
    // One pointer per costume, each to an array of numbers. Slot 0 gives kNumbers and slot 2, at
    // +0x108 of the record, gives kNumbers + 0x10, so the address stored in the fighter tells
    // which slot was read.
    f.set_u32(kPartRecord + 0xC, kPartRecord + 0x100);
    f.set_u32(kPartRecord + 0x100, kNumbers);
    f.set_u32(kPartRecord + 0x100 + 4 * kCostume, kNumbers + 0x10);
    // Big-endian halfwords: the six bytes read as 4, 1, 6, out of order so that a plain 0, 1, 2
    // count cannot pass for them.
    f.set_bytes(kNumbers + 0x10, {0, 4, 0, 1, 0, 6});
    // Costume lists: kind 11's costume entries, costume 2's material animation at +0x4.
    f.set_u32(kCostumeLists + 8 * kKind, kCostumes);
    // Costume entries are 24 bytes long, so costume 2 starts at +48 and its animation pointer lies
    // at +52.
    f.set_u32(kCostumes + 24 * kCostume + 4, kMatAnim);
    for (u32 i = 0; i < 8; ++i) f.set_u32(tobj(i) + 0x64, aobj(i));
    for (const u32 t : {kAddAnimAll, kReqAnimAll, kReqAnim, kTObjAnim, kSetRate, kOSReport}) f.stub(t);
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    // Hands back the texture whose number came in r4, so later stores and rate calls can be traced
    // to the number asked for.
    f.stub(kModelTexture, [](rt::Cpu& c) { c.regs.gpr[3] = tobj(c.regs.gpr[4]); });
    f.set_f32(kC, 0.5f);  // the put-back constant: frame 0 here is 0.0, not this
    // Call sites go in by order, and the nth returns to kCreate + 4n: kModelTexture, fifth, to +20
    // and kSetRate, eighth, to +32. The report and the assert are listed twice because each limit
    // has its own pair of sites.
    engine_smoke::plant_bl_calls(
        f, kCreate, {kAddAnimAll, kReqAnimAll, kOSReport, kAssert, kModelTexture, kOSReport, kAssert, kSetRate});
    engine_smoke::plant_bl_calls(f, kSetBack, {kReqAnim, kTObjAnim});
  }
  // r3 is loaded on every call because the kModelTexture stub overwrites it.
  void call_create() {
    f.cpu().regs.gpr[3] = kGObj;
    log = f.call(kCreate);
  }
  testing::PortFixture f;
  mem::WriteLog log;
};

TEST_F(TextureSets, CreationStartsTheCostumeAnimationThenSetsUpTheOwnSet) {
  call_create();
  const auto& calls = f.calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, kAddAnimAll);
  EXPECT_EQ(calls[0].arg(3), kRoot);
  EXPECT_EQ(calls[0].arg(4), 0u);
  EXPECT_EQ(calls[0].arg(5), kMatAnim);
  EXPECT_EQ(calls[0].arg(6), 0u);
  EXPECT_EQ(calls[0].lr, kCreate + 4);
  EXPECT_EQ(calls[1].target, kReqAnimAll);
  EXPECT_EQ(calls[1].arg(3), kRoot);
  EXPECT_EQ(calls[1].farg(1), 0.0);
  EXPECT_EQ(calls[1].lr, kCreate + 8);
  // Sorts the remaining calls by callee. Order is kept within each list, but how lookups and rate
  // calls interleave is not checked.
  std::vector<u32> asked, stopped;
  for (std::size_t i = 2; i < calls.size(); ++i) {
    const auto& c = calls[i];
    if (c.target == kModelTexture) {
      EXPECT_EQ(c.arg(3), kFighter + 0x5EC);
      EXPECT_EQ(c.lr, kCreate + 20);
      asked.push_back(c.arg(4));
    } else if (c.target == kSetRate) {
      EXPECT_EQ(c.farg(1), 0.0);
      EXPECT_EQ(c.lr, kCreate + 32);
      stopped.push_back(c.arg(3));
    } else {
      ADD_FAILURE() << std::hex << "unexpected call of " << c.target;
    }
  }
  EXPECT_EQ(asked, (std::vector<u32>{4, 1, 6}));
  // The rate goes to the state read from texture +0x64, not to the texture itself.
  EXPECT_EQ(stopped, (std::vector<u32>{aobj(4), aobj(1), aobj(6)}));
  // The set at +0x5CC is a count, the address of the numbers and then the textures, the layout
  // kSetBack walks: 0x5CC + 8 is 0x5D4, the first texture.
  EXPECT_EQ(sub25a::stores_outside_stack(log),
            (std::vector<std::string>{
                sub25a::store_text(kFighter + 0x5CC, 3), sub25a::store_text(kFighter + 0x5D0, kNumbers + 0x10),
                sub25a::store_text(kFighter + 0x5D4, tobj(4)), sub25a::store_text(kFighter + 0x5D8, tobj(1)),
                sub25a::store_text(kFighter + 0x5DC, tobj(6))}));
}

TEST_F(TextureSets, CreationFallsBackToCostumeZerosNumbersAndTakesAnEmptySource) {
  // A null slot for costume 2 sends the lookup to slot 0, whose array gets the single halfword 7;
  // the count drops to 1 to match.
  f.set_u32(kPartRecord + 0x100 + 4 * kCostume, 0);
  f.set_bytes(kNumbers, {0, 7});
  f.set_u32(kPartRecord + 0x8, 1);
  call_create();
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x5D0), kNumbers);
  ASSERT_EQ(f.calls_to(kModelTexture).size(), 1u);
  EXPECT_EQ(f.calls_to(kModelTexture)[0].arg(4), 7u);

  // A count of 0: the count and the table are stored, no texture is asked for.
  f.set_u32(kPartRecord + 0x8, 0);
  const u32 before = u32(f.calls().size());
  call_create();
  // Slot 2 is still null, so the address stored is again that of slot 0's array.
  EXPECT_EQ(sub25a::stores_outside_stack(log),
            (std::vector<std::string>{sub25a::store_text(kFighter + 0x5CC, 0),
                                      sub25a::store_text(kFighter + 0x5D0, kNumbers)}));
  ASSERT_EQ(f.calls().size(), before + 2);
  EXPECT_EQ(f.calls()[before].target, kAddAnimAll);
  EXPECT_EQ(f.calls()[before + 1].target, kReqAnimAll);
}

TEST_F(TextureSets, CreationStopsOnTheSetsLimits) {
  struct Case {
    const char* name;
    u32 count;
    bool missing_state;
    u32 message, line, report_lr, assert_lr;
  };
  const Case cases[] = {
      {"more than five textures", 6, false, 0x803C0690, 1228, 12, 16},
      {"a texture without animation", 3, true, 0x803C06A8, 1236, 24, 28},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Both inputs are written for each case, so the second case undoes the count of 6 left by the
    // first.
    f.set_u32(kPartRecord + 0x8, k.count);
    // Texture 4 is the first number in the set, so a null state there stops creation before any
    // rate is set.
    f.set_u32(tobj(4) + 0x64, k.missing_state ? 0 : aobj(4));
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(kCreate), AssertStop);
    std::vector<testing::StubCall> tail(f.calls().begin() + before, f.calls().end());
    // Keeps tail.size() - 2 from wrapping below zero.
    ASSERT_GE(tail.size(), 2u);
    const auto& report = tail[tail.size() - 2];
    const auto& stop = tail.back();
    EXPECT_EQ(report.target, kOSReport);
    EXPECT_EQ(report.arg(3), k.message);
    EXPECT_EQ(report.lr, kCreate + k.report_lr);
    EXPECT_EQ(stop.target, kAssert);
    EXPECT_EQ(stop.arg(3), 0x803C0658u);
    EXPECT_EQ(stop.arg(4), k.line);
    EXPECT_EQ(stop.arg(5), 0x804D3A18u);
    EXPECT_EQ(stop.lr, kCreate + k.assert_lr);
    for (const auto& c : tail) EXPECT_NE(c.target, kSetRate);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80070308u, 0x803456A8u), (std::vector<u32>{12, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x80070308u, 0x80388220u), (std::vector<u32>{16, 28}));
}

TEST_F(TextureSets, SettingASetBackRequestsFrameZeroAndAppliesEachTexture) {
  constexpr u32 kSet = 0x80670000;
  f.set_u32(kSet, 2);
  f.set_u32(kSet + 8, tobj(3));
  f.set_u32(kSet + 12, tobj(5));
  f.cpu().regs.gpr[3] = kSet;
  EXPECT_TRUE(sub25a::stores_outside_stack(f.call(kSetBack)).empty());
  const auto& calls = f.calls();
  ASSERT_EQ(calls.size(), 4u);
  // Each texture gets its request and then its update before the next one starts; the request
  // takes the state from +0x64, the update the texture.
  const u32 order[][2] = {{kReqAnim, aobj(3)}, {kTObjAnim, tobj(3)}, {kReqAnim, aobj(5)}, {kTObjAnim, tobj(5)}};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].target, order[i][0]);
    EXPECT_EQ(calls[i].arg(3), order[i][1]);
    EXPECT_EQ(calls[i].lr, kSetBack + (calls[i].target == kReqAnim ? 4 : 8));
    if (calls[i].target == kReqAnim) {
      EXPECT_EQ(calls[i].farg(1), 0.0);
    }
  }

  // An empty set calls nothing.
  f.set_u32(kSet, 0);
  f.cpu().regs.gpr[3] = kSet;
  f.call(kSetBack);
  // Still the four calls of the two-texture set, as the record is not cleared in between.
  EXPECT_EQ(f.calls().size(), 4u);
}

}  // namespace
}  // namespace korv::game::sub25d_texture_sets_test
