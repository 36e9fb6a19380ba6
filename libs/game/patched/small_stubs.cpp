// The small routines that the playback codes place in low memory, where the
// game keeps no function: each is wholly the injected code of one insert at
// its own address.
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 stub_8000569C = 0x8000569C;
}  // namespace at

// Common/CompatibilityHooks/GetFighterNum: li r3, 0x21; blr.
constexpr CodeWord kGetFighterNumWords[] = {{0x0, 0x38600021}, {0x4, 0x4E800020}};
constexpr PatchSite kGetFighterNumSites[] = {insert_site(at::stub_8000569C, 4, kGetFighterNumWords)};
constexpr VariantForm kGetFighterNum{"stub_8000569C", at::stub_8000569C, 4, {{{at::stub_8000569C, 4}}}, 1};

// The number of fighter kinds, 33.
void stub_8000569C(Cpu& cpu) {
  Variant v(cpu, kGetFighterNum);
  for (;;) {
    switch (v.pc) {
      case at::stub_8000569C: v.enter_code(0); break;
      case window(0) + 0x0:
        cpu.regs.gpr[3] = 0x21;
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
const PatchedFunction stub_8000569C{"stub_8000569C", kGetFighterNumSites, patched::stub_8000569C, at::stub_8000569C};
}  // namespace rows

}  // namespace korv::game::patched
