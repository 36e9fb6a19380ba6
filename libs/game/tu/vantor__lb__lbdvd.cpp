// The disc preload cache: up to 80 files (or plain reservations) a coming
// scene needs, read one at a time in the background into the game heaps by
// priority, evicted when the scene no longer wants them and handed out by
// entry number, with the per-scene preload modes and file lists.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_lb_lbdvd {
namespace {

namespace at {
constexpr u32 lbHeap_800158D0 = 0x800158D0;
constexpr u32 lbHeap_800158E8 = 0x800158E8;
constexpr u32 lbHeap_80015900 = 0x80015900;
constexpr u32 lbHeap_80015BB8 = 0x80015BB8;
constexpr u32 lbHeap_80015BD0 = 0x80015BD0;
constexpr u32 lbHeap_80015CA8 = 0x80015CA8;
constexpr u32 lbHeap_80015D6C = 0x80015D6C;
constexpr u32 lbFileGetFullName = 0x80016204;
constexpr u32 lbFile_8001634C = 0x8001634C;
constexpr u32 lbFile_800164A4 = 0x800164A4;
constexpr u32 lbArchive_InitializeDAT = 0x80016A54;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_800174E8 = 0x800174E8;
constexpr u32 lbDvd_80017598 = 0x80017598;
constexpr u32 lbDvd_80017644 = 0x80017644;
constexpr u32 lbDvd_80017700 = 0x80017700;
constexpr u32 lbDvd_80017740 = 0x80017740;
constexpr u32 lbDvd_800178E8 = 0x800178E8;
constexpr u32 lbDvd_80017960 = 0x80017960;
constexpr u32 lbDvd_80017A80 = 0x80017A80;
constexpr u32 lbDvd_CachePreloadedFile = 0x80017AB0;
constexpr u32 lbDvd_80017CC4 = 0x80017CC4;
constexpr u32 lbDvd_80017E64 = 0x80017E64;
constexpr u32 lbDvd_GetPreloadedArchive = 0x80017EBC;
constexpr u32 lbDvd_8001819C = 0x8001819C;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_8001823C = 0x8001823C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_800187F4 = 0x800187F4;
constexpr u32 lbDvd_800189EC = 0x800189EC;
constexpr u32 lbDvd_80018A2C = 0x80018A2C;
constexpr u32 lbDvd_80018C2C = 0x80018C2C;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 lbDvd_80018CF4 = 0x80018CF4;
constexpr u32 lbDvd_80018F58 = 0x80018F58;
constexpr u32 lbDvd_80018F68 = 0x80018F68;
constexpr u32 lb_800195D0 = 0x800195D0;
constexpr u32 Player_80031CB0 = 0x80031CB0;
constexpr u32 Player_80031D2C = 0x80031D2C;
constexpr u32 efAsync_OnLoad = 0x8006730C;
constexpr u32 gm_801B23F0 = 0x801B23F0;
constexpr u32 grDatFiles_801C5FC0 = 0x801C5FC0;
constexpr u32 Stage_802251B4 = 0x802251B4;
constexpr u32 memcmp = 0x803238C8;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 preload_cache_scene = 0x803BA638;  // the default scene record
constexpr u32 lbDvd_803BA68C = 0x803BA68C;       // a free entry
constexpr u32 preloadCache = 0x80432078;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 lbDvd_804D37F4 = 0x804D37F4;  // the two further heaps of mode 3
}  // namespace at

// preloadCache.
constexpr u32 kMode = at::preloadCache + 0x000;
// The cache keeps two scene records of 84 bytes. Callers edit the requested one, and
// lbDvd_80018254 copies it over the applied one when the two differ.
constexpr u32 kRequested = at::preloadCache + 0x004;
constexpr u32 kApplied = at::preloadCache + 0x058;
// 80 entries of 28 bytes take 0x8C0 bytes, so the table ends at 0x96C, where the busy heap word
// begins.
constexpr u32 kEntries = at::preloadCache + 0x0AC;
// Index of the heap being prepared for a read, or kNoHeap. While it is set no new read is chosen,
// and entries of that heap count as not ready.
constexpr u32 kBusyHeap = at::preloadCache + 0x96C;
// When this and DbLevel are both nonzero, a lookup by name that finds nothing is reported and
// asserts.
constexpr u32 kStrictLookup = at::preloadCache + 0x970;
constexpr u32 kEntryCount = 80;
constexpr u32 kNoHeap = 6;

// PreloadCacheScene, 84 bytes.
namespace preload_scene {
// A nonzero list word asks for the matching fixed file list.
constexpr u32 list_a = 0x00;
constexpr u32 list_b = 0x04;
constexpr u32 match = 0x08;  // the 72-byte match part
constexpr u32 scene = 0x08;
constexpr u32 stage = 0x0C;
constexpr u32 players = 0x10;  // 8 entries of 8 bytes: kind, value byte, flag byte
// Lies outside the match part but inside the 84 bytes compared, so raising it alone is enough to
// make the two records differ.
constexpr u32 change_counter = 0x50;
constexpr u32 kBytes = 84;
constexpr u32 kMatchBytes = 72;
constexpr u32 kPlayers = 8;
}  // namespace preload_scene

// PreloadCacheEntry, 28 bytes.
namespace preload_entry {
// Holds one of the State values. The other fields count only while it is not kFree.
constexpr u32 state = 0;
constexpr u32 kind = 1;
constexpr u32 heap = 2;  // signed byte
// kSetUp while the first lookup still has to initialise the loaded data, kIsSetUp once that is
// done.
constexpr u32 setup = 3;
// Bit mask that lets lbDvd_80018A2C wait for a whole set of entries at once.
constexpr u32 group = 4;
constexpr u32 entry = 6;     // signed halfword, the disc entry number
// The sign says whether the scene wants the entry: positive is wanted, negative is unwanted. Among
// queued entries the largest positive value is read first.
constexpr u32 priority = 8;  // signed halfword
// May be 0 at registration. The size is then looked up just before the read.
constexpr u32 size = 12;
constexpr u32 data = 16;    // heap block; its word +4 is the data
constexpr u32 record = 20;  // heap block of the archive record
constexpr u32 extra = 24;
constexpr u32 kBytes = 28;
}  // namespace preload_entry

// An entry goes from kQueued to kLoading to kLoaded, and to kInUse once a lookup claims it.
// Reservations skip kLoading. A scene change puts an unwanted kInUse entry back to kLoaded, from
// where it can be evicted, and a release returns it to kFree.
enum State : u32 { kFree = 0, kQueued = 1, kLoading = 2, kLoaded = 3, kInUse = 4 };
// Despite the name, this value means that the setup is still to be done.
constexpr u32 kSetUp = 1;
constexpr u32 kIsSetUp = 2;
// Priority of entries that are being read, have been claimed, or were registered again when past
// the queue.
constexpr i32 kClaimed = 9999;
// Priority given to a queued entry that a lookup is waiting for. It lies far above the 8 and 9 of
// the fixed lists, so such a file goes ahead of them.
constexpr i32 kWaitedFor = 8980;
constexpr u32 kRecordBytes = 68;
// Answers of the two readiness polls. A third answer, 0, means that no matching entry exists.
constexpr u32 kNotReady = 1;
constexpr u32 kReady = 2;
// One past the last fighter kind, since the kinds run from 0 to 32.
constexpr u32 kNoFighter = 33;
constexpr u32 kCopyingKind = 4;
constexpr u32 kFighterKinds = 33;
constexpr u32 kNoStage = 328;
constexpr u32 kMatchScene = 10;

constexpr u32 kFile = 0x804D37D0;
constexpr u32 kCondition = 0x804D37E0;
constexpr u32 kFullCondition = 0x803BA6A8;
constexpr u32 kMissingHeapFormat = 0x804D37D8;
constexpr u32 kNotCachedFormat = 0x803BA6E8;

u32 entry_address(u32 i) { return kEntries + preload_entry::kBytes * i; }
u32 state(Cpu& cpu, u32 e) { return rt::read8(cpu, e + preload_entry::state); }
u32 kind(Cpu& cpu, u32 e) { return rt::read8(cpu, e + preload_entry::kind); }
i32 heap(Cpu& cpu, u32 e) { return i8(rt::read8(cpu, e + preload_entry::heap)); }
i32 number(Cpu& cpu, u32 e) { return i16(rt::read16(cpu, e + preload_entry::entry)); }
i32 priority(Cpu& cpu, u32 e) { return i16(rt::read16(cpu, e + preload_entry::priority)); }
void set_state(Cpu& cpu, u32 e, u32 s) { rt::write8(cpu, e + preload_entry::state, u8(s)); }
void set_priority(Cpu& cpu, u32 e, i32 p) { rt::write16(cpu, e + preload_entry::priority, u16(p)); }
// Follows two pointers: the entry field holds the address of a heap block, and the word at +4 of
// that block is the data address. The field must not be zero.
u32 block_data(Cpu& cpu, u32 e, u32 field) { return rt::read32(cpu, rt::read32(cpu, e + field) + 4); }
i32 busy_heap(Cpu& cpu) { return i32(rt::read32(cpu, kBusyHeap)); }

// Word by word, every word read before the first is written.
template <u32 Words>
void copy_words(Cpu& cpu, u32 dst, u32 src) {
  u32 w[Words];
  for (u32 k = 0; k < Words; ++k) w[k] = rt::read32(cpu, src + 4 * k);
  for (u32 k = 0; k < Words; ++k) rt::write32(cpu, dst + 4 * k, w[k]);
}
// Freeing means copying the blank record over the entry. Blocks the entry still owns are not given
// back here, which is the job of release.
void clear_entry(Cpu& cpu, u32 e) { copy_words<preload_entry::kBytes / 4>(cpu, e, at::lbDvd_803BA68C); }
void copy_match_part(Cpu& cpu) {
  copy_words<preload_scene::kMatchBytes / 4>(cpu, kRequested + preload_scene::match,
                                             at::preload_cache_scene + preload_scene::match);
}

// An entry's blocks back to its heap, then the entry cleared.
template <u32 Caller, u32 K = 0>
void release(Cpu& cpu, u32 e) {
  // Either block may be absent: a queued entry has neither, and kinds outside 2 to 4 get no record
  // block.
  if (rt::read32(cpu, e + preload_entry::record) != 0)
    call_args<Caller, at::lbHeap_80015CA8, K>(cpu, u32(heap(cpu, e)), block_data(cpu, e, preload_entry::record));
  if (rt::read32(cpu, e + preload_entry::data) != 0)
    call_args<Caller, at::lbHeap_80015CA8, K + 1>(cpu, u32(heap(cpu, e)), block_data(cpu, e, preload_entry::data));
  // Has to come last, because the heap index and both block addresses are read from the entry.
  clear_entry(cpu, e);
}

// A loaded entry of heap h is held back while the heap has both a wanted
// queued entry and an unwanted one being read or loaded.
bool heap_in_conflict(Cpu& cpu, i32 h) {
  // The queued file may need the room that the unwanted one takes. Claiming yet another entry of
  // that heap is put off until the unwanted one is gone or the queue has moved on.
  bool wanted_queued = false;
  bool unwanted_held = false;
  for (u32 i = 0; i < kEntryCount; ++i) {
    const u32 e = entry_address(i);
    if (heap(cpu, e) != h) continue;
    const u32 s = state(cpu, e);
    const i32 p = priority(cpu, e);
    if (s == kQueued && p > 0) wanted_queued = true;
    if ((s == kLoading || s == kLoaded) && p < 0) unwanted_held = true;
  }
  return wanted_queued && unwanted_held;
}

// The claimed state keeps the entry from eviction until a scene change makes it unwanted, and the
// high positive priority keeps it visible to lookups.
void claim(Cpu& cpu, u32 e) {
  set_state(cpu, e, kInUse);
  set_priority(cpu, e, kClaimed);
}

// Counts from the applied record, not from the requested one, so the two are sure to differ. With
// 5 applied, one call or several before the next apply all leave 6.
void mark_requested_changed(Cpu& cpu) {
  rt::write32(cpu, kRequested + preload_scene::change_counter,
              rt::read32(cpu, kApplied + preload_scene::change_counter) + 1);
}

// The order matters: the request is filled in for the current mode, then applied, which marks
// entries as unwanted, and only then are the unwanted entries of heap 4 released.
void lbDvd_SetupVsPreloadCache(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::lbDvd_SetupVsPreloadCache, at::lbDvd_80018C6C>(cpu);
  call_from<at::lbDvd_SetupVsPreloadCache, at::lbDvd_80018254>(cpu);
  call_args<at::lbDvd_SetupVsPreloadCache, at::lbDvd_80017700>(cpu, 4);
}

// Takes an entry index in r3 and frees that entry whatever its state. The callers decide whether
// it may go.
void lbDvd_800174E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  release<at::lbDvd_800174E8>(cpu, entry_address(cpu.regs.gpr[3]));
}

// The release of a heap's entries with interrupts disabled: 1 while the
// heap is being prepared for a read; otherwise each used entry of the heap
// that `release_it` picks is released (a guest call), and `loading_is_busy`
// makes an entry being read answer 1.
template <u32 Caller, class Pick>
void release_heap_entries(Cpu& cpu, bool loading_is_busy, Pick release_it) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Read before the first guest call, since r3 also carries arguments and results.
  const i32 h = i32(cpu.regs.gpr[3]);
  // Keeps the scan and the releases from being interleaved with changes to the table made from
  // interrupts.
  const u32 level = disable_interrupts_from<Caller>(cpu);
  u32 result = 0;
  if (busy_heap(cpu) == h) {
    result = 1;
  } else {
    for (u32 i = 0; i < kEntryCount; ++i) {
      const u32 e = entry_address(i);
      const u32 s = state(cpu, e);
      if (s == kFree || heap(cpu, e) != h) continue;
      // An entry being read is skipped but the loop goes on, so the others are still released in
      // this pass and the caller only has to try again.
      if (loading_is_busy && s == kLoading)
        result = 1;
      else if (release_it(e, s))
        call_args<Caller, at::lbDvd_800174E8>(cpu, i);
    }
  }
  restore_interrupts_from<Caller>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// Empties a heap: entries go whether wanted or not, except those being read, for which the answer
// is 1.
void lbDvd_80017598(Cpu& cpu) {
  release_heap_entries<at::lbDvd_80017598>(cpu, true, [](u32, u32) { return true; });
}

// Only the loaded or claimed entries the scene no longer wants, once set up.
void lbDvd_80017644(Cpu& cpu) {
  release_heap_entries<at::lbDvd_80017644>(cpu, false, [&cpu](u32 e, u32 s) {
    return (s == kLoaded || s == kInUse) && priority(cpu, e) < 0 &&
           rt::read8(cpu, e + preload_entry::setup) == kIsSetUp;
  });
}

// The three waits of the cache: poll until the answer ends the wait, one
// busy-wait step between polls.
template <u32 Caller, u32 Poll, bool WhileOne>
void wait_on(Cpu& cpu, u32 argument) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (;;) {
    const u32 answer = call_args<Caller, Poll>(cpu, argument);
    // With WhileOne set, 0 and 2 both end the wait, so waiting for something that is not in the
    // cache returns at once. Without it only 0 ends the wait.
    if (WhileOne ? answer != kNotReady : answer == 0) return;
    call_from<Caller, at::lb_800195D0>(cpu);
  }
}

// The poll does the releasing itself and answers 1 only while the heap is being prepared, so the
// first 0 means that the unwanted entries are gone.
void lbDvd_80017700(Cpu& cpu) { wait_on<at::lbDvd_80017700, at::lbDvd_80017644, false>(cpu, cpu.regs.gpr[3]); }

// Registers a file or finds it again, returning the entry address in r3. A used entry with the
// same number and heap is reused, and only its priority may change: its kind, size, setup and
// group stay as they were. Otherwise the first free slot is filled and queued. Nothing is read
// here; lbDvd_80017CC4 starts the reads.
void lbDvd_80017740(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The ninth argument lies in the caller's parameter area, so it is read before the new frame
  // moves the stack pointer.
  const u32 extra = rt::read32(cpu, r.gpr[1] + 8);
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 kind_arg = r.gpr[3], number_arg = r.gpr[4], match_heap = r.gpr[5], heap_arg = r.gpr[6];
  const u32 size = r.gpr[7], setup = r.gpr[8], priority_arg = r.gpr[9], group = r.gpr[10];
  i32 first_free = -1;
  // The first free slot is only remembered, because a match may still follow further on.
  for (u32 i = 0; i < kEntryCount; ++i) {
    const u32 e = entry_address(i);
    const u32 s = state(cpu, e);
    if (s == kFree) {
      if (first_free < 0) first_free = i32(i);
      continue;
    }
    if (number(cpu, e) != i32(number_arg) || heap(cpu, e) != i32(match_heap)) continue;
    // Past the queue there is nothing left to order, so the entry just becomes wanted again.
    if (s != kQueued) {
      set_priority(cpu, e, kClaimed);
    } else if (const i32 p = priority(cpu, e); p < 0) {
      // A queued entry that a scene change made unwanted gets its old priority back plus 10, so -9
      // becomes 9 and then 19, which puts it ahead of newly added files of the same list. Values
      // above kWaitedFor are left without the bonus, and an entry that is still wanted is not
      // touched.
      set_priority(cpu, e, -p);
      if (const i32 back = priority(cpu, e); back <= kWaitedFor) set_priority(cpu, e, back + 10);
    }
    r.gpr[3] = e;
    return;
  }
  if (first_free < 0) call_args<at::lbDvd_80017740, at::__assert, 0>(cpu, kFile, 449, kFullCondition);
  const u32 e = entry_address(u32(first_free));
  set_state(cpu, e, kQueued);
  rt::write8(cpu, e + preload_entry::kind, u8(kind_arg));
  rt::write16(cpu, e + preload_entry::entry, u16(number_arg));
  if (call_args<at::lbDvd_80017740, at::lbHeap_80015BB8>(cpu, heap_arg) != 0) {
    clear_float_args_flag(cpu);
    call_args<at::lbDvd_80017740, at::OSReport>(cpu, kMissingHeapFormat, heap_arg, number_arg);
    call_args<at::lbDvd_80017740, at::__assert, 1>(cpu, kFile, 459, kCondition);
  }
  rt::write8(cpu, e + preload_entry::heap, u8(heap_arg));
  rt::write32(cpu, e + preload_entry::size, size);
  // Both block fields must start at zero, because release takes a nonzero value for a block that
  // has to be given back.
  rt::write32(cpu, e + preload_entry::record, 0);
  rt::write32(cpu, e + preload_entry::data, 0);
  rt::write8(cpu, e + preload_entry::setup, u8(setup));
  rt::write16(cpu, e + preload_entry::priority, u16(priority_arg));
  rt::write8(cpu, e + preload_entry::group, u8(group));
  rt::write32(cpu, e + preload_entry::extra, extra);
  r.gpr[3] = e;
}

// A registration by name: the entry number of the name's full path, the
// ninth argument in this frame's parameter area.
template <u32 Caller, u32 K = 0>
void register_by_name(Cpu& cpu, u32 kind_arg, u32 name, std::initializer_list<u32> rest, u32 extra) {
  const u32 path = call_args<Caller, at::lbFileGetFullName, K>(cpu, name);
  const u32 entry = call_args<Caller, at::DVDConvertPathToEntrynum, K>(cpu, path);
  // lbDvd_80017740 reads its ninth argument at r1 + 8 on entry. The word is stored after the two
  // path calls so that they cannot disturb it.
  rt::write32(cpu, cpu.regs.gpr[1] + 8, extra);
  cpu.regs.gpr[3] = kind_arg;
  cpu.regs.gpr[4] = entry;
  u32 n = 5;
  // The six values go into r5 to r10, behind the kind in r3 and the entry number in r4.
  for (const u32 a : rest) cpu.regs.gpr[n++] = a;
  call_guest_at_bl_or_last<Caller, at::lbDvd_80017740, K>(cpu);
}

void lbDvd_800178E8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 extra = rt::read32(cpu, r.gpr[1] + 8);
  // The argument registers are copied by value into the call below before the path lookup reuses
  // them.
  rt::Frame frame = rt::frame_enter(cpu, 88);
  register_by_name<at::lbDvd_800178E8>(cpu, r.gpr[3], r.gpr[4],
                                       {r.gpr[5], r.gpr[6], r.gpr[7], r.gpr[8], r.gpr[9], r.gpr[10] & 0xFF}, extra);
}

template <u32 K = 0>
void second_group(Cpu& cpu, u32 fighter, u32 value) {
  call_args<at::lbDvd_80017960, at::Player_80031D2C, K>(cpu, fighter, value);
}

// Walks the applied match settings and hands the stage and each fighter present to the code that
// knows their files. A player of kind 4 also needs the second group of other fighters. With its
// flag byte 0 that means all 33 kinds; otherwise it means the kinds of the players taking part, so
// kinds 4 and 7 in the match give just those two. The value byte passed along is that of the kind
// 4 player.
void lbDvd_80017960(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (rt::read8(cpu, kApplied + preload_scene::scene) == kMatchScene)
    call_from<at::lbDvd_80017960, at::gm_801B23F0>(cpu);
  const u32 stage = rt::read32(cpu, kApplied + preload_scene::stage);
  if (stage != kNoStage) call_args<at::lbDvd_80017960, at::Stage_802251B4>(cpu, stage);
  const u32 players = kApplied + preload_scene::players;
  for (u32 i = 0; i < preload_scene::kPlayers; ++i) {
    const u32 p = players + 8 * i;
    const u32 k = rt::read32(cpu, p);
    const u32 v = rt::read8(cpu, p + 4);
    if (k != kNoFighter) call_args<at::lbDvd_80017960, at::Player_80031CB0>(cpu, k, v);
    if (rt::read32(cpu, p) != kCopyingKind) continue;
    if (rt::read8(cpu, p + 5) == 0) {
      for (u32 f = 0; f < kFighterKinds; ++f) second_group<0>(cpu, f, v);
      continue;
    }
    for (u32 j = 0; j < preload_scene::kPlayers; ++j) {
      const u32 q = players + 8 * j;
      const u32 kj = rt::read32(cpu, q);
      if (kj == kNoFighter) continue;
      // Another kind 4 player whose flag is 0 widens the set to all 33 kinds here too.
      if (kj == kCopyingKind && rt::read8(cpu, q + 5) == 0)
        for (u32 f = 0; f < kFighterKinds; ++f) second_group<1>(cpu, f, v);
      second_group<2>(cpu, rt::read32(cpu, q), v);
    }
  }
}

// Passed to lbHeap_80015D6C as the callback for a heap being prepared. The busy mark has to be
// cleared first, since lbDvd_80017CC4 returns at once while it is set.
void lbDvd_80017A80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, kBusyHeap, kNoHeap);
  call_from<at::lbDvd_80017A80, at::lbDvd_80017CC4>(cpu);
}

// Starts the read of the queued entry whose index is in r3. It makes room, has the heap prepared,
// allocates the blocks and then begins the read. If the preparation does not finish at once, it
// leaves the entry queued and the whole routine runs again once the callback has picked an entry.
void lbDvd_CachePreloadedFile(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 i = cpu.regs.gpr[3];
  const u32 e = entry_address(i);
  const i32 h = heap(cpu, e);
  for (u32 j = 0; j < kEntryCount; ++j) {
    const u32 other = entry_address(j);
    // Loaded files of the same heap that the scene no longer wants go first to make room. Claimed
    // ones stay.
    if (state(cpu, other) == kLoaded && heap(cpu, other) == h && priority(cpu, other) < 0)
      release<at::lbDvd_CachePreloadedFile>(cpu, other);
  }
  // Marked before the call, so the heap already counts as busy while it is being prepared.
  rt::write32(cpu, kBusyHeap, u32(h));
  // A nonzero answer leaves the heap marked busy, and lbDvd_80017A80 clears the mark and resumes
  // the queue.
  if (call_args<at::lbDvd_CachePreloadedFile, at::lbHeap_80015D6C>(cpu, u32(h), at::lbDvd_80017A80, u32(h)) != 0)
    return;
  rt::write32(cpu, kBusyHeap, kNoHeap);
  if (rt::read32(cpu, e + preload_entry::size) == 0)
    rt::write32(cpu, e + preload_entry::size,
                call_args<at::lbDvd_CachePreloadedFile, at::lbFile_8001634C>(cpu, u32(number(cpu, e))));
  // Rounds up to a multiple of 32: 100 bytes become 128, while 128 stays 128.
  const u32 bytes = (rt::read32(cpu, e + preload_entry::size) + 31) & ~31u;
  rt::write32(cpu, e + preload_entry::data,
              call_args<at::lbDvd_CachePreloadedFile, at::lbHeap_80015BD0, 0>(cpu, u32(h), bytes));
  const u32 k = kind(cpu, e);
  // Kinds 2 to 4 are set up at the first lookup and need a block for the archive record as well.
  if (k >= 2 && k <= 4)
    rt::write32(cpu, e + preload_entry::record,
                call_args<at::lbDvd_CachePreloadedFile, at::lbHeap_80015BD0, 1>(cpu, u32(h), kRecordBytes));
  // A failed allocation goes through the completion routine with its error argument set, which
  // asserts there.
  if (rt::read32(cpu, e + preload_entry::data) == 0) {
    call_args<at::lbDvd_CachePreloadedFile, at::lbDvd_80017E64, 0>(cpu, 0, i, 0, 1);
  } else if (kind(cpu, e) == 0) {
    // Kind 0 only reserves memory. Nothing is read, so the completion routine is called directly
    // to mark the entry loaded.
    call_args<at::lbDvd_CachePreloadedFile, at::lbDvd_80017E64, 1>(cpu, 0, i, 0, 0);
  } else {
    // The state is set before the read starts, because the completion routine moves it on to
    // kLoaded.
    set_state(cpu, e, kLoading);
    set_priority(cpu, e, kClaimed);
    // Passes the address of the size field, not its value. The index i travels along so that the
    // completion routine can find the entry.
    call_args<at::lbDvd_CachePreloadedFile, at::lbFile_800164A4>(cpu, u32(number(cpu, e)),
                                                                 block_data(cpu, e, preload_entry::data),
                                                                 e + preload_entry::size, 2, at::lbDvd_80017E64, i);
  }
}

// Picks the next file and is called whenever a read or a heap preparation ends or a scene is
// applied. It does nothing while a heap is being prepared or an entry is being read, so one file
// loads at a time.
void lbDvd_80017CC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (busy_heap(cpu) != i32(kNoHeap)) return;
  i32 best = -1;
  i32 top = 0;
  i32 loading = -1;
  for (u32 i = 0; i < kEntryCount; ++i) {
    const u32 e = entry_address(i);
    const u32 s = state(cpu, e);
    // The limit starts at 0, so unwanted entries are never chosen, and the strict comparison lets
    // the lower index win a tie: of priorities 9, 9 and 8 the first 9 is taken.
    if (s == kQueued && priority(cpu, e) > top) {
      best = i32(i);
      top = priority(cpu, e);
    }
    if (s == kLoading) loading = i32(i);
  }
  if (best != -1 && loading == -1) call_args<at::lbDvd_80017CC4, at::lbDvd_CachePreloadedFile>(cpu, u32(best));
}

// Completion of a read, with the entry index in r4 and an error flag in r6. The entry has to
// become kLoaded before the next file is chosen, or it would still count as being read and hold up
// the queue.
void lbDvd_80017E64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[6] != 0)
    call_args<at::lbDvd_80017E64, at::__assert>(cpu, kFile, 827, kCondition);
  else
    set_state(cpu, entry_address(cpu.regs.gpr[4]), kLoaded);
  call_from<at::lbDvd_80017E64, at::lbDvd_80017CC4>(cpu);
}

// The first entry that lookups can see for entry number n: used, wanted, n.
bool visible(Cpu& cpu, u32 e, i32 n) { return state(cpu, e) != kFree && priority(cpu, e) > 0 && number(cpu, e) == n; }

// Takes a disc entry number in r3 and returns the address of the ready data, or 0 when no wanted
// entry has that number. It blocks until the file is loaded, and the first successful lookup also
// runs the setup for the entry's kind.
void lbDvd_GetPreloadedArchive(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 32, 32, 0);
  for (u32 n = 31; n >= 29; --n) save_gpr(cpu, n, 28 - 4 * (31 - n));
  const i32 n = i32(r.gpr[3]);
  const u32 level = disable_interrupts_from<at::lbDvd_GetPreloadedArchive>(cpu);
  u32 e = 0;
  for (u32 i = 0; i < kEntryCount && e == 0; ++i)
    if (visible(cpu, entry_address(i), n)) e = entry_address(i);
  u32 result = 0;
  if (e == 0) {
    restore_interrupts_from<at::lbDvd_GetPreloadedArchive, 0>(cpu, level);
  } else {
    // Moves a file still in the queue ahead of the ordinary ones, since the caller is about to
    // wait for it.
    if (state(cpu, e) == kQueued) set_priority(cpu, e, kWaitedFor);
    // Interrupts are restored before the wait, which ends only once the entry has been advanced
    // from elsewhere.
    restore_interrupts_from<at::lbDvd_GetPreloadedArchive, 1>(cpu, level);
    call_args<at::lbDvd_GetPreloadedArchive, at::lbDvd_800189EC>(cpu, u32(n));
    // The setup needs the file contents, so it comes after the wait. kIsSetUp then keeps later
    // lookups from repeating it, and also lets lbDvd_80017644 release the entry when it is no
    // longer wanted.
    if (rt::read8(cpu, e + preload_entry::setup) == kSetUp) {
      const u32 k = kind(cpu, e);
      const u32 size = rt::read32(cpu, e + preload_entry::size);
      if (k == 2) {
        call_args<at::lbDvd_GetPreloadedArchive, at::lbArchive_InitializeDAT>(
            cpu, block_data(cpu, e, preload_entry::record), block_data(cpu, e, preload_entry::data), size);
      } else if (k == 3) {
        call_args<at::lbDvd_GetPreloadedArchive, at::efAsync_OnLoad>(cpu, block_data(cpu, e, preload_entry::record),
                                                                     block_data(cpu, e, preload_entry::data), size,
                                                                     rt::read32(cpu, e + preload_entry::extra));
      } else if (k == 4) {
        call_args<at::lbDvd_GetPreloadedArchive, at::grDatFiles_801C5FC0>(
            cpu, block_data(cpu, e, preload_entry::record), block_data(cpu, e, preload_entry::data), size);
      } else {
        call_args<at::lbDvd_GetPreloadedArchive, at::__assert>(cpu, r.gpr[13] - 32464, 864, r.gpr[13] - 32448);
      }
      rt::write8(cpu, e + preload_entry::setup, kIsSetUp);
    }
    // Kinds with an archive record return that record, the others the raw data.
    result = rt::read32(cpu, e + preload_entry::record) != 0 ? block_data(cpu, e, preload_entry::record)
                                                             : block_data(cpu, e, preload_entry::data);
  }
  r.gpr[3] = result;
  for (u32 k = 31; k >= 29; --k) restore_gpr(cpu, k, 28 - 4 * (31 - k));
  leave_saved_frame(cpu, saved);
}

// The same lookup by file name. A miss returns 0 to the caller, and is reported and asserted only
// with both DbLevel and kStrictLookup set.
void lbDvd_8001819C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 path = call_args<at::lbDvd_8001819C, at::lbFileGetFullName>(cpu, cpu.regs.gpr[3]);
  const u32 entry = call_args<at::lbDvd_8001819C, at::DVDConvertPathToEntrynum>(cpu, path);
  const u32 found = call_args<at::lbDvd_8001819C, at::lbDvd_GetPreloadedArchive>(cpu, entry);
  if (rt::read32(cpu, at::DbLevel) != 0 && found == 0 && rt::read32(cpu, kStrictLookup) != 0) {
    clear_float_args_flag(cpu);
    call_args<at::lbDvd_8001819C, at::OSReport>(cpu, kNotCachedFormat, path);
    call_args<at::lbDvd_8001819C, at::__assert>(cpu, kFile, 948, kCondition);
  }
  cpu.regs.gpr[3] = found;
}

// Returns the address of the requested record itself, so edits through it take effect at the next
// lbDvd_80018254.
void lbDvd_GetPreloadCacheScene(Cpu& cpu) { cpu.regs.gpr[3] = kRequested; }

// Makes the next lbDvd_80018254 go through even if nothing else in the request has changed.
void lbDvd_8001823C(Cpu& cpu) { mark_requested_changed(cpu); }

// A fixed-list element on the stack: +0 kind byte, +4 name, +8 extra word.
void put_element(Cpu& cpu, u32 at, u32 kind_byte, u32 name) {
  // Clearing all three words first leaves the extra word at 0.
  for (u32 k = 0; k < 12; k += 4) rt::write32(cpu, at + k, 0);
  rt::write8(cpu, at, u8(kind_byte));
  rt::write32(cpu, at + 4, name);
}

template <u32 K>
void register_element(Cpu& cpu, u32 element, u32 heap_index, u32 priority_value, u32 mask) {
  const u32 name = rt::read32(cpu, element + 4);
  const u32 extra = rt::read32(cpu, element + 8);
  const u32 kind_byte = rt::read8(cpu, element);
  // The heap is passed twice, as the one to match and the one to load into. The size of 0 leaves
  // the lookup to the read, and the 1 asks for setup at the first lookup.
  register_by_name<at::lbDvd_80018254, K>(cpu, kind_byte, name, {heap_index, heap_index, 0, 1, priority_value, mask},
                                          extra);
}

template <u32 K>
void list_a(Cpu& cpu, u32 at) {
  put_element(cpu, at, 2, 0x803BA6BC);
  // One file for heap 2. Priority 9 puts it ahead of list B, and group bit 128 lets callers wait
  // for it on its own.
  if (rt::read32(cpu, kApplied + preload_scene::list_a) != 0) register_element<K>(cpu, at, 2, 9, 128);
}

template <u32 K>
void list_b(Cpu& cpu, u32 at) {
  // Written by hand because this first element carries an extra word of 31, while the three that
  // follow keep 0.
  rt::write8(cpu, at, 3);
  rt::write32(cpu, at + 4, 0x803BA6C8);
  rt::write32(cpu, at + 8, 31);
  put_element(cpu, at + 12, 3, 0x803BA6D8);
  put_element(cpu, at + 24, 2, 0x804D37E4);
  put_element(cpu, at + 36, 2, 0x804D37EC);
  if (rt::read32(cpu, kApplied + preload_scene::list_b) == 0) return;
  // Four elements of 12 bytes, for heap 3 with priority 8 and group bit 64.
  for (u32 k = 0; k < 4; ++k) register_element<K>(cpu, at + 12 * k, 3, 8, 64);
}

// Brings the cache in line with the requested scene. Wanted entries are first turned unwanted by
// negating their priority, then the lists and the match register what is needed, which turns those
// entries positive again. What is still negative afterwards was not asked for. A queued file at 9
// thus goes to -9, and then either to 19 when registered again or out of the table.
void lbDvd_80018254(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 sp = cpu.regs.gpr[1];
  if (call_args<at::lbDvd_80018254, at::memcmp>(cpu, kApplied, kRequested, preload_scene::kBytes) == 0) return;
  // Has to happen before the lists are built, since they and lbDvd_80017960 read the applied
  // record.
  copy_words<preload_scene::kBytes / 4>(cpu, kApplied, kRequested);
  // For a while the table shows wanted files as unwanted, so interrupts stay off until the sweep
  // is done.
  const u32 level = disable_interrupts_from<at::lbDvd_80018254>(cpu);
  for (u32 i = 0; i < kEntryCount; ++i) {
    const u32 e = entry_address(i);
    if (state(cpu, e) != kFree && priority(cpu, e) > 0) set_priority(cpu, e, -priority(cpu, e));
  }
  // The modes build on one another: 1 registers list A, 2 adds list B, and 3 adds the files of the
  // match.
  switch (rt::read32(cpu, kMode)) {
    case 3:
      list_a<0>(cpu, sp + 92);
      list_b<1>(cpu, sp + 108);
      call_from<at::lbDvd_80018254, at::lbDvd_80017960>(cpu);
      break;
    case 2:
      list_a<2>(cpu, sp + 28);
      list_b<3>(cpu, sp + 44);
      break;
    case 1: list_a<4>(cpu, sp + 12); break;
    default: break;
  }
  for (u32 i = 0; i < kEntryCount; ++i) {
    const u32 e = entry_address(i);
    if (priority(cpu, e) >= 0) continue;
    // A queued file was never read and can go at once. A claimed one only loses its claim and
    // stays in memory until its room is needed, or until it is registered again. Entries being
    // read are left to finish.
    if (state(cpu, e) == kQueued)
      release<at::lbDvd_80018254>(cpu, e);
    else if (state(cpu, e) == kInUse)
      set_state(cpu, e, kLoaded);
  }
  call_from<at::lbDvd_80018254, at::lbDvd_80017CC4>(cpu);
  restore_interrupts_from<at::lbDvd_80018254>(cpu, level);
}

// Polls one entry by disc entry number without blocking: 0 when it is not wanted or not present,
// kNotReady, or kReady. A loaded entry is claimed on the way, so kReady also means that it will
// not be evicted before the next scene change.
void lbDvd_800187F4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 24, 32, 0);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  const i32 n = i32(r.gpr[3]);
  const u32 level = disable_interrupts_from<at::lbDvd_800187F4>(cpu);
  u32 result = 0;
  for (u32 i = 0; i < kEntryCount; ++i) {
    const u32 e = entry_address(i);
    if (!visible(cpu, e, n)) continue;
    const u32 s = state(cpu, e);
    const i32 h = heap(cpu, e);
    // An entry in a heap being prepared is not ready even if it was loaded or claimed before.
    if (h == busy_heap(cpu) || s == kQueued || s == kLoading) {
      result = kNotReady;
    } else if (s == kInUse) {
      result = kReady;
    } else if (s == kLoaded) {
      if (heap_in_conflict(cpu, h)) {
        result = kNotReady;
      } else {
        claim(cpu, e);
        result = kReady;
      }
    } else {
      continue;
    }
    // The first visible entry settles the answer; later ones with the same number are not looked
    // at.
    break;
  }
  restore_interrupts_from<at::lbDvd_800187F4>(cpu, level);
  r.gpr[3] = result;
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  leave_saved_frame(cpu, saved);
}

// Blocks until the entry is ready, and returns at once when there is none.
void lbDvd_800189EC(Cpu& cpu) { wait_on<at::lbDvd_800189EC, at::lbDvd_800187F4, true>(cpu, cpu.regs.gpr[3]); }

// The same poll for a set of entries, chosen by a group mask in the low byte of r3. A mask of 192,
// for example, covers both fixed lists. It answers 0 when no wanted entry matches, and kReady only
// if each match is ready.
void lbDvd_80018A2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mask = cpu.regs.gpr[3] & 0xFF;
  const u32 level = disable_interrupts_from<at::lbDvd_80018A2C>(cpu);
  u32 ready = 0;
  bool waiting = false;
  for (u32 i = 0; i < kEntryCount && !waiting; ++i) {
    const u32 e = entry_address(i);
    const u32 s = state(cpu, e);
    // One shared bit is enough for a match.
    if (s == kFree || priority(cpu, e) <= 0 || (rt::read8(cpu, e + preload_entry::group) & mask) == 0) continue;
    const i32 h = heap(cpu, e);
    if (h == busy_heap(cpu) || s == kQueued || s == kLoading) {
      // Ends the scan. Entries claimed earlier in this pass stay claimed, and the next poll finds
      // them as kInUse.
      waiting = true;
    } else if (s == kInUse) {
      ready = kReady;
    } else if (s == kLoaded) {
      if (heap_in_conflict(cpu, h)) {
        waiting = true;
      } else {
        claim(cpu, e);
        ready = kReady;
      }
    }
  }
  restore_interrupts_from<at::lbDvd_80018A2C>(cpu, level);
  cpu.regs.gpr[3] = waiting ? kNotReady : ready;
}

void lbDvd_80018C2C(Cpu& cpu) { wait_on<at::lbDvd_80018C2C, at::lbDvd_80018A2C, true>(cpu, cpu.regs.gpr[3] & 0xFF); }

// Fills the request for the current mode. Mode 3 also sets the match part back to its defaults,
// and mode 0 changes nothing. The counter is not raised, so a request equal to the applied record
// leads to no work.
void lbDvd_80018C6C(Cpu& cpu) {
  switch (rt::read32(cpu, kMode)) {
    case 3:
      rt::write32(cpu, kRequested + preload_scene::list_a, 1);
      rt::write32(cpu, kRequested + preload_scene::list_b, 1);
      copy_match_part(cpu);
      break;
    case 2:
      rt::write32(cpu, kRequested + preload_scene::list_a, 1);
      rt::write32(cpu, kRequested + preload_scene::list_b, 1);
      break;
    case 1: rt::write32(cpu, kRequested + preload_scene::list_a, 1); break;
    default: break;
  }
}

// These two heap indices come from guest memory, unlike the fixed 2 and 3.
u32 further_heap(Cpu& cpu, u32 k) { return rt::read32(cpu, at::lbDvd_804D37F4 + 4 * k); }

template <u32 K>
void set_not_needed(Cpu& cpu, u32 heap_index, u32 value) {
  call_args<at::lbDvd_80018CF4, at::lbHeap_800158D0, K>(cpu, heap_index, value);
}

// Switches to the mode in r3. It flags the four heaps with 1 and then those the mode uses with 0,
// puts request fields the mode does not use back to their defaults, and empties the heaps
// concerned before lbHeap_80015900 runs.
void lbDvd_80018CF4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 mode = cpu.regs.gpr[3];
  // Compared before the new mode is stored. The mode is not part of the scene record, so the
  // counter has to carry the change to the next lbDvd_80018254.
  if (mode != rt::read32(cpu, kMode)) mark_requested_changed(cpu);
  rt::write32(cpu, kMode, mode);
  set_not_needed<0>(cpu, 2, 1);
  set_not_needed<1>(cpu, 3, 1);
  set_not_needed<2>(cpu, further_heap(cpu, 0), 1);
  set_not_needed<3>(cpu, further_heap(cpu, 1), 1);
  // Mode 1 uses heap 2, mode 2 heaps 2 and 3, and mode 3 the two further heaps as well.
  switch (mode) {
    case 0:
      rt::write32(cpu, kRequested + preload_scene::list_a,
                  rt::read32(cpu, at::preload_cache_scene + preload_scene::list_a));
      rt::write32(cpu, kRequested + preload_scene::list_b,
                  rt::read32(cpu, at::preload_cache_scene + preload_scene::list_b));
      copy_match_part(cpu);
      break;
    case 1:
      set_not_needed<4>(cpu, 2, 0);
      rt::write32(cpu, kRequested + preload_scene::list_b,
                  rt::read32(cpu, at::preload_cache_scene + preload_scene::list_b));
      copy_match_part(cpu);
      break;
    case 2:
      set_not_needed<5>(cpu, 2, 0);
      set_not_needed<6>(cpu, 3, 0);
      copy_match_part(cpu);
      break;
    case 3:
      set_not_needed<7>(cpu, 2, 0);
      set_not_needed<8>(cpu, 3, 0);
      set_not_needed<9>(cpu, further_heap(cpu, 0), 0);
      set_not_needed<10>(cpu, further_heap(cpu, 1), 0);
      break;
    default: break;
  }
  for (u32 k = 0; k < 4; ++k) {
    // Steps 0 and 1 give heaps 2 and 3; steps 2 and 3 give the two further heaps.
    const u32 h = k < 2 ? 2 + k : further_heap(cpu, k - 2);
    if (call_args<at::lbDvd_80018CF4, at::lbHeap_800158E8>(cpu, h) != 1) continue;
    // Repeats until no read is going on in the heap. Each pass also releases an entry whose read
    // has ended since the last one.
    while (call_args<at::lbDvd_80018CF4, at::lbDvd_80017598>(cpu, h) != 0)
      call_from<at::lbDvd_80018CF4, at::lb_800195D0>(cpu);
  }
  call_from<at::lbDvd_80018CF4, at::lbHeap_80015900>(cpu);
}

void lbDvd_80018F58(Cpu& cpu) { rt::write32(cpu, kStrictLookup, cpu.regs.gpr[3]); }

// Puts the cache into its initial state. Both records get the same defaults, so lbDvd_80018254
// does nothing until the request changes. The entries are overwritten without giving blocks back
// to the heaps, so this must not be used to empty a filled cache.
void lbDvd_80018F68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  rt::write32(cpu, kMode, 0);
  copy_words<preload_scene::kBytes / 4>(cpu, kRequested, at::preload_cache_scene);
  copy_words<preload_scene::kBytes / 4>(cpu, kApplied, at::preload_cache_scene);
  for (u32 i = 0; i < kEntryCount; ++i) clear_entry(cpu, entry_address(i));
  rt::write32(cpu, kBusyHeap, kNoHeap);
  rt::write32(cpu, kStrictLookup, 0);
}

constexpr Port kPorts[] = {
    {at::lbDvd_SetupVsPreloadCache, lbDvd_SetupVsPreloadCache, rt::return_kind::none},
    {at::lbDvd_800174E8, lbDvd_800174E8, rt::return_kind::none},
    {at::lbDvd_80017598, lbDvd_80017598, rt::return_kind::r3},
    {at::lbDvd_80017644, lbDvd_80017644, rt::return_kind::r3},
    {at::lbDvd_80017700, lbDvd_80017700, rt::return_kind::none},
    {at::lbDvd_80017740, lbDvd_80017740, rt::return_kind::r3},
    {at::lbDvd_800178E8, lbDvd_800178E8, rt::return_kind::none},
    {at::lbDvd_80017960, lbDvd_80017960, rt::return_kind::none},
    {at::lbDvd_80017A80, lbDvd_80017A80, rt::return_kind::none},
    {at::lbDvd_CachePreloadedFile, lbDvd_CachePreloadedFile, rt::return_kind::none},
    {at::lbDvd_80017CC4, lbDvd_80017CC4, rt::return_kind::none},
    {at::lbDvd_80017E64, lbDvd_80017E64, rt::return_kind::none},
    {at::lbDvd_GetPreloadedArchive, lbDvd_GetPreloadedArchive, rt::return_kind::r3},
    {at::lbDvd_8001819C, lbDvd_8001819C, rt::return_kind::r3},
    {at::lbDvd_GetPreloadCacheScene, lbDvd_GetPreloadCacheScene, rt::return_kind::r3},
    {at::lbDvd_8001823C, lbDvd_8001823C, rt::return_kind::none},
    {at::lbDvd_80018254, lbDvd_80018254, rt::return_kind::none},
    {at::lbDvd_800187F4, lbDvd_800187F4, rt::return_kind::r3},
    {at::lbDvd_800189EC, lbDvd_800189EC, rt::return_kind::none},
    {at::lbDvd_80018A2C, lbDvd_80018A2C, rt::return_kind::r3},
    {at::lbDvd_80018C2C, lbDvd_80018C2C, rt::return_kind::none},
    {at::lbDvd_80018C6C, lbDvd_80018C6C, rt::return_kind::none},
    {at::lbDvd_80018CF4, lbDvd_80018CF4, rt::return_kind::none},
    {at::lbDvd_80018F58, lbDvd_80018F58, rt::return_kind::none},
    {at::lbDvd_80018F68, lbDvd_80018F68, rt::return_kind::none},
};
// The table has to stay in ascending order of guest address, which is checked when compiling.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbdvd
