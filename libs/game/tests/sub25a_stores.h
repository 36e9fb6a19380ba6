#pragma once
// What the fighter animation tests share: the stores of a call outside its
// own stack frame, one store as the write log's text gives it, and the
// track bindings of parts that stand-in binders recorded.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::sub25a {

inline std::vector<std::string> stores_outside_stack(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log))
    if (s.compare(0, 2, "81") != 0) out.push_back(s);
  return out;
}

inline std::string store_text(u32 addr, u32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %08X", addr, value);
  return text;
}

// One call of a joint's track binder (lbAnim_8001E6D8 or lbAnim_8001E7E8):
// which one, the joint, the descriptor, the first record and the count.
struct TrackBind {
  u32 target, joint, anim, rec, count;
  bool operator==(const TrackBind&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const TrackBind& b) {
  return os << std::hex << "{" << b.target << " " << b.joint << " " << b.anim << " " << b.rec << " " << b.count << "}";
}

// The binder calls among the recorded calls from index `from` on.
inline std::vector<TrackBind> track_binds(const std::vector<testing::StubCall>& calls, std::size_t from) {
  std::vector<TrackBind> out;
  for (std::size_t i = from; i < calls.size(); ++i) {
    const testing::StubCall& c = calls[i];
    if (c.target == 0x8001E6D8 || c.target == 0x8001E7E8)
      out.push_back({c.target, c.arg(3), c.arg(4), c.arg(5), c.arg(6)});
  }
  return out;
}

}  // namespace korv::game::sub25a
