# The fighter pools' set-up, written from its steps.
korv_guest_code(TARGET game_test_support NAME patched_fighter_pools SOURCES patched_fighter_pools.s BASE 0x800679B0
  LDFLAGS --defsym=TUL_ObjAllocInit=0x8037AD48 --defsym=ft_800852B0=0x800852B0
          --defsym=Fighter_LoadCommonData=0x80067ABC --defsym=ft_8008549C=0x8008549C
          --defsym=ftCo_8009F4A4=0x8009F4A4 --defsym=ftCo_800C8064=0x800C8064 --defsym=ftCo_800C8F6C=0x800C8F6C)
