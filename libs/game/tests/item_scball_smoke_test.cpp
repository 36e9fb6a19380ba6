// The screw ball's ports on the port fixture: every registered callback with
// the state and callbacks it hands the item core, and the hit reactions that
// break the ball or bounce it.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "item_smoke.h"

namespace korv::game::item_scball_smoke_test {
namespace item_scball_smoke_test {
namespace {

using item_kind_smoke::kNoCallee;
using item_kind_smoke::OneCall;

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000;

constexpr u32 kEnterState = 0x80268E5C, kGroundStep = 0x8026D62C, kFlightStep = 0x8026E15C;
constexpr u32 kBothStep = 0x8026E8C4, kBounceVictim = 0x80272DB0, kReflect = 0x80273030;

// kFall is both a callback handed to the step stubs and a port run by its own row. kRest only
// appears as a callback address, in the rows for the ground and flight steps.
constexpr u32 kRest = 0x80294AD0, kFall = 0x80294B58;

TEST(ScballSmoke, Callbacks) {
  testing::PortFixture f;
  f.register_unit("vantor/it/kinds/itscball");
  item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
  // The stub answers 0x66, a value no other row expects, so the row for 0x80294D5C shows that the
  // callee's result reaches the caller unchanged.
  f.stub(kReflect, [](rt::Cpu& c) { c.regs.gpr[3] = 0x66; });
  // kFall is left out of the stubs on purpose. The first row runs 0x80294AB0 through the real
  // kFall and expects the same state 1 and flags 2 at kEnterState as the row that runs kFall
  // directly.
  for (const u32 s : {kEnterState, kGroundStep, kFlightStep, kBothStep, kBounceVictim, kRest}) f.stub(s);
  // A row gives the port, the callee it must reach, the arguments expected there and, where one is
  // checked, the result in r3.
  for (const OneCall& c : std::vector<OneCall>{
           {0x80294AB0, kEnterState, {1, 2}},  // through the fall entry
           {0x80294B20, kNoCallee, {}, 0},
           {0x80294B28, kNoCallee},
           {0x80294B2C, kGroundStep, {kFall}, 0},
           {kFall, kEnterState, {1, 2}},
           {0x80294B80, kNoCallee, {}, 0},
           {0x80294BB8, kFlightStep, {kRest}, 0},
           {0x80294BE4, kEnterState, {2, 2}},
           {0x80294C0C, kNoCallee, {}, 0},
           {0x80294C3C, kEnterState, {3, 6}},
           {0x80294C64, kNoCallee, {}, 0},
           {0x80294CB8, kFlightStep, {kRest}, 0},
           {0x80294CE4, kEnterState, {4, 2}},
           {0x80294D0C, kNoCallee, {}, 0},
           {0x80294D14, kNoCallee},
           {0x80294D18, kBothStep, {kRest, kFall}, 0},
           {0x80294D4C, kNoCallee, {}, 1},
           {0x80294D54, kNoCallee, {}, 1},
           {0x80294D5C, kReflect, {}, 0x66},
           {0x80294D7C, kBounceVictim, {}, 0},
       })
    item_kind_smoke::expect_one_call(f, kGObj, c);
}

}  // namespace
}  // namespace item_scball_smoke_test
}  // namespace korv::game::item_scball_smoke_test
