/* The emission update of the lockstep tests at its guest address, its code
   range filled up with blr; the callees by address. */
SECTIONS {
  .t_emit 0x8039DAD4 : { *(.t_emit) FILL(0x4E800020); . = 4944; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
atan2f = 0x80022C30;
cosf = 0x80326240;
sinf = 0x803263D4;
PSMTXIdentity = 0x803421A4;
PSMTXCopy = 0x803421D0;
PSMTXConcat = 0x80342204;
PSMTXMultVec = 0x80342AA8;
PSVECNormalize = 0x80342DB8;
PSVECCrossProduct = 0x80342E58;
TUL_CObjGetUpVector = 0x80368E70;
TUL_Randf = 0x80380528;
__assert = 0x80388220;
tul_80398F0C = 0x80398F0C;
