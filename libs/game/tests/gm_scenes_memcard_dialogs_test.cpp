// The memory-card dialog library: its start and set-up (names read from the
// guest code), windows and items in their chained lists with label and
// model positions, the box stretches, the selection colours, deletion, the
// per-frame refresh, model objects and the controller reading.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <deque>

#include "gm_scenes_fixture.h"

// Runs guest functions of the dialog library by address and checks the records they leave in guest
// memory, the calls they make and the order of both. DialogFixture loads the guest code, prepares
// an empty list head and answers the two calls that would supply models and labels. Tests queue a
// Model first, then create a window or item, which takes the next queued model of its kind; with
// nothing queued the node gets no model. An item attaches to a window already in the list, so
// windows must be created before their items. Expectations on calls and stores concern the latest
// run.
const korv::testing::GuestCode& guest_code_gm_scenes_dialogs();

namespace korv::game::gm_scenes_memcard_dialogs_test {
namespace {

using gm_scenes_testing::Expect;
using gm_scenes_testing::kHeap;
using gm_scenes_testing::SceneFixture;
namespace at = gm_scenes_testing::at;

// Entry addresses in guest memory. The tests run them directly; kModel and kSetup are also stubbed
// or matched as call targets, and kRefresh is matched as the procedure that set-up registers.
constexpr u32 kStart = 0x801ADDD8, kWindow = 0x801ADE1C, kItem = 0x801AE050, kStretch = 0x801AE44C,
              kStretchInner = 0x801AE544, kSelect = 0x801AE640, kDeselect = 0x801AE74C, kDelete = 0x801AE848,
              kRefresh = 0x801AE948, kSetup = 0x801AEBB0, kModel = 0x801AECC4, kButtons = 0x801AEDC8;
// The head has the size and layout of a window node: the next link at +0 and the id at +12. kScene
// holds a pointer to the scene description, and kCanvas keeps a value that set-up stores and that
// later label calls pass on.
constexpr u32 kHead = 0x803DD4D0, kScene = 0x804D6868, kCanvas = 0x804D686C;
constexpr u32 kCanvasValue = 0x80790000;
constexpr u32 kTexts = 0x807A0000;  // what the label maker hands out, 0x100 apart

// A model object with its joint chain: the root, root.child.child and its
// next (the box's lower part) with its child, and the display object with
// the selection colour.
struct Model {
  // Fields are guest addresses, not host pointers. colour points at a colour record whose bytes +4
  // to +6 are the three the selection code writes.
  u32 gobj, root, child, grandchild, lower, inner, colour;
};
Model model_at(u32 base) {
  // Computes addresses and writes nothing. The step from 0x500 to 0x700 leaves room for the
  // display object at +0x600 and the material object at +0x680, which model() fills in. Bases used
  // together must therefore lie more than 0x700 bytes apart.
  return {base, base + 0x100, base + 0x200, base + 0x300, base + 0x400, base + 0x500, base + 0x700};
}

struct DialogFixture : SceneFixture {
  // Taken from the front, so the order of model() calls decides which node receives which model.
  std::deque<u32> windows, items;  // model objects gm_801AECC4 hands out, by kind
  u32 next_text = kTexts;

  // Pass false to run the guest's own kModel, as the test of model creation does; the two queues
  // then play no part.
  explicit DialogFixture(bool models_stood_in = true) : SceneFixture({"vantor/gm/gm_1ADD"}) {
    load(guest_code_gm_scenes_dialogs());
    heap();
    f.set_u32(kCanvas, kCanvasValue);
    if (models_stood_in)
      f.stub(kModel, [this](rt::Cpu& c) {
        // The kind arrives in r3: 1 takes from the window queue, anything else from the item
        // queue.
        std::deque<u32>& q = c.regs.gpr[3] == 1 ? windows : items;
        // An empty queue answers 0, which is how a test gets a window or item without a model.
        c.regs.gpr[3] = q.empty() ? 0 : q.front();
        if (!q.empty()) q.pop_front();
      });
    // Every label gets its own 0x100 bytes, so a store to one label cannot be mistaken for a store
    // to another.
    f.stub(at::TUL_SisLib_803A5ACC, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_text;
      next_text += 0x100;
    });
    // The library starts with a cleared head.
    for (u32 k = 0; k < 36; ++k) f.set_u8(kHead + k, 0);
    // The head's id is -999 (0xFFFFFC19), the value that kStart leaves there. The fixture writes
    // it itself because these tests create windows without running kStart.
    f.set_u32(kHead + 12, 0xFFFFFC19);
  }
  // Writes the links the guest code follows: +0x28 from object to root joint, +0x10 to a child,
  // +0x08 to the next joint and +0x18 to the display object. Call it before the window() or item()
  // that is to own the model. Joint flags at +0x14 are left for the test to set.
  Model model(u32 base, bool window) {
    const Model m = model_at(base);
    f.set_u32(m.gobj + 0x28, m.root);
    f.set_u32(m.root + 0x10, m.child);
    f.set_u32(m.child + 0x10, m.grandchild);
    f.set_u32(m.grandchild + 0x08, m.lower);
    f.set_u32(m.lower + 0x10, m.inner);
    f.set_u32(m.grandchild + 0x18, base + 0x600);  // display object
    f.set_u32(base + 0x600 + 0x08, base + 0x680);  // material object
    f.set_u32(base + 0x680 + 0x0C, m.colour);
    // Known starting positions, so that a joint the code should leave alone can be told from one
    // it moved. The stretch test relies on 222 as the starting height.
    for (const u32 j : {m.root, m.lower, m.inner}) {
      f.set_f32(j + 0x38, 111.0f);
      f.set_f32(j + 0x3C, 222.0f);
    }
    (window ? windows : items).push_back(base);
    return m;
  }
  // Coordinates travel in f1 and f2 while the integers go in from r3 on, so the registers have to
  // be set before run().
  u32 window(i32 id, u32 message, f64 x, f64 y) {
    cpu().regs.fpr[1].ps0 = x;
    cpu().regs.fpr[2].ps0 = y;
    return run(kWindow, {u32(id), message});
  }
  // Same register use as window(), with the item's index between the window id and the message.
  u32 item(i32 id, u32 index, u32 message, f64 x, f64 y) {
    cpu().regs.fpr[1].ps0 = x;
    cpu().regs.fpr[2].ps0 = y;
    return run(kItem, {u32(id), index, message});
  }
  // The windows in list order.
  std::vector<u32> list() {
    // Walks the next links from the head, so the head itself is not part of the result. The limit
    // of 100 ends the walk if a broken link makes the list circular.
    std::vector<u32> out;
    for (u32 w = u32_at(kHead); w && out.size() < 100; w = u32_at(w)) out.push_back(w);
    return out;
  }
  // The first item hangs at +8 of the window, and items link on through their own +0. The same
  // limit guards against a cycle.
  std::vector<u32> items_of(u32 w) {
    std::vector<u32> out;
    for (u32 i = u32_at(w + 8); i && out.size() < 100; i = u32_at(i)) out.push_back(i);
    return out;
  }
};

// Pins down the window node: next at +0, previous at +4, first item at +8, id at +12, message at
// +16, position at +0x14 and +0x18, model at +0x1C and label at +0x20. Refresh and deletion depend
// on these offsets.
TEST(GmScenesMemCardDialogs, WindowsChainAfterTheHeadWithModelAndText) {
  DialogFixture t;
  const Model m = t.model(0x80800000, true);
  // With no flags set, the joint's matrix is not yet out of date, so setting x and setting y both
  // mark it: two calls below.
  t.f.set_u32(m.root + 0x14, 0);
  EXPECT_EQ(t.window(0, 0x11, 0.0, 0.0), 1u);
  ASSERT_EQ(t.list().size(), 1u);
  const u32 w = t.list()[0];
  EXPECT_EQ(t.u32_at(w + 4), kHead) << "the first window's previous is the head";
  EXPECT_EQ(t.u32_at(w + 0), 0u);
  EXPECT_EQ(t.u32_at(w + 8), 0u);
  EXPECT_EQ(t.u32_at(w + 12), 0u);
  EXPECT_EQ(t.u32_at(w + 16), 0x11u);
  EXPECT_EQ(t.u32_at(w + 0x1C), m.gobj);
  EXPECT_EQ(t.u32_at(w + 0x20), kTexts);
  EXPECT_EQ(t.f32_at(m.root + 0x38), 0.0f);
  EXPECT_EQ(t.f32_at(m.root + 0x3C), 0.0f);
  EXPECT_EQ(t.f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 2u);
  // 36 bytes end just after the label pointer at +0x20.
  EXPECT_EQ(t.f.calls_to(at::TUL_MemAlloc).at(0).arg(3), 36u);
  EXPECT_EQ(t.f.calls_to(kModel).at(0).arg(3), 1u);
  const auto text = t.f.calls_to(at::TUL_SisLib_803A5ACC).at(0);
  EXPECT_EQ(text.arg(3), 3u);
  EXPECT_EQ(text.arg(4), kCanvasValue);
  // At window position 0, 0 the label sits at -14, -9. The box size is compared after widening
  // from single precision, since 30.8 and 4.6 have no exact binary value.
  EXPECT_EQ((std::vector<f64>{text.farg(1), text.farg(2), text.farg(3), text.farg(4), text.farg(5)}),
            (std::vector<f64>{-14.0, -9.0, 0.0, f64(30.8f), f64(4.6f)}));
  EXPECT_EQ(t.f32_at(kTexts + 0x34), 0.079f);
  EXPECT_EQ(t.f32_at(kTexts + 0x38), 0.079f);
  EXPECT_EQ(t.u8_at(kTexts + 0x4A), 0);
  EXPECT_EQ(t.u8_at(kTexts + 0x48), 0);
  // Setting the message on the new label must be the last call of the run.
  const std::vector<Expect> label{{at::TUL_SisLib_803A6368, {kTexts, 0x11}}};
  EXPECT_EQ(t.tail_as(label), SceneFixture::texts(label));

  // A second window goes after the first; one without a model moves no joint.
  t.f.clear_calls();
  // The queue is empty by now, so this window gets 0 as its model.
  EXPECT_EQ(t.window(7, 0x12, 2.5, -1.25), 1u);
  ASSERT_EQ(t.list().size(), 2u);
  const u32 w2 = t.list()[1];
  EXPECT_EQ(t.u32_at(w2 + 4), w);
  EXPECT_EQ(t.u32_at(w2 + 0x1C), 0u);
  EXPECT_EQ(t.f32_at(w2 + 0x14), 2.5f);
  EXPECT_EQ(t.f32_at(w2 + 0x18), -1.25f);
  EXPECT_TRUE(t.f.calls_to(at::TUL_JObjSetMtxDirtySub).empty());
  const auto text2 = t.f.calls_to(at::TUL_SisLib_803A5ACC).at(0);
  // The offset is added to x but y is turned round: 2.5 - 14 = -11.5 and -9 - (-1.25) = -7.75. A
  // zero position could not show that difference.
  EXPECT_EQ(text2.farg(1), -11.5);
  EXPECT_EQ(text2.farg(2), -7.75);
  // The link into the list is stored before the new node's own links.
  std::vector<std::string> links;
  // Keeps the word stores to the link fields of both nodes. Stores to other fields may come in any
  // order without failing the test.
  for (const auto& e : t.log)
    if (e.data.size() == 4 && (e.addr == w || e.addr == w2 || e.addr == w2 + 4 || e.addr == w2 + 8))
      links.push_back(testing::store_texts({e}).at(0));
  EXPECT_EQ(links,
            (std::vector<std::string>{fmt::format("{:08X}: {:08X}", w, w2), fmt::format("{:08X}: {:08X}", w2 + 4, w),
                                      fmt::format("{:08X}: 00000000", w2), fmt::format("{:08X}: 00000000", w2 + 8)}));
}

// Pins down the item node: next at +0, previous at +4, index at +8, message at +12, model at +0x20
// and label at +0x24. The window must exist first, because the item is hung onto it by id.
TEST(GmScenesMemCardDialogs, ItemsJoinEveryMatchingWindowWithTheirLabels) {
  DialogFixture t;
  t.window(0, 0x20, 0.0, 0.0);
  const u32 w = t.list()[0];
  const Model left = t.model(0x80810000, false);
  t.f.set_u32(left.root + 0x14, 0x40);  // out of date: not marked
  const Model right = t.model(0x80820000, false);
  // A joint with 0x40 set and 0x00800000 clear already counts as out of date, and the other high
  // bit here does not change that. With 0x00800040, as in the stretch and refresh tests, the joint
  // is marked again.
  t.f.set_u32(right.root + 0x14, 0x02000040);
  // Moves the items' labels well away from the window's label, so the first item's label is at a
  // known address.
  t.next_text = kTexts + 0x1000;
  EXPECT_EQ(t.item(0, 0, 3, -3.5, -1.12), 1u);
  EXPECT_EQ(t.item(0, 1, 4, 3.5, -1.12), 1u);
  const auto items = t.items_of(w);
  ASSERT_EQ(items.size(), 2u);
  // Unlike a window, whose previous is the list head, the first item has 0 as its previous.
  EXPECT_EQ(t.u32_at(items[0] + 4), 0u);
  EXPECT_EQ(t.u32_at(items[1] + 4), items[0]);
  EXPECT_EQ(t.u32_at(items[1] + 8), 1u);
  EXPECT_EQ(t.u32_at(items[1] + 12), 4u);
  EXPECT_EQ(t.u32_at(items[0] + 0x20), left.gobj);
  EXPECT_EQ(t.u32_at(items[0] + 0x24), kTexts + 0x1000);
  EXPECT_EQ(t.f32_at(left.root + 0x38), -3.5f);
  EXPECT_EQ(t.f32_at(right.root + 0x38), 3.5f);
  EXPECT_EQ(t.f32_at(right.root + 0x3C), -1.12f);
  EXPECT_TRUE(t.f.calls_to(at::TUL_JObjSetMtxDirtySub).empty());
  // This is the second item's label, as the calls cover the latest run. Its x is 2.2 * 3.5 - 1 =
  // 6.7, and its y is -2.2321429 * -1.12 - 1.3, about 1.2.
  const auto text = t.f.calls_to(at::TUL_SisLib_803A5ACC).at(0);
  EXPECT_EQ(f32(text.farg(1)), 6.7000003f);
  // One rounding of the fused multiply-subtract.
  EXPECT_EQ(f32(text.farg(2)), f32((long double)-2.2321429f * (long double)f32(-1.12) - (long double)1.3f));
  EXPECT_EQ((std::vector<f64>{text.farg(3), text.farg(4), text.farg(5)}), (std::vector<f64>{0.0, 2.0, 2.0}));
  EXPECT_EQ(t.f32_at(kTexts + 0x1000 + 0x34), 0.1f);
  // An item's label has 1 in this byte where a window's label has 0.
  EXPECT_EQ(t.u8_at(kTexts + 0x1000 + 0x4A), 1);
  EXPECT_EQ(t.u8_at(kTexts + 0x1000 + 0x48), 0);
  // 40 bytes, four more than a window node, ending just after the label pointer at +0x24.
  EXPECT_EQ(t.f.calls_to(at::TUL_MemAlloc).at(0).arg(3), 40u);
  // No matching window: the node stays detached and nothing else is made.
  t.f.clear_calls();
  // The call still answers 1 although no window has id 5. The node is allocated and cleared, but
  // neither a model nor a label is requested for it.
  EXPECT_EQ(t.item(5, 0, 2, 1.0, 1.0), 1u);
  EXPECT_EQ(t.targets(), (std::vector<u32>{at::TUL_MemAlloc, at::memzero}));
  EXPECT_EQ(t.items_of(w).size(), 2u);
}

TEST(GmScenesMemCardDialogs, LabelPositionsOfTheItemsAtTheirEdges) {
  // Label x follows 2.2 * x - 1: -3.5 gives -8.7, 3.5 gives 6.7 and 0 gives -1. The expected
  // values are the single-precision results.
  const struct {
    f64 x, y;
    f32 label_x;
  } rows[] = {{-3.5, 0.0, -8.6999998f}, {3.5, 0.0, 6.7000003f}, {0.0, 1.0, -1.0f}};
  for (const auto& row : rows) {
    DialogFixture t;
    t.window(0, 0x20, 0.0, 0.0);
    // No model is queued, which shows that the label is placed whether or not the item has one.
    t.item(0, 0, 3, row.x, row.y);
    const auto text = t.f.calls_to(at::TUL_SisLib_803A5ACC).at(0);
    EXPECT_EQ(f32(text.farg(1)), row.label_x) << row.x;
  }
}

// Both functions take a window id in r3 and a distance in f1, and differ in the joint they move:
// kStretch takes the box's lower part, kStretchInner the child of that part.
TEST(GmScenesMemCardDialogs, StretchesLowerTheBoxPartsOfMatchingWindows) {
  for (const u32 fn : {kStretch, kStretchInner}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    DialogFixture t;
    const Model a = t.model(0x80830000, true);
    const Model b = t.model(0x80840000, true);
    t.window(2, 0x20, 0.0, 0.0);
    t.window(3, 0x20, 0.0, 0.0);
    t.f.set_u32(a.lower + 0x14, 0);
    // Unlike 0x40 alone, 0x00800040 does not count as already marked. Both joints are thus in a
    // state that requires a mark when moved.
    t.f.set_u32(a.inner + 0x14, 0x00800040);
    t.f.clear_calls();
    t.cpu().regs.fpr[1].ps0 = 3.36;
    t.run(fn, {2});
    const u32 moved = fn == kStretch ? a.lower : a.inner;
    const u32 kept = fn == kStretch ? a.inner : a.lower;
    // The distance is rounded to single precision before the subtraction, so 3.36 must be narrowed
    // here too. The result is about 218.64; a positive distance lowers the part.
    EXPECT_EQ(t.f32_at(moved + 0x3C), f32(222.0f - f32(3.36)));
    EXPECT_EQ(t.f32_at(kept + 0x3C), 222.0f);
    // The window with id 3 has a complete model as well, so this shows that the id is compared.
    EXPECT_EQ(t.f32_at(b.lower + 0x3C), 222.0f);
    EXPECT_EQ(t.f32_at(b.inner + 0x3C), 222.0f);
    EXPECT_EQ(t.f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 1u);
    EXPECT_EQ(t.f.calls_to(at::TUL_JObjSetMtxDirtySub).at(0).arg(3), moved);
    // An id no window has moves nothing.
    t.run(fn, {9});
    EXPECT_TRUE(t.f.calls().empty());
  }
}

// An item is picked by its index alone. Both functions write three colour bytes to its model and
// its label and set the label's message again.
TEST(GmScenesMemCardDialogs, SelectionColoursItemsOfTheIndex) {
  for (const bool select : {true, false}) {
    SCOPED_TRACE(select);
    DialogFixture t;
    t.plant(kSelect, {at::TUL_SisLib_803A6368});
    t.plant(kDeselect, {at::TUL_SisLib_803A6368});
    t.window(0, 0x20, 0.0, 0.0);
    const Model left = t.model(0x80850000, false);
    const Model right = t.model(0x80860000, false);
    t.item(0, 0, 3, -3.5, 0.0);
    t.item(0, 1, 4, 3.5, 0.0);
    t.items.clear();
    t.item(0, 1, 9, 0.0, 0.0);  // a second item of index 1 without a model
    // Fills one byte either side of the three colour bytes too, so that a write that is too wide
    // shows up at +3 or +7.
    for (const u32 c : {left.colour, right.colour}) t.f.set_bytes(c + 3, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
    const u32 fn = select ? kSelect : kDeselect;
    // 0xDEAD is no window's id, yet the items of window 0 are coloured: the first argument does
    // not take part in the choice.
    t.run(fn, {0xDEAD, 1});
    const std::vector<u8> want = select ? std::vector<u8>{255, 204, 51} : std::vector<u8>{102, 102, 102};
    EXPECT_EQ((std::vector<u8>{t.u8_at(right.colour + 3), t.u8_at(right.colour + 4), t.u8_at(right.colour + 5),
                               t.u8_at(right.colour + 6), t.u8_at(right.colour + 7)}),
              (std::vector<u8>{0xA1, want[0], want[1], want[2], 0xA5}));
    // The left item has index 0 and must keep its colour.
    EXPECT_EQ(t.u8_at(left.colour + 4), 0xA2);
    const auto items = t.items_of(t.list()[0]);
    // Both items of index 1 get their own message again, 4 and 9. The second has no model, so its
    // label must be handled without going through one.
    const std::vector<Expect> labels{{at::TUL_SisLib_803A6368, {t.u32_at(items[1] + 0x24), 4}},
                                     {at::TUL_SisLib_803A6368, {t.u32_at(items[2] + 0x24), 9}}};
    EXPECT_EQ(t.calls_as(labels), SceneFixture::texts(labels));
    for (const u32 i : {items[1], items[2]}) {
      const u32 label = t.u32_at(i + 0x24);
      EXPECT_EQ((std::vector<u8>{t.u8_at(label + 0x30), t.u8_at(label + 0x31), t.u8_at(label + 0x32)}), want);
    }
    // No item of that index: nothing changes.
    t.run(fn, {0, 7});
    EXPECT_TRUE(t.f.calls().empty());
    // No store may land in the 0x01600000 bytes from 0x80000000; stores outside that range are not
    // held against the run.
    EXPECT_TRUE(t.log.empty() || t.stores_in(0x80000000, 0x01600000).empty());
  }
}

// Covers a window in the middle of the list, so the links on both sides have to be repaired.
TEST(GmScenesMemCardDialogs, DeleteFreesItemsThenTheWindowAndUnlinksIt) {
  DialogFixture t;
  // Sites 0 to 2 free an item's model, label and node; sites 3 to 5 do the same for the window.
  // The same callee is thus told apart by its return address.
  t.plant(kDelete, {at::TUL_GObjFree, at::TUL_SisLib_803A5CC4, at::TUL_Free, at::TUL_GObjFree, at::TUL_SisLib_803A5CC4,
                    at::TUL_Free});
  // The first window created, id 1, takes this model. Window 0, the one deleted, therefore has
  // none.
  const Model wm = t.model(0x80870000, true);
  t.window(1, 0x20, 0.0, 0.0);
  t.window(0, 0x21, 0.0, 0.0);
  t.window(2, 0x22, 0.0, 0.0);
  const auto windows = t.list();
  const Model im = t.model(0x80880000, false);
  t.item(0, 0, 3, 0.0, 0.0);
  t.item(0, 1, 4, 0.0, 0.0);
  const auto items = t.items_of(windows[1]);
  // Read before the deletion, while the nodes are still in use.
  const u32 label0 = t.u32_at(items[0] + 0x24), label1 = t.u32_at(items[1] + 0x24);
  const u32 text = t.u32_at(windows[1] + 0x20);
  t.run(kDelete, {0});
  const u32 s = kDelete;
  // The model is released first, then the label, then the node that holds both pointers. The
  // second item and the window have no model, so their runs begin with the label, and site 3 does
  // not appear.
  const std::vector<Expect> want{{at::TUL_GObjFree, {im.gobj}, SceneFixture::site(s, 0)},
                                 {at::TUL_SisLib_803A5CC4, {label0}, SceneFixture::site(s, 1)},
                                 {at::TUL_Free, {items[0]}, SceneFixture::site(s, 2)},
                                 {at::TUL_SisLib_803A5CC4, {label1}, SceneFixture::site(s, 1)},
                                 {at::TUL_Free, {items[1]}, SceneFixture::site(s, 2)},
                                 {at::TUL_SisLib_803A5CC4, {text}, SceneFixture::site(s, 4)},
                                 {at::TUL_Free, {windows[1]}, SceneFixture::site(s, 5)}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  EXPECT_EQ(t.list(), (std::vector<u32>{windows[0], windows[2]}));
  EXPECT_EQ(t.u32_at(windows[2] + 4), windows[0]);
  (void)wm;
  // Deleting it again, or an id no window has, changes nothing.
  for (const i32 id : {0, 5, -999}) {
    t.run(kDelete, {u32(id)});
    EXPECT_TRUE(t.f.calls().empty()) << id;
    EXPECT_EQ(t.list(), (std::vector<u32>{windows[0], windows[2]}));
  }
  // The last window: the head's next becomes 0... through the first's previous.
  t.run(kDelete, {2});
  t.run(kDelete, {1});
  EXPECT_TRUE(t.list().empty());
}

// The nodes hold the wanted positions, and refresh copies them to the root joints. Moving a dialog
// therefore needs no more than a change to its node.
TEST(GmScenesMemCardDialogs, RefreshPlacesEveryModelAtItsNode) {
  DialogFixture t;
  const Model wm = t.model(0x80890000, true);
  t.window(0, 0x20, 1.5, 2.5);
  const Model im = t.model(0x808A0000, false);
  t.item(0, 0, 3, -3.5, -4.5);
  t.items.clear();
  t.item(0, 1, 4, 9.0, 9.0);    // no model
  t.window(4, 0x20, 7.0, 7.0);  // no model
  const u32 w = t.list()[0];
  const u32 i = t.items_of(w)[0];
  // Changes the nodes after creation, so the joints still hold the old positions until refresh
  // runs.
  t.f.set_f32(w + 0x14, -20.25f);
  t.f.set_f32(w + 0x18, 30.5f);
  t.f.set_f32(i + 0x10, 0.125f);
  // Negative zero shows whether the value is carried over bit for bit. An ordinary float
  // comparison would accept plain zero, so the check below compares the word 0x80000000.
  t.f.set_f32(i + 0x14, -0.0f);
  // Both flag values require a mark, so x and y of both joints give four calls in all.
  t.f.set_u32(wm.root + 0x14, 0);
  t.f.set_u32(im.root + 0x14, 0x00800040);
  t.plant(kRefresh, {at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub,
                     at::TUL_JObjSetMtxDirtySub});
  // The expected positions and calls do not depend on this argument.
  t.run(kRefresh, {0x80123456});
  EXPECT_EQ(t.f32_at(wm.root + 0x38), -20.25f);
  EXPECT_EQ(t.f32_at(wm.root + 0x3C), 30.5f);
  EXPECT_EQ(t.f32_at(im.root + 0x38), 0.125f);
  EXPECT_EQ(t.u32_at(im.root + 0x3C), 0x80000000u);
  // The window's x and y, then the item's, each from its own site.
  std::vector<std::pair<u32, u32>> marked;
  // Pairs the joint with the return address. The joint alone would not show whether the x or the y
  // update made the call.
  for (const auto& c : t.f.calls_to(at::TUL_JObjSetMtxDirtySub)) marked.emplace_back(c.arg(3), c.lr);
  EXPECT_EQ(marked, (std::vector<std::pair<u32, u32>>{{wm.root, SceneFixture::site(kRefresh, 0)},
                                                      {wm.root, SceneFixture::site(kRefresh, 1)},
                                                      {im.root, SceneFixture::site(kRefresh, 2)},
                                                      {im.root, SceneFixture::site(kRefresh, 3)}}));
}

TEST(GmScenesMemCardDialogs, ModelObjectsOfBothKinds) {
  constexpr u32 kSets = 0x808B0000, kItemSet = 0x808B0100, kWindowSet = 0x808B0200;
  constexpr u32 kGObj = 0x808C0000;
  for (const u32 kind : {0u, 1u}) {
    SCOPED_TRACE(kind);
    // Keeps the guest's own kModel in place, since it is the function under test.
    DialogFixture t(false);
    t.plant(kModel,
            {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
             at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll, at::TUL_JObjSetFlagsAll});
    const u32 desc = 0x808B0400;
    // The joint is found through kScene, the description's first word, the table entry for the
    // kind (0 item, 1 window) and that set's first word.
    t.f.set_u32(kScene, desc);
    t.f.set_u32(desc, kSets);
    t.f.set_u32(kSets, kItemSet);
    t.f.set_u32(kSets + 4, kWindowSet);
    t.f.set_u32(kItemSet, 0x808B1000);
    t.f.set_u32(kWindowSet, 0x808B2000);
    t.f.set_u8(at::TUL_GObj_JObjKind, 0x49);
    const Model m = t.model(0x808D0000, true);
    t.answer(at::GObj_Create, kGObj);
    // Loading answers the root of a prepared joint tree, because the window case goes on to follow
    // its child and next links.
    t.answer(at::TUL_JObjLoadJoint, m.root);
    const u32 hidden_a = 0x808D0800, hidden_b = 0x808D0900;
    // These two hang as the next joints after the box's inner and lower parts. In a window they
    // get flag 0x10; in an item they are left alone.
    t.f.set_u32(m.inner + 0x08, hidden_a);
    t.f.set_u32(m.lower + 0x08, hidden_b);
    EXPECT_EQ(t.run(kModel, {kind}), kGObj);
    std::vector<Expect> want{{at::GObj_Create, {9, 13, 0}},
                             {at::TUL_JObjLoadJoint, {kind ? 0x808B2000u : 0x808B1000u}},
                             {at::TUL_GObjObject_80390A70, {kGObj, 0x49, m.root}},
                             {at::GObj_SetupGXLink, {kGObj, 0x80391070, 14, 0}},
                             {at::gm_8016895C, {m.root, kind ? kWindowSet : kItemSet, 0}},
                             {at::TUL_JObjReqAnimAll, {m.root}},
                             {at::TUL_JObjAnimAll, {m.root}}};
    if (kind) {
      // The order counts: the joint after the inner part comes first, then the one after the lower
      // part, from two separate sites.
      want.push_back({at::TUL_JObjSetFlagsAll, {hidden_a, 0x10}, SceneFixture::site(kModel, 7)});
      want.push_back({at::TUL_JObjSetFlagsAll, {hidden_b, 0x10}, SceneFixture::site(kModel, 8)});
    }
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    // The animation is requested from frame 0 before it is run once.
    EXPECT_EQ(t.f.calls_to(at::TUL_JObjReqAnimAll).at(0).farg(1), 0.0);
  }
}

// The answer is the OR of the newly pressed buttons of all ports whose error byte is 0. With no
// errors, 0x1, 0x110, 0x71000 and 0x80000 give 0xF1111; with errors on ports 1 and 2, 0x1 and
// 0x80000 give 0x80001.
TEST(GmScenesMemCardDialogs, ControllerReadingSkipsPortsWithAnError) {
  const struct {
    u8 errors[4];
    u32 want;
  } rows[] = {
      {{0, 0, 0, 0}, 0x000F1111}, {{0xFF, 0, 0, 0}, 0x000F1110}, {{0, 0x80, 1, 0}, 0x00080001}, {{1, 1, 1, 1}, 0}};
  const u32 pressed[4] = {0x00000001, 0x00000110, 0x00071000, 0x00080000};
  for (const auto& row : rows) {
    DialogFixture t;
    for (u32 p = 0; p < 4; ++p) {
      // Port records are 68 bytes apart. The error byte comes from the master status but the
      // buttons come from the copy, so the other words are filled with bits that would spoil the
      // result if read.
      t.f.set_u8(at::TUL_PadMasterStatus + 68 * p + 0x41, row.errors[p]);
      t.f.set_u32(at::TUL_PadCopyStatus + 68 * p + 0x08, pressed[p]);
      t.f.set_u32(at::TUL_PadCopyStatus + 68 * p, 0xFFFFFFFF);           // held
      t.f.set_u32(at::TUL_PadMasterStatus + 68 * p + 0x08, 0x40000000);  // not the copy
    }
    EXPECT_EQ(t.run(kButtons), row.want);
    // A pure reading: it stores nothing at all.
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(GmScenesMemCardDialogs, StartClearsTheHeadAndSetsUp) {
  DialogFixture t;
  // Stubbed so that this test sees the clearing of the head and the call alone; set-up has its own
  // tests.
  t.f.stub(kSetup);
  t.plant(kStart, {at::memzero, kSetup});
  // Fills four bytes more than the head has, to show that the clearing stops at 36.
  for (u32 k = 0; k < 40; ++k) t.f.set_u8(kHead + k, 0xEE);
  t.run(kStart);
  EXPECT_EQ(t.targets(), (std::vector<u32>{at::memzero, kSetup}));
  EXPECT_EQ(t.f.calls().at(0).arg(3), kHead);
  EXPECT_EQ(t.f.calls().at(0).arg(4), 36u);
  // Bytes 12 to 15 are -999 in big-endian order, FF FF FC 19. The id has to be written after the
  // clearing, or it would be wiped.
  for (u32 k = 0; k < 36; ++k)
    EXPECT_EQ(t.u8_at(kHead + k), k >= 12 && k < 16 ? (k == 12 || k == 13 ? 0xFF : k == 14 ? 0xFC : 0x19) : 0) << k;
  EXPECT_EQ(t.u8_at(kHead + 36), 0xEE);
}

TEST(GmScenesMemCardDialogs, SetupNamesTheFilesItsCodeNames) {
  // Base of the names that set-up passes. The expectations below give them as offsets from it.
  constexpr u32 kPool = 0x801AE960;
  constexpr u32 kCameraGObj = 0x808E0000, kProcGObj = 0x808F0000, kCamera = 0x808E8000;
  for (const u32 us : {1u, 0u}) {
    SCOPED_TRACE(us);
    DialogFixture t;
    const u32 desc = 0x808B0400;
    t.f.set_u32(kScene, desc);
    // The camera description is reached through the second word of the scene description, then
    // through one more pointer.
    t.f.set_u32(desc + 4, 0x808B0500);
    t.f.set_u32(0x808B0500, 0x808B0600);
    t.f.set_u8(at::TUL_GObj_CameraKind, 0x5B);
    t.answer(at::lbLang_IsSavedLanguageUS, us);
    // Answered in call order: the first object carries the camera, the second the per-frame
    // procedure.
    t.answers(at::GObj_Create, {kCameraGObj, kProcGObj});
    t.answer(at::TUL_CObjLoadDesc, kCamera);
    t.answer(at::TUL_SisLib_803A611C, 0x80909000);
    // Starts with all 64 bits set. Ending at exactly 0x4000 proves that the whole field is
    // replaced, not merged.
    rt::write64(t.cpu(), kCameraGObj + 0x20, ~0ull);
    t.run(kSetup);
    // The language decides between two message files, at +0x70 and +0x80. The camera object must
    // exist before the canvas is made from it, and kRefresh is registered last.
    const std::vector<Expect> want{{at::lbArchive_80016DBC, {kPool + 0x48, kScene, kPool + 0x58, 0}},
                                   {at::lbLang_IsSavedLanguageUS, {}},
                                   {at::TUL_SisLib_803A62A0, {3, us ? kPool + 0x70 : kPool + 0x80, kPool + 0x90}},
                                   {at::GObj_Create, {20, 21, 0}},
                                   {at::TUL_CObjLoadDesc, {0x808B0600}},
                                   {at::TUL_GObjObject_80390A70, {kCameraGObj, 0x5B, kCamera}},
                                   {at::GObj_SetupGXLinkMax, {kCameraGObj, 0x803910D8, 0}},
                                   {at::TUL_SisLib_803A611C, {3, kCameraGObj, 9, 13, 0, 14, 0, 18}},
                                   {at::GObj_Create, {15, 17, 0}},
                                   {at::TUL_GObj_SetupProc, {kProcGObj, kRefresh, 0}}};
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    EXPECT_FALSE(t.f.calls().at(0).float_args());
    EXPECT_EQ(rt::read64(t.cpu(), kCameraGObj + 0x20), 0x4000u);
    // The canvas is kept here, where window() and item() calls pick it up for their labels.
    EXPECT_EQ(t.u32_at(kCanvas), 0x80909000u);
  }
}

TEST(GmScenesMemCardDialogs, SetupStopsOnGuestCodeOfAnotherShape) {
  // Words of the set-up's code (from its start) replaced by others.
  constexpr u32 kNop = 0x60000000;
  const struct {
    const char* what;
    // Pairs of word index and new instruction. Index 8 is the instruction at kSetup + 0x20, ahead
    // of the call that returns at kSetup + 0x30.
    std::vector<std::pair<u32, u32>> words;
    u32 language;
    const char* text;
  } shapes[] = {
      {"symbol name moved in from r31 (mr r5, r31)",
       {{8, 0x7FE5FB78}},
       1,
       "gm_801AEBB0: its guest code sets r5 otherwise before the call returning at 0x801aebe0"},
      {"symbol name rotated (slwi r5, r5, 2)",
       {{8, 0x54A5103A}},
       1,
       "gm_801AEBB0: its guest code sets r5 otherwise before the call returning at 0x801aebe0"},
      {"message file left from the other call (no lis / addi r4)",
       {{21, kNop}, {23, kNop}},
       0,
       "gm_801AEBB0: its guest code sets r4 otherwise before the call returning at 0x801aec14"},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.what);
    DialogFixture t;
    // The language picks the branch that is taken. The last shape alters the branch for a language
    // other than US English, so it needs 0 here.
    t.answer(at::lbLang_IsSavedLanguageUS, shape.language);
    for (const auto& [k, word] : shape.words) t.f.set_u32(kSetup + 4 * k, word);
    EXPECT_EQ(gm_scenes_testing::fatal_text([&] { t.run(kSetup); }), shape.text);
    // The run must end before the message file is loaded and before any object is created,
    // whichever argument was set differently.
    EXPECT_TRUE(t.f.calls_to(at::TUL_SisLib_803A62A0).empty());
    EXPECT_TRUE(t.f.calls_to(at::GObj_Create).empty());
  }
}

TEST(GmScenesMemCardDialogs, NullJointStopsWithTheAssertOfItsLine) {
  constexpr u32 kFile = 0x801AE990, kExpression = 0x801AE9A0;
  for (const u32 fn : {kWindow, kStretch, kStretchInner}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    DialogFixture t;
    // Throwing leaves the guest function at the assert, so it does not carry on with the null
    // joint, and hands the three arguments to the catch below.
    t.f.stub(at::__assert, [](rt::Cpu& c) {
      throw std::runtime_error(fmt::format("assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    const Model m = t.model(0x80900000, true);
    u32 line = 932;
    if (fn == kWindow) {
      t.f.set_u32(m.gobj + 0x28, 0);
    } else {
      t.window(0, 0x20, 0.0, 0.0);
      // Cuts the link to the joint that the function in question moves. The window is created
      // first, while its model is still whole.
      t.f.set_u32(fn == kStretch ? m.grandchild + 0x08 : m.lower + 0x10, 0);
      line = 1114;
    }
    try {
      if (fn == kWindow) {
        t.window(0, 0x20, 0.0, 0.0);
      } else {
        t.run(fn, {0});
      }
      // Reached when the guest function returned without calling the assert.
      ADD_FAILURE() << "no assert";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), fmt::format("assert {:#x} {} {:#x}", kFile, line, kExpression));
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_scenes_memcard_dialogs_test
