#include "sdk/sdk.h"

#include <cstdio>

#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "sdk/devices.h"
#include "sdk/events.h"
#include "sdk/hw_fifo.h"
#include "sdk/os.h"
#include "sdk/wait_points.h"

namespace korv::sdk {

Sdk::Sdk(disc::DiscImage image) : disc(std::move(image)), console_sink(ConsoleSink(print_console_text)) {
  open_fifo_gather(*this);
}

// The register handler may outlive the Sdk; its accesses then stop the run.
Sdk::~Sdk() { close_fifo_gather(*this); }

void print_console_text(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::shared_ptr<Sdk> insert_sdk(Cpu& cpu, std::unique_ptr<Sdk> sdk) {
  return rt::insert_extension<Sdk>(cpu, std::shared_ptr<Sdk>(std::move(sdk)));
}

std::shared_ptr<Sdk> get_sdk(Cpu& cpu) { return rt::get_extension<Sdk>(cpu); }

std::shared_ptr<Sdk> sdk_install(Cpu& cpu, disc::DiscImage disc, std::shared_ptr<CardSlot> card_a,
                                 std::shared_ptr<CardSlot> card_b) {
  auto built = std::make_unique<Sdk>(std::move(disc));
  built->hw.cards = {std::move(card_a), std::move(card_b)};
  const bool card_configured = built->hw.cards[0] || built->hw.cards[1];
  std::shared_ptr<Sdk> sdk = insert_sdk(cpu, std::move(built));
  rt::set_mmio(cpu, new_sdk_mmio(sdk));
  install_os_replacements(cpu, card_configured);
  install_pad_card_replacements(cpu, card_configured);
  schedule_event(*sdk, kFieldTicks, [](Cpu& c) { video_field(c, 1); });
  install_wait_points(cpu, card_configured);
  rt::set_interrupt_handler(cpu, new_interrupt_handler(sdk));
  // Only the replacements are registered yet; pinned, they outlast the
  // translated units registered later for the same addresses.
  for (const u32 addr : rt::registered_addresses(cpu)) rt::pin_fn(cpu, addr);
  return sdk;
}

}  // namespace korv::sdk
