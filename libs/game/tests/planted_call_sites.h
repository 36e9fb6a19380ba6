#pragma once
// Checks of the calls a port made on the port fixture against an expected
// list: each call in order with the argument registers its callee reads, CR
// bit 6 where the call has a variable argument list, and the call site it
// returns to. The test plants the caller's guest code as a list of bl (one
// per guest call site, in the order the guest code has them), so that the
// K-th call site of one callee is told apart from the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"

namespace korv::game::planted_call_sites {

inline constexpr u32 kAnySite = 0xFFFFFFFF;
// An argument register the callee does not read (a 64-bit argument after one
// word skips r4).
inline constexpr u32 kUnread = 0xA5A5A5A5;

struct Want {
  u32 target;
  std::vector<u32> r = {};  // r3 upward
  std::vector<f64> f = {};  // f1 upward
  u32 site = kAnySite;      // index of the planted bl it returns after
  bool varargs = false;     // CR bit 6 checked clear
};

inline std::string text_of(const testing::StubCall& c, const Want& w) {
  std::vector<std::string> a;
  for (u32 i = 0; i < w.r.size(); ++i) a.push_back(w.r[i] == kUnread ? "*" : fmt::format("{:08X}", c.r[i]));
  for (u32 i = 0; i < w.f.size(); ++i) a.push_back(fmt::format("{}", c.f[i]));
  return fmt::format("{:08X}({})", c.target, fmt::join(a, ", "));
}
inline std::string text_of(const Want& w) {
  std::vector<std::string> a;
  for (const u32 v : w.r) a.push_back(v == kUnread ? "*" : fmt::format("{:08X}", v));
  for (const f64 v : w.f) a.push_back(fmt::format("{}", v));
  return fmt::format("{:08X}({})", w.target, fmt::join(a, ", "));
}

// Plants `want`'s callees at `caller` as straight-line code, one site per
// call, and numbers each call's site in that order.
inline void plant_in_order(testing::PortFixture& f, u32 caller, std::vector<Want>& want) {
  std::vector<u32> targets;
  for (u32 i = 0; i < want.size(); ++i) {
    targets.push_back(want[i].target);
    want[i].site = i;
  }
  plant_calls(f, caller, targets);
}

// Every recorded call against `want`, in order; sites are offsets from
// `caller`, whose code `plant_calls` laid out.
inline void expect_calls(const testing::PortFixture& f, u32 caller, const std::vector<Want>& want) {
  const std::vector<testing::StubCall>& got = f.calls();
  std::vector<std::string> g, w;
  for (u32 i = 0; i < got.size(); ++i) {
    const Want* match = i < want.size() ? &want[i] : nullptr;
    std::string t = match ? text_of(got[i], *match) : fmt::format("{:08X}", got[i].target);
    if (match && match->site != kAnySite) t += fmt::format(" @{:X}", got[i].lr - caller);
    if (match && match->varargs) t += got[i].float_args() ? " cr6=1" : " cr6=0";
    g.push_back(t);
  }
  for (const Want& x : want) {
    std::string t = text_of(x);
    if (x.site != kAnySite) t += fmt::format(" @{:X}", 4 * (x.site + 1));
    if (x.varargs) t += " cr6=0";
    w.push_back(t);
  }
  EXPECT_EQ(g, w);
}

// Every recorded call made from a frame of `size` bytes below the fixture's
// stack top (the function under test opened it, its callees are stand-ins).
inline void expect_frame(const testing::PortFixture& f, u32 size) {
  for (const testing::StubCall& c : f.calls())
    EXPECT_EQ(testing::kStackTop - c.sp, size) << fmt::format("call of {:08X}", c.target);
}

}  // namespace korv::game::planted_call_sites
