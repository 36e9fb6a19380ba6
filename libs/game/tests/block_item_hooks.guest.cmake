# Guest code of the shared held-item hooks' lockstep test, written from their
# steps at two kinds' addresses; the callees are the test's stand-ins.
set(block_item_hooks_callees --defsym=itIsHeavy=0x8026B2B4 --defsym=ftAnim_80070CC4=0x80070CC4
  --defsym=ftAnim_80070FB4=0x80070FB4)
korv_guest_code(TARGET game_test_support NAME block_item_hooks_group0 SOURCES block_item_hooks_group0.s
  BASE 0x80124598 LDFLAGS ${block_item_hooks_callees})
korv_guest_code(TARGET game_test_support NAME block_item_hooks_group1 SOURCES block_item_hooks_group1.s
  BASE 0x8012BBAC LDFLAGS ${block_item_hooks_callees})
korv_guest_code(TARGET game_test_support NAME block_item_hooks_lattik SOURCES block_item_hooks_lattik.s
  BASE 0x8014A698 LDFLAGS ${block_item_hooks_callees})
korv_guest_code(TARGET game_test_support NAME block_item_hooks_elsewhere SOURCES block_item_hooks_elsewhere.s
  BASE 0x80930000)
