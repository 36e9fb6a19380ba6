/*
 * Runs the copy as two render passes: the first writes luma and chroma pairs into an integer
 * texture, the second reads that texture and writes the RGBA frame. Clamping, register decoding,
 * scale and row choice come from the CPU side's functions or repeat them, and the products of the
 * colour conversion are computed here as tables for the decode pass. Pipelines, uniform buffers
 * and the green table are built once, while the textures, bind groups and row buffer are made per
 * copy because they depend on its size or its source.
 */
#include "render/xfb_gpu.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/efb.h"

namespace korv::shaders {
std::span<const std::uint32_t> xfb_vert();
std::span<const std::uint32_t> xfb_encode_frag();
std::span<const std::uint32_t> xfb_decode_frag();
}  // namespace korv::shaders

namespace korv::render {

namespace {

// Eight parameter words and 256 gamma entries of one word each: 264 x 4.
constexpr u64 kEncodeBytes = 1056;
// A head of four words and four tables of 256 floats: 16 + 4 x 1024.
constexpr u64 kDecodeBytes = 4112;
constexpr u64 kGreenEntries = 65536;

template <class T>
std::span<const u8> as_bytes(const std::vector<T>& v) {
  // A view into the vector's storage, valid until the vector is resized or destroyed.
  return {reinterpret_cast<const u8*>(v.data()), v.size() * sizeof(T)};
}

// A table of 256 single-precision products (i - offset) x factor.
void put_table(std::vector<f32>& out, i32 offset, f32 factor) {
  // With offset 16 and factor 1.164, entry 235 is 219 x 1.164, about 254.9, and entry 0 is
  // negative; clamping is left for after the sums.
  for (i32 i = 0; i < 256; ++i) out.push_back(f32(i - offset) * factor);
}

}  // namespace

gpu::RenderPipeline xfb_pipeline(const gpu::Device& device, const gpu::BindGroupLayout& layout,
                                 const gpu::ShaderModule& module, const char* fragment_entry,
                                 gpu::TextureFormat target) {
  // Both pipelines share the "vs" entry and differ in fragment entry, layout and target format.
  // The entry's name doubles as the label.
  return device.create_render_pipeline({fragment_entry,
                                        device.create_pipeline_layout({fragment_entry, {layout}}),
                                        {module, "vs", {}},
                                        std::nullopt,
                                        gpu::FragmentState{module, fragment_entry, {{target, std::nullopt}}}});
}

XfbGpu new_xfb_gpu(const gpu::Device& device, const gpu::Queue& queue) {
  using gpu::ShaderStage;
  using Buffer = gpu::BufferBindingLayout;
  using Texture = gpu::TextureBindingLayout;
  XfbGpu x;
  x.module = device.create_shader_module({"xfb",
                                          {{"vs", ShaderStage::vertex, shaders::xfb_vert()},
                                           {"encode", ShaderStage::fragment, shaders::xfb_encode_frag()},
                                           {"decode", ShaderStage::fragment, shaders::xfb_decode_frag()}}});
  // The binding numbers here and in decode_layout have to agree with the bind groups xfb_copy_gpu
  // makes.
  x.encode_layout = device.create_bind_group_layout(
      {"xfb encode",
       {{0, ShaderStage::fragment, Texture{Texture::SampleType::float_unfilterable}},
        {1, ShaderStage::fragment, Buffer{Buffer::Type::uniform, false, kEncodeBytes}}}});
  // The row buffer grows with the output height, so its entry asks for a single u32, while the
  // others state their full size.
  x.decode_layout = device.create_bind_group_layout(
      {"xfb decode",
       {{0, ShaderStage::fragment, Texture{Texture::SampleType::uint}},
        {1, ShaderStage::fragment, Buffer{Buffer::Type::uniform, false, kDecodeBytes}},
        {2, ShaderStage::fragment, Buffer{Buffer::Type::read_only_storage, false, 4}},
        {3, ShaderStage::fragment, Buffer{Buffer::Type::read_only_storage, false, kGreenEntries * 4}}}});
  // The encode target holds unnormalised integers, and the decode layout's uint sample type has to
  // match it.
  x.encode = xfb_pipeline(device, x.encode_layout, x.module, "encode", gpu::TextureFormat::rg8_uint);
  x.decode = xfb_pipeline(device, x.decode_layout, x.module, "decode", gpu::TextureFormat::rgba8_unorm);
  x.encode_uniforms =
      device.create_buffer({"xfb", kEncodeBytes, gpu::BufferUsage::uniform | gpu::BufferUsage::copy_dst});
  x.decode_uniforms =
      device.create_buffer({"xfb", kDecodeBytes, gpu::BufferUsage::uniform | gpu::BufferUsage::copy_dst});
  x.green = device.create_buffer(
      {"xfb green", kGreenEntries * 4, gpu::BufferUsage::storage | gpu::BufferUsage::copy_dst});
  // Holds luma with the U term already subtracted, which is why the decode uniforms carry no 0.392
  // table. Y 235 with U 128 sits at 235 x 256 + 128 = 60288 and is about 254.9.
  std::vector<f32> green(kGreenEntries);
  for (i32 y = 0; y < 256; ++y)
    for (i32 u = 0; u < 256; ++u) green[size_t(y) * 256 + u] = f32(y - 16) * 1.164f - f32(u - 128) * 0.392f;
  queue.write_buffer(x.green, 0, as_bytes(green));
  return x;
}

VideoFrame xfb_copy_gpu(const XfbGpu& x, const gpu::Device& device, const gpu::Queue& queue,
                        const gpu::TextureView& efb, const gx::BpRegisters& bp, u32 copy_value, const CopyRect& rect) {
  CopyRect r = rect;  // inside the EFB, as the CPU form keeps it
  r.right = std::min(r.right, kEfbWidth);
  r.bottom = std::min(r.bottom, kEfbHeight);
  r.left = std::min(r.left, r.right);
  r.top = std::min(r.top, r.bottom);
  const u32 width = r.right - r.left, height = r.bottom - r.top;
  // A height of 0 gives 0 rows here, so the frame returned early still has consistent sizes.
  const XfbScale scale = xfb_vertical_scale(bp, copy_value, height);
  VideoFrame frame{{}, std::nullopt, width, scale.rows};
  // Has to precede the row table, as xfb_source_row needs a height of at least 1, and the
  // textures, which would have no area.
  if (width == 0 || height == 0 || scale.rows == 0) return frame;

  const XfbEncoding e = xfb_encoding(bp, copy_value, r);
  // These eight words and the gamma entries, widened from bytes to words, fill kEncodeBytes
  // exactly; adding a word means changing that constant too.
  std::vector<u32> encode = {e.left, r.top, e.first_row, e.last_row, e.width, e.w_prev, e.w_mid, e.w_next};
  encode.insert(encode.end(), e.gamma.begin(), e.gamma.end());
  queue.write_buffer(x.encode_uniforms, 0, as_bytes(encode));
  std::vector<f32> decode;
  decode.reserve(kDecodeBytes / 4);
  f32 head[4];
  const u32 words[4] = {width, 0, 0, 0};
  // Copies the bits instead of converting: width 640 stays the word 0x280, where a conversion to
  // float would store 0x44200000.
  std::memcpy(head, words, sizeof head);
  decode.insert(decode.end(), head, head + 4);
  // Luma, V for red, V for green and U for blue, in this order. The factors repeat those of
  // decode_xfb_row, and the two paths give equal results only while they match.
  put_table(decode, 16, 1.164f);
  put_table(decode, 128, 1.596f);
  put_table(decode, 128, 0.813f);
  put_table(decode, 128, 2.017f);
  queue.write_buffer(x.decode_uniforms, 0, as_bytes(decode));
  std::vector<u32> rows(scale.rows);
  // Rows are chosen here with the CPU path's function, so the choice does not depend on how a GPU
  // divides floats.
  for (u32 y = 0; y < scale.rows; ++y) rows[y] = xfb_source_row(scale, y, height);
  const auto rows_buffer = device.create_buffer(
      {"xfb rows", u64(rows.size()) * 4, gpu::BufferUsage::storage | gpu::BufferUsage::copy_dst});
  queue.write_buffer(rows_buffer, 0, as_bytes(rows));

  // Has the rectangle's height, not the output's: the vertical scale is applied when the decode
  // pass picks rows. It is a target first and a shader input afterwards, hence both usages.
  const auto yuyv = device.create_texture({"xfb yuyv",
                                           {width, height},
                                           1,
                                           gpu::TextureFormat::rg8_uint,
                                           gpu::TextureUsage::texture_binding | gpu::TextureUsage::render_attachment});
  const auto yuyv_view = yuyv.create_view();
  auto out = device.create_texture({"xfb",
                                    {width, scale.rows},
                                    1,
                                    gpu::TextureFormat::rgba8_unorm,
                                    gpu::TextureUsage::copy_src | gpu::TextureUsage::texture_binding |
                                        gpu::TextureUsage::render_attachment});
  const auto encode_group = device.create_bind_group(
      {"xfb encode", x.encode_layout, {{0, efb}, {1, gpu::BufferBinding{x.encode_uniforms, 0, 0}}}});
  const auto decode_group = device.create_bind_group({"xfb decode",
                                                      x.decode_layout,
                                                      {{0, yuyv_view},
                                                       {1, gpu::BufferBinding{x.decode_uniforms, 0, 0}},
                                                       {2, gpu::BufferBinding{rows_buffer, 0, 0}},
                                                       {3, gpu::BufferBinding{x.green, 0, 0}}}});
  auto encoder = device.create_command_encoder("xfb");
  auto pass = encoder.begin_render_pass({"xfb encode", {{yuyv_view, std::nullopt, true}}, std::nullopt});
  pass.set_pipeline(x.encode);
  pass.set_bind_group(0, encode_group);
  // Three vertices with no vertex buffer set.
  pass.draw(3);
  pass.end();
  // Needs a pass of its own, since a texture cannot be sampled in the pass that renders to it.
  pass = encoder.begin_render_pass({"xfb decode", {{out.create_view(), std::nullopt, true}}, std::nullopt});
  pass.set_pipeline(x.decode);
  pass.set_bind_group(0, decode_group);
  pass.draw(3);
  pass.end();
  // Submitted before returning, because the next copy overwrites the uniform buffers these passes
  // read.
  queue.submit(encoder.finish());
  frame.texture = std::move(out);
  return frame;
}

}  // namespace korv::render
