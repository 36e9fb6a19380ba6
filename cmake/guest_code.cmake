# Guest code for tests: PowerPC assembly (and C) turned into raw bytes at
# build time and embedded, with the addresses of its global symbols, into a
# C++ source. Tests load real encodings instead of hand-typed words.
#
#   korv_guest_code(TARGET target NAME name SOURCES a.s b.c [BASE 0x80003000]
#                   [CFLAGS ...] [LDFLAGS ...] [DOL ENTRY symbol])
#
# links into `target` a function `const korv::testing::GuestCode& guest_code_<name>()`.
# The code is linked to run at BASE (default 0x80003000); C sources are
# compiled freestanding for the console's processor, and the symbols they
# define are marked as compiled.
#
# With DOL (and ENTRY symbol), the embedded bytes are the linked program in
# the console's executable format instead of a flat image (the tool
# korv_elf_to_dol of libs/disc/testing converts it); the symbols stay.

find_program(KORV_PPC_AS powerpc-linux-gnu-as)
find_program(KORV_PPC_GCC powerpc-linux-gnu-gcc)
find_program(KORV_PPC_LD powerpc-linux-gnu-ld)
find_program(KORV_PPC_OBJCOPY powerpc-linux-gnu-objcopy)
find_program(KORV_PPC_NM powerpc-linux-gnu-nm)

function(korv_guest_code)
  cmake_parse_arguments(G "DOL" "TARGET;NAME;BASE;ENTRY" "SOURCES;CFLAGS;LDFLAGS" ${ARGN})
  if(NOT G_BASE)
    set(G_BASE 0x80003000)
  endif()
  if(NOT KORV_PPC_AS OR NOT KORV_PPC_LD OR NOT KORV_PPC_OBJCOPY OR NOT KORV_PPC_NM)
    message(FATAL_ERROR "guest code needs binutils-powerpc-linux-gnu (run scripts/setup)")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/guest/${G_NAME})
  set(objects)
  set(compiled_objects)
  foreach(src IN LISTS G_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE)
    get_filename_component(stem ${src} NAME_WE)
    get_filename_component(ext ${src} EXT)
    set(obj ${out}/${stem}.o)
    if(ext STREQUAL ".c")
      if(NOT KORV_PPC_GCC)
        message(FATAL_ERROR "guest C code needs gcc-powerpc-linux-gnu (run scripts/setup)")
      endif()
      add_custom_command(OUTPUT ${obj}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${KORV_PPC_GCC} -mcpu=750 -O2 -ffreestanding -nostdlib -fno-pic -mno-sdata
                -msoft-float ${G_CFLAGS} -MD -MF ${obj}.d -c ${abs} -o ${obj}
        DEPENDS ${abs} DEPFILE ${obj}.d VERBATIM)
      list(APPEND compiled_objects ${obj})
    else()
      # Sources may .include macro files that lie beside them.
      get_filename_component(dir ${abs} DIRECTORY)
      add_custom_command(OUTPUT ${obj}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${KORV_PPC_AS} -m750cl -many -mbig --noexecstack -I ${dir} --MD ${obj}.d -o ${obj} ${abs}
        DEPENDS ${abs} DEPFILE ${obj}.d VERBATIM)
    endif()
    list(APPEND objects ${obj})
  endforeach()
  if(NOT G_ENTRY)
    set(G_ENTRY 0)
  endif()
  # A linker script named after -T relinks the image when it changes.
  set(scripts)
  set(next_is_script OFF)
  foreach(flag IN LISTS G_LDFLAGS)
    if(next_is_script)
      list(APPEND scripts ${flag})
      set(next_is_script OFF)
    elseif(flag STREQUAL "-T")
      set(next_is_script ON)
    endif()
  endforeach()
  # The symbols the C sources define: code the compiler laid out, whose
  # frames, locals and saved registers are its own (see GuestSymbol).
  set(list_compiled ${CMAKE_COMMAND} -E touch ${out}/${G_NAME}.compiled)
  if(compiled_objects)
    set(list_compiled ${KORV_PPC_NM} -g --defined-only ${compiled_objects} > ${out}/${G_NAME}.compiled)
  endif()
  add_custom_command(OUTPUT ${out}/${G_NAME}.elf ${out}/${G_NAME}.bin ${out}/${G_NAME}.syms ${out}/${G_NAME}.compiled
    COMMAND ${KORV_PPC_LD} -EB -Ttext=${G_BASE} --no-dynamic-linker -static -e ${G_ENTRY} ${G_LDFLAGS} -o ${out}/${G_NAME}.elf ${objects}
    COMMAND ${KORV_PPC_OBJCOPY} -O binary ${out}/${G_NAME}.elf ${out}/${G_NAME}.bin
    COMMAND ${KORV_PPC_NM} -g --defined-only ${out}/${G_NAME}.elf > ${out}/${G_NAME}.syms
    COMMAND ${list_compiled}
    DEPENDS ${objects} ${scripts} VERBATIM)
  set(image ${out}/${G_NAME}.bin)
  if(G_DOL)
    set(image ${out}/${G_NAME}.dol)
    # A relinked converter that writes the same image changes nothing downstream.
    add_custom_command(OUTPUT ${image}
      COMMAND korv_elf_to_dol ${out}/${G_NAME}.elf ${image}.new
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${image}.new ${image}
      COMMAND ${CMAKE_COMMAND} -E remove ${image}.new
      DEPENDS ${out}/${G_NAME}.elf korv_elf_to_dol VERBATIM)
  endif()
  add_custom_command(OUTPUT ${out}/${G_NAME}.cpp
    COMMAND ${CMAKE_COMMAND} -DNAME=${G_NAME} -DBASE=${G_BASE} -DBIN=${image}
            -DSYMS=${out}/${G_NAME}.syms -DCOMPILED=${out}/${G_NAME}.compiled -DOUT=${out}/${G_NAME}.cpp
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_guest_code.cmake
    DEPENDS ${image} ${out}/${G_NAME}.syms ${out}/${G_NAME}.compiled ${CMAKE_SOURCE_DIR}/cmake/embed_guest_code.cmake
    VERBATIM)
  target_sources(${G_TARGET} PRIVATE ${out}/${G_NAME}.cpp)
  # Bytes and a table, named after the code: no use for the target's
  # precompiled headers, and in a target built in batches (cmake/test_batches.cmake)
  # 32 of them make one, as a compiler run of its own costs more than they.
  get_property(count TARGET ${G_TARGET} PROPERTY KORV_GUEST_CODE_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR batch "${count} / 32")
  math(EXPR count "${count} + 1")
  set_property(TARGET ${G_TARGET} PROPERTY KORV_GUEST_CODE_COUNT ${count})
  set_source_files_properties(${out}/${G_NAME}.cpp TARGET_DIRECTORY ${G_TARGET} PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON UNITY_GROUP guest${batch})
endfunction()
