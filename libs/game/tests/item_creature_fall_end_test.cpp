// The creatures' fall-and-grow physics with the ported falling step (no
// stand-in between them) on the port fixture: the step's result decides
// whether each creature stops and enters its first act state, over fall
// timers around 0.0 (signed zeros, a NaN that never ends the fall), and the
// shared falling step that drops the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_tavrel_glorp();
const korv::testing::GuestCode& guest_code_item_morrak();
const korv::testing::GuestCode& guest_code_item_sivvy_tandrel();

namespace korv::game::item_creature_fall_end_test {
namespace item_creature_fall_end_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kCommon = 0x80630000, kRoot = 0x80650000;
constexpr u32 kEnterState = 0x80268E5C, kStop = 0x80273454, kFall = 0x80272860, kSetScale = 0x80272F7C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct FallEnd : ::testing::Test {
  FallEnd() {
    for (const korv::testing::GuestCode* code :
         {&guest_code_item_tavrel_glorp(), &guest_code_item_morrak(), &guest_code_item_sivvy_tandrel()})
      f.set_bytes(code->base, std::vector<u8>(code->bytes.begin(), code->bytes.end()));
    for (const char* unit : {"vantor/it/it_279C", "vantor/it/kinds/ittavrel", "vantor/it/kinds/itglorp",
                             "vantor/it/kinds/itmorrak", "vantor/it/kinds/itsivvy", "vantor/it/kinds/ittandrel"})
      f.register_unit(unit);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0x04, kGObj);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kCommon + 0x60, 1.5f);
    f.set_f32(kItem + 0xDF0, -0.25f);
    f.set_f32(kItem + 0xDF4, 4.0f);
    for (const u32 callee : {kEnterState, kStop, kFall, kSetScale, 0x8027ADEC, 0x8026AE84, 0x8005FDDC}) f.stub(callee);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(FallEnd, TheFallingStepsResultDecidesTheFirstActState) {
  struct Case {
    f32 timer;
    bool ends;
    f32 after;
  };
  const Case cases[] = {{1.0f, false, 0.0f},  {0.0f, true, 0.0f},   {-0.0f, true, -0.0f},
                        {0.5f, false, -0.5f}, {-3.0f, true, -3.0f}, {kNaN, false, kNaN}};
  // The physics callbacks that wait for the fall timer, and their first act state.
  const std::pair<u32, u32> waiting[] = {{0x802D2C78, 1}, {0x802CC9DC, 1}, {0x802D3E2C, 1}, {0x802D4200, 1}};
  for (const auto& [fn, state] : waiting)
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << std::dec << " timer " << k.timer);
      f.set_f32(kItem + 0xDF8, k.timer);
      f.clear_calls();
      f.cpu().regs.gpr[3] = kGObj;
      f.call(fn);
      const std::vector<u32> calls = targets();
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls[0], kFall);
      EXPECT_EQ(f.calls()[0].farg(1), -0.25);
      EXPECT_EQ(f.calls()[0].farg(2), 4.0);
      const bool entered = std::find(calls.begin(), calls.end(), kEnterState) != calls.end();
      const bool stopped = std::find(calls.begin(), calls.end(), kStop) != calls.end();
      EXPECT_EQ(entered, k.ends);
      EXPECT_EQ(stopped, k.ends);
      if (entered) {
        for (const testing::StubCall& c : f.calls())
          if (c.target == kEnterState) {
            EXPECT_EQ(c.arg(4), state);
          }
      }
      const f32 after = std::bit_cast<f32>(rt::read32(f.cpu(), kItem + 0xDF8));
      if (std::isnan(k.after)) {
        EXPECT_TRUE(std::isnan(after));
      } else {
        EXPECT_EQ(std::bit_cast<u32>(after), std::bit_cast<u32>(k.after));
      }
    }
  // The standing creature's falling step drops the result.
  for (const Case& k : cases) {
    f.set_f32(kItem + 0xDF8, k.timer);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(0x802D3218);
    // (the step itself sets the root scale at the end of the fall)
    EXPECT_EQ(targets(), (k.ends ? std::vector<u32>{kFall, kSetScale} : std::vector<u32>{kFall})) << k.timer;
  }
}

}  // namespace
}  // namespace item_creature_fall_end_test
}  // namespace korv::game::item_creature_fall_end_test
