#pragma once
// Whole call sequences of the cut-scene ports as short texts: every callee by
// name with the argument registers its steps hand it, and, for a callee that
// a function calls from several places, which of its guest call sites the
// call returns to ("GObj_Create#2(11, 3, 0)"). The sites are planted as `bl`s
// in the caller's code, so a swapped or reused return address shows.
#include <fmt/format.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"

namespace korv::game::vi_scene_call_script {

// How a callee's arguments are shown.
enum class Args : u8 {
  plain,       // `ints` integers from r3, then `floats` floats from f1
  until_zero,  // a variable list ending with 0 (r3, then r4, ... up to the 0)
  r3_r5_r6,    // an integer and a 64-bit one in r5:r6
};

struct Callee {
  const char* name;
  u32 ints = 0;
  u32 floats = 0;
  Args form = Args::plain;
  bool variadic = false;  // CR bit 6 set is shown as "+fp"
};

class CallScript {
 public:
  void name(u32 addr, Callee c) { callees_[addr] = c; }

  // Plants the code of `fn`: one `bl` per entry of `sites`, in order.
  void plant(testing::PortFixture& f, u32 fn, const std::vector<u32>& sites) {
    plant_calls(f, fn, sites);
    planted_[fn] = sites;
  }

  std::string text(const testing::StubCall& c) const {
    const auto it = callees_.find(c.target);
    const Callee callee = it == callees_.end() ? Callee{nullptr, 1} : it->second;
    std::string out = callee.name ? callee.name : fmt::format("{:08X}", c.target);
    out += site_of(c);
    std::vector<std::string> args;
    switch (callee.form) {
      case Args::plain:
        for (u32 i = 0; i < callee.ints; ++i) args.push_back(number(c.r[i]));
        for (u32 i = 0; i < callee.floats; ++i) args.push_back(fmt::format("{}", c.f[i]));
        break;
      case Args::until_zero:
        for (u32 i = 0; i < 8; ++i) {
          args.push_back(number(c.r[i]));
          if (i > 0 && c.r[i] == 0) break;
        }
        break;
      case Args::r3_r5_r6:
        args = {number(c.r[0]), number(c.r[2]), number(c.r[3])};
        break;
    }
    out += "(";
    for (u32 i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
    out += ")";
    if (callee.variadic && c.float_args()) out += "+fp";
    return out;
  }

  std::vector<std::string> texts(const testing::PortFixture& f) const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(text(c));
    return out;
  }

  static std::string number(u32 v) { return v < 0x01000000 ? fmt::format("{}", v) : fmt::format("0x{:08X}", v); }

 private:
  // "" for a callee with one site in its caller, "#k" for its k-th site,
  // "@ADDR" for a return address outside every planted function.
  std::string site_of(const testing::StubCall& c) const {
    for (const auto& [fn, sites] : planted_) {
      if (c.lr <= fn || c.lr > fn + 4 * u32(sites.size())) continue;
      const u32 at = (c.lr - fn) / 4 - 1;
      if ((c.lr & 3) != 0 || sites[at] != c.target) return fmt::format("@{:08X}", c.lr);
      u32 k = 0, all = 0;
      for (u32 i = 0; i < sites.size(); ++i) {
        if (sites[i] != c.target) continue;
        ++all;
        if (i <= at) ++k;
      }
      return all == 1 ? "" : fmt::format("#{}", k);
    }
    return fmt::format("@{:08X}", c.lr);
  }

  std::map<u32, Callee> callees_;
  std::map<u32, std::vector<u32>> planted_;
};

}  // namespace korv::game::vi_scene_call_script
