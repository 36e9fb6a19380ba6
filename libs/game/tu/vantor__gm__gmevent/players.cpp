// The event's players: a match player entry filled from an event player
// record, and a random opponent drawn from the event's candidate list.
#include "game/records/match_start.h"
#include "game/shared/byte_bit_fields.h"
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

// Takes the match player entry in r3 and the event player record in r4. The defaults must come
// first: the writes after them replace only some fields, and the others, such as byte 0x06, keep
// what gm_SetupPlayerDefaults gave them.
void gm_801BAB40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace pd = em::player_desc;
  const u32 d = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  call_from<kBody, at::gm_SetupPlayerDefaults>(cpu, {d});
  auto copy8 = [&](u32 to, u32 from) { rt::write8(cpu, d + to, rt::read8(cpu, s + from)); };
  copy8(0x00, pd::kind);
  copy8(0x01, pd::byte_01);
  copy8(0x02, pd::byte_02);
  copy8(0x03, pd::costume);
  rt::write8(cpu, d + 0x04, 0);
  copy8(0x05, pd::byte_04);
  copy8(0x07, pd::byte_05);
  rt::write8(cpu, d + 0x08, 9);
  copy8(0x09, pd::byte_06);
  rt::write8(cpu, d + 0x0A, em::kNoName);
  copy8(0x0B, pd::byte_07);
  clear_byte_bits(cpu, d + 0x0C, 0x80);
  // Six source bits land in bits 97-100, 102 and 103; bit 101 keeps its default.
  constexpr std::pair<u8, u8> kBits[] = {{0x40, 0x80}, {0x20, 0x40}, {0x10, 0x20}, {0x08, 0x10}, {0x02, 0x08}, {0x01, 0x04}};
  // Each target bit is written whether its source is set or not, so a default cannot survive in
  // these six. A source byte of 0x88 sets 0x40 and 0x02 and clears the other four.
  for (const auto& [to, from] : kBits)
    write_byte_bits(cpu, d + 0x0C, to, (rt::read8(cpu, s + pd::bits_08) & from) != 0 ? 1 : 0);
  for (const u8 mask : {0x40, 0x20, 0x08}) clear_byte_bits(cpu, d + 0x0D, mask);
  copy8(0x0E, pd::byte_09);
  copy8(0x0F, pd::byte_0a);
  rt::write16(cpu, d + 0x10, 0);
  rt::write16(cpu, d + 0x12, rt::read16(cpu, s + pd::half_0c));
  rt::write16(cpu, d + 0x14, rt::read16(cpu, s + pd::half_0e));
  store_f32(cpu, d + 0x18, f32_at(cpu, s + pd::single_10));
  store_f32(cpu, d + 0x1C, f32_at(cpu, s + pd::single_14));
  store_f32(cpu, d + 0x20, f32_at(cpu, s + pd::single_18));
}

// Returns in r3 a kind from the current event's candidates that none of the first r4 match players
// has.
void gm_801BAC9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // At most 33 bytes are stored from offset 24, so the buffer ends at 57, inside the 80-byte
  // frame.
  const u32 buf = cpu.regs.gpr[1] + 0x18;
  const i32 compared = i32(cpu.regs.gpr[4]);
  const u32 p = save_block(cpu);
  const u32 m = call_from<kBody, at::gm_GetGameModeStateEnterData>(cpu);
  const u32 table = event_table(cpu);
  const u32 n = rt::read8(cpu, p + save_block::event_mode + em::event_id);
  const u32 list = rt::read32(cpu, event_entry(cpu, table, n) + em::desc::candidates);
  u32 count = 0;
  // The list ends at kNoKind or after 33 entries. Repeats are kept, so 4, 4, 9 fills three places,
  // two of them with 4; if a compared player has kind 9, only the two 4s remain.
  for (u32 j = 0; j <= 32; ++j) {
    const u8 c = rt::read8(cpu, list + j);
    if (c == em::kNoKind) break;
    u32 hits = 0;
    for (i32 i = 0; i < compared; ++i)
      if (rt::read8(cpu, m + match_start::players + match_start::player::kSize * u32(i)) == rt::read8(cpu, list + j))
        ++hits;
    if (hits == 0) rt::write8(cpu, buf + count++, c);
  }
  const u32 pick = call_from<kBody, at::TUL_Randi>(cpu, {count});
  cpu.regs.gpr[3] = rt::read8(cpu, buf + pick);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
