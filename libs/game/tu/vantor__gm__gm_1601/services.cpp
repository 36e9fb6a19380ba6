// Rumble, announcer calls, costumes and small match helpers.
#include <iterator>

#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"
#include "game/tu/vantor__gm__gm_1601/result_record.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

constexpr u32 kRumbleSwitch = 0x1A1;  // u8 in a PersistentNameData
constexpr u32 kRumbleKind = 3;
// A named player's own switch decides and the port setting is not asked; without a name the port
// setting decides. The name record's address is used without a test for 0, so the name must have a
// record.
template <u32 Self>
inline bool rumble_on(Cpu& cpu, u32 port, u32 name) {
  if (name == kNoName) return call_from<Self, at::GetRumbleSettingOfPort>(cpu, {port}) != 0;
  return rt::read8(cpu, call_from<Self, at::GetPersistentNameData>(cpu, {name}) + kRumbleSwitch) != 0;
}
// The port is cut to its low byte here, so callers can pass the register as it came.
template <u32 Self>
inline void request_rumble(Cpu& cpu, u32 port, u32 x, u32 y) {
  call_from<Self, at::lb_80014574>(cpu, {port & 0xFF, kRumbleKind, x, y});
}
// The human players' input ratings of a match result.
constexpr u32 kResultInputRating = 0x0E;  // u16 in a MatchPlayerResult
// Element i of each of a model set's three animation arrays, attached to the joint tree.
template <u32 Self>
inline void attach_model_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 joint = cpu.regs.gpr[3];
  const u32 set = cpu.regs.gpr[4];
  const u32 i = cpu.regs.gpr[5];
  u32 anims[3];
  // The array addresses are at offsets 4, 8 and 12 of the set. A missing array passes 0 for its
  // animation; the index is not checked against an array's length.
  for (u32 k = 0; k < 3; ++k) {
    const u32 array = rt::read32(cpu, set + 4 + 4 * k);
    anims[k] = array != 0 ? rt::read32(cpu, array + 4 * i) : 0;
  }
  call_from<Self, at::TUL_JObjAddAnimAll>(cpu, {joint, anims[0], anims[1], anims[2]});
}
// Calls of fn_80168F2C that pass in silence between two sounds, which makes the sound come on
// every 769th call.
constexpr u32 kPeriodicSoundWait = 768;
// Loads the announcer's sound bank under one of two masks.
template <u32 Self>
inline void load_announcer_bank(Cpu& cpu, u32 mask) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 kBank = 18;
  call_from<Self, at::lbAudioAx_80026F2C>(cpu, {kBank});
  // r5 and r6 are set by hand because the call below lists just r3. They form the register pair
  // that the PowerPC convention uses for a 64-bit argument after a word, high half first, so r4 is
  // skipped. They are set after the first call, which may change them.
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = mask;
  call_from<Self, at::lbAudioAx_8002702C>(cpu, {2});
  call_from<Self, at::lbAudioAx_80027168>(cpu);
  call_from<Self, at::lbAudioAx_80027648>(cpu);
}
// The per-kind costume table: four bytes a kind, kinds 0 to 25.
template <u32 Byte>
inline void kind_table_byte(Cpu& cpu) {
  constexpr u32 kLastKind = 25;
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  // `Byte` picks the column: kind 3 with byte 1 reads offset 13. Kinds above 25 give 0 instead of
  // a read past the table.
  cpu.regs.gpr[3] = kind > kLastKind ? 0 : rt::read8(cpu, at::lbl_803D51A0 + 4 * kind + Byte);
}

void gm_RumbleEnabledForPlayer(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = rumble_on<at::gm_RumbleEnabledForPlayer>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]) ? 1 : 0;
}
// Takes the port in r3, the name in r4 and the two request values in r5 and r6. They are copied
// first because the calls inside rumble_on may overwrite the argument registers.
void gm_80167858(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 port = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[5];
  const u32 y = cpu.regs.gpr[6];
  if (rumble_on<at::gm_80167858>(cpu, port, cpu.regs.gpr[4])) request_rumble<at::gm_80167858>(cpu, port, x, y);
}
// Has no name argument, so the port setting decides, and the two request values come one register
// earlier than in gm_80167858.
void gm_801678F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 port = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const u32 y = cpu.regs.gpr[5];
  if (call_from<at::gm_801678F8, at::gm_RumbleEnabledForPlayer>(cpu, {port, kNoName}) != 0)
    request_rumble<at::gm_801678F8>(cpu, port, x, y);
}
// Adds the ratings of the entries whose first byte is 0, the mark of a human player; other entries
// count nothing.
void gm_801688AC(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  u32 sum = 0;
  for (u32 i = 0; i < result::kSlots; ++i) {
    const u32 entry = record + result::players + result::kPlayerSize * i;
    if (rt::read8(cpu, entry) == 0) sum += rt::read16(cpu, entry + kResultInputRating);
  }
  cpu.regs.gpr[3] = sum;
}
// Reads the first entry after r3. For another slot the caller has to move r3 on by that many
// kPlayerSize beforehand. A player who is not human gives 0.
void gm_80168940(Cpu& cpu) {
  const u32 entry = cpu.regs.gpr[3] + result::players;
  cpu.regs.gpr[3] = rt::read8(cpu, entry) != 0 ? 0 : rt::read16(cpu, entry + kResultInputRating);
}
// This one and the next share their code and differ in the guest address named as the caller.
void gm_8016895C(Cpu& cpu) { attach_model_animation<at::gm_8016895C>(cpu); }
void fn_801689E4(Cpu& cpu) { attach_model_animation<at::fn_801689E4>(cpu); }
// Unpacks entry i of a scene description into a 32-byte record.
void fn_80168A6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 src = cpu.regs.gpr[3];
  const u32 dst = cpu.regs.gpr[4];
  const u32 i = cpu.regs.gpr[5];
  // Cleared first because the copies below are conditional: a part that is absent from the
  // description stays 0.
  call_from<at::fn_80168A6C, at::memzero>(cpu, {dst, 32});
  // The address in the first word of the description is followed without a test, so it must point
  // to an array. An empty entry i is allowed and leaves the first 16 bytes at 0.
  if (rt::read32(cpu, rt::read32(cpu, src) + 4 * i) != 0)
    for (u32 w = 0; w < 4; ++w)
      rt::write32(cpu, dst + 4 * w, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, src) + 4 * i) + 4 * w));
  const u32 pair = rt::read32(cpu, src + 4);
  if (pair != 0) {
    rt::write32(cpu, dst + 0x14, rt::read32(cpu, pair));
    rt::write32(cpu, dst + 0x18, rt::read32(cpu, pair + 4));
  }
  rt::write32(cpu, dst + 0x10, rt::read32(cpu, src + 0x08));
  rt::write32(cpu, dst + 0x1C, rt::read32(cpu, src + 0x0C));
}
// The stock-icon frame of a character kind and costume.
void gm_80168B34(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3];
  const u32 fighter = cpu.regs.gpr[4];
  const u32 costume = cpu.regs.gpr[5];
  // The frames lie in groups of 30, one group per costume: kind 5 in costume 2 gives 5 + 60 = 65.
  constexpr u32 kCostumeFrames = 30;
  u32 base = 0;
  switch (kind) {
    case 18:
    // Both kinds use the same frames, told apart by the fighter. The kinds after 19 move down by
    // one in the default case and end at 24, which leaves 25 free for this use.
    case 19: base = fighter == 7 ? 25 : 18; break;
    // The kinds that return at once have one fixed frame, whatever the costume.
    case 26: set_f1(cpu, 28.0); return;
    case 27:
    case 28: set_f1(cpu, 26.0); return;
    case 29: set_f1(cpu, 58.0); return;
    case 30: set_f1(cpu, 27.0); return;
    case 31: set_f1(cpu, 59.0); return;
    // Shares its frames with kind 14.
    case 32: base = 14; break;
    default: base = i32(kind) > 19 ? kind - 1 : kind; break;
  }
  set_f1(cpu, ppc::to_single(int_to_float<at::gm_80168B34>(cpu, 0, base + kCostumeFrames * costume, true)));
}
// Collects kind, costume and fighter of a player slot; the frame is left in f1 by gm_80168B34.
void gm_80168BF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80168BF8;
  const u32 slot = cpu.regs.gpr[3];
  const u32 kind = call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot});
  const u32 costume = call_from<self, at::Player_GetCostumeId>(cpu, {slot});
  const u32 fighter = call_from<self, at::Player_80036394>(cpu, {slot});
  call_from<self, at::gm_80168B34>(cpu, {kind, fighter, costume});
}
// The announcer's call of a character kind.
void gm_80168C5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 kSilent = 0;
  constexpr u32 kCalls[] = {510000, 510001, 510005, 510010, 510015, 510016, 510018, 510020,  510021,  510022,
                            510024, 510026, 510027, 510029, 510011, 510013, 510030, 510031,  510033,  510032,
                            510004, 510019, 510002, 510012, 510028, 510006, 510025, kSilent, kSilent, 510008};
  const u32 kind = cpu.regs.gpr[3];
  // The comparison is unsigned, so a negative kind is rejected as well, and it has to come before
  // the table is indexed.
  if (kind >= std::size(kCalls) || kCalls[kind] == kSilent) return;
  call_from<at::gm_80168C5C, at::lbAudioAx_800243F4>(cpu, {kCalls[kind]});
}
// A nonzero r6 selects a sound by the type in r5; otherwise the character is called by kind.
void fn_80168E54(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  const u32 fighter = cpu.regs.gpr[4] & 0xFF;
  const u32 type = cpu.regs.gpr[5] & 0xFF;
  if ((cpu.regs.gpr[6] & 0xFF) != 0) {
    constexpr u32 kSounds[] = {50004, 50002, 50003};
    // Types above 2 make no sound, and the character call is skipped for them too.
    if (type < std::size(kSounds)) call_from<at::fn_80168E54, at::lbAudioAx_800237A8>(cpu, {kSounds[type], 127, 64});
    return;
  }
  // A kind byte of 0xFF becomes 0xFFFFFFFF, which gm_80168C5C rejects as out of range.
  u32 call_kind = sign_extend8(kind);
  // Kinds 18 and 19 trade calls when the fighter shows that the other one is active: kind 18 with
  // fighter 7 plays 510032, the entry of kind 19.
  if (kind == 18 && fighter == 7)
    call_kind = 19;
  else if (kind == 19 && fighter == 19)
    call_kind = 18;
  call_from<at::fn_80168E54, at::gm_80168C5C>(cpu, {call_kind});
}
void fn_80168F2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 left = rt::read16(cpu, at::lbl_804D659A);
  if (left != 0) {
    rt::write16(cpu, at::lbl_804D659A, u16(left - 1));
    return;
  }
  // Playing starts the next wait.
  rt::write16(cpu, at::lbl_804D659A, kPeriodicSoundWait);
  call_from<at::fn_80168F2C, at::lbAudioAx_80023870>(cpu, {126, 127, 64, 1});
}
// With the counter at 0, the next call of fn_80168F2C plays its sound at once.
void fn_80168F7C(Cpu& cpu) { rt::write16(cpu, at::lbl_804D659A, 0); }
void gm_80168F88(Cpu& cpu) { load_announcer_bank<at::gm_80168F88>(cpu, 16); }
void gm_LoadAnnouncer(Cpu& cpu) { load_announcer_bank<at::gm_LoadAnnouncer>(cpu, 32); }
void gm_GetNumCostumesForCKind(Cpu& cpu) { kind_table_byte<0>(cpu); }
void gm_80169264(Cpu& cpu) { kind_table_byte<1>(cpu); }
// Reads byte 3 while the method after it reads byte 2; the two do not follow the order of the
// table.
void gm_80169290(Cpu& cpu) { kind_table_byte<3>(cpu); }
void gm_801692BC(Cpu& cpu) { kind_table_byte<2>(cpu); }
// A saved time in seconds as a date record.
void gm_801692E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 seconds = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // The first 8 bytes of the frame are skipped, since the PowerPC convention keeps the back chain
  // and the saved link register there.
  const u32 tm = cpu.regs.gpr[1] + 8;
  call_from<at::gm_801692E8, at::lbTime_8000B028>(cpu, {tm, seconds});
  // The order of the fields in the C library's struct tm, one word each.
  constexpr u32 kSecond = 0x00, kMinute = 0x04, kHour = 0x08, kDay = 0x0C, kMonth = 0x10, kYear = 0x14;
  rt::write16(cpu, out + 0x00, u16(rt::read32(cpu, tm + kYear)));
  // struct tm counts months from 0, so January is stored as 1.
  rt::write8(cpu, out + 0x02, u8(rt::read32(cpu, tm + kMonth) + 1));
  rt::write8(cpu, out + 0x03, u8(rt::read32(cpu, tm + kDay)));
  rt::write8(cpu, out + 0x04, u8(rt::read32(cpu, tm + kHour)));
  rt::write8(cpu, out + 0x05, u8(rt::read32(cpu, tm + kMinute)));
  const i32 second = i32(rt::read32(cpu, tm + kSecond));
  // A leap second of 60 is stored as 59.
  rt::write8(cpu, out + 0x06, u8(second < 60 ? second : 59));
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
