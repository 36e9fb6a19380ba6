#pragma once
// Call lists of the cut-scene ports on the port fixture: the function's guest
// code is planted as one bl per call site, in the order of its steps, and a
// recorded call is shown with the site it returned to, its callee and the
// argument registers the expected call names (integers from r3, then the
// floats from f1 as bit patterns, so that a -0.0 shows), so that a swapped
// site, a dropped call or a wrong argument shows in one comparison. The
// engine's object makers answer with objects derived from their inputs, so
// that an argument taken from the wrong record shows too.
#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/cpu.h"

namespace korv::game::vi_scene_calls {

inline constexpr i64 kAny = -1;  // an argument register the callee does not read

struct Want {
  u32 site;               // index into the planted sites
  std::vector<i64> args;  // r3, r4, ...
  std::vector<f64> fargs{};
};

inline std::string text_of(u32 site, u32 target, const std::vector<i64>& args, const std::vector<f64>& fargs) {
  std::string out = fmt::format("site {} {:08X}(", site, target);
  for (size_t i = 0; i < args.size(); ++i)
    out += (i ? ", " : "") + (args[i] == kAny ? std::string("*") : fmt::format("{:X}", u32(args[i])));
  for (const f64 v : fargs) out += fmt::format("; f {:016X}", std::bit_cast<u64>(v));
  return out + ")";
}

// Plants `sites` at `fn` and stubs every callee in it but the ported ones
// named in `ported` (a stub set later replaces the plain one).
template <class Fixture>
void plant(Fixture& f, u32 fn, const std::vector<u32>& sites, const std::vector<u32>& ported = {}) {
  for (const u32 s : sites)
    if (std::find(ported.begin(), ported.end(), s) == ported.end()) f.stub(s);
  plant_calls(f, fn, sites);
}

inline std::vector<std::string> wanted(const std::vector<u32>& sites, const std::vector<Want>& want) {
  std::vector<std::string> out;
  for (const Want& w : want) out.push_back(text_of(w.site, sites.at(w.site), w.args, w.fargs));
  return out;
}

// The recorded calls made from `fn`, each shown with as many registers as
// the expected call at its place names.
inline std::vector<std::string> made(const testing::PortFixture& f, u32 fn, const std::vector<u32>& sites,
                                     const std::vector<Want>& want) {
  std::vector<std::string> out;
  const std::vector<testing::StubCall>& calls = f.calls();
  for (size_t i = 0; i < calls.size(); ++i) {
    const testing::StubCall& c = calls[i];
    const u32 site = (c.lr - fn) / 4 - 1;
    std::vector<i64> args;
    std::vector<f64> fargs;
    if (i < want.size()) {
      for (size_t n = 0; n < want[i].args.size(); ++n) args.push_back(want[i].args[n] == kAny ? kAny : c.r[n]);
      for (size_t n = 0; n < want[i].fargs.size(); ++n) fargs.push_back(c.f[n]);
    }
    out.push_back(text_of(site, c.target, args, fargs));
  }
  return out;
}

namespace engine {
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 GObj_Create = 0x803901F0;
}  // namespace engine

constexpr u32 kFirstGObj = 0x80620000;  // objects follow at 0x100 apart
constexpr u32 kFog = 0x80650000;
// The object kinds, unusual values read from the engine's bytes.
constexpr u8 kFogKind = 0x8C, kJObjKind = 0x9D, kLightKind = 0xAE, kCameraKind = 0xBF;
// What the makers answer for a given input.
constexpr u32 camera_of(u32 desc) { return desc + 0x10; }
constexpr u32 joint_of(u32 desc) { return desc + 0x20; }
constexpr u32 light_of(u32 list) { return list + 0x30; }
constexpr u32 gobj(u32 n) { return kFirstGObj + 0x100 * n; }

// The makers' stand-ins; the fog's colour at +0x18 is `fog_colour`.
inline void answer_makers(testing::PortFixture& f, u32 fog_colour) {
  auto made = std::make_shared<u32>(0);
  f.stub(engine::GObj_Create, [made](rt::Cpu& cpu) { cpu.regs.gpr[3] = gobj((*made)++); });
  f.stub(engine::lb_80013B14, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = camera_of(cpu.regs.gpr[3]); });
  f.stub(engine::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = joint_of(cpu.regs.gpr[3]); });
  f.stub(engine::lb_80011AC4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = light_of(cpu.regs.gpr[3]); });
  f.stub(engine::TUL_FogLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kFog; });
  f.set_u32(kFog + 0x18, fog_colour);
  f.set_u8(0x804D7848, kFogKind);
  f.set_u8(0x804D7849, kJObjKind);
  f.set_u8(0x804D784A, kLightKind);
  f.set_u8(0x804D784B, kCameraKind);
}

}  // namespace korv::game::vi_scene_calls
