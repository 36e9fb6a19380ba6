# The fighter's creation as the guest has it, written from its steps (the
# instruction after the record's allocation at 0x80068EEC, the patch site),
# and the playback code that clears each new record over the pool's size.
        .text
        .set    JOBJ_KIND, 0x804D7849 - 0x804DB6A0
        .set    ONE, 0x804D8250 - 0x804DF9E0
        .set    HEIGHT_UNIT, 0x804D8268 - 0x804DF9E0
        .globl  Fighter_Create
Fighter_Create:                         # 0x80068E98
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 0x44(%r1)
        stw     %r30, 0x40(%r1)
        stw     %r29, 0x3C(%r1)
        stw     %r28, 0x38(%r1)
        mr      %r29, %r3
        li      %r3, 4
        li      %r4, 8
        li      %r5, 0
        bl      GObj_Create
        lis     %r4, 0x80080E18@ha
        mr      %r31, %r3
        addi    %r4, %r4, 0x80080E18@l
        li      %r5, 5
        li      %r6, 0
        bl      GObj_SetupGXLink
        lis     %r3, 0x80458FD0@ha
        addi    %r3, %r3, 0x80458FD0@l
        bl      TUL_ObjAlloc
        lis     %r4, 0x8046             # 0x80068EEC: the patch site
        mr      %r30, %r3
        addi    %r3, %r4, 0x80458FFC@l
        bl      TUL_ObjAlloc
        stw     %r3, 0x2D8(%r30)
        mr      %r3, %r31
        li      %r4, 4
        lis     %r5, 0x8006DABC@ha
        addi    %r5, %r5, 0x8006DABC@l
        mr      %r6, %r30
        bl      GObj_InitUserData
        lwz     %r3, 0(%r29)
        bl      ftData_8008572C
        mr      %r3, %r31
        mr      %r4, %r29
        bl      Fighter_UnkInitLoad_80068914
        lwz     %r0, 4(%r30)
        lis     %r3, 0x803C26FC@ha
        addi    %r3, %r3, 0x803C26FC@l
        lbzx    %r3, %r3, %r0
        bl      efAsync_LoadSync
        lwz     %r3, 4(%r30)
        lbz     %r4, 0x619(%r30)
        bl      ftData_80085820
        lwz     %r28, 0x2C(%r31)
        lis     %r3, 0x803C0EC0@ha
        lwz     %r0, 4(%r28)
        addi    %r3, %r3, 0x803C0EC0@l
        slwi    %r0, %r0, 3
        lwzx    %r3, %r3, %r0
        lbz     %r0, 0x619(%r28)
        mulli   %r0, %r0, 24
        lwzx    %r0, %r3, %r0
        stw     %r0, 0x108(%r28)
        bl      ftPartsPObjSetDefaultClass
        lwz     %r3, 0x108(%r28)
        bl      TUL_JObjLoadJoint
        mr      %r28, %r3
        bl      ftPartsPObjClearDefaultClass
        mr      %r3, %r28
        bl      ftParts_80073758
        mr      %r3, %r31
        lbz     %r4, JOBJ_KIND(%r13)
        mr      %r5, %r28
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        bl      ftData_80085B10
        mr      %r3, %r30
        bl      ftParts_80074E58
        mr      %r3, %r31
        bl      ftParts_SetupParts
        mr      %r3, %r31
        bl      ftAnim_80070308
        mr      %r3, %r31
        bl      ftCo_800C884C
        lis     %r3, 0x8049E6C8@ha
        addi    %r3, %r3, 0x8049E6C8@l
        lwz     %r0, 0x88(%r3)
        cmpwi   %r0, 27
        bne     1f
        lwz     %r3, -0x514C(%r13)
        lwz     %r0, 0x7E4(%r3)
        stw     %r0, 0x3C(%r30)
        b       2f
1:      lfs     %f0, ONE(%r2)
        stfs    %f0, 0x3C(%r30)
2:      mr      %r3, %r31
        bl      ftParts_800749CC
        mr      %r3, %r31
        bl      ftAnim_8007077C
        mr      %r3, %r30
        bl      ftCo_8009CF84
        mr      %r3, %r31
        bl      ftAnim_8006FE48
        mr      %r3, %r30
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r30)
        slwi    %r0, %r3, 4
        lwzx    %r28, %r4, %r0
        cmplwi  %r28, 0
        bne     3f
        addi    %r3, %r13, -0x7CA0
        li      %r4, 979
        addi    %r5, %r13, -0x7C98
        bl      __assert
3:      lwz     %r3, 0x38(%r28)
        lwz     %r0, 0x3C(%r28)
        stw     %r3, 8(%r1)
        stw     %r0, 12(%r1)
        lwz     %r0, 0x40(%r28)
        stw     %r0, 16(%r1)
        lfs     %f1, 12(%r1)
        lfs     %f0, HEIGHT_UNIT(%r2)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x1A6C(%r30)
        mr      %r3, %r28
        li      %r4, 0
        addi    %r5, %r1, 8
        bl      lb_8000B1CC
        mr      %r3, %r30
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r30)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        lfs     %f1, 20(%r1)
        lfs     %f0, 8(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1A70(%r30)
        lfs     %f1, 24(%r1)
        lfs     %f0, 12(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1A74(%r30)
        lfs     %f1, 28(%r1)
        lfs     %f0, 16(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1A78(%r30)
        mr      %r3, %r30
        bl      ftCo_8009F578
        lwz     %r0, 4(%r30)
        lis     %r3, 0x803C1154@ha
        addi    %r3, %r3, 0x803C1154@l
        slwi    %r0, %r0, 2
        lwzx    %r12, %r3, %r0
        cmplwi  %r12, 0
        beq     4f
        mtlr    %r12
        mr      %r3, %r31
        blrl
4:      lwz     %r28, 0x2C(%r31)
        lbz     %r0, 0x2229(%r28)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     5f
        mr      %r3, %r28
        li      %r4, 35
        bl      ftData_80085E50
        bl      lbAnim_8001E8F8
        stfs    %f1, 0x2EC(%r28)
        lbz     %r0, 0x2228(%r28)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     5f
        mr      %r3, %r28
        li      %r4, 7
        bl      ftData_80085E50
        bl      lbAnim_8001E8F8
        stfs    %f1, 0x2DC(%r28)
        mr      %r3, %r28
        li      %r4, 8
        bl      ftData_80085E50
        bl      lbAnim_8001E8F8
        stfs    %f1, 0x2E0(%r28)
        mr      %r3, %r28
        li      %r4, 9
        bl      ftData_80085E50
        bl      lbAnim_8001E8F8
        stfs    %f1, 0x2E4(%r28)
        mr      %r3, %r28
        li      %r4, 37
        bl      ftData_80085E50
        bl      lbAnim_8001E8F8
        stfs    %f1, 0x2E8(%r28)
5:      mr      %r3, %r31
        bl      ftColl_8007B320
        bl      Camera_80029020
        stw     %r3, 0x890(%r30)
        addi    %r3, %r30, 0x20A4
        lwz     %r4, 0x28(%r31)
        bl      lbShadow_8000ED54
        mr      %r3, %r31
        lis     %r4, 0x8006A1BC@ha
        addi    %r4, %r4, 0x8006A1BC@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006A360@ha
        addi    %r4, %r4, 0x8006A360@l
        li      %r5, 1
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006ABA0@ha
        addi    %r4, %r4, 0x8006ABA0@l
        li      %r5, 2
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006AD10@ha
        addi    %r4, %r4, 0x8006AD10@l
        li      %r5, 3
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006B82C@ha
        addi    %r4, %r4, 0x8006B82C@l
        li      %r5, 4
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006C27C@ha
        addi    %r4, %r4, 0x8006C27C@l
        li      %r5, 6
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006C5F4@ha
        addi    %r4, %r4, 0x8006C5F4@l
        li      %r5, 7
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006C624@ha
        addi    %r4, %r4, 0x8006C624@l
        li      %r5, 8
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006C80C@ha
        addi    %r4, %r4, 0x8006C80C@l
        li      %r5, 9
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006CA5C@ha
        addi    %r4, %r4, 0x8006CA5C@l
        li      %r5, 12
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006CB94@ha
        addi    %r4, %r4, 0x8006CB94@l
        li      %r5, 13
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006D1EC@ha
        addi    %r4, %r4, 0x8006D1EC@l
        li      %r5, 14
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006D9AC@ha
        addi    %r4, %r4, 0x8006D9AC@l
        li      %r5, 16
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006D9EC@ha
        addi    %r4, %r4, 0x8006D9EC@l
        li      %r5, 18
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x8006DA4C@ha
        addi    %r4, %r4, 0x8006DA4C@l
        li      %r5, 22
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        bl      Fighter_Spawn
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 27
        bne     6f
        mr      %r3, %r31
        bl      ftVt_MS_341_8014FE10
        b       9f
6:      cmpwi   %r0, 28
        bne     7f
        mr      %r3, %r31
        bl      ftSr_Init_80155FCC
        b       9f
7:      lbz     %r0, 6(%r29)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     8f
        mr      %r3, %r31
        bl      ftCo_800BFD04
        b       9f
8:      lbz     %r3, 0xC(%r30)
        bl      Player_GetFlagsBit3
        cmpwi   %r3, 0
        beq     10f
        mr      %r3, %r31
        bl      ftCo_800C61B0
        b       9f
10:     lbz     %r0, 0x2229(%r30)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     11f
        mr      %r3, %r31
        bl      ftCommon_8007D92C
        b       9f
11:     lis     %r3, 0x803C0588@ha
        addi    %r3, %r3, 0x803C0588@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x803C057C@ha
        addi    %r3, %r3, 0x803C057C@l
        li      %r4, 1065
        addi    %r5, %r13, -0x7C90
        bl      __assert
9:      mr      %r3, %r31
        bl      ftLib_DisableInput
        mr      %r3, %r31
        lwz     %r0, 0x4C(%r1)
        lwz     %r31, 0x44(%r1)
        lwz     %r30, 0x40(%r1)
        lwz     %r29, 0x3C(%r1)
        lwz     %r28, 0x38(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  clear_record
clear_record:
        mr      %r30, %r3
        lis     %r4, 0x8045
        ori     %r4, %r4, 0x8FD0
        lwz     %r4, 0x20(%r4)
        lis     %r12, 0x8000
        ori     %r12, %r12, 0xC160
        mtctr   %r12
        bctrl
        mr      %r3, %r30
        lis     %r4, 0x8046
        nop
        .long   0
