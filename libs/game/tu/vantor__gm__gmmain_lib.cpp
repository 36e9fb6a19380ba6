// The game's persistent data block: the accessors through which the rest of
// the game reaches its sub-records, fields and bit sets; its defaults at boot
// and after a card load; the name-tag records and the record clearing of the
// data-delete menu.
#include "game/port.h"
#include "game/records/save_block.h"
#include "game/shared/code_address.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmmain_lib {
namespace {

namespace at {
// Guest addresses by name: code of this unit and its callees first, then data. A name here serves
// both as the target of a guest call and, for this unit's functions, as the key of its row in
// kPorts.
constexpr u32 lbLang_GetLanguageSetting = 0x8000AD8C;
constexpr u32 lbLang_SetLanguageSetting = 0x8000AD98;
constexpr u32 lbLang_SetSavedLanguage = 0x8000AE18;
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_8001B6E0 = 0x8001B6E0;
constexpr u32 lbAudioAx_80028690 = 0x80028690;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_GetCardData = 0x8015CC40;
constexpr u32 gmMainLib_GetNameTagDataBanks = 0x8015CC4C;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 gmMainLib_GetTrophyFlags = 0x8015CC78;
constexpr u32 gmMainLib_GetTrophyCategoryFlags = 0x8015CC84;
constexpr u32 gmMainLib_GetTrophyCount = 0x8015CC90;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gmMainLib_8015CCE4 = 0x8015CCE4;
constexpr u32 gmMainLib_8015CCF0 = 0x8015CCF0;
constexpr u32 gmMainLib_8015CCFC = 0x8015CCFC;
constexpr u32 gmMainLib_GetVsPlayContestants = 0x8015CD08;
constexpr u32 gmMainLib_GetVsPlayTime = 0x8015CD14;
constexpr u32 gmMainLib_GetCombinedVSPlayTime = 0x8015CD20;
constexpr u32 gmMainLib_GetTimeMatchTotal = 0x8015CD2C;
constexpr u32 gmMainLib_GetStockMatchTotal = 0x8015CD38;
constexpr u32 gmMainLib_GetCoinMatchTotal = 0x8015CD44;
constexpr u32 gmMainLib_GetBonusMatchTotal = 0x8015CD50;
constexpr u32 gmMainLib_GetStaminaMatchTotal = 0x8015CD5C;
constexpr u32 gmMainLib_GetMatchResetCounter = 0x8015CD68;
constexpr u32 gmMainLib_GetSingleplayerTime = 0x8015CD74;
constexpr u32 gmMainLib_8015CD80 = 0x8015CD80;
constexpr u32 gmMainLib_GetPowerCount = 0x8015CD8C;
constexpr u32 gm_GetPowerTime = 0x8015CD98;
constexpr u32 gmMainLib_GetTotalDamage = 0x8015CDA4;
constexpr u32 gmMainLib_GetKOTotal = 0x8015CDB0;
constexpr u32 gmMainLib_GetSelfDestructTotal = 0x8015CDBC;
constexpr u32 gmMainLib_8015CDC8 = 0x8015CDC8;
constexpr u32 gmMainLib_8015CDD4 = 0x8015CDD4;
constexpr u32 gmMainLib_8015CDE0 = 0x8015CDE0;
constexpr u32 gmMainLib_8015CDEC = 0x8015CDEC;
constexpr u32 gmMainLib_8015CE44 = 0x8015CE44;
constexpr u32 gmMainLib_8015CEB4 = 0x8015CEB4;
constexpr u32 gmMainLib_8015CEFC = 0x8015CEFC;
constexpr u32 gmMainLib_8015CF5C = 0x8015CF5C;
constexpr u32 gmMainLib_8015CF70 = 0x8015CF70;
constexpr u32 gmMainLib_8015CF84 = 0x8015CF84;
constexpr u32 gmMainLib_8015CF94 = 0x8015CF94;
constexpr u32 gmMainLib_8015CFB4 = 0x8015CFB4;
constexpr u32 gmMainLib_8015CFCC = 0x8015CFCC;
constexpr u32 gmMainLib_8015D00C = 0x8015D00C;
constexpr u32 gmMainLib_8015D06C = 0x8015D06C;
constexpr u32 gmMainLib_8015D084 = 0x8015D084;
constexpr u32 gmMainLib_8015D0C0 = 0x8015D0C0;
constexpr u32 gmMainLib_8015D0D8 = 0x8015D0D8;
constexpr u32 gmMainLib_8015D0F4 = 0x8015D0F4;
constexpr u32 gmMainLib_8015D134 = 0x8015D134;
constexpr u32 gmMainLib_8015D194 = 0x8015D194;
constexpr u32 gmMainLib_8015D1AC = 0x8015D1AC;
constexpr u32 gmMainLib_8015D1C8 = 0x8015D1C8;
constexpr u32 gmMainLib_8015D1E8 = 0x8015D1E8;
constexpr u32 gmMainLib_8015D200 = 0x8015D200;
constexpr u32 gmMainLib_8015D21C = 0x8015D21C;
constexpr u32 gmMainLib_8015D25C = 0x8015D25C;
constexpr u32 gmMainLib_8015D2BC = 0x8015D2BC;
constexpr u32 gmMainLib_8015D2D4 = 0x8015D2D4;
constexpr u32 gmMainLib_8015D2F0 = 0x8015D2F0;
constexpr u32 gmMainLib_8015D310 = 0x8015D310;
constexpr u32 gmMainLib_8015D328 = 0x8015D328;
constexpr u32 gmMainLib_8015D344 = 0x8015D344;
constexpr u32 gmMainLib_8015D384 = 0x8015D384;
constexpr u32 gmMainLib_8015D3E4 = 0x8015D3E4;
constexpr u32 gmMainLib_8015D3FC = 0x8015D3FC;
constexpr u32 gmMainLib_8015D418 = 0x8015D418;
constexpr u32 gmMainLib_8015D438 = 0x8015D438;
constexpr u32 gmMainLib_8015D450 = 0x8015D450;
constexpr u32 gmMainLib_8015D48C = 0x8015D48C;
constexpr u32 gmMainLib_8015D4A8 = 0x8015D4A8;
constexpr u32 gmMainLib_8015D4E8 = 0x8015D4E8;
constexpr u32 gmMainLib_8015D508 = 0x8015D508;
constexpr u32 gmMainLib_8015D5DC = 0x8015D5DC;
constexpr u32 gmMainLib_8015D640 = 0x8015D640;
constexpr u32 gmMainLib_8015D6A4 = 0x8015D6A4;
constexpr u32 gmMainLib_8015D6BC = 0x8015D6BC;
constexpr u32 gmMainLib_8015D6D8 = 0x8015D6D8;
constexpr u32 gmMainLib_8015D6F8 = 0x8015D6F8;
constexpr u32 gmMainLib_8015D710 = 0x8015D710;
constexpr u32 gmMainLib_8015D72C = 0x8015D72C;
constexpr u32 gmMainLib_8015D74C = 0x8015D74C;
constexpr u32 gmMainLib_8015D764 = 0x8015D764;
constexpr u32 gmMainLib_8015D780 = 0x8015D780;
constexpr u32 gmMainLib_8015D7A4 = 0x8015D7A4;
constexpr u32 gmMainLib_8015D7BC = 0x8015D7BC;
constexpr u32 gmMainLib_8015D7D4 = 0x8015D7D4;
constexpr u32 gmMainLib_8015D7EC = 0x8015D7EC;
constexpr u32 gmMainLib_8015D804 = 0x8015D804;
constexpr u32 gmMainLib_8015D818 = 0x8015D818;
constexpr u32 gmMainLib_8015D888 = 0x8015D888;
constexpr u32 gmMainLib_8015D8B0 = 0x8015D8B0;
constexpr u32 gmMainLib_8015D8D8 = 0x8015D8D8;
constexpr u32 gmMainLib_8015D8FC = 0x8015D8FC;
constexpr u32 gmMainLib_8015D924 = 0x8015D924;
constexpr u32 gmMainLib_8015D94C = 0x8015D94C;
constexpr u32 gmMainLib_8015D970 = 0x8015D970;
constexpr u32 gmMainLib_8015D984 = 0x8015D984;
constexpr u32 gmMainLib_8015D9F4 = 0x8015D9F4;
constexpr u32 gmMainLib_8015DA1C = 0x8015DA1C;
constexpr u32 gmMainLib_8015DA40 = 0x8015DA40;
constexpr u32 gmMainLib_8015DA68 = 0x8015DA68;
constexpr u32 gmMainLib_8015DA90 = 0x8015DA90;
constexpr u32 gmMainLib_8015DAB4 = 0x8015DAB4;
constexpr u32 gmMainLib_8015DADC = 0x8015DADC;
constexpr u32 gmMainLib_8015DB00 = 0x8015DB00;
constexpr u32 gmMainLib_8015DB0C = 0x8015DB0C;
constexpr u32 gmMainLib_8015DB18 = 0x8015DB18;
constexpr u32 gmMainLib_8015DB2C = 0x8015DB2C;
constexpr u32 gmMainLib_8015DB6C = 0x8015DB6C;
constexpr u32 gmMainLib_8015DB80 = 0x8015DB80;
constexpr u32 gmMainLib_8015DBF4 = 0x8015DBF4;
constexpr u32 gmMainLib_8015EA80 = 0x8015EA80;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gmMainLib_8015ECBC = 0x8015ECBC;
constexpr u32 gmMainLib_8015ED30 = 0x8015ED30;
constexpr u32 GetRumbleSettingOfPort = 0x8015ED3C;
constexpr u32 gmMainLib_SetRumbleEnabled = 0x8015ED4C;
constexpr u32 gmMainLib_8015ED5C = 0x8015ED5C;
constexpr u32 gmMainLib_8015ED68 = 0x8015ED68;
constexpr u32 gmMainLib_8015ED74 = 0x8015ED74;
constexpr u32 gmMainLib_8015ED80 = 0x8015ED80;
constexpr u32 gmMainLib_GetUnlockedCharactersBitmaskPtr = 0x8015ED8C;
constexpr u32 gmMainLib_8015ED98 = 0x8015ED98;
constexpr u32 gmMainLib_8015EDA4 = 0x8015EDA4;
constexpr u32 gmMainLib_8015EDB0 = 0x8015EDB0;
constexpr u32 gmMainLib_8015EDBC = 0x8015EDBC;
constexpr u32 gmMainLib_8015EDC8 = 0x8015EDC8;
constexpr u32 gmMainLib_8015EDD4 = 0x8015EDD4;
constexpr u32 gmMainLib_8015EDE4 = 0x8015EDE4;
constexpr u32 gmMainLib_8015EDF8 = 0x8015EDF8;
constexpr u32 gmMainLib_8015EE0C = 0x8015EE0C;
constexpr u32 gmMainLib_8015EE1C = 0x8015EE1C;
constexpr u32 gmMainLib_8015EE30 = 0x8015EE30;
constexpr u32 gmMainLib_8015EE44 = 0x8015EE44;
constexpr u32 gmMainLib_8015EE54 = 0x8015EE54;
constexpr u32 gmMainLib_8015EE68 = 0x8015EE68;
constexpr u32 gmMainLib_8015EE90 = 0x8015EE90;
constexpr u32 gmMainLib_8015EEA0 = 0x8015EEA0;
constexpr u32 gmMainLib_8015EEB4 = 0x8015EEB4;
constexpr u32 gmMainLib_8015EEC8 = 0x8015EEC8;
constexpr u32 gmMainLib_8015EF30 = 0x8015EF30;
constexpr u32 InitializePersistentNameData = 0x8015EF84;
constexpr u32 gmMainLib_8015F150 = 0x8015F150;
constexpr u32 gmMainLib_8015F260 = 0x8015F260;
constexpr u32 gmMainLib_8015F464 = 0x8015F464;
constexpr u32 gmMainLib_8015F490 = 0x8015F490;
constexpr u32 gmMainLib_8015F4BC = 0x8015F4BC;
constexpr u32 gmMainLib_8015F4E8 = 0x8015F4E8;
constexpr u32 gmMainLib_8015F4F4 = 0x8015F4F4;
constexpr u32 gmMainLib_8015F500 = 0x8015F500;
constexpr u32 gmMainLib_8015F588 = 0x8015F588;
constexpr u32 gmMainLib_8015F600 = 0x8015F600;
constexpr u32 gmMainLib_8015FA34 = 0x8015FA34;
constexpr u32 gmMainLib_8015FB68 = 0x8015FB68;
constexpr u32 gmMainLib_8015FBA4 = 0x8015FBA4;
constexpr u32 gmMainLib_8015FC74 = 0x8015FC74;
constexpr u32 gmMainLib_8015FCC0 = 0x8015FCC0;
constexpr u32 gm_801623FC = 0x801623FC;
constexpr u32 gm_IncrementPowerCount = 0x80162B98;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_80164600 = 0x80164600;
constexpr u32 gm_8016468C = 0x8016468C;
constexpr u32 gm_801647D0 = 0x801647D0;
constexpr u32 gm_80164ABC = 0x80164ABC;
constexpr u32 gm_80164F18 = 0x80164F18;
constexpr u32 gm_8016505C = 0x8016505C;
constexpr u32 gm_8017297C = 0x8017297C;
constexpr u32 gm_801729EC = 0x801729EC;
constexpr u32 gm_801741FC = 0x801741FC;
constexpr u32 gm_80174238 = 0x80174238;
constexpr u32 mnName_8023749C = 0x8023749C;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_80305058 = 0x80305058;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_80311960 = 0x80311960;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 OSGetResetCode = 0x803486B4;
constexpr u32 TUL_VISetConfigure = 0x80376718;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 gmMainLib_DefaultGameRules = 0x803D4A48;
constexpr u32 gmMainLib_DefaultGamePrefs = 0x803D4A60;
constexpr u32 gmMainLib_803D4A80 = 0x803D4A80;
constexpr u32 path_1203 = 0x803D4ABC;  // @1203
constexpr u32 GXNtsc480IntDf = 0x80401168;
constexpr u32 gmMainLib_8045A6C0 = 0x8045A6C0;
constexpr u32 gmMainLib_8046B0F0 = 0x8046B0F0;
constexpr u32 gmHomeRun_VsModeData = 0x80497618;
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
constexpr u32 gmMainLib_804D3EE4 = 0x804D3EE4;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 db_804D6B20 = 0x804D6B20;
constexpr u32 const_1157 = 0x804DA228;  // @1157
}  // namespace at

namespace sb = save_block;

// Compared for equality in gmMainLib_8015FCC0, so no other reset code counts as warm.
constexpr u32 kWarmResetCode = 0x80000000;
// gmMainLib_8015ECBC stores one of these two ids in the rules, the rare one only when two
// conditions and a random draw agree.
constexpr u32 kMenuMusic = 52;
constexpr u32 kMenuMusicRare = 54;
// The reset value of a player setting is 5, not zero, so clearing the byte with a zero fill would
// not restore it.
constexpr u32 kPlayerSettingReset = 5;
constexpr u32 kSetupByteReset = 9;

// The pointer word is read from guest memory at each use. Nothing here keeps a host-side copy, so
// a changed pointer takes effect at the next access.
u32 block(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_804D3EE0); }
// Returned by reference because r3 is both the first argument and the result. A handler must save
// its argument before it makes a call or stores a result, or the value is lost.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 fighter_record(Cpu& cpu, u32 i) { return sb::fighter_record(block(cpu), i); }
// Banks are stepped by their own size rather than by slots times record size. Neither bank nor
// slot is checked against a limit.
u32 name_record(u32 b, u32 bank, u32 slot) {
  return b + sb::name_banks + sb::name::kBankSize * bank + sb::name::kSize * slot;
}
// A name index as a signed word (signed division) or as an unsigned byte.
u32 name_record_signed(Cpu& cpu, i32 n) {
  // Division truncates toward zero, so a negative n gives a zero or negative bank and slot.
  // Converted to u32 they wrap, and the address lands below the first record.
  return name_record(block(cpu), u32(n / i32(sb::name::kPerBank)), u32(n % i32(sb::name::kPerBank)));
}
// Serves the reset paths, which count names upward from zero or narrow the argument to a byte
// first, so the sign never matters there.
u32 name_record_byte(Cpu& cpu, u32 n) {
  return name_record(block(cpu), n / sb::name::kPerBank, n % sb::name::kPerBank);
}

// Where an accessor works: a fixed block offset, or an element of an array
// there indexed by the low byte of r3 or by the whole word.
enum class Index { none, byte, word };
// Describes a place at compile time, so one handler template can serve many ports. For indexed
// places the address depends on r3 and must be worked out before r3 is overwritten. The index is
// not checked: byte indexing turns 0x103 into element 3, word indexing keeps it whole.
template <u32 Offset, u32 Stride = 0, Index I = Index::none>
struct At {
  static u32 address(Cpu& cpu) {
    // A fixed place ignores r3, which leaves that register free to carry the value in the setters.
    if constexpr (I == Index::none) return block(cpu) + Offset;
    else if constexpr (I == Index::byte) return block(cpu) + Offset + Stride * u8(r3(cpu));
    else return block(cpu) + Offset + Stride * r3(cpu);
  }
};
// One field across the fighter records: the index steps by a whole record, and only the low byte
// of r3 selects it.
template <u32 Field>
using FighterField = At<sb::fighters + Field, sb::fighter::kSize, Index::byte>;
// An array of 32-bit words: r3 = 5 gives the address 20 bytes past Offset.
template <u32 Offset>
using Word = At<Offset, 4, Index::word>;

// Hands back a guest address, through which the caller reads and writes the block directly; later
// changes to the block show through it.
template <class Place>
void address_getter(Cpu& cpu) { r3(cpu) = Place::address(cpu); }
// The address is computed from the index in r3 before the loaded value replaces that index.
template <class Place>
void byte_getter(Cpu& cpu) { r3(cpu) = rt::read8(cpu, Place::address(cpu)); }
// ValueReg is 3 for a fixed place and 4 for an indexed one, where r3 already holds the index. The
// two must match, or the index itself would be stored as the value.
template <class Place, u32 ValueReg>
void byte_setter(Cpu& cpu) { rt::write8(cpu, Place::address(cpu), u8(cpu.regs.gpr[ValueReg])); }
template <class Place>
void word_getter(Cpu& cpu) { r3(cpu) = rt::read32(cpu, Place::address(cpu)); }
template <class Place, u32 ValueReg>
void word_setter(Cpu& cpu) { rt::write32(cpu, Place::address(cpu), cpu.regs.gpr[ValueReg]); }

// The address a sub-record getter returns, plus an index into it.
template <u32 Getter, u32 Offset>
void sub_record_element(Cpu& cpu) {
  // Saved first, because the getter called below returns its address in r3.
  const u32 i = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The elements are words: index 3 with Offset 0x4C gives the getter's result plus 0x58.
  r3(cpu) = call_args<kBody, Getter>(cpu) + Offset + 4 * i;
}

// The option-flag byte of the card data.
u32 option_flags(Cpu& cpu) { return block(cpu) + sb::option_flags; }
// The result is the masked bit itself, not 1: testing 0x04 yields 4 or 0, so callers should
// compare with zero.
template <u32 Mask>
void option_test(Cpu& cpu) { r3(cpu) = rt::read8(cpu, option_flags(cpu)) & Mask; }
// Read, change and write back, because the other bits of the byte hold independent options.
template <u32 Mask>
void option_set(Cpu& cpu) {
  const u32 flags = option_flags(cpu);
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) | Mask));
}
// The complement is cut to a byte before the store, so just the bits in Mask are dropped and the
// others keep their state.
template <u32 Mask>
void option_clear(Cpu& cpu) {
  const u32 flags = option_flags(cpu);
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & ~Mask));
}

// The flag halfword of a fighter record, bits counted from its top.
template <u32 Bit, u32 Width = 1>
void fighter_flag_getter(Cpu& cpu) {
  r3(cpu) = u32(rt::read_bits(cpu, fighter_record(cpu, u8(r3(cpu))), sb::fighter::flags, Bit, Width, false));
}
// The value comes from r4 and is masked to Width, so it cannot spill into the neighbouring field.
// For a 3-bit field a value of 9 is stored as 1.
template <u32 Bit, u32 Width = 1>
void fighter_flag_setter(Cpu& cpu) {
  rt::write_bits(cpu, fighter_record(cpu, u8(r3(cpu))), sb::fighter::flags, Bit, Width,
                 cpu.regs.gpr[4] & ((1u << Width) - 1));
}
// The byte offset is a parameter because one completion flag lives in completion_byte and the
// others in the flag halfword.
template <u32 Byte, u32 Bit>
void raise_fighter_flag(Cpu& cpu, u32 i) { rt::write_bits(cpu, fighter_record(cpu, i), Byte, Bit, 1, 1); }
// Can only raise the flag; unlike fighter_flag_setter it takes no value from r4.
template <u32 Bit>
void fighter_flag_raiser(Cpu& cpu) { raise_fighter_flag<sb::fighter::flags, Bit>(cpu, u8(r3(cpu))); }

// The shift of the guest's slw: counts of 32..63 shift everything out.
u32 completion_mask(u32 i) { return (i & 32) != 0 ? 0 : 1u << (i & 31); }
// The call to gmMainLib_8015ED98 replaces r3 with the base of the completion words, so callers
// save their fighter index beforehand.
u32 completion_word(Cpu& cpu, u32 offset) { return call_args<kBody, at::gmMainLib_8015ED98>(cpu) + offset; }
template <u32 Offset>
void completion_test(Cpu& cpu) {
  const u32 i = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Returns the fighter's bit in place, so fighter 5 yields 0x20 rather than 1.
  r3(cpu) = rt::read32(cpu, completion_word(cpu, Offset)) & completion_mask(i);
}
// Keeps one fact in two places: a flag in the fighter's own record and the fighter's bit in a
// completion word shared by all. The flag getter reads the first, completion_test the second. They
// are cleared apart, the flag halfword by gmMainLib_8015EEC8 and the words by gmMainLib_8015F464,
// so clearing one leaves the other.
template <u32 Offset, u32 FlagByte, u32 FlagBit>
void completion_set(Cpu& cpu) {
  const u32 i = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Uses the saved index; it has to, since the completion_word call that follows overwrites r3.
  raise_fighter_flag<FlagByte, FlagBit>(cpu, i);
  const u32 word = completion_word(cpu, Offset);
  // The index goes through completion_mask, so 32 to 63 leave the word as it was.
  rt::write32(cpu, word, rt::read32(cpu, word) | completion_mask(i));
}

// Bit sets of u32 words, bit i in word i / 32 under 1 << (i mod 32).
template <u32 Array>
u32 bit_word(Cpu& cpu) { return block(cpu) + Array + 4 * (r3(cpu) >> 5); }
u32 bit_mask(Cpu& cpu) { return 1u << (r3(cpu) & 31); }
// Both the word address and the mask are derived from r3, so r3 has to stay untouched between the
// two.
template <u32 Array>
void bit_set(Cpu& cpu) {
  const u32 word = bit_word<Array>(cpu);
  rt::write32(cpu, word, rt::read32(cpu, word) | bit_mask(cpu));
}
// The counterpart of bit_set. Clearing the set that record_once tests lets the same event be
// recorded again, with a new time stamp.
template <u32 Array>
void bit_clear(Cpu& cpu) {
  const u32 word = bit_word<Array>(cpu);
  rt::write32(cpu, word, rt::read32(cpu, word) & ~bit_mask(cpu));
}
// Returns the bit in place. For index 31 that is 0x80000000, negative as a signed word, so the
// result should be compared with zero and not for being positive.
template <u32 Array>
void bit_test(Cpu& cpu) { r3(cpu) = rt::read32(cpu, bit_word<Array>(cpu)) & bit_mask(cpu); }

// Bits 0..24 of a word of a sub-record, the getter called again before each test.
template <u32 Getter, u32 Offset>
void all_fighter_bits_set(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < sb::fighter::kCount; ++i) {
    // The getter call overwrites r3, so neither exit can rely on its old content and each sets the
    // result itself.
    const u32 word = rt::read32(cpu, call_args<kBody, Getter>(cpu) + Offset);
    if ((word & (1u << i)) == 0) {
      r3(cpu) = 0;
      return;
    }
  }
  r3(cpu) = 1;
}

// Records an event once: its time stamp and two bits, unless the test bit is set.
template <u32 Frame, u32 Test, u32 Times, u32 First, u32 Second>
void record_once(Cpu& cpu) {
  // Saved because the test, the clock and both bit setters all use r3.
  const u32 i = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  // A repeat returns 0 before the clock is read, so the first time stamp is kept.
  if (call_args<kBody, Test>(cpu, i) != 0) {
    r3(cpu) = 0;
    return;
  }
  const u32 now = call_args<kBody, at::lbTime_GetTimeInSeconds>(cpu);
  // Times holds one word per event, indexed by i directly, whereas the bit sets pack 32 events
  // into a word.
  rt::write32(cpu, block(cpu) + Times + 4 * i, now);
  // First fills the pending or won set and Second the set tested above. Both receive the saved
  // index, since each call may change r3.
  call_args<kBody, First>(cpu, i);
  call_args<kBody, Second>(cpu, i);
  r3(cpu) = 1;
}

// 1 << i as a 64-bit value, from the toolchain's shift.
u64 event_bit(Cpu& cpu, u32 i) {
  // The 64-bit value 1 is passed as high word 0 and low word 1, followed by the count. The result
  // comes back with its high half in r3 and its low half in r4: i = 35 gives r3 = 8 and r4 = 0.
  call_args<kBody, at::__shl2i>(cpu, 0, 1, i);
  return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
}

// Passing kNone makes gmMainLib_8015CE44 answer with the port's own setting instead of a name's.
void gmMainLib_8015CDEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Six ports are asked, but gmMainLib_8015CE44 returns 0 for ports 4 and 5. The null test below
  // is therefore needed, and four bytes are written.
  for (u32 port = 0; port < 6; ++port) {
    const u32 setting = call_args<kBody, at::gmMainLib_8015CE44>(cpu, port, sb::name::kNone);
    if (setting != 0) rt::write8(cpu, setting, kPlayerSettingReset);
  }
}

// Returns the address of the player setting that applies: the name's if a name is given, whatever
// the port, otherwise the port's. A port above 3 without a name yields 0, which callers must test
// for before writing.
void gmMainLib_8015CE44(Cpu& cpu) {
  const i32 port = i32(r3(cpu)), n = i32(cpu.regs.gpr[4]);
  if (n != i32(sb::name::kNone))
    r3(cpu) = name_record_signed(cpu, n) + sb::name::player_setting;
  else
    r3(cpu) = port <= 3 ? block(cpu) + sb::port_settings + u32(port) : 0;
}

void gmMainLib_8015CEB4(Cpu& cpu) {
  // Saved because event_bit makes a call that returns its result in r3 and r4.
  const u32 i = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u64 bit = event_bit(cpu, i);
  // The mask is one 64-bit value, so the array helpers with their 32-bit words do not fit here.
  // The block pointer is read after the call.
  const u32 mask = block(cpu) + sb::event_cleared_bits;
  rt::write64(cpu, mask, rt::read64(cpu, mask) | bit);
}

void gmMainLib_8015CEFC(Cpu& cpu) {
  const u32 i = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u64 bit = event_bit(cpu, i);
  // Reduced to 1 or 0 because r3 holds 32 bits: the raw masked value for event 32 or above would
  // lose its only set bit there.
  r3(cpu) = (rt::read64(cpu, block(cpu) + sb::event_cleared_bits) & bit) != 0 ? 1 : 0;
}

void gmMainLib_8015CF84(Cpu& cpu) { rt::write8(cpu, block(cpu) + sb::event_flag, 1); }
// Any nonzero byte counts as set and is returned as 1.
void gmMainLib_8015CF94(Cpu& cpu) { r3(cpu) = rt::read8(cpu, block(cpu) + sb::event_flag) != 0 ? 1 : 0; }

// Checks the first flag of each fighter record, the one gmMainLib_8015D48C reads for a single
// fighter. It does not consult the completion words, and stops with 0 at the first fighter lacking
// the flag.
void gmMainLib_8015D508(Cpu& cpu) {
  for (u32 i = 0; i < sb::fighter::kCount; ++i) {
    if (rt::read_bits(cpu, fighter_record(cpu, i), sb::fighter::flags, 0, 1, false) == 0) {
      r3(cpu) = 0;
      return;
    }
  }
  r3(cpu) = 1;
}

void gmMainLib_8015DB18(Cpu& cpu) {
  const u32 count = block(cpu) + sb::how_to_play_count;
  // The count is a byte without an upper stop: after 255 it goes back to 0.
  rt::write8(cpu, count, u8(rt::read8(cpu, count) + 1));
}

// The new value comes from lbTime_8000AF74, given the old counter and 1, so any limit on the
// counter is that function's matter and not enforced here.
void gmMainLib_8015DB2C(Cpu& cpu) {
  const u32 i = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 counter = rt::read8(cpu, block(cpu) + sb::challenger_counters + i);
  const u32 raised = call_args<kBody, at::lbTime_8000AF74>(cpu, counter, 1);
  // The block pointer is read again after the call, and only the low byte of the result is kept.
  rt::write8(cpu, block(cpu) + sb::challenger_counters + i, u8(raised));
}

// Puts every one of the eleven challenger counters back to zero, one byte each.
void gmMainLib_8015DB80(Cpu& cpu) {
  for (u32 k = 0; k < 11; ++k) rt::write8(cpu, block(cpu) + sb::challenger_counters + k, 0);
}

// A stored name index after name n was deleted: n itself becomes `gone`,
// the names above it move down by one, no name stays no name.
void follow_deletion(Cpu& cpu, u32 addr, u32 n, u32 gone) {
  // The value is read once and the branches exclude each other, so a byte is changed at most once
  // per call.
  const u32 v = rt::read8(cpu, addr);
  if (v == n)
    rt::write8(cpu, addr, u8(gone));
  else if (v > n && v != sb::name::kNone)
    rt::write8(cpu, addr, u8(v - 1));
}
// Visits the name byte of each player entry in one set-up; the entries lie kPlayerStride bytes
// apart and their other bytes are left alone.
void follow_deletion_in_setup(Cpu& cpu, u32 setup, u32 n) {
  for (u32 e = 0; e < sb::setup::kPlayers; ++e)
    follow_deletion(cpu, setup + sb::setup::player_name + sb::setup::kPlayerStride * e, n, sb::name::kNone);
}
// The set-ups follow one another at a fixed size. The index is not checked, so k must be below
// kMatchSetups.
u32 match_setup(Cpu& cpu, u32 k) { return block(cpu) + sb::match_setups + sb::kMatchSetupSize * k; }

// Corrects stored references to names only; it does not move or clear the name records themselves.
void gmMainLib_8015DBF4(Cpu& cpu) {
  const u32 n = u8(r3(cpu));
  // Single bytes that hold a name index, given as offsets from the start of the block.
  for (const u32 offset : {0x520u, 0x526u, 0x52Cu, 0x534u, 0x586u})
    follow_deletion(cpu, block(cpu) + offset, n, sb::name::kNone);
  // This set-up is reached through its own guest address and not through the block pointer.
  follow_deletion_in_setup(cpu, at::gmHomeRun_VsModeData, n);
  // The last set-up is visited first and again at the end.
  follow_deletion_in_setup(cpu, match_setup(cpu, 12), n);
  follow_deletion_in_setup(cpu, match_setup(cpu, 6), n);
  for (u32 k = 0; k < sb::kMatchSetups; ++k) {
    if (k != sb::kTrainingSetup) follow_deletion_in_setup(cpu, match_setup(cpu, k), n);
  }
  // In these three rule bytes a reference to the deleted name becomes 0 instead of the no-name
  // value; larger indices move down as elsewhere.
  for (const u32 offset : {0x10u, 0x11u, 0x13u})
    follow_deletion(cpu, block(cpu) + sb::game_rules + offset, n, 0);
}

// Puts the settings that belong to ports and match set-ups back to their reset values. The
// settings kept in name records are not touched here.
void gmMainLib_8015EA80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 200);
  for (u32 port = 0; port < 4; ++port) {
    const u32 setting = block(cpu) + sb::port_settings + port;
    if (setting != 0) rt::write8(cpu, setting, kPlayerSettingReset);
  }
  for (u32 k = 0; k < sb::kMatchSetups; ++k) {
    // The training set-up is passed over, so its player bytes keep whatever they held.
    if (k == sb::kTrainingSetup) continue;
    for (u32 e = 0; e < sb::setup::kPlayers; ++e)
      rt::write8(cpu, match_setup(cpu, k) + sb::setup::player_byte_8 + sb::setup::kPlayerStride * e,
                 kSetupByteReset);
  }
}

// Draws the menu music anew and stores the id in the rules, from where gmMainLib_8015ECB0 reads it
// back.
void gmMainLib_8015ECBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The block address is taken once, before the calls, and used for the store at the end.
  const u32 b = block(cpu);
  u32 id = kMenuMusic;
  // The order matters: the random number is drawn only if both earlier calls return nonzero.
  // Drawing it regardless would advance the generator and change later random results.
  if (call_args<kBody, at::gm_80164600>(cpu) != 0 && call_args<kBody, at::gm_80164ABC>(cpu) != 0 &&
      call_args<kBody, at::TUL_Randi>(cpu, 4) == 0)
    id = kMenuMusicRare;
  rt::write8(cpu, b + sb::game_rules + sb::rules::menu_music, u8(id));
}

// Beyond clearing option 0x02 this restores the stage switch word from the default preferences, so
// switch choices made earlier do not outlive the option. The other option clears touch just the
// flag byte.
void gmMainLib_8015EE68(Cpu& cpu) {
  option_clear<0x02>(cpu);
  rt::write32(cpu, block(cpu) + sb::game_prefs + sb::prefs::stage_switch_bits,
              rt::read32(cpu, at::gmMainLib_DefaultGamePrefs + sb::prefs::stage_switch_bits));
}

// K tells which call site in the guest function is meant when that function calls the same target
// more than once; kSoleSite stands for a single call. It must follow the guest function that the
// helper is used in.
template <u32 K = rt::kSoleSite>
void clear_play_stats_from(Cpu& cpu, u32 stats) {
  call_args<kBody, at::gmMainLib_8015EF30, K>(cpu, stats);
}

void gmMainLib_8015EEC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  for (u32 i = 0; i < sb::fighter::kCount; ++i)
    call_args<kBody, at::memzero, 0>(cpu, fighter_record(cpu, i) + sb::fighter::flags, sb::fighter::kModeRecordsSize);
  // One clear starting at the event-cleared mask covers the event area. It is the second memzero
  // site, after the one in the loop.
  call_args<kBody, at::memzero, 1>(cpu, block(cpu) + sb::event_cleared_bits, sb::kEventAreaSize);
}

// Clears the statistics record that fighter records and name records both embed. r3 gives its
// address, so the same code serves either kind.
void gmMainLib_8015EF30(Cpu& cpu) {
  const u32 p = r3(cpu);
  // The bytes at 0x02 and 0x03 are not written by any store here and keep their values; a plain
  // fill of the whole record would not be equivalent.
  rt::write16(cpu, p + 0x00, 0);
  for (const u32 offset : {0x04u, 0x08u, 0x0Cu, 0x10u}) rt::write32(cpu, p + offset, 0);
  for (const u32 offset : {0x18u, 0x1Au, 0x1Cu, 0x1Eu}) rt::write16(cpu, p + offset, 0);
  // The stores are independent zeros, so their order has no effect on the result. Together with
  // those above they reach up to 0x43.
  for (const u32 offset : {0x20u, 0x24u, 0x14u, 0x28u, 0x2Cu, 0x30u, 0x34u, 0x3Cu, 0x40u, 0x38u})
    rt::write32(cpu, p + offset, 0);
}

// A name record's counts and statistics; its text and slot flag stay.
template <u32 K = rt::kSoleSite>
void reset_name_stats(Cpu& cpu, u32 rec) {
  // One 16-bit count per possible opposing name, hence kCount of the names and not of the
  // fighters.
  for (u32 k = 0; k < sb::name::kCount; ++k) rt::write16(cpu, rec + sb::name::opponent_counts + 2 * k, 0);
  clear_play_stats_from<K>(cpu, rec + sb::name::stats);
  // One 32-bit time per fighter.
  for (u32 k = 0; k < sb::fighter::kCount; ++k) rt::write32(cpu, rec + sb::name::fighter_times + 4 * k, 0);
  // This byte gets the reset value 5, the same that gmMainLib_8015CDEC gives to the ports.
  rt::write8(cpu, rec + sb::name::player_setting, kPlayerSettingReset);
}

// A fighter record's opponent counts and statistics.
template <u32 K = rt::kSoleSite>
void reset_fighter_versus(Cpu& cpu, u32 i) {
  const u32 rec = fighter_record(cpu, i);
  for (u32 k = 0; k < sb::fighter::kCount; ++k) rt::write16(cpu, rec + sb::fighter::opponent_counts + 2 * k, 0);
  clear_play_stats_from<K>(cpu, rec + sb::fighter::stats);
}

void InitializePersistentNameData(Cpu& cpu) {
  // Only the low byte selects the name, and it is not checked against the number of names.
  const u32 n = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, 56);
  reset_name_stats(cpu, name_record_byte(cpu, n));
}

// Covers all fighters, while reset_general_region does the same work inline as part of its wider
// reset.
void gmMainLib_8015F150(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 i = 0; i < sb::fighter::kCount; ++i) reset_fighter_versus(cpu, i);
}

// Resets the numbers of all names. Since the text and slot flag stay, the names themselves remain
// in use.
void gmMainLib_8015F260(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  for (u32 n = 0; n < sb::name::kCount; ++n) reset_name_stats(cpu, name_record_byte(cpu, n));
}

// Offset and Size come from the port table and must describe the same area, since nothing here
// relates the two. The sizes in use are 32, 8 and 376 bytes.
template <u32 Offset, u32 Size>
void clear_area(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::memzero>(cpu, block(cpu) + Offset, Size);
}

// The default name of a fresh slot, ended by the end byte. The field holds
// nine bytes with the end byte: a longer default is cut there rather than
// run over the record's flags and the next record.
constexpr u32 kNameField = 9;
void copy_default_name(Cpu& cpu, u32 rec, u32 source) {
  const u32 text = rec + sb::name::text;
  // Without a default the end byte goes into the first position, which makes the name empty.
  if (source == 0) {
    rt::write8(cpu, text, rt::read8(cpu, at::gmMainLib_804D3EE4));
    return;
  }
  for (u32 k = 0;; ++k) {
    const u8 c = rt::read8(cpu, source + k);
    // The end byte is a value in guest memory and is read for each character, not assumed to be a
    // fixed constant.
    const u8 end = rt::read8(cpu, at::gmMainLib_804D3EE4);
    // The limit is tested before the character is stored. At k = 8, the ninth byte, the end byte
    // is written whatever the source holds, so a ten-character default keeps its first eight
    // characters.
    if (k + 1 == kNameField) {
      rt::write8(cpu, text + k, end);
      return;
    }
    // The end byte itself is copied before the loop stops, so a short name is closed without a
    // further store.
    rt::write8(cpu, text + k, c);
    if (c == end) return;
  }
}

// Region 1 of gmMainLib_8015F600: fighter statistics, trophies, preferences and card data. A
// nonzero keep, as passed at boot, leaves out the trophy handed out after the clear and the steps
// at the end.
void reset_general_region(Cpu& cpu, u32 keep) {
  for (u32 i = 0; i < sb::fighter::kCount; ++i) reset_fighter_versus<0>(cpu, i);
  // The trophy area must be cleared before the block below unlocks a trophy, or that unlock would
  // be wiped again.
  call_args<kBody, at::memzero, 0>(cpu, block(cpu) + sb::trophy_count, sb::kTrophyAreaSize);
  call_args<kBody, at::Toy_80311960>(cpu);
  if (keep == 0) {
    call_args<kBody, at::Toy_803124BC>(cpu);
    const f64 weight = f32_at(cpu, at::const_1157);
    // The float argument goes into both halves of the paired-single register f1.
    cpu.regs.fpr[1] = {weight, weight};
    const u32 toy = call_args<kBody, at::Toy_80305058>(cpu, 2, 99, 0);
    // The toy number is the low halfword of the result with its sign extended, so 0xFFFF is passed
    // on as -1.
    call_args<kBody, at::Toy_SetUnlockState>(cpu, u32(i32(i16(toy))), 1);
  }
  const u32 prefs = block(cpu) + sb::game_prefs;
  // Copied eight bytes at a time, so kSize has to stay a multiple of eight; otherwise the last
  // step would run past both tables.
  for (u32 k = 0; k < sb::prefs::kSize; k += 8)
    rt::write64(cpu, prefs + k, rt::read64(cpu, at::gmMainLib_DefaultGamePrefs + k));
  const u32 language = call_args<kBody, at::lbLang_GetLanguageSetting>(cpu);
  // The saved language is set again after the preferences have been replaced. Setting 1 is saved
  // as 1, any other as 0.
  call_args<kBody, at::lbLang_SetSavedLanguage>(cpu, language == 1 ? 1 : 0);
  call_args<kBody, at::memzero, 1>(cpu, block(cpu) + sb::card_data, sb::kCardDataSize);
  call_args<kBody, at::gm_801623FC>(cpu, 50);
  call_args<kBody, at::gm_IncrementPowerCount>(cpu);
  if (keep != 0) return;
  // Compared as a signed number, so a negative result ends the reset as zero does.
  if (i32(call_args<kBody, at::Toy_803048C0>(cpu, 165)) <= 0) return;
  // The final call is made only if this query returns 0; a nonzero answer means there is nothing
  // left to do.
  if (call_args<kBody, at::gm_80164430>(cpu, 20) != 0) return;
  call_args<kBody, at::gm_80164504>(cpu, 20);
}

// Regions 2 to 8 are the name banks 0 to 6. Region 3, for example, covers the names from kPerBank
// up to 2 * kPerBank - 1.
void reset_name_bank(Cpu& cpu, u32 region) {
  for (u32 j = 0; j < sb::name::kPerBank; ++j) {
    const u32 n = u8((region - 2) * sb::name::kPerBank + j);
    const u32 rec = name_record_byte(cpu, n);
    // Site 1, because in the guest function the fighter reset holds site 0 of the same call.
    reset_name_stats<1>(cpu, rec);
    copy_default_name(cpu, rec, call_args<kBody, at::mnName_8023749C>(cpu, n));
    // reset_name_stats leaves the slot flag alone, so it is set here, once the slot has its
    // default text.
    rt::write8(cpu, rec + sb::name::slot_flag, 1);
  }
}

// The video mode of the two boot flags. Each of the four cases has its own
// call in the guest code, loading its mode record just before it; the two
// records with known addresses tell which pair of calls is which half of the
// choice, the other record of each pair being its partner case.
template <u32 Function>
void set_video_mode(Cpu& cpu, bool progressive, bool deflicker) {
  // Four is also the value for "not found" below, since valid call numbers run from 0 to 3.
  constexpr u32 kCalls = 4;
  u32 returns[kCalls];
  u32 records[kCalls];
  u32 both = kCalls, deflicker_only = kCalls;
  for (u32 k = 0; k < kCalls; ++k) {
    returns[k] = return_after_bl_number<Function, at::TUL_VISetConfigure, kCalls>(cpu, k);
    // Finds the record each call would receive by looking at what the guest code puts into r3
    // before it.
    records[k] = gpr_before_call(cpu, Function, returns[k], 3);
    if (records[k] == at::gmMainLib_803D4A80) both = k;
    if (records[k] == at::GXNtsc480IntDf) deflicker_only = k;
  }
  // Both known records must be found, and in different pairs: calls 0 and 1 form one pair, 2 and 3
  // the other. This has to precede the lookup, because an index left at 4 lies outside the arrays.
  if (both == kCalls || deflicker_only == kCalls || both / 2 == deflicker_only / 2)
    no_code_shape(cpu, Function, "four-way video mode choice");
  // Flipping the lowest bit gives the other call of the pair. If `both` is 0 and `deflicker_only`
  // is 2, progressive without deflicker takes call 1, and neither flag takes call 3.
  const u32 k = progressive ? (deflicker ? both : both ^ 1) : (deflicker ? deflicker_only : deflicker_only ^ 1);
  r3(cpu) = records[k];
  // Calls with the return address of the chosen site, so the callee sees the link register of that
  // very case.
  rt::call_guest(cpu, at::TUL_VISetConfigure, returns[k]);
}
// This flag is in the boot record at a fixed address and not reached through the save block;
// gmMainLib_8015FCC0 sets it to zero at start.
bool progressive_boot(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_8046B0F0 + sb::boot::progressive) != 0; }

// Applies the stored preference, so it has to run after the preferences have been filled in.
void gmMainLib_8015F500(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const bool progressive = progressive_boot(cpu);
  const bool deflicker = rt::read8(cpu, block(cpu) + sb::game_prefs + sb::prefs::deflicker) != 0;
  set_video_mode<at::gmMainLib_8015F500>(cpu, progressive, deflicker);
}
// Takes the deflicker choice from r3 and applies it without storing it; gmMainLib_8015F4F4 is the
// setter for the preference.
void gmMainLib_8015F588(Cpu& cpu) {
  const bool deflicker = r3(cpu) != 0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_video_mode<at::gmMainLib_8015F588>(cpu, progressive_boot(cpu), deflicker);
}

// Resets one region. Anything other than 1 is treated as a name bank, so callers must pass 1 to 8;
// keep matters to region 1 alone.
void gmMainLib_8015F600(Cpu& cpu) {
  const u32 region = r3(cpu), keep = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 176);
  if (region == 1)
    reset_general_region(cpu, keep);
  else
    reset_name_bank(cpu, region);
}

// After a card load: the regions the card library flags (all of them for
// another `how`) back to their defaults, the debug unlock, the video mode.
void gmMainLib_8015FA34(Cpu& cpu) {
  // call_from takes the guest function's address along with the target, so the constant must name
  // this very function.
  constexpr u32 self = at::gmMainLib_8015FA34;
  constexpr u32 kDebugUnlockLevel = 2;
  const u32 how = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 96);
  for (u32 region = 1; region <= 8; ++region) {
    // For 0 and 2 each region is asked about separately; any other value skips the question and
    // resets all eight.
    if (how == 0 || how == 2) {
      if (call_from<self, at::lb_8001B6E0>(cpu, {region}) == 0) {
        // A region 1 that is kept still needs its power-on counted, except after a warm reset.
        // When region 1 is reset instead, reset_general_region makes that same call itself.
        if (region == 1 && rt::read32(cpu, at::gmMainLib_8046B0F0 + sb::boot::warm_reset) == 0)
          call_from<self, at::gm_IncrementPowerCount>(cpu);
        continue;
      }
    }
    // A keep of 0 makes the reset of region 1 include the trophy steps that the boot path leaves
    // out.
    call_from<self, at::gmMainLib_8015F600>(cpu, {region, 0});
  }
  // The level is compared as signed and must be 3 or more, and the second word must be nonzero as
  // well.
  if (i32(rt::read32(cpu, at::DbLevel)) > i32(kDebugUnlockLevel) && rt::read32(cpu, at::db_804D6B20) != 0) {
    // Turns on all eight bits of the option byte, which includes the four that the option
    // accessors handle.
    rt::write8(cpu, option_flags(cpu), 0xFF);
    call_from<self, at::gm_80164F18>(cpu);
    call_from<self, at::gm_8016468C>(cpu);
    call_from<self, at::gm_8017297C>(cpu);
    call_from<self, at::gm_801741FC>(cpu);
  }
  call_from<self, at::lbAudioAx_80028690>(cpu);
  const bool progressive = progressive_boot(cpu);
  // The preferences' deflicker byte, seen from the card data.
  constexpr u32 kCardDeflicker = sb::game_prefs + sb::prefs::deflicker - sb::card_data;
  // Adding the offset to the card data address gives the same byte that gmMainLib_8015F500 reads
  // through the block. It is read after the resets, since they may have put the default back.
  const bool deflicker = rt::read8(cpu, call_from<self, at::gmMainLib_GetCardData>(cpu) + kCardDeflicker) != 0;
  set_video_mode<self>(cpu, progressive, deflicker);
}

// Clears all option bits at once, then runs five further routines in the listed order.
void gmMainLib_8015FB68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write8(cpu, option_flags(cpu), 0);
  // The targets are picked at run time from the list, so call_at_site is used here in place of the
  // call_args template with its compile-time target.
  for (const u32 target : {at::gm_8016505C, at::gm_801647D0, at::gm_801729EC, at::gm_80174238, at::Toy_80311960})
    call_at_site(cpu, target, rt::kSoleSite);
}

// Builds the whole block from nothing at boot. The zero fill must come first, because everything
// after it writes defaults into the block.
void gmMainLib_8015FBA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_args<kBody, at::memzero>(cpu, block(cpu), sb::kSize);
  // The lookup returns -1 when the disc has no such file. The presence of the file thus selects
  // language 1, its absence language 0.
  if (call_args<kBody, at::DVDConvertPathToEntrynum>(cpu, at::path_1203) != ~0u) {
    // The setting has to be made before the regions are reset, because the reset of region 1 reads
    // it to save the language again.
    call_args<kBody, at::lbLang_SetLanguageSetting, 0>(cpu, 1);
    call_args<kBody, at::lbLang_SetSavedLanguage, 0>(cpu, 1);
  } else {
    call_args<kBody, at::lbLang_SetLanguageSetting, 1>(cpu, 0);
    call_args<kBody, at::lbLang_SetSavedLanguage, 1>(cpu, 0);
  }
  // The rules are written through the block's symbol, not the pointer.
  for (u32 k = 0; k < sb::rules::kSize; k += 4)
    rt::write32(cpu, at::gmMainLib_8045A6C0 + sb::game_rules + k, rt::read32(cpu, at::gmMainLib_DefaultGameRules + k));
  // A keep of 1 stops region 1 before the trophy steps, so a fresh boot starts without them.
  for (u32 region = 1; region <= 8; ++region) call_args<kBody, at::gmMainLib_8015F600>(cpu, region, 1);
  call_args<kBody, at::lbAudioAx_80028690>(cpu);
  // Runs last because it reads the deflicker preference that region 1 has just restored.
  call_args<kBody, at::gmMainLib_8015F500>(cpu);
}

// Returns the seconds since the previous mark and moves the mark to now, so successive calls count
// no second twice. With a mark of 1000 and a clock of 1060 it returns 60 and leaves 1060.
void gmMainLib_8015FC74(Cpu& cpu) {
  const u32 mark = at::gmMainLib_8046B0F0 + sb::boot::time_mark;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Read before the new time is stored, as the difference needs the earlier mark.
  const u32 old = rt::read32(cpu, mark);
  const u32 now = call_args<kBody, at::lbTime_GetTimeInSeconds>(cpu);
  rt::write32(cpu, mark, now);
  r3(cpu) = now - old;
}

// Sets up the boot record: the warm reset flag, three zeroed words and the first time mark.
// gmMainLib_8015FC74 measures from that mark, so this must run before it.
void gmMainLib_8015FCC0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 warm = call_args<kBody, at::OSGetResetCode>(cpu) == kWarmResetCode ? 1 : 0;
  const u32 rec = at::gmMainLib_8046B0F0;
  // gmMainLib_8015FA34 reads this flag later to decide whether a kept region 1 counts as a new
  // power-on.
  rt::write32(cpu, rec + sb::boot::warm_reset, warm);
  for (const u32 offset : {sb::boot::word_04, sb::boot::progressive, sb::boot::word_0C}) rt::write32(cpu, rec + offset, 0);
  rt::write32(cpu, rec + sb::boot::time_mark, call_args<kBody, at::lbTime_GetTimeInSeconds>(cpu));
}

// Uses the signed form, and returns an address whether or not a name is stored in that slot.
void GetPersistentNameData(Cpu& cpu) { r3(cpu) = name_record_signed(cpu, i32(r3(cpu))); }

namespace fd = sb::fighter;
using rk = rt::ReturnKind;
// What a handler leaves for its caller: nothing, the whole of r3, or a result of byte width in r3.
constexpr rk kNone = rt::return_kind::none, kR3 = rt::return_kind::r3, kByte = rt::return_kind::r3_byte;

// One row per guest function: its address, the handler and the kind of result. Rows must stay in
// ascending address order, and a handler that returns a value needs a kind other than kNone.
constexpr Port kPorts[] = {
    {at::gmMainLib_GetGameRules, address_getter<At<sb::game_rules>>, kR3},
    {at::gmMainLib_GetCardData, address_getter<At<sb::card_data>>, kR3},
    {at::gmMainLib_GetNameTagDataBanks, address_getter<At<sb::name_banks>>, kR3},
    {at::gmMainLib_GetGamePrefs, address_getter<At<sb::game_prefs>>, kR3},
    {at::GetPersistentFighterData, address_getter<At<sb::fighters, fd::kSize, Index::word>>, kR3},
    {at::gmMainLib_GetTrophyFlags, address_getter<At<sb::trophy_flags>>, kR3},
    {at::gmMainLib_GetTrophyCategoryFlags, address_getter<At<sb::trophy_category_flags>>, kR3},
    {at::gmMainLib_GetTrophyCount, address_getter<At<sb::trophy_count>>, kR3},
    {at::GetPersistentNameData, GetPersistentNameData, kR3},
    {at::gmMainLib_8015CCE4, address_getter<At<sb::prize_won_bits>>, kR3},
    {at::gmMainLib_8015CCF0, address_getter<At<sb::total_1A48>>, kR3},
    {at::gmMainLib_8015CCFC, address_getter<At<sb::balance_total>>, kR3},
    {at::gmMainLib_GetVsPlayContestants, address_getter<At<sb::vs_play_contestants>>, kR3},
    {at::gmMainLib_GetVsPlayTime, address_getter<At<sb::vs_play_time>>, kR3},
    {at::gmMainLib_GetCombinedVSPlayTime, address_getter<At<sb::combined_vs_play_time>>, kR3},
    {at::gmMainLib_GetTimeMatchTotal, address_getter<At<sb::time_match_total>>, kR3},
    {at::gmMainLib_GetStockMatchTotal, address_getter<At<sb::stock_match_total>>, kR3},
    {at::gmMainLib_GetCoinMatchTotal, address_getter<At<sb::coin_match_total>>, kR3},
    {at::gmMainLib_GetBonusMatchTotal, address_getter<At<sb::bonus_match_total>>, kR3},
    {at::gmMainLib_GetStaminaMatchTotal, address_getter<At<sb::stamina_match_total>>, kR3},
    {at::gmMainLib_GetMatchResetCounter, address_getter<At<sb::match_reset_counter>>, kR3},
    {at::gmMainLib_GetSingleplayerTime, address_getter<At<sb::singleplayer_time>>, kR3},
    {at::gmMainLib_8015CD80, address_getter<At<sb::total_1A44>>, kR3},
    {at::gmMainLib_GetPowerCount, address_getter<At<sb::power_count>>, kR3},
    {at::gm_GetPowerTime, address_getter<At<sb::power_time>>, kR3},
    {at::gmMainLib_GetTotalDamage, address_getter<At<sb::total_damage>>, kR3},
    {at::gmMainLib_GetKOTotal, address_getter<At<sb::ko_total>>, kR3},
    {at::gmMainLib_GetSelfDestructTotal, address_getter<At<sb::self_destruct_total>>, kR3},
    {at::gmMainLib_8015CDC8, address_getter<At<sb::classic_record>>, kR3},
    {at::gmMainLib_8015CDD4, address_getter<At<sb::adventure_record>>, kR3},
    {at::gmMainLib_8015CDE0, address_getter<At<sb::all_star_record>>, kR3},
    {at::gmMainLib_8015CDEC, gmMainLib_8015CDEC, kNone},
    {at::gmMainLib_8015CE44, gmMainLib_8015CE44, kR3},
    {at::gmMainLib_8015CEB4, gmMainLib_8015CEB4, kNone},
    {at::gmMainLib_8015CEFC, gmMainLib_8015CEFC, kR3},
    {at::gmMainLib_8015CF5C, word_getter<Word<sb::event_values>>, kR3},
    {at::gmMainLib_8015CF70, word_setter<Word<sb::event_values>, 4>, kNone},
    {at::gmMainLib_8015CF84, gmMainLib_8015CF84, kNone},
    {at::gmMainLib_8015CF94, gmMainLib_8015CF94, kR3},
    {at::gmMainLib_8015CFB4, address_getter<FighterField<fd::times_used>>, kR3},
    {at::gmMainLib_8015CFCC, completion_test<0x0C>, kR3},
    {at::gmMainLib_8015D00C, completion_set<0x0C, fd::completion_byte, 0>, kNone},
    {at::gmMainLib_8015D06C, address_getter<FighterField<fd::score_4>>, kR3},
    {at::gmMainLib_8015D084, sub_record_element<at::gmMainLib_8015EDBC, 0xB0>, kR3},
    {at::gmMainLib_8015D0C0, address_getter<FighterField<fd::best_score_1>>, kR3},
    {at::gmMainLib_8015D0D8, fighter_flag_getter<4>, kR3},
    {at::gmMainLib_8015D0F4, completion_test<0x10>, kR3},
    {at::gmMainLib_8015D134, completion_set<0x10, fd::flags, 4>, kNone},
    {at::gmMainLib_8015D194, address_getter<FighterField<fd::best_level_1>>, kR3},
    {at::gmMainLib_8015D1AC, fighter_flag_getter<7, 3>, kR3},
    {at::gmMainLib_8015D1C8, fighter_flag_setter<7, 3>, kNone},
    {at::gmMainLib_8015D1E8, address_getter<FighterField<fd::best_score_2>>, kR3},
    {at::gmMainLib_8015D200, fighter_flag_getter<5>, kR3},
    {at::gmMainLib_8015D21C, completion_test<0x14>, kR3},
    {at::gmMainLib_8015D25C, completion_set<0x14, fd::flags, 5>, kNone},
    {at::gmMainLib_8015D2BC, address_getter<FighterField<fd::best_level_2>>, kR3},
    {at::gmMainLib_8015D2D4, fighter_flag_getter<10, 3>, kR3},
    {at::gmMainLib_8015D2F0, fighter_flag_setter<10, 3>, kNone},
    {at::gmMainLib_8015D310, address_getter<FighterField<fd::best_score_3>>, kR3},
    {at::gmMainLib_8015D328, fighter_flag_getter<6>, kR3},
    {at::gmMainLib_8015D344, completion_test<0x18>, kR3},
    {at::gmMainLib_8015D384, completion_set<0x18, fd::flags, 6>, kNone},
    {at::gmMainLib_8015D3E4, address_getter<FighterField<fd::best_level_3>>, kR3},
    {at::gmMainLib_8015D3FC, fighter_flag_getter<13, 3>, kR3},
    {at::gmMainLib_8015D418, fighter_flag_setter<13, 3>, kNone},
    {at::gmMainLib_8015D438, address_getter<FighterField<fd::record_1>>, kR3},
    {at::gmMainLib_8015D450, sub_record_element<at::gmMainLib_8015EDBC, 0x4C>, kR3},
    {at::gmMainLib_8015D48C, fighter_flag_getter<0>, kR3},
    {at::gmMainLib_8015D4A8, completion_test<0x1C>, kR3},
    {at::gmMainLib_8015D4E8, fighter_flag_setter<0>, kNone},
    {at::gmMainLib_8015D508, gmMainLib_8015D508, kR3},
    {at::gmMainLib_8015D5DC, all_fighter_bits_set<at::gmMainLib_8015EDB0, 4>, kR3},
    {at::gmMainLib_8015D640, all_fighter_bits_set<at::gmMainLib_8015EDBC, 8>, kR3},
    {at::gmMainLib_8015D6A4, address_getter<FighterField<fd::record_2>>, kR3},
    {at::gmMainLib_8015D6BC, fighter_flag_getter<1>, kR3},
    {at::gmMainLib_8015D6D8, fighter_flag_setter<1>, kNone},
    {at::gmMainLib_8015D6F8, address_getter<FighterField<fd::record_3>>, kR3},
    {at::gmMainLib_8015D710, fighter_flag_getter<2>, kR3},
    {at::gmMainLib_8015D72C, fighter_flag_setter<2>, kNone},
    {at::gmMainLib_8015D74C, address_getter<FighterField<fd::multi_man_3_minute>>, kR3},
    {at::gmMainLib_8015D764, fighter_flag_getter<3>, kR3},
    {at::gmMainLib_8015D780, fighter_flag_raiser<3>, kNone},
    {at::gmMainLib_8015D7A4, address_getter<FighterField<fd::multi_man_15_minute>>, kR3},
    {at::gmMainLib_8015D7BC, address_getter<FighterField<fd::multi_man_endless>>, kR3},
    {at::gmMainLib_8015D7D4, address_getter<FighterField<fd::multi_man_cruel>>, kR3},
    {at::gmMainLib_8015D7EC, address_getter<FighterField<fd::training_record>>, kR3},
    {at::gmMainLib_8015D804, address_getter<Word<sb::event_times>>, kR3},
    {at::gmMainLib_8015D818,
     record_once<64, at::gmMainLib_8015D94C, sb::event_times, at::gmMainLib_8015D888, at::gmMainLib_8015D8FC>, kR3},
    {at::gmMainLib_8015D888, bit_set<sb::pending_event_bits>, kNone},
    {at::gmMainLib_8015D8B0, bit_clear<sb::pending_event_bits>, kNone},
    {at::gmMainLib_8015D8D8, bit_test<sb::pending_event_bits>, kR3},
    {at::gmMainLib_8015D8FC, bit_set<sb::done_event_bits>, kNone},
    {at::gmMainLib_8015D924, bit_clear<sb::done_event_bits>, kNone},
    {at::gmMainLib_8015D94C, bit_test<sb::done_event_bits>, kR3},
    {at::gmMainLib_8015D970, address_getter<Word<sb::prize_times>>, kR3},
    {at::gmMainLib_8015D984,
     record_once<40, at::gmMainLib_8015DA90, sb::prize_times, at::gmMainLib_8015D9F4, at::gmMainLib_8015DA40>, kR3},
    {at::gmMainLib_8015D9F4, bit_set<sb::prize_won_bits>, kNone},
    {at::gmMainLib_8015DA1C, bit_test<sb::prize_won_bits>, kR3},
    {at::gmMainLib_8015DA40, bit_set<sb::prize_awarded_bits>, kNone},
    {at::gmMainLib_8015DA68, bit_clear<sb::prize_awarded_bits>, kNone},
    {at::gmMainLib_8015DA90, bit_test<sb::prize_awarded_bits>, kR3},
    {at::gmMainLib_8015DAB4, bit_set<sb::further_prize_bits>, kNone},
    {at::gmMainLib_8015DADC, bit_test<sb::further_prize_bits>, kR3},
    {at::gmMainLib_8015DB00, byte_getter<At<sb::how_to_play_count>>, kByte},
    {at::gmMainLib_8015DB0C, byte_setter<At<sb::how_to_play_count>, 3>, kNone},
    {at::gmMainLib_8015DB18, gmMainLib_8015DB18, kNone},
    {at::gmMainLib_8015DB2C, gmMainLib_8015DB2C, kNone},
    {at::gmMainLib_8015DB6C, byte_getter<At<sb::challenger_counters, 1, Index::byte>>, kByte},
    {at::gmMainLib_8015DB80, gmMainLib_8015DB80, kNone},
    {at::gmMainLib_8015DBF4, gmMainLib_8015DBF4, kNone},
    {at::gmMainLib_8015EA80, gmMainLib_8015EA80, kNone},
    {at::gmMainLib_8015ECB0, byte_getter<At<sb::game_rules + sb::rules::menu_music>>, kR3},
    {at::gmMainLib_8015ECBC, gmMainLib_8015ECBC, kNone},
    {at::gmMainLib_8015ED30, byte_getter<At<sb::game_rules + sb::rules::byte_0C>>, kR3},
    {at::GetRumbleSettingOfPort, byte_getter<At<sb::game_prefs + sb::prefs::rumble, 1, Index::word>>, kR3},
    {at::gmMainLib_SetRumbleEnabled, byte_setter<At<sb::game_prefs + sb::prefs::rumble, 1, Index::word>, 4>, kNone},
    {at::gmMainLib_8015ED5C, word_getter<At<sb::game_rules + sb::rules::word_14>>, kR3},
    {at::gmMainLib_8015ED68, word_setter<At<sb::game_rules + sb::rules::word_14>, 3>, kNone},
    {at::gmMainLib_8015ED74, byte_getter<At<sb::game_prefs + sb::prefs::prefs_14>>, kByte},
    {at::gmMainLib_8015ED80, byte_setter<At<sb::game_prefs + sb::prefs::prefs_14>, 3>, kNone},
    {at::gmMainLib_GetUnlockedCharactersBitmaskPtr, address_getter<At<sb::card_data>>, kR3},
    {at::gmMainLib_8015ED98, address_getter<At<sb::completion_words>>, kR3},
    {at::gmMainLib_8015EDA4, address_getter<At<sb::card_data + 2>>, kR3},
    {at::gmMainLib_8015EDB0, address_getter<At<sb::how_to_play_bits>>, kR3},
    {at::gmMainLib_8015EDBC, address_getter<At<sb::bonus_area>>, kR3},
    {at::gmMainLib_8015EDC8, address_getter<At<sb::vs_area>>, kR3},
    {at::gmMainLib_8015EDD4, option_test<0x04>, kR3},
    {at::gmMainLib_8015EDE4, option_set<0x04>, kNone},
    {at::gmMainLib_8015EDF8, option_clear<0x04>, kNone},
    {at::gmMainLib_8015EE0C, option_test<0x01>, kR3},
    {at::gmMainLib_8015EE1C, option_set<0x01>, kNone},
    {at::gmMainLib_8015EE30, option_clear<0x01>, kNone},
    {at::gmMainLib_8015EE44, option_test<0x02>, kR3},
    {at::gmMainLib_8015EE54, option_set<0x02>, kNone},
    {at::gmMainLib_8015EE68, gmMainLib_8015EE68, kNone},
    {at::gmMainLib_8015EE90, option_test<0x08>, kR3},
    {at::gmMainLib_8015EEA0, option_set<0x08>, kNone},
    {at::gmMainLib_8015EEB4, option_clear<0x08>, kNone},
    {at::gmMainLib_8015EEC8, gmMainLib_8015EEC8, kNone},
    {at::gmMainLib_8015EF30, gmMainLib_8015EF30, kNone},
    {at::InitializePersistentNameData, InitializePersistentNameData, kNone},
    {at::gmMainLib_8015F150, gmMainLib_8015F150, kNone},
    {at::gmMainLib_8015F260, gmMainLib_8015F260, kNone},
    {at::gmMainLib_8015F464, clear_area<sb::completion_words, 32>, kNone},
    {at::gmMainLib_8015F490, clear_area<sb::how_to_play_bits, 8>, kNone},
    {at::gmMainLib_8015F4BC, clear_area<sb::bonus_area, 376>, kNone},
    {at::gmMainLib_8015F4E8, byte_getter<At<sb::game_prefs + sb::prefs::deflicker>>, kR3},
    {at::gmMainLib_8015F4F4, byte_setter<At<sb::game_prefs + sb::prefs::deflicker>, 3>, kNone},
    {at::gmMainLib_8015F500, gmMainLib_8015F500, kNone},
    {at::gmMainLib_8015F588, gmMainLib_8015F588, kNone},
    {at::gmMainLib_8015F600, gmMainLib_8015F600, kNone},
    {at::gmMainLib_8015FA34, gmMainLib_8015FA34, kNone},
    {at::gmMainLib_8015FB68, gmMainLib_8015FB68, kNone},
    {at::gmMainLib_8015FBA4, gmMainLib_8015FBA4, kNone},
    {at::gmMainLib_8015FC74, gmMainLib_8015FC74, kR3},
    {at::gmMainLib_8015FCC0, gmMainLib_8015FCC0, kNone},
};
// A row added out of order stops the build here instead of failing at run time.
static_assert(game::ascending(kPorts));

}  // namespace

// The one entry point outside the unnamed namespace; it registers the complete table for the given
// Cpu.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmmain_lib
