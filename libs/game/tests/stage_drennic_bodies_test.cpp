// The ship stage's ship bodies on the port fixture: the on-init of both
// variants (platform, pin or neither by kind, scale, idle time, gun side)
// and the per-frame logic (removal, idle animations, the carrier handed to
// the platform, the shooters' request, target and shot), with the call
// sites of its many callees.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_drennic_fixture.h"
#include "rt/access.h"

// Nested in the fixture's namespace so that its names come first.
namespace korv::game::stage_drennic_fixture {
namespace stage_drennic_bodies_test {
namespace {

// One group of tests covers the two on-init variants, the other the per-frame logic. Both seed the
// slot tables, the body's record and the parameters, script the answers of the stubbed callees,
// run one call and compare the record, the joints and the call log. The slot in the record's word
// 0xC8 leads to the ship, the kind and the set, and these choose the path. Call sites are checked
// through the planted lists, so two calls of one callee in different steps are told apart.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kInitA = 0x80205AD4, kInitB = 0x80206874, kLogic = 0x80205F30, kProcess = 0x80206B70;
constexpr u32 kBody = 10, kEvent = 2, kPlatform = 3;

// The offsets (from the record) of the stores a call made into one record.
std::vector<u32> record_stores(const mem::WriteLog& log, u32 gp) {
  std::vector<u32> out;
  // Log order and repeats are kept, so a word that is written twice appears twice. Stores outside
  // the 0x204 bytes from gp are left out.
  for (const auto& e : log)
    if (e.addr >= gp && e.addr < gp + 0x204) out.push_back(e.addr - gp);
  return out;
}

struct DrennicBodyInit : DrennicFixture {
  DrennicBodyInit() {
    // Both variants get the same planted list, so a single table of cases can drive either.
    for (const u32 fn : {kInitA, kInitB})
      plant_calls(f, fn,
                  layout({{Ground_801C0498, 1},
                          {grAnime_801C7FF8, 2},
                          {grAnime_801C8098, 1},
                          {kCreate, 1},
                          {Ground_801C3FA4, 2},
                          {lb_8000C2F8, 1},
                          {kAssert, 3},
                          {TUL_JObjSetMtxDirtySub, 3},
                          {TUL_Randi, 1}}));
    // Slot 2 is used throughout, so its word in a slot table lies at 4 * 2 = 8. Its set is 3,
    // which makes 4 * 3 = 12 the offset of the platform's id.
    f.set_u32(kCurrentSlot, 2);
    f.set_u32(kSlotShips + 8, gobj(kEvent));
    f.set_u32(kSlotSets + 8, 3);
    f.set_u32(kPlatformIds + 12, kPlatform);
    f.set_f32(kParams + 0x34, 1.2f);
    f.set_f32(kParams + 0x2C, 29.9f);
    stage_scale = 2.5;
  }
};

TEST_F(DrennicBodyInit, ByKindAndVariant) {
  struct Case {
    std::string what;
    u32 fn, kind;
    bool platform_made;
    std::vector<u32> stores;  // offsets of the body record's stores, in order
  };
  // Kinds 1 to 7 ask for a platform, 8 to 11 pin the body to the ship, and anything else does
  // neither. In that last group 0xE0 and 0xE4 are stored twice, first as 0 and then as -1, and
  // 0xDC is not stored at all.
  const std::vector<Case> cases = {
      {"A, kind 1: a platform", kInitA, 1, true,
       {0xC8, 0xEC, 0xE8, 0xE4, 0xE0, 0xDC, 0xC4, 0xD4, 0xF0, 0xF4, 0xF8, 0xFC, 0x100}},
      {"B, kind 7: a platform", kInitB, 7, true, {0xC8, 0xEC, 0xE8, 0xE4, 0xE0, 0xDC, 0xC4, 0xD4, 0xF0, 0xF4, 0xF8, 0xFC}},
      {"A, kind 4, no platform made", kInitA, 4, false,
       {0xC8, 0xEC, 0xE8, 0xE4, 0xE0, 0xDC, 0xC4, 0xD4, 0xF0, 0xF4, 0xF8, 0xFC, 0x100}},
      {"A, kind 8: pinned", kInitA, 8, false,
       {0xC8, 0xEC, 0xE8, 0xE4, 0xE0, 0xDC, 0xC4, 0xD4, 0xF0, 0xF4, 0xF8, 0xFC, 0x100}},
      {"B, kind 11: pinned", kInitB, 11, false, {0xC8, 0xEC, 0xE8, 0xE4, 0xE0, 0xDC, 0xC4, 0xD4, 0xF0, 0xF4, 0xF8, 0xFC}},
      {"A, kind 0: neither", kInitA, 0, false,
       {0xC8, 0xEC, 0xE8, 0xE4, 0xE0, 0xE0, 0xE4, 0xC4, 0xD4, 0xF0, 0xF4, 0xF8, 0xFC, 0x100}},
      {"B, kind 12: neither", kInitB, 12, false,
       {0xC8, 0xEC, 0xE8, 0xE4, 0xE0, 0xE0, 0xE4, 0xC4, 0xD4, 0xF0, 0xF4, 0xF8, 0xFC}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 gp = ground(kBody);
    f.set_u32(kSlotKinds + 8, k.kind);
    uncreatable = k.platform_made ? std::set<u32>{} : std::set<u32>{kPlatform};
    // The pattern tells a word that was left alone from one that was written as 0.
    for (u32 o = 0xC8; o <= 0x100; o += 4) f.set_u32(gp + o, 0x5A5A5A5A);
    // With all bits set beforehand, the 0x7F expected below proves that just the top bit is
    // cleared and the other seven survive.
    f.set_u8(gp + 0xC4, 0xFF);
    // A platform that gets made has this word replaced by slot 2; otherwise 0xEEEE has to remain.
    f.set_u32(ground(kPlatform) + 0xC8, 0xEEEE);
    for (u32 o = 0x2C; o < 0x38; o += 4) f.set_u32(root(kBody) + o, 0x7F7F7F7F);
    draws = {1};
    f.clear_calls();
    const auto log = call_and_log(k.fn, {gobj(kBody)});
    EXPECT_EQ(record_stores(log, gp), k.stores);
    EXPECT_EQ(word(gp + 0xC8), 2u);
    for (const u32 o : {0xE8u, 0xECu}) EXPECT_EQ(word(gp + o), 0u);
    const bool neither = k.kind == 0 || k.kind > 11;
    EXPECT_EQ(word(gp + 0xE0), neither ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(word(gp + 0xE4), neither ? 0xFFFFFFFFu : 0u);
    // Three outcomes: untouched when no platform is involved, the platform's object when it was
    // made, and 0 when it was refused or the body is pinned.
    EXPECT_EQ(word(gp + 0xDC), neither ? 0x5A5A5A5Au : k.platform_made ? gobj(kPlatform) : 0u);
    const bool platform_kind = k.kind >= 1 && k.kind <= 7;
    // The platform is asked for even in the case where making it fails, so the request is judged
    // by kind and not by success.
    EXPECT_EQ(args_of(Ground_GetStageGObj), platform_kind ? std::vector<u32>{kPlatform} : std::vector<u32>{});
    EXPECT_EQ(word(ground(kPlatform) + 0xC8), k.platform_made ? 2u : 0xEEEEu);
    const auto pin = f.calls_to(lb_8000C2F8);
    if (k.kind >= 8 && k.kind <= 11) {
      const auto parts = f.calls_to(Ground_801C3FA4);
      ASSERT_EQ(parts.size(), 2u);
      // The ship's joint 5 is looked up before the body's joint 0, yet the pin call takes the
      // body's joint first and the ship's second.
      EXPECT_EQ(parts[0].arg(3), gobj(kEvent));
      EXPECT_EQ(parts[0].arg(4), 5u);
      EXPECT_EQ(parts[1].arg(3), gobj(kBody));
      EXPECT_EQ(parts[1].arg(4), 0u);
      ASSERT_EQ(pin.size(), 1u);
      EXPECT_EQ(pin[0].arg(3), joint(kBody, 0));
      EXPECT_EQ(pin[0].arg(4), joint(kEvent, 5));
    } else {
      EXPECT_TRUE(pin.empty());
      EXPECT_TRUE(f.calls_to(Ground_801C3FA4).empty());
    }
    // The product is formed in double and rounded once to single, and the comparison is on bits.
    // Rounding 2.5 * 1.2 in another way could differ in the last bit.
    const u32 scale = bits(f32(2.5 * f64(1.2f)));
    for (u32 o = 0x2C; o < 0x38; o += 4) EXPECT_EQ(word(root(kBody) + o), scale);
    EXPECT_EQ(byte(gp + 0xC4), 0x7F);
    for (const u32 o : {0xD4u, 0xF0u, 0xF4u, 0xFCu}) EXPECT_EQ(word(gp + o), 0u);
    EXPECT_EQ(word(gp + 0xF8), 29u);
    const bool a = k.fn == kInitA;
    // Variant A draws from two values and stores the answer, here 1, as the gun side. Variant B
    // makes no draw and leaves the word as it was.
    EXPECT_EQ(word(gp + 0x100), a ? 1u : 0x5A5A5A5Au);
    EXPECT_EQ(args_of(TUL_Randi), a ? std::vector<u32>{2} : std::vector<u32>{});
    struct Anim {
      u32 target, r4, r6;
    };
    const std::vector<Anim> anims = a ? std::vector<Anim>{{grAnime_801C7FF8, 7, 0}, {grAnime_801C7FF8, 8, 0},
                                                          {grAnime_801C8098, 2, 3}}
                                      : std::vector<Anim>{{grAnime_801C7FF8, 0, 1}, {grAnime_801C8098, 2, 3}};
    // Filtering the full call log, instead of asking per callee, keeps the order between the two
    // animation functions.
    std::vector<testing::StubCall> seen;
    for (const auto& c : f.calls())
      if (c.target == grAnime_801C7FF8 || c.target == grAnime_801C8098) seen.push_back(c);
    ASSERT_EQ(seen.size(), anims.size());
    for (u32 n = 0; n < seen.size(); ++n) {
      EXPECT_EQ(seen[n].target, anims[n].target);
      EXPECT_EQ(seen[n].arg(3), gobj(kBody));
      EXPECT_EQ(seen[n].arg(4), anims[n].r4);
      EXPECT_EQ(seen[n].arg(5), 7u);
      EXPECT_EQ(seen[n].arg(6), anims[n].r6);
      EXPECT_EQ(seen[n].farg(1), 0.0);
      EXPECT_EQ(seen[n].farg(2), 1.0);
    }
  }
}

TEST_F(DrennicBodyInit, IdleTimeIsTruncated) {
  // Kind 9 is pinned, so no platform gets in the way of the timer check.
  f.set_u32(kSlotKinds + 8, 9);
  struct Case {
    f32 time;
    u32 timer;
  };
  // The fraction is dropped toward zero, so -7.9 gives -7 (0xFFFFFFF9) and -0.5 gives 0. Values
  // beyond the 32-bit signed range stop at its ends, 3.0e9 at 0x7FFFFFFF, and NaN gives
  // 0x80000000.
  for (const Case k : {Case{29.9f, 29}, {-0.5f, 0}, {-7.9f, 0xFFFFFFF9}, {kNaN, 0x80000000}, {3.0e9f, 0x7FFFFFFF},
                       {-3.0e9f, 0x80000000}}) {
    f.set_f32(kParams + 0x2C, k.time);
    call(kInitB, {gobj(kBody)});
    EXPECT_EQ(word(ground(kBody) + 0xF8), k.timer) << k.time;
  }
}

// The body (object 10) in slot 0, its ship event object 2, platform object 3.
struct DrennicBodyLogic : DrennicFixture {
  // Being a member with an initializer, the list is ready when the constructor body plants it, and
  // sites() reads the same list later. The two must not drift apart.
  const std::vector<u32> planted = layout({{Ground_801C4A08, 5},
                                           {Ground_801C3FA4, 8},
                                           {kAssert, 9},
                                           {TUL_JObjSetMtxDirtySub, 4},
                                           {TUL_Randi, 3},
                                           {grAnime_801C8098, 1},
                                           {grAnime_801C83D0, 1},
                                           {Ground_GetMapGObj, 2},
                                           {lb_8000B1CC, 3},
                                           {Player_GetPlayerSlotType, 1},
                                           {Player_LoadPlayerCoords, 1},
                                           {lbAudioAx_800237A8, 1},
                                           {it_802E7654, 2},
                                           {grMaterial_801C9604, 1}});
  const u32 gp = ground(kBody);
  std::vector<f32> target_at_shot;  // the target vector when the laser is fired

  // The defaults describe a waiting body: slot 0, set 2 with joint 9 as its carrier, and an idle
  // timer of 5. A test picks the kind and overrides what it needs.
  DrennicBodyLogic() {
    plant_calls(f, kLogic, planted);
    f.set_u32(kSlotShips, gobj(kEvent));
    f.set_u32(ground(kEvent) + 0xC8, 0);
    f.set_u32(gp + 0xC8, 0);
    f.set_u32(kSlotSets, 2);
    f.set_u32(kCarriers + 8, 9);
    f.set_u32(gp + 0xDC, gobj(kPlatform));
    f.set_u32(gp + 0xF8, 5);
    f.set_f32(kParams + 0x2C, 29.9f);
    f.set_f32(kParams + 0x34, 1.25f);
    f.set_u32(kParams + 0x38, 0x4D);
    map_gobjs[5] = gobj(5);
    // The target is copied at the moment of the call, because the pointer leads into the caller's
    // stack frame and its contents need not outlast the call.
    f.stub(it_802E7654, [this](rt::Cpu& c) {
      target_at_shot.clear();
      for (u32 k = 0; k < 3; ++k) target_at_shot.push_back(single(rt::read32(c, c.regs.gpr[5] + 4 * k)));
    });
  }
  // The log is cleared first, so the checks that follow see one frame's calls.
  void logic() {
    f.clear_calls();
    call(kLogic, {gobj(kBody)});
  }
  // Numbers count the planted calls of target from 0. The result has the form return_offsets
  // gives, so the two can be compared directly.
  std::vector<u32> sites(u32 target, std::vector<u32> numbers) { return site_offsets(planted, target, numbers); }
};

TEST_F(DrennicBodyLogic, NothingWhileBodiesAreHeld) {
  // The low byte of 0x100 is zero, so a check that looked at that byte alone would wrongly let the
  // body run.
  f.set_u32(kBodiesIdle, 0x100);
  f.set_u32(gp + 0xF0, 7);
  // Each byte differs, so a vector copied from the wrong place or in the wrong order would show in
  // the stack words checked below.
  f.set_bytes(0x803B82D0, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C});
  f.set_bytes(0x803B82DC, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C});
  f.clear_calls();
  const auto log = call_and_log(kLogic, {gobj(kBody)});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(stores_outside_stack(log).empty());
  EXPECT_EQ(word(gp + 0xF0), 7u);
  // The two local vectors got their first contents.
  const u32 frame = testing::kStackTop - 200;
  EXPECT_EQ(word(frame + 0x94), 0x11121314u);
  EXPECT_EQ(word(frame + 0x9C), 0x191A1B1Cu);
  EXPECT_EQ(word(frame + 0x88), 0x21222324u);
  EXPECT_EQ(word(frame + 0x90), 0x292A2B2Cu);
}

TEST_F(DrennicBodyLogic, GoesWithItsShip) {
  struct Case {
    std::string what;
    u32 extras[4];
    std::vector<u32> removed, removal_sites;
  };
  // Extras are removed in record order from 0xE0 on, empty words are skipped, and the body itself
  // goes last. Each extra has its own call site, so a gap skips a number: with the second one
  // empty the sites are 0, 2, 3 and 4.
  const std::vector<Case> cases = {
      {"all extras", {gobj(12), gobj(13), gobj(14), gobj(15)}, {gobj(12), gobj(13), gobj(14), gobj(15), gobj(kBody)},
       {0, 1, 2, 3, 4}},
      {"some extras", {gobj(13), 0, gobj(14), gobj(15)}, {gobj(13), gobj(14), gobj(15), gobj(kBody)}, {0, 2, 3, 4}},
      {"no extras", {0, 0, 0, 0}, {gobj(kBody)}, {4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kSlotShips, 0);
    for (u32 n = 0; n < 4; ++n) f.set_u32(gp + 0xE0 + 4 * n, k.extras[n]);
    f.set_u32(gp + 0xF0, 7);
    logic();
    EXPECT_EQ(args_of(Ground_801C4A08), k.removed);
    EXPECT_EQ(return_offsets(kLogic, Ground_801C4A08), sites(Ground_801C4A08, k.removal_sites));
    EXPECT_EQ(f.calls().size(), k.removed.size());
    // A frame that ends in removal does not count: the frame counter stays at 7.
    EXPECT_EQ(word(gp + 0xF0), 7u);
  }
}

TEST_F(DrennicBodyLogic, PlatformShipFollowsAndHandsOverItsCarrier) {
  f.set_u32(kSlotKinds, 2);
  f.set_u32(ground(kEvent) + 0xC8, 1);  // the offset goes by the event's own slot
  f.set_u32(kSlotKinds + 4, 3);
  f.set_f32(kOffsets + 12 * 3 + 0, 10.0f);
  f.set_f32(kOffsets + 12 * 3 + 4, -2.0f);
  f.set_f32(kOffsets + 12 * 3 + 8, 0.5f);
  // The body's own slot has kind 2, so this decoy would show up if the offset were taken by that
  // slot.
  f.set_f32(kOffsets + 12 * 2 + 0, 999.0f);
  positions[joint(kEvent, 5)] = {1.0f, 2.0f, 3.0f};
  positions[joint(kBody, 9)] = {-4.0f, 5.5f, -6.0f};
  f.set_u32(gp + 0xF4, 5);  // no idle step: the carrier keeps its tilt
  f.set_f32(joint(kBody, 9) + 0x24, 0.75f);
  f.set_f32(root(kBody) + 0x20, 1.0f);
  f.set_u32(gp + 0xF0, 41);
  logic();
  EXPECT_EQ(word(root(kBody) + 0x20), 0u);
  // Ship joint plus kind offset: 1 + 10 = 11, 2 - 2 = 0 and 3 + 0.5 = 3.5.
  EXPECT_EQ(word(root(kBody) + 0x38), bits(11.0f));
  EXPECT_EQ(word(root(kBody) + 0x3C), bits(0.0f));
  EXPECT_EQ(word(root(kBody) + 0x40), bits(3.5f));
  const u32 q = ground(kPlatform);
  // The platform's record receives the carrier's position in three words and its tilt in the word
  // before them.
  EXPECT_EQ(word(q + 0xE0), bits(-4.0f));
  EXPECT_EQ(word(q + 0xE4), bits(5.5f));
  EXPECT_EQ(word(q + 0xE8), bits(-6.0f));
  EXPECT_EQ(word(q + 0xDC), bits(0.75f));
  EXPECT_EQ(word(gp + 0xF0), 42u);
  const auto parts = f.calls_to(Ground_801C3FA4);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].arg(3), gobj(kEvent));
  EXPECT_EQ(parts[0].arg(4), 5u);
  for (u32 n = 1; n < 3; ++n) {
    EXPECT_EQ(parts[n].arg(3), gobj(kBody));
    EXPECT_EQ(parts[n].arg(4), 9u);
  }
  // Sites 0 and 1 are passed over, since joint 1 is held in set 4 only and the carrier is held
  // only while waiting.
  EXPECT_EQ(return_offsets(kLogic, Ground_801C3FA4), sites(Ground_801C3FA4, {2, 3, 4}));
  const auto where = f.calls_to(lb_8000B1CC);
  ASSERT_EQ(where.size(), 2u);
  EXPECT_EQ(where[0].arg(3), joint(kEvent, 5));
  EXPECT_EQ(where[0].arg(5) - where[0].sp, 0x64u);
  EXPECT_EQ(where[1].arg(3), joint(kBody, 9));
  EXPECT_EQ(where[1].arg(5) - where[1].sp, 0x94u);
  EXPECT_EQ(return_offsets(kLogic, lb_8000B1CC), sites(lb_8000B1CC, {0, 1}));
  EXPECT_EQ(args_of(Ground_GetMapGObj), (std::vector<u32>{5}));
  EXPECT_EQ(return_offsets(kLogic, Ground_GetMapGObj), sites(Ground_GetMapGObj, {0}));
  // Rotation Y of the root, then its translation.
  EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub), (std::vector<u32>{root(kBody), root(kBody)}));
  EXPECT_EQ(return_offsets(kLogic, TUL_JObjSetMtxDirtySub), sites(TUL_JObjSetMtxDirtySub, {1, 3}));
  EXPECT_TRUE(f.calls_to(grAnime_801C83D0).empty());
}

TEST_F(DrennicBodyLogic, PlatformWithoutRecordOrNoneGetsNothing) {
  f.set_u32(kSlotKinds, 7);
  positions[joint(kBody, 9)] = {-4.0f, 5.5f, -6.0f};
  f.set_u32(gp + 0xF4, 5);
  for (const u32 platform : {0u, gobj(kPlatform)}) {
    f.set_u32(gp + 0xDC, platform);
    // The first round has no platform at all; the second has an object whose record pointer is
    // null. Either way nothing may be written, though the part lookups still happen.
    f.set_u32(gobj(kPlatform) + 0x2C, 0);
    const auto log = [&] {
      f.clear_calls();
      return call_and_log(kLogic, {gobj(kBody)});
    }();
    EXPECT_TRUE(record_stores(log, ground(kPlatform)).empty());
    EXPECT_EQ(f.calls_to(Ground_801C3FA4).size(), 3u);
  }
}

TEST_F(DrennicBodyLogic, IdleAnimations) {
  struct Case {
    std::string what;
    u32 set, anim, timer;
    u32 ended;  // grAnime_801C83D0's answer
    u32 anim_after, timer_after;
    u32 draw;         // TUL_Randi(4)'s answer, ~0 for no draw
    u32 table_entry;  // the idle animation id word read, ~0 for no request
  };
  // The timer is tested as a signed number before it is lowered. So 1 becomes 0 without a start, 0
  // starts an animation and becomes -1, and -3 starts one and becomes -4. The animation number is
  // the draw plus one, and an ended animation returns to 0 with the timer reloaded from 29.9 as
  // 29.
  const std::vector<Case> cases = {
      {"waiting", 2, 0, 5, 0, 0, 4, ~0u, ~0u},
      {"last waiting frame", 2, 0, 1, 0, 0, 0, ~0u, ~0u},
      {"start, set 2", 2, 0, 0, 0, 3, 0xFFFFFFFF, 2, 8 * 3 + 0},
      {"start from below 0, set 1", 1, 0, 0xFFFFFFFD, 0, 1, 0xFFFFFFFC, 0, 8 * 1 + 0},
      {"start, set 4", 4, 0, 0, 0, 4, 0xFFFFFFFF, 3, 8 * 4 + 4},
      {"start, set 5", 5, 0, 0, 0, 2, 0xFFFFFFFF, 1, 8 * 2 - 4},
      {"playing", 2, 3, 0x77, 0, 3, 0x77, ~0u, ~0u},
      {"ended", 2, 4, 0x77, 0x80, 0, 29, ~0u, ~0u},
      {"beyond 4", 2, 5, 0x77, 1, 5, 0x77, ~0u, ~0u},
  };
  f.set_u32(kSlotKinds, 1);
  // Each word holds 0x300 plus its own offset from kIdleAnims, so the id passed on tells which
  // entry was read. The filling begins 4 bytes early because set 5 reads at 8 * anim - 4.
  for (u32 n = 0; n < 12; ++n) f.set_u32(kIdleAnims - 4 + 4 * n, 0x300 + 4 * n - 4);
  // Every set has a different carrier, 21 to 25, so the joint number in a request shows which set
  // was used.
  for (u32 s = 1; s <= 5; ++s) f.set_u32(kCarriers + 4 * s, 20 + s);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kSlotSets, k.set);
    f.set_u32(gp + 0xF4, k.anim);
    f.set_u32(gp + 0xF8, k.timer);
    const u32 carrier = 20 + k.set;
    f.set_f32(joint(kBody, carrier) + 0x24, 0.25f);
    f.stub(grAnime_801C83D0, [ended = k.ended](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    draws = {k.draw == ~0u ? 0 : k.draw};
    logic();
    EXPECT_EQ(word(gp + 0xF4), k.anim_after);
    EXPECT_EQ(word(gp + 0xF8), k.timer_after);
    EXPECT_EQ(args_of(TUL_Randi), k.draw == ~0u ? std::vector<u32>{} : std::vector<u32>{4});
    if (k.draw != ~0u) {
      EXPECT_EQ(return_offsets(kLogic, TUL_Randi), sites(TUL_Randi, {0}));
    }
    const auto anim = f.calls_to(grAnime_801C8098);
    if (k.table_entry == ~0u) {
      EXPECT_TRUE(anim.empty());
    } else {
      ASSERT_EQ(anim.size(), 1u);
      EXPECT_EQ(anim[0].arg(3), gobj(kBody));
      EXPECT_EQ(anim[0].arg(4), carrier);
      EXPECT_EQ(anim[0].arg(5), 7u);
      EXPECT_EQ(anim[0].arg(6), 0x300 + k.table_entry);
      EXPECT_EQ(anim[0].farg(1), 0.0);
      EXPECT_EQ(anim[0].farg(2), 1.0);
    }
    // While waiting the carrier's rotation Z is held at 0.
    const bool waiting = k.anim == 0 && i32(k.timer) > 0;
    EXPECT_EQ(word(joint(kBody, carrier) + 0x24), waiting ? 0u : bits(0.25f));
    // Only numbers 1 to 4 are playing animations that can end; 5 is left as it is without asking.
    const bool asks_end = k.anim >= 1 && k.anim <= 4;
    EXPECT_EQ(f.calls_to(grAnime_801C83D0).size(), asks_end ? 1u : 0u);
    if (asks_end) {
      EXPECT_EQ(f.calls_to(grAnime_801C83D0)[0].arg(4), 0u);
      EXPECT_EQ(f.calls_to(grAnime_801C83D0)[0].arg(5), 7u);
    }
    // Set 4 also holds joint 1's rotation Z at 0 (the first setter site).
    const auto dirty = return_offsets(kLogic, TUL_JObjSetMtxDirtySub);
    ASSERT_FALSE(dirty.empty());
    EXPECT_EQ(dirty[0], sites(TUL_JObjSetMtxDirtySub, {k.set == 4 ? 0u : 1u})[0]);
    std::vector<u32> part_sites = {2, 3, 4};
    // Both insertions go to the front, so set 4's site 0 ends up ahead of the waiting site 1, as
    // the function reaches them.
    if (waiting) part_sites.insert(part_sites.begin(), 1);
    if (k.set == 4) part_sites.insert(part_sites.begin(), 0);
    EXPECT_EQ(return_offsets(kLogic, Ground_801C3FA4), sites(Ground_801C3FA4, part_sites));
  }
}

TEST_F(DrennicBodyLogic, SetFourHoldsJointOne) {
  // A shooter kind is used, so the single setter call left in the log is the one for joint 1.
  f.set_u32(kSlotKinds, 9);
  f.set_u32(kSlotSets, 4);
  f.set_f32(joint(kBody, 1) + 0x24, 2.0f);
  logic();
  EXPECT_EQ(word(joint(kBody, 1) + 0x24), 0u);
  const auto parts = f.calls_to(Ground_801C3FA4);
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(parts[0].arg(3), gobj(kBody));
  EXPECT_EQ(parts[0].arg(4), 1u);
  EXPECT_EQ(return_offsets(kLogic, Ground_801C3FA4)[0], sites(Ground_801C3FA4, {0})[0]);
  EXPECT_EQ(return_offsets(kLogic, TUL_JObjSetMtxDirtySub), sites(TUL_JObjSetMtxDirtySub, {0}));
}

TEST_F(DrennicBodyLogic, ShipGoneMidFrameLeavesTheBodyAtTheOrigin) {
  f.set_u32(kSlotKinds, 5);
  f.set_u32(gp + 0xF4, 2);
  // The stub empties the ship slot while the function is running and says the animation goes on.
  // The slot was filled at the start of the frame, so only a second read of it can notice the
  // loss.
  f.stub(grAnime_801C83D0, [](rt::Cpu& c) {
    rt::write32(c, kSlotShips, 0);
    c.regs.gpr[3] = 0;
  });
  // Seeded with a pattern, the translation passes only if zeros are really written.
  for (u32 o = 0x38; o < 0x44; o += 4) f.set_u32(root(kBody) + o, 0x7F7F7F7F);
  logic();
  for (u32 o = 0x38; o < 0x44; o += 4) EXPECT_EQ(word(root(kBody) + o), 0u);
  EXPECT_TRUE(f.calls_to(Ground_GetMapGObj).empty());
  // A platform frame with its ship makes two position lookups; here just one is left.
  EXPECT_EQ(f.calls_to(lb_8000B1CC).size(), 1u);
}

TEST_F(DrennicBodyLogic, ShotRequestWindowsByKind) {
  struct Case {
    u32 kind, frame, answer, request;
    bool draws;
  };
  // A draw is made when the frame is a multiple of 8, and a request needs the answer 0 within the
  // kind's window. Kind 8 accepts 64 and 224 but not 56 or 232; 10 accepts 96 and 256 but not 88
  // or 264; 11 accepts 72 and 232 but not 64 or 240. Kind 9 accepts 56 but not 48.
  const std::vector<Case> cases = {
      {8, 64, 0, 1, true},          {8, 56, 0, 0, true},  {8, 224, 0, 1, true}, {8, 232, 0, 0, true},
      {8, 64, 1, 0, true},          {8, 65, 0, 0, false}, {8, 61, 0, 0, false}, {9, 56, 0, 1, true},
      {9, 48, 0, 0, true},          {10, 88, 0, 0, true}, {10, 96, 0, 1, true}, {10, 256, 0, 1, true},
      {10, 264, 0, 0, true},        {11, 64, 0, 0, true}, {11, 72, 0, 1, true}, {11, 232, 0, 1, true},
      {11, 240, 0, 0, true},        {8, 0xFFFFFFF8, 0, 0, true},
  };
  positions[joint(kEvent, 5)] = {5.0f, 0.0f, -50.0f};  // too near for a shot
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " at " + std::to_string(i32(k.frame)));
    f.set_u32(kSlotKinds, k.kind);
    f.set_u32(gp + 0xF0, k.frame);
    // The request word is overwritten on frames without a draw too, so 0x55 must turn into 0
    // there.
    f.set_u32(gp + 0xFC, 0x55);
    draws = {k.answer};
    logic();
    EXPECT_EQ(word(gp + 0xFC), k.request);
    EXPECT_EQ(args_of(TUL_Randi), k.draws ? std::vector<u32>{8} : std::vector<u32>{});
    if (k.draws) {
      EXPECT_EQ(return_offsets(kLogic, TUL_Randi), sites(TUL_Randi, {1}));
    }
    EXPECT_EQ(word(gp + 0xF0), k.frame + 1);
    EXPECT_TRUE(f.calls_to(Player_GetPlayerSlotType).empty());
    // The position test reads the event's joint 5 at its second sites.
    EXPECT_EQ(return_offsets(kLogic, lb_8000B1CC), sites(lb_8000B1CC, {2}));
    EXPECT_EQ(f.calls_to(lb_8000B1CC)[0].arg(5) - f.calls_to(lb_8000B1CC)[0].sp, 0x50u);
    EXPECT_EQ(return_offsets(kLogic, Ground_GetMapGObj), sites(Ground_GetMapGObj, {1}));
    EXPECT_EQ(return_offsets(kLogic, Ground_801C3FA4), sites(Ground_801C3FA4, {5}));
  }
}

TEST_F(DrennicBodyLogic, ShotDepthAndSide) {
  struct Case {
    std::string what;
    f32 body_x, body_z, player_x;
    bool spends, fires;
  };
  // The depth must lie strictly between -2000 and -100, and NaN fails both comparisons. Within
  // that range the request is spent even if no shot follows. A shot also needs body and player
  // strictly on the same side of x = 0, so a zero on either one prevents it.
  const std::vector<Case> cases = {
      {"both right", 30.0f, -500.0f, 10.0f, true, true},
      {"both left", -30.0f, -1999.0f, -10.0f, true, true},
      {"opposite sides", 30.0f, -500.0f, -10.0f, true, false},
      {"player at 0", 30.0f, -500.0f, 0.0f, true, false},
      {"body at 0", 0.0f, -500.0f, 10.0f, true, false},
      {"z -100 exactly", 30.0f, -100.0f, 10.0f, false, false},
      {"z -2000 exactly", 30.0f, -2000.0f, 10.0f, false, false},
      {"z NaN", 30.0f, kNaN, 10.0f, false, false},
  };
  f.set_u32(kSlotKinds, 8);
  f.set_u32(gp + 0x100, 1);
  f.stub(Player_GetPlayerSlotType, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    positions[joint(kEvent, 5)] = {k.body_x, 0.0f, k.body_z};
    f.stub(Player_LoadPlayerCoords, [x = k.player_x](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(x));
      rt::write32(c, c.regs.gpr[4] + 4, bits(40.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(-1.0f));
    });
    f.set_u32(gp + 0xF0, 64);
    // The first answer, 0, raises the request on frame 64; the second chooses slot 2 as the
    // target.
    draws = {0, 2};
    logic();
    // A request that is not spent stays at 1 for a later frame.
    EXPECT_EQ(word(gp + 0xFC), k.spends ? 0u : 1u);
    EXPECT_EQ(args_of(TUL_Randi), k.spends ? (std::vector<u32>{8, 4}) : std::vector<u32>{8});
    if (k.spends) {
      EXPECT_EQ(return_offsets(kLogic, TUL_Randi), sites(TUL_Randi, {1, 2}));
      const auto load = f.calls_to(Player_LoadPlayerCoords);
      ASSERT_EQ(load.size(), 1u);
      EXPECT_EQ(load[0].arg(3), 2u);
      EXPECT_EQ(load[0].arg(4) - load[0].sp, 0x88u);
    } else {
      EXPECT_TRUE(f.calls_to(Player_LoadPlayerCoords).empty());
    }
    EXPECT_EQ(args_of(lbAudioAx_800237A8), k.fires ? std::vector<u32>{440009} : std::vector<u32>{});
    EXPECT_EQ(f.calls_to(it_802E7654).size(), k.fires ? 1u : 0u);
    EXPECT_EQ(f.calls_to(grMaterial_801C9604).size(), k.fires ? 1u : 0u);
    // Firing changes the gun side, so it is put back for the next case.
    f.set_u32(gp + 0x100, 1);
  }
}

TEST_F(DrennicBodyLogic, TargetSlotSearch) {
  struct Case {
    u32 first;
    std::vector<u32> types;  // by slot 0..3
    std::vector<u32> tried;
  };
  // Type 3 is passed over. From the first slot the search tries one up, one down and then two up,
  // modulo 4: from 2 it goes 2, 3, 1, 0. If every slot is passed over, the last one tried is still
  // used.
  const std::vector<Case> cases = {
      {1, {0, 3, 0, 0}, {1, 2}},
      {0, {0, 3, 3, 3}, {0}},
      {2, {3, 3, 3, 3}, {2, 3, 1, 0}},
      {3, {3, 3, 0, 3}, {3, 0, 2}},
      {1, {3, 3, 3, 3}, {1, 2, 0, 3}},
  };
  f.set_u32(kSlotKinds, 10);
  positions[joint(kEvent, 5)] = {30.0f, 0.0f, -500.0f};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first);
    f.stub(Player_GetPlayerSlotType, [types = k.types](rt::Cpu& c) { c.regs.gpr[3] = types.at(c.regs.gpr[3]); });
    f.set_u32(gp + 0xF0, 96);
    draws = {0, k.first};
    logic();
    EXPECT_EQ(args_of(Player_GetPlayerSlotType), k.tried);
    EXPECT_EQ(args_of(Player_LoadPlayerCoords), (std::vector<u32>{k.tried.back()}));
  }
}

TEST_F(DrennicBodyLogic, ShotsByGunSideAndSet) {
  struct Case {
    std::string what;
    u32 set, side, joint_k, variant, side_after, part_site, laser_site;
  };
  // In sets other than 4 a nonzero side fires from joint 5 and side 0 from joint 6. The side then
  // goes from 1 to 0, from 0 to 1 and from 2 to 1. Set 4 ignores the side, leaves it unchanged and
  // has its own joint, variant and call sites.
  const std::vector<Case> cases = {
      {"side 1 fires from joint 5", 2, 1, 5, 1, 0, 7, 1},
      {"side 0 fires from joint 6", 1, 0, 6, 1, 1, 7, 1},
      {"side 2 counts as set", 3, 2, 5, 1, 1, 7, 1},
      {"set 4 fires from joint 7", 4, 1, 7, 3, 1, 6, 0},
  };
  f.set_u32(kSlotKinds, 11);
  positions[joint(kEvent, 5)] = {-30.0f, 0.0f, -500.0f};
  f.stub(Player_LoadPlayerCoords, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(-10.0f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(40.25f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(-1.0f));
  });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kSlotSets, k.set);
    f.set_u32(gp + 0x100, k.side);
    // Frame 72 is the first in kind 11's window, and both x values are negative, so the shot goes
    // through.
    f.set_u32(gp + 0xF0, 72);
    draws = {0, 0};
    logic();
    const auto laser = f.calls_to(it_802E7654);
    ASSERT_EQ(laser.size(), 1u);
    EXPECT_EQ(laser[0].arg(3), gobj(kBody));
    EXPECT_EQ(laser[0].arg(4), joint(kBody, k.joint_k));
    EXPECT_EQ(laser[0].arg(5) - laser[0].sp, 0x88u);
    EXPECT_EQ(laser[0].arg(6), k.variant);
    EXPECT_EQ(laser[0].arg(7), 0u);
    EXPECT_EQ(laser[0].farg(1), 1.25);
    // The player's height is raised by 5 before the shot, 40.25 to 45.25, while x and z pass
    // unchanged.
    EXPECT_EQ(target_at_shot, (std::vector<f32>{-10.0f, 45.25f, -1.0f}));
    EXPECT_EQ(return_offsets(kLogic, it_802E7654), sites(it_802E7654, {k.laser_site}));
    const auto parts = return_offsets(kLogic, Ground_801C3FA4);
    EXPECT_EQ(parts.back(), sites(Ground_801C3FA4, {k.part_site})[0]);
    EXPECT_EQ(f.calls_to(Ground_801C3FA4).back().arg(3), gobj(kBody));
    EXPECT_EQ(f.calls_to(Ground_801C3FA4).back().arg(4), k.joint_k);
    EXPECT_EQ(word(gp + 0x100), k.side_after);
    const auto sound = f.calls_to(lbAudioAx_800237A8);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), 440009u);
    EXPECT_EQ(sound[0].arg(4), 127u);
    EXPECT_EQ(sound[0].arg(5), 64u);
    const auto material = f.calls_to(grMaterial_801C9604);
    ASSERT_EQ(material.size(), 1u);
    EXPECT_EQ(material[0].arg(3), gobj(kBody));
    EXPECT_EQ(material[0].arg(4), 0x4Du);
    EXPECT_EQ(material[0].arg(5), 0u);
    EXPECT_EQ(order_of({lbAudioAx_800237A8, it_802E7654, grMaterial_801C9604}),
              (std::vector<u32>{lbAudioAx_800237A8, it_802E7654, grMaterial_801C9604}));
    EXPECT_EQ(word(gp + 0xF0), 73u);
  }
}

TEST_F(DrennicBodyLogic, OtherKindsOnlyCount) {
  // These lie just below, just above and far outside the handled range; 0x80000000 is also
  // negative when read as signed.
  for (const u32 kind : {0u, 12u, 0x80000000u}) {
    f.set_u32(kSlotKinds, kind);
    f.set_u32(gp + 0xF0, 3);
    f.set_f32(root(kBody) + 0x20, 1.0f);
    logic();
    EXPECT_EQ(word(gp + 0xF0), 4u) << kind;
    EXPECT_TRUE(f.calls().empty()) << kind;
    EXPECT_EQ(word(root(kBody) + 0x20), bits(1.0f));
  }
}

TEST_F(DrennicBodyLogic, CarrierIsAskedAfterTheRootMoved) {
  f.set_u32(kSlotKinds, 4);
  f.set_u32(gp + 0xF4, 5);
  positions[joint(kEvent, 5)] = {1.0f, 2.0f, 3.0f};
  for (u32 o = 0x38; o < 0x44; o += 4) f.set_u32(root(kBody) + o, 0x7F7F7F7F);
  std::vector<u32> root_when_asked;
  // This replaces the fixture's position stub, so it has to answer from positions itself besides
  // noting the root's translation. If the carrier were asked before the root moved, the noted
  // words would still hold the 0x7F7F7F7F pattern.
  f.stub(lb_8000B1CC, [&](rt::Cpu& c) {
    if (c.regs.gpr[3] == joint(kBody, 9))
      for (u32 o = 0x38; o < 0x44; o += 4) root_when_asked.push_back(rt::read32(c, root(kBody) + o));
    const auto it = positions.find(c.regs.gpr[3]);
    for (u32 k = 0; k < 3; ++k)
      rt::write32(c, c.regs.gpr[5] + 4 * k, it == positions.end() ? 0 : bits(it->second[k]));
  });
  logic();
  EXPECT_EQ(root_when_asked, (std::vector<u32>{bits(1.0f), bits(2.0f), bits(3.0f)}));
}

TEST_F(DrennicBodyLogic, ProcessRunsTheLogic) {
  // With the ship gone the logic does nothing but remove the body, so that one removal shows that
  // the process reached it.
  f.set_u32(kSlotShips, 0);
  f.clear_calls();
  call(kProcess, {gobj(kBody)});
  EXPECT_EQ(args_of(Ground_801C4A08), (std::vector<u32>{gobj(kBody)}));
}

}  // namespace
}  // namespace stage_drennic_bodies_test
}  // namespace korv::game::stage_drennic_fixture
