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
#include "ppc/fp_bits.h"
#include "sub24f_lock.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub24f_lock_hitlag();
const korv::testing::GuestCode& guest_code_sub24f_lock_release();

namespace korv::game::sub24f {
namespace {

constexpr u32 kProcHitlag = 0x8006A1BC, kWaitRelease = 0x8006CFE0, kRelease = 0x8006D10C;
constexpr u32 kHoldEnd = 0x80090718, kStatus = 0x800C37A0, kGrowth = 0x800D14E4, kShrink = 0x800D1E80,
              kAfterHitlag = 0x800819A8;
constexpr u32 kEndA = 0x80123400, kEndB = 0x80123500, kEndC = 0x80123600;
constexpr u32 kA = 0x80800000, kAGObj = 0x80810000, kB = 0x80840000, kBGObj = 0x80850000, kC = 0x80860000,
              kCGObj = 0x80870000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace f = fighter;

// B's hitlag-end callback lets B stop waiting, so that B's own partner is released too.
void partner_stops_waiting(rt::Cpu& c) {
  stand_in<kEndB, 1>(c);
  rt::write8(c, kB + 0x2219, rt::read8(c, kB + 0x2219) & 0xFE);
}

struct Frame {
  rt::Cpu& c;
  void f32_at(u32 addr, f32 v) { set_f32(c, addr, v); }
  void word(u32 addr, u32 v) { rt::write32(c, addr, v); }
  void byte(u32 addr, u8 v) { rt::write8(c, addr, v); }
};

struct Case {
  const char* name;
  std::function<void(Frame&)> set;
  std::vector<u32> want;  // the stand-ins called, in order
};

template <u32 T, int I>
void stub(testing::LockstepBench& b) {
  b.register_port(T, stand_in<T, I>, rt::return_kind::none);
}

struct HitlagLockstep : ::testing::TestWithParam<u8> {
  HitlagLockstep() { ppc::set_fp_mode(GetParam()); }
  ~HitlagLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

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
    Frame fr{c};
    set_f32(c, 0x804D8254, 0.0f);
    set_f32(c, 0x804D8250, 1.0f);
    for (const auto& [fp, gobj, end] : {std::tuple{kA, kAGObj, kEndA}, {kB, kBGObj, kEndB}, {kC, kCGObj, kEndC}}) {
      fr.word(gobj + 0x2C, fp);
      fr.word(fp + f::gobj, gobj);
      fr.word(fp + 0x21D8, end);
      fr.byte(fp + 0x2219, 0x04);
    }
    fr.word(kA + 0x1A5C, kBGObj);
    fr.word(kB + 0x1A5C, kCGObj);
    fr.byte(kB + 0x2219, 0x05);
    fr.byte(kC + 0x2219, 0x05);
    fr.f32_at(kA + 0x1954, 3.0f);
    rt::write32(c, kTrace, 0);
  }

  void run(u32 function, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      answers().clear();
      testing::LockstepBench b;
      set_up(b);
      Frame fr{b.cpu()};
      b.cpu().regs.gpr[3] = kAGObj;
      k.set(fr);
      expect_clean(b, function);
      EXPECT_EQ(traced_targets(b.cpu()), k.want);
    }
  }
};

const std::vector<u32> kEveryFrame = {kStatus, kAfterHitlag};
std::vector<u32> with(std::vector<u32> head) {
  head.insert(head.end(), kEveryFrame.begin(), kEveryFrame.end());
  return head;
}

TEST_P(HitlagLockstep, Countdowns) {
  run(kProcHitlag,
      {
          {"asleep", [](Frame& fr) { fr.byte(kA + 0x221F, 0x10); fr.f32_at(kA + 0x1954, 1.0f); }, {}},
          {"counting", [](Frame&) {}, with({})},
          {"last frame", [](Frame& fr) { fr.f32_at(kA + 0x1954, 1.0f); }, with({kEndA, kEndB, kEndC})},
          {"half a frame left", [](Frame& fr) { fr.f32_at(kA + 0x1954, 0.5f); fr.byte(kB + 0x2219, 0x04); },
           with({kEndA})},
          {"not running", [](Frame& fr) { fr.f32_at(kA + 0x1954, 0.0f); }, with({})},
          {"negative", [](Frame& fr) { fr.f32_at(kA + 0x1954, -2.0f); }, with({})},
          {"NaN", [](Frame& fr) { fr.f32_at(kA + 0x1954, kNaN); fr.f32_at(kA + 0x195C, kNaN); }, with({})},
          {"held at the end",
           [](Frame& fr) { fr.f32_at(kA + 0x1954, 1.0f); fr.byte(kA + 0x221A, 0x20); fr.f32_at(kA + 0x195C, 5.0f); },
           with({})},
          {"hold runs out",
           [](Frame& fr) { fr.f32_at(kA + 0x1954, -0.0f); fr.byte(kA + 0x221A, 0x20); fr.f32_at(kA + 0x195C, 1.0f); },
           with({kEndA, kEndB, kEndC})},
          {"hold runs out with its callback",
           [](Frame& fr) { fr.f32_at(kA + 0x1954, 0.0f); fr.byte(kA + 0x221A, 0xBF); fr.f32_at(kA + 0x195C, 0.25f); },
           with({kHoldEnd, kEndA, kEndB, kEndC})},
          {"hold runs out before the hitlag",
           [](Frame& fr) { fr.byte(kA + 0x221A, 0x30); fr.f32_at(kA + 0x195C, 1.0f); }, with({kHoldEnd})},
          {"hold runs out while waiting",
           [](Frame& fr) {
             fr.f32_at(kA + 0x1954, 0.0f);
             fr.byte(kA + 0x2219, 0x05);
             fr.byte(kA + 0x221A, 0x20);
             fr.f32_at(kA + 0x195C, 1.0f);
           },
           with({})},
          {"waiting at the end", [](Frame& fr) { fr.f32_at(kA + 0x1954, 1.0f); fr.byte(kA + 0x2219, 0x07); },
           with({})},
          {"release request while waiting",
           [](Frame& fr) { fr.f32_at(kA + 0x1954, 0.0f); fr.byte(kA + 0x2219, 0x05); fr.byte(kA + 0x221A, 0x40); },
           with({kEndA})},
          {"release request while held",
           [](Frame& fr) { fr.f32_at(kA + 0x1954, 0.0f); fr.byte(kA + 0x2219, 0x07); fr.byte(kA + 0x221A, 0x60); },
           with({})},
          {"pending item effects",
           [](Frame& fr) { fr.word(kA + 0x200C, 2); fr.word(kA + 0x2010, 1); },
           {kStatus, kGrowth, kGrowth, kShrink, kAfterHitlag}},
          {"flag copy without hitlag", [](Frame& fr) { fr.byte(kA + 0x2219, 0xFA); }, with({})},
      });
}

TEST_P(HitlagLockstep, Releases) {
  run(kRelease,
      {
          {"partner waits and is released with its partner", [](Frame&) {}, {kEndA, kEndB, kEndC}},
          {"partner's partner still waits",
           [](Frame& fr) { fr.word(kB + 0x21D8, 0); }, {kEndA}},
          {"partner held", [](Frame& fr) { fr.byte(kB + 0x221A, 0x20); }, {kEndA}},
          {"partner still counting", [](Frame& fr) { fr.f32_at(kB + 0x1954, 2.0f); }, {kEndA}},
          {"partner not waiting", [](Frame& fr) { fr.byte(kB + 0x2219, 0x04); }, {kEndA}},
          {"waiting itself", [](Frame& fr) { fr.byte(kA + 0x2219, 0x05); }, {kEndA}},
          {"no partner, no callback", [](Frame& fr) { fr.word(kA + 0x1A5C, 0); fr.word(kA + 0x21D8, 0); }, {}},
          {"partner's frames negative zero",
           [](Frame& fr) { fr.f32_at(kB + 0x1954, -0.0f); fr.word(kB + 0x1A5C, 0); }, {kEndA, kEndB}},
      });
  run(kWaitRelease,
      {
          {"not waiting", [](Frame&) {}, {}},
          {"waiting, releasable", [](Frame& fr) { fr.byte(kA + 0x2219, 0x05); fr.f32_at(kA + 0x1954, 0.0f); },
           {kEndA}},
          {"waiting, held", [](Frame& fr) { fr.byte(kA + 0x2219, 0x05); fr.byte(kA + 0x221A, 0x20); }, {}},
          {"waiting, NaN frames", [](Frame& fr) { fr.byte(kA + 0x2219, 0x05); fr.f32_at(kA + 0x1954, kNaN); }, {}},
      });
}

INSTANTIATE_TEST_SUITE_P(FpModes, HitlagLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f
