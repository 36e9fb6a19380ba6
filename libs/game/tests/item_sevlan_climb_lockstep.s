# The climbing creature's climb animation and physics at their guest
# addresses, written from their steps; callees are host stand-ins. The
# constant 0.0 is test data at r2 - 0x2400.
        .globl  itSevlan_UnkMotion2_Anim, itSevlan_UnkMotion2_Phys
        .text
        .set    BASE, 0x802CCCC4
        .include "item_kind_guest.inc"
start:

# the climb animation: restart at its end, removal above the blast zone
        at      0x802CCCC4
itSevlan_UnkMotion2_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r3)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r3)
1:      mr      %r4, %r31
        bl      it_8027A160
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        lwz     %r31, 0x2C(%r30)
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(%r31)
        lfs     %f0, -0x2400(%r2)
        stfs    %f0, 0xE3C(%r31)
        li      %r0, 0
        stw     %r0, 0xDB0(%r31)
2:      bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x50(%r31)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0
        ble     3f
        li      %r3, 1
3:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

# the climb physics
        at      0x802CCD9C
itSevlan_UnkMotion2_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A344
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f0, 4(%r3)
        stfs    %f0, 0xE3C(%r31)
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        li      %r0, 1
        stw     %r0, 0xDB0(%r31)
1:      lwz     %r0, 0xDB0(%r31)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0xE3C(%r31)
        lfs     %f0, 8(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE3C(%r31)
2:      lfs     %f0, 0xE3C(%r31)
        stfs    %f0, 0x44(%r31)
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
        at      0x802CCE20
