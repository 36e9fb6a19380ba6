#pragma once
// What the tournament scenes' tests read back from the stand-ins: the first
// argument of each call of a callee, the frames the display steps played
// joints at, and the joints hidden and shown.
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::tou_scene_calls {

inline std::vector<u32> first_args(const testing::PortFixture& f, u32 target) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(3));
  return out;
}

// fn_8019044C's (joint, frame) pairs, in order.
inline std::vector<std::pair<u32, f64>> plays(const testing::PortFixture& f) {
  std::vector<std::pair<u32, f64>> out;
  for (const testing::StubCall& c : f.calls_to(0x8019044C)) out.push_back({c.arg(3), c.farg(1)});
  return out;
}

inline std::vector<u32> hidden(const testing::PortFixture& f) { return first_args(f, 0x80371D9C); }  // TUL_JObjSetFlagsAll
inline std::vector<u32> shown(const testing::PortFixture& f) { return first_args(f, 0x80371F9C); }  // TUL_JObjClearFlagsAll

}  // namespace korv::game::tou_scene_calls
