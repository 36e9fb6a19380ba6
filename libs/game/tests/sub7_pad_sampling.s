# PADSetSamplingRate: the poll timing of the sampling rate from the TV
# format's table, the line count doubled in the doubled-line video modes.
# After an unknown TV format the vozaz leaves r30 as the caller had it.
        .section .text.PADSetSamplingRate, "ax"
        .globl  PADSetSamplingRate
PADSetSamplingRate:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        mr      %r28, %r3
        cmplwi  %r3, 11
        ble     1f
        li      %r28, 11
1:      lis     %r31, 0x8040
        ori     %r31, %r31, 0x2C90
        bl      OSDisableInterrupts
        mr      %r29, %r3
        stw     %r28, -17044(%r13)      # SamplingRate
        bl      VIGetTvFormat
        cmpwi   %r3, 1
        beq     .Lpal
        cmpwi   %r3, 0
        beq     .Lntsc
        cmpwi   %r3, 2
        beq     .Lntsc
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5C54
        li      %r4, 1174
        addi    %r5, %r31, 0x70
        crclr   6
        bl      OSVozaz
        b       2f
.Lpal:  addi    %r30, %r31, 0x40
        b       2f
.Lntsc: addi    %r30, %r31, 0x10
2:      lis     %r3, 0xCC00
        lhz     %r0, 0x206C(%r3)
        li      %r4, 1
        andi.   %r0, %r0, 1
        beq     3f
        li      %r4, 2
3:      slwi    %r0, %r28, 2
        add     %r5, %r30, %r0
        lhz     %r3, 0(%r5)
        mullw   %r3, %r3, %r4
        lbz     %r4, 2(%r5)
        bl      SISetXY
        lwz     %r3, -17068(%r13)       # EnabledBits
        bl      SIEnablePolling
        mr      %r3, %r29
        bl      OSRestoreInterrupts
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
