#include "sub14a_sites.h"

#include <vector>

#include "sub8_call_sites.h"

namespace korv::game::sub14a {
namespace {

namespace fn {
constexpr u32 OSGetTime = 0x8034C3F0, div2i = 0x80322A08, OSTicksToCalendarTime = 0x8034C668;
constexpr u32 GetGamePrefs = 0x8015CC58;
}  // namespace fn

const std::vector<sub8::CallSites>& sites() {
  static const std::vector<sub8::CallSites> all{
      // Language and time.
      {0x8000ADF4, {fn::GetGamePrefs}},
      {0x8000AE18, {fn::GetGamePrefs}},
      {0x8000AE58, {fn::GetGamePrefs}},
      {0x8000AE90, {fn::GetGamePrefs}},
      {0x8000AFBC, {fn::OSGetTime, fn::div2i}},
      {0x8000B028, {fn::OSTicksToCalendarTime}},
  };
  return all;
}

}  // namespace

void plant_sites(rt::Cpu& cpu) {
  for (const sub8::CallSites& s : sites()) sub8::plant_calls(cpu, s);
}

}  // namespace korv::game::sub14a
