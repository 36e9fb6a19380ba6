// The easy intro's overlay proc on the port fixture: the frame counter and
// end flag (an unsigned halfword), the two digit joints with numbers at and
// above 0x80, the sounds by frame and variant, team A's labels with the
// saved name, team B's labels, and the variant-4 title built byte by byte
// and scaled in single precision.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_easy_overlay {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 gm_80160980 = 0x80160980;
constexpr u32 fn_80160DE8 = 0x80160DE8;
constexpr u32 fn_80160F58 = 0x80160F58;
constexpr u32 gm_80168C5C = 0x80168C5C;
constexpr u32 fn_80184AB8 = 0x80184AB8;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
}  // namespace at

// The two label tables and the counter lie back to back: 0x804735C8 plus three words is
// 0x804735D4, and three more words end at the counter, 0x804735E0. The three kind bytes of team A
// likewise end where team B's begin, so an index of 3 would read the neighbour's data.
constexpr u32 kDone = 0x804735A8, kLabelsA = 0x804735C8, kLabelsB = 0x804735D4, kFrame = 0x804735E0;
constexpr u32 kVariant = 0x8047368C, kSavedName = 0x80473695, kNumber = 0x80473696, kCountA = 0x80473697;
constexpr u32 kCountB = 0x80473698, kKindsA = 0x80473699, kKindsB = 0x8047369C, kFlagB = 0x804736A8;
constexpr u32 kParams = 0x804D6604, kSound = 0x804D6608;
constexpr u32 kPrefix = 0x803D9414, kSuffix = 0x804D40A0;
constexpr u32 kFrameSize = 320;
// The proc opens a 320-byte frame, so its stack pointer is this far below the fixture's top. The
// title buffer at +0x10 and the joint slot at +0x110 are checked against it, and a change of frame
// size would move both.
constexpr u32 kSp = testing::kStackTop - kFrameSize;

constexpr u32 kOverlay = 0x80900000, kRoot = 0x80900100, kJoints = 0x80910000, kD = 0x80920000;
constexpr u32 kName = 0x80930000, kFighterName = 0x80930100;
// Blocks are 0x100 apart, so joint 19 sits at 0x80911300 and stays below the parameter block at
// 0x80920000.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 texture(u32 n) { return joint(n) + 0x40; }
// A plain identity: the address is passed to a stub and compared, so it needs no alignment or
// contents.
constexpr u32 animation(u32 n) { return 0x80940000 + n; }
constexpr u32 label_a(u32 i) { return 0x80950000 + 0x100 * i; }
constexpr u32 label_b(u32 k) { return 0x80960000 + 0x100 * k; }

struct GmIntroEasyOverlay : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1832");
    // The order and counts of this list fix the return offsets the tests expect. The planted
    // copies are numbered from 0 in list order, and copy k returns at 4 + 4 * k. The animation
    // call is copy 0, the joint lookups 1 to 3, frame requests 4 to 7, rates 8 to 11, sound starts
    // 12 and 13, the text calls 17 and 18, the scales 19 and 20, and the labels 21 and 22.
    // Inserting or moving an entry shifts the numbers after it.
    stub_and_plant_copies(f, at::fn_80184AB8,
                          {{at::TUL_JObjAnimAll, 1}, {at::lb_80011E24, 3}, {at::TUL_TObjReqAnimAll, 4},
                           {at::TUL_AObjSetRate, 4}, {at::lbAudioAx_800237A8, 2}, {at::lbAudioAx_800236B8, 1},
                           {at::gm_80168C5C, 1}, {at::GetNameText, 1}, {at::TUL_SisLib_803A70A0, 2},
                           {at::TUL_SisLib_803A7548, 2}, {at::fn_80160DE8, 2}, {at::gm_80160980, 1},
                           {at::lbLang_IsSavedLanguageUS, 1}, {at::fn_80160F58, 1}});
    // The lookup answers through the pointer in r4, not through r3, and derives the joint from the
    // requested index. A wrong index therefore leads to a joint with no planted texture chain.
    f.stub(at::lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint(c.regs.gpr[5])); });
    // The returned handle carries the sound's last three digits, so a stored handle tells which
    // start it came from: 510051 gives 0x7000 + 51, which is 0x7033.
    f.stub(at::lbAudioAx_800237A8, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7000 + c.regs.gpr[3] % 1000; });
    f.stub(at::GetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = kName; });
    f.stub(at::gm_80160980, [](rt::Cpu& c) { c.regs.gpr[3] = kFighterName; });
    f.set_u32(kOverlay + 0x28, kRoot);
    // Plants the pointer chain the proc walks from a digit joint to its texture and animation. For
    // joint 18, 0x80911218 holds 0x80911220, 0x80911228 holds 0x80911230, 0x80911238 holds the
    // texture 0x80911240, and the texture's word at +0x64 holds 0x80940012.
    for (const u32 n : {18u, 19u}) {
      f.set_u32(joint(n) + 0x18, joint(n) + 0x20);
      f.set_u32(joint(n) + 0x20 + 0x08, joint(n) + 0x30);
      f.set_u32(joint(n) + 0x30 + 0x08, texture(n));
      f.set_u32(texture(n) + 0x64, animation(n));
    }
    f.set_u32(kParams, kD);
    for (u32 k = 0; k < 3; ++k) {
      f.set_u32(kLabelsA + 4 * k, label_a(k));
      f.set_u32(kLabelsB + 4 * k, label_b(k));
    }
    // Gives each parameter word a value that names its own offset, so a read from the wrong row or
    // column shows as a wrong number. Offset 0x594 is 1428 and holds 357.0, and the quarters are
    // exact in single precision.
    for (u32 o = 0x57C; o < 0x700; o += 4) f.set_f32(kD + o, f32(o) / 4.0f);
    f.set_u32(kSound, 0xFFFFFFFF);
  }
  // Takes the counter as stored before the step, so run(4) exercises what the proc does on frame
  // 5. The returned log still holds the proc's stack stores, and callers filter them where they
  // matter.
  mem::WriteLog run(u16 frame) {
    f.clear_calls();
    f.set_u16(kFrame, frame);
    f.cpu().regs.gpr[3] = kOverlay;
    return f.call(at::fn_80184AB8);
  }
  // Repeats SetUp's formula and widens the result, because stub float arguments are compared as
  // doubles.
  f64 param(u32 offset) { return f64(f32(offset) / 4.0f); }
  void text(u32 addr, const std::string& s) {
    for (u32 i = 0; i < s.size(); ++i) f.set_u8(addr + i, u8(s[i]));
    f.set_u8(addr + u32(s.size()), 0);
  }
};

// The counter stops at 140: 139 still counts up to 140, while 140 itself sets the flag and leaves
// the counter alone. As signed halfwords 0x8000 and 0xFFFF would be negative and would go on
// counting, so those two cases pin the unsigned compare.
TEST_F(GmIntroEasyOverlay, CountsToAHundredAndFortyThenOnlySetsTheEndFlag) {
  f.set_u32(kVariant, 0);
  const struct {
    u16 frame;
    bool ends;
  } cases[] = {{0, false}, {139, false}, {140, true}, {141, true}, {0x8000, true}, {0xFFFF, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    f.set_u32(kDone, 0);
    mem::WriteLog log = run(c.frame);
    // The proc's own frame is dropped from the log, so that the exact list below covers its stores
    // to globals and objects without depending on saved registers.
    std::erase_if(log, [](const mem::WriteLogEntry& e) { return e.addr >= kSp && e.addr < testing::kStackTop; });
    const auto stores = testing::store_texts(log);
    ASSERT_EQ(f.calls_to(at::TUL_JObjAnimAll).size(), 1u);
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kRoot);
    if (c.ends) {
      EXPECT_EQ(stores, (std::vector<std::string>{"804735A8: 00000001"}));
      // The root is animated before the end test, so that one call remains even when the counter
      // has run out.
      EXPECT_EQ(f.calls().size(), 1u);
    } else {
      EXPECT_EQ(rt::read16(f.cpu(), kFrame), c.frame + 1);
      EXPECT_EQ(rt::read32(f.cpu(), kDone), 0u);
      EXPECT_EQ(f.calls_to(at::TUL_TObjReqAnimAll).size(), 2u) << "digits on every counted frame";
    }
  }
  // Variant 3 animates and counts, and nothing else.
  f.set_u32(kVariant, 3);
  // These become frames 5, 6, 10, 70 and 100, on which the other variants place labels or the
  // title, start a sound or go on to the last step. The single call is the animation of the root,
  // so even the digits are left out.
  for (const u16 frame : {4, 5, 9, 69, 99}) {
    run(frame);
    EXPECT_EQ(f.calls().size(), 1u) << frame;
    EXPECT_EQ(rt::read16(f.cpu(), kFrame), frame + 1);
  }
}

// Below ten the first joint takes the number itself and the second takes frame 10, so 9 gives 9
// and 10. From ten up they take the quotient and the remainder: 99 gives 9 and 9, 255 gives 25 and
// 5. Read as a signed byte, 128 would be negative instead of giving 12 and 8.
TEST_F(GmIntroEasyOverlay, TwoDigitJointsHoldTheNumbersFrames) {
  f.set_u32(kVariant, 1);
  const struct {
    u8 n;
    f64 tens, ones;
  } cases[] = {{0, 0, 10}, {9, 9, 10}, {10, 1, 0}, {99, 9, 9}, {128, 12, 8}, {200, 20, 0}, {255, 25, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.n));
    f.set_u8(kNumber, c.n);
    // Stepping to frame 21 starts no sound and sets no label, which lets the complete call order
    // be compared below.
    run(20);
    const auto joints = f.calls_to(at::lb_80011E24);
    ASSERT_EQ(joints.size(), 2u);
    for (u32 k = 0; k < 2; ++k) {
      EXPECT_EQ(joints[k].arg(3), kRoot);
      EXPECT_EQ(joints[k].arg(4), kSp + 0x110) << "the frame's joint slot";
      EXPECT_EQ(joints[k].arg(5), 18 + k);
      EXPECT_EQ(joints[k].arg(6), 0xFFFFFFFFu);
      EXPECT_FALSE(joints[k].float_args());
    }
    const auto frames = f.calls_to(at::TUL_TObjReqAnimAll);
    const auto rates = f.calls_to(at::TUL_AObjSetRate);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(frames[0].arg(3), texture(18));
    EXPECT_EQ(frames[0].farg(1), c.tens);
    EXPECT_EQ(frames[1].arg(3), texture(19));
    EXPECT_EQ(frames[1].farg(1), c.ones);
    EXPECT_EQ(rates[0].arg(3), animation(18));
    EXPECT_EQ(rates[1].arg(3), animation(19));
    // The bits are compared because -0.0 equals 0.0 as a number; the rate has to be positive zero.
    for (const auto& rate : rates) EXPECT_EQ(std::bit_cast<u64>(rate.farg(1)), 0u);
    // Joint 18 first: its frame and rate come before joint 19 is looked up.
    const auto& calls = f.calls();
    std::vector<u32> order;
    for (const auto& call : calls) order.push_back(call.target);
    EXPECT_EQ(order, (std::vector<u32>{at::TUL_JObjAnimAll, at::lb_80011E24, at::TUL_TObjReqAnimAll, at::TUL_AObjSetRate,
                                       at::lb_80011E24, at::TUL_TObjReqAnimAll, at::TUL_AObjSetRate}));
    // The two-digit branch has its own call sites after the shared first one.
    const bool two = c.n >= 10;
    // For 99 the lookups are copies 1 and 2 and return at 8 and 12. For 9 they are copies 1 and 3
    // and return at 8 and 16, because one-digit numbers take the other branch after the shared
    // lookup.
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::lb_80011E24),
              (std::vector<u32>{4 + 4 * 1, two ? 4 + 4 * 2u : 4 + 4 * 3u}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::TUL_TObjReqAnimAll),
              (std::vector<u32>{two ? 4 + 4 * 4u : 4 + 4 * 6u, two ? 4 + 4 * 5u : 4 + 4 * 7u}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::TUL_AObjSetRate),
              (std::vector<u32>{two ? 4 + 4 * 8u : 4 + 4 * 10u, two ? 4 + 4 * 9u : 4 + 4 * 11u}));
  }
}

// The frame column is the counter before the step, so 9 means frame 10. The kept column says
// whether the returned handle goes into the sound word: the start on frame 10 leaves that word
// alone, those on frame 70 store theirs.
TEST_F(GmIntroEasyOverlay, SoundsByFrameAndVariant) {
  const struct {
    std::string what;
    u32 variant;
    u8 flag;
    u16 frame;
    u32 sound;  // 0: none
    u32 site;   // of a direct call
    bool kept;
  } cases[] = {
      {"frame 10", 0, 0, 9, 40010, 0, false},
      {"frame 10 in variant 4", 4, 1, 9, 40010, 0, false},
      {"frame 70, variant 1", 1, 1, 69, 510051, 1, true},
      {"frame 70, variant 4", 4, 0, 69, 510051, 1, true},
      {"frame 70, variant 2 with the flag", 2, 0x80, 69, 510007, 9, true},
      {"frame 70, variant 0 with the flag", 0, 0x80, 69, 510023, 9, true},
      {"frame 70, variant 7 with the flag", 7, 1, 69, 510023, 9, true},
      {"frame 70, variant 0 without", 0, 0, 69, 0, 0, false},
      {"frame 71", 1, 1, 70, 0, 0, false},
      {"frame 70, variant 3", 3, 1, 69, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kVariant, c.variant);
    f.set_u8(kFlagB, c.flag);
    f.set_u32(kSound, 0xFFFFFFFF);
    run(c.frame);
    const auto sounds = f.calls_to(at::lbAudioAx_800237A8);
    // With no start the sound word must also stay at all ones, so a store without a call is caught
    // as well.
    if (c.sound == 0) {
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(rt::read32(f.cpu(), kSound), 0xFFFFFFFFu);
      continue;
    }
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].arg(3), c.sound);
    EXPECT_EQ(sounds[0].arg(4), 127u);
    EXPECT_EQ(sounds[0].arg(5), 64u);
    // A site of 0 or 1 picks planted copy 12 or 13, returning at 52 or 56. The value 9 marks rows
    // whose return offset is not compared.
    if (c.site != 9) {
      EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::lbAudioAx_800237A8),
                (std::vector<u32>{4 + 4 * (12 + c.site)}));
    }
    EXPECT_EQ(rt::read32(f.cpu(), kSound), c.kept ? 0x7000 + c.sound % 1000 : 0xFFFFFFFFu);
  }
  // Frame 100: the kept sound stops, then team B's first kind goes on,
  // unsigned.
  f.set_u32(kVariant, 0);
  // Has the top bit set: a sign-extending load would pass 0xFFFFFF9C instead of 0x9C.
  f.set_u8(kKindsB, 0x9C);
  const struct {
    u32 handle;
    bool stopped;
  } stops[] = {{0xFFFFFFFF, false}, {0x7033, true}, {0, true}, {0xFFFFFFFE, true}};
  for (const auto& c : stops) {
    SCOPED_TRACE(c.handle);
    f.set_u32(kSound, c.handle);
    run(99);
    const auto stopped = f.calls_to(at::lbAudioAx_800236B8);
    ASSERT_EQ(stopped.size(), c.stopped ? 1u : 0u);
    if (c.stopped) {
      EXPECT_EQ(stopped[0].arg(3), c.handle);
    }
    ASSERT_EQ(f.calls_to(at::gm_80168C5C).size(), 1u);
    EXPECT_EQ(f.calls_to(at::gm_80168C5C)[0].arg(3), 0x9Cu);
    EXPECT_EQ(f.calls().back().target, at::gm_80168C5C);
  }
}

// The saved-name byte 120 stands for no name, while 0 is a real name and 0xF0 must arrive as 240,
// unsigned. A name is written into the first label's text, and the kind labels then start at the
// second fighter: three fighters with a name give one text and two labels. An empty team looks up
// no name, whatever the byte holds.
TEST_F(GmIntroEasyOverlay, TeamALabelsOnFrame5WithTheSavedName) {
  f.set_u32(kVariant, 4);
  f.set_bytes(kKindsA, {0x85, 0x07, 0xFE});
  const struct {
    std::string what;
    u8 count, saved;
  } cases[] = {{"three, a saved name", 3, 0xF0}, {"two, no saved name", 2, 120}, {"one, name 0", 1, 0},
               {"none", 0, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(kCountA, c.count);
    f.set_u8(kSavedName, c.saved);
    run(4);
    const auto labels = f.calls_to(at::fn_80160DE8);
    const bool named = c.count > 0 && c.saved != 120;
    ASSERT_EQ(f.calls_to(at::GetNameText).size(), named ? 1u : 0u);
    ASSERT_EQ(labels.size(), named ? c.count - 1u : c.count);
    if (named) {
      EXPECT_EQ(f.calls_to(at::GetNameText)[0].arg(3), c.saved);
      const auto texts = f.calls_to(at::TUL_SisLib_803A70A0);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].arg(3), label_a(0));
      EXPECT_EQ(texts[0].arg(4), 0u);
      EXPECT_EQ(texts[0].arg(5), kName);
      EXPECT_FALSE(texts[0].float_args());
      const auto scales = f.calls_to(at::TUL_SisLib_803A7548);
      ASSERT_EQ(scales.size(), 1u);
      EXPECT_EQ(scales[0].arg(3), label_a(0));
      EXPECT_EQ(scales[0].arg(4), 0u);
      EXPECT_EQ(scales[0].farg(1), 1.0);
      EXPECT_EQ(scales[0].farg(2), 1.0);
    } else {
      EXPECT_TRUE(f.calls_to(at::TUL_SisLib_803A70A0).empty());
    }
    // Team A's text, scale and labels take the first site of each.
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::TUL_SisLib_803A70A0),
              named ? std::vector<u32>{4 + 4 * 17} : std::vector<u32>{});
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::TUL_SisLib_803A7548),
              named ? std::vector<u32>{4 + 4 * 19} : std::vector<u32>{});
    // The labels come from one call in a loop, so the same return offset repeats once per label.
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::fn_80160DE8),
              std::vector<u32>(labels.size(), 4 + 4 * 21));
    const u8 kinds[] = {0x85, 0x07, 0xFE};
    for (u32 n = 0; n < labels.size(); ++n) {
      const u32 i = named ? n + 1 : n;
      // Each team size has 48 bytes of the block, with three words for one value and the next
      // three, 12 bytes on, for the other. For three fighters, index 1 gives 144 + 4 = 0x94, so
      // the pair comes from 0x628 and 0x634 and reads 394.0 and 397.0.
      const u32 row = 48 * c.count + 4 * i;
      EXPECT_EQ(labels[n].arg(3), label_a(i));
      EXPECT_EQ(labels[n].arg(4), kinds[i]);
      EXPECT_EQ(labels[n].arg(5), 0u);
      EXPECT_EQ(labels[n].arg(6), 0u) << "team A";
      EXPECT_EQ(labels[n].farg(1), param(0x594 + row));
      EXPECT_EQ(labels[n].farg(2), param(0x5A0 + row));
    }
  }
}

TEST_F(GmIntroEasyOverlay, TeamBLabelsOnFrame6) {
  f.set_u32(kVariant, 2);
  f.set_bytes(kKindsB, {0x90, 0x01, 0xC3});
  for (const u8 count : {0, 1, 3}) {
    SCOPED_TRACE(int(count));
    f.set_u8(kCountB, count);
    // Team A's count stays at 3 while team B's changes, so a row chosen by the wrong team's count
    // gives other numbers.
    f.set_u8(kCountA, 3);
    run(5);
    const auto labels = f.calls_to(at::fn_80160DE8);
    ASSERT_EQ(labels.size(), count);
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::fn_80160DE8), std::vector<u32>(count, 4 + 4 * 22));
    const u8 kinds[] = {0x90, 0x01, 0xC3};
    for (u32 k = 0; k < count; ++k) {
      const u32 row = 48 * count + 4 * k;
      EXPECT_EQ(labels[k].arg(3), label_b(k));
      EXPECT_EQ(labels[k].arg(4), kinds[k]);
      EXPECT_EQ(labels[k].arg(5), 0u);
      EXPECT_EQ(labels[k].arg(6), 1u) << "team B";
      EXPECT_EQ(labels[k].farg(1), param(0x594 + row));
      EXPECT_EQ(labels[k].farg(2), param(0x5A0 + row));
    }
    // In variant 2 frame 6 must not look up a fighter name, which belongs to the title of variant
    // 4.
    EXPECT_TRUE(f.calls_to(at::gm_80160980).empty());
  }
}

TEST_F(GmIntroEasyOverlay, Variant4TitleIsWrittenByteByByteAndScaled) {
  f.set_u32(kVariant, 4);
  // Two fighters are set, yet the scales come from 0x5C4 and 0x5D0, which are 0x594 and 0x5A0 plus
  // 48: the row for a team of one.
  f.set_u8(kCountB, 2);
  f.set_u8(kKindsB, 0xA1);
  // Neither string holds a space, so the space in the expected titles has to come from the proc
  // itself.
  text(kPrefix, "Kin");
  text(kSuffix, "Tm");
  text(kFighterName, "Abc");
  f.set_f32(kD + 0x5C4, 0.7f);
  f.set_f32(kD + 0x5D0, -3.25f);
  f.stub(at::fn_80160F58, [](rt::Cpu& c) { c.regs.fpr[1] = {f64(2.9f), f64(2.9f)}; });
  const struct {
    u32 us;
    std::string title;
  } cases[] = {{1, "Kin Abc"}, {0x100, "Kin Abc"}, {0, "Abc Tm"}};
  // A nonzero language answer puts the prefix before the name; zero puts the suffix after it. The
  // answer 0x100 has a zero low byte, so it shows that the whole word is tested.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    f.stub(at::lbLang_IsSavedLanguageUS, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.us; });
    for (u32 k = 0; k < 16; ++k) f.set_u8(kSp + 0x10 + k, 0xEE);
    const mem::WriteLog log = run(5);
    EXPECT_TRUE(f.calls_to(at::fn_80160DE8).empty()) << "no team B labels in variant 4";
    ASSERT_EQ(f.calls_to(at::gm_80160980).size(), 1u);
    EXPECT_EQ(f.calls_to(at::gm_80160980)[0].arg(3), 0xA1u);
    ASSERT_EQ(f.calls_to(at::fn_80160F58).size(), 1u);
    EXPECT_EQ(f.calls_to(at::fn_80160F58)[0].arg(3), 0xA1u);
    // Every byte of the title, then its NUL, one store each in order.
    std::vector<std::string> bytes, expected;
    // Keeps the stores to the 256 bytes between the title's start and the joint slot. The texts
    // show each store's width, so a word-sized copy would not match the byte entries even if
    // memory ended up the same.
    for (const auto& e : log)
      if (e.addr >= kSp + 0x10 && e.addr < kSp + 0x110) bytes.push_back(testing::store_texts({e})[0]);
    // Runs one past the last character for the terminator: the seven characters of "Kin Abc" need
    // eight stores.
    for (u32 k = 0; k <= c.title.size(); ++k)
      expected.push_back(fmt::format("{:08X}: {:02X}", kSp + 0x10 + k, k < c.title.size() ? u8(c.title[k]) : 0));
    EXPECT_EQ(bytes, expected);
    const auto texts = f.calls_to(at::TUL_SisLib_803A70A0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].arg(3), label_b(0));
    EXPECT_EQ(texts[0].arg(4), 0u);
    EXPECT_EQ(texts[0].arg(5), kSp + 0x10);
    EXPECT_FALSE(texts[0].float_args());
    const auto scales = f.calls_to(at::TUL_SisLib_803A7548);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0].arg(3), label_b(0));
    EXPECT_EQ(scales[0].arg(4), 0u);
    // 0.8 x (s x w), both single: the other groupings give 0x3FCFDF3C.
    EXPECT_EQ(std::bit_cast<u32>(f32(scales[0].farg(1))), 0x3FCFDF3Bu);
    EXPECT_EQ(scales[0].farg(2), -3.25);
    // The title's text and scale: the second sites, after team A's.
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::TUL_SisLib_803A70A0), std::vector<u32>{4 + 4 * 18});
    EXPECT_EQ(testing::return_offsets(f, at::fn_80184AB8, at::TUL_SisLib_803A7548), std::vector<u32>{4 + 4 * 20});
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_overlay
