# The fighter voice starter as the guest has it, written from its steps,
# and the two playback codes that keep a voice from being cut off when a
# frame is simulated again.
        .text
        .globl  ft_800881D8
ft_800881D8:                            # 0x800881D8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        stw     %r29, 0x1C(%r1)
        stw     %r28, 0x18(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r6
        mr      %r28, %r5
        lbz     %r0, 0x2225(%r31)
        rlwinm. %r0, %r0, 31, 31, 31
        bne     6f
        addis   %r0, %r30, -8           # 0x80088210
        cmplwi  %r0, 0x3D60
        beq     8f
        cmplwi  %r0, 0x3D61
        beq     3f
        mr      %r3, %r31               # site 0x80088224
        mr      %r4, %r30
        bl      ft_80087D0C
        mr      %r30, %r3
        mr      %r3, %r31
        bl      ft_80088770
        mr      %r3, %r31
        bl      ft_800887CC
        lbz     %r5, 0x221F(%r31)       # 0x80088244
        mr      %r3, %r30
        lbz     %r0, 0xC(%r31)
        slwi    %r0, %r0, 1
        rlwinm  %r5, %r5, 29, 31, 31
        add     %r6, %r5, %r0
        addi    %r6, %r6, 30
        clrlwi  %r4, %r28, 24
        clrlwi  %r5, %r29, 24
        bl      lbAudioAx_80023870
        stw     %r3, 0x2144(%r31)
        b       8f
3:      mr      %r3, %r31               # 0x80088274
        bl      ft_80088770
        b       8f
6:      lwz     %r0, 4(%r31)            # 0x80088280
        cmpwi   %r0, 24
        beq     7f
        bge     8f
        cmpwi   %r0, 13
        beq     7f
        b       8f
7:      addis   %r0, %r30, -8           # 0x8008829C
        cmplwi  %r0, 0x3D60
        beq     8f
        cmplwi  %r0, 0x3D61
        beq     4f
        mr      %r3, %r31               # site 0x800882B0
        mr      %r4, %r30
        bl      ft_80087D0C
        mr      %r30, %r3
        mr      %r3, %r31
        bl      ft_80088770
        mr      %r3, %r31
        bl      ft_800887CC
        lbz     %r5, 0x221F(%r31)       # 0x800882D0
        mr      %r3, %r30
        lbz     %r0, 0xC(%r31)
        slwi    %r0, %r0, 1
        rlwinm  %r5, %r5, 29, 31, 31
        add     %r6, %r5, %r0
        addi    %r6, %r6, 30
        clrlwi  %r4, %r28, 24
        clrlwi  %r5, %r29, 24
        bl      lbAudioAx_80023870
        stw     %r3, 0x2144(%r31)
        b       8f
4:      mr      %r3, %r31               # 0x80088300
        bl      ft_80088770
8:      lwz     %r0, 0x2C(%r1)          # 0x80088308
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        lwz     %r29, 0x1C(%r1)
        lwz     %r28, 0x18(%r1)
        addi    %r1, %r1, 0x28
        mtlr    %r0
        blr

        # The injected codes, copied where a test places them.
        .macro  no_destroy_voice name, start
        .globl  \name
\name:
        lis     %r3, 0x8048
        lwz     %r3, -0x62D0(%r3)
        rlwinm  %r3, %r3, 8, 16, 31
        cmpwi   %r3, 0x10E
        bne     9f
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lwz     %r31, -0x5040(%r13)
        addi    %r29, %r31, 0x1C
        lbz     %r28, 0(%r29)
        lis     %r3, 0x8048
        lwz     %r3, -0x62A0(%r3)
        lwz     %r4, 0x72B(%r31)
        cmpw    %r3, %r4
        bgt     8f
        lis     %r3, 0x8048
        lwz     %r3, -0x62A0(%r3)
        lwz     %r4, 0x72B(%r31)
        subf    %r3, %r3, %r4
        addi    %r3, %r3, 1
        lbz     %r28, 0(%r29)
        subf.   %r28, %r3, %r28
        bge     1f
        addi    %r28, %r28, 7
1:      mulli   %r3, %r28, 0x102
        addi    %r6, %r29, 0x82
        add     %r6, %r6, %r3
        li      %r8, 0
        b       3f
2:      mulli   %r3, %r8, 8
        addi    %r5, %r6, 1
        add     %r5, %r5, %r3
        lwz     %r3, 0(%r5)
        cmpw    %r30, %r3
        beq     4f
        addi    %r8, %r8, 1
3:      lbz     %r3, 0(%r6)
        cmpw    %r8, %r3
        blt     2b
        b       8f
4:      lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lis     %r12, 0x8008
        ori     %r12, %r12, \start
        mtctr   %r12
        bctr
8:      lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
9:      addi    %r3, %r31, 0
        .long   0
        .endm

        .org    0x200
        no_destroy_voice no_destroy_voice, 0x8244
        no_destroy_voice no_destroy_voice2, 0x82D0
