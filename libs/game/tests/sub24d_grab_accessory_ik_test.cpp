// The grab-collision, accessory and inverse-kinematics processes: which
// services and callbacks run for a held, swallowed, frozen or sleeping
// fighter, with their arguments and return addresses, and the root joint
// moved after each accessory callback.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "sub24d_fighter.h"
#include "testing/fatal_text.h"

namespace korv::game::sub24 {
namespace {

// Runs three fighter processes by address on a simulated CPU, with each service and callback they
// reach replaced by a stub. Each fixture lists the expected callees in plant_sites, and a step or
// case names its call by the index in that list, which gives the expected return address. A test
// sets flag bytes and pointers in the fighter record, puts the GObj in r3, makes the call, then
// compares the recorded calls with a table: first their order, then arguments, return address and
// stack pointer. The accessory tests also let the callbacks change the position and the root
// joint, so they pin down when the process reads both.
constexpr u32 kGrabColl = 0x8006CA5C, kAccessory = 0x8006C624, kIK = 0x8006C5F4;
constexpr u32 kGrabStop = 0x8016B1C4, kColl1 = 0x8007BA0C, kColl2 = 0x80078A2C, kPlaySfx = 0x80088148,
              kCollHeld = 0x80078754, kCollFree = 0x8007BC90, kSwallowed = 0x8027B4A4, kSetMtxDirty = 0x803732E8,
              kIKPass = 0x80089B08;
constexpr u32 kHeld = 0x80123400, kHeldHolder = 0x80123500, kEaten = 0x80123600;
constexpr u32 kAcc = 0x80123700, kAcc2 = 0x80123800, kAccHitlag = 0x80123900;
constexpr u32 kHolder = 0x808A0000, kEater = 0x808B0000, kKindData = 0x808C0000, kSounds = 0x808D0000;
constexpr u32 kOtherRoot = 0x808E0000;

// The index of an entry in the site list is what Step::site refers to. kPlaySfx stands at 3 for
// the held branch and at 8 for the swallowed branch, and the three pointer calls are 5, 6 and 10,
// so a return address tells apart calls that share a target. Reordering the list means renumbering
// the steps.
struct GrabColl : FighterFixture {
  u32 stop = 0;
  GrabColl() {
    plant_sites(kGrabColl, {kGrabStop, kColl1, kColl2, kPlaySfx, kCollHeld, kPointerCall, kPointerCall, kCollFree,
                            kPlaySfx, kSwallowed, kPointerCall});
    stub_all({kColl1, kColl2, kPlaySfx, kCollHeld, kCollFree, kSwallowed, kHeld, kHeldHolder, kEaten});
    // The answer is read through the captured fixture when the stub runs, so a test can set stop
    // after construction. The fixture must stay at its address for the same reason.
    f.stub(kGrabStop, [this](rt::Cpu& c) { c.regs.gpr[3] = stop; });
    set_word(fighter::kind_data, kKindData);
    // The sound number is reached in two hops: the kind data holds a table pointer at 0x4C, and
    // that table holds the number at 0x30. The same number must arrive in r4 of both sound calls.
    f.set_u32(kKindData + 0x4C, kSounds);
    f.set_u32(kSounds + 0x30, 0x0001E2A7);
    // The three pointers carry 1, 2 and 3 in their low bits, so each bit is tried alone and both
    // together. 0x80123401, for instance, must be recorded as a call to 0x80123400.
    set_word(fighter::cb_grab_held, kHeld | 1);  // low bits ignored
    set_word(fighter::cb_grab_held_holder, kHeldHolder | 2);
    set_word(fighter::cb_eaten, kEaten | 3);
  }
};

TEST(FighterGrabCollision, RunsTheHolderServicesAndCallbacks) {
  struct Step {
    u32 target, site;
    std::vector<u32> args;  // r3 onward
  };
  // An empty argument list makes the argument loop skip the call, so the gate is checked for
  // order, return address and stack pointer but not for what its registers hold.
  const Step gate{kGrabStop, 0, {}}, first{kColl1, 1, {kGObj}}, second{kColl2, 2, {kGObj}};
  const Step held_sound{kPlaySfx, 3, {kFighter, 0x0001E2A7, 0x7F, 0x40}},
      held{kCollHeld, 4, {kGObj, kHolder, 0}}, held_cb{kHeld, 5, {kGObj}}, holder_cb{kHeldHolder, 6, {kHolder, kGObj}},
      free{kCollFree, 7, {kGObj}}, eaten_sound{kPlaySfx, 8, {kFighter, 0x0001E2A7, 0x7F, 0x40}},
      swallowed{kSwallowed, 9, {kGObj, kEater}}, eaten_cb{kEaten, 10, {kGObj}};
  struct Case {
    const char* what;
    bool sleeping = false;
    u32 stop = 0;
    bool flag_n = true, flag_t = false;
    u32 holder = 0, eater = 0;
    bool eaten_callback = true;
    std::vector<Step> steps;
  };
  // Read as a decision path: sleep prevents even the gate, a non-zero gate answer ends the run
  // there, and a clear flag_n ends it after the first collision call. Past that a holder takes
  // precedence over an eater: with both set, the steps are those of the held case, and the free
  // and swallowed services do not run. The 0x100 answer has a zero low byte, so a test of that
  // byte alone would let the grab through.
  const Case cases[] = {
      {"asleep", true, 0, true, false, kHolder, kEater, true, {}},
      {"the match stops grabs", false, 1, true, false, kHolder, 0, true, {gate}},
      {"any non-zero answer stops them", false, 0x100, true, false, kHolder, 0, true, {gate}},
      {"not in a grab state", false, 0, false, false, kHolder, kEater, true, {gate, first}},
      {"held", false, 0, true, false, kHolder, 0, true, {gate, first, second, held_sound, held, held_cb, holder_cb}},
      {"held, no sound", false, 0, true, true, kHolder, 0, true, {gate, first, second, held, held_cb, holder_cb}},
      {"held and swallowed", false, 0, true, false, kHolder, kEater, true,
       {gate, first, second, held_sound, held, held_cb, holder_cb}},
      {"swallowed", false, 0, true, false, 0, kEater, true, {gate, first, second, free, eaten_sound, swallowed, eaten_cb}},
      {"swallowed, no sound", false, 0, true, true, 0, kEater, true, {gate, first, second, free, swallowed, eaten_cb}},
      {"swallowed without callback", false, 0, true, false, 0, kEater, false,
       {gate, first, second, free, eaten_sound, swallowed}},
      {"free", false, 0, true, false, 0, 0, true, {gate, first, second, free}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GrabColl t;
    t.stop = k.stop;
    // The other bits of each flag byte set, so that only the bit named counts.
    t.set_byte(0x221F, k.sleeping ? 0xFF : 0xEF);
    // Each value is the complement of its partner: 0x02 has the tested bit alone, 0xFD has
    // everything but that bit. Code that looked at a neighbouring bit would take the wrong branch
    // in one of the two. The 0x2225 byte uses 0x40 and 0xBF in the same way.
    t.set_byte(0x221E, k.flag_n ? 0x02 : 0xFD);
    t.set_byte(0x2225, k.flag_t ? 0x40 : 0xBF);
    t.set_word(fighter::grab_holder, k.holder);
    t.set_word(fighter::eat_holder, k.eater);
    // A null callback must be skipped while the swallowed service before it still runs.
    if (!k.eaten_callback) t.set_word(fighter::cb_eaten, 0);
    t.cpu().regs.gpr[3] = kGObj;
    t.f.call(kGrabColl);
    std::vector<u32> want;
    for (const Step& s : k.steps) want.push_back(s.target);
    // This has to be an ASSERT: the loop below indexes the recorded calls by step number and would
    // read past the end if fewer calls had been made.
    ASSERT_EQ(t.order(), want);
    for (u32 n = 0; n < k.steps.size(); ++n) {
      SCOPED_TRACE(n);
      const auto& c = t.f.calls()[n];
      // Argument i belongs to register 3 + i. For the held sound, that puts the fighter record in
      // r3, the sound number in r4, 0x7F in r5 and 0x40 in r6.
      for (u32 i = 0; i < k.steps[n].args.size(); ++i) EXPECT_EQ(c.arg(3 + i), k.steps[n].args[i]) << "r" << 3 + i;
      EXPECT_EQ(c.lr, FighterFixture::site(kGrabColl, k.steps[n].site));
      // The process has a 24-byte frame, so every callee sees the stack pointer that far below the
      // top. The check after the loop requires the frame to be released on each path, including
      // the early exits.
      EXPECT_EQ(c.sp, testing::kStackTop - 24);
    }
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Sites 1 to 4 belong to the second callback and its root update, 5 to 8 to the state's callback
// and its own update, and 0 to the hitlag callback. Each update has two assert sites before its
// dirty mark.
struct Accessory : FighterFixture {
  Accessory() {
    plant_sites(kAccessory, {kPointerCall, kPointerCall, kAssert, kAssert, kSetMtxDirty, kPointerCall, kAssert,
                             kAssert, kSetMtxDirty});
    stub_all({kAccHitlag, kSetMtxDirty});
    stub_assert_stop(f);
    // Each callback moves the fighter; the state's callback also gives the
    // GObj another root joint, which its root update then moves.
    f.stub(kAcc2, [this](rt::Cpu&) { set_position(1.5f, 2.5f, 3.5f); });
    f.stub(kAcc, [this](rt::Cpu&) {
      set_position(-4.0f, 8.0f, -16.0f);
      // A root pointer fetched before this callback would send the new position to kRoot, and the
      // check on kOtherRoot would fail.
      f.set_u32(kGObj + 0x28, kOtherRoot);
    });
    set_word(fighter::cb_accessory, kAcc | 1);
    set_word(fighter::cb_accessory_2, kAcc2 | 2);
    set_word(fighter::cb_accessory_hitlag, kAccHitlag | 3);
    // A starting position that neither callback uses: if 9.0 turned up in a joint, the position
    // would have been copied before the callback ran.
    set_position(9.0f, 9.0f, 9.0f);
  }
  void set_position(f32 x, f32 y, f32 z) {
    set_field(fighter::cur_pos, x);
    set_field(fighter::cur_pos + 4, y);
    set_field(fighter::cur_pos + 8, z);
  }
  std::vector<f32> joint_position(u32 joint) {
    return {f32_at(joint + 0x38), f32_at(joint + 0x3C), f32_at(joint + 0x40)};
  }
};

TEST(FighterAccessory, RunsTheCallbacksAndMovesTheRootAfterEach) {
  struct Case {
    const char* what;
    u8 b221F, b2219;
    bool acc2, acc, hitlag_cb;
    std::vector<u32> calls;
    std::vector<u32> sites;
  };
  // Bit 0x10 of 0x221F stops everything and bit 0x04 of 0x2219 selects the hitlag path; 0xEF and
  // 0xFB set all bits except those. In hitlag the two ordinary callbacks stay silent even when the
  // hitlag callback is null. Outside it the second callback comes before the state's callback,
  // each followed at once by a dirty mark.
  const Case cases[] = {
      {"asleep", 0x10, 0x00, true, true, true, {}, {}},
      {"in hitlag", 0xEF, 0x04, true, true, true, {kAccHitlag}, {0}},
      {"in hitlag without its callback", 0xEF, 0xFF, true, true, false, {}, {}},
      {"both callbacks", 0xEF, 0xFB, true, true, true, {kAcc2, kSetMtxDirty, kAcc, kSetMtxDirty}, {1, 4, 5, 8}},
      {"the state's callback only", 0x00, 0x00, false, true, true, {kAcc, kSetMtxDirty}, {5, 8}},
      {"the second callback only", 0x00, 0x00, true, false, true, {kAcc2, kSetMtxDirty}, {1, 4}},
      {"no callback", 0x00, 0x00, false, false, true, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Accessory t;
    t.set_byte(0x221F, k.b221F);
    t.set_byte(0x2219, k.b2219);
    if (!k.acc2) t.set_word(fighter::cb_accessory_2, 0);
    if (!k.acc) t.set_word(fighter::cb_accessory, 0);
    if (!k.hitlag_cb) t.set_word(fighter::cb_accessory_hitlag, 0);
    const std::vector<f32> root_before = t.joint_position(kRoot);
    t.cpu().regs.gpr[3] = kGObj;
    t.f.call(kAccessory);
    ASSERT_EQ(t.order(), k.calls);
    for (u32 n = 0; n < k.calls.size(); ++n) {
      const auto& c = t.f.calls()[n];
      EXPECT_EQ(c.lr, FighterFixture::site(kAccessory, k.sites[n])) << n;
      EXPECT_EQ(c.sp, testing::kStackTop - 40) << n;
    }
    // Joints move when an ordinary callback ran. In the hitlag case the first call is kAccHitlag,
    // so both joints must keep their values although acc and acc2 are true.
    const bool moves = !k.calls.empty() && k.calls[0] != kAccHitlag;
    const std::vector<f32> a{1.5f, 2.5f, 3.5f}, b{-4.0f, 8.0f, -16.0f}, other_before{0.0f, 0.0f, 0.0f};
    // With both callbacks set, kRoot keeps the second callback's 1.5, 2.5, 3.5, because the later
    // position goes to the replacement root. The comparison of other_before relies on kOtherRoot
    // reading as zero until it is written.
    EXPECT_EQ(t.joint_position(kRoot), moves && k.acc2 ? a : root_before);
    EXPECT_EQ(t.joint_position(kOtherRoot), moves && k.acc ? b : other_before);
    std::vector<u32> marked;
    for (const auto& c : t.f.calls_to(kSetMtxDirty)) marked.push_back(c.arg(3));
    std::vector<u32> want_marked;
    if (moves && k.acc2) want_marked.push_back(kRoot);
    if (moves && k.acc) want_marked.push_back(kOtherRoot);
    EXPECT_EQ(marked, want_marked);
    for (const auto& c : t.f.calls()) {
      // The dirty mark takes a joint rather than the GObj, so it is left out here and checked
      // through the marked list above.
      if (c.target != kSetMtxDirty) {
        EXPECT_EQ(c.arg(3), kGObj);
      }
    }
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(FighterAccessory, AMissingRootJointStopsAtTheMove) {
  Accessory t;
  t.set_word(fighter::cb_accessory_2, 0);
  // Replaces the fixture's stub, which would install kOtherRoot and so hide the null root this
  // test needs.
  t.f.stub(kAcc);
  t.f.set_u32(kGObj + 0x28, 0);
  t.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { t.f.call(kAccessory); }), assert_text(0x804D3A00, 916, 0x804D3A08));
  EXPECT_EQ(t.order(), (std::vector<u32>{kAcc, kAssert}));
  // Site 6 is the first assert after the state's callback at site 5, so the null root is caught
  // once the callback has returned and before any dirty mark.
  EXPECT_EQ(t.f.calls().back().lr, FighterFixture::site(kAccessory, 6));
}

TEST(FighterIK, RunsThePassUnlessAsleep) {
  // The four values try bit 0x10 clear and set, with the other bits all clear and then all set.
  // 0x00 and 0xEF must give one call, 0x10 and 0xFF none.
  for (const u8 flags : {u8(0x00), u8(0xEF), u8(0x10), u8(0xFF)}) {
    SCOPED_TRACE(int(flags));
    FighterFixture t;
    t.plant_sites(kIK, {kIKPass});
    t.stub_all({kIKPass});
    t.set_byte(0x221F, flags);
    t.cpu().regs.gpr[3] = kGObj;
    t.f.call(kIK);
    const auto calls = t.f.calls_to(kIKPass);
    ASSERT_EQ(calls.size(), (flags & 0x10) ? 0u : 1u);
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].arg(3), kGObj);
      EXPECT_EQ(calls[0].lr, FighterFixture::site(kIK, 0));
      EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
    }
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub24
