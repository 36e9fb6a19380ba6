// The joint-chain solver's record loop in lockstep with its guest code, in
// both floating-point modes: chains of several records through the direction
// rules, the wind, the spheres, both floor probes, the swing memory, the
// joint turn and its flags, the twist damping of each axis and the running
// matrix. The stand-ins log their arguments and return addresses to guest
// memory, and answer the branch-steering calls from queues, so that every
// call site of the loop is reached by some case.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/lockstep_state.h"
#include "rt/mismatch.h"
#include "sub12_bench.h"
#include "sub16_chain_loop_bench.h"
#include "testing/fatal_text.h"

namespace korv::game::sub16_tests {
namespace {

constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 kChain = 0x80610000, kRecords = 0x80620000, kJoints = 0x80640000, kSpheres = 0x80660000;
constexpr u32 kWindHead = 0x804D63B0, kGravity = 0x803B7280;
constexpr u32 kAssert = 0x80388220;

using chain::kComputed;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
const u32 kNaN = 0x7FC00000;

// The inputs of one record that cases vary; set_up writes them to the guest record, except
// joint_flags, which goes to the joint. The defaults form the calm record.
struct Rec {
  f32 follow_lag = 0.5f;
  f32 restore_speed = 0.02f;
  f32 max_deviation = 0.1f;
  f32 max_step = 0.05f;
  f32 swing_decel = 0.01f;
  f32 gravity_factor = 0.4f;
  f32 length = 2.0f;
  f32 swing_angle = 0.3f;
  // The cases use -1 for z, 0 for x and 1 for y; one record also carries 7, outside that range.
  i32 twist_axis = 0;
  u32 joint_flags = 0;
};

struct Case {
  const char* name;
  std::vector<Rec> records = {};  // the last one is not solved
  i32 skip = 0;
  // Passed on as it stands, negative too. Three spheres are laid out whatever the count, so a case
  // can ask for at most three.
  i32 sphere_count = 0;
  i32 floor_on = 0;
  i32 floor_kind = 0;
  bool wind = false;
  i32 wind_from = 0;
  f32 wind_strength = 0.3f;
  f32 floor_y = -20.0f;
  f64 sphere_margin = 0.3;  // K_BE8, added to a sphere's radius for its tangent
  bool tiny_parent = false;
  // Each queue serves the whole run, not one record: one call more or less in an early record
  // shifts the answers of all later ones.
  std::vector<u32> angles = {}, sphere_hits = {}, floor_hits = {};
  std::vector<u32> must_reach = {};  // return addresses some call must have
  std::vector<u32> never_reach = {};
};

std::vector<Rec> recs(std::vector<i32> twist_axes, Rec base = {}) {
  std::vector<Rec> out;
  for (const i32 t : twist_axes) {
    Rec r = base;
    r.twist_axis = t;
    out.push_back(r);
  }
  // Closes the chain with the record that is not solved, so recs({0, 1}) gives three records of
  // which two are solved.
  out.push_back(base);
  return out;
}

void set_up(sub12::Bench& b, const Case& c) {
  chain::write_constants(b);
  // Has to follow write_constants, which writes its own value to this same address.
  b.wd(0x804D7BE8, c.sphere_margin);
  const u32 n = u32(c.records.size());
  b.w32(kChain, kRecords);
  b.wf(kChain + 8, 0.5f);
  for (u32 i = 0; i < n; ++i) {
    const Rec& r = c.records[i];
    const u32 rec = kRecords + 152 * i, j = kJoints + 0xC0 * i;
    const f32 fi = f32(i);
    b.w32(rec, j);
    b.w32(rec + 144, i + 1 < n ? rec + 152 : 0);
    b.vec(rec + 44, 9.0f - fi, 9.0f, 9.0f + 0.5f * fi);  // last frame's positions
    b.vec(rec + 56, 0.0f, 0.6f, 0.8f);
    b.wf(rec + 68, r.swing_angle);
    b.wf(rec + 72, r.length);
    b.wf(rec + 76, r.follow_lag);
    b.wf(rec + 80, r.restore_speed);
    b.w32(rec + 84, u32(r.twist_axis));
    b.vec(rec + 88, 0.1f * fi, 0.2f, -0.3f);
    b.wf(rec + 100, 0.4f);
    b.wf(rec + 104, r.max_deviation);
    b.wf(rec + 132, r.swing_decel);
    b.wf(rec + 136, r.max_step);
    b.wf(rec + 140, r.gravity_factor);
    // Joints are linked both ways, parent at +0x0C and child at +0x10. The parent of the first
    // solved joint is replaced after the loop.
    b.w32(j + 0x0C, i ? j - 0xC0 : 0);
    b.w32(j + 0x10, i + 1 < n ? j + 0xC0 : 0);
    b.w32(j + 0x14, r.joint_flags);
    b.vec(j + 0x1C, 0.25f * fi, -0.5f, 0.1f);
    // This is 0.5, while the stack word written further down is 0.25, so it can be seen whether
    // the turn has replaced it.
    b.w32(j + 0x28, 0x3F000000);
    b.vec(j + 0x2C, 1.5f, 0.75f, 1.0f + 1.0f / 3.0f);
    b.vec(j + 0x38, 1.0f + fi, 0.3f, -2.7f);
  }
  // With skip = 1 the second joint becomes the top one: its parent link is replaced below though
  // the loop had pointed it at joint 0. A negative skip counts as 0 here, keeping the address
  // inside the joint array.
  const u32 first_joint = kJoints + 0xC0 * u32(std::max(c.skip, 0));
  if (c.tiny_parent) {
    const u32 p = kJoints - 0x100;
    b.w32(first_joint + 0x0C, p);
    b.w32(p + 0x14, 0x800000);  // its own matrix, copied as it stands
    // A vector turned by this matrix shrinks by a factor of 100000: one of length 2 comes out at
    // 0.00002.
    chain::write_matrix(b.cpu(), p + 0x44, {1e-5f, 0, 0, 1.0f, 0, 1e-5f, 0, 2.0f, 0, 0, 1e-5f, 3.0f});
  } else {
    b.w32(first_joint + 0x0C, 0);
  }
  // G, F1, F2.
  b.vec(kGravity, 0.0f, -1.0f, 0.0f);
  // F1 and F2 have unit length and stand at right angles: 0.8 * -0.6 + 0.6 * 0.8 = 0.
  b.vec(kGravity + 12, 0.8f, 0.6f, 0.0f);
  b.vec(kGravity + 24, -0.6f, 0.8f, 0.0f);
  b.w32(kWindHead, c.wind ? 0x80690000 : 0);
  b.wf(chain::kWindStrength, c.wind_strength);
  b.wf(chain::kFloorY, c.floor_y);
  const f32 radii[] = {1000.0f, 0.01f, 0.02f};
  for (u32 i = 0; i < 3; ++i) {
    const u32 s = kSpheres + 40 * i;
    b.wf(s + 12, radii[i]);
    b.vec(s + 24, 2.0f * f32(i), 0.5f, -2.0f);
  }
  chain::set_answers(b, chain::kAngles, c.angles);
  chain::set_answers(b, chain::kSphereHits, c.sphere_hits);
  chain::set_answers(b, chain::kFloorHits, c.floor_hits);
  rt::Cpu& cpu = b.cpu();
  // Integer arguments start at r3 in this calling convention, so r3 to r9 follow the solver's
  // parameter order; the one float goes in f1.
  cpu.regs.gpr[3] = kChain;
  cpu.regs.gpr[4] = kSpheres;
  cpu.regs.gpr[5] = u32(c.sphere_count);
  cpu.regs.gpr[6] = u32(c.floor_kind);
  cpu.regs.gpr[7] = u32(c.skip);
  cpu.regs.gpr[8] = u32(c.wind_from);
  cpu.regs.gpr[9] = u32(c.floor_on);
  b.f(1, -0.5);
  // The stack word the turn copies into the joint's fourth rotation word,
  // which no step writes: what the caller left there.
  b.w32(cpu.regs.gpr[1] - 1056 + 120, 0x3E800000);
  // The callee must hand these registers back unchanged. Each gets its own value, r18 = 0x12007
  // and f20 = 0.05 for instance, so that one restored from the wrong slot shows.
  for (u32 r = 18; r < 32; ++r) cpu.regs.gpr[r] = 0x1000 * r + 7;
  for (u32 r = 20; r < 32; ++r) b.f(r, 1.0 / f64(r));
}

// Every call site of the record loop that a chain can reach (the null-joint
// asserts cannot be), and the quaternion-flag assert of the x twist.
const std::vector<u32> kLoopSites{
    0x80010650, 0x80010660, 0x8001066C, 0x8001067C, 0x80010688, 0x80010698, 0x800106AC, 0x800106BC, 0x800106CC,
    0x800106F8, 0x8001073C, 0x800107B0, 0x800107B8, 0x800107C0, 0x800107F8, 0x8001080C, 0x80010820, 0x8001083C,
    0x80010844, 0x80010868, 0x8001088C, 0x80010898, 0x800108BC, 0x800108C4, 0x800108D4, 0x80010914, 0x80010924,
    0x80010930, 0x80010958, 0x80010960, 0x80010970, 0x80010988, 0x800109C0, 0x800109DC, 0x800109E4, 0x800109F4,
    0x80010A24, 0x80010A5C, 0x80010A64, 0x80010A74, 0x80010A80, 0x80010AA0, 0x80010AA8, 0x80010ABC, 0x80010ACC,
    0x80010BD4, 0x80010BE8, 0x80010C5C, 0x80010C88, 0x80010C90, 0x80010CA0, 0x80010CE0, 0x80010D24, 0x80010D70,
    0x80010D84, 0x80010D8C, 0x80010D9C, 0x80010DEC, 0x80010E14, 0x80010E5C, 0x80010E74, 0x80010E7C, 0x80010E8C,
    0x80010EDC, 0x80010F10, 0x80010F9C, 0x80010FB0, 0x80010FC4, 0x80010FD8, 0x80010FE0, 0x80010FF0, 0x80011020,
    0x80011034, 0x8001103C, 0x80011064, 0x80011098, 0x800110C4, 0x800110CC, 0x8001113C, 0x8001114C, 0x800111DC,
    0x80011200, 0x80011210, 0x8001121C, 0x80011228, 0x800112B4, 0x800112C0, 0x80011378, 0x800113D8, 0x80011430,
    0x800114E0, 0x800114F0, 0x800114FC, 0x8001150C, 0x8001151C};

constexpr u32 C = kComputed;

// Runs each case in both modes, checks the sites that case names, and gathers the sites of all
// cases to compare with kLoopSites at the end.
TEST(ChainLoopLockstep, ChainsOfSeveralRecordsMatchTheGuestCodeOnEveryBranch) {
  const Rec calm{};
  Rec free_swing;  // follows nothing, snaps back to rest, never limited
  free_swing.follow_lag = 4.0f;
  free_swing.restore_speed = 3.0f;
  free_swing.max_deviation = 10.0f;
  free_swing.max_step = 10.0f;
  free_swing.swing_angle = 0.015625f;
  Rec free_swing_at_bound = free_swing;  // k exactly at the follow bound
  free_swing_at_bound.follow_lag = 2.25f;
  Rec edge0 = calm, edge1 = calm, edge2 = calm;
  edge0.swing_decel = 0.1f;
  edge0.twist_axis = -1;
  // Equals K_BD8 from write_constants, so the swing angle lies exactly on that constant; edge2's
  // restore speed does the same.
  edge1.swing_angle = 0.015625f;
  // Every ordered comparison with NaN is false, so a test written the other way round in the port
  // would take a different branch from the guest code.
  edge2.follow_lag = std::numeric_limits<f32>::quiet_NaN();
  edge2.restore_speed = 0.015625f;
  edge2.twist_axis = 7;
  // Rotation writes that keep the dirty state (the quaternion flag cleared by
  // the turn); joints with their own matrix, never counted dirty, for each
  // twist axis; a stale joint.
  Rec kept = calm, own_x = calm, own_z = calm, own_y = calm, stale = calm;
  // 0x2020000 joins 0x2000000 to the quaternion flag 0x20000, and 0x800040 joins the own-matrix
  // bit 0x800000 to the dirty bit 0x40.
  kept.joint_flags = 0x2020000;
  own_x.joint_flags = own_z.joint_flags = own_y.joint_flags = 0x800040;
  own_z.twist_axis = -1;
  own_y.twist_axis = 1;
  stale.joint_flags = 0x40;
  Rec long_floor = calm;
  long_floor.length = 50.0f;

  const u32 f_dirty_x = 0x80011430, f_dirty_z = 0x80011378, f_dirty_y = 0x800114E0, turn = 0x800111DC;
  // Fields a row leaves out keep their Case defaults. Queued answers are used in call order: the
  // row with three spheres lists nine angles for each solved record and fixes only the seventh, at
  // 0.01, 0.015625 and 3.0 in turn. In the first two floor rows any probe after the seven listed
  // answers misses.
  const std::vector<Case> cases{
      {.name = "a calm chain of four, every direction rule turning, each twist axis",
       .records = recs({-1, 0, 1}),
       .must_reach = {0x8001083C, 0x800108D4, 0x80010988, 0x800109F4, 0x80010A74, 0x80010ABC, turn},
       .never_reach = {0x80010914, 0x80010ACC, 0x80010CE0, 0x80010DEC}},
      {.name = "a chain that follows nothing and snaps back to rest",
       .records = {free_swing_at_bound, free_swing, free_swing},
       .never_reach = {0x800107F8, 0x80010988, 0x800109DC, 0x80010A5C, 0x80010AA0}},
      {.name = "angles at the edges of every test",
       .records = {edge0, edge1, edge2, calm},
       .angles = {bits(0.5f),
                  bits(0.0625f),
                  bits(0.0625f),
                  bits(0.05f),
                  bits(0.02f),
                  bits(0.1f),
                  bits(0.005f),
                  bits(-0.5f),  //
                  bits(0.03f),
                  bits(0.2f),
                  C,
                  C,
                  kNaN,
                  C,
                  C,
                  bits(0.015625f),  //
                  C,
                  C,
                  C,
                  kNaN,
                  C},
       .must_reach = {0x80010820, 0x8001080C, 0x80010A5C}},
      {.name = "a light wind from the third record, the first skipped",
       .records = recs({0, 1, -1, 0}),
       .skip = 1,
       .wind = true,
       .wind_from = 2,
       .angles = {C, C, C, C, C, C, C, C, C, C, C, bits(0.0625f)},  // the wind's angle at the second solved
       .must_reach = {0x80010914, 0x80010970, 0x800109C0}},
      {.name = "a strong wind on every record lifts the step limit",
       .records = recs({1, 1}),
       .wind = true,
       .wind_from = -1,
       .wind_strength = 5.0f,
       .never_reach = {0x800109C0}},
      {.name = "three spheres: one around the record, a hit, a miss",
       .records = recs({0, -1, 1}),
       .sphere_count = 3,
       .angles = {C, C, C, C, C, C, bits(0.01f),     C, C,  //
                  C, C, C, C, C, C, bits(0.015625f), C, C,  //
                  C, C, C, C, C, C, bits(3.0f),      C, C},
       .sphere_hits = {1, 0, 0, 1, 1, 0},
       .must_reach = {0x80010BD4, 0x80010C5C, 0x80010CA0}},
      {.name = "spheres whose tangent cone is wider than their distance: no square root",
       .records = recs({0, 1}),
       .sphere_count = 3,
       .sphere_margin = 1000.0,
       .sphere_hits = {1, 1, 1, 1}},
      {.name = "a negative sphere count normalises only", .records = recs({0}), .sphere_count = -2},
      {.name = "floor probes by crossing: on, off, along the segment, off, clear",
       .records = recs({0, 0, 0, 0, 0}),
       .floor_on = 1,
       .floor_kind = 1,
       .floor_hits = {1, 0, 0, 1, 0, 0, 0},
       .must_reach = {0x80010E14, 0x80010D24, 0x80010EDC, 0x80010FF0},
       .never_reach = {0x80010D70, 0x80010E5C, 0x80010F10}},
      {.name = "floor probes by the stage's floor, long segments",
       .records = recs({0, 0, 0, 0, 0}, long_floor),
       .floor_on = 1,
       .floor_y = 10.0f,
       .floor_hits = {1, 0, 0, 1, 0, 0, 0},
       .must_reach = {0x80010E5C, 0x80010D70, 0x80010F10}},
      {.name = "a floored chain stays on the floor",
       .records = recs({-1, 0, 1}),
       .floor_on = 1,
       .floor_kind = 1,
       .floor_hits = {1, 1, 1},
       .never_reach = {0x80011098}},
      {.name = "joints that keep their dirty state, own their matrix, are stale",
       .records = {kept, own_x, own_z, own_y, stale, calm},
       .must_reach = {0x800112C0, f_dirty_x, f_dirty_z, f_dirty_y}},
      {.name = "a tiny parent makes every turn axis negligible",
       .records = recs({0, 1}),
       .tiny_parent = true,
       .never_reach = {turn}},
  };
  std::set<u32> reached;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(
        chain::make_bench, lb_8001044C, [&](sub12::Bench& b) { set_up(b, c); },
        [&](sub12::Bench& b) {
          const std::vector<u32> returns = chain::logged_returns(b);
          const std::set<u32> here(returns.begin(), returns.end());
          for (const u32 a : c.must_reach) EXPECT_TRUE(here.count(a)) << std::hex << a;
          for (const u32 a : c.never_reach) EXPECT_FALSE(here.count(a)) << std::hex << a;
          reached.insert(here.begin(), here.end());
          // set_up starts record i at x = 9 - i, so the last of four begins at 6. Such small whole
          // numbers are exact in f32, which allows the direct comparison.
          const u32 last = kRecords + 152 * u32(c.records.size() - 1);
          EXPECT_NE(b.rf(last + 44), 9.0f - f32(c.records.size() - 1)) << "the last record's position is rewritten";
        });
  }
  std::vector<u32> missed;
  // 0x800113D8 is left out because it is the quaternion-flag assert, which ends the run; the test
  // below reaches it.
  for (const u32 a : kLoopSites)
    if (!reached.count(a) && a != 0x800113D8) missed.push_back(a);
  EXPECT_TRUE(missed.empty()) << fmt::format("{:#x}", fmt::join(missed, " "));
}

// A joint still flagged as quaternion-rotated whose turn is negligible: the
// twist damping stops at the flag's assert, with its line and expression,
// port and guest code alike.
TEST(ChainLoopLockstep, AQuaternionFlaggedJointLeftUnturnedStopsAtTheTwistAssert) {
  Rec flagged;
  flagged.joint_flags = 0x20000;
  // The first six angles are computed and the seventh is forced to 0.001, small enough that the
  // joint is not turned; a turn would have cleared the flag and avoided the assert.
  const Case c{.name = "flagged", .records = {flagged, Rec{}}, .angles = {C, C, C, C, C, C, bits(0.001f)}};
  // The modes are stepped through by hand because each run ends in a fatal error, which has to be
  // caught around the check itself.
  for (const u8 mode : {ppc::kHostSemantics, ppc::kConsoleSemantics}) {
    SCOPED_TRACE(mode == ppc::kHostSemantics ? "host semantics" : "console semantics");
    ppc::set_fp_mode(mode);
    const std::unique_ptr<sub12::Bench> b = chain::make_bench();
    set_up(*b, c);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b->check(lb_8001044C); }), "assertion reported");
    rt::LockstepState& state = rt::lockstep_state(b->cpu());
    // The run was cut short, so the counters and kept reports are read directly to see that the
    // check did take place and found no mismatch.
    EXPECT_EQ(state.stats[lb_8001044C].checks, 1u);
    EXPECT_EQ(state.stats[lb_8001044C].uninitialized, 0u);
    for (const rt::KeptReport& report : state.kept_reports)
      for (const rt::Mismatch& m : report.mismatches) ADD_FAILURE() << rt::mismatch_debug(m);
    const std::vector<sub12::LoggedCall> log = b->log();
    // Stops the test at once, since back() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().target, kAssert);
    EXPECT_EQ(log.back().r, (std::vector<u32>{0x804D3740, 640, 0x803BA194}));
    // The wrapper logs before the effect runs, so the call that stopped the run is the last entry.
    EXPECT_EQ(chain::logged_returns(*b).back(), 0x800113D8u);
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
