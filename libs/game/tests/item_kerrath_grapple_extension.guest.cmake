# Guest code of the grapple's extension lockstep test: the extension step
# written from its blocks at its guest address; the matrix, assert, joint,
# capsule, targeting, vector, segment, random and follow functions it calls
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_kerrath_grapple_extension
  SOURCES item_kerrath_grapple_extension.s BASE 0x802B9328
  LDFLAGS --defsym=PSMTXIdentity=0x803421A4 --defsym=__assert=0x80388220
          --defsym=TUL_JObjSetupMatrixSub=0x80373078 --defsym=ftColl_8007AFF8=0x8007AFF8
          --defsym=it_802B7160=0x802B7160 --defsym=ftCo_800A4A40=0x800A4A40
          --defsym=lbVector_Normalize=0x8000D2EC --defsym=it_802A4420=0x802A4420
          --defsym=it_802A3D90=0x802A3D90 --defsym=TUL_Randf=0x80380528
          --defsym=it_802A3C98=0x802A3C98 --defsym=it_802A43EC=0x802A43EC
          --defsym=it_802A43B8=0x802A43B8 --defsym=it_802B900C=0x802B900C)
