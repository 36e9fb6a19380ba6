# The figure-get stage's catch callback (r3 = map object 1's Ground record,
# r5 = the touching object's collision record), its loss count and its
# settled test, each at its guest address.
        .text
        .globl  grFigureGet_80219B10
        .globl  grFigureGet_80219C34
        .globl  grFigureGet_80219C50

grFigureGet_80219B10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stmw    %r27, 0x2C(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        lwz     %r29, 0(%r30)
        lbz     %r0, 0x34(%r30)
        rlwinm  %r0, %r0, 29, 28, 31    # the 4-bit field of mask 0x78
        cmplwi  %r29, 0
        beq     done
        cmplwi  %r0, 5
        bne     done
        lhz     %r0, 0(%r29)
        cmplwi  %r0, 6
        bne     done
        lwz     %r3, 0x2C(%r29)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 159
        bne     done
        lwz     %r0, 0xCC(%r31)
        cmpwi   %r0, 2
        bgt     done
        mr      %r3, %r29
        bl      it_802F2020
        mr      %r28, %r3
        li      %r27, 0
        li      %r4, 0
        addi    %r6, %r31, 0xEC
seen:   lwz     %r5, 0xCC(%r31)
        cmpw    %r4, %r5
        bge     counted
        lwz     %r0, 0(%r6)
        lwz     %r7, 0(%r30)
        cmplw   %r0, %r7
        bne     1f
        addi    %r27, %r27, 1
1:      addi    %r4, %r4, 1
        addi    %r6, %r6, 4
        b       seen
counted:
        cmpwi   %r27, 0
        bne     done
        lis     %r3, k_half_width@ha
        lfs     %f1, 4(%r30)
        lfs     %f0, k_half_width@l(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     done
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     done
        mr      %r3, %r29
        bl      it_802F202C
        lwz     %r4, 0xCC(%r31)
        slwi    %r0, %r4, 2
        add     %r3, %r31, %r0
        lwz     %r0, 0(%r30)
        stw     %r0, 0xEC(%r3)
        stw     %r28, 0xE0(%r3)
        addi    %r0, %r4, 1
        stw     %r0, 0xCC(%r31)
done:   lmw     %r27, 0x2C(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

k_half_width:
        .float  4.5

        .org    0x80219C34 - 0x80219B10
grFigureGet_80219C34:
        cmplwi  %r3, 0
        beqlr
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xD0(%r4)
        addi    %r0, %r3, 1
        stw     %r0, 0xD0(%r4)
        blr

        .org    0x80219C50 - 0x80219B10
grFigureGet_80219C50:
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 0
        blr
1:      lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xCC(%r4)
        lwz     %r0, 0xD0(%r4)
        add     %r0, %r3, %r0
        li      %r3, 1
        cmpwi   %r0, 3
        bgelr
        li      %r3, 0
        blr
