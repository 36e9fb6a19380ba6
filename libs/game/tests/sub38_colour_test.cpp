// The on-demand dispatcher's colour cases that tint the effect's first child
// or its sibling chain, and its two cases that place and scale a generator's
// transform record from a joint, on the port fixture: arguments, return
// addresses, the stores and the null paths.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kStackTop;

// Drives single cases of the effect dispatcher by writing a case's entry address into its jump
// table and calling it with a chosen id. ColourBench supplies the stubbed library calls, the
// effects, generators and joints, and keeps the log of stores. A test first sets what the creator
// returns and the variable arguments, then calls dispatch, and then compares the result, the calls
// with their return addresses, and the memory left behind. The null tests cut one link of the
// object graph before the dispatch.
constexpr u32 kJumpTable = 0x803BFB28;
// Start of the dispatcher's stack frame, 536 bytes below the stack top. The record tests read its
// local vectors at fixed offsets from here, so a change in frame size would move all of them.
constexpr u32 kFrameBase = kStackTop - 536;
constexpr u32 kAssertFile = 0x804D39E8;
constexpr u32 kNullJoint = 0x804D39F0;
constexpr u32 kSpecialColour = 0x00606060;

// The members are initialised in the order written: scene needs the fixture, and the owner needs
// its joint. The stubs capture this, so a bench must stay where it was built.
struct ColourBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEfasync});
  Scene scene{*f};
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(0, owner_joint);
  u32 created = 0;  // what the creator returns
  std::vector<u32> words;
  u32 list = 0;

  ColourBench() {
    // The lambda reads created when it is called, not when it is installed, so a test can set the
    // effect after construction. Left at 0, it plays a failed creation.
    for (const u32 creator : {at::efLib_Create_Attach, at::efLib_CreateGenerator_AddAppSRT})
      f->stub(creator, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f->stub(at::TUL_JObjAnimAll);
    f->stub(at::efLib_SetTevKonstColor);
    f->stub(at::efLib_SetParamGfxId);
    // Fills the vector that r5 points at with 7, 8, 9, values a test can recognise later. The null
    // check lets a call without a destination pass.
    f->stub(at::lb_8000B1CC, [this](rt::Cpu& c) {
      if (c.regs.gpr[5] != 0) scene.set_vec(c.regs.gpr[5], 7.0f, 8.0f, 9.0f);
    });
    stub_va_arg(*f);
    // Starts at 0 so that a 1 found after a dispatch was put there by the case.
    f->set_u32(at::efLib_LoadKind, 0);
  }
  // An effect whose joint has `children` joints chained from its first child.
  u32 effect(u32 children, std::vector<u32>* chain = nullptr) {
    const u32 e = scene.effect_with_joint(owner);
    // The flag byte starts at 0x42 and the tests expect 0x43, so a case that stored a plain 1 and
    // lost the other bits would fail.
    f->set_u8(e + 0x27, 0x42);
    u32 previous = 0;
    for (u32 i = 0; i < children; ++i) {
      const u32 k = scene.joint();
      // The first joint hangs from the effect joint's child link at +0x10, and later ones from the
      // previous joint's sibling link at +0x08. With no children the child link isn't touched.
      f->set_u32(previous == 0 ? scene.effect_joint(e) + 0x10 : previous + 0x08, k);
      previous = k;
      if (chain) chain->push_back(k);
    }
    return e;
  }
  // A generator with its application-transform record, fields marked.
  u32 generator() {
    const u32 g = scene.alloc(0x94);
    const u32 s = scene.alloc(0xA4);
    // Each word is marked with its own offset, so the untouched word at +0x24 reads 0xA5A50024 and
    // can't pass for a stored scale.
    for (u32 k = 0; k < 0xA4; k += 4) f->set_u32(s + k, 0xA5A50000 + k);
    f->set_u32(g + 0x54, s);
    return g;
  }
  u32 record(u32 g) { return word(g + 0x54); }
  // Set created and words before this call, since the argument list is built here from words. The
  // result is what the dispatcher leaves in r3.
  u32 dispatch(i32 id, u32 entry) {
    // Any id can reach any case this way: id 1040 uses entry 40, at 0x803BFB28 + 0xA0. The ids in
    // the tests are thus free choices that only have to come back in the calls.
    f->set_u32(kJumpTable + 4 * u32(id - 1000), entry);
    // The count starts at 2 because the id and the owner already take r3 and r4, so the first
    // variable argument comes from the third register.
    list = scene.va_list(2, words);
    f->cpu().regs.gpr[3] = u32(id);
    f->cpu().regs.gpr[4] = owner;
    f->cpu().regs.gpr[5] = list;
    log = f->call(at::efAsync_Dispatch);
    return f->cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  // The first byte of the list counts the registers used: 2 means nothing was fetched, 3 means one
  // fetch.
  u8 used() { return rt::read8(f->cpu(), list); }
  void expect_calls(const std::vector<ExpectedCall>& want) { sub38_tests::expect_calls(*f, want, at::TUL_JObjAnimAll); }
  ExpectedCall va(u32 lr) const { return {at::__va_arg, lr, {list, 1}}; }
  // The stores the log holds at addresses from `lo` to below `hi`, in order.
  std::vector<u32> stores_between(u32 lo, u32 hi) const {
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) out.push_back(e.addr);
    return out;
  }
  mem::WriteLog log;
};

// The colour word against the special colour: only equality gives the grey.
struct Colour {
  u32 w, c;
};
// Most of these words differ from the special colour in a single part: the lowest byte, the top
// byte, the middle. A comparison that masked the top byte or looked at the low half alone would
// give grey for 0x80606060 or 0x00006060 and fail.
constexpr Colour kColours[] = {{kSpecialColour, 0x00808080}, {0x00606061, 0x00FFFFFF}, {0x80606060, 0x00FFFFFF},
                               {0x00606160, 0x00FFFFFF}, {0x00006060, 0x00FFFFFF}, {0xFFFFFFFF, 0x00FFFFFF}};

// The two single-tint cases besides the first: their effect kind and the
// return addresses of their calls.
struct TintCase {
  u32 entry, kind;
  u32 fetch1, create, fetch2, tint, gfx;
};
// The return addresses stand in the order of the calls: fetch, create, fetch, tint, id. They tell
// two calls to the same function apart, so they must match the guest code exactly.
constexpr TintCase kTintCases[] = {
    {0x80065040, 12, 0x80065054, 0x80065064, 0x80065080, 0x800650C0, 0x800650D8},
    {0x8006528C, 14, 0x800652A0, 0x800652B0, 0x800652CC, 0x8006530C, 0x80065324},
};

TEST(Sub38Colour, SingleTintCasesColourTheFirstChild) {
  for (const TintCase& t : kTintCases) {
    for (const Colour& colour : kColours) {
      SCOPED_TRACE(fmt::format("case {:#x}, w {:08X}", t.entry, colour.w));
      ColourBench b;
      std::vector<u32> chain;
      // Two children, so that tinting the second one as well would show up as an extra call.
      b.created = b.effect(2, &chain);
      b.words = {0x80C0A000, colour.w};
      EXPECT_EQ(b.dispatch(1040, t.entry), b.created);
      // The first word goes to the creator unchanged, and the colour is fetched only after the
      // creation has succeeded.
      b.expect_calls({b.va(t.fetch1), {at::efLib_Create_Attach, t.create, {t.kind, b.owner, 0x80C0A000}},
                      b.va(t.fetch2), {at::efLib_SetTevKonstColor, t.tint, {chain[0], 0, colour.c, colour.w}},
                      {at::efLib_SetParamGfxId, t.gfx, {b.owner, 1040}}});
      EXPECT_EQ(rt::read8(b.f->cpu(), b.created + 0x27), 0x43);
      EXPECT_EQ(b.word(b.created + 0x10), at::efLib_Cb_ApplyStoredAlpha);
      EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
    }
  }
}

TEST(Sub38Colour, SingleTintWithoutAChildOrAJointPassesZero) {
  for (const TintCase& t : kTintCases) {
    for (const bool joint : {true, false}) {
      SCOPED_TRACE(fmt::format("case {:#x}, effect joint {}", t.entry, joint));
      ColourBench b;
      b.created = b.effect(0);
      // Follows the effect's object at +4 to its joint at +0x28 and clears that link, which leaves
      // the effect itself in place.
      if (!joint) b.f->set_u32(rt::read32(b.f->cpu(), b.created + 4) + 0x28, 0);
      b.words = {0x80C0A000, kSpecialColour};
      EXPECT_EQ(b.dispatch(1041, t.entry), b.created);
      const auto tints = b.f->calls_to(at::efLib_SetTevKonstColor);
      ASSERT_EQ(tints.size(), 1u);
      // The argument number is the register number, so 3 is the joint and 5 the colour; the grey
      // is still chosen when there is nothing to tint.
      EXPECT_EQ(tints[0].arg(3), 0u);
      EXPECT_EQ(tints[0].arg(5), 0x00808080u);
    }
  }
}

// No test sets created here, so the creator returns 0. The load kind is 1 all the same, and the
// colour word stays unfetched: the count is 3, one past its start of 2.
TEST(Sub38Colour, FailedCreationEndsEveryColourCaseAfterOneFetch) {
  const u32 entries[] = {0x80065040, 0x800650E8, 0x8006528C};
  for (const u32 entry : entries) {
    SCOPED_TRACE(fmt::format("case {:#x}", entry));
    ColourBench b;
    b.words = {0x80C0A000, kSpecialColour};
    EXPECT_EQ(b.dispatch(1042, entry), 0u);
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
    EXPECT_EQ(b.f->calls_to(at::__va_arg).size(), 1u);
    EXPECT_EQ(b.used(), 3u);
    EXPECT_TRUE(b.f->calls_to(at::efLib_SetTevKonstColor).empty());
    EXPECT_TRUE(b.f->calls_to(at::efLib_SetParamGfxId).empty());
  }
}

TEST(Sub38Colour, SevenTintsTakeTheSpecialColourAndFinishTheEffect) {
  for (const Colour& colour : kColours) {
    // Nine children are more than the seven tints, so the last two must stay untouched. With one
    // child the other six calls still happen and pass 0 for the joint.
    for (const u32 children : {9u, 1u}) {
      SCOPED_TRACE(fmt::format("w {:08X}, {} children", colour.w, children));
      ColourBench b;
      std::vector<u32> chain;
      b.created = b.effect(children, &chain);
      b.words = {0x80C0A000, colour.w};
      EXPECT_EQ(b.dispatch(1043, 0x800650E8), b.created);
      std::vector<ExpectedCall> want = {b.va(0x800650FC),
                                        {at::efLib_Create_Attach, 0x8006510C, {13, b.owner, 0x80C0A000}},
                                        b.va(0x80065128)};
      // Written out one by one because the spacing isn't even: the first six are 0x28 apart, the
      // last only 0x24.
      const u32 lrs[7] = {0x80065178, 0x800651A0, 0x800651C8, 0x800651F0, 0x80065218, 0x80065240, 0x80065264};
      for (u32 i = 0; i < 7; ++i)
        want.push_back({at::efLib_SetTevKonstColor, lrs[i], {i < chain.size() ? chain[i] : 0u, 0, colour.c, colour.w}});
      want.push_back({at::efLib_SetParamGfxId, 0x8006527C, {b.owner, 1043}});
      b.expect_calls(want);
      EXPECT_EQ(rt::read8(b.f->cpu(), b.created + 0x27), 0x43);
      EXPECT_EQ(b.word(b.created + 0x10), at::efLib_Cb_ApplyStoredAlpha);
      EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
    }
  }
}

// A missing effect joint doesn't cut the sequence short: all seven calls are made with a null
// joint and the colour is still worked out.
TEST(Sub38Colour, SevenTintsWithoutAnEffectJoint) {
  ColourBench b;
  b.created = b.effect(3);
  b.f->set_u32(rt::read32(b.f->cpu(), b.created + 4) + 0x28, 0);
  b.words = {0x80C0A000, 0x00123456};
  EXPECT_EQ(b.dispatch(1044, 0x800650E8), b.created);
  const auto tints = b.f->calls_to(at::efLib_SetTevKonstColor);
  ASSERT_EQ(tints.size(), 7u);
  for (const auto& t : tints) EXPECT_EQ(testing::call_text(t), "8005F774(00000000, 00000000, 00FFFFFF, 00123456)");
}

// Case 0x80064D0C: the record's translation copied as words from the
// argument, its scale the owner joint's y scale.
TEST(Sub38Colour, RecordTranslatedAndScaledByTheOwnersYScale) {
  ColourBench b;
  const u32 g = b.generator();
  b.created = g;
  const u32 words = b.scene.alloc(12);
  b.f->set_u32(words, 0x7F800001);  // a signalling NaN: copied, never converted
  // The smallest denormal, which arithmetic that flushes denormals would turn into 0; it has to
  // arrive bit for bit.
  b.f->set_u32(words + 4, 0x00000001);
  b.f->set_u32(words + 8, 0xC0400000);
  // Three different values, so that only the y scale, -0.375, can explain the three equal words
  // expected in the record.
  b.scene.set_vec(b.owner_joint + 0x2C, 2.0f, -0.375f, 4.0f);
  b.words = {words};
  EXPECT_EQ(b.dispatch(1045, 0x80064D0C), g);
  b.expect_calls({{at::efLib_CreateGenerator_AddAppSRT, 0x80064D14, {25}}, b.va(0x80064D28)});
  const u32 s = b.record(g);
  EXPECT_EQ(b.word(s + 0x08), 0x7F800001u);
  EXPECT_EQ(b.word(s + 0x0C), 0x00000001u);
  EXPECT_EQ(b.word(s + 0x10), 0xC0400000u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 0x24 + 4 * k), bits(-0.375f)) << k;
  // The whole scale vector is copied into the frame, though only its y reaches the record, so the
  // unused x and z are checked as well.
  EXPECT_EQ(b.word(kFrameBase + 0x1C0), bits(2.0f));
  EXPECT_EQ(b.word(kFrameBase + 0x1C4), bits(-0.375f));
  EXPECT_EQ(b.word(kFrameBase + 0x1C8), bits(4.0f));
  // The stores run from z down to x, the order in which a chained assignment x = y = z = value
  // carries them out.
  EXPECT_EQ(b.stores_between(s + 0x24, s + 0x30), (std::vector<u32>{s + 0x2C, s + 0x28, s + 0x24}));
  EXPECT_EQ(b.word(at::efLib_LoadKind), 0u);
}

TEST(Sub38Colour, RecordCasesStopAtAFailedCreationBeforeAnyFetch) {
  struct Case {
    u32 entry, kind, lr;
    u32 load_kind;
  };
  // The second case has already set the load kind to 1 when the creator fails, while the first
  // leaves it at 0. Both return before the fetch, so the count stays at 2.
  const Case cases[] = {{0x80064D0C, 25, 0x80064D14, 0}, {0x80065334, 49, 0x80065344, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("case {:#x}", c.entry));
    ColourBench b;
    b.words = {b.scene.joint()};
    EXPECT_EQ(b.dispatch(1046, c.entry), 0u);
    b.expect_calls({{at::efLib_CreateGenerator_AddAppSRT, c.lr, {c.kind}}});
    EXPECT_EQ(b.used(), 2u);
    EXPECT_EQ(b.word(at::efLib_LoadKind), c.load_kind);
  }
}

TEST(Sub38Colour, RecordScaledFromAMissingOwnerJointAsserts) {
  ColourBench b;
  b.created = b.generator();
  // Clears the owner's joint but keeps the generator and the translation words valid, so the
  // missing scale source is the only thing left to assert on.
  b.f->set_u32(b.owner + 0x28, 0);
  const u32 words = b.scene.alloc(12);
  b.words = {words};
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.dispatch(1047, 0x80064D0C); }),
            assert_text(kAssertFile, 823, kNullJoint));
  EXPECT_EQ(b.f->calls().back().lr, 0x80064D64u);
}

// Case 0x80065334: the record placed at the joint's world position and
// scaled by its y scale; the result stays 0.
TEST(Sub38Colour, RecordAtAJointKeepsTheResultZero) {
  ColourBench b;
  const u32 g = b.generator();
  b.created = g;
  const u32 joint = b.scene.joint();
  b.scene.set_vec(joint + 0x2C, -1.5f, 0.625f, 3.0f);
  b.words = {joint};
  // The result is 0 although the creator returned a generator, so a caller can't tell success from
  // failure by it; the record has to be inspected instead.
  EXPECT_EQ(b.dispatch(1048, 0x80065334), 0u);
  const u32 s = b.record(g);
  b.expect_calls({{at::efLib_CreateGenerator_AddAppSRT, 0x80065344, {49}},
                  b.va(0x80065358),
                  {at::lb_8000B1CC, 0x80065370, {joint, 0, s + 0x08}}});
  EXPECT_EQ(b.word(s + 0x08), bits(7.0f));
  EXPECT_EQ(b.word(s + 0x10), bits(9.0f));
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 0x24 + 4 * k), bits(0.625f)) << k;
  EXPECT_EQ(b.word(kFrameBase + 0x14), bits(-1.5f));
  EXPECT_EQ(b.word(kFrameBase + 0x18), bits(0.625f));
  EXPECT_EQ(b.word(kFrameBase + 0x1C), bits(3.0f));
  EXPECT_EQ(b.stores_between(s + 0x24, s + 0x30), (std::vector<u32>{s + 0x2C, s + 0x28, s + 0x24}));
  EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
}

TEST(Sub38Colour, RecordAtANullJointAssertsAfterPlacingIt) {
  ColourBench b;
  b.created = b.generator();
  // The one variable argument is a null joint. The creation succeeds, so the case gets as far as
  // the position call.
  b.words = {0};
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.dispatch(1049, 0x80065334); }),
            assert_text(kAssertFile, 823, kNullJoint));
  const auto& calls = b.f->calls();
  // Keeps size() - 2 below from wrapping round when too few calls were recorded.
  ASSERT_GE(calls.size(), 2u);
  // The position call comes next to last and receives the null joint; the check that asserts comes
  // only afterwards, when the scale is needed.
  EXPECT_EQ(calls[calls.size() - 2].target, at::lb_8000B1CC);
  EXPECT_EQ(calls[calls.size() - 2].arg(3), 0u);
  EXPECT_EQ(calls.back().lr, 0x80065388u);
}

}  // namespace
}  // namespace korv::game::sub38_tests
