// The race-track stage's car process in lockstep against guest code written
// from its steps, in both floating-point modes, over the frames in which cars
// enter and run: the edge floors and the height draw, the entry side, the
// free-point tries, the run start with its item and request words; the
// running car's floor, slope and end points, its tilt easing, its load
// response, its height from floor, platforms and vehicles, its move and its
// exit with the halved wait.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, before the namespaces open, because inside them the name would refer
// to a different function. The same guest code is loaded for each test as the side the port is
// compared with.
const korv::testing::GuestCode& guest_code_stage_tremlow_car_waits_lockstep();

namespace korv::game::stage_tremlow_car_runs_lockstep {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProcess = 0x801E6C60, kRequest = 0x801E89DC, kSetRequest = 0x801E8978, kRandi = 0x80380580,
              kAssert = 0x80388220, kCamRight = 0x80224A68, kCamLeft = 0x80224A54, kCamTop = 0x80224A80,
              kCamBottom = 0x80224A98, kBlastRight = 0x80224B38, kUpdateColl = 0x801C2FE0, kMemzero = 0x8000C160,
              kProbe = 0x801EC58C, kScale = 0x801C0498, kCarBlocks = 0x801E8794, kObjectBlocks = 0x801EAB50,
              kPlatformTop = 0x801E8D04, kDirty = 0x803732E8, kShow = 0x80371F9C, kHide = 0x80371D9C,
              kItem = 0x801E8A1C, kAtan2 = 0x80022C30, kEuler = 0x8000E138, kVecAdd = 0x8000D46C,
              kPlatform = 0x801E8B84, kVehicles = 0x801EACE8;
constexpr u32 kParamGlobal = 0x804D69C8, kLengths = 0x803B8114, kNoFloorAt = 0x804DB310;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A01000, kParams = 0x80A02000;
// Guest memory the stand-ins answer from, so that both runs see the same.
constexpr u32 kValues = 0x80A03000;  // request words, bounds, scale
// Three request words fill kValues to kValues + 0x0B and the handover word follows directly, so a
// request index of 3 would land on it.
constexpr u32 kRequests = kValues, kHandover = kValues + 0x0C, kCamRightAt = kValues + 0x20,
              kCamLeftAt = kValues + 0x24, kCamTopAt = kValues + 0x28, kCamBottomAt = kValues + 0x2C,
              kBlastAt = kValues + 0x30, kScaleAt = kValues + 0x34;
// Answer sequences: an index word, a count word, then the answers in turn.
constexpr u32 kDraws = 0x80A04000, kFloors = 0x80A04100, kNormals = 0x80A04200, kCarAnswers = 0x80A04300,
              kObjectAnswers = 0x80A04400, kTops = 0x80A04500, kPlatforms = 0x80A04600, kVehicleKinds = 0x80A04700,
              kVehicleHeights = 0x80A04800;
// kNoFloor is what the floor sequence answers where there is no floor. kNone, the lowest finite
// single, is the platform sequences' answer for no platform and loses to a real height.
constexpr f32 kNoFloor = -7777.5f, kNone = -3.4028234663852886e38f;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 joint(u32 i) { return 0x80A10000 + 0x100 * i; }
constexpr u32 slot(u32 i) { return kGround + 0xE4 + 84 * i; }

// Answers and fields travel as bit patterns, so a NaN reaches guest memory as it is.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Both halves of the register get the value, so neither run can pick up a stale second half.
void set_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

// The next answer of a sequence; past its end the last again (0 for none).
u32 next(rt::Cpu& c, u32 seq) {
  // For {5.0, 9.0} the calls give 5.0, 9.0, 9.0 and so on; the index itself keeps growing past the
  // count. A host variable would not do for it, because the second run would then start where the
  // first one stopped.
  const u32 i = rt::read32(c, seq), n = rt::read32(c, seq + 4);
  rt::write32(c, seq, i + 1);
  return n == 0 ? 0 : rt::read32(c, seq + 8 + 4 * (i < n ? i : n - 1));
}

void request(rt::Cpu& c) {
  // Arguments are read before stand_in and the answer is written after it, here and in the
  // functions below, so nothing stand_in does to the registers can disturb either.
  const u32 n = c.regs.gpr[3];
  lk::stand_in<kRequest, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kRequests + 4 * n);
}
void set_request(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3], v = c.regs.gpr[4], extra = c.regs.gpr[5];
  lk::stand_in<kSetRequest, 3>(c);
  // A zero third argument leaves the handover word alone. The request word is really changed, so a
  // later slot in the same frame that asks again sees the new value.
  if (extra != 0) rt::write32(c, kHandover, extra);
  rt::write32(c, kRequests + 4 * n, v);
}
void draw(rt::Cpu& c) {
  lk::stand_in<kRandi, 1>(c);
  // The range in r3 is not applied to the answer, so a case has to list draws that fit its own
  // range.
  c.regs.gpr[3] = next(c, kDraws);
}
// Target names the callee and At the word holding its answer, so a case can move a bound with put
// alone.
template <u32 Target, u32 At>
void value(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  set_f1(c, single(c, At));
}
void zero(rt::Cpu& c) {
  const u32 at = c.regs.gpr[3], n = c.regs.gpr[4];
  lk::stand_in<kMemzero, 2>(c);
  for (u32 i = 0; i < n; ++i) rt::write8(c, at + i, 0);
}
// The floor probe: the next height, and with it the next normal x where asked.
void probe(rt::Cpu& c) {
  const u32 normal = c.regs.gpr[4];
  lk::stand_in<kProbe, 2, 0, 1, false, 3>(c);
  // Both sequences advance on each probe, even where no normal is asked for, so normals are
  // matched to probes and not to normals written. With three running cars at two probes each,
  // normals {0.125, 0, -0.25} give car 0 the first entry and car 2, at the fifth probe, the
  // repeated -0.25.
  const u32 h = next(c, kFloors), nx = next(c, kNormals);
  // Compared as bits: exactly the no-floor value leaves the caller's vector untouched, while a NaN
  // height still writes a normal.
  if (normal != 0 && h != bits(kNoFloor)) {
    rt::write32(c, normal, nx);
    rt::write32(c, normal + 4, bits(0.96875f));
    rt::write32(c, normal + 8, bits(0.0625f));
  }
  c.regs.fpr[1] = {f64(std::bit_cast<f32>(h)), f64(std::bit_cast<f32>(h))};
}
template <u32 Target, u32 Ints, u32 Seq>
void blocks(rt::Cpu& c) {
  lk::stand_in<Target, Ints, 0, 2, false, Target == kCarBlocks ? 4 : 3>(c);
  // The answer is passed on as it stands; cases use 2 as well as 1, so blocking must not depend on
  // the value being 1.
  c.regs.gpr[3] = next(c, Seq);
}
template <u32 Target, u32 Floats, u32 Seq>
void height_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0, 0, Floats>(c);
  set_f1(c, std::bit_cast<f32>(next(c, Seq)));
}
void slope_angle(rt::Cpu& c) {
  const f32 y = f32(c.regs.fpr[1].ps0), x = f32(c.regs.fpr[2].ps0);
  lk::stand_in<kAtan2, 0, 0, 2>(c);
  // Not an arctangent but a simple mix that tells the two arguments apart: y 1 and x 2 give 0.5 +
  // 0.5 = 1.0, and swapped they give 1.0 + 0.25 = 1.25. A NaN in either comes through as NaN.
  set_f1(c, y * 0.5f + x * 0.25f);
}
void euler(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3], a = c.regs.gpr[4];
  lk::stand_in<kEuler, 2, 0, 0, false, 3>(c);
  // A simplified rotation: just y changes, by x times the third angle. The vector (2, 1, 0) with a
  // third angle of 0.25 becomes (2, 1.5, 0), so the outcome depends on the angle handed in and on
  // the vector being updated in place.
  rt::write32(c, v + 4, bits(single(c, v + 4) + single(c, v) * single(c, a + 8)));
}
void vector_add(rt::Cpu& c) {
  const u32 d = c.regs.gpr[3], s = c.regs.gpr[4];
  lk::stand_in<kVecAdd, 2, 0, 0, false, 3>(c);
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, d + o, bits(single(c, d + o) + single(c, s + o)));
}
void vehicles(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<kVehicles, 3, 0, 2, false, 4>(c);
  // Kind and height advance together, so entry i of one sequence belongs to entry i of the other.
  // A kind other than 1 or 2 leaves the height word as the process had it.
  const u32 k = next(c, kVehicleKinds), h = next(c, kVehicleHeights);
  if (k == 1 || k == 2) rt::write32(c, out, h);
  c.regs.gpr[3] = k;
}

// Host-side picture of one 84-byte slot, without the bytes that set_slot fills by itself. State 4
// does nothing, so a default slot stays out of the frame. Several defaults are nonzero so that a
// field the process clears can be told from one it leaves alone.
struct Slot {
  // direction is stored as a byte, so cases write 0xFF for -1, toward -x.
  u8 joint_index = 0, state = 4, direction = 1;
  i32 timer = 0;
  f32 height_offset = 2.25f, tilt_target = 0.125f, rest_y = 3.0f, target_y = 6.5f, load_dir = 0.0f,
      tilt_speed = 0.0f, load_pos = 0.0f, load_neg = 0.0f;
  // load_phase as the cases use it: 0 before a response, 1 while the timer counts, 2 rising, 3
  // settled.
  i32 contacts = 0, contacts_prev = 0, load_phase = 0;
  f32 speed_x = 0.75f, rise_speed = 0.375f;
};
struct Joint {
  f32 x = 1.5f, y = 4.0f, z = 0.25f, rotation = 0.0625f;
  // Cases set 0x02000000 for a frozen joint, which gets no dirty mark, and 0x40 with or without
  // 0x00800000 to steer whether the mark is made.
  u32 flags = 0;
};

struct TremlowCarRunsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TremlowCarRunsLockstep() {
    bench.load(guest_code_stage_tremlow_car_waits_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(kRequest, request, rk::r3);
    bench.register_port(kSetRequest, set_request, rk::none);
    bench.register_port(kRandi, draw, rk::r3);
    bench.register_port(kAssert, lk::stand_in<kAssert, 3>, rk::none);
    bench.register_port(kCamRight, value<kCamRight, kCamRightAt>, rk::f1);
    bench.register_port(kCamLeft, value<kCamLeft, kCamLeftAt>, rk::f1);
    bench.register_port(kCamTop, value<kCamTop, kCamTopAt>, rk::f1);
    bench.register_port(kCamBottom, value<kCamBottom, kCamBottomAt>, rk::f1);
    bench.register_port(kBlastRight, value<kBlastRight, kBlastAt>, rk::f1);
    bench.register_port(kScale, value<kScale, kScaleAt>, rk::f1);
    bench.register_port(kUpdateColl, lk::stand_in<kUpdateColl, 1>, rk::r3);
    bench.register_port(kMemzero, zero, rk::none);
    bench.register_port(kProbe, probe, rk::f1);
    bench.register_port(kCarBlocks, blocks<kCarBlocks, 3, kCarAnswers>, rk::r3);
    bench.register_port(kObjectBlocks, blocks<kObjectBlocks, 2, kObjectAnswers>, rk::r3);
    bench.register_port(kPlatformTop, height_answer<kPlatformTop, 0, kTops>, rk::f1);
    bench.register_port(kPlatform, height_answer<kPlatform, 4, kPlatforms>, rk::f1);
    bench.register_port(kDirty, lk::stand_in<kDirty, 1>, rk::none);
    bench.register_port(kShow, lk::stand_in<kShow, 2>, rk::none);
    bench.register_port(kHide, lk::stand_in<kHide, 2>, rk::none);
    bench.register_port(kItem, lk::stand_in<kItem, 1>, rk::none);
    bench.register_port(kAtan2, slope_angle, rk::f1);
    bench.register_port(kEuler, euler, rk::none);
    bench.register_port(kVecAdd, vector_add, rk::none);
    bench.register_port(kVehicles, vehicles, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  // Rewinds the index as well as setting the answers. Sequence blocks lie 0x100 apart, so one
  // holds at most (256 - 8) / 4 = 62 answers before it runs into the next.
  void seq(u32 at, const std::vector<u32>& v) {
    word(at, 0);
    word(at + 4, u32(v.size()));
    for (u32 i = 0; i < v.size(); ++i) word(at + 8 + 4 * i, v[i]);
  }
  void seqf(u32 at, const std::vector<f32>& v) {
    std::vector<u32> w;
    for (const f32 x : v) w.push_back(bits(x));
    seq(at, w);
  }
  // Runs before each case in each mode, because a checked frame can leave slots, joints, request
  // words and sequence indexes changed. Whatever a case alters has to be set here, or it would
  // leak into the next one.
  void reset() {
    word(kGObj + 0x2C, kGround);
    word(kParamGlobal, kParams);
    // These values differ from one another, so a constant read from the wrong address can show in
    // the result. Even 0x804DB2F4, which the rules test fills with 0.0, is 0.03125 here, and the
    // case of a car standing still depends on that.
    const std::pair<u32, f32> constants[] = {
        {0x804DB2F0, 0.96875f}, {0x804DB2F4, 0.03125f}, {0x804DB308, 2.5f},     {0x804DB30C, 30.0f},
        {0x804DB310, kNoFloor}, {0x804DB314, 0.75f},    {0x804DB318, 1.25f},    {0x804DB31C, 3.5f},
        {0x804DB320, 0.875f},   {0x804DB324, 1.125f},   {0x804DB328, 0.625f},   {0x804DB32C, 0.5f},
        {0x804DB330, -0.625f},  {0x804DB334, -0.5f},    {0x804DB338, 1.375f},   {0x804DB33C, 1.3125f},
        {0x804DB340, -1.375f},  {0x804DB344, -1.3125f}, {0x804DB348, 0.5625f},  {0x804DB34C, 4.25f},
        {0x804DB350, 0.015625f}, {0x804DB354, 1.75f}};
    for (const auto& [a, v] : constants) put(a, v);
    rt::write64(cpu(), 0x804DB358, 0x4330000080000000ull);
    // Three different lengths, so that picking the wrong entry changes the result.
    const f32 lengths[] = {1.0f, 1.5f, 0.8125f};
    for (u32 i = 0; i < 3; ++i) put(kLengths + 4 * i, lengths[i]);
    for (u32 i = 0; i < 3; ++i) word(kGround + 0xD4 + 4 * i, joint(i));
    word(kGround + 0xC4, 0);
    // The thresholds 98 and 99 keep the run count, set to 0 just above, from raising a request;
    // cases that want one lower them or raise the count. 0xB0 is the phase-1 length and 0xB8 the
    // item chance, off at 0.
    const std::pair<u32, u32> words[] = {{0x88, 40}, {0x8C, 5},  {0xB0, 3},   {0xB4, 9},   {0xB8, 0},
                                         {0xDC, 99}, {0xE0, 99}, {0x11C, 98}, {0x120, 99}};
    for (const auto& [o, v] : words) word(kParams + o, v);
    // Values such as 0.7 and 0.3 have no exact binary form, so the order and width of the rounding
    // steps matter to the outcome.
    const std::pair<u32, f32> floats[] = {{0x90, 2.0f},   {0x94, 2.0f},  {0x98, 0.7f},   {0x9C, 0.3f},
                                          {0xA0, 0.45f},  {0xA4, 0.6f},  {0xA8, 0.125f}, {0xAC, 0.5f},
                                          {0xBC, 3.0f},   {0xC0, 0.9f},  {0xC4, 2.5f},   {0xC8, 0.7f}};
    for (const auto& [o, v] : floats) put(kParams + o, v);
    for (u32 i = 0; i < 3; ++i) word(kRequests + 4 * i, 0);
    word(kRequests, 1);
    word(kHandover, 0);
    put(kCamRightAt, 50.0f);
    put(kCamLeftAt, -50.0f);
    put(kCamTopAt, 60.0f);
    put(kCamBottomAt, -60.0f);
    put(kBlastAt, 100.0f);
    put(kScaleAt, 1.1f);
    // An empty sequence answers 0, which would be a real height for floors and platforms, so the
    // three below are given their explicit none. Vehicle heights can stay empty because kind 0
    // leaves them unused.
    for (const u32 s : {kDraws, kFloors, kNormals, kCarAnswers, kObjectAnswers, kTops, kPlatforms, kVehicleKinds,
                        kVehicleHeights})
      seq(s, {});
    seqf(kFloors, {kNoFloor});
    seqf(kTops, {kNone});
    seqf(kPlatforms, {kNone});
    for (u32 i = 0; i < 3; ++i) {
      // Each slot gets its own joint; the joints end up at (1.5, 4), (2.5, 3) and (3.5, 2).
      set_slot(i, Slot{.joint_index = u8(i)});
      set_joint(i, Joint{.x = 1.5f + f32(i), .y = 4.0f - f32(i)});
    }
  }
  void set_slot(u32 i, const Slot& s) {
    const u32 b = slot(i);
    rt::write8(cpu(), b, s.joint_index);
    rt::write8(cpu(), b + 1, s.state);
    rt::write8(cpu(), b + 2, s.direction);
    // Offset 3, like 0x18, 0x38 to 0x40, 0x4C and 0x50 below, has no member in Slot. It gets a
    // fixed nonzero fill, so that a store made there by one run and not the other leaves a
    // difference.
    rt::write8(cpu(), b + 3, 0xA5);
    word(b + 4, u32(s.timer));
    put(b + 8, s.height_offset);
    put(b + 0x0C, s.tilt_target);
    put(b + 0x10, s.rest_y);
    put(b + 0x14, s.target_y);
    put(b + 0x18, 9.5f);
    put(b + 0x1C, s.load_dir);
    put(b + 0x20, s.tilt_speed);
    put(b + 0x24, s.load_pos);
    put(b + 0x28, s.load_neg);
    word(b + 0x2C, u32(s.contacts));
    word(b + 0x30, u32(s.contacts_prev));
    word(b + 0x34, u32(s.load_phase));
    for (u32 o = 0x38; o < 0x44; o += 4) put(b + o, 11.0f + f32(o));
    put(b + 0x44, s.speed_x);
    put(b + 0x48, s.rise_speed);
    put(b + 0x4C, 8.5f);
    word(b + 0x50, 0x12345678);
  }
  void set_joint(u32 i, const Joint& j) {
    put(joint(i) + 0x38, j.x);
    put(joint(i) + 0x3C, j.y);
    put(joint(i) + 0x40, j.z);
    put(joint(i) + 0x24, j.rotation);
    word(joint(i) + 0x14, j.flags);
  }
  void check_cases(const std::vector<std::pair<std::string, std::function<void()>>>& cases) {
    struct Case {
      std::string what;
      std::function<void()> setup;
    };
    std::vector<Case> table;
    for (const auto& [w, s] : cases) table.push_back({w, s});
    both_fp_modes::for_cases_in_both_fp_modes(table, [&](const Case& k) {
      // The order is fixed: reset would wipe what setup writes, and the log is cleared last so
      // that it starts empty for the checked frame.
      reset();
      k.setup();
      lk::clear_log(cpu());
      testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
    });
  }
  // Slot 0 waiting with its wait run out: it makes an entry attempt.
  void entering(Slot s = {}) {
    // State and timer are forced after the caller's values, so a Slot passed in can shape the
    // attempt but not prevent it.
    s.state = 2;
    s.timer = 0;
    set_slot(0, s);
  }
  // Slot 0 running toward +x (or as given).
  void running(Slot s = {}) {
    s.state = 3;
    set_slot(0, s);
  }
};

// The first two floor answers are the right edge, then the left, and the car enters at the lower
// one: {5.0, 9.0} brings it in from the right toward -x, {9.0, 5.0} from the left toward +x. Both
// height limits are 2.0 after reset, so a case that wants a drawn height sets them apart.
TEST_F(TremlowCarRunsLockstep, EntryAttempts) {
  check_cases({
      {"no floor at either edge", [&] { entering(); }},
      {"right edge lower, drawn height", [&] {
         entering();
         put(kParams + 0x90, 2.5f);
         put(kParams + 0x94, 7.25f);
         seqf(kFloors, {5.0f, 9.0f});
         seq(kDraws, {3});
       }},
      {"left edge lower, draw range reversed", [&] {
         entering();
         put(kParams + 0x90, 7.25f);
         put(kParams + 0x94, 2.5f);
         seqf(kFloors, {9.0f, 5.0f});
         seq(kDraws, {1});
       }},
      {"nearly level, drawn side +x", [&] {
         entering();
         // The edges are just 0.5 apart, too close to decide the side, so a draw does: 1 means
         // toward +x here and 0 toward -x in the next case.
         seqf(kFloors, {5.0f, 5.5f});
         seq(kDraws, {1});
       }},
      {"nearly level, drawn side -x", [&] {
         entering();
         seqf(kFloors, {5.5f, 5.0f});
         seq(kDraws, {0});
       }},
      {"no floor on the left", [&] {
         entering();
         seqf(kFloors, {5.0f, kNoFloor});
       }},
      {"no floor on the right", [&] {
         entering();
         seqf(kFloors, {kNoFloor, 5.0f});
       }},
      {"a NaN floor", [&] {
         entering();
         // Comparisons with a NaN are false, so this pins down which branch the process falls into
         // when neither edge tests as lower.
         seqf(kFloors, {kNaN, 5.0f});
       }},
      {"huge height range saturates", [&] {
         entering();
         // The range is 6.0e9, beyond the largest signed 32-bit value of 2147483647, so the
         // conversion to an integer has to saturate the same way in both runs.
         put(kParams + 0x90, -3.0e9f);
         put(kParams + 0x94, 3.0e9f);
         seqf(kFloors, {5.0f, 9.0f});
         seq(kDraws, {0x7FFFFFF0});
       }},
      {"request word 1 set: from the left at the right height", [&] {
         entering();
         // By the floors alone the car would come from the right; the request word overrides the
         // side but keeps the right edge's height.
         word(kRequests + 4, 1);
         seqf(kFloors, {5.0f, 9.0f});
       }},
      {"blocked by cars three times", [&] {
         entering(Slot{.joint_index = 2});
         seqf(kFloors, {5.0f, 9.0f});
         // The last answer repeats, so the attempt stays blocked however often the process asks.
         seq(kCarAnswers, {1, 1, 1});
       }},
      {"blocked by a car answering 2", [&] {
         entering();
         seqf(kFloors, {5.0f, 9.0f});
         seq(kCarAnswers, {2});
       }},
      {"blocked by the map object, then free", [&] {
         entering();
         seqf(kFloors, {9.0f, 5.0f});
         // One blocked try, then a free one, so the entry must use the point of the second try.
         seq(kObjectAnswers, {1, 0});
       }},
      {"under a platform, then above it", [&] {
         entering();
         seqf(kFloors, {9.0f, 5.0f});
         // Floor 5.0 plus height 2.0 puts the first point at 7.0, under the platform top of 7.25;
         // the retry has to come out above the same top.
         seqf(kTops, {7.25f, 7.25f});
       }},
      {"level with a platform counts as blocked", [&] {
         entering();
         seqf(kFloors, {5.0f, 9.0f});
         // Again 5.0 + 2.0 = 7.0, this time equal to the top, which has to count as blocked; the
         // second answer of 3.0 lies below the point and lets the next try through.
         seqf(kTops, {7.0f, 3.0f});
       }},
      {"entry at the no-floor height", [&] {
         entering(Slot{.height_offset = 0.0f});
         put(kParams + 0x90, 2.5f);
         // -7780.0 + 2.5 is exactly -7777.5, so a computed entry height has the very value that
         // means no floor.
         seqf(kFloors, {kNoFloor - 2.5f, kNoFloor});
       }},
      {"item chance hit, flags steer the dirty mark", [&] {
         entering();
         // With 4 at 0xB8, a draw of 0 is a hit; the next case draws 3 for a miss.
         word(kParams + 0xB8, 4);
         seq(kDraws, {0});
         seqf(kFloors, {5.0f, 9.0f});
         set_joint(0, Joint{.flags = 0x40});
       }},
      {"item chance missed", [&] {
         entering();
         word(kParams + 0xB8, 4);
         seq(kDraws, {3});
         seqf(kFloors, {5.0f, 9.0f});
         set_joint(0, Joint{.flags = 0x00800040});
       }},
      {"no dirty mark on a frozen joint", [&] {
         entering();
         seqf(kFloors, {5.0f, 9.0f});
         set_joint(0, Joint{.flags = 0x02000000});
       }},
      {"request word 2 at the top of its range", [&] {
         entering();
         // This run start takes the count from 98 to 99, the upper threshold at 0x120, where
         // request word 2 is raised without a draw deciding.
         word(kGround + 0xC4, 98);
         seqf(kFloors, {5.0f, 9.0f});
       }},
      {"request word 2 inside its range, drawn", [&] {
         entering();
         // The count goes from 4 to 5, between 3 and 99, so a draw decides: 1 raises the word here
         // and 0 leaves it in the next case.
         word(kParams + 0x11C, 3);
         word(kGround + 0xC4, 4);
         seqf(kFloors, {5.0f, 9.0f});
         seq(kDraws, {1});
       }},
      {"request word 2 inside its range, not drawn", [&] {
         entering();
         word(kParams + 0x11C, 3);
         word(kGround + 0xC4, 4);
         seqf(kFloors, {5.0f, 9.0f});
         seq(kDraws, {0});
       }},
      {"request word 2 already set", [&] {
         entering();
         // The count is again at the top of the range, but the word is set already, so raising it
         // a second time would show as an extra call.
         word(kRequests + 8, 1);
         word(kGround + 0xC4, 98);
         seqf(kFloors, {5.0f, 9.0f});
       }},
      {"request word 1 raised for sure toward +x", [&] {
         entering();
         word(kParams + 0xDC, 2);
         // The count goes from 4 to 5 and meets the upper threshold, so word 1 is raised for sure;
         // with 50 in the next case a draw decides.
         word(kParams + 0xE0, 5);
         word(kGround + 0xC4, 4);
         seqf(kFloors, {9.0f, 5.0f});
       }},
      {"request word 1 drawn toward +x", [&] {
         entering();
         word(kParams + 0xDC, 2);
         word(kParams + 0xE0, 50);
         word(kGround + 0xC4, 4);
         seqf(kFloors, {9.0f, 5.0f});
         seq(kDraws, {1});
       }},
      {"request word 1 not drawn", [&] {
         entering();
         word(kParams + 0xDC, 2);
         word(kParams + 0xE0, 50);
         word(kGround + 0xC4, 4);
         seqf(kFloors, {9.0f, 5.0f});
         seq(kDraws, {0});
       }},
      {"request word 1 never toward -x", [&] {
         entering();
         word(kParams + 0xDC, 2);
         word(kParams + 0xE0, 5);
         word(kGround + 0xC4, 4);
         // Thresholds and count are those of the sure raise; swapping the floors turns the car
         // toward -x, and that alone has to suppress it.
         seqf(kFloors, {5.0f, 9.0f});
       }},
      {"two cars enter in one frame", [&] {
         entering();
         // A negative wait counts as run out, so slot 1 enters right after slot 0 and takes the
         // third and fourth floor answers. The first start brings the count to 1, the upper
         // threshold set below, so slot 1 meets a request word that slot 0 has just changed.
         set_slot(1, Slot{.joint_index = 1, .state = 1, .timer = -4});
         word(kParams + 0x11C, 0);
         word(kParams + 0x120, 1);
         seqf(kFloors, {5.0f, 9.0f, 9.0f, 5.0f});
         seq(kDraws, {1});
       }},
  });
}

// A running car takes two floor answers: the first for the floor under it, along with the normal,
// and the second for its height.
TEST_F(TremlowCarRunsLockstep, RunningWithoutLoad) {
  check_cases({
      {"no floor: default normal, tilt eased up", [&] {
         running(Slot{.tilt_target = 0.0f});
         seqf(kFloors, {kNoFloor, 3.0f});
       }},
      {"floor with a normal, tilt eased down and set", [&] {
         running();
         set_joint(0, Joint{.rotation = 1.0f});
         seqf(kFloors, {2.0f, 3.0f});
         seqf(kNormals, {-0.5f});
       }},
      {"rotation equal to the slope angle", [&] {
         running();
         seqf(kFloors, {2.0f, 3.0f});
         seqf(kNormals, {0.9375f});
         set_joint(0, Joint{.rotation = 0.0f});
       }},
      {"a NaN slope angle", [&] {
         running();
         seqf(kFloors, {2.0f, 3.0f});
         // slope_angle passes the NaN on, so the easing gets a target for which less-than,
         // greater-than and equal are false alike.
         seqf(kNormals, {kNaN});
       }},
      {"toward -x, joint index 2, dirty mark steered", [&] {
         running(Slot{.joint_index = 2, .direction = 0xFF, .speed_x = -0.75f});
         // joint_index 2 makes slot 0 drive joint 2, so that is the joint to set up, not joint 0.
         set_joint(2, Joint{.x = -3.0f, .rotation = -0.5f, .flags = 0x40});
         seqf(kFloors, {2.0f, 3.0f});
         seqf(kNormals, {0.25f});
       }},
      {"frozen joint: no dirty marks", [&] {
         running();
         set_joint(0, Joint{.flags = 0x02000000});
         seqf(kFloors, {2.0f, 3.0f});
         seqf(kNormals, {0.25f});
       }},
      {"settled car loaded after a free frame records the load", [&] {
         // The car is settled in phase 3. With contacts_prev at 0 the load is new this frame,
         // while in the next case contacts_prev 1 marks it as carried on.
         running(Slot{.contacts = 2, .contacts_prev = 0, .load_phase = 3});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"settled car staying loaded", [&] {
         running(Slot{.contacts = 2, .contacts_prev = 1, .load_phase = 3});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"three cars running", [&] {
         running();
         set_slot(1, Slot{.joint_index = 1, .state = 3, .direction = 0xFF, .speed_x = -0.5f});
         // Slot 2 shares joint 0 with slot 0, so it starts from the joint as slot 0 left it this
         // frame; a change in the order of the slots would alter the result.
         set_slot(2, Slot{.joint_index = 0, .state = 3});
         seqf(kFloors, {2.0f, 3.0f, kNoFloor, kNoFloor, 1.0f, 1.5f});
         seqf(kNormals, {0.125f, 0.0f, -0.25f});
       }},
      {"a waiting car counts the cars that ran this frame", [&] {
         running();
         // The two cars start just inside the camera's 50 and -50 and head outward, at 0.75 and
         // -0.5. Slot 2 comes last, so it looks at them after both have run.
         set_joint(0, Joint{.x = 49.5f});
         set_slot(1, Slot{.joint_index = 1, .state = 3, .direction = 0xFF, .speed_x = -0.5f});
         set_joint(1, Joint{.x = -49.75f});
         set_slot(2, Slot{.joint_index = 2, .state = 1, .timer = 5});
         seqf(kFloors, {2.0f, 3.0f, 2.0f, 3.0f});
       }},
  });
}

// The larger sum sets the side: load_neg over load_pos goes with load_dir +1, the reverse with -1.
// contacts_prev 0 marks a first loaded frame; with 1, load_dir decides whether the response goes
// on or starts over.
TEST_F(TremlowCarRunsLockstep, LoadResponse) {
  check_cases({
      {"first loaded frame, load on the -x side", [&] {
         running(Slot{.load_pos = 1.0f, .load_neg = 2.0f, .contacts = 2});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"first loaded frame, load on the +x side", [&] {
         running(Slot{.load_pos = 2.0f, .load_neg = 1.0f, .contacts = 1});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"tilt speed clamped up", [&] {
         running(Slot{.load_pos = 0.0f, .load_neg = 9.0f, .contacts = 3});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"tilt speed clamped down", [&] {
         running(Slot{.load_pos = 9.0f, .load_neg = 0.0f, .contacts = 3});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"same side goes on, timer counts", [&] {
         running(Slot{.timer = 2, .load_dir = -1.0f, .load_pos = 4.0f, .load_neg = 1.0f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 1});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"side change restarts the response", [&] {
         // load_dir -1 belongs to a load on the +x side, but load_neg 4 now outweighs load_pos 1,
         // so even a rise in phase 2 starts over.
         running(Slot{.timer = 1, .load_dir = -1.0f, .load_pos = 1.0f, .load_neg = 4.0f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 2});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"timer run out starts the rise", [&] {
         running(Slot{.timer = 0, .load_dir = 1.0f, .load_pos = 1.0f, .load_neg = 4.0f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 1});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"no phase-1 length: the rise starts at once", [&] {
         running(Slot{.load_pos = 1.0f, .load_neg = 4.0f, .contacts = 1});
         // Stored as a two's complement word; a length below zero has to act as already run out.
         word(kParams + 0xB0, u32(-2));
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"rising, still below the rest height", [&] {
         // From y 4.0 a rise of 0.375 gives 4.375, well below rest_y 9.0, so the rise is not over
         // in this frame.
         running(Slot{.rest_y = 9.0f, .load_dir = 1.0f, .load_pos = 1.0f, .load_neg = 4.0f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 2});
         set_joint(0, Joint{.rotation = 0.75f});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"rising reaches the rest height", [&] {
         // 4.0 + 0.25 is exactly rest_y 4.25, so meeting the height without passing it must end
         // the rise.
         running(Slot{.rest_y = 4.25f, .load_dir = -1.0f, .load_pos = 4.0f, .load_neg = 1.0f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 2, .rise_speed = 0.25f});
         set_joint(0, Joint{.rotation = -0.75f});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"near the ground, over the upper limits", [&] {
         running(Slot{.timer = 5, .load_dir = 1.0f, .load_pos = 1.0f, .load_neg = 1.5f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 1});
         // y 4.0 over a floor of 3.0 is near the ground, where further tilt limits apply; the case
         // with y 40.0 has the same rotation and meets the general limits alone.
         set_joint(0, Joint{.y = 4.0f, .rotation = 1.5f});
         seqf(kFloors, {3.0f, 3.0f});
       }},
      {"near the ground, under the lower limits", [&] {
         running(Slot{.timer = 5, .load_dir = -1.0f, .load_pos = 1.5f, .load_neg = 1.0f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 1});
         set_joint(0, Joint{.y = 4.0f, .rotation = -1.5f});
         seqf(kFloors, {3.0f, 3.0f});
       }},
      {"high above the ground: general limits only", [&] {
         running(Slot{.timer = 5, .load_dir = 1.0f, .load_pos = 1.0f, .load_neg = 1.5f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 1});
         set_joint(0, Joint{.y = 40.0f, .rotation = 1.5f});
         seqf(kFloors, {3.0f, 3.0f});
       }},
      {"between the near-ground limits", [&] {
         running(Slot{.timer = 5, .load_dir = 1.0f, .load_pos = 1.0f, .load_neg = 1.5f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 1});
         set_joint(0, Joint{.y = 4.0f, .rotation = 0.25f, .flags = 0x00800040});
         seqf(kFloors, {3.0f, 3.0f});
       }},
      {"a NaN rotation fires no limit", [&] {
         running(Slot{.timer = 5, .load_dir = 1.0f, .load_pos = 1.0f, .load_neg = 1.5f, .contacts = 1,
                      .contacts_prev = 1, .load_phase = 1});
         // Limits written as out-of-range tests are false for a NaN and leave it alone; turned
         // round into negated within-range tests they would fire.
         set_joint(0, Joint{.y = 4.0f, .rotation = kNaN});
         seqf(kFloors, {3.0f, 3.0f});
       }},
  });
}

// The height aimed at is the higher of floor and platform plus height_offset, set against the
// joint's y of 4.0 unless a case moves it; a level vehicle can change the aim. Leaving depends on
// the sign of the speed as well as on the position.
TEST_F(TremlowCarRunsLockstep, PlacementAndExit) {
  check_cases({
      {"floor above the platform", [&] { running(); seqf(kFloors, {2.0f, 3.0f}); }},
      {"platform above the floor", [&] {
         running();
         seqf(kFloors, {2.0f, 3.0f});
         seqf(kPlatforms, {5.5f});
       }},
      {"no floor and no platform: the front point", [&] {
         running();
         seqf(kFloors, {2.0f, kNoFloor});
       }},
      {"a NaN platform height", [&] {
         running();
         seqf(kFloors, {2.0f, 3.0f});
         // With a NaN here the outcome depends on which way round the comparison with the floor is
         // written.
         seqf(kPlatforms, {kNaN});
       }},
      {"level vehicle above the car", [&] {
         running();
         seqf(kFloors, {2.0f, 3.0f});
         seq(kVehicleKinds, {1});
         // 4.5 lies above the joint's 4.0 and the 3.25 of the next case below it, so the two cases
         // take opposite branches.
         seqf(kVehicleHeights, {4.5f});
       }},
      {"level vehicle below the car", [&] {
         running();
         seqf(kFloors, {2.0f, 3.0f});
         seq(kVehicleKinds, {1});
         seqf(kVehicleHeights, {3.25f});
       }},
      {"vehicle below keeps the target", [&] {
         running();
         seqf(kFloors, {2.0f, 3.0f});
         seq(kVehicleKinds, {2});
         seqf(kVehicleHeights, {1.0f});
       }},
      {"inside the dead zone", [&] {
         // Floor 3.0 plus offset 1.0 gives 4.0, the height the joint has already, so no step is
         // due. The next four offsets aim at 43.0, 4.5, -37.0 and 3.5: far above, just above, far
         // below and just below.
         running(Slot{.height_offset = 1.0f});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"large step up clamped", [&] {
         running(Slot{.height_offset = 40.0f});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"small step up", [&] {
         running(Slot{.height_offset = 1.5f});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"large step down clamped", [&] {
         running(Slot{.height_offset = -40.0f});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"small step down", [&] {
         running(Slot{.height_offset = 0.5f});
         seqf(kFloors, {2.0f, 3.0f});
       }},
      {"leaves past the right limit, wait drawn", [&] {
         running();
         set_joint(0, Joint{.x = 97.0f});
         word(kParams + 0x88, 41);
         // 41 + 4 = 45 halves to 22; the odd sum brings the rounding into play.
         seq(kDraws, {4});
       }},
      {"short of the right limit", [&] {
         running();
         set_joint(0, Joint{.x = 90.0f});
       }},
      {"leaves past the left limit, odd negative wait", [&] {
         running(Slot{.direction = 0xFF, .speed_x = -0.75f});
         set_joint(0, Joint{.x = -101.0f, .flags = 0x40});
         // -7 halves to -3 when rounded toward zero and to -4 by a plain arithmetic shift, so an
         // odd negative wait tells the two apart.
         word(kParams + 0x88, u32(-7));
         word(kParams + 0x8C, 0);
       }},
      {"toward -x past the right limit stays", [&] {
         running(Slot{.direction = 0xFF, .speed_x = -0.75f});
         // Beyond the limit but heading back inward, so the direction has to be tested along with
         // the position.
         set_joint(0, Joint{.x = 101.0f});
       }},
      {"standing still never leaves", [&] {
         // 0.03125 is the value reset puts at 0x804DB2F4, which serves the process as its zero
         // speed. Being equal to it counts as neither direction, so even x 500.0 is no exit.
         running(Slot{.speed_x = 0.03125f});
         set_joint(0, Joint{.x = 500.0f});
       }},
      {"a NaN speed never leaves", [&] {
         // A NaN is neither above nor below the zero speed, so the test fails for both directions.
         running(Slot{.speed_x = kNaN});
         set_joint(0, Joint{.x = 500.0f});
       }},
  });
}

}  // namespace
}  // namespace korv::game::stage_tremlow_car_runs_lockstep
