# The scope start's charge and hand-over step at its guest address, written
# from its steps: the charge grown while A is held, the release latch, the
# level, the full-charge hand-over and the hand-over after the release, each
# entry called through r12.
        .globl  fn_800D79B4
        .text
start:
fn_800D79B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     done
        lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 0
        bne     release
        lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     release
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, -0x69BC(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r31)
release:
        lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 23, 23
        bne     level
        li      %r0, 1
        stw     %r0, 0x2344(%r31)
level:
        lfs     %f0, 0x2340(%r31)
        lwz     %r3, 0x1974(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r4, 28(%r1)
        bl      it_80291DAC
        lwz     %r4, -0x514C(%r13)
        mr      %r30, %r3
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, 0x5B8(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     released
        mr      %r3, %r27
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     released
        mr      %r12, %r29
        mr      %r3, %r27
        mr      %r4, %r30
        mtlr    %r12
        blrl
released:
        lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 0
        beq     done
        mr      %r3, %r27
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     done
        lfs     %f0, 0x2340(%r31)
        lwz     %r3, 0x1974(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r4, 28(%r1)
        bl      it_80291CF4
        cmpwi   %r3, 0
        beq     rapid
        mr      %r12, %r29
        mr      %r3, %r27
        mr      %r4, %r30
        mtlr    %r12
        blrl
        b       done
rapid:
        mr      %r12, %r28
        mr      %r3, %r27
        mtlr    %r12
        blrl
done:
        lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
