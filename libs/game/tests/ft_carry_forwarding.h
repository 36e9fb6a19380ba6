#pragma once
// The carry states' callbacks that only hand the GObj on to one callee, some
// with a callback of their own in r4.
#include "fighter_state_fixture.h"

namespace korv::game::ft_carry_test {

struct Forward {
  u32 fn, callee;
  u32 r4;  // 0: not checked
};

// Plants the callee at the callback and expects one call, from that site,
// with the GObj (and r4), and no store to the record.
void expect_forward(ft_state_test::FighterStateFixture& fx, const Forward& c);

}  // namespace korv::game::ft_carry_test
