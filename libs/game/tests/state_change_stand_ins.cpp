/*
 * Imitates the stores of the fighter and item state changes on a guest record, and lists the item
 * stores for tests to compare with. Both changes reach the record through the object in r3 and
 * take the new state from r4. The item slots come from one table shared by the change and both
 * lists, while the offsets around it are written out in each and must be kept in step by hand.
 */
#include "state_change_stand_ins.h"

#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::state_change_stand_ins {

namespace {
u32 user_data(rt::Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[3] + 0x2C); }
// anim_cb, phys_cb, coll_cb from the new entry (none in the fixtures), then
// the five state hooks cleared.
constexpr u32 kItemChangeSlots[] = {0xD14, 0xD18, 0xD1C, 0xD20, 0xD24, 0xD28, 0xD2C, 0xD30};
}  // namespace

void change_fighter_state(rt::Cpu& cpu) {
  const u32 fp = user_data(cpu);
  rt::write32(cpu, fp + 0x10, cpu.regs.gpr[4]);
  rt::write32(cpu, fp + 0x21EC, 0);
  // cb_anim, cb_input, cb_physics, cb_map, cb_camera from the new entry.
  for (const u32 slot : {0x21A0u, 0x219Cu, 0x21A4u, 0x21A8u, 0x21ACu}) rt::write32(cpu, fp + slot, 0);
  // Not in ascending order (0x21D0 comes before 0x21CC, and 0x21E4 last); sorting the list would
  // change the order of the stores.
  for (const u32 slot : {0x21B0u, 0x21BCu, 0x21C0u, 0x21C4u, 0x21C8u, 0x21D0u, 0x21CCu, 0x21D8u, 0x21D4u, 0x21DCu,
                         0x21F0u, 0x21F4u, 0x21F8u, 0x21E4u})
    rt::write32(cpu, fp + slot, 0);
}

void change_item_state(rt::Cpu& cpu) {
  const u32 item = user_data(cpu);
  rt::write32(cpu, item + 0x24, cpu.regs.gpr[4]);
  for (const u32 slot : kItemChangeSlots) rt::write32(cpu, item + slot, 0);
  // Clears one bit and keeps the other seven, so 0xFF becomes 0xFB.
  rt::write8(cpu, item + 0xDD0, rt::read8(cpu, item + 0xDD0) & ~0x04u);
  rt::write8(cpu, item + 0xD09, 0);
}

// Puts eleven texts between the caller's: the state, eight slots and two bytes. The flags are
// printed as given, so the caller passes the byte with bit 0x04 already cleared.
std::vector<std::string> item_state_change_stores(u32 item, u32 state, u8 flags, std::vector<std::string> before,
                                                  const std::vector<std::string>& after) {
  std::vector<std::string> out = std::move(before);
  out.push_back(fmt::format("{:08X}: {:08X}", item + 0x24, state));
  for (const u32 slot : kItemChangeSlots) out.push_back(fmt::format("{:08X}: 00000000", item + slot));
  out.push_back(fmt::format("{:08X}: {:02X}", item + 0xDD0, flags));
  out.push_back(fmt::format("{:08X}: 00", item + 0xD09));
  out.insert(out.end(), after.begin(), after.end());
  return out;
}

std::vector<u32> item_state_change_offsets(std::vector<u32> before, const std::vector<u32>& after) {
  std::vector<u32> out = std::move(before);
  out.push_back(0x24);
  out.insert(out.end(), std::begin(kItemChangeSlots), std::end(kItemChangeSlots));
  out.push_back(0xDD0);
  out.push_back(0xD09);
  out.insert(out.end(), after.begin(), after.end());
  return out;
}

}  // namespace korv::game::state_change_stand_ins
