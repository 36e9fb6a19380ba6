# __EXIProbe as the guest has it, written from its steps, with the settling
# test at 0x80346314 that Bootloader/EXISpoof turns into an unconditional
# branch.
        .set    BASE, 0x80346218
        .text
start:
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    OSGetTime, start + (0x8034C3F0 - BASE)
        .set    __div2i, start + (0x80322A08 - BASE)

        # The channel's probe time and cached-ID time forgotten (r0 = 0).
        .macro  forget
        li      %r0, 0
        stw     %r0, 32(%r30)
        slwi    %r3, %r31, 2
        lis     %r4, 0x8000
        addi    %r4, %r4, 0x30C0
        stwx    %r0, %r4, %r3
        .endm

        .globl  __EXIProbe
__EXIProbe:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r27, 20(%r1)
        mr      %r31, %r3
        cmpwi   %r31, 2
        bne     1f
        li      %r3, 1
        b       .Lexit
1:      mulli   %r0, %r31, 64
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x7C80
        add     %r30, %r3, %r0
        li      %r29, 1
        bl      OSDisableInterrupts
        mr      %r27, %r3
        mulli   %r0, %r31, 20
        lis     %r3, 0xCC00
        addi    %r3, %r3, 0x6800
        add     %r28, %r3, %r0
        lwz     %r6, 0(%r28)
        lwz     %r0, 12(%r30)
        rlwinm. %r0, %r0, 0, 28, 28
        bne     .Lattached
        rlwinm. %r0, %r6, 0, 20, 20
        beq     2f
        lwz     %r0, 0(%r28)
        andi.   %r0, %r0, 0x7F5
        ori     %r0, %r0, 0x800
        stw     %r0, 0(%r28)
        forget
2:      rlwinm. %r0, %r6, 0, 19, 19
        beq     .Lnodevice
        bl      OSGetTime
        lis     %r5, 0x8000
        lwz     %r0, 0xF8(%r5)
        srwi    %r0, %r0, 2
        li      %r5, 1000
        divwu   %r6, %r0, %r5
        li      %r5, 0
        bl      __div2i
        li      %r5, 0
        li      %r6, 100
        bl      __div2i
        addi    %r3, %r4, 1
        slwi    %r0, %r31, 2
        lis     %r4, 0x8000
        addi    %r4, %r4, 0x30C0
        add     %r5, %r4, %r0
        lwz     %r0, 0(%r5)
        cmpwi   %r0, 0
        bne     3f
        stw     %r3, 0(%r5)
3:      lwz     %r0, 0(%r5)
        subf    %r0, %r0, %r3
        cmpwi   %r0, 3
        .rept   (0xFC - (. - __EXIProbe)) / 4
        nop
        .endr
        bge     .Lrestore               # 0x80346314: b under Bootloader/EXISpoof
        li      %r29, 0
        b       .Lrestore
.Lnodevice:
        forget
        li      %r29, 0
        b       .Lrestore
.Lattached:
        rlwinm. %r0, %r6, 0, 19, 19
        beq     4f
        rlwinm. %r0, %r6, 0, 20, 20
        beq     .Lrestore
4:      forget
        li      %r29, 0
        .rept   (0x154 - (. - __EXIProbe)) / 4
        nop
        .endr
.Lrestore:                              # 0x8034636C
        mr      %r3, %r27
        bl      OSRestoreInterrupts
        mr      %r3, %r29
.Lexit: lmw     %r27, 20(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
