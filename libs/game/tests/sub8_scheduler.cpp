/*
 * Prepares the guest's scheduler for a test and reads its linked lists back out of guest memory.
 * init must run before the list readers, which find their heads through table addresses held in
 * globals. The doubly linked readers share one walk, then compare each member's own link byte with
 * the list it was found in. Mismatches are reported without stopping, so the caller still receives
 * the members found.
 */
#include "sub8_scheduler.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace korv::game::sub8::sched {

void init(Engine& e, u8 p_link_max, u8 gx_link_max, u8 p_priority_max, u32 skip_mask) {
  e.w8(GameInitData + 0, p_link_max);
  e.w8(GameInitData + 1, gx_link_max);
  e.w8(GameInitData + 2, p_priority_max);
  e.w8(GameInitData + 3, 0);
  // Emptying the kind list and the engine's node before the call keeps kinds left from earlier use
  // out of the numbering.
  e.w32(GameInitData + 4, 0);
  e.w32(GameInitData + 8, skip_mask);
  e.w32(EngineKindNode + 0, 0);
  e.w8(EngineKindNode + 4, 0);
  e.w32(EngineKindNode + 8, 0);
  e.call(GObjInit, {GameInitData});
}

// Two reads: the global gives the table's address, then the entry is loaded. The index is not
// checked against the table's size.
u32 table_word(Engine& e, u32 table, u32 i) { return e.r32(e.r32(table) + 4 * i); }

std::string names(const std::vector<u32>& addrs) {
  std::string out;
  for (const u32 a : addrs) out += fmt::format("{}{:08X}", out.empty() ? "" : " ", a);
  return "[" + out + "]";
}

namespace {

// A walk of a doubly linked list: members in order, each back link checked.
std::vector<u32> walk(Engine& e, u32 head, u32 tail, u32 next, u32 prev, const char* what, u32 n) {
  std::vector<u32> out;
  // The head must have a zero back link, and an empty list must have a zero tail word.
  u32 before = 0;
  for (u32 x = head; x != 0; x = e.r32(x + next)) {
    EXPECT_EQ(e.r32(x + prev), before) << what << " " << n << ": back link of " << fmt::format("{:08X}", x);
    out.push_back(x);
    before = x;
    if (out.size() > 1000) {
      ADD_FAILURE() << what << " " << n << " does not end";
      break;
    }
  }
  // All ones means the list has no tail word to compare, as with the priority lists.
  if (tail != ~0u) {
    EXPECT_EQ(tail, before) << what << " " << n << ": tail word";
  }
  return out;
}

}  // namespace

std::vector<u32> plist(Engine& e, u32 p) {
  const std::vector<u32> out =
      walk(e, table_word(e, PHeads, p), table_word(e, PTails, p), g::p_next, g::p_prev, "entity list", p);
  for (const u32 x : out) EXPECT_EQ(e.r8(x + g::p_link), p) << fmt::format("p_link of {:08X}", x);
  return out;
}

std::vector<u32> gxlist(Engine& e, u32 n) {
  const std::vector<u32> out =
      walk(e, table_word(e, GXHeads, n), table_word(e, GXTails, n), g::gx_next, g::gx_prev, "render list", n);
  for (const u32 x : out) EXPECT_EQ(e.r8(x + g::gx_link), n) << fmt::format("gx_link of {:08X}", x);
  return out;
}

std::vector<u32> proc_list(Engine& e, u32 s) {
  const std::vector<u32> out = walk(e, table_word(e, ProcHeads, s), ~0u, p::next, p::prev, "priority list", s);
  for (const u32 x : out) EXPECT_EQ(e.r8(x + p::s_link), s) << fmt::format("s_link of {:08X}", x);
  return out;
}

std::vector<u32> chain(Engine& e, u32 gobj) {
  std::vector<u32> out;
  // This chain has no back links to check; a cycle shows only as a result of 1000 entries.
  for (u32 x = e.r32(gobj + g::procs); x != 0 && out.size() < 1000; x = e.r32(x + p::next_of_gobj)) out.push_back(x);
  return out;
}

}  // namespace korv::game::sub8::sched
