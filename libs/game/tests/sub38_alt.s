# efAlt_Spawn's entry, jump, first two cases and shared tail, written block
# for block from their steps at their guest addresses (nops fill a block up
# where the steps take fewer instructions; the other cases' room holds blr).
# r13 = _SDA_BASE_, r2 = _SDA2_BASE_; r28 = the flag-assert expression,
# r29 = the owner, r30 = the VaList, r31 = the result, f31 = the setter's value.

        .macro  pad_to addr
        .rept   ((\addr) - 0x80061D70 - (. - efAlt_Spawn)) / 4
        nop
        .endr
        .endm
        .macro  gap_to addr
        .rept   ((\addr) - 0x80061D70 - (. - efAlt_Spawn)) / 4
        blr
        .endr
        .endm

        .macro  fetch
        mr      %r3, %r30
        li      %r4, 1
        bl      __va_arg
        .endm

        .text
        .globl  efAlt_Spawn
efAlt_Spawn:
        mflr    %r0                     # 0x80061D70
        lis     %r6, 0x803C
        stw     %r0, 4(%r1)
        subi    %r0, %r3, 1145
        li      %r3, 1
        stwu    %r1, -368(%r1)
        cmplwi  %r0, 64
        stfd    %f31, 360(%r1)
        stmw    %r25, 332(%r1)
        addi    %r28, %r6, -0x630       # 0x803BF9D0
        mr      %r29, %r4
        mr      %r30, %r5
        li      %r31, 0
        stw     %r3, -20920(%r13)       # efLib_LoadKind
        bgt     .Ltail
        lis     %r3, 0x803C             # 0x80061DAC: the jump table
        addi    %r3, %r3, -0x608
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

        fetch                           # 0x80061DC4: case 1
        lwz     %r4, 0(%r3)             # 0x80061DD0
        li      %r3, 1010
        bl      efLib_CreateGenerator
        mr      %r31, %r3               # 0x80061DDC
        b       .Ltail

        fetch                           # 0x80061DE4: case 2
        lwz     %r5, 0(%r3)             # 0x80061DF0
        mr      %r26, %r5
        mr      %r4, %r29
        li      %r3, 1000
        bl      efLib_Create_Attach
        mr.     %r31, %r3               # 0x80061E04
        beq     .Lcase2_generator
        fetch                           # 0x80061E0C
        lwz     %r3, 0(%r3)             # 0x80061E18: the facing rotation
        lfs     %f0, -30736(%r2)
        lfs     %f1, 0(%r3)
        fcmpu   %cr0, %f1, %f0
        bge     1f
        lfd     %f0, -30728(%r2)        # 0x80061E2C
        b       2f
1:      lfd     %f0, -30720(%r2)        # 0x80061E34
2:      lwz     %r3, 4(%r31)            # 0x80061E38
        frsp    %f31, %f0
        lwz     %r27, 0x28(%r3)
        cmplwi  %r27, 0
        bne     3f
        addi    %r3, %r13, -31944       # 0x80061E4C
        li      %r4, 660
        addi    %r5, %r13, -31936
        bl      __assert
3:      lwz     %r0, 0x14(%r27)         # 0x80061E5C
        rlwinm. %r0, %r0, 0, 14, 14
        beq     4f
        addi    %r3, %r13, -31944       # 0x80061E68
        li      %r4, 661
        mr      %r5, %r28
        bl      __assert
4:      stfs    %f31, 0x20(%r27)        # 0x80061E78
        lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0200
        bne     .Lcase2_generator
        cmplwi  %r27, 0                 # 0x80061E88: the mark-dirty step
        beq     .Lcase2_generator
        bne     5f
        addi    %r3, %r13, -31944       # 0x80061E94
        li      %r4, 564
        addi    %r5, %r13, -31936
        bl      __assert
5:      lwz     %r4, 0x14(%r27)         # 0x80061EA4
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     6f
        rlwinm. %r0, %r4, 0, 25, 25     # 0x80061EB4
        beq     6f
        li      %r3, 1                  # 0x80061EBC
6:      cmpwi   %r3, 0                  # 0x80061EC0
        bne     .Lcase2_generator
        mr      %r3, %r27               # 0x80061EC8
        bl      TUL_JObjSetMtxDirtySub
.Lcase2_generator:
        li      %r3, 0                  # 0x80061ED0
        li      %r4, 1
        li      %r5, 1001
        mr      %r6, %r26
        bl      tul_8039EFAC
        b       .Ltail                  # 0x80061EE4

        gap_to  0x800638E0
.Ltail:
        lis     %r3, 0x8046             # 0x800638E0
        addi    %r27, %r3, -0x7120      # efLib_AnimQueue
        b       .Ltail_test
.Ltail_loop:
        lwz     %r3, -20912(%r13)       # 0x800638EC: efLib_AnimCount
        subi    %r3, %r3, 1
        slwi    %r0, %r3, 2
        stw     %r3, -20912(%r13)
        lwzx    %r3, %r27, %r0
        pad_to  0x80063904
        bl      TUL_JObjAnimAll
.Ltail_test:
        lwz     %r0, -20912(%r13)       # 0x80063908
        cmpwi   %r0, 0
        bne     .Ltail_loop
        mr      %r3, %r31               # 0x80063914
        lmw     %r25, 332(%r1)
        lwz     %r0, 372(%r1)
        lfd     %f31, 360(%r1)
        addi    %r1, %r1, 368
        mtlr    %r0
        blr
