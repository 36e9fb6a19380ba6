# Guest code of the particle drawing's lockstep tests: the drawing function at
# its guest address, written from its steps, with its callees by address.
korv_guest_code(TARGET game_test_support NAME sub40_psdisp_lock SOURCES sub40_psdisp_lock.s BASE 0x803A0088
  LDFLAGS --defsym=particleSort=0x8039FC70 --defsym=psSetupTevInvalidState=0x803A3A50
          --defsym=psSetupTevCommon=0x803A3920 --defsym=psSetupTev=0x803A3A5C --defsym=TUL_FogSet=0x8037D970
          --defsym=GXSetChanMatColor=0x8033E3F4 --defsym=GXSetChanAmbColor=0x8033E28C
          --defsym=GXSetTevColor=0x803401EC --defsym=GXSetZCompLoc=0x80340E38
          --defsym=TUL_CObjGetCurrent=0x8036A288 --defsym=TUL_CObjGetViewingMtx=0x803695F0
          --defsym=PSMTXInverse=0x80342320 --defsym=GXGetProjectionv=0x80341390
          --defsym=GXLoadPosMtxImm=0x80341494 --defsym=GXSetCurrentMtx=0x80341510
          --defsym=GXEnableTexOffsets=0x8033D2EC --defsym=GXSetCullMode=0x8033D350 --defsym=GXSetArray=0x8033C80C
          --defsym=GXSetVtxAttrFmt=0x8033C414 --defsym=TUL_StateInvalidate=0x80361FC4
          --defsym=GXSetBlendMode=0x80340C3C --defsym=OSReport=0x803456A8 --defsym=GXSetAlphaCompare=0x8034051C
          --defsym=GXSetNumChans=0x8033E55C --defsym=GXSetChanCtrl=0x8033E5A8 --defsym=getColorPrimEnv=0x8039FA28
          --defsym=GXSetZMode=0x80340DC0 --defsym=PSMTXScale=0x80342668 --defsym=GXLoadTexMtxImm=0x8034154C
          --defsym=GXSetTexCoordGen2=0x8033C8A8 --defsym=calcTornadoLastPos=0x8039F89C
          --defsym=atan2f=0x80022C30 --defsym=PSMTXRotAxisRad=0x80342530 --defsym=setVtxDesc=0x8039F78C
          --defsym=GXBegin=0x8033D0DC --defsym=TUL_MtxSRT=0x8037A250 --defsym=PSMTXConcat=0x80342204
          --defsym=PSMTXIdentity=0x803421A4 --defsym=TUL_MtxGetScale=0x80379F88 --defsym=PSMTXCopy=0x803421D0
          --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240 --defsym=getColorMatAmb=0x8039FB74
          --defsym=TUL_LObjGetLightMaskAttnFunc=0x803653EC --defsym=TUL_LObjGetLightMaskDiffuse=0x803653E4
          --defsym=TUL_LObjGetActiveByID=0x8036540C --defsym=TUL_MulColor=0x8037A780
          --defsym=GXInitTlutObj=0x8033F024 --defsym=GXLoadTlut=0x8033F06C --defsym=GXInitTexObj=0x8033E9B0
          --defsym=GXInitTexObjCI=0x8033EC24 --defsym=GXInitTexObjLOD=0x8033EC6C --defsym=GXLoadTexObj=0x8033EFD0
          --defsym=__assert=0x80388220 --defsym=GXSetLineWidth=0x8033D240 --defsym=GXSetPointSize=0x8033D298)
