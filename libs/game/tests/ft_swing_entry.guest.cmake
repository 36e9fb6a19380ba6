# Guest code of the swing entry's lockstep test, written from its steps at
# its guest address.
korv_guest_code(TARGET game_test_support NAME ft_swing_entry SOURCES ft_swing_entry.s BASE 0x800CCF58
  LDFLAGS --defsym=ftpickupitem_80094790=0x80094790 --defsym=__assert=0x80388220 --defsym=itGetKind=0x8026B300
  --defsym=OSReport=0x803456A8 --defsym=ftCo_800CD350=0x800CD350 --defsym=ftCo_800CD418=0x800CD418
  --defsym=ftCo_800CD4E0=0x800CD4E0 --defsym=ftCo_800CD5A8=0x800CD5A8 --defsym=ftCo_800CD82C=0x800CD82C
  --defsym=ftCo_800CDAB4=0x800CDAB4)
