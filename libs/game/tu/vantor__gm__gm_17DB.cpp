// What the single-player modes share around their run records: the
// teammates of a stage and their match entries, the run record of a mode and
// its queries, and the tally of trophies collected during a match.
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/records/single_player_mode.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_17DB {
namespace {

namespace at {
// Guest addresses, used in three roles: as keys in kPorts, as call targets, and as the caller's
// own address passed to call_from. A function's constant has to agree in all three places.
constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
constexpr u32 fn_8017D9C0 = 0x8017D9C0;
constexpr u32 gm_8017DB58 = 0x8017DB58;
constexpr u32 gm_8017DB6C = 0x8017DB6C;
constexpr u32 gm_8017DB78 = 0x8017DB78;
constexpr u32 gm_8017DB88 = 0x8017DB88;
constexpr u32 fn_8017DD7C = 0x8017DD7C;
constexpr u32 fn_8017DE54 = 0x8017DE54;
constexpr u32 fn_8017DEC8 = 0x8017DEC8;
constexpr u32 fn_8017DF28 = 0x8017DF28;
constexpr u32 fn_8017DF90 = 0x8017DF90;
constexpr u32 gm_8017DFF4 = 0x8017DFF4;
constexpr u32 gm_8017E068 = 0x8017E068;
constexpr u32 fn_8017E0E4 = 0x8017E0E4;
constexpr u32 fn_8017E160 = 0x8017E160;
constexpr u32 fn_8017E21C = 0x8017E21C;
constexpr u32 gm_8017E280 = 0x8017E280;
constexpr u32 fn_8017E318 = 0x8017E318;
constexpr u32 fn_8017E3C8 = 0x8017E3C8;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 gm_GetAllStarData = 0x8017EB30;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 lbl_804706D8 = 0x804706D8;  // UnlockTally
constexpr u32 gm_80473A18 = 0x80473A18;   // the all-star run record
}  // namespace at

namespace sp = single_player_mode;
namespace ms = match_start;

// Marks an empty place wherever character kinds are listed here: in the ally entries, in the
// opponents' bytes and in the list of kinds taken.
constexpr u8 kNoKind = 0x21;

// AllyEntry, three of them from the run record's allies.
namespace ally {
// Four bytes and two floats make 12, so the third entry starts 24 bytes after the first.
constexpr u32 kSize = 12;
constexpr u32 kCount = 3;
constexpr u32 kind = 0;      // u8
constexpr u32 costume = 1;   // u8
constexpr u32 cpu_level = 2;  // u8
constexpr u32 cpu_type = 3;  // u8
constexpr u32 scale4 = 4;    // f32
constexpr u32 scale8 = 8;    // f32
}  // namespace ally

// Stage flags of a teammate count.
constexpr u32 kNoTeammates = 0x20;
// Read only when 0x20 is clear, and it outranks 0x02: flags of 0x12 fill the team by the opponent
// count instead of giving two teammates.
constexpr u32 kFillTeam = 0x10;
constexpr u32 kTwoTeammates = 0x02;

// The kinds taken so far, in the frame of gm_8017DB88.
constexpr u32 kTakenList = 0x28;

// Match entry bits of a teammate.
constexpr u32 kTeammateFlagByte = 13;
constexpr u8 kTeammateFlagMask = 0x40;
constexpr u32 kRumbleByte = 12;
constexpr u8 kRumbleMask = 0x40;
constexpr u32 kNoRumbleKind = 0x1D;

// Modes with a run record and their selectors.
constexpr u32 kClassicMode = 3, kAdventureMode = 4, kAllStarMode = 5;
// Selectors are numbered differently from the modes: mode 3 is selector 1, mode 4 is selector 0
// and mode 5 is selector 2.
constexpr u32 kAdventure = 0, kClassic = 1, kAllStar = 2, kNoRecord = 3;
constexpr u32 kNone32 = 0xFFFFFFFF;

// UnlockTally: twelve entries of id (s16, -1 free) and count (u8).
namespace tally {
constexpr u32 kEntries = 12;
// The id takes two bytes and the count one; the fourth byte of an entry is not touched here.
constexpr u32 kSize = 4;
constexpr u32 id = 0;
constexpr u32 count = 2;
constexpr u16 kFree = 0xFFFF;
inline u32 entry(u32 e) { return at::lbl_804706D8 + kSize * e; }
}  // namespace tally

// Empties the three entries by their kind alone. The other fields keep their old bytes, which does
// no harm to fn_8017DD7C because it skips an entry by its kind before reading the rest.
void gm_8017DB58(Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3];
  for (u32 t = 0; t < ally::kCount; ++t) rt::write8(cpu, a + ally::kSize * t + ally::kind, kNoKind);
}

// The index in r4 is not checked, so it must be 0 to 2 to stay within the entries.
void gm_8017DB6C(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, cpu.regs.gpr[3] + ally::kSize * cpu.regs.gpr[4] + ally::kind);
}

void gm_8017DB78(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, cpu.regs.gpr[3] + ally::kSize * cpu.regs.gpr[4] + ally::costume);
}

// A byte of a teammate from an accessor word of the run record, 0 when the
// word is 0.
template <u32 K>
u8 teammate_byte(Cpu& cpu, u32 callback, u32 stage, u32 dif, u32 t) {
  // A zero word means the stage has no accessor for this value, so no call is made. K numbers the
  // call sites in gm_8017DB88, one for each of the five accessors.
  if (callback == 0) return 0;
  set_args(cpu, {stage, dif, t & 0xFF});
  call_pointer_from<at::gm_8017DB88, K>(cpu, callback);
  return u8(cpu.regs.gpr[3]);
}

// Unlike teammate_byte, this does not pass the teammate's index, so every teammate of a stage is
// asked for with the same arguments. The result comes back in f1, not r3.
template <u32 K>
f64 teammate_single(Cpu& cpu, u32 callback, u32 stage, u32 dif) {
  if (callback == 0) return 0.0;
  set_args(cpu, {stage, dif});
  call_pointer_from<at::gm_8017DB88, K>(cpu, callback);
  return cpu.regs.fpr[1].ps0;
}

// The teammates of a stage, each kept apart from the player, the opponents
// and the teammates before it; the entries left over are emptied.
void gm_8017DB88(Cpu& cpu) {
  // Fills the three entries at r3 and returns the teammate count in r3. The arguments are copied
  // out first because the calls further down reuse the same registers.
  constexpr u32 self = at::gm_8017DB88;
  auto& r = cpu.regs.gpr;
  const u32 out = r[3], flags = r[4], dif = r[5], stage = r[6], opp = r[7], own = r[8];
  const u32 cb_b = r[9], cb_c = r[10];
  // The last three accessors arrive on the stack at offsets from the caller's r1, so they have to
  // be read before the frame is entered.
  const u32 cb_a = rt::read32(cpu, r[1] + 8), cb_d = rt::read32(cpu, r[1] + 12), cb_e = rt::read32(cpu, r[1] + 16);
  rt::Frame frame = rt::frame_enter(cpu, 104);
  // fn_8017DE54 gives 0, 2, or 3 less the opponents, so n stays within 0 to 3 and the loop
  // overruns neither the entries nor the four-byte taken list.
  const i32 n = i32(call_from<self, at::fn_8017DE54>(cpu, {flags & 0xFF, opp}));
  const u32 list = r[1] + kTakenList;
  rt::write8(cpu, list + 1, kNoKind);
  rt::write8(cpu, list + 2, kNoKind);
  rt::write8(cpu, list + 3, kNoKind);
  // Byte 0 is the player's own kind and bytes 1 to 3 are the teammates in order, empty until each
  // is picked.
  rt::write8(cpu, list + 0, u8(own));
  u32 t = 0;
  for (; i32(t) < n; ++t) {
    const u32 e = out + ally::kSize * t;
    const u32 c = call_from<self, at::fn_8017D9C0>(cpu, {list, opp});
    // The pick goes into the taken list before the next round, so the next call to fn_8017D9C0
    // gets a list that includes it.
    rt::write8(cpu, list + t + 1, u8(c));
    rt::write8(cpu, e + ally::kind, rt::read8(cpu, list + t + 1));
    rt::write8(cpu, e + ally::costume, teammate_byte<0>(cpu, cb_a, stage, dif, t));
    rt::write8(cpu, e + ally::cpu_level, teammate_byte<1>(cpu, cb_b, stage, dif, t));
    rt::write8(cpu, e + ally::cpu_type, teammate_byte<2>(cpu, cb_c, stage, dif, t));
    store_f32(cpu, e + ally::scale4, teammate_single<3>(cpu, cb_d, stage, dif));
    store_f32(cpu, e + ally::scale8, teammate_single<4>(cpu, cb_e, stage, dif));
  }
  for (; t < ally::kCount; ++t) rt::write8(cpu, out + ally::kSize * t + ally::kind, kNoKind);
  r[3] = u32(n);
}

// The teammates into the match entries from player 1 on; the count.
void fn_8017DD7C(Cpu& cpu) {
  constexpr u32 self = at::fn_8017DD7C;
  namespace pl = ms::player;
  const u32 base = cpu.regs.gpr[3], list = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Slot 0 is the player, who must be set up before this runs because the teammates copy the team
  // from there. The slot moves on only for filled entries: kinds 5, 0x21, 7 land in slots 1 and 2,
  // and the result is 2.
  u32 slot = 1;
  for (u32 t = 0; t < ally::kCount; ++t) {
    const u32 a = list + ally::kSize * t;
    if (rt::read8(cpu, a + ally::kind) == kNoKind) continue;
    const u32 p = base + pl::kSize * slot;
    // The defaults come first so that the writes below override them. The flag bytes are changed
    // one bit at a time, keeping the other bits as they were.
    call_from<self, at::gm_SetupPlayerDefaults>(cpu, {p});
    rt::write8(cpu, p + pl::character_kind, rt::read8(cpu, a + ally::kind));
    rt::write8(cpu, p + pl::slot_type, 1);
    rt::write8(cpu, p + pl::stocks, 1);
    rt::write8(cpu, p + pl::team, rt::read8(cpu, base + pl::team));
    rt::write8(cpu, p + pl::costume, rt::read8(cpu, a + ally::costume));
    rt::write8(cpu, p + pl::cpu_type, rt::read8(cpu, a + ally::cpu_type));
    rt::write8(cpu, p + pl::cpu_level, rt::read8(cpu, a + ally::cpu_level));
    store_f32(cpu, p + pl::attack_ratio, f32_at(cpu, a + ally::scale4));
    store_f32(cpu, p + pl::defense_ratio, f32_at(cpu, a + ally::scale8));
    rt::write8(cpu, p + kTeammateFlagByte, u8(rt::read8(cpu, p + kTeammateFlagByte) | kTeammateFlagMask));
    if (rt::read8(cpu, p + pl::character_kind) == kNoRumbleKind)
      rt::write8(cpu, p + kRumbleByte, u8(rt::read8(cpu, p + kRumbleByte) & ~kRumbleMask));
    ++slot;
  }
  cpu.regs.gpr[3] = slot - 1;
}

// How many teammates a stage gives.
void fn_8017DE54(Cpu& cpu) {
  const u32 f = cpu.regs.gpr[3] & 0xFF, opp = cpu.regs.gpr[4];
  if (f & kNoTeammates) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if ((f & kFillTeam) == 0) {
    // The mask itself is the count: 2 when the bit is set, otherwise 0.
    cpu.regs.gpr[3] = f & kTwoTeammates;
    return;
  }
  // Teammates make up the difference to three opponents: with opponent kinds 4, 0x21, 0x21 there
  // is one opponent, so two teammates.
  u32 opponents = 0;
  for (u32 i = 0; i < 3; ++i)
    if (rt::read8(cpu, opp + i) != kNoKind) ++opponents;
  cpu.regs.gpr[3] = 3 - opponents;
}

// The run record of a selector.
template <u32 Self>
u32 record_of(Cpu& cpu, u32 selector) {
  // Selector 1 goes through gm_GetAllStarData, while selector 2 is the fixed address gm_80473A18.
  // Any other selector, kNoRecord included, gives 0, which callers treat as no record.
  if (selector == kAdventure) return call_from<Self, at::gm_GetAdventureData>(cpu);
  if (selector == kClassic) return call_from<Self, at::gm_GetAllStarData>(cpu);
  if (selector == kAllStar) return at::gm_80473A18;
  return 0;
}

// Goes from the low byte of the current mode straight to its record, without a selector; modes
// other than 3, 4 and 5 give 0.
template <u32 Self>
u32 current_record(Cpu& cpu) {
  const u32 m = call_from<Self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  if (m == kAllStarMode) return at::gm_80473A18;
  if (m == kAdventureMode) return call_from<Self, at::gm_GetAdventureData>(cpu);
  if (m == kClassicMode) return call_from<Self, at::gm_GetAllStarData>(cpu);
  return 0;
}

void fn_8017DEC8(Cpu& cpu) {
  const u32 selector = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = record_of<at::fn_8017DEC8>(cpu, selector);
}

void fn_8017DF28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = current_record<at::fn_8017DF28>(cpu);
}

void fn_8017DF90(Cpu& cpu) {
  constexpr u32 kSelectors[] = {kClassic, kAdventure, kAllStar};
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 m = call_from<at::fn_8017DF90, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  // The byte wrap turns modes below 3 into large indexes, so one comparison rejects both sides:
  // mode 4 gives index 1 and selector 0, while mode 2 gives 0xFF and so kNoRecord.
  const u32 i = (m - kClassicMode) & 0xFF;
  cpu.regs.gpr[3] = i <= 2 ? kSelectors[i] : kNoRecord;
}

// Reads the difficulty by selector, whatever mode is current. A failure gives all ones, which
// cannot be mistaken for a byte of 0 to 255.
void gm_8017DFF4(Cpu& cpu) {
  const u32 selector = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (selector == kAllStar) {
    cpu.regs.gpr[3] = rt::read8(cpu, at::gm_80473A18 + sp::difficulty);
    return;
  }
  if (selector != kClassic && selector != kAdventure) {
    cpu.regs.gpr[3] = kNone32;
    return;
  }
  const u32 d = record_of<at::gm_8017DFF4>(cpu, selector);
  cpu.regs.gpr[3] = d == 0 ? kNone32 : rt::read8(cpu, d + sp::difficulty);
}

// A byte of the current mode's run record, -1 without one.
template <u32 Self, u32 Field>
void current_record_byte(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 d = current_record<Self>(cpu);
  cpu.regs.gpr[3] = d == 0 ? kNone32 : rt::read8(cpu, d + Field);
}

// Whether the current mode's run has a teammate.
void fn_8017E160(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 d = current_record<at::fn_8017E160>(cpu);
  u32 any = 0;
  if (d != 0) {
    for (u32 t = 0; t < ally::kCount && any == 0; ++t)
      if (rt::read8(cpu, d + sp::allies + ally::kSize * t + ally::kind) != kNoKind) any = 1;
  }
  cpu.regs.gpr[3] = any;
}

// Only the ids are reset. Old counts may stay, since a free entry's count is not read and
// gm_8017E280 overwrites it when taking the entry. This has to run before tallying, because an
// entry counts as free only while its id is 0xFFFF.
void fn_8017E21C(Cpu& cpu) {
  for (u32 e = 0; e < tally::kEntries; ++e) rt::write16(cpu, tally::entry(e) + tally::id, tally::kFree);
}

// Adds to the id's count, or takes a free entry for it; -1 when full. The
// key is compared unsigned with the signed id, so a key of 0x8000 or more
// never meets its entry again.
void gm_8017E280(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3] & 0xFFFF, add = cpu.regs.gpr[4];
  // The whole table is searched for the id before a free entry is taken, so an id below 0x8000
  // gets a single entry even when a free one lies ahead of it.
  for (u32 e = 0; e < tally::kEntries; ++e) {
    const u32 a = tally::entry(e);
    if (i32(key) != i32(i16(rt::read16(cpu, a + tally::id)))) continue;
    // The count is kept as a byte and wraps at 256, but it is returned sign-extended: 127 plus 1
    // is stored as 128 and returned as -128.
    rt::write8(cpu, a + tally::count, u8(rt::read8(cpu, a + tally::count) + add));
    cpu.regs.gpr[3] = u32(i32(i8(rt::read8(cpu, a + tally::count))));
    return;
  }
  for (u32 e = 0; e < tally::kEntries; ++e) {
    const u32 a = tally::entry(e);
    if (rt::read16(cpu, a + tally::id) != tally::kFree) continue;
    rt::write16(cpu, a + tally::id, u16(key));
    rt::write8(cpu, a + tally::count, u8(add));
    cpu.regs.gpr[3] = u32(i32(i8(add)));
    return;
  }
  cpu.regs.gpr[3] = kNone32;
}

// Adds the counts as unsigned bytes, so a stored 200 adds 200 here although gm_8017E280 returns it
// as -56.
void fn_8017E318(Cpu& cpu) {
  u32 sum = 0;
  for (u32 e = 0; e < tally::kEntries; ++e) {
    const u32 a = tally::entry(e);
    if (rt::read16(cpu, a + tally::id) != tally::kFree) sum += rt::read8(cpu, a + tally::count);
  }
  cpu.regs.gpr[3] = sum;
}

// Passes each used entry's id, sign-extended, and its unsigned count to Toy_SetUnlockState. The
// loop itself writes nothing to the tally, so the entries are not freed here.
void fn_8017E3C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 e = 0; e < tally::kEntries; ++e) {
    const u32 a = tally::entry(e);
    const u16 id = rt::read16(cpu, a + tally::id);
    if (id == tally::kFree) continue;
    call_from<at::fn_8017E3C8, at::Toy_SetUnlockState>(
        cpu, {u32(i32(i16(id))), u32(rt::read8(cpu, a + tally::count))});
  }
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;
constexpr rt::ReturnKind kByte = rt::return_kind::r3_byte;

// Rows must stay in ascending address order, which the static_assert below enforces at compile
// time, so a new port goes in at its place and not at the end. For the current_record_byte rows,
// the address is given twice and must match.
constexpr Port kPorts[] = {
    {at::gm_8017DB58, gm_8017DB58, kNone},
    {at::gm_8017DB6C, gm_8017DB6C, kByte},
    {at::gm_8017DB78, gm_8017DB78, kByte},
    {at::gm_8017DB88, gm_8017DB88, kWord},
    {at::fn_8017DD7C, fn_8017DD7C, kWord},
    {at::fn_8017DE54, fn_8017DE54, kWord},
    {at::fn_8017DEC8, fn_8017DEC8, kWord},
    {at::fn_8017DF28, fn_8017DF28, kWord},
    {at::fn_8017DF90, fn_8017DF90, kByte},
    {at::gm_8017DFF4, gm_8017DFF4, kWord},
    {at::gm_8017E068, current_record_byte<at::gm_8017E068, sp::difficulty>, kWord},
    {at::fn_8017E0E4, current_record_byte<at::fn_8017E0E4, sp::match_kind>, kWord},
    {at::fn_8017E160, fn_8017E160, kWord},
    {at::fn_8017E21C, fn_8017E21C, kNone},
    {at::gm_8017E280, gm_8017E280, kByte},
    {at::fn_8017E318, fn_8017E318, kWord},
    {at::fn_8017E3C8, fn_8017E3C8, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_17DB
