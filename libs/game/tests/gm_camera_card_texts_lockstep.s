# The camera mode's digit writer and slot line at their guest addresses,
# written from their steps; callees are host stand-ins.
        .globl  start, gmCamera_801A2224, gmCamera_801A2334
        .text
        .set    BASE, 0x801A2224
        .include "sub24d_guest.inc"

        .set    UI, 0x80479BC8

        # the digit in \reg from the table in r5 to the buffer in r3
        .macro  put reg
        slwi    %r8, \reg, 1
        add     %r8, %r5, %r8
        lbz     %r9, 0(%r8)
        stb     %r9, 0(%r3)
        lbz     %r9, 1(%r8)
        stb     %r9, 1(%r3)
        addi    %r3, %r3, 2
        .endm

        # the digit of r6 by the power \p, r6 left with the remainder
        .macro  digit p
        li      %r0, \p
        divwu   %r7, %r6, %r0
        mullw   %r8, %r7, %r0
        subf    %r6, %r8, %r6
        put     %r7
        .endm

start:
gmCamera_801A2224:
        lis     %r5, 0x804D
        lwz     %r5, 0x1130(%r5)
        lwz     %r5, 8(%r5)
        mr      %r6, %r4
        cmplwi  %r4, 9999
        ble     1f
        li      %r6, 9999
1:      cmplwi  %r4, 999
        bgt     2f
        cmplwi  %r4, 99
        bgt     3f
        cmplwi  %r4, 9
        bgt     4f
        b       5f
2:      digit   1000
3:      digit   100
4:      digit   10
5:      put     %r6
        li      %r0, 0
        stb     %r0, 0(%r3)
        blr

        pad_to  0x801A2334
gmCamera_801A2334:
        enter   72
        stfd    %f30, 16(%r1)
        stfd    %f31, 24(%r1)
        stmw    %r26, 40(%r1)
        mr      %r31, %r3
        frsp    %f1, %f1
        frsp    %f2, %f2
        fmr     %f31, %f3
        fmr     %f30, %f4
        lis     %r30, UI@ha
        addi    %r30, %r30, UI@l
        li      %r3, 3
        lwz     %r4, 0x54(%r30)
        lis     %r5, LINE@ha
        addi    %r5, %r5, LINE@l
        lfs     %f3, 0(%r5)
        lfs     %f4, 4(%r5)
        lfs     %f5, 8(%r5)
        bl      TUL_SisLib_803A5ACC
        mr      %r29, %r3
        stfs    %f31, 0x24(%r29)
        stfs    %f30, 0x28(%r29)
        li      %r0, 1
        stb     %r0, 0x49(%r29)
        li      %r28, 6
        cmpwi   %r31, 1
        bne     1f
        li      %r28, 7
1:      li      %r3, 3
        mr      %r4, %r28
        addi    %r5, %r28, 2
        bl      TUL_SisLib_803A6530
        slwi    %r0, %r31, 4
        add     %r27, %r30, %r0
        addi    %r27, %r27, 0x24
        lwz     %r0, 0(%r27)
        cmpwi   %r0, 0
        bne     20f
        lwz     %r0, 8(%r27)
        cmpwi   %r0, 0
        bne     11f
        li      %r0, 3
        stw     %r0, 12(%r27)
        li      %r26, 12
        b       30f
11:     lwz     %r4, 4(%r27)
        cmpwi   %r4, 0
        bne     12f
        li      %r0, 2
        stw     %r0, 12(%r27)
        li      %r26, 12
        b       30f
12:     lwz     %r0, 0x20(%r30)
        cmpw    %r4, %r0
        li      %r0, 2
        blt     13f
        cntlzw  %r0, %r31
        srwi    %r0, %r0, 5
13:     stw     %r0, 12(%r27)
        bl      gmCamera_801A2224
        lwz     %r0, 4(%r27)
        li      %r26, 11
        cmpwi   %r0, 1
        bne     30f
        li      %r26, 10
        b       30f
20:     cmpwi   %r0, 9
        bne     21f
        li      %r0, 4
        li      %r26, 13
        b       29f
21:     cmpwi   %r0, 12
        bne     22f
        li      %r0, 4
        li      %r26, 14
        b       29f
22:     cmpwi   %r0, 15
        bne     23f
        li      %r0, 5
        li      %r26, 16
        b       29f
23:     li      %r0, 4
        li      %r26, 15
29:     stw     %r0, 12(%r27)
30:     li      %r3, 3
        mr      %r4, %r28
        mr      %r5, %r26
        bl      TUL_SisLib_803A660C
        mr      %r3, %r29
        mr      %r4, %r28
        bl      TUL_SisLib_803A6368
        mr      %r3, %r29
        lmw     %r26, 40(%r1)
        lfd     %f31, 24(%r1)
        lfd     %f30, 16(%r1)
        leave   72
LINE:   .float  0.0, 640.0, 32.0
        pad_to  0x801A253C
