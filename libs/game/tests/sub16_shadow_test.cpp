// Fighter shadows on the port fixture: creating and removing a fighter's
// engine shadow, the activation rule and the five-shadow limit, and the
// background quad drawn into a shadow texture.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"
#include "testing/fatal_text.h"

namespace korv::game::sub16_tests {
namespace {

using testing::PortFixture;

namespace at {
// Guest entry points of the functions under test. The tests run them by address through the
// fixture, after Bench has registered the unit that holds them.
constexpr u32 lbShadow_8000ED54 = 0x8000ED54;
constexpr u32 lbShadow_8000EE8C = 0x8000EE8C;
constexpr u32 lbShadow_8000EEE0 = 0x8000EEE0;
constexpr u32 lbShadow_8000EFEC = 0x8000EFEC;
constexpr u32 lbShadow_8000F214 = 0x8000F214;
}  // namespace at

namespace callee {
// Guest addresses of the functions that the code under test calls. The same constant plants a stub
// and is matched against the logged call target, so a wrong address here shows up as a mismatch in
// both places.
constexpr u32 TUL_ShadowAlloc = 0x8037F280;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjSetFlags = 0x8036A258;
constexpr u32 TUL_ShadowSetSize = 0x8037F500;
constexpr u32 TUL_ShadowAddObject = 0x8037FA5C;
constexpr u32 TUL_ShadowSetActive = 0x8037F9A4;
constexpr u32 TUL_ShadowRemove = 0x8037F380;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetShadow = 0x800872B0;
constexpr u32 ftLib_CastsShadow = 0x800872BC;
constexpr u32 TUL_SetupChannelAll = 0x80362400;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
constexpr u32 TUL_CObjGetTop = 0x80369C50;
constexpr u32 TUL_CObjGetBottom = 0x80369D18;
constexpr u32 TUL_CObjGetLeft = 0x80369DE4;
constexpr u32 TUL_CObjGetRight = 0x80369EB8;
constexpr u32 TUL_CObjGetNear = 0x80369F88;
constexpr u32 GXBegin = 0x8033D0DC;
}  // namespace callee

// The blocks lie 0x1000 apart, so the offsets used below, up to kCamera + 0x100, never run from
// one into the next.
constexpr u32 kRecord = 0x80610000, kShadow = 0x80611000, kCamera = 0x80612000, kJoint = 0x80613000;

// Tests that loop over cases build a new Bench in each round, because the checks on call counts
// and call lists assume a log that starts empty.
struct Bench {
  PortFixture f;
  Bench() { f.register_unit("vantor/lb/lbshadow"); }
  // Returns a reference, so a test can place arguments before a call: r3 is the first integer
  // argument and r4 the second.
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // Prints the same number of integer registers for each call, however many the callee takes. With
  // ints = 3 a one-argument call also shows whatever was left in r4 and r5, and expected texts
  // have to include those leftovers.
  std::vector<std::string> call_texts(u32 ints) const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      std::string t = fmt::format("{:08X}(", c.target);
      for (u32 i = 0; i < ints; ++i) t += fmt::format("{}{:X}", i ? ", " : "", c.arg(3 + i));
      out.push_back(t + ")");
    }
    return out;
  }
};

// ---- creation and removal

TEST(FighterShadow, CreationSetsUpTheEngineShadowAndClearsAllHideBitsButTheLimitBit) {
  // The three start values have all bits set, none set, and all but 0x20 set. The last one shows
  // that creation keeps the limit bit as it was and does not set it.
  for (const u8 before : {u8(0xFF), u8(0x00), u8(0xDF)}) {
    SCOPED_TRACE(before);
    Bench b;
    // Only r3 is overwritten, as the result, so r4 still holds the joint when the allocator
    // returns.
    b.f.stub(callee::TUL_ShadowAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kShadow; });
    // The camera is read afresh for each call: the first camera call moves it.
    b.f.stub(callee::TUL_CObjSetProjectionType, [](rt::Cpu& c) { rt::write32(c, kShadow + 4, kCamera + 0x100); });
    for (const u32 c : {callee::TUL_CObjSetNear, callee::TUL_CObjSetFar, callee::TUL_CObjSetFlags,
                        callee::TUL_ShadowSetSize, callee::TUL_ShadowAddObject, callee::TUL_ShadowSetActive})
      b.f.stub(c);
    // This is the camera that the projection call receives. Its stub then replaces the pointer, so
    // a port that kept the camera in a local variable would pass the old one to the near, far and
    // flags calls.
    b.f.set_u32(kShadow + 4, kCamera);
    b.f.set_u8(kRecord, before);
    b.r(3) = kRecord;
    b.r(4) = kJoint;
    const auto log = b.f.call(at::lbShadow_8000ED54);
    const u32 cam2 = kCamera + 0x100;
    // The third column is mostly leftovers: r5 stays 0 until the size call loads 0x100 as its
    // second dimension, and the two later calls still show that 100. In the same way the 3 in the
    // near and far calls is the projection type left in r4, since their real argument is a float.
    EXPECT_EQ(b.call_texts(3), (std::vector<std::string>{
                                   fmt::format("{:08X}({:X}, {:X}, 0)", callee::TUL_ShadowAlloc, kRecord, kJoint),
                                   fmt::format("{:08X}({:X}, 3, 0)", callee::TUL_CObjSetProjectionType, kCamera),
                                   fmt::format("{:08X}({:X}, 3, 0)", callee::TUL_CObjSetNear, cam2),
                                   fmt::format("{:08X}({:X}, 3, 0)", callee::TUL_CObjSetFar, cam2),
                                   fmt::format("{:08X}({:X}, 1, 0)", callee::TUL_CObjSetFlags, cam2),
                                   fmt::format("{:08X}({:X}, 100, 100)", callee::TUL_ShadowSetSize, kShadow),
                                   fmt::format("{:08X}({:X}, {:X}, 100)", callee::TUL_ShadowAddObject, kShadow, kJoint),
                                   fmt::format("{:08X}({:X}, 1, 100)", callee::TUL_ShadowSetActive, kShadow)}))
        << "the allocator's r3 and r4 are left over; the call takes none";
    // Entry 2 is the near call. The register holds a double, so the expected value is the single
    // nearest 0.001 widened to double; the double literal 0.001 would not compare equal.
    EXPECT_EQ(b.f.calls()[2].farg(1), f64(std::bit_cast<f32>(0x3A83126Fu)));
    EXPECT_EQ(b.f.calls()[3].farg(1), 5000.0);
    // Entry 0 is the camera move made by the projection stub, entries 1 to 3 are the shadow's
    // fields and the last is the record's pointer. That makes at least five, and the assertion
    // keeps the iterator range below inside the vector.
    const auto stores = heap_stores(log);
    ASSERT_GE(stores.size(), 5u);
    // After the stand-in's move of the camera.
    EXPECT_EQ(std::vector<std::string>(stores.begin() + 1, stores.begin() + 4),
              (std::vector<std::string>{fmt::format("{:08X}: C0", kShadow + 0x20),
                                        fmt::format("{:08X}: 3EE66666", kShadow + 0xC),
                                        fmt::format("{:08X}: BEE66666", kShadow + 0x10)}));
    // The pointer is stored last, so the hide bits have already been changed when the record
    // starts to refer to the shadow.
    EXPECT_EQ(stores.back(), fmt::format("{:08X}: {:08X}", kRecord + 4, kShadow));
    // The mask 0x23 is the limit bit 0x20 plus the two low bits that the activation rule ignores.
    // So 0xFF becomes 0x23, 0x00 stays 0x00 and 0xDF becomes 0x03.
    EXPECT_EQ(b.byte(kRecord), u8((before & 0x23)));
  }
}

// The joint is null in both rounds. Without a shadow the function skips the whole set-up but still
// stores the null pointer and clears the hide bits; with one it goes through the full set-up.
TEST(FighterShadow, CreationWithoutAFreeShadowOrAJointStoresWhatItHas) {
  for (const bool have_shadow : {false, true}) {
    SCOPED_TRACE(have_shadow);
    Bench b;
    b.f.stub(callee::TUL_ShadowAlloc, [have_shadow](rt::Cpu& c) { c.regs.gpr[3] = have_shadow ? kShadow : 0; });
    for (const u32 c : {callee::TUL_CObjSetProjectionType, callee::TUL_CObjSetNear, callee::TUL_CObjSetFar,
                        callee::TUL_CObjSetFlags, callee::TUL_ShadowSetSize, callee::TUL_ShadowAddObject,
                        callee::TUL_ShadowSetActive})
      b.f.stub(c);
    // A marker that is neither null nor kShadow, so the check at the end can tell a stored zero
    // from a field that was left alone.
    b.f.set_u32(kRecord + 4, 0xDDDDDDDD);
    b.f.set_u8(kRecord, 0xFC);
    b.r(3) = kRecord;
    b.r(4) = 0;
    b.f.call(at::lbShadow_8000ED54);
    // Eight calls are the allocation, four on the camera and three on the shadow. After a failed
    // allocation nothing follows the first call.
    EXPECT_EQ(b.f.calls().size(), have_shadow ? 8u : 1u);
    if (have_shadow) {
      const auto add = b.f.calls_to(callee::TUL_ShadowAddObject);
      ASSERT_EQ(add.size(), 1u);
      EXPECT_EQ(add[0].arg(4), 0u) << "a null caster is passed on";
    }
    EXPECT_EQ(b.word(kRecord + 4), have_shadow ? kShadow : 0u);
    // 0xFC & 0x23 = 0x20: the limit bit survives whether or not a shadow was allocated.
    EXPECT_EQ(b.byte(kRecord), 0x20);
  }
}

TEST(FighterShadow, CreationAndRemovalOfNoRecordAreAsserted) {
  struct Case {
    u32 fn, line;
  };
  for (const Case& c : {Case{at::lbShadow_8000ED54, 54}, Case{at::lbShadow_8000EE8C, 98}}) {
    SCOPED_TRACE(c.line);
    Bench b;
    // The stub must not return, or the function would carry on with record 0. It ends the run
    // through vozaz, and fatal_text_of hands back the text for comparison.
    b.f.stub(guest::__assert, [](rt::Cpu&) { vozaz("assertion reported"); });
    b.r(3) = 0;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.f.call(c.fn); }), "assertion reported");
    const auto calls = b.f.calls_to(guest::__assert);
    ASSERT_EQ(calls.size(), 1u);
    // The assertion gets two string addresses with the line number between them. The addresses are
    // compared and not the text, so the port has to pass the guest's own strings.
    EXPECT_EQ(calls[0].arg(3), 0x803BA0D8u);
    EXPECT_EQ(calls[0].arg(4), c.line);
    EXPECT_EQ(calls[0].arg(5), 0x803BA0E4u);
  }
}

// A null pointer in the record is a valid state here, the one that creation leaves when the
// allocation fails, and removal then calls nothing.
TEST(FighterShadow, RemovalRemovesTheEngineShadowWhenThereIsOne) {
  for (const u32 shadow : {kShadow, 0u}) {
    Bench b;
    b.f.stub(callee::TUL_ShadowRemove);
    b.f.set_u32(kRecord + 4, shadow);
    b.r(3) = kRecord;
    EXPECT_TRUE(heap_stores(b.f.call(at::lbShadow_8000EE8C)).empty());
    const auto calls = b.f.calls_to(callee::TUL_ShadowRemove);
    ASSERT_EQ(calls.size(), shadow ? 1u : 0u);
    if (shadow) {
      EXPECT_EQ(calls[0].arg(3), kShadow);
    }
    EXPECT_EQ(b.word(kRecord + 4), shadow) << "the pointer stays";
  }
}

// ---- activation and the limit

// Entities at 0x80620000 + 0x100 i: +0x08 next; the stand-ins answer from
// +0x40 (shadow record), +0x44 (is a fighter), +0x48 (casts a shadow). Each
// record at entity + 0x80 holds the hide byte and its shadow entity + 0xC0.
struct Fighters : Bench {
  // Entity addresses in list order, so index i stands for the same fighter in the hide, casts and
  // expected vectors.
  std::vector<u32> gobjs;
  // Builds one entity for each hide byte and links them into the guest's list. A casts vector
  // shorter than hide is filled up with 1, so most cases can leave it out.
  explicit Fighters(const std::vector<u8>& hide, const std::vector<u32>& casts = {}) {
    // The guest code's calls in the order of its steps, for the return
    // addresses the ports look up.
    namespace k = callee;
    sub8::plant_calls(f.cpu(), {at::lbShadow_8000EEE0, {k::ftLib_IsFighter, k::ftLib_GetShadow, k::ftLib_CastsShadow,
                                                        k::TUL_ShadowSetActive, k::TUL_ShadowSetActive}});
    // The limit pass has two GetShadow sites of its own ahead of the five that also make up the
    // activation rule. The order matters, because a call's position in this list fixes its return
    // address.
    sub8::plant_calls(f.cpu(), {at::lbShadow_8000EFEC,
                                {k::ftLib_GetShadow, k::ftLib_GetShadow, k::ftLib_IsFighter, k::ftLib_GetShadow,
                                 k::ftLib_CastsShadow, k::TUL_ShadowSetActive, k::TUL_ShadowSetActive}});
    f.stub(callee::ftLib_IsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x44); });
    f.stub(callee::ftLib_GetShadow, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x40); });
    f.stub(callee::ftLib_CastsShadow, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x48); });
    f.stub(callee::TUL_ShadowSetActive);
    const u32 table = 0x8061F000;
    // The limit pass takes no arguments and finds the fighters through this global: it points to a
    // table whose word at +0x20 is the head of the list.
    f.set_u32(0x804D782C, table);
    for (u32 i = 0; i < hide.size(); ++i) {
      // For i = 2 the entity is at 0x80620200, its record at 0x80620280 and its shadow at
      // 0x806202C0.
      const u32 g = 0x80620000 + 0x100 * i;
      f.set_u32(g + 0x40, g + 0x80);
      f.set_u32(g + 0x44, 1);
      f.set_u32(g + 0x48, i < casts.size() ? casts[i] : 1);
      f.set_u8(g + 0x80, hide[i]);
      // This is record + 4, the same field in which creation stores the engine shadow.
      f.set_u32(g + 0x84, g + 0xC0);
      // Links the previous entity to this one. The last entity's next word is not written, so the
      // walk relies on it reading as zero.
      if (i) f.set_u32(gobjs.back() + 8, g);
      gobjs.push_back(g);
    }
    f.set_u32(table + 0x20, gobjs.empty() ? 0 : gobjs.front());
  }
  // The SetActive calls as "shadow:on".
  std::vector<std::string> switched() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls_to(callee::TUL_ShadowSetActive)) out.push_back(fmt::format("{:X}:{}", c.arg(3), c.arg(4)));
    return out;
  }
};

TEST(ShadowActivation, RuleSwitchesOnOnlyWithAllSixBitsClearAndTheFightersConsent) {
  struct Case {
    const char* name;
    u8 hide;
    u32 fighter, record, casts;
    // Whether CastsShadow is expected to be called. The hide bits are tested first, so a fighter
    // with one of the six set is switched off without being asked.
    bool asks_casts;
    int on;  // -1: no switch call
  };
  // Bits count from the high end, so bit 0 is 0x80 and bit 5 is 0x04, and 0x03 lies outside the
  // six. The case with casts = 7 expects a flag of 1, so a nonzero answer is turned into 1 and not
  // passed through.
  const Case cases[] = {
      {"not a fighter", 0, 0, 1, 1, false, -1},  {"no record", 0, 1, 0, 1, false, -1},
      {"clear, consents", 0, 1, 1, 1, true, 1},  {"clear, refuses", 0, 1, 1, 0, true, 0},
      {"unused bits only", 0x03, 1, 1, 7, true, 1}, {"bit 0", 0x80, 1, 1, 1, false, 0},
      {"bit 1", 0x40, 1, 1, 1, false, 0},        {"bit 2", 0x20, 1, 1, 1, false, 0},
      {"bit 3", 0x10, 1, 1, 1, false, 0},        {"bit 4", 0x08, 1, 1, 1, false, 0},
      {"bit 5", 0x04, 1, 1, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fighters b({c.hide}, {c.casts});
    const u32 g = b.gobjs[0];
    // Replaces the 1 that the constructor gave each entity, which is how the first case gets an
    // entity that is no fighter.
    b.f.set_u32(g + 0x44, c.fighter);
    if (!c.record) b.f.set_u32(g + 0x40, 0);
    b.r(3) = g;
    EXPECT_TRUE(heap_stores(b.f.call(at::lbShadow_8000EEE0)).empty());
    EXPECT_EQ(b.f.calls_to(callee::ftLib_CastsShadow).size(), c.asks_casts ? 1u : 0u);
    if (c.on < 0) {
      EXPECT_TRUE(b.switched().empty());
    } else {
      EXPECT_EQ(b.switched(), std::vector<std::string>{fmt::format("{:X}:{}", g + 0xC0, c.on)});
      // Switching on has its own site, before the one that switches off.
      EXPECT_EQ(testing::return_offsets(b.f, at::lbShadow_8000EEE0, callee::TUL_ShadowSetActive),
                std::vector<u32>{c.on ? 16u : 20u});
    }
  }
}

TEST(ShadowActivation, AtMostFiveFightersWithClearBitsShowAShadow) {
  // Each vector has one entry per fighter in list order: the hide bytes before, the consent
  // answers, the hide bytes after and the expected switch flags.
  struct Case {
    const char* name;
    std::vector<u8> hide;
    std::vector<u32> casts;
    std::vector<u8> after;
    std::vector<u32> on;
  };
  // In the third case fighter 1 is hidden by 0x08 and is not counted, so the five places go to 0,
  // 2, 3, 4 and 5 and fighter 6 gets 0x20. In the last case fighter 0 refuses but is counted, so
  // fighter 5 gets the limit bit although only four shadows are on.
  const Case cases[] = {
      {"seven clear", {0, 0, 0, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0, 0x20, 0x20}, {1, 1, 1, 1, 1, 0, 0}},
      {"old limit bits are rebuilt", {0x20, 0x20, 0, 0, 0, 0, 0x20}, {}, {0, 0, 0, 0, 0, 0x20, 0x20},
       {1, 1, 1, 1, 1, 0, 0}},
      {"a hidden fighter takes no place", {0, 0x08, 0, 0, 0, 0, 0}, {}, {0, 0x08, 0, 0, 0, 0, 0x20},
       {1, 0, 1, 1, 1, 1, 0}},
      {"a refusing fighter still takes one", {0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0x20},
       {0, 1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fighters b(c.hide, c.casts);
    b.f.call(at::lbShadow_8000EFEC);
    std::vector<u8> after;
    std::vector<std::string> on;
    for (u32 i = 0; i < b.gobjs.size(); ++i) {
      after.push_back(b.byte(b.gobjs[i] + 0x80));
      on.push_back(fmt::format("{:X}:{}", b.gobjs[i] + 0xC0, c.on[i]));
    }
    EXPECT_EQ(after, c.after);
    // Comparing the whole list also fixes the order: one switch call per fighter, hidden and
    // limited ones included, as the list is walked.
    EXPECT_EQ(b.switched(), on);
  }
}

TEST(ShadowActivation, LimitPassOverNoFightersCallsNothing) {
  Fighters b({});
  b.f.call(at::lbShadow_8000EFEC);
  EXPECT_TRUE(b.f.calls().empty());
}

// ---- background quad

TEST(ShadowBackgroundQuad, DrawsTheCameraWindowScaledBeyondTheNearPlane) {
  Bench b;
  const u32 tobj = 0x80614000, image = 0x80615000;
  b.f.set_u32(kShadow + 4, kCamera);
  b.f.set_u32(kShadow + 8, tobj);
  // The scissor size comes from the image behind the shadow's texture: 256 and 192 at +4 and +6
  // appear as 100 and C0 in the expected call.
  b.f.set_u32(tobj + 0x58, image);
  b.f.set_u16(image + 4, 256);
  b.f.set_u16(image + 6, 192);
  // One below the sign bit, so the increment has to give 0x80000000. Signed arithmetic in the port
  // would overflow here.
  b.f.set_u32(0x80407224, 0x7FFFFFFF);
  // Top, bottom, left, right and near, in the same order as the getters below, since the loop
  // pairs the two arrays by index.
  const f32 window[5] = {10.0f, -10.0f, -10.0f, 10.0f, 0.001f};
  const u32 getters[5] = {callee::TUL_CObjGetTop, callee::TUL_CObjGetBottom, callee::TUL_CObjGetLeft,
                          callee::TUL_CObjGetRight, callee::TUL_CObjGetNear};
  for (u32 i = 0; i < 5; ++i) b.f.stub(getters[i], [v = window[i]](rt::Cpu& c) { c.regs.fpr[1] = {f64(v), f64(v)}; });
  for (const u32 c : {callee::TUL_SetupChannelAll, callee::GXSetScissor, callee::GXLoadPosMtxImm,
                      callee::GXSetCurrentMtx, callee::TUL_ClearVtxDesc, callee::GXSetVtxDesc, callee::GXSetVtxAttrFmt,
                      callee::TUL_StateSetCullMode, callee::GXBegin})
    b.f.stub(c);
  b.r(3) = kShadow;
  const auto log = b.f.call(at::lbShadow_8000F214);
  std::vector<std::string> calls;
  // Prints only the arguments chosen for each callee, unlike call_texts, so registers left over
  // from earlier calls do not enter the comparison.
  for (const auto& c : b.f.calls()) {
    std::string t = fmt::format("{:08X}", c.target);
    // The range test covers the five camera getters, whose addresses run from GetTop to GetNear.
    // The near and far setters lie just above it.
    if (c.target == callee::TUL_SetupChannelAll || c.target == callee::GXSetCurrentMtx ||
        c.target == callee::TUL_StateSetCullMode || (c.target >= callee::TUL_CObjGetTop && c.target <= callee::TUL_CObjGetNear))
      t += fmt::format("({:X})", c.arg(3));
    if (c.target == callee::GXLoadPosMtxImm || c.target == callee::GXSetVtxDesc)
      t += fmt::format("({:X}, {:X})", c.arg(3), c.arg(4));
    if (c.target == callee::GXBegin) t += fmt::format("({:X}, {:X}, {:X})", c.arg(3), c.arg(4), c.arg(5));
    if (c.target == callee::GXSetScissor)
      t += fmt::format("({:X}, {:X}, {:X}, {:X})", c.arg(3), c.arg(4), c.arg(5), c.arg(6));
    if (c.target == callee::GXSetVtxAttrFmt)
      t += fmt::format("({:X}, {:X}, {:X}, {:X}, {:X})", c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7));
    calls.push_back(t);
  }
  auto n = [](u32 t) { return fmt::format("{:08X}", t); };
  EXPECT_EQ(calls, (std::vector<std::string>{
                       n(callee::TUL_SetupChannelAll) + "(803BA0FC)", n(callee::GXSetScissor) + "(0, 0, 100, C0)",
                       n(callee::GXLoadPosMtxImm) + "(80406DF0, 0)", n(callee::GXSetCurrentMtx) + "(0)",
                       n(callee::TUL_ClearVtxDesc), n(callee::GXSetVtxDesc) + "(9, 1)",
                       n(callee::GXSetVtxAttrFmt) + "(0, 9, 1, 4, 0)", n(callee::TUL_StateSetCullMode) + "(2)",
                       n(callee::TUL_CObjGetTop) + fmt::format("({:X})", kCamera),
                       n(callee::TUL_CObjGetBottom) + fmt::format("({:X})", kCamera),
                       n(callee::TUL_CObjGetLeft) + fmt::format("({:X})", kCamera),
                       n(callee::TUL_CObjGetRight) + fmt::format("({:X})", kCamera),
                       n(callee::TUL_CObjGetNear) + fmt::format("({:X})", kCamera), n(callee::GXBegin) + "(80, 0, 4)"}));
  EXPECT_EQ(b.word(0x80407224), 0x80000000u) << "the statistics counter";
  auto fifo = [](f32 v) { return fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(v)); };
  // Multiplied as singles, giving 12 and -12, because the FIFO check compares bit patterns and
  // leaves no room for rounding differences.
  const f32 T = 10.0f * 1.2f, B = -10.0f * 1.2f, L = -10.0f * 1.2f, R = 10.0f * 1.2f;
  // About -0.0011, a little farther from the camera than the near distance of 0.001, so the quad
  // is not cut off by the near plane.
  const f32 N = std::bit_cast<f32>(0xBA902DE1u);
  // The corners go round the window: left top, right top, right bottom, left bottom. Another order
  // could make the quad cross itself.
  EXPECT_EQ(b.f.mmio_log, (std::vector<std::string>{fifo(L), fifo(T), fifo(N), fifo(R), fifo(T), fifo(N), fifo(R),
                                                    fifo(B), fifo(N), fifo(L), fifo(B), fifo(N)}));
  // The counter is the only heap word written, so drawing leaves the shadow, its texture and the
  // camera unchanged.
  EXPECT_EQ(heap_stores(log), std::vector<std::string>{"80407224: 80000000"});
}

}  // namespace
}  // namespace korv::game::sub16_tests
