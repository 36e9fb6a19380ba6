# The training state's best reader, opponent count and match start record at
# their guest addresses, written from their steps.
        .globl  gm_80188454
        .globl  fn_8018846C
        .globl  fn_801884F8
        .globl  fn_80188550
        .globl  gm_80189CDC
        .text
        .set    BASE, 0x80188454
        .include "sub24d_guest.inc"

start:
# r3 = the best of kind r3
gm_80188454:
        lis     %r4, 0x8047
        addi    %r4, %r4, 0x3708
        slwi    %r0, %r3, 2
        lwzx    %r3, %r4, %r0
        blr

        pad_to  0x8018846C
# r3 = the kept second statistic; the best of the player's kind grows
fn_8018846C:
        enter   16
        stw     %r31, 12(%r1)
        li      %r3, 0
        bl      pl_8004134C
        mr      %r31, %r3
        li      %r3, 0
        bl      Player_GetPlayerCharacter
        lis     %r4, 0x8047
        addi    %r4, %r4, 0x3708
        slwi    %r0, %r3, 2
        lwzx    %r5, %r4, %r0
        cmpw    %r5, %r31
        bge     1f
        stwx    %r31, %r4, %r0
1:      cmpwi   %r31, 0
        beq     2f
        lis     %r4, 0x8047
        stw     %r31, 0x380C(%r4)
        li      %r0, 1
        stw     %r0, 0x3810(%r4)
2:      lis     %r4, 0x8047
        lwz     %r0, 0x3810(%r4)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r31, 0x380C(%r4)
3:      mr      %r3, %r31
        lwz     %r31, 12(%r1)
        leave   16

        pad_to  0x801884F8
# r3 = the kept first statistic
fn_801884F8:
        enter   16
        stw     %r31, 12(%r1)
        li      %r3, 0
        bl      pl_80041300
        lis     %r4, 0x8047
        mr.     %r31, %r3
        beq     1f
        stw     %r31, 0x3804(%r4)
        li      %r0, 1
        stw     %r0, 0x3808(%r4)
1:      lwz     %r0, 0x3808(%r4)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r31, 0x3804(%r4)
2:      mr      %r3, %r31
        lwz     %r31, 12(%r1)
        leave   16

        pad_to  0x80188550
# the number of computer opponents becomes r3
fn_80188550:
        enter   48
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        stw     %r28, 0x20(%r1)
        stw     %r27, 0x1C(%r1)
        lis     %r31, 0x8047
        addi    %r31, %r31, 0x3700
        mr      %r30, %r3
        lwz     %r0, 0(%r31)
        cmpw    %r30, %r0
        beq     9f
        cmpw    %r0, %r30
        bge     5f
        mr      %r29, %r0               # slots to skip
        subf    %r28, %r0, %r30         # slots to enter
        li      %r27, 1
1:      cmpwi   %r29, 0
        beq     2f
        subi    %r29, %r29, 1
        b       3f
2:      mulli   %r4, %r27, 36
        addi    %r4, %r4, 0x74
        add     %r4, %r31, %r4
        li      %r0, 1
        stb     %r0, 1(%r4)
        mr      %r3, %r27
        bl      gm_8016EDDC
        subi    %r28, %r28, 1
        cmpwi   %r28, 0
        beq     8f
3:      addi    %r27, %r27, 1
        cmpwi   %r27, 3
        ble     1b
        b       8f
5:      mr      %r29, %r0               # the count before
        subf    %r28, %r30, %r0         # slots to remove
        li      %r27, 3
6:      cmpwi   %r28, 0
        beq     8f
        cmpwi   %r29, 3
        bne     7f
        mr      %r3, %r27
        b       70f
7:      addi    %r3, %r28, 1
70:     bl      fn_8016EF98
        subi    %r28, %r28, 1
        subi    %r27, %r27, 1
        cmpwi   %r27, 1
        bge     6b
8:      stw     %r30, 0(%r31)
9:      lwz     %r27, 0x1C(%r1)
        lwz     %r28, 0x20(%r1)
        lwz     %r29, 0x24(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r31, 0x2C(%r1)
        leave   48

        pad_to  0x80189CDC
# prepares the match start record r3 and the training state
gm_80189CDC:
        lbz     %r0, 0(%r3)
        rlwinm  %r0, %r0, 0, 27, 31
        stb     %r0, 0(%r3)
        li      %r0, 1
        stb     %r0, 8(%r3)
        li      %r0, 255
        stb     %r0, 0xB(%r3)
        li      %r0, -1
        sth     %r0, 0x20(%r3)
        lbz     %r0, 5(%r3)
        ori     %r0, %r0, 0x80
        stb     %r0, 5(%r3)
        addi    %r4, %r3, 0x60          # the start entries
        lis     %r5, 0x8047
        addi    %r5, %r5, 0x3828        # the saved entries
        lis     %r6, 0x8047
        addi    %r6, %r6, 0x3774        # the working entries
        li      %r7, 4
1:      li      %r8, 9
        mtctr   %r8
        li      %r9, 0
2:      lwzx    %r0, %r4, %r9
        stwx    %r0, %r5, %r9
        addi    %r9, %r9, 4
        bdnz    2b
        li      %r8, 9
        mtctr   %r8
        li      %r9, 0
3:      lwzx    %r0, %r5, %r9
        stwx    %r0, %r6, %r9
        addi    %r9, %r9, 4
        bdnz    3b
        addi    %r4, %r4, 36
        addi    %r5, %r5, 36
        addi    %r6, %r6, 36
        subic.  %r7, %r7, 1
        bne     1b
        lbz     %r5, 0x64(%r3)
        subi    %r5, %r5, 1
        lis     %r4, 0x8047
        stw     %r5, 0x3704(%r4)
        li      %r0, 1
        stw     %r0, 0x3700(%r4)
        li      %r0, 0
        addi    %r5, %r4, 0x3708
        li      %r6, 27
        mtctr   %r6
4:      stw     %r0, 0(%r5)
        addi    %r5, %r5, 4
        bdnz    4b
        blr
