/*
 * Turns guest calls into short strings so that a test can compare a whole call sequence as two
 * vectors of text. The recorded side goes from the fixture's call list through text_of, which asks
 * a table how many argument registers the callee takes; the expected side is built by text from
 * values the test writes out. Both sides must keep the same layout, since equality of the strings
 * is the whole comparison.
 */
#pragma once
// The calls of the trophy pedestal unit's ports as short texts for comparing
// whole call sequences: each callee with the argument registers its steps
// hand it (integers in hexadecimal, floats as singles), whatever the guest
// function table lists.
#include <fmt/format.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_call_text {

namespace tf = ty_figupon_fixture;

// Integer and float argument registers of each callee.
inline std::pair<u32, u32> arguments_of(u32 target) {
  // Built once, on the first call. Each pair is the number of integer arguments, counted from r3,
  // then of float arguments, counted from f1; a count that is too low hides an argument from the
  // comparison.
  static const std::map<u32, std::pair<u32, u32>> table = {
      {tf::kAttach, {4, 0}},         {tf::kOwned, {0, 0}},           {tf::kDigits, {5, 0}},
      {tf::kUnlock, {1, 0}},         {tf::kModels, {0, 0}},          {tf::kCameras, {0, 0}},
      {tf::kExit, {0, 0}},           {tf::kIsJapanese, {0, 0}},      {tf::kMemzero, {2, 0}},
      {tf::kLoadSymbols, {4, 0}},    {tf::kFreeFile, {1, 0}},        {tf::kSoundsOff, {0, 0}},
      {tf::kAudioStop, {0, 0}},      {tf::kSound, {3, 0}},           {tf::kSoundWith, {4, 0}},
      {tf::kCounter, {0, 0}},        {tf::kRumblePort, {0, 0}},      {tf::kRumble, {3, 0}},
      {tf::kLeaveScene, {0, 0}},     {tf::kOwnedCount, {1, 0}},      {tf::kClassEnabled, {1, 0}},
      {tf::kClassSize, {1, 0}},      {tf::kRegionAllows, {1, 0}},    {tf::kDraw, {3, 1}},
      {tf::kPrepareTables, {3, 0}},  {tf::kTrophyProperty, {2, 0}},  {tf::kViewLights, {1, 0}},
      {tf::kLoadLights, {2, 0}},     {tf::kShowMarker, {2, 0}},      {tf::kPrepareTrophies, {0, 0}},
      {tf::kReport, {1, 0}},         {tf::kVozaz, {3, 0}},           {tf::kSetRate, {1, 1}},
      {tf::kEraseScreen, {4, 0}},    {tf::kSetCurrent, {1, 0}},      {tf::kEndCurrent, {0, 0}},
      {tf::kReqAnim, {1, 1}},        {tf::kAddAnim, {4, 0}},         {tf::kAnim, {1, 0}},
      {tf::kLoadJoint, {1, 0}},      {tf::kSetFlags, {2, 0}},        {tf::kClearFlags, {2, 0}},
      {tf::kMarkDirty, {1, 0}},      {tf::kEraseColour, {4, 0}},     {tf::kPadRenew, {0, 0}},
      {tf::kFogSet, {1, 0}},         {tf::kMemAlloc, {1, 0}},        {tf::kPublicAddress, {2, 0}},
      {tf::kRandf, {0, 0}},          {tf::kRandi, {1, 0}},           {tf::kAssert, {3, 0}},
      {tf::kRemoveProc, {1, 0}},     {tf::kRemoveAllProcs, {1, 0}},  {tf::kGObjCreate, {3, 0}},
      {tf::kGObjFree, {1, 0}},       {tf::kSetupGXLink, {4, 0}},     {tf::kAttachObject, {3, 0}},
      {tf::kInitUserData, {4, 0}},   {tf::kRemoveUser, {1, 0}},      {tf::kDrawLinks, {2, 0}},
      {tf::kSetMessage, {2, 0}},
  };
  const auto it = table.find(target);
  // A callee outside the table is shown without arguments, so its expected text is text(target,
  // {}).
  return it == table.end() ? std::pair<u32, u32>{0, 0} : it->second;
}

// "TARGET(r3, r4, ..., f1, ...)".
inline std::string text(u32 target, std::initializer_list<u32> ints, std::initializer_list<f32> floats = {}) {
  std::string args;
  // The empty test puts the separator before all but the first argument: text(0x80371D9C,
  // {0x80A00100, 1}) gives "80371D9C(80A00100, 1)".
  for (const u32 v : ints) args += fmt::format("{}{:X}", args.empty() ? "" : ", ", v);
  for (const f32 v : floats) args += fmt::format("{}{}", args.empty() ? "" : ", ", v);
  return fmt::format("{:08X}({})", target, args);
}

inline std::string text_of(const testing::StubCall& c) {
  const auto [ints, floats] = arguments_of(c.target);
  std::string args;
  for (u32 i = 0; i < ints; ++i) args += fmt::format("{}{:X}", args.empty() ? "" : ", ", c.r[i]);
  // Narrowed to a single to match the f32 values text takes: 0.1f held in a double would print as
  // 0.10000000149011612 instead of 0.1.
  for (u32 i = 0; i < floats; ++i) args += fmt::format("{}{}", args.empty() ? "" : ", ", f32(c.f[i]));
  return fmt::format("{:08X}({})", c.target, args);
}

inline std::vector<std::string> texts(const testing::PortFixture& f) {
  std::vector<std::string> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(text_of(c));
  return out;
}

}  // namespace korv::game::ty_figupon_call_text
