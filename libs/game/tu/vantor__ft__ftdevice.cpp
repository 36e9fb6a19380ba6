// The fighter's active colour-animation record and its identifier, and the
// three tables in which stages register the devices that act on fighters.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ftdevice {
namespace {

namespace at {
constexpr u32 ftCo_800C0658 = 0x800C0658;
constexpr u32 ftCo_800C0674 = 0x800C0674;
constexpr u32 ftCo_800C0694 = 0x800C0694;
constexpr u32 ftCo_800C06B4 = 0x800C06B4;
constexpr u32 ftCo_800C06C0 = 0x800C06C0;
constexpr u32 ftCo_800C06E8 = 0x800C06E8;
constexpr u32 ftCo_800C0764 = 0x800C0764;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 ft_80459A68 = 0x80459A68;
constexpr u32 ftDevice_BuryThings = 0x80459A74;
constexpr u32 ft_80459A8C = 0x80459A8C;
constexpr u32 ft_804D6570 = 0x804D6570;
constexpr u32 ftDevice_BuryThingCount = 0x804D6574;
constexpr u32 ft_804D6578 = 0x804D6578;
}  // namespace at

// The fighter's two colour-animation records and their identifiers (+0x28).
constexpr u32 kFirstColorAnim = 0x408;
constexpr u32 kSecondColorAnim = 0x488;
// Added to a record's base: the first identifier sits at 0x408 + 0x28 = 0x430, the second at 0x488
// + 0x28 = 0x4B0.
constexpr u32 kColorAnimId = 0x28;
constexpr u32 kColorAnimIndex = 0x530;
constexpr u32 kCommonColorAnims = 123;

// Three words to a slot: object, second argument and function. The tables lie back to back:
// 0x80459A68 + 12 is the bury table, and its two slots end at 0x80459A8C, where the last table
// starts. Raising a slot count would therefore run into the next table's memory.
constexpr u32 kSlotSize = 12;
constexpr u32 kDeviceFile = 0x803C6B40;
constexpr u32 kDeviceCondition = 0x804D3C18;

// A device table: its slots, their number, its count word, report and line.
struct DeviceTable {
  u32 slots;
  u32 slot_count;
  u32 count;
  u32 report;
  u32 line;
};
constexpr DeviceTable kSingleA{at::ft_80459A68, 1, at::ft_804D6578, 0x803C6B18, 73};
constexpr DeviceTable kBury{at::ftDevice_BuryThings, 2, at::ftDevice_BuryThingCount, 0x803C6B4C, 111};
constexpr DeviceTable kSingleB{at::ft_80459A8C, 1, at::ft_804D6570, 0x803C6B78, 149};

// The first record wins whenever its identifier is non-zero. Otherwise the second is returned
// without a test, so with both identifiers zero the caller still gets a valid pointer to an idle
// record, and ftCo_800C0694 yields 0.
u32 active_color_anim(Cpu& cpu, u32 fp) {
  return rt::read32(cpu, fp + kFirstColorAnim + kColorAnimId) != 0 ? fp + kFirstColorAnim : fp + kSecondColorAnim;
}

void ftCo_800C0658(Cpu& cpu) { cpu.regs.gpr[3] = active_color_anim(cpu, cpu.regs.gpr[3]); }
void ftCo_800C0674(Cpu& cpu) { cpu.regs.gpr[3] = active_color_anim(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }
void ftCo_800C0694(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, active_color_anim(cpu, cpu.regs.gpr[3]) + kColorAnimId);
}
// Shifts the fighter's own index past the common animations, so index 0 gives 123 and index 4
// gives 127.
void ftCo_800C06B4(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + kColorAnimIndex) + kCommonColorAnims;
}

// Only the first word of each slot is cleared, because register_device tests nothing else to find
// a free one; the other two words keep their old values. The counts must be cleared along with the
// slots, as registration only ever adds to them.
void ftCo_800C06C0(Cpu& cpu) {
  rt::write32(cpu, sda_address(cpu, at::ft_804D6570), 0);
  rt::write32(cpu, sda_address(cpu, at::ftDevice_BuryThingCount), 0);
  rt::write32(cpu, sda_address(cpu, at::ft_804D6578), 0);
  rt::write32(cpu, at::ft_80459A68, 0);
  rt::write32(cpu, at::ftDevice_BuryThings, 0);
  rt::write32(cpu, at::ftDevice_BuryThings + kSlotSize, 0);
  rt::write32(cpu, at::ft_80459A8C, 0);
}

// The first free slot gets the device; with none free, a report and an assertion.
template <DeviceTable T>
void register_device(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 object = cpu.regs.gpr[3], second = cpu.regs.gpr[4], function = cpu.regs.gpr[5];
  for (u32 i = 0; i < T.slot_count; ++i) {
    const u32 slot = T.slots + kSlotSize * i;
    // A non-zero object word marks the slot as taken. The object passed in must therefore be
    // non-zero, or the slot would still look free to the next registration although the count had
    // risen.
    if (rt::read32(cpu, slot) != 0) continue;
    rt::write32(cpu, slot, object);
    rt::write32(cpu, slot + 4, second);
    rt::write32(cpu, slot + 8, function);
    // The count word is reached through sda_address, unlike the slots, whose addresses are used as
    // they stand.
    const u32 count = sda_address(cpu, T.count);
    rt::write32(cpu, count, rt::read32(cpu, count) + 1);
    return;
  }
  call_from<kBody, at::OSReport>(cpu, {T.report});
  call___assert(cpu, kDeviceFile, T.line, kDeviceCondition);
}

void ftCo_800C06E8(Cpu& cpu) { register_device<kSingleA>(cpu); }
void ftCo_800C0764(Cpu& cpu) { register_device<kBury>(cpu); }
void ftCo_800C07F8(Cpu& cpu) { register_device<kSingleB>(cpu); }

constexpr game::Port kPorts[] = {
    {at::ftCo_800C0658, ftCo_800C0658, rt::return_kind::r3}, {at::ftCo_800C0674, ftCo_800C0674, rt::return_kind::r3},
    {at::ftCo_800C0694, ftCo_800C0694, rt::return_kind::r3}, {at::ftCo_800C06B4, ftCo_800C06B4, rt::return_kind::r3},
    {at::ftCo_800C06C0, ftCo_800C06C0, rt::return_kind::none}, {at::ftCo_800C06E8, ftCo_800C06E8, rt::return_kind::none},
    {at::ftCo_800C0764, ftCo_800C0764, rt::return_kind::none}, {at::ftCo_800C07F8, ftCo_800C07F8, rt::return_kind::none},
};
// Entries must stay in ascending guest address order; one added out of order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftdevice
