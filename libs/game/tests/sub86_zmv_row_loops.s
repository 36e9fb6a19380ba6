# The two MCU-row drivers of the movie decoder, instruction by instruction at
# their guest layout, so that their calls return at the addresses the ports
# name: the return point of the bit-stream set-up (then a branch to the loop
# test) and that of the row call, followed by the advance of the line count.
# The three plane addresses into the state (r3), then the two quantisation
# registers of the row functions.
        .macro  set_up_planes
        stw     %r4, 2288(%r3)
        stw     %r5, 2292(%r3)
        stw     %r6, 2296(%r3)
        lis     %r3, 0x0007
        ori     %r3, %r3, 0x0007
        mtspr   917, %r3
        lis     %r3, 0x3D04
        ori     %r3, %r3, 0x3D04
        mtspr   918, %r3
        .endm

# After a row: the lines done advanced by one MCU row (the loop test at 1
# follows); back to the row call at 0 while they fall short of the request.
        .macro  advance_and_test S
        lhz     %r4, 2286(\S)
        lhz     %r0, 2260(\S)
        add     %r0, %r0, %r4
        sth     %r0, 2286(\S)
1:      lhz     %r4, 2282(\S)
        lhz     %r0, 118(\S)
        lhz     %r5, 2286(\S)
        add     %r0, %r0, %r4
        cmplw   %r5, %r0
        blt     0b
        .endm

        .section .text.ZMVDec_80331340, "ax"
        .globl  ZMVDec_80331340
ZMVDec_80331340:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        set_up_planes
        mr      %r3, %r31
        bl      __ZMVPrepBitStream
        b       1f
0:      mr      %r3, %r31
        bl      __ZMVDecompressiMCURow640x480
        advance_and_test %r31
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .section .text.ZMVDec_803313D0, "ax"
        .globl  ZMVDec_803313D0
ZMVDec_803313D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r7
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        set_up_planes
        mr      %r3, %r30
        bl      __ZMVPrepBitStream
        b       1f
0:      mr      %r3, %r30
        mr      %r4, %r31
        bl      __ZMVDecompressiMCURowNxN
        advance_and_test %r30
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
