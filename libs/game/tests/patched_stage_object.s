# The stage map object's creation as the guest has it, written from its
# steps (the record's test at 0x801C154C, the patch site), and the playback
# code that clears the new record.
        .text
        .set    BASE, 0x803DFEA8
        .set    NO_RECORD, 0x803E0098 - BASE
        .set    FILE, 0x803E00C0 - BASE
        .set    NO_SCALE_JOINT, 0x803E00DC - BASE
        .set    NO_GOBJ, 0x803E00F8 - BASE
        .set    STAGE_DATAS, 0x803DFEDC - BASE
        .set    NO_ARCHIVE, 0x804D44F8 - 0x804DB6A0
        .set    JOBJ_KIND, 0x804D7849 - 0x804DB6A0
        .set    CAMERA_KIND, 0x804D784B - 0x804DB6A0
        .set    ONE, -0x4D1C

        # OSReport(\text, the file, \line)
        .macro  report text, line
        addi    %r3, %r27, \text
        addi    %r4, %r27, FILE
        li      %r5, \line
        crclr   6
        bl      OSReport
        .endm
        # the bit at \shift of the record's byte \at set to r3
        .macro  set_bit at, shift
        lbz     %r0, \at(%r26)
        rlwimi  %r0, %r3, \shift, 31 - \shift, 31 - \shift
        stb     %r0, \at(%r26)
        .endm
        # the scale joint from the template, at \buffer of the frame, into \reg
        .macro  scale_joint buffer, reg, loop
        lwz     %r3, 0x6B0(%r28)
        cmplwi  %r3, 0
        beq     1f
        lfs     %f0, 0(%r3)
        b       2f
1:      lfs     %f0, ONE(%r2)
2:      lis     %r3, 0x803B7E0C@ha
        addi    %r3, %r3, 0x803B7E0C@l
        addi    %r4, %r1, \buffer
        li      %r0, 16
        mtctr   %r0
3:      lwz     %r5, 0(%r3)
        addi    %r3, %r3, 4
        stw     %r5, 0(%r4)
        addi    %r4, %r4, 4
        bdnz    3b
        addi    %r4, %r1, \buffer
        stfs    %f0, 0x28(%r4)
        stfs    %f0, 0x24(%r4)
        stfs    %f0, 0x20(%r4)
        mr      %r3, %r4
        bl      TUL_JObjLoadJoint
        mr.     \reg, %r3
        bne     4f
        report  NO_SCALE_JOINT, 1220
\loop:  b       \loop
4:
        .endm

        .globl  Ground_GetStageGObj
Ground_GetStageGObj:                    # 0x801C14D0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -208(%r1)
        stmw    %r23, 0xAC(%r1)
        lis     %r27, BASE@ha
        addi    %r27, %r27, BASE@l
        lis     %r28, 0x8049E6C8@ha
        addi    %r28, %r28, 0x8049E6C8@l
        mr      %r30, %r3
        li      %r3, 3
        li      %r4, 5
        li      %r5, 0
        bl      GObj_Create
        mr.     %r31, %r3
        bne     1f
        report  NO_GOBJ, 1314
        li      %r3, 0
        b       exit
1:      li      %r3, 0x204
        bl      TUL_MemAlloc
        mr.     %r26, %r3
        bne     site
        report  NO_RECORD, 474
site:   cmplwi  %r26, 0                 # 0x801C154C: the patch site
        mr      %r6, %r26
        bne     2f
        mr      %r3, %r31
        bl      TUL_GObjFree
        li      %r3, 0
        b       exit
2:      mr      %r3, %r31
        li      %r4, 3
        lis     %r5, 0x801C0478@ha
        addi    %r5, %r5, 0x801C0478@l
        bl      GObj_InitUserData
        stw     %r30, 0x14(%r26)
        stw     %r31, 0x04(%r26)
        li      %r3, 0
        set_bit 0x10, 7
        set_bit 0x10, 6
        li      %r3, 1
        set_bit 0x10, 5
        li      %r0, 0
        stw     %r0, 0x08(%r26)
        stw     %r0, 0x0C(%r26)
        stw     %r0, 0x1C(%r26)
        li      %r3, 0
        set_bit 0x10, 2
        set_bit 0x10, 1
        lbz     %r0, 0x11(%r26)
        rlwinm  %r0, %r0, 0, 27, 31
        stb     %r0, 0x11(%r26)
        set_bit 0x10, 0
        li      %r0, 0
        stw     %r0, 0x18(%r26)
        set_bit 0x10, 4
        li      %r0, -1
        stw     %r0, 0x20(%r26)
        stw     %r0, 0x24(%r26)
        stw     %r0, 0x28(%r26)
        stw     %r0, 0x2C(%r26)
        stw     %r0, 0x30(%r26)
        stw     %r0, 0x34(%r26)
        stw     %r0, 0x38(%r26)
        stw     %r0, 0x3C(%r26)
        mr      %r3, %r31
        bl      grMaterial_801C95C4
        bl      grDatFiles_GetArchive
        mr.     %r24, %r3
        bne     3f
        addi    %r3, %r27, FILE
        li      %r4, 1358
        addi    %r5, %r13, NO_ARCHIVE
        bl      __assert
3:      lwz     %r3, 4(%r24)
        lwz     %r0, 0xC(%r3)
        cmpw    %r30, %r0
        bge     empty
        mr      %r3, %r30
        bl      grDatFiles_801C6330
        mr      %r29, %r3
        mulli   %r25, %r30, 52
        lwz     %r3, 4(%r29)
        lwz     %r3, 8(%r3)
        add     %r25, %r3, %r25
        lwz     %r24, 0(%r25)
        mr      %r3, %r24
        bl      TUL_JObjLoadJoint
        mr      %r23, %r3
        mr      %r3, %r30
        mr      %r4, %r23
        mr      %r5, %r24
        bl      Ground_801C34AC
        scale_joint 0x58, %r24, hang1
        mr      %r3, %r23
        mr      %r4, %r24
        bl      TUL_JObjAddNext
        cmplwi  %r24, 0
        bne     5f
        mr      %r3, %r31
        bl      TUL_GObjFree
        report  NO_SCALE_JOINT, 1373
        li      %r3, 0
        b       exit
5:      lwz     %r0, 0x88(%r28)
        addi    %r3, %r27, STAGE_DATAS
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        lwz     %r3, 4(%r3)
        mulli   %r0, %r30, 20
        add     %r3, %r3, %r0
        lbz     %r0, 16(%r3)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     6f
        lwz     %r0, 0x10(%r25)
        cmplwi  %r0, 0
        beq     6f
        li      %r3, 3
        li      %r4, 5
        li      %r5, 0
        bl      GObj_Create
        mr      %r23, %r3
        lwz     %r3, 0x10(%r25)
        bl      lb_80013B14
        mr      %r27, %r3
        mr      %r3, %r23
        lbz     %r4, CAMERA_KIND(%r13)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r23
        lis     %r4, 0x801C5F60@ha
        addi    %r4, %r4, 0x801C5F60@l
        li      %r5, 5
        bl      GObj_SetupGXLinkMax
        li      %r0, 8
        stw     %r0, 0x24(%r23)
        li      %r0, 0
        stw     %r0, 0x20(%r23)
        stw     %r23, 0x18(%r26)
        mr      %r3, %r27
        bl      Ground_801C2BD4
6:      mr      %r3, %r31
        lbz     %r4, JOBJ_KIND(%r13)
        mr      %r5, %r24
        bl      TUL_GObjObject_80390A70
        lwz     %r29, 0x30(%r25)
        lwz     %r28, 0x2C(%r25)
        b       8f
7:      mr      %r3, %r31
        lha     %r4, 0(%r28)
        bl      Ground_801C3FA4
        cmplwi  %r3, 0
        beq     9f
        bl      lb_8000F9F8
9:      addi    %r28, %r28, 2
        addi    %r29, %r29, -1
8:      cmplwi  %r29, 0
        bne     7b
        b       procs
empty:  bl      TUL_JObjAlloc
        mr.     %r25, %r3
        beq     10f
        addi    %r3, %r25, 0x44
        bl      PSMTXIdentity
        li      %r0, 0
        stw     %r0, 0x74(%r25)
10:     scale_joint 0x14, %r23, hang2
        mr      %r3, %r25
        mr      %r4, %r23
        bl      TUL_JObjAddNext
        cmplwi  %r23, 0
        bne     11f
        mr      %r3, %r31
        bl      TUL_GObjFree
        report  NO_SCALE_JOINT, 1432
        li      %r3, 0
        b       exit
11:     mr      %r3, %r31
        lbz     %r4, JOBJ_KIND(%r13)
        mr      %r5, %r23
        bl      TUL_GObjObject_80390A70
procs:  mr      %r3, %r31
        lis     %r4, 0x801C1CD0@ha
        addi    %r4, %r4, 0x801C1CD0@l
        li      %r5, 1
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        lis     %r4, 0x801C1D38@ha
        addi    %r4, %r4, 0x801C1D38@l
        li      %r5, 4
        bl      TUL_GObj_SetupProc
        mr      %r3, %r31
        mr      %r4, %r30
        bl      Ground_801C2BBC
        mr      %r3, %r31
exit:   lmw     %r23, 0xAC(%r1)
        lwz     %r0, 0xD4(%r1)
        addi    %r1, %r1, 208
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  clear_ground
clear_ground:
        li      %r4, 0x204
        lis     %r12, 0x8000
        ori     %r12, %r12, 0xC160
        mtctr   %r12
        bctrl
        cmplwi  %r26, 0
        nop
        .long   0
