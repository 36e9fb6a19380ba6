# The camera pan and light orbit at its guest address, written from its
# steps: the pan along the up and left vectors, the exclusive box test, the
# orbit offset turned about x and y, the eye, and the light loop with its
# follow bytes and three-word copies.
        .globl  _Toy_8030715C
        .text
_Toy_8030715C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -272(%r1)
        stfd    %f31, 264(%r1)
        fmr     %f31, %f1
        addi    %r4, %r1, 196
        stfd    %f30, 256(%r1)
        fmr     %f30, %f2
        stmw    %r27, 236(%r1)
        lwz     %r28, -18488(%r13)
        lwz     %r30, -18380(%r13)
        lwz     %r3, 8(%r28)
        lwz     %r27, 40(%r3)
        mr      %r3, %r27
        bl      TUL_CObjGetInterest
        mr      %r3, %r27
        addi    %r4, %r1, 184
        bl      TUL_CObjGetInterest
        mr      %r3, %r27
        addi    %r4, %r1, 76
        bl      TUL_CObjGetUpVector
        fneg    %f1, %f30
        addi    %r3, %r1, 76
        mr      %r4, %r3
        bl      PSVECScale
        addi    %r3, %r1, 76
        addi    %r4, %r1, 184
        mr      %r5, %r4
        bl      PSVECAdd
        mr      %r3, %r27
        addi    %r4, %r1, 64
        bl      TUL_CObjGetLeftVector
        fmr     %f1, %f31
        addi    %r3, %r1, 64
        mr      %r4, %r3
        bl      PSVECScale
        addi    %r3, %r1, 64
        addi    %r4, %r1, 184
        mr      %r5, %r4
        bl      PSVECAdd
        lfs     %f0, -7420(%r2)
        lfs     %f1, 184(%r1)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     epilogue
        lfs     %f2, 188(%r1)
        fcmpo   %cr0, %f2, %f0
        cror    2, 0, 2
        beq     epilogue
        lfs     %f3, 192(%r1)
        fcmpo   %cr0, %f3, %f0
        cror    2, 0, 2
        beq     epilogue
        lfs     %f0, -7416(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     epilogue
        fcmpo   %cr0, %f2, %f0
        cror    2, 1, 2
        beq     epilogue
        fcmpo   %cr0, %f3, %f0
        cror    2, 1, 2
        bne     inside
        b       epilogue
inside:
        mr      %r3, %r27
        addi    %r4, %r1, 184
        bl      TUL_CObjSetInterest
        lfs     %f0, -7432(%r2)
        addi    %r3, %r1, 136
        li      %r4, 120
        stfs    %f0, 220(%r1)
        stfs    %f0, 224(%r1)
        lfs     %f0, 32(%r28)
        stfs    %f0, 228(%r1)
        lfs     %f1, -7412(%r2)
        lfs     %f0, 24(%r28)
        fmuls   %f1, %f1, %f0
        bl      MTXRotRad
        addi    %r3, %r1, 136
        addi    %r4, %r1, 220
        mr      %r5, %r4
        bl      PSMTXMultVecSR
        lfs     %f0, 28(%r28)
        addi    %r3, %r1, 136
        lfs     %f1, -7412(%r2)
        li      %r4, 121
        fneg    %f0, %f0
        fmuls   %f1, %f1, %f0
        bl      MTXRotRad
        addi    %r3, %r1, 136
        addi    %r4, %r1, 220
        mr      %r5, %r4
        bl      PSMTXMultVecSR
        lfs     %f1, 220(%r1)
        lfs     %f0, 184(%r1)
        mr      %r3, %r27
        fadds   %f0, %f1, %f0
        addi    %r4, %r1, 220
        stfs    %f0, 220(%r1)
        lfs     %f1, 224(%r1)
        lfs     %f0, 188(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 224(%r1)
        lfs     %f1, 228(%r1)
        lfs     %f0, 192(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 228(%r1)
        bl      TUL_CObjSetEyePosition
        lwz     %r3, 4(%r30)
        mr      %r31, %r30
        lfs     %f30, -7412(%r2)
        li      %r28, 0
        lwz     %r29, 40(%r3)
        lfs     %f31, -7432(%r2)
        b       loop_test
light:
        addi    %r0, %r28, 220
        add     %r27, %r30, %r0
        lfs     %f0, 20(%r30)
        fmuls   %f1, %f30, %f0
        stfs    %f1, 52(%r1)
        lfs     %f0, 24(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f30, %f0
        stfs    %f0, 56(%r1)
        stfs    %f31, 60(%r1)
        lbz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     base_position
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjGetPosition
        b       follow_test
base_position:
        lwz     %r3, 28(%r31)
        lwz     %r0, 32(%r31)
        stw     %r3, 208(%r1)
        stw     %r0, 212(%r1)
        lwz     %r0, 36(%r31)
        stw     %r0, 216(%r1)
follow_test:
        lbz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     turn_position
        lwz     %r3, 208(%r1)
        lwz     %r0, 212(%r1)
        stw     %r3, 28(%r31)
        stw     %r0, 32(%r31)
        lwz     %r0, 216(%r1)
        stw     %r0, 36(%r31)
turn_position:
        addi    %r3, %r1, 208
        addi    %r4, %r1, 52
        bl      lbVector_ApplyEulerRotation
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjSetPosition
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjGetInterest
        cmpwi   %r3, 0
        beq     next_light
        lbz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     base_interest
        lwz     %r3, 208(%r1)
        lwz     %r0, 212(%r1)
        stw     %r3, 124(%r31)
        stw     %r0, 128(%r31)
        lwz     %r0, 216(%r1)
        stw     %r0, 132(%r31)
        b       turn_interest
base_interest:
        lwz     %r3, 124(%r31)
        lwz     %r0, 128(%r31)
        stw     %r3, 208(%r1)
        stw     %r0, 212(%r1)
        lwz     %r0, 132(%r31)
        stw     %r0, 216(%r1)
turn_interest:
        addi    %r3, %r1, 208
        addi    %r4, %r1, 52
        bl      lbVector_ApplyEulerRotation
        mr      %r3, %r29
        addi    %r4, %r1, 208
        bl      TUL_LObjSetInterest
next_light:
        cmplwi  %r29, 0
        addi    %r31, %r31, 12
        addi    %r28, %r28, 1
        bne     chain_next
        li      %r0, 0
        b       take_next
chain_next:
        lwz     %r0, 12(%r29)
take_next:
        mr      %r29, %r0
loop_test:
        cmplwi  %r29, 0
        bne     light
epilogue:
        lmw     %r27, 236(%r1)
        lwz     %r0, 276(%r1)
        lfd     %f31, 264(%r1)
        lfd     %f30, 256(%r1)
        mtlr    %r0
        addi    %r1, %r1, 272
        blr
