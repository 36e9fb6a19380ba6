/*
 * Finds the adapter among the USB devices, opens it and wraps the handle in a link that writes
 * commands and reads reports. LibusbBus holds the library session and the link borrows it, so a
 * link has to be destroyed before its bus. Writes block, while reads are asynchronous:
 * start_reading puts a fixed set in flight, and each finished one passes through on_complete into
 * a queue that next_read empties. The link has no lock of its own, so its methods must not run at
 * the same time.
 */
#include "adapter/libusb_link.h"

#include <libusb.h>

#include <array>
#include <deque>
#include <string>
#include <utility>

namespace korv::adapter {
namespace {

using namespace std::chrono_literals;

constexpr unsigned kWriteTimeoutMs = 100;
constexpr int kInterface = 0;

std::string error_text(int code) { return libusb_strerror(code); }

std::string transfer_status_text(libusb_transfer_status status) {
  switch (status) {
    case LIBUSB_TRANSFER_COMPLETED: return "completed";
    case LIBUSB_TRANSFER_TIMED_OUT: return "transfer timed out";
    case LIBUSB_TRANSFER_CANCELLED: return "transfer cancelled";
    case LIBUSB_TRANSFER_STALL: return "endpoint stalled";
    case LIBUSB_TRANSFER_NO_DEVICE: return "device disconnected";
    case LIBUSB_TRANSFER_OVERFLOW: return "device sent more data than requested";
    // Leaves the switch for the general text below, which also serves a status that no case names.
    case LIBUSB_TRANSFER_ERROR: break;
  }
  return "transfer failed";
}

// An endpoint of interface 0 and how it transfers (interrupt or bulk).
struct Endpoint {
  bool present = false;
  u8 type = LIBUSB_TRANSFER_TYPE_INTERRUPT;
};

// Looks through the alternate settings of interface 0 in the active configuration. A configuration
// that cannot be read gives the same result as a missing endpoint: present stays false.
Endpoint find_endpoint(libusb_device* device, u8 address) {
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(device, &config) != 0) return {};
  Endpoint found;
  for (int i = 0; i < config->bNumInterfaces && !found.present; ++i) {
    const libusb_interface& interface = config->interface[i];
    for (int alt = 0; alt < interface.num_altsetting && !found.present; ++alt) {
      const libusb_interface_descriptor& setting = interface.altsetting[alt];
      if (setting.bInterfaceNumber != kInterface) continue;
      for (int e = 0; e < setting.bNumEndpoints; ++e) {
        if (setting.endpoint[e].bEndpointAddress != address) continue;
        // The two low bits of bmAttributes hold the transfer type: 3 is interrupt, 2 is bulk. The
        // break leaves only this loop; found.present ends the outer two.
        found = {true, u8(setting.endpoint[e].bmAttributes & LIBUSB_TRANSFER_TYPE_MASK)};
        break;
      }
    }
  }
  libusb_free_config_descriptor(config);
  return found;
}

class LibusbLink final : public AdapterLink {
 public:
  // Takes over an open handle whose interface is already claimed; the destructor releases and
  // closes it. A missing endpoint is reported only once write_out or start_reading needs it.
  LibusbLink(libusb_context* context, libusb_device_handle* handle)
      : context_(context),
        handle_(handle),
        out_(find_endpoint(libusb_get_device(handle), kOutEndpoint)),
        in_(find_endpoint(libusb_get_device(handle), kInEndpoint)) {}
  LibusbLink(const LibusbLink&) = delete;
  LibusbLink& operator=(const LibusbLink&) = delete;

  ~LibusbLink() override {
    // Cancelling is only a request: a read stays in flight until on_complete runs, which takes the
    // event handling below.
    for (Read& read : reads_)
      if (read.in_flight) libusb_cancel_transfer(read.transfer);
    // Every cancelled transfer calls back before it may be freed.
    for (int tries = 0; in_flight_ > 0 && tries < 20; ++tries) {
      // At most twenty waits of 50 ms, so about one second if no callback comes.
      timeval wait{0, 50'000};
      libusb_handle_events_timeout_completed(context_, &wait, nullptr);
    }
    for (Read& read : reads_)
      if (read.transfer && !read.in_flight) libusb_free_transfer(read.transfer);
    libusb_release_interface(handle_, kInterface);
    libusb_close(handle_);
  }

  std::optional<std::string> write_out(std::span<const u8> bytes) override {
    if (!out_.present) return "the adapter has no endpoint 0x02";
    std::vector<u8> data(bytes.begin(), bytes.end());
    int sent = 0;
    // Both calls handle events while they wait, so reads can complete and join completed_ during a
    // write.
    const int rc =
        out_.type == LIBUSB_TRANSFER_TYPE_BULK
            ? libusb_bulk_transfer(handle_, kOutEndpoint, data.data(), int(data.size()), &sent, kWriteTimeoutMs)
            : libusb_interrupt_transfer(handle_, kOutEndpoint, data.data(), int(data.size()), &sent, kWriteTimeoutMs);
    if (rc != 0) return error_text(rc);
    return std::nullopt;
  }

  std::optional<std::string> start_reading() override {
    if (!in_.present) return "the adapter has no endpoint 0x81";
    const int packet = libusb_get_max_packet_size(libusb_get_device(handle_), kInEndpoint);
    if (packet < 0) return error_text(packet);
    for (Read& read : reads_) {
      read.buffer.assign(std::size_t(packet), 0);
      read.transfer = libusb_alloc_transfer(0);
      if (!read.transfer) return error_text(LIBUSB_ERROR_NO_MEM);
      // The timeout of 0 lets a read wait for data without limit; next_read keeps its own
      // deadline. The transfer stores the link's address for on_complete.
      libusb_fill_interrupt_transfer(read.transfer, handle_, kInEndpoint, read.buffer.data(), packet, on_complete, this,
                                     0);
      // The fill helper has set the type to interrupt, so the endpoint's real type must be written
      // after it and before the submit.
      read.transfer->type = in_.type;
      // Reads submitted before a failure stay in flight until the destructor cancels them.
      if (auto error = submit(read)) return error;
    }
    return std::nullopt;
  }

  // Hands out the oldest completed read. One that is already queued is returned even when `wait`
  // is zero.
  LinkRead next_read(std::chrono::milliseconds wait) override {
    if (resubmit_) {
      // Cleared before the submit, so a read that cannot be resubmitted is not tried again by a
      // later call.
      Read& read = *std::exchange(resubmit_, nullptr);
      if (auto error = submit(read)) return {LinkRead::Kind::failed, {}, *error};
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (completed_.empty()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
      if (left <= 0us) return {LinkRead::Kind::timed_out, {}, {}};
      // Whole seconds and the remaining microseconds: 1,500,000 left becomes 1 and 500,000.
      timeval tv{long(left.count() / 1'000'000), long(left.count() % 1'000'000)};
      const int rc = libusb_handle_events_timeout_completed(context_, &tv, nullptr);
      // An interrupted wait goes round again with the time that is left.
      if (rc < 0 && rc != LIBUSB_ERROR_INTERRUPTED) return {LinkRead::Kind::failed, {}, error_text(rc)};
    }
    Read& read = *completed_.front();
    completed_.pop_front();
    if (read.transfer->status != LIBUSB_TRANSFER_COMPLETED)
      return {LinkRead::Kind::failed, {}, transfer_status_text(read.transfer->status)};
    resubmit_ = &read;
    return {LinkRead::Kind::data, {read.buffer.begin(), read.buffer.begin() + read.transfer->actual_length}, {}};
  }

 private:
  struct Read {
    libusb_transfer* transfer = nullptr;
    std::vector<u8> buffer;
    bool in_flight = false;
  };

  std::optional<std::string> submit(Read& read) {
    const int rc = libusb_submit_transfer(read.transfer);
    if (rc != 0) return error_text(rc);
    read.in_flight = true;
    ++in_flight_;
    return std::nullopt;
  }

  // Queues a read whatever its outcome, cancelled ones included; next_read checks the status.
  static void LIBUSB_CALL on_complete(libusb_transfer* transfer) {
    auto* link = static_cast<LibusbLink*>(transfer->user_data);
    for (Read& read : link->reads_) {
      if (read.transfer != transfer) continue;
      read.in_flight = false;
      --link->in_flight_;
      link->completed_.push_back(&read);
    }
  }

  libusb_context* context_;
  libusb_device_handle* handle_;
  Endpoint out_, in_;
  std::array<Read, kReadsInFlight> reads_;
  int in_flight_ = 0;
  std::deque<Read*> completed_;  // in the order they completed
  Read* resubmit_ = nullptr;     // the last read handed out, to be sent again
};

}  // namespace

LibusbBus::~LibusbBus() {
  if (context_) libusb_exit(context_);
}

OpenedAdapter LibusbBus::open_adapter() {
  if (!context_ && libusb_init(&context_) != 0) {
    // Kept null so that the next call tries to start the session again.
    context_ = nullptr;
    return NoAdapter{};
  }
  libusb_device** devices = nullptr;
  const ssize_t count = libusb_get_device_list(context_, &devices);
  if (count < 0) return NoAdapter{};
  libusb_device* adapter = nullptr;
  for (ssize_t i = 0; i < count && !adapter; ++i) {
    libusb_device_descriptor descriptor;
    if (libusb_get_device_descriptor(devices[i], &descriptor) != 0) continue;
    if (descriptor.idVendor == kAdapterVendor && descriptor.idProduct == kAdapterProduct) adapter = devices[i];
  }
  OpenedAdapter opened = NoAdapter{};
  libusb_device_handle* handle = nullptr;
  if (adapter) {
    if (const int rc = libusb_open(adapter, &handle); rc != 0) {
      opened = error_text(rc);
    } else {
      // Where the system has bound a driver of its own to the adapter, it
      // steps aside while the interface is claimed (not supported
      // everywhere, which is no failure).
      libusb_set_auto_detach_kernel_driver(handle, 1);
      if (const int claim = libusb_claim_interface(handle, kInterface); claim != 0) {
        libusb_close(handle);
        opened = error_text(claim);
      } else {
        opened = std::make_unique<LibusbLink>(context_, handle);
      }
    }
  }
  // Also drops the list's device references. An open handle keeps its own, so this has to come
  // after libusb_open.
  libusb_free_device_list(devices, 1);
  return opened;
}

}  // namespace korv::adapter
