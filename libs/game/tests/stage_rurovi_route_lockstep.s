# The rurovi route's camera start, follower process, splash device, scaled
# stage effect and camera value, written from their steps at their guest
# addresses; their callees are stand-ins of the test.
        .text
        .globl  grRuroviRoute_80207490
        .set    BASE, 0x80207490
        # The constants, from r2 (the test places them).
        .set    K_10D, -0x100
        .set    K_20, -0xF8
        .set    K_EPS, -0xF4
        .set    K_1, -0xF0
        .set    K_WATER, -0xEC
        .set    K_10, -0xE8

        # The inline joint setter's matrix-dirty rule for the joint in r31.
        .macro  dirty_rule label
        cmpwi   %r31, 0
        beq     \label
        lwz     %r0, 0x14(%r31)
        andis.  %r4, %r0, 0x0200
        bne     \label
        andis.  %r4, %r0, 0x0080
        bne     1f
        andi.   %r4, %r0, 0x40
        bne     \label
1:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
\label:
        .endm

        # __assert(the joint header's file name, line, the null-joint text) when r31 is 0.
        .macro  joint_assert line
        cmpwi   %r31, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x47F8
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4800
        bl      __assert
1:
        .endm

# Camera start: the offset on the player-1 fighter, 20 above it.
grRuroviRoute_80207490:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        bl      Ground_GetP1Fighter
        cmpwi   %r3, 0
        beq     cs_out
        addi    %r4, %r1, 8
        bl      ftLib_GetPos
        lfs     %f2, K_20(%r2)
        lfs     %f0, 12(%r1)
        fadds   %f2, %f2, %f0
        lfs     %f1, 8(%r1)
        bl      Ground_801C38BC
        bl      Camera_8002F3AC
cs_out:
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x802078F0 - BASE
# Follower process: four joints at (offset + fighter) / stage scale.
grRuroviRoute_802078F0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r0, 44(%r3)
        stw     %r0, 8(%r1)
        bl      Ground_GetP1Fighter
        cmpwi   %r3, 0
        beq     fp_out
        addi    %r4, %r1, 12
        bl      ftLib_GetPos
        bl      Ground_801C0498
        lfs     %f0, K_EPS(%r2)
        lfs     %f31, K_1(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     fp_inv
        fdivs   %f31, %f31, %f1
fp_inv:
        li      %r30, 0
fp_loop:
        lwz     %r3, 8(%r1)
        lwz     %r0, 0xD0(%r3)
        cmpwi   %r0, 0
        beq     fp_next
        lwz     %r3, 8(%r1)
        lwz     %r31, 0xD0(%r3)
        lfs     %f1, 0xC4(%r3)
        lfs     %f0, 12(%r1)
        fadds   %f0, %f1, %f0
        fmuls   %f30, %f31, %f0
        joint_assert 932
        stfs    %f30, 0x38(%r31)
        dirty_rule fp_x_done
        lwz     %r3, 8(%r1)
        lwz     %r31, 0xD0(%r3)
        lfs     %f1, 0xC8(%r3)
        lfs     %f0, 16(%r1)
        fadds   %f0, %f1, %f0
        fmuls   %f30, %f31, %f0
        joint_assert 947
        stfs    %f30, 0x3C(%r31)
        dirty_rule fp_y_done
fp_next:
        lwz     %r3, 8(%r1)
        addi    %r0, %r3, 16
        stw     %r0, 8(%r1)
        addi    %r30, %r30, 1
        cmpwi   %r30, 4
        blt     fp_loop
fp_out:
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    0x80208660 - BASE
# Splash device: a fighter dropping through the water line y = 5.5.
grRuroviRoute_80208660:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r4, 8(%r1)
        mr      %r3, %r4
        addi    %r4, %r1, 36
        bl      ftLib_GetPos
        lwz     %r3, 8(%r1)
        addi    %r4, %r1, 24
        bl      ftLib_GetPrevPos
        lfs     %f0, K_WATER(%r2)
        lfs     %f1, 40(%r1)
        fcmpo   %cr0, %f1, %f0
        bnl     sp_out
        lfs     %f1, 28(%r1)
        fcmpo   %cr0, %f1, %f0
        bng     sp_out
        lwz     %r3, 8(%r1)
        bl      ftLib_80086B80
        lfs     %f0, K_10(%r2)
        fdivs   %f1, %f1, %f0
        lis     %r0, 0x40B0
        stw     %r0, 40(%r1)
        addi    %r3, %r1, 36
        bl      grRuroviRoute_802086EC
        lis     %r3, 7
        addi    %r3, %r3, 31248
        bl      Ground_801C53EC
sp_out:
        li      %r3, 0
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .org    0x802086EC - BASE
# Scaled stage effect: effect 30000 of bank 30 at r3, its scale vector times f1.
grRuroviRoute_802086EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stfd    %f31, 16(%r1)
        fmr     %f31, %f1
        mr      %r5, %r3
        li      %r3, 30000
        li      %r4, 30
        bl      grLib_801C96F8
        cmpwi   %r3, 0
        beq     se_out
        lwz     %r3, 84(%r3)
        lfs     %f0, 36(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 36(%r3)
        lfs     %f0, 40(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 40(%r3)
        lfs     %f0, 44(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 44(%r3)
se_out:
        lfd     %f31, 16(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x802087B0 - BASE
# The match camera's value for this stage.
grRuroviRoute_802087B0:
        lfd     %f1, K_10D(%r2)
        blr
