# Guest code of the lockstep tests of the fighter's worn and attached items and
# of its attack records: the functions written from their steps at their
# guest addresses, and stand-ins of their callees that write their arguments
# to memory.
korv_guest_code(TARGET game_test_support NAME sub26c_attached_item SOURCES sub26c_attached_item.s BASE 0x8007FC7C
  LDFLAGS --defsym=it_8029A89C=0x8029A89C --defsym=it_8029A8F4=0x8029A8F4 --defsym=it_80294E78=0x80294E78
          --defsym=pl_800402D0=0x800402D0 --defsym=it_8029A748=0x8029A748 --defsym=ft_PlaySFX=0x80088148
          --defsym=ftCommon_8007FE84=0x8007FE84)
korv_guest_code(TARGET game_test_support NAME sub26c_sound_stand_in SOURCES sub26c_sound_stand_in.s BASE 0x80088148)
korv_guest_code(TARGET game_test_support NAME sub26c_spawn_stand_in SOURCES sub26c_spawn_stand_in.s BASE 0x8029A748)
korv_guest_code(TARGET game_test_support NAME sub26c_item_stand_ins SOURCES sub26c_item_stand_ins.s BASE 0x8029A89C)
korv_guest_code(TARGET game_test_support NAME sub26c_worn_scale_stand_in SOURCES sub26c_worn_scale_stand_in.s BASE 0x80294E78)
korv_guest_code(TARGET game_test_support NAME sub26c_mash_stats_stand_in SOURCES sub26c_mash_stats_stand_in.s BASE 0x800402D0)
korv_guest_code(TARGET game_test_support NAME sub26c_attack_records SOURCES sub26c_attack_records.s BASE 0x800892D4
  LDFLAGS --defsym=plAttack_80037B08=0x80037B08 --defsym=it_8026B6C8=0x8026B6C8)
korv_guest_code(TARGET game_test_support NAME sub26c_attack_stand_ins SOURCES sub26c_attack_stand_ins.s BASE 0x80037B08)
korv_guest_code(TARGET game_test_support NAME sub26c_item_kind_test_stand_in SOURCES sub26c_item_kind_test_stand_in.s
  BASE 0x8026B6C8)
