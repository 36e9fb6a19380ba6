# Guest code of the arrow's release lockstep test: the release written from
# its steps at its guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_arrow_release SOURCES item_hestor_arrow_release.s
  BASE 0x802A850C
  LDFLAGS --defsym=it_80275158=0x80275158 --defsym=it_802A8C7C=0x802A8C7C --defsym=ftLib_GetPartJObj=0x80086630
    --defsym=TUL_MtxGetRotation=0x80379C24 --defsym=it_8027429C=0x8027429C --defsym=it_8026B3A8=0x8026B3A8
    --defsym=__cvt_fp2unsigned=0x803228C0 --defsym=ftLib_GetFacingDir=0x800865C0 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
    --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=it_8026EA20=0x8026EA20)
