// The jungle stage's rope bridge set-up and contact push on the port
// fixture: the on-init's stores in order with each joint look-up just
// before its store, the segment table set-up over every joint flag the
// dirty rule reads and its two assertions, the late set-up's fused timer
// (a value where a separate multiply and add would truncate apart), the
// contact push over the contact field, the kind, spans outside and
// degenerate, and the per-frame process's calls.
#include <gtest/gtest.h>

#include <limits>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_bridge_test {
namespace grmobrath_bridge_test {
namespace {

namespace jf = grmobrath_fixture;

// Address of segment i in the 24-byte table. The tests use the index halfword at +0, the joint at
// +4, the rest angle at +8, the angle at +0x0C and the velocity at +0x10.
constexpr u32 entry(u32 i) { return jf::kSegments + 24 * i; }

TEST(JungleBridgeSetUp, OnInitStoresItsFieldsInOrder) {
  jf::Jungle j;
  // Replaced so that the segment set-up's own look-ups and stores stay out of the order checked
  // here.
  j.f.stub(jf::kSegmentSetUp);
  j.f.set_u32(jf::kRecord + 0x14, 0x80000000);
  // 0xA3 has bit 0x04 clear and other bits around it set, so the expected 0xA7 proves that this
  // one bit is added and the rest are kept.
  j.f.set_u8(jf::kRecord + 0x10, 0xA3);
  // Fills +0xC4 to +0xE7 with a pattern that is neither zero, -1 nor a joint, so a field that has
  // not been stored yet cannot pass for a finished one.
  for (u32 off = 0xC4; off < 0xE8; off += 4) j.f.set_u32(jf::kRecord + off, 0x5A5A5A5A);
  // Each joint is looked up just before its store: the fields before it
  // hold their new values already.
  std::vector<bool> ready;
  // Runs at the moment of each look-up and reads what is in the record by then. Joint 19 comes
  // first and has nothing before it to check, so three answers are collected from four look-ups.
  j.f.stub(jf::kJoint, [&](rt::Cpu& c) {
    const u32 n = c.regs.gpr[4];
    if (n == 13) ready.push_back(rt::read32(c, jf::kRecord + 0xCC) == jf::joint(19));
    if (n == 43)
      ready.push_back(rt::read32(c, jf::kRecord + 0xD8) == 0 && rt::read32(c, jf::kRecord + 0xD0) == jf::joint(13));
    if (n == 40) ready.push_back(rt::read32(c, jf::kRecord + 0xDC) == jf::joint(43));
    c.regs.gpr[3] = jf::joint(n);
  });
  const auto log = j.call(jf::kBridgeInit, {jf::kGObj});
  EXPECT_EQ(ready, (std::vector<bool>{true, true, true}));
  // The number of digits gives the width of a store: A7 is a byte, FFFF a halfword. Joint
  // addresses carry the joint number in their third-last and fourth-last digits, so 80621300 is
  // joint 0x13, which is 19.
  const std::vector<std::string> stores = {"80600110: A7",       "806001E4: FFFF",     "806001E6: FFFF",
                                           "806001C4: 00000000", "806001C8: 00000000", "806001CC: 80621300",
                                           "806001D0: 80620D00", "806001D4: 00000000", "806001D8: 00000000",
                                           "806001DC: 80622B00", "806001E0: 80622800"};
  EXPECT_EQ(jf::record_stores(log), stores);

  const std::vector<u32> expected = {jf::kInitColl, jf::kAnim,         jf::kJoint,     jf::kJoint,     jf::kJoint,
                                     jf::kJoint,    jf::kSegmentSetUp, jf::kQueueLate, jf::kUpdateColl};
  std::vector<u32> targets;
  for (const auto& c : j.f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets, expected);
  const auto& calls = j.f.calls();
  EXPECT_EQ(calls[0].arg(3), jf::kRoot);
  EXPECT_EQ(calls[0].arg(4), 0x80000000u);
  EXPECT_EQ(calls[1].arg(3), jf::kGObj);
  EXPECT_EQ(calls[1].arg(4), 0x80000000u);
  EXPECT_EQ(calls[1].arg(5), 0u);
  // Joints 19, 13, 43 and 40, each from its own site.
  for (u32 k = 2; k < 6; ++k) {
    EXPECT_EQ(calls[k].arg(3), jf::kGObj);
    // The return address is the function's address plus 4 for each call site, counted from one, so
    // the call at index 2 has 12 and the one at index 5 has 24. Two look-ups made from one shared
    // site would fail here.
    EXPECT_EQ(calls[k].lr - jf::kBridgeInit, 4 * k + 4) << k;
  }
  EXPECT_EQ(calls[6].arg(3), jf::kGObj);
  EXPECT_EQ(calls[7].arg(3), jf::kGObj);
  // The late set-up is passed on as an address to run later; the on-init does not call it, as the
  // list of targets above shows.
  EXPECT_EQ(calls[7].arg(4), jf::kLateSetUp);
  EXPECT_EQ(calls[8].arg(3), jf::kGObj);
}

// The segment table set-up with joint flags that take every side of the
// dirty rule.
TEST(JungleBridgeSetUp, SegmentTableSetUpLooksUpEveryJointThenTheEnds) {
  jf::Jungle j;
  j.f.stub(jf::kBridgeUpdate);
  j.f.stub(jf::kSwing);
  // Eight of these fifteen ask for a marking: numbers 0, 2, 4, 6, 7, 9, 10 and 12. 0xFD7DFFBF has
  // all bits set but the three of the dirty rule and 0x00020000, which would fire the quaternion
  // assertion.
  const u32 flags[] = {0x00000000, 0x00000040, 0x00800040, 0x02000000, 0x00800000, 0x02000040, 0x000000BF, 0x00000010,
                       0x80000040, 0xFD7DFFBF, 0x00800000, 0x00000040, 0x0,        0x40,       0x01000040};
  // Dirty marked unless 0x02000000 is set or 0x00800000 clear with 0x40 set.
  std::vector<u32> dirty;
  for (u32 i = 0; i < 15; ++i) {
    // Segment 3 has a negative index to show sign extension: 0x8001 must arrive at the look-up as
    // 0xFFFF8001. Its joint is number 1, from the low byte.
    const u16 index = i == 3 ? 0x8001 : u16(0x40 + i);
    j.f.set_u16(entry(i), index);
    j.f.set_u16(entry(i) + 2, 0xFFFF);
    j.f.set_f32(entry(i) + 8, -0.3f + 0.07f * f32(i));
    // A NaN pattern as the old angle, so the later comparison with the rest angle fails unless the
    // set-up really stored it.
    j.f.set_u32(entry(i) + 0x0C, 0x7F800001);
    const u32 jt = jf::joint(index & 0xFF);
    j.f.set_u32(jt + 0x14, flags[i]);
    const bool skip = (flags[i] & 0x02000000) || (!(flags[i] & 0x00800000) && (flags[i] & 0x40));
    if (!skip) dirty.push_back(jt);
  }
  j.call(jf::kSegmentSetUp, {jf::kGObj});
  const auto looks = j.calls(jf::kJoint);
  // Fifteen segments and then the two end joints, 11 and 33.
  ASSERT_EQ(looks.size(), 17u);
  for (u32 i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(looks[i].arg(3), jf::kGObj);
    EXPECT_EQ(looks[i].arg(4), i == 3 ? 0xFFFF8001u : 0x40 + i);
    EXPECT_EQ(looks[i].lr - jf::kSegmentSetUp, 4u);  // the loop's one site
    const u32 jt = jf::joint(i == 3 ? 0x01 : 0x40 + i);
    EXPECT_EQ(j.w(entry(i) + 4), jt);
    const u32 rest = jf::bits(-0.3f + 0.07f * f32(i));
    EXPECT_EQ(j.w(entry(i) + 0x0C), rest);
    // The rest angle goes to two places, the segment's current angle and the joint's word at
    // +0x1C, and both must hold the same bits.
    EXPECT_EQ(j.w(jt + 0x1C), rest);
  }
  EXPECT_EQ(looks[15].arg(4), 11u);
  EXPECT_EQ(looks[16].arg(4), 33u);
  // The two end joints from the sites after the loop.
  EXPECT_EQ(looks[15].lr - jf::kSegmentSetUp, 20u);
  EXPECT_EQ(looks[16].lr - jf::kSegmentSetUp, 24u);
  EXPECT_EQ(j.w(jf::kEndJoints), jf::joint(11));
  EXPECT_EQ(j.w(jf::kEndJoints + 4), jf::joint(33));
  std::vector<u32> marked;
  for (const auto& c : j.calls(jf::kMarkDirty)) marked.push_back(c.arg(3));
  // Compares the order as well as the set, so a joint marked twice or out of turn fails too.
  EXPECT_EQ(marked, dirty);
  // Then the update and the swing reset, then the joint bit.
  const std::vector<u32> tail = {jf::kBridgeUpdate, jf::kSwing, jf::kJointB10};
  EXPECT_EQ(j.order({jf::kBridgeUpdate, jf::kSwing, jf::kJointB10}), tail);
  for (const u32 fn : {jf::kBridgeUpdate, jf::kSwing}) {
    EXPECT_EQ(j.calls(fn)[0].arg(3), jf::kGObj);
    // Set-up passes 1 as the second argument to both routines, where the per-frame process passes
    // 0.
    EXPECT_EQ(j.calls(fn)[0].arg(4), 1u);
  }
  EXPECT_EQ(j.calls(jf::kJointB10)[0].arg(3), 4u);
  EXPECT_EQ(j.count(jf::kAssert), 0u);
}

TEST(JungleBridgeSetUp, SegmentSetUpAssertsOnAMissingOrQuaternionJoint) {
  struct Case {
    const char* what;
    bool missing;
    u32 flags;
    u32 line, text, site;
  };
  const Case cases[] = {
      {"missing joint", true, 0, 639, jf::kNoJointText, 8},
      {"quaternion joint", false, 0x00020000, 640, jf::kQuaternionText, 12},
      {"quaternion among other flags", false, 0xFFFFFFFF, 640, jf::kQuaternionText, 12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    for (u32 i = 0; i < 15; ++i) j.f.set_u16(entry(i), u16(0x40 + i));
    j.f.stub(jf::kJoint, [&](rt::Cpu& c) {
      const u32 n = c.regs.gpr[4];
      // A null joint for segment 5 alone; the other look-ups give ordinary joints.
      c.regs.gpr[3] = (k.missing && n == 0x45) ? 0 : jf::joint(n);
    });
    if (!k.missing) j.f.set_u32(jf::joint(0x45) + 0x14, k.flags);
    // A marker in the word the rest angle would go to, read again after the throw.
    j.f.set_u32(jf::joint(0x45) + 0x1C, 0x12345678);
    EXPECT_THROW(j.call(jf::kSegmentSetUp, {jf::kGObj}), jf::Assertion);
    const auto a = j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kJointHeader);
    EXPECT_EQ(a[0].arg(4), k.line);
    EXPECT_EQ(a[0].arg(5), k.text);
    EXPECT_EQ(a[0].lr - jf::kSegmentSetUp, k.site);
    // Both checks come before the store.
    EXPECT_EQ(j.w(jf::joint(0x45) + 0x1C), 0x12345678u);
    // Segments 0 to 5 were looked up, then nothing more: neither the remaining nine nor the end
    // joints.
    EXPECT_EQ(j.count(jf::kJoint), 6u);
  }
}

TEST(JungleBridgeSetUp, LateSetUpInstallsThePushAndArmsTheSpawner) {
  struct Case {
    const char* what;
    f32 lower, upper, u;
    u16 timer;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The timer is (upper - lower) x u + lower, cut to a whole number and stored as a halfword. 2.5
  // and 10.25 with 0.5 give 6.375, so 6; 40 and 10 give 25. 70000 is 0x11170, of which 0x1170 is
  // left. 3.0e9 saturates at 0x7FFFFFFF and leaves 0xFFFF, and a NaN converts to 0x80000000 and
  // leaves 0.
  const Case cases[] = {
      {"between the bounds", 2.5f, 10.25f, 0.5f, 6},
      {"equal bounds still draw", 7.9f, 7.9f, 0.25f, 7},
      {"bounds the other way round", 40.0f, 10.0f, 0.5f, 25},
      {"negative truncates toward zero", -3.7f, -3.7f, 0.0f, 0xFFFD},
      {"only the low halfword", 70000.0f, 70000.0f, 0.0f, 0x1170},
      {"saturated", 3.0e9f, 3.0e9f, 0.0f, 0xFFFF},
      {"not a number", nan, 1.0f, 0.5f, 0},
      // (upper - lower) x u rounds to 1063 alone but not inside the fused
      // form, which truncates to 0.
      {"fused multiply-add", -1063.0f, 286.8382568359375f, std::bit_cast<f32>(0x3F49CA44u), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.set_f32(jf::kParams + 0x00, k.lower);
    j.f.set_f32(jf::kParams + 0x04, k.upper);
    j.randf = {k.u};
    // An old timer that none of the cases expects, so a missing store cannot pass.
    j.f.set_u16(jf::kRecord + 0xE4, 0x1234);
    j.f.set_u16(jf::kRecord + 0xE6, 0xFFFF);
    const auto log = j.call(jf::kLateSetUp, {jf::kGObj});
    EXPECT_EQ(u16(j.s16(jf::kRecord + 0xE4)), k.timer);
    EXPECT_EQ(j.s16(jf::kRecord + 0xE6), -1);
    ASSERT_EQ(j.count(jf::kJointCb1), 1u);
    // The push is installed for joint 4 with the record as its argument, which is why the contact
    // tests call it with kRecord and 4 in front.
    const auto cb = j.calls(jf::kJointCb1)[0];
    EXPECT_EQ(cb.arg(3), 4u);
    EXPECT_EQ(cb.arg(4), jf::kRecord);
    EXPECT_EQ(cb.arg(5), jf::kContactPush);
    // One draw even when the bounds are equal: skipping it would shift the random sequence for
    // whatever draws next.
    EXPECT_EQ(j.count(jf::kRandf), 1u);
    EXPECT_EQ(j.order({jf::kJointCb1, jf::kRandf}), (std::vector<u32>{jf::kJointCb1, jf::kRandf}));
    // The timer is the one field stored; the halfword at +0xE6 is already -1 and must not be
    // written again.
    EXPECT_EQ(jf::record_stores(log).size(), 1u);
  }
}

TEST(JungleBridgeContact, PushGoesToTheSegmentUnderTheContact) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    const char* what;
    u8 field_byte;
    u32 kind;
    f32 x29, x26, contact;
    int segment;  // -1: no push
  };
  // The field is bits 3 to 6 of the byte, so 0x8F gives 1, 0x87 gives 0 and 0x48 gives 9; 1 and 3
  // are accepted. The segment is 15 x (contact - x29) / (x26 - x29), cut and held within 0 to 14:
  // 55 on 10 to 160 gives 4.5, so 4, and the reversed span gives 10.5, so 10. A span of zero width
  // divides to plus infinity, minus infinity or NaN, which end at 14, 0 and 0.
  const Case cases[] = {
      {"field 1, landing", 0x08, 1, 10.0f, 160.0f, 55.0f, 4},
      {"field 3", 0x18, 1, 10.0f, 160.0f, 101.0f, 9},
      {"field 1 with the bits around it set", 0x8F, 1, 10.0f, 160.0f, 20.5f, 1},
      {"field 2", 0x10, 1, 10.0f, 160.0f, 55.0f, -1},
      {"field 9", 0x48, 1, 10.0f, 160.0f, 55.0f, -1},
      {"field 0", 0x87, 1, 10.0f, 160.0f, 55.0f, -1},
      {"field 5", 0x28, 1, 10.0f, 160.0f, 55.0f, -1},
      {"kind 2", 0x08, 2, 10.0f, 160.0f, 55.0f, -1},
      {"kind compared whole", 0x08, 0x101, 10.0f, 160.0f, 55.0f, -1},
      {"before the span", 0x08, 1, 10.0f, 160.0f, 5.0f, 0},
      {"just inside the first", 0x08, 1, 10.0f, 160.0f, 10.0f, 0},
      {"past the span", 0x08, 1, 10.0f, 160.0f, 170.0f, 14},
      {"at the far end", 0x08, 1, 10.0f, 160.0f, 160.0f, 14},
      {"reversed span", 0x18, 1, 160.0f, 10.0f, 55.0f, 10},
      {"degenerate span beyond", 0x08, 1, 30.0f, 30.0f, 31.0f, 14},
      {"degenerate span before", 0x08, 1, 30.0f, 30.0f, 29.0f, 0},
      {"degenerate span at it", 0x08, 1, 30.0f, 30.0f, 30.0f, 0},
      {"infinite contact", 0x08, 1, 10.0f, 160.0f, inf, 14},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    constexpr u32 kColl = 0x80632000;
    j.f.set_u8(kColl + 0x34, k.field_byte);
    j.f.set_f32(kColl + 0x04, k.contact);
    j.f.set_f32(jf::kParams + 0xA4, 3.3f);
    // A velocity of its own for each segment, so the expected sum also depends on which one was
    // read.
    for (u32 i = 0; i < 15; ++i) j.f.set_f32(entry(i) + 0x10, 0.125f * f32(i) - 0.5f);
    // Vertex 29 gives the start of the span and any other number its far end. The second
    // coordinate is a fixed -7, which must not affect the segment.
    j.f.stub(jf::kVtxGetPos, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], jf::bits(c.regs.gpr[3] == 29 ? k.x29 : k.x26));
      rt::write32(c, c.regs.gpr[5], jf::bits(-7.0f));
    });
    const u32 sp = j.cpu().regs.gpr[1];
    const auto log = j.call(jf::kContactPush, {jf::kRecord, 4, kColl, 0x99, k.kind});
    const auto reads = j.calls(jf::kVtxGetPos);
    // A rejected contact must stop before the vertices are read, so both lists stay empty.
    if (k.segment < 0) {
      EXPECT_TRUE(reads.empty());
      EXPECT_TRUE(jf::record_stores(log).empty());
      continue;
    }
    ASSERT_EQ(reads.size(), 2u);
    // The routine takes an 80-byte stack frame, and the four outputs sit at fixed places in it.
    // Their addresses are checked along with the vertex numbers.
    const u32 frame = sp - 80;
    EXPECT_EQ(reads[0].sp, frame);
    EXPECT_EQ(reads[0].arg(3), 29u);
    EXPECT_EQ(reads[0].arg(4), frame + 0x2C);
    EXPECT_EQ(reads[0].arg(5), frame + 0x28);
    EXPECT_EQ(reads[1].arg(3), 26u);
    EXPECT_EQ(reads[1].arg(4), frame + 0x24);
    EXPECT_EQ(reads[1].arg(5), frame + 0x20);
    const u32 at = entry(u32(k.segment)) + 0x10;
    const f64 before = 0.125 * k.segment - 0.5;
    // One fused multiply-add, rounded once: factor x 3.3 + old velocity. For segment 4 the old
    // velocity is 0.125 x 4 - 0.5 = 0, so the product stands alone.
    const u32 expected = jf::stored(ppc::fmadds(f64(jf::single(0x3C8EFA35)), f64(3.3f), before));
    EXPECT_EQ(jf::record_stores(log), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", at, expected)}));
  }
}

TEST(JungleBridgeContact, PushAddsTheFusedStep) {
  // A velocity where the separate product and sum round apart from the
  // fused form.
  jf::Jungle j;
  constexpr u32 kColl = 0x80632000;
  j.f.set_u8(kColl + 0x34, 0x08);
  // With the span from 0 to 150, a contact at 15 gives 1.5, so the push goes to segment 1.
  j.f.set_f32(kColl + 0x04, 15.0f);
  j.f.stub(jf::kVtxGetPos,
           [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], jf::bits(c.regs.gpr[3] == 29 ? 0.0f : 150.0f)); });
  const f64 k = f64(jf::single(0x3C8EFA35));
  f32 push = 0, velocity = 0;
  // Tries pairs near 1 and -1, where the sum nearly cancels and the rounding of the product shows.
  // The loop stops at the first pair whose stored bits differ, as push is then at least 1.
  for (u32 m = 1; m < 100000 && push == 0; ++m) {
    const f32 p = 1.0f + f32(m) * 0x1p-20f, v = -1.0f + f32(m % 97) * 0x1p-17f;
    const f64 fused = ppc::fmadds(k, p, v), split = ppc::fadds(ppc::fmuls(k, p), v);
    if (ppc::stfs_bits(fused) != ppc::stfs_bits(split)) push = p, velocity = v;
  }
  // Without such a pair the last check could not tell the fused form from the separate one.
  ASSERT_NE(push, 0.0f);
  j.f.set_f32(jf::kParams + 0xA4, push);
  j.f.set_f32(entry(1) + 0x10, velocity);
  j.call(jf::kContactPush, {jf::kRecord, 4, kColl, 0, 1});
  EXPECT_EQ(j.w(entry(1) + 0x10), jf::stored(ppc::fmadds(k, push, velocity)));
}

TEST(JungleBridgeProcess, RunsTheSimulationSpawnerForcesAndCollision) {
  jf::Jungle j;
  for (const u32 fn : {jf::kBridgeUpdate, jf::kSwing, jf::kSpawner}) {
    j.f.stub(fn, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0xDEAD0000;
      c.regs.gpr[4] = 0xDEAD0004;
    });
  }
  // r31 belongs to the caller under the calling convention; its value and the stack pointer must
  // be back in place at the end.
  j.cpu().regs.gpr[31] = 0x31313131;
  const u32 sp = j.cpu().regs.gpr[1];
  j.call(jf::kBridgeProc, {jf::kGObj, 0x7777});
  const std::vector<u32> expected = {jf::kBridgeUpdate, jf::kSwing,      jf::kSpawner,
                                     jf::kForces,       jf::kUpdateColl, jf::kCollRefresh};
  std::vector<u32> targets;
  for (const auto& c : j.f.calls()) targets.push_back(c.target);
  ASSERT_EQ(targets, expected);
  const auto& calls = j.f.calls();
  EXPECT_EQ(calls[0].arg(3), jf::kGObj);
  EXPECT_EQ(calls[0].arg(4), 0u);
  EXPECT_EQ(calls[1].arg(3), jf::kGObj);
  EXPECT_EQ(calls[1].arg(4), 0u);
  EXPECT_EQ(calls[2].arg(3), jf::kGObj);
  EXPECT_EQ(calls[4].arg(3), jf::kGObj);
  EXPECT_EQ(calls[5].arg(3), 4u);
  // Shows that the calls are made from inside a 24-byte stack frame.
  EXPECT_EQ(calls[0].sp, sp - 24);
  EXPECT_EQ(j.cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(j.cpu().regs.gpr[1], sp);
}

TEST(JungleBridgeUpdate, EndAndSegmentJointAssertions) {
  struct Case {
    const char* what;
    u32 fn;
    u32 broken;  // the joint made missing or quaternion
    bool missing;
    u32 line, text;
  };
  const Case cases[] = {
      {"end joint 0 missing", jf::kBridgeUpdate, 0, true, 639, jf::kNoJointText},
      {"end joint 1 quaternion", jf::kBridgeUpdate, 1, false, 640, jf::kQuaternionText},
      {"a segment joint missing", jf::kBridgeUpdate, 2, true, 639, jf::kNoJointText},
      {"a swing joint missing", jf::kSwing, 3, true, 681, jf::kNoJointText},
      {"a swing joint quaternion", jf::kSwing, 3, false, 682, jf::kQuaternionText},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    // The chain step is left out, so the segments need no angles or velocities here.
    j.f.stub(jf::kChainStep);
    for (u32 i = 0; i < 15; ++i) j.f.set_u32(entry(i) + 4, jf::joint(40 + i));
    j.f.set_u32(jf::kEndJoints, jf::joint(11));
    j.f.set_u32(jf::kEndJoints + 4, jf::joint(33));
    // Uses the offset itself as the joint number, which gives the four swing fields joints
    // distinct from the segment and end joints.
    for (const u32 off : {0xCCu, 0xD0u, 0xDCu, 0xE0u}) j.f.set_u32(jf::kRecord + off, jf::joint(off));
    // The word that holds the pointer to the chosen joint: an end, segment 7 in the middle of the
    // table, or the first joint of the second swing.
    const u32 where = k.broken == 0   ? jf::kEndJoints
                      : k.broken == 1 ? jf::kEndJoints + 4
                      : k.broken == 2 ? entry(7) + 4
                                      : jf::kRecord + 0xDC;
    if (k.missing) {
      j.f.set_u32(where, 0);
    } else {
      // Follows the pointer and sets the quaternion bit, 0x00020000, together with 0x40, so the
      // assertion must fire whether or not the joint is already marked.
      j.f.set_u32(j.w(where) + 0x14, 0x00020040);
    }
    EXPECT_THROW(j.call(k.fn, {jf::kGObj, 0}), jf::Assertion);
    const auto a = j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kJointHeader);
    EXPECT_EQ(a[0].arg(4), k.line);
    EXPECT_EQ(a[0].arg(5), k.text);
  }
}

}  // namespace
}  // namespace grmobrath_bridge_test
}  // namespace korv::game::stage_grmobrath_bridge_test
