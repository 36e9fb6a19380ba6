# The jungle stage capture object's per-frame process at its guest address,
# written from its steps, each call placed at the return address the steps
# give it (padding with nops in between): the turning machine, the angle and
# its wrap, the turning joint's setter inline, the capture point, the rate
# machine and the capture machine with the launch descriptor. Constants are
# read through r2 and r13 from the small-data words the test writes; callees
# are linked by address.

        .set    BASE, 0x801D577C
        .set    REST, -0x4A40
        .set    SCALE, -0x4A38
        .set    UNIT, -0x4A34
        .set    PERIOD, -0x4A30
        .set    FLOOR, -0x4A28
        .set    OFFSET, -0x4A20
        .set    LUNIT, -0x4A18
        .set    PARAM, -0x4D20
        .set    HEADER_FILE, -0x7084
        .set    NO_JOINT, -0x707C
        .set    FALSE_TEXT, -0x7088
        .set    FILE, 0x803E1858
        .set    QUATERNION, 0x803E1864
        .set    TEMPLATE, 0x803B7FB0

        .globl  grMobrath_801D577C

        # nops up to the call whose return address is \ret
        .macro  call_at ret, target
        .if     (. - grMobrath_801D577C) > (\ret - 4 - BASE)
        .error  "the code before a call site is too long"
        .endif
        .rept   ((\ret - 4 - BASE) - (. - grMobrath_801D577C)) / 4
        nop
        .endr
        bl      \target
        .endm

        # r3 = the value between a (r29) and b (r4), sites \up and \down
        .macro  range up, down
        cmpw    %r29, %r4
        bge     81f
        subf    %r3, %r29, %r4
        call_at \up, TUL_Randi
        add     %r3, %r29, %r3
        b       83f
81:     cmpw    %r4, %r29
        bge     82f
        subf    %r3, %r4, %r29
        mr      %r29, %r4
        call_at \down, TUL_Randi
        add     %r3, %r29, %r3
        b       83f
82:     mr      %r3, %r4
83:
        .endm

        # r29 and r4 = the truncations of the floats at \a and \b of P
        .macro  float_bounds a, b
        lfs     %f0, \a(%r28)
        fctiwz  %f0, %f0
        stfd    %f0, 72(%r1)
        lwz     %r29, 76(%r1)
        lfs     %f0, \b(%r28)
        fctiwz  %f0, %f0
        stfd    %f0, 80(%r1)
        lwz     %r4, 84(%r1)
        .endm

grMobrath_801D577C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stmw    %r27, 108(%r1)
        mr      %r27, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 1
        call_at 0x801D57A4, Ground_801C3FA4
        mr      %r30, %r3
        lwz     %r28, PARAM(%r13)
        lha     %r0, 0xC4(%r31)
        cmpwi   %r0, 2
        beq     10f
        cmpwi   %r0, 3
        beq     10f
        cmpwi   %r0, 0
        beq     20f
        cmpwi   %r0, 1
        beq     30f
        b       40f
        # coast and approach
10:     lfs     %f1, 0xE0(%r31)
        lfs     %f2, 0x34(%r28)
        lfs     %f3, UNIT(%r2)
        fmuls   %f2, %f3, %f2
        fdivs   %f4, %f1, %f2
        fmuls   %f4, %f1, %f4
        lfs     %f5, SCALE(%r2)
        fmuls   %f4, %f5, %f4
        lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     11f
        lfs     %f6, 0xD4(%r31)
        lfs     %f7, 0xD8(%r31)
        fsubs   %f6, %f6, %f7
        b       12f
11:     fcmpo   %cr0, %f1, %f0
        blt     13f
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, 505
        addi    %r5, %r13, FALSE_TEXT
        call_at 0x801D5834, __assert
13:     lfs     %f6, 0xD8(%r31)
        lfs     %f7, 0xD4(%r31)
        fsubs   %f6, %f6, %f7
12:     fcmpo   %cr0, %f6, %f0
        bge     14f
        lfd     %f8, PERIOD(%r2)
        fadd    %f6, %f6, %f8
        frsp    %f6, %f6
14:     lfs     %f9, 0xE0(%r31)
        fcmpo   %cr0, %f9, %f0
        bge     15f
        fneg    %f9, %f9
15:     fcmpo   %cr0, %f6, %f4
        blt     16f
        fcmpo   %cr0, %f6, %f9
        blt     16f
        lha     %r0, 0xC4(%r31)
        cmpwi   %r0, 2
        bne     40f
        li      %r0, 3
        sth     %r0, 0xC4(%r31)
        b       40f
16:     lha     %r0, 0xC4(%r31)
        cmpwi   %r0, 3
        bne     40f
        li      %r0, 0
        sth     %r0, 0xC4(%r31)
        b       40f
        # settle
20:     lfs     %f1, 0xE0(%r31)
        lfs     %f0, REST(%r2)
        lfs     %f2, 0x34(%r28)
        lfs     %f3, UNIT(%r2)
        fmuls   %f2, %f3, %f2
        fcmpo   %cr0, %f1, %f0
        ble     23f
        fcmpo   %cr0, %f1, %f2
        bge     21f
        stfs    %f0, 0xE0(%r31)
        lfs     %f4, 0xD4(%r31)
        stfs    %f4, 0xD8(%r31)
        b       25f
21:     fsubs   %f1, %f1, %f2
        stfs    %f1, 0xE0(%r31)
        b       25f
23:     fcmpo   %cr0, %f1, %f0
        bge     25f
        fneg    %f5, %f2
        fcmpo   %cr0, %f1, %f5
        ble     24f
        stfs    %f0, 0xE0(%r31)
        lfs     %f4, 0xD4(%r31)
        stfs    %f4, 0xD8(%r31)
        b       25f
24:     fadds   %f1, %f1, %f2
        stfs    %f1, 0xE0(%r31)
25:     lha     %r3, 0xCC(%r31)
        subi    %r3, %r3, 1
        sth     %r3, 0xCC(%r31)
        lha     %r3, 0xCC(%r31)
        cmpwi   %r3, 0
        bge     40f
        li      %r0, 1
        sth     %r0, 0xC4(%r31)
        li      %r3, 2
        call_at 0x801D5944, TUL_Randi
        lfs     %f2, 0x34(%r28)
        lfs     %f3, UNIT(%r2)
        fmuls   %f2, %f3, %f2
        cmpwi   %r3, 0
        bne     26f
        fneg    %f2, %f2
26:     stfs    %f2, 0xDC(%r31)
        float_bounds 0x3C, 0x40
        range   0x801D59C0, 0x801D59E4
        sth     %r3, 0xCC(%r31)
        b       40f
        # spin-up
30:     lfs     %f1, 0xE0(%r31)
        lfs     %f2, 0xDC(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xE0(%r31)
        lfs     %f2, 0x38(%r28)
        lfs     %f3, UNIT(%r2)
        fmuls   %f2, %f3, %f2
        lfs     %f1, 0xE0(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     31f
        stfs    %f2, 0xE0(%r31)
        b       32f
31:     fneg    %f3, %f2
        fcmpo   %cr0, %f1, %f3
        bge     32f
        stfs    %f3, 0xE0(%r31)
32:     lha     %r3, 0xCC(%r31)
        subi    %r0, %r3, 1
        sth     %r0, 0xCC(%r31)
        cmpwi   %r3, 0
        bge     40f
        li      %r0, 2
        sth     %r0, 0xC4(%r31)
        float_bounds 0x2C, 0x30
        range   0x801D5AA4, 0x801D5AC8
        sth     %r3, 0xCC(%r31)
        call_at 0x801D5AE0, grMobrath_801D8314
        stfs    %f1, 0xD4(%r31)
        # the angle
40:     lfs     %f1, 0xD8(%r31)
        lfs     %f2, 0xE0(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xD8(%r31)
        lfs     %f1, 0xD8(%r31)
        lfd     %f2, PERIOD(%r2)
        fcmpo   %cr0, %f1, %f2
        ble     41f
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xD8(%r31)
        b       42f
41:     lfd     %f3, FLOOR(%r2)
        fcmpo   %cr0, %f1, %f3
        bge     42f
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xD8(%r31)
        # the turning joint
42:     lfs     %f31, 0xD8(%r31)
        cmpwi   %r30, 0
        bne     43f
        addi    %r3, %r13, HEADER_FILE
        li      %r4, 681
        addi    %r5, %r13, NO_JOINT
        call_at 0x801D5B48, __assert
43:     lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0002
        beq     44f
        addi    %r3, %r13, HEADER_FILE
        li      %r4, 682
        lis     %r5, QUATERNION@ha
        addi    %r5, %r5, QUATERNION@l
        call_at 0x801D5B68, __assert
44:     stfs    %f31, 0x24(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     46f
        cmpwi   %r30, 0
        beq     46f
        lwz     %r0, 0x14(%r30)
        andis.  %r12, %r0, 0x0080
        bne     45f
        andi.   %r12, %r0, 0x40
        bne     46f
45:     mr      %r3, %r30
        call_at 0x801D5BC0, TUL_JObjSetMtxDirtySub
46:     mr      %r3, %r30
        li      %r4, 0
        addi    %r5, %r1, 56
        call_at 0x801D5BD0, lb_8000B1CC
        mr      %r3, %r27
        addi    %r4, %r1, 56
        lfs     %f1, 0xD8(%r31)
        call_at 0x801D5BE0, Ground_801C4D70
        # the rate machine
        lha     %r0, 0xC8(%r31)
        cmpwi   %r0, 0
        beq     50f
        cmpwi   %r0, 1
        beq     51f
        cmpwi   %r0, 2
        beq     52f
        cmpwi   %r0, 3
        beq     53f
        b       59f
50:     lha     %r3, 0xCE(%r31)
        subi    %r0, %r3, 1
        sth     %r0, 0xCE(%r31)
        cmpwi   %r3, 0
        bge     59f
        li      %r0, 1
        sth     %r0, 0xC8(%r31)
        b       59f
51:     lfs     %f1, 0xE8(%r31)
        lfs     %f2, 0x5C(%r28)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xE8(%r31)
        lfs     %f1, 0xE8(%r31)
        lfs     %f2, 0x60(%r28)
        fcmpo   %cr0, %f1, %f2
        ble     59f
        stfs    %f2, 0xE8(%r31)
        lwz     %r29, 0x64(%r28)
        lwz     %r4, 0x68(%r28)
        range   0x801D5C78, 0x801D5C98
        sth     %r3, 0xCE(%r31)
        li      %r0, 2
        sth     %r0, 0xC8(%r31)
        b       59f
52:     lha     %r3, 0xCE(%r31)
        subi    %r0, %r3, 1
        sth     %r0, 0xCE(%r31)
        cmpwi   %r3, 0
        bge     59f
        li      %r0, 3
        sth     %r0, 0xC8(%r31)
        b       59f
53:     lfs     %f1, 0xE8(%r31)
        lfs     %f2, 0x5C(%r28)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0xE8(%r31)
        lfs     %f1, 0xE8(%r31)
        lfs     %f2, REST(%r2)
        fcmpo   %cr0, %f1, %f2
        bge     59f
        stfs    %f2, 0xE8(%r31)
        lwz     %r29, 0x54(%r28)
        lwz     %r4, 0x58(%r28)
        range   0x801D5D20, 0x801D5D40
        sth     %r3, 0xCE(%r31)
        li      %r0, 0
        sth     %r0, 0xC8(%r31)
59:     mr      %r3, %r27
        li      %r4, 0
        li      %r5, 7
        lfs     %f1, 0xE8(%r31)
        call_at 0x801D5D70, grAnime_801C7A04
        # the capture machine
        lha     %r0, 0xC6(%r31)
        cmpwi   %r0, 0
        beq     60f
        cmpwi   %r0, 1
        beq     61f
        cmpwi   %r0, 2
        beq     62f
        cmpwi   %r0, 3
        beq     63f
        b       90f
60:     mr      %r3, %r27
        call_at 0x801D5DA4, grMobrath_801D8078
        cmpwi   %r3, 0
        beq     90f
        mr      %r29, %r3
        call_at 0x801D5DB4, it_802E20D8
        call_at 0x801D5DB8, TUL_Randf
        lfs     %f2, 0x20(%r28)
        lfs     %f3, 0x24(%r28)
        fsubs   %f3, %f3, %f2
        fmadds  %f1, %f3, %f1, %f2
        fctiwz  %f0, %f1
        stfd    %f0, 72(%r1)
        lwz     %r0, 76(%r1)
        sth     %r0, 0xCA(%r31)
        stw     %r29, 0xD0(%r31)
        li      %r0, 1
        sth     %r0, 0xC6(%r31)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 297
        call_at 0x801D5DF8, Ground_801C5440
        mr      %r3, %r27
        lwz     %r4, 0x84(%r28)
        li      %r5, 0
        call_at 0x801D5E0C, grMaterial_801C9604
        b       90f
61:     lwz     %r0, 0xD0(%r31)
        cmpwi   %r0, 0
        bne     64f
        li      %r0, 0
        sth     %r0, 0xC6(%r31)
        b       90f
64:     lha     %r3, 0xCA(%r31)
        subi    %r0, %r3, 1
        sth     %r0, 0xCA(%r31)
        cmpwi   %r3, 0
        bge     90f
        li      %r0, 2
        sth     %r0, 0xC6(%r31)
62:     lis     %r4, TEMPLATE@ha
        addi    %r4, %r4, TEMPLATE@l
        .irp    k, 0, 4, 8, 12, 16, 20, 24, 28, 32
        lwz     %r0, \k(%r4)
        stw     %r0, (16 + \k)(%r1)
        .endr
        li      %r0, 1
        stw     %r0, 16(%r1)
        .irp    k, 0, 4, 8, 12, 16, 20
        lwz     %r0, (0x6C + \k)(%r28)
        stw     %r0, (20 + \k)(%r1)
        .endr
        lfd     %f1, OFFSET(%r2)
        lfs     %f2, 0xD8(%r31)
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     65f
        lfd     %f3, PERIOD(%r2)
        fadd    %f1, %f1, %f3
        frsp    %f1, %f1
        b       66f
65:     lfd     %f3, PERIOD(%r2)
        fcmpo   %cr0, %f1, %f3
        ble     66f
        fsub    %f1, %f1, %f3
        frsp    %f1, %f1
66:     lfs     %f4, LUNIT(%r2)
        fmuls   %f1, %f4, %f1
        lwz     %r3, 0xD0(%r31)
        lbz     %r0, 2(%r3)
        cmpwi   %r0, 8
        bne     67f
        addi    %r4, %r1, 56
        addi    %r5, %r1, 16
        call_at 0x801D5F34, ftCo_8009EC70
        b       68f
67:     cmpwi   %r0, 9
        bne     68f
        addi    %r4, %r1, 56
        addi    %r5, %r1, 16
        call_at 0x801D5F4C, it_802E2330
68:     li      %r0, 3
        sth     %r0, 0xC6(%r31)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 298
        call_at 0x801D5F64, Ground_801C5440
        mr      %r3, %r27
        call_at 0x801D5F6C, grMaterial_801C95C4
        b       90f
63:     mr      %r3, %r27
        call_at 0x801D5F78, grMobrath_801D8078
        cmpwi   %r3, 0
        bne     90f
        li      %r0, 0
        sth     %r0, 0xC6(%r31)
90:     lwz     %r0, 148(%r1)
        lmw     %r27, 108(%r1)
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
