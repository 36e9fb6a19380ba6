# The fan swing's animation callback at its guest address, written from its
# steps. 0.0 and 1.0 lie at r2-0x6000 and r2-0x5FFC, where the tests place
# them; strengths 1 and 4, and 2 and 3, share their call.
        .globl  ftCo_HarisenSwing_Anim
        .text
        .set    BASE, 0x800CD6A0
        .set    zero, -0x6000
        .set    one, -0x5FFC
        .include "sub24d_guest.inc"

start:
ftCo_HarisenSwing_Anim:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     8f
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        lfs     %f0, one(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2348(%r31)
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        lwz     %r3, 0x1974(%r31)
        bl      it_8029282C
        b       3f
1:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        lwz     %r3, 0x1974(%r31)
        bl      it_8029282C
3:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     5f
        lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 4
        bgt     4f
        cmplwi  %r0, 0
        beq     10f
        cmplwi  %r0, 1
        beq     11f
        cmplwi  %r0, 4
        beq     11f
        b       12f
10:     lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x89C(%r31)
        bl      it_80292998
        b       4f
11:     lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x89C(%r31)
        bl      it_802929C8
        b       4f
12:     lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x89C(%r31)
        bl      it_802929F8
4:      li      %r0, 0
        stw     %r0, 0x2200(%r31)
5:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 2
        bne     8f
        lwz     %r3, 0x1974(%r31)
        bl      it_80292A28
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
8:      mr      %r3, %r30
        bl      ftCo_800CD1BC
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
        pad_to  0x800CD7C4
