// The tether steps of the grab and dash grab on the port fixture, the tethrin
// and the grapple members as one table: the timer, the spawn at the hand with
// its three callbacks, the refused spawn, the launch with its line check,
// vector and sound, the state-4 and end events, the emissions along the
// grapple's tether, each call from its own site and each pointer at its
// place in the step's frame; then the removals and clean-ups.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ft_tether_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_tether_grab_steps_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_tether_test::kHand;
using ft_tether_test::kItem;
using ft_tether_test::kItemGObj;
using ft_tether_test::kSA;

// These addresses form a chain that the constructor plants: kItem + 0xDD4 holds the segment, the
// segment + 0x1D0 its object, and the object + 0x28 the joint. The emission checks expect the
// joint and the object found by following it.
constexpr u32 kSegment = 0x80684000, kSegmentGObj = 0x80685000, kSegmentJoint = 0x80686000;
constexpr u32 kBoneAnswer = 5;

constexpr u32 Bone = 0x8007500C, Pos = 0x8000B1CC, A2BC = 0x8008A2BC, SetupMatrix = 0x80373078, Remap = 0x800524DC,
              SFX = 0x80088148, Randf = 0x80380528, EfSpawn = 0x8005FDDC;
constexpr u32 SpawnT = 0x802A2BA4, LaunchT = 0x802A78B8, State4T = 0x802A77DC, RemoveT = 0x802A2B10;
constexpr u32 SpawnG = 0x802B7C18, LaunchG = 0x802BAAE4, State4G = 0x802BAA58, RemoveG = 0x802B7B84;

// Kept as doubles because the expected reach and spread are worked out in double precision and
// rounded to f32 once at the end; f32 constants would change the low bits.
constexpr f64 kReachT = 12.3, kReachG = 9.7, kSpread = 0.8;
constexpr f32 kBias = 0.5f, kYZT = 0.5f, kYZG = 0.25f;
// The 7.0 appears in no expected vector, since x is speed times facing there; finding it in a
// result would mean that x was never overwritten.
constexpr f32 kTemplate[] = {7.0f, -1.5f, 2.25f};
// Less the bias of 0.5 these give about -0.4, 0.1 and 0.4, all different, so draws used for the
// wrong axis show up.
constexpr f32 kRandoms[] = {0.1f, 0.6f, 0.9f};
constexpr f32 kFacing = -1.0f, kScale = 1.375f, kCollX = -33.5f, kHandX = 10.5f, kHandY = 20.25f;
constexpr f32 kSpeedT = 2.75f, kSpeedG = 3.125f;
constexpr f32 kSeg[] = {4.5f, -8.25f, 16.125f};

// One row describes one step function. Expected pointers are computed from the frame size and
// offsets here, so a wrong offset fails as a pointer mismatch. The tethrin rows leave effect at 0
// because they emit nothing.
struct Member {
  const char* name;
  u32 fn;
  bool grapple, line_check;
  u32 frame, hand, effect, launch;  // frame size and the locals' offsets in it
  // Byte offset from kSA of four consecutive words. The rows overlap: 0x94 covers 0x94 to 0xA0 and
  // 0x9C covers 0x9C to 0xA8, so frames() has to be called again for each member.
  u32 sa;                           // spawn, launch, state-4, end words from here
  // Counts the emission frames, which start at 20 and lie 3 apart: 6 ends at 35, 4 ends at 29.
  u32 emissions;
  // A Call's second number picks among equal entries of this list, counting from 0, so {RemoveT,
  // 1} means the second RemoveT here. Inserting a repeated target shifts the numbers behind it.
  std::vector<u32> sites;  // the calls in the guest's order
};

const Member kMembers[] = {
    {"tethrin grab",
     0x800D8EC8,
     false,
     true,
     0x60,
     0x34,
     0,
     0x24,
     0x84,
     0,
     {Bone, Pos, SpawnT, A2BC, Bone, SetupMatrix, Remap, RemoveT, A2BC, LaunchT, SFX, State4T, SFX, RemoveT}},
    {"tethrin dash grab",
     0x800D9228,
     false,
     false,
     0x50,
     0x28,
     0,
     0x18,
     0x94,
     0,
     {Bone, Pos, SpawnT, A2BC, LaunchT, SFX, State4T, SFX, RemoveT}},
    {"grapple grab",
     0x800D9558,
     true,
     true,
     0xA0,
     0x40,
     0x34,
     0x28,
     0x9C,
     6,
     {Pos, SpawnG, A2BC, SetupMatrix, Randf, Randf, Randf, EfSpawn, SetupMatrix, Remap, RemoveG, A2BC, LaunchG, State4G,
      RemoveG}},
    {"grapple dash grab",
     0x800D9930,
     true,
     false,
     0x88,
     0x34,
     0x28,
     0x1C,
     0xAC,
     4,
     {Pos, SpawnG, A2BC, SetupMatrix, Randf, Randf, Randf, EfSpawn, LaunchG, State4G, RemoveG}},
};

using ft_tether_test::Call;

class TetherSteps : public ft_state_test::FighterStateFixture {
 protected:
  // The constants from 0x804D9048 to 0x804D9064 serve the tethrin steps and those from 0x804D9068
  // on the grapple steps. Each set has its own timer step and conversion constant, so changing one
  // family's values leaves the other's alone.
  TetherSteps() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D8E");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D95");
    f.set_f64(0x804D9048, 1.0);
    f.set_f64(0x804D9050, kReachT);
    f.set_f32(0x804D9058, kYZT);
    // Together the two words are the double 2^52 + 2^31. Subtracting it from a double built of
    // 0x43300000 and an integer with its sign bit flipped gives that signed integer as a double.
    f.set_u32(0x804D9060, 0x43300000);
    f.set_u32(0x804D9064, 0x80000000);
    f.set_f64(0x804D9068, 1.0);
    f.set_f64(0x804D9070, kSpread);
    f.set_f32(0x804D9078, kBias);
    f.set_f64(0x804D9080, kReachG);
    f.set_f32(0x804D9088, kYZG);
    f.set_u32(0x804D9090, 0x43300000);
    f.set_u32(0x804D9094, 0x80000000);
    for (u32 i = 0; i < 3; ++i) f.set_f32(0x803B7510 + 4 * i, kTemplate[i]);
    ft_tether_test::place_hand_and_item(f.cpu(), kFighter,
                                        {kBoneAnswer, kFacing, kScale, kCollX, kHandX, kHandY, kSpeedT, kSpeedG});
    f.set_u32(kItem + 0xDD4, kSegment);
    f.set_u32(kSegment + 0x1D0, kSegmentGObj);
    f.set_u32(kSegmentGObj + 0x28, kSegmentJoint);
    // With 0x40 set the joint's matrix is refreshed before its position is read, which is why
    // emission() begins with a SetupMatrix call.
    f.set_u32(kSegmentJoint + 0x14, 0x40);
    // The position's three floats lie 0x10 apart, at 0x50, 0x60 and 0x70, not side by side.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kSegmentJoint + 0x50 + 0x10 * i, kSeg[i]);
    f.set_u32(kSA + 0xBC, 0xBC0BC);
    answer(Bone, kBoneAnswer);
    // Answers in f1, with both halves of the register pair set. The count wraps over the three
    // values, and the tests read it to prove that one emission draws exactly three times.
    stand_in(Randf, [this](rt::Cpu& c) {
      const f64 v = kRandoms[randoms_++ % 3];
      c.regs.fpr[1] = {v, v};
    });
    // What the launch and the effect are handed, as they see it.
    stand_in(LaunchT, [this](rt::Cpu& c) { keep_vector(c.regs.gpr[4]); });
    stand_in(LaunchG, [this](rt::Cpu& c) { keep_vector(c.regs.gpr[4]); });
    stand_in(EfSpawn, [this](rt::Cpu& c) {
      keep_vector(c.regs.gpr[5]);
      // In the PowerPC calling convention CR bit 6 tells a variadic callee whether floating-point
      // registers carry arguments. The effect is handed its position by pointer, so the bit is
      // expected to be clear.
      effect_float_args_.push_back((c.regs.cr & rt::cr_bit(6)) != 0);
    });
  }
  // Copies the vector during the call, because it lies in the step's own frame, which is given up
  // on return. Raw words are kept so that the comparison is bit for bit.
  void keep_vector(u32 at) {
    std::vector<u32> v;
    for (u32 i = 0; i < 3; ++i) v.push_back(rt::read32(f.cpu(), at + 4 * i));
    vectors_.push_back(v);
  }
  // The attribute frames of m: spawn, launch, state 4, end.
  void frames(const Member& m, i32 spawn, i32 launch, i32 state4, i32 end) {
    const i32 w[] = {spawn, launch, state4, end};
    for (u32 i = 0; i < 4; ++i) f.set_u32(kSA + m.sa + 4 * i, u32(w[i]));
  }
  // The tethrin steps accept two kinds, 20 and 6; the grapple steps accept 13 alone, so alt has no
  // effect for them.
  static u32 kind_of(const Member& m, bool alt = false) { return m.grapple ? 13 : (alt ? 6 : 20); }
  // Call this before building the expected calls: it records the stack pointer that local() needs.
  // It also puts an item in the slot, so a test of the spawn has to clear the slot afterwards.
  void arm(const Member& m, f32 timer_after, u32 kind) {
    plant(m.fn, m.sites);
    f.set_u32(kFighter + 0x4, kind);
    // The step adds 1.0 before it compares, so a timer meant to be 9.0 at the comparison is
    // planted as 8.0.
    set_field(0x2340, timer_after - 1.0f);
    f.set_u32(kFighter + (m.grapple ? 0x223C : 0x2238), kItemGObj);
    vectors_.clear();
    effect_float_args_.clear();
    randoms_ = 0;
    sp_ = f.cpu().regs.gpr[1];
  }
  // Runs m's step and checks its answer and its calls with their sites.
  void expect_run(const Member& m, u32 r3, const std::vector<Call>& want) {
    sp_ = f.cpu().regs.gpr[1];
    // The fixture's call list grows through the whole test, so the position before the run marks
    // where this step's calls begin.
    const std::size_t before = f.calls().size();
    run(m.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], r3);
    ft_tether_test::expect_calls(f, before, m.fn, m.sites, want);
  }
  // The step lowers the stack pointer by its frame size, so a local's address is the caller's
  // pointer less the frame plus the offset. For the tethrin grab's hand position that is sp_ -
  // 0x60 + 0x34.
  u32 local(const Member& m, u32 offset) const { return sp_ - m.frame + offset; }
  // Lists the offsets written within the fighter's first 0x2400 bytes, in order and with repeats
  // kept, so comparing the list checks both which fields are stored and their order.
  std::vector<std::string> record_stores() const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= kFighter && e.addr < kFighter + 0x2400) out.push_back(fmt::format("{:X}", e.addr - kFighter));
    return out;
  }
  u32 slot(const Member& m) const { return m.grapple ? 0x223C : 0x2238; }
  Call hand_position(const Member& m, u32 nth = 0) const { return {Pos, nth, {kHand, 0, local(m, m.hand)}}; }
  // Tethrin looks the bone up a second time, while the grapple goes straight to the refresh. The
  // grapple's refresh is its second SetupMatrix site because the emission owns the first.
  std::vector<Call> line_check(const Member& m) const {
    std::vector<Call> out;
    if (!m.grapple) out.push_back({Bone, 1, {kFighter, 49}});
    out.push_back({SetupMatrix, m.grapple ? 1u : 0u, {kHand}});
    const f64 reach = m.grapple ? kReachG : kReachT;
    // The multiply and add are fused in double and then rounded to f32. For the tethrin: 12.3 * -1
    // * 1.375 + 10.5 = -6.4125; for the grapple: 9.7 * -1 * 1.375 + 10.5 = -2.8375. The line runs
    // to that x at the hand's height.
    const f32 x = f32(std::fma(reach * f64(kFacing), f64(kScale), f64(kHandX)));
    out.push_back({Remap, 0, {0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF}, {kCollX, kHandY, x, kHandY}});
    return out;
  }
  // The grapple dash grab keeps y and z of the template, giving -3.125, -1.5, 2.25. The others
  // repeat one constant for both, as in the tethrin's -2.75, 0.5, 0.5.
  std::vector<u32> launch_vector(const Member& m) const {
    const f32 speed = m.grapple ? kSpeedG : kSpeedT;
    const f32 yz = m.fn == 0x800D9930 ? 0 : (m.grapple ? kYZG : kYZT);
    if (m.fn == 0x800D9930) return {bits(speed * kFacing), bits(kTemplate[1]), bits(kTemplate[2])};
    return {bits(speed * kFacing), bits(yz), bits(yz)};
  }
  std::vector<u32> effect_position() const {
    std::vector<u32> out;
    // The bias is subtracted in f32 and the rest fused in double. The results are about 4.18,
    // -8.17 and 16.445, with the first draw going to x, the second to y and the third to z.
    for (u32 i = 0; i < 3; ++i) out.push_back(bits(f32(std::fma(kSpread, f64(kRandoms[i] - kBias), f64(kSeg[i])))));
    return out;
  }
  std::vector<Call> emission(const Member& m) const {
    return {{SetupMatrix, 0, {kSegmentJoint}},
            {Randf, 0, {}},
            {Randf, 1, {}},
            {Randf, 2, {}},
            {EfSpawn, 0, {1011, kSegmentGObj, local(m, m.effect)}}};
  }

  std::vector<std::vector<u32>> vectors_;
  std::vector<bool> effect_float_args_;
  u32 randoms_ = 0;
  u32 sp_ = 0;
};

TEST_F(TetherSteps, OtherKindsLeaveEverythingAlone) {
  for (const Member& m : kMembers) {
    // The timer is set to the spawn frame, so only the kind can hold the step back. The lists
    // include direct neighbours of accepted kinds, such as 12 and 14 around 13, and kinds of the
    // other family.
    for (const u32 kind : m.grapple ? std::vector<u32>{6, 20, 12, 14} : std::vector<u32>{13, 0, 7, 21}) {
      SCOPED_TRACE(fmt::format("{} kind {}", m.name, kind));
      frames(m, 5, 9, 14, 50);
      arm(m, 5.0f, kind);
      expect_run(m, 0, {});
      // Not even the timer is stored, so the kind is tested before the timer advances.
      EXPECT_TRUE(record_stores().empty());
    }
  }
}

TEST_F(TetherSteps, TimelineSpawnsLaunchesSwitchesAndRemovesTheItem) {
  for (const Member& m : kMembers) {
    for (const bool alt : {false, true}) {
      if (alt && m.grapple) continue;
      const u32 kind = kind_of(m, alt);
      const std::string who = fmt::format("{} kind {}", m.name, kind);
      frames(m, 5, 9, 14, 50);
      {
        SCOPED_TRACE(who + ": before the spawn");
        arm(m, 3.0f, kind);
        expect_run(m, 0, {});
        EXPECT_EQ(record_stores(), std::vector<std::string>{"2340"});
        EXPECT_EQ(field(0x2340), 3.0f);
      }
      {
        SCOPED_TRACE(who + ": spawn");
        arm(m, 5.0f, kind);
        // arm() has just filled the slot; clearing it makes the later check prove that the step
        // stored the spawned item.
        f.set_u32(kFighter + slot(m), 0);
        answer(m.grapple ? SpawnG : SpawnT, kItemGObj);
        std::vector<Call> want;
        if (!m.grapple) want.push_back({Bone, 0, {kFighter, 49}});
        want.push_back(hand_position(m));
        if (m.grapple) {
          want.push_back({SpawnG, 0, {kGObj, local(m, m.hand)}, {kFacing}});
        } else {
          want.push_back({SpawnT, 0, {kGObj, local(m, m.hand), 0xBC0BC}, {kFacing}});
        }
        expect_run(m, 0, want);
        // The callbacks are stored after the slot and not in address order: 0x21E0 comes before
        // 0x21B8.
        EXPECT_EQ(record_stores(),
                  (std::vector<std::string>{"2340", fmt::format("{:X}", slot(m)), "21B4", "21E0", "21B8"}));
        EXPECT_EQ(word(slot(m)), kItemGObj);
        const u32 cb[] = {m.grapple ? 0x802BAC80u : 0x802A7AF0u, m.grapple ? 0x802BAC3Cu : 0x802A7AACu,
                          m.grapple ? 0x802BACC4u : 0x802A7B34u};
        EXPECT_EQ(word(0x21B4), cb[0]);
        EXPECT_EQ(word(0x21E0), cb[1]);
        EXPECT_EQ(word(0x21B8), cb[2]);
      }
      {
        SCOPED_TRACE(who + ": spawn refused");
        arm(m, 5.0f, kind);
        // The previous block left callbacks behind; they are zeroed so that a step that sets them
        // despite the refusal is noticed.
        for (const u32 off : {0x21B4u, 0x21E0u, 0x21B8u}) f.set_u32(kFighter + off, 0);
        answer(m.grapple ? SpawnG : SpawnT, 0);
        std::vector<Call> want;
        if (!m.grapple) want.push_back({Bone, 0, {kFighter, 49}});
        want.push_back(hand_position(m));
        want.push_back({m.grapple ? SpawnG : SpawnT, 0, {kGObj}});
        want.push_back({A2BC, 0, {kGObj}});
        expect_run(m, 1, want);
        // The null answer is still written to the slot, but no callback follows, and the step
        // returns 1 after calling A2BC.
        EXPECT_EQ(record_stores(), (std::vector<std::string>{"2340", fmt::format("{:X}", slot(m))}));
        EXPECT_EQ(word(slot(m)), 0u);
        EXPECT_EQ(word(0x21B4), 0u);
      }
      {
        SCOPED_TRACE(who + ": inside the window");
        arm(m, 7.0f, kind);
        expect_run(m, 0, {});
      }
      {
        SCOPED_TRACE(who + ": launch");
        arm(m, 9.0f, kind);
        answer(Remap, 0);
        std::vector<Call> want;
        if (m.line_check) want = line_check(m);
        want.push_back({m.grapple ? LaunchG : LaunchT, 0, {kItemGObj, local(m, m.launch)}});
        // The sound number depends on the kind as well as on the event: kind 20 launches with
        // 70073 and kind 6 with 160073.
        if (!m.grapple) want.push_back({SFX, 0, {kFighter, kind == 20 ? 70073u : 160073u, 127, 64}});
        expect_run(m, 0, want);
        ASSERT_EQ(vectors_.size(), 1u);
        EXPECT_EQ(vectors_[0], launch_vector(m));
      }
      if (m.line_check) {
        SCOPED_TRACE(who + ": launch blocked");
        arm(m, 9.0f, kind);
        answer(Remap, 0x40);
        std::vector<Call> want = line_check(m);
        // A nonzero Remap answer replaces the launch with the removal and A2BC. This is the second
        // A2BC site, the first being the refused spawn's.
        want.push_back({m.grapple ? RemoveG : RemoveT, 0, {kItemGObj}});
        want.push_back({A2BC, 1, {kGObj}});
        expect_run(m, 1, want);
        answer(Remap, 0);
      }
      {
        SCOPED_TRACE(who + ": state 4");
        arm(m, 14.0f, kind);
        std::vector<Call> want = {{m.grapple ? State4G : State4T, 0, {kItemGObj}}};
        if (!m.grapple) want.push_back({SFX, 1, {kFighter, kind == 20 ? 70076u : 160076u, 127, 64}});
        expect_run(m, 0, want);
      }
      {
        SCOPED_TRACE(who + ": end");
        arm(m, 50.0f, kind);
        // Members with a line check have an earlier removal site for the blocked launch, so their
        // removal at the end is number 1; for the others it is number 0.
        expect_run(m, 0, {{m.grapple ? RemoveG : RemoveT, m.line_check ? 1u : 0u, {kItemGObj}}});
      }
      {
        SCOPED_TRACE(who + ": after the end");
        arm(m, 51.0f, kind);
        expect_run(m, 0, {});
        // The timer goes on counting after the end although nothing more happens.
        EXPECT_EQ(field(0x2340), 51.0f);
      }
    }
  }
}

// Pins the precedence of the comparisons: spawn before launch, launch before end, and nothing once
// the end has passed. Two blocks compare call counts before and after the run, as the call list
// spans all members.
TEST_F(TetherSteps, OnlyTheFirstOfEqualFramesFires) {
  for (const Member& m : kMembers) {
    const u32 kind = kind_of(m);
    const u32 launch = m.grapple ? LaunchG : LaunchT;
    const u32 remove = m.grapple ? RemoveG : RemoveT;
    {
      SCOPED_TRACE(std::string(m.name) + ": launch on the spawn frame");
      frames(m, 9, 9, 14, 50);
      arm(m, 9.0f, kind);
      answer(m.grapple ? SpawnG : SpawnT, kItemGObj);
      const std::size_t launches = f.calls_to(launch).size();
      run(m.fn);
      EXPECT_EQ(f.calls_to(launch).size(), launches);
    }
    {
      SCOPED_TRACE(std::string(m.name) + ": end on the launch frame");
      frames(m, 5, 9, 14, 9);
      arm(m, 9.0f, kind);
      const std::size_t launches = f.calls_to(launch).size(), removals = f.calls_to(remove).size();
      run(m.fn);
      EXPECT_EQ(f.calls_to(launch).size(), launches + 1);
      EXPECT_EQ(f.calls_to(remove).size(), removals);
    }
    {
      SCOPED_TRACE(std::string(m.name) + ": launch after the end");
      frames(m, 5, 60, 14, 50);
      arm(m, 60.0f, kind);
      expect_run(m, 0, {});
    }
    {
      SCOPED_TRACE(std::string(m.name) + ": a timer between whole frames");
      frames(m, 5, 9, 14, 50);
      // 9.5 must not match launch frame 9, which it would if the timer were truncated to an
      // integer.
      arm(m, 9.5f, kind);
      expect_run(m, 0, {});
    }
  }
}

TEST_F(TetherSteps, GrappleEmitsAlongTheTetherOnFixedFrames) {
  for (const Member& m : kMembers) {
    if (!m.grapple) continue;
    struct Case {
      f32 timer;
      i32 spawn;
      bool emits;
    };
    // 32 and 35 emit only for the member with six emissions. At 20 a spawn on that same frame
    // takes precedence, and a spawn still due at 25 suppresses the emission; 17, 21 and 38 are not
    // emission frames.
    const Case cases[] = {{20.0f, 5, true},
                          {23.0f, 5, true},
                          {29.0f, 5, true},
                          {32.0f, 5, m.emissions == 6},
                          {35.0f, 5, m.emissions == 6},
                          {38.0f, 5, false},
                          {21.0f, 5, false},
                          {20.0f, 20, false},
                          {20.0f, 25, false},
                          {17.0f, 5, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} at {} spawn {}", m.name, c.timer, c.spawn));
      frames(m, c.spawn, 45, 46, 50);
      arm(m, c.timer, 13);
      std::vector<Call> want;
      if (c.timer == f32(c.spawn)) {
        answer(SpawnG, kItemGObj);
        want = {hand_position(m), {SpawnG, 0, {kGObj}}};
      } else if (c.emits) {
        want = emission(m);
      }
      expect_run(m, 0, want);
      if (c.emits) {
        ASSERT_EQ(vectors_.size(), 1u);
        EXPECT_EQ(vectors_[0], effect_position());
        EXPECT_EQ(effect_float_args_, std::vector<bool>{false});
        EXPECT_EQ(randoms_, 3u);
      }
    }
    {
      SCOPED_TRACE(std::string(m.name) + ": emission and launch on one frame");
      // An emission does not use up the frame: with launch also at 20, the line check, where there
      // is one, and the launch follow it in the same run.
      frames(m, 5, 20, 46, 50);
      arm(m, 20.0f, 13);
      answer(Remap, 0);
      std::vector<Call> want = emission(m);
      if (m.line_check) {
        for (const Call& c : line_check(m)) want.push_back(c);
      }
      want.push_back({LaunchG, 0, {kItemGObj, local(m, m.launch)}});
      expect_run(m, 0, want);
    }
  }
}

// The step's frame: the caller's registers where the frame table puts them,
// saved in its order, and each comparison's conversion written anew, the low
// word first.
TEST_F(TetherSteps, FrameHoldsTheSavedRegistersAndEachConversion) {
  struct Frame {
    u32 fn;
    u32 converted, high;
    std::vector<std::pair<u32, u32>> gprs;  // offset, register, in store order
    std::vector<std::pair<u32, u32>> fprs;
  };
  // Lists consecutive registers four bytes apart. run_of(0x4C, 27, 31) puts r27 at 0x4C and r31 at
  // 0x5C, just under the 0x60 frame's top.
  auto run_of = [](u32 off, u32 first, u32 last) {
    std::vector<std::pair<u32, u32>> out;
    for (u32 r = first; r <= last; ++r) out.push_back({off + 4 * (r - first), r});
    return out;
  };
  const Frame frames_of[] = {
      {0x800D8EC8, 0x44, 0x40, run_of(0x4C, 27, 31), {}},
      {0x800D9228, 0x3C, 0x38, {{0x4C, 31}, {0x48, 30}, {0x44, 29}}, {}},
      {0x800D9558, 0x54, 0x50, run_of(0x5C, 21, 31), {{0x98, 31}, {0x90, 30}, {0x88, 29}}},
      {0x800D9930, 0x44, 0x40, run_of(0x48, 22, 31), {{0x80, 31}, {0x78, 30}, {0x70, 29}}},
  };
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    const Frame* fr = nullptr;
    for (const Frame& x : frames_of)
      if (x.fn == m.fn) fr = &x;
    ASSERT_NE(fr, nullptr);
    // State 4 is moved to 38, behind the last emission frame, so a single run makes every
    // comparison on the way there without an earlier event matching.
    frames(m, 5, 9, 38, 50);
    arm(m, 38.0f, kind_of(m));
    // Each register gets a value naming itself, for example 0x5A00000E in r14, so a save in the
    // wrong slot can be recognised. The float pairs differ in their halves, and the slots are
    // checked against the first half.
    for (u32 r = 14; r < 32; ++r) f.cpu().regs.gpr[r] = 0x5A000000 + r;
    for (u32 r = 29; r < 32; ++r) f.cpu().regs.fpr[r] = {f64(r) + 0.125, -f64(r)};
    run(m.fn);
    for (const auto& [off, r] : fr->gprs) EXPECT_EQ(rt::read32(f.cpu(), local(m, off)), 0x5A000000 + r) << "r" << r;
    for (const auto& [off, r] : fr->fprs)
      EXPECT_EQ(rt::read64(f.cpu(), local(m, off)), std::bit_cast<u64>(f64(r) + 0.125)) << "f" << r;
    // The frame's first word links back to the caller's stack pointer, and the return address is
    // saved in the caller's frame at +4.
    EXPECT_EQ(rt::read32(f.cpu(), local(m, 0)), sp_);
    EXPECT_EQ(rt::read32(f.cpu(), sp_ + 4), testing::kReturnAddress);
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x5A000000 + r) << "r" << r;
    // The saves whose order the frame table gives.
    std::vector<u32> saves, want_saves;
    // Collects matching writes in log order. The float saves are compared for each member, the
    // integer saves only for 0x800D9228; for the others just the slots' contents are checked
    // above.
    for (const mem::WriteLogEntry& e : log)
      for (const auto& list : {fr->fprs, m.fn == 0x800D9228 ? fr->gprs : std::vector<std::pair<u32, u32>>{}})
        for (const auto& [off, r] : list)
          if (e.addr == local(m, off)) saves.push_back(off);
    for (const auto& [off, r] : fr->fprs) want_saves.push_back(off);
    if (m.fn == 0x800D9228) {
      for (const auto& [off, r] : fr->gprs) want_saves.push_back(off);
    }
    EXPECT_EQ(saves, want_saves);
    std::vector<std::string> conv, want;
    for (const mem::WriteLogEntry& e : log) {
      // Conversion halves are single words; the bytes are joined with the most significant first,
      // as the guest stores them.
      if (e.data.size() != 4) continue;
      const u32 v = u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3];
      if (e.addr == local(m, fr->converted)) conv.push_back(fmt::format("{:08X}", v));
      if (e.addr == local(m, fr->high)) conv.push_back(fmt::format("hi {:08X}", v));
    }
    // The order of the comparisons: spawn twice, end, the emission frames, launch, then state 4,
    // where the run stops comparing. The end word therefore appears once.
    std::vector<i32> words = {5, 5, 50};
    for (u32 k = 0; k < m.emissions; ++k) words.push_back(i32(20 + 3 * k));
    words.insert(words.end(), {9, 38});
    for (const i32 w : words) {
      // Flipping the sign bit turns 5 into 80000005 and 38 into 80000026; the high word is stored
      // again after each one.
      want.push_back(fmt::format("{:08X}", u32(w) ^ 0x80000000u));
      want.push_back("hi 43300000");
    }
    EXPECT_EQ(conv, want);
  }
}

// The removals look at the kind and pass on even a null item. The clean-ups ignore the kind, hence
// kinds 1 and 2 here, and call the removal only when the slot holds an item.
TEST_F(TetherSteps, RemovalsAndCleanUps) {
  struct Case {
    const char* what;
    u32 fn;
    u32 kind;
    u32 slot, item;
    std::vector<u32> calls;
    std::vector<std::string> stores;
  };
  const Case cases[] = {
      {"tethrin removal, kind 6", 0x800D949C, 6, 0x2238, kItemGObj, {RemoveT}, {}},
      {"tethrin removal, kind 20, none out", 0x800D949C, 20, 0x2238, 0, {RemoveT}, {}},
      {"tethrin removal, kind 13", 0x800D949C, 13, 0x2238, kItemGObj, {}, {}},
      {"grapple removal, kind 13", 0x800D9C64, 13, 0x223C, kItemGObj, {RemoveG}, {}},
      {"grapple removal, kind 13, none out", 0x800D9C64, 13, 0x223C, 0, {RemoveG}, {}},
      {"grapple removal, kind 6", 0x800D9C64, 6, 0x223C, kItemGObj, {}, {}},
      {"tethrin clean-up", 0x800D94D8, 1, 0x2238, kItemGObj, {RemoveT, 0x800EAD64}, {"2238"}},
      {"tethrin clean-up, none out", 0x800D94D8, 6, 0x2238, 0, {0x800EAD64}, {}},
      {"grapple clean-up", 0x800D9C98, 2, 0x223C, kItemGObj, {RemoveG}, {"223C", "21E4", "21F0", "21DC"}},
      {"grapple clean-up, none out", 0x800D9C98, 13, 0x223C, 0, {}, {"21E4", "21F0", "21DC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u32> sites = {c.fn == 0x800D94D8 || c.fn == 0x800D949C ? RemoveT : RemoveG};
    if (c.fn == 0x800D94D8) sites.push_back(0x800EAD64);
    plant(c.fn, sites);
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + c.slot, c.item);
    // A nonzero filler, so that a word reading zero afterwards proves that the clean-up cleared
    // it.
    for (const u32 off : {0x21E4u, 0x21F0u, 0x21DCu}) f.set_u32(kFighter + off, 0x11);
    const std::size_t before = f.calls().size();
    run(c.fn);
    // This has to stop the case on a mismatch, because the loop below indexes the call list by the
    // expected length.
    ASSERT_EQ(targets_since(before), c.calls);
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      const testing::StubCall& got = f.calls()[before + i];
      EXPECT_EQ(got.arg(3), got.target == 0x800EAD64 ? kGObj : c.item);
      EXPECT_EQ(got.lr, site(c.fn, got.target == 0x800EAD64 ? 1 : 0));
    }
    EXPECT_EQ(record_stores(), c.stores);
    for (const std::string& s : c.stores) EXPECT_EQ(word(std::stoul(s, nullptr, 16)), 0u) << s;
  }
}

TEST_F(TetherSteps, GrappleFreeTest) {
  struct Case {
    u32 kind, grapple, tethrin, result;
  };
  // Only kind 13 with its own slot filled answers 0. The second row shows that an item in the
  // tethrin slot does not count.
  const Case cases[] = {{13, kItemGObj, 0, 0}, {13, 0, kItemGObj, 1}, {6, kItemGObj, kItemGObj, 1}, {20, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} grapple {:#x}", c.kind, c.grapple));
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x223C, c.grapple);
    f.set_u32(kFighter + 0x2238, c.tethrin);
    f.cpu().regs.gpr[3] = kGObj;
    log = f.call(0x800D952C);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_tether_grab_steps_test
