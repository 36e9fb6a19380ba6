// The video library: framebuffer records through their statuses, the copy
// of the embedded framebuffer by render pass, the retrace and draw-done
// callbacks, the settings that travel with a frame, and the waits.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;

namespace vi {
// Entry points of the unit under test come first, then the VI, GX and state setters that the Video
// constructor replaces.
constexpr u32 Search = 0x8037588C, SetPre = 0x803758DC, SetPost = 0x80375934, SetDrawDone = 0x8037598C;
constexpr u32 PreRetrace = 0x803759E4, PostRetrace = 0x80375C34, GXDrawDoneCB = 0x80375E1C;
constexpr u32 GetWaiting = 0x80375E60, GetDrawEnable = 0x80375E70, CopyEFB = 0x80375F74, CopyAsync = 0x803761C0;
constexpr u32 DrawDoneXFB = 0x803762C4, WaitFlush = 0x8037639C, WaitNoYield = 0x803764A8;
constexpr u32 LastDrawDone = 0x803765A8, SetConfigure = 0x80376718, SetBlack = 0x803767A0, Init = 0x803767B8;
constexpr u32 VIInit = 0x8034EE9C, VISetPreCb = 0x8034EB8C, VISetPostCb = 0x8034EBD0, VIConfigure = 0x8034F7DC;
constexpr u32 VISetBlack = 0x80350100, VISetNext = 0x80350094, VIFlush = 0x8034FF78, VIWait = 0x8034F314;
constexpr u32 VIGetTvFormat = 0x8035032C, GXSetDrawDoneCb = 0x8033CF08, GXSetDrawDone = 0x8033CC38;
constexpr u32 GXWaitDrawDone = 0x8033CCD0, GXSetCopyFilter = 0x8033D908, GXSetGamma = 0x8033DB30;
constexpr u32 GXSetCopyClamp = 0x8033D768, GXSetCopyClear = 0x8033D8A0, GXSetSrc = 0x8033D408, GXSetDst = 0x8033D588;
constexpr u32 GXSetYScale = 0x8033D7E4, GXCopyDisp = 0x8033DB4C, GXPixModeSync = 0x8033CD1C;
constexpr u32 ColorUpdate = 0x80361D6C, AlphaUpdate = 0x80361DC0, ZMode = 0x80361BB8;
// The block at Data starts with 88 bytes of current settings, then holds three records of 0x60
// bytes, the EFB record's status at 0x178 and its snapshot at 0x17C. From 0x1D4 on come the buffer
// count, the pre- and post-retrace callbacks, the pending draw-done flag and its argument, the
// draw-done callback, the retraces per count period and the last period's count.
constexpr u32 Data = 0x804C1D80, vr_count = 0x804D76D8, renew_count = 0x804D76DC, garbage = 0x804C0980;
constexpr u32 kFile = 0x804D5E88;
// A record is a buffer address, a status word and an 88-byte settings snapshot from offset 8. As
// the tests drive them, statuses read: 0 no buffer, 2 free, 3 reserved, 4 copy under way, 5 drawn
// but queued, 6 next to show, 7 on screen, 8 single buffer awaiting its copy.
constexpr u32 status_of(u32 i) { return Data + 0x58 + 0x60 * i + 4; }
constexpr u32 xfb_of(u32 i) { return Data + 0x58 + 0x60 * i; }
}  // namespace vi
using namespace vi;

constexpr u32 kStatus = 0x80790000;  // a TUL_VIStatus handed to the init
// Three framebuffer addresses, 1 MiB apart. The largest offset used into one, 609280, stays well
// inside that spacing.
constexpr u32 A = 0x80800000, B = 0x80900000, C = 0x80A00000;

// A machine with the video unit loaded and the hardware-facing calls replaced, so a test sees what
// the unit asks for without a display. Init is not run by the constructor; tests either call
// init() or write the data block themselves.
struct Video {
  Engine e{{"tulcore/baselib/video"}};
  // Read when the guest asks for the format, not at construction, so a test may set it any time
  // before init(). The stub holds a pointer to this object, so a Video must stay where it was
  // built.
  u32 tv_format = 0;
  Video() {
    for (const u32 f : {VIInit,     VISetPreCb,     VISetPostCb,     VIConfigure,   VISetBlack,     VISetNext,
                        VIFlush,    VIWait,         GXSetDrawDoneCb, GXSetDrawDone, GXWaitDrawDone, GXSetCopyFilter,
                        GXSetGamma, GXSetCopyClamp, GXSetCopyClear,  GXSetSrc,      GXSetDst,       GXPixModeSync,
                        GXCopyDisp, ColorUpdate,    AlphaUpdate,     ZMode})
      e.stub(f);
    e.stub(VIGetTvFormat, [this](rt::Cpu& c) { c.regs.gpr[3] = tv_format; });
    // The line count returned encodes the scale passed in and is wider than 16 bits. For 1.0 it is
    // 0x12345 + 100 = 0x123A9, so finding 0x23A9 in GXSetDst proves that the result was used and
    // narrowed.
    e.stub(GXSetYScale, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345 + u32(c.regs.fpr[1].ps0 * 100); });
    // A status: a render mode of 640 x 480 (EFB 480, XFB 480), output black,
    // gamma 2, clear colour, depth, the three update flags.
    std::vector<u8> s(84, 0);
    // Guest memory is big-endian: 0x02, 0x80 is 640 and 0x01, 0xE0 is 480.
    s[0x04] = 0x02, s[0x05] = 0x80, s[0x06] = 0x01, s[0x07] = 0xE0, s[0x08] = 0x01, s[0x09] = 0xE0;
    s[0x19] = 1;
    s[0x3F] = 1;
    s[0x40] = 1;
    s[0x47] = 2;
    s[0x48] = 0x11, s[0x49] = 0x22, s[0x4A] = 0x33, s[0x4B] = 0x44;
    s[0x4D] = 0xFF, s[0x4E] = 0xFF, s[0x4F] = 0xFF;
    // The flags differ on purpose: colour 1, alpha 0, depth 1. If alpha were swapped with a
    // neighbour, the update calls checked in the copy test would show it.
    s[0x50] = 1, s[0x51] = 0, s[0x52] = 1;
    e.fixture().set_bytes(kStatus, s);
  }
  // An address of 0 means that slot has no buffer.
  void init(u32 a, u32 b, u32 c) { e.call(Init, {kStatus, a, b, c}); }
  std::vector<u32> statuses() { return {e.r32(status_of(0)), e.r32(status_of(1)), e.r32(status_of(2))}; }
  // Needs at least three entries, one per record; use 0 for a slot without a buffer.
  void set_statuses(std::vector<u32> s) {
    for (u32 i = 0; i < 3; ++i) e.w32(status_of(i), s[i]);
  }
};

TEST(TUL_VIInit, SetsUpTheRecordsCallbacksAndTheFirstCopy) {
  for (const u32 tv : {0u, 1u, 2u}) {
    SCOPED_TRACE(fmt::format("tv format {}", tv));
    Video w;
    w.tv_format = tv;
    // With the copy itself replaced, the test sees just the arguments that the init hands to it.
    w.e.stub(CopyEFB);
    // The middle slot is left empty to show that the count skips gaps: two buffers are counted,
    // and record 1 gets status 0 while its neighbours get 2.
    w.init(A, 0, B);
    EXPECT_EQ(w.statuses(), (std::vector<u32>{2, 0, 2}));
    EXPECT_EQ(w.e.r32(xfb_of(1)), 0u);
    EXPECT_EQ(w.e.r32(Data + 0x1D4), 2u);
    // Format 0 counts 60 retraces to a period, formats 1 and 2 count 50.
    EXPECT_EQ(w.e.r32(Data + 0x1EC), tv == 0 ? 60u : 50u);
    EXPECT_EQ(w.e.r32(Data + 0x178), 0u);
    for (const u32 off : {0x1D8u, 0x1DCu, 0x1E0u, 0x1E4u, 0x1E8u, 0x1F0u}) EXPECT_EQ(w.e.r32(Data + off), 0u);
    for (u32 i = 0; i < 84; ++i) ASSERT_EQ(w.e.r8(Data + i), w.e.r8(kStatus + i)) << "status byte " << i;
    EXPECT_EQ(w.e.r8(Data + 0x54), 0);
    // All three records receive the snapshot, the one without a buffer included. It covers 88
    // bytes, so the changed byte at 0x54 goes along with the 84 status bytes.
    for (u32 r = 0; r < 3; ++r)
      for (u32 i = 0; i < 88; ++i) ASSERT_EQ(w.e.r8(xfb_of(r) + 8 + i), w.e.r8(Data + i)) << "snapshot " << r;
    EXPECT_EQ(w.e.calls_to(VISetPreCb, 1), (Calls{{PreRetrace}}));
    EXPECT_EQ(w.e.calls_to(VISetPostCb, 1), (Calls{{PostRetrace}}));
    EXPECT_EQ(w.e.calls_to(GXSetDrawDoneCb, 1), (Calls{{GXDrawDoneCB}}));
    EXPECT_EQ(w.e.calls_to(VIConfigure, 1), (Calls{{Data}}));
    EXPECT_EQ(w.e.calls_to(VISetBlack, 1), (Calls{{1}}));
    EXPECT_EQ(w.e.calls_to(CopyEFB, 3), (Calls{{Data, A, 0}})) << "the first slot with a buffer";
    EXPECT_EQ(w.e.order({VIInit, VIConfigure, VISetBlack, VIFlush, CopyEFB}),
              (std::vector<u32>{VIInit, VIConfigure, VISetBlack, VIFlush, CopyEFB}));
  }
}

TEST(TUL_VISearchXFBByStatus, FindsTheLowestIndex) {
  Video w;
  // Status 4 is present at 1 and 2, so the answer 1 shows that the search runs upwards. A status
  // that no record holds gives -1.
  w.set_statuses({5, 4, 4});
  EXPECT_EQ(w.e.call(Search, {4}), 1u);
  EXPECT_EQ(w.e.call(Search, {5}), 0u);
  EXPECT_EQ(w.e.call(Search, {7}), 0xFFFFFFFFu);
}

TEST(TUL_VISetUserCallbacks, SwapTheirWordsUnderMasking) {
  struct Case {
    u32 fn, off;
  };
  for (const Case c : {Case{SetPre, 0x1D8}, Case{SetPost, 0x1DC}, Case{SetDrawDone, 0x1E8}}) {
    Video w;
    // A made-up earlier callback, so that the first swap has something other than 0 to return.
    w.e.w32(Data + c.off, 0x80123400);
    EXPECT_EQ(w.e.call(c.fn, {0x80567800}), 0x80123400u);
    EXPECT_EQ(w.e.r32(Data + c.off), 0x80567800u);
    EXPECT_EQ(w.e.call(c.fn, {0}), 0x80567800u);
    EXPECT_EQ(w.e.r32(Data + c.off), 0u);
    // Two swaps, two maskings: installing and clearing each disable interrupts once.
    EXPECT_EQ(w.e.calls_to(os::OSDisableInterrupts, 0).size(), 2u);
  }
}

TEST(TUL_VICopyEFB2XFBPtr, SetsUpTheCopyForEachPass) {
  // Expected argument lists for one pass, followed by the call sites they should come from. A site
  // is the position of a call among the calls to that callee in CopyEFB's code, counted from 0.
  struct Case {
    u32 pass;
    Calls src, clamp, copies, dst;
    std::vector<u32> src_sites, clamp_sites, copy_sites, scale_sites;  // the scale's and the destination's alike
  };
  const Case cases[] = {
      {0, {{0, 0, 640, 480}}, {{3}}, {{A, 1}}, {{640, (0x12345 + 100) & 0xFFFF}}, {0}, {0}, {0}, {0}},
      {1,
       {{0, 0, 640, 476}, {0, 0, 640, 476}},
       {{1}},
       {{A, 1}},
       {{640, (0x12345 + 100) & 0xFFFF}},
       {1, 2},
       {1},
       {1},
       {1}},
      {2,
       {{0, 0, 640, 476}, {0, 4, 640, 476}, {0, 0, 640, 4}},
       {{2}, {3}},
       {{A + 609280, 1}, {garbage, 1}},
       {{640, (0x12345 + 100) & 0xFFFF}},
       {3, 4, 5},
       {2, 3},
       {2, 3},
       {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("pass {}", c.pass));
    // A new machine per pass keeps the call lists of one pass out of the next.
    Video w;
    w.e.call(CopyEFB, {kStatus, A, c.pass});
    EXPECT_EQ(w.e.calls_to(GXSetCopyFilter, 4), (Calls{{1, kStatus + 0x1A, 1, kStatus + 0x32}}));
    EXPECT_EQ(w.e.calls_to(GXSetGamma, 1), (Calls{{2}}));
    EXPECT_EQ(w.e.calls_to(ColorUpdate, 1), (Calls{{1}}));
    EXPECT_EQ(w.e.calls_to(AlphaUpdate, 1), (Calls{{0}}));
    EXPECT_EQ(w.e.calls_to(ZMode, 3), (Calls{{1, 3, 1}}));
    const auto clear = w.e.calls_to(GXSetCopyClear, 2);
    ASSERT_EQ(clear.size(), 1u);
    // This is the depth word at 0x4C of the status, whose low three bytes the constructor set to
    // 0xFF.
    EXPECT_EQ(clear[0][1], 0x00FFFFFFu);
    EXPECT_EQ(w.e.r32(clear[0][0]), 0x11223344u) << "the colour passed by value in a block below the frame";
    EXPECT_EQ(w.e.calls_to(GXSetSrc, 4), c.src);
    EXPECT_EQ(w.e.calls_to(GXSetCopyClamp, 1), c.clamp);
    EXPECT_EQ(w.e.calls_to(GXCopyDisp, 2), c.copies);
    EXPECT_EQ(w.e.calls_to(GXSetDst, 2), c.dst);
    // The scale is a floating-point argument, so the recorded calls are read directly instead of
    // through the integer lists.
    const auto scale = w.e.fixture().calls_to(GXSetYScale);
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_EQ(scale[0].farg(1), 1.0) << "480 / 480, or 1.0 for the split passes";
    EXPECT_EQ(w.e.calls_to(GXPixModeSync, 0).size(), 1u);
    // Each pass calls from sites of its own, the split set-up's included.
    EXPECT_EQ(w.e.sites(CopyEFB, GXSetSrc), c.src_sites);
    EXPECT_EQ(w.e.sites(CopyEFB, GXSetCopyClamp), c.clamp_sites);
    EXPECT_EQ(w.e.sites(CopyEFB, GXCopyDisp), c.copy_sites);
    EXPECT_EQ(w.e.sites(CopyEFB, GXSetYScale), c.scale_sites);
    EXPECT_EQ(w.e.sites(CopyEFB, GXSetDst), c.scale_sites);
  }
  Video w;
  // 2 is the last pass the function knows; 3 ends in the report call instead of a copy.
  EXPECT_EQ(w.e.stop_of(CopyEFB, {kStatus, A, 3}), fmt::format("TUL_Vozaz({:#010x}, 519, 0x80406cec)", kFile));
}

TEST(TUL_VICopyXFBAsync, ReservesCopiesAndSnapshotsTheSettings) {
  Video w;
  w.init(A, B, C);
  w.e.call(SetBlack, {1});
  // Any change of settings raises the byte at 0x54. It tells the retrace that a frame's snapshot
  // has to be applied to the display.
  EXPECT_EQ(w.e.r8(Data + 0x54), 1);
  // The init made a first copy of its own; marking here keeps its calls out of the order checked
  // below.
  w.e.mark();
  w.e.call(CopyAsync, {0});
  // Record 0 was the lowest free one: it is reserved and, once its copy has been issued, stands at
  // 4 until the hardware reports completion.
  EXPECT_EQ(w.statuses(), (std::vector<u32>{4, 2, 2}));
  EXPECT_EQ(w.e.r32(xfb_of(0) + 8 + 0x3C), 1u) << "black travels with the frame";
  EXPECT_EQ(w.e.r8(xfb_of(0) + 8 + 0x54), 1) << "and the raised byte";
  // Lowered once the snapshot has taken it, so a later frame with unchanged settings does not
  // configure the display again.
  EXPECT_EQ(w.e.r8(Data + 0x54), 0);
  // The pending flag goes up and the word after it keeps the argument for the callback, here
  // record index 0.
  EXPECT_EQ(w.e.r32(Data + 0x1E0), 1u);
  EXPECT_EQ(w.e.r32(Data + 0x1E4), 0u);
  EXPECT_EQ(w.e.calls_to(GXCopyDisp, 2).back(), (std::vector<u32>{A, 1}));
  EXPECT_EQ(w.e.order({GXSetDrawDone}).size(), 1u);
  // The draw-done comes back: the installed user callback hears the index.
  w.e.call(SetDrawDone, {DrawDoneXFB});
  // The completion handler drops the pending flag and passes the stored index to the user
  // callback. With DrawDoneXFB installed and no other frame waiting, record 0 goes from 4 straight
  // to 6.
  w.e.call(GXDrawDoneCB);
  EXPECT_EQ(w.e.r32(Data + 0x1E0), 0u);
  EXPECT_EQ(w.statuses(), (std::vector<u32>{6, 2, 2}));
  // The next retrace shows it with its own settings.
  w.e.mark();
  // The pre-retrace step programs the display but leaves the status at 6; only the post-retrace
  // step below turns it into 7.
  w.e.call(PreRetrace, {1});
  EXPECT_EQ(w.e.calls_to(VISetNext, 1).back(), (std::vector<u32>{A}));
  EXPECT_EQ(w.e.calls_to(VIConfigure, 1).back(), (std::vector<u32>{xfb_of(0) + 8}));
  EXPECT_EQ(w.e.calls_to(VISetBlack, 1).back(), (std::vector<u32>{1}));
  EXPECT_EQ(w.e.r32(renew_count), 1u);
  // PreRetrace holds two copies of this sequence. Site 0 belongs to the path for several buffers,
  // site 1 to the single-buffer path tested further down.
  for (const u32 callee : {VISetNext, VIConfigure, VISetBlack, VIFlush})
    EXPECT_EQ(w.e.sites(PreRetrace, callee), std::vector<u32>{0})
        << "the double-buffered frame's " << std::hex << callee;
  w.e.call(PostRetrace, {1});
  EXPECT_EQ(w.statuses(), (std::vector<u32>{7, 2, 2}));
}

TEST(TUL_VICopyXFBAsync, DoesNothingWithFewerThanTwoBuffers) {
  Video w;
  w.e.stub(CopyEFB);
  // One buffer means there is no second one to draw into while the first is shown.
  w.init(A, 0, 0);
  w.e.mark();
  w.e.call(CopyAsync, {0});
  EXPECT_TRUE(w.e.order({CopyEFB, GXSetDrawDone, VIWait}).empty());
  EXPECT_EQ(w.e.call(GetDrawEnable), 0xFFFFFFFFu);
  // Status 4 would count as pending with two buffers. Both waits must still return at once here,
  // or a single-buffer program would hang.
  w.set_statuses({4, 0, 0});
  w.e.call(WaitFlush);
  w.e.call(WaitNoYield);
  EXPECT_TRUE(w.e.order({VIWait}).empty());
}

TEST(TUL_VIGetXFBDrawEnable, ReturnsAReservedRecordAgain) {
  Video w;
  // The count is written by hand because init() is not called in this test.
  w.e.w32(Data + 0x1D4, 3);
  w.set_statuses({7, 2, 2});
  EXPECT_EQ(w.e.call(GetDrawEnable), 1u);
  EXPECT_EQ(w.statuses(), (std::vector<u32>{7, 3, 2}));
  // The record reserved by the first call is still at 3 and is returned again, so asking twice
  // does not use up a second buffer.
  EXPECT_EQ(w.e.call(GetDrawEnable), 1u);
  EXPECT_EQ(w.statuses(), (std::vector<u32>{7, 3, 2}));
  // One on screen, one being copied and one waiting leave nothing to draw into, hence -1.
  w.set_statuses({7, 4, 6});
  EXPECT_EQ(w.e.call(GetDrawEnable), 0xFFFFFFFFu);
}

TEST(TUL_VIDrawDoneXFB, QueuesBehindAWaitingFrameAndTheRetraceMovesThemOn) {
  Video w;
  w.e.w32(Data + 0x1D4, 3);
  // Record 1 already waits for the retrace, so record 2 may not become 6 as well when its copy
  // finishes; it queues at 5.
  w.set_statuses({7, 6, 4});
  w.e.call(DrawDoneXFB, {2});
  EXPECT_EQ(w.statuses(), (std::vector<u32>{7, 6, 5}));
  w.e.call(PostRetrace, {0});
  EXPECT_EQ(w.statuses(), (std::vector<u32>{2, 7, 6})) << "7 freed, 6 shown, 5 moved up";
  // A completion is valid for a record at 4 only; one that is merely reserved trips the assertion.
  w.set_statuses({2, 2, 3});
  EXPECT_EQ(w.e.stop_of(DrawDoneXFB, {2}), assert_text(kFile, 722, 0x80406D3C));
}

TEST(TUL_VIPreRetraceCB, CountsFieldsAndCallsTheUserCallback) {
  Video w;
  w.e.w32(Data + 0x1D4, 2);
  // Set by hand to a 60-retrace period, since this test does not run the init.
  w.e.w32(Data + 0x1EC, 60);
  // The low two bits of a branch target held in a register are ignored on PowerPC, so the odd
  // address reaches the stub at 0x807F0000.
  w.e.w32(Data + 0x1D8, 0x807F0001);
  w.e.stub(0x807F0000);
  w.set_statuses({7, 2, 0});
  // One retrace short of the period: the counter stands at 59 and nothing has been published.
  for (u32 i = 1; i < 60; ++i) w.e.call(PreRetrace, {i});
  EXPECT_EQ(w.e.r32(vr_count), 59u);
  // Stands in for 17 new frames shown. The 60th retrace moves this number to 0x1F0 and restarts
  // both counters at 0.
  w.e.w32(renew_count, 17);
  w.e.call(PreRetrace, {60});
  EXPECT_EQ(w.e.r32(Data + 0x1F0), 17u);
  EXPECT_EQ(w.e.r32(vr_count), 0u);
  EXPECT_EQ(w.e.r32(renew_count), 0u);
  EXPECT_EQ(w.e.calls_to(0x807F0000, 1).back(), (std::vector<u32>{60}));
  EXPECT_EQ(w.e.calls_to(0x807F0000, 1).size(), 60u);
  EXPECT_TRUE(w.e.calls_to(VISetNext, 1).empty()) << "nothing new to show";
}

TEST(TUL_VIPreRetraceCB, ShowsTheSingleBufferThroughTheEfbRecord) {
  Video w;
  w.e.w32(Data + 0x1D4, 1);
  // Status 1 in the EFB record marks a finished picture that is still in the embedded framebuffer
  // and has yet to be copied out.
  w.e.w32(Data + 0x178, 1);
  w.e.w32(xfb_of(0), A);
  w.set_statuses({2, 0, 0});
  // 0x1D0 is 0x17C + 0x54, the changed byte inside the EFB snapshot. Raising it makes the retrace
  // configure the display from that snapshot.
  w.e.w8(Data + 0x1D0, 1);  // the EFB snapshot's settings changed
  w.e.call(PreRetrace, {1});
  // The lone record goes from 2 to 8, which tells the post-retrace step that it still owes a copy.
  EXPECT_EQ(w.statuses(), (std::vector<u32>{8, 0, 0}));
  EXPECT_EQ(w.e.calls_to(VISetNext, 1), (Calls{{A}}));
  EXPECT_EQ(w.e.calls_to(VIConfigure, 1), (Calls{{Data + 0x17C}}));
  for (const u32 callee : {VISetNext, VIConfigure, VISetBlack, VIFlush})
    EXPECT_EQ(w.e.sites(PreRetrace, callee), std::vector<u32>{1}) << "the single buffer's " << std::hex << callee;
  w.e.stub(CopyEFB);
  // With one buffer the copy is made at the retrace itself: pass 0, using the EFB snapshot. The
  // record then becomes 7 and the EFB record is released to 0.
  w.e.call(PostRetrace, {1});
  EXPECT_EQ(w.e.calls_to(CopyEFB, 3), (Calls{{Data + 0x17C, A, 0}}));
  EXPECT_EQ(w.statuses(), (std::vector<u32>{7, 0, 0}));
  EXPECT_EQ(w.e.r32(Data + 0x178), 0u);
  // A single buffer that is merely reserved cannot take the waiting picture, so the retrace
  // asserts.
  w.set_statuses({3, 0, 0});
  w.e.w32(Data + 0x178, 1);
  EXPECT_EQ(w.e.stop_of(PreRetrace, {2}), assert_text(kFile, 252, 0x80406CE0));
}

TEST(TUL_VIGetXFBLastDrawDone, FindsTheFirstOfFourToSeven) {
  Video w;
  // Status order decides, not index order: 5 at index 1 wins over 7 at index 0 and 6 at index 2.
  // In the next case 6 wins over 7 in the same way.
  w.set_statuses({7, 5, 6});
  EXPECT_EQ(w.e.call(LastDrawDone), 1u);
  w.set_statuses({7, 2, 6});
  EXPECT_EQ(w.e.call(LastDrawDone), 2u);
  w.set_statuses({2, 2, 0});
  EXPECT_EQ(w.e.call(LastDrawDone), 0xFFFFFFFFu);
}

TEST(TUL_VIWaitXFBFlush, WaitsForRetracesWhileAFrameIsPending) {
  Video w;
  w.e.w32(Data + 0x1D4, 2);
  w.set_statuses({6, 2, 0});
  int retraces = 0;
  // Plays the part of the retrace interrupt: the third wait marks the frame as shown. Without that
  // write the status would stay 6 and the guest loop would not end.
  w.e.stub(VIWait, [&](rt::Cpu& c) {
    if (++retraces == 3) rt::write32(c, status_of(0), 7);
  });
  w.e.call(WaitFlush);
  EXPECT_EQ(retraces, 3);
  w.e.call(WaitNoYield);
  EXPECT_EQ(retraces, 3) << "nothing pending: the loop ends at once";
}

TEST(TUL_VISetConfigure, CopiesTheModeAndRaisesTheByte) {
  Video w;
  std::vector<u8> mode(60);
  // Every byte differs, from 0x80 to 0xBB, so a shifted or partly copied mode would be noticed.
  for (u32 i = 0; i < 60; ++i) mode[i] = u8(0x80 + i);
  w.e.fixture().set_bytes(0x807E0000, mode);
  w.e.call(SetConfigure, {0x807E0000});
  for (u32 i = 0; i < 60; ++i) EXPECT_EQ(w.e.r8(Data + i), u8(0x80 + i));
  EXPECT_EQ(w.e.r8(Data + 0x54), 1);
  EXPECT_EQ(w.e.call(GetWaiting), 0u);
}

}  // namespace
}  // namespace korv::game::sub8
