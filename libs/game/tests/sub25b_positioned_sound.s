# The positioned sound command: r3 GObj, r4 CommandState; the seven case
# blocks at their guest addresses, reached through the jump table at
# 0x803C08DC.
        .text
        .globl  ftAction_80072320
ftAction_80072320:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 8(%r28)
        lbz     %r6, 3(%r5)
        lhz     %r0, 0(%r5)
        rlwinm  %r30, %r0, 0, 22, 31
        lbz     %r29, 2(%r5)
        b       .Lposition
.Lstep: lwz     %r5, 8(%r28)
        addi    %r5, %r5, 4
        stw     %r5, 8(%r28)
        mr      %r3, %r31
        lwz     %r5, 8(%r28)
        lwz     %r4, 0(%r5)
        bl      ft_80087D0C
        mr      %r5, %r3
        lwz     %r3, 8(%r28)
        addi    %r3, %r3, 4
        stw     %r3, 8(%r28)
        lwz     %r3, 8(%r28)
        lhz     %r10, 2(%r3)
        lwz     %r3, 8(%r28)
        addi    %r3, %r3, 4
        stw     %r3, 8(%r28)
        lwz     %r3, 8(%r28)
        lbz     %r8, 2(%r3)
        lbz     %r9, 3(%r3)
        lwz     %r3, 8(%r28)
        addi    %r3, %r3, 4
        stw     %r3, 8(%r28)
        cmplwi  %r29, 6
        bgt     .Lexit
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x08DC
        slwi    %r0, %r29, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        mr      %r3, %r27
        mr      %r4, %r30
        li      %r6, 127
        li      %r7, 127
        fmr     %f1, %f31
        bctr
        .macro  group base
        .if \base
        lbz     %r12, 0xC(%r31)
        addi    %r12, %r12, \base
        lbz     %r11, 0x221F(%r31)
        rlwinm  %r11, %r11, 29, 31, 31
        add     %r0, %r12, %r11
        .else
        li      %r0, 0
        .endif
        stw     %r0, 8(%r1)
        li      %r0, -1
        stw     %r0, 12(%r1)
        .endm
        .macro  play base, handle
        group   \base
        bl      lbAudioAx_800263E8
        bl      lbAudioAx_800264E4
        stw     %r3, \handle(%r31)
        b       .Lexit
        .endm
        .macro  only_kinds
        lbz     %r0, 0x2225(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     5f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 24
        beq     5f
        bge     .Lexit
        cmpwi   %r0, 13
        bne     .Lexit
5:
        .endm
        .org    0x80072408 - 0x80072320
        play    0, 0x2160
        .org    0x8007243C - 0x80072320
        play    54, 0x214C
        .org    0x80072480 - 0x80072320
        only_kinds
        play    30, 0x2144
        .org    0x80072530 - 0x80072320
        play    66, 0x2150
        .org    0x80072574 - 0x80072320
        play    78, 0x2154
        .org    0x800725B8 - 0x80072320
        play    90, 0x2158
        .org    0x800725FC - 0x80072320
        only_kinds
        play    42, 0x2148
.Lexit: lmw     %r27, 36(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
# The position value, out of line to leave room before the first block.
.Lposition:
        cmplwi  %r6, 0
        bne     1f
        lfs     %f31, -0x7728(%r2)
        b       .Lstep
1:      cmplwi  %r6, 1
        bne     2f
        lfs     %f31, -0x7724(%r2)
        b       .Lstep
2:      cmplwi  %r6, 2
        bne     3f
        lfs     %f31, -0x7720(%r2)
        b       .Lstep
3:      cmplwi  %r6, 3
        bne     .Lstep
        lfs     %f31, 0x2C(%r31)
        b       .Lstep
        .fill   (0x800726C0 - 0x80072320 - (. - ftAction_80072320)) / 4, 4, 0x4E800020
