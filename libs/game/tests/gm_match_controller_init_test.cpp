// The controller's initialisation and the per-slot player set-up on the port
// fixture: the controller's first stores, the clock start values of each
// clock kind in their order, the goal mode's single player, every setter of
// a slot with its argument in order, the A-held kind swap, the rumble bits
// and the start record's defaults.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "stores_outside_stack.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_controller_init {
namespace {

using testing::PortFixture;
using Trace = std::vector<std::string>;

constexpr u32 C = 0x8046B6A0, kPads = 0x804C20BC;
constexpr u32 S = 0x80630000;  // a start record
constexpr u32 kInit = 0x8016DCC0, kSlot = 0x8016D8AC, kRumble = 0x8016F088, kDefaults = 0x8016F030;
constexpr u32 kMemzero = 0x8000C160, kQuakeScale = 0x80030E34, kInitPlayers = 0x80036D58, kGoalQueue = 0x8016A09C,
              kRumbleFor = 0x801677F8, kPlayerDefaults = 0x8016795C, kRulesDefaults = 0x80167A64;

struct Setter {
  u32 addr;
  const char* name;
  bool float_arg;  // f1 rather than r4
};
const Setter kSetters[] = {
    {0x8003254C, "Slottype", false},      {0x800323A0, "Character", false},     {0x80033C60, "Stocks", false},
    {0x80033208, "Costume", false},       {0x800332F4, "SubColor", false},      {0x800334CC, "PadPort", false},
    {0x8003345C, "GetPadPort", false},    {0x80032330, "GetCharacter", false},  {0x80033808, "Handicap", false},
    {0x800333E0, "Team", false},          {0x800354E8, "FlagsBit0", false},     {0x800355E0, "Nametag", false},
    {0x8003583C, "FlagsBit3", false},     {0x80035FDC, "Unk4C", false},         {0x800336E0, "CpuType", false},
    {0x800335B8, "CpuLevel", false},      {0x80034330, "HUDDamage", false},     {0x800346A8, "MoreBit2", false},
    {0x80034524, "Stamina", false},       {0x80033B3C, "ModelScale", true},     {0x80033964, "Attack", true},
    {0x80033A50, "Defense", true},        {0x80035D04, "MoreBit1", false},      {0x800359A8, "FlagsBit5", false},
    {0x80035AA0, "FlagsBit6", false},     {0x80035B98, "FlagsBit7", false},     {0x80034B80, "AEBit0", false},
    {0x800347A0, "MoreBit3", false},      {0x80034824, "MoreBit4", false},      {0x80034990, "MoreBit5", false},
    {0x80034A88, "MoreBit6", false},      {0x80033094, "Facing", true},         {kMemzero, "memzero", false},
    {kQuakeScale, "quake_scale", true},   {kInitPlayers, "init_players", false}, {kSlot, "slot", false},
    {kGoalQueue, "goal_queue", false},    {kRumbleFor, "rumble_for", false},    {kPlayerDefaults, "player_defaults", false},
    {kRulesDefaults, "rules_defaults", false},
};
const Setter* setter(const char* name) {
  for (const Setter& s : kSetters)
    if (std::string(s.name) == name) return &s;
  return nullptr;
}
// The name must be in kSetters, since the result of setter() is dereferenced without a null check.
u32 at(const char* name) { return setter(name)->addr; }

// The guest order of the per-slot set-up's calls.
const char* const kSlotOrder[] = {
    "Slottype", "Character", "Stocks",    "Costume",   "SubColor",  "PadPort",   "GetPadPort", "GetCharacter",
    "GetCharacter", "GetCharacter", "Character", "Handicap", "Team", "FlagsBit0", "Nametag",    "FlagsBit3",
    "Unk4C",    "CpuType",   "CpuLevel",  "HUDDamage", "MoreBit2",  "Stamina",   "ModelScale", "Attack",
    "Defense",  "MoreBit1",  "FlagsBit5", "FlagsBit6", "FlagsBit7", "AEBit0",    "MoreBit3",   "MoreBit4",
    "MoreBit5", "MoreBit6",  "Facing",
};

// The stubs capture this, so an Init has to stay where it was constructed. They read the answer
// fields at call time, which lets a test fill those in after construction.
struct Init {
  PortFixture f;
  std::vector<u32> kinds;  // answers of Player_GetPlayerCharacter in turn, then the last again
  u32 pad_port = 0x301, rumble = 0;
  std::vector<u32> rumble_answers;
  // With real_slot the slot set-up is left unstubbed and runs when called. Without it only its
  // calls are recorded, which keeps its stores out of the controller's log.
  explicit Init(bool real_slot = true) {
    f.register_unit("vantor/gm/gmvs");
    std::vector<u32> order;
    for (const char* n : kSlotOrder) order.push_back(at(n));
    plant_calls(f, kSlot, order);
    // An address's position in the list fixes its return address, see site(). kSlot stands at
    // index 3 for goal mode and at index 6 for the ordinary loop, so lr tells the two calls apart.
    plant_calls(f, kInit, {kMemzero, kQuakeScale, kInitPlayers, kSlot, at("Slottype"), kGoalQueue, kSlot});
    plant_calls(f, kRumble, {kRumbleFor});
    plant_calls(f, kDefaults, {kRulesDefaults, kPlayerDefaults});
    for (const Setter& s : kSetters)
      if (s.addr != kSlot || !real_slot) f.stub(s.addr);
    // The stubs with answers come after the loop because they replace plain stubs that it has just
    // set on the same addresses.
    f.stub(at("GetPadPort"), [this](rt::Cpu& c) { c.regs.gpr[3] = pad_port; });
    f.stub(at("GetCharacter"), [this](rt::Cpu& c) {
      c.regs.gpr[3] = kinds.empty() ? 0 : kinds.front();
      // The last kind stays in the list, so {18} answers 18 to every query. The rumble answers
      // below are used up instead, and 0 follows.
      if (kinds.size() > 1) kinds.erase(kinds.begin());
    });
    f.stub(kRumbleFor, [this](rt::Cpu& c) {
      c.regs.gpr[3] = rumble_answers.empty() ? 0 : rumble_answers.front();
      if (!rumble_answers.empty()) rumble_answers.erase(rumble_answers.begin());
    });
    // memzero as the guest's: the controller's fields start from zero.
    f.stub(kMemzero, [](rt::Cpu& c) {
      // r3 is the address and r4 the byte count. Writing upwards matters: a test recognises the
      // end of the clearing by the store to its last address.
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
    });
  }
  // Gives one text per recorded call, in call order; a call whose target is not in kSetters leaves
  // none. Integers print as unsigned hex, so a stock count of -7 reads FFFFFFF9.
  Trace trace() const {
    Trace out;
    for (const auto& k : f.calls()) {
      for (const Setter& s : kSetters) {
        if (s.addr != k.target) continue;
        if (s.float_arg) {
          out.push_back(fmt::format("{} {:X} {}", s.name, k.arg(3), k.farg(1)));
        } else if (std::string(s.name).rfind("Get", 0) == 0) {  // the getters take the slot alone
          out.push_back(fmt::format("{} {:X}", s.name, k.arg(3)));
        } else {
          out.push_back(fmt::format("{} {:X} {:X}", s.name, k.arg(3), k.arg(4)));
        }
      }
    }
    return out;
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  // Return address of planted call k, counted from 0: one 4-byte branch per entry, plus 4 for the
  // instruction after it. For kSlot and k = 1 that is 0x8016D8B4.
  static u32 site(u32 fn, u32 k) { return fn + 4 * k + 4; }
};

// A player entry with a different value in every field, so that a wrong
// offset, width or extension shows.
std::vector<u8> entry_bytes() {
  std::vector<u8> e(36, 0);
  // Most of these have the top bit set to expose the kind of extension: byte 0, 0xFD, must arrive
  // as FFFFFFFD, while byte 3, 0xC3, must stay C3.
  const u8 head[16] = {0xFD, 0x03, 0xF9, 0xC3, 0x03, 0xFE, 0xFF, 0x85,
                       0x86, 0x7E, 0xE4, 0x9A, 0xB5, 0xAF, 0xC1, 0xC2};
  for (u32 k = 0; k < 16; ++k) e[k] = head[k];
  // +16 damage 0 (so +18 counts), +18 0x8123, +20 stamina 0x9ABC
  e[18] = 0x81, e[19] = 0x23, e[20] = 0x9A, e[21] = 0xBC;
  // +24 attack 1.25, +28 defence -0.375, +32 scale 3.5
  const u8 floats[12] = {0x3F, 0xA0, 0, 0, 0xBE, 0xC0, 0, 0, 0x40, 0x60, 0, 0};
  for (u32 k = 0; k < 12; ++k) e[24 + k] = floats[k];
  return e;
}

TEST(GmMatchPlayerSetUp, EverySetterInOrderWithItsArgument) {
  Init t;
  constexpr u32 E = 0x80640000, Q = C + 0x38 + 14 * 2;
  // Byte 4 counts ports from 1, so its 3 must reach PadPort as 2. Slot type 3 skips the pad and
  // kind queries, and the clear bit 97 skips FlagsBit3 and Unk4C, which is why the expected trace
  // lacks them.
  t.f.set_bytes(E, entry_bytes());
  t.f.set_u8(Q + 4, 0x33);  // cue flags: the opposite of each bit written, and 0x03 kept
  t.f.cpu().regs.gpr[3] = 2;
  t.f.cpu().regs.gpr[4] = E;
  t.f.call(kSlot);
  // bits 96-103 of 0xB5: 96, 98, 99, 101, 103; bits 104-108 of 0xAF: 104, 106, 108.
  EXPECT_EQ(t.trace(), (Trace{"Slottype 2 3",       "Character 2 FFFFFFFD", "Stocks 2 FFFFFFF9",
                              "Costume 2 C3",       "SubColor 2 FFFFFF85",  "PadPort 2 2",
                              "Handicap 2 FFFFFF86", "Team 2 7E",           "FlagsBit0 2 1",
                              "Nametag 2 E4",       "CpuType 2 C1",         "CpuLevel 2 C2",
                              "HUDDamage 2 8123",   "MoreBit2 2 1",         "Stamina 2 9ABC",
                              "ModelScale 2 3.5",   "Attack 2 1.25",        "Defense 2 -0.375",
                              "MoreBit1 2 0",       "FlagsBit5 2 1",        "FlagsBit6 2 0",
                              "FlagsBit7 2 0",      "AEBit0 2 1",           "MoreBit3 2 0",
                              "MoreBit4 2 0",       "MoreBit5 2 1",         "MoreBit6 2 9A",
                              "Facing 2 -1"}));
  EXPECT_EQ(t.u8_at(Q + 0), 0xFDu);
  EXPECT_EQ(t.u8_at(Q + 3), 0xFEu);
  EXPECT_EQ(t.u16_at(Q + 6), 0x8123u);
  // From 0x33 to 0xC7: 0x80, 0x40 and 0x04 are set, 0x20 and 0x10 are cleared, and the two low
  // bits stay.
  EXPECT_EQ(t.u8_at(Q + 4), 0xC7u);
  for (const auto& k : t.f.calls())
    if (k.target == at("Character")) {
      EXPECT_EQ(k.lr, Init::site(kSlot, 1));
    }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.f, 0x8016D8ACu, 0x800323A0u), (std::vector<u32>{8}));
}

TEST(GmMatchPlayerSetUp, HumanHoldingASwapsKindsEighteenAndNineteen) {
  struct Case {
    std::vector<u32> kinds;  // Player_GetPlayerCharacter's answers
    u32 held;                // the pad word of the player's port
    u8 slot_type;
    Trace calls;             // between PadPort and Handicap
    std::vector<u32> sites;  // of the kind queries
    u8 flag;                 // cue_flags mask 0x08
  };
  // Query 0 looks for 18, query 1 for 19 if that failed, and query 2 follows once either has
  // matched. So 18 uses sites 0 and 2, 19 uses all three, and 5 stops after site 1. The last two
  // rows each take away one condition: every pad bit is held except 0x0100, or the slot type is
  // not 0.
  const Case cases[] = {
      {{18}, 0x0100, 0, {"GetPadPort 4", "GetCharacter 4", "GetCharacter 4", "Character 4 13"}, {0, 2}, 0x08},
      {{19}, 0xFFFF0100, 0,
       {"GetPadPort 4", "GetCharacter 4", "GetCharacter 4", "GetCharacter 4", "Character 4 12"}, {0, 1, 2}, 0x08},
      {{5}, 0x0100, 0, {"GetPadPort 4", "GetCharacter 4", "GetCharacter 4"}, {0, 1}, 0},
      {{18}, 0xFFFFFEFF, 0, {"GetPadPort 4"}, {}, 0},
      {{18}, 0x0100, 1, {}, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.kinds[0] << " " << k.held << " " << int(k.slot_type));
    Init t;
    constexpr u32 E = 0x80640000, Q = C + 0x38 + 14 * 4;
    std::vector<u8> e = entry_bytes();
    e[1] = k.slot_type;
    e[4] = 0;  // the slot's own port
    t.f.set_bytes(E, e);
    t.kinds = k.kinds;
    t.pad_port = 0x502;  // port 2
    t.f.set_u32(kPads + 68 * 2, k.held);
    // 0x0100 is held here in every case, so indexing the pads by slot would swap in the 0xFFFFFEFF
    // row and fail.
    t.f.set_u32(kPads + 68 * 4, 0x0100);  // the slot's number is not its port here
    t.f.cpu().regs.gpr[3] = 4;
    t.f.cpu().regs.gpr[4] = E;
    t.f.call(kSlot);
    const Trace all = t.trace();
    Trace between;
    // Closing the window before the push and opening it after leaves Handicap and PadPort
    // themselves out. GetPadPort does not open it, since rfind at position 0 matches a prefix
    // only.
    bool in = false;
    for (const auto& c : all) {
      if (c.rfind("Handicap", 0) == 0) in = false;
      if (in) between.push_back(c);
      if (c.rfind("PadPort", 0) == 0) {
        EXPECT_EQ(c, "PadPort 4 4");
        in = true;
      }
    }
    EXPECT_EQ(between, k.calls);
    // Undoes site() and subtracts 7, the index of the first GetCharacter in kSlotOrder: an lr of
    // kSlot + 0x24 gives 8 - 7 = 1.
    std::vector<u32> sites;
    for (const auto& c : t.f.calls())
      if (c.target == at("GetCharacter")) sites.push_back((c.lr - kSlot - 4) / 4 - 7);
    EXPECT_EQ(sites, k.sites);
    // The first Character call carries FFFFFFFD and fails the 0x80 limit; what remains is the
    // swap's call, entry 10 of kSlotOrder.
    for (const auto& c : t.f.calls())
      if (c.target == at("Character") && c.arg(4) < 0x80) {
        EXPECT_EQ(c.lr, Init::site(kSlot, 10));
      }
    EXPECT_EQ(t.u8_at(Q + 4) & 0x08, k.flag);
  }
}

TEST(GmMatchPlayerSetUp, TheCounterOfBit97WrapsAndDamageFromItsFirstField) {
  Init t;
  constexpr u32 E = 0x80640000;
  std::vector<u8> e = entry_bytes();
  e[1] = 3;
  e[12] = 0x40;  // bit 97 alone
  e[13] = 0x00;
  // A nonzero value at +16 takes the place of the 0x8123 at +18 for HUDDamage. The cue record
  // still receives the value from +18, as the last check shows.
  e[16] = 0x04, e[17] = 0x56;  // the starting damage counts
  t.f.set_bytes(E, e);
  // The step from 0xFE must land on 3, not on 0xFF or 0, and that new value is both stored and
  // passed to Unk4C.
  t.f.set_u8(C + 0x0A, 0xFE);
  t.f.cpu().regs.gpr[3] = 1;
  t.f.cpu().regs.gpr[4] = E;
  t.f.call(kSlot);
  const Trace all = t.trace();
  auto has = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); };
  EXPECT_TRUE(has("FlagsBit3 1 1"));
  EXPECT_TRUE(has("Unk4C 1 3"));
  EXPECT_TRUE(has("HUDDamage 1 456"));
  EXPECT_TRUE(has("FlagsBit0 1 0"));
  EXPECT_TRUE(has("MoreBit3 1 1"));  // bit 106 clear
  EXPECT_EQ(t.u8_at(C + 0x0A), 0x03u);
  EXPECT_EQ(t.u16_at(C + 0x38 + 14 + 6), 0x8123u);
}

// A start record: rules bytes 0 and 1 as given, the rest a pattern.
void start_record(Init& t, u8 byte0, u8 byte1, u32 limit, u8 frame_byte, u32 goal) {
  std::vector<u8> rules(96);
  // Steps of 7 give 96 different bytes, because 7 and 256 share no factor, so a byte copied from a
  // wrong offset shows. The fields set below overwrite parts of the pattern and must follow it.
  for (u32 k = 0; k < 96; ++k) rules[k] = u8(0x31 + 7 * k);
  rules[0] = byte0;
  rules[1] = byte1;
  t.f.set_bytes(S, rules);
  t.f.set_u32(S + 0x10, limit);
  t.f.set_u8(S + 0x14, frame_byte);
  t.f.set_u32(S + 0x54, goal);
  t.f.set_f32(S + 0x2C, 0.625f);
  for (u32 i = 0; i < 6; ++i) t.f.set_bytes(S + 96 + 36 * i, entry_bytes());
  t.f.cpu().regs.gpr[3] = S;
}

TEST(GmMatchControllerInit, FirstStoresAndTheRecordsBytes) {
  Init t(false);
  // The nonzero filler lets the later zero checks on +0x07, +0x28 and +0x2C prove that the
  // clearing reached them.
  for (u32 k = 0; k < 0x40; ++k) t.f.set_u8(C + k, 0xEE);
  start_record(t, 0xA0, 0x00, 0, 0, 0);  // result kind 5, no clock
  t.f.set_u8(S + 7, 0x4D);
  auto log = log_outside_stack(t.f.call(kInit));
  EXPECT_EQ(t.trace()[0], "memzero 8046B6A0 24C8");
  // The stores after the clearing, whose last byte is at + 0x24C7.
  while (!log.empty() && log.front().addr != C + 0x24C7) log.erase(log.begin());
  if (!log.empty()) log.erase(log.begin());
  ASSERT_GE(log.size(), 4u);
  // Order counts: +0x0D, +0x1C, +0x20, then +0x00. The last stores 0 over a byte that is already
  // 0, which only the log can show.
  EXPECT_EQ(testing::store_texts({log.begin(), log.begin() + 4}),
            (std::vector<std::string>{"8046B6AD: 06", "8046B6BC: 803D5630", "8046B6C0: 803D5620", "8046B6A0: 00"}));
  for (u32 k = 0; k < 96; ++k) EXPECT_EQ(t.u8_at(C + 0x24C8 + k), t.u8_at(S + k)) << k;
  EXPECT_EQ(t.u8_at(C + 0x251), 5u);
  EXPECT_EQ(t.u8_at(C + 0x252), t.u8_at(S + 8));
  EXPECT_EQ(t.u8_at(C + 0x0B), 0x4Du);
  EXPECT_EQ(t.u8_at(C + 0x258), t.u8_at(S + 12));
  EXPECT_EQ(t.u32_at(C + 0x28), 0u);
  EXPECT_EQ(t.u16_at(C + 0x2C), 0u);
  EXPECT_EQ(t.u8_at(C + 0x07), 0u);
  std::vector<u32> slot_args;
  for (const auto& c : t.f.calls_to(kSlot)) slot_args.push_back(c.arg(3) * 0x1000 + (c.arg(4) - S));
  // Packs the slot number and the entry's offset into one value: slot 1 with its entry at S + 0x84
  // gives 0x1084. Entries begin at 0x60 and lie 0x24 apart.
  EXPECT_EQ(slot_args, (std::vector<u32>{0x60, 0x1084, 0x20A8, 0x30CC, 0x40F0, 0x5114}));
  for (const auto& c : t.f.calls_to(kSlot)) EXPECT_EQ(c.lr, Init::site(kInit, 6));
  ASSERT_EQ(t.f.calls_to(kQuakeScale).size(), 1u);
  EXPECT_EQ(t.f.calls_to(kQuakeScale)[0].farg(1), 0.625);
  EXPECT_EQ(t.f.calls_to(kInitPlayers).size(), 1u);
  // A zero variant byte leaves the cleared field.
  Init u(false);
  start_record(u, 0xA0, 0x00, 0, 0, 0);
  u.f.set_u8(S + 7, 0);
  u.f.set_u8(C + 0x0B, 0x77);
  u.f.call(kInit);
  EXPECT_EQ(u.u8_at(C + 0x0B), 0u);
}

TEST(GmMatchControllerInit, ClockStartValuesInTheirOrder) {
  struct Case {
    u8 byte0, byte1;
    u32 limit;
    u8 frame_byte;
    std::vector<std::string> stores;  // to the clock fields and the copy's limit, after the copy
  };
  // The limit 300 is 0x12C. Counting up, the copied limit becomes FFFFFFFF and the seconds at
  // +0x28 are written last; counting down, the seconds come first. A frame byte of 10 starts at 9
  // both ways. Counting down from limit 0 and frame byte 0 starts at FFFFFFFF and 0x3B, 59, as if
  // a second had been borrowed. With frames alone the byte goes in unchanged, 200 as 0xC8.
  const Case cases[] = {
      // Counting up.
      {0x03, 0x00, 300, 10, {"8046B6CC: 0009", "8046DB78: FFFFFFFF", "8046B6C8: 0000012C"}},
      {0x03, 0x80, 300, 0, {"8046B6CC: 0000", "8046DB78: FFFFFFFF", "8046B6C8: 0000012C"}},
      // Counting down.
      {0x02, 0x00, 300, 10, {"8046B6C8: 0000012C", "8046B6CC: 0009"}},
      {0x02, 0x80, 0, 0, {"8046B6C8: FFFFFFFF", "8046B6CC: 003B"}},
      // No seconds, frames counted.
      {0x01, 0x80, 300, 200, {"8046B6C8: 0000012C", "8046B6CC: 00C8"}},
      {0x00, 0x80, 0, 0, {"8046B6C8: 00000000", "8046B6CC: 0000"}},
      // Neither.
      {0x01, 0x7F, 300, 10, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.byte0) << " " << int(k.byte1) << " " << k.limit);
    Init t(false);
    start_record(t, k.byte0, k.byte1, k.limit, k.frame_byte, 0);
    const auto log = log_outside_stack(t.f.call(kInit));
    std::vector<std::string> got;
    bool after = false;
    for (const auto& e : log) {
      // This store falls after the record's copy and before the clock values. Restarting the list
      // here drops the clearing's stores to +0x28 and +0x2C and the copied limit at +0x24D8, which
      // match the same addresses.
      if (e.addr == C + 0x258) {
        after = true;
        got.clear();
      } else if (after && (e.addr == C + 0x28 || e.addr == C + 0x2C || e.addr == C + 0x24D8))
        got.push_back(testing::store_texts({e})[0]);
    }
    EXPECT_EQ(got, k.stores);
  }
}

TEST(GmMatchControllerInit, GoalModeSetsUpSlotZeroAlone) {
  struct Case {
    u8 goal_flags;  // byte 16 of the goal record: bit 129 (0x40) enters the queue
    bool queue;
  };
  for (const Case& k : {Case{0x40, true}, Case{0xBF, false}}) {
    SCOPED_TRACE(int(k.goal_flags));
    Init t(false);
    constexpr u32 D = 0x80650000;
    // The nonzero pointer D at S + 0x54 selects goal mode; the other tests pass 0 there.
    start_record(t, 0, 0, 0, 0, D);
    t.f.set_u8(D + 16, k.goal_flags);
    t.f.call(kInit);
    EXPECT_EQ(t.u8_at(C + 0x07), 1u);
    // Slot 0 is set up from the entry at S + 0x60, while slots 1 to 5 get slot type 3 and nothing
    // more. The queue call, if there is one, comes last.
    Trace want{"slot 0 80630060"};
    for (u32 i = 1; i < 6; ++i) want.push_back(fmt::format("Slottype {} 3", i));
    if (k.queue) want.push_back(fmt::format("goal_queue {:X} {:X}", 0, 0));
    Trace got;
    // The queue call's arguments are replaced by zeros, so only its presence and its place in the
    // order are compared.
    for (const auto& s : t.trace())
      if (s.rfind("slot", 0) == 0 || s.rfind("Slottype", 0) == 0 || s.rfind("goal_queue", 0) == 0)
        got.push_back(s.rfind("goal_queue", 0) == 0 ? "goal_queue 0 0" : s);
    EXPECT_EQ(got, want);
    for (const auto& c : t.f.calls_to(kSlot)) EXPECT_EQ(c.lr, Init::site(kInit, 3));
  }
}

TEST(GmMatchRumble, HumanEntriesOfTheFirstFourPortsAsk) {
  Init t;
  struct Entry {
    u8 slot_type, port, tag, byte12;
  };
  // Port 0 stands for the entry's own index and other ports count from 1, so entry 1 with port 4
  // asks for 3. Entry 2 has a nonzero slot type and entries 4 and 5 lie past the fourth slot, so
  // these three do not ask.
  const Entry entries[6] = {{0, 0, 0x11, 0x7F}, {0, 4, 0x22, 0xFF}, {2, 1, 0x33, 0xFF},
                            {0, 2, 0x44, 0x00}, {0, 0, 0x55, 0xFF}, {0, 1, 0x66, 0xC1}};
  for (u32 i = 0; i < 6; ++i) {
    t.f.set_u8(S + 96 + 36 * i + 1, entries[i].slot_type);
    t.f.set_u8(S + 96 + 36 * i + 4, entries[i].port);
    t.f.set_u8(S + 96 + 36 * i + 10, entries[i].tag);
    t.f.set_u8(S + 96 + 36 * i + 12, entries[i].byte12);
  }
  // Only the low byte of an answer counts: 0x201 and 0x7701 set mask 0x80, while 0x100 clears it.
  t.rumble_answers = {0x201, 0x100, 0x7701};
  t.f.cpu().regs.gpr[3] = S;
  t.f.call(kRumble);
  EXPECT_EQ(t.trace(), (Trace{"rumble_for 0 11", "rumble_for 3 22", "rumble_for 1 44"}));
  // An entry that does not ask loses mask 0x80 and keeps its other bits, as 0xC1 becoming 0x41
  // shows.
  const u8 want[6] = {0xFF, 0x7F, 0x7F, 0x80, 0x7F, 0x41};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.u8_at(S + 96 + 36 * i + 12), want[i]) << i;
}

TEST(GmMatchDefaults, RulesThenEachPlayerEntry) {
  Init t;
  t.f.cpu().regs.gpr[3] = S;
  t.f.call(kDefaults);
  // The r4 values come from the recorded calls themselves, so the comparison covers only the
  // targets, their order and the address in r3.
  Trace want{fmt::format("rules_defaults {:X} {:X}", S, t.f.calls()[0].arg(4))};
  for (u32 i = 0; i < 6; ++i)
    want.push_back(fmt::format("player_defaults {:X} {:X}", S + 96 + 36 * i, t.f.calls()[1 + i].arg(4)));
  EXPECT_EQ(t.trace(), want);
}

}  // namespace
}  // namespace korv::game::gm_match_controller_init
