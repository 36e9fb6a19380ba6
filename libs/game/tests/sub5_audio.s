# The audio-system stop as guest code at its real address (0x803446F0),
# written out from its steps for the lockstep test; the DSP registers sit at
# 0xCC005000 + offset.

        .set    BASE, 0x803446F0

        .text
start:
        .set    OSGetTick, start + (0x8034C408 - BASE)

        .globl  __OSStopAudioSystem
__OSStopAudioSystem:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        stw     %r30, 8(%r1)
        lis     %r31, 0xCC00
        ori     %r31, %r31, 0x5000
        li      %r0, 0x0804
        sth     %r0, 0xA(%r31)
        lhz     %r0, 0x36(%r31)
        rlwinm  %r0, %r0, 0, 17, 15
        sth     %r0, 0x36(%r31)
1:      lhz     %r0, 0xA(%r31)
        andi.   %r0, %r0, 0x400
        bne     1b
2:      lhz     %r0, 0xA(%r31)
        andi.   %r0, %r0, 0x200
        bne     2b
        li      %r0, 0x08AC
        sth     %r0, 0xA(%r31)
        li      %r0, 0
        sth     %r0, 0(%r31)
3:      lhz     %r0, 4(%r31)
        andi.   %r0, %r0, 0x8000
        bne     3b
        bl      OSGetTick
        mr      %r30, %r3
4:      bl      OSGetTick
        subf    %r0, %r30, %r3
        cmpwi   %r0, 44
        blt     4b
        lhz     %r0, 0xA(%r31)
        ori     %r0, %r0, 1
        sth     %r0, 0xA(%r31)
5:      lhz     %r0, 0xA(%r31)
        andi.   %r0, %r0, 1
        bne     5b
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        lwz     %r30, 8(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
