# Guest code of the final stage's second lockstep test, written from the
# steps of the functions at their guest addresses: the demo set-up, the sway
# object's on-init, the background sequence's per-frame driver and the start
# of a colour fade. Their callees are stand-ins of the test.
        .text
        .set    BASE, 0x8021A620
        # Constants from r2, where the test puts them.
        .set    K_ZERO, 0x7F00
        .set    K_ONE, 0x7F04
        .set    K_MINUS_ONE, 0x7F08
        .set    K_T, 0x7F0C
        .set    K_U, 0x7F10
        .set    K_1800, 0x7F14
        .set    K_180, 0x7F18
        .set    K_58, 0x7F1C
        .set    K_HP1, 0x7F20
        .set    K_HP3, 0x7F24
        .set    K_HP5, 0x7F28
        .set    K_HP7, 0x7F2C
        .set    K_HP9, 0x7F30
        .set    K_HP12, 0x7F34
        .set    K_UBIAS, 0x7F38
        .set    K_SBIAS, 0x7F40
        .set    JOINT_FILE, 0x497C - 0xB6A0
        .set    JOINT_NULL, 0x4984 - 0xB6A0
        .set    NO_OBJECT, 0x4970 - 0xB6A0
        .set    NO_RECORD, 0x4978 - 0xB6A0

        # r3 := the unit's file name
        .macro  file_name
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7EB0
        .endm

# The demo set-up: for kind 26 the background objects go and the platform halts.
        .globl  grLast_OnDemoInit
grLast_OnDemoInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        cmpwi   %r3, 26
        bne     9f
        .irp    n, 4, 5, 6, 7, 8, 9
        li      %r3, \n
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     1f
        bl      Ground_801C4A08
1:
        .endr
        li      %r3, 1
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        bne     2f
        file_name
        li      %r4, 80
        addi    %r5, %r13, NO_OBJECT
        bl      __assert
2:
        li      %r3, 3
        bl      Ground_GetMapGObj
        mr.     %r31, %r3
        bne     3f
        file_name
        li      %r4, 83
        addi    %r5, %r13, NO_OBJECT
        bl      __assert
3:
        lwz     %r31, 0x2C(%r31)
        cmplwi  %r31, 0
        bne     4f
        file_name
        li      %r4, 84
        addi    %r5, %r13, NO_RECORD
        bl      __assert
4:
        lbz     %r0, 0xC4(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 6, 25, 25     # halted
        stb     %r0, 0xC4(%r31)
9:
        lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

# The sway object's on-init.
        .org    0x8021AC30 - BASE
        .globl  grLast_8021AC30
grLast_8021AC30:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        stw     %r29, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        bl      grMaterial_801C94D8
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xC4(%r31)
        stfs    %f0, 0xC8(%r31)
        stfs    %f0, 0xCC(%r31)
        stfs    %f0, 0xD0(%r31)

        # the acceleration at \off: T r + U, its sign drawn
        .macro  accel off
        bl      TUL_Randf
        lfs     %f2, K_T(%r2)
        lfs     %f3, K_U(%r2)
        fmadds  %f0, %f2, %f1, %f3
        stfs    %f0, \off(%r31)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     1f
        lfs     %f1, K_MINUS_ONE(%r2)
        b       2f
1:
        lfs     %f1, K_ONE(%r2)
2:
        lfs     %f0, \off(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r31)
        .endm

        accel   0xD4
        accel   0xD8
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xDC(%r31)
        li      %r0, 0
        stw     %r0, 0xE0(%r31)
        mr      %r3, %r30
        li      %r4, 5
        bl      Ground_801C3FA4
        mr.     %r29, %r3
        lis     %r4, 0x803C
        addi    %r4, %r4, -0x7B80       # grLast_803B8480
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x10(%r1)
        stw     %r6, 0x14(%r1)
        stw     %r7, 0x18(%r1)
        bne     3f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 760
        addi    %r5, %r13, JOINT_NULL
        bl      __assert
3:
        addi    %r0, %r1, 0x10
        cmplwi  %r0, 0
        bne     4f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 761
        lis     %r5, 0x803C
        addi    %r5, %r5, -0x7B74
        bl      __assert
4:
        stw     %r5, 0x2C(%r29)
        stw     %r6, 0x30(%r29)
        stw     %r7, 0x34(%r29)
        cmplwi  %r29, 0
        beq     5f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6       # 0x02000000
        bne     5f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 8, 8       # 0x00800000
        bne     6f
        rlwinm. %r0, %r0, 0, 25, 25     # 0x40
        bne     5f
6:
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
5:
        lbz     %r0, 0x11(%r31)
        li      %r3, 2
        rlwimi  %r0, %r3, 5, 24, 26     # draw_pass
        stb     %r0, 0x11(%r31)
        lwz     %r0, 0x2C(%r1)
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        lwz     %r29, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

# The background sequence's per-frame driver.
        .org    0x8021B2E8 - BASE
        .globl  grLast_8021B2E8
grLast_8021B2E8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x48(%r1)
        stw     %r31, 0x44(%r1)
        stw     %r30, 0x40(%r1)
        stw     %r29, 0x3C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      Stage_80225194
        cmplwi  %r3, 0xB0
        beq     10f
        bl      Stage_80225194
        cmplwi  %r3, 0xFB
        bne     20f
10:
        bl      gm_8016ECE8
        lwz     %r0, 0xC4(%r31)
        rlwinm  %r0, %r0, 18, 16, 31    # bg_state
        .irp    p, 1, 3, 5, 7, 9, 12
        cmpwi   %r0, \p
        bne     11f
        lfs     %f0, K_HP\p(%r2)
        b       18f
11:
        .endr
        b       30f
18:
        fcmpo   %cr0, %f1, %f0
        bge     30f
        b       19f
20:
        lfs     %f0, 0xC8(%r31)
        lfs     %f1, K_1800(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     30f
19:
        lbz     %r0, 0xC6(%r31)
        ori     %r0, %r0, 0x20          # state_due
        stb     %r0, 0xC6(%r31)
30:
        lfs     %f0, 0xC8(%r31)
        lfs     %f1, K_ONE(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xC8(%r31)
        lwz     %r0, 0xC4(%r31)
        rlwinm  %r0, %r0, 18, 16, 31
        cmpwi   %r0, 9
        beq     40f
        cmpwi   %r0, 10
        beq     50f
        cmpwi   %r0, 11
        beq     60f
        cmpwi   %r0, 15
        beq     70f
        b       90f
40:
        lwz     %r3, 0xD8(%r31)
        lwz     %r29, 0x2C(%r3)
        lfs     %f1, K_ONE(%r2)
        lfs     %f0, K_180(%r2)
        fdivs   %f1, %f1, %f0
        lfs     %f0, 0xDC(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xDC(%r29)
        lfs     %f0, 0xDC(%r29)
        lfs     %f1, K_ONE(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     90f
        stfs    %f1, 0xDC(%r29)
        b       90f
50:
        lwz     %r3, 0xD8(%r31)
        lwz     %r29, 0x2C(%r3)
        lfs     %f1, K_ONE(%r2)
        lfs     %f0, K_58(%r2)
        fdivs   %f1, %f1, %f0
        lfs     %f0, 0xDC(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xDC(%r29)
        lfs     %f0, 0xDC(%r29)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     60f
        stfs    %f1, 0xDC(%r29)
60:
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        b       90f
70:
        lbz     %r0, 0xC6(%r31)
        rlwinm. %r0, %r0, 0, 27, 27     # fade_idle
        beq     90f
        addi    %r3, %r1, 0x2C
        bl      Ground_801C2090
71:
        .irp    b, 0x30, 0x31, 0x32
        li      %r3, 2
        bl      TUL_Randi
        mulli   %r0, %r3, 30
        stb     %r0, \b(%r1)
        .endr
        lbz     %r0, 0x30(%r1)
        cmplwi  %r0, 30
        bne     72f
        lbz     %r0, 0x31(%r1)
        cmplwi  %r0, 30
        bne     72f
        lbz     %r0, 0x32(%r1)
        cmplwi  %r0, 30
        beq     71b
72:
        lbz     %r3, 0x30(%r1)
        lbz     %r0, 0x2C(%r1)
        cmplw   %r3, %r0
        bne     73f
        lbz     %r3, 0x31(%r1)
        lbz     %r0, 0x2D(%r1)
        cmplw   %r3, %r0
        bne     73f
        lbz     %r3, 0x31(%r1)
        lbz     %r0, 0x2D(%r1)
        cmplw   %r3, %r0
        beq     71b
73:
        li      %r3, 60
        bl      TUL_Randi
        addi    %r0, %r3, 60
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r3, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        lfd     %f0, 0x18(%r1)
        lfd     %f1, K_SBIAS(%r2)
        fsubs   %f1, %f0, %f1
        lwz     %r0, 0x30(%r1)
        stw     %r0, 0x8(%r1)
        addi    %r4, %r1, -12
        clrrwi  %r4, %r4, 4
        stw     %r1, 0(%r4)
        mr      %r1, %r4
        lwz     %r5, 0(%r1)
        lwz     %r0, 0x8(%r5)
        stw     %r0, 0x8(%r1)
        addi    %r4, %r1, 0x8
        mr      %r3, %r30
        bl      grLast_8021C40C
        lwz     %r1, 0(%r1)
90:
        mr      %r3, %r30
        bl      grLast_8021C500
        lwz     %r0, 0x4C(%r1)
        lwz     %r31, 0x44(%r1)
        lwz     %r30, 0x40(%r1)
        lwz     %r29, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x48
        blr

# The start of a colour fade.
        .org    0x8021C40C - BASE
        .globl  grLast_8021C40C
grLast_8021C40C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x60(%r1)
        stfd    %f31, 0x58(%r1)
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        addi    %r3, %r1, 0x18
        bl      Ground_801C2090
        lis     %r0, 0x4330
        lfd     %f1, K_UBIAS(%r2)

        # the single at \to(r31) := the byte at \from(\base), through \slot(r1)
        .macro  tofloat from, base, slot, to
        lbz     %r3, \from(\base)
        stw     %r0, \slot(%r1)
        stw     %r3, \slot + 4(%r1)
        lfd     %f0, \slot(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, \to(%r31)
        .endm

        tofloat 0, %r30, 0x20, 0xE4
        tofloat 1, %r30, 0x28, 0xE8
        tofloat 2, %r30, 0x30, 0xEC
        tofloat 0x18, %r1, 0x38, 0xF4
        tofloat 0x19, %r1, 0x40, 0xF8
        tofloat 0x1A, %r1, 0x48, 0xFC
        stfs    %f31, 0x104(%r31)
        lbz     %r0, 0xC6(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 4, 27, 27     # fade_idle
        stb     %r0, 0xC6(%r31)
        lwz     %r0, 0x64(%r1)
        lfd     %f31, 0x58(%r1)
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x60
        blr
