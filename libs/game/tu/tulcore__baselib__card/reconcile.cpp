// The block-map reconciliation: the newest complete copy of each logical block
// chosen and the moves, writes and frees that make the file whole queued.
#include "game/tu/tulcore__baselib__card/reconcile.h"

#include "game/tu/tulcore__baselib__card/card_steps.h"

namespace korv::game::tu::u_tulcore_baselib_card {
namespace {

namespace reconcile {
constexpr u32 kFrame = 1680;
constexpr u32 kFirstSaved = 18;
constexpr u32 kSaveArea = 1624;
constexpr u32 kTargetOutdated = 68;   // kind 16, a second copy of another generation
constexpr u32 kSourceOutdated = 108;  // kind 15
constexpr u32 kTargetMissing = 148;   // kind 16, no second copy
constexpr u32 kSourceMissing = 188;   // kind 15
constexpr u32 kSurplus = 228;         // kind 1
constexpr u32 kComplete = 340;        // physical block per logical block of the newest complete generation
constexpr u32 kSweep = 596;           // the same for the latest sweep's generation
constexpr u32 kChoice = 856;          // the physical block chosen for each logical block
constexpr u32 kGenerations = 1112;    // working copy of the generations
constexpr u32 kMap = 1368;            // working copy of the block map
// The guest's calls to fn_803AC634 and fn_803AC168 in their order: the first
// logical block found in each of the three phases, then the appends.
constexpr u32 kChoiceBlocks = 0;
constexpr u32 kStaleBlocks = 2;
constexpr u32 kMirrorBlocks = 4;
constexpr u32 kSurplusSite = 0;
constexpr u32 kSourceMissingSite = 1;
constexpr u32 kTargetMissingSite = 2;
constexpr u32 kSourceOutdatedSite = 3;
constexpr u32 kTargetOutdatedSite = 4;
}  // namespace reconcile

// A status that keeps the most serious problem: -259 over -260 over -258
// over -267 over 0.
void worsen_copy_status(i32& status) {
  if (status == 0 || status == kCloseFailed) status = kCopyMissing;
}

}  // namespace

// The reads of physical blocks 1 to N, stored in the map and the
// generations: for each segment the newest generation whose blocks are all
// present is chosen; older copies of spare-block segments are marked stale;
// the copies of mirrored segments are repaired by queued commands (surplus
// copies freed, missing or outdated second copies copied from the chosen
// one). r3 = 0 or the worst problem found; -257 when N is not the count
// the segments need, or more than the block map holds.
void fn_803AD16C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, reconcile::kFrame);
  const KeptGprs kept(cpu, reconcile::kFirstSaved, reconcile::kSaveArea);
  const u32 d = r.gpr[3];
  const u32 sp = r.gpr[1];
  const FrameTable complete{cpu, sp + reconcile::kComplete};
  const FrameTable sweep{cpu, sp + reconcile::kSweep};
  const FrameTable choice{cpu, sp + reconcile::kChoice};
  const FrameTable generations{cpu, sp + reconcile::kGenerations};
  const FrameTable map{cpu, sp + reconcile::kMap};
  const i32 N = sword(cpu, d + desc::data_blocks);
  // A file whose length promises more physical blocks than the block map
  // holds (a damaged card) is refused before the tables of this frame
  // would overrun into the saved registers.
  if (N >= i32(desc::kMapEntries)) {
    r.gpr[3] = u32(kRefused);
    return;
  }
  for (i32 k = 0; k <= N; ++k) {
    choice.put(u32(k), -1);
    map.put(u32(k), sword(cpu, map_entry(d, u32(k))));
    generations.put(u32(k), sword(cpu, generation_entry(d, u32(k))));
  }
  i32 status = 0;
  if (i32(data_blocks_call(cpu, d)) != N) {
    r.gpr[3] = u32(kRefused);
    return;
  }
  const auto kind_of = [&](u32 i) { return sword(cpu, d + desc::segment_kind + 4 * i); };
  // The choice, segment by segment, from the oldest generation to the newest.
  for (u32 i = 0; i < desc::kSegments; ++i) {
    const u32 n = blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i));
    if (i32(n) < 1) continue;
    const i32 f = i32(first_logical_block(cpu, d, i, reconcile::kChoiceBlocks));
    for (u32 j = 0; j < n; ++j) {
      sweep.put(j, -1);
      complete.put(j, -1);
    }
    const auto candidate = [&](i32 k) { return map[u32(k)] >= f && map[u32(k)] < f + i32(n); };
    for (i32 pass = 0; pass <= N; ++pass) {
      i32 pick = -1;
      for (i32 k = 0; k <= N; ++k) {
        if (!candidate(k)) continue;
        const i32 g = generations[u32(k)];
        if (pick == -1 || generation_order(pick, g) > 0) pick = g;
      }
      if (pick < 0) break;
      for (i32 k = 0; k <= N; ++k)
        if (candidate(k) && generations[u32(k)] == pick) sweep.put(u32(map[u32(k)] - f), k);
      bool whole = true;
      for (u32 j = 0; j < n && whole; ++j) whole = sweep[j] >= 0 && generations[u32(sweep[j])] == pick;
      if (whole)
        for (u32 j = 0; j < n; ++j) complete.put(j, sweep[j]);
      for (u32 j = 0; j < n; ++j)
        if (sweep[j] >= 0) map.put(u32(sweep[j]), kUnusable);
    }
    if (complete[0] >= 0) {
      for (u32 j = 0; j < n; ++j) choice.put(u32(f) + j, complete[j]);
      continue;
    }
    for (u32 j = 0; j < n; ++j) {
      if (sweep[j] < 0) {
        status = kBlockMissing;
      } else {
        choice.put(u32(f) + j, sweep[j]);
        if (status != kBlockMissing) status = kMixedGenerations;
      }
    }
  }
  // Older copies of the blocks of spare-block segments become stale.
  for (u32 i = 0; i < desc::kSegments; ++i) {
    if (segment_size(cpu, d, i) <= 0 || (kind_of(i) != 1 && kind_of(i) != 2)) continue;
    const i32 f = i32(first_logical_block(cpu, d, i, reconcile::kStaleBlocks));
    const i32 n = i32(blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i)));
    for (i32 b = f; b < f + n; ++b) {
      const i32 chosen = choice[u32(b)];
      if (chosen < 0) continue;
      for (i32 s = 1; s <= N; ++s)
        if (s != chosen && sword(cpu, map_entry(d, u32(s))) == b) set_word(cpu, map_entry(d, u32(s)), -b);
    }
  }
  // The copies of mirrored segments repaired.
  const auto copy = [&](u32 source_record, u32 source_site, u32 target_record, u32 target_site, i32 c, i32 s, i32 b,
                        i32 g) {
    if (c != 0) {
      const Geometry geo = geometry(cpu, d);
      fill(cpu, sp + source_record,
           {{command::kind, kMoveSource},
            {command::desc, d},
            {command::w12, u32(c)},
            {command::w28, geo.offset(u32(c))}});
      if (append(cpu, sp + source_record, source_site) >= 0) {
        const Geometry now = geometry(cpu, d);
        fill(cpu, sp + target_record,
             {{command::kind, kMoveTarget},
              {command::desc, d},
              {command::w12, u32(s)},
              {command::w16, u32(b)},
              {command::w20, u32(g)},
              {command::w28, now.offset(u32(s))}});
        if (append(cpu, sp + target_record, target_site) >= 0) return;
      }
    }
    worsen_copy_status(status);
  };
  for (u32 i = 0; i < desc::kSegments; ++i) {
    if (segment_size(cpu, d, i) <= 0 || kind_of(i) != 0) continue;
    const i32 f = i32(first_logical_block(cpu, d, i, reconcile::kMirrorBlocks));
    const i32 n = i32(blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i)));
    for (i32 b = f; b < f + n; ++b) {
      const i32 c = choice[u32(b)];
      if (c < 0) continue;
      const i32 g = sword(cpu, generation_entry(d, u32(c)));
      i32 second = -1;
      for (i32 s = 1; s <= N; ++s) {
        if (s == c || sword(cpu, map_entry(d, u32(s))) != b) continue;
        if (second == -1) {
          second = s;
          continue;
        }
        const u32 record = sp + reconcile::kSurplus;
        fill(cpu, record,
             {{command::kind, kWriteBlock},
              {command::desc, d},
              {command::w8, i},
              {command::w12, u32(s)},
              {command::w16, kNoLogicalBlock},
              {command::w20, 0},
              {command::w24, 0},
              {command::w28, geometry(cpu, d).offset(u32(s))},
              {command::w32, 0}});
        if (append(cpu, record, reconcile::kSurplusSite) < 0 && status == 0) status = kCloseFailed;
        mark_unusable(cpu, d, u32(s));
      }
      if (second == -1) {
        i32 target = N;
        while (target >= 1 && sword(cpu, map_entry(d, u32(target))) >= 0) --target;
        if (target >= 1)
          copy(reconcile::kSourceMissing, reconcile::kSourceMissingSite, reconcile::kTargetMissing,
               reconcile::kTargetMissingSite, c, target, b, g);
      } else if (sword(cpu, generation_entry(d, u32(second))) != g) {
        copy(reconcile::kSourceOutdated, reconcile::kSourceOutdatedSite, reconcile::kTargetOutdated,
             reconcile::kTargetOutdatedSite, c, second, b, g);
      }
    }
  }
  r.gpr[3] = u32(status);
}

}  // namespace korv::game::tu::u_tulcore_baselib_card
