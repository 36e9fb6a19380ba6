# The old wenderly zone test and wind callback, written from their steps at
# their guest addresses; the callback's callee is a stand-in of the test.
        .text
        .globl  grOldWenderly_8021128C
        .globl  fn_802112F4
        .set    PARAMW, 0x804D6A98      # yakumono_param

# r3 the point; f1, f2 the x bounds and f3, f4 the y bounds in either order.
grOldWenderly_8021128C:
        lfs     %f6, 0(%r3)
        lfs     %f7, 4(%r3)
        li      %r3, 0
        fmr     %f0, %f1
        fmr     %f5, %f2
        fcmpo   %cr0, %f1, %f2
        blt     1f
        fmr     %f0, %f2
        fmr     %f5, %f1
1:      fcmpo   %cr0, %f0, %f6
        bgelr
        fcmpo   %cr0, %f6, %f5
        bgelr
        fmr     %f0, %f3
        fmr     %f5, %f4
        fcmpo   %cr0, %f3, %f4
        blt     2f
        fmr     %f0, %f4
        fmr     %f5, %f3
2:      fcmpo   %cr0, %f0, %f7
        bgelr
        fcmpo   %cr0, %f7, %f5
        bgelr
        li      %r3, 1
        blr

        .org    0x68
# r3 the wind source, r4 the fighter, r5 the velocity to fill. The parameter
# block takes the source's register once its wind word is read: the position
# at r1+0x1C leaves room for two saved words.
fn_802112F4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r3, %r4
        addi    %r4, %r1, 0x1C
        bl      ftLib_GetPos
        lis     %r3, consts@ha
        lfs     %f0, consts@l(%r3)      # 0.0
        stfs    %f0, 4(%r30)
        stfs    %f0, 8(%r30)
        lwz     %r3, 0x2C(%r31)
        lwz     %r0, 0xDC(%r3)
        lis     %r31, PARAMW@ha
        lwz     %r31, PARAMW@l(%r31)
        cmpwi   %r0, 2
        bne     left
        addi    %r3, %r1, 0x1C
        lfs     %f1, 0x18(%r31)
        lfs     %f2, 0x14(%r31)
        lfs     %f3, 0x24(%r31)
        lfs     %f4, 0x28(%r31)
        bl      grOldWenderly_8021128C
        cmpwi   %r3, 1
        bne     calm
        lfs     %f0, 0x10(%r31)
        stfs    %f0, 0(%r30)
        li      %r3, 1
        b       out
left:   cmpwi   %r0, 1
        bne     calm
        addi    %r3, %r1, 0x1C
        lfs     %f1, 0x1C(%r31)
        lfs     %f2, 0x20(%r31)
        lfs     %f3, 0x24(%r31)
        lfs     %f4, 0x28(%r31)
        bl      grOldWenderly_8021128C
        cmpwi   %r3, 1
        bne     calm
        lfs     %f0, 0x10(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0(%r30)
        li      %r3, 1
        b       out
calm:   lis     %r3, consts@ha
        lfs     %f0, consts@l(%r3)
        stfs    %f0, 0(%r30)
        li      %r3, 0
out:    lwz     %r30, 0x28(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        .balign 4
consts: .float  0.0
