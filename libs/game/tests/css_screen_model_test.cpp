// The screen model's per-frame process on the port fixture: joint 39's
// request by the frame counter, the icon flash timers, the four-panel timers
// with their plate frames by rules byte and the shown number, the single
// panel's list scroll, and the dimming of panels whose token is held.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_screen_model {
namespace {

namespace at {
constexpr u32 model = 0x8025F0E0;
constexpr u32 find_joint = 0x80011E24, foreach_anim = 0x80364C08, anim_all = 0x80370928, get_dobj = 0x80371BEC,
              set_alpha = 0x80363C2C, text_pos = 0x803A746C, rules = 0x8015CC34, saved_setting = 0x801685D4;
}  // namespace at

constexpr u32 kGObj = 0x80600000, kJ = 0x80A00000, kMenuRoot = 0x80B00000, kSecondRoot = 0x80C00000;
constexpr u32 kRecord = 0x80480000, kRules = 0x80482000, kTokens = 0x80490000;
constexpr u32 kPortState = 0x803F0DFC, kIcons = 0x803F0B24, kSolo = 0x803F0EBC;
constexpr u32 kReq = 0x8036410C, kStop = 0x8036414C;

// joint i under a root: root + 0x100 i
u32 joint(u32 root, u32 i) { return root + 0x100 * i; }
u32 state(u32 p) { return kPortState + 36 * p; }
u32 icon(u32 k) { return kIcons + 28 * k; }

struct CssScreenModel : ::testing::Test {
  testing::PortFixture f;
  bool with_dobj = true;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    stub_and_plant_copies(f, at::model,
                          {{at::find_joint, 24}, {at::foreach_anim, 24}, {at::anim_all, 12}, {at::get_dobj, 6},
                           {at::set_alpha, 6}, {at::text_pos, 4}, {at::rules, 6}, {at::saved_setting, 2}});
    f.stub(at::find_joint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint(c.regs.gpr[3], c.regs.gpr[5] & 0xFF)); });
    f.stub(at::get_dobj, [this](rt::Cpu& c) { c.regs.gpr[3] = with_dobj ? c.regs.gpr[3] + 0x80 : 0; });
    f.stub(at::rules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::saved_setting, [](rt::Cpu& c) { c.regs.gpr[3] = 0x700 + 8 + c.regs.gpr[3]; });
    f.set_u32(kGObj + 0x28, kJ);
    f.set_u32(0x804D6CB0, kRecord);
    f.set_u32(0x804D6CC0, kMenuRoot);
    f.set_u32(0x804D6CC4, kSecondRoot);
    f.set_u8(0x804D6CF5, 4);
    f.set_u32(0x804D6CEC, 10);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u32(0x804A0BD0 + 4 * p, kTokens + 0x40 * p);
      f.set_u8(kTokens + 0x40 * p + 5, 0);
      f.set_u8(state(p) + 0x01, 10 + p);
      f.set_u8(state(p) + 0x03, 20 + p);
      f.set_u8(state(p) + 0x06, 30 + p);
      f.set_u8(state(p) + 0x07, 40 + p);
      f.set_u8(state(p) + 0x08, 50 + p);
      f.set_u8(state(p) + 0x10, 0);
      f.set_u8(state(p) + 0x11, 0);
    }
    for (u32 k = 0; k < 26; ++k) {
      f.set_u8(icon(k) + 3, 0);
      f.set_u8(icon(k) + 4, 100 + k);
      f.set_u8(icon(k) + 5, 150 + k);
    }
    // every joint's display object carries a material of its own
    for (u32 root : {kMenuRoot, kSecondRoot})
      for (u32 i = 0; i < 64; ++i) f.set_u32(joint(root, i) + 0x80 + 8, joint(root, i) + 0x90);
  }
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::model);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  u8 rd8(u32 a) { return rt::read8(f.cpu(), a); }
  f32 rdf(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  // the animation calls as "joint: req F / anim / stop" with masks, for joints under J
  std::string anims() const {
    std::string out;
    for (const auto& c : f.calls()) {
      if (c.target == at::foreach_anim) {
        EXPECT_EQ(c.arg(4), 6u);
        const u32 j = (c.arg(3) - kJ) / 0x100;
        if (c.arg(6) == kReq) {
          EXPECT_EQ(c.arg(7), 1u);
          EXPECT_TRUE(c.float_args());
          out += fmt::format("{} req {} {:X}; ", j, c.farg(1), c.arg(5));
        } else {
          EXPECT_EQ(c.arg(6), kStop);
          EXPECT_EQ(c.arg(7), 6u);
          EXPECT_EQ(c.arg(8), 0u);
          EXPECT_EQ(c.arg(9), 0u);
          EXPECT_FALSE(c.float_args());
          out += fmt::format("{} stop {:X}; ", j, c.arg(5));
        }
      } else if (c.target == at::anim_all && c.arg(3) != kJ) {
        out += fmt::format("{} anim; ", (c.arg(3) - kJ) / 0x100);
      }
    }
    return out;
  }
};

TEST_F(CssScreenModel, JointThirtyNineOnFramesNotAMultipleOfTen) {
  for (const u32 frame : {0u, 10u, 20u, 4294967290u, 1u, 9u, 11u, 4294967295u}) {
    SCOPED_TRACE(frame);
    f.set_u32(0x804D6CEC, frame);
    run();
    EXPECT_EQ(anims(), frame % 10 ? "39 req 0 FFFF; " : "");
    EXPECT_EQ(f.calls().back().target, at::anim_all);
    EXPECT_EQ(f.calls().back().arg(3), kJ);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80011E24u), (std::vector<u32>{4, 56, 56, 56, 56}));
}

TEST_F(CssScreenModel, IconFlashTimers) {
  f.set_u8(icon(3) + 3, 1);
  f.set_u8(icon(4) + 3, 2);
  f.set_u8(icon(24) + 3, 1);
  f.set_u8(icon(25) + 3, 1);  // not an icon of the loop
  run();
  EXPECT_EQ(rd8(icon(3) + 3), 0);
  EXPECT_EQ(rd8(icon(4) + 3), 1);
  EXPECT_EQ(rd8(icon(24) + 3), 0);
  EXPECT_EQ(rd8(icon(25) + 3), 1);
  EXPECT_EQ(anims(), "103 req 0 400; 103 anim; 103 stop 400; 124 req 0 400; 124 anim; 124 stop 400; ");
  // one panel: the joint of byte +5
  f.set_u8(0x804D6CF5, 1);
  f.set_u8(icon(0) + 3, 1);
  f.set_u8(kSolo + 0x0F, 0);
  run();
  EXPECT_EQ(anims().substr(0, 15), "150 req 0 400; ");
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80364C08u), (std::vector<u32>{104, 108, 104, 108}));
}

TEST_F(CssScreenModel, PanelTimersAndPlateFramesByRulesByte) {
  struct Case {
    u8 rules, type;
    std::string want;  // port 1's joints
  };
  const Case cases[] = {
      {1, 1, "31 req 90 FFFF; 31 anim; 31 stop FFFF; 41 req 9 400; 41 anim; 41 stop 400; 51 req 6 400; 51 anim; 51 stop 400; "},
      {1, 0, "31 req 80 FFFF; 31 anim; 31 stop FFFF; 41 req 9 400; 41 anim; 41 stop 400; 51 req 6 400; 51 anim; 51 stop 400; "},
      {2, 1, "31 req 30 FFFF; 31 anim; 31 stop FFFF; 41 req 3 400; 41 anim; 41 stop 400; 51 req 6 400; 51 anim; 51 stop 400; "},
      {2, 3, "31 req 20 FFFF; 31 anim; 31 stop FFFF; 41 req 3 400; 41 anim; 41 stop 400; 51 req 6 400; 51 anim; 51 stop 400; "},
      {0, 1, "31 req 50 FFFF; 31 anim; 31 stop FFFF; 41 req 6 400; 41 anim; 41 stop 400; "},
      {0, 0, "31 req 40 FFFF; 31 anim; 31 stop FFFF; 41 req 6 400; 41 anim; 41 stop 400; "},
  };
  f.set_u8(kRecord + 0x70 + 36 + 0x08, 3);
  f.set_u8(kRecord + 0x70 + 36 + 0x0A, 17);
  f.set_u8(kRecord + 0x70 + 36 + 0x0F, 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rules " << int(c.rules) << " type " << int(c.type));
    f.set_u8(kRules + 5, c.rules);
    f.set_u8(state(1) + 0x0B, c.type);
    f.set_u8(state(1) + 0x11, 1);
    run();
    EXPECT_EQ(anims(), c.want);
    EXPECT_EQ(rd8(state(1) + 0x11), 0);
    const auto saved = f.calls_to(at::saved_setting);
    EXPECT_EQ(saved.size(), c.rules == 1 ? 1u : 0u);
    if (!saved.empty()) {
      EXPECT_EQ(saved[0].arg(3), 1u);
      EXPECT_EQ(saved[0].arg(4), 17u);
    }
  }
  // a shown number of 0 gives frame 1; timers count down without acting
  f.set_u8(kRules + 5, 2);
  f.set_u8(kRecord + 0x70 + 36 + 0x08, 0);
  f.set_u8(state(1) + 0x11, 1);
  f.set_u8(state(2) + 0x11, 5);
  f.set_u8(state(3) + 0x10, 1);
  f.set_u8(state(0) + 0x10, 9);
  run();
  EXPECT_EQ(anims(),
            "31 req 20 FFFF; 31 anim; 31 stop FFFF; 41 req 1 400; 41 anim; 41 stop 400; 51 req 6 400; 51 anim; "
            "51 stop 400; 23 stop FFFF; ");
  EXPECT_EQ(rd8(state(2) + 0x11), 4);
  EXPECT_EQ(rd8(state(0) + 0x10), 8);
  EXPECT_EQ(rd8(state(3) + 0x10), 0);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x8015CC34u), (std::vector<u32>{308, 312, 316}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80370928u), (std::vector<u32>{200, 204, 208, 220}));
}

TEST_F(CssScreenModel, SinglePanelListScrollsToItsTargetRow) {
  f.set_u8(0x804D6CF5, 1);
  f.set_u32(kSolo + 0x14, 0x80D00000);
  f.set_u8(kSolo + 0x0D, 2);
  f.set_u8(kSolo + 0x0E, 0);
  f.set_u8(kSolo + 0x0F, 1);
  f.set_f32(kSolo + 0x10, 124.0f);
  std::vector<f32> seen;
  for (u32 frame = 0; frame < 20 && rd8(kSolo + 0x0F); ++frame) {
    run();
    seen.push_back(rdf(kSolo + 0x10));
    const auto lines = f.calls_to(at::text_pos);
    ASSERT_EQ(lines.size(), 5u);
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(lines[i].arg(3), 0x80D00000u);
      EXPECT_EQ(lines[i].arg(4), i);
      EXPECT_EQ(lines[i].farg(1), f64(std::fma(248.0f, f32(i), seen.back())));
      EXPECT_EQ(lines[i].farg(2), 0.0);
    }
  }
  // 124 - 31 k until at or below the rest of row 2, then exactly there
  std::vector<f32> want;
  for (f32 p = 124.0f; p > -372.0f;) {
    p -= 31.0f;
    want.push_back(p <= -372.0f ? -372.0f : p);
  }
  EXPECT_EQ(seen, want);
  EXPECT_EQ(rd8(kSolo + 0x0E), 2);
  EXPECT_EQ(rd8(kSolo + 0x0F), 0);
  // at rest: no lines
  run();
  EXPECT_TRUE(f.calls_to(at::text_pos).empty());
  // upward, and an already reached target only clears the flag
  f.set_u8(kSolo + 0x0D, 0);
  f.set_u8(kSolo + 0x0F, 1);
  run();
  EXPECT_EQ(rdf(kSolo + 0x10), -341.0f);
  EXPECT_EQ(rd8(kSolo + 0x0E), 2);
  f.set_u8(kSolo + 0x0D, 2);
  f.set_f32(kSolo + 0x10, 5.0f);
  run();
  EXPECT_EQ(rdf(kSolo + 0x10), -372.0f);
  EXPECT_EQ(rd8(kSolo + 0x0F), 0);
  // A NaN position never reaches the row, either way: it keeps scrolling, the
  // NaN stored back as it came.
  for (const u8 current : {u8(0), u8(4)}) {
    SCOPED_TRACE(int(current));
    f.set_u8(kSolo + 0x0D, 2);
    f.set_u8(kSolo + 0x0E, current);
    f.set_u8(kSolo + 0x0F, 1);
    f.set_u32(kSolo + 0x10, 0x7FC00010);
    run();
    EXPECT_EQ(rd8(kSolo + 0x0E), current);
    EXPECT_EQ(rd8(kSolo + 0x0F), 1);
    EXPECT_EQ(rt::read32(f.cpu(), kSolo + 0x10), 0x7FC00010u);
    EXPECT_EQ(f.calls_to(at::text_pos).size(), 5u);
  }
}

TEST_F(CssScreenModel, PanelsOfHeldTokensAreDimmed) {
  f.set_u8(kTokens + 0x40 * 2 + 5, 3);
  run();
  auto alphas = f.calls_to(at::set_alpha);
  ASSERT_EQ(alphas.size(), 4u);
  for (u32 p = 0; p < 4; ++p) {
    EXPECT_EQ(alphas[p].arg(3), joint(kMenuRoot, 10 + p) + 0x90) << p;
    EXPECT_EQ(alphas[p].farg(1), p == 2 ? 0.5 : 1.0) << p;
  }
  // one panel: joint 45 by token 0; screen kind 23 adds joint 6 of the second panel by token 1
  f.set_u8(0x804D6CF5, 1);
  for (const u8 kind : {22, 23}) {
    SCOPED_TRACE(int(kind));
    f.set_u8(kRecord + 2, kind);
    f.set_u8(kTokens + 5, 0);
    f.set_u8(kTokens + 0x40 + 5, 1);
    run();
    alphas = f.calls_to(at::set_alpha);
    ASSERT_EQ(alphas.size(), kind == 23 ? 2u : 1u);
    EXPECT_EQ(alphas[0].arg(3), joint(kMenuRoot, 45) + 0x90);
    EXPECT_EQ(alphas[0].farg(1), 1.0);
    if (kind == 23) {
      EXPECT_EQ(alphas[1].arg(3), joint(kSecondRoot, 6) + 0x90);
      EXPECT_EQ(alphas[1].farg(1), 0.5);
    }
  }
  // no display object: the material passed on is 0
  with_dobj = false;
  run();
  EXPECT_EQ(f.calls_to(at::set_alpha)[0].arg(3), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80363C2Cu), (std::vector<u32>{268, 272}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80371BECu), (std::vector<u32>{244, 248}));
}

}  // namespace
}  // namespace korv::game::css_screen_model
