// The staff roll's per-frame proc with its call sites planted one per guest
// call in the order of the proc's steps (each joint setter with its two null
// tests), so that a call made from the wrong site of a callee shows in its
// return address; the registers the proc keeps for its callees; the hover
// colour's byte; the entries the hit test leaves out; the pause machine and
// the cue script.
#include <array>

#include "gm_staffroll_roll_fixture.h"
#include "game/testing/port_fixture.h"

namespace korv::game::gm_staffroll_frame_sites {
namespace {

using gm_staffroll::RollFixture;
namespace s = gm_staffroll;

constexpr u32 kCondition = 0x80A90000;  // an entry's condition function
constexpr u32 kEffectsObject = 0x80C9A000;
constexpr u32 kAppTransform = 0x80CA0000;
constexpr u32 kGenerator = 0x80CB0000;

// The proc's guest calls in the order of its steps.
const std::vector<u32>& roll_sites() {
  static const std::vector<u32> sites = {
      s::kFindJoints,                                   // cursor joint 7
      s::kPort, s::kPort,                               // stick x, stick y
      s::kAssert, s::kAssert, s::kMtxDirty,             // cursor joint x
      s::kAssert, s::kAssert, s::kMtxDirty,             // cursor joint y
      s::kFindJoints,                                   // colour reset of entries 0 to 6
      s::kGetFov, s::kTanf,                             // cursor scaling
      s::kSavedUS, s::kMtxMultVec,                      // hit test
      s::kFindJoints,                                   // hover colour of entries 0 to 6
      s::kPort, s::kPort, s::kPort, s::kPort,           // A, B, START, Z
      s::kFindJoints, s::kReqAnim, s::kSound,           // shot
      s::kFindJoints, s::kReqAnimAll, s::kSound,        // panel
      s::kSiteOfPointer,                                // the entry's condition
      s::kFreeText,                                     // the panel's old line
      s::kNewText, s::kNewText, s::kNewText,            // lines 0, 1, 2 to 5
      s::kSavedJP, s::kSetMessage, s::kSetMessage,      // line 0
      s::kSavedJP, s::kSetMessage, s::kSetMessage,      // line 1
      s::kKindUnlocked, s::kKindUnlocked, s::kSetMessage,  // entry 75, line 2
      s::kSavedJP, s::kSetMessage, s::kSetMessage,      // locked line 2
      s::kSavedJP, s::kSetMessage, s::kSetMessage,      // lines 2 to 5
      s::kGenerator, s::kAppSrt,                        // hit burst
      s::kFindJoints,                                   // hit colour of entries 0 to 6
      s::kFindJoints, s::kAssert, s::kAssert, s::kAssert, s::kMtxDirty,  // needle
      s::kFindJoints, s::kAnimAll,                      // joint 5
      s::kFindJoints,                                   // joints 28 and 26
      s::kFindJoints, s::kAnimAll, s::kFindJoints, s::kAnimAll,  // joints 2 and 20
      s::kFreeText,                                     // finish: the panel
      s::kNewTextAt, s::kPrint, s::kColourRange,        // the result line
      s::kAssert, s::kAssert, s::kMtxDirty,             // joint 28's child
      s::kAssert, s::kAssert, s::kMtxDirty,             // joint 26's child
      s::kFade,
      s::kFlash, s::kStopEffects,                       // flash at 4881
      s::kAssert, s::kAssert, s::kMtxDirty,             // marker joint
      s::kFlash, s::kFlash,                             // fast, normal background
      s::kParticles,
      s::kFirstOfClass, s::kAssert, s::kSuspend,        // pause
      s::kFirstOfClass, s::kAssert, s::kResume,         // resume
      s::kSound,                                        // sound cue
  };
  return sites;
}

// Return offsets of the given sites (0-based, in planted order) of target.
std::vector<u32> at_sites(u32 target, std::initializer_list<u32> ks) {
  std::vector<u32> all;
  const auto& sites = roll_sites();
  for (u32 i = 0; i < sites.size(); ++i)
    if (sites[i] == target) all.push_back(4 * i + 4);
  std::vector<u32> out;
  for (const u32 k : ks) out.push_back(all.at(k));
  return out;
}

// The callee-saved registers a callee saw.
struct Seen {
  u32 target;
  std::array<u32, 32> r;
  std::array<f64, 32> f;
};

struct SitesFixture : RollFixture {
  std::vector<Seen> seen;
  SitesFixture() {
    plant_calls(f, s::kRoll, roll_sites());
    f.stub(kCondition, [this](rt::Cpu& c) { c.regs.gpr[3] = next_answer(kCondition); });
    pad(0, 0);
    // The scene model joint of entry 3 and its material's colour place (one
    // step along the display objects).
    f.set_u32(s::kSceneRoot, 0x80C30000);
    f.set_u32(s::kModelJoints + 12, 40);
    f.set_u32(joint(40) + 0x18, 0x80C50000);
    f.set_u32(0x80C50000 + 4, 0x80C50100);
    f.set_u32(0x80C50100 + 8, 0x80C50200);
    f.set_u32(0x80C50200 + 12, 0x80C50300);
    f.set_u32(s::kBaseColour, 0x0A0B0C0D);
    f.set_u32(s::kHoverColour, 0x12345678);
    f.set_u32(s::kHitColour, 0x9ABCDEF0);
    answers[s::kGenerator] = {kGenerator};
    answers[s::kAppSrt] = {kAppTransform};
  }
  u32 colour_place_3() const { return 0x80C50300 + 4; }
  // Records the registers of every call of target, then does what it did.
  void watch(u32 target) {
    auto before = effects.count(target) ? effects[target] : nullptr;
    effects[target] = [this, target, before](rt::Cpu& c) {
      Seen w{target, {}, {}};
      for (u32 i = 0; i < 32; ++i) {
        w.r[i] = c.regs.gpr[i];
        w.f[i] = c.regs.fpr[i].ps0;
      }
      seen.push_back(w);
      if (before)
        before(c);
      else
        c.regs.gpr[3] = next_answer(target);
    };
  }
  std::vector<Seen> seen_at(u32 target) const {
    std::vector<Seen> out;
    for (const Seen& w : seen)
      if (w.target == target) out.push_back(w);
    return out;
  }
  std::vector<u32> offsets(u32 target) { return testing::return_offsets(f, s::kRoll, target); }
  // Entry n listed first, under the centred cursor.
  void aim_at(u32 n) { list(0, n, 0.0f, 0.0f, -10.0f); }
  u32 stop_line() {
    try {
      frame();
    } catch (const s::AssertStop& stop) {
      return stop.line;
    }
    return 0;
  }
};

struct StaffRollFrameSites : ::testing::Test, SitesFixture {};

TEST_F(StaffRollFrameSites, AShotHitOnAnEntryOfTheSceneModelCallsFromItsSites) {
  aim_at(3);
  f.set_u32(s::kCounter, 100);
  f.set_u32(s::kPanel + 8, 0x80E0F000);  // an old panel line
  f.set_u32(credit(3) + 4, kCondition | 3);
  f.set_u16(credit(3) + 8, 0x8001);
  answers[kCondition] = {0};
  pad(0, 0, 0x0100 | 0x0200);  // A with B: A counts
  frame();

  EXPECT_EQ(offsets(s::kFindJoints), at_sites(s::kFindJoints, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(offsets(s::kPort), at_sites(s::kPort, {0, 1, 2}));
  EXPECT_EQ(offsets(s::kMtxDirty), at_sites(s::kMtxDirty, {0, 1, 2, 5}));
  EXPECT_EQ(offsets(s::kSound), at_sites(s::kSound, {0, 1}));
  EXPECT_EQ(offsets(s::kAnimAll), at_sites(s::kAnimAll, {0, 1, 2}));
  EXPECT_EQ(offsets(s::kReqAnim), at_sites(s::kReqAnim, {0}));
  EXPECT_EQ(offsets(s::kReqAnimAll), at_sites(s::kReqAnimAll, {0}));
  EXPECT_EQ(offsets(s::kGetFov), at_sites(s::kGetFov, {0}));
  EXPECT_EQ(offsets(s::kTanf), at_sites(s::kTanf, {0}));
  EXPECT_EQ(offsets(s::kSavedUS), at_sites(s::kSavedUS, {0}));
  EXPECT_EQ(offsets(s::kMtxMultVec), std::vector<u32>(4, at_sites(s::kMtxMultVec, {0})[0]));
  EXPECT_EQ(offsets(s::kFreeText), at_sites(s::kFreeText, {0}));
  EXPECT_EQ(offsets(s::kGenerator), at_sites(s::kGenerator, {0}));
  EXPECT_EQ(offsets(s::kAppSrt), at_sites(s::kAppSrt, {0}));
  EXPECT_TRUE(f.calls_to(s::kAssert).empty());

  // The joints asked for, in turn, each into its own frame slot.
  std::vector<std::vector<u32>> asked;
  for (const auto& c : f.calls_to(s::kFindJoints)) {
    std::vector<u32> a{c.arg(4) - c.sp - 0};
    for (u32 r = 5; r <= 10 && c.arg(r) != 0xFFFFFFFF; ++r) a.push_back(c.arg(r));
    asked.push_back(a);
    EXPECT_FALSE(c.float_args());
  }
  // The callee's sp is the proc's r1 (the stand-in opens no frame).
  const std::vector<std::vector<u32>> want = {{196, 7}, {104, 40}, {100, 40}, {184, 5}, {184, 8}, {56, 40},
                                              {184, 24}, {184, 5}, {188, 28, 26}, {184, 2}, {184, 20}};
  EXPECT_EQ(asked, want);

  // The condition through the pointer with its low bits cleared, the
  // halfword sign-extended, back at its fixed return address.
  const auto cond = f.calls_to(kCondition);
  ASSERT_EQ(cond.size(), 1u);
  EXPECT_EQ(cond[0].arg(3), 0xFFFF8001u);
  EXPECT_EQ(cond[0].lr, 0x801ABAC8u);

  // Shot and panel sounds; the hit burst scaled from the anchor.
  const auto sounds = f.calls_to(s::kSound);
  EXPECT_EQ(sounds[0].arg(3), 500013u);
  EXPECT_EQ(sounds[1].arg(3), 500010u);
  EXPECT_EQ(f.calls_to(s::kAppSrt)[0].arg(3), kGenerator);
  EXPECT_EQ(f.calls_to(s::kAppSrt)[0].arg(4), 1u);
  // Hovered, then hit: the hit colour stands at the model's place, and the
  // hover's byte 180 went into both text lines.
  EXPECT_EQ(rt::read32(f.cpu(), colour_place_3()), 0x9ABCDEF0u);
  EXPECT_EQ(rt::read32(f.cpu(), info(3) + 8), 1u);
  for (const u32 line : {rt::read32(f.cpu(), info(3)), rt::read32(f.cpu(), info(3) + 4)})
    EXPECT_EQ(rt::read8(f.cpu(), line + 140), 180u);
}

TEST_F(StaffRollFrameSites, TheHoverColourOfALaterEntryLosesItsFirstByte) {
  aim_at(9);
  f.set_u32(s::kCounter, 100);
  frame();
  for (const u32 line : {rt::read32(f.cpu(), info(9)), rt::read32(f.cpu(), info(9) + 4)})
    EXPECT_EQ(rt::read32(f.cpu(), line + 140), 0xB4345678u);
  EXPECT_EQ(rt::read32(f.cpu(), colour_place_3()), 0u);
}

TEST_F(StaffRollFrameSites, ThePanelsCalleesSeeTheRegistersTheProcKeeps) {
  aim_at(9);
  f.set_u32(s::kCounter, 100);
  f.set_u8(credit(9), 3);
  f.set_u32(credit(9) + 4, kCondition);
  answers[kCondition] = {0};  // locked
  pad(0, 0, 0x0100);
  watch(s::kNewText);
  watch(s::kSetMessage);
  watch(s::kSound);
  frame();
  const u32 base = 15 * 9;
  const auto made = seen_at(s::kNewText);
  ASSERT_EQ(made.size(), 6u);
  for (u32 i = 0; i < 6; ++i) {
    const auto& r = made[i].r;
    SCOPED_TRACE(i);
    EXPECT_EQ(r[5], 0x803DBFD8u + 12);
    EXPECT_EQ(r[14], 0x80B40000u);  // the tested record's anchor
    EXPECT_EQ(r[15], 256u);
    EXPECT_EQ(r[16], base + 7 + i);
    EXPECT_EQ(r[17], base + 8);
    EXPECT_EQ(r[18], base + 7);
    EXPECT_EQ(r[19], base + 6);
    EXPECT_EQ(r[20], base + 5);
    EXPECT_EQ(r[21], credit(9));
    EXPECT_EQ(r[22], base + 11 + i);
    EXPECT_EQ(r[23], s::kPanel + 4 * i);
    EXPECT_EQ(r[24], 1u);
    EXPECT_EQ(r[25], s::kPanel);
    EXPECT_EQ(r[26], 0x43300000u);
    EXPECT_EQ(r[28], s::kRoot);
    EXPECT_EQ(r[29], i);
    EXPECT_EQ(r[30], 9u);
    EXPECT_EQ(r[31], s::kCredits);
    const auto& fr = made[i].f;
    EXPECT_EQ(fr[25], 20.0);
    EXPECT_EQ(fr[26], 10.0);
    EXPECT_EQ(fr[27], -1.5);
    EXPECT_EQ(std::bit_cast<u64>(fr[28]), 0x4330000080000000u);
    EXPECT_EQ(fr[29], 0.125);
    EXPECT_EQ(fr[30], 0.0625);
    EXPECT_EQ(fr[31], 4.0);
  }
  // Every callee of the frame after the entry sees the three kept bases.
  for (const Seen& w : seen) {
    EXPECT_EQ(w.r[25], s::kPanel);
    EXPECT_EQ(w.r[28], s::kRoot);
    EXPECT_EQ(w.r[31], s::kCredits);
  }
}

TEST_F(StaffRollFrameSites, TheResultLinesFormatSeesTheCountAndTheLoopRegisters) {
  f.set_u32(s::kCounter, 4740);
  f.set_f32(s::kZero, -0.0f);  // the zero constant read, not built in
  f.set_u32(info(0) + 8, 1);
  f.set_u32(info(5) + 8, 0x80000000);  // negative: not counted
  f.set_u32(info(100) + 8, 0xFFFFFFFF);
  f.set_u32(info(197) + 8, 3);
  watch(s::kPrint);
  watch(s::kFreeText);
  watch(s::kNewTextAt);
  frame();
  // Freeing the panel: r16 walks the slots, r17 counts, r14 is the zero
  // stored, r18 the count to come.
  const auto freed = seen_at(s::kFreeText);
  ASSERT_EQ(freed.size(), 6u);
  for (u32 k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(freed[k].r[14], 0u);
    EXPECT_EQ(freed[k].r[16], s::kPanel + 4 * k);
    EXPECT_EQ(freed[k].r[17], k);
    EXPECT_EQ(freed[k].r[18], 0u);
  }
  const auto made = seen_at(s::kNewTextAt);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].r[14], 0u);
  EXPECT_EQ(made[0].r[16], s::kPanel + 24);
  EXPECT_EQ(made[0].r[17], 6u);
  EXPECT_EQ(made[0].r[18], 0u);
  const auto print = seen_at(s::kPrint);
  ASSERT_EQ(print.size(), 1u);
  const auto& r = print[0].r;
  EXPECT_EQ(r[4], 0x803DD23Cu);
  EXPECT_EQ(r[5], 2u);
  EXPECT_EQ(r[14], 176u);
  EXPECT_EQ(r[16], s::kPanel + 24);
  EXPECT_EQ(r[17], 6u);
  EXPECT_EQ(r[18], 2u);
  EXPECT_TRUE(std::signbit(print[0].f[1]));
  EXPECT_TRUE(std::signbit(print[0].f[2]));
  EXPECT_TRUE(f.calls_to(s::kPrint).at(0).float_args());
  EXPECT_EQ(r[3], rt::read32(f.cpu(), s::kResult));
}

TEST_F(StaffRollFrameSites, TheFinishFadeAndFlashCallFromTheirSites) {
  f.set_u32(s::kCounter, 4740);
  frame();
  EXPECT_EQ(offsets(s::kFreeText), std::vector<u32>(6, at_sites(s::kFreeText, {1})[0]));
  EXPECT_EQ(offsets(s::kNewTextAt), at_sites(s::kNewTextAt, {0}));
  EXPECT_EQ(offsets(s::kPrint), at_sites(s::kPrint, {0}));
  EXPECT_EQ(offsets(s::kColourRange), at_sites(s::kColourRange, {0}));
  EXPECT_EQ(offsets(s::kMtxDirty), at_sites(s::kMtxDirty, {0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(f.calls_to(s::kFade).empty());

  f.clear_calls();
  f.set_u32(s::kCounter, 4880);
  frame();
  EXPECT_EQ(offsets(s::kFade), at_sites(s::kFade, {0}));
  EXPECT_EQ(offsets(s::kFlash), at_sites(s::kFlash, {0}));
  EXPECT_EQ(offsets(s::kStopEffects), at_sites(s::kStopEffects, {0}));
  const auto flash = f.calls_to(s::kFlash).at(0);
  EXPECT_EQ(flash.arg(3), 0x804D42B8u);
  EXPECT_EQ(flash.arg(4), 0x804D42C0u);
  EXPECT_EQ(flash.arg(5), 60u);

  // START before the finish: fast, then normal again.
  f.clear_calls();
  f.set_u32(s::kCounter, 10);
  pad(0, 0, 0x1000);
  frame();
  frame();
  EXPECT_EQ(offsets(s::kFlash), at_sites(s::kFlash, {1, 2}));
  EXPECT_EQ(offsets(s::kParticles), std::vector<u32>(5, at_sites(s::kParticles, {0})[0]));
  for (const auto& c : f.calls_to(s::kParticles)) EXPECT_EQ(c.arg(3), 0u);
  const auto toggles = f.calls_to(s::kFlash);
  EXPECT_EQ(toggles[0].arg(3), 0x804D42BCu);
  EXPECT_EQ(toggles[0].arg(4), 0x804D42BCu);
  EXPECT_EQ(toggles[0].arg(5), 1u);
  EXPECT_EQ(toggles[1].arg(3), 0x804D42B8u);
  EXPECT_EQ(toggles[1].arg(4), 0x804D42B8u);
  EXPECT_EQ(toggles[1].arg(5), 1u);
}

TEST_F(StaffRollFrameSites, PauseResumeAndCueCallFromTheirSites) {
  f.set_u32(s::kCounter, 10);
  f.set_u32(s::kCues, 12);
  f.set_u32(s::kCues + 4, 0x8000001E);
  f.set_u32(s::kCues + 8, 0x7FFFFFFF);
  pad(0, 0, 0x0200);  // B on nothing: pause, after this frame's advance to 11
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), s::kPaused), 1u);
  pad(0, 0);
  frame();
  pad(0, 0, 0x0010);  // Z: resume, after this frame's (skipped) advance
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), s::kPaused), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), s::kCoolDown), 60u);
  EXPECT_EQ(rt::read32(f.cpu(), s::kCounter), 11u);
  EXPECT_TRUE(f.calls_to(s::kSound).empty());
  pad(0, 0);
  frame();
  EXPECT_EQ(offsets(s::kFirstOfClass), at_sites(s::kFirstOfClass, {0, 1}));
  EXPECT_EQ(offsets(s::kSuspend), at_sites(s::kSuspend, {0}));
  EXPECT_EQ(offsets(s::kResume), at_sites(s::kResume, {0}));
  for (const auto& c : f.calls_to(s::kFirstOfClass)) {
    EXPECT_EQ(c.arg(3), 8u);
    EXPECT_EQ(c.arg(4), 11u);
  }
  EXPECT_EQ(f.calls_to(s::kSuspend).at(0).arg(3), kEffectsObject);
  EXPECT_EQ(f.calls_to(s::kResume).at(0).arg(3), kEffectsObject);
  // The counter stood at 11 while paused and reached the cue's 12 after.
  const auto cue = f.calls_to(s::kSound);
  ASSERT_EQ(cue.size(), 1u);
  EXPECT_EQ(cue[0].lr - s::kRoll, at_sites(s::kSound, {2})[0]);
  EXPECT_EQ(cue[0].arg(3), 0x8000001Eu);
  EXPECT_EQ(cue[0].arg(4), 127u);
  EXPECT_EQ(cue[0].arg(5), 64u);
  EXPECT_EQ(rt::read32(f.cpu(), s::kCueIndex), 1u);
}

TEST_F(StaffRollFrameSites, EachStopAssertsFromItsOwnSiteWithItsLine) {
  struct Case {
    const char* what;
    std::function<void(SitesFixture&)> arrange;
    u32 line, site, expression;
  };
  const Case cases[] = {
      {"null cursor joint",
       [](SitesFixture& t) {
         t.effects[s::kFindJoints] = [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0); };
       },
       932, 0, 0x804D42D8},
      {"null needle",
       [](SitesFixture& t) {
         t.effects[s::kFindJoints] = [](rt::Cpu& c) {
           const u32 i = c.regs.gpr[5];
           rt::write32(c, c.regs.gpr[4], i == 24 ? 0 : s::kJoints + 0x100 * i);
         };
       },
       681, 4, 0x804D42D8},
      {"needle as quaternion", [](SitesFixture& t) { t.f.set_u32(t.joint(24) + 0x14, 0x00020000); }, 682, 5,
       0x803DD214},
      {"null child of joint 28",
       [](SitesFixture& t) {
         t.f.set_u32(s::kCounter, 4740);
         t.f.set_u32(t.joint(28) + 0x10, 0);
       },
       947, 7, 0x804D42D8},
      {"null child of joint 26",
       [](SitesFixture& t) {
         t.f.set_u32(s::kCounter, 4740);
         t.f.set_u32(t.joint(26) + 0x10, 0);
       },
       947, 9, 0x804D42D8},
      {"null marker",
       [](SitesFixture& t) {
         t.effects[s::kFindJoints] = [](rt::Cpu& c) {
           for (u32 k = 0; k < 6 && c.regs.gpr[5 + k] != 0xFFFFFFFF; ++k)
             rt::write32(c, c.regs.gpr[4] + 4 * k, c.regs.gpr[5 + k] == 28 ? 0 : s::kJoints + 0x100 * c.regs.gpr[5 + k]);
         };
       },
       932, 11, 0x804D42D8},
      {"pause without the effects object",
       [](SitesFixture& t) {
         t.effects[s::kFirstOfClass] = [](rt::Cpu& c) { c.regs.gpr[3] = 0; };
         t.pad(0, 0, 0x0200);
       },
       298, 13, 0x804D42E0},
      {"resume without the effects object",
       [](SitesFixture& t) {
         t.effects[s::kFirstOfClass] = [](rt::Cpu& c) { c.regs.gpr[3] = 0; };
         t.f.set_u32(s::kPaused, 1);
         t.pad(0, 0, 0x0100);
       },
       310, 14, 0x804D42E0},
  };
  for (const Case& c : cases) {
    SitesFixture t;
    c.arrange(t);
    EXPECT_EQ(t.stop_line(), c.line) << c.what;
    const auto asserts = t.f.calls_to(s::kAssert);
    ASSERT_EQ(asserts.size(), 1u) << c.what;
    const bool pause = c.line == 298 || c.line == 310;
    EXPECT_EQ(asserts[0].arg(3), pause ? 0x803DD128u : 0x804D42D0u) << c.what;
    EXPECT_EQ(asserts[0].arg(5), c.expression) << c.what;
    EXPECT_EQ(asserts[0].lr - s::kRoll, at_sites(s::kAssert, {c.site})[0]) << c.what;
  }
}

TEST_F(StaffRollFrameSites, TheHitTestLeavesOutEntry183AndFrom192OnAndUsesTheUsWidth) {
  struct Case {
    u32 entry;
    u32 us;
    u8 width, us_width;
    bool targeted;
  };
  // The anchor at x -1, depth 10: width 4 spans -0.3 to 0.1 on the view
  // plane and holds the centred cursor, width 1 spans -0.15 to -0.05.
  const Case cases[] = {{182, 0, 4, 1, true}, {183, 0, 4, 4, false}, {184, 0, 4, 4, true},
                        {191, 0, 4, 4, true}, {192, 0, 4, 4, false}, {197, 0, 4, 4, false},
                        {50, 1, 4, 1, false}, {50, 1, 1, 4, true},   {50, 0, 1, 4, false}};
  for (const Case& c : cases) {
    SitesFixture t;
    t.list(0, c.entry, -1.0f, 0.0f, -10.0f, c.width);
    t.f.set_u8(t.credit(c.entry) + 18, c.us_width);
    t.answers[s::kSavedUS] = {c.us};
    t.f.set_u32(s::kCounter, 100);
    t.pad(0, 0, 0x0200);
    t.frame();
    // B on a target builds its panel.
    EXPECT_EQ(!t.f.calls_to(s::kNewText).empty(), c.targeted) << c.entry << " us " << c.us;
  }
}

TEST_F(StaffRollFrameSites, PauseFollowsTheButtonTheTargetAndTheCounter) {
  struct Case {
    const char* what;
    u32 paused, buttons, counter;
    bool on_target;
    u32 paused_after, cool_down_after;
  };
  const Case cases[] = {
      {"B runs: pause", 0, 0x0200, 100, false, 1, 0},
      {"B on a target runs: pause", 0, 0x0200, 100, true, 1, 0},
      {"B from the finish on: no pause", 0, 0x0200, 4741, false, 0, 0},
      {"A paused: resume", 1, 0x0100, 100, false, 0, 60},
      {"START paused: resume", 1, 0x1000, 100, false, 0, 60},
      {"Z paused: resume", 1, 0x0010, 100, false, 0, 60},
      {"B paused on nothing: resume", 1, 0x0200, 100, false, 0, 60},
      {"B paused on a target: stays", 1, 0x0200, 100, true, 1, 0},
      {"nothing paused: stays", 1, 0, 100, false, 1, 0},
      {"a flag of 2 never resumes", 2, 0x0100, 100, false, 2, 0},
  };
  for (const Case& c : cases) {
    SitesFixture t;
    if (c.on_target) t.aim_at(20);
    t.f.set_u32(s::kPaused, c.paused);
    t.f.set_u32(s::kCounter, c.counter);
    t.f.set_u32(s::kResult, c.counter >= 4741 ? 0x80E0F000 : 0);
    t.pad(0, 0, c.buttons);
    t.frame();
    EXPECT_EQ(rt::read32(t.f.cpu(), s::kPaused), c.paused_after) << c.what;
    EXPECT_EQ(rt::read32(t.f.cpu(), s::kCoolDown), c.cool_down_after) << c.what;
    EXPECT_EQ(t.f.calls_to(s::kSuspend).size(), c.paused == 0 && c.paused_after == 1 ? 1u : 0u) << c.what;
    EXPECT_EQ(t.f.calls_to(s::kResume).size(), c.cool_down_after == 60 ? 1u : 0u) << c.what;
  }
}

TEST_F(StaffRollFrameSites, StartTogglesTheSpeedOnlyBeforeTheFinish) {
  struct Case {
    const char* what;
    u32 speed, fast, counter, paused;
    u32 speed_after, fast_after, flashes, paused_after;
  };
  const Case cases[] = {
      {"normal to fast", 1, 0, 100, 0, 6, 1, 1, 0},
      {"fast to normal", 6, 1, 100, 0, 1, 0, 1, 0},
      {"paused: toggles and resumes", 1, 0, 100, 1, 6, 1, 1, 0},
      {"fast from the finish on: normal, flag kept", 6, 1, 4745, 0, 1, 1, 0, 0},
      {"normal from the finish on: stays", 1, 0, 4745, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SitesFixture t;
    t.f.set_u32(s::kSpeed, c.speed);
    t.f.set_u32(s::kFast, c.fast);
    t.f.set_u32(s::kCounter, c.counter);
    t.f.set_u32(s::kPaused, c.paused);
    t.f.set_u32(s::kResult, c.counter >= 4741 ? 0x80E0F000 : 0);
    t.pad(0, 0, 0x1000);
    t.frame();
    EXPECT_EQ(rt::read32(t.f.cpu(), s::kSpeed), c.speed_after) << c.what;
    EXPECT_EQ(rt::read32(t.f.cpu(), s::kFast), c.fast_after) << c.what;
    EXPECT_EQ(t.f.calls_to(s::kFlash).size(), c.flashes) << c.what;
    EXPECT_EQ(rt::read32(t.f.cpu(), s::kPaused), c.paused_after) << c.what;
  }
  // The flash at 4881 takes the fast colour when the fast flag stayed on.
  for (const u32 fast : {0u, 1u}) {
    SitesFixture t;
    t.f.set_u32(s::kCounter, 4880);
    t.f.set_u32(s::kFast, fast);
    t.f.set_u32(s::kResult, 0x80E0F000);
    t.frame();
    ASSERT_EQ(t.f.calls_to(s::kFlash).size(), 1u);
    EXPECT_EQ(t.f.calls_to(s::kFlash)[0].arg(3), fast ? 0x804D42BCu : 0x804D42B8u);
  }
  // Speed 6 from 4736: the counter jumps to 4742 and the finish brings the
  // speed back to 1 in that frame.
  SitesFixture t;
  t.f.set_u32(s::kSpeed, 6);
  t.f.set_u32(s::kCounter, 4736);
  t.frame();
  EXPECT_EQ(rt::read32(t.f.cpu(), s::kCounter), 4742u);
  EXPECT_EQ(rt::read32(t.f.cpu(), s::kSpeed), 1u);
  EXPECT_NE(rt::read32(t.f.cpu(), s::kResult), 0u);
  EXPECT_TRUE(t.f.calls_to(s::kParticles).empty());
}

}  // namespace
}  // namespace korv::game::gm_staffroll_frame_sites
