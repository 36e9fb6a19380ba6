// The stale-move queues: per player the ring of the ten most recent attacks
// that hit, keyed by attack id and instance, and the shared instance counter.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/match_stats.h"
#include "game/shared/attack_counter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_pl_plstale {
namespace {

namespace at {
// Guest addresses: the first five are the entry points that kPorts binds to the functions below,
// the next two are routines reached through call_from, and the last is the counter variable
// itself, used as a halfword.
constexpr u32 plStale_InitAttackInstance = 0x8003715C;
constexpr u32 plStale_ResetStaleMoveTableForPlayer = 0x80037168;
constexpr u32 plStale_IncrementAttackInstance = 0x80037208;
constexpr u32 plStale_UpdateStaleMovesFromFighter = 0x8003722C;
constexpr u32 plStale_UpdateStaleMovesFromItem = 0x800373CC;
constexpr u32 Player_GetStaleMoveTableIndexPtr = 0x80036244;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 staleAttackInstance = 0x804D6478;
}  // namespace at

namespace q = match_stats::stale_queue;

// Item fields read here.
constexpr u32 kItemOwner = 0x518;
// The id is read as a full word and the instance as a halfword, the widths that enter_attack
// takes.
constexpr u32 kItemAttackId = 0xD88;
constexpr u32 kItemAttackInstance = 0xD8C;

// Attack id 1 marks an attack that is never entered.
constexpr u32 kUnrecordedAttack = 1;

// The count starts at 1, which keeps the first instance apart from the 0 that a reset writes into
// the entries.
void plStale_InitAttackInstance(Cpu& cpu) { rt::write16(cpu, at::staleAttackInstance, 1); }

// Takes the player slot in r3 and clears that player's queue. A cleared entry reads as attack 0,
// instance 0, so entering that very pair afterwards finds a match and changes nothing.
void plStale_ResetStaleMoveTableForPlayer(Cpu& cpu) {
  constexpr u32 self = at::plStale_ResetStaleMoveTableForPlayer;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 queue = call_from<self, at::Player_GetStaleMoveTableIndexPtr>(cpu, {cpu.regs.gpr[3]});
  rt::write32(cpu, queue + q::next_index, 0);
  for (u32 i = 0; i < q::kEntries; ++i) {
    const u32 entry = queue + q::entries + q::kEntrySize * i;
    rt::write16(cpu, entry + q::attack_id, 0);
    rt::write16(cpu, entry + q::instance, 0);
  }
}

// The result is handed back in r3, and kPorts registers it as a halfword result.
void plStale_IncrementAttackInstance(Cpu& cpu) { cpu.regs.gpr[3] = next_attack_number(cpu, at::staleAttackInstance); }

// Enters (attack, instance) into the queue unless it is there already; the
// id compares in full 32 bits with the stored halfword.
void enter_attack(Cpu& cpu, u32 queue, u32 attack, u16 instance) {
  // Leaving before the ring is touched means that such an attack uses up no place and pushes out
  // no older entry.
  if (attack == kUnrecordedAttack) return;
  // The scan covers the whole ring whatever next_index is, so one swing that hits several times
  // takes a single place. The same attack id under a new instance is a new entry.
  for (u32 i = 0; i < q::kEntries; ++i) {
    const u32 entry = queue + q::entries + q::kEntrySize * i;
    if (rt::read16(cpu, entry + q::attack_id) == attack && rt::read16(cpu, entry + q::instance) == instance) return;
  }
  // next_index is used without a range check: it relies on the reset to 0 and on the wrap below to
  // stay under kEntries. Once the ring is full, the place it names holds the oldest entry, which
  // is overwritten.
  const u32 n = rt::read32(cpu, queue + q::next_index);
  const u32 entry = queue + q::entries + q::kEntrySize * n;
  rt::write16(cpu, entry + q::attack_id, u16(attack));
  rt::write16(cpu, entry + q::instance, instance);
  // With ten entries, index 4 moves on to 5 and index 9 goes back to 0.
  const u32 index = rt::read32(cpu, queue + q::next_index);
  rt::write32(cpu, queue + q::next_index, index == q::kEntries - 1 ? 0 : index + 1);
}

// Takes the attacker's object in r3 and the object that was hit in r4.
void plStale_UpdateStaleMovesFromFighter(Cpu& cpu) {
  constexpr u32 self = at::plStale_UpdateStaleMovesFromFighter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 attacker = cpu.regs.gpr[3];
  // A fighter that hits itself leaves its queue as it was.
  if (attacker == cpu.regs.gpr[4]) return;
  const u32 fp = gobj_user_data(cpu, attacker);
  // The attack's id and instance are taken from the fighter before the look-up call, and slot
  // picks whose queue is changed.
  const u16 instance = rt::read16(cpu, fp + fighter::stale_attack_instance);
  const u32 attack = rt::read32(cpu, fp + fighter::stale_attack_id);
  const u32 slot = rt::read8(cpu, fp + fighter::player_slot);
  const u32 queue = call_from<self, at::Player_GetStaleMoveTableIndexPtr>(cpu, {slot});
  enter_attack(cpu, queue, attack, instance);
}

// An item's hit goes to the queue of the fighter that owns it.
void plStale_UpdateStaleMovesFromItem(Cpu& cpu) {
  // Takes the item's object in r3 and the object that was hit in r4.
  constexpr u32 self = at::plStale_UpdateStaleMovesFromItem;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 victim = cpu.regs.gpr[4];
  const u32 item = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 owner = rt::read32(cpu, item + kItemOwner);
  const u32 is_fighter = call_from<self, at::ftLib_IsFighter>(cpu, {owner});
  // An item that hits its own owner is not entered. The fighter test must also pass before the
  // owner's data is read below, since player_slot is an offset into a fighter's data and means
  // nothing in another kind of object.
  if (victim == owner || is_fighter == 0) return;
  const u16 instance = rt::read16(cpu, item + kItemAttackInstance);
  const u32 attack = rt::read32(cpu, item + kItemAttackId);
  const u32 slot = rt::read8(cpu, gobj_user_data(cpu, owner) + fighter::player_slot);
  const u32 queue = call_from<self, at::Player_GetStaleMoveTableIndexPtr>(cpu, {slot});
  enter_attack(cpu, queue, attack, instance);
}

constexpr Port kPorts[] = {
    {at::plStale_InitAttackInstance, plStale_InitAttackInstance, rt::return_kind::none},
    {at::plStale_ResetStaleMoveTableForPlayer, plStale_ResetStaleMoveTableForPlayer, rt::return_kind::none},
    {at::plStale_IncrementAttackInstance, plStale_IncrementAttackInstance, rt::return_kind::r3_half},
    {at::plStale_UpdateStaleMovesFromFighter, plStale_UpdateStaleMovesFromFighter, rt::return_kind::none},
    {at::plStale_UpdateStaleMovesFromItem, plStale_UpdateStaleMovesFromItem, rt::return_kind::none},
};
// The table must stay sorted by guest address; an entry added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The one function visible outside this unit: the ports can be reached only after it has run.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_plstale
