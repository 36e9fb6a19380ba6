# The bounding checks written from their steps at their guest addresses: the
# lockstep oracle of their ports.

        .set    BASE, 0x800588C8
        .set    didCheckBounding, -0x51F0       # 0x804D64B0 through r13
        .set    jointListStart, -0x51DC         # 0x804D64C4

        .include "sub11_guest.inc"

        .text
.Lstart:
        func    mpCheckedBounding, 0x800588C8
        lwz     %r3, didCheckBounding(%r13)
        blr

        # f1 left, f2 bottom, f3 right, f4 top
        func    mpBoundingCheck, 0x800588D0
        lwz     %r3, jointListStart(%r13)
.Lb_joint:
        cmplwi  %r3, 0
        beq     .Lb_done
        lwz     %r0, 8(%r3)
        andis.  %r4, %r0, 1
        beq     .Lb_out
        lwz     %r0, 8(%r3)
        andis.  %r4, %r0, 4
        bne     .Lb_out
        lwz     %r0, 8(%r3)
        andi.   %r4, %r0, 0x400
        bne     .Lb_in
        lfs     %f0, 24(%r3)
        fcmpu   %cr0, %f1, %f0
        bgt     .Lb_out
        lfs     %f0, 16(%r3)
        fcmpu   %cr0, %f3, %f0
        blt     .Lb_out
        lfs     %f0, 28(%r3)
        fcmpu   %cr0, %f2, %f0
        bgt     .Lb_out
        lfs     %f0, 20(%r3)
        fcmpu   %cr0, %f4, %f0
        blt     .Lb_out
.Lb_in: lwz     %r0, 8(%r3)
        rlwinm  %r0, %r0, 0, 20, 18
        stw     %r0, 8(%r3)
        b       .Lb_next
.Lb_out:
        lwz     %r0, 8(%r3)
        ori     %r0, %r0, 0x1000
        stw     %r0, 8(%r3)
.Lb_next:
        lwz     %r3, 0(%r3)
        b       .Lb_joint
.Lb_done:
        li      %r0, 1
        stw     %r0, didCheckBounding(%r13)
        blr

        # two corners in any order
        func    mpBoundingCheck2, 0x80058970
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        fcmpu   %cr0, %f1, %f3
        ble     .L2_y
        fmr     %f0, %f1
        fmr     %f1, %f3
        fmr     %f3, %f0
.L2_y:  fcmpu   %cr0, %f2, %f4
        ble     .L2_call
        fmr     %f0, %f2
        fmr     %f2, %f4
        fmr     %f4, %f0
.L2_call:
        call    0x800588D0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        func    mpUncheckBounding, 0x80058AA0
        lwz     %r3, jointListStart(%r13)
.Lu_joint:
        cmplwi  %r3, 0
        beq     .Lu_done
        lwz     %r0, 8(%r3)
        rlwinm  %r0, %r0, 0, 20, 18
        stw     %r0, 8(%r3)
        lwz     %r3, 0(%r3)
        b       .Lu_joint
.Lu_done:
        li      %r0, 0
        stw     %r0, didCheckBounding(%r13)
        blr
