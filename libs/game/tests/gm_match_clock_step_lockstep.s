# The match clock's step as guest code at its guest address, written from its
# steps (fields through r3 but the countdown table's address, the limits of
# the counters, the two sites of the cue sound), for the lockstep test of the
# port. The callees are linked by address.

        .set    BASE, 0x8016CD98
        .set    COUNTDOWN_TABLE, 0x8046B6BC

        .globl  fn_8016CD98

fn_8016CD98:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lbz     %r0, 5(%r31)
        cmplwi  %r0, 0
        beq     .Lreturn
        bl      gm_801A4624
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 0
        bl      gm_801A46B8
        cmpwi   %r3, 0
        bne     1f
        lbz     %r0, 0x24CB(%r31)
        clrlwi. %r0, %r0, 31
        beq     .Lreturn
1:      lwz     %r3, 0x24(%r31)
        cmpwi   %r3, -1
        beq     2f
        addi    %r0, %r3, 1
        stw     %r0, 0x24(%r31)
2:      lbz     %r0, 0x24C8(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     .Lcues
        lhz     %r3, 0x2C(%r31)
        addi    %r0, %r3, 1
        sth     %r0, 0x2C(%r31)
        lhz     %r0, 0x2C(%r31)
        cmplwi  %r0, 59
        ble     .Lcues
        li      %r0, 0
        sth     %r0, 0x2C(%r31)
        lbz     %r0, 0x24C8(%r31)
        clrlwi. %r0, %r0, 31
        beq     3f
        lwz     %r3, 0x28(%r31)
        cmpwi   %r3, -1
        beq     .Lcues
        addi    %r0, %r3, 1
        stw     %r0, 0x28(%r31)
        b       .Lcues
3:      lwz     %r3, 0x28(%r31)
        cmplwi  %r3, 0
        beq     .Lcues
        cmplwi  %r3, 5
        bgt     4f
        bl      ifTime_IsTimerHidden
        cmpwi   %r3, 0
        bne     4f
        lis     %r3, COUNTDOWN_TABLE@ha
        lwz     %r3, COUNTDOWN_TABLE@l(%r3)
        lwz     %r0, 0x28(%r31)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        cmpwi   %r3, 0
        blt     4f
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
4:      lwz     %r3, 0x28(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x28(%r31)
.Lcues:
        li      %r30, 0
5:      mulli   %r0, %r30, 14
        add     %r4, %r31, %r0
        lbz     %r3, 0x39(%r4)
        cmplwi  %r3, 0
        beq     7f
        subi    %r0, %r3, 1
        stb     %r0, 0x39(%r4)
        lbz     %r0, 0x39(%r4)
        cmplwi  %r0, 0
        bne     6f
        lis     %r3, 0x7C852@ha
        addi    %r3, %r3, 0x7C852@l
        li      %r4, 127
        li      %r5, 64
        li      %r6, 25
        bl      lbAudioAx_80023870
        b       7f
6:      cmplwi  %r0, 80
        bne     7f
        lbz     %r0, 0x3A(%r4)
        cmplwi  %r0, 0
        beq     8f
        lis     %r3, 0x7C865@ha
        addi    %r3, %r3, 0x7C865@l
        b       9f
8:      lwz     %r3, 0x20(%r31)
        slwi    %r0, %r30, 2
        lwzx    %r3, %r3, %r0
9:      li      %r4, 127
        li      %r5, 64
        li      %r6, 25
        bl      lbAudioAx_80023870
7:      addi    %r30, %r30, 1
        cmpwi   %r30, 4
        blt     5b
.Lreturn:
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        .org    0x8016CF4C - BASE
