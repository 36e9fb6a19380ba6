#pragma once
// What the action-state tests share: a fighter GObj and its record with the
// common fighter data on the port fixture, call sites planted as `bl` (or
// `blrl`) words so that the ports find their return addresses, stand-ins that
// record their calls, and readers of the state changes and of the stores the
// call made to the record.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"

namespace korv::game::ft_state_test {

inline constexpr u32 kGObj = 0x80600000;
inline constexpr u32 kFighter = 0x80610000;
inline constexpr u32 kCommonData = 0x80620000;
inline constexpr u32 kCommonDataPointer = 0x804D6554;
inline constexpr u32 kChangeMotionState = 0x800693AC;
// Marks a call through a pointer in a list of planted calls.
inline constexpr u32 kPointerCall = 0;

u32 bits(f32 v);

// One call of the state change as its stand-in saw it.
struct StateChange {
  u32 gobj = 0;
  u32 state = 0;
  u32 flags = 0;
  u32 partner = 0;  // r6
  f64 frame = 0;
  f64 rate = 0;
  f64 blend = 0;
  u32 lr = 0;
};

// Public, as tables of cases also hold instances of their own.
class FighterStateFixture : public ::testing::Test {
 public:
  FighterStateFixture();

  // Plants the calls of `function` from its start, one word each in the
  // order given, then a `blr`; each callee but the `real` ones gets a
  // stand-in unless it has one.
  void plant(u32 function, const std::vector<u32>& callees, const std::set<u32>& real = {});
  // The same words without stand-ins: for calls of ports that are to run.
  void plant_sites(u32 function, const std::vector<u32>& callees);
  // The return address of the call planted at position n (from 0).
  static u32 site(u32 function, u32 n) { return function + 4 * n + 4; }
  // A stand-in at addr (one only): it answers r3 as set by `answer` (0 when
  // there is neither an answer nor an effect; an effect alone leaves r3 as
  // handed on), then runs its effect, if any; an effect given replaces the
  // last.
  void stand_in(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr);
  // From now on the stand-in at addr answers r3 = result.
  void answer(u32 addr, u32 result);
  // Stand-ins for float functions of f1 (of f1 and f2), rounded to single.
  void float_stand_in(u32 addr, f64 (*fn)(f64));
  void float_stand_in(u32 addr, f64 (*fn)(f64, f64));

  // Calls the function at addr with r3 (the GObj by default), keeping the
  // stores in `log`.
  void run(u32 addr, u32 r3 = kGObj);

  f32 single(u32 addr);
  // Fields of the record and of the common data, by offset.
  u32 word(u32 offset);
  u8 byte(u32 offset);
  f32 field(u32 offset);
  void set_field(u32 offset, f32 v);
  void common(u32 offset, f32 v);
  // The stores of the last run inside the fighter record, as store_texts.
  std::vector<std::string> fighter_stores() const;
  // The state changes so far (the stand-in must be in place).
  std::vector<StateChange> state_changes() const;
  // Targets of the stand-ins' calls so far, in order, or from call `before` on.
  std::vector<u32> order() const { return targets_since(0); }
  std::vector<u32> targets_since(std::size_t before) const;

  testing::PortFixture f;
  mem::WriteLog log;

 private:
  std::set<u32> stood_in_;
  std::map<u32, u32> answers_;
  std::map<u32, std::function<void(rt::Cpu&)>> effects_;
};

}  // namespace korv::game::ft_state_test
