# The arena stage's display-object step, written from its blocks, with the
# playback code that answers the watched player's visibility from a box.
korv_guest_code(TARGET game_test_support NAME patched_arena_display SOURCES patched_arena_display.s BASE 0x801D2344
  LDFLAGS --defsym=grArdvale_801D4194=0x801D4194 --defsym=grArdvale_801D39A0=0x801D39A0
          --defsym=grArdvale_801D3A0C=0x801D3A0C --defsym=grArdvale_801D3BBC=0x801D3BBC
          --defsym=grArdvale_801D3F40=0x801D3F40 --defsym=grArdvale_801D2A60=0x801D2A60
          --defsym=Player_GetEntity=0x80034110 --defsym=Player_8003219C=0x8003219C
          --defsym=grArdvale_801D32D0=0x801D32D0)
