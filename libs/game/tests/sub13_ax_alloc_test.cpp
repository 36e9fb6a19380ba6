// The voice allocator: the priority stacks and the free stack, removal in
// each position, acquiring a free voice or taking one away from the lowest
// priority below the request (with its depop and its owner's callback),
// moving and freeing voices, and the callback stack served last in, first
// out; on the port fixture.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_audio.h"
#include "sub8_engine.h"

namespace korv::game::sub13 {
namespace {

using ax::voice;
// Heads and tails are two arrays of 32 words, one word per priority, with the tails directly
// behind: 0x804A8D78 + 4 * 32 = 0x804A8DF8. Index 0 is the free stack.
constexpr u32 head(u32 p) { return 0x804A8D78 + 4 * p; }
constexpr u32 tail(u32 p) { return 0x804A8DF8 + 4 * p; }
constexpr u32 kCallbackStack = 0x804D74F0;
// Byte offsets into a voice record. The callback stack has a link of its own, so a voice can wait
// there while it is still linked into its priority stack through next and prev.
constexpr u32 kNext = 0, kPrev = 4, kCallbackNext = 8, kPriority = 12, kCallback = 16, kContext = 20, kDepop = 32;
constexpr u32 kOwner = 0x80612000, kNewOwner = 0x80612100;  // callback stand-ins

struct Alloc : Audio {
  Alloc() : Audio({"vessark/ax/AXAlloc"}) {
    stub(ax::SetPBDefault, "__AXSetPBDefault", 1);
    // Copies the fields while the callback runs. AcquireVoice overwrites callback and context
    // afterwards, so reading the record once the call is over would show the new owner's values.
    stub(kOwner, "Owner", 1, [this](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      seen.push_back({v, rt::read32(c, v + kCallback), rt::read32(c, v + kContext), rt::read32(c, v + kDepop)});
    });
    stub(kNewOwner, "NewOwner", 1);
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts;
    // Each list gives the callees in the order of their branches. kThroughPointer takes the place
    // of the owner callback, whose address comes from the voice record.
    plant({{ax::ServiceCallbackStack,
            {ax::PopCallbackStack, kThroughPointer, disable, ax::RemoveFromStack, ax::PushFreeStack, restore}},
           {ax::FreeVoice, {disable, ax::RemoveFromStack, ax::SetPBDefault, restore}},
           {ax::AcquireVoice, {disable, restore, kThroughPointer, ax::SetPBDefault, restore}},
           {ax::SetVoicePriority, {disable, ax::RemoveFromStack, restore}}});
  }
  // Stack p (1..31) holding the voices given, head first; stack 0 through next only.
  void stack(u32 p, const std::vector<u32>& vs) {
    // For {a, b, c} this gives head a, tail c, next links a to b to c to 0, and prev links 0, a,
    // b. An empty list zeroes both ends. The free stack is linked one way, so its tail stays 0 and
    // the voices' prev words are left as they were.
    set_u32(head(p), vs.empty() ? 0 : vs.front());
    set_u32(tail(p), p == 0 || vs.empty() ? 0 : vs.back());
    for (std::size_t k = 0; k < vs.size(); ++k) {
      set_u32(vs[k] + kNext, k + 1 < vs.size() ? vs[k + 1] : 0);
      if (p != 0) set_u32(vs[k] + kPrev, k > 0 ? vs[k - 1] : 0);
      set_u32(vs[k] + kPriority, p);
    }
  }
  // Stack p from head to tail by next, checking the prev links and the tail.
  std::vector<u32> walk(u32 p) {
    std::vector<u32> out;
    u32 prev = 0;
    // The bound of 70 ends the walk if a broken link makes a cycle, so the test fails on the
    // comparison instead of hanging.
    for (u32 v = word(head(p)); v && out.size() < 70; v = word(v + kNext)) {
      if (p != 0) {
        EXPECT_EQ(word(v + kPrev), prev) << "prev of " << std::hex << v;
      }
      EXPECT_EQ(word(v + kPriority), p);
      out.push_back(v);
      prev = v;
    }
    if (p != 0) {
      EXPECT_EQ(word(tail(p)), out.empty() ? 0 : out.back()) << "tail of stack " << p;
    }
    return out;
  }
  // One row per Owner call, in call order. It stays empty when no owner is told.
  std::vector<std::vector<u32>> seen;  // the owner callback's voice, callback, context and depop
};

TEST(AXGetStackHead, GivesTheHeadWord) {
  Alloc a;
  a.set_u32(head(17), voice(9));
  EXPECT_TRUE(a.call(ax::GetStackHead, {17}).empty());
  EXPECT_EQ(a.r(3), voice(9));
}

TEST(AXAllocInit, ClearsTheCallbackStackAndEveryStack) {
  Alloc a;
  // The stores are compared as a sequence, so order counts: the callback stack first, then for
  // each priority the tail before the head.
  Lines expected{w32(kCallbackStack, 0)};
  for (u32 p = 0; p < 32; ++p) {
    expected.push_back(w32(tail(p), 0));
    expected.push_back(w32(head(p), 0));
  }
  EXPECT_EQ(a.call(ax::AllocInit), expected);
}

TEST(AXPushFreeStack, PushesThroughNextOnly) {
  Alloc a;
  a.set_u32(head(0), voice(1));
  // A marker in prev: the expected stores have no write to it, so a voice on the free stack
  // carries a stale prev, which must not be followed.
  a.set_u32(voice(2) + kPrev, 0x77);
  EXPECT_EQ(a.call(ax::PushFreeStack, {voice(2)}),
            (Lines{w32(voice(2) + kNext, voice(1)), w32(head(0), voice(2)), w32(voice(2) + kPriority, 0)}));
}

TEST(AXCallbackStack, PushesAndPopsLastInFirstOut) {
  Alloc a;
  EXPECT_EQ(a.call(ax::PushCallbackStack, {voice(1)}),
            (Lines{w32(voice(1) + kCallbackNext, 0), w32(kCallbackStack, voice(1))}));
  a.call(ax::PushCallbackStack, {voice(2)});
  // The new head comes from the popped voice's callback link, and this is the only store a pop
  // makes.
  EXPECT_EQ(a.call(ax::PopCallbackStack), (Lines{w32(kCallbackStack, voice(1))}));
  EXPECT_EQ(a.r(3), voice(2));
  EXPECT_EQ(a.word(voice(2) + kCallbackNext), voice(1)) << "the popped voice keeps its link";
  a.call(ax::PopCallbackStack);
  EXPECT_EQ(a.r(3), voice(1));
  EXPECT_TRUE(a.call(ax::PopCallbackStack).empty()) << "empty: nothing written";
  EXPECT_EQ(a.r(3), 0u);
}

TEST(AXRemoveFromStack, UnlinksAtEachPosition) {
  struct Case {
    const char* what;
    std::vector<u32> stack;
    u32 removed;
    Lines stores;
  };
  const u32 a = voice(1), b = voice(2), c = voice(3);
  // When head and tail are equal, both are cleared without looking at which voice was passed: b is
  // on no stack, yet the stack holding a ends up empty. A caller must therefore pass a voice that
  // really is on the stack its priority names. In the longer stacks only the neighbours and the
  // affected end are written.
  const Case cases[] = {
      {"the only voice", {a}, a, {w32(tail(9), 0), w32(head(9), 0)}},
      {"a voice not on a stack of one", {a}, b, {w32(tail(9), 0), w32(head(9), 0)}},
      {"the head", {a, b, c}, a, {w32(head(9), b), w32(b + kPrev, 0)}},
      {"the tail", {a, b, c}, c, {w32(tail(9), b), w32(b + kNext, 0)}},
      {"the middle", {a, b, c}, b, {w32(a + kNext, c), w32(c + kPrev, a)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Alloc al;
    al.stack(9, k.stack);
    // RemoveFromStack finds the stack through the voice's own priority word, and stack() has not
    // set it for the voice that is not in the list.
    al.set_u32(k.removed + kPriority, 9);
    const u32 next = al.word(k.removed + kNext), prev = al.word(k.removed + kPrev);
    EXPECT_EQ(al.call(ax::RemoveFromStack, {k.removed}), k.stores);
    EXPECT_EQ(al.word(k.removed + kNext), next) << "the voice's own links stay";
    EXPECT_EQ(al.word(k.removed + kPrev), prev);
  }
}

TEST(AXAcquireVoice, TakesTheFreeStacksHeadWhateverThePriority) {
  // Priority 1 has no lower stack to take from and 31 is the highest index; with a free voice at
  // hand both requests are served the same way.
  for (const u32 q : {1u, 31u}) {
    SCOPED_TRACE(fmt::format("priority {}", q));
    Alloc a;
    const u32 v = voice(4), w = voice(5);
    a.stack(0, {v, w});
    a.stack(q, {voice(9)});
    // An old owner is left in the record so that a callback made by mistake would appear in the
    // trace.
    a.set_u32(v + kCallback, kOwner);
    const Lines stores = a.call(ax::AcquireVoice, {q, kNewOwner, 0xC0C0});
    EXPECT_EQ(a.r(3), v);
    // The free head moves on first, then v goes in front of voice(9), whose prev must point back
    // to v. The tail is not stored because voice(9) stays last. Priority, callback and context are
    // written after the links.
    EXPECT_EQ(stores, (Lines{w32(head(0), w), w32(v + kNext, voice(9)), w32(v + kPrev, 0), w32(voice(9) + kPrev, v),
                             w32(head(q), v), w32(v + kPriority, q), w32(v + kCallback, kNewOwner),
                             w32(v + kContext, 0xC0C0)}));
    EXPECT_EQ(a.trace(),
              (Lines{"OSDisableInterrupts()", fmt::format("__AXSetPBDefault({:X})", v), "OSRestoreInterrupts(1)"}))
        << "a free voice's old owner is not told";
    EXPECT_EQ(a.walk(q), (std::vector<u32>{v, voice(9)}));
  }
}

TEST(AXAcquireVoice, PushesOntoAnEmptyStackAsItsOnlyVoice) {
  Alloc a;
  const u32 v = voice(4);
  a.stack(0, {v});
  a.call(ax::AcquireVoice, {12, kNewOwner, 0});
  EXPECT_EQ(a.word(head(12)), v);
  // On an empty stack the tail has to be written too. Voices are taken away by the tail, so a tail
  // left at 0 would hide this one from a later request.
  EXPECT_EQ(a.word(tail(12)), v);
  EXPECT_EQ(a.word(v + kNext), 0u);
}

TEST(AXAcquireVoice, TakesTheOldestVoiceOfTheLowestPriorityBelowTheRequest) {
  struct Case {
    const char* what;
    u32 q;
    std::map<u32, std::vector<u32>> stacks;
    u32 taken;  // 0: none
  };
  const u32 a = voice(1), b = voice(2), c = voice(3), d = voice(4);
  // The search goes up from stack 1 and stops below the request, at the first stack with a voice.
  // Pushes go to the head, so the tail is the oldest. For a request of 9 with {c, d} on stack 2
  // and {a} on stack 5, stack 1 is empty, d is taken and a stays. A voice of the request's own
  // priority is not taken, as the case with priority 5 shows.
  const Case cases[] = {
      {"priority 1 takes nothing", 1, {{1, {a}}}, 0},
      {"priority 0 takes nothing", 0, {{1, {a}}}, 0},
      {"nothing below the request", 5, {{5, {a}}, {9, {b}}}, 0},
      {"the tail of stack 1", 9, {{1, {a, b}}, {2, {c}}}, b},
      {"stack 1 empty: the tail of stack 2", 9, {{2, {c, d}}, {5, {a}}}, d},
      {"the only voice of stack 3", 4, {{3, {c}}}, c},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Alloc al;
    // Stack 0 is in none of the cases, so no free voice is available and the request has to look
    // at the priority stacks.
    for (const auto& [p, vs] : k.stacks) al.stack(p, vs);
    std::map<u32, std::vector<u32>> before;
    for (const auto& [p, vs] : k.stacks) before[p] = al.walk(p);
    const Lines stores = al.call(ax::AcquireVoice, {k.q, kNewOwner, 0x1234});
    EXPECT_EQ(al.r(3), k.taken);
    if (!k.taken) {
      EXPECT_TRUE(stores.empty());
      EXPECT_EQ(al.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
      continue;
    }
    // Compares every listed stack with its earlier contents less the taken voice. This works
    // because no case that takes a voice lists the stack of the request itself: that stack gains
    // the voice at its head and would not match.
    for (auto& [p, vs] : before) {
      std::erase(vs, k.taken);
      EXPECT_EQ(al.walk(p), vs) << "stack " << p;
    }
    EXPECT_EQ(al.walk(k.q).front(), k.taken);
    EXPECT_EQ(al.word(k.taken + kCallback), kNewOwner);
    EXPECT_EQ(al.word(k.taken + kContext), 0x1234u);
  }
}

TEST(AXAcquireVoice, TellsTheOldOwnerWithItsOwnCallbackAndContext) {
  struct Case {
    const char* what;
    u16 state;
    u32 callback, depop_before, depop_seen;
  };
  // The low two bits in kOwner | 3 do not change where the branch goes, so Owner still runs, while
  // the record keeps the full value. A running voice gets depop 1 before its owner is told,
  // whereas a stopped one keeps the 7 it had.
  const Case cases[] = {
      {"running: depop first", 1, kOwner | 3, 0, 1},
      {"stopped: depop kept", 0, kOwner, 7, 7},
      {"no callback", 1, 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Alloc al;
    const u32 v = voice(6);
    // The voice under test goes last because AcquireVoice takes the tail; voice(7) must be left
    // alone on the stack.
    al.stack(3, {voice(7), v});
    // A halfword in the voice record; 1 means running here and 0 stopped.
    al.set_u16(v + 326, k.state);
    al.set_u32(v + kCallback, k.callback);
    al.set_u32(v + kContext, 0xAAAA);
    al.set_u32(v + kDepop, k.depop_before);
    al.call(ax::AcquireVoice, {20, kNewOwner, 0xBBBB});
    EXPECT_EQ(al.r(3), v);
    if (k.callback) {
      // The owner sees its own context 0xAAAA although the request passes 0xBBBB, so the new
      // values must be stored after the callback returns.
      EXPECT_EQ(al.seen, (std::vector<std::vector<u32>>{{v, k.callback, 0xAAAA, k.depop_seen}}));
      EXPECT_EQ(al.trace(), (Lines{"OSDisableInterrupts()", fmt::format("Owner({:X})", v),
                                   fmt::format("__AXSetPBDefault({:X})", v), "OSRestoreInterrupts(1)"}));
    } else {
      EXPECT_TRUE(al.seen.empty());
      // With no callback there is no row to inspect, so depop is read from the record after the
      // call: it is set whether or not an owner is told.
      EXPECT_EQ(al.word(v + kDepop), k.depop_seen);
    }
    EXPECT_EQ(al.walk(3), (std::vector<u32>{voice(7)}));
  }
}

TEST(AXFreeVoice, ReturnsTheVoiceToTheFreeStack) {
  for (const u16 state : {u16(1), u16(0)}) {
    SCOPED_TRACE(fmt::format("state {}", state));
    Alloc a;
    const u32 v = voice(8);
    a.stack(0, {voice(1)});
    // The voice sits in the middle, so both neighbours need relinking and neither end of the stack
    // changes.
    a.stack(6, {voice(2), v, voice(3)});
    a.set_u16(v + 326, state);
    // A value other than 1 shows the difference: a running voice has it replaced by 1, a stopped
    // voice keeps 5.
    a.set_u32(v + kDepop, 5);
    a.set_u32(v + kCallback, kOwner);
    // The stores come in three steps: unlinking from stack 6, the depop word if running, then the
    // push onto the free stack. Unlinking has to come first, since the push overwrites the next
    // link and the priority that it depends on.
    Lines expected{w32(voice(2) + kNext, voice(3)), w32(voice(3) + kPrev, voice(2))};
    if (state == 1) expected.push_back(w32(v + kDepop, 1));
    for (const std::string& s : {w32(v + kNext, voice(1)), w32(head(0), v), w32(v + kPriority, 0)})
      expected.push_back(s);
    EXPECT_EQ(a.call(ax::FreeVoice, {v}), expected);
    EXPECT_EQ(a.trace(),
              (Lines{"OSDisableInterrupts()", fmt::format("__AXSetPBDefault({:X})", v), "OSRestoreInterrupts(1)"}));
    EXPECT_EQ(a.word(v + kCallback), kOwner) << "the callback stays in the record";
  }
}

TEST(AXSetVoicePriority, MovesTheVoiceToTheHeadOfAnotherStack) {
  Alloc a;
  const u32 v = voice(8);
  a.stack(6, {voice(2), v});
  a.stack(1, {voice(4)});
  // The voice leaves from the tail of stack 6 and arrives at the head of stack 1, so it counts as
  // the newest there. The trace has no __AXSetPBDefault: a move does not reset the voice's
  // parameters.
  a.call(ax::SetVoicePriority, {v, 1});
  EXPECT_EQ(a.walk(6), (std::vector<u32>{voice(2)}));
  EXPECT_EQ(a.walk(1), (std::vector<u32>{v, voice(4)}));
  EXPECT_EQ(a.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

TEST(AXServiceCallbackStack, TellsEachOwnerAndFreesItsVoiceLastInFirstOut) {
  Alloc a;
  const u32 x = voice(1), y = voice(2), z = voice(3);
  a.stack(0, {});
  a.stack(4, {x, y, z});
  a.set_u32(x + kCallback, kOwner);
  a.set_u32(y + kCallback, 0);
  a.set_u32(z + kCallback, kOwner);
  // The owner of z hands x to the callback stack too: x is served in the same call.
  a.stub(kOwner, "Owner", 1, [&](rt::Cpu& c) {
    // z is popped before its callback runs, so this push lands on top of the waiting y. The stack
    // then holds x, y, and x is served next.
    if (c.regs.gpr[3] == z) sub8::call_from_stub(c, ax::PushCallbackStack, {x});
  });
  a.call(ax::PushCallbackStack, {y});
  a.call(ax::PushCallbackStack, {z});
  // Drops whatever the pushes traced, leaving only the service call to compare.
  a.clear_trace();
  a.call(ax::ServiceCallbackStack);
  // Each owner is told before interrupts are disabled for the unlinking and the push onto the free
  // stack. Unlike FreeVoice, this path makes no __AXSetPBDefault call.
  EXPECT_EQ(a.trace(), (Lines{fmt::format("Owner({:X})", z), "OSDisableInterrupts()", "OSRestoreInterrupts(1)",
                              fmt::format("Owner({:X})", x), "OSDisableInterrupts()", "OSRestoreInterrupts(1)",
                              "OSDisableInterrupts()", "OSRestoreInterrupts(1)"}))
      << "z, then the x its owner pushed, then y (no callback)";
  // Every freed voice goes to the head of the free stack, so the order z, x, y reads back
  // reversed.
  EXPECT_EQ(a.walk(0), (std::vector<u32>{y, x, z}));
  EXPECT_EQ(a.word(head(4)), 0u);
  EXPECT_EQ(a.word(kCallbackStack), 0u);
}

}  // namespace
}  // namespace korv::game::sub13
