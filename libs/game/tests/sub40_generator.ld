/* The generator functions of the lockstep tests at their guest addresses,
   each code range filled up with blr; the callees by address. */
SECTIONS {
  .t_alloc 0x8039D9C8 : { *(.t_alloc) FILL(0x4E800020); . = 268; }
  .t_pass 0x8039EE24 : { *(.t_pass) FILL(0x4E800020); . = 392; }
  .t_create 0x8039F05C : { *(.t_create) FILL(0x4E800020); . = 1648; }
  /DISCARD/ : { *(.text) *(.data) *(.bss) }
}
memset = 0x80003100;
TUL_JObjUnref = 0x8037115C;
TUL_ObjAlloc = 0x8037ABC8;
TUL_SListRemove = 0x8037E67C;
TUL_Randf = 0x80380528;
tul_8039D214 = 0x8039D214;
tul_8039D3AC = 0x8039D3AC;
tul_8039D71C = 0x8039D71C;
tul_8039DAD4 = 0x8039DAD4;
tul_8039D9C8 = 0x8039D9C8;
atan2f = 0x80022C30;
psAddGeneratorAppSRT_begin = 0x803A4294;
