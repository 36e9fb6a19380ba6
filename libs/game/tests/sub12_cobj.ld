/* The camera functions of the lockstep tests at their guest addresses, each
   code range filled up with blr; the callees by address. */
SECTIONS {
  .t_erase 0x803676F8 : { *(.t_erase) FILL(0x4E800020); . = 380; }
  .t_reqanim 0x80367B08 : { *(.t_reqanim) FILL(0x4E800020); . = 96; }
  .t_projection 0x80367B68 : { *(.t_projection) FILL(0x4E800020); . = 192; }
  .t_normal 0x80367C28 : { *(.t_normal) FILL(0x4E800020); . = 648; }
  .t_top 0x80367EB0 : { *(.t_top) FILL(0x4E800020); . = 584; }
  .t_bottom 0x803680F8 : { *(.t_bottom) FILL(0x4E800020); . = 684; }
  .t_current 0x80368458 : { *(.t_current) FILL(0x4E800020); . = 432; }
  .t_eyevector 0x8036885C : { *(.t_eyevector) FILL(0x4E800020); . = 428; }
  .t_normcheck 0x80368B0C : { *(.t_normcheck) FILL(0x4E800020); . = 180; }
  .t_roll2upvec 0x80368BC0 : { *(.t_roll2upvec) FILL(0x4E800020); . = 688; }
  .t_getup 0x80368E70 : { *(.t_getup) FILL(0x4E800020); . = 580; }
  .t_setup 0x803690B4 : { *(.t_setup) FILL(0x4E800020); . = 564; }
  .t_left 0x803692E8 : { *(.t_left) FILL(0x4E800020); . = 636; }
  .t_setroll 0x803699C0 : { *(.t_setroll) FILL(0x4E800020); . = 520; }
  .t_gettop 0x80369C50 : { *(.t_gettop) FILL(0x4E800020); . = 148; }
  .t_getbottom 0x80369D18 : { *(.t_getbottom) FILL(0x4E800020); . = 152; }
  .t_getleft 0x80369DE4 : { *(.t_getleft) FILL(0x4E800020); . = 160; }
  .t_getright 0x80369EB8 : { *(.t_getright) FILL(0x4E800020); . = 156; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
_TUL_ZListClear = 0x80374910;
C_MTXLookAt = 0x80342734;
GXSetProjection = 0x803412BC;
GXSetScissor = 0x8034175C;
GXSetViewport = 0x803416EC;
GXSetViewportJitter = 0x803415D0;
MTXFrustum = 0x80342B50;
MTXOrtho = 0x80342CBC;
MTXPerspective = 0x80342BEC;
PSMTXMultVecSR = 0x80342AFC;
PSMTXRotAxisRad = 0x80342530;
PSVECCrossProduct = 0x80342E58;
PSVECDotProduct = 0x80342E38;
PSVECNormalize = 0x80342DB8;
PSVECSubtract = 0x80342D78;
TUL_AObjReqAnim = 0x8036410C;
TUL_CObjClearFlags = 0x8036A270;
TUL_CObjGetEyePosition = 0x80368784;
TUL_CObjGetFar = 0x80369FB0;
TUL_CObjGetInterest = 0x803686AC;
TUL_CObjGetNear = 0x80369F88;
TUL_CObjGetProjectionType = 0x8036A12C;
TUL_CObjMtxIsDirty = 0x80369574;
TUL_CObjSetFlags = 0x8036A258;
TUL_CObjSetMtxDirty = 0x80369564;
TUL_EraseRect = 0x80374AA0;
TUL_GetCurrentRenderPass = 0x80375530;
TUL_Vozaz = 0x80388278;
TUL_WObjGetPosition = 0x8037D720;
TUL_WObjReqAnim = 0x8037D094;
VIGetNextField = 0x803501EC;
__cvt_fp2unsigned = 0x803228C0;
atan2f = 0x80022C30;
tanf = 0x803261BC;
