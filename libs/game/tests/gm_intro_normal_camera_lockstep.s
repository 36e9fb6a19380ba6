# The normal-mode intro's camera proc at its guest address, written from its
# steps: the A button's jump to the next 300-frame segment (the eye
# animation's frame truncated to an integer, divided, kept in four bits and
# wrapped after the eighth segment, then turned back into a single through
# the frame's conversion doubleword) and the interest and eye positions
# scaled by the ground's factor, x first.
        .globl  fn_80187910
        .text
        .set    BASE, 0x80187910
        .include "sub24d_guest.inc"

        # the low four bits of \src into the camera segment (bits 0xF0 of the
        # stage byte in %r30 + 0x37), read-modify-write
        .macro  put_segment src
        lbz     %r3, 0x37(%r30)
        rlwimi  %r3, \src, 4, 24, 27
        stb     %r3, 0x37(%r30)
        .endm

        # the three singles at 8(%r1) times %f1, x first
        .macro  scale_vector
        lfs     %f0, 8(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 8(%r1)
        lfs     %f0, 12(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 12(%r1)
        lfs     %f0, 16(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        .endm

start:
fn_80187910:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        lwz     %r31, 0x28(%r3)         # the camera
        lis     %r30, 0x8047
        addi    %r30, %r30, 0x36C0      # the intro state
        lbz     %r3, 0x38(%r30)
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r4, 0x100
        beq     1f
        lwz     %r3, 0x24(%r31)
        lwz     %r3, 0x18(%r3)
        lfs     %f0, 4(%r3)             # the eye animation's frame
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        li      %r3, 300
        divw    %r0, %r0, %r3
        put_segment %r0
        rlwinm  %r4, %r3, 28, 28, 31
        addi    %r4, %r4, 1
        put_segment %r4
        rlwinm  %r0, %r3, 28, 28, 31
        cmplwi  %r0, 8
        blt     2f
        li      %r0, 0
        put_segment %r0
2:
        mr      %r3, %r31
        bl      TUL_CObjRemoveAnim
        lwz     %r4, 4(%r30)
        lwz     %r4, 4(%r4)
        lwz     %r4, 0(%r4)
        mr      %r3, %r31
        bl      TUL_CObjAddAnim
        lbz     %r0, 0x37(%r30)
        rlwinm  %r0, %r0, 28, 28, 31
        mulli   %r0, %r0, 300
        lis     %r3, 0x4330
        stw     %r3, 32(%r1)
        stw     %r0, 36(%r1)
        li      %r0, 0
        stw     %r3, 24(%r1)
        stw     %r0, 28(%r1)
        lfd     %f1, 32(%r1)
        lfd     %f0, 24(%r1)
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        mr      %r3, %r31
        bl      TUL_CObjReqAnim
1:
        mr      %r3, %r31
        bl      TUL_CObjAnim
        mr      %r3, %r31
        addi    %r4, %r1, 8
        bl      TUL_CObjGetInterest
        bl      Ground_801C0498
        scale_vector
        mr      %r3, %r31
        addi    %r4, %r1, 8
        bl      TUL_CObjSetInterest
        mr      %r3, %r31
        addi    %r4, %r1, 8
        bl      TUL_CObjGetEyePosition
        bl      Ground_801C0498
        scale_vector
        mr      %r3, %r31
        addi    %r4, %r1, 8
        bl      TUL_CObjSetEyePosition
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        leave   56
        pad_to  0x80187AB4
