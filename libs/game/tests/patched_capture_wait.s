# The two capture-wait entries as the guest has them, written from their
# steps (the twins differ in the state entered), and the playback code's
# injected words that reset the count of hits taken while captured.
        .text
        .macro  capture_wait name, state
        .globl  \name
\name:
        mflr    %r0
        li      %r4, \state
        stw     %r0, 4(%r1)
        li      %r5, 0
        li      %r6, 0
        stwu    %r1, -0x58(%r1)
        stfd    %f31, 0x50(%r1)
        stw     %r31, 0x4C(%r1)
        stw     %r30, 0x48(%r1)
        stw     %r29, 0x44(%r1)
        stw     %r28, 0x40(%r1)
        mr      %r28, %r3
        lfs     %f1, -0x6910(%r2)
        lfs     %f2, -0x690C(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lwz     %r29, 0x2C(%r28)
        lwz     %r3, 0x1A58(%r29)
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 14
        bne     1f
        lbz     %r0, 0x221E(%r29)
        li      %r31, 1
        ori     %r0, %r0, 0x80
        lis     %r3, 0x800E
        stb     %r0, 0x221E(%r29)
        addi    %r0, %r3, -0x4B9C
        stw     %r0, 0x21B0(%r29)
        mr      %r3, %r28
        li      %r4, 2
        bl      ftColl_8007B0C0
        mr      %r3, %r29
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        stw     %r3, 0x18(%r1)
        li      %r0, 0
        lfs     %f0, -0x6910(%r2)
        mr      %r3, %r29
        stw     %r31, 0x1C(%r1)
        stw     %r0, 0x20(%r1)
        stfs    %f0, 0x2C(%r1)
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x38(%r1)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        bl      ftCommon_GetModelScale
        fmr     %f31, %f1
        mr      %r3, %r30
        bl      ftUv_Init_8012BAC0
        fdivs   %f0, %f1, %f31
        mr      %r3, %r29
        addi    %r4, %r29, 0x11A0
        addi    %r5, %r1, 0x18
        stfs    %f0, 0x3C(%r1)
        bl      ftColl_HurtboxInit
1:      mr      %r3, %r29
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        lwz     %r0, 0x5C(%r1)          # the patch site
        lfd     %f31, 0x50(%r1)
        lwz     %r31, 0x4C(%r1)
        lwz     %r30, 0x48(%r1)
        lwz     %r29, 0x44(%r1)
        lwz     %r28, 0x40(%r1)
        addi    %r1, %r1, 0x58
        mtlr    %r0
        blr
        .endm

        capture_wait fn_800DB790, 0xE0
        .org    0x800DBAE4 - 0x800DB790
        capture_wait fn_800DBAE4, 0xE3

        # The injected code, copied where a test places it; its last word
        # becomes the branch back.
        .globl  reset_capture_count
reset_capture_count:
        li      %r3, 0
        stb     %r3, 0x2384(%r29)
        li      %r3, -1
        sth     %r3, 0x2386(%r29)
        lwz     %r0, 0x5C(%r1)
        .long   0
