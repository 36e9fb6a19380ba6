# Stage Last's map-object update as the guest has it, written from its
# steps, and the playback code that keeps the phase timer's random draws off
# the shared seed.
        .text
        .globl  grLast_8021AAB0
grLast_8021AAB0:                        # 0x8021AAB0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r3, 0xC4(%r31)
        rlwinm. %r0, %r3, 26, 31, 31
        bne     1f
        rlwinm. %r0, %r3, 25, 31, 31    # 0x8021AAD8
        bne     1f
        mr      %r3, %r30               # 0x8021AAE0
        bl      grLast_8021B2E8         # 0x8021AAE4: the patch site
        lbz     %r0, 0xC6(%r31)
        rlwinm. %r0, %r0, 27, 31, 31
        beq     1f
        mr      %r3, %r30
        bl      grLast_8021B5C4
        mr.     %r4, %r3
        beq     1f
        mr      %r3, %r30
        bl      grLast_8021B920
1:      mr      %r3, %r30               # 0x8021AB0C
        bl      Ground_UpdateMapColl
        bl      lb_800115F4
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr


        # The injected code, copied where a test places it.
        .globl  seed_guard
seed_guard:
        lis     %r3, 0x804D
        lwz     %r31, 0x5F90(%r3)
        mr      %r3, %r30
        lis     %r12, 0x8021
        ori     %r12, %r12, 0xB2E8
        mtctr   %r12
        bctrl
        lis     %r3, 0x804D
        stw     %r31, 0x5F90(%r3)
        lwz     %r31, 0x2C(%r30)
        nop
        .long   0

