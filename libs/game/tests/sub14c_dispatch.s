# The card queue's dispatcher written from its steps at its real address,
# with stand-ins at the fourteen task handlers (each logs the arguments its
# kind takes at 0x80670300 + 8 kind and answers the result word the test left
# for its kind at 0x80670100 + 4 kind), for the dispatcher's
# lockstep test; sub14c_dispatch.ld places the sections, gaps hold blr.

        .set    STATE, 0x80432A68
        .set    TABLE, 0x803BAB08

        .section .text.dispatch, "ax"
        .globl  executeNextTask
executeNextTask:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r31, %r3
        lis     %r30, STATE@ha
        addi    %r30, %r30, STATE@l
.Lfind:
        li      %r29, 0
        addi    %r4, %r30, 0x510
1:      lwz     %r0, 0(%r4)
        cmpwi   %r0, 14
        bne     .Lfound
        addi    %r29, %r29, 1
        addi    %r4, %r4, 84
        cmpwi   %r29, 11
        blt     1b
        b       .Lend
.Lfound:
        lwz     %r5, 4(%r4)
        li      %r6, 1
        slw     %r6, %r6, %r31
        and.    %r0, %r5, %r6
        bne     .Lrun
        li      %r0, 14
        li      %r7, 0
        addi    %r8, %r30, 0x510
2:      stw     %r0, 0(%r8)
        addi    %r8, %r8, 84
        addi    %r7, %r7, 1
        cmpwi   %r7, 11
        blt     2b
        b       .Lend
.Lrun:
        mr      %r29, %r4
        lwz     %r0, 0(%r4)
        cmplwi  %r0, 13
        bgt     .Lfree
        lis     %r5, TABLE@ha
        addi    %r5, %r5, TABLE@l
        slwi    %r6, %r0, 2
        lwzx    %r12, %r5, %r6
        mtctr   %r12
        cmpwi   %r0, 2
        bne     3f
        lwz     %r3, 12(%r4)
        lwz     %r4, 8(%r4)
        b       .Lcall
3:      cmpwi   %r0, 5
        beq     .Lname
        cmpwi   %r0, 7
        beq     .Lname
        cmpwi   %r0, 13
        beq     .Lname
        cmpwi   %r0, 6
        bne     4f
        addi    %r3, %r4, 0x10
        addi    %r4, %r4, 0x31
        b       .Lcall
4:      cmpwi   %r0, 8
        beq     .Larg
        cmpwi   %r0, 9
        beq     .Larg
        b       .Lcall
.Lname: addi    %r3, %r4, 0x10
        b       .Lcall
.Larg:  lwz     %r3, 8(%r4)
.Lcall: bctrl
        mr      %r31, %r3
.Lfree: li      %r0, 14
        stw     %r0, 0(%r29)
        cmpwi   %r31, 11
        beq     .Lret
        b       .Lfind
.Lend:
        lwz     %r12, 0x50C(%r30)
        cmpwi   %r12, 0
        beq     5f
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        li      %r0, 0
        stw     %r0, 0x50C(%r30)
5:      lwz     %r0, 0x80(%r30)
        cmpwi   %r0, 0
        beq     .Lret
        lwz     %r3, 8(%r30)
        bl      CARDUnmount
        li      %r0, 0
        stw     %r0, 0x80(%r30)
.Lret:  mr      %r3, %r31
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .section .text.h0, "ax"
        lis     %r5, 0x8067
        lwz     %r3, 256(%r5)
        blr

        .section .text.h1, "ax"
        lis     %r5, 0x8067
        lwz     %r3, 260(%r5)
        blr

        .section .text.h2, "ax"
        lis     %r5, 0x8067
        stw     %r3, 784(%r5)
        stw     %r4, 788(%r5)
        lwz     %r3, 264(%r5)
        blr

        .section .text.h3, "ax"
        lis     %r5, 0x8067
        lwz     %r3, 268(%r5)
        blr

        .section .text.h4, "ax"
        lis     %r5, 0x8067
        lwz     %r3, 272(%r5)
        blr

        .section .text.h5, "ax"
        lis     %r5, 0x8067
        stw     %r3, 808(%r5)
        lwz     %r3, 276(%r5)
        blr

        .section .text.h6, "ax"
        lis     %r5, 0x8067
        stw     %r3, 816(%r5)
        stw     %r4, 820(%r5)
        lwz     %r3, 280(%r5)
        blr

        .section .text.h7, "ax"
        lis     %r5, 0x8067
        stw     %r3, 824(%r5)
        lwz     %r3, 284(%r5)
        blr

        .section .text.h8, "ax"
        lis     %r5, 0x8067
        stw     %r3, 832(%r5)
        lwz     %r3, 288(%r5)
        blr

        .section .text.h9, "ax"
        lis     %r5, 0x8067
        stw     %r3, 840(%r5)
        lwz     %r3, 292(%r5)
        blr

        .section .text.h10, "ax"
        lis     %r5, 0x8067
        lwz     %r3, 296(%r5)
        blr

        .section .text.h11, "ax"
        lis     %r5, 0x8067
        lwz     %r3, 300(%r5)
        blr

        .section .text.h12, "ax"
        lis     %r5, 0x8067
        lwz     %r3, 304(%r5)
        blr

        .section .text.h13, "ax"
        lis     %r5, 0x8067
        stw     %r3, 872(%r5)
        lwz     %r3, 308(%r5)
        blr
