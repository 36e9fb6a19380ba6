# One frame of the trophy viewer's view transitions at its guest address,
# written from its steps: the four frustum edges stepped towards the
# close-up or the normal view (held edges never past their targets, a
# setter only for a changed edge), the exact values at the end, and while
# going back the distance, pitch and interest slid by the viewer's steps.
        .globl  _Toy_80308F04
        .text
_Toy_80308F04:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stfd    %f29, 120(%r1)
        stfd    %f28, 112(%r1)
        stw     %r31, 108(%r1)
        stw     %r30, 104(%r1)
        stw     %r29, 100(%r1)
        stw     %r28, 96(%r1)
        mr      %r31, %r3
        lis     %r28, pool@ha
        addi    %r28, %r28, pool@l
        lis     %r4, 0x804D
        lwz     %r30, 0x6E68(%r4)
        lis     %r4, 0x804A
        lwz     %r4, 0x2AA8(%r4)
        lwz     %r29, 0x28(%r4)
        mr      %r3, %r31
        bl      TUL_CObjGetTop
        fmr     %f31, %f1
        mr      %r3, %r31
        bl      TUL_CObjGetBottom
        fmr     %f30, %f1
        mr      %r3, %r31
        bl      TUL_CObjGetRight
        fmr     %f29, %f1
        mr      %r3, %r31
        bl      TUL_CObjGetLeft
        fmr     %f28, %f1
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A64
        li      %r4, 888
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5A6C
        bl      __assert
1:      lbz     %r0, 0x61(%r30)
        cmplwi  %r0, 1
        bne     back
        lwz     %r0, 0x5C(%r30)
        cmpwi   %r0, 10
        bge     close_end
        lis     %r3, 0x804D
        lfs     %f1, 0x6E80(%r3)
        lfs     %f0, step_top-pool(%r28)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x6E80(%r3)
        lfs     %f1, 0x6E80(%r3)
        fcmpo   %cr0, %f31, %f1
        beq     L1
        lfs     %f0, close_top-pool(%r28)
        fcmpo   %cr0, %f1, %f0
        bge     L2
        fmr     %f1, %f0
L2:
        mr      %r3, %r31
        bl      TUL_CObjSetTop
L1:
        lis     %r3, 0x804D
        lfs     %f1, 0x6E84(%r3)
        lfs     %f0, step_bottom-pool(%r28)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x6E84(%r3)
        lfs     %f1, 0x6E84(%r3)
        fcmpo   %cr0, %f30, %f1
        beq     L3
        lfs     %f0, close_bottom-pool(%r28)
        fcmpo   %cr0, %f1, %f0
        bge     L4
        fmr     %f1, %f0
L4:
        mr      %r3, %r31
        bl      TUL_CObjSetBottom
L3:
        lis     %r3, 0x804D
        lfs     %f1, 0x6E88(%r3)
        lfs     %f0, step_right-pool(%r28)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x6E88(%r3)
        lfs     %f1, 0x6E88(%r3)
        fcmpo   %cr0, %f29, %f1
        beq     L5
        lfs     %f0, close_right-pool(%r28)
        fcmpo   %cr0, %f1, %f0
        bge     L6
        fmr     %f1, %f0
L6:
        mr      %r3, %r31
        bl      TUL_CObjSetRight
L5:
        lis     %r3, 0x804D
        lfs     %f1, 0x6E8C(%r3)
        lfs     %f0, step_left-pool(%r28)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x6E8C(%r3)
        lfs     %f1, 0x6E8C(%r3)
        fcmpo   %cr0, %f28, %f1
        beq     L7
L8:
        mr      %r3, %r31
        bl      TUL_CObjSetLeft
L7:
        lwz     %r3, 0x5C(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0x5C(%r30)
        b       done
close_end:
        lfs     %f1, close_top-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetTop
        lfs     %f1, close_bottom-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetBottom
        lfs     %f1, close_right-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetRight
        lfs     %f1, close_left-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetLeft
        lis     %r3, 0x804D
        lwz     %r0, 0x6E58(%r3)
        li      %r4, 8
        cmplwi  %r0, 0
        beq     2f
        li      %r4, 9
2:      lwz     %r3, 0x6ED8(%r3)
        lwz     %r3, 0x0C(%r3)
        lwz     %r3, 0x28(%r3)
3:      cmplwi  %r3, 0
        beq     4f
        stw     %r4, 0x40(%r3)
        lwz     %r3, 4(%r3)
        b       3b
4:      li      %r0, 2
        stb     %r0, 0x61(%r30)
        li      %r0, 0
        stw     %r0, 0x5C(%r30)
        li      %r0, 4
        stb     %r0, 0x60(%r30)
        bl      TUL_PadRenewStatus
        b       done
back:   lwz     %r0, 0x5C(%r30)
        cmpwi   %r0, 9
        ble     back_step
        li      %r0, 0
        stb     %r0, 0x61(%r30)
        li      %r3, 1
        bl      _Toy_80307828
        lfs     %f1, normal_top-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetTop
        lfs     %f1, normal_bottom-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetBottom
        lfs     %f1, normal_right-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetRight
        lfs     %f1, normal_left-pool(%r28)
        mr      %r3, %r31
        bl      TUL_CObjSetLeft
        li      %r3, 1
        bl      _Toy_803102C4
        li      %r0, 0
        stw     %r0, 0x5C(%r30)
        li      %r0, 2398
        stw     %r0, 0x58(%r30)
        li      %r0, 4
        stb     %r0, 0x60(%r30)
        bl      TUL_PadRenewStatus
        b       done
back_step:
        lis     %r3, 0x804D
        lfs     %f1, 0x20(%r30)
        lfs     %f0, 0x6E90(%r3)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x20(%r30)
        lfs     %f1, 0x18(%r30)
        lfs     %f0, 0x6E94(%r3)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x18(%r30)
        mr      %r3, %r31
        addi    %r4, %r1, 60
        bl      TUL_CObjGetInterest
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x26B8
        lfs     %f1, 60(%r1)
        lfs     %f0, 0(%r3)
        fadds   %f1, %f1, %f0
        stfs    %f1, 60(%r1)
        lfs     %f1, 64(%r1)
        lfs     %f0, 4(%r3)
        fadds   %f1, %f1, %f0
        stfs    %f1, 64(%r1)
        lfs     %f1, 68(%r1)
        lfs     %f0, 8(%r3)
        fadds   %f1, %f1, %f0
        stfs    %f1, 68(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 60
        bl      TUL_CObjSetInterest
        mr      %r3, %r31
        bl      _Toy_80308DC8
        lis     %r3, 0x804D
        lfs     %f1, 0x6E80(%r3)
        lfs     %f0, step_top-pool(%r28)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x6E80(%r3)
        lfs     %f1, 0x6E80(%r3)
        fcmpo   %cr0, %f31, %f1
        beq     L9
        lfs     %f0, normal_top-pool(%r28)
        fcmpo   %cr0, %f1, %f0
        ble     L10
        fmr     %f1, %f0
L10:
        mr      %r3, %r31
        bl      TUL_CObjSetTop
L9:
        lis     %r3, 0x804D
        lfs     %f1, 0x6E84(%r3)
        lfs     %f0, step_bottom-pool(%r28)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x6E84(%r3)
        lfs     %f1, 0x6E84(%r3)
        fcmpo   %cr0, %f30, %f1
        beq     L11
        lfs     %f0, normal_bottom-pool(%r28)
        fcmpo   %cr0, %f1, %f0
        ble     L12
        fmr     %f1, %f0
L12:
        mr      %r3, %r31
        bl      TUL_CObjSetBottom
L11:
        lis     %r3, 0x804D
        lfs     %f1, 0x6E88(%r3)
        lfs     %f0, step_right-pool(%r28)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x6E88(%r3)
        lfs     %f1, 0x6E88(%r3)
        fcmpo   %cr0, %f29, %f1
        beq     L13
        lfs     %f0, normal_right-pool(%r28)
        fcmpo   %cr0, %f1, %f0
        ble     L14
        fmr     %f1, %f0
L14:
        mr      %r3, %r31
        bl      TUL_CObjSetRight
L13:
        lis     %r3, 0x804D
        lfs     %f1, 0x6E8C(%r3)
        lfs     %f0, step_left-pool(%r28)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x6E8C(%r3)
        lfs     %f1, 0x6E8C(%r3)
        fcmpo   %cr0, %f28, %f1
        beq     L15
L16:
        mr      %r3, %r31
        bl      TUL_CObjSetLeft
L15:
        lwz     %r3, 0x5C(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0x5C(%r30)
        b       done
done:   lwz     %r0, 148(%r1)
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        lfd     %f29, 120(%r1)
        lfd     %f28, 112(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r30, 104(%r1)
        lwz     %r29, 100(%r1)
        lwz     %r28, 96(%r1)
        addi    %r1, %r1, 144
        mtlr    %r0
        blr
        .balign 4
pool:
step_top:       .float  0.0013187003
step_bottom:    .float  0.00008119978
step_right:     .float  0.0032531999
step_left:      .float  0.0017468001
close_top:      .float  0.036397
close_bottom:   .float  -0.036397
close_right:    .float  0.044307
close_left:     .float  -0.044307
normal_top:     .float  0.049584
normal_bottom:  .float  -0.035585
normal_right:   .float  0.076839
normal_left:    .float  -0.026839
