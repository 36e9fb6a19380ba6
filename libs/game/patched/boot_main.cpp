// The game's main under the bootloader code Bootloader/AddHeap, which lets
// the engine make two more OS heaps (6 instead of 4): room for the boot-time
// code loader's heaps before the game's own.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/game_main.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 main = 0x8015FEB4;
}  // namespace at

constexpr u32 kHeapMaxSite = 0x8015FF60;
constexpr u32 kFourHeaps = 0x38800004;  // li r4, 4
constexpr u32 kSixHeaps = 0x38800006;   // li r4, 6

u32 heap_max(Cpu& cpu) { return site_written(cpu, "main", kHeapMaxSite, kFourHeaps, kSixHeaps) ? 6 : 4; }

void main(Cpu& cpu) { game_main(cpu, heap_max); }

constexpr PatchSite kSites[] = {write_site(kHeapMaxSite, kSixHeaps)};

}  // namespace

namespace rows {
const PatchedFunction main{"main", kSites, patched::main, at::main};
}  // namespace rows

}  // namespace korv::game::patched
