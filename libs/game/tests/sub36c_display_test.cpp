// The map-object display callbacks on the port fixture: the own camera's
// render callback, the map object's render callback with its pass, camera,
// debug and fog decisions and its two ways of drawing, and the joint display
// that decides the fighters' shadows joint by joint.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

// Runs three routines of the unit against stubbed callees and compares the recorded calls,
// arguments and memory with what is expected. A fixture built on Stage names the call sites, stubs
// the callees and lays out entities at made-up addresses; a test then alters a few flags, loads
// the argument registers and calls the routine. Render starts from a state that does get drawn, so
// a test has to break just one condition, while Joints starts from a small joint tree whose flags
// are clear. Return addresses tell apart two sites that share a callee.
constexpr const char* kUnit = "vantor/gr/grdisplay";
constexpr u32 kJointDisplay = 0x801C5B90, kRender = 0x801C5DB0, kCameraRender = 0x801C5F60;
constexpr u32 SetCurrent = 0x80368458, EndCurrent = 0x80368608, PassSelect = 0x800310A0, DrawPasses = 0x80390ED0;
constexpr u32 PassOf = 0x8003108C, MatchCamera = 0x80030A50, Registered = 0x801C2C8C, CollDebug = 0x80030A78;
constexpr u32 Visible = 0x80030AC4, FogSet = 0x8037D970, Invalidate = 0x80361FC4, PassMask = 0x80390EB8;
constexpr u32 GetShadow = 0x800872B0, ShadowOff = 0x8000EEE0, JObjCallback = 0x80391070, FogOn = 0x801C1E18;
constexpr u32 FogEntity = 0x801C1E84, GetCurrent = 0x8036A288, MatrixSub = 0x80373078, InverseConcat = 0x80379598;
constexpr u32 Concat = 0x80342204, GetPos = 0x80086644, ShadowFlag = 0x80030B24, ShadowDone = 0x8000EFEC;
constexpr u32 JObjDisp = 0x803749B0, Assert = 0x80388220;

TEST(Sub36cDisplay, OwnCameraDrawsPassesOfMaskEight) {
  // 0x80000000 stands for an answer whose low bits are empty and whose sign is negative: a check
  // of the low half, or one for greater than zero, would wrongly take it for a refusal.
  for (const u32 made_current : {1u, 2u, 0x80000000u, 0u}) {
    SCOPED_TRACE(made_current);
    Stage s(kUnit);
    // The sites take one word apiece from the routine's start, so the n-th returns at start + 4n:
    // EndCurrent is fourth and returns at +16. The order of this list therefore fixes the return
    // addresses expected below.
    s.sites(kCameraRender, {SetCurrent, PassSelect, DrawPasses, EndCurrent});
    s.answer(SetCurrent, made_current);
    for (const u32 a : {PassSelect, DrawPasses, EndCurrent}) s.f.stub(a);
    s.widths = {{SetCurrent, 1}, {PassSelect, 1}, {DrawPasses, 2}, {EndCurrent, 0}};
    s.f.set_u32(0x80E00000 + 0x28, 0x80E01000);
    // Seeds both mask words with values the callback does not write, so that the refused case can
    // show they were left alone.
    s.f.set_u32(0x80E00000 + 0x20, 0x12345678);
    s.f.set_u32(0x80E00000 + 0x24, 0x9ABCDEF0);
    s.f.cpu().regs.gpr[3] = 0x80E00000;
    s.f.call(kCameraRender);
    std::vector<std::string> want = {call_text(SetCurrent, {0x80E01000}, kCameraRender + 4)};
    // An answer of 0 ends the callback at once. EndCurrent is then not expected either, since no
    // camera was made current.
    if (made_current)
      for (const auto& t : {call_text(PassSelect, {0}, kCameraRender + 8),
                            call_text(DrawPasses, {0x80E00000, 7}, kCameraRender + 12),
                            call_text(EndCurrent, {}, kCameraRender + 16)})
        want.push_back(t);
    EXPECT_EQ(s.calls(), want);
    EXPECT_EQ(rt::read32(s.f.cpu(), 0x80E00020), made_current ? 0u : 0x12345678u);
    EXPECT_EQ(rt::read32(s.f.cpu(), 0x80E00024), made_current ? 8u : 0x9ABCDEF0u);
  }
}

// The routine finds the drawing record GR through G + 0x2C and the root joint through G + 0x28.
// Camera entities also keep their object at +0x28, and those objects are what gets compared.
constexpr u32 G = 0x80E10000, GR = 0x80E11000, RUNNING = 0x80E12000, OWN = 0x80E13000, FIGHTERS = 0x80E14000;
constexpr u32 F1 = 0x80E15000, F2 = 0x80E15100, FOG = 0x80E16000, ROOT = 0x80E17000;

// The defaults pass each check of the render callback, so an untouched Render draws through
// JObjCallback with fog.
struct Render : Stage {
  u32 pass = 0, registered = 0, coll_debug = 0, visible = 1, fog_on = 1, match = 0x80E18000, current = 0x80E19000;
  Render() : Stage(kUnit) {
    sites(kRender, {PassOf, MatchCamera, GetCurrent, Registered, CollDebug, Visible, FogSet, Invalidate, PassMask,
                    kJointDisplay, GetShadow, ShadowOff, JObjCallback, CollDebug, FogOn, FogEntity, FogSet});
    // These stubs read the members when they are called, not when they are set up, so a test may
    // change pass, registered and the others after construction.
    f.stub(PassOf, [this](rt::Cpu& c) { c.regs.gpr[3] = pass; });
    f.stub(Registered, [this](rt::Cpu& c) { c.regs.gpr[3] = registered; });
    f.stub(CollDebug, [this](rt::Cpu& c) { c.regs.gpr[3] = coll_debug; });
    f.stub(Visible, [this](rt::Cpu& c) { c.regs.gpr[3] = visible; });
    f.stub(FogOn, [this](rt::Cpu& c) { c.regs.gpr[3] = fog_on; });
    f.stub(MatchCamera, [this](rt::Cpu& c) { c.regs.gpr[3] = match; });
    f.stub(GetCurrent, [this](rt::Cpu& c) { c.regs.gpr[3] = current; });
    answer(FogEntity, 0x80E1A000);
    answer(PassMask, 0x00000030);
    // Answers the argument plus 0x80, which puts the shadow byte of fighter F1 at F1 + 0x80, where
    // the tests read it.
    f.stub(GetShadow, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x80; });
    for (const u32 a : {FogSet, Invalidate, kJointDisplay, ShadowOff, JObjCallback}) f.stub(a);
    widths = {{PassOf, 0}, {MatchCamera, 0}, {GetCurrent, 0}, {Registered, 1}, {CollDebug, 0}, {Visible, 0},
              {FogSet, 1}, {Invalidate, 1}, {PassMask, 1}, {kJointDisplay, 4}, {GetShadow, 1}, {ShadowOff, 1},
              {JObjCallback, 2}, {FogOn, 0}, {FogEntity, 0}};
    f.set_u32(G + 0x28, ROOT);
    f.set_u32(G + 0x2C, GR);
    f.set_u8(GR + 0x10, 0);
    // The pass number sits in the top three bits. 0x1F leaves them 0, equal to what PassOf
    // answers; a routine that let the low five bits in would see another number and not draw.
    f.set_u8(GR + 0x11, 0x1F);  // pass 0, the low bits unused
    f.set_u32(GR + 0x18, 0);
    f.set_u32(0x804D7818, RUNNING);
    f.set_u32(RUNNING + 0x28, 0x80E12100);
    f.set_u32(OWN + 0x28, 0x80E13100);
    // The fighter list hangs off a global: its head is at +0x20, the links are at +8, and a zero
    // link ends it.
    f.set_u32(0x804D782C, FIGHTERS);
    f.set_u32(FIGHTERS + 0x20, F1);
    f.set_u32(F1 + 8, F2);
    f.set_u32(F2 + 8, 0);
    // Both bytes have bit 0x08 set, one among set bits and one alone. Clearing just that bit gives
    // 0xF7 and 0x00, so a store of the whole byte would show.
    f.set_u8(F1 + 0x80, 0xFF);
    f.set_u8(F2 + 0x80, 0x08);
    f.set_u32(0x80E1A000 + 0x28, FOG);
    // Gives the match camera the same object that GetCurrent answers, which is the condition for
    // drawing with bit 0x10 set.
    f.set_u32(0x80E18000 + 0x28, current);
  }
  std::vector<std::string> draw(u32 render_pass = 3) {
    f.cpu().regs.gpr[3] = G;
    f.cpu().regs.gpr[4] = render_pass;
    f.call(kRender);
    // The routine has to give back its stack frame on each path, the early exits included.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return targets();
  }
};

TEST(Sub36cDisplay, MapObjectDrawnThroughTheJointCallback) {
  Render r;
  // The order matters: fog is switched off and the state invalidated before drawing, both fighters
  // lose their shadow bit, and fog comes back after JObjCallback. The second CollDebug belongs to
  // that last step.
  EXPECT_EQ(r.draw(), hex({PassOf, Registered, CollDebug, Visible, FogSet, Invalidate, GetShadow, ShadowOff, GetShadow,
                           ShadowOff, JObjCallback, CollDebug, FogOn, FogEntity, FogSet}));
  // With no camera of its own (GR + 0x18 is 0) the map object asks about the running camera's
  // object.
  EXPECT_EQ(r.f.calls_to(Registered)[0].arg(3), 0x80E12100u);
  const auto fogs = r.f.calls_to(FogSet);
  EXPECT_EQ(fogs[0].arg(3), 0u);
  EXPECT_EQ(fogs[1].arg(3), FOG);
  EXPECT_EQ(r.f.calls_to(Invalidate)[0].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(r.f.calls_to(JObjCallback)[0].arg(3), G);
  EXPECT_EQ(r.f.calls_to(JObjCallback)[0].arg(4), 3u);
  EXPECT_EQ(rt::read8(r.f.cpu(), F1 + 0x80), 0xF7);
  EXPECT_EQ(rt::read8(r.f.cpu(), F2 + 0x80), 0x00);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(r.f, 0x801C5DB0u, 0x8037D970u), (std::vector<u32>{28, 68}));
}

TEST(Sub36cDisplay, MapObjectDrawnThroughTheJointDisplay) {
  Render r;
  // Bit 0x04 picks the joint display: the own-camera cases set 0x20 or 0x30 without it and still
  // go through JObjCallback. The shadow calls are absent here because the joint display makes them
  // joint by joint.
  r.f.set_u8(GR + 0x10, 0x24);  // shadow decisions, no fog
  EXPECT_EQ(r.draw(5), hex({PassOf, Registered, CollDebug, Visible, Invalidate, PassMask, kJointDisplay}));
  EXPECT_EQ(r.f.calls_to(PassMask)[0].arg(3), 5u);
  const auto d = r.f.calls_to(kJointDisplay)[0];
  // The mask is PassMask's answer for render pass 5, handed on unchanged. The matrix and the last
  // argument are 0.
  EXPECT_EQ(std::vector<u32>({d.arg(3), d.arg(4), d.arg(5), d.arg(6)}), (std::vector<u32>{ROOT, 0, 0x30, 0}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(r.f, 0x801C5DB0u, 0x80030A78u), (std::vector<u32>{20}));
}

TEST(Sub36cDisplay, MapObjectNotDrawn) {
  struct Case {
    const char* name;
    void (*set)(Render&);
    std::vector<std::string> calls;
  };
  // The first four lists grow by one call, which pins the order of the checks: a failed check ends
  // the callback before the next callee is asked. In the last case OWN's object 0x80E13100 differs
  // from the running 0x80E12100, and the comparison needs no call.
  const std::vector<Case> cases = {
      {"another pass", [](Render& r) { r.pass = 1; }, hex({PassOf})},
      {"a camera the stage registered", [](Render& r) { r.registered = 1; }, hex({PassOf, Registered})},
      {"collision debug view", [](Render& r) { r.coll_debug = 1; }, hex({PassOf, Registered, CollDebug})},
      {"stage hidden", [](Render& r) { r.visible = 0; }, hex({PassOf, Registered, CollDebug, Visible})},
      {"own camera differs and bit 0x10 clear",
       [](Render& r) { r.f.set_u32(GR + 0x18, OWN); },
       hex({PassOf})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Render r;
    r.f.set_u8(GR + 0x11, 0x1F);
    c.set(r);
    EXPECT_EQ(r.draw(), c.calls);
  }
}

TEST(Sub36cDisplay, OwnCameraDecidesWithTheMatchCamera) {
  struct Case {
    const char* name;
    u32 own_object;  // object of the map object's camera entity
    bool bit10;
    u32 match;
    bool drawn;
  };
  // Equal objects are enough without bit 0x10. When they differ, bit 0x10 lets the match camera
  // decide: its object must equal the current one, and a null match camera means no drawing.
  const std::vector<Case> cases = {
      {"the running camera is its own", 0x80E12100, false, 0x80E18000, true},
      {"match camera's object is current", 0x80E13100, true, 0x80E18000, true},
      {"no match camera", 0x80E13100, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Render r;
    r.f.set_u32(GR + 0x18, OWN);
    r.f.set_u32(OWN + 0x28, c.own_object);
    r.f.set_u8(GR + 0x10, c.bit10 ? 0x30 : 0x20);
    r.match = c.match;
    const auto calls = r.draw();
    EXPECT_EQ(r.f.calls_to(JObjCallback).size(), c.drawn ? 1u : 0u);
    // A map object with its own camera skips the question about registered cameras altogether.
    EXPECT_TRUE(r.f.calls_to(Registered).empty());
    EXPECT_EQ(calls.front(), fmt::format("{:X}", PassOf));
  }
}

// The joint display.
constexpr u32 J = 0x80E20000, C = 0x80E21000, C2 = 0x80E22000, CAM = 0x80E23000, kStageFn = 0x80E24000;
// The joint display's stack frame is 144 bytes. The tests find its locals from here: the fighter
// position at +48 and the composed matrix at +60.
constexpr u32 kFrame = testing::kStackTop - 144;

// Holds a tree where J has the child C and C has the sibling C2, plus two fighters. The flags
// start at 0, so a joint is neither drawn nor descended into until a test sets them.
struct Joints : Stage {
  u32 shadow_flag = 0;
  std::map<u32, u32> answers;  // fighter -> what the stage function says
  Joints() : Stage(kUnit) {
    sites(kJointDisplay, {MatrixSub, MatrixSub, InverseConcat, GetCurrent, Assert, Concat, kJointDisplay, GetShadow,
                          GetPos, ShadowFlag, ShadowDone, JObjDisp, kJointDisplay});
    // The thirteen sites fill offsets 0 to 48, which makes +52 the next free word.
    f.set_u32(kJointDisplay + 52, 0x4E800421);  // the stage function's call through CTR
    for (const u32 a : {MatrixSub, InverseConcat, Concat, GetPos, ShadowDone, JObjDisp, Assert}) f.stub(a);
    answer(GetCurrent, CAM);
    f.stub(GetShadow, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x80; });
    f.stub(ShadowFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = shadow_flag; });
    // The stage function is not given the fighter, so GetPos leaves it at 0x80E25000 and this stub
    // looks the answer up there. That works because the position is fetched just before the
    // question; a fighter missing from answers gets 0.
    f.stub(kStageFn, [this](rt::Cpu& c) { c.regs.gpr[3] = answers[rt::read32(c, 0x80E25000)]; });
    f.stub(GetPos, [](rt::Cpu& c) { rt::write32(c, 0x80E25000, c.regs.gpr[3]); });
    // The 2 in the low bits checks that the branch drops them: a jump through CTR ignores the two
    // lowest bits, so the call still lands on kStageFn.
    f.set_u32(kStageInfo + 0x17C, kStageFn | 2);
    f.set_u32(0x804D782C, FIGHTERS);
    f.set_u32(FIGHTERS + 0x20, F1);
    f.set_u32(F1 + 8, F2);
    f.set_u32(F2 + 8, 0);
    // Opposite starting values let both setting and clearing of bit 0x08 be seen.
    f.set_u8(F1 + 0x80, 0x00);
    f.set_u8(F2 + 0x80, 0xFF);
    joint(J, 0, C);
    joint(C, C2, 0);
    joint(C2, 0, 0);
  }
  void joint(u32 j, u32 next, u32 child) {
    f.set_u32(j + 0x08, next);
    f.set_u32(j + 0x10, child);
    f.set_u32(j + 0x14, 0);
  }
  void flags(u32 j, u32 v) { f.set_u32(j + 0x14, v); }
  void display(u32 j, u32 vmtx, u32 mask) {
    f.cpu().regs.gpr[3] = j;
    f.cpu().regs.gpr[4] = vmtx;
    f.cpu().regs.gpr[5] = mask;
    f.cpu().regs.gpr[6] = 0xE0;
    f.call(kJointDisplay);
  }
  std::vector<u32> displayed() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(JObjDisp)) out.push_back(c.arg(3));
    return out;
  }
};

TEST(Sub36cJointDisplay, DrawsMatchingJointsAndDecidesShadows) {
  Joints j;
  j.answers = {{F1, 0}, {F2, 5}};
  // With mask 2 a joint is drawn when its flags hold 2 << 18 and its children are visited when
  // they hold 2 << 28. C lacks the first, yet its sibling C2 is still reached.
  j.flags(J, 0x2u << 18 | 0x2u << 28);  // drawn, children visited
  j.flags(C, 0x2u << 28);               // not drawn, its children visited (none)
  j.flags(C2, 0x2u << 18);              // drawn
  j.display(J, 0x80E26000, 2);
  EXPECT_EQ(j.displayed(), (std::vector<u32>{J, C2}));
  for (const auto& c : j.f.calls_to(JObjDisp)) {
    EXPECT_EQ(c.arg(4), 0x80E26000u);
    EXPECT_EQ(c.arg(5), 2u);
    EXPECT_EQ(c.arg(6), 0xE0u);
  }
  const auto asked = j.f.calls_to(kStageFn);
  // Two drawn joints times two fighters give four questions; the undrawn C asks none.
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].arg(3), kFrame + 48);
  EXPECT_EQ(asked[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(asked[0].arg(5), J);
  // An answer of 0 sets bit 0x08 (0x00 to 0x08) and a nonzero one clears it (0xFF to 0xF7).
  EXPECT_EQ(rt::read8(j.f.cpu(), F1 + 0x80), 0x08);
  EXPECT_EQ(rt::read8(j.f.cpu(), F2 + 0x80), 0xF7);
  // Called once per drawn joint, not once per fighter.
  EXPECT_EQ(j.f.calls_to(ShadowDone).size(), 2u);
}

TEST(Sub36cJointDisplay, ShadowFlagSkipsTheStageFunction) {
  for (const u32 flag : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    Joints j;
    // A nonzero shadow flag clears the bit without asking the stage. The answers map is empty, so
    // a question would have got 0 and set the bit instead.
    j.shadow_flag = flag;
    j.f.set_u8(F1 + 0x80, 0xFF);
    j.flags(J, 0x1u << 18);
    j.display(J, 0, 1);
    EXPECT_TRUE(j.f.calls_to(kStageFn).empty());
    EXPECT_EQ(rt::read8(j.f.cpu(), F1 + 0x80), 0xF7);
    EXPECT_EQ(j.displayed(), (std::vector<u32>{J}));
  }
}

TEST(Sub36cJointDisplay, NothingForMasksFlagsOrNoJoint) {
  struct Case {
    const char* name;
    u32 flags, mask;
  };
  // 0x1010 stops a joint and its children even though both shifted masks match. In the last case
  // the flags come to 0xF0000000 and 0x4000 << 18 is 0x100000000, beyond 32 bits, so nothing is
  // left to match.
  for (const Case& c : std::vector<Case>{{"no joint", 0, 1},
                                         {"0x1000 with 0x10", 0x1010 | (1u << 18) | (1u << 28), 1},
                                         {"matches neither shift", 0x2u << 18, 1},
                                         {"mask bits shifted out", 0xFFFFFFFF & ~0x1000u & ~0x0FFFFFFFu, 0x4000}}) {
    SCOPED_TRACE(c.name);
    Joints j;
    j.flags(J, c.flags);
    // The child would be drawn under mask 1 if it were reached, so an empty result also proves
    // that it was not visited.
    j.flags(C, 0x1u << 18);
    j.display(std::string(c.name) == "no joint" ? 0 : J, 0, c.mask);
    EXPECT_TRUE(j.displayed().empty());
  }
}

TEST(Sub36cJointDisplay, SkippedJointDrawsItsChildThroughTheCameraMatrix) {
  Joints j;
  // 0x1000 without 0x10 skips J itself and goes on to its child. 0x40 with 0x800000 clear asks for
  // a matrix set-up first, here for both joints.
  j.flags(J, 0x1000 | 0x40);
  j.flags(C, 0x40 | (0x4u << 18));
  j.display(J, 0x80E26000, 4);
  std::vector<std::string> order;
  // Leaves out the per-fighter shadow calls, so that the list shows just the matrix work and the
  // drawing.
  for (const auto& c : j.f.calls())
    if (c.target != GetShadow && c.target != GetPos && c.target != ShadowFlag && c.target != kStageFn)
      order.push_back(fmt::format("{:X}", c.target));
  EXPECT_EQ(order, hex({MatrixSub, MatrixSub, InverseConcat, GetCurrent, Concat, ShadowDone, JObjDisp}));
  EXPECT_EQ(j.f.calls_to(MatrixSub)[0].arg(3), J);
  EXPECT_EQ(j.f.calls_to(MatrixSub)[1].arg(3), C);
  // The joint's matrix set-up, then the child's, each from its own site.
  EXPECT_EQ(j.f.calls_to(MatrixSub)[0].lr, kJointDisplay + 4);
  EXPECT_EQ(j.f.calls_to(MatrixSub)[1].lr, kJointDisplay + 8);
  EXPECT_EQ(j.f.calls_to(JObjDisp)[0].lr, kJointDisplay + 48);
  const auto inv = j.f.calls_to(InverseConcat)[0];
  // The frame matrix is first built from the child's and J's matrices, then multiplied in place by
  // the camera's at CAM + 0x54. The child is drawn with that result instead of the matrix passed
  // in.
  EXPECT_EQ(std::vector<u32>({inv.arg(3), inv.arg(4), inv.arg(5)}), (std::vector<u32>{C + 0x44, J + 0x44, kFrame + 60}));
  const auto cat = j.f.calls_to(Concat)[0];
  EXPECT_EQ(std::vector<u32>({cat.arg(3), cat.arg(4), cat.arg(5)}), (std::vector<u32>{CAM + 0x54, kFrame + 60, kFrame + 60}));
  const auto disp = j.f.calls_to(JObjDisp)[0];
  EXPECT_EQ(disp.arg(3), C);
  EXPECT_EQ(disp.arg(4), kFrame + 60);
  // Matrices already up to date (0x800000 set) are not set up again.
  Joints k;
  k.flags(J, 0x1000 | 0x40 | 0x800000);
  // Without 0x40 the child needs no set-up either. The combined matrix is still computed.
  k.flags(C, 0);
  k.display(J, 0, 4);
  EXPECT_TRUE(k.f.calls_to(MatrixSub).empty());
  EXPECT_EQ(k.f.calls_to(InverseConcat).size(), 1u);
}

}  // namespace
}  // namespace korv::game::sub36c_tests
