/*
 * Gives the tests a player they can put into a chosen state: words are poked into the record at P,
 * one guest function is run, and the words, stores and calls it leaves are read back. The callees
 * of each function are named in a table handed to the base class, which stubs can then answer for.
 * The position of a callee in its list fixes the return address of that call, so tests can tell
 * two calls of the same callee apart. Nothing is opened here: the record must be filled by the
 * test or by running fn::Open first.
 */
#pragma once
// The movie player's machine for its tests: the unit over stand-ins, the
// player record's address and field offsets, and the calls of its functions
// planted as guest code.
#include "sub14c_services.h"

namespace korv::game::sub14c::movie {

inline constexpr u32 P = 0x804333E0;  // MoviePlayer
inline constexpr u32 kAlarm = P + 0x150;
namespace fn {
// The order follows the addresses, so the next name can serve as the end of a function: Open spans
// 0x8001F410 up to Latch at 0x8001F578.
inline constexpr u32 ReadDone = 0x8001E910, Header = 0x8001EB14, Sizes = 0x8001EBF0, Layout = 0x8001ECF4,
                     Decode = 0x8001EF5C, Advance = 0x8001F06C, StartReads = 0x8001F13C, InFlight = 0x8001F294,
                     Pace = 0x8001F2A4, Open = 0x8001F410, Latch = 0x8001F578, Fields = 0x8001F5C4,
                     Duration = 0x8001F5D4, Ahead = 0x8001F5E4, LowWater = 0x8001F5F4, Ended = 0x8001F604,
                     Display = 0x8001F614, Sprite = 0x8001F624, Render = 0x8001F67C, Close = 0x8001F800,
                     Closed = 0x8001F87C;
}  // namespace fn

struct Movie : Services {
  Movie();
  // Offsets count bytes from P, and the value is a whole 32-bit word; byte fields need r8 with P
  // added by hand.
  u32 f(u32 off) { return r32(P + off); }
  void set(u32 off, u32 v) { w32(P + off, v); }
};

// A callee appears once per call site, in site order, and its return offset is 4 * (index + 1). In
// fn::Open the second assert_ has index 3 and returns at 16; in fn::Layout the three cache calls
// have indices 17 to 19 and return at 72, 76 and 80. Inserting or reordering entries moves the
// offsets the tests expect.
inline Movie::Movie()
    : Services({"vantor/lb/lbmzmv"},
               {{fn::ReadDone,
                 {sub8::fn::assert_, ext::OSGetTick, sub8::os::OSDisableInterrupts, ext::OSGetTick, sub8::os::OSReport,
                  sub8::fn::assert_, ext::DevComRequest, sub8::os::OSRestoreInterrupts}},
                {fn::Header,
                 {ext::ZMVInit, ext::DVDConvertPathToEntrynum, ext::lbFile_800161C4, sub8::os::OSReport,
                  sub8::os::OSReport}},
                {fn::Sizes, {ext::ZMVWorkSize}},
                {fn::Layout, {sub8::os::OSReport,          sub8::os::OSReport,         sub8::os::OSReport,
                              sub8::os::OSReport,          sub8::os::OSReport,         sub8::os::OSReport,
                              sub8::os::OSReport,          sub8::os::OSReport,         sub8::os::OSReport,
                              sub8::os::OSReport,          sub8::os::OSReport,         sub8::os::OSReport,
                              sub8::os::OSReport,          sub8::os::OSReport,         sub8::os::OSReport,
                              sub8::fn::assert_,           ext::lbFile_800161C4,       sub8::os::DCInvalidateRange,
                              sub8::os::DCInvalidateRange, sub8::os::DCInvalidateRange}},
                {fn::Decode,
                 {sub8::os::OSDisableInterrupts, ext::ZMVVideoDecode, sub8::os::OSRestoreInterrupts, ext::ZMVRows640,
                  sub8::os::DCStoreRange, sub8::os::DCStoreRange, sub8::os::DCStoreRange, ext::ZMVRows,
                  sub8::os::OSDisableInterrupts, sub8::os::OSRestoreInterrupts, fn::StartReads}},
                {fn::Advance, {sub8::os::OSDisableInterrupts, sub8::os::OSRestoreInterrupts}},
                {fn::StartReads,
                 {sub8::os::OSDisableInterrupts, ext::OSGetTick, sub8::os::OSReport, sub8::fn::assert_,
                  ext::DevComRequest, sub8::os::OSRestoreInterrupts}},
                {fn::Pace, {fn::Advance}},
                {fn::Open,
                 {sub8::fn::assert_, fn::Header, fn::Sizes, sub8::fn::assert_, sub8::fn::TUL_MemAlloc, fn::Layout,
                  ext::OSCreateAlarm, ext::cvt_dbl_usll, ext::cvt_dbl_usll, ext::OSSetPeriodicAlarm}},
                {fn::Latch, {sub8::os::OSDisableInterrupts, sub8::os::OSRestoreInterrupts}},
                {fn::Sprite, {ext::SObjCreate}},
                {fn::Render, {fn::Decode, ext::GXInitTexObj, ext::GXInitTexObjLOD, ext::GXLoadTexObj, ext::SObjDraw}},
                {fn::Close, {fn::InFlight, ext::OSCancelAlarm, ext::VIWaitXFBFlush, sub8::fn::TUL_Free}}}) {}

}  // namespace korv::game::sub14c::movie
