#pragma once
// Checks of the calls a pedestal port made on the unit's fixture: each call
// in order with the argument registers its callee reads and the call site it
// returns to (the K-th planted bl to that callee in the caller), so that two
// sites of one callee swapped, an argument dropped or a call added shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_reader {

inline constexpr u32 kAnySite = 0xFFFFFFFF;

struct Want {
  u32 target;
  std::vector<u32> r;       // r3 upward
  std::vector<f64> f = {};  // f1 upward
  u32 site = kAnySite;      // which bl to the target in the caller it returns after
};

inline std::string text_of(const testing::StubCall& c, const Want& w) {
  std::vector<std::string> a;
  for (u32 i = 0; i < w.r.size(); ++i) a.push_back(fmt::format("{:08X}", c.r[i]));
  for (u32 i = 0; i < w.f.size(); ++i) a.push_back(fmt::format("{}", c.f[i]));
  return fmt::format("{:08X}({})", c.target, fmt::join(a, ", "));
}
inline std::string text_of(const Want& w) {
  std::vector<std::string> a;
  for (const u32 v : w.r) a.push_back(fmt::format("{:08X}", v));
  for (const f64 v : w.f) a.push_back(fmt::format("{}", v));
  return fmt::format("{:08X}({})", w.target, fmt::join(a, ", "));
}

// Every recorded call of the fixture against `want`, in order; the return
// sites are looked up in `caller`'s planted code.
inline void expect_calls(ty_figupon_fixture::FiguponFixture& fx, u32 caller, const std::vector<Want>& want) {
  const std::vector<testing::StubCall>& got = fx.f.calls();
  std::vector<std::string> g, w;
  for (u32 i = 0; i < got.size(); ++i) {
    const Want* match = i < want.size() ? &want[i] : nullptr;
    std::string t = match ? text_of(got[i], *match) : fmt::format("{:08X}", got[i].target);
    if (match && match->site != kAnySite) t += fmt::format(" @{:X}", got[i].lr - caller);
    g.push_back(t);
  }
  for (const Want& x : want) {
    std::string t = text_of(x);
    if (x.site != kAnySite) t += fmt::format(" @{:X}", fx.site(caller, x.target, x.site));
    w.push_back(t);
  }
  EXPECT_EQ(g, w);
}

}  // namespace korv::game::ty_figupon_reader
