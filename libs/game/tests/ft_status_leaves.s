# Leaf functions of the buried states at their guest addresses, written from
# their steps: the spawn-time reset of the device fields, the cooldowns run
# down, the device-type test and the rise of the buried collision box. The
# gaps are filled with blr.
        .globl  ftCo_800C09B4
        .globl  ftCo_800C0A98
        .globl  ftCo_800C0C88
        .globl  ftCo_Bury_Phys
        .text
        .set    BASE, 0x800C09B4
        .include "sub24d_guest.inc"

        # CR0 eq when the stage id in \reg is one whose device cooldown runs
        # (4, 8, 30, 32 or 39); \reg is at most 39 and r0 is free.
        .macro  cooldown_stage reg
        cmplwi  \reg, 32
        blt     100f
        subi    %r0, \reg, 32
        li      %r6, 0x81
        srw     %r6, %r6, %r0
        b       101f
100:    lis     %r6, 0x4000
        ori     %r6, %r6, 0x0110
        srw     %r6, %r6, \reg
101:    andi.   %r0, %r6, 1
        xori    %r0, %r0, 1
        cmplwi  %r0, 0
        .endm

start:
ftCo_800C09B4:
        lwz     %r4, 0x2C(%r3)
        lis     %r5, 0x804A
        lwz     %r0, -0x18B0(%r5)
        stw     %r0, 0x2324(%r4)
        li      %r0, 0
        stw     %r0, 0x2328(%r4)
        lwz     %r5, 0x2324(%r4)
        cmplwi  %r5, 39
        bgt     1f
        cooldown_stage %r5
        bne     1f
        li      %r0, 0
        stw     %r0, 0x232C(%r4)
1:      blr

        pad_to  0x800C0A98
ftCo_800C0A98:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2328(%r4)
        cmpwi   %r5, 0
        beq     1f
        subi    %r0, %r5, 1
        stw     %r0, 0x2328(%r4)
1:      lwz     %r5, 0x2324(%r4)
        cmplwi  %r5, 39
        bgt     2f
        cooldown_stage %r5
        bne     2f
        lwz     %r5, 0x232C(%r4)
        cmpwi   %r5, 0
        beq     2f
        subi    %r0, %r5, 1
        stw     %r0, 0x232C(%r4)
2:      blr

        pad_to  0x800C0C88
ftCo_800C0C88:
        subi    %r0, %r3, 1
        rlwinm  %r0, %r0, 0, 31, 29
        cntlzw  %r0, %r0
        srwi    %r3, %r0, 5
        blr

        pad_to  0x800C1194
ftCo_Bury_Phys:
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0x2358(%r4)
        lfs     %f1, 0x2350(%r4)
        fcmpo   %cr0, %f0, %f1
        blt     1f
        fmr     %f0, %f1
1:      lfs     %f2, 0x2348(%r4)
        lfs     %f3, 0x235C(%r4)
        fadds   %f2, %f2, %f3
        stfs    %f2, 0x2348(%r4)
        lis     %r5, one@ha
        lfs     %f4, one@l(%r5)
        lfs     %f2, 0x2348(%r4)
        fadds   %f2, %f4, %f2
        fcmpo   %cr0, %f0, %f2
        bnllr
        fsubs   %f0, %f0, %f4
        stfs    %f0, 0x2348(%r4)
        blr
one:    .long   0x3F800000
