# Shaders: GLSL compiled to SPIR-V by glslc at build time, checked with
# spirv-val and embedded into a C++ source.
#
#   korv_shaders(TARGET target SOURCES a.vert b.frag ...)
#
# links into `target` one function per source,
#   std::span<const std::uint32_t> korv::shaders::<stem>_<stage>()
# (for a.vert: a_vert()); declare it where it is used.

find_program(KORV_GLSLC glslc)
find_program(KORV_SPIRV_VAL spirv-val)

function(korv_shaders)
  cmake_parse_arguments(S "" "TARGET" "SOURCES" ${ARGN})
  if(NOT KORV_GLSLC OR NOT KORV_SPIRV_VAL)
    message(FATAL_ERROR "shaders need glslc and spirv-val (run scripts/setup)")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/shaders)
  foreach(src IN LISTS S_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE)
    get_filename_component(stem ${src} NAME_WE)
    get_filename_component(ext ${src} EXT)
    string(SUBSTRING ${ext} 1 -1 stage)
    set(name ${stem}_${stage})
    set(spv ${out}/${name}.spv)
    add_custom_command(OUTPUT ${spv}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND ${KORV_GLSLC} --target-env=vulkan1.3 -O -Werror -MD -MF ${spv}.d -o ${spv} ${abs}
      COMMAND ${KORV_SPIRV_VAL} --target-env vulkan1.3 ${spv}
      DEPENDS ${abs} DEPFILE ${spv}.d VERBATIM
      COMMENT "Compiling shader ${src}")
    add_custom_command(OUTPUT ${out}/${name}.cpp
      COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DSPV=${spv} -DOUT=${out}/${name}.cpp
              -P ${CMAKE_SOURCE_DIR}/cmake/embed_spirv.cmake
      DEPENDS ${spv} ${CMAKE_SOURCE_DIR}/cmake/embed_spirv.cmake VERBATIM)
    target_sources(${S_TARGET} PRIVATE ${out}/${name}.cpp)
  endforeach()
endfunction()
