# The pedestal scene's falling trophy proc and its prize test at their guest
# addresses, written from their steps: the first frame's record, the landing
# test on the speed stored the frame before, the landing at its height with
# the first copy's sound, the fall by the new speed; and the prize test's
# case table with its count test.
        .globl  _tyFigupon_80316170
        .globl  _tyFigupon_8031638C
        .text
        .set    BASE, 0x80316170

        .macro  at addr
        .if     (. - start) > (\addr - BASE)
        .error  "code runs past its address"
        .endif
        .fill   ((\addr - BASE) - (. - start)) / 4, 4, 0x60000000
        .endm

        # __assert(file, \line, expression) unless r30 is non-zero
        .macro  null_assert line
        cmplwi  %r30, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
1:
        .endm

        # the header's dirty marking of the joint in r30, known non-null
        .macro  mark_known
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     3f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     4f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     3f
4:
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

start:
_tyFigupon_80316170:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x28(%r3)
        null_assert 1006
        lfs     %f1, 0x3C(%r30)
        lwz     %r29, 0x2C(%r31)
        cmplwi  %r29, 0
        bne     landing_test
        li      %r3, 88
        bl      TUL_MemAlloc
        mr      %r29, %r3
        cmplwi  %r29, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        lis     %r5, 0x8030
        addi    %r5, %r5, 0x6CF4
        mr      %r6, %r29
        bl      GObj_InitUserData
1:
        lis     %r3, zero@ha
        lfs     %f0, zero@l(%r3)
        stfs    %f0, 0x44(%r29)
        b       end
landing_test:
        lfs     %f0, 0x44(%r29)
        fadds   %f0, %f1, %f0
        lis     %r3, landing_test_value@ha
        lfs     %f1, landing_test_value@l(%r3)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     falling
        lis     %r3, 0x804A
        lha     %r3, 0x2AB4(%r3)
        bl      Toy_803048C0
        cmpwi   %r3, 1
        bne     2f
        bl      Toy_80306D14
2:
        li      %r0, 1
        lis     %r3, 0x804A
        stb     %r0, 0x284C(%r3)
        li      %r3, 167
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lwz     %r30, 0x28(%r31)
        null_assert 947
        lis     %r3, landed_y@ha
        lfs     %f0, landed_y@l(%r3)
        stfs    %f0, 0x3C(%r30)
        mark_known
        bl      gm_801677F0
        clrlwi  %r3, %r3, 24
        li      %r4, 12
        li      %r5, 0
        bl      gm_801678F8
        mr      %r3, %r31
        bl      GObj_RemoveUserData
        lwz     %r3, -15976(%r13)
        bl      TUL_GObjProc_RemoveProc
        b       end
falling:
        lfs     %f0, 0x44(%r29)
        lis     %r3, gravity@ha
        lfs     %f1, gravity@l(%r3)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r29)
        lwz     %r30, 0x28(%r31)
        lfs     %f1, 0x44(%r29)
        null_assert 1114
        lfs     %f0, 0x3C(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r30)
        cmplwi  %r30, 0
        beq     5f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     5f
        null_assert 564
        mark_known
5:
end:
        lmw     %r29, 36(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
zero:
        .long   0
landing_test_value:
        .long   0xC0C66666
landed_y:
        .long   0xC0E66666
gravity:
        .long   0x3F19999A

        at      0x8031638C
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
        bgt     prize_exit
        lis     %r3, 0x8040
        subi    %r3, %r3, 0x14C4
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
        at      0x803163E0
        mr      %r3, %r31
        bl      Toy_803048C0
        cmpwi   %r3, 250
        ble     prize_exit
        li      %r30, 1
        b       prize_exit
        li      %r30, 1
        b       prize_exit
        li      %r30, 1
        at      0x80316404
prize_exit:
        mr      %r3, %r30
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
