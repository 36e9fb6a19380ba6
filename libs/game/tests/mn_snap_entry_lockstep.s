# The snapshot album's entry at its guest address, written from its steps;
# callees are host stand-ins.
        .globl  mnSnap_80257F24
        .text
        .set    BASE, 0x80257F24

        .set    LOCK, 0x804D6BC8
        .set    MENU, 0x804A04F0
        .set    ALBUM, 0x804A0A10
        .set    ARCHIVE, 0x804D6BB8
        .set    JOBJ_KIND, 0x804D7849
        .set    PROC_BITS, 0x804D783F
        .set    CONSTS, 0x804DE000
        .set    SDA2, 0x804DF9E0
        .set    JFILE, 0x804D5078
        .set    JEXPR, 0x804D5070
        .set    VEXPR, 0x803F0280

        .macro  lc freg, off
        lfs     \freg, (CONSTS + \off - SDA2)(%r2)
        .endm

        # r25 = the file name, r24 = the joint expression
        .macro  need reg, line, expr
        cmplwi  \reg, 0
        bne     ok\@
        mr      %r3, %r25
        li      %r4, \line
        .ifc    \expr, JEXPR
        mr      %r5, %r24
        .else
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        .endif
        bl      __assert
ok\@:
        .endm

        .macro  dirty_a reg
        cmplwi  \reg, 0
        beq     clean\@
        lwz     %r0, 0x14(\reg)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     clean\@
        rlwinm. %r3, %r0, 0, 8, 8
        bne     mark\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     clean\@
mark\@: mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
clean\@:
        .endm

        .macro  li32 reg, value
        lis     \reg, (\value)@ha
        addi    \reg, \reg, (\value)@l
        .endm

        # destination/name pair k of the section list: registers or stack
        .macro  pair k, off, name
        .if     \k == 0
        addi    %r4, %r31, \off
        addi    %r5, %r23, \name - 0x803F0000
        .elseif \k == 1
        addi    %r6, %r31, \off
        addi    %r7, %r23, \name - 0x803F0000
        .elseif \k == 2
        addi    %r8, %r31, \off
        addi    %r9, %r23, \name - 0x803F0000
        .elseif \k == 3
        addi    %r10, %r31, \off
        addi    %r12, %r23, \name - 0x803F0000
        stw     %r12, 8(%r1)
        .else
        addi    %r0, %r31, \off
        stw     %r0, 8 + 8 * (\k - 4) + 4(%r1)
        addi    %r12, %r23, \name - 0x803F0000
        stw     %r12, 8 + 8 * (\k - 4) + 8(%r1)
        .endif
        .endm

        # GObj in \g gets the joint tree in r30, drawn by \cb on list \list
        .macro  attach g, cb, list
        lwz     %r3, \g(%r31)
        lis     %r4, JOBJ_KIND@ha
        lbz     %r4, JOBJ_KIND@l(%r4)
        mr      %r5, %r30
        bl      TUL_GObjObject_80390A70
        lwz     %r3, \g(%r31)
        addi    %r4, %r22, \cb - 0x80250000
        li      %r5, \list
        li      %r6, 128
        bl      GObj_SetupGXLink
        .endm

        .macro  anims model
        mr      %r3, %r30
        lwz     %r4, \model + 4(%r31)
        lwz     %r5, \model + 8(%r31)
        lwz     %r6, \model + 12(%r31)
        bl      TUL_JObjAddAnimAll
        .endm

        .macro  new_gobj g
        li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        stw     %r3, \g(%r31)
        .endm

        # f1 = frame +0x98's joint's texture AObj in r3
        .macro  aobj joint
        lwz     %r3, \joint(%r31)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x64(%r3)
        .endm

        # the text in r3 placed at x, y, z with scales sx, sy
        .macro  text_at x, y, z, sx, sy
        stw     %r3, 0x9C(%r1)
        lwz     %r3, 0x9C(%r1)
        lc      %f0, \x
        stfs    %f0, 0(%r3)
        lc      %f0, \y
        stfs    %f0, 4(%r3)
        lc      %f0, \z
        stfs    %f0, 8(%r3)
        lc      %f0, \sx
        stfs    %f0, 0x24(%r3)
        lc      %f0, \sy
        stfs    %f0, 0x28(%r3)
        stb     %r21, 0x4A(%r3)
        .endm

        # copy the translation of the joint in r3 to frame +\off
        .macro  copy_translation off
        mr      %r26, %r3
        need    %r26, 979, JEXPR
        addi    %r27, %r1, \off
        need    %r27, 980, VEXPR
        lwz     %r0, 0x38(%r26)
        stw     %r0, 0(%r27)
        lwz     %r0, 0x3C(%r26)
        stw     %r0, 4(%r27)
        lwz     %r0, 0x40(%r26)
        stw     %r0, 8(%r27)
        .endm

# constants at CONSTS: +0x10 0.0, +0x20 the conversion bias (2^52 + 2^31),
# +0x70 3.3, +0x54 10.0, then the text places from +0x80.
mnSnap_80257F24:
        stwu    %r1, -400(%r1)
        mflr    %r0
        stw     %r0, 404(%r1)
        stfd    %f31, 392(%r1)
        stfd    %f30, 384(%r1)
        stfd    %f29, 376(%r1)
        stmw    %r21, 332(%r1)
        li32    %r31, ALBUM
        li32    %r25, JFILE
        li32    %r24, JEXPR
        lis     %r23, 0x803F
        lis     %r22, 0x8025
        li      %r21, 1
        lis     %r3, LOCK@ha
        li      %r0, 5
        sth     %r0, LOCK@l(%r3)
        li32    %r4, MENU
        lbz     %r0, 0(%r4)
        stb     %r0, 1(%r4)
        li      %r0, 25
        stb     %r0, 0(%r4)
        li      %r0, 0
        sth     %r0, 2(%r4)
        bl      lb_8001CDB4
        mr      %r3, %r31
        li      %r4, 0x180
        bl      memzero
        li      %r0, 0
        stw     %r0, 0x11C(%r31)
        li      %r0, 6
        stw     %r0, 4(%r31)
        li      %r0, 0
        stw     %r0, 0x120(%r31)
        stw     %r0, 0x124(%r31)
        sth     %r0, 0x128(%r31)
        sth     %r0, 0x12A(%r31)

        pair    0, 0x018, 0x803F02EC
        pair    1, 0x01C, 0x803F0304
        pair    2, 0x020, 0x803F0320
        pair    3, 0x024, 0x803F0340
        pair    4, 0x028, 0x803F0364
        pair    5, 0x02C, 0x803F037C
        pair    6, 0x030, 0x803F0398
        pair    7, 0x034, 0x803F03B8
        pair    8, 0x038, 0x803F03DC
        pair    9, 0x03C, 0x803F03F8
        pair    10, 0x040, 0x803F0418
        pair    11, 0x044, 0x803F043C
        pair    12, 0x048, 0x803F0460
        pair    13, 0x058, 0x803F047C
        pair    14, 0x05C, 0x803F0494
        pair    15, 0x060, 0x803F04B0
        pair    16, 0x064, 0x803F04D0
        pair    17, 0x068, 0x803F04F4
        pair    18, 0x06C, 0x803F050C
        pair    19, 0x070, 0x803F0528
        pair    20, 0x074, 0x803F0548
        li      %r0, 0
        stw     %r0, 8 + 8 * 17 + 4(%r1)
        lis     %r3, ARCHIVE@ha
        lwz     %r3, ARCHIVE@l(%r3)
        crclr   6
        bl      lbArchive_LoadSections

        # the view model
        new_gobj 0x008
        lwz     %r3, 0x018(%r31)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        attach  0x008, 0x80253DB4, 4
        anims   0x018
        mr      %r3, %r30
        lc      %f1, 0x10
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r30
        addi    %r4, %r31, 0x078
        li      %r5, 8
        li      %r6, 9
        li      %r7, 10
        li      %r8, 11
        li      %r9, 12
        li      %r10, 13
        li      %r0, 6
        stw     %r0, 8(%r1)
        li      %r0, 2
        stw     %r0, 12(%r1)
        li      %r0, 1
        stw     %r0, 16(%r1)
        li      %r0, -1
        stw     %r0, 20(%r1)
        crclr   6
        bl      lb_80011E24
        lwz     %r0, 0x098(%r31)
        stw     %r0, 0x98(%r1)
        lwz     %r3, 0x98(%r1)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x08(%r3)
        lwz     %r3, 0x58(%r3)
        lwz     %r3, 0(%r3)
        stw     %r3, 0x17C(%r31)
        lwz     %r0, 0x140(%r31)
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0x120
        lwzx    %r0, %r31, %r12
        lwz     %r3, 0x090(%r31)
        li      %r4, 0x10
        cmpwi   %r0, 5
        blt     1f
        bl      TUL_JObjClearFlagsAll
        b       2f
1:      bl      TUL_JObjSetFlagsAll
2:      aobj    0x088
        lis     %r4, 0x2000
        bl      TUL_AObjSetFlags
        lwz     %r3, 0x08C(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        aobj    0x08C
        lis     %r4, 0x2000
        bl      TUL_AObjSetFlags
        lwz     %r3, 0x008(%r31)
        addi    %r4, %r22, 0x45C4
        li      %r5, 0
        bl      TUL_GObj_SetupProc

        # the slot model
        new_gobj 0x010
        lwz     %r3, 0x058(%r31)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        need    %r30, 932, JEXPR
        lc      %f0, 0x70
        stfs    %f0, 0x38(%r30)
        dirty_a %r30
        attach  0x010, 0x80253DE8, 4
        anims   0x058
        mr      %r3, %r30
        lc      %f1, 0x10
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r30
        bl      TUL_JObjAnimAll
        mr      %r3, %r30
        addi    %r4, %r31, 0x098
        li      %r5, 1
        li      %r6, 2
        li      %r7, 3
        li      %r8, 4
        li      %r9, -1
        crclr   6
        bl      lb_80011E24

        # the options model
        new_gobj 0x00C
        lwz     %r3, 0x028(%r31)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        attach  0x00C, 0x80253E1C, 6
        anims   0x028
        mr      %r3, %r30
        lc      %f1, 0x10
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r30
        bl      TUL_JObjAnimAll
        mr      %r3, %r30
        addi    %r4, %r31, 0x0A8
        li      %r5, 0
        li      %r6, 1
        li      %r7, 7
        li      %r8, 8
        li      %r9, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 0x0B0(%r31)
        copy_translation 0xAC
        lwz     %r3, 0x0B4(%r31)
        copy_translation 0xA0
        lfs     %f0, 0xA0(%r1)
        lfs     %f2, 0xAC(%r1)
        fsubs   %f31, %f0, %f2
        lfs     %f0, 0xA4(%r1)
        lfs     %f2, 0xB0(%r1)
        fsubs   %f30, %f0, %f2
        lfs     %f0, 0xA8(%r1)
        lfs     %f2, 0xB4(%r1)
        fsubs   %f29, %f0, %f2
        li      %r29, 0
option: lwz     %r3, 0x038(%r31)
        bl      TUL_JObjLoadJoint
        mr      %r28, %r3
        mr      %r3, %r28
        lwz     %r4, 0x03C(%r31)
        lwz     %r5, 0x040(%r31)
        lwz     %r6, 0x044(%r31)
        bl      TUL_JObjAddAnimAll
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        xoris   %r0, %r29, 0x8000
        stw     %r0, 0x14(%r1)
        lfd     %f1, 0x10(%r1)
        lfd     %f0, (CONSTS + 0x20 - SDA2)(%r2)
        fsub    %f1, %f1, %f0
        lfs     %f2, 0xAC(%r1)
        fmadds  %f2, %f31, %f1, %f2
        stfs    %f2, 0xA0(%r1)
        lfs     %f2, 0xB0(%r1)
        fmadds  %f2, %f30, %f1, %f2
        stfs    %f2, 0xA4(%r1)
        lfs     %f2, 0xB4(%r1)
        fmadds  %f2, %f29, %f1, %f2
        stfs    %f2, 0xA8(%r1)
        need    %r28, 916, JEXPR
        addi    %r27, %r1, 0xA0
        need    %r27, 917, VEXPR
        lwz     %r0, 0(%r27)
        stw     %r0, 0x38(%r28)
        lwz     %r0, 4(%r27)
        stw     %r0, 0x3C(%r28)
        lwz     %r0, 8(%r27)
        stw     %r0, 0x40(%r28)
        dirty_a %r28
        slwi    %r12, %r29, 2
        addi    %r12, %r12, 0x0B8
        stwx    %r28, %r31, %r12
        lwz     %r3, 0x0A8(%r31)
        mr      %r4, %r28
        bl      TUL_JObjAddChild
        addi    %r29, %r29, 1
        cmpwi   %r29, 5
        blt     option
        lwz     %r3, 0x048(%r31)
        bl      TUL_JObjLoadJoint
        stw     %r3, 0x98(%r1)
        stw     %r3, 0x0CC(%r31)
        mr      %r4, %r3
        lwz     %r3, 0x0A8(%r31)
        bl      TUL_JObjAddChild
        lwz     %r3, 0x98(%r1)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll

        # the texts
        li      %r29, 0
1:      li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        slwi    %r12, %r29, 2
        addi    %r12, %r12, 0x0F8
        stwx    %r3, %r31, %r12
        addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     1b
        lwz     %r3, 0x0F8(%r31)
        text_at 0x80, 0x84, 0x88, 0x8C, 0x90
        lwz     %r3, 0x0FC(%r31)
        text_at 0x80, 0x94, 0x88, 0x8C, 0x90
        lwz     %r3, 0x100(%r31)
        text_at 0x98, 0x84, 0x88, 0x8C, 0x90
        lwz     %r3, 0x104(%r31)
        text_at 0x98, 0x94, 0x88, 0x8C, 0x90
        li      %r29, 0
2:      li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        slwi    %r12, %r29, 2
        addi    %r12, %r12, 0x108
        stwx    %r3, %r31, %r12
        addi    %r29, %r29, 1
        cmpwi   %r29, 2
        blt     2b
        lwz     %r3, 0x108(%r31)
        text_at 0x9C, 0xA0, 0xA4, 0xA8, 0xA8
        lwz     %r3, 0x10C(%r31)
        text_at 0xAC, 0xA0, 0xA4, 0xA8, 0xA8
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x110(%r31)
        text_at 0xB0, 0xB4, 0xB8, 0xBC, 0xBC
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, 0x114(%r31)
        text_at 0xC0, 0xB4, 0xB8, 0xBC, 0xBC
        bl      mnSnap_80253964

        # the message model
        new_gobj 0x014
        lwz     %r3, 0x068(%r31)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        attach  0x014, 0x80253E5C, 6
        anims   0x068
        mr      %r3, %r30
        lc      %f1, 0x54
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r30
        bl      TUL_JObjAnimAll
        mr      %r3, %r30
        addi    %r4, %r31, 0x0D0
        li      %r5, 0
        li      %r6, 2
        li      %r7, 4
        li      %r8, 5
        li      %r9, 6
        li      %r10, 7
        li      %r0, 8
        stw     %r0, 8(%r1)
        li      %r0, 10
        stw     %r0, 12(%r1)
        li      %r0, 11
        stw     %r0, 16(%r1)
        li      %r0, 13
        stw     %r0, 20(%r1)
        li      %r0, -1
        stw     %r0, 24(%r1)
        crclr   6
        bl      lb_80011E24
        li      %r0, 0
        stw     %r0, 0x14C(%r31)

        # the leaving proc on a GObj of its own
        li      %r3, 0
        li      %r4, 1
        li      %r5, 128
        bl      GObj_Create
        addi    %r4, %r22, 0x7D7C
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lis     %r4, PROC_BITS@ha
        lbz     %r0, PROC_BITS@l(%r4)
        lbz     %r4, 0x0D(%r3)
        rlwimi  %r4, %r0, 4, 26, 27
        stb     %r4, 0x0D(%r3)

        lmw     %r21, 332(%r1)
        lfd     %f29, 376(%r1)
        lfd     %f30, 384(%r1)
        lfd     %f31, 392(%r1)
        lwz     %r0, 404(%r1)
        mtlr    %r0
        addi    %r1, %r1, 400
        blr

        .org    0x80257F24 + 2588 - BASE
