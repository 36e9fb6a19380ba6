// Lockstep of the fighter's hitlag process and of its hitlag releases against
// guest code written from their steps, in both floating-point modes: the two
// countdowns and their ends, the hold and its callback, the release request,
// the pending item effects, the copy of the hitlag flag, and the release of
// a waiting partner (and of the partner's partner). Every callee is a
// stand-in that logs its arguments and return address.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "game/records/fighter.h"
#include "sub24f_lock.h"
#include "testing/guest_code.h"

// Drives three routines over a chain of three fighters and checks every run against guest code for
// the same steps. The shared set-up gives A three frames of hitlag and links A to B and B to C,
// with B and C waiting. A case then pokes the few fields it is about, and its list gives the calls
// expected, in order. B's callback alters B's flags, so how far a release travels depends on a
// callback that has already run. All state lives in guest memory at fixed addresses, so the common
// world has to be in place before a case changes it.
const korv::testing::GuestCode& guest_code_sub24f_lock_hitlag();
const korv::testing::GuestCode& guest_code_sub24f_lock_release();

namespace korv::game::sub24f {
namespace {

constexpr u32 kProcHitlag = 0x8006A1BC, kWaitRelease = 0x8006CFE0, kRelease = 0x8006D10C;
constexpr u32 kHoldEnd = 0x80090718, kStatus = 0x800C37A0, kGrowth = 0x800D14E4, kShrink = 0x800D1E80,
              kAfterHitlag = 0x800819A8;
// These addresses are written to +0x21D8 as the callbacks of A, B and C, one each, so the trace
// shows whose hitlag ended and in which order.
constexpr u32 kEndA = 0x80123400, kEndB = 0x80123500, kEndC = 0x80123600;
// The blocks start at least 0x10000 bytes apart, far beyond the largest offset poked here
// (0x221F), so a write for one fighter cannot land in another.
constexpr u32 kA = 0x80800000, kAGObj = 0x80810000, kB = 0x80840000, kBGObj = 0x80850000, kC = 0x80860000,
              kCGObj = 0x80870000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace f = fighter;

// B's hitlag-end callback lets B stop waiting, so that B's own partner is released too.
void partner_stops_waiting(rt::Cpu& c) {
  stand_in<kEndB, 1>(c);
  // Clears bit 0x01 alone: 0x05 becomes 0x04, so B stops waiting and keeps its other bits. If the
  // bit stayed, the release would end at B, as in the case that takes this callback away.
  rt::write8(c, kB + 0x2219, rt::read8(c, kB + 0x2219) & 0xFE);
}

// The guest's 0.0 and 1.0 are read from memory, so set_up writes them as well as the fighters. Its
// defaults let a release of A run the whole chain; cases break one condition at a time.
struct HitlagLockstep : FpModes {
  static void set_up(testing::LockstepBench& b) {
    b.load(guest_code_sub24f_lock_hitlag());
    b.load(guest_code_sub24f_lock_release());
    b.register_unit("vantor/ft/fighter");
    stub<kHoldEnd, 1>(b);
    stub<kStatus, 1>(b);
    stub<kGrowth, 1>(b);
    stub<kShrink, 1>(b);
    stub<kAfterHitlag, 1>(b);
    stub<kEndA, 1>(b);
    stub<kEndC, 1>(b);
    b.register_port(kEndB, partner_stops_waiting, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    Poke fr{c, kA};
    set_f32(c, 0x804D8254, 0.0f);
    set_f32(c, 0x804D8250, 1.0f);
    // The first element names std::tuple so that the list has a type to deduce; the two braced
    // lists after it are converted to that type.
    for (const auto& [fp, gobj, end] : {std::tuple{kA, kAGObj, kEndA}, {kB, kBGObj, kEndB}, {kC, kCGObj, kEndC}}) {
      fr.word_at(gobj + 0x2C, fp);
      fr.word_at(fp + f::gobj, gobj);
      fr.word_at(fp + 0x21D8, end);
      fr.byte_at(fp + 0x2219, 0x04);
    }
    // The links hold objects, not fighters, so a step along the chain takes two reads: A+0x1A5C
    // gives B's object, whose +0x2C gives B.
    fr.word_at(kA + 0x1A5C, kBGObj);
    fr.word_at(kB + 0x1A5C, kCGObj);
    // 0x05 is 0x04 with the waiting bit 0x01 added. A has 0x04 alone: a fighter that waits itself
    // does not pass its release on.
    fr.byte_at(kB + 0x2219, 0x05);
    fr.byte_at(kC + 0x2219, 0x05);
    // One step leaves 2 of these 3 frames, so no case reaches the end of A's hitlag unless it
    // pokes a smaller value.
    fr.f32_at(kA + 0x1954, 3.0f);
    // Cleared as the last step of the set-up, so that a run starts with the trace word at zero.
    rt::write32(c, kTrace, 0);
  }
  static void run(u32 function, const std::vector<LockCase>& cases) {
    run_cases(function, kA, kAGObj, set_up, cases);
  }
};

const std::vector<u32> kEveryFrame = {kStatus, kAfterHitlag};
// Takes the list by value and appends the two calls of an ordinary frame: {kEndA} becomes {kEndA,
// kStatus, kAfterHitlag}. Cases that stop early or log calls between those two must spell out
// their lists.
std::vector<u32> with(std::vector<u32> head) {
  head.insert(head.end(), kEveryFrame.begin(), kEveryFrame.end());
  return head;
}

// A countdown ends when it crosses zero in this step: 1.0 and 0.5 end it, while 0.0, -2.0 and NaN
// count as not running. At +0x221A, 0x20 holds the fighter, 0x10 asks for the callback at the end
// of the hold, and 0x40 requests a release. The hold beats the request (0x60 releases nothing),
// and the request beats waiting.
TEST_P(HitlagLockstep, Countdowns) {
  run(kProcHitlag,
      {
          {"asleep", [](Poke& fr) { fr.byte_at(kA + 0x221F, 0x10); fr.f32_at(kA + 0x1954, 1.0f); }, {kNothing}},
          {"counting", [](Poke&) {}, with({})},
          {"last frame", [](Poke& fr) { fr.f32_at(kA + 0x1954, 1.0f); }, with({kEndA, kEndB, kEndC})},
          {"half a frame left", [](Poke& fr) { fr.f32_at(kA + 0x1954, 0.5f); fr.byte_at(kB + 0x2219, 0x04); },
           with({kEndA})},
          {"not running", [](Poke& fr) { fr.f32_at(kA + 0x1954, 0.0f); }, with({})},
          {"negative", [](Poke& fr) { fr.f32_at(kA + 0x1954, -2.0f); }, with({})},
          {"NaN", [](Poke& fr) { fr.f32_at(kA + 0x1954, kNaN); fr.f32_at(kA + 0x195C, kNaN); }, with({})},
          {"held at the end",
           [](Poke& fr) { fr.f32_at(kA + 0x1954, 1.0f); fr.byte_at(kA + 0x221A, 0x20); fr.f32_at(kA + 0x195C, 5.0f); },
           with({})},
          {"hold runs out",
           [](Poke& fr) { fr.f32_at(kA + 0x1954, -0.0f); fr.byte_at(kA + 0x221A, 0x20); fr.f32_at(kA + 0x195C, 1.0f); },
           with({kEndA, kEndB, kEndC})},
          {"hold runs out with its callback",
           [](Poke& fr) { fr.f32_at(kA + 0x1954, 0.0f); fr.byte_at(kA + 0x221A, 0xBF); fr.f32_at(kA + 0x195C, 0.25f); },
           with({kHoldEnd, kEndA, kEndB, kEndC})},
          {"hold runs out before the hitlag",
           [](Poke& fr) { fr.byte_at(kA + 0x221A, 0x30); fr.f32_at(kA + 0x195C, 1.0f); }, with({kHoldEnd})},
          {"hold runs out while waiting",
           [](Poke& fr) {
             // A hold that ends normally releases a fighter with no frames left. Bit 0x01 in 0x05
             // prevents that here, so the list has no callback at all.
             fr.f32_at(kA + 0x1954, 0.0f);
             fr.byte_at(kA + 0x2219, 0x05);
             fr.byte_at(kA + 0x221A, 0x20);
             fr.f32_at(kA + 0x195C, 1.0f);
           },
           with({})},
          {"waiting at the end", [](Poke& fr) { fr.f32_at(kA + 0x1954, 1.0f); fr.byte_at(kA + 0x2219, 0x07); },
           with({})},
          {"release request while waiting",
           [](Poke& fr) { fr.f32_at(kA + 0x1954, 0.0f); fr.byte_at(kA + 0x2219, 0x05); fr.byte_at(kA + 0x221A, 0x40); },
           with({kEndA})},
          {"release request while held",
           [](Poke& fr) { fr.f32_at(kA + 0x1954, 0.0f); fr.byte_at(kA + 0x2219, 0x07); fr.byte_at(kA + 0x221A, 0x60); },
           with({})},
          {"pending item effects",
           [](Poke& fr) { fr.word_at(kA + 0x200C, 2); fr.word_at(kA + 0x2010, 1); },
           {kStatus, kGrowth, kGrowth, kShrink, kAfterHitlag}},
          {"flag copy without hitlag", [](Poke& fr) { fr.byte_at(kA + 0x2219, 0xFA); }, with({})},
      });
}

// B is released only if it waits, is not held and has no frames left; -0.0 counts as none. C
// follows only once B's waiting bit is gone, so without B's callback the list ends at kEndA.
TEST_P(HitlagLockstep, Releases) {
  run(kRelease,
      {
          {"partner waits and is released with its partner", [](Poke&) {}, {kEndA, kEndB, kEndC}},
          {"partner's partner still waits",
           [](Poke& fr) { fr.word_at(kB + 0x21D8, 0); }, {kEndA}},
          {"partner held", [](Poke& fr) { fr.byte_at(kB + 0x221A, 0x20); }, {kEndA}},
          {"partner still counting", [](Poke& fr) { fr.f32_at(kB + 0x1954, 2.0f); }, {kEndA}},
          {"partner not waiting", [](Poke& fr) { fr.byte_at(kB + 0x2219, 0x04); }, {kEndA}},
          {"waiting itself", [](Poke& fr) { fr.byte_at(kA + 0x2219, 0x05); }, {kEndA}},
          {"no partner, no callback", [](Poke& fr) { fr.word_at(kA + 0x1A5C, 0); fr.word_at(kA + 0x21D8, 0); }, {kNothing}},
          {"partner's frames negative zero",
           [](Poke& fr) { fr.f32_at(kB + 0x1954, -0.0f); fr.word_at(kB + 0x1A5C, 0); }, {kEndA, kEndB}},
      });
  // Here A must itself be waiting, and NaN frames do not pass for zero. The releasable case logs
  // kEndA alone because A still has its waiting bit, which keeps the release from reaching B.
  run(kWaitRelease,
      {
          {"not waiting", [](Poke&) {}, {kNothing}},
          {"waiting, releasable", [](Poke& fr) { fr.byte_at(kA + 0x2219, 0x05); fr.f32_at(kA + 0x1954, 0.0f); },
           {kEndA}},
          {"waiting, held", [](Poke& fr) { fr.byte_at(kA + 0x2219, 0x05); fr.byte_at(kA + 0x221A, 0x20); }, {kNothing}},
          {"waiting, NaN frames", [](Poke& fr) { fr.byte_at(kA + 0x2219, 0x05); fr.f32_at(kA + 0x1954, kNaN); }, {kNothing}},
      });
}

INSTANTIATE_TEST_SUITE_P(FpModes, HitlagLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f
