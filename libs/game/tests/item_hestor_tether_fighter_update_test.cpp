// The Hestor tether's fighter-side chain update on the port fixture (the
// anchor point, the layout's two outcomes, the leading joint given the
// anchor transform, the missing joint's assertion), and the extension
// update run with the ported collision step over two frames: the collision
// result's low bit alone decides the contact bit, and so which resolver
// the next frame's step uses.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "frame_stores.h"
#include "game/records/tether_segment.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_hestor_tether_fighter_update_test {
namespace item_hestor_tether_fighter_update_test {
namespace {

namespace seg = tether_segment;
using testing::kStackTop;

constexpr u32 kItemGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kFighterGObj = 0x80500000, kFighter = 0x80510000, kAnchorJoint = 0x80550000;
constexpr u32 kLead = 0x80700000, kLeadGObj = 0x80710000, kLeadJoint = 0x80720000, kBehind = 0x80700200;

constexpr u32 kFighterUpdate = 0x802A7B34, kLayout = 0x802A6A78, kOrient = 0x802A7168, kExtend = 0x802A4BFC;
constexpr u32 kFollow = 0x802A44CC;
constexpr u32 kIdentity = 0x803421A4, kConcat = 0x80342204, kCopy = 0x803421D0, kSetupMtx = 0x80373078;
constexpr u32 kDirtySub = 0x803732E8, kAssert = 0x80388220, kResolve = 0x800471F8, kResolveContact = 0x8004B108;
constexpr u32 kIslandOf = 0x8005AB54;
constexpr u32 kPayoutDistance = 0x804D6D48;

struct Stopped {};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct FighterUpdate : ::testing::Test {
  testing::PortFixture f;
  u32 layout_answer = 0;
  std::vector<std::vector<u32>> m_at_concat;

  FighterUpdate() {
    f.register_unit("vantor/it/kinds/ithestortethrin");
    f.stub(kLayout, [this](rt::Cpu& c) { c.regs.gpr[3] = layout_answer; });
    f.stub(kIdentity, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, 0x3F800000 + i);
    });
    f.stub(kConcat, [this](rt::Cpu& c) {
      const u32 m = c.regs.gpr[5];
      m_at_concat.push_back({rt::read32(c, m + 0xC), rt::read32(c, m + 0x1C), rt::read32(c, m + 0x2C)});
      rt::write32(c, m + 0xC, bits(12.5f));
      rt::write32(c, m + 0x1C, bits(-3.25f));
      rt::write32(c, m + 0x2C, bits(0.75f));
    });
    f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
    for (const u32 a : {kOrient, kCopy, kSetupMtx, kDirtySub}) f.stub(a);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x2238, kItemGObj);
    f.set_u32(kFighter + 0x38, 0x3F8CCCCD);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xDD4, kLead);
    f.set_u32(kLead + seg::gobj, kLeadGObj);
    f.set_u32(kLeadGObj + 0x28, kLeadJoint);
    f.set_u32(kLead + seg::anchor_joint, kAnchorJoint);
    f.set_u32(kAnchorJoint + 0x14, 0x40);
    f.set_u32(kLeadJoint + 0x14, 0x00000008);
    f.set_f32(kPayoutDistance, 6.5f);
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void run() {
    f.clear_calls();
    m_at_concat.clear();
    f.cpu().regs.gpr[3] = kFighterGObj;
    log = f.call(kFighterUpdate);
  }
  mem::WriteLog log;
};

TEST_F(FighterUpdate, NoTetherLeavesTheFighterAlone) {
  f.set_u32(kFighter + 0x2238, 0);
  run();
  EXPECT_TRUE(f.calls().empty());
  for (const mem::WriteLogEntry& e : log) EXPECT_EQ(e.addr, kStackTop - 0xB0) << "only the back chain";
}

TEST_F(FighterUpdate, LaidOutChainIsOrientedFromTheAnchorPoint) {
  layout_answer = 0;
  run();
  const u32 sp = kStackTop - 0xB0, t = sp + 0x54, p = sp + 0x8C;
  EXPECT_EQ(targets(), (std::vector<u32>{kIdentity, kSetupMtx, kConcat, kLayout, kOrient}));
  EXPECT_EQ(f.calls()[0].arg(3), t);
  EXPECT_EQ(f.calls()[1].arg(3), kAnchorJoint);
  EXPECT_EQ((std::vector<u32>{f.calls()[2].arg(3), f.calls()[2].arg(4), f.calls()[2].arg(5)}),
            (std::vector<u32>{kAnchorJoint + 0x44, t, t}));
  ASSERT_EQ(m_at_concat.size(), 1u);
  EXPECT_EQ(m_at_concat[0], (std::vector<u32>{0, 0, bits(6.5f)}));
  EXPECT_EQ((std::vector<u32>{w(p), w(p + 4), w(p + 8)}), (std::vector<u32>{bits(12.5f), bits(-3.25f), bits(0.75f)}));
  const auto& layout = f.calls()[3];
  EXPECT_EQ((std::vector<u32>{layout.arg(3), layout.arg(4), layout.arg(5), layout.arg(6)}),
            (std::vector<u32>{kLead, p, kAttrs, kFighter}));
  const auto& orient = f.calls()[4];
  EXPECT_EQ(orient.arg(3), kItem);
  EXPECT_EQ(orient.arg(4), p);
  EXPECT_EQ(orient.farg(1), ppc::single_to_double(0x3F8CCCCD));
  EXPECT_EQ(w(kLeadJoint + 0x14), 0x00000008u) << "no joint written here";
}

TEST_F(FighterUpdate, BeforeTheFrameTheLeadingJointTakesTheAnchorTransform) {
  // Any nonzero answer of the chain step: 2 with one set of flags, the sign bit with the other.
  for (const u32 flags : {0x40u, 0x00800040u}) {
    SCOPED_TRACE(flags);
    layout_answer = flags == 0x40 ? 2 : 0x80000000;
    f.set_u32(kAnchorJoint + 0x14, flags);
    f.set_u32(kLeadJoint + 0x14, 0x00000008);
    run();
    const u32 sp = kStackTop - 0xB0, m = sp + 0x24;
    std::vector<u32> expected;
    if (flags == 0x40)
      expected = {kIdentity, kSetupMtx, kConcat, kLayout, kSetupMtx, kIdentity, kConcat, kCopy, kDirtySub};
    else
      expected = {kIdentity, kConcat, kLayout, kIdentity, kConcat, kCopy, kDirtySub};
    EXPECT_EQ(targets(), expected);
    const auto identities = f.calls_to(kIdentity);
    EXPECT_EQ(identities[1].arg(3), m);
    const auto concats = f.calls_to(kConcat);
    EXPECT_EQ((std::vector<u32>{concats[1].arg(3), concats[1].arg(4), concats[1].arg(5)}),
              (std::vector<u32>{kAnchorJoint + 0x44, m, m}));
    ASSERT_EQ(m_at_concat.size(), 2u);
    EXPECT_EQ(m_at_concat[1], (std::vector<u32>{0, 0, bits(6.5f)}));
    const auto copy = f.calls_to(kCopy)[0];
    EXPECT_EQ(copy.arg(3), m);
    EXPECT_EQ(copy.arg(4), kLeadJoint + 0x44);
    EXPECT_EQ(f.calls_to(kDirtySub)[0].arg(3), kLeadJoint);
    EXPECT_EQ(w(kLeadJoint + 0x14), 0x03800008u);
    EXPECT_TRUE(f.calls_to(kOrient).empty());
  }
  f.set_u32(kLeadGObj + 0x28, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kFighterGObj;
  EXPECT_THROW(f.call(kFighterUpdate), Stopped);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{0x804D53A0, 1170, 0x804D53A8}));
}

// The extension with the ported chain collision step: a resolver result
// of 2 or 0x100 leaves the leading segment out of contact, so the next
// frame resolves it as free again; 1 and 3 put it in contact.
TEST(TetherContactBitAcrossFrames, LowBitOfTheResolverDecides) {
  struct Case {
    u32 result;
    bool contact;
  };
  for (const Case k : {Case{2, false}, Case{0x100, false}, Case{1, true}, Case{3, true}, Case{0x80000001, true}}) {
    SCOPED_TRACE(k.result);
    testing::PortFixture f;
    f.register_unit("vantor/it/kinds/ithestortethrin");
    f.stub(kFollow);
    f.stub(kIslandOf);
    for (const u32 a : {kResolve, kResolveContact})
      f.stub(a, [&k](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[3] + 0x134, 0x00000801);
        c.regs.gpr[3] = k.result;
      });
    f.set_u32(kFighter + 0x10, 0);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + 0x30, 1.5f);
    f.set_u32(kLead + seg::to_base, 0);
    f.set_u32(kLead + seg::to_tip, 0);
    f.set_u8(kLead + seg::flags, 0xA0);
    for (u32 frame = 0; frame < 2; ++frame) {
      f.clear_calls();
      f.cpu().regs.gpr[3] = kLead;
      f.cpu().regs.gpr[4] = kAttrs + 0x100;
      f.cpu().regs.gpr[5] = kAttrs;
      f.cpu().regs.gpr[6] = kFighter;
      f.call(kExtend);
      EXPECT_EQ(f.cpu().regs.gpr[3], 2u) << "the whole chain is out";
      const bool was_contact = frame == 1 && k.contact;
      EXPECT_EQ(f.calls_to(kResolveContact).size(), was_contact ? 1u : 0u) << "frame " << frame;
      EXPECT_EQ(f.calls_to(kResolve).size(), was_contact ? 0u : 1u) << "frame " << frame;
      EXPECT_EQ(rt::read8(f.cpu(), kLead + seg::flags), k.contact ? 0xE0 : 0xA0);
    }
  }
}

// The frame numbers compared with the fighter's float are converted in
// registers: with the guest's conversion idioms in their code, the layout
// and the extension store nothing into the conversion slot those idioms
// name (nor, for the layout's early answer, anywhere in its frame but the
// back chain).
TEST(TetherFrameNumbers, AreComparedWithoutAConversionSlot) {
  testing::PortFixture f;
  f.register_unit("vantor/it/kinds/ithestortethrin");
  for (const u32 a : {kFollow, kIslandOf, kResolve, kResolveContact}) f.stub(a);
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 4, kAttrs);
  f.set_f32(kAttrs + 0x30, 1.5f);
  f.set_u32(kLead + seg::to_base, 0);
  f.set_u32(kLead + seg::to_tip, 0);
  f.set_u8(kLead + seg::flags, 0xA0);
  frame_stores_test::plant_conversion_idioms(f, kLayout + 848 - 0x20, 0x40);
  frame_stores_test::plant_conversion_idioms(f, kExtend + 1828 - 0x20, 0x140);
  // The layout in state 212 with the frame number past the fighter's float:
  // its answer 1 at once.
  f.set_u32(kFighter + 0x10, 212);
  f.set_u32(kAttrs + 0x88, 30);
  f.set_f32(kFighter + 0x2340, 10.0f);
  const auto call = [&](u32 function) {
    f.cpu().regs.gpr[3] = kLead;
    f.cpu().regs.gpr[4] = kAttrs + 0x100;
    f.cpu().regs.gpr[5] = kAttrs;
    f.cpu().regs.gpr[6] = kFighter;
    return f.call(function);
  };
  EXPECT_EQ(frame_stores_test::frame_stores(call(kLayout), kStackTop, 0x58), std::vector<std::string>{});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // The extension in state 214, the frame number unequal to the float.
  f.set_u32(kFighter + 0x10, 214);
  f.set_u32(kAttrs + 0x98, 7);
  f.set_f32(kFighter + 0x2340, 6.0f);
  const u32 slot = kStackTop - 0x158 + 0x140;
  for (const auto& t : frame_stores_test::frame_stores(call(kExtend), kStackTop, 0x158)) {
    const u32 addr = u32(std::stoul(t.substr(0, 8), nullptr, 16));
    EXPECT_FALSE(addr >= slot && addr < slot + 8) << t;
  }
}

}  // namespace
}  // namespace item_hestor_tether_fighter_update_test
}  // namespace korv::game::item_hestor_tether_fighter_update_test
