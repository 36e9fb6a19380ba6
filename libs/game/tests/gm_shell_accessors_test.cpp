// The game shell's small accessors on the port fixture: the mode state's and
// the scene state's fields, the two table addresses, the single-player mode
// set, the pause and step flag bits (through the 64-bit shift helper), the
// pause masks, the scene class search and the opening record; each with the
// exact stores it makes, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/records/game_mode.h"
#include "game/records/game_scene.h"
#include "game/records/mode_state_machine.h"
#include "game/records/scene_loop_state.h"
#include "game/testing/port_fixture.h"
#include "gm_shell_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_shell_accessors {
namespace {

using Stores = std::vector<std::string>;

// The two record bases are written out here and compared with the layout headers in
// OffsetsMatchTheLayoutTables. The records take 20 and 64 bytes, so the constructor's first fill
// ends at 0x80479D44 and stays clear of the second.
constexpr u32 SM = 0x80479D30, SL = 0x80479D58, kCurrentScene = 0x804D6720, kSceneGObj = 0x804D672C;
// kScenes and kModes lie 900 bytes apart, which is room for 45 scene entries of 20 bytes. Planting
// more scene entries than that would run into the mode table.
constexpr u32 kShl2i = 0x80322D30, kMasks = 0x803DA888, kScenes = 0x803DA920, kModes = 0x803DACA4;
constexpr u32 kOpening = 0x8049E548;

struct Accessors : ::testing::Test {
  testing::PortFixture f;
  Accessors() {
    for (const char* unit : {"vantor/gm/gm_1A3F", "vantor/gm/gmscene", "vantor/gm/gmscdata", "vantor/gm/gmopeningmode"})
      f.register_unit(unit);
    f.stub(kShl2i, gm_shell::shl2i);
    // The four flag functions each reach the shift helper from one call site, so one callee is
    // planted for each.
    for (const u32 a : {0x801A45E8u, 0x801A4634u, 0x801A4674u, 0x801A46B8u}) plant_calls(f, a, {kShl2i});
    // The class search gets the table's address by calling the accessor at 0x801A50A0, which
    // SceneStateFieldsAndTheirStores checks by itself.
    plant_calls(f, 0x801A4CE0, {0x801A50A0});
    // Unusual values everywhere, so a field read from the wrong place shows.
    for (u32 i = 0; i < 20; ++i) f.set_u8(SM + i, u8(0xA0 + i));
    // Each byte tells its own offset: the word at offset 8 reads 0x48494A4B and the byte at 0x10
    // reads 0x50. The expected values of the read tests follow from this.
    for (u32 i = 0; i < 64; ++i) f.set_u8(SL + i, u8(0x40 + i));
    for (u32 i = 0; i < 16; ++i) f.set_u8(kOpening + i, u8(0xC0 + i));
  }
  // Runs one guest function with its first two arguments in r3 and r4 and returns its stores as
  // text, in order. The result stays in r3 afterwards, so r3() has to be read before the next
  // call.
  Stores call(u32 addr, u32 r3 = 0, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    // Stores into the function's own stack frame are left out.
    Stores out;
    // A text is the address, a colon and the value, whose digits give the width: "80479D33: 07" is
    // a byte store and "804D6720: 80600ABC" a word store. The filter looks at the first three
    // address digits, so test data must not be placed at 0x816xxxxx.
    for (const std::string& s : testing::store_texts(f.call(addr)))
      if (s.compare(0, 3, "816") != 0) out.push_back(s);
    return out;
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST(GmShellRecords, OffsetsMatchTheLayoutTables) {
  namespace ms = mode_state_machine;
  namespace sl = scene_loop_state;
  EXPECT_EQ(ms::kStateMachine, 0x80479D30u);
  // The other tests spell out absolute addresses, so these offsets tie the two together:
  // current_index at 3 is the 80479D33 in the store texts.
  const std::vector<std::pair<u32, u32>> machine = {{ms::current_mode, 0},   {ms::pending_mode, 1},
                                                    {ms::previous_mode, 2},  {ms::current_index, 3},
                                                    {ms::previous_index, 4}, {ms::next_index_plus_one, 5},
                                                    {ms::saved, 6},          {ms::exit_request, 12},
                                                    {ms::override_hook, 16}, {ms::kSize, 20}};
  for (const auto& [got, want] : machine) EXPECT_EQ(got, want);
  EXPECT_EQ(sl::kSceneLoopState, 0x80479D58u);
  // The last two pairs are not offsets but a flag value and a counter limit that belong to the
  // record. The two masks are eight bytes apart, as 64-bit fields need.
  const std::vector<std::pair<u32, u32>> loop = {
      {sl::tick_count, 0x00},        {sl::frame_count, 0x04},       {sl::logic_tick_count, 0x08},
      {sl::exit_request, 0x0C},      {sl::pause_flags, 0x10},       {sl::pause_flags_seen, 0x11},
      {sl::step_flags, 0x12},        {sl::step_flags_seen, 0x13},   {sl::pause_toggle_test, 0x14},
      {sl::step_test, 0x18},         {sl::pause_mask, 0x20},        {sl::tick_mask, 0x28},
      {sl::pre_proc_callback, 0x30}, {sl::rate_class, 0x34},        {sl::tick_flags, 0x38},
      {sl::kSize, 64},               {sl::kTickRuns, 0x80},         {sl::kCounterLimit, 0xFFFFFFFE}};
  for (const auto& [got, want] : loop) EXPECT_EQ(got, want);
  // Both tables end at id 45, while a mode's list of states ends at index 255. The strides of 20
  // and 24 bytes matter to any code that steps through them.
  const std::vector<std::pair<u32, u32>> tables = {
      {game_mode::kModes, 0x803DACA4}, {game_mode::kSize, 20},       {game_mode::preload_kind, 0},
      {game_mode::id, 1},              {game_mode::on_load, 4},      {game_mode::on_unload, 8},
      {game_mode::on_init, 12},        {game_mode::states, 16},      {game_mode::kEndId, 45},
      {game_mode_state::kSize, 24},    {game_mode_state::index, 0},  {game_mode_state::preload_arg, 1},
      {game_mode_state::prep, 4},      {game_mode_state::decide, 8}, {game_mode_state::scene_class, 12},
      {game_mode_state::enter_data, 16}, {game_mode_state::exit_data, 20}, {game_mode_state::kEndIndex, 255},
      {game_scene::kScenes, 0x803DA920}, {game_scene::kSize, 20},    {game_scene::class_id, 0},
      {game_scene::on_frame, 4},       {game_scene::on_enter, 8},    {game_scene::on_exit, 12},
      {game_scene::kEndId, 45}};
  for (const auto& [got, want] : tables) EXPECT_EQ(got, want);
}

TEST_F(Accessors, ModeStateFieldsAndTheirStores) {
  struct Case {
    const char* what;
    u32 addr, r3;
    Stores stores;
    u32 result;  // r3 afterwards, where the function answers
    bool answers;
  };
  // Arguments such as 0x1207 carry high bits that must be dropped by the byte stores. The next
  // index is kept plus one, so 7 is stored as 8, and 255 wraps to 0, which stands for none. The
  // readers get 0x99 in r3, so a function that leaves r3 alone fails.
  const Case cases[] = {
      {"set state id", 0x801A428C, 0x1207, {"80479D33: 07", "80479D34: 07"}, 0, false},
      {"set next state id", 0x801A42A0, 0x1207, {"80479D35: 08"}, 0, false},
      {"set next state id 255 means none", 0x801A42A0, 255, {"80479D35: 00"}, 0, false},
      {"previous scene index", 0x801A42B4, 0x99, {}, 0xA4, true},
      {"current scene index", 0x801A42C4, 0x99, {}, 0xA3, true},
      {"new mode pending", 0x801A42D4, 0x99, {"80479D3C: 01"}, 0, false},
      {"pending mode", 0x801A42E8, 0x3316, {"80479D31: 16"}, 0, false},
      {"change mode after the scene", 0x801A42F8, 0x3316, {"80479D31: 16", "80479D3C: 01"}, 0, false},
      {"current mode", 0x801A4310, 0x99, {}, 0xA0, true},
      {"previous mode", 0x801A4320, 0x99, {}, 0xA2, true},
      {"override hook", 0x801A4330, 0x8001CE78, {"80479D40: 8001CE78"}, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Earlier cases have written to the record, so the pattern is laid down again. Without it a
    // reader would see a setter's value instead of, say, 0xA4 for offset 4.
    for (u32 i = 0; i < 20; ++i) f.set_u8(SM + i, u8(0xA0 + i));
    EXPECT_EQ(call(k.addr, k.r3), k.stores);
    // For the setters r3 is left unchecked, since only their stores matter here.
    if (k.answers) {
      EXPECT_EQ(r3(), k.result);
    }
  }
  // These two take a mode state's address in r3 and return the words at offsets 16 and 20, the
  // enter_data and exit_data fields of the layout.
  f.set_u32(0x80600010, 0x11223344);
  f.set_u32(0x80600014, 0x55667788);
  EXPECT_TRUE(call(0x801A427C, 0x80600000).empty());
  EXPECT_EQ(r3(), 0x11223344u);
  EXPECT_TRUE(call(0x801A4284, 0x80600000).empty());
  EXPECT_EQ(r3(), 0x55667788u);
}

TEST_F(Accessors, SinglePlayerModesByTheLowByte) {
  const std::vector<u32> members = {3, 4, 5, 15, 28, 32, 33, 34, 35, 36, 37, 38, 43};
  for (u32 id = 0; id < 256; ++id) {
    const bool member = std::find(members.begin(), members.end(), id) != members.end();
    // The same low byte is tried under three different upper parts, 768 calls in all. Mode
    // 0xFFFFFF03 must answer as mode 3 does, and the answer must be exactly 1 or 0.
    for (const u32 high : {0u, 0x100u, 0xFFFFFF00u}) {
      call(0x801A4340, high | id);
      EXPECT_EQ(r3(), member ? 1u : 0u) << "mode " << (high | id);
    }
  }
}

TEST_F(Accessors, SceneStateFieldsAndTheirStores) {
  struct Case {
    const char* what;
    u32 addr, r3, r4;
    Stores stores;
  };
  // The exit requests store a constant whatever r3 holds, hence the 0x77. The default handlers
  // likewise ignore both arguments and store two fixed function addresses in the same two fields
  // the explicit setter fills.
  const Case cases[] = {
      {"pre-proc callback", 0x801A4B40, 0x80123456, 0, {"80479D88: 80123456"}},
      {"rate class", 0x801A4B50, 0x00010001, 0, {"80479D8C: 00010001"}},
      {"exit request 1", 0x801A4B60, 0x77, 0, {"80479D64: 00000001"}},
      {"exit request 2", 0x801A4B74, 0x77, 0, {"80479D64: 00000002"}},
      {"current scene", 0x801A4B88, 0x80600ABC, 0, {"804D6720: 80600ABC"}},
      {"input handlers", 0x801A4B08, 0x80111111, 0x80222222, {"80479D6C: 80111111", "80479D70: 80222222"}},
      {"default input handlers", 0x801A4B1C, 0x80111111, 0x80222222,
       {"80479D6C: 801A46F4", "80479D70: 801A47E4"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(call(k.addr, k.r3, k.r4), k.stores);
  }
  // The registers left behind are checked as well as the store: r3 holds the record's address and
  // r0 the value just stored.
  call(0x801A4B60);
  EXPECT_EQ(r3(), SL);
  EXPECT_EQ(f.cpu().regs.gpr[0], 1u);

  // The current scene is reached through a pointer, and the two words planted are at offsets 4 and
  // 8 from it: 0x8060000C + 4 is 0x80600010.
  f.set_u32(kCurrentScene, 0x8060000C);
  f.set_u32(0x80600010, 0xAAAA0001);
  f.set_u32(0x80600014, 0xBBBB0002);
  f.set_u32(kSceneGObj, 0x80CC0000);
  // The last two entries return table addresses and read no field, so their expected value is the
  // address itself.
  const std::vector<std::pair<u32, u32>> reads = {{0x801A4B90, 0xAAAA0001},       {0x801A4B9C, 0xBBBB0002},
                                                  {0x801A4BA8, 0x40414243},       {0x801A4BB8, 0x48494A4B},
                                                  {0x801A4BC8, 0x80CC0000},       {0x801A4624, 0x50},
                                                  {0x801A50A0, kScenes},          {0x801A50AC, kModes}};
  for (const auto& [addr, want] : reads) {
    EXPECT_TRUE(call(addr, 0x99).empty()) << std::hex << addr;
    EXPECT_EQ(r3(), want) << std::hex << addr;
  }
  // The top bit is set on purpose: a sign-extending load would give 0xFFFFFFC5 instead of 0xC5.
  f.set_u8(0x80479D68, 0xC5);
  call(0x801A4624, 0x99);
  EXPECT_EQ(r3(), 0xC5u) << "the pause flags zero-extended";
}

TEST_F(Accessors, PauseAndStepFlagBits) {
  struct Case {
    u32 addr, flags, n;
    u32 result;
  };
  const u32 kGet = 0x801A45E8, kStep = 0x801A46B8;
  // The answer is the masked bit, not 0 or 1: flags 0x05 with n = 2 give 4. Positions 8 to 63 fall
  // outside the flag byte and give 0, while the shift count wraps at 64, so n = 64 tests bit 0 and
  // n = 70 tests bit 6, which is 0x40.
  const Case tests[] = {{kGet, 0x05, 0, 1},  {kGet, 0x05, 2, 4},  {kGet, 0x05, 1, 0},  {kGet, 0x85, 7, 0x80},
                        {kGet, 0xFF, 8, 0},  {kGet, 0xFF, 63, 0}, {kGet, 0x05, 64, 1}, {kStep, 0x05, 2, 4},
                        {kStep, 0x05, 1, 0}, {kStep, 0xFF, 9, 0}, {kStep, 0x41, 70, 0x40}};
  for (const Case& k : tests) {
    f.set_u8(SL + (k.addr == kGet ? 0x10 : 0x12), u8(k.flags));
    // The other flag byte gets the complement, so a read of the wrong byte gives the opposite
    // answer for bits 0 to 7.
    f.set_u8(SL + (k.addr == kGet ? 0x12 : 0x10), u8(~k.flags));
    EXPECT_TRUE(call(k.addr, k.n).empty());
    EXPECT_EQ(r3(), k.result) << std::hex << k.addr << " flags " << k.flags << " n " << std::dec << k.n;
  }
  struct Change {
    u32 addr, flags, n;
    Stores stores;
  };
  const u32 kSet = 0x801A4634, kClear = 0x801A4674;
  // The byte is written back even when nothing changes: setting bit 8 in 0x01 still stores 01.
  // Counts wrap here too, so clearing bit 71 clears bit 7 and turns 0xFF into 0x7F.
  const Change changes[] = {{kSet, 0x01, 3, {"80479D68: 09"}},   {kClear, 0x09, 0, {"80479D68: 08"}},
                            {kSet, 0x01, 8, {"80479D68: 01"}},   {kClear, 0x09, 40, {"80479D68: 09"}},
                            {kSet, 0x00, 64, {"80479D68: 01"}},  {kClear, 0xFF, 71, {"80479D68: 7F"}},
                            {kSet, 0x80, 7, {"80479D68: 80"}}};
  for (const Change& k : changes) {
    f.set_u8(SL + 0x10, u8(k.flags));
    f.set_u8(SL + 0x12, 0x5A);
    EXPECT_EQ(call(k.addr, k.n), k.stores) << std::hex << k.addr << " n " << std::dec << k.n;
  }
  // Each test shifts the 64-bit value 1 through the guest helper.
  f.clear_calls();
  // The 64-bit one is passed with its high word in r3 and its low word in r4, and the shift count
  // follows in r5.
  call(kGet, 5);
  ASSERT_EQ(f.calls_to(kShl2i).size(), 1u);
  EXPECT_EQ(f.calls_to(kShl2i)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kShl2i)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kShl2i)[0].arg(5), 5u);
}

TEST_F(Accessors, PauseMasksOfTheFlagBits) {
  for (u32 n = 0; n < 8; ++n) {
    // Each flag bit has an eight-byte mask, high word first. The planted masks share no bits, so
    // the combined result shows exactly which entries were taken.
    f.set_u32(kMasks + 8 * n, 0x01010101u << n);
    f.set_u32(kMasks + 8 * n + 4, 0x10000000u >> n | (n == 7 ? 1u : 0u));
  }
  // The expected mask is the OR of the entries whose flag is set. Flags 0x05 take entries 0 and 2,
  // giving 0x05050505 in the high word and 0x14000000 in the low word.
  const auto mask = [&](u32 flags) {
    u64 m = 0;
    for (u32 n = 0; n < 8; ++n)
      if (flags & (1u << n)) m |= u64(0x01010101u << n) << 32 | (0x10000000u >> n | (n == 7 ? 1u : 0u));
    return m;
  };
  // Flags above bit 7 must not count: 0x100 gives an empty mask, and 0x1A5 gives the same mask as
  // 0xA5.
  for (const u32 flags : {0x00u, 0x05u, 0x01u, 0x80u, 0xFFu, 0x100u, 0x1A5u, 0xFFFFFF42u}) {
    EXPECT_TRUE(call(0x801A48A4, flags).empty());
    const u64 got = u64(f.cpu().regs.gpr[3]) << 32 | f.cpu().regs.gpr[4];
    EXPECT_EQ(got, mask(flags)) << std::hex << flags;
  }
}

TEST_F(Accessors, SceneClassSearch) {
  // The 45 in the fifth entry ends the table, so the 9 behind it must not be found. The repeated 7
  // shows that the first match wins, and 0 is an ordinary id here.
  const u8 ids[] = {3, 7, 0, 7, 45, 9};
  for (u32 i = 0; i < 6; ++i) f.set_u8(kScenes + 20 * i, ids[i]);
  // The result is the entry's address, or 0 when nothing matches. Class 0x107 is searched as 7,
  // and the end marker's own id 45 is not a match.
  const std::vector<std::pair<u32, u32>> cases = {
      {3, kScenes}, {7, kScenes + 20}, {0, kScenes + 40}, {0x107, kScenes + 20}, {9, 0}, {45, 0}, {200, 0}};
  for (const auto& [id, want] : cases) {
    call(0x801A4CE0, id);
    EXPECT_EQ(r3(), want) << "class " << id;
  }
  f.set_u8(kScenes, 45);
  call(0x801A4CE0, 3);
  EXPECT_EQ(r3(), 0u) << "the end marker comes first";
}

TEST_F(Accessors, OpeningRecordFields) {
  struct Case {
    const char* what;
    u32 addr, r3, r4;
    Stores stores;
  };
  // Kinds start at offset 0 and costumes at offset 4, indexed by player, so costume 3 lands at
  // 0x8049E54F. The stage is the one halfword: 0x12345678 is stored as 5678.
  const Case stores[] = {
      {"kind 2", 0x801BF634, 2, 0x1234, {"8049E54A: 34"}},
      {"kind 0", 0x801BF634, 0, 0xFF19, {"8049E548: 19"}},
      {"costume 3", 0x801BF65C, 3, 0x0105, {"8049E54F: 05"}},
      {"stage", 0x801BF684, 0x12345678, 0, {"8049E554: 5678"}},
      {"rules variant", 0x801BF6A8, 0x0203, 0, {"8049E552: 03"}},
      {"first featured", 0x801BF6C8, 0x0102, 0, {"8049E550: 02"}},
      {"second featured", 0x801BF6E8, 0x0101, 0, {"8049E551: 01"}},
      {"start scene", 0x801BF708, 0x0105, 0, {"8049E556: 05"}},
  };
  for (const Case& k : stores) EXPECT_EQ(call(k.addr, k.r3, k.r4), k.stores) << k.what;
  // The setters above have overwritten parts of the record, so the pattern is restored before the
  // getters run.
  for (u32 i = 0; i < 16; ++i) f.set_u8(kOpening + i, u8(0xC0 + i));
  struct Read {
    const char* what;
    u32 addr, r3, result;
  };
  // The stage halfword at offset 12 holds 0xCCCD under this pattern, and its low byte is the
  // expected 0xCD.
  const Read reads[] = {{"kind 1", 0x801BF648, 1, 0xC1},      {"kind 3", 0x801BF648, 3, 0xC3},
                        {"costume 2", 0x801BF670, 2, 0xC6},   {"stage low byte", 0x801BF694, 0, 0xCD},
                        {"rules variant", 0x801BF6B8, 0, 0xCA}, {"first featured", 0x801BF6D8, 0, 0xC8},
                        {"second featured", 0x801BF6F8, 0, 0xC9}, {"start scene", 0x801BF718, 0, 0xCE}};
  for (const Read& k : reads) {
    EXPECT_TRUE(call(k.addr, k.r3).empty()) << k.what;
    // Just the low byte of r3 is compared, so these checks say nothing about the bits above it.
    EXPECT_EQ(r3() & 0xFF, k.result) << k.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_shell_accessors
