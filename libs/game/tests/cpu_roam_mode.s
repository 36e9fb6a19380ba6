# The CPU player's roaming behaviour mode: its behaviour bits, the fallback
# target, the detour reset, and every sixty frames an even chance of a new
# roaming goal, then the core step.
        .text
        .set    HALF, 0x804D8830 - 0x804DF9E0
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r31)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r31)
        .endm
        .globl  ftCo_800B1DA0
ftCo_800B1DA0:                          # 0x800B1DA0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r30, %r3
        addi    %r31, %r30, 0x1A88
        li      %r29, 0
        li      %r4, 1
        bit     0xF8, %r29, 7, 24       # behaviour bit 0x80 := 0
        bit     0xF9, %r4, 5, 26        # 0x20 := 1
        bit     0xF9, %r4, 3, 28        # 0x08 := 1
        bit     0xF9, %r29, 4, 27       # 0x10 := 0
        bit     0xF9, %r29, 2, 29       # 0x04 := 0
        bit     0xF9, %r29, 1, 30       # 0x02 := 0
        bit     0xF9, %r29, 0, 31       # 0x01 := 0
        bit     0xF9, %r29, 6, 25       # 0x40 := 0
        mr      %r3, %r30
        bl      ftCo_800A4BEC
        stw     %r3, 0x44(%r31)
        lwz     %r3, 0x18(%r31)
        lwz     %r0, 0x20(%r31)
        cmpw    %r3, %r0
        beq     1f
        lwz     %r0, 0x1C(%r31)
        cmpw    %r3, %r0
        beq     1f
        stw     %r29, 0x60(%r31)
1:      lwz     %r0, 0x18(%r31)
        cmpwi   %r0, 4
        beq     3f
        bit     0xFA, %r29, 5, 26       # island-end bit 0x20 := 0
        lwz     %r4, 0x7C(%r31)
        li      %r0, 60
        divw    %r3, %r4, %r0
        mullw   %r3, %r3, %r0
        subf    %r3, %r3, %r4
        mulli   %r3, %r3, 5
        cmpwi   %r3, 0
        bne     3f
        bl      TUL_Randf
        lfd     %f0, HALF(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        mr      %r3, %r30
        bl      ftCo_800A8940
3:      mr      %r3, %r30
        bl      ftCo_800ADE48
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
