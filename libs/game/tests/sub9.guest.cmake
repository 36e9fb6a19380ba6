# Guest code of the animation tests: the functions of each unit written from
# their steps at their guest addresses, each function's range filled up with
# blr by a linker script.
korv_guest_code(TARGET game_tests NAME sub9_spline SOURCES sub9_spline.s BASE 0x80378A34
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/sub9_spline.ld --defsym=sqrtf__Ff=0x8000D5BC)
