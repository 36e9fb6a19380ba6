// The order of the album's page loading stores on the port fixture: the
// page start's fields, then per shown position the picture's address,
// width and height after its display object is shown, then the queue's
// status and counters; the finisher's picture fields and counters.
#include <gtest/gtest.h>

#include "mn_snap_fixture.h"

namespace korv::game::mn_snap_pages_order_test {
namespace {

using namespace mn_snap_fixture;  // NOLINT: the fixture's names are the test's vocabulary

constexpr u32 thumb(u32 p) { return 0x80650000 + 0x1000 * p; }
constexpr u32 descriptor(u32 p) { return thumb(p) + 0x600; }

struct Pages : Album {
  explicit Pages(std::vector<u32> ported) : Album(std::move(ported)) {
    for (u32 p = 0; p < 4; ++p) {
      const u32 j = thumb(p);
      set(rec::thumb_joints + 4 * p, j);
      set(j + 0x18, j + 0x100);
      set(j + 0x104, j + 0x200);
      set(j + 0x204, j + 0x300);
      set(j + 0x308, j + 0x400);
      set(j + 0x408, j + 0x500);
      set(j + 0x558, descriptor(p));
      set(rec::image_buffers + 4 * p, 0x80900000 + 0x100000 * p);
    }
    set(rec::placeholder_image, 0x80660000);
    set(rec::slot_label_joint, joint(2));
    set(rec::multi_page_joint, joint(6));
  }
  // The stores outside the stack, as "ADDR: BYTES".
  static std::vector<std::string> off_stack(const mem::WriteLog& log) {
    mem::WriteLog kept;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop) kept.push_back(e);
    return testing::store_texts(kept);
  }
};

std::string store(u32 addr, u32 v) { return fmt::format("{:08X}: {:08X}", addr, v); }
std::string store16(u32 addr, u16 v) { return fmt::format("{:08X}: {:04X}", addr, v); }

TEST(SnapPagesStoreOrder, PageStartFieldsPicturesThenTheQueue) {
  Pages a({fn::show_page});
  a.set(rec::slot, 1);
  a.set_count(1, 6);
  a.returns(fn::read, 5);  // cannot be queued: the inline step marks and goes on through the queue
  // The picture's fields are written after its display object is shown.
  a.answer[fn::dobj_clear] = [&a](rt::Cpu& c) {
    const u32 p = (c.regs.gpr[3] - 0x80650300) / 0x1000;
    EXPECT_EQ(a.u32_at(descriptor(p)), 0u) << p;
  };
  a.cpu().regs.gpr[3] = 1;
  const mem::WriteLog log = a.run(fn::show_page);
  const std::vector<std::string> want = {
      store(rec::shown_page, 1),
      store(rec::thumbs_left, 2),
      store(rec::thumb_loading, 0),
      store(rec::unreadable, 0),
      store(rec::unreadable + 4, 0),
      store(rec::unreadable + 8, 0),
      store(rec::unreadable + 12, 0),
      store(descriptor(0), 0x80660000),
      store16(descriptor(0) + 4, 64),
      store16(descriptor(0) + 6, 48),
      store(descriptor(1), 0x80660000),
      store16(descriptor(1) + 4, 64),
      store16(descriptor(1) + 6, 48),
      store(rec::read_status, 5),
      store(rec::unreadable, 1),
      store(rec::thumb_loading, 1),
      store(rec::thumbs_left, 1),
  };
  EXPECT_EQ(Pages::off_stack(log), want);
  EXPECT_EQ(a.log.back(), "clear_all 0x80600600 0x10");  // six snapshots: more than one page
  EXPECT_EQ(a.f.calls_to(fn::queue).size(), 1u);
}

TEST(SnapPagesStoreOrder, FinisherPictureFieldsThenCounters) {
  Pages a({fn::finish_read});
  a.set(rec::slot, 0);
  a.set(rec::shown_page, 0);
  a.set(rec::thumb_loading, 2);
  a.set(rec::thumbs_left, 1);
  a.returns(fn::complete_task, 0);
  a.returns(fn::check_image, 1);
  const mem::WriteLog log = a.run(fn::finish_read);
  EXPECT_EQ(Pages::off_stack(log), (std::vector<std::string>{
                                        store(descriptor(2), 0x80B00000),
                                        store16(descriptor(2) + 4, 640),
                                        store16(descriptor(2) + 6, 480),
                                        store(rec::thumb_loading, 3),
                                        store(rec::thumbs_left, 0),
                                    }));
  EXPECT_EQ(a.log, (std::vector<std::string>{"task", "check 0x80b00000"}));
}

// Whatever path the page loading takes, the caller's saved registers and
// r1 come back as they were.
TEST(SnapPagesStoreOrder, TheCallersSavedRegistersComeBackWhole) {
  for (const u32 fn : {fn::show_page, fn::queue, fn::finish_read}) {
    for (const u32 status : {11u, 5u, 8u}) {
      SCOPED_TRACE(fmt::format("{:#x} status {}", fn, status));
      Pages a({fn::show_page, fn::queue, fn::finish_read});
      a.set(rec::slot, 0);
      a.set_count(0, 7);
      a.set(rec::thumbs_left, 3);
      a.set(rec::thumb_loading, 1);
      a.returns(fn::read, status);
      a.returns(fn::complete_task, 0);
      a.returns(fn::check_image, 1);
      rt::Regs& r = a.cpu().regs;
      for (u32 n = 14; n < 32; ++n) {
        r.gpr[n] = 0x01010101 * n;
        r.fpr[n] = {n + 0.5, -(n + 0.25)};
      }
      r.gpr[3] = 1;
      a.run(fn);
      for (u32 n = 14; n < 32; ++n) {
        EXPECT_EQ(r.gpr[n], 0x01010101 * n) << n;
        EXPECT_EQ(r.fpr[n].ps0, n + 0.5) << n;
        EXPECT_EQ(r.fpr[n].ps1, -(n + 0.25)) << n;
      }
      EXPECT_EQ(r.gpr[1], testing::kStackTop);
    }
  }
}

}  // namespace
}  // namespace korv::game::mn_snap_pages_order_test
