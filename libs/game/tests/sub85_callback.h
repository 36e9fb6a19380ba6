#pragma once
// The completion callback's tests share its dispatch table (the guest data
// at 0x80430B40, filled with the handlers' entries) and a way to finish the
// command at curr_head with a card result.
#include <initializer_list>
#include <vector>

#include "sub85_machine.h"

namespace korv::game::save_testing::callback {

inline constexpr u32 kFinish = 0x803AA748;

// Kind k's handler entry; kinds without one lead to the finish step.
inline u32 handler(u32 kind) {
  switch (kind) {
    case 1: return 0x803AA20C;
    case 2: return 0x803A9504;
    case 5: return 0x803A97CC;
    case 7: return 0x803AA494;
    case 8: return 0x803AA524;
    case 9: return 0x803AA534;
    case 10: return 0x803A9AA8;
    case 11: return 0x803A9E54;
    case 13: return 0x803AA594;
    case 15: return 0x803A972C;
    case 16: return 0x803AA350;
    default: return kFinish;
  }
}

inline void dispatch_table(SaveMachine& m) {
  for (u32 k = 0; k < 17; ++k) m.set_u32(kDoneTable + 4 * k, handler(k));
}

// A card call in flight for the command at `head`: the state 1 and the
// command's words (kind, descriptor, +8 ...).
inline void in_flight(SaveMachine& m, u32 head, std::initializer_list<u32> words, i32 result = 0x777) {
  dispatch_table(m);
  m.reset_rings();
  m.set_u32(kHead, head);
  m.set_u32(kTail, (head + 1) % 128);
  m.set_u32(kState, 1);
  m.set_u32(kResult, u32(result));
  m.put_command(head, words);
}

// The callback as the card library calls it: channel and card result.
inline void complete(SaveMachine& m, i32 card_result) { m.run(guest::tul_803A949C, {1, u32(card_result)}); }

inline void expect_finished(SaveMachine& m, u32 head) {
  EXPECT_EQ(m.command(head, 0), 0u) << "the slot is freed";
  EXPECT_EQ(m.u32_at(kState), 0u);
  EXPECT_EQ(m.u32_at(kHead), (head + 1) % 128);
}

inline std::vector<u32> close_calls(SaveMachine& m) {
  std::vector<u32> out;
  for (const StubCall& c : m.calls_to(guest::CARDClose)) out.push_back(c.arg(3));
  return out;
}

}  // namespace korv::game::save_testing::callback
