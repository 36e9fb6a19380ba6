# Guest code of the trophy display sorts' lockstep test: the quicksorts by a
# single key and by an integer key, written from their steps at their guest
# addresses.
korv_guest_code(TARGET game_test_support NAME ty_display_sort_lockstep SOURCES ty_display_sort_lockstep.s
  BASE 0x8031830C)
