# The item-versus-item hit pass at its guest address, written from its
# steps with the registers they name.
        .globl  it_802706D0
        .text
        .set    BASE, 0x802706D0
        .include "sub24d_guest.inc"

start:
it_802706D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stfd    %f30, 104(%r1)
        stmw    %r16, 40(%r1)
        mr      %r26, %r3
        li      %r29, 0
        lis     %r24, 0x4330
        lis     %r25, 0x0006
        lis     %r4, 0x804D
        lwz     %r4, 0x782C(%r4)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x24(%r4)
        lis     %r3, 0x804E
        lfs     %f30, -0x3938(%r3)
        lfd     %f31, -0x3930(%r3)
B1:     cmplwi  %r30, 0
        beq     I
        cmplw   %r26, %r30
        lwz     %r27, 0x2C(%r30)
        bne     C1
        li      %r29, 1
        b       B4
C1:     lwz     %r0, 0x518(%r31)
        cmplwi  %r0, 0
        bne     C2
        lwz     %r0, 0x518(%r27)
        cmplwi  %r0, 0
        bne     C2
        lbz     %r0, 0xDCD(%r27)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     C2
        lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     B4
C2:     lwz     %r3, 0x518(%r27)
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     C3
        lwz     %r3, 0x518(%r31)
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     C3
        lwz     %r3, 0x518(%r31)
        lwz     %r4, 0x518(%r27)
        bl      ftLib_IsSamePlayer
        cmpwi   %r3, 0
        beq     C3
        lbz     %r0, 0xDCD(%r27)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     C3
        lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     B4
C3:     bl      gm_8016B168
        cmpwi   %r3, 0
        beq     D0
        bl      gm_8016B0D4
        cmpwi   %r3, 0
        bne     D0
        lbz     %r0, 0xDCD(%r27)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     D0
        lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     D0
        lbz     %r3, 0x20(%r27)
        lbz     %r0, 0x20(%r31)
        cmplw   %r3, %r0
        beq     B4
D0:     cmpwi   %r29, 0
        beq     E0
        lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     E0
        mr      %r23, %r31
        li      %r28, 0
        li      %r20, 0
        lis     %r22, 0x804D
        addi    %r22, %r22, 0x6D1C
D2:     addi    %r4, %r23, 0x5D4
        lwz     %r0, 0(%r4)
        cmplwi  %r0, 0
        beq     D_no
        lwz     %r0, 0x30(%r4)
        cmplwi  %r0, 8
        beq     D_no
        lbz     %r0, 0x40(%r4)
        rlwinm. %r3, %r0, 0, 26, 26
        beq     D_c10
        lwz     %r3, 0xC0(%r27)
        cmpwi   %r3, 1
        beq     D_d
D_c10:  rlwinm. %r0, %r0, 0, 27, 27
        beq     D_no
        lwz     %r3, 0xC0(%r27)
        cmpwi   %r3, 0
        bne     D_no
D_d:    mr      %r3, %r27
        bl      lbColl_8000ACFC
        cmpwi   %r3, 0
        bne     D_no
        li      %r0, 1
        stb     %r0, 0(%r22)
        addi    %r28, %r28, 1
        b       D3
D_no:   li      %r0, 0
        stb     %r0, 0(%r22)
D3:     addi    %r20, %r20, 1
        addi    %r22, %r22, 1
        addi    %r23, %r23, 0x13C
        cmpwi   %r20, 4
        blt     D2
E0:     li      %r20, 0
        mr      %r21, %r27
E1:     addi    %r19, %r21, 0x5D4
        lwz     %r0, 0(%r19)
        cmplwi  %r0, 0
        beq     E_next
        lbz     %r0, 0x42(%r19)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     E_next
        lbz     %r0, 0x40(%r19)
        rlwinm. %r3, %r0, 0, 26, 26
        beq     E3b
        lwz     %r3, 0xC0(%r31)
        cmpwi   %r3, 1
        beq     E4
E3b:    rlwinm. %r0, %r0, 0, 27, 27
        beq     E_next
        lwz     %r3, 0xC0(%r31)
        cmpwi   %r3, 0
        bne     E_next
E4:     mr      %r3, %r31
        mr      %r4, %r19
        bl      lbColl_8000ACFC
        cmpwi   %r3, 0
        bne     E_next
        cmpwi   %r29, 0
        beq     E7
        lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     E7
        cmpwi   %r28, 0
        beq     E7
        # F: the clash pass
        mr      %r23, %r31
        li      %r17, 0
        li      %r18, 0
        lis     %r22, 0x804D
        addi    %r22, %r22, 0x6D1C
F2:     lbz     %r0, 0(%r22)
        cmplwi  %r0, 0
        beq     F_next
        lwz     %r3, 0x30(%r19)
        addi    %r16, %r23, 0x5D4
        mr      %r4, %r16
        cmplwi  %r3, 11
        beq     F_c
        lwz     %r0, 0x30(%r16)
        cmplwi  %r0, 11
        bne     F_d
F_c:    lwz     %r0, 0x30(%r16)
        cmplw   %r3, %r0
        beq     F_next
        lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        mr      %r4, %r16
        bl      lbColl_80007AFC
        cmpwi   %r3, 0
        beq     F_next
        lwz     %r0, 0x30(%r19)
        cmplwi  %r0, 11
        bne     F_c_self
        lbz     %r0, 0xDCE(%r27)
        ori     %r0, %r0, 0x02
        stb     %r0, 0xDCE(%r27)
        li      %r3, 1
        stw     %r26, 0xCF8(%r27)
        b       F_hit
F_c_self:
        lbz     %r0, 0xDCE(%r31)
        ori     %r0, %r0, 0x02
        stb     %r0, 0xDCE(%r31)
        li      %r3, 1
        lwz     %r0, 4(%r27)
        stw     %r0, 0xCF8(%r31)
        b       F_hit
F_d:    lbz     %r0, 0x40(%r19)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     F_next
        lbz     %r0, 0x40(%r16)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     F_next
        lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        mr      %r4, %r16
        bl      lbColl_80007AFC
        cmpwi   %r3, 0
        beq     F_next
        mr      %r3, %r27
        mr      %r4, %r19
        mr      %r5, %r31
        mr      %r6, %r16
        bl      it_8026FE68
F_hit:  li      %r17, 1
        b       F3
F_next: addi    %r18, %r18, 1
        addi    %r22, %r22, 1
        addi    %r23, %r23, 0x13C
        cmpwi   %r18, 4
        blt     F2
F3:     cmpwi   %r17, 0
        bne     E_next
E7:     lbz     %r0, 0xAC8(%r31)
        cmplwi  %r0, 0
        beq     E_next
        lwz     %r0, 0x30(%r19)
        cmplwi  %r0, 11
        bne     H1
        # G: element-11 hurt pass
        li      %r18, 0
        mr      %r17, %r31
        li      %r16, 1
        b       G2t
G2:     lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        addi    %r4, %r17, 0xACC
        lis     %r12, 0x804E
        lfs     %f3, -0x3938(%r12)
        li      %r5, 0
        bl      lbColl_80008248
        cmpwi   %r3, 0
        beq     G2c
        lbz     %r0, 0xDCE(%r27)
        rlwinm  %r0, %r0, 0, 31, 29
        rlwimi  %r0, %r16, 1, 30, 30
        stb     %r0, 0xDCE(%r27)
        stw     %r26, 0xCF8(%r27)
G2c:    addi    %r17, %r17, 0x44
        addi    %r18, %r18, 1
G2t:    lbz     %r0, 0xAC8(%r31)
        cmplw   %r18, %r0
        blt     G2
        b       E_next
        # H: ordinary hurt pass
H1:     lwz     %r0, 0xD0C(%r31)
        cmpwi   %r0, 2
        beq     E_next
        li      %r22, 0
        mr      %r16, %r31
        b       H2t
H2:     lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        addi    %r4, %r16, 0xACC
        lis     %r12, 0x804E
        lfs     %f3, -0x3938(%r12)
        li      %r5, 0
        li      %r6, 0
        bl      lbColl_8000805C
        cmpwi   %r3, 0
        bne     H3
        addi    %r16, %r16, 0x44
        addi    %r22, %r22, 1
H2t:    lbz     %r0, 0xAC8(%r31)
        cmplw   %r22, %r0
        blt     H2
        b       E_next
H3:     lbz     %r0, 0x41(%r19)
        li      %r5, 0
        rlwinm. %r0, %r0, 0, 28, 28
        beq     H3b
        li      %r5, 8
H3b:    mr      %r3, %r27
        mr      %r4, %r19
        mr      %r6, %r31
        li      %r7, 0
        bl      it_8026FAC4
        lfs     %f2, 0x40(%r27)
        fcmpo   %cr0, %f2, %f30
        bge     H4a
        fneg    %f1, %f2
        b       H4b
H4a:    fmr     %f1, %f2
H4b:    lwz     %r3, -0x4978(%r13)
        lfs     %f0, 0xD4(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     H4d
        lfs     %f1, 0x4C(%r27)
        lfs     %f0, 0x4C(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     H4B
        b       H4A
H4d:    fcmpo   %cr0, %f2, %f30
        bge     H4B
H4A:    lis     %r3, 0x804E
        lfs     %f0, -0x3924(%r3)
        b       H4e
H4B:    lis     %r3, 0x804E
        lfs     %f0, -0x3920(%r3)
H4e:    stfs    %f0, 0xCB8(%r27)
        li      %r0, 0
        lfs     %f0, 0x0C(%r19)
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r23, 36(%r1)
        stw     %r23, 0xC34(%r27)
        stw     %r0, 0xCF4(%r27)
        lwz     %r0, 0x10(%r31)
        stw     %r0, 0xC38(%r27)
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, 0xCD4(%r27)
        stw     %r0, 0xCD8(%r27)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0xCDC(%r27)
        lwz     %r0, 0xCA0(%r31)
        add     %r0, %r0, %r23
        stw     %r0, 0xCA0(%r31)
        lwz     %r0, 0xCA4(%r31)
        cmpw    %r23, %r0
        ble     H7
        stw     %r23, 0xCA4(%r31)
H7:     li      %r3, 2
        mr      %r4, %r27
        mr      %r5, %r19
        mr      %r6, %r31
        mulli   %r0, %r22, 0x44
        add     %r7, %r31, %r0
        addi    %r7, %r7, 0xACC
        bl      it_8026F9AC
        xoris   %r0, %r23, 0x8000
        lwz     %r3, 4(%r27)
        stw     %r0, 36(%r1)
        lwz     %r4, 4(%r31)
        stw     %r24, 32(%r1)
        lfd     %f0, 32(%r1)
        fsubs   %f1, %f0, %f31
        bl      it_8027B408
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 160
        bne     H8c
        lha     %r0, 0xDD4(%r31)
        cmpwi   %r0, 7
        bne     H8b
        lwz     %r3, 0x3C(%r19)
        subi    %r3, %r3, 1
        cmplwi  %r3, 1
        bgt     H8c
        addi    %r3, %r25, 6791
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       E_next
H8b:    cmpwi   %r0, 8
        bne     H8c
        lwz     %r3, 0x3C(%r19)
        subi    %r3, %r3, 1
        cmplwi  %r3, 1
        ble     E_next
H8c:    mr      %r3, %r19
        li      %r4, -1
        bl      lbColl_80005BB0
E_next: addi    %r20, %r20, 1
        addi    %r21, %r21, 0x13C
        cmpwi   %r20, 4
        blt     E1
B4:     lwz     %r30, 8(%r30)
        b       B1
I:      lmw     %r16, 40(%r1)
        lwz     %r0, 124(%r1)
        lfd     %f31, 112(%r1)
        lfd     %f30, 104(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
