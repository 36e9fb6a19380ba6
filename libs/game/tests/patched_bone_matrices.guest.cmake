# The fighter's dynamic-bone step, written from its steps, with the
# playback code.
korv_guest_code(TARGET game_test_support NAME patched_bone_matrices SOURCES patched_bone_matrices.s BASE 0x8009DD94
  LDFLAGS --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=TUL_JObjSetupMatrixSub=0x80373078
          --defsym=ftColl_8007AF60=0x8007AF60 --defsym=ftCo_8009E614=0x8009E614 --defsym=lb_8001044C=0x8001044C)
