// The results player panel model on the port fixture: the model's set-up,
// the seventy joints looked up by number into their frame words and filed
// in the state and the four panels (rows 5 and 6 in their crossed order),
// the row origins, the kind caption by result kind with its offset vector
// and the old text destroyed; and the variant joint kept by result kind with
// its start frame from the signed byte.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_panel_model_test {
namespace {

constexpr u32 fn_80175DC8 = 0x80175DC8, fn_801785B0 = 0x801785B0;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C,
              lb_8000C07C = 0x8000C07C, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928,
              lb_80011E24 = 0x80011E24, fn_80179F84 = 0x80179F84, lb_8000B1CC = 0x8000B1CC,
              TUL_SisLib_803A5CC4 = 0x803A5CC4, TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A6368 = 0x803A6368,
              fn_80174274 = 0x80174274, TUL_JObjRemoveAnimAll = 0x8036F6B4, TUL_ForeachAnim = 0x80364C08,
              mn_8022F3D8 = 0x8022F3D8;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kGObj = 0x80B00000, kRoot = 0x80B10000,
              kModelSet = 0x80A40000;
constexpr u32 kMissing = 73;  // a joint number the model lacks (row 6 of player 1)

// Joint addresses sit 0x100 apart, so bits 8 to 15 of an address give back its number: joint(105)
// is 0x80C06900, and shifting right by 8 and masking with 0xFF yields 105. The position stub and
// the expected origins both rely on this, so joint numbers must stay below 256. The missing number
// yields a null address.
u32 joint(u32 n) { return n == kMissing ? 0 : 0x80C00000 + 0x100 * n; }
// Panel records are 216 bytes each and begin at kState + 0x98, so panel(1) is 0x8046DD58.
u32 panel(u32 s) { return 0x8046DC80 + 216 * s; }
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

class ResultsPanelModel : public ::testing::Test {
 protected:
  ResultsPanelModel() {
    f.register_unit("vantor/gm/gmresult");
    f.register_unit("vantor/gm/gmresultplayer");
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    // The lookup stub answers through memory: it takes the joint number from r5 and stores the
    // address at the pointer in r4. For number 73 it stores zero, so a null joint travels the same
    // path as a found one.
    f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint(c.regs.gpr[5])); });
    // The position stub copies the offset vector while the call is running, because the caption's
    // vector lives in the called function's stack frame and its address alone would not prove what
    // it held. A null offset is recorded as an empty vector. The position written back comes from
    // the joint number: joint 105 gives 105, 105.5 and 106.
    f.stub(lb_8000B1CC, [this](rt::Cpu& c) {
      const u32 j = c.regs.gpr[3], off = c.regs.gpr[4], out = c.regs.gpr[5];
      offsets.push_back(off ? std::vector<u32>{rt::read32(c, off), rt::read32(c, off + 4), rt::read32(c, off + 8)}
                            : std::vector<u32>{});
      for (u32 w = 0; w < 3; ++w) rt::write32(c, out + 4 * w, std::bit_cast<u32>(f32(j >> 8 & 0xFF) + 0.5f * f32(w)));
    });
    f.stub(TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B20000; });
    f.stub(fn_80174274, [](rt::Cpu& c) { c.regs.gpr[3] = kMatch; });
    // These callees are only recorded. They change no registers or memory, so what they would have
    // stored has to be planted below.
    for (const u32 a : {TUL_GObjObject_80390A70, GObj_SetupGXLink, lb_8000C07C, TUL_JObjReqAnimAll, TUL_JObjAnimAll,
                        fn_80179F84, TUL_SisLib_803A5CC4, TUL_SisLib_803A6368, TUL_JObjRemoveAnimAll, TUL_ForeachAnim,
                        mn_8022F3D8})
      f.stub(a);
    f.set_u32(kState + 0x94, kMatch);
    // The model set is reached through two pointers: the state word leads to 0x80A30000, that to
    // 0x80A30100, and that to kModelSet. Its four words differ by 0x10, so a swapped argument
    // shows up in the load and animation checks.
    f.set_u32(kState + 0x10, 0x80A30000);
    f.set_u32(0x80A30000, 0x80A30100);
    f.set_u32(0x80A30100, kModelSet);
    for (u32 w = 0; w < 4; ++w) f.set_u32(kModelSet + 4 * w, 0x80A50000 + 0x10 * w);
    // The source of the caption's offset vector gets three neighbouring bit patterns starting at
    // 1.0f. They are compared as raw words, so a reordered or altered component cannot pass.
    for (u32 w = 0; w < 3; ++w) f.set_u32(0x803B7B5C + 4 * w, 0x3F800000 + w);
    f.set_u32(kGObj + 0x28, kRoot);
  }
  testing::PortFixture f;
  // Holds one entry for each position call, in call order. The caption test empties it before
  // every case so that index 4 refers to the current run.
  std::vector<std::vector<u32>> offsets;
};

// Runs the whole set-up once for each result kind on one fixture. Memory carries over between
// cases, so each round rewrites the bytes it depends on and clears the recorded calls before
// calling the function.
TEST_F(ResultsPanelModel, JointsAndCaption) {
  struct Case {
    u8 result_kind;
    u32 old_text;
    u32 v, w, message;  // caption frame words and message; 0: none
  };
  // Each captioned kind has its own pair of frame vectors, 0x18 below the previous kind's, with
  // the output 12 bytes under the offset; its message is the kind plus 2. Kind 1, for example,
  // uses 0x60 and 0x54 and shows message 3. Kind 4 has no caption and must leave an existing text
  // alone.
  const Case cases[] = {
      {0, 0x80B30000, 0x78, 0x6C, 2},
      {1, 0, 0x60, 0x54, 3},
      {2, 0x80B30000, 0x48, 0x3C, 4},
      {3, 0, 0x30, 0x24, 5},
      {4, 0x80B30000, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "result kind " << int(k.result_kind));
    // Stubbed here rather than in the fixture because the other test runs the real function.
    f.stub(fn_801785B0);
    offsets.clear();
    f.set_u8(kMatch + 5, k.result_kind);
    f.set_u32(kState + 0x2C, k.old_text);
    // All bits start set, so the later value 0x7F proves that the top bit was cleared and the
    // lower seven survived.
    for (u32 s = 0; s < 4; ++s) f.set_u8(panel(s), 0xFF);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn_80175DC8);
    // The called function takes a 320-byte stack frame. Output addresses written below as sp plus
    // an offset are locals inside it, so the checks pin the frame layout as well as the results.
    const u32 sp = testing::kStackTop - 320;
    EXPECT_EQ(f.calls_to(TUL_JObjLoadJoint).at(0).arg(3), 0x80A50000u);
    const auto anims = f.calls_to(lb_8000C07C).at(0);
    EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6), anims.arg(7)}),
              (std::vector<u32>{kRoot, 0, 0x80A50010, 0x80A50020, 0x80A50030}));
    const auto link = f.calls_to(GObj_SetupGXLink).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{kGObj, 0x80175038, 11, 0}));
    EXPECT_EQ(f.calls_to(fn_80179F84).at(0).arg(3), joint(65));
    // Every lookup: its joint number and its output word, in order.
    std::vector<std::pair<u32, u32>> lookups, expected = {{65, sp + 0x108}, {104, sp + 0x104}, {105, sp + 0x100}};
    for (u32 i = 0; i < 6; ++i) expected.push_back({98 + i, 0x8046DC1C + 4 * i});
    expected.push_back({10, sp + 0xFC});
    const u32 slots[] = {0xF4, 0xEC, 0xE4, 0xDC, 0xD4, 0xCC, 0xC4, 0xBC, 0xB4, 0xAC, 0xA4, 0x9C, 0x94, 0x8C, 0x84};
    for (u32 s = 0; s < 4; ++s) {
      // The rows advance at different rates per player, by 1, 2, 3 or 8. Player 1's list is 67,
      // 37, 38, 62, 41, 73, 83, 26, 110, 109, 43, 44, 87, 91, 95, which includes the missing
      // joint. All four players reuse the same fifteen stack slots.
      const u32 index[] = {66 + s, 29 + 8 * s, 30 + 8 * s, 61 + s, 33 + 8 * s, 70 + 3 * s, 82 + s, 25 + s,
                           108 + 2 * s, 107 + 2 * s, 35 + 8 * s, 36 + 8 * s, 86 + s, 90 + s, 94 + s};
      for (u32 r = 0; r < 15; ++r) expected.push_back({index[r], sp + slots[r]});
    }
    for (const auto& c : f.calls_to(lb_80011E24)) {
      lookups.push_back({c.arg(5), c.arg(4)});
      EXPECT_EQ(c.arg(3), kRoot);
      EXPECT_EQ(c.arg(6), 0xFFFFFFFFu);
    }
    EXPECT_EQ(lookups, expected);
    // Filed where they belong.
    EXPECT_EQ(rt::read32(f.cpu(), kState + 0x24), joint(104));
    EXPECT_EQ(rt::read32(f.cpu(), kState + 0x28), joint(105));
    EXPECT_EQ(rt::read32(f.cpu(), kState + 0x30), joint(10));
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read32(f.cpu(), kState + 0x34 + 4 * i), joint(98 + i));
    // Entries pair up by position with the index list, so 0xA4 coming before 0xA0 is intended:
    // joint 33 + 8s belongs at 0xA4 and joint 70 + 3s at 0xA0. For player 1 the word at 0xA0 must
    // therefore be zero.
    const u32 dest[] = {0x90, 0x94, 0x98, 0x9C, 0xA4, 0xA0, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC4, 0xC8};
    for (u32 s = 0; s < 4; ++s) {
      const u32 index[] = {66 + s, 29 + 8 * s, 30 + 8 * s, 61 + s, 33 + 8 * s, 70 + 3 * s, 82 + s, 25 + s,
                           108 + 2 * s, 107 + 2 * s, 35 + 8 * s, 36 + 8 * s, 86 + s, 90 + s, 94 + s};
      for (u32 r = 0; r < 15; ++r) EXPECT_EQ(rt::read32(f.cpu(), panel(s) + dest[r]), joint(index[r])) << s << " " << r;
      EXPECT_EQ(rt::read8(f.cpu(), panel(s)), 0x7F) << "ready cleared, the rest kept";
      EXPECT_EQ(get(f.cpu(), panel(s) + 0xCC), f32(joint(86 + s) >> 8 & 0xFF));
    }
    const auto origins = f.calls_to(lb_8000B1CC);
    // The four panel origins come first and the caption's position, if there is one, is fifth. The
    // count is asserted because the caption checks index entry 4 directly.
    ASSERT_EQ(origins.size(), k.message ? 5u : 4u);
    for (u32 s = 0; s < 4; ++s)
      EXPECT_EQ((std::vector<u32>{origins[s].arg(3), origins[s].arg(4), origins[s].arg(5)}),
                (std::vector<u32>{joint(86 + s), 0, panel(s) + 0xCC}));
    EXPECT_EQ(f.calls_to(fn_801785B0).at(0).arg(3), kGObj);
    // The caption.
    const auto destroyed = f.calls_to(TUL_SisLib_803A5CC4);
    ASSERT_EQ(destroyed.size(), k.message && k.old_text ? 1u : 0u);
    if (!k.message) {
      EXPECT_TRUE(f.calls_to(TUL_SisLib_803A5ACC).empty());
      // Without a caption there is no fifth position call and no text call, so the indexing below
      // would run out of range.
      continue;
    }
    if (k.old_text) {
      EXPECT_EQ(destroyed[0].arg(3), k.old_text);
    }
    EXPECT_EQ((std::vector<u32>{origins[4].arg(3), origins[4].arg(4), origins[4].arg(5)}),
              (std::vector<u32>{joint(105), sp + k.v, sp + k.w}));
    EXPECT_EQ(offsets[4], (std::vector<u32>{0x3F800000, 0x3F800001, 0x3F800002}));
    const auto text = f.calls_to(TUL_SisLib_803A5ACC).at(0);
    const f32 x = f32(joint(105) >> 8 & 0xFF);
    // The text takes the stubbed position with its second component negated. Joint 105 gives 105,
    // -105.5 and 106, followed by the fixed 12 and 300.
    EXPECT_EQ((std::vector<f64>{text.farg(1), text.farg(2), text.farg(3), text.farg(4), text.farg(5)}),
              (std::vector<f64>{x, -(x + 0.5f), x + 1.0f, 12.0, 300.0}));
    EXPECT_EQ((std::vector<u32>{text.arg(3), text.arg(4)}), (std::vector<u32>{0, 0}));
    const auto msg = f.calls_to(TUL_SisLib_803A6368).at(0);
    EXPECT_EQ((std::vector<u32>{msg.arg(3), msg.arg(4)}), (std::vector<u32>{0x80B20000, k.message}));
    EXPECT_EQ(rt::read32(f.cpu(), kState + 0x2C), k.old_text);
  }
}

// Three of the four variant joints lose their animation and the fourth is kept and started at a
// frame. The order of the removals is part of the check.
TEST_F(ResultsPanelModel, VariantJoint) {
  struct Case {
    u8 result_kind, start;
    std::vector<u32> removed;
    u32 kept;
    f64 frame;
  };
  // The start byte is read as signed and its magnitude becomes the frame: 0x80 is -128 and gives
  // 128, 0xFF is -1 and gives 1, 0x81 is -127 and gives 127. Kind 9 is treated like kind 0 and
  // keeps joint 21.
  const Case cases[] = {
      {1, 0x05, {21, 12, 16}, 17, 5.0},   {2, 0x80, {21, 17, 16}, 12, 128.0}, {3, 0xFF, {17, 12, 21}, 16, 1.0},
      {0, 0x7F, {17, 12, 16}, 21, 127.0}, {9, 0x00, {17, 12, 16}, 21, 0.0},   {3, 0x81, {17, 12, 21}, 16, 127.0},
  };
  // Guest code with the sites of the steps: the two record reads first, the
  // look-ups and removals (enough for every variant), then the four walks.
  plant_call_counts(f, fn_801785B0,
                    {{fn_80174274, 2}, {lb_80011E24, 16}, {TUL_JObjRemoveAnimAll, 12}, {TUL_ForeachAnim, 4},
                     {TUL_JObjAnimAll, 1}, {mn_8022F3D8, 1}});
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "result kind " << int(k.result_kind) << " start " << int(k.start));
    f.set_u8(kMatch + 5, k.result_kind);
    f.set_u8(kMatch + 0x0C, k.start);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn_801785B0);
    std::vector<u32> looked, removed;
    for (const auto& c : f.calls_to(lb_80011E24)) {
      // Every lookup writes to the same local, at offset 0x10 of a 56-byte frame, so a joint has
      // to be used before the next lookup overwrites it.
      EXPECT_EQ(c.arg(4), testing::kStackTop - 56 + 0x10);
      looked.push_back(c.arg(5));
    }
    for (const auto& c : f.calls_to(TUL_JObjRemoveAnimAll)) removed.push_back(c.arg(3));
    std::vector<u32> expect_looked = k.removed, expect_removed;
    expect_looked.push_back(k.kept);
    for (const u32 n : k.removed) expect_removed.push_back(joint(n));
    EXPECT_EQ(looked, expect_looked);
    EXPECT_EQ(removed, expect_removed);
    struct Walk {
      u32 fn;
      f64 value;
    };
    // Two settings before the animation step and two after it, in mirrored function order: 0.0 and
    // the start frame, then 0.0 and 1.0. The function addresses are only passed as arguments, and
    // the stubbed walk does not call them.
    const Walk walks[] = {{0x8036530C, 0.0}, {0x8036533C, k.frame}, {0x8036533C, 0.0}, {0x8036530C, 1.0}};
    const auto each = f.calls_to(TUL_ForeachAnim);
    ASSERT_EQ(each.size(), 4u);
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ((std::vector<u32>{each[n].arg(3), each[n].arg(4), each[n].arg(5), each[n].arg(6), each[n].arg(7)}),
                (std::vector<u32>{joint(k.kept), 6, 0xFFFF, walks[n].fn, 1}));
      EXPECT_EQ(each[n].farg(1), walks[n].value) << n;
    }
    EXPECT_EQ(f.calls_to(TUL_JObjAnimAll).at(0).arg(3), joint(k.kept));
    const auto bright = f.calls_to(mn_8022F3D8).at(0);
    EXPECT_EQ((std::vector<u32>{bright.arg(3), bright.arg(4), bright.arg(5)}),
              (std::vector<u32>{joint(k.kept), 1, 0x400}));
    // The animation runs between the two frame settings.
    std::vector<u32> order;
    for (const auto& c : f.calls())
      if (c.target == TUL_ForeachAnim || c.target == TUL_JObjAnimAll) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{TUL_ForeachAnim, TUL_ForeachAnim, TUL_JObjAnimAll, TUL_ForeachAnim,
                                       TUL_ForeachAnim}));
    // The record is read from a site for the variant and one for the frame,
    // and each walk comes from its own site.
    const auto reads = f.calls_to(fn_80174274);
    ASSERT_EQ(reads.size(), 2u);
    // A return address is one instruction past its call site, so the first read, planted at index
    // 0, returns to the function's start plus 4, and the first walk returns to its start plus 124.
    for (u32 n = 0; n < 2; ++n) EXPECT_EQ(reads[n].lr, fn_801785B0 + 4 * (n + 1)) << n;
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(each[n].lr, fn_801785B0 + 4 * (30 + n + 1)) << n;
  }
}

}  // namespace
}  // namespace korv::game::results_panel_model_test
