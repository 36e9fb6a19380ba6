// The memory-card dialog library on the port fixture: a window and its two
// choice items chained after the list head, their models placed and labels
// made where the box and the items stand, the selection colours, the
// delete that unchains and frees, and the controller reading.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::gm_memcard_dialogs_smoke {
namespace {

namespace at {
// Guest addresses. The gm_ entries other than gm_801AECC4 are the routines the tests call; that
// one and the remaining entries are stubbed by the fixture or by the set-up test.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 gm_801ADE1C = 0x801ADE1C;
constexpr u32 gm_801AE050 = 0x801AE050;
constexpr u32 gm_801AE44C = 0x801AE44C;
constexpr u32 gm_801AE640 = 0x801AE640;
constexpr u32 gm_801AE74C = 0x801AE74C;
constexpr u32 gm_801AE848 = 0x801AE848;
constexpr u32 gm_801AECC4 = 0x801AECC4;
constexpr u32 gm_801AEBB0 = 0x801AEBB0;
constexpr u32 gm_801AEDC8 = 0x801AEDC8;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
}  // namespace at

constexpr u32 kHead = 0x803DD4D0;
// The allocator stub hands out 0x40-byte blocks from here in call order, which is why the tests
// can name nodes by address: window at +0, first item at +0x40, second at +0x80.
constexpr u32 kHeap = 0x80600000;
constexpr u32 kModels = 0x80700000;  // per model: gobj, root, child, grandchild, lower part, ...
constexpr u32 kNoSrtDirty = 0x02000000;

// GoogleTest builds a new fixture for each test, so the three bump pointers restart and the
// hard-coded node, model and text addresses hold whatever ran before.
struct MemcardDialogs : ::testing::Test {
  testing::PortFixture f;
  u32 heap = kHeap, models = kModels, texts = 0x80800000;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1ADD");
    for (const u32 a : {at::memzero, at::TUL_SisLib_803A6368, at::TUL_Free, at::TUL_GObjFree, at::TUL_SisLib_803A5CC4})
      f.stub(a);
    // The block is cleared here because memzero is stubbed without a handler; a node's links must
    // start out null.
    f.stub(at::TUL_MemAlloc, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = heap;
      for (u32 k = 0; k < 64; k += 4) rt::write32(cpu, heap + k, 0);
      heap += 0x40;
    });
    // Text objects are spaced 0x100 apart: the window's label is 0x80800000 and the first item's
    // is 0x80800100.
    f.stub(at::TUL_SisLib_803A5ACC, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = texts;
      texts += 0x100;
    });
    // A model object whose joint tree holds the lower parts and the
    // selection material.
    f.stub(at::gm_801AECC4, [this](rt::Cpu& cpu) {
      // The tests reach into this layout by offset: root at +0x100, lower part at +0x400, colours
      // at +0x700. Changing an offset here means changing it in the assertions too.
      const u32 g = models, root = g + 0x100, c1 = g + 0x200, c2 = g + 0x300, lower = g + 0x400;
      rt::write32(cpu, g + 0x28, root);
      rt::write32(cpu, root + 0x10, c1);
      rt::write32(cpu, c1 + 0x10, c2);
      rt::write32(cpu, c2 + 0x08, lower);
      rt::write32(cpu, c2 + 0x18, g + 0x500);      // display object
      rt::write32(cpu, g + 0x500 + 0x08, g + 0x600);  // material object
      rt::write32(cpu, g + 0x600 + 0x0C, g + 0x700);  // colours
      for (const u32 j : {root, c1, c2, lower}) rt::write32(cpu, j + 0x14, kNoSrtDirty);
      cpu.regs.gpr[3] = g;
      // The stride must exceed the highest offset used above, or the next model would overwrite
      // this one's colours.
      models += 0x1000;
    });
    plant_calls(f, at::gm_801ADE1C,
                {at::TUL_MemAlloc, at::memzero, at::gm_801AECC4, at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368});
    plant_calls(f, at::gm_801AE050,
                {at::TUL_MemAlloc, at::memzero, at::gm_801AECC4, at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368});
    plant_calls(f, at::gm_801AE640, {at::TUL_SisLib_803A6368});
    plant_calls(f, at::gm_801AE74C, {at::TUL_SisLib_803A6368});
    // The same three releases are listed twice, yet deleting a window with two items frees three
    // nodes, so one group runs more than once.
    plant_calls(f, at::gm_801AE848,
                {at::TUL_GObjFree, at::TUL_SisLib_803A5CC4, at::TUL_Free, at::TUL_GObjFree, at::TUL_SisLib_803A5CC4,
                 at::TUL_Free});
    for (u32 k = 0; k < 36; k += 4) f.set_u32(kHead + k, 0);
    // As a signed word this is -999.
    f.set_u32(kHead + 0x0C, 0xFFFFFC19);
  }
  // Arguments go in the guest's registers: integers from r3, floats from f1, with both halves of
  // each float register set alike. The result stays in r3 for the caller to read.
  void window(u32 id, u32 message, f64 x, f64 y) {
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[4] = message;
    f.cpu().regs.fpr[1] = {x, x};
    f.cpu().regs.fpr[2] = {y, y};
    f.call(at::gm_801ADE1C);
  }
  // The index takes r4, which moves the message to r5; the position stays in f1 and f2 because
  // float registers are numbered separately.
  void item(u32 id, u32 index, u32 message, f64 x, f64 y) {
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[4] = index;
    f.cpu().regs.gpr[5] = message;
    f.cpu().regs.fpr[1] = {x, x};
    f.cpu().regs.fpr[2] = {y, y};
    f.call(at::gm_801AE050);
  }
  // Reads the raw word and widens it as the guest's load would; narrowing back to f32 is exact, so
  // tests may compare with EXPECT_EQ.
  f32 single(u32 addr) { return ppc::single_to_double(rt::read32(f.cpu(), addr)); }
};

TEST_F(MemcardDialogs, WindowAndItemsChainPlaceAndLabel) {
  window(0, 7, 0.0, 0.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const u32 w = kHeap;
  EXPECT_EQ(rt::read32(f.cpu(), kHead), w);
  // The first window's back link holds the head's own address rather than null.
  EXPECT_EQ(rt::read32(f.cpu(), w + 4), kHead);
  const std::vector<testing::StubCall> boxes = f.calls_to(at::TUL_SisLib_803A5ACC);
  EXPECT_EQ(boxes[0].arg(3), 3u);
  EXPECT_EQ(boxes[0].farg(1), -14.0);
  EXPECT_EQ(boxes[0].farg(2), -9.0);
  // 30.8 has no exact binary form, so the expected value is rounded to single before it is
  // compared with the argument.
  EXPECT_EQ(boxes[0].farg(4), f32(30.8));
  // A window keeps its text at +0x20 and its model at +0x1C; an item keeps its model at +0x20 and
  // its text at +0x24.
  EXPECT_EQ(rt::read32(f.cpu(), w + 0x20), 0x80800000u);
  EXPECT_EQ(single(0x80800000 + 0x34), 0.079f);

  // Drops the window's own label call, so index 0 below is the first item.
  f.clear_calls();
  item(0, 0, 3, -3.5, 1.12);
  item(0, 1, 4, 3.5, 1.12);
  const u32 left = kHeap + 0x40, right = kHeap + 0x80;
  // Items hang from the window's +8, then link forward through +0 and back through +4.
  EXPECT_EQ(rt::read32(f.cpu(), w + 8), left);
  EXPECT_EQ(rt::read32(f.cpu(), left), right);
  EXPECT_EQ(rt::read32(f.cpu(), right + 4), left);
  const std::vector<testing::StubCall> labels = f.calls_to(at::TUL_SisLib_803A5ACC);
  ASSERT_EQ(labels.size(), 2u);
  // The label's shift from its item is not shared: -3.5 becomes -8.7 (5.2 to the left), while 3.5
  // becomes 6.7 (3.2 to the right).
  EXPECT_EQ(f32(labels[0].farg(1)), -8.6999998f);
  EXPECT_EQ(f32(labels[1].farg(1)), 6.7000003f);
  EXPECT_EQ(rt::read8(f.cpu(), 0x80800100 + 0x4A), 1u);
  // The item's model stands at its node's position.
  EXPECT_EQ(single(rt::read32(f.cpu(), left + 0x20) + 0x100 + 0x38), -3.5f);

  f.clear_calls();
  item(5, 0, 2, 0.0, 0.0);  // no window 5: the node stays detached
  EXPECT_TRUE(f.calls_to(at::gm_801AECC4).empty());
}

TEST_F(MemcardDialogs, SelectionColoursLowerAndDelete) {
  window(0, 7, 0.0, 0.0);
  item(0, 0, 3, -3.5, 0.0);
  item(0, 1, 4, 3.5, 0.0);
  const u32 w = kHeap, left = kHeap + 0x40, right = kHeap + 0x80;
  f.cpu().regs.gpr[4] = 1;
  f.call(at::gm_801AE640);
  f.cpu().regs.gpr[4] = 0;
  f.call(at::gm_801AE74C);
  // From item to model to colour block, then 4 bytes in, to a colour whose components are read one
  // byte at a time.
  const u32 right_colour = rt::read32(f.cpu(), right + 0x20) + 0x700 + 4;
  const u32 left_colour = rt::read32(f.cpu(), left + 0x20) + 0x700 + 4;
  EXPECT_EQ(rt::read8(f.cpu(), right_colour), 255u);
  EXPECT_EQ(rt::read8(f.cpu(), right_colour + 1), 204u);
  EXPECT_EQ(rt::read8(f.cpu(), left_colour + 2), 102u);
  EXPECT_EQ(rt::read8(f.cpu(), rt::read32(f.cpu(), right + 0x24) + 0x31), 204u);

  const u32 lower = rt::read32(f.cpu(), w + 0x1C) + 0x400;
  // A known start value makes the shift visible: 1.0 less the 1.12 passed in f1 gives about -0.12.
  f.set_f32(lower + 0x3C, 1.0f);
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.fpr[1] = {1.12, 1.12};
  f.call(at::gm_801AE44C);
  // The expected value goes through the same single-precision subtraction, so the match is exact.
  EXPECT_EQ(single(lower + 0x3C), f32(ppc::fsubs(1.0, 1.12)));

  f.clear_calls();
  f.cpu().regs.gpr[3] = 0;
  f.call(at::gm_801AE848);
  EXPECT_EQ(rt::read32(f.cpu(), kHead), 0u);
  const std::vector<testing::StubCall> frees = f.calls_to(at::TUL_Free);
  ASSERT_EQ(frees.size(), 3u);
  // Items go before their window, since the window's +8 is what leads to them.
  EXPECT_EQ(frees[0].arg(3), left);
  EXPECT_EQ(frees[2].arg(3), w);
  EXPECT_EQ(f.calls_to(at::TUL_GObjFree).size(), 3u);
  f.clear_calls();
  f.call(at::gm_801AE848);  // deleting again changes nothing
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(MemcardDialogs, ControllerReadingSkipsPortsWithErrors) {
  // Both tables hold four 68-byte records; 4 * 68 is 0x110, so the second begins right where the
  // first ends.
  constexpr u32 kMaster = 0x804C1FAC, kCopy = 0x804C20BC;
  for (u32 port = 0; port < 4; ++port) {
    f.set_u8(kMaster + 68 * port + 0x41, port == 2 ? 0xFF : 0);
    // Each port gets its own hex digit: 0x1, 0x10, 0x100, 0x1000. The combined result then shows
    // which ports were read, and 0x1011 lacks only port 2.
    f.set_u32(kCopy + 68 * port + 8, 1u << (4 * port));
  }
  f.call(at::gm_801AEDC8);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x1011u);
  for (u32 port = 0; port < 4; ++port) f.set_u8(kMaster + 68 * port + 0x41, 0xFF);
  f.call(at::gm_801AEDC8);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

// The set-up's file names are the unit's strings, read from the code before
// each call: the archive's in r3 and r5, the message file of the saved
// language in r4 (the first call for US English) and its table in r5.
TEST_F(MemcardDialogs, SetUpTakesItsFileNamesFromTheCode) {
  const u32 base = at::gm_801AEBB0;
  u32 pc = base;
  auto put = [&](u32 word) {
    f.set_u32(pc, word);
    pc += 4;
  };
  // The branch is encoded relative to its own address, so pc must be read before put advances it.
  auto bl = [&](u32 target) { put(bl_word(pc, target)); };
  auto address = [&](u32 reg, u32 value) {
    // addi sign-extends its low half, so this plain split is right only while that half is below
    // 0x8000, as with every value used here. For example, 0x803D1010 becomes 0x803D and 0x1010.
    put(0x3C000000 | reg << 21 | value >> 16);                          // lis reg, hi
    put(0x38000000 | reg << 21 | reg << 16 | (value & 0xFFFF));         // addi reg, reg, lo
  };
  address(3, 0x803D1000);
  address(5, 0x803D1010);
  bl(at::lbArchive_80016DBC);
  bl(at::lbLang_IsSavedLanguageUS);
  // Both languages' calls are planted, US English first, though each run makes just one of them.
  address(4, 0x803D1020);
  address(5, 0x803D1040);
  bl(at::TUL_SisLib_803A62A0);
  address(4, 0x803D1030);
  address(5, 0x803D1040);
  bl(at::TUL_SisLib_803A62A0);
  for (const u32 t : {at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax,
                      at::TUL_SisLib_803A611C, at::GObj_Create, at::TUL_GObj_SetupProc})
    bl(t);
  // Captured by reference, so the loop below can switch the language without stubbing again.
  u32 us = 0;
  for (const u32 a : {at::lbArchive_80016DBC, at::TUL_SisLib_803A62A0, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
                      at::GObj_SetupGXLinkMax, at::TUL_GObj_SetupProc})
    f.stub(a);
  f.stub(at::lbLang_IsSavedLanguageUS, [&us](rt::Cpu& cpu) { cpu.regs.gpr[3] = us; });
  // The returned address encodes the r3 argument, so later checks can tell the objects apart: 20
  // gives 0x80901400 and 15 gives 0x80900F00.
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80900000 + 0x100 * cpu.regs.gpr[3]; });
  f.stub(at::TUL_SisLib_803A611C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80910000; });
  // The archive stub loads nothing, so the pointer chain is laid by hand: the global, then +4,
  // then one more load, ending at the 0x80920200 expected by the camera check.
  f.set_u32(0x804D6868, 0x80920000);
  f.set_u32(0x80920000 + 4, 0x80920100);
  f.set_u32(0x80920100, 0x80920200);
  for (const u32 language : {1u, 0u}) {
    f.clear_calls();
    us = language;
    f.call(at::gm_801AEBB0);
    const testing::StubCall archive = f.calls_to(at::lbArchive_80016DBC)[0];
    EXPECT_EQ(archive.arg(3), 0x803D1000u);
    EXPECT_EQ(archive.arg(4), 0x804D6868u);
    EXPECT_EQ(archive.arg(5), 0x803D1010u);
    EXPECT_EQ(archive.arg(6), 0u);
    const std::vector<testing::StubCall> messages = f.calls_to(at::TUL_SisLib_803A62A0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].arg(3), 3u);
    EXPECT_EQ(messages[0].arg(4), language ? 0x803D1020u : 0x803D1030u);
    EXPECT_EQ(messages[0].arg(5), 0x803D1040u);
    EXPECT_EQ(f.calls_to(at::TUL_CObjLoadDesc)[0].arg(3), 0x80920200u);
    // A 64-bit field with only bit 14 set, on the object created with argument 20.
    EXPECT_EQ(rt::read64(f.cpu(), 0x80900000 + 0x100 * 20 + 0x20), 0x4000u);
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D686C), 0x80910000u);
    EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc)[0].arg(3), 0x80900000u + 0x100 * 15);
    EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc)[0].arg(4), 0x801AE948u);
  }
}

}  // namespace
}  // namespace korv::game::gm_memcard_dialogs_smoke
