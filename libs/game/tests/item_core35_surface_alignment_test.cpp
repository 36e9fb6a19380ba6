// The enemy's surface alignment of its root joint: one step toward the floor
// or ceiling normal (or a given one), with the target and step count kept in
// the item, the turn share of the remaining angle and its direction, the
// snap, the basis built around the new up direction and the three angles
// written into the joint, each marking the matrix as its flags say.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core35::alignment {
namespace {

using item_smoke::plant;

constexpr u32 kAlign = 0x8027BBF4, kAlignTo = 0x8027C0F0;
constexpr u32 kRotate3 = 0x8027BB1C, kAngleXY = 0x8000D790, kRotate = 0x8000DB00, kCross = 0x8000D530;
constexpr u32 kEuler = 0x8000DF0C, kCos = 0x80326240, kSin = 0x803263D4, kAssert = 0x80388220;
constexpr u32 kDirty = 0x803732E8;
constexpr u32 kTable = 0x803B85A8, kZ = 0x804DC7D0, kMagic = 0x804DC7E0, kScale = 0x804DC808, kThreshold = 0x804DC810;
constexpr u32 kFile = 0x804D51E0, kNullText = 0x804D51E8, kFlagText = 0x803F5440;
constexpr u32 kGivenNormal = 0x80A98000;

constexpr f32 kThr = 0.0625f;
constexpr f32 kCosAnswer = 0.5f, kSinAnswer = 0.75f;

// Frame offsets of the locals (from the function's own r1).
constexpr u32 kR = 116, kA = 104, kB = 92, kD = 80, kC = 68, kE = 56;

// The guest order of the calls, asserts included: the rotation read, the
// up direction, both angles, the turn, the basis, the rotation write.
void plant_calls(testing::PortFixture& f, u32 fn) {
  plant(f, fn,
        {kAssert, kAssert, kAssert, kRotate3, kAngleXY, kAngleXY, kCos, kSin, kRotate, kRotate, kCross, kCross, kEuler,
         kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty});
}

u32 site_of(u32 fn, u32 position) { return site(fn, position); }

struct Vec {
  f32 x, y, z;
};

struct Rig {
  testing::PortFixture f;
  std::deque<f32> angles;             // answers of lbVector_AngleXY in turn
  Vec up{0.5f, 0.75f, 0.0f};          // what the three-angle rotation leaves in B
  std::vector<std::array<u32, 3>> b_in, r_in, a_seen, e_seen;  // vectors as the callees saw them
  const Vec euler{1.5f, -2.25f, 3.125f};

  explicit Rig(u32 fn) {
    f.register_unit("vantor/it/ityelk");
    link_item(f);
    plant_calls(f, fn);
    const Vec table[6] = {{0.5f, 0.25f, 0.125f},  {-1.5f, 2.5f, -3.5f}, {7.0f, 7.0f, 7.0f},
                          {0.375f, 0.625f, -0.875f}, {0.375f, -0.25f, 4.0f}, {0.1f, 0.2f, 0.3f}};
    for (u32 i = 0; i < 6; ++i) set_vec(kTable + 12 * i, table[i]);
    f.set_f32(kZ, 0.25f);
    f.set_f64(kMagic, 4503601774854144.0);
    f.set_f64(kScale, 0.375);
    f.set_f32(kThreshold, kThr);
    set_vec(kItem + 0x4CC, {0.25f, 0.5f, 9.0f});     // floor normal
    set_vec(kItem + 0x508, {-0.75f, -0.5f, 8.0f});   // ceiling normal
    set_vec(kItem + 0xDDC, {0.125f, 0.875f, 0.0f});  // the old target
    f.set_u32(kItem + 0xDE8, 5);
    set_vec(kRootJoint + 0x1C, {11.0f, 12.0f, 13.0f});
    f.set_u32(kRootJoint + 0x14, 0);
    f.stub(kRotate3, [this](rt::Cpu& c) {
      b_in.push_back(vec_words(c, c.regs.gpr[3]));
      r_in.push_back(vec_words(c, c.regs.gpr[4]));
      write_vec(c, c.regs.gpr[3], up);
    });
    f.stub(kAngleXY, [this](rt::Cpu& c) {
      a_seen.push_back(vec_words(c, c.regs.gpr[4]));
      c.regs.fpr[1].ps0 = angles.front();
      angles.pop_front();
    });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = kCosAnswer; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = kSinAnswer; });
    f.stub(kRotate);
    f.stub(kCross, [this](rt::Cpu& c) {
      e_seen.push_back(vec_words(c, c.regs.gpr[3]));
      write_vec(c, c.regs.gpr[5], {f32(e_seen.size()), 0.0f, -1.0f});
    });
    f.stub(kEuler, [this](rt::Cpu& c) { write_vec(c, c.regs.gpr[3], euler); });
    f.stub(kDirty);
    f.stub(kAssert, assertion);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  void set_vec(u32 at, Vec v) {
    f.set_f32(at, v.x);
    f.set_f32(at + 4, v.y);
    f.set_f32(at + 8, v.z);
  }
  static void write_vec(rt::Cpu& c, u32 at, Vec v) {
    rt::write32(c, at, bits(v.x));
    rt::write32(c, at + 4, bits(v.y));
    rt::write32(c, at + 8, bits(v.z));
  }
  static std::array<u32, 3> vec_words(rt::Cpu& c, u32 at) {
    return {rt::read32(c, at), rt::read32(c, at + 4), rt::read32(c, at + 8)};
  }
  std::array<u32, 3> item_vec(u32 off) { return vec_words(cpu(), kItem + off); }
  mem::WriteLog run(u32 fn, u32 r4, f64 f1, f64 f2) {
    rt::Cpu& c = cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = r4;
    c.regs.fpr[1].ps0 = f1;
    c.regs.fpr[2].ps0 = f2;
    return f.call(fn);
  }
};

// The addresses of a write log's stores, in order.
std::vector<u32> store_addresses(const mem::WriteLog& log) {
  std::vector<u32> out;
  for (const std::string& s : testing::store_texts(log)) out.push_back(u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16)));
  return out;
}

std::array<u32, 3> words(Vec v) { return {bits(v.x), bits(v.y), bits(v.z)}; }

TEST(EnemyAlignment, OneStepOfTheStateMachine) {
  struct Case {
    const char* what;
    u32 flags, r4;
    f64 f2;
    f32 new_angle, theta;
    Vec up;
    u32 count_before;
    bool retarget, turn;
    u32 count_after;
    f32 phi;  // the angle handed to cosf and sinf when the call turns
  };
  const Vec floor{0.25f, 0.5f, 9.0f}, ceiling{-0.75f, -0.5f, 8.0f};
  // k = B.x A.y - B.y A.x against 0.25: (0.5, 0.75) on the floor gives 0.0625
  // (turn the other way), (0.5, 0) gives exactly 0.25 (no flip).
  const Case cases[] = {
      {"new target, three steps, turns back", 0x00008000, 0, 3.7, 0.5f, 0.75f, {0.5f, 0.75f, 0.0f}, 5, true, true, 2,
       -0.25f},
      {"angle at the threshold: no new target, turns", 0x00010000, 0, 3.0, kThr, kThr, {0.5f, 0.0f, 0.0f}, 5, false, true,
       4, 0.0625f / 5.0f},
      {"a NaN angle keeps the target; close enough snaps", 0x00004000, 7, 9.0, kNaN, 0.01f, {0.5f, 0.75f, 0.0f}, 5, false,
       false, 5, 0.0f},
      {"a length of 1.9 counts as one and snaps", 0x00018000, 0, 1.9, 0.5f, 0.75f, {0.5f, 0.75f, 0.0f}, 5, true, false,
       1, 0.0f},
      {"one step left snaps", 0x00002000, 1, 9.0, 0.0f, 0.75f, {1.0f, 0.5f, 0.0f}, 1, false, false, 1, 0.0f},
      {"two steps left turn half way", 0x00008000, 0, 9.0, 0.0f, 0.75f, {1.0f, 0.5f, 0.0f}, 2, false, true, 1, 0.375f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r(kAlign);
    r.f.set_u32(kItem + 0x4AC, k.flags);
    r.f.set_u32(kItem + 0xDE8, k.count_before);
    r.angles = {k.new_angle, k.theta};
    r.up = k.up;
    r.run(kAlign, k.r4, 0.1, k.f2);
    const Vec normal = k.r4 ? ceiling : floor;
    // The up direction starts from the table's axis and the joint's angles.
    ASSERT_EQ(r.b_in.size(), 1u);
    EXPECT_EQ(r.b_in[0], words({0.375f, 0.625f, -0.875f}));
    EXPECT_EQ(r.r_in[0], words({11.0f, 12.0f, 13.0f}));
    const auto angle = r.f.calls_to(kAngleXY);
    ASSERT_EQ(angle.size(), 2u);
    EXPECT_EQ(angle[0].arg(3), kItem + 0xDDC);
    EXPECT_EQ(angle[0].arg(4), angle[0].sp + kA);
    EXPECT_EQ(r.a_seen[0], words(normal));
    EXPECT_EQ(angle[1].arg(3), angle[1].sp + kB);
    EXPECT_EQ(angle[1].arg(4), kItem + 0xDDC);
    EXPECT_EQ(angle[0].lr, site_of(kAlign, 4));
    EXPECT_EQ(angle[1].lr, site_of(kAlign, 5));
    EXPECT_EQ(r.item_vec(0xDDC), k.retarget ? words(normal) : words({0.125f, 0.875f, 0.0f}));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDE8), k.count_after);
    const auto cos = r.f.calls_to(kCos), sin = r.f.calls_to(kSin);
    Vec e{normal.x, normal.y, 0.25f};
    if (k.turn) {
      ASSERT_EQ(cos.size(), 1u);
      ASSERT_EQ(sin.size(), 1u);
      EXPECT_EQ(cos[0].farg(1), f64(k.phi));
      EXPECT_EQ(sin[0].farg(1), f64(k.phi));
      e = {k.up.x * kCosAnswer - k.up.y * kSinAnswer, k.up.x * kSinAnswer + k.up.y * kCosAnswer, 0.25f};
    } else {
      EXPECT_TRUE(cos.empty());
      EXPECT_TRUE(sin.empty());
    }
    // The basis vectors are turned afresh by f1 times the scale, in single.
    const auto rot = r.f.calls_to(kRotate);
    ASSERT_EQ(rot.size(), 2u);
    EXPECT_EQ(rot[0].arg(3), rot[0].sp + kD);
    EXPECT_EQ(rot[1].arg(3), rot[1].sp + kC);
    for (const auto& c : rot) {
      EXPECT_EQ(c.arg(4), 2u);
      EXPECT_EQ(c.farg(1), f64(f32(0.375 * 0.1)));
    }
    EXPECT_EQ(rot[0].lr, site_of(kAlign, 8));
    EXPECT_EQ(rot[1].lr, site_of(kAlign, 9));
    const auto cross = r.f.calls_to(kCross);
    ASSERT_EQ(cross.size(), 2u);
    const u32 fr = cross[0].sp;
    EXPECT_EQ(r.e_seen[0], words(e));
    EXPECT_EQ((std::array<u32, 3>{cross[0].arg(3), cross[0].arg(4), cross[0].arg(5)}),
              (std::array<u32, 3>{fr + kE, fr + kD, fr + kC}));
    EXPECT_EQ((std::array<u32, 3>{cross[1].arg(3), cross[1].arg(4), cross[1].arg(5)}),
              (std::array<u32, 3>{fr + kC, fr + kE, fr + kD}));
    const auto euler = r.f.calls_to(kEuler);
    ASSERT_EQ(euler.size(), 1u);
    EXPECT_EQ((std::array<u32, 4>{euler[0].arg(3), euler[0].arg(4), euler[0].arg(5), euler[0].arg(6)}),
              (std::array<u32, 4>{fr + kR, fr + kD, fr + kC, fr + kE}));
    EXPECT_EQ(Rig::vec_words(r.cpu(), kRootJoint + 0x1C), words(r.euler));
    EXPECT_EQ(r.f.calls_to(kDirty).size(), 3u);
    EXPECT_TRUE(r.f.calls_to(kAssert).empty());
  }
}

TEST(EnemyAlignment, WithoutTheContactOnlyTheFrameIsWritten) {
  struct Case {
    u32 fn, flags, r4;
  };
  const Case cases[] = {{kAlign, 0x00006000, 0}, {kAlign, 0x00018000, 1}, {kAlign, 0, 1}, {kAlignTo, 0x00006000, 0},
                        {kAlignTo, 0x00FE7FFF, kGivenNormal}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << " " << k.flags << " " << k.r4);
    Rig r(k.fn);
    r.f.set_u32(kItem + 0x4AC, k.flags);
    const u32 sp = r.cpu().regs.gpr[1];
    const auto log = r.run(k.fn, k.r4, 0.1, 3.0);
    EXPECT_TRUE(r.f.calls().empty());
    for (const u32 at : store_addresses(log)) EXPECT_TRUE(at < sp + 8 && at >= sp - 192) << std::hex << at;
    EXPECT_EQ(Rig::vec_words(r.cpu(), kRootJoint + 0x1C), words({11.0f, 12.0f, 13.0f}));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDE8), 5u);
  }
}

TEST(EnemyAlignment, TheGivenNormalOrTheTableDefault) {
  for (const u32 given : {kGivenNormal, 0u}) {
    SCOPED_TRACE(given);
    Rig r(kAlignTo);
    r.set_vec(kGivenNormal, {-0.5f, 0.25f, 6.0f});
    r.f.set_u32(kItem + 0x4AC, 0x00010000);
    r.angles = {0.5f, 0.75f};
    r.up = {0.5f, 0.0f, 0.0f};
    r.run(kAlignTo, given, 0.1, 4.0);
    const Vec normal = given ? Vec{-0.5f, 0.25f, 6.0f} : Vec{0.375f, -0.25f, 4.0f};
    ASSERT_EQ(r.b_in.size(), 1u);
    EXPECT_EQ(r.b_in[0], words({0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(r.a_seen[0], words(normal));
    EXPECT_EQ(r.item_vec(0xDDC), words(normal));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xDE8), 3u);
    // k = 0.5 A.y: 0.125 turns back, -0.125 too; phi = 0.75 / 4.
    const auto cos = r.f.calls_to(kCos);
    ASSERT_EQ(cos.size(), 1u);
    EXPECT_EQ(cos[0].farg(1), -0.1875);
    // The count is made a float through the frame's own conversion double.
    EXPECT_EQ(rt::read32(r.cpu(), cos[0].sp + 136), 0x43300000u);
    EXPECT_EQ(rt::read32(r.cpu(), cos[0].sp + 140), 0x80000004u);
    EXPECT_EQ(r.e_seen[0], words({0.5f * kCosAnswer, 0.5f * kSinAnswer, 0.25f}));
    EXPECT_EQ(Rig::vec_words(r.cpu(), kRootJoint + 0x1C), words(r.euler));
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(r.f, 0x8027C0F0u, 0x8000D530u), (std::vector<u32>{44, 48}));
  }
}

TEST(EnemyAlignment, TheJointFlagsDecideEachDirtyMarking) {
  struct Case {
    u32 flags, dirty;
  };
  const Case cases[] = {{0, 3}, {0x40, 0}, {0x02000000, 0}, {0x00800040, 3}, {0x00800000, 3}, {0x01000000, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    Rig r(kAlign);
    r.f.set_u32(kItem + 0x4AC, 0x8000);
    r.f.set_u32(kRootJoint + 0x14, k.flags);
    r.angles = {0.0f, 0.0f};
    const auto log = r.run(kAlign, 0, 0.1, 3.0);
    const auto dirty = r.f.calls_to(kDirty);
    ASSERT_EQ(dirty.size(), k.dirty);
    for (u32 i = 0; i < k.dirty; ++i) {
      EXPECT_EQ(dirty[i].arg(3), kRootJoint);
      EXPECT_EQ(dirty[i].lr, site_of(kAlign, 15 + 3 * i));
    }
    // x, then y, then z, and nothing else of the joint.
    std::vector<u32> joint_stores;
    for (const u32 at : store_addresses(log))
      if (at >= kRootJoint && at < kRootJoint + 0x100) joint_stores.push_back(at);
    EXPECT_EQ(joint_stores, (std::vector<u32>{kRootJoint + 0x1C, kRootJoint + 0x20, kRootJoint + 0x24}));
  }
}

TEST(EnemyAlignment, TheJointAssertions) {
  struct Case {
    u32 joint, flags;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, fmt::format("assert {:#x} 715 {:#x}", kFile, kNullText)},
      {kRootJoint, 0x00020000, fmt::format("assert {:#x} 640 {:#x}", kFile, kFlagText)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    for (const u32 fn : {kAlign, kAlignTo}) {
      Rig r(fn);
      r.f.set_u32(kGObj + 0x28, k.joint);
      r.f.set_u32(kRootJoint + 0x14, k.flags);
      r.f.set_u32(kItem + 0x4AC, 0x8000);
      r.angles = {0.0f, 0.0f};
      rt::Cpu& c = r.cpu();
      c.regs.gpr[3] = kGObj;
      c.regs.gpr[4] = 0;
      c.regs.fpr[1].ps0 = 0.1;
      c.regs.fpr[2].ps0 = 3.0;
      EXPECT_EQ(korv::testing::fatal_text_of([&] { r.f.call(fn); }), k.text);
      // Nothing of the rotation reaches the joint before the assertion.
      EXPECT_EQ(Rig::vec_words(c, kRootJoint + 0x1C), words({11.0f, 12.0f, 13.0f}));
      const auto asserted = r.f.calls_to(kAssert);
      ASSERT_EQ(asserted.size(), 1u);
      EXPECT_EQ(asserted[0].lr, site_of(fn, k.joint ? 14 : 0));
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core35::alignment
