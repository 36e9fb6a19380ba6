// The queue: writes staged on the host and copied on the GPU ahead of the
// next submit, submits with a timeline serial, waiting, and map requests.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {

namespace {
// The smallest staging buffer made, 1 MiB, so that many small writes share one allocation.
constexpr u64 kStagingChunk = 1u << 20;
// Copies into an image need a buffer offset that is a multiple of the texel size; 16 satisfies
// sizes of 1, 2, 4, 8 and 16 bytes alike.
constexpr u64 kStagingAlign = 16;
}  // namespace

// Makes all earlier writes on the queue visible to whatever follows, in any stage. That is broader
// than a single copy needs, but it requires no tracking of who used a resource last.
void DeviceImpl::full_barrier(VkCommandBuffer commands) {
  VkMemoryBarrier2 barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER_2};
  barrier.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  barrier.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
  barrier.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  barrier.dstAccessMask = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
  VkDependencyInfo dependency{VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
  dependency.memoryBarrierCount = 1;
  dependency.pMemoryBarriers = &barrier;
  vkCmdPipelineBarrier2(commands, &dependency);
}

void DeviceImpl::layout_barrier(VkCommandBuffer commands, const TextureImpl& texture, VkImageLayout from,
                                VkImageLayout to) {
  VkImageMemoryBarrier2 barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2};
  barrier.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  barrier.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
  barrier.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  barrier.dstAccessMask = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
  barrier.oldLayout = from;
  barrier.newLayout = to;
  barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.image = texture.image;
  // Covers all mip levels of the single array layer, so the whole texture changes layout even when
  // just one level is written. All levels must therefore be in the old layout beforehand.
  barrier.subresourceRange = {aspect_of(texture.format), 0, texture.mip_levels, 0, 1};
  VkDependencyInfo dependency{VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
  dependency.imageMemoryBarrierCount = 1;
  dependency.pImageMemoryBarriers = &barrier;
  vkCmdPipelineBarrier2(commands, &dependency);
}

// Opens the command buffer for queued writes on first use and returns the same one until
// submit_locked takes it away. The queue lock must be held, because pending is shared by writes
// and submits. A failure is reported through check and gives a null handle, which the callers
// test.
VkCommandBuffer DeviceImpl::pending_commands() {
  if (pending.commands != VK_NULL_HANDLE) return pending.commands;
  VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
  // The pool serves one submission and is then destroyed whole, which also frees its command
  // buffer, so nothing is ever reset.
  pool.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
  pool.queueFamilyIndex = adapter->queue_family;
  if (!check(vkCreateCommandPool(device, &pool, nullptr, &pending.pool), "vkCreateCommandPool")) return VK_NULL_HANDLE;
  VkCommandBufferAllocateInfo allocate{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
  allocate.commandPool = pending.pool;
  allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  allocate.commandBufferCount = 1;
  if (!check(vkAllocateCommandBuffers(device, &allocate, &pending.commands), "vkAllocateCommandBuffers"))
    return VK_NULL_HANDLE;
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(pending.commands, &begin);
  name(VK_OBJECT_TYPE_COMMAND_BUFFER, u64(pending.commands), "queue writes");
  // Mirrors the open state for map_read_async, which reads it without taking the queue lock.
  pending_open = true;
  return pending.commands;
}

// Copies the bytes into host memory the GPU can read and returns the buffer and the offset where
// they start. The caller's span is no longer needed afterwards. A null buffer means that staging
// failed and the error was already raised. As with pending_commands, the queue lock must be held.
std::pair<VkBuffer, u64> DeviceImpl::stage(std::span<const u8> bytes) {
  auto fits = [&](const StagingChunk& c) {
    // Rounds the used size up to the alignment before adding the new bytes. With 20 bytes used,
    // (20 + 15) / 16 * 16 = 32, so the next write would start at 32.
    return (c.used + kStagingAlign - 1) / kStagingAlign * kStagingAlign + bytes.size() <= c.size;
  };
  // Only the newest chunk is tried; space left at the end of older ones is not revisited.
  if (pending.staging.empty() || !fits(pending.staging.back())) {
    StagingChunk chunk;
    // A write larger than the usual chunk gets one of its own size: 3 MiB of bytes make a 3 MiB
    // chunk that is full at once.
    chunk.size = std::max<u64>(kStagingChunk, bytes.size());
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = chunk.size;
    info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    if (!check(vkCreateBuffer(device, &info, nullptr, &chunk.buffer), "vkCreateBuffer")) return {};
    VkMemoryRequirements requirements;
    vkGetBufferMemoryRequirements(device, chunk.buffer, &requirements);
    // Coherent memory needs no explicit flush after the memcpy below; the submit makes the bytes
    // visible to the GPU.
    if (!allocate(requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                  chunk.memory)) {
      // The chunk is not in the pending list yet, so nothing else would release it. Each failure
      // path frees by hand what was made up to that point.
      vkDestroyBuffer(device, chunk.buffer, nullptr);
      return {};
    }
    vkBindBufferMemory(device, chunk.buffer, chunk.memory, 0);
    void* mapped = nullptr;
    if (!check(vkMapMemory(device, chunk.memory, 0, VK_WHOLE_SIZE, 0, &mapped), "vkMapMemory")) {
      vkDestroyBuffer(device, chunk.buffer, nullptr);
      vkFreeMemory(device, chunk.memory, nullptr);
      return {};
    }
    // The chunk stays mapped for as long as it lives, so later writes into it need only a memcpy.
    // Freeing the memory ends the mapping.
    chunk.mapped = static_cast<u8*>(mapped);
    name(VK_OBJECT_TYPE_BUFFER, u64(chunk.buffer), "queue write staging");
    pending.staging.push_back(chunk);
  }
  auto& chunk = pending.staging.back();
  const u64 offset = (chunk.used + kStagingAlign - 1) / kStagingAlign * kStagingAlign;
  if (!bytes.empty()) std::memcpy(chunk.mapped + offset, bytes.data(), bytes.size());
  // Counts the padding as well as the bytes, so the next offset is computed from the true end of
  // this write.
  chunk.used = offset + bytes.size();
  return {chunk.buffer, offset};
}

// The caller must hold the queue lock, which protects the pending work, the serial and the Vulkan
// queue itself. The outcome goes back through result rather than being raised here, so callers can
// report it after letting go of the lock.
u64 DeviceImpl::submit_locked(std::span<VkCommandBufferSubmitInfo> buffers, std::span<VkSemaphoreSubmitInfo> waits,
                              std::span<VkSemaphoreSubmitInfo> signals, VkResult& result) {
  std::vector<VkCommandBufferSubmitInfo> all;
  // Queued writes go in front of the caller's buffers, so commands submitted now see every
  // write_buffer and write_texture call made before them.
  if (pending.commands != VK_NULL_HANDLE) {
    vkEndCommandBuffer(pending.commands);
    VkCommandBufferSubmitInfo info{VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO};
    info.commandBuffer = pending.commands;
    all.push_back(info);
  }
  all.insert(all.end(), buffers.begin(), buffers.end());

  // Serials are the values of the timeline semaphore and must rise: after 7 this submit signals 8.
  // Waiting for 8 then means waiting for this work and everything before it.
  const u64 serial = last_submitted.load() + 1;
  std::vector<VkSemaphoreSubmitInfo> signal(signals.begin(), signals.end());
  VkSemaphoreSubmitInfo done{VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO};
  done.semaphore = timeline;
  done.value = serial;
  done.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
  signal.push_back(done);

  VkSubmitInfo2 submit{VK_STRUCTURE_TYPE_SUBMIT_INFO_2};
  submit.waitSemaphoreInfoCount = u32(waits.size());
  submit.pWaitSemaphoreInfos = waits.data();
  submit.commandBufferInfoCount = u32(all.size());
  submit.pCommandBufferInfos = all.data();
  submit.signalSemaphoreInfoCount = u32(signal.size());
  submit.pSignalSemaphoreInfos = signal.data();
  result = vkQueueSubmit2(queue, 1, &submit, VK_NULL_HANDLE);

  // The pending work is spent either way; its memory goes once the GPU is done.
  PendingWork spent = std::exchange(pending, {});
  VkDevice vk = device;
  dispose_at(serial, [vk, spent] {
    // The pool may be null when only staging was made, or nothing was pending at all. The closure
    // holds its own copy of the handles, as pending has been reset for new writes.
    if (spent.pool != VK_NULL_HANDLE) vkDestroyCommandPool(vk, spent.pool, nullptr);
    for (const auto& chunk : spent.staging) {
      vkDestroyBuffer(vk, chunk.buffer, nullptr);
      vkFreeMemory(vk, chunk.memory, nullptr);
    }
  });
  // After a failed submit the next one reuses the serial, and with it frees
  // what was disposed at it.
  if (result == VK_SUCCESS) last_submitted = serial;
  // Cleared after the serial is stored, and also after a failed submit, since the pending commands
  // are gone in both cases.
  pending_open = false;
  return serial;
}

}  // namespace detail

void Queue::write_buffer(const Buffer& buffer, u64 offset, std::span<const u8> bytes) const {
  auto& device = detail::device_of(impl);
  detail::guarded(device, [&] {
    if (!buffer) return device.raise(ErrorType::validation, "write_buffer: no buffer");
    const auto& b = *buffer.impl;
    if (!(b.usage & BufferUsage::copy_dst))
      return device.raise(ErrorType::validation,
                          fmt::format("write_buffer: buffer \"{}\" lacks the copy-destination usage", b.label));
    // vkCmdCopyBuffer itself has no such limit; the rule belongs to this interface and holds for
    // the offset and the size alike.
    if (offset % 4 != 0 || bytes.size() % 4 != 0)
      return device.raise(ErrorType::validation,
                          fmt::format("write_buffer: offset {} and size {} must be multiples of 4", offset, bytes.size()));
    // Written as a subtraction so that a huge offset cannot wrap around. For a buffer of 256 bytes
    // and offset 252, 8 bytes fail because 8 > 4. The first test keeps the subtraction from going
    // below zero.
    if (offset > b.size || bytes.size() > b.size - offset)
      return device.raise(ErrorType::validation,
                          fmt::format("write_buffer: {} bytes at {} overrun buffer \"{}\" of {} bytes", bytes.size(),
                                      offset, b.label, b.size));
    if (bytes.empty()) return;
    // Held from opening the commands until the copy is recorded. A submit in between would take
    // the pending work away and leave this copy pointing at a command buffer already sent.
    std::lock_guard guard(device.queue_lock);
    VkCommandBuffer commands = device.pending_commands();
    auto [staging, at] = device.stage(bytes);
    if (commands == VK_NULL_HANDLE || staging == VK_NULL_HANDLE) return;
    // Orders this copy behind earlier queued ones, so two writes to the same range take effect in
    // call order.
    device.full_barrier(commands);
    VkBufferCopy region{at, offset, bytes.size()};
    vkCmdCopyBuffer(commands, staging, b.buffer, 1, &region);
  });
}

void Queue::write_texture(const TextureCopy& destination, std::span<const u8> bytes, const BufferLayout& layout,
                          Extent size) const {
  auto& device = detail::device_of(impl);
  detail::guarded(device, [&] {
    if (!destination.texture) return device.raise(ErrorType::validation, "write_texture: no texture");
    const auto& t = *destination.texture.impl;
    if (!(t.usage & TextureUsage::copy_dst))
      return device.raise(ErrorType::validation,
                          fmt::format("write_texture: texture \"{}\" lacks the copy-destination usage", t.label));
    const u32 level = destination.mip_level;
    // Each level halves the size but never goes below 1: a width of 256 is 32 at level 3 and 1 at
    // level 9. The guard avoids shifting a 32-bit value by 32 or more, which is undefined.
    const u32 level_width = level < 32 ? std::max(t.size.width >> level, 1u) : 1;
    const u32 level_height = level < 32 ? std::max(t.size.height >> level, 1u) : 1;
    // The sums are taken in 64 bits so that a large origin plus a size cannot wrap back into
    // range.
    if (level >= t.mip_levels || u64(destination.origin.x) + size.width > level_width ||
        u64(destination.origin.y) + size.height > level_height)
      return device.raise(ErrorType::validation,
                          fmt::format("write_texture: {}x{} at ({}, {}) of level {} lies outside texture \"{}\"",
                                      size.width, size.height, destination.origin.x, destination.origin.y, level,
                                      t.label));
    const u64 row = u64(size.width) * texel_bytes(t.format);
    // An empty region is accepted without work, though only if it lies within the level. This must
    // come before the size computation below, where a height of 0 would wrap around in height - 1.
    if (size.width == 0 || size.height == 0) return;
    // The pitch matters only from the second row on, so a single row may leave it at 0.
    if (size.height > 1 && layout.bytes_per_row < row)
      return device.raise(ErrorType::validation,
                          fmt::format("write_texture: {} bytes per row hold fewer than {}", layout.bytes_per_row, row));
    // The last row counts with its own bytes, not the full pitch. For 10 texels of 4 bytes, a
    // pitch of 256 and 3 rows, that is 256 * 2 + 40 = 552 bytes past the offset.
    const u64 needed = layout.offset + u64(layout.bytes_per_row) * (size.height - 1) + row;
    if (bytes.size() < needed)
      return device.raise(ErrorType::validation,
                          fmt::format("write_texture: {} bytes given where {} are read", bytes.size(), needed));

    // Rows are packed tightly in the staging memory, whatever their pitch here.
    std::vector<u8> packed(row * size.height);
    // Packing runs before the lock is taken, so a large upload does not hold up other users of the
    // queue.
    for (u32 y = 0; y < size.height; ++y)
      std::memcpy(packed.data() + y * row, bytes.data() + layout.offset + u64(y) * layout.bytes_per_row, row);
    std::lock_guard guard(device.queue_lock);
    VkCommandBuffer commands = device.pending_commands();
    auto [staging, at] = device.stage(packed);
    if (commands == VK_NULL_HANDLE || staging == VK_NULL_HANDLE) return;
    // Textures rest in the general layout between uses. Naming it as the old layout keeps the
    // texels outside the written region; the second barrier returns the texture to it.
    device.layout_barrier(commands, t, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    VkBufferImageCopy region{};
    // Row length and image height stay 0, which tells Vulkan that the rows are packed tightly,
    // just as the loop above left them.
    region.bufferOffset = at;
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1};
    region.imageOffset = {i32(destination.origin.x), i32(destination.origin.y), 0};
    region.imageExtent = {size.width, size.height, 1};
    vkCmdCopyBufferToImage(commands, staging, t.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    device.layout_barrier(commands, t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_GENERAL);
  });
}

void Queue::submit(CommandBuffer buffer) const { submit(std::span<CommandBuffer>(&buffer, 1)); }

// Checks the whole batch first, then submits it as one unit, then lets go of what the command
// buffers held. An empty batch is valid too and still sends the queued writes.
void Queue::submit(std::span<CommandBuffer> buffers) const {
  auto& device = detail::device_of(impl);
  detail::guarded(device, [&] {
    std::vector<VkCommandBufferSubmitInfo> infos;
    std::vector<VkSemaphoreSubmitInfo> waits, signals;
    std::vector<std::shared_ptr<detail::SurfaceFrame>> frames;
    for (auto& buffer : buffers) {
      auto* state = buffer.state.get();
      // Runs for each buffer before anything is submitted or marked, so one bad buffer rejects the
      // batch and leaves the others as they were.
      if (state == nullptr || !state->finished || state->submitted)
        return device.raise(ErrorType::validation,
                            fmt::format("submit: command buffer \"{}\" is not finished or was submitted already",
                                        state ? state->label : ""));
      if (state->device.get() != &device)
        return device.raise(ErrorType::validation, "submit: a command buffer of another device");
      VkCommandBufferSubmitInfo info{VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO};
      info.commandBuffer = state->commands;
      infos.push_back(info);
      // Drawing to a surface image has to wait until that image is acquired, and its completion
      // signals a second semaphore. The frame is remembered so that it can be given the serial
      // after the submit.
      for (const auto& image : state->surface_images) {
        VkSemaphoreSubmitInfo wait{VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO};
        wait.semaphore = image->surface->acquired;
        wait.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
        waits.push_back(wait);
        VkSemaphoreSubmitInfo signal = wait;
        signal.semaphore = image->surface->rendered;
        signals.push_back(signal);
        frames.push_back(image->surface);
      }
    }
    u64 serial = 0;
    VkResult result = VK_SUCCESS;
    {
      // The lock covers just the submit. The error check and the cleanup below run without it.
      std::lock_guard guard(device.queue_lock);
      serial = device.submit_locked(infos, waits, signals, result);
    }
    for (const auto& frame : frames) {
      frame->acquired_wait_serial = serial;
      frame->submitted = true;
    }
    for (auto& buffer : buffers) {
      // Runs even if the submit failed: the buffer counts as used up and cannot be submitted
      // again. The exchange takes the pool out of the state, so that from here on only the
      // disposal at this serial destroys it.
      auto& state = *buffer.state;
      state.submitted = true;
      VkDevice vk = device.device;
      VkCommandPool pool = std::exchange(state.pool, VK_NULL_HANDLE);
      device.dispose_at(serial, [vk, pool] { vkDestroyCommandPool(vk, pool, nullptr); });
      // Objects the commands used may go now; they wait for this submit.
      state.used.clear();
      state.surface_images.clear();
    }
    // Checked only after the cleanup, so a failed submit releases its command buffers like a
    // successful one.
    if (!device.check(result, "vkQueueSubmit2")) return;
    device.collect();
  });
}

// Sends any queued writes, waits until the GPU has finished everything submitted so far, then
// answers the map requests that this completes. False means the device was lost or a call failed;
// after those early returns the requests stay queued.
bool Device::poll_wait() const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&] {
    u64 target = 0;
    VkResult result = VK_SUCCESS;
    {
      std::lock_guard guard(device.queue_lock);
      // Needed even when no command buffers are at hand: a map request made after a queued write
      // waits for the next serial, which would otherwise not be reached.
      if (device.pending.commands != VK_NULL_HANDLE) device.submit_locked({}, {}, {}, result);
      target = device.last_submitted.load();
    }
    if (result == VK_ERROR_DEVICE_LOST) device.lose("vkQueueSubmit2 failed: VK_ERROR_DEVICE_LOST");
    if (device.lost) return false;
    if (!device.check(result, "vkQueueSubmit2")) return false;
    VkSemaphoreWaitInfo wait{VK_STRUCTURE_TYPE_SEMAPHORE_WAIT_INFO};
    wait.semaphoreCount = 1;
    wait.pSemaphores = &device.timeline;
    wait.pValues = &target;
    // The longest timeout possible, so in practice the call blocks until the work is done or the
    // device is lost.
    result = vkWaitSemaphores(device.device, &wait, UINT64_MAX);
    if (result == VK_ERROR_DEVICE_LOST) {
      device.lose("vkWaitSemaphores failed: VK_ERROR_DEVICE_LOST");
      return false;
    }
    if (!device.check(result, "vkWaitSemaphores")) return false;
    device.collect();

    // Held while the callbacks run, so that one thread at a time answers requests.
    std::lock_guard answering(device.map_answer_lock);
    // Read afresh instead of using target, because another thread may have submitted work that has
    // finished since.
    const u64 done = device.completed_serial();
    std::vector<detail::MapRequest> ready;
    {
      std::lock_guard guard(device.map_lock);
      // Moves requests still waiting to the front and keeps the order within both groups. With
      // serials 5, 8, 6 and 6 completed, 8 stays in the list and 5, then 6, are answered.
      auto split = std::stable_partition(device.map_requests.begin(), device.map_requests.end(),
                                         [&](const detail::MapRequest& r) { return r.serial > done; });
      std::move(split, device.map_requests.end(), std::back_inserter(ready));
      device.map_requests.erase(split, device.map_requests.end());
    }
    // The map lock is released by now, so a callback can ask for another mapping through
    // map_read_async, which takes that lock.
    for (auto& request : ready) {
      // The request does not keep its buffer alive. If the buffer is gone, the callback still runs
      // and is told false.
      auto buffer = request.buffer.lock();
      if (buffer) buffer->mapped = true;
      if (request.done) request.done(buffer != nullptr);
    }
    // Asked again because the device may have been lost while the requests were being answered.
    return !device.lost.load();
  });
}

// Only records the request; poll_wait sets the buffer to mapped and calls done. A request refused
// by the checks raises an error and its callback is not called.
void Buffer::map_read_async(std::function<void(bool)> done) const {
  auto& device = detail::device_of(impl ? impl->device : nullptr);
  detail::guarded(device, [&] {
    if (!(impl->usage & BufferUsage::map_read) || impl->host == nullptr)
      return device.raise(ErrorType::validation,
                          fmt::format("map_read_async: buffer \"{}\" lacks the map-read usage", impl->label));
    if (impl->mapped)
      return device.raise(ErrorType::validation, fmt::format("map_read_async: buffer \"{}\" is mapped", impl->label));
    // Queued writes not yet submitted will go out with the next serial, so the request has to wait
    // for that one. With 7 submitted last it waits for 8 if writes are open, otherwise for 7.
    const u64 serial = device.last_submitted.load() + (device.pending_open.load() ? 1 : 0);
    std::lock_guard guard(device.map_lock);
    device.map_requests.push_back(detail::MapRequest{impl, serial, std::move(done)});
  });
}

// Returns a view of the buffer's host memory, not a copy, so it must not be used once the buffer
// is gone. Before poll_wait has answered the request it raises an error and gives an empty span.
std::span<const u8> Buffer::mapped_range() const {
  auto& device = detail::device_of(impl ? impl->device : nullptr);
  if (!impl->mapped) {
    device.raise(ErrorType::validation, fmt::format("mapped_range: buffer \"{}\" is not mapped", impl->label));
    return {};
  }
  return {impl->host, impl->size};
}

// Clears only the flag that guards mapped_range and lets map_read_async be called again; the host
// pointer is left as it is. An empty handle is ignored.
void Buffer::unmap() const {
  if (impl) impl->mapped = false;
}

}  // namespace korv::gpu
