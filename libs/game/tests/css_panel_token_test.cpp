// The player token process on the port fixture: hidden tokens change
// nothing, the colour index by screen, teams and slot type, the colour and
// port-label refresh on a change or every 40 frames, a free token beside a
// NaN position, and a held token following its cursor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_token {
namespace {

namespace at {
constexpr u32 token = 0x80262648;
constexpr u32 find_joint = 0x80011E24, foreach_anim = 0x80364C08, anim_all = 0x80370928,
              set_flags_all = 0x80371D9C, clear_flags_all = 0x80371F9C, dirty = 0x803732E8, randf = 0x80380528,
              atanf = 0x80022E68, sinf = 0x803263D4, cosf = 0x80326240, assert_ = 0x80388220;
}  // namespace at

const std::vector<u32> kCallees = {at::find_joint, at::foreach_anim, at::anim_all, at::set_flags_all,
                                   at::clear_flags_all, at::dirty, at::randf, at::atanf, at::sinf, at::cosf,
                                   at::assert_};
constexpr u32 kCopies = 8;

constexpr u32 kRecord = 0x80480000;
constexpr u32 kPortState = 0x803F0DFC, kIcons = 0x803F0B24;
constexpr u32 kTokens = 0x80490000, kCursors = 0x80491000;
constexpr u32 kGObj = 0x80600000, kJoint = 0x80610000, kSubJoints = 0x80620000;

u32 token(u32 p) { return kTokens + 0x40 * p; }
u32 state(u32 p) { return kPortState + 36 * p; }

struct CssToken : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    stub_and_plant_copies(f, at::token, kCallees, kCopies);
    f.stub(at::find_joint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kSubJoints + 0x100 * c.regs.gpr[5]); });
    f.stub(at::randf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.75; });
    for (u32 c : {at::atanf, at::sinf, at::cosf}) f.stub(c, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 0.5; });
    f.set_u32(0x804D6CB0, kRecord);
    f.set_u8(kRecord + 2, 0);
    f.set_u8(kRecord + 24, 0);
    f.set_u8(0x804D6CF5, 4);
    f.set_u8(0x804D6CF0, 2);
    f.set_bytes(0x804D50E0, {5, 6, 7});
    f.set_f32(0x804DC520, 2.7f);
    f.set_f32(0x804DC524, -2.0f);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, token(1));
    for (u32 p = 0; p < 4; ++p) {
      f.set_u32(0x804A0BD0 + 4 * p, token(p));
      f.set_u32(0x804A0BC0 + 4 * p, kCursors + 0x20 * p);
      f.set_u8(token(p) + 4, p);
      f.set_u8(token(p) + 5, 1 + p);  // every other token held: no spreading
      f.set_f32(token(p) + 8, 10.0f * p);
      f.set_f32(token(p) + 12, 20.0f * p);
      f.set_u8(state(p) + 0x0A, p % 3);
      f.set_u8(state(p) + 0x0B, 0);
      f.set_u8(state(p) + 0x0E, 3 + p);
      f.set_f32(kCursors + 0x20 * p + 12, 100.0f + p);
      f.set_f32(kCursors + 0x20 * p + 16, 200.0f + p);
    }
    for (u32 k = 0; k < 26; ++k) {
      f.set_f32(kIcons + 28 * k + 12, -1000.0f);
      f.set_f32(kIcons + 28 * k + 16, 1000.0f);
      f.set_f32(kIcons + 28 * k + 20, 1000.0f);
      f.set_f32(kIcons + 28 * k + 24, -1000.0f);
    }
  }
  mem::WriteLog run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    auto log = f.call(at::token);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return log;
  }
  u8 rd8(u32 a) { return rt::read8(f.cpu(), a); }
  f32 rdf(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
};

TEST_F(CssToken, HiddenTokensChangeNothingElse) {
  for (const auto& [type, icon] : {std::pair<u8, u8>{3, 4}, {0, 25}, {1, 200}}) {
    SCOPED_TRACE(::testing::Message() << int(type) << "/" << int(icon));
    f.set_u8(state(1) + 0x0B, type);
    f.set_u8(state(1) + 0x0E, icon);
    f.set_u8(token(1) + 6, 0x33);
    f.set_u8(token(1) + 7, 0x21);
    const auto log = run();
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, at::set_flags_all);
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
    EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
    for (const auto& w : log) EXPECT_GE(w.addr, testing::kStackTop - 168) << std::hex << w.addr;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80371D9Cu), (std::vector<u32>{104}));
}

TEST_F(CssToken, ColourIndexByScreenTeamsAndSlotType) {
  struct Case {
    u8 panels, teams, port, type, team;
    u8 colour;
  };
  const Case cases[] = {
      {4, 0, 1, 0, 0, 1}, {4, 0, 3, 0, 2, 3}, {4, 0, 1, 1, 0, 8},  // without teams: the port, 8 for a computer
      {4, 1, 1, 0, 2, 7}, {4, 1, 2, 1, 1, 10}, {4, 3, 0, 1, 0, 9}, // teams: the team's colour, +4 for a computer
      {1, 0, 0, 0, 0, 2}, {1, 1, 1, 0, 1, 8}, {1, 0, 0, 1, 0, 2},  // one panel: the player's colour, else 8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.panels) << " teams " << int(c.teams) << " port " << int(c.port)
                                      << " type " << int(c.type));
    f.set_u8(0x804D6CF5, c.panels);
    f.set_u8(kRecord + 24, c.teams);
    f.set_u32(kGObj + 0x2C, token(c.port));
    f.set_u8(state(c.port) + 0x0B, c.type);
    f.set_u8(state(c.port) + 0x0A, c.team);
    f.set_u8(token(c.port) + 6, c.colour);  // unchanged: no refresh below 40
    f.set_u8(token(c.port) + 7, 0);
    run();
    EXPECT_EQ(rd8(token(c.port) + 6), c.colour);
    EXPECT_EQ(rd8(token(c.port) + 7), 1);
    EXPECT_TRUE(f.calls_to(at::foreach_anim).empty());
    const auto shown = f.calls_to(at::clear_flags_all);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].arg(3), kJoint);
    EXPECT_EQ(shown[0].arg(4), 0x10u) << "the hidden flag";
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80022E68u), (std::vector<u32>{232}));
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80326240u), (std::vector<u32>{296}));
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x803263D4u), (std::vector<u32>{264}));
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x803732E8u), (std::vector<u32>{164, 168, 172}));
}

TEST_F(CssToken, RefreshesTheLabelAndColourOnAChangeOrEveryFortyFrames) {
  struct Case {
    u8 panels, port, before, timer;
    bool refresh;
    f64 label;  // frame of the port label
    u32 label_slot;
  };
  const Case cases[] = {
      {4, 1, 1, 38, false, 0, 0},  {4, 1, 1, 39, true, 4.0, 24}, {4, 1, 7, 0, true, 4.0, 24},
      {4, 3, 3, 39, true, 12.0, 24}, {1, 0, 0, 5, true, 8.0, 16},  // one panel: the player's port 2
      {1, 1, 8, 39, true, 16.0, 40},                              // colour 8: the label frame 16
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.panels) << " port " << int(c.port) << " timer " << int(c.timer));
    f.set_u8(0x804D6CF5, c.panels);
    f.set_u32(kGObj + 0x2C, token(c.port));
    f.set_u8(token(c.port) + 6, c.before);
    f.set_u8(token(c.port) + 7, c.timer);
    run();
    const u8 colour = rd8(token(c.port) + 6);
    EXPECT_EQ(rd8(token(c.port) + 7), c.refresh ? 0 : c.timer + 1);
    const auto anims = f.calls_to(at::foreach_anim);
    const auto joints = f.calls_to(at::find_joint);
    if (!c.refresh) {
      EXPECT_TRUE(anims.empty());
      EXPECT_TRUE(joints.empty());
      continue;
    }
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0].arg(3), kJoint);
    EXPECT_EQ(joints[0].arg(4), testing::kStackTop - 168 + c.label_slot);
    EXPECT_EQ(joints[0].arg(5), 4u);
    EXPECT_EQ(joints[0].arg(6), 0xFFFFFFFFu);
    EXPECT_EQ(joints[1].arg(4), testing::kStackTop - 168 + 36);
    EXPECT_EQ(joints[1].arg(5), 3u);
    ASSERT_EQ(anims.size(), 3u);
    EXPECT_EQ(anims[0].arg(3), kSubJoints + 0x400);
    EXPECT_EQ(anims[0].arg(5), 0x400u);
    EXPECT_EQ(anims[0].farg(1), c.label);
    EXPECT_TRUE(anims[0].float_args());
    EXPECT_EQ(anims[1].arg(5), 0x400u);
    EXPECT_EQ(anims[1].arg(7), 6u);
    EXPECT_FALSE(anims[1].float_args());
    EXPECT_EQ(anims[2].arg(3), kSubJoints + 0x300);
    EXPECT_EQ(anims[2].arg(5), 0x80u);
    EXPECT_EQ(anims[2].farg(1), 40.0 * colour);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80011E24u), (std::vector<u32>{4, 8}));
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80364C08u), (std::vector<u32>{36, 40, 44}));
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80370928u), (std::vector<u32>{68, 72}));
}

// A NaN in either token's position makes the offset NaN: the draw loop ends
// at once (a NaN is not 0), the squared distance is not below 8, and the
// confining compares all fail, so nothing moves the token in any pass.
TEST_F(CssToken, AFreeTokenFacingANaNPositionIsNeitherPushedNorConfined) {
  struct Case {
    const char* what;
    u32 field;  // token and offset that hold the NaN
    u32 x_after;
    f64 angle;  // the shown position's direction: the NaN x is not below 0
  };
  const Case cases[] = {
      {"own x", token(1) + 8, 0x7FC00042, f64(-1.5707964f)},
      {"other's x", token(0) + 8, std::bit_cast<u32>(10.0f), f64(1.5707964f)},
      {"other's y", token(0) + 12, std::bit_cast<u32>(10.0f), f64(1.5707964f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(token(0) + 8, 0.0f);
    f.set_f32(token(0) + 12, 0.0f);
    f.set_f32(token(1) + 8, 10.0f);
    f.set_f32(token(1) + 12, 20.0f);
    f.set_u8(token(0) + 5, 0);
    f.set_u8(token(1) + 5, 0);
    f.set_u32(c.field, 0x7FC00042);
    f.set_f32(token(1) + 0x10, 5.0f);
    f.set_f32(token(1) + 0x14, 20.0f);
    run();
    EXPECT_EQ(f.calls_to(at::randf).size(), 40u) << "one draw for each offset, in each of the 20 passes";
    EXPECT_TRUE(f.calls_to(at::atanf).empty());
    EXPECT_EQ(rt::read32(f.cpu(), token(1) + 8), c.x_after);
    EXPECT_EQ(rdf(token(1) + 12), 20.0f);
    const auto sines = f.calls_to(at::sinf);
    ASSERT_EQ(sines.size(), 1u);
    EXPECT_EQ(sines[0].farg(1), c.angle);
    ASSERT_EQ(f.calls_to(at::cosf).size(), 1u);
    EXPECT_EQ(rdf(token(1) + 0x10), 6.5f);
    EXPECT_EQ(rdf(token(1) + 0x14), 21.5f);
  }
}

TEST_F(CssToken, AHeldTokenFollowsItsCursor) {
  f.set_u32(kGObj + 0x2C, token(1));
  f.set_u8(token(1) + 5, 3);  // held by port 2's cursor
  run();
  EXPECT_EQ(rdf(token(1) + 8), 2.7f + 102.0f);
  EXPECT_EQ(rdf(token(1) + 12), -2.0f + 202.0f);
  EXPECT_TRUE(f.calls_to(at::randf).empty());
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 168 + 8), kRecord);
  EXPECT_EQ(f.calls().back().target, at::anim_all);
  EXPECT_EQ(f.calls().back().arg(3), kJoint);
}

// A free token spreads from every other free token in each of the 20 passes:
// the x draw repeats from its own site until the offset is not 0, then the y
// draw from the next site does the same.
TEST_F(CssToken, SpreadingDrawsEachOffsetFromItsOwnSite) {
  struct Case {
    const char* name;
    f32 tx, ty;
    std::vector<f64> draws;  // the first draws; later ones answer 0.75
    std::vector<u32> first_pass;
  };
  constexpr u32 kX = 196, kY = 200;  // after the first and second planted bls of the draw
  const Case cases[] = {
      {"x offset zero at first", 0.0f, 20.0f, {0.5}, {kX, kX, kY}},
      {"y offset zero at first", 10.0f, 0.0f, {0.75, 0.5}, {kX, kY, kY}},
      {"neither", 10.0f, 20.0f, {}, {kX, kY}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    size_t next = 0;
    f.stub(at::randf, [&k, &next](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = next < k.draws.size() ? k.draws[next] : 0.75;
      ++next;
    });
    f.set_u8(token(0) + 5, 0);  // port 0's token free at (0, 0)
    f.set_u8(token(1) + 5, 0);
    f.set_f32(token(1) + 8, k.tx);
    f.set_f32(token(1) + 12, k.ty);
    run();
    std::vector<u32> want = k.first_pass;
    for (int pass = 1; pass < 20; ++pass) want.insert(want.end(), {kX, kY});
    EXPECT_EQ(testing::return_offsets(f, at::token, at::randf), want);
  }
}

// A token object without a joint stops at the translation's first setter,
// from its own assertion site (the assertion does not return).
TEST_F(CssToken, AMissingJointStopsAtTheFirstTranslationSetter) {
  struct AssertStop {};
  f.stub(at::assert_, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(kGObj + 0x28, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(at::token), AssertStop);
  const auto stops = f.calls_to(at::assert_);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ((std::vector<u32>{stops[0].arg(3), stops[0].arg(4), stops[0].arg(5)}),
            (std::vector<u32>{0x804D511C, 932, 0x804D5124}));
  EXPECT_EQ(testing::return_offsets(f, at::token, at::assert_), (std::vector<u32>{324}));  // the first planted bl at 320
}

}  // namespace
}  // namespace korv::game::css_panel_token
