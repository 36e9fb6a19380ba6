# The riding star's ride choice, rider scale, rider box, take-off, end of
# the ride, landed countdown and Spawned callback at their guest addresses,
# written from their steps. r31 holds the GObj, r30 the item, r29 the root
# joint; constants in a table behind the code.
        .set    BASE, 0x80294364
        .set    SRC_FILE, 0x804D52D0
        .set    JOINT_TEXT, 0x804D52D8
        .set    VECTOR_TEXT, 0x803F6210
        .set    LAST_RIDE, 0x804D6D00 - 0x804DB6A0

        .include "item_kind_joint_guest.inc"

        .text
        .globl  it_80294364, it_80294430, it_802944AC, itZephlet_Logic29_Spawned, it_802946B0
        .globl  it_802947CC, itZephlet_UnkMotion5_Anim

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        .macro  consts_in reg
        lis     \reg, consts@ha
        addi    \reg, \reg, consts@l
        .endm

        # The candidate list at r1+0x14; r29..r31 kept below it.
        at      0x80294364, it_80294364
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 16(%r1)
        stw     %r30, 12(%r1)
        stw     %r29, 8(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r30, 4(%r4)
        lwz     %r5, 0x24(%r30)
        li      %r6, 0
        li      %r7, 0
        addi    %r8, %r1, 0x14
1:      cmpw    %r6, %r5
        bge     3f
        lbz     %r0, LAST_RIDE(%r13)
        extsb   %r0, %r0
        cmpw    %r0, %r6
        beq     2f
        slwi    %r9, %r7, 2
        stwx    %r6, %r8, %r9
        addi    %r7, %r7, 1
2:      addi    %r6, %r6, 1
        b       1b
3:      mr      %r3, %r7
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        addi    %r8, %r1, 0x14
        lwzx    %r29, %r8, %r0
        stb     %r29, LAST_RIDE(%r13)
        stw     %r29, 0xDDC(%r31)
        lwz     %r0, 0xDDC(%r31)
        slwi    %r0, %r0, 3
        add     %r4, %r30, %r0
        lwz     %r4, 0x2C(%r4)
        mr      %r3, %r31
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        slwi    %r0, %r29, 3
        add     %r3, %r30, %r0
        lwz     %r3, 0x28(%r3)
        lwz     %r0, 68(%r1)
        lwz     %r31, 16(%r1)
        lwz     %r30, 12(%r1)
        lwz     %r29, 8(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        # f1 and f2 kept in f31 and f30 over the joint look-up.
        at      0x80294430, it_80294430
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stfd    %f30, 32(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        fmr     %f31, %f1
        fmr     %f30, %f2
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r29, 4(%r4)
        bl      it_80272C90
        lfs     %f0, 4(%r29)
        fdivs   %f0, %f31, %f0
        lfs     %f2, 8(%r29)
        fmuls   %f0, %f2, %f0
        lwz     %r4, 0xCC(%r30)
        lfs     %f2, 0x60(%r4)
        fmuls   %f1, %f0, %f2
        stfs    %f1, 0xDD4(%r30)
        bl      it_80272F7C
        stfs    %f30, 0xDD8(%r30)
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lfd     %f30, 32(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x802944AC, it_802944AC
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0xC4(%r5)
        lwz     %r6, 4(%r6)
        .irp    i, 0, 1, 2, 3, 4, 5
        lfs     %f0, 0x0C+4*\i(%r6)
        lfs     %f1, 0xDD4(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 4*\i(%r4)
        .endr
        blr

        at      0x8029451C, itZephlet_Logic29_Spawned
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDCE(%r4)
        rlwinm  %r0, %r0, 0, 24, 30
        stb     %r0, 0xDCE(%r4)
        lis     %r0, 0x3F80
        stw     %r0, 0xDD8(%r4)
        stw     %r0, 0xDD4(%r4)
        bl      it_80294624
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        # Its 24-byte frame keeps r31 and r30 only.
        at      0x802946B0, it_802946B0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        enter_state 3, 2
        call_gobj it_80272C90
        lfs     %f1, 0xDD4(%r30)
        bl      it_80272F7C
        mr      %r3, %r31
        lfs     %f1, 0xDD8(%r30)
        bl      it_802755C0
        mr      %r3, %r31
        lis     %r4, 0x0044
        ori     %r4, %r4, 0x005F
        bl      it_8027B288
        mr      %r3, %r31
        li      %r4, 0x5E
        bl      it_8027B330
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        # r28 the landing position, r27 and r26 the attack source's word
        # +0xDA4 and halfword +0xDA8 over the release.
        at      0x802947CC, it_802947CC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r26, 64(%r1)
        mr      %r31, %r3
        mr      %r28, %r4
        lwz     %r29, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        consts_in %r4
        lfs     %f0, 0(%r4)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        enter_state 5, 2
        lwz     %r0, 0xD90(%r30)
        stw     %r0, 0x28(%r1)
        lwz     %r0, 0xD94(%r30)
        lwz     %r3, 0xD98(%r30)
        stw     %r0, 0x14(%r1)
        stw     %r3, 0x18(%r1)
        lwz     %r0, 0xD9C(%r30)
        lwz     %r3, 0xDA0(%r30)
        stw     %r0, 0x1C(%r1)
        stw     %r3, 0x20(%r1)
        lwz     %r27, 0xDA4(%r30)
        lhz     %r26, 0xDA8(%r30)
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027429C
        lwz     %r0, 0x28(%r1)
        stw     %r0, 0xD90(%r30)
        lwz     %r0, 0x14(%r1)
        lwz     %r3, 0x18(%r1)
        stw     %r0, 0xD94(%r30)
        stw     %r3, 0xD98(%r30)
        lwz     %r0, 0x1C(%r1)
        lwz     %r3, 0x20(%r1)
        stw     %r0, 0xD9C(%r30)
        stw     %r3, 0xDA0(%r30)
        stw     %r27, 0xDA4(%r30)
        sth     %r26, 0xDA8(%r30)
        call_gobj it_8026B3A8
        lwz     %r3, 0(%r28)
        lwz     %r0, 4(%r28)
        stw     %r3, 0x4C(%r30)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 8(%r28)
        stw     %r0, 0x54(%r30)
        assert_joint SRC_FILE, 916, JOINT_TEXT
        addi    %r4, %r30, 0x4C
        cmplwi  %r4, 0
        bne     1f
        assert_call SRC_FILE, 917, VECTOR_TEXT
1:      lwz     %r3, 0x4C(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r3, 0x38(%r29)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0x40(%r29)
        mark_dirty
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        call_gobj it_8026BD24
        call_gobj it_8027518C
        call_gobj efLib_DestroyAll
        lwz     %r3, 0x4C(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r3, 0x2C(%r1)
        stw     %r0, 0x30(%r1)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0x34(%r1)
        addi    %r3, %r1, 0x2C
        li      %r4, 120
        consts_in %r5
        lfs     %f1, 4(%r5)
        lfs     %f2, 8(%r5)
        lfs     %f3, 12(%r5)
        bl      lb_800119DC
        call_gobj it_80272C08
        mr      %r3, %r31
        lfs     %f1, 0xDD8(%r30)
        bl      it_802755C0
        lmw     %r26, 64(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

        at      0x802949C0, itZephlet_UnkMotion5_Anim
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r4)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, 0xDD8(%r4)
        bl      it_802755C0
        lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0xDAC(%r4)
1:      mr      %r3, %r31
        bl      it_802751D8
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        # Inside the state 4 collision's code, which no test here runs.
        .org    0x80294A5C - BASE + 0x10
        .balign 4
consts:
        .float  0.0                     # 0
        .float  1.0                     # 4
        .long   0x3CA3D70A              # 8: 0.02
        .long   0x3F860A92              # 12: 1.0471976
