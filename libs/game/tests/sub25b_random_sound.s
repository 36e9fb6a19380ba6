# The random sound command: r3 GObj, r4 CommandState; the seven call blocks
# at their guest addresses, reached through the jump table at 0x803C08C0.
        .text
        .globl  ftAction_80071FC8
ftAction_80071FC8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r26, 24(%r1)
        mr      %r26, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 8(%r26)
        lwz     %r0, 0(%r5)
        rlwinm  %r28, %r0, 14, 24, 31
        rlwinm  %r29, %r0, 22, 24, 31
        rlwinm  %r30, %r0, 26, 28, 31
        rlwinm  %r3, %r0, 0, 26, 31
        lwz     %r5, 8(%r26)
        addi    %r5, %r5, 4
        stw     %r5, 8(%r26)
        bl      TUL_Randi
        cmplwi  %r3, 5
        bgt     .Lbig
        li      %r5, 0
.Lpre:  cmpw    %r5, %r3
        bge     .Lread
        lwz     %r6, 8(%r26)
        addi    %r6, %r6, 4
        stw     %r6, 8(%r26)
        addi    %r5, %r5, 1
        b       .Lpre
.Lread: lwz     %r6, 8(%r26)
        lwz     %r27, 0(%r6)
.Lpost: cmpwi   %r5, 6
        bge     .Lsel
        lwz     %r6, 8(%r26)
        addi    %r6, %r6, 4
        stw     %r6, 8(%r26)
        addi    %r5, %r5, 1
        b       .Lpost
.Lbig:  lwz     %r6, 8(%r26)
        addi    %r6, %r6, 4
        stw     %r6, 8(%r26)
.Lsel:  cmplwi  %r30, 6
        bgt     .Lexit
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x08C0
        slwi    %r0, %r30, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr
.Lexit: lmw     %r26, 24(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
        .macro  block target
        mr      %r3, %r31
        mr      %r4, %r27
        mr      %r5, %r28
        mr      %r6, %r29
        bl      \target
        b       .Lexit
        .endm
        .org    0x80072210 - 0x80071FC8
        block   ft_PlaySFX
        block   ft_80088478
        block   ft_800881D8
        block   ft_80088510
        block   ft_800885A8
        block   ft_80088640
        block   ft_80088328
        .fill   (0x800722C8 - 0x80071FC8 - (. - ftAction_80071FC8)) / 4, 4, 0x4E800020
