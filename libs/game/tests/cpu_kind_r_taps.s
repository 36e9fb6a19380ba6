# The CPU player's R taps in kind-specific action states: kinds 3, 13 and
# 16, and kind 4 following one of them in states of its own.
        .text
        .macro  push cmd
        mr      %r3, %r31
        li      %r4, \cmd
        bl      ftCo_800B463C
        .endm
        .macro  wait1
        mr      %r3, %r31
        li      %r4, 0x8E
        li      %r5, 1
        bl      ftCo_800B46B8
        .endm
        .macro  state_is s
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, \s
        .endm
        .globl  ftCo_800ADC28
ftCo_800ADC28:                          # 0x800ADC28
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 10
        beq     .Lend
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 3
        beq     .Lk3
        cmpwi   %r0, 13
        beq     .Lk13
        cmpwi   %r0, 16
        beq     .Lk16
        cmpwi   %r0, 4
        beq     .Lk4
        b       .Lend
.Lk3:   state_is 370
        bne     .Lend
        push    9
        wait1
        push    10
        b       .Lend
.Lk13:  state_is 344
        bne     .Lend
        push    9
        wait1
        push    10
        wait1
        b       .Lend
.Lk16:  state_is 342
        beq     1f
        state_is 343
        bne     .Lend
1:      push    9
        wait1
        push    10
        wait1
        b       .Lend
.Lk4:   lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 3
        beq     .Lf3
        cmpwi   %r0, 13
        beq     .Lf13
        cmpwi   %r0, 16
        beq     .Lf16
        b       .Lend
.Lf3:   state_is 456
        bne     .Lend
        push    9
        wait1
        push    10
        wait1
        b       .Lend
.Lf13:  state_is 408
        bne     .Lend
        push    9
        wait1
        push    10
        wait1
        b       .Lend
.Lf16:  state_is 501
        beq     2f
        state_is 502
        bne     .Lend
2:      push    9
        wait1
        push    10
        wait1
.Lend:  lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
