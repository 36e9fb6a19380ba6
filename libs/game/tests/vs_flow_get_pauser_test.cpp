// The match's two get-pauser functions on the port fixture: which port's
// pause press counts (the button by the debug level, connected ports only, the
// copy of the pad records), which player slot must stand behind it, the
// camera mode's port 3 taken at once, and the default's single-player modes
// that ask only player 1's port.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_get_pauser {
namespace {

// Checks which controller port, if any, the two pause functions answer for a given set of pads,
// player slots, game mode and scene. Each case builds a new fixture whose stubs read the slot
// table, writes the pad records and runs one function. The answer is a port word, or all ones for
// nobody. The recorded calls are checked as well, since they show which tests were skipped and
// from which call site a question was asked.
constexpr u32 kDefault = 0x8016BC74, kCameraMode = 0x8016BE80;
constexpr u32 Player_8003219C = 0x8003219C, Player_GetPlayerSlotType = 0x8003241C, Player_GetEntity = 0x80034110,
              Player_GetPadPort = 0x8003345C, gm_GetCurrentSceneIndex = 0x801A42C4, gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 kCopy = 0x804C20BC, kMaster = 0x804C1FAC, kPadSize = 68, kDbLevel = 0x804D4A08;
constexpr u32 kNone = 0xFFFFFFFF;

// One port's input. pads() writes the held buttons at offset 0, the new presses at 8 and the error
// byte at 0x41; a non-zero error makes the port count as absent.
struct Pad {
  u32 held = 0, pressed = 0;
  u8 error = 0;
};
// What the stubs answer for one player slot. The default type 3 marks an empty slot, so a default
// slot does not count even though its pad port is 0.
struct Slot {
  u32 type = 3, pad_port = 0, entity = 0, flag = 0;
};

const Pad kStart{0, 0x1000, 0};
// The press is up (0x0008) while X (0x0400) is only held; swapping the two must not count.
const Pad kUpWithX{0x0400, 0x0008, 0};

// Fixture with six slots. The stubs capture this object and read its members during the call, so
// tests may change slots, mode and scene after construction, but the object must stay where it was
// built.
struct Pausers {
  testing::PortFixture f;
  std::array<Slot, 6> slots{};
  u32 mode = 1, scene = 0;
  Pausers() {
    f.register_unit("vantor/gm/gmvs");
    // Sites take one word each in the order listed, so the return offsets in the default function
    // are 4 to 16 for the game mode, 20 for the scene, and 24 and 28 for the pad port. Reordering
    // this list breaks the offsets expected below.
    const std::vector<std::pair<u32, u32>> sites = {{gm_GetCurrentGameMode, 4}, {gm_GetCurrentSceneIndex, 1},
                                                    {Player_GetPadPort, 2},     {Player_GetPlayerSlotType, 1},
                                                    {Player_GetEntity, 1},      {Player_8003219C, 1}};
    plant_call_counts(f, kDefault, sites);
    plant_call_counts(f, kCameraMode, {{Player_GetPadPort, 1}, {Player_GetPlayerSlotType, 1}});
    // The slot number in r3 indexes the array without a range check, so a function under test must
    // ask only for slots 0 to 5.
    f.stub(Player_GetPlayerSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slots[c.regs.gpr[3]].type; });
    f.stub(Player_GetPadPort, [this](rt::Cpu& c) { c.regs.gpr[3] = slots[c.regs.gpr[3]].pad_port; });
    f.stub(Player_GetEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = slots[c.regs.gpr[3]].entity; });
    f.stub(Player_8003219C, [this](rt::Cpu& c) { c.regs.gpr[3] = slots[c.regs.gpr[3]].flag; });
    f.stub(gm_GetCurrentGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(gm_GetCurrentSceneIndex, [this](rt::Cpu& c) { c.regs.gpr[3] = scene; });
  }
  // Writes all four ports, so nothing is left from an earlier state, and the debug level as a
  // signed word.
  void pads(const std::array<Pad, 4>& p, i32 db_level = 0) {
    f.set_u32(kDbLevel, u32(db_level));
    for (u32 i = 0; i < 4; ++i) {
      const u32 a = kCopy + kPadSize * i;
      f.set_u32(a, p[i].held);
      f.set_u32(a + 8, p[i].pressed);
      f.set_u8(a + 0x41, p[i].error);
      // The other pad record presses everything on a connected port.
      const u32 m = kMaster + kPadSize * i;
      f.set_u32(m, 0xFFFF);
      f.set_u32(m + 8, 0xFFFF);
      f.set_u8(m + 0x41, 0);
    }
  }
  // The recorded calls are cleared and r3 gets a value that no case expects, so a function that
  // leaves r3 alone cannot pass.
  u32 run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x12345678;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
};

// A player slot that may pause for port p.
Slot player(u32 p) { return Slot{0, p, 0x80700000, 0}; }

TEST(VsFlowGetPauser, PausePressByTheDebugLevel) {
  struct Case {
    const char* what;
    Pad pad;
    i32 db_level;
    bool counts;
  };
  // Start counts at level 2 and below, negative levels included; from level 3 on it takes up
  // pressed with X held. A merely held button does not count in either scheme.
  const Case cases[] = {
      {"Start newly pressed", kStart, 0, true},
      {"Start only held", Pad{0x1000, 0, 0}, 0, false},
      {"Start at a negative level", kStart, -1, true},
      {"Start at level 3", kStart, 3, false},
      {"up with X held at level 3", kUpWithX, 3, true},
      {"up with X held at level 2", kUpWithX, 2, false},
      {"up without X at level 5", Pad{0, 0x0008, 0}, 5, false},
      {"X pressed, up held at level 3", Pad{0x0008, 0x0400, 0}, 3, false},
      {"Start on a port with an error", Pad{0, 0x1000, 0xFF}, 0, false},
  };
  for (const u32 fn : {kDefault, kCameraMode}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(fn == kDefault ? "default" : "camera mode");
      Pausers t;
      // The player sits in slot 4 while the port is 1, so answering the slot instead of the port
      // would fail.
      t.slots[4] = player(1);
      t.pads({Pad{}, c.pad, Pad{}, Pad{}}, c.db_level);
      EXPECT_EQ(t.run(fn), c.counts ? 1u : kNone);
    }
  }
}

TEST(VsFlowGetPauser, CameraModeSlotBehindThePort) {
  struct Case {
    const char* what;
    std::array<Pad, 4> pads;
    std::array<Slot, 6> slots;
    u32 result;
  };
  const Slot none{};
  const Slot absent_on_0{3, 0, 0, 0};
  // Ports are searched in ascending order, with the slots searched inside each. In the first row
  // slot 2 on port 2 comes before slot 3 on port 1, yet the answer is port 1.
  const Case cases[] = {
      {"the first port with a player",
       {Pad{}, kStart, kStart, Pad{}},
       {none, none, player(2), player(1), none, none},
       1},
      {"a slot of type 3 does not count, the next port does",
       {kStart, Pad{}, kStart, Pad{}},
       {absent_on_0, none, none, player(2), none, none},
       2},
      {"port 3 at once, with no player", {Pad{}, Pad{}, Pad{}, kStart}, {none, none, none, none, none, none}, 3},
      {"no player for the pressing port",
       {kStart, Pad{}, Pad{}, Pad{}},
       {player(1), player(2), none, none, none, none},
       kNone},
      {"nobody presses", {Pad{}, Pad{}, Pad{}, Pad{}}, {player(0), none, none, none, none, none}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pausers t;
    t.slots = c.slots;
    t.pads(c.pads);
    EXPECT_EQ(t.run(kCameraMode), c.result);
    // The slot type is asked only of a slot whose pad port matched.
    for (const auto& call : t.f.calls_to(Player_GetPlayerSlotType)) {
      const u32 j = call.arg(3);
      ASSERT_LT(j, 6u);
      EXPECT_TRUE(c.pads[c.slots[j].pad_port].pressed != 0) << j;
    }
    EXPECT_TRUE(t.f.calls_to(Player_GetEntity).empty());
    EXPECT_TRUE(t.f.calls_to(gm_GetCurrentGameMode).empty());
    // The answer for port 3 comes before any player question, so no calls at all may be recorded.
    if (c.result == 3) {
      EXPECT_TRUE(t.f.calls().empty());
    }
  }
}

TEST(VsFlowGetPauser, DefaultNeedsAPresentActivePlayerOnThePort) {
  struct Case {
    const char* what;
    Slot slot;  // slot 2; the other slots are empty
    u32 result;
  };
  // Each refused row differs from the accepted player in one property. Type 1 is accepted: only
  // type 3 is turned away.
  const Case cases[] = {
      {"a present player", player(1), 1},     {"slot type 3", Slot{3, 1, 0x80700000, 0}, kNone},
      {"no entity", Slot{0, 1, 0, 0}, kNone}, {"the slot's flag set", Slot{0, 1, 0x80700000, 1}, kNone},
      {"another port", player(2), kNone},     {"a computer slot type 1", Slot{1, 1, 0x80700000, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pausers t;
    t.mode = 1;
    t.slots[2] = c.slot;
    t.pads({Pad{}, kStart, Pad{}, Pad{}});
    EXPECT_EQ(t.run(kDefault), c.result);
    // Each test is made only when the one before it passed.
    for (const auto& call : t.f.calls_to(Player_GetEntity)) EXPECT_NE(t.slots[call.arg(3)].type, 3u);
    for (const auto& call : t.f.calls_to(Player_8003219C)) EXPECT_NE(t.slots[call.arg(3)].entity, 0u);
    for (const auto& call : t.f.calls_to(Player_GetPadPort)) EXPECT_EQ(t.slots[call.arg(3)].flag, 0u);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(t.f, 0x8016BC74u, 0x801A4310u), (std::vector<u32>{4, 8, 12}));
    // The port look-ups of the versus loop, from its own site after the
    // single-player one.
    const auto ports = testing::return_offsets(t.f, kDefault, Player_GetPadPort);
    // Builds as many 28s as there were look-ups, so the count is left open and may be zero for
    // rows refused before the port question; only the site is fixed.
    EXPECT_EQ(ports, std::vector<u32>(ports.size(), 28));
  }
}

TEST(VsFlowGetPauser, DefaultSinglePlayerModesAskOnlyPlayerOnesPort) {
  struct Case {
    u32 mode, scene;
    bool single;
  };
  // Mode 2 is decided by the scene: 129 is single-player, 128 is not. The false rows include
  // direct neighbours of listed modes, such as 16, 39 and 44.
  const Case cases[] = {
      {3, 0, true},   {4, 0, true},   {5, 0, true},   {15, 0, true},  {28, 0, true},   {32, 0, true},
      {38, 0, true},  {43, 0, true},  {20, 0, true},  {2, 129, true}, {2, 128, false}, {1, 0, false},
      {16, 0, false}, {39, 0, false}, {44, 0, false}, {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SCOPED_TRACE(c.scene);
    Pausers t;
    t.mode = c.mode;
    t.scene = c.scene;
    // Player 1 (slot 0) plays on port 2 as 0x102; a versus player stands on port 1.
    t.slots[0] = Slot{0, 0x102, 0x80700000, 0};
    t.slots[3] = player(1);
    // Both ports press Start, so each path has a valid answer and the result tells which was
    // taken: 0x102 for single-player, 1 for versus.
    t.pads({Pad{}, kStart, kStart, Pad{}});
    EXPECT_EQ(t.run(kDefault), c.single ? 0x102u : 1u);
    if (c.single) {
      const auto asked = t.f.calls_to(Player_GetPadPort);
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].arg(3), 0u);
      EXPECT_EQ(testing::return_offsets(t.f, kDefault, Player_GetPadPort), std::vector<u32>{24});
      EXPECT_TRUE(t.f.calls_to(Player_GetPlayerSlotType).empty());
    }
    // The scene is asked for only in mode 2, where it matters.
    EXPECT_EQ(t.f.calls_to(gm_GetCurrentSceneIndex).size(), c.mode == 2 ? 1u : 0u);
  }
}

TEST(VsFlowGetPauser, DefaultSinglePlayerPortWithoutAPress) {
  for (const Pad pad : {Pad{}, Pad{0, 0x1000, 1}}) {
    Pausers t;
    t.mode = 3;
    t.slots[0] = Slot{0, 2, 0x80700000, 0};
    // The other three ports all press Start, so an answer other than none means a port that is not
    // player 1's was considered. The second pad does press, but its error byte rules it out.
    t.pads({kStart, kStart, pad, kStart});
    EXPECT_EQ(t.run(kDefault), kNone);
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_get_pauser
