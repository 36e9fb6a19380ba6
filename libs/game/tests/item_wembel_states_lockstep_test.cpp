// The Wembel's short state functions in lockstep against guest code written
// from their steps, in both floating-point modes, over fixtures that vary
// the surface mode, the counters, the held fighter and the facing, with the
// callees answering each value in turn: the rest and wait states, the walk
// entries and loops, the air steps, the landing, the pause entry, the catch
// and hold states with the capture callback, the early release, the carried,
// dropped and thrown events, the recoil entry and both defeats.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_wembel_states();

namespace korv::game::item_wembel_states_lockstep_test {
namespace item_wembel_states_lockstep_test {
namespace {

using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpeed = 0x80A34000, kFighter = 0x80B10000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Nine contact and step services share kStepSlot, so what a service answers depends on its place
// in the order of calls and not on its address.
enum Slot : u32 { kStateSlot = 1, kAnimSlot, kStepSlot, kSearchSlot, kOtherSlot };

// The unit's entries that the checked functions call, by address.
constexpr u32 kWalkFloor = 0x802DA104, kWalkCeiling = 0x802DA4C0, kHoldEntry = 0x802DB8A8;

struct Bench : projectile_lockstep::Bench {
  explicit Bench(bool own) : projectile_lockstep::Bench(guest_code_item_wembel_states(), {"vantor/it/kinds/itwembel"}) {
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80272C6C, stand_in<0x80272C6C, kAnimSlot, 1>, r3);
    port(0x8026E414, stand_in<0x8026E414, kStepSlot, 2>, r3);
    port(0x8026E71C, stand_in<0x8026E71C, kStepSlot, 2>, r3);
    port(0x8026D6F4, stand_in<0x8026D6F4, kStepSlot, 2>, r3);
    port(0x8026DA08, stand_in<0x8026DA08, kStepSlot, 1>, r3);
    port(0x8026D564, stand_in<0x8026D564, kStepSlot, 1>, r3);
    port(0x8026D5CC, stand_in<0x8026D5CC, kStepSlot, 1>, r3);
    port(0x8027C794, stand_in<0x8027C794, kStepSlot, 1>, r3);
    port(0x8027C824, stand_in<0x8027C824, kStepSlot, 2>, r3);
    port(0x8027C79C, stand_in<0x8027C79C, kStepSlot, 1>, r3);
    port(0x802D9A2C, stand_in<0x802D9A2C, kSearchSlot, 1>, r3);
    port(0x802DB074, stand_in<0x802DB074, kOtherSlot, 1>, none);
    port(0x802DBAF0, stand_in<0x802DBAF0, kOtherSlot, 3>, none);
    port(0x8027CAD8, stand_in<0x8027CAD8, kOtherSlot, 1>, none);
    port(0x8027C0A8, stand_in<0x8027C0A8, kOtherSlot, 1, 2>, none);
    port(0x80275270, stand_in<0x80275270, kOtherSlot, 1>, none);
    port(0x802756E0, stand_in<0x802756E0, kOtherSlot, 1>, none);
    port(0x80273454, stand_in<0x80273454, kOtherSlot, 1>, none);
    port(0x802762B0, stand_in<0x802762B0, kOtherSlot, 1>, none);
    port(0x8027C8D0, stand_in<0x8027C8D0, kOtherSlot, 2, 1, 3>, none);
    port(0x80274ECC, stand_in<0x80274ECC, kOtherSlot, 2>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kOtherSlot, 4>, r3);
    port(0x80274F28, stand_in<0x80274F28, kOtherSlot, 4>, none);
    port(0x80275258, stand_in<0x80275258, kOtherSlot, 1>, none);
    port(0x8027CBA4, stand_in<0x8027CBA4, kOtherSlot, 1>, none);
    port(0x802762BC, stand_in<0x802762BC, kOtherSlot, 1>, none);
    port(0x80275D5C, stand_in<0x80275D5C, kOtherSlot, 2, 0, 4>, none);
    port(0x8027C56C, stand_in<0x8027C56C, kOtherSlot, 1, 1>, none);
    port(0x8027CB3C, stand_in<0x8027CB3C, kOtherSlot, 1>, none);
    port(0x80272860, stand_in<0x80272860, kOtherSlot, 1, 2>, none);
    port(0x8027B964, stand_in<0x8027B964, kOtherSlot, 2>, none);
    port(0x8027BA54, stand_in<0x8027BA54, kOtherSlot, 2>, none);
    port(0x8027C8B0, stand_in<0x8027C8B0, kOtherSlot, 1>, none);
    if (own) {
      port(kWalkFloor, stand_in<kWalkFloor, kOtherSlot, 1>, none);
      port(kWalkCeiling, stand_in<kWalkCeiling, kOtherSlot, 1>, none);
      port(kHoldEntry, stand_in<kHoldEntry, kOtherSlot, 1>, none);
    }
    word(kAttrs + 0x00, kSpeed);
    put(kSpeed + 4, 1.7f);
    word(kAttrs + 0x04, 0x80000011);
    word(kAttrs + 0x18, 0x8000002A);
    put(kCommonAttrs + 0x10, 0.35f);
    put(kCommonAttrs + 0x14, -4.5f);
  }
};

// mode, count, held, caught and airborne fill the words at 0xE0C, 0xE20, 0xD00, 0xE24 and 0xC0,
// and facing fills 0x2C.
struct Fixture {
  const char* what;
  u32 mode, count, held, caught, airborne;
  f32 facing;
};

// Held and caught agree in two fixtures. In the fourth, caught is eight bytes past held, and in
// the last only caught is set, so code that reads the wrong one of the two is found out. The
// counts include -1 and 0x80000000, which becomes 0x7FFFFFFF when one is taken from it.
const Fixture kFixtures[] = {
    {"floor, resting", 0, 0, 0, 0, 0, 1.0f},
    {"ceiling, counting", 1, 5, kFighter, kFighter, 1, -1.0f},
    {"mode 2, holding", 2, 1, kFighter, kFighter, 2, 0.3f},
    {"mode -1, another fighter", 0xFFFFFFFF, 0xFFFFFFFF, kFighter, kFighter + 8, 0xFFFFFFFF, kNaN},
    {"lowest count", 1, 0x80000000, 0, kFighter, 1, -0.0f},
};

// Has to run after reset and before check. 0x33 and 0x44 are marks that no fixture varies, so an
// unexpected store over them shows. 0xFF in the last byte lets a cleared flag bit be seen.
void lay(Bench& b, const Fixture& x) {
  b.word(kItem + 0xE0C, x.mode);
  b.word(kItem + 0xE20, x.count);
  b.word(kItem + 0xE10, 0x33);
  b.word(kItem + 0xD00, x.held);
  b.word(kItem + 0xE24, x.caught);
  b.word(kItem + 0xC0, x.airborne);
  b.word(kItem + 0xDEC, 0x44);
  b.put(kItem + 0x2C, x.facing);
  b.put_vec(kItem + 0x40, 4.0f, 5.0f, 6.0f);
  b.put_vec(kItem + 0xC1C, 1.5f, -2.5f, 3.25f);
  b.put(kItem + 0xC28, 8.0f);
  rt::write8(b.cpu(), kItem + 0xDD0, 0xFF);
}

// The step services answer from one queue: `step` the first call, `next`
// the second, so a function that passes on one of two results shows which.
struct Answers {
  const char* what;
  u32 anim, step, next, search;
};
// 0xFFFFFFFF is a contact that is negative when read as signed. The last two rows give the first
// and second step different answers, so passing on the wrong one changes the result.
const Answers kAnswers[] = {
    {"ended, no contact", 0, 0, 0, 0},
    {"running, contact", 1, 1, 1, 1},
    {"ended, negative contact", 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    {"running, contact then none", 1, 1, 0, 1},
    {"ended, none then contact 2", 0, 0, 2, 0},
};

// Five answer rows times five fixtures make 25 checks per function in each floating-point mode.
// The traces name the function, printed as a decimal number, and the fixture.
void over_fixtures(Bench& b, std::initializer_list<u32> functions) {
  for (const u32 fn : functions) {
    SCOPED_TRACE(fn);
    both_fp_modes::for_cases_in_both_fp_modes(kAnswers, [&](const Answers& a) {
      for (const Fixture& x : kFixtures) {
        SCOPED_TRACE(x.what);
        b.reset();
        b.cpu().regs.fpscr = 0;
        b.answers(kAnimSlot, {a.anim});
        b.answers(kStepSlot, {a.step, a.next});
        b.answers(kSearchSlot, {a.search});
        lay(b, x);
        b.check("state function", fn, {kGObj});
      }
    });
  }
}

// None of these addresses may also be a port of this bench. A function added here that is called
// by another one in the list needs a decision on whether to stand in for it.
TEST(WembelStatesLockstep, CallbacksOverTheFixtures) {
  Bench b(true);
  over_fixtures(
      b, {0x802D9DDC, 0x802D9E38, 0x802D9E80, 0x802D9F9C, 0x802D9FDC, 0x802DA194, 0x802DA550, 0x802DAAD0, 0x802DAB48,
          0x802DAB84, 0x802DABC0, 0x802DAC20, 0x802DAC98, 0x802DACE4, 0x802DAE0C, 0x802DAE14, 0x802DAE30, 0x802DAE6C,
          0x802DAFC8, 0x802DB0F0, 0x802DB358, 0x802DB464, 0x802DB570, 0x802DB5F0, 0x802DB670, 0x802DB70C, 0x802DB710,
          0x802DB74C, 0x802DB7CC, 0x802DB868, 0x802DB86C, 0x802DB914, 0x802DB9B8, 0x802DBA68, 0x802DBD3C, 0x802DBD40,
          0x802DBE50, 0x802DBE54, 0x802DBE90, 0x802DBED4, 0x802DBF2C, 0x802DBF30, 0x802DC000, 0x802DC050, 0x802DC058,
          0x802DC088, 0x802DC0AC, 0x802DC114, 0x802DC310, 0x802DC370, 0x802DC3B8, 0x802DC3BC, 0x802DC3DC, 0x802DC43C,
          0x802DC444, 0x802DC460, 0x802DC480});
}

// Without own, these three addresses stay the real functions, so their bodies are compared here
// and not only the calls to them.
TEST(WembelStatesLockstep, EntriesTheOthersCallOverTheFixtures) {
  Bench b(false);
  over_fixtures(b, {kWalkFloor, kWalkCeiling, kHoldEntry});
}

}  // namespace
}  // namespace item_wembel_states_lockstep_test
}  // namespace korv::game::item_wembel_states_lockstep_test
