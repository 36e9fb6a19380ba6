// Fighter drawing on the port fixture: the render callback's gates and part
// passes, the debug shapes and the model steps of the drawing, the reduced
// callback, the screen-shake matrix and the fighter-list walkers.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_drawing_test {
namespace {

// These are the functions under test. For the render callback's tests the drawing and the shake
// matrix are stubbed as well, so its gates and call order can be checked without running the
// shapes or the model.
constexpr u32 kShakeMtx = 0x8008051C, kDraw = 0x800805C8, kReduced = 0x80080C28, kRender = 0x80080E18;
constexpr u32 kAllFull = 0x80081118, kAllReduced = 0x80081140, kShadowA = 0x80081168, kShadowB = 0x80081200;

constexpr u32 kGetShake = 0x80087074, kCamera = 0x8036A288, kIdentity = 0x803421A4, kConcat = 0x80342204;
constexpr u32 kVisible = 0x80086A8C, kCamMode = 0x80031060, kMatchCam = 0x800310B8, kInvView = 0x80369808;
constexpr u32 kMultVec = 0x80342AA8, kDirty = 0x803732E8, kSlotPass = 0x800750C8, kPassKind = 0x80390EB8;
constexpr u32 kDispAll = 0x803709DC, kAssert = 0x80388220;
constexpr u32 kHit = 0x80009F54, kHurtColour = 0x8007F804, kHurtPair = 0x8000A584, kHurtOwn = 0x8000A244;
constexpr u32 kBubbleA = 0x8000A95C, kBubbleB = 0x8000AB2C, kBubbleC = 0x8000A78C, kSphere = 0x8000A460;
constexpr u32 kChain = 0x800117F4, kCpuShapes = 0x800B395C, kRecord = 0x80014770, kBox = 0x8001E2F8;
constexpr u32 kCapsule = 0x8000A044, kCapsules = 0x8000A1A8, kInvalidate = 0x80361FC4;
constexpr u32 kLights = 0x8009F5AC, kAfterDraw = 0x800C8AF0, kLightsBack = 0x8009F7F8, kTrail = 0x800C2600;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kRoot = 0x80511000;
constexpr u32 kExtra = 0x80590000;
constexpr u32 kKind = 6;

// Links a graphics object, its fighter and a root joint, and stubs the callees with quiet
// defaults: visible, no shake, nothing drawn. Tests replace single stubs or set flag bytes to open
// one path at a time, and build another rig where recorded calls or flags must not mix.
struct DrawRig {
  DrawRig() {
    f.register_unit("vantor/ft/ftdrawcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kFighter + 0x4, kKind);
    // The three floats differ so that an argument check shows which field was passed: 1.25 to hits
    // and capsules, -7.5 to hurt shapes and bubbles, -1.0 to the boxes.
    f.set_f32(kFighter + 0x38, 1.25f);
    f.set_f32(kFighter + 0xB8, -7.5f);
    f.set_f32(kFighter + 0x2C, -1.0f);
    f.stub(kCamera, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80520000; });
    // Adding 0x40 makes the translated pass distinct from the raw one: pass 2 must reach kDispAll
    // as 0x42.
    f.stub(kPassKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x40 + c.regs.gpr[3]; });
    f.stub(kVisible, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kGetShake, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });  // no shake
    f.stub(kHurtColour, [](rt::Cpu& c) { c.regs.gpr[3] = 0x66; });
    for (u32 a : {kIdentity, kConcat, kCamMode, kMatchCam, kInvView, kMultVec, kDirty, kSlotPass, kDispAll,
                  kAssert, kHit, kHurtPair, kHurtOwn, kBubbleA, kBubbleB, kBubbleC, kSphere, kChain, kCpuShapes,
                  kRecord, kBox, kCapsule, kCapsules, kInvalidate, kLights, kAfterDraw, kLightsBack, kTrail, kExtra})
      f.stub(a);
    // Replaces the plain stubs of the shape functions with ones that return 0, meaning nothing was
    // drawn. A nonzero result makes the drawing call kInvalidate.
    for (u32 a : {kHit, kHurtPair, kHurtOwn, kBubbleA, kBubbleB, kBubbleC, kSphere, kChain, kCpuShapes, kRecord, kBox,
                  kCapsule, kCapsules})
      f.stub(a, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    using skeleton_test::kPointerCall;
    using skeleton_test::plant_calls;
    const u32 P = kSlotPass;
    plant_calls(f, kShakeMtx, {kGetShake, kCamera, kIdentity, kConcat});
    // Call n of this list, counted from 1, returns at offset 4 * n, which is how the return offset
    // checks tell apart several sites of one callee. Inserting or moving an entry shifts the later
    // offsets.
    plant_calls(f, kDraw, {kHit, kHurtColour, kHurtPair, kHurtOwn, kHurtPair, kHurtColour, kBubbleA, kHurtColour,
                           kBubbleB, kHurtColour, kBubbleC, kSphere, kChain, kCpuShapes, kRecord, kBox, kBox, kBox,
                           kCapsule, kCapsules, kInvalidate, P, P, P, P, P, P, kLights, kGetShake, kCamera, kIdentity,
                           kConcat, kPassKind, kDispAll, kPointerCall, kAfterDraw, kLightsBack, kPassKind, kDispAll,
                           kTrail});
    plant_calls(f, kReduced, {kLights, P, P, P, P, kGetShake, kCamera, kIdentity, kConcat, kPassKind, kDispAll,
                              kPointerCall, kAfterDraw, kLightsBack, kPassKind, kDispAll});
    plant_calls(f, kRender, {kVisible, kCamMode, kMatchCam, kInvView, kMultVec, kAssert, kAssert, kDirty, P, P, P, P,
                             kPassKind, kShakeMtx, kDispAll, kDraw, P, P, P, P, kPassKind, kShakeMtx, kDispAll, kDraw});
    plant_calls(f, kShadowA, {P, P, P, P});
    plant_calls(f, kShadowB, {P, P, P, P});
  }
  // "name(args)" of the calls to the targets named, in order.
  std::vector<std::string> passes() const {
    // A call with 4 in r4 and 1 in r5 becomes "4/1". The fighter in r3 is left out, so tests that
    // care about it check it separately.
    std::vector<std::string> out;
    for (const auto& c : f.calls())
      if (c.target == kSlotPass) out.push_back(fmt::format("{}/{}", c.arg(4), c.arg(5)));
    return out;
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void render(u32 pass) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = pass;
    f.call(kRender);
  }
  // model goes in r5. With 0 the model is skipped, but the extra tree and the trail are still
  // drawn.
  void draw(u32 pass, u32 model) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = pass;
    f.cpu().regs.gpr[5] = model;
    f.call(kDraw);
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  testing::PortFixture f;
};

class FtDrawing : public ::testing::Test, public DrawRig {};

// --- the render callback ------------------------------------------------

TEST_F(FtDrawing, RenderCallbackGates) {
  // sleeping goes to +0x221F and shown to +0x5C8. The last three fields are expectations: the
  // number of drawing calls, the model flag handed to the drawing in r5, and the number of part
  // passes around it.
  struct Case {
    const char* name;
    u8 sleeping;
    u32 visible, mode, shown;
    u32 draws;  // calls of the drawing
    u32 model_flag;
    u32 part_passes;
  };
  // Mode 1 draws when +0x5C8 is set, with four part passes before and four after. Mode 0 draws
  // either way, but its model flag is the inverse of +0x5C8. Modes 2 and 3 draw nothing.
  const Case cases[] = {
      {"asleep", 0x10, 1, 1, 1, 0, 0, 0},        {"off screen", 0, 0, 1, 1, 0, 0, 0},
      {"mode 2", 0, 1, 2, 1, 0, 0, 0},           {"mode 3", 0, 1, 3, 1, 0, 0, 0},
      {"mode 1, not shown", 0, 1, 1, 0, 0, 0, 0}, {"mode 1", 0, 1, 1, 1, 1, 1, 8},
      {"mode 0, shown", 0, 1, 0, 1, 1, 0, 0},    {"mode 0, not shown", 0, 1, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    DrawRig x;
    x.f.stub(kDraw);
    x.f.stub(kShakeMtx, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    x.f.stub(kVisible, [v = c.visible](rt::Cpu& cpu) { cpu.regs.gpr[3] = v; });
    x.f.stub(kCamMode, [m = c.mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = m; });
    x.f.set_u8(kFighter + 0x221F, c.sleeping);
    x.f.set_u32(kFighter + 0x5C8, c.shown);
    x.f.set_u8(kFighter + 0x21FC, 0x01);
    x.f.set_u8(kFighter + 0x2223, 0x10);
    x.render(3);
    // A sleeping fighter is turned away before visibility is even asked for, so the order of these
    // two gates is checked too.
    EXPECT_EQ(x.f.calls_to(kVisible).size(), c.sleeping ? 0u : 1u) << c.name;
    const auto draws = x.f.calls_to(kDraw);
    ASSERT_EQ(draws.size(), c.draws) << c.name;
    if (c.draws) {
      EXPECT_EQ(draws[0].arg(3), kGObj);
      EXPECT_EQ(draws[0].arg(4), 3u);
      EXPECT_EQ(draws[0].arg(5), c.model_flag) << c.name;
    }
    EXPECT_EQ(x.passes().size(), c.part_passes) << c.name;
    // Mode 0 takes back bit 0x10 of +0x2223, set above, whether or not the fighter is shown.
    if (c.mode == 0 && !c.sleeping) {
      EXPECT_EQ(x.u8_at(kFighter + 0x2223), 0x00) << c.name;
    }
  }
}

TEST_F(FtDrawing, PartPassesSurroundTheDrawingInCameraModeOne) {
  f.stub(kDraw);
  // A nonzero matrix pointer, unlike the rig's answer of no shake, shows that the result of the
  // shake call is what kDispAll receives.
  f.stub(kShakeMtx, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80530000; });
  f.stub(kCamMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.set_u32(kFighter + 0x5C8, 1);
  f.set_u8(kFighter + 0x21FC, 0x01);
  f.set_u8(kFighter + 0x2223, 0x01);
  render(2);
  // One group runs before the drawing and the same group after it. The second argument is 1 just
  // on the last pass of a group.
  EXPECT_EQ(passes(), (std::vector<std::string>{"0/0", "1/0", "2/0", "4/1", "0/0", "1/0", "2/0", "4/1"}));
  const auto disp = f.calls_to(kDispAll);
  ASSERT_EQ(disp.size(), 2u);
  for (const auto& d : disp) {
    EXPECT_EQ(d.arg(3), kRoot);
    EXPECT_EQ(d.arg(4), 0x80530000u);
    EXPECT_EQ(d.arg(5), 0x42u);
    EXPECT_EQ(d.arg(6), 0u);
  }
  const auto shake = f.calls_to(kShakeMtx);
  ASSERT_EQ(shake.size(), 2u);
  // The two matrices lie 0x30 bytes apart on the stack, exactly the size of one matrix of three
  // rows by four floats, so they don't overlap.
  EXPECT_EQ(shake[0].arg(4), shake[0].sp + 0x54);
  EXPECT_EQ(shake[1].arg(4), shake[1].sp + 0x24);
  // The drawing is not the last call, so it must have run before the second display of the model.
  EXPECT_EQ(targets()[targets().size() - 1], kDispAll);
  EXPECT_EQ(u8_at(kFighter + 0x2223), 0x31);  // second pass: 0x20 and 0x10 set
  // A hidden or refracted model gets no part passes but is still drawn.
  for (const auto& [byte, bit] : {std::pair{0x221Eu, u8(0x80)}, std::pair{0x221Eu, u8(0x04)}, std::pair{0x2226u, u8(0x04)}}) {
    DrawRig x;
    x.f.stub(kDraw);
    x.f.stub(kCamMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    x.f.set_u32(kFighter + 0x5C8, 1);
    x.f.set_u8(kFighter + 0x21FC, 0x01);
    // One bit is set per rig, which shows that each of the three is enough by itself to drop the
    // part passes.
    x.f.set_u8(kFighter + byte, bit);
    x.render(0);
    EXPECT_TRUE(x.passes().empty()) << std::hex << byte;
    EXPECT_EQ(x.f.calls_to(kDraw).size(), 1u);
  }
}

TEST_F(FtDrawing, CameraModeOneMovesTheFighterToItsScreenPoint) {
  f.stub(kDraw);
  f.stub(kCamMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(kInvView, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80540000; });
  // Writes its result through r5, the output pointer. The real multiplication doesn't run, so
  // these values can reach the root joint only by being copied from the fighter's position at
  // +0xB0.
  f.stub(kMultVec, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5] + 0, std::bit_cast<u32>(1.5f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(2.5f));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, std::bit_cast<u32>(-3.5f));
  });
  f.set_u8(kFighter + 0x2220, 0x01);
  // With +0x5C8 clear nothing is drawn, yet the position must still be updated: the move comes
  // before that gate.
  f.set_u32(kFighter + 0x5C8, 0);
  render(1);
  const auto mv = f.calls_to(kMultVec).at(0);
  EXPECT_EQ(mv.arg(3), 0x80540000u);
  EXPECT_EQ(mv.arg(4), kFighter + 0x2350);
  EXPECT_EQ(mv.arg(5), kFighter + 0xB0);
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x38), std::bit_cast<u32>(1.5f));
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x3C), std::bit_cast<u32>(2.5f));
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x40), std::bit_cast<u32>(-3.5f));
  // The root's flag word is zero here, so the new translation has to be followed by one dirty
  // call.
  ASSERT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(f.calls_to(kDirty)[0].arg(3), kRoot);
  EXPECT_TRUE(f.calls_to(kDraw).empty());
  // A dirty root, or one the engine holds, is not marked.
  for (u32 flags : {0x40u, 0x02000000u}) {
    DrawRig x;
    x.f.stub(kDraw);
    x.f.stub(kCamMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    x.f.set_u8(kFighter + 0x2220, 0x01);
    // Either flag alone suppresses the dirty call, although the root is still moved.
    x.f.set_u32(kRoot + 0x14, flags);
    x.render(1);
    EXPECT_TRUE(x.f.calls_to(kDirty).empty()) << std::hex << flags;
  }
}

// --- the drawing --------------------------------------------------------

TEST_F(FtDrawing, DebugShapesEachByTheirFlag) {
  // Every bit except 0x01 is set. That selects the debug shapes and leaves out the model, tree and
  // trail, even though draw is given model flag 1.
  f.set_u8(kFighter + 0x21FC, 0xFE);
  f.set_u8(kFighter + 0x2223, 0x04);
  f.set_u8(kFighter + 0x2218, 0x12);
  f.set_u8(kFighter + 0x221B, 0x80);
  f.set_u8(kFighter + 0x119E, 2);
  f.set_u8(kFighter + 0x166C, 1);
  // Two chains, with slots 0x18 bytes apart at +0x2F0 and +0x308. Their first words differ so that
  // the sixth register argument can be traced to its slot.
  f.set_u32(kFighter + 0x3E0, 2);
  f.set_u32(kFighter + 0x2F0, 0x111);
  f.set_u32(kFighter + 0x308, 0x222);
  // These two global words are expected as copies on the drawing's stack, at sp + 0xAC and sp +
  // 0xA8, and the chain call gets the addresses of the copies.
  f.set_u32(0x804D836C, 0xAABBCCDD);
  f.set_u32(0x804D8370, 0x11223344);
  draw(2, 1);
  const auto hits = f.calls_to(kHit);
  ASSERT_EQ(hits.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    // Hit records are 0x138 bytes apart, so the fourth is at +0x914 + 0x3A8 = +0xCBC.
    EXPECT_EQ(hits[i].arg(3), kFighter + 0x914 + 0x138 * i);
    EXPECT_EQ(hits[i].arg(4), 2u);
    EXPECT_EQ(hits[i].farg(1), 1.25);
  }
  const auto hurt = f.calls_to(kHurtOwn);
  ASSERT_EQ(hurt.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(hurt[i].arg(3), kFighter + 0x11A0 + 0x4C * i);
    EXPECT_EQ(hurt[i].arg(4), 2u);
    EXPECT_EQ(hurt[i].arg(5), 0x66u);
    EXPECT_EQ(hurt[i].farg(1), -7.5);
  }
  EXPECT_EQ(f.calls_to(kHurtColour).size(), 5u);  // two capsules and three bubbles
  EXPECT_EQ(f.calls_to(kBubbleA).at(0).arg(3), kFighter + 0x19E4);
  EXPECT_EQ(f.calls_to(kBubbleB).at(0).arg(3), kFighter + 0x1A08);
  EXPECT_EQ(f.calls_to(kBubbleC).at(0).arg(3), kFighter + 0x19C0);
  EXPECT_EQ(f.calls_to(kSphere).at(0).arg(3), kFighter + 0x1670);
  // Each shape gets its record and the render pass; the bubbles also m and
  // the depth (+0xB8), the capsules the scale (+0x38).
  for (const u32 bubble : {kBubbleA, kBubbleB, kBubbleC}) {
    const testing::StubCall call = f.calls_to(bubble).at(0);
    // Comparing the whole call text also catches an extra or missing argument, which single
    // argument checks would let through.
    EXPECT_EQ(testing::call_text(call), fmt::format("{:08X}({:08X}, 00000002, 00000066, -7.5)", bubble, call.arg(3)));
  }
  EXPECT_EQ(testing::call_text(f.calls_to(kSphere).at(0)), "8000A460(80501670, 00000002)");
  const auto chains = f.calls_to(kChain);
  ASSERT_EQ(chains.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(chains[i].arg(3), kFighter + 0x2F4 + 0x18 * i);
    EXPECT_EQ(chains[i].arg(4), chains[i].sp + 0xAC);
    EXPECT_EQ(chains[i].arg(5), chains[i].sp + 0xA8);
    EXPECT_EQ(chains[i].arg(6), i ? 0x222u : 0x111u);
    EXPECT_EQ(chains[i].arg(7), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), chains[i].sp + 0xAC), 0xAABBCCDDu);
    EXPECT_EQ(rt::read32(f.cpu(), chains[i].sp + 0xA8), 0x11223344u);
  }
  EXPECT_EQ(f.calls_to(kCpuShapes).size(), 1u);
  EXPECT_EQ(f.calls_to(kRecord).at(0).arg(3), kFighter + 0x1930);
  EXPECT_EQ(f.calls_to(kRecord).at(0).arg(4), 2u) << "the render pass";
  const auto boxes = f.calls_to(kBox);
  ASSERT_EQ(boxes.size(), 2u);  // on the ground
  EXPECT_EQ(boxes[0].arg(3), kFighter + 0x294);
  EXPECT_EQ(boxes[0].arg(5), 0x804D3A88u);
  EXPECT_EQ(boxes[1].arg(3), kFighter + 0x2A4);
  EXPECT_EQ(boxes[1].arg(5), 0x804D3A90u);
  EXPECT_EQ(boxes[0].arg(4), kFighter + 0xB0);
  EXPECT_EQ(boxes[0].farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kCapsule).at(0).arg(3), kFighter + 0x1064);
  ASSERT_EQ(f.calls_to(kCapsules).size(), 2u);
  // The second capsule follows the first by 0x2C bytes, at +0x1640.
  EXPECT_EQ(f.calls_to(kCapsules)[1].arg(3), kFighter + 0x1614 + 0x2C);
  EXPECT_EQ(testing::call_text(f.calls_to(kCapsule).at(0)), "8000A044(80501064, 00000002, 1.25)");
  for (const auto& capsule : f.calls_to(kCapsules))
    EXPECT_EQ(testing::call_text(capsule), fmt::format("8000A1A8({:08X}, 00000002, 1.25)", capsule.arg(3)));
  // Nothing drew, so the graphics state stays; bit 0x01 clear: no model,
  // tree or trail.
  EXPECT_TRUE(f.calls_to(kInvalidate).empty());
  EXPECT_TRUE(f.calls_to(kTrail).empty());
  EXPECT_TRUE(passes().empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800805C8u, 0x8001E2F8u), (std::vector<u32>{64, 68}));
  // Offset 8 comes twice because both hurt capsules use one site in a loop. The three bubbles have
  // sites of their own: the 6th, 8th and 10th planted calls give 24, 32 and 40.
  EXPECT_EQ(testing::return_offsets(f, 0x800805C8u, 0x8007F804u), (std::vector<u32>{8, 8, 24, 32, 40}));
}

TEST_F(FtDrawing, HurtCapsuleColourPairs) {
  // own is the expected number of kHurtOwn calls. pair is the value expected in r4 of kHurtPair,
  // with 0 meaning that it isn't called.
  struct Case {
    u8 all_one;
    u32 a, b;  // +0x1988, +0x198C
    u32 own, pair;
  };
  // Bit 0x02 of +0x221D wins: it gives pair 1 even when both words are 2. Otherwise a 2 in either
  // word gives pair 2, else a 1 gives pair 1, and two zeros leave the capsules their own colours.
  for (const Case c : {Case{0x02, 2, 2, 0, 1}, Case{0, 0, 0, 2, 0}, Case{0, 1, 0, 0, 1}, Case{0, 0, 2, 0, 2},
                       Case{0, 2, 1, 0, 2}}) {
    DrawRig x;
    x.f.set_u8(kFighter + 0x21FC, 0x02);
    x.f.set_u8(kFighter + 0x119E, 2);
    x.f.set_u8(kFighter + 0x221D, c.all_one);
    x.f.set_u32(kFighter + 0x1988, c.a);
    x.f.set_u32(kFighter + 0x198C, c.b);
    x.draw(0, 1);
    EXPECT_EQ(x.f.calls_to(kHurtOwn).size(), c.own) << c.a << c.b;
    const auto pair = x.f.calls_to(kHurtPair);
    // Two capsules are set up, so a pair colour means two calls, and then kHurtOwn must have none.
    ASSERT_EQ(pair.size(), c.pair ? 2u : 0u);
    for (const auto& p : pair) {
      EXPECT_EQ(p.arg(4), c.pair) << c.a << c.b;
      EXPECT_EQ(p.arg(5), 0u);
      EXPECT_EQ(p.arg(6), 0x66u);
    }
  }
}

TEST_F(FtDrawing, ModelStepsWithLightsShakeAndKindExtras) {
  struct Case {
    u8 b2223, b2226, b2227;
    std::vector<std::string> order;
  };
  // Bit 0x01 of +0x2223 or bit 0x10 of +0x2227 swaps the last two passes: 2 then 0 becomes 0 then
  // 2. The final pass carries the 1 in both orders.
  const Case cases[] = {
      {0x00, 0x00, 0x00, {"1/0", "4/0", "2/0", "0/1"}},
      {0x01, 0x00, 0x00, {"1/0", "4/0", "0/0", "2/1"}},
      {0x00, 0x00, 0x10, {"1/0", "4/0", "0/0", "2/1"}},
  };
  for (const Case& c : cases) {
    DrawRig x;
    x.f.set_u8(kFighter + 0x21FC, 0x01);
    // Bit 0x20 is added on top of the case's value because the drawing must clear it. The later
    // check therefore expects plain b2223.
    x.f.set_u8(kFighter + 0x2223, u8(c.b2223 | 0x20));
    x.f.set_u8(kFighter + 0x2226, c.b2226);
    x.f.set_u8(kFighter + 0x2227, c.b2227);
    x.f.set_u8(kFighter + 0x2228, 0xFF);
    // The table holds one function pointer per kind. Kind 6 reads 0x803C20CC + 0x18 = 0x803C20E4,
    // and kPointerCall in the planted list stands for that indirect call.
    x.f.set_u32(0x803C20CC + 4 * kKind, kExtra);
    x.draw(1, 1);
    EXPECT_EQ(x.passes(), c.order);
    EXPECT_EQ(x.u8_at(kFighter + 0x2223), c.b2223);
    EXPECT_EQ(x.u8_at(kFighter + 0x2227), u8(c.b2227 | 0x01));
    EXPECT_EQ(x.u8_at(kFighter + 0x2228), 0x7F);
    // Keeps just the milestones. Slot passes are compared above, and the shake query and pass
    // translation would only clutter the order, in which the lights must be put back after the
    // extras and before the trail.
    std::vector<u32> order;
    for (u32 t : x.targets())
      if (t == kLights || t == kDispAll || t == kExtra || t == kAfterDraw || t == kLightsBack || t == kTrail)
        order.push_back(t);
    EXPECT_EQ(order, (std::vector<u32>{kLights, kDispAll, kExtra, kAfterDraw, kLightsBack, kTrail}));
    const auto disp = x.f.calls_to(kDispAll).at(0);
    EXPECT_EQ(disp.arg(3), kRoot);
    EXPECT_EQ(disp.arg(4), 0u);  // no shake
    EXPECT_EQ(disp.arg(5), 0x41u);
    const auto extra = x.f.calls_to(kExtra).at(0);
    EXPECT_EQ(extra.arg(3), kGObj);
    EXPECT_EQ(extra.arg(4), 1u);
    EXPECT_EQ(extra.arg(5), 0u);
    EXPECT_EQ(x.f.calls_to(kTrail).at(0).arg(3), kGObj);
    EXPECT_EQ(x.f.calls_to(kTrail).at(0).arg(4), 1u);
  }
}

TEST_F(FtDrawing, ShakenModelGetsTheShiftedViewingMatrix) {
  // Follows the shake from the query through the matrix product to its two users, the model
  // display and the kind's extra function.
  f.set_u8(kFighter + 0x21FC, 0x01);
  // Added to each of the three shake components: 2, -1 and 0 become 2.5, -0.5 and 0.5.
  f.set_f32(0x804D8368, 0.5f);
  f.stub(kGetShake, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4] + 0, std::bit_cast<u32>(2.0f));
    rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(-1.0f));
    rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(0.0f));
    c.regs.gpr[3] = 1;
  });
  std::vector<u32> column;
  // Reads the matrix during the call, while the caller's stack frame is live. Rows are 0x10 bytes
  // long, so 0x0C, 0x1C and 0x2C are the last element of each row, the translation column.
  f.stub(kConcat, [&column](rt::Cpu& c) {
    for (u32 off : {0x0Cu, 0x1Cu, 0x2Cu}) column.push_back(rt::read32(c, c.regs.gpr[4] + off));
  });
  f.set_u32(0x803C20CC + 4 * kKind, kExtra);
  draw(0, 1);
  const auto concat = f.calls_to(kConcat).at(0);
  EXPECT_EQ(concat.arg(3), 0x80520000u + 0x54);
  // The shift matrix at sp + 0x48 is 0x30 bytes long and the product starts right behind it at sp
  // + 0x78.
  EXPECT_EQ(concat.arg(4), concat.sp + 0x48);
  EXPECT_EQ(concat.arg(5), concat.sp + 0x78);
  EXPECT_EQ(f.calls_to(kIdentity).at(0).arg(3), concat.sp + 0x48);
  EXPECT_EQ(column, (std::vector<u32>{std::bit_cast<u32>(2.5f), std::bit_cast<u32>(-0.5f), std::bit_cast<u32>(0.5f)}));
  EXPECT_EQ(f.calls_to(kDispAll).at(0).arg(4), concat.sp + 0x78);
  EXPECT_EQ(f.calls_to(kExtra).at(0).arg(5), concat.sp + 0x78);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800805C8u, 0x800750C8u), (std::vector<u32>{88, 92, 104, 108}));
  // The slot passes above return at 88, 92, 104 and 108, so this path skips the sites at 96 and
  // 100. The model display is the 34th planted call, hence 136; the extra tree's site would give
  // 156.
  EXPECT_EQ(testing::return_offsets(f, 0x800805C8u, 0x803709DCu), (std::vector<u32>{136}));
  EXPECT_EQ(testing::return_offsets(f, 0x800805C8u, 0x80390EB8u), (std::vector<u32>{132}));
}

TEST_F(FtDrawing, ExtraTreeAndTrailComeAfterTheModelButNotWithoutIt) {
  // A nonzero pointer at +0x20A0 is the root of the extra tree. The rig leaves it zero, so other
  // tests see no second display call.
  f.set_u32(kFighter + 0x20A0, 0x80560000);
  f.set_u8(kFighter + 0x21FC, 0x01);
  draw(2, 0);  // model flag 0: no model, tree and trail still drawn
  EXPECT_TRUE(passes().empty());
  EXPECT_TRUE(f.calls_to(kLights).empty());
  const auto disp = f.calls_to(kDispAll);
  ASSERT_EQ(disp.size(), 1u);
  EXPECT_EQ(disp[0].arg(3), 0x80560000u);
  EXPECT_EQ(disp[0].arg(4), 0u);
  EXPECT_EQ(disp[0].arg(5), 0x42u);
  EXPECT_EQ(f.calls_to(kTrail).size(), 1u);
  DrawRig x;
  x.f.set_u32(kFighter + 0x20A0, 0x80560000);
  x.f.set_u8(kFighter + 0x21FC, 0x02);
  // One hit shape now reports that it drew something, which must lead to a single kInvalidate with
  // every bit of its mask set.
  x.f.stub(kHit, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The model flag is 1 this time but bit 0x01 of +0x21FC is clear. With the first half, this
  // shows that the tree and trail depend on the bit and not on the flag.
  x.draw(0, 1);
  EXPECT_TRUE(x.f.calls_to(kDispAll).empty());
  EXPECT_TRUE(x.f.calls_to(kTrail).empty());
  ASSERT_EQ(x.f.calls_to(kInvalidate).size(), 1u);
  EXPECT_EQ(x.f.calls_to(kInvalidate)[0].arg(3), 0xFFFFFFFFu);
}

// --- the reduced callback, the shake matrix and the walkers --------------

TEST_F(FtDrawing, ReducedCallbackDrawsModelAndExtrasOnly) {
  // All debug bits are on as well, so the absence of hit shapes below comes from the callback
  // itself and not from unset flags.
  f.set_u8(kFighter + 0x21FC, 0xFF);
  f.set_u32(kFighter + 0x5BC, 1);
  f.set_u8(kFighter + 0x2223, 0x31);
  f.set_u8(kFighter + 0x2227, 0x01);
  f.set_u8(kFighter + 0x2228, 0x00);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 2;
  const auto log = f.call(kReduced);
  EXPECT_EQ(passes(), (std::vector<std::string>{"0/0", "2/0", "4/0", "1/1"}));
  std::vector<std::string> flags;
  // Keeps stores to 0x80502200 through 0x805022FF, the fighter's flag bytes, in the order they
  // were made.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("805022", 0) == 0) flags.push_back(s);
  // +0x2223 goes from 0x31 to 0x11 to 0x01, losing bit 0x20 and then 0x10. The other two bytes
  // move opposite to the full drawing: +0x2227 loses bit 0x01 and +0x2228 gains 0x80.
  EXPECT_EQ(flags, (std::vector<std::string>{"80502223: 11", "80502223: 01", "80502227: 00", "80502228: 80"}));
  EXPECT_TRUE(f.calls_to(kHit).empty());
  EXPECT_TRUE(f.calls_to(kTrail).empty());
  EXPECT_TRUE(f.calls_to(kVisible).empty());
  EXPECT_EQ(f.calls_to(kLights).size(), 1u);
  EXPECT_EQ(f.calls_to(kLightsBack).size(), 1u);
  // Bit 0x01 clear: nothing at all.
  DrawRig x;
  x.f.set_u8(kFighter + 0x21FC, 0xFE);
  x.f.cpu().regs.gpr[3] = kGObj;
  x.f.cpu().regs.gpr[4] = 2;
  x.f.call(kReduced);
  EXPECT_TRUE(x.f.calls().empty());
}

TEST_F(FtDrawing, ShakeMatrixIsBuiltOnlyWhenTheFighterShakes) {
  constexpr u32 kOut = 0x80570000;
  // A marker in the output matrix. Without shake the function must return 0 and leave it
  // untouched.
  f.set_u32(kOut, 0x12345678);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = kOut;
  f.stub(kGetShake, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.call(kShakeMtx);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kOut), 0x12345678u);
  // The camera is not asked for at all when there is no shake, so the matrix work is skipped
  // entirely.
  EXPECT_EQ(targets(), std::vector<u32>{kGetShake});
  EXPECT_EQ(f.calls_to(kGetShake)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kGetShake)[0].arg(4), f.calls_to(kGetShake)[0].sp + 0x08);
  DrawRig x;
  x.f.stub(kGetShake, [](rt::Cpu& c) {
    // Only the first two components are written. The third stays zero, as the last value of the
    // column confirms.
    rt::write32(c, c.regs.gpr[4] + 0, std::bit_cast<u32>(1.5f));
    rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(-0.25f));
    c.regs.gpr[3] = 1;
  });
  std::vector<u32> column;
  x.f.stub(kConcat, [&column](rt::Cpu& c) {
    for (u32 off : {0x0Cu, 0x1Cu, 0x2Cu}) column.push_back(rt::read32(c, c.regs.gpr[4] + off));
  });
  x.f.cpu().regs.gpr[3] = kGObj;
  x.f.cpu().regs.gpr[4] = kOut;
  x.f.call(kShakeMtx);
  // With shake the return value is the caller's own matrix, so callers can pass the result
  // straight on as a pointer, or as null when nothing shakes.
  EXPECT_EQ(x.f.cpu().regs.gpr[3], kOut);
  const auto concat = x.f.calls_to(kConcat).at(0);
  EXPECT_EQ(concat.arg(3), 0x80520054u);
  EXPECT_EQ(concat.arg(4), concat.sp + 0x20);
  EXPECT_EQ(concat.arg(5), kOut);
  EXPECT_EQ(column, (std::vector<u32>{std::bit_cast<u32>(1.5f), std::bit_cast<u32>(-0.25f), 0u}));
}

TEST_F(FtDrawing, WalkersVisitEveryFighterOfTheList) {
  constexpr u32 kHeads = 0x80580000, kG2 = 0x80581000, kF2 = 0x80582000;
  f.set_u32(0x804D782C, kHeads);
  // An empty list first.
  for (u32 fn : {kAllFull, kAllReduced, kShadowA, kShadowB}) {
    // The list head at kHeads + 0x20 is still zero here, so the walkers must return without
    // touching an object.
    f.call(fn);
    EXPECT_TRUE(f.calls().empty());
  }
  f.set_u32(kHeads + 0x20, kGObj);
  // The second object's own next pointer at +0x8 stays zero and ends the walk.
  f.set_u32(kGObj + 0x8, kG2);
  f.set_u32(kG2 + 0x2C, kF2);
  f.set_u32(kFighter + 0x5BC, 1);
  // This walker calls nothing; it stores the address of the reduced callback in +0x1C of both
  // objects. The full walker then has to replace both values.
  f.call(kAllReduced);
  EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x1C), 0x80080C28u);
  EXPECT_EQ(rt::read32(f.cpu(), kG2 + 0x1C), 0x80080C28u);
  f.call(kAllFull);
  EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x1C), 0x80080E18u);
  EXPECT_EQ(rt::read32(f.cpu(), kG2 + 0x1C), 0x80080E18u);
  f.call(kShadowA);
  // Four passes for two listed fighters: the second has +0x5BC clear and is skipped.
  EXPECT_EQ(passes(), (std::vector<std::string>{"1/0", "2/0", "4/0", "0/1"}));
  for (const auto& c : f.calls()) {
    EXPECT_EQ(c.arg(3), kFighter);
  }
  DrawRig x;
  x.f.set_u32(0x804D782C, kHeads);
  x.f.set_u32(kHeads + 0x20, kGObj);
  x.f.set_u32(kGObj + 0x8, kG2);
  x.f.set_u32(kG2 + 0x2C, kF2);
  // Now just the second fighter has +0x5BC set, so the walker has to pass over the first and go
  // on. Its order starts with 0 and ends with 1, the reverse of the other shadow walker.
  x.f.set_u32(kF2 + 0x5BC, 1);
  x.f.call(kShadowB);
  EXPECT_EQ(x.passes(), (std::vector<std::string>{"0/0", "2/0", "4/0", "1/1"}));
  for (const auto& c : x.f.calls()) {
    EXPECT_EQ(c.arg(3), kF2);
  }
}

}  // namespace
}  // namespace korv::game::ft_skeleton_drawing_test
