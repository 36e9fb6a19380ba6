# The partner mode's recorder, replayer and compatibility check, written
# from their steps at their guest addresses: the recorder moves both ring pointers on
# (wrapping at the ring's end) and writes the leader's sticks (scaled by
# the factor of their side of the zero constant), triggers, buttons,
# position and facing into the entry written; the check answers whether the
# follower may copy the leader.

        .set    CPU, 0x1A88
        .set    WRITE, 0x444            # +0x1ECC from the CPU block
        .set    READ, 0x448             # +0x1ED0
        .set    RING, 0xFC              # +0x1B84
        .set    ZERO, -0x7208           # 0x804D87D8 from r2
        .set    SCALE, -0x7154          # 0x804D888C
        .set    SCALE_BELOW, -0x7038    # 0x804D89A8

# One stick axis of the leader at `field` into entry byte `byte`.
        .macro  axis field, byte
        lfs     %f1, \field(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f0, SCALE(%r2)
        b       2f
1:      lfs     %f0, SCALE_BELOW(%r2)
2:      fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r6, 0x1C(%r1)
        lwz     %r5, WRITE(%r4)
        stb     %r6, \byte(%r5)
        .endm

        .globl  ftCo_800B0918
ftCo_800B0918:
        stwu    %r1, -32(%r1)
        addi    %r4, %r4, CPU
        addi    %r0, %r4, WRITE
        lwz     %r5, WRITE(%r4)
        addi    %r5, %r5, 28
        stw     %r5, WRITE(%r4)
        lwz     %r5, READ(%r4)
        addi    %r5, %r5, 28
        stw     %r5, READ(%r4)
        lwz     %r5, WRITE(%r4)
        cmplw   %r5, %r0
        bne     3f
        addi    %r5, %r4, RING
        stw     %r5, WRITE(%r4)
3:      lwz     %r5, READ(%r4)
        cmplw   %r5, %r0
        bne     4f
        addi    %r5, %r4, RING
        stw     %r5, READ(%r4)
4:      axis    0x620, 6
        axis    0x624, 7
        axis    0x638, 8
        axis    0x63C, 9
        lfs     %f0, 0x650(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r6, 0x1C(%r1)
        lwz     %r5, WRITE(%r4)
        stb     %r6, 4(%r5)
        lfs     %f0, 0x650(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r6, 0x14(%r1)
        lwz     %r5, WRITE(%r4)
        stb     %r6, 5(%r5)
        lwz     %r6, 0x65C(%r3)
        lwz     %r5, WRITE(%r4)
        stw     %r6, 0(%r5)
        lwz     %r6, 0xB0(%r3)
        lwz     %r7, 0xB4(%r3)
        lwz     %r5, WRITE(%r4)
        stw     %r6, 0x0C(%r5)
        stw     %r7, 0x10(%r5)
        lwz     %r6, 0xB8(%r3)
        lwz     %r5, WRITE(%r4)
        stw     %r6, 0x14(%r5)
        lfs     %f0, 0x2C(%r3)
        lwz     %r5, WRITE(%r4)
        stfs    %f0, 0x18(%r5)
        addi    %r1, %r1, 32
        blr

# The replayer: the follower's CPU input from the entry read, the pull of
# its position 5 % of the way to the recorded one (the doubles 0.05 and
# 0.95 from the pool at 0x80B80000), or the mirrored special state. Its
# frame is 8 bytes, no room for a saved register: the follower waits out
# the leader query (a leaf) in the frame's second word and is kept in a
# volatile register after it.
        .set    REPLAYED, 0x1ED0
        .org    0x800B0AF4 - 0x800B0918
        .globl  ftCo_800B0AF4
ftCo_800B0AF4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        stw     %r3, 4(%r1)
        bl      ftCo_800A589C
        lwz     %r6, 4(%r1)
        cmplwi  %r3, 0
        beq     replay_done
        lbz     %r0, 0x1B82(%r6)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     replay_done
        lwz     %r0, 0x10(%r6)
        cmpwi   %r0, 152
        beq     replay
        cmpwi   %r0, 153
        beq     replay
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 357
        bne     replay
        lwz     %r0, 0x10(%r6)
        cmpwi   %r0, 341
        bge     replay
        lfs     %f0, 0x2C(%r3)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r6)
        lwz     %r3, 0(%r6)
        bl      ftTk_SpecialLw_Enter
        b       replay_done

        .macro  replay_byte from, to
        lwz     %r4, REPLAYED(%r6)
        lbz     %r0, \from(%r4)
        stb     %r0, \to(%r6)
        .endm
        .macro  pull field, recorded
        lfs     %f1, \field(%r6)
        lwz     %r4, REPLAYED(%r6)
        lfs     %f2, \recorded(%r4)
        lis     %r5, 0x80B8
        lfd     %f3, 0(%r5)
        lfd     %f4, 8(%r5)
        fmul    %f2, %f3, %f2
        fmadd   %f1, %f4, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, \field(%r6)
        .endm

replay:
        replay_byte 6, 0x1A8C
        replay_byte 7, 0x1A8D
        replay_byte 8, 0x1A8E
        replay_byte 9, 0x1A8F
        lwz     %r4, REPLAYED(%r6)
        lwz     %r0, 0(%r4)
        stw     %r0, 0x1A88(%r6)
        replay_byte 4, 0x1A90
        replay_byte 5, 0x1A91
        lbz     %r0, 0x2225(%r6)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     replay_done
        pull    0xB0, 0x0C
        pull    0xB4, 0x10
        lwz     %r0, 0x10(%r6)
        cmpwi   %r0, 357
        beq     replay_done
        cmpwi   %r0, 358
        beq     replay_done
        lwz     %r4, REPLAYED(%r6)
        lfs     %f0, 0x18(%r4)
        stfs    %f0, 0x2C(%r6)
replay_done:
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# A leader state in [low, high] answers 0.
        .macro  range low, high
        cmpwi   %r5, \low
        blt     1f
        cmpwi   %r5, \high
        ble     answer_0
1:
        .endm

        .org    0x800B0CA8 - 0x800B0918
        .globl  ftCo_800B0CA8
ftCo_800B0CA8:
        lwz     %r5, 0x10(%r4)
        cmpwi   %r5, 253
        beq     answer_0
        cmpwi   %r5, 252
        beq     answer_0
        cmpwi   %r5, 224
        beq     answer_0
        cmpwi   %r5, 227
        beq     answer_0
        range   266, 270
        addi    %r0, %r5, -245
        cmplwi  %r0, 1
        ble     answer_0
        range   288, 289
        range   12, 13
        range   305, 306
        range   145, 147
        lwz     %r5, 0x1974(%r3)
        cmplwi  %r5, 0
        beq     5f
        lwz     %r5, 0x2C(%r5)
        lwz     %r5, 0x10(%r5)
        cmpwi   %r5, 3
        beq     5f
        blt     4f
        cmpwi   %r5, 6
        blt     answer_0
        b       5f
4:      cmpwi   %r5, 1
        bge     answer_0
5:      lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        bne     6f
        lwz     %r0, 0xE0(%r3)
        cmpwi   %r0, 1
        bne     6f
        lfs     %f1, 0xB4(%r4)
        lfs     %f0, 0xB4(%r3)
        fcmpo   %cr0, %f1, %f0
        bc      4, 1, 6f
        lfs     %f1, 0xCC(%r3)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bc      12, 0, answer_0
6:      lbz     %r0, 0x2225(%r3)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     answer_1
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 44
        bge     7f
        cmpwi   %r0, 41
        beq     answer_0
        bgt     answer_1
        cmpwi   %r0, 39
        bge     answer_1
        b       answer_0
7:      cmpwi   %r0, 75
        bge     answer_0
        cmpwi   %r0, 70
        bge     answer_1
answer_0:
        li      %r3, 0
        blr
answer_1:
        li      %r3, 1
        blr
