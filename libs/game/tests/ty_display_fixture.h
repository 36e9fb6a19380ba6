/*
 * Inline helpers that lay out guest memory and stub guest calls, so that trophy display functions
 * can run against known inputs. plant_unit gives the callees a default result and writes the call
 * words; set_records and set_table store records and the pointer words that lead to them, and
 * answer or answer_float give one callee a chosen result. The helpers keep no state of their own:
 * what they set up lives in the PortFixture passed in. A test's own answers belong after
 * plant_unit, because that call stubs the callee addresses itself.
 */
#pragma once
// The trophy display unit on the port fixture: its ports registered, the
// guest calls of each function planted as `bl` words in the order its code
// makes them (where the ports find their call sites), every callee a stub,
// and the scene's records and tables at fixed guest addresses.
#include <cmath>
#include <vector>

#include "game/records/trophy_display.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ty_display_fixture {

namespace td = trophy_display;

// Callees.
inline constexpr u32 kIsSettingUS = 0x8000ADD4;
inline constexpr u32 kMemzero = 0x8000C160;
inline constexpr u32 kLoadSymbols = 0x80016C64;
inline constexpr u32 kArchiveFree = 0x80016EFC;
inline constexpr u32 kJointsByIndex = 0x8001204C;
inline constexpr u32 kAtan2f = 0x80022C30;
inline constexpr u32 kDevTextGetGObj = 0x80301FB4;
inline constexpr u32 kDevTextRemove = 0x803020FC;
inline constexpr u32 kDevTextShow = 0x80302810;
inline constexpr u32 kDevTextCreate = 0x80302834;
inline constexpr u32 kDevTextSetCursorXY = 0x80302A3C;
inline constexpr u32 kDevTextHideCursor = 0x80302AB0;
inline constexpr u32 kDevText80302AC0 = 0x80302AC0;
inline constexpr u32 kDevTextSetScale = 0x80302B10;
inline constexpr u32 kDevTextStoreColorIndex = 0x80302B48;
inline constexpr u32 kDevTextSetTextColor = 0x80302B64;
inline constexpr u32 kDevTextSetBGColor = 0x80302B90;
inline constexpr u32 kDevTextErase = 0x80302BB0;
inline constexpr u32 kDevTextPrint = 0x80302BE4;
inline constexpr u32 kTrophyCopies = 0x803048C0;
inline constexpr u32 kTrophyStateBit = 0x803049F4;
inline constexpr u32 kCategoryFlag = 0x80304B0C;
inline constexpr u32 kNotExcluded = 0x80304CC8;
inline constexpr u32 kDrawTrophy = 0x80305058;
inline constexpr u32 kTrophyAttribute = 0x803060BC;
inline constexpr u32 kPoseJoint = 0x80306A48;
inline constexpr u32 kLoadTrophyData = 0x803124BC;
inline constexpr u32 kSprintf = 0x80323CF4;
inline constexpr u32 kCosf = 0x80326240;
inline constexpr u32 kSinf = 0x803263D4;
inline constexpr u32 kOSReport = 0x803456A8;
inline constexpr u32 kRemoveAnimAll = 0x8036F6B4;
inline constexpr u32 kLoadJoint = 0x80370E44;
inline constexpr u32 kAddChild = 0x803717A8;
inline constexpr u32 kJObjAlloc = 0x8037210C;
inline constexpr u32 kSetMtxDirtySub = 0x803732E8;
inline constexpr u32 kPublicAddress = 0x80380358;
inline constexpr u32 kRandf = 0x80380528;
inline constexpr u32 kRandi = 0x80380580;
inline constexpr u32 kAssert = 0x80388220;
inline constexpr u32 kRemoveAllProcs = 0x8038FED4;
inline constexpr u32 kGObjCreate = 0x803901F0;
inline constexpr u32 kGObjFree = 0x80390228;
inline constexpr u32 kSetupGXLink = 0x8039069C;
inline constexpr u32 kAttachObject = 0x80390A70;

// The unit's functions.
inline constexpr u32 kSortBySingle = 0x8031830C;
inline constexpr u32 kSortByInteger = 0x80318714;
inline constexpr u32 kChooseTrophies = 0x80318B1C;
inline constexpr u32 kRings = 0x80318CB4;
inline constexpr u32 kGrid = 0x80319540;
inline constexpr u32 kModelSetUp = 0x8031B1FC;
inline constexpr u32 kTearDown = 0x8031B850;
// Other functions of the unit call this one, so it is a planted target as well as a planted
// function. stub_callees leaves it out, so it gets no default result there.
inline constexpr u32 kFindEntry = 0x8031B9DC;
inline constexpr u32 kNudge = 0x8031BA78;
inline constexpr u32 kJointName = 0x8031BB34;
inline constexpr u32 kAnimationName = 0x8031BB94;
inline constexpr u32 kArchiveName = 0x8031BBF4;
// Also on the stub list: the grid's call to it yields 0 in r3 and builds nothing unless a test
// answers otherwise.
inline constexpr u32 kBuildModel = 0x8031BC54;
inline constexpr u32 kCreateText = 0x8031C1D0;
inline constexpr u32 kStageTrophy = 0x8031C2EC;
inline constexpr u32 kMatching = 0x8031C354;
inline constexpr u32 kLoadGroups = 0x8031C454;
inline constexpr u32 kPedestal = 0x8031C5E4;

// Tables and records placed by the fixture.
inline constexpr u32 kNameTables = 0x803B8988;
inline constexpr u32 kGroupArchives = 0x804A2DE8;
inline constexpr u32 kUsTableWord = 0x804D6EAC;
inline constexpr u32 kMainTableWord = 0x804D6EB0;
// The two tables lie 0x1000 bytes apart, room for 256 entries of 16 bytes. With the end entry
// counted, this one holds at most 255 real entries before it runs into kMainTable.
inline constexpr u32 kUsTable = 0x80610000;
inline constexpr u32 kMainTable = 0x80611000;
inline constexpr u32 kLayout = 0x80620000;
inline constexpr u32 kState = 0x80622000;
inline constexpr u32 kJointTable = 0x80623000;
inline constexpr u32 kScene = 0x80624000;

// A name address per table and group: table t, group k.
inline constexpr u32 name_of(u32 table, u32 group) { return 0x80700000 + 0x1000 * table + 4 * group; }

// `bl target` words from the start of `function`, in the order given.
inline void plant(testing::PortFixture& f, u32 function, const std::vector<u32>& targets) {
  // A `bl` holds a distance, not an address, so each word is encoded for the place where it is
  // stored. The words are packed from the function's first address, and a target called at several
  // sites appears once per site; dropping a repeat would shift the later ones.
  for (u32 k = 0; k < targets.size(); ++k) f.set_u32(function + 4 * k, bl_word(function + 4 * k, targets[k]));
}

// Every callee a stub that returns 0, memzero one that clears.
inline void stub_callees(testing::PortFixture& f) {
  // Only r3 is set. A callee that returns a float, such as kCosf, leaves f1 as the caller passed
  // it, so a test that depends on that result has to use answer_float. Callees that return a
  // pointer give null.
  for (const u32 callee :
       {kIsSettingUS, kLoadSymbols, kArchiveFree, kJointsByIndex, kAtan2f, kDevTextGetGObj, kDevTextRemove, kDevTextShow,
        kDevTextCreate, kDevTextSetCursorXY, kDevTextHideCursor, kDevText80302AC0, kDevTextSetScale,
        kDevTextStoreColorIndex, kDevTextSetTextColor, kDevTextSetBGColor, kDevTextErase, kDevTextPrint, kTrophyCopies,
        kTrophyStateBit, kCategoryFlag, kNotExcluded, kDrawTrophy, kTrophyAttribute, kPoseJoint, kLoadTrophyData,
        kSprintf, kCosf, kSinf, kOSReport, kRemoveAnimAll, kLoadJoint, kAddChild, kJObjAlloc, kSetMtxDirtySub,
        kPublicAddress, kRandf, kRandi, kAssert, kRemoveAllProcs, kGObjCreate, kGObjFree, kSetupGXLink, kAttachObject,
        kBuildModel})
    f.stub(callee, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // Takes the address in r3 and the byte count in r4; a count of 0 writes nothing. r3 is left
  // alone, so the start address is also the result. The clearing has to be real because the grid
  // relies on this call, its first planted one, for zeroed memory.
  f.stub(kMemzero, [](rt::Cpu& cpu) {
    for (u32 k = 0; k < cpu.regs.gpr[4]; ++k) rt::write8(cpu, cpu.regs.gpr[3] + k, 0);
  });
}

// kRings, kJointName, kAnimationName, kArchiveName and kBuildModel get no call words here, so a
// test of one of them plants the calls it needs.
inline void plant_unit(testing::PortFixture& f) {
  stub_callees(f);
  plant(f, kFindEntry, {kIsSettingUS});
  plant(f, kNudge, {kFindEntry, kDevTextErase, kDevTextSetCursorXY, kSprintf, kDevTextPrint});
  plant(f, kCreateText,
        {kDevTextCreate, kDevTextGetGObj, kDevTextShow, kDevTextHideCursor, kDevText80302AC0, kDevTextSetBGColor,
         kDevTextSetScale, kDevTextErase, kDevTextSetCursorXY, kDevTextStoreColorIndex, kDevTextSetTextColor, kSprintf,
         kDevTextPrint});
  plant(f, kModelSetUp,
        {kOSReport, kAssert, kGObjFree, kGObjFree, kPublicAddress, kOSReport, kAssert, kGObjCreate, kLoadJoint,
         kAttachObject, kSetupGXLink, kJointsByIndex});
  plant(f, kTearDown, {kRemoveAllProcs, kArchiveFree, kGObjFree, kDevTextRemove});
  plant(f, kStageTrophy, {kCategoryFlag, kRandi, kDrawTrophy, kDrawTrophy});
  plant(f, kMatching, {kFindEntry, kTrophyAttribute, kNotExcluded, kTrophyStateBit, kFindEntry, kTrophyAttribute});
  plant(f, kLoadGroups, {kLoadTrophyData, kFindEntry, kLoadSymbols, kLoadSymbols, kLoadSymbols});
  plant(f, kPedestal,
        {kFindEntry, kJObjAlloc, kPublicAddress, kLoadJoint, kAddChild, kPoseJoint, kRemoveAnimAll, kAssert,
         kSetMtxDirtySub, kAssert, kSetMtxDirtySub, kPublicAddress, kLoadJoint, kAddChild, kPublicAddress, kLoadJoint,
         kAddChild});
  // The sorts call themselves from four sites. As the words start at the function itself, the
  // distances are 0, -4, -8 and -12 bytes.
  plant(f, kSortBySingle, {kSortBySingle, kSortBySingle, kSortBySingle, kSortBySingle});
  plant(f, kSortByInteger, {kSortByInteger, kSortByInteger, kSortByInteger, kSortByInteger});
  plant(f, kChooseTrophies,
        {kRandi, kTrophyCopies, kFindEntry, kTrophyAttribute, kFindEntry, kTrophyAttribute, kRandi, kFindEntry,
         kTrophyAttribute});
  plant(f, kGrid,
        {kMemzero, kChooseTrophies, kSortByInteger, kSortByInteger, kBuildModel, kAssert, kSetMtxDirtySub, kAssert,
         kSetMtxDirtySub});
}

// The three name tables, word k of table t = name_of(t, k).
inline void set_name_tables(testing::PortFixture& f) {
  // The tables are 0xAC bytes apart, 43 words each, so a group count above 43 would make one table
  // overwrite the start of the next. Table 2, group 5 is stored at 0x803B8AF4 and holds
  // 0x80702014. Only addresses are written, with no text behind them, so a test can tell which
  // table and group a name came from by its value alone.
  for (u32 t = 0; t < 3; ++t)
    for (u32 k = 0; k < td::display_group_count; ++k) f.set_u32(kNameTables + 0xAC * t + 4 * k, name_of(t, k));
}

// Host form of a 16-byte guest entry. It is written field by field, since guest words are
// big-endian and the host's layout need not match; bytes 6 and 7 stay unwritten. A trophy of -1
// would read as the end of the table.
struct Entry {
  i32 trophy;
  u8 group;
  u8 frame;
  f32 x, z;
};

// A display table ended by its -1 entry, whose group byte is 0x2A.
inline void set_table(testing::PortFixture& f, u32 at, u32 word, const std::vector<Entry>& entries) {
  f.set_u32(word, at);
  u32 e = at;
  for (const Entry& entry : entries) {
    f.set_u32(e, u32(entry.trophy));
    f.set_u8(e + 4, entry.group);
    f.set_u8(e + 5, entry.frame);
    f.set_f32(e + 8, entry.x);
    f.set_f32(e + 12, entry.z);
    e += 16;
  }
  // With no entries, e still equals `at`, so the table is the end entry alone. Its frame, x and z
  // are not written and keep what memory held.
  f.set_u32(e, 0xFFFFFFFF);
  f.set_u8(e + 4, 0x2A);
}

// The scene's records at their fixed addresses, with n trophies.
inline void set_records(testing::PortFixture& f, i32 n, i8 columns = 1) {
  f.set_u32(td::_tyDisplay_804D6F10, kJointTable);
  f.set_u32(td::_tyDisplay_804D6F14, kLayout);
  f.set_u32(td::_tyDisplay_804D6F18, kState);
  f.set_u32(td::_tyDisplay_804D6F1C, kScene);
  // These are the only two fields of the state record set here; a test that reads others must
  // write them. A negative column count keeps its bits, so -1 is stored as 0xFF and is -1 again
  // only when the byte is sign-extended.
  f.set_u32(kState + td::state::trophy_count, u32(n));
  f.set_u8(kState + td::state::grid_columns, u8(columns));
}

// The arrangements' constants, unusual values so that a folded one shows.
inline void set_layout_constants(testing::PortFixture& f) {
  f.set_f32(0x804DDF74, 0.0f);      // slot 0, the root bound
  f.set_f64(0x804DDF78, 0.5);       // the root's half
  f.set_f64(0x804DDF80, 3.0);       // the root's three
  f.set_f32(0x804DDF88, 5000.0f);   // greatest sane distance
  f.set_f32(0x804DDF8C, -1.0f);     // least sane distance
  f.set_f32(0x804DDF90, 1000.0f);   // least bounds start
  // One slot serves two uses, so a new value here moves both the starting bound and the shift of
  // odd rows.
  f.set_f32(0x804DDF94, -1000.0f);  // greatest bounds start, odd-row shift
  f.set_f32(0x804DDF98, 7.5f);      // mode 1 ring step, grid spacing
  f.set_f32(0x804DDF9C, 9.25f);     // mode 0 ring step
  f.set_f32(0x804DDFA0, 0.0174532924f);
  f.set_f32(0x804DDFA4, 2.0f);
  f.set_f32(0x804DDFA8, 1.25f);
  f.set_f32(0x804DDFAC, 0.5f);
  f.set_f32(0x804DDFB0, 3.0f);
  f.set_f32(0x804DDFB4, 360.0f);
  // Unlike the others, this value must stay exact: PowerPC code turns an integer into a double by
  // building 2^52 + 2^31 + n from two words and subtracting this, so any change would offset each
  // converted count.
  f.set_f64(0x804DDFB8, 4503601774854144.0);  // 2^52 + 2^31
}

// Results of stubs.
inline void answer(testing::PortFixture& f, u32 target, u32 r3) {
  // The value is captured by copy and given at each call; f1 is not touched.
  f.stub(target, [r3](rt::Cpu& cpu) { cpu.regs.gpr[3] = r3; });
}
inline void answer_float(testing::PortFixture& f, u32 target, f64 f1) {
  // Both halves of the register are set, as a single-precision result fills both in paired-single
  // mode. r3 is not touched.
  f.stub(target, [f1](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f1, f1}; });
}

inline f32 f32_of(testing::PortFixture& f, u32 addr) {
  // The bits are copied, not converted: 0x3F800000 comes back as 1.0, where a numeric cast would
  // give 1065353216.
  const u32 bits = rt::read32(f.cpu(), addr);
  f32 v;
  __builtin_memcpy(&v, &bits, 4);
  return v;
}

}  // namespace korv::game::ty_display_fixture
