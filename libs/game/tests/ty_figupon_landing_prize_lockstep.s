# The pedestal trophy's fall and the prize test on a trophy's class, written
# from their steps at their guest addresses; their callees are stand-ins of
# the test.
        .text
        .globl  _tyFigupon_80316170
        .globl  _tyFigupon_8031638C
        .set    BASE, 0x80316170

# An assert on joint r31 when it is 0, with line \line.
        .macro  joint_assert line
        cmplwi  %r31, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
1:
        .endm

# The dirty step of joint r31 after a transform store.
        .macro  dirty
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0200
        bne     3f
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0080
        bne     2f
        lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x40
        bne     3f
2:
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# The awarded model's fall, one frame: r3 = its GObj.
_tyFigupon_80316170:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x28(%r3)
        joint_assert 1006
        lfs     %f31, 0x3C(%r31)
        lwz     %r29, 0x2C(%r30)
        cmplwi  %r29, 0
        bne     f_test
        li      %r3, 88
        bl      TUL_MemAlloc
        mr.     %r29, %r3
        beq     f_speed
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 0x8030
        ori     %r5, %r5, 0x6CF4
        mr      %r6, %r29
        bl      GObj_InitUserData
f_speed:
        lis     %r3, 0x8031
        lfs     %f0, 0x6370(%r3)
        stfs    %f0, 0x44(%r29)
        b       f_out
f_test:
        lfs     %f0, 0x44(%r29)
        fadds   %f1, %f31, %f0
        lis     %r3, 0x8031
        lfs     %f2, 0x6378(%r3)
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        bne     f_fall
        lis     %r3, 0x804A
        lha     %r3, 0x2AB4(%r3)
        bl      Toy_803048C0
        cmpwi   %r3, 1
        bne     f_mode
        bl      Toy_80306D14
f_mode:
        li      %r0, 1
        lis     %r3, 0x804A
        stb     %r0, 0x284C(%r3)
        li      %r3, 167
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lwz     %r31, 0x28(%r30)
        joint_assert 947
        lis     %r3, 0x8031
        lfs     %f0, 0x637C(%r3)
        stfs    %f0, 0x3C(%r31)
        dirty
        bl      gm_801677F0
        clrlwi  %r3, %r3, 24
        li      %r4, 12
        li      %r5, 0
        bl      gm_801678F8
        mr      %r3, %r30
        bl      GObj_RemoveUserData
        lis     %r3, 0x804D
        lwz     %r3, 0x7838(%r3)
        bl      TUL_GObjProc_RemoveProc
        b       f_out
f_fall:
        lfs     %f0, 0x44(%r29)
        lis     %r3, 0x8031
        lfs     %f1, 0x6374(%r3)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r29)
        lwz     %r31, 0x28(%r30)
        lfs     %f1, 0x44(%r29)
        joint_assert 1114
        lfs     %f0, 0x3C(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r31)
        cmplwi  %r31, 0
        beq     f_out
        dirty
f_out:
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# The fall's constants: 0.0, the gravity 0.6, the landing test -6.2 and
# the landing height -7.2.
        .org    0x80316370 - BASE
        .long   0x00000000
        .long   0x3F19999A
        .long   0xC0C66666
        .long   0xC0E66666

# The prize test of trophy r3: its class through the block table in guest
# memory; the count test's block, three blocks that answer 1 and the exit.
        .org    0x8031638C - BASE
_tyFigupon_8031638C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        extsh   %r31, %r3
        mr      %r3, %r31
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        li      %r30, 0
        cmplwi  %r0, 8
        bgt     p_exit
        lis     %r3, 0x8040
        slwi    %r0, %r0, 2
        addi    %r3, %r3, -0x14C4
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
# 0x803163E0
        mr      %r3, %r31
        bl      Toy_803048C0
        cmpwi   %r3, 250
        ble     p_exit
# 0x803163F0
        li      %r30, 1
        b       p_exit
# 0x803163F8
        li      %r30, 1
        b       p_exit
# 0x80316400
        li      %r30, 1
# 0x80316404
p_exit:
        mr      %r3, %r30
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
