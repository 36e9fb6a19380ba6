# The screen-fall knock-out's animation and physics callbacks as the guest
# has them, written from their steps (r30 the common data's screen-fall
# block), and the replay's two inserts that move the slide's speeds into the
# state's own fields.
        .text
        .set    K_ONE, -0x7EFC          # f32 1.0
        .set    K_BIAS, -0x7EE0         # f64 2^52 + 2^31
        .set    K_ZERO, -0x7F00         # f32 0.0
        .macro  next_phase frames, phase
        lwz     %r0, \frames(%r30)
        stw     %r0, 0x2340(%r31)
        li      %r0, \phase
        stw     %r0, 0x2344(%r31)
        .endm
        .globl  ftCo_DeadUpFall_Anim
ftCo_DeadUpFall_Anim:                   # 0x800D4A08
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, -0x514C(%r13)
        addi    %r30, %r30, 0x520
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        bne     2f
        lfs     %f1, 0x234C(%r31)
        lfs     %f0, 0x2348(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x234C(%r31)
        lwz     %r0, 0x2368(%r31)
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r28, %r4, %r0
        cmplwi  %r28, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3CE8
        li      %r4, 1029
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3CF0
        bl      __assert
1:      lfs     %f1, 0x1C(%r28)
        lfs     %f0, 0x40(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r28)
        cmplwi  %r28, 0
        beq     2f
        lwz     %r0, 0x14(%r28)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     2f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     2f
3:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
2:      lwz     %r3, 0x2340(%r31)       # the phase timer
        cmpwi   %r3, 0
        beq     4f
        addi    %r0, %r3, -1
        stw     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     end
4:      lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     10f
        cmpwi   %r0, 1
        beq     11f
        cmpwi   %r0, 2
        beq     12f
        cmpwi   %r0, 3
        beq     13f
        cmpwi   %r0, 4
        bne     end
        mr      %r3, %r29
        bl      ftCo_800BFD9C
        b       end
10:     lwz     %r0, 8(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f0, 32(%r1)
        lfd     %f1, K_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, K_ONE(%r2)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x2348(%r31)
        lfs     %f0, 0x2348(%r31)
        stfs    %f0, 0x234C(%r31)
        next_phase 8, 1
        b       end
11:     lwz     %r0, 0x2368(%r31)
        cmpwi   %r0, 0
        beq     14f
        mr      %r3, %r29
        li      %r4, 10
        bl      ftCo_800D481C
        mr      %r3, %r31
        bl      ftCo_80090AC0
        b       15f
14:     lfs     %f1, 0x3C(%r31)
        lfs     %f0, K_ONE(%r2)
        li      %r4, 7
        fcmpu   %cr0, %f1, %f0
        beq     16f
        li      %r4, 8
16:     mr      %r3, %r29
        bl      ftCo_800D481C
15:     next_phase 0xC, 2
        b       end
        .org    0x800D4C1C - 0x800D4A08 - 0x1C
12:     lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x3C(%r30)
        stfs    %f0, 0x88(%r31)
        lwz     %r0, 0x10(%r30)
        stw     %r0, 0x2340(%r31)
        li      %r0, 3
site:   stw     %r0, 0x2344(%r31)       # 0x800D4C1C: the patch site
        b       end
end:    lmw     %r28, 40(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

13:     mr      %r3, %r29
        bl      ftCommon_8007E2FC
        lwz     %r0, 0x2368(%r31)
        cmpwi   %r0, 0
        beq     17f
        mr      %r3, %r29
        bl      ftCommon_8007DB24
17:     lbz     %r0, 0x221F(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x221F(%r31)
        lbz     %r0, 0x221E(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x221E(%r31)
        mr      %r3, %r29
        bl      ftCo_800D34E0
        mr      %r3, %r29
        bl      ft_80088C5C
        mr      %r3, %r31
        li      %r4, 0x61
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        mr      %r3, %r31
        li      %r4, 0x61
        bl      ft_8008805C
        mr      %r3, %r31
        li      %r4, 13
        li      %r5, 0
        bl      ftCommon_8007EBAC
        li      %r3, 4
        addi    %r4, %r31, 0xB0
        bl      Camera_RequestQuake
        next_phase 0x14, 4
        b       end
        .org    0x800D4CE8 - 0x800D4A08
        .globl  ftCo_DeadUpFall_Phys
ftCo_DeadUpFall_Phys:                   # 0x800D4CE8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, -0x514C(%r13)
        addi    %r30, %r30, 0x520
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 3
        beq     phase3
        b       done
1:      lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     2f
        mr      %r3, %r31
        bl      ftAnim_80070FD0
        cmpwi   %r3, 0
        beq     done
2:      addi    %r3, %r30, 0x18
        addi    %r4, %r30, 0x24
        addi    %r5, %r31, 0x2350
        lfs     %f1, 0x234C(%r31)
        bl      lbVector_Lerp
        b       done
phase3: b       site2
        .org    0x800D4D68 - 0x800D4A08
site2:  lfs     %f1, 0x34(%r30)         # 0x800D4D68: the patch site
        mr      %r3, %r31
        lfs     %f2, 0x38(%r30)
        bl      ftCommon_Fall
        addi    %r3, %r31, 0x235C
        addi    %r4, %r31, 0x80
        bl      lbVector_Add
        lbz     %r0, 0x2222(%r31)       # 0x800D4D84
        rlwinm. %r0, %r0, 0, 30, 30
        beq     3f
        mr      %r3, %r31
        bl      ftAnim_80070FD0
        cmpwi   %r3, 0
        beq     done
3:      addi    %r3, %r31, 0x2350
        addi    %r4, %r31, 0x235C
        bl      lbVector_Add
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x2364(%r31)
        stfs    %f0, 0x2360(%r31)
        stfs    %f0, 0x235C(%r31)
done:   lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # The injected codes, copied where a test places them.
        .globl  speed_init
speed_init:
        stw     %r0, 0x2344(%r31)
        lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2348(%r31)
        lfs     %f0, 0x3C(%r30)
        stfs    %f0, 0x234C(%r31)
        li      %r3, 0
        stw     %r3, 0x80(%r31)
        stw     %r3, 0x84(%r31)
        stw     %r3, 0x88(%r31)
        .long   0
        .globl  speed_step
speed_step:
        lfs     %f1, 0x34(%r30)
        lfs     %f2, 0x38(%r30)
        lfs     %f3, 0x2348(%r31)
        fsub    %f3, %f3, %f1
        fneg    %f2, %f2
        fcmpo   %cr0, %f3, %f2
        bgt     1f
        fmr     %f3, %f2
1:      stfs    %f3, 0x2348(%r31)
        lfs     %f1, 0x2360(%r31)
        lfs     %f2, 0x2348(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2360(%r31)
        lfs     %f1, 0x234C(%r31)
        lfs     %f2, 0x2364(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2364(%r31)
        lis     %r12, 0x800D
        ori     %r12, %r12, 0x4D84
        mtctr   %r12
        bctr
        .long   0
