// The middle of the TEV expression compiler: the dependency graph of a TEV
// node tree, the search for the cheapest stage order with its register
// slots, and the rewrites that simplify and merge nodes.
#include "game/port.h"
#include "game/records/tul_texp.h"
#include "game/records/tul_texp_compile.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/record_copy.h"

namespace korv::game::tu::u_tulcore_baselib_texpdag {
namespace {

namespace at {
// Guest addresses of the routines called and provided here. Those from assign_reg to
// TUL_TExpSimplify2 return in kPorts, and the calls between them go through these addresses too.
// The Caller argument of a call names the routine it belongs to, so helpers such as
// simplify_colour and merge_side pass their owner's address.
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_TExpGetType = 0x80382C00;
constexpr u32 TUL_TExpRef = 0x80382C3C;
constexpr u32 TUL_TExpUnref = 0x80382CC4;
constexpr u32 assign_reg = 0x80385798;
constexpr u32 order_dag = 0x80385944;
constexpr u32 CalcDistance = 0x80385B8C;
constexpr u32 TUL_TExpMakeDag = 0x80385C60;
constexpr u32 make_full_dependancy_mtx = 0x80386100;
constexpr u32 TUL_TExpSchedule = 0x80386234;
constexpr u32 SimplifySrc = 0x80386470;
constexpr u32 SimplifyThis = 0x8038687C;
constexpr u32 SimplifyByMerge = 0x803870E4;
constexpr u32 TUL_TExpSimplify = 0x80387B1C;
constexpr u32 TUL_TExpSimplify2 = 0x80387BA4;
// Argument codes through which a stage reads an earlier stage's slot.
constexpr u32 slot_colour_args = 0x80407AE4;
// For a colour input that takes a TEV node's alpha. The table above serves a colour input that
// takes its colour, the one below an alpha input.
constexpr u32 slot_alpha_colour_args = 0x80407AF4;
constexpr u32 slot_alpha_args = 0x80407B04;
constexpr u32 zero_input = 0x804D5FF8;  // the 8 bytes of a cleared input slot
constexpr u32 texpdag_file = 0x80407AA0;
constexpr u32 expr_root_tev = 0x80407AAC;
constexpr u32 expr_too_many = 0x80407AD0;
constexpr u32 expr_dep_found = 0x804D5FF0;
}  // namespace at

namespace texp = tul_texp;
namespace tev = tul_texp_tev;
namespace input = tul_texp_input;
namespace dag = tul_texp_dag;
namespace usage = tul_texp_reg_usage;

u8 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
// Positions 0 to 3 are the TEV inputs a, b, c and d. An op of 0 gives d + (1 - c) * a + c * b and
// an op of 1 subtracts the blend from d; the rewrites below rest on this formula.
u32 colour_slot(u32 node, u32 i) { return node + tev::colour_in + input::kSize * i; }
u32 alpha_slot(u32 node, u32 i) { return node + tev::alpha_in + input::kSize * i; }
u32 slot_of(u32 node, u32 first, u32 i) { return node + first + input::kSize * i; }
u8 slot_sel(Cpu& cpu, u32 slot) { return byte(cpu, slot + input::sel); }
u8 slot_kind(Cpu& cpu, u32 slot) { return byte(cpu, slot + input::kind); }
u32 slot_exp(Cpu& cpu, u32 slot) { return word(cpu, slot + input::exp); }
u32 entry(u32 entries, u32 i) { return entries + dag::kSize * i; }

// Turns the input into zero without giving back the reference it held. The caller has to release
// that first, or have moved the slot's contents elsewhere.
void clear_slot(Cpu& cpu, u32 slot) { copy_record(cpu, slot, at::zero_input, input::kSize); }
// A plain copy that leaves the reference counts alone. Copying and then clearing the origin moves
// a reference; keeping both slots filled calls for ref_from on the new one.
void copy_slot(Cpu& cpu, u32 dst, u32 src) { copy_record(cpu, dst, src, input::kSize); }

// K tells apart the places in one caller that call the same target, so a further call needs a
// number of its own.
template <u32 Caller, u32 K = 0>
u32 type_from(Cpu& cpu, u32 e) {
  return call_from<Caller, at::TUL_TExpGetType, K>(cpu, {e});
}
template <u32 Caller, u32 K = 0>
void ref_from(Cpu& cpu, u32 e, u32 sel) {
  call_from<Caller, at::TUL_TExpRef, K>(cpu, {e, sel});
}
template <u32 Caller, u32 K = 0>
void unref_from(Cpu& cpu, u32 e, u32 sel) {
  call_from<Caller, at::TUL_TExpUnref, K>(cpu, {e, sel});
}
// The slot's source loses the slot's reference.
template <u32 Caller, u32 K>
void unref_slot(Cpu& cpu, u32 slot) {
  unref_from<Caller, K>(cpu, slot_exp(cpu, slot), slot_sel(cpu, slot));
}
template <u32 Caller, u32 K>
void unref_and_clear(Cpu& cpu, u32 slot) {
  // The release reads the source and the selection out of the slot, so it has to come before the
  // clearing.
  unref_slot<Caller, K>(cpu, slot);
  clear_slot(cpu, slot);
}

// Plays one order through from the first stage to run, giving each result
// the highest free slot; r3 = colour plus alpha slots used.
void assign_reg(Cpu& cpu) {
  // A counter holds the reads still to come from the result in that slot, and 0 means the slot is
  // free. This works out when a node's reference count equals the number of input slots reading
  // it, since each reading slot releases once.
  rt::Frame frame = rt::frame_enter(cpu, 80);
  rt::Regs& r = cpu.regs;
  // The arguments are copied to locals first, because the calls below pass their own arguments in
  // the same registers.
  const u32 count = r.gpr[3];
  const u32 entries = r.gpr[5];
  const u32 order = r.gpr[6];
  const u32 sp = r.gpr[1];
  const u32 alpha_counters = sp + 28;
  const u32 colour_counters = sp + 32;
  for (u32 s = 0; s < 4; ++s) rt::write8(cpu, colour_counters + s, 0);
  for (u32 s = 0; s < 4; ++s) rt::write8(cpu, alpha_counters + s, 0);
  // The lowest slot taken so far, where 4 stands for none.
  i32 colour_low = 4;
  i32 alpha_low = 4;
  const auto release = [&](u32 counter) { rt::write8(cpu, counter, u8(byte(cpu, counter) - 1)); };
  // The highest slot whose counter is 0 takes the result's references.
  const auto take = [&](u32 t, u32 refs, u32 counters, u32 dst, i32& low) {
    // A result that nobody reads takes no slot and leaves its destination byte as it was.
    if (i32(word(cpu, t + refs)) <= 0) return;
    for (i32 s = 3; s >= 0; --s) {
      // The search goes down from slot 3, so slot 2 is taken only while slot 3 is busy. That is
      // why the lowest slot taken also tells how many were in use.
      if (byte(cpu, counters + u32(s)) != 0) continue;
      rt::write8(cpu, counters + u32(s), u8(word(cpu, t + refs)));
      rt::write8(cpu, t + dst, u8(s));
      low = s < low ? s : low;
      return;
    }
  };
  // The order starts with the root, which runs last, so playing it from its end meets the sources
  // before their readers.
  for (i32 i = i32(count) - 1; i >= 0; --i) {
    const u32 t = word(cpu, entry(entries, word(cpu, order + 4 * u32(i))) + dag::node);
    for (u32 w = 0; w < 4; ++w) {
      const u32 cs = colour_slot(t, w);
      const u32 s = slot_exp(cpu, cs);
      if (type_from<at::assign_reg, 0>(cpu, s) == texp::kKindTev) {
        // A colour input may read the source's alpha, and then the read counts against the alpha
        // slot.
        if (slot_sel(cpu, cs) == texp::kSelRgb) release(colour_counters + byte(cpu, s + tev::colour_dst));
        else release(alpha_counters + byte(cpu, s + tev::alpha_dst));
      }
      const u32 a = slot_exp(cpu, alpha_slot(t, w));
      if (type_from<at::assign_reg, 1>(cpu, a) == texp::kKindTev) release(alpha_counters + byte(cpu, a + tev::alpha_dst));
    }
    // The inputs are released before the results are placed, so a stage can write into a slot it
    // is the last to read. With one read left in slot 3, the counter goes from 1 to 0 and the
    // stage's own result takes slot 3 again.
    take(t, tev::colour_refs, colour_counters, tev::colour_dst, colour_low);
    take(t, tev::alpha_refs, alpha_counters, tev::alpha_dst, alpha_low);
  }
  // Colour results in slots 3 and 2 give a low of 2, alpha results in slot 3 alone a low of 3, and
  // the cost is 8 - 3 - 2 = 3. The range runs from 0 to 8.
  r.gpr[3] = u32(8 - alpha_low - colour_low);
}

// Places entry d at depth c and searches on: a complete order is rated and
// kept when strictly cheaper; otherwise each candidate that no other
// candidate still reaches comes next. The working order, the best cost word
// and the best order are stack arguments.
void order_dag(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 count = r.gpr[3];
  const u32 direct = r.gpr[4];
  const u32 full = r.gpr[5];
  const u32 entries = r.gpr[6];
  const u32 c = r.gpr[7];
  const u32 d = r.gpr[8];
  const u32 placed = r.gpr[9];
  const u32 cand = r.gpr[10];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  // Eight arguments travel in r3 to r10; the remaining three lie in the caller's frame from offset
  // 8, where stack_args and TUL_TExpSchedule put them.
  const u32 args = frame.caller_sp() + 8;
  const u32 order = word(cpu, args);
  const u32 best_cost = word(cpu, args + 4);
  const u32 best_order = word(cpu, args + 8);
  // The working order is shared by the whole search. Position c is overwritten when the search
  // comes back to this depth with another entry, so a finished order has to be copied out to be
  // kept.
  rt::write32(cpu, order + 4 * c, d & 0xFF);
  if (c + 1 == count) {
    // Rating is not a pure query: assign_reg also writes slot numbers into the nodes of the order.
    const u32 cost = call_from<at::order_dag, at::assign_reg>(cpu, {count, direct, entries, order});
    // An equal cost does not replace the stored order, so the first of several equally cheap
    // orders stays.
    if (i32(cost) < i32(word(cpu, best_cost))) {
      rt::write32(cpu, best_cost, cost);
      for (u32 i = 0; i < count; ++i) rt::write32(cpu, best_order + 4 * i, word(cpu, order + 4 * i));
    }
    return;
  }
  const u32 reads = word(cpu, direct + 4 * d);
  const u32 now_placed = placed | (1u << d);
  // The entry just placed leaves the candidates and the entries it reads join them.
  const u32 widened = (cand & ~(1u << d)) | reads;
  u32 blocked = 0;
  for (u32 i = 0; i < count; ++i)
    if (widened & (1u << i)) blocked |= word(cpu, full + 4 * i);
  // A candidate that another one reaches must run before it, so it has to stand later in the
  // order. If entry 0 reads 1 and 2, and 2 reads 1, then widened is 0b110, blocked is 0b010 and
  // next is 0b100: entry 2 comes first. Dropping entry 1 here loses nothing, because placing 2
  // brings it back through its reads.
  const u32 next = widened & ~blocked;
  const u32 sp = r.gpr[1];
  const auto stack_args = [&]() {
    rt::write32(cpu, sp + 8, order);
    rt::write32(cpu, sp + 12, best_cost);
    rt::write32(cpu, sp + 16, best_order);
  };
  const u32 e = entry(entries, d);
  // With a single source that is free to come next, the search follows it straight away and tries
  // none of the other candidates at this depth. This keeps a chain of stages together and cuts the
  // number of orders rated.
  if (byte(cpu, e + dag::dep_count) == 1 && (reads & ~blocked) != 0) {
    const u32 x = byte(cpu, word(cpu, e + dag::deps) + dag::index);
    stack_args();
    call_from<at::order_dag, at::order_dag, 0>(cpu, {count, direct, full, entries, c + 1, x, now_placed, next});
    return;
  }
  if (i32(count) < 1) return;
  for (u32 j = 0; j < count; ++j) {
    // One branch for each candidate; the recursion gets the same next mask each time and removes
    // its own entry from it.
    if (!(next & (1u << j))) continue;
    stack_args();
    call_from<at::order_dag, at::order_dag, 1>(cpu, {count, direct, full, entries, c + 1, j, now_placed, next});
  }
}

// The node's distance from the root: the longest input path, raised
// recursively (colour and alpha input of each position in turn).
void CalcDistance(Cpu& cpu) {
  // Plain recursion over the inputs, which ends only if the nodes form no cycle: around a loop the
  // distance would keep growing and the cut-off below would never apply.
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const rt::Regs& r = cpu.regs;
  const u32 list = r.gpr[3];
  const u32 dist = r.gpr[4];
  const u32 node = r.gpr[5];
  const u32 count = r.gpr[6];
  const u32 d = r.gpr[7];
  u32 i = 0;
  while (i32(i) < i32(count) && word(cpu, list + 4 * i) != node) ++i;
  // A node that is not in the list is ignored, along with everything below it.
  if (i32(i) >= i32(count)) return;
  // A path no longer than the one already known stops here, which saves walking a shared subtree
  // again. If the root reads nodes 1 and 2, and 2 reads 1, node 1 first gets distance 1 and is
  // then raised to 2. The comparison is signed, so the starting value 0xFFFFFFFF counts as -1 and
  // lets the root's 0 in.
  if (!(i32(word(cpu, dist + 4 * i)) < i32(d))) return;
  rt::write32(cpu, dist + 4 * i, d);
  for (u32 j = 0; j < 4; ++j) {
    if (slot_kind(cpu, colour_slot(node, j)) == texp::kKindTev)
      call_from<at::CalcDistance, at::CalcDistance, 0>(cpu, {list, dist, slot_exp(cpu, colour_slot(node, j)), count, d + 1});
    if (slot_kind(cpu, alpha_slot(node, j)) == texp::kKindTev)
      call_from<at::CalcDistance, at::CalcDistance, 1>(cpu, {list, dist, slot_exp(cpu, alpha_slot(node, j)), count, d + 1});
  }
}

// The TEV nodes below the root, collected breadth first, ordered by
// distance and written as entries naming the entries they read.
void TUL_TExpMakeDag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 320);
  rt::Regs& r = cpu.regs;
  const u32 root = r.gpr[3];
  const u32 entries = r.gpr[4];
  // Two arrays of 32 words in the frame: dist runs from 20 to 148, where list begins and runs to
  // 276. Entry i of one belongs to entry i of the other.
  const u32 dist = r.gpr[1] + 20;
  const u32 list = r.gpr[1] + 148;
  const auto node_at = [&](u32 i) { return word(cpu, list + 4 * i); };
  if (type_from<at::TUL_TExpMakeDag>(cpu, root) != texp::kKindTev)
    call___assert(cpu, at::texpdag_file, 238, at::expr_root_tev, 0);
  rt::write32(cpu, list, root);
  u32 count = 1;
  // Appends a slot's TEV source unless the list has it already, so a node shared by several
  // readers gets one entry.
  const auto collect = [&](u32 slot) {
    if (slot_kind(cpu, slot) != texp::kKindTev) return;
    const u32 s = slot_exp(cpu, slot);
    for (u32 k = 0; k < count; ++k)
      if (node_at(k) == s) return;
    if (count == dag::kMaxEntries) {
      call___assert(cpu, at::texpdag_file, 246, at::expr_too_many, 1);
      return;
    }
    rt::write32(cpu, list + 4 * count, s);
    ++count;
  };
  // The list is its own queue: collect raises count while the loop runs, so nodes found here are
  // visited in their turn.
  for (u32 i = 0; i < count; ++i) {
    const u32 t = node_at(i);
    for (u32 j = 0; j < 4; ++j) collect(colour_slot(t, j));
    for (u32 j = 0; j < 4; ++j) collect(alpha_slot(t, j));
  }
  // The distances must be set to -1 before CalcDistance runs, since it only ever raises them.
  for (u32 i = 0; i < count; ++i) rt::write32(cpu, dist + 4 * i, 0xFFFFFFFF);
  call_from<at::TUL_TExpMakeDag, at::CalcDistance>(cpu, {list, dist, node_at(0), count, 0});
  // One bubble pass per start l, never back over an earlier pair.
  const auto exchange = [&](u32 base, u32 k) {
    const u32 a = word(cpu, base + 4 * (k - 1));
    const u32 b = word(cpu, base + 4 * k);
    rt::write32(cpu, base + 4 * (k - 1), b);
    rt::write32(cpu, base + 4 * k, a);
  };
  for (u32 l = 0; l < count; ++l)
    for (u32 k = l + 1; k < count; ++k)
      if (i32(word(cpu, dist + 4 * (k - 1))) > i32(word(cpu, dist + 4 * k))) {
        // Both arrays are exchanged together, or a distance would end up beside the wrong node.
        // The root's distance of 0 keeps it in entry 0, where TUL_TExpSchedule starts.
        exchange(list, k);
        exchange(dist, k);
      }
  // This loop must run downwards. Each turn resets its own dependent_count and then raises those
  // of the later entries it reads; going upwards, the reset of a later entry would wipe out what
  // its readers had counted.
  for (i32 i = i32(count) - 1; i >= 0; --i) {
    const u32 e = entry(entries, u32(i));
    rt::write8(cpu, e + dag::index, u8(i));
    rt::write8(cpu, e + dag::dependent_count, 0);
    rt::write8(cpu, e + dag::dep_count, 0);
    rt::write32(cpu, e + dag::node, node_at(u32(i)));
    const u32 t = node_at(u32(i));
    // The colour and alpha inputs each have their own assert (`site`).
    const auto depend = [&](u32 slot, u32 line, u32 site) {
      if (slot_kind(cpu, slot) != texp::kKindTev) return;
      const u32 s = slot_exp(cpu, slot);
      u32 k = u32(i);
      while (k < count && node_at(k) != s) ++k;
      if (k == count) call___assert(cpu, at::texpdag_file, line, at::expr_dep_found, site);
      const u32 dep = entry(entries, k);
      const u32 n = byte(cpu, e + dag::dep_count);
      // A source read through several inputs counts as one dependency, and its dependent_count
      // goes up once for this reader. Reading the same node through colour a and alpha d adds a
      // single entry.
      for (u32 m = 0; m < n; ++m)
        if (word(cpu, e + dag::deps + 4 * m) == dep) return;
      rt::write8(cpu, e + dag::dep_count, u8(n + 1));
      rt::write32(cpu, e + dag::deps + 4 * n, dep);
      rt::write8(cpu, dep + dag::dependent_count, u8(byte(cpu, dep + dag::dependent_count) + 1));
    };
    for (u32 j = 0; j < 4; ++j) depend(colour_slot(t, j), 325, 2);
    for (u32 j = 0; j < 4; ++j) depend(alpha_slot(t, j), 347, 3);
  }
  r.gpr[3] = count;
}

// The transitive closure of the dependency masks, pass after pass until one
// changes nothing.
void make_full_dependancy_mtx(Cpu& cpu) {
  // Bit k of word i says that entry i reads entry k, directly at first and through any number of
  // steps at the end. With one bit per entry, a mask has room for 32 entries.
  const rt::Regs& r = cpu.regs;
  const u32 count = r.gpr[3];
  const u32 direct = r.gpr[4];
  const u32 full = r.gpr[5];
  if (i32(count) <= 0) return;
  for (u32 i = 0; i < count; ++i) rt::write32(cpu, full + 4 * i, word(cpu, direct + 4 * i));
  for (bool changed = true; changed;) {
    changed = false;
    for (u32 k = 0; k < count; ++k) {
      // Whoever reaches k also reaches what k reaches. With 0 reading 1 and 1 reading 2, the masks
      // start as 0b010, 0b100 and 0; at k = 1 word 0 becomes 0b110, and the second pass finds
      // nothing to add.
      const u32 h = word(cpu, full + 4 * k);
      for (u32 i = 0; i < count; ++i) {
        if (!(word(cpu, full + 4 * i) & (1u << k))) continue;
        const u32 old = word(cpu, full + 4 * i);
        rt::write32(cpu, full + 4 * i, word(cpu, full + 4 * i) | h);
        // Another pass is needed after a change, because a mask used earlier in this pass may have
        // grown since. Bits are only ever added, so the loop comes to an end.
        if (word(cpu, full + 4 * i) != old) changed = true;
      }
    }
  }
}

// The frame of TUL_TExpSchedule.
namespace schedule_frame {
// The four arrays hold 32 words each and lie 128 bytes apart: 44, 172, 300 and 428, the last
// ending at 556. Raising the entry limit means moving these offsets and enlarging the frame.
constexpr u32 best_cost = 40;
constexpr u32 best_order = 44;
constexpr u32 working_order = 172;
constexpr u32 full_masks = 300;
constexpr u32 direct_masks = 428;
constexpr u32 kSize = 600;
}  // namespace schedule_frame

// The cheapest order of the entries, its nodes in `out`, the slots their
// results take marked in the usage record and the arguments through which
// each stage reads the slots of the nodes it reads.
void TUL_TExpSchedule(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, schedule_frame::kSize);
  rt::Regs& r = cpu.regs;
  const u32 count = r.gpr[3];
  const u32 entries = r.gpr[4];
  const u32 out = r.gpr[5];
  const u32 use = r.gpr[6];
  const u32 sp = r.gpr[1];
  const u32 direct = sp + schedule_frame::direct_masks;
  const u32 full = sp + schedule_frame::full_masks;
  const u32 best = sp + schedule_frame::best_order;
  // order_dag stores an order only when its cost is below this word, so a total of 4, such as two
  // colour and two alpha slots, is the highest that gets kept.
  rt::write32(cpu, sp + schedule_frame::best_cost, 5);
  call_from<at::TUL_TExpSchedule, at::memset>(cpu, {best, 0, 128});
  for (i32 i = 0; i < i32(count); ++i) {
    const u32 e = entry(entries, u32(i));
    const u32 mask = direct + 4 * u32(i);
    // The direct mask of entry i: dependencies on entries 1 and 3 give 0b1010.
    rt::write32(cpu, mask, 0);
    for (u32 k = 0; k < byte(cpu, e + dag::dep_count); ++k) {
      const u32 m = word(cpu, mask);
      const u32 x = byte(cpu, word(cpu, e + dag::deps + 4 * k) + dag::index);
      rt::write32(cpu, mask, m | (1u << x));
    }
  }
  // order_dag consults the closure at every step, so it has to be complete before the search
  // begins.
  call_from<at::TUL_TExpSchedule, at::make_full_dependancy_mtx>(cpu, {count, direct, full});
  // Arguments nine to eleven of order_dag, read there from offset 8 of the caller's frame.
  rt::write32(cpu, sp + 8, sp + schedule_frame::working_order);
  rt::write32(cpu, sp + 12, sp + schedule_frame::best_cost);
  rt::write32(cpu, sp + 16, best);
  // The search starts with the root, entry 0, at depth 0, with nothing placed and no candidates;
  // the root's own reads supply the first ones.
  call_from<at::TUL_TExpSchedule, at::order_dag>(cpu, {count, direct, full, entries, 0, 0, 0, 0});
  for (i32 j = 0; j < i32(count); ++j) {
    const u32 t = word(cpu, entry(entries, word(cpu, best + 4 * u32(j))) + dag::node);
    // The output keeps the order of the search, root first, so the stages run from its end to its
    // start.
    rt::write32(cpu, out + 4 * u32(j), t);
    const u8 cd = byte(cpu, t + tev::colour_dst);
    // A colour result without a slot is neither marked as used nor are its colour inputs given
    // arguments; the alpha half is decided on its own below.
    if (cd != tev::kUnset) {
      rt::write8(cpu, use + usage::slot + usage::kEntry * cd + usage::colour_used, usage::kWholeColour);
      for (u32 k = 0; k < 4; ++k) {
        const u32 slot = colour_slot(t, k);
        const u32 s = slot_exp(cpu, slot);
        if (type_from<at::TUL_TExpSchedule, 0>(cpu, s) != texp::kKindTev) continue;
        const u32 table = slot_sel(cpu, slot) == texp::kSelRgb ? at::slot_colour_args : at::slot_alpha_colour_args;
        rt::write8(cpu, slot + input::arg, u8(word(cpu, table + 4 * byte(cpu, s + tev::colour_dst))));
      }
    }
    const u8 ad = byte(cpu, t + tev::alpha_dst);
    if (ad != tev::kUnset) {
      rt::write8(cpu, use + usage::slot + usage::kEntry * ad + usage::alpha_used, 1);
      for (u32 k = 0; k < 4; ++k) {
        const u32 slot = alpha_slot(t, k);
        const u32 s = slot_exp(cpu, slot);
        if (type_from<at::TUL_TExpSchedule, 1>(cpu, s) != texp::kKindTev) continue;
        // An alpha input can read nothing but alpha, so one table is enough here. The source's
        // slot number picks the word, and its low byte becomes the argument.
        rt::write8(cpu, slot + input::arg, u8(word(cpu, at::slot_alpha_args + 4 * byte(cpu, s + tev::alpha_dst))));
      }
    }
  }
}

// Simplifies the node's TEV sources and bypasses sources that only pass one
// input through; r3 = 1 when something changed (the alpha side's recursive
// results do not count).
void SimplifySrc(Cpu& cpu) {
  // A child passes one input through when its op is 0, a and b are zero, and bias and scale are 0:
  // the formula then leaves d alone. Such a child costs a stage for nothing, so the slot takes
  // over the child's d and gives up its reference to the child.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3];
  u32 changed = 0;
  for (u32 i = 0; i < 4; ++i) {
    const u32 slot = colour_slot(t, i);
    if (slot_kind(cpu, slot) != texp::kKindTev) continue;
    const u32 child = slot_exp(cpu, slot);
    const u32 s = slot_sel(cpu, slot);
    // The child is simplified first, so that the tests below see its final form; a child may
    // become a pass-through only through this call.
    if (call_from<at::SimplifySrc, at::TUL_TExpSimplify, 0>(cpu, {child}) != 0) changed = 1;
    if (s != texp::kSelRgb) {
      // An unset op means the child yields nothing on that side, as SimplifyThis marks a half
      // whose result is zero. The reader's input then becomes zero too.
      if (byte(cpu, child + tev::alpha_op) == tev::kUnset) {
        unref_from<at::SimplifySrc, 0>(cpu, child, s);
        changed = 1;
        clear_slot(cpu, slot);
      }
      continue;
    }
    const u8 op = byte(cpu, child + tev::colour_op);
    if (op != 0) {
      if (op == tev::kUnset) {
        unref_from<at::SimplifySrc, 1>(cpu, child, texp::kSelRgb);
        changed = 1;
        clear_slot(cpu, slot);
      }
      continue;
    }
    if (slot_sel(cpu, colour_slot(child, 0)) != texp::kSelZero || slot_sel(cpu, colour_slot(child, 1)) != texp::kSelZero ||
        byte(cpu, child + tev::colour_bias) != 0 || byte(cpu, child + tev::colour_scale) != 0)
      continue;
    const u32 src = colour_slot(child, 3);
    switch (slot_kind(cpu, src)) {
      case texp::kKindRaster: {
        const u8 chan = byte(cpu, t + tev::chan);
        // A node has a single channel setting. The child's input can move up only if this node has
        // none yet or the same one; otherwise the continue leaves the child in place and goes on
        // to the next input.
        if (chan != 0xFF && chan != byte(cpu, child + tev::chan)) continue;
        const u8 ras = byte(cpu, t + tev::ras_swap);
        if (ras != 0xFF && byte(cpu, child + tev::ras_swap) != 0xFF && ras != byte(cpu, child + tev::tex_swap)) continue;
        copy_slot(cpu, slot, src);
        rt::write8(cpu, t + tev::chan, byte(cpu, child + tev::chan));
        if (byte(cpu, t + tev::tex_swap) == tev::kUnset) rt::write8(cpu, t + tev::tex_swap, byte(cpu, child + tev::tex_swap));
        unref_from<at::SimplifySrc, 2>(cpu, child, texp::kSelRgb);
        changed = 1;
        break;
      }
      case texp::kKindTexture: {
        // A node samples one texture, so the child's must be the same or this node must have none.
        // An unset swap on either side agrees with whatever the other has.
        const u32 tex = word(cpu, t + tev::tex);
        if (tex != 0 && tex != word(cpu, child + tev::tex)) continue;
        const u8 swap = byte(cpu, t + tev::tex_swap);
        const u8 child_swap = byte(cpu, child + tev::tex_swap);
        if (swap != 0xFF && child_swap != 0xFF && swap != child_swap) continue;
        copy_slot(cpu, slot, src);
        rt::write32(cpu, t + tev::tex, word(cpu, child + tev::tex));
        if (byte(cpu, t + tev::tex_swap) == tev::kUnset) rt::write8(cpu, t + tev::tex_swap, byte(cpu, child + tev::tex_swap));
        unref_from<at::SimplifySrc, 3>(cpu, child, texp::kSelRgb);
        changed = 1;
        break;
      }
      case texp::kKindTev: {
        const u32 g = slot_exp(cpu, src);
        // If the child clamps and the source below it does not, going round the child would lose
        // the clamping, so the child stays.
        if (byte(cpu, g + tev::colour_clamp) == 0 && byte(cpu, child + tev::colour_clamp) != 0) continue;
        copy_slot(cpu, slot, src);
        // The new source gets its reference before the child loses one. It thus keeps a holder
        // even if dropping the child's last reference lets go of the child's own inputs.
        ref_from<at::SimplifySrc, 0>(cpu, slot_exp(cpu, slot), slot_sel(cpu, slot));
        unref_from<at::SimplifySrc, 4>(cpu, child, texp::kSelRgb);
        changed = 1;
        break;
      }
      default: break;
    }
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 slot = alpha_slot(t, i);
    if (slot_kind(cpu, slot) != texp::kKindTev) continue;
    const u32 child = slot_exp(cpu, slot);
    const u32 s = slot_sel(cpu, slot);
    call_from<at::SimplifySrc, at::TUL_TExpSimplify, 1>(cpu, {child});
    const u8 op = byte(cpu, child + tev::alpha_op);
    if (op == tev::kUnset) {
      unref_from<at::SimplifySrc, 5>(cpu, child, s);
      changed = 1;
      clear_slot(cpu, slot);
      continue;
    }
    // From here the alpha half follows the same pass-through test as the colour half, with the
    // child's alpha inputs.
    if (op != 0) continue;
    if (slot_sel(cpu, alpha_slot(child, 0)) != texp::kSelZero || slot_sel(cpu, alpha_slot(child, 1)) != texp::kSelZero ||
        byte(cpu, child + tev::alpha_bias) != 0 || byte(cpu, child + tev::alpha_scale) != 0)
      continue;
    const u32 src = alpha_slot(child, 3);
    switch (slot_kind(cpu, src)) {
      case texp::kKindRaster: {
        const u8 chan = byte(cpu, t + tev::chan);
        if (chan != 0xFF && chan != byte(cpu, child + tev::chan)) continue;
        copy_slot(cpu, slot, src);
        rt::write8(cpu, t + tev::chan, byte(cpu, child + tev::chan));
        unref_from<at::SimplifySrc, 6>(cpu, child, s);
        changed = 1;
        break;
      }
      case texp::kKindTexture: {
        const u32 tex = word(cpu, t + tev::tex);
        if (tex != 0 && tex != word(cpu, child + tev::tex)) continue;
        copy_slot(cpu, slot, src);
        rt::write32(cpu, t + tev::tex, word(cpu, child + tev::tex));
        unref_from<at::SimplifySrc, 7>(cpu, child, s);
        changed = 1;
        break;
      }
      case texp::kKindTev:
        copy_slot(cpu, slot, src);
        // The same order as on the colour side: first the reference to the new source, then the
        // release of the child.
        ref_from<at::SimplifySrc, 1>(cpu, slot_exp(cpu, slot), slot_sel(cpu, slot));
        unref_from<at::SimplifySrc, 8>(cpu, child, s);
        changed = 1;
        break;
      default: break;
    }
  }
  r.gpr[3] = changed;
}

// The colour rules of one pass of SimplifyThis; true when one fired.
bool simplify_colour(Cpu& cpu, u32 t) {
  constexpr u32 Caller = at::SimplifyThis;
  const auto c = [&](u32 i) { return colour_slot(t, i); };
  const auto sel = [&](u32 i) { return slot_sel(cpu, c(i)); };
  bool changed = false;
  // Nobody reads this node's colour, so the operation is switched off and its inputs are let go.
  // That may leave a source without colour readers, and the same rule then applies when that
  // source is simplified.
  if (byte(cpu, t + tev::colour_op) != tev::kUnset && word(cpu, t + tev::colour_refs) == 0) {
    rt::write8(cpu, t + tev::colour_op, tev::kUnset);
    for (u32 i = 0; i < 4; ++i) unref_and_clear<Caller, 0>(cpu, c(i));
    changed = true;
  }
  const u8 op = byte(cpu, t + tev::colour_op);
  if (op == 0 || op == 1) {
    // With c zero the blend is just a, so b has no effect and can go.
    if (sel(2) == texp::kSelZero) {
      if (sel(1) != texp::kSelZero) {
        unref_and_clear<Caller, 1>(cpu, c(1));
        changed = true;
      }
      // An addition with d zero gives a by itself, and moving it to d yields the pass-through form
      // that SimplifySrc and TUL_TExpSimplify2 look for. An op of 1 would give -a and is left
      // alone. The reference travels with the slot, so no count changes.
      if (byte(cpu, t + tev::colour_op) == 0 && sel(3) == texp::kSelZero) {
        copy_slot(cpu, c(3), c(0));
        clear_slot(cpu, c(0));
        changed = true;
        rt::write8(cpu, t + tev::colour_clamp, 1);
      }
    }
    // With c one the blend is just b: a can go, and with d zero in an addition b moves to d and c
    // is cleared as well.
    if (sel(2) == texp::kSelOne) {
      if (sel(0) != texp::kSelZero) {
        unref_and_clear<Caller, 2>(cpu, c(0));
        changed = true;
      }
      if (byte(cpu, t + tev::colour_op) == 0 && sel(3) == texp::kSelZero) {
        copy_slot(cpu, c(3), c(1));
        clear_slot(cpu, c(1));
        changed = true;
        clear_slot(cpu, c(2));
      }
    }
    // Nothing is left but a zero result. Unsetting the op lets the readers turn their inputs into
    // zero, and c, which no longer matters, gives back its reference.
    if (sel(0) == texp::kSelZero && sel(1) == texp::kSelZero && sel(3) == texp::kSelZero &&
        byte(cpu, t + tev::colour_bias) == 0) {
      rt::write8(cpu, t + tev::colour_op, tev::kUnset);
      unref_slot<Caller, 3>(cpu, c(2));
      changed = true;
      clear_slot(cpu, c(2));
    }
  } else if (op >= 8 && op <= 15) {
    // Ops 8 to 15 are comparisons that add c to d when the test on a and b holds, even ones
    // testing for greater and odd ones for equal. With c zero the outcome makes no difference, so
    // the node becomes an addition of d alone.
    if (sel(2) == texp::kSelZero) {
      rt::write8(cpu, t + tev::colour_op, 0);
      unref_and_clear<Caller, 4>(cpu, c(0));
      unref_slot<Caller, 5>(cpu, c(1));
      changed = true;
      clear_slot(cpu, c(1));
    } else if ((op & 1) == 0 && sel(0) == texp::kSelZero) {
      rt::write8(cpu, t + tev::colour_op, 0);
      unref_and_clear<Caller, 6>(cpu, c(1));
      unref_slot<Caller, 7>(cpu, c(2));
      changed = true;
      clear_slot(cpu, c(2));
    } else if ((op & 1) != 0 && sel(0) == texp::kSelZero && sel(1) == texp::kSelZero) {
      rt::write8(cpu, t + tev::colour_op, 0);
      copy_slot(cpu, c(0), c(2));
      changed = true;
      clear_slot(cpu, c(2));
    }
  }
  return changed;
}

// The alpha rules of one pass; Restart when a rule asks for a new pass at once.
enum class AlphaRules { kNone, kChanged, kRestart };
AlphaRules simplify_alpha(Cpu& cpu, u32 t) {
  constexpr u32 Caller = at::SimplifyThis;
  const auto a = [&](u32 i) { return alpha_slot(t, i); };
  const auto sel = [&](u32 i) { return slot_sel(cpu, a(i)); };
  bool changed = false;
  // As on the colour side: an alpha result that has no readers is switched off and its inputs are
  // released.
  if (byte(cpu, t + tev::alpha_op) != tev::kUnset && word(cpu, t + tev::alpha_refs) == 0) {
    rt::write8(cpu, t + tev::alpha_op, tev::kUnset);
    for (u32 i = 0; i < 4; ++i) unref_and_clear<Caller, 8>(cpu, a(i));
    changed = true;
  }
  // Keeps the note that the rule above fired for the early return, which an unset op takes.
  const AlphaRules done = changed ? AlphaRules::kChanged : AlphaRules::kNone;
  const u8 op = byte(cpu, t + tev::alpha_op);
  if (op > 15) return done;
  // c zero turns a comparison into d + 0.
  const auto c_zero = [&]() {
    rt::write8(cpu, t + tev::alpha_op, 0);
    unref_and_clear<Caller, 11>(cpu, a(0));
    unref_slot<Caller, 12>(cpu, a(1));
    clear_slot(cpu, a(1));
    return AlphaRules::kRestart;
  };
  if (op == 0 || op == 1) {
    if (sel(2) == texp::kSelZero) {
      if (sel(1) != texp::kSelZero) {
        unref_and_clear<Caller, 9>(cpu, a(1));
        changed = true;
      }
      if (byte(cpu, t + tev::alpha_op) == 0 && sel(3) == texp::kSelZero) {
        copy_slot(cpu, a(3), a(0));
        changed = true;
        clear_slot(cpu, a(0));
      }
    }
    if (sel(2) == texp::kSelOne) {
      if (sel(0) != texp::kSelZero) {
        unref_and_clear<Caller, 10>(cpu, a(0));
        changed = true;
      }
      if (byte(cpu, t + tev::alpha_op) == 0 && sel(3) == texp::kSelZero) {
        copy_slot(cpu, a(3), a(1));
        clear_slot(cpu, a(1));
        changed = true;
        clear_slot(cpu, a(2));
      }
    }
    if (sel(0) == texp::kSelZero && sel(1) == texp::kSelZero && sel(3) == texp::kSelZero) {
      rt::write8(cpu, t + tev::alpha_op, tev::kUnset);
      return AlphaRules::kRestart;
    }
  } else if (op >= 8 && op <= 13) {
    // Ops 8 to 13 of the alpha half compare the stage's colour inputs a and b, not its alpha ones.
    // A zero alpha a therefore proves nothing here, and c being zero is the one case that can be
    // simplified.
    if (sel(2) == texp::kSelZero) return c_zero();
  } else if (op == 14) {
    if (sel(2) == texp::kSelZero) return c_zero();
    // Op 14 compares the alpha inputs themselves, so the argument from the colour side holds
    // again: zero is never greater than b.
    if (sel(0) == texp::kSelZero) {
      rt::write8(cpu, t + tev::alpha_op, 0);
      unref_and_clear<Caller, 13>(cpu, a(1));
      unref_slot<Caller, 14>(cpu, a(2));
      clear_slot(cpu, a(2));
      return AlphaRules::kRestart;
    }
  } else if (op == 15) {
    if (sel(2) == texp::kSelZero) return c_zero();
    // Op 15 with equal zeros always adds c, which moves to a as in the colour rule.
    if (sel(0) == texp::kSelZero && sel(1) == texp::kSelZero) {
      rt::write8(cpu, t + tev::alpha_op, 0);
      copy_slot(cpu, a(0), a(2));
      clear_slot(cpu, a(2));
      return AlphaRules::kRestart;
    }
  }
  return changed ? AlphaRules::kChanged : AlphaRules::kNone;
}

// False for alpha ops 8 to 13, since those comparisons read the colour inputs a and b: rewriting
// the colour half would change the alpha result. Once a rule has turned such an op into 0, the
// next pass may work on the colour half.
bool colour_rules_apply(u8 alpha_op) { return alpha_op == 0xFF || alpha_op == 14 || alpha_op == 15 || alpha_op <= 1; }

// Rewrites the node's own operations and inputs, pass after pass, until a
// pass changes nothing; r3 = 1 when some rule fired.
void SimplifyThis(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3];
  u32 result = 0;
  for (;;) {
    // The result lags one pass behind. If the first pass changes nothing, 0 is returned; if it
    // changes something and the second is quiet, saved is already 1.
    const u32 saved = result;
    bool texture = false;
    bool raster = false;
    for (u32 i = 0; i < 4; ++i) {
      for (const u32 slot : {colour_slot(t, i), alpha_slot(t, i)}) {
        const u8 kind = slot_kind(cpu, slot);
        texture = texture || kind == texp::kKindTexture;
        raster = raster || kind == texp::kKindRaster;
      }
    }
    // A rule of the previous pass may have removed the last texture or raster input. Dropping the
    // leftover settings keeps them from blocking a later merge in merge_conflict, and since the
    // loop ends on a quiet pass, the settings match the final inputs.
    if (!texture) {
      rt::write32(cpu, t + tev::tex, 0);
      rt::write8(cpu, t + tev::tex_swap, tev::kUnset);
    }
    if (!raster) {
      rt::write8(cpu, t + tev::chan, tev::kUnset);
      rt::write8(cpu, t + tev::ras_swap, tev::kUnset);
    }
    bool changed = false;
    if (colour_rules_apply(byte(cpu, t + tev::alpha_op))) changed = simplify_colour(cpu, t);
    const AlphaRules alpha = simplify_alpha(cpu, t);
    result = 1;
    // A restart and an ordinary change both lead to another pass; only a pass in which neither
    // half did anything ends the loop.
    if (alpha == AlphaRules::kRestart) continue;
    if (!changed && alpha == AlphaRules::kNone) {
      r.gpr[3] = saved;
      return;
    }
  }
}

// Bias codes combine as counts: 1 adds a half, 2 takes one away.
i32 bias_count(u8 bias) { return bias == 1 ? 1 : bias == 2 ? -1 : 0; }
// Counts of -1, 0 and 1 are the ones with a code. Any other also comes out as 0, so a caller has
// to rule out such sums beforehand.
u8 bias_code(i32 count) { return count == -1 ? 2 : count == 1 ? 1 : 0; }

// Lets merge_side serve both halves of a node. The numbers are offsets within the node record, not
// values.
struct MergeHalf {
  u32 op, clamp, bias, scale, first_slot;
  // True for the colour half alone, so merge_side also uses it to tell the halves apart, for the
  // colour selection tests and the handling of a bias that does not fit.
  bool swaps;  // the colour side also takes over the swap tables
};
constexpr MergeHalf kColourMerge{tev::colour_op, tev::colour_clamp, tev::colour_bias, tev::colour_scale, tev::colour_in,
                                 true};
constexpr MergeHalf kAlphaMerge{tev::alpha_op, tev::alpha_clamp, tev::alpha_bias, tev::alpha_scale, tev::alpha_in, false};

// Nodes that sample different textures or channels cannot share a stage.
bool merge_conflict(Cpu& cpu, u32 t, u32 child) {
  // A texture of 0 or a channel of 0xFF means the node uses none, which agrees with anything.
  const u32 tex = word(cpu, t + tev::tex);
  const u32 child_tex = word(cpu, child + tev::tex);
  if (tex != 0 && child_tex != 0 && tex != child_tex) return true;
  const u8 chan = byte(cpu, t + tev::chan);
  const u8 child_chan = byte(cpu, child + tev::chan);
  return chan != 0xFF && child_chan != 0xFF && chan != child_chan;
}

void take_sources(Cpu& cpu, const MergeHalf& h, u32 t, u32 child) {
  // Fills in only what the node lacks. After merge_conflict has passed, a texture or channel the
  // node already has is the same as the child's or the child has none.
  if (word(cpu, t + tev::tex) == 0) rt::write32(cpu, t + tev::tex, word(cpu, child + tev::tex));
  if (byte(cpu, t + tev::chan) == tev::kUnset) rt::write8(cpu, t + tev::chan, byte(cpu, child + tev::chan));
  if (!h.swaps) return;
  if (byte(cpu, t + tev::tex_swap) == tev::kUnset) rt::write8(cpu, t + tev::tex_swap, byte(cpu, child + tev::tex_swap));
  if (byte(cpu, t + tev::ras_swap) == tev::kUnset) rt::write8(cpu, t + tev::ras_swap, byte(cpu, child + tev::ras_swap));
}

template <u32 K>
void copy_with_ref(Cpu& cpu, u32 dst, u32 src) {
  // The node becomes a further reader of the child's source, next to the child itself, so the
  // source needs another reference.
  copy_slot(cpu, dst, src);
  ref_from<at::SimplifyByMerge, K>(cpu, slot_exp(cpu, dst), slot_sel(cpu, dst));
}

enum class Merge { kNone, kMerged, kEndCall };

// One side's merge step: b and c zero, a or d the TEV node to absorb.
template <u32 Side>
Merge merge_side(Cpu& cpu, const MergeHalf& h, u32 t, u32 temporary) {
  const auto slot = [&](u32 i) { return slot_of(t, h.first_slot, i); };
  // With b and c zero the node computes d + a or d - a, which leaves the whole blend free to be
  // filled from a child.
  if (slot_sel(cpu, slot(1)) != texp::kSelZero || slot_sel(cpu, slot(2)) != texp::kSelZero) return Merge::kNone;
  if (type_from<at::SimplifyByMerge, 2 * Side>(cpu, slot_exp(cpu, slot(0))) == texp::kKindConstant) return Merge::kNone;
  if (type_from<at::SimplifyByMerge, 2 * Side + 1>(cpu, slot_exp(cpu, slot(3))) == texp::kKindConstant)
    return Merge::kNone;
  // An addition whose d is a clamped TEV result and whose a a texture or the
  // rasterised colour exchanges the two, so that the result can go through a.
  if (byte(cpu, t + h.op) == 0 && slot_kind(cpu, slot(3)) == texp::kKindTev) {
    const u32 d = slot_exp(cpu, slot(3));
    const u8 d_sel = slot_sel(cpu, slot(3));
    const bool clamped = h.swaps ? (d_sel == texp::kSelRgb && byte(cpu, d + tev::colour_clamp) != 0) ||
                                       (d_sel == texp::kSelA && byte(cpu, d + tev::alpha_clamp) != 0)
                                 : byte(cpu, d + tev::alpha_clamp) != 0;
    const u8 a_kind = slot_kind(cpu, slot(0));
    if (clamped && (a_kind == texp::kKindTexture || a_kind == texp::kKindRaster)) {
      // The slots live in guest memory, so the exchange goes through a scratch slot in the frame
      // of SimplifyByMerge. The two references only change places.
      copy_slot(cpu, temporary, slot(0));
      copy_slot(cpu, slot(0), slot(3));
      copy_slot(cpu, slot(3), temporary);
    }
  }
  const u8 a_kind = slot_kind(cpu, slot(0));
  // With a empty as well, the node does no more than pass d on, with its own bias, scale and
  // clamp. The child's entire operation can then move up into it.
  if (a_kind == texp::kKindNone) {
    if (slot_kind(cpu, slot(3)) != texp::kKindTev) return Merge::kNone;
    if (h.swaps && slot_sel(cpu, slot(3)) != texp::kSelRgb) return Merge::kNone;
    // Read before the copying, which overwrites slot d, the one that names the child; the release
    // at the end still needs both.
    const u32 child = slot_exp(cpu, slot(3));
    const u8 s = slot_sel(cpu, slot(3));
    // The node keeps its own scale and has no room for a second one, so the child must not scale.
    if (byte(cpu, child + h.scale) != 0) return Merge::kNone;
    const u8 bias = byte(cpu, t + h.bias);
    if (bias != 0 && bias == byte(cpu, child + h.bias)) return Merge::kNone;
    if (merge_conflict(cpu, t, child)) return Merge::kNone;
    // The inputs get their new references while the child still holds its own; the child is
    // released after that.
    for (u32 i = 0; i < 4; ++i) copy_with_ref<2 * Side>(cpu, slot(i), slot_of(child, h.first_slot, i));
    rt::write8(cpu, t + h.op, byte(cpu, child + h.op));
    const i32 child_bias = bias_count(byte(cpu, child + h.bias));
    const i32 v = (byte(cpu, child + h.op) == 1 ? -child_bias : child_bias) + bias_count(byte(cpu, t + h.bias));
    rt::write8(cpu, t + h.bias, bias_code(v));
    const u8 clamp = byte(cpu, t + h.clamp);
    // The merged stage clamps if either of the two did.
    if (clamp == tev::kUnset || clamp == 0) rt::write8(cpu, t + h.clamp, byte(cpu, child + h.clamp));
    take_sources(cpu, h, t, child);
    unref_from<at::SimplifyByMerge, 2 * Side>(cpu, child, h.swaps ? texp::kSelRgb : s);
    return Merge::kMerged;
  }
  // Here the child sits in a and the node keeps its own d. A child without a d of its own is a
  // bare blend, so its a, b and c fit into the node's empty positions: d + child with child =
  // blend(x, y, z) becomes d + blend(x, y, z).
  if (a_kind == texp::kKindTev) {
    if (h.swaps && slot_sel(cpu, slot(0)) != texp::kSelRgb) return Merge::kNone;
    const u32 child = slot_exp(cpu, slot(0));
    const u8 s = slot_sel(cpu, slot(0));
    const u8 child_op = byte(cpu, child + h.op);
    if (child_op > 1 || slot_sel(cpu, slot_of(child, h.first_slot, 3)) != texp::kSelZero ||
        byte(cpu, child + h.scale) != 0)
      return Merge::kNone;
    if (merge_conflict(cpu, t, child)) return Merge::kNone;
    const i32 child_bias = bias_count(byte(cpu, child + h.bias));
    const i32 v = (child_op == 1 ? -child_bias : child_bias) + bias_count(byte(cpu, t + h.bias));
    // Two halves of the same sign make a whole, for which there is no bias code, so the child
    // stays. The colour half just reports no merge, while the alpha half ends the whole call.
    if (v == 2 || v == -2) return h.swaps ? Merge::kNone : Merge::kEndCall;
    rt::write8(cpu, t + h.bias, bias_code(v));
    // A child with op 1 yields its blend negated, so the sign moves into the node: d + (-x) turns
    // op 0 into 1, and d - (-x) turns op 1 into 0.
    if (byte(cpu, child + h.op) == 1) rt::write8(cpu, t + h.op, byte(cpu, t + h.op) == 0 ? 1 : 0);
    // Position 3 is left out because the node's own d stays.
    for (u32 i = 0; i < 3; ++i) copy_with_ref<2 * Side + 1>(cpu, slot(i), slot_of(child, h.first_slot, i));
    take_sources(cpu, h, t, child);
    unref_from<at::SimplifyByMerge, 2 * Side + 1>(cpu, child, s);
    return Merge::kMerged;
  }
  return Merge::kNone;
}

// Absorbs a child TEV node into the node where b and c are zero, pass after
// pass; r3 = 1 when an earlier pass of this call merged.
void SimplifyByMerge(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3];
  const u32 temporary = r.gpr[1] + 20;
  u32 result = 0;
  for (;;) {
    const u32 saved = result;
    r.gpr[3] = saved;
    // Checked anew in each pass, since a merge can bring the child's alpha op into the node, and a
    // comparison that reads the colour inputs rules out further merging.
    if (!colour_rules_apply(byte(cpu, t + tev::alpha_op))) return;
    bool changed = false;
    // Comparisons cannot absorb a child, so each half takes part only with an op of 0 or 1.
    if (byte(cpu, t + tev::colour_op) <= 1) changed = merge_side<0>(cpu, kColourMerge, t, temporary) == Merge::kMerged;
    if (byte(cpu, t + tev::alpha_op) <= 1) {
      const Merge alpha = merge_side<1>(cpu, kAlphaMerge, t, temporary);
      if (alpha == Merge::kEndCall) {
        r.gpr[3] = saved;
        return;
      }
      changed = changed || alpha == Merge::kMerged;
    }
    result = 1;
    if (!changed) {
      r.gpr[3] = saved;
      return;
    }
  }
}

// r3 = 1 when any of the three steps changed the node or the nodes below.
void TUL_TExpSimplify(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3];
  // Other kinds of expression have nothing to simplify, and this also ends the recursion that
  // comes through SimplifySrc.
  if (type_from<at::TUL_TExpSimplify>(cpu, t) != texp::kKindTev) {
    r.gpr[3] = 0;
    return;
  }
  // The order matters: the sources are simplified and bypassed first, then the node's own rules
  // see the new inputs, and the merge works on what those leave. All three run whatever the
  // earlier ones return.
  const u32 a = call_from<at::TUL_TExpSimplify, at::SimplifySrc>(cpu, {t});
  const u32 b = call_from<at::TUL_TExpSimplify, at::SimplifyThis>(cpu, {t});
  const u32 c = call_from<at::TUL_TExpSimplify, at::SimplifyByMerge>(cpu, {t});
  r.gpr[3] = (a | b | c) != 0 ? 1 : 0;
}

// Bypasses pass-through children whose d is a fixed argument or the konst
// colour (or alpha) the node can share; r3 = 0 always.
void TUL_TExpSimplify2(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3];
  // Expects slot to hold a TEV source. The child qualifies by the pass-through test of
  // SimplifySrc; bias and scale are reached as distances from the op, so one body serves both
  // halves.
  const auto bypass = [&](u32 slot, u32 first_slot, u32 op, u32 konst_sel, u32 s, auto unref) {
    const u32 child = slot_exp(cpu, slot);
    if (byte(cpu, child + op) != 0 || slot_sel(cpu, slot_of(child, first_slot, 0)) != texp::kSelZero ||
        slot_sel(cpu, slot_of(child, first_slot, 1)) != texp::kSelZero ||
        byte(cpu, child + op + tev::kOpToBias) != 0 || byte(cpu, child + op + tev::kOpToScale) != 0)
      return;
    const u32 src = slot_of(child, first_slot, 3);
    const u8 kind = slot_kind(cpu, src);
    if (kind == texp::kKindKonst) {
      // A node has one konst selection per half. It takes over the child's if it has none, and a
      // different one keeps the child in place.
      const u8 mine = byte(cpu, t + konst_sel);
      if (mine == tev::kUnset) rt::write8(cpu, t + konst_sel, byte(cpu, child + konst_sel));
      else if (mine != byte(cpu, child + konst_sel)) return;
    } else if (kind != texp::kKindFixed) {
      return;
    }
    copy_slot(cpu, slot, src);
    // The slot already names the new source at this point. The callback references that source and
    // then releases the child, which is why child and s are handed over separately.
    unref(child, s);
  };
  for (u32 i = 0; i < 4; ++i) {
    const u32 slot = colour_slot(t, i);
    // A colour input that reads the child's alpha is passed over, because the test in bypass would
    // look at the child's colour half.
    if (slot_sel(cpu, slot) != texp::kSelRgb || slot_kind(cpu, slot) != texp::kKindTev) continue;
    bypass(slot, tev::colour_in, tev::colour_op, tev::kcolour_sel, texp::kSelRgb, [&](u32 child, u32 s) {
      ref_from<at::TUL_TExpSimplify2, 0>(cpu, slot_exp(cpu, slot), slot_sel(cpu, slot));
      unref_from<at::TUL_TExpSimplify2, 0>(cpu, child, s);
    });
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 slot = alpha_slot(t, i);
    if (slot_kind(cpu, slot) != texp::kKindTev) continue;
    bypass(slot, tev::alpha_in, tev::alpha_op, tev::kalpha_sel, slot_sel(cpu, slot), [&](u32 child, u32 s) {
      ref_from<at::TUL_TExpSimplify2, 1>(cpu, slot_exp(cpu, slot), slot_sel(cpu, slot));
      unref_from<at::TUL_TExpSimplify2, 1>(cpu, child, s);
    });
  }
  r.gpr[3] = 0;
}

// The table must stay in ascending order of address, as the assertion below demands, so a new
// routine goes in by its address and not at the end. The return kind tells whether a routine
// leaves a result in r3.
constexpr Port kPorts[] = {
    {at::assign_reg, assign_reg, rt::return_kind::r3},
    {at::order_dag, order_dag, rt::return_kind::none},
    {at::CalcDistance, CalcDistance, rt::return_kind::none},
    {at::TUL_TExpMakeDag, TUL_TExpMakeDag, rt::return_kind::r3},
    {at::make_full_dependancy_mtx, make_full_dependancy_mtx, rt::return_kind::none},
    {at::TUL_TExpSchedule, TUL_TExpSchedule, rt::return_kind::none},
    {at::SimplifySrc, SimplifySrc, rt::return_kind::r3},
    {at::SimplifyThis, SimplifyThis, rt::return_kind::r3},
    {at::SimplifyByMerge, SimplifyByMerge, rt::return_kind::r3},
    {at::TUL_TExpSimplify, TUL_TExpSimplify, rt::return_kind::r3},
    {at::TUL_TExpSimplify2, TUL_TExpSimplify2, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_texpdag
