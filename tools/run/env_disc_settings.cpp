/*
 * Turns the disc-drive settings into events scheduled by field, so the drive changes when an event
 * runs and not when the settings are read.
 */
#include "run/env_disc_settings.h"

#include <optional>
#include <vector>

#include "run/field_time.h"
#include "run/settings.h"
#include "sdk/events.h"
#include "sdk/hw_disc.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

struct DiscCover {
  bool open;
  void operator()(rt::Cpu& cpu) const { sdk::set_disc_cover(cpu, *sdk::get_sdk(cpu), open); }
};

}  // namespace

void disc_fatal_error(rt::Cpu& cpu) { sdk::get_sdk(cpu)->hw.disc_fault = kDriveNotReady; }

void schedule_disc_settings(sdk::Sdk& sdk) {
  const std::vector<std::uint64_t> fields = valid_u64_items("DVD_COVER", 2);
  // Index 0 opens and index 1 closes: 100,200 opens the cover at field 100 and closes it at 200,
  // while 100 alone schedules no closing.
  for (std::size_t i = 0; i < fields.size(); ++i) sdk::schedule_event(sdk, field_tick(fields[i]), DiscCover{i == 0});
  if (const std::optional<std::uint64_t> field = optional_u64_setting("DVD_FATAL"))
    sdk::schedule_event(sdk, field_tick(*field), disc_fatal_error);
}

}  // namespace korv::run
