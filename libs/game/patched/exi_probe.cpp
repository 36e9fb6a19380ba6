// __EXIProbe under the bootloader code Bootloader/EXISpoof, which turns the
// settling test into an unconditional branch: a device counts as present as
// soon as its channel reports it.
#include "game/shared/exi_probe.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 __EXIProbe = 0x80346218;
}  // namespace at

constexpr u32 kSettleSite = 0x80346314;
constexpr u32 kSettleTest = 0x40800058;     // bge past the "not settled" store
constexpr u32 kAlwaysSettled = 0x48000058;  // b past it

bool settled(Cpu& cpu, i32 elapsed) {
  return site_written(cpu, "__EXIProbe", kSettleSite, kSettleTest, kAlwaysSettled) || elapsed >= kExiSettleTenths;
}

void __EXIProbe(Cpu& cpu) { exi_probe(cpu, settled); }

constexpr PatchSite kSites[] = {write_site(kSettleSite, kAlwaysSettled)};

}  // namespace

namespace rows {
const PatchedFunction __EXIProbe{"__EXIProbe", kSites, patched::__EXIProbe, at::__EXIProbe};
}  // namespace rows

}  // namespace korv::game::patched
